// The list screen against a plain GTK list, each case in the same run as its reference so the
// figure that counts is the ratio ("verhaeltnis"), not the absolute time on a shared machine.
//
// The reference (ReferenzListe) is what a GTK programmer writes first: one GtkListBox per
// category for the open and one for the ticked-off articles, a row of the same layout as ours
// (handle, tick box, name and detail line, colour button, count), every row built at once; a
// tick moves the row to the other box and relabels the header.
//
//   abhaken/500, abhaken/2000   tick-off to painted            goal <= 1.3x / <= 1.5x
//   wechsel_klein/0, /3000      switch between two supermarkets of 10 articles, with the
//                               default products and with 3,000 known products, against the
//                               plain list replacing its 10 rows                goal <= 2x
//   wechsel_gross               switch to ("hin") and away from ("weg") a supermarket of 2,000
//                               articles, against the plain list building its first screen
//                                                                               goal <= 2x
//   start                       a fresh process to the first frame with rows, 3,000 known
//                               products against the default products: time goal <= 1.3x,
//                               private memory ("speicher_verhaeltnis")         goal <= 1.5x
//   hinzufuegen_seite           open and leave the add-article page over 3,000 articles:
//                               "oeffnen_ms", "verlassen_ms" goal <= 100 ms, "laengster_frame_ms"
//                               goal <= 50 ms (no reference: absolute goals)
//   verwaltung/kategorien, /supermaerkte, /einstellungen
//                               open and leave the category management, the supermarket
//                               management and the settings page from the list screen's menu
//                               with 2,000 categories and 200 supermarkets: "oeffnen_ms",
//                               "verlassen_ms" goal <= 300 ms; against a plain GTK stack that
//                               shows a one-screen list over a plain list of the same articles
//   sprache/500                 "Save" in the language dialog to the list painted in the new
//                               language, 500 articles, online translation on (a service on
//                               loopback that answers nothing): goal <= 100 ms; against the
//                               plain list relabelling its 500 rows
//
// Times are main-loop work until the frame is painted (waiting for the frame clock's tick is
// not counted). Each case runs a few rounds of subject and reference alternately and reports
// their medians. Needs an X display that does not reset when the start case's processes close
// their connections (without -noreset the next window finds no display):
//   xvfb-run -a -s "-noreset -screen 0 1400x900x24" build-bench/bench/bench_listen_schirm

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <gtkmm.h>

#include "logik/app_einstellungen.hpp"
#include "logik/geheim_speicher.hpp"
#include "logik/ml_translator.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "widgets/modal.hpp"
#include "korvella_app.hpp"
#include "bild_gemalt.hpp"
#include "oberflaeche_gemeinsam.hpp"
#include "seiten/korvella_page.hpp"
#include "widgets/formular_seite.hpp"
#include "widgets/kategorie_section.hpp"

