#include "platform/widgets/MessageBoxDialog.h"
#include "swcheck/model/CKWB_Info.h"
#include "swcheck/model/CKWB_SW_CheckApp.h"
#include "swcheck/model/DotNetCheck.h"
#include "swcheck/widgets/CKWB_SW_CheckDlg.h"
#include "swcheck/widgets/ProgramIcon.h"

#include <QApplication>

#include <memory>

namespace {

// The one application object of the installation helper.
CKWB_SW_CheckApp& theApp()
{
    static CKWB_SW_CheckApp app;
    return app;
}

}  // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // The silent search needs no display, so an installation without one can run it too;
    // nor does the .NET check when the framework is there and nothing is asked.
    const CKWB_SW_CheckApp::Switches switches = CKWB_SW_CheckApp::ParseCommandLine(arguments);
    const bool asks = switches.net ? CKWB_Info().GetDotNetVersion() < DotNetCheck::RequiredVersion : switches.show;
    std::unique_ptr<QCoreApplication> qtApp;
    if (asks) {
        qtApp = std::make_unique<QApplication>(argc, argv);
        QApplication::setWindowIcon(ProgramIcon::icon());
        MessageBoxDialog::install();
    } else {
        qtApp = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("KWB_SW_Check"));
    // All the work happens here; the program never stays running.
    theApp().InitInstance(arguments, CKWB_SW_CheckDlg::ShowResults);
    return 0;
}
