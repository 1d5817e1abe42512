/*
 * Shows and edits an Einheitspapier document as a scroll view. Before any drawing, the blank form
 * painter, the field store from the document and a field editor placed over the boxes are
 * prepared. PrepareLayout converts each box's paper rectangle to pixels and hands it to the store,
 * and painting draws the blank sheet plus the store's texts for CurrentPage. Clicks, Tab-like
 * steps and page commands all end in ActivateField, which asks EhNavigation where the cursor may
 * land and calls enterField for the actual move. m_travel and m_afterEntryDialog carry the
 * direction and the "after an input dialog" state between those calls. Printing and the checks of
 * texts against the paper reuse the same painters with a print target.
 */
#include "forms/widgets/CEinheitspapierView.h"

#include "forms/model/CEinheitspapierDoc.h"
#include "forms/model/EhBoxCaptions.h"
#include "forms/model/EhEntryCommands.h"
#include "forms/model/EhFieldFormats.h"
#include "forms/model/EhFieldLayout.h"
#include "forms/model/EhGeometry.h"
#include "forms/model/EhHelpIds.h"
#include "forms/model/FormsEnvironment.h"
#include "forms/model/FormsMessages.h"
#include "forms/render/FieldTextOutput.h"
#include "forms/widgets/CKWBEditWindow_EHP.h"
#include "forms/widgets/FormPrintCommand.h"
#include "platform/model/MessageBox.h"
#include "resources/CommandIds.h"
#include "resources/StringTable.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>

#include <span>
#include <utility>

namespace {

// The profile section for this view's settings, zoom, presets and print setup.
const QString kSection = QStringLiteral("EHForm_Defaults");
constexpr int kStringInsert = 101;
constexpr int kStringOverwrite = 102;
constexpr int kPanePage = 1;
constexpr int kPaneMode = 2;

bool isVariant(int formType)
{
    // Only 0 up to VariantCount - 1 are form variants; the -1 used without a document is not.
    return formType >= 0 && formType < FieldDef::VariantCount;
}

template <typename Table>
std::span<const uint8_t> bytesOf(const Table& table)
{
    // A view onto the table's bytes without a copy, valid only as long as the table, here the
    // environment's definition tables.
    return {table.data(), table.size()};
}

}  // namespace

CEinheitspapierView::CEinheitspapierView(FormsEnvironment& environment, QWidget* parent)
    : CKQScrollViewBase(environment, parent), m_blankForm(EhBlankFormInputs{})
{
    SetSettingsSection(kSection);
    InitZoom();
    // The colour is stored as an int in the profile and turned back into 32 bits here.
    EditTextColor = uint32_t(profileInt("EditTextColor", int(DefaultEditTextColor)));
    m_blankForm.setInputs(EhBlankFormInputs{zoom()});
    Stamp_A = profileInt("Stamp_A", 0);
    Stamp_C = profileInt("Stamp_C", 0);
    CurrentPage = 1;
    // The view's own help page stands until a box is entered.
    environment.setHelpContext(ViewHelpContext);
    // Mouse tracking delivers moves without a pressed button, which the pointing-hand cursor over
    // boxes needs.
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::ArrowCursor);
}

// The editor is a child of the drawing area: it goes with it and detaches itself from the
// store, which lives on in the document.
CEinheitspapierView::~CEinheitspapierView() = default;

CEinheitspapierDoc* CEinheitspapierView::GetDocument() const
{
    // The cast gives null when the view holds a document of another type; every user here checks
    // for it.
    return dynamic_cast<CEinheitspapierDoc*>(View::GetDocument());
}

CKqEditWindow* CEinheitspapierView::store() const
{
    CEinheitspapierDoc* document = GetDocument();
    // Null without a document, so callers treat a missing store as "nothing to edit".
    return document ? &document->FieldStore() : nullptr;
}

EhFormSettings CEinheitspapierView::formSettings() const
{
    const CEinheitspapierDoc* document = GetDocument();
    // Default settings stand in when no document is attached.
    return document ? document->FormSettings() : EhFormSettings{};
}

EhCompanyPresets CEinheitspapierView::companyPresets() const
{
    auto text = [this](const char* entry) {
        return environment().profileString(settingsSection(), QString::fromLatin1(entry));
    };
    EhCompanyPresets presets;
    // Feld2 is read as a number, the company lines and customs number as text from the same
    // section.
    presets.Feld2 = profileInt("Feld2", 0);
    presets.Firma1 = text("Firma1");
    presets.Firma2 = text("Firma2");
    presets.Firma3 = text("Firma3");
    presets.Firma4 = text("Firma4");
    presets.ZollNummer1 = text("ZollNummer1");
    return presets;
}

// ---------------------------------------------------------------------------------------
// First update

