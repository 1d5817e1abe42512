/*
 * Tests the scroll-view base shared by the form views. InitZoom derives the zoom from the screen
 * height, resolution and system flag and from the stored ZoomFactor and override, and the tests
 * check what it writes back. They also cover the zoom commands' bounds and what they store, the
 * editing, alignment, font and insert-mode commands with their menu states, paging by keys, and
 * that the sheet is scaled only once by the screen's scaling. ScreenView lets a zoom test give a
 * view any screen without a real one. The command tests use a FieldEditWidget fixture that
 * provides a store, a document and an editor.
 */
#include "tests/forms/widgets/FormViewFixture.h"

#include "tests/forms/model/FakeFormsEnvironment.h"

#include <QClipboard>
#include <QScrollBar>

namespace {

// A view on a screen of a given height and resolution.
class ScreenView : public CKQScrollViewBase {
public:
    using CKQScrollViewBase::CKQScrollViewBase;
    // Set before InitZoom, which reads it through screenInfo(); a different dpi here changes the
    // zoom found.
    ScreenInfo screen;

protected:
    ScreenInfo screenInfo() const override { return screen; }
};

CommandUI uiFor(int id)
{
    CommandUI ui;
    ui.id = id;
    return ui;
}

// Every zoom test passes this section to SetSettingsSection. ZoomFactor, ZoomFactorLU and
// WinFormScaledFactor are read and written in it, while the override lives under Settings.
const QString kSection = QStringLiteral("EHForm_Defaults");

class CKQScrollViewBaseZoomTest : public ::testing::Test {
protected:
    void SetUp() override { TestEnvironment::resetRegistry(); }

    // Each call builds a fresh view, so only the stored settings carry over from one call to the
    // next. Later tests rely on this to check what an earlier view stored.
    int zoomFor(int height, int dpi, bool version62)
    {
        ScreenView view(environment);
        view.screen = {true, height, dpi, version62};
        view.SetSettingsSection(kSection);
        view.InitZoom();
        return view.zoom();
    }

    // The settings of the views' environment.
    int profileInt(const QString& section, const char* entry, int defaultValue) const
    {
        return environment.profileInt(section, QString::fromLatin1(entry), defaultValue);
    }
    void writeProfileInt(const QString& section, const char* entry, int value)
    {
        environment.writeProfileInt(section, QString::fromLatin1(entry), value);
    }

    FakeFormsEnvironment environment;
};

}  // namespace

// Without a stored factor, the zoom depends only on the screen height and the system flag. A
// stored factor is multiplied by the scaling percent, dpi × 100 / 96, unless the override supplies
// a percent of its own, and the result is held between 10 and 25.
TEST_F(CKQScrollViewBaseZoomTest, InitZoomFromTheScreen)
{
    struct Case {
        int height;
        int dpi;
        bool version62;
        int zoomFactor;  // 0: not stored
        int override;  // 0: not stored
        int zoom;
    };
    const Case cases[] = {
        {768, 96, false, 0, 0, 16},  // older system
        {768, 96, true, 0, 0, 13},  // current system
        {1080, 96, false, 0, 0, 14},    {1080, 96, true, 0, 0, 11},   {480, 96, false, 0, 0, 22},
        {600, 96, false, 0, 0, 18},     {1080, 96, true, 16, 0, 16},  {1080, 144, true, 16, 0, 24},  // 150 % x 16 / 100
        {1080, 144, true, 16, 100, 16}, {1080, 192, true, 16, 0, 25},  // 200 % would give 32: kept at 25
        {1080, 96, true, 5, 0, 10},  // kept at 10
    };
    for (const Case& c : cases) {
        // Cleared for each case, so no factor or override from the case before carries over.
        environment.settings.clear();
        if (c.zoomFactor)
            writeProfileInt(kSection, "ZoomFactor", c.zoomFactor);
        if (c.override)
            writeProfileInt("Settings", "WinFormScaledFactorOv", c.override);
        EXPECT_EQ(zoomFor(c.height, c.dpi, c.version62), c.zoom)
            << c.height << " px, " << c.dpi << " dpi, factor " << c.zoomFactor << ", override " << c.override;
    }
}

// At 144 dpi with factor 16, InitZoom records the factor in ZoomFactorLU and the percent, 144 ×
// 100 / 96 = 150, in WinFormScaledFactor. Reading the override back with its default of -1 shows
// that nothing was written to it.
TEST_F(CKQScrollViewBaseZoomTest, InitZoomWritesWhatItFound)
{
    writeProfileInt(kSection, "ZoomFactor", 16);
    zoomFor(1080, 144, true);
    EXPECT_EQ(profileInt(kSection, "ZoomFactorLU", 0), 16);
    EXPECT_EQ(profileInt(kSection, "WinFormScaledFactor", 0), 150);
    EXPECT_EQ(profileInt("Settings", "WinFormScaledFactorOv", -1), -1) << "the override is only read";
}

