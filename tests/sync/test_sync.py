#!/usr/bin/python3
"""Two-way sync of korvella's lists with real CalDAV servers on 127.0.0.1.

korvella's companion syncs one data directory; python3-caldav plays the phone: it creates, edits,
ticks and deletes tasks. Radicale and Xandikos run the same table of cases; a fake server gives
the hostile answers. Usage: test_sync.py PATH/TO/korvella"""

import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import uuid
import warnings

import caldav

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import caldav_server as ds  # noqa: E402

KORVELLA = os.environ.get("KORVELLA") or (sys.argv[1] if len(sys.argv) > 1 else "korvella")


class Daten:
    """One korvella data directory, driven through the companion."""

    def __init__(self):
        self.ordner = tempfile.mkdtemp(prefix="korvella-daten-")

    def loeschen(self):
        shutil.rmtree(self.ordner, ignore_errors=True)

    def umgebung(self):
        u = dict(os.environ)
        u.update({"KORVELLA_DATA_DIR": self.ordner, "KORVELLA_GEHEIMNISSE": "datei",
                  "LC_ALL": "C.UTF-8", "GSETTINGS_BACKEND": "memory"})
        return u

    def starten(self, *args, eingabe=None):
        return subprocess.Popen([KORVELLA, *args], env=self.umgebung(), text=True,
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE)

    def k(self, *args, eingabe=None, erwartet=0):
        p = subprocess.run([KORVELLA, *args], env=self.umgebung(), input=eingabe, text=True,
                           capture_output=True, timeout=120)
        if erwartet is not None and p.returncode != erwartet:
            raise AssertionError(f"korvella {' '.join(args)}: exit {p.returncode}, expected "
                                 f"{erwartet}\n{p.stdout}\n{p.stderr}")
        return p

    def einrichten(self, server, passwort=ds.PASSWORT, erwartet=0):
        return self.k("sync", "einrichten", server.url, ds.BENUTZER, eingabe=passwort + "\n",
                      erwartet=erwartet)

    def sync(self, erwartet=0):
        return self.k("sync", "--supermarkt", "Aldi", erwartet=erwartet)

    def notiz(self, *zeilen):
        self.k("notiz", "--supermarkt", "Aldi", *zeilen)

    def artikel(self):
        return json.loads(self.k("liste", "--supermarkt", "Aldi").stdout)

    def nach_name(self):
        return {a["name"]: a for a in self.artikel()}

    def aldi_id(self):
        maerkte = json.loads(self.k("einstellung", "supermaerkte").stdout)
        return next(m["id"] for m in maerkte if m["name"] == "Aldi")

    def setzen(self, artikel):
        self.k("einstellung", "korvella_" + self.aldi_id(), json.dumps(artikel))

    def aendern(self, name, **felder):
        liste = self.artikel()
        for a in liste:
            if a["name"] == name:
                a.update(felder)
        self.setzen(liste)

    def entfernen(self, name):
        self.setzen([a for a in self.artikel() if a["name"] != name])


class Telefon:
    """The phone-side tasks app."""

    def __init__(self, server):
        self.client = caldav.DAVClient(server.url, username=ds.BENUTZER, password=ds.PASSWORT)
        self.prinzipal = self.client.principal()

    def liste(self, name="Aldi"):
        return self.prinzipal.calendar(name=name)

    def aufgaben(self, name="Aldi"):
        return self.liste(name).todos(include_completed=True)

    def nach_summary(self):
        return {str(t.icalendar_component.get("summary")): t for t in self.aufgaben()}

    def neu(self, summary):
        self.liste().save_todo(ical=(
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//telefon//DE\r\nBEGIN:VTODO\r\n"
            f"UID:{uuid.uuid4()}\r\nSUMMARY:{summary}\r\nSTATUS:NEEDS-ACTION\r\n"
            "END:VTODO\r\nEND:VCALENDAR\r\n"))

    def summary_setzen(self, todo, summary):
        todo.icalendar_component["summary"] = summary
        self._jetzt(todo)
        todo.save()

    @staticmethod
    def _jetzt(todo):
        import datetime
        k = todo.icalendar_component
        if "last-modified" in k:
            del k["last-modified"]
        k.add("last-modified", datetime.datetime.now(datetime.timezone.utc))


