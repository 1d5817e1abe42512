/*
 * Builds the support-data report as one CR LF text and writes it as UTF-16LE with a byte-order
 * mark. Text joins the caller-set header fields, DotNetBlock's framework list and ProfileIntLine's
 * settings lines, separated by Rule lines. FileName and Folder say where the file goes, and Write
 * stores the bytes through AtomicFile. Set the public fields before calling Text or FileName,
 * because both read LanguageIndex and AppTitle.
 */
#include "shell/model/SupportDataFile.h"

#include "platform/model/AtomicFile.h"
#include "platform/model/DotNetFrameworks.h"
#include "platform/model/Profile.h"
#include "platform/model/ShellFolders.h"

#include <QDir>

namespace {

// Separator line: 55 hyphens plus CR LF, 57 characters in all.
const QString Rule = QString(55, u'-') + QStringLiteral("\r\n");
// Only File1 to File6 of the recent-file list are read.
constexpr int RecentFiles = 6;

}  // namespace

QString SupportDataFile::FileName(const QString& folder) const
{
    // Only LanguageIndex 1 selects the English suffix; 0 or any other value gives "_Daten.txt",
    // e.g. "<folder>/Title_Daten.txt".
    return folder + u'/' + AppTitle + (LanguageIndex == 1 ? QStringLiteral("_Data.txt") : QStringLiteral("_Daten.txt"));
}

QString SupportDataFile::Folder()
{
    if (const std::optional<QString> documents = ShellFolders::documentsFolder())
        return *documents;
    return QDir::homePath();
}

QString SupportDataFile::ProfileIntLine(const Profile& profile, const QString& section, const QString& entry,
                                        bool skipIfMissing) const
{
    // MissingValueMark is used as the default so a missing entry can be told apart; a stored value
    // equal to the mark is also reported as missing.
    const int value = profile.GetProfileInt(section, entry, MissingValueMark);
    QString text;
    if (value == MissingValueMark) {
        if (skipIfMissing)
            return {};
        text = NotDefinedText;
    } else {
        // Shows hex and decimal of the same value: -1 gives "0xffffffff (-1)", and 10 gives
        // "0x0000000a (10)".
        text = QString::asprintf("0x%08x (%d)", unsigned(value), value);
    }
    // Pads the entry name on the right to 23 characters so the values line up; a longer name
    // pushes its value to the right.
    return QString::asprintf("%-23s", entry.toUtf8().constData()) + text + QStringLiteral("\r\n");
}

QString SupportDataFile::DotNetBlock(bool english)
{
    // The same search as the installation helper's check; no Windows folder, no block.
    const std::optional<QList<DotNetFrameworks::Entry>> entries = DotNetFrameworks::Search();
    // No search result at all gives an empty block, while an empty list is reported as .NET not
    // being installed.
    if (!entries)
        return {};
    if (entries->isEmpty())
        return english ? QStringLiteral(".NET not installed.\r\n") : QStringLiteral(".NET nicht installiert.\r\n");
    QString block =
        english ? QStringLiteral(".NET Versions installed:\r\n") : QStringLiteral("Installierte .NET Versionen:\r\n");
    for (const DotNetFrameworks::Entry& entry : *entries) {
        // "   v4.0.30319": only names with the point as their third character are listed.
        const QString line = QStringLiteral("   ") + entry.name;
        // Only folder entries are considered; a file with a matching name is left out.
        if (entry.isFolder && line.size() > 5 && line[5] == u'.')
            block += line + QStringLiteral("\r\n");
    }
    return block;
}

QString SupportDataFile::Text(const Profile& profile) const
{
    const bool english = LanguageIndex == 1;
    QString t;
    t += (english ? QStringLiteral("Environment and program parameter for %1\r\n")
                  : QStringLiteral("Umgebungs- und Programmparameter zu %1\r\n"))
             .arg(AppTitle);
    t += QStringLiteral("Version KWB\r\n");
    // English writes month/day/year and German writes day.month.year: day 5 of month 3 gives
    // "03/05/yyyy" or "05.03.yyyy".
    t += english ? QString::asprintf("Created: %02d/%02d/%d\r\n", Today.month(), Today.day(), Today.year())
                 : QString::asprintf("Erstellt: %02d.%02d.%d\r\n", Today.day(), Today.month(), Today.year());
    t += VersionLine + QStringLiteral("\r\n");
    t += SystemText + QStringLiteral("\r\n");
    t += DotNetBlock(english);
    // An empty line and two rules in a row separate the environment part from the settings part.
    t += QStringLiteral("\r\n") + Rule;
    t += Rule;
    t += QStringLiteral("\r\nRegistry-Details:\r\n");
    const QString settings = QStringLiteral("Settings");
    for (const char* entry : {"PrnFactorV", "PrnFactorH", "WinFormScaledFactor", "WinFormScaledFactorOv"})
        t += ProfileIntLine(profile, settings, QString::fromLatin1(entry), false);
    t += Rule;
    const QString font = QStringLiteral("Font");
    // 3 prefixes × 2 suffixes × 5 indexes give 30 names, EFont0, EFont0B, … PFont4B; missing ones
    // are skipped instead of shown as undefined.
    for (const char* prefix : {"EFont", "DFont", "PFont"})
        for (const char* suffix : {"", "B"})
            for (int i = 0; i <= 4; ++i)
                t += ProfileIntLine(profile, font,
                                    QString::fromLatin1(prefix) + QString::number(i) + QString::fromLatin1(suffix),
                                    true);
    const QString recent = QStringLiteral("Recent File List");
    const QString missing = QStringLiteral("@@");
    // "@@" works as the missing mark for strings, as MissingValueMark does for integers.
    auto recentFile = [&](int n) { return profile.GetProfileString(recent, QStringLiteral("File%1").arg(n), missing); };
    // The whole section appears only when File1 exists; each present entry up to File6 is then
    // printed with its number, and gaps are left out.
    if (recentFile(1) != missing) {
        t += Rule;
        t += english ? QStringLiteral("\r\nFiles recently used:\r\n")
                     : QStringLiteral("\r\nZuletzt benutzte Dateien:\r\n");
        for (int n = 1; n <= RecentFiles; ++n) {
            const QString path = recentFile(n);
            if (path != missing)
                t += QString::number(n) + QStringLiteral(": ") + path + QStringLiteral("\r\n");
        }
    }
    t += Rule;
    return t;
}

bool SupportDataFile::Write(const QString& path, const QString& text)
{
    // FF FE is the UTF-16LE byte-order mark; each code unit follows with its low byte first, so
    // 'A' (0x0041) becomes 41 00.
    QByteArray bytes("\xFF\xFE", 2);
    bytes.reserve(2 + 2 * text.size());
    for (QChar c : text) {
        const char16_t unit = c.unicode();
        bytes += char(unit & 0xFF);
        bytes += char(unit >> 8);
    }
    // Any result other than Written counts as failure.
    return AtomicFile::write(path, bytes) == AtomicFile::Result::Written;
}
