#pragma once

// What the benchmarks of the list screen share: the clock, a platform that does nothing, the
// thirteen standard categories, the stored text of a list and a store holding a long list.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glib.h>

#include "logik/oberflaeche.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "models/json_fehler.hpp"
#include "models/kategorie.hpp"
#include "models/korvella_item.hpp"
#include "models/supermarkt.hpp"

namespace korvella::bench {

using Uhr = std::chrono::steady_clock;

inline double sekunden(Uhr::time_point von, Uhr::time_point bis) {
  return std::chrono::duration<double>(bis - von).count();
}

class OhnePlattform : public Plattform {
 public:
  void setWakelock(bool) override {}
  void updatePruefungStarten() override {}
};

const char* const kKategorien[] = {"Obst & Gemuese", "Milchprodukte", "Fleisch & Fisch",
                                   "Metzgerei",      "Backwaren",     "Getraenke",
                                   "Snacks",         "Tiefkuehl",     "Konserven",
                                   "Suessigkeiten",  "Haushalt",      "Kosmetik & Pflege",
                                   "Sonstiges"};

template <typename T>
std::string alsText(const std::vector<T>& liste) {
  Json a = Json::array();
  for (const auto& x : liste) a.push_back(x.toJson());
  return a.dump();
}

// `anzahl` articles over the thirteen categories, a quarter of them ticked off, half with a
// price, quantities 1 to 3, every ninth in gold.
inline std::vector<KorvellanItem> demoArtikel(int anzahl) {
  std::vector<KorvellanItem> artikel;
  for (int i = 0; i < anzahl; ++i) {
    KorvellanItem a;
    a.id = "a" + std::to_string(i);
    a.name = "Artikel " + std::to_string(i);
    a.kategorie = kKategorien[i % 13];
    a.anzahl = 1 + i % 3;
    a.istErledigt = i % 4 == 3;
    if (i % 2 == 0) a.preis = 0.99 + i % 7;
    if (i % 9 == 0) a.farbe = "#FFD700";
    artikel.push_back(a);
  }
  return artikel;
}

// A store in a fresh temporary folder (removed again) holding the thirteen categories with
// eight products each, Edeka selected and `artikel` as its list.
struct DemoSpeicher {
  explicit DemoSpeicher(const std::vector<KorvellanItem>& artikel) {
    gchar* tmp = g_dir_make_tmp("korvella-bench-XXXXXX", nullptr);
    verzeichnis = tmp;
    g_free(tmp);
    prefs = std::make_unique<PraeferenzSpeicher>(verzeichnis / PraeferenzSpeicher::kDateiname);
    std::vector<Kategorie> kategorien;
    for (int k = 0; k < 13; ++k) {
      Kategorie kat;
      kat.id = "k" + std::to_string(k);
      kat.name = kKategorien[k];
      for (int p = 0; p < 8; ++p) kat.produkte.push_back(kat.name + " " + std::to_string(p));
      kategorien.push_back(kat);
    }
    Supermarkt markt;
    markt.id = "s1";
    markt.name = "Edeka";
    markt.farbe = "#0066B3";
    prefs->setString("kategorien", alsText(kategorien));
    prefs->setString("supermaerkte", alsText(std::vector{markt}));
    prefs->setString("ausgewaehlterSupermarkt", "s1");
    prefs->setString("korvella_s1", alsText(artikel));
  }
  ~DemoSpeicher() {
    prefs.reset();
    std::error_code egal;
    std::filesystem::remove_all(verzeichnis, egal);
  }
  DemoSpeicher(const DemoSpeicher&) = delete;
  DemoSpeicher& operator=(const DemoSpeicher&) = delete;

  std::filesystem::path verzeichnis;
  std::unique_ptr<PraeferenzSpeicher> prefs;
};

}  // namespace korvella::bench
