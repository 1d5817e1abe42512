/*
 * Exercises the service dialogs against a prepared application state: the about box and the system
 * information it opens, the support-data file, and the program options with their stored paths,
 * file browsing and goods table initialisation. Each test runs a dialog modally and reads or
 * drives its controls from queued answers. Message boxes are recorded by a MessageBoxScript and
 * answered from its queue. The fixture resets the registry, makes sure the Documents folder
 * exists, and sets the language, base help context and program identity that the dialogs print.
 */
#include "entry/model/CdBaseDocument.h"
#include "platform/model/Profile.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/ModalRunner.h"
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/widgets/CAboutDlg.h"
#include "shell/widgets/CDlgProgramOptions.h"
#include "shell/widgets/Common_DlgInternalInfo.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Profile section that holds the options dialog's values.
const QString Settings = QStringLiteral("Settings");

// The user's Documents folder; the support data file and the program's data folder are placed
// under it.
QString documents()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

class ServiceDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starts every test with no stored options.
        TestEnvironment::resetRegistry();
        QDir().mkpath(documents());
        // Language 0 gives the German texts that most expectations use.
        theApp().LanguageIndex = 0;
        // 100 is the base context; a dialog switches to its own while open and must restore this
        // one.
        theApp().HelpContextId = 100;
        // Program name, program folder, build date and version value; the about box and the system
        // information build their version lines from these.
        theApp().RegistryHelper.Init(QStringLiteral("Tarvola-Dozave"), QStringLiteral("/opt/KWB/Tarvola-Dozave"),
                                     QStringLiteral("Apr  9 2021"), 0x030B08);
    }
};

TEST_F(ServiceDialogsTest, AboutBoxShowsTheVersionAndLeadsToTheSystemInformation)
{
    CAboutDlg about;
    int homePage = 0;
    about.HomePageCommand = [&] { ++homePage; };
    int helpWhileOpen = 0;
    QString infoVersion;
    ModalRunner::Answering answering;
    // The first answer runs on the about box: it records the help context set while the box is
    // open, reads its lines and opens the system information.
    answering.add([&](QDialog&) {
        helpWhileOpen = theApp().HelpContextId;
        EXPECT_EQ(about.GetDlgItemText(CAboutDlg::VersionLineId),
                  QStringLiteral("Tarvola-Dozave für Windows - Version 3.11.08"));
        EXPECT_FALSE(about.GetDlgItemText(CAboutDlg::NoticeId).isEmpty());
        EXPECT_FALSE(about.GetDlgItemText(CAboutDlg::ContactId).isEmpty());
        EXPECT_TRUE(about.GetDlgItemText(CAboutDlg::BlankId).isEmpty());
        EXPECT_EQ(about.GetDlgItemText(CAboutDlg::HomePageId), QStringLiteral("www.jvn-software.example"));
        EXPECT_TRUE(about.toolTipText(CAboutDlg::HomePageId).contains(QStringLiteral("www.jvn-software.example")));
        about.control<QPushButton>(CAboutDlg::SystemInfoId)->click();
    });
    // The second answer closes the system information with 1, which also ends the about box with
    // 1.
    answering.add([&](QDialog& info) {
        infoVersion = static_cast<Common_DlgInternalInfo&>(info).GetDlgItemText(Common_DlgInternalInfo::VersionLineId);
        static_cast<Common_DlgInternalInfo&>(info).EndDialog(1);
    });
    EXPECT_EQ(about.DoModal(), 1) << "the system information closes the about box";
    // The about box sets context 101 while open and puts back 100 afterwards.
    EXPECT_EQ(helpWhileOpen, 101);
    EXPECT_EQ(theApp().HelpContextId, 100);
    EXPECT_EQ(infoVersion, QStringLiteral("Tarvola-Dozave für Windows - Version 3.11.08 - (Apr  9 2021)"));
    // Opening the system information must not run the home page command.
    EXPECT_EQ(homePage, 0);

    CAboutDlg again;
    again.HomePageCommand = [&] { ++homePage; };
    ModalRunner::Answering second;
    // A second about box: clicking the home page button runs HomePageCommand once and closes the
    // box with 1.
    second.add([&](QDialog&) { again.control<QPushButton>(CAboutDlg::HomePageId)->click(); });
    EXPECT_EQ(again.DoModal(), 1);
    EXPECT_EQ(homePage, 1);
}

