#pragma once

#include <QDate>
#include <QString>

class Profile;

// The support-data file of the system-information dialog: a UTF-16 text (little-endian,
// with byte-order mark) that collects the program's version, the screen, the installed .NET
// Framework versions, selected settings and the recent files, for the maker's support staff.
class SupportDataFile {
public:
    // A settings value that is missing reads as this mark.
    static constexpr int MissingValueMark = 12061953;

    int LanguageIndex = 0;  // 0 German, 1 English
    QString AppTitle;  // "Tarvola-Dozave"
    QDate Today;
    QString VersionLine;
    QString SystemText;
    QString NotDefinedText;

    // "<folder>/<title>_Daten.txt" (English "_Data.txt").
    QString FileName(const QString& folder) const;
    // The documents folder, else the home folder.
    static QString Folder();

    // The whole text, line ends CR LF.
    QString Text(const Profile& profile) const;
    // The installed .NET Framework versions, as the installation helper finds them; empty
    // when there is no Windows folder.
    static QString DotNetBlock(bool english);
    // One "%-23s%s\r\n" line of a settings integer; empty when it is missing and skipped.
    QString ProfileIntLine(const Profile& profile, const QString& section, const QString& entry,
                           bool skipIfMissing) const;

    // Writes the text with its byte-order mark, replacing the file only when every byte was
    // written and the file was closed without error.
    static bool Write(const QString& path, const QString& text);
};