namespace korvella {
namespace {

using namespace korvella::bench;

double median(std::vector<double> werte) {
  if (werte.empty()) return 0;
  std::sort(werte.begin(), werte.end());
  return werte[werte.size() / 2];
}

void gtkStarten() {
  static bool einmal = [] {
    if (!gtk_init_check(nullptr, nullptr)) {
      std::fprintf(stderr, "no display\n");
      std::exit(1);
    }
    Gtk::Main::init_gtkmm_internals();
    // Transitions would stretch a switch over many frames.
    Gtk::Settings::get_default()->property_gtk_enable_animations() = false;
    return true;
  }();
  (void)einmal;
}

void leeren() {
  while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
}

// Lets the main loop run for a while (saves included); not counted. A user acts long after the
// last frame, so the frame clock paints at once instead of waiting for its next tick.
void ruhen(int ms = 40) {
  bool um = false;
  g_timeout_add(
      static_cast<guint>(ms),
      [](gpointer u) -> gboolean {
        *static_cast<bool*>(u) = true;
        return G_SOURCE_REMOVE;
      },
      &um);
  while (!um) g_main_context_iteration(nullptr, TRUE);
}

// `anzahl` known products in each of the thirteen categories.
std::string kategorienMitProdukten(int jeKategorie) {
  std::vector<Kategorie> kategorien;
  for (int k = 0; k < 13; ++k) {
    Kategorie kat;
    kat.id = "k" + std::to_string(k);
    kat.name = kKategorien[k];
    for (int p = 0; p < jeKategorie; ++p) kat.produkte.push_back(kat.name + " " + std::to_string(p));
    kategorien.push_back(kat);
  }
  return alsText(kategorien);
}

// Two supermarkets: Edeka (selected) with `ersteListe`, Aldi with `zweiteListe`.
void zweiMaerkte(PraeferenzSpeicher& prefs, const std::vector<KorvellanItem>& ersteListe,
                 const std::vector<KorvellanItem>& zweiteListe) {
  Supermarkt edeka;
  edeka.id = "s1";
  edeka.name = "Edeka";
  edeka.farbe = "#0066B3";
  Supermarkt aldi;
  aldi.id = "s2";
  aldi.name = "Aldi";
  aldi.farbe = "#E31837";
  prefs.setString("supermaerkte", alsText(std::vector{edeka, aldi}));
  prefs.setString("ausgewaehlterSupermarkt", "s1");
  prefs.setString("korvella_s1", alsText(ersteListe));
  prefs.setString("korvella_s2", alsText(zweiteListe));
}

std::vector<KorvellanItem> mitPraefix(std::vector<KorvellanItem> liste, const std::string& p) {
  for (auto& a : liste) {
    a.id = p + a.id;
    a.name = p + " " + a.name;
  }
  return liste;
}

// ---- The plain GTK list -----------------------------------------------------------------------

class ReferenzZeile : public Gtk::ListBoxRow {
 public:
  explicit ReferenzZeile(const KorvellanItem& a) : id(a.id) {
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 8);
    box->pack_start(*Gtk::make_managed<Gtk::Label>("\u2261"), Gtk::PACK_SHRINK);
    haken.set_active(a.istErledigt);
    box->pack_start(haken, Gtk::PACK_SHRINK);
    auto* texte = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 0);
    titel = Gtk::make_managed<Gtk::Label>(a.name);
    titel->set_xalign(0);
    texte->pack_start(*titel, Gtk::PACK_SHRINK);
    if (a.preis) {
      auto* detail = Gtk::make_managed<Gtk::Label>(std::to_string(*a.preis) + " EUR");
      detail->set_xalign(0);
      texte->pack_start(*detail, Gtk::PACK_SHRINK);
    }
    box->pack_start(*texte, Gtk::PACK_EXPAND_WIDGET);
    auto* farbe = Gtk::make_managed<Gtk::Button>("*");
    farbe->set_relief(Gtk::RELIEF_NONE);
    box->pack_end(*farbe, Gtk::PACK_SHRINK);
    box->pack_end(*Gtk::make_managed<Gtk::Label>(std::to_string(a.anzahl) + "x"),
                  Gtk::PACK_SHRINK);
    add(*box);
    show_all();
  }
  std::string id;
  Gtk::CheckButton haken;
  Gtk::Label* titel = nullptr;
};

// One category: header (name and count), the open box and the ticked-off box.
struct ReferenzKategorie {
  std::string name;
  Gtk::Box karte{Gtk::ORIENTATION_VERTICAL, 0};
  Gtk::Label kopf;
  Gtk::ListBox offen;
  Gtk::ListBox erledigt;
  int anzahlOffen = 0;
};

class ReferenzListe {
 public:
  ReferenzListe() {
    fenster.set_default_size(1280, 720);
    scroller.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    scroller.add(box);
    fenster.add(scroller);
    for (int k = 0; k < 13; ++k) {
      auto kat = std::make_unique<ReferenzKategorie>();
      kat->name = kKategorien[k];
      kat->karte.pack_start(kat->kopf, Gtk::PACK_SHRINK);
      kat->karte.pack_start(kat->offen, Gtk::PACK_SHRINK);
      kat->karte.pack_start(kat->erledigt, Gtk::PACK_SHRINK);
      box.pack_start(kat->karte, Gtk::PACK_SHRINK);
      kategorien.push_back(std::move(kat));
    }
    fenster.show_all();
  }

