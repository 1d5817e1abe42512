#pragma once

#include <QString>

// What the dialogs need of the application object, without depending on it: the help
// context that F1 opens, the language index and the general help. The application installs
// its own host; without one a process-local default serves (help context 100, German, no
// help window).
class DialogHost {
public:
    virtual ~DialogHost() = default;

    // The application's help context id, which dialogs with a help page of their own save,
    // set and restore.
    virtual int& helpContextId() = 0;
    // 0 German, 1 English.
    virtual int languageIndex() const = 0;
    // The general help at the current help context (command 57670, F1, "Hilfe").
    virtual void showGeneralHelp() = 0;

    // The host of the process; the default one when none is installed.
    static DialogHost& current();
    // Installs a host (null: back to the default) and returns the one it replaces.
    static DialogHost* install(DialogHost* host);

    // The German text, or the English one when the language index is 1 (the family's
    // shared dialogs and their tooltips).
    static QString languageText(const QString& german, const QString& english);
};
