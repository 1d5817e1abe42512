#pragma once

#include "forms/model/CKqEditWindow.h"
#include "forms/model/FormPrintSettings.h"
#include "forms/widgets/FieldEditorHost.h"
#include "platform/render/MetricMapper.h"
#include "platform/render/PrintableAreaCheck.h"
#include "platform/widgets/View.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class Canvas;
class Document;
class FieldEditWidget;
class FormsEnvironment;

// The common base of the two form views: a scroll view in 0.1-mm logical units (y upward)
// with the zoom of the on-screen form, the profile section of the view's settings, the
// layout-valid flag, the two zoom commands, and the editing, formatting and save commands
// that both views route to their field store and its editor.
//
// The zoom (tenths; 10 = true size) comes from the screen height and resolution and the
// "ZoomFactor" setting, and stays within 10 to 25. The zoom commands store "ZoomFactor" so
// that the next start finds the same zoom again. The settings are those of the forms'
// environment the derived view hands in.
//
// The screen's scaling enters once, through the zoom (its percent from the screen's
// logical resolution): the drawing is mapped onto the screen at the base resolution of
// 96 pixels per inch, so a scaled screen does not scale the form a second time. Painting,
// the editor and hit testing share that one mapping.
class CKQScrollViewBase : public View, public FieldEditorHost {
    Q_OBJECT
public:
    static constexpr int ZoomMin = 10;
    static constexpr int ZoomMax = 25;
    static constexpr int IdZoomIn = 32866;
    static constexpr int IdZoomOut = 32867;
    // Page Up / Page Down on the view move it this far (logical units).
    static constexpr int PageScroll = 700;
    // The paper of both forms on screen, in millimetres; the view is grey beside it.
    static constexpr int PaperWidthMm = 205;
    static constexpr int PaperLengthMm = 298;

    // What InitZoom learns of the screen.
    struct ScreenInfo {
        bool available = true;  // false: no screen, 96 pixels per inch are assumed
        int height = 0;  // pixels
        int dpiX = 96;  // horizontal pixels per inch
        bool version62OrLater = true;  // a system of the generation that scales its forms
    };

    // The environment outlives the view.
    explicit CKQScrollViewBase(FormsEnvironment& environment, QWidget* parent = nullptr);
    ~CKQScrollViewBase() override;

    // The program around the view: help context, settings and the like.
    FormsEnvironment& environment() const { return m_environment; }

    // The editor may have kept the keyboard; the view is active all the same, so its focus
    // message comes with the activation too.
    void OnActivateView(bool activate, View* activateView, View* deactiveView) override;

    virtual void SetSettingsSection(const QString& section);
    virtual void InitZoom();

    QString settingsSection() const { return m_settingsSection; }
    // An entry of the view's own settings section.
    int profileInt(const char* entry, int defaultValue) const;
    int zoom() const { return m_zoom; }
    // The screen scaling in percent that the last InitZoom used.
    int screenPercent() const { return m_screenPercent; }
    bool isLayoutValid() const { return m_layoutValid; }
    void setLayoutValid(bool valid) { m_layoutValid = valid; }

    // The field store and editor of the derived view.
    void setFieldStore(CKqEditWindow* store) { m_store = store; }
    CKqEditWindow* fieldStore() const { return m_store; }
    void setFieldEditor(FieldEditWidget* editor) { m_editor = editor; }
    FieldEditWidget* fieldEditor() const { return m_editor; }

    // --- scrolling, in logical units ------------------------------------------------------
    // Total size, page and line steps; 0 for a step takes the default (a tenth of the total
    // size, a tenth of the page).
    void SetScrollSizes(QSize total, QSize page = {}, QSize line = {});
    QSize totalSize() const { return m_total; }
    // The logical point at the top-left corner of the visible part (y <= 0).
    QPoint GetScrollPosition() const;
    // Scrolls so that the logical point is at the top-left corner, kept inside the range.
    void ScrollToPosition(QPoint position);

    // Pixels per inch of the mapping onto the screen.
    static constexpr int BaseDpi = 96;
    // Dots per inch the print path lays the paper out at (a high-resolution print).
    static constexpr int PaperDpi = 1200;

    // Mapping of the logical drawing onto this view: with the scroll position (painting,
    // hit testing) or relative to the document's top-left corner (editor rectangles).
    MetricMapper screenMapper() const;
    MetricMapper documentMapper() const override;
    // The resolution the field store converts its editor fonts with.
    DeviceMetrics screenMetrics() const;

    // --- commands ---------------------------------------------------------------------------
    bool OnCommand(int id) override;
    bool OnUpdateCommand(CommandUI& ui) override;

