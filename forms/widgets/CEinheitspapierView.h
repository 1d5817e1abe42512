#pragma once

#include "forms/model/EhEntryView.h"
#include "forms/model/EhFormRules.h"
#include "forms/model/EhNavigation.h"
#include "forms/model/FormPrintSettings.h"
#include "forms/model/PaperRect.h"
#include "forms/render/EhBlankFormPainter.h"
#include "forms/render/EhSheetTextPainter.h"
#include "forms/widgets/CKQScrollViewBase.h"

#include <cstdint>
#include <functional>
#include <optional>

class CEinheitspapierDoc;
class CKWBEditWindow_EHP;
class EhEntryCommands;
class FormsEnvironment;

// The on-screen Einheitspapier: one sheet at a time (the first sheet or one continuation
// sheet) drawn as the paper form at the zoom of the view, the texts of its boxes in their
// places, and the single field editor on the box being edited. The document owns the field
// store; the rules of the form (stepping, numbering, mirrors, presets) are EhNavigation's and
// EhFormRules'; the view wires them to keys, mouse and drawing, places the editor and shows
// the page and the typing mode in the status bar. What it needs of the program (help context,
// last kind of document, field definitions, settings) comes through a FormsEnvironment.
// The boxes' input dialogs and presets are EhEntryCommands', which move the cursor on
// through the view.
class CEinheitspapierView : public CKQScrollViewBase, private EhEntryView {
    Q_OBJECT
public:
    static constexpr int EditorControlId = 120;
    static constexpr int EditorContextMenuId = 132;
    static constexpr uint32_t EditorBackColor = 0xD1FFDE;
    static constexpr uint32_t DefaultEditTextColor = 0xFF0000;  // blue, 0x00BBGGRR
    static constexpr int ViewHelpContext = 401;

    // The last field of the Tab cycle of the first sheet and of a continuation sheet.
    static constexpr int FirstSheetCycleLast = EhNavigation::FirstSheetCycleLast;
    static constexpr int SheetCycleLast = EhNavigation::SheetCycleLast;

    // CursorKind: 2 while the mouse is over a box that may be edited.
    static constexpr int CursorOverField = 2;
    // The cursor resources of the two kinds.
    static constexpr int CursorResourceDefault = 326;
    static constexpr int CursorResourceField = 328;

    // Sets the text of a status bar pane (1 page, 2 typing mode).
    using StatusTextSink = std::function<void(const QString& text, int pane)>;
    // Asks for the form variant of a document that has none (the new-Einheitspapier dialog);
    // returns the variant chosen, 0-3.
    using VariantPrompt = std::function<int(QWidget* parent)>;

    // The environment outlives the view.
    explicit CEinheitspapierView(FormsEnvironment& environment, QWidget* parent = nullptr);
    ~CEinheitspapierView() override;

    CEinheitspapierDoc* GetDocument() const;
    CKWBEditWindow_EHP* editWindow() const { return m_editWindow; }

    void setStatusTextSink(StatusTextSink sink) { m_statusText = std::move(sink); }
    void setVariantPrompt(VariantPrompt prompt) { m_variantPrompt = std::move(prompt); }

    // --- framework overrides ---------------------------------------------------------------
    void OnInitialUpdate() override;
    bool OnCommand(int id) override;
    bool OnUpdateCommand(CommandUI& ui) override;

    // --- own operations --------------------------------------------------------------------
    void UpdateStatusBar() override;
    // Where the sheet draws a box's text; the editor shows it there too.
    MetricRect fieldTextRect(int index, int row) const override;
    // The box's name in the field list, without the sheet ("Feld 8 (Nr.)").
    QString fieldAccessibleName(int index, int row) const override;
    // Puts the cursor on a field (row 1 the first sheet, any other row a continuation sheet):
    // mirrors the number and stamp texts into the first continuation sheet, starts the
    // numbering of boxes 3, 5 and 32, moves the editor, steps over boxes the variant does not
    // allow to be edited (in the direction of the Tab or Shift+Tab step that asked for it,
    // else backwards when moving back) and sets the help context. Always 0.
    virtual int ActivateField(int field, int row);
    // ActivateField stepping forwards over boxes that may not be edited, whatever the field
    // left, after an input dialog: the box it ends on opens none.
    int ActivateFieldForward(int field, int row);
    // The step once a box's input dialog is closed: one Tab or Shift+Tab step on, in the
    // direction the clerk was moving, that opens no further input dialog. So Shift+Tab goes
    // back past box 47 and Tab over the box 47 fields of a continuation sheet opens one
    // dialog at a time.
    void StepAfterEntryDialog(EhNavigation::Direction direction);
    // F2 (32809): the picker or preset dialog of the box being edited, its answer written
    // into one or several boxes.
    void OnInsertPreset();
    // Everything that depends on the zoom: scroll sizes, the scaled form, the box rectangles
    // and screen fonts of the store; the editor comes back to its box with the text typed.
    virtual void PrepareLayout();
    // The screen rectangle of a field (zoomed, y downward); page 1 the first sheet.
    virtual void GetScreenRect(int field, PaperRect& rect, int page) const;
    // Where a field is printed (metric drawing, y upward), placed by the print settings of
    // its sheet.
    virtual void GetPrintRect(int field, MetricRect& rect, int page, const FormPrintSettings& settings) const;
    // One page, page 1 the first sheet, for the screen or the paper: the one routine both
    // draw through, with the view's inputs.
    void DrawPage(Canvas& canvas, int page, const EhPageTarget& target = EhPageTarget::Screen()) const;
    virtual void DrawFirstSheet(Canvas& canvas);
    virtual void DrawStrikeOut(Canvas& canvas, int field, int page);
    virtual void DrawSheet(Canvas& canvas);
    virtual void DrawFirstSheetTexts(Canvas& canvas);
    virtual void DrawSheetTexts(Canvas& canvas);
    virtual void DrawInputTaxCross(Canvas& canvas);

