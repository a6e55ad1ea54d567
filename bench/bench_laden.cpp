// Start-up load of the shopping-list page on a large store: six supermarkets with 500 articles
// each. Goal: the load itself well under 50 ms.
#include <filesystem>
#include <memory>
#include <stdexcept>

#include <benchmark/benchmark.h>
#include <glib.h>

#include "logik/app_einstellungen.hpp"
#include "logik/listen_bestand.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "logik/standard_daten.hpp"

namespace {

using namespace korvella;
namespace fs = std::filesystem;

constexpr int kArtikelJeSupermarkt = 500;

// Articles as people fill them: most with category and count, many with quantity and price,
// some with remark, colour, photo path or translations.
std::vector<KorvellanItem> artikelliste(int supermarkt) {
  const auto& produkte = standardProdukte();
  std::vector<KorvellanItem> liste;
  for (int i = 0; i < kArtikelJeSupermarkt; ++i) {
    const auto& [kategorie, namen] = *(produkte.begin() + i % static_cast<int>(produkte.size()));
    KorvellanItem a;
    a.id = neueUuid();
    a.name = namen[static_cast<size_t>(i) % namen.size()] + " " + std::to_string(supermarkt);
    a.kategorie = kategorie;
    a.anzahl = 1 + i % 5;
    a.istErledigt = i % 3 == 0;
    if (i % 2 == 0) {
      a.menge = 0.5 * (1 + i % 4);
      a.einheit = kAlleMengeneinheiten[static_cast<size_t>(i) % kAlleMengeneinheiten.size()];
      a.preis = 0.99 + (i % 17) * 0.5;
    }
    if (i % 7 == 0) a.bemerkung = "bitte die große Packung";
    if (i % 5 == 0) a.farbe = "#FFD700";
    if (i % 11 == 0)
      a.fotoPath = "/home/nutzer/.local/share/korvellapp/dokumente/foto_1736500000000.jpg";
    if (i % 4 == 0) a.nameTranslations = TextMap{{"en", "item"}, {"pl", "artykuł"}};
    liste.push_back(std::move(a));
  }
  return liste;
}

template <typename T>
std::string alsText(const std::vector<T>& liste) {
  Json a = Json::array();
  for (const auto& x : liste) a.push_back(x.toJson());
  return a.dump();
}

// A temporary data directory with the large store, made once and removed at the end of the run.
struct GrosserSpeicher {
  fs::path ordner;
  fs::path datei;
  GrosserSpeicher();
  ~GrosserSpeicher() {
    std::error_code ec;
    fs::remove_all(ordner, ec);
  }
};

const fs::path& grosserSpeicher() {
  static const GrosserSpeicher speicher;
  return speicher.datei;
}

GrosserSpeicher::GrosserSpeicher() {
  gchar* p = g_dir_make_tmp("korvella-bench-XXXXXX", nullptr);
  if (!p) throw std::runtime_error("no temporary directory");
  ordner = p;
  g_free(p);
  datei = ordner / PraeferenzSpeicher::kDateiname;
  PraeferenzSpeicher prefs(datei);
  auto supermaerkte = erzeugeStandardSupermaerkte();
  for (size_t s = 0; s < supermaerkte.size(); ++s)
    prefs.setString("korvella_" + supermaerkte[s].id, alsText(artikelliste(static_cast<int>(s))));
  prefs.setString("supermaerkte", alsText(supermaerkte));
  prefs.setString("ausgewaehlterSupermarkt", supermaerkte.front().id);
  prefs.setString("kategorien", alsText(erzeugeStandardKategorien()));
  Notizbuch b = erzeugeStandardNotizbuch();
  for (int i = 0; i < 50; ++i) b.notizen.push_back({neueUuid(), "2 kg Äpfel", jetzt(), i % 2 == 0});
  prefs.setString("notizbuecher", alsText(std::vector{b}));
  prefs.setString("aktuellesNotizbuchId", "");
}

// What the page does when it is first shown, the store already open.
void BM_LadenDaten(benchmark::State& st) {
  PraeferenzSpeicher prefs(grosserSpeicher());
  AppEinstellungen einstellungen;
  einstellungen.initialisieren(prefs);
  for (auto _ : st) {
    ListenBestand bestand(prefs);
    if (!bestand.laden()) st.SkipWithError("load stopped");
    benchmark::DoNotOptimize(bestand.artikel().data());
  }
}
BENCHMARK(BM_LadenDaten)->Unit(benchmark::kMillisecond);

// The whole cold path of a start: open the store (reads every row), settings, load.
void BM_SpeicherOeffnenUndLaden(benchmark::State& st) {
  for (auto _ : st) {
    PraeferenzSpeicher prefs(grosserSpeicher());
    AppEinstellungen einstellungen;
    einstellungen.initialisieren(prefs);
    ListenBestand bestand(prefs);
    if (!bestand.laden()) st.SkipWithError("load stopped");
    benchmark::DoNotOptimize(bestand.artikel().data());
  }
}
BENCHMARK(BM_SpeicherOeffnenUndLaden)->Unit(benchmark::kMillisecond);

// Saving the selected supermarket's 500 articles, which happens after every tick on the list.
void BM_SpeichernArtikel(benchmark::State& st) {
  PraeferenzSpeicher prefs(grosserSpeicher());
  AppEinstellungen einstellungen;
  einstellungen.initialisieren(prefs);
  ListenBestand bestand(prefs);
  if (!bestand.laden()) st.SkipWithError("load stopped");
  for (auto _ : st) {
    auto& artikel = bestand.artikelBearbeiten();
    artikel.front().istErledigt = !artikel.front().istErledigt;
    bestand.speichernArtikel();
  }
}
BENCHMARK(BM_SpeichernArtikel)->Unit(benchmark::kMillisecond);

// Objects with very many keys, as a hostile or broken writer leaves them: 80,000 pictures of
// standard products, and one article with 160,000 keys besides its own (translations and
// unknown fields). The load must stay linear: these took 10.7 s and 16 s when every key was
// searched for among the ones before it. Goal: well under a second each.
void BM_VieleSchluessel(benchmark::State& st, bool bilder) {
  gchar* p = g_dir_make_tmp("korvella-bench-XXXXXX", nullptr);
  const fs::path ordner = p;
  g_free(p);
  {
    PraeferenzSpeicher prefs(ordner / PraeferenzSpeicher::kDateiname);
    std::string text;
    if (bilder) {
      text = "{";
      for (int i = 0; i < 80'000; ++i) text += "\"Produkt " + std::to_string(i) + "\":\"QUJD\",";
      text.back() = '}';
      prefs.setString("standardProdukteBilder", text);
    } else {
      text = R"([{"id":"a1","name":"Milch","nameTranslations":{)";
      for (int i = 0; i < 80'000; ++i) text += "\"s" + std::to_string(i) + "\":\"x\",";
      text += R"("en":"milk"})";
      for (int i = 0; i < 80'000; ++i) text += ",\"feld" + std::to_string(i) + "\":1";
      text += "}]";
      auto supermaerkte = erzeugeStandardSupermaerkte();
      prefs.setString("supermaerkte", alsText(supermaerkte));
      prefs.setString("korvella_" + supermaerkte.front().id, text);
    }
    AppEinstellungen einstellungen;
    einstellungen.initialisieren(prefs);
    // What the list screen's load reads: every list, then the pictures.
    for (auto _ : st) {
      ListenBestand bestand(prefs);
      if (!bestand.laden()) st.SkipWithError("load stopped");
      bestand.standardProdukteBilderLaden();
      benchmark::DoNotOptimize(bestand.standardProdukteBilder().size());
    }
  }
  std::error_code ec;
  fs::remove_all(ordner, ec);
}
BENCHMARK_CAPTURE(BM_VieleSchluessel, 80000_bilder, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_VieleSchluessel, artikel_mit_160000_schluesseln, false)
    ->Unit(benchmark::kMillisecond);

}  // namespace
