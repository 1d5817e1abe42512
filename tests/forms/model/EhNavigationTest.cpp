/*
 * Tests tab and click navigation over the boxes of the first sheet and the continuation sheets.
 * VariantTables starts from the default field definitions, lets EhFormRules strike out the boxes a
 * form variant hides, and hands both tables to EhNavigation. The parameterised cases check
 * StepTarget for each direction, including the wrap round the cycle. The remaining tests drive
 * ActivationTarget, IsEditable, Activate with an entry callback, and Step with an activation
 * callback. They check which boxes are entered, in what order, and that a sheet with no editable
 * box, or a step that returns to a box it passed, ends instead of cycling.
 */
#include "forms/model/EhNavigation.h"
#include "forms/model/EhFieldLayout.h"
#include "forms/model/EhFormRules.h"
#include "forms/model/FieldDefinitionDefaults.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Direction = EhNavigation::Direction;
// Short names for the two directions, so that each case reads like the key the clerk presses.
constexpr Direction Tab = Direction::Forward;
constexpr Direction ShiftTab = Direction::Backward;

// The built-in field definitions of a variant with its struck-out boxes marked, as a view
// with EH_ShowXX 1 leaves them.
struct VariantTables {
    // The variant's boxes are struck out once, here. A test may strike out more entries
    // afterwards, and those changes show in the next navigation() because it reads the tables
    // anew.
    explicit VariantTables(int variant) : variant(variant) { EhFormRules::MarkStruckOut(firstSheet, sheet, variant); }
    EhNavigation navigation() const { return EhNavigation(firstSheet, sheet, variant); }

    int variant;
    // Each VariantTables holds its own tables, initialised from the defaults, so marking one
    // leaves the next test's tables untouched.
    FieldDefinitionsEH1 firstSheet = DefaultFieldDef_EH1;
    FieldDefinitionsEH2 sheet = DefaultFieldDef_EH2;
};

// One keystroke: on the given sheet of the given variant, StepTarget from box `from` in
// `direction` must give `lands`. `why` is printed beside a failure.
struct StepCase {
    int variant;
    bool firstSheet;
    int from;
    Direction direction;
    int lands;
    const char* why;
};

// What a case is, in words: the test's listing carries it, and raw bytes (padding among
// them) would give the same test another name at every discovery.
void PrintTo(const StepCase& c, std::ostream* out)
{
    *out << "variant " << c.variant << (c.firstSheet ? ", first sheet" : ", continuation sheet") << ", from " << c.from
         << (c.direction == Tab ? " Tab" : " Shift+Tab") << " to " << c.lands;
}

class EhNavigationStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(EhNavigationStepTest, LandsOnTheBoxTheFormVariantLetsTheClerkEdit)
{
    const StepCase& c = GetParam();
    // The tables are built per case, so no case sees another case's variant.
    const VariantTables tables(c.variant);
    EXPECT_EQ(tables.navigation().StepTarget(c.from, c.direction, c.firstSheet), c.lands) << c.why;
}

