/*
 * Measures a list with pango, places its blocks in columns and pages, and draws the pages with
 * cairo. The constructor does all measuring and placing: it turns the list into blocks with
 * heights, flows them down the columns and keeps each block's page, column and top. zeichneSeite()
 * then builds the same layouts again on the target's own context and draws those of one page at
 * the stored positions. Both passes go through the text helpers in Daten, so a change there
 * affects measuring and drawing alike. pdfSchreiben() runs the layout for A4, collects the PDF in
 * memory and writes the file last.
 */
#include "druck/druck_layout.hpp"

#include <algorithm>
#include <cmath>

#include <cairo-pdf.h>
#include <glib.h>
#include <pango/pangocairo.h>

namespace korvella {

namespace {

// Sizes in points.
constexpr double kTitelAbstand = 14;    // below the title block
// Taken off the bottom of each page before blocks are placed; zeichneSeite() sets the page number
// against the lower edge.
constexpr double kFussHoehe = 18;       // the page number's strip
// The article text starts 16 points in, and artikelText() shortens its wrap width by the same
// amount.
constexpr double kKastenBreite = 16;    // tick box and its gap
constexpr double kKasten = 8.5;
constexpr double kPreisAbstand = 6;
constexpr double kZeilenAbstand = 3;    // between article rows
constexpr double kAbschnittOben = 10;   // above a heading that does not start a column

// Drops the one reference that pango_layout_new() hands out, so a layout is released when its
// owner goes out of scope.
struct LayoutLoeschen {
  void operator()(PangoLayout* l) const { g_object_unref(l); }
};
using Layout = std::unique_ptr<PangoLayout, LayoutLoeschen>;

// List text must pass through here before it enters markup: a bare "&" or "<" in a name would make
// pango reject the whole string. GLib allocates the escaped copy, hence the g_free().
std::string markup(const std::string& text) {
  gchar* e = g_markup_escape_text(text.c_str(), -1);
  std::string s(e);
  g_free(e);
  return s;
}

// Text is measured and drawn at 72 dpi with unhinted metrics, so a point on paper is a unit
// in cairo and measuring on one context matches drawing on another.
void kontextEinrichten(PangoContext* kontext) {
  pango_cairo_context_set_resolution(kontext, 72);
  cairo_font_options_t* optionen = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(optionen, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(optionen, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(kontext, optionen);
  cairo_font_options_destroy(optionen);
}

// `mark` is pango markup, so plain text has to be escaped first. `breite` is in points and becomes
// pango units, 1024 to the point: 252.5 gives 258560. It is held at 1 point or more because a
// negative width would switch wrapping off.
Layout text(PangoContext* kontext, const std::string& mark, const char* schrift, double breite,
            PangoAlignment ausrichtung = PANGO_ALIGN_LEFT) {
  Layout l(pango_layout_new(kontext));
  PangoFontDescription* f = pango_font_description_from_string(schrift);
  pango_layout_set_font_description(l.get(), f);
  // The layout keeps its own copy of the description.
  pango_font_description_free(f);
  pango_layout_set_width(l.get(), static_cast<int>(std::max(1.0, breite) * PANGO_SCALE));
  pango_layout_set_wrap(l.get(), PANGO_WRAP_WORD_CHAR);
  pango_layout_set_alignment(l.get(), ausrichtung);
  pango_layout_set_markup(l.get(), mark.c_str(), -1);
  return l;
}

// The logical height over all wrapped lines, in points. It depends on the wrap width, so that must
// be set before.
double hoehe(PangoLayout* l) {
  int h = 0;
  pango_layout_get_size(l, nullptr, &h);
  return static_cast<double>(h) / PANGO_SCALE;
}

double breiteVon(PangoLayout* l) {
  int b = 0;
  pango_layout_get_size(l, &b, nullptr);
  return static_cast<double>(b) / PANGO_SCALE;
}

// `x` and `y` are the top left corner of the layout, not the baseline of its text.
void zeigen(cairo_t* cr, PangoLayout* l, double x, double y, double grau = 0) {
  cairo_set_source_rgb(cr, grau, grau, grau);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, l);
}

void linie(cairo_t* cr, double x1, double x2, double y, double dicke, double grau) {
  cairo_set_source_rgb(cr, grau, grau, grau);
  cairo_set_line_width(cr, dicke);
  cairo_move_to(cr, x1, y);
  cairo_line_to(cr, x2, y);
  cairo_stroke(cr);
}

const char* const kSchriftTitel = "Sans Bold 20";
const char* const kSchriftUntertitel = "Sans 10";
const char* const kSchriftKopfzeile = "Sans 8.5";
const char* const kSchriftAbschnitt = "Sans Bold 11.5";
const char* const kSchriftArtikel = "Sans 10";
const char* const kSchriftBemerkung = "Sans Italic 8.5";
const char* const kSchriftPreis = "Sans 9";
const char* const kSchriftGesamt = "Sans Bold 11";
const char* const kSchriftFuss = "Sans 8";

}  // namespace

struct DruckLayout::Daten {
  DruckListe liste;
  double breite;
  double hoehe;
  double spaltenBreite;
  // Serves measuring in the constructor; zeichneSeite() creates another context from its target.
  PangoContext* kontext = nullptr;
  // One block per heading, article, total or empty text, with the article it draws.
  struct Block {
    Platz platz;
    // Both pointers lead into `liste` above, so its sections and articles must not be moved or
    // changed while the blocks exist. They are null for the total and the empty text.
    const DruckArtikel* artikel = nullptr;
    const DruckAbschnitt* abschnitt = nullptr;
  };
  std::vector<Block> bloecke;
  std::vector<Platz> plaetze;
  double titelHoehe = 0;
  double kopfzeileHoehe = 0;

