/*
 * Computes the rows of the settings page and carries out the changes made on it. zeilen builds the
 * whole page anew from the settings table, the values in force and the translator choice, and
 * keeps no copy of them. The setters check the input, store it and report a failed write as a
 * short message. A changed setting comes back through the listener set up in the constructor,
 * which redraws the page; the translator and key setters ask for the redraw themselves.
 */
#include "logik/einstellungen_state.hpp"

#include <algorithm>

#include "logik/app_einstellungen.hpp"
#include "logik/dienst_adressen.hpp"
#include "logik/geheim_speicher.hpp"
#include "logik/http_client.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "utils/ui_texte.hpp"

namespace korvella {

namespace {

// A row's text as the page shows it: a key of the text table in the interface language, or
// the German text as it stands.
std::string zeilenText(const EinstellungBeschreibung& b, std::string_view text,
                       const std::string& sprache) {
  return b.uebersetzt ? UiTexte::translate(std::string(text), sprache) : std::string(text);
}

std::vector<AuswahlEintrag> eintraege(const EinstellungBeschreibung& b, const std::string& sprache) {
  std::vector<AuswahlEintrag> e;
  for (const AuswahlWert& w : b.werte) e.push_back({zeilenText(b, w.text, sprache), std::string(w.wert)});
  return e;
}

InfoBox infoBox(const std::string& modus, bool mehrsprachig) {
  InfoBox box;
  if (modus == "online") {
    box = {"Online: Alle Produkte werden übersetzt",
           "Nutzt DeepL oder LibreTranslate für vollständige Übersetzung. Benötigt "
           "Internetverbindung und ggf. API-Key."};
  } else if (modus == "offline") {
    box = {"Offline: Nur Kategorien übersetzen",
           "Übersetzt keine Produktnamen, nur Kategorien. Spart Rechenleistung."};
  } else if (modus == "kategorien") {
    box = {"Nur Kategorien: Übersetzt nur Kategorien",
           "Nur Kategorienamen werden übersetzt. Produkte bleiben in Originalsprache. Spart "
           "Rechenleistung."};
  }
  // The added sentence starts with a space because it follows the text of the mode.
  if (!mehrsprachig)
    box.erklaerung +=
        " Übersetzungen werden nur durchgeführt, wenn \"Mehrsprachig\" aktiviert ist.";
  return box;
}

// Letters, digits and the few marks real addresses use; nothing that would change what a
// mailto address means (?, &, #, %, /, white space).
bool mailAdresseSauber(const std::string& a) {
  // Exactly one "@" is needed, with something on both sides: "a@b" passes, while "@b", "a@" and
  // "a@b@c" do not.
  const auto at = a.find('@');
  if (at == std::string::npos || at == 0 || at + 1 == a.size() ||
      a.find('@', at + 1) != std::string::npos)
    return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const unsigned char c = a[i];
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    // The marks allowed depend on the side of the "@": "a+b@c-d" passes, but "a@b+c" does not,
    // since "+" and "_" are taken only before it. Bytes of umlauts are in none of the ranges and
    // are refused too.
    const bool lokal = i < at && (c == '.' || c == '_' || c == '+' || c == '-');
    const bool domain = i > at && (c == '.' || c == '-');
    if (!(alnum || lokal || domain || i == at)) return false;
  }
  return true;
}

std::string schluesselTitel(UebersetzerTyp dienst) {
  return std::string(uebersetzerAnzeigeName(dienst)) + "-API-Key";
}

// Every service other than DeepL gets the LibreTranslate key, so callers must keep MyMemory out:
// setSchluessel returns early for it, and uebersetzerWahl_ asks only for the other two.
const std::string& gespeicherterSchluessel(UebersetzerTyp dienst) {
  return dienst == UebersetzerTyp::deepl ? MlTranslator::deeplApiKey()
                                         : MlTranslator::libreApiKey();
}

}  // namespace