void CEinheitspapierView::OnInitialUpdate()
{
    // The order below matters: the store is attached first, then load problems are reported, then
    // a variant is chosen, and only then are presets filled and boxes struck out, both of which
    // depend on FormType.
    CKQScrollViewBase::OnInitialUpdate();
    CEinheitspapierDoc* document = GetDocument();
    if (!document)
        return;
    setFieldStore(&document->FieldStore());

    const int z = zoom();
    // DocWidth 205 and DocLength 350 paper units are scaled by the zoom; at zoom 4 the area is 820
    // by 1400, scrolled by 200 by 280 a page.
    SetScrollSizes(QSize(profileInt("DocWidth", 205) * z, profileInt("DocLength", 350) * z), QSize(50 * z, 70 * z));
    ScrollToPosition(QPoint(0, 0));

    reportLoadProblems(*document);
    chooseVariant(*document);
    {
        // The program's presets, not the clerk's work: the document stays as it was read.
        CKqEditWindow::QuietChanges presets(document->FieldStore());
        // QuietChanges covers only this block, so later edits mark the document again.
        EhFormRules(document->FieldStore(), formSettings()).FillCompanyPresets(companyPresets());
    }
    // EH_ShowXX defaults to 1, so struck-out boxes are marked unless the setting turns it off.
    if (profileInt("EH_ShowXX", 1) == 1) {
        // The live tables of the program: a later save of the field definitions keeps them.
        EhFormRules::MarkStruckOut(environment().firstSheetDefinitions(), environment().sheetDefinitions(),
                                   document->FormType);
    }
    viewport()->update();
}

void CEinheitspapierView::reportLoadProblems(CEinheitspapierDoc& document)
{
    // A nonzero error id is a string table entry explaining what went wrong while reading.
    if (document.DocumentErrorId != 0) {
        QApplication::beep();
        MessageBox::show(StringTable::load(document.DocumentErrorId), MessageBox::Ok);
    }
    if (document.IsExportFile()) {
        MessageBox::show(FormsMessages::exportFileRead(), MessageBox::Ok);
        document.ForgetExportFile();
    }
}

void CEinheitspapierView::chooseVariant(CEinheitspapierDoc& document)
{
    // A document without a variant first takes the kind of the last new document, if that is a
    // valid variant.
    if (document.NeedsVariant() && isVariant(environment().lastNewDocumentKind()))
        document.TakeFirstVariant(environment().lastNewDocumentKind());
    if (document.NeedsVariant())
        document.TakeFirstVariant(m_variantPrompt ? m_variantPrompt(this) : 0);
}

// ---------------------------------------------------------------------------------------
// Focus

void CEinheitspapierView::OnSetFocus()
{
    UpdateStatusBar();
    // File Open and the next document without a variant follow the form last worked on.
    if (CEinheitspapierDoc* document = GetDocument(); document && isVariant(document->FormType))
        environment().setLastNewDocumentKind(document->FormType);
    // Back from another document, F1 opens the page of this view's box again.
    if (CKqEditWindow* fields = store())
        environment().setHelpContext(EhHelpIdOf(fields->GetCurrentField(), fields->GetCurrentRow() == 1));
    focusFieldEditor();
}

// ---------------------------------------------------------------------------------------
// Painting and layout

void CEinheitspapierView::createEditWindow()
{
    CKqEditWindow* fields = store();
    // Created once, and only when both a store and a document exist.
    if (m_editWindow || !fields || !GetDocument())
        return;
    m_editWindow = new CKWBEditWindow_EHP(*fields, this);
    // The editor's own dialog key goes through the same entry commands as the view.
    m_editWindow->setDialogOpener([this] { return entryCommands().openEntryDialog(); });
    installFieldEditor(m_editWindow, GetDocument(), EditorControlId, EditorContextMenuId, EditTextColor,
                       EditorBackColor);
    // The box 47 cells are always shown so; the clerk has changed nothing.
    CKqEditWindow::QuietChanges formats(*fields);
    // The alignments are set inside QuietChanges so that opening a document does not mark it
    // changed.
    EhFieldFormats::SetEditorAlignments(*fields);
}

void CEinheitspapierView::paintEvent(QPaintEvent* event)
{
    // The layout may scroll the view; the drawing's mapping is taken only afterwards.
    createEditWindow();
    if (!isLayoutValid())
        PrepareLayout();
    CKQScrollViewBase::paintEvent(event);
}

EhBlankFormInputs CEinheitspapierView::blankFormInputs() const
{
    const CEinheitspapierDoc* document = GetDocument();
    EhBlankFormInputs inputs;
    inputs.zoom = zoom();
    // -1 stands for no document, so the blank form shows no variant-specific parts.
    inputs.FormType = document ? document->FormType : -1;
    inputs.Stamp_A = Stamp_A;
    inputs.Stamp_C = Stamp_C;
    inputs.EH_ShowXX = profileInt("EH_ShowXX", 1);
    inputs.InputTaxDeductible = document ? document->InputTaxDeductible : 0;
    return inputs;
}

