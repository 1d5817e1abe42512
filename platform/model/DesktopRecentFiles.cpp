/*
 * Adds one file to the desktop's recent-files list through GLib's bookmark-file API. The list is
 * loaded, and the file's entry gets its MIME type, this program with its command line, and the
 * visit time. The whole list is then written back. The deleters below put each GLib object into a
 * unique_ptr, so every early return frees what was made.
 */
#include "platform/model/DesktopRecentFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include <glib.h>

#include <memory>

namespace {

struct BookmarksFree {
    void operator()(GBookmarkFile* bookmarks) const { g_bookmark_file_free(bookmarks); }
};
struct GFree {
    void operator()(gchar* text) const { g_free(text); }
};
struct ErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
struct DateTimeFree {
    void operator()(GDateTime* time) const { g_date_time_unref(time); }
};

using Text = std::unique_ptr<gchar, GFree>;

// The list holds private paths: only its owner may read it, as the desktop keeps it.
constexpr int ListMode = 0600;

}  // namespace

QString DesktopRecentFiles::listFile()
{
    // An empty or relative XDG_DATA_HOME falls back to the home folder. For example,
    // XDG_DATA_HOME=data gives $HOME/.local/share/recently-used.xbel.
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    const QString folder = !dataHome.isEmpty() && QDir::isAbsolutePath(dataHome)
                               ? dataHome
                               : QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(folder + QStringLiteral("/recently-used.xbel"));
}

bool DesktopRecentFiles::add(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString file = listFile();
    const QByteArray fileName = QFile::encodeName(file);
    // Made absolute against the current directory, since a file URI needs an absolute path.
    const QByteArray localPath = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    std::unique_ptr<GBookmarkFile, BookmarksFree> bookmarks(g_bookmark_file_new());
    GError* rawError = nullptr;
    // Only a missing list (NOENT) goes on, with an empty bookmark set.
    if (!g_bookmark_file_load_from_file(bookmarks.get(), fileName.constData(), &rawError)) {
        const std::unique_ptr<GError, ErrorFree> error(rawError);
        // Ownership moves to error, which frees it on each way out of this block.
        rawError = nullptr;
        if (!g_error_matches(error.get(), G_FILE_ERROR, G_FILE_ERROR_NOENT))
            return false;
    }
    const Text uri(g_filename_to_uri(localPath.constData(), nullptr, nullptr));
    if (!uri)
        return false;
    const QByteArray mimeType = QMimeDatabase().mimeTypeForFile(QString::fromLocal8Bit(localPath)).name().toUtf8();
    g_bookmark_file_set_mime_type(bookmarks.get(), uri.get(), mimeType.constData());
    const QByteArray name = QCoreApplication::applicationName().toUtf8();
    // The executable path is shell-quoted so spaces survive; %u stands for the file's URI when the
    // desktop starts the program.
    const Text program(g_shell_quote(QFile::encodeName(QCoreApplication::applicationFilePath()).constData()));
    const QByteArray exec = QByteArray(program.get()) + " %u";
    // Counts the use and stamps it with the time, for the program as for the file.
    g_bookmark_file_add_application(bookmarks.get(), uri.get(), name.constData(), exec.constData());
    const std::unique_ptr<GDateTime, DateTimeFree> now(g_date_time_new_now_utc());
    g_bookmark_file_set_visited_date_time(bookmarks.get(), uri.get(), now.get());
    gsize length = 0;
    const Text data(g_bookmark_file_to_data(bookmarks.get(), &length, nullptr));
    // The folder may not exist yet, so it is made before the list is written.
    if (!data || !QDir().mkpath(QFileInfo(file).path()))
        return false;
    // Written beside the list and renamed over it: a reader never sees half a list.
    const bool written = g_file_set_contents_full(fileName.constData(), data.get(), static_cast<gssize>(length),
                                                  G_FILE_SET_CONTENTS_CONSISTENT, ListMode, nullptr);
    return written;
}
