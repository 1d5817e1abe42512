/*
 * Edits the paths of the address and goods tables and the paper-position check, all kept in the
 * profile's Settings section. DoModal fills the members, looking in the data folder for a default
 * file when a path is empty, then runs the dialog. On OK it writes the three entries in one
 * registry batch, then creates the goods table if that was confirmed. The Initialisierung buttons
 * only record a Yes or No and switch the marks beside them.
 */
#include "shell/widgets/CDlgProgramOptions.h"

#include "entry/model/CTarvolaStammDaten.h"
#include "platform/model/MessageBox.h"
#include "platform/model/Profile.h"
#include "platform/model/RegistryStore.h"
#include "platform/model/ShellFolders.h"
#include "platform/widgets/DataExchange.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/HelpContextScope.h"
#include "resources/StringTable.h"
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/model/ShellMessages.h"
#include "shell/model/TarvolaEntryEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace {

const QString Section = QStringLiteral("Settings");
const QString AddressEntry = QStringLiteral("AdressdatenDatei");
const QString GoodsEntry = QStringLiteral("StammdatenDatei");
const QString PaperEntry = QStringLiteral("PrnPapielageCheck");
const QString LayoutEntry = QStringLiteral("Stammdaten");
// The "Stammdaten" layout value that selects the older goods layout and its ARTIKEL.DBF name; any
// other value means the current layout.
constexpr int OlderLayoutSetting = 2;
constexpr int InitAddressQuestion = 144;
constexpr int InitGoodsQuestion = 145;

// Marks beside the "Initialisierung" buttons: 349 a grey box (not asked for), 348 a green
// tick (the table is created on OK).
QPixmap mark(bool confirmed)
{
    // Drawn at run time into a transparent 16 by 16 pixmap, so only the stroke shows on the
    // dialog's background.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (confirmed) {
        p.setPen(QPen(QColor(0, 140, 0), 2.5));
        p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(7, 12), QPointF(13, 3)}));
    } else {
        p.setPen(QPen(QColor(128, 128, 128), 1));
        p.drawRect(QRectF(2.5, 2.5, 11, 11));
    }
    return pixmap;
}

}  // namespace

CDlgProgramOptions::CDlgProgramOptions(QWidget* parent) : KwbDialog(TemplateId, parent) {}

QString CDlgProgramOptions::DefaultGoodsName(int layoutSetting)
{
    // For example, layout 2 gives "ARTIKEL.DBF", while 1 or any other value gives "Artikel1.dbf".
    return layoutSetting == OlderLayoutSetting ? QStringLiteral("ARTIKEL.DBF") : QStringLiteral("Artikel1.dbf");
}

int CDlgProgramOptions::DoModal()
{
    HelpContextScope help(theApp().HelpContextId, HelpContext);
    CTarvolaZadadeApp& app = theApp();
    AddressFile = app.GetProfileString(Section, AddressEntry);
    GoodsFile = app.GetProfileString(Section, GoodsEntry);
    // A missing paper entry counts as checked (1). A missing layout entry counts as 1, the current
    // layout.
    PaperCheck = app.GetProfileInt(Section, PaperEntry, 1);
    const int layout = app.GetProfileInt(Section, LayoutEntry, 1);
    // Only empty entries are searched for; a stored path is shown as it is.
    if (AddressFile.isEmpty() || GoodsFile.isEmpty()) {
        const QString folder = app.RegistryHelper.GetDataFolder();
        if (AddressFile.isEmpty())
            AddressFile = ShellFolders::findFileIgnoringCase(folder, QStringLiteral("Adress1.dbf"));
        if (GoodsFile.isEmpty())
            GoodsFile = ShellFolders::findFileIgnoringCase(folder, DefaultGoodsName(layout));
    }

    const int result = KwbDialog::DoModal();
    // Cancel writes nothing and creates no table, even after an Initialisierung was confirmed.
    if (result != IdOk)
        return result;
    {
        // The batch covers only the three writes in this block, and it ends with the block before
        // the table is created.
        const RegistryStore::Batch batch(app.GetProfile().store());
        app.WriteProfileString(Section, AddressEntry, AddressFile);
        app.WriteProfileString(Section, GoodsEntry, GoodsFile);
        app.WriteProfileInt(Section, PaperEntry, PaperCheck);
    }
    if (InitGoodsFile)
        createGoodsTable();
    return result;
}

