// Reads and writes Einheitspapier files for the end-to-end tests, through the program's own
// document class, so the tests check what the program wrote, not what they think it wrote.
//
//   kwb_e2e_aeftool dump FILE
//       prints "error N", "form N", "sheets N", "inputtax N" (the box 44 check box), then
//       one line per non-empty box:
//       "ROW<TAB>INDEX<TAB>TEXT", the text as JSON string contents (\r, \n, \t, \\, \"
//       escaped, everything else UTF-8).
//   kwb_e2e_aeftool write FILE FORM [ROW:INDEX=TEXT]...
//       saves a new document of form variant FORM with the given box texts.
//   kwb_e2e_aeftool rect INDEX
//       prints the screen rectangle of a first-sheet box at zoom 10: "LEFT TOP RIGHT BOTTOM"
//       in 0.1 mm from the paper's top-left corner.
//   kwb_e2e_aeftool sheet-rect INDEX
//       the same for a box of a continuation sheet.
//   kwb_e2e_aeftool print-rect ROW INDEX
//       where a box of row ROW (1 the first sheet) is printed at zero offsets: "TEXTLEFT TOP
//       RIGHT BOTTOM ALIGNMENT", 0.1 mm from the corner of the printable area, y downward;
//       TEXTLEFT is where a left-aligned text starts, ALIGNMENT that of a new document's box.
//   kwb_e2e_aeftool profile SECTION ENTRY NUMBER
//   kwb_e2e_aeftool profile-text SECTION ENTRY TEXT
//       writes a number into the program's settings (the registry KWB_REGISTRY_DIR names).
//
// The registry the document reads its presets from is the one KWB_REGISTRY_DIR names.

#include "forms/model/CEinheitspapierDoc.h"
#include "forms/model/EhFieldFormats.h"
#include "forms/model/EhGeometry.h"
#include "forms/model/FieldDefinitionDefaults.h"
#include "forms/render/EhSheetTextPainter.h"
#include "platform/model/Profile.h"
#include "platform/model/RegistryStore.h"
#include "tests/e2e/FormTool.h"
#include "tests/e2e/ToolOutput.h"

#include <QString>
#include <QStringList>

namespace {

using ToolOutput::print;

int dump(const QString& path)
{
    CEinheitspapierDoc doc{FormTool::settings()};
    if (!FormTool::open(doc, path))
        return 1;
    print(QStringLiteral("error %1").arg(doc.DocumentErrorId));
    print(QStringLiteral("form %1").arg(doc.FormType));
    print(QStringLiteral("sheets %1").arg(doc.SheetCount));
    print(QStringLiteral("inputtax %1").arg(doc.InputTaxDeductible));
    FormTool::printBoxes(doc.FieldStore());
    return 0;
}

int write(const QString& path, int form, const QStringList& boxes)
{
    CEinheitspapierDoc doc{FormTool::settings()};
    if (!doc.OnNewDocument())
        return 1;
    doc.FormType = form;
    if (!FormTool::setBoxes(doc.FieldStore(), boxes))
        return 2;
    return FormTool::save(doc, path) ? 0 : 1;
}

// The stamps in use, as the presets dialog stores them: the profile values and the field
// definitions, in which the stamp boxes not in use are struck out.
int writeStamps(bool stampA, bool stampC)
{
    const QString section = EinheitspapierKind.section();
    FieldDefinitionsEH1 first = DefaultFieldDef_EH1;
    FieldDefinitionsEH2 sheet = DefaultFieldDef_EH2;
    for (int variant = 0; variant < FieldDef::VariantCount; ++variant) {
        for (int field = 3; field <= 8; ++field)
            first.setEntry(field, variant, stampA ? 0 : FieldDef::FieldStruckOut);
        for (int field = 1; field <= 6; ++field)
            sheet.setEntry(field, variant, stampA ? 0 : FieldDef::FieldStruckOut);
        for (int field = 80; field <= 85; ++field)
            first.setEntry(field, variant, stampC ? 0 : FieldDef::FieldStruckOut);
    }
    RegistryStore& registry = RegistryStore::instance();
    const QString key = QStringLiteral("Software\\KWB\\Tarvola-Dozave\\") + section;
    bool ok = registry.createKey(RegRoot::CurrentUser, key) == RegStatus::Success;
    const auto bytes = [](const auto& table) {
        return QByteArray(reinterpret_cast<const char*>(table.data()), qsizetype(table.size()));
    };
    ok = registry.setValue(RegRoot::CurrentUser, key, QStringLiteral("FieldDef_EH1"),
                           RegValue::fromBinary(bytes(first))) == RegStatus::Success &&
         ok;
    ok = registry.setValue(RegRoot::CurrentUser, key, QStringLiteral("FieldDef_EH2"),
                           RegValue::fromBinary(bytes(sheet))) == RegStatus::Success &&
         ok;
    Profile& profile = Profile::instance();
    ok = profile.WriteProfileInt(section, QStringLiteral("FieldSize_EH1"), FieldDefinitionsEH1::ByteSize) && ok;
    ok = profile.WriteProfileInt(section, QStringLiteral("FieldSize_EH2"), FieldDefinitionsEH2::ByteSize) && ok;
    ok = profile.WriteProfileInt(section, QStringLiteral("Stamp_A"), stampA ? 1 : 0) && ok;
    ok = profile.WriteProfileInt(section, QStringLiteral("Stamp_C"), stampC ? 1 : 0) && ok;
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    using Args = QStringList;
    const std::vector<FormTool::Command> commands = {
        {"dump", 1, 1, [](const Args& a) { return dump(a[0]); }},
        {"write", 2, -1, [](const Args& a) { return write(a[0], a[1].toInt(), a.mid(2)); }},
        {"rect", 1, 1,
         [](const Args& a) {
             const PaperRect r = EhScreenRect(a[0].toInt(), 1, 10);
             FormTool::printRect(r.x1, r.y1, r.x2, r.y2);
             return 0;
         }},
        {"sheet-rect", 1, 1,
         [](const Args& a) {
             const PaperRect r = EhScreenRect(a[0].toInt(), 2, 10);
             FormTool::printRect(r.x1, r.y1, r.x2, r.y2);
             return 0;
         }},
        {"print-rect", 2, 2,
         [](const Args& a) {
             const int row = a[0].toInt();
             const int index = a[1].toInt();
             // The form's origin at zero offsets: 3 mm right of and 1 mm above the corner.
             const MetricRect r = EhSheetTextPainter::PrintTextRect(index, row <= 1 ? 1 : 2,
                                                                    EhPageTarget::Print(PagePlacement({30, 10})));
             // The alignments the view gives the boxes, with which they are printed.
             CEinheitspapierDoc doc{FormTool::settings()};
             const bool made = doc.OnNewDocument();
             if (made)
                 EhFieldFormats::SetEditorAlignments(doc.FieldStore());
             const int alignment = made ? doc.FieldStore().GetAlignment(index, row) & CKqEditWindow::AlignmentMask : -1;
             FormTool::printTextPlace(r, alignment);
             return 0;
         }},
        {"stamps", 2, 2, [](const Args& a) { return writeStamps(a[0].toInt() != 0, a[1].toInt() != 0); }},
        {"profile-text", 3, 3,
         [](const Args& a) { return Profile::instance().WriteProfileString(a[0], a[1], a[2]) ? 0 : 1; }},
    };
    return FormTool::run(argc, argv, commands,
                         "dump FILE | write FILE FORM [ROW:INDEX=TEXT]... | rect INDEX | sheet-rect INDEX"
                         " | print-rect ROW INDEX | profile-text SECTION ENTRY TEXT | stamps A C");
}
