// The invoice save, headless against the real database: cash and credit
// invoices stored with their rows and a balanced voucher, each refusal, a
// failure at each write that leaves nothing (and a retry that stores one),
// and two sessions numbering one voucher type at once.
#include "sales/frmfactura_grabar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "common/capture_records.h"
#include "common/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/objects/object.h"
#include "sales/frmfactura.h"
#include "sales/frmfactura_records.h"
#include "tests/support/session_test.h"

namespace teskal::sales {
namespace {

using namespace forms;
namespace hl = forms::headless;

constexpr long long kCliente = 900123;

// Puts the code at position 60, as the payment grid's account cells have it: "CAJA GENERAL" has 12
// characters and gets 48 blanks. The name must not be longer than 60 bytes, or the subtraction
// would wrap.
std::string cuenta(const std::string& nombre, const std::string& codigo) {
  return nombre + std::string(60 - nombre.size(), ' ') + codigo;
}

// Each test starts from the same small company: one tax, two warehouses, three products and three
// voucher types, with amounts that can be worked out by hand. The checks read the tables through
// root(), apart from what the form itself shows.
class FrmFacturaGrabarTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    const Date hoy = Date::today();
    ano_ = hoy.year;
    fecha_ = hoy.year * 10000 + hoy.month * 100 + hoy.day;
    // The year's tables must exist before the deletes below, which name them through tabla().
    root().execute("CALL sp_crear_tablas_anio(?)", {ano_});
    for (const std::string& t :
         {std::string("tmp_cabeza"), std::string("mae_productos"), std::string("mae_prod_fam"),
          std::string("mae_iva"), std::string("mae_bodegas"), std::string("mae_comprobantes"),
          std::string("mae_puc"), std::string("movinv_rel_facturas"), tabla("movinv_det_"),
          tabla("movinv_cab_"), tabla("movinv_ven_"), tabla("movinv_fpg_"), tabla("movctb_cab_"),
          tabla("movctb_det_"), tabla("movctb_doc_")})
      root().execute("DELETE FROM " + t);
    root().execute(
        "INSERT INTO mae_iva (empresa, cod, por, puc_gen) VALUES (1, '19', 19, '240801')");
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre, comprobantes, controlinv) VALUES "
        "(1, 1, 'PRINCIPAL', 1, 1), (1, 2, 'SERVICIOS', 1, 0)");
    // F2's income account 419999 is left out of mae_puc further down, so a sale of X1 gets as far
    // as the account validation and is refused there. Its other accounts are empty, which does no
    // harm while X1 moves no stock.
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_ingreso, puc_inv, puc_cos, "
        "puc_vdes) VALUES (1, 'F1', 'GENERAL', '413501', '143501', '613501', '417501'), "
        "(1, 'F2', 'SIN CUENTA', '419999', '', '', '')");
    // The prices give round totals: P1 is 100 plus 19% IVA, S1 is 50 without tax. Only P1 is
    // controlled in stock.
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_controlex, "
        "art_iva, art_pre_vta1, art_tope_desc) VALUES "
        "(1, 'P1', 'TORNILLO', 'F1', 1, '19', 100, 100), "
        "(1, 'S1', 'SERVICIO', 'F1', 0, '', 50, 100), "
        "(1, 'X1', 'SIN CUENTA', 'F2', 0, '', 10, 100)");
    // The chart stores codes padded with zeros to 20 characters, so "110505" becomes
    // "11050500000000000000". The tests and the families use the short form.
    for (const char* c : {"110505", "130505", "240801", "413501", "143501", "613501", "417501"})
      root().execute(
          "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) VALUES "
          "(1, ?, RPAD(?, 20, '0'), 'CUENTA', 'Aux')",
          {ano_, c});
    // FV takes its number from com_prox, starting at 100, within 1 to 5000. FM takes the number
    // typed in the form, within 10 to 20.
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_fac, com_controla, "
        "com_prox, com_fac_ini, com_fac_fin, com_inv_tip_doc) VALUES "
        "(1, 'EI', 'ENTRADAS', 1, 0, 0, 1, 0, 0, 'Entrada'), "
        "(1, 'FV', 'FACTURA', 0, 1, 1, 100, 1, 5000, ''), "
        "(1, 'FM', 'FACTURA MANUAL', 0, 1, 0, 1, 10, 20, '')");
    // The opening stock hangs from header 1, an EI entry. The checks and clean-ups below leave out
    // type EI and cab_id 1 for this reason.
    root().execute("INSERT INTO " + tabla("movinv_cab_") +
                   " (cab_id, empresa, cab_tip, cab_fec, cab_estado) VALUES "
                   "(1, 1, 'EI', CURDATE(), 'Activo')");
    // Ten units for 500 make the unit cost 50, so selling two units of P1 posts a cost of 100.
    root().execute("INSERT INTO " + tabla("movinv_det_") +
                   " (cab_id, det_cod, det_bod, det_cantidad, det_total) VALUES (1, 'P1', 1, 10, "
                   "500)");
    linkageEmpresa().codigo = 1u;
    linkageUsuario().usuario = "ana";
    linkageUsuario().tipo = "A";
    lkPesoProducto().peso = Decimal(1);
    // The delivery data is shared linkage, so it is cleared to keep one test's delivery out of the
    // next one's invoice.
    lkEntregarA().clear();
    for (const char* n : {"FrmVCostoVenta", "FrmAutoriza", "FRMCAMBIO"}) h.standIn("", n);
  }

  std::string tabla(const char* prefijo) const { return prefijo + std::to_string(ano_); }

  // Reads the first column of the first row, so the query must return a row, as COUNT(*) does even
  // when nothing matches.
  long long contar(const std::string& sql, std::initializer_list<data::Value> p = {}) {
    data::Recordset rs(root(), sql, p);
    return rs[0].int64();
  }

  // The capture of voucher type `tipo` with a validated customer and the
  // lines given (product, warehouse, quantity).
  std::shared_ptr<FRMFACTURA> capturar(
      const std::vector<std::tuple<const char*, const char*, const char*>>& lineas,
      const char* tipo = "FV") {
    linkageFrmmovven().modo = "N";
    linkageFrmmovven().fecha = std::to_string(fecha_);
    auto f = h.open<FRMFACTURA>();
    auto& com = f->combo("CboCom");
    // Entries are matched by their first characters. The choice is made only when the entry is not
    // the current one, and the check after the loop confirms that the form took the type.
    for (int i = 0; i < com.listCount(); ++i)
      if (com.list(i).rfind(tipo, 0) == 0 && com.listIndex() != i) hl::chooseIndex(*f, "CboCom", i);
    EXPECT_EQ(tipo, f->st.comprobante.codigo);
    // The customer is set directly, together with clienteValidado, in place of the form's own
    // customer check.
    f->text("TxtIDCliente").setText(std::to_string(kCliente));
    f->st.clienteValidado = kCliente;
    f->st.cupo = false;
    f->text("txtSuc").setText("S1");
    f->text("txtVen").setText("77");
    f->text("Txtzon").setText("Z1");
    f->text("TxtProy").setEnabled(false);
    for (const auto& [cod, bod, cant] : lineas) {
      hl::type(*f, "TxtCod", cod);
      hl::press(*f, vk::kReturn);
      // The warehouse is typed only when the form leaves its box enabled; otherwise the text and
      // the Return would land in the wrong step.
      if (f->text("TxtBod").enabled()) {
        hl::type(*f, "TxtBod", bod);
        hl::press(*f, vk::kReturn);
      }
      hl::type(*f, "TxtCantidad", cant);
      hl::press(*f, vk::kReturn);
      hl::click(*f, "CMDADD");
    }
    return f;
  }

  // One payment row for the whole total.
  void pagar(FRMFACTURA& f, const std::string& forma) {
    // Row 1 holds the payment, below the heading. Column 2 changes meaning with the form of
    // payment: the type for "Contado", the days for "Crédito".
    auto& pago = f.grid("VSFPago");
    pago.setRows(2);
    pago.setTextMatrix(1, 0, forma);
    if (forma == "Contado") {
      pago.setTextMatrix(1, 1, cuenta("CAJA GENERAL", "110505"));
      pago.setTextMatrix(1, 2, "(01) Efectivo");
    } else {
      pago.setTextMatrix(1, 1, cuenta("CLIENTES", "130505"));
      pago.setValue(1, 2, Decimal(30));
      // The due date is a yyyymmdd number: for 2025, 20250000 + 1231 gives 20251231.
      pago.setValue(1, 4, Decimal(ano_ * 10000 + 1231));
    }
    // Paying exactly the total is what lets the save go on; the refusal test changes the received
    // value to break it.
    pago.setValue(1, 3, f.text("TxtTOTAL").value());
    f.TOTALIZAR_PAGOS();
  }

  // The voucher lines of the invoice stored: account, debit, credit.
  std::vector<std::string> asiento(long long cabId) {
    std::vector<std::string> filas;
    // Ordered by lmov_orden, so the expected lists also fix the order in which asientoFactura
    // builds its lines.
    data::Recordset rs(root(),
                       "SELECT d.lmov_cta, d.lmov_debito, d.lmov_credito FROM " +
                           tabla("movctb_det_") + " d JOIN " + tabla("movctb_cab_") +
                           " c ON c.id = d.mov_id WHERE c.mov_origen = 'ven' AND "
                           "c.mov_origen_id = ? ORDER BY d.lmov_orden",
                       {cabId});
    for (; !rs.eof(); rs.moveNext())
      filas.push_back(rs[0].str() + " " + rs[1].str() + " " + rs[2].str());
    return filas;
  }

  // The state after a rolled back save: no invoice rows, the capture still there to try again and
  // the counter back at 100. It expects a single open capture and counts headers of any type but
  // EI.
  void sinNada() {
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_") + " WHERE cab_tip <> 'EI'"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_fpg_")), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_ven_")), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_rel_facturas"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movctb_cab_")), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 1);
    EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'FV'"), 100);
  }

  int ano_ = 0;
  int fecha_ = 0;
};

