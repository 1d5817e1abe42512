#pragma once

#include "platform/widgets/KwbDialog.h"

#include <QString>
#include <QStringList>

// The framework's print setup: the printer to print with, from the machine's printers and
// the PDF printer, the current one preselected. OK makes the choice the application's
// printer; Cancel changes nothing.
class PrintSetupDialog : public KwbDialog {
    Q_OBJECT
public:
    static constexpr int PrinterListId = 1136;
    static constexpr int HelpContext = 122;

    explicit PrintSetupDialog(QWidget* parent = nullptr);

    // In: the printer preselected; out after OK: the one chosen.
    QString PrinterName;
    // The printers offered, in the order of the list.
    QStringList printers() const { return m_printers; }

    // Runs the dialog; after OK the chosen printer is the application's. True on OK.
    static bool run(QWidget* parent);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    QStringList m_printers;
};
