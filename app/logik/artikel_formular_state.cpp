/*
 * Holds the texts and choices that the add and edit pages share, and redraws the view when an
 * input changes what it shows. The name setters compare speichernAktiv, which each page's state
 * defines, before and after a change. The photo pick is a coroutine that checks after each wait
 * whether this state still exists.
 */
#include "logik/artikel_formular_state.hpp"

#include "logik/app_einstellungen.hpp"
#include "logik/foto_speicher.hpp"
#include "utils/ui_texte.hpp"

namespace korvella {

// Settings, categories, view and platform are kept as references and must outlive this state.
ArtikelFormularState::ArtikelFormularState(const AppEinstellungen& einstellungen,
                                           std::vector<std::string> sprachen,
                                           const std::vector<Kategorie>& kategorien,
                                           ArtikelFormularOberflaeche& ui, FotoPlattform& plattform)
    : einstellungen_(einstellungen),
      sprachen_(std::move(sprachen)),
      kategorien_(kategorien),
      formularUi_(ui),
      plattform_(plattform) {
  // setSprachName writes only to entries made here, so a code left out, "de" included, is ignored
  // later.
  for (const std::string& code : sprachen_) {
    if (code != "de") sprachNamen_[code] = "";
  }
}

ArtikelFormularState::~ArtikelFormularState() = default;

void ArtikelFormularState::setName(std::string text) {
  const bool vorher = speichernAktiv();
  name_ = std::move(text);
  // The save button lives in the app bar, outside the field: it must follow the typing.
  if (nameAendertAnsicht_() || speichernAktiv() != vorher) formularUi_.neuZeichnen();
}

std::string ArtikelFormularState::sprachName(const std::string& code) const {
  auto it = sprachNamen_.find(code);
  return it == sprachNamen_.end() ? std::string() : it->second;
}

void ArtikelFormularState::setSprachName(const std::string& code, std::string text) {
  auto it = sprachNamen_.find(code);
  if (it == sprachNamen_.end()) return;
  const bool vorher = speichernAktiv();
  it->second = std::move(text);
  if (speichernAktiv() != vorher) formularUi_.neuZeichnen();
}

void ArtikelFormularState::waehleEinheit(std::optional<Mengeneinheit> einheit) {
  einheit_ = einheit;
  formularUi_.neuZeichnen();
}

bool ArtikelFormularState::sprachFelderSichtbar() const { return einstellungen_.mehrsprachig(); }

std::vector<SprachFeld> ArtikelFormularState::sprachFelder() const {
  // Hiding the fields leaves the texts in sprachNamen_ untouched.
  if (!sprachFelderSichtbar()) return {};
  // Qualified because the member of the same name hides the free function.
  return korvella::sprachFelder(sprachen_, einstellungen_.aktuelleSprache());
}

bool ArtikelFormularState::autokorrektur() const { return einstellungen_.autokorrektur(); }

std::string ArtikelFormularState::text(const std::string& key) const {
  return UiTexte::translate(key, einstellungen_.aktuelleSprache());
}

void ArtikelFormularState::_scanBarcode() {
  formularUi_.zeigeNachricht(text("barcode_nicht_verfuegbar"));
}

void ArtikelFormularState::_scanText() { formularUi_.zeigeNachricht(text("ocr_nicht_verfuegbar")); }

Aufgabe<std::optional<std::filesystem::path>> ArtikelFormularState::fotoWaehlen_() {
  // Taken before the first wait: afterwards this state may already be destroyed, and lebt, a local
  // of the coroutine, can still be asked. Each check therefore comes before any member is used
  // again.
  const Lebenszeichen lebt = leben_.zeichen();
  const bool galerie = co_await plattform_.zeigeFotoQuellen();
  if (!lebt.lebt() || !galerie) co_return std::nullopt;
  std::optional<std::filesystem::path> datei = co_await plattform_.bildAuswaehlen();
  if (!lebt.lebt() || !datei) co_return std::nullopt;
  // Refused at its header: a picture of too many pixels would take gigabytes to show.
  std::optional<FotoAblehnung> ablehnung = co_await gewaehltesFotoPruefen(*datei);
  if (!lebt.lebt()) co_return std::nullopt;
  if (ablehnung) {
    formularUi_.zeigeNachricht(
        fotoAblehnungMeldung(*ablehnung, [this](const std::string& k) { return text(k); }));
    co_return std::nullopt;
  }
  co_return datei;
}

}  // namespace korvella