void CEinheitspapierView::updateBlankFormInputs()
{
    m_blankForm.setInputs(blankFormInputs());
}

void CEinheitspapierView::OnDraw(Canvas& canvas)
{
    createEditWindow();
    if (!isLayoutValid())
        PrepareLayout();
    // The inputs are refreshed on every draw, so a changed input-tax answer or stamp shows at
    // once.
    updateBlankFormInputs();
    DrawPage(canvas, CurrentPage);
}

EhSheetTextInputs CEinheitspapierView::textInputs() const
{
    const CEinheitspapierDoc* document = GetDocument();
    return {zoom(),
            document ? document->FormType : -1,
            EditTextColor,
            bytesOf(environment().firstSheetDefinitions()),
            bytesOf(environment().sheetDefinitions()),
            profileInt("EH_ShowXX", 1)};
}

void CEinheitspapierView::DrawPage(Canvas& canvas, int page, const EhPageTarget& target) const
{
    const CKqEditWindow* fields = store();
    // With a store, the text painter draws paper and texts together. Without one, only a screen
    // target gets the bare blank form; a print target gets nothing.
    if (fields) {
        EhSheetTextPainter(*fields, textInputs()).DrawPage(canvas, m_blankForm, page, target);
    } else if (target.kind == EhPageTarget::Kind::Screen) {
        m_blankForm.FillBesideThePaper(canvas);
        // Page 1 is the first sheet; every later page is a continuation sheet.
        if (page <= 1)
            m_blankForm.DrawFirstSheet(canvas);
        else
            m_blankForm.DrawSheet(canvas);
    }
}

void CEinheitspapierView::PrepareLayout()
{
    // A zoom below ZoomMin is reset before anything is sized from it.
    if (zoom() < ZoomMin)
        InitZoom();
    const int z = zoom();
    SetScrollSizes(QSize(profileInt("DocWidth", 205) * z, profileInt("DocLength", 350) * z), QSize(50 * z, 70 * z));
    updateBlankFormInputs();

    CKqEditWindow* fields = store();
    if (m_editWindow && fields) {
        const int field = fields->GetCurrentField();
        const int row = fields->GetCurrentRow();

        const MetricMapper mapper = documentMapper();
        auto toPixels = [&mapper](const PaperRect& r) {
            // Paper rectangles are in tenths of a millimetre and the mapper works in himetric
            // (hundredths), hence the factor 10: x1 = 205 becomes 2050 himetric, 20.5 mm.
            return FieldRect{mapper.himetricToDeviceX(r.x1 * 10), mapper.himetricToDeviceY(r.y1 * 10),
                             mapper.himetricToDeviceX(r.x2 * 10), mapper.himetricToDeviceY(r.y2 * 10)};
        };
        PaperRect rect;
        // First-sheet boxes are stored as field rectangles (layout 1) and continuation boxes as
        // column rectangles (layout 2), all in device pixels at the current zoom.
        for (int index = 0; index < EhField::FirstSheetFieldCount; ++index) {
            GetScreenRect(index, rect, 1);
            fields->SetFieldRectFrom(index, toPixels(rect));
        }
        for (int index = 0; index < EhField::SheetFieldCount; ++index) {
            GetScreenRect(index, rect, 2);
            fields->SetColumnRectFrom(index, toPixels(rect));
        }
        // Screen fonts follow the zoom, so they are rebuilt with the rectangles.
        fields->CreateScreenFonts(screenMetrics(), z);
        // Back on the box the clerk was on, at its new size and font.
        fields->SelectField(field, row);
        // A view laid out while its tab does not show leaves the keyboard where it is.
        if (isActiveView())
            m_editWindow->setFocus(Qt::OtherFocusReason);
    }
    // The layout counts as valid even without an editor, so drawing does not retry it each time.
    setLayoutValid(true);
}

void CEinheitspapierView::GetScreenRect(int field, PaperRect& rect, int page) const
{
    // Layout 1 is the first sheet and layout 2 the continuation sheet, both scaled by the current
    // zoom.
    rect = EhScreenRect(field, page, zoom());
}

void CEinheitspapierView::GetPrintRect(int field, MetricRect& rect, int page, const FormPrintSettings& settings) const
{
    // Print rectangles come from the placement for that page in the given print settings, not from
    // the zoom.
    rect = EhPrintRect(field, page, PagePlacement::ForPage(settings, page));
}

void CEinheitspapierView::DrawFirstSheet(Canvas& canvas)
{
    m_blankForm.DrawFirstSheet(canvas);
}

void CEinheitspapierView::DrawSheet(Canvas& canvas)
{
    m_blankForm.DrawSheet(canvas);
}

void CEinheitspapierView::DrawStrikeOut(Canvas& canvas, int field, int page)
{
    m_blankForm.DrawStrikeOut(canvas, field, page);
}

void CEinheitspapierView::DrawInputTaxCross(Canvas& canvas)
{
    m_blankForm.DrawInputTaxCross(canvas);
}

