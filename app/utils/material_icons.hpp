#pragma once

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "utils/material_icons_tabelle.hpp"

namespace korvella {

// The code point of a Material icon by its Material name ("shopping_cart"), or nothing. These
// are the numbers a category keeps in iconCodePoint.
constexpr std::optional<char32_t> materialIconSuchen(std::string_view name) {
  const auto* ende = std::end(kMaterialIcons);
  const auto* it = std::lower_bound(
      std::begin(kMaterialIcons), ende, name,
      [](const MaterialIconEintrag& e, std::string_view n) { return e.name < n; });
  if (it != ende && it->name == name) return it->codePoint;
  return std::nullopt;
}

// For names written in the code: a misspelt name fails to compile instead of drawing nothing.
consteval char32_t materialIcon(std::string_view name) {
  const auto cp = materialIconSuchen(name);
  if (!cp) throw "unknown Material icon name";
  return *cp;
}

// The icon's character as UTF-8, to be drawn in the "Material Icons" font.
inline std::string materialIconText(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

}  // namespace korvella
