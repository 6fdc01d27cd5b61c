// The demo's credit note on its electronic invoice, processed from
// "Facturación Electrónica": its XML built with its CUDE and the invoice it
// corrects, signed by the signer, sent to the authority's stand-in and its
// answer evaluated, first rejected for a CUDE made with a mistyped software
// PIN, then, the PIN corrected in the settings, accepted; then delivered
// (QR, PDF, container, mail), as the desk does for an invoice. SQL only
// reads the results.
#include <chrono>

#include "platform/os/process.h"
#include "tests/day/dia_fixture.h"
#include "tests/support/barra_menu.h"

namespace teskal::dia {
namespace {

TEST_F(DiaTest, TheDemoCreditNoteIsProcessedFromTheDesk) {
  auto menu = ingresar();
  ASSERT_TRUE(menu->isOpen()) << mensajes();
  const std::string id =
      valor("SELECT id FROM movinv_cab_fe WHERE empresa = 1 AND cab_id = 9301 AND cab_ano = ?",
            {std::stoi(anio())});
  ASSERT_NE(id, "<ninguno>");
  const auto avance = [&] {
    return valor(
        "SELECT CONCAT_WS('|', fe_xml_ok, fe_firma_ok, fe_dian_ok, fe_final) FROM movinv_cab_fe "
        "WHERE id = ?",
        {id});
  };
  EXPECT_EQ(avance(), "0|0|0|");

  hl::click(*menu, "CMD-FACELEC");
  auto fe = abierto("FRMFE");
  ASSERT_TRUE(fe && fe->isOpen()) << mensajes();
  elegir(*fe, "cboCom", "NC ");
  fechasDelMes(*fe);
  const auto procesar = [&] {
    const Grid& g = fe->grid("TABMOV");
    int fila = -1;
    for (int i = 1; i < g.rows(); ++i)
      if (g.textMatrix(i, 2) == "2") fila = i;
    EXPECT_GT(fila, 0) << g.rows();
    hl::clickCell(*fe, "TABMOV", fila, 2);
    h.messages.clear();
    teskal::testing::elegirDelMenuEmergente(h, *fe, "TABMOV", "mnuXmlFirmaDian");
    return mensajes();
  };
  // The software PIN as the settings keep it; the CUDE is worked out with it.
  const auto guardarPin = [&](const std::string& pin) {
    h.messages.clear();
    h.script("FRMCONFIG", [pin](Form& config) {
      hl::type(config, "Txtswpin", pin);
      hl::click(config, "CMD-SALVAR");
    });
    hl::menu(*fe, "mnuConfig");
    EXPECT_EQ(mensajes(), "[El registro se ha actualizado con éxito] ");
    EXPECT_EQ(h.pendingScripts(), 0);
  };

  // A PIN mistyped in the settings: the authority, which holds the
  // software's own, rejects the note's CUDE and nothing is accepted.
  guardarPin("54321");
  std::string respuesta = procesar();
  EXPECT_EQ(respuesta.rfind("[Respuesta DIAN : false     \r\nCódigo : 99        \r\n", 0), 0u)
      << respuesta;
  EXPECT_NE(respuesta.find("Regla: CAD06"), std::string::npos) << respuesta;
  EXPECT_EQ(avance(), "1|1|0|");

  // Corrected, the note is built, signed and sent again, and accepted.
  guardarPin("12345");
  respuesta = procesar();
  EXPECT_EQ(respuesta.rfind("[Respuesta DIAN : true      \r\nCódigo : 00        \r\n", 0), 0u)
      << respuesta;
  EXPECT_NE(respuesta.find("La Nota Crédito electrónica 2, ha sido autorizada."), std::string::npos)
      << respuesta;
  EXPECT_EQ(avance(), "1|1|1|true");

  // The note carries its CUDE and names the invoice it corrects with its CUFE.
  const std::string cude = valor("SELECT fe_cufe FROM movinv_cab_fe WHERE id = ?", {id});
  EXPECT_EQ(cude.size(), 96u);
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', ExtractValue(fe_xml_firmado, '/*/cbc:UUID'), "
                  "ExtractValue(fe_xml_firmado, "
                  "'//cac:BillingReference/cac:InvoiceDocumentReference/cbc:ID')) FROM "
                  "movinv_cab_fe WHERE id = ?",
                  {id}),
            cude + "|SETP990000000");
  EXPECT_EQ(valor("SELECT ExtractValue(n.fe_xml_firmado, "
                  "'//cac:BillingReference/cac:InvoiceDocumentReference/cbc:UUID') = f.fe_cufe "
                  "FROM movinv_cab_fe n JOIN movinv_cab_fe f ON f.cab_id = 9001 AND f.cab_ano = "
                  "n.cab_ano WHERE n.id = ?",
                  {id}),
            "1");

  // The signature XSIGNER wrote verifies against the demo's test authority.
  const fs::path firmado = perfil_ / "temp" / "teskalxml" / "nc09000321457000000000002.xml";
  ASSERT_TRUE(fs::exists(firmado)) << firmado;
  const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
  const auto r =
      os::runProcess("/usr/bin/xmlsec1",
                     {"--verify", "--trusted-pem", (bin / "taxwire-ca.pem").string(),
                      "--id-attr:Id", "http://www.w3.org/2000/09/xmldsig#:KeyInfo", "--id-attr:Id",
                      "http://uri.etsi.org/01903/v1.3.2#:SignedProperties", firmado.string()},
                     std::chrono::seconds(120));
  EXPECT_EQ(r.exitCode, 0);
  // Then delivered as the invoice is: QR, PDF, container and mail.
  h.messages.clear();
  teskal::testing::elegirDelMenuEmergente(h, *fe, "TABMOV", "mnupaq2");
  EXPECT_EQ(mensajes().rfind("[Respuesta Envio: ", 0), 0u) << mensajes();
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', fe_qr_ok, fe_pdf_ok, fe_mail_ok, LENGTH(fe_contenedor) > "
                  "0) FROM movinv_cab_fe WHERE id = ?",
                  {id}),
            "1|1|1|1");
  fe->close();
  menu->close();
}

}  // namespace
}  // namespace teskal::dia
