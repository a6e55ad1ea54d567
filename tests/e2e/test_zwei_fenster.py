#!/usr/bin/python3
"""Two starts on one data directory: the second one brings the running window to the front and
ends, writing nothing; starts on other data directories are programs of their own. Where the
second start cannot reach the first over the session bus, the data lock still keeps it away: it
shows that the data is already open and closes with its button; once the first is killed, the
next start owns the data. The running program also answers `gapplication action ... quit`."""

import os
import shutil
import signal
import subprocess
import tempfile
import unittest

from korvella_e2e import (BUNDLE, FRIST, Test, sichtbare_fenster, starten, starten_befehl, warten,
                          warten_auf_fenster)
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

    def start(self, daten=None, umgebung=None, vorne=()):
        if umgebung is None:
            p = starten(daten)
        else:
            p = starten_befehl([*vorne, os.path.join(BUNDLE, "korvellapp")], umgebung)
        self.prozesse.append(p)
        return p

    def test_zweiter_start_bringt_das_fenster_nach_vorn_und_endet(self):
        erster = self.start(self.daten)
        finde(anwendung(erster), "Kategoriefilter", "toggle button")
        vorher = in_ruhe(self.daten)

        zweiter = self.start(self.daten)
        self.assertEqual(zweiter.wait(FRIST), 0, zweiter.stderr.read())
        self.assertEqual(zweiter.stderr.read(), "")
        self.assertIsNone(erster.poll())
        self.assertEqual(len(sichtbare_fenster(erster.pid, None)), 1)
        self.assertEqual(inhalt(self.daten), vorher)

        # Another data directory is another program with a window of its own.
        andere = tempfile.mkdtemp(prefix="korvella-e2e-andere-")
        self.addCleanup(shutil.rmtree, andere, True)
        dritter = self.start(andere)
        finde(anwendung(dritter), "Kategoriefilter", "toggle button")
        self.assertIsNone(erster.poll())

    def test_ohne_gemeinsamen_bus_haelt_die_sperre_den_zweiten_fern(self):
        erster = self.start(self.daten)
        finde(anwendung(erster), "Kategoriefilter", "toggle button")
        vorher = in_ruhe(self.daten)

        # A session bus of its own: the second start cannot find the first there.
        umgebung = dict(os.environ, KORVELLA_GEHEIMNISSE="datei", KORVELLA_DATA_DIR=self.daten)
        zweiter = self.start(umgebung=umgebung, vorne=["dbus-run-session", "--"])
        fenster = warten(lambda: [f for p in kinder(zweiter.pid) for f in sichtbare_fenster(p, None)],
                         "the second start's window")[0]
        finde(fenster, "korvella ist bereits mit diesen Daten ge\u00f6ffnet", "label")
        finde(fenster, "Fenster schlie\u00dfen", "push button").click()
        self.assertEqual(zweiter.wait(FRIST), 0, zweiter.stderr.read())
        self.assertIsNone(erster.poll())
        self.assertEqual(inhalt(self.daten), vorher)

        # Killed, the first leaves no lock behind: the next start owns the data.
        os.kill(erster.pid, signal.SIGKILL)
        erster.wait(FRIST)
        dritter = self.start(self.daten)
        finde(anwendung(dritter), "Kategoriefilter", "toggle button")

    def test_gapplication_beendet_das_programm(self):
        # The usual data directory (no KORVELLA_DATA_DIR) has the plain application id.
        umgebung = dict(os.environ, KORVELLA_GEHEIMNISSE="datei", XDG_DATA_HOME=self.daten)
        umgebung.pop("KORVELLA_DATA_DIR", None)
        erster = self.start(umgebung=umgebung)
        finde(anwendung(erster), "Kategoriefilter", "toggle button")
        subprocess.run(["gapplication", "action", "de.korvella.korvellapp", "quit"], check=True,
                       timeout=FRIST)
        self.assertEqual(erster.wait(FRIST), 0, erster.stderr.read())
        self.assertTrue(os.path.exists(os.path.join(self.daten, "korvellapp",
                                                    "praeferenzen.sqlite")))


def kinder(pid):
    """`pid` and the processes below it: dbus-run-session starts the program as its child."""
    gefunden = [pid]
    try:
        with open("/proc/%d/task/%d/children" % (pid, pid)) as f:
            for kind in f.read().split():
                gefunden += kinder(int(kind))
    except OSError:
        pass
    return gefunden


if __name__ == "__main__":
    unittest.main(verbosity=2)