void CEinheitspapierView::DrawFirstSheetTexts(Canvas& canvas)
{
    if (const CKqEditWindow* fields = store())
        EhSheetTextPainter(*fields, textInputs()).DrawFirstSheetTexts(canvas);
    DrawInputTaxCross(canvas);
}

void CEinheitspapierView::DrawSheetTexts(Canvas& canvas)
{
    if (const CKqEditWindow* fields = store())
        EhSheetTextPainter(*fields, textInputs()).DrawSheetTexts(canvas, CurrentPage);
}

MetricRect CEinheitspapierView::fieldTextRect(int index, int row) const
{
    const CKqEditWindow* fields = store();
    if (!fields)
        return CKQScrollViewBase::fieldTextRect(index, row);
    // First-sheet text rectangles depend on the text inputs and come from the painter;
    // continuation boxes derive theirs from the plain screen rectangle.
    if (row == 1)
        return EhSheetTextPainter(*fields, textInputs()).FirstSheetTextRect(index);
    PaperRect rect;
    GetScreenRect(index, rect, 2);
    return EhSheetTextPainter::TextRect(rect);
}

std::optional<MetricRect> CEinheitspapierView::fieldTextRectAtZoom(int index, int row, int zoom) const
{
    const CKqEditWindow* fields = store();
    if (!fields)
        return std::nullopt;
    // Continuation rectangles are computed at the zoom passed in, not at the view's zoom.
    if (row != 1)
        return EhSheetTextPainter::TextRect(EhScreenRect(index, 2, zoom));
    EhSheetTextInputs inputs = textInputs();
    inputs.zoom = zoom;
    return EhSheetTextPainter(*fields, inputs).FirstSheetTextRect(index);
}

std::optional<MetricRect> CEinheitspapierView::fieldPrintTextRect(int index, int row,
                                                                  const FormPrintSettings& settings) const
{
    const CKqEditWindow* fields = store();
    // Row 0 and row 1 both count as the first sheet. A box the painter does not print gives
    // nullopt.
    const bool firstSheet = row <= 1;
    if (!fields || !EhSheetTextPainter(*fields, textInputs()).IsPrinted(index, firstSheet))
        return std::nullopt;
    // A continuation row is its page: row 3 is printed on page 3 in layout 2.
    const int page = firstSheet ? 1 : row;
    return EhSheetTextPainter::PrintTextRect(index, firstSheet ? 1 : 2, EhPageTarget::Print(settings, page));
}

std::optional<FormPrintSettings> CEinheitspapierView::printSettings() const
{
    return FormPrintSettings::read(environment(), FormPrintSettings::Form::Einheitspapier);
}

QString CEinheitspapierView::fieldAccessibleName(int index, int row) const
{
    const bool firstSheet = row == 1;
    const int named = firstSheet ? EhField::FirstSheetNamedFieldCount : EhField::SheetNamedFieldCount;
    // Indices past the named boxes get a generic "box number" name.
    if (index < 0 || index >= named)
        return FormsMessages::fieldNumber().arg(index);
    const QString listed = QString::fromUtf8(firstSheet ? EhFirstSheetFieldNames[std::size_t(index)]
                                                        : EhSheetFieldNames[std::size_t(index)]);
    QString name = listed;
    // Either list prefix is stripped from the start of the listed name before spaces are tidied.
    for (const QString& prefix : {FormsMessages::firstSheetListPrefix(), FormsMessages::sheetListPrefix()})
        if (name.startsWith(prefix))
            name = name.mid(prefix.size());
    name = name.simplified();
    // The box's printed caption, which the clerk reads on the sheet beside its number.
    const QString caption = EhBoxCaptions::ofBox(EhBoxCaptions::boxOfFieldName(listed));
    return caption.isEmpty() ? name : name + QStringLiteral(", ") + caption;
}

QRect CEinheitspapierView::boxViewportRect(int field, int row) const
{
    PaperRect rect;
    // The same conversion as in the layout, then shifted by the scroll offset into viewport
    // coordinates.
    GetScreenRect(field, rect, row == 1 ? 1 : 2);
    const MetricMapper mapper = documentMapper();
    const QPoint topLeft(mapper.himetricToDeviceX(rect.x1 * 10), mapper.himetricToDeviceY(rect.y1 * 10));
    const QPoint bottomRight(mapper.himetricToDeviceX(rect.x2 * 10), mapper.himetricToDeviceY(rect.y2 * 10));
    return QRect(topLeft, bottomRight).translated(-scrollOffsetPixels());
}

// ---------------------------------------------------------------------------------------
// Status bar

void CEinheitspapierView::UpdateStatusBar()
{
    const CKqEditWindow* fields = store();
    if (!m_statusText || !fields)
        return;
    m_statusText(StringTable::load(fields->GetInsertMode() ? kStringInsert : kStringOverwrite), kPaneMode);
    // The status bar counts rows as pages: current row over row count.
    m_statusText(QString::asprintf(FormsMessages::ehStatusPage(), fields->GetCurrentRow(), fields->GetRowCount()),
                 kPanePage);
}

