// The help pages the build writes: one for every help context the program sets, and the
// contents linking to each.
#include "shell/widgets/HelpPages.h"
#include "entry/widgets/CDlgDefaultTexte_EH.h"
#include "entry/widgets/CDlgEditFeldDefinitionen.h"
#include "forms/model/Dv1Geometry.h"
#include "forms/model/EhFieldLayout.h"
#include "forms/model/EhHelpIds.h"
#include "forms/model/EhPresets.h"
#include "forms/widgets/CDV1_View.h"
#include "forms/widgets/CDlgDrucken.h"
#include "forms/widgets/CEinheitspapierView.h"
#include "forms/widgets/FormPrintCommand.h"
#include "platform/widgets/HelpViewer.h"
#include "platform/widgets/PrintSetupDialog.h"
#include "shell/widgets/CAboutDlg.h"
#include "shell/widgets/CDlgProgramOptions.h"
#include "shell/widgets/FileCommands.h"
#include "tests/support/DarkPalette.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <set>

namespace {

// Every context id the boxes of both forms and the dialogs put into HelpContextId.
std::set<int> contextsTheProgramSets()
{
    std::set<int> ids;
    for (int field = 0; field < EhField::FirstSheetFieldCount; ++field)
        ids.insert(EhHelpIdOf(field, true));
    for (int field = 0; field < EhField::SheetFieldCount; ++field)
        ids.insert(EhHelpIdOf(field, false));
    for (int field = 0; field < Dv1Field::FrontFieldCount; ++field)
        ids.insert(Dv1HelpId(field, 1));
    for (int field = 0; field < Dv1Field::PageFieldCount; ++field)
        ids.insert(Dv1HelpId(field, 2));
    ids.insert({CEinheitspapierView::ViewHelpContext, CDV1_View::ViewHelpContext, CAboutDlg::HelpContext,
                FileCommands::FileOpenHelpContext, PrintSetupDialog::HelpContext,
                FormPrintCommand::PrintSetupHelpContext, CDlgDrucken::HelpContextEinheitspapier,
                CDlgDrucken::HelpContextDv1, CDlgEditFeldDefinitionen::HelpContext, CDlgProgramOptions::HelpContext,
                CDlgDefaultTexte_EH::HelpContext, EhPresets::HelpTopicId});
    // Set by number where they are used: the print margins sheet, the printer font sizes,
    // the goods master data's lists, description, commodity code and origin, box 44 and 47.
    ids.insert({120, 125, 130, 431, 433, 434, 444, 447});
    ids.erase(0);  // a box without a page of its own shows the contents
    return ids;
}

QString readPage(int contextId)
{
    QFile file(QStringLiteral(KWB_HELP_PAGES_DIR "/%1.html").arg(contextId));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(HelpPagesTest, EveryContextTheProgramSetsHasAPageWithATitleAndTheContentsLinksToIt)
{
    const QString contents = readPage(100);
    ASSERT_FALSE(contents.isEmpty()) << "no contents page in " KWB_HELP_PAGES_DIR;
    for (const int id : contextsTheProgramSets()) {
        const QString page = readPage(id);
        ASSERT_FALSE(page.isEmpty()) << "no page for help context " << id;
        EXPECT_TRUE(page.contains(QStringLiteral("<title>"))) << id;
        EXPECT_TRUE(id == 100 || page.contains(QStringLiteral("href=\"100.html\""))) << id;
        if (id != 100) {
            EXPECT_TRUE(contents.contains(QStringLiteral("href=\"%1.html\"").arg(id))) << id;
        }
    }
}

// What the page of a box says comes from the program's tables: the field list's names, the
// entry dialogs, the presets of F2 and the key table.
TEST(HelpPagesTest, ABoxPageNamesItsBoxesTheirEntryDialogsPresetsAndKeys)
{
    struct Case {
        int contextId;
        std::vector<const char*> says;
    };
    const Case cases[] = {
        {402,
         {"Feld 2 (Nr.)", "„Adressdaten“", "<kbd>F1</kbd>", "<kbd>Strg</kbd>+<kbd>Z</kbd></td><td>Text zentriert"}},
        {447, {"47-1", "47 (Summe)", "„Feld 47 - Abgabenberechnung“", "keine Vorgaben"}},
        {437, {"href=\"505.html\""}},
        {454, {"öffnet „Aktuelles Datum einfügen“"}},
        {401, {"Feld 1 A"}},
        {302, {"2 (a) Käufer", "<kbd>F3</kbd>"}},
        {126, {"Dialog „", "Abbrechen"}},
        {101, {"<title>Dialog „Info über Tarvola-Dozave“</title>", "<h1>Dialog „Info über Tarvola-Dozave“</h1>"}},
    };
    for (const Case& c : cases) {
        const QString page = readPage(c.contextId);
        for (const char* text : c.says)
            EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << c.contextId << ": " << text;
    }
}

TEST(HelpPagesTest, WrittenPagesMatchWhatTheBuildInstalled)
{
    for (const HelpPages::Page& page : HelpPages::topics())
        EXPECT_EQ(readPage(page.contextId), page.html) << page.contextId;
}

// Under a dark desktop theme the help window shows its pages as under a light one: dark ink
// on paper, the contents and a box's page alike.
TEST(HelpPagesTest, PagesAreReadableUnderADarkTheme)
{
    DarkDesktopPalette dark;
    for (int page : {100, 402}) {
        SCOPED_TRACE(page);
        ASSERT_TRUE(HelpViewer::ShowTopic(QStringLiteral(KWB_HELP_PAGES_DIR), page));
        HelpViewer* help = HelpViewer::window();
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
        auto* browser = help->findChild<QTextBrowser*>(QStringLiteral("HelpPage"));
        ASSERT_NE(browser, nullptr);
        const QImage shown = browser->viewport()->grab().toImage();
        int paper = 0;
        int ink = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const int lightness = shown.pixelColor(x, y).lightness();
                paper += lightness > 240;
                ink += lightness < 110;
            }
        }
        const int all = shown.width() * shown.height();
        EXPECT_GT(paper, all / 2) << "the page's ground is paper";
        EXPECT_GT(ink, 200) << "text in dark ink on it";
        EXPECT_EQ(shown.pixelColor(shown.width() - 3, shown.height() - 3).lightness(), 255) << "below the text too";
        help->close();
    }
}

}  // namespace
