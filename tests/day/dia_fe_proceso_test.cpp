// The demo's administrator saves an invoice while the tax authority's client
// cannot be started, so it stays pending; then, from "Facturación
// Electrónica", processes it (XML, signature, sending and acceptance through
// the stand-ins as built), delivers it (QR, PDF, container, mail) and opens
// its page at the authority. Then loads an invoice a supplier sent the
// company by its CUFE, from the authority's stand-in, and answers it with the
// receipt of the document (030), of the goods (032) and the express
// acceptance (033), viewing the last answer. SQL only reads the results.
#include <cstdlib>

#include "tests/day/dia_fixture.h"
#include "tests/support/barra_menu.h"

namespace teskal::dia {
namespace {

class DiaFeProcesoTest : public DiaTest {
 protected:
  int fila(const Form& f, const std::string& numero) const {
    const Grid& g = f.grid("TABMOV");
    for (int i = 1; i < g.rows(); ++i)
      if (g.textMatrix(i, 2) == numero) return i;
    return -1;
  }
};

TEST_F(DiaFeProcesoTest, APendingInvoiceIsProcessedAndDeliveredFromTheDesk) {
  auto menu = ingresar();
  ASSERT_TRUE(menu->isOpen()) << mensajes();
  crearCliente(*menu);
  crearProducto(*menu);
  const std::string taxwire = std::getenv("TESKAL_PROGRAMA_TAXWIRE");
  ::setenv("TESKAL_PROGRAMA_TAXWIRE", "/no/existe/TAXWIRE", 1);
  factura(*menu);
  ::setenv("TESKAL_PROGRAMA_TAXWIRE", taxwire.c_str(), 1);
  // No answer to read: the save tells it under the answer's first column
  // and goes on; the document stays pending for the desk.
  EXPECT_NE(factura_.find("Se generó error en el Método IsValid"), std::string::npos) << factura_;
  const std::string numero = valor("SELECT cab_num FROM movinv_cab_" + anio() +
                                       " WHERE cab_nit = ? ORDER BY cab_id DESC "
                                       "LIMIT 1",
                                   {kCliente});
  const std::string id =
      valor("SELECT f.id FROM movinv_cab_fe f JOIN movinv_cab_" + anio() +
                " c ON c.cab_id = f.cab_id WHERE f.cab_ano = ? AND c.cab_num = ?",
            {std::stoi(anio()), numero});
  ASSERT_FALSE(id.empty());
  const auto avance = [&] {
    return valor(
        "SELECT CONCAT_WS('|', fe_xml_ok, fe_firma_ok, fe_dian_ok, fe_final, fe_qr_ok, "
        "fe_pdf_ok, fe_mail_ok, LENGTH(fe_contenedor) > 0) FROM movinv_cab_fe WHERE id = ?",
        {id});
  };
  EXPECT_EQ(avance().substr(0, 6), "1|1|0|") << avance();

  h.messages.clear();
  hl::click(*menu, "CMD-FACELEC");
  auto fe = abierto("FRMFE");
  ASSERT_TRUE(fe && fe->isOpen()) << mensajes();
  elegir(*fe, "cboCom", "FV");
  fechasDelMes(*fe);
  const int f = fila(*fe, numero);
  ASSERT_GT(f, 0);
  hl::clickCell(*fe, "TABMOV", f, 2);
  h.messages.clear();
  teskal::testing::elegirDelMenuEmergente(h, *fe, "TABMOV", "mnuXmlFirmaDian");
  EXPECT_EQ(mensajes().rfind("[Respuesta DIAN : true      \r\nCódigo : 00        \r\n", 0), 0u)
      << mensajes();
  EXPECT_EQ(fe->grid("TABMOV").textMatrix(f, 18), "1");
  EXPECT_EQ(avance().substr(0, 11), "1|1|1|true|") << avance();

  h.messages.clear();
  teskal::testing::elegirDelMenuEmergente(h, *fe, "TABMOV", "mnupaq2");
  EXPECT_EQ(mensajes().rfind("[Respuesta Envio: ", 0), 0u) << mensajes();
  EXPECT_EQ(avance(), "1|1|1|true|1|1|1|1");

  h.messages.clear();
  teskal::testing::elegirDelMenuEmergente(h, *fe, "TABMOV", "Menu8");
  const std::string cufe = valor("SELECT fe_cufe FROM movinv_cab_fe WHERE id = ?", {id});
  ASSERT_EQ(h.urls.size(), 1u) << mensajes();
  EXPECT_EQ(h.urls[0],
            "https://catalogo-vpfe-hab.dian.gov.co/document/searchqr?documentkey=" + cufe);
  fe->close();
  menu->close();
}

TEST_F(DiaFeProcesoTest, AReceivedInvoiceIsLoadedByItsCufeAndAnswered) {
  const std::string cufe =
      "ce5fafcf1bcaa093e84446daed10ea7db4ffc6a2a5ea580cd5199d9f9759f4472aadfa74c80cfa17eca5f0b9e8b7"
      "07f4";
  auto menu = ingresar();
  ASSERT_TRUE(menu->isOpen()) << mensajes();
  hl::click(*menu, "CMD-FACELEC");
  auto fe = abierto("FRMFE");
  ASSERT_TRUE(fe && fe->isOpen()) << mensajes();
  elegir(*fe, "cboCom", "Proveedores");
  // The demo's received invoices are of December.
  for (const auto& [caja, fecha] : {std::pair{"TxtDesde", "20261201"}, {"TxtHasta", "20261231"}}) {
    hl::focus(*fe, caja);
    hl::type(*fe, caja, fecha);
    hl::press(*fe, vk::kReturn);
  }
  EXPECT_EQ(fila(*fe, "SETL501"), -1);
  h.messages.clear();
  h.script("FRMCAPCUFE", [&](Form& d) {
    hl::type(d, "TxtCufe", cufe);
    hl::click(d, "cmd-salvar");
  });
  teskal::testing::elegirDelMenuEmergente(h, *fe, "TABMOV", "mnuprvcufe");
  EXPECT_EQ(mensajes(), "");
  const int f = fila(*fe, "SETL501");
  ASSERT_GT(f, 0);
  const Grid& g = fe->grid("TABMOV");
  EXPECT_EQ(g.textMatrix(f, 5), "LUMEN ALQUILER DE EQUIPOS DE OFICINA S.A.S.");
  EXPECT_EQ(g.textMatrix(f, 3), "2026/12/15");
  // "Nota en Documento": the invoice's note until an answer is evaluated,
  // then the answer's application response.
  EXPECT_EQ(g.textMatrix(f, 19).find("<?xml"), std::string::npos);

  for (const auto& [item, columna] : {std::pair{"mnu0301", 10}, {"mnu0321", 11}, {"mnu0331", 12}}) {
    SCOPED_TRACE(item);
    h.messages.clear();
    hl::clickCell(*fe, "TABMOV", f, 2);
    teskal::testing::elegirDelMenuEmergente(h, *fe, "TABMOV", item);
    EXPECT_EQ(mensajes().rfind("[Respuesta DIAN : true      \r\nCódigo : 00        \r\n", 0), 0u)
        << mensajes();
    EXPECT_EQ(g.textMatrix(f, columna), "1");
    EXPECT_NE(g.textMatrix(f, 19).find("<ApplicationResponse"), std::string::npos);
  }
  h.messages.clear();
  teskal::testing::elegirDelMenuEmergente(h, *fe, "TABMOV", "mu0302");
  EXPECT_NE(mensajes().find("El evento 030 de la factura SETL501 ha sido registrado."),
            std::string::npos)
      << mensajes();
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', fep_030, fep_031, fep_032, fep_033, si_arc, si_rbs, "
                  "si_ace) FROM movinv_cab_fe_prv WHERE fep_cufe = ?",
                  {cufe}),
            "1|0|1|1|0|0|0");
  fe->close();
  menu->close();
}

}  // namespace
}  // namespace teskal::dia
