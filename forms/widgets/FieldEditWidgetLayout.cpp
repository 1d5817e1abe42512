#include "forms/widgets/FieldEditWidgetLayout.h"

#include "platform/render/TextMetrics.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <climits>

namespace {

// Each line of a block takes the number of characters it is given; only a layout that
// may break anywhere keeps exactly that number.
QTextOption lineOption()
{
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAnywhere);
    return option;
}

// The line on which an empty text begins, as the routine would place one character-less line.
TextLine emptyLine(const MetricRect& rect, unsigned format)
{
    TextLine line;
    line.top = rect.top;
    if (format & TextFormat::Center)
        line.x = rect.left + (rect.right - rect.left) / 2;
    else if (format & TextFormat::Right)
        line.x = rect.right;
    else
        line.x = rect.left;
    return line;
}

}  // namespace

FieldEditWidgetLayout::FieldEditWidgetLayout(QTextDocument* document) : QAbstractTextDocumentLayout(document) {}

void FieldEditWidgetLayout::setPlacement(const Placement& placement)
{
    m_placement = placement;
    // The editor shows stored texts with their breaks; a single line is no editing layout.
    m_placement.format &= ~TextFormat::SingleLine;
    relayout();
    emit documentSizeChanged(m_size);
    emit update();
}

int FieldEditWidgetLayout::textHeight(const QString& text) const
{
    if (!m_placement.metrics)
        return 0;
    return TextLayout::layout(m_placement.rect, text, m_placement.format, *m_placement.metrics).height;
}

QString FieldEditWidgetLayout::shownText(const QTextBlock& block)
{
    QString text = block.text();
    const QTextLayout* layout = block.layout();
    if (layout && !layout->preeditAreaText().isEmpty())
        text.insert(std::clamp(layout->preeditAreaPosition(), 0, int(text.size())), layout->preeditAreaText());
    return text;
}

QPointF FieldEditWidgetLayout::devicePoint(int x, int top) const
{
    // Whole pixels, as the sheet anchors its lines.
    return QPointF(m_placement.mapper.toDeviceX(x), m_placement.mapper.toDeviceY(top));
}

void FieldEditWidgetLayout::relayout()
{
    QTextDocument* doc = document();
    QString text;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (block != doc->begin())
            text.append(u'\n');
        text.append(shownText(block));
    }
    m_lines = m_placement.metrics ? TextLayout::layout(m_placement.rect, text, m_placement.format, *m_placement.metrics)
                                  : TextLayoutResult{};
    if (m_lines.lines.isEmpty())
        m_lines.lines.append(emptyLine(m_placement.rect, m_placement.format));

    const QTextOption option = lineOption();
    qsizetype next = 0;  // the first line not yet given to a block
    int offset = 0;  // where the block starts in the joined text
    qreal right = 0;
    qreal bottom = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const int length = int(shownText(block).size());
        const int blockEnd = offset + length;
        // The block's lines: those starting inside it, at least one.
        qsizetype last = next;
        while (last + 1 < m_lines.lines.size() && m_lines.lines.at(last + 1).start <= blockEnd)
            ++last;
        if (next >= m_lines.lines.size())
            last = next = m_lines.lines.size() - 1;  // more blocks than lines: share the last place

        QTextLayout* layout = block.layout();
        layout->setTextOption(option);
        const QPointF origin(0, devicePoint(0, m_lines.lines.at(next).top).y());
        layout->setPosition(origin);
        layout->beginLayout();
        QTextLine previous;
        for (qsizetype i = next; i <= last; ++i) {
            const TextLine& laid = m_lines.lines.at(i);
            const int start = std::clamp(laid.start - offset, 0, length);
            const int end = i < last ? std::clamp(m_lines.lines.at(i + 1).start - offset, start, length) : length;
            QTextLine line = layout->createLine();
            if (!line.isValid())
                break;
            // A line already taken further by Qt than asked keeps its end; the next one
            // starts there.
            const int taken = line.textStart();
            line.setNumColumns(std::max(end - std::max(start, taken), 1));
            line.setPosition(devicePoint(laid.x, laid.top) - origin);
            previous = line;
        }
        // Whatever is left (never, when every line took what it was given) goes below.
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setNumColumns(INT_MAX / 2);
            const qreal y = previous.isValid() ? previous.y() + previous.height() : 0;
            line.setPosition(QPointF(previous.isValid() ? previous.x() : 0, y));
            previous = line;
        }
        layout->endLayout();
        block.setLineCount(layout->lineCount());
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            right = std::max(right, line.x() + line.naturalTextWidth());
            bottom = std::max(bottom, origin.y() + line.y() + line.height());
        }
        next = std::min(last + 1, m_lines.lines.size());
        offset = blockEnd + 1;
    }
    m_size = QSizeF(right, bottom);
}

