// The demo's administrator saves an invoice while the tax authority's client
// cannot be started, so it stays pending; then, from "Facturación
// Electrónica", processes it (XML, signature, sending and acceptance through
// the stand-ins as built), delivers it (QR, PDF, container, mail) and opens
// its page at the authority. SQL only reads the results.
#include <cstdlib>

#include "tests/day/dia_fixture.h"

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
  EXPECT_NE(factura_.find("quedó pendiente en TAXWIRE valida"), std::string::npos) << factura_;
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
  const int f = fila(*fe, numero);
  ASSERT_GT(f, 0);
  hl::clickCell(*fe, "TABMOV", f, 2);
  h.messages.clear();
  hl::menu(*fe, "mnuXmlFirmaDian");
  EXPECT_EQ(mensajes().rfind("[Respuesta DIAN : true\r\nCódigo : 00\r\n", 0), 0u) << mensajes();
  EXPECT_EQ(fe->grid("TABMOV").textMatrix(f, 18), "1");
  EXPECT_EQ(avance().substr(0, 11), "1|1|1|true|") << avance();

  h.messages.clear();
  hl::menu(*fe, "mnupaq2");
  EXPECT_EQ(mensajes().rfind("[Envio: ", 0), 0u) << mensajes();
  EXPECT_EQ(avance(), "1|1|1|true|1|1|1|1");

  h.messages.clear();
  hl::menu(*fe, "Menu8");
  const std::string cufe = valor("SELECT fe_cufe FROM movinv_cab_fe WHERE id = ?", {id});
  ASSERT_EQ(h.urls.size(), 1u) << mensajes();
  EXPECT_EQ(h.urls[0],
            "https://catalogo-vpfe-hab.dian.gov.co/document/searchqr?documentkey=" + cufe);
  fe->close();
  menu->close();
}

}  // namespace
}  // namespace teskal::dia
