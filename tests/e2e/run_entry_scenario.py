#!/usr/bin/env python3
"""End-to-end scenarios of the boxes' pickers and master data on the real desktop: F2 in a
box opens its dialog, the clerk picks or enters there, and the answer lands in the boxes;
the master-data tables on disk hold what was entered; a changed field definition restarts
the program and is in effect afterwards.

    run_entry_scenario.py --program P --aeftool T --workdir DIR SCENARIO
"""

import os
import struct
import sys

sys.dont_write_bytecode = True  # nothing written into the source folder
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Failure, wait_until  # noqa: E402
from box_indices import BOX2, BOX2_NUMBER  # noqa: E402
from scenario_checks import expect, expect_equal  # noqa: E402
from scenario_program import APP, START_DIALOG  # noqa: E402
from scenario_runner import run_main  # noqa: E402
from scenario_session import Session, file_state  # noqa: E402

DATA_FOLDER = "Tarvola-Dozave"
# First-sheet boxes.
BOX3A = 11
BOX8_NUMBER, BOX8 = 17, 18
BOX15, BOX15A = 26, 27
BOX17A, BOX17 = 29, 32
BOX24A, BOX24B = 43, 44
BOX31 = 52
BOX33 = [54, 55, 56, 57, 58]
BOX34A, BOX34B = 59, 60

# Dialog templates: size and control rectangles in dialog units, for clicking the controls
# as a clerk does.
ADDRESS_TEMPLATE = (300, 164)
ADDRESS_CUSTOMS_NUMBER = (145, 94, 148, 12)
ADDRESS_NEW = (221, 114, 72, 14)
ADDRESS_EDIT = (145, 114, 72, 14)
TRANSACTION_TEMPLATE = (227, 185)
TRANSACTION_ROW_TEXT = (50, 7, 170, 64)
TRANSACTION_DIGIT_TEXT = (50, 80, 170, 64)
GOODS_TEMPLATE = (380, 248)
GOODS_DESCRIPTION = (12, 130, 240, 86)
GOODS_CODE_PARTS = [(258, 140, 34, 12), (294, 140, 14, 12), (310, 140, 20, 12), (332, 140, 20, 12),
                    (354, 140, 14, 12)]
GOODS_OK = (5, 228, 60, 14)
GOODS_NEW = (247, 228, 64, 14)
GOODS_EDIT_SAVE = (315, 228, 60, 14)


class EntrySession(Session):
    """The session of run_scenario.py; it also ends, by process id, the instances that the
    program started itself."""

    def __init__(self, args):
        super().__init__(args)
        self.started_by_program = []

    def close(self):
        for pid in self.started_by_program:
            if process_alive(pid):
                try:
                    os.kill(pid, 15)
                    wait_until(f"process {pid} to end", lambda: not process_alive(pid), timeout=5)
                except (OSError, Failure):
                    try:
                        os.kill(pid, 9)
                    except OSError:
                        pass
        super().close()

    @property
    def data_folder(self):
        return os.path.join(self.home, "Documents", DATA_FOLDER)

    def table(self, name):
        """The path of a master-data table in the data folder, its name in any case."""
        folder = self.data_folder
        if os.path.isdir(folder):
            for entry in os.listdir(folder):
                if entry.lower() == name.lower():
                    return os.path.join(folder, entry)
        return None

    def click_control(self, window, template, rect):
        """Clicks the middle of a dialog control given in the template's dialog units."""
        x, y, w, h = self.desktop.geometry(window["id"])
        sx, sy = w / template[0], h / template[1]
        cx, cy = rect[0] + rect[2] / 2, rect[1] + rect[3] / 2
        self.desktop.click(int(x + cx * sx), int(y + cy * sy))


