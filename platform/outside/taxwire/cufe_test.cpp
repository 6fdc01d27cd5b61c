// The CUFE: the annex's worked example, in the database and in the
// authority's stand-in, and the CUFE of a stored invoice against the one
// recomputed from its XML and, for plain figures, from the figures by hand.
#include "platform/outside/taxwire/cufe.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/outside/taxwire/documento_xml.h"
#include "platform/outside/taxwire/factura_prueba.h"
#include "platform/outside/taxwire/nomina_prueba.h"

namespace teskal::taxwire {
namespace {

using prueba::FacturaPrueba;
using prueba::kClaveTecnica;
using prueba::kEmpresa;
using prueba::Linea;

// Splits at every comma, with no notion of quotes. An empty field in the middle is kept ("a,,b"
// gives three), but an empty one at the end is not.
std::vector<std::string> campos(const std::string& linea) {
  std::vector<std::string> out;
  std::stringstream s(linea);
  for (std::string c; std::getline(s, c, ',');) out.push_back(c);
  return out;
}

// Adds nothing to the invoice fixture; it gives these tests their own suite name.
class Cufe : public FacturaPrueba {};

TEST_F(Cufe, ReproduceElEjemploDelAnexo) {
  std::ifstream csv(std::string(TAXWIRE_TESTDATA) + "/dian_cufe_ejemplo.csv");
  std::string linea;
  std::getline(csv, linea);  // header
  int casos = 0;
  while (std::getline(csv, linea)) {
    // getline leaves the '\r' of a CRLF file on the line, where it would stick to the last column,
    // the expected hash.
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    const auto c = campos(linea);
    // Checked before the columns are used by index: 1 to 12 are the fields in the order DatosCufe
    // declares them, and 13 is the expected code.
    ASSERT_EQ(c.size(), 14u) << linea;
    const DatosCufe d{c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11], c[12]};
    EXPECT_EQ(cufe(d), c[13]);
    // The database's own function gets the same twelve values, so both implementations are held to
    // one expected result.
    data::Recordset rs(conn(), "SELECT teskalfcufe(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) AS cufe",
                       {c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11], c[12]});
    EXPECT_EQ(rs["cufe"].str(), c[13]);
    ++casos;
  }
  // Without this count, a file that is missing or has only its header would skip the loop and
  // pass.
  EXPECT_EQ(casos, 1);
}

TEST_F(Cufe, DeFigurasSencillasEsElDeLasFigurasAMano) {
  const auto cab = factura("990000101", {{"P1", "2", "1000", "0", "19", "19", "", "0", ""},
                                         {"P1", "1", "500", "0", "", "0", "08", "8", ""}});
  data::Recordset rs(conn(), "CALL sp_fe_cufe(?, 2026, ?)", {kEmpresa, cab});
  // Worked out by hand: 1000 at 19 % is 190.00 and 500 at 8 % is 40.00, so the total is 1500.00 +
  // 190.00 + 40.00 = 1730.00. The tax that no line carries is still written, as "0.00".
  const DatosCufe d{
      "SETP990000101", "2026-03-15", "10:53:10-05:00", "1500.00",           "190.00",
      "40.00",         "0.00",       "1730.00",        prueba::kNitEmpresa, prueba::kNitCliente,
      kClaveTecnica,   "2"};
  EXPECT_EQ(rs["cufe"].str(), cufe(d));
  // The QR text repeats the number, both tax ids, the date and the total, and carries the code
  // twice: on its own line and at the end of the address.
  EXPECT_EQ(
      rs["codqr"].str(),
      "NroFactura=SETP990000101\nNitFacturador=900123456\nNitAdquiriente=800199436\n"
      "FechaFactura=2026-03-15\nValorTotalFactura=1730.00\nCUFE=" +
          cufe(d) +
          "\nURL=https://catalogo-vpfe-hab.dian.gov.co/document/searchqr?documentkey=" + cufe(d));
}

TEST_F(Cufe, EsElQueSeRecalculaDelXml) {
  // Unrounded bases, a discount, several rates of both taxes, a line without tax.
  const auto cab =
      factura("990000102", {{"P1", "3", "333.3350", "10", "19", "19", "", "0", "con _ y\npárrafo"},
                            {"S1", "1", "1234.5678", "0", "05", "5", "", "0", ""},
                            {"P1", "2", "99.9950", "0", "19", "19", "", "0", ""},
                            {"S1", "1", "700.0051", "0", "", "0", "08", "8", ""},
                            {"P1", "1", "50", "0", "", "0", "", "0", ""}});
  const auto id = registro(cab);
  const DocumentoXml xml(columna(id, "fe_xml"));
  ASSERT_TRUE(xml.leido()) << xml.error();
  std::string falta;
  auto d = datosCufe(xml, falta);
  ASSERT_TRUE(d) << falta;
  // The test supplies the key itself; the other fields stay as datosCufe read them from the stored
  // XML. The code recomputed from them must match both the invoice's column and the UUID inside
  // the XML.
  d->clTec = kClaveTecnica;
  EXPECT_EQ(columna(id, "fe_cufe"), cufe(*d));
  EXPECT_EQ(xml.texto("/inv:Invoice/cbc:UUID").value_or(""), cufe(*d));
}

