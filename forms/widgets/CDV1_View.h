#pragma once

#include "forms/model/Dv1FormRules.h"
#include "forms/model/FormPrintSettings.h"
#include "forms/model/FormsMessages.h"
#include "forms/model/PaperRect.h"
#include "forms/render/Dv1BlankFormPainter.h"
#include "forms/render/Dv1PageTextPainter.h"
#include "forms/widgets/CKQScrollViewBase.h"

#include <array>
#include <cstdint>
#include <functional>

class CDV1_Doc;
class CKWBEditWindow_DV1;
class FormsEnvironment;

// The on-screen D.V.1: one page at a time (the front page with its 14 check boxes, or a
// continuation page) drawn as the paper form at the zoom of the view, the texts in their
// boxes, and the single field editor on the field being edited. The document owns the field
// store and the answers; the rules (which field Tab reaches, what a click hits, where the
// page commands lead) are Dv1FormRules', the check-box answers and pages the document's, the
// calculation Dv1PageCalculation's. The view wires them to keys, mouse and drawing, places
// the editor and shows the page and the typing mode in the status bar.
class CDV1_View : public CKQScrollViewBase {
    Q_OBJECT
public:
    static constexpr int EditorControlId = 149;
    static constexpr int EditorContextMenuId = 119;
    static constexpr uint32_t EditorBackColor = 0xFFFFFF;
    static constexpr uint32_t DefaultEditTextColor = 0xFF0000;  // blue, 0x00BBGGRR
    static constexpr int ViewHelpContext = 300;
    static constexpr int FirstCheckBoxIndex = 999;

    // HoverKind: 2 while the mouse is over a field that can be entered.
    static constexpr int HoverOverField = 2;

    // Told when a page cannot be added.
    static inline const QString PageLimitMessage = FormsMessages::dv1PageLimit();

    // Sets the text of a status bar pane (1 page, 2 typing mode).
    using StatusTextSink = std::function<void(const QString& text, int pane)>;

    // The environment outlives the view.
    explicit CDV1_View(FormsEnvironment& environment, QWidget* parent = nullptr);
    ~CDV1_View() override;

    CDV1_Doc* GetDocument() const;
    CKWBEditWindow_DV1* editWindow() const { return m_editWindow; }
    void setStatusTextSink(StatusTextSink sink) { m_statusText = std::move(sink); }

    // --- framework overrides ---------------------------------------------------------------
    void OnInitialUpdate() override;
    bool OnCommand(int id) override;
    bool OnUpdateCommand(CommandUI& ui) override;

    // --- printing ----------------------------------------------------------------------------
    // Print (57607): the offset sheet unless switched off, the print dialog and the chosen
    // page once per copy, with the text being typed.
    void OnFilePrint();
    // The print offsets of the four kinds of page (32791, F9).
    void OnMargins();
    // One printed copy of a page: marks, texts and the crosses of ticked boxes from the
    // origin of the page's kind, with the print fonts the store made for the settings'
    // size (CKqEditWindow::CreatePrintFonts, which the print command calls first).
    void OnPrint(Canvas& canvas, int page, const FormPrintSettings& settings) const;
    // The kind of a printed page: 1 the front page, 2 its back, 3 odd and 4 even pages from 3.
    static int PageKind(int page);

    // --- own operations --------------------------------------------------------------------
    void UpdateStatusBar() override;
    // Where the page draws a field's text; the editor shows it there too.
    MetricRect fieldTextRect(int index, int row) const override;
    // The caption of the field's box on the blank form.
    QString fieldAccessibleName(int index, int row) const override;
    // Everything that depends on the zoom: scroll sizes, the scaled form, the field
    // rectangles and screen fonts of the store. What the clerk typed is stored first; the
    // editor comes back to the field it stood on.
    virtual void PrepareLayout();
    // The screen rectangle of a field (zoomed, y downward). Page 1: fields 0 ... 11, the
    // check boxes as 999 ... 1012 (y upward); other pages the even or odd table, an index
    // above 60 taking field 0.
    virtual void GetScreenRect(int index, PaperRect& rect, int page) const;
    // Where a field is printed (metric drawing, y upward), placed by the print settings of
    // the page's kind.
    virtual void GetPrintRect(int index, MetricRect& rect, int page, const FormPrintSettings& settings) const;
    // Puts the editor on a field of a page; a field that cannot be entered there leads to
    // field 0. Sets the help context, the status bar and scrolls the editor into view.
    virtual int GotoField(int field, int page);
    // The field rectangles of the page's kind become the store's column rectangles.
    virtual void LayoutPageFields(int page);
    // One page for the screen or the paper: the one routine both draw through.
    void DrawPage(Canvas& canvas, int page, const Dv1PageTarget& target = Dv1PageTarget::Screen()) const;
    virtual void DrawFrontPage(Canvas& canvas);
    virtual void DrawEvenPage(Canvas& canvas);
    virtual void DrawOddPage(Canvas& canvas);
    virtual void DrawFrontTexts(Canvas& canvas);
    // The cross of a ticked box on the front page printed with the settings.
    virtual void DrawCheckBoxCross(Canvas& canvas, int box, bool ticked, const FormPrintSettings& settings);
    virtual void DrawPageTexts(Canvas& canvas);
    // The value calculation of every continuation page; the text being typed counts.
    virtual void CalculatePages();
    static double ParseAmount(const QString& text);
    static QString FormatAmount(double value);

    // --- commands --------------------------------------------------------------------------
    void OnNextField();
    void OnPreviousField();
    void OnNextPage();
    void OnPreviousPage();
    void OnFirstPage();
    void OnLastPage();
    // Appends a page and shows it; refused with a beep and a message at 255 pages.
    void OnAddPage();
    void OnCalculatePages();
    void OnToggleFlag11a();

    // What a click at a point of the drawing area (pixels) hits on the page shown.
    Dv1FormRules::Hit HitTest(QPoint viewportPoint) const;
    // The device rectangle of a field of the page shown, relative to the drawing area.
    QRect fieldViewportRect(int field, int page) const;

    const Dv1BlankFormPainter& blankForm() const { return m_blankForm; }

    // --- values of the view ------------------------------------------------------------------
    uint32_t EditTextColor = DefaultEditTextColor;
    int CurrentPage = 1;
    // The page the print dialog proposes: the one printed last.
    int PrintPage = 1;
    int HoverKind = 0;

protected:
    std::optional<MetricRect> fieldTextRectAtZoom(int index, int row, int zoom) const override;
    std::optional<MetricRect> fieldPrintTextRect(int index, int row, const FormPrintSettings& settings) const override;
    std::optional<FormPrintSettings> printSettings() const override;
    QVector<PlacedText> printedTexts(int page, const FormPrintSettings& settings) const override;
    QVector<PlacedText> overfullTexts(int page, const FormPrintSettings& settings) const override;
    QString printedBoxName(const PlacedText& text, int page) const override;
    void OnDraw(Canvas& canvas) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void OnSetFocus() override;
    void createEditWindow();
    void goToPage(Dv1FormRules::PageCommand command);
    void setScrollSizes();
    Dv1PageTextInputs textInputs() const;
    CKqEditWindow* store() const;

    CKWBEditWindow_DV1* m_editWindow = nullptr;
    Dv1BlankFormPainter m_blankForm;
    // The field rectangles of the even and the odd pages in device pixels of the document.
    std::array<FieldRect, 61> m_evenDeviceRects{};
    std::array<FieldRect, 61> m_oddDeviceRects{};
    StatusTextSink m_statusText;
};
