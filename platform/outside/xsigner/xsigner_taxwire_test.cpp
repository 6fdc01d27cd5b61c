// An invoice as the database builds it (sp_fe_cufe, sp_fe_genxml), signed
// by XSIGNER and sent to TAXWIRE: the authority's stand-in accepts the
// signature, and the container of the accepted invoice is valid UBL. A
// payroll document signed with "FirmarNom" is accepted by "validanom", and so
// are the payroll document and the adjustment the database builds.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <tuple>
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

// Adds to the invoice fixture a certificate of its own, a temporary folder and the means to start
// both programs. The tests hand work from one program to the next through the record in
// movinv_cab_fe, whose id is passed on the command line, and then look at the rows and the files
// left under temp_.
class XsignerTaxwire : public taxwire::prueba::FacturaPrueba {
 protected:
  // The environment must be in place before a program is started, and the certificate must exist
  // before its path is written to fe_config.
  void SetUp() override {
    ::setenv("TESKAL_TEMP_ROOT", temp_.path().c_str(), 1);
    // The company's certificate from the test authority TAXWIRE trusts; openssl
    // draws a 20-byte serial, as real certificates carry.
    certs_ = taxwire::prueba::hacerCertificados(temp_.path(), "firma", taxwire::prueba::kNitEmpresa,
                                                "clave-p12");
    // A fatal failure here makes googletest skip the test body, so a missing certificate shows up
    // as itself and not as a failed signature.
    ASSERT_FALSE(certs_.p12.empty());
    ::setenv("TESKAL_TAXWIRE_CA", certs_.autoridad.c_str(), 1);
    // This is an update, so the company's row in fe_config must already be there. The password in
    // the statement has to equal the one given to hacerCertificados above.
    conn().execute(
        "UPDATE fe_config SET fe_cert_ruta = ?, fe_cert_pwdpri = 'clave-p12' WHERE empresa = ?",
        {certs_.p12.string(), taxwire::prueba::kEmpresa});
  }
  // Both variables belong to the whole test process and point into this test's temp_, so they must
  // not outlive it.
  void TearDown() override {
    ::unsetenv("TESKAL_TEMP_ROOT");
    ::unsetenv("TESKAL_TAXWIRE_CA");
  }

  // A bare name such as xmllint is looked up in the search path, while a name with a slash is run
  // as given. A program that did not exit by itself, for instance after the 120 seconds, yields
  // -1, which no caller can take for success.
  static int correr(const std::string& programa, const std::vector<std::string>& args) {
    os::ProcessOptions o;
    o.searchPath = programa.find('/') == std::string::npos;
    o.environment = {{"TESKAL_DB_PASSWORD", TestDatabase::password()}};
    const auto r = os::runProcess(programa, args, std::chrono::seconds(120), o);
    return r.exited ? r.exitCode : -1;
  }

  // XSIGNER or TAXWIRE as the save starts them.
  int programa(const char* nombre, std::uint64_t id, const char* operacion) {
    // The ids travel as zero-padded text: record 42 becomes 00000000042 (11 digits) and a company
    // 7 would become 000000007. Sixteen bytes hold either with its terminator.
    char ids[16], emp[16];
    std::snprintf(ids, sizeof ids, "%011llu", static_cast<unsigned long long>(id));
    std::snprintf(emp, sizeof emp, "%09d", taxwire::prueba::kEmpresa);
    // The arguments are positional, so their order matters. The password is not among them: correr
    // puts it in the environment.
    std::vector<std::string> args = {
        "jdbc:mysql://127.0.0.1:" + std::to_string(TestDatabase::port()) + "/" + db().name(),
        TestDatabase::user(),
        "",
        emp,
        ids,
        operacion};
    // XSIGNER takes one argument more than TAXWIRE, a file, which none of the operations used here
    // needs. The name is wrapped in std::string because == on two char pointers would compare
    // addresses.
    if (std::string(nombre) == "XSIGNER") args.emplace_back("");
    return correr((os::programFolder() / nombre).string(), args);
  }

  // Googletest builds a new fixture object for each test, so signed files and certificates of one
  // test are not seen by the next.
  os::testing::TempDir temp_;
  taxwire::prueba::Certificados certs_;
};