def process_alive(pid):
    """True while the process runs; a zombie counts as ended."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def read_dbf(path):
    """A dBASE III table read from its bytes: (field list [(name, type, width)], records
    [(deleted, {name: text})]); texts decoded from code page 1252 without trailing blanks."""
    with open(path, "rb") as f:
        data = f.read()
    expect(len(data) >= 32 and data[0] == 0x03, f"{path} is no dBASE III table")
    count, header, length = struct.unpack_from("<IHH", data, 4)
    fields, pos = [], 32
    while data[pos] != 0x0D:
        name = data[pos:pos + 11].split(b"\0", 1)[0].decode("ascii")
        fields.append((name, chr(data[pos + 11]), data[pos + 16]))
        pos += 32
    expect(header >= pos + 1, f"header length {header} cuts the field list")
    expect_equal(length, 1 + sum(w for _, _, w in fields), "record length")
    records = []
    for n in range(count):
        start = header + n * length
        raw = data[start:start + length]
        expect_equal(len(raw), length, f"size of record {n + 1}")
        values, at = {}, 1
        for name, _, width in fields:
            values[name] = raw[at:at + width].decode("cp1252").rstrip(" ")
            at += width
        records.append((raw[0:1] == b"*", values))
    return fields, records


def read_binary_value(path, key, name):
    """A REG_BINARY value of a registry file in Wine's format (hex:xx,xx,... with
    backslash continuation lines), as bytes; None when missing."""
    current, wanted = None, key.lower()
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    i = 0
    while i < len(lines):
        line = lines[i]
        if line.startswith("["):
            current = line[1:line.rindex("]")].replace("\\\\", "\\").lower()
        elif current == wanted and line.lower().startswith(f'"{name.lower()}"=hex:'):
            raw = line.split("=hex:", 1)[1]
            while raw.endswith("\\"):
                i += 1
                raw = raw[:-1] + lines[i].strip()
            return bytes(int(b, 16) for b in raw.split(",") if b)
        i += 1
    return None


def open_document(s, name, boxes=None):
    path = s.write_aef(name, boxes)
    p = s.start(path)
    main = p.main_window()
    p.wait_title(f"{APP} - {name}")
    p.focus(main)
    s.map_sheet("opened")
    return p, main, path


def wait_active(s, p, window, what):
    """The window the program opened has the keyboard focus by itself, as a clerk expects
    after a key or a click; nobody activates it for the program."""
    try:
        wait_until(f"{what} to have the focus", lambda: s.desktop.active_window() == window["id"], timeout=10)
    except Failure:
        active = s.desktop.active_window()
        titles = [w["title"] for w in s.desktop.windows() if w["id"] == active]
        raise Failure(f"{what} opened without the focus; the active window is {titles or active}") from None


def save(s, path):
    before = file_state(path)
    s.desktop.key("ctrl+s")
    s.wait_file(path, since=before)
    return s.read_aef(path)


def answer_message_box(s, p, key, name):
    box = p.message_box()
    wait_active(s, p, box, f"the message box ({name})")
    s.desktop.screenshot(name)
    s.desktop.key(key)
    p.gone(box)


# ---------------------------------------------------------------------------------------
# Scenarios

def scenario_address_into_box8(s):
    """F2 in box 8 without an address table: the table is made on request, the address
    master data opens, a new address is entered and stored, and "Übernehmen" writes it and
    its customs number into box 8; the table on disk holds the new record."""
    address = ["Müller & Söhne GmbH", "Große Straße 5", "80331 München"]
    number = "DE4711-0815"
    p, main, path = open_document(s, "adresse.aef")
    s.click_box(BOX8)
    s.wait_editing(BOX8)
    s.desktop.key("F2")
    answer_message_box(s, p, "Return", "table-missing")        # "... wurde nicht gefunden."
    answer_message_box(s, p, "alt+j", "create-table")          # "Soll die Datenbankdatei neu erstellt werden?"
    dialog = p.dialog("Adressdaten")
    wait_active(s, p, dialog, "the address master data")
    s.desktop.screenshot("address-first-entry")
    table = s.table("Adress1.dbf")
    expect(table is not None, f"no address table in {s.data_folder}")
    fields, records = read_dbf(table)
    expect_equal([f[0] for f in fields], ["ADRESS1", "ADRESS2", "ADRESS3", "ADRESS4", "ZOLLNR"], "address fields")
    expect_equal([r[1]["ADRESS1"] for r in records], ["Erster Eintrag"], "the new table's entries")

    s.click_control(dialog, ADDRESS_TEMPLATE, ADDRESS_NEW)
    s.desktop.type("\n".join(address))         # Return makes a new line in the address
    s.click_control(dialog, ADDRESS_TEMPLATE, ADDRESS_CUSTOMS_NUMBER)
    s.desktop.type(number)
    s.desktop.screenshot("address-typed")
    before = file_state(table)
    s.desktop.key("Return")                    # "Speichern"
    s.wait_file(table, since=before)
    s.desktop.screenshot("address-stored")
    _, records = read_dbf(table)
    expect_equal(len(records), 2, "entries in the address table")
    expect_equal(records[1][1], {"ADRESS1": address[0], "ADRESS2": address[1], "ADRESS3": address[2],
                                 "ADRESS4": "", "ZOLLNR": number}, "the stored address")
    s.desktop.key("Return")                    # "Übernehmen" takes the entry just stored
    p.gone(dialog)
    saved = save(s, path)
    expect_equal(saved.get((1, BOX8)), "\r\n".join(address), "box 8")
    expect_equal(saved.get((1, BOX8_NUMBER)), number, "box 8, customs number")
    s.desktop.screenshot("box8-filled")


def write_address_table(path, first_lines):
    """An address table as another program leaves it: one record per first line."""
    widths = [("ADRESS1", 80), ("ADRESS2", 80), ("ADRESS3", 80), ("ADRESS4", 80), ("ZOLLNR", 25)]
    header = bytearray(32)
    header[0] = 0x03
    struct.pack_into("<IHH", header, 4, len(first_lines), 32 * len(widths) + 33, 1 + sum(w for _, w in widths))
    for name, width in widths:
        descriptor = bytearray(32)
        descriptor[0:len(name)] = name.encode("ascii")
        descriptor[11] = ord("C")
        descriptor[16] = width
        header += descriptor
    header += b"\x0d"
    records = b"".join(b" " + line.encode("cp1252").ljust(4 * 80 + 25) for line in first_lines)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(bytes(header) + records + b"\x1a")


def append_address_as_colleague(path, first_line):
    """Another program appends an entry under the table's write lock, as this one does."""
    import fcntl
    with open(path, "r+b") as f:
        fcntl.lockf(f, fcntl.LOCK_EX)
        data = f.read()
        count, header, length = struct.unpack_from("<IHH", data, 4)
        f.seek(header + count * length)
        f.write(b" " + first_line.encode("cp1252").ljust(length - 1) + b"\x1a")
        f.seek(4)
        f.write(struct.pack("<I", count + 1))
        f.flush()
        fcntl.lockf(f, fcntl.LOCK_UN)


