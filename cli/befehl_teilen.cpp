// korvella teilen [--supermarkt NAME] [--qr DATEI.png]
#include <iostream>

#include "befehl.hpp"
#include "druck_laden.hpp"
#include "logik/liste_teilen.hpp"

namespace korvella::cli {

namespace {

// The options are taken out before keineWeiterenOptionen runs, since it rejects whatever option is
// still in the list.
int teilen(std::vector<std::string> args) {
  const auto name = optionNehmen(args, "--supermarkt");
  const auto qr = optionNehmen(args, "--qr");
  keineWeiterenOptionen(args);
  // Drops the separator so that only real arguments count: "teilen --" is accepted, "teilen -- x"
  // is not.
  std::erase(args, std::string("--"));
  if (!args.empty()) throw AufrufFehler("teilen takes no arguments besides its options");
  // "--qr=" yields an empty value instead of none, so it has to be caught here.
  if (qr && qr->empty()) throw AufrufFehler("--qr needs a file name");
  // Done before the lists are loaded; it throws a usage error when the target is refused as one of
  // the program's own files.
  if (qr) exportZielPruefen(*qr);

  int fehlercode = kOk;
  const auto liste = druckListeLaden(name, fehlercode);
  if (!liste) return fehlercode;
  const std::string text = teilenText(*liste);
  if (!qr) {
    std::cout << text;
    return kOk;
  }
  const auto code = qrCode(text);
  // None means the text does not fit into one code; no file has been written at that point.
  if (!code) {
    std::cerr << "korvella: the list is too long for one QR code; share it through a CalDAV "
                 "server instead (korvella sync)\n";
    return kNichtGefunden;
  }
  // An empty string means success, otherwise it is the reason for the failure.
  if (const std::string fehler = qrPngSchreiben(*code, *qr); !fehler.empty()) {
    std::cerr << "korvella: cannot write " << *qr << ": " << fehler << "\n";
    return kNichtGespeichert;
  }
  return kOk;
}

const Registrierung r({"teilen", "the shopping list as plain text, or as a QR code (PNG)",
                       "Usage: korvella teilen [--supermarkt NAME] [--qr DATEI.png]\n\n"
                       "Prints the open articles of the selected supermarket, or of the one\n"
                       "called NAME, in store order: each category a heading, a box per article.\n"
                       "With --qr the same text goes into a QR code a phone camera reads.\n\n"
                       "Exit status 1 when no supermarket is called NAME or the list is too long\n"
                       "for one QR code (use korvella sync then), 3 when a stored list cannot be\n"
                       "read, 4 when the file cannot be written.\n",
                       teilen});

}  // namespace

}  // namespace korvella::cli
