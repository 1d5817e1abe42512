#!/usr/bin/env python3
"""End-to-end scenarios of printing onto the pre-printed forms: an Einheitspapier and a D.V.1
printed from the running program through File > Print, its print dialog and the printer
selection onto a CUPS queue of the scenario's own daemon, and a print offset set in the
margins sheet before printing into a PDF file. The PDFs are read back with poppler's tools.

    run_print_scenario.py --program P --aeftool T --dv1tool D --workdir DIR SCENARIO

The CUPS scenarios need root and cups (scripts/setup-debian.sh); without them they are
skipped with exit code 77. Each runs a CUPS daemon of its own in its work folder; the
program sees only that daemon (or none), never the machine's.
"""

import os
import re
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written into the source folder
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Failure, wait_until  # noqa: E402
from scenario_checks import expect, expect_equal  # noqa: E402
from scenario_program import APP, MARGINS_EH, PDF_DIALOG, PRINT_EH, PRINT_SETUP  # noqa: E402
from scenario_runner import run_main  # noqa: E402
from scenario_session import Session  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from private_cupsd import PrivateCups, missing as cups_missing  # noqa: E402

SKIPPED = 77
SCENARIO_SECONDS = 300
DEFAULT_QUEUE = "KwbE2eStandard"        # the machine's default printer
FORM_QUEUE = "KwbE2eFormular"           # the printer with the pre-printed paper
TRAYS_QUEUE = "KwbE2eZweiFaecher"       # a printer with an automatic and a manual feed
PDF_PRINTER = "PDF-Datei"
MARGINS_DV1 = "Ränder beim Ausdruck für D.V.1"
PRINT_DV1 = "D.V.1 Formular bedrucken"
MM = 25.4 / 72                          # millimetres per PDF point
POSITION_TOLERANCE = 0.05               # mm: where the printed texts start, end or are centred


