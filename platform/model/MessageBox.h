#pragma once

#include <QString>

#include <functional>

// The one seam through which every message box of the program runs. The widget layer
// installs a handler that shows a real QMessageBox; tests install one that records the
// text and answers. Without a handler the text goes to stderr and the default answer is
// given, so model code never blocks.
namespace MessageBox {

// Buttons and icons, with the numbers of the Windows message box styles.
enum Style : unsigned {
    Ok = 0x0,
    OkCancel = 0x1,
    YesNoCancel = 0x3,
    YesNo = 0x4,
    IconError = 0x10,
    IconQuestion = 0x20,
    IconWarning = 0x30,
    IconInformation = 0x40,
};

// Answers, with the Windows numbers.
enum Answer : int { IdOk = 1, IdCancel = 2, IdYes = 6, IdNo = 7 };

using Handler = std::function<int(const QString& text, const QString& caption, unsigned style)>;

// Installs a handler and returns the one it replaces.
Handler setHandler(Handler handler);

// Shows a message box with the application's caption and returns the answer.
int show(const QString& text, unsigned style = Ok, const QString& caption = QString());

}  // namespace MessageBox