def scenario_address_shared_table(s):
    """The address table is shared: while the clerk has the address master data open, a
    colleague's program appends an entry. An address of five lines is refused with a
    warning; shortened to four it is stored after the colleague's entry, never over it, and
    the list shows both; "Übernehmen" writes it into box 8."""
    table = os.path.join(s.data_folder, "Adress1.dbf")
    write_address_table(table, ["Erster Eintrag"])
    p, main, path = open_document(s, "geteilt.aef")
    s.click_box(BOX8)
    s.wait_editing(BOX8)
    s.desktop.key("F2")
    dialog = p.dialog("Adressdaten")
    wait_active(s, p, dialog, "the address master data")
    append_address_as_colleague(table, "Kollege & Co")

    s.click_control(dialog, ADDRESS_TEMPLATE, ADDRESS_NEW)
    s.desktop.type("Zeile 1\nZeile 2\nZeile 3\nZeile 4\nZeile 5")
    s.click_control(dialog, ADDRESS_TEMPLATE, ADDRESS_CUSTOMS_NUMBER)
    before = file_state(table)
    s.desktop.key("Return")                    # "Speichern"
    answer_message_box(s, p, "Return", "five-lines-refused")    # "Eine Adresse fasst nur 4 Zeilen. ..."
    expect_equal(file_state(table), before, "the table after the refused address")
    s.desktop.key(*["BackSpace"] * 8)          # the warning left the cursor after "Zeile 5"
    s.desktop.screenshot("address-shortened")
    s.click_control(dialog, ADDRESS_TEMPLATE, ADDRESS_CUSTOMS_NUMBER)
    s.desktop.key("Return")
    s.wait_file(table, since=before)
    s.desktop.screenshot("address-after-colleague")
    _, records = read_dbf(table)
    expect_equal([r[1]["ADRESS1"] for r in records], ["Erster Eintrag", "Kollege & Co", "Zeile 1"],
                 "entries in the shared address table")
    expect_equal(records[2][1]["ADRESS4"], "Zeile 4", "the fourth line stored")
    s.desktop.key("Return")                    # "Übernehmen"
    p.gone(dialog)
    saved = save(s, path)
    expect_equal(saved.get((1, BOX8)), "Zeile 1\r\nZeile 2\r\nZeile 3\r\nZeile 4", "box 8")


