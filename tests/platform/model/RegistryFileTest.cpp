// Writing a parsed registry file and parsing it again gives the same text: two inputs the
// fuzzer found where it did not.
#include "platform/model/RegistryFile.h"

#include <gtest/gtest.h>

namespace {

QByteArray writeParsed(const QByteArray& text)
{
    RegistryFile::ParseResult parsed = RegistryFile::parse(text, {}, RegistryFile::TicksTo1970);
    EXPECT_TRUE(parsed.root) << parsed.errorReason.toStdString();
    return parsed.root ? RegistryFile::serialize(*parsed.root, parsed.header) : QByteArray();
}

}  // namespace

TEST(RegistryFileTest, WritingIsStableForOddNamesAndHeaders)
{
    const QByteArray cases[] = {
        // A value name that ends in NUL characters keeps all of them.
        QByteArray("WINE REGISTRY Version 2\n[Software\\\\A] 0\n\"Name\\0\\0\"=dword:00000001\n"),
        // Control characters in the header comment.
        QByteArray("WINE REGISTRY Version 2\n;; All keys relative to \\\r\r\\\r\n\n[Software] 0\n"),
    };
    for (const QByteArray& text : cases) {
        const QByteArray once = writeParsed(text);
        EXPECT_EQ(writeParsed(once), once) << text.constData();
    }
}
