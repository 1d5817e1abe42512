#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// "Formularfelder definieren..." (32863): all documents closed, the field-definition
// editor, and after a stored change the program started anew with the new tables.
namespace FieldDefinitionCommand {

struct Hooks {
    // Asks to save the modified documents; false when the clerk cancelled. Then closes them.
    std::function<bool()> closeAllDocuments;
    // Starts a program with its arguments; true when it started.
    std::function<bool(const QString& program, const QStringList& arguments)> startProgram;
    // Closes the main window, ending this instance.
    std::function<void()> closeMainWindow;
};

// Starts the program detached, without a shell.
bool StartDetached(const QString& program, const QStringList& arguments);

// Runs the command; true when the program was restarted.
bool Run(QWidget* owner, const Hooks& hooks);

}  // namespace FieldDefinitionCommand
