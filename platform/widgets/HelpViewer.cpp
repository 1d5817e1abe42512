#include "platform/widgets/HelpViewer.h"

#include "platform/model/MessageBox.h"
#include "platform/model/PlatformMessages.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMargins>
#include <QPalette>
#include <QScreen>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

QPointer<HelpViewer>& theWindow()
{
    static QPointer<HelpViewer> window;
    return window;
}

// The window outlives every document and dialog; it goes with the application.
void deleteWindow()
{
    delete theWindow().data();
}

}  // namespace

QString HelpViewer::pagePath(const QString& helpFolder, int contextId)
{
    const int page = contextId > 0 ? contextId : ContentsContext;
    return helpFolder + QLatin1Char('/') + QString::number(page) + QStringLiteral(".html");
}

bool HelpViewer::ShowTopic(const QString& helpFolder, int contextId)
{
    if (helpFolder.isEmpty() || !QFileInfo(helpFolder).isDir()) {
        MessageBox::show(PlatformMessages::helpNotInstalled().arg(QDir::toNativeSeparators(helpFolder)),
                         MessageBox::Ok | MessageBox::IconWarning);
        return false;
    }
    const QString page = pagePath(helpFolder, contextId);
    if (!QFileInfo(page).isFile()) {
        MessageBox::show(PlatformMessages::helpPageMissing().arg(contextId).arg(QDir::toNativeSeparators(page)),
                         MessageBox::Ok | MessageBox::IconWarning);
        return false;
    }
    if (QFile file(page); !file.open(QIODevice::ReadOnly)) {
        MessageBox::show(PlatformMessages::helpPageUnreadable().arg(QDir::toNativeSeparators(page), file.errorString()),
                         MessageBox::Ok | MessageBox::IconError);
        return false;
    }
    if (!theWindow()) {
        theWindow() = new HelpViewer;
        qAddPostRoutine(deleteWindow);
    }
    theWindow()->showPage(page, pagePath(helpFolder, ContentsContext));
    return true;
}

HelpViewer* HelpViewer::window()
{
    return theWindow().data();
}

HelpViewer::HelpViewer() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(PlatformMessages::help());
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_back = bar->addAction(PlatformMessages::helpBack());
    m_back->setShortcut(QKeySequence(Qt::AltModifier | Qt::Key_Left));
    m_back->setToolTip(PlatformMessages::helpBackTip());
    m_forward = bar->addAction(PlatformMessages::helpForward());
    m_forward->setShortcut(QKeySequence(Qt::AltModifier | Qt::Key_Right));
    m_forward->setToolTip(PlatformMessages::helpForwardTip());
    m_contents = bar->addAction(PlatformMessages::helpContents());
    m_contents->setShortcut(QKeySequence(Qt::AltModifier | Qt::Key_Home));
    m_contents->setToolTip(PlatformMessages::helpContentsTip());
    auto* close = bar->addAction(PlatformMessages::closeButton());
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpPage"));
    // The pages are written in dark ink on paper; the desktop's colours would put them on a
    // dark ground under a dark theme. Its toolbar follows the desktop.
    QPalette paper = m_browser->palette();
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, QColor(0x1a, 0x1a, 0x1a));
    paper.setColor(QPalette::Link, QColor(0x1a, 0x4f, 0x9c));
    paper.setColor(QPalette::LinkVisited, QColor(0x55, 0x1a, 0x8b));
    m_browser->setPalette(paper);
    m_browser->setOpenLinks(true);
    // Pages of the folder open here; addresses on the web go to the desktop's browser.
    m_browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_browser);
    resize(760, 620);

    connect(m_back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(m_contents, &QAction::triggered, this, [this] {
        if (!m_contentsPage.isEmpty())
            m_browser->setSource(QUrl::fromLocalFile(m_contentsPage));
    });
    connect(close, &QAction::triggered, this, &QWidget::close);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] { pageChanged(); });
    connect(m_browser, &QTextBrowser::historyChanged, this, [this] { pageChanged(); });
    pageChanged();
}

QString HelpViewer::currentPage() const
{
    return m_browser->source().toLocalFile();
}

