// The update dialog: its texts, "Jetzt aktualisieren" only with a download address, and that
// only its buttons close it.
#include <gtest/gtest.h>
#include <gtkmm.h>

#include "hilfe/hauptschleife.hpp"
#include "seiten/update_dialog.hpp"
#include "test_korvella_page_hilfe.hpp"

namespace korvella::test {
namespace {

class UpdateDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gtkStarten();
    Gtk::Main::init_gtkmm_internals();
    Gtk::Settings::get_default()->property_gtk_enable_animations() = false;
    fenster_ = new Gtk::Window();
    fenster_->set_default_size(800, 600);
    seite_ = Gtk::make_managed<Gtk::Overlay>();
    seite_->add(*Gtk::make_managed<Gtk::Label>("Seite"));
    fenster_->add(*seite_);
    fenster_->show_all();
    laufenBisRuhig();
  }
  void TearDown() override {
    delete fenster_;
    laufenBisRuhig();
  }

  Gtk::Widget* dialog() {
    std::vector<Gtk::Widget*> alle;
    alleFinden(*seite_, alle);
    for (auto* w : alle)
      if (w->get_name() == "update-dialog") return w;
    return nullptr;
  }

  Gtk::Window* fenster_ = nullptr;
  Gtk::Overlay* seite_ = nullptr;
};

// Test the dialog with a download address: both texts, both buttons; "Jetzt aktualisieren"
// answers true and closes it.
TEST_F(UpdateDialogTest, MitDownload) {
  auto antwort = zeigeUpdateDialog(*seite_, UpdateDialog{"1.0.5", "https://example.org/k.tar.gz"});
  laufenBisRuhig();
  ASSERT_NE(dialog(), nullptr);
  EXPECT_TRUE(zeigtText(*dialog(), "Update verfügbar"));
  EXPECT_TRUE(zeigtText(*dialog(), "Eine neue Version (1.0.5) ist verfügbar."));
  EXPECT_TRUE(zeigtText(*dialog(), "Möchten Sie die App jetzt aktualisieren?"));
  ASSERT_NE(knopfMitText(*dialog(), "Später"), nullptr);
  Gtk::Button* jetzt = knopfMitText(*dialog(), "Jetzt aktualisieren");
  ASSERT_NE(jetzt, nullptr);
  EXPECT_FALSE(antwort.fertig());
  jetzt->clicked();
  laufenBisRuhig();
  ASSERT_TRUE(antwort.fertig());
  EXPECT_TRUE(antwort.ergebnis());
  EXPECT_TRUE(laufenBis([&] { return dialog() == nullptr; }));
}

// Test without a download address only "Später" is offered; Escape or a tap beside the dialog
// leave it open; "Später" answers false.
TEST_F(UpdateDialogTest, OhneDownload) {
  auto antwort = zeigeUpdateDialog(*seite_, UpdateDialog{"2.0.0", std::nullopt});
  laufenBisRuhig();
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(knopfMitText(*dialog(), "Jetzt aktualisieren"), nullptr);
  auto* modal = dynamic_cast<Modal*>(dialog()->get_parent());
  ASSERT_NE(modal, nullptr);
  modal->signalAbbrechen().emit();
  laufenBisRuhig();
  EXPECT_NE(dialog(), nullptr);
  EXPECT_FALSE(antwort.fertig());
  knopfMitText(*dialog(), "Später")->clicked();
  laufenBisRuhig();
  ASSERT_TRUE(antwort.fertig());
  EXPECT_FALSE(antwort.ergebnis());
}

// Test a page that goes away with the dialog open answers "Später", so no check waits on.
TEST_F(UpdateDialogTest, SeiteWeg) {
  auto antwort = zeigeUpdateDialog(*seite_, UpdateDialog{"2.0.0", "https://example.org/a"});
  laufenBisRuhig();
  delete fenster_;
  fenster_ = nullptr;
  laufenBisRuhig();
  ASSERT_TRUE(antwort.fertig());
  EXPECT_FALSE(antwort.ergebnis());
}

}  // namespace
}  // namespace korvella::test
