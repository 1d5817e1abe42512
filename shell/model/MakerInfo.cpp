/*
 * Reads the web-server address from the settings profile, or uses the built-in default, and trims
 * it. WebServerHost builds on WebServerAddress to get the host part.
 */
#include "shell/model/MakerInfo.h"

#include "platform/model/Profile.h"

#include <QUrl>

QString MakerInfo::WebServerAddress(const Profile& settings)
{
    QString address = settings
                          .GetProfileString(QString::fromLatin1(WebServerSection), QString::fromLatin1(WebServerEntry),
                                            QString::fromLatin1(DefaultWebServerAddress))
                          .trimmed();
    while (address.endsWith(u'/'))
        address.chop(1);
    return address;
}

QString MakerInfo::WebServerHost(const Profile& settings)
{
    const QString address = WebServerAddress(settings);
    const QUrl url(address);
    // If the address parses to no host, the whole trimmed address is returned instead.
    return url.host().isEmpty() ? address : url.host();
}