TEST_F(FrmFacturaGrabarTest, CashInvoiceStoresEveryRowAndABalancedVoucher) {
  auto f = capturar({{"P1", "1", "2"}, {"S1", "2", "1"}});
  // 2 x 100 plus 38 of IVA plus 50 for the service.
  ASSERT_EQ(f->text("TxtTOTAL").value(), Decimal(288));
  pagar(*f, "Contado");
  // One field is enough to make the delivery count as filled in, so a row is stored with the
  // others blank.
  lkEntregarA().telefono = "3001234567";
  hl::click(*f, "CMD-SALVAR");

  data::Recordset cab(root(),
                      "SELECT cab_id, cab_num, cab_nit, cab_suc, cab_ven, crea_usuario, "
                      "crea_fecha = modif_fecha AS sello FROM " +
                          tabla("movinv_cab_") + " WHERE cab_tip = 'FV'");
  ASSERT_FALSE(cab.eof());
  const long long cabId = cab["cab_id"].int64();
  // The number comes from com_prox, which must then stand at 101.
  EXPECT_EQ(cab["cab_num"].str(), "100");
  EXPECT_EQ(cab["cab_nit"].int64(), kCliente);
  EXPECT_EQ(cab["cab_suc"].str(), "S1");
  EXPECT_EQ(cab["cab_ven"].int64(), 77);
  EXPECT_EQ(cab["crea_usuario"].str(), "ana");
  // Creation and modification share one stamp; two separate readings of the clock could differ.
  EXPECT_EQ(cab["sello"].int64(), 1);
  EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'FV'"), 101);

  data::Recordset det(root(),
                      "SELECT d.det_cod, d.det_cantidad, d.det_total, v.ven_total, v.ven_baseimp, "
                      "v.ven_iva_val FROM " +
                          tabla("movinv_det_") + " d JOIN " + tabla("movinv_ven_") +
                          " v ON v.det_id = d.det_id WHERE d.cab_id = ? ORDER BY d.det_id",
                      {cabId});
  std::vector<std::string> lineas;
  for (; !det.eof(); det.moveNext())
    lineas.push_back(det[0].str() + " " + det[1].str() + " " + det[2].str() + " " + det[3].str() +
                     " " + det[4].str() + " " + det[5].str());
  // Stock columns are negative and at cost, sale columns positive and at price: P1 leaves 2 units
  // costing 100 and sells for 200 with 38 of IVA. S1 is not controlled in stock, so its cost total
  // is 0.
  EXPECT_EQ(lineas, (std::vector<std::string>{"P1 -2.0000 -100.00 200.00 200.0000 38.00",
                                              "S1 -1.0000 0.00 50.00 50.0000 0.00"}));

  data::Recordset fpg(root(),
                      "SELECT fpg_fpago, fpg_puc, fpg_tipo, fpg_valor FROM " +
                          tabla("movinv_fpg_") + " WHERE cab_id = ?",
                      {cabId});
  ASSERT_FALSE(fpg.eof());
  // The account is the code from position 60 of the cell, and the type has lost its "(01)" prefix.
  EXPECT_EQ(fpg[0].str() + "|" + fpg[1].str() + "|" + fpg[2].str() + "|" + fpg[3].str(),
            "Contado|110505|Efectivo|288.00");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_rel_facturas WHERE tfac = 'FV' AND nfac = '100' "
                   "AND cab_id = ?",
                   {cabId}),
            1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_ent_") +
                       " WHERE cab_id = ? AND ena_tel = '3001234567' AND ena_emp = ''",
                   {cabId}),
            1);

  // Debits 288 + 100 and credits 100 + 250 + 38 both come to 388. The income of the two products
  // shares account 413501 and becomes one line.
  EXPECT_EQ(asiento(cabId), (std::vector<std::string>{"110505 288.00 0.00", "613501 100.00 0.00",
                                                      "143501 0.00 100.00", "413501 0.00 250.00",
                                                      "240801 0.00 38.00"}));
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_imp_") +
                       " WHERE cab_id = ? AND imp_tipotot = 'IVA' AND imp_valor = 38",
                   {cabId}),
            1);
  // The capture disappears with the save that used it, so it cannot be stored again.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 0);
  // The four texts from "Guardando Formas de Pago" to "Contabilizando Factura" come from
  // escribirFactura; the others are reported around it.
  EXPECT_EQ(f->st.progreso,
            (std::vector<std::string>{"Validando datos completos", "Guardando encabezado factura",
                                      "Guardando Formas de Pago", "Guardando datos de Entrega",
                                      "Guardando productos", "Contabilizando Factura",
                                      "Generando kwx factura"}));
  // No print method yet: the invoice stays stored and the user is told.
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().text.rfind("La factura FV 100 quedó guardada; no se generó su "
                                         "impresión",
                                         0),
            0u);
  EXPECT_FALSE(f->isOpen());
}