def scenario_country_pick_box15(s):
    """F2 in box 15 opens "Versendungsland" on the country the box names; OK writes name and
    code into box 15 and 15 A. A second F2 opens on that code; a country typed into the name
    list and one arrow key down is taken. F2 in box 17 A takes the code typed there."""
    p, main, path = open_document(s, "land.aef")
    s.click_box(BOX15)
    s.wait_editing(BOX15)
    s.desktop.type("öster")
    s.desktop.key("F2")
    dialog = p.dialog("Versendungsland")
    wait_active(s, p, dialog, "the country picker")
    s.desktop.screenshot("picker-preselected")
    s.desktop.key("Return")
    p.gone(dialog)
    saved = save(s, path)
    expect_equal((saved.get((1, BOX15)), saved.get((1, BOX15A))), ("Österreich", "AT"), "box 15 and 15 A")

    s.click_box(BOX15A)
    s.wait_editing(BOX15A)
    s.desktop.key("F2")
    dialog = p.dialog("Versendungsland")
    wait_active(s, p, dialog, "the country picker")
    s.desktop.key("Tab")                       # from the code list to the name list
    s.desktop.type("Schweden")
    s.desktop.key("Down")                      # the name after "Schweden"
    s.desktop.screenshot("picker-typed")
    s.desktop.key("Return")
    p.gone(dialog)
    saved = save(s, path)
    expect_equal((saved.get((1, BOX15)), saved.get((1, BOX15A))), ("Schweiz", "CH"), "box 15 and 15 A")

    s.click_box(BOX17A)
    s.wait_editing(BOX17A)
    s.desktop.type("dk")
    s.desktop.key("F2")
    dialog = p.dialog("Bestimmungsland")
    wait_active(s, p, dialog, "the country picker")
    s.desktop.key("Return")
    p.gone(dialog)
    saved = save(s, path)
    expect_equal((saved.get((1, BOX17A)), saved.get((1, BOX17))), ("DK", "Dänemark"), "box 17 A and 17")
    s.desktop.screenshot("boxes-filled")


def control_ink(s, window, template, rect, shot):
    """The dark pixels of a dialog control given in the template's dialog units: a set of
    (x, y) relative to the control, so that two pictures of it can be compared."""
    x, y, w, h = s.desktop.geometry(window["id"])
    sx, sy = w / template[0], h / template[1]
    left, top = int(x + rect[0] * sx), int(y + rect[1] * sy)
    width, height = int(rect[2] * sx), int(rect[3] * sy)
    return {(cx, cy) for cy in range(height) for cx in range(width)
            if sum(shot.pixel(left + cx, top + cy)) < 300}


