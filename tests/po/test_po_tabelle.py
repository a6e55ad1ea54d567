#!/usr/bin/python3
"""po/ against the text table: the files are what the table gives, and a translator's .po comes
back into the table without loss, with the checks that keep a broken file out."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

WURZEL = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# Nothing written into the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(WURZEL, "po"))
import po_tabelle  # noqa: E402


def eintrag_ersetzen(po_text, key, ersatz):
    """po_text with the entry of key replaced by the lines ersatz (a complete entry)."""
    muster = re.compile(r'(?:#,[^\n]*\n)?msgctxt "%s"\nmsgid .*?\n\n' % re.escape(key), re.S)
    neu, n = muster.subn(lambda _: ersatz.rstrip("\n") + "\n\n", po_text, count=1)
    assert n == 1, key
    return neu


class PoTabelle(unittest.TestCase):
    def setUp(self):
        self.ordner = tempfile.mkdtemp(prefix="korvella-po-")
        self.addCleanup(shutil.rmtree, self.ordner)
        self.tabelle_pfad = os.path.join(self.ordner, "ui_texte.tsv")
        shutil.copy(po_tabelle.TABELLE, self.tabelle_pfad)
        with open(po_tabelle.TABELLE, "rb") as f:
            self.original = f.read()
        self.dateien = po_tabelle.alle_dateien(po_tabelle.Tabelle(self.tabelle_pfad))
        self.meldungen = []

    def po(self, name, inhalt):
        pfad = os.path.join(self.ordner, name)
        with open(pfad, "w", encoding="utf-8") as f:
            f.write(inhalt)
        return pfad

    def einlesen(self, *pfade):
        tabelle = po_tabelle.Tabelle(self.tabelle_pfad)
        po_tabelle.einlesen(tabelle, list(pfade), melden=self.meldungen.append)
        tabelle.speichern()
        return po_tabelle.Tabelle(self.tabelle_pfad)

    def tabelle_bytes(self):
        with open(self.tabelle_pfad, "rb") as f:
            return f.read()

    def text(self, tabelle, key, sprache):
        return dict(tabelle.eintraege())[key].get(sprache)

    # Test the committed po/ is what the tables give and passes msgfmt --check.
    def test_po_folgt_der_tabelle(self):
        for tabelle in po_tabelle.tabellen():
            with self.subTest(tabelle=tabelle.domain):
                self.assertEqual(po_tabelle.pruefen(tabelle), [])

    # Test every language has its file and the template has every key once.
    def test_jede_sprache_und_jeder_key(self):
        tabelle = po_tabelle.Tabelle(self.tabelle_pfad)
        self.assertEqual(sorted(n for n in self.dateien if n.endswith(".po")),
                         ["cs.po", "en.po", "nl.po", "pl.po"])
        keys = [k for k, _ in tabelle.eintraege()]
        vorlage = po_tabelle.po_lesen(self.po("korvella.pot", self.dateien["korvella.pot"]))
        self.assertEqual([e["msgctxt"] for e in vorlage if "msgctxt" in e], keys)

    # Test the table -> .po -> table round trip is byte for byte, also after msgmerge against
    # the template and msgcat have rewritten the files as translation tools do.
    def test_hin_und_zurueck_ohne_verlust(self):
        vorlage = self.po("korvella.pot", self.dateien["korvella.pot"])
        pfade = []
        for name in ["pl.po", "en.po", "cs.po", "nl.po"]:
            roh = self.po("roh_" + name, self.dateien[name])
            gemischt = os.path.join(self.ordner, "gemischt_" + name)
            subprocess.run(["msgmerge", "--quiet", "-o", gemischt, roh, vorlage], check=True)
            umbrochen = os.path.join(self.ordner, name)
            subprocess.run(["msgcat", "--width=30", "-o", umbrochen, gemischt], check=True)
            pfade.append(umbrochen)
        self.einlesen(*pfade)
        self.assertEqual(self.tabelle_bytes(), self.original)
        self.assertEqual(self.meldungen, [])

    # Test a translator's change lands in its cell only; line breaks, tabs, backslashes, quotes
    # and a trailing blank survive the trip.
    def test_aenderung_landet_in_ihrer_zelle(self):
        text = 'Nabiał\n"świeży"\tA\\B '
        po = eintrag_ersetzen(self.dateien["pl.po"], "Milchprodukte",
                              'msgctxt "Milchprodukte"\nmsgid "Milchprodukte"\nmsgstr %s'
                              % po_tabelle.po_string(text))
        tabelle = self.einlesen(self.po("pl.po", po))
        self.assertEqual(self.text(tabelle, "Milchprodukte", "pl"), text)
        zeile = [z for z in self.tabelle_bytes().decode().split("\n") if z.startswith("Milchprodukte\t")]
        self.assertEqual(zeile[0].split("\t")[2], 'Nabiał\\n"świeży"\\tA\\\\B ')
        alt = self.original.decode().split("\n")
        neu = self.tabelle_bytes().decode().split("\n")
        self.assertEqual([i for i, (a, b) in enumerate(zip(alt, neu)) if a != b],
                         [alt.index(next(z for z in alt if z.startswith("Milchprodukte\t")))])

    # Test a translation that fills a text the German column lacks (the key stands as msgid).
    def test_key_ohne_deutschen_text(self):
        tabelle = po_tabelle.Tabelle(self.tabelle_pfad)
        self.assertIsNone(self.text(tabelle, "import_aktuellen_supermarkt", "pl"))
        po = eintrag_ersetzen(self.dateien["pl.po"], "import_aktuellen_supermarkt",
                              'msgctxt "import_aktuellen_supermarkt"\n'
                              'msgid "import_aktuellen_supermarkt"\nmsgstr "Do bieżącego"')
        tabelle = self.einlesen(self.po("pl.po", po))
        self.assertEqual(self.text(tabelle, "import_aktuellen_supermarkt", "pl"), "Do bieżącego")
        self.assertIsNone(self.text(tabelle, "import_aktuellen_supermarkt", "de"))

    def abgelehnt(self, name, po, grund):
        with self.assertRaisesRegex(po_tabelle.Fehler, grund):
            self.einlesen(self.po(name, po))
        self.assertEqual(self.tabelle_bytes(), self.original)

    # Test a lost or renamed placeholder refuses the whole file.
    def test_platzhalter_muessen_stimmen(self):
        for falsch in ["Przenieś", "Przenieś ({anzahl})", "Przenieś ({count}) {count}"]:
            with self.subTest(falsch=falsch):
                po = eintrag_ersetzen(self.dateien["pl.po"], "verschieben_count",
                                      '#, python-brace-format\nmsgctxt "verschieben_count"\n'
                                      'msgid "Verschieben ({count})"\nmsgstr "%s"' % falsch)
                # A good change earlier in the file must not be written either.
                po = eintrag_ersetzen(po, "Milchprodukte", 'msgctxt "Milchprodukte"\n'
                                      'msgid "Milchprodukte"\nmsgstr "Anders"')
                self.abgelehnt("pl.po", po, "placeholder|msgfmt")

    # Test plural forms are refused: the table holds one text per language.
    def test_pluralformen_abgelehnt(self):
        po = eintrag_ersetzen(self.dateien["pl.po"], "artikel_auswaehlen",
                              '#, python-brace-format\nmsgctxt "artikel_auswaehlen"\n'
                              'msgid "{count} Artikel auswählen"\n'
                              'msgid_plural "{count} Artikel auswählen"\n'
                              'msgstr[0] "Wybierz {count} artykuł"\n'
                              'msgstr[1] "Wybierz {count} artykuły"\n'
                              'msgstr[2] "Wybierz {count} artykułów"')
        self.abgelehnt("pl.po", po, "plural")

    # Test a wrong plural header is caught by msgfmt --check.
    def test_falscher_pluralkopf_abgelehnt(self):
        po = self.dateien["cs.po"].replace("nplurals=3;", "nplurals=2;")
        po = eintrag_ersetzen(po, "Milchprodukte", 'msgctxt "Milchprodukte"\n'
                              'msgid "Milch"\nmsgid_plural "Milch"\n'
                              'msgstr[0] "a"\nmsgstr[1] "b"\nmsgstr[2] "c"')
        self.abgelehnt("cs.po", po, "msgfmt(.|\\n)*nplurals")

    # Test a key the table does not have refuses the file.
    def test_unbekannter_key_abgelehnt(self):
        po = self.dateien["nl.po"] + '\nmsgctxt "gibt_es_nicht"\nmsgid "Nichts"\nmsgstr "Niets"\n'
        self.abgelehnt("nl.po", po, "gibt_es_nicht")

    # Test a file for a language the table has no column for is refused.
    def test_fremde_sprache_abgelehnt(self):
        po = self.dateien["nl.po"].replace('"Language: nl\\n"', '"Language: fr\\n"')
        self.abgelehnt("fr.po", po, "fr")

    # Test fuzzy entries and entries made for an older German text are left out and reported,
    # the rest of the file is written.
    def test_unscharf_und_veraltet_ausgelassen(self):
        po = eintrag_ersetzen(self.dateien["en.po"], "Milchprodukte",
                              '#, fuzzy\nmsgctxt "Milchprodukte"\nmsgid "Milchprodukte"\n'
                              'msgstr "Milk things"')
        po = eintrag_ersetzen(po, "Backwaren", 'msgctxt "Backwaren"\nmsgid "Backwaren alt"\n'
                              'msgstr "Old bakery"')
        po = eintrag_ersetzen(po, "Snacks", 'msgctxt "Snacks"\nmsgid "Snacks"\nmsgstr "Nibbles"')
        tabelle = self.einlesen(self.po("en.po", po))
        self.assertEqual(self.text(tabelle, "Milchprodukte", "en"), "Dairy")
        self.assertEqual(self.text(tabelle, "Backwaren", "en"), "Bakery")
        self.assertEqual(self.text(tabelle, "Snacks", "en"), "Nibbles")
        self.assertEqual(len(self.meldungen), 2, self.meldungen)
        self.assertIn("Milchprodukte", self.meldungen[0])
        self.assertIn("Backwaren", self.meldungen[1])

    # Test the check notices a table changed without po/ following it.
    def test_pruefung_merkt_veraltete_dateien(self):
        po_ordner = os.path.join(self.ordner, "po")
        os.mkdir(po_ordner)
        tabelle = po_tabelle.Tabelle(self.tabelle_pfad)
        po_tabelle.schreiben(tabelle, po_ordner)
        self.assertEqual(po_tabelle.pruefen(tabelle, po_ordner), [])
        tabelle.setzen("Snacks", "nl", "Hapjes")
        meldungen = po_tabelle.pruefen(tabelle, po_ordner)
        self.assertEqual(len(meldungen), 1, meldungen)
        self.assertIn("nl.po", meldungen[0])


class PoHilfe(unittest.TestCase):
    """The help table: two key columns (page and icon) and more languages than the interface."""

    def setUp(self):
        self.ordner = tempfile.mkdtemp(prefix="korvella-po-hilfe-")
        self.addCleanup(shutil.rmtree, self.ordner)
        self.pfad = os.path.join(self.ordner, "hilfe_texte.tsv")
        shutil.copy(po_tabelle.HILFE_TABELLE, self.pfad)
        with open(self.pfad, "rb") as f:
            self.original = f.read()

    def tabelle(self):
        return po_tabelle.Tabelle(self.pfad, schluessel=2, domain=po_tabelle.HILFE_DOMAIN,
                                  ziel=os.path.join(self.ordner, "po"))

    # Test the round trip through translation tools is byte for byte, a change lands in the
    # row of its page and icon only, and the file names the table it belongs to.
    def test_hin_und_zurueck_und_aenderung(self):
        tabelle = self.tabelle()
        po_tabelle.schreiben(tabelle)
        ziel = tabelle.ziel
        self.assertIn("fr.po", os.listdir(ziel))
        vorlage = os.path.join(ziel, po_tabelle.HILFE_DOMAIN + ".pot")
        pfade = []
        for name in sorted(n for n in os.listdir(ziel) if n.endswith(".po")):
            umbrochen = os.path.join(self.ordner, name)
            gemischt = umbrochen + ".gemischt"
            subprocess.run(["msgmerge", "--quiet", "-o", gemischt, os.path.join(ziel, name),
                            vorlage], check=True)
            subprocess.run(["msgcat", "--width=30", "-o", umbrochen, gemischt], check=True)
            pfade.append(umbrochen)
        self.assertEqual(po_tabelle.domain_der_datei(pfade[0]), po_tabelle.HILFE_DOMAIN)
        tabelle = self.tabelle()
        po_tabelle.einlesen(tabelle, pfade, melden=self.fail)
        tabelle.speichern()
        with open(self.pfad, "rb") as f:
            self.assertEqual(f.read(), self.original)

        key, texte = next(iter(self.tabelle().eintraege()))
        self.assertEqual(key, "einkaufsliste|add")
        pl = os.path.join(ziel, "pl.po")
        with open(pl, encoding="utf-8") as f:
            inhalt = f.read()
        inhalt = eintrag_ersetzen(inhalt, key, 'msgctxt "%s"\nmsgid %s\nmsgstr "Nowy tekst"'
                                  % (key, po_tabelle.po_string(texte["de"])))
        with open(pl, "w", encoding="utf-8") as f:
            f.write(inhalt)
        tabelle = self.tabelle()
        po_tabelle.einlesen(tabelle, [pl], melden=self.fail)
        tabelle.speichern()
        with open(self.pfad, encoding="utf-8") as f:
            alt = self.original.decode().split("\n")
            neu = f.read().split("\n")
        geaendert = [i for i, (a, b) in enumerate(zip(alt, neu)) if a != b]
        self.assertEqual(geaendert, [1])
        self.assertEqual(neu[1].split("\t")[:4], ["einkaufsliste", "add", texte["de"], "Nowy tekst"])


if __name__ == "__main__":
    unittest.main()
