// The coroutine task type on the GLib main loop: results through co_await, dann() and the
// blocking wait, exceptions, tasks that outlive their handle.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "logik/aufgabe.hpp"

namespace korvella {
namespace {

using namespace std::chrono_literals;

Aufgabe<int> spaeter(int wert) {
  co_await warte(1ms);
  co_return wert;
}

Aufgabe<std::string> kette(std::vector<std::string>* spur) {
  spur->push_back("start");
  const int a = co_await spaeter(2);
  spur->push_back("a");
  const int b = co_await Aufgabe<int>::fertigMit(3);  // already finished: no suspension
  spur->push_back("b");
  co_return std::to_string(a * b);
}

Aufgabe<int> wirft() {
  co_await warte(0ms);
  throw std::runtime_error("kaputt");
}

Aufgabe<std::string> faengt() {
  try {
    co_await wirft();
  } catch (const std::runtime_error& e) {
    co_return std::string("gefangen: ") + e.what();
  }
  co_return "nichts";
}

Aufgabe<void> zaehlt(int* zaehler) {
  co_await warte(0ms);
  ++*zaehler;
}

TEST(Aufgabe, CoAwaitKetteLaeuftBisZumErstenWartenSofort) {
  std::vector<std::string> spur;
  auto a = kette(&spur);
  EXPECT_EQ(spur, std::vector<std::string>{"start"});
  EXPECT_FALSE(a.fertig());
  EXPECT_EQ(warteBlockierend(std::move(a)), "6");
  EXPECT_EQ(spur, (std::vector<std::string>{"start", "a", "b"}));
}

// Collects the critical messages of the "korvella" domain while it lives (in place of the
// test programs' handler, which fails the test).
class KritischeMeldungen {
 public:
  KritischeMeldungen() {
    id_ = g_log_set_handler("korvella", G_LOG_LEVEL_CRITICAL,
                            [](const gchar*, GLogLevelFlags, const gchar* text, gpointer daten) {
                              static_cast<std::vector<std::string>*>(daten)->push_back(text);
                            },
                            &meldungen);
  }
  ~KritischeMeldungen() { g_log_remove_handler("korvella", id_); }
  std::vector<std::string> meldungen;

 private:
  guint id_ = 0;
};

TEST(Aufgabe, AusnahmenGehenAnDenAbnehmer) {
  KritischeMeldungen kritisch;
  EXPECT_EQ(warteBlockierend(faengt()), "gefangen: kaputt");
  EXPECT_THROW(warteBlockierend(wirft()), std::runtime_error);
  EXPECT_TRUE(kritisch.meldungen.empty());

  // dann() cannot hand the exception on: it is logged instead of the call.
  bool gerufen = false;
  auto w = wirft();
  w.dann([&](int) { gerufen = true; });
  while (!w.fertig()) g_main_context_iteration(nullptr, TRUE);
  EXPECT_FALSE(gerufen);
  ASSERT_EQ(kritisch.meldungen.size(), 1u);
  EXPECT_NE(kritisch.meldungen[0].find("kaputt"), std::string::npos);
}

// Test a flow that nobody awaits and that ends with an exception does not end unseen: the
// exception is logged once its handle is gone.
TEST(Aufgabe, UnbeachteteAusnahmeWirdGemeldet) {
  KritischeMeldungen kritisch;
  {
    auto w = wirft();
    while (!w.fertig()) g_main_context_iteration(nullptr, TRUE);
    EXPECT_TRUE(kritisch.meldungen.empty());
  }
  ASSERT_EQ(kritisch.meldungen.size(), 1u);
  EXPECT_NE(kritisch.meldungen[0].find("kaputt"), std::string::npos);

  // Dropped at once: reported when the flow has ended.
  wirft();
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
  warteBlockierend(spaeter(5));
  EXPECT_EQ(kritisch.meldungen.size(), 2u);
}

TEST(Aufgabe, DannVorUndNachDemEnde) {
  std::vector<int> werte;
  auto a = spaeter(7);
  a.dann([&](int w) { werte.push_back(w); });
  EXPECT_TRUE(werte.empty());
  while (!a.fertig()) g_main_context_iteration(nullptr, TRUE);
  EXPECT_EQ(werte, std::vector<int>{7});

  Aufgabe<int>::fertigMit(8).dann([&](int w) { werte.push_back(w); });
  EXPECT_EQ(werte, (std::vector<int>{7, 8}));
}

// Test a task whose handle is dropped still runs to its end.
TEST(Aufgabe, OhneHandleLaeuftSieWeiter) {
  int zaehler = 0;
  zaehlt(&zaehler);
  zaehlt(&zaehler);
  EXPECT_EQ(zaehler, 0);
  warteBlockierend(spaeter(0));  // timers are due in order: both 0 ms waits come first
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
  EXPECT_EQ(zaehler, 2);
}

}  // namespace
}  // namespace korvella
