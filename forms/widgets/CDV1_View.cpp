/*
 * Wires the D.V.1 form's documents, rules and painters to a scrolling Qt view that shows one page
 * at a time. The document's field store is reached only through GetDocument, which can yield
 * nothing, so nearly every method first checks the store and does nothing without it.
 * PrepareLayout turns the zoomed paper rectangles into device pixels and hands them and the screen
 * fonts to the store; LayoutPageFields then picks the odd- or even-page table for CurrentPage, and
 * GotoField moves the store's cursor and the editor. Painting, printing and overflow checks all
 * build a Dv1PageTextPainter from the store and textInputs, so screen and paper share one drawing
 * path.
 */
#include "forms/widgets/CDV1_View.h"

#include "forms/model/CDV1_Doc.h"
#include "forms/model/Dv1BlankFormTables.h"
#include "forms/model/Dv1Geometry.h"
#include "forms/model/Dv1PageCalculation.h"
#include "forms/model/FormsEnvironment.h"
#include "forms/model/FormsMessages.h"
#include "forms/widgets/CKWBEditWindow_DV1.h"
#include "forms/widgets/FormPrintCommand.h"
#include "platform/model/MessageBox.h"
#include "resources/CommandIds.h"
#include "resources/StringTable.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>

namespace {

// The profile section that holds the view's settings; print setup is given the same section.
const QString kSection = QStringLiteral("DV1Form_Defaults");
// String-table ids loaded into the typing-mode pane, picked by the store's insert mode.
constexpr int kStringInsert = 101;
constexpr int kStringOverwrite = 102;
// Pane numbers passed to the status sink, matching its 1 page and 2 typing mode convention.
constexpr int kPanePage = 1;
constexpr int kPaneMode = 2;

// Maps a page to the store row that holds it: 0 or below become row 1, so 0 gives 1 and 3 gives 3.
int RowOfPage(int page)
{
    return page <= 1 ? 1 : page;
}

}  // namespace

CDV1_View::CDV1_View(FormsEnvironment& environment, QWidget* parent)
    : CKQScrollViewBase(environment, parent), m_blankForm(ZoomMin)
{
    // Set before InitZoom and the profile read that follow.
    SetSettingsSection(kSection);
    InitZoom();
    // The profile gives an int, so the colour is stored and read back as int and cast to the
    // 0x00BBGGRR value.
    EditTextColor = uint32_t(profileInt("EditTextColor", int(DefaultEditTextColor)));
    m_blankForm.setZoom(zoom());
    CurrentPage = 1;
    HoverKind = 0;
    // Marked invalid so that the first paint runs PrepareLayout before anything is drawn.
    setLayoutValid(false);
    environment.setHelpContext(ViewHelpContext);
    // Tracking is needed for mouseMoveEvent to arrive without a button held, which the hover
    // cursor depends on.
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::ArrowCursor);
}

// The editor is a child of the drawing area: it goes with it and detaches itself from the
// store, which lives on in the document.
CDV1_View::~CDV1_View() = default;

CDV1_Doc* CDV1_View::GetDocument() const
{
    // A document of another class gives nullptr; callers treat that like having no document.
    return dynamic_cast<CDV1_Doc*>(View::GetDocument());
}

CKqEditWindow* CDV1_View::store() const
{
    CDV1_Doc* document = GetDocument();
    // The store belongs to the document; the view keeps only the pointer it hands out here.
    return document ? &document->FieldStore() : nullptr;
}

void CDV1_View::setScrollSizes()
{
    // Both sizes grow with the zoom: at zoom 3 the document is 615 by 1050 with steps of 150 by
    // 210, or the profile's DocWidth and DocLength times 3.
    const int z = zoom();
    SetScrollSizes(QSize(profileInt("DocWidth", 205) * z, profileInt("DocLength", 350) * z), QSize(50 * z, 70 * z));
}

// ---------------------------------------------------------------------------------------
// First update and focus