// The print class as the save calls it: what it was given, and no file.
struct ImpresionDePrueba : objects::Object {
  // Static because the object is made through the class registry and the test never holds it; the
  // arguments have to outlive it.
  static inline std::string recibido;
  ImpresionDePrueba() {
    // Keeps three of the nine arguments: the origin, the voucher type and the header id, joined as
    // "ven FV" and the id.
    method("IMPVENFAC", 9, [](const objects::Args& a) {
      recibido = a[2].get<records::Text<5>>().trimmed() + " " +
                 a[3].get<records::Text<5>>().trimmed() + " " +
                 std::to_string(a[7].get<records::Digits<11>>().value());
      return 0;
    });
  }
};

TEST_F(FrmFacturaGrabarTest, AnElectronicInvoiceIsStoredAndItsDocumentLeftPending) {
  // With this key filled in, the form treats FV as electronic, which the ASSERT after the capture
  // confirms.
  root().execute("UPDATE mae_comprobantes SET com_fe_cltec = 'clave' WHERE com_cod = 'FV'");
  // The CUFE is computed; the XML is not built.
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_fe_cufe(e INT, a INT, id INT) SELECT 'c' AS cufe, 'q' AS "
      "codqr");
  // A procedure with an empty body leaves no XML, so the process stops at GENXML while the invoice
  // itself is already stored.
  root().execute("CREATE OR REPLACE PROCEDURE sp_fe_genxml(a INT, id INT, t CHAR(2)) BEGIN END");
  // Registered before the save, so that the form finds this class when it asks for the print
  // object.
  objects::registerClass<ImpresionDePrueba>("PRINTKIT.CLSIMPDOC");
  auto f = capturar({{"S1", "2", "1"}});
  ASSERT_TRUE(f->st.electronica);
  pagar(*f, "Contado");
  const auto antes = h.messages.size();
  hl::click(*f, "CMD-SALVAR");
  // Exactly one message is expected: the notice about the pending document, with none from the
  // printing.
  ASSERT_EQ(h.messages.size(), antes + 1);
  EXPECT_EQ(h.messages.back().title, "Validación procesos de Facturación Electrónica");
  EXPECT_EQ(h.messages.back().text,
            "La factura FV 100 quedó guardada; el documento electrónico quedó pendiente en "
            "GENXML. Procese manualmente en módulo Facturación Electrónica");
  data::Recordset cab(root(),
                      "SELECT cab_id FROM " + tabla("movinv_cab_") + " WHERE cab_tip = 'FV'");
  ASSERT_FALSE(cab.eof());
  // Printing still runs for a pending document and receives the id of the header just stored.
  EXPECT_EQ(ImpresionDePrueba::recibido, "ven FV " + std::to_string(cab[0].int64()));
  // A blank data file starts no report program.
  EXPECT_EQ(f->st.progreso.back(), "Imprimiendo factura");
  EXPECT_FALSE(f->isOpen());
}

