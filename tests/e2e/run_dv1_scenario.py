#!/usr/bin/env python3
"""End-to-end scenarios of the D.V.1 on its own X desktop, with the fixture of
run_scenario.py: a new declaration from the start dialog, text typed, check boxes ticked
with the mouse, a page added, F3, saved, reopened from the command line; a D.V.1 without
its extension opened.

    run_dv1_scenario.py --program P --tool T --workdir DIR SCENARIO
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import wait_until  # noqa: E402
from scenario_checks import expect, expect_equal  # noqa: E402
from scenario_program import APP, SAVE_DIALOG, START_DIALOG  # noqa: E402
from scenario_runner import run_main  # noqa: E402
from scenario_session import Session, file_state, unescape_text  # noqa: E402

GREY = (128, 128, 128)        # beside and below the paper
SCALE = 96 / 254               # pixels per 0.1 mm at zoom 10 on the 96-dpi mapping
PAPER_WIDTH = 2050             # 0.1 mm: the grey starts 205 mm right of the paper's left edge
SCENARIO_SECONDS = 200
DV1_BUTTON_TABS = 4            # the start dialog's fifth picture button is the D.V.1


class Dv1Session(Session):
    """The session of run_scenario.py, with the D.V.1 tool for files and places."""

    def __init__(self, args):
        args.aeftool = args.tool
        super().__init__(args)
        self.origin = None

    def read_fdv(self, path):
        """{(page, index): text}, plus 'error', 'pages' and 'answers'."""
        fields = {}
        for line in self.tool("dump", path).splitlines():
            if "\t" in line:
                page, index, text = line.split("\t", 2)
                fields[(int(page), int(index))] = unescape_text(text)
            else:
                key, value = line.split(" ", 1)
                fields[key] = value if key == "answers" else int(value)
        return fields

    def find_paper(self, name):
        """The paper's top-left corner on the screen, from the grey right of the paper: its
        left edge lies 205 mm right of the paper's, its top edge is the paper's."""
        shot = self.desktop.screenshot(name)
        y = shot.height // 2
        row = shot.row(y)
        for x in range(shot.width - 40):
            if all(p == GREY for p in row[x:x + 40]):
                break
        else:
            return None
        top = y
        while top > 0 and shot.pixel(x + 5, top - 1) == GREY:
            top -= 1
        self.origin = (x - PAPER_WIDTH * SCALE, top)
        return self.origin

    def centre(self, rect):
        left, top, right, bottom = rect
        ox, oy = self.origin
        return int(ox + (left + right) / 2 * SCALE), int(oy + (top + bottom) / 2 * SCALE)

    def field_rect(self, page, index):
        return tuple(map(int, self.tool("rect", str(page), str(index)).split()))

    def click_field(self, page, index):
        self.desktop.click(*self.centre(self.field_rect(page, index)))

    def click_check_box(self, box):
        self.desktop.click(*self.centre(tuple(map(int, self.tool("box", str(box)).split()))))

    def ink_in(self, shot, page, index):
        """The blue pixels of the field texts inside a field."""
        left, top, right, bottom = self.field_rect(page, index)
        ox, oy = self.origin
        x0, y0 = int(ox + left * SCALE) + 2, int(oy + top * SCALE) + 2
        region = shot.region_bytes(x0, y0, int((right - left) * SCALE) - 4, int((bottom - top) * SCALE) - 4)
        return sum(1 for i in range(0, len(region), 3)
                   if region[i + 2] > region[i] + 80 and region[i + 2] > region[i + 1] + 80)


def scenario_dv1_new_declaration(s):
    """A new D.V.1 from the start dialog: the seller typed, check boxes ticked with the mouse
    (NEIN of 7 (a) clears the JA before it), a page added, an amount typed and F3; saved under
    a name; started again with the file: every text and answer is back, shown and saved again."""
    # A known zoom (10) at the 96-dpi mapping, so positions on the screen follow from the form.
    s.tool("profile", "DV1Form_Defaults", "ZoomFactor", "10", registry=s.registry)
    s.tool("profile", "Settings", "WinFormScaledFactorOv", "100", registry=s.registry)
    seller = "Müller Import GmbH\nHafenstraße 5\n20457 Hamburg"
    p = s.start()
    start = p.dialog(START_DIALOG, timeout=20)
    p.focus(start)
    s.desktop.key(*["Tab"] * DV1_BUTTON_TABS)
    s.desktop.key("Return")
    p.gone(start)
    main = p.main_window()
    p.focus(main)
    wait_until("a D.V.1 in the title", lambda: (p.title() or "").startswith(f"{APP} - DV1form"))
    wait_until("the paper on the screen", lambda: s.find_paper("new-declaration"))

    s.click_field(1, 0)
    s.desktop.type(seller)
    for box in (0, 2, 1, 6, 13):   # 7 (a) JA, 7 (b) JA, 7 (a) NEIN, 8 (a) JA, 9 (b) NEIN
        s.click_check_box(box)
    s.desktop.screenshot("front-page")

    s.desktop.key("F10")                        # page 3, the editor in its field 0
    s.desktop.type("1")
    s.desktop.key("Tab", "Tab", "Tab", "Tab")   # field 4: the net price in national currency
    s.desktop.type("1234,5")
    s.desktop.key("F3")
    s.desktop.screenshot("calculated")

    s.desktop.key("ctrl+s")
    save = p.dialog(SAVE_DIALOG)
    path = os.path.join(s.docs, "wert.fdv")
    p.focus(save)
    s.desktop.key("ctrl+a")
    s.desktop.type(path)
    s.desktop.key("Return")
    s.wait_file(path)
    p.gone(save)
    p.wait_title(f"{APP} - wert.fdv")
    saved = s.read_fdv(path)
    expect_equal(saved["error"], 0, "load error of the saved file")
    expect_equal(saved["pages"], 3, "pages")
    expect_equal(saved["answers"], "01000010000001", "answers")
    expect_equal(saved.get((1, 0)), seller.replace("\n", "\r\n"), "the seller")
    expect_equal(saved.get((3, 0)), "1", "goods item of page 3")
    expect_equal(saved.get((3, 4)), "1.234,50", "the amount, normalised by F3")
    for field in (53, 56):
        expect_equal(saved.get((3, field)), "1.234,50", f"sum field {field}")
    for field in (54, 55):
        expect_equal(saved.get((3, field)), "0,00", f"sum field {field}")
    s.desktop.key("alt+F4")
    expect_equal(p.wait_exit(), 0, "exit code")

    # Started with the file: the seller is drawn on the front page, and after one more text
    # the saved file holds everything it held before besides it: all of it came back.
    p = s.start(path)
    main = p.main_window()
    p.wait_title(f"{APP} - wert.fdv")
    p.focus(main)
    wait_until("the paper on the screen", lambda: s.find_paper("reopened"))
    shot = s.desktop.screenshot("reopened")
    ink = s.ink_in(shot, 1, 0)
    expect(ink > 200, f"the seller's box looks empty after reopening ({ink} blue pixels, {shot.path})")
    s.click_field(1, 4)
    s.desktop.type("R-17 vom 3.2.2021")
    before = file_state(path)
    s.desktop.key("ctrl+s")
    s.wait_file(path, since=before)
    saved[(1, 4)] = "R-17 vom 3.2.2021"
    expect_equal(s.read_fdv(path), saved, "the declaration saved again after reopening")
    s.desktop.key("alt+F4")
    expect_equal(p.wait_exit(), 0, "exit code")


def scenario_dv1_amount_not_understood(s):
    """F3 reads amounts typed the German way, with a point and with blanks alike ("12.5" is
    twelve and a half, "1 500,00" fifteen hundred). An amount it cannot read ("1,500.00")
    stops it with a message before anything changes, and the editor waits in that box: the
    amount written anew there, F3 calculates the page."""
    path = os.path.join(s.docs, "betraege.fdv")
    s.tool("write", path, "2", "0" * 14, "2:4=1,500.00", "2:6=12.5", "2:7=1 500,00", "2:30=1e3")
    p = s.start(path)
    main = p.main_window()
    p.wait_title(f"{APP} - betraege.fdv")
    p.focus(main)
    wait_until("the paper on the screen", lambda: s.find_paper("opened"))
    s.desktop.key("F3")
    box = p.message_box()
    s.desktop.screenshot("amount-not-understood")
    s.desktop.key("Return")
    p.gone(box)
    p.focus(main)
    wait_until("page 2 on the screen", lambda: s.find_paper("page-2"))
    # The editor stands in the box of the amount: it is written anew there.
    s.desktop.key("End", "shift+Home")
    s.desktop.type("1.500,00")
    s.desktop.key("F3")
    box = p.message_box()                       # box 11 (a) of column 2 comes next
    s.desktop.key("Return")
    p.gone(box)
    p.focus(main)
    s.desktop.key("End", "shift+Home")
    s.desktop.type("1000")
    s.desktop.key("F3")
    s.desktop.screenshot("calculated")
    before = file_state(path)
    s.desktop.key("ctrl+s")
    s.wait_file(path, since=before)
    expect(not [w for w in p.windows() if w["title"] == APP and "DIALOG" in w["type"]],
           "a message box is open after the amounts were written anew")
    saved = s.read_fdv(path)
    page2 = {key[1]: text for key, text in saved.items() if isinstance(key, tuple) and key[0] == 2}
    expect_equal(page2, {4: "1.500,00", 6: "12,50", 7: "1.500,00", 53: "1.512,50", 54: "1.500,00", 55: "0,00",
                         56: "3.012,50", 30: "1.000,00", 57: "1.000,00", 58: "0,00", 59: "0,00", 60: "1.000,00"},
                 "page 2 after F3")
    s.desktop.key("alt+F4")
    expect_equal(p.wait_exit(), 0, "exit code")


def scenario_dv1_without_extension(s):
    """A D.V.1 whose name lost its extension, as the desktop (which knows it by its first
    bytes) starts the program with it: it opens as a D.V.1 without a word of an unknown
    format, and a text typed is saved into the same file, a D.V.1 still."""
    s.tool("profile", "DV1Form_Defaults", "ZoomFactor", "10", registry=s.registry)
    s.tool("profile", "Settings", "WinFormScaledFactorOv", "100", registry=s.registry)
    path = os.path.join(s.docs, "zollwert")
    s.tool("write", path, "2", "0" * 14, "1:0=Verkäufer AG")
    p = s.start(path)
    main = p.main_window()
    p.wait_title(f"{APP} - zollwert")
    p.focus(main)
    wait_until("the paper on the screen", lambda: s.find_paper("opened"))
    others = [w["title"] for w in p.windows() if w["id"] != main["id"]]
    expect_equal(others, [], "windows besides the main window")
    s.click_field(1, 4)
    s.desktop.type("R-17")
    before = file_state(path)
    s.desktop.key("ctrl+s")
    s.wait_file(path, since=before)
    saved = s.read_fdv(path)
    expect_equal(saved["error"], 0, "load error of the saved file")
    expect_equal((saved.get((1, 0)), saved.get((1, 4))), ("Verkäufer AG", "R-17"), "the texts saved")
    expect_equal(os.listdir(s.docs), ["zollwert"], "the files in the folder")
    s.desktop.key("alt+F4")
    expect_equal(p.wait_exit(), 0, "exit code")


SCENARIOS = {name[len("scenario_"):]: f for name, f in globals().items() if name.startswith("scenario_")}


if __name__ == "__main__":
    sys.exit(run_main(SCENARIOS, Dv1Session, ["--tool"], SCENARIO_SECONDS))
