/*
 * Tests two goods-item dialogs of the Einheitspapier forms. The move tests build a document with
 * two continuation sheets and a few field texts, put the selection in a field, run the move dialog
 * through runAnswered, and then check the combo contents, the preselection and which texts moved.
 * The presets tests set up an application with its registry and field definitions, run the presets
 * dialog, and read back the profile entries under kSection, the field-definition tables and the
 * message boxes shown. Two tests make the registry unreadable or read-only to check how a failed
 * save is reported.
 */
#include "entry/widgets/CDlgDefaultTexte_EH.h"
#include "entry/widgets/CDlgMoveEHWarenpositon.h"
#include "forms/model/CEinheitspapierDoc.h"
#include "forms/model/CKqEditWindow.h"
#include "platform/model/Profile.h"
#include "platform/model/RegistryStore.h"
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/model/TarvolaEntryEnvironment.h"
#include "tests/entry/widgets/PickerTestSupport.h"
#include "tests/forms/model/FakeFormsEnvironment.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/ReadOnlyRegistry.h"
#include "tests/support/TestEnvironment.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// --- the goods-item move ---------------------------------------------------------------

using Move = CDlgMoveEHWarenpositon;

// Returns the texts of every combo item, in list order.
QStringList itemsOf(const QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// An Einheitspapier with two continuation sheets; items 1 and 3 of page 2 are described.
class MoveGoodsItemDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnvironment::resetRegistry();
        // A new document with two continuation sheets yields the three pages the move lists show.
        ASSERT_TRUE(document.OnNewDocument());
        ASSERT_TRUE(document.SetSheetCount(2));
        // The third argument is the page. These texts make item 1 of page 1 and items 1 and 3 of
        // page 2 count as described; every other item is listed as "(leer)".
        store().SetFieldText(52, QStringLiteral("Kaffee"), 1);
        store().SetFieldText(11, QStringLiteral("Tee"), 2);
        store().SetFieldText(32, QStringLiteral("ab"), 2);
        store().SetFieldText(53, QStringLiteral("Kakao"), 2);
        store().SetFieldText(150, QStringLiteral("A00"), 2);
    }

    int run(std::function<void(Move&)> answer)
    {
        Move dialog;
        // The field store must be set before running; without one the dialog refuses to open.
        dialog.FieldStore = &store();
        const int result = runAnswered<Move>(dialog, std::move(answer));
        // Moved is copied out because the dialog is local to run.
        moved = dialog.Moved;
        return result;
    }

    CKqEditWindow& store() { return document.FieldStore(); }

    CEinheitspapierDoc document{noSettings()};
    LanguageHost host{0};
    bool moved = false;
};

TEST_F(MoveGoodsItemDialogTest, ListsEveryPositionMarkingThoseWithoutDescription)
{
    // A selection in field 40 on page 3 preselects item 2 of page 3 as the source.
    store().SelectField(40, 3);
    QStringList sources, targets;
    int source = -2, target = -2;
    const int result = run([&](Move& dialog) {
        sources = itemsOf(dialog.control<QComboBox>(Move::SourceListId));
        targets = itemsOf(dialog.control<QComboBox>(Move::TargetListId));
        source = dialog.control<QComboBox>(Move::SourceListId)->currentIndex();
        target = dialog.control<QComboBox>(Move::TargetListId)->currentIndex();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Warenposition verschieben"));
        EXPECT_EQ(dialog.toolTipText(Move::SourceListId),
                  QStringLiteral("Auswahl der Warenposition, die Sie verschieben möchten"));
        dialog.control<QPushButton>(Move::IdCancel)->click();
    });
    EXPECT_EQ(result, Move::IdCancel);
    const QStringList expected = {
        QStringLiteral("Position 1 auf Seite 1"),        QStringLiteral("Position 1 auf Seite 2"),
        QStringLiteral("Position 2 auf Seite 2 (leer)"), QStringLiteral("Position 3 auf Seite 2"),
        QStringLiteral("Position 1 auf Seite 3 (leer)"), QStringLiteral("Position 2 auf Seite 3 (leer)"),
        QStringLiteral("Position 3 auf Seite 3 (leer)"),
    };
    EXPECT_EQ(sources, expected);
    EXPECT_EQ(targets, expected);
    EXPECT_EQ(source, 5);  // item 2 of page 3
    EXPECT_EQ(target, 1);
    EXPECT_FALSE(moved);
    EXPECT_EQ(store().GetFieldText(53, 2), QStringLiteral("Kakao"));
}

