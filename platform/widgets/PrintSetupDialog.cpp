/*
 * Lets the user pick a printer and, for it, the paper size, paper source, orientation and driver
 * properties. OnInitDialog fills the printer list, and showPrinter fills the paper controls from
 * this dialog's own edits in m_setups, falling back to ApplicationPrinter's stored setup for that
 * printer. keepShown writes the controls back into m_setups under m_shown, and it runs before
 * another printer is shown, before the properties dialog opens and on OK, so edits survive
 * switching printers. OnOK copies the shown printer's setup into PrinterName and Setup, and run
 * applies them to ApplicationPrinter only after the dialog is accepted.
 */
#include "platform/widgets/PrintSetupDialog.h"

#include "platform/widgets/DataExchange.h"
#include "platform/widgets/ModalRunner.h"
#include "platform/widgets/PrinterPropertiesDialog.h"

#include <QComboBox>
#include <QPrinterInfo>

namespace {

using C = DialogControl;

// clang-format off
constexpr DialogControl kControls[] = {
    {C::GroupBox, -1, u"Drucker", 7, 4, 276, 34},
    {C::StaticLeft, -1, u"&Name:", 14, 19, 34, 8},
    {C::ComboBox, PrintSetupDialog::PrinterListId, u"", 50, 17, 160, 120, C::DropDownList},
    {C::PushButton, PrintSetupDialog::PropertiesId, u"&Eigenschaften...", 216, 16, 60, 14},
    {C::GroupBox, -1, u"Papier", 7, 42, 180, 50},
    {C::StaticLeft, -1, u"&Größe:", 14, 57, 34, 8},
    {C::ComboBox, PrintSetupDialog::PaperSizeId, u"", 50, 55, 130, 120, C::DropDownList},
    {C::StaticLeft, -1, u"&Quelle:", 14, 75, 34, 8},
    {C::ComboBox, PrintSetupDialog::PaperSourceId, u"", 50, 73, 130, 120, C::DropDownList},
    {C::GroupBox, -1, u"Orientierung", 193, 42, 90, 50},
    {C::AutoRadioButton, PrintSetupDialog::PortraitId, u"&Hochformat", 201, 57, 76, 10, C::Group},
    {C::AutoRadioButton, PrintSetupDialog::LandscapeId, u"Q&uerformat", 201, 75, 76, 10},
    {C::DefPushButton, KwbDialog::IdOk, u"OK", 125, 100, 50, 14},
    {C::PushButton, KwbDialog::IdCancel, u"Abbrechen", 179, 100, 50, 14},
    {C::PushButton, KwbDialog::IdHelp, u"Hilfe", 233, 100, 50, 14},
};
// clang-format on

constexpr DialogTemplate kTemplate{0, u"Druckeinrichtung", {8, u"MS Shell Dlg"}, 290, 122, kControls};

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
    // If neither the chosen nor the default printer is listed, at stays -1, so the list shows no
    // selection and showPrinter gets an empty name, which it treats like the PDF printer.
    int at = m_printers.indexOf(PrinterName);
    if (at < 0)
        at = m_printers.indexOf(ApplicationPrinter::defaultPrinterName());
    list->setCurrentIndex(at);
    showPrinter(at >= 0 ? m_printers.at(at) : QString());
    connect(list, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The printer being left is stored under m_shown before showPrinter replaces m_shown with
        // the new name.
        keepShown();
        showPrinter(index >= 0 && index < m_printers.size() ? m_printers.at(index) : QString());
    });
    return focusFirst;
}

void PrintSetupDialog::showPrinter(const QString& name)
{
    m_shown = name;
    const bool pdf = name.isEmpty() || ApplicationPrinter::isPdfPrinter(name);
    const QPrinterInfo printer = pdf ? QPrinterInfo() : ApplicationPrinter::findPrinter(name);
    // A printer not yet edited in this dialog shows the setup ApplicationPrinter holds for it.
    const ApplicationPrinter::Setup setup = m_setups.value(name, ApplicationPrinter::instance().setupOf(name));
    // The PDF printer writes the forms' own paper, upright.
    m_pageSizes = pdf ? QList<QPageSize>{QPageSize(QPageSize::A4)} : printer.supportedPageSizes();
    m_options = pdf ? QVector<PrinterOptions::Option>() : PrinterOptions::of(name);

    auto* sizes = control<QComboBox>(PaperSizeId);
    sizes->clear();
    // A setup without a valid paper size falls back to the printer's default size.
    const QPageSize wanted = setup.pageSize.isValid() ? setup.pageSize : printer.defaultPageSize();
    // The paper itself, else the first of its size (a borderless A4 is an A4 too).
    int sizeAt = -1;
    for (int i = 0; i < m_pageSizes.size(); ++i) {
        sizes->addItem(m_pageSizes.at(i).name());
        if (m_pageSizes.at(i) == wanted)
            sizeAt = i;
    }
    // This second pass runs only when no exact match was found: a wanted borderless A4 picks the
    // list's plain A4 as equivalent.
    for (int i = 0; i < m_pageSizes.size() && sizeAt < 0; ++i) {
        if (m_pageSizes.at(i).isEquivalentTo(wanted))
            sizeAt = i;
    }
    // When nothing matches, the first size is selected; an empty list is left with no selection.
    sizes->setCurrentIndex(m_pageSizes.isEmpty() ? -1 : qMax(sizeAt, 0));
    sizes->setEnabled(!pdf && m_pageSizes.size() > 1);

    auto* sources = control<QComboBox>(PaperSourceId);
    sources->clear();
    const PrinterOptions::Option* source = PrinterOptions::find(m_options, PrinterOptions::PaperSource);
    if (source) {
        for (const PrinterOptions::Choice& choice : source->choices)
            sources->addItem(choice.text, choice.keyword);
        // The stored source keyword is looked up, else the driver's default; a keyword not among
        // the choices selects the first entry.
        const int at = source->indexOf(setup.options.value(PrinterOptions::PaperSource, source->defaultChoice));
        sources->setCurrentIndex(at >= 0 ? at : 0);
    }
    sources->setEnabled(source && source->choices.size() > 1);

    // Index 1 is the second radio of the group, landscape; the PDF printer always shows portrait.
    checkRadio(PortraitId, !pdf && setup.orientation == QPageLayout::Landscape ? 1 : 0);
    for (int id : {PortraitId, LandscapeId})
        control(id)->setEnabled(!pdf);
    control(PropertiesId)->setEnabled(!pdf);
}

