// The folders are the layers. From the bottom: enums, utils, models, logik (with the settings
// app/logik/app_einstellungen.*) form the logic library without GTK; widgets and seiten are the
// views; the files at the top of app/ are the application shell. A file may include its own
// folder and the ones below it, never one above; the logic library never includes a GTK header.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

const fs::path kQuellen = KORVELLA_QUELLEN;
constexpr int kLogikOben = 3;

// The layer of a path relative to app/; none for what is not ours (data, generated files).
std::optional<int> schicht(const std::string& pfad) {
  static const std::map<std::string, int> ordner = {
      {"enums", 0}, {"utils", 1}, {"models", 2}, {"logik", 3}, {"widgets", 4}, {"seiten", 5}};
  const auto schraeg = pfad.find('/');
  if (schraeg == std::string::npos)
    return pfad.starts_with("version.") ? 3 : 6;
  auto it = ordner.find(pfad.substr(0, schraeg));
  if (it == ordner.end()) return std::nullopt;
  return it->second;
}

struct Verstoss {
  std::string datei;
  std::string include;
};

// Every include of our sources that breaks the rule.
std::vector<Verstoss> verstoesse(const fs::path& wurzel) {
  static const std::regex eigenes(R"re(^\s*#\s*include\s+"([^"]+)")re");
  static const std::regex gtk(R"re(^\s*#\s*include\s+<(gtk|gdk(?!-pixbuf)|gtkmm|gdkmm|pango|cairo|atk)[^>]*>)re");
  std::vector<Verstoss> v;
  for (const auto& e : fs::recursive_directory_iterator(wurzel)) {
    const auto endung = e.path().extension();
    if (!e.is_regular_file() || (endung != ".cpp" && endung != ".hpp")) continue;
    const std::string pfad = fs::relative(e.path(), wurzel).generic_string();
    const auto oben = schicht(pfad);
    if (!oben) continue;
    std::ifstream in(e.path());
    std::string zeile;
    std::smatch m;
    while (std::getline(in, zeile)) {
      if (std::regex_search(zeile, m, eigenes)) {
        const std::string ziel = m[1];
        if (!fs::exists(wurzel / ziel)) continue;
        const auto unten = schicht(ziel);
        if (unten && *unten > *oben) v.push_back({pfad, ziel});
      } else if (*oben <= kLogikOben && std::regex_search(zeile, m, gtk)) {
        v.push_back({pfad, m[0]});
      }
    }
  }
  return v;
}

// Test the rule on small trees first, so the check itself is known to catch what it must.
TEST(Schichten, DieRegelFindetVerstoesse) {
  const fs::path wurzel = fs::temp_directory_path() / ("korvella-schichten-" + std::to_string(::getpid()));
  fs::remove_all(wurzel);
  auto schreiben = [&](const std::string& pfad, const std::string& text) {
    fs::create_directories((wurzel / pfad).parent_path());
    std::ofstream(wurzel / pfad) << text;
  };
  schreiben("logik/a.hpp", "#include \"utils/b.hpp\"\n");
  schreiben("utils/b.hpp", "#pragma once\n");
  schreiben("widgets/w.hpp", "#include \"logik/a.hpp\"\n#include <gtkmm/box.h>\n");
  schreiben("seiten/s.hpp", "#include \"widgets/w.hpp\"\n");
  schreiben("k.hpp", "#include \"seiten/s.hpp\"\n");
  EXPECT_TRUE(verstoesse(wurzel).empty());

  struct Fall {
    const char* datei;
    const char* text;
  };
  for (const Fall& f : {Fall{"logik/gtk.cpp", "#include <gtk/gtk.h>\n"},
                        Fall{"models/m.hpp", "#include <gdkmm/pixbuf.h>\n"},
                        Fall{"logik/sicht.cpp", "#include \"widgets/w.hpp\"\n"},
                        Fall{"utils/u.cpp", "#include \"logik/a.hpp\"\n"},
                        Fall{"widgets/x.cpp", "#include \"seiten/s.hpp\"\n"},
                        Fall{"seiten/y.cpp", "#include \"k.hpp\"\n"},
                        Fall{"version.cpp", "#include \"widgets/w.hpp\"\n"}}) {
    SCOPED_TRACE(f.datei);
    schreiben(f.datei, f.text);
    const auto v = verstoesse(wurzel);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].datei, f.datei);
    fs::remove(wurzel / f.datei);
  }
  fs::remove_all(wurzel);
}

// Test our own sources keep the rule.
TEST(Schichten, KeinIncludeLaeuftNachOben) {
  ASSERT_TRUE(fs::is_directory(kQuellen / "logik")) << kQuellen;
  for (const auto& v : verstoesse(kQuellen)) ADD_FAILURE() << v.datei << " includes " << v.include;
}

}  // namespace