TEST_F(FrmFacturaGrabarTest, CreditInvoiceControlsItsReceivableByTheInvoice) {
  // Three services at 50 without tax make 150, so the voucher needs only the receivable and the
  // income.
  auto f = capturar({{"S1", "2", "3"}});
  pagar(*f, "Crédito");
  hl::click(*f, "CMD-SALVAR");
  data::Recordset fpg(
      root(), "SELECT fpg_fpago, fpg_dias, fpg_valor, fpg_fecchq FROM " + tabla("movinv_fpg_"));
  ASSERT_FALSE(fpg.eof());
  // The days and the due date come from the grid as typed; the date is not worked out from the 30
  // days.
  EXPECT_EQ(fpg[0].str() + "|" + fpg[1].str() + "|" + fpg[2].str() + "|" + fpg[3].str(),
            "Crédito|30|150.00|" + std::to_string(ano_) + "-12-31");
  data::Recordset doc(root(),
                      "SELECT ldoc_tipdoc, ldoc_num, ldoc_vence FROM " + tabla("movctb_doc_"));
  ASSERT_FALSE(doc.eof());
  // The credit line left asientoFactura with an empty document number, and numeroDocumento filled
  // in the invoice's own, 100.
  EXPECT_EQ(doc[0].str() + " " + doc[1].str() + " " + doc[2].str(),
            "FV 100 " + std::to_string(ano_) + "-12-31");
  data::Recordset cab(root(),
                      "SELECT cab_id FROM " + tabla("movinv_cab_") + " WHERE cab_tip = 'FV'");
  EXPECT_EQ(asiento(cab[0].int64()),
            (std::vector<std::string>{"130505 150.00 0.00", "413501 0.00 150.00"}));
}

