// The main of every test program. It pins the locale and the time zone itself, so a test never
// depends on how it was started, and it fails the test (or the run) in which any critical or
// warning of GLib, GTK, gtkmm or our own code is logged: each is a fault like a crash. That
// includes a flow that nobody awaited and that ended with an exception, which is logged as a
// critical message of the "korvella" domain and would otherwise pass unseen.
#include <glib.h>

#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace {

// Warnings GTK gives for reasons outside the program; only these pass. Each entry is a domain
// and the start of the message.
struct Erlaubt {
  std::string_view domaene;
  std::string_view anfang;
};
constexpr std::array<Erlaubt, 0> erlaubt{};

bool erlaubtIst(std::string_view domaene, std::string_view text) {
  for (const Erlaubt& e : erlaubt) {
    if (domaene == e.domaene && text.substr(0, e.anfang.size()) == e.anfang) return true;
  }
  return false;
}

bool gemeldetAusserhalb = false;

GLogWriterOutput schreiben(GLogLevelFlags stufe, const GLogField* felder, gsize anzahl,
                           gpointer daten) {
  if ((stufe & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) != 0) {
    std::string_view domaene;
    std::string_view text;
    for (gsize i = 0; i < anzahl; ++i) {
      const auto wert = [&] {
        const auto* z = static_cast<const char*>(felder[i].value);
        if (z == nullptr) return std::string_view{};
        return felder[i].length < 0 ? std::string_view(z)
                                    : std::string_view(z, static_cast<size_t>(felder[i].length));
      };
      if (std::strcmp(felder[i].key, "GLIB_DOMAIN") == 0) domaene = wert();
      if (std::strcmp(felder[i].key, "MESSAGE") == 0) text = wert();
    }
    if (!erlaubtIst(domaene, text)) {
      const std::string meldung =
          std::string(domaene) +
          ((stufe & G_LOG_LEVEL_WARNING) != 0 ? " warning: " : " critical: ") + std::string(text);
      if (::testing::UnitTest::GetInstance()->current_test_info() != nullptr) {
        ADD_FAILURE() << meldung;
      } else {
        gemeldetAusserhalb = true;
        std::fprintf(stderr, "%s\n", meldung.c_str());
      }
    }
  }
  return g_log_writer_default(stufe, felder, anzahl, daten);
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("LC_ALL", "C.UTF-8", 1);
  ::setenv("TZ", "Europe/Berlin", 1);
  ::tzset();
  std::setlocale(LC_ALL, "");
  g_log_set_writer_func(schreiben, nullptr, nullptr);
  ::testing::InitGoogleTest(&argc, argv);
  const int ergebnis = RUN_ALL_TESTS();
  return ergebnis != 0 || gemeldetAusserhalb ? 1 : 0;
}
