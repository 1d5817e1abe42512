#pragma once

#include <QString>

#include <string_view>

// One row of a built-in code list: a code and its German name.
struct CodeRow {
    std::u16string_view code;
    std::u16string_view name;

    QString codeString() const { return QString::fromUtf16(code.data(), qsizetype(code.size())); }
    QString nameString() const { return QString::fromUtf16(name.data(), qsizetype(name.size())); }
};
