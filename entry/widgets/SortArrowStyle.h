#pragma once

#include <QProxyStyle>

// The style of a list header whose sort arrow points the way the clerk knows from the
// program's home platform: up for an ascending list, down for a descending one. Qt's header
// asks for the opposite arrow.
class SortArrowStyle : public QProxyStyle {
    Q_OBJECT
public:
    SortArrowStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
