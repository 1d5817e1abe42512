/*
 * Tests the field-definition editor, which shows three flags (not editable, not printed, not
 * shown) as check boxes for each form variant and box, and edits them directly in the app's live
 * FieldDef_EH1 and FieldDef_EH2 tables. Box rows below 103 map to FieldDef_EH1.entry(row,
 * variant), and rows from 103 on map to FieldDef_EH2.entry(row - 103, variant). Cancel puts both
 * tables back as they were when the editor opened. OK saves them to the registry and reports a
 * failed save without closing. The fixture gives each test a fresh registry and freshly loaded
 * tables, and a MessageBoxScript records every message box.
 */
#include "entry/widgets/CDlgEditFeldDefinitionen.h"
#include "forms/model/FieldDefinitionDefaults.h"
#include "platform/model/RegistryStore.h"
#include "platform/model/SettingsWriteReport.h"
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/model/TarvolaEntryEnvironment.h"
#include "tests/entry/widgets/PickerTestSupport.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/ReadOnlyRegistry.h"
#include "tests/support/TestEnvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using Dlg = CDlgEditFeldDefinitionen;

// The three check states of one entry. The defaulted == lets EXPECT_EQ compare whole triples.
struct Checks {
    bool notEditable, notPrinted, notShown;
    bool operator==(const Checks&) const = default;
};

// Reads the check boxes as the dialog currently shows them, which is the entry of the selected
// variant and box.
Checks checksOf(const Dlg& dialog)
{
    return {dialog.control<QCheckBox>(Dlg::NotEditableId)->isChecked(),
            dialog.control<QCheckBox>(Dlg::NotPrintedId)->isChecked(),
            dialog.control<QCheckBox>(Dlg::NotShownId)->isChecked()};
}

// Both combo boxes are set by index, the variant first and then the box; the tests read the checks
// right after this.
void select(Dlg& dialog, int variant, int item)
{
    dialog.control<QComboBox>(Dlg::VariantListId)->setCurrentIndex(variant);
    dialog.control<QComboBox>(Dlg::FieldListId)->setCurrentIndex(item);
}

// QAbstractButton covers both the check boxes and the push buttons, so one helper clicks any of
// them by id.
void click(Dlg& dialog, int id)
{
    dialog.control<QAbstractButton>(id)->click();
}

class FieldDefinitionEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starting from an empty registry keeps definitions stored by an earlier test from being
        // loaded here.
        TestEnvironment::resetRegistry();
        // These are the same arguments the restart in
        // ResetShowsTheResetEntryAndALaterClickWritesFromIt uses, so both apps read and write the
        // same registry place.
        m_app.RegistryHelper.Init(QStringLiteral("Tarvola-Dozave"), QStringLiteral("/opt/KWB/Tarvola-Dozave"),
                                  QStringLiteral("Apr  9 2021"), 0x030B08);
        // Fills FieldDef_EH1 and FieldDef_EH2 from the registry before any dialog is built.
        m_app.LoadFieldDefinitions();
    }

    // Runs the editor with the clerk's answer and returns its result.
    int run(std::function<void(Dlg&)> answer)
    {
        // A new dialog is built for each run, so nothing from an earlier run carries over; only
        // the app's tables persist between runs.
        Dlg dialog(m_environment);
        return runAnswered<Dlg>(dialog, std::move(answer));
    }

    // m_environment is built from m_app, so m_app must be declared before it to be constructed
    // first.
    CTarvolaZadadeApp m_app;
    TarvolaEntryEnvironment m_environment{m_app};
    LanguageHost m_host{0};
    // Records message boxes instead of showing them; the save-failure tests read back their texts
    // from shown.
    MessageBoxScript m_messages;
};

}  // namespace

