/*
 * Builds the article form once, top to bottom, in its constructor; afterwards the pages work on
 * the fields through the accessors. The fields are members or held by unique_ptr, so the form owns
 * them and the column merely arranges them. The `Aufbau` is read during construction and not kept,
 * so its texts and language list stay as they were then.
 */
#include "widgets/formular_artikel.hpp"

namespace korvella {

ArtikelFormular::ArtikelFormular(const Aufbau& a)
    : kategorie_(a.text("kategorie")),
      anzahl_(a.text("anzahl"), Gtk::INPUT_PURPOSE_DIGITS),
      preis_(a.text("preis"), Gtk::INPUT_PURPOSE_NUMBER),
      menge_(a.text("menge"), Gtk::INPUT_PURPOSE_NUMBER),
      einheit_(a.text("einheit")),
      foto_(a.text("foto_hinzufuegen")),
      standardprodukt_(a.text("als_standardprodukt")) {
  get_style_context()->add_class("artikel-formular");
  set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  set_vexpand(true);
  spalte_.set_margin_start(16);
  spalte_.set_margin_end(16);
  spalte_.set_margin_top(16);
  spalte_.set_margin_bottom(24);
  add(spalte_);

  auto feld = [&](const std::string& beschriftung, std::optional<std::string> hinweis,
                  bool autofokus, const char* name) {
    SprachTextFeld::Optionen o;
    o.beschriftung = beschriftung;
    o.hinweis = std::move(hinweis);
    o.autofokus = autofokus;
    o.autokorrektur = a.autokorrektur;
    auto f = std::make_unique<SprachTextFeld>(Gtk::EntryBuffer::create(), std::move(o));
    f->eingabe().set_name(name);
    return f;
  };

  name_ = feld(a.text("artikelname_de"), std::nullopt, true, "artikel-name-de");
  spalte_.pack_start(*name_, Gtk::PACK_SHRINK);
  for (const SprachFeld& s : a.sprachFelder) {
    // The joined name is a temporary that lives until this call ends, which suffices because
    // feld() passes it straight to set_name().
    auto f = feld(s.beschriftung, s.hinweis, false, ("artikel-name-" + s.code).c_str());
    spalte_.pack_start(*f, Gtk::PACK_SHRINK);
    // Moved last, since packing still needs `f`. Codes must be unique: a repeated one would
    // destroy the earlier field.
    sprachNamen_[s.code] = std::move(f);
  }

  kategorie_.auswahl().set_name("kategorie");
  spalte_.pack_start(kategorie_, Gtk::PACK_SHRINK);

  anzahl_.eingabe().set_name("anzahl");
  preis_.eingabe().set_name("preis");
  spalte_.pack_start(*formularZeile(anzahl_, preis_), Gtk::PACK_SHRINK);

  menge_.eingabe().set_name("menge");
  einheit_.auswahl().set_name("einheit");
  std::vector<AuswahlFormularFeld::Eintrag> einheiten;
  for (const EinheitEintrag& e : einheitAuswahl()) {
    // The entry's value is the same unit name that einheitWert() returns, so a stored unit finds
    // its entry.
    einheiten.push_back({std::string(mengeneinheitName(e.wert)), e.text});
  }
  einheit_.setEintraege(einheiten);
  spalte_.pack_start(*formularZeile(menge_, einheit_), Gtk::PACK_SHRINK);

  bemerkung_ = feld(a.text("bemerkung"), std::nullopt, false, "bemerkung");
  spalte_.pack_start(*bemerkung_, Gtk::PACK_SHRINK);

  spalte_.pack_start(foto_, Gtk::PACK_SHRINK);

  standardprodukt_.set_name("als-standardprodukt");
  standardprodukt_.get_style_context()->add_class("formular-haken");
  // The check box exists either way, so standardprodukt() stays usable on a page that does not
  // show it.
  if (a.standardproduktHaken) spalte_.pack_start(standardprodukt_, Gtk::PACK_SHRINK);

  show_all();
}

SprachTextFeld* ArtikelFormular::sprachName(const std::string& code) {
  // Looks up with find() because operator[] would add a null field for an unknown code, which
  // sprachNamen() would then expose.
  auto it = sprachNamen_.find(code);
  return it == sprachNamen_.end() ? nullptr : it->second.get();
}

std::optional<std::string> ArtikelFormular::einheitWert(const std::optional<Mengeneinheit>& e) {
  if (!e) return std::nullopt;
  return std::string(mengeneinheitName(*e));
}

std::optional<Mengeneinheit> ArtikelFormular::einheitAus(const std::string& wert) {
  return mengeneinheitAusName(wert);
}

}  // namespace korvella
