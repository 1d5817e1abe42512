#include "forms/widgets/CEinheitspapierView.h"

#include "forms/model/CEinheitspapierDoc.h"
#include "forms/model/EhFieldFormats.h"
#include "forms/model/EhFieldLayout.h"
#include "forms/model/EhGeometry.h"
#include "forms/model/EhHelpIds.h"
#include "forms/model/EhStruckOutFields.h"
#include "forms/render/EhSheetTextPainter.h"
#include "forms/widgets/CKWBEditWindow_EHP.h"
#include "platform/model/MessageBox.h"
#include "platform/model/Profile.h"
#include "resources/CommandIds.h"
#include "resources/StringTable.h"
#include "shell/model/CTarvolaZadadeApp.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>

#include <span>

namespace {

const QString kSection = QStringLiteral("EHForm_Defaults");
constexpr int kStringInsert = 101;
constexpr int kStringOverwrite = 102;
constexpr int kPanePage = 1;
constexpr int kPaneMode = 2;
constexpr int kPresetEnabled = 0x04;
constexpr int kSmallFontCode = 1;
constexpr int kExportFile = 5;
constexpr int kVariantCount = 4;

// Deeper than any chain of boxes that may not be edited on one sheet can reach.
constexpr int kMaxActivationDepth = 2 * EhField::SheetFieldCount + 16;

bool isVariant(int formType)
{
    return formType >= 0 && formType < kVariantCount;
}

QString trimmedEnd(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

std::span<const uint8_t> bytesOf(const FieldDefinitionsEH1& table)
{
    return {table.data(), table.size()};
}

std::span<const uint8_t> bytesOf(const FieldDefinitionsEH2& table)
{
    return {table.data(), table.size()};
}

}  // namespace

CEinheitspapierView::CEinheitspapierView(QWidget* parent)
    : CKQScrollViewBase(parent), m_blankForm(EhBlankFormInputs{})
{
    SetSettingsSection(kSection);
    InitZoom();
    EditTextColor = uint32_t(profileInt("EditTextColor", int(DefaultEditTextColor)));
    m_blankForm.setInputs(EhBlankFormInputs{zoom()});
    Stamp_A = profileInt("Stamp_A", 0);
    Stamp_C = profileInt("Stamp_C", 0);
    CurrentPage = 1;
    theApp().HelpContextId = ViewHelpContext;
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::ArrowCursor);
}

// The editor is a child of the drawing area: it goes with it and detaches itself from the
// store, which lives on in the document.
CEinheitspapierView::~CEinheitspapierView() = default;

CEinheitspapierDoc* CEinheitspapierView::GetDocument() const
{
    return dynamic_cast<CEinheitspapierDoc*>(View::GetDocument());
}

CKqEditWindow* CEinheitspapierView::store() const
{
    CEinheitspapierDoc* document = GetDocument();
    return document ? &document->FieldStore() : nullptr;
}

int CEinheitspapierView::profileInt(const char* entry, int defaultValue) const
{
    return Profile::instance().GetProfileInt(settingsSection(), QString::fromLatin1(entry), defaultValue);
}

bool CEinheitspapierView::hasBox(int field, int row) const
{
    const CKqEditWindow* fields = store();
    return fields && fields->HasBox(field, row);
}

// ---------------------------------------------------------------------------------------
// First update

void CEinheitspapierView::OnInitialUpdate()
{
    CKQScrollViewBase::OnInitialUpdate();
    CEinheitspapierDoc* document = GetDocument();
    if (!document)
        return;
    setFieldStore(&document->FieldStore());

    const int z = zoom();
    SetScrollSizes(QSize(profileInt("DocWidth", 205) * z, profileInt("DocLength", 350) * z), QSize(50 * z, 70 * z));
    ScrollToPosition(QPoint(0, 0));

    reportLoadProblems(*document);
    chooseVariant(*document);
    fillCompanyPresets();
    if (profileInt("EH_ShowXX", 1) == 1)
        markStruckOutFields(document->FormType);
    viewport()->update();
}

