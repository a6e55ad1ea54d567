#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "models/kategorie.hpp"

namespace korvella {

// The category exchange file: CSV with the header Kategorie_DE, Kategorie_PL, Produkte_DE,
// Produkte_PL and one record per category. Only German and Polish travel; identifiers and
// icons stay at home.

// The whole file: UTF-8 without byte-order mark, records separated by CR LF, no line break at
// the end.
std::string kategorienExportText(const std::vector<Kategorie>& kategorien);

// Why a file gave no categories. `leer`: no record, or the header alone; `ungueltig`: a header
// of neither form; `nichtLesbar`: not UTF-8 text (binary, another encoding) or too damaged to
// split into records.
enum class KategorienImportFehler { leer, ungueltig, nichtLesbar };

// Reads a category exchange file, or the two-column form "Kategorie, Produkte". Every category
// gets a new identifier; a later record of the same name replaces an earlier one in its place.
std::variant<std::vector<Kategorie>, KategorienImportFehler> kategorienAusCsv(
    std::string_view text);

// Keys of the text table that say why `text` was refused with `fehler`, when its look tells
// (a spreadsheet's semicolons or tabs, Windows-1252); none otherwise.
std::vector<std::string> kategorienImportHinweise(std::string_view text, KategorienImportFehler fehler);

// "Hinzufügen": a category whose name is already there gives that one its products (the first
// of that name keeps its id, icon and translations); the others are appended.
void kategorienHinzufuegen(std::vector<Kategorie>& ziel, const std::vector<Kategorie>& gelesen);

}  // namespace korvella
