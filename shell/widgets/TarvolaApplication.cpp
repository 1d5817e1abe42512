#include "shell/widgets/TarvolaApplication.h"

#include "forms/model/CDV1_Doc.h"
#include "forms/model/CEinheitspapierDoc.h"
#include "forms/widgets/CDV1_View.h"
#include "forms/widgets/CDlgPrinterFontSize.h"
#include "forms/widgets/CEinheitspapierView.h"
#include "forms/widgets/Common_CDlgPrintSizeCorr.h"
#include "forms/widgets/FormPrintCommand.h"
#include "platform/model/Document.h"
#include "platform/model/MessageBox.h"
#include "platform/model/RegistryStore.h"
#include "platform/model/SaveJournal.h"
#include "platform/model/VersionBlock.h"
#include "platform/widgets/ChildFrame.h"
#include "platform/widgets/CommandRouter.h"
#include "platform/widgets/DocManager.h"
#include "platform/widgets/DocumentRecovery.h"
#include "platform/widgets/HelpViewer.h"
#include "platform/widgets/MenuStyle.h"
#include "platform/widgets/MessageBoxDialog.h"
#include "platform/widgets/TerminationSignal.h"
#include "platform/widgets/View.h"
#include "resources/CommandIds.h"
#include "resources/StringTable.h"
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/model/DesktopIntegration.h"
#include "shell/model/DocTemplateInfo.h"
#include "shell/model/ShellMessages.h"
#include "shell/model/TarvolaFormsEnvironment.h"
#include "shell/widgets/AppCommands.h"
#include "shell/widgets/CChildFrame.h"
#include "shell/widgets/CDlgNewEhpapier.h"
#include "shell/widgets/CMainFrame.h"
#include "shell/widgets/CSplashWnd.h"
#include "shell/widgets/EhEntryDialogRunner.h"
#include "shell/widgets/FirstPaintHook.h"
#include "shell/widgets/ServiceCommands.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QSessionManager>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <unistd.h>

namespace {

TarvolaApplication* g_instance = nullptr;

// The session manager ends a session by a quit of the application, which closes its windows.
class SessionQuitFilter final : public QObject {
public:
    explicit SessionQuitFilter(std::function<void()> onQuit) : m_onQuit(std::move(onQuit)) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit)
            m_onQuit();
        return false;
    }

private:
    std::function<void()> m_onQuit;
};

// The build date that the registration writes, as the program has always written it.
const char* const kBuildDate = "Apr  9 2021";

// The registration begins after the main window's first paint, or this long after the
// window was shown if no paint came.
constexpr int kRegistrationLatestMs = 2000;

// How long the question at a logout may stay unanswered before the modified documents are
// kept as copies: a session manager may end the program after it has waited a while.
constexpr int kLogoutAnswerMs = 10000;

ChildFrame* newChildFrame()
{
    return new CChildFrame;
}

// The Einheitspapier view shows its page and typing mode in the main window's status bar and
// asks for the variant of a document that has none with the new-Einheitspapier dialog.
View* newEinheitspapierView(CMainFrame* mainFrame)
{
    auto* view = new CEinheitspapierView(theFormsEnvironment());
    QPointer<CMainFrame> frame(mainFrame);
    view->setStatusTextSink([frame](const QString& text, int pane) {
        if (frame)
            frame->SetStatusText(text, pane);
    });
    view->setVariantPrompt([](QWidget* parent) {
        CDlgNewEhpapier dialog(parent);
        dialog.DoModal();
        return dialog.Variant;
    });
    return view;
}

// The D.V.1 view shows its page and typing mode in the main window's status bar.
View* newDv1View(CMainFrame* mainFrame)
{
    auto* view = new CDV1_View(theFormsEnvironment());
    QPointer<CMainFrame> frame(mainFrame);
    view->setStatusTextSink([frame](const QString& text, int pane) {
        if (frame)
            frame->SetStatusText(text, pane);
    });
    return view;
}

}  // namespace

