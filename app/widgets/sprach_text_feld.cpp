#include "widgets/sprach_text_feld.hpp"

#include <glibmm/main.h>


namespace korvella {

SprachTextFeld::SprachTextFeld(Glib::RefPtr<Gtk::EntryBuffer> controller, Optionen optionen)
    : FormularFeld(optionen.beschriftung), optionen_(std::move(optionen)) {
  get_style_context()->add_class("sprach-text-feld");
  if (controller) eingabe_.set_buffer(controller);
  feldSetzen(eingabe_);
  eingabe_.set_hexpand(true);
  eingabe_.set_input_purpose(Gtk::INPUT_PURPOSE_FREE_FORM);
  // GTK has no autocorrection of its own; the hints let an input method offer it.
  eingabe_.set_input_hints(optionen_.autokorrektur
                               ? Gtk::INPUT_HINT_SPELLCHECK | Gtk::INPUT_HINT_WORD_COMPLETION
                               : Gtk::INPUT_HINT_NO_SPELLCHECK);
  if (optionen_.hinweis) eingabe_.set_placeholder_text(*optionen_.hinweis);
  eingabe_.signal_activate().connect([this] {
    if (optionen_.onSubmit) optionen_.onSubmit(text());
  });
  logik_ = std::make_unique<SprachTextFeldLogik>(zugriff_, optionen_.onBefehl, optionen_.zeiten,
                                                 optionen_.wecker);
}

SprachTextFeld::~SprachTextFeld() { zuhoerer_.disconnect(); }

void SprachTextFeld::on_map() {
  FormularFeld::on_map();
  if (gezeigt_) return;
  gezeigt_ = true;
  zuhoerer_ = eingabe_.signal_changed().connect([this] { logik_->_onTextChanged(); });
  // Like a tap into the field: the cursor at the end, the text not selected. After the
  // page change has run, since a stack that shows a new page moves the focus on by itself.
  if (optionen_.autofokus) {
    Glib::signal_idle().connect_once(sigc::track_obj(
        [this] {
          eingabe_.grab_focus_without_selecting();
          eingabe_.set_position(-1);
        },
        *this));
  }
}

}  // namespace korvella
