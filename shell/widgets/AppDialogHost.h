#pragma once

#include "platform/widgets/DialogHost.h"

class CKWBWinAppEx;

// The application object as the dialogs' host: its HelpContextId, its LanguageIndex and
// its general help (command 57670).
class AppDialogHost final : public DialogHost {
public:
    explicit AppDialogHost(CKWBWinAppEx& app) : m_app(app) {}

    int& helpContextId() override;
    int languageIndex() const override;
    void showGeneralHelp() override;

private:
    CKWBWinAppEx& m_app;
};