  // Replaces every row by those of `artikel`.
  void fuellen(const std::vector<KorvellanItem>& artikel) {
    for (auto& kat : kategorien) {
      for (auto* w : kat->offen.get_children()) delete w;
      for (auto* w : kat->erledigt.get_children()) delete w;
      kat->anzahlOffen = 0;
    }
    for (const auto& a : artikel) {
      int k = 0;
      while (k < 12 && a.kategorie != kKategorien[k]) ++k;
      ReferenzKategorie& kat = *kategorien[static_cast<std::size_t>(k)];
      auto* zeile = Gtk::make_managed<ReferenzZeile>(a);
      zeile->haken.signal_toggled().connect([this, zeile, &kat] { abhaken(kat, *zeile); });
      (a.istErledigt ? kat.erledigt : kat.offen).add(*zeile);
      if (!a.istErledigt) ++kat.anzahlOffen;
    }
    for (auto& kat : kategorien) kopf(*kat);
  }

  void abhaken(ReferenzKategorie& kat, ReferenzZeile& zeile) {
    const bool erledigt = zeile.haken.get_active();
    Gtk::ListBox& von = erledigt ? kat.offen : kat.erledigt;
    Gtk::ListBox& nach = erledigt ? kat.erledigt : kat.offen;
    // Moved, not built again.
    zeile.reference();
    von.remove(zeile);
    nach.prepend(zeile);
    zeile.unreference();
    kat.anzahlOffen += erledigt ? -1 : 1;
    kopf(kat);
  }

  void kopf(ReferenzKategorie& kat) {
    kat.kopf.set_text(kat.name + " (" + std::to_string(kat.anzahlOffen) + ")");
  }

  ReferenzZeile* ersteOffene() {
    for (auto& kat : kategorien) {
      auto kinder = kat->offen.get_children();
      if (!kinder.empty()) return static_cast<ReferenzZeile*>(kinder[kinder.size() / 2]);
    }
    return nullptr;
  }

  Gtk::Window fenster;
  Gtk::ScrolledWindow scroller;
  Gtk::Box box{Gtk::ORIENTATION_VERTICAL, 8};
  std::vector<std::unique_ptr<ReferenzKategorie>> kategorien;
};

// ---- The list screen --------------------------------------------------------------------------

// A page on `prefs` in a window of 1280 x 720, shown and loaded.
struct ListenFenster {
  explicit ListenFenster(PraeferenzSpeicher& prefs) {
    einstellungen.initialisieren(prefs);
    fenster.set_default_size(1280, 720);
    seite = Gtk::make_managed<KorvellaPage>(einstellungen, prefs, plattform);
    fenster.add(*seite);
    fenster.show_all();
    do {
      bildGemalt(fenster);
    } while (seite->ansicht() == "laden");
    ruhen();
  }
  ~ListenFenster() {
    fenster.remove();
    leeren();
  }
  AppEinstellungen einstellungen;
  OhnePlattform plattform;
  Gtk::Window fenster;
  KorvellaPage* seite = nullptr;
};

void verhaeltnisMelden(benchmark::State& state, const std::string& name,
                       const std::vector<double>& wir, const std::vector<double>& referenz) {
  const double w = median(wir);
  const double r = median(referenz);
  state.counters[name + "_ms"] = w * 1000;
  state.counters[name + "_referenz_ms"] = r * 1000;
  state.counters[name + "_verhaeltnis"] = r > 0 ? w / r : 0;
}

constexpr int kRunden = 8;

// ---- Start in a fresh process -----------------------------------------------------------------

struct StartMessung {
  double erstesBild = 0;  // seconds from before gtk_init to the first frame with rows
  double privat = 0;      // private memory then, MiB
};

double privaterSpeicherMiB() {
  std::ifstream f("/proc/self/smaps_rollup");
  std::string zeile;
  double summe = 0;
  while (std::getline(f, zeile))
    if (zeile.starts_with("Private_Clean:") || zeile.starts_with("Private_Dirty:"))
      summe += std::atof(zeile.c_str() + zeile.find(':') + 1);
  return summe / 1024;
}

