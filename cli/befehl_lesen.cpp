// korvella lesen TEXT
#include <iostream>

#include <nlohmann/json.hpp>

#include "ausgabe.hpp"
#include "befehl.hpp"
#include "utils/extrahiere_zahl_aus_text.hpp"

namespace korvella::cli {

namespace {

// Shows as JSON how a single note line is understood. The arguments are sorted by hand into
// options and text, exactly one text must remain, and extrahiereZahlAusText splits it into the
// four printed fields. No stored data is loaded.
int lesen(std::vector<std::string> args) {
  // Options only before "--"; after it a text such as "--3 Eier" is taken as it stands.
  std::vector<std::string> texte;
  // Set by the first "--" and not reset, so a second "--" counts as text.
  bool nachTrenner = false;
  for (auto& a : args) {
    if (!nachTrenner && a == "--") {
      nachTrenner = true;
      continue;
    }
    // Two dashes are needed for an option; "-3" or a lone "-" is taken as text.
    if (!nachTrenner && a.size() > 1 && a[0] == '-' && a[1] == '-')
      throw AufrufFehler("unknown option " + a + " (put -- before a text that starts with --)");
    texte.push_back(std::move(a));
  }
  // Unquoted, "lesen 3 Eier" arrives as two texts and is refused.
  if (texte.size() != 1)
    throw AufrufFehler("lesen takes exactly one TEXT (quote a line with blanks), got " +
                       std::to_string(texte.size()));

  const ZahlAusText z = extrahiereZahlAusText(texte[0]);
  nlohmann::ordered_json j;
  j["anzahl"] = z.anzahl;
  // A conditional needs one type for both branches, hence the explicit ordered_json. A missing
  // unit is printed as null and its key stays in the object.
  j["einheit"] = z.einheit ? nlohmann::ordered_json(std::string(mengeneinheitName(*z.einheit)))
                           : nlohmann::ordered_json(nullptr);
  j["menge"] = z.menge ? nlohmann::ordered_json(*z.menge) : nlohmann::ordered_json(nullptr);
  j["name"] = z.name;
  // A line that is not valid UTF-8 still prints; the broken bytes become U+FFFD.
  std::cout << jsonText(j) << "\n";
  return kOk;
}

const Registrierung r(
    {"lesen", "read count, quantity, unit and name out of a note line",
     "Usage: korvella lesen TEXT\n\n"
     "Reads one line of a note as distributing notes to a shopping list does\n"
     "(\"3 Äpfel\", \"zwei Kilogramm Äpfel\", \"2 mal 500 g Mehl\") and prints one\n"
     "JSON object:\n"
     "  {\"anzahl\":2,\"einheit\":\"kilogramm\",\"menge\":1.0,\"name\":\"aepfel\"}\n"
     "anzahl is the number of articles, einheit the unit (or null), menge the\n"
     "quantity in that unit (or null), name the rest of the line. Quote TEXT;\n"
     "put -- before a TEXT that starts with --.\n",
     lesen});

}  // namespace

}  // namespace korvella::cli
