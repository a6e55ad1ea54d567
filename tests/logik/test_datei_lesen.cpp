// Reading whole files with a byte limit: what counts is what was read, so devices and pipes
// stop at the limit like large files; and the limit as the messages name it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "logik/datei_lesen.hpp"
#include "testhilfe/endlose_pipe.hpp"
#include "testhilfe/temp_verzeichnis.hpp"

namespace korvella {
namespace {

namespace fs = std::filesystem;
using Art = DateiGelesen::Art;

constexpr std::size_t kGrenze = 1 << 20;

// Test every kind of source against one limit: files within and past it, a file that claims
// more than the limit (read nothing), endless devices and pipes, and sources that are no file.
TEST(DateiBegrenztLesen, ZaehltWasGelesenWurde) {
  test::TempVerzeichnis tmp;
  const fs::path klein = tmp.pfad() / "klein.txt";
  test::dateiSchreiben(klein, "Milch,2");
  const fs::path genau = tmp.pfad() / "genau.bin";
  test::dateiSchreiben(genau, std::string(kGrenze, 'a'));
  const fs::path einsZuviel = tmp.pfad() / "eins_zu_viel.bin";
  test::dateiSchreiben(einsZuviel, std::string(kGrenze + 1, 'a'));
  // A sparse file of 8 GiB: refused from its size, or reading it would take the machine.
  const fs::path riesig = tmp.pfad() / "riesig.bin";
  std::ofstream(riesig).close();
  fs::resize_file(riesig, std::uintmax_t{8} << 30);
  const fs::path leer = tmp.pfad() / "leer.txt";
  test::dateiSchreiben(leer, "");
  // A FIFO nobody writes to reads as empty rather than blocking.
  const fs::path fifo = tmp.pfad() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  test::EndlosePipe pipe;

  struct Fall {
    fs::path pfad;
    Art art;
    std::size_t laenge;
  };
  const Fall faelle[] = {
      {klein, Art::ok, 7},
      {genau, Art::ok, kGrenze},
      {leer, Art::ok, 0},
      {einsZuviel, Art::zuGross, 0},
      {riesig, Art::zuGross, 0},
      {"/dev/zero", Art::zuGross, 0},
      {"/dev/urandom", Art::zuGross, 0},
      {pipe.pfad(), Art::zuGross, 0},
      {fifo, Art::ok, 0},
      {"/dev/null", Art::ok, 0},
      {tmp.pfad() / "fehlt.txt", Art::nichtLesbar, 0},
      {tmp.pfad(), Art::nichtLesbar, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.pfad.string());
    const DateiGelesen g = dateiBegrenztLesen(f.pfad, kGrenze);
    EXPECT_EQ(g.art, f.art);
    EXPECT_EQ(g.text.size(), f.laenge);
    EXPECT_EQ(g.grund.empty(), f.art != Art::nichtLesbar) << g.grund;
  }
  EXPECT_EQ(dateiBegrenztLesen(klein, kGrenze).text, "Milch,2");
}

// Test the worker-thread form gives the same answers, for a file and for an endless device.
TEST(DateiBegrenztLesen, AufDemArbeitsfadenGleich) {
  test::TempVerzeichnis tmp;
  const fs::path datei = tmp.pfad() / "liste.csv";
  test::dateiSchreiben(datei, "Name_DE\r\nBrot");
  const DateiGelesen g = warteBlockierend(dateiBegrenztLaden(datei, kGrenze));
  EXPECT_TRUE(g.ok());
  EXPECT_EQ(g.text, "Name_DE\r\nBrot");
  EXPECT_TRUE(warteBlockierend(dateiBegrenztLaden("/dev/zero", kGrenze)).zuGross());
  EXPECT_EQ(warteBlockierend(dateiBegrenztLaden(tmp.pfad() / "fehlt", kGrenze)).art, Art::nichtLesbar);
}

// Test one line from an open descriptor: it ends at the first line end, and a line past the
// limit (or input that never ends) is refused after the limit, not read on.
TEST(ZeileBegrenztLesen, EndetAmZeilenendeOderAnDerGrenze) {
  test::TempVerzeichnis tmp;
  constexpr std::size_t kZeile = 16;
  const auto datei = [&](const char* name, const std::string& text) {
    const fs::path p = tmp.pfad() / name;
    test::dateiSchreiben(p, text);
    return p;
  };
  test::EndlosePipe pipe;
  test::EndlosePipe zeilen("schluessel-1\nschluessel-2\n");
  struct Fall {
    fs::path pfad;
    Art art;
    std::string text;
  };
  const Fall faelle[] = {
      {datei("eine", "abc-123\nzweite Zeile\n"), Art::ok, "abc-123"},
      {datei("ohne_ende", "abc-123"), Art::ok, "abc-123"},
      {datei("genau", std::string(kZeile, 'k') + "\n"), Art::ok, std::string(kZeile, 'k')},
      {datei("zu_lang", std::string(kZeile + 1, 'k') + "\n"), Art::zuGross, ""},
      {datei("leer", ""), Art::ok, ""},
      {"/dev/zero", Art::zuGross, ""},
      {pipe.pfad(), Art::zuGross, ""},
      {zeilen.pfad(), Art::ok, "schluessel-1"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.pfad.string());
    const int fd = ::open(f.pfad.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const DateiGelesen g = zeileBegrenztLesen(fd, kZeile);
    ::close(fd);
    EXPECT_EQ(g.art, f.art);
    EXPECT_EQ(g.text, f.text);
  }
}

// Test limits are named exactly, in the largest whole unit.
TEST(DateiBegrenztLesen, GroessenText) {
  const std::pair<std::size_t, const char*> faelle[] = {
      {std::size_t{1} << 30, "1 GiB"}, {std::size_t{64} << 20, "64 MiB"}, {std::size_t{32} << 20, "32 MiB"},
      {1536 * 1024, "1536 KiB"},      {100, "100 Bytes"},                 {1000, "1000 Bytes"},
  };
  for (const auto& [bytes, text] : faelle) EXPECT_EQ(groessenText(bytes), text) << bytes;
}

}  // namespace
}  // namespace korvella
