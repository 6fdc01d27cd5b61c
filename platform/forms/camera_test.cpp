/*
 * Drives a camera control on a small form through its outcomes in turn: no grabber installed, a
 * grabber that fails, one that writes, and a name already taken. The steps share one path and one
 * flag, so their order matters.
 */
#include "platform/forms/camera.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/forms/form.h"

namespace teskal::forms {
namespace {

class Toma : public Form {
 public:
  Toma() : Form("FRMTOMA") { add<Camera>("ezVidCap1", {10, 10, 640, 480}); }
  Camera& camara() { return get<Camera>("ezVidCap1"); }
};

// Without a camera, with one that writes and with one that fails; a name
// already taken is never written over.
TEST(Camera, GrabsThroughTheProcesssCameraIntoANewFileOnly) {
  // The process id in the folder name keeps test processes running at the same time apart.
  const auto carpeta =
      std::filesystem::temp_directory_path() / ("camara-" + std::to_string(::getpid()));
  std::filesystem::remove_all(carpeta);
  std::filesystem::create_directories(carpeta);
  const std::string ruta = (carpeta / "A_1.BMP").string();
  Toma f;
  std::string error;
  EXPECT_FALSE(f.camara().grab(ruta, error));
  EXPECT_EQ(error, "No hay una cámara disponible en este equipo");
  bool funciona = false;
  setCameraGrabber([&](const std::string& p, std::string& e) {
    if (!funciona) {
      e = "La cámara no respondió";
      return false;
    }
    std::ofstream(p) << "BM";
    return true;
  });
  EXPECT_FALSE(f.camara().grab(ruta, error));
  EXPECT_EQ(error, "La cámara no respondió");
  EXPECT_EQ(f.camara().lastPicture(), "");
  funciona = true;
  EXPECT_TRUE(f.camara().grab(ruta, error));
  EXPECT_EQ(f.camara().lastPicture(), ruta);
  // Other contents than the grabber's "BM", so that reading the file back shows whether the
  // refused grab touched it.
  std::ofstream(ruta) << "otra";
  EXPECT_FALSE(f.camara().grab(ruta, error));
  EXPECT_EQ(error, "Ya existe un archivo con el nombre de la fotografía");
  std::ifstream in(ruta);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "otra");
  // The installed lambda refers to locals of this test, so it is removed before they go away.
  setCameraGrabber({});
  std::filesystem::remove_all(carpeta);
}

}  // namespace
}  // namespace teskal::forms
