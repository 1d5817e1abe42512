/*
 * Builds the properties dialog at run time from a printer's options: one combo box per option,
 * labelled with the driver's text, with each choice's keyword as item data. `m_lists` runs
 * parallel to `m_options` by index, and `chosen` relies on that to pair each list with its option.
 * `list` finds a box by the keyword stored as its object name.
 */
#include "platform/widgets/PrinterPropertiesDialog.h"

#include "platform/model/PlatformMessages.h"
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

PrinterPropertiesDialog::PrinterPropertiesDialog(const QString& printerName,
                                                 const QVector<PrinterOptions::Option>& options,
                                                 const QMap<QString, QString>& chosen, QWidget* parent)
    : QDialog(parent), m_options(options)
{
    setWindowTitle(PlatformMessages::printerPropertiesTitle().arg(printerName));
    auto* form = new QWidget;
    auto* rows = new QFormLayout(form);
    for (const PrinterOptions::Option& option : m_options) {
        auto* list = new QComboBox;
        // The keyword as object name is what lets `list` find this box again.
        list->setObjectName(option.keyword);
        for (const PrinterOptions::Choice& choice : option.choices)
            list->addItem(choice.text, choice.keyword);
        // A choice made before wins over the driver's default; if neither is among the choices,
        // `indexOf` gives -1 and the first choice is shown.
        const int at = option.indexOf(chosen.value(option.keyword, option.defaultChoice));
        list->setCurrentIndex(at >= 0 ? at : 0);
        auto* label = new QLabel(option.text + QLatin1Char(':'));
        label->setBuddy(list);
        rows->addRow(label, list);
        m_lists.append(list);
    }
    // Without options the form would be empty, so a message row takes its place.
    if (m_options.isEmpty())
        rows->addRow(new QLabel(PlatformMessages::printerHasNoProperties()));
    // A driver with many options still fits the screen.
    auto* scroll = new QScrollArea;
    scroll->setWidget(form);
    // Resizable so the form takes the scroll area's full width instead of keeping its hint.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(PlatformMessages::okButton());
    buttons->button(QDialogButtonBox::Cancel)->setText(PlatformMessages::cancelButton());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    layout->addWidget(buttons);
    // Width is the form's hint plus 40, height its hint plus 80 but at most 600: a form hinting
    // 300 by 900 gives a 340 by 600 dialog that scrolls.
    resize(form->sizeHint().width() + 40, qMin(form->sizeHint().height() + 80, 600));
}

QMap<QString, QString> PrinterPropertiesDialog::chosen() const
{
    QMap<QString, QString> choices;
    for (int i = 0; i < m_options.size(); ++i) {
        const QString choice = m_lists.at(i)->currentData().toString();
        // Only differences are kept: with a default of "None", a list showing "None" adds nothing,
        // while one showing another choice adds that choice's keyword under the option's keyword.
        if (choice != m_options.at(i).defaultChoice)
            choices.insert(m_options.at(i).keyword, choice);
    }
    return choices;
}

QComboBox* PrinterPropertiesDialog::list(const QString& keyword) const
{
    for (QComboBox* list : m_lists) {
        if (list->objectName() == keyword)
            return list;
    }
    // Also null for a keyword the dialog was not built with.
    return nullptr;
}
