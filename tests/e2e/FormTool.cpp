/*
 * Shared plumbing of the end-to-end tools: run sets up the application and a message handler, then
 * hands the command line to the first command that fits; open and save wrap the document's own
 * file methods with the reason on stderr; printBoxes and setBoxes carry box texts between a field
 * store and the tool's text lines.
 */
#include "tests/e2e/FormTool.h"

#include "forms/model/FormDocument.h"
#include "forms/render/FieldTextOutput.h"
#include "platform/model/MessageBox.h"
#include "platform/model/Profile.h"
#include "tests/e2e/ToolOutput.h"
#include "tests/forms/model/ProfileFormsEnvironment.h"

#include <QCoreApplication>

#include <cstdio>

namespace FormTool {

const FormsEnvironment& settings()
{
    // Built once on the first call, and the same object for every document of the run.
    static const ProfileFormsEnvironment profile;
    return profile;
}

int run(int argc, char** argv, const std::vector<Command>& commands, const char* usage)
{
    QCoreApplication app(argc, argv);
    // A message of the document goes to stderr; the tool never waits for an answer.
    MessageBox::setHandler([](const QString& text, const QString&, unsigned) {
        std::fprintf(stderr, "message: %s\n", text.toUtf8().constData());
        return int(MessageBox::IdOk);
    });
    const QStringList args = QCoreApplication::arguments();
    std::vector<Command> all = commands;
    // The settings command is appended after the tool's own, so a tool command of the same name
    // and argument count would be taken first.
    all.push_back({"profile", 3, 3, [](const QStringList& a) {
                       return Profile::instance().WriteProfileInt(a[0], a[1], a[2].toInt()) ? 0 : 1;
                   }});
    if (args.size() >= 2) {
        const qsizetype given = args.size() - 2;
        // A name with the wrong count of arguments falls through to the usage: "write FILE" gives
        // 1 argument, below the 2 it needs, and exits with 2.
        for (const Command& command : all) {
            if (args[1] != QLatin1String(command.name) || given < command.least ||
                (command.most >= 0 && given > command.most))
                continue;
            return command.run(args.mid(2));
        }
    }
    std::fprintf(stderr, "usage: %s %s | profile SECTION ENTRY NUMBER\n", argv[0], usage);
    return 2;
}

bool open(FormDocument& doc, const QString& path)
{
    if (doc.OnOpenDocument(path))
        return true;
    std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(path), qPrintable(doc.lastError()));
    return false;
}

bool save(FormDocument& doc, const QString& path)
{
    if (doc.OnSaveDocument(path))
        return true;
    std::fprintf(stderr, "cannot save %s: %s\n", qPrintable(path), qPrintable(doc.lastError()));
    return false;
}

void printBoxes(const CKqEditWindow& store)
{
    for (int row = 1; row <= store.GetRowCount(); ++row) {
        // Row 1 counts the store's fields, every later row its columns.
        const int count = row == 1 ? store.GetFieldCount() : store.GetColumnCount();
        for (int index = 0; index < count; ++index) {
            const QString text = store.GetFieldText(index, row);
            if (!text.isEmpty())
                ToolOutput::print(QStringLiteral("%1\t%2\t%3").arg(row).arg(index).arg(ToolOutput::escaped(text)));
        }
    }
}

bool setBoxes(CKqEditWindow& store, const QStringList& boxes)
{
    for (const QString& box : boxes) {
        const qsizetype colon = box.indexOf(u':');
        const qsizetype equals = box.indexOf(u'=');
        // The first colon must come before the first equals sign, so "2:14=a:b=c" sets row 2,
        // index 14 to "a:b=c"; a missing "=" gives -1 and is refused.
        if (colon < 0 || equals < colon) {
            std::fprintf(stderr, "bad box %s\n", qPrintable(box));
            return false;
        }
        // SetFieldText takes index, text, row in that order; a non-numeric row or index reads as
        // 0, as QString::toInt gives.
        store.SetFieldText(box.mid(colon + 1, equals - colon - 1).toInt(), box.mid(equals + 1),
                           box.left(colon).toInt());
    }
    return true;
}

void printRect(int left, int top, int right, int bottom)
{
    ToolOutput::print(QStringLiteral("%1 %2 %3 %4").arg(left).arg(top).arg(right).arg(bottom));
}

void printTextPlace(const MetricRect& rect, int alignment)
{
    // Top and bottom are negated to make y grow downward.
    ToolOutput::print(QStringLiteral("%1 %2 %3 %4 %5")
                          .arg(rect.left + FieldTextOutput::LeftInset)
                          .arg(-rect.top)
                          .arg(rect.right)
                          .arg(-rect.bottom)
                          .arg(alignment));
}

}  // namespace FormTool
