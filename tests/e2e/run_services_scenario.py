#!/usr/bin/env python3
"""End-to-end scenarios of the program's services: an Einheitspapier of version 1.51 opened
from the command line, the about box with the system information, and the web update check
against an HTTPS server of the scenario's own on 127.0.0.1.

    run_services_scenario.py --program P --aeftool T --workdir DIR SCENARIO
"""

import os
import ssl
import struct
import subprocess
import sys
import threading

sys.dont_write_bytecode = True  # nothing written into the source folder
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import wait_until  # noqa: E402
from scenario_checks import expect, expect_equal  # noqa: E402
from scenario_program import APP  # noqa: E402
from scenario_runner import run_main  # noqa: E402
from scenario_session import Session  # noqa: E402


def file_151(first, sheet):
    """A 1.51 file: one continuation sheet, form code 7 (0747/0748), currency codes 0, 1."""
    def strings(items):
        return struct.pack("<H", len(items)) + b"".join(bytes([len(t)]) + t for t in items)
    return (b"KWB-AEForm@1.51" + struct.pack("<HHBBb", 0, 1, 1, 0, 2) + bytes([0, 1]) +
            struct.pack("<i", 7) + strings(first) + strings(sheet))


def scenario_old_file(s):
    """A 1.51 file given on the command line opens converted: its texts stand in the current
    boxes, and Save writes the current format over it."""
    first = [b""] * 127
    first[3] = b"M\xfcller GmbH"      # box 2 of the old first sheet
    first[77:82] = [b"Zeile 1", b"Zeile 2", b"", b"Zeile 4", b"Zeile 5"]  # old box 44 lines
    sheet = [b""] * 193
    sheet[2] = b"Schrauben aus Stahl"   # goods description of item 1
    path = os.path.join(s.docs, "alt151.aef")
    with open(path, "wb") as f:
        f.write(file_151(first, sheet))
    p = s.start(path)
    main = p.main_window()
    wait_until("the converted document", lambda: "alt151" in (p.title() or ""))
    s.desktop.screenshot("converted")
    p.focus(main)
    s.desktop.key("ctrl+s")
    wait_until("the file in the current format", lambda: open(path, "rb").read(15) == b"KWB-EHForm@2.10")
    boxes = s.read_aef(path)
    expect_equal(boxes.get((1, 9)), "Müller GmbH", "first sheet, box 2")
    expect_equal(boxes.get((1, 69)), "Zeile 1\r\nZeile 2\r\n\r\nZeile 4\r\nZeile 5", "box 44")
    expect_equal(boxes.get((2, 11)), "Schrauben aus Stahl", "continuation sheet, goods description")
    expect_equal(boxes.get((2, 29)), "EUR", "currency of item 1")
    expect_equal(boxes.get("form"), 1, "form variant")


def scenario_about_box(s):
    """The about box from the File menu, the system information from it, and the support
    data written into the documents folder, with the .NET versions of the Windows folder
    that WINDIR names, as the installation helper finds them."""
    windows = os.path.join(s.workdir, "windows")
    os.makedirs(os.path.join(windows, "Microsoft.NET", "Framework", "v4.0.30319"))
    program_env = s.program_env
    s.program_env = lambda: dict(program_env(), WINDIR=windows)
    path = s.write_aef("leer.aef")
    p = s.start(path)
    main = p.main_window()
    wait_until("the document", lambda: "leer" in (p.title() or ""))
    p.focus(main)
    s.desktop.key("alt+d")
    wait_until("the File menu", lambda: s.desktop.popup_windows(), timeout=10)
    s.desktop.key("i")
    wait_until("the about box", lambda: any(w["transient_for"] is not None for w in p.windows()))
    about = next(w for w in p.windows() if w["transient_for"] is not None)
    s.desktop.screenshot("about")
    p.focus(about)
    s.desktop.key("space")          # "Systeminfo", the first button, has the focus
    info = p.dialog("Interne Programminformationen")
    s.desktop.screenshot("info")
    p.focus(info)
    for _ in range(3):              # the two texts, OK, then "Daten in Datei sichern"
        s.desktop.key("Tab")
    s.desktop.key("space")
    # The about box has no caption of its own and bears the program's name like a message box.
    box = s.desktop.wait_window("the message box", p.pid,
                                lambda w: w["title"] == APP and "DIALOG" in w["type"] and w["id"] != about["id"], 30)
    support = os.path.join(s.home, "Documents", APP + "_Daten.txt")
    if not os.path.exists(support):
        support = os.path.join(s.home, APP + "_Daten.txt")
    expect(os.path.exists(support), "no support-data file")
    with open(support, "rb") as f:
        data = f.read()
    expect(data.startswith(b"\xff\xfe"), "the support data have no byte-order mark")
    text = data[2:].decode("utf-16-le")
    expect("Tarvola-Dozave für Windows - Version " in text, "no version line in the support data")
    expect("Bildschirmauflösung: " in text, "no screen line in the support data")
    expect("Installierte .NET Versionen:\r\n   v4.0.30319\r\n" in text, "no .NET block in the support data")
    p.focus(box)
    s.desktop.key("Return")
    p.gone(box)
    p.gone(info)
    p.gone(about)