void PrintSetupDialog::keepShown()
{
    if (m_shown.isEmpty() || ApplicationPrinter::isPdfPrinter(m_shown))
        return;
    ApplicationPrinter::Setup setup = m_setups.value(m_shown, ApplicationPrinter::instance().setupOf(m_shown));
    const int size = control<QComboBox>(PaperSizeId)->currentIndex();
    if (size >= 0 && size < m_pageSizes.size())
        setup.pageSize = m_pageSizes.at(size);
    setup.orientation = checkedRadio(PortraitId) == 1 ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (const PrinterOptions::Option* source = PrinterOptions::find(m_options, PrinterOptions::PaperSource)) {
        const QString choice = control<QComboBox>(PaperSourceId)->currentData().toString();
        // Choosing the driver's default removes the option, so the setup keeps only the choices
        // that differ from the default.
        if (choice.isEmpty() || choice == source->defaultChoice)
            setup.options.remove(PrinterOptions::PaperSource);
        else
            setup.options.insert(PrinterOptions::PaperSource, choice);
    }
    m_setups.insert(m_shown, setup);
}

void PrintSetupDialog::editProperties()
{
    keepShown();
    QVector<PrinterOptions::Option> properties;
    for (const PrinterOptions::Option& option : m_options) {
        if (PrinterOptions::isProperty(option))
            properties.append(option);
    }
    // keepShown has just stored the shown printer's setup, so this copy reflects the controls as
    // they are now.
    ApplicationPrinter::Setup setup = m_setups.value(m_shown);
    PrinterPropertiesDialog dialog(m_shown, properties, setup.options, this);
    // A cancelled properties dialog leaves m_setups as keepShown stored it.
    if (ModalRunner::run(dialog) != QDialog::Accepted)
        return;
    // The paper source stays as this dialog shows it; the properties are the new ones.
    const QMap<QString, QString> chosen = dialog.chosen();
    // Only the property options are replaced: a property missing from the chosen map is removed
    // from the setup, and the paper source is left untouched.
    for (const PrinterOptions::Option& option : properties) {
        if (chosen.contains(option.keyword))
            setup.options.insert(option.keyword, chosen.value(option.keyword));
        else
            setup.options.remove(option.keyword);
    }
    m_setups.insert(m_shown, setup);
}

bool PrintSetupDialog::OnCommand(int id)
{
    if (id == PropertiesId) {
        editProperties();
        return true;
    }
    return KwbDialog::OnCommand(id);
}

void PrintSetupDialog::OnOK()
{
    keepShown();
    if (!m_shown.isEmpty()) {
        PrinterName = m_shown;
        // With no printer shown, PrinterName and Setup keep their initial values.
        Setup = m_setups.value(m_shown, ApplicationPrinter::instance().setupOf(m_shown));
    }
    EndDialog(IdOk);
}

bool PrintSetupDialog::run(QWidget* parent)
{
    PrintSetupDialog dialog(parent);
    if (dialog.DoModal() != IdOk)
        return false;
    ApplicationPrinter& printer = ApplicationPrinter::instance();
    // A printer that can no longer be selected falls back to the default, still counts as
    // accepted, and its setup is not applied.
    if (!printer.selectByName(dialog.PrinterName)) {
        printer.selectDefault();
        return true;
    }
    // No setup is stored for the PDF printer, which always writes A4 upright.
    if (!ApplicationPrinter::isPdfPrinter(dialog.PrinterName))
        printer.setSetup(dialog.PrinterName, dialog.Setup);
    return true;
}
