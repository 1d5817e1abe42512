/*
 * Shows the support-information dialog: the screen size and scale, the program folder, and a
 * version line with the build date. Language index 1 selects the English texts; any other index
 * gives the German ones. The texts are computed in OnInitDialog and exchanged into their controls
 * through DoDataExchange. The save button writes them into a support data file, reports the result
 * and closes the dialog.
 */
#include "shell/widgets/Common_DlgInternalInfo.h"

#include "platform/model/MessageBox.h"
#include "platform/model/ShellFolders.h"
#include "platform/widgets/DataExchange.h"
#include "resources/StringTable.h"
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/model/ShellMessages.h"
#include "shell/model/SupportDataFile.h"

#include <QDate>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>

Common_DlgInternalInfo::Common_DlgInternalInfo(QWidget* parent) : KwbDialog(TemplateId, parent) {}

bool Common_DlgInternalInfo::english() const
{
    return theApp().LanguageIndex == 1;
}

QString Common_DlgInternalInfo::SystemTextFor(int language, const QSize& screen, int dpi, const QString& programFolder)
{
    const bool en = language == 1;
    QString text = en ? QString::asprintf(ShellMessages::screenResolutionEn(), screen.width(), screen.height())
                      : QString::asprintf(ShellMessages::screenResolution(), screen.width(), screen.height());
    // Rounds the DPI to the nearest percent of 96, since 48 is half of 96. For example, 144 DPI
    // gives 14448 / 96 = 150, so the suffix is added. 96 DPI gives 9648 / 96 = 100, so nothing is
    // added.
    const int percent = (100 * dpi + 48) / 96;
    if (percent != 100)
        text += QString::asprintf(" (%d DPI)", percent);
    text += en ? ShellMessages::programDirectoryEn() : ShellMessages::programDirectory();
    // The folder is shown with the platform's own separators.
    text += QDir::toNativeSeparators(programFolder);
    return text;
}

void Common_DlgInternalInfo::DoDataExchange(DataExchange& dx)
{
    DDX_Text(dx, SystemTextId, SystemText);
    DDX_Text(dx, VersionLineId, VersionLine);
}

bool Common_DlgInternalInfo::OnInitDialog()
{
    const bool en = english();
    NotDefinedText = en ? ShellMessages::notDefinedEn() : ShellMessages::notDefined();
    // Without a primary screen the size stays 0 x 0 and the DPI stays 96, so no scale suffix
    // appears.
    QSize size(0, 0);
    int dpi = 96;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Converts logical sizes to device pixels. For example, 1280 x 720 at a ratio of 1.5 gives
        // 1920 x 1080 and 96 * 1.5 = 144 DPI, which shows as 150.
        size = screen->geometry().size() * screen->devicePixelRatio();
        dpi = qRound(screen->logicalDotsPerInchX() * screen->devicePixelRatio());
    }
    SystemText = SystemTextFor(theApp().LanguageIndex, size, dpi, ShellFolders::folderOf(theApp().HelpFilePath()));
    const CRegeditManagment& registry = theApp().RegistryHelper;
    // The version text fills the string's placeholder, and the build date is appended in
    // parentheses.
    VersionLine = StringTable::load(16).arg(registry.GetVersionText()) + QStringLiteral(" - (") + registry.BuildDate +
                  QStringLiteral(")");

    const bool focusFirst = KwbDialog::OnInitDialog();
    setWindowTitle(en ? ShellMessages::internalInfoTitleEn() : ShellMessages::internalInfoTitle());
    const QString saveText = en ? ShellMessages::saveDataButtonEn() : ShellMessages::saveDataButton();
    SetDlgItemText(SaveSupportDataId, saveText);
    // Each tooltip is given both its German and English texts.
    AddToolTip(SystemTextId, ShellMessages::systemTextTip(), ShellMessages::systemTextTipEn());
    AddToolTip(VersionLineId, ShellMessages::versionLineTip(), ShellMessages::versionLineTipEn());
    AddToolTip(IdOk, StringTable::load(258), ShellMessages::closeDialogTipEn());
    AddToolTip(SaveSupportDataId, ShellMessages::saveDataTip(), ShellMessages::saveDataTipEn());
    // The base class's answer is passed through unchanged.
    return focusFirst;
}

bool Common_DlgInternalInfo::OnCommand(int id)
{
    if (id == SaveSupportDataId) {
        OnSaveSupportData();
        return true;
    }
    return KwbDialog::OnCommand(id);
}

void Common_DlgInternalInfo::OnSaveSupportData()
{
    const bool en = english();
    SupportDataFile data;
    data.LanguageIndex = theApp().LanguageIndex;
    data.AppTitle = CKWBWinAppEx::ProfileName();
    data.Today = QDate::currentDate();
    data.VersionLine = VersionLine;
    data.SystemText = SystemText;
    data.NotDefinedText = NotDefinedText;
    // The file name is built inside the folder SupportDataFile chooses. The same path, with native
    // separators, is shown in both the success and the failure message.
    const QString path = data.FileName(SupportDataFile::Folder());
    const QString shown = QDir::toNativeSeparators(path);
    if (SupportDataFile::Write(path, data.Text(theApp().GetProfile())))
        MessageBox::show((en ? ShellMessages::supportDataSavedEn() : ShellMessages::supportDataSaved()).arg(shown),
                         MessageBox::Ok);
    else
        MessageBox::show(
            (en ? ShellMessages::supportDataNotWrittenEn() : ShellMessages::supportDataNotWritten()).arg(shown),
            MessageBox::Ok | MessageBox::IconError);
    // The dialog closes with OK whether or not the file was written.
    EndDialog(IdOk);
}
