// F2 on every box of the Einheitspapier that has presets, as the program runs it: the view,
// the program's own dialog runner and the real dialogs. Each dialog is looked at the moment
// it opens and cancelled; Cancel writes nothing and leaves the document unchanged.
#include "forms/model/CEinheitspapierDoc.h"
#include "forms/widgets/CEinheitspapierView.h"
#include "platform/model/Profile.h"
#include "platform/widgets/BitmapButton.h"
#include "platform/widgets/CommandRouter.h"
#include "platform/widgets/DocManager.h"
#include "platform/widgets/HelpViewer.h"
#include "platform/widgets/KwbDialog.h"
#include "platform/widgets/ModalRunner.h"
#include "resources/CommandIds.h"
#include "resources/StringTable.h"
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/widgets/CDlgNew.h"
#include "shell/widgets/CMainFrame.h"
#include "shell/widgets/FileCommands.h"
#include "shell/widgets/TarvolaApplication.h"
#include "tests/shell/widgets/ProgramWindows.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>

// Readable texts in the failure messages.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// What a control of an open dialog shows: a list its selected row (the cells of a row joined
// by " | "), a radio group (its first id negated) the text of its checked button, any other
// control its text.
QString shownBy(const KwbDialog& dialog, int id)
{
    if (id < 0) {
        for (const QAbstractButton* button : dialog.radioGroup(-id)) {
            if (button->isChecked())
                return button->text();
        }
        return QStringLiteral("(keine Auswahl)");
    }
    QWidget* control = dialog.control(id);
    if (!control)
        return QStringLiteral("(kein Steuerelement)");
    if (auto* view = qobject_cast<const QAbstractItemView*>(control)) {
        const QModelIndexList rows = view->selectionModel()->selectedRows();
        if (rows.isEmpty())
            return QStringLiteral("(keine Auswahl)");
        const QAbstractItemModel* model = view->model();
        QStringList cells;
        for (int column = 0; column < model->columnCount(rows[0].parent()); ++column)
            cells << model->index(rows[0].row(), column, rows[0].parent()).data().toString();
        return cells.join(QStringLiteral(" | "));
    }
    return KwbDialog::textOf(control);
}

QString text(int id)
{
    return StringTable::load(id);
}

constexpr int Radio1 = -1017, Radio2 = -1022, Radio3 = -1031;
constexpr int NeutralBox = 47;  // box 27, no presets

struct Opener {
    int field;
    int page;  // 1 the first sheet, 2 the first continuation sheet
    std::map<int, QString> before;  // texts of boxes before F2
    QString caption;  // of the dialog; empty: the date question; "505": the help page
    std::map<int, QString> shows;  // control -> what it shows at opening
};

class EinheitspapierPresetDialogsTest : public ::testing::Test, protected ProgramWindows {
protected:
    void SetUp() override
    {
        m_savedHelpPath = theApp().RegistryHelper.HelpPath;
        theApp().RegistryHelper.HelpPath = QStringLiteral(KWB_PROGRAM_HELP_DIR);
        startProgram();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        QApplication::setActiveWindow(frame);
        // The master-data tables in a folder of the test's own; the dialogs make them.
        const QString dir = TestEnvironment::makeTempDir();
        Profile& profile = Profile::instance();
        profile.WriteProfileString(QStringLiteral("Settings"), QStringLiteral("AdressdatenDatei"),
                                   dir + QStringLiteral("/Adress1.dbf"));
        profile.WriteProfileString(QStringLiteral("Settings"), QStringLiteral("StammdatenDatei"),
                                   dir + QStringLiteral("/Artikel1.dbf"));
        profile.WriteProfileString(QStringLiteral("Settings"), QStringLiteral("DatumOrt"), QStringLiteral("Hamburg"));

        ModalRunner::Answering answering;
        answering.add([](QDialog& dialog) { static_cast<CDlgNew&>(dialog).button(CDlgNew::ButtonIds[0])->click(); });
        app->router().execute(Cmd::FileNew);
        ASSERT_EQ(answering.pending(), 0);
        view = dynamic_cast<CEinheitspapierView*>(frame->GetActiveView());
        ASSERT_NE(view, nullptr);
        QApplication::processEvents();
        view->viewport()->repaint();
        ASSERT_EQ(view->GetDocument()->FormType, 0);
    }

