// Reading JSON from outside: the same values as nlohmann's parser, a depth limit instead of
// unbounded nesting, linear time for objects with many keys, and short excerpts in messages.
#include <gtest/gtest.h>

#include "models/json_parsen.hpp"
#include "utils/geordnete_map.hpp"

namespace korvella {
namespace {

std::string verschachtelt(size_t tiefe, const std::string& innen = "1") {
  return std::string(tiefe, '[') + innen + std::string(tiefe, ']');
}

// Test well-formed texts give exactly what nlohmann's parser gives, key order and duplicate keys
// included.
TEST(JsonParsen, GleicherWertWieNlohmann) {
  std::string vieleSchluessel = "{";
  for (int i = 0; i < 300; ++i) vieleSchluessel += "\"k" + std::to_string(299 - i) + "\":" + std::to_string(i) + ",";
  vieleSchluessel += "\"k7\":\"doppelt\"}";
  const std::string faelle[] = {
      "null", "true", "false", "0", "-12", "18446744073709551615", "1.5e300", "\"a\\u00e4\\n\"",
      "[]", "{}", R"({"b":1,"a":[1,{"y":null,"x":[]}],"c":"\u00fc"})",
      R"({"a":1,"b":2,"a":3})", R"([{"id":"1","id":"2"},{"id":"3"}])", vieleSchluessel,
      " \n[1 , 2]\t", verschachtelt(64)};
  for (const auto& text : faelle) {
    SCOPED_TRACE(text.substr(0, 80));
    const Json erwartet = Json::parse(text);
    const Json gelesen = jsonParsen(text);
    EXPECT_EQ(gelesen, erwartet);
    EXPECT_EQ(gelesen.dump(), erwartet.dump()) << "same key order";
  }
}

// Test text that is not JSON, or nests deeper than allowed, is refused with a short reason, and
// the check returns quickly however deep the text goes.
TEST(JsonParsen, AbgelehnteTexte) {
  struct Fall {
    std::string text;
    bool zuTief;
  };
  const Fall faelle[] = {
      {"", false},
      {"[1,", false},
      {"{\"a\":1,}", false},
      {"// Kommentar\n1", false},
      {"[\"\xFF\"]", false},
      {"1 2", false},
      {"\"" + std::string(1 << 20, 'x'), false},
      {"[tru" + std::string(1 << 20, 'e') + "]", false},
      {verschachtelt(65), true},
      {verschachtelt(200000), true},
      {"{\"Milch\":" + verschachtelt(65000) + "}", true},
      {std::string(200000, '['), true},
      {[] {
         std::string s;
         for (int i = 0; i < 100000; ++i) s += "{\"a\":";
         return s + "1" + std::string(100000, '}');
       }(),
       true},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(textAuszug(f.text, 40));
    try {
      jsonParsen(f.text);
      ADD_FAILURE() << "accepted";
    } catch (const JsonLeseFehler& e) {
      EXPECT_EQ(e.zuTief(), f.zuTief) << e.what();
      const std::string m = e.what();
      EXPECT_LT(m.size(), 400u) << "a message quotes an excerpt only";
      EXPECT_EQ(m.rfind(f.zuTief ? "nested deeper than 64 levels" : "not valid JSON (", 0), 0u)
          << m;
    }
    std::string grund;
    EXPECT_FALSE(jsonParsenOderNichts(f.text, &grund));
    EXPECT_FALSE(grund.empty());
  }
  EXPECT_TRUE(jsonParsenOderNichts(verschachtelt(3), nullptr, 3));
  EXPECT_FALSE(jsonParsenOderNichts(verschachtelt(4), nullptr, 3));
}

// Test objects built by appending keep their order and write like nlohmann's own objects.
TEST(JsonParsen, AnhaengenBehaeltReihenfolge) {
  Json j;
  jsonAnhaengen(j, "z", 1);
  jsonAnhaengen(j, "a", "x");
  jsonAnhaengen(j, "m", Json::array({1, 2}));
  EXPECT_EQ(j.dump(), R"({"z":1,"a":"x","m":[1,2]})");
  EXPECT_EQ(j["a"], "x");
  EXPECT_EQ(jsonParsen(j.dump()), j);
}

// Test an excerpt is cut on a character boundary and is always printable, valid UTF-8.
TEST(JsonParsen, TextAuszug) {
  struct Fall {
    std::string text;
    size_t max;
    std::string erwartet;
  };
  const Fall faelle[] = {
      {"Milch", 5, "Milch"},
      {"Milchreis", 5, "Milch\u2026"},
      {"\u00e4\u00e4\u00e4\u00e4", 2, "\u00e4\u00e4\u2026"},
      {"\xF0\x9F\x8D\x8E\xF0\x9F\x8D\x8E", 1, "\xF0\x9F\x8D\x8E\u2026"},
      {"a\xC3", 5, "a\uFFFD"},
      {"\xFF\xFEok", 5, "\uFFFD\uFFFDok"},
      {"\xED\xA0\x80", 5, "\uFFFD\uFFFD\uFFFD"},  // a surrogate is not UTF-8
      {"a\nb\r\x1B[2Jc\x7F", 20, "a b  [2Jc "},
      {std::string("a\0b", 3), 5, "a b"},
      {"", 3, ""},
  };
  for (const auto& f : faelle) EXPECT_EQ(textAuszug(f.text, f.max), f.erwartet) << f.text;
}

// Test the order-keeping map stays exact once it indexes its keys: order, lookups, overwrite,
// removal and comparison.
TEST(GeordneteMap, GrosseMapBleibtGenau) {
  GeordneteMap<int> m;
  for (int i = 0; i < 100; ++i) m[std::to_string(99 - i)] = i;
  EXPECT_EQ(m.size(), 100u);
  EXPECT_EQ(m.begin()->first, "99");
  EXPECT_EQ(m.at("0"), 99);
  m["50"] = -1;
  EXPECT_EQ(m.size(), 100u);
  EXPECT_EQ(m.erase("99"), 1u);
  EXPECT_EQ(m.erase("99"), 0u);
  EXPECT_EQ(m.begin()->first, "98");
  EXPECT_EQ(*m.get("50"), -1);
  EXPECT_EQ(m.at("0"), 99) << "positions after a removal are found again";
  EXPECT_FALSE(m.contains("99"));
  for (int i = 0; i < 90; ++i) m.erase(std::to_string(i));
  EXPECT_EQ(m.size(), 9u);
  EXPECT_EQ(m.find("95")->second, 4);
  GeordneteMap<int> kopie = m;
  EXPECT_EQ(kopie, m);
  kopie["neu"] = 1;
  EXPECT_NE(kopie, m);
  EXPECT_EQ(kopie.find("neu")->second, 1);
}

}  // namespace
}  // namespace korvella
