#pragma once

#include <string_view>

namespace korvella {

// The program's own version and how a published one compares with it.
struct AppVersion {
  static constexpr std::string_view version = "1.0.4";

  // True when `remote` is a later version than ours. Both are read as dot-separated whole
  // numbers; only the first three parts count. Anything else (fewer than three parts, a part
  // that is not a number, such as "1.0.5-beta") is never newer.
  static bool isNewer(std::string_view remote);
  // The same against another own version (tests, the companion).
  static bool isNewer(std::string_view eigene, std::string_view remote);
};

}  // namespace korvella