void CEinheitspapierView::reportLoadProblems(CEinheitspapierDoc& document)
{
    if (document.DocumentErrorId != 0) {
        QApplication::beep();
        MessageBox::show(StringTable::load(document.DocumentErrorId), MessageBox::Ok);
    }
    if (document.FormType == kExportFile) {
        MessageBox::show(QStringLiteral("Dies ist eine Export-Einheitspapier-Datei!"), MessageBox::Ok);
        document.FormType = -1;
    }
}

void CEinheitspapierView::chooseVariant(CEinheitspapierDoc& document)
{
    if (document.FormType < 0 && isVariant(theApp().LastNewDocumentKind))
        document.FormType = theApp().LastNewDocumentKind;
    if (document.FormType < 0) {
        const int chosen = m_variantPrompt ? m_variantPrompt(this) : 0;
        // Only the four variants index the field definitions.
        document.FormType = isVariant(chosen) ? chosen : 0;
    }
}

void CEinheitspapierView::fillCompanyPresets()
{
    if (!(profileInt("Feld2", 0) & kPresetEnabled))
        return;
    const Profile& profile = Profile::instance();
    auto text = [&](const char* entry) {
        return profile.GetProfileString(settingsSection(), QString::fromLatin1(entry));
    };
    const QString crlf = QStringLiteral("\r\n");
    const QString address =
        trimmedEnd(text("Firma1") + crlf + text("Firma2") + crlf + text("Firma3") + crlf + text("Firma4"));
    const QString number = text("ZollNummer1");
    writeBox(EhField::Box8, 1, address);
    writeBox(EhField::SheetBox2, 2, address);
    writeBox(EhField::Box8Number, 1, number);
    writeBox(EhField::SheetBox2Number, 2, number);
    for (int field : {EhField::SheetBox2Number, EhField::SheetBox2}) {
        if (hasBox(field, 2))
            store()->SetFieldFont(field, 2, kSmallFontCode);
    }
}

void CEinheitspapierView::markStruckOutFields(int formType)
{
    // The live tables of the application: a later save of the field definitions keeps them.
    CTarvolaZadadeApp& app = theApp();
    for (int field : EhStruckOutFirstSheet(formType)) {
        if (field == EhStruckOutEnd)
            break;
        app.FieldDef_EH1.setEntry(field, formType, FieldDef::FieldStruckOut);
    }
    for (int field : EhStruckOutSheet(formType)) {
        if (field == EhStruckOutEnd)
            break;
        app.FieldDef_EH2.setEntry(field, formType, FieldDef::FieldStruckOut);
    }
}

// ---------------------------------------------------------------------------------------
// Focus

void CEinheitspapierView::OnSetFocus()
{
    UpdateStatusBar();
    // File Open and the next document without a variant follow the form last worked on.
    if (CEinheitspapierDoc* document = GetDocument(); document && isVariant(document->FormType))
        theApp().LastNewDocumentKind = document->FormType;
    if (m_editWindow)
        m_editWindow->setFocus(Qt::OtherFocusReason);
}

void CEinheitspapierView::focusInEvent(QFocusEvent* event)
{
    CKQScrollViewBase::focusInEvent(event);
    OnSetFocus();
}

void CEinheitspapierView::OnActivateView(bool activate, View* activateView, View* deactiveView)
{
    CKQScrollViewBase::OnActivateView(activate, activateView, deactiveView);
    // The editor may have kept the keyboard; the view is active all the same.
    if (activate)
        OnSetFocus();
}

// ---------------------------------------------------------------------------------------
// Painting and layout

