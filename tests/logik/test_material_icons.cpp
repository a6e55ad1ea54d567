// The Material icon table: names as the font package lists them, found by binary search.

#include <algorithm>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "utils/material_icons.hpp"

namespace korvella {
namespace {

// Names used in code are checked by the compiler.
static_assert(materialIcon("add") == 0xe145);
static_assert(materialIcon("shopping_cart") == 0xe8cc);

TEST(MaterialIcons, TabelleIstSortiertUndEindeutig) {
  // The lookup is a binary search: a table out of order would lose names silently.
  EXPECT_TRUE(std::adjacent_find(std::begin(kMaterialIcons), std::end(kMaterialIcons),
                                 [](const auto& a, const auto& b) { return !(a.name < b.name); }) ==
              std::end(kMaterialIcons));
  EXPECT_GT(std::size(kMaterialIcons), 2000u);
}

TEST(MaterialIcons, FindetJedenNamenDerTabelleUndSonstNichts) {
  for (const auto& e : kMaterialIcons) ASSERT_EQ(materialIconSuchen(e.name), e.codePoint) << e.name;
  for (const char* name : {"", "Add", "add ", "shopping-cart", "zzz_kein_icon", "10"})
    EXPECT_EQ(materialIconSuchen(name), std::nullopt) << name;
}

TEST(MaterialIcons, TextIstDasZeichenInUtf8) {
  struct Fall {
    char32_t codePoint;
    std::string utf8;
  };
  for (const Fall& fall : {Fall{0x41, "A"}, Fall{0xe4, "\xc3\xa4"}, Fall{0xe145, "\xee\x85\x85"},
                           Fall{0xf8fd, "\xef\xa3\xbd"}, Fall{0x1f34e, "\xf0\x9f\x8d\x8e"}})
    EXPECT_EQ(materialIconText(fall.codePoint), fall.utf8);
}

}  // namespace
}  // namespace korvella
