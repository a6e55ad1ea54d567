/*
 * Supplies the built-in supermarkets, categories and products and builds fresh records from them.
 * The products sit in one table that readers see through a const reference and that
 * standardProduktSetzen can change while the program runs; the category names are taken from its
 * keys once, at the first call. The record builders walk these lists in order and copy what they
 * need, so their results can be edited without touching the tables. No lock guards the product
 * table, so setting an entry must not overlap with reading it on another thread.
 */
#include "logik/standard_daten.hpp"

#include <glib.h>

namespace korvella {

const std::vector<StandardSupermarkt>& standardSupermaerkte() {
  static const std::vector<StandardSupermarkt> tabelle = {
      {"Aldi", "#E31837"}, {"Edeka", "#0066B3"},    {"Lidl", "#00529B"},
      {"Rewe", "#E2000A"}, {"Kaufland", "#E30613"}, {"Netto", "#1E3888"},
  };
  return tabelle;
}

namespace {
// Declared ahead so that the accessors can use the table before its long definition; both unnamed
// namespaces here are the same one, so this is the function defined further down.
StandardProdukte& tabelle();
}

const StandardProdukte& standardProdukte() { return tabelle(); }

// An existing category keeps its place and has its products replaced as a whole, not merged; an
// unknown one is appended at the end. Appending can move the entries in memory, so references to
// single entries must not be kept across this call, while the reference to the table itself stays
// good.
void standardProduktSetzen(const std::string& kategorie, std::vector<std::string> produkte) {
  tabelle()[kategorie] = std::move(produkte);
}

namespace {
// A product name may stand under several categories, as "Schnitzel" does under "Fleisch & Fisch"
// and "Metzgerei", so a product alone does not identify its category.
StandardProdukte& tabelle() {
  // Names stay German and mostly without umlauts: they are also the keys of the text table.
  static StandardProdukte tabelle = {
      {"Obst & Gemuese",
       {"Aepfel", "Bananen", "Orangen", "Zitronen", "Tomaten", "Gurken", "Salat", "Karotten",
        "Zwiebeln", "Kartoffeln", "Paprika", "Brokkoli", "Spinat", "Avocado", "Erdbeeren",
        "Trauben", "Melone", "Ananas"}},
      {"Milchprodukte",
       {"Milch", "Joghurt", "Quark", "Kaese", "Butter", "Sahne", "Creme Fraiche", "Frischkaese",
        "Ricotta", "Mozzarella", "Eier"}},
      {"Fleisch & Fisch",
       {"Haehnchenbrust", "Hackfleisch", "Rindersteak", "Schnitzel", "Wurst", "Bacon", "Schinken",
        "Lachs", "Thunfisch", "Garnelen", "Salami"}},
      {"Metzgerei",
       {"Rindfleisch",
        "Schweinefleisch",
        "Haehnchen",
        "Pute",
        "Lammfleisch",
        "Kalbfleisch",
        "Entenfleisch",
        "Wild",
        "Gefluegel",
        "Hackfleisch gemischt",
        "Hackfleisch Rind",
        "Hackfleisch Schwein",
        "Steak",
        "Braten",
        "Gulasch",
        "Schnitzel",
        "Kotelett",
        "Schweinebauch",
        "Sprosse",
        "Buletten",
        "Frikadellen",
        "Mett",
        "Mettenden",
        "Bockwurst",
        "Bratwurst",
        "Currywurst",
        "Weisswurst",
        "Nürnberger",
        "Kabanos",
        "Schinkenspeck",
        "Kassler",
        "Speck",
        "Mortadella",
        "Leberkaese",
        "Fleischkäse",
        "Aufschnitt",
        "Schinken gekocht",
        "Schinken roh",
        "Putenschinken",
        "Truthahn"}},
      {"Backwaren",
       {"Brot", "Broetchen", "Toastbrot", "Knaeckebrot", "Croissant", "Bagel", "Vollkornbrot",
        "Pita", "Wraps", "Baguette"}},
      {"Getraenke",
       {"Wasser", "Orangensaft", "Apfelsaft", "Cola", "Cola Zero", "Bier", "Wein", "Eistee",
        "Limonade", "Sprudel"}},
      {"Snacks",
       {"Chips", "Popcorn", "Nuesse", "Cracker", "Kekse", "Schokolade", "Gummibaeren",
        "Muesliriegel", "Reiswaffeln"}},
      {"Tiefkuehl",
       {"Pizza", "Pommes", "Fischstaebchen", "Gemuese TK", "Spinat TK", "Beeren TK", "Eis",
        "Aufbackbroetchen"}},
      {"Konserven",
       {"Tomaten (Dose)", "Kidneybohnen", "Mais", "Thunfisch Dose", "Erbsen", "Champignons",
        "Suppe (Dose)", "Linsen", "Kichererbsen"}},
      {"Suessigkeiten",
       {"Schokolade", "Gummibaeren", "Bonbons", "Kekse", "Marmelade", "Honig", "Nutella"}},
      {"Haushalt",
       {"Toilettenpapier", "Kuechentuecher", "Alufolie", "Muellbeutel", "Spuelmittel",
        "Waschmittel", "Reiniger"}},
      {"Kosmetik & Pflege", {"Zahnpasta", "Zahnbuerste", "Shampoo", "Duschgel", "Deo", "Creme"}},
      {"Sonstiges", {"Batterien", "Kerzen", "Klebeband", "Briefumschlaege", "Blumen"}},
  };
  return tabelle;
}
}  // namespace

const std::vector<std::string>& standardKategorien() {
  static const std::vector<std::string> namen = [] {
    std::vector<std::string> n;
    for (const auto& [name, produkte] : standardProdukte()) n.push_back(name);
    return n;
  }();
  return namen;
}

std::vector<Supermarkt> erzeugeStandardSupermaerkte() {
  std::vector<Supermarkt> liste;
  for (const auto& s : standardSupermaerkte()) {
    Supermarkt m;
    m.id = neueUuid();
    m.name = s.name;
    m.farbe = s.farbe;
    liste.push_back(std::move(m));
  }
  return liste;
}

std::vector<Kategorie> erzeugeStandardKategorien() {
  std::vector<Kategorie> liste;
  for (const auto& name : standardKategorien()) {
    Kategorie k;
    k.id = neueUuid();
    k.name = name;
    // Looked up at every call rather than kept with the names, so products set by
    // standardProduktSetzen reach the categories built afterwards.
    if (auto it = standardProdukte().find(name); it != standardProdukte().end())
      k.produkte = it->second;
    liste.push_back(std::move(k));
  }
  return liste;
}

Notizbuch erzeugeStandardNotizbuch() {
  Notizbuch b;
  b.id = "";
  b.name = "Standard";
  return b;
}

std::string neueUuid() {
  // GLib allocates this string and the caller owns it, hence the copy into `s` before g_free.
  gchar* u = g_uuid_string_random();
  std::string s(u);
  g_free(u);
  return s;
}

}  // namespace korvella
