// korvella uebersetzen [--nach-deutsch] [--dienst NAME] TEXT SPRACHE
#include <algorithm>
#include <iostream>

#include <glib.h>

#include "befehl.hpp"
#include "logik/aufgabe.hpp"
#include "logik/ml_translator.hpp"
#include "logik/praeferenz_speicher.hpp"

namespace korvella::cli {

namespace {

// A language code as the services know it ("en", "pt-BR"); anything else is a typing error,
// not something to send.
bool istSprachcode(const std::string& s) {
  if (s.size() < 2 || s.size() > 16) return false;
  if (!((s[0] >= 'a' && s[0] <= 'z') || (s[0] >= 'A' && s[0] <= 'Z'))) return false;
  for (char c : s) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

// The server's text without control characters: escape sequences, carriage returns or NUL
// must not reach the terminal, nor bidirectional controls that show it reversed. Broken UTF-8
// becomes U+FFFD.
std::string ohneSteuerzeichen(const std::string& text) {
  std::string aus;
  const char* p = text.data();
  const char* ende = p + text.size();
  while (p < ende) {
    const char* gueltigBis = nullptr;
    g_utf8_validate(p, ende - p, &gueltigBis);
    for (const char* q = p; q < gueltigBis; q = g_utf8_next_char(q)) {
      const gunichar c = g_utf8_get_char(q);
      const bool bidi = c == 0x061C || c == 0x200E || c == 0x200F ||
                        (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
      if (!g_unichar_iscntrl(c) && !bidi) aus.append(q, static_cast<size_t>(g_utf8_next_char(q) - q));
    }
    p = gueltigBis;
    if (p < ende) {
      if (*p != '\0') aus += "\uFFFD";  // NUL is a control character too; it stops the check
      ++p;
    }
  }
  return aus;
}

int uebersetzen(std::vector<std::string> args) {
  const bool nachDeutsch = schalterNehmen(args, "--nach-deutsch");
  const auto dienstName = optionNehmen(args, "--dienst");
  keineWeiterenOptionen(args);
  if (auto it = std::find(args.begin(), args.end(), "--"); it != args.end()) args.erase(it);
  if (args.size() != 2) throw AufrufFehler("uebersetzen takes TEXT SPRACHE (see --help)");
  const std::string& text = args[0];
  const std::string& sprache = args[1];
  if (!istSprachcode(sprache))
    throw AufrufFehler("\"" + sprache + "\" is not a language code (de, pl, en, cs, nl, ...)");

  std::optional<UebersetzerTyp> dienst;
  if (dienstName) {
    dienst = uebersetzerTypAusName(*dienstName);
    if (!dienst)
      throw AufrufFehler("unknown service \"" + *dienstName +
                         "\" (mymemory, deepl, libretranslate)");
  }

  MlTranslator::initialize(PraeferenzSpeicher::instanz());
  // For this call only; the stored choice stays as it is.
  if (dienst) MlTranslator::_aktuellerUebersetzer = *dienst;

  auto ergebnis = warteBlockierend(nachDeutsch ? MlTranslator::translateToGerman(text, sprache)
                                               : MlTranslator::translate(text, sprache));
  if (!ergebnis) {
    std::cerr << "korvella: " << uebersetzerAnzeigeName(MlTranslator::_aktuellerUebersetzer)
              << " gave no translation (no connection, time-out, refused or unreadable answer)\n";
    return kNichtGefunden;
  }
  std::cout << ohneSteuerzeichen(*ergebnis) << "\n";
  return kOk;
}

const Registrierung r(
    {"uebersetzen", "translate a name with the online service",
     "Usage: korvella uebersetzen [--nach-deutsch] [--dienst NAME] TEXT SPRACHE\n\n"
     "Translates the German TEXT into SPRACHE (pl, en, cs, nl, ...) with the online\n"
     "translation service chosen in korvellapp and prints the result.\n\n"
     "  --nach-deutsch  translate TEXT from SPRACHE into German instead\n"
     "  --dienst NAME   use mymemory, deepl or libretranslate for this call only\n\n"
     "German on both sides, or an empty TEXT, prints TEXT unchanged without asking.\n"
     "The service addresses are the settings mymemory_url, deepl_url and\n"
     "libretranslate_url; the access keys come from the secret store.\n\n"
     "Exit status 1 when the service gives no translation, 2 on bad use.\n",
     uebersetzen});

}  // namespace

}  // namespace korvella::cli
