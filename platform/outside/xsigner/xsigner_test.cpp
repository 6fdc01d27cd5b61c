// XSIGNER as the save starts it, against the real database: a certificate
// made here, the signed invoice and container checked by xmlsec1 and
// xmllint, the QR read back by zbarimg, the PDF's text by pdftotext, the
// mail file and its log row, and each failure's log row.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/os/legal_time.h"
#include "platform/os/os_test_support.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"
#include "tests/support/test_database.h"

namespace teskal::xsigner {
namespace {

namespace fs = std::filesystem;
using teskal::testing::TestDatabase;

// Used both to export the PKCS#12 file and to fill fe_config. The two must agree, and the
// wrong-password case works by changing the stored one.
constexpr const char* kClaveP12 = "clave-del-certificado";

// The code stays -1 unless the program exited by itself, so a tool that could not run never looks
// like a success.
struct Salida {
  int codigo = -1;
  std::string texto;
};

// A program of the system, its standard output and exit code.
Salida herramienta(const std::string& programa, const std::vector<std::string>& args) {
  os::ProcessOptions o;
  o.searchPath = true;
  const auto r = os::runProcess(programa, args, std::chrono::seconds(60), o, true);
  // EXPECT is used because a fatal ASSERT cannot return from a function that gives back a value.
  // The caller still receives -1 as the code.
  EXPECT_TRUE(r.started) << programa << " no está instalado";
  Salida s;
  s.codigo = r.exited ? r.exitCode : -1;
  // Every line gets a newline, the last one included, whether or not the program wrote it.
  // Comparisons of whole outputs have to allow for that.
  for (const auto& l : r.outputLines) s.texto += l + "\n";
  return s;
}

// Binary mode keeps the bytes as they are on disk. A missing file reads as an empty string, so the
// comparison that follows fails instead of throwing.
std::string leer(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The tests look for several of these values again: Dato must survive the signing, and the number,
// the supplier's accented name and the customer's id must reappear in the container. The escaped
// ampersand and the accents also put escaping and UTF-8 to work.
const char* kFactura =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Invoice xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2\" "
    "xmlns:cac=\"urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2\" "
    "xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\" "
    "xmlns:ext=\"urn:oasis:names:specification:ubl:schema:xsd:CommonExtensionComponents-2\">"
    "<ext:UBLExtensions><ext:UBLExtension><ext:ExtensionContent><Dato>1</Dato>"
    "</ext:ExtensionContent></ext:UBLExtension><ext:UBLExtension><ext:ExtensionContent/>"
    "</ext:UBLExtension></ext:UBLExtensions>"
    "<cbc:UBLVersionID>UBL 2.1</cbc:UBLVersionID><cbc:ProfileExecutionID>2</cbc:ProfileExecutionID>"
    "<cbc:ID>SETP990000002</cbc:ID><cbc:IssueDate>2024-05-02</cbc:IssueDate>"
    "<cbc:IssueTime>10:15:00-05:00</cbc:IssueTime>"
    "<cac:AccountingSupplierParty><cac:Party><cac:PartyTaxScheme>"
    "<cbc:RegistrationName>Ñandú Comercial S.A.S.</cbc:RegistrationName>"
    "<cbc:CompanyID schemeAgencyID=\"195\" schemeID=\"8\" "
    "schemeName=\"31\">900123456</cbc:CompanyID>"
    "<cac:TaxScheme><cbc:ID>01</cbc:ID><cbc:Name>IVA</cbc:Name></cac:TaxScheme>"
    "</cac:PartyTaxScheme></cac:Party></cac:AccountingSupplierParty>"
    "<cac:AccountingCustomerParty><cac:Party><cac:PartyTaxScheme>"
    "<cbc:RegistrationName>Cliente &amp; Cía</cbc:RegistrationName>"
    "<cbc:CompanyID schemeAgencyID=\"195\" schemeID=\"1\" "
    "schemeName=\"31\">800555111</cbc:CompanyID>"
    "<cac:TaxScheme><cbc:ID>01</cbc:ID><cbc:Name>IVA</cbc:Name></cac:TaxScheme>"
    "</cac:PartyTaxScheme></cac:Party></cac:AccountingCustomerParty></Invoice>\n";

// The note's attribute holds "]]>", which would close a CDATA section early if the answer were
// pasted into one as it is. Its date is a day after the invoice's, so the container's 2024-05-03
// can only come from the answer.
const char* kRespuesta =
    "<ApplicationResponse xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:"
    "ApplicationResponse-2\" xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:"
    "CommonBasicComponents-2\"><cbc:IssueDate>2024-05-03</cbc:IssueDate>"
    "<cbc:IssueTime>08:00:01-05:00</cbc:IssueTime><cbc:Note languageID=\"]]>\">aceptada</cbc:Note>"
    "</ApplicationResponse>";

// Runs XSIGNER as a separate process against records the tests insert, and judges it by its exit
// code, the columns and files it leaves and its rows in tmp_fe_log. Certificate, customers and
// invoice headers are made once for the suite, while configuration, electronic documents and log
// are renewed by SetUp.
class XsignerTest : public teskal::testing::DatabaseTest {
 protected:
  // The base goes first, since the connection opened below needs its database. A key pair takes
  // time to draw, which is a reason to make it once and not per test.
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    certificados_ = new os::testing::TempDir();
    const std::string llave = (*certificados_ / "llave.pem").string();
    // A self-signed certificate valid for two days, so it is its own root when xmlsec1 verifies.
    // With -nodes the key is written unencrypted and the export below can read it without asking
    // for a password.
    herramienta("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                            "/CN=Firmante de Prueba/O=Teskal Pruebas/C=CO", "-keyout", llave,
                            "-out", cert().string()});
    herramienta("openssl", {"pkcs12", "-export", "-inkey", llave, "-in", cert().string(), "-out",
                            p12().string(), "-passout", std::string("pass:") + kClaveP12});
    // A static method has no db_ to use, so it opens a connection of its own that ends with the
    // method.
    data::Connection c(connectionText());
    // The tables of a year are created by this call, so it precedes the insert into
    // movinv_cab_2024.
    c.execute("CALL sp_crear_tablas_anio(2024)");
    c.execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_EMAIL) VALUES (800555111, 'CLIENTE "
        "UNO', 'compras@cliente.com.co'), (800555222, 'SIN CORREO', '')");
    // Three headers for three situations: 1234 has a customer with an address, 1235 a customer
    // without one, and 1236 belongs to company 2, while XSIGNER is run for company 1.
    c.execute(
        "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit) "
        "VALUES (1234, 1, 'FE', '2', '2024-05-02', 800555111), (1235, 1, 'FE', '3', "
        "'2024-05-02', 800555222), (1236, 2, 'FE', '4', '2024-05-02', 800555111)");
  }
  static void TearDownTestSuite() {
    delete certificados_;
    DatabaseTest::TearDownTestSuite();
  }
  static fs::path cert() { return *certificados_ / "cert.pem"; }
  static fs::path p12() { return *certificados_ / "firma.p12"; }

