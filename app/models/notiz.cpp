/*
 * Converts a note to and from JSON and supplies the date readers that notebooks use too.
 */
#include "models/notiz.hpp"

namespace korvella {

namespace {
constexpr const char* kRecord = "Notiz";
}

namespace json_lesen {

// An empty result means there was no text to parse. A text that is no date throws, so bad data is
// not mistaken for a missing date.
std::optional<Zeitpunkt> zeitOderNichts(const Json& j, const char* record, const char* key) {
  auto t = textOderNichts(j, record, key);
  if (!t) return std::nullopt;
  auto z = zeitAusIso(*t);
  if (!z) throw JsonFehler(record, key, "\"" + *t + "\" is not an ISO 8601 date");
  return z;
}

Zeitpunkt zeit(const Json& j, const char* record, const char* key) {
  auto z = zeitOderNichts(j, record, key);
  if (!z) throw JsonFehler(record, key, "missing");
  return *z;
}

}  // namespace json_lesen

Json Notiz::toJson() const {
  Json j = Json::object();
  j["id"] = id;
  j["text"] = text;
  j["erstelltAm"] = zeitAlsIso(erstelltAm);
  j["istVerteilt"] = istVerteilt;
  return j;
}

Notiz Notiz::fromJson(const Json& j) {
  using namespace json_lesen;
  objekt(j, kRecord);
  Notiz n;
  // The qualification is needed because inside Notiz the member `text` hides the function that the
  // using directive brings in.
  n.id = json_lesen::text(j, kRecord, "id");
  n.text = json_lesen::text(j, kRecord, "text");
  n.erstelltAm = zeit(j, kRecord, "erstelltAm");
  n.istVerteilt = wahrheit(j, kRecord, "istVerteilt", false);
  return n;
}

}  // namespace korvella
