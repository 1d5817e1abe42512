// Renders the program's icon and the icons of its two document types into an icon theme
// folder, at build time:
//
//     kwb_icon_files <folder>
//
// <folder>/hicolor/<n>x<n>/apps/<appId>.png for each theme size and
// <folder>/hicolor/scalable/apps/<appId>.svg; <folder>/hicolor/<n>x<n>/mimetypes/<type>.png
// for each document type, named as the desktop looks the type's icon up.
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/model/DesktopIntegration.h"
#include "shell/model/DocTemplateInfo.h"
#include "shell/widgets/NewDocumentArtwork.h"
#include "shell/widgets/TarvolaProgramIcon.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>

namespace {

// Writes the PNG through QSaveFile after making the parent folders, so a failed write leaves no
// half-written file at the path. The result is true only when open, encode and commit all succeed.
bool saveImage(const QImage& image, const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit();
}

// Works like saveImage for raw bytes. A short write counts as a failure, and the file at the path
// is replaced only on commit.
bool saveBytes(const QByteArray& bytes, const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments().mid(1);
    if (arguments.size() != 1) {
        std::fprintf(stderr, "Aufruf: kwb_icon_files <Ordner>\n");
        return 2;
    }
    const QString theme = arguments[0] + QStringLiteral("/hicolor/");
    const QString appId = QString::fromLatin1(CTarvolaZadadeApp::AppUserModelId);
    // The scalable SVG is written once, outside the size loop, and its result is the starting
    // value of written.
    bool written = saveBytes(TarvolaProgramIcon::svg(), theme + QStringLiteral("scalable/apps/") + appId + ".svg");
    for (const int size : TarvolaProgramIcon::ThemeSizes) {
        const QString folder = theme + QStringLiteral("%1x%1/").arg(size);
        // The save comes before "&& written" so that every icon is still attempted after an
        // earlier failure. With written first, the && would short-circuit and skip the remaining
        // files.
        written =
            saveImage(TarvolaProgramIcon::image(size), folder + QStringLiteral("apps/") + appId + ".png") && written;
        for (const DocTemplateInfo& t : DocTemplateInfo::programTemplates()) {
            // Only the ".fdv" template takes the D.V.1 artwork; every other template gets the
            // other document icon.
            const bool dv1 = t.filterExtension == QStringLiteral(".fdv");
            written =
                saveImage(NewDocumentArtwork::documentIcon(dv1, size),
                          folder + QStringLiteral("mimetypes/") + DesktopIntegration::mimeIconNameOf(t) + ".png") &&
                written;
        }
    }
    // One failed file anywhere gives exit code 1, but only after all files were tried.
    if (!written) {
        std::fprintf(stderr, "Die Symbole konnten nicht nach %s geschrieben werden.\n",
                     arguments[0].toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