def scenario_nature_of_transaction_box24(s):
    """F2 in box 24 opens "Art des Geschäfts" on the row the box holds, "3 1", with the
    meaning of the row and of its first digit written beside the list. The arrow key down
    shows the next row's meaning under the same first digit; End goes to "9 9", whose first
    digit has a meaning of its own; Return writes 9 and 9 into box 24."""
    p, main, path = open_document(s, "geschaeft.aef", {BOX24A: "3", BOX24B: "1"})
    s.click_box(BOX24A)
    s.wait_editing(BOX24A)
    s.desktop.key("F2")
    dialog = p.dialog("Art des Geschäfts")
    wait_active(s, p, dialog, "the picker of box 24")

    def meanings(shot_name, keep=True):
        shot = s.desktop.screenshot(shot_name, keep=keep)
        return (control_ink(s, dialog, TRANSACTION_TEMPLATE, TRANSACTION_ROW_TEXT, shot),
                control_ink(s, dialog, TRANSACTION_TEMPLATE, TRANSACTION_DIGIT_TEXT, shot))

    row31, digit3 = meanings("opened-on-3-1")
    expect(len(row31) > 100, "no meaning of the row \"3 1\" beside the list")
    expect(len(digit3) > 100, "no meaning of the first digit 3 beside the list")
    s.desktop.key("Down")
    wait_until("the meaning of \"3 2\"", lambda: meanings("on-3-2", False) != (row31, digit3))
    row32, digit3_again = meanings("on-3-2")
    expect(len(row32) > 100 and row32 != row31, "the row's meaning did not change with the row")
    expect_equal(digit3_again, digit3, "the meaning of the first digit 3")
    s.desktop.key("End")
    wait_until("the meaning of \"9 9\"", lambda: meanings("on-9-9", False)[1] != digit3)
    s.desktop.screenshot("on-9-9")
    s.desktop.key("Return")
    p.gone(dialog)
    p.focus(main)
    saved = save(s, path)
    expect_equal((saved.get((1, BOX24A)), saved.get((1, BOX24B))), ("9", "9"), "box 24 A and B")


