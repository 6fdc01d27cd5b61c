// The day of a travel agent who takes a ticket back: in the travel agency of
// the demo (company 11, kind "zaraveva"), from Ventas, "Devoluciones de
// Clientes", a new note opens the travel note; the customer's ticket
// invoices of this year and the last come in one list, highest number first;
// last December's brings its two flights (the IATA route as "IATA Prv", the
// flight's day as "Tiquete") and the airport tax, each with its principal and
// ticket stock; one flight and one tax returned, the preview and the totals
// follow. Leaving the capture stores nothing; saving it stores the credit
// note with the flight's principal and ticket stock, posts it and prints it
// with the notes' layout. The note is electronic: signed by the save, sent
// from the electronic documents' desk and accepted.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/text/text_routines.h"
#include "tests/day/dia_fixture.h"
#include "tests/support/barra_menu.h"

namespace teskal::dia {
namespace {

class DiaDevolucionViajesTest : public DiaTest {};

TEST_F(DiaDevolucionViajesTest, ATicketReturnedOnLastYearsInvoice) {
  auto menu = ingresarEn("11");
  ASSERT_TRUE(menu && menu->isOpen()) << mensajes();
  const int y = std::stoi(anio());
  const std::string notas = valor("SELECT COUNT(*) FROM movinv_cab_" + anio());
  bool visto = false;
  h.script("FRMDEVVENAV", [&](Form& f) {
    visto = true;
    const std::size_t antes = h.messages.size();
    EXPECT_EQ(f.caption(), "Nota Débito/Crédito AV");
    elegir(f, "CboCom", "NC ");
    entrar(f, "TxtIDCliente", "900321457");
    std::vector<std::string> facturas;
    for (const std::string& e : f.combo("CboFac").items())
      facturas.push_back(e.substr(0, e.find(' ')) + " " + e.substr(25, 4));
    EXPECT_EQ(facturas, (std::vector<std::string>{"SINFAC     ", "5002 " + std::to_string(y),
                                                  "5001 " + std::to_string(y - 1)}));
    elegir(f, "CboFac", "5001");
    ASSERT_EQ(mensajes(antes), "");
    const Grid& g = f.grid("TABMOV");
    ASSERT_EQ(g.rows(), 4);
    std::vector<std::string> lineas;
    for (int r = 1; r < g.rows(); ++r)
      lineas.push_back(g.textMatrix(r, 1) + " " + g.value(r, 5).toString(3) + " " +
                       g.value(r, 11).toString(2) + " " + g.textMatrix(r, 12) + " " +
                       g.value(r, 26).toString(0) + " " + g.value(r, 27).toString(0) + " " +
                       g.textMatrix(r, 28) + " " + g.textMatrix(r, 30) + " " + g.textMatrix(r, 25));
    EXPECT_EQ(lineas, (std::vector<std::string>{
                          "TK-VUE 1.000 1850000.00 BOG-MIA 900444111 20450001 76543210 1000234 "
                          "417505",
                          "TK-VUE 1.000 1850000.00 MIA-BOG 900444111 20450001 76543210 1000234 "
                          "417505",
                          "TS-AER 2.000 240000.00  900444111 0   281505"}));
    EXPECT_EQ(g.textMatrix(1, 13), std::to_string(y - 1) + "1230");
    EXPECT_TRUE(hl::editCell(f, "TABMOV", 1, 6, "1"));
    EXPECT_TRUE(hl::editCell(f, "TABMOV", 3, 6, "1"));
    EXPECT_EQ(mensajes(antes), "");
    EXPECT_EQ(f.text("TXTSUBTOT").value().toString(2), "1970000.00");
    EXPECT_EQ(f.text("TXTTOTIVA").value().toString(2), "351500.00");
    const Grid& v = f.grid("VsFlexContab");
    ASSERT_GT(v.rows(), 1);
    // The flight back on the returns' account, the tax on the airline's.
    std::vector<std::string> filas;
    for (int r = 1; r < v.rows(); ++r)
      if (v.textMatrix(r, 1) == "ST")
        filas.push_back(v.textMatrix(r, 0) + " " + v.value(r, 5).toString(2));
    EXPECT_EQ(filas, (std::vector<std::string>{"417505 1850000.00", "281505 120000.00"}));
    // Salir discards the capture without a question.
    hl::menu(f, "MNU-SALIR");
    EXPECT_FALSE(f.isOpen());
  });
  auto ven = escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBDEV");
  ASSERT_TRUE(ven);
  hl::click(*ven, "CMD-NUEVO");
  EXPECT_TRUE(visto) << mensajes();
  EXPECT_EQ(h.pendingScripts(), 0);
  ven->close();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_cab_" + anio()), notas);
}

TEST_F(DiaDevolucionViajesTest, AFlightReturnedIsStoredPostedAndPrinted) {
  auto menu = ingresarEn("11");
  ASSERT_TRUE(menu && menu->isOpen()) << mensajes();
  const std::string y = anio();
  const std::string numero =
      valor("SELECT com_prox FROM mae_comprobantes WHERE empresa = 11 AND com_cod = 'NC'");
  const auto antes = datosDeInformes();
  std::size_t desde = 0;
  bool visto = false;
  h.script("FRMDEVVENAV", [&](Form& f) {
    visto = true;
    elegir(f, "CboCom", "NC ");
    entrar(f, "TxtIDCliente", "900321457");
    hl::type(f, "TxtConcepto", "Vuelo de regreso no usado");
    elegir(f, "CboFac", "5001");
    EXPECT_TRUE(hl::editCell(f, "TABMOV", 2, 6, "1"));
    elegir(f, "CboMotivo", "1");
    elegir(f, "CboPuc", "130505", 61);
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

  const std::string cab = valor("SELECT MAX(cab_id) FROM movinv_cab_" + y +
                                    " WHERE empresa = 11 AND cab_tip = 'NC' AND cab_num = ?",
                                {numero});
  ASSERT_NE(cab, "<ninguno>");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', cab_ctrl_doc, cab_ctrl_num, cab_nit, cab_comenta) FROM "
                  "movinv_cab_" +
                      y + " WHERE cab_id = ?",
                  {cab}),
            "FV|5001|900321457|Vuelo de regreso no usado");
  // The note takes over the invoice line's principal, not its ticket stock.
  EXPECT_EQ(valor("SELECT CONCAT_WS(' ', det_cod, det_cantidad, det_mandante, det_stock_id, "
                  "det_stock_iata, det_stock_num) FROM movinv_det_" +
                      y + " WHERE cab_id = ?",
                  {cab}),
            "TK-VUE 1.0000 900444111 0  ");
  EXPECT_EQ(valor("SELECT lot_lote FROM movinv_lot_" + y + " WHERE cab_id = ?", {cab}), "MIA-BOG");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', SUM(d.lmov_debito) = SUM(d.lmov_credito), "
                  "SUM(d.lmov_debito) > 0) FROM movctb_det_" +
                      y + " d JOIN movctb_cab_" + y +
                      " c ON c.id = d.mov_id WHERE c.mov_origen = 'dvc' AND c.mov_origen_id = ?",
                  {cab}),
            "1|1");
  // What was left of the invoice: the other flight and the taxes.
  EXPECT_EQ(valor("SELECT SUM(det_cant_dev) FROM movinv_det_" + std::to_string(std::stoi(y) - 1) +
                  " WHERE det_cod = 'TK-VUE'"),
            "1.0000");
  std::string impreso;
  for (const auto& p : datosDeInformes())
    if (!antes.count(p)) {
      std::ifstream in(p);
      std::stringstream t;
      t << in.rdbuf();
      impreso = t.str();
    }
  EXPECT_NE(impreso.find("COMFACNOTA"), std::string::npos) << impreso.substr(0, 400);
}