  // Some tests call this again inside their loops to start over, so it must stand being repeated.
  // It empties the tables but not temp_: files from an earlier pass remain.
  void SetUp() override {
    ::setenv("TESKAL_TEMP_ROOT", temp_.path().c_str(), 1);
    db_.open(connectionText());
    db_.execute("DELETE FROM movinv_cab_fe");
    db_.execute("DELETE FROM fe_config");
    db_.execute("DELETE FROM tmp_fe_log");
    // Only company 1 gets a configuration, the same one that xsigner passes on the command line.
    db_.execute(
        "INSERT INTO fe_config (empresa, fe_cert_ruta, fe_cert_pwdpri, fe_mail_user) VALUES (1, "
        "?, ?, 'facturacion@empresa.com.co')",
        {p12().string(), kClaveP12});
  }
  void TearDown() override { ::unsetenv("TESKAL_TEMP_ROOT"); }

  // Inserts an unsigned document and returns its id. The row itself names no company, so that has
  // to come from the header cabId points to. File names are the same for every record, so a test
  // that needs two sets of files must rename them.
  std::uint64_t registro(std::uint64_t cabId = 1234) {
    // Adjacent literals join with nothing between them, so the XML name reads
    // fv090012345600024000004D2.xml, alike to the other two but for the extension.
    db_.execute(
        "INSERT INTO movinv_cab_fe (cab_ano, cab_id, fe_cufe, fe_qr_txt, fe_xml, "
        "fe_xml_nom, img_nom, pdf_nom) VALUES (2024, ?, 'a1b2c3', ?, ?, "
        "'fv09001234560002400000"
        "4D2.xml', 'fv090012345600024000004D2.gif', "
        "'fv090012345600024000004D2.pdf')",
        {cabId,
         "NumFac: SETP990000002\nFecFac: 2024-05-02\nCUFE: a1b2c3\n"
         "QRCode: https://catalogo-vpfe-hab.dian.gov.co/document/searchqr?documentkey=a1b2c3",
         kFactura});
    return db_.lastIdentity();
  }