// The order of the three runs is the point: TAXWIRE judges what "Firmar" signed, and "FirmarAd"
// wraps the signed invoice together with the answer, so it can only come last.
TEST_F(XsignerTaxwire, TheSignedInvoiceIsAcceptedAndItsContainerIsValid) {
  const std::vector<Linea> lineas = {{"P1", "2", "1000", "0", "19", "19", "", "0", ""},
                                     {"S1", "1", "500", "0", "", "0", "", "0", ""}};
  const auto id = registro(factura("990000501", lineas));
  // Checked before signing, so that an invoice the database could not build is not mistaken for a
  // fault of the signer.
  ASSERT_EQ(columna(id, "fe_xml_ok"), "1");
  ASSERT_EQ(programa("XSIGNER", id, "Firmar"), 0);
  ASSERT_EQ(programa("TAXWIRE", id, "valida"), 0);
  {
    // The block ends the recordset before the connection is used again by columna further down.
    data::Recordset rs(conn(), "CALL sp_fe_soapresponse(?)", {id});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["IsValid"].str(), "true")
        << rs["StatusMessage"].str() << " " << rs["XmlRegla"].str();
  }
  ASSERT_EQ(programa("XSIGNER", id, "FirmarAd"), 0);
  // The container takes the invoice's file name with its first two characters replaced by "ad":
  // fv0900.xml would give ad0900.xml.
  const fs::path contenedor =
      fs::path(temp_.path()) / "temp" / "teskalxml" / ("ad" + columna(id, "fe_xml_nom").substr(2));
  // xmllint holds no xs:integer over 24 digits: the certificate's serial,
  // digits of any length, is judged as "0", the rest as written.
  std::ifstream in(contenedor);
  // Reads the file byte for byte, whitespace included. A file that is not there gives an empty
  // string, which the search for the serial below then reports.
  const std::string escrito((std::istreambuf_iterator<char>(in)), {});
  const std::regex serie("<ds:X509SerialNumber>[0-9]+</ds:X509SerialNumber>");
  // regex_replace returns its input unchanged when nothing matches, so this check makes sure that
  // the serial was really found in the form the pattern expects.
  EXPECT_TRUE(std::regex_search(escrito, serie));
  // The schema is tried on a copy. Changing the serial in the container itself would break the
  // signature that xmlsec1 verifies below.
  const fs::path juzgado = fs::path(temp_.path()) / "contenedor.xml";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before xmllint opens it.
  std::ofstream(juzgado) << std::regex_replace(escrito, serie,
                                               "<ds:X509SerialNumber>0</ds:X509SerialNumber>");
  EXPECT_EQ(correr("xmllint", {"--noout", "--schema",
                               std::string(TAXWIRE_XSD) + "/maindoc/UBL-AttachedDocument-2.1.xsd",
                               juzgado.string()}),
            0);
  // The signature refers to KeyInfo and SignedProperties by their Id. Without a DTD xmlsec1 does
  // not know that this attribute is an identifier, so it is told for both elements. What it trusts
  // is the authority, so the company's certificate must chain up to it.
  EXPECT_EQ(correr("xmlsec1",
                   {"--verify", "--trusted-pem", certs_.autoridad.string(), "--id-attr:Id",
                    "http://www.w3.org/2000/09/xmldsig#:KeyInfo", "--id-attr:Id",
                    "http://uri.etsi.org/01903/v1.3.2#:SignedProperties", contenedor.string()}),
            0);
}

// Takes a ready-made payroll text, so signing and acceptance are tried apart from the procedures
// that build such documents.
TEST_F(XsignerTaxwire, ThePayrollSignedWithFirmarNomIsAcceptedByValidanom) {
  conn().execute(
      "INSERT INTO nom_liqempl_cab (empresa, cab_ano, cab_frecuencia, cab_periodo, cab_fecha) "
      "VALUES (?, 2026, 'Electronica', 3, '2026-03-31')",
      {taxwire::prueba::kEmpresa});
  // lastIdentity is read while the parameters are gathered, before this insert runs, so it is
  // still the id of the payroll header. The XML is supplied by hand, hence fe_xml_ok is set to 1
  // by hand too.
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
    // The key in the answer must be the one that belongs to kNomina, which ties the acceptance to
    // this very document.
    EXPECT_EQ(rs["XmlDocumentKey"].str(), taxwire::prueba::kCuneNomina);
  }
  // Unlike a container, the signed payroll document keeps the name stored in fe_xml_nom.
  const fs::path firmado = fs::path(temp_.path()) / "temp" / "teskalxml" / "ne101.xml";
  EXPECT_EQ(
      correr("xmlsec1", {"--verify", "--trusted-pem", certs_.autoridad.string(), "--id-attr:Id",
                         "http://www.w3.org/2000/09/xmldsig#:KeyInfo", "--id-attr:Id",
                         "http://uri.etsi.org/01903/v1.3.2#:SignedProperties", firmado.string()}),
      0);
}

