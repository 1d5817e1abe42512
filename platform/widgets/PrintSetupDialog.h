#pragma once

#include "platform/widgets/ApplicationPrinter.h"
#include "platform/widgets/KwbDialog.h"
#include "platform/widgets/PrinterOptions.h"

#include <QHash>
#include <QList>
#include <QPageSize>
#include <QString>
#include <QStringList>

// The framework's print setup: the printer to print with, from the machine's printers and
// the PDF printer, the current one preselected, and for a CUPS printer its paper size, its
// paper source, the way the paper lies and the printer's own properties, as chosen before in
// this session or else as the printer has them. OK makes the choice the application's
// printer and keeps its setup for the print jobs that follow; Cancel changes nothing.
class PrintSetupDialog : public KwbDialog {
    Q_OBJECT
public:
    static constexpr int PrinterListId = 1136;
    static constexpr int PropertiesId = 1025;
    static constexpr int PaperSizeId = 1137;
    static constexpr int PaperSourceId = 1138;
    static constexpr int PortraitId = 1056;  // then 1057 landscape
    static constexpr int LandscapeId = 1057;
    static constexpr int HelpContext = 122;

    explicit PrintSetupDialog(QWidget* parent = nullptr);

    // In: the printer preselected; out after OK: the one chosen.
    QString PrinterName;
    // Out after OK: the setup chosen for that printer.
    ApplicationPrinter::Setup Setup;
    // The printers offered, in the order of the list.
    QStringList printers() const { return m_printers; }

    // Runs the dialog; after OK the chosen printer is the application's, with its setup.
    // True on OK.
    static bool run(QWidget* parent);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id) override;

private:
    // Fills the paper and the source for a printer, from what was chosen for it so far.
    void showPrinter(const QString& name);
    // Keeps what the controls show for the printer shown.
    void keepShown();
    void editProperties();

    QStringList m_printers;
    QString m_shown;
    QList<QPageSize> m_pageSizes;
    QVector<PrinterOptions::Option> m_options;
    // What was chosen for each printer shown since the dialog opened.
    QHash<QString, ApplicationPrinter::Setup> m_setups;
};
