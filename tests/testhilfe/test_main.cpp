// The main of every test program. It pins the locale and the time zone itself, so a test never
// depends on how it was started, and it fails the run when a flow that nobody awaited ended
// with an exception: that is logged as a critical message of the "korvella" domain and would
// otherwise pass unseen.
#include <glib.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

namespace {

bool kritischAusserhalb = false;

void kritisch(const gchar* domaene, GLogLevelFlags, const gchar* text, gpointer) {
  const std::string meldung = std::string(domaene ? domaene : "") + ": " + (text ? text : "");
  if (::testing::UnitTest::GetInstance()->current_test_info() != nullptr) {
    ADD_FAILURE() << meldung;
  } else {
    kritischAusserhalb = true;
    std::fprintf(stderr, "%s\n", meldung.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("LC_ALL", "C.UTF-8", 1);
  ::setenv("TZ", "Europe/Berlin", 1);
  ::tzset();
  std::setlocale(LC_ALL, "");
  g_log_set_handler("korvella", static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_FLAG_FATAL),
                    kritisch, nullptr);
  ::testing::InitGoogleTest(&argc, argv);
  const int ergebnis = RUN_ALL_TESTS();
  return ergebnis != 0 || kritischAusserhalb ? 1 : 0;
}
