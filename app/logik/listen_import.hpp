#pragma once

// Reading a list exchange file, the state of the import selection dialog, and turning the file
// into changed lists. Nothing here writes to the store: the import hands one change set to its
// caller, which takes it whole or not at all.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "logik/aufgabe.hpp"
#include "logik/csv.hpp"
#include "logik/listen_export.hpp"
#include "logik/standard_daten.hpp"
#include "models/kategorie.hpp"
#include "models/korvella_item.hpp"
#include "models/supermarkt.hpp"

namespace korvella {

// One usable row of the articles section.
struct ImportArtikel {
  std::string name;
  std::optional<TextMap> nameTranslations;
  std::string kategorie;
  std::string supermarkt;
  long long anzahl = 1;
  std::optional<double> menge;
  std::optional<Mengeneinheit> einheit;
  std::optional<double> preis;
  std::optional<std::string> bemerkung;
  bool istErledigt = false;
  std::optional<std::string> farbe;
  std::optional<std::string> fotoBase64;
  // The price cell held something that reads as no price; the article comes without one.
  bool preisUnlesbar = false;
};

// Why a file is refused before any dialog. Each has its message (importFehlerText).
enum class ImportFehler {
  csvLeer,                // fewer than two rows
  keineArtikel,           // no articles section, or an empty one
  ungueltigesCsv,         // no "Name_DE" column
  keineGueltigenArtikel,  // no usable article row
  keinText,               // not UTF-8 text (binary data)
  ungueltigeDatei,        // too large, a row of too many cells, too many rows (see `grenze`)
};

// The message key of the text table, or for keineGueltigenArtikel the fixed text.
std::string importFehlerSchluessel(ImportFehler f);

// A file read whole, before any dialog.
struct ImportDatei {
  std::vector<ImportArtikel> artikel;
  // The sections' rows, header first; none when the file has no such section.
  std::optional<std::vector<csv::Zeile>> kategorien;
  std::optional<std::vector<csv::Zeile>> standardProdukte;
  std::optional<std::vector<csv::Zeile>> supermaerkte;
  bool hatFotoSpalte = false;
  // A "Supermarkt" column and at least one article naming a supermarket.
  bool supermarktImport = false;
  // Names in the articles' "Supermarkt" cells, in the order first found.
  std::vector<std::string> gefundeneSupermaerkte;
  // Names of the articles whose price cell could not be read.
  std::vector<std::string> unlesbarePreise;
};

struct ImportGelesen {
  std::optional<ImportDatei> datei;
  std::optional<ImportFehler> fehler;
  // For ungueltigeDatei: the bound the file passed.
  std::optional<csv::Fehler> grenze;
  // How the file looks: for a refused file, the likely cause (semicolons, Windows-1252).
  csv::Merkmale merkmale;
};

// The message for a refused file in the words of `t` (a text-table lookup); a file too large
// says which limit it passed and where, one that looks like a spreadsheet's says how to save it.
std::string importFehlerMeldung(const ImportGelesen& gelesen,
                                const std::function<std::string(const std::string&)>& t);

// A price as a spreadsheet writes it: a decimal comma or point, thousands grouped by the other
// mark, an apostrophe or a space, a currency before or after ("2,49 €", "1.234,50", "€ 3,00").
std::optional<double> preisLesen(std::string_view zelle);

// Whether a JPEG or PNG picture reaches its end marker (a cut file does not); other formats
// are left to their decoder.
bool bildVollstaendig(std::string_view bytes);

// "A, B, C" for a message; long lists end with the number left out.
std::string namensAufzaehlung(const std::vector<std::string>& namen);

// Reads the whole text. Large cells (photos) are moved, not copied, so `text` is taken.
ImportGelesen importLesen(std::string text);

// Reads a file whole, counting the bytes: none when it cannot be read or has more than
// `maxBytes` (a regular file of absurd size is refused before it is read; a device or pipe
// stops at the limit).
struct DateiInhalt {
  std::optional<std::string> text;
  bool zuGross = false;
  std::size_t grenze = 0;  // the limit that applied
};
DateiInhalt dateiLesen(const std::filesystem::path& pfad, std::size_t maxBytes = csv::Grenzen{}.maxBytes);
// "too large, at most …" for a list file refused for its size (`grenze` bytes).
std::string importZuGrossMeldung(std::size_t grenze, const std::function<std::string(const std::string&)>& t);

enum class ImportArt { ersetzen, hinzufuegen };

// The selection dialog's state and result. Its view draws itself from it after every change.
class ImportAuswahl : public std::enable_shared_from_this<ImportAuswahl> {
 public:
  ImportAuswahl(const ImportDatei& datei, std::vector<std::string> vorhandeneSupermaerkte);

  // Asks for a new name (the text input dialog); none when it was cancelled.
  std::function<Aufgabe<std::optional<std::string>>(std::string titelKey)> textEingabe;

