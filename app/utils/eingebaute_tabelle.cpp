/*
 * Splits built-in table text into rows and cells without copying it. Cells arrive still escaped;
 * decoding one is a separate step that makes a new string.
 */
#include "utils/eingebaute_tabelle.hpp"

namespace korvella {

void tabelleLesen(std::string_view daten,
                  const std::function<void(const std::vector<std::string_view>& zellen)>& zeile) {
  // Reused for every row, so a callback that keeps the cells must copy the vector.
  std::vector<std::string_view> zellen;
  while (!daten.empty()) {
    const size_t ende = daten.find('\n');
    std::string_view text = daten.substr(0, ende);
    daten = ende == std::string_view::npos ? std::string_view() : daten.substr(ende + 1);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (text.empty()) continue;
    zellen.clear();
    for (;;) {
      const size_t tab = text.find('\t');
      // Neighbouring tabs or a final tab give empty cells, which keeps columns in place.
      zellen.push_back(text.substr(0, tab));
      if (tab == std::string_view::npos) break;
      text.remove_prefix(tab + 1);
    }
    zeile(zellen);
  }
}

std::string zelleEntschluesseln(std::string_view zelle) {
  std::string s;
  s.reserve(zelle.size());
  for (size_t i = 0; i < zelle.size(); ++i) {
    // A lone backslash at the end stays as it is.
    if (zelle[i] == '\\' && i + 1 < zelle.size()) {
      const char n = zelle[++i];
      s += n == 'n' ? '\n' : n == 't' ? '\t' : n;
    } else {
      s += zelle[i];
    }
  }
  return s;
}

}  // namespace korvella
