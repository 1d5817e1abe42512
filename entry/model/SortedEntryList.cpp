#include "entry/model/SortedEntryList.h"

#include "entry/model/PickerList.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace {

// The collation of PickerList::compare, as sort keys for sorting many items at once.
QCollator listCollator()
{
    QCollator german{QLocale(QLocale::German, QLocale::Germany)};
    german.setCaseSensitivity(Qt::CaseInsensitive);
    german.setNumericMode(false);
    return german;
}

// A block grows to twice this size and is then split in two; small enough that moving
// the items of one block costs next to nothing, large enough that the blocks of a whole
// table stay few.
constexpr size_t kBlockSize = 512;

}  // namespace

void SortedEntryList::assign(std::vector<Item> items)
{
    const QCollator collator = listCollator();
    struct Keyed {
        QCollatorSortKey key;
        size_t index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        keyed.push_back({collator.sortKey(items[i].text), i});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key.compare(b.key) < 0; });
    clear();
    for (size_t first = 0; first < keyed.size(); first += kBlockSize) {
        Block block;
        const size_t last = std::min(keyed.size(), first + kBlockSize);
        block.reserve(2 * kBlockSize);
        for (size_t k = first; k < last; ++k)
            block.push_back(std::move(items[keyed[k].index]));
        m_starts.push_back(int(first));
        m_blocks.push_back(std::move(block));
    }
    m_count = int(keyed.size());
}

void SortedEntryList::clear()
{
    m_blocks.clear();
    m_starts.clear();
    m_count = 0;
}

SortedEntryList::Place SortedEntryList::placeOfIndex(int index) const
{
    const size_t block = size_t(std::upper_bound(m_starts.begin(), m_starts.end(), index) - m_starts.begin()) - 1;
    return {block, size_t(index - m_starts[block])};
}

void SortedEntryList::renumberFrom(size_t block)
{
    int start = block == 0 ? 0 : m_starts[block - 1] + int(m_blocks[block - 1].size());
    for (size_t b = block; b < m_blocks.size(); ++b) {
        m_starts[b] = start;
        start += int(m_blocks[b].size());
    }
}

int SortedEntryList::bound(const QString& text, bool upper) const
{
    auto before = [&](const Item& item) {
        const int order = PickerList::compare(text, item.text);
        return upper ? order < 0 : order <= 0;
    };
    // The first block whose last item the text goes before, then the place inside it.
    const auto block =
        std::partition_point(m_blocks.begin(), m_blocks.end(), [&](const Block& b) { return !before(b.back()); });
    if (block == m_blocks.end())
        return m_count;
    const auto item = std::partition_point(block->begin(), block->end(), [&](const Item& i) { return !before(i); });
    return m_starts[size_t(block - m_blocks.begin())] + int(item - block->begin());
}

int SortedEntryList::placeOf(const QString& text) const
{
    return bound(text, true);
}

int SortedEntryList::add(const QString& text, int data)
{
    const int index = placeOf(text);
    if (m_blocks.empty()) {
        m_blocks.emplace_back();
        m_blocks.back().reserve(2 * kBlockSize);
        m_starts.push_back(0);
    }
    // At the end of the list the item joins the last block; elsewhere the block holding
    // the item now at its place.
    Place at = index == m_count ? Place{m_blocks.size() - 1, m_blocks.back().size()} : placeOfIndex(index);
    Block& block = m_blocks[at.block];
    block.insert(block.begin() + std::ptrdiff_t(at.offset), Item{text, data});
    ++m_count;
    if (block.size() >= 2 * kBlockSize) {
        Block second(std::make_move_iterator(block.begin() + std::ptrdiff_t(kBlockSize)),
                     std::make_move_iterator(block.end()));
        second.reserve(2 * kBlockSize);
        block.resize(kBlockSize);
        m_blocks.insert(m_blocks.begin() + std::ptrdiff_t(at.block) + 1, std::move(second));
        m_starts.insert(m_starts.begin() + std::ptrdiff_t(at.block) + 1, 0);
    }
    renumberFrom(at.block + 1);
    return index;
}

void SortedEntryList::removeAt(int index)
{
    if (index < 0 || index >= m_count)
        return;
    const Place at = placeOfIndex(index);
    Block& block = m_blocks[at.block];
    block.erase(block.begin() + std::ptrdiff_t(at.offset));
    --m_count;
    if (block.empty()) {
        m_blocks.erase(m_blocks.begin() + std::ptrdiff_t(at.block));
        m_starts.erase(m_starts.begin() + std::ptrdiff_t(at.block));
        renumberFrom(at.block);
        return;
    }
    renumberFrom(at.block + 1);
}

QString SortedEntryList::text(int index) const
{
    if (index < 0 || index >= m_count)
        return QString();
    const Place at = placeOfIndex(index);
    return m_blocks[at.block][at.offset].text;
}

int SortedEntryList::data(int index) const
{
    if (index < 0 || index >= m_count)
        return -1;
    const Place at = placeOfIndex(index);
    return m_blocks[at.block][at.offset].data;
}

int SortedEntryList::findData(int data) const
{
    int index = 0;
    for (const Block& block : m_blocks) {
        for (const Item& item : block) {
            if (item.data == data)
                return index;
            ++index;
        }
    }
    return -1;
}

int SortedEntryList::find(const QString& text, int data) const
{
    // Among the items that sort equal to the text; a text that is not the record's own
    // (none sorts equal to it) still finds the record.
    const int first = bound(text, false);
    const int end = bound(text, true);
    if (first < end) {
        Place at = placeOfIndex(first);
        for (int index = first; index < end; ++index) {
            if (m_blocks[at.block][at.offset].data == data)
                return index;
            if (++at.offset == m_blocks[at.block].size()) {
                at.offset = 0;
                ++at.block;
            }
        }
    }
    return findData(data);
}

int SortedEntryList::findPrefix(const QString& prefix) const
{
    return findFrom(0, m_count, [&](const QString& text) { return text.startsWith(prefix, Qt::CaseInsensitive); });
}
