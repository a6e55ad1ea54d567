#pragma once

// The list exchange file: writing it from the lists, and the state of the export options dialog.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "logik/aufgabe.hpp"
#include "logik/standard_daten.hpp"
#include "models/kategorie.hpp"
#include "models/korvella_item.hpp"
#include "models/supermarkt.hpp"

namespace korvella {

// "alle" or "einzelne" in the dialogs of both directions.
enum class AuswahlModus { alle, einzelne };
std::string_view auswahlModusName(AuswahlModus m);

// The result of the options dialog.
struct ExportOptionen {
  AuswahlModus supermarktModus = AuswahlModus::einzelne;
  std::vector<std::string> ausgewaehlteSupermaerkte;  // identifiers
  std::string neuerSupermarktName;
  AuswahlModus kategorieModus = AuswahlModus::einzelne;
  std::vector<std::string> ausgewaehlteKategorien;  // names
  std::string neuerKategoriename;
  bool standardProdukte = false;
  bool bilder = false;

  bool operator==(const ExportOptionen&) const = default;
};

// What the export reads. The references must outlive the call.
struct ExportQuelle {
  const std::vector<Supermarkt>& supermaerkte;
  const std::vector<Kategorie>& kategorien;
  const StandardProdukte& standardProdukte;
  // The selected supermarket's list as the screen holds it.
  const std::vector<KorvellanItem>& aktuelleArtikel;
  std::string aktuellerSupermarktId;
  // A supermarket's stored list; empty when none is stored. Throws ExportFehler when the
  // stored list cannot be read, so a damaged list is never exported as an empty one.
  std::function<std::vector<KorvellanItem>(const Supermarkt&)> artikelliste;
};

class ExportFehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ExportDatei {
  std::string text;
  std::string dateiname;  // the name the save chooser proposes
};

// The options dialog starts with these.
ExportOptionen exportStandardOptionen(const ExportQuelle& quelle);

// Nothing to export: the current list is empty and there is at most one supermarket.
bool exportLeer(const ExportQuelle& quelle);

// Builds the whole file in memory. Photos are read one after the other; one that cannot be read
// gives an empty cell.
ExportDatei exportErstellen(const ExportQuelle& quelle, const ExportOptionen& optionen);

// The state of the options dialog; the view draws itself from it after every change.
class ExportDialogZustand : public std::enable_shared_from_this<ExportDialogZustand> {
 public:
  ExportDialogZustand(std::vector<Supermarkt> supermaerkte, std::vector<std::string> kategorien,
                      ExportOptionen start);

  // Asks for a new name (the text input dialog); none when it was cancelled.
  std::function<Aufgabe<std::optional<std::string>>(std::string titelKey)> textEingabe;

  const ExportOptionen& optionen() const { return o_; }
  const std::vector<Supermarkt>& supermaerkte() const { return supermaerkte_; }
  const std::vector<std::string>& kategorien() const { return kategorien_; }

  bool supermarktTeilSichtbar() const { return supermaerkte_.size() >= 2; }
  bool kategorieTeilSichtbar() const { return !kategorien_.empty(); }
  bool supermarktGewaehlt(const std::string& id) const;
  bool kategorieGewaehlt(const std::string& name) const;

  void setSupermarktModus(AuswahlModus m) { o_.supermarktModus = m; }
  void setKategorieModus(AuswahlModus m) { o_.kategorieModus = m; }
  void supermarktUmschalten(const std::string& id);
  void kategorieUmschalten(const std::string& name);
  void setStandardProdukte(bool an) { o_.standardProdukte = an; }
  void setBilder(bool an) { o_.bilder = an; }
  void neuenSupermarktNamenLoeschen() { o_.neuerSupermarktName.clear(); }
  void neuenKategorienamenLoeschen() { o_.neuerKategoriename.clear(); }
  // The check box rows: ticked while a name is set. Ticking asks for the name; any answer, also
  // an empty one, becomes the name; cancelling changes nothing. Unticking does nothing.
  bool neuerSupermarktNameGesetzt() const { return !o_.neuerSupermarktName.empty(); }
  bool neuerKategorienameGesetzt() const { return !o_.neuerKategoriename.empty(); }
  Aufgabe<bool> neuenSupermarktNamenFragen();
  Aufgabe<bool> neuenKategorienamenFragen();

 private:
  std::vector<Supermarkt> supermaerkte_;
  std::vector<std::string> kategorien_;
  ExportOptionen o_;
};

}  // namespace korvella