TEST_F(MoveGoodsItemDialogTest, OkMovesTheChosenItemOverTheTarget)
{
    // Moving item 3 of page 2 onto item 1 of page 1 carries field 53's text to field 52 and field
    // 150's to field 115, and clears the source fields.
    store().SelectField(60, 2);  // in item 3 of page 2
    const int result = run([](Move& dialog) {
        EXPECT_EQ(dialog.control<QComboBox>(Move::SourceListId)->currentIndex(), 3);
        dialog.control<QComboBox>(Move::TargetListId)->setCurrentIndex(0);
        dialog.control<QPushButton>(Move::IdOk)->click();
    });
    EXPECT_EQ(result, Move::IdOk);
    EXPECT_TRUE(moved);
    EXPECT_EQ(store().GetFieldText(52, 1), QStringLiteral("Kakao"));
    EXPECT_EQ(store().GetFieldText(115, 1), QStringLiteral("A00"));
    EXPECT_EQ(store().GetFieldText(53, 2), QString());
    EXPECT_EQ(store().GetFieldText(150, 2), QString());
}

TEST_F(MoveGoodsItemDialogTest, FromTheFirstSheetOkWithoutTargetMovesNothing)
{
    // From page 1 the target list has no selection (-1); OK then returns IdOk but moves nothing.
    store().SelectField(10, 1);
    int target = -2;
    const int result = run([&](Move& dialog) {
        EXPECT_EQ(dialog.control<QComboBox>(Move::SourceListId)->currentIndex(), 0);
        target = dialog.control<QComboBox>(Move::TargetListId)->currentIndex();
        dialog.control<QPushButton>(Move::IdOk)->click();
    });
    EXPECT_EQ(result, Move::IdOk);
    EXPECT_EQ(target, -1);
    EXPECT_FALSE(moved);
    EXPECT_EQ(store().GetFieldText(52, 1), QStringLiteral("Kaffee"));
}

TEST_F(MoveGoodsItemDialogTest, WithoutAFieldStoreItDoesNotOpen)
{
    Move dialog;
    // Without a field store DoModal returns NoStore and never shows the dialog.
    EXPECT_EQ(dialog.DoModal(), Move::NoStore);
    EXPECT_FALSE(dialog.isVisible());
}

// --- the presets -----------------------------------------------------------------------------

using Presets = CDlgDefaultTexte_EH;
// Profile section that holds every preset entry.
const QString kSection = QStringLiteral("EHForm_Defaults");

class EhPresetsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnvironment::resetRegistry();
        // Sets up the registry helper, then loads the field-definition tables that the presets
        // dialog changes on OK.
        app.RegistryHelper.Init(QStringLiteral("Tarvola-Dozave"), QStringLiteral("/opt/KWB/Tarvola-Dozave"),
                                QStringLiteral("Apr  9 2021"), 0x030B08);
        app.LoadFieldDefinitions();
    }
    // Resetting again keeps damaged or read-only registry files from leaking into later tests.
    void TearDown() override { TestEnvironment::resetRegistry(); }

    int run(std::function<void(Presets&)> answer)
    {
        Presets dialog(environment);
        return runAnswered<Presets>(dialog, std::move(answer));
    }

    Profile& profile() { return app.GetProfile(); }
    // -99 marks an absent entry; CancelWritesNothing and the read-only test rely on it.
    int storedInt(const char* entry) { return profile().GetProfileInt(kSection, QString::fromLatin1(entry), -99); }
    QString storedText(const char* entry) { return profile().GetProfileString(kSection, QString::fromLatin1(entry)); }

    CTarvolaZadadeApp app;
    TarvolaEntryEnvironment environment{app};
    LanguageHost host{0};
    MessageBoxScript messages;
};

