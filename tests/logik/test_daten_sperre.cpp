// One process owns a data directory; the kernel lets go when the owner dies.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "logik/daten_sperre.hpp"
#include "testhilfe/temp_verzeichnis.hpp"

namespace korvella {
namespace {

// Test a second nehmen() on an owned directory gives null, even within one process, and that
// dropping the pointer frees the directory for the next owner.
TEST(DatenSperre, NurEinBesitzerBisErLoslaesst) {
  test::TempVerzeichnis dir;
  auto erste = DatenSperre::nehmen(dir.pfad());
  ASSERT_NE(erste, nullptr);
  EXPECT_EQ(DatenSperre::nehmen(dir.pfad()), nullptr);
  EXPECT_TRUE(DatenSperre::vergeben(dir.pfad()));

  erste.reset();
  EXPECT_FALSE(DatenSperre::vergeben(dir.pfad()));
  EXPECT_NE(DatenSperre::nehmen(dir.pfad()), nullptr);

  // Another directory is another owner.
  test::TempVerzeichnis anderes;
  // Kept in a variable so the first directory is still owned while the other one is taken.
  auto hier = DatenSperre::nehmen(dir.pfad());
  EXPECT_NE(DatenSperre::nehmen(anderes.pfad()), nullptr);
}

// Test with a forked child as owner that a kill, which runs no destructor, still frees the
// directory.
TEST(DatenSperre, EinGetoeteterBesitzerHinterlaesstKeineSperre) {
  test::TempVerzeichnis dir;
  int rohr[2];
  ASSERT_EQ(::pipe(rohr), 0);
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    auto sperre = DatenSperre::nehmen(dir.pfad());
    // Sent only after nehmen() has returned, so the parent's blocking read cannot check the lock
    // too early.
    const char ok = sperre ? '1' : '0';
    (void)!::write(rohr[1], &ok, 1);
    for (;;) ::pause();
  }
  ::close(rohr[1]);
  char antwort = 0;
  // With the parent's write end closed, a child that dies before answering gives 0 here instead of
  // a hang.
  ASSERT_EQ(::read(rohr[0], &antwort, 1), 1);
  ::close(rohr[0]);
  EXPECT_EQ(antwort, '1');
  EXPECT_TRUE(DatenSperre::vergeben(dir.pfad()));
  EXPECT_EQ(DatenSperre::nehmen(dir.pfad()), nullptr);

  ::kill(kind, SIGKILL);
  // Reaping the child makes sure it has ended; checked right after the signal, the lock could
  // still be held.
  int status = 0;
  ::waitpid(kind, &status, 0);
  EXPECT_FALSE(DatenSperre::vergeben(dir.pfad()));
  EXPECT_NE(DatenSperre::nehmen(dir.pfad()), nullptr);
}

// Test that asking about a directory nobody has taken answers no and does not create the lock file
// as a side effect.
TEST(DatenSperre, OhneSperrdateiIstNichtsVergeben) {
  test::TempVerzeichnis dir;
  EXPECT_FALSE(DatenSperre::vergeben(dir.pfad()));
  EXPECT_FALSE(std::filesystem::exists(dir.pfad() / DatenSperre::kDateiname));
}

}  // namespace
}  // namespace korvella
