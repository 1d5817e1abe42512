#pragma once

// Sets a help context for as long as a dialog or a command runs and puts the previous one
// back when it ends, however it ends.
class HelpContextScope {
public:
    HelpContextScope(int& helpContextId, int contextId);
    ~HelpContextScope();
    HelpContextScope(const HelpContextScope&) = delete;
    HelpContextScope& operator=(const HelpContextScope&) = delete;

    int savedContextId() const { return m_saved; }

private:
    int& m_helpContextId;
    int m_saved;
};