  ~Daten() {
    if (kontext != nullptr) g_object_unref(kontext);
  }

  // The article row's layouts: main line (count, name, quantity) with the note below, and the
  // price on the right.
  Layout artikelText(PangoContext* k, const DruckArtikel& a, double preisBreite) const {
    std::string m = "<b>" + markup(a.anzahl) + "</b>  " + markup(a.name);
    if (!a.menge.empty()) m += "  <span foreground=\"#555555\">" + markup(a.menge) + "</span>";
    if (!a.bemerkung.empty())
      m += "\n<span font_desc=\"" + std::string(kSchriftBemerkung) +
           "\" foreground=\"#555555\">" + markup(a.bemerkung) + "</span>";
    return text(k, m, kSchriftArtikel,
                spaltenBreite - kKastenBreite - (preisBreite > 0 ? preisBreite + kPreisAbstand : 0));
  }
  Layout preisText(PangoContext* k, const DruckArtikel& a) const {
    return text(k, markup(a.preis), kSchriftPreis, spaltenBreite, PANGO_ALIGN_LEFT);
  }
  // The price's natural width on one line, found by lifting the wrap width with -1. The result 0
  // stands for no price, and both artikelText() and zeichneSeite() test for it.
  double preisBreite(PangoContext* k, const DruckArtikel& a) const {
    if (a.preis.empty()) return 0;
    auto l = preisText(k, a);
    pango_layout_set_width(l.get(), -1);
    return breiteVon(l.get());
  }
  Layout abschnittText(PangoContext* k, const DruckAbschnitt& s) const {
    return text(k, markup(s.titel), kSchriftAbschnitt, spaltenBreite);
  }
  Layout gesamtText(PangoContext* k) const {
    return text(k, markup(liste.gesamt.value_or("")), kSchriftGesamt, spaltenBreite,
                PANGO_ALIGN_RIGHT);
  }
  Layout leerText(PangoContext* k) const {
    return text(k, "<i>" + markup(liste.leerText) + "</i>", kSchriftArtikel, spaltenBreite);
  }
  Layout titelText(PangoContext* k) const {
    return text(k, markup(liste.titel), kSchriftTitel, breite);
  }
  Layout untertitelText(PangoContext* k) const {
    return text(k, markup(liste.untertitel), kSchriftUntertitel, breite);
  }
  Layout kopfzeileText(PangoContext* k) const {
    return text(k, markup(liste.titel + " \u00B7 " + liste.untertitel), kSchriftKopfzeile, breite);
  }
};

DruckLayout::DruckLayout(DruckListe liste, double breite, double hoehe)
    : d_(std::make_unique<Daten>()) {
  Daten& d = *d_;
  // Moved in before any block is made, since the blocks keep pointers into this copy.
  d.liste = std::move(liste);
  d.breite = breite;
  d.hoehe = hoehe;
  // n columns need n * 220 + (n - 1) * 18 points, hence the gap added on both sides of the
  // division. The A4 area is 523.276 wide: 541.276 / 238 is 2.27, so 2 columns of 252.638 each. An
  // area too narrow for one still gets one.
  spalten_ = std::clamp(
      static_cast<int>(std::floor((breite + kSpaltenAbstand) / (kMinSpaltenBreite + kSpaltenAbstand))),
      1, 3);
  d.spaltenBreite = (breite - (spalten_ - 1) * kSpaltenAbstand) / spalten_;
  d.kontext = pango_font_map_create_context(pango_cairo_font_map_get_default());
  kontextEinrichten(d.kontext);
  PangoContext* k = d.kontext;

  // zeichneSeite() repeats the 2 points between title and subtitle and draws the rule in the
  // middle of kTitelAbstand, so these numbers have to change together.
  d.titelHoehe = ::korvella::hoehe(d.titelText(k).get()) + 2 +
                 ::korvella::hoehe(d.untertitelText(k).get()) + kTitelAbstand;
  d.kopfzeileHoehe = ::korvella::hoehe(d.kopfzeileText(k).get()) + 6;

  // The blocks in reading order with their heights.
  std::vector<Daten::Block> bloecke;
  for (const auto& s : d.liste.abschnitte) {
    // The 5 extra points hold the rule, which is drawn 1.5 below the text, and the space under it.
    bloecke.push_back({{Art::abschnitt, 0, 0, 0, ::korvella::hoehe(d.abschnittText(k, s).get()) + 5},
                       nullptr, &s});
    for (const auto& a : s.artikel) {
      double h = ::korvella::hoehe(d.artikelText(k, a, d.preisBreite(k, a)).get());
      // A row is at least as high as its tick box, even if its text is lower.
      bloecke.push_back({{Art::artikel, 0, 0, 0, std::max(h, kKasten) + kZeilenAbstand}, &a, &s});
    }
  }
  if (d.liste.abschnitte.empty())
    bloecke.push_back({{Art::leer, 0, 0, 0, ::korvella::hoehe(d.leerText(k).get())}, nullptr, nullptr});
  // Of the 8 extra points, the rule sits at 2 and the text starts at 6, which leaves 2 below it.
  if (d.liste.gesamt)
    bloecke.push_back(
        {{Art::gesamt, 0, 0, 0, ::korvella::hoehe(d.gesamtText(k).get()) + 8}, nullptr, nullptr});

  // Flow down the columns, then on to the next page. A heading keeps at least its first
  // article with it; a block taller than a whole column stands alone in one.
  auto oben = [&](int s) { return s == 0 ? d.titelHoehe : d.kopfzeileHoehe; };
  // Places all blocks with `unten` as the lower limit of a column and returns the number of pages.
  // A run overwrites every position of the one before, so it can be repeated with other limits.
  auto fliessen = [&](double unten) {
    int seite = 0;
    int spalte = 0;
    double y = oben(0);
    for (std::size_t i = 0; i < bloecke.size(); ++i) {
      auto& b = bloecke[i];
      // The exact comparison works because y is copied from oben() at the top of a column. A block
      // there is not moved on, so one that is too tall does not leave an empty column behind.
      const bool spaltenAnfang = y == oben(seite);
      double abstand =
          (b.platz.art == Art::abschnitt || b.platz.art == Art::gesamt) && !spaltenAnfang
              ? kAbschnittOben
              : 0;
      double noetig = abstand + b.platz.hoehe;
      // With a limit of 751, a heading of 20 at y = 710 needs 10 + 20 and would fit, but a first
      // article of 18 brings it to 758, so the heading moves on too.
      if (b.platz.art == Art::abschnitt && i + 1 < bloecke.size() &&
          bloecke[i + 1].platz.art == Art::artikel)
        noetig += bloecke[i + 1].platz.hoehe;
      if (!spaltenAnfang && y + noetig > unten) {
        if (++spalte == spalten_) {
          spalte = 0;
          ++seite;
        }
        y = oben(seite);
        // The gap above belongs between blocks and is dropped at the top of the new column.
        abstand = 0;
      }
      b.platz.seite = seite;
      b.platz.spalte = spalte;
      b.platz.y = y + abstand;
      y = b.platz.y + b.platz.hoehe;
    }
    return seite + 1;
  };
  const double unten = hoehe - kFussHoehe;
  int seite = fliessen(unten) - 1;
  // A list that fits on one page is spread evenly over the columns instead of filling the
  // first: the lowest column bottom that still keeps it on one page.
  if (seite == 0 && spalten_ > 1) {
    double tief = oben(0);
    double hoch = unten;
    // `hoch` is a limit known to give one page, at first the full height. Halving ends once the
    // two limits are at most 1 point apart, about ten runs for a range of 700.
    while (hoch - tief > 1) {
      const double mitte = (tief + hoch) / 2;
      (fliessen(mitte) == 1 ? hoch : tief) = mitte;
    }
    // The last try may have been a limit that was too low, so the positions are set once more from
    // `hoch`.
    fliessen(hoch);
  }
  seiten_ = seite + 1;
  d.bloecke = std::move(bloecke);
  for (const auto& b : d.bloecke) d.plaetze.push_back(b.platz);
}

DruckLayout::~DruckLayout() = default;

const std::vector<DruckLayout::Platz>& DruckLayout::plaetze() const { return d_->plaetze; }

void DruckLayout::zeichneSeite(cairo_t* cr, int seite) const {
  const Daten& d = *d_;
  cairo_save(cr);
  PangoContext* k = pango_cairo_create_context(cr);
  kontextEinrichten(k);

  if (seite == 0) {
    auto titel = d.titelText(k);
    zeigen(cr, titel.get(), 0, 0);
    auto unter = d.untertitelText(k);
    zeigen(cr, unter.get(), 0, hoehe(titel.get()) + 2, 0.33);
    linie(cr, 0, d.breite, d.titelHoehe - kTitelAbstand / 2, 1, 0.2);
  } else {
    auto kopf = d.kopfzeileText(k);
    zeigen(cr, kopf.get(), 0, 0, 0.4);
    linie(cr, 0, d.breite, d.kopfzeileHoehe - 3, 0.5, 0.6);
  }

  for (const auto& b : d.bloecke) {
    if (b.platz.seite != seite) continue;
    const double x = b.platz.spalte * (d.spaltenBreite + kSpaltenAbstand);
    const double y = b.platz.y;
    switch (b.platz.art) {
      case Art::abschnitt: {
        auto l = d.abschnittText(k, *b.abschnitt);
        zeigen(cr, l.get(), x, y);
        linie(cr, x, x + d.spaltenBreite, y + hoehe(l.get()) + 1.5, 0.75, 0.55);
        break;
      }
      case Art::artikel: {
        const DruckArtikel& a = *b.artikel;
        const double preisBreite = d.preisBreite(k, a);
        auto l = d.artikelText(k, a, preisBreite);
        // The box sits on the first line's middle.
        PangoRectangle erste;
        // Index 0 gives the first line's height, so a wrapped name or a note does not pull the box
        // down.
        pango_layout_index_to_pos(l.get(), 0, &erste);
        const double mitte = y + (static_cast<double>(erste.height) / PANGO_SCALE) / 2;
        cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
        cairo_set_line_width(cr, 0.9);
        cairo_rectangle(cr, x + 0.5, mitte - kKasten / 2, kKasten, kKasten);
        cairo_stroke(cr);
        zeigen(cr, l.get(), x + kKastenBreite, y);
        if (preisBreite > 0) {
          auto p = d.preisText(k, a);
          // Lifts the wrap width as preisBreite() does; the start computed from that width then
          // puts the price's end on the column's right edge.
          pango_layout_set_width(p.get(), -1);
          zeigen(cr, p.get(), x + d.spaltenBreite - preisBreite, y + 0.5, 0.33);
        }
        break;
      }
      case Art::gesamt: {
        linie(cr, x, x + d.spaltenBreite, y + 2, 0.75, 0.55);
        auto l = d.gesamtText(k);
        zeigen(cr, l.get(), x, y + 6);
        break;
      }
      case Art::leer: {
        auto l = d.leerText(k);
        zeigen(cr, l.get(), x, y, 0.33);
        break;
      }
    }
  }

  auto fuss = text(k, markup(d.liste.seitenText(seite + 1, seiten_)), kSchriftFuss, d.breite,
                   PANGO_ALIGN_CENTER);
  zeigen(cr, fuss.get(), 0, d.hoehe - hoehe(fuss.get()), 0.45);
  g_object_unref(k);
  cairo_restore(cr);
}

std::string pdfSchreiben(const DruckListe& liste, const std::filesystem::path& datei) {
  std::string inhalt;
  auto schreiben = [](void* ziel, const unsigned char* daten, unsigned int laenge) {
    static_cast<std::string*>(ziel)->append(reinterpret_cast<const char*>(daten), laenge);
    return CAIRO_STATUS_SUCCESS;
  };
  // The callback captures nothing, as cairo takes a plain function pointer, and gets the string
  // through `ziel`. `inhalt` must therefore outlive the surface.
  cairo_surface_t* flaeche =
      cairo_pdf_surface_create_for_stream(schreiben, &inhalt, kA4Breite, kA4Hoehe);
  cairo_pdf_surface_set_metadata(flaeche, CAIRO_PDF_METADATA_TITLE,
                                 (liste.titel + " \u00B7 " + liste.untertitel).c_str());
  cairo_pdf_surface_set_metadata(flaeche, CAIRO_PDF_METADATA_CREATOR, "korvella");
  cairo_t* cr = cairo_create(flaeche);
  DruckLayout layout(liste, kA4Breite - 2 * kPdfRand, kA4Hoehe - 2 * kPdfRand);
  for (int s = 0; s < layout.seitenAnzahl(); ++s) {
    cairo_save(cr);
    cairo_translate(cr, kPdfRand, kPdfRand);
    layout.zeichneSeite(cr, s);
    cairo_restore(cr);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  // Finishing writes the rest of the document to `inhalt`, so the status and the bytes are
  // complete only after it.
  cairo_surface_finish(flaeche);
  const cairo_status_t status = cairo_surface_status(flaeche);
  cairo_surface_destroy(flaeche);
  if (status != CAIRO_STATUS_SUCCESS) return cairo_status_to_string(status);

  // Written beside the target and renamed, so a failed write never leaves half a file.
  GError* fehler = nullptr;
  if (!g_file_set_contents(datei.c_str(), inhalt.data(), static_cast<gssize>(inhalt.size()),
                           &fehler)) {
    std::string grund = fehler->message;
    g_error_free(fehler);
    return grund;
  }
  // The empty string means success.
  return {};
}

}  // namespace korvella