// A ZoomFactor of 0 or below counts as none, giving the screen's own zoom of 11 for 1080 pixels on
// the current system. An override of 0 leaves 150 % in force at 144 dpi, so factor 16 gives 24.
TEST_F(CKQScrollViewBaseZoomTest, BrokenSettingsFallBackToTheDefaults)
{
    writeProfileInt(kSection, "ZoomFactor", 0);
    EXPECT_EQ(zoomFor(1080, 96, true), 11);
    writeProfileInt(kSection, "ZoomFactor", -4);
    EXPECT_EQ(zoomFor(1080, 96, true), 11);
    writeProfileInt(kSection, "ZoomFactor", 16);
    writeProfileInt("Settings", "WinFormScaledFactorOv", 0);
    EXPECT_EQ(zoomFor(1080, 144, true), 24) << "an override of 0 counts as none";
}

// Starting at 24, one zoom-in reaches the maximum of 25, marks the layout invalid and stores 25.
// At 96 dpi the percent is 100, so factor and zoom agree. A second zoom-in stays at 25 and the
// command becomes disabled. Twenty zoom-outs stop at 10, where zoom-out is disabled too.
TEST_F(CKQScrollViewBaseZoomTest, ZoomCommandsStayWithinTheirBounds)
{
    ScreenView view(environment);
    view.screen = {true, 1080, 96, true};
    view.SetSettingsSection(kSection);
    writeProfileInt(kSection, "ZoomFactor", 24);
    view.InitZoom();
    view.setLayoutValid(true);

    CommandUI in = uiFor(CKQScrollViewBase::IdZoomIn);
    ASSERT_TRUE(view.OnUpdateCommand(in));
    EXPECT_TRUE(in.enabled);
    EXPECT_TRUE(view.OnCommand(CKQScrollViewBase::IdZoomIn));
    EXPECT_EQ(view.zoom(), 25);
    EXPECT_FALSE(view.isLayoutValid());
    EXPECT_EQ(profileInt(kSection, "ZoomFactor", 0), 25);
    view.OnCommand(CKQScrollViewBase::IdZoomIn);
    EXPECT_EQ(view.zoom(), 25);
    in = uiFor(CKQScrollViewBase::IdZoomIn);
    view.OnUpdateCommand(in);
    EXPECT_FALSE(in.enabled);

    for (int i = 0; i < 20; ++i)
        view.OnCommand(CKQScrollViewBase::IdZoomOut);
    EXPECT_EQ(view.zoom(), 10);
    CommandUI out = uiFor(CKQScrollViewBase::IdZoomOut);
    view.OnUpdateCommand(out);
    EXPECT_FALSE(out.enabled);
}

// What a zoom command stores brings the same zoom back at the next start, wherever any
// stored factor can at that scaling.
TEST_F(CKQScrollViewBaseZoomTest, StoredZoomFactorReproducesTheZoom)
{
    // A zoom counts as reachable when some factor from 1 to 100 gives it by percent × factor / 100
    // in integer division. At 125 % zoom 11 is reached with factor 9 (1125 / 100 = 11). At 150 %
    // zoom 11 is skipped, since factor 7 gives 10 and factor 8 gives 12. For each reachable zoom,
    // the factor ZoomFactorFor returns must bring that zoom back through InitZoom.
    for (int dpi : {96, 120, 144}) {
        for (int zoom = CKQScrollViewBase::ZoomMin; zoom <= CKQScrollViewBase::ZoomMax; ++zoom) {
            const int percent = dpi * 100 / 96;
            bool reachable = false;
            for (int factor = 1; factor <= 100; ++factor)
                reachable = reachable || percent * factor / 100 == zoom;
            if (!reachable)
                continue;
            environment.settings.clear();
            writeProfileInt(kSection, "ZoomFactor", CKQScrollViewBase::ZoomFactorFor(zoom, percent));
            EXPECT_EQ(zoomFor(1080, dpi, true), zoom) << dpi << " dpi, zoom " << zoom;
        }
    }
    // Stepping and starting again, at 150 %.
    environment.settings.clear();
    // At 150 %, factor 12 gives 150 × 12 / 100 = 18. One zoom-in gives 19, and a view started
    // afterwards reads the stored factor and gets 19 again.
    writeProfileInt(kSection, "ZoomFactor", 12);
    ScreenView view(environment);
    view.screen = {true, 1080, 144, true};
    view.SetSettingsSection(kSection);
    view.InitZoom();
    ASSERT_EQ(view.zoom(), 18);
    view.OnCommand(CKQScrollViewBase::IdZoomIn);
    ASSERT_EQ(view.zoom(), 19);
    EXPECT_EQ(zoomFor(1080, 144, true), 19);
}

