#pragma once

#include <QList>
#include <QString>

#include <optional>

// The .NET Framework folders of a Windows folder tree, "<Windows folder>/Microsoft.NET/
// Framework/v*". The installation helper's check and the support-data file both look here,
// so that they always agree on what is installed.
class DotNetFrameworks {
public:
    struct Entry {
        QString name;  // "v4.0.30319"
        bool isFolder = false;
    };

    // The Windows folder the environment names (WINDIR, else SystemRoot); none when both
    // are unset or empty.
    static std::optional<QString> WindowsFolder();
    // The entries whose name begins with "v" in any case, as the Windows file finder
    // matches, sorted by name; empty when the framework folder does not exist. None when
    // there is no Windows folder.
    static std::optional<QList<Entry>> Search();
};
