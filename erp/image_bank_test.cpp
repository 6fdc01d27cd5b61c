/*
 * Checks the reduction of picture names by a table of cases, then the export against a database
 * row and a folder on disk. The export test stores its own row, exports it once with success and
 * compares the bytes. It then repeats the call with one argument spoiled at a time, expecting an
 * empty path.
 */
#include "erp/image_bank.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/session_test.h"

namespace {

TEST(ImageFileNameTest, KeepsOnlyTheLastPathPiece) {
  struct Case {
    std::string name, expected;
  } cases[] = {
      {"logo.png", "logo.png"},
      {"  con blancos.jpg  ", "con blancos.jpg"},
      {"../../etc/passwd", "passwd"},
      {"C:\\logos\\alfa.bmp", "alfa.bmp"},
      {"carpeta/", ""},
      {"..", ""},
      {"", ""},
      {"   ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(teskal::erp::imageFileName(c.name), c.expected) << c.name;
}

class ImageBankTest : public teskal::testing::SessionTest {};

TEST_F(ImageBankTest, WritesThePictureUnderItsNameOrNothing) {
  // The length is given because the bytes hold a zero, where a plain literal would end: 6 letters
  // and 3 bytes make 9.
  const std::string datos("GIF89a\0\x01\x02", 9);
  root().execute("INSERT INTO bco_img (img_nom, img_datos) VALUES ('sub/logo.gif', ?)", {datos});
  const auto id = static_cast<std::uint32_t>(root().lastIdentity());
  const auto carpeta = folder() / "imagenes";
  std::filesystem::create_directories(carpeta);

  const auto ruta = teskal::erp::exportImage(connectionText(), carpeta, id);
  EXPECT_EQ(ruta, carpeta / "logo.gif");
  std::ifstream in(ruta, std::ios::binary);
  std::stringstream leido;
  leido << in.rdbuf();
  EXPECT_EQ(leido.str(), datos);

  EXPECT_TRUE(teskal::erp::exportImage(connectionText(), carpeta, 0).empty());
  EXPECT_TRUE(teskal::erp::exportImage(connectionText(), carpeta, id + 1000).empty());
  EXPECT_TRUE(teskal::erp::exportImage("SERVER=127.0.0.1;PORT=1;", carpeta, id).empty());
  // The folder was not created and exportImage makes none, so the write itself fails.
  EXPECT_TRUE(teskal::erp::exportImage(connectionText(), folder() / "no-existe", id).empty());
}

}  // namespace
