/*
 * Lets the clerk choose each of the three parts of box 1 from its own radio group. OnInitDialog
 * turns Text1 to Text3 into button indices through BoxPresetRules::declarationIndex with that
 * part's table from BoxPresetTables, and OnOK turns the chosen indices back into texts the same
 * way.
 */
#include "entry/widgets/CDlgEH_Default01.h"

#include "entry/model/BoxPresetRules.h"
#include "entry/model/BoxPresetTables.h"
#include "platform/widgets/DataExchange.h"

#include <QAbstractButton>

namespace {

// The template's captions "COM", "INT" and "0" to "9" give way to these codes.
constexpr int kRenamedFirst = 1020;
constexpr int kRenamedLast = 1030;
constexpr std::u16string_view kRenamed[] = {u"CO", u"IN", u"A", u"B", u"C", u"D", u"E", u"F", u"X", u"Y", u"Z"};
// Ties the array to the id range: 1030 - 1020 + 1 = 11 captions.
static_assert(std::size(kRenamed) == kRenamedLast - kRenamedFirst + 1);

}  // namespace

CDlgEH_Default01::CDlgEH_Default01(QWidget* parent) : KwbDialog(TemplateId, parent) {}

void CDlgEH_Default01::DoDataExchange(DataExchange& dx)
{
    DDX_Radio(dx, FirstRadioIds[0], Radio1);
    DDX_Radio(dx, FirstRadioIds[1], Radio2);
    DDX_Radio(dx, FirstRadioIds[2], Radio3);
}

bool CDlgEH_Default01::OnInitDialog()
{
    Radio1 = BoxPresetRules::declarationIndex(BoxPresetTables::declarationTexts(0), Text1);
    Radio2 = BoxPresetRules::declarationIndex(BoxPresetTables::declarationTexts(1), Text2);
    Radio3 = BoxPresetRules::declarationIndex(BoxPresetTables::declarationTexts(2), Text3);
    const bool focusFirst = KwbDialog::OnInitDialog();
    for (int id = kRenamedFirst; id <= kRenamedLast; ++id) {
        const std::u16string_view text = kRenamed[id - kRenamedFirst];
        // The captions are set after the base initialization, once the controls exist.
        SetDlgItemText(id, QString::fromUtf16(text.data(), qsizetype(text.size())));
    }
    return focusFirst;
}

void CDlgEH_Default01::OnOK()
{
    if (!UpdateData(true))
        return;
    // The texts are derived after EndDialog, from the radio indices that UpdateData has just read.
    EndDialog(IdOk);
    Text1 = BoxPresetRules::declarationText(BoxPresetTables::declarationTexts(0), Radio1);
    Text2 = BoxPresetRules::declarationText(BoxPresetTables::declarationTexts(1), Radio2);
    Text3 = BoxPresetRules::declarationText(BoxPresetTables::declarationTexts(2), Radio3);
}
