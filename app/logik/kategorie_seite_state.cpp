/*
 * Holds the state of the page on which a category is created or edited: one name and one
 * comma-separated product text per language, and the chosen icon. Saving starts in _speichern,
 * which makes sure of a German name, refuses a taken one and, if translations are lacking, asks
 * the user how to go on. The step-by-step and automatic ways fill the fields and then run
 * _speichern again; saving without translations goes straight to uebergeben_, which hands the
 * category over and closes the page. The page can vanish during any co_await, so each coroutine
 * takes a Lebenszeichen first and asks it before using members again.
 */
#include "logik/kategorie_seite_state.hpp"

#include <glib.h>

#include "logik/artikel_eingabe.hpp"
#include "logik/verbindungstest.hpp"
#include "utils/material_icons.hpp"
#include "logik/ml_translator.hpp"
#include "logik/notiz_artikel.hpp"
#include "utils/ui_texte.hpp"
#include "logik/ui_uebersetzer.hpp"
#include "utils/zeit.hpp"

namespace korvella {

using eingabe::getrimmt;

namespace {

// The separator stands only between parts; an empty list gives an empty text, which the page
// treats as a field not filled in.
std::string verbunden(const std::vector<std::string>& teile, const std::string& trenner) {
  std::string aus;
  for (std::size_t i = 0; i < teile.size(); ++i) {
    if (i) aus += trenner;
    aus += teile[i];
  }
  return aus;
}

// The product field is split at commas, so a translation that contains one would be read back as
// two products: "Brot, frisch" is stored as "Brot frisch".
std::string ohneKommas(std::string text) {
  std::erase(text, ',');
  return text;
}

std::string inAnfuehrung(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

// The codes for which the page keeps texts. _getSpracheName, _getProdukteHint and the loops in
// _speichern spell out the languages themselves, so a new code has to be added there as well.
const std::vector<std::string>& KategorieSeiteState::alleSprachen() {
  static const std::vector<std::string> codes{"de", "pl", "en", "cs", "nl"};
  return codes;
}

const std::vector<KategorieSeiteState::IconWahl>& KategorieSeiteState::iconWahlen() {
// Writes each name once for both the label and the glyph lookup, so the two cannot drift apart.
#define KORVELLA_ICON(n) IconWahl{n, materialIcon(n)}
  static const std::vector<IconWahl> wahlen{
      KORVELLA_ICON("shopping_bag"),       KORVELLA_ICON("shopping_cart"),
      KORVELLA_ICON("local_grocery_store"), KORVELLA_ICON("store"),
      KORVELLA_ICON("storefront"),         KORVELLA_ICON("apple"),
      KORVELLA_ICON("egg"),                KORVELLA_ICON("restaurant"),
      KORVELLA_ICON("set_meal"),           KORVELLA_ICON("kebab_dining"),
      KORVELLA_ICON("bakery_dining"),      KORVELLA_ICON("local_drink"),
      KORVELLA_ICON("water_drop"),         KORVELLA_ICON("local_cafe"),
      KORVELLA_ICON("cookie"),             KORVELLA_ICON("cake"),
      KORVELLA_ICON("icecream"),           KORVELLA_ICON("lunch_dining"),
      KORVELLA_ICON("ac_unit"),            KORVELLA_ICON("inventory_2"),
      KORVELLA_ICON("kitchen"),            KORVELLA_ICON("grass"),
      KORVELLA_ICON("spa"),                KORVELLA_ICON("face"),
      KORVELLA_ICON("face_retouching_natural"), KORVELLA_ICON("brush"),
      KORVELLA_ICON("shower"),             KORVELLA_ICON("child_care"),
      KORVELLA_ICON("pets"),               KORVELLA_ICON("medication"),
      KORVELLA_ICON("medical_services"),   KORVELLA_ICON("health_and_safety"),
      KORVELLA_ICON("cleaning_services"),  KORVELLA_ICON("dry_cleaning"),
      KORVELLA_ICON("checkroom"),          KORVELLA_ICON("directions_car"),
      KORVELLA_ICON("local_gas_station"),  KORVELLA_ICON("home"),
      KORVELLA_ICON("lightbulb"),          KORVELLA_ICON("battery_charging_full"),
      KORVELLA_ICON("timer"),              KORVELLA_ICON("calendar_month"),
      KORVELLA_ICON("card_giftcard"),      KORVELLA_ICON("celebration"),
      KORVELLA_ICON("sports_esports"),     KORVELLA_ICON("sports_soccer"),
      KORVELLA_ICON("music_note"),         KORVELLA_ICON("headphones"),
      KORVELLA_ICON("book"),               KORVELLA_ICON("school"),
      KORVELLA_ICON("work"),               KORVELLA_ICON("folder"),
      KORVELLA_ICON("attach_email"),       KORVELLA_ICON("phone_android"),
  };
#undef KORVELLA_ICON
  return wahlen;
}

KategorieSeiteState::KategorieSeiteState(KategorieSeiteAufruf aufruf, KategorieSeiteOberflaeche& ui,
                                         Verbindungstest test)
    : aufruf_(std::move(aufruf)), ui_(ui), test_(std::move(test)) {
  bearbeiten_ = aufruf_.kategorie.has_value();
  if (aufruf_.mehrsprachig)
    sprachen_ = alleSprachen();
  else
    sprachen_ = {"de"};
  // Every language gets an entry, even those not shown, because setName and setProdukte accept
  // only codes that are already there.
  for (const std::string& code : alleSprachen()) {
    namen_[code] = "";
    produkte_[code] = "";
  }
  // Hidden languages are loaded as well; namenKarte_ reads all entries, so their names survive an
  // edit on a page that shows German only.
  if (const auto& k = aufruf_.kategorie) {
    namen_["de"] = k->name;
    produkte_["de"] = verbunden(k->produkte, ", ");
    for (const std::string& code : alleSprachen()) {
      if (code == "de") continue;
      if (k->nameTranslations)
        if (const std::string* n = k->nameTranslations->get(code)) namen_[code] = *n;
      if (k->produkteTranslations)
        if (const auto* p = k->produkteTranslations->get(code)) produkte_[code] = verbunden(*p, ", ");
    }
    icon_ = k->iconCodePoint;
  }
  UiUebersetzer::setCurrentLanguage(aufruf_.sprache);
}

KategorieSeiteState::~KategorieSeiteState() = default;

std::string KategorieSeiteState::name(const std::string& code) const {
  const std::string* t = namen_.get(code);
  return t ? *t : std::string();
}

// An unknown code is ignored rather than added as a new language.
void KategorieSeiteState::setName(const std::string& code, std::string text) {
  if (namen_.contains(code)) namen_[code] = std::move(text);
}

std::string KategorieSeiteState::produkte(const std::string& code) const {
  const std::string* t = produkte_.get(code);
  return t ? *t : std::string();
}

void KategorieSeiteState::setProdukte(const std::string& code, std::string text) {
  if (produkte_.contains(code)) produkte_[code] = std::move(text);
}

// Tapping the chosen icon again removes the choice; the category is then saved without a code
// point.
void KategorieSeiteState::iconTippen(char32_t codePoint) {
  const auto cp = static_cast<long long>(codePoint);
  if (icon_ == cp)
    icon_.reset();
  else
    icon_ = cp;
  ui_.neuZeichnen();
}

std::string KategorieSeiteState::text(const std::string& key) const {
  return UiTexte::translate(key, aufruf_.sprache);
}

std::string KategorieSeiteState::_getTitle() const {
  return text(bearbeiten_ ? "kategorie_bearbeiten" : "neue_kategorie");
}

std::string KategorieSeiteState::_getSaveLabel() const {
  return text(bearbeiten_ ? "speichern" : "hinzufuegen_btn");
}

// The names are German whatever the page language is; German itself and unknown codes give an
// empty text.
std::string KategorieSeiteState::_getSpracheName(const std::string& code) {
  if (code == "pl") return "Polnisch";
  if (code == "en") return "Englisch";
  if (code == "cs") return "Tschechisch";
  if (code == "nl") return "Niederl\u00E4ndisch";
  return {};
}

std::string KategorieSeiteState::_getProdukteHint(const std::string& code) {
  if (code == "de") return "Milch, Butter, K\u00E4se...";
  if (code == "pl") return "Mleko, mas\u0142o, ser...";
  if (code == "en") return "Milk, butter, cheese...";
  if (code == "cs") return "Ml\u00E9ko, m\u00E1slo, s\u00FDr...";
  if (code == "nl") return "Melk, boter, kaas...";
  return {};
}

std::string KategorieSeiteState::nameLabel(const std::string& code) const {
  return text("kategoriename_" + code);
}

std::string KategorieSeiteState::produkteLabel(const std::string& code) const {
  return text("produkte_" + code);
}

// Cuts at commas, trims each piece and drops empty ones: "Milch,, Brot," gives "Milch" and "Brot".
std::vector<std::string> KategorieSeiteState::leseProdukte(const std::string& text) {
  std::vector<std::string> aus;
  std::size_t anfang = 0;
  // The start may equal the length, as after a trailing comma; that last piece is empty and is
  // dropped. The step past it then ends the loop.
  while (anfang <= text.size()) {
    std::size_t ende = text.find(',', anfang);
    if (ende == std::string::npos) ende = text.size();
    std::string teil = getrimmt(std::string_view(text).substr(anfang, ende - anfang));
    if (!teil.empty()) aus.push_back(std::move(teil));
    anfang = ende + 1;
  }
  return aus;
}

// The last text serves Dutch and every language code not named here.
std::string KategorieSeiteState::jeSprache_(const char* de, const char* pl, const char* en,
                                            const char* cs, const char* sonst) const {
  const std::string& s = aufruf_.sprache;
  if (s == "de") return de;
  if (s == "pl") return pl;
  if (s == "en") return en;
  if (s == "cs") return cs;
  return sonst;
}

// Blank names are left out, so clearing a field on the page removes that translation from the
// saved category.
TextMap KategorieSeiteState::namenKarte_() const {
  TextMap namen;
  for (const auto& [code, t] : namen_) {
    std::string g = getrimmt(t);
    if (!g.empty()) namen[code] = std::move(g);
  }
  return namen;
}

// German is included when its field is filled. A shown language with a blank field gets no entry,
// and no entries at all give none instead of an empty map.
std::optional<TextListenMap> KategorieSeiteState::produktUebersetzungen_() const {
  TextListenMap karte;
  for (const std::string& code : sprachen_) {
    if (getrimmt(produkte(code)).empty()) continue;
    karte[code] = leseProdukte(produkte(code));
  }
  // Languages hidden on this page keep what the category had.
  if (aufruf_.kategorie && aufruf_.kategorie->produkteTranslations) {
    for (const auto& [code, liste] : *aufruf_.kategorie->produkteTranslations) {
      if (std::find(sprachen_.begin(), sprachen_.end(), code) == sprachen_.end())
        karte[code] = liste;
    }
  }
  if (karte.empty()) return std::nullopt;
  return karte;
}

void KategorieSeiteState::uebergeben_(std::string deName, std::vector<std::string> deProdukte,
                                      TextMap namen, std::optional<TextListenMap> produkte) {
  Kategorie k;
  // An edited category keeps its id, so it can still be matched with the stored one; a new one
  // gets the current time in milliseconds.
  k.id = aufruf_.kategorie ? aufruf_.kategorie->id
                           : std::to_string(millisekundenSeit1970(jetzt()));
  k.name = std::move(deName);
  k.produkte = std::move(deProdukte);
  if (produkte && !produkte->empty()) k.produkteTranslations = std::move(produkte);
  // A map that holds only German would merely repeat k.name, so it is not stored.
  if (!namen.empty() && !(namen.size() == 1 && namen.contains("de")))
    k.nameTranslations = std::move(namen);
  k.iconCodePoint = icon_;
  // The category is handed over before the page closes. This is the last step of every saving
  // path, and no member is used after it.
  if (aufruf_.speichern) aufruf_.speichern(std::move(k));
  ui_.schliessen();
}

Aufgabe<void> KategorieSeiteState::_speichern() {
  // A second save is ignored while the first waits for the German name or the connection test.
  if (speichertGerade_) co_return;
  const Lebenszeichen lebt = leben_.zeichen();
  std::string deName = getrimmt(name("de"));
  // The German name is the category's main name, so when it is blank it is translated from another
  // field. The page language is preferred, then pl, en, cs, nl in that order: on an English page
  // with only Czech and Dutch filled in, Czech is the source.
  if (deName.empty()) {
    std::optional<std::string> quelle;
    const std::string& sprache = aufruf_.sprache;
    if (sprache != "de" && namen_.contains(sprache) && !getrimmt(name(sprache)).empty())
      quelle = sprache;
    for (const char* code : {"pl", "en", "cs", "nl"}) {
      if (quelle) break;
      if (!getrimmt(name(code)).empty()) quelle = code;
    }
    if (!quelle) {
      ui_.zeigeNachricht(jeSprache_("Bitte geben Sie einen Kategorienamen ein",
                                    "Prosz\u0119 wpisa\u0107 nazw\u0119 kategorii",
                                    "Please enter a category name",
                                    "Pros\u00EDm zadejte n\u00E1zev kategorie",
                                    "Voer een categorienaam in"));
      co_return;
    }
    const std::string fremd = getrimmt(name(*quelle));
    speichertGerade_ = true;
    auto uebersetzung = MlTranslator::translateToGerman(fremd, *quelle);
    std::optional<std::string> deutsch = co_await uebersetzung;
    // Must come before the flag is reset, because that already writes to the page. If the page is
    // gone, only the coroutine's own locals may be used.
    if (!lebt.lebt()) co_return;
    speichertGerade_ = false;
    if (!ui_.istAngezeigt()) co_return;
    // A failed or blank translation falls back to the foreign name, so the name is not empty from
    // here on. It is also put into the German field, which spares the next run of _speichern the
    // translation.
    deName = deutsch ? getrimmt(*deutsch) : fremd;
    if (deName.empty()) deName = fremd;
    namen_["de"] = deName;
    ui_.neuZeichnen();
  }

  // Two categories that look alike would show the same section twice.
  const std::string form = namensForm(deName);
  for (const std::string& vergeben : aufruf_.vergebeneNamen) {
    // Compares the forms that namensForm yields rather than the raw text, while the message shows
    // the existing name as it is written. When editing, vergebeneNamen must not hold the
    // category's own name, or it could not be saved unchanged.
    if (namensForm(vergeben) != form) continue;
    ui_.zeigeNachricht(eingabe::ersetzt(text("kategorie_name_vergeben"), "{name}", vergeben));
    co_return;
  }

  std::vector<std::string> deProdukte = leseProdukte(produkte("de"));
  std::vector<std::string> fehlend;
  if (aufruf_.mehrsprachig) {
    for (const char* code : {"pl", "en", "cs", "nl"}) {
      // One blank field is enough: a language with a name but no products counts as lacking too.
      if (getrimmt(name(code)).empty() || getrimmt(produkte(code)).empty())
        fehlend.emplace_back(code);
    }
  }
  if (!fehlend.empty()) {
    auto dialog = _pruefeInternetUndZeigeDialog(std::move(fehlend), deName, std::move(deProdukte));
    co_await dialog;
    co_return;
  }
  uebergeben_(std::move(deName), std::move(deProdukte), namenKarte_(), produktUebersetzungen_());
}

// Tests the connection first, since the answer decides whether the dialog offers the automatic
// way, then runs the way the user picks. The saving flag covers only the test; it is cleared
// before the dialog because the chosen way may call _speichern again, which would otherwise return
// at once.
Aufgabe<void> KategorieSeiteState::_pruefeInternetUndZeigeDialog(
    std::vector<std::string> fehlend, std::string deName, std::vector<std::string> deProdukte) {
  const Lebenszeichen lebt = leben_.zeichen();
  speichertGerade_ = true;
  auto test = test_();
  const bool online = co_await test;
  if (!lebt.lebt()) co_return;
  speichertGerade_ = false;
  if (!ui_.istAngezeigt()) co_return;

  std::vector<std::string> namen;
  for (const auto& code : fehlend) namen.push_back(_getSpracheName(code));
  UebersetzungsDialog d;
  d.titel = jeSprache_("\u00DCbersetzungen fehlen", "Brak t\u0142umacze\u0144",
                       "Translations missing", "Chyb\u00ED p\u0159eklady",
                       "Vertalingen ontbreken");
  d.text = jeSprache_("F\u00FCr folgende Sprachen fehlen \u00DCbersetzungen: ",
                      "Brakuje t\u0142umacze\u0144 dla j\u0119zyk\u00F3w: ",
                      "Missing translations for: ", "Chyb\u00ED p\u0159eklady pro: ",
                      "Vertalingen ontbreken voor: ") +
           verbunden(namen, ", ");
  const std::string anzahl = std::to_string(deProdukte.size());
  d.deutschZeile = jeSprache_("Deutsch: ", "Niemiecki: ", "German: ", "German: ", "German: ") +
                   inAnfuehrung(deName);
  d.produkteZeile =
      jeSprache_("Produkte: ", "Produkty: ", "Products: ", "Products: ", "Products: ") + anzahl;
  d.abbrechen = jeSprache_("Abbrechen", "Anuluj", "Cancel", "Zru\u0161it", "Annuleren");
  d.schrittweise = jeSprache_("Schritt f\u00FCr Schritt", "Krok po kroku", "Step by step",
                              "Krok za krokem", "Stap voor stap");
  d.automatischMoeglich = online;
  d.automatisch = online ? jeSprache_("Alles automatisch \u00FCbersetzen",
                                      "T\u0142umacz automatycznie",
                                      "Translate all automatically",
                                      "P\u0159elo\u017Eit automaticky",
                                      "Alles automatisch vertalen")
                         : jeSprache_("Online nicht verf\u00FCgbar", "Online niedost\u0119pne",
                                      "Online not available",
                                      "Online nen\u00ED k dispozici", "Online niet beschikbaar");
  d.ohneUebersetzungen =
      jeSprache_("Ohne \u00DCbersetzungen speichern", "Zapisz bez t\u0142umacze\u0144",
                 "Save without translations", "Ulo\u017Eit bez p\u0159eklad\u016F",
                 "Opslaan zonder vertalingen");

  auto dialog = ui_.zeigeUebersetzungsDialog(std::move(d));
  UebersetzungsWahl wahl = co_await dialog;
  if (!lebt.da()) co_return;
  switch (wahl) {
    case UebersetzungsWahl::abbrechen:
      break;
    case UebersetzungsWahl::schrittweise: {
      auto f = _starteSchrittweiseUebersetzung(std::move(fehlend), std::move(deName),
                                               std::move(deProdukte));
      co_await f;
      break;
    }
    case UebersetzungsWahl::automatisch: {
      // A dialog drawn from an old answer may still offer the button; the test decides.
      if (!online) break;
      auto f = _fuehreOnlineUebersetzungAus(std::move(fehlend), std::move(deName),
                                            std::move(deProdukte));
      co_await f;
      break;
    }
    case UebersetzungsWahl::ohneUebersetzungen:
      _speichernOhneUebersetzungen(std::move(deName), std::move(deProdukte), fehlend);
      break;
  }
}

// Raises the run number; the automatic run compares it after each answer and stops when it has
// changed. A translation already under way is not interrupted, only its result is dropped.
// Languages finished so far keep their texts.
void KategorieSeiteState::uebersetzungAbbrechen() {
  ++uebersetzungsLauf_;
  ui_.zeigeFortschritt(std::nullopt);
  ui_.neuZeichnen();
}

void KategorieSeiteState::_speichernOhneUebersetzungen(std::string deName,
                                                       std::vector<std::string> deProdukte,
                                                       const std::vector<std::string>& fehlend) {
  TextMap namen = namenKarte_();
  std::optional<TextListenMap> produkte = produktUebersetzungen_();
  // Drops each listed language completely: if the Polish name is filled in but the products are
  // not, the name is not saved either.
  for (const auto& code : fehlend) {
    namen.erase(code);
    if (produkte) produkte->erase(code);
  }
  if (deName.empty() && !namen.empty()) deName = namen.begin()->second;
  uebergeben_(std::move(deName), std::move(deProdukte), std::move(namen), std::move(produkte));
}

// With a total of 0 no share is set, which also avoids the division; an empty status is replaced
// by a general text.
void KategorieSeiteState::fortschritt_(int erledigt, int gesamt, std::string status,
                                       std::string detail) {
  FortschrittsAnzeige f;
  if (gesamt > 0) f.anteil = static_cast<double>(erledigt) / gesamt;
  f.status = status.empty() ? jeSprache_("Wird \u00FCbersetzt...", "Trwa t\u0142umaczenie...",
                                         "Translating...", "Translating...", "Translating...")
                            : std::move(status);
  f.detail = std::move(detail);
  ui_.zeigeFortschritt(std::move(f));
}

// Fills the blank fields of the listed languages one request after the other, then checks the
// product counts and saves through _speichern. Fields that already hold text are left as they are.
Aufgabe<void> KategorieSeiteState::_fuehreOnlineUebersetzungAus(
    std::vector<std::string> fehlend, std::string deName, std::vector<std::string> deProdukte) {
  const Lebenszeichen lebt = leben_.zeichen();
  // Both German fields are the source of the translations, so without one of them the run does not
  // start.
  if (getrimmt(name("de")).empty() || getrimmt(produkte("de")).empty()) {
    ui_.zeigeNachricht(text("fehler"));
    co_return;
  }
  // This run's own number; a cancel or a newer run changes the member, and the copy no longer
  // matches.
  const unsigned lauf = ++uebersetzungsLauf_;
  const int n = static_cast<int>(deProdukte.size());
  // Each language takes one step for the name and one per product: 2 languages with 3 products
  // make 2 * (3 + 1) = 8 steps.
  const int gesamt = static_cast<int>(fehlend.size()) * (n + 1);
  int erledigt = 0;
  fortschritt_(erledigt, gesamt, {}, {});
  for (const std::string& l : fehlend) {
    // Fields already filled count as done, so the bar ends full.
    if (!getrimmt(name(l)).empty()) ++erledigt;
    if (!getrimmt(produkte(l)).empty()) erledigt += n;
    if (getrimmt(name(l)).empty()) {
      const std::string status =
          jeSprache_("\u00DCbersetze ", "T\u0142umaczenie ", "Translating ",
                     "P\u0159ekl\u00E1d\u00E1n\u00ED ", "Vertalen ") +
          inAnfuehrung(deName) + jeSprache_(" ins ", " na ", " to ", " do ", " naar ") +
          _getSpracheName(l) + "...";
      // Counted before the request, so the bar shows the step under way, not the last one
      // finished.
      fortschritt_(++erledigt, gesamt, status, deName);
      auto t = MlTranslator::translate(deName, l);
      std::optional<std::string> r = co_await t;
      // The sign of life is asked first, because uebersetzungsLauf_ belongs to the page and may
      // not be read once that is gone.
      if (!lebt.lebt() || lauf != uebersetzungsLauf_) co_return;
      // After a failed translation the name stays blank, so the closing _speichern finds the
      // language lacking again and reopens the dialog.
      if (r) namen_[l] = ohneKommas(*r);
    }
    if (getrimmt(produkte(l)).empty()) {
      std::vector<std::string> ergebnis;
      for (int i = 0; i < n; ++i) {
        const std::string& p = deProdukte[static_cast<std::size_t>(i)];
        const std::string status =
            jeSprache_("\u00DCbersetze Produkte...", "T\u0142umaczenie produkt\u00F3w...",
                       "Translating products...", "Translating products...",
                       "Translating products...");
        const std::string detail = jeSprache_("Produkt ", "Produkt ", "Product ", "Product ",
                                              "Product ") +
                                   std::to_string(i + 1) + "/" + std::to_string(n) + ": " + p;
        fortschritt_(++erledigt, gesamt, status, detail);
        auto t = MlTranslator::translate(p, l);
        std::optional<std::string> r = co_await t;
        if (!lebt.lebt() || lauf != uebersetzungsLauf_) co_return;
        // A product that could not be translated keeps its German name, so the list does not lose
        // an entry and the order stays that of the German one.
        ergebnis.push_back(ohneKommas(r ? *r : p));
      }
      produkte_[l] = verbunden(ergebnis, ", ");
    }
  }
  ui_.zeigeFortschritt(std::nullopt);
  ui_.neuZeichnen();
  if (!ui_.istAngezeigt()) co_return;

  std::vector<std::string> zeilen;
  for (const std::string& l : fehlend) {
    // Counts what the field reads back as, just as saving will. A user's own Polish list of 2
    // products against 3 German ones gives "Polnisch: 2 (3)", and nothing is saved until the user
    // has dealt with it.
    const std::size_t anzahl = leseProdukte(produkte(l)).size();
    if (anzahl == deProdukte.size()) continue;
    zeilen.push_back(_getSpracheName(l) + ": " + std::to_string(anzahl) + " (" +
                     std::to_string(deProdukte.size()) + ")");
  }
  if (!zeilen.empty()) {
    MeldungsDialog d{text("fehler"),
                     jeSprache_("Nach der \u00DCbersetzung stimmt die Produktanzahl nicht:",
                                "Po t\u0142umaczeniu liczba produkt\u00F3w si\u0119 nie zgadza:",
                                "After translation, product count does not match:",
                                "Po p\u0159ekladu se po\u010Det produkt\u016F neshoduje:",
                                "Na vertaling komt productaantal niet overeen:") +
                         "\n\n" + verbunden(zeilen, "\n"),
                     text("ok")};
    auto meldung = ui_.zeigeMeldung(std::move(d));
    co_await meldung;
    co_return;
  }
  // Goes through all checks again; with every field filled it reaches uebergeben_ without another
  // dialog.
  auto weiter = _speichern();
  co_await weiter;
}

// The field labels and the forward button are in the language being filled in, while the remaining
// buttons follow the page language. The German name and products serve as hints in the empty
// fields.
SchrittDialog KategorieSeiteState::schrittDialog_(const std::string& l, const std::string& deName,
                                                  const std::vector<std::string>& deProdukte,
                                                  bool letzte) const {
  struct Texte {
    const char* sprache;
    const char* name;
    const char* produkte;
    const char* weiter;
    const char* speichern;
  };
  // Stands for a code without an entry below; the null name makes the title show the code itself.
  Texte t{nullptr, "Name", "Products", "Next", "Save"};
  if (l == "pl") t = {"Polnisch", "Kategoriename", "Produkte (kommagetrennt)", "Weiter", "Speichern"};
  if (l == "en") t = {"Englisch", "Category name", "Products (comma separated)", "Next", "Save"};
  if (l == "cs")
    t = {"Tschechisch", "N\u00E1zev kategorie", "Produkty (odd\u011Blen\u00E9 \u010D\u00E1rkou)",
         "Dal\u0161\u00ED", "Ulo\u017Eit"};
  if (l == "nl")
    t = {"Niederl\u00E4ndisch", "Categorienaam", "Producten (kommagescheiden)", "Volgende",
         "Opslaan"};

  SchrittDialog d;
  d.sprache = l;
  const std::string sprachName = t.sprache ? t.sprache : l;
  // GLib allocates the lower-case text, so it is copied and then released with g_free.
  gchar* klein = g_utf8_strdown(text("kategorie_bearbeiten").c_str(), -1);
  std::string rest = klein;
  g_free(klein);
  // Cuts the 10 bytes of "kategorie " so that only the verb follows the language: "Kategorie
  // bearbeiten" for Polish becomes "Polnisch bearbeiten". A text without that word stays whole.
  if (auto pos = rest.find("kategorie "); pos != std::string::npos) rest.erase(pos, 10);
  d.titel = sprachName + " " + rest;
  d.nameLabel = t.name;
  d.produkteLabel = t.produkte;
  d.nameHinweis = deName;
  d.produkteHinweis = verbunden(deProdukte, ", ");
  d.originalZeile = (aufruf_.sprache == "de" ? "Deutsch: " : "Original: ") + deName;
  d.abbrechen = text("abbrechen");
  // English and the other languages name the category here; "Translate products" on the name
  // button would tell the user the wrong thing.
  d.nameUebersetzen = jeSprache_("\u00DCbersetze Kategorie", "Przet\u0142umacz kategori\u0119",
                                 "Translate category", "P\u0159elo\u017E kategorii",
                                 "Vertaal categorie");
  d.produkteUebersetzen =
      jeSprache_("\u00DCbersetze Produkte", "T\u0142umacz produkty", "Translate products",
                 "P\u0159elo\u017E produkty", "Producten vertalen");
  d.letzte = letzte;
  d.weiter = letzte ? t.speichern : t.weiter;
  return d;
}

// Shows one dialog per listed language, in order, and saves after the last. Cancelling ends the
// walk without saving, but texts already in the fields stay there. If a field is still blank at
// the end, _speichern asks about it again.
Aufgabe<void> KategorieSeiteState::_starteSchrittweiseUebersetzung(
    std::vector<std::string> fehlend, std::string deName, std::vector<std::string> deProdukte) {
  const Lebenszeichen lebt = leben_.zeichen();
  for (std::size_t i = 0; i < fehlend.size(); ++i) {
    const bool letzte = i + 1 == fehlend.size();
    // Tells the dialog's translate buttons which language and which German texts they work on. It
    // is set only while a dialog is open; without it both buttons do nothing.
    schritt_ = Schritt{fehlend[i], deName, deProdukte};
    auto dialog = ui_.zeigeSchrittDialog(schrittDialog_(fehlend[i], deName, deProdukte, letzte));
    const SchrittWahl wahl = co_await dialog;
    if (!lebt.lebt()) co_return;
    schritt_.reset();
    if (!ui_.istAngezeigt() || wahl == SchrittWahl::abbrechen) co_return;
  }
  auto weiter = _speichern();
  co_await weiter;
}

Aufgabe<void> KategorieSeiteState::schrittNameUebersetzen() {
  if (!schritt_ || beschaeftigt_) co_return;
  const Lebenszeichen lebt = leben_.zeichen();
  // A copy, because schritt_ may be cleared or belong to the next language by the time the answer
  // comes; the result must go to the language it was asked for.
  const Schritt s = *schritt_;
  auto t = MlTranslator::translate(s.deName, s.sprache);
  std::optional<std::string> r = co_await t;
  // Without a translation the field keeps what it holds.
  if (!lebt.lebt() || !r) co_return;
  namen_[s.sprache] = ohneKommas(*r);
  ui_.neuZeichnen();
}

// Translates the products one by one and shows the progress in the open step. beschaeftigt_ keeps
// both translate buttons from starting anything else until the list is complete.
Aufgabe<void> KategorieSeiteState::schrittProdukteUebersetzen() {
  if (!schritt_ || beschaeftigt_) co_return;
  const Lebenszeichen lebt = leben_.zeichen();
  const Schritt s = *schritt_;
  beschaeftigt_ = true;
  schrittFortschritt_ = 0;
  schrittStatus_.clear();
  ui_.neuZeichnen();
  const std::size_t n = s.deProdukte.size();
  std::vector<std::string> ergebnis;
  for (std::size_t i = 0; i < n; ++i) {
    const std::string& p = s.deProdukte[i];
    // Counts the product under way: the second of four shows 0.5 while it is still being
    // translated.
    schrittFortschritt_ = static_cast<double>(i + 1) / static_cast<double>(n);
    schrittStatus_ = jeSprache_("\u00DCbersetze ", "T\u0142umaczenie ", "Translating ",
                                "Translating ", "Translating ") +
                     std::to_string(i + 1) + "/" + std::to_string(n) + ": " + p;
    ui_.neuZeichnen();
    auto t = MlTranslator::translate(p, s.sprache);
    std::optional<std::string> r = co_await t;
    if (!lebt.lebt()) co_return;
    // As in the automatic run, the German name stands in for a failed translation, so the number
    // of products is kept.
    ergebnis.push_back(ohneKommas(r ? *r : p));
  }
  beschaeftigt_ = false;
  schrittFortschritt_ = 1;
  // The field is replaced in one go after the last answer, so it does not show a half-translated
  // list.
  produkte_[s.sprache] = verbunden(ergebnis, ", ");
  ui_.neuZeichnen();
}

}  // namespace korvella
