// A purchase from a plumber not obliged to invoice, as the treasurer and the
// electronic-invoicing clerk do it: the payable saved under the support
// document's type (DSP) from "Mantenimiento de comprobantes de Tesorería",
// its electronic support document generated from the browser's pop-up
// "Generar documento electrónico", then built again, signed, sent, accepted
// and delivered to the plumber from "Facturación Electrónica" through the
// stand-ins as built; every other support document the demo holds is
// delivered from the desk as well.
// The signed XML's CUDS is worked out here from its own fields (SHA-384 by
// openssl), its signature verified by xmlsec1 and its schema by xmllint. SQL
// only reads the results.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/day/dia_fixture.h"
#include "tests/support/barra_menu.h"

namespace teskal::dia {
namespace {

constexpr long long kPlomero = 1017234567;

class DiaDocumentoSoporteTest : public DiaTest {
 protected:
  // The first text of the element, after `desde` when given.
  static std::string elemento(const std::string& xml, const std::string& nombre,
                              const std::string& desde = "") {
    const std::size_t inicio = desde.empty() ? 0 : xml.find(desde);
    std::smatch m;
    const std::string resto = xml.substr(inicio == std::string::npos ? xml.size() : inicio);
    const std::regex r("<" + nombre + "(?: [^>]*)?>([^<]*)</" + nombre + ">");
    return std::regex_search(resto, m, r) ? m[1].str() : "?";
  }
};

TEST_F(DiaDocumentoSoporteTest, APlumbersBillBecomesAnAcceptedSupportDocument) {
  auto menu = ingresar();
  ASSERT_TRUE(menu && menu->isOpen()) << mensajes();
  const std::string y = anio();

  h.script("FRMCXP", [&](Form& f) {
    elegir(f, "CboCom", "DSP");
    hl::type(f, "TxtRecDe", std::to_string(kPlomero));
    hl::press(f, vk::kReturn);
    elegir(f, "CboCXC", "PROVEEDORES NACIONALES");
    entrar(f, "TxtCta", "513505");
    hl::focus(f, "TxtTer");  // takes the supplier
    hl::focus(f, "TxtCen");
    hl::type(f, "TxtCen", "10");
    hl::type(f, "TxtValor", "450000");
    hl::type(f, "TxtConc", "REPARACIÓN DE TUBERÍA BODEGA");
    hl::click(f, "CMDADD");
    h.answers = {mb::kNo};  // not printed
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes();
  });
  ASSERT_NO_FATAL_FAILURE(nuevoDesde(*menu, "MNU-MOVTES", "FRMMOVTES", "AMCBCXP", "FRMCXP"));
  const std::string mov = valor("SELECT MAX(id) FROM movctb_cab_" + y + " WHERE mov_tipo = 'DSP'");
  ASSERT_FALSE(mov.empty()) << mensajes();
  const std::string num =
      valor("SELECT TRIM(mov_num) FROM movctb_cab_" + y + " WHERE id = ?", {std::stoll(mov)});

  // The browser's pop-up on the voucher's row builds the document.
  auto tes = escritorioEn(*menu, "MNU-MOVTES", "FRMMOVTES", "AMCBCXP");
  ASSERT_TRUE(tes) << mensajes();
  const auto& g = tes->grid("TABMOV");
  int fila = 0;
  for (int i = 1; i < g.rows(); ++i)
    if (g.value(i, 7).toInt64() == std::stoll(mov)) fila = i;
  ASSERT_GT(fila, 0) << mensajes();
  EXPECT_EQ(g.value(fila, 9).toInt64(), 1) << "the type issues support documents";
  hl::clickCell(*tes, "TABMOV", fila, 0);
  h.messages.clear();
  h.popupChoices = {"mnufe"};
  hl::mouseUp(*tes, "TABMOV", mouse::kRight);
  EXPECT_EQ(mensajes(), "");
  const std::string id = std::to_string(g.value(fila, 10).toInt64());
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', fe_origen, fe_tip, fe_num, fe_nit, fe_xml_ok) FROM "
                  "movinv_cab_fe WHERE id = ?",
                  {id}),
            "tes|DSP|" + num + "|" + std::to_string(kPlomero) + "|1");
  tes->close();

