// A clerk takes back from DISTRIBUIDORA EL PORVENIR the PA-001 left on the
// demo's electronic invoice: from Ventas, "Devoluciones de Clientes", the
// credit note saved is built with its CUDE, signed by the signer with the
// demo's certificate and sent to the authority's stand-in, which accepts it on
// the invoice it accepted before; the answer is shown, the note delivered
// (QR, PDF) and its print data file written for the report program; a debit
// note of the same invoice is accepted as well. SQL only reads the results.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

class DiaNotaCreditoFeTest : public DiaTest {
 protected:
  // The report data files the prints left.
  std::vector<fs::path> impresiones() const {
    std::vector<fs::path> r;
    const fs::path carpeta = perfil_ / "temp" / "teskalkwx";
    if (fs::exists(carpeta))
      for (const auto& e : fs::directory_iterator(carpeta))
        if (e.path().extension() == ".KWD") r.push_back(e.path());
    return r;
  }
};

TEST_F(DiaNotaCreditoFeTest, TheElectronicCreditNoteIsAcceptedAndPrinted) {
  auto menu = ingresar();
  ASSERT_TRUE(menu && menu->isOpen()) << mensajes();
  const std::string y = anio();
  const std::string antes = valor("SELECT IFNULL(MAX(cab_id), 0) FROM movinv_cab_" + y);
  const std::string numero =
      valor("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'NC'");
  std::size_t desde = 0;
  bool visto = false;
  h.script("FRMDEVVEN", [&](Form& f) {
    visto = true;
    devolucionDeUnaUnidad(f);
    desde = h.messages.size();
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes(desde);
  });
  auto ven = escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBDEV");
  ASSERT_TRUE(ven);
  hl::click(*ven, "CMD-NUEVO");
  ASSERT_TRUE(visto) << mensajes();
  ven->close();

  const std::string respuesta = mensajes(desde);
  EXPECT_NE(respuesta.find("[Respuesta DIAN : true\r\nCódigo : 00\r\n"), std::string::npos)
      << respuesta;
  EXPECT_NE(respuesta.find("La Nota Crédito electrónica " + numero + ", ha sido autorizada."),
            std::string::npos)
      << respuesta;
  EXPECT_EQ(respuesta.find("rechaz"), std::string::npos) << respuesta;

  const std::string cab =
      valor("SELECT MAX(cab_id) FROM movinv_cab_" + y + " WHERE cab_tip = 'NC' AND cab_id > ?",
            {std::stoll(antes)});
  ASSERT_NE(cab, "<ninguno>") << respuesta;
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', cab_num, cab_ctrl_num) FROM movinv_cab_" + y +
                      " WHERE cab_id = ?",
                  {cab}),
            numero + "|990000000");
  // Its electronic record: built, signed, accepted, delivered; the CUDE its
  // own and the invoice named by the CUFE the authority accepted.
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', fe_xml_ok, fe_firma_ok, fe_zip_ok, fe_dian_ok, "
                  "fe_final, fe_qr_ok, fe_pdf_ok, LENGTH(fe_cufe), fe_app_response <> '') FROM "
                  "movinv_cab_fe WHERE empresa = 1 AND cab_ano = ? AND cab_id = ?",
                  {std::stoi(y), cab}),
            "1|1|1|1|true|1|1|96|1");
  EXPECT_EQ(valor("SELECT ExtractValue(n.fe_xml_firmado, "
                  "'//cac:BillingReference/cac:InvoiceDocumentReference/cbc:UUID') = f.fe_cufe "
                  "FROM movinv_cab_fe n JOIN movinv_cab_fe f ON f.cab_id = 9001 AND f.cab_ano = "
                  "n.cab_ano WHERE n.cab_ano = ? AND n.cab_id = ?",
                  {std::stoi(y), cab}),
            "1");

  // The printout: the note's report data file, with its number and its CUDE.
  const auto kwd = impresiones();
  ASSERT_EQ(kwd.size(), 1u) << respuesta;
  std::ifstream in(kwd.front());
  std::stringstream texto;
  texto << in.rdbuf();
  const std::string cude =
      valor("SELECT fe_cufe FROM movinv_cab_fe WHERE empresa = 1 AND cab_ano = ? AND cab_id = ?",
            {std::stoi(y), cab});
  EXPECT_NE(texto.str().find(cude), std::string::npos) << kwd.front();
  menu->close();
}

// The debit note type is electronic too: a note of type ND on the same
// invoice is built with its CUDE, signed and accepted by the stand-in.
TEST_F(DiaNotaCreditoFeTest, TheElectronicDebitNoteIsAccepted) {
  auto menu = ingresar();
  ASSERT_TRUE(menu && menu->isOpen()) << mensajes();
  const std::string y = anio();
  const std::string antes = valor("SELECT IFNULL(MAX(cab_id), 0) FROM movinv_cab_" + y);
  const std::string numero =
      valor("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'ND'");
  std::size_t desde = 0;
  bool visto = false;
  h.script("FRMDEVVEN", [&](Form& f) {
    visto = true;
    elegir(f, "CboCom", "ND ");
    entrar(f, "TxtIDCliente", "900321457");
    elegir(f, "CboFac", "990000000");
    EXPECT_TRUE(hl::editCell(f, "TABMOV", 1, 6, "1"));
    elegir(f, "CboMotivo", "1");
    elegir(f, "CboPuc", "NACIONALES");
    desde = h.messages.size();
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes(desde);
  });
  auto ven = escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBDEV");
  ASSERT_TRUE(ven);
  hl::click(*ven, "CMD-NUEVO");
  ASSERT_TRUE(visto) << mensajes();
  ven->close();

  const std::string respuesta = mensajes(desde);
  EXPECT_NE(respuesta.find("La Nota Débito electrónica " + numero + ", ha sido autorizada."),
            std::string::npos)
      << respuesta;
  const std::string cab =
      valor("SELECT MAX(cab_id) FROM movinv_cab_" + y + " WHERE cab_tip = 'ND' AND cab_id > ?",
            {std::stoll(antes)});
  ASSERT_NE(cab, "<ninguno>") << respuesta;
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', fe_xml_ok, fe_firma_ok, fe_dian_ok, fe_final, "
                  "LENGTH(fe_cufe)) FROM movinv_cab_fe WHERE empresa = 1 AND cab_ano = ? AND "
                  "cab_id = ?",
                  {std::stoi(y), cab}),
            "1|1|1|true|96");
  menu->close();
}

}  // namespace
}  // namespace teskal::dia
