#pragma once

#include <QPixmap>
#include <QPushButton>

// A button drawn entirely from pictures: one for the normal state, one while it is pressed,
// one while it has the keyboard focus and, optionally, one while it is disabled (else the
// normal picture). Without pictures it draws as a plain push button.
class BitmapButton : public QPushButton {
    Q_OBJECT
public:
    explicit BitmapButton(QWidget* parent = nullptr);

    void LoadBitmaps(const QPixmap& normal, const QPixmap& pressed, const QPixmap& focused,
                     const QPixmap& disabled = QPixmap());
    // Resizes the button to its normal picture, keeping its top-left corner.
    void SizeToContent();

    // The picture the button shows in its present state.
    const QPixmap& currentPixmap() const;
    bool hasPictures() const { return !m_normal.isNull(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_normal;
    QPixmap m_pressed;
    QPixmap m_focused;
    QPixmap m_disabled;
};
