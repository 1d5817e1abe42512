/*
 * Keeps the installed host in a function-local static pointer. current falls back to a default
 * host built on first use. install only swaps the pointer, never deleting a host, so the caller
 * keeps each host alive while it is installed.
 */
#include "platform/widgets/DialogHost.h"

namespace {

constexpr int kEnglish = 1;

// Stands in for the application in programs and tests that install no host.
class DefaultDialogHost final : public DialogHost {
public:
    int& helpContextId() override { return m_helpContextId; }
    int languageIndex() const override { return 0; }
    void showGeneralHelp() override {}

private:
    int m_helpContextId = 100;
};

DefaultDialogHost& defaultHost()
{
    static DefaultDialogHost host;
    return host;
}

DialogHost*& installedHost()
{
    static DialogHost* host = nullptr;
    return host;
}

}  // namespace

DialogHost& DialogHost::current()
{
    DialogHost* host = installedHost();
    return host ? *host : defaultHost();
}

DialogHost* DialogHost::install(DialogHost* host)
{
    DialogHost* previous = installedHost();
    installedHost() = host;
    return previous;
}

QString DialogHost::languageText(const QString& german, const QString& english)
{
    // Any index other than 1, including the default host's 0, yields the German text.
    return current().languageIndex() == kEnglish ? english : german;
}
