/*
 * Carries out the commands that Handles accepts. Run looks the id up in the reset table first,
 * then dispatches the home page, master data and field-definition commands. The URL opener and the
 * restart program live in file-scope variables: the setters replace them, and the helpers read
 * them on every later call. Both the reset path and the field-definition path can end by closing
 * the main frame. The reset sets SkipSaveOnExit and closes the documents before that close.
 */
#include "shell/widgets/AppCommands.h"

#include "entry/widgets/CDlgEditFeldDefinitionen.h"
#include "entry/widgets/CDlgStammDatenEingabe.h"
#include "platform/model/MessageBox.h"
#include "platform/model/RegistryStore.h"
#include "platform/widgets/DocManager.h"
#include "platform/widgets/DocTemplate.h"
#include "resources/CommandIds.h"
#include "resources/StringTable.h"
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/model/MakerInfo.h"
#include "shell/model/ShellMessages.h"
#include "shell/model/TarvolaEntryEnvironment.h"
#include "shell/widgets/CMainFrame.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace {

// String-table id of the notice shown before the field-definitions dialog. kIdOk is the DoModal
// result that triggers the restart.
constexpr int kFieldDefinitionsNoticeId = 17;
constexpr int kIdOk = 1;

// Empty means restartProgram falls back to the running executable's own path.
QString g_restartProgram;
// Empty means OnCallWebPage falls back to QDesktopServices::openUrl.
AppCommands::UrlOpener g_urlOpener;

struct ResetTexts {
    int command;
    int contentId;
    const char* subKey;  // below the settings root; empty: the whole root
};

// Each reset command maps to the string-table id of its confirmation and to the key suffix that
// ResetKey appends. The empty suffix of ResetAllSettings deletes the whole profile key.
constexpr ResetTexts kResets[] = {
    {Cmd::ResetFontSettings, 21034, "\\Font"},
    {Cmd::ResetWorkspaceSettings, 21037, "\\Workspace"},
    {Cmd::ResetAllSettings, 21040, ""},
};

// Linear search over the three resets, returning nullptr for any other id. Handles, Run and
// ResetKey all rely on that nullptr.
const ResetTexts* resetOf(int id)
{
    for (const ResetTexts& reset : kResets) {
        if (reset.command == id)
            return &reset;
    }
    return nullptr;
}

// The desktop's handler opens the page; without one the clerk learns why nothing opened.
void OnCallWebPage()
{
    // The home page is the current profile's server address with a trailing slash.
    const QUrl homePage(MakerInfo::WebServerAddress(theApp().GetProfile()) + QLatin1Char('/'));
    const bool opened = g_urlOpener ? g_urlOpener(homePage) : QDesktopServices::openUrl(homePage);
    if (!opened)
        MessageBox::show(ShellMessages::noBrowserFound(), MessageBox::Ok);
}

void OnMasterData(CMainFrame* frame)
{
    TarvolaEntryEnvironment environment(theApp());
    CDlgStammDatenEingabe dialog(environment, frame);
    dialog.DoModal();
}

// The reset ends the program "ohne Rückfrage": the open documents are dropped unsaved and
// the close writes no window or toolbar state, which would undo the reset.
void ResetSettings(const ResetTexts& reset, CMainFrame* frame, DocManager& docs)
{
    if (MessageBox::show(StringTable::load(reset.contentId), MessageBox::IconError | MessageBox::OkCancel) !=
        MessageBox::IdOk)
        return;
    // Deletes the whole tree for the command. For example, ResetFontSettings deletes
    // Software\<CompanyName>\<profile name>\Font below HKEY_CURRENT_USER.
    RegistryStore::instance().deleteTree(RegRoot::CurrentUser, AppCommands::ResetKey(reset.command));
    // Must be set before the documents and the frame close, since those closes are what would
    // write state.
    theApp().SkipSaveOnExit = true;
    docs.CloseAllDocuments();
    if (frame)
        frame->close();
}

// A new instance reads the changed tables in every view; this one ends only once the new
// one is running, so a failed start leaves the clerk with a working program.
void RestartProgram(CMainFrame* frame)
{
    const QString program = AppCommands::restartProgram();
    // Starts the new process detached and without arguments, so it keeps running after this one
    // ends.
    if (!QProcess::startDetached(program, QStringList())) {
        MessageBox::show(ShellMessages::restartFailed().arg(program), MessageBox::Ok | MessageBox::IconError);
        return;
    }
    if (frame)
        frame->close();
}

void OnEditFieldDefinitions(CMainFrame* frame, DocManager& docs)
{
    MessageBox::show(StringTable::load(kFieldDefinitionsNoticeId), MessageBox::Ok);
    // Each template saves its modified documents first. If a save is refused, the loop returns:
    // the earlier templates' documents are already closed and the dialog never opens.
    for (int i = 0; i < docs.templateCount(); ++i) {
        DocTemplate* docTemplate = docs.templateAt(i);
        if (!docTemplate->SaveAllModified())
            return;
        docTemplate->CloseAllDocuments();
    }
    TarvolaEntryEnvironment environment(theApp());
    CDlgEditFeldDefinitionen dialog(environment, frame);
    // Only OK restarts; any other result leaves the program running as it was.
    if (dialog.DoModal() == kIdOk)
        RestartProgram(frame);
}

}  // namespace

bool AppCommands::Handles(int id)
{
    // Handles accepts exactly the ids that Run carries out; Run returns false for all others.
    return id == Cmd::CallWebPage || id == Cmd::MasterData || id == Cmd::EditFieldDefinitions || resetOf(id);
}

bool AppCommands::Run(int id, CMainFrame* frame, DocManager& docs)
{
    if (const ResetTexts* reset = resetOf(id)) {
        ResetSettings(*reset, frame, docs);
        return true;
    }
    switch (id) {
    case Cmd::CallWebPage: OnCallWebPage(); return true;
    case Cmd::MasterData: OnMasterData(frame); return true;
    case Cmd::EditFieldDefinitions: OnEditFieldDefinitions(frame, docs); return true;
    default: return false;
    }
}

// Swaps, so the caller gets the previous opener back and can restore it later.
AppCommands::UrlOpener AppCommands::setUrlOpener(UrlOpener opener)
{
    std::swap(opener, g_urlOpener);
    return opener;
}

void AppCommands::setRestartProgram(const QString& program)
{
    g_restartProgram = program;
}

QString AppCommands::restartProgram()
{
    return g_restartProgram.isEmpty() ? QCoreApplication::applicationFilePath() : g_restartProgram;
}

QString AppCommands::ResetKey(int id)
{
    const ResetTexts* reset = resetOf(id);
    if (!reset)
        return QString();
    // For example, ResetWorkspaceSettings gives "Software\<CompanyName>\<profile name>\Workspace".
    // ResetAllSettings stops at the profile name.
    return QStringLiteral("Software\\%1\\%2")
               .arg(QString::fromLatin1(CKWBWinAppEx::CompanyName), CKWBWinAppEx::ProfileName()) +
           QString::fromLatin1(reset->subKey);
}
