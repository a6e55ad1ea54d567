"""Shared ground of the end-to-end tests: the accessibility set-up for dogtail, starting the real
bundle with its own data directory, and waiting with a deadline for what it shows."""

import os
import subprocess
import time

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


def starten(daten=None, argumente=(), bundle=BUNDLE):
    umgebung = dict(os.environ, KORVELLA_GEHEIMNISSE="datei")
    if daten is not None:
        umgebung["KORVELLA_DATA_DIR"] = daten
    return subprocess.Popen([os.path.join(bundle, "korvellapp"), *argumente], env=umgebung,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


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
