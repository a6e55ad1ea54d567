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

namespace korvella {

class SprachTextFeld;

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
  void karteZeichnen_(const std::vector<NotizKarte>& offen, const std::vector<NotizKarte>& verteilt);
  Gtk::Widget* karte_(const NotizKarte& k);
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
  Gtk::Box leer_{Gtk::ORIENTATION_VERTICAL, 12};
  Gtk::EventBox schleier_;
  Gtk::Label schleierText_;

  // The cards as last drawn and their tick boxes: a tick only updates the boxes, so the cards
  // under the pointer stay the same widgets and quick clicks reach them.
  std::vector<NotizKarte> gezeichnet_;
  std::size_t gezeichnetOffen_ = 0;
  std::string gezeichneteTexte_;
  std::vector<std::pair<std::string, Gtk::CheckButton*>> haken_;
  bool hakenSetzen_ = false;

  std::unique_ptr<NotizbuchVerwaltungState> verwaltung_;
  Modal* verwaltungModal_ = nullptr;
  Gtk::Box* verwaltungZeilen_ = nullptr;
};

}  // namespace korvella
