#pragma once

// What the user reads when a file is refused for its size: that it is too large and which
// limit it passed where, in the words of the text table.

#include <cstddef>
#include <functional>
#include <string>

#include "logik/csv.hpp"

namespace korvella {

// Looks a key of the text table up in the user's language.
using TextNachSchluessel = std::function<std::string(const std::string&)>;

// "Die Datei ist zu groß: höchstens 32 MiB."
std::string dateiZuGrossMeldung(std::size_t maxBytes, const TextNachSchluessel& t);

// A CSV file past a bound of the reader: bytes, cells of a row (and which row), rows or cells in
// all. Text that is not UTF-8 gives the table's "csv_kein_text".
std::string csvGrenzMeldung(const csv::Fehler& f, const TextNachSchluessel& t);

}  // namespace korvella
