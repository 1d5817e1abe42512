#pragma once

#include "platform/widgets/KwbDialog.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// "Formular bedrucken" (dialog 344), the print dialog of both forms: shows the printer and
// its paper orientation, offers the page to print and the number of copies, remembers the
// printer or sends the clerk to the printer selection. The caller fills the members before
// the run and reads them after it.
class CDlgDrucken : public KwbDialog {
    Q_OBJECT
public:
    static constexpr int CopiesId = 1000;
    static constexpr int PrinterNameId = 1009;
    static constexpr int PageListId = 1010;
    static constexpr int ReusePrinterId = 1015;
    static constexpr int PrinterSelectionId = 1016;
    static constexpr int HelpContextEinheitspapier = 123;
    static constexpr int HelpContextDv1 = 124;
    static constexpr int MaxCopies = 9;

    explicit CDlgDrucken(QWidget* parent = nullptr);

    int Copies = 1;
    // The printer the job goes to, shown in the dialog.
    QString PrinterName;
    int ReusePrinter = 0;
    // Set when "Druckerauswahl" ended the dialog.
    int PrinterSelectionWanted = 0;
    // The printer's page is higher than wide.
    bool Portrait = true;
    // In: the pages of the document; out after OK: the chosen page, from 1.
    uint16_t PageCount = 1;
    uint16_t SelectedPage = 1;
    // 0 Einheitspapier, 1 D.V.1.
    uint16_t FormKind = 0;
    QString Caption;

    // The items of the page list for a kind of form.
    static QStringList pageItems(int formKind, int pageCount);
    // Whether a printer's paper is higher than wide (a printer it does not know: portrait).
    static bool isPortrait(const QString& printerName);

protected:
    void DoDataExchange(DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id) override;

private:
    void showOrientation();
};
