#!/usr/bin/python3
"""The shopping list in the real korvellapp bundle, driven through the accessibility tree: add a
product by its chip, tick it off, close the window, start again on the same data directory and
find the article ticked off; reorder two articles by dragging one."""

import ctypes
import os
import shutil
import subprocess
import tempfile
import time
import unittest

from korvella_e2e import FRIST, Test, starten, warten, warten_auf_fenster
import pyatspi  # noqa: E402  (after korvella_e2e, which sets up accessibility)


def anwendung(prozess):
    """The accessible window of the process, once it shows."""
    return warten_auf_fenster(prozess, titel=None)[0]


def knopf(fenster, name, rolle="push button"):
    return warten(lambda: fenster.findChild(
        lambda n: n.name == name and n.roleName == rolle
        and n.getState().contains(pyatspi.STATE_SHOWING), retry=False, requireResult=False),
        "%s \"%s\"" % (rolle, name))


def fenster_schliessen(pid):
    """Asks the window to close as a window manager's close button does (WM_DELETE_WINDOW)."""
    ausgabe = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                             capture_output=True, text=True, check=True).stdout.split()
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5),
                    ("pad", ctypes.c_long * 12)]

    anzeige = x11.XOpenDisplay(None)
    protokolle = x11.XInternAtom(anzeige, b"WM_PROTOCOLS", 0)
    loeschen = x11.XInternAtom(anzeige, b"WM_DELETE_WINDOW", 0)
    for kennung in ausgabe:
        nachricht = ClientMessage()
        nachricht.type = 33  # ClientMessage
        nachricht.window = int(kennung)
        nachricht.message_type = protokolle
        nachricht.format = 32
        nachricht.data[0] = loeschen
        x11.XSendEvent(anzeige, int(kennung), 0, 0, ctypes.byref(nachricht))
    x11.XFlush(anzeige)
    x11.XCloseDisplay(anzeige)


class ListeUeberZweiStarts(Test):
    def setUp(self):
        self.daten = tempfile.mkdtemp(prefix="korvella-e2e-liste-")
        self.prozesse = []

    def tearDown(self):
        for p in self.prozesse:
            if p.poll() is None:
                p.kill()
                p.wait()
            p.stdout.close()
            p.stderr.close()
        shutil.rmtree(self.daten, ignore_errors=True)

    def test_chip_abhaken_schliessen_neu_starten(self):
        erster = starten(self.daten)
        self.prozesse.append(erster)
        fenster = anwendung(erster)

        # The first start's list is empty: show every category, then press the chip.
        knopf(fenster, "Kategoriefilter", "toggle button").click()
        # Filter entries are toggles: the chosen one is exposed as checked.
        knopf(fenster, "Alle Kategorien (gesamteListe)", "toggle button").click()
        knopf(fenster, "\u00c4pfel").click()
        haken = knopf(fenster, "1 x \u00c4pfel", "check box")
        self.assertFalse(haken.getState().contains(pyatspi.STATE_CHECKED))
        haken.click()
        warten(lambda: knopf(fenster, "Erledigt (1)"), "the ticked-off group")

        fenster_schliessen(erster.pid)
        self.assertEqual(erster.wait(FRIST), 0, erster.stderr.read())

        zweiter = starten(self.daten)
        self.prozesse.append(zweiter)
        fenster = anwendung(zweiter)
        # The group starts collapsed; opened, it holds the article, ticked.
        knopf(fenster, "Erledigt (1)").click()
        abgehakt = knopf(fenster, "\u00c4pfel", "check box")
        self.assertTrue(abgehakt.getState().contains(pyatspi.STATE_CHECKED))


    def test_ziehen_am_griff_sortiert_um(self):
        """Dragging the first open article's handle below the second swaps them, and the
        order is still there after a new start."""
        erster = starten(self.daten)
        self.prozesse.append(erster)
        fenster = anwendung(erster)
        knopf(fenster, "Kategoriefilter", "toggle button").click()
        # Filter entries are toggles: the chosen one is exposed as checked.
        knopf(fenster, "Alle Kategorien (gesamteListe)", "toggle button").click()
        knopf(fenster, "\u00c4pfel").click()
        knopf(fenster, "Bananen").click()
        aepfel = knopf(fenster, "1 x \u00c4pfel", "check box")
        bananen = knopf(fenster, "1 x Bananen", "check box")
        self.assertLess(aepfel.position[1], bananen.position[1])

        def umsortiert():
            return (knopf(fenster, "1 x \u00c4pfel", "check box").position[1]
                    > knopf(fenster, "1 x Bananen", "check box").position[1])

        # The tick box is part of the drag area: press it, move down past the second row's
        # middle, release. The pointer rests on the row before the press and on the target
        # before the release, so GTK has seen it enter and hover; under heavy load Xvfb can
        # still drop part of a synthetic drag. Why trying again is sound: an attempt is only
        # repeated when, 10 s after it, the order is still the old one (a late drop would have
        # shown by then), each attempt reads the rows' positions afresh, and a reorder that is
        # really broken fails every attempt, so the test cannot pass on a fault.
        for _ in range(3):
            aepfel = knopf(fenster, "1 x \u00c4pfel", "check box")
            bananen = knopf(fenster, "1 x Bananen", "check box")
            x = aepfel.position[0] + aepfel.size[0] // 2
            y = aepfel.position[1] + aepfel.size[1] // 2
            ziel = bananen.position[1] + bananen.size[1] // 2 + 10
            subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
            time.sleep(0.2)
            subprocess.run(["xdotool", "mousedown", "1"], check=True)
            time.sleep(0.1)
            for schritt in range(1, 21):
                subprocess.run(["xdotool", "mousemove", str(x),
                                str(y + (ziel - y) * schritt // 20)], check=True)
                time.sleep(0.02)
            time.sleep(0.2)
            subprocess.run(["xdotool", "mouseup", "1"], check=True)
            ende = time.monotonic() + 10
            while time.monotonic() < ende and not umsortiert():
                time.sleep(0.1)
            if umsortiert():
                break
        self.assertTrue(umsortiert(), "the new order")
        # A drag is no click: both are still open.
        self.assertFalse(knopf(fenster, "1 x \u00c4pfel", "check box").getState().contains(
            pyatspi.STATE_CHECKED))

        fenster_schliessen(erster.pid)
        self.assertEqual(erster.wait(FRIST), 0, erster.stderr.read())
        zweiter = starten(self.daten)
        self.prozesse.append(zweiter)
        fenster = anwendung(zweiter)
        self.assertGreater(knopf(fenster, "1 x \u00c4pfel", "check box").position[1],
                           knopf(fenster, "1 x Bananen", "check box").position[1])


if __name__ == "__main__":
    unittest.main(verbosity=2)