void CDV1_View::OnInitialUpdate()
{
    // The base runs first; without a CDV1_Doc the view stays without store, sizes or message.
    CKQScrollViewBase::OnInitialUpdate();
    CDV1_Doc* document = GetDocument();
    if (!document)
        return;
    setFieldStore(&document->FieldStore());
    setScrollSizes();
    ScrollToPosition(QPoint(0, 0));
    if (document->DocumentErrorId != CDV1_Doc::ErrorNone) {
        QApplication::beep();
        // A load error is shown once, after the store is attached and the view is at the top.
        MessageBox::show(StringTable::load(document->DocumentErrorId), MessageBox::Ok);
    }
}

void CDV1_View::OnSetFocus()
{
    // The status bar reflects this view's store each time it gets focus.
    UpdateStatusBar();
    // The D.V.1's own kind: File Open offers its files first, and no Einheitspapier takes
    // a variant from it.
    environment().setLastNewDocumentKind(Dv1FormRules::DocumentKind);
    // Back from another document, F1 opens the page of this view's field again.
    if (CKqEditWindow* fields = store())
        environment().setHelpContext(Dv1HelpId(fields->GetCurrentField(), fields->GetCurrentRow()));
    focusFieldEditor();
}

// ---------------------------------------------------------------------------------------
// Painting and layout

void CDV1_View::createEditWindow()
{
    // The editor is made only once, and only when a store exists; both paint paths call this
    // before laying out.
    CKqEditWindow* fields = store();
    if (m_editWindow || !fields)
        return;
    m_editWindow = new CKWBEditWindow_DV1(*fields, this);
    installFieldEditor(m_editWindow, GetDocument(), EditorControlId, EditorContextMenuId, EditTextColor,
                       EditorBackColor);
}

void CDV1_View::paintEvent(QPaintEvent* event)
{
    // The layout may scroll the view; the drawing's mapping is taken only afterwards.
    createEditWindow();
    if (!isLayoutValid())
        PrepareLayout();
    CKQScrollViewBase::paintEvent(event);
}

// OnDraw prepares the same way as paintEvent, so whichever path draws first sees an editor and
// valid rectangles.
void CDV1_View::OnDraw(Canvas& canvas)
{
    createEditWindow();
    if (!isLayoutValid())
        PrepareLayout();
    DrawPage(canvas, CurrentPage);
}

Dv1PageTextInputs CDV1_View::textInputs() const
{
    const CDV1_Doc* document = GetDocument();
    // Without a document the question answers are empty.
    return {zoom(), EditTextColor, document ? document->QuestionAnswers : QByteArray()};
}

void CDV1_View::DrawPage(Canvas& canvas, int page, const Dv1PageTarget& target) const
{
    // With a store the painter draws form and texts for screen or paper; without one only the
    // screen gets the blank form, and a print target gets nothing.
    if (const CKqEditWindow* fields = store()) {
        Dv1PageTextPainter(*fields, textInputs()).DrawPage(canvas, m_blankForm, page, target);
    } else if (target.kind == Dv1PageTarget::Kind::Screen) {
        m_blankForm.FillBesideThePaper(canvas);
        m_blankForm.DrawPage(canvas, page);
    }
}