void FieldEditWidgetLayout::documentChanged(int, int, int)
{
    relayout();
    emit documentSizeChanged(m_size);
    emit update();
}

QRectF FieldEditWidgetLayout::blockBoundingRect(const QTextBlock& block) const
{
    if (!block.isValid())
        return {};
    const QTextLayout* layout = block.layout();
    if (layout->lineCount() == 0)
        const_cast<FieldEditWidgetLayout*>(this)->relayout();
    // Its top-left corner is the layout's position: the text control places the caret
    // from there.
    const QRectF lines = layout->boundingRect();
    return QRectF(layout->position(), QSizeF(std::max<qreal>(0, lines.right()), std::max<qreal>(0, lines.bottom())));
}

QRectF FieldEditWidgetLayout::frameBoundingRect(QTextFrame*) const
{
    return QRectF(QPointF(0, 0), m_size);
}

int FieldEditWidgetLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const
{
    // The line whose height holds the point; above the first line the first, below the
    // last the last.
    QTextBlock hitBlock;
    QTextLine hitLine;
    bool inside = false;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const qreal top = layout->position().y() + line.y();
            if (!hitLine.isValid() || point.y() >= top) {
                hitBlock = block;
                hitLine = line;
                inside = point.y() >= top && point.y() < top + line.height();
            }
        }
    }
    if (!hitLine.isValid())
        return -1;
    const qreal x = point.x() - hitBlock.layout()->position().x();
    if (accuracy == Qt::ExactHit && (!inside || x < hitLine.x() || x > hitLine.x() + hitLine.naturalTextWidth()))
        return -1;
    return hitBlock.position() + hitLine.xToCursor(x);
}

void FieldEditWidgetLayout::draw(QPainter* painter, const PaintContext& context)
{
    bool known = false;
    int cursorWidth = property("cursorWidth").toInt(&known);
    if (!known)
        cursorWidth = 1;
    painter->save();
    painter->setPen(context.palette.color(QPalette::Text));
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        QTextLayout* layout = block.layout();
        const int position = block.position();
        const int length = block.length();
        QList<QTextLayout::FormatRange> ranges;
        for (const Selection& selection : context.selections) {
            const int start = std::max(selection.cursor.selectionStart() - position, 0);
            const int end = std::min(selection.cursor.selectionEnd() - position, length);
            if (end <= start)
                continue;
            QTextLayout::FormatRange range;
            range.start = start;
            range.length = end - start;
            range.format = selection.format;
            ranges.append(range);
        }
        layout->draw(painter, QPointF(0, 0), ranges, context.clip);
        const int cursor = context.cursorPosition;
        if (cursor >= position && cursor < position + length)
            layout->drawCursor(painter, QPointF(0, 0), cursor - position, cursorWidth);
        else if (cursor < -1 && !layout->preeditAreaText().isEmpty())  // inside the composed text
            layout->drawCursor(painter, QPointF(0, 0), layout->preeditAreaPosition() - (cursor + 2), cursorWidth);
    }
    painter->restore();
}