TEST_F(ServiceDialogsTest, SystemTextNamesScreenScalingAndFolder)
{
    struct Case {
        int language;
        int dpi;
        const char* text;
    };
    // At 96 DPI no bracket is added; otherwise the bracket shows dpi * 100 / 96, so 144 gives 150
    // and 120 gives 125. The English text (language 1) starts with an extra CRLF.
    const Case cases[] = {
        {0, 96, "Bildschirmauflösung: 1920 x 1080\r\nProgrammverzeichnis: /opt/kwb"},
        {0, 144, "Bildschirmauflösung: 1920 x 1080 (150 DPI)\r\nProgrammverzeichnis: /opt/kwb"},
        {0, 120, "Bildschirmauflösung: 1920 x 1080 (125 DPI)\r\nProgrammverzeichnis: /opt/kwb"},
        {1, 96, "\r\nScreen resolution: 1920 x 1080\r\nProgram directory: /opt/kwb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            Common_DlgInternalInfo::SystemTextFor(c.language, QSize(1920, 1080), c.dpi, QStringLiteral("/opt/kwb")),
            QString::fromUtf8(c.text));
}

TEST_F(ServiceDialogsTest, SupportDataIsSavedOrTheFailureShown)
{
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        theApp().LanguageIndex = language;
        // The file name depends on the language: _Data in English, _Daten in German.
        const QString path = documents() + (language ? QStringLiteral("/Tarvola-Dozave_Data.txt")
                                                     : QStringLiteral("/Tarvola-Dozave_Daten.txt"));
        MessageBoxScript boxes;
        Common_DlgInternalInfo info;
        QString caption, button;
        ModalRunner::Answering answering;
        answering.add([&](QDialog&) {
            caption = info.windowTitle();
            button = info.GetDlgItemText(Common_DlgInternalInfo::SaveSupportDataId);
            info.control<QPushButton>(Common_DlgInternalInfo::SaveSupportDataId)->click();
        });
        EXPECT_EQ(info.DoModal(), 1);
        EXPECT_EQ(caption, language ? QStringLiteral("Internal program information")
                                    : QStringLiteral("Interne Programminformationen"));
        EXPECT_EQ(button, language ? QStringLiteral("Save data to file") : QStringLiteral("Daten in Datei sichern"));
        // Exactly one message confirms the save, naming the full path.
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, language ? QStringLiteral("The support data are saved in file\r\n") + path
                                                : QStringLiteral("Die Supportdaten wurden in der Datei\r\n") + path +
                                                      QStringLiteral("\r\ngesichert."));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // FF FE is the UTF-16 little-endian byte order mark; the rest is decoded as (size - 2) / 2
        // UTF-16 code units.
        EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
        const QString text =
            QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
        EXPECT_TRUE(text.contains(QStringLiteral("Tarvola-Dozave für Windows - Version 3.11.08 - (Apr  9 2021)\r\n")));
    }

    // The file's place is taken by a folder: the failure is shown, not "gesichert".
    theApp().LanguageIndex = 0;
    const QString path = documents() + QStringLiteral("/Tarvola-Dozave_Daten.txt");
    // A file from the loop above would stand in the way of the folder made next.
    QFile::remove(path);
    // A folder at the file's path makes writing fail.
    ASSERT_TRUE(QDir().mkpath(path));
    MessageBoxScript boxes;
    Common_DlgInternalInfo info;
    ModalRunner::Answering answering;
    answering.add([&](QDialog&) { info.control<QPushButton>(Common_DlgInternalInfo::SaveSupportDataId)->click(); });
    EXPECT_EQ(info.DoModal(), 1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              QStringLiteral("Die Datei\r\n") + path + QStringLiteral("\r\nkonnte nicht geschrieben werden."));
    // Masking the style with 0xF0 keeps only the icon bits, which must be the error icon.
    EXPECT_EQ(boxes.shown[0].style & 0xF0, unsigned(MessageBox::IconError));
    // Removes the folder so a later run can write the file again.
    QDir(path).removeRecursively();
}

