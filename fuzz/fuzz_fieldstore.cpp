// Loads arbitrary bytes as a field store block. A block that loads must store and load
// again to the very same bytes; anything else is a damaged block and must be refused with
// an ArchiveException, never a crash or a huge allocation.
#include "forms/model/CKqEditWindow.h"
#include "platform/model/Archive.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

bool load(CKqEditWindow& store, QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    Archive ar(&buffer, Archive::Load);
    try {
        store.Serialize(ar);
    } catch (const ArchiveException&) {
        return false;
    }
    return true;
}

QByteArray save(CKqEditWindow& store) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Archive ar(&buffer, Archive::Store);
    store.Serialize(ar);
    return buffer.data();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CKqEditWindow store;
    if (!load(store, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))))
        return 0;
    const QByteArray first = save(store);
    CKqEditWindow again;
    if (!load(again, first))
        std::abort();
    if (save(again) != first)
        std::abort();
    return 0;
}