TarvolaApplication::TarvolaApplication()
    : m_router(std::make_unique<CommandRouter>()), m_docManager(std::make_unique<DocManager>()),
      m_recovery(std::make_unique<DocumentRecovery>(*m_docManager))
{
    g_instance = this;
    MessageBoxDialog::install();
    // Grey menu entries show their prompts when highlighted, as on the program's home desktop.
    MenuStyle::install();
    m_router->setApplicationTarget(this);
    theApp().SetHelpOpener(
        [](const QString& helpFolder, int contextId) { HelpViewer::ShowTopic(helpFolder, contextId); });
    // The boxes of the Einheitspapier open the input dialogs of the master data and presets.
    static EhEntryDialogRunner entryDialogs([](int contextId) { theApp().ShowHelpTopic(contextId); },
                                            [] { return QApplication::activeWindow(); });
    theFormsEnvironment().setEntryDialogs(&entryDialogs);
}

TarvolaApplication::~TarvolaApplication()
{
    WaitForRegistration();
    m_termination.reset();
    // The windows go first, while the templates and the router still know them.
    m_mainFrame.reset();
    m_docManager.reset();
    theApp().SetHelpOpener({});
    if (m_qtTranslator)
        QCoreApplication::removeTranslator(m_qtTranslator.get());
    if (g_instance == this)
        g_instance = nullptr;
}

TarvolaApplication* TarvolaApplication::instance()
{
    return g_instance;
}

bool TarvolaApplication::InitInstance(const QStringList& arguments)
{
    WaitForRegistration();
    // One batch: the registration alone sets dozens of values, the profile, the field
    // definitions and the recent-file list more; each registry file is replaced once, when
    // the batch ends after the registration. The clerk's commands meanwhile (a dialog of the
    // start, the margins sheet beside the registration) store their own settings themselves:
    // the store keeps them out of this batch, whose failure on the registration's thread
    // nobody would tell.
    auto batch = std::make_unique<RegistryStore::Batch>(RegistryStore::instance());
    InitProfile();
    InstallTranslations();
    ReportDamagedRegistry();
    ReportInterruptedSaves();
    if (m_docManager->templateCount() == 0)
        RegisterTemplates();
    RegisterProgramData();
    const QString commandLine = CTarvolaZadadeApp::CommandLineOf(arguments);
    if (CTarvolaZadadeApp::IsInstallerRun(commandLine)) {
        RegisterInstallation();
        m_installerErrors.clear();
        theApp().RunInstallerTasks(&m_installerErrors);
        return false;
    }
    if (!CreateMainFrame())
        return false;
    theApp().LoadFieldDefinitions();
    // What an ended run could not save comes back before anything else is opened.
    // With work given back and nothing named on the command line, the clerk goes on with it:
    // File New would only stand in the way.
    const int recovered = m_recovery->OfferCopies();
    if (recovered == 0 || !commandLine.isEmpty())
        OpenInitialDocument(commandLine, arguments.mid(1));
    m_startBatch = std::move(batch);
    ShowMainWindow();
    // Should the window never be painted (started hidden, say), the registration does not
    // wait for it longer than this.
    QTimer::singleShot(kRegistrationLatestMs, m_mainFrame.get(), [this] { StartRegistration(); });
    return true;
}

void TarvolaApplication::StartRegistration()
{
    if (!m_startBatch)
        return;
    // Only the registry (which serialises its callers) and files of the registration's own
    // are touched there; the helper's members were set above and are only read.
    m_registration = std::thread([this, batch = std::move(m_startBatch)]() mutable {
        RegisterInstallation();
        batch.reset();
    });
}

void TarvolaApplication::WaitForRegistration()
{
    // Not begun yet (the window went before it was painted): done now, so that nothing of
    // it is lost.
    if (m_startBatch) {
        RegisterInstallation();
        m_startBatch.reset();
    }
    if (m_registration.joinable())
        m_registration.join();
}

void TarvolaApplication::InitProfile()
{
    CTarvolaZadadeApp& app = theApp();
    app.InitInstance();
    // The list was read before the settings root was known.
    m_docManager->recentFiles().ReadList();
}

