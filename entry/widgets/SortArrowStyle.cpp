/*
 * Wraps another style and swaps `SortUp` and `SortDown` only when a header's sort arrow is drawn,
 * passing every other primitive through unchanged.
 */
#include "entry/widgets/SortArrowStyle.h"

#include <QStyleOptionHeader>

SortArrowStyle::SortArrowStyle() = default;

void SortArrowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
    if (element != PE_IndicatorHeaderArrow || !header || header->sortIndicator == QStyleOptionHeader::None) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The swap is made on a copy, so the caller's header option keeps its own sort order.
    QStyleOptionHeader flipped = *header;
    flipped.sortIndicator = header->sortIndicator == QStyleOptionHeader::SortDown ? QStyleOptionHeader::SortUp
                                                                                  : QStyleOptionHeader::SortDown;
    QProxyStyle::drawPrimitive(element, &flipped, painter, widget);
}
