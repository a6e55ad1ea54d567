#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "logik/foto_speicher.hpp"
#include "widgets/modal.hpp"

namespace korvella {

// Photos on the desktop for the article pages: the source sheet on the page's modal layer,
// the picker of the file-chooser plugin with its picture filter, and the application's
// documents directory in the data directory.
class GtkFotoPlattform : public FotoPlattform {
 public:
  // `galerieText`: the sheet's entry in the current language.
  GtkFotoPlattform(ModalEbene& ebene, std::string galerieText);

  Aufgabe<bool> zeigeFotoQuellen() override;
  Aufgabe<std::optional<std::filesystem::path>> bildAuswaehlen() override;
  std::optional<std::filesystem::path> dokumentenVerzeichnis() override;

 private:
  ModalEbene& ebene_;
  std::string galerieText_;
};

}  // namespace korvella
