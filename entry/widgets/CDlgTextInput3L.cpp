/*
 * Edits a stamp text: leading blanks and line breaks are dropped when the dialog initialises, and
 * OK reads the edit back, then keeps the dialog open with a warning while a set TextFits rejects
 * the text.
 */
#include "entry/widgets/CDlgTextInput3L.h"

#include "entry/model/EntryMessages.h"
#include "platform/model/MessageBox.h"
#include "platform/widgets/DataExchange.h"

CDlgTextInput3L::CDlgTextInput3L() : KwbDialog(TemplateId, nullptr) {}

void CDlgTextInput3L::DoDataExchange(DataExchange& dx)
{
    DDX_Text(dx, TextId, Text);
}

bool CDlgTextInput3L::OnInitDialog()
{
    // Example: "\r\n  AB" becomes "AB"; blanks at the end stay.
    qsizetype start = 0;
    while (start < Text.size() && Text.at(start).isSpace())
        ++start;
    Text = Text.mid(start);
    return KwbDialog::OnInitDialog();
}

void CDlgTextInput3L::OnOK()
{
    if (!UpdateData(true))
        return;
    if (TextFits && !TextFits(Text)) {
        MessageBox::show(EntryMessages::textTooLargeForPrintedBox(), MessageBox::Ok | MessageBox::IconWarning);
        if (QWidget* edit = control(TextId))
            edit->setFocus(Qt::OtherFocusReason);
        return;
    }
    EndDialog(IdOk);
}