void HelpViewer::showPage(const QString& page, const QString& contentsPage)
{
    m_contentsPage = contentsPage;
    const QUrl url = QUrl::fromLocalFile(page);
    if (m_browser->source() == url)
        m_browser->reload();
    else
        m_browser->setSource(url);
    comeForward();
}

void HelpViewer::comeForward()
{
    rememberOpener();
    followModalDialog();
    if (isMinimized()) {
        showNormal();
    } else {
        if (!isVisible())
            fitIntoScreen();
        show();
    }
    raise();
    activateWindow();
}

void HelpViewer::fitIntoScreen()
{
    QScreen* screen = m_opener ? m_opener->screen() : this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The window manager's frame: known once the window was shown, else a title bar's worth.
    QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (frame.isNull())
        frame = QMargins(4, 32, 4, 4);
    const QSize room(available.width() - frame.left() - frame.right(),
                     available.height() - frame.top() - frame.bottom());
    if (room.isEmpty())
        return;
    const QSize fitted = size().boundedTo(room);
    if (fitted != size())
        resize(fitted);
    const QRect outer(pos(), fitted.grownBy(frame));
    if (testAttribute(Qt::WA_Moved) && available.contains(outer))
        return;
    // Over the window it was opened from, as far as the screen lets it.
    const QRect over = m_opener && m_opener->isVisible() ? m_opener->frameGeometry() : available;
    QPoint topLeft = over.center() - QPoint(outer.width() / 2, outer.height() / 2);
    topLeft.setX(std::clamp(topLeft.x(), available.left(), available.right() + 1 - outer.width()));
    topLeft.setY(std::clamp(topLeft.y(), available.top(), available.bottom() + 1 - outer.height()));
    move(topLeft);
}

void HelpViewer::rememberOpener()
{
    QWidget* active = QApplication::activeWindow();
    while (active && active->windowType() == Qt::Popup && active->parentWidget())
        active = active->parentWidget()->window();
    if (!active || active == this)
        return;
    m_opener = active;
    m_openerOwner = active->parentWidget() ? active->parentWidget()->window() : nullptr;
}

// Closed while it had the keyboard, the help window hands it back to the window it was
// opened from (or, that one gone, to the one below it), not to whatever window the window
// manager picks: that may be another program's, which would get what the clerk types next.
// It does so once it is hidden, after the window manager has seen it go.
void HelpViewer::closeEvent(QCloseEvent* event)
{
    const bool hadKeyboard = isActiveWindow();
    QWidget::closeEvent(event);
    m_handBack = event->isAccepted() && hadKeyboard;
}

void HelpViewer::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!m_handBack)
        return;
    m_handBack = false;
    QWidget* back = m_opener && m_opener->isVisible() ? m_opener.data() : nullptr;
    if (!back && m_openerOwner && m_openerOwner->isVisible())
        back = m_openerOwner.data();
    // A modal dialog opened meanwhile is the only window that can take the keyboard.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this && modal != back)
        back = modal;
    if (back && !back->isMinimized())
        back->activateWindow();
}

// A modal dialog blocks every other window. Opened from one, the help window is lent to it
// for as long as it is open, so that its links and buttons still answer; it stays open
// after the dialog has gone.
void HelpViewer::followModalDialog()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == this || modal == m_dialog.data() || (modal && isAncestorOf(modal)))
        return;
    if (m_dialog)
        m_dialog->removeEventFilter(this);
    const QRect placed = geometry();
    const bool shown = isVisible();
    m_dialog = modal;
    setParent(modal, Qt::Window);
    if (shown)
        setGeometry(placed);
    if (modal)
        modal->installEventFilter(this);
}

bool HelpViewer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_dialog.data() && event->type() == QEvent::Hide) {
        m_dialog->removeEventFilter(this);
        m_dialog = nullptr;
        const QRect placed = geometry();
        const bool shown = isVisible();
        setParent(nullptr, Qt::Window);
        if (shown) {
            setGeometry(placed);
            show();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void HelpViewer::pageChanged()
{
    const QString title = m_browser->documentTitle().trimmed();
    setWindowTitle(title.isEmpty() ? PlatformMessages::help() : title);
    m_back->setEnabled(m_browser->isBackwardAvailable());
    m_forward->setEnabled(m_browser->isForwardAvailable());
}