class Faelle:
    """The cases every real server runs."""

    Server = None

    def setUp(self):
        # python3-caldav leaves connections to the garbage collector.
        warnings.simplefilter("ignore", ResourceWarning)
        self.server = self.Server().starten()
        self.addCleanup(self.server.stoppen)
        self.daten = Daten()
        self.addCleanup(self.daten.loeschen)
        self.daten.einrichten(self.server)

    def test_erster_sync_beide_richtungen_und_haken(self):
        self.daten.notiz("2 Äpfel", "Brot", "2 mal 1 kg Kartoffeln")
        aus = self.daten.sync().stdout
        self.assertIn("Aldi: gesendet 3, geholt 0, Konflikte 0", aus)
        telefon = Telefon(self.server)
        aufgaben = telefon.nach_summary()
        self.assertEqual(set(aufgaben), {"2 x Äpfel", "Brot", "2 x Kartoffeln 1.00 kg"})

        # A task made on the phone becomes an article, read like a note line.
        telefon.neu("3 Äpfel")
        # Ticked on the phone.
        aufgaben["Brot"].complete()
        self.daten.sync()
        lokal = self.daten.nach_name()
        self.assertTrue(lokal["Brot"]["istErledigt"])
        neue = [a for a in self.daten.artikel() if a["anzahl"] == 3 and a["name"] == "Aepfel"]
        self.assertEqual(len(neue), 1, self.daten.artikel())
        self.assertEqual(neue[0]["kategorie"], "Obst & Gemuese")
        # ...and is shown in our form from then on.
        self.assertIn("3 x Äpfel", Telefon(self.server).nach_summary())

        # Ticked here.
        self.daten.aendern("Kartoffeln", istErledigt=True)
        self.daten.sync()
        mehl = Telefon(self.server).nach_summary()["2 x Kartoffeln 1.00 kg"].icalendar_component
        self.assertEqual(str(mehl.get("status")), "COMPLETED")
        self.assertEqual(int(mehl.get("percent-complete")), 100)

        # Steady: nothing goes either way.
        self.assertIn("Aldi: gesendet 0, geholt 0, Konflikte 0", self.daten.sync().stdout)

    def test_beide_seiten_aendern(self):
        self.daten.notiz("Milch", "Butter")
        self.daten.sync()
        telefon = Telefon(self.server)
        aufgaben = telefon.nach_summary()
        # Different fields: both changes survive.
        telefon.summary_setzen(aufgaben["Milch"], "4 x Milch")
        self.daten.aendern("Milch", bemerkung="die fettarme")
        # The same field: the later change (here) wins.
        telefon.summary_setzen(aufgaben["Butter"], "2 x Butter")
        self.daten.aendern("Butter", anzahl=5)
        aus = self.daten.sync().stdout
        self.assertIn("Konflikte 1", aus)
        lokal = self.daten.nach_name()
        self.assertEqual(lokal["Milch"]["anzahl"], 4)
        self.assertEqual(lokal["Milch"]["bemerkung"], "die fettarme")
        self.assertEqual(lokal["Butter"]["anzahl"], 5)
        dort = Telefon(self.server).nach_summary()
        self.assertIn("5 x Butter", dort)
        self.assertEqual(str(dort["4 x Milch"].icalendar_component.get("description")),
                         "die fettarme")

    def test_loeschen_gegen_aendern(self):
        self.daten.notiz("Milch", "Butter", "Käse", "Eier")
        self.daten.sync()
        telefon = Telefon(self.server)
        aufgaben = telefon.nach_summary()
        aufgaben["Milch"].delete()                     # deleted there, unchanged here
        self.daten.entfernen("Butter")                 # deleted here, unchanged there
        aufgaben["Käse"].delete()                      # deleted there, changed here
        self.daten.aendern("Kaese", anzahl=2)
        telefon.summary_setzen(aufgaben["Eier"], "6 x Eier")  # changed there, deleted here
        self.daten.entfernen("Eier")
        self.daten.sync()
        self.assertEqual(set(self.daten.nach_name()), {"Kaese", "Eier"})
        self.assertEqual(self.daten.nach_name()["Eier"]["anzahl"], 6)
        self.assertEqual(set(Telefon(self.server).nach_summary()), {"2 x Käse", "6 x Eier"})

    def test_zwei_datenordner_kommen_zusammen(self):
        zweite = Daten()
        self.addCleanup(zweite.loeschen)
        zweite.einrichten(self.server)
        self.daten.notiz("Milch", "2 Brot")
        zweite.notiz("Butter")
        for d in (self.daten, zweite, self.daten):
            d.sync()
        self.assertEqual(set(self.daten.nach_name()), {"Milch", "Brot", "Butter"})
        self.assertEqual({a["id"]: a for a in self.daten.artikel()},
                         {a["id"]: a for a in zweite.artikel()})
        # A change on each side, a deletion on one.
        self.daten.aendern("Milch", istErledigt=True, preis=1.19)
        zweite.aendern("Brot", anzahl=3)
        zweite.entfernen("Butter")
        for d in (self.daten, zweite, self.daten):
            d.sync()
        eins = {a["id"]: a for a in self.daten.artikel()}
        zwei = {a["id"]: a for a in zweite.artikel()}
        self.assertEqual(eins, zwei)
        namen = {a["name"]: a for a in eins.values()}
        self.assertEqual(set(namen), {"Milch", "Brot"})
        self.assertEqual(namen["Milch"]["preis"], 1.19)
        self.assertEqual(namen["Brot"]["anzahl"], 3)

    def test_abbruch_mitten_im_sync(self):
        self.daten.notiz(*[f"Artikel {i}" for i in range(60)])
        telefon = Telefon(self.server)
        vom_telefon = 0
        # Killed at moments spread over discovery, the listing and the writes.
        for i, pause in enumerate((0.05, 0.25, 0.5, 0.9)):
            p = self.daten.starten("sync", "--supermarkt", "Aldi")
            time.sleep(pause)
            p.send_signal(signal.SIGKILL)
            p.communicate()
            self.daten.aendern(f"Artikel {i}", anzahl=7)
            try:
                telefon.neu(f"{i + 2} Telefonartikel {i}")
                vom_telefon += 1
            except caldav.lib.error.NotFoundError:
                pass  # killed before the list was made
        self.daten.sync()
        self.daten.sync()
        lokal = self.daten.artikel()
        dort = Telefon(self.server).aufgaben()
        self.assertEqual(len(lokal), 60 + vom_telefon)
        self.assertEqual(len({a["id"] for a in lokal}), len(lokal))
        self.assertEqual(len(dort), len(lokal))
        self.assertEqual({str(t.icalendar_component.get("uid")) for t in dort},
                         {a["id"] for a in lokal})
        for i in range(4):
            self.assertEqual(self.daten.nach_name()[f"Artikel {i}"]["anzahl"], 7)
        self.assertEqual(len(Telefon(self.server).prinzipal.calendars()),
                         len(telefon.prinzipal.calendars()))