bool TarvolaApplication::InstallTranslations()
{
    if (m_qtTranslator) {
        QCoreApplication::removeTranslator(m_qtTranslator.get());
        m_qtTranslator.reset();
    }
    // What Qt formats itself (the file dialog's dates and sizes, month names) follows the
    // program's language, not the system's: German even under LANG=C. The amounts are
    // written without the locale and stay as they are.
    if (theApp().LanguageIndex == 1) {
        QLocale::setDefault(QLocale::system());
        return false;
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    m_qtTranslator = std::move(translator);
    return true;
}

bool TarvolaApplication::ReportDamagedRegistry()
{
    const QString damaged = RegistryStore::instance().loadError();
    if (damaged.isEmpty())
        return false;
    MessageBox::show(damaged + ShellMessages::damagedRegistryIgnored(), MessageBox::Ok | MessageBox::IconWarning);
    return true;
}

bool TarvolaApplication::ReportInterruptedSaves()
{
    const std::vector<SaveJournal::Recovery> mended = SaveJournal::recoverAll();
    for (const SaveJournal::Recovery& recovery : mended)
        MessageBox::show(SaveJournal::message(recovery), MessageBox::Ok | MessageBox::IconWarning);
    return !mended.empty();
}

void TarvolaApplication::RegisterProgramData()
{
    theApp().RegistryHelper.InitFromApp(CKWBWinAppEx::ProfileName(), QCoreApplication::applicationFilePath(),
                                        VersionBlock::own().fileVersion, QString::fromLatin1(kBuildDate));
}

void TarvolaApplication::RegisterInstallation()
{
    const std::vector<DocTemplateInfo> templates = DocTemplateInfo::programTemplates();
    theApp().RegistryHelper.RegisterInstallationAndFileTypes(templates);
    // What the open commands under HKCR are to the Windows shell, the desktop entry and the
    // MIME types are to the Linux desktop. An installation has its own below <prefix>/share;
    // a copy that is not installed registers its own, which never stands before an installed
    // program, and what a copy whose folder is gone registered goes.
    const QString appId = QString::fromLatin1(CTarvolaZadadeApp::AppUserModelId);
    const QString program = theApp().RegistryHelper.ExePath;
    const QString dataHome = DesktopIntegration::userDataHome();
    const bool installationPresent =
        DesktopIntegration::installationRegistered(appId, DesktopIntegration::desktopDataDirs());
    DesktopIntegration::TidyLocalCopy(appId, dataHome, installationPresent);
    if (DesktopIntegration::isInstalled(appId, program))
        return;
    DesktopIntegration desktop(appId, CKWBWinAppEx::ProfileName(), program, templates,
                               DesktopIntegration::Kind::LocalCopy);
    desktop.setClaimsFileTypes(!installationPresent);
    desktop.Write(dataHome);
}

void TarvolaApplication::RegisterTemplates(DocTemplate::ViewFactory einheitspapierView)
{
    if (!einheitspapierView)
        einheitspapierView = [this] { return newEinheitspapierView(m_mainFrame.get()); };
    DocTemplate* einheitspapier = m_docManager->AddDocTemplate(std::make_unique<DocTemplate>(
        EinheitspapierTemplateId, StringTable::load(EinheitspapierTemplateId),
        [] { return std::make_unique<CEinheitspapierDoc>(theFormsEnvironment()); }, std::move(einheitspapierView),
        newChildFrame));
    DocTemplate* dv1 = m_docManager->AddDocTemplate(std::make_unique<DocTemplate>(
        Dv1TemplateId, StringTable::load(Dv1TemplateId),
        [] { return std::make_unique<CDV1_Doc>(theFormsEnvironment()); },
        [this] { return newDv1View(m_mainFrame.get()); }, newChildFrame));
    // A file without its extension is known by its beginning, as the desktop knows it.
    for (DocTemplate* docTemplate : {einheitspapier, dv1}) {
        const QString strings = StringTable::load(docTemplate->GetResourceId());
        docTemplate->setFileSignatures(
            DesktopIntegration::fileSignaturesOf(DocTemplateInfo::fromResourceString(strings)));
    }
}

bool TarvolaApplication::CreateMainFrame()
{
    auto frame = std::make_unique<CMainFrame>();
    if (!frame->LoadFrame(*m_router, &m_docManager->recentFiles(), theApp().UseHighColorToolbar))
        return false;
    m_mainFrame = std::move(frame);
    m_docManager->setMdiFrame(m_mainFrame.get());
    m_mainFrame->setDocManager(m_docManager.get());
    m_mainFrame->setCloseHooks([this] { return m_closingForSession || m_docManager->SaveAllModified(); },
                               [] { return !theApp().SkipSaveOnExit; });
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QObject::connect(application, &QGuiApplication::commitDataRequest, m_mainFrame.get(),
                         [this](QSessionManager& manager) { OnCommitDataRequest(manager); });
        m_sessionQuitFilter = std::make_unique<SessionQuitFilter>([this] { OnSessionQuit(); });
        application->installEventFilter(m_sessionQuitFilter.get());
    }
    m_termination = std::make_unique<TerminationSignal>([this] { OnTerminationRequest(); });
    m_mainFrame->setOpenFileHook([this](const QString& path) { m_docManager->OpenDocumentFile(path); });
    return true;
}