  // XSIGNER run as the save runs it: password in the environment only. With
  // `reloj` (yyyy-mm-dd hh:mm:ss) its machine's clock starts there instead.
  int xsigner(std::uint64_t id, const std::string& operacion, const std::string& archivo = "",
              bool conClave = true, const std::string& reloj = "") {
    os::ProcessOptions o;
    // With conClave false the program gets a password the server rejects, which is how the last
    // failure case keeps it away from the database.
    o.environment = {{"TESKAL_DB_PASSWORD", conClave ? TestDatabase::password() : "mala"}};
    const std::string direccion =
        "jdbc:mysql://127.0.0.1:" + std::to_string(TestDatabase::port()) + "/" + db().name();
    char ids[16];
    std::snprintf(ids, sizeof ids, "%011llu", static_cast<unsigned long long>(id));
    std::vector<std::string> args = {
        direccion, TestDatabase::user(), "", "000000001", ids, operacion, archivo};
    std::string programa = (os::programFolder() / "XSIGNER").string();
    if (!reloj.empty()) {
      // Yields faketime -f "@2001-02-03 04:05:06" followed by XSIGNER's path and its arguments.
      // The path must be put in the list before programa is overwritten on the next line.
      args.insert(args.begin(), {"-f", "@" + reloj, programa});
      programa = "faketime";
      o.searchPath = true;
    }
    // A run that never exits by itself gives -1, distinct from the 0, 1 and 2 the tests expect of
    // the program.
    const auto r = os::runProcess(programa, args, std::chrono::seconds(120), o);
    return r.exited ? r.exitCode : -1;
  }

  // The server's present instant.
  std::int64_t instanteServidor() {
    // Whole seconds since the epoch, taken from the server, so neither a time zone nor the test
    // machine's clock enters into it.
    data::Recordset rs(db_, "SELECT UNIX_TIMESTAMP() AS t");
    return rs["t"].int64();
  }

  // A column name cannot be a bound parameter, so it is joined into the statement and callers pass
  // fixed names. A record that does not exist gives an empty string.
  std::string columna(const std::string& col, std::uint64_t id) {
    data::Recordset rs(db_, "SELECT " + col + " FROM movinv_cab_fe WHERE id = ?", {id});
    return rs.eof() ? "" : rs[0].str();
  }

  // Rows come in the order they were written. Tests compare the whole list, so one unexpected
  // extra row fails them as surely as a missing one.
  std::vector<std::string> log(std::uint64_t id) {
    std::vector<std::string> t;
    for (data::Recordset rs(db_, "SELECT tarea FROM tmp_fe_log WHERE id_fe = ? ORDER BY id", {id});
         !rs.eof(); rs.moveNext())
      t.push_back(rs[0].str());
    return t;
  }

  fs::path carpeta(const char* nombre) const { return temp_.path() / "temp" / nombre; }

  // The certificate trusted here is the signer's own, because it is self-signed. The two id-attr
  // pairs tell xmlsec1 which attribute the signature's references point at, and without them it
  // could not find the referenced elements.
  Salida verificar(const fs::path& xml) {
    return herramienta("xmlsec1",
                       {"--verify", "--trusted-pem", cert().string(), "--id-attr:Id",
                        "http://www.w3.org/2000/09/xmldsig#:KeyInfo", "--id-attr:Id",
                        "http://uri.etsi.org/01903/v1.3.2#:SignedProperties", xml.string()});
  }

  // A pointer, so that the folder is created by SetUpTestSuite and deleted by TearDownTestSuite,
  // not at program start and end.
  static inline os::testing::TempDir* certificados_ = nullptr;
  os::testing::TempDir temp_;
  data::Connection db_;
};

