// Reads arbitrary bytes as an Einheitspapier file (*.aef). A damaged file may be refused
// with ArchiveException, nothing else: no crash, no hang, no other exception. A file that
// was read must save, read back and save again to the same bytes, with the sheet count and
// the field store's rows in step.

#include "forms/model/CEinheitspapierDoc.h"
#include "platform/model/Archive.h"

#include <QBuffer>
#include <QByteArray>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

QByteArray save(CEinheitspapierDoc& doc)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Archive ar(&buffer, Archive::Store);
    doc.Serialize(ar);
    return buffer.data();
}

bool load(CEinheitspapierDoc& doc, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    Archive ar(&buffer, Archive::Load);
    try {
        doc.Serialize(ar);
    } catch (const ArchiveException&) {
        return false;
    }
    return true;
}

bool consistent(const CEinheitspapierDoc& doc)
{
    const CKqEditWindow& store = doc.FieldStore();
    return store.GetMode() == CKqEditWindow::ModeTable && doc.SheetCount >= 1 &&
           doc.SheetCount == store.GetRowCount() - 1 && store.GetFieldCount() >= 154 &&
           store.GetColumnCount() >= 214;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The presets read the settings: an empty registry of our own, never the user's.
    static QTemporaryDir registry;
    qputenv("KWB_REGISTRY_DIR", registry.path().toLocal8Bit());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CEinheitspapierDoc doc;
    if (!load(doc, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))))
        return 0;
    if (!consistent(doc))
        std::abort();

    const QByteArray saved = save(doc);
    CEinheitspapierDoc again;
    if (!load(again, saved) || !consistent(again) || again.DocumentErrorId != 0)
        std::abort();
    if (save(again) != saved)
        std::abort();
    return 0;
}
