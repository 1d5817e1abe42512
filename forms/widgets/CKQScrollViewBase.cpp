/*
 * Gives the form views their zoom, scrolling, painting frame, hosted field editor and shared edit
 * commands. The zoom is worked out once from the screen height, the screen's DPI and the profile
 * (InitZoom), which reads the section set by SetSettingsSection, so the section must be set first.
 * Scroll ranges and positions use document lengths mapped at the base DPI, because the zoom
 * already carries the screen scaling. installFieldEditor sets the store and the editor that the
 * shared commands and the text places need; without both, those commands are not handled. A
 * derived view supplies the drawing (OnDraw) and the print overrides, which here give nothing.
 */
#include "forms/widgets/CKQScrollViewBase.h"

#include "forms/model/FormsEnvironment.h"
#include "forms/model/FormsMessages.h"
#include "forms/widgets/FieldEditWidget.h"
#include "platform/model/Document.h"
#include "platform/render/QPainterCanvas.h"
#include "platform/widgets/CommandRouter.h"
#include "platform/widgets/MdiFrame.h"
#include "resources/CommandIds.h"
#include "resources/Menus.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

namespace {

// The section of the screen-scaling override, read apart from the view's own settings section.
const QString kSettings = QStringLiteral("Settings");
constexpr int kBaseDpi = CKQScrollViewBase::BaseDpi;
// How long a status message stays (milliseconds).
constexpr int kStatusMessageTime = 5000;

}  // namespace

CKQScrollViewBase::CKQScrollViewBase(FormsEnvironment& environment, QWidget* parent)
    : View(parent), m_environment(environment)
{
    // The sheet is paper, white under a dark desktop theme too. A scroll area fills its
    // viewport with Base; Window serves whatever paints the viewport as a plain widget.
    viewport()->setAutoFillBackground(true);
    QPalette colors = viewport()->palette();
    colors.setColor(QPalette::Window, Qt::white);
    colors.setColor(QPalette::Base, Qt::white);
    viewport()->setPalette(colors);
}

CKQScrollViewBase::~CKQScrollViewBase() = default;

// ---------------------------------------------------------------------------------------
// Zoom

void CKQScrollViewBase::SetSettingsSection(const QString& section)
{
    m_settingsSection = section;
}

// Falls back to the primary screen while the widget is on none; with no screen at all the info is
// marked unavailable, and InitZoom then uses the base DPI.
CKQScrollViewBase::ScreenInfo CKQScrollViewBase::screenInfo() const
{
    ScreenInfo info;
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        info.available = false;
        return info;
    }
    info.height = screen->geometry().height();
    info.dpiX = int(std::lround(screen->logicalDotsPerInchX()));
    return info;
}

// Lower screens get a bigger factor, and each bound is strict: a height of 600 gives 18 (15 with
// version62OrLater), 490 gives 18, 1080 gives 14 (11).
int CKQScrollViewBase::DefaultZoomFactor(int screenHeight, bool version62OrLater)
{
    int factor = 14;
    if (screenHeight < 490)
        factor = 22;
    else if (screenHeight < 610)
        factor = 18;
    else if (screenHeight < 770)
        factor = 16;
    return version62OrLater ? factor - 3 : factor;
}

// Turns a zoom back into a profile factor for the given screen percent, rounding up and never
// below 1; zoom 14 at 125 percent gives (1400 + 124) / 125 = 12. A percent of zero or less returns
// the zoom unchanged.
int CKQScrollViewBase::ZoomFactorFor(int zoom, int screenPercent)
{
    if (screenPercent <= 0)
        return zoom;
    const int factor = (zoom * 100 + screenPercent - 1) / screenPercent;
    return std::max(1, factor);
}

// Reads an entry from this view's own settings section.
int CKQScrollViewBase::profileInt(const char* entry, int defaultValue) const
{
    return m_environment.profileInt(m_settingsSection, QString::fromLatin1(entry), defaultValue);
}

