// korvella drucken [--supermarkt NAME] --pdf DATEI
#include <iostream>

#include "befehl.hpp"
#include "druck/druck_layout.hpp"
#include "laden.hpp"
#include "druck_laden.hpp"

namespace korvella::cli {

namespace {

// Writes one supermarket's list to a PDF file. The options are taken out of args first, so
// whatever is left over is an error, and the target path goes through exportZielPruefen before any
// list is loaded. druckListeLaden gives either a list for pdfSchreiben or nothing, in which case
// the exit status it left in fehlercode is returned.
int drucken(std::vector<std::string> args) {
  const auto name = optionNehmen(args, "--supermarkt");
  const auto pdf = optionNehmen(args, "--pdf");
  keineWeiterenOptionen(args);
  std::erase(args, std::string("--"));
  if (!args.empty()) throw AufrufFehler("drucken takes no arguments besides its options");
  // An empty value, as in --pdf "", is refused like a missing option.
  if (!pdf || pdf->empty()) throw AufrufFehler("drucken needs --pdf DATEI");
  exportZielPruefen(*pdf);

  int fehlercode = kOk;
  const auto liste = druckListeLaden(name, fehlercode);
  if (!liste) return fehlercode;
  // pdfSchreiben returns its error as text; an empty text means the file was written.
  if (auto fehler = pdfSchreiben(*liste, *pdf); !fehler.empty()) {
    std::cerr << "korvella: cannot write " << *pdf << ": " << fehler << "\n";
    return kNichtGespeichert;
  }
  return kOk;
}

const Registrierung r({"drucken", "write a supermarket's shopping list as a printable PDF",
                       "Usage: korvella drucken [--supermarkt NAME] --pdf DATEI\n\n"
                       "Writes the open articles of the selected supermarket, or of the\n"
                       "supermarket called NAME, as the print dialog of korvellapp lays them\n"
                       "out: grouped by category in that supermarket's order, with tick boxes,\n"
                       "in the interface language, on A4 pages.\n\n"
                       "Exit status 1 when no supermarket is called NAME, 3 when a stored list\n"
                       "cannot be read, 4 when the file cannot be written (an existing file is\n"
                       "then left as it was).\n",
                       drucken});

}  // namespace

}  // namespace korvella::cli
