/*
 * Loads an article into text fields, lets the page change them and writes the result back to the
 * shopping list. _speichern() checks the names, copies everything the save needs into a Vorgang
 * and waits for speichereVorgang(), which stores the photo, writes the list to file and preference
 * store, and only then changes the record in memory. The list can change during each wait, so the
 * record is looked up again by position and identifier instead of being held by pointer. Code that
 * resumes after a wait asks a life sign before it touches the page or this state.
 */
#include "logik/artikel_bearbeiten_state.hpp"

#include <algorithm>
#include <exception>
#include <system_error>

#include "logik/app_einstellungen.hpp"
#include "logik/foto_speicher.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "models/kategorie.hpp"
#include "utils/ui_texte.hpp"
#include "logik/ui_uebersetzer.hpp"

namespace korvella {

namespace fs = std::filesystem;
using eingabe::ersetzt;
using eingabe::getrimmt;
using eingabe::kleingeschrieben;

namespace {

// The largest std::size_t, so the range check in finde() fails and the search by identifier takes
// over.
constexpr std::size_t kKeinePosition = static_cast<std::size_t>(-1);

// The edited record in the list: at its old position when it is still there, else the first
// with its identifier. The list may have been reallocated or reordered meanwhile.
KorvellanItem* finde(std::vector<KorvellanItem>& liste, std::size_t position,
                     const std::string& id) {
  // The identifier is compared too, because after a removal or reordering the old position may
  // hold a different article.
  if (position < liste.size() && liste[position].id == id) return &liste[position];
  auto it =
      std::find_if(liste.begin(), liste.end(), [&](const KorvellanItem& a) { return a.id == id; });
  return it == liste.end() ? nullptr : &*it;
}

// Compares without regard to case, and searches the products of every category in the table.
bool inStandardProdukten(const StandardProdukte& tabelle, const std::string& name) {
  const std::string klein = kleingeschrieben(name);
  for (const auto& [kategorie, produkte] : tabelle) {
    for (const std::string& p : produkte) {
      if (kleingeschrieben(p) == klein) return true;
    }
  }
  return false;
}

}  // namespace

// Everything a save needs after its first wait. It holds no pointer into the page, so the
// save finishes even when the page is closed meanwhile; the page is only touched while alive.
struct ArtikelBearbeitenState::Vorgang {
  std::optional<Lebenszeichen> lebt;
  // May be used only after `lebt` has confirmed that the page is still there; the pointer itself
  // does not show it.
  ArtikelBearbeitenOberflaeche* ui;
  // Belongs to the screen, like the store behind `prefs`, and must outlive the save.
  std::vector<KorvellanItem>* liste;
  std::size_t position;
  KorvellanItem original;
  PraeferenzSpeicher* prefs;
  std::string supermarktId;
  const StandardProdukte* standardProdukte;
  std::function<void()> gespeichert;
  std::optional<fs::path> dokumente;

  std::string name;
  std::optional<TextMap> nameTranslations;
  std::string kategorie;
  long long anzahl = 1;
  std::optional<double> preis;
  std::optional<double> menge;
  std::optional<Mengeneinheit> einheit;
  std::optional<std::string> bemerkung;
  // The name a new photo is filed under in the standard-product folder.
  std::string referenzName;