// In a child process, so the start pays for what a real start pays (GTK, the theme, the fonts)
// and the memory is that process's own.
StartMessung startImKind(int produkteJeKategorie) {
  int rohr[2];
  if (pipe(rohr) != 0) return {};
  const pid_t kind = fork();
  if (kind == 0) {
    close(rohr[0]);
    StartMessung m;
    {
      DemoSpeicher speicher(demoArtikel(60));
      speicher.prefs->setString("kategorien", kategorienMitProdukten(produkteJeKategorie));
      const auto t0 = Uhr::now();
      gtk_init_check(nullptr, nullptr);
      Gtk::Main::init_gtkmm_internals();
      auto* f = new ListenFenster(*speicher.prefs);
      m.erstesBild = sekunden(t0, Uhr::now());
      m.privat = privaterSpeicherMiB();
      (void)f;  // the process ends here
    }
    if (write(rohr[1], &m, sizeof m) != sizeof m) _exit(1);
    _exit(0);
  }
  close(rohr[1]);
  StartMessung m;
  if (read(rohr[0], &m, sizeof m) != sizeof m) m = {};
  close(rohr[0]);
  int status = 0;
  waitpid(kind, &status, 0);
  return m;
}

void BM_Start(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<double> zeit;
    std::vector<double> zeitReferenz;
    std::vector<double> speicher;
    std::vector<double> speicherReferenz;
    for (int i = 0; i < 5; ++i) {
      const StartMessung r = startImKind(8);
      const StartMessung w = startImKind(230);
      zeitReferenz.push_back(r.erstesBild);
      speicherReferenz.push_back(r.privat);
      zeit.push_back(w.erstesBild);
      speicher.push_back(w.privat);
    }
    state.SetIterationTime(median(zeit));
    verhaeltnisMelden(state, "start", zeit, zeitReferenz);
    state.counters["speicher_mib"] = median(speicher);
    state.counters["speicher_referenz_mib"] = median(speicherReferenz);
    state.counters["speicher_verhaeltnis"] = median(speicher) / median(speicherReferenz);
  }
}
// Registered first: the children are forked before this process opens a display itself.
BENCHMARK(BM_Start)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);


void BM_Abhaken(benchmark::State& state) {
  gtkStarten();
  const int anzahl = static_cast<int>(state.range(0));
  DemoSpeicher speicher(demoArtikel(anzahl));
  for (auto _ : state) {
    std::vector<double> wir;
    std::vector<double> referenz;
    {
      ListenFenster f(*speicher.prefs);
      // An open article in the middle of the first category; its ticked-off group is open.
      KategorieSection* section = f.seite->sections().front();
      const auto& offen = section->daten().offen;
      // (Rows further down are built as the user scrolls: the middle one of those built.)
      std::size_t mitte = offen.size() / 2;
      while (mitte > 0 && section->zeile(offen.at(mitte).artikel.id) == nullptr) --mitte;
      const std::string id = offen.at(mitte).artikel.id;
      section->setErledigtOffen(true);
      bildGemalt(f.fenster);
      for (int i = 0; i < kRunden; ++i) {
        // A row the last redraw left for later is built at idle time, before the user can
        // press it.
        do ruhen();
        while (section->zeile(id) == nullptr);
        const auto t0 = Uhr::now();
        section->zeile(id)->haken().clicked();
        wir.push_back(sekunden(t0, Uhr::now()) + bildGemalt(f.fenster));
      }
    }
    {
      ReferenzListe r;
      r.fuellen(demoArtikel(anzahl));
      bildGemalt(r.fenster);
      ReferenzZeile* zeile = r.ersteOffene();
      for (int i = 0; i < kRunden; ++i) {
        ruhen();
        const auto t0 = Uhr::now();
        zeile->haken.clicked();
        referenz.push_back(sekunden(t0, Uhr::now()) + bildGemalt(r.fenster));
      }
    }
    state.SetIterationTime(median(wir));
    verhaeltnisMelden(state, "abhaken", wir, referenz);
  }
}
BENCHMARK(BM_Abhaken)->Arg(500)->Arg(2000)->Iterations(1)->UseManualTime()->Unit(
    benchmark::kMillisecond);

