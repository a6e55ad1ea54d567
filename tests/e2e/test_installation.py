#!/usr/bin/python3
"""`cmake --install` into a fresh prefix: the programs, libraries, assets, desktop entry, icons
and AppStream metadata land where the desktop looks for them, pass the desktop's own checkers,
and the installed program starts from its menu entry with its libraries and theme from the
prefix, not from the build, and quits cleanly with Ctrl+Q."""

import configparser
import os
import re
import shlex
import shutil
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ET

from korvella_e2e import BUNDLE, FRIST, Test, starten_befehl, warten, warten_auf_fenster  # noqa: E402

BUILD = os.environ.get("KORVELLA_BUILD", os.path.dirname(BUNDLE))
APP_ID = "de.korvella.korvellapp"


def ausfuehren(*befehl, **kwargs):
    return subprocess.run(befehl, capture_output=True, text=True, timeout=FRIST, **kwargs)


class Installation(Test):
    @classmethod
    def setUpClass(cls):
        cls.wurzel = tempfile.mkdtemp(prefix="korvella-install-")
        # A prefix with a space: the desktop entry must quote the program's path.
        cls.prefix = os.path.join(cls.wurzel, "mein prefix")
        ergebnis = ausfuehren("cmake", "--install", BUILD, "--prefix", cls.prefix)
        if ergebnis.returncode != 0:
            raise AssertionError("cmake --install failed:\n" + ergebnis.stdout + ergebnis.stderr)
        cls.desktop = os.path.join(cls.prefix, "share/applications", APP_ID + ".desktop")
        cls.metainfo = os.path.join(cls.prefix, "share/metainfo", APP_ID + ".metainfo.xml")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.wurzel, ignore_errors=True)

    def pfad(self, *teile):
        return os.path.join(self.prefix, *teile)

    def test_dateien_liegen_wo_der_desktop_sie_sucht(self):
        for datei in ["bin/korvellapp", "bin/korvella",
                      "lib/korvella/libkorvellapp_core.so", "lib/korvella/libkorvella_logik.so",
                      "lib/korvella/libkorvella_engine.so", "lib/korvella/libkorvella_druck.so",
                      "lib/korvella/libdatei_auswahl_plugin.so",
                      "lib/korvella/libdrucken_plugin.so", "lib/korvella/liburl_starter_plugin.so",
                      "share/korvella/theme.css", "share/korvella/theme.css.license",
                      "share/korvella/fonts/MaterialIcons-Regular.ttf",
                      "share/korvella/fonts/MaterialIcons-Regular.ttf.license",
                      "share/doc/korvella/COPYING",
                      "share/man/man1/korvellapp.1", "share/man/man1/korvella.1",
                      "share/bash-completion/completions/korvella",
                      "share/icons/hicolor/scalable/apps/%s.svg" % APP_ID,
                      "share/icons/hicolor/symbolic/apps/%s-symbolic.svg" % APP_ID]:
            with self.subTest(datei=datei):
                self.assertTrue(os.path.isfile(self.pfad(datei)))
        self.assertTrue(os.access(self.pfad("bin/korvellapp"), os.X_OK))
        # Nothing of the bundle's layout beside the programs.
        self.assertFalse(os.path.exists(self.pfad("bin/lib")))

    def test_laufpfade_zeigen_nur_in_den_prefix(self):
        for ordner in ["bin", "lib/korvella"]:
            for name in os.listdir(self.pfad(ordner)):
                ergebnis = ausfuehren("readelf", "-d", self.pfad(ordner, name))
                for zeile in ergebnis.stdout.splitlines():
                    if "RUNPATH" in zeile or "RPATH" in zeile:
                        with self.subTest(datei=name):
                            pfade = zeile.split("[", 1)[1].rstrip("]").split(":")
                            self.assertTrue(all(p.startswith("$ORIGIN") for p in pfade), zeile)

    def test_desktop_eintrag_ist_gueltig_und_nennt_programm_und_icon(self):
        ergebnis = ausfuehren("desktop-file-validate", self.desktop)
        self.assertEqual(ergebnis.returncode, 0, ergebnis.stdout + ergebnis.stderr)
        self.assertNotIn("error", (ergebnis.stdout + ergebnis.stderr).lower())
        eintrag = configparser.RawConfigParser(interpolation=None)
        eintrag.optionxform = str
        eintrag.read(self.desktop, encoding="utf-8")
        abschnitt = eintrag["Desktop Entry"]
        self.assertEqual(shlex.split(abschnitt["Exec"]), [self.pfad("bin/korvellapp")])
        self.assertEqual(abschnitt["TryExec"], self.pfad("bin/korvellapp"))
        self.assertEqual(abschnitt["Icon"], APP_ID)
        self.assertEqual(abschnitt["GenericName[de]"], "Einkaufsliste")
        # The launcher starts it over D-Bus, through the service file of the same name.
        self.assertEqual(abschnitt["DBusActivatable"], "true")
        dienst = configparser.RawConfigParser(interpolation=None)
        dienst.optionxform = str
        dienst.read(self.pfad("share/dbus-1/services", APP_ID + ".service"), encoding="utf-8")
        self.assertEqual(dienst["D-BUS Service"]["Name"], APP_ID)
        self.assertEqual(shlex.split(dienst["D-BUS Service"]["Exec"]),
                         [self.pfad("bin/korvellapp"), "--gapplication-service"])

    def test_appstream_metadaten_sind_gueltig(self):
        ergebnis = ausfuehren("appstreamcli", "validate", "--no-net", "--explain", self.metainfo)
        self.assertEqual(ergebnis.returncode, 0, ergebnis.stdout + ergebnis.stderr)
        wurzel = ET.parse(self.metainfo).getroot()
        self.assertEqual(wurzel.findtext("id"), APP_ID)
        self.assertEqual(wurzel.findtext("launchable"), APP_ID + ".desktop")
        sprache = "{http://www.w3.org/XML/1998/namespace}lang"
        # Every language of the interface, English untagged.
        alle = {None, "de", "pl", "cs", "nl"}
        for feld in ["name", "summary", "description/p", "description/ul",
                     "screenshots/screenshot/caption", "releases/release/description/p"]:
            sprachen = [e.get(sprache) for e in wurzel.findall(feld)]
            self.assertEqual(set(sprachen), alle, feld)
        self.assertEqual(wurzel.findtext("project_license"), "GPL-3.0-or-later")
        self.assertEqual(wurzel.findtext("metadata_license"), "CC0-1.0")
        self.assertEqual([r.get("version") for r in wurzel.iter("release")], ["1.0.4"])
        self.assertIsNotNone(wurzel.find("content_rating"))
        self.assertGreaterEqual(len(wurzel.findall("screenshots/screenshot")), 1)

    def test_handbuch_und_vervollstaendigung(self):
        for seite in ["korvellapp", "korvella"]:
            with self.subTest(seite=seite):
                ergebnis = ausfuehren("man", "-l", self.pfad("share/man/man1/%s.1" % seite),
                                      env=dict(os.environ, MANPAGER="cat", MANWIDTH="80"))
                self.assertEqual(ergebnis.returncode, 0, ergebnis.stderr)
                self.assertIn("korvella 1.0.4", ergebnis.stdout)
        # Every option korvellapp --help names is in its man page.
        hilfe = ausfuehren(self.pfad("bin/korvellapp"), "--help")
        self.assertEqual(hilfe.returncode, 0, hilfe.stderr)
        with open(self.pfad("share/man/man1/korvellapp.1"), encoding="utf-8") as f:
            seite = f.read().replace("\\-", "-")
        optionen = set(re.findall(r"--[a-z][a-z-]*", hilfe.stdout))
        self.assertIn("--version", optionen)
        for option in optionen:
            self.assertRegex(seite, re.escape(option) + r"\b")
        version = ausfuehren(self.pfad("bin/korvellapp"), "--version")
        self.assertEqual((version.returncode, version.stdout), (0, "korvellapp 1.0.4\n"))
        ergebnis = ausfuehren("bash", "-c", 'source "$1" && complete -p korvella', "-",
                              self.pfad("share/bash-completion/completions/korvella"))
        self.assertEqual(ergebnis.returncode, 0, ergebnis.stderr)
        self.assertIn("_korvella", ergebnis.stdout)

    def test_begleiter_laeuft_aus_dem_prefix(self):
        ergebnis = ausfuehren(self.pfad("bin/korvella"), "--help")
        self.assertEqual(ergebnis.returncode, 0, ergebnis.stderr)
        self.assertIn("Usage: korvella", ergebnis.stdout)

    def test_programm_startet_aus_dem_menue_und_endet_mit_strg_q(self):
        eintrag = configparser.RawConfigParser(interpolation=None)
        eintrag.read(self.desktop, encoding="utf-8")
        befehl = shlex.split(eintrag["Desktop Entry"]["Exec"])
        daten = tempfile.mkdtemp(dir=self.wurzel)
        umgebung = dict(os.environ, KORVELLA_DATA_DIR=daten, KORVELLA_GEHEIMNISSE="datei")
        prozess = starten_befehl(befehl, umgebung, cwd=self.wurzel)
        try:
            warten_auf_fenster(prozess)
            with open("/proc/%d/maps" % prozess.pid, encoding="utf-8") as karte:
                # address, rights, offset, device, inode, path (which may hold spaces)
                geladen = {z.split(None, 5)[5].rstrip("\n") for z in karte
                           if z.rstrip().endswith(".so")}
            kern = [p for p in geladen if p.endswith("/libkorvellapp_core.so")]
            self.assertEqual(kern, [self.pfad("lib/korvella/libkorvellapp_core.so")])
            self.assertFalse([p for p in geladen if p.startswith(BUILD)], geladen)

            fenster = warten(lambda: ausfuehren("xdotool", "search", "--onlyvisible", "--pid",
                                                str(prozess.pid)).stdout.split(),
                             "the window's X id")
            ausfuehren("xdotool", "windowfocus", "--sync", fenster[0])
            ausfuehren("xdotool", "key", "--clearmodifiers", "ctrl+q")
            self.assertEqual(prozess.wait(FRIST), 0)
            fehler = prozess.stderr.read()
            self.assertNotIn("not loaded", fehler)
            self.assertNotIn("korvellapp:", fehler)
        finally:
            if prozess.poll() is None:
                prozess.kill()
                prozess.wait()
            prozess.stdout.close()
            prozess.stderr.close()


if __name__ == "__main__":
    unittest.main()