  std::optional<std::string> fotoPath;
  // Takes precedence over `entfernen`: with a picked file the removal branch is not reached.
  std::optional<fs::path> gewaehltesFoto;
  bool entfernen = false;
};

ArtikelBearbeitenState::ArtikelBearbeitenState(ArtikelBearbeitenEingaben e,
                                               ArtikelBearbeitenOberflaeche& ui,
                                               FotoPlattform& plattform)
    : ArtikelFormularState(e.einstellungen, std::move(e.sprachen), e.kategorien, ui, plattform),
      artikelListe_(e.artikelListe),
      standardProdukte_(e.standardProdukte),
      original_(e.artikel),
      position_(kKeinePosition),
      supermarktId_(std::move(e.supermarktId)),
      prefs_(e.prefs),
      gespeichert_(std::move(e.gespeichert)),
      standardProduktEntfernen_(std::move(e.standardProduktEntfernen)),
      ui_(ui) {
  // Compares addresses, so the exact element is found even if two share an identifier. It has to
  // be e.artikel, since original_ is a copy with its own address. When nothing matches, position_
  // stays kKeinePosition.
  for (std::size_t i = 0; i < artikelListe_.size(); ++i) {
    if (&artikelListe_[i] == &e.artikel) position_ = i;
  }
  const KorvellanItem& a = original_;
  name_ = a.name;
  if (a.nameTranslations) {
    for (auto& [code, wert] : sprachNamen_) {
      auto it = a.nameTranslations->find(code);
      if (it != a.nameTranslations->end()) wert = it->second;
    }
  }
  bemerkung_ = a.bemerkung.value_or("");
  anzahl_ = std::to_string(a.anzahl);
  preis_ = a.preis ? zahlFuerFeld(*a.preis) : "";
  menge_ = a.menge ? zahlFuerFeld(*a.menge) : "";
  _ausgewaehlteKategorie = a.kategorie.value_or("Sonstiges");
  einheit_ = a.einheit;
  fotoPath_ = a.fotoPath;
  // Depends only on the stored name, which does not change while the page is open.
  if (_istStandardProdukt()) {
    // Looked up by the exact stored name, case included; without an entry there is no standard
    // picture and the article's own photo can show.
    auto it = e.standardProdukteBilder.find(a.name);
    if (it != e.standardProdukteBilder.end()) standardProduktBild_ = it->second;
  }
}

ArtikelBearbeitenState::~ArtikelBearbeitenState() = default;

void ArtikelBearbeitenState::waehleKategorie(std::string name) {
  _ausgewaehlteKategorie = std::move(name);
  ui_.neuZeichnen();
}

FotoAnzeige ArtikelBearbeitenState::fotoAnzeige() const {
  if (gewaehltesFoto_) return {FotoAnzeige::Art::gewaehlt, gewaehltesFoto_->string()};
  if (_istBase64Bild(standardProduktBild_)) {
    return {FotoAnzeige::Art::standardBild, *standardProduktBild_};
  }
  // A stored path whose file is gone counts as no photo, so the page offers the add button instead
  // of a broken picture.
  if (fotoPath_ && istDateiVorhanden(*fotoPath_)) {
    return {FotoAnzeige::Art::gespeichert, *fotoPath_};
  }
  return {};
}

void ArtikelBearbeitenState::fotoSchliessen() {
  switch (fotoAnzeige().art) {
    case FotoAnzeige::Art::keins:
      return;
    case FotoAnzeige::Art::gewaehlt:
      // Back to what the page showed before the pick; the stored photo stays, as it is
      // shown again.
      gewaehltesFoto_.reset();
      break;
    case FotoAnzeige::Art::standardBild:
    case FotoAnzeige::Art::gespeichert:
      fotoPath_.reset();
      gewaehltesFoto_.reset();
      entfernenMarke_ = true;
      break;
  }
  ui_.neuZeichnen();
}

// A translation alone is enough, because _speichern() then uses it as the article's name. Names
// made only of blanks do not count, as both places trim first.
bool ArtikelBearbeitenState::speichernAktiv() const {
  if (!getrimmt(name_).empty()) return true;
  return std::any_of(sprachNamen_.begin(), sprachNamen_.end(),
                     [](const auto& e) { return !getrimmt(e.second).empty(); });
}

std::vector<KategorieEintrag> ArtikelBearbeitenState::kategorieEintraege() const {
  std::vector<KategorieEintrag> v = kategorieAuswahl(kategorien_);
  const bool vorhanden = std::any_of(v.begin(), v.end(), [&](const KategorieEintrag& k) {
    return k.wert == _ausgewaehlteKategorie;
  });
  if (!vorhanden) {
    // Only the label is translated; the value stays the stored text, which is what a save writes
    // back.
    v.push_back({_ausgewaehlteKategorie, UiUebersetzer::translateProduct(_ausgewaehlteKategorie)});
  }
  return v;
}

// Tests the name the article was opened with, and tests it exactly;
// _istAktuellerNameStandardProdukt() instead reads the field as typed, trimmed and without regard
// to case.
bool ArtikelBearbeitenState::_istStandardProdukt() const {
  for (const Kategorie& k : kategorien_) {
    for (const std::string& p : k.produkte) {
      if (p == original_.name) return true;
    }
  }
  return false;
}

bool ArtikelBearbeitenState::_istAktuellerNameStandardProdukt() const {
  const std::string name = kleingeschrieben(getrimmt(name_));
  // An empty field must not match a product, or the delete button would show with nothing to
  // delete.
  if (name.empty()) return false;
  for (const Kategorie& k : kategorien_) {
    for (const std::string& p : k.produkte) {
      if (kleingeschrieben(p) == name) return true;
    }
  }
  return false;
}

// The first category holding the name wins. If none holds it the selected category is returned, so
// the result has a value on both paths.
std::optional<std::string> ArtikelBearbeitenState::_originalKategorie() const {
  const std::string name = kleingeschrieben(original_.name);
  for (const Kategorie& k : kategorien_) {
    for (const std::string& p : k.produkte) {
      if (kleingeschrieben(p) == name) return k.name;
    }
  }
  return _ausgewaehlteKategorie;
}

Aufgabe<void> ArtikelBearbeitenState::_fotoAuswaehlen() {
  // Taken before the wait, because the state may be gone when the dialog answers and leben_ could
  // no longer be asked.
  const Lebenszeichen lebt = leben_.zeichen();
  auto wahl = fotoWaehlen_();
  std::optional<fs::path> datei = co_await wahl;
  if (!lebt.lebt() || !datei) co_return;
  gewaehltesFoto_ = std::move(*datei);
  // The new photo replaces an earlier request to remove the old one.
  entfernenMarke_ = false;
  ui_.neuZeichnen();
}

Aufgabe<void> ArtikelBearbeitenState::_standardProduktEntfernenDialog() {
  const std::string name = original_.name;
  const std::string titel = ersetzt(text("standardprodukt_entfernen_titel"), "{name}", name);
  const std::string inhalt =
      ersetzt(ersetzt(text("standardprodukt_entfernen_text"), "{name}", name), "{kategorie}",
              _originalKategorie().value_or(""));
  const Lebenszeichen lebt = leben_.zeichen();
  const bool loeschen = co_await ui_.frageStandardProduktEntfernen(titel, inhalt);
  if (!lebt.lebt() || !loeschen) co_return;
  // Copies first: the callback may redraw the screen, and closing may end this state.
  auto entfernen = standardProduktEntfernen_;
  ArtikelBearbeitenOberflaeche& ui = ui_;
  if (entfernen) entfernen(name);
  if (lebt.lebt()) ui.schliessen();
}

std::string ArtikelBearbeitenState::artikelListeAlsText(const std::vector<KorvellanItem>& artikel) {
  Json liste = Json::array();
  for (const KorvellanItem& a : artikel) liste.push_back(a.toJson());
  // Names come from the user and from imports; a broken byte must not stop the save.
  return liste.dump(2, ' ', false, Json::error_handler_t::replace);
}

// Static, with text and path taken by value: the coroutine frame owns them through the wait, even
// if the page is closed. The store is passed by pointer and must outlive the call. It is written
// only after the file has been replaced.
Aufgabe<bool> ArtikelBearbeitenState::_speichernArtikel(std::string listenText, fs::path dokumente,
                                                        PraeferenzSpeicher* prefs,
                                                        std::string supermarktId) {
  if (!co_await dateiErsetzen(dokumente / "artikel.json", listenText)) co_return false;
  try {
    prefs->setString(schluessel::kBearbeitenKopiePraefix + supermarktId, listenText);
  } catch (const std::exception&) {
    co_return false;
  }
  co_return true;
}

Aufgabe<void> ArtikelBearbeitenState::_speichern() {
  // The flag stays set through the whole wait, so a second press on save during that time does
  // nothing and cannot add the article twice.
  if (speichertGerade_) co_return;
  const std::string name = getrimmt(name_);
  TextMap namen;
  for (const std::string& code : sprachen_) {
    // The German name lives in name_ and is not stored again as a translation.
    if (code == "de") continue;
    std::string t = getrimmt(sprachName(code));
    if (!t.empty()) namen[code] = std::move(t);
  }
  if (name.empty() && namen.empty()) {
    ui_.zeigeNachricht(text("artikel_name_fehlt"));
    co_return;
  }

  auto v = std::make_shared<Vorgang>();
  v->lebt = leben_.zeichen();
  v->ui = &ui_;
  v->liste = &artikelListe_;
  v->position = position_;
  v->original = original_;
  v->prefs = &prefs_;
  v->supermarktId = supermarktId_;
  v->standardProdukte = &standardProdukte_;
  v->gespeichert = gespeichert_;
  v->dokumente = plattform_.dokumentenVerzeichnis();
  if (!name.empty()) {
    v->name = name;
    v->referenzName = name;
    if (!namen.empty()) v->nameTranslations = namen;
  } else {
    // Without a German name the first translation stands in for it. With only "en" = "Milk" filled
    // in, the article's name becomes "Milk" and the translation map still holds the "en" entry.
    v->name = namen.begin()->second;
    v->referenzName = v->name;
    v->nameTranslations = namen;
  }
  v->kategorie = _ausgewaehlteKategorie;
  // A count that cannot be read becomes 1. Price and amount have no such fallback: a field without
  // a readable number clears the value in the record.
  v->anzahl = leseGanzzahl(anzahl_).value_or(1);
  v->preis = leseDezimalzahl(convertGermanNumber(preis_));
  v->menge = leseDezimalzahl(convertGermanNumber(menge_));
  v->einheit = einheit_;
  std::string bemerkung = getrimmt(bemerkung_);
  if (!bemerkung.empty()) v->bemerkung = std::move(bemerkung);
  v->fotoPath = fotoPath_;
  v->gewaehltesFoto = gewaehltesFoto_;
  v->entfernen = entfernenMarke_;

  // A second life sign, as v is moved into the call. The save may close the page and end this
  // state, and then the flag must not be written.
  const Lebenszeichen lebt = leben_.zeichen();
  speichertGerade_ = true;
  co_await speichereVorgang(std::move(v));
  if (lebt.lebt()) speichertGerade_ = false;
}

// Order matters for the user's data: the new photo is stored and the list written before the
// record changes and before the old photo is deleted, so a failure at any step leaves the
// article and its photo as they were.
Aufgabe<void> ArtikelBearbeitenState::speichereVorgang(std::shared_ptr<Vorgang> v) {
  // Without a documents directory nothing is stored; the page stays open with its input.
  if (!v->dokumente) co_return;
  std::optional<std::string> neuerPfad = v->fotoPath;
  std::optional<std::string> alterPfad;
  std::optional<fs::path> neuesFoto;
  if (v->gewaehltesFoto) {
    neuesFoto = co_await _fotoSpeichern(*v->gewaehltesFoto, *v->dokumente);
    // Nothing but the photo has been attempted so far, so the list and the record are still
    // unchanged.
    if (!neuesFoto) co_return;
    alterPfad = v->fotoPath;
    neuerPfad = neuesFoto->string();
  } else if (v->entfernen) {
    alterPfad = v->fotoPath;
    neuerPfad.reset();
  }

  // Looked up only after the photo wait. Starting from the current record keeps changes made
  // meanwhile to values this page does not edit. The pointer is valid only until the next wait.
  const KorvellanItem* bisher = finde(*v->liste, v->position, v->original.id);
  KorvellanItem neu = bisher ? *bisher : v->original;
  neu.name = v->name;
  neu.nameTranslations = v->nameTranslations;
  neu.kategorie = v->kategorie;
  neu.anzahl = v->anzahl;
  neu.preis = v->preis;
  neu.menge = v->menge;
  neu.einheit = v->einheit;
  neu.bemerkung = v->bemerkung;
  neu.fotoPath = neuerPfad;

  std::vector<KorvellanItem> kopie = *v->liste;
  if (bisher) {
    // The copy has the same order as the list, so the distance from the first element is the index
    // in both; for the third element it is 2.
    kopie[static_cast<std::size_t>(bisher - v->liste->data())] = neu;
  } else {
    kopie.push_back(neu);
  }
  const bool geschrieben = co_await _speichernArtikel(artikelListeAlsText(kopie), *v->dokumente,
                                                      v->prefs, v->supermarktId);
  if (!geschrieben) {
    std::error_code ec;
    // Removes the photo just stored, which no record refers to. The error code keeps a failed
    // removal from throwing.
    if (neuesFoto) fs::remove(*neuesFoto, ec);
    co_return;
  }

  // The wait may have moved the list's elements.
  if (KorvellanItem* ziel = finde(*v->liste, v->position, v->original.id)) {
    *ziel = neu;
  } else {
    // An article that was removed from the list during the save is added again at the end, as in
    // the written copy.
    v->liste->push_back(neu);
  }
  // If the new photo was stored under the old path, deleting that path would remove the new file,
  // hence the comparison.
  if (alterPfad && alterPfad != neuerPfad) _fotoLoeschen(*alterPfad, *v->dokumente);
  // Only a newly picked photo becomes the standard picture, and only if the name is a known
  // standard product.
  if (neuesFoto && !v->referenzName.empty() &&
      inStandardProdukten(*v->standardProdukte, v->referenzName)) {
    co_await _speichereStandardProduktBild(v->referenzName, neuesFoto->string(), *v->dokumente);
  }
  // Called even when the page is already closed, since the list has changed either way. Closing
  // comes last because it may end the page.
  if (v->gespeichert) v->gespeichert();
  if (v->lebt->da()) v->ui->schliessen();
}

}  // namespace korvella
