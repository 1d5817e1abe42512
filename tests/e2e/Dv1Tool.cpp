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
#include "tests/e2e/FormTool.h"
#include "tests/e2e/ToolOutput.h"

#include <QString>
#include <QStringList>

namespace {

using ToolOutput::print;

int dump(const QString& path)
{
    CDV1_Doc doc{FormTool::settings()};
    if (!FormTool::open(doc, path))
        return 1;
    print(QStringLiteral("error %1").arg(doc.DocumentErrorId));
    print(QStringLiteral("pages %1").arg(doc.GetPageCount()));
    QString answers;
    for (char a : doc.QuestionAnswers)
        answers += QString::number(int(a));
    print(QStringLiteral("answers ") + answers);
    FormTool::printBoxes(doc.FieldStore());
    return 0;
}

int write(const QString& path, int pages, const QString& answers, const QStringList& fields)
{
    CDV1_Doc doc{FormTool::settings()};
    if (!doc.OnNewDocument())
        return 1;
    while (doc.GetPageCount() < pages) {
        if (!doc.AddPage())
            return 1;
    }
    doc.QuestionAnswers = QByteArray(CDV1_Doc::AnswerCount, 0);
    for (int k = 0; k < CDV1_Doc::AnswerCount && k < answers.size(); ++k)
        doc.QuestionAnswers[k] = char(answers[k] == u'1' ? 1 : 0);
    if (!FormTool::setBoxes(doc.FieldStore(), fields))
        return 2;
    return FormTool::save(doc, path) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    using Args = QStringList;
    const std::vector<FormTool::Command> commands = {
        {"dump", 1, 1, [](const Args& a) { return dump(a[0]); }},
        {"write", 3, -1, [](const Args& a) { return write(a[0], a[1].toInt(), a[2], a.mid(3)); }},
        {"print-rect", 2, 2,
         [](const Args& a) {
             const int page = a[0].toInt();
             const int index = a[1].toInt();
             const MetricRect r =
                 Dv1PageTextPainter::PrintRect(index, page, Dv1PageTarget::Print(PagePlacement::ForOffsets({0, 0})));
             // The alignment a page of a new declaration gives the box.
             CDV1_Doc doc{FormTool::settings()};
             while (doc.GetPageCount() < page && doc.AddPage()) {
             }
             const int alignment = doc.FieldStore().GetAlignment(index, page) & CKqEditWindow::AlignmentMask;
             FormTool::printTextPlace(r, alignment);
             return 0;
         }},
        {"rect", 2, 2,
         [](const Args& a) {
             const PaperRect r = Dv1ScreenRect(a[1].toInt(), a[0].toInt(), 10);
             FormTool::printRect(r.x1, r.y1, r.x2, r.y2);
             return 0;
         }},
        {"box", 1, 1,
         [](const Args& a) {
             const Dv1CheckBoxSquare s = Dv1CheckBoxRect(a[0].toInt(), 10);
             FormTool::printRect(s.x1, -s.y1, s.x2, -s.y2);
             return 0;
         }},
    };
    return FormTool::run(argc, argv, commands,
                         "dump FILE | write FILE PAGES ANSWERS [PAGE:INDEX=TEXT]... | print-rect PAGE INDEX"
                         " | rect PAGE INDEX | box K");
}