TEST_F(XsignerTest, FirmarSignsTheXmlSoXmlsecVerifiesItAndZipsIt) {
  const auto id = registro();
  ASSERT_EQ(xsigner(id, "Firmar"), 0) << ::testing::PrintToString(log(id));
  const std::string firmado = columna("fe_xml_firmado", id);
  // The two flags are joined, so "11" means that both the signature and the zip were recorded.
  EXPECT_EQ(columna("fe_firma_ok", id) + columna("fe_zip_ok", id), "11");
  const fs::path xml = carpeta("teskalxml") / "fv090012345600024000004D2.xml";
  // The file on disk and the stored column must be the same bytes, since either may be used
  // afterwards.
  EXPECT_EQ(leer(xml), firmado);
  for (const char* parte :
       {"<ds:Signature", "xades:SignedProperties", "<xades:ClaimedRole>supplier",
        "politicadefirmav2.pdf",
        "dMoMvtcG5aIzgYo0tIsSQeVJBDnUnfSOfBpxXrmor0Y=", "<ds:X509Certificate>", "<Dato>1</Dato>"})
    EXPECT_NE(firmado.find(parte), std::string::npos) << parte;
  const Salida v = verificar(xml);
  EXPECT_EQ(v.codigo, 0) << v.texto;
  EXPECT_EQ(herramienta("xmllint", {"--noout", xml.string()}).codigo, 0);
  const Salida zip =
      herramienta("unzip", {"-p", (carpeta("teskalxml") / "fv090012345600024000004D2.zip").string(),
                            "fv090012345600024000004D2.xml"});
  // unzip writes the entry as it is, but herramienta ends every line with a newline. A signed text
  // that lacks a final newline therefore gets one added before comparing.
  EXPECT_EQ(zip.texto, firmado + (firmado.back() == '\n' ? "" : "\n"));

  // A changed amount breaks the signature.
  std::string alterado = firmado;
  // Swaps the 13 characters of the invoice number for 13 others. The XML stays well formed, so
  // what fails is the check of the signed content and not the parsing.
  alterado.replace(alterado.find("SETP990000002"), 13, "SETP990000003");
  std::ofstream(temp_.path() / "alterado.xml", std::ios::binary) << alterado;
  EXPECT_NE(verificar(temp_.path() / "alterado.xml").codigo, 0);
}

// The signature and its zip entry are dated by the server's clock in
// Colombian legal time, as the save that stored the document was: XSIGNER
// here runs on a machine whose clock is years off.
TEST_F(XsignerTest, TheSigningTimeIsTheServersLegalTime) {
  const auto id = registro();
  // Taken before and after the run, the two instants enclose the second in which the signature was
  // made, however long the program took.
  const std::int64_t antes = instanteServidor();
  ASSERT_EQ(xsigner(id, "Firmar", "", true, "2001-02-03 04:05:06"), 0)
      << ::testing::PrintToString(log(id));
  const std::int64_t despues = instanteServidor();
  const std::string firmado = columna("fe_xml_firmado", id);
  const auto p = firmado.find("<xades:SigningTime>");
  ASSERT_NE(p, std::string::npos);
  // The tag just found is 19 characters long, and the time that follows it takes 25, as in
  // 2024-05-02T10:15:00-05:00.
  const std::string firma = firmado.substr(p + 19, 25);
  const std::string zip =
      herramienta("zipinfo",
                  {"-T", (carpeta("teskalxml") / "fv090012345600024000004D2.zip").string()})
          .texto;
  bool firmaDelServidor = false, zipDelServidor = false;
  // Tries each second of the interval, both ends included, and one match is enough for each of the
  // two times. A clock set in 2001 can match none of them.
  for (std::int64_t t = antes; t <= despues; ++t) {
    // Turns the instant into Colombian legal time, whatever zone the test machine is set to. The
    // offset is then written as fixed text in the format.
    const std::tm tm = ::os::horaLegal(static_cast<std::time_t>(t));
    char f[40], z[20];
    std::strftime(f, sizeof f, "%Y-%m-%dT%H:%M:%S-05:00", &tm);
    firmaDelServidor = firmaDelServidor || firma == f;
    // The zip's times count whole pairs of seconds.
    std::strftime(z, sizeof z, "%Y%m%d.%H%M", &tm);
    // Compared to the minute: an entry made at 10:15:07 may be listed as 20240502.101506, and
    // 20240502.1015 is found in it either way.
    zipDelServidor = zipDelServidor || zip.find(z) != std::string::npos;
  }
  EXPECT_TRUE(firmaDelServidor) << firma;
  EXPECT_TRUE(zipDelServidor) << zip;
}

