#pragma once

#include <QString>

// The widget side of the message box seam: a real QMessageBox, owned by the active window,
// with the buttons and icon the caller's style asks for.
namespace MessageBoxDialog {

// Installs the QMessageBox handler into the seam (platform/model/MessageBox.h).
void install();

// Shows one message box and returns the Windows-numbered answer.
int show(const QString& text, const QString& caption, unsigned style);

}  // namespace MessageBoxDialog
