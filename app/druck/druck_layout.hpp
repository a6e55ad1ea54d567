#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <cairo.h>

#include "logik/druck_liste.hpp"

namespace korvella {

// The page layout of a printed list: a title with the supermarket and the date, per category a
// heading and per article a tick box, count, name, quantity, note and price, flowing down as
// many columns as fit the page's width, the total at the end and the page number at the foot.
// Sizes are in points; drawing happens at the origin of the printable area. Cairo and pango
// only, so the companion draws the same pages as the print dialog.
class DruckLayout {
 public:
  // `breite` and `hoehe`: the printable area.
  DruckLayout(DruckListe liste, double breite, double hoehe);
  ~DruckLayout();
  DruckLayout(const DruckLayout&) = delete;
  DruckLayout& operator=(const DruckLayout&) = delete;

  int seitenAnzahl() const { return seiten_; }
  int spalten() const { return spalten_; }
  // `seite` counts from 0.
  void zeichneSeite(cairo_t* cr, int seite) const;

  // Where each block landed, for tests: its kind, page, column and top.
  enum class Art { abschnitt, artikel, gesamt, leer };
  struct Platz {
    Art art;
    int seite;
    int spalte;
    double y;
    double hoehe;
  };
  const std::vector<Platz>& plaetze() const;

  static constexpr double kMinSpaltenBreite = 220;
  static constexpr double kSpaltenAbstand = 18;

 private:
  struct Daten;
  std::unique_ptr<Daten> d_;
  int seiten_ = 1;
  int spalten_ = 1;
};

// A4 with 36-point margins, as the companion writes it.
inline constexpr double kA4Breite = 595.276;
inline constexpr double kA4Hoehe = 841.89;
inline constexpr double kPdfRand = 36;

// Writes the list as a PDF file. The file is replaced only once the whole document is
// ready; on failure it is left as it was and the reason returned.
std::string pdfSchreiben(const DruckListe& liste, const std::filesystem::path& datei);

}  // namespace korvella