    // --- printing ----------------------------------------------------------------------------
    // Print (57607): the offset sheet, the print dialog and the chosen page once per copy,
    // with the text being typed.
    void OnFilePrint();
    // Print setup (57606): the printer chosen there is used; the remembered one is forgotten.
    void OnFilePrintSetup();
    // The print offsets of the first sheet and of the continuation sheets (32791, F9).
    void OnMargins();
    // One printed copy of a page: marks, texts and the input-tax cross at the offsets of its
    // sheet, with the print fonts the store made for the settings' size
    // (CKqEditWindow::CreatePrintFonts, which the print command calls first).
    void OnPrint(Canvas& canvas, int page, const FormPrintSettings& settings) const;

    // --- navigation --------------------------------------------------------------------------
    void OnNextField();
    void OnPreviousField();
    // Numbers the goods items: boxes 3, 5 and 32 of every sheet (command 32844).
    void OnFillItemBoxes();

    // --- pages, sheets and the variant ------------------------------------------------------
    void OnFirstPage();
    void OnPreviousPage();
    void OnNextPage();
    void OnLastPage();
    // A continuation sheet after the last (CEinheitspapierDoc::AddSheet), shown as the last
    // page; a refusal is told in a message.
    void OnAddSheet();
    // Drops the last continuation sheet with all its texts, after asking
    // (CEinheitspapierDoc::RemoveLastSheet), and shows the first sheet.
    void OnRemoveLastSheet();
    // Switches the document to form variant 0-3 (CEinheitspapierDoc::ChangeFormVariant) and
    // shows the first sheet.
    void OnFormVariant(int formType);
    // Moves a goods item to another position (32874), the text being typed with it; the
    // editor shows its box afresh after the move; the texts that move mark the document.
    void OnMoveItem();
    // The presets of new documents (32807, F8).
    void OnFormDefaults();
    // The box under a point of the drawing area (pixels), or -1: the first field of the page
    // shown, in index order, that contains the point and may be edited.
    int HitTest(QPoint viewportPoint) const;
    // Whether a field of the first sheet (page 1) or of a continuation sheet may be edited
    // in the document's variant.
    bool IsEditable(int field, bool firstSheet) const;
    // The stepping rules for the document's variant, over the live field definitions.
    EhNavigation navigation() const;

    // The scaled blank form (tables, fonts) the view draws with.
    const EhBlankFormPainter& blankForm() const { return m_blankForm; }

    // --- values of the view ------------------------------------------------------------------
    int Stamp_A = 0;
    int Stamp_C = 0;
    uint32_t EditTextColor = DefaultEditTextColor;
    int CurrentPage = 1;
    // The page the print dialog proposes: the one printed last.
    int PrintPage = 1;
    int CursorKind = 0;

protected:
    std::optional<MetricRect> fieldTextRectAtZoom(int index, int row, int zoom) const override;
    std::optional<MetricRect> fieldPrintTextRect(int index, int row, const FormPrintSettings& settings) const override;
    std::optional<FormPrintSettings> printSettings() const override;
    QVector<PlacedText> printedTexts(int page, const FormPrintSettings& settings) const override;
    QVector<PlacedText> overfullTexts(int page, const FormPrintSettings& settings) const override;
    QString printedBoxName(const PlacedText& text, int page) const override;
    int namingPage(const PlacedText& text, int page) const override;
    void OnDraw(Canvas& canvas) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The focus message: status bar, the variant for the next document, the editor's focus.
    void OnSetFocus() override;
    void createEditWindow();
    void reportLoadProblems(CEinheitspapierDoc& document);
    void chooseVariant(CEinheitspapierDoc& document);
    EhBlankFormInputs blankFormInputs() const;
    void updateBlankFormInputs();
    // One Tab or Shift+Tab step on the sheet shown.
    void stepField(EhNavigation::Direction direction);
    // Shows a page with the cursor on its first box that may be edited.
    void showPage(int page);
    // Puts the cursor on a field: what leaving the box before does, the move and, in time,
    // the entry actions of the field. False when an entry action took over.
    bool enterField(int field, int row, EhNavigation::Direction travel);
    EhFormSettings formSettings() const;
    EhCompanyPresets companyPresets() const;
    EhSheetTextInputs textInputs() const;
    // The device rectangle of a box of the page shown, relative to the drawing area.
    QRect boxViewportRect(int field, int row) const;
    CKqEditWindow* store() const;
    // The input dialogs and presets of the document's boxes, moving the cursor through here.
    EhEntryCommands entryCommands();

    // What the entry commands ask of the view.
    int shownPage() const override { return CurrentPage; }
    void activateField(int field, int row) override { ActivateField(field, row); }
    void activateFieldForward(int field, int row) override { ActivateFieldForward(field, row); }
    void nextField() override { OnNextField(); }
    void stepAfterEntryDialog(EhNavigation::Direction direction) override { StepAfterEntryDialog(direction); }
    void setEditorShown(bool shown) override;
    void redraw() override;
    bool fitsOnPaper(int field, int row, const QString& text, const PrintedStyle& style) const override;

    // The direction of the Tab or Shift+Tab step whose activation comes next; that one
    // activation steps over boxes in it.
    std::optional<EhNavigation::Direction> m_travel;
    // Set during the step after an input dialog: the boxes it enters open none.
    bool m_afterEntryDialog = false;
    CKWBEditWindow_EHP* m_editWindow = nullptr;
    EhBlankFormPainter m_blankForm;
    StatusTextSink m_statusText;
    VariantPrompt m_variantPrompt;
};