namespace {

using CKQScrollViewBaseTest = FormViewFixture<FieldEditWidget>;

// Works like uiFor, but also requires the view to handle the command's update.
CommandUI stateOf(CKQScrollViewBase& view, int id)
{
    CommandUI ui = uiFor(id);
    EXPECT_TRUE(view.OnUpdateCommand(ui)) << id;
    return ui;
}

}  // namespace

// Command 32773 switches the store's insert mode between 1 and 0. Its menu text names the switch
// it would make next, followed by the key after a tab.
TEST_F(CKQScrollViewBaseTest, InsertModeCommandAndItsMenuText)
{
    EXPECT_EQ(stateOf(*view, 32773).text, "Einfügemodus ausschalten\tEinfg");
    EXPECT_TRUE(view->OnCommand(32773));
    EXPECT_EQ(store.GetInsertMode(), 0);
    EXPECT_EQ(stateOf(*view, 32773).text, "Einfügemodus einschalten\tEinfg");
    view->OnCommand(32773);
    EXPECT_EQ(store.GetInsertMode(), 1);
}

// Each alignment command marks the document. All three report themselves as radio items, and only
// the one just run is checked; by the cases' columns 32785 is left, 32787 center and 32789 right.
TEST_F(CKQScrollViewBaseTest, AlignmentCommandsShowARadioMark)
{
    struct Case {
        int command;
        bool left, center, right;
    };
    const Case cases[] = {{32787, false, true, false}, {32789, false, false, true}, {32785, true, false, false}};
    for (const Case& c : cases) {
        document.SetModifiedFlag(false);
        EXPECT_TRUE(view->OnCommand(c.command));
        EXPECT_TRUE(document.IsModified());
        const CommandUI left = stateOf(*view, 32785), center = stateOf(*view, 32787), right = stateOf(*view, 32789);
        EXPECT_TRUE(left.radio && center.radio && right.radio);
        EXPECT_EQ(left.checked, c.left) << c.command;
        EXPECT_EQ(center.checked, c.center) << c.command;
        EXPECT_EQ(right.checked, c.right) << c.command;
    }
}

// With box 0 of row 1 at font index 4, 32779 is disabled and 32781 enabled. 32781 lowers the index
// to 3, which marks the document and enables 32779. 32783 toggles bold and is shown as a check
// mark, not as a radio item.
TEST_F(CKQScrollViewBaseTest, FontCommandsFollowTheBoxFont)
{
    store.SetFieldFont(0, 1, 4);
    EXPECT_FALSE(stateOf(*view, 32779).enabled);
    EXPECT_TRUE(stateOf(*view, 32781).enabled);
    view->OnCommand(32781);
    EXPECT_EQ(store.GetFontIndex(0, 1), 3);
    EXPECT_TRUE(stateOf(*view, 32779).enabled);
    EXPECT_TRUE(document.IsModified());

    EXPECT_FALSE(stateOf(*view, 32783).checked);
    view->OnCommand(32783);
    EXPECT_TRUE(store.IsBold());
    const CommandUI bold = stateOf(*view, 32783);
    EXPECT_TRUE(bold.checked);
    EXPECT_FALSE(bold.radio);
}

// Each keystroke reaches the store at once and marks the document. The view returns false for
// command 57603 and for its update, and the stored text is unchanged.
TEST_F(CKQScrollViewBaseTest, TypedTextIsStoredAtOnceAndTheSaveIsLeftToTheDocument)
{
    edit(0, QString());
    QTest::keyClicks(editor, QStringLiteral("DE1234"));
    EXPECT_EQ(store.GetFieldText(0, 1), "DE1234");
    EXPECT_TRUE(document.IsModified());
    EXPECT_FALSE(view->OnCommand(57603));
    EXPECT_EQ(store.GetFieldText(0, 1), "DE1234");
    CommandUI save = uiFor(57603);
    EXPECT_FALSE(view->OnUpdateCommand(save));
}

// 57643 is enabled only when the editor holds text, and it empties the editor. 57642 selects all
// five characters of "Hafen" and leaves the cursor at position 5. 57634 copies the selection to
// the clipboard, and 57635 removes it and marks the document. Even with the editor empty after
// that, 57634, 57635, 57637 and 57642 all stay enabled.
TEST_F(CKQScrollViewBaseTest, EditCommands)
{
    edit(1, QString());
    EXPECT_FALSE(stateOf(*view, 57643).enabled);
    QTest::keyClicks(editor, QStringLiteral("Hamburg"));
    EXPECT_TRUE(stateOf(*view, 57643).enabled);
    view->OnCommand(57643);
    EXPECT_TRUE(editor->toPlainText().isEmpty());

    QTest::keyClicks(editor, QStringLiteral("Hafen"));
    EXPECT_TRUE(view->OnCommand(57642));
    EXPECT_EQ(editor->textCursor().selectedText(), "Hafen");
    EXPECT_EQ(editor->textCursor().position(), 5);

    view->OnCommand(57634);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Hafen");
    document.SetModifiedFlag(false);
    view->OnCommand(57635);
    EXPECT_TRUE(editor->toPlainText().isEmpty());
    EXPECT_TRUE(document.IsModified());
    for (int id : {57634, 57635, 57637, 57642})
        EXPECT_TRUE(stateOf(*view, id).enabled) << id;
}