TEST_F(XsignerTest, FirmarAdSignsTheContainerWithInvoiceAndAnswer) {
  const auto id = registro();
  ASSERT_EQ(xsigner(id, "Firmar"), 0);
  // No authority takes part in this test, so its answer is put straight into the column. The
  // invoice must be signed before, because the container holds the signed text.
  db_.execute("UPDATE movinv_cab_fe SET fe_app_response = ? WHERE id = ?", {kRespuesta, id});
  ASSERT_EQ(xsigner(id, "FirmarAd"), 0) << ::testing::PrintToString(log(id));
  const std::string contenedor = columna("fe_contenedor", id);
  const fs::path xml = carpeta("teskalxml") / "ad090012345600024000004D2.xml";
  EXPECT_EQ(leer(xml), contenedor);
  const Salida v = verificar(xml);
  EXPECT_EQ(v.codigo, 0) << v.texto;
  EXPECT_EQ(herramienta("xmllint", {"--noout", xml.string()}).codigo, 0);
  // The invoice and the answer come back whole from their descriptions.
  const auto descripcion = [&](int n) {
    // string() returns the text with its escapes resolved, and local-name() spares declaring
    // prefixes. The first Description holds the invoice and the second the answer.
    return herramienta(
               "xmllint",
               {"--xpath", "string((//*[local-name()='Description'])[" + std::to_string(n) + "])",
                xml.string()})
        .texto;
  };
  EXPECT_NE(descripcion(1).find(columna("fe_xml_firmado", id)), std::string::npos);
  EXPECT_NE(descripcion(2).find(kRespuesta), std::string::npos) << descripcion(2);
  // These come from different sources: number, supplier and customer from the invoice, the key
  // from the record's fe_cufe, and the date from the answer.
  for (const char* parte :
       {"<cbc:ParentDocumentID>SETP990000002", "Ñandú Comercial S.A.S.", "800555111",
        "schemeName=\"CUFE-SHA384\">a1b2c3", "<cbc:IssueDate>2024-05-03"})
    EXPECT_NE(contenedor.find(parte), std::string::npos) << parte;
  EXPECT_FALSE(
      herramienta("unzip",
                  {"-l", (carpeta("teskalxml") / "ad090012345600024000004D2.zip").string()})
          .texto.empty());
}

TEST_F(XsignerTest, GenerarQrDrawsTheStoredQrTextAsAGif) {
  const auto id = registro();
  ASSERT_EQ(xsigner(id, "GenerarQr"), 0) << ::testing::PrintToString(log(id));
  EXPECT_EQ(columna("fe_qr_ok", id), "1");
  const Salida qr = herramienta(
      "zbarimg", {"--raw", "-q", (carpeta("teskalqr") / "fv090012345600024000004D2.gif").string()});
  // The stored text has four lines and no final newline. The one added here is what herramienta
  // puts after the last line read.
  EXPECT_EQ(qr.texto, columna("fe_qr_txt", id) + "\n");
}

TEST_F(XsignerTest, GenerarKwdPdfMakesThePdfOfTheDataFile) {
  const auto id = registro();
  fs::copy_file(fs::path(REPORT_SAMPLES) / "FACTURA.KWD", temp_.path() / "FACTURA.KWD");
  // The blanks after the path are deliberate: the program must find the file in spite of them.
  ASSERT_EQ(xsigner(id, "GenerarKwdPdf", (temp_.path() / "FACTURA.KWD").string() + "   "), 0)
      << ::testing::PrintToString(log(id));
  EXPECT_EQ(columna("fe_pdf_ok", id), "1");
  // The dash sends the text to standard output. What is looked for belongs to the sample data
  // file, not to kFactura.
  const Salida texto = herramienta(
      "pdftotext", {(carpeta("teskalpdf") / "fv090012345600024000004D2.pdf").string(), "-"});
  EXPECT_NE(texto.texto.find("FE4821"), std::string::npos) << texto.texto;
  EXPECT_NE(texto.texto.find("8f3a1c9e27b54d60a1e9c3b7d2f40586"), std::string::npos) << texto.texto;
}