// The cycle wraps both ways: Tab after the last editable box lands on Box1A, and Shift+Tab from
// Box1A lands on the last editable box. Box 42 is a stop going forwards but is passed over going
// backwards. Variant 2 also strikes out box 2.
INSTANTIATE_TEST_SUITE_P(
    PerVariant, EhNavigationStepTest,
    ::testing::Values(
        // First sheet.
        StepCase{0, true, EhField::Box1B, Tab, EhField::Box2Number, "over box 1 C and stamp box A"},
        StepCase{1, true, EhField::Box1B, Tab, EhField::Box2Number, "over box 1 C and stamp box A"},
        StepCase{2, true, EhField::Box1B, Tab, EhField::Box3A, "0777/0778 strikes out box 2 as well"},
        StepCase{3, true, EhField::Box1B, Tab, EhField::Box2Number, "over box 1 C and stamp box A"},
        StepCase{0, true, EhField::Box2Number, ShiftTab, EhField::Box1B, "back over the same boxes"},
        StepCase{2, true, EhField::Box3A, ShiftTab, EhField::Box1B, "back over box 2 too"},
        StepCase{3, true, EhField::BoxBText, Tab, EhField::Box1A, "after the last box of the cycle comes 0"},
        StepCase{0, true, EhField::BoxBFootLine1, Tab, EhField::Box1A, "round the cycle, not on into the box 47 cells"},
        StepCase{3, true, EhField::Box1A, ShiftTab, EhField::BoxBText, "before 0 comes the last box"},
        StepCase{0, true, EhField::Box1A, ShiftTab, EhField::BoxBFootLine1,
                 "the nearest editable box before the last one"},
        StepCase{2, true, EhField::Box47, ShiftTab, EhField::Box44, "box 42 is passed over going backwards"},
        StepCase{0, true, EhField::Box46, ShiftTab, EhField::Box44, "box 42 is passed over going backwards"},
        StepCase{0, true, EhField::Box44, Tab, EhField::Box42, "going forwards box 42 is a stop"},
        // Continuation sheets.
        StepCase{0, false, EhField::SheetBox2, Tab, EhField::SheetBox3A, "the next box"},
        StepCase{0, false, EhField::SheetBox47Summary, Tab, EhField::SheetBox2Number,
                 "round the cycle over the number and stamp A"},
        StepCase{2, false, EhField::SheetBox47Summary, Tab, EhField::SheetBox3A, "0777/0778 strikes out box 2"},
        StepCase{0, false, EhField::SheetBox2Number, ShiftTab, EhField::SheetBox47Summary,
                 "back round the cycle to the box 47 sum"},
        StepCase{0, false, EhField::SheetItemField(1, EhField::ItemOffset::Box34A) + 2, ShiftTab,
                 EhField::SheetItemField(1, EhField::ItemOffset::Box34A), "back over box 34 B of item 1"}),
    // A stable name from what the case starts from, so that each run discovers the same tests.
    [](const ::testing::TestParamInfo<StepCase>& info) {
        // The name uses only variant, sheet, starting box and direction, not `lands`. No two cases
        // may share those four values, since gtest needs every test name to be unique.
        const StepCase& c = info.param;
        return "Variant" + std::to_string(c.variant) + (c.firstSheet ? "_FirstSheet" : "_Sheet") + "_From" +
               std::to_string(c.from) + (c.direction == Tab ? "_Tab" : "_ShiftTab");
    });

// Box 1 A is struck out on top of variant 0's marks, so any landing on field 0 has to move on to
// Box1B. ActivationTarget picks its direction from the box the cursor left and the box clicked. A
// field outside the sheet, -1 or FirstSheetFieldCount, starts again from 0.
TEST(EhNavigationTest, AnActivationStepsOverBoxesInTheDirectionOfTheMove)
{
    VariantTables tables(0);
    tables.firstSheet.setEntry(EhField::Box1A, 0, FieldDef::FieldStruckOut);
    const EhNavigation navigation = tables.navigation();
    struct Case {
        int left;
        int field;
        int lands;
        const char* why;
    };
    const Case cases[] = {
        {EhField::Box2, EhField::Box1A, EhField::Box1B, "field 0 always forwards"},
        {EhField::Box2, EhField::StampA6, EhField::Box1B, "coming from a later box: backwards"},
        {EhField::Box1B, EhField::Box1C, EhField::Box2Number, "coming from an earlier box: forwards"},
        {EhField::Box2, EhField::FirstSheetFieldCount, EhField::Box1B, "past the sheet: from 0 again"},
        {EhField::Box2, -1, EhField::Box1B, "before the sheet: from 0 again"},
    };
    for (const Case& c : cases) {
        const EhNavigation::Landing landing = navigation.ActivationTarget(c.left, c.field, true);
        EXPECT_EQ(landing.field, c.lands) << c.why;
        // Whatever the case, the landing must be an editable box.
        EXPECT_TRUE(landing.editable) << c.why;
    }
}

// EhNavigation built with form type -1 or 5 treats StampA1 as editable even though variant 0's
// tables strike it out. Variant 0 itself does not.
TEST(EhNavigationTest, AVariantOutsideTheTablesLetsEveryBoxBeEdited)
{
    const VariantTables tables(0);
    for (int formType : {-1, 5})
        EXPECT_TRUE(EhNavigation(tables.firstSheet, tables.sheet, formType).IsEditable(EhField::StampA1, true));
    EXPECT_FALSE(tables.navigation().IsEditable(EhField::StampA1, true));
    // Box44LowerText is refused by its default definition alone, without any variant mark.
    EXPECT_FALSE(tables.navigation().IsEditable(EhField::Box44LowerText, true)) << "not editable by default";
}