// The agency's credit notes are electronic: the note of a flight returned on
// this month's invoice (which the authority accepted) is stored with its
// CUDE, signed with the agency's own certificate and printed, but not sent;
// from "Facturación Electrónica", "Procesar Documento" sends it and the
// authority's stand-in accepts it on that invoice.
TEST_F(DiaDevolucionViajesTest, TheElectronicNoteIsSignedThenSentFromTheDesk) {
  auto menu = ingresarEn("11");
  ASSERT_TRUE(menu && menu->isOpen()) << mensajes();
  const std::string y = anio();
  const std::string numero =
      valor("SELECT com_prox FROM mae_comprobantes WHERE empresa = 11 AND com_cod = 'NC'");
  const auto antes = datosDeInformes();
  std::size_t desde = 0;
  bool visto = false;
  h.script("FRMDEVVENAV", [&](Form& f) {
    visto = true;
    elegir(f, "CboCom", "NC ");
    entrar(f, "TxtIDCliente", "900321457");
    hl::type(f, "TxtConcepto", "Vuelo de ida cancelado");
    elegir(f, "CboFac", "5002");
    EXPECT_TRUE(hl::editCell(f, "TABMOV", 1, 6, "1"));
    elegir(f, "CboMotivo", "1");
    elegir(f, "CboPuc", "130505", 61);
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

  const std::string cab = valor("SELECT MAX(cab_id) FROM movinv_cab_" + y +
                                    " WHERE empresa = 11 AND cab_tip = 'NC' AND cab_num = ?",
                                {numero});
  ASSERT_NE(cab, "<ninguno>");
  const auto registro = [&](const char* columnas) {
    return valor(std::string("SELECT CONCAT_WS('|', ") + columnas +
                     ") FROM movinv_cab_fe WHERE empresa = 11 AND cab_ano = ? AND cab_id = ?",
                 {std::stoi(y), cab});
  };
  // Built and signed by the save, nothing sent; printed with the notes' layout.
  EXPECT_EQ(registro("fe_xml_ok, fe_firma_ok, fe_zip_ok, fe_dian_ok, LENGTH(fe_cufe)"),
            "1|1|1|0|96");
  EXPECT_EQ(registro("IFNULL(fe_dian_resp_envio, '') = ''"), "1");
  std::string impreso;
  for (const auto& p : datosDeInformes())
    if (!antes.count(p)) {
      std::ifstream in(p);
      std::stringstream t;
      t << in.rdbuf();
      impreso = t.str();
    }
  EXPECT_NE(impreso.find("COMFACNOTA"), std::string::npos) << impreso.substr(0, 400);

  h.messages.clear();
  hl::click(*menu, "CMD-FACELEC");
  auto fe = abierto("FRMFE");
  ASSERT_TRUE(fe && fe->isOpen()) << mensajes();
  elegir(*fe, "cboCom", "NC");
  fechasDelMes(*fe);
  const Grid& g = fe->grid("TABMOV");
  int fila = -1;
  for (int i = 1; i < g.rows(); ++i)
    if (g.textMatrix(i, 2) == numero) fila = i;
  ASSERT_GT(fila, 0) << mensajes();
  hl::clickCell(*fe, "TABMOV", fila, 2);
  h.messages.clear();
  teskal::testing::elegirDelMenuEmergente(h, *fe, "TABMOV", "mnuXmlFirmaDian");
  EXPECT_EQ(mensajes().rfind("[Respuesta DIAN : true      \r\nCódigo : 00        \r\n", 0), 0u)
      << mensajes();
  EXPECT_EQ(registro("fe_firma_ok, fe_dian_ok, fe_final, fe_app_response <> ''"), "1|1|true|1");
  // The note names the invoice the authority accepted, by number and CUFE.
  EXPECT_EQ(valor("SELECT ExtractValue(n.fe_xml_firmado, "
                  "'//cac:BillingReference/cac:InvoiceDocumentReference/cbc:ID') = '5002' AND "
                  "ExtractValue(n.fe_xml_firmado, "
                  "'//cac:BillingReference/cac:InvoiceDocumentReference/cbc:UUID') = f.fe_cufe "
                  "FROM movinv_cab_fe n JOIN movinv_cab_fe f ON f.cab_ano = n.cab_ano AND "
                  "f.cab_id = 9712 WHERE n.empresa = 11 AND n.cab_ano = ? AND n.cab_id = ?",
                  {std::stoi(y), cab}),
            "1");
  fe->close();
  menu->close();
}

// The ticket invoice of this month printed again from the sales browser: the
// airport tax, the airline's income without VAT, prints its value as the
// line's total, beside the ticket's.
TEST_F(DiaDevolucionViajesTest, TheTicketInvoicePrintsTheAirportTaxWithItsValue) {
  auto menu = ingresarEn("11");
  ASSERT_TRUE(menu && menu->isOpen()) << mensajes();
  auto ven = escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBFAC");
  ASSERT_TRUE(ven);
  hl::pickDate(*ven, "Calendario",
               valor("SELECT DATE_FORMAT(cab_fec, '%Y/%m/%d') FROM movinv_cab_" + anio() +
                     " WHERE cab_id = 9712"));
  const Grid& g = ven->grid("tabven");
  int fila = 0;
  for (int r = 1; r < g.rows() && fila == 0; ++r)
    if (g.textMatrix(r, 1).rfind("FV", 0) == 0 && common::recortar(g.textMatrix(r, 2)) == "5002")
      fila = r;
  ASSERT_GT(fila, 0) << mensajes();
  hl::clickCell(*ven, "tabven", fila, 1);
  const auto antes = datosDeInformes();
  const std::size_t dichos = h.messages.size();
  hl::click(*ven, "CMD-IMPRIMIR");
  EXPECT_EQ(mensajes(dichos), "");
  std::vector<std::string> lineas;
  for (const auto& archivo : datosDeInformes()) {
    if (antes.count(archivo)) continue;
    std::ifstream in(archivo);
    for (std::string l; std::getline(in, l);) {
      if (l.rfind("|DETALLE1|", 0) != 0) continue;
      // Code, then the line's total and its gross, each without its padding.
      std::vector<std::string> campos;
      std::stringstream ss(l);
      for (std::string c; std::getline(ss, c, '|');) campos.push_back(common::recortar(c));
      if (campos.size() > 14) lineas.push_back(campos[2] + " " + campos[9] + " " + campos[14]);
    }
  }
  EXPECT_EQ(lineas, (std::vector<std::string>{"TS-AER 240,000.00 240,000.00",
                                              "TK-VUE 3,700,000.00 3,700,000.00"}));
  ven->close();
}

}  // namespace
}  // namespace teskal::dia