// Page Down and Page Up move 700 units, and the y of the scroll position runs negative downwards.
// The tolerances of 2 and 3 allow for rounding, and paging up past the top stops at 0.
TEST_F(CKQScrollViewBaseTest, PageKeysMoveTheView700Units)
{
    view->setFocus();
    QTest::keyClick(view.get(), Qt::Key_PageDown);
    EXPECT_NEAR(view->GetScrollPosition().y(), -700, 2);
    QTest::keyClick(view.get(), Qt::Key_PageDown);
    EXPECT_NEAR(view->GetScrollPosition().y(), -1400, 3);
    QTest::keyClick(view.get(), Qt::Key_PageUp);
    EXPECT_NEAR(view->GetScrollPosition().y(), -700, 3);
    QTest::keyClick(view.get(), Qt::Key_PageUp);
    QTest::keyClick(view.get(), Qt::Key_PageUp);
    EXPECT_EQ(view->GetScrollPosition().y(), 0) << "kept inside the scroll range";
}

// The screen's scaling enlarges the sheet once: the zoom takes the scaling percent and the
// mapping onto the screen does not add it again, so a 205-mm sheet at "ZoomFactor" 10 is
// 205 mm wide at the screen's logical resolution (at 150 %: 1.5 times, not 2.25 times, its
// width at 100 %). Editor rectangles and clicks use the same mapping as the drawing.
TEST_F(CKQScrollViewBaseZoomTest, TheSheetIsScaledOnceByTheScreensScaling)
{
    constexpr int kSheetWidth = 205;  // mm; the drawing holds it as 205 x zoom logical units
    struct Case {
        int dpi;
        int zoom;
        int pixels;
    };
    const Case cases[] = {
        {96, 10, 775},  // 100 %
        {144, 15, 1162},  // 150 %
    };
    // Worked numbers: 205 mm / 25.4 × 96 dpi ≈ 774.8, which the cases expect as 775 pixels at zoom
    // 10. At 144 dpi and zoom 15, 205 / 25.4 × 144 ≈ 1162.2 pixels. The screen mapper and screen
    // metrics must report the document mapper's dpi.
    for (const Case& c : cases) {
        environment.settings.clear();
        writeProfileInt(kSection, "ZoomFactor", 10);
        ScreenView view(environment);
        view.screen = {true, 1200, c.dpi, true};
        view.SetSettingsSection(kSection);
        view.InitZoom();
        EXPECT_EQ(view.zoom(), c.zoom) << c.dpi;
        EXPECT_EQ(view.documentMapper().lengthToDeviceX(kSheetWidth * view.zoom()), c.pixels) << c.dpi;
        EXPECT_EQ(view.screenMapper().dpiX(), view.documentMapper().dpiX()) << c.dpi;
        EXPECT_EQ(view.screenMetrics().dpiY, view.documentMapper().dpiY()) << c.dpi;
    }
}

// The same on the real screen of the test run, whatever its scaling (the tests run once at
// 96 and once at 144 pixels per inch).
TEST_F(CKQScrollViewBaseZoomTest, TheSheetHasItsTrueSizeOnTheScreen)
{
    // On the test run's own screen, the sheet's width from the document mapper must come within 3
    // pixels of 205 mm at the viewport's logical dpi. With the scroll sizes set to the sheet, the
    // horizontal bar's maximum is the sheet width less the viewport width, or 0 when the sheet
    // fits.
    writeProfileInt(kSection, "ZoomFactor", 10);
    CKQScrollViewBase view(environment);
    view.resize(600, 400);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.SetSettingsSection(kSection);
    view.InitZoom();
    const double dpi = view.viewport()->logicalDpiX();
    const int sheet = view.documentMapper().lengthToDeviceX(205 * view.zoom());
    EXPECT_NEAR(sheet, 205 / 25.4 * dpi, 3.0) << dpi << " pixels per inch, zoom " << view.zoom();
    view.SetScrollSizes(QSize(205 * view.zoom(), 350 * view.zoom()));
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), std::max(0, sheet - view.viewport()->width()));
}
