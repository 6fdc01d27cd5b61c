// A day at the travel agency of the demo (company 11): the administrator
// opens the sales browser from the menu and a new invoice, which for a
// travel agency is the travel invoice; "Legalizar" takes the demo's delivery
// note (two tickets sold for the airline, two hotel nights) and "Actualizar
// Tablas" saves it: the invoice with the airline on its ticket line, the
// note invoiced, the voucher posted from the accounting preview and
// balanced, the printout handed to the report program. Then an invoice typed
// by hand on the type the capture offers first, the agency's electronic one:
// authorised, printed with the electronic invoice's template, mailed with its
// container, the airline in its XML, and a ticket of it taken back on an
// electronic credit note. SQL only reads the results.
#include <fstream>
#include <string>
#include <vector>

#include "common/records/document_records.h"
#include "platform/forms/grid.h"
#include "sales/factura/frmfactura.h"
#include "tests/day/dia_fixture.h"
#include "tests/support/barra_menu.h"

namespace teskal::dia {
namespace {

class DiaFacturaViajesGrabarTest : public DiaTest {};

TEST_F(DiaFacturaViajesGrabarTest, ALegalisedTravelInvoiceIsSavedPostedAndPrinted) {
  h.script("FRMPWD", [this](Form& f) { entrarComoAdmin(f); });
  h.script("FRMLEMP", [](Form& f) {
    const auto& g = f.grid("TABMOV");
    for (int i = 1; i < g.rows(); ++i)
      if (g.textMatrix(i, 0) == "11") hl::clickCell(f, "TABMOV", i, 1);
    hl::click(f, "CMD-MANTENER");
  });
  auto menu = std::make_shared<MNUCTB>();
  h.show(menu);
  ASSERT_TRUE(menu->isOpen()) << mensajes();
  ASSERT_EQ(linkageEmpresa().codigo.value(), 11u);
  h.script("FRMLEGALIZAVSTD", [&](Form& d) {
    for (auto [control, prefijo] :
         {std::pair<const char*, std::string>{"CboCom", "RV"}, {"Cbonum", "1 "}}) {
      const auto& c = d.combo(control);
      int i = 0;
      while (i < c.listCount() && c.list(i).rfind(prefijo, 0) != 0) ++i;
      ASSERT_LT(i, c.listCount()) << control << mensajes();
      hl::chooseIndex(d, control, i);
    }
    hl::click(d, "CMD-SALVAR");
  });
  std::vector<std::string> progreso;
  h.script("FRMFACTURAAV", [&](Form& f) {
    const std::size_t antes = h.messages.size();
    elegir(f, "CboCom", "FV ");
    hl::click(f, "CMDLEGALIZA");
    ASSERT_EQ(f.grid("TABMOV").rows(), 3) << mensajes(antes);
    // The accounting preview the line capture keeps for the legalised lines.
    auto& previa = f.grid("VsFlexContab");
    ASSERT_GT(previa.rows(), 1);
    EXPECT_EQ(f.text("TxtTOTAL").value().toString(2), "1804400.00") << mensajes(antes);
    EXPECT_FALSE(f.grid("VSFPago").textMatrix(1, 0).empty());
    // The customer has two branches: the invoice names one.
    hl::click(f, "CMD-SALVAR");
    EXPECT_EQ(mensajes(antes), "[Faltan datos para completar la grabación] ");
    EXPECT_EQ(f.focused()->name(), "CboSucCli");
    hl::chooseIndex(f, "CboSucCli", 0);
    const std::size_t luego = h.messages.size();
    hl::click(f, "CMD-SALVAR");
    EXPECT_EQ(mensajes(luego), "");
    EXPECT_FALSE(f.isOpen());
    progreso = static_cast<sales::FRMFACTURA&>(f).st.progreso;
  });
  const auto antes = datosDeInformes();
  auto ven = escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBFAC");
  ASSERT_TRUE(ven);
  hl::click(*ven, "CMD-NUEVO");
  ASSERT_EQ(h.count("FRMFACTURAAV"), 1) << mensajes();
  // The paper type is not electronic, nor printed as one.
  std::string impreso;
  for (const auto& p : datosDeInformes())
    if (!antes.count(p)) {
      std::ifstream in(p);
      std::getline(in, impreso);
    }
  EXPECT_EQ(impreso.rfind("TEMPLATE=REPORTES\\COMFACTAL ", 0), 0u) << impreso.substr(0, 60);

  const std::string ano = valor("SELECT YEAR(CURDATE())");
  const std::string factura =
      valor("SELECT MAX(cab_id) FROM movinv_cab_" + ano + " WHERE empresa = 11 AND cab_tip = 'FV'");
  ASSERT_NE(factura, "<ninguno>") << mensajes();
  EXPECT_EQ(valor("SELECT cab_num FROM movinv_cab_" + ano + " WHERE cab_id = ?", {factura}),
            "5003");
  // The ticket sold for the airline keeps its principal.
  EXPECT_EQ(filas("SELECT CONCAT(det_cod, '|', det_cantidad, '|', det_mandante) FROM movinv_det_" +
                      ano + " WHERE cab_id = ? ORDER BY det_id",
                  {factura}),
            (std::vector<std::string>{"TK-NAL|-2.0000|900444111", "HT-CTG|-2.0000|0"}));
  // The note is invoiced, pointing at the invoice.
  EXPECT_EQ(valor("SELECT cab_estado FROM movinv_cab_" + ano + " WHERE cab_id = 9721"), "Factura");
  // Posted: the receivable or cash against the airline's part (a liability),
  // the agency's income and the VAT, balanced.
  EXPECT_EQ(filas("SELECT CONCAT(d.lmov_tiplin, '|', d.lmov_cta, '|', d.lmov_debito, '|', "
                  "d.lmov_credito) FROM movctb_det_" +
                      ano + " d JOIN movctb_cab_" + ano +
                      " c ON c.id = d.mov_id WHERE c.mov_origen = 'ven' AND c.mov_origen_id = ? "
                      "AND d.lmov_tiplin IN ('ST', 'IV') ORDER BY d.lmov_cta",
                  {factura}),
            (std::vector<std::string>{"IV|240805|0.00|144400.00", "ST|281505|0.00|900000.00",
                                      "ST|413595|0.00|760000.00"}));
  EXPECT_EQ(valor("SELECT CONCAT(SUM(d.lmov_debito), '|', SUM(d.lmov_credito)) FROM movctb_det_" +
                      ano + " d JOIN movctb_cab_" + ano +
                      " c ON c.id = d.mov_id WHERE c.mov_origen = 'ven' AND c.mov_origen_id = ?",
                  {factura}),
            "1804400.00|1804400.00");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_empresa = 11"), "0");
  ASSERT_FALSE(progreso.empty());
  EXPECT_EQ(progreso.back(), "Imprimiendo factura");
}

// Two air tickets for the airline and the agency's fee, on the electronic type
// the capture offers first: signed, authorised, printed with the electronic
// invoice's template, its PDF made and mailed with its container, the airline
// named in its XML and its fare posted as the airline's; then one ticket taken
// back on the agency's electronic credit note, accepted on that invoice.
TEST_F(DiaFacturaViajesGrabarTest, AnElectronicTravelInvoiceIsPrintedMailedAndCredited) {
  auto menu = ingresarEn("11");
  ASSERT_TRUE(menu && menu->isOpen()) << mensajes();
  const std::string ano = valor("SELECT YEAR(CURDATE())");
  const std::string numero =
      valor("SELECT com_prox FROM mae_comprobantes WHERE empresa = 11 AND com_cod = 'FE'");
  const auto antes = datosDeInformes();
  std::size_t desde = 0;
  h.script("FRMFACTURAAV", [&](Form& f) {
    EXPECT_EQ(f.combo("CboCom").text().substr(0, 5), "FE   ");
    entrar(f, "TxtIDCliente", "900321457");
    hl::chooseIndex(f, "CboSucCli", 0);
    entrar(f, "TxtCod", "TK-NAL");
    elegir(f, "cbomandante", "AEROLÍNEA DEL CARIBE");
    entrar(f, "TxtCantidad", "2");
    hl::focus(f, "TxtValUni");
    hl::type(f, "TxtValUni", "1750000");
    hl::press(f, vk::kTab);
    hl::click(f, "CMDADD");
    entrar(f, "TxtCod", "FE-AGE");
    entrar(f, "TxtCantidad", "1");
    entrar(f, "TxtValUni", "200000");
    hl::click(f, "CMDADD");
    ASSERT_EQ(f.grid("TABMOV").rows(), 3) << mensajes();
    EXPECT_EQ(f.text("TxtTOTAL").value().toString(2), "3738000.00");
    desde = h.messages.size();
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes(desde);
  });
  auto ven = escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBFAC");
  ASSERT_TRUE(ven);
  hl::click(*ven, "CMD-NUEVO");
  ASSERT_EQ(h.count("FRMFACTURAAV"), 1) << mensajes();
  ven->close();
  // The authority's answer and the mail's, nothing refused.
  const std::string dicho = mensajes(desde);
  EXPECT_EQ(dicho.rfind("[Respuesta DIAN : true", 0), 0u) << dicho;
  EXPECT_NE(dicho.find("[Respuesta Envio: Mensaje para "), std::string::npos) << dicho;
  EXPECT_EQ(dicho.find("No enviado"), std::string::npos) << dicho;

  const std::string cab = valor("SELECT cab_id FROM movinv_cab_" + ano +
                                    " WHERE empresa = 11 AND cab_tip = 'FE' AND cab_num = ?",
                                {numero});
  ASSERT_NE(cab, "<ninguno>") << dicho;
  const auto registro = [&](const std::string& id, const char* columnas) {
    return valor(std::string("SELECT CONCAT_WS('|', ") + columnas +
                     ") FROM movinv_cab_fe WHERE empresa = 11 AND cab_ano = ? AND cab_id = ? "
                     "ORDER BY id DESC LIMIT 1",
                 {std::stoi(ano), id});
  };
  EXPECT_EQ(registro(cab, "fe_firma_ok, fe_dian_ok, fe_qr_ok, fe_pdf_ok, fe_mail_ok, fe_final"),
            "1|1|1|1|1|true");
  // The airline, the ticket's principal, named on its line.
  EXPECT_EQ(registro(cab,
                     "ExtractValue(fe_xml_firmado, '//cac:InvoiceLine[1]/cac:Item/"
                     "cac:InformationContentProviderParty/cac:PartyIdentification/cbc:ID'), "
                     "ExtractValue(fe_xml_firmado, '//cbc:CustomizationID')"),
            "900444111|11");
  // The fare is the airline's, the fee the agency's income.
  EXPECT_EQ(filas("SELECT CONCAT(d.lmov_tiplin, '|', d.lmov_cta, '|', d.lmov_credito) FROM "
                  "movctb_det_" +
                      ano + " d JOIN movctb_cab_" + ano +
                      " c ON c.id = d.mov_id WHERE c.mov_origen = 'ven' AND c.mov_origen_id = ? "
                      "AND d.lmov_tiplin IN ('ST', 'IV') ORDER BY d.lmov_cta",
                  {cab}),
            (std::vector<std::string>{"IV|240805|38000.00", "ST|281505|3500000.00",
                                      "ST|413595|200000.00"}));
  // The printout: the electronic invoice's template, its CUFE in the data
  // file, and the PDF mailed beside it.
  std::string impreso;
  for (const auto& p : datosDeInformes())
    if (!antes.count(p)) {
      std::ifstream in(p);
      impreso.assign(std::istreambuf_iterator<char>(in), {});
    }
  EXPECT_EQ(impreso.rfind("TEMPLATE=REPORTES\\COMFAC ", 0), 0u) << impreso.substr(0, 80);
  EXPECT_NE(impreso.find(registro(cab, "fe_cufe")), std::string::npos);
  const std::string pdf = registro(cab, "pdf_nom");
  EXPECT_TRUE(fs::exists(perfil_ / "temp" / "teskalpdf" / pdf)) << pdf;

  // One ticket back on the agency's credit note, on this invoice.
  const std::string nota =
      valor("SELECT com_prox FROM mae_comprobantes WHERE empresa = 11 AND com_cod = 'NC'");
  bool visto = false;
  h.script("FRMDEVVENAV", [&](Form& f) {
    visto = true;
    elegir(f, "CboCom", "NC ");
    entrar(f, "TxtIDCliente", "900321457");
    elegir(f, "CboFac", numero + " ");
    ASSERT_GT(f.grid("TABMOV").rows(), 1) << mensajes();
    EXPECT_TRUE(hl::editCell(f, "TABMOV", 1, 6, "1"));
    elegir(f, "CboMotivo", "1");
    elegir(f, "CboPuc", "130505", 61);
    desde = h.messages.size();
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes(desde);
  });
  ven = escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBDEV");
  ASSERT_TRUE(ven);
  hl::click(*ven, "CMD-NUEVO");
  ASSERT_TRUE(visto) << mensajes();
  ven->close();
  EXPECT_EQ(mensajes(desde), "");
  const std::string nc = valor("SELECT cab_id FROM movinv_cab_" + ano +
                                   " WHERE empresa = 11 AND cab_tip = 'NC' AND cab_num = ?",
                               {nota});
  ASSERT_NE(nc, "<ninguno>");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', cab_ctrl_doc, cab_ctrl_num) FROM movinv_cab_" + ano +
                      " WHERE cab_id = ?",
                  {nc}),
            "FE|" + numero);
  EXPECT_EQ(registro(nc, "fe_firma_ok"), "1");
  // Sent from the electronic documents' desk and accepted on the invoice.
  h.messages.clear();
  hl::click(*menu, "CMD-FACELEC");
  auto fe = abierto("FRMFE");
  ASSERT_TRUE(fe && fe->isOpen()) << mensajes();
  elegir(*fe, "cboCom", "NC");
  fechasDelMes(*fe);
  const Grid& g = fe->grid("TABMOV");
  int fila = -1;
  for (int i = 1; i < g.rows(); ++i)
    if (g.textMatrix(i, 2) == nota) fila = i;
  ASSERT_GT(fila, 0) << mensajes();
  hl::clickCell(*fe, "TABMOV", fila, 2);
  h.messages.clear();
  teskal::testing::elegirDelMenuEmergente(h, *fe, "TABMOV", "mnuXmlFirmaDian");
  EXPECT_EQ(mensajes().rfind("[Respuesta DIAN : true", 0), 0u) << mensajes();
  EXPECT_EQ(registro(nc, "fe_dian_ok, fe_final"), "1|true");
  fe->close();
  menu->close();
}

}  // namespace
}  // namespace teskal::dia
