// The speech text field as a GTK entry: command words at the end of what is typed edit the
// entry's text and cursor and reach the page, Enter submits, and a field that goes away while
// a command waits leaves nothing behind.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <gtkmm.h>

#include "hilfe/hauptschleife.hpp"
#include "widgets/sprach_text_feld.hpp"

namespace korvella::test {
namespace {

using namespace std::chrono_literals;

class SprachTextFeldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gtkStarten();
    static const bool gtkmm = (Gtk::Main::init_gtkmm_internals(), true);
    (void)gtkmm;
  }

  // A field in a shown window, with short delays so that a test waits milliseconds.
  SprachTextFeld& feld(bool mitBefehlen = true) {
    SprachTextFeld::Optionen o;
    o.beschriftung = "Notiz";
    o.autofokus = true;
    o.zeiten = {10ms, 10ms};
    o.onSubmit = [this](const std::string& t) { abgeschickt_.push_back(t); };
    if (mitBefehlen) o.onBefehl = [this](const std::string& b) { befehle_.push_back(b); };
    controller_ = Gtk::EntryBuffer::create();
    feld_ = std::make_unique<SprachTextFeld>(controller_, std::move(o));
    fenster_ = std::make_unique<Gtk::Window>();
    fenster_->add(*feld_);
    fenster_->show_all();
    laufenBisRuhig();
    return *feld_;
  }

  // Types `text` at the cursor, as the keyboard and dictation do.
  void tippe(const std::string& text) {
    int pos = feld_->eingabe().get_position();
    feld_->eingabe().insert_text(text, -1, pos);
    feld_->eingabe().set_position(pos);
  }

  void wartenBisErledigt() {
    ASSERT_TRUE(laufenBis([&] { return !feld_->befehlAusstehend(); }));
  }

  Glib::RefPtr<Gtk::EntryBuffer> controller_;
  std::unique_ptr<SprachTextFeld> feld_;
  std::unique_ptr<Gtk::Window> fenster_;
  std::vector<std::string> befehle_;
  std::vector<std::string> abgeschickt_;
};

TEST_F(SprachTextFeldTest, BefehlswortAmEndeBearbeitetDenTextUndMeldetSich) {
  struct Fall {
    const char* getippt;
    const char* text;
    std::optional<std::string> befehl;
  };
  const Fall faelle[] = {
      {"Milch okay", "Milch", "hinzufuegen"},
      {"Brot und Butter fertig.", "Brot und Butter", "hinzufuegen"},
      {"Eier zurück", "Eier", "zurueck"},
      {"Käse löschen", "", std::nullopt},
      {"ok", "", "hinzufuegen"},
      {"ok Milch", "ok Milch", std::nullopt},
      {"Milch x", "Milch x", std::nullopt},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.getippt);
    befehle_.clear();
    SprachTextFeld& f = feld();
    tippe(fall.getippt);
    wartenBisErledigt();
    EXPECT_EQ(f.text(), fall.text);
    // The page's controller holds the same text.
    EXPECT_EQ(controller_->get_text(), fall.text);
    if (fall.befehl) {
      EXPECT_EQ(befehle_, std::vector<std::string>{*fall.befehl});
      EXPECT_EQ(f.eingabe().get_position(), static_cast<int>(controller_->get_length()));
    } else {
      EXPECT_TRUE(befehle_.empty());
    }
  }
}

TEST_F(SprachTextFeldTest, WasWaehrendDerWartezeitGetipptWirdBleibt) {
  SprachTextFeld& f = feld();
  tippe("Milch okay");
  ASSERT_TRUE(f.befehlAusstehend());
  tippe(" Brot");
  wartenBisErledigt();
  EXPECT_EQ(f.text(), "Milch Brot");
  EXPECT_EQ(befehle_, std::vector<std::string>{"hinzufuegen"});
}

TEST_F(SprachTextFeldTest, OhneBefehlsRueckrufNurDerText) {
  SprachTextFeld& f = feld(false);
  EXPECT_TRUE(f.eingabe().is_focus());
  tippe("Salz okay");
  wartenBisErledigt();
  EXPECT_EQ(f.text(), "Salz");
  EXPECT_TRUE(befehle_.empty());
}

TEST_F(SprachTextFeldTest, EnterSchicktDenTextAb) {
  SprachTextFeld& f = feld();
  tippe("Tomaten");
  f.eingabe().activate();
  EXPECT_EQ(abgeschickt_, std::vector<std::string>{"Tomaten"});
}

TEST_F(SprachTextFeldTest, FeldDasWaehrendEinesBefehlsVerschwindetHinterlaesstNichts) {
  feld();
  tippe("Milch okay");
  ASSERT_TRUE(feld_->befehlAusstehend());
  fenster_->remove();
  feld_.reset();
  bool vorbei = false;
  Glib::signal_timeout().connect_once([&] { vorbei = true; }, 50);
  ASSERT_TRUE(laufenBis([&] { return vorbei; }));
  EXPECT_TRUE(befehle_.empty());
  // The page's controller outlives the field and keeps what was typed.
  EXPECT_EQ(controller_->get_text(), "Milch okay");
}

}  // namespace
}  // namespace korvella::test