// Runs the options dialog with one answer.
int runOptions(CDlgProgramOptions& dialog, const std::function<void(CDlgProgramOptions&)>& answer)
{
    // The answer gets the dialog through the outer reference, not through the QDialog it is
    // handed.
    ModalRunner::Answering answering;
    answering.add([&](QDialog&) { answer(dialog); });
    return dialog.DoModal();
}

TEST_F(ServiceDialogsTest, OptionsShowFullPathsAndStoreThemOnOkOnly)
{
    // The program's data folder under Documents, which the shown paths start with.
    const QString data = documents() + QStringLiteral("/Tarvola-Dozave");
    struct Case {
        int layoutSetting;
        const char* goodsName;
    };
    // The Stammdaten setting chooses the goods file name: 1 gives Artikel1.dbf, 2 gives
    // ARTIKEL.DBF; the address file is Adress1.dbf either way.
    for (const Case& c : {Case{1, "Artikel1.dbf"}, Case{2, "ARTIKEL.DBF"}}) {
        SCOPED_TRACE(c.layoutSetting);
        // Reset per case so only this case's Stammdaten value is stored.
        TestEnvironment::resetRegistry();
        Profile::instance().WriteProfileInt(Settings, QStringLiteral("Stammdaten"), c.layoutSetting);
        CDlgProgramOptions dialog;
        QString shownAddress, shownGoods;
        bool checked = false;
        int help = 0;
        EXPECT_EQ(runOptions(dialog,
                             [&](CDlgProgramOptions& d) {
                                 shownAddress = d.GetDlgItemText(CDlgProgramOptions::AddressFileId);
                                 shownGoods = d.GetDlgItemText(CDlgProgramOptions::GoodsFileId);
                                 checked = d.IsDlgButtonChecked(CDlgProgramOptions::PaperCheckId) == 1;
                                 help = theApp().HelpContextId;
                                 // The paper check is on by default; clearing it before OK must
                                 // store 0.
                                 d.CheckDlgButton(CDlgProgramOptions::PaperCheckId, 0);
                                 d.control<QPushButton>(CDlgProgramOptions::IdOk)->click();
                             }),
                  1);
        EXPECT_EQ(shownAddress, data + QStringLiteral("/Adress1.dbf"));
        EXPECT_EQ(shownGoods, data + u'/' + QString::fromLatin1(c.goodsName));
        EXPECT_TRUE(checked);
        // The options dialog sets help context 131 while it is open.
        EXPECT_EQ(help, 131);
        // OK stores the full paths exactly as the dialog showed them.
        EXPECT_EQ(Profile::instance().GetProfileString(Settings, QStringLiteral("AdressdatenDatei")), shownAddress);
        EXPECT_EQ(Profile::instance().GetProfileString(Settings, QStringLiteral("StammdatenDatei")), shownGoods);
        EXPECT_EQ(Profile::instance().GetProfileInt(Settings, QStringLiteral("PrnPapielageCheck"), -1), 0);
    }

    // Cancel keeps the stored values.
    CDlgProgramOptions dialog;
    // The stored values are those of the loop's last case; typing a new address and cancelling
    // must leave them.
    runOptions(dialog, [](CDlgProgramOptions& d) {
        d.SetDlgItemText(CDlgProgramOptions::AddressFileId, QStringLiteral("/anders/a.dbf"));
        d.control<QPushButton>(CDlgProgramOptions::IdCancel)->click();
    });
    EXPECT_EQ(Profile::instance().GetProfileString(Settings, QStringLiteral("AdressdatenDatei")),
              data + QStringLiteral("/Adress1.dbf"));
}

