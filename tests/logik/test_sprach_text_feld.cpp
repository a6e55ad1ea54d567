// The speech text field's command words: what they do to the text, what they report, the
// delay before handling and the lock after it, and text typed in between. Timers run on the
// GLib main loop; tests choose the durations and iterate the loop, they never sleep.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glib.h>

#include "logik/fakes/fake_wecker.hpp"
#include "logik/sprach_text_feld_logik.hpp"

namespace korvella {
namespace {

using namespace std::chrono_literals;

// The text controller as the entry widget drives it: every change, also one made by the field
// itself, is reported back to the field.
class FakeText : public SprachTextFeldLogik::TextZugriff {
 public:
  std::string text() const override { return text_; }
  void setText(const std::string& t) override {
    text_ = t;
    cursor_ = 0;
    if (feld) feld->_onTextChanged();
  }
  void cursorAnsEnde() override { cursor_ = text_.size(); }

  void tippen(const std::string& t) {
    text_ = t;
    cursor_ = t.size();
    if (feld) feld->_onTextChanged();
  }
  std::size_t cursor() const { return cursor_; }

  SprachTextFeldLogik* feld = nullptr;

 private:
  std::string text_;
  std::size_t cursor_ = 0;
};

// Runs the main loop until `fertig` holds; fails instead of hanging when it never does.
void laufeBis(const std::function<bool()>& fertig) {
  bool abgelaufen = false;
  const guint wache = g_timeout_add_seconds(
      10,
      [](gpointer d) -> gboolean {
        *static_cast<bool*>(d) = true;
        return G_SOURCE_REMOVE;
      },
      &abgelaufen);
  while (!fertig() && !abgelaufen) g_main_context_iteration(nullptr, TRUE);
  if (!abgelaufen) g_source_remove(wache);
  ASSERT_FALSE(abgelaufen) << "condition never held";
}

// Everything that is due now, without waiting for timers.
void laufeLeer() {
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
}

struct Feld {
  explicit Feld(SprachTextFeldZeiten zeiten = {1ms, 1ms})
      : logik(
            text, [this](const std::string& b) { befehle.push_back(b); }, zeiten) {
    text.feld = &logik;
  }
  FakeText text;
  std::vector<std::string> befehle;
  SprachTextFeldLogik logik;
};

TEST(SprachTextFeld, BefehlswoerterAmEndeBearbeitenDenText) {
  struct Fall {
    std::string getippt, danach;
    std::vector<std::string> befehle;
  };
  const std::vector<Fall> faelle = {
      {"Milch okay", "Milch", {"hinzufuegen"}},
      {"Brot und Butter fertig.", "Brot und Butter", {"hinzufuegen"}},
      {"Eier zur\u00FCck", "Eier", {"zurueck"}},
      {"Eier ZURUECK!", "Eier", {"zurueck"}},
      {"K\u00E4se l\u00F6schen", "", {}},
      {"K\u00E4se loeschen", "", {}},
      {"ok", "", {"hinzufuegen"}},
      {"Mehl Hinzuf\u00FCgen?", "Mehl", {"hinzufuegen"}},
      {"Saft o.k.", "Saft", {"hinzufuegen"}},      // points anywhere in the word are ignored
      {"Milch  okay", "Milch ", {"hinzufuegen"}},  // words are split at every single space
      {"Milch a", "Milch a", {}},                  // one letter is never a command
      {"ok Milch", "ok Milch", {}},                // only the last word counts
      {"Milch okay ", "Milch okay ", {}},          // the last word is the empty one
      {"Milch okaye", "Milch okaye", {}},
  };
  for (const auto& f : faelle) {
    Feld feld;
    feld.text.tippen(f.getippt);
    laufeBis([&] { return !feld.logik.befehlAusstehend(); });
    EXPECT_EQ(feld.text.text(), f.danach) << f.getippt;
    EXPECT_EQ(feld.befehle, f.befehle) << f.getippt;
  }
}

TEST(SprachTextFeld, CursorStehtNachDemBefehlAmEnde) {
  Feld feld;
  feld.text.tippen("Milch okay");
  laufeBis([&] { return !feld.befehle.empty(); });
  EXPECT_EQ(feld.text.text(), "Milch");
  EXPECT_EQ(feld.text.cursor(), 5u);
}

TEST(SprachTextFeld, ErstNachDerVerzoegerungUndDannGesperrt) {
  {
    // Before the delay has passed nothing happens; a field that goes away meanwhile leaves
    // no timer behind.
    auto feld = std::make_unique<Feld>(SprachTextFeldZeiten{1h, 1h});
    feld->text.tippen("Milch okay");
    laufeLeer();
    EXPECT_EQ(feld->text.text(), "Milch okay");
    EXPECT_TRUE(feld->logik.befehlAusstehend());
    EXPECT_TRUE(feld->befehle.empty());
    feld.reset();
    laufeLeer();
  }
  {
    // While locked, a further command word is left in the text.
    Feld feld({1ms, 1h});
    feld.text.tippen("Milch okay");
    laufeBis([&] { return !feld.befehle.empty(); });
    feld.text.tippen("Milch fertig");
    laufeLeer();
    EXPECT_EQ(feld.text.text(), "Milch fertig");
    EXPECT_EQ(feld.befehle.size(), 1u);
    EXPECT_TRUE(feld.logik.befehlAusstehend());
  }
  {
    // After the lock the next command word counts again.
    Feld feld;
    feld.text.tippen("Milch okay");
    laufeBis([&] { return !feld.logik.befehlAusstehend(); });
    feld.text.tippen("Brot fertig");
    laufeBis([&] { return !feld.logik.befehlAusstehend(); });
    EXPECT_EQ(feld.text.text(), "Brot");
    EXPECT_EQ(feld.befehle, (std::vector<std::string>{"hinzufuegen", "hinzufuegen"}));
  }
}

TEST(SprachTextFeld, EinWortDasMitEinemBefehlBeginntLoestBeimStehenbleibenAus) {
  Feld feld;
  feld.text.tippen("Milch o");
  feld.text.tippen("Milch ok");
  laufeBis([&] { return !feld.logik.befehlAusstehend(); });
  EXPECT_EQ(feld.text.text(), "Milch");
  EXPECT_EQ(feld.befehle, std::vector<std::string>{"hinzufuegen"});
}

// The command acts only when its word still ends the text as the delay ends; anything typed
// meanwhile stays, letter for letter.
TEST(SprachTextFeld, WasWaehrendDerVerzoegerungGetipptWirdBleibt) {
  struct Fall {
    std::string zuerst, dann, danach;
    std::vector<std::string> befehle;
  };
  const std::vector<Fall> faelle = {
      {"Milch okay", "Milch okay Brot", "Milch okay Brot", {}},
      {"Eier zur\u00FCck", "Eier zur\u00FCck Milch", "Eier zur\u00FCck Milch", {}},
      {"K\u00E4se l\u00F6schen", "K\u00E4se l\u00F6schen Brot", "K\u00E4se l\u00F6schen Brot", {}},
      {"okay", "okay Brot", "okay Brot", {}},
      {"Milch okay", "Milch okay ", "Milch okay ", {}},
      // edited in front of the command word
      {"Milch okay", "Butter Milch okay", "Butter Milch", {"hinzufuegen"}},
      // a word that only began with a command word
      {"Milch ok", "Milch okra", "Milch okra", {}},
      {"2 Ok", "2 Okraschoten", "2 Okraschoten", {}},
      {"Tiefk\u00FChl Fertig", "Tiefk\u00FChl Fertiggericht", "Tiefk\u00FChl Fertiggericht", {}},
      {"Fertig", "Fertigpizza", "Fertigpizza", {}},
      // the command word completed during the delay is still one
      {"Milch ok", "Milch okay", "Milch", {"hinzufuegen"}},
      {"Brot fertig", "Brot fertig.", "Brot", {"hinzufuegen"}},
      // the user removed the command word again
      {"Milch okay", "Milch", "Milch", {}},
      {"Milch okay", "", "", {}},
  };
  for (const auto& f : faelle) {
    Feld feld;
    feld.text.tippen(f.zuerst);
    feld.text.tippen(f.dann);
    laufeBis([&] { return !feld.logik.befehlAusstehend(); });
    EXPECT_EQ(feld.text.text(), f.danach) << f.zuerst << " / " << f.dann;
    EXPECT_EQ(feld.befehle, f.befehle) << f.zuerst << " / " << f.dann;
  }
}

TEST(SprachTextFeld, OhneBefehlCallbackNurDerText) {
  FakeText text;
  SprachTextFeldLogik logik(text, {}, {1ms, 1ms});
  text.feld = &logik;
  text.tippen("Milch okay");
  laufeBis([&] { return !logik.befehlAusstehend(); });
  EXPECT_EQ(text.text(), "Milch");
}

TEST(SprachTextFeld, DieSeiteDarfDasFeldImCallbackEntfernen) {
  FakeText text;
  std::unique_ptr<SprachTextFeldLogik> logik;
  int gerufen = 0;
  logik = std::make_unique<SprachTextFeldLogik>(
      text,
      [&](const std::string&) {
        ++gerufen;
        text.feld = nullptr;
        logik.reset();  // the page rebuilds and drops the field
      },
      SprachTextFeldZeiten{1ms, 1ms});
  text.feld = logik.get();
  text.tippen("Milch okay");
  laufeBis([&] { return gerufen == 1; });
  // The lock timer went with the field; running the loop on must not touch it.
  bool weiter = false;
  g_timeout_add(
      5,
      [](gpointer d) -> gboolean {
        *static_cast<bool*>(d) = true;
        return G_SOURCE_REMOVE;
      },
      &weiter);
  laufeBis([&] { return weiter; });
  EXPECT_EQ(text.text(), "Milch");
}

// Typed key by key at a steady pace, on a clock the test moves: every case comes out as when
// the whole phrase arrives at once, however the keys fall around the 200 ms delay and the
// 500 ms lock.
TEST(SprachTextFeld, ZeichenFuerZeichenGetipptWieAufEinmal) {
  struct Fall {
    std::string getippt;
    std::string danach;
    std::vector<std::string> befehle;
    // The command word ends the phrase whole, so a typist slower than the delay gets the
    // same; a word that goes on past a shorter command word ("ok" in "okay") does not.
    bool auchLangsam = false;
  };
  const std::vector<Fall> faelle = {
      {"Milch okay", "Milch", {"hinzufuegen"}},
      {"Brot und Butter fertig.", "Brot und Butter", {"hinzufuegen"}},
      {"Eier zur\u00FCck", "Eier", {"zurueck"}, true},
      {"K\u00E4se l\u00F6schen", "", {}, true},
      {"ok", "", {"hinzufuegen"}, true},
      {"okay", "", {"hinzufuegen"}},
      {"Milch x", "Milch x", {}, true},
      {"ok Milch", "ok Milch", {}},
      {"Milch okey", "Milch", {"hinzufuegen"}},
      {"Salz speichern!", "Salz", {"hinzufuegen"}},
      {"Brot speichern", "Brot", {"hinzufuegen"}, true},
      {"2 Okraschoten", "2 Okraschoten", {}},
      {"Tiefk\u00FChl Fertiggericht", "Tiefk\u00FChl Fertiggericht", {}},
      {"Okra", "Okra", {}},
      {"Fertigpizza", "Fertigpizza", {}},
  };
  for (const int proTaste : {40, 100, 150, 190, 210, 250, 300}) {
    for (const auto& f : faelle) {
      if (proTaste > 200 && !f.auchLangsam) continue;
      SCOPED_TRACE(f.getippt + " at " + std::to_string(proTaste) + " ms per key");
      test::FakeWecker uhr;
      FakeText text;
      std::vector<std::string> befehle;
      SprachTextFeldLogik logik(
          text, [&](const std::string& b) { befehle.push_back(b); }, {}, &uhr);
      text.feld = &logik;
      // Key by key: each key adds one character at the end of what the field holds now.
      const char* p = f.getippt.c_str();
      while (*p != '\0') {
        const char* weiter = g_utf8_next_char(p);
        text.tippen(text.text() + std::string(p, weiter));
        p = weiter;
        uhr.vorruecken(std::chrono::milliseconds(proTaste));
      }
      uhr.vorruecken(2s);
      EXPECT_EQ(text.text(), f.danach);
      EXPECT_EQ(befehle, f.befehle);
      EXPECT_FALSE(logik.befehlAusstehend());
    }
  }
}

// A page that takes each entry and clears the field, as the notebook page does: the next
// entry typed during the lock after a command is kept whole and counts once the lock ends.
TEST(SprachTextFeld, DerNaechsteEintragWaehrendDerSperreBleibtGanz) {
  for (const int proTaste : {20, 40, 100, 150}) {
    SCOPED_TRACE(std::to_string(proTaste) + " ms per key");
    test::FakeWecker uhr;
    FakeText text;
    std::vector<std::string> eintraege;
    SprachTextFeldLogik logik(
        text,
        [&](const std::string& b) {
          if (b != SprachTextFeldLogik::kBefehlHinzufuegen) return;
          eintraege.push_back(text.text());
          text.setText("");
        },
        {}, &uhr);
    text.feld = &logik;
    auto tippen = [&](const std::string& s) {
      for (char c : s) {
        text.tippen(text.text() + c);
        uhr.vorruecken(std::chrono::milliseconds(proTaste));
      }
    };
    tippen("Milch okay");
    uhr.vorruecken(250ms);
    ASSERT_EQ(eintraege, std::vector<std::string>{"Milch"});
    tippen("Brot fertig");
    uhr.vorruecken(2s);
    EXPECT_EQ(eintraege, (std::vector<std::string>{"Milch", "Brot"}));
    EXPECT_EQ(text.text(), "");
  }
}

}  // namespace
}  // namespace korvella
