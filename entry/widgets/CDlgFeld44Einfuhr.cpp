/*
 * Runs the box 44 dialog over a copy of the stored text. OnInitDialog keeps the incoming text,
 * turns it into its opening form with Box44Rules and mirrors it into Lines. OnOK reads the
 * controls and takes the lines as the edit wraps them. It refuses text that has more lines than
 * the box allows, or that TextFits rejects, and otherwise stores the Box44Rules form. OnCancel
 * restores the incoming text and the Lines it would have shown.
 */
#include "entry/widgets/CDlgFeld44Einfuhr.h"

#include "entry/model/EntryMessages.h"
#include "platform/model/MessageBox.h"
#include "platform/widgets/DataExchange.h"

#include <QCheckBox>

namespace {

// Text is split only at CR LF, so a bare LF stays inside one of the Lines.
const QString kLineBreak = QStringLiteral("\r\n");
// The check box's line given to the edit when there is no check box.
constexpr int kTallerBy = 10;

// Fills the warning with the number of lines the clerk may write and the longest line Box44Rules
// allows.
QString tooMuchText(int lines)
{
    return EntryMessages::box44TooManyLines().arg(lines).arg(Box44Rules::MaxLineLength);
}

}  // namespace

CDlgFeld44Einfuhr::CDlgFeld44Einfuhr(QWidget* parent) : KwbDialog(TemplateId, parent) {}

void CDlgFeld44Einfuhr::DoDataExchange(DataExchange& dx)
{
    DDX_Check(dx, InputTaxId, InputTaxDeductible);
    DDX_Text(dx, TextId, Text);
}

QStringList CDlgFeld44Einfuhr::VisualLines() const
{
    return GetEditLines(TextId);
}

void CDlgFeld44Einfuhr::keepLines(const QString& text)
{
    // Each of Lines takes one piece of the split. Missing pieces become empty strings through
    // value(), and pieces beyond Lines.size() are dropped.
    const QStringList lines = text.split(kLineBreak);
    for (std::size_t i = 0; i < Lines.size(); ++i)
        Lines[i] = lines.value(qsizetype(i));
}

bool CDlgFeld44Einfuhr::OnInitDialog()
{
    // Kept before any conversion so that Cancel can give back exactly what came in.
    m_incoming = Text;
    Text = Box44Rules::OpeningText(Text, ReservedFirstLine != 0);
    keepLines(Text);
    const bool focusFirst = KwbDialog::OnInitDialog();
    // With no reserved first line the check box goes, and the edit grows by kTallerBy to take its
    // place.
    if (!ReservedFirstLine) {
        if (QWidget* checkBox = control(InputTaxId))
            checkBox->hide();
        if (QWidget* edit = control(TextId))
            edit->resize(edit->width(), edit->height() + kTallerBy);
    }
    AddToolTip(TextId, 301);
    AddToolTip(InputTaxId, 302);
    AddToolTip(IdCancel, 260);
    AddToolTip(IdOk, 259);
    AddToolTip(IdHelp, 262);
    return focusFirst;
}

void CDlgFeld44Einfuhr::OnOK()
{
    if (!UpdateData(true))
        return;
    const bool reserved = ReservedFirstLine != 0;
    const QStringList lines = VisualLines();
    if (!Box44Rules::Fits(lines, reserved)) {
        // Without a reserved line the clerk may write all LineCount lines, and one fewer when the
        // first line belongs to the check box.
        MessageBox::show(tooMuchText(Box44Rules::LineCount - (reserved ? 1 : 0)),
                         MessageBox::Ok | MessageBox::IconWarning);
        if (QWidget* edit = control(TextId))
            edit->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString stored = Box44Rules::StoredText(lines, reserved);
    // An empty TextFits skips the print check.
    if (TextFits && !TextFits(stored)) {
        MessageBox::show(EntryMessages::textTooLargeForPrintedBox(), MessageBox::Ok | MessageBox::IconWarning);
        if (QWidget* edit = control(TextId))
            edit->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Text is replaced only after both checks pass, and Lines then follow the stored form.
    Text = stored;
    keepLines(Text);
    EndDialog(IdOk);
}

void CDlgFeld44Einfuhr::OnCancel()
{
    Text = m_incoming;
    // Lines get the opening form of the restored text, the same form OnInitDialog built.
    keepLines(Box44Rules::OpeningText(Text, ReservedFirstLine != 0));
    KwbDialog::OnCancel();
}
