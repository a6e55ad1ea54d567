/*
 * Gives tests a throw-away folder tied to an object's life and binary-mode file helpers. The
 * derived class sets KORVELLA_DATA_DIR once the base has made the folder and unsets it before the
 * base deletes it.
 */
#include "testhilfe/temp_verzeichnis.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <glib.h>

namespace korvella::test {

TempVerzeichnis::TempVerzeichnis() {
  GError* fehler = nullptr;
  gchar* p = g_dir_make_tmp("korvella-test-XXXXXX", &fehler);
  if (!p) {
    std::string m = fehler ? fehler->message : "unknown";
    g_clear_error(&fehler);
    throw std::runtime_error("cannot create temporary directory: " + m);
  }
  pfad_ = p;
  g_free(p);
}

TempVerzeichnis::~TempVerzeichnis() {
  std::error_code ec;
  // Deleting entries needs write permission on their directory, so the owner's rights on the top
  // folder come back first. The error codes keep the destructor from throwing.
  std::filesystem::permissions(pfad_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(pfad_, ec);
}

TempDatenVerzeichnis::TempDatenVerzeichnis() {
  ::setenv("KORVELLA_DATA_DIR", pfad().c_str(), 1);
}

TempDatenVerzeichnis::~TempDatenVerzeichnis() { ::unsetenv("KORVELLA_DATA_DIR"); }

std::string dateiLesen(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void dateiSchreiben(const std::filesystem::path& p, const std::string& inhalt) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << inhalt;
}

}  // namespace korvella::test
