#pragma once

#include "forms/model/CKqEditWindow.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

// Files and field stores as the document tests of both form kinds look at them.
namespace DocumentFileHelpers {

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

inline void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Every text and flag word of the two stores agrees, box by box.
inline void expectSameBoxes(const CKqEditWindow& a, const CKqEditWindow& b)
{
    ASSERT_EQ(a.GetFieldCount(), b.GetFieldCount());
    ASSERT_EQ(a.GetColumnCount(), b.GetColumnCount());
    ASSERT_EQ(a.GetRowCount(), b.GetRowCount());
    for (int i = 0; i < a.GetFieldCount(); ++i) {
        EXPECT_EQ(a.GetFieldText(i, 1), b.GetFieldText(i, 1)) << "field " << i;
        EXPECT_EQ(a.GetFieldFlags(i, 1), b.GetFieldFlags(i, 1)) << "field " << i;
    }
    for (int row = 2; row <= a.GetRowCount(); ++row)
        for (int j = 0; j < a.GetColumnCount(); ++j) {
            EXPECT_EQ(a.GetFieldText(j, row), b.GetFieldText(j, row)) << j << "/" << row;
            EXPECT_EQ(a.GetFieldFlags(j, row), b.GetFieldFlags(j, row)) << j << "/" << row;
        }
}

}  // namespace DocumentFileHelpers
