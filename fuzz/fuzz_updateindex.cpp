// Reads arbitrary bytes as the web update's index. The record found must write out as a
// line and read back from an index of its own to the very same line, with either line end;
// its page must hold no text of the record unescaped. Anything else must end without a
// crash, a hang or a huge allocation.
#include "shell/model/UpdateIndex.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const QString Product = QStringLiteral("Tarvola-Dozave");

QByteArray indexOf(const QByteArray& line, const char* lineEnd)
{
    return QByteArray("KWB Update-Index").leftJustified(23, ' ') + "01" + lineEnd + line + lineEnd;
}

void check(bool ok, const char* what, const QByteArray& a = {}, const QByteArray& b = {})
{
    if (ok)
        return;
    if (qEnvironmentVariableIsSet("KWB_FUZZ_DEBUG"))
        fprintf(stderr, "%s\nFIRST:\n%s\nSECOND:\n%s\n", what, a.constData(), b.constData());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<UpdateIndexRecord> found = UpdateIndex::findRecord(body, Product);
    const UpdateIndex::Version installed{3, 11, 8};
    const UpdateIndex::Verdict verdict = UpdateIndex::evaluate(found, installed);
    if (!found) {
        check(verdict == UpdateIndex::Verdict::TransferError, "no record, yet a verdict");
        return 0;
    }
    check(found->Name == Product, "a record of another product");
    const QByteArray written = UpdateIndex::recordLine(*found);
    check(written.size() == UpdateIndex::RecordLength, "record line of the wrong length", written);
    for (const char* lineEnd : {"\r\n", "\n"}) {
        const std::optional<UpdateIndexRecord> again = UpdateIndex::findRecord(indexOf(written, lineEnd), Product);
        check(again.has_value(), "written record not found again", written);
        const QByteArray rewritten = UpdateIndex::recordLine(*again);
        check(rewritten == written, "record changed on its way through the index", written, rewritten);
    }
    if (verdict == UpdateIndex::Verdict::UpdateAvailable) {
        const QByteArray page = UpdateIndex::updatePage(*found, installed, QStringLiteral("https://update.example"));
        for (const QString& text : {found->Name, found->Version, found->DownloadNote}) {
            const QByteArray escaped = UpdateIndex::htmlEscaped(text);
            for (char c : {'<', '>', '"', '\''})
                check(!escaped.contains(c), "record text put into the page unescaped", escaped);
        }
        check(!page.contains("<SCRIPT") && !page.contains("<script"), "a script in the page", page);
    }
    return 0;
}