// Switching between two supermarkets of 10 articles each, with 8 or 230 products a category.
void BM_WechselKlein(benchmark::State& state) {
  gtkStarten();
  DemoSpeicher speicher(demoArtikel(10));
  zweiMaerkte(*speicher.prefs, mitPraefix(demoArtikel(10), "E"), mitPraefix(demoArtikel(10), "A"));
  if (state.range(0) > 0)
    speicher.prefs->setString("kategorien", kategorienMitProdukten(static_cast<int>(state.range(0)) / 13));
  for (auto _ : state) {
    std::vector<double> wir;
    std::vector<double> referenz;
    {
      ListenFenster f(*speicher.prefs);
      for (int i = 0; i < kRunden; ++i) {
        ruhen();
        const auto t0 = Uhr::now();
        f.seite->state()._supermarktWechseln(i % 2 == 0 ? "s2" : "s1");
        wir.push_back(sekunden(t0, Uhr::now()) + bildGemalt(f.fenster));
      }
    }
    {
      ReferenzListe r;
      const auto e = mitPraefix(demoArtikel(10), "E");
      const auto a = mitPraefix(demoArtikel(10), "A");
      r.fuellen(e);
      bildGemalt(r.fenster);
      for (int i = 0; i < kRunden; ++i) {
        ruhen();
        const auto t0 = Uhr::now();
        r.fuellen(i % 2 == 0 ? a : e);
        referenz.push_back(sekunden(t0, Uhr::now()) + bildGemalt(r.fenster));
      }
    }
    state.SetIterationTime(median(wir));
    verhaeltnisMelden(state, "wechsel", wir, referenz);
  }
}
BENCHMARK(BM_WechselKlein)->Arg(0)->Arg(3000)->ArgName("produkte")->Iterations(1)->UseManualTime()->Unit(
    benchmark::kMillisecond);

// To a supermarket of 2,000 articles and back to one of 10.
void BM_WechselGross(benchmark::State& state) {
  gtkStarten();
  DemoSpeicher speicher(demoArtikel(10));
  zweiMaerkte(*speicher.prefs, mitPraefix(demoArtikel(10), "E"),
              mitPraefix(demoArtikel(2000), "A"));
  constexpr int kGrossRunden = 4;
  for (auto _ : state) {
    std::vector<double> hin;
    std::vector<double> weg;
    std::vector<double> referenz;
    {
      ListenFenster f(*speicher.prefs);
      for (int i = 0; i < kGrossRunden; ++i) {
        ruhen();
        auto t0 = Uhr::now();
        f.seite->state()._supermarktWechseln("s2");
        hin.push_back(sekunden(t0, Uhr::now()) + bildGemalt(f.fenster));
        ruhen();
        t0 = Uhr::now();
        f.seite->state()._supermarktWechseln("s1");
        weg.push_back(sekunden(t0, Uhr::now()) + bildGemalt(f.fenster));
      }
    }
    const auto gross = mitPraefix(demoArtikel(2000), "A");
    for (int i = 0; i < kGrossRunden; ++i) {
      ReferenzListe r;
      bildGemalt(r.fenster);
      ruhen();
      const auto t0 = Uhr::now();
      r.fuellen(gross);
      referenz.push_back(sekunden(t0, Uhr::now()) + bildGemalt(r.fenster));
    }
    state.SetIterationTime(median(hin));
    verhaeltnisMelden(state, "hin", hin, referenz);
    verhaeltnisMelden(state, "weg", weg, referenz);
  }
}
BENCHMARK(BM_WechselGross)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- A page over the list ---------------------------------------------------------------------

// Runs until `bedingung` holds and a frame has been painted after it; the work and the longest
// single dispatch.
double bisGemalt(Gtk::Window& fenster, const std::function<bool()>& bedingung,
                 double& laengster) {
  double arbeit = 0;
  do {
    arbeit += bildGemalt(fenster, &laengster);
  } while (!bedingung());
  return arbeit;
}

