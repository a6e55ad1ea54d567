// The three online services behind MlTranslator and the cache in front of them.
#include <nlohmann/json.hpp>

#include "logik/dienst_adressen.hpp"
#include "logik/http_client.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "logik/ml_translator.hpp"
#include "models/json_parsen.hpp"

namespace korvella {

namespace {

using Ergebnis = std::optional<std::string>;
using json = Json;

// Sent when no DeepL key is stored: the service then refuses, which ends in "no translation"
// like every other failure.
constexpr const char* kDeeplPlatzhalter = "deepl_api_key_placeholder";

// DeepL wants upper-case codes ("de" -> "DE"); for the five languages and any other code
// alike that is plain ASCII upper-casing.
std::string deeplSprache(const std::string& code) {
  std::string aus = code;
  for (char& c : aus)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return aus;
}

using Uhr = std::chrono::steady_clock;

// The body as JSON, or null when it is none (never throws). Nesting is limited like every JSON
// the program reads, and the request's time limit covers reading the answer too: an answer
// read after `frist` counts as none.
json alsJson(const std::string& koerper, Uhr::time_point frist) {
  json j = jsonParsenOderNichts(koerper).value_or(nullptr);
  if (Uhr::now() > frist) return nullptr;
  return j;
}

}  // namespace

std::chrono::milliseconds MlTranslator::zeitLimit(UebersetzerTyp dienst) {
  return dienst == UebersetzerTyp::mymemory ? _zeitLimitMyMemory : _zeitLimitAndere;
}

void MlTranslator::setZeitLimit(UebersetzerTyp dienst, std::chrono::milliseconds limit) {
  (dienst == UebersetzerTyp::mymemory ? _zeitLimitMyMemory : _zeitLimitAndere) = limit;
}

std::string MlTranslator::_basisAdresse(const char* key) {
  return _prefs ? dienstAdresse(*_prefs, key) : dienstAdresse(key);
}

Aufgabe<Ergebnis> MlTranslator::translate(std::string text, std::string targetLanguage) {
  if (text.empty() || targetLanguage == "de") return Aufgabe<Ergebnis>::fertigMit(Ergebnis(text));
  return _uebersetzeMitCache(std::move(text), "de", std::move(targetLanguage));
}

Aufgabe<Ergebnis> MlTranslator::translateToGerman(std::string text, std::string sourceLanguage) {
  if (text.empty() || sourceLanguage == "de") return Aufgabe<Ergebnis>::fertigMit(Ergebnis(text));
  return _uebersetzeMitCache(std::move(text), std::move(sourceLanguage), "de");
}

Aufgabe<Ergebnis> MlTranslator::_uebersetzeMitCache(std::string text, std::string von,
                                                    std::string nach) {
  const std::string key = von + "_" + nach + "_" + text;
  if (auto it = _onlineCache.find(key); it != _onlineCache.end()) co_return it->second;

  Ergebnis ergebnis;
  switch (_aktuellerUebersetzer) {
    case UebersetzerTyp::mymemory:
      ergebnis = co_await _translateMyMemory(text, von, nach);
      break;
    case UebersetzerTyp::deepl:
      ergebnis = co_await _translateDeepL(text, von, nach);
      break;
    case UebersetzerTyp::libretranslate:
      ergebnis = co_await _translateLibreTranslate(text, von, nach);
      break;
  }
  if (ergebnis) _onlineCache[key] = *ergebnis;
  co_return ergebnis;
}

Aufgabe<Ergebnis> MlTranslator::_translateMyMemory(std::string text, std::string von,
                                                   std::string nach) {
  // The codes are encoded too, so a stored code can never add its own query parameters; for
  // the five languages that changes nothing.
  HttpAnfrage anfrage;
  anfrage.url = adresseMitPfad(_basisAdresse(schluessel::kMymemoryUrl), "get") +
                "?q=" + uriKomponente(text) + "&langpair=" + uriKomponente(von) + "|" +
                uriKomponente(nach);
  anfrage.zeitLimit = zeitLimit(UebersetzerTyp::mymemory);

  const auto frist = Uhr::now() + anfrage.zeitLimit;
  auto antwort = co_await httpSenden(std::move(anfrage));
  if (!antwort || antwort->status != 200) co_return std::nullopt;
  const json j = alsJson(antwort->koerper, frist);
  if (!j.is_object()) co_return std::nullopt;
  const auto daten = j.find("responseData");
  if (daten == j.end() || !daten->is_object()) co_return std::nullopt;
  const auto t = daten->find("translatedText");
  if (t == daten->end() || !t->is_string()) co_return std::nullopt;
  std::string uebersetzt = t->get<std::string>();
  if (uebersetzt.empty()) co_return std::nullopt;
  co_return uebersetzt;
}

Aufgabe<Ergebnis> MlTranslator::_translateDeepL(std::string text, std::string von,
                                                std::string nach) {
  // DeepL takes the key only in the Authorization header now (a key in the form body is
  // refused), which also keeps it out of the body.
  const std::string& key = deeplApiKey();
  HttpAnfrage anfrage;
  anfrage.methode = "POST";
  anfrage.url = adresseMitPfad(_basisAdresse(schluessel::kDeeplUrl), "v2/translate");
  anfrage.kopfzeilen = {
      {"Authorization", std::string("DeepL-Auth-Key ") + (key.empty() ? kDeeplPlatzhalter : key)}};
  anfrage.inhaltsTyp = "application/x-www-form-urlencoded";
  anfrage.koerper = formularKodieren(
      {{"text", text}, {"source_lang", deeplSprache(von)}, {"target_lang", deeplSprache(nach)}});
  anfrage.zeitLimit = zeitLimit(UebersetzerTyp::deepl);
  anfrage.umleitungenFolgen = false;

  const auto frist = Uhr::now() + anfrage.zeitLimit;
  auto antwort = co_await httpSenden(std::move(anfrage));
  if (!antwort || antwort->status != 200) co_return std::nullopt;
  const json j = alsJson(antwort->koerper, frist);
  if (!j.is_object()) co_return std::nullopt;
  const auto liste = j.find("translations");
  if (liste == j.end() || !liste->is_array() || liste->empty()) co_return std::nullopt;
  const json& erste = liste->front();
  if (!erste.is_object()) co_return std::nullopt;
  const auto t = erste.find("text");
  if (t == erste.end() || !t->is_string()) co_return std::nullopt;
  co_return t->get<std::string>();
}

Aufgabe<Ergebnis> MlTranslator::_translateLibreTranslate(std::string text, std::string von,
                                                         std::string nach) {
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  body["q"] = text;
  body["source"] = von;
  body["target"] = nach;
  body["api_key"] = libreApiKey();

  HttpAnfrage anfrage;
  anfrage.methode = "POST";
  anfrage.url = adresseMitPfad(_basisAdresse(schluessel::kLibretranslateUrl), "translate");
  anfrage.inhaltsTyp = "application/json";
  // Broken UTF-8 in a name becomes U+FFFD instead of an exception.
  anfrage.koerper = body.dump(-1, ' ', false, json::error_handler_t::replace);
  anfrage.zeitLimit = zeitLimit(UebersetzerTyp::libretranslate);
  anfrage.umleitungenFolgen = false;

  const auto frist = Uhr::now() + anfrage.zeitLimit;
  auto antwort = co_await httpSenden(std::move(anfrage));
  if (!antwort || antwort->status != 200) co_return std::nullopt;
  const json j = alsJson(antwort->koerper, frist);
  if (!j.is_object()) co_return std::nullopt;
  const auto t = j.find("translatedText");
  if (t == j.end() || !t->is_string()) co_return std::nullopt;
  co_return t->get<std::string>();
}

}  // namespace korvella
