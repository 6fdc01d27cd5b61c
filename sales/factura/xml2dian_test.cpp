/*
 * Runs XML2DIAN against the test database and a temporary folder, and compares both the path it
 * gives back and the bytes it writes. Records are stored through documento, whose id goes to the
 * routine; afterwards ruta must be the written file, or on a failure the value it held before. The
 * failure test swaps the table for a view that raises a chosen error, so the query itself fails.
 */
#include "sales/factura/xml2dian.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/os/os_test_support.h"
#include "tests/support/test_database.h"

namespace teskal::sales {
namespace {

class XML2DIANTest : public teskal::testing::DatabaseTest {
 protected:
  // Points the shared folders at this test's own directory, which is why the expected path starts
  // in carpeta_, and empties the table so that earlier records play no part.
  void SetUp() override {
    ::setenv("TESKAL_TEMP_ROOT", carpeta_.path().c_str(), 1);
    data::Connection c(connectionText());
    c.execute("DELETE FROM movinv_cab_fe");
  }
  void TearDown() override { ::unsetenv("TESKAL_TEMP_ROOT"); }

  std::uint64_t documento(const std::string& nombre, const std::string& xml) {
    data::Connection c(connectionText());
    c.execute(
        "INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_xml_nom, fe_xml) VALUES (1, "
        "2024, 1, ?, ?)",
        {nombre, xml});
    return c.lastIdentity();
  }

  // Binary mode keeps the trailing blanks and the line end byte for byte.
  static std::string leer(const std::string& ruta) {
    std::ifstream in(ruta, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  os::testing::TempDir carpeta_;
};

TEST_F(XML2DIANTest, WritesTheStoredXmlWholeUnderItsNameInTheXmlFolder) {
  // The 40000 letters make a read cut short show up in the comparison.
  const std::string xml = "<Invoice>Facturación Ñandú " + std::string(40000, 'x') + "</Invoice>";
  struct Caso {
    std::string guardado, archivo;
  };
  const std::vector<Caso> casos = {
      {"fv0001.xml", "fv0001.xml"},
      {"fv 0002.xml", "fv"},                   // cut at the blank
      {"../../etc/fv0003.xml", "fv0003.xml"},  // a stored path never leaves the folder
  };
  for (const Caso& c : casos) {
    records::Text<256> ruta;
    EXPECT_EQ(XML2DIAN(connectionText(), documento(c.guardado, xml), ruta), "") << c.guardado;
    const std::string esperada = (carpeta_.path() / "temp" / "teskalxml" / c.archivo).string();
    EXPECT_EQ(ruta.trimmed(), esperada);
    // Three characters of two bytes each: three blanks before the line end.
    EXPECT_EQ(leer(esperada), xml + "   \n") << c.guardado;
  }
}

TEST_F(XML2DIANTest, AMissingRecordOrNameLeavesThePathAsItWasAndSaysWhy) {
  records::Text<256> ruta("anterior");
  const std::string sinFila = XML2DIAN(connectionText(), 999999, ruta);
  EXPECT_NE(sinFila.find("No existe el documento electrónico 999999"), std::string::npos);
  EXPECT_EQ(ruta.trimmed(), "anterior");
  const std::string sinNombre = XML2DIAN(connectionText(), documento("", "<a/>"), ruta);
  EXPECT_NE(sinNombre.find("no tiene nombre de archivo"), std::string::npos);
  EXPECT_EQ(ruta.trimmed(), "anterior");
}

// A failure of short code 1 is passed over and the routine goes on with its
// next step: the read passed over found no row, which is what it tells; any
// other failure ends it with its message.
TEST_F(XML2DIANTest, AShortCode1GoesOnAndAnyOtherFailureEndsWithItsMessage) {
  data::Connection c(connectionText());
  struct Devuelve {
    data::Connection& c;
    // Undoes the swap on leaving the test, also when a statement throws. The view goes first,
    // since it occupies the name the table takes back.
    ~Devuelve() {
      c.execute("DROP VIEW IF EXISTS movinv_cab_fe");
      c.execute("RENAME TABLE movinv_cab_fe_fuera TO movinv_cab_fe");
      c.execute("DROP FUNCTION IF EXISTS prueba_falla");
    }
  } devuelve{c};
  // Stored before the rename, while the name still belongs to the table.
  const std::uint64_t id = documento("fv0001.xml", "<a/>");
  c.execute("RENAME TABLE movinv_cab_fe TO movinv_cab_fe_fuera");
  const struct {
    const char* senal;
    const char* mensaje;
  } casos[] = {
      {"SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'aviso'",
       "Se generó error en el Método                     -  Error Id. No existe el documento "
       "electrónico "},
      {"SET MESSAGE_TEXT = 'falla de prueba'",
       "Se generó error en el Método                     -  Error Id. falla de prueba"},
  };
  for (const auto& caso : casos) {
    c.execute(std::string("CREATE OR REPLACE FUNCTION prueba_falla() RETURNS INT NO SQL BEGIN "
                          "SIGNAL SQLSTATE '45000' ") +
              caso.senal + "; RETURN 0; END");
    // Reading the view calls prueba_falla for the row stored above, and its SIGNAL becomes the
    // error XML2DIAN meets.
    c.execute(
        "CREATE OR REPLACE VIEW movinv_cab_fe AS SELECT * FROM movinv_cab_fe_fuera WHERE "
        "prueba_falla() = 0");
    records::Text<256> ruta("anterior");
    // rfind from position 0 tests the beginning alone, as the first message goes on with the id.
    EXPECT_EQ(XML2DIAN(connectionText(), id, ruta).rfind(caso.mensaje, 0), 0u) << caso.senal;
    EXPECT_EQ(ruta.trimmed(), "anterior");
  }
}

}  // namespace
}  // namespace teskal::sales
