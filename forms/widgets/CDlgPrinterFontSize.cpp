/*
 * Edits the print font factor of both forms as a percent, each through an edit with a negated
 * scroll bar as its up-down control. OnInitDialog reads both factors from the environment's
 * settings and sets the scroll bars without letting them write back. OK first checks the 50 to 150
 * range through DoDataExchange. It then hands only the changed factors to the BoxesNotFitting
 * callback and, if boxes would overflow, asks before storing. Both values are written together in
 * one settings batch before the dialog ends.
 */
#include "forms/widgets/CDlgPrinterFontSize.h"

#include "forms/model/FormPrintSettings.h"
#include "forms/model/FormsEnvironment.h"
#include "forms/model/FormsMessages.h"
#include "forms/widgets/FormPrintCommand.h"
#include "platform/model/MessageBox.h"
#include "platform/widgets/DataExchange.h"
#include "resources/DialogTemplates.h"

#include <QScrollBar>

namespace {

// Built once at static initialisation, from the same settings names the print code uses.
const QString kEntry = FormPrintSettings::printerFontFactorEntry();
const QString kEinheitspapier = FormPrintSettings::section(FormPrintSettings::Form::Einheitspapier);
const QString kDv1 = FormPrintSettings::section(FormPrintSettings::Form::Dv1);

}  // namespace

CDlgPrinterFontSize::CDlgPrinterFontSize(FormsEnvironment& environment, QWidget* parent)
    : KwbDialog(DialogTemplates::PrinterFontSize, parent), m_environment(environment)
{
    // Each up-down is placed beside its edit; an edit missing from the template gets none.
    addUpDown(EinheitspapierId, EinheitspapierSpinId);
    addUpDown(Dv1Id, Dv1SpinId);
}

// An up-down control at the right end of its edit: a vertical scroll bar of one step that
// writes its position into the edit, and follows what is typed.
void CDlgPrinterFontSize::addUpDown(int editId, int spinId)
{
    QWidget* edit = control(editId);
    if (!edit)
        return;
    auto* upDown = new QScrollBar(Qt::Vertical, this);
    // The spin id as object name is how OnInitDialog finds the scroll bar again.
    upDown->setObjectName(QString::number(spinId));
    // The negated range makes the bar's up arrow, which lowers the value, raise the percent: value
    // -150 shows 150.
    upDown->setRange(-MaxPercent, -MinPercent);  // up raises the value
    upDown->setPageStep(0);
    const QRect place = edit->geometry();
    // Placed just right of the edit, as high as the edit and two thirds of that as wide; an edit
    // 21 pixels high gets a bar 14 wide.
    upDown->setGeometry(place.right() + 1, place.top(), place.height() * 2 / 3, place.height());
    connect(upDown, &QScrollBar::valueChanged, this,
            [this, editId](int value) { SetDlgItemText(editId, QString::number(-value)); });
}

void CDlgPrinterFontSize::DoDataExchange(DataExchange& dx)
{
    DDX_Text(dx, EinheitspapierId, EinheitspapierFactor);
    DDV_MinMaxInt(dx, EinheitspapierFactor, MinPercent, MaxPercent);
    DDX_Text(dx, Dv1Id, Dv1Factor);
    DDV_MinMaxInt(dx, Dv1Factor, MinPercent, MaxPercent);
}

bool CDlgPrinterFontSize::OnInitDialog()
{
    // A missing entry gives DefaultPercent.
    EinheitspapierFactor = m_environment.profileInt(kEinheitspapier, kEntry, DefaultPercent);
    Dv1Factor = m_environment.profileInt(kDv1, kEntry, DefaultPercent);
    const bool result = KwbDialog::OnInitDialog();
    const std::pair<int, int> spins[] = {{EinheitspapierSpinId, EinheitspapierFactor}, {Dv1SpinId, Dv1Factor}};
    for (const auto& [id, value] : spins) {
        if (auto* upDown = qobject_cast<QScrollBar*>(findChild<QWidget*>(QString::number(id)))) {
            // Blocking signals keeps the valueChanged handler from rewriting the edit while the
            // bar is only being positioned.
            const QSignalBlocker quiet(upDown);
            upDown->setValue(-value);
        }
    }
    return result;
}

void CDlgPrinterFontSize::OnOK()
{
    // A value outside MinPercent..MaxPercent fails here and the dialog stays open.
    if (!UpdateData(true))
        return;
    // Only the forms whose factor changes are measured: boxes a form's unchanged factor
    // already let run over are no news of this change.
    const auto changed = [this](const QString& section, int factor) {
        // A factor equal to the stored one becomes nullopt: with 100 stored, typing 100 gives none
        // and typing 120 gives 120.
        return factor != m_environment.profileInt(section, kEntry, DefaultPercent) ? std::optional<int>(factor)
                                                                                   : std::nullopt;
    };
    const std::optional<int> einheitspapier = changed(kEinheitspapier, EinheitspapierFactor);
    const std::optional<int> dv1 = changed(kDv1, Dv1Factor);
    // Without a callback, or with no factor changed, nothing is measured and the values are stored
    // at once.
    if ((einheitspapier || dv1) && BoxesNotFitting) {
        const QStringList boxes = BoxesNotFitting(einheitspapier, dv1);
        // Only a non-empty list asks. Any answer but Yes keeps the dialog open and stores nothing.
        if (!boxes.isEmpty() &&
            MessageBox::show(FormsMessages::textsTooLargeAtFactor().arg(FormPrintCommand::BoxListText(boxes)),
                             MessageBox::YesNo | MessageBox::IconWarning) != MessageBox::IdYes) {
            // Back to the factors, to choose another.
            if (QWidget* edit = control(EinheitspapierId))
                edit->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    {
        // The batch lives for exactly the two writes, ending at the closing brace before the
        // dialog closes.
        const auto batch = m_environment.settingsBatch();
        m_environment.writeProfileInt(kEinheitspapier, kEntry, EinheitspapierFactor);
        m_environment.writeProfileInt(kDv1, kEntry, Dv1Factor);
    }
    // EndDialog is called directly because UpdateData has already taken the values.
    EndDialog(IdOk);
}
