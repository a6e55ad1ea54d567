// List exchange files: export and import of 10,000 articles in 6 supermarkets, and the peak
// memory of an export and an import with 200 photos of 1 MB, measured in a child process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "logik/listen_export.hpp"
#include "logik/listen_import.hpp"

namespace {

using namespace korvella;
namespace fs = std::filesystem;

// The data an export reads from, with article lists kept as JSON text so that decoding them is
// part of the measured work.
struct Bestand {
  std::vector<Supermarkt> supermaerkte;
  std::vector<Kategorie> kategorien;
  std::map<std::string, std::string> gespeichert;  // id -> stored JSON text, as in the store
  std::vector<KorvellanItem> leer;
  StandardProdukte standard = standardProdukte();

  // The reader captures this object, so the Bestand must outlive the source made from it. The
  // first supermarket is passed by id, so there must be at least one.
  ExportQuelle quelle() {
    return {supermaerkte, kategorien, standard, leer, supermaerkte[0].id, [this](const Supermarkt& s) {
              // Reading a list means decoding its stored text, as the real export does.
              std::vector<KorvellanItem> l;
              for (const auto& j : Json::parse(gespeichert[s.id])) l.push_back(KorvellanItem::fromJson(j));
              return l;
            }};
  }
};

// Spreads `artikel` articles over six supermarkets. The fixed seed repeats the same quantities,
// prices and categories on every run; only the ids are new. A given `foto` path is shared by all
// articles.
Bestand bestand(int artikel, const std::string& foto = {}) {
  Bestand b;
  for (const auto& k : erzeugeStandardKategorien()) b.kategorien.push_back(k);
  const char* namen[] = {"Aldi", "Lidl", "Edeka", "Rewe", "Kaufland", "Netto"};
  std::mt19937 zufall(1);
  for (int s = 0; s < 6; ++s) {
    Supermarkt m;
    m.id = neueUuid();
    m.name = namen[s];
    m.farbe = "#1976D2";
    b.supermaerkte.push_back(m);
    Json liste = Json::array();
    // Every sixth number goes to the same supermarket: of 10,000 articles the first four get 1,667
    // each and the last two 1,666.
    for (int i = s; i < artikel; i += 6) {
      KorvellanItem a;
      a.id = neueUuid();
      // The comma and quotes in the name and the line break in the remark are characters that a
      // CSV writer has to quote or escape.
      a.name = "Artikel " + std::to_string(i) + ", Sorte \"" + std::to_string(zufall() % 100) + "\"";
      a.kategorie = b.kategorien[zufall() % b.kategorien.size()].name;
      a.anzahl = 1 + zufall() % 5;
      a.menge = (zufall() % 1000) / 10.0;
      a.einheit = Mengeneinheit::gramm;
      a.preis = (zufall() % 10000) / 100.0;
      a.bemerkung = "Bemerkung\nmit Zeilenumbruch";
      a.istErledigt = zufall() % 2;
      if (!foto.empty()) a.fotoPath = foto;
      liste.push_back(a.toJson());
    }
    b.gespeichert[m.id] = liste.dump();
  }
  return b;
}

// Selects all supermarkets and categories plus the standard products, so the pictures are the only
// thing that differs between the benchmarks.
ExportOptionen alles(bool bilder) {
  ExportOptionen o;
  o.supermarktModus = AuswahlModus::alle;
  o.kategorieModus = AuswahlModus::alle;
  o.standardProdukte = true;
  o.bilder = bilder;
  return o;
}

void BM_Export10000(benchmark::State& st) {
  // Building the data stays outside the timed loop; decoding the stored lists happens inside it,
  // through the reader in quelle().
  Bestand b = bestand(10'000);
  size_t groesse = 0;
  for (auto _ : st) {
    auto datei = exportErstellen(b.quelle(), alles(false));
    groesse = datei.text.size();
    benchmark::DoNotOptimize(datei);
  }
  st.counters["Dateigroesse_MB"] = static_cast<double>(groesse) / 1e6;
}
BENCHMARK(BM_Export10000)->Unit(benchmark::kMillisecond);

// Reading, the dialog's defaults and building the new lists (without the store's own writes).
void BM_Import10000(benchmark::State& st) {
  Bestand b = bestand(10'000);
  // The export runs once before timing starts, and every iteration reads the same text.
  const std::string text = exportErstellen(b.quelle(), alles(false)).text;
  std::vector<Supermarkt> supermaerkte;
  std::vector<Kategorie> kategorien;
  std::vector<KorvellanItem> leer;
  long long anzahl = 0;
  for (auto _ : st) {
    auto g = importLesen(text);
    ImportAuswahl auswahl(*g.datei, {});
    // The target is empty: no supermarkets, no categories, and a reader that returns no articles
    // for any list.
    ImportQuelle quelle{supermaerkte, kategorien, leer, "", [](const Supermarkt&) { return std::vector<KorvellanItem>{}; }, {}};
    auto a = importPlanen(*g.datei, auswahl, ImportArt::hinzufuegen, quelle, {});
    // The lists as they are stored: one JSON text each.
    for (const auto& [id, liste] : a.artikellisten) {
      // Serialising belongs to the measured time, since a real import has to produce this text
      // before it can store a list.
      Json j = Json::array();
      for (const auto& x : liste) j.push_back(x.toJson());
      benchmark::DoNotOptimize(j.dump());
    }
    anzahl = a.anzahl;
  }
  st.counters["Artikel"] = static_cast<double>(anzahl);
}
BENCHMARK(BM_Import10000)->Unit(benchmark::kMillisecond);

// A JPEG of about 1 MB: noise compresses badly.
std::string fotoVonEinemMegabyte(const fs::path& pfad) {
  GdkPixbuf* bild = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 880, 780);
  std::mt19937 zufall(2);
  guchar* p = gdk_pixbuf_get_pixels(bild);
  // The row stride is the length of a row in bytes, including any padding, so the loop fills the
  // pixel buffer row after row: 880 × 3 × 780 is about 2 MB of raw noise.
  const size_t n = static_cast<size_t>(gdk_pixbuf_get_rowstride(bild)) * 780;
  for (size_t i = 0; i < n; ++i) p[i] = static_cast<guchar>(zufall());
  gdk_pixbuf_save(bild, pfad.c_str(), "jpeg", nullptr, "quality", "98", nullptr);
  g_object_unref(bild);
  return pfad.string();
}

// Runs `arbeit` in a child and gives its peak resident memory in bytes.
template <typename F>
long spitzenSpeicher(F arbeit) {
  // A peak never falls again within a process, so each measurement gets its own child. The child
  // starts as a copy of the parent, and pages it shares with it count towards its resident memory.
  const pid_t kind = fork();
  if (kind == 0) {
    arbeit();
    // Leaves without running the exit handlers and stream flushes inherited from the parent, which
    // would otherwise happen twice.
    _exit(0);
  }
  int status = 0;
  rusage nutzung{};
  wait4(kind, &status, 0, &nutzung);
  // Linux reports ru_maxrss in kilobytes.
  return nutzung.ru_maxrss * 1024L;
}

void BM_FotosSpitzenspeicher(benchmark::State& st) {
  // The process id keeps runs at the same time out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("korvella_bench_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string foto = fotoVonEinemMegabyte(dir / "foto.jpg");
  const fs::path datei = dir / "export.csv";
  long exportSpitze = 0, importSpitze = 0;
  double groesse = 0;
  for (auto _ : st) {
    // Memory changes in the child are lost to the parent, so the export is handed on through the
    // file, which the import child then reads. The data is also built in the child and counts
    // towards its peak.
    exportSpitze = spitzenSpeicher([&] {
      Bestand b = bestand(200, foto);
      auto e = exportErstellen(b.quelle(), alles(true));
      // The temporary stream closes at the end of this statement, so the data is written out
      // before the child leaves through _exit.
      std::ofstream(datei, std::ios::binary).write(e.text.data(), static_cast<std::streamsize>(e.text.size()));
    });
    groesse = static_cast<double>(fs::file_size(datei));
    importSpitze = spitzenSpeicher([&] {
      std::vector<Supermarkt> supermaerkte;
      std::vector<Kategorie> kategorien;
      std::vector<KorvellanItem> leer;
      auto g = importLesen(std::move(*dateiLesen(datei).text));
      ImportAuswahl auswahl(*g.datei, {});
      ImportQuelle quelle{supermaerkte, kategorien, leer, "", [](const Supermarkt&) { return std::vector<KorvellanItem>{}; },
                          [&](std::string_view bytes) { return fotoAblegen(dir / "fotos", bytes); }};
      auto a = importPlanen(*g.datei, auswahl, ImportArt::hinzufuegen, quelle, {});
      if (a.fotos.size() != 200) _exit(1);
    });
  }
  st.counters["Fotos"] = static_cast<double>(fs::file_size(foto));
  st.counters["Dateigroesse_MB"] = groesse / 1e6;
  st.counters["Export_Spitze_MB"] = static_cast<double>(exportSpitze) / 1e6;
  st.counters["Import_Spitze_MB"] = static_cast<double>(importSpitze) / 1e6;
  // Peak memory per byte of file: 600 MB for a 300 MB file gives 2. This stays comparable when the
  // photo size changes.
  st.counters["Import_Spitze_je_Datei"] = static_cast<double>(importSpitze) / groesse;
  st.counters["Export_Spitze_je_Datei"] = static_cast<double>(exportSpitze) / groesse;
  // With an error code, a failed removal does not throw and the results are still reported.
  std::error_code e;
  fs::remove_all(dir, e);
}
// One iteration is enough, as the result is the memory peak in the counters and not the time.
BENCHMARK(BM_FotosSpitzenspeicher)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
