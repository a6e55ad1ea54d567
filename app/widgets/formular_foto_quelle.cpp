/*
 * Answers the photo flow's questions by forwarding them: the sheet opens on the page's modal
 * layer, and the same text also goes to the picker. The layer is held by reference and must
 * outlive this object.
 */
#include "widgets/formular_foto_quelle.hpp"

#include "widgets/plattform_gtk.hpp"
#include "widgets/dialoge.hpp"

namespace korvella {

GtkFotoPlattform::GtkFotoPlattform(ModalEbene& ebene, std::string galerieText)
    : ebene_(ebene), galerieText_(std::move(galerieText)) {}

Aufgabe<bool> GtkFotoPlattform::zeigeFotoQuellen() {
  return zeigeFotoQuellenBlatt(ebene_, galerieText_);
}

Aufgabe<std::optional<std::filesystem::path>> GtkFotoPlattform::bildAuswaehlen() {
  return PlattformGtk::bildAuswaehlen(galerieText_);
}

std::optional<std::filesystem::path> GtkFotoPlattform::dokumentenVerzeichnis() {
  return standardDokumentenVerzeichnis();
}

}  // namespace korvella