void CEinheitspapierView::createEditWindow()
{
    CKqEditWindow* fields = store();
    if (m_editWindow || !fields || !GetDocument())
        return;
    setFieldStore(fields);
    m_editWindow = new CKWBEditWindow_EHP(*fields, this);
    setFieldEditor(m_editWindow);
    m_editWindow->InitFieldEdit(EditorControlId, GetDocument(), EditorContextMenuId, screenMetrics(), zoom(),
                                EditTextColor, EditorBackColor);
    // The store commits what the editor shows whenever it moves: from the start that is the
    // text of the box it stands on, or the first move would empty that box.
    m_editWindow->setText(fields->GetFieldText(fields->GetCurrentField(), fields->GetCurrentRow()));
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

void CEinheitspapierView::updateBlankFormInputs()
{
    const CEinheitspapierDoc* document = GetDocument();
    EhBlankFormInputs inputs;
    inputs.zoom = zoom();
    inputs.FormType = document ? document->FormType : -1;
    inputs.Stamp_A = Stamp_A;
    inputs.Stamp_C = Stamp_C;
    inputs.EH_ShowXX = profileInt("EH_ShowXX", 1);
    inputs.InputTaxDeductible = document ? document->InputTaxDeductible : 0;
    m_blankForm.setInputs(inputs);
}

void CEinheitspapierView::OnDraw(Canvas& canvas)
{
    createEditWindow();
    if (!isLayoutValid())
        PrepareLayout();
    updateBlankFormInputs();
    m_blankForm.FillBesideThePaper(canvas);
    if (CurrentPage == 1) {
        DrawFirstSheet(canvas);
        DrawFirstSheetTexts(canvas);
    } else {
        DrawSheet(canvas);
        DrawSheetTexts(canvas);
    }
}

void CEinheitspapierView::PrepareLayout()
{
    if (zoom() < ZoomMin)
        InitZoom();
    const int z = zoom();
    SetScrollSizes(QSize(profileInt("DocWidth", 205) * z, profileInt("DocLength", 350) * z), QSize(50 * z, 70 * z));
    updateBlankFormInputs();

    CKqEditWindow* fields = store();
    if (m_editWindow && fields) {
        // What the clerk typed goes into its box before the boxes move.
        const int field = fields->GetCurrentField();
        const int row = fields->GetCurrentRow();
        fields->SelectField(field, 0);

        const MetricMapper mapper = documentMapper();
        auto toPixels = [&mapper](const PaperRect& r) {
            return FieldRect{mapper.himetricToDeviceX(r.x1 * 10), mapper.himetricToDeviceY(r.y1 * 10),
                             mapper.himetricToDeviceX(r.x2 * 10), mapper.himetricToDeviceY(r.y2 * 10)};
        };
        PaperRect rect;
        for (int index = 0; index < EhField::FirstSheetFieldCount; ++index) {
            GetScreenRect(index, rect, 1);
            fields->SetFieldRectFrom(index, toPixels(rect));
        }
        for (int index = 0; index < EhField::SheetFieldCount; ++index) {
            GetScreenRect(index, rect, 2);
            fields->SetColumnRectFrom(index, toPixels(rect));
        }
        fields->CreateScreenFonts(screenMetrics(), z);
        // Back on the box the clerk was on, at its new size and font.
        fields->SelectField(field, row);
        m_editWindow->setFocus(Qt::OtherFocusReason);
    }
    setLayoutValid(true);
}

void CEinheitspapierView::GetScreenRect(int field, PaperRect& rect, int page) const
{
    rect = EhScreenRect(field, page, zoom());
}

void CEinheitspapierView::GetPrintRect(int field, MetricRect& rect, int page) const
{
    rect = EhPrintRect(field, page, PrintLeftOffset, PrintTopOffset);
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
    CKqEditWindow* fields = store();
    const CEinheitspapierDoc* document = GetDocument();
    if (fields && document) {
        const CTarvolaZadadeApp& app = theApp();
        const EhSheetTextPainter texts(*fields, {zoom(), document->FormType, EditTextColor, bytesOf(app.FieldDef_EH1),
                                                 bytesOf(app.FieldDef_EH2)});
        texts.DrawFirstSheetTexts(canvas);
    }
    DrawInputTaxCross(canvas);
}

void CEinheitspapierView::DrawSheetTexts(Canvas& canvas)
{
    CKqEditWindow* fields = store();
    const CEinheitspapierDoc* document = GetDocument();
    if (!fields || !document)
        return;
    const CTarvolaZadadeApp& app = theApp();
    const EhSheetTextPainter texts(*fields, {zoom(), document->FormType, EditTextColor, bytesOf(app.FieldDef_EH1),
                                             bytesOf(app.FieldDef_EH2)});
    texts.DrawSheetTexts(canvas, CurrentPage);
}

QRect CEinheitspapierView::boxViewportRect(int field, int row) const
{
    PaperRect rect;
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
    m_statusText(QString::asprintf("Einheitspapier - Seite %d von %d", fields->GetCurrentRow(), fields->GetRowCount()),
                 kPanePage);
}

// ---------------------------------------------------------------------------------------
// Mouse

int CEinheitspapierView::HitTest(QPoint viewportPoint) const
{
    const QPoint point = viewportPoint + scrollOffsetPixels();
    const MetricMapper mapper = documentMapper();
    const int x = mapper.deviceToHimetricX(point.x()) / 10;
    const int y = mapper.deviceToHimetricY(point.y()) / 10;
    const bool firstSheet = CurrentPage == 1;
    const int count = firstSheet ? EhField::FirstSheetFieldCount : EhField::SheetFieldCount;
    PaperRect rect;
    for (int field = 0; field < count; ++field) {
        GetScreenRect(field, rect, firstSheet ? 1 : 2);
        if (x >= rect.x1 && x < rect.x2 && y >= rect.y1 && y < rect.y2 && IsEditable(field, firstSheet))
            return field;
    }
    return -1;
}

bool CEinheitspapierView::IsEditable(int field, bool firstSheet) const
{
    const CEinheitspapierDoc* document = GetDocument();
    const int formType = document ? document->FormType : -1;
    const CTarvolaZadadeApp& app = theApp();
    const uint8_t entry =
        firstSheet ? app.FieldDef_EH1.entry(field, formType) : app.FieldDef_EH2.entry(field, formType);
    return (entry & FieldDef::FieldNotEditable) == 0;
}

void CEinheitspapierView::mouseMoveEvent(QMouseEvent* event)
{
    CursorKind = 0;
    if (HitTest(event->position().toPoint()) >= 0)
        CursorKind = CursorOverField;
    // The cursor the system would ask for next: resource 328 over a box, else 326.
    viewport()->setCursor(CursorKind == CursorOverField ? Qt::PointingHandCursor : Qt::ArrowCursor);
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
        QApplication::beep();
    }
    CKQScrollViewBase::mousePressEvent(event);
}

