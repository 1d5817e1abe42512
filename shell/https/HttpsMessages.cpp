/*
 * Returns the German texts shown for a failed HTTPS request, each as a QString whose placeholders
 * the caller fills with arg(): %1 is the host, and %2, where present, is a size, a duration or
 * lines of error text.
 */
#include "shell/https/HttpsMessages.h"

namespace HttpsMessages {

QString answerTooLarge()
{
    return QStringLiteral("Die Antwort des Servers %1 ist zu groß (mehr als %2) und wird nicht "
                          "ausgewertet. Eine Update-Übersicht ist nie so groß.");
}

QString serverTimedOut()
{
    return QStringLiteral("Der Server %1 hat nicht rechtzeitig geantwortet: Die Anfrage wurde nach %2 "
                          "abgebrochen.");
}

// oneSecond and seconds fill the %2 of serverTimedOut: the caller takes oneSecond for a count of
// 1, else seconds with the count put into its %1.
QString oneSecond()
{
    return QStringLiteral("einer Sekunde");
}

QString seconds()
{
    return QStringLiteral("%1 Sekunden");
}

QString certificateInvalid()
{
    return QStringLiteral("Die sichere Verbindung zu %1 wurde abgelehnt, weil das Zertifikat des Servers "
                          "nicht gültig ist:\n%2");
}

QString redirectNotFollowed()
{
    return QStringLiteral("Der Server %1 hat auf eine andere Adresse verwiesen; ihr wird nicht gefolgt.");
}

QString connectionFailed()
{
    return QStringLiteral("Die Verbindung zu %1 ist fehlgeschlagen:\n%2");
}

}  // namespace HttpsMessages