// The dialog is only constructed, not run, because the combo boxes are already filled by then.
// Rows 0 to 102 are "Seite 1" and rows from 103 on are "Seite 2".
TEST_F(FieldDefinitionEditorTest, ListsTheVariantsAndTheBoxesOfBothSheets)
{
    Dlg dialog(m_environment);
    const auto* variants = dialog.control<QComboBox>(Dlg::VariantListId);
    const auto* fields = dialog.control<QComboBox>(Dlg::FieldListId);
    ASSERT_EQ(variants->count(), 4);
    EXPECT_EQ(variants->itemText(3), QStringLiteral("Formular 0779/0780"));
    ASSERT_EQ(fields->count(), Dlg::ItemCount);
    EXPECT_EQ(fields->itemText(9), QStringLiteral("Seite 1 - Feld 2  (Nr.)"));
    EXPECT_EQ(fields->itemText(102), QStringLiteral("Seite 1 - D5"));
    EXPECT_EQ(fields->itemText(103), QStringLiteral("Seite 2 - Nummer"));
    EXPECT_EQ(fields->itemText(129), QStringLiteral("Seite 2 - 40-1"));
    EXPECT_EQ(fields->itemText(132), QStringLiteral("Seite 2 - Feld 42-1"));
    EXPECT_EQ(fields->itemText(180), QStringLiteral("Seite 2 - 47 (Summe)"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Felddefinitionen anpassen"));
}

// Each tooltip must be both registered with the dialog (toolTipText) and set on the widget itself
// (toolTip).
TEST_F(FieldDefinitionEditorTest, ControlsHaveTheirTooltips)
{
    struct Case {
        int id;
        const char* text;
    };
    const Case cases[] = {
        {Dlg::VariantListId, "Auswahl des Formulartyps"},
        {Dlg::FieldListId, "Auswahl des Feldes im Formular"},
        {Dlg::NotEditableId, "Feld ist nicht editierbar"},
        {Dlg::NotPrintedId, "Daten nicht drucken"},
        {Dlg::NotShownId, "Daten im Bildschirm verbergen"},
        {Dlg::ResetId, "Alle Felder auf Originalwerte zurücksetzen"},
    };
    run([&](Dlg& dialog) {
        for (const Case& c : cases) {
            EXPECT_EQ(dialog.toolTipText(c.id), QString::fromUtf8(c.text)) << c.id;
            EXPECT_EQ(dialog.control(c.id)->toolTip(), QString::fromUtf8(c.text)) << c.id;
        }
        click(dialog, Dlg::IdCancel);
    });
}

// Viewing entries and then cancelling must leave FieldDef_EH1 exactly as it was. Each case opens a
// new dialog on the same app.
TEST_F(FieldDefinitionEditorTest, ShowsTheEntryOfTheSelectedVariantAndBox)
{
    struct Case {
        int variant, item;
        Checks shown;
    };
    const Case cases[] = {
        {0, 103, {true, true, true}},  // continuation-sheet number, struck out
        {0, 0, {false, false, false}},  // box 1 A
        {1, 2, {false, false, false}},  // box 1 C is used by 0747/0748
        {2, 2, {true, true, true}},      {0, 101, {true, true, true}},  // first-sheet field 101
        {3, 110, {false, false, false}},  // continuation-sheet box 2 customs number, 0779/0780
    };
    // Copied before any run, so that later comparison can show that only looking at entries
    // changed nothing.
    FieldDefinitionsEH1 before1 = m_app.FieldDef_EH1;
    for (const Case& c : cases) {
        std::optional<Checks> seen;
        run([&](Dlg& dialog) {
            select(dialog, c.variant, c.item);
            seen = checksOf(dialog);
            click(dialog, Dlg::IdCancel);
        });
        ASSERT_TRUE(seen);
        EXPECT_EQ(*seen, c.shown) << c.variant << "/" << c.item;
    }
    EXPECT_EQ(m_app.FieldDef_EH1, before1);
}

TEST_F(FieldDefinitionEditorTest, ClickingACheckChangesOnlyItsBitInTheLiveTable)
{
    m_app.FieldDef_EH2.setEntry(0, 0, 0x0B | 0x40);  // a bit nobody reads stays
    // Both values are read from the live table while the dialog is still open, which proves a
    // click writes at once and not on OK.
    std::optional<uint8_t> afterNotPrinted, afterNotShown;
    run([&](Dlg& dialog) {
        select(dialog, 0, 103);
        click(dialog, Dlg::NotPrintedId);
        afterNotPrinted = m_app.FieldDef_EH2.entry(0, 0);
        click(dialog, Dlg::NotShownId);
        afterNotShown = m_app.FieldDef_EH2.entry(0, 0);
        click(dialog, Dlg::IdCancel);
    });
    // Row 103 in variant 0 is FieldDef_EH2.entry(0, 0). The entry starts at 0x4B; unchecking "not
    // printed" clears 0x01 to give 0x4A, and unchecking "not shown" clears 0x08 to give 0x42. Bit
    // 0x40 stays set throughout.
    EXPECT_EQ(afterNotPrinted, uint8_t(0x4A));
    EXPECT_EQ(afterNotShown, uint8_t(0x42));
    // Other variants and the first sheet's field 0 are untouched.
    EXPECT_EQ(m_app.FieldDef_EH2.entry(0, 1), 0x0B);
    EXPECT_EQ(m_app.FieldDef_EH1.entry(0, 0), 0x00);
}

TEST_F(FieldDefinitionEditorTest, ResetShowsTheResetEntryAndALaterClickWritesFromIt)
{
    // Field 3 (stamp A (1)) was made usable in 0737/0738 and stored so.
    m_app.FieldDef_EH1.setEntry(3, 0, 0x00);
    // Saving puts 0x00 into the registry, so Reset must take the built-in value rather than the
    // stored one.
    m_app.SaveFieldDefinitions();
    std::optional<Checks> afterReset;
    std::optional<uint8_t> afterClick;
    const int result = run([&](Dlg& dialog) {
        select(dialog, 0, 3);
        EXPECT_EQ(checksOf(dialog), (Checks{false, false, false}));
        click(dialog, Dlg::ResetId);
        afterReset = checksOf(dialog);
        click(dialog, Dlg::NotPrintedId);
        afterClick = m_app.FieldDef_EH1.entry(3, 0);
        click(dialog, Dlg::IdOk);
    });
    EXPECT_EQ(result, Dlg::IdOk);
    EXPECT_EQ(afterReset, (Checks{true, true, true}));
    // Reset shows the built-in entry 0x0B with all three checks set, and clicking "not printed"
    // clears 0x01 to give 0x0A.
    EXPECT_EQ(afterClick, uint8_t(0x0A));
    // Everything else is the built-in tables, and that is what is stored.
    FieldDefinitionsEH1 expected = DefaultFieldDef_EH1;
    expected.setEntry(3, 0, 0x0A);
    EXPECT_EQ(m_app.FieldDef_EH1, expected);
    EXPECT_EQ(m_app.FieldDef_EH2, DefaultFieldDef_EH2);
    // A second app that loads from the same registry must see the saved tables, which proves OK
    // wrote them.
    CTarvolaZadadeApp restarted;
    restarted.RegistryHelper.Init(QStringLiteral("Tarvola-Dozave"), QStringLiteral("/opt/KWB/Tarvola-Dozave"),
                                  QStringLiteral("Apr  9 2021"), 0x030B08);
    restarted.LoadFieldDefinitions();
    EXPECT_EQ(restarted.FieldDef_EH1, expected);
    EXPECT_TRUE(m_messages.shown.empty());
}

TEST_F(FieldDefinitionEditorTest, CancelPutsBackTheTablesAsTheyWereWhenItOpened)
{
    // A mark made in memory since the last save (a view's struck-out box) survives Cancel.
    m_app.FieldDef_EH1.setEntry(0, 2, FieldDef::FieldStruckOut);
    // Copies are taken after the in-memory mark is made, so Cancel must restore the mark as well
    // as undo the dialog's changes.
    const FieldDefinitionsEH1 opened1 = m_app.FieldDef_EH1;
    const FieldDefinitionsEH2 opened2 = m_app.FieldDef_EH2;
    const int result = run([&](Dlg& dialog) {
        // Edits in two variants, one of them followed by Reset, all have to be undone by one
        // Cancel.
        select(dialog, 1, 103);
        click(dialog, Dlg::NotEditableId);
        click(dialog, Dlg::ResetId);
        select(dialog, 0, 50);
        click(dialog, Dlg::NotShownId);
        click(dialog, Dlg::IdCancel);
    });
    EXPECT_EQ(result, Dlg::IdCancel);
    EXPECT_EQ(m_app.FieldDef_EH1, opened1);
    EXPECT_EQ(m_app.FieldDef_EH2, opened2);
}

TEST_F(FieldDefinitionEditorTest, AFailedSaveIsReportedAndNeverEndsWithOk)
{
    // A registry file that cannot be read refuses every change.
    QFile damaged(TestEnvironment::registryDir() + QStringLiteral("/user.reg"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a registry file\n");
    damaged.close();
    // The store is reset after the damaged file is written, so the file is in place before the
    // store is next used.
    RegistryStore::resetInstance();
    int okPresses = 0;
    const int result = run([&](Dlg& dialog) {
        select(dialog, 0, 0);
        click(dialog, Dlg::NotEditableId);
        click(dialog, Dlg::IdOk);
        // A failed save shows its message and leaves the dialog open, so Cancel is still needed to
        // end the run.
        okPresses += dialog.isVisible() ? 1 : 0;  // still open after the report
        click(dialog, Dlg::IdCancel);
    });
    EXPECT_EQ(result, Dlg::IdCancel);
    EXPECT_EQ(okPresses, 1);
    ASSERT_EQ(m_messages.shown.size(), 1u);
    EXPECT_TRUE(m_messages.shown[0].text.startsWith(QStringLiteral("Die Felddefinitionen konnten nicht gespeichert")));
    // Cancel after the failed OK puts the flag back to 0x00.
    EXPECT_EQ(m_app.FieldDef_EH1.entry(0, 0), 0x00);
    // Removes the damaged file so that it cannot reach the next test.
    TestEnvironment::resetRegistry();
}

// With a read-only settings folder, a single message names the user file. It is shown while the
// editor is open, and the report of the command that opened the editor adds nothing when it ends.
TEST_F(FieldDefinitionEditorTest, AReadOnlySettingsFolderIsToldOnceNamingItsFile)
{
    int okPresses = 0;
    {
        ReadOnlyRegistry readOnly;
        ASSERT_TRUE(readOnly.isReadOnly());
        SettingsWriteReport command;  // of the command that opened the editor
        run([&](Dlg& dialog) {
            select(dialog, 0, 0);
            click(dialog, Dlg::NotEditableId);
            click(dialog, Dlg::IdOk);
            okPresses += dialog.isVisible() ? 1 : 0;
            click(dialog, Dlg::IdCancel);
        });
        ASSERT_EQ(m_messages.shown.size(), 1u) << "told while the editor is still open";
        EXPECT_TRUE(m_messages.shown[0].text.startsWith(QStringLiteral("Die Einstellungen konnten nicht gespeichert")));
        EXPECT_TRUE(m_messages.shown[0].text.contains(QDir::toNativeSeparators(readOnly.userFile())));
    }
    EXPECT_EQ(okPresses, 1);
    // Checked after the scope closes, where the ReadOnlyRegistry and the SettingsWriteReport have
    // already been destroyed.
    EXPECT_EQ(m_messages.shown.size(), 1u) << "and not again when the command ends";
}

// While it runs, the editor sets the host's help context to its own HelpContext, and it puts back
// the previous value, 447, when it closes.
TEST_F(FieldDefinitionEditorTest, HasItsOwnHelpPageWhileItRuns)
{
    m_host.helpContextId() = 447;
    int whileOpen = 0;
    run([&](Dlg& dialog) {
        whileOpen = m_host.helpContextId();
        click(dialog, Dlg::IdCancel);
    });
    EXPECT_EQ(whileOpen, Dlg::HelpContext);
    EXPECT_EQ(m_host.helpContextId(), 447);
}