// ---------------------------------------------------------------------------------------
// Field activation

void CEinheitspapierView::writeBox(int field, int row, const QString& text)
{
    CKqEditWindow* fields = store();
    if (!fields || !hasBox(field, row))
        return;
    if (field == fields->GetCurrentField() && row == fields->GetCurrentRow() && fields->editor())
        fields->SetCurrentText(text);  // or the editor would put its old text back
    else
        fields->SetFieldText(field, text, row);
}

void CEinheitspapierView::mirrorLeftField(int leftField, int leftRow)
{
    CKqEditWindow* fields = store();
    if (leftRow != 1)
        return;
    const bool stampsUsed = profileInt("Stamp_A", 0) == 1 || profileInt("Stamp_C", 0) == 1;
    if (stampsUsed && leftField == EhField::FirstSheetNumber) {
        const QString number = fields->GetCurrentText();
        writeBox(EhField::SheetNumber, 2, number);
        if (profileInt("Stamp_A", 1) == 1) {
            writeBox(EhField::StampA1 + 2, 1, number);
            writeBox(EhField::SheetStampA1 + 2, 2, number);
        }
    } else if (leftField >= EhField::StampA1 + 1 && leftField <= EhField::StampA6) {
        // Stamp A (2) to (6) of the first sheet show again on the first continuation sheet.
        const QString text = fields->GetCurrentText();
        const int target = leftField - 2;
        writeBox(target, 2, text);
        if (hasBox(target, 2))
            fields->SetFieldFlags(target, 2, fields->GetFieldFlags(leftField, 1));
    }
}