def scenario_goods_master_data(s):
    """Stammdaten from the Optionen menu on an empty goods table: a new record typed and
    stored, then edited; F2 in box 31 picks it into boxes 31, 33 and 34."""
    description = ["Schrauben aus Edelstahl", "M8 x 40, 500 Stück"]
    code = ["73181595", "10", "2000", "3000", "4"]
    origin = ["CN", "09"]
    p, main, path = open_document(s, "waren.aef")
    s.desktop.key("alt+o")
    s.desktop.key("m")                         # "Sta&mmdaten..."
    dialog = p.dialog("Stammdateneingabe")
    wait_active(s, p, dialog, "the goods master data")
    table = s.table("Artikel1.dbf")
    expect(table is not None, f"no goods table in {s.data_folder}")
    expect_equal(read_dbf(table)[1], [], "records of the new goods table")
    # An empty table opens on a new record, the focus in the description.
    s.desktop.type("\n".join(description))
    s.click_control(dialog, GOODS_TEMPLATE, GOODS_CODE_PARTS[0])
    s.desktop.type(code[0])
    for text in code[1:] + origin:
        s.desktop.key("Tab")
        s.desktop.type(text)
    s.desktop.screenshot("goods-typed")
    before = file_state(table)
    s.click_control(dialog, GOODS_TEMPLATE, GOODS_EDIT_SAVE)      # "Speichern"
    s.wait_file(table, since=before)
    fields, records = read_dbf(table)
    expect_equal([f[0] for f in fields], ["WBESCH1", "WNR1", "WNR2", "WNR3", "WNR4", "WNR5", "LAND1", "LAND2"],
                 "goods fields")
    stored = {"WBESCH1": "\r\n".join(description), "WNR1": code[0], "WNR2": code[1], "WNR3": code[2],
              "WNR4": code[3], "WNR5": code[4], "LAND1": origin[0], "LAND2": origin[1]}
    expect_equal([r[1] for r in records], [stored], "the goods table after storing")
    s.desktop.screenshot("goods-stored")

    # Edited: commodity-code part 3 changes; the record is rewritten, none added.
    s.click_control(dialog, GOODS_TEMPLATE, GOODS_EDIT_SAVE)      # "Editieren"
    s.click_control(dialog, GOODS_TEMPLATE, GOODS_CODE_PARTS[2])
    s.desktop.key("ctrl+a")
    s.desktop.type("2001")
    code[2] = stored["WNR3"] = "2001"
    before = file_state(table)
    s.click_control(dialog, GOODS_TEMPLATE, GOODS_EDIT_SAVE)      # "Speichern"
    s.wait_file(table, since=before)
    expect_equal([r[1] for r in read_dbf(table)[1]], [stored], "the goods table after editing")
    s.desktop.screenshot("goods-edited")
    s.click_control(dialog, GOODS_TEMPLATE, GOODS_OK)
    p.gone(dialog)

    p.focus(main)
    s.click_box(BOX31)
    s.wait_editing(BOX31)
    s.desktop.key("F2")
    dialog = p.dialog("Stammdatenauswahl")
    wait_active(s, p, dialog, "the goods selection")
    s.desktop.screenshot("goods-selection")
    s.desktop.key("Return")                    # "Übernehmen"
    p.gone(dialog)
    saved = save(s, path)
    expect_equal(saved.get((1, BOX31)), "\r\n".join(description), "box 31")
    expect_equal([saved.get((1, f), "") for f in BOX33], code, "box 33")
    expect_equal([saved.get((1, BOX34A), ""), saved.get((1, BOX34B), "")], origin, "box 34")
    s.desktop.screenshot("boxes-filled")


GOODS_FIELDS = [("WBESCH1", 254), ("WNR1", 8), ("WNR2", 2), ("WNR3", 4), ("WNR4", 4), ("WNR5", 1),
                ("LAND1", 3), ("LAND2", 3)]


def write_goods_table(path, records):
    """A goods table in the current layout, written as another program would."""
    length = 1 + sum(w for _, w in GOODS_FIELDS)
    header = 32 * len(GOODS_FIELDS) + 33
    out = bytearray(struct.pack("<BBBBIHH", 3, 126, 12, 16, len(records), header, length) + bytes(20))
    for name, width in GOODS_FIELDS:
        out += name.encode("ascii").ljust(11, b"\0") + b"C" + bytes(4) + bytes([width, 0]) + bytes(14)
    out += b"\r"
    for values in records:
        out += b" "
        for (_, width), value in zip(GOODS_FIELDS, values):
            out += value.encode("cp1252").ljust(width, b" ")
    out += b"\x1a"
    with open(path, "wb") as f:
        f.write(bytes(out))