TEST_F(FrmFacturaGrabarTest, EachRefusalWritesNothingAndKeepsTheFormOpen) {
  // `preparar` runs on a form that is otherwise ready to save, so it alone brings about the
  // refusal. `mensaje` is compared as a prefix, because the account case ends with text from the
  // validation.
  struct Caso {
    const char* nombre;
    const char* tipo;
    const char* producto;
    std::function<void(FRMFACTURA&)> preparar;
    std::string mensaje;
  };
  // The cases cover the form's own payment checks first, then those of revisarNumero and last an
  // account refused while the voucher is built.
  const std::vector<Caso> casos = {
      {"pago distinto", "FV", "S1",
       [](FRMFACTURA& f) { f.text("TxtTOTALREC").setValue(Decimal(1)); },
       "El valor a pagar debe ser igual al valor recibido"},
      {"contado sin tipo", "FV", "S1",
       [](FRMFACTURA& f) { f.grid("VSFPago").setTextMatrix(1, 2, ""); },
       "Debe seleccionar un tipo de pago en pago de contado"},
      {"número en blanco", "FM", "S1", [](FRMFACTURA& f) { f.text("TxtNum").setText(""); },
       "** Debe dar un número de comprobante **"},
      {"número fuera del rango", "FM", "S1", [](FRMFACTURA& f) { f.text("TxtNum").setText("21"); },
       "El número de la factura está fuera del rango autorizado por la resolución"},
      {"número tomado", "FM", "S1",
       [this](FRMFACTURA& f) {
         // Another invoice takes number 12 after the form was opened, as a second user could do.
         // The count at the end of the loop leaves this row out.
         root().execute("INSERT INTO " + tabla("movinv_cab_") +
                        " (empresa, cab_tip, cab_num, cab_fec) VALUES (1, 'FM', '12', CURDATE())");
         f.text("TxtNum").setText("12");
       },
       "Ya existe una factura con este número"},
      {"resolución vencida", "FV", "S1",
       [this](FRMFACTURA&) {
         // Yesterday as a yyyymmdd number, the nearest date that is already expired.
         root().execute(
             "UPDATE mae_comprobantes SET com_fac_ven = DATE_FORMAT(CURDATE() - INTERVAL 1 DAY, "
             "'%Y%m%d') WHERE "
             "com_cod = 'FV'");
       },
       "La resolución de facturación del comprobante está vencida"},
      {"cuenta que no existe", "FV", "X1", [](FRMFACTURA&) {}, "Cuenta 419999: "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Undoes what the previous case left: its capture, the invoice with number 12 and the expired
    // date, which would otherwise refuse the FV cases that follow.
    root().execute("DELETE FROM tmp_cabeza");
    root().execute("DELETE FROM " + tabla("movinv_cab_") + " WHERE cab_tip <> 'EI'");
    root().execute("UPDATE mae_comprobantes SET com_fac_ven = 0");
    auto f = capturar({{c.producto, "2", "1"}}, c.tipo);
    pagar(*f, "Contado");
    // FM starts from a number that would be accepted, so only the case's own change can be the
    // cause of the refusal.
    if (std::string(c.tipo) == "FM") f->text("TxtNum").setText("11");
    c.preparar(*f);
    const auto antes = h.messages.size();
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), antes + 1);
    EXPECT_EQ(h.messages.back().text.rfind(c.mensaje, 0), 0u) << h.messages.back().text;
    // The user must be able to correct the data and save again from the same form.
    EXPECT_TRUE(f->isOpen());
    EXPECT_TRUE(f->button("CMD-SALVAR").enabled());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_") +
                     " WHERE cab_tip <> 'EI' AND cab_num <> '12'"),
              0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movctb_cab_")), 0);
    // A refused save leaves the form open, so it is closed here before the next case opens
    // another.
    f->close();
  }
}

