#pragma once

#include <QString>

#include <array>

// The texts by which the goods picker lists a record: the first line of its description,
// and its commodity code's five parts joined by "-". One place, so that the picker, its
// type-ahead and what measures them list the same texts.
namespace GoodsListTexts {

QString description(const QString& storedDescription);
QString code(const std::array<QString, 5>& parts);

}  // namespace GoodsListTexts
