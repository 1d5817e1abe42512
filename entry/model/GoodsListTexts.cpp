/*
 * Cuts a stored description at its first CR and joins the five code parts with hyphens, empty
 * parts included: "0901", "21", "", "", "" gives "0901-21---".
 */
#include "entry/model/GoodsListTexts.h"

#include <QStringList>

namespace GoodsListTexts {

QString description(const QString& storedDescription)
{
    const qsizetype cr = storedDescription.indexOf(u'\r');
    return cr < 0 ? storedDescription : storedDescription.left(cr);
}

QString code(const std::array<QString, 5>& parts)
{
    return QStringList(parts.begin(), parts.end()).join(u'-');
}

}  // namespace GoodsListTexts