void TarvolaApplication::OpenInitialDocument(const QString& commandLine, const QStringList& names)
{
    if (commandLine.isEmpty()) {
        OnFileNew();
        return;
    }
    // The whole command line names the document, so that a path with blanks arrives whole,
    // and a line that names no file is told by the document's message. Only many names that
    // together name no file are told as a short list: the message naming the whole line would
    // then be taller than any screen.
    if (names.size() > CTarvolaZadadeApp::ListedFileNames && !QFileInfo::exists(commandLine)) {
        MessageBox::show(CTarvolaZadadeApp::FilesNotOpenedText(names), MessageBox::Ok | MessageBox::IconError);
        return;
    }
    m_docManager->OpenDocumentFile(commandLine);
}

void TarvolaApplication::ShowMainWindow()
{
    if (!m_mainFrame)
        return;
    m_mainFrame->showMaximized();
    // The first document was made while the window was hidden: the keyboard goes to it now.
    m_mainFrame->activateChildFrame(m_mainFrame->activeChildFrame());
    m_mainFrame->repaint();
    // The splash goes over the main window once that is on the screen: the clerk sees the
    // document without waiting for the splash's window and picture.
    FirstPaintHook::install(m_mainFrame.get(), [this] { OnMainWindowPainted(); });
}

void TarvolaApplication::OnMainWindowPainted()
{
    // The registration's writing holds the registry, which the first paint reads: it begins
    // once the window is on the screen.
    StartRegistration();
    // For the start-up benchmark only: the run ends once the main window with its document
    // has been painted (see bench/bench_startup.cpp).
    if (qEnvironmentVariableIsSet("KWB_EXIT_AFTER_FIRST_PAINT")) {
        std::fputs("painted\n", stdout);
        std::fflush(stdout);
        QCoreApplication::quit();
        return;
    }
    if (!m_mainFrame || theApp().GetProfileInt(QStringLiteral("Settings"), QStringLiteral("SplashScreen"), 1) == 0)
        return;
    CSplashWnd::ShowSplashScreen(m_mainFrame.get(), theApp().RegistryHelper.GetVersionText());
}

void TarvolaApplication::OnFileNew()
{
    if (m_fileNew)
        m_fileNew();
    else
        m_docManager->OnFileNew();
}

void TarvolaApplication::OnFileOpen()
{
    if (m_fileOpen) {
        m_fileOpen();
        return;
    }
    QString path;
    if (m_docManager->DoPromptFileName(path, DocManager::OpenTitleId,
                                       DocManager::FlagHideReadOnly | DocManager::FlagFileMustExist, true, nullptr))
        m_docManager->OpenDocumentFile(path);
}

void TarvolaApplication::OnAppExit()
{
    if (m_mainFrame)
        m_mainFrame->close();
}

TarvolaApplication::EndSessionAnswer TarvolaApplication::OnEndSession(bool mayAsk)
{
    m_sessionEndAnswered = false;
    // Without leave to ask, the documents stay as they are: the window's own close still
    // asks, should the session end by closing it.
    if (!mayAsk)
        return EndSessionAnswer::NotAsked;
    if (!m_docManager->SaveAllModified())
        return EndSessionAnswer::CancelLogout;
    m_sessionEndAnswered = true;
    return EndSessionAnswer::EndSession;
}

void TarvolaApplication::OnCommitDataRequest(QSessionManager& manager)
{
    QTimer unanswered;
    unanswered.setSingleShot(true);
    QObject::connect(&unanswered, &QTimer::timeout, [this] { m_recovery->SaveCopies(); });
    unanswered.start(kLogoutAnswerMs);
    const EndSessionAnswer answer = OnEndSession(manager.allowsInteraction());
    unanswered.stop();
    // Answered: each document is saved, or left as the clerk chose.
    m_recovery->DiscardCopies();
    switch (answer) {
    case EndSessionAnswer::NotAsked: break;
    // Before the interaction ends: only then does the session manager stop the logout.
    case EndSessionAnswer::CancelLogout: manager.cancel(); break;
    case EndSessionAnswer::EndSession: manager.release(); break;
    }
}