// ---------------------------------------------------------------------------------------
// Mouse

int CEinheitspapierView::HitTest(QPoint viewportPoint) const
{
    // Viewport point to document pixels, then himetric divided by 10 to paper units, matching
    // GetScreenRect.
    const QPoint point = viewportPoint + scrollOffsetPixels();
    const MetricMapper mapper = documentMapper();
    const int x = mapper.deviceToHimetricX(point.x()) / 10;
    const int y = mapper.deviceToHimetricY(point.y()) / 10;
    const bool firstSheet = CurrentPage == 1;
    const int count = firstSheet ? EhField::FirstSheetFieldCount : EhField::SheetFieldCount;
    PaperRect rect;
    for (int field = 0; field < count; ++field) {
        GetScreenRect(field, rect, firstSheet ? 1 : 2);
        // Edges are half-open and only editable boxes count. The first matching box in field order
        // wins, and -1 means none.
        if (x >= rect.x1 && x < rect.x2 && y >= rect.y1 && y < rect.y2 && IsEditable(field, firstSheet))
            return field;
    }
    return -1;
}

EhNavigation CEinheitspapierView::navigation() const
{
    const CEinheitspapierDoc* document = GetDocument();
    return EhNavigation(environment().firstSheetDefinitions(), environment().sheetDefinitions(),
                        document ? document->FormType : -1);
}

bool CEinheitspapierView::IsEditable(int field, bool firstSheet) const
{
    return navigation().IsEditable(field, firstSheet);
}

void CEinheitspapierView::mouseMoveEvent(QMouseEvent* event)
{
    // The cursor kind is worked out afresh on every move.
    CursorKind = 0;
    if (HitTest(event->position().toPoint()) >= 0)
        CursorKind = CursorOverField;
    // The cursor the system would ask for next: resource 328 over a box, else 326.
    viewport()->setCursor(CursorKind == CursorOverField ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Moves over a box are not passed on to the base view.
    if (CursorKind != CursorOverField)
        CKQScrollViewBase::mouseMoveEvent(event);
}

void CEinheitspapierView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const int field = HitTest(event->position().toPoint());
        if (field >= 0) {
            ActivateField(field, CurrentPage);
            event->accept();
            return;
        }
        // A left click outside any editable box beeps and still goes to the base view.
        QApplication::beep();
    }
    CKQScrollViewBase::mousePressEvent(event);
}

// ---------------------------------------------------------------------------------------
// Field activation

bool CEinheitspapierView::enterField(int field, int row, EhNavigation::Direction travel)
{
    // The store is not checked here: the only caller reaches this through ActivateField, which has
    // already checked it.
    CKqEditWindow& fields = *store();
    EhFormRules rules(fields, formSettings());
    const int leftField = fields.GetCurrentField();
    const int leftRow = fields.GetCurrentRow();
    // The left box's rectangle is taken before the selection moves, so that exactly that area is
    // repainted afterwards.
    const QRect leftBox = boxViewportRect(leftField, leftRow);

    // Mirror, maybe refill the item boxes, then leave: the rules act on the box being left before
    // the new one is selected.
    rules.MirrorNumber(leftField, leftRow);
    if (rules.StartsNumbering(leftRow, field))
        OnFillItemBoxes();
    rules.LeaveField(leftField, leftRow);

    fields.SelectField(field, row);
    // The box left shows its text again in the drawing.
    viewport()->update(leftBox);
    if (m_editWindow)
        m_editWindow->setFocus(Qt::OtherFocusReason);
    UpdateStatusBar();
    // During ActivateFieldForward or StepAfterEntryDialog no entry action runs, so an input dialog
    // cannot reopen itself.
    if (m_afterEntryDialog)
        return true;
    // A box with an input dialog moves the cursor on itself once the dialog is closed.
    return !entryCommands().runEntryAction(field, row, travel);
}

int CEinheitspapierView::ActivateFieldForward(int field, int row)
{
    // std::exchange saves the outer state and restores it afterwards, so nested calls keep it as
    // they found it.
    const bool held = std::exchange(m_afterEntryDialog, true);
    // ActivateField consumes this direction once.
    m_travel = EhNavigation::Direction::Forward;
    ActivateField(field, row);
    m_afterEntryDialog = held;
    return 0;
}

void CEinheitspapierView::StepAfterEntryDialog(EhNavigation::Direction direction)
{
    const bool held = std::exchange(m_afterEntryDialog, true);
    stepField(direction);
    m_afterEntryDialog = held;
}

void CEinheitspapierView::OnInsertPreset()
{
    entryCommands().insertPreset();
}

EhEntryCommands CEinheitspapierView::entryCommands()
{
    return EhEntryCommands(GetDocument(), environment(), *this);
}

