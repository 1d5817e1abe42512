#include "shell/model/MakerInfo.h"

#include "shell/model/CTarvolaZadadeApp.h"

#include <QUrl>

QString MakerInfo::WebServerAddress()
{
    QString address = theApp()
                          .GetProfileString(QString::fromLatin1(WebServerSection), QString::fromLatin1(WebServerEntry),
                                            QString::fromLatin1(DefaultWebServerAddress))
                          .trimmed();
    while (address.endsWith(u'/'))
        address.chop(1);
    return address;
}

QString MakerInfo::WebServerHost()
{
    const QUrl url(WebServerAddress());
    return url.host().isEmpty() ? WebServerAddress() : url.host();
}