void TarvolaApplication::OnTerminationRequest()
{
    m_recovery->SaveCopies();
    std::fflush(nullptr);
    // A dialog waits for an answer in an event loop of its own: the code after it must not go
    // on as if the clerk had answered, so the program ends right here. The registry and every
    // file written so far are whole at any moment.
    if (!m_mainFrame || QApplication::activeModalWidget() || QApplication::activePopupWidget())
        ::_exit(0);
    m_closingForSession = true;
    const bool closed = m_mainFrame->close();
    m_closingForSession = false;
    if (!closed)
        ::_exit(0);
    QCoreApplication::quit();
}

void TarvolaApplication::OnSessionQuit()
{
    if (!m_sessionEndAnswered || !m_mainFrame)
        return;
    m_sessionEndAnswered = false;
    m_closingForSession = true;
    m_mainFrame->close();
    m_closingForSession = false;
}

QStringList TarvolaApplication::boxesNotFittingAt(std::optional<int> einheitspapier, std::optional<int> dv1) const
{
    QStringList boxes;
    const std::vector<Document*> documents = m_docManager->documents();
    for (Document* document : documents) {
        ChildFrame* frame = m_docManager->frameOf(document);
        const auto* view = frame ? dynamic_cast<const CKQScrollViewBase*>(frame->GetActiveView()) : nullptr;
        const std::optional<FormPrintSettings::Form> form = view ? view->printedForm() : std::nullopt;
        if (!form)
            continue;
        const std::optional<int> factor = *form == FormPrintSettings::Form::Dv1 ? dv1 : einheitspapier;
        if (!factor)
            continue;
        for (const QString& box : view->BoxesNotFittingAt(*factor))
            boxes << (documents.size() > 1 ? ShellMessages::boxOfDocument().arg(document->GetTitle(), box) : box);
    }
    return boxes;
}

bool TarvolaApplication::OnCommand(int id)
{
    if (theApp().OnCommand(id))
        return true;
    if (ServiceCommands::Handles(id))
        return ServiceCommands::Run(id, m_mainFrame.get(), [this](int command) { OnCommand(command); });
    if (AppCommands::Handles(id))
        return AppCommands::Run(id, m_mainFrame.get(), *m_docManager);
    switch (id) {
    case Cmd::FileNew: OnFileNew(); return true;
    case Cmd::FileOpen: OnFileOpen(); return true;
    case Cmd::AppExit: OnAppExit(); return true;
    case Cmd::FilePrintSetup:
        FormPrintCommand::PrintSetup(m_mainFrame.get(), theFormsEnvironment(), QString());
        return true;
    case Cmd::PrinterFontSize: {
        FormsEnvironment& environment = theFormsEnvironment();
        const int saved = environment.helpContext();
        environment.setHelpContext(125);
        CDlgPrinterFontSize dialog(environment, m_mainFrame.get());
        dialog.BoxesNotFitting = [this](std::optional<int> einheitspapier, std::optional<int> dv1) {
            return boxesNotFittingAt(einheitspapier, dv1);
        };
        dialog.DoModal();
        environment.setHelpContext(saved);
        return true;
    }
    case Cmd::PrintSizeCorrection: {
        Common_CDlgPrintSizeCorr dialog(theFormsEnvironment(), m_mainFrame.get());
        dialog.DoModal();
        return true;
    }
    default: return m_docManager->OnCommand(id);
    }
}

bool TarvolaApplication::OnUpdateCommand(CommandUI& ui)
{
    if (theApp().OnUpdateCommand(ui))
        return true;
    if (ServiceCommands::Handles(ui.id) || AppCommands::Handles(ui.id)) {
        ui.SetEnabled(true);
        return true;
    }
    switch (ui.id) {
    case Cmd::FileNew:
    case Cmd::FileOpen:
    case Cmd::AppExit:
    case Cmd::FilePrintSetup:
    case Cmd::PrinterFontSize:
    case Cmd::PrintSizeCorrection: ui.SetEnabled(true); return true;
    default: return m_docManager->OnUpdateCommand(ui);
    }
}
