#pragma once

#include <QString>

// The texts the installation helper shows besides its resources: the .NET Framework check and the
// result list.
// Each text is written here once; callers fill its %1 (or %d) placeholders. The const char*
// ones are UTF-8, for exceptions and printf-style formats.
namespace SwCheckMessages {

QString dotNetMissing();
QString dotNetTooOld();
QString dotNetSetupMissing();
QString dotNetSetupNotStarted();
QString notFound();

}  // namespace SwCheckMessages
