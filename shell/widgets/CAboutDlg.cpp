/*
 * Runs the about box. DoModal fills the three text members before the base dialog runs, so
 * DoDataExchange can put them into their controls, and it holds help context 101 for the run.
 * OnInitDialog adds the icon, the host-labelled address button and the tooltips. The
 * system-information and home-page buttons each end the box.
 */
#include "shell/widgets/CAboutDlg.h"

#include "platform/widgets/DataExchange.h"
#include "platform/widgets/HelpContextScope.h"
#include "resources/StringTable.h"
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/model/MakerInfo.h"
#include "shell/model/ShellMessages.h"
#include "shell/widgets/Common_DlgInternalInfo.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

constexpr int VersionStringId = 16;
constexpr int SystemInfoTipId = 266;
constexpr int OkTipId = 258;
constexpr int HomePageTipId = 269;

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : KwbDialog(TemplateId, parent) {}

int CAboutDlg::DoModal()
{
    // String 16 is a format whose %1 takes the version text from the registry helper.
    VersionLine = StringTable::load(VersionStringId).arg(theApp().RegistryHelper.GetVersionText());
    NoticeText = ShellMessages::aboutNotice();
    ContactText = QString::fromUtf16(MakerInfo::ContactText);
    // The scope sets HelpContextId for as long as the base DoModal runs.
    HelpContextScope help(theApp().HelpContextId, HelpContext);
    return KwbDialog::DoModal();
}

void CAboutDlg::DoDataExchange(DataExchange& dx)
{
    DDX_Text(dx, VersionLineId, VersionLine);
    DDX_Text(dx, NoticeId, NoticeText);
    DDX_Text(dx, ContactId, ContactText);
}

bool CAboutDlg::OnInitDialog()
{
    // The base call runs first so the controls exist and carry the exchanged texts before they are
    // changed. Its result is returned unchanged.
    const bool focusFirst = KwbDialog::OnInitDialog();
    SetDlgItemText(BlankId, QString());
    // Uses the style's information icon when the application has no window icon; either one is
    // drawn at 32 by 32.
    if (auto* icon = control<QLabel>(IconId))
        icon->setPixmap(QApplication::windowIcon().isNull()
                            ? style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32)
                            : QApplication::windowIcon().pixmap(32, 32));
    const QString host = MakerInfo::WebServerHost(theApp().GetProfile());
    // The address button shows the host in blue with a hand cursor so that it reads as a link.
    if (auto* button = control<QPushButton>(HomePageId)) {
        button->setText(host);
        button->setStyleSheet(QStringLiteral("color: #0000FF;"));
        button->setCursor(Qt::PointingHandCursor);
    }
    AddToolTip(IdOk, OkTipId);
    AddToolTip(SystemInfoId, SystemInfoTipId);
    // This tooltip text carries a printf-style %s, so the host is put in with replace rather than
    // arg.
    AddToolTip(HomePageId, StringTable::load(HomePageTipId).replace(QStringLiteral("%s"), host));
    return focusFirst;
}

bool CAboutDlg::OnCommand(int id)
{
    switch (id) {
    case SystemInfoId: OnSystemInfo(); return true;
    case HomePageId: OnHomePage(); return true;
    default: return KwbDialog::OnCommand(id);
    }
}

void CAboutDlg::OnSystemInfo()
{
    Common_DlgInternalInfo info(this);
    info.DoModal();
    // The about box closes after the system information, just as it does on OK.
    EndDialog(IdOk);
}

void CAboutDlg::OnHomePage()
{
    // The box ends before the command runs, so the page opens with the box already closed. With
    // HomePageCommand unset, the button only closes the box.
    EndDialog(IdOk);
    if (HomePageCommand)
        HomePageCommand();
}