void CDV1_View::PrepareLayout()
{
    // A zoom below ZoomMin, such as one read from the profile, is reset before anything is scaled
    // by it.
    if (zoom() < ZoomMin)
        InitZoom();
    const int z = zoom();
    setScrollSizes();
    m_blankForm.setZoom(z);

    const MetricMapper mapper = documentMapper();
    // Paper units are tenths of a himetric unit's scale: x1 = 25 becomes 250 himetric and then the
    // mapper's device x.
    auto toPixels = [&mapper](const PaperRect& r) {
        return FieldRect{mapper.himetricToDeviceX(r.x1 * 10), mapper.himetricToDeviceY(r.y1 * 10),
                         mapper.himetricToDeviceX(r.x2 * 10), mapper.himetricToDeviceY(r.y2 * 10)};
    };
    PaperRect rect;
    // Tables for both continuation-page kinds are built at once (page 2 even, page 3 odd), so
    // turning pages only swaps tables.
    for (int field = 0; field < Dv1Field::PageFieldCount; ++field) {
        GetScreenRect(field, rect, 2);
        m_evenDeviceRects[std::size_t(field)] = toPixels(rect);
        GetScreenRect(field, rect, 3);
        m_oddDeviceRects[std::size_t(field)] = toPixels(rect);
    }

    CKqEditWindow* fields = store();
    if (m_editWindow && fields) {
        // The cursor is read before rectangles and fonts change so it can be selected again
        // afterwards.
        int field = fields->GetCurrentField();
        int row = fields->GetCurrentRow();

        for (int index = 0; index < Dv1Field::FrontFieldCount; ++index) {
            // The front page's fields use the page 1 rectangles, check boxes included when the
            // index falls in their range.
            GetScreenRect(index, rect, 1);
            fields->SetFieldRectFrom(index, toPixels(rect));
        }
        LayoutPageFields(CurrentPage);
        // Fonts are made after all rectangles are set, for the new zoom.
        fields->CreateScreenFonts(screenMetrics(), z);
        // Back on the field the clerk was on, at its new size and font; a cursor that is not
        // on the page shown starts at its field 0.
        if (row != RowOfPage(CurrentPage) || !Dv1FormRules::IsEnterable(field, CurrentPage)) {
            // Example: on page 1 with the cursor on row 3, the editor goes to field 0 of row 1.
            field = 0;
            row = RowOfPage(CurrentPage);
        }
        fields->SelectField(field, row);
        // A view laid out while its tab does not show leaves the keyboard where it is.
        if (isActiveView())
            m_editWindow->setFocus(Qt::OtherFocusReason);
    }
    // Set even without store or editor, so a view without document does not lay out on every
    // paint.
    setLayoutValid(true);
}

void CDV1_View::GetScreenRect(int index, PaperRect& rect, int page) const
{
    // Pages below 1 are treated as the front page.
    if (page < 1)
        page = 1;
    // Check boxes live only on page 1; their square is copied into a PaperRect.
    if (page == 1 && index >= FirstCheckBoxIndex && index < FirstCheckBoxIndex + Dv1Field::CheckBoxCount) {
        const Dv1CheckBoxSquare s = Dv1CheckBoxRect(index - FirstCheckBoxIndex, zoom());
        rect = {s.x1, s.y1, s.x2, s.y2};
        return;
    }
    rect = Dv1ScreenRect(index, page, zoom());
}

void CDV1_View::GetPrintRect(int index, MetricRect& rect, int page, const FormPrintSettings& settings) const
{
    // Goes through the painter's print placement, the same one printing and overflow checks use.
    rect = Dv1PageTextPainter::PrintRect(index, page, Dv1PageTarget::Print(settings, page));
}

// Works on CurrentPage; every caller here sets CurrentPage first or passes it.
void CDV1_View::LayoutPageFields(int)
{
    CKqEditWindow* fields = store();
    if (!fields)
        return;
    // Page 1 is odd and takes the odd table too.
    const auto& rects = CurrentPage % 2 == 1 ? m_oddDeviceRects : m_evenDeviceRects;
    for (int column = 0; column < Dv1Field::PageFieldCount; ++column)
        fields->SetColumnRectFrom(column, rects[std::size_t(column)]);
}

void CDV1_View::DrawFrontPage(Canvas& canvas)
{
    m_blankForm.DrawFrontPage(canvas);
}

void CDV1_View::DrawEvenPage(Canvas& canvas)
{
    m_blankForm.DrawEvenPage(canvas);
}

void CDV1_View::DrawOddPage(Canvas& canvas)
{
    m_blankForm.DrawOddPage(canvas);
}

void CDV1_View::DrawFrontTexts(Canvas& canvas)
{
    if (const CKqEditWindow* fields = store())
        Dv1PageTextPainter(*fields, textInputs()).DrawFrontTexts(canvas, m_blankForm);
}

void CDV1_View::DrawCheckBoxCross(Canvas& canvas, int box, bool ticked, const FormPrintSettings& settings)
{
    Dv1PageTextPainter::DrawCheckBoxCross(canvas, box, ticked, Dv1PageTarget::Print(settings, 1));
}

void CDV1_View::DrawPageTexts(Canvas& canvas)
{
    if (const CKqEditWindow* fields = store())
        Dv1PageTextPainter(*fields, textInputs()).DrawPageTexts(canvas, CurrentPage);
}

