// Reads arbitrary bytes as an Einheitspapier file (*.aef). A damaged file may be refused
// with ArchiveException, nothing else: no crash, no hang, no other exception. A file that
// was read must save, read back and save again to the same bytes, with the sheet count and
// the field store's rows in step.

#include "forms/model/CEinheitspapierDoc.h"
#include "platform/model/Archive.h"
#include "tests/forms/model/FakeFormsEnvironment.h"
#include "tests/support/ArchiveBytes.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

bool consistent(const CEinheitspapierDoc& doc)
{
    const CKqEditWindow& store = doc.FieldStore();
    return store.GetMode() == CKqEditWindow::ModeTable && doc.SheetCount >= 1 &&
           doc.SheetCount == store.GetRowCount() - 1 && store.GetFieldCount() >= 154 && store.GetColumnCount() >= 214;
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
    CEinheitspapierDoc doc{noSettings()};
    if (!loadsFrom(doc, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))))
        return 0;
    if (!consistent(doc))
        std::abort();

    const QByteArray saved = storedBytes(doc);
    CEinheitspapierDoc again{noSettings()};
    if (!loadsFrom(again, saved) || !consistent(again) || again.DocumentErrorId != 0)
        std::abort();
    if (storedBytes(again) != saved)
        std::abort();
    return 0;
}
