"""Shared ground of the end-to-end tests: the accessibility set-up for dogtail, starting the real
bundle with its own data directory, waiting with a deadline for what it shows, and the base class
that fails a test whose program logged a GLib or GTK critical or warning."""

import os
import re
import subprocess
import tempfile
import time
import unittest

# Accessibility must be on for the program we start; the test runner switches it off.
os.environ.pop("NO_AT_BRIDGE", None)
os.environ["GDK_BACKEND"] = "x11"
# Texts and dates as the tests expect them, however the test was started.
os.environ["LC_ALL"] = "C.UTF-8"
os.environ["TZ"] = "Europe/Berlin"

from dogtail import config  # noqa: E402

config.config.checkForA11y = False
config.config.searchBackoffDuration = 0.1
config.config.actionDelay = 0.1
config.config.logDebugToStdOut = False
config.config.logDebugToFile = False

import pyatspi  # noqa: E402,F401
from dogtail import tree  # noqa: E402

BUNDLE = os.environ["KORVELLA_BUNDLE"]
# Sanitizer builds start slowly; a healthy start takes well under a second.
FRIST = 60.0


# Warnings GTK gives for reasons outside the program; only these pass. Each entry is a domain
# and the start of the message.
ERLAUBT = []

# A line of GLib's default log writer: "(korvellapp:123): Gtk-CRITICAL **: 10:11:12.345: text";
# a message without a domain starts with "** ".
_MELDUNG = re.compile(r"(?:\(\S*:\d+\): )?(?:([\w.-]+)-)?(ERROR|CRITICAL|WARNING) \*\*: "
                      r"(?:\d\d:\d\d:\d\d\.\d+: )?(.*)")

# Every program started by this test process, with its stderr log, in order.
_gestartet = []


def glib_meldungen(text):
    """The criticals and warnings in a program's stderr that are not on the allow-list."""
    fehler = []
    for zeile in text.splitlines():
        treffer = _MELDUNG.search(zeile)
        if treffer is None:
            continue
        domaene, meldung = treffer.group(1) or "", treffer.group(3)
        if not any(domaene == d and meldung.startswith(a) for d, a in ERLAUBT):
            fehler.append(zeile)
    return fehler


def starten_befehl(befehl, umgebung, cwd=None):
    """Starts a program with its stderr in a file, not a pipe: a pipe nobody reads while the
    program runs would stop it once full. `stderr` of the result reads that file from the start."""
    protokoll = tempfile.TemporaryFile()
    prozess = subprocess.Popen(befehl, env=umgebung, stdout=subprocess.PIPE, stderr=protokoll,
                               text=True, cwd=cwd)
    # A reader of its own, with its own position: the program writes through the shared one.
    prozess.stderr = open("/proc/self/fd/%d" % protokoll.fileno(), encoding="utf-8",
                          errors="replace")
    _gestartet.append((prozess, protokoll))
    return prozess


def starten(daten=None, argumente=(), bundle=BUNDLE):
    umgebung = dict(os.environ, KORVELLA_GEHEIMNISSE="datei")
    if daten is not None:
        umgebung["KORVELLA_DATA_DIR"] = daten
    return starten_befehl([os.path.join(bundle, "korvellapp"), *argumente], umgebung)


def _meldungen_pruefen(ab):
    fehler = []
    for prozess, protokoll in _gestartet[ab:]:
        if prozess.poll() is None:
            prozess.kill()
            prozess.wait()
        with open("/proc/self/fd/%d" % protokoll.fileno(), encoding="utf-8",
                  errors="replace") as leser:
            fehler += glib_meldungen(leser.read())
        protokoll.close()
    del _gestartet[ab:]
    if fehler:
        raise AssertionError("GLib/GTK messages of korvellapp:\n" + "\n".join(fehler))


class Test(unittest.TestCase):
    """Base of every end-to-end test: a critical or warning that a program started by the test
    logged fails it, like a crash. Checked after the test's own clean-up has ended the program."""

    def run(self, result=None):
        self.addCleanup(_meldungen_pruefen, len(_gestartet))
        return super().run(result)


def warten(bedingung, was):
    """Polls `bedingung` until it gives something, at most FRIST seconds."""
    ende = time.monotonic() + FRIST
    while time.monotonic() < ende:
        ergebnis = bedingung()
        if ergebnis:
            return ergebnis
        time.sleep(0.1)
    raise AssertionError("%s: not within %.0f s" % (was, FRIST))


def sichtbare_fenster(pid, titel="korvellapp"):
    """The shown frames of the process `pid` (with that title when one is given)."""
    gefunden = []
    for anwendung in tree.root.applications():
        try:
            if anwendung.get_process_id() != pid:
                continue
            for kind in anwendung.children:
                if (kind.roleName == "frame" and (titel is None or kind.name == titel)
                        and kind.getState().contains(pyatspi.STATE_SHOWING)):
                    gefunden.append(kind)
        except Exception:  # an application that went away while we looked
            continue
    return gefunden


def warten_auf_fenster(prozess, titel="korvellapp"):
    """The shown frames of the started program, once there is one; fails if it ends first."""
    def finden():
        if prozess.poll() is not None:
            raise AssertionError("korvellapp ended with %s: %s"
                                 % (prozess.returncode, prozess.stderr.read()))
        return sichtbare_fenster(prozess.pid, titel)
    return warten(finden, "a window of korvellapp")