TEST_F(EhPresetsDialogTest, TheDeclarantsRoleCanBeChosenAndIsStored)
{
    // Stored role 2 is preselected; choosing index 3 stores 3 and shows a single confirmation.
    profile().WriteProfileInt(kSection, QStringLiteral("Anmelder"), 2);
    QStringList roles;
    int shown = -2;
    const int result = run([&](Presets& dialog) {
        auto* list = dialog.control<QComboBox>(Presets::RoleListId);
        roles = itemsOf(list);
        shown = list->currentIndex();
        list->setCurrentIndex(3);
        dialog.control<QPushButton>(Presets::IdOk)->click();
    });
    EXPECT_EQ(result, Presets::IdOk);
    ASSERT_EQ(roles.size(), 5);
    EXPECT_EQ(roles[1], QStringLiteral("Ausführer - 00400"));
    EXPECT_EQ(roles[4], QStringLiteral("Subunternehmer gem. Artikel 789 Zollkodex-DVO"));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(storedInt("Anmelder"), 3);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Die Vorgabedaten wurden gesichert\nund werden beim nächsten neuen\nDokument benutzt."));
}

TEST_F(EhPresetsDialogTest, ListsWithoutSelectionKeepTheStoredValues)
{
    // "99" and role 7 match no item, so those lists show -1 and keep their stored values. "05"
    // shows as index 4, and picking index 13 stores "14".
    profile().WriteProfileString(kSection, QStringLiteral("Bundesland1"), QStringLiteral("99"));
    profile().WriteProfileInt(kSection, QStringLiteral("Anmelder"), 7);
    profile().WriteProfileString(kSection, QStringLiteral("Bundesland2"), QStringLiteral("05"));
    int state34b = -2, state17b = -2, role = -2;
    run([&](Presets& dialog) {
        state34b = dialog.control<QComboBox>(Presets::State34bListId)->currentIndex();
        state17b = dialog.control<QComboBox>(Presets::State17bListId)->currentIndex();
        role = dialog.control<QComboBox>(Presets::RoleListId)->currentIndex();
        dialog.control<QComboBox>(Presets::State17bListId)->setCurrentIndex(13);
        dialog.control<QPushButton>(Presets::IdOk)->click();
    });
    EXPECT_EQ(state34b, -1);
    EXPECT_EQ(state17b, 4);
    EXPECT_EQ(role, -1);
    EXPECT_EQ(storedText("Bundesland1"), QStringLiteral("99"));
    EXPECT_EQ(storedText("Bundesland2"), QStringLiteral("14"));
    EXPECT_EQ(storedInt("Anmelder"), 7);
}

TEST_F(EhPresetsDialogTest, OkStoresTheAddressAsShownAndTheStampsInTheFieldDefinitions)
{
    run([](Presets& dialog) {
        dialog.control<QPlainTextEdit>(Presets::AddressId)
            ->setPlainText(QStringLiteral("Spedition Nord\nKaistraße 4\n20457 Hamburg\nDeutschland\nfünfte Zeile"));
        dialog.control<QLineEdit>(Presets::CustomsNumber1Id)->setText(QStringLiteral("1234567"));
        dialog.control<QCheckBox>(Presets::StampAId)->setChecked(true);
        dialog.control<QCheckBox>(Presets::Box17bPresetId)->setChecked(false);
        dialog.control<QPushButton>(Presets::IdOk)->click();
    });
    EXPECT_EQ(storedText("Firma1"), QStringLiteral("Spedition Nord"));
    EXPECT_EQ(storedText("Firma4"), QStringLiteral("Deutschland"));
    EXPECT_EQ(storedText("ZollNummer1"), QStringLiteral("1234567"));
    EXPECT_EQ(storedInt("Stamp_A"), 1);
    EXPECT_EQ(storedInt("Feld17"), 0);
    EXPECT_EQ(storedInt("Feld34"), 4);
    EXPECT_EQ(app.FieldDef_EH1.entry(3, 2), 0x00);
    EXPECT_EQ(app.FieldDef_EH2.entry(6, 0), 0x00);
    EXPECT_EQ(app.FieldDef_EH1.entry(80, 1), 0x0B);
    // Saved at once: a fresh load reads the switched stamp.
    app.FieldDef_EH2.setEntry(6, 0, 0x0B);
    app.LoadFieldDefinitions();
    EXPECT_EQ(app.FieldDef_EH2.entry(6, 0), 0x00);
}

