/*
 * Reads typed fields out of JSON objects and turns each mismatch into an exception that names the
 * record and key. The readers share one lookup, which treats an absent key and an explicit null
 * alike; they differ in whether that means an error, an empty optional, a default or an empty
 * list. Types are not converted, so the string "5" is refused where a number is wanted.
 */
#include "models/json_fehler.hpp"

#include <limits>

namespace korvella {

// The base class is built first and copies both names into the message before they are moved into
// the members. Record "Artikel" with key "menge" and reason "missing" reads: Artikel, key "menge":
// missing.
JsonFehler::JsonFehler(std::string record, std::string key, const std::string& grund)
    : std::runtime_error(key.empty() ? record + ": " + grund
                                     : record + ", key \"" + key + "\": " + grund),
      record_(std::move(record)),
      key_(std::move(key)) {}

namespace json_lesen {

namespace {

// The pointer leads into `j` and is good only while `j` lives unchanged.
const Json* wert(const Json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return nullptr;
  return &*it;
}

}  // namespace

const Json& objekt(const Json& j, const char* record) {
  if (!j.is_object()) throw JsonFehler(record, "", "expected a JSON object");
  return j;
}

std::string text(const Json& j, const char* record, const char* key) {
  const Json* w = wert(j, key);
  if (!w) throw JsonFehler(record, key, "missing");
  if (!w->is_string()) throw JsonFehler(record, key, "expected a string");
  return w->get<std::string>();
}

std::optional<std::string> textOderNichts(const Json& j, const char* record, const char* key) {
  const Json* w = wert(j, key);
  if (!w) return std::nullopt;
  if (!w->is_string()) throw JsonFehler(record, key, "expected a string or null");
  return w->get<std::string>();
}

std::optional<long long> ganzzahlOderNichts(const Json& j, const char* record, const char* key) {
  const Json* w = wert(j, key);
  if (!w) return std::nullopt;
  // The parser stores non-negative integers as unsigned. Without this branch 9223372036854775808,
  // one above the largest long long, would turn negative in the conversion below.
  if (w->is_number_unsigned()) {
    auto u = w->get<unsigned long long>();
    if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
      throw JsonFehler(record, key, "number out of range");
    return static_cast<long long>(u);
  }
  // A number written as 3.0 is a floating-point value and is refused too.
  if (!w->is_number_integer()) throw JsonFehler(record, key, "expected an integer");
  return w->get<long long>();
}

long long ganzzahl(const Json& j, const char* record, const char* key, long long standard) {
  return ganzzahlOderNichts(j, record, key).value_or(standard);
}

std::optional<double> zahlOderNichts(const Json& j, const char* record, const char* key) {
  const Json* w = wert(j, key);
  if (!w) return std::nullopt;
  if (!w->is_number()) throw JsonFehler(record, key, "expected a number or null");
  return w->get<double>();
}

bool wahrheit(const Json& j, const char* record, const char* key, bool standard) {
  const Json* w = wert(j, key);
  if (!w) return standard;
  if (!w->is_boolean()) throw JsonFehler(record, key, "expected true or false");
  return w->get<bool>();
}

std::vector<std::string> textListe(const Json& j, const char* record, const char* key) {
  const Json* w = wert(j, key);
  std::vector<std::string> liste;
  if (!w) return liste;
  if (!w->is_array()) throw JsonFehler(record, key, "expected a list of strings");
  liste.reserve(w->size());
  for (const auto& e : *w) {
    // One wrong element rejects the whole list; nothing is skipped silently.
    if (!e.is_string()) throw JsonFehler(record, key, "expected a list of strings");
    liste.push_back(e.get<std::string>());
  }
  return liste;
}

}  // namespace json_lesen

}  // namespace korvella