TEST_F(ServiceDialogsTest, BrowsingKeepsTypedPaths)
{
    const QString dir = TestEnvironment::makeTempDir();
    const QString chosen = dir + QStringLiteral("/Waren.dbf");
    // Creates an empty file so the name typed into the file dialog names an existing file.
    QFile(chosen).open(QIODevice::WriteOnly);
    CDlgProgramOptions dialog;
    QString afterCancel, afterChoice, addressAfterChoice;
    ModalRunner::Answering answering;
    // Answers run in queue order: this one on the options dialog, the next two on the two file
    // dialogs its Browse clicks open.
    answering.add([&](QDialog&) {
        dialog.SetDlgItemText(CDlgProgramOptions::AddressFileId, QStringLiteral("/getippt/Adressen.dbf"));
        dialog.SetDlgItemText(CDlgProgramOptions::GoodsFileId, QStringLiteral("/getippt/Waren.dbf"));
        // The first file dialog is rejected, and the typed goods path must survive it.
        dialog.control<QPushButton>(CDlgProgramOptions::BrowseGoodsId)->click();  // cancelled
        afterCancel = dialog.GetDlgItemText(CDlgProgramOptions::GoodsFileId);
        dialog.control<QPushButton>(CDlgProgramOptions::BrowseGoodsId)->click();  // a file chosen
        afterChoice = dialog.GetDlgItemText(CDlgProgramOptions::GoodsFileId);
        // Choosing a goods file must not touch the typed address path, which OK then stores.
        addressAfterChoice = dialog.GetDlgItemText(CDlgProgramOptions::AddressFileId);
        dialog.control<QPushButton>(CDlgProgramOptions::IdOk)->click();
    });
    // Rejects the first file dialog.
    answering.add([](QDialog& files) { files.reject(); });
    answering.add([&](QDialog& files) {
        auto& fileDialog = static_cast<FileDialog&>(files);
        EXPECT_EQ(fileDialog.windowTitle(), QStringLiteral("Datendatei auswählen"));
        auto* name = fileDialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        // Types the chosen path into the dialog's file name field and accepts it with Return.
        name->setText(chosen);
        QTest::keyClick(name, Qt::Key_Return);
    });
    dialog.DoModal();
    EXPECT_EQ(afterCancel, QStringLiteral("/getippt/Waren.dbf"));
    EXPECT_EQ(afterChoice, chosen);
    EXPECT_EQ(addressAfterChoice, QStringLiteral("/getippt/Adressen.dbf"));
    EXPECT_EQ(Profile::instance().GetProfileString(Settings, QStringLiteral("AdressdatenDatei")),
              QStringLiteral("/getippt/Adressen.dbf"));
}