// Activate hands each box it passes to the entry action, in order. Returning true lets it go on to
// the next box.
TEST(EhNavigationTest, EveryEnteredBoxIsEnteredInTheOrderOfTravel)
{
    const VariantTables tables(0);
    std::vector<int> entered;
    const EhNavigation::Landing landing = tables.navigation().Activate(
        EhField::Box1B, EhField::Box1C, true,
        [&](int field) {
            entered.push_back(field);
            return true;
        },
        Tab);
    // From Box1B, clicking Box1C moves forwards: the action sees fields 2 to 9 in turn, and the
    // landing is Box2Number, the first editable box after them.
    EXPECT_EQ(entered, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(landing.field, EhField::Box2Number);

    // An entry action that takes over ends the activation where it stands.
    entered.clear();
    // Here the action returns false on StampA1 + 1, the third box it is handed (entered ends at
    // 4). Activate stops there with takenOver set and no editable landing.
    const EhNavigation::Landing taken =
        tables.navigation().Activate(EhField::Box1B, EhField::Box1C, true, [&](int field) {
            entered.push_back(field);
            return field != EhField::StampA1 + 1;
        });
    EXPECT_EQ(entered, (std::vector<int>{2, 3, 4}));
    EXPECT_TRUE(taken.takenOver);
    EXPECT_FALSE(taken.editable);
}

// Every entry of both tables is struck out, so no landing can be editable, yet each search must
// still end.
TEST(EhNavigationTest, ASheetWithoutAnEditableBoxEndsEverySearchAfterOneRound)
{
    for (bool firstSheet : {true, false}) {
        FieldDefinitionsEH1 first;
        FieldDefinitionsEH2 sheet;
        for (int field = 0; field < EhField::SheetFieldCount; ++field) {
            first.setEntry(field, 0, FieldDef::FieldStruckOut);
            sheet.setEntry(field, 0, FieldDef::FieldStruckOut);
        }
        const EhNavigation navigation(first, sheet, 0);
        const int count = EhNavigation::FieldCount(firstSheet);
        int entered = 0;
        auto enter = [&](int) {
            ++entered;
            return true;
        };
        // Starting from the last field, the entry action may run at most 2 * count + 2 times,
        // which bounds the search to about two rounds of the sheet.
        const EhNavigation::Landing landing = navigation.Activate(count - 1, count - 1, firstSheet, enter);
        EXPECT_FALSE(landing.editable);
        EXPECT_LE(entered, 2 * count + 2);

        int activations = 0;
        int cursor = 5;
        // The callback activates Step's target backwards. That activation has already gone round
        // the whole sheet without finding a box, so Step must not call it a second time.
        navigation.Step(cursor, ShiftTab, firstSheet, [&](int field) {
            ++activations;
            cursor = navigation.Activate(cursor, field, firstSheet, enter, ShiftTab).field;
            return cursor;
        });
        EXPECT_EQ(activations, 1) << "that activation went round the cycle already; first sheet " << firstSheet;
    }
}

TEST(EhNavigationTest, AStepThatComesBackToABoxItPassedEnds)
{
    // Entering box 44 of the first sheet can end on box 42 (its input continues there); the
    // backward step passes box 42 over, so it would enter box 44 again and again.
    const VariantTables tables(0);
    const EhNavigation navigation = tables.navigation();
    std::vector<int> activated;
    const int reached = navigation.Step(EhField::Box46, ShiftTab, true, [&](int field) {
        activated.push_back(field);
        const int lands = navigation.ActivationTarget(EhField::Box46, field, true, ShiftTab).field;
        // A landing on Box44 is turned into Box42, as when box 44's input continues there.
        return lands == EhField::Box44 ? EhField::Box42 : lands;
    });
    // Step hands over Box44Deadline and then Box44. It ends on Box42 instead of entering Box44
    // again.
    EXPECT_EQ(reached, EhField::Box42);
    EXPECT_EQ(activated, (std::vector<int>{EhField::Box44Deadline, EhField::Box44}));
}

}  // namespace