  // The desk lists it under its type, then builds, signs and sends it.
  h.messages.clear();
  hl::click(*menu, "CMD-FACELEC");
  auto fe = abierto("FRMFE");
  ASSERT_TRUE(fe && fe->isOpen()) << mensajes();
  elegir(*fe, "cboCom", "DSP");
  fechasDelMes(*fe);
  int f = -1;
  for (int i = 1; i < fe->grid("TABMOV").rows(); ++i)
    if (fe->grid("TABMOV").textMatrix(i, 15) == id) f = i;
  ASSERT_GT(f, 0) << mensajes();
  EXPECT_EQ(fe->grid("TABMOV").textMatrix(f, 2), num);
  hl::clickCell(*fe, "TABMOV", f, 2);
  h.messages.clear();
  teskal::testing::elegirDelMenuEmergente(h, *fe, "TABMOV", "mnuXmlFirmaDian");
  EXPECT_EQ(mensajes().rfind("[Respuesta DIAN : true      \r\nCódigo : 00        \r\n", 0), 0u)
      << mensajes();
  EXPECT_EQ(valor("SELECT CONCAT(fe_xml_ok, fe_firma_ok, fe_dian_ok, fe_final) FROM "
                  "movinv_cab_fe WHERE id = ?",
                  {id}),
            "111true");

  // Delivered from the desk as an invoice is: QR, PDF, the signed container
  // and the mail, which goes to the plumber, its seller.
  h.messages.clear();
  teskal::testing::elegirDelMenuEmergente(h, *fe, "TABMOV", "mnupaq2");
  EXPECT_EQ(mensajes().rfind("[Respuesta Envio: Mensaje para julian.plomeria@correo.co", 0), 0u)
      << mensajes();
  EXPECT_EQ(valor("SELECT CONCAT(fe_qr_ok, fe_pdf_ok, fe_mail_ok, LENGTH(fe_contenedor) > 0) "
                  "FROM movinv_cab_fe WHERE id = ?",
                  {id}),
            "1111");
  // Every other support document the demo's desk lists goes out from it too,
  // signed and sent first when the authority has not accepted it yet.
  const std::vector<std::string> tipos = filas(
      "SELECT com_cod FROM mae_comprobantes WHERE empresa = 1 AND com_fe_dsop = 1 "
      "ORDER BY com_cod");
  EXPECT_NE(std::find(tipos.begin(), tipos.end(), "DSP"), tipos.end());
  for (const std::string& tipo : tipos) {
    elegir(*fe, "cboCom", tipo);
    for (int i = 1; i < fe->grid("TABMOV").rows(); ++i) {
      const std::string otro = fe->grid("TABMOV").textMatrix(i, 15);
      if (otro.empty() || otro == id) continue;
      SCOPED_TRACE(tipo + " " + fe->grid("TABMOV").textMatrix(i, 2));
      hl::clickCell(*fe, "TABMOV", i, 2);
      if (valor("SELECT fe_dian_ok FROM movinv_cab_fe WHERE id = ?", {otro}) != "1") {
        h.messages.clear();
        teskal::testing::elegirDelMenuEmergente(h, *fe, "TABMOV", "mnuXmlFirmaDian");
      }
      h.messages.clear();
      teskal::testing::elegirDelMenuEmergente(h, *fe, "TABMOV", "mnupaq2");
      EXPECT_EQ(valor("SELECT CONCAT(fe_dian_ok, fe_qr_ok, fe_pdf_ok, fe_mail_ok) FROM "
                      "movinv_cab_fe WHERE id = ?",
                      {otro}),
                "1111")
          << mensajes();
    }
  }
  fe->close();
  // The PDF the plumber gets is the support document's, as an invoice's is made.
  const std::string cuds = valor("SELECT fe_cufe FROM movinv_cab_fe WHERE id = ?", {id});
  const std::string pdf = textoPdf(perfil_ / "temp" / "teskalpdf" /
                                   valor("SELECT pdf_nom FROM movinv_cab_fe WHERE id = ?", {id}));
  for (const std::string& parte :
       {std::string("CUDS:"), cuds.substr(0, 40), "No. DSP" + num,
        std::string("RESTREPO OSORIO JULIÁN ESTEBAN"), std::string("450,000.00"),
        std::string("Fecha y hora de validación DIAN: 2")})
    EXPECT_NE(pdf.find(parte), std::string::npos) << parte << "\n" << pdf;