    // --- FieldEditorHost --------------------------------------------------------------------
    QWidget* editorParent() override;
    QPoint scrollOffsetPixels() const override;
    QPoint scrollPositionLogical() const override { return GetScrollPosition(); }
    void scrollToLogical(int x, int y) override { ScrollToPosition(QPoint(x, y)); }
    QRect viewScreenRect() const override;
    void scrollByWheel(QWheelEvent* event) override;
    void routeCommand(int id) override;
    bool showContextMenu(int menuId, const QPoint& globalPos, QWidget* owner) override;
    // The derived views show the insert mode and the page.
    void UpdateStatusBar() override {}
    // For a few seconds in the message pane of the main window's status bar (the label
    // "statusPane0" of the main frame, else as the bar's own message).
    void showStatusMessage(const QString& text) override;
    // The box's rectangle in the field store, in the metric drawing; a view that draws its
    // texts elsewhere says where.
    MetricRect fieldTextRect(int index, int row) const override;
    // The box's text at every zoom from ZoomMin to ZoomMax, then on the paper, as far as the
    // derived view knows them.
    QVector<TextPlace> fieldTextPlaces(int index, int row) const override;

    // The boxes of the document whose printed texts would no longer stay inside them with
    // the print fonts of a printer font factor (percent) of the view's form, named with
    // their pages; none for a view that does not print.
    QStringList BoxesNotFittingAt(int printerFontFactor) const;
    // The boxes of a page whose printed texts would reach outside a printer's printable
    // area (in the page's drawing), each named once, in the order they print; with the
    // print fonts made, as for printing.
    QStringList BoxesOutside(int page, const FormPrintSettings& settings, const MetricRect& printableArea) const;
    // The boxes of every page whose printed texts would not stay inside them with the
    // settings' print fonts and correction, each named once with its page.
    QStringList BoxesNotFitting(const FormPrintSettings& settings) const;
    // The form whose print settings the view prints with; none for a view that does not print.
    std::optional<FormPrintSettings::Form> printedForm() const;

    // The factor "ZoomFactor" must hold so that InitZoom gives this zoom at this scaling:
    // the smallest one whose scaled value reaches the zoom.
    static int ZoomFactorFor(int zoom, int screenPercent);
    // The default factor for a screen height.
    static int DefaultZoomFactor(int screenHeight, bool version62OrLater);

protected:
    // Where the derived view draws a box's text at a zoom, and where the print puts it on
    // the paper (placed as the print places it); none where the view does not know.
    virtual std::optional<MetricRect> fieldTextRectAtZoom(int index, int row, int zoom) const;
    virtual std::optional<MetricRect> fieldPrintTextRect(int index, int row, const FormPrintSettings& settings) const;
    // The print settings the next print would read; none for a view that does not print.
    virtual std::optional<FormPrintSettings> printSettings() const { return std::nullopt; }
    // The texts of a page as the print places them, and those of its boxes that would not
    // stay inside them with the settings; none where the view does not print.
    virtual QVector<PlacedText> printedTexts(int page, const FormPrintSettings& settings) const;
    virtual QVector<PlacedText> overfullTexts(int page, const FormPrintSettings& settings) const;
    // The box of a printed text on a page, named as the clerk knows it, and the page it is
    // named on.
    virtual QString printedBoxName(const PlacedText& text, int page) const;
    virtual int namingPage(const PlacedText& text, int page) const;
    // The drawing of the derived view on a canvas over the visible part.
    virtual void OnDraw(Canvas& canvas);
    virtual ScreenInfo screenInfo() const;
    // The focus message of the derived view (status bar, editor focus and the like); it
    // comes with the view's focus and its activation.
    virtual void OnSetFocus() {}
    // Gives the keyboard to the editor, once there is one.
    void focusFieldEditor();
    // Takes a derived view's newly made editor on its field store: the shared commands go
    // to both, the editor gets its window, fonts and colours at the zoom, and shows the text
    // of the field the store stands on.
    void installFieldEditor(FieldEditWidget* editor, Document* document, int controlId, int contextMenuId,
                            uint32_t textColor, uint32_t backColor);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    bool onSharedCommand(int id);
    bool onUpdateSharedCommand(CommandUI& ui);
    void changeZoom(int step);
    void updateScrollRanges();

    FormsEnvironment& m_environment;
    int16_t m_zoom = 0;
    int m_screenPercent = 100;
    bool m_layoutValid = false;
    QString m_settingsSection = QStringLiteral("Settings");
    CKqEditWindow* m_store = nullptr;
    FieldEditWidget* m_editor = nullptr;
    QSize m_total;
    QSize m_page;
    QSize m_line;
};