TEST_F(ServiceDialogsTest, InitialisationCreatesAMissingGoodsTableOnly)
{
    const QString dir = TestEnvironment::makeTempDir();
    struct Case {
        const char* what;
        // Each click on the initialise button asks once and takes the next answer; only the last
        // answer decides.
        std::vector<int> answers;  // Yes 6 / No 7 to the "Initialisierung" question, in turn
        bool exists;  // a file is there before
        bool created;
    };
    const Case cases[] = {
        {"yes, missing file", {6}, false, true},
        {"yes, then no", {6, 7}, false, false},
        {"yes, existing file", {6}, true, false},
        {"no", {7}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A file name unique to each case, from its index in cases, so one case's file cannot
        // affect another.
        const QString goods = dir + QStringLiteral("/Waren_") + QString::number(&c - cases) + QStringLiteral(".dbf");
        if (c.exists) {
            QFile f(goods);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // Known content, checked afterwards to prove an existing table is never overwritten.
            f.write("unverändert");
        }
        MessageBoxScript boxes;
        for (int a : c.answers)
            boxes.answers.push_back(a);
        CDlgProgramOptions dialog;
        bool confirmedMark = false, openMark = true;
        // Sets the goods path, clicks initialise once per queued answer, reads the two marks and
        // presses OK.
        runOptions(dialog, [&](CDlgProgramOptions& d) {
            d.SetDlgItemText(CDlgProgramOptions::GoodsFileId, goods);
            for (size_t i = 0; i < c.answers.size(); ++i)
                d.control<QPushButton>(CDlgProgramOptions::InitGoodsId)->click();
            confirmedMark = !d.control(CDlgProgramOptions::GoodsConfirmedMarkId)->isHidden();
            openMark = !d.control(CDlgProgramOptions::GoodsOpenMarkId)->isHidden();
            d.control<QPushButton>(CDlgProgramOptions::IdOk)->click();
        });
        // A final yes shows the confirmed mark and hides the open mark; a final no does the
        // reverse.
        EXPECT_EQ(confirmedMark, c.answers.back() == 6);
        EXPECT_EQ(openMark, c.answers.back() != 6);
        // One question per click, and every one ends with the initialise question.
        ASSERT_EQ(boxes.shown.size(), c.answers.size());
        EXPECT_TRUE(boxes.shown[0].text.endsWith(QStringLiteral("Möchten Sie wirklich die Datei initialisieren?")));
        // InitGoodsFile follows the last answer; "yes, then no" leaves no file, so a yes withdrawn
        // by a later no creates nothing.
        EXPECT_EQ(dialog.InitGoodsFile, c.answers.back() == 6);
        if (c.exists) {
            QFile f(goods);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray("unverändert"));
        } else if (c.created) {
            CdBaseDocument table;
            // The created file opens as a dBASE table with the eight goods fields in this order.
            ASSERT_EQ(table.OnOpenDocument(goods), 1) << "a dBASE table";
            EXPECT_EQ(table.GetFieldNames(),
                      (QStringList{"WBESCH1", "WNR1", "WNR2", "WNR3", "WNR4", "WNR5", "LAND1", "LAND2"}));
        } else {
            EXPECT_FALSE(QFile::exists(goods));
        }
    }
}

// On a fresh account the program's data folder is not there yet: the initialisation makes
// it and the table in it, without a message.
TEST_F(ServiceDialogsTest, InitialisationOnAFreshAccountMakesTheDataFolder)
{
    const QString data = documents() + QStringLiteral("/Tarvola-Dozave");
    // Removes the data folder so the initialisation has to create it.
    QDir(data).removeRecursively();
    MessageBoxScript boxes;
    // Yes (6) to the initialise question.
    boxes.answers.push_back(6);
    CDlgProgramOptions dialog;
    QString shownGoods;
    EXPECT_EQ(runOptions(dialog,
                         [&](CDlgProgramOptions& d) {
                             shownGoods = d.GetDlgItemText(CDlgProgramOptions::GoodsFileId);
                             d.control<QPushButton>(CDlgProgramOptions::InitGoodsId)->click();
                             d.control<QPushButton>(CDlgProgramOptions::IdOk)->click();
                         }),
              KwbDialog::IdOk);
    // The shown path may use native separators, so it is normalised before it is compared with the
    // default goods file.
    EXPECT_EQ(QDir::fromNativeSeparators(shownGoods), data + QStringLiteral("/Artikel1.dbf"));
    // Only the question is shown; creating the folder and the table adds no message.
    EXPECT_EQ(boxes.shown.size(), 1u) << boxes.texts().join(" | ").toStdString();
    CdBaseDocument table;
    ASSERT_EQ(table.OnOpenDocument(data + QStringLiteral("/Artikel1.dbf")), 1) << "a dBASE table";
    EXPECT_EQ(table.GetFieldNames(),
              (QStringList{"WBESCH1", "WNR1", "WNR2", "WNR3", "WNR4", "WNR5", "LAND1", "LAND2"}));
}

}  // namespace
