#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "enums/mengeneinheit.hpp"
#include "logik/artikel_eingabe.hpp"
#include "logik/artikel_formular_state.hpp"
#include "logik/aufgabe.hpp"
#include "logik/oberflaeche.hpp"
#include "models/artikel_hinzufuegen_result.hpp"
#include "models/json_text_map.hpp"

namespace korvella {

class AppEinstellungen;
class FotoPlattform;
struct Kategorie;

// What the add page's state needs from its view besides drawing again (save button,
// drop-down choices, photo area, check box) and telling whether it is still shown.
class ArtikelHinzufuegenOberflaeche : public ArtikelFormularOberflaeche {
 public:
  // Close the page and hand the result to whoever opened it.
  virtual void schliessen(ArtikelHinzufuegenResult ergebnis) = 0;
};

// The add-article page's data and rules. The view shows the fields from here, forwards every
// change and every button press, and draws again when told to.
class ArtikelHinzufuegenState : public ArtikelFormularState {
 public:
  // `sprachen`: the ordered language codes ("de" first); one name field per other code.
  ArtikelHinzufuegenState(const AppEinstellungen& einstellungen, std::vector<std::string> sprachen,
                          const std::vector<Kategorie>& kategorien,
                          ArtikelHinzufuegenOberflaeche& ui, FotoPlattform& plattform);
  ~ArtikelHinzufuegenState() override;

  // Choices; each redraws.
  const std::optional<std::string>& ausgewaehlteKategorie() const { return kategorie_; }
  void waehleKategorie(std::string name) override;
  bool alsStandardprodukt() const { return alsStandardprodukt_; }
  void setAlsStandardprodukt(bool wert);
  // The picked photo, shown in the photo area; its close button calls fotoVerwerfen().
  const std::optional<std::filesystem::path>& gewaehltesFoto() const { return foto_; }
  void fotoVerwerfen();

  // What the page shows.
  bool speichernAktiv() const override;
  std::vector<KategorieEintrag> kategorieEintraege() const override;

  // The buttons.
  Aufgabe<void> _speichern();
  Aufgabe<void> _fotoAuswaehlen() override;

 private:
  ArtikelHinzufuegenOberflaeche& ui_;
  std::optional<std::string> kategorie_;
  std::optional<std::filesystem::path> foto_;
  bool alsStandardprodukt_ = false;
  // A second press while the photo is being copied must not give a second article.
  bool speichertGerade_ = false;
};

}  // namespace korvella
