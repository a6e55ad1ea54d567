#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/json_fehler.hpp"
#include "utils/geordnete_map.hpp"

namespace korvella {

// Language code -> text; keeps the order in which it was read, so it is written back alike.
using TextMap = GeordneteMap<std::string>;
using TextListenMap = GeordneteMap<std::vector<std::string>>;

Json textMapAlsJson(const std::optional<TextMap>& m);
std::optional<TextMap> textMapAusJson(const Json& j, const char* record, const char* key);

Json textListenMapAlsJson(const std::optional<TextListenMap>& m);
std::optional<TextListenMap> textListenMapAusJson(const Json& j, const char* record,
                                                  const char* key);

}  // namespace korvella
