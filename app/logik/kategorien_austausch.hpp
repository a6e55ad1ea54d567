#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "logik/csv.hpp"
#include "logik/grenz_meldungen.hpp"
#include "models/kategorie.hpp"

namespace korvella {

// The category exchange file: CSV with the header Kategorie_DE, Kategorie_PL, Produkte_DE,
// Produkte_PL and one record per category. Only German and Polish travel; identifiers and
// icons stay at home.

// The whole file: UTF-8 without byte-order mark, records separated by CR LF, no line break at
// the end.
std::string kategorienExportText(const std::vector<Kategorie>& kategorien);

// Category files are read with this byte limit (200,000 categories take about 22 MB).
inline constexpr std::size_t kMaxKategorienBytes = std::size_t{64} << 20;

// Why a file gave no categories. `leer`: no record, or the header alone; `ungueltig`: a header
// of neither form; `nichtLesbar`: not UTF-8 text (binary, another encoding) or too damaged to
// split into records; `zuGross`: past a bound of the reader (bytes, fields, rows).
enum class KategorienImportFehler { leer, ungueltig, nichtLesbar, zuGross };

// Reads a category exchange file, or the two-column form "Kategorie, Produkte". Every category
// gets a new identifier; a later record of the same name replaces an earlier one in its place.
// Linear in the file's length. For zuGross, `grenze` (when given) receives the bound passed.
std::variant<std::vector<Kategorie>, KategorienImportFehler> kategorienAusCsv(
    std::string_view text, std::optional<csv::Fehler>* grenze = nullptr);

// The message for the refused file `text` in the words of `t` (a text-table lookup); a file
// too large says which limit it passed and where, one that looks like a spreadsheet's says how
// to save it.
std::string kategorienImportMeldung(KategorienImportFehler fehler,
                                    const std::optional<csv::Fehler>& grenze,
                                    const TextNachSchluessel& t, std::string_view text);

// Keys of the text table that say why `text` was refused with `fehler`, when its look tells
// (a spreadsheet's semicolons or tabs, Windows-1252); none otherwise.
std::vector<std::string> kategorienImportHinweise(std::string_view text, KategorienImportFehler fehler);

// "Hinzufügen": a category whose name is already there gives that one its products (the first
// of that name keeps its id, icon and translations); the others are appended. Linear in both
// lists' lengths.
void kategorienHinzufuegen(std::vector<Kategorie>& ziel, const std::vector<Kategorie>& gelesen);

}  // namespace korvella