def scenario_goods_picker_typing(s):
    """F2 in box 31 on a goods table of 20,000 records: the selection opens with every record
    listed, typing the first letters of a description in the list chooses the first record
    they begin, and "Übernehmen" writes it into boxes 31, 33 and 34."""
    records = [[f"Ware {i:05d}\r\nKarton", f"{84000000 + i:08d}", "10", "0000", "0000", "0", "CN", ""]
               for i in range(20000)]
    records[12345] = ["Kabeltrommel 50 m\r\nmit Schutzkontakt", "85444290", "00", "1000", "0000", "0", "DE", "09"]
    records[777] = ["Kabelbinder", "39269097", "90", "0000", "0000", "0", "TW", ""]
    os.makedirs(s.data_folder, exist_ok=True)
    write_goods_table(os.path.join(s.data_folder, "ARTIKEL1.DBF"), records)
    p, main, path = open_document(s, "auswahl.aef")
    s.click_box(BOX31)
    s.wait_editing(BOX31)
    s.desktop.key("F2")
    dialog = p.dialog("Stammdatenauswahl")
    wait_active(s, p, dialog, "the goods selection")
    s.desktop.screenshot("goods-selection-large")
    s.desktop.type("kabelt")                   # into the description list, which has the focus
    s.desktop.screenshot("goods-selection-typed")
    s.desktop.key("Return")                    # "Übernehmen"
    p.gone(dialog)
    saved = save(s, path)
    expect_equal(saved.get((1, BOX31)), "Kabeltrommel 50 m\r\nmit Schutzkontakt", "box 31")
    expect_equal([saved.get((1, f), "") for f in BOX33], ["85444290", "00", "1000", "0000", "0"], "box 33")
    expect_equal([saved.get((1, BOX34A), ""), saved.get((1, BOX34B), "")], ["DE", "09"], "box 34")
    s.desktop.screenshot("boxes-filled-from-large-table")


def scenario_goods_table_replaced(s):
    """While the goods master data is open, another program renames a restored copy of the
    goods table over it, as sync clients and restores do: a new record is stored into the
    file at the table's path, after the restored records. Then the table is renamed away:
    storing says so in a message, writes nothing anywhere, and OK does not say it again."""
    def goods(description):
        return [description, "84713000", "00", "1234", "5678", "9", "CN", "09"]

    os.makedirs(s.data_folder, exist_ok=True)
    table = os.path.join(s.data_folder, "ARTIKEL1.DBF")
    write_goods_table(table, [goods("Erste Ware")])
    p, main, path = open_document(s, "ersetzt.aef")
    s.desktop.key("alt+o")
    s.desktop.key("m")                         # "Sta&mmdaten..."
    dialog = p.dialog("Stammdateneingabe")
    wait_active(s, p, dialog, "the goods master data")
    restored = os.path.join(s.workdir, "sicherung.dbf")
    write_goods_table(restored, [goods("Erste Ware"), goods("Aus der Sicherung")])
    os.rename(restored, table)

    s.click_control(dialog, GOODS_TEMPLATE, GOODS_NEW)           # "Neuer Datensatz"
    s.desktop.type("Neue Ware")
    before = file_state(table)
    s.click_control(dialog, GOODS_TEMPLATE, GOODS_EDIT_SAVE)     # "Speichern"
    s.wait_file(table, since=before)
    expect_equal([r[1]["WBESCH1"] for r in read_dbf(table)[1]], ["Erste Ware", "Aus der Sicherung", "Neue Ware"],
                 "the replaced goods table after storing")
    s.desktop.screenshot("goods-stored-into-replaced-table")

    away = os.path.join(s.workdir, "weg.dbf")
    os.rename(table, away)
    moved = file_state(away)
    s.click_control(dialog, GOODS_TEMPLATE, GOODS_NEW)
    s.desktop.type("Verlorene Ware")
    s.click_control(dialog, GOODS_TEMPLATE, GOODS_EDIT_SAVE)
    answer_message_box(s, p, "Return", "goods-table-vanished")  # "... ist nicht mehr vorhanden ..."
    expect(not os.path.exists(table), "a goods table was made again at the old path")
    expect_equal(file_state(away), moved, "the table renamed away")
    s.click_control(dialog, GOODS_TEMPLATE, GOODS_OK)           # saves again: no second message
    p.gone(dialog)
    expect(not os.path.exists(table), "a goods table was made again at the old path")
    expect_equal(file_state(away), moved, "the table renamed away")