// One activation or navigation step in progress; a search given up stays given up until
// the outermost of them ends.
class CEinheitspapierView::ActivationScope {
public:
    explicit ActivationScope(CEinheitspapierView& view) : m_view(view) { ++m_view.m_activationDepth; }
    ~ActivationScope()
    {
        if (--m_view.m_activationDepth == 0)
            m_view.m_activationAbandoned = false;
    }
    ActivationScope(const ActivationScope&) = delete;
    ActivationScope& operator=(const ActivationScope&) = delete;

private:
    CEinheitspapierView& m_view;
};

int CEinheitspapierView::ActivateField(int field, int row)
{
    CKqEditWindow* fields = store();
    if (!fields || m_activationAbandoned)
        return 0;
    if (m_activationDepth >= kMaxActivationDepth) {
        // No box ahead may be edited: the cursor stays where the search has led it.
        m_activationAbandoned = true;
        return 0;
    }
    const ActivationScope scope(*this);

    const int leftField = fields->GetCurrentField();
    const int leftRow = fields->GetCurrentRow();
    const QRect leftBox = boxViewportRect(leftField, leftRow);

    if (leftRow == 1 && leftField == EhField::FirstSheetNumber)
        writeBox(EhField::SheetNumber, 2, fields->GetCurrentText());

    const bool firstSheetEntry = leftRow == 1 && (field == EhField::Box3A || field == EhField::Box5 ||
                                                  field == EhField::Box32);
    const bool sheetEntry = leftRow != 1 && (field == EhField::SheetBox3A || field == EhField::SheetItemField(1, 1) ||
                                             field == EhField::SheetItemField(2, 1) ||
                                             field == EhField::SheetItemField(3, 1));
    if (profileInt("AutoFillPositions", 1) != 0 && (firstSheetEntry || sheetEntry))
        OnFillItemBoxes();

    mirrorLeftField(leftField, leftRow);

    if (profileInt("Stamp_A", 0) == 1 && leftField == EhField::SheetNumber && leftRow != 1) {
        // The number of a continuation sheet goes into stamp A (3) of the first one.
        const QString number = fields->GetCurrentText();
        writeBox(EhField::SheetStampA1 + 2, 2, number);
        fields->SelectField(EhField::SheetNumber, leftRow);
    } else {
        fields->SelectField(leftField, leftRow);
        if (leftField == EhField::StampA6) {
            // Blank lines left over in stamp A (6) or box 2 of a sheet close up.
            QString text = fields->GetFieldText(leftField, leftRow);
            text.replace(QStringLiteral("\r\n\r\n"), QStringLiteral("\r\n"));
            writeBox(leftField, leftRow, text);
        }
    }

    fields->SelectField(field, row);
    // The box left shows its text again in the drawing.
    viewport()->update(leftBox);
    if (m_editWindow)
        m_editWindow->setFocus(Qt::OtherFocusReason);
    UpdateStatusBar();
    return finishActivation(field, row, leftField);
}

int CEinheitspapierView::finishActivation(int field, int row, int leftField)
{
    CKqEditWindow* fields = store();
    const bool firstSheet = row == 1;
    const int count = firstSheet ? EhField::FirstSheetFieldCount : EhField::SheetFieldCount;
    if (field >= count) {
        ActivateField(0, firstSheet ? 1 : row);
        if (!m_activationAbandoned && !IsEditable(fields->GetCurrentField(), fields->GetCurrentRow() == 1))
            OnNextField();
        return 0;
    }
    if (!IsEditable(field, firstSheet)) {
        // Over boxes that may not be edited in the direction of travel; field 0 forwards.
        if (leftField >= field && field >= 1)
            return ActivateField(field - 1, row);
        return ActivateField(field + 1, row);
    }
    CTarvolaZadadeApp& app = theApp();
    app.HelpContextId = EhHelpIdOf(field, firstSheet);
    fields->ScrollIntoView();
    app.HelpContextId = EhHelpIdOf(fields->GetCurrentField(), fields->GetCurrentRow() == 1);
    return 0;
}

// ---------------------------------------------------------------------------------------
// Navigation

