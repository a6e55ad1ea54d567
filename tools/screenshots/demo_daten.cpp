/*
 * Fills a preference store with invented shopping data, computed from counters instead of random
 * numbers. Both entry points open the store in the given directory and hand it to one writer,
 * differing only in the articles per shop. The writer builds the categories first, because the
 * aisle order of each shop is drawn from them, then the shops with their article lists, then the
 * notebooks. Records refer to each other by computed ids, so the same kind and number must be used
 * wherever a record is meant.
 */
#include "demo_daten.hpp"

#include <cstdio>
#include <string>
#include <vector>

#include "logik/praeferenz_schluessel.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "models/kategorie.hpp"
#include "models/korvella_item.hpp"
#include "models/notizbuch.hpp"
#include "models/supermarkt.hpp"

namespace korvella::screenshots {

namespace {

// Fixed version-4 identifiers: the same pictures on every run.
std::string demoId(int art, int nummer) {
  // The kind fills the first group and the number the last, both in hexadecimal: demoId(0x101, 10)
  // gives 00000101-0000-4000-8000-00000000000a. That is 36 characters and the terminating zero,
  // which fits the 40 bytes.
  char text[40];
  std::snprintf(text, sizeof text, "%08x-0000-4000-8000-%012x", art, nummer);
  return text;
}

struct DemoKategorie {
  const char* name;
  std::vector<std::string> produkte;
};

const std::vector<DemoKategorie>& kategorien() {
  static const std::vector<DemoKategorie> k = {
      {"Obst & Gemuese", {"Aepfel", "Bananen", "Tomaten", "Gurken", "Salat", "Karotten",
                          "Zwiebeln", "Kartoffeln", "Paprika", "Erdbeeren"}},
      {"Milchprodukte", {"Milch", "Joghurt", "Quark", "Kaese", "Butter", "Sahne", "Eier"}},
      {"Fleisch & Fisch", {"Haehnchenbrust", "Hackfleisch", "Lachs", "Schinken", "Salami"}},
      {"Metzgerei", {"Rindfleisch", "Gulasch", "Bratwurst", "Aufschnitt"}},
      {"Backwaren", {"Brot", "Broetchen", "Toastbrot", "Croissant", "Baguette"}},
      {"Getraenke", {"Wasser", "Orangensaft", "Apfelsaft", "Bier", "Wein"}},
      {"Snacks", {"Chips", "Nuesse", "Kekse", "Muesliriegel"}},
      {"Tiefkuehl", {"Pizza", "Pommes", "Fischstaebchen", "Eis"}},
      {"Konserven", {"Tomaten (Dose)", "Mais", "Kichererbsen", "Linsen"}},
      {"Suessigkeiten", {"Schokolade", "Gummibaeren", "Honig", "Marmelade"}},
      {"Haushalt", {"Toilettenpapier", "Kuechentuecher", "Spuelmittel", "Waschmittel"}},
      {"Kosmetik & Pflege", {"Zahnpasta", "Shampoo", "Duschgel", "Deo"}},
      {"Sonstiges", {"Batterien", "Kerzen", "Blumen"}},
  };
  return k;
}

struct DemoMarkt {
  const char* name;
  const char* farbe;
};
constexpr DemoMarkt kMaerkte[] = {
    {"Edeka", "#0066B3"}, {"Aldi", "#E31837"}, {"Lidl", "#00529B"},
    {"Rewe", "#E2000A"},  {"Wochenmarkt", "#43A047"},
};

// A believable article for the n-th product of a category.
KorvellanItem artikel(int markt, int nummer, const DemoKategorie& kat, std::size_t produkt) {
  KorvellanItem a;
  a.id = demoId(0x100 + markt, nummer);
  a.name = kat.produkte[produkt % kat.produkte.size()];
  a.kategorie = kat.name;
  // The remainders of the number spread the variants without chance. Number 21 divides by 3 and by
  // 7, so its count is 1 + 1 + 4 = 6, and since 21 % 4 is 1 it is also ticked off.
  a.anzahl = 1 + (nummer % 3 == 0 ? 1 : 0) + (nummer % 7 == 0 ? 4 : 0);
  a.istErledigt = nummer % 4 == 1;
  switch (nummer % 5) {
    case 0:
      a.menge = 500;
      a.einheit = Mengeneinheit::gramm;
      break;
    case 2:
      a.menge = 1.5;
      a.einheit = Mengeneinheit::kilogramm;
      break;
    case 3:
      a.menge = 1;
      a.einheit = Mengeneinheit::liter;
      break;
    // Remainders 1 and 4 leave quantity and unit unset, so lists also show plain articles.
    default:
      break;
  }
  // Even numbers get a price between 0.49 and 6.49; number 12 gives 0.49 + 12 * 0.5 = 6.49.
  if (nummer % 2 == 0) a.preis = 0.49 + (nummer % 13) * 0.5;
  if (nummer % 6 == 0) a.bemerkung = "die aus dem Angebot";
  if (nummer % 9 == 4) a.farbe = "#FFC107";
  return a;
}

void schreiben(PraeferenzSpeicher& prefs, int artikelJeMarkt) {
  std::vector<Kategorie> kats;
  int k = 0;
  for (const auto& d : kategorien()) {
    Kategorie kat;
    kat.id = demoId(0x200, ++k);
    kat.name = d.name;
    kat.produkte = d.produkte;
    kats.push_back(std::move(kat));
  }
  Json katJson = Json::array();
  for (const auto& kat : kats) katJson.push_back(kat.toJson());
  prefs.setString(schluessel::kKategorien, katJson.dump());

  Json maerkteJson = Json::array();
  int m = 0;
  for (const auto& dm : kMaerkte) {
    Supermarkt markt;
    // The counter is raised before use, so m runs from 1 to 5 below. The aisle order then steps
    // through the 13 categories by m + 1, that is by 2 to 6; none of these shares a factor with
    // 13, so each shop lists each category once. For m = 1 the indexes begin 1, 3, 5.
    markt.id = demoId(0x300, ++m);
    markt.name = dm.name;
    markt.farbe = dm.farbe;
    // Each shop has its own way through the aisles.
    for (std::size_t i = 0; i < kats.size(); ++i)
      markt.kategorieReihenfolge.push_back(kats[(i * (m + 1) + m) % kats.size()].name);

    Json artikelJson = Json::array();
    // The weekly market sells only fresh food.
    const int anzahl = dm.name == std::string("Wochenmarkt") ? artikelJeMarkt / 4 : artikelJeMarkt;
    for (int n = 0; n < anzahl; ++n) {
      // The 13 must match the number of categories, and the 2 keeps the weekly market to the first
      // two. For m = 1 and n = 1 the index is 6, Snacks, and product 1 / 3 + 1 = 1 is Nuesse.
      const auto& kat = kategorien()[(n * 5 + m) % (dm.name == std::string("Wochenmarkt") ? 2 : 13)];
      auto a = artikel(m, n + 1, kat, static_cast<std::size_t>(n / 3 + m));
      markt.artikelReihenfolge.push_back(a.id);
      artikelJson.push_back(a.toJson());
    }
    prefs.setString(schluessel::kArtikelPraefix + markt.id, artikelJson.dump());
    maerkteJson.push_back(markt.toJson());
  }
  prefs.setString(schluessel::kSupermaerkte, maerkteJson.dump());
  // Number 1 is the id the loop gave to the first shop, Edeka.
  prefs.setString(schluessel::kAusgewaehlterSupermarkt, demoId(0x300, 1));

  Notizbuch wochenplan;
  wochenplan.id = demoId(0x400, 1);
  wochenplan.name = "Wochenplan";
  const char* zeilen[] = {"zwei Kilogramm Äpfel", "3 Liter Milch", "Brot",
                          "500 g Hackfleisch", "ein Dutzend Eier", "Geschenkpapier"};
  int z = 0;
  for (const char* text : zeilen) {
    Notiz notiz;
    notiz.id = demoId(0x410, ++z);
    notiz.text = text;
    notiz.erstelltAm = jetzt();
    // z is already raised here, so the first two notes count as distributed.
    notiz.istVerteilt = z <= 2;
    wochenplan.notizen.push_back(notiz);
  }
  Notizbuch feier;
  feier.id = demoId(0x400, 2);
  feier.name = "Geburtstagsfeier";
  Notiz n;
  n.id = demoId(0x420, 1);
  n.text = "Kuchen\n2 Flaschen Sekt\nLuftballons\nKerzen";
  n.erstelltAm = jetzt();
  feier.notizen.push_back(n);
  Json buecher = Json::array({wochenplan.toJson(), feier.toJson()});
  prefs.setString(schluessel::kNotizbuecher, buecher.dump());
  prefs.setString(schluessel::kAktuellesNotizbuchId, wochenplan.id);
}

}  // namespace

void demoDatenSchreiben(const std::filesystem::path& verzeichnis) {
  PraeferenzSpeicher prefs(verzeichnis / PraeferenzSpeicher::kDateiname);
  schreiben(prefs, 36);
}

void vieleDatenSchreiben(const std::filesystem::path& verzeichnis) {
  PraeferenzSpeicher prefs(verzeichnis / PraeferenzSpeicher::kDateiname);
  // Four shops with 400 articles and the weekly market with 100 make 1700.
  schreiben(prefs, 400);
}

}  // namespace korvella::screenshots