TEST_F(FrmFacturaGrabarTest, TypedNumberWithinTheResolutionIsStoredAsTyped) {
  auto f = capturar({{"S1", "2", "1"}}, "FM");
  pagar(*f, "Contado");
  // 15 lies within FM's range of 10 to 20. The voucher must carry the same number as the invoice.
  f->text("TxtNum").setText("15");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_") +
                   " WHERE cab_tip = 'FM' AND cab_num = '15'"),
            1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movctb_cab_") +
                   " WHERE mov_tipo = 'FM' AND mov_num = '15'"),
            1);
}

TEST_F(FrmFacturaGrabarTest, AFailureAtEachWriteLeavesNothingAndARetryStoresOne) {
  // The tables in the order they are written, with the step name expected in the message. In the
  // last one the voucher's header is already inserted when its first line fails, so nearly the
  // whole invoice has to be rolled back.
  const std::vector<std::pair<std::string, std::string>> escrituras = {
      {tabla("movinv_cab_"), "ESCRIBIR-CABEZA"},
      {tabla("movinv_fpg_"), "ESCRIBIR-FORMA-DEPAG"},
      {"movinv_rel_facturas", "Inserta en movinv_re"},
      {tabla("movinv_det_"), "ALMACENAR-DETALLE-IN"},
      {tabla("movinv_ven_"), "ALMACENAR-DETALLE-VE"},
      {tabla("movctb_det_"), "CONTABILIZAR-FACTURA"},
  };
  for (const auto& [tablaFalla, contexto] : escrituras) {
    SCOPED_TRACE(tablaFalla);
    root().execute("DELETE FROM tmp_cabeza");
    auto f = capturar({{"P1", "1", "1"}});
    pagar(*f, "Contado");
    // The trigger is created once the form is filled in, so only the save meets it. SQLSTATE 45000
    // makes the server fail the insert with the given text.
    root().execute("CREATE TRIGGER tr_falla BEFORE INSERT ON `" + tablaFalla +
                   "` FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
    const auto antes = h.messages.size();
    hl::click(*f, "CMD-SALVAR");
    // Dropped before the first ASSERT, which could leave the test and keep the trigger in the
    // database.
    root().execute("DROP TRIGGER tr_falla");
    ASSERT_EQ(h.messages.size(), antes + 1);
    // The step name is padded to 20 characters: "ESCRIBIR-CABEZA" has 15 and gets 5 blanks. Longer
    // names would make the subtraction wrap.
    const std::string esperado = "Se generó error en el Método " + contexto +
                                 std::string(20 - contexto.size(), ' ') + "-  Error Id. ";
    EXPECT_EQ(h.messages.back().text.rfind(esperado, 0), 0u) << h.messages.back().text;
    EXPECT_NE(h.messages.back().text.find("falla de prueba"), std::string::npos);
    EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
    sinNada();
    EXPECT_TRUE(f->isOpen());
    ASSERT_TRUE(f->button("CMD-SALVAR").enabled());

    // The same form is saved again without typing anything, which works only if the failure left
    // the capture and the payments as they were.
    hl::click(*f, "CMD-SALVAR");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_") + " WHERE cab_tip = 'FV'"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movctb_cab_")), 1);
    EXPECT_FALSE(f->isOpen());
    // Clears the stored invoice for the next turn but keeps the EI header and the lines of cab_id
    // 1, since P1 still needs its stock.
    for (const char* t :
         {"movinv_cab_", "movinv_fpg_", "movinv_det_", "movinv_ven_", "movctb_cab_", "movctb_det_"})
      root().execute("DELETE FROM " + tabla(t) +
                     (std::string(t) == "movinv_cab_"   ? " WHERE cab_tip = 'FV'"
                      : std::string(t) == "movinv_det_" ? " WHERE cab_id <> 1"
                                                        : ""));
    root().execute("DELETE FROM movinv_rel_facturas");
    // sinNada expects the counter at 100 in the next turn, and the successful retry moved it to
    // 101.
    root().execute("UPDATE mae_comprobantes SET com_prox = 100 WHERE com_cod = 'FV'");
  }
}

