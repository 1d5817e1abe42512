#include "platform/model/TerminalOptions.h"
#include "platform/widgets/MessageBoxDialog.h"
#include "swcheck/model/CKWB_Info.h"
#include "swcheck/model/CKWB_SW_CheckApp.h"
#include "swcheck/model/DotNetCheck.h"
#include "swcheck/widgets/CKWB_SW_CheckDlg.h"
#include "swcheck/widgets/ProgramIcon.h"

#include <QApplication>

#include <cstdio>
#include <memory>

namespace {

// The one application object of the installation helper.
CKWB_SW_CheckApp& theApp()
{
    static CKWB_SW_CheckApp app;
    return app;
}

// What --help prints; the manual page says the same at more length.
const char16_t* const HelpText =
    u"Aufruf: KWB_SW_Check [-show] [-init SCHLÜSSEL]\n"
    u"        KWB_SW_Check -net\n"
    u"        KWB_SW_Check --help | --version\n"
    u"\n"
    u"Installationshilfe: sucht in der Registrierung die installierten Programme der\n"
    u"Produktfamilie und trägt den gefundenen Programmordner unter ihrem Schlüssel ein.\n"
    u"\n"
    u"  -show       zeigt nach der Suche das Ergebnis: Ordner und Version jedes Programms.\n"
    u"  -init SCHLÜSSEL\n"
    u"              sucht unter SOFTWARE\\SCHLÜSSEL statt unter SOFTWARE\\KWB.\n"
    u"  -net        prüft statt der Suche, ob das .NET Framework 3 vorhanden ist, und\n"
    u"              startet sonst nach Rückfrage sein Setup.\n"
    u"  --help      zeigt diese Hilfe und endet.\n"
    u"  --version   zeigt die Version und endet.\n"
    u"\n"
    u"-show, -init und -net gelten, wo immer sie in der Befehlszeile stehen; --help und\n"
    u"--version nur als einziges Argument. Die Registrierung liegt in\n"
    u"$XDG_CONFIG_HOME/KWB/registry/ oder in dem Ordner, den KWB_REGISTRY_DIR nennt.\n"
    u"Mehr in der Handbuchseite: man KWB_SW_Check\n";

}  // namespace

int main(int argc, char** argv)
{
    const QStringList arguments = TerminalOptions::argumentsOf(argc, argv);
    if (const auto answer =
            TerminalOptions::answer(arguments, QStringLiteral("KWB_SW_Check"), QString::fromUtf16(HelpText))) {
        std::fputs(answer->toLocal8Bit().constData(), stdout);
        return 0;
    }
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
