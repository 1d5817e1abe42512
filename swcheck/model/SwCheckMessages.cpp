/*
 * German texts for the framework check and the result list, each built fresh on every call.
 */
#include "swcheck/model/SwCheckMessages.h"

namespace SwCheckMessages {

QString dotNetMissing()
{
    return QStringLiteral("Das Programm benötigt mindestens Windows.NET in der Version 3\n"
                          "Es ist keine .NET Version gefunden worden.\n"
                          "Programm kann ohne .NET leider nicht ausgeführt werden.\n\n"
                          "Möchten Sie Windows.NET Version 3 jetzt von Microsoft laden und installieren?");
}

QString dotNetTooOld()
{
    // DotNetCheck::QuestionFor fills %1 with the version to two decimals.
    return QStringLiteral("Das Programm benötigt mindestens Windows.NET in der Version 3\n"
                          "Installiert ist nur die Version %1\n"
                          "Programm kann ohne .NET leider nicht ausgeführt werden.\n\n"
                          "Möchten Sie Windows.NET Version 3 jetzt von Microsoft laden und installieren?");
}

QString dotNetSetupMissing()
{
    // The file name here matches DotNetCheck::SetupName.
    return QStringLiteral("Problem mit der Datei dotnetfx3setup.exe.\nDatei nicht vorhanden?");
}

QString dotNetSetupNotStarted()
{
    return QStringLiteral("dotnetfx3setup.exe konnte nicht gestartet werden");
}

QString notFound()
{
    // Shown as a row's folder text when no program is found, and set as FindProgramDir's folder
    // when it fails.
    return QStringLiteral("nicht gefunden");
}

}  // namespace SwCheckMessages
