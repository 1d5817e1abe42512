#pragma once

#include "forms/widgets/FieldEditWidget.h"

#include <QBasicTimer>

// The field editor of a form view: after the Insert key the view shows the new insert
// mode in its status bar; Page Up/Down also scroll the view by 70 mm; the wheel scrolls the
// view; and a balloon tip can be shown for a while.
class FormFieldEditWidget : public FieldEditWidget {
    Q_OBJECT
public:
    FormFieldEditWidget(CKqEditWindow& store, FieldEditorHost* host, QWidget* parent = nullptr);

    // Sets the balloon-tip timer id (control id x 10 + 3), then creates the editor.
    bool InitFieldEdit(int controlId, Document* document, int menuId, const DeviceMetrics& metrics, int zoom,
                       uint32_t textColor, uint32_t backColor) override;

    // Shows a tip with a title and a text at the editor until the time (milliseconds) is up.
    void ShowBalloonTip(const QString& title, const QString& text, int milliseconds);

    int balloonTimerId() const { return m_balloonTimerId; }
    bool isBalloonTipShown() const { return m_balloonTimer.isActive(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void onInsertModeToggled() override;

private:
    int m_balloonTimerId = 0;
    QBasicTimer m_balloonTimer;
};
