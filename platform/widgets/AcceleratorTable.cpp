/*
 * Converts the main accelerator table into Qt key sequences for window actions, and maps a key
 * event back to its command. Both walk the table in order, so the first entry for a key wins in
 * each direction. Shift+Tab and Shift+Backtab are treated as one key: the list gets both
 * sequences, and a Backtab press is looked up as Tab.
 */
#include "platform/widgets/AcceleratorTable.h"

#include "resources/Accelerators.h"

#include <QKeyEvent>

#include <algorithm>

namespace {

// Only these modifiers must agree exactly; the keypad flag is checked apart from them, and any
// other flag of the event is ignored.
constexpr Qt::KeyboardModifiers kMatched = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;

// Unlike matches(), this compares the full modifiers, keypad flag included, so a keypad entry and
// a main-block entry of the same key are both listed.
bool sameKey(const Accelerator& a, const Accelerator& b)
{
    return a.key == b.key && a.modifiers == b.modifiers;
}

// A keypad entry matches only the keypad; any other entry matches both blocks.
bool matches(const Accelerator& entry, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (entry.key != key)
        return false;
    const bool keypadEntry = entry.modifiers.testFlag(Qt::KeypadModifier);
    // Example: an entry for Ctrl+Enter without the keypad flag still matches Ctrl+Enter pressed on
    // the keypad, because kMatched masks the keypad bit away.
    if (keypadEntry && !modifiers.testFlag(Qt::KeypadModifier))
        return false;
    return (entry.modifiers & kMatched) == (modifiers & kMatched);
}

QKeySequence sequenceOf(Qt::KeyboardModifiers modifiers, Qt::Key key)
{
    return QKeySequence(QKeyCombination(modifiers, key));
}

}  // namespace

std::vector<AcceleratorTable::Shortcut> AcceleratorTable::shortcuts()
{
    const std::vector<Accelerator>& table = Accelerators::table(Accelerators::MainTable);
    std::vector<Shortcut> result;
    for (auto it = table.begin(); it != table.end(); ++it) {
        const Accelerator& entry = *it;
        // A later entry whose key and modifiers equal an earlier one is skipped, as commandForKey
        // would never reach it either.
        if (std::any_of(table.begin(), it, [&](const Accelerator& e) { return sameKey(e, entry); }))
            continue;
        result.push_back({sequenceOf(entry.modifiers, entry.key), entry.command});
        if (entry.key == Qt::Key_Tab && entry.modifiers == Qt::ShiftModifier)
            result.push_back({sequenceOf(entry.modifiers, Qt::Key_Backtab), entry.command});
    }
    return result;
}

int AcceleratorTable::commandForKey(const QKeyEvent* event)
{
    if (!event)
        return 0;
    auto key = static_cast<Qt::Key>(event->key());
    // Shift+Tab often arrives as Backtab with Shift still set, so this finds the Shift+Tab entry.
    if (key == Qt::Key_Backtab)
        key = Qt::Key_Tab;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    for (const Accelerator& entry : Accelerators::table(Accelerators::MainTable)) {
        if (matches(entry, key, modifiers))
            return entry.command;
    }
    return 0;
}