// The form page in a stack entry (pages sit in a wrapper there).
FormularSeite* formularIn(Gtk::Widget& w, int tiefe = 3) {
  if (auto* s = dynamic_cast<FormularSeite*>(&w)) return s;
  auto* behaelter = dynamic_cast<Gtk::Container*>(&w);
  if (behaelter == nullptr || tiefe == 0) return nullptr;
  for (Gtk::Widget* kind : behaelter->get_children())
    if (FormularSeite* s = formularIn(*kind, tiefe - 1)) return s;
  return nullptr;
}

// The program's own window and stack of pages on the store of KORVELLA_DATA_DIR: once its list
// is loaded, opens a page over it `runden` times and goes back from it, each time until the
// frame is painted; false when the page did not open.
bool seiteAufUndZu(int runden, const std::function<void(KorvellaPage&)>& oeffnen,
                   std::vector<double>& aufZeiten, std::vector<double>& zuZeiten,
                   double& laengster) {
  AppEinstellungen einstellungen;
  einstellungen.initialisieren(PraeferenzSpeicher::instanz());
  Gtk::Window fenster;
  fenster.set_default_size(1280, 720);
  auto* app = Gtk::make_managed<KorvellaApp>(einstellungen);
  fenster.add(*app);
  fenster.show_all();
  auto& seite = dynamic_cast<KorvellaPage&>(app->startseite());
  do {
    bildGemalt(fenster);
  } while (seite.ansicht() == "laden");
  ruhen(200);
  bool geoeffnet = true;
  for (int i = 0; i < runden && geoeffnet; ++i) {
    ruhen();
    auto t0 = Uhr::now();
    oeffnen(seite);
    double l = 0;
    aufZeiten.push_back(sekunden(t0, Uhr::now()) +
                        bisGemalt(fenster, [&] { return app->seitenAnzahl() == 2; }, l));
    laengster = std::max(laengster, l);
    ruhen();
    FormularSeite* formular = formularIn(app->aktuelleSeite());
    geoeffnet = formular != nullptr;
    if (!geoeffnet) break;
    t0 = Uhr::now();
    formular->zurueckKnopf().clicked();
    l = 0;
    zuZeiten.push_back(sekunden(t0, Uhr::now()) +
                       bisGemalt(fenster, [&] { return app->seitenAnzahl() == 1; }, l));
    laengster = std::max(laengster, l);
  }
  fenster.remove();
  leeren();
  return geoeffnet;
}

void BM_HinzufuegenSeite(benchmark::State& state) {
  gtkStarten();
  DemoSpeicher speicher(demoArtikel(3000));
  // The program's own stack of pages on this store.
  setenv("KORVELLA_DATA_DIR", speicher.verzeichnis.c_str(), 1);
  for (auto _ : state) {
    std::vector<double> oeffnen;
    std::vector<double> verlassen;
    double laengster = 0;
    if (!seiteAufUndZu(kRunden, [](KorvellaPage& seite) { seite.hinzufuegenKnopf().clicked(); },
                       oeffnen, verlassen, laengster))
      state.SkipWithError("no add page");
    PraeferenzSpeicher::instanzSchliessen();
    state.SetIterationTime(median(oeffnen));
    state.counters["oeffnen_ms"] = median(oeffnen) * 1000;
    state.counters["verlassen_ms"] = median(verlassen) * 1000;
    state.counters["laengster_frame_ms"] = laengster * 1000;
  }
}
BENCHMARK(BM_HinzufuegenSeite)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- The managing pages with many categories and supermarkets ---------------------------------

constexpr int kVieleKategorien = 2000;
constexpr int kVieleMaerkte = 200;

// The thirteen standard categories and more up to `anzahl`, five products each.
std::string vieleKategorien(int anzahl) {
  std::vector<Kategorie> kategorien;
  for (int k = 0; k < anzahl; ++k) {
    Kategorie kat;
    kat.id = "k" + std::to_string(k);
    kat.name = k < 13 ? kKategorien[k] : "Kategorie " + std::to_string(k);
    for (int p = 0; p < 5; ++p) kat.produkte.push_back(kat.name + " " + std::to_string(p));
    kategorien.push_back(kat);
  }
  return alsText(kategorien);
}

