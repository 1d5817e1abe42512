#!/usr/bin/env python3
"""End-to-end scenario of the Einheitspapier's sheets and goods items: continuation sheets
added, goods items typed, one moved with its box 47 duty line to another position, the
variant switched, the pages turned by keyboard and mouse, saved and reopened; and the
presets of new documents edited through F8.

    run_sheets_scenario.py --program P --aeftool T --workdir DIR SCENARIO
"""

import os
import sys

sys.dont_write_bytecode = True  # nothing written into the source folder
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import wait_until  # noqa: E402
from registry_file import read_registry  # noqa: E402
from scenario_checks import expect, expect_equal  # noqa: E402
from scenario_program import APP  # noqa: E402
from scenario_runner import run_main  # noqa: E402
from scenario_session import Session, file_state  # noqa: E402

SHEET_BOX2_NUMBER = 7      # where a continuation sheet is entered in 0737/0738
SHEET_BOX31 = (11, 32, 53)  # box 31 of goods items 1-3 of a continuation sheet
SHEET_BOX47 = (74, 75, 76)
SHEET_BOX47_SUMMARY = 77
FIRST_BOX31 = 52
MOVE_DIALOG = "Warenposition verschieben"
BOX47_DIALOG = "Feld 47 - Abgabenberechnung"
PRESETS_DIALOG = "Voreinstellungen und Vorgabetexte (Einheitspapier)"
BOX47_SUMMARY_DIALOG = "47 Abgabenberechnung (Zusammenfassung)"


class SheetSession(Session):
    """A session that also finds the boxes of a continuation sheet on the screen; both kinds
    of sheet lie at the same place of the view, so one measurement serves both."""

    def sheet_box_on_screen(self, field):
        scale, ox, oy = self._mapping
        left, top, right, bottom = map(int, self.tool("sheet-rect", str(field)).split())
        return ox + left * scale, oy + top * scale, ox + right * scale, oy + bottom * scale

    def wait_sheet_editing(self, field, name=None):
        want = self.sheet_box_on_screen(field)

        def there():
            box = self.current_box(self.desktop.screenshot(name or f"sheet-editing-{field}", keep=False))
            return box if box and abs(box[0] - want[0]) < 8 and abs(box[1] - want[1]) < 8 else None
        wait_until(f"the editor in box {field} of a continuation sheet", there)
        if name:
            self.desktop.screenshot(name)

    def remap_sheet(self, field, moved_from=None, name="remapped"):
        """Measures the sheet again from the tinted box being edited, `field` of a continuation
        sheet, once it no longer stands where it stood (after scrolling)."""
        def measured():
            box = self.current_box(self.desktop.screenshot(name, keep=False))
            return box if box and (moved_from is None or abs(box[1] - moved_from[1]) > 20) else None
        box = wait_until(f"box {field} measured", measured)
        left, top, right, bottom = map(int, self.tool("sheet-rect", str(field)).split())
        scale = (box[2] + 1 - box[0]) / (right - left)
        self._mapping = (scale, box[0] - left * scale, box[1] - top * scale)
        self.desktop.screenshot(name)

    def click_sheet_box(self, field):
        x0, y0, x1, y1 = self.sheet_box_on_screen(field)
        self.desktop.click(int((x0 + x1) / 2), int(y0 + 2 * (y1 - y0) / 5))


# ---------------------------------------------------------------------------------------
# Menus on the screen

def popup_menus(s):
    """The mapped override-redirect windows (Qt's menus) as (x, y, w, h)."""
    return [window[1:] for window in s.desktop.popup_windows()]


def open_menu(s, letter):
    """Opens a menu of the menu bar with Alt+letter; its geometry."""
    s.desktop.key(f"alt+{letter}")
    return wait_until(f"the menu Alt+{letter.upper()}", lambda: (popup_menus(s) or [None])[0], timeout=15)


