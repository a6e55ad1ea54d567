#pragma once

#include <filesystem>

namespace korvella::screenshots {

// A lived-in store: five supermarkets with their own orders, thirteen categories with their
// products, a few dozen articles per list (some ticked off, some with quantity, price, remark
// or colour) and two notebooks. Deterministic, so pictures compare between runs.
void demoDatenSchreiben(const std::filesystem::path& datenVerzeichnis);

// Many more articles (hundreds per list), for start-up measurements with a full store.
void vieleDatenSchreiben(const std::filesystem::path& datenVerzeichnis);

}  // namespace korvella::screenshots
