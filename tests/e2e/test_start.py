#!/usr/bin/python3
"""The real korvellapp bundle under Xvfb: the window appears, every start is its own instance,
and a missing or broken application library ends the program with a message instead of a
window that never shows."""

import os
import shutil
import subprocess
import tempfile
import unittest

from korvella_e2e import BUNDLE, FRIST, Test, sichtbare_fenster, starten, warten_auf_fenster  # noqa: E402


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


class Start(Test):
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


class KaputteBibliothek(Test):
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
                    p.wait(timeout=FRIST)
                    fehler = p.stderr.read()
                finally:
                    beenden(p)
                self.assertNotEqual(p.returncode, 0)
                self.assertIn("libkorvellapp_core.so", fehler)
                self.assertIn("korvellapp:", fehler)


if __name__ == "__main__":
    unittest.main(verbosity=2)