TEST_F(FrmFacturaGrabarTest, TwoSessionsNumberingOneTypeGetConsecutiveNumbers) {
  // Builds the invoice without the form, with a balanced voucher of 10 written by hand. It has no
  // product lines, so detalles returns early and the test is about the numbering.
  const auto factura = [this](long long tmpId) {
    grabar::Factura f;
    f.empresa = 1;
    f.tmpId = tmpId;
    f.tipo = "FV";
    f.numerar = true;
    f.resolIni = 1;
    f.resolFin = 5000;
    f.fecha = fecha_;
    f.nit = kCliente;
    f.usuario = "ana";
    f.pagos.push_back({"Contado", "110505", "Efectivo", 0, Decimal(10), "", fecha_});
    common::LineaComprobante d, c;
    d.cuenta = "110505";
    d.debito = Decimal(10);
    c.cuenta = "413501";
    c.credito = Decimal(10);
    f.asiento = {d, c};
    return f;
  };
  std::vector<long long> capturas;
  // Two captures are needed because a save deletes its own; with a single one the second session
  // would be refused.
  for (int i = 0; i < 2; ++i) {
    root().execute("INSERT INTO tmp_cabeza (tmp_empresa, tmp_comp) VALUES (1, 'FV')");
    capturas.push_back(static_cast<long long>(root().lastIdentity()));
  }
  // Each thread writes only its own position, and the vectors are read after the joins, so no lock
  // is needed.
  std::vector<std::string> numeros(2), fallas(2);
  std::vector<std::thread> hilos;
  for (int i = 0; i < 2; ++i)
    hilos.emplace_back([&, i] {
      // An exception leaving a thread would end the whole program, so its text is kept and
      // compared in the main thread. Each session opens its own connection, as the locks are held
      // per connection.
      try {
        data::Connection conn;
        conn.open(connectionText());
        std::string contexto;
        numeros[i] = grabar::escribirFactura(conn, factura(capturas[i]), contexto).numero;
      } catch (const std::exception& e) {
        fallas[i] = e.what();
      }
    });
  for (auto& t : hilos) t.join();
  EXPECT_EQ(fallas, (std::vector<std::string>{"", ""}));
  // Either session may get its number first, so the two are sorted before the comparison.
  std::sort(numeros.begin(), numeros.end());
  EXPECT_EQ(numeros, (std::vector<std::string>{"100", "101"}));
  // Two numbers taken from 100 leave 102 as the next one, with none skipped.
  EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'FV'"), 102);
  EXPECT_EQ(contar("SELECT COUNT(DISTINCT mov_num) FROM " + tabla("movctb_cab_")), 2);
}

TEST_F(FrmFacturaGrabarTest, ACaptureAlreadySavedElsewhereIsNotStoredTwice) {
  grabar::Factura f;
  f.empresa = 1;
  // SetUp emptied tmp_cabeza, so no capture has this id, just as if another session had already
  // saved it.
  f.tmpId = 999999;
  f.tipo = "FV";
  f.numerar = true;
  f.fecha = fecha_;
  std::string contexto;
  EXPECT_THROW(grabar::escribirFactura(root(), f, contexto), common::ComprobanteRechazado);
  // The refusal comes from capturaVigente, which runs before numerar, so no number is used up.
  EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'FV'"), 100);
}

}  // namespace
}  // namespace teskal::sales
