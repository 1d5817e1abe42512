/*
 * Wraps the application's style in a QProxyStyle that lets disabled menu entries become active
 * through the style hint. For a selected, disabled, non-separator entry, drawControl first paints
 * the palette's highlight bar and a darker outline, then lets the base style draw the grey text on
 * top of it.
 */
#include "platform/widgets/MenuStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionMenuItem>

MenuStyle::MenuStyle() = default;

int MenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const
{
    if (hint == SH_Menu_AllowActiveAndDisabled)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void MenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    const bool greyHighlighted = element == CE_MenuItem && item &&
                                 item->menuItemType != QStyleOptionMenuItem::Separator &&
                                 (item->state & State_Selected) && !(item->state & State_Enabled);
    if (greyHighlighted) {
        // The base style highlights enabled entries only; the grey text goes on the same bar.
        const QColor highlight = item->palette.color(QPalette::Active, QPalette::Highlight);
        painter->fillRect(item->rect, highlight);
        painter->save();
        painter->setPen(highlight.darker(120));
        // The rectangle is inset by half a pixel so the one-pixel outline falls inside the item's
        // rectangle rather than straddling its edge.
        painter->drawRect(QRectF(item->rect).adjusted(0.5, 0.5, -0.5, -0.5));
        painter->restore();
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void MenuStyle::install()
{
    // A second call finds a MenuStyle already set and does not wrap the style again.
    if (!qobject_cast<MenuStyle*>(QApplication::style()))
        QApplication::setStyle(new MenuStyle);
}
