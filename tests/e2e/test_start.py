#!/usr/bin/python3
"""The real korvellapp bundle under Xvfb: the window appears, every start is its own instance,
and a missing or broken application library ends the program with a message instead of a
window that never shows."""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

# Accessibility must be on for the program we start; the test runner switches it off.
os.environ.pop("NO_AT_BRIDGE", None)
os.environ["GDK_BACKEND"] = "x11"

from dogtail import config  # noqa: E402

config.config.checkForA11y = False
config.config.searchBackoffDuration = 0.1
config.config.actionDelay = 0.1
config.config.logDebugToStdOut = False
config.config.logDebugToFile = False

import pyatspi  # noqa: E402
from dogtail import tree  # noqa: E402

BUNDLE = os.environ["KORVELLA_BUNDLE"]
# Sanitizer builds start slowly; a healthy start takes well under a second.
FRIST = 60.0


def starten(bundle=BUNDLE, daten=None, argumente=()):
    umgebung = dict(os.environ, KORVELLA_GEHEIMNISSE="datei")
    if daten is not None:
        umgebung["KORVELLA_DATA_DIR"] = daten
    return subprocess.Popen([os.path.join(bundle, "korvellapp"), *argumente], env=umgebung,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


def sichtbare_fenster(pid):
    """The shown frames titled "korvellapp" of the process `pid`."""
    gefunden = []
    for anwendung in tree.root.applications():
        try:
            if anwendung.get_process_id() != pid:
                continue
            for kind in anwendung.children:
                if (kind.roleName == "frame" and kind.name == "korvellapp"
                        and kind.getState().contains(pyatspi.STATE_SHOWING)):
                    gefunden.append(kind)
        except Exception:  # an application that went away while we looked
            continue
    return gefunden


def warten_auf_fenster(prozess):
    ende = time.monotonic() + FRIST
    while time.monotonic() < ende:
        if prozess.poll() is not None:
            raise AssertionError("korvellapp ended with %s: %s"
                                 % (prozess.returncode, prozess.stderr.read()))
        fenster = sichtbare_fenster(prozess.pid)
        if fenster:
            return fenster
        time.sleep(0.1)
    raise AssertionError("no window titled korvellapp within %.0f s" % FRIST)


def schreiben(pfad, text):
    with open(pfad, "w", encoding="utf-8") as datei:
        datei.write(text)


def beenden(prozess):
    if prozess.poll() is None:
        prozess.terminate()
        try:
            prozess.wait(10)
        except subprocess.TimeoutExpired:
            prozess.kill()
            prozess.wait()
    prozess.stdout.close()
    prozess.stderr.close()


class Start(unittest.TestCase):
    def setUp(self):
        self.daten = tempfile.mkdtemp(prefix="korvella-e2e-")
        self.prozesse = []

    def tearDown(self):
        for p in self.prozesse:
            beenden(p)
        shutil.rmtree(self.daten, ignore_errors=True)

    def test_fenster_erscheint_mit_frischem_datenverzeichnis(self):
        p = starten(daten=self.daten, argumente=["a", "b"])
        self.prozesse.append(p)
        fenster = warten_auf_fenster(p)
        self.assertEqual(len(fenster), 1)
        # The store was created in the data directory we gave, nowhere else.
        self.assertTrue(os.path.exists(os.path.join(self.daten, "praeferenzen.sqlite")))

    def test_zwei_starts_geben_zwei_unabhaengige_fenster(self):
        erster = starten(daten=self.daten)
        self.prozesse.append(erster)
        warten_auf_fenster(erster)
        zweiter = starten(daten=tempfile.mkdtemp(dir=self.daten))
        self.prozesse.append(zweiter)
        warten_auf_fenster(zweiter)
        # The second start did not hand over to the first and end.
        self.assertIsNone(erster.poll())
        self.assertIsNone(zweiter.poll())
        self.assertEqual(len(sichtbare_fenster(erster.pid)), 1)


class KaputteBibliothek(unittest.TestCase):
    """A bundle whose application library is missing or is not one."""

    def bundle_ohne_kern(self, ersatz):
        ziel = tempfile.mkdtemp(prefix="korvella-e2e-bundle-")
        self.addCleanup(shutil.rmtree, ziel, True)
        shutil.copy2(os.path.join(BUNDLE, "korvellapp"), ziel)
        shutil.copytree(os.path.join(BUNDLE, "lib"), os.path.join(ziel, "lib"))
        kern = os.path.join(ziel, "lib", "libkorvellapp_core.so")
        os.remove(kern)
        ersatz(ziel, kern)
        return ziel

    def test_endet_mit_meldung_statt_verstecktem_fenster(self):
        faelle = {
            "missing": lambda ziel, kern: None,
            "not a library": lambda ziel, kern: schreiben(kern, "kein ELF\n"),
            "no entry routine": lambda ziel, kern: shutil.copy2(
                os.path.join(ziel, "lib", "libkorvella_engine.so"), kern),
        }
        for was, ersatz in faelle.items():
            with self.subTest(was):
                daten = tempfile.mkdtemp(prefix="korvella-e2e-")
                self.addCleanup(shutil.rmtree, daten, True)
                p = starten(bundle=self.bundle_ohne_kern(ersatz), daten=daten)
                try:
                    _, fehler = p.communicate(timeout=FRIST)
                finally:
                    beenden(p)
                self.assertNotEqual(p.returncode, 0)
                self.assertIn("libkorvellapp_core.so", fehler)
                self.assertIn("korvellapp:", fehler)


if __name__ == "__main__":
    unittest.main(verbosity=2)
