/*
 * Tests a dialog class that builds Qt widgets from DialogTemplate records laid out in dialog
 * units, together with its helpers DialogUnits, ModalRunner and HelpContextScope. The fixture
 * installs a TestHost as the DialogHost for each test and puts the previous host back afterwards,
 * while MessageBoxScript records every message box shown. ProbeDialog binds member fields to
 * controls in DoDataExchange: UpdateData(false) writes the fields into the controls, and
 * UpdateData(true) reads them back and runs the DDV_ checks. Modal tests queue callbacks on
 * ModalRunner::Answering; each callback answers the next dialog that opens, and a dialog left
 * without an answer is rejected.
 */
#include "platform/widgets/KwbDialog.h"
#include "platform/widgets/BitmapButton.h"
#include "platform/widgets/DataExchange.h"
#include "platform/widgets/DialogHost.h"
#include "platform/widgets/DialogUnits.h"
#include "platform/widgets/HelpContextScope.h"
#include "platform/widgets/ModalRunner.h"
#include "resources/DialogTemplates.h"
#include "resources/StringTable.h"
#include "tests/support/MessageBoxScript.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using C = DialogControl;

// The combo box keeps this insertion order because it has no Sort flag, so index 1 is expected to
// be "Süd".
constexpr std::u16string_view kComboItems[] = {u"Nord", u"Süd", u"Ost"};
// These items are given out of order and in mixed case on purpose: the Sort flag must give alpha,
// Beta, Zeta, an order that ignores case.
constexpr std::u16string_view kListItems[] = {u"Zeta", u"alpha", u"Beta"};

// One control of each kind the dialogs use, and a radio group of three.
constexpr DialogControl kControls[] = {
    {C::StaticLeft, -1, u"&Name:", 5, 5, 40, 8},
    {C::Edit, 1000, u"", 50, 4, 100, 12},
    {C::StaticRight, -1, u"Anzahl", 5, 20, 40, 8},
    {C::Edit, 1001, u"", 50, 19, 40, 12, C::AlignRight | C::Number},
    {C::Edit, 1002, u"", 100, 19, 40, 12},
    {C::AutoCheckBox, 1003, u"&Merken", 5, 35, 80, 10},
    {C::GroupBox, -1, u" Art ", 5, 48, 150, 45},
    {C::AutoRadioButton, 1004, u"Eins", 10, 58, 60, 10, C::Group},
    {C::AutoRadioButton, 1005, u"Zwei", 10, 68, 60, 10},
    {C::AutoRadioButton, 1006, u"Drei", 10, 78, 60, 10},
    {C::ComboBox, 1007, u"", 5, 98, 80, 60, C::DropDownList | C::Group, kComboItems},
    {C::ComboBox, 1008, u"", 90, 98, 80, 60},
    {C::ListBox, 1009, u"", 5, 115, 80, 40, C::Sort, kListItems},
    {C::Edit, 1010, u"", 90, 115, 80, 40, C::Multiline | C::WantReturn},
    {C::StaticCentre, 1011, u"Mitte", 5, 160, 80, 8, C::NoPrefix},
    {C::OwnerDrawButton, 1012, u"bild", 90, 160, 20, 20},
    {C::Edit, 1013, u"", 120, 160, 40, 12, C::Disabled | C::Uppercase},
    {C::Edit, 1014, u"", 120, 175, 40, 12, C::Hidden},
    {C::DefPushButton, 1, u"OK", 5, 190, 50, 14},
    {C::PushButton, 2, u"Abbrechen", 60, 190, 50, 14},
    {C::PushButton, 57670, u"Hilfe", 115, 190, 50, 14},
};
// The template has an id, a caption, a font of 8 points and a size of 180 by 210 dialog units. The
// tests check that the dialog's pixel size is units().toPixels(180, 210).
constexpr DialogTemplate kTemplate{9001, u"Probe", {8, u"MS Sans Serif"}, 180, 210, kControls};
// This template differs from kTemplate only in its 16-point font, so every pixel position and size
// it produces must come out larger.
constexpr DialogTemplate kLargeTemplate{9002, u"Probe", {16, u"MS Sans Serif"}, 180, 210, kControls};

// Without a default button: Enter is IdOk.
constexpr DialogControl kPlainControls[] = {
    {C::Edit, 1000, u"", 5, 5, 100, 12},
    {C::Edit, 1001, u"", 5, 20, 100, 30, C::Multiline},
    {C::PushButton, 1, u"OK", 5, 60, 50, 14},
};
// This template has no DefPushButton, and its multi-line edit 1001 lacks WantReturn, so Return in
// it has to reach the dialog as IdOk.
constexpr DialogTemplate kPlainTemplate{9003, u"Ohne Vorgabe", {8, u"MS Shell Dlg"}, 120, 80, kPlainControls};

// This host records help requests. helpContextId hands out a reference to help, so
// HelpContextScope and the dialogs write the host's value directly.
class TestHost : public DialogHost {
public:
    int& helpContextId() override { return help; }
    int languageIndex() const override { return language; }
    // Each call appends the context active at that moment, so a test can check both how many
    // requests came and which page each one asked for.
    void showGeneralHelp() override { helpShownAt.append(help); }

    int help = 100;
    // This value is read when a tooltip has two texts: languages 0 and 2 get the first text and
    // language 1 the second.
    int language = 0;
    QList<int> helpShownAt;
};

