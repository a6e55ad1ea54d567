#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvella {

// The tables built into the library (app/data/*.tsv): one row a line, cells split at tabs, CR
// before the line end and empty lines ignored. `zeile` gets each row's cells, the header first;
// they point into `daten`.
void tabelleLesen(std::string_view daten,
                  const std::function<void(const std::vector<std::string_view>& zellen)>& zeile);

// A cell's text: \n, \t and \\ stand for a line break, a tab and a backslash.
std::string zelleEntschluesseln(std::string_view zelle);

}  // namespace korvella
