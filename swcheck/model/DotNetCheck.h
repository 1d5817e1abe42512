#pragma once

#include <QString>

class CKWB_Info;

// The installation's "-net" run: makes sure the .NET Framework 3 or later is there, and
// when it is not, offers to start its setup program "dotnetfx3setup.exe", which the
// installation places beside this program, and waits until the setup has ended.
class DotNetCheck {
public:
    static constexpr float RequiredVersion = 3.0f;
    static constexpr const char* SetupName = "dotnetfx3setup.exe";

    // programFolder: the folder of this program's own file.
    DotNetCheck(const CKWB_Info& info, QString programFolder);

    // What the run did, for its callers and tests.
    enum class Outcome { Present, Declined, SetupMissing, SetupNotStarted, SetupFinished };
    Outcome Run() const;

    // The question for an installed version below the required one.
    static QString QuestionFor(float version);
    // The setup program beside this program: "dotnetfx3setup", or "dotnetfx3setup.exe"
    // when only that is there (program files carry no ending here).
    QString SetupPath() const;

    static QString SetupMissingMessage();
    static QString SetupNotStartedMessage();

private:
    const CKWB_Info& m_info;
    QString m_programFolder;
};
