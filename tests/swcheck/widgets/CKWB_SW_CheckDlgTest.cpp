/*
 * Tests the product-check dialog: its layout as built, the modal run that moves the row texts into
 * labels, the about entry, and an application run with -show fed by a registry entry.
 * ModalRunner::Answering queues one callback per modal dialog, taken in the order the dialogs
 * open. Each callback inspects the open dialog and closes it, so DoModal returns instead of
 * waiting for a user.
 */
#include "swcheck/widgets/CKWB_SW_CheckDlg.h"

#include "platform/model/RegistryStore.h"
#include "platform/widgets/ModalRunner.h"
#include "swcheck/model/CKWB_SW_CheckApp.h"
#include "swcheck/widgets/CAboutDlg.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

QString labelText(const KwbDialog& dialog, int id)
{
    const auto* label = dialog.control<QLabel>(id);
    // A control that is missing or not a QLabel yields "<missing>", so the comparison fails with a
    // readable value instead of a null dereference.
    return label ? label->text() : QStringLiteral("<missing>");
}

}  // namespace

TEST(CKWB_SW_CheckDlgTest, ListsTheProductsInTheOrderOfTheirLabels)
{
    CKWB_SW_CheckDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("KWB_SW_Check"));
    EXPECT_EQ(dialog.size(), dialog.units().toPixels(394, 233));
    QStringList labels;
    // Labels without an id of their own carry the object name "-1", and their order in controls()
    // is the row order checked below.
    for (QWidget* widget : dialog.controls()) {
        if (widget->objectName() == QStringLiteral("-1"))
            labels << static_cast<QLabel*>(widget)->text();
    }
    EXPECT_EQ(labels, QStringList({"Tarvola-Export:", "Tarvola-Dozave:", "Ardelo:", "Brimso:", "Corvand:", "Dunesk:",
                                   "Elvaro:", "Fensor:", "Galdrin:", "Hovark:", "Ixo"}));
    // Rectangles are given in dialog units and mapped to pixels, so the check holds at any font
    // size.
    EXPECT_EQ(dialog.control(1020)->geometry(), dialog.MapDialogRect(QRect(78, 24, 252, 8)));
    EXPECT_EQ(dialog.control(1021)->geometry(), dialog.MapDialogRect(QRect(336, 24, 41, 8)));
    EXPECT_EQ(dialog.control(1019)->geometry(), dialog.MapDialogRect(QRect(336, 186, 41, 8)));
    EXPECT_EQ(dialog.control(1)->geometry(), dialog.MapDialogRect(QRect(168, 210, 50, 16)));
    EXPECT_EQ(labelText(dialog, 1000), QStringLiteral("Programmverzeichnis"));
    // Before a run, label 1003 still shows its build text "Statisch".
    EXPECT_EQ(labelText(dialog, 1003), QStringLiteral("Statisch"));
}

TEST(CKWB_SW_CheckDlgTest, ShowsEachRowsFolderAndVersionAndEndsWithOk)
{
    CKWB_SW_CheckDlg dialog;
    for (std::size_t i = 0; i < ProductTable::Count; ++i) {
        // Every row gets the same text so that row 1's own values stand out in the labels.
        dialog.DirText[i] = QStringLiteral("nicht gefunden");
    }
    // Long enough to run past its box, with a '&' that stays a character.
    const QString folder =
        QStringLiteral("/opt/KWB & Partner/") + QString(120, 'x') + QStringLiteral("/Tarvola-Dozave");
    // The texts are set before DoModal; the callback sees them already copied into the labels.
    dialog.DirText[1] = folder;
    dialog.VersionText[1] = QStringLiteral("3.11.8.0");
    ModalRunner::Answering answering;
    answering.add([&](QDialog& open) {
        auto& shown = static_cast<CKWB_SW_CheckDlg&>(open);
        EXPECT_EQ(labelText(shown, 1020), folder);
        EXPECT_EQ(labelText(shown, 1021), QStringLiteral("3.11.8.0"));
        EXPECT_EQ(labelText(shown, 1000), QStringLiteral("nicht gefunden"));
        // The run empties label 1003 although it read "Statisch" before.
        EXPECT_EQ(labelText(shown, 1003), QString());
        EXPECT_EQ(shown.control(1020)->geometry(), shown.MapDialogRect(QRect(78, 24, 252, 8)));
        EXPECT_EQ(shown.windowIcon().isNull(), false);
        QTest::mouseClick(shown.control<QPushButton>(1), Qt::LeftButton);
    });
    // Clicking the button with id 1 ends DoModal with IdOk, and the row text stays as it was
    // given.
    EXPECT_EQ(dialog.DoModal(), KwbDialog::IdOk);
    EXPECT_EQ(dialog.DirText[1], folder);
}

