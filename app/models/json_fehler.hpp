#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace korvella {

using Json = nlohmann::ordered_json;

// A record could not be read from its JSON form. Names the record and the key so that a
// damaged stored list can be reported in plain words.
class JsonFehler : public std::runtime_error {
 public:
  JsonFehler(std::string record, std::string key, const std::string& grund);

  const std::string& record() const { return record_; }
  const std::string& key() const { return key_; }

 private:
  std::string record_;
  std::string key_;
};

// Reading helpers shared by the records' fromJson. Each throws JsonFehler naming record and key.
namespace json_lesen {

const Json& objekt(const Json& j, const char* record);
std::string text(const Json& j, const char* record, const char* key);
std::optional<std::string> textOderNichts(const Json& j, const char* record, const char* key);
long long ganzzahl(const Json& j, const char* record, const char* key, long long standard);
std::optional<long long> ganzzahlOderNichts(const Json& j, const char* record, const char* key);
std::optional<double> zahlOderNichts(const Json& j, const char* record, const char* key);
bool wahrheit(const Json& j, const char* record, const char* key, bool standard);
std::vector<std::string> textListe(const Json& j, const char* record, const char* key);

}  // namespace json_lesen

}  // namespace korvella