MetricRect CDV1_View::fieldTextRect(int index, int row) const
{
    const CKqEditWindow* fields = store();
    if (!fields)
        return CKQScrollViewBase::fieldTextRect(index, row);
    // Row 0 stands for the store's current row; the row then maps to its page.
    if (row == 0)
        row = fields->GetCurrentRow();
    return Dv1PageTextPainter::ScreenTextRect(index, RowOfPage(row), zoom());
}

// Like fieldTextRect but at any zoom, and with no result at all instead of the base's rectangle
// when there is no store.
std::optional<MetricRect> CDV1_View::fieldTextRectAtZoom(int index, int row, int zoom) const
{
    const CKqEditWindow* fields = store();
    if (!fields)
        return std::nullopt;
    if (row == 0)
        row = fields->GetCurrentRow();
    return Dv1PageTextPainter::ScreenTextRect(index, RowOfPage(row), zoom);
}

std::optional<MetricRect> CDV1_View::fieldPrintTextRect(int index, int row, const FormPrintSettings& settings) const
{
    const CKqEditWindow* fields = store();
    if (!fields)
        return std::nullopt;
    if (row == 0)
        row = fields->GetCurrentRow();
    // The page decides which page kind's print offsets place the rectangle.
    const int page = RowOfPage(row);
    return Dv1PageTextPainter::PrintRect(index, page, Dv1PageTarget::Print(settings, page));
}

std::optional<FormPrintSettings> CDV1_View::printSettings() const
{
    return FormPrintSettings::read(environment(), FormPrintSettings::Form::Dv1);
}

QString CDV1_View::fieldAccessibleName(int index, int row) const
{
    // Front-page fields look up their caption through a per-field index into the caption table;
    // simplified joins captions that span lines.
    if (row <= 1 && index >= 0 && index < Dv1Field::FrontFieldCount)
        return QString::fromUtf8(Dv1FrontCaptions[std::size_t(Dv1FrontFieldCaptions[std::size_t(index)])]).simplified();
    // The goods-item numbers of the two columns; the amounts' boxes carry only their line
    // numbers on the form.
    if (row > 1 && (index == 0 || index == 28))
        return QString::fromUtf8(Dv1PageCaptions[36]);
    // Any other field is named by its number through the message pattern.
    return FormsMessages::fieldNumber().arg(index);
}

QRect CDV1_View::fieldViewportRect(int field, int page) const
{
    PaperRect rect;
    GetScreenRect(field, rect, page);
    const MetricMapper mapper = documentMapper();
    // The same paper-to-device conversion as PrepareLayout, then moved by the scroll offset to be
    // relative to the viewport.
    const QPoint topLeft(mapper.himetricToDeviceX(rect.x1 * 10), mapper.himetricToDeviceY(rect.y1 * 10));
    const QPoint bottomRight(mapper.himetricToDeviceX(rect.x2 * 10), mapper.himetricToDeviceY(rect.y2 * 10));
    return QRect(topLeft, bottomRight).translated(-scrollOffsetPixels());
}

// ---------------------------------------------------------------------------------------
// Status bar

void CDV1_View::UpdateStatusBar()
{
    const CKqEditWindow* fields = store();
    // Needs both a sink and a store; without either the bar is left as it was.
    if (!m_statusText || !fields)
        return;
    m_statusText(StringTable::load(fields->GetInsertMode() ? kStringInsert : kStringOverwrite), kPaneMode);
    // The page pane shows the current row of the row count, for example 2 of 5.
    m_statusText(QString::asprintf(FormsMessages::dv1StatusPage(), fields->GetCurrentRow(), fields->GetRowCount()),
                 kPanePage);
}

// ---------------------------------------------------------------------------------------
// Fields

int CDV1_View::GotoField(int field, int page)
{
    // Returns 0 in every case, also without a store.
    CKqEditWindow* fields = store();
    if (!fields)
        return 0;
    if (page < 1)
        page = 1;
    // Example: a field not enterable on page 3 becomes field 0 of page 3.
    if (!Dv1FormRules::IsEnterable(field, page))
        field = 0;
    // Taken before SelectField so it covers the old field's place, which is repainted below.
    const QRect left = fieldViewportRect(fields->GetCurrentField(), fields->GetCurrentRow());
    fields->SelectField(field, RowOfPage(page));
    // The field left shows its text again in the drawing.
    viewport()->update(left.adjusted(-2, -2, 2, 2));
    if (m_editWindow)
        m_editWindow->setFocus(Qt::OtherFocusReason);
    // Continuation pages set the editor's back colour on each visit.
    if (page >= 2)
        fields->SetBackColor(EditorBackColor);
    environment().setHelpContext(Dv1HelpId(field, page));
    UpdateStatusBar();
    // Scrolling comes last, after the editor has its new field and focus.
    fields->ScrollIntoView();
    return 0;
}

