// The three online services behind MlTranslator and the cache in front of them.
#include <cctype>
#include <charconv>

#include <glib.h>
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

// Sends the request; the answer's JSON, null for anything but a readable 200 in time.
Aufgabe<json> jsonAnfrage(HttpAnfrage anfrage) {
  const auto frist = Uhr::now() + anfrage.zeitLimit;
  auto senden = httpSenden(std::move(anfrage));
  auto antwort = co_await senden;
  if (!antwort || antwort->status != 200) co_return json(nullptr);
  co_return alsJson(antwort->koerper, frist);
}

// The member `key` of an object, or null for a missing one or a value that is no object.
const json* glied(const json* j, const char* key) {
  if (j == nullptr || !j->is_object()) return nullptr;
  const auto it = j->find(key);
  return it == j->end() ? nullptr : &*it;
}

// A string value as text; none for anything else. Servers are free to send any type.
Ergebnis alsText(const json* j) {
  if (j == nullptr || !j->is_string()) return std::nullopt;
  return j->get<std::string>();
}

// UTF-8 of one code point; nothing for what no name may hold (NUL, controls, surrogates).
std::string utf8(unsigned long cp) {
  if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return {};
  char puffer[6];
  return std::string(puffer, static_cast<size_t>(g_unichar_to_utf8(static_cast<gunichar>(cp), puffer)));
}

// Services answer with HTML now and then ("<b>Apples</b>", "Rock &amp; Roll", "&#39;"): an
// answer becomes a name, so tags go and entities become their characters. A "<" that starts
// no tag ("<3") stays.
std::string ohneMarkup(std::string_view text) {
  std::string ohneTags;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      const size_t n = i + 1 < text.size() && text[i + 1] == '/' ? i + 2 : i + 1;
      const bool tag = n < text.size() && std::isalpha(static_cast<unsigned char>(text[n]));
      const size_t ende = text.find('>', i);
      if (tag && ende != std::string_view::npos) {
        i = ende;
        continue;
      }
    }
    ohneTags += text[i];
  }
  static const std::pair<std::string_view, std::string_view> kNamen[] = {
      {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
  std::string ergebnis;
  for (size_t i = 0; i < ohneTags.size(); ++i) {
    const size_t semikolon = ohneTags[i] == '&' ? ohneTags.find(';', i) : std::string::npos;
    if (semikolon == std::string::npos || semikolon - i > 10) {
      ergebnis += ohneTags[i];
      continue;
    }
    const std::string_view name = std::string_view(ohneTags).substr(i + 1, semikolon - i - 1);
    std::optional<std::string> zeichen;
    if (name.size() > 1 && name[0] == '#') {
      const bool hex = name[1] == 'x' || name[1] == 'X';
      const std::string_view ziffern = name.substr(hex ? 2 : 1);
      unsigned long cp = 0;
      auto [ende, fehler] = std::from_chars(ziffern.data(), ziffern.data() + ziffern.size(), cp, hex ? 16 : 10);
      if (!ziffern.empty() && fehler == std::errc{} && ende == ziffern.data() + ziffern.size()) zeichen = utf8(cp);
    } else {
      for (const auto& [n, z] : kNamen)
        if (name == n) zeichen = std::string(z);
    }
    if (!zeichen) {
      ergebnis += ohneTags[i];
      continue;
    }
    ergebnis += *zeichen;
    i = semikolon;
  }
  return ergebnis;
}

}  // namespace

std::chrono::milliseconds MlTranslator::zeitLimit(UebersetzerTyp dienst) {
  return dienst == UebersetzerTyp::mymemory ? _zeitLimitMyMemory : _zeitLimitAndere;
}

void MlTranslator::setZeitLimit(UebersetzerTyp dienst, std::chrono::milliseconds limit) {
  (dienst == UebersetzerTyp::mymemory ? _zeitLimitMyMemory : _zeitLimitAndere) = limit;
}

std::string MlTranslator::_basisAdresse(const char* key) {
  // Before initialize() there is no store to ask: the documented default.
  return _prefs ? dienstAdresse(*_prefs, key) : std::string(standardAdresse(key));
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
  if (ergebnis && !ergebnis->empty()) {
    ergebnis = ohneMarkup(*ergebnis);
    if (ergebnis->empty()) ergebnis.reset();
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

  auto senden = jsonAnfrage(std::move(anfrage));
  const json j = co_await senden;
  Ergebnis uebersetzt = alsText(glied(glied(&j, "responseData"), "translatedText"));
  if (uebersetzt && uebersetzt->empty()) co_return std::nullopt;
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

  auto senden = jsonAnfrage(std::move(anfrage));
  const json j = co_await senden;
  const json* liste = glied(&j, "translations");
  if (liste == nullptr || !liste->is_array() || liste->empty()) co_return std::nullopt;
  co_return alsText(glied(&liste->front(), "text"));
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

  auto senden = jsonAnfrage(std::move(anfrage));
  const json j = co_await senden;
  co_return alsText(glied(&j, "translatedText"));
}

}  // namespace korvella
