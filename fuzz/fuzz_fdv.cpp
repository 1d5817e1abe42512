// Reads arbitrary bytes as a D.V.1 file (*.fdv). A damaged file may be refused with
// ArchiveException, nothing else: no crash, no hang, no other exception. A file that was read
// must hold a declaration the view can address (12 front fields, 61 per page, 1 to 255 pages,
// 14 answers) and must save, read back and save again to the same bytes.

#include "forms/model/CDV1_Doc.h"
#include "platform/model/Archive.h"
#include "tests/forms/model/FakeFormsEnvironment.h"
#include "tests/support/ArchiveBytes.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

bool consistent(const CDV1_Doc& doc)
{
    const CKqEditWindow& store = doc.FieldStore();
    return store.GetMode() == CKqEditWindow::ModeTable && store.GetFieldCount() >= 12 && store.GetColumnCount() == 61 &&
           doc.GetPageCount() >= 1 && doc.GetPageCount() <= 255 && doc.QuestionAnswers.size() == 14;
}

void fixedNames(CDV1_Doc& doc)
{
    doc.setWriterNames([] { return CDV1_Doc::WriterNames{QStringLiteral("FUZZ"), QStringLiteral("fuzz")}; });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The calculation setting lives in the settings: an empty registry of our own.
    static QTemporaryDir registry;
    qputenv("KWB_REGISTRY_DIR", registry.path().toLocal8Bit());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CDV1_Doc doc{noSettings()};
    fixedNames(doc);
    if (!loadsFrom(doc, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))))
        return 0;
    if (!consistent(doc))
        std::abort();

    const QByteArray saved = storedBytes(doc);
    CDV1_Doc again{noSettings()};
    fixedNames(again);
    if (!loadsFrom(again, saved) || !consistent(again) || again.DocumentErrorId != 0)
        std::abort();
    if (storedBytes(again) != saved)
        std::abort();
    return 0;
}