void CDV1_View::OnNextField()
{
    if (CKqEditWindow* fields = store())
        GotoField(Dv1FormRules::NextField(fields->GetCurrentField(), CurrentPage), CurrentPage);
}

void CDV1_View::OnPreviousField()
{
    if (CKqEditWindow* fields = store())
        GotoField(Dv1FormRules::PreviousField(fields->GetCurrentField(), CurrentPage), CurrentPage);
}

// ---------------------------------------------------------------------------------------
// Pages

void CDV1_View::goToPage(Dv1FormRules::PageCommand command)
{
    CKqEditWindow* fields = store();
    if (!fields)
        return;
    // The store's row count is the page count, one row per page.
    const int pageCount = fields->GetRowCount();
    // A refused command changes nothing, but the view is still repainted and the status bar
    // refreshed.
    if (Dv1FormRules::CanGo(command, CurrentPage, pageCount)) {
        CurrentPage = Dv1FormRules::TargetPage(command, CurrentPage, pageCount);
        // Column rectangles are swapped before GotoField so the editor lands in the new page's
        // box.
        LayoutPageFields(CurrentPage);
        GotoField(0, CurrentPage);
    }
    viewport()->repaint();
    UpdateStatusBar();
}

void CDV1_View::OnNextPage()
{
    goToPage(Dv1FormRules::PageCommand::Next);
}

void CDV1_View::OnPreviousPage()
{
    goToPage(Dv1FormRules::PageCommand::Previous);
}

void CDV1_View::OnFirstPage()
{
    goToPage(Dv1FormRules::PageCommand::First);
}

void CDV1_View::OnLastPage()
{
    goToPage(Dv1FormRules::PageCommand::Last);
}

void CDV1_View::OnAddPage()
{
    CDV1_Doc* document = GetDocument();
    if (!document)
        return;
    // The document decides whether a page can be added; on refusal the beep and status message are
    // all that happens.
    if (!document->AddPage()) {
        QApplication::beep();
        showStatusMessage(PageLimitMessage);
        return;
    }
    // The new page is the last one, so it is shown and the editor put on its field 0.
    CurrentPage = document->GetPageCount();
    LayoutPageFields(CurrentPage);
    GotoField(0, CurrentPage);
    viewport()->repaint();
    UpdateStatusBar();
}

// ---------------------------------------------------------------------------------------
// Calculation

void CDV1_View::CalculatePages()
{
    CDV1_Doc* document = GetDocument();
    if (!document)
        return;
    const std::optional<Dv1PageCalculation::AmountNotUnderstood> refused = document->CalculatePages();
    // No result means every amount was understood and nothing is shown.
    if (!refused)
        return;
    // The clerk is taken to the amount, sees it while told, and writes it anew there.
    if (refused->row != CurrentPage) {
        CurrentPage = refused->row;
        LayoutPageFields(CurrentPage);
    }
    GotoField(refused->field, refused->row);
    viewport()->repaint();
    UpdateStatusBar();
    // The message comes after the repaint, so the field with its amount is visible behind it.
    MessageBox::show(FormsMessages::dv1AmountNotUnderstood().arg(refused->text, QString::number(refused->row)),
                     MessageBox::Ok | MessageBox::IconWarning);
}

double CDV1_View::ParseAmount(const QString& text)
{
    return Dv1PageCalculation::ParseAmount(text);
}

QString CDV1_View::FormatAmount(double value)
{
    return Dv1PageCalculation::FormatAmount(value);
}

void CDV1_View::OnCalculatePages()
{
    CalculatePages();
    viewport()->repaint();
}

