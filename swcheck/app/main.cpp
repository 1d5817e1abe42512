#include "platform/widgets/MessageBoxDialog.h"
#include "swcheck/model/CKWB_SW_CheckApp.h"
#include "swcheck/widgets/CKWB_SW_CheckDlg.h"
#include "swcheck/widgets/ProgramIcon.h"

#include <QApplication>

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
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KWB_SW_Check"));
    QApplication::setWindowIcon(ProgramIcon::icon());
    MessageBoxDialog::install();
    // All the work happens here; the program never stays running.
    theApp().InitInstance(QApplication::arguments().mid(1), CKWB_SW_CheckDlg::ShowResults);
    return 0;
}