def menu_separators(s, geo, name):
    """The y of each separator line of an open menu: a row of one grey across the menu."""
    x, y, w, h = geo
    shot = s.desktop.screenshot(name)
    lines = []
    for yy in range(y + 2, y + h - 2):
        row = shot.row(yy, x + 6, x + w - 6)
        first = row[len(row) // 2]
        same = sum(1 for px in row if px == first)
        if same > 0.9 * len(row) and max(first) - min(first) < 8 and 150 < first[0] < 235:
            if not lines or yy - lines[-1] > 2:
                lines.append(yy)
    return lines


def click_menu_row(s, geo, separators, after, index, rows_between):
    """Clicks item `index` (0 first) of the group that follows separator `after` (0 first);
    the row height is measured from the group before it, of rows_between items."""
    x, y, w, h = geo
    height = (separators[after] - separators[after - 1]) / rows_between if after > 0 else \
        (separators[0] - y) / rows_between
    top = separators[after] + 3
    s.desktop.click(x + w // 3, int(top + height * index + height / 2))


def close(s, p, main):
    p.focus(main)
    s.desktop.key("alt+F4")
    expect_equal(p.wait_exit(), 0, "exit code")


# ---------------------------------------------------------------------------------------

def scenario_sheets_items_move(s):
    """Two continuation sheets added with F10 after their goods items are typed, a duty line
    in box 47 of item 3 of page 2, that item moved to the first sheet through the menu and
    the dialog (the items behind it close up), boxes 3, 5 and 32 numbered, the variant
    switched, pages turned with the keys and with the mouse in the menu; saved, the file
    checked and reopened."""
    name = "waren.aef"
    path = s.write_aef(name)
    p = s.start(path)
    main = p.main_window()
    p.wait_title(f"{APP} - {name}")
    p.focus(main)
    s.map_sheet("opened")

    goods = {2: ["Tee schwarz", "Kaffee roh", "Kakaobohnen"], 3: ["Reis lose", "Zucker weiß", "Mehl Type 405"]}
    s.desktop.key("ctrl+Right")
    s.wait_sheet_editing(SHEET_BOX2_NUMBER, "page-2")
    for page in (2, 3):
        for field, text in zip(SHEET_BOX31, goods[page]):
            s.click_sheet_box(field)
            s.wait_sheet_editing(field)
            s.desktop.type(text)
        s.desktop.screenshot(f"page-{page}-filled")
        s.desktop.key("F10")                   # "Seite hinzufügen"
        s.wait_sheet_editing(SHEET_BOX2_NUMBER, f"page-{page + 1}-added")

    # Pages by keyboard: first sheet, last page, one back, one forward.
    s.desktop.key("ctrl+Home")
    s.wait_editing(0)
    s.desktop.key("ctrl+End")
    s.wait_sheet_editing(SHEET_BOX2_NUMBER, "last-page")
    s.desktop.key("ctrl+Left")
    s.wait_sheet_editing(SHEET_BOX2_NUMBER, "page-3-again")
    s.desktop.screenshot("page-3-by-key")
    s.desktop.key("ctrl+Home")
    s.wait_editing(0)
    # Page 2 by the mouse: "Nächste Seite", the first entry of the form menu.
    geo = open_menu(s, "f")
    s.desktop.screenshot("form-menu")
    s.desktop.click(geo[0] + geo[2] // 3, geo[1] + 12)
    wait_until("the form menu to close", lambda: not popup_menus(s), timeout=10)
    s.wait_sheet_editing(SHEET_BOX2_NUMBER, "page-2-by-menu")

    # One duty line in box 47 of item 3, below the window: the wheel brings it up.
    s.click_sheet_box(SHEET_BOX31[2])
    s.wait_sheet_editing(SHEET_BOX31[2])
    before = s.sheet_box_on_screen(SHEET_BOX31[2])
    for _ in range(5):
        s.desktop.click(int(before[2]) - 40, int(before[1]) + 20, button=5)
    s.remap_sheet(SHEET_BOX31[2], moved_from=before, name="scrolled-by-wheel")
    s.click_sheet_box(SHEET_BOX47[2])
    dialog = p.dialog(BOX47_DIALOG)
    p.focus(dialog)
    for text in ("10100", "1000", "4,5", "45"):
        s.desktop.type(text)
        s.desktop.key("Tab")
    s.desktop.type("B")
    s.desktop.key("Tab")
    s.desktop.screenshot("box47-line")
    s.desktop.key("Return")
    p.gone(dialog)
    # The cursor goes on into the sheet's box 47 summary without opening its dialog.
    p.focus(main)
    s.wait_sheet_editing(SHEET_BOX47_SUMMARY, "box47-written")
    expect(not [w for w in p.windows() if w["title"] == BOX47_SUMMARY_DIALOG], "the summary dialog opened")
    # Back to the top of page 2, measured again: the cursor went on below.
    s.desktop.key("ctrl+Home")
    s.desktop.key("ctrl+Right")
    wait_until("page 2 shown from its top", lambda: (lambda b: b and b[1] < 400)(
        s.current_box(s.desktop.screenshot("page-2-top", keep=False))))
    s.remap_sheet(SHEET_BOX2_NUMBER, name="page-2-top")

    # Item 3 of page 2 (the cursor in it) to position 1 of the first sheet.
    s.click_sheet_box(SHEET_BOX31[2])
    s.wait_sheet_editing(SHEET_BOX31[2])
    geo = open_menu(s, "b")
    separators = menu_separators(s, geo, "edit-menu")
    expect(len(separators) >= 3, f"separators of the edit menu: {separators}")
    # "Vorgaben einfügen", then six edit commands, then "Warenposition verschieben...".
    click_menu_row(s, geo, separators, 1, 0, 6)
    dialog = p.dialog(MOVE_DIALOG)
    p.focus(dialog)
    s.desktop.screenshot("move-dialog")
    s.desktop.key("Tab")                       # to the target list, on "Position 1 auf Seite 2"
    s.desktop.key("Up")                        # "Position 1 auf Seite 1"
    s.desktop.screenshot("move-dialog-target")
    s.desktop.key("Return")
    p.gone(dialog)
    p.focus(main)
    s.desktop.screenshot("moved")

    # Boxes 3, 5 and 32: the last entry of the edit menu.
    geo = open_menu(s, "b")
    x, y, w, h = geo
    s.desktop.click(x + w // 3, y + h - 12)
    wait_until("the edit menu to close", lambda: not popup_menus(s), timeout=10)

    # The variant: the second entry after the form menu's separator, 0747 / 0748.
    geo = open_menu(s, "f")
    separators = menu_separators(s, geo, "form-menu-variants")
    expect(len(separators) >= 1, f"separators of the form menu: {separators}")
    click_menu_row(s, geo, separators, 0, 1, 5)
    wait_until("the form menu to close", lambda: not popup_menus(s), timeout=10)
    s.wait_editing(0)                          # the variant shows the first sheet
    s.desktop.screenshot("variant-0747")

    before = file_state(path)
    p.focus(main)
    s.desktop.key("ctrl+s")
    s.wait_file(path, since=before)
    boxes = s.read_aef(path)
    expect_equal(boxes["sheets"], 3, "continuation sheets in the saved file")
    expect_equal(boxes["form"], 1, "form variant in the saved file")
    order = [boxes.get((1, FIRST_BOX31), "")] + [boxes.get((page, f), "") for page in (2, 3) for f in SHEET_BOX31]
    expect_equal(order, ["Kakaobohnen", "Tee schwarz", "Kaffee roh", "Reis lose", "Zucker weiß", "Mehl Type 405", ""],
                 "goods descriptions by position: no gap is left")
    line = [boxes.get((1, 115 + i), "") for i in range(5)]
    expect_equal(line, ["10100", "1000", "4,5", "45,00", "B"], "the duty line moved into box 47 of the first sheet")
    expect_equal(boxes.get((1, 150)), "45,00", "the box 47 sum moved with it")
    expect_equal([boxes.get((2, 150 + i), "") for i in range(5)] + [boxes.get((2, 185), "")], [""] * 6,
                 "box 47 of item 3 of page 2 after the move")
    numbering = {what: boxes.get(key, "") for what, key in {
        "box 3 A": (1, 11), "box 3 B": (1, 12), "box 5": (1, 14), "box 32": (1, 53),
        "page 2 box 3 A": (2, 9), "page 2 box 3 B": (2, 10), "page 2 item 1": (2, 12), "page 2 item 2": (2, 33),
        "page 2 item 3": (2, 54), "page 3 item 1": (3, 12)}.items()}
    expect_equal(numbering, {"box 3 A": "1", "box 3 B": "4", "box 5": "6", "box 32": "1", "page 2 box 3 A": "2",
                             "page 2 box 3 B": "4", "page 2 item 1": "2", "page 2 item 2": "3", "page 2 item 3": "4",
                             "page 3 item 1": "5"}, "the numbering of boxes 3, 5 and 32: every item counted")
    p.wait_title(f"{APP} - {name}")
    close(s, p, main)

    # Reopened: the first sheet shows the moved item; page 2 closed up.
    p = s.start(path)
    main = p.main_window()
    p.wait_title(f"{APP} - {name}")
    p.focus(main)
    s.map_sheet("reopened")
    s.desktop.key("ctrl+Right")
    s.wait_sheet_editing(SHEET_BOX2_NUMBER, "reopened-page-2")
    reread = s.read_aef(path)
    expect_equal(reread, boxes, "the file after reopening")
    close(s, p, main)


def scenario_eh_presets_role(s):
    """F8 opens the presets; the declarant's role chosen in its list, box 14 switched on and
    a customs number typed; OK confirms, the profile holds them and a new document gets
    them in box 14."""
    name = "vorgaben.aef"
    path = s.write_aef(name)
    p = s.start(path)
    main = p.main_window()
    p.wait_title(f"{APP} - {name}")
    p.focus(main)
    s.desktop.key("F8")
    dialog = p.dialog(PRESETS_DIALOG)
    p.focus(dialog)
    s.desktop.type("Spedition Nord")             # the address, box 8
    s.desktop.key("Tab", "Tab", "Tab", "Tab")    # over 1032, 1001, 1041 to the role list
    s.desktop.key("Down")                        # "Ausführer - 00400"
    s.desktop.key("Tab")
    s.desktop.type("DE7654321")                  # the declarant's customs number
    s.desktop.key("Tab", "space")                # box 14 "Vorgabetext benutzen"
    s.desktop.screenshot("presets-filled")
    s.desktop.key("shift+Tab", "Return")         # OK, from the customs number's edit
    box = p.message_box()
    s.desktop.screenshot("presets-saved")
    p.focus(box)
    s.desktop.key("Return")
    p.gone(box)
    p.gone(dialog)
    user = read_registry(os.path.join(s.registry, "user.reg"))
    presets = user.get("software\\jvno\\tarvola-dozave\\ehform_defaults", {})
    expect_equal((presets.get("anmelder"), presets.get("feld14"), presets.get("zollnummer2"), presets.get("firma1")),
                 (1, 4, "DE7654321", "Spedition Nord"), "the presets in the profile")
    # A new document made with these settings carries the role and the number in box 14.
    fresh = os.path.join(s.docs, "neu.aef")
    s.tool("write", fresh, "0", registry=s.registry)
    boxes = s.read_aef(fresh)
    expect_equal((boxes.get((1, 25)), boxes.get((1, 24))), ("Ausführer - 00400", "DE7654321"), "box 14 of a new document")
    close(s, p, main)


SCENARIOS = {name[len("scenario_"):]: f for name, f in globals().items() if name.startswith("scenario_")}

if __name__ == "__main__":
    sys.exit(run_main(SCENARIOS, SheetSession, ["--aeftool"]))