void CDV1_View::OnToggleFlag11a()
{
    // Written where the calculation reads it.
    const QString entry = QStringLiteral("Flag_DV1_11a");
    // A stored 1 becomes 0; any other value, a missing entry included, becomes 1.
    const int value = environment().profileInt(settingsSection(), entry, 0);
    environment().writeProfileInt(settingsSection(), entry, value == 1 ? 0 : 1);
}

// ---------------------------------------------------------------------------------------
// Mouse

Dv1FormRules::Hit CDV1_View::HitTest(QPoint viewportPoint) const
{
    // The inverse of the layout's mapping: viewport pixels plus scroll offset, to himetric,
    // divided by 10 into paper units.
    const QPoint point = viewportPoint + scrollOffsetPixels();
    const MetricMapper mapper = documentMapper();
    const int x = mapper.deviceToHimetricX(point.x()) / 10;
    const int y = mapper.deviceToHimetricY(point.y()) / 10;
    return Dv1FormRules::HitTest(x, y, CurrentPage, zoom());
}

void CDV1_View::mouseMoveEvent(QMouseEvent* event)
{
    // Reset on every move, so leaving a field clears the hover.
    HoverKind = 0;
    if (HitTest(event->position().toPoint()).kind == Dv1FormRules::Hit::Kind::Field)
        HoverKind = HoverOverField;
    // The cursor the system would ask for next: resource 328 over a field, else 326.
    viewport()->setCursor(HoverKind == HoverOverField ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The base sees moves only outside fields.
    if (HoverKind != HoverOverField)
        CKQScrollViewBase::mouseMoveEvent(event);
}

void CDV1_View::mousePressEvent(QMouseEvent* event)
{
    // Only a left click is handled here; other buttons, and left clicks on nothing, reach the
    // base.
    if (event->button() == Qt::LeftButton) {
        const Dv1FormRules::Hit hit = HitTest(event->position().toPoint());
        if (hit.kind == Dv1FormRules::Hit::Kind::Field) {
            GotoField(hit.index, CurrentPage);
            event->accept();
            return;
        }
        if (hit.kind == Dv1FormRules::Hit::Kind::CheckBox) {
            // The document changes the box's answer; the repaint shows the cross at once.
            if (CDV1_Doc* document = GetDocument())
                document->ClickCheckBox(hit.index);
            viewport()->repaint();
            event->accept();
            return;
        }
        // A left click outside every field and box beeps and is still passed to the base.
        QApplication::beep();
    }
    CKQScrollViewBase::mousePressEvent(event);
}

// ---------------------------------------------------------------------------------------
// Commands

bool CDV1_View::OnCommand(int id)
{
    // true means the command was handled here; anything unlisted goes to the base.
    switch (id) {
    case Cmd::NextField: OnNextField(); return true;
    case Cmd::PreviousField: OnPreviousField(); return true;
    case Cmd::NextPage: OnNextPage(); return true;
    case Cmd::PreviousPage: OnPreviousPage(); return true;
    case Cmd::FirstPage: OnFirstPage(); return true;
    case Cmd::LastPage: OnLastPage(); return true;
    case Cmd::AddPage: OnAddPage(); return true;
    case Cmd::Dv1PageCalculation: OnCalculatePages(); return true;
    case Cmd::Dv1Box11aToggle: OnToggleFlag11a(); return true;
    // The presets of the Einheitspapier have no counterpart here.
    case Cmd::EhPresets:
    // Both preset commands are swallowed so the base never acts on them.
    case Cmd::InsertPreset: return true;
    case Cmd::FilePrint: OnFilePrint(); return true;
    case Cmd::FilePrintSetup: FormPrintCommand::PrintSetup(this, environment(), kSection); return true;
    case Cmd::PrintMargins: OnMargins(); return true;
    default: return CKQScrollViewBase::OnCommand(id);
    }
}

bool CDV1_View::OnUpdateCommand(CommandUI& ui)
{
    const CKqEditWindow* fields = store();
    // Without a store the page commands are judged as for a single page.
    const int pageCount = fields ? fields->GetRowCount() : 1;
    using Dv1FormRules::PageCommand;
    switch (ui.id) {
    case Cmd::NextField:
    case Cmd::PreviousField:
    case Cmd::Dv1PageCalculation:
    case Cmd::Dv1Box11aToggle: ui.SetEnabled(fields != nullptr); return true;
    case Cmd::NextPage: ui.SetEnabled(Dv1FormRules::CanGo(PageCommand::Next, CurrentPage, pageCount)); return true;
    case Cmd::LastPage: ui.SetEnabled(Dv1FormRules::CanGo(PageCommand::Last, CurrentPage, pageCount)); return true;
    case Cmd::PreviousPage:
        ui.SetEnabled(Dv1FormRules::CanGo(PageCommand::Previous, CurrentPage, pageCount));
        return true;
    case Cmd::FirstPage: ui.SetEnabled(Dv1FormRules::CanGo(PageCommand::First, CurrentPage, pageCount)); return true;
    case Cmd::AddPage: {
        const CDV1_Doc* document = GetDocument();
        ui.SetEnabled(document && document->CanAddPage());
        return true;
    }
    case Cmd::InsertPreset:
        // Shown unchecked and disabled, matching OnCommand doing nothing for it.
        ui.SetCheck(false);
        ui.SetEnabled(false);
        return true;
    case Cmd::EhPresets: ui.SetEnabled(false); return true;
    case Cmd::FilePrint:
    case Cmd::FilePrintSetup:
    case Cmd::PrintMargins: ui.SetEnabled(true); return true;
    default: return CKQScrollViewBase::OnUpdateCommand(ui);
    }
}

// ---------------------------------------------------------------------------------------
// Printing

int CDV1_View::PageKind(int page)
{
    // The printed page kind comes from the print settings' rule for the D.V.1.
    return FormPrintSettings::SheetKind(FormPrintSettings::Form::Dv1, page);
}

void CDV1_View::OnFilePrint()
{
    CKqEditWindow* fields = store();
    if (!fields)
        return;
    CDV1_Doc* document = GetDocument();
    // The checks capture this view, so they run against the store as it is at print time.
    const FormPrintCommand::Form form{FormPrintSettings::Form::Dv1, QStringLiteral("D.V.1"),
                                      [this](int page, const FormPrintSettings& settings, const MetricRect& area) {
                                          return BoxesOutside(page, settings, area);
                                      },
                                      [this](const FormPrintSettings& settings) { return BoxesNotFitting(settings); }};
    // PrintPage is passed in as the page the dialog proposes; each copy is drawn through OnPrint.
    FormPrintCommand::PrintForm(
        this, environment(), form, *fields, document ? document->GetTitle() : QString(), PrintPage,
        [this](Canvas& canvas, int page, const FormPrintSettings& settings) { OnPrint(canvas, page, settings); });
    // Repaints once the print command returns, since the editor's text may have been taken for
    // printing.
    viewport()->update();
}

void CDV1_View::OnMargins()
{
    FormPrintCommand::EditMargins(this, environment(), FormPrintSettings::Form::Dv1);
}

void CDV1_View::OnPrint(Canvas& canvas, int page, const FormPrintSettings& settings) const
{
    // Without a store nothing is printed on this page.
    if (!store())
        return;
    // The same DrawPage as the screen, with a print target for this page's kind.
    DrawPage(canvas, page, Dv1PageTarget::Print(settings, page));
}

QVector<PlacedText> CDV1_View::printedTexts(int page, const FormPrintSettings& settings) const
{
    const CKqEditWindow* fields = store();
    // Without a store there are no placed texts and so no overflow either.
    if (!fields)
        return {};
    return Dv1PageTextPainter(*fields, textInputs()).PlacePageTexts(page, Dv1PageTarget::Print(settings, page));
}

QVector<PlacedText> CDV1_View::overfullTexts(int page, const FormPrintSettings& settings) const
{
    const CKqEditWindow* fields = store();
    if (!fields)
        return {};
    return Dv1PageTextPainter(*fields, textInputs())
        .OverfullTexts(page, Dv1PageTarget::Print(settings, page), settings.printerFontFactor);
}

QString CDV1_View::printedBoxName(const PlacedText& text, int page) const
{
    // Page 1 and below name front-page boxes; later pages name continuation-page boxes.
    return page <= 1 ? FormsMessages::dv1FrontBoxName(text.field) : FormsMessages::dv1PageBoxName(text.field);
}
