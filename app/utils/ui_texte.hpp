#pragma once

#include <string>
#include <utility>
#include <vector>

namespace korvella {

// The built-in text table: interface texts and the names of the standard categories and
// products in five languages. Built once on first use from the table shipped in the library
// (app/data/ui_texte.tsv), never changed afterwards.
class UiTexte {
 public:
  // Language codes in table order; "de" is the base language.
  static const std::vector<std::string>& sprachen();

  // The text of `key` in `language`, else the German text, else the key itself.
  static std::string translate(const std::string& key, const std::string& language);

  // One language's map in table order (empty for a language without a map).
  static const std::vector<std::pair<std::string, std::string>>& eintraege(
      const std::string& language);

  static bool hatSprache(const std::string& language);
};

}  // namespace korvella