void CEinheitspapierView::setEditorShown(bool shown)
{
    if (m_editWindow)
        m_editWindow->setVisible(shown);
}

bool CEinheitspapierView::fitsOnPaper(int field, int row, const QString& text, const PrintedStyle& style) const
{
    const CKqEditWindow* fields = store();
    if (!fields)
        return true;
    // Row 0 means the row the cursor is on.
    if (row == 0)
        row = fields->GetCurrentRow();
    const FormPrintSettings settings = FormPrintSettings::read(environment(), FormPrintSettings::Form::Einheitspapier);
    const std::optional<MetricRect> rect = fieldPrintTextRect(field, row, settings);
    // A box that is not printed always fits.
    if (!rect)
        return true;  // not printed at all
    const int percent = settings.printerFontFactor;
    // A negative font code or alignment in the style means "use the box's own".
    const std::optional<LogFont> font = style.fontCode >= 0
                                            ? fields->PrintFontOfCode(style.fontCode, style.bold, percent)
                                            : fields->PrintFontAtFactor(field, row, percent);
    const int alignment = style.alignment >= 0 ? style.alignment : fields->GetAlignment(field, row);
    return FieldTextOutput::FitsOnPaper(text, font ? &*font : nullptr, alignment, *rect);
}

void CEinheitspapierView::redraw()
{
    viewport()->update();
}

int CEinheitspapierView::ActivateField(int field, int row)
{
    CKqEditWindow* fields = store();
    if (!fields)
        return 0;
    const bool firstSheet = row == 1;
    // Taking the direction out clears it, so one move's direction never reaches the next
    // activation.
    const std::optional<EhNavigation::Direction> travel = std::exchange(m_travel, std::nullopt);
    // A click or a move by a command counts as forwards for the step after an input dialog.
    const EhNavigation::Direction onward = travel.value_or(EhNavigation::Direction::Forward);
    const EhNavigation::Landing landing = navigation().Activate(
        fields->GetCurrentField(), field, firstSheet,
        [this, row, onward](int target) { return enterField(target, row, onward); }, travel);
    // When an entry action took over, or the landing box is not editable, the help context and
    // scroll position stay as they are.
    if (landing.takenOver || !landing.editable)
        return 0;
    environment().setHelpContext(EhHelpIdOf(landing.field, firstSheet));
    fields->ScrollIntoView();
    // Set again from the store's current box, which is where the cursor finally sits.
    environment().setHelpContext(EhHelpIdOf(fields->GetCurrentField(), fields->GetCurrentRow() == 1));
    return 0;
}

// ---------------------------------------------------------------------------------------
// Navigation

void CEinheitspapierView::stepField(EhNavigation::Direction direction)
{
    CKqEditWindow* fields = store();
    if (!fields)
        return;
    // The callback sets the direction before each activation and reports where the cursor ended
    // up, so the navigation can step on past boxes it cannot land on.
    navigation().Step(fields->GetCurrentField(), direction, CurrentPage == 1, [this, fields, direction](int field) {
        m_travel = direction;
        ActivateField(field, CurrentPage);
        return fields->GetCurrentField();
    });
}

void CEinheitspapierView::OnNextField()
{
    stepField(EhNavigation::Direction::Forward);
}

void CEinheitspapierView::OnPreviousField()
{
    stepField(EhNavigation::Direction::Backward);
}

void CEinheitspapierView::OnFillItemBoxes()
{
    CKqEditWindow* fields = store();
    CEinheitspapierDoc* document = GetDocument();
    if (!fields || !document)
        return;
    document->FillItemBoxes();
    viewport()->update();
}

// ---------------------------------------------------------------------------------------
// Pages, sheets and the variant

namespace {

constexpr int kStringSheetIncomplete = 22;
constexpr int kStringRemoveLastSheet = 23;

int variantOfCommand(int id)
{
    switch (id) {
    case Cmd::Variant0737: return 0;
    case Cmd::Variant0747: return 1;
    case Cmd::Variant0777: return 2;
    case Cmd::Variant0779: return 3;
    default: return -1;
    }
}

}  // namespace

void CEinheitspapierView::showPage(int page)
{
    CKqEditWindow* fields = store();
    // A page without box 0 in the store is not shown; CurrentPage stays.
    if (!fields || !fields->HasBox(0, page))
        return;
    // The activation below does what leaving the box does.
    CurrentPage = page;
    ActivateField(0, CurrentPage);
    // If box 0 did not end up on that page or cannot be edited, the cursor steps on to the next
    // box.
    if (fields->GetCurrentRow() != CurrentPage || !IsEditable(fields->GetCurrentField(), CurrentPage == 1))
        OnNextField();
    viewport()->update();
    UpdateStatusBar();
}

void CEinheitspapierView::OnFirstPage()
{
    showPage(1);
}

void CEinheitspapierView::OnPreviousPage()
{
    // Only from page 2 on.
    if (CurrentPage >= 2)
        showPage(CurrentPage - 1);
}