TEST_F(XsignerTest, EnviarMailWritesTheMessageBesideThePdfAndLogsIt) {
  const auto id = registro();
  ASSERT_EQ(xsigner(id, "Firmar"), 0);
  db_.execute("UPDATE movinv_cab_fe SET fe_app_response = ? WHERE id = ?", {kRespuesta, id});
  ASSERT_EQ(xsigner(id, "FirmarAd"), 0);
  fs::create_directories(carpeta("teskalpdf"));
  // The mail attaches this file without needing a real PDF, so a few bytes will do. The folder is
  // made by hand because no PDF was generated in this test.
  std::ofstream(carpeta("teskalpdf") / "fv090012345600024000004D2.pdf") << "%PDF-1.4 prueba";
  ASSERT_EQ(xsigner(id, "EnviarMail"), 0) << ::testing::PrintToString(log(id));
  EXPECT_EQ(columna("fe_mail_ok", id), "1");
  const fs::path eml = carpeta("teskalpdf") / "fv090012345600024000004D2.eml";
  const std::string mensaje = leer(eml);
  for (const char* parte :
       {"To: compras@cliente.com.co", "From: facturacion@empresa.com.co",
        "filename=\"fv090012345600024000004D2.pdf\"", "filename=\"ad090012345600024000004D2.zip\""})
    EXPECT_NE(mensaje.find(parte), std::string::npos) << parte;
  // The exact list also shows that the successful "Firmar" and "FirmarAd" before it left no rows
  // in the log.
  EXPECT_EQ(log(id), (std::vector<std::string>{"Envio: Mensaje para compras@cliente.com.co "
                                               "guardado como archivo (sin envío por red)"}));
}

// A chain that made no container (the travel invoice's) gets it made by the
// mail from the signed invoice and the authority's answer, and attached;
// without the answer there is none to make, and the mail is not written.
TEST_F(XsignerTest, EnviarMailMakesTheContainerItLacks) {
  for (const bool conRespuesta : {true, false}) {
    SCOPED_TRACE(conRespuesta);
    // Empties the tables for the second pass, which then has its own record and an empty log to
    // compare.
    SetUp();
    const auto id = registro();
    ASSERT_EQ(xsigner(id, "Firmar"), 0);
    if (conRespuesta)
      db_.execute("UPDATE movinv_cab_fe SET fe_app_response = ? WHERE id = ?", {kRespuesta, id});
    fs::create_directories(carpeta("teskalpdf"));
    std::ofstream(carpeta("teskalpdf") / "fv090012345600024000004D2.pdf") << "%PDF-1.4 prueba";
    const fs::path zip = carpeta("teskalxml") / "ad090012345600024000004D2.zip";
    // Both passes share temp_ and the same file names, so a container left by the first would be
    // found by the second. On the first pass there is nothing to remove, which is no error.
    fs::remove(zip);
    EXPECT_EQ(xsigner(id, "EnviarMail"), conRespuesta ? 0 : 1) << ::testing::PrintToString(log(id));
    EXPECT_EQ(fs::exists(zip), conRespuesta);
    EXPECT_EQ(columna("fe_mail_ok", id), conRespuesta ? "1" : "0");
    if (conRespuesta) {
      EXPECT_NE(columna("fe_contenedor", id).find("<cbc:ParentDocumentID>SETP990000002"),
                std::string::npos);
      EXPECT_NE(leer(carpeta("teskalpdf") / "fv090012345600024000004D2.eml")
                    .find("filename=\"ad090012345600024000004D2.zip\""),
                std::string::npos);
    } else {
      EXPECT_EQ(log(id),
                std::vector<std::string>{"Envio: No enviado: falta el contenedor electrónico"});
    }
  }
}

// A support document goes to its seller, the voucher's third party: never to
// the customer of a sales header that happens to share its voucher's id.
TEST_F(XsignerTest, ASupportDocumentIsMailedToItsSeller) {
  db_.execute("DELETE FROM movctb_cab_2024 WHERE id = 1235");
  db_.execute(
      "INSERT INTO movctb_cab_2024 (id, empresa, mov_origen, mov_tipo, mov_num, mov_fec, "
      "mov_ter_id) VALUES (1235, 1, 'cpr', 'DSP', '12', '2024-05-02', 800555111)");
  db_.execute(
      "INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_origen, fe_cufe, fe_xml_nom, "
      "pdf_nom, fe_app_response) VALUES (1, 2024, 1235, 'tes', 'c0d5', "
      "'ds0900123456000240000004DB.xml', "
      "'ds0900123456000240000004DB.pdf', ?)",
      {kRespuesta});
  const auto id = db_.lastIdentity();
  fs::create_directories(carpeta("teskalpdf"));
  fs::create_directories(carpeta("teskalxml"));
  std::ofstream(carpeta("teskalpdf") / "ds0900123456000240000004DB.pdf") << "%PDF-1.4 prueba";
  // For this document "ad" is put before the whole name, giving adds0900..., whereas an invoice's
  // fv0900... becomes ad0900.... The content is a stub, as it is merely attached.
  std::ofstream(carpeta("teskalxml") / "adds0900123456000240000004DB.zip") << "PK";
  ASSERT_EQ(xsigner(id, "EnviarMail"), 0) << ::testing::PrintToString(log(id));
  const fs::path eml = carpeta("teskalpdf") / "ds0900123456000240000004DB.eml";
  EXPECT_NE(leer(eml).find("To: compras@cliente.com.co"), std::string::npos);
  EXPECT_EQ(columna("fe_mail_ok", id), "1");
}