// The stored ZoomFactor wins over the height-based default; the factor in use and the screen
// percent are written back for other readers. Example: a screen at 1.5 times the base DPI gives
// percent 150, and factor 14 then gives zoom 150 * 14 / 100 = 21 before clamping.
void CKQScrollViewBase::InitZoom()
{
    const ScreenInfo screen = screenInfo();
    const int defaultFactor = DefaultZoomFactor(screen.height, screen.version62OrLater);
    int factor = m_environment.profileInt(m_settingsSection, QStringLiteral("ZoomFactor"), defaultFactor);
    if (factor <= 0)
        factor = defaultFactor;  // a broken setting must not give a zero or negative zoom
    // Held until the function returns, so the writes below go out as one batch.
    const auto batch = m_environment.settingsBatch();
    m_environment.writeProfileInt(m_settingsSection, QStringLiteral("ZoomFactorLU"), factor);

    const int dpi = screen.available && screen.dpiX > 0 ? screen.dpiX : kBaseDpi;
    int percent = MetricMapper::mulDiv(100, dpi, kBaseDpi);
    m_environment.writeProfileInt(m_settingsSection, QStringLiteral("WinFormScaledFactor"), percent);
    // The override defaults to the measured percent, so a missing entry keeps it, and a zero or
    // negative entry is ignored.
    const int override = m_environment.profileInt(kSettings, QStringLiteral("WinFormScaledFactorOv"), percent);
    if (override > 0)
        percent = override;
    m_screenPercent = percent;

    // The zoom commands keep the zoom within 10 to 25; so does the start.
    const int zoom = int(int64_t(percent) * factor / 100);
    m_zoom = int16_t(std::clamp(zoom, ZoomMin, ZoomMax));
}

// Does no bounds check itself; OnCommand only calls it while the zoom is inside its range. The new
// zoom is saved as a factor for the next start, the layout is marked stale, and the view returns
// to the top left.
void CKQScrollViewBase::changeZoom(int step)
{
    m_zoom = int16_t(m_zoom + step);
    m_environment.writeProfileInt(m_settingsSection, QStringLiteral("ZoomFactor"),
                                  ZoomFactorFor(m_zoom, m_screenPercent));
    m_layoutValid = false;
    viewport()->repaint();
    ScrollToPosition(QPoint(0, 0));
}

// ---------------------------------------------------------------------------------------
// Scrolling

void CKQScrollViewBase::SetScrollSizes(QSize total, QSize page, QSize line)
{
    m_total = total;
    // A page size of zero or less becomes a tenth of the total, and a line size a tenth of the
    // page; a total height of 2970 gives a page of 297 and a line of 29.
    m_page = QSize(page.width() > 0 ? page.width() : total.width() / 10,
                   page.height() > 0 ? page.height() : total.height() / 10);
    m_line = QSize(line.width() > 0 ? line.width() : m_page.width() / 10,
                   line.height() > 0 ? line.height() : m_page.height() / 10);
    updateScrollRanges();
}

// Each range is the scaled total minus the visible size, never below 0, so a view larger than the
// sheet does not scroll. The steps are at least 1 pixel so that tiny sizes still move.
void CKQScrollViewBase::updateScrollRanges()
{
    const MetricMapper mapper = documentMapper();
    const QSize visible = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, mapper.lengthToDeviceX(m_total.width()) - visible.width()));
    verticalScrollBar()->setRange(0, std::max(0, mapper.lengthToDeviceY(m_total.height()) - visible.height()));
    horizontalScrollBar()->setPageStep(std::max(1, mapper.lengthToDeviceX(m_page.width())));
    verticalScrollBar()->setPageStep(std::max(1, mapper.lengthToDeviceY(m_page.height())));
    horizontalScrollBar()->setSingleStep(std::max(1, mapper.lengthToDeviceX(m_line.width())));
    verticalScrollBar()->setSingleStep(std::max(1, mapper.lengthToDeviceY(m_line.height())));
}