void CEinheitspapierView::OnNextPage()
{
    const CEinheitspapierDoc* document = GetDocument();
    if (document && EhNavigation::HasNextPage(CurrentPage, document->SheetCount))
        showPage(CurrentPage + 1);
}

void CEinheitspapierView::OnLastPage()
{
    if (const CEinheitspapierDoc* document = GetDocument())
        showPage(document->SheetCount + 1);
}

void CEinheitspapierView::OnAddSheet()
{
    CKqEditWindow* fields = store();
    CEinheitspapierDoc* document = GetDocument();
    if (!fields || !document)
        return;
    // Typing in the editor is ended before the document checks and adds a sheet.
    fields->EndTyping();
    // The callback moves to the new last page as soon as the sheet exists.
    switch (document->AddSheet([this](int) { OnLastPage(); })) {
    case CEinheitspapierDoc::AddSheetOutcome::AtSheetLimit:
        MessageBox::show(FormsMessages::sheetLimit().arg(CEinheitspapierDoc::MaxSheetCount),
                         MessageBox::Ok | MessageBox::IconWarning);
        return;
    case CEinheitspapierDoc::AddSheetOutcome::GoodsItemsIncomplete:
        MessageBox::show(StringTable::load(kStringSheetIncomplete), MessageBox::Ok);
        return;
    case CEinheitspapierDoc::AddSheetOutcome::Added: viewport()->update(); return;
    }
}

void CEinheitspapierView::OnRemoveLastSheet()
{
    CEinheitspapierDoc* document = GetDocument();
    if (!document || !store() || !document->CanRemoveLastSheet())
        return;
    // Anything but Yes keeps the sheet.
    if (MessageBox::show(StringTable::load(kStringRemoveLastSheet), MessageBox::YesNo | MessageBox::IconQuestion) !=
        MessageBox::IdYes)
        return;
    // Moving to page 1 first keeps the cursor off the sheet about to go.
    OnFirstPage();
    document->RemoveLastSheet();
    viewport()->update();
    UpdateStatusBar();
}

void CEinheitspapierView::OnFormVariant(int formType)
{
    CEinheitspapierDoc* document = GetDocument();
    // Only a change that actually took place resets the page and repaints.
    if (!document || document->ChangeFormVariant(formType) != CEinheitspapierDoc::VariantOutcome::Changed)
        return;
    OnFirstPage();
    viewport()->update();
}

void CEinheitspapierView::OnMoveItem()
{
    CKqEditWindow* fields = store();
    CEinheitspapierDoc* document = GetDocument();
    EhEntryDialogs* dialogs = environment().entryDialogs();
    if (!fields || !document || !dialogs || !dialogs->hasViewDialogs())
        return;
    // No activation around the move: it could move on or open a box's input dialog. The
    // store marks the document for the texts that moved.
    if (dialogs->runMoveGoodsItem(*fields))
        document->GoodsItemMoved();
    viewport()->update();
}

void CEinheitspapierView::OnFormDefaults()
{
    if (EhEntryDialogs* dialogs = environment().entryDialogs(); dialogs && dialogs->hasViewDialogs())
        dialogs->runFormPresets();
}

// ---------------------------------------------------------------------------------------
// Commands

bool CEinheitspapierView::OnCommand(int id)
{
    // Variant commands are mapped first, since they share one handler.
    if (const int variant = variantOfCommand(id); variant >= 0) {
        OnFormVariant(variant);
        return true;
    }
    switch (id) {
    case Cmd::InsertPreset: OnInsertPreset(); return true;
    case Cmd::FirstPage: OnFirstPage(); return true;
    case Cmd::PreviousPage: OnPreviousPage(); return true;
    case Cmd::NextPage: OnNextPage(); return true;
    case Cmd::LastPage: OnLastPage(); return true;
    case Cmd::AddPage: OnAddSheet(); return true;
    case Cmd::RemoveLastPage: OnRemoveLastSheet(); return true;
    case Cmd::NextField: OnNextField(); return true;
    case Cmd::PreviousField: OnPreviousField(); return true;
    case Cmd::UpdateFields3And5And32: OnFillItemBoxes(); return true;
    case Cmd::MoveGoodsItem: OnMoveItem(); return true;
    case Cmd::EhPresets: OnFormDefaults(); return true;
    case Cmd::FilePrint: OnFilePrint(); return true;
    case Cmd::FilePrintSetup: OnFilePrintSetup(); return true;
    case Cmd::PrintMargins: OnMargins(); return true;
    default: return CKQScrollViewBase::OnCommand(id);
    }
}