def run(*args, check=False):
    r = subprocess.run(list(args), stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
    if check and r.returncode != 0:
        raise Failure(f"{' '.join(args)}: {r.stdout.decode(errors='replace').strip()}")
    return r.returncode, r.stdout.decode(errors="replace")


class CupsDaemon(PrivateCups):
    """The scenario's own CUPS daemon (in its work folder; the machine's CUPS is neither used
    nor changed) with two queues whose PDFs keep their text: the default printer and the
    form printer."""

    def __init__(self, workdir):
        super().__init__(os.path.join(workdir, "cups"))

    def start(self):
        try:
            super().start([DEFAULT_QUEUE, FORM_QUEUE, TRAYS_QUEUE + "=trays"])
        except RuntimeError as e:
            raise Failure(str(e)) from None

    def job_files(self):
        """The jobs whose attributes CUPS keeps (one control file each), oldest first."""
        return sorted(f for f in os.listdir(os.path.join(self.folder, "spool")) if re.fullmatch(r"c\d{5}", f))

    def job_attributes(self, jobs_before):
        """The attributes of the first job after the given number of jobs (the bytes of its
        control file), once CUPS has written it, a moment after the job."""
        seen = []

        def written():
            files = self.job_files()
            if len(files) <= jobs_before:
                return False
            seen.append(self.job_options(int(files[jobs_before][1:])))
            return len(seen) > 1 and seen[-1] == seen[-2] and seen[-1]
        wait_until("the job's attributes", written, timeout=30)
        return seen[-1]

    def jobs(self, queue, which="all"):
        """The jobs of a queue: all of them, or those not completed."""
        return [line for line in self.run("lpstat", "-W", which, "-o", queue)[1].splitlines() if line.strip()]

    def clear(self, queue):
        if os.path.exists(self.output(queue)):
            os.remove(self.output(queue))

    def take(self, queue, name, jobs_before):
        """Waits for the queue's next job to be done, then copies the PDF it wrote."""
        wait_until(f"a job on {queue}", lambda: len(self.jobs(queue)) > jobs_before, timeout=30)
        wait_until(f"the job on {queue} to be done",
                   lambda: not self.jobs(queue, "not-completed") and os.path.exists(self.output(queue)) and
                   os.path.getsize(self.output(queue)) > 0, timeout=60)
        copy = os.path.join(os.path.dirname(self.folder), name)
        shutil.copyfile(self.output(queue), copy)
        return copy

    def printable_corner(self, queue):
        """The corner of the queue's printable area on its default paper, in mm from the
        paper's top-left corner: from the imageable area of its PPD (points, from bottom
        left)."""
        with open(self.ppd(queue), encoding="latin-1") as f:
            ppd = f.read()
        size = re.search(r"^\*DefaultPageSize:\s*(\S+)", ppd, re.M).group(1)
        area = re.search(r'^\*ImageableArea\s+' + re.escape(size) + r'[/:][^"]*"([^"]+)"', ppd, re.M).group(1)
        paper = re.search(r'^\*PaperDimension\s+' + re.escape(size) + r'[/:][^"]*"([^"]+)"', ppd, re.M).group(1)
        x1, _, _, y2 = map(float, area.split())
        _, height = map(float, paper.split())
        return x1 * MM, (height - y2) * MM


class PrintSession(Session):
    """The session of run_scenario.py, with the D.V.1 tool and the CUPS daemon."""

    def __init__(self, args):
        super().__init__(args)
        self.dv1tool = os.path.abspath(args.dv1tool)
        self.cups = None

    def dv1(self, *args):
        saved = self.aeftool
        self.aeftool = self.dv1tool
        try:
            return self.tool(*args)
        finally:
            self.aeftool = saved

    def program_env(self):
        env = super().program_env()
        env["CUPS_SERVER"] = self.cups.socket if self.cups else os.path.join(self.workdir, "no-cups.sock")
        return env

    def start_cups(self):
        self.cups = CupsDaemon(self.workdir)
        try:
            self.cups.start()
        except Exception:
            self.cups.stop()
            raise

    def close(self):
        try:
            super().close()
        finally:
            if self.cups:
                self.cups.stop()


# ---------------------------------------------------------------------------------------
# What a PDF holds

def pdf_pages(pdf):
    code, out = run("pdfinfo", pdf)
    m = re.search(r"^Pages:\s+(\d+)", out, re.M)
    if code != 0 or not m:
        raise Failure(f"pdfinfo cannot read {pdf}: {out.strip()}")
    return int(m.group(1))


def pdf_words(pdf, page):
    """[(text, xMin, yMin, xMax, yMax)] of one page, in mm from the paper's top-left corner."""
    code, out = run("pdftotext", "-bbox", "-f", str(page), "-l", str(page), pdf, "-")
    if code != 0:
        raise Failure(f"pdftotext cannot read {pdf}: {out.strip()}")
    found = []
    for m in re.finditer(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>', out):
        x0, y0, x1, y1 = (float(m.group(i)) * MM for i in range(1, 5))
        text = m.group(5).replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", '"')
        found.append((text, x0, y0, x1, y1))
    return found


class Ink:
    """A page rendered in grey at 0.2 mm per pixel."""
    RESOLUTION = 127

    def __init__(self, pdf, page):
        blob = subprocess.run(["pdftoppm", "-r", str(self.RESOLUTION), "-gray", "-f", str(page), "-l", str(page), pdf],
                              stdout=subprocess.PIPE, timeout=60).stdout
        m = re.match(rb"P5\s+(\d+)\s+(\d+)\s+(\d+)\s", blob)
        if not m:
            raise Failure(f"pdftoppm cannot render page {page} of {pdf}")
        self.width, self.height = int(m.group(1)), int(m.group(2))
        self.pixels = blob[m.end():]
        self.mm = 25.4 / self.RESOLUTION

    def dark_pixels(self):
        """(x, y) in mm of every dark pixel."""
        for m in re.finditer(rb"[\x00-\x9f]", self.pixels):
            y, x = divmod(m.start(), self.width)
            yield x * self.mm, y * self.mm

    def dark_near(self, x, y, radius=0.4):
        for px, py in self.dark_pixels():
            if abs(px - x) <= radius and abs(py - y) <= radius:
                return True
        return False


def stray_ink(ink, allowed):
    """The dark pixels outside the allowed rectangles (x0, y0, x1, y1 in mm)."""
    return [(round(x, 1), round(y, 1)) for x, y in ink.dark_pixels()
            if not any(x0 <= x <= x1 and y0 <= y <= y1 for x0, y0, x1, y1 in allowed)]


def line_box(x0, y0, x1, y1, pad=0.6):
    return (min(x0, x1) - pad, min(y0, y1) - pad, max(x0, x1) + pad, max(y0, y1) + pad)


def check_page(pdf, page, texts, corner, marks, what, extra_ink=()):
    """One printed page: exactly the given texts, each where its box is printed (by the edge
    its alignment gives: a left-aligned text's start, a right-aligned one's end, a centred
    one's middle; its top at the box's top), the alignment marks, and no other ink (no lines
    and no captions of the blank form).
    texts: {word: (edge, x, top)}: edge "left", "right" or "centre"; x and top in 0.1 mm from
    the printable area's corner
    marks: [(x0, y0, x1, y1)] lines in 0.1 mm from the same corner."""
    cx, cy = corner
    words = pdf_words(pdf, page)
    expect_equal(sorted(w[0] for w in words), sorted(texts), f"the words on {what}")
    for text, x0, y0, x1, y1 in words:
        edge, x, top = texts[text]
        want_x, want_y = cx + x / 10, cy + top / 10
        got_x = {"left": x0, "right": x1, "centre": (x0 + x1) / 2}[edge]
        expect(abs(got_x - want_x) <= POSITION_TOLERANCE,
               f"{text!r} on {what}: its {edge} edge at x {got_x:.2f} mm, its box's at {want_x:.2f} mm")
        expect(abs(y0 - want_y) <= POSITION_TOLERANCE,
               f"{text!r} on {what} has its top at y {y0:.2f} mm, its box's top at {want_y:.2f} mm")
    ink = Ink(pdf, page)
    allowed = [(x0 - 0.4, y0 - 0.4, x1 + 0.4, y1 + 0.4) for _, x0, y0, x1, y1 in words]
    for x0, y0, x1, y1 in marks:
        mark = (cx + x0 / 10, cy + y0 / 10, cx + x1 / 10, cy + y1 / 10)
        expect(ink.dark_near((mark[0] + mark[2]) / 2, (mark[1] + mark[3]) / 2),
               f"no alignment mark at {mark} mm on {what} ({pdf})")
        allowed.append(line_box(*mark))
    allowed.extend(extra_ink)
    stray = stray_ink(ink, allowed)
    expect(not stray, f"ink beside the texts and marks on {what} (lines of the blank form?) at {stray[:8]} ({pdf})")


def eh_marks(first_sheet, left=0, top=0):
    """The corner mark and the tick of a sheet (0.1 mm from the printable area's corner, y
    downward) at the given offsets."""
    lx, ty = 30 + left, -10 + top
    if first_sheet:
        return [(lx + 115, ty + 80, lx + 115, ty + 100), (lx + 115, ty + 80, lx + 135, ty + 80),
                (lx + 115, ty + 2010, lx + 115, ty + 2050)]
    return [(lx + 180, ty + 65, lx + 180, ty + 85), (lx + 180, ty + 65, lx + 200, ty + 65),
            (lx + 180, ty + 1985, lx + 180, ty + 2025)]


def dv1_marks(front):
    if front:
        return [(130, 60, 130, 80), (130, 60, 150, 60), (130, 1990, 130, 2030)]
    return [(40, 70, 40, 90), (40, 70, 60, 70), (40, 1990, 40, 2030)]


# ---------------------------------------------------------------------------------------
# The program's print dialogs

def open_document(s, path, name):
    p = s.start(path)
    main = p.main_window()
    p.wait_title(f"{APP} - {name}")
    p.focus(main)
    return p, main


def confirm_margins(s, p, caption, shot):
    sheet = p.dialog(caption)
    s.desktop.screenshot(shot)
    p.focus(sheet)
    s.desktop.key("Return")
    p.gone(sheet)


def choose_printer(s, p, dialog, printer, shot):
    """"Druckerauswahl" in the print dialog, the printer chosen in the print setup."""
    p.focus(dialog)
    s.desktop.key("alt+d")
    p.gone(dialog)
    setup = p.dialog(PRINT_SETUP)
    p.focus(setup)
    s.desktop.screenshot(shot)
    s.desktop.type(printer)     # the printer list has the focus and finds the name typed
    s.desktop.screenshot(shot + "-chosen")
    s.desktop.key("Return")
    p.gone(setup)


def print_dialog_ok(s, p, dialog, page_downs=0, copies=None, shot=None):
    p.focus(dialog)
    if page_downs:
        s.desktop.key(*["Down"] * page_downs)   # the page list has the focus
    if copies is not None:
        s.desktop.key("alt+k")
        s.desktop.key("ctrl+a")
        s.desktop.type(str(copies))
    if shot:
        s.desktop.screenshot(shot)
    s.desktop.key("Return")
    p.gone(dialog)


def margin_buttons(s, sheet, shot):
    """Where the "L", "R", "O" and "U" buttons of the margins sheet's page are on the screen,
    from its two white read-only texts (150 dialog units wide, the buttons' centres 37 and
    17 units left of them)."""
    x, y, w, h = s.desktop.geometry(sheet["id"])
    picture = s.desktop.screenshot(shot)
    white = (255, 255, 255)
    rows = {}
    for yy in range(y, min(y + h, picture.height)):
        row = picture.row(yy, x, x + w)
        start = None
        for i, pixel in enumerate(row + [None]):
            if pixel == white and start is None:
                start = i
            elif pixel != white and start is not None:
                if 120 <= i - start <= w * 3 // 4:
                    rows.setdefault(x + i - 1, []).append((yy, x + start))
                start = None
    # The two texts end at the same right edge; the one with most white rows is theirs.
    right, lines = max(rows.items(), key=lambda item: len(item[1]), default=(None, []))
    expect(lines, f"no texts of the margins sheet on the screen ({picture.path})")
    boxes, current = [], [lines[0]]
    for line in lines[1:]:
        if line[0] - current[-1][0] > 3:
            boxes.append(current)
            current = []
        current.append(line)
    boxes.append(current)
    expect_equal(len(boxes), 2, f"texts of the margins sheet ({picture.path})")
    left = min(start for box in boxes for _, start in box)
    unit = (right + 1 - left) / 150
    centres = [(box[0][0] + box[-1][0]) // 2 for box in boxes]
    return {"L": (int(left - 37 * unit), centres[0]), "R": (int(left - 17 * unit), centres[0]),
            "O": (int(left - 37 * unit), centres[1]), "U": (int(left - 17 * unit), centres[1])}


LEFT_INSET, RIGHT_INSET = 10, 12        # 0.1 mm inside the box where a text starts or ends
ALIGNMENTS = {0: "left", 0x100: "centre", 0x200: "right"}


def placed_text(rect, alignment, where):
    """(edge, x, top) of a box's text from its print rectangle as the tools give it (its left
    already moved by the left inset) and its alignment."""
    left, top, right, _ = rect
    expect(alignment in ALIGNMENTS, f"alignment {alignment:#x} of {where}")
    edge = ALIGNMENTS.get(alignment, "left")
    x = {"left": left, "right": right - RIGHT_INSET, "centre": (left - LEFT_INSET + right) / 2}[edge]
    return edge, x, top


def eh_texts(s, row, boxes, alignments=None):
    """{word: (edge, x, top)} of boxes of a sheet, from the tool; alignments: {index: edge}
    the boxes must have (left where not given)."""
    texts = {}
    for index, word in boxes.items():
        *rect, alignment = map(int, s.tool("print-rect", str(row), str(index)).split())
        where = f"box {index} of row {row}"
        texts[word] = placed_text(rect, alignment, where)
        expect_equal(texts[word][0], (alignments or {}).get(index, "left"), f"the alignment of {where}")
    return texts


# ---------------------------------------------------------------------------------------
# Scenarios

# Texts of boxes of each alignment: box 47's first duty line has its amount right-aligned
# and its payment method centred.
FIRST_SHEET = {10: "Müllerwerke", 18: "Empfängerhaus", 52: "Kolli", 50: "Zollstelle", 118: "1234,56", 119: "E"}
FIRST_SHEET_ALIGNED = {118: "right", 119: "centre"}
SHEET = {11: "Schraubenstahl", 8: "Beförderer", 81: "99,10", 82: "U"}
SHEET_ALIGNED = {81: "right", 82: "centre"}


def scenario_print_einheitspapier(s):
    """An Einheitspapier with texts in a few boxes, printed with Ctrl+P: the margins sheet,
    the print dialog showing the default printer, "Druckerauswahl" to the form printer, back
    through the margins sheet to the print dialog, two copies of the first sheet; then the
    continuation sheet. The form printer gets the jobs, the default printer none; the PDF
    has a page per copy with the texts in their boxes and the marks, nothing else."""
    s.start_cups()
    boxes = {f"1:{i}": t for i, t in FIRST_SHEET.items()}
    boxes.update({f"2:{i}": t for i, t in SHEET.items()})
    path = os.path.join(s.docs, "druck.aef")
    s.tool("write", path, "0", *[f"{k}={t}" for k, t in boxes.items()])
    corner = s.cups.printable_corner(FORM_QUEUE)
    p, main = open_document(s, path, "druck.aef")

    s.desktop.key("ctrl+p")
    confirm_margins(s, p, MARGINS_EH, "margins")
    dialog = p.dialog(PRINT_EH)
    s.desktop.screenshot("print-dialog-default")
    choose_printer(s, p, dialog, FORM_QUEUE, "print-setup")
    confirm_margins(s, p, MARGINS_EH, "margins-again")
    dialog = p.dialog(PRINT_EH)
    jobs = len(s.cups.jobs(FORM_QUEUE))
    print_dialog_ok(s, p, dialog, copies=2, shot="print-dialog-form-printer")
    pdf = s.cups.take(FORM_QUEUE, "erstes-blatt.pdf", jobs)
    expect_equal(pdf_pages(pdf), 2, "pages of two copies of the first sheet")
    texts = eh_texts(s, 1, FIRST_SHEET, FIRST_SHEET_ALIGNED)
    for page in (1, 2):
        check_page(pdf, page, texts, corner, eh_marks(True), f"copy {page} of the first sheet")

    # The continuation sheet: the printer chosen before is still the one.
    p.focus(main)
    s.cups.clear(FORM_QUEUE)
    s.desktop.key("ctrl+p")
    confirm_margins(s, p, MARGINS_EH, "margins-sheet-2")
    dialog = p.dialog(PRINT_EH)
    jobs = len(s.cups.jobs(FORM_QUEUE))
    print_dialog_ok(s, p, dialog, page_downs=1, shot="print-dialog-sheet-2")
    pdf = s.cups.take(FORM_QUEUE, "ergaenzungsblatt.pdf", jobs)
    expect_equal(pdf_pages(pdf), 1, "pages of the continuation sheet")
    check_page(pdf, 1, eh_texts(s, 2, SHEET, SHEET_ALIGNED), corner, eh_marks(False), "the continuation sheet")
    expect_equal(s.cups.jobs(DEFAULT_QUEUE), [], "jobs on the default printer")
    expect(not os.path.exists(s.cups.output(DEFAULT_QUEUE)), "the default printer printed")
    s.desktop.key("alt+F4")
    expect_equal(p.wait_exit(), 0, "exit code")


def dv1_texts(s, page, fields, alignments=None):
    texts = {}
    for index, word in fields.items():
        *rect, alignment = map(int, s.dv1("print-rect", str(page), str(index)).split())
        where = f"field {index} of page {page}"
        texts[word] = placed_text(rect, alignment, where)
        expect_equal(texts[word][0], (alignments or {}).get(index, "left"), f"the alignment of {where}")
    return texts


FRONT = {0: "Verkäuferfirma", 4: "Rechnung-17"}
PAGE3 = {0: "Pos-1", 3: "Schrauben", 1: "987,65"}   # two text fields, left-aligned; an amount
PAGE3_ALIGNED = {1: "right"}
ANSWERS = "01000010000001"   # 7 (a) NEIN, 8 (a) JA, 9 (b) NEIN


def scenario_print_dv1(s):
    """A D.V.1 of three pages with texts and ticked check boxes, printed with Ctrl+P onto the
    form printer chosen through "Druckerauswahl": the front page with the crosses of the
    ticked boxes only, then page 3 with its texts, each in its boxes, with the marks of its
    kind and nothing else; a printer that takes no jobs is reported with a message."""
    s.start_cups()
    path = os.path.join(s.docs, "wert.fdv")
    fields = [f"1:{i}={t}" for i, t in FRONT.items()] + [f"3:{i}={t}" for i, t in PAGE3.items()]
    s.dv1("write", path, "3", ANSWERS, *fields)
    corner = s.cups.printable_corner(FORM_QUEUE)
    p, main = open_document(s, path, "wert.fdv")

    s.desktop.key("ctrl+p")
    confirm_margins(s, p, MARGINS_DV1, "margins")
    dialog = p.dialog(PRINT_DV1)
    s.desktop.screenshot("print-dialog-default")
    choose_printer(s, p, dialog, FORM_QUEUE, "print-setup")
    confirm_margins(s, p, MARGINS_DV1, "margins-again")
    dialog = p.dialog(PRINT_DV1)
    jobs = len(s.cups.jobs(FORM_QUEUE))
    print_dialog_ok(s, p, dialog, shot="print-dialog-form-printer")
    pdf = s.cups.take(FORM_QUEUE, "vorderseite.pdf", jobs)
    expect_equal(pdf_pages(pdf), 1, "pages of the front page")
    crosses = []
    ink = Ink(pdf, 1)
    cx, cy = corner
    for box, answer in enumerate(ANSWERS):
        x1, y1, x2, y2 = map(int, s.dv1("box", str(box)).split())
        # The square on the paper: 3 mm right of and 1 mm above the screen's place.
        square = (cx + (30 + x1) / 10, cy + (y1 - 10) / 10, cx + (30 + x2) / 10, cy + (y2 - 10) / 10)
        centre = ((square[0] + square[2]) / 2, (square[1] + square[3]) / 2)
        expect_equal(ink.dark_near(*centre), answer == "1", f"a cross in check box {box} at {centre} mm")
        if answer == "1":
            crosses.append(line_box(*square, pad=0.4))
    check_page(pdf, 1, dv1_texts(s, 1, FRONT), corner, dv1_marks(True), "the front page", crosses)

    p.focus(main)
    s.cups.clear(FORM_QUEUE)
    s.desktop.key("ctrl+p")
    confirm_margins(s, p, MARGINS_DV1, "margins-page-3")
    dialog = p.dialog(PRINT_DV1)
    jobs = len(s.cups.jobs(FORM_QUEUE))
    print_dialog_ok(s, p, dialog, page_downs=2, shot="print-dialog-page-3")
    pdf = s.cups.take(FORM_QUEUE, "seite-3.pdf", jobs)
    expect_equal(pdf_pages(pdf), 1, "pages of page 3")
    check_page(pdf, 1, dv1_texts(s, 3, PAGE3, PAGE3_ALIGNED), corner, dv1_marks(False), "page 3")
    expect_equal(s.cups.jobs(DEFAULT_QUEUE), [], "jobs on the default printer")

    # A printer that takes no jobs: the clerk is told, and the program goes on.
    s.cups.run("cupsreject", FORM_QUEUE, check=True)
    p.focus(main)
    s.desktop.key("ctrl+p")
    confirm_margins(s, p, MARGINS_DV1, "margins-refused")
    print_dialog_ok(s, p, p.dialog(PRINT_DV1))
    box = p.message_box()
    s.desktop.screenshot("refused")
    p.focus(box)
    s.desktop.key("Return")
    p.gone(box)
    s.cups.run("cupsaccept", FORM_QUEUE, check=True)
    s.desktop.key("alt+F4")
    expect_equal(p.wait_exit(), 0, "exit code")


def scenario_print_margin_offset(s):
    """The margins sheet before printing: "R" clicked three times and "U" twice move the
    first sheet 1.5 mm right and 1 mm down; the PDF printer's file (named in its save
    dialog) has the texts and marks moved by that much, and the offsets are stored."""
    path = s.write_aef("rand.aef", {i: t for i, t in FIRST_SHEET.items()})
    p, main = open_document(s, path, "rand.aef")
    s.desktop.key("ctrl+p")
    sheet = p.dialog(MARGINS_EH)
    buttons = margin_buttons(s, sheet, "margins")
    for _ in range(3):
        s.desktop.click(*buttons["R"])
    for _ in range(2):
        s.desktop.click(*buttons["U"])
    s.desktop.screenshot("margins-moved")
    # Return on the focused "U" would click it once more: first on to the check box.
    p.focus(sheet)
    s.desktop.key("Tab", "Return")
    p.gone(sheet)
    dialog = p.dialog(PRINT_EH)
    # Whatever printers the machine has, the PDF printer is chosen in the print setup.
    choose_printer(s, p, dialog, PDF_PRINTER, "print-setup")
    confirm_margins(s, p, MARGINS_EH, "margins-again")
    dialog = p.dialog(PRINT_EH)
    print_dialog_ok(s, p, dialog, shot="print-dialog-pdf")
    save = p.dialog(PDF_DIALOG)
    s.desktop.screenshot("pdf-file-dialog")
    pdf = os.path.join(s.docs, "rand-verschoben.pdf")
    p.focus(save)
    s.desktop.key("ctrl+a")
    s.desktop.type(pdf)
    s.desktop.key("Return")
    p.gone(save)
    s.wait_file(pdf)
    wait_until("the whole PDF", lambda: open(pdf, "rb").read().rstrip().endswith(b"%%EOF"), timeout=30)
    expect_equal(pdf_pages(pdf), 1, "pages")
    texts = {w: (edge, x + 15, top + 10)
             for w, (edge, x, top) in eh_texts(s, 1, FIRST_SHEET, FIRST_SHEET_ALIGNED).items()}
    # The PDF printer has no margins: the paper's corner is the origin.
    check_page(pdf, 1, texts, (0.0, 0.0), eh_marks(True, 15, 10), "the first sheet moved")
    s.desktop.key("alt+F4")
    expect_equal(p.wait_exit(), 0, "exit code")
    registry = open(os.path.join(s.registry, "user.reg"), encoding="utf-8", errors="replace").read()
    expect('"Left_Margin_EH"=dword:0000000f' in registry, "Left_Margin_EH not stored as 15")
    expect('"Top_Margin_EH"=dword:0000000a' in registry, "Top_Margin_EH not stored as 10")


def ipp_attribute(name, value):
    """An attribute as CUPS stores it: the name, the value's length in two bytes, the value."""
    return name.encode() + len(value).to_bytes(2, "big") + value.encode()


def scenario_print_setup_manual_feed(s):
    """The clerk feeds the forms by hand: File > Print setup, the printer with two paper
    sources chosen by typing its name, "Quelle" set to the manual feed (Alt+Q, Down), OK;
    then Ctrl+P prints the first sheet onto that printer, and its job carries the manual
    feed. The setup shows the manual feed again when it is opened once more."""
    s.start_cups()
    path = s.write_aef("handeinzug.aef", {i: t for i, t in FIRST_SHEET.items()})
    p, main = open_document(s, path, "handeinzug.aef")
    s.desktop.key("alt+d")
    s.desktop.key("c")
    setup = p.dialog(PRINT_SETUP)
    p.focus(setup)
    s.desktop.type(TRAYS_QUEUE)
    s.desktop.key("alt+q")
    s.desktop.key("Down")
    s.desktop.screenshot("print-setup-manual-feed")
    s.desktop.key("Return")
    p.gone(setup)

    p.focus(main)
    s.desktop.key("ctrl+p")
    confirm_margins(s, p, MARGINS_EH, "margins")
    dialog = p.dialog(PRINT_EH)
    jobs = len(s.cups.jobs(TRAYS_QUEUE))
    kept = len(s.cups.job_files())
    print_dialog_ok(s, p, dialog, shot="print-dialog-trays")
    pdf = s.cups.take(TRAYS_QUEUE, "handeinzug.pdf", jobs)
    expect_equal(pdf_pages(pdf), 1, "pages of the first sheet")
    expect(ipp_attribute("InputSlot", "Manual") in s.cups.job_attributes(kept),
           "the job does not carry the manual feed (InputSlot=Manual)")
    expect_equal(s.cups.jobs(DEFAULT_QUEUE), [], "jobs on the default printer")

    p.focus(main)
    s.desktop.key("alt+d")
    s.desktop.key("c")
    setup = p.dialog(PRINT_SETUP)
    s.desktop.screenshot("print-setup-again")
    p.focus(setup)
    s.desktop.key("Escape")
    p.gone(setup)
    s.desktop.key("alt+F4")
    expect_equal(p.wait_exit(), 0, "exit code")


SUMS = {185: "1.234,56", 207: "2.469,12"}   # item 3's box 47 sum and the sheet's total


def scenario_print_outside_printable_area(s):
    """A continuation sheet whose last line (item 3's box 47 sum and the sheet total) lies
    below the printable area of a printer whose area starts 12.7 mm below the paper's edge:
    Ctrl+P, the second page chosen, and before anything is sent a message names the boxes;
    Escape there sends nothing. Printed again and confirmed with Return, the page goes out
    with the texts that fit."""
    s.start_cups()
    path = os.path.join(s.docs, "unten.aef")
    boxes = [f"2:{i}={t}" for i, t in SUMS.items()] + [f"2:{i}={t}" for i, t in SHEET.items()]
    s.tool("write", path, "0", *boxes)
    p, main = open_document(s, path, "unten.aef")

    def print_sheet(answer, shot):
        p.focus(main)
        s.desktop.key("ctrl+p")
        confirm_margins(s, p, MARGINS_EH, f"margins-{shot}")
        jobs = len(s.cups.jobs(DEFAULT_QUEUE))
        print_dialog_ok(s, p, p.dialog(PRINT_EH), page_downs=1)
        box = p.message_box()
        s.desktop.screenshot(shot)
        expect_equal(len(s.cups.jobs(DEFAULT_QUEUE)), jobs, "jobs sent before the clerk answered")
        p.focus(box)
        s.desktop.key(answer)
        p.gone(box)
        return jobs

    jobs = print_sheet("Escape", "outside-cancelled")
    # Cancelled: the program goes on with nothing sent.
    p.wait_title(f"{APP} - unten.aef")
    expect_equal(len(s.cups.jobs(DEFAULT_QUEUE)), jobs, "jobs after Cancel")
    jobs = print_sheet("Return", "outside-printed")
    pdf = s.cups.take(DEFAULT_QUEUE, "unten.pdf", jobs)
    words = [w[0] for w in pdf_words(pdf, 1)]
    expect(all(t in words for t in SHEET.values()), f"the texts that fit are not all printed: {words}")
    s.desktop.key("alt+F4")
    expect_equal(p.wait_exit(), 0, "exit code")


FONT_SIZES = "Schriftgrößen für Druck"


def scenario_print_font_factor(s):
    """The clerk's printer prints small: "Druckerschriftgrößen korrigieren..." raised to
    120 % names box 20, whose "FOB Shanghi" would run onto a second line, and stores the
    factor only after "Ja"; Ctrl+P then shows that message before the margins sheet and the
    print dialog, and Escape there prints nothing. Back at 95 % the factor is stored without
    a question and Ctrl+P goes straight on to printing."""
    path = s.write_aef("fob.aef", {36: "FOB Shanghi"})
    p, main = open_document(s, path, "fob.aef")

    def set_factor(percent, shot):
        p.focus(main)
        s.desktop.key("alt+o")
        s.desktop.key("d")
        sizes = p.dialog(FONT_SIZES)
        p.focus(sizes)
        s.desktop.key("ctrl+a")
        s.desktop.type(str(percent))
        s.desktop.screenshot(shot)
        s.desktop.key("Return")
        return sizes

    def dialogs_open():
        return [w["title"] for w in p.windows() if not w["title"].startswith(APP + " - ")]

    sizes = set_factor(120, "factor-120")
    box = p.message_box()
    s.desktop.screenshot("factor-120-boxes")
    p.focus(box)
    s.desktop.key("Return")                     # "Ja"
    p.gone(box)
    p.gone(sizes)
    registry = os.path.join(s.registry, "user.reg")
    wait_until("the factor 120 stored", lambda: '"PrinterFontFactor"=dword:00000078' in
               open(registry, encoding="utf-8", errors="replace").read(), timeout=30)

    p.focus(main)
    s.desktop.key("ctrl+p")
    box = p.message_box()
    s.desktop.screenshot("print-120-boxes")
    expect_equal(dialogs_open(), [APP], "the windows while the message about box 20 is shown")
    p.focus(box)
    s.desktop.key("Escape")
    p.gone(box)
    p.wait_title(f"{APP} - fob.aef")
    expect_equal(dialogs_open(), [], "the windows after going back")

    sizes = set_factor(95, "factor-95")
    p.gone(sizes)
    expect_equal(dialogs_open(), [], "the windows after the factor 95 was stored")
    p.focus(main)
    s.desktop.key("ctrl+p")
    sheet = p.dialog(MARGINS_EH)
    expect_equal(dialogs_open(), [MARGINS_EH], "the windows when printing at 95 %")
    p.focus(sheet)
    s.desktop.key("Return")
    p.gone(sheet)
    dialog = p.dialog(PRINT_EH)
    s.desktop.screenshot("print-95-dialog")
    p.focus(dialog)
    s.desktop.key("Escape")
    p.gone(dialog)
    s.desktop.key("alt+F4")
    expect_equal(p.wait_exit(), 0, "exit code")


SCENARIOS = {name[len("scenario_"):]: f for name, f in globals().items() if name.startswith("scenario_")}
NEEDS_CUPS = {"print_einheitspapier", "print_dv1", "print_setup_manual_feed", "print_outside_printable_area"}


if __name__ == "__main__":
    wanted = sys.argv[-1]
    if wanted in NEEDS_CUPS:
        why = cups_missing()
        if why:
            print(f"skipped {wanted}: {why}")
            sys.exit(SKIPPED)
    sys.exit(run_main(SCENARIOS, PrintSession, ["--aeftool", "--dv1tool"], SCENARIO_SECONDS))