std::string vieleMaerkte(int anzahl) {
  std::vector<Supermarkt> maerkte;
  for (int m = 0; m < anzahl; ++m) {
    Supermarkt s;
    s.id = "s" + std::to_string(m + 1);
    s.name = "Markt " + std::to_string(m + 1);
    s.farbe = m % 2 == 0 ? "#0066B3" : "#E31837";
    maerkte.push_back(s);
  }
  return alsText(maerkte);
}

// The plain counterpart: a stack over a plain list of the same articles that shows a page with
// a list of one screen (30 rows) and goes back.
struct ReferenzStapel {
  ReferenzStapel() {
    fenster.set_default_size(1280, 720);
    liste.fenster.hide();
    liste.fenster.remove();
    stapel.add(liste.scroller);
    fenster.add(stapel);
    fenster.show_all();
  }
  ~ReferenzStapel() { stapel.remove(liste.scroller); }
  // Builds, shows and paints the page; returns the work.
  double oeffnen() {
    const auto t0 = Uhr::now();
    seite = std::make_unique<Gtk::ScrolledWindow>();
    auto* box = Gtk::make_managed<Gtk::ListBox>();
    for (int i = 0; i < 30; ++i) {
      auto* zeile = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 4);
      zeile->pack_start(*Gtk::make_managed<Gtk::Label>("Kategorie " + std::to_string(i)),
                        Gtk::PACK_SHRINK);
      zeile->pack_start(*Gtk::make_managed<Gtk::Label>("5 Produkte"), Gtk::PACK_SHRINK);
      box->append(*zeile);
    }
    seite->add(*box);
    seite->show_all();
    stapel.add(*seite);
    stapel.set_visible_child(*seite);
    return sekunden(t0, Uhr::now()) + bildGemalt(fenster);
  }
  double verlassen() {
    const auto t0 = Uhr::now();
    stapel.set_visible_child(liste.scroller);
    stapel.remove(*seite);
    seite.reset();
    return sekunden(t0, Uhr::now()) + bildGemalt(fenster);
  }
  ReferenzListe liste;
  Gtk::Window fenster;
  Gtk::Stack stapel;
  std::unique_ptr<Gtk::ScrolledWindow> seite;
};

// range(0): 0 categories, 1 supermarkets, 2 settings.
void BM_Verwaltung(benchmark::State& state) {
  gtkStarten();
  const char* const seiten[] = {"kategorien", "supermaerkte", "einstellungen"};
  const std::string id = seiten[state.range(0)];
  state.SetLabel(id);
  const auto artikel = demoArtikel(60);
  DemoSpeicher speicher(artikel);
  speicher.prefs->setString("kategorien", vieleKategorien(kVieleKategorien));
  speicher.prefs->setString("supermaerkte", vieleMaerkte(kVieleMaerkte));
  setenv("KORVELLA_DATA_DIR", speicher.verzeichnis.c_str(), 1);
  constexpr int kSeitenRunden = 4;
  for (auto _ : state) {
    std::vector<double> oeffnen;
    std::vector<double> verlassen;
    std::vector<double> refOeffnen;
    std::vector<double> refVerlassen;
    double laengster = 0;
    if (!seiteAufUndZu(kSeitenRunden, [&](KorvellaPage& seite) { seite.state().menueGewaehlt(id); },
                       oeffnen, verlassen, laengster))
      state.SkipWithError("page not opened");
    PraeferenzSpeicher::instanzSchliessen();
    {
      ReferenzStapel r;
      r.liste.fuellen(artikel);
      bildGemalt(r.fenster);
      for (int i = 0; i < kSeitenRunden; ++i) {
        ruhen();
        refOeffnen.push_back(r.oeffnen());
        ruhen();
        refVerlassen.push_back(r.verlassen());
      }
    }
    state.SetIterationTime(median(oeffnen));
    verhaeltnisMelden(state, "oeffnen", oeffnen, refOeffnen);
    verhaeltnisMelden(state, "verlassen", verlassen, refVerlassen);
    state.counters["laengster_frame_ms"] = laengster * 1000;
  }
}
BENCHMARK(BM_Verwaltung)->DenseRange(0, 2)->Iterations(1)->UseManualTime()->Unit(
    benchmark::kMillisecond);