// Every member the exchanges know, bound to the probe template.
class ProbeDialog : public KwbDialog {
public:
    // With no argument the dialog uses the probe template kTemplate.
    explicit ProbeDialog(const DialogTemplate& t = kTemplate) : KwbDialog(t) {}

    // These start values are pushed into the controls and checked there. kind 2 checks the third
    // radio (1006), direction 1 selects "Süd", and the CRLF in note shows as a plain line break.
    QString name = QStringLiteral("Anfang");
    int count = 7;
    double factor = 99.5;
    int remember = 1;
    int kind = 2;
    int direction = 1;
    QString place = QStringLiteral("Hafen");
    int listIndex = 0;
    QString note = QStringLiteral("Zeile 1\r\nZeile 2");
    // Counts calls to OnInitDialog; a single DoModal is expected to raise it to exactly 1.
    int initCalls = 0;

protected:
    // Each DDV_ call follows the DDX_ call for the value it checks. When a check fails, focus goes
    // to that control: 1001 for count, 1002 for factor and 1000 for name.
    void DoDataExchange(DataExchange& dx) override
    {
        DDX_Text(dx, 1000, name);
        // On the push this sets maxLength 10 on edit 1000. On the pull an eleven-character text
        // fails with the "höchstens 10 Zeichen" message.
        DDV_MaxChars(dx, name, 10);
        // Reading tolerates surrounding blanks: " 42 " gives 42. An empty text fails with "Geben
        // Sie eine ganze Zahl ein."
        DDX_Text(dx, 1001, count);
        // The value must lie in 1..50, so "51" fails with the range message.
        DDV_MinMaxInt(dx, count, 1, 50);
        // A comma is not taken as a decimal point: "1,5" fails with "Geben Sie eine Zahl ein."
        // while "1.25" reads as 1.25.
        DDX_Text(dx, 1002, factor);
        DDX_Check(dx, 1003, remember);
        // The value is the index of the checked button in the group that starts at 1004; for
        // example 2 means 1006.
        DDX_Radio(dx, 1004, kind);
        // The non-editable combo 1007 is exchanged by index. The editable combo 1008 is exchanged
        // by its text, so "Lager" can be typed even though it is not in the list.
        DDX_CBIndex(dx, 1007, direction);
        DDX_CBString(dx, 1008, place);
        // The value is the row in the sorted list, not the position in kListItems.
        DDX_LBIndex(dx, 1009, listIndex);
        // Line ends are converted: "\r\n" is shown as "\n", and "a\nb" reads back as "a\r\nb".
        DDX_Text(dx, 1010, note);
    }
    bool OnInitDialog() override
    {
        ++initCalls;
        // Calls the base so the dialog's own initialisation still runs after the count.
        return KwbDialog::OnInitDialog();
    }
};

class KwbDialogTest : public ::testing::Test {
protected:
    // install returns the previously installed host, which TearDown puts back so no test leaves
    // its TestHost behind.
    void SetUp() override { m_previous = DialogHost::install(&host); }
    void TearDown() override { DialogHost::install(m_previous); }

    TestHost host;
    // Collects the message boxes shown during a test; a failed DDV check is expected to add
    // exactly one.
    MessageBoxScript boxes;

private:
    DialogHost* m_previous = nullptr;
};

// Answer callbacks receive a QDialog&. The reference dynamic_cast throws std::bad_cast for any
// other type, so a wrong dialog fails the test instead of being used.
KwbDialog& asDialog(QDialog& dialog)
{
    return dynamic_cast<KwbDialog&>(dialog);
}

// A picture button is named by the text beside it, which becomes its label; a control put
// in another's place keeps its name.
TEST_F(KwbDialogTest, PictureButtonsAreNamedByTheTextBesideThemAndReplacementsKeepNames)
{
    // The picture button spans x 9 to 41 and the long text starts at x 48 within its height, so
    // the text beside the button names it. "Auswahl" sits directly above the list 1018.
    static constexpr DialogControl controls[] = {
        {C::OwnerDrawButton, 1008, u"eh", 9, 18, 32, 25},
        {C::StaticLeft, -1, u"Einheitspapier 0737 / 0738", 48, 27, 192, 8},
        {C::StaticLeft, -1, u"Auswahl", 5, 40, 100, 8},
        {C::ListBox, 1018, u"", 5, 50, 100, 40},
    };
    static constexpr DialogTemplate pictures{9004, u"Bilder", {8, u"MS Sans Serif"}, 250, 100, controls};
    KwbDialog dialog(pictures);
    QWidget* button = dialog.control(1008);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Einheitspapier 0737 / 0738");
    const auto labels = accessible->relations(QAccessible::Label);
    // The name must come as exactly one Label relation that points at the text.
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->text(QAccessible::Name), "Einheitspapier 0737 / 0738");

    // ReplaceControl returns the widget it put in, and that widget takes over the name "Auswahl"
    // from the list it replaced.
    QWidget* mine = dialog.ReplaceControl(1018, new QListWidget);
    EXPECT_EQ(mine->accessibleName(), "Auswahl");
}

