#!/usr/bin/env python3
"""End-to-end scenarios of saving without losing anything: Save As with a name typed without
its extension, the same file open in two programs, a save onto a full disk, a save in place
killed inside its write, the file dialogs starting in the folder used last, and typed work
kept over a SIGTERM.

    run_save_scenario.py --program P --aeftool T --workdir DIR SCENARIO

The full-disk scenario mounts a small tmpfs inside its work folder; without root (or where
mounting is not allowed) it is skipped with exit code 77.
"""

import os
import signal
import stat
import subprocess
import sys
import tempfile
import urllib.parse

sys.dont_write_bytecode = True  # nothing written into the source folder
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Failure  # noqa: E402
from box_indices import BOX2  # noqa: E402
from scenario_checks import expect, expect_equal  # noqa: E402
from scenario_program import APP, OPEN_DIALOG, SAVE_DIALOG, START_DIALOG  # noqa: E402
from scenario_runner import run_main  # noqa: E402
from scenario_session import Session, file_state, unchanged  # noqa: E402

SKIPPED = 77
FULL_DISK = "full_disk_save"


def run(*args):
    return subprocess.run(list(args), stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=30)


class SaveSession(Session):
    """A session that can give its documents a small file system of their own."""

    def __init__(self, args):
        self.full = os.path.join(os.path.abspath(args.workdir), "voll")
        run("umount", self.full)  # left over by a run that was killed
        super().__init__(args)
        self.mounted = False

    def mount_full_disk(self, size="64k"):
        os.makedirs(self.full)
        r = run("mount", "-t", "tmpfs", "-o", f"size={size},mode=0755", "tmpfs", self.full)
        if r.returncode != 0:
            raise Failure(f"mount: {r.stdout.decode(errors='replace').strip()}")
        self.mounted = True

    def close(self):
        try:
            super().close()
        finally:
            if self.mounted:
                run("umount", self.full)


def scenario_save_as_without_extension(s):
    """A new document saved as "Einfuhr 4711" where "Einfuhr 4711.aef" exists: the question
    to replace comes; Nein leaves the file and the save dialog open. "Einfuhr 4712" is then
    saved as "Einfuhr 4712.aef"."""
    existing = s.write_aef("Einfuhr 4711.aef", {BOX2: "gestern"})
    with open(existing, "rb") as f:
        original = f.read()
    p = s.new_document()
    s.desktop.key("ctrl+s")
    save = p.dialog(SAVE_DIALOG)
    s.type_file_name(p, save, os.path.join(s.docs, "Einfuhr 4711"))
    box = p.message_box()
    s.desktop.screenshot("replace-question")
    p.focus(box)
    s.desktop.key("alt+n")
    p.gone(box)
    save = p.dialog(SAVE_DIALOG)
    expect(unchanged(existing, original), "Einfuhr 4711.aef was overwritten")
    s.type_file_name(p, save, os.path.join(s.docs, "Einfuhr 4712"))
    saved = os.path.join(s.docs, "Einfuhr 4712.aef")
    s.wait_file(saved)
    p.gone(save)
    p.wait_title(f"{APP} - Einfuhr 4712.aef")
    expect_equal(sorted(os.listdir(s.docs)), ["Einfuhr 4711.aef", "Einfuhr 4712.aef"], "files in the folder")
    expect(unchanged(existing, original), "Einfuhr 4711.aef was overwritten")


def scenario_same_file_twice(s):
    """akte.aef opened again in the same program brings its window back instead of a second
    copy. A second program saves the file; the first program's save then asks: Nein keeps
    the other's text, Ja writes its own."""
    path = s.write_aef("akte.aef", {BOX2: "alt"})
    first, main = s.open_document(path)
    s.desktop.key("ctrl+o")
    dialog = first.dialog(OPEN_DIALOG)
    s.type_file_name(first, dialog, path)
    first.gone(dialog)
    first.wait_title(f"{APP} - akte.aef")
    s.edit_box(BOX2, " von hier")

    second, other = s.open_document(path)
    s.edit_box(BOX2, " von dort")
    before = file_state(path)
    s.desktop.key("ctrl+s")
    s.wait_file(path, since=before)
    s.desktop.key("alt+F4")
    expect_equal(second.wait_exit(), 0, "exit code of the second program")
    expect_equal(s.read_aef(path).get((1, BOX2)), "alt von dort", "box 2 saved by the second program")

    save_over_changed_file(s, first, main, path, "changed-question", kept="alt von dort", written="alt von hier")
    # Saved and the only copy: closing it asks nothing and leaves no document.
    first.focus(main)
    s.desktop.key("ctrl+F4")
    first.wait_title(APP)


