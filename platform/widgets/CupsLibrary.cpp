/*
 * Resolves the libcups functions once, on the first call to instance, into a function-local static
 * shared by every later call. When the library does not load, every pointer stays null, so callers
 * test loaded or hasPpd first.
 */
#include "platform/widgets/CupsLibrary.h"

#include <QLibrary>

namespace {

template <typename Function>
void resolve(QLibrary& library, const char* name, Function& function)
{
    // A name the library lacks resolves to null, so that one pointer stays null while the others
    // are still filled.
    function = reinterpret_cast<Function>(library.resolve(name));
}

}  // namespace

const CupsLibrary& CupsLibrary::instance()
{
    static const CupsLibrary functions = [] {
        CupsLibrary f;
        QLibrary library(QStringLiteral("cups"), 2);  // stays loaded: QLibrary never unloads by itself
        if (!library.load())
            return f;
        resolve(library, "cupsGetNamedDest", f.getNamedDest);
        resolve(library, "cupsGetOption", f.getOption);
        resolve(library, "cupsFreeDests", f.freeDests);
        resolve(library, "cupsLastError", f.lastError);
        resolve(library, "cupsGetPPD", f.getPpd);
        resolve(library, "ppdOpenFile", f.ppdOpenFile);
        resolve(library, "ppdClose", f.ppdClose);
        return f;
    }();
    return functions;
}