class Radicale(Faelle, unittest.TestCase):
    Server = ds.Radicale


class Xandikos(Faelle, unittest.TestCase):
    Server = ds.Xandikos


class Fehler(unittest.TestCase):
    """A server that is down, refuses, fails or answers with hostile XML: the companion says so
    with exit 1 and the list stays exactly as it was."""

    def setUp(self):
        self.daten = Daten()
        self.addCleanup(self.daten.loeschen)
        self.daten.notiz("Milch", "Brot")
        self.vorher = self.daten.artikel()

    def unveraendert(self):
        self.assertEqual(self.daten.artikel(), self.vorher)

    def test_falsches_passwort(self):
        server = ds.Radicale().starten()
        self.addCleanup(server.stoppen)
        p = self.daten.einrichten(server, passwort="falsch", erwartet=1)
        self.assertIn("lehnt", p.stderr)
        self.daten.einrichten(server)
        # The password changed on the server afterwards.
        with open(os.path.join(server.ordner, "benutzer"), "w") as f:
            f.write(f"{ds.BENUTZER}:anders\n")
        p = self.daten.sync(erwartet=1)
        self.assertIn("lehnt", p.stderr)
        self.unveraendert()
        status = self.daten.k("sync", "status").stdout
        self.assertIn("Letzter Fehler: Aldi: Der Server lehnt", status)
        self.assertNotIn(ds.PASSWORT, status)

    def test_server_weg(self):
        server = ds.Radicale().starten()
        self.daten.einrichten(server)
        server.stoppen()
        p = self.daten.sync(erwartet=1)
        self.assertIn("nicht erreichbar", p.stderr)
        self.unveraendert()

    def test_feindliche_antworten(self):
        lachen = '<?xml version="1.0"?><!DOCTYPE d:multistatus [<!ENTITY a0 "lol">'
        for i in range(1, 10):
            lachen += f'<!ENTITY a{i} "' + f"&a{i - 1};" * 10 + '">'
        lachen += ']><d:multistatus xmlns:d="DAV:"><d:response><d:href>&a9;</d:href>' \
                  '</d:response></d:multistatus>'
        riesig = b'<d:multistatus xmlns:d="DAV:">' + b"<d:response><d:href>/x</d:href>" \
                 b"</d:response>" * (33 * 1024 * 1024 // 40) + b"</d:multistatus>"
        leer = b'<d:multistatus xmlns:d="DAV:"></d:multistatus>'
        faelle = {
            "500": (500, b"kaputt"),
            "kein XML": (207, b"<d:multistatus xmlns:d='DAV:'><d:response>"),
            "Entitaetenbombe": (207, lachen.encode()),
            "zu gross": (207, riesig),
        }
        for was, antwort in faelle.items():
            with self.subTest(was):
                server = ds.Fake(antwort).starten()
                self.addCleanup(server.stoppen)
                self.daten.einrichten(server)
                p = self.daten.sync(erwartet=1)
                self.assertTrue(p.stderr.strip(), was)
                self.unveraendert()
        # An empty but well-formed listing is complete: the local articles are new, not deleted.
        server = ds.Fake((207, leer)).starten()
        self.addCleanup(server.stoppen)
        server.antworten["PUT"] = (201, b"")
        self.daten.einrichten(server)
        self.daten.sync()
        self.unveraendert()

    def test_http_nur_lokal(self):
        p = self.daten.k("sync", "einrichten", "http://example.org/dav/", "anna", eingabe="x\n",
                         erwartet=2)
        self.assertIn("https", p.stderr)


if __name__ == "__main__":
    # Further arguments pick tests (Radicale.test_...).
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:], verbosity=2)
