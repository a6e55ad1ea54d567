#include "logik/ml_translator.hpp"

#include <memory>

#include "logik/geheim_speicher.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "logik/praeferenz_speicher.hpp"

namespace korvella {

namespace {

struct Dienst {
  UebersetzerTyp typ;
  std::string_view name;
  std::string_view anzeige;
};

constexpr Dienst kDienste[] = {
    {UebersetzerTyp::mymemory, "mymemory", "MyMemory"},
    {UebersetzerTyp::deepl, "deepl", "DeepL"},
    {UebersetzerTyp::libretranslate, "libretranslate", "LibreTranslate"},
};

// Names under which the keys sit in the secret store (and sat in the preference store).
constexpr const char* kGeheimDeepl = "deepl_api_key";
constexpr const char* kGeheimLibre = "libre_api_key";

GeheimSpeicher& standardGeheimSpeicher() {
  static auto g = std::make_unique<GeheimSpeicher>(datenVerzeichnis());
  return *g;
}

}  // namespace

std::string_view uebersetzerTypName(UebersetzerTyp t) {
  return kDienste[static_cast<int>(t)].name;
}

std::optional<UebersetzerTyp> uebersetzerTypAusName(std::string_view name) {
  for (const auto& d : kDienste)
    if (d.name == name) return d.typ;
  return std::nullopt;
}

std::string_view uebersetzerAnzeigeName(UebersetzerTyp t) {
  return kDienste[static_cast<int>(t)].anzeige;
}

void MlTranslator::initialize(PraeferenzSpeicher& prefs) { initialize(prefs, standardGeheimSpeicher()); }

void MlTranslator::initialize(PraeferenzSpeicher& prefs, GeheimSpeicher& geheim) {
  if (_initialized) return;
  _prefs = &prefs;
  _geheim = &geheim;
  if (auto typ = prefs.getString(schluessel::kUebersetzerTyp))
    _aktuellerUebersetzer = uebersetzerTypAusName(*typ).value_or(UebersetzerTyp::mymemory);

  // Keys once kept in clear text move to the secret store; the clear copy goes only after the
  // secret store has taken it, so a key is never lost.
  bool entfernt = false;
  for (const char* key : {schluessel::kDeeplApiKey, schluessel::kLibreApiKey}) {
    auto klar = prefs.getString(key);
    if (!klar) continue;
    if (klar->empty() || geheim.schreiben(key, *klar)) {
      try {
        prefs.remove(key);
        entfernt = true;
      } catch (const SpeicherFehler&) {
        // Stays where it was; the next start tries again.
      }
    }
    if (std::string(key) == schluessel::kDeeplApiKey) _deeplApiKey = *klar;
    else _libreApiKey = *klar;
  }
  // The removed row still sits in a freed page and in the store's log, until a clean close or,
  // after a crash, indefinitely.
  if (entfernt) prefs.spurenBeseitigen();
  _initialized = true;
}

void MlTranslator::setUebersetzer(UebersetzerTyp typ) {
  _aktuellerUebersetzer = typ;
  // Before initialize() there is no store: the choice holds for this run only.
  if (!_prefs) return;
  _prefs->setString(schluessel::kUebersetzerTyp, std::string(uebersetzerTypName(typ)));
}

const std::string& MlTranslator::schluessel(std::optional<std::string>& zwischenspeicher,
                                            const char* name) {
  if (!zwischenspeicher) {
    GeheimSpeicher& g = _geheim ? *_geheim : standardGeheimSpeicher();
    zwischenspeicher = g.lesen(name).value_or("");
  }
  return *zwischenspeicher;
}

const std::string& MlTranslator::deeplApiKey() { return schluessel(_deeplApiKey, kGeheimDeepl); }
const std::string& MlTranslator::libreApiKey() { return schluessel(_libreApiKey, kGeheimLibre); }

bool MlTranslator::setApiKey(UebersetzerTyp dienst, const std::string& wert) {
  GeheimSpeicher& g = _geheim ? *_geheim : standardGeheimSpeicher();
  const char* name = dienst == UebersetzerTyp::deepl ? kGeheimDeepl : kGeheimLibre;
  if (dienst == UebersetzerTyp::mymemory) return false;
  const bool ok = wert.empty() ? g.loeschen(name) : g.schreiben(name, wert);
  if (ok) (dienst == UebersetzerTyp::deepl ? _deeplApiKey : _libreApiKey) = wert;
  return ok;
}

void MlTranslator::zuruecksetzen() {
  _aktuellerUebersetzer = UebersetzerTyp::mymemory;
  _initialized = false;
  _deeplApiKey.reset();
  _libreApiKey.reset();
  _prefs = nullptr;
  _geheim = nullptr;
  _onlineCache.clear();
  _zeitLimitMyMemory = std::chrono::milliseconds(10000);
  _zeitLimitAndere = std::chrono::milliseconds(15000);
}

}  // namespace korvella