TEST_F(XsignerTest, WhatCannotBeDoneExitsNonZeroWithItsLogRow) {
  struct Caso {
    const char* nombre;
    // Prepares the record when the loop calls it, not when the list is built. It has to run after
    // SetUp, which would delete what it inserts.
    std::function<std::uint64_t()> preparar;
    const char* operacion;
    std::string tarea;
  };
  // The messages also pin down the order of the checks. The customer without an address has no PDF
  // either, yet the address is what gets reported. Likewise "FirmarAd" on an untouched record
  // complains of the signature before the answer.
  const std::vector<Caso> casos = {
      {"sin certificado",
       [&] {
         db_.execute("UPDATE fe_config SET fe_cert_ruta = ''");
         return registro();
       },
       "Firmar", "Firmar: La empresa no tiene certificado digital configurado"},
      {"clave errada",
       [&] {
         db_.execute("UPDATE fe_config SET fe_cert_pwdpri = 'otra'");
         return registro();
       },
       "Firmar", "Firmar: El certificado digital no se pudo abrir con su contraseña"},
      {"sin XML",
       [&] {
         const auto id = registro();
         db_.execute("UPDATE movinv_cab_fe SET fe_xml = NULL WHERE id = ?", {id});
         return id;
       },
       "Firmar", "Firmar: El documento no tiene XML generado"},
      {"otra empresa", [&] { return registro(1236); }, "Firmar",
       "Firmar: No existe el documento electrónico de la empresa"},
      {"contenedor sin respuesta", [&] { return registro(); }, "FirmarAd",
       "FirmarAd: El documento no está firmado"},
      {"PDF sin archivo", [&] { return registro(); }, "GenerarKwdPdf",
       "GenerarKwdPdf: No hay archivo de impresión de la factura"},
      {"cliente sin correo", [&] { return registro(1235); }, "EnviarMail",
       "Envio: No enviado: el cliente no tiene correo electrónico"},
      {"correo sin PDF", [&] { return registro(); }, "EnviarMail",
       "Envio: No enviado: falta el PDF de la factura"},
      {"operación desconocida", [&] { return registro(); }, "Borrar",
       "Borrar: Operación desconocida: Borrar"},
  };
  for (const Caso& c : casos) {
    SetUp();
    const auto id = c.preparar();
    EXPECT_EQ(xsigner(id, c.operacion), 1) << c.nombre;
    EXPECT_EQ(log(id), std::vector<std::string>{c.tarea}) << c.nombre;
  }
  // Without the right password it cannot reach the database: nothing logged.
  SetUp();
  const auto id = registro();
  // Code 2 sets a failed connection apart from the 1 of an operation that failed and could be
  // logged.
  EXPECT_EQ(xsigner(id, "Firmar", "", false), 2);
  EXPECT_TRUE(log(id).empty());
  EXPECT_EQ(columna("fe_firma_ok", id), "0");
}

}  // namespace
}  // namespace teskal::xsigner

