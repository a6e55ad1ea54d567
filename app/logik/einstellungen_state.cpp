#include "logik/einstellungen_state.hpp"

#include <algorithm>

#include "einstellungen.hpp"
#include "logik/dienst_adressen.hpp"
#include "logik/geheim_speicher.hpp"
#include "logik/http_client.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "logik/erscheinungsbild_wahl.hpp"
#include "utils/ui_texte.hpp"

namespace korvella {

namespace {

const std::vector<AuswahlEintrag>& chipsSortierungen() {
  static const std::vector<AuswahlEintrag> e{
      {"Unsortiert", "unsortiert"}, {"A-Z", "aufsteigend"}, {"Z-A", "absteigend"}};
  return e;
}
const std::vector<AuswahlEintrag>& spracheingabeModi() {
  static const std::vector<AuswahlEintrag> e{{"Tastatur", "tastatur"}, {"App", "app"}, {"Beide", "beide"}};
  return e;
}
const std::vector<AuswahlEintrag>& uebersetzungsModi() {
  static const std::vector<AuswahlEintrag> e{
      {"Online", "online"}, {"Offline", "offline"}, {"Nur Kategorien", "kategorien"}};
  return e;
}

// Unlike the page's other rows, in the language of the interface.
std::vector<AuswahlEintrag> erscheinungsbilder(const std::string& sprache) {
  namespace e = erscheinungsbild;
  return {{UiTexte::translate("erscheinungsbild_system", sprache), e::kSystem},
          {UiTexte::translate("erscheinungsbild_hell", sprache), e::kHell},
          {UiTexte::translate("erscheinungsbild_dunkel", sprache), e::kDunkel}};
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
  if (!mehrsprachig)
    box.erklaerung +=
        " Übersetzungen werden nur durchgeführt, wenn \"Mehrsprachig\" aktiviert ist.";
  return box;
}

// Letters, digits and the few marks real addresses use; nothing that would change what a
// mailto address means (?, &, #, %, /, white space).
bool mailAdresseSauber(const std::string& a) {
  const auto at = a.find('@');
  if (at == std::string::npos || at == 0 || at + 1 == a.size() ||
      a.find('@', at + 1) != std::string::npos)
    return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const unsigned char c = a[i];
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    const bool lokal = i < at && (c == '.' || c == '_' || c == '+' || c == '-');
    const bool domain = i > at && (c == '.' || c == '-');
    if (!(alnum || lokal || domain || i == at)) return false;
  }
  return true;
}

std::string schluesselTitel(UebersetzerTyp dienst) {
  return std::string(uebersetzerAnzeigeName(dienst)) + "-API-Key";
}

const std::string& gespeicherterSchluessel(UebersetzerTyp dienst) {
  return dienst == UebersetzerTyp::deepl ? MlTranslator::deeplApiKey()
                                         : MlTranslator::libreApiKey();
}

}  // namespace

EinstellungenState::EinstellungenState(AppEinstellungen& einstellungen,
                                       const PraeferenzSpeicher& prefs,
                                       EinstellungenOberflaeche& oberflaeche)
    : einstellungen_(einstellungen), prefs_(prefs), oberflaeche_(oberflaeche) {
  // Rows 2, 4 and 9 depend on other settings: every change redraws the page, whoever made it.
  verbindung_ = einstellungen_.addListener([this] { geaendert_(); });
}

EinstellungenState::~EinstellungenState() { verbindung_.disconnect(); }

void EinstellungenState::geaendert_() {
  if (oberflaeche_.istAngezeigt()) oberflaeche_.neuZeichnen();
}

std::optional<MailLink> EinstellungenState::mailLink(const std::string& adresse,
                                                     UebersetzerTyp dienst) {
  if (dienst == UebersetzerTyp::mymemory || !mailAdresseSauber(adresse)) return std::nullopt;
  const char* betreff = dienst == UebersetzerTyp::deepl ? "DeepL-Übersetzung - Anfrage"
                                                        : "LibreTranslate - Anfrage";
  return MailLink{adresse, "mailto:" + adresse + "?subject=" + uriKomponente(betreff)};
}