def access_list(path):
    r = run("getfacl", "--omit-header", "--numeric", "--absolute-names", path)
    return r.stdout.decode(errors="replace")


def save_over_changed_file(s, p, main, path, shot, kept, written):
    """Ctrl+S onto a file changed elsewhere asks first: Nein leaves box 2 of the file as `kept`,
    Ctrl+S again answered Ja writes `written` into it."""
    p.focus(main)
    s.desktop.key("ctrl+s")
    box = p.message_box()
    s.desktop.screenshot(shot)
    p.focus(box)
    s.desktop.key("alt+n")
    p.gone(box)
    expect_equal(s.read_aef(path).get((1, BOX2)), kept, "box 2 after Nein")
    p.focus(main)
    before = file_state(path)
    s.desktop.key("ctrl+s")
    box = p.message_box()
    p.focus(box)
    s.desktop.key("alt+j")
    s.wait_file(path, since=before)
    expect_equal(s.read_aef(path).get((1, BOX2)), written, "box 2 after Ja")


def scenario_shared_file_save(s):
    """A document shared with colleagues: its group, its permission bits, an access-list entry
    for a colleague and a second name (a hard link) in the colleague's folder all survive
    Ctrl+S, and the colleague's name shows the saved text."""
    path = s.write_aef("gemeinsam.aef", {BOX2: "alt"})
    colleague = os.path.join(s.workdir, "kollege")
    os.makedirs(colleague)
    other = os.path.join(colleague, "gemeinsam.aef")
    os.link(path, other)
    group = next((g for g in os.getgroups() if g != os.getegid()), 65534 if os.geteuid() == 0 else None)
    if group is not None:
        os.chown(path, -1, group)
    os.chmod(path, 0o640)
    listed = run("setfacl", "-m", "u:65534:rw", path).returncode == 0
    before = os.stat(path)
    acl = access_list(path)
    p, main = s.open_document(path)
    s.edit_box(BOX2, " von hier")
    state = file_state(path)
    s.desktop.key("ctrl+s")
    s.wait_file(path, since=state)
    p.wait_title(f"{APP} - gemeinsam.aef")
    s.desktop.screenshot("saved")
    after = os.stat(path)
    expect_equal(s.read_aef(other).get((1, BOX2)), "alt von hier", "box 2 under the colleague's name")
    expect_equal(after.st_ino, before.st_ino, "the file's inode")
    expect_equal(after.st_nlink, 2, "the file's names")
    expect_equal(after.st_gid, before.st_gid, "the file's group")
    expect_equal(oct(after.st_mode & 0o7777), oct(before.st_mode & 0o7777), "the file's permission bits")
    if listed:
        expect("user:65534:rw-" in access_list(path), "the colleague's access-list entry is gone")
        expect_equal(access_list(path), acl, "the file's access list")


