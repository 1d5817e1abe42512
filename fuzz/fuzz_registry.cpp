// Parses arbitrary bytes as a registry file. A file that parses must write out and parse
// again to the very same text; anything else must be refused with a reason, never a
// crash, a hang or a huge allocation.
#include "platform/model/RegistryFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    const RegistryFile::Header defaults;
    const int64_t now = RegistryFile::TicksTo1970;
    RegistryFile::ParseResult first = RegistryFile::parse(text, defaults, now);
    if (!first.root) {
        if (first.errorReason.isEmpty())
            std::abort();
        return 0;
    }
    const QByteArray written = RegistryFile::serialize(*first.root, first.header);
    RegistryFile::ParseResult second = RegistryFile::parse(written, defaults, now);
    if (!second.root)
        std::abort();
    const QByteArray again = RegistryFile::serialize(*second.root, second.header);
    if (again != written) {
        if (qEnvironmentVariableIsSet("KWB_FUZZ_DEBUG"))
            fprintf(stderr, "FIRST:\n%s\nSECOND:\n%s\n", written.constData(), again.constData());
        std::abort();
    }
    return 0;
}
