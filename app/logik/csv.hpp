#pragma once

// The one CSV reader and writer of the exchange files (lists and categories).
//
// Reading: cells split at ",", rows end with CR LF; a quoted cell may hold commas, CR, LF and
// doubled quotes. Faulty quoting never fails the read, it is taken as far as possible. An
// unquoted cell that reads as a number is turned into that number's plain text ("007" -> "7",
// "1.50" -> "1.5"); quoted cells stay as written. An empty line is a row of one empty cell.
// Files from spreadsheet programs: a byte-order mark at the start is skipped, and a file with no
// CR LF anywhere has its rows split at LF. In a file that uses CR LF a lone CR or LF stays in
// its cell.
//
// Writing: cells joined by ",", rows by CR LF, nothing after the last row; a cell is quoted only
// when it holds a comma, a double quote, CR or LF (quotes doubled); an empty row is an empty line.

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace korvella::csv {

struct Zelle {
  // As text: for an unquoted number its plain form, else the cell as written.
  std::string text;
  // Written in quotes (also faulty ones): always text, never a number.
  bool zitiert = false;
  // Unquoted and read as a number; `text` then holds the number's plain form.
  bool zahl = false;

  bool operator==(const Zelle&) const = default;
};

using Zeile = std::vector<Zelle>;

// Bounds that keep a hostile or absurd file from taking the machine's memory. A file past any
// of them is refused as a whole; nothing of it is returned.
struct Grenzen {
  std::size_t maxBytes = std::size_t{1} << 30;  // a list with 200 photos is ~270 MB
  std::size_t maxFelderJeZeile = 9'999;
  std::size_t maxZeilen = 1'000'000;
  std::size_t maxZellen = 4'000'000;
};

class Fehler : public std::runtime_error {
 public:
  enum class Art {
    keinUtf8,     // not UTF-8 text (also NUL bytes: binary data)
    zuGross,      // more bytes than allowed
    zuVieleFelder,  // a row of too many cells
    zuVieleZeilen,  // too many rows
    zuVieleZellen,  // too many cells in all
  };
  Fehler(Art art, std::string was, std::size_t grenze = 0, std::size_t zeile = 0)
      : std::runtime_error(std::move(was)), art_(art), grenze_(grenze), zeile_(zeile) {}
  Art art() const { return art_; }
  // The bound that was passed (bytes, cells of a row, rows or cells), for the message.
  std::size_t grenze() const { return grenze_; }
  // The row (from 1) that passed it; 0 for a file too large as a whole.
  std::size_t zeile() const { return zeile_; }

 private:
  Art art_;
  std::size_t grenze_;
  std::size_t zeile_;
};

// Reads the whole text. Throws csv::Fehler when the text is not UTF-8 or passes a bound.
// Time and memory are linear in the text's length.
std::vector<Zeile> lesen(std::string_view text, const Grenzen& grenzen = {});
// The same, handing each row to `zeile` as soon as it is read (it may take the cells), so a
// long file is never held as rows. When it throws, some rows have been handed on already.
void lesenJeZeile(std::string_view text, const std::function<void(Zeile&)>& zeile,
                  const Grenzen& grenzen = {});

// True when `text` is UTF-8 without NUL bytes.
bool istUtf8Text(std::string_view text);

// What a refused file looks like, so its message can name the likely cause: spreadsheet
// programs in German settings save CSV with semicolons and in Windows-1252, some with tabs.
struct Merkmale {
  bool semikolon = false;    // the header line is separated by ";"
  bool tabulator = false;    // ... or by tabs
  bool windows1252 = false;  // not UTF-8, but Windows-1252 text
};
// Looks at the first line that is neither empty nor a section marker ("#ARTIKEL") only; the
// encoding is left out (see windows1252StattUtf8).
Merkmale merkmale(std::string_view text);
// Not UTF-8, but text in Windows-1252. Linear in the text's length.
bool windows1252StattUtf8(std::string_view text);
// Keys of the text table that explain to the user why a file with these features was refused
// and how to save it instead.
std::vector<std::string> hinweisSchluessel(const Merkmale& merkmale);

// The plain text form of an unquoted cell when it reads as a number, else nothing changed:
// whole numbers in decimal without leading zeros or "+", other numbers as the shortest text
// that reads back as the same value, always with a point or exponent ("2.0", "1.5", "1e-7").
// Returns false when the cell is no number.
bool alsZahlNormalisieren(std::string_view zelle, std::string& text);

// Shortest text that reads back as `v`, always with a point or exponent ("2.0", "1.5", "1e-7",
// "1e+21"): how numbers of exchange files are written and how number cells read back.
std::string zahlText(double v);

// Writes rows cell by cell straight into one text, so large cells (photos) are not copied twice.
class Schreiber {
 public:
  // Starts a new row; the first call starts the first row.
  void neueZeile();
  // Appends a cell to the current row (starting one if none was started).
  void zelle(std::string_view inhalt);
  // Appends a cell whose content `anhaengen` writes directly; it must not hold ",", quotes, CR
  // or LF (base64, numbers). Saves the copy for very large cells.
  template <typename F>
  void rohZelle(F&& anhaengen) {
    trenner();
    anhaengen(text_);
  }
  void zeile(const std::vector<std::string>& zellen);

  const std::string& text() const { return text_; }
  std::string fertig() { return std::move(text_); }

 private:
  void trenner();
  std::string text_;
  bool begonnen_ = false;   // any row started
  bool zeileLeer_ = true;   // the current row has no cell yet
};

// All rows as one text.
std::string schreiben(const std::vector<std::vector<std::string>>& zeilen);

}  // namespace korvella::csv
