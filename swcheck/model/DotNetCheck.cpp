/*
 * Carries out the -net run. It reads the installed framework version and asks with a yes/no box
 * when the version is below 3.0. It then checks that the setup program beside this program is a
 * regular file, starts it directly and blocks until it exits. The outcome tells the caller which
 * step ended the run.
 */
#include "swcheck/model/DotNetCheck.h"

#include "platform/model/MessageBox.h"
#include "platform/model/RegularFile.h"
#include "swcheck/model/CKWB_Info.h"
#include "swcheck/model/SwCheckMessages.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

DotNetCheck::DotNetCheck(const CKWB_Info& info, QString programFolder)
    : m_info(info), m_programFolder(std::move(programFolder))
{}

QString DotNetCheck::QuestionFor(float version)
{
    // A version below 1.0 counts as no framework at all, while 2.0, for example, gives the too-old
    // text with "2.00".
    if (version < 1.0f)
        return SwCheckMessages::dotNetMissing();
    // "%.2f" with a decimal point whatever the user's locale.
    return SwCheckMessages::dotNetTooOld().arg(double(version), 0, 'f', 2);
}

QString DotNetCheck::SetupMissingMessage()
{
    return SwCheckMessages::dotNetSetupMissing();
}

QString DotNetCheck::SetupNotStartedMessage()
{
    return SwCheckMessages::dotNetSetupNotStarted();
}

QString DotNetCheck::SetupPath() const
{
    const QString folder = m_programFolder.isEmpty() ? QString() : m_programFolder + QLatin1Char('/');
    const QString withEnding = folder + QLatin1String(SetupName);
    const QString plain = withEnding.chopped(4);
    // chopped(4) drops ".exe". The name without an ending wins when it exists, and also when
    // neither file exists, so the later open check reports the missing file under that name.
    if (QFileInfo(plain).isFile() || !QFileInfo(withEnding).isFile())
        return plain;
    return withEnding;
}

DotNetCheck::Outcome DotNetCheck::Run() const
{
    const float version = m_info.GetDotNetVersion();
    if (version >= RequiredVersion)
        return Outcome::Present;
    if (MessageBox::show(QuestionFor(version), MessageBox::YesNo) != MessageBox::IdYes)
        return Outcome::Declined;
    const QString path = SetupPath();
    QFile setup;
    if (!RegularFile::OpenForReading(setup, path)) {
        MessageBox::show(SetupMissingMessage(), MessageBox::Ok | MessageBox::IconError);
        return Outcome::SetupMissing;
    }
    setup.close();
    // The program alone, no arguments and no shell; it inherits our environment and folder.
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.start(QFileInfo(path).absoluteFilePath(), QStringList());
    // -1 means no time limit, both for the start and for the finish.
    if (!process.waitForStarted(-1)) {
        MessageBox::show(SetupNotStartedMessage(), MessageBox::Ok | MessageBox::IconError);
        return Outcome::SetupNotStarted;
    }
    process.waitForFinished(-1);
    return Outcome::SetupFinished;
}