QPoint CKQScrollViewBase::GetScrollPosition() const
{
    const MetricMapper mapper = documentMapper();
    // The document's y grows upward, so scrolling down gives a negative position; ScrollToPosition
    // negates it back.
    return QPoint(mapper.lengthFromDeviceX(horizontalScrollBar()->value()),
                  -mapper.lengthFromDeviceY(verticalScrollBar()->value()));
}

void CKQScrollViewBase::ScrollToPosition(QPoint position)
{
    // The scroll bars keep the position inside the range.
    const MetricMapper mapper = documentMapper();
    horizontalScrollBar()->setValue(mapper.lengthToDeviceX(position.x()));
    verticalScrollBar()->setValue(mapper.lengthToDeviceY(-position.y()));
}

// The zoom carries the screen's scaling; the mapping must not apply it again.
MetricMapper CKQScrollViewBase::documentMapper() const
{
    return MetricMapper(kBaseDpi, kBaseDpi);
}

MetricMapper CKQScrollViewBase::screenMapper() const
{
    // Shifts by the scroll offset, so document coordinates land at their place in the visible
    // viewport.
    return MetricMapper(kBaseDpi, kBaseDpi, -scrollOffsetPixels());
}

DeviceMetrics CKQScrollViewBase::screenMetrics() const
{
    return DeviceMetrics{kBaseDpi, kBaseDpi};
}

void CKQScrollViewBase::scrollContentsBy(int dx, int dy)
{
    viewport()->scroll(dx, dy);
    // The editor is a child of the viewport; it is placed again so that it stays on its box after
    // the scroll.
    if (m_editor)
        m_editor->updatePlacement();
}

void CKQScrollViewBase::resizeEvent(QResizeEvent* event)
{
    View::resizeEvent(event);
    // A new viewport size changes how far the sheet can scroll.
    updateScrollRanges();
}

void CKQScrollViewBase::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp) {
        const QPoint position = GetScrollPosition();
        // PageDown lowers y because the document's y grows upward; the scroll bars clamp the
        // result.
        const int step = event->key() == Qt::Key_PageDown ? -PageScroll : PageScroll;
        ScrollToPosition(QPoint(position.x(), position.y() + step));
        event->accept();
        return;
    }
    View::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------
// Focus and the editor

void CKQScrollViewBase::focusInEvent(QFocusEvent* event)
{
    View::focusInEvent(event);
    // A view being left (its tab no longer shows) may get the focus for a moment while the
    // keyboard moves on: it must not write the status bar, the help context or the last
    // document kind, nor take the keyboard back.
    if (isActiveView())
        OnSetFocus();
}

void CKQScrollViewBase::OnActivateView(bool activate, View* activateView, View* deactiveView)
{
    View::OnActivateView(activate, activateView, deactiveView);
    // Activation runs the focus work even when no focus event follows.
    if (activate)
        OnSetFocus();
}

void CKQScrollViewBase::focusFieldEditor()
{
    if (m_editor)
        m_editor->setFocus(Qt::OtherFocusReason);
}

void CKQScrollViewBase::installFieldEditor(FieldEditWidget* editor, Document* document, int controlId,
                                           int contextMenuId, uint32_t textColor, uint32_t backColor)
{
    // The store and the editor are registered before InitFieldEdit, which is given the view's
    // metrics and its current zoom.
    CKqEditWindow& fields = editor->store();
    setFieldStore(&fields);
    setFieldEditor(editor);
    editor->InitFieldEdit(controlId, document, contextMenuId, screenMetrics(), zoom(), textColor, backColor);
    // The editor shows the field it stands on from the start: what the clerk types there
    // begins with that text and reaches the store.
    editor->setText(fields.GetFieldText(fields.GetCurrentField(), fields.GetCurrentRow()));
}

