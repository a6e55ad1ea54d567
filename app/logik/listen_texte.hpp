#pragma once

#include <string>

namespace korvella {

// Texts of the shopping-list screen that the built-in text table does not carry, in the five
// languages; any other code gets the German text.
enum class ListenText {
  // A standard product of that name is already in the category.
  standardProduktExistiert,
  // The stored list of supermarket "{name}" is damaged, nothing was changed.
  listeBeschaedigt,
  // Moving to "{name}" failed because the target list could not be stored.
  verschiebenFehlgeschlagen,
  // Everything was reset, but the store refused the removal or the write of a list.
  zuruecksetzenUnvollstaendig,
};

// "{name}" is replaced by `name`.
std::string listenText(ListenText text, const std::string& sprache, const std::string& name = "");

// "Gesamtbetrag: 12,50 €" and its counterparts in the other languages.
std::string gesamtTextFuer(double betrag, const std::string& sprache);

// The question of the delete-category dialog for the category name as shown.
std::string kategorieLoeschenText(const std::string& name, const std::string& sprache);

}  // namespace korvella
