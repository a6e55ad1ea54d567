#pragma once

#include <filesystem>
#include <string>

namespace korvella::test {

// A fresh directory under $TMPDIR, removed with everything in it when the object goes.
class TempVerzeichnis {
 public:
  TempVerzeichnis();
  ~TempVerzeichnis();
  TempVerzeichnis(const TempVerzeichnis&) = delete;
  TempVerzeichnis& operator=(const TempVerzeichnis&) = delete;

  const std::filesystem::path& pfad() const { return pfad_; }

 private:
  std::filesystem::path pfad_;
};

// Points the data directory of the process at a fresh temporary folder for one test.
class TempDatenVerzeichnis : public TempVerzeichnis {
 public:
  TempDatenVerzeichnis();
  ~TempDatenVerzeichnis();
};

std::string dateiLesen(const std::filesystem::path& p);
void dateiSchreiben(const std::filesystem::path& p, const std::string& inhalt);

}  // namespace korvella::test
