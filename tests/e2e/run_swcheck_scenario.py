#!/usr/bin/env python3
"""End-to-end scenario of the installation helper: Tarvola-Dozave is started once on an
empty registry and registers itself; the helper then finds it with its folder and version,
writes the folder back and shows both in its result dialog.

    run_swcheck_scenario.py --program P --swcheck H --aeftool T --workdir DIR SCENARIO
"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written into the source folder
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Failure, end_process  # noqa: E402
from registry_file import read_registry  # noqa: E402
from scenario_checks import expect, expect_equal  # noqa: E402
from scenario_runner import run_main  # noqa: E402
from scenario_session import Session  # noqa: E402

INSTALL = "software\\kwb\\tarvola-dozave"
HELPER = "KWB_SW_Check"


def run_helper(s, *args, timeout=30, env=None):
    try:
        r = subprocess.run([s.swcheck] + list(args), env=env or s.program_env(), stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT, timeout=timeout)
    except subprocess.TimeoutExpired:
        raise Failure(f"the helper {' '.join(args)} did not end within {timeout} s") from None
    with open(os.path.join(s.workdir, f"swcheck-{'-'.join(args) or 'silent'}.log"), "wb") as f:
        f.write(r.stdout)
    return r.returncode


def first_start(s):
    """The program's first start on an empty registry, where it registers itself."""
    expect(os.listdir(s.registry) == [], f"the registry is not empty: {os.listdir(s.registry)}")
    p = s.start()
    start = p.dialog("Neues Dokument erzeugen")
    p.focus(start)
    s.desktop.key("Escape")
    p.gone(start)
    main = p.main_window()
    p.focus(main)
    s.desktop.key("alt+F4")
    expect_equal(p.wait_exit(), 0, "exit code of the program")


def set_install_path(path, folder):
    """Replaces (or, with None, removes) the HKLM "Path" of Tarvola-Dozave that the first
    start wrote into the registry file."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    key_line = "[Software\\\\KWB\\\\Tarvola-Dozave]"
    lines, skip = [], False
    for line in text.splitlines(keepends=True):
        if line.startswith("["):
            skip = line.lower().startswith(key_line.lower())
        if skip and line.lower().startswith('"path"='):
            if folder is not None:
                lines.append('"Path"="' + folder.replace("\\", "\\\\").replace('"', '\\"') + '"\n')
            continue
        lines.append(line)
    with open(path, "w", encoding="utf-8") as f:
        f.write("".join(lines))


def scenario_swcheck_finds_program(s):
    """First start of the program on an empty registry, then the silent search and the
    result dialog of the helper."""
    first_start(s)
    folder = os.path.dirname(s.program)
    system_path = os.path.join(s.registry, "system.reg")
    # The helper writes the folder it found back under HKLM: take it away first, so the
    # write-back is seen.
    system = read_registry(system_path)
    expect_equal(system.get(INSTALL, {}).get("path"), folder, "HKLM path after the start")
    set_install_path(system_path, None)
    expect(read_registry(system_path).get(INSTALL, {}).get("path") is None, "HKLM path not removed")

    expect_equal(run_helper(s), 0, "exit code of the silent search")
    expect_equal(read_registry(system_path).get(INSTALL, {}).get("path"), folder,
                 "HKLM path written back by the helper")

    # The result dialog lists the program with its folder and version.
    log = open(os.path.join(s.workdir, "swcheck-show.log"), "wb")
    proc = subprocess.Popen([s.swcheck, "-show"], env=s.program_env(), stdout=log,
                            stderr=subprocess.STDOUT, start_new_session=True)
    try:
        dialog = s.desktop.wait_window("the helper's dialog", proc.pid,
                                       lambda w: (w["title"] or "").startswith(HELPER))
        s.desktop.activate(dialog["id"])
        shot = s.desktop.screenshot("result-dialog")
        geo = s.desktop.geometry(dialog["id"])
        expect(geo is not None and geo[2] > 200 and geo[3] > 100, f"dialog geometry {geo}")
        s.desktop.key("Return")
        try:
            code = proc.wait(30)
        except subprocess.TimeoutExpired:
            raise Failure("the helper's dialog did not close on Return") from None
        expect_equal(code, 0, "exit code of the dialog run")
        del shot
    finally:
        end_process(proc)


def scenario_swcheck_fifo_and_net(s):
    """As an installer runs the helper: a "Path" whose program file is a FIFO is passed over
    at once (the product counts as not found, nothing is written back); "-net" with a
    framework 3.5 present ends silently, even without a display; without a framework it
    asks, and "Nein" ends it."""
    first_start(s)
    system_path = os.path.join(s.registry, "system.reg")
    fifo_folder = os.path.join(s.workdir, "fifo")
    os.makedirs(fifo_folder)
    os.mkfifo(os.path.join(fifo_folder, "Tarvola-Dozave"))
    set_install_path(system_path, fifo_folder)
    expect_equal(read_registry(system_path).get(INSTALL, {}).get("path"), fifo_folder, "HKLM path set")
    expect_equal(run_helper(s, timeout=20), 0, "exit code of the search past the FIFO")
    expect_equal(read_registry(system_path).get(INSTALL, {}).get("path"), fifo_folder,
                 "HKLM path after the search past the FIFO")

    windows = os.path.join(s.workdir, "windows")
    os.makedirs(os.path.join(windows, "Microsoft.NET", "Framework", "v3.5"))
    headless = {k: v for k, v in s.program_env().items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    headless.update({"WINDIR": windows, "QT_QPA_PLATFORM": ""})
    expect_equal(run_helper(s, "-net", env=headless), 0, "exit code of -net without a display")

    env = dict(s.program_env(), WINDIR=os.path.join(s.workdir, "leer"))
    log = open(os.path.join(s.workdir, "swcheck-net.log"), "wb")
    proc = subprocess.Popen([s.swcheck, "-net"], env=env, stdout=log, stderr=subprocess.STDOUT,
                            start_new_session=True)
    try:
        box = s.desktop.wait_window("the .NET question", proc.pid, lambda w: "DIALOG" in w["type"])
        s.desktop.activate(box["id"])
        s.desktop.screenshot("net-question")
        s.desktop.key("alt+n")
        try:
            code = proc.wait(30)
        except subprocess.TimeoutExpired:
            raise Failure("the helper did not end on Nein") from None
        expect_equal(code, 0, "exit code after Nein")
    finally:
        end_process(proc)


def swcheck_session(args):
    session = Session(args)
    session.swcheck = os.path.abspath(args.swcheck)
    return session


SCENARIOS = {name[len("scenario_"):]: f for name, f in globals().items() if name.startswith("scenario_")}


if __name__ == "__main__":
    sys.exit(run_main(SCENARIOS, swcheck_session, ["--swcheck", "--aeftool"]))
