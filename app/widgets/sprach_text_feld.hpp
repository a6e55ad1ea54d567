#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtkmm/entry.h>
#include <gtkmm/entrybuffer.h>

#include "logik/sprach_text_feld_logik.hpp"
#include "widgets/formular_feld.hpp"

namespace korvella {

// A one-line outlined text field for typing and dictation: a command word at the end of its
// text ("okay", "zurück", "löschen", ...) edits the text and is reported to the page. The
// rules live in SprachTextFeldLogik; this widget feeds it every change of the text.
class SprachTextFeld : public FormularFeld {
 public:
  struct Optionen {
    Glib::ustring beschriftung;
    // Shown while the field is empty.
    std::optional<std::string> hinweis;
    // Takes the keyboard focus when it is first shown.
    bool autofokus = false;
    bool autokorrektur = true;
    // Enter, with the current text.
    std::function<void(const std::string&)> onSubmit;
    // "hinzufuegen" or "zurueck"; empty on pages that do not react to commands.
    SprachTextFeldLogik::BefehlCallback onBefehl;
    SprachTextFeldZeiten zeiten;
    // Runs the delays; GLib's main loop when not set (tests bring a clock of their own).
    Wecker* wecker = nullptr;
  };

  // `controller` holds the text and belongs to the page; the field reads and edits it.
  SprachTextFeld(Glib::RefPtr<Gtk::EntryBuffer> controller, Optionen optionen);
  ~SprachTextFeld() override;

  Gtk::Entry& eingabe() { return eingabe_; }
  std::string text() const { return eingabe_.get_text(); }
  bool befehlAusstehend() const { return logik_ && logik_->befehlAusstehend(); }

 protected:
  void on_map() override;

 private:
  class Zugriff : public SprachTextFeldLogik::TextZugriff {
   public:
    explicit Zugriff(Gtk::Entry& e) : e_(e) {}
    std::string text() const override { return e_.get_text(); }
    void setText(const std::string& text) override { e_.set_text(text); }
    void cursorAnsEnde() override { e_.set_position(-1); }

   private:
    Gtk::Entry& e_;
  };

  Gtk::Entry eingabe_;
  Zugriff zugriff_{eingabe_};
  Optionen optionen_;
  std::unique_ptr<SprachTextFeldLogik> logik_;
  sigc::connection zuhoerer_;
  bool gezeigt_ = false;
};

}  // namespace korvella
