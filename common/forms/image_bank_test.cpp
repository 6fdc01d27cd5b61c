/*
 * Checks the name cutting on plain strings, then the round trip between files and bco_img on a
 * real image bank. The fixture gives the folder, the bank connection and the connection text; each
 * picture holds a zero byte, so a copy that treats it as C text would come out short.
 */
#include "common/forms/image_bank.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/data/recordset.h"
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
  for (const auto& c : cases)
    EXPECT_EQ(teskal::common::imageFileName(c.name), c.expected) << c.name;
}

class ImageBankTest : public teskal::testing::SessionTest {};

TEST_F(ImageBankTest, WritesThePictureUnderItsNameOrNothing) {
  // The explicit length 9 keeps the bytes from the zero on; without it the string would end after
  // six characters.
  const std::string datos("GIF89a\0\x01\x02", 9);
  bank().execute("INSERT INTO bco_img (img_nom, img_datos) VALUES ('sub/logo.gif', ?)", {datos});
  const auto id = static_cast<std::uint32_t>(bank().lastIdentity());
  const auto carpeta = folder() / "imagenes";
  std::filesystem::create_directories(carpeta);

  // The stored name is "sub/logo.gif", yet the file lands directly in the folder as "logo.gif".
  const auto ruta = teskal::common::exportImage(imageBankText(), carpeta, id);
  EXPECT_EQ(ruta, carpeta / "logo.gif");
  std::ifstream in(ruta, std::ios::binary);
  std::stringstream leido;
  leido << in.rdbuf();
  EXPECT_EQ(leido.str(), datos);

  // Four ways to get nothing: id 0, an id not in the bank, a server that does not answer, and a
  // folder that was not created.
  EXPECT_TRUE(teskal::common::exportImage(imageBankText(), carpeta, 0).empty());
  EXPECT_TRUE(teskal::common::exportImage(imageBankText(), carpeta, id + 1000).empty());
  EXPECT_TRUE(teskal::common::exportImage("SERVER=127.0.0.1;PORT=1;", carpeta, id).empty());
  EXPECT_TRUE(teskal::common::exportImage(imageBankText(), folder() / "no-existe", id).empty());
}

TEST_F(ImageBankTest, StoresAFileUnderItsNameAndAnswersTheNewId) {
  const std::string datos("\x89PNG\r\n\x1a\n\0\x07", 10);
  const auto archivo = folder() / "foto uno.png";
  // The temporary stream closes at the end of this statement, so the bytes are on disk before
  // storeImage opens the file.
  std::ofstream(archivo, std::ios::binary) << datos;
  teskal::data::Connection banco(imageBankText());
  const auto id = teskal::common::storeImage(banco, "foto uno.png", archivo);
  ASSERT_GT(id, 0u);
  // Read back through the fixture's connection, not the one that stored it, so the row must be
  // visible outside banco.
  teskal::data::Recordset rs(bank(),
                             "SELECT img_nom, img_tipo, img_datos FROM bco_img WHERE id = ?", {id});
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs["img_nom"].str(), "foto uno.png");
  EXPECT_EQ(rs["img_tipo"].str(), "png");
  EXPECT_EQ(rs["img_datos"].str(), datos);
  // The same file stored again makes a new row with a higher id; nothing looks for duplicates.
  EXPECT_GT(teskal::common::storeImage(banco, "otra", archivo), id);

  EXPECT_EQ(teskal::common::storeImage(banco, "falta", folder() / "no-existe.png"), 0u);
  // A folder exists but is not a regular file, so it answers 0 too.
  EXPECT_EQ(teskal::common::storeImage(banco, "carpeta", folder()), 0u);
}

}  // namespace
