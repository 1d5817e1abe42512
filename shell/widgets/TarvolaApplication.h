#pragma once

#include "platform/model/CommandTarget.h"
#include "platform/model/RegistryStore.h"
#include "platform/widgets/DocTemplate.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <thread>

class CMainFrame;
class CommandRouter;
class DocManager;
class DocumentRecovery;
class TerminationSignal;
class QObject;
class QSessionManager;
class QTranslator;

// The widget side of the application object: the command router, the document manager
// with the two templates, the main frame and the splash screen, and the application's link
// of the command route. The program's own application commands (help, and those still to
// come) are asked first on the model application object theApp(); File New and File Open
// run hooks that the new-document and open dialogs fill in.
class TarvolaApplication : public CommandTarget {
public:
    static constexpr int EinheitspapierTemplateId = 130;
    static constexpr int Dv1TemplateId = 131;
    static constexpr int MainFrameId = 128;

    using CommandHook = std::function<void()>;

    TarvolaApplication();
    ~TarvolaApplication() override;
    TarvolaApplication(const TarvolaApplication&) = delete;
    TarvolaApplication& operator=(const TarvolaApplication&) = delete;

    // The running program's object, or null.
    static TarvolaApplication* instance();

    // The program's start-up, in its order, as one registry batch (each registry file is
    // written at most once): settings root and language, Qt's German texts, a damaged
    // registry file named, the two templates, the registry helper's program data; then
    // either the installer run ("-init", registered first) or the main frame, the field
    // definitions, the first document or File New, the main window and the splash. The
    // registration of the installation and the file types (also on the desktop), and the
    // writing of the registry files, then run beside the window on a thread of their own,
    // once the window has been painted: the clerk waits neither for the disk nor for the
    // registry that the writing holds. arguments: the program's argument vector.
    // False when the program is to end now (installer run, or no main frame).
    bool InitInstance(const QStringList& arguments);
    // Waits until the registration that the start-up runs beside the window has ended, and
    // runs it here if it has not begun yet (the program's end waits for it too, so nothing
    // of it is lost).
    void WaitForRegistration();
    // What the installer run found wrong, one German line each (empty when it went well).
    QStringList installerErrors() const { return m_installerErrors; }

    // The settings root below the company key and the language (the base start-up).
    void InitProfile();
    // Qt's own German texts for the standard dialogs (file dialogs, buttons) and the German
    // default locale for what Qt formats, when the program speaks German; for English no
    // translation and the system's locale. True when a translation was installed.
    bool InstallTranslations();
    // A registry file that could not be read is used as empty and left untouched; the clerk
    // is told once which one. True when there was one.
    bool ReportDamagedRegistry();
    // Saves in place cut off by a crash, a kill or a power cut whose copies lie in the user's
    // data folder are mended; the clerk is told of each which version its file now holds.
    // True when there was one.
    bool ReportInterruptedSaves();
    // The registration of the installation and the file types at every start, with the
    // version of this build, on the calling thread (RegisterProgramData first). An installed
    // program leaves the user's desktop folders alone; a copy that is not installed writes
    // its desktop entry and MIME types there under a name of its own.
    void RegisterInstallation();
    // The registry helper's program name, path, version and build date (nothing else of
    // the registration).
    void RegisterProgramData();
    // Registers 130 (Einheitspapier), then 131 (D.V.1). The Einheitspapier view comes from
    // the factory; without one it is the program's CEinheitspapierView.
    void RegisterTemplates(DocTemplate::ViewFactory einheitspapierView = {});
    // Builds the main frame (menus, toolbar, status bar, accelerators, dropped files).
    bool CreateMainFrame();
    // A non-empty command line is opened as one document path; otherwise File New runs.
    // names: the arguments the command line was made of.
    void OpenInitialDocument(const QString& commandLine, const QStringList& names = QStringList());
    // Shows the main window maximised and, once it is painted, unless Settings\"SplashScreen"
    // is 0, the splash.
    void ShowMainWindow();

    // File New (57600) and File Open (57601): the program's dialogs fill these in. Until
    // then File New makes an Einheitspapier and File Open asks with the plain file dialog.
    void setFileNewHook(CommandHook hook) { m_fileNew = std::move(hook); }
    void setFileOpenHook(CommandHook hook) { m_fileOpen = std::move(hook); }

    void OnFileNew();
    void OnFileOpen();
    void OnAppExit();
    // What the program answers the session manager at a logout.
    enum class EndSessionAnswer {
        NotAsked,  // the session manager let no program ask: the documents stay as they are
        EndSession,  // the clerk has answered for each modified document
        CancelLogout,  // "Abbrechen", or a save failed: the session is to go on
    };
    // The desktop session ends (a logout): where the program may ask, the question of
    // closing the main window, for each modified document. Once the clerk has answered, the
    // quit that ends the session closes the window without asking again.
    EndSessionAnswer OnEndSession(bool mayAsk);
    // Qt's session management at a logout: OnEndSession where the session manager lets the
    // program ask; "Abbrechen" cancels the logout where the session manager allows it.
    // Should the clerk leave the question unanswered for long (the session manager may end the
    // program meanwhile), the modified documents are kept as copies until the answer comes.
    void OnCommitDataRequest(QSessionManager& manager);
    // SIGTERM (a shutdown, the end of the session, a logout under Wayland): the modified
    // documents are kept as copies, which the next start offers back, and the program ends
    // without asking; the documents' files stay as they are.
    void OnTerminationRequest();
    DocumentRecovery& recovery() { return *m_recovery; }

    CommandRouter& router() { return *m_router; }
    DocManager& docManager() { return *m_docManager; }
    CMainFrame* mainFrame() const { return m_mainFrame.get(); }

    bool OnCommand(int id) override;
    bool OnUpdateCommand(CommandUI& ui) override;

private:
    void OnMainWindowPainted();
    // The boxes of the open documents whose printed texts would not fit at the print font
    // factors of the two forms (none: that form's documents are not measured), each with its
    // document when several are open.
    QStringList boxesNotFittingAt(std::optional<int> einheitspapier, std::optional<int> dv1) const;
    // The quit that ends the session, after the clerk answered at its logout.
    void OnSessionQuit();
    void StartRegistration();

    QStringList m_installerErrors;
    // The start-up's batch until the registration takes it.
    std::unique_ptr<RegistryStore::Batch> m_startBatch;
    std::thread m_registration;
    std::unique_ptr<QTranslator> m_qtTranslator;
    std::unique_ptr<CommandRouter> m_router;
    std::unique_ptr<DocManager> m_docManager;
    std::unique_ptr<CMainFrame> m_mainFrame;
    std::unique_ptr<DocumentRecovery> m_recovery;
    std::unique_ptr<TerminationSignal> m_termination;
    CommandHook m_fileNew;
    CommandHook m_fileOpen;
    // Watches for the quit with which the session manager ends the program.
    std::unique_ptr<QObject> m_sessionQuitFilter;
    // The clerk has answered the questions of a logout; the quit that ends the session
    // closes without asking again.
    bool m_sessionEndAnswered = false;
    bool m_closingForSession = false;
};
