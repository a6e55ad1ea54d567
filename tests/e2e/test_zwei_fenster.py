#!/usr/bin/python3
"""Two starts on one data directory: the second one shows that the data is already open, writes
nothing and closes with its button; once the first is killed, the next start owns the data."""

import os
import shutil
import signal
import tempfile
import unittest

from korvella_e2e import FRIST, Test, starten, warten, warten_auf_fenster
import pyatspi  # noqa: E402  (after korvella_e2e, which sets up accessibility)


def anwendung(prozess):
    return warten_auf_fenster(prozess, titel=None)[0]


def finde(fenster, name, rolle):
    return warten(lambda: fenster.findChild(
        lambda n: n.name == name and n.roleName == rolle
        and n.getState().contains(pyatspi.STATE_SHOWING), retry=False, requireResult=False),
        "%s \"%s\"" % (rolle, name))


def inhalt(verzeichnis):
    alles = {}
    for name in sorted(os.listdir(verzeichnis)):
        pfad = os.path.join(verzeichnis, name)
        if os.path.isfile(pfad):
            with open(pfad, "rb") as f:
                alles[name] = f.read()
    return alles


def in_ruhe(verzeichnis):
    """The directory's content once it has not changed for a second: the first start stores its
    defaults at idle time, which may come after its window shows."""
    stand = {"letzter": None, "gleich": 0}

    def ruhig():
        jetzt = inhalt(verzeichnis)
        stand["gleich"] = stand["gleich"] + 1 if jetzt == stand["letzter"] else 0
        stand["letzter"] = jetzt
        return jetzt if stand["gleich"] >= 10 else None
    return warten(ruhig, "the first start at rest")


class ZweiFensterEineDaten(Test):
    def setUp(self):
        self.daten = tempfile.mkdtemp(prefix="korvella-e2e-zwei-")
        self.prozesse = []

    def tearDown(self):
        for p in self.prozesse:
            if p.poll() is None:
                p.kill()
                p.wait()
            p.stdout.close()
            p.stderr.close()
        shutil.rmtree(self.daten, ignore_errors=True)

    def test_zweiter_start_schreibt_nichts_und_schliesst(self):
        erster = starten(self.daten)
        self.prozesse.append(erster)
        finde(anwendung(erster), "Kategoriefilter", "toggle button")
        vorher = in_ruhe(self.daten)

        zweiter = starten(self.daten)
        self.prozesse.append(zweiter)
        fenster = anwendung(zweiter)
        finde(fenster, "korvella ist bereits mit diesen Daten ge\u00f6ffnet", "label")
        finde(fenster, "Fenster schlie\u00dfen", "push button").click()
        self.assertEqual(zweiter.wait(FRIST), 0, zweiter.stderr.read())
        self.assertIsNone(erster.poll())
        self.assertEqual(inhalt(self.daten), vorher)

        # Killed, the first leaves no lock behind: the next start owns the data.
        os.kill(erster.pid, signal.SIGKILL)
        erster.wait(FRIST)
        dritter = starten(self.daten)
        self.prozesse.append(dritter)
        finde(anwendung(dritter), "Kategoriefilter", "toggle button")


if __name__ == "__main__":
    unittest.main(verbosity=2)
