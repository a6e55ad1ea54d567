/*
 * Collects the add page's choices and, on saving, turns the fields into an article for whoever
 * opened the page. _speichern checks name and category, fills the article, copies the photo if one
 * was picked, and closes the page with the result. An early return leaves the fields unchanged.
 */
#include "logik/artikel_hinzufuegen_state.hpp"

#include <system_error>

#include "logik/app_einstellungen.hpp"
#include "logik/foto_speicher.hpp"
#include "models/kategorie.hpp"
#include "utils/ui_texte.hpp"
#include "utils/zeit.hpp"

namespace korvella {

using eingabe::getrimmt;

ArtikelHinzufuegenState::ArtikelHinzufuegenState(const AppEinstellungen& einstellungen,
                                                 std::vector<std::string> sprachen,
                                                 const std::vector<Kategorie>& kategorien,
                                                 ArtikelHinzufuegenOberflaeche& ui,
                                                 FotoPlattform& plattform)
    : ArtikelFormularState(einstellungen, std::move(sprachen), kategorien, ui, plattform),
      ui_(ui) {}

ArtikelHinzufuegenState::~ArtikelHinzufuegenState() = default;

void ArtikelHinzufuegenState::waehleKategorie(std::string name) {
  kategorie_ = std::move(name);
  ui_.neuZeichnen();
}

void ArtikelHinzufuegenState::setAlsStandardprodukt(bool wert) {
  alsStandardprodukt_ = wert;
  ui_.neuZeichnen();
}

void ArtikelHinzufuegenState::fotoVerwerfen() {
  foto_.reset();
  ui_.neuZeichnen();
}

// The same trimmed test as in _speichern, so blanks alone do not switch the button on. A missing
// category does not switch it off; that is reported on pressing.
bool ArtikelHinzufuegenState::speichernAktiv() const { return !getrimmt(name_).empty(); }

std::vector<KategorieEintrag> ArtikelHinzufuegenState::kategorieEintraege() const {
  return kategorieAuswahl(kategorien_);
}

Aufgabe<void> ArtikelHinzufuegenState::_fotoAuswaehlen() {
  const Lebenszeichen lebt = leben_.zeichen();
  auto wahl = fotoWaehlen_();
  std::optional<std::filesystem::path> datei = co_await wahl;
  // Cancelling or a refused picture leaves an earlier choice in foto_.
  if (!lebt.lebt() || !datei) co_return;
  foto_ = std::move(*datei);
  ui_.neuZeichnen();
}

Aufgabe<void> ArtikelHinzufuegenState::_speichern() {
  if (speichertGerade_) co_return;
  const std::string name = getrimmt(name_);
  if (name.empty()) {
    ui_.zeigeNachricht(text("artikel_name_fehlt"));
    co_return;
  }
  if (!kategorie_) {
    ui_.zeigeNachricht(text("kategorie_fehlt"));
    co_return;
  }

  // The fields are read before the photo is copied, so what is typed during that wait does not get
  // into this article.
  KorvellanItem a;
  a.name = name;
  TextMap namen;
  for (const auto& [code, t] : sprachNamen_) {
    std::string g = getrimmt(t);
    if (!g.empty()) namen[code] = std::move(g);
  }
  if (!namen.empty()) a.nameTranslations = std::move(namen);
  std::string bemerkung = getrimmt(bemerkung_);
  if (!bemerkung.empty()) a.bemerkung = std::move(bemerkung);
  // An empty or unreadable count, such as "2,5", becomes 1.
  a.anzahl = leseGanzzahl(anzahl_).value_or(1);
  a.istErledigt = false;
  a.kategorie = *kategorie_;
  const MengeMitEinheit menge = parseMengeMitEinheit(menge_);
  a.menge = menge.menge;
  // A unit typed with the quantity beats the drop-down: "2 kg" is saved as kilogramm even if gramm
  // is selected, while a plain "2" takes the selected unit.
  a.einheit = menge.einheit ? menge.einheit : einheit_;
  a.preis = leseDezimalzahl(parseGermanDouble(preis_));
  const bool alsStandardprodukt = alsStandardprodukt_;

  if (foto_) {
    const std::optional<std::filesystem::path> dokumente = plattform_.dokumentenVerzeichnis();
    if (!dokumente) co_return;
    const Lebenszeichen lebt = leben_.zeichen();
    speichertGerade_ = true;
    std::optional<std::filesystem::path> pfad = co_await _fotoSpeichern(*foto_, *dokumente);
    // A page closed meanwhile returns nothing, so its copy would belong to no article.
    if (!lebt.lebt() || (pfad && !ui_.istAngezeigt())) {
      std::error_code ec;
      if (pfad) std::filesystem::remove(*pfad, ec);
      if (lebt.lebt()) speichertGerade_ = false;
      co_return;
    }
    speichertGerade_ = false;
    if (!pfad) co_return;
    a.fotoPath = pfad->string();
  }
  if (!ui_.istAngezeigt()) co_return;
  // The list gives the article a fresh identifier; this one only has to be unique for now.
  a.id = std::to_string(millisekundenSeit1970(jetzt()));
  ui_.schliessen(ArtikelHinzufuegenResult{std::move(a), alsStandardprodukt});
}

}  // namespace korvella