// Puts the settings and the special rows into one list, each with its place, and sorts by that
// place. For example, uebersetzungsModus (7) comes before the info box (8), the translator choice
// (9) and bildschirmAn (10). No two places are equal, which a static_assert beside the table
// checks, so the order is fixed even though std::sort is not stable. Settings with place 0, such
// as aktuelleSprache, are left out.
std::vector<std::variant<Einstellung, SonderZeile>> einstellungsSeitenZeilen() {
  std::vector<std::pair<int, std::variant<Einstellung, SonderZeile>>> z;
  for (const auto& b : kEinstellungen)
    if (b.zeile != 0) z.emplace_back(b.zeile, b.id);
  for (const auto& s : kSonderZeilen) z.emplace_back(s.platz, s.zeile);
  std::sort(z.begin(), z.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::variant<Einstellung, SonderZeile>> v;
  for (auto& [platz, zeile] : z) v.push_back(zeile);
  return v;
}

EinstellungenState::EinstellungenState(AppEinstellungen& einstellungen,
                                       const PraeferenzSpeicher& prefs,
                                       EinstellungenOberflaeche& oberflaeche)
    : einstellungen_(einstellungen), prefs_(prefs), oberflaeche_(oberflaeche) {
  // Rows 2, 4 and 9 depend on other settings: every change redraws the page, whoever made it.
  verbindung_ = einstellungen_.addListener([this] { geaendert_(); });
}

// The listener holds this object's address, so it must be cut off before the object goes; a later
// change of a setting would otherwise call into a destroyed state.
EinstellungenState::~EinstellungenState() { verbindung_.disconnect(); }

void EinstellungenState::geaendert_() {
  if (oberflaeche_.istAngezeigt()) oberflaeche_.neuZeichnen();
}

// The address goes into the link as it is, which is why it must pass mailAdresseSauber first; only
// the subject, with its umlaut and spaces, is run through uriKomponente. MyMemory has no mail
// link.
std::optional<MailLink> EinstellungenState::mailLink(const std::string& adresse,
                                                     UebersetzerTyp dienst) {
  if (dienst == UebersetzerTyp::mymemory || !mailAdresseSauber(adresse)) return std::nullopt;
  const char* betreff = dienst == UebersetzerTyp::deepl ? "DeepL-Übersetzung - Anfrage"
                                                        : "LibreTranslate - Anfrage";
  return MailLink{adresse, "mailto:" + adresse + "?subject=" + uriKomponente(betreff)};
}

UebersetzerWahl EinstellungenState::uebersetzerWahl_() const {
  const AppEinstellungen& e = einstellungen_;
  UebersetzerWahl wahl;
  // Offline mode leaves both lists empty, and the page then has nothing but the dividers to draw.
  wahl.dienste = e.uebersetzungsModus() != "offline";
  if (wahl.dienste) {
    const std::string adresse = dienstAdresse(prefs_, schluessel::kSupportEmail);
    const auto gewaehlt = MlTranslator::_aktuellerUebersetzer;
    wahl.zeilen = {
        DienstZeile{UebersetzerTyp::mymemory, "MyMemory",
                    "Kostenlos für Benutzer, Produktnamen werden an MyMemory-Server gesendet, "
                    "benötigt Internet",
                    "", std::nullopt, gewaehlt == UebersetzerTyp::mymemory},
        DienstZeile{UebersetzerTyp::deepl, "DeepL",
                    "Höchste Qualität, Produktnamen werden an DeepL-Server gesendet.",
                    "Mail für weitere Infos über die kostenpflichtiger Nutzung von DeepL: ",
                    mailLink(adresse, UebersetzerTyp::deepl), gewaehlt == UebersetzerTyp::deepl},
        DienstZeile{UebersetzerTyp::libretranslate, "LibreTranslate",
                    "Kostenlos oder eigener Server, Produktnamen werden an "
                    "LibreTranslate-Server gesendet.",
                    "Mail für weitere Infos über die kostenpflichtiger Nutzung von "
                    "LibreTranslate: ",
                    mailLink(adresse, UebersetzerTyp::libretranslate),
                    gewaehlt == UebersetzerTyp::libretranslate},
    };
    // Both key fields are there whichever service is chosen, so a key can be entered before
    // switching to its service.
    for (auto dienst : {UebersetzerTyp::deepl, UebersetzerTyp::libretranslate}) {
      const std::string& key = gespeicherterSchluessel(dienst);
      wahl.schluessel.push_back(SchluesselFeld{
          dienst, schluesselTitel(dienst),
          key.empty() ? "Kein Schlüssel gespeichert" : "Gespeichert: " + geheimnisGekuerzt(key),
          !key.empty()});
    }
  }
  return wahl;
}

// Walks the places from top to bottom and adds a row only if its condition holds now. With
// mehrsprachig off, the language switch and the translator choice are missing, while the info box
// stays and gains a sentence. As nothing is remembered between calls, each redraw must ask again.
std::vector<EinstellungZeile> EinstellungenState::zeilen() const {
  const AppEinstellungen& e = einstellungen_;
  std::vector<EinstellungZeile> z;
  for (const auto& zeile : einstellungsSeitenZeilen()) {
    if (const auto* sonder = std::get_if<SonderZeile>(&zeile)) {
      switch (*sonder) {
        case SonderZeile::infoBox:
          z.push_back(infoBox(e.uebersetzungsModus(), e.mehrsprachig()));
          break;
        case SonderZeile::uebersetzerWahl:
          if (e.mehrsprachig()) z.push_back(uebersetzerWahl_());
          break;
      }
      // The break above leaves only the switch. Without this, std::get below would throw for a row
      // that is no setting.
      continue;
    }
    const EinstellungBeschreibung& b = beschreibung(std::get<Einstellung>(zeile));
    // The condition is itself a switch, so its truth value decides: chipsSortierung shows only
    // while produktChipsAnzeigen is on.
    if (b.nurWenn && !e.wahr(*b.nurWenn)) continue;
    if (b.art == EinstellungArt::schalter)
      z.push_back(SchalterZeile{b.id, std::string(b.titel), std::string(b.untertitel), e.wahr(b.id)});
    else
      z.push_back(AuswahlZeile{b.id, zeilenText(b, b.titel, e.aktuelleSprache()), e.text(b.id),
                               eintraege(b, e.aktuelleSprache())});
  }
  return z;
}

// Runs a write and turns a SpeicherFehler into a message, so that no storage error reaches the
// page. Other exceptions pass through. As the body stands here and not in the header, only code in
// this file can use it.
template <typename F>
void EinstellungenState::speichern_(F&& setzen) {
  try {
    setzen();
  } catch (const SpeicherFehler&) {
    // The value holds for this run and is tried again; the user learns it is not stored yet.
    oberflaeche_.zeigeNachricht("Die Einstellung konnte nicht gespeichert werden.");
    // A failed write tells nobody; the open pages still show the value in force.
    einstellungen_.notifyListeners();
  }
}

void EinstellungenState::setSchalter(Einstellung id, bool wert) {
  if (beschreibung(id).art != EinstellungArt::schalter) return;
  speichern_([&] { einstellungen_.setzen(id, wert); });
}

// Accepts only the stored value of one of the row's entries, not the text shown for it: for
// chipsSortierung "aufsteigend" is taken and "A-Z" is ignored. The check for no choice must come
// first, since the code after it reads *wert.
void EinstellungenState::setAuswahl(Einstellung id, const std::optional<std::string>& wert) {
  const EinstellungBeschreibung& b = beschreibung(id);
  if (!wert || b.art != EinstellungArt::auswahl) return;
  if (std::none_of(b.werte.begin(), b.werte.end(), [&](const AuswahlWert& a) { return a.wert == *wert; }))
    return;
  speichern_([&] { einstellungen_.setzen(id, *wert); });
}

void EinstellungenState::setUebersetzer(UebersetzerTyp typ) {
  try {
    MlTranslator::setUebersetzer(typ);
  } catch (const SpeicherFehler&) {
    oberflaeche_.zeigeNachricht("Die Einstellung konnte nicht gespeichert werden.");
  }
  // The choice is kept by MlTranslator and not in the settings, so the redraw is asked for here.
  // It also runs after a failed write, and the page then marks the service in force.
  geaendert_();
}

void EinstellungenState::setSchluessel(UebersetzerTyp dienst, const std::string& wert) {
  if (dienst == UebersetzerTyp::mymemory) return;
  // Pasted keys often carry a line break or spaces at the ends; no key has them.
  const auto a = wert.find_first_not_of(" \t\r\n");
  const std::string key =
      a == std::string::npos ? std::string() : wert.substr(a, wert.find_last_not_of(" \t\r\n") - a + 1);
  // An empty text means removal. With no key stored there is nothing to remove, so the call ends
  // without a message or a redraw.
  if (key.empty() && gespeicherterSchluessel(dienst).empty()) return;
  const std::string titel = schluesselTitel(dienst);
  if (!MlTranslator::setApiKey(dienst, key))
    oberflaeche_.zeigeNachricht("Der " + titel + " konnte nicht gespeichert werden.");
  else
    oberflaeche_.zeigeNachricht(titel + (key.empty() ? " entfernt." : " gespeichert."));
  // Redrawn after success and failure alike, so that the field's "Gespeichert" line is built again
  // from the key now held.
  geaendert_();
}

// Reads the address anew at each call, so a changed preference counts at once. If it is no plain
// mail address, or the service is MyMemory, nothing is opened.
void EinstellungenState::_oeffneEmail(UebersetzerTyp dienst) {
  const auto link = mailLink(dienstAdresse(prefs_, schluessel::kSupportEmail), dienst);
  if (link) oberflaeche_.urlStarten(link->uri);
}

}  // namespace korvella