void CEinheitspapierView::OnNextField()
{
    CKqEditWindow* fields = store();
    if (!fields)
        return;
    const ActivationScope scope(*this);
    const bool firstSheet = CurrentPage == 1;
    const int last = firstSheet ? FirstSheetCycleLast : SheetCycleLast;
    // One round of the cycle at most: a sheet without an editable box ends the search.
    for (int step = 0; step <= last + 1 && !m_activationAbandoned; ++step) {
        const int current = fields->GetCurrentField();
        ActivateField(current < last ? current + 1 : 0, CurrentPage);
        if (IsEditable(fields->GetCurrentField(), firstSheet))
            break;
    }
}

void CEinheitspapierView::OnPreviousField()
{
    CKqEditWindow* fields = store();
    if (!fields)
        return;
    const ActivationScope scope(*this);
    const bool firstSheet = CurrentPage == 1;
    const int last = firstSheet ? FirstSheetCycleLast : SheetCycleLast;
    for (int step = 0; step <= last + 1 && !m_activationAbandoned; ++step) {
        const int current = fields->GetCurrentField();
        ActivateField(current == 0 ? last : current - 1, CurrentPage);
        const int reached = fields->GetCurrentField();
        // Going backwards, box 42 of the first sheet is passed over.
        if (IsEditable(reached, firstSheet) && !(firstSheet && reached == EhField::Box42))
            break;
    }
}

void CEinheitspapierView::OnFillItemBoxes()
{
    CKqEditWindow* fields = store();
    CEinheitspapierDoc* document = GetDocument();
    if (!fields || !document)
        return;
    fields->SelectField(fields->GetCurrentField(), 0);
    auto text = [&](int field, int row) {
        return hasBox(field, row) ? trimmedEnd(fields->GetFieldText(field, row)) : QString();
    };
    auto filled = [&](int field, int row) { return !text(field, row).isEmpty(); };
    auto number = [](int n) { return QString::asprintf("%d", n); };
    const int descriptions[] = {EhField::SheetItemField(1, 0), EhField::SheetItemField(2, 0),
                                EhField::SheetItemField(3, 0)};

    uint16_t total = 0;
    for (int field : descriptions)
        total = uint16_t(total + text(field, 2).size());
    const int pages = document->SheetCount + 1;

    writeBox(EhField::Box32, 1, QStringLiteral("1"));
    if (total == 0) {
        writeBox(EhField::Box3A, 1, QString());
        writeBox(EhField::Box3A + 1, 1, QString());
        writeBox(EhField::Box5, 1, QStringLiteral("1"));
    } else {
        writeBox(EhField::Box3A, 1, QStringLiteral("1"));
        writeBox(EhField::Box3A + 1, 1, number(pages));
        int items = 1;
        bool numbering = true;
        for (int page = 2; page <= pages && numbering && hasBox(0, page); ++page) {
            writeBox(EhField::SheetBox3A, page, number(page));
            writeBox(EhField::SheetBox3B, page, number(pages));
            for (int item = 1; item <= EhField::SheetItemCount && numbering; ++item) {
                numbering = filled(descriptions[item - 1], page);
                if (numbering)
                    writeBox(EhField::SheetItemField(item, EhField::ItemOffset::Box32), page, number(++items));
            }
        }
        writeBox(EhField::Box5, 1, number(items));
    }
    document->SetModifiedFlag(true);
    viewport()->update();
}

// ---------------------------------------------------------------------------------------
// Commands

bool CEinheitspapierView::OnCommand(int id)
{
    switch (id) {
    case Cmd::NextField:
        OnNextField();
        return true;
    case Cmd::PreviousField:
        OnPreviousField();
        return true;
    case Cmd::UpdateFields3And5And32:
        OnFillItemBoxes();
        return true;
    default:
        return CKQScrollViewBase::OnCommand(id);
    }
}

bool CEinheitspapierView::OnUpdateCommand(CommandUI& ui)
{
    switch (ui.id) {
    case Cmd::NextField:
    case Cmd::PreviousField:
    case Cmd::UpdateFields3And5And32:
        ui.SetEnabled(store() != nullptr);
        return true;
    default:
        return CKQScrollViewBase::OnUpdateCommand(ui);
    }
}
