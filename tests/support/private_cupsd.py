#!/usr/bin/env python3
"""A CUPS daemon of a test's own: its server root, socket, spool, cache, logs and the PDFs
its queues print all lie in one folder that the test owns, so that running the tests changes
nothing of the machine's CUPS (its configuration is never edited, and no system daemon is started or stopped).

As a program, for tests in other languages:
    private_cupsd.py start FOLDER QUEUE...   prints the CUPS_SERVER value on success
    private_cupsd.py stop FOLDER
Each QUEUE is a file-device queue on the generic PDF driver (its PDF keeps the text, see
output()); the first one is made the default printer. A QUEUE written NAME=trays gets the
same driver with two paper sources, "Auto" (the default) and "Manual", as a printer with a
manual feed has them; its jobs' options are read with job_options(). Clients reach the daemon by setting
CUPS_SERVER to the printed socket path. Exit code 77 when the machine cannot run it.
"""

import os
import signal
import subprocess
import sys
import time

SKIPPED = 77
CUPSD = "/usr/sbin/cupsd"
TOOLS = (CUPSD, "/usr/sbin/lpadmin", "/usr/bin/lpstat")
PPD = "lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd"
PPD_FILE = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd"
TRAYS = (b"*OpenUI *InputSlot/Papierquelle: PickOne\n"
         b"*OrderDependency: 20 AnySetup *InputSlot\n"
         b"*DefaultInputSlot: Auto\n"
         b"*InputSlot Auto/Automatisch: \"\"\n"
         b"*InputSlot Manual/Manuelle Zufuhr: \"\"\n"
         b"*CloseUI: *InputSlot\n")


def missing():
    """Why a private daemon cannot run here, or None."""
    if os.geteuid() != 0:
        # cupsd refuses to run its filters as another user unless it runs as root.
        return "needs root to run cupsd"
    for tool in TOOLS:
        if not os.path.exists(tool):
            return f"cups is not installed ({tool} is missing; scripts/setup-debian.sh installs it)"
    return None


def alive(pid):
    """Whether a process runs; a zombie that its parent has not reaped yet has ended."""
    try:
        with open(f"/proc/{pid}/stat", encoding="utf-8") as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


class PrivateCups:
    def __init__(self, folder):
        self.folder = os.path.abspath(folder)
        self.socket = os.path.join(self.folder, "cups.sock")
        self.root = os.path.join(self.folder, "root")
        self.out = os.path.join(self.folder, "out")
        self._pidfile = os.path.join(self.folder, "cupsd.pid")

    # --- for clients --------------------------------------------------------------------
    def env(self, base=None):
        env = dict(os.environ if base is None else base)
        env["CUPS_SERVER"] = self.socket
        return env

    def run(self, *args, check=False):
        # The tools' answers are read, so they speak English whatever the caller's locale.
        env = self.env()
        env["LC_ALL"] = env["LANG"] = "C"
        r = subprocess.run(list(args), env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
        text = r.stdout.decode(errors="replace")
        if check and r.returncode != 0:
            raise RuntimeError(f"{' '.join(args)}: {text.strip()}")
        return r.returncode, text

    def running(self):
        return "scheduler is running" in self.run("lpstat", "-r")[1]

    def output(self, queue):
        """The file a queue's jobs are written to (each job overwrites it)."""
        return os.path.join(self.out, queue + ".pdf")

    def ppd(self, queue):
        return os.path.join(self.root, "ppd", queue + ".ppd")

    def job_options(self, job):
        """The attributes CUPS keeps of a job (its control file), as raw bytes: the options the
        job was sent with appear there as their names and values."""
        with open(os.path.join(self.folder, "spool", "c%05d" % job), "rb") as f:
            return f.read()

    def _trays_ppd(self):
        """The generic PDF driver with two paper sources."""
        path = os.path.join(self.folder, "trays.ppd")
        with open(PPD_FILE, "rb") as f:
            text = f.read()
        at = text.index(b"*CloseGroup: General")
        with open(path, "wb") as f:
            f.write(text[:at] + TRAYS + text[at:])
        return path

    # --- the daemon ---------------------------------------------------------------------
    def start(self, queues):
        for sub in ("root/ppd", "spool", "cache", "state", "log", "tmp", "out"):
            os.makedirs(os.path.join(self.folder, sub), exist_ok=True)
        # The filters run as the lp user: they need to reach the folder, its temporary
        # files and the output folder.
        for path, mode in ((self.folder, 0o755), (os.path.join(self.folder, "tmp"), 0o1777),
                           (self.out, 0o1777)):
            os.chmod(path, mode)
        with open(os.path.join(self.root, "cupsd.conf"), "w", encoding="utf-8") as f:
            f.write(f"Listen {self.socket}\nLogLevel warn\nWebInterface No\nBrowsing Off\n"
                    "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n")
        with open(os.path.join(self.root, "cups-files.conf"), "w", encoding="utf-8") as f:
            f.write("".join(f"{key} {os.path.join(self.folder, value)}\n" for key, value in (
                ("ServerRoot", "root"), ("RequestRoot", "spool"), ("CacheDir", "cache"), ("StateDir", "state"),
                ("TempDir", "tmp"), ("ErrorLog", "log/error_log"), ("AccessLog", "log/access_log"),
                ("PageLog", "log/page_log"))))
            f.write("FileDevice Yes\nSystemGroup root\n")
        log = open(os.path.join(self.folder, "log", "cupsd.out"), "wb")
        proc = subprocess.Popen([CUPSD, "-f", "-c", os.path.join(self.root, "cupsd.conf"),
                                 "-s", os.path.join(self.root, "cups-files.conf")],
                                stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                start_new_session=True)
        with open(self._pidfile, "w", encoding="utf-8") as f:
            f.write(str(proc.pid))
        deadline = time.monotonic() + 20
        while not self.running():
            if proc.poll() is not None or time.monotonic() > deadline:
                self.stop()
                raise RuntimeError(f"cupsd did not start (see {log.name})")
            time.sleep(0.05)
        names = []
        for queue in queues:
            name, _, kind = queue.partition("=")
            driver = ["-P", self._trays_ppd()] if kind == "trays" else ["-m", PPD]
            # The forms are A4, as the printers of the clerks have it.
            self.run("lpadmin", "-p", name, "-E", "-v", "file://" + self.output(name), *driver,
                     "-o", "PageSize=A4", check=True)
            names.append(name)
        if names:
            self.run("lpadmin", "-d", names[0], check=True)

    def stop(self):
        try:
            with open(self._pidfile, encoding="utf-8") as f:
                pid = int(f.read())
        except (OSError, ValueError):
            return
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pid = None
        deadline = time.monotonic() + 20
        while pid and time.monotonic() < deadline:
            try:
                if os.waitpid(pid, os.WNOHANG)[0] == pid:
                    break
            except ChildProcessError:
                # Not our child (started by an earlier call): wait until it is gone.
                if not alive(pid):
                    break
            time.sleep(0.05)
        else:
            if pid:
                os.kill(pid, signal.SIGKILL)
        os.remove(self._pidfile)


def main(argv):
    if len(argv) < 3 or argv[1] not in ("start", "stop"):
        print(__doc__, file=sys.stderr)
        return 2
    cups = PrivateCups(argv[2])
    if argv[1] == "stop":
        cups.stop()
        return 0
    why = missing()
    if why:
        print(why)
        return SKIPPED
    try:
        cups.start(argv[3:])
    except RuntimeError as e:
        print(e)
        return 1
    print(cups.socket)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
