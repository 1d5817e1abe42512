#include "entry/widgets/CDlgEH_Default01.h"
#include "entry/widgets/CDlgEH_Default19.h"
#include "entry/widgets/CDlgEditFeldDefinitionen.h"
#include "entry/widgets/Common_DlgLaenderCode.h"
#include "platform/widgets/ModalRunner.h"
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/widgets/EhEntryDialogRunner.h"
#include "shell/widgets/FieldDefinitionCommand.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <QAbstractButton>
#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

using Dialog = EhEntryDialogs::Dialog;

EhEntryDialogRunner runner()
{
    return EhEntryDialogRunner([](int) {}, [] { return nullptr; });
}

void press(QDialog& dialog, int id)
{
    static_cast<KwbDialog&>(dialog).control<QAbstractButton>(id)->click();
}

}  // namespace

TEST(EntryDialogsTest, RunsTheRealDialogWithTheTextsAndGivesBackItsMembers)
{
    EhEntryDialogRunner dialogs = runner();
    ModalRunner::Answering answering;
    QStringList seen;
    answering.add([&](QDialog& open) {
        auto& box1 = static_cast<CDlgEH_Default01&>(open);
        seen << box1.Text1 << box1.Text2 << box1.Text3;
        press(open, KwbDialog::IdOk);
    });
    answering.add([&](QDialog& open) {
        auto& countries = static_cast<Common_DlgLaenderCode&>(open);
        seen << open.windowTitle() << countries.Code;
        press(open, KwbDialog::IdOk);
    });
    answering.add([&](QDialog& open) {
        seen << QString::number(static_cast<CDlgEH_Default19&>(open).Choice);
        press(open, KwbDialog::IdCancel);
    });
    const auto box1 = dialogs.run({Dialog::Box1Presets, 0, {"IM", "A", "T1"}, 0});
    const auto country = dialogs.run({Dialog::Country, 1, {"DE", ""}, 0});
    const auto box19 = dialogs.run({Dialog::Box19Presets, 0, {" 1x"}, 0});
    EXPECT_EQ(seen, (QStringList{"IM", "A", "T1", "Bestimmungsland", "DE", "1"}));
    EXPECT_TRUE(box1.ok);
    EXPECT_EQ(box1.texts, (QStringList{"IM", "A", "T1"}));
    EXPECT_TRUE(country.ok);
    EXPECT_EQ(country.texts.value(0), "DE");
    EXPECT_FALSE(box19.ok);
    EXPECT_TRUE(box19.texts.isEmpty());
    EXPECT_EQ(answering.pending(), 0);
}

TEST(EntryDialogsTest, OffersTheDialogsTheProgramHas)
{
    const EhEntryDialogRunner dialogs = runner();
    for (Dialog d : {Dialog::Box1Presets, Dialog::Address, Dialog::Country, Dialog::FederalState, Dialog::Currency,
                     Dialog::Box19Presets, Dialog::Box20Presets, Dialog::Box24Presets, Dialog::Box25Presets,
                     Dialog::Box29Presets, Dialog::Goods, Dialog::Box36Presets, Dialog::Box54Presets})
        EXPECT_TRUE(dialogs.has(d)) << int(d);
}

TEST(FieldDefinitionCommandTest, RestartsOnlyAfterStoredDefinitionsAndOnlyWhenTheNewInstanceStarted)
{
    struct Case {
        bool documentsClosed;
        bool pressOk;
        bool started;
        int starts;
        int closes;
        bool restarted;
        int messages;  // besides the first notice
    };
    const Case cases[] = {
        {false, true, true, 0, 0, false, 0},  // the clerk kept a document open
        {true, false, true, 0, 0, false, 0},  // Cancel in the editor
        {true, true, true, 1, 1, true, 0},
        {true, true, false, 1, 0, false, 1},  // the new instance did not start
    };
    for (const Case& c : cases) {
        TestEnvironment::resetRegistry();
        theApp().RegistryHelper.Init(QStringLiteral("Tarvola-Dozave"), QStringLiteral("/opt/KWB/Tarvola-Dozave"),
                                     QStringLiteral("Apr  9 2021"), 0x030B08);
        MessageBoxScript messages;
        ModalRunner::Answering answering;
        answering.add([&](QDialog& open) {
            EXPECT_EQ(static_cast<KwbDialog&>(open).templateId(), CDlgEditFeldDefinitionen::TemplateId);
            press(open, c.pressOk ? KwbDialog::IdOk : KwbDialog::IdCancel);
        });
        int starts = 0;
        int closes = 0;
        QString program;
        QStringList arguments{"x"};
        FieldDefinitionCommand::Hooks hooks;
        hooks.closeAllDocuments = [&] { return c.documentsClosed; };
        hooks.startProgram = [&](const QString& path, const QStringList& args) {
            ++starts;
            program = path;
            arguments = args;
            return c.started;
        };
        hooks.closeMainWindow = [&] { ++closes; };
        EXPECT_EQ(FieldDefinitionCommand::Run(nullptr, hooks), c.restarted);
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(closes, c.closes);
        ASSERT_EQ(int(messages.shown.size()), 1 + c.messages);
        EXPECT_TRUE(messages.shown[0].text.startsWith("Die Formulardefinitionen können nicht"));
        if (c.starts) {
            EXPECT_EQ(program, QCoreApplication::applicationFilePath());
            EXPECT_TRUE(arguments.isEmpty());
        }
    }
}
