#include "resources/StringTable.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

// Every tooltip that a dialog registers by string id has its text in the string table: a
// missing one leaves the control without a tooltip, with no message anywhere.
TEST(DialogToolTipTextsTest, EveryRegisteredStringIdHasAText)
{
    static const QRegularExpression registered(QStringLiteral(R"(AddToolTip\(\s*[\w:]+\s*,\s*(\d+)\s*\))"));
    int found = 0;
    for (const char* folder : {"entry", "forms", "platform", "shell", "swcheck"}) {
        QDirIterator files(QStringLiteral(KWB_SOURCE_DIR "/") + QLatin1String(folder), {QStringLiteral("*.cpp")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            const QString source = QString::fromUtf8(file.readAll());
            for (const QRegularExpressionMatch& match : registered.globalMatch(source)) {
                ++found;
                EXPECT_FALSE(StringTable::load(match.captured(1).toInt()).isEmpty())
                    << "string " << match.captured(1).toStdString() << " in " << file.fileName().toStdString();
            }
        }
    }
    EXPECT_GT(found, 50) << "the dialogs' sources were not found";
}
