#include "platform/widgets/HelpViewer.h"

#include "platform/model/MessageBox.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

HelpViewer::UrlOpener& urlOpener()
{
    static HelpViewer::UrlOpener opener;
    return opener;
}

}  // namespace

QString HelpViewer::pagePath(const QString& helpFolder, int contextId)
{
    return helpFolder + QLatin1Char('/') + QString::number(contextId) + QStringLiteral(".html");
}

bool HelpViewer::ShowTopic(const QString& helpFolder, int contextId)
{
    if (helpFolder.isEmpty() || !QFileInfo(helpFolder).isDir()) {
        MessageBox::show(QStringLiteral("Die Hilfe ist nicht installiert: Der Ordner „%1“ fehlt.")
                             .arg(QDir::toNativeSeparators(helpFolder)),
                         MessageBox::Ok | MessageBox::IconWarning);
        return false;
    }
    const QString page = pagePath(helpFolder, contextId);
    if (!QFileInfo(page).isFile()) {
        MessageBox::show(QStringLiteral("Zu diesem Thema (Hilfe-Nummer %1) gibt es keine Hilfeseite.\n"
                                        "Die Seite „%2“ fehlt.")
                             .arg(contextId)
                             .arg(QDir::toNativeSeparators(page)),
                         MessageBox::Ok | MessageBox::IconWarning);
        return false;
    }
    const QUrl url = QUrl::fromLocalFile(page);
    const bool shown = urlOpener() ? urlOpener()(url) : QDesktopServices::openUrl(url);
    if (!shown) {
        MessageBox::show(QStringLiteral("Die Hilfeseite „%1“ konnte nicht angezeigt werden. "
                                        "Auf diesem Rechner ist kein Programm zum Anzeigen von Webseiten eingerichtet.")
                             .arg(QDir::toNativeSeparators(page)),
                         MessageBox::Ok | MessageBox::IconError);
    }
    return shown;
}

HelpViewer::UrlOpener HelpViewer::setUrlOpener(UrlOpener opener)
{
    std::swap(opener, urlOpener());
    return opener;
}