// ---------------------------------------------------------------------------------------
// Painting

void CKQScrollViewBase::OnDraw(Canvas&) {}

void CKQScrollViewBase::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const MetricMapper mapper = screenMapper();
    // Beside the paper the view is grey out to its edges at every zoom; the drawing's own
    // grey ends a fixed distance beside the paper, short of a wide window at small zooms.
    const int rightOfPaper = mapper.toDeviceX(PaperWidthMm * zoom());
    // Both bounds go through the screen mapper, so the grey follows the scroll position; it is
    // filled before OnDraw, which paints over it.
    const int belowPaper = mapper.toDeviceY(-PaperLengthMm * zoom());
    const QRect all = viewport()->rect();
    painter.fillRect(QRect(QPoint(rightOfPaper, all.top()), all.bottomRight()), QColor(0x80, 0x80, 0x80));
    painter.fillRect(QRect(QPoint(all.left(), belowPaper), all.bottomRight()), QColor(0x80, 0x80, 0x80));
    QPainterCanvas canvas(painter, mapper, false);
    // Tells the canvas which part needs repainting.
    canvas.setPaintedArea(event->rect());
    OnDraw(canvas);
}

// ---------------------------------------------------------------------------------------
// FieldEditorHost

QWidget* CKQScrollViewBase::editorParent()
{
    return viewport();
}

QPoint CKQScrollViewBase::scrollOffsetPixels() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QRect CKQScrollViewBase::viewScreenRect() const
{
    return QRect(viewport()->mapToGlobal(QPoint(0, 0)), viewport()->size());
}

void CKQScrollViewBase::showStatusMessage(const QString& text)
{
    auto* frame = qobject_cast<QMainWindow*>(window());
    // With no main window or status bar the message is dropped.
    QStatusBar* bar = frame ? frame->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!bar)
        return;
    // The main frame's message pane, where the program's idle text stands; its status
    // panes leave no room for a temporary message of the bar itself.
    QLabel* pane = bar->findChild<QLabel*>(QStringLiteral("statusPane0"));
    if (!pane) {
        bar->showMessage(text, kStatusMessageTime);
        return;
    }
    const QString before = pane->text();
    pane->setText(text);
    // The pane is restored only if it still shows this text, so a newer message is not wiped. The
    // pane is the timer's context, so a deleted pane cancels the restore.
    QTimer::singleShot(kStatusMessageTime, pane, [pane, text, before] {
        if (pane->text() == text)
            pane->setText(before);
    });
}

MetricRect CKQScrollViewBase::fieldTextRect(int index, int row) const
{
    // An empty rectangle when there is no store or no such box; otherwise the store's device box
    // converted at the base DPI.
    if (!m_store || !m_store->HasBox(index, row))
        return {};
    const FieldRect box = m_store->BoxRect(index, row);
    const MetricMapper mapper = documentMapper();
    return {mapper.fromDeviceX(box.left), mapper.fromDeviceY(box.top), mapper.fromDeviceX(box.right),
            mapper.fromDeviceY(box.bottom)};
}

std::optional<MetricRect> CKQScrollViewBase::fieldTextRectAtZoom(int, int, int) const
{
    // The base knows no per-zoom or print rectangles, so its fieldTextPlaces gives only what
    // derived views override.
    return std::nullopt;
}

std::optional<MetricRect> CKQScrollViewBase::fieldPrintTextRect(int, int, const FormPrintSettings&) const
{
    return std::nullopt;
}

