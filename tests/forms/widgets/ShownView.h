#pragma once

#include <QSize>
#include <QTest>

// Shows a form view over its document as the program opens one: sized, first update, on
// screen. False when the window never came up.
template <typename FormView, typename FormDocument>
bool ShowView(FormView& view, FormDocument& document, QSize size = QSize(900, 700))
{
    view.setDocument(&document);
    view.resize(size);
    view.OnInitialUpdate();
    view.show();
    return QTest::qWaitForWindowExposed(&view);
}
