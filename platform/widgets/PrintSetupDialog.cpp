#include "platform/widgets/PrintSetupDialog.h"

#include "platform/widgets/ApplicationPrinter.h"
#include "platform/widgets/DataExchange.h"

#include <QComboBox>

namespace {

using C = DialogControl;

constexpr DialogControl kControls[] = {
    {C::StaticLeft, -1, u"&Drucker:", 7, 10, 40, 8},
    {C::ComboBox, PrintSetupDialog::PrinterListId, u"", 50, 8, 170, 120, C::DropDownList},
    {C::DefPushButton, KwbDialog::IdOk, u"OK", 62, 34, 50, 14},
    {C::PushButton, KwbDialog::IdCancel, u"Abbrechen", 116, 34, 50, 14},
    {C::PushButton, KwbDialog::IdHelp, u"Hilfe", 170, 34, 50, 14},
};

constexpr DialogTemplate kTemplate{0, u"Druckeinrichtung", {8, u"MS Shell Dlg"}, 228, 56, kControls};

}  // namespace

PrintSetupDialog::PrintSetupDialog(QWidget* parent) : KwbDialog(kTemplate, parent)
{
    SetHelpContext(HelpContext);
    PrinterName = ApplicationPrinter::instance().effectiveName();
}

bool PrintSetupDialog::OnInitDialog()
{
    const bool focusFirst = KwbDialog::OnInitDialog();
    m_printers = ApplicationPrinter::printerNames();
    auto* list = control<QComboBox>(PrinterListId);
    list->clear();
    list->addItems(m_printers);
    const int at = m_printers.indexOf(PrinterName);
    list->setCurrentIndex(at >= 0 ? at : m_printers.indexOf(ApplicationPrinter::defaultPrinterName()));
    return focusFirst;
}

void PrintSetupDialog::OnOK()
{
    const int at = control<QComboBox>(PrinterListId)->currentIndex();
    if (at >= 0 && at < m_printers.size())
        PrinterName = m_printers.at(at);
    EndDialog(IdOk);
}

bool PrintSetupDialog::run(QWidget* parent)
{
    PrintSetupDialog dialog(parent);
    if (dialog.DoModal() != IdOk)
        return false;
    if (!ApplicationPrinter::instance().selectByName(dialog.PrinterName))
        ApplicationPrinter::instance().selectDefault();
    return true;
}