// ---- The language switch ----------------------------------------------------------------------

// The button below `w` that is labelled `text` (on itself or on a label inside it).
Gtk::Button* knopfMitText(Gtk::Widget& w, const std::string& text, Gtk::Button* in = nullptr) {
  auto* knopf = dynamic_cast<Gtk::Button*>(&w);
  if (knopf != nullptr) {
    in = knopf;
    if (knopf->get_label() == text) return knopf;
  }
  if (auto* l = dynamic_cast<Gtk::Label*>(&w); l != nullptr && in != nullptr && l->get_text() == text)
    return in;
  if (auto* behaelter = dynamic_cast<Gtk::Container*>(&w))
    for (Gtk::Widget* kind : behaelter->get_children())
      if (Gtk::Button* k = knopfMitText(*kind, text, in)) return k;
  return nullptr;
}

void BM_Sprache(benchmark::State& state) {
  gtkStarten();
  const int anzahl = static_cast<int>(state.range(0));
  const auto artikel = demoArtikel(anzahl);
  DemoSpeicher speicher(artikel);
  // Online translation asks a service on loopback that is not there: the requests fail fast
  // and never touch the network.
  speicher.prefs->setString(schluessel::kMymemoryUrl, "http://127.0.0.1:9");
  GeheimSpeicher geheim(speicher.verzeichnis, GeheimSpeicher::Ort::nurDatei);
  MlTranslator::initialize(*speicher.prefs, geheim);
  for (auto _ : state) {
    std::vector<double> wir;
    std::vector<double> imHandler;
    std::vector<double> referenz;
    {
      ListenFenster f(*speicher.prefs);
      for (int i = 0; i < kRunden; ++i) {
        ruhen();
        f.seite->state()._spracheAendern();
        leeren();
        Modal* dialog = f.seite->modale().oben();
        const bool englisch = i % 2 == 0;
        Gtk::Button* option = dialog ? knopfMitText(*dialog, englisch ? "English" : "Deutsch") : nullptr;
        if (option == nullptr) {
          state.SkipWithError("no language dialog");
          break;
        }
        option->clicked();
        bildGemalt(f.fenster);
        ruhen();
        Gtk::Button* speichern = knopfMitText(*dialog, englisch ? "Save" : "Speichern");
        if (speichern == nullptr) {
          state.SkipWithError("no save button");
          break;
        }
        const auto t0 = Uhr::now();
        speichern->clicked();
        const double handler = sekunden(t0, Uhr::now());
        imHandler.push_back(handler);
        wir.push_back(handler + bildGemalt(f.fenster));
      }
      ruhen(200);
    }
    {
      ReferenzListe r;
      r.fuellen(artikel);
      bildGemalt(r.fenster);
      for (int i = 0; i < kRunden; ++i) {
        ruhen();
        const auto t0 = Uhr::now();
        const std::string vorne = i % 2 == 0 ? "Item " : "Artikel ";
        // Every name and header in the other language.
        for (auto& kat : r.kategorien) {
          for (Gtk::ListBox* box : {&kat->offen, &kat->erledigt})
            for (Gtk::Widget* z : box->get_children()) {
              auto* zeile = static_cast<ReferenzZeile*>(z);
              zeile->titel->set_text(vorne + zeile->id);
            }
          kat->kopf.set_text(vorne + kat->name);
        }
        referenz.push_back(sekunden(t0, Uhr::now()) + bildGemalt(r.fenster));
      }
    }
    state.SetIterationTime(median(wir));
    verhaeltnisMelden(state, "sprache", wir, referenz);
    // The part inside the button's handler; the rest is the redraw before the frame.
    state.counters["sprache_handler_ms"] = median(imHandler) * 1000;
  }
  MlTranslator::zuruecksetzen();
}
BENCHMARK(BM_Sprache)->Arg(500)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvella
