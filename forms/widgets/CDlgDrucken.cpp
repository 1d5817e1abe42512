/*
 * Runs the print dialog shared by both forms. The caller sets FormKind, PageCount and optionally
 * PrinterName before the run. OnInitDialog fills in the printer name, works out Portrait from that
 * printer's paper setup and shows the matching orientation pictures. It then fills the page list
 * from pageItems and sets the caption and help page by form kind. After the run, OK has turned the
 * chosen list index into SelectedPage, DoDataExchange has moved the copies count and the reuse
 * flag, and the printer selection button ends the dialog as a cancel with PrinterSelectionWanted
 * set.
 */
#include "forms/widgets/CDlgDrucken.h"

#include "forms/model/FormsMessages.h"
#include "platform/widgets/ApplicationPrinter.h"
#include "platform/widgets/DataExchange.h"
#include "resources/DialogTemplates.h"

#include <QComboBox>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPixmap>
#include <QPrinterInfo>

namespace {

// A sheet of paper, upright or lying, with a few lines of text on it.
QPixmap paperPicture(int width, int height)
{
    // drawRect with a one-pixel pen covers width + 1 by height + 1 pixels, so the extra pixel on
    // each side keeps the outline inside the pixmap; the transparent fill leaves the margin
    // invisible.
    QPixmap picture(width + 2, height + 2);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(0, 0, width, height);
    // Text lines every 4 pixels, inset 3 pixels at each side; for height 18 the loop draws at y =
    // 4, 8 and 12, since 16 is not below 18 - 2.
    for (int y = 4; y < height - 2; y += 4)
        painter.drawLine(3, y, width - 3, y);
    return picture;
}

}  // namespace

CDlgDrucken::CDlgDrucken(QWidget* parent) : KwbDialog(DialogTemplates::Print, parent) {}

QStringList CDlgDrucken::pageItems(int formKind, int pageCount)
{
    QStringList items;
    // Kind 1 always gets its two named first pages, even when pageCount is below 2. From page 3
    // on, each page is a numbered continuation entry, so pageCount 4 gives four items.
    if (formKind == 1) {
        items << FormsMessages::printDv1Page1() << FormsMessages::printDv1Page2();
        for (int page = 3; page <= pageCount; ++page)
            items << FormsMessages::printDv1BisPage().arg(page);
        return items;
    }
    // Any other kind gets one numbered entry per page; pageCount 0 leaves the list empty.
    for (int page = 1; page <= pageCount; ++page)
        items << FormsMessages::printEhPage().arg(page);
    return items;
}

bool CDlgDrucken::isPortrait(const QString& printerName)
{
    // A PDF printer and a printer that cannot be found both count as portrait.
    if (ApplicationPrinter::isPdfPrinter(printerName))
        return true;
    const QPrinterInfo printer = ApplicationPrinter::findPrinter(printerName);
    if (printer.isNull())
        return true;
    // The paper and the way it lies as the print setup chose them for the printer.
    const ApplicationPrinter::Setup setup = ApplicationPrinter::instance().setupOf(printer.printerName());
    // The page size chosen in the print setup wins; without a valid one the printer's default size
    // is used, measured in points.
    const QSizeF size = (setup.pageSize.isValid() ? setup.pageSize : printer.defaultPageSize()).size(QPageSize::Point);
    // An empty size counts as upright, so only a measured wider-than-high sheet is lying.
    const bool upright = size.width() < size.height() || size.isEmpty();
    // True when the sheet's shape and the chosen orientation agree, or when both are turned. For
    // example, an upright sheet set to landscape gives false, and a lying sheet set to landscape
    // gives true.
    return upright == (setup.orientation == QPageLayout::Portrait);
}

void CDlgDrucken::DoDataExchange(DataExchange& dx)
{
    DDX_Text(dx, CopiesId, Copies);
    // Copies must lie between 1 and MaxCopies (9).
    DDV_MinMaxInt(dx, Copies, 1, MaxCopies);
    DDX_Check(dx, ReusePrinterId, ReusePrinter);
}

void CDlgDrucken::showOrientation()
{
    // 1012/1013 show an upright sheet, 1011/1014 a lying one.
    const struct {
        int id;
        bool upright;
        int size;
    } pictures[] = {{1011, false, 18}, {1012, true, 18}, {1013, true, 10}, {1014, false, 10}};
    for (const auto& picture : pictures) {
        auto* label = control<QLabel>(picture.id);
        // A template without one of these labels simply shows fewer pictures.
        if (!label)
            continue;
        const int longSide = picture.size;
        const int shortSide = picture.size * 7 / 10;
        label->setPixmap(picture.upright ? paperPicture(shortSide, longSide) : paperPicture(longSide, shortSide));
        // Only the pictures of the orientation in Portrait stay visible.
        label->setVisible(picture.upright == Portrait);
    }
}

bool CDlgDrucken::OnInitDialog()
{
    SetHelpContext(FormKind == 1 ? HelpContextDv1 : HelpContextEinheitspapier);
    if (PrinterName.isEmpty())
        PrinterName = ApplicationPrinter::instance().effectiveName();
    // Portrait is settled here, before showOrientation reads it.
    Portrait = isPortrait(PrinterName);
    KwbDialog::OnInitDialog();
    SetDlgItemText(PrinterNameId, PrinterName);
    showOrientation();

    auto* pages = control<QComboBox>(PageListId);
    pages->clear();
    pages->addItems(pageItems(FormKind, PageCount));
    pages->setCurrentIndex(0);
    Caption = FormKind == 1 ? FormsMessages::printDv1Caption() : FormsMessages::printEhCaption();
    setWindowTitle(Caption);

    AddToolTip(CopiesId, 313);
    AddToolTip(PageListId, 314);
    AddToolTip(ReusePrinterId, 315);
    AddToolTip(PrinterSelectionId, 316);
    AddToolTip(IdCancel, 260);
    AddToolTip(IdOk, 317);
    AddToolTip(IdHelp, 262);
    pages->setFocus(Qt::OtherFocusReason);
    return false;
}

void CDlgDrucken::OnOK()
{
    // List index 0 is page 1.
    SelectedPage = uint16_t(control<QComboBox>(PageListId)->currentIndex() + 1);
    KwbDialog::OnOK();
}

bool CDlgDrucken::OnCommand(int id)
{
    if (id == PrinterSelectionId) {
        // The flag is the only way the caller can tell this cancel from a plain one.
        PrinterSelectionWanted = 1;
        OnCancel();
        return true;
    }
    return KwbDialog::OnCommand(id);
}