TEST(CKWB_SW_CheckDlgTest, TheAboutItemOpensTheAboutBox)
{
    CKWB_SW_CheckDlg dialog;
    ModalRunner::Answering answering;
    // Three callbacks are queued in order: the main dialog, the about box opened by the action,
    // then the one opened by OnSysCommand(31).
    answering.add([](QDialog& open) {
        auto& shown = static_cast<CKWB_SW_CheckDlg&>(open);
        ASSERT_NE(shown.aboutAction(), nullptr);
        EXPECT_EQ(shown.aboutAction()->text(), QStringLiteral("&Info über KWB_SW_Check..."));
        EXPECT_EQ(shown.contextMenuPolicy(), Qt::ActionsContextMenu);
        shown.aboutAction()->trigger();
        // Of the codes tried, only 31 is handled and opens the about box a second time.
        EXPECT_TRUE(shown.OnSysCommand(31));
        EXPECT_FALSE(shown.OnSysCommand(32));
        EXPECT_FALSE(shown.OnSysCommand(15));
        // Rejecting closes the main dialog only after both about boxes have been answered.
        shown.reject();
    });
    answering.add([](QDialog& about) {
        auto& box = static_cast<CAboutDlg&>(about);
        EXPECT_EQ(box.size(), box.units().toPixels(235, 55));
        EXPECT_FALSE(box.control<QLabel>(128)->pixmap().isNull());
        QStringList texts;
        for (QWidget* widget : box.controls())
            if (auto* label = qobject_cast<QLabel*>(widget))
                texts << label->text();
        EXPECT_TRUE(texts.contains(QStringLiteral("KWB_SW_Check Version 2.0")));
        QTest::mouseClick(box.control<QPushButton>(1), Qt::LeftButton);
    });
    answering.add([](QDialog& about) { about.reject(); });
    dialog.DoModal();
    // Titles are recorded in opening order, and pending() of 0 means every queued callback ran.
    EXPECT_EQ(answering.titles(), QStringList({"KWB_SW_Check", "Info über KWB_SW_Check", "Info über KWB_SW_Check"}));
    EXPECT_EQ(answering.pending(), 0);
}

TEST(CKWB_SW_CheckDlgTest, TheShowRunListsWhatTheSearchFound)
{
    // A fresh registry leaves the key made below as the only entry the search can find.
    TestEnvironment::resetRegistry();
    const QString folder = TestEnvironment::makeTempDir();
    QFile program(folder + QStringLiteral("/Hovark.exe"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    RegistryStore& reg = RegistryStore::instance();
    reg.createKey(RegRoot::CurrentUser, QStringLiteral("SOFTWARE\\KWB\\Hovark"));
    reg.setValue(RegRoot::CurrentUser, QStringLiteral("SOFTWARE\\KWB\\Hovark"), QStringLiteral("Path"),
                 RegValue::fromString(folder));
    CKWB_SW_CheckApp app;
    QString shownFolder;
    ModalRunner::Answering answering;
    answering.add([&](QDialog& open) {
        shownFolder = labelText(static_cast<KwbDialog&>(open), 1009);
        open.accept();
    });
    // With -show, the dialog's label 1009 is expected to show the full path to Hovark.exe. After
    // the run, the folder is expected under the LocalMachine key as well as the CurrentUser key it
    // started in.
    app.InitInstance({QStringLiteral("-show")}, CKWB_SW_CheckDlg::ShowResults);
    EXPECT_EQ(shownFolder, folder + QStringLiteral("/Hovark.exe"));
    EXPECT_EQ(
        reg.value(RegRoot::LocalMachine, QStringLiteral("SOFTWARE\\KWB\\Hovark"), QStringLiteral("Path"))->toString(),
        folder);
}
