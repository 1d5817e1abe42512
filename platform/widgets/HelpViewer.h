#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QAction;
class QTextBrowser;
class QUrl;

// The help: a folder of HTML pages, one page per help context id ("100.html" is the
// contents), shown in the program's own help window, so that it works offline and needs
// nothing else installed. One window serves every topic: links, back and forward, and the
// page's title as the window's title. A missing folder or page is reported in German.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    static constexpr int ContentsContext = 100;

    // The page of a context in a help folder; a context of 0 (a box without a page of its
    // own) is the contents.
    static QString pagePath(const QString& helpFolder, int contextId);
    // Shows the page of the context in the help window; false, after a message, when the
    // folder or the page is missing.
    static bool ShowTopic(const QString& helpFolder, int contextId);
    // The help window, once a topic was shown.
    static HelpViewer* window();

    QTextBrowser* browser() const { return m_browser; }
    QAction* backAction() const { return m_back; }
    QAction* forwardAction() const { return m_forward; }
    QAction* contentsAction() const { return m_contents; }
    // The file of the page on view.
    QString currentPage() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    HelpViewer();
    void rememberOpener();
    void showPage(const QString& page, const QString& contentsPage);
    void comeForward();
    // Whole within the available area of the opener's screen, frame included: made smaller
    // where the screen is (a scaled small screen) and moved onto it.
    void fitIntoScreen();
    void followModalDialog();
    void pageChanged();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QTextBrowser* m_browser = nullptr;
    QAction* m_back = nullptr;
    QAction* m_forward = nullptr;
    QAction* m_contents = nullptr;
    QString m_contentsPage;
    QPointer<QWidget> m_dialog;  // the modal dialog the window is lent to
    // The window that asked for the help, and the one below it (a dialog's owner): the
    // keyboard goes back there when the help window closes.
    QPointer<QWidget> m_opener;
    QPointer<QWidget> m_openerOwner;
    bool m_handBack = false;  // closed with the keyboard: it goes back once hidden
};