  // The signed XML's CUDS from its own fields and the demo's software PIN.
  const std::string firmado = valor("SELECT fe_xml_firmado FROM movinv_cab_fe WHERE id = ?", {id});
  const std::string vendedor = "<cac:AccountingSupplierParty>";
  const std::string comprador = "<cac:AccountingCustomerParty>";
  const std::string campos =
      elemento(firmado, "cbc:ID", "<cbc:ProfileExecutionID>") + elemento(firmado, "cbc:IssueDate") +
      elemento(firmado, "cbc:IssueTime") +
      elemento(firmado, "cbc:LineExtensionAmount", "<cac:LegalMonetaryTotal>") + "01" + "0.00" +
      elemento(firmado, "cbc:PayableAmount") + elemento(firmado, "cbc:CompanyID", vendedor) +
      elemento(firmado, "cbc:CompanyID", comprador) + "12345" +
      elemento(firmado, "cbc:ProfileExecutionID");
  EXPECT_EQ(campos.find("DSP" + num), 0u) << campos;
  EXPECT_NE(campos.find("450000.00010.00450000.001017234567901458732"), std::string::npos)
      << campos;
  const fs::path texto = perfil_ / "cuds.txt";
  std::ofstream(texto, std::ios::binary) << campos;
  const auto hash = os::runProcess("/usr/bin/openssl", {"dgst", "-sha384", "-r", texto.string()},
                                   std::chrono::seconds(60), {}, true);
  ASSERT_EQ(hash.exitCode, 0);
  ASSERT_FALSE(hash.outputLines.empty());
  EXPECT_EQ(hash.outputLines[0].substr(0, 96), elemento(firmado, "cbc:UUID"));
  EXPECT_EQ(elemento(firmado, "cbc:InvoiceTypeCode"), "05");

  // The signature XSIGNER wrote verifies against the demo's test authority.
  const fs::path archivo = perfil_ / "ds_firmado.xml";
  std::ofstream(archivo, std::ios::binary) << firmado;
  const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
  const auto r =
      os::runProcess("/usr/bin/xmlsec1",
                     {"--verify", "--trusted-pem", (bin / "taxwire-ca.pem").string(),
                      "--id-attr:Id", "http://www.w3.org/2000/09/xmldsig#:KeyInfo", "--id-attr:Id",
                      "http://uri.etsi.org/01903/v1.3.2#:SignedProperties", archivo.string()},
                     std::chrono::seconds(120));
  EXPECT_EQ(r.exitCode, 0);

  // It is UBL 2.1 with the authority's extensions, as its schema says
  // (xmllint holds no xs:integer over 24 digits: the certificate's serial,
  // digits of any length, is judged as "0", the rest as written).
  const fs::path juzgado = perfil_ / "ds_esquema.xml";
  std::ofstream(juzgado, std::ios::binary) << std::regex_replace(
      firmado, std::regex("<ds:X509SerialNumber>[0-9]+</ds:X509SerialNumber>"),
      "<ds:X509SerialNumber>0</ds:X509SerialNumber>");
  const auto esquema =
      os::runProcess("/usr/bin/xmllint",
                     {"--noout", "--schema", (bin / "taxwire-xsd" / "factura-dian.xsd").string(),
                      juzgado.string()},
                     std::chrono::seconds(120), {}, true);
  EXPECT_EQ(esquema.exitCode, 0) << ::testing::PrintToString(esquema.outputLines);
  menu->close();
}

}  // namespace
}  // namespace teskal::dia