namespace teskal::xsigner {
namespace {

TEST_F(XsignerTest, VerWritesTheStoredFileAndHandsItToTheViewerOnly) {
  const auto id = registro();
  ASSERT_EQ(xsigner(id, "FirmarNom"), 0) << ::testing::PrintToString(log(id));
  EXPECT_EQ(columna("fe_firma_ok", id), "1");
  // The viewer records what it was given, and the database password it
  // saw: none, the signer keeps it to itself.
  const fs::path visor = temp_.path() / "visor";
  // The viewer appends one line here per call, which lets the test see both the file it was given
  // and what it found in its environment.
  const fs::path vistos = temp_.path() / "vistos";
  // The stream closes at the end of the statement, so the script is complete before anything runs
  // it. Single quotes keep a path with blanks in one piece.
  std::ofstream(visor) << "#!/bin/sh\necho \"$1|$TESKAL_DB_PASSWORD\" >> '" << vistos.string()
                       << "'\n";
  // A newly written file is not executable, and the viewer is started as a program.
  fs::permissions(visor, fs::perms::owner_all);
  ::setenv("TESKAL_PROGRAMA_VISOR", visor.c_str(), 1);
  // The signed text is read from the record here, so "FirmarNom" must already have run. "VerX"
  // shows the XML as it was stored before signing, "VerF" the signed one under a name ending in
  // _firmado.
  const struct {
    const char* operacion;
    fs::path archivo;
    std::string contenido;
  } casos[] = {
      {"VerX", carpeta("teskalxml") / "ver" / "fv090012345600024000004D2.xml", kFactura},
      {"VerF", carpeta("teskalxml") / "ver" / "fv090012345600024000004D2_firmado.xml",
       columna("fe_xml_firmado", id)},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.operacion);
    // Removes the previous case's trace, or the wait below would end at once on the old line.
    fs::remove(vistos);
    ASSERT_EQ(xsigner(id, c.operacion), 0) << ::testing::PrintToString(log(id));
    EXPECT_EQ(leer(c.archivo), c.contenido);
    // XSIGNER may return before the viewer has written. The wait polls every 20 ms up to 1500
    // times, about 30 seconds, and stops as soon as the file appears.
    for (int i = 0; i < 1500 && !fs::exists(vistos); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Nothing between the bar and the newline means that the viewer saw no password.
    EXPECT_EQ(leer(vistos), c.archivo.string() + "|\n");
  }
  // Nothing to show: no PDF made, no container signed.
  for (const char* op : {"VerP", "VerA"}) EXPECT_EQ(xsigner(id, op), 1) << op;
  ::unsetenv("TESKAL_PROGRAMA_VISOR");
}

TEST_F(XsignerTest, LotePdfCopiesTheUsersListedPdfsIntoTheFolder) {
  const auto a = registro(1), b = registro(2);
  // Headers 1 and 2 are not among those the suite inserted, so the company is set on the records
  // themselves. Names built from the id, such as doc7.pdf for record 7, keep the two apart.
  db_.execute("UPDATE movinv_cab_fe SET empresa = 1, pdf_nom = CONCAT('doc', id, '.pdf')");
  fs::create_directories(carpeta("teskalpdf"));
  std::ofstream(carpeta("teskalpdf") / ("doc" + std::to_string(a) + ".pdf")) << "%PDF a";
  // SetUp does not clear this table, so the test does it before listing its own documents.
  db_.execute("DELETE FROM tmp_exportapdf");
  // User 12345 lists the first document and user 777 the second. Only the first has a PDF on disk,
  // so copying the other user's would show as a failure too.
  db_.execute("INSERT INTO tmp_exportapdf (id, nit_user) VALUES (?, 12345), (?, 777)", {a, b});
  // The blanks check that the folder arrives as a single argument.
  const fs::path destino = temp_.path() / "exportados con blancos";
  fs::create_directories(destino);
  os::ProcessOptions o;
  o.environment = {{"TESKAL_DB_PASSWORD", TestDatabase::password()}};
  const std::string direccion =
      "jdbc:mysql://127.0.0.1:" + std::to_string(TestDatabase::port()) + "/" + db().name();
  // Goes around xsigner because the fifth argument is here the user's number padded to 14 digits,
  // not a document's id. The folder takes the place of the file.
  const auto correr = [&] {
    return os::runProcess(os::programFolder() / "XSIGNER",
                          {direccion, TestDatabase::user(), "", "000000001", "00000000012345",
                           "lotePdf", destino.string()},
                          std::chrono::seconds(60), o)
        .exitCode;
  };
  EXPECT_EQ(correr(), 0);
  EXPECT_EQ(leer(destino / ("doc" + std::to_string(a) + ".pdf")), "%PDF a");
  EXPECT_FALSE(fs::exists(destino / ("doc" + std::to_string(b) + ".pdf")));  // another user's
  // A listed document without its PDF fails the batch.
  db_.execute("INSERT INTO tmp_exportapdf (id, nit_user) VALUES (?, 12345)", {b});
  EXPECT_EQ(correr(), 1);
}

}  // namespace
}  // namespace teskal::xsigner
