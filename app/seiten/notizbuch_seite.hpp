#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtkmm/checkbutton.h>
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entrybuffer.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/label.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/stack.h>

#include "logik/notizbuch_state.hpp"
#include "logik/notizbuch_verwaltung.hpp"
#include "logik/antwort.hpp"
#include "widgets/formular_seite.hpp"
#include "widgets/nachlade_liste.hpp"

namespace korvella {

class SprachTextFeld;

// One entry of the note list: a group heading or a note card.
struct NotizEintrag {
  std::optional<NotizKarte> karte;
  std::string ueberschrift;
  bool grau = false;

  bool operator==(const NotizEintrag&) const = default;
};

// The notebook page: the input row, the note cards, distribute and take-back mode, the progress
// veil, and the notebook management sheet with its dialogs.
class NotizbuchSeite : public FormularSeite, private NotizbuchOberflaeche {
 public:
  explicit NotizbuchSeite(NotizbuchEingaben eingaben);
  ~NotizbuchSeite() override;

  // Ends when the page closes.
  Aufgabe<bool> ende() { return ende_.aufgabe(); }

  NotizbuchPageState& zustand() { return *state_; }
  SprachTextFeld& eingabe() { return *feld_; }
  Gtk::Box& notizListe() { return liste_; }
  // How many entries of the list (headings and cards) have widgets so far.
  std::size_t gebauteEintraege() const { return karten_.gebaut(); }
  // The management sheet while it is open.
  NotizbuchVerwaltungState* verwaltung() { return verwaltung_.get(); }
  void verwaltungOeffnen();

 private:
  // NotizbuchOberflaeche
  void neuZeichnen() override;
  bool istAngezeigt() const override { return !geschlossen(); }
  void zeigeNachricht(const std::string& text, std::chrono::milliseconds dauer) override;
  Aufgabe<std::optional<std::string>> zeigeTextDialog(NotizTextDialog d) override;
  Aufgabe<KonfliktWahl> zeigeKonfliktDialog(KonfliktDialog d) override;
  Aufgabe<std::optional<KopierWahl>> zeigeKopierDialog(KopierDialog d) override;
  Aufgabe<DuplikatWahl> zeigeDuplikatDialog(DuplikatDialog d) override;
  Aufgabe<std::optional<std::filesystem::path>> waehleExportDatei(std::string titel,
                                                                   std::string vorschlag) override;
  Aufgabe<std::optional<std::filesystem::path>> waehleImportDatei(std::string titel) override;

  void zurueck() override;
  void appBarZeichnen_();
  void panelZeichnen_();
  std::unique_ptr<Gtk::Widget> eintrag_(const NotizEintrag& e);
  std::unique_ptr<Gtk::Widget> karte_(const NotizKarte& k);
  void verwaltungZeichnen_();

  Antwort<bool> ende_;
  std::unique_ptr<NotizbuchPageState> state_;
  Glib::RefPtr<Gtk::EntryBuffer> text_ = Gtk::EntryBuffer::create();
  Gtk::Box koerper_{Gtk::ORIENTATION_VERTICAL, 0};
  Gtk::Box aktionen_{Gtk::ORIENTATION_HORIZONTAL, 0};
  Gtk::Box panel_{Gtk::ORIENTATION_VERTICAL, 8};
  Gtk::ComboBoxText supermarktWahl_;
  Gtk::ComboBoxText kategorieWahl_;
  Gtk::Label panelTitel_;
  Gtk::Label zaehler_;
  bool panelFuellen_ = false;
  SprachTextFeld* feld_ = nullptr;
  Gtk::Stack inhalt_;
  Gtk::ScrolledWindow rollen_;
  Gtk::Box liste_{Gtk::ORIENTATION_VERTICAL, 8};
  std::vector<NotizEintrag> eintraege_;
  NachladeListe<NotizEintrag> karten_;
  Gtk::Box leer_{Gtk::ORIENTATION_VERTICAL, 12};
  Gtk::EventBox schleier_;
  Gtk::Label schleierText_;

  std::unique_ptr<NotizbuchVerwaltungState> verwaltung_;
  Modal* verwaltungModal_ = nullptr;
  Gtk::Box* verwaltungZeilen_ = nullptr;
};

}  // namespace korvella
