/*
 * The result dialog from template 102: ShowResults copies the application's folder and version
 * texts into a fresh dialog and runs it, data exchange moves each product row's two texts into
 * their controls and sizes them, and set-up adds a context-menu item that reaches OnSysCommand to
 * open the about box.
 */
#include "swcheck/widgets/CKWB_SW_CheckDlg.h"

#include "platform/widgets/DataExchange.h"
#include "swcheck/model/CKWB_SW_CheckApp.h"
#include "swcheck/model/SwCheckResources.h"
#include "swcheck/widgets/CAboutDlg.h"
#include "swcheck/widgets/ProgramIcon.h"

#include <QAction>

CKWB_SW_CheckDlg::CKWB_SW_CheckDlg(QWidget* parent)
    : KwbDialog(*SwCheckResources::findDialog(SwCheckResources::ResultDialog), parent)
{}

void CKWB_SW_CheckDlg::ShowResults(CKWB_SW_CheckApp& app)
{
    CKWB_SW_CheckDlg dialog;
    dialog.DirText = app.DirText;
    dialog.VersionText = app.VersionText;
    dialog.DoModal();
}

void CKWB_SW_CheckDlg::DoDataExchange(DataExchange& dx)
{
    KwbDialog::DoDataExchange(dx);
    const DialogTemplate& layout = *SwCheckResources::findDialog(SwCheckResources::ResultDialog);
    for (std::size_t i = 0; i < ProductTable::Count; ++i) {
        const ProductRow& row = ProductTable::rows()[i];
        DDX_Text(dx, row.DirControlId, DirText[i]);
        DDX_Text(dx, row.VersionControlId, VersionText[i]);
        if (dx.saveAndValidate())
            continue;
        // A long folder is cut at its box, as a static control does, rather than running
        // over the version beside it.
        for (const int id : {row.DirControlId, row.VersionControlId}) {
            const DialogControl* entry = layout.control(id);
            // Each control gets the rectangle the template gives it, mapped through MapDialogRect;
            // one missing from the dialog or from the template is left as it is.
            if (QWidget* widget = control(id); widget && entry)
                widget->setGeometry(MapDialogRect(QRect(entry->x, entry->y, entry->cx, entry->cy)));
        }
    }
}

bool CKWB_SW_CheckDlg::OnInitDialog()
{
    const bool focusFirst = KwbDialog::OnInitDialog();
    // The desktop's window menu cannot take items: the dialog's own context menu holds
    // the about item instead.
    const QString aboutText = SwCheckResources::loadString(SwCheckResources::AboutMenuString);
    // The guard keeps a repeated set-up from adding a second item; an empty string 101 leaves the
    // dialog without the item and without its context menu.
    if (!aboutText.isEmpty() && !m_about) {
        m_about = new QAction(aboutText, this);
        connect(m_about, &QAction::triggered, this, [this] { OnSysCommand(AboutCommand); });
        addAction(m_about);
        setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    setWindowIcon(ProgramIcon::icon());
    return focusFirst;
}

bool CKWB_SW_CheckDlg::OnSysCommand(int id)
{
    // Ids 16 to 31 open the box: id 20 gives 4 and is handled, while id 15 gives -1 and id 32
    // gives 16, and both are passed on.
    if (id - AboutCommand < 0 || id - AboutCommand > 15)
        return false;
    CAboutDlg about(this);
    about.DoModal();
    return true;
}
