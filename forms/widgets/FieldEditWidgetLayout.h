#pragma once

#include "platform/render/MetricMapper.h"
#include "platform/render/TextLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>

class TextMetrics;

// The layout of the field editor's text: the lines the sheet draws for the box, broken by
// the one text-layout routine of every canvas and placed on the pixels where the sheet
// draws them. Qt's own line breaking (after hyphens, inside long words) never applies: each
// line takes exactly the characters the routine gave it, the blanks at a break included.
class FieldEditWidgetLayout : public QAbstractTextDocumentLayout {
    Q_OBJECT
public:
    // How the box draws its text: the rectangle after the alignment insets and the format,
    // as the field text output hands them to the canvas; the font's metrics in logical
    // units; the mapping of the metric drawing onto the editor's pixels; the font that
    // draws.
    struct Placement {
        MetricRect rect;
        unsigned format = 0;
        const TextMetrics* metrics = nullptr;
        MetricMapper mapper = MetricMapper();
        QFont font;
    };

    explicit FieldEditWidgetLayout(QTextDocument* document);

    // Lays the text out again for a new box, font or size.
    void setPlacement(const Placement& placement);
    const Placement& placement() const { return m_placement; }
    // The lines of the last layout, in logical units.
    const TextLayoutResult& lines() const { return m_lines; }

    // Room the text needs below the rectangle's top in logical units (the lines' height as
    // the sheet reports it), for a text in the stored form (CR LF or LF breaks).
    int textHeight(const QString& text) const;

    void draw(QPainter* painter, const PaintContext& context) override;
    int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return m_size; }
    QRectF frameBoundingRect(QTextFrame* frame) const override;
    QRectF blockBoundingRect(const QTextBlock& block) const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    void relayout();
    // The text of a block as it is shown, with the text being composed by an input method.
    static QString shownText(const QTextBlock& block);
    QPointF devicePoint(int x, int top) const;

    Placement m_placement;
    TextLayoutResult m_lines;
    QSizeF m_size;
};
