/*
 * Runs the field-definition command: a notice, the closing of all documents through a hook, the
 * editor, and then a fresh start of the same executable and the closing of the main window. A
 * refusal at any step returns false and leaves this instance running.
 */
#include "shell/widgets/FieldDefinitionCommand.h"

#include "entry/widgets/CDlgEditFeldDefinitionen.h"
#include "platform/model/MessageBox.h"
#include "resources/StringTable.h"

#include <QCoreApplication>
#include <QProcess>

namespace FieldDefinitionCommand {

namespace {

constexpr int kStringCloseDocuments = 17;

}  // namespace

bool StartDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

bool Run(QWidget* owner, const Hooks& hooks)
{
    MessageBox::show(StringTable::load(kStringCloseDocuments), MessageBox::Ok);
    // A missing closeAllDocuments hook skips this step instead of failing.
    if (hooks.closeAllDocuments && !hooks.closeAllDocuments())
        return false;
    CDlgEditFeldDefinitionen editor(owner);
    // The editor ends with OK only once the tables are stored.
    if (editor.DoModal() != KwbDialog::IdOk)
        return false;
    const QString program = QCoreApplication::applicationFilePath();
    // A missing startProgram hook counts as a failed start; the new definitions stay stored and
    // only the warning tells the clerk to restart.
    if (!hooks.startProgram || !hooks.startProgram(program, {})) {
        MessageBox::show(QStringLiteral("Die Felddefinitionen sind gespeichert, aber das Programm konnte nicht neu "
                                        "gestartet werden.\nBitte beenden Sie Tarvola-Dozave und starten Sie es "
                                        "erneut, damit die neuen Felddefinitionen gelten."),
                         MessageBox::Ok | MessageBox::IconWarning);
        return false;
    }
    // The main window is closed only after the new instance has started.
    if (hooks.closeMainWindow)
        hooks.closeMainWindow();
    return true;
}

}  // namespace FieldDefinitionCommand
