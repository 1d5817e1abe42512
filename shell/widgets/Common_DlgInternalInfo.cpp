#include "shell/widgets/Common_DlgInternalInfo.h"

#include "platform/model/MessageBox.h"
#include "platform/model/ShellFolders.h"
#include "platform/widgets/DataExchange.h"
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/model/SupportDataFile.h"

#include <QDate>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>

Common_DlgInternalInfo::Common_DlgInternalInfo(QWidget* parent) : KwbDialog(TemplateId, parent) {}

bool Common_DlgInternalInfo::english() const
{
    return theApp().LanguageIndex == 1;
}

QString Common_DlgInternalInfo::SystemTextFor(int language, const QSize& screen, int dpi, const QString& programFolder)
{
    const bool en = language == 1;
    QString text = en ? QString::asprintf("\r\nScreen resolution: %d x %d", screen.width(), screen.height())
                      : QString::asprintf("Bildschirmauflösung: %d x %d", screen.width(), screen.height());
    const int percent = (100 * dpi + 48) / 96;
    if (percent != 100)
        text += QString::asprintf(" (%d DPI)", percent);
    text += en ? QStringLiteral("\r\nProgram directory: ") : QStringLiteral("\r\nProgrammverzeichnis: ");
    text += QDir::toNativeSeparators(programFolder);
    return text;
}

void Common_DlgInternalInfo::DoDataExchange(DataExchange& dx)
{
    DDX_Text(dx, SystemTextId, SystemText);
    DDX_Text(dx, VersionLineId, VersionLine);
}

bool Common_DlgInternalInfo::OnInitDialog()
{
    const bool en = english();
    NotDefinedText = en ? QStringLiteral("Not defined") : QStringLiteral("Nicht definiert");
    QSize size(0, 0);
    int dpi = 96;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        size = screen->geometry().size() * screen->devicePixelRatio();
        dpi = qRound(screen->logicalDotsPerInchX() * screen->devicePixelRatio());
    }
    SystemText = SystemTextFor(theApp().LanguageIndex, size, dpi, ShellFolders::folderOf(theApp().HelpFilePath()));
    const CRegeditManagment& registry = theApp().RegistryHelper;
    VersionLine = QStringLiteral("Tarvola-Dozave für Windows - Version ") + registry.GetVersionText() +
                  QStringLiteral(" - (") + registry.BuildDate + QStringLiteral(")");

    const bool focusFirst = KwbDialog::OnInitDialog();
    setWindowTitle(en ? QStringLiteral("Internal program information")
                      : QStringLiteral("Interne Programminformationen"));
    const QString saveText = en ? QStringLiteral("Save data to file") : QStringLiteral("Daten in Datei sichern");
    SetDlgItemText(SaveSupportDataId, saveText);
    AddToolTip(
        SystemTextId,
        QStringLiteral("Hier werden Informationen zum Betriebssystem, der Bildschirmauflösung und dem "
                       "Installationsverzeichnis des Programms gezeigt"),
        QStringLiteral("Information about operating system, screen resolution and home directory of the program."));
    AddToolTip(VersionLineId, QStringLiteral("Anzeige der Programmversion"),
               QStringLiteral("Display of program version"));
    AddToolTip(IdOk, QStringLiteral("Dialog beenden"), QStringLiteral("Close this dialog"));
    AddToolTip(SaveSupportDataId,
               QStringLiteral("Mit dieser Schaltfläche werden alle wichtigen Programminformationen für Supportzwecke "
                              "in eine Datei geschrieben und der Dialog beendet"),
               QStringLiteral(
                   "This button will create a file with suport information on your harddisk and close this dialog."));
    return focusFirst;
}

bool Common_DlgInternalInfo::OnCommand(int id)
{
    if (id == SaveSupportDataId) {
        OnSaveSupportData();
        return true;
    }
    return KwbDialog::OnCommand(id);
}

void Common_DlgInternalInfo::OnSaveSupportData()
{
    const bool en = english();
    SupportDataFile data;
    data.LanguageIndex = theApp().LanguageIndex;
    data.AppTitle = CKWBWinAppEx::ProfileName();
    data.Today = QDate::currentDate();
    data.VersionLine = VersionLine;
    data.SystemText = SystemText;
    data.NotDefinedText = NotDefinedText;
    const QString path = data.FileName(SupportDataFile::Folder());
    const QString shown = QDir::toNativeSeparators(path);
    if (SupportDataFile::Write(path, data.Text(theApp().GetProfile())))
        MessageBox::show((en ? QStringLiteral("The support data are saved in file\r\n%1")
                             : QStringLiteral("Die Supportdaten wurden in der Datei\r\n%1\r\ngesichert."))
                             .arg(shown),
                         MessageBox::Ok);
    else
        MessageBox::show((en ? QStringLiteral("The file\r\n%1\r\ncould not be written.")
                             : QStringLiteral("Die Datei\r\n%1\r\nkonnte nicht geschrieben werden."))
                             .arg(shown),
                         MessageBox::Ok | MessageBox::IconError);
    EndDialog(IdOk);
}
