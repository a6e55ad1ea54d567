#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Korvella developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The interface and help texts for translation tools, and translators' work back into the tables.

app/data/ui_texte.tsv and app/data/hilfe_texte.tsv stay the program's source. This writes
po/korvella.pot and one .po per language from the first, po/hilfe/korvella-hilfe.pot and one .po
per language from the second (msgctxt is the key, for the help "page|icon"; msgid the German
text, msgstr the language's text), and reads translators' .po files back into their table (the
file's Project-Id-Version names its table):

  po/po_tabelle.py schreiben            write po/ from the tables
  po/po_tabelle.py einlesen DATEI.po... write the files' translations into their tables
  po/po_tabelle.py pruefen              exit 1 when po/ is not what the tables give

einlesen refuses a whole file (and changes nothing) when msgfmt --check rejects it, when a
translation's placeholders differ from its German text's, when it has plural forms (the table
has none) or names a key the table does not have. A fuzzy entry, or one whose German text has
changed since the file was made, is left out and reported; an empty msgstr empties the cell
(the program shows German there).
"""

import os
import re
import subprocess
import sys
import tempfile

WURZEL = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABELLE = os.path.join(WURZEL, "app", "data", "ui_texte.tsv")
PO = os.path.join(WURZEL, "po")
DOMAIN = "korvella"
# The help pages' texts: one row per page and icon.
HILFE_TABELLE = os.path.join(WURZEL, "app", "data", "hilfe_texte.tsv")
HILFE_PO = os.path.join(PO, "hilfe")
HILFE_DOMAIN = "korvella-hilfe"

# Plural-Forms as GNOME's translation teams use them; msgfmt --check needs them.
PLURALE = {
    "pl": "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
    "en": "nplurals=2; plural=(n != 1);",
    "cs": "nplurals=3; plural=(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2;",
    "nl": "nplurals=2; plural=(n != 1);",
    "fr": "nplurals=2; plural=(n > 1);",
    "es": "nplurals=2; plural=(n != 1);",
    "it": "nplurals=2; plural=(n != 1);",
    "tr": "nplurals=2; plural=(n != 1);",
}
SPRACHNAMEN = {"pl": "Polish", "en": "English", "cs": "Czech", "nl": "Dutch", "fr": "French",
               "es": "Spanish", "it": "Italian", "tr": "Turkish"}
PLATZHALTER = re.compile(r"\{[A-Za-z_][A-Za-z0-9_]*\}")


class Fehler(Exception):
    pass


# --- the table -----------------------------------------------------------------------------

# Cells escape a line break as \n, a tab as \t and a backslash as \\ (as the program reads them).
def zelle_lesen(zelle):
    return entschluesseln(zelle, {"n": "\n", "t": "\t"}, lambda n: n)


# Backslash escapes: a known one stands for its character, any other is what `sonst` makes of it.
def entschluesseln(s, bekannt, sonst):
    aus = []
    i = 0
    while i < len(s):
        c = s[i]
        if c == "\\" and i + 1 < len(s):
            i += 1
            n = s[i]
            aus.append(bekannt[n] if n in bekannt else sonst(n))
        else:
            aus.append(c)
        i += 1
    return "".join(aus)


def zelle_schreiben(text):
    return text.replace("\\", "\\\\").replace("\n", "\\n").replace("\t", "\\t")


class Tabelle:
    """A table of texts: its first `schluessel` columns are the key (joined by "|"), then one
    column per language. `domain` and `ziel` say where its po files go."""

    def __init__(self, pfad=TABELLE, schluessel=1, domain=DOMAIN, ziel=PO):
        self.pfad = pfad
        self.schluessel = schluessel
        self.domain = domain
        self.ziel = ziel
        with open(pfad, encoding="utf-8", newline="") as f:
            self.zeilen = f.read().split("\n")
        self.ende_leer = self.zeilen and self.zeilen[-1] == ""
        if self.ende_leer:
            self.zeilen.pop()
        self.zellen = [z.split("\t") for z in self.zeilen]
        self.sprachen = self.zellen[0][schluessel:]
        self.index = {}
        for n, z in enumerate(self.zellen[1:], start=1):
            self.index[self.key(z)] = n

    def key(self, zeile):
        return "|".join(zelle_lesen(c) for c in zeile[:self.schluessel])

    def eintraege(self):
        """(key, {language: text}) in table order; an empty cell is missing."""
        for z in self.zellen[1:]:
            texte = {s: zelle_lesen(c) for s, c in zip(self.sprachen, z[self.schluessel:]) if c}
            yield self.key(z), texte

    def setzen(self, key, sprache, text):
        z = self.zellen[self.index[key]]
        spalte = self.schluessel + self.sprachen.index(sprache)
        while len(z) <= spalte:
            z.append("")
        # An unchanged text keeps its cell as written.
        if zelle_lesen(z[spalte]) != text:
            z[spalte] = zelle_schreiben(text)

    def speichern(self):
        text = "\n".join("\t".join(z) for z in self.zellen) + ("\n" if self.ende_leer else "")
        neu = self.pfad + ".neu"
        with open(neu, "w", encoding="utf-8", newline="") as f:
            f.write(text)
        os.replace(neu, self.pfad)


def quelltext(key, texte):
    # A key without a German text shows as the key itself.
    return texte.get("de", key)


# --- writing .pot and .po ------------------------------------------------------------------

def po_string(text):
    e = text.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t")
    teile = e.split("\n")
    if len(teile) == 1:
        return '"%s"' % e
    stuecke = [t + "\\n" for t in teile[:-1]] + ([teile[-1]] if teile[-1] else [])
    return '""\n' + "\n".join('"%s"' % s for s in stuecke)


def kopf(tabelle, sprache):
    felder = [
        "Project-Id-Version: %s" % tabelle.domain,
        "Report-Msgid-Bugs-To: ",
        "Language-Team: %s" % (SPRACHNAMEN[sprache] if sprache else "none"),
        "Language: %s" % (sprache or ""),
        "MIME-Version: 1.0",
        "Content-Type: text/plain; charset=UTF-8",
        "Content-Transfer-Encoding: 8bit",
    ]
    # The template has no plural forms to count; each language's file names its own.
    if sprache:
        felder.append("Plural-Forms: %s" % PLURALE[sprache])
    kommentar = ("# %s texts of korvella, written from %s by po/po_tabelle.py.\n"
                 "# msgctxt is the key in the table, msgid the German text.\n"
                 % ("Help" if tabelle.schluessel > 1 else "Interface",
                    os.path.relpath(tabelle.pfad, WURZEL)))
    return (kommentar + 'msgid ""\nmsgstr ""\n' +
            "\n".join('"%s\\n"' % f for f in felder) + "\n")


def po_text(tabelle, sprache):
    """The .po of sprache, or the template when sprache is None."""
    teile = [kopf(tabelle, sprache)]
    for key, texte in tabelle.eintraege():
        quelle = quelltext(key, texte)
        e = []
        if PLATZHALTER.search(quelle):
            e.append("#, python-brace-format")
        e.append("msgctxt " + po_string(key))
        e.append("msgid " + po_string(quelle))
        e.append("msgstr " + po_string(texte.get(sprache, "") if sprache else ""))
        teile.append("\n".join(e) + "\n")
    return "\n".join(teile)


def uebersetzte_sprachen(tabelle):
    return [s for s in tabelle.sprachen if s != "de"]


def alle_dateien(tabelle):
    """File name -> content of everything po/ holds for the table."""
    dateien = {tabelle.domain + ".pot": po_text(tabelle, None)}
    for s in uebersetzte_sprachen(tabelle):
        if s not in PLURALE:
            raise Fehler("no Plural-Forms known for language %s" % s)
        dateien[s + ".po"] = po_text(tabelle, s)
    dateien["LINGUAS"] = "\n".join(uebersetzte_sprachen(tabelle)) + "\n"
    return dateien


def schreiben(tabelle, ziel=None):
    ziel = ziel or tabelle.ziel
    os.makedirs(ziel, exist_ok=True)
    for name, inhalt in alle_dateien(tabelle).items():
        with open(os.path.join(ziel, name), "w", encoding="utf-8") as f:
            f.write(inhalt)


# --- reading .po ---------------------------------------------------------------------------

def po_unescape(s):
    return entschluesseln(s, {"n": "\n", "t": "\t", "r": "\r", '"': '"', "\\": "\\"},
                          lambda n: "\\" + n)


def po_lesen(pfad):
    """Entries of a .po as dicts: msgctxt, msgid, msgid_plural, msgstr, msgstr[n], flags."""
    eintraege = []
    e = {"flags": set()}
    feld = None

    def abschliessen():
        nonlocal e, feld
        if "msgid" in e:
            eintraege.append(e)
        e = {"flags": set()}
        feld = None

    with open(pfad, encoding="utf-8") as f:
        for nr, zeile in enumerate(f, start=1):
            zeile = zeile.strip()
            if not zeile:
                continue
            if zeile.startswith("#~"):
                continue  # obsolete
            if zeile.startswith("#"):
                if feld is not None and feld.startswith("msgstr"):
                    abschliessen()
                if zeile.startswith("#,"):
                    e["flags"].update(x.strip() for x in zeile[2:].split(","))
                continue
            m = re.match(r'^(msgctxt|msgid_plural|msgid|msgstr(?:\[\d+\])?)\s+"(.*)"$', zeile)
            if m:
                name = m.group(1)
                if name in ("msgctxt", "msgid") and feld is not None and feld.startswith("msgstr"):
                    abschliessen()
                feld = name
                e[feld] = po_unescape(m.group(2))
                continue
            m = re.match(r'^"(.*)"$', zeile)
            if m and feld is not None:
                e[feld] += po_unescape(m.group(1))
                continue
            raise Fehler("%s:%d: cannot read this line" % (pfad, nr))
    abschliessen()
    return eintraege


def msgfmt_pruefen(pfad):
    r = subprocess.run(["msgfmt", "--check", "-o", os.devnull, pfad],
                       capture_output=True, text=True)
    if r.returncode != 0:
        raise Fehler("msgfmt --check rejects %s:\n%s" % (pfad, r.stderr.strip()))


def sprache_der_datei(eintraege, pfad):
    kopfzeilen = next((e["msgstr"] for e in eintraege if e["msgid"] == "" and "msgctxt" not in e),
                      "")
    m = re.search(r"^Language:\s*(\S+)\s*$", kopfzeilen, re.M)
    if m:
        return m.group(1)
    return os.path.splitext(os.path.basename(pfad))[0]


def einlesen(tabelle, pfade, melden=print):
    """Writes the translations of the files into tabelle (not yet saved). Raises Fehler, and
    changes nothing, when a file is refused."""
    aenderungen = []
    for pfad in pfade:
        msgfmt_pruefen(pfad)
        eintraege = po_lesen(pfad)
        sprache = sprache_der_datei(eintraege, pfad).split("_")[0]
        if sprache not in tabelle.sprachen or sprache == "de":
            raise Fehler("%s: language %r is not a translated column of the table" % (pfad, sprache))
        german = {key: quelltext(key, texte) for key, texte in tabelle.eintraege()}
        for e in eintraege:
            if e["msgid"] == "" and "msgctxt" not in e:
                continue  # header
            key = e.get("msgctxt")
            if key is None or key not in german:
                raise Fehler("%s: no text with the key %r in the table" % (pfad, key))
            if "msgid_plural" in e or any(k.startswith("msgstr[") for k in e):
                raise Fehler("%s: %s has plural forms; the table has one text per language"
                             % (pfad, key))
            if "fuzzy" in e["flags"]:
                melden("%s: %s is fuzzy, left out" % (pfad, key))
                continue
            if e["msgid"] != german[key]:
                melden("%s: the German text of %s has changed since this file was made, left out"
                       % (pfad, key))
                continue
            text = e.get("msgstr", "")
            if text and sorted(PLATZHALTER.findall(text)) != sorted(PLATZHALTER.findall(e["msgid"])):
                raise Fehler("%s: %s: the placeholders of %r differ from those of %r"
                             % (pfad, key, text, e["msgid"]))
            aenderungen.append((key, sprache, text))
    for key, sprache, text in aenderungen:
        tabelle.setzen(key, sprache, text)


def pruefen(tabelle, verzeichnis=None):
    """Messages for every file of po/ that is not what the table gives; empty when in step."""
    verzeichnis = verzeichnis or tabelle.ziel
    meldungen = []
    for name, inhalt in alle_dateien(tabelle).items():
        pfad = os.path.join(verzeichnis, name)
        try:
            with open(pfad, encoding="utf-8") as f:
                vorhanden = f.read()
        except FileNotFoundError:
            vorhanden = None
        if vorhanden != inhalt:
            meldungen.append("%s is not what %s gives; run po/po_tabelle.py schreiben"
                             % (os.path.relpath(pfad, WURZEL), os.path.relpath(tabelle.pfad, WURZEL)))
        elif name.endswith((".po", ".pot")):
            try:
                msgfmt_pruefen(pfad)
            except Fehler as f:
                meldungen.append(str(f))
    return meldungen


def tabellen():
    return [Tabelle(), Tabelle(HILFE_TABELLE, schluessel=2, domain=HILFE_DOMAIN, ziel=HILFE_PO)]


def domain_der_datei(pfad):
    """The Project-Id-Version of a .po: the table it was written from."""
    for e in po_lesen(pfad):
        if e["msgid"] == "" and "msgctxt" not in e:
            m = re.search(r"^Project-Id-Version:\s*(\S+)", e.get("msgstr", ""), re.M)
            if m:
                return m.group(1)
    return DOMAIN


def main(argv):
    if len(argv) < 2 or argv[1] not in ("schreiben", "einlesen", "pruefen"):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        if argv[1] == "schreiben":
            for tabelle in tabellen():
                schreiben(tabelle)
        elif argv[1] == "einlesen":
            if len(argv) < 3:
                print("po_tabelle.py einlesen DATEI.po...", file=sys.stderr)
                return 2
            alle = {t.domain: t for t in tabellen()}
            je_tabelle = {}
            for pfad in argv[2:]:
                domain = domain_der_datei(pfad)
                if domain not in alle:
                    raise Fehler("%s: written for %r, which is none of the tables" % (pfad, domain))
                je_tabelle.setdefault(domain, []).append(pfad)
            # Every file is checked before any table changes.
            for domain, pfade in je_tabelle.items():
                einlesen(alle[domain], pfade, melden=lambda m: print(m, file=sys.stderr))
            for domain in je_tabelle:
                alle[domain].speichern()
            # po/ follows the tables at once, so the next check finds them in step.
            for tabelle in tabellen():
                schreiben(tabelle)
        else:
            meldungen = [m for tabelle in tabellen() for m in pruefen(tabelle)]
            for m in meldungen:
                print(m, file=sys.stderr)
            return 1 if meldungen else 0
    except Fehler as f:
        print("po_tabelle.py: %s" % f, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