TEST_F(EhPresetsDialogTest, CancelWritesNothing)
{
    // A full copy, so the check below catches a change anywhere in the table.
    const FieldDefinitionsEH1 before = app.FieldDef_EH1;
    const int result = run([](Presets& dialog) {
        dialog.control<QCheckBox>(Presets::StampCId)->setChecked(true);
        dialog.control<QLineEdit>(Presets::CustomsNumber2Id)->setText(QStringLiteral("99"));
        dialog.control<QPushButton>(Presets::IdCancel)->click();
    });
    EXPECT_EQ(result, Presets::IdCancel);
    EXPECT_EQ(storedInt("Stamp_C"), -99);
    EXPECT_EQ(storedText("ZollNummer2"), QString());
    EXPECT_EQ(app.FieldDef_EH1, before);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EhPresetsDialogTest, AFailedWriteIsReportedNotConfirmed)
{
    // A registry file that cannot be read refuses every change.
    QFile damaged(TestEnvironment::registryDir() + QStringLiteral("/user.reg"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a registry file\n");
    damaged.close();
    // Drops the cached store so the damaged file is read on next use.
    RegistryStore::resetInstance();
    run([](Presets& dialog) {
        dialog.control<QCheckBox>(Presets::StampAId)->setChecked(true);
        dialog.control<QPushButton>(Presets::IdOk)->click();
    });
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Die Vorgabedaten konnten nicht")));
    // The failure is shown with the error icon instead of the confirmation.
    EXPECT_NE(messages.shown[0].style & MessageBox::IconError, 0u);
}

TEST_F(EhPresetsDialogTest, AReadOnlySettingsFolderIsToldOnceNamingItsFile)
{
    {
        // The read-only state lasts only for this scope; afterwards the stamp entry is still
        // absent.
        ReadOnlyRegistry readOnly;
        ASSERT_TRUE(readOnly.isReadOnly());
        run([](Presets& dialog) {
            dialog.control<QCheckBox>(Presets::StampAId)->setChecked(true);
            dialog.control<QPushButton>(Presets::IdOk)->click();
        });
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Die Einstellungen konnten nicht gespeichert")));
        EXPECT_TRUE(messages.shown[0].text.contains(QDir::toNativeSeparators(readOnly.userFile())));
    }
    EXPECT_EQ(storedInt("Stamp_A"), -99);
}

TEST_F(EhPresetsDialogTest, HasItsOwnHelpPageWhileItRuns)
{
    // The dialog sets Presets::HelpContext while open and puts back the caller's 401 afterwards.
    host.helpContextId() = 401;
    int whileOpen = 0;
    run([&](Presets& dialog) {
        whileOpen = host.helpContextId();
        dialog.control<QPushButton>(Presets::IdCancel)->click();
    });
    EXPECT_EQ(whileOpen, Presets::HelpContext);
    EXPECT_EQ(host.helpContextId(), 401);
}

}  // namespace

// A screen reader names every box of the presets by the form's box it fills.
TEST_F(EhPresetsDialogTest, EveryBoxIsNamedByTheFormsBoxItFills)
{
    // Names are checked on a dialog that is only constructed, never run.
    Presets dialog(environment);
    const std::pair<int, const char*> cases[] = {
        {1000, "Feld 8: Empfänger"},
        {1001, "Feld 8: Empfänger, Zollnummer"},
        {1011, "Feld 14: Anmelder/Vertreter"},
        {1002, "Feld 14: Anmelder/Vertreter, Zollnummer"},
        {1010, "Feld 17b: Bestimmungsland/Code"},
        {1012, "Feld 34b: Ursprungsland/Code"},
    };
    for (const auto& [id, name] : cases) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(dialog.control(id));
        ASSERT_NE(accessible, nullptr) << id;
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(name)) << id;
    }
}
