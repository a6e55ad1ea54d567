// The sync against a real CalDAV server: Radicale (Debian's package), started by this program on
// 127.0.0.1 with a temporary folder and stopped at its end. Goals: the first sync of 500
// articles well under 3 s; a sync after one changed article under 300 ms.
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>
#include <glib.h>

#include "logik/listen_bestand.hpp"
#include "logik/standard_daten.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "logik/sync/sync_lauf.hpp"

namespace {

using namespace korvella;
namespace fs = std::filesystem;

constexpr int kArtikel = 500;

int freierPort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t l = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &l);
  close(s);
  return ntohs(a.sin_port);
}

bool verbindet(int port) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(s);
  return ok;
}

// Radicale with one user, like the sync tests start it.
struct Radicale {
  fs::path ordner;
  int port = 0;
  pid_t pid = -1;

  Radicale() {
    gchar* p = g_dir_make_tmp("korvella-bench-dav-XXXXXX", nullptr);
    if (!p) throw std::runtime_error("no temporary directory");
    ordner = p;
    g_free(p);
    port = freierPort();
    std::ofstream(ordner / "benutzer") << "anna:geheim\n";
    std::ofstream(ordner / "config") << "[server]\nhosts = 127.0.0.1:" << port
                                     << "\n[auth]\ntype = htpasswd\nhtpasswd_filename = "
                                     << (ordner / "benutzer").string()
                                     << "\nhtpasswd_encryption = plain\ndelay = 0\n"
                                        "[rights]\ntype = owner_only\n[storage]\n"
                                        "filesystem_folder = "
                                     << (ordner / "sammlungen").string()
                                     << "\n[logging]\nlevel = error\n";
    pid = fork();
    if (pid == 0) {
      // The server is not ours: none of the sanitizers a build may preload.
      unsetenv("LD_PRELOAD");
      const std::string konfig = (ordner / "config").string();
      execl("/usr/bin/radicale", "radicale", "--config", konfig.c_str(), nullptr);
      _exit(127);
    }
    // Bounded wait for the port: 20 s.
    for (int i = 0; i < 400 && !verbindet(port); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!verbindet(port)) throw std::runtime_error("radicale did not start");
  }
  ~Radicale() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    std::error_code ec;
    fs::remove_all(ordner, ec);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + "/anna/"; }
};

// CPU time of this process (the client; Radicale runs in its own), in milliseconds: what is
// left of a figure after it is the server's.
double clientCpuMs() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 +
         (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
}

// The shortest and longest of the timed runs, besides the mean the library reports.
struct Spanne {
  double min = 0, max = 0;
  bool leer = true;
  void dazu(std::chrono::steady_clock::duration d) {
    const double ms = std::chrono::duration<double, std::milli>(d).count();
    min = leer ? ms : std::min(min, ms);
    max = leer ? ms : std::max(max, ms);
    leer = false;
  }
  void melden(benchmark::State& st) const {
    st.counters["min_ms"] = min;
    st.counters["max_ms"] = max;
  }
};

Radicale& radicale() {
  static Radicale r;
  return r;
}

std::vector<KorvellanItem> artikelliste(int n) {
  std::vector<KorvellanItem> liste;
  for (int i = 0; i < n; ++i) {
    KorvellanItem a;
    a.id = neueUuid();
    a.name = "Artikel " + std::to_string(i);
    a.anzahl = 1 + i % 5;
    a.istErledigt = i % 3 == 0;
    if (i % 2 == 0) a.preis = 0.99 + (i % 17) * 0.5;
    if (i % 7 == 0) a.bemerkung = "bitte die große Packung";
    liste.push_back(std::move(a));
  }
  return liste;
}

// A data directory with one supermarket of 500 articles, under a name no list on the server
// has yet.
struct Daten {
  fs::path ordner;
  std::unique_ptr<PraeferenzSpeicher> prefs;
  std::unique_ptr<ListenBestand> bestand;
  Supermarkt markt;

