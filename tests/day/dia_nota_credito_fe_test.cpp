// A clerk takes back from DISTRIBUIDORA EL PORVENIR the PA-001 left on the
// demo's electronic invoice: from Ventas, "Devoluciones de Clientes", the
// credit note saved is built with its CUDE, signed and packed by the signer
// with the demo's certificate and its print data file written for the report
// program, with nothing sent; from "Facturación Electrónica", "Procesar
// Documento" sends it to the authority's stand-in, which accepts it on the
// invoice it accepted before. A debit note of the same invoice goes the same
// way. SQL only reads the results.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/day/dia_fixture.h"
#include "tests/support/barra_menu.h"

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
  // The note of type `tipo` and number `numero` sent from the electronic
  // documents' desk; the desk's messages.
  std::string enviadaDesdeElEscritorio(Form& menu, const char* tipo, const std::string& numero) {
    h.messages.clear();
    hl::click(menu, "CMD-FACELEC");
    auto fe = abierto("FRMFE");
    if (!fe || !fe->isOpen()) return "sin escritorio " + mensajes();
    elegir(*fe, "cboCom", tipo);
    fechasDelMes(*fe);
    const Grid& g = fe->grid("TABMOV");
    int fila = -1;
    for (int i = 1; i < g.rows(); ++i)
      if (g.textMatrix(i, 2) == numero) fila = i;
    if (fila < 0) return "sin fila " + mensajes();
    hl::clickCell(*fe, "TABMOV", fila, 2);
    h.messages.clear();
    teskal::testing::elegirDelMenuEmergente(h, *fe, "TABMOV", "mnuXmlFirmaDian");
    const std::string m = mensajes();
    fe->close();
    return m;
  }
};

TEST_F(DiaNotaCreditoFeTest, TheElectronicCreditNoteIsSignedPrintedThenSentFromTheDesk) {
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
  EXPECT_EQ(mensajes(desde), "");

  const std::string cab =
      valor("SELECT MAX(cab_id) FROM movinv_cab_" + y + " WHERE cab_tip = 'NC' AND cab_id > ?",
            {std::stoll(antes)});
  ASSERT_NE(cab, "<ninguno>");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', cab_num, cab_ctrl_num) FROM movinv_cab_" + y +
                      " WHERE cab_id = ?",
                  {cab}),
            numero + "|990000000");
  const auto registro = [&](const char* columnas) {
    return valor(std::string("SELECT CONCAT_WS('|', ") + columnas +
                     ") FROM movinv_cab_fe WHERE empresa = 1 AND cab_ano = ? AND cab_id = ?",
                 {std::stoi(y), cab});
  };
  // Built, signed and packed by the save, nothing sent.
  EXPECT_EQ(registro("fe_xml_ok, fe_firma_ok, fe_zip_ok, fe_dian_ok, LENGTH(fe_cufe), "
                     "IFNULL(fe_dian_resp_envio, '') = ''"),
            "1|1|1|0|96|1");

  // The printout: the note's report data file, with its number and its CUDE.
  const auto kwd = impresiones();
  ASSERT_EQ(kwd.size(), 1u);
  std::ifstream in(kwd.front());
  std::stringstream texto;
  texto << in.rdbuf();
  EXPECT_NE(texto.str().find(registro("fe_cufe")), std::string::npos) << kwd.front();

  const std::string respuesta = enviadaDesdeElEscritorio(*menu, "NC", numero);
  EXPECT_EQ(respuesta.rfind("[Respuesta DIAN : true      \r\nCódigo : 00        \r\n", 0), 0u)
      << respuesta;
  EXPECT_EQ(respuesta.find("rechaz"), std::string::npos) << respuesta;
  // Accepted, the invoice named by the CUFE the authority accepted.
  EXPECT_EQ(registro("fe_firma_ok, fe_dian_ok, fe_final, fe_app_response <> ''"), "1|1|true|1");
  EXPECT_EQ(valor("SELECT ExtractValue(n.fe_xml_firmado, "
                  "'//cac:BillingReference/cac:InvoiceDocumentReference/cbc:UUID') = f.fe_cufe "
                  "FROM movinv_cab_fe n JOIN movinv_cab_fe f ON f.cab_id = 9001 AND f.cab_ano = "
                  "n.cab_ano WHERE n.cab_ano = ? AND n.cab_id = ?",
                  {std::stoi(y), cab}),
            "1");
  menu->close();
}

// The debit note type is electronic too: a note of type ND on the same
// invoice is built with its CUDE and signed by its save, then sent from the
// desk and accepted by the stand-in.
TEST_F(DiaNotaCreditoFeTest, TheElectronicDebitNoteIsSignedThenAccepted) {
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
  EXPECT_EQ(mensajes(desde), "");
  const std::string cab =
      valor("SELECT MAX(cab_id) FROM movinv_cab_" + y + " WHERE cab_tip = 'ND' AND cab_id > ?",
            {std::stoll(antes)});
  ASSERT_NE(cab, "<ninguno>");
  const auto registro = [&](const char* columnas) {
    return valor(std::string("SELECT CONCAT_WS('|', ") + columnas +
                     ") FROM movinv_cab_fe WHERE empresa = 1 AND cab_ano = ? AND cab_id = ?",
                 {std::stoi(y), cab});
  };
  EXPECT_EQ(registro("fe_xml_ok, fe_firma_ok, fe_dian_ok"), "1|1|0");
  const std::string respuesta = enviadaDesdeElEscritorio(*menu, "ND", numero);
  EXPECT_EQ(respuesta.rfind("[Respuesta DIAN : true      \r\nCódigo : 00        \r\n", 0), 0u)
      << respuesta;
  EXPECT_EQ(registro("fe_xml_ok, fe_firma_ok, fe_dian_ok, fe_final, LENGTH(fe_cufe)"),
            "1|1|1|true|96");
  menu->close();
}

}  // namespace
}  // namespace teskal::dia
