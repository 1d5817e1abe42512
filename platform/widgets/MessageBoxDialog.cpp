#include "platform/widgets/MessageBoxDialog.h"

#include "platform/model/MessageBox.h"
#include "platform/model/PlatformMessages.h"
#include "platform/widgets/ModalRunner.h"
#include "platform/widgets/WindowPlacement.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace {

constexpr unsigned kButtonMask = 0x0F;
constexpr unsigned kIconMask = 0xF0;

QMessageBox::Icon iconOf(unsigned style)
{
    switch (style & kIconMask) {
    case MessageBox::IconError: return QMessageBox::Critical;
    case MessageBox::IconQuestion: return QMessageBox::Question;
    case MessageBox::IconWarning: return QMessageBox::Warning;
    case MessageBox::IconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

struct ButtonChoice {
    QMessageBox::StandardButton button;
    QString text;
    int answer;
};

// German button texts, whatever language Qt's own translations would give.
std::vector<ButtonChoice> buttonsOf(unsigned style)
{
    const ButtonChoice ok{QMessageBox::Ok, PlatformMessages::okButton(), MessageBox::IdOk};
    const ButtonChoice cancel{QMessageBox::Cancel, PlatformMessages::cancelButton(), MessageBox::IdCancel};
    const ButtonChoice yes{QMessageBox::Yes, PlatformMessages::yesButton(), MessageBox::IdYes};
    const ButtonChoice no{QMessageBox::No, PlatformMessages::noButton(), MessageBox::IdNo};
    switch (style & kButtonMask) {
    case MessageBox::OkCancel: return {ok, cancel};
    case MessageBox::YesNoCancel: return {yes, no, cancel};
    case MessageBox::YesNo: return {yes, no};
    default: return {ok};
    }
}

// A message box in the middle of its window. It takes its final size only while it is
// being shown, so it is placed then, before it appears.
class PlacedMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        WindowPlacement::centreOnOwner(*this);
    }
};

// The window a message belongs to: the active one, or the window of an open menu's bar.
QWidget* ownerWindow()
{
    QWidget* active = QApplication::activeModalWidget();
    if (!active)
        active = QApplication::activeWindow();
    while (active && active->windowType() == Qt::Popup && active->parentWidget())
        active = active->parentWidget()->window();
    return active;
}

}  // namespace

void MessageBoxDialog::install()
{
    MessageBox::setHandler(&MessageBoxDialog::show);
}

int MessageBoxDialog::show(const QString& text, const QString& caption, unsigned style)
{
    PlacedMessageBox box(iconOf(style), caption, text, QMessageBox::NoButton, ownerWindow());
    const std::vector<ButtonChoice> choices = buttonsOf(style);
    for (const ButtonChoice& choice : choices)
        box.addButton(choice.button)->setText(choice.text);
    box.setDefaultButton(choices.front().button);
    // Esc gives Cancel where there is one, else the only button; a box with Yes/No only
    // cannot be escaped.
    const bool hasCancel =
        (style & kButtonMask) == MessageBox::OkCancel || (style & kButtonMask) == MessageBox::YesNoCancel;
    if (hasCancel)
        box.setEscapeButton(QMessageBox::Cancel);
    else if (choices.size() == 1)
        box.setEscapeButton(choices.front().button);
    const auto clicked = static_cast<QMessageBox::StandardButton>(ModalRunner::run(box));
    for (const ButtonChoice& choice : choices) {
        if (choice.button == clicked)
            return choice.answer;
    }
    // Closed without a button (Esc on a box with Cancel is handled above), as a box ends
    // that nobody answers: the answer that changes nothing.
    return hasCancel ? MessageBox::IdCancel : choices.back().answer;
}
