#include "entry/widgets/CDlgTextInput3L.h"

#include "platform/widgets/DataExchange.h"

CDlgTextInput3L::CDlgTextInput3L() : KwbDialog(TemplateId, nullptr) {}

void CDlgTextInput3L::DoDataExchange(DataExchange& dx)
{
    DDX_Text(dx, TextId, Text);
}

bool CDlgTextInput3L::OnInitDialog()
{
    qsizetype start = 0;
    while (start < Text.size() && Text.at(start).isSpace())
        ++start;
    Text = Text.mid(start);
    return KwbDialog::OnInitDialog();
}
