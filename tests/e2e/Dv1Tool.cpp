// Reads and writes D.V.1 files for the end-to-end tests through the program's own document class, and
// tells where fields and check boxes lie, so the tests check what the program wrote.
//
//   kwb_e2e_dv1tool dump FILE
//       prints "error N", "pages N", "answers BBBBBBBBBBBBBB" (14 digits, 1 = ticked), then
//       one line per non-empty field: "PAGE<TAB>INDEX<TAB>TEXT", the text as JSON string
//       contents (\r, \n, \t, \\, \" escaped, everything else UTF-8).
//   kwb_e2e_dv1tool write FILE PAGES ANSWERS [PAGE:INDEX=TEXT]...
//       saves a new declaration of PAGES pages (2 or more) with the 14 answers as digits
//       (1 = ticked) and the given texts.
//   kwb_e2e_dv1tool print-rect PAGE INDEX
//       where a field is printed at zero offsets: "TEXTLEFT TOP RIGHT BOTTOM", 0.1 mm from
//       the corner of the printable area, y downward; TEXTLEFT is where a left-aligned
//       text starts.
//   kwb_e2e_dv1tool rect PAGE INDEX
//       the screen rectangle of a field at zoom 10: "LEFT TOP RIGHT BOTTOM", 0.1 mm from the
//       paper's top-left corner, y downward.
//   kwb_e2e_dv1tool box K
//       the square of check box K (0 ... 13) the same way.
//   kwb_e2e_dv1tool profile SECTION ENTRY NUMBER
//       writes a number into the program's settings (the registry KWB_REGISTRY_DIR names).

#include "forms/model/CDV1_Doc.h"
#include "forms/model/Dv1Geometry.h"
#include "forms/render/Dv1PageTextPainter.h"
#include "forms/render/FieldTextOutput.h"
#include "platform/model/MessageBox.h"
#include "platform/model/Profile.h"
#include "tests/e2e/ToolOutput.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace {

using ToolOutput::escaped;
using ToolOutput::print;

int dump(const QString& path)
{
    CDV1_Doc doc;
    if (!doc.OnOpenDocument(path)) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(path), qPrintable(doc.lastError()));
        return 1;
    }
    print(QStringLiteral("error %1").arg(doc.DocumentErrorId));
    print(QStringLiteral("pages %1").arg(doc.GetPageCount()));
    QString answers;
    for (char a : doc.QuestionAnswers)
        answers += QString::number(int(a));
    print(QStringLiteral("answers ") + answers);
    const CKqEditWindow& store = doc.FieldStore();
    for (int page = 1; page <= store.GetRowCount(); ++page) {
        const int count = page == 1 ? store.GetFieldCount() : store.GetColumnCount();
        for (int index = 0; index < count; ++index) {
            const QString text = store.GetFieldText(index, page);
            if (!text.isEmpty())
                print(QStringLiteral("%1\t%2\t%3").arg(page).arg(index).arg(escaped(text)));
        }
    }
    return 0;
}

int write(const QString& path, int pages, const QString& answers, const QStringList& fields)
{
    CDV1_Doc doc;
    if (!doc.OnNewDocument())
        return 1;
    while (doc.GetPageCount() < pages) {
        if (!doc.AddPage())
            return 1;
    }
    doc.QuestionAnswers = QByteArray(14, 0);
    for (int k = 0; k < 14 && k < answers.size(); ++k)
        doc.QuestionAnswers[k] = char(answers[k] == u'1' ? 1 : 0);
    for (const QString& field : fields) {
        const qsizetype colon = field.indexOf(u':');
        const qsizetype equals = field.indexOf(u'=');
        if (colon < 0 || equals < colon) {
            std::fprintf(stderr, "bad field %s\n", qPrintable(field));
            return 2;
        }
        doc.FieldStore().SetFieldText(field.mid(colon + 1, equals - colon - 1).toInt(), field.mid(equals + 1),
                                      field.left(colon).toInt());
    }
    if (!doc.OnSaveDocument(path)) {
        std::fprintf(stderr, "cannot save %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    MessageBox::setHandler([](const QString& text, const QString&, unsigned) {
        std::fprintf(stderr, "message: %s\n", text.toUtf8().constData());
        return int(MessageBox::IdOk);
    });
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args[1] == QLatin1String("dump"))
        return dump(args[2]);
    if (args.size() >= 5 && args[1] == QLatin1String("write"))
        return write(args[2], args[3].toInt(), args[4], args.mid(5));
    if (args.size() == 4 && args[1] == QLatin1String("print-rect")) {
        const MetricRect r =
            Dv1PageTextPainter::PrintRect(args[3].toInt(), args[2].toInt(), Dv1PageTarget::PrintWithMargins(0, 0));
        print(QStringLiteral("%1 %2 %3 %4")
                  .arg(r.left + FieldTextOutput::LeftInset)
                  .arg(-r.top)
                  .arg(r.right)
                  .arg(-r.bottom));
        return 0;
    }
    if (args.size() == 4 && args[1] == QLatin1String("rect")) {
        const PaperRect r = Dv1ScreenRect(args[3].toInt(), args[2].toInt(), 10);
        print(QStringLiteral("%1 %2 %3 %4").arg(r.x1).arg(r.y1).arg(r.x2).arg(r.y2));
        return 0;
    }
    if (args.size() == 3 && args[1] == QLatin1String("box")) {
        const Dv1CheckBoxSquare s = Dv1CheckBoxRect(args[2].toInt(), 10);
        print(QStringLiteral("%1 %2 %3 %4").arg(s.x1).arg(-s.y1).arg(s.x2).arg(-s.y2));
        return 0;
    }
    if (args.size() == 5 && args[1] == QLatin1String("profile"))
        return Profile::instance().WriteProfileInt(args[2], args[3], args[4].toInt()) ? 0 : 1;
    std::fprintf(stderr,
                 "usage: %s dump FILE | write FILE PAGES ANSWERS [PAGE:INDEX=TEXT]... | print-rect PAGE INDEX"
                 " | rect PAGE INDEX | box K | profile SECTION ENTRY NUMBER\n",
                 argv[0]);
    return 2;
}
