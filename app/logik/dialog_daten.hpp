#pragma once

// What the shopping-list screen's dialogs and pages show, computed by the state so that the
// views only draw it and hand back the answer.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logik/farb_wahl.hpp"
#include "models/artikel_hinzufuegen_result.hpp"
#include "models/kategorie.hpp"
#include "utils/color_utils.hpp"

namespace korvella {

class AppEinstellungen;

// One supermarket offered by the move dialog.
struct VerschiebenZiel {
  std::string id;
  std::string name;
  // Grey when the stored colour text is unreadable.
  Farbe farbe;

  bool operator==(const VerschiebenZiel&) const = default;
};

// The move dialog: tapping a row answers with that target's id, the cancel button with none.
struct VerschiebenDialog {
  std::string titel;
  // "<n> Artikel auswaehlen"
  std::string anzahlZeile;
  std::vector<VerschiebenZiel> ziele;
  std::string abbrechen;

  bool operator==(const VerschiebenDialog&) const = default;
};

// How imported lists or categories are taken: "Alle ersetzen" or "Hinzufügen"; closing the
// dialog counts as "abbrechen".
struct ImportOptionDialog {
  std::string titel;
  std::string text;
  std::string abbrechen;
  std::string ersetzen;
  std::string hinzufuegen;

  bool operator==(const ImportOptionDialog&) const = default;
};

// A question with a cancel and a red confirm button; true for confirm.
struct BestaetigungsDialog {
  enum class Art { kategorieLoeschen, allesZuruecksetzen, supermarktLoeschen, standardProduktEntfernen };
  Art art = Art::kategorieLoeschen;
  std::string titel;
  std::string text;
  std::string abbrechen;
  std::string bestaetigen;

  bool operator==(const BestaetigungsDialog&) const = default;
};

// One answer of a question: the value it gives, its button's text, red when it destroys.
struct FrageWahl {
  std::string wert;
  std::string text;
  bool rot = false;

  bool operator==(const FrageWahl&) const = default;
};

// A question with one button per answer (after the cancel button when that has a text).
// Answers the chosen value, none for cancel.
struct FrageDialog {
  std::string titel;
  std::string text;
  std::vector<FrageWahl> wahlen;
  std::string abbrechen;

  bool operator==(const FrageDialog&) const = default;
};

// Delete all articles, with the tick box for the categories (not ticked at first). Answers
// none for cancel, else whether the box was ticked.
struct AlleLoeschenDialog {
  std::string titel;
  std::string text;
  std::string haekchenTitel;
  std::string haekchenUntertitel;
  std::string abbrechen;
  std::string loeschen;

  bool operator==(const AlleLoeschenDialog&) const = default;
};

// The article colour dialog; the swatches come from farbDialogFelder. Answers a FarbWahl.
struct FarbDialog {
  std::string titel;
  std::vector<FarbFeld> felder;
  std::string abbrechen;

  bool operator==(const FarbDialog&) const = default;
};

// A text field with focus, holding `text`, with `hinweis` as hint and, when given, a label
// above it; several lines (Enter breaks the line) or one (Enter answers). Answers none for
// cancel, else the text as typed (not trimmed, possibly empty).
struct TextEingabeDialog {
  std::string titel;
  std::string hinweis;
  std::string abbrechen;
  std::string weiter;
  std::string beschriftung;  // empty: no label
  std::string text;
  bool mehrzeilig = false;

  bool operator==(const TextEingabeDialog&) const = default;
};

// What the add-article page is opened with. The references live as long as the screen.
struct ArtikelHinzufuegenAufruf {
  static constexpr std::string_view kSeite = "artikel_hinzufuegen";
  // None when the page was left without saving.
  using Ergebnis = std::optional<ArtikelHinzufuegenResult>;

  const AppEinstellungen& einstellungen;
  // Language codes in order, "de" first.
  std::vector<std::string> sprachen;
  const std::vector<Kategorie>& kategorien;
};

// What the category page is opened with: the category to change, or none for a new one.
// `speichern` takes the finished record; the opener replaces the category of the same id with
// it, or appends a new one.
struct KategorieSeiteAufruf {
  static constexpr std::string_view kSeite = "kategorie";
  using Ergebnis = void;

  std::optional<Kategorie> kategorie;
  bool mehrsprachig = true;
  std::string sprache;
  std::function<void(Kategorie)> speichern;
  // Names of the other categories (stored and as shown): the page refuses a name that looks
  // the same as one of them.
  std::vector<std::string> vergebeneNamen;
};

}  // namespace korvella
