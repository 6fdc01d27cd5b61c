// An invoice as the database builds it (sp_fe_cufe, sp_fe_genxml), signed
// by XSIGNER and sent to TAXWIRE: the authority's stand-in accepts the
// signature, and the container of the accepted invoice is valid UBL. A
// payroll document signed with "FirmarNom" is accepted by "validanom".
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "platform/os/os_test_support.h"
#include "platform/os/paths.h"
#include "platform/outside/taxwire/certificados_prueba.h"
#include "platform/outside/taxwire/factura_prueba.h"
#include "platform/outside/taxwire/nomina_prueba.h"

namespace teskal::xsigner {
namespace {

namespace fs = std::filesystem;
using taxwire::prueba::Linea;
using teskal::testing::TestDatabase;

class XsignerTaxwire : public taxwire::prueba::FacturaPrueba {
 protected:
  void SetUp() override {
    ::setenv("TESKAL_TEMP_ROOT", temp_.path().c_str(), 1);
    // The company's certificate from the test authority TAXWIRE trusts; openssl
    // draws a 20-byte serial, as real certificates carry.
    certs_ = taxwire::prueba::hacerCertificados(temp_.path(), "firma", taxwire::prueba::kNitEmpresa,
                                                "clave-p12");
    ASSERT_FALSE(certs_.p12.empty());
    ::setenv("TESKAL_TAXWIRE_CA", certs_.autoridad.c_str(), 1);
    conn().execute(
        "UPDATE fe_config SET fe_cert_ruta = ?, fe_cert_pwdpri = 'clave-p12' WHERE empresa = ?",
        {certs_.p12.string(), taxwire::prueba::kEmpresa});
  }
  void TearDown() override {
    ::unsetenv("TESKAL_TEMP_ROOT");
    ::unsetenv("TESKAL_TAXWIRE_CA");
  }

  static int correr(const std::string& programa, const std::vector<std::string>& args) {
    os::ProcessOptions o;
    o.searchPath = programa.find('/') == std::string::npos;
    o.environment = {{"TESKAL_DB_PASSWORD", TestDatabase::password()}};
    const auto r = os::runProcess(programa, args, std::chrono::seconds(120), o);
    return r.exited ? r.exitCode : -1;
  }

  // XSIGNER or TAXWIRE as the save starts them.
  int programa(const char* nombre, std::uint64_t id, const char* operacion) {
    char ids[16], emp[16];
    std::snprintf(ids, sizeof ids, "%011llu", static_cast<unsigned long long>(id));
    std::snprintf(emp, sizeof emp, "%09d", taxwire::prueba::kEmpresa);
    std::vector<std::string> args = {
        "jdbc:mysql://127.0.0.1:" + std::to_string(TestDatabase::port()) + "/" + db().name(),
        TestDatabase::user(),
        "",
        emp,
        ids,
        operacion};
    if (std::string(nombre) == "XSIGNER") args.emplace_back("");
    return correr((os::programFolder() / nombre).string(), args);
  }

  os::testing::TempDir temp_;
  taxwire::prueba::Certificados certs_;
};

TEST_F(XsignerTaxwire, TheSignedInvoiceIsAcceptedAndItsContainerIsValid) {
  const std::vector<Linea> lineas = {{"P1", "2", "1000", "0", "19", "19", "", "0", ""},
                                     {"S1", "1", "500", "0", "", "0", "", "0", ""}};
  const auto id = registro(factura("990000501", lineas));
  ASSERT_EQ(columna(id, "fe_xml_ok"), "1");
  ASSERT_EQ(programa("XSIGNER", id, "Firmar"), 0);
  ASSERT_EQ(programa("TAXWIRE", id, "valida"), 0);
  {
    data::Recordset rs(conn(), "CALL sp_fe_soapresponse(?)", {id});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["IsValid"].str(), "true")
        << rs["StatusMessage"].str() << " " << rs["XmlRegla"].str();
  }
  ASSERT_EQ(programa("XSIGNER", id, "FirmarAd"), 0);
  const fs::path contenedor =
      fs::path(temp_.path()) / "temp" / "teskalxml" / ("ad" + columna(id, "fe_xml_nom").substr(2));
  // xmllint holds no xs:integer over 24 digits: the certificate's serial,
  // digits of any length, is judged as "0", the rest as written.
  std::ifstream in(contenedor);
  const std::string escrito((std::istreambuf_iterator<char>(in)), {});
  const std::regex serie("<ds:X509SerialNumber>[0-9]+</ds:X509SerialNumber>");
  EXPECT_TRUE(std::regex_search(escrito, serie));
  const fs::path juzgado = fs::path(temp_.path()) / "contenedor.xml";
  std::ofstream(juzgado) << std::regex_replace(escrito, serie,
                                               "<ds:X509SerialNumber>0</ds:X509SerialNumber>");
  EXPECT_EQ(correr("xmllint", {"--noout", "--schema",
                               std::string(TAXWIRE_XSD) + "/maindoc/UBL-AttachedDocument-2.1.xsd",
                               juzgado.string()}),
            0);
  EXPECT_EQ(correr("xmlsec1",
                   {"--verify", "--trusted-pem", certs_.autoridad.string(), "--id-attr:Id",
                    "http://www.w3.org/2000/09/xmldsig#:KeyInfo", "--id-attr:Id",
                    "http://uri.etsi.org/01903/v1.3.2#:SignedProperties", contenedor.string()}),
            0);
}

TEST_F(XsignerTaxwire, ThePayrollSignedWithFirmarNomIsAcceptedByValidanom) {
  conn().execute(
      "INSERT INTO nom_liqempl_cab (empresa, cab_ano, cab_frecuencia, cab_periodo, cab_fecha) "
      "VALUES (?, 2026, 'Electronica', 3, '2026-03-31')",
      {taxwire::prueba::kEmpresa});
  conn().execute(
      "INSERT INTO movinv_cab_fe (cab_ano, cab_id, fe_origen, fe_tip, fe_num, fe_nit, "
      "fe_xml_nom, fe_xml, fe_xml_ok) VALUES (2026, ?, 'nom', 'NE', '101', 1020304, "
      "'ne101.xml', ?, 1)",
      {conn().lastIdentity(), taxwire::prueba::kNomina});
  const auto id = conn().lastIdentity();
  ASSERT_EQ(programa("XSIGNER", id, "FirmarNom"), 0);
  EXPECT_EQ(columna(id, "fe_firma_ok"), "1");
  ASSERT_EQ(programa("TAXWIRE", id, "validanom"), 0);
  {
    data::Recordset rs(conn(), "CALL sp_fe_soapresponse(?)", {id});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["IsValid"].str(), "true")
        << rs["StatusMessage"].str() << " " << rs["XmlRegla"].str();
    EXPECT_EQ(rs["XmlDocumentKey"].str(), taxwire::prueba::kCuneNomina);
  }
  const fs::path firmado = fs::path(temp_.path()) / "temp" / "teskalxml" / "ne101.xml";
  EXPECT_EQ(
      correr("xmlsec1", {"--verify", "--trusted-pem", certs_.autoridad.string(), "--id-attr:Id",
                         "http://www.w3.org/2000/09/xmldsig#:KeyInfo", "--id-attr:Id",
                         "http://uri.etsi.org/01903/v1.3.2#:SignedProperties", firmado.string()}),
      0);
}

}  // namespace
}  // namespace teskal::xsigner
