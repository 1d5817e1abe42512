/*
 * The about box from dialog template 100: after the base set-up, its picture control, when
 * present, gets the 32-pixel program icon.
 */
#include "swcheck/widgets/CAboutDlg.h"

#include "swcheck/model/SwCheckResources.h"
#include "swcheck/widgets/ProgramIcon.h"

#include <QLabel>

CAboutDlg::CAboutDlg(QWidget* parent) : KwbDialog(*SwCheckResources::findDialog(SwCheckResources::AboutDialog), parent)
{}

bool CAboutDlg::OnInitDialog()
{
    const bool focusFirst = KwbDialog::OnInitDialog();
    if (auto* picture = control<QLabel>(SwCheckResources::AboutIconControl))
        picture->setPixmap(ProgramIcon::pixmap(32));
    return focusFirst;
}
