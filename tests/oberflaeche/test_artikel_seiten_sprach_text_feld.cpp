// The speech text field as a GTK entry: command words at the end of what is typed edit the
// entry's text and cursor and reach the page, Enter submits, and a field that goes away while
// a command waits leaves nothing behind.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <gtkmm.h>

#include <gdk/gdkkeysyms.h>

#include "hilfe/hauptschleife.hpp"
#include "logik/fakes/fake_wecker.hpp"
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
  SprachTextFeld& feld(bool mitBefehlen = true, Wecker* wecker = nullptr) {
    SprachTextFeld::Optionen o;
    o.beschriftung = "Notiz";
    o.autofokus = true;
    o.zeiten = wecker ? SprachTextFeldZeiten{} : SprachTextFeldZeiten{10ms, 10ms};
    o.wecker = wecker;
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

  // One key as the keyboard sends it: press and release to the window, which hands them to
  // the focused entry and its input method.
  void taste(gunichar zeichen) {
    const guint keyval = zeichen == ' ' ? GDK_KEY_space : gdk_unicode_to_keyval(zeichen);
    GdkSeat* sitz = gdk_display_get_default_seat(gdk_display_get_default());
    for (GdkEventType typ : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
      GdkEvent* e = gdk_event_new(typ);
      e->key.window = GDK_WINDOW(g_object_ref(fenster_->get_window()->gobj()));
      e->key.keyval = keyval;
      e->key.time = GDK_CURRENT_TIME;
      gdk_event_set_device(e, gdk_seat_get_keyboard(sitz));
      gtk_main_do_event(e);
      gdk_event_free(e);
    }
    laufenBisRuhig();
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
  // The command word no longer ends the text: no command, nothing lost.
  EXPECT_EQ(f.text(), "Milch okay Brot");
  EXPECT_TRUE(befehle_.empty());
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

// Test: real key events at a typist's pace, on a clock the test moves: each phrase ends as the
// whole phrase pasted at once would; a word that merely begins with a command word keeps
// every letter.
TEST_F(SprachTextFeldTest, TastenAnschlaegeInVerschiedenemTempo) {
  struct Fall {
    const char* getippt;
    const char* text;
    std::vector<std::string> befehle;
  };
  const Fall faelle[] = {
      {"Milch okay", "Milch", {"hinzufuegen"}},
      {"Brot und Butter fertig.", "Brot und Butter", {"hinzufuegen"}},
      {"Eier zurück", "Eier", {"zurueck"}},
      {"Käse löschen", "", {}},
      {"Milch x", "Milch x", {}},
      {"Milch okay Brot", "Milch okay Brot", {}},
      {"2 Okraschoten", "2 Okraschoten", {}},
      {"Tiefkühl Fertiggericht", "Tiefkühl Fertiggericht", {}},
      {"Okra", "Okra", {}},
      {"Fertigpizza", "Fertigpizza", {}},
  };
  for (const int proTaste : {40, 100, 150}) {
    for (const Fall& fall : faelle) {
      SCOPED_TRACE(std::string(fall.getippt) + " at " + std::to_string(proTaste) + " ms");
      befehle_.clear();
      FakeWecker uhr;
      SprachTextFeld& f = feld(true, &uhr);
      EXPECT_TRUE(f.eingabe().is_focus());
      for (const char* p = fall.getippt; *p != '\0'; p = g_utf8_next_char(p)) {
        taste(g_utf8_get_char(p));
        uhr.vorruecken(std::chrono::milliseconds(proTaste));
        laufenBisRuhig();
      }
      uhr.vorruecken(1s);
      EXPECT_EQ(f.text(), fall.text);
      EXPECT_EQ(befehle_, fall.befehle);
      EXPECT_FALSE(f.befehlAusstehend());
      if (!fall.befehle.empty())
        EXPECT_EQ(f.eingabe().get_position(), static_cast<int>(controller_->get_length()));
      feld_.reset();
      fenster_.reset();
    }
  }
}

}  // namespace
}  // namespace korvella::test