    void TearDown() override
    {
        if (HelpViewer* help = HelpViewer::window())
            help->close();
        stopProgram();
        theApp().RegistryHelper.HelpPath = m_savedHelpPath;
    }

    CKqEditWindow& store() { return view->GetDocument()->FieldStore(); }

    CEinheitspapierView* view = nullptr;

private:
    QString m_savedHelpPath;
};

}  // namespace

TEST_F(EinheitspapierPresetDialogsTest, EveryBoxWithPresetsOpensItsDialogShowingTheBoxAsItIs)
{
    const QString dateQuestion = text(143);
    const std::map<int, QString> box1 = {{0, "IM"}, {1, "A"}, {2, "T1"}};
    // Box 1 C is struck out in this variant: the dialog gets it empty.
    const std::map<int, QString> box1Shows = {{Radio1, "IM"}, {Radio2, "A"}, {Radio3, "(keine Auswahl)"}};
    // The address book opens on its first entry; a new book has one, "Erster Eintrag".
    const std::map<int, QString> address = {{1018, "Erster Eintrag"}, {1000, "Erster Eintrag\r\n\r\n\r\n"}, {1001, ""}};
    const std::map<int, QString> goods = {{1000, ""}, {1018, "(keine Auswahl)"}};
    const std::map<int, QString> germany = {{21110, "DE"}, {21111, "Deutschland"}};
    const std::map<int, QString> bavaria = {{21135, "09 - Bayern"}};
    const std::map<int, QString> box24 = {{1018, "3 1"}, {1036, text(917)}, {1035, text(902)}};
    const std::map<int, QString> transport = {{1018, "7 - Festinstallierte Transporteinrichtungen"}};
    const Opener openers[] = {
        // clang-format off
        {0, 1, box1, "Vorgaben für Feld 1", box1Shows},
        {1, 1, box1, "Vorgaben für Feld 1", box1Shows},
        {2, 1, box1, "Vorgaben für Feld 1", box1Shows},
        {6, 1, {}, "", {}},
        {83, 1, {}, "", {}},
        {10, 1, {{10, "Spedition Nord\r\nHafenstraße 1"}}, "Adressdaten", address},
        {18, 1, {{18, "Spedition Nord\r\nHafenstraße 1"}}, "Adressdaten", address},
        {21, 1, {{21, "DE"}}, "Erzeugungsland", germany},
        {26, 1, {{26, "Deutschland"}, {27, "DE"}}, "Versendungsland", germany},
        {27, 1, {{26, "Deutschland"}, {27, "DE"}}, "Versendungsland", germany},
        {29, 1, {{29, "DE"}}, "Bestimmungsland", germany},
        {32, 1, {{29, "DE"}}, "Bestimmungsland", germany},
        {31, 1, {{31, "Deutschland"}}, "Ursprungsland", germany},
        {34, 1, {{34, "DE"}}, "Ländercodes", germany},
        {39, 1, {{39, "DE"}}, "Ländercodes", germany},
        {59, 1, {{59, "DE"}}, "Ursprungsland", germany},
        {30, 1, {{30, "09"}}, "Ländernummer (Inland)", bavaria},
        {60, 1, {{60, "09"}}, "Ländernummer (Inland)", bavaria},
        {35, 1, {{35, "1"}}, "Vorgaben für Feld 19", {{-1017, "1 - In Container befördert"}}},
        {36, 1, {{36, "fob"}}, "Vorgaben für Feld 20", {{-1017, "FOB"}}},
        {40, 1, {{40, "EUR"}}, "Währungscodes", {{21137, "EUR"}, {21138, "Euro"}}},
        {43, 1, {{43, "3"}, {44, "1"}}, "Art des Geschäfts", box24},
        {44, 1, {{43, "3"}, {44, "1"}}, "Art des Geschäfts", box24},
        // A row without a meaning of its own shows a blank.
        {43, 1, {{43, "8"}, {44, "1"}}, "Art des Geschäfts", {{1018, "8 1"}, {1036, " "}, {1035, text(907)}}},
        {45, 1, {{45, "7"}}, "Vorgaben für Verkehrszweig", transport},
        {46, 1, {{46, "7"}}, "Vorgaben für Verkehrszweig", transport},
        {50, 1, {{50, "DE004851"}}, "Zollstellen", {{1018, "Hamburg-Waltershof | See (HH) | Zollamt | DE004851"}}},
        {52, 1, {}, "Stammdateneingabe", goods},
        {62, 1, {{62, "215"}}, "Vorgaben für Präferenz",
         {{1010, "2"}, {1011, "15"}, {1035, text(935)}, {1036, text(939)}}},
        {63, 1, {}, "505", {}},
        {64, 1, {}, "505", {}},
        {96, 1, {}, "Aktuelles Datum einfügen", {{1000, "Hamburg"}}},
        {4, 2, {}, "", {}},
        {8, 2, {{8, "Spedition Nord\r\nHafenstraße 1"}}, "Adressdaten", address},
        {11, 2, {}, "Stammdateneingabe", goods},
        {32, 2, {}, "Stammdateneingabe", goods},
        {53, 2, {}, "Stammdateneingabe", goods},
        {18, 2, {{18, "DE"}}, "Ursprungsland", germany},
        {39, 2, {{39, "DE"}}, "Ursprungsland", germany},
        {60, 2, {{60, "DE"}}, "Ursprungsland", germany},
        {19, 2, {{19, "09"}}, "Ländernummer (Inland)", bavaria},
        {40, 2, {{40, "09"}}, "Ländernummer (Inland)", bavaria},
        {61, 2, {{61, "09"}}, "Ländernummer (Inland)", bavaria},
        {22, 2, {}, "505", {}},
        {23, 2, {}, "505", {}},
        {43, 2, {}, "505", {}},
        {44, 2, {}, "505", {}},
        {64, 2, {}, "505", {}},
        {65, 2, {}, "505", {}},
        // clang-format on
    };
    for (const Opener& opener : openers) {
        SCOPED_TRACE(testing::Message() << "field " << opener.field << " of page " << opener.page);
        // The texts go in while the cursor stands on a box without presets.
        store().SelectField(NeutralBox, 1);
        for (const auto& [field, before] : opener.before)
            store().SetFieldText(field, before, opener.page);
        view->CurrentPage = opener.page;
        store().SelectField(opener.field, opener.page);
        view->GetDocument()->SetModifiedFlag(false);
        messages->shown.clear();
        // The date question is answered No.
        messages->answers = {int(MessageBox::IdNo)};
        QString caption;
        std::map<int, QString> shows;
        ModalRunner::Answering answering;
        const bool aDialog = !opener.caption.isEmpty() && opener.caption != "505";
        if (aDialog) {
            answering.add([&](QDialog& open) {
                caption = open.windowTitle();
                for (const auto& [id, expected] : opener.shows)
                    shows[id] = shownBy(static_cast<KwbDialog&>(open), id);
                static_cast<KwbDialog&>(open).control<QAbstractButton>(KwbDialog::IdCancel)->click();
            });
            messages->answers.clear();  // the tables are made when missing
        }
        app->router().execute(Cmd::InsertPreset);

        if (aDialog) {
            EXPECT_EQ(answering.pending(), 0) << "no dialog opened";
            EXPECT_EQ(caption, opener.caption);
            EXPECT_EQ(shows, opener.shows);
        } else if (opener.caption.isEmpty()) {
            EXPECT_EQ(messages->texts(), QStringList{dateQuestion});
        } else {
            HelpViewer* help = HelpViewer::window();
            ASSERT_NE(help, nullptr);
            EXPECT_TRUE(help->isVisible());
            EXPECT_EQ(QFileInfo(help->currentPage()).fileName(), "505.html");
            help->close();
            QApplication::setActiveWindow(frame);
        }
        for (const auto& [field, before] : opener.before)
            EXPECT_EQ(store().GetFieldText(field, opener.page), before) << field;
        EXPECT_FALSE(view->GetDocument()->IsModified());
    }
}
