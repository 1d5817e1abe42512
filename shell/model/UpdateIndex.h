#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// One record line of the maker's update index: fixed-width fields, trimmed when read
// (all but the unused one at 28-35, which is kept as it is).
struct UpdateIndexRecord {
    QString Name;  // 0-19, the product name
    QString Version;  // 20-27, x.yy.zzz
    QString Unused1;  // 28-35
    QString DownloadPath;  // 36-79, a path on the server
    QString DownloadNote;  // 80-89, shown in brackets under the download link
    QString Unused2;  // 90-133
    QString Unused3;  // 134-143
    QString InfoPage;  // 144-173, the version-information page without ".html"
    QString Unused4;  // 174-175
};

// The update index ("/UpdateIndex.kwbidx"): single-byte text in code page 1252, a header
// line of 25 characters whose last two give the number of records, then the records of 176
// characters each; every line ends with CR LF or with LF alone, one convention per file.
namespace UpdateIndex {

inline constexpr int HeaderLength = 25;
inline constexpr int RecordLength = 176;

// The record of the product, searched among the first count + 2 records as the index has
// always been read; nothing when it is not there or the body is no index.
std::optional<UpdateIndexRecord> findRecord(const QByteArray& body, const QString& productName);

// A record line from its text (shorter texts give the fields they reach).
UpdateIndexRecord parseRecord(const QString& line);

// A record line of 176 code page 1252 characters, each field padded with blanks to its width
// (or cut to it), without its line end: what parseRecord reads back field for field.
QByteArray recordLine(const UpdateIndexRecord& record);

// "%d.%02d.%03d", as the index spells versions.
QString versionText(int major, int minor, int build);

// The three numbers of an index version "x.yy.zzz"; nothing when it is not of that form.
struct Version {
    int major = 0;
    int minor = 0;
    int build = 0;
    auto operator<=>(const Version&) const = default;
};
std::optional<Version> parseVersion(const QString& text);

// A download path that may follow the server address: a path on that server, beginning
// with one "/", with no scheme, host, backslash, white space or control character.
bool isServerPath(const QString& path);

// What the check found.
enum class Verdict {
    TransferError,  // no record of the product, or a record that cannot be used
    UpToDate,  // the server's version is not newer than the installed one
    UpdateAvailable,
};
Verdict evaluate(const std::optional<UpdateIndexRecord>& record, const Version& installed);

// The page "Update.html" for an update: code page 1252 bytes, CR LF line ends. Every text of
// the record is HTML-escaped and put only into text and attribute values, never into a
// script; the links lead to the server only. serverAddress is "https://host" without "/".
QByteArray updatePage(const UpdateIndexRecord& record, const Version& installed, const QString& serverAddress);

// Text for an HTML text or attribute value in code page 1252: & < > " ' and characters the
// code page lacks as character references.
QByteArray htmlEscaped(const QString& text);

}  // namespace UpdateIndex