QVector<FieldEditorHost::TextPlace> CKQScrollViewBase::fieldTextPlaces(int index, int row) const
{
    // One place for each zoom from ZoomMin to ZoomMax for which both a rectangle and a screen font
    // exist, plus the printed place when print settings exist and the print rectangle has a
    // positive width.
    QVector<TextPlace> places;
    if (!m_store || !m_store->HasBox(index, row))
        return places;
    for (int zoom = ZoomMin; zoom <= ZoomMax; ++zoom) {
        const std::optional<MetricRect> rect = fieldTextRectAtZoom(index, row, zoom);
        const std::optional<LogFont> font = m_store->ScreenFontAtZoom(index, row, zoom);
        if (rect && font)
            places.append({*font, *rect, documentMapper()});
    }
    // On the paper with the print fonts of the printer font factor, where the print places it.
    if (const std::optional<FormPrintSettings> settings = printSettings()) {
        const std::optional<MetricRect> rect = fieldPrintTextRect(index, row, *settings);
        const std::optional<LogFont> font = m_store->PrintFontAtFactor(index, row, settings->printerFontFactor);
        if (rect && font && rect->right > rect->left)
            places.append({*font, *rect, MetricMapper(PaperDpi, PaperDpi), false});
    }
    return places;
}

QStringList CKQScrollViewBase::BoxesNotFittingAt(int printerFontFactor) const
{
    // Works on a copy of the print settings with another font factor, so a factor can be tested
    // before it is chosen.
    std::optional<FormPrintSettings> settings = printSettings();
    if (!settings)
        return {};
    settings->printerFontFactor = printerFontFactor;
    return BoxesNotFitting(*settings);
}

QStringList CKQScrollViewBase::BoxesOutside(int page, const FormPrintSettings& settings,
                                            const MetricRect& printableArea) const
{
    QStringList names;
    // Each box name is listed once, in the order it is first found.
    for (const PlacedText& text : PrintableAreaCheck::Outside(printedTexts(page, settings), printableArea)) {
        const QString name = printedBoxName(text, page);
        if (!names.contains(name))
            names.append(name);
    }
    return names;
}

QStringList CKQScrollViewBase::BoxesNotFitting(const FormPrintSettings& settings) const
{
    if (!m_store)
        return {};
    QStringList names;
    // Checks every page, from 1 to the store's row count. namingPage may name a different page
    // than the one checked, and the name is formed with that page, so one box on two pages is
    // listed twice.
    for (int page = 1; page <= m_store->GetRowCount(); ++page) {
        for (const PlacedText& text : overfullTexts(page, settings)) {
            const int named = namingPage(text, page);
            const QString name = FormsMessages::boxOnPage().arg(printedBoxName(text, named)).arg(named);
            if (!names.contains(name))
                names.append(name);
        }
    }
    return names;
}

// The base prints nothing, so its checks find no box outside or overfull.
QVector<PlacedText> CKQScrollViewBase::printedTexts(int page, const FormPrintSettings& settings) const
{
    (void)page;
    (void)settings;
    return {};
}

QVector<PlacedText> CKQScrollViewBase::overfullTexts(int page, const FormPrintSettings& settings) const
{
    (void)page;
    (void)settings;
    return {};
}

QString CKQScrollViewBase::printedBoxName(const PlacedText& text, int page) const
{
    (void)page;
    // Without a derived name, a text is named by its field number alone.
    return FormsMessages::fieldNumber().arg(text.field);
}

int CKQScrollViewBase::namingPage(const PlacedText& text, int page) const
{
    (void)text;
    return page;
}

std::optional<FormPrintSettings::Form> CKQScrollViewBase::printedForm() const
{
    if (const std::optional<FormPrintSettings> settings = printSettings())
        return settings->form;
    return std::nullopt;
}

void CKQScrollViewBase::scrollByWheel(QWheelEvent* event)
{
    View::wheelEvent(event);
}

void CKQScrollViewBase::routeCommand(int id)
{
    // Goes through the router when there is one, so other handlers see the command; otherwise the
    // view handles it itself.
    if (CommandRouter* router = CommandRouter::instance())
        router->execute(id);
    else
        OnCommand(id);
}

