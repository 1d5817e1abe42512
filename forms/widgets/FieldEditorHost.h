#pragma once

#include "platform/model/LogFont.h"
#include "platform/render/Canvas.h"
#include "platform/render/MetricMapper.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

class QWheelEvent;
class QWidget;

// What the field editor widget needs of the form view it lives in: where it is placed,
// how far the view is scrolled, the command route, the status bar, and scrolling in the
// view's logical units (0.1 mm, y upward), and how the view draws a box's text, so that the
// editor shows it on the same pixels. The form view base implements it.
class FieldEditorHost {
public:
    virtual ~FieldEditorHost() = default;

    // The widget the editor is a child of (the view's drawing area).
    virtual QWidget* editorParent() = 0;
    // How far the document is scrolled, in device pixels (x right, y down).
    virtual QPoint scrollOffsetPixels() const = 0;

    // Scroll position and scrolling in logical units; the view keeps the position inside
    // its scroll range.
    virtual QPoint scrollPositionLogical() const = 0;
    virtual void scrollToLogical(int x, int y) = 0;
    // The view's visible drawing area in screen coordinates.
    virtual QRect viewScreenRect() const = 0;
    // Wheel turns over the editor scroll the view.
    virtual void scrollByWheel(QWheelEvent* event) = 0;

    // Sends a command along the command route.
    virtual void routeCommand(int id) = 0;
    // Shows the first popup of a context menu resource; false when it has none.
    virtual bool showContextMenu(int menuId, const QPoint& globalPos, QWidget* owner) = 0;
    // Shows the insert mode and the page in the status bar.
    virtual void UpdateStatusBar() = 0;
    // Shows a short message in the status bar (a refused key, say).
    virtual void showStatusMessage(const QString& text) = 0;

    // The rectangle in the metric drawing that the view hands to the field text output for
    // a box (before the alignment insets).
    virtual MetricRect fieldTextRect(int index, int row) const = 0;
    // The mapping of the metric drawing onto the whole document in device pixels (no
    // scrolling): the one the view paints, places the editor and hit-tests with.
    virtual MetricMapper documentMapper() const = 0;
    // Where else a box's text is laid out: at every zoom the view offers and on the paper,
    // each with its font, the rectangle the field text output gets (before the alignment
    // insets) and the mapping of that device. Empty where the view knows no other place.
    struct TextPlace {
        LogFont font;
        MetricRect rect;
        MetricMapper mapper;
        bool onScreen = true;  // measured as the view's drawing area measures, else as the paper
    };
    virtual QVector<TextPlace> fieldTextPlaces(int index, int row) const
    {
        (void)index;
        (void)row;
        return {};
    }
    // What a screen reader calls the editor in a box: the box's number and caption.
    virtual QString fieldAccessibleName(int index, int row) const
    {
        (void)index;
        (void)row;
        return {};
    }
};