std::vector<EinstellungZeile> EinstellungenState::zeilen() const {
  const AppEinstellungen& e = einstellungen_;
  std::vector<EinstellungZeile> z;
  z.push_back(SchalterZeile{"mehrsprachig", "Mehrsprachig", "5 Sprachen", e.mehrsprachig()});
  if (e.mehrsprachig())
    z.push_back(SchalterZeile{"spracheToggleSichtbar", "Sprach-Wechsel", "In App-Leiste",
                              e.spracheToggleSichtbar()});
  z.push_back(SchalterZeile{"produktChipsAnzeigen", "Produkt-Chips", "Standardprodukte",
                            e.produktChipsAnzeigen()});
  if (e.produktChipsAnzeigen())
    z.push_back(AuswahlZeile{"chipsSortierung", "Chips Sortierung", e.chipsSortierung(),
                             chipsSortierungen()});
  z.push_back(AuswahlZeile{"spracheingabeModus", "Spracheingabe", e.spracheingabeModus(),
                           spracheingabeModi()});
  z.push_back(SchalterZeile{"autokorrektur", "Autokorrektur", "Wortkorrektur", e.autokorrektur()});
  z.push_back(AuswahlZeile{"uebersetzungsModus", "Übersetzung", e.uebersetzungsModus(),
                           uebersetzungsModi()});
  z.push_back(infoBox(e.uebersetzungsModus(), e.mehrsprachig()));

  if (e.mehrsprachig()) {
    UebersetzerWahl wahl;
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
      for (auto dienst : {UebersetzerTyp::deepl, UebersetzerTyp::libretranslate}) {
        const std::string& key = gespeicherterSchluessel(dienst);
        wahl.schluessel.push_back(SchluesselFeld{
            dienst, schluesselTitel(dienst),
            key.empty() ? "Kein Schlüssel gespeichert" : "Gespeichert: " + geheimnisGekuerzt(key),
            !key.empty()});
      }
    }
    z.push_back(std::move(wahl));
  }

  z.push_back(SchalterZeile{"bildschirmAn", "Bildschirm immer an", "Wakelock", e.bildschirmAn()});
  z.push_back(SchalterZeile{"updateCheckAktiviert", "Update-Prüfung", "Automatisch",
                            e.updateCheckAktiviert()});
  z.push_back(AuswahlZeile{"erscheinungsbild",
                           UiTexte::translate("erscheinungsbild", e.aktuelleSprache()),
                           e.erscheinungsbild(), erscheinungsbilder(e.aktuelleSprache())});
  return z;
}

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

void EinstellungenState::setSchalter(const std::string& id, bool wert) {
  AppEinstellungen& e = einstellungen_;
  speichern_([&] {
    if (id == "mehrsprachig") e.setMehrsprachig(wert);
    else if (id == "spracheToggleSichtbar") e.setSpracheToggleSichtbar(wert);
    else if (id == "produktChipsAnzeigen") e.setProduktChipsAnzeigen(wert);
    else if (id == "autokorrektur") e.setAutokorrektur(wert);
    else if (id == "bildschirmAn") e.setBildschirmAn(wert);
    else if (id == "updateCheckAktiviert") e.setUpdateCheckAktiviert(wert);
  });
}

void EinstellungenState::setAuswahl(const std::string& id, const std::optional<std::string>& wert) {
  if (!wert) return;
  auto bietet = [&](const std::vector<AuswahlEintrag>& eintraege) {
    return std::any_of(eintraege.begin(), eintraege.end(),
                       [&](const AuswahlEintrag& a) { return a.wert == *wert; });
  };
  AppEinstellungen& e = einstellungen_;
  speichern_([&] {
    if (id == "chipsSortierung" && bietet(chipsSortierungen())) e.setChipsSortierung(*wert);
    else if (id == "spracheingabeModus" && bietet(spracheingabeModi()))
      e.setSpracheingabeModus(*wert);
    else if (id == "uebersetzungsModus" && bietet(uebersetzungsModi()))
      e.setUebersetzungsModus(*wert);
    else if (id == "erscheinungsbild" && bietet(erscheinungsbilder(e.aktuelleSprache())))
      e.setErscheinungsbild(*wert);
  });
}

void EinstellungenState::setUebersetzer(UebersetzerTyp typ) {
  try {
    MlTranslator::setUebersetzer(typ);
  } catch (const SpeicherFehler&) {
    oberflaeche_.zeigeNachricht("Die Einstellung konnte nicht gespeichert werden.");
  }
  geaendert_();
}

void EinstellungenState::setSchluessel(UebersetzerTyp dienst, const std::string& wert) {
  if (dienst == UebersetzerTyp::mymemory) return;
  // Pasted keys often carry a line break or spaces at the ends; no key has them.
  const auto a = wert.find_first_not_of(" \t\r\n");
  const std::string key =
      a == std::string::npos ? std::string() : wert.substr(a, wert.find_last_not_of(" \t\r\n") - a + 1);
  if (key.empty() && gespeicherterSchluessel(dienst).empty()) return;
  const std::string titel = schluesselTitel(dienst);
  if (!MlTranslator::setApiKey(dienst, key))
    oberflaeche_.zeigeNachricht("Der " + titel + " konnte nicht gespeichert werden.");
  else
    oberflaeche_.zeigeNachricht(titel + (key.empty() ? " entfernt." : " gespeichert."));
  geaendert_();
}

void EinstellungenState::_oeffneEmail(UebersetzerTyp dienst) {
  const auto link = mailLink(dienstAdresse(prefs_, schluessel::kSupportEmail), dienst);
  if (link) oberflaeche_.urlStarten(link->uri);
}

}  // namespace korvella