bool CKQScrollViewBase::showContextMenu(int menuId, const QPoint& globalPos, QWidget* owner)
{
    CommandRouter* router = CommandRouter::instance();
    // False with no router or an unknown menu, leaving the caller to do without a menu.
    if (!router || !Menus::find(menuId))
        return false;
    router->showContextMenu(menuId, globalPos, owner);
    return true;
}

// ---------------------------------------------------------------------------------------
// Commands

bool CKQScrollViewBase::OnCommand(int id)
{
    switch (id) {
    case IdZoomIn:
        // At a bound the command is still taken as handled, but nothing changes.
        if (m_zoom < ZoomMax)
            changeZoom(+1);
        return true;
    case IdZoomOut:
        if (m_zoom > ZoomMin)
            changeZoom(-1);
        return true;
    // Edit and format commands are handled only once both a store and an editor are installed.
    default: return m_store && m_editor && onSharedCommand(id);
    }
}

bool CKQScrollViewBase::onSharedCommand(int id)
{
    switch (id) {
    case Cmd::EditCopy: m_editor->copy(); return true;
    // The editor hands what these change to the store, which marks the document; so do the
    // format commands below.
    case Cmd::EditCut: m_editor->cut(); return true;
    case Cmd::EditPaste: m_editor->Paste(); return true;
    case Cmd::EditUndo: m_editor->undo(); return true;
    case Cmd::EditSelectAll: m_editor->SelectAllCharacters(); return true;
    case Cmd::EditInsertMode:
        // Switches between insert mode (1) and overwrite mode (0).
        m_store->SetInsertMode(m_store->GetInsertMode() ? 0 : 1);
        UpdateStatusBar();  // the typing-mode pane shows the new mode
        return true;
    case Cmd::FontBigger: m_store->FontBigger(); return true;
    case Cmd::FontSmaller: m_store->FontSmaller(); return true;
    case Cmd::FontBold: m_store->ToggleBold(); return true;
    case Cmd::AlignLeft: m_store->AlignLeft(); return true;
    case Cmd::AlignCenter: m_store->AlignCenter(); return true;
    case Cmd::AlignRight: m_store->AlignRight(); return true;
    default: return false;
    }
}

bool CKQScrollViewBase::OnUpdateCommand(CommandUI& ui)
{
    switch (ui.id) {
    // The zoom items are greyed out at the bounds, matching the checks in OnCommand.
    case IdZoomIn: ui.SetEnabled(m_zoom < ZoomMax); return true;
    case IdZoomOut: ui.SetEnabled(m_zoom > ZoomMin); return true;
    default: return m_store && m_editor && onUpdateSharedCommand(ui);
    }
}

bool CKQScrollViewBase::onUpdateSharedCommand(CommandUI& ui)
{
    switch (ui.id) {
    case Cmd::EditCopy:
    case Cmd::EditCut:
    case Cmd::EditPaste:
    case Cmd::EditSelectAll: ui.SetEnabled(true); return true;
    case Cmd::EditUndo: ui.SetEnabled(m_editor->canUndo()); return true;
    case Cmd::EditInsertMode:
        // The item names the mode that the command will switch to, not the current one.
        ui.SetText(m_store->GetInsertMode() ? FormsMessages::insertModeOffMenuText()
                                            : FormsMessages::insertModeOnMenuText());
        return true;
    case Cmd::FontBigger: ui.SetEnabled(m_store->CanFontBigger()); return true;
    case Cmd::FontSmaller: ui.SetEnabled(m_store->CanFontSmaller()); return true;
    case Cmd::FontBold: ui.SetCheck(m_store->IsBold()); return true;
    case Cmd::AlignLeft: ui.SetRadio(m_store->IsAlignedLeft()); return true;
    case Cmd::AlignCenter: ui.SetRadio(m_store->IsAlignedCenter()); return true;
    case Cmd::AlignRight: ui.SetRadio(m_store->IsAlignedRight()); return true;
    default: return false;  // the save command's state is the framework's
    }
}