def listening_socket():
    """A socket on a free port of the loopback interface, listening, and its port."""
    import socket
    sock = socket.socket()
    sock.bind(("127.0.0.1", 0))
    sock.listen(4)
    return sock, sock.getsockname()[1]


class RefusedServer:
    """An HTTPS server on 127.0.0.1 with a certificate nobody trusts; it counts handshakes
    and requests."""

    def __init__(self, workdir):
        cert, key = os.path.join(workdir, "server.crt"), os.path.join(workdir, "server.key")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                        "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1",
                        "-addext", "subjectAltName=IP:127.0.0.1"], check=True, capture_output=True)
        self.context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        self.context.load_cert_chain(cert, key)
        self.sock, self.port = listening_socket()
        self.connections = 0
        self.requests = 0
        threading.Thread(target=self.serve, daemon=True).start()

    def serve(self):
        while True:
            try:
                conn, _ = self.sock.accept()
            except OSError:
                return
            self.connections += 1
            try:
                tls = self.context.wrap_socket(conn, server_side=True)
                if tls.recv(4096):
                    self.requests += 1
                    tls.sendall(b"HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n")
                tls.close()
            except (ssl.SSLError, OSError):
                conn.close()


class StallingServer:
    """A server on 127.0.0.1 that takes connections and never answers, not even the TLS
    handshake; it counts the connections and those the program has closed."""

    def __init__(self):
        self.sock, self.port = listening_socket()
        self.connections = 0
        self.closed = 0
        threading.Thread(target=self.serve, daemon=True).start()

    def serve(self):
        while True:
            try:
                conn, _ = self.sock.accept()
            except OSError:
                return
            self.connections += 1
            threading.Thread(target=self.hold, args=(conn,), daemon=True).start()

    def hold(self, conn):
        try:
            while conn.recv(4096):
                pass
        except OSError:
            pass
        self.closed += 1
        conn.close()


def open_update_dialog(s, server):
    """The update check from the Help menu, against the server given."""
    s.tool("profile-text", "Settings", "WebServerAddress", f"https://127.0.0.1:{server.port}", registry=s.registry)
    path = s.write_aef("leer.aef")
    p = s.start(path)
    main = p.main_window()
    wait_until("the document", lambda: "leer" in (p.title() or ""))
    p.focus(main)
    s.desktop.key("alt+h")
    wait_until("the Help menu", lambda: s.desktop.popup_windows(), timeout=10)
    s.desktop.key("Up")       # from the first item round to the last, the update check
    s.desktop.key("Return")
    return p, p.dialog("KWB WebUpdate")


def scenario_update_check(s):
    """The update check from the Help menu against a server whose certificate is not trusted:
    the connection is refused with a message, no request is sent, the dialog stays open."""
    server = RefusedServer(s.workdir)
    p, dialog = open_update_dialog(s, server)
    s.desktop.screenshot("update")
    p.focus(dialog)
    s.desktop.key("Return")   # "Updateinformationen vom Internet laden" has the focus
    box = p.message_box()
    s.desktop.screenshot("refused")
    expect(server.connections >= 1, "the program did not connect to the server")
    expect_equal(server.requests, 0, "requests sent over the untrusted connection")
    p.focus(box)
    s.desktop.key("Return")
    p.gone(box)
    expect(any(w["id"] == dialog["id"] for w in p.windows()), "the update dialog closed")
    p.focus(dialog)
    s.desktop.key("Escape")
    p.gone(dialog)


def scenario_update_cancel(s):
    """The update check against a server that never answers: the dialog keeps painting and
    takes the clerk's Escape ("Abbrechen") while it waits, which ends the request at once
    (well within the program's 30 seconds) without a message; a second Escape closes it."""
    server = StallingServer()
    p, dialog = open_update_dialog(s, server)
    p.focus(dialog)
    s.desktop.key("Return")   # "Updateinformationen vom Internet laden"
    wait_until("the program's connection", lambda: server.connections >= 1, timeout=10)
    shot = s.desktop.screenshot("waiting")
    x, y, w, h = s.desktop.geometry(dialog["id"])
    colours = set(shot.region_bytes(x, y, w, h)[i:i + 3] for i in range(0, w * h * 3, 3 * 97))
    expect(len(colours) > 2, "the dialog is not drawn while it waits")
    s.desktop.key("Escape")
    wait_until("the request to end", lambda: server.closed >= 1, timeout=10)
    expect(any(w["id"] == dialog["id"] for w in p.windows()), "Abbrechen closed the dialog during the request")
    s.desktop.screenshot("cancelled")
    # No message box came up: the next Escape reaches the dialog and closes it.
    p.focus(dialog)
    s.desktop.key("Escape")
    p.gone(dialog, timeout=10)


SCENARIOS = {name[len("scenario_"):]: f for name, f in globals().items() if name.startswith("scenario_")}


if __name__ == "__main__":
    sys.exit(run_main(SCENARIOS, Session, ["--aeftool"]))