def scenario_field_definition_restart(s):
    """Box 2 of form 0737/0738 made "nicht editierbar" in the field-definition editor: OK
    stores the tables, a new instance of the program starts and this one ends; in the new
    one box 2 is stepped over and takes no click, and the registry holds the change."""
    p, main, path = open_document(s, "felder.aef")
    # Editable before the change.
    s.click_box(BOX2)
    s.wait_editing(BOX2)
    s.desktop.key("alt+o")
    for _ in range(4):                         # Stammdaten, Formularvorgaben, Ränder, Druckerschriftgrößen
        s.desktop.key("Down")
    s.desktop.key("Return")                    # "Formularfelder definieren..."
    answer_message_box(s, p, "Return", "close-documents-notice")
    dialog = p.dialog("Felddefinitionen anpassen")
    wait_active(s, p, dialog, "the field-definition editor")
    p.wait_title(APP)                          # the document was closed before
    s.desktop.key("Tab")                       # from the form list to the field list
    for _ in range(BOX2):                      # "Seite 1 - Feld 2"
        s.desktop.key("Down")
    s.desktop.key("alt+e")                     # "nicht &editierbar"
    s.desktop.screenshot("field-definition-changed")
    s.desktop.key("Return")                    # OK
    expect_equal(p.wait_exit(), 0, "exit code of the first instance")

    others = lambda w: w["pid"] not in (None, p.pid) and w["title"] == START_DIALOG  # noqa: E731
    start = s.desktop.wait_window("the restarted program's start dialog", None, others, timeout=40)
    pid = start["pid"]
    s.started_by_program.append(pid)
    expect_equal(os.path.realpath(f"/proc/{pid}/exe"), os.path.realpath(s.program), "the restarted program")
    with open(f"/proc/{pid}/cmdline", "rb") as f:
        expect_equal(len([a for a in f.read().split(b"\0") if a]), 1, "arguments of the restarted program")
    definitions = read_binary_value(os.path.join(s.registry, "user.reg"),
                                    "Software\\KWB\\Tarvola-Dozave\\EHForm_Defaults", "FieldDef_EH1")
    expect(definitions is not None and len(definitions) == 154 * 4, "no first-sheet field definitions stored")
    expect(definitions[BOX2 * 4 + 0] & 0x02, f"box 2 of 0737/0738 stored as {definitions[BOX2 * 4]:#x}")
    expect(not definitions[BOX2 * 4 + 1] & 0x02, "box 2 of 0747/0748 changed as well")

    s.desktop.activate(start["id"])
    s.desktop.key("Return")                    # 0737/0738
    s.desktop.wait_no_window("the start dialog to close", pid, lambda w: w["id"] == start["id"])
    main = s.desktop.wait_window("the restarted main window", pid,
                                 lambda w: (w["title"] or "").startswith(APP + " - ") and w["transient_for"] is None)
    s.desktop.activate(main["id"])
    s.map_sheet("restarted")
    s.click_box(BOX2_NUMBER)
    s.wait_editing(BOX2_NUMBER)
    # A click into box 2 only beeps now; the editor stays where it was.
    bells = s.desktop.bells.count
    s.click_box(BOX2)
    wait_until("a beep", lambda: s.desktop.bells.count > bells, timeout=10)
    s.wait_editing(BOX2_NUMBER)
    s.desktop.key("Tab")                       # steps over box 2
    s.wait_editing(BOX3A)
    s.desktop.screenshot("box2-skipped")
    # Entering box 3 numbered the boxes 3, 5 and 32: the document asks to be saved.
    s.desktop.key("alt+F4")
    prompt = s.desktop.wait_window("the save prompt", pid, lambda w: w["title"] == APP and "DIALOG" in w["type"])
    s.desktop.activate(prompt["id"])
    s.desktop.key("alt+n")
    wait_until("the restarted program to end", lambda: not process_alive(pid), timeout=30)


SCENARIOS = {name[len("scenario_"):]: f for name, f in globals().items() if name.startswith("scenario_")}


if __name__ == "__main__":
    sys.exit(run_main(SCENARIOS, EntrySession, ["--aeftool"]))
