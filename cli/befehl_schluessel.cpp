// korvella schluessel [deepl|libretranslate] [--loeschen]
#include <iostream>
#include <unistd.h>

#include "befehl.hpp"
#include "logik/datei_lesen.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "logik/geheim_speicher.hpp"
#include "logik/ml_translator.hpp"

namespace korvella::cli {

namespace {

// Far more than any service's key; standard input is read no further than this.
constexpr std::size_t kMaxSchluesselBytes = 4096;

// A key file that is there but cannot be used is named, so "(none)" or a failed store is
// never a riddle.
void dateiFehlerMelden() {
  if (auto f = GeheimSpeicher(datenVerzeichnis()).dateiFehler()) std::cerr << "korvella: " << *f << "\n";
}

int schluessel(std::vector<std::string> args) {
  const bool loeschen = schalterNehmen(args, "--loeschen");
  keineWeiterenOptionen(args);
  if (!args.empty()) schreibSperreNehmen();
  MlTranslator::initialize(PraeferenzSpeicher::instanz());
  if (args.empty()) {
    // Only a shortened form is ever shown.
    dateiFehlerMelden();
    std::cout << "deepl: " << geheimnisGekuerztOderKeiner(MlTranslator::deeplApiKey()) << "\n"
              << "libretranslate: " << geheimnisGekuerztOderKeiner(MlTranslator::libreApiKey())
              << "\n";
    return kOk;
  }
  if (args.size() != 1) throw AufrufFehler("schluessel takes one service: deepl or libretranslate");
  auto dienst = uebersetzerTypAusName(args[0]);
  if (!dienst || *dienst == UebersetzerTyp::mymemory)
    throw AufrufFehler("no access key for \"" + args[0] + "\" (deepl or libretranslate)");

  std::string wert;
  if (!loeschen) {
    // Read from standard input, so the key never shows in the process list or shell history.
    if (isatty(STDIN_FILENO)) std::cerr << "Access key for " << args[0] << ": ";
    const DateiGelesen zeile = zeileBegrenztLesen(STDIN_FILENO, kMaxSchluesselBytes);
    if (zeile.zuGross())
      throw AufrufFehler("the key on standard input is longer than " + groessenText(kMaxSchluesselBytes) +
                         "; nothing was stored");
    if (!zeile.ok()) throw AufrufFehler("cannot read standard input: " + zeile.grund);
    wert = zeile.text;
    while (!wert.empty() && (wert.back() == '\r' || wert.back() == ' ')) wert.pop_back();
    if (wert.empty()) throw AufrufFehler("no key given on standard input (use --loeschen to remove)");
  }
  if (!MlTranslator::setApiKey(*dienst, wert)) {
    dateiFehlerMelden();
    std::cerr << "korvella: the key could not be stored\n";
    return kNichtGespeichert;
  }
  return kOk;
}

const Registrierung r({"schluessel", "set or remove the DeepL / LibreTranslate access key",
                       "Usage: korvella schluessel                       show which keys are set\n"
                       "       korvella schluessel deepl|libretranslate  read a key from stdin\n"
                       "       korvella schluessel deepl --loeschen      remove it\n\n"
                       "Keys go to the desktop's secret service, else to a file in the data\n"
                       "directory that only you can read. They are never printed in full.\n\n"
                       "Exit status 4 when the key could not be stored or korvellapp has the data open.\n",
                       schluessel});

}  // namespace

}  // namespace korvella::cli