def scenario_interrupted_save(s):
    """A colleague's hard-linked declaration, saved in place, whose save is killed inside its
    write (its journal is there): opening it tells the clerk that the save was cut off and
    which version the file holds, and the document opens whole, as one of the two versions,
    under both its names, with no journal left."""
    path = s.write_aef("unterbrochen.aef", {BOX2: "alt"})
    other = os.path.join(s.workdir, "kollege.aef")
    os.link(path, other)  # from now on every save writes the file in place
    journal = os.path.join(s.docs, ".unterbrochen.aef.save-journal")
    filler = [f"1:{i}={chr(ord('a') + i % 26) * 1000}" for i in range(20, 90)]
    env = {"PATH": os.environ.get("PATH", ""), "KWB_REGISTRY_DIR": os.path.join(s.workdir, "tool-registry"),
           "HOME": s.home, "LC_ALL": "de_DE.UTF-8", "QT_QPA_PLATFORM": "offscreen"}
    caught = False
    for attempt in range(200):
        text = "neu" if attempt % 2 == 0 else "alt"
        saver = subprocess.Popen([s.aeftool, "write", path, "0", f"1:{BOX2}={text}"] + filler, env=env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        while saver.poll() is None and not os.path.exists(journal):
            pass
        if saver.poll() is None:
            saver.kill()
        saver.wait()
        if os.path.exists(journal):
            caught = True
            break
    expect(caught, "no save was caught inside its write")
    p = s.start(path)
    box = p.message_box()
    s.desktop.screenshot("interrupted-save-told")
    p.focus(box)
    s.desktop.key("Return")
    p.gone(box)
    main = p.main_window()
    p.wait_title(f"{APP} - unterbrochen.aef")
    p.focus(main)
    s.desktop.screenshot("interrupted-save-opened")
    expect(not os.path.exists(journal), "the journal is still there after the open")
    with open(path, "rb") as a, open(other, "rb") as b:
        expect(a.read() == b.read(), "the two names of the file differ")
    boxes = s.read_aef(path)
    expect_equal(boxes.get("error"), 0, "the file's error")
    expect(boxes.get((1, BOX2)) in ("alt", "neu"), f"box 2 holds {boxes.get((1, BOX2))!r}")


def scenario_full_disk_save(s):
    """A document on a full disk: Ctrl+S reports that it could not be saved, the file keeps
    its bytes, and closing still asks about the changes."""
    s.mount_full_disk()
    path = os.path.join(s.full, "voll.aef")
    s.tool("write", path, "0", f"1:{BOX2}=alt")
    with open(path, "rb") as f:
        original = f.read()
    # The rest of the disk filled up to the last byte, unbuffered so that nothing waits to be written.
    fill = os.open(os.path.join(s.full, "füllung"), os.O_WRONLY | os.O_CREAT, 0o644)
    for chunk in (4096, 1):
        try:
            while True:
                os.write(fill, b"\0" * chunk)
        except OSError:
            pass
    os.close(fill)
    p, main = s.open_document(path)
    s.edit_box(BOX2, " geändert")
    s.desktop.key("ctrl+s")
    box = p.message_box()
    s.desktop.screenshot("save-failed")
    p.focus(box)
    s.desktop.key("Return")
    p.gone(box)
    expect(unchanged(path, original), "the file on the full disk was changed")
    p.focus(main)
    s.desktop.key("ctrl+F4")
    box = p.message_box()
    p.focus(box)
    s.desktop.key("alt+n")
    p.gone(box)
    p.wait_title(APP)
    expect(unchanged(path, original), "the file on the full disk was changed")


def scenario_dialogs_start_where_last_used(s):
    """A new document saved into another folder (B); Ctrl+O then starts in B: the bare name
    of a file there opens it. Both files reach the desktop's recent files as well."""
    folder = os.path.join(s.docs, "Ordner B & Co")
    os.makedirs(folder)
    other = s.write_aef(os.path.join("Ordner B & Co", "zweite.aef"), {BOX2: "aus B"})
    p = s.new_document()
    first = os.path.join(folder, "erste.aef")
    s.save_as(p, first)
    p.wait_title(f"{APP} - erste.aef")
    s.desktop.key("ctrl+o")
    dialog = p.dialog(OPEN_DIALOG)
    s.desktop.screenshot("open-starts-in-b")
    s.type_file_name(p, dialog, "zweite.aef")
    p.gone(dialog)
    p.wait_title(f"{APP} - zweite.aef")
    expect_equal(s.read_aef(other).get((1, BOX2)), "aus B", "box 2 of the file opened from B")
    recent = os.path.join(s.home, ".local", "share", "recently-used.xbel")
    with open(recent, encoding="utf-8") as f:
        bookmarks = f.read()
    for path in (first, other):
        uri = "file://" + urllib.parse.quote(path, safe="/&'()*+,;=:@!$~")
        expect(f'href="{uri.replace("&", "&amp;")}"' in bookmarks, f"{path} in the desktop's recent files:\n{bookmarks}")


def type_then_terminate(s, path):
    """Opens the document, types " getippt" behind box 2 and sends SIGTERM, as a shutdown does,
    once the program has taken every key; the program ends with exit code 0."""
    p, main = s.open_document(path)
    s.edit_box(BOX2, " getippt")
    # The open dialog comes only after every key typed before it has been taken.
    s.desktop.key("ctrl+o")
    dialog = p.dialog(OPEN_DIALOG)
    p.focus(dialog)
    s.desktop.key("Escape")
    p.gone(dialog)
    os.kill(p.pid, signal.SIGTERM)
    expect_equal(p.wait_exit(), 0, "exit code after SIGTERM")


def take_work_back(s, name, shot=None):
    """Starts the program, answers Ja to the offer of the work kept at SIGTERM and returns the
    program and its main window once the document is open."""
    p = s.start()
    box = p.message_box()
    if shot:
        s.desktop.screenshot(shot)
    p.focus(box)
    s.desktop.key("alt+j")                       # Ja: open the copy
    p.gone(box)
    # The work given back is what the clerk goes on with: no File New in front of it.
    main = p.main_window()
    p.wait_title(f"{APP} - {name}")
    expect(not any(w["title"] == START_DIALOG for w in p.windows()), "File New after the work was given back")
    return p, main


def scenario_sigterm_keeps_work(s):
    """Text typed into box 2, then SIGTERM, as a shutdown sends it: the program ends without a
    question, the document's file keeps its bytes, and a copy of the typed work lies in the
    user's data folder, for the user alone. The next start offers it back naming the document;
    Ja opens it as the changed document, without File New in front of it, Ctrl+S writes the
    typed text into the file, and the copy is gone."""
    path = s.write_aef("feierabend.aef", {BOX2: "alt"})
    with open(path, "rb") as f:
        original = f.read()
    type_then_terminate(s, path)
    expect(unchanged(path, original), "the document's file was written at SIGTERM")
    copies = s.recovery_files()
    expect_equal(len([f for f in copies if f.endswith(".aef")]), 1, f"copies of the document in {copies}")
    expect_equal(len([f for f in copies if f.endswith(".note")]), 1, f"notes in {copies}")
    expect_equal(oct(os.stat(s.recovery_folder()).st_mode & 0o777), oct(0o700), "the recovery folder's mode")
    for name in copies:
        mode = os.stat(os.path.join(s.recovery_folder(), name)).st_mode
        expect_equal(oct(stat.S_IMODE(mode)), oct(0o600), f"the mode of {name}")
    copy = os.path.join(s.recovery_folder(), next(f for f in copies if f.endswith(".aef")))
    expect_equal(s.read_aef(copy).get((1, BOX2)), "alt getippt", "box 2 of the copy")

    p, main = take_work_back(s, "feierabend.aef", shot="recovery-offer")
    expect_equal(s.recovery_files(), [], "the recovery folder after Ja")
    expect(unchanged(path, original), "the document's file was written before Ctrl+S")
    p.focus(main)
    before = file_state(path)
    s.desktop.key("ctrl+s")
    s.wait_file(path, since=before)
    s.desktop.screenshot("recovered-saved")
    expect_equal(s.read_aef(path).get((1, BOX2)), "alt getippt", "box 2 after the recovered document was saved")
    # Saved: closing asks nothing.
    s.desktop.key("alt+F4")
    expect_equal(p.wait_exit(), 0, "exit code")


def scenario_sigterm_then_changed_elsewhere(s):
    """Text typed into box 2, then SIGTERM; a colleague saves the shared file before the next
    start. The work offered back and taken with Ja, Ctrl+S asks before it overwrites the
    colleague's change: Nein keeps the colleague's file, Ja then writes the typed text."""
    path = s.write_aef("geteilt.aef", {BOX2: "alt"})
    type_then_terminate(s, path)
    expect_equal(len([f for f in s.recovery_files() if f.endswith(".aef")]), 1, "copies of the document")
    s.write_aef("geteilt.aef", {BOX2: "vom Kollegen"})

    p, main = take_work_back(s, "geteilt.aef")
    save_over_changed_file(s, p, main, path, "recovered-changed-question", kept="vom Kollegen",
                           written="alt getippt")
    p.focus(main)
    s.desktop.key("alt+F4")
    expect_equal(p.wait_exit(), 0, "exit code")


def mounting_allowed():
    if os.geteuid() != 0:
        return False
    probe = tempfile.mkdtemp(prefix="kwb-mount-probe-")
    try:
        if run("mount", "-t", "tmpfs", "-o", "size=4k", "tmpfs", probe).returncode != 0:
            return False
        run("umount", probe)
        return True
    finally:
        os.rmdir(probe)


SCENARIOS = {name[len("scenario_"):]: f for name, f in globals().items() if name.startswith("scenario_")}


if __name__ == "__main__":
    if sys.argv[-1] == FULL_DISK and not mounting_allowed():
        print(f"skipped {FULL_DISK}: needs root to mount a small tmpfs")
        sys.exit(SKIPPED)
    sys.exit(run_main(SCENARIOS, SaveSession, ["--aeftool"]))