void CDlgProgramOptions::createGoodsTable()
{
    // The layout is read from the profile again here rather than passed in from DoModal.
    const int layout = theApp().GetProfileInt(Section, LayoutEntry, 1);
    const int kind = layout == OlderLayoutSetting ? CTarvolaStammDaten::KindOlder : CTarvolaStammDaten::KindCurrent;
    CTarvolaStammDaten store;
    // A goods path shorter than 3 characters counts as unset. The table then goes into the data
    // folder under the upper-case default name, for example "ARTIKEL1.DBF" for layout 1.
    if (GoodsFile.size() >= 3)
        store.SelectFile(ShellFolders::folderOf(GoodsFile), ShellFolders::fileNameOf(GoodsFile), kind);
    else
        store.SelectFile(TarvolaEntryEnvironment(theApp()).dataFolder(),
                         layout == OlderLayoutSetting ? QStringLiteral("ARTIKEL.DBF") : QStringLiteral("ARTIKEL1.DBF"),
                         kind);
    // On a fresh account nothing has made the data folder yet; the table needs it. Where it
    // cannot be made, the table reports the path it could not create.
    if (!store.TablePath.isEmpty())
        QDir().mkpath(QFileInfo(store.TablePath).absolutePath());
    // The store reads either layout from the file itself; a new table gets the current
    // one, whose field names and widths are known.
    store.CreateTable();
}

bool CDlgProgramOptions::SelectDataFile(QString& path)
{
    FileDialog dialog(this, true, FileDialog::FileMustExist | FileDialog::PathMustExist | FileDialog::HideReadOnly);
    dialog.setWindowTitle(ShellMessages::chooseDataFileTitle());
    dialog.setFilters({{ShellMessages::databaseFilesFilter(), QStringLiteral("*.dbf")}});
    dialog.selectFilter(1);
    dialog.setDefaultSuffix(QStringLiteral("dbf"));
    dialog.startIn(QStringLiteral("Datendateien"), theApp().RegistryHelper.GetDataFolder());
    // On cancel this returns false and leaves path as it was; path changes only when a file is
    // chosen.
    if (!dialog.run())
        return false;
    path = dialog.chosenFile();
    return true;
}

void CDlgProgramOptions::DoDataExchange(DataExchange& dx)
{
    DDX_Text(dx, AddressFileId, AddressFile);
    DDX_Text(dx, GoodsFileId, GoodsFile);
    DDX_Check(dx, PaperCheckId, PaperCheck);
}

bool CDlgProgramOptions::OnInitDialog()
{
    const bool focusFirst = KwbDialog::OnInitDialog();
    // Both pairs start as not asked for: the grey box is shown and the tick is hidden.
    showMarks(false, false);
    showMarks(true, false);
    // The tooltip numbers are string-table ids.
    AddToolTip(AddressFileId, 333);
    AddToolTip(GoodsFileId, 339);
    AddToolTip(BrowseAddressId, 335);
    AddToolTip(BrowseGoodsId, 335);
    AddToolTip(InitAddressId, 337);
    AddToolTip(InitGoodsId, 337);
    AddToolTip(PaperCheckId, 341);
    AddToolTip(IdOk, 257);
    AddToolTip(IdCancel, 261);
    AddToolTip(IdHelp, 262);
    return focusFirst;
}

bool CDlgProgramOptions::OnCommand(int id)
{
    switch (id) {
    case BrowseAddressId: OnBrowse(AddressFile); return true;
    case BrowseGoodsId: OnBrowse(GoodsFile); return true;
    case InitAddressId: OnInit(false); return true;
    case InitGoodsId: OnInit(true); return true;
    default: return KwbDialog::OnCommand(id);
    }
}

void CDlgProgramOptions::OnBrowse(QString& path)
{
    // What was typed into either box is kept, whatever the file dialog gives.
    UpdateData(true);
    // Without the UpdateData(true) before it, the UpdateData(false) after it would overwrite both
    // boxes with the old member values.
    SelectDataFile(path);
    UpdateData(false);
}

void CDlgProgramOptions::OnInit(bool goods)
{
    const int answer = MessageBox::show(StringTable::load(goods ? InitGoodsQuestion : InitAddressQuestion),
                                        MessageBox::YesNo | MessageBox::IconWarning);
    const bool confirmed = answer == MessageBox::IdYes;
    (goods ? InitGoodsFile : InitAddressFile) = confirmed;
    showMarks(goods, confirmed);
}

void CDlgProgramOptions::showMarks(bool goods, bool confirmed)
{
    // Each table has two labels in the same place, and exactly one of them is visible. A label
    // missing from the template is skipped.
    auto* confirmedMark = control<QLabel>(goods ? GoodsConfirmedMarkId : AddressConfirmedMarkId);
    auto* openMark = control<QLabel>(goods ? GoodsOpenMarkId : AddressOpenMarkId);
    if (confirmedMark) {
        confirmedMark->setPixmap(mark(true));
        confirmedMark->setVisible(confirmed);
    }
    if (openMark) {
        openMark->setPixmap(mark(false));
        openMark->setVisible(!confirmed);
    }
}
