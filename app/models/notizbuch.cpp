/*
 * Converts a notebook to and from JSON, leaving each note to Notiz.
 */
#include "models/notizbuch.hpp"

namespace korvella {

namespace {
constexpr const char* kRecord = "Notizbuch";
}

Json Notizbuch::toJson() const {
  Json j = Json::object();
  j["id"] = id;
  j["name"] = name;
  Json liste = Json::array();
  for (const auto& n : notizen) liste.push_back(n.toJson());
  j["notizen"] = std::move(liste);
  j["erstelltAm"] = zeitAlsIso(erstelltAm);
  j["geaendertAm"] = zeitAlsIso(geaendertAm);
  return j;
}

Notizbuch Notizbuch::fromJson(const Json& j) {
  using namespace json_lesen;
  objekt(j, kRecord);
  Notizbuch b;
  b.id = text(j, kRecord, "id");
  b.name = text(j, kRecord, "name");
  // A missing or null list leaves the notebook without notes. One unreadable note throws out of
  // the loop, and then the whole notebook is not read.
  auto it = j.find("notizen");
  if (it != j.end() && !it->is_null()) {
    if (!it->is_array()) throw JsonFehler(kRecord, "notizen", "expected a list of notes");
    for (const auto& n : *it) b.notizen.push_back(Notiz::fromJson(n));
  }
  // A missing date becomes the time of reading, so a later reading of the same data gives a
  // different one.
  b.erstelltAm = zeitOderNichts(j, kRecord, "erstelltAm").value_or(jetzt());
  b.geaendertAm = zeitOderNichts(j, kRecord, "geaendertAm").value_or(jetzt());
  return b;
}

}  // namespace korvella