// A commit inside the procedure would end the transaction opened here, and the ROLLBACK would then
// no longer remove the invoice.
TEST_F(Cufe, NoConfirmaLaTransaccionDeLaGrabacion) {
  conn().execute("START TRANSACTION");
  const auto cab = factura("990000104", {{"P1", "1", "10", "0", "19", "19", "", "0", ""}});
  {
    // The inner block ends this recordset before the ROLLBACK is sent. The 96 characters show that
    // a code was really computed before it was undone.
    data::Recordset rs(conn(), "CALL sp_fe_cufe(?, 2026, ?)", {kEmpresa, cab});
    EXPECT_EQ(rs["cufe"].str().size(), 96u);
  }
  conn().execute("ROLLBACK");
  data::Recordset rs(conn(), "SELECT COUNT(*) AS n FROM movinv_cab_2026 WHERE cab_id = ?", {cab});
  EXPECT_EQ(rs["n"].int64(), 0) << "the invoice goes with the rolled-back save";
}

TEST_F(Cufe, FacturaQueNoEsDeLaEmpresaOQueNoExiste) {
  const auto cab = factura("990000103", {{"P1", "1", "10", "0", "19", "19", "", "0", ""}});
  // The first pair is an invoice that exists, asked for by another company; the second is the
  // right company with an id 1000 past the one just made.
  for (const auto& [empresa, factura] :
       std::vector<std::pair<int, std::uint64_t>>{{kEmpresa + 1, cab}, {kEmpresa, cab + 1000}}) {
    // The call must throw while the recordset is being built; the line after it is reached only if
    // no error came.
    try {
      data::Recordset rs(conn(), "CALL sp_fe_cufe(?, 2026, ?)", {empresa, factura});
      ADD_FAILURE() << "sin error para " << empresa << "/" << factura;
    } catch (const data::DbError& e) {
      EXPECT_FALSE(std::string(e.what()).empty());
    }
  }
}

// The CUNE: the annex's fields in its order, hashed; read from a payroll
// document and from an adjustment that deletes one (no worker, no totals).
TEST(Cune, EsElSha384DeLosCamposDelAnexoEnSuOrden) {
  const DatosCune d{"NE101",      "2026-04-02", "10:15:30-05:00", "2200000.00", "160000.00",
                    "2040000.00", "900123456",  "1020304",        "102",        "12345",
                    "2"};
  // The joined text is compared before its hash, so a field out of place shows up as a readable
  // difference and not just as another code.
  EXPECT_EQ(concatenacionCune(d), prueba::kConcatenacionNomina);
  EXPECT_EQ(cune(d), prueba::kCuneNomina);
  const struct {
    const char* nombre;
    const char* xml;
    const char* cune;
  } casos[] = {{"nómina", prueba::kNomina, prueba::kCuneNomina},
               {"ajuste que reemplaza", prueba::kNominaReemplazar, prueba::kCuneReemplazar},
               {"ajuste que elimina", prueba::kNominaEliminar, prueba::kCuneEliminar}};
  // Each document is read, completed with the PIN and hashed; the assertions on reading come first
  // because the later steps use what they return.
  for (const auto& c : casos) {
    const DocumentoXml xml(c.xml);
    ASSERT_TRUE(xml.leido()) << c.nombre << ": " << xml.error();
    std::string falta;
    auto leido = datosCune(xml, falta);
    ASSERT_TRUE(leido) << c.nombre << ": " << falta;
    // As with the invoice's key, the test supplies the PIN, the same one as in the hand-made data
    // above.
    leido->softwarePin = "12345";
    EXPECT_EQ(cune(*leido), c.cune) << c.nombre;
  }
  // An invoice is no payroll document; a payroll without its employer's NIT lacks a field.
  std::string falta;
  EXPECT_FALSE(datosCune(DocumentoXml("<Invoice/>"), falta));
  std::string sinNit = prueba::kNomina;
  // Erases only the 15 characters of NIT="900123456". The longer search text picks out the place
  // where DV and Pais follow, and those attributes stay.
  sinNit.replace(sinNit.find("NIT=\"900123456\" DV=\"7\" Pais"), 15, "");
  EXPECT_FALSE(datosCune(DocumentoXml(sinNit), falta));
  // On failure, falta names the field that was missing, which is what tells this refusal apart
  // from others.
  EXPECT_EQ(falta, "NIT del empleador");
}

}  // namespace
}  // namespace teskal::taxwire
