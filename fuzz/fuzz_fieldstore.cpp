// Loads arbitrary bytes as a field store block. A block that loads must store and load
// again to the very same bytes; anything else is a damaged block and must be refused with
// an ArchiveException, never a crash or a huge allocation.
#include "forms/model/CKqEditWindow.h"
#include "platform/model/Archive.h"
#include "tests/support/ArchiveBytes.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CKqEditWindow store;
    if (!loadsFrom(store, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))))
        return 0;
    const QByteArray first = storedBytes(store);
    CKqEditWindow again;
    if (!loadsFrom(again, first))
        std::abort();
    if (storedBytes(again) != first)
        std::abort();
    return 0;
}