bool CEinheitspapierView::OnUpdateCommand(CommandUI& ui)
{
    const CEinheitspapierDoc* document = GetDocument();
    const bool editing = document && store();
    if (const int variant = variantOfCommand(ui.id); variant >= 0) {
        // A variant is enabled unless it is already the current one, and checked only when it is.
        ui.SetEnabled(editing && document->FormType != variant);
        ui.SetCheck(editing && document->FormType == variant);
        return true;
    }
    switch (ui.id) {
    case Cmd::InsertPreset: {
        const bool enabled = editing && entryCommands().presetEnabled();
        ui.SetEnabled(enabled);
        if (!enabled)
            ui.SetCheck(false);
        return true;
    }
    case Cmd::FirstPage:
    // First and previous page need page 2 or later.
    case Cmd::PreviousPage: ui.SetEnabled(editing && CurrentPage >= 2); return true;
    case Cmd::NextPage:
    case Cmd::LastPage:
        // document is only dereferenced when editing is true, which implies it is not null.
        ui.SetEnabled(editing && EhNavigation::HasNextPage(CurrentPage, document->SheetCount));
        return true;
    case Cmd::AddPage:
        // The description being typed counts as it stands: the store holds every keystroke.
        ui.SetEnabled(editing && GetDocument()->CheckAddSheet() == CEinheitspapierDoc::AddSheetOutcome::Added);
        return true;
    case Cmd::RemoveLastPage: ui.SetEnabled(editing && document->CanRemoveLastSheet()); return true;
    case Cmd::MoveGoodsItem:
    case Cmd::EhPresets: {
        const EhEntryDialogs* dialogs = environment().entryDialogs();
        ui.SetEnabled(editing && dialogs && dialogs->hasViewDialogs());
        return true;
    }
    case Cmd::NextField:
    case Cmd::PreviousField:
    // Field movement and refilling the item boxes need only the store.
    case Cmd::UpdateFields3And5And32: ui.SetEnabled(store() != nullptr); return true;
    case Cmd::FilePrint:
    case Cmd::FilePrintSetup:
    case Cmd::PrintMargins: ui.SetEnabled(true); return true;
    default: return CKQScrollViewBase::OnUpdateCommand(ui);
    }
}

// ---------------------------------------------------------------------------------------
// Printing

void CEinheitspapierView::OnFilePrint()
{
    CKqEditWindow* fields = store();
    if (!fields)
        return;
    CEinheitspapierDoc* document = GetDocument();
    // The form bundles its settings kind, its name and two callbacks the print command uses to
    // find boxes outside the printable area and boxes whose texts do not fit.
    const FormPrintCommand::Form form{FormPrintSettings::Form::Einheitspapier, QStringLiteral("Einheitspapier"),
                                      [this](int page, const FormPrintSettings& settings, const MetricRect& area) {
                                          return BoxesOutside(page, settings, area);
                                      },
                                      [this](const FormPrintSettings& settings) { return BoxesNotFitting(settings); }};
    FormPrintCommand::PrintForm(
        this, environment(), form, *fields, document ? document->GetTitle() : QString(), PrintPage,
        [this](Canvas& canvas, int page, const FormPrintSettings& settings) { OnPrint(canvas, page, settings); });
    // Repainted after the print command, whatever it showed in between.
    viewport()->update();
}

void CEinheitspapierView::OnFilePrintSetup()
{
    FormPrintCommand::PrintSetup(this, environment(), kSection);
}

void CEinheitspapierView::OnMargins()
{
    FormPrintCommand::EditMargins(this, environment(), FormPrintSettings::Form::Einheitspapier);
}

void CEinheitspapierView::OnPrint(Canvas& canvas, int page, const FormPrintSettings& settings) const
{
    const CKqEditWindow* fields = store();
    if (!fields)
        return;
    // The paper takes the document's input-tax answer as it is now.
    EhBlankFormPainter paper = m_blankForm;
    paper.setInputs(blankFormInputs());
    EhSheetTextPainter(*fields, textInputs()).DrawPage(canvas, paper, page, EhPageTarget::Print(settings, page));
}

QVector<PlacedText> CEinheitspapierView::printedTexts(int page, const FormPrintSettings& settings) const
{
    const CKqEditWindow* fields = store();
    if (!fields)
        return {};
    return EhSheetTextPainter(*fields, textInputs()).PlacePageTexts(page, EhPageTarget::Print(settings, page));
}

QVector<PlacedText> CEinheitspapierView::overfullTexts(int page, const FormPrintSettings& settings) const
{
    const CKqEditWindow* fields = store();
    if (!fields)
        return {};
    return EhSheetTextPainter(*fields, textInputs())
        .OverfullTexts(page, EhPageTarget::Print(settings, page), settings.printerFontFactor);
}

QString CEinheitspapierView::printedBoxName(const PlacedText& text, int page) const
{
    (void)page;
    // Boxes are named by field and by whether the text is on the first sheet; the page plays no
    // part.
    return EhBoxName(text.field, text.row == 1);
}

int CEinheitspapierView::namingPage(const PlacedText& text, int page) const
{
    // Box 1 of a continuation sheet is the first sheet's: it is named there.
    return text.row == 1 ? 1 : page;
}