  // What the file has (the dialog's parts).
  bool hatSupermarktSection() const { return hatSupermarktSection_; }
  bool hatKategorieSection() const { return hatKategorieSection_; }
  bool hatStandardProduktSection() const { return hatStandardProduktSection_; }
  bool hatFotoSpalte() const { return hatFotoSpalte_; }
  size_t anzahlArtikel() const { return anzahlArtikel_; }
  size_t anzahlStandardProdukte() const { return anzahlStandardProdukte_; }
  const std::vector<std::string>& gefundeneSupermaerkte() const { return gefundeneSupermaerkte_; }
  // Distinct, non-empty, trimmed first cells of the category rows.
  const std::vector<std::string>& gefundeneKategorien() const { return gefundeneKategorien_; }
  const std::vector<std::string>& vorhandeneSupermaerkte() const { return vorhandene_; }

  // The result.
  bool kategorien = false;
  bool standardProdukte = false;
  bool supermaerkte = false;
  std::vector<std::string> supermaerkteZiel;
  bool supermarktImport = false;
  bool bilder = false;
  AuswahlModus supermarktModus = AuswahlModus::alle;
  std::vector<std::string> ausgewaehlteSupermaerkte;
  std::string neuerSupermarktName;
  AuswahlModus kategorieModus = AuswahlModus::alle;
  std::vector<std::string> ausgewaehlteKategorien;
  std::string neuerKategoriename;
  // The single target was chosen in the alternative list: it takes every article.
  bool zielAusAlternative = false;

  bool supermarktGewaehlt(const std::string& name) const;
  bool kategorieGewaehlt(const std::string& name) const;
  bool istZiel(const std::string& name) const;
  void supermarktUmschalten(const std::string& name);
  void kategorieUmschalten(const std::string& name);
  // A target chip: an unselected one is added, a selected one removed unless it is the last.
  // Either way the alternative-list choice is cleared.
  void zielUmschalten(const std::string& name);
  // The drop-down "alternativ_in_supermarkt": the only target, taking every article.
  void alternativWaehlen(const std::string& name);
  // What the drop-down shows: the chosen one, else the first target when it exists here.
  std::optional<std::string> alternativAnzeige() const;

  Aufgabe<bool> neuenSupermarktNamenFragen();
  Aufgabe<bool> neuenKategorienamenFragen();

 private:
  bool hatSupermarktSection_ = false;
  bool hatKategorieSection_ = false;
  bool hatStandardProduktSection_ = false;
  bool hatFotoSpalte_ = false;
  size_t anzahlArtikel_ = 0;
  size_t anzahlStandardProdukte_ = 0;
  std::vector<std::string> gefundeneSupermaerkte_;
  std::vector<std::string> gefundeneKategorien_;
  std::vector<std::string> vorhandene_;
};

// What an import reads of the lists as they are.
struct ImportQuelle {
  const std::vector<Supermarkt>& supermaerkte;
  const std::vector<Kategorie>& kategorien;
  const std::vector<KorvellanItem>& aktuelleArtikel;
  std::string aktuellerSupermarktId;
  // A supermarket's stored list; empty when none is stored. Throws ImportAbbruch when the
  // stored list cannot be read.
  std::function<std::vector<KorvellanItem>(const Supermarkt&)> artikelliste;
  // Keeps a photo's bytes as a new file and gives its path; none when they are no picture or
  // cannot be written. The name never comes from the file being imported.
  std::function<std::optional<std::string>(std::string_view bytes)> fotoAblegen;
};

class ImportAbbruch : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every change of one import, applied by the caller as a whole.
struct ImportAenderung {
  std::optional<std::vector<Supermarkt>> supermaerkte;  // when changed
  std::vector<Kategorie> kategorien;                     // always stored at the end
  // Article lists of supermarkets by identifier, in the order they were filled.
  std::vector<std::pair<std::string, std::vector<KorvellanItem>>> artikellisten;
  // Without supermarket targets: the selected supermarket's new list.
  std::optional<std::vector<KorvellanItem>> aktuelleArtikel;
  // Standard-product table entries set for this run.
  std::vector<std::pair<std::string, std::vector<std::string>>> standardProdukte;
  // Photo files written for the import; removed again when it is not taken.
  std::vector<std::string> fotos;
  // Names of the articles taken without their photo: not standard base64, a cut picture, or
  // no picture at all.
  std::vector<std::string> beschaedigteFotos;
  long long anzahl = 0;
};

// Number of articles the import will take with these choices (the option dialog's count).
size_t importAnzahl(const ImportDatei& datei, const ImportAuswahl& auswahl);

// Builds the change set. Photos are kept through `fotoAblegen` as it goes; on an exception the
// photos already kept are removed through `fotoEntfernen` before it leaves.
ImportAenderung importPlanen(ImportDatei& datei, const ImportAuswahl& auswahl, ImportArt art,
                             const ImportQuelle& quelle,
                             const std::function<void(const std::string&)>& fotoEntfernen);

// Whether the bytes decode as a picture (JPEG, PNG, GIF, WebP, ... as GdkPixbuf reads them) of
// at most kMaxBildPixel pixels; a larger one is refused at its header, before decoding.
bool istBild(std::string_view bytes);

// Writes photo bytes to "<new identifier>.jpg" in `ordner` (created when missing), never over an
// existing file, after checking that they decode as a picture.
std::optional<std::string> fotoAblegen(const std::filesystem::path& ordner, std::string_view bytes);

// Removes a photo file written by an import: only a regular file inside `ordner`.
void importFotoEntfernen(const std::filesystem::path& ordner, const std::string& pfad);

}  // namespace korvella