// A month's document as sp_fe_genxmlnom builds it and its adjustment from
// sp_fe_genxmlnomaj, listed for the desk (sp_fe_listanom), signed and
// accepted by the stand-ins; the adjustment names the accepted document.
TEST_F(XsignerTaxwire, ThePayrollAndItsAdjustmentBuiltByTheDatabaseAreAccepted) {
  const int e = taxwire::prueba::kEmpresa;
  conn().execute(
      "UPDATE fe_config SET fe_sw_id_nom = '56f2ae4e-9812-4fad-9255-08fcfcd5ccb0' WHERE "
      "empresa = ?",
      {e});
  // One voucher type is flagged for payroll and the other for adjustments. Each numbers from 1 to
  // 99, so the first payroll document is NE1, as the listing is expected to show.
  conn().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_nom_liq, com_nom_aj, "
      "com_fac_pref, com_fac_ini, com_fac_fin) VALUES (?, 'NE', 'Nómina', 1, 0, 'NE', 1, 99), "
      "(?, 'NA', 'Ajuste', 0, 1, 'NA', 1, 99)",
      {e, e});
  conn().execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_CLASE_NIT, TER_NOMBRE, TER_1NOMBRE, "
      "TER_1APELLIDO) VALUES (1020304, '13', 'PÉREZ MARÍA', 'MARÍA', 'PÉREZ')");
  conn().execute(
      "INSERT INTO nom_mae_empleados (empresa, nit, val_sal, tip_contrato, fec_ini) "
      "VALUES (?, 1020304, 2000000, 'I', '2024-02-01')",
      {e});
  conn().execute(
      "INSERT INTO nom_liqempl_cab (empresa, cab_ano, cab_frecuencia, cab_periodo, cab_fecha) "
      "VALUES (?, 2026, 'Electronica', 4, '2026-04-30')",
      {e});
  // Kept at once, because later inserts may replace the connection's last identity. Both
  // procedures and the detail rows need this id.
  const auto cab = conn().lastIdentity();
  // The first entry names std::tuple and so fixes the element type for the braced ones after it.
  // The two amounts of 80000 are 4 percent of 2000000 each.
  for (const auto& [conc, tmov, valor] :
       {std::tuple{1, "S", "2000000"}, {50, "R", "80000"}, {51, "R", "80000"}, {99, "T", "0"}})
    conn().execute(
        "INSERT INTO nom_liqempl_det (cab_id, det_nitempl, det_conc, det_tmov, det_dias, "
        "det_valtot) VALUES (?, 1020304, ?, ?, 30, ?)",
        {cab, conc, tmov, valor});
  // Signs a record, has it judged and marks it accepted. The lambda must return void, since a
  // fatal ASSERT returns without a value.
  const auto enviar = [&](std::uint64_t id) {
    ASSERT_EQ(programa("XSIGNER", id, "FirmarNom"), 0);
    ASSERT_EQ(programa("TAXWIRE", id, "validanom"), 0);
    data::Recordset rs(conn(), "CALL sp_fe_soapresponse(?)", {id});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["IsValid"].str(), "true")
        << rs["StatusMessage"].str() << " " << rs["XmlRegla"].str();
    rs.close();
    // The test sets the acceptance mark itself, so the month's document already carries it when
    // its adjustment is built.
    conn().execute("UPDATE movinv_cab_fe SET fe_dian_ok = 1 WHERE id = ?", {id});
  };
  conn().execute("CALL sp_fe_genxmlnom(?, ?, 0, 0, ?)", {e, cab, taxwire::prueba::kPin});
  // The header is dated 2026-04-30, the last day of the range asked for, so the listing has to
  // include its upper limit.
  data::Recordset lista(conn(), "CALL sp_fe_listanom(?, '2026/04/01', '2026/04/30', '', 0, 'T')",
                        {e});
  ASSERT_FALSE(lista.eof());
  const auto id = static_cast<std::uint64_t>(lista["id"].int64());
  // The desk lists it as the authority knows it: its prefix and number.
  EXPECT_EQ(lista["cab_num"].str(), "NE1");
  lista.close();
  enviar(id);
  // The amount goes from 2000000 to 2100000 only after the first document was accepted, so that
  // one keeps the old figure and the adjustment has a difference to carry.
  conn().execute(
      "UPDATE nom_liqempl_det SET det_valtot = 2100000 WHERE cab_id = ? AND det_conc = 1", {cab});
  conn().execute("CALL sp_fe_genxmlnomaj(?, ?, 1020304, ?)", {e, cab, taxwire::prueba::kPin});
  // The document and its adjustment share cab_id, so fe_nom_tipo is what tells them apart here.
  data::Recordset rs(
      conn(), "SELECT id FROM movinv_cab_fe WHERE cab_id = ? AND fe_nom_tipo = '103'", {cab});
  ASSERT_FALSE(rs.eof());
  const auto ajuste = static_cast<std::uint64_t>(rs["id"].int64());
  rs.close();
  enviar(ajuste);
}

}  // namespace
}  // namespace teskal::xsigner