  explicit Daten(int nummer) {
    gchar* p = g_dir_make_tmp("korvella-bench-XXXXXX", nullptr);
    ordner = p;
    g_free(p);
    prefs = std::make_unique<PraeferenzSpeicher>(ordner / PraeferenzSpeicher::kDateiname);
    bestand = std::make_unique<ListenBestand>(*prefs);
    bestand->laden();
    markt.id = neueUuid();
    markt.name = "Markt " + std::to_string(nummer) + " " + markt.id.substr(0, 8);
    bestand->setSupermaerkte({markt}, ListenBestand::Warten::ja);
    bestand->setArtikel(markt.id, artikelliste(kArtikel), ListenBestand::Warten::ja);
  }
  ~Daten() {
    bestand.reset();
    prefs.reset();
    std::error_code ec;
    fs::remove_all(ordner, ec);
  }
  sync::SyncErgebnis synchronisieren(sync::CaldavServer& server) {
    return warteBlockierend(sync::synchronisieren(server, *bestand, {markt}));
  }
};

void BM_ErsterSync500(benchmark::State& st) {
  const std::string url = radicale().url();
  int nummer = 0;
  double cpu = 0;
  for (auto _ : st) {
    st.PauseTiming();
    Daten d(nummer++);
    sync::CaldavServer server(url, "anna", "geheim");
    const double vorher = clientCpuMs();
    st.ResumeTiming();
    const auto e = d.synchronisieren(server);
    st.PauseTiming();
    cpu += clientCpuMs() - vorher;
    if (!e.fehlerText().empty()) st.SkipWithError(e.fehlerText().c_str());
    if (e.listen.empty() || e.listen[0].gesendet != kArtikel)
      st.SkipWithError("not every article was sent");
    st.ResumeTiming();
  }
  st.counters["client_cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ErsterSync500)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// One list of 500 synced once, for the benchmarks of the syncs after it.
struct Abgeglichen {
  Daten d{1000};
  sync::CaldavServer server{radicale().url(), "anna", "geheim"};
  std::string fehler;
  Abgeglichen() { fehler = d.synchronisieren(server).fehlerText(); }
};

Abgeglichen& abgeglichen() {
  static Abgeglichen a;
  return a;
}

void BM_EinArtikelGeaendert(benchmark::State& st) {
  Abgeglichen& a = abgeglichen();
  if (!a.fehler.empty()) st.SkipWithError(a.fehler.c_str());
  Daten& d = a.d;
  sync::CaldavServer& server = a.server;
  sync::SyncErgebnis e;
  double cpu = 0;
  Spanne spanne;
  for (auto _ : st) {
    st.PauseTiming();
    auto liste = d.bestand->leseArtikel(d.markt.id).artikel;
    liste[7].istErledigt = !liste[7].istErledigt;
    d.bestand->setArtikel(d.markt.id, std::move(liste), ListenBestand::Warten::ja);
    const double vorher = clientCpuMs();
    const auto start = std::chrono::steady_clock::now();
    st.ResumeTiming();
    e = d.synchronisieren(server);
    st.PauseTiming();
    spanne.dazu(std::chrono::steady_clock::now() - start);
    cpu += clientCpuMs() - vorher;
    if (!e.fehlerText().empty()) st.SkipWithError(e.fehlerText().c_str());
    if (e.listen.empty() || e.listen[0].gesendet != 1) st.SkipWithError("not one sent");
    st.ResumeTiming();
  }
  st.counters["client_cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
  spanne.melden(st);
}
BENCHMARK(BM_EinArtikelGeaendert)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Nothing changed on either side since the last sync: one request per list.
void BM_NichtsGeaendert(benchmark::State& st) {
  Abgeglichen& a = abgeglichen();
  if (!a.fehler.empty()) st.SkipWithError(a.fehler.c_str());
  Daten& d = a.d;
  sync::CaldavServer& server = a.server;
  // One sync first that takes in what the last one wrote.
  if (const auto e = d.synchronisieren(server); !e.fehlerText().empty())
    st.SkipWithError(e.fehlerText().c_str());
  Spanne spanne;
  for (auto _ : st) {
    const auto start = std::chrono::steady_clock::now();
    const auto e = d.synchronisieren(server);
    spanne.dazu(std::chrono::steady_clock::now() - start);
    st.PauseTiming();
    if (!e.fehlerText().empty()) st.SkipWithError(e.fehlerText().c_str());
    if (e.listen.empty() || e.listen[0].gesendet != 0) st.SkipWithError("something was sent");
    st.ResumeTiming();
  }
  spanne.melden(st);
}
BENCHMARK(BM_NichtsGeaendert)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