// Every interactive control of every dialog has a name a screen reader can speak, and no two
// controls of one dialog share one (the parts of one box say which part they are).
TEST_F(KwbDialogTest, EveryControlOfEveryDialogTemplateHasANameOfItsOwn)
{
    // The count guards against a loop that checks nothing: it must exceed 150 in the end.
    int checked = 0;
    for (const DialogTemplate& dialogTemplate : DialogTemplates::all()) {
        KwbDialog dialog(dialogTemplate);
        // Maps each name to the objectName of the first control that had it. emplace never
        // overwrites, so at->second names that first owner.
        std::map<QString, QString> owners;
        for (QWidget* control : dialog.controls()) {
            // Labels and group boxes are skipped because they supply names rather than needing
            // them.
            if (qobject_cast<QLabel*>(control) || qobject_cast<QGroupBox*>(control))
                continue;
            // A button whose text the dialog writes when it opens (the about box's address).
            if (auto* button = qobject_cast<QAbstractButton*>(control); button && button->text().isEmpty())
                continue;
            const std::string where =
                "template " + std::to_string(dialogTemplate.id) + ", control " + control->objectName().toStdString();
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(accessible, nullptr) << where;
            // Trimming makes a name of only blanks count as empty.
            const QString name = accessible->text(QAccessible::Name).trimmed();
            ++checked;
            EXPECT_FALSE(name.isEmpty()) << where;
            // A missing name is reported once and skips the duplicate check, so it doesn't also
            // produce a duplicate report.
            if (name.isEmpty())
                continue;
            const auto [at, added] = owners.emplace(name, control->objectName());
            EXPECT_TRUE(added) << where << " is named \"" << name.toStdString() << "\" as control "
                               << at->second.toStdString() << " is";
        }
    }
    EXPECT_GT(checked, 150);
}

}  // namespace

// With base units 6 and 13, x and width scale by 6/4 and y and height by 13/8, rounded to nearest.
// For example 9*6/4 = 13.5 gives 14, 18*13/8 = 29.25 gives 29, and 25*13/8 = 40.625 gives 41.
TEST(DialogUnitsTest, ConvertsAsTheDialogManager)
{
    const DialogUnits units(6, 13);
    EXPECT_EQ(units.toPixels(9, 18, 32, 25), QRect(14, 29, 48, 41));
    EXPECT_EQ(units.toPixels(249, 189), QSize(374, 307));
    const struct {
        int a, b, c, result;
    } cases[] = {{3, 6, 4, 5}, {1, 6, 4, 2}, {-3, 6, 4, -5}, {5, 13, 8, 8}, {1, 1, 0, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(DialogUnits::mulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
}

TEST(DialogUnitsTest, WindowsDialogFacesUseTheStandInSans)
{
    // Each of the three face names must resolve to Liberation Sans at 11 pixels, since 8 points at
    // 96 dpi is about 10.67 pixels.
    for (const char16_t* face : {u"MS Sans Serif", u"Microsoft Sans Serif", u"MS Shell Dlg"}) {
        const QFont font = DialogUnits::dialogFont({8, face});
        EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"))
            << QString::fromUtf16(face).toStdString();
        EXPECT_EQ(font.pixelSize(), 11);  // 8 points at 96 dpi, rounded as Windows does
    }
    // Base units taken from the 8-point font are 6 by 12, unlike the fixed 6 by 13 passed in the
    // test above.
    const DialogUnits units(DialogUnits::dialogFont({8, u"MS Sans Serif"}));
    EXPECT_EQ(units.baseX(), 6);
    EXPECT_EQ(units.baseY(), 12);
}

TEST_F(KwbDialogTest, IsAtLeastAsWideAsItsTitle)
{
    // The title bar's bold text, with room for the icon and three buttons of at least 20
    // pixels each and their gaps.
    const auto needed = [](const QString& title) {
        QFont bold = QApplication::font();
        bold.setBold(true);
        // 6 * 20 adds 120 pixels for the icon, the three buttons and their gaps.
        return QFontMetrics(bold).horizontalAdvance(title) + 6 * 20;
    };
    for (const int id : {353, 366}) {  // the presets of the Einheitspapier, the field definitions
        KwbDialog dialog(id);
        SCOPED_TRACE(dialog.windowTitle().toStdString());
        ASSERT_FALSE(dialog.windowTitle().isEmpty());
        EXPECT_GE(dialog.width(), needed(dialog.windowTitle()));
    }
    // A title set later widens the dialog too; the controls stay where they are.
    ProbeDialog probe;
    // The OK button's geometry is kept to show that widening for the title moves no control.
    const QRect ok = probe.control(1)->geometry();
    const QString longTitle = QStringLiteral("Ein sehr langer Titel, der über die Breite der Vorlage hinausgeht");
    probe.setWindowTitle(longTitle);
    EXPECT_GE(probe.width(), needed(longTitle));
    EXPECT_EQ(probe.control(1)->geometry(), ok);
    // Only the width grows: the height stays the template's 210 dialog units.
    EXPECT_EQ(probe.height(), probe.units().toPixels(180, 210).height());
}

TEST_F(KwbDialogTest, LaysOutControlsInDialogUnitsOfItsFont)
{
    ProbeDialog small(kTemplate);
    ProbeDialog large(kLargeTemplate);
    // Each dialog is paired with its template's font, so the expected units are computed
    // independently of the dialog under test.
    const std::pair<ProbeDialog*, DialogFont> dialogs[] = {{&small, kTemplate.font}, {&large, kLargeTemplate.font}};
    for (const auto& [dialog, font] : dialogs) {
        const DialogUnits expected(DialogUnits::dialogFont(font));
        EXPECT_EQ(dialog->units().baseX(), expected.baseX());
        EXPECT_EQ(dialog->size(), expected.toPixels(180, 210));
        EXPECT_EQ(dialog->control(1000)->geometry(), expected.toPixels(50, 4, 100, 12));
        EXPECT_EQ(dialog->control(1)->geometry(), expected.toPixels(5, 190, 50, 14));
        // MapDialogRect converts a template rectangle with the dialog's own units, so it must
        // match the geometry of radio 1004.
        EXPECT_EQ(dialog->MapDialogRect(QRect(10, 58, 60, 10)), dialog->control(1004)->geometry());
    }
    // Doubling the font must grow widths and positions by more than half. The integer *3/2 sets
    // that lower bound.
    EXPECT_GT(large.control(1000)->width(), small.control(1000)->width() * 3 / 2);
    EXPECT_GT(large.control(1)->y(), small.control(1)->y() * 3 / 2);
}

TEST_F(KwbDialogTest, FindsEachControlByItsId)
{
    ProbeDialog dialog;
    // Each control's objectName is its decimal id, which is what makes findChild by name find the
    // same widget.
    EXPECT_EQ(dialog.control(1000)->objectName(), QStringLiteral("1000"));
    EXPECT_EQ(dialog.findChild<QWidget*>(QStringLiteral("1007")), dialog.control(1007));
    EXPECT_NE(dialog.control<QLineEdit>(1000), nullptr);
    EXPECT_EQ(dialog.control<QCheckBox>(1000), nullptr);  // typed: another kind gives null
    EXPECT_EQ(dialog.control(4711), nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Probe"));
    // Every template entry becomes one control, including the id -1 statics, so there are 21 in
    // template order.
    EXPECT_EQ(dialog.controls().size(), std::size(kControls));
}

TEST_F(KwbDialogTest, BuildsEachKindWithItsStyle)
{
    ProbeDialog dialog;
    // Index 0 of controls() is the "&Name:" static, because controls() follows template order.
    auto* name = qobject_cast<QLabel*>(dialog.controls()[0]);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->buddy(), dialog.control(1000));  // the mnemonic goes to the next control
    EXPECT_EQ(qobject_cast<QLabel*>(dialog.controls()[2])->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(dialog.control<QLabel>(1011)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(dialog.control<QLineEdit>(1001)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(dialog.control<QCheckBox>(1003)->text(), QStringLiteral("&Merken"));
    EXPECT_EQ(qobject_cast<QGroupBox*>(dialog.controls()[6])->title(), QStringLiteral(" Art "));
    EXPECT_NE(dialog.control<QRadioButton>(1005), nullptr);
    EXPECT_NE(dialog.control<BitmapButton>(1012), nullptr);
    EXPECT_NE(dialog.control<QPlainTextEdit>(1010), nullptr);
    EXPECT_TRUE(dialog.control<QPushButton>(1)->isDefault());
    EXPECT_FALSE(dialog.control<QPushButton>(2)->isDefault());
    EXPECT_FALSE(dialog.control(1013)->isEnabled());
    EXPECT_TRUE(dialog.control(1014)->isHidden());
    // The static text 1011 takes no keyboard focus.
    EXPECT_EQ(dialog.control(1011)->focusPolicy(), Qt::NoFocus);

    auto* directions = dialog.control<QComboBox>(1007);
    // DropDownList makes 1007 non-editable. 1008, which lacks the flag, is editable.
    EXPECT_FALSE(directions->isEditable());
    EXPECT_EQ(directions->count(), 3);
    EXPECT_EQ(directions->itemText(1), QStringLiteral("Süd"));
    EXPECT_TRUE(dialog.control<QComboBox>(1008)->isEditable());
    auto* list = dialog.control<QListWidget>(1009);  // sorted, without regard to case
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(QStringList({list->item(0)->text(), list->item(1)->text(), list->item(2)->text()}),
              QStringList({QStringLiteral("alpha"), QStringLiteral("Beta"), QStringLiteral("Zeta")}));
    // AddString returns the sorted position: "gamma" falls after alpha and Beta and before Zeta,
    // so at 2.
    EXPECT_EQ(dialog.AddString(1009, QStringLiteral("gamma")), 2);

    // The Group flags on 1004 and on the combo 1007 bound the group to the three radios 1004 to
    // 1006.
    EXPECT_EQ(dialog.radioGroup(1004).size(), 3u);
    // The Number flag drops non-digits as they are typed, so "12a3" becomes "123".
    QTest::keyClicks(dialog.control(1001), QStringLiteral("12a3"));
    EXPECT_EQ(dialog.GetDlgItemText(1001), QStringLiteral("123"));  // digits only
}

TEST_F(KwbDialogTest, OneLineTextsTakeTheRoomTheyNeedWithinTheDialog)
{
    // Each text is 20 units wide, too narrow for its words. Text 5 is 16 units tall, room for two
    // lines.
    static constexpr DialogControl texts[] = {
        {C::StaticLeft, 1, u"Ein ziemlich langer Text", 10, 5, 20, 8},
        {C::StaticRight, 2, u"Rechts ausgerichtet", 60, 20, 20, 8},
        {C::StaticCentre, 3, u"Mittig gesetzt", 40, 35, 20, 8},
        {C::StaticLeft, 4, u"Ein Text, der über den Rand hinaus bis weit nach rechts reicht", 10, 50, 20, 8},
        {C::StaticLeft, 5, u"Zwei Zeilen werden umbrochen, nicht verbreitert", 10, 65, 20, 16},
    };
    static constexpr DialogTemplate layout{9004, u"Texte", {8, u"MS Sans Serif"}, 100, 90, texts};
    KwbDialog dialog(layout);
    // box(id) is the template rectangle in pixels; texts[id - 1] works because the ids run from 1.
    const auto box = [&](int id) {
        return dialog.MapDialogRect(QRect(texts[id - 1].x, texts[id - 1].y, 20, texts[id - 1].cy));
    };
    const auto needed = [&](int id) { return dialog.fontMetrics().horizontalAdvance(dialog.GetDlgItemText(id)); };
    // A left-aligned text keeps its left edge and grows to the right.
    EXPECT_EQ(dialog.control(1)->x(), box(1).x());
    EXPECT_GE(dialog.control(1)->width(), needed(1));
    // A right-aligned text keeps its right edge and grows to the left.
    EXPECT_EQ(dialog.control(2)->geometry().right(), box(2).right());
    EXPECT_GE(dialog.control(2)->width(), needed(2));
    // A centred text keeps its centre and grows on both sides.
    EXPECT_EQ(dialog.control(3)->geometry().center().x(), box(3).center().x());
    // A text too long for the dialog is cut at the last pixel column, width() - 1.
    EXPECT_EQ(dialog.control(4)->geometry().right(), dialog.width() - 1);
    // A box two lines tall keeps its template rectangle and wraps its words instead of widening.
    EXPECT_EQ(dialog.control(5)->geometry(), box(5));
    EXPECT_TRUE(dialog.control<QLabel>(5)->wordWrap());
}

TEST_F(KwbDialogTest, CheckBoxAndRadioTextsAreNotCutOff)
{
    // At 40 units the first three boxes are too narrow for their texts. "Kurz" fits in its 80
    // units.
    static constexpr DialogControl buttons[] = {
        {C::AutoCheckBox, 1, u"Immer diesen Drucker verwenden", 10, 5, 40, 10},
        {C::AutoRadioButton, 2, u"Eine Auswahl mit langem Text", 10, 20, 40, 10, C::Group},
        {C::AutoCheckBox, 3, u"Ein Kasten, dessen Text weit über den Rand des Dialogs hinausreicht", 10, 35, 40, 10},
        {C::AutoCheckBox, 4, u"Kurz", 10, 50, 80, 10},
    };
    static constexpr DialogTemplate layout{9005, u"Kästchen", {8, u"MS Sans Serif"}, 200, 70, buttons};
    KwbDialog dialog(layout);
    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        // The buttons keep their template x and grow at least to their size hint.
        EXPECT_EQ(dialog.control(id)->x(), dialog.MapDialogRect(QRect(10, 0, 40, 10)).x());
        EXPECT_GE(dialog.control(id)->width(), dialog.control(id)->sizeHint().width());
    }
    EXPECT_EQ(dialog.control(3)->geometry().right(), dialog.width() - 1);
    // A text that fits leaves the control at exactly its template rectangle.
    EXPECT_EQ(dialog.control(4)->geometry(), dialog.MapDialogRect(QRect(10, 50, 80, 10)));
    // A text set later fits too.
    dialog.SetDlgItemText(4, QStringLiteral("Ein später gesetzter, längerer Text"));
    // SetDlgItemText refits the control, so a longer text set later is not cut off either.
    EXPECT_GE(dialog.control(4)->width(), dialog.control(4)->sizeHint().width());
}

TEST_F(KwbDialogTest, AutoRadioButtonsOfAGroupExcludeEachOther)
{
    ProbeDialog dialog;
    // The dialog is shown so that mouse clicks are delivered to its buttons.
    dialog.show();
    // Clicked on the round mark, which is where a radio button takes clicks.
    for (int id : {1004, 1006})
        QTest::mouseClick(dialog.control(id), Qt::LeftButton, {}, QPoint(5, dialog.control(id)->height() / 2));
    // checkedRadio gives the index within the group: after clicking 1004 and then 1006 it is 2,
    // and 1004 is no longer checked.
    EXPECT_EQ(dialog.checkedRadio(1004), 2);
    EXPECT_EQ(dialog.IsDlgButtonChecked(1004), 0);
    dialog.checkRadio(1004, -1);  // even the checked one can be cleared
    EXPECT_EQ(dialog.checkedRadio(1004), -1);
}

TEST_F(KwbDialogTest, DataExchangeRoundTrip)
{
    ProbeDialog dialog;
    // UpdateData(false) pushes the fields into the controls and reports success.
    ASSERT_TRUE(dialog.UpdateData(false));
    EXPECT_EQ(dialog.GetDlgItemText(1000), QStringLiteral("Anfang"));
    EXPECT_EQ(dialog.GetDlgItemText(1001), QStringLiteral("7"));
    EXPECT_EQ(dialog.GetDlgItemText(1002), QStringLiteral("99.5"));
    EXPECT_EQ(dialog.IsDlgButtonChecked(1003), 1);
    EXPECT_TRUE(dialog.control<QRadioButton>(1006)->isChecked());
    EXPECT_EQ(dialog.control<QComboBox>(1007)->currentIndex(), 1);
    EXPECT_EQ(dialog.control<QComboBox>(1008)->currentText(), QStringLiteral("Hafen"));
    EXPECT_EQ(dialog.control<QListWidget>(1009)->currentRow(), 0);
    EXPECT_EQ(dialog.control<QPlainTextEdit>(1010)->toPlainText(), QStringLiteral("Zeile 1\nZeile 2"));
    EXPECT_EQ(dialog.control<QLineEdit>(1000)->maxLength(), 10);

    dialog.SetDlgItemText(1000, QStringLiteral("Neu"));
    // The blanks around the number are accepted on reading.
    dialog.SetDlgItemText(1001, QStringLiteral(" 42 "));
    dialog.SetDlgItemText(1002, QStringLiteral("1.25"));
    dialog.CheckDlgButton(1003, 0);
    dialog.checkRadio(1004, 0);
    dialog.control<QComboBox>(1007)->setCurrentIndex(2);
    dialog.SetDlgItemText(1008, QStringLiteral("Lager"));
    dialog.control<QListWidget>(1009)->setCurrentRow(2);
    dialog.control<QPlainTextEdit>(1010)->setPlainText(QStringLiteral("a\nb"));
    ASSERT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.name, QStringLiteral("Neu"));
    EXPECT_EQ(dialog.count, 42);
    EXPECT_DOUBLE_EQ(dialog.factor, 1.25);
    EXPECT_EQ(dialog.remember, 0);
    EXPECT_EQ(dialog.kind, 0);
    EXPECT_EQ(dialog.direction, 2);
    EXPECT_EQ(dialog.place, QStringLiteral("Lager"));
    EXPECT_EQ(dialog.listIndex, 2);
    EXPECT_EQ(dialog.note, QStringLiteral("a\r\nb"));
    // Valid input must show no message box.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(KwbDialogTest, FailedCheckShowsItsMessageAndKeepsTheDialogOpen)
{
    const struct {
        const char16_t* count;
        const char16_t* factor;
        const char16_t* message;
        int focused;
        // The default name fits the 10-character limit. "elf Zeichen" is 11 characters, one too
        // many.
        const char16_t* name = u"Anfang";  // a longer one can come only from a table
    } cases[] = {
        {u"", u"1", u"Geben Sie eine ganze Zahl ein.", 1001},
        {u"51", u"1", u"Geben Sie eine ganze Zahl zwischen 1 und 50 ein.", 1001},
        {u"5", u"1,5", u"Geben Sie eine Zahl ein.", 1002},
        {u"5", u"1", u"Geben Sie höchstens 10 Zeichen ein.", 1000, u"elf Zeichen"},
    };
    for (const auto& c : cases) {
        boxes.shown.clear();
        ProbeDialog dialog;
        int stillOpen = -1;
        // Answering stays active for this scope, and its callback runs against the dialog DoModal
        // opens.
        ModalRunner::Answering answering;
        answering.add([&](QDialog& open) {
            KwbDialog& d = asDialog(open);
            // Lifts the 10-character limit the exchange puts on edit 1000, so the eleven-character
            // name gets into the edit and reaches DDV_MaxChars.
            d.control<QLineEdit>(1000)->setMaxLength(32767);
            d.SetDlgItemText(1000, QString::fromUtf16(c.name));
            d.SetDlgItemText(1001, QString::fromUtf16(c.count));
            d.SetDlgItemText(1002, QString::fromUtf16(c.factor));
            // The first OK click fails its check: a box appears, the failing control gets focus,
            // and the dialog stays open.
            QTest::mouseClick(d.control(1), Qt::LeftButton);
            stillOpen = d.isVisible();
            EXPECT_EQ(d.focusWidget(), d.control(c.focused));
            // Valid values follow, so the second click closes the dialog with IdOk and shows no
            // further box.
            d.SetDlgItemText(1000, QStringLiteral("Anfang"));
            d.SetDlgItemText(1001, QStringLiteral("5"));
            d.SetDlgItemText(1002, QStringLiteral("2"));
            QTest::mouseClick(d.control(1), Qt::LeftButton);
        });
        EXPECT_EQ(dialog.DoModal(), KwbDialog::IdOk);
        EXPECT_EQ(stillOpen, 1);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, QString::fromUtf16(c.message));
        // count holds the corrected 5, because only the successful exchange is kept.
        EXPECT_EQ(dialog.count, 5);
    }
}

TEST_F(KwbDialogTest, KeysAndButtonsBecomeCommands)
{
    // key or button -> the result, and whether the general help was asked
    const struct {
        const char* what;
        std::function<void(KwbDialog&)> act;
        int result;
    } cases[] = {
        {"Enter in an edit presses the default button",
         [](KwbDialog& d) { QTest::keyClick(d.control(1000), Qt::Key_Return); }, KwbDialog::IdOk},
        {"Esc cancels", [](KwbDialog& d) { QTest::keyClick(d.control(1000), Qt::Key_Escape); }, KwbDialog::IdCancel},
        {"closing the window cancels", [](KwbDialog& d) { d.close(); }, KwbDialog::IdCancel},
        {"the cancel button", [](KwbDialog& d) { QTest::mouseClick(d.control(2), Qt::LeftButton); },
         KwbDialog::IdCancel},
        {"Enter on a focused button presses that one",
         [](KwbDialog& d) {
             // With Cancel focused, Return presses Cancel rather than the default OK button.
             d.control(2)->setFocus();
             QTest::keyClick(d.control(2), Qt::Key_Return);
         },
         KwbDialog::IdCancel},
    };
    for (const auto& c : cases) {
        ProbeDialog dialog;
        ModalRunner::Answering answering;
        answering.add([&](QDialog& open) { c.act(asDialog(open)); });
        EXPECT_EQ(dialog.DoModal(), c.result) << c.what;
        // Each queued callback must have been used, which proves that each case opened its dialog.
        EXPECT_EQ(answering.unanswered(), 0) << c.what;
    }

    ProbeDialog dialog;
    ModalRunner::Answering answering;
    answering.add([](QDialog& open) {
        KwbDialog& d = asDialog(open);
        // F1 and the Help button each ask the host for general help without closing the dialog, so
        // two requests are recorded.
        QTest::keyClick(d.control(1000), Qt::Key_F1);
        QTest::mouseClick(d.control(KwbDialog::IdHelp), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        d.reject();
    });
    dialog.DoModal();
    EXPECT_EQ(host.helpShownAt.size(), 2);
}

TEST_F(KwbDialogTest, EnterWithoutDefaultButtonIsOk)
{
    KwbDialog dialog(kPlainTemplate);
    ModalRunner::Answering answering;
    answering.add([](QDialog& open) {
        KwbDialog& d = asDialog(open);
        // A multi-line edit without WantReturn leaves Return to the dialog.
        QTest::keyClick(d.control(1001), Qt::Key_Return);
    });
    EXPECT_EQ(dialog.DoModal(), KwbDialog::IdOk);
    // Return was taken by the dialog, so no line break went into the edit.
    EXPECT_EQ(dialog.GetDlgItemText(1001), QString());
}

TEST_F(KwbDialogTest, OwnHelpContextIsSetWhileOpenAndRestoredAfter)
{
    // 444 stands for the caller's context, which must come back after the dialog closes.
    host.help = 444;
    ProbeDialog own;
    // The dialog's own context 131 is active only while it is open.
    own.SetHelpContext(131);
    int whileOpen = 0;
    {
        ModalRunner::Answering answering;
        answering.add([&](QDialog& open) {
            whileOpen = host.help;
            QTest::keyClick(asDialog(open).control(1000), Qt::Key_F1);
            open.reject();
        });
        own.DoModal();
    }
    EXPECT_EQ(whileOpen, 131);
    EXPECT_EQ(host.helpShownAt, QList<int>({131}));  // F1 opens the dialog's page
    EXPECT_EQ(host.help, 444);

    ProbeDialog plain;  // no page of its own: the caller's stays
    {
        ModalRunner::Answering answering;
        answering.add([&](QDialog& open) {
            whileOpen = host.help;
            open.reject();
        });
        plain.DoModal();
    }
    EXPECT_EQ(whileOpen, 444);
    EXPECT_EQ(host.help, 444);

    {
        // HelpContextScope sets the referenced value to 121, keeps the old 444, and restores it at
        // the end of the block.
        HelpContextScope scope(host.helpContextId(), 121);
        EXPECT_EQ(host.help, 121);
        EXPECT_EQ(scope.savedContextId(), 444);
    }
    EXPECT_EQ(host.help, 444);
}

TEST_F(KwbDialogTest, ToolTipsTakeTheirTextByLanguage)
{
    const struct {
        int language;
        const char16_t* pair;
    } cases[] = {
        {0, u"Verschiebt die Druckmarkierung"}, {1, u"Moves the print mark"}, {2, u"Verschiebt die Druckmarkierung"}};
    for (const auto& c : cases) {
        host.language = c.language;
        ProbeDialog dialog;
        // A numeric tooltip is loaded from the string table.
        dialog.AddToolTip(1000, 57344);
        dialog.AddToolTip(1001, QStringLiteral("Anzahl der Kopien"));
        dialog.AddToolTip(1003, QStringLiteral("Verschiebt die Druckmarkierung"),
                          QStringLiteral("Moves the print mark"));
        EXPECT_EQ(dialog.control(1000)->toolTip(), StringTable::load(57344));
        EXPECT_EQ(dialog.toolTipText(1001), QStringLiteral("Anzahl der Kopien"));
        EXPECT_EQ(dialog.control(1003)->toolTip(), QString::fromUtf16(c.pair)) << c.language;
        // A control without a tooltip returns an empty text.
        EXPECT_EQ(dialog.toolTipText(1002), QString());
    }
}

TEST_F(KwbDialogTest, InitialisesOnceAndFocusesTheFirstTabStop)
{
    ProbeDialog dialog;
    QWidget* focused = nullptr;
    ModalRunner::Answering answering;
    answering.add([&](QDialog& open) {
        // The callback runs once the dialog is open, so this is the focus DoModal left.
        focused = open.focusWidget();
        open.reject();
    });
    dialog.DoModal();
    EXPECT_EQ(dialog.initCalls, 1);
    EXPECT_EQ(focused, dialog.control(1000));
}

TEST_F(KwbDialogTest, AReplacedControlTakesTheIdPlaceTabPositionMnemonicAndState)
{
    ProbeDialog dialog;
    QWidget* old = dialog.control(1000);
    const QRect place = old->geometry();
    // The focus-chain neighbours are saved to show that the replacement takes the same tab
    // position.
    QWidget* before = old->previousInFocusChain();
    QWidget* after = old->nextInFocusChain();
    // QPointer turns null when the old control is deleted, which shows that ReplaceControl
    // destroys it.
    QPointer<QWidget> gone = old;
    auto* mine = new QLineEdit;
    EXPECT_EQ(dialog.ReplaceControl(1000, mine), mine);
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(dialog.control(1000), mine);
    EXPECT_EQ(mine->parentWidget(), &dialog);
    EXPECT_EQ(mine->objectName(), QStringLiteral("1000"));
    EXPECT_EQ(mine->geometry(), place);
    EXPECT_EQ(mine->previousInFocusChain(), before);
    EXPECT_EQ(mine->nextInFocusChain(), after);
    QLabel* label = nullptr;
    // The label has id -1, so it is found by its text.
    for (QLabel* candidate : dialog.findChildren<QLabel*>())
        if (candidate->text() == QStringLiteral("&Name:"))
            label = candidate;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->buddy(), mine);

    auto* disabled = new QLineEdit;
    // The replacement of the disabled edit 1013 is disabled too. An unknown id gives nullptr.
    dialog.ReplaceControl(1013, disabled);
    EXPECT_FALSE(disabled->isEnabled());
    EXPECT_EQ(dialog.ReplaceControl(4711, new QLineEdit), nullptr);
}

TEST(ModalRunnerTest, AnswersDialogsInTurnAndCancelsUnansweredOnes)
{
    ModalRunner::Answering answering;
    QStringList seenInner;
    // The answers are used in the order in which dialogs open: the outer dialog takes the first
    // one.
    answering.add([&](QDialog& outer) {
        // The inner dialog opened inside the first callback takes the second answer.
        QDialog inner(&outer);
        inner.setWindowTitle(QStringLiteral("innen"));
        EXPECT_EQ(ModalRunner::run(inner), QDialog::Accepted);  // takes the second answer
        // done(7) shows that run returns whatever result the dialog ends with.
        outer.done(7);
    });
    answering.add([](QDialog& inner) { inner.accept(); });
    QDialog outer;
    outer.setWindowTitle(QStringLiteral("außen"));
    EXPECT_EQ(ModalRunner::run(outer), 7);
    EXPECT_EQ(answering.pending(), 0);

    QDialog unanswered;
    unanswered.setWindowTitle(QStringLiteral("ohne"));
    // With no answers left, the dialog is rejected and hidden and counted as unanswered.
    EXPECT_EQ(ModalRunner::run(unanswered), QDialog::Rejected);
    EXPECT_FALSE(unanswered.isVisible());
    EXPECT_EQ(answering.unanswered(), 1);
    // titles lists every dialog run, in the order the dialogs opened.
    EXPECT_EQ(answering.titles(),
              QStringList({QStringLiteral("außen"), QStringLiteral("innen"), QStringLiteral("ohne")}));
}

// A screen reader names each edit, list and combo box by the label the clerk reads for it.
TEST_F(KwbDialogTest, EditsListsAndCombosAreNamedByTheirLabels)
{
    KwbDialog dialog(kTemplate);
    // The expected names show which rule picks each label.
    const std::pair<int, const char*> cases[] = {
        {1000, "Name:"},  // the text whose mnemonic leads to it
        {1001, "Anzahl, Teil 1"},  // the text on its left, which labels two parts
        {1002, "Anzahl, Teil 2"},  // further right in the same row
        // Nothing near them: the dialog's caption, each told apart from the others it names.
        {1007, "Probe, Teil 1"},
        {1009, "Probe, Teil 3"},
        // The hidden edit below it, in its column, inherits its label.
        {1013, "Mitte, Zeile 1"},
        {1014, "Mitte, Zeile 2"},
    };
    for (const auto& [id, name] : cases)
        EXPECT_EQ(dialog.control(id)->accessibleName().toStdString(), name) << id;
    // What Qt's accessibility interface hands the screen reader (a combo box without an edit
    // field names its choice on Linux, its label then comes as a relation).
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(dialog.control(1001));
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Anzahl, Teil 1");
}

TEST_F(KwbDialogTest, EveryDialogTemplateNamesEachEditListAndComboBox)
{
    int named = 0;
    for (const DialogTemplate& dialogTemplate : DialogTemplates::all()) {
        KwbDialog dialog(dialogTemplate);
        for (QWidget* control : dialog.controls()) {
            // Only edits, lists, combo boxes and trees are checked here.
            if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QPlainTextEdit*>(control) &&
                !qobject_cast<QComboBox*>(control) && !qobject_cast<QListWidget*>(control) &&
                !qobject_cast<QTreeWidget*>(control))
                continue;
            EXPECT_FALSE(control->accessibleName().trimmed().isEmpty())
                << "template " << dialogTemplate.id << ", control " << control->objectName().toStdString();
            ++named;
        }
    }
    // The count must exceed 50, so an empty template list cannot pass.
    EXPECT_GT(named, 50);
}
