// The invoice save, headless against the real database: cash and credit
// invoices stored with their rows and a balanced voucher, each refusal, a
// failure at each write that leaves nothing (and a retry that stores one),
// and two sessions numbering one voucher type at once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "common/comprobante/token_grabacion.h"
#include "common/documento/documento_inventario.h"
#include "common/documento/linea_previa.h"
#include "common/forms/db_error_message.h"
#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/lost_commit_answer.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "platform/forms/text_metrics.h"
#include "platform/objects/object.h"
#include "platform/os/os_test_support.h"
#include "platform/os/record_codec.h"
#include "platform/os/record_file.h"
#include "platform/records/utf8.h"
#include "sales/contract/documento_venta_llamada.h"
#include "sales/documento/archivo_grurem.h"
#include "sales/documento/documento_venta_grabar.h"
#include "sales/documento/documento_venta_grabar_pasos.h"
#include "sales/documento/documento_venta_llamada.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/factura/frmfacsumarem.h"
#include "sales/factura/frmfactura.h"
#include "sales/factura/frmfacturaav.h"
#include "sales/factura/frmlegalizavstd.h"
#include "sales/factura/pago_test_helper.h"
#include "tests/support/barra_menu.h"
#include "tests/support/carpetas_compartidas.h"
#include "tests/support/conexiones_abiertas.h"
#include "tests/support/filas_documento.h"
#include "tests/support/programa_reportes.h"
#include "tests/support/report_program_test.h"
#include "tests/support/session_test.h"
#include "tests/support/sin_clase_impresion.h"

namespace teskal::sales {
namespace {

using namespace forms;
namespace hl = forms::headless;

constexpr long long kCliente = 900123;

class FrmFacturaGrabarTest : public teskal::testing::SessionTest {
 protected:
  void TearDown() override {
    restoreRoutines({"sp_fe_cufe", "sp_fe_genxml"});
    SessionTest::TearDown();
  }
  void SetUp() override {
    SessionTest::SetUp();
    // The form's day, which the invoices take as their date; the fixture's
    // documents and resolution are dated from it, never from the server's clock.
    forms::fixToday({2025, 3, 18});
    const Date hoy = Date::today();
    ano_ = hoy.year;
    fecha_ = hoy.year * 10000 + hoy.month * 100 + hoy.day;
    tablasDelAnio(ano_);
    tablasDelAnio(ano_ - 1);
    for (const std::string& t : {std::string("tmp_cabeza"),   std::string("mae_productos"),
                                 std::string("mae_prod_fam"), std::string("mae_iva"),
                                 std::string("mae_bodegas"),  std::string("mae_comprobantes"),
                                 std::string("mae_puc"),      std::string("movinv_rel_facturas"),
                                 std::string("movinv_leg"),   std::string("mae_autoret_especial"),
                                 tabla("movinv_det_"),        tabla("movinv_cab_"),
                                 tabla("movinv_ven_"),        tabla("movinv_fpg_"),
                                 tabla("movinv_kwx_"),        tabla("movinv_quorvantis_"),
                                 tabla("movctb_cab_"),        tabla("movctb_det_"),
                                 tabla("movctb_doc_"),        tabla("movctb_bas_"),
                                 anterior("movinv_cab_"),     anterior("movinv_det_")})
      root().execute("DELETE FROM " + t);
    root().execute(
        "INSERT INTO empresas (cod, rsocial, autoret) VALUES (1, 'Prueba SAS', 0) "
        "ON DUPLICATE KEY UPDATE autoret = 0");
    root().execute(
        "INSERT INTO mae_iva (empresa, cod, por, puc_gen) VALUES (1, '19', 19, '240801')");
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre, comprobantes, controlinv) VALUES "
        "(1, 1, 'PRINCIPAL', 1, 1), (1, 2, 'SERVICIOS', 1, 0)");
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_ingreso, puc_inv, puc_cos, "
        "puc_vdes) VALUES (1, 'F1', 'GENERAL', '413501', '143501', '613501', '417501'), "
        "(1, 'F2', 'SIN CUENTA', '419999', '', '', '')");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_controlex, "
        "art_iva, art_pre_vta1, art_tope_desc) VALUES "
        "(1, 'P1', 'TORNILLO', 'F1', 1, '19', 100, 100), "
        "(1, 'S1', 'SERVICIO', 'F1', 0, '', 50, 100), "
        "(1, 'X1', 'SIN CUENTA', 'F2', 0, '', 10, 100)");
    for (const char* c :
         {"110505", "130505", "240801", "413501", "143501", "613501", "417501", "135515", "135517",
          "135518", "135595", "236575", "421005", "280505", "530535"})
      root().execute(
          "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) VALUES "
          "(1, ?, RPAD(?, 20, '0'), 'CUENTA', 'Aux')",
          {ano_, c});
    // Receivables and advances keep control documents.
    root().execute(
        "UPDATE mae_puc SET puc_doc = 1 WHERE empresa = 1 AND (puc_cod LIKE '130505%' OR "
        "puc_cod LIKE '280505%')");
    cuentasDePago();
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_fac, com_controla, "
        "com_prox, com_fac_ini, com_fac_fin, com_inv_tip_doc) VALUES "
        "(1, 'EI', 'ENTRADAS', 1, 0, 0, 1, 0, 0, 'Entrada'), "
        "(1, 'FV', 'FACTURA', 0, 1, 1, 100, 1, 5000, ''), "
        "(1, 'FM', 'FACTURA MANUAL', 0, 1, 0, 1, 10, 20, '')");
    root().execute("INSERT INTO " + tabla("movinv_cab_") +
                       " (cab_id, empresa, cab_tip, cab_fec, cab_estado) VALUES "
                       "(1, 1, 'EI', ?, 'Activo')",
                   {fecha_});
    root().execute("INSERT INTO " + tabla("movinv_det_") +
                   " (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total) VALUES (1, "
                   "'P1', 1, 10, 50, 500)");
    linkageEmpresa().codigo = 1u;
    linkageUsuario().usuario = "ana";
    linkageUsuario().tipo = "A";
    lkPesoProducto().peso = Decimal(1);
    lkEntregarA().clear();
    for (const char* n : {"FrmVCostoVenta", "FrmAutoriza", "FRMCAMBIO"}) h.standIn("", n);
  }

  // The cash account and the receivable the payment cells offer.
  void cuentasDePago() {
    root().execute(
        "UPDATE mae_puc SET puc_tipo_fpago = 1, puc_desc = '1122', "
        "puc_tipo_caja = puc_cod LIKE '110505%', puc_tipo_cxc = puc_cod LIKE '130505%' "
        "WHERE empresa = 1 AND (puc_cod LIKE '110505%' OR puc_cod LIKE '130505%')");
  }

  std::string tabla(const char* prefijo) const { return prefijo + std::to_string(ano_); }
  std::string anterior(const char* prefijo) const { return prefijo + std::to_string(ano_ - 1); }

  long long contar(const std::string& sql, std::initializer_list<data::Value> p = {}) {
    data::Recordset rs(root(), sql, p);
    return rs[0].int64();
  }

  // 280505 the company's advance account (its code significant in six
  // digits, as listed): the payment grid offers advances on it.
  void conCuentaDeAnticipos() {
    root().execute(
        "UPDATE mae_puc SET puc_tipo_antc = 1, puc_tipo_fpago = 1, puc_desc = '1122' WHERE "
        "empresa = 1 AND puc_cod LIKE '280505%'");
  }

  // The capture of voucher type `tipo` with a validated customer and the
  // lines given (product, warehouse, quantity); a manual type's number, when
  // given, typed before the first line closes it.
  template <class F = FRMFACTURA>
  std::shared_ptr<FRMFACTURA> capturar(
      const std::vector<std::tuple<const char*, const char*, const char*>>& lineas,
      const char* tipo = "FV", const char* numero = nullptr) {
    linkageFrmmovven().modo = "N";
    linkageFrmmovven().fecha = std::to_string(fecha_);
    std::shared_ptr<FRMFACTURA> f = h.open<F>();
    auto& com = f->combo("CboCom");
    for (int i = 0; i < com.listCount(); ++i)
      if (com.list(i).rfind(tipo, 0) == 0 && com.listIndex() != i) hl::chooseIndex(*f, "CboCom", i);
    EXPECT_EQ(tipo, f->st.comprobante.codigo);
    // The fixture starts from the header as the form leaves it once the
    // customer, branch, seller and zone are validated.
    hl::setup::text(f->text("TxtIDCliente"), std::to_string(kCliente));
    f->st.clienteValidado = kCliente;
    f->st.cupo = false;
    hl::setup::text(f->text("txtSuc"), "S1");
    hl::setup::text(f->text("txtVen"), "77");
    hl::setup::text(f->text("Txtzon"), "Z1");
    hl::setup::enabled(f->text("TxtProy"), false);  // a company without projects
    if (numero) hl::type(*f, "TxtNum", numero);
    for (const auto& [cod, bod, cant] : lineas) {
      hl::type(*f, "TxtCod", cod);
      hl::press(*f, vk::kReturn);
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
    ASSERT_EQ(f.grid("VSFPago").rows(), 2);
    EXPECT_TRUE(hl::editCell(f, "VSFPago", 1, 0, forma));
    if (forma == "Contado") {
      EXPECT_TRUE(hl::editCell(f, "VSFPago", 1, 1, testing::cuentaDePago(f, "110505")));
      // The invoice's cash type comes with Contado; the travel invoice's is
      // picked from its list.
      if (f.viajes()) {
        EXPECT_EQ(f.grid("VSFPago").textMatrix(1, 2), "");
        const auto& tipos = f.st.tiposPago;
        const auto t = std::find_if(tipos.begin(), tipos.end(), [](const std::string& e) {
          return e.find("Efectivo") != std::string::npos;
        });
        ASSERT_NE(t, tipos.end());
        EXPECT_TRUE(hl::editCell(f, "VSFPago", 1, 2, *t));
      } else {
        EXPECT_EQ(f.grid("VSFPago").textMatrix(1, 2), "(01) Efectivo");
      }
    } else {
      EXPECT_TRUE(hl::editCell(f, "VSFPago", 1, 1, testing::cuentaDePago(f, "130505")));
      EXPECT_TRUE(hl::editCell(f, "VSFPago", 1, 2, "30"));
    }
    EXPECT_TRUE(hl::editCell(f, "VSFPago", 1, 3, f.text("TxtTOTAL").value().toString(2)));
    if (forma != "Contado") {
      EXPECT_TRUE(hl::editCell(f, "VSFPago", 1, 4, std::to_string(ano_ * 10000 + 1231)));
    }
  }

  // The voucher lines of the invoice stored: account, debit, credit.
  std::vector<std::string> asiento(long long cabId) {
    std::vector<std::string> filas;
    data::Recordset rs(root(),
                       "SELECT d.lmov_cta, d.lmov_debito, d.lmov_credito FROM " +
                           tabla("movctb_det_") + " d JOIN " + tabla("movctb_cab_") +
                           " c ON c.id = d.mov_id WHERE c.mov_origen = 'ven' AND "
                           "c.mov_origen_id = ? ORDER BY d.lmov_orden, d.lmov_id",
                       {cabId});
    for (; !rs.eof(); rs.moveNext())
      filas.push_back(rs[0].str() + " " + rs[1].str() + " " + rs[2].str());
    return filas;
  }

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
  // An FV invoice of one service line paid in cash, as the save takes it.
  grabar::Factura facturaDeServicio(long long tmpId) const {
    grabar::Factura f;
    f.empresa = 1;
    f.tmpId = tmpId;
    f.tipo = "FV";
    f.numerar = true;
    f.fecha = fecha_;
    f.odcFec = common::textoFecha(fecha_);  // the form always gives the order's date
    f.nit = kCliente;
    f.usuario = "ana";
    grabar::Pago p;
    p.forma = "Contado";
    p.cuenta = "110505";
    p.tipo = "Efectivo";
    p.valor = Decimal(10);
    p.vence = fecha_;
    f.pagos.push_back(p);
    // A service line: an invoice is saved with its lines.
    grabar::Linea l;
    l.cod = "S1";
    l.bod = 1;
    l.cantidad = Decimal(1);
    l.valoru = l.valort = l.baseimp = Decimal(10);
    f.lineas.push_back(l);
    common::LineaComprobante d, c;
    d.cuenta = "110505";
    d.debito = Decimal(10);
    c.cuenta = "413501";
    c.credito = Decimal(10);
    f.asiento = {d, c};
    return f;
  }
  int fecha_ = 0;
};

TEST_F(FrmFacturaGrabarTest, CashInvoiceStoresEveryRowAndABalancedVoucher) {
  // The report program: a command that does nothing.
  ::teskal::testing::programaReportes("/bin/true");
  auto f = capturar({{"P1", "1", "2"}, {"S1", "2", "1"}});
  ASSERT_EQ(f->text("TxtTOTAL").value(), Decimal(288));
  // A concept typed once the lines are in is the invoice's: the save takes
  // it from its box.
  hl::type(*f, "TxtConcepto", "Venta de contado");
  pagar(*f, "Contado");
  // The cash row's document text is stored as typed, its blanks too.
  EXPECT_TRUE(hl::editCell(*f, "VSFPago", 1, 4, " CH 0042 "));
  lkEntregarA().telefono = "3001234567";
  // The invoice registry is written before the delivery data.
  root().execute("CREATE TRIGGER tr_orden BEFORE INSERT ON " + tabla("movinv_ent_") +
                 " FOR EACH ROW IF NOT EXISTS (SELECT 1 FROM movinv_rel_facturas r WHERE "
                 "r.cab_id = NEW.cab_id) THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                 "'entrega antes del registro'; END IF");
  hl::click(*f, "CMD-SALVAR");
  root().execute("DROP TRIGGER tr_orden");

  data::Recordset cab(root(),
                      "SELECT cab_id, cab_num, cab_nit, cab_suc, cab_ven, cab_comenta, "
                      "crea_usuario, crea_fecha = modif_fecha AS sello, "
                      "crea_fecha = DATE(crea_fecha) AS solo_fecha FROM " +
                          tabla("movinv_cab_") + " WHERE cab_tip = 'FV'");
  ASSERT_FALSE(cab.eof());
  const long long cabId = cab["cab_id"].int64();
  EXPECT_EQ(cab["cab_comenta"].str(), "Venta de contado");
  EXPECT_EQ(cab["cab_num"].str(), "100");
  EXPECT_EQ(cab["cab_nit"].int64(), kCliente);
  EXPECT_EQ(cab["cab_suc"].str(), "S1");
  EXPECT_EQ(cab["cab_ven"].int64(), 77);
  EXPECT_EQ(cab["crea_usuario"].str(), "ana");
  EXPECT_EQ(cab["sello"].int64(), 1);
  // The header's stamps and its lines' carry the date only.
  EXPECT_EQ(cab["solo_fecha"].int64(), 1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_det_") +
                   " WHERE cab_id = " + std::to_string(cabId) +
                   " AND (crea_fecha <> DATE(crea_fecha) OR modif_fecha <> DATE(modif_fecha) OR "
                   "crea_fecha <> DATE(teskalf_hora_legal()))"),
            0);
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
  EXPECT_EQ(lineas, (std::vector<std::string>{"P1 -2.0000 -100.00 200.00 200.0000 38.00",
                                              "S1 -1.0000 0.00 50.00 50.0000 0.00"}));

  data::Recordset fpg(root(),
                      "SELECT fpg_fpago, fpg_puc, fpg_tipo, fpg_valor, fpg_descr FROM " +
                          tabla("movinv_fpg_") + " WHERE cab_id = ?",
                      {cabId});
  ASSERT_FALSE(fpg.eof());
  EXPECT_EQ(fpg[0].str() + "|" + fpg[1].str() + "|" + fpg[2].str() + "|" + fpg[3].str() + "|" +
                fpg[4].str(),
            "Contado|110505|Efectivo       |288.00| CH 0042 ");
  // The registry's invoice date, ffac, is the one the balance reports read.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_rel_facturas WHERE tfac = 'FV' AND nfac = '100' "
                   "AND cab_id = ? AND ffac = ?",
                   {cabId, fecha_}),
            1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_ent_") +
                       " WHERE cab_id = ? AND ena_tel = '3001234567' AND ena_emp = '' AND "
                       "LENGTH(ena_tel) = 50 AND LENGTH(ena_emp) = 100 AND LENGTH(ena_placa) = 20",
                   {cabId}),
            1);

  EXPECT_EQ(asiento(cabId), (std::vector<std::string>{"110505 288.00 0.00", "413501 0.00 250.00",
                                                      "240801 0.00 38.00", "143501 0.00 100.00",
                                                      "613501 100.00 0.00"}));
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_imp_") +
                       " WHERE cab_id = ? AND imp_tipotot = 'IVA' AND imp_valor = 38",
                   {cabId}),
            1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 0);
  EXPECT_EQ(f->st.progreso,
            (std::vector<std::string>{"Validando datos completos", "Guardando encabezado factura",
                                      "Guardando Formas de Pago", "Guardando datos de Entrega",
                                      "Guardando productos", "Contabilizando Factura",
                                      "Generando kwx factura", "Imprimiendo factura"}));
  // Printed and handed to the report program: nothing to tell the user.
  EXPECT_TRUE(h.messages.empty()) << h.messages.back().text;
  EXPECT_FALSE(f->isOpen());
  ::unsetenv("TESKAL_PROGRAM_FILES");
}

// The save hands the data file to the report program and learns nothing of
// it: a program that cannot be started is not told, and the form closes on
// the stored invoice.
// The voucher's payment lines name the failures of the accounting built after
// them, the totals naming none of their own.
TEST_F(FrmFacturaGrabarTest, AFailureOfTheVouchersTotalsNamesThePaymentLinesStep) {
  root().execute("DELETE FROM tmp_cabeza");
  auto f = capturar({{"P1", "1", "1"}});
  pagar(*f, "Contado");
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_totales_tmpven(IN p_empresa INT UNSIGNED, IN p_anio "
      "SMALLINT UNSIGNED, IN p_tmp_id BIGINT UNSIGNED, IN p_origen CHAR(1), IN p_modo CHAR(1), "
      "IN p_agente TINYINT, IN p_sin_tope TINYINT, IN p_ica TINYINT) SIGNAL SQLSTATE '45000' SET "
      "MESSAGE_TEXT = 'totales caidos'");
  const auto antes = h.messages.size();
  hl::click(*f, "CMD-SALVAR");
  restoreRoutines({"sp_totales_tmpven"});
  ASSERT_EQ(h.messages.size(), antes + 1);
  EXPECT_EQ(h.messages.back().text,
            "Se generó error en el Método CONTABILIZAR-FORMA-D-  Error Id. totales caidos");
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  sinNada();
  EXPECT_TRUE(f->isOpen());
  f->close();
}

TEST_F(FrmFacturaGrabarTest, AReportProgramThatDoesNotStartIsNotTold) {
  ::teskal::testing::programaReportes("/no_existe/kwx");
  auto f = capturar({{"P1", "1", "2"}});
  pagar(*f, "Contado");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages.back().text;
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_") + " WHERE cab_tip = 'FV'"), 1);
  ::unsetenv("TESKAL_PROGRAM_FILES");
}

// The cash account and the payment type are read by characters from the
// entries the person picks: a name with accents takes more bytes than
// characters.
TEST_F(FrmFacturaGrabarTest, AnAccentedCashAccountAndPaymentTypeAreStoredByCharacters) {
  ::teskal::testing::programaReportes("/bin/true");
  root().execute(
      "UPDATE mae_puc SET puc_nom = 'CAJA GENERAL ÁREA DE VENTAS Y ATENCIÓN', puc_desc = "
      "RPAD('1122', 20, '0'), puc_tipo_caja = 1, puc_tipo_fpago = 1 WHERE empresa = 1 AND "
      "puc_cod LIKE '110505%'");
  auto f = capturar({{"P1", "1", "2"}, {"S1", "2", "1"}});
  ASSERT_FALSE(f->st.cuentasCaja.empty());
  const auto tarjeta = std::find_if(f->st.tiposPago.begin(), f->st.tiposPago.end(),
                                    [](const std::string& t) { return t.rfind("(48) ", 0) == 0; });
  ASSERT_NE(tarjeta, f->st.tiposPago.end());
  ASSERT_EQ(f->grid("VSFPago").rows(), 2);
  EXPECT_TRUE(hl::editCell(*f, "VSFPago", 1, 0, "Contado"));
  EXPECT_TRUE(
      hl::editCell(*f, "VSFPago", 1, 1,
                   testing::cuentaDePago(*f, FRMFACTURA::primeraCuentaDePago(f->st.cuentasCaja))));
  EXPECT_TRUE(hl::editCell(*f, "VSFPago", 1, 2, *tarjeta));
  EXPECT_TRUE(hl::editCell(*f, "VSFPago", 1, 3, f->text("TxtTOTAL").value().toString(2)));
  hl::click(*f, "CMD-SALVAR");
  data::Recordset fpg(
      root(), "SELECT CONCAT_WS('|', fpg_puc, fpg_tipo, fpg_valor) FROM " + tabla("movinv_fpg_"));
  ASSERT_FALSE(fpg.eof()) << (h.messages.empty() ? "" : h.messages.back().text);
  EXPECT_EQ(fpg[0].str(), "110505|Tarjeta Crédito|288.00");
  ::unsetenv("TESKAL_PROGRAM_FILES");
}

// The signatures keep their first 20 characters: a name with accents loses
// no letter to them.
TEST_F(FrmFacturaGrabarTest, TypedSignaturesWithAccentsAreStoredByCharacters) {
  ::teskal::testing::programaReportes("/bin/true");
  auto f = capturar({{"P1", "1", "2"}});
  hl::type(*f, "TxtElaboro", "María José Peña Núñez");
  hl::type(*f, "TxtReviso", "Luis Ángel Peñaranda Ruiz");
  hl::type(*f, "TxtAprobo", "Aprobó Gerencia Área Ñ");
  pagar(*f, "Contado");
  hl::click(*f, "CMD-SALVAR");
  data::Recordset cab(root(), "SELECT CONCAT_WS('|', cab_elaboro, cab_reviso, cab_aprobo) FROM " +
                                  tabla("movinv_cab_") + " WHERE cab_tip = 'FV'");
  ASSERT_FALSE(cab.eof()) << (h.messages.empty() ? "" : h.messages.back().text);
  EXPECT_EQ(cab[0].str(), "María José Peña Núñe|Luis Ángel Peñaranda|Aprobó Gerencia Área");
  ::unsetenv("TESKAL_PROGRAM_FILES");
}

// The collecting bank chosen is stored by its whole name, as the print reads
// it back: a long account name is not cut.
TEST_F(FrmFacturaGrabarTest, TheCollectingBankIsStoredByItsWholeName) {
  const std::string nombre =
      "BANCO DE LA REPUBLICA CUENTA CORRIENTE RECAUDOS NACIONALES SUCURSAL CENTRO";
  ASSERT_GT(nombre.size(), 50u);
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma, puc_tipo_banco, "
      "puc_tipo_bancorec) VALUES (1, ?, '11100501000000000000', ?, 'Aux', 1, 1)",
      {ano_, nombre});
  auto f = capturar({{"S1", "2", "1"}});
  ASSERT_EQ(f->combo("CboBco").listCount(), 1);
  EXPECT_EQ(f->combo("CboBco").list(0), nombre + std::string(100 - nombre.size(), ' '));
  hl::chooseIndex(*f, "CboBco", 0);
  pagar(*f, "Contado");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen()) << h.messages.back().text;
  data::Recordset cab(
      root(), "SELECT cab_banco_recaudo FROM " + tabla("movinv_cab_") + " WHERE cab_tip = 'FV'");
  ASSERT_FALSE(cab.eof());
  EXPECT_EQ(cab[0].str(), nombre);
}

// The branch chosen in the customer's branch list is stored by its code,
// whatever the letters of its name: an accented letter takes two bytes.
TEST_F(FrmFacturaGrabarTest, TheChosenCustomerBranchIsStoredByItsCode) {
  root().execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (?, 'CLIENTE') "
      "ON DUPLICATE KEY UPDATE TER_NOMBRE = 'CLIENTE'",
      {kCliente});
  root().execute("DELETE FROM mae_terceros_suc");
  root().execute(
      "INSERT INTO mae_terceros_suc (tsuc_cod, ter_nit, tsuc_nom) VALUES "
      "(7, ?, 'ALMACÉN CENTRAL'), (12345, ?, 'BODEGA MEDELLÍN ÑUÑOA'), (3, ?, 'PLANTA SUR')",
      {kCliente, kCliente, kCliente});
  const struct {
    int indice;
    long long codigo;
  } casos[] = {{0, 7}, {1, 12345}, {2, 3}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    root().execute("DELETE FROM tmp_cabeza");
    auto f = capturar({{"S1", "2", "1"}});
    // The customer accepted in its box lists its branches.
    hl::focus(*f, "TxtIDCliente");
    hl::type(*f, "TxtIDCliente", std::to_string(kCliente));
    hl::press(*f, vk::kReturn);
    ASSERT_EQ(f->combo("CboSucCli").listCount(), 3);
    // The name in 100 places, then the code in 11 digits.
    const std::string entrada = f->combo("CboSucCli").list(1);
    ASSERT_EQ(entrada.size(), 111u);
    EXPECT_EQ(entrada.substr(0, 100).find_last_not_of(' ') + 1,
              std::string("BODEGA MEDELLÍN ÑUÑOA").size());
    EXPECT_EQ(entrada.rfind("BODEGA MEDELLÍN ÑUÑOA", 0), 0u);
    EXPECT_EQ(entrada.substr(100), "00000012345");
    hl::chooseIndex(*f, "CboSucCli", c.indice);
    pagar(*f, "Contado");
    hl::click(*f, "CMD-SALVAR");
    ASSERT_FALSE(f->isOpen()) << h.messages.back().text;
    EXPECT_EQ(contar("SELECT cab_nit_suc FROM " + tabla("movinv_cab_") +
                     " WHERE cab_id = (SELECT MAX(cab_id) FROM " + tabla("movinv_cab_") + ")"),
              c.codigo);
  }
  root().execute("DELETE FROM mae_terceros_suc");
}

// Invoices saved one after another, each from its own form: each save makes
// its print object, whose print opens its connection and closes it, so no
// connection is left behind, and each data file holds the bytes a new print
// object writes for that invoice.
class FrmFacturaImpresionGuardadaTest : public FrmFacturaGrabarTest {};

TEST_F(FrmFacturaImpresionGuardadaTest, EachSavedInvoicePrintsOnItsOwnPrintObject) {
  teskal::testing::ImpresionesDePrueba impresiones;
  root().execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (?, 'CLIENTE') "
      "ON DUPLICATE KEY UPDATE TER_NOMBRE = 'CLIENTE'",
      {kCliente});
  const auto leer = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // Saves one invoice; the bytes the report program was started on, and the
  // bytes a new print object writes for it.
  const auto grabarUna = [&](const char* cantidad) {
    auto f = capturar({{"P1", "1", "1"}, {"S1", "2", cantidad}});
    pagar(*f, "Contado");
    hl::click(*f, "CMD-SALVAR");
    EXPECT_TRUE(h.messages.empty()) << h.messages.back().text;
    const std::filesystem::path impresa = impresiones.llamada();
    std::filesystem::remove(impresiones.carpeta() / "llamada");
    data::Recordset cab(root(), "SELECT cab_id, cab_num FROM " + tabla("movinv_cab_") +
                                    " WHERE cab_tip = 'FV' ORDER BY cab_id DESC LIMIT 1");
    records::Text<256> archivo;
    records::Digits<9> empresa;
    empresa = 1u;
    records::Digits<8> dia;
    dia = static_cast<unsigned>(fecha_);
    records::Digits<11> id;
    id = static_cast<unsigned long long>(cab[0].int64());
    records::Text<200> conexion(connectionText());
    records::Text<5> modulo("ven"), tipo("FV");
    records::Text<18> numero(cab[1].str());
    records::Text<512> logo("");
    objects::create("PRINTKIT.CLSIMPDOC")
        ->invoke("IMPVENFAC", {conexion, empresa, modulo, tipo, numero, dia, logo, id, archivo});
    return std::pair{leer(impresa), leer(archivo.trimmed())};
  };
  const auto antes = teskal::testing::conexionesAbiertas(root());
  // None of the print's connections is left.
  const auto sinQuedar = [&] { return teskal::testing::conexionesNuevas(root(), antes); };
  const auto [primera, nuevaPrimera] = grabarUna("2");
  ASSERT_FALSE(primera.empty());
  EXPECT_EQ(primera, nuevaPrimera);
  EXPECT_TRUE(sinQuedar().empty());

  const auto [segunda, nuevaSegunda] = grabarUna("3");
  EXPECT_EQ(segunda, nuevaSegunda);
  EXPECT_NE(segunda, primera);  // its own number and amounts
  EXPECT_TRUE(sinQuedar().empty());
}

// Another library's invoice through the published call record is the one
// the form stores from the same lines: the same sale values, taxes, payment
// row, registry row and voucher.
TEST_F(FrmFacturaGrabarTest, TheCallRecordsInvoiceIsTheFormsFromTheSameLines) {
  ::teskal::testing::programaReportes("/bin/true");
  root().execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (?, 'CLIENTE') "
      "ON DUPLICATE KEY UPDATE TER_NOMBRE = 'CLIENTE'",
      {kCliente});
  auto f = capturar({{"P1", "1", "2"}, {"S1", "2", "1"}});
  pagar(*f, "Contado");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages.back().text);
  ::unsetenv("TESKAL_PROGRAM_FILES");

  registrarGrabadorVentas();
  DocumentoVentaLlamada d;
  {
    data::Transaction tx(root());
    d = DocumentoVentaLlamada{
        .tx = &tx,
        .clase = "FAC",
        .empresa = 1,
        .usuario = "ana",
        .tipo = "FV",
        .fecha = fecha_,
        .nit = kCliente,
        .lineas = {{"P1", 1, Decimal(2), Decimal(100), ""}, {"S1", 0, Decimal(1), Decimal(50), ""}},
        .pagos = {{"110505", "Efectivo", Decimal(288)}}};
    grabarDocumentoVenta(d);
    tx.commit();
  }
  EXPECT_EQ(d.grabado, "101");
  const auto filas = [this](const std::string& sql, long long cabId) {
    std::vector<std::string> t;
    data::Recordset rs(root(), sql, {cabId});
    for (; !rs.eof(); rs.moveNext()) {
      std::string fila;
      for (std::size_t i = 0; i < rs.fieldCount(); ++i) fila += rs.field(i).str() + " ";
      t.push_back(fila);
    }
    return t;
  };
  const long long delForm = contar("SELECT cab_id FROM " + tabla("movinv_cab_") +
                                   " WHERE cab_tip = 'FV' AND "
                                   "cab_num = '100'");
  for (const std::string& sql :
       {"SELECT d.det_cod, d.det_bod, d.det_cantidad, d.det_cosuni, d.det_total, v.ven_valuni, "
        "v.ven_total, v.ven_baseimp, v.ven_iva_val FROM " +
            tabla("movinv_det_") + " d JOIN " + tabla("movinv_ven_") +
            " v ON v.det_id = d.det_id WHERE d.cab_id = ? ORDER BY d.det_id",
        "SELECT imp_tipotot, imp_valor FROM " + tabla("movinv_imp_") +
            " WHERE cab_id = ? ORDER BY 1, 2",
        "SELECT fpg_fpago, fpg_puc, fpg_tipo, fpg_valor FROM " + tabla("movinv_fpg_") +
            " WHERE cab_id = ?",
        std::string("SELECT tfac, ffac FROM movinv_rel_facturas WHERE cab_id = ?")}) {
    SCOPED_TRACE(sql);
    EXPECT_EQ(filas(sql, d.cabId), filas(sql, delForm));
  }
  EXPECT_EQ(asiento(d.cabId), asiento(delForm));
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 0);
}

// A stock line leaves at the cost its capture holds: the stock's value over
// its quantity, cut to the cent, as the line's check read it. 10 in at 50, 4
// out stored at 60, 6 in at 80: 740 over 12 is 61.66 (a moving average would
// say 65).
TEST_F(FrmFacturaGrabarTest, AStockLineLeavesAtTheCostItsCheckRead) {
  ::teskal::testing::programaReportes("/bin/true");
  root().execute("INSERT INTO " + tabla("movinv_cab_") +
                     " (cab_id, empresa, cab_tip, cab_fec, cab_hor, cab_estado) VALUES "
                     "(2, 1, 'EI', ?, '09:00:00', 'Activo'), (3, 1, 'EI', ?, '10:00:00', 'Activo')",
                 {fecha_, fecha_});
  root().execute("INSERT INTO " + tabla("movinv_det_") +
                 " (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total) VALUES "
                 "(2, 'P1', 1, -4, 60, -240), (3, 'P1', 1, 6, 80, 480)");
  auto f = capturar({{"P1", "1", "2"}});
  pagar(*f, "Contado");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages.back().text);
  data::Recordset rs(root(), "SELECT d.cab_id, d.det_cosuni, d.det_total FROM " +
                                 tabla("movinv_det_") + " d JOIN " + tabla("movinv_cab_") +
                                 " c ON c.cab_id = d.cab_id WHERE c.cab_tip = 'FV'");
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs["det_cosuni"].str(), "61.6600");
  EXPECT_EQ(rs["det_total"].str(), "-123.00");
  const auto lineas = asiento(rs["cab_id"].int64());
  EXPECT_NE(std::find(lineas.begin(), lineas.end(), "143501 0.00 123.00"), lineas.end());
  EXPECT_NE(std::find(lineas.begin(), lineas.end(), "613501 123.00 0.00"), lineas.end());
  ::unsetenv("TESKAL_PROGRAM_FILES");
}

// The print class as the save calls it: what it was given (module, type,
// number, header id), and no file.
struct ImpresionDePrueba : objects::Object {
  static inline std::string recibido;
  ImpresionDePrueba() {
    method("IMPVENFAC", 9, [](const objects::Args& a) {
      std::string numero = "?";
      if (const auto* t = a[4].tryGet<records::Text<18>>())
        numero = t->trimmed();
      else if (const auto* d = a[4].tryGet<records::Digits<18>>())
        numero = std::to_string(d->value());
      recibido = a[2].get<records::Text<5>>().trimmed() + " " +
                 a[3].get<records::Text<5>>().trimmed() + " " + numero + " " +
                 std::to_string(a[7].get<records::Digits<11>>().value());
      return 0;
    });
  }
};

TEST_F(FrmFacturaGrabarTest, AnElectronicInvoiceIsStoredAndItsDocumentLeftPending) {
  root().execute("UPDATE mae_comprobantes SET com_fe_cltec = 'clave' WHERE com_cod = 'FV'");
  // The CUFE is computed; the XML is not built.
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_fe_cufe(e INT, a INT, id INT) SELECT 'c' AS cufe, 'q' AS "
      "codqr");
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_fe_genxml(a INT, id INT, t CHAR(2), p VARCHAR(512)) BEGIN "
      "END");
  objects::registerClass<ImpresionDePrueba>("PRINTKIT.CLSIMPDOC");
  // The report program: a script that writes down what it was given.
  const auto carpeta =
      std::filesystem::temp_directory_path() / ("kwx_" + std::to_string(::getpid()));
  std::filesystem::create_directories(carpeta);
  const auto dado = carpeta / "dado.txt";
  std::filesystem::remove(dado);
  {
    std::ofstream guion(carpeta / "kwx");
    guion << "#!/bin/sh\necho \"[$#] $*\" > '" << (carpeta / "dado.tmp").string() << "' && mv '"
          << (carpeta / "dado.tmp").string() << "' '" << dado.string() << "'\n";
  }
  std::filesystem::permissions(carpeta / "kwx", std::filesystem::perms::owner_all);
  ::teskal::testing::programaReportes((carpeta / "kwx").c_str());
  auto f = capturar({{"S1", "2", "1"}});
  ASSERT_TRUE(f->st.electronica);
  pagar(*f, "Contado");
  const auto antes = h.messages.size();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), antes + 1);
  EXPECT_EQ(h.messages[antes].title, "Validación procesos de Facturación Electrónica");
  EXPECT_EQ(h.messages[antes].text,
            "La factura FV 100 quedó guardada; el documento electrónico quedó pendiente en "
            "GENXML. Procese manualmente en módulo Facturación Electrónica");
  data::Recordset cab(root(),
                      "SELECT cab_id FROM " + tabla("movinv_cab_") + " WHERE cab_tip = 'FV'");
  ASSERT_FALSE(cab.eof());
  // The number box as the save left it: the header had cleared it for the
  // auto-numbered invoice, which the print finds by its id.
  EXPECT_TRUE(f->text("TxtNum").text().find_first_not_of(' ') == std::string::npos);
  EXPECT_EQ(ImpresionDePrueba::recibido, "ven FV  " + std::to_string(cab[0].int64()));
  // A blank data file is no failure: the save goes on to its print step,
  // which starts the report program on no file.
  EXPECT_EQ(f->st.progreso.back(), "Imprimiendo factura");
  EXPECT_FALSE(f->isOpen());
  for (int i = 0; i < 100 && !std::filesystem::exists(dado); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::ifstream leido(dado);
  std::string linea;
  std::getline(leido, linea);
  EXPECT_EQ(linea, "[1] /ORUX:1000,1000,14000,10000");
  ::unsetenv("TESKAL_PROGRAM_FILES");
  std::filesystem::remove_all(carpeta);
}

// The print class as a stand-in that answers the path it is given.
struct ImpresionConRuta : objects::Object {
  static inline std::string ruta;
  ImpresionConRuta() {
    method("IMPVENFAC", 9, [](const objects::Args& a) {
      a[8].get<records::Text<256>>() = ruta;
      return 0;
    });
  }
};

// "KWX.exe ", the path up to its last non-blank among its first 250
// characters, and the window switch, as separate arguments.
TEST_F(FrmFacturaGrabarTest, TheReportProgramGetsThePathCutAt250AndTheWindowSwitch) {
  teskal::testing::ImpresionesDePrueba impresiones;
  objects::registerClass<ImpresionConRuta>("PRINTKIT.CLSIMPDOC");
  const std::string largo = "/tmp/" + std::string(251, 'f');
  const struct {
    const char* caso;
    std::string ruta;
    std::vector<std::string> argumentos;
  } casos[] = {
      {"una ruta de 40 caracteres",
       "/tmp/" + std::string(31, 'c') + ".KWD",
       {"/tmp/" + std::string(31, 'c') + ".KWD", "/ORUX:1000,1000,14000,10000"}},
      {"una ruta de 256 caracteres", largo, {largo.substr(0, 250), "/ORUX:1000,1000,14000,10000"}},
      {"los blancos antes del 250 se quitan",
       "/tmp/a.KWD" + std::string(240, ' ') + "xyz",
       {"/tmp/a.KWD", "/ORUX:1000,1000,14000,10000"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    ImpresionConRuta::ruta = c.ruta;
    std::filesystem::remove(impresiones.carpeta() / "llamada");
    auto f = capturar({{"S1", "2", "1"}});
    pagar(*f, "Contado");
    hl::click(*f, "CMD-SALVAR");
    EXPECT_TRUE(h.messages.empty()) << h.messages.back().text;
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(impresiones.argumentos(), c.argumentos);
  }
  objects::registerClass<ImpresionDePrueba>("PRINTKIT.CLSIMPDOC");
}

// Without the print class the invoice stays stored and the user is told in
// the product's words, not the library's.
TEST_F(FrmFacturaGrabarTest, WithoutThePrintClassTheStoredInvoiceIsToldUnprinted) {
  teskal::testing::quitarClaseImpresion();
  auto f = capturar({{"S1", "2", "1"}});
  pagar(*f, "Contado");
  const auto antes = h.messages.size();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), antes + 1);
  // The save's failure message, under the step the save left (the work
  // rows' removal, its last), as the print sets none of its own.
  EXPECT_EQ(h.messages.back().text,
            "Se generó error en el Método ELIMINAR-TEMPORAL   -  Error Id. "
            "No está instalado el componente de impresión de documentos");
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_") + " WHERE cab_tip = 'FV'"), 1);
  EXPECT_FALSE(f->isOpen());
  // The stand-in back, as the test before leaves it for the ones after.
  objects::registerClass<ImpresionDePrueba>("PRINTKIT.CLSIMPDOC");
}

// The answer to the commit is lost: the capture's token finds the invoice
// stored, the user is told so, and it goes on to its print; nothing is
// stored twice.
TEST_F(FrmFacturaGrabarTest, ALostCommitAnswerIsSettledByTheCapturesToken) {
  ::teskal::testing::programaReportes("/bin/true");
  auto f = capturar({{"S1", "2", "1"}});
  pagar(*f, "Contado");
  const auto antes = h.messages.size();
  data::loseNextCommitAnswer();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_GT(h.messages.size(), antes);
  EXPECT_EQ(h.messages[antes].text, common::mensajeQuedoGuardado("FV", "100"));
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_") + " WHERE cab_tip = 'FV'"), 1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_") + " WHERE cab_token <> ''"), 1);
  EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'FV'"), 101);
}

// The connection lost as the commit goes out: the failure is told by its
// kind "1", with what the capture's token found (nothing stored).
TEST_F(FrmFacturaGrabarTest, ALostConnectionIsToldByItsKindAndWhatTheTokenFound) {
  auto f = capturar({{"S1", "2", "1"}});
  pagar(*f, "Contado");
  auto& inv = static_cast<FRMFACTURA&>(*f);
  data::beforeNextCommit([&] {
    const auto hilo = inv.conexion().threadId();
    root().execute("KILL CONNECTION " + std::to_string(hilo));
    while (contar("SELECT COUNT(*) FROM information_schema.processlist WHERE id = " +
                  std::to_string(hilo)) > 0) {
    }
  });
  const auto antes = h.messages.size();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), antes + 1);
  const std::string& texto = h.messages.back().text;
  EXPECT_EQ(texto.rfind("Se generó error en el Método ", 0), 0u) << texto;
  EXPECT_EQ(texto.substr(texto.find("Método ") + 28, 15), "-  Error No. 1 ") << texto;
  EXPECT_NE(texto.find(data::kLostCommitNotSaved), std::string::npos) << texto;
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  EXPECT_TRUE(f->isOpen());
  sinNada();
}

TEST_F(FrmFacturaGrabarTest, CreditInvoiceControlsItsReceivableByTheInvoice) {
  auto f = capturar({{"S1", "2", "3"}});
  pagar(*f, "Crédito");
  hl::click(*f, "CMD-SALVAR");
  // The payment row's due date is its 30 days from the invoice's date; the
  // receivable's, the one typed in the row (December 31).
  data::Recordset vence(
      root(), "SELECT DATE_FORMAT(STR_TO_DATE(?, '%Y%m%d') + INTERVAL 30 DAY, '%Y-%m-%d')",
      {std::to_string(fecha_)});
  data::Recordset fpg(
      root(), "SELECT fpg_fpago, fpg_dias, fpg_valor, fpg_fecchq FROM " + tabla("movinv_fpg_"));
  ASSERT_FALSE(fpg.eof());
  EXPECT_EQ(fpg[0].str() + "|" + fpg[1].str() + "|" + fpg[2].str() + "|" + fpg[3].str(),
            "Crédito|30|150.00|" + vence[0].str());
  data::Recordset doc(root(),
                      "SELECT ldoc_tipdoc, ldoc_num, ldoc_vence FROM " + tabla("movctb_doc_"));
  ASSERT_FALSE(doc.eof());
  EXPECT_EQ(doc[0].str() + " " + doc[1].str() + " " + doc[2].str(),
            "FV 100 " + std::to_string(ano_) + "-12-31");
  data::Recordset cab(root(),
                      "SELECT cab_id FROM " + tabla("movinv_cab_") + " WHERE cab_tip = 'FV'");
  EXPECT_EQ(asiento(cab[0].int64()),
            (std::vector<std::string>{"130505 150.00 0.00", "413501 0.00 150.00"}));
}

// A credit invoice refused in a locked month, its date changed and saved
// again from the menu, whether the day box was left or the menu was reached
// from it: the payment row's due date is its days from the date the invoice
// is saved with, the receivable's the one the row shows, and neither the day
// box nor the save changes the grid. A CALCVEN that fails at the save is not
// told: the row takes the invoice's date.
TEST_F(FrmFacturaGrabarTest, TheRowsDueDateIsFromTheInvoicesDateTheReceivablesTheOneShown) {
  struct Caso {
    const char* nombre;
    bool dejarElDia;              // the day box left before the menu
    const char* tecleada;         // a due date typed in the row, or none
    long long mostrada;           // the row's due date, before and after the save
    const char* guardada;         // the receivable's
    bool sinCalcven = false;      // CALCVEN's own connection refused at the save
    const char* fila = "-01-31";  // the payment row's
  };
  const long long marzo31 = ano_ * 10000LL + 331;
  const std::string a = std::to_string(ano_);
  const std::string fin = std::to_string(ano_ * 10000 + 1231);
  const std::vector<Caso> casos = {
      {"día dejado", true, nullptr, marzo31, "-03-31"},
      {"menú desde el día", false, nullptr, marzo31, "-03-31"},
      {"fecha tecleada", false, fin.c_str(), ano_ * 10000LL + 1231, "-12-31"},
      {"CALCVEN sin conexión", false, nullptr, marzo31, "-03-31", true, "-01-01"},
  };
  root().execute("DELETE FROM movctb_bloqueo");
  root().execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_mar) VALUES (1, ?, 1)", {ano_});
  // The lock goes with the case, whatever stops it: the suite's other cases
  // save in March.
  struct SinBloqueo {
    data::Connection& c;
    ~SinBloqueo() { c.execute("DELETE FROM movctb_bloqueo"); }
  } sinBloqueo{root()};
  // From March's whole list, so the day is typed too.
  fecha_ = ano_ * 10000 + 300;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    for (const std::string& t :
         {std::string("tmp_cabeza"), std::string("movinv_rel_facturas"), tabla("movinv_cab_"),
          tabla("movinv_ven_"), tabla("movinv_fpg_"), tabla("movctb_cab_"), tabla("movctb_doc_")})
      root().execute("DELETE FROM " + t +
                     (t == tabla("movinv_cab_") ? " WHERE cab_tip <> 'EI'" : ""));
    root().execute("UPDATE mae_comprobantes SET com_prox = 100 WHERE com_cod = 'FV'");
    auto f = capturar({{"S1", "2", "3"}});
    auto& pago = f->grid("VSFPago");
    EXPECT_TRUE(hl::editCell(*f, "VSFPago", 1, 0, "Crédito"));
    EXPECT_TRUE(hl::editCell(*f, "VSFPago", 1, 1, testing::cuentaDePago(*f, "130505")));
    EXPECT_TRUE(hl::editCell(*f, "VSFPago", 1, 2, "30"));
    EXPECT_TRUE(hl::editCell(*f, "VSFPago", 1, 3, f->text("TxtTOTAL").value().toString(2)));
    if (c.tecleada) {
      EXPECT_TRUE(hl::editCell(*f, "VSFPago", 1, 4, c.tecleada));
    }
    // March 1 and 30 days.
    EXPECT_EQ(pago.value(1, 4).toInt64(),
              c.tecleada ? ano_ * 10000LL + 1231 : ano_ * 10000LL + 331);
    const auto antes = h.messages.size();
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), antes + 1);
    EXPECT_NE(h.messages.back().text.find("PERIODO BLOQUEADO"), std::string::npos)
        << h.messages.back().text;
    sinNada();
    hl::type(*f, "TXTMES", "01");
    hl::type(*f, "TXTDIA", "01");
    if (c.dejarElDia) {
      hl::focus(*f, "TxtCod");
      EXPECT_EQ(pago.value(1, 4).toInt64(), c.mostrada) << "the day box moves no due date";
    }
    const std::string conexion = conexionAdo().texto.str();
    if (c.sinCalcven) conexionAdo().texto = userConnectionText("nadie", "Clave.2024");
    const auto dichos = h.messages.size();
    hl::menu(*f, "MNU-SALVAR");
    conexionAdo().texto = conexion;
    ASSERT_FALSE(f->isOpen()) << h.messages.back().text;
    // Nothing tells of CALCVEN (the print, given the same connection text,
    // may tell of its own).
    if (!c.sinCalcven) {
      EXPECT_EQ(h.messages.size(), dichos) << h.messages.back().text;
    }
    for (std::size_t m = dichos; m < h.messages.size(); ++m)
      EXPECT_EQ(h.messages[m].text.find("CALCVEN"), std::string::npos) << h.messages[m].text;
    EXPECT_EQ(pago.value(1, 4).toInt64(), c.mostrada);
    data::Recordset fpg(root(), "SELECT fpg_fecchq FROM " + tabla("movinv_fpg_"));
    ASSERT_FALSE(fpg.eof());
    EXPECT_EQ(fpg[0].str(), a + c.fila);
    data::Recordset doc(root(), "SELECT ldoc_vence, ldoc_fecemi FROM " + tabla("movctb_doc_"));
    ASSERT_FALSE(doc.eof());
    EXPECT_EQ(doc[0].str() + " " + doc[1].str(), a + c.guardada + " " + a + "-01-01");
  }
}

TEST_F(FrmFacturaGrabarTest, EachRefusalWritesNothingAndKeepsTheFormOpen) {
  struct Caso {
    const char* nombre;
    const char* tipo;
    const char* producto;
    std::function<void(FRMFACTURA&)> preparar;
    std::string mensaje;
    const char* numero = "11";  // typed for a manual type
  };
  const std::vector<Caso> casos = {
      {"pago distinto", "FV", "S1",
       [](FRMFACTURA& f) { EXPECT_TRUE(hl::editCell(f, "VSFPago", 1, 3, "1")); },
       "El valor a pagar debe ser igual al valor recibido"},
      {"contado sin tipo", "FV", "S1",
       [this](FRMFACTURA& f) {
         // No account flagged for payments: the default payment again gets
         // no type and no account, and the cell, with no list, takes the
         // account's entry typed.
         root().execute("UPDATE mae_puc SET puc_tipo_caja = 0, puc_tipo_cxc = 0");
         f.SACAR_CUENTAS();
         f.TOTALIZAR_COMPROBANTE();
         ASSERT_EQ(f.grid("VSFPago").textMatrix(1, 2), "");
         std::string entrada = "CUENTA";
         entrada.resize(60, ' ');
         EXPECT_TRUE(hl::editCell(f, "VSFPago", 1, 1, entrada + "110505"));
       },
       "Debe seleccionar un tipo de pago en pago de contado"},
      {"número tomado", "FM", "S1",
       [this](FRMFACTURA&) {
         root().execute("INSERT INTO " + tabla("movinv_cab_") +
                            " (empresa, cab_tip, cab_num, cab_fec) VALUES (1, 'FM', '12', ?)",
                        {fecha_});
       },
       "Ya existe una factura con este número", "12"},
      {"cuenta que no existe", "FV", "X1", [](FRMFACTURA&) {}, "Cuenta 419999: "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    root().execute("DELETE FROM tmp_cabeza");
    root().execute("DELETE FROM " + tabla("movinv_cab_") + " WHERE cab_tip <> 'EI'");
    root().execute("UPDATE mae_comprobantes SET com_fac_ven = 0");
    cuentasDePago();
    auto f = capturar({{c.producto, "2", "1"}}, c.tipo,
                      std::string(c.tipo) == "FM" ? c.numero : nullptr);
    pagar(*f, "Contado");
    c.preparar(*f);
    const auto antes = h.messages.size();
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), antes + 1);
    EXPECT_EQ(h.messages.back().text.rfind(c.mensaje, 0), 0u) << h.messages.back().text;
    EXPECT_TRUE(f->isOpen());
    EXPECT_TRUE(f->button("CMD-SALVAR").enabled());
    EXPECT_FALSE(f->label("lblEstadoProc").visible());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_") +
                     " WHERE cab_tip <> 'EI' AND cab_num <> '12'"),
              0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movctb_cab_")), 0);
    f->close();
  }
}

// The save looks at no resolution: a number outside the type's authorised
// range, or an invoice dated after the resolution expired, is stored.
TEST_F(FrmFacturaGrabarTest, NoNumberIsCheckedAgainstTheTypesResolution) {
  ::teskal::testing::programaReportes("/bin/true");
  const struct {
    const char* caso;
    const char* tipo;
    const char* numero;  // typed for the manual type
    const char* sql;
    const char* guardado;
  } casos[] = {
      {"typed beyond the range", "FM", "21", "DO 0", "21"},
      {"counter beyond the range", "FV", nullptr,
       "UPDATE mae_comprobantes SET com_fac_fin = 50 WHERE com_cod = 'FV'", "100"},
      {"after the expiry", "FV", nullptr,
       "UPDATE mae_comprobantes SET com_fac_ven = 20250317 WHERE com_cod = 'FV'", "100"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    root().execute("DELETE FROM tmp_cabeza");
    root().execute("DELETE FROM " + tabla("movinv_cab_") + " WHERE cab_tip <> 'EI'");
    root().execute("DELETE FROM " + tabla("movctb_cab_"));
    root().execute(
        "UPDATE mae_comprobantes SET com_fac_ven = 0, com_fac_fin = 5000, com_prox = 100 WHERE "
        "com_cod = 'FV'");
    root().execute(c.sql);
    auto f = capturar({{"S1", "2", "1"}}, c.tipo, c.numero);
    pagar(*f, "Contado");
    hl::click(*f, "CMD-SALVAR");
    EXPECT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages.back().text);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_") +
                         " WHERE cab_tip = ? AND cab_num = ?",
                     {c.tipo, c.guardado}),
              1);
  }
}

// A date whose year nobody made tables for: the capture takes it, the save
// refuses it as the kernels do, and nothing is written. A typed number is
// looked up in the year before the save and is refused there.
TEST_F(FrmFacturaGrabarTest, AYearWithoutTablesIsRefusedAndNothingIsWritten) {
  const struct {
    const char* tipo;
    const char* numero;
    const char* mensaje;
    const char* titulo;
    bool boton;  // the save button still on: refused before writing
  } casos[] = {
      {"FV", nullptr,
       "Se generó error en el Método NUMERAR-FACTURA     -  Error Id. Año Sin Tablas de "
       "Movimiento",
       common::kTituloBaseDatos, false},
      {"FM", "12", "Año Sin Tablas de Movimiento", "Teskal - Captura Facturas de Venta", true},
  };
  // The chart of that year holds the accounts the voucher posts to.
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma, puc_doc, puc_tipo_fpago, "
      "puc_desc, puc_tipo_caja, puc_tipo_cxc) SELECT empresa, 2091, puc_cod, puc_nom, puc_ma, "
      "puc_doc, puc_tipo_fpago, puc_desc, puc_tipo_caja, puc_tipo_cxc FROM mae_puc WHERE "
      "empresa = 1 AND puc_ano = ?",
      {ano_});
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo);
    root().execute("DELETE FROM tmp_cabeza");
    auto f = capturar({{"S1", "2", "1"}}, c.tipo, c.numero);
    pagar(*f, "Contado");
    hl::type(*f, "TXTANO", "2091");
    hl::focus(*f, "TxtConcepto");
    h.messages.clear();
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, c.mensaje);
    EXPECT_EQ(h.messages[0].title, c.titulo);
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(f->button("CMD-SALVAR").enabled(), c.boton);
    sinNada();
    f->close();
  }
}

// A sale takes goods out and charges for them. A line of a negative quantity
// would store its goods coming into stock at no cost and a payment row the
// voucher posts with the other sign; a discount above its line's value posts
// a sale above what the lines hold. The save refuses either, naming the
// line, before anything is written, numbered or signed.
TEST_F(FrmFacturaGrabarTest, ANegativeLineIsRefusedByItsRowAndNothingIsStored) {
  struct Linea {
    const char* cod;
    const char* bod;
    const char* cant;
    const char* desc = nullptr;  // a discount percentage typed
  };
  struct Caso {
    const char* nombre;
    std::vector<Linea> lineas;
    std::string mensaje;
  };
  const std::vector<Caso> casos = {
      {"a negative quantity",
       {{"P1", "1", "-3"}},
       "La cantidad de la línea 1 (P1) es negativa: la factura no recibe devoluciones. Corrija "
       "la cantidad o registre la devolución con una nota crédito"},
      // The total, 2 x 119 less 50, is positive: the line is refused itself.
      {"a negative line beside a positive one",
       {{"P1", "1", "2"}, {"S1", "2", "-1"}},
       "La cantidad de la línea 2 (S1) es negativa: la factura no recibe devoluciones. Corrija "
       "la cantidad o registre la devolución con una nota crédito"},
      // No maximum: the discount is taken as typed.
      {"a discount above its line's value",
       {{"P1", "1", "1"}, {"S1", "2", "1", "150"}},
       "El descuento de la línea 2 (S1) es mayor que su valor. Corrija el descuento"},
  };
  root().execute("UPDATE mae_comprobantes SET com_fac_desc = 1 WHERE com_cod = 'FV'");
  root().execute("UPDATE mae_productos SET art_tope_desc = 0 WHERE art_codigo = 'S1'");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    root().execute("DELETE FROM tmp_cabeza");
    auto f = capturar({});
    for (const Linea& l : c.lineas) {
      hl::type(*f, "TxtCod", l.cod);
      hl::press(*f, vk::kReturn);
      if (f->text("TxtBod").enabled()) {
        hl::type(*f, "TxtBod", l.bod);
        hl::press(*f, vk::kReturn);
      }
      hl::type(*f, "TxtCantidad", l.cant);
      hl::press(*f, vk::kReturn);
      if (l.desc) {
        hl::type(*f, "TxtPorDesc", l.desc);
        hl::press(*f, vk::kReturn);
      }
      const auto antes = h.messages.size();
      hl::click(*f, "CMDADD");
      ASSERT_EQ(h.messages.size(), antes) << h.messages.back().text;
    }
    pagar(*f, "Contado");
    const auto antes = h.messages.size();
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), antes + 1);
    EXPECT_EQ(h.messages.back().text, c.mensaje);
    EXPECT_EQ(h.messages.back().title, "Teskal - Valida Captura de Registros en Inventario");
    EXPECT_EQ(f->focused(), &f->control("TABMOV"));
    EXPECT_TRUE(f->isOpen());
    EXPECT_TRUE(f->button("CMD-SALVAR").enabled());
    sinNada();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_det_") + " WHERE cab_id <> 1"), 0);
    f->close();
  }
}

// Two advances of one document: the second is held to what the first leaves
// of its balance as it is typed, and the save refuses the short payment.
TEST_F(FrmFacturaGrabarTest, TwoAdvancesOfOneDocumentAreHeldToItsBalance) {
  conCuentaDeAnticipos();
  auto f = capturar({{"S1", "2", "1"}});
  ASSERT_EQ(f->text("TxtTOTAL").value(), Decimal(50));
  // 25 and 25 of the 50 to pay, each under RC 77's 30, together over.
  const std::string rc = "RC   77" + std::string(18, ' ') + "        30.00" + "01   C01  ";
  for (int r = 1; r <= 2; ++r) {
    if (r == 2) {
      hl::focus(*f, "VSFPago");
      hl::press(*f, vk::kInsert);
    }
    ASSERT_TRUE(hl::editCell(*f, "VSFPago", r, 0, "Anticipo"));
    ASSERT_TRUE(hl::editCell(*f, "VSFPago", r, 1, testing::cuentaDePago(*f, "280505")));
    ASSERT_TRUE(hl::editCell(*f, "VSFPago", r, 2, rc));
    if (r == 1) {
      ASSERT_TRUE(hl::editCell(*f, "VSFPago", 1, 3, "25"));
    }
  }
  const auto antes = h.messages.size();
  hl::editCell(*f, "VSFPago", 2, 3, "25");
  ASSERT_EQ(h.messages.size(), antes + 1);
  EXPECT_EQ(h.messages.back().text,
            "El valor del anticipo no puede ser mayor al saldo en el mismo");
  EXPECT_EQ(f->grid("VSFPago").value(2, 3), Decimal(5));
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text, "El valor a pagar debe ser igual al valor recibido");
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_") + " WHERE cab_tip <> 'EI'"), 0);
}

// The save reads the work header joined with its voucher type: with no work
// header (nothing captured yet) or one whose type the company lacks, there
// is no row, and the save ends in the failure of that reading, before any
// check and with nothing written.
TEST_F(FrmFacturaGrabarTest, WithoutAWorkHeaderOfAKnownTypeTheSaveEndsInItsReading) {
  const struct {
    const char* caso;
    std::vector<std::tuple<const char*, const char*, const char*>> lineas;
    bool tipoAusente;
  } casos[] = {
      {"nothing captured", {}, false},
      {"type the company lacks", {{"S1", "2", "1"}}, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    auto f = capturar(c.lineas);
    // Another user removed the type meanwhile.
    if (c.tipoAusente) root().execute("UPDATE tmp_cabeza SET tmp_comp = 'ZZ'");
    h.messages.clear();
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u);
    // Told by its kind alone: nothing of the reading's own description.
    EXPECT_EQ(h.messages[0].text,
              "Se generó error en el Método LEER-TMP-CABEZA     -  Error No. 1");
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    EXPECT_TRUE(f->isOpen());
    // The failure leaves the label with the step that failed.
    EXPECT_TRUE(f->label("lblEstadoProc").visible());
    EXPECT_EQ(f->label("lblEstadoProc").caption(), "Validando datos completos");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_") + " WHERE cab_tip <> 'EI'"), 0);
  }
}

// Missing header data is refused with the one message, its focus on the box
// to mend.
TEST_F(FrmFacturaGrabarTest, MissingHeaderDataIsRefusedWithTheOneMessageAtItsBox) {
  // The customer box is checked each time it is left: a save that sends the
  // focus to the type leaves it once more, and No keeps the focus in it.
  const struct {
    const char* caso;
    std::vector<std::tuple<const char*, const char*, const char*>> lineas;
    int preguntas;
  } casos[] = {
      {"no customer", {{"S1", "2", "1"}}, 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    auto f = capturar(c.lineas);
    ASSERT_GE(f->combo("CboCom").listIndex(), 0);
    hl::type(*f, "TxtIDCliente", "");
    h.messages.clear();
    // No to the question, OK to the save's message, and No once more.
    h.answers.push_back(mb::kNo);
    if (c.preguntas > 1) h.answers.insert(h.answers.end(), {mb::kOk, mb::kNo});
    hl::click(*f, "CMD-SALVAR");
    EXPECT_TRUE(h.answers.empty()) << "the customer question was asked";
    const auto faltan = std::find_if(h.messages.begin(), h.messages.end(), [](const auto& m) {
      return m.text == "Faltan datos para completar la grabación";
    });
    ASSERT_NE(faltan, h.messages.end());
    EXPECT_EQ(faltan->title, "Teskal - Valida Captura de Registros en Inventario");
    EXPECT_EQ(faltan->style, 16);
    EXPECT_EQ(std::count_if(h.messages.begin(), h.messages.end(),
                            [](const auto& m) {
                              return m.text == "Faltan datos para completar la grabación";
                            }),
              1);
    EXPECT_EQ(f->focused(), &f->control("TxtIDCliente"));
    EXPECT_TRUE(f->isOpen());
    EXPECT_FALSE(f->label("lblEstadoProc").visible());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_") + " WHERE cab_tip <> 'EI'"), 0);
  }
}

// A type numbered by hand stores the number typed, a blank one as it is
// and one with leading blanks with them: the invoice, its voucher and its
// row of the invoices' registry.
TEST_F(FrmFacturaGrabarTest, TheTypedNumberIsStoredAsTypedBlankIncluded) {
  ::teskal::testing::programaReportes("/bin/true");
  for (const char* numero : {"15", "0", "", "  16"}) {
    SCOPED_TRACE(std::string("[") + numero + "]");
    root().execute("DELETE FROM tmp_cabeza");
    root().execute("DELETE FROM " + tabla("movinv_cab_") + " WHERE cab_tip <> 'EI'");
    root().execute("DELETE FROM " + tabla("movctb_cab_"));
    root().execute("DELETE FROM movinv_rel_facturas");
    // A blank number is the box never entered: leaving it blank puts the
    // focus back in it.
    auto f = capturar({{"S1", "2", "1"}}, "FM", *numero ? numero : nullptr);
    pagar(*f, "Contado");
    h.messages.clear();
    hl::click(*f, "CMD-SALVAR");
    EXPECT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages.front().text);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_") +
                         " WHERE cab_tip = 'FM' AND cab_num = ?",
                     {numero}),
              1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movctb_cab_") +
                         " WHERE mov_tipo = 'FM' AND mov_num = ?",
                     {numero}),
              1);
    EXPECT_EQ(
        contar("SELECT COUNT(*) FROM movinv_rel_facturas WHERE tfac = 'FM' AND nfac = ?", {numero}),
        1);
  }
}

// The header takes the type's counter as it stands: at 0 the invoice, its
// voucher and its registry row carry "0", and the counter moves to 1 for the
// next invoice.
TEST_F(FrmFacturaGrabarTest, ACounterAtZeroNumbersTheInvoiceZeroAndTheNextOne) {
  ::teskal::testing::programaReportes("/bin/true");
  root().execute("UPDATE mae_comprobantes SET com_prox = 0 WHERE com_cod = 'FV'");
  for (const char* numero : {"0", "1"}) {
    SCOPED_TRACE(numero);
    root().execute("DELETE FROM tmp_cabeza");
    auto f = capturar({{"S1", "2", "1"}});
    pagar(*f, "Contado");
    h.messages.clear();
    hl::click(*f, "CMD-SALVAR");
    EXPECT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages.front().text);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_") +
                         " WHERE cab_tip = 'FV' AND cab_num = ?",
                     {numero}),
              1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movctb_cab_") +
                         " WHERE mov_tipo = 'FV' AND mov_num = ?",
                     {numero}),
              1);
    EXPECT_EQ(
        contar("SELECT COUNT(*) FROM movinv_rel_facturas WHERE tfac = 'FV' AND nfac = ?", {numero}),
        1);
  }
  EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'FV'"), 2);
}

// A value the invoice's tables cannot hold is refused at the save with the
// field's name, nothing stored and the form open with what was typed.
TEST_F(FrmFacturaGrabarTest, AValueTheTablesCannotHoldIsRefusedAndNothingIsStored) {
  const struct {
    const char* caso;
    std::string concepto;
    std::vector<std::string> mensajes;
  } casos[] = {
      // The box takes 500 characters; the voucher keeps 100.
      {"a concept of 500",
       std::string(500, 'x'),
       {"Se generó error en el Método CONTABILIZAR-FACTURA-  Error Id. El texto del campo "
        "\"Concepto\" es más largo de lo que admite"}},
      {"invalid UTF-8",
       "AN\xD1"
       "A",
       {"Se generó error en el Método ESCRIBIR-CABEZA     -  Error Id. El texto del campo "
        "\"Concepto\" tiene caracteres no válidos"}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    root().execute("DELETE FROM tmp_cabeza");
    auto f = capturar({{"P1", "1", "1"}});
    pagar(*f, "Contado");
    hl::focus(*f, "TxtConcepto");
    hl::type(*f, "TxtConcepto", k.concepto);
    const auto antes = h.messages.size();
    hl::click(*f, "CMD-SALVAR");
    std::vector<std::string> vistos;
    for (auto i = antes; i < h.messages.size(); ++i) {
      vistos.push_back(h.messages[i].text);
      EXPECT_EQ(h.messages[i].title, "Teskal - Valida Base de Datos");
    }
    EXPECT_EQ(vistos, k.mensajes);
    sinNada();
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(f->text("TxtConcepto").text(), k.concepto);
    f->close();
  }
}

// The failure message holds the description in its 256 characters, counted
// as characters, not bytes.
TEST_F(FrmFacturaGrabarTest, AFailureMessageShowsTheFirst256CharactersOfTheDescription) {
  auto f = capturar({{"P1", "1", "1"}});
  pagar(*f, "Contado");
  const std::string primeros = std::string(250, 'x') + "áéíóúñ";
  root().execute("CREATE TRIGGER tr_falla BEFORE INSERT ON `" + tabla("movinv_cab_") +
                 "` FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '" + primeros +
                 std::string(44, 'z') + "'");
  const auto antes = h.messages.size();
  hl::click(*f, "CMD-SALVAR");
  root().execute("DROP TRIGGER tr_falla");
  ASSERT_EQ(h.messages.size(), antes + 1);
  EXPECT_EQ(h.messages.back().text,
            "Se generó error en el Método ESCRIBIR-CABEZA     -  Error Id. " + primeros);
  sinNada();
  EXPECT_TRUE(f->isOpen());
}

// The progress label keeps the text of the step the failure came at; the
// invoice relation has no text of its own and leaves the payments'.
TEST_F(FrmFacturaGrabarTest, AFailureAtEachWriteLeavesNothingAndARetryStoresOne) {
  struct Escritura {
    std::string tabla, contexto, progreso;
  };
  const std::vector<Escritura> escrituras = {
      {tabla("movinv_cab_"), "ESCRIBIR-CABEZA", "Guardando encabezado factura"},
      {tabla("movinv_fpg_"), "Update-FPAGO", "Guardando Formas de Pago"},
      {"movinv_rel_facturas", "Inserta en movinv_re", "Guardando Formas de Pago"},
      {tabla("movinv_det_"), "modif_usuario", "Guardando productos"},
      {tabla("movinv_ven_"), "Update-ALMACENAR-DET", "Guardando productos"},
      {tabla("movinv_imp_"), "Update-ALMACENAR-DET", "Guardando productos"},
      {tabla("movctb_det_"), "CONTABILIZAR-FACTURA", "Contabilizando Factura"},
  };
  for (const auto& [tablaFalla, contexto, progreso] : escrituras) {
    SCOPED_TRACE(tablaFalla);
    root().execute("DELETE FROM tmp_cabeza");
    auto f = capturar({{"P1", "1", "1"}});
    pagar(*f, "Contado");
    root().execute("CREATE TRIGGER tr_falla BEFORE INSERT ON `" + tablaFalla +
                   "` FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
    const auto antes = h.messages.size();
    hl::click(*f, "CMD-SALVAR");
    root().execute("DROP TRIGGER tr_falla");
    ASSERT_EQ(h.messages.size(), antes + 1);
    const std::string esperado = "Se generó error en el Método " + contexto +
                                 std::string(20 - contexto.size(), ' ') + "-  Error Id. ";
    EXPECT_EQ(h.messages.back().text.rfind(esperado, 0), 0u) << h.messages.back().text;
    EXPECT_NE(h.messages.back().text.find("falla de prueba"), std::string::npos);
    EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
    EXPECT_TRUE(f->label("lblEstadoProc").visible());
    EXPECT_EQ(f->label("lblEstadoProc").caption(), progreso);
    sinNada();
    EXPECT_TRUE(f->isOpen());
    // Past the checks the button stays disabled: the new try is the menu's.
    EXPECT_FALSE(f->button("CMD-SALVAR").enabled());

    hl::menu(*f, "MNU-SALVAR");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_") + " WHERE cab_tip = 'FV'"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movctb_cab_")), 1);
    EXPECT_FALSE(f->isOpen());
    for (const char* t : {"movinv_cab_", "movinv_fpg_", "movinv_det_", "movinv_ven_", "movinv_imp_",
                          "movctb_cab_", "movctb_det_"})
      root().execute("DELETE FROM " + tabla(t) +
                     (std::string(t) == "movinv_cab_"   ? " WHERE cab_tip = 'FV'"
                      : std::string(t) == "movinv_det_" ? " WHERE cab_id <> 1"
                                                        : ""));
    root().execute("DELETE FROM movinv_rel_facturas");
    root().execute("UPDATE mae_comprobantes SET com_prox = 100 WHERE com_cod = 'FV'");
  }
}

// A column the lines' routine does not answer is named by the failure.
TEST_F(FrmFacturaGrabarTest, AColumnTheLinesRoutineLacksIsNamedByTheFailure) {
  std::string original;
  {
    data::Recordset rs(root(), "SHOW CREATE PROCEDURE sp_totales_tmplinea");
    original = rs["Create Procedure"].str();
  }
  ASSERT_FALSE(original.empty());
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_totales_tmplinea(IN p_empresa INT UNSIGNED, IN p_tmp_id "
      "BIGINT UNSIGNED, IN p_modo CHAR(1)) SELECT tmp_id_det, tmp_cod, tmp_cantidad, tmp_cosuni, "
      "tmp_total, tmp_valoru, tmp_valort, tmp_codiva, tmp_poriva, tmp_pordesc, tmp_valdesc, "
      "tmp_inciva, tmp_comenta, tmp_bod, tmp_inv, tmp_ser, tmp_lot, tmp_codico, tmp_porico, "
      "tmp_incico, ABS(tmp_baseimp) AS base_imp, tmp_dproy FROM tmp_detalle_inv WHERE tmp_id = "
      "p_tmp_id");
  root().execute("DELETE FROM tmp_cabeza");
  auto f = capturar({{"P1", "1", "1"}});
  pagar(*f, "Contado");
  const auto antes = h.messages.size();
  hl::click(*f, "CMD-SALVAR");
  root().execute("DROP PROCEDURE sp_totales_tmplinea");
  root().execute(original);
  ASSERT_EQ(h.messages.size(), antes + 1);
  EXPECT_EQ(h.messages.back().text.rfind("Se generó error en el Método tmp_peso", 0), 0u)
      << h.messages.back().text;
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  sinNada();
  EXPECT_TRUE(f->isOpen());
  f->close();
}

TEST_F(FrmFacturaGrabarTest, TwoSessionsNumberingOneTypeGetConsecutiveNumbers) {
  const auto factura = [this](long long tmpId) { return facturaDeServicio(tmpId); };
  std::vector<long long> capturas;
  for (int i = 0; i < 2; ++i) {
    root().execute("INSERT INTO tmp_cabeza (tmp_empresa, tmp_comp) VALUES (1, 'FV')");
    capturas.push_back(static_cast<long long>(root().lastIdentity()));
  }
  std::vector<std::string> numeros(2), fallas(2);
  std::vector<std::thread> hilos;
  for (int i = 0; i < 2; ++i)
    hilos.emplace_back([&, i] {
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
  std::sort(numeros.begin(), numeros.end());
  EXPECT_EQ(numeros, (std::vector<std::string>{"100", "101"}));
  EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'FV'"), 102);
  EXPECT_EQ(contar("SELECT COUNT(DISTINCT mov_num) FROM " + tabla("movctb_cab_")), 2);
}

TEST_F(FrmFacturaGrabarTest, ACaptureAlreadySavedElsewhereIsNotStoredTwice) {
  grabar::Factura f;
  f.empresa = 1;
  f.tmpId = 999999;
  f.tipo = "FV";
  f.numerar = true;
  f.fecha = fecha_;
  std::string contexto;
  EXPECT_THROW(grabar::escribirFactura(root(), f, contexto), common::ComprobanteRechazado);
  EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'FV'"), 100);
}

// The save reads its type's settings at its own step, from the row as it
// stands then: the print lines of a comment, the change calculator and the
// electronic batch come back from it, whatever the caller carried, and the
// sending counter moves once.
TEST_F(FrmFacturaGrabarTest, TheSaveTakesItsTypesSettingsFromTheRowAtItsStep) {
  root().execute(
      "UPDATE mae_comprobantes SET com_use_kwx = 1, com_kwx_ancho = 1.5, com_calcula_cambio = 1, "
      "com_fe_lote = 1, com_fe_envio = 7 WHERE com_cod = 'FV'");
  root().execute("INSERT INTO tmp_cabeza (tmp_empresa, tmp_comp) VALUES (1, 'FV')");
  grabar::Factura f = facturaDeServicio(static_cast<long long>(root().lastIdentity()));
  f.lineas[0].comenta = "Revisión eléctrica y prueba de funcionamiento del equipo";
  data::Connection conn;
  conn.open(connectionText());
  std::string contexto;
  const grabar::FacturaGrabada g = grabar::escribirFactura(conn, f, contexto);
  ASSERT_TRUE(g.config.has_value());
  EXPECT_TRUE(g.config->usaKwx);
  EXPECT_EQ(g.config->anchoKwx.toString(2), "1.50");
  EXPECT_TRUE(g.config->calculaCambio);
  EXPECT_EQ(g.config->lote, 1);
  EXPECT_GT(contar("SELECT COUNT(*) FROM " + tabla("movinv_kwx_") + " WHERE cab_id = ?", {g.cabId}),
            0);
  EXPECT_EQ(contar("SELECT com_fe_envio FROM mae_comprobantes WHERE com_cod = 'FV'"), 8);
}

// The voucher lines of the invoice with what the invoice fixes for each:
// account, debit, credit, branch, project, line type, concept.
std::vector<std::string> lineasCompletas(data::Connection& db, const std::string& ano,
                                         long long cabId) {
  std::vector<std::string> filas;
  data::Recordset rs(db,
                     "SELECT d.lmov_cta, d.lmov_debito, d.lmov_credito, d.lmov_suc, d.lmov_proy, "
                     "d.lmov_tiplin, d.lmov_concepto, d.lmov_fpago FROM movctb_det_" +
                         ano + " d JOIN movctb_cab_" + ano +
                         " c ON c.id = d.mov_id WHERE c.mov_origen = 'ven' AND "
                         "c.mov_origen_id = ? ORDER BY d.lmov_orden, d.lmov_id",
                     {cabId});
  for (; !rs.eof(); rs.moveNext())
    filas.push_back(rs[0].str() + " " + rs[1].str() + " " + rs[2].str() + " " + rs[3].str() + " " +
                    rs[4].str() + " " + rs[5].str() + " " + rs[6].str() + " " + rs[7].str());
  return filas;
}

TEST_F(FrmFacturaGrabarTest, WithholdingsAndTheSelfWithholdingPairGoOnTheEnginesAccounts) {
  root().execute(
      "UPDATE mae_prod_fam SET puc_ant_renta = '135515', puc_ant_iva = '135517', "
      "puc_ant_ica = '135518' WHERE cod = 'F1'");
  root().execute("UPDATE mae_productos SET art_habilita_autor = 1 WHERE art_codigo = 'P1'");
  for (const auto& [cuenta, por] : std::vector<std::pair<const char*, const char*>>{
           {"135515", "2.5"}, {"135517", "15"}, {"135518", "0.966"}})
    root().execute("UPDATE mae_puc SET puc_por = ? WHERE puc_cod = RPAD(?, 20, '0')",
                   {por, cuenta});
  root().execute("UPDATE mae_puc SET puc_bp = 1 WHERE puc_cod LIKE '135515%'");
  root().execute("UPDATE empresas SET autoret = 1 WHERE cod = 1");
  root().execute(
      "INSERT INTO mae_autoret_especial (empresa, are_por, are_puc_anticipo, are_puc_autoret) "
      "VALUES (1, 0.8, '135595', '236575')");
  auto f = capturar({{"P1", "1", "2"}});
  hl::setup::text(f->text("TxtAgRet"), "1");  // the customer's withholding agent flag
  f->st.cliente.TER_RF_NOTOPE = 1u;
  f->st.cliente.TER_RESPONSABLE_ICA = 1u;
  f->TOTALIZAR_COMPROBANTE();
  ASSERT_EQ(f->text("TxtTOTAL").value(), Decimal::fromString("225.37"));
  pagar(*f, "Contado");
  hl::click(*f, "CMD-SALVAR");
  data::Recordset cab(root(),
                      "SELECT cab_id FROM " + tabla("movinv_cab_") + " WHERE cab_tip = 'FV'");
  ASSERT_FALSE(cab.eof()) << h.messages.back().text;
  EXPECT_EQ(lineasCompletas(root(), std::to_string(ano_), cab[0].int64()),
            (std::vector<std::string>{
                "110505 225.37 0.00 S1  CXC TOTAL FACTURA 1",
                "413501 0.00 200.00 S1  ST SUBTOTAL VENTA 1",
                "240801 0.00 38.00 S1  IV IVA GENERADO 1",
                "135515 5.00 0.00 S1  RF RETENCION RENTA CALCULADA 1",
                "135595 1.60 0.00 S1  RA AUTORETENCION ESPECIAL ART 365 1",
                "236575 0.00 1.60 S1  RR AUTORETENCION ESPECIAL ART 365 1",
                "135517 5.70 0.00 S1  RV RETENCION IVA CALCULADO 1",
                "135518 1.93 0.00 S1  RC RETENCION ICA CALCULADO 1",
                "143501 0.00 100.00 S1  IN DESCARGA INVENTARIO 1",
                "613501 100.00 0.00 S1  CS CAUSA COSTO DE VENTAS 1",
            }));
  // Only the account that keeps a withholding base gets one.
  data::Recordset bas(root(), "SELECT d.lmov_cta, b.lbas_base, b.lbas_por FROM " +
                                  tabla("movctb_bas_") + " b JOIN " + tabla("movctb_det_") +
                                  " d ON d.lmov_id = b.lmov_id");
  ASSERT_FALSE(bas.eof());
  EXPECT_EQ(bas[0].str() + " " + bas[1].str(), "135515 200.00");
  EXPECT_EQ(bas[2].decimal(), Decimal::fromString("2.5"));
  bas.moveNext();
  EXPECT_TRUE(bas.eof());
}

// A product posts on the accounts of the first of its subgroup, group and
// family that carries accounts ("Contabilizar"), as the accounting-policy
// listing shows them; the family's when neither of the others does.
TEST_F(FrmFacturaGrabarTest, ASalePostsOnTheAccountsOfTheFirstClassThatCarriesThem) {
  for (const char* t : {"mae_prod_gru", "mae_prod_sub"})
    root().execute(std::string("DELETE FROM ") + t + " WHERE empresa = 1");
  root().execute(
      "INSERT INTO mae_prod_gru (empresa, cod, nombre, contab, puc_ingreso, puc_inv, puc_cos) "
      "VALUES (1, 'G1', 'CON CUENTAS', 1, '413502', '143502', '613502'), "
      "(1, 'G2', 'SIN MARCA', 0, '413509', '143509', '613509')");
  root().execute(
      "INSERT INTO mae_prod_sub (empresa, cod, nombre, contab, puc_ingreso, puc_inv, puc_cos) "
      "VALUES (1, 'S1', 'CON CUENTAS', 1, '413503', '143503', '613503'), "
      "(1, 'S2', 'SIN MARCA', 0, '413508', '143508', '613508')");
  for (const char* c : {"413502", "143502", "613502", "413503", "143503", "613503"})
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) VALUES "
        "(1, ?, RPAD(?, 20, '0'), 'CUENTA', 'Aux')",
        {ano_, c});
  struct Caso {
    const char* grupo;
    const char* subgrupo;
    std::vector<std::string> asiento;
  };
  const Caso casos[] = {
      {"G1",
       "S1",
       {"110505 238.00 0.00", "413503 0.00 200.00", "240801 0.00 38.00", "143503 0.00 100.00",
        "613503 100.00 0.00"}},
      {"G1",
       "S2",
       {"110505 238.00 0.00", "413502 0.00 200.00", "240801 0.00 38.00", "143502 0.00 100.00",
        "613502 100.00 0.00"}},
      {"G2",
       "S2",
       {"110505 238.00 0.00", "413501 0.00 200.00", "240801 0.00 38.00", "143501 0.00 100.00",
        "613501 100.00 0.00"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.grupo) + " " + c.subgrupo);
    root().execute("UPDATE mae_productos SET art_gru = ?, art_sub = ? WHERE art_codigo = 'P1'",
                   {c.grupo, c.subgrupo});
    auto f = capturar({{"P1", "1", "2"}});
    ASSERT_EQ(f->text("TxtTOTAL").value(), Decimal(238));
    pagar(*f, "Contado");
    hl::click(*f, "CMD-SALVAR");
    data::Recordset cab(
        root(), "SELECT MAX(cab_id) FROM " + tabla("movinv_cab_") + " WHERE cab_tip = 'FV'");
    ASSERT_FALSE(cab[0].isNull()) << (h.messages.empty() ? "" : h.messages.back().text);
    EXPECT_EQ(asiento(cab[0].int64()), c.asiento);
    h.messages.clear();
  }
}

TEST_F(FrmFacturaGrabarTest, EachPaymentKindPostsItsLineAndControlDocument) {
  conCuentaDeAnticipos();
  // The interest account keeps documents: a line after the payment rows
  // takes the next instalment of a financed credit.
  root().execute("UPDATE mae_puc SET puc_doc = 1 WHERE empresa = 1 AND puc_cod LIKE '421005%'");
  struct Pago {
    const char* forma;
    const char* cuenta;
    const char* col2;
    const char* valor;
    int vence;  // mmdd of the invoice's year, 0 none
  };
  struct Caso {
    const char* nombre;
    std::vector<Pago> pagos;
    bool financiado;
    const char* interes;
    std::vector<std::string> lineas;
    // lmov_orden of each line: the payment rows count up, every later line
    // repeats the last payment row's.
    const char* ordenes;
    // Account, type, number, due mmdd of the invoice's year (an advance's is
    // its row's date, by default the invoice's day, 18 March).
    std::vector<std::string> documentos;
  };
  const std::string anticipo =
      std::string("RC   ") + "55                  " + "0000000150.00" + "S9   " + "C9   " + "P9   ";
  // A number with an accented letter takes more bytes, not more places.
  const std::string anticipoAcento =
      std::string("RC   ") + "Nº55                " + "0000000150.00" + "S9   " + "C9   " + "P9   ";
  const std::vector<Caso> casos = {
      {"contado con tipo de pago",
       {{"Contado", "110505", "(10) Efectivo", "150", 0}},
       false,
       "0",
       {"110505 150.00 0.00 S1  CXC TOTAL FACTURA 10",
        "413501 0.00 150.00 S1  ST SUBTOTAL VENTA 10"},
       "1 1",
       {}},
      // The advance's branch and project stay for every later line; the
      // interest after the totals falls due with the last payment row.
      {"anticipo en su sucursal y proyecto",
       {{"Anticipo", "280505", anticipo.c_str(), "100", 0}, {"Crédito", "130505", "", "70", 1231}},
       false,
       "20",
       {"280505 100.00 0.00 S9 P9 CXC TOTAL FACTURA 0",
        "130505 70.00 0.00 S9 P9 CXC TOTAL FACTURA 0",
        "413501 0.00 150.00 S9 P9 ST SUBTOTAL VENTA 0",
        "421005 0.00 20.00 S9 P9 INT INTERESES FACTURA 0"},
       "1 2 2 2",
       {"280505 RC 55 0318", "130505 FV 100 1231", "421005 FV 100 1231"}},
      {"anticipo de un documento con letra acentuada",
       {{"Anticipo", "280505", anticipoAcento.c_str(), "100", 415},
        {"Crédito", "130505", "", "50", 1231}},
       false,
       "0",
       {"280505 100.00 0.00 S9 P9 CXC TOTAL FACTURA 0",
        "130505 50.00 0.00 S9 P9 CXC TOTAL FACTURA 0",
        "413501 0.00 150.00 S9 P9 ST SUBTOTAL VENTA 0"},
       "1 2 2",
       {"280505 RC Nº55 0415", "130505 FV 100 1231"}},
      {"financiada en cuotas con intereses",
       {{"Contado", "110505", "(01) Efectivo", "50", 0},
        {"Crédito", "130505", "", "70", 1130},
        {"Crédito", "130505", "", "50", 1231}},
       true,
       "20",
       {"110505 50.00 0.00 S1  CXC TOTAL FACTURA 1", "130505 70.00 0.00 S1  CXC TOTAL FACTURA 1",
        "130505 50.00 0.00 S1  CXC TOTAL FACTURA 1", "413501 0.00 150.00 S1  ST SUBTOTAL VENTA 1",
        "421005 0.00 20.00 S1  INT INTERESES FACTURA 1"},
       "1 2 3 3 3",
       {"130505 FV 100-1 1130", "130505 FV 100-2 1231", "421005 FV 100-3 1231"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    datosFinanciado().clear();
    auto f = capturar({{"S1", "2", "3"}});
    ASSERT_EQ(f->text("TxtTOTAL").value(), Decimal(150));
    // What the financing dialog hands back: the interest and its account.
    hl::setup::value(f->text("TxtValint"), Decimal::fromString(c.interes));
    hl::setup::text(f->text("TxtCtaInt"), "421005");
    if (c.financiado) {
      datosFinanciado().financiado = 1u;
      datosFinanciado().inicial = 5000u;
      datosFinanciado().cuotas = 2u;
      datosFinanciado().fecha = 20260101u;
      datosFinanciado().tasa = 240000u;
      datosFinanciado().cuota = 6000u;
      datosFinanciado().interes = 2000u;
    }
    for (std::size_t i = 0; i < c.pagos.size(); ++i) {
      const int r = static_cast<int>(i) + 1;
      if (r > 1) {  // <Ins> adds a payment row
        hl::focus(*f, "VSFPago");
        hl::press(*f, vk::kInsert);
      }
      ASSERT_TRUE(hl::editCell(*f, "VSFPago", r, 0, c.pagos[i].forma));
      ASSERT_TRUE(hl::editCell(*f, "VSFPago", r, 1, testing::cuentaDePago(*f, c.pagos[i].cuenta)));
      const std::string forma = c.pagos[i].forma;
      std::string col2 = forma == "Crédito" ? "30" : c.pagos[i].col2;
      // A cash row comes with "(01) Efectivo"; another type is picked as listed.
      if (forma != "Contado" || f->grid("VSFPago").textMatrix(r, 2) != col2) {
        if (forma == "Contado") col2.resize(25, ' ');
        ASSERT_TRUE(hl::editCell(*f, "VSFPago", r, 2, col2));
      }
      ASSERT_TRUE(hl::editCell(*f, "VSFPago", r, 3, c.pagos[i].valor));
      if (c.pagos[i].vence) {
        ASSERT_TRUE(
            hl::editCell(*f, "VSFPago", r, 4, std::to_string(ano_ * 10000LL + c.pagos[i].vence)));
      }
    }
    hl::click(*f, "CMD-SALVAR");
    data::Recordset cab(root(), "SELECT cab_id, cab_forma_pago FROM " + tabla("movinv_cab_") +
                                    " WHERE cab_tip = 'FV'");
    ASSERT_FALSE(cab.eof()) << h.messages.back().text;
    EXPECT_EQ(lineasCompletas(root(), std::to_string(ano_), cab[0].int64()), c.lineas);
    data::Recordset ordenes(root(),
                            "SELECT GROUP_CONCAT(lmov_orden ORDER BY lmov_id SEPARATOR ' ') "
                            "FROM " +
                                tabla("movctb_det_"));
    EXPECT_EQ(ordenes[0].str(), c.ordenes);
    EXPECT_EQ(cab[1].str(),
              c.financiado ? "1          50   220260101  24.0000          60          20" : "");
    std::vector<std::string> docs;
    data::Recordset doc(root(), "SELECT d.lmov_cta, o.ldoc_tipdoc, o.ldoc_num, o.ldoc_vence FROM " +
                                    tabla("movctb_doc_") + " o JOIN " + tabla("movctb_det_") +
                                    " d ON d.lmov_id = o.lmov_id ORDER BY d.lmov_orden, d.lmov_id");
    for (; !doc.eof(); doc.moveNext()) {
      const std::string vence = doc[3].str();
      const std::string mmdd = vence.substr(5, 2) + vence.substr(8, 2);
      docs.push_back(doc[0].str() + " " + doc[1].str() + " " + doc[2].str() + " " +
                     (vence.substr(0, 4) == std::to_string(ano_) ? mmdd : vence));
    }
    EXPECT_EQ(docs, c.documentos);
    data::Recordset fpg(root(), "SELECT fpg_dias, fpg_fecchq FROM " + tabla("movinv_fpg_") +
                                    " WHERE fpg_fpago = 'Anticipo'");
    if (!fpg.eof()) {
      EXPECT_EQ(fpg[0].int64(), 0);
    }
    for (const char* t : {"movinv_cab_", "movinv_fpg_", "movinv_det_", "movinv_ven_", "movctb_cab_",
                          "movctb_det_", "movctb_doc_"})
      root().execute("DELETE FROM " + tabla(t) +
                     (std::string(t) == "movinv_cab_"   ? " WHERE cab_tip = 'FV'"
                      : std::string(t) == "movinv_det_" ? " WHERE cab_id <> 1"
                                                        : ""));
    root().execute("DELETE FROM movinv_rel_facturas");
    root().execute("UPDATE mae_comprobantes SET com_prox = 100 WHERE com_cod = 'FV'");
  }
  datosFinanciado().clear();
}

TEST_F(FrmFacturaGrabarTest, AGroupConditionNamesItsHeadersOrIsRefused) {
  struct Caso {
    const char* texto;
    std::optional<std::vector<std::uint32_t>> ids;
  };
  using V = std::vector<std::uint32_t>;
  const std::vector<Caso> casos = {
      {"AND (cb.cab_id=0)|", V{}},
      {"   ", V{}},
      {"AND (cb.cab_id=12 OR cb.cab_id=7 OR cb.cab_id=12)|resto", V{7, 12}},
      {"and cb.cab_id in (3, 4,5)|", V{3, 4, 5}},
      {"AND (cb.cab_id=7)", std::nullopt},
      {"AND (cb.cab_id=7 OR 1=1)|", std::nullopt},
      {"AND (cb.cab_id=7); DELETE FROM empresas|", std::nullopt},
      {"OR cb.cab_id=7|", std::nullopt},
      {"AND (cb.cab_id=99999999999)|", std::nullopt},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(grabar::idsDeCondicion(c.texto), c.ids);
  }
}

// After the headers, the lines a group took: none named means whole documents.
TEST_F(FrmFacturaGrabarTest, AGroupConditionNamesTheLinesItTookOrIsRefused) {
  using V = std::vector<std::uint32_t>;
  struct Caso {
    const char* texto;
    std::optional<std::optional<V>> lineas;
  };
  const std::vector<Caso> casos = {
      {"AND (cb.cab_id=7)|", std::optional<V>()},
      {"   ", std::optional<V>()},
      {"AND (cb.cab_id=7)| AND dt.det_id IN (0)|", std::optional<V>(V{})},
      {"AND (cb.cab_id=7)| AND dt.det_id IN (31, 12, 31)|   ", std::optional<V>(V{12, 31})},
      {"AND (cb.cab_id=7)|resto", std::nullopt},
      {"AND (cb.cab_id=7)| AND dt.det_id IN (12)", std::nullopt},
      {"AND (cb.cab_id=7)| AND dt.det_id IN (12) OR 1=1|", std::nullopt},
      {"AND (cb.cab_id=7)| AND dt.det_id IN (12)|x|", std::nullopt},
      {"AND (cb.cab_id=7)| AND cb.cab_id IN (12)|", std::nullopt},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(grabar::lineasDeCondicion(c.texto), c.lineas);
  }
  EXPECT_EQ(grabar::condicionLineas({}, 100), " AND dt.det_id IN (0)|");
  EXPECT_EQ(grabar::condicionLineas({5, 9}, 100), " AND dt.det_id IN (5, 9)|");
  EXPECT_EQ(grabar::condicionLineas({5, 9}, 24), "");
}

// Prior delivery notes: header id, year, state, and lines (det_id, quantity).
struct Remision {
  long long cabId;
  int ano;
  const char* estado;
  std::vector<std::pair<long long, const char*>> lineas;
};

class LegalizacionTest : public FrmFacturaGrabarTest {
 protected:
  void SetUp() override {
    FrmFacturaGrabarTest::SetUp();
    lkLegaliza().clear();
    lkLegalizaGrurem().clear();
    // A shared temporary folder short enough for the line file's name.
    char carpeta[] = "/tmp/tkleg-XXXXXX";
    ASSERT_NE(mkdtemp(carpeta), nullptr);
    temporal_ = carpeta;
    setenv("TESKAL_TEMP_ROOT", carpeta, 1);
    // The shared temp folders, as choosing a company makes them.
    teskal::testing::carpetasCompartidas();
  }
  void TearDown() override {
    lkLegaliza().clear();
    lkLegalizaGrurem().clear();
    FrmFacturaGrabarTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(temporal_, ec);
  }
  std::string temporal_;

  void remisiones(const std::vector<Remision>& rs) {
    for (const Remision& r : rs) {
      const std::string a = std::to_string(r.ano);
      root().execute("INSERT INTO movinv_cab_" + a +
                         " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) VALUES (?, 1, "
                         "'RM', ?, ?, ?)",
                     {r.cabId, std::to_string(r.cabId), a + "-06-01", r.estado});
      for (const auto& [det, cant] : r.lineas)
        root().execute("INSERT INTO movinv_det_" + a +
                           " (det_id, cab_id, det_cod, det_bod, det_cantidad) VALUES (?, ?, 'S1', "
                           "2, ?)",
                       {det, r.cabId, cant});
    }
  }

  // The grouping dialog's lists, as it leaves them in the capture opened next.
  void grupo(const std::string& actual, const std::string& previo) {
    grupoActual_ = actual;
    grupoPrevio_ = previo;
  }
  void ponerGrupo() {
    std::string d = lkLegalizaGrurem().datos.str().substr(0, 47) + grupoActual_;
    d.resize(18239, ' ');
    d += grupoPrevio_;
    d.resize(18239 + 18192, ' ');
    d += lkLegalizaGrurem().datos.sub(36432, 256);
    lkLegalizaGrurem().datos = records::Text<36687>(d);
  }
  std::string grupoActual_, grupoPrevio_;

  // The branch and the seller the grouping dialog offers.
  void conSucursalYVendedor() {
    root().execute("DELETE FROM mae_sucursales WHERE empresa = 1");
    root().execute(
        "INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (1, 'S1', 'PRINCIPAL')");
    root().execute("DELETE FROM mae_terceros WHERE TER_NIT = 77");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (77, 'VENDEDOR DEL GRUPO')");
    root().execute(
        "INSERT IGNORE INTO tervinculo (tvinc_terid, tvinc_vincid) SELECT 77, vinc_id FROM "
        "ref_tervinculos WHERE vinc_nombre = 'Vendedor'");
  }

  // The state of the prior documents: each line's legalised quantity and
  // marks, each header's state and invoice mark.
  std::vector<std::string> estado(int ano) {
    std::vector<std::string> e;
    const std::string a = std::to_string(ano);
    data::Recordset d(root(),
                      "SELECT d.det_id, d.det_cantidad_leg, d.det_com_leg, d.det_num_leg "
                      "FROM movinv_det_" +
                          a + " d JOIN movinv_cab_" + a +
                          " c ON c.cab_id = d.cab_id WHERE c.cab_tip = 'RM' ORDER BY "
                          "d.det_id");
    for (; !d.eof(); d.moveNext())
      e.push_back(d[0].str() + " " + d[1].str() + " " + d[2].str() + " " + d[3].str());
    data::Recordset c(root(), "SELECT cab_id, cab_estado, cab_num_fac FROM movinv_cab_" + a +
                                  " WHERE cab_tip = 'RM' ORDER BY cab_id");
    for (; !c.eof(); c.moveNext()) e.push_back(c[0].str() + " " + c[1].str() + " " + c[2].str());
    return e;
  }

  // The stock of a product in a warehouse at the end of the invoice's year,
  // as the captures' check reads it.
  std::string saldo(const char* producto, int bodega) {
    data::Recordset rs(root(), "CALL sp_consulta_saldoinv_fecha(1, ?, ?, ?, ?)",
                       {ano_, producto, bodega, std::to_string(ano_ * 10000 + 1231)});
    return rs["tmp_saldo"].str();
  }

  long long guardar() {
    auto f = capturar({{"S1", "2", "1"}});
    ponerGrupo();
    pagar(*f, "Contado");
    hl::click(*f, "CMD-SALVAR");
    data::Recordset cab(root(),
                        "SELECT cab_id FROM " + tabla("movinv_cab_") + " WHERE cab_tip = 'FV'");
    return cab.eof() ? 0 : cab[0].int64();
  }
};

TEST_F(LegalizacionTest, AGroupAcrossTheYearTakesEveryLineAndIsGivenBackWhole) {
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rem) VALUES "
      "(1, 'RM', 'REMISION', 1)");
  // Note 13 came back and is marked with them: the grouping gives the
  // invoice nothing of it, so it is left as it was.
  remisiones({{10, ano_, "Activo", {{101, "-2.0000"}, {102, "-3.0000"}}},
              {11, ano_, "Activo", {{103, "-1.0000"}}},
              {12, ano_ - 1, "Activo", {{104, "-4.0000"}}},
              {13, ano_, "Retorno", {{105, "-2.0000"}}}});
  grupo("AND (cb.cab_id=10 OR cb.cab_id=11 OR cb.cab_id=13)|", "AND (cb.cab_id=12)|");
  const long long cabId = guardar();
  ASSERT_NE(cabId, 0) << h.messages.back().text;
  EXPECT_EQ(estado(ano_), (std::vector<std::string>{"101 2.0000 FV 100", "102 3.0000 FV 100",
                                                    "103 1.0000 FV 100", "105 0.0000  ",
                                                    "10 Factura ", "11 Factura ", "13 Retorno "}));
  EXPECT_EQ(estado(ano_ - 1), (std::vector<std::string>{"104 4.0000 FV 100", "12 Factura "}));
  EXPECT_EQ(
      contar("SELECT COUNT(*) FROM movinv_leg WHERE cab_id = ? AND cab_ano = ?", {cabId, ano_}), 4);
  // The group is done with: the next invoice of the session starts without it.
  EXPECT_TRUE(lkLegalizaGrurem().datos.isBlank());

  root().execute("UPDATE " + tabla("movinv_cab_") + " SET cab_estado = 'Anulado' WHERE cab_id = ?",
                 {cabId});
  root().execute("CALL sp_kernel_deslegalizar(1, ?, ?)", {ano_, cabId});
  EXPECT_EQ(estado(ano_),
            (std::vector<std::string>{"101 0.0000  ", "102 0.0000  ", "103 0.0000  ",
                                      "105 0.0000  ", "10 Activo ", "11 Activo ", "13 Retorno "}));
  EXPECT_EQ(estado(ano_ - 1), (std::vector<std::string>{"104 0.0000  ", "12 Activo "}));
}

// A line chosen in the prior-document dialog: header, line, lot row,
// quantity to invoice, warehouse, unit price and year.
struct Elegida {
  long long cab, det, lot;
  const char* cantidad;
  int bodega;
  const char* precio;
  int ano;
};

// The stand-in of the prior-document dialog: the document accepted
// (type, number, header) and its chosen lines written to the line file.
void elegir(headless::Headless& h, const char* tipo, const char* numero, long long cab,
            std::vector<Elegida> lineas) {
  h.script("FRMLEGALIZAVSTD", [=](Form&) {
    std::string d = lkLegaliza().datos.str();
    auto poner = [&](std::size_t desde, std::string v, std::size_t n) {
      v.resize(n, ' ');
      d.replace(desde - 1, n, v);
    };
    char cliente[20], cabeza[16];
    std::snprintf(cliente, sizeof cliente, "%016lld", kCliente);
    std::snprintf(cabeza, sizeof cabeza, "%011lld", cab);
    poner(9, tipo, 5);
    poner(14, numero, 18);
    poner(32, cliente, 16);
    poner(74, cabeza, 11);
    lkLegaliza().datos = records::Text<340>(d);
    const std::string ruta = lkLegaliza().datos.sub(85, 256);
    os::KeyedFile wf(ruta.substr(0, ruta.find_last_not_of(' ') + 1), kArchivoLineaPrevia);
    ASSERT_EQ(wf.open(os::OpenMode::Output), "00");
    for (const Elegida& e : lineas) {
      REG_LINEA_PREVIA_T r;
      r.cabId = static_cast<unsigned long long>(e.cab);
      r.detId = static_cast<unsigned long long>(e.det);
      r.lotId = static_cast<unsigned long long>(e.lot);
      r.cantidad = Decimal::fromString(e.cantidad);
      r.bodega = static_cast<unsigned>(e.bodega);
      r.precio = Decimal::fromString(e.precio);
      r.ano = static_cast<unsigned>(e.ano);
      wf.write(*os::encodeRecord(r));
    }
  });
}

TEST_F(LegalizacionTest, TwoDocumentsLoadedAreMarkedByWhatTheInvoiceKeeps) {
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rem) VALUES "
      "(1, 'RM', 'REMISION', 1)");
  h.standIn("", "FRMLEGALIZAVSTD");
  remisiones({{10, ano_, "Activo", {{101, "5.0000"}, {102, "3.0000"}}},
              {12, ano_ - 1, "Activo", {{104, "4.0000"}}}});
  // The currency of the stored line loaded last goes on every line saved.
  root().execute("INSERT INTO " + anterior("movinv_ven_") +
                 " (cab_id, det_id, ven_mon) VALUES (12, 104, 'USD')");
  auto f = capturar({});
  // Closed without accepting: nothing comes.
  h.script("FRMLEGALIZAVSTD", [](Form&) {});
  hl::click(*f, "CMDLEGALIZA");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  // A delivery note of the year, then one of the year before, into one invoice.
  elegir(h, "RM", "10", 10, {{10, 101, 0, "2", 0, "50", ano_}, {10, 102, 0, "3", 0, "50", ano_}});
  hl::click(*f, "CMDLEGALIZA");
  elegir(h, "RM", "12", 12, {{12, 104, 0, "4", 0, "50", ano_ - 1}});
  hl::click(*f, "CMDLEGALIZA");
  auto& tabmov = f->grid("TABMOV");
  ASSERT_EQ(tabmov.rows(), 4) << (h.messages.empty() ? "" : h.messages.back().text);
  EXPECT_FALSE(f->st.legaliza);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv WHERE tmp_id = ? AND tmp_leg_det_id <> 0",
                   {f->tmpId()}),
            3);
  // The line of 102 removed, the one of 104 lowered to 1.
  hl::clickCell(*f, "TABMOV", 2, 1);
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMDRET");
  ASSERT_EQ(tabmov.rows(), 3);
  hl::clickCell(*f, "TABMOV", 2, 1);
  f->MOSTRAR_CAMPOS_ROW();  // as the discount spread loads a line
  hl::type(*f, "TxtCantidad", "1");
  hl::press(*f, vk::kReturn);
  hl::click(*f, "CMDMOD");
  pagar(*f, "Contado");
  hl::click(*f, "CMD-SALVAR");
  data::Recordset cab(root(), "SELECT cab_id, cab_leg_tip, cab_leg_num FROM " +
                                  tabla("movinv_cab_") + " WHERE cab_tip = 'FV'");
  ASSERT_FALSE(cab.eof()) << h.messages.back().text;
  const long long cabId = cab[0].int64();
  EXPECT_EQ(cab[1].str() + " " + cab[2].str(), "RM 12");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_ven_") +
                       " WHERE cab_id = ? AND ven_mon = 'USD'",
                   {cabId}),
            2);
  EXPECT_EQ(estado(ano_), (std::vector<std::string>{"101 2.0000 FV 100", "102 0.0000  ",
                                                    "10 Factura FV    100"}));
  EXPECT_EQ(estado(ano_ - 1),
            (std::vector<std::string>{"104 1.0000 FV 100", "12 Factura FV    100"}));
  std::vector<std::string> leg;
  data::Recordset rs(root(),
                     "SELECT leg_ano, leg_cab_id, leg_det_id, leg_cantidad FROM movinv_leg WHERE "
                     "cab_id = ? AND cab_ano = ? ORDER BY leg_ano, leg_det_id",
                     {cabId, ano_});
  for (; !rs.eof(); rs.moveNext())
    leg.push_back(std::to_string(rs[0].int64() - ano_) + " " + rs[1].str() + " " + rs[2].str() +
                  " " + rs[3].str());
  EXPECT_EQ(leg, (std::vector<std::string>{"-1 12 104 1.0000", "0 10 101 2.0000"}));

  // Voided, every source is given back.
  root().execute("UPDATE " + tabla("movinv_cab_") + " SET cab_estado = 'Anulado' WHERE cab_id = ?",
                 {cabId});
  root().execute("CALL sp_kernel_deslegalizar(1, ?, ?)", {ano_, cabId});
  EXPECT_EQ(estado(ano_), (std::vector<std::string>{"101 0.0000  ", "102 0.0000  ", "10 Activo "}));
  EXPECT_EQ(estado(ano_ - 1), (std::vector<std::string>{"104 0.0000  ", "12 Activo "}));
}

// The document's delivery data come after its last line: a load that a line
// gone from the document stops brings none; a load that runs to its end, or
// a document accepted without lines, brings them.
TEST_F(LegalizacionTest, TheDeliveryDataComeOnlyWithALoadRunToItsEnd) {
  h.standIn("", "FRMLEGALIZAVSTD");
  remisiones({{10, ano_, "Activo", {{101, "5.0000"}}}});
  root().execute("DELETE FROM " + tabla("movinv_ent_") + " WHERE cab_id = 10");
  root().execute("INSERT INTO " + tabla("movinv_ent_") +
                 " (cab_id, ena_nom, ena_dir) VALUES (10, 'ANA PÉREZ', 'CALLE 8 # 3-10')");
  struct Caso {
    const char* nombre;
    std::vector<Elegida> lineas;
    int filas;
    const char* contacto;
  };
  for (const Caso& c :
       {Caso{
            "stopped", {{10, 101, 0, "2", 0, "50", ano_}, {10, 199, 0, "1", 0, "50", ano_}}, 2, ""},
        Caso{"whole", {{10, 101, 0, "2", 0, "50", ano_}}, 2, "ANA PÉREZ"},
        Caso{"no lines", {}, 1, "ANA PÉREZ"}}) {
    SCOPED_TRACE(c.nombre);
    auto f = capturar({});
    elegir(h, "RM", "10", 10, c.lineas);
    hl::click(*f, "CMDLEGALIZA");
    EXPECT_EQ(f->grid("TABMOV").rows(), c.filas);
    EXPECT_EQ(lkEntregarA().contacto.trimmed(), c.contacto);
    f->close();
  }
}

// A delivery note's line loaded into the invoice and then changed: while it
// keeps the note's product and warehouse it bills the goods the note took
// out (the note invoiced, no stock moved again); moved to another warehouse
// it sells goods of its own, leaving the note open.
struct CambioDeRemision {
  const char* nombre;
  const char* bodega;          // typed in the line's change
  long long deRemision;        // the invoice line's det_de_remision
  const char* estado;          // the note's state after the save
  const char* saldoPrincipal;  // P1's stock in warehouse 1 (the note's)
  const char* saldoNorte;      // P1's stock in warehouse 3
};

class CambioDeRemisionTest : public LegalizacionTest,
                             public ::testing::WithParamInterface<CambioDeRemision> {};

TEST_P(CambioDeRemisionTest, AChangedLineBillsTheNotesGoodsOnlyFromItsWarehouse) {
  const CambioDeRemision& c = GetParam();
  h.standIn("", "FRMLEGALIZAVSTD");
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rem) VALUES "
      "(1, 'RM', 'REMISION', 1)");
  root().execute(
      "INSERT INTO mae_bodegas (empresa, cod, nombre, comprobantes, controlinv) VALUES "
      "(1, 3, 'NORTE', 1, 1)");
  root().execute("INSERT INTO " + tabla("movinv_det_") +
                 " (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total) VALUES (1, "
                 "'P1', 3, 10, 50, 500)");
  root().execute("INSERT INTO " + tabla("movinv_cab_") +
                     " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_estado) VALUES "
                     "(30, 1, 'RM', '30', ?, ?, 'Activo')",
                 {fecha_, kCliente});
  root().execute("INSERT INTO " + tabla("movinv_det_") +
                 " (det_id, cab_id, det_cod, det_bod, det_cantidad) VALUES (301, 30, 'P1', 1, -4)");
  auto f = capturar({});
  elegir(h, "RM", "30", 30, {{30, 301, 0, "4", 1, "100", ano_}});
  hl::click(*f, "CMDLEGALIZA");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << (h.messages.empty() ? "" : h.messages.back().text);
  hl::clickCell(*f, "TABMOV", 1, 1);
  f->MOSTRAR_CAMPOS_ROW();  // as the discount spread loads a line
  hl::type(*f, "TxtBod", c.bodega);
  hl::press(*f, vk::kReturn);
  hl::type(*f, "TxtCantidad", "4");
  hl::press(*f, vk::kReturn);
  hl::click(*f, "CMDMOD");
  ASSERT_EQ(f->grid("TABMOV").textMatrix(1, 6), c.bodega)
      << (h.messages.empty() ? "" : h.messages.back().text);
  pagar(*f, "Contado");
  hl::click(*f, "CMD-SALVAR");
  data::Recordset cab(root(),
                      "SELECT cab_id FROM " + tabla("movinv_cab_") + " WHERE cab_tip = 'FV'");
  ASSERT_FALSE(cab.eof()) << h.messages.back().text;
  EXPECT_EQ(contar("SELECT det_de_remision FROM " + tabla("movinv_det_") + " WHERE cab_id = ?",
                   {cab[0].int64()}),
            c.deRemision);
  data::Recordset nota(root(),
                       "SELECT cab_estado FROM " + tabla("movinv_cab_") + " WHERE cab_id = 30");
  EXPECT_EQ(nota[0].str(), c.estado);
  EXPECT_EQ(saldo("P1", 1), c.saldoPrincipal);
  EXPECT_EQ(saldo("P1", 3), c.saldoNorte);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CambioDeRemisionTest,
    ::testing::Values(CambioDeRemision{"SuBodega", "1", 1, "Factura", "6.0000", "10.0000"},
                      CambioDeRemision{"OtraBodega", "3", 0, "Activo", "6.0000", "6.0000"}),
    [](const auto& i) { return std::string(i.param.nombre); });

// The load leaves the entry in the product box for the next line: a product
// typed there straight away is checked (its name and VAT), as one typed after
// a click into the box.
TEST_F(LegalizacionTest, AProductTypedRightAfterALoadIsChecked) {
  h.standIn("", "FRMLEGALIZAVSTD");
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rem) VALUES "
      "(1, 'RM', 'REMISION', 1)");
  root().execute("INSERT INTO " + tabla("movinv_cab_") +
                     " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_estado) VALUES "
                     "(30, 1, 'RM', '30', ?, ?, 'Activo')",
                 {fecha_, kCliente});
  root().execute("INSERT INTO " + tabla("movinv_det_") +
                 " (det_id, cab_id, det_cod, det_bod, det_cantidad) VALUES (301, 30, 'S1', 0, -4)");
  auto f = capturar({});
  // Every loaded line's warehouse is checked, a service's too: the dialog's
  // "Bod" gives it one.
  elegir(h, "RM", "30", 30, {{30, 301, 0, "4", 2, "50", ano_}});
  hl::click(*f, "CMDLEGALIZA");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << (h.messages.empty() ? "" : h.messages.back().text);
  ASSERT_EQ(f->focused(), &f->control("TxtCod"));
  hl::type(*f, "TxtCod", "P1");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(f->label("LblNomArt").caption(), "TORNILLO");
  EXPECT_EQ(f->text("TxtCodIva").text(), "19");
}

// An order's lines come without a warehouse (an order moves no stock); the
// dialog's warehouse gives them one.
class LineaRetenidaTest : public LegalizacionTest {
 protected:
  void SetUp() override {
    LegalizacionTest::SetUp();
    h.standIn("", "FRMLEGALIZAVSTD");
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_pedc) VALUES "
        "(1, 'PD', 'PEDIDO', 1)");
    root().execute("INSERT INTO " + tabla("movinv_cab_") +
                       " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_estado) "
                       "VALUES (20, 1, 'PD', '23', ?, ?, 'Activo')",
                   {fecha_, kCliente});
    root().execute("INSERT INTO " + tabla("movinv_det_") +
                   " (det_id, cab_id, det_cod, det_bod, det_cantidad) VALUES "
                   "(201, 20, 'P1', 0, 4), (202, 20, 'S1', 0, 2)");
  }
  std::vector<std::string> pedido() {
    std::vector<std::string> e;
    data::Recordset d(root(), "SELECT det_id, det_cantidad_leg FROM " + tabla("movinv_det_") +
                                  " WHERE cab_id = 20 ORDER BY det_id");
    for (; !d.eof(); d.moveNext()) e.push_back(d[0].str() + " " + d[1].str());
    data::Recordset c(root(), "SELECT cab_estado, cab_num_fac FROM " + tabla("movinv_cab_") +
                                  " WHERE cab_id = 20");
    e.push_back(c[0].str() + " " + c[1].str());
    return e;
  }
  // The order's rest chosen again in a new invoice, and saved.
  std::string facturarOtraVez(const char* cantidad) {
    elegir(h, "PD", "23", 20, {{20, 201, 0, cantidad, 1, "100", ano_}});
    auto f = capturar({});
    hl::click(*f, "CMDLEGALIZA");
    EXPECT_EQ(f->grid("TABMOV").rows(), 2);
    pagar(*f, "Contado");
    const auto antes = h.messages.size();
    hl::click(*f, "CMD-SALVAR");
    return h.messages.size() > antes ? h.messages.back().text : std::string();
  }
};

// Without a warehouse from the dialog the first line's warehouse is refused
// and the load ends there: the line is left in the entry with what it brought,
// the lines after it are not loaded, and the line added from the entry once
// its warehouse is typed is the order's line, which the save marks.
// Every column of the source line is read before the line is worked: a read
// that fails ends the load before its product is checked or put in the entry.
TEST_F(LineaRetenidaTest, AColumnThatCannotBeReadEndsTheLoadBeforeTheLineIsWorked) {
  const std::string ven = tabla("movinv_ven_");
  struct Restaurar {
    data::Connection& c;
    std::string t;
    ~Restaurar() {
      c.execute("DELETE FROM " + t + " WHERE det_id = 201");
      c.execute("ALTER TABLE " + t + " MODIFY ven_total DECIMAL(18,2) NOT NULL DEFAULT 0");
    }
  } restaurar{root(), ven};
  // A sale total that is not a number: its read fails.
  root().execute("ALTER TABLE " + ven + " MODIFY ven_total VARCHAR(20) NOT NULL DEFAULT '0'");
  root().execute("INSERT INTO " + ven + " (det_id, cab_id, ven_total) VALUES (201, 20, 'x')");
  elegir(h, "PD", "23", 20, {{20, 201, 0, "4", 1, "100", ano_}});
  auto f = capturar({});
  hl::click(*f, "CMDLEGALIZA");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_NE(h.messages.back().text.find("ven_total"), std::string::npos) << h.messages.back().text;
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_EQ(f->text("TxtCod").text(), "");
  EXPECT_EQ(f->label("LblNomArt").caption(), "") << "the product was checked";
}

TEST_F(LineaRetenidaTest, ARefusedWarehouseEndsTheLoadWithTheLineInTheEntry) {
  elegir(h, "PD", "23", 20, {{20, 201, 0, "4", 0, "100", ano_}, {20, 202, 0, "2", 0, "50", ano_}});
  auto f = capturar({});
  hl::click(*f, "CMDLEGALIZA");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().text, "** No Existe la Bodega o No está autorizado a su uso **");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_EQ(f->text("TxtCod").text(), "P1");
  EXPECT_EQ(f->text("TxtCantidad").value(), Decimal(4));
  EXPECT_TRUE(f->st.retenida);
  EXPECT_TRUE(f->st.porCargar.empty());
  // The entry stays in the warehouse box, whose check the next warehouse
  // typed there goes through.
  ASSERT_EQ(f->focused(), &f->control("TxtBod"));
  hl::type(*f, "TxtBod", "1");
  hl::press(*f, vk::kReturn);
  EXPECT_FALSE(f->label("LblNomBod").caption().empty()) << "the warehouse typed was not checked";
  hl::type(*f, "TxtValUni", "100");
  hl::press(*f, vk::kReturn);
  hl::click(*f, "CMDADD");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << h.messages.back().text;
  pagar(*f, "Contado");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_") + " WHERE cab_tip = 'FV'"), 1)
      << h.messages.back().text;
  EXPECT_FALSE(f->st.retenida);
  EXPECT_EQ(pedido(), (std::vector<std::string>{"201 4.0000", "202 0.0000", "Factura FV    100"}));
}

// A line waiting in the entry stays while the dialog is closed without a
// choice; another document chosen takes the entry, and the waiting line,
// never added, goes with its source: the order keeps it pending.
TEST_F(LineaRetenidaTest, AnotherChoiceTakesTheEntryAndTheWaitingLineGoes) {
  elegir(h, "PD", "23", 20, {{20, 201, 0, "4", 0, "100", ano_}});
  auto f = capturar({});
  hl::click(*f, "CMDLEGALIZA");
  ASSERT_TRUE(f->st.retenida);
  h.script("FRMLEGALIZAVSTD", [](Form&) {});  // closed without a choice
  hl::click(*f, "CMDLEGALIZA");
  EXPECT_TRUE(f->st.retenida);
  EXPECT_EQ(f->text("TxtCod").text(), "P1");
  elegir(h, "PD", "23", 20, {{20, 202, 0, "2", 1, "50", ano_}});
  hl::click(*f, "CMDLEGALIZA");
  EXPECT_FALSE(f->st.retenida);
  const auto& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 2) << (h.messages.empty() ? "" : h.messages.back().text);
  EXPECT_EQ(common::sinBlancosFinales(g.textMatrix(1, 1)), "S1");
  pagar(*f, "Contado");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_") + " WHERE cab_tip = 'FV'"), 1)
      << h.messages.back().text;
  EXPECT_EQ(pedido(), (std::vector<std::string>{"201 0.0000", "202 2.0000", "Factura FV    100"}));
}

// The load is over when its warehouse is refused: the line left in the
// entry is checked as one typed by hand, against the warehouse's stock (10
// at 50 in warehouse 1).
TEST_F(LineaRetenidaTest, TheLineLeftInTheEntryIsCheckedAgainstTheStock) {
  root().execute("UPDATE " + tabla("movinv_det_") + " SET det_cantidad = 12 WHERE det_id = 201");
  elegir(h, "PD", "23", 20, {{20, 201, 0, "12", 0, "100", ano_}});
  auto f = capturar({});
  hl::click(*f, "CMDLEGALIZA");
  ASSERT_EQ(f->text("TxtCod").text(), "P1");
  const auto antes = h.messages.size();
  hl::focus(*f, "TxtCantidad");
  hl::type(*f, "TxtBod", "1");
  hl::press(*f, vk::kReturn);
  ASSERT_GT(h.messages.size(), antes) << "no stock query";
  EXPECT_EQ(h.messages.back().text.rfind("Cantidad Insuficiente", 0), 0u) << h.messages.back().text;
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
}

TEST_F(LineaRetenidaTest, TheRestOfAnOrderInvoicedInPartIsInvoicedOnceMore) {
  root().execute("UPDATE " + tabla("movinv_cab_") +
                 " SET cab_estado = 'Factura', cab_num_fac = 'FV    99' WHERE cab_id = 20");
  root().execute("UPDATE " + tabla("movinv_det_") + " SET det_cantidad_leg = 3 WHERE det_id = 201");
  root().execute("UPDATE " + tabla("movinv_det_") + " SET det_cantidad_leg = 2 WHERE det_id = 202");
  // More than the order has left is refused; what it has left is taken.
  EXPECT_NE(facturarOtraVez("2").find("El producto P1 del documento PD 23 no tiene pendiente la "
                                      "cantidad a legalizar: le quedan 1.000"),
            std::string::npos);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_") + " WHERE cab_tip = 'FV'"), 0);
  root().execute("DELETE FROM tmp_cabeza");
  facturarOtraVez("1");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_") + " WHERE cab_tip = 'FV'"), 1);
  EXPECT_EQ(pedido(), (std::vector<std::string>{"201 4.0000", "202 2.0000", "Factura FV    100"}));
}

// An order's line refused for the seller the invoice lacks stays in the
// entry; the seller typed, "+" adds it as the order's line, and the invoice
// bills and marks its 2 units once.
TEST_F(LegalizacionTest, AnOrderLineAddedFromTheEntryKeepsItsOrderAndIsBilledOnce) {
  h.standIn("", "FRMLEGALIZAVSTD", [] { return std::make_unique<FRMLEGALIZAVSTD>(); });
  conSucursalYVendedor();
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_pedc) VALUES "
      "(1, 'PD', 'PEDIDO', 1)");
  root().execute("DELETE FROM mae_terceros WHERE TER_NIT = ?", {kCliente});
  root().execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (?, 'CLIENTE DEL PEDIDO')",
                 {kCliente});
  root().execute("INSERT INTO " + tabla("movinv_cab_") +
                     " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_estado) VALUES "
                     "(40, 1, 'PD', '3', ?, ?, 'Activo')",
                 {fecha_, kCliente});
  root().execute("INSERT INTO " + tabla("movinv_det_") +
                 " (det_id, cab_id, det_cod, det_bod, det_cantidad) VALUES (401, 40, 'S1', 0, 2)");
  root().execute("INSERT INTO " + tabla("movinv_ven_") +
                 " (cab_id, det_id, ven_valuni, ven_total) VALUES (40, 401, 50, 100)");
  // The dialog as the clerk uses it: the order's type, then its number when
  // offered (its line to warehouse 2); what it offers is kept.
  std::vector<std::string> ofrecidos;
  const auto dialogo = [&](bool tomar) {
    h.script("FRMLEGALIZAVSTD", [&ofrecidos, tomar](Form& p) {
      const auto& tipos = p.combo("CboCom");
      for (int i = 0; i < tipos.listCount(); ++i)
        if (tipos.list(i).rfind("PD", 0) == 0) hl::chooseIndex(p, "CboCom", i);
      const auto& numeros = p.combo("Cbonum");
      ofrecidos.clear();
      for (int i = 0; i < numeros.listCount(); ++i)
        ofrecidos.push_back(common::sinBlancosFinales(numeros.list(i).substr(0, 18)) + " - " +
                            common::sinBlancosFinales(numeros.list(i).substr(19, 50)));
      if (ofrecidos.empty() || !tomar) return hl::menu(p, "MNU-SALIR");
      hl::chooseIndex(p, "Cbonum", 0);
      ASSERT_EQ(p.grid("TABMOV").rows(), 2);
      EXPECT_EQ(p.grid("TABMOV").value(1, 4), Decimal(2));
      EXPECT_TRUE(hl::editCell(p, "TABMOV", 1, 10, "2"));
      hl::click(p, "CMD-SALVAR");
    });
  };
  auto f = capturar({});
  hl::setup::text(f->text("txtVen"), "");
  dialogo(true);
  hl::click(*f, "CMDLEGALIZA");
  EXPECT_EQ(ofrecidos, std::vector<std::string>{"3 - CLIENTE DEL PEDIDO"});
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().text, "Faltan datos para completar la operacióntxtven");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_EQ(f->text("TxtCod").text(), "S1");
  hl::type(*f, "txtVen", "77");
  hl::click(*f, "CMDADD");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << h.messages.back().text;
  // The dialog still offers the order this capture holds (what it offers
  // is the order's own test); left without choosing, nothing is added.
  dialogo(false);
  hl::click(*f, "CMDLEGALIZA");
  EXPECT_EQ(ofrecidos, std::vector<std::string>{"3 - CLIENTE DEL PEDIDO"});
  EXPECT_EQ(f->grid("TABMOV").rows(), 2);
  pagar(*f, "Contado");
  hl::click(*f, "CMD-SALVAR");
  data::Recordset cab(root(),
                      "SELECT cab_id FROM " + tabla("movinv_cab_") + " WHERE cab_tip = 'FV'");
  ASSERT_FALSE(cab.eof()) << h.messages.back().text;
  EXPECT_EQ(
      contar("SELECT ABS(SUM(det_cantidad)) FROM " + tabla("movinv_det_") + " WHERE cab_id = ?",
             {cab[0].int64()}),
      2);
  data::Recordset pedido(
      root(), "SELECT det_cantidad_leg FROM " + tabla("movinv_det_") + " WHERE det_id = 401");
  EXPECT_EQ(pedido[0].str(), "2.0000");
  data::Recordset leg(root(), "SELECT leg_det_id, leg_cantidad FROM movinv_leg");
  ASSERT_FALSE(leg.eof());
  EXPECT_EQ(leg[0].str() + " " + leg[1].str(), "401 2.0000");
}

TEST_F(LegalizacionTest, LoadedLinesBringTheirLotsSerialsDiscountsAndWarehouse) {
  h.standIn("", "FRMLEGALIZAVSTD");
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_controlex, "
      "art_lote, art_serie, art_iva, art_pre_vta1, art_tope_desc) VALUES "
      "(1, 'L1', 'ACEITE', 'F1', 1, 1, 0, '', 80, 100), "
      "(1, 'Z1', 'MOTOR', 'F1', 1, 0, 1, '', 900, 100)");
  const std::string a = std::to_string(ano_);
  root().execute("INSERT INTO movinv_cab_" + a +
                     " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) VALUES "
                     "(20, 1, 'RM', '20', ?, 'Activo')",
                 {fecha_});
  // L1: 10 sent with 100 of discount on a sale of 800, in two lots; Z1: two
  // serial lines of 2 and 1, the first with 1.97 of discount on a sale of
  // 24.49; S1 kept at warehouse 0; the last L1 handed over for warehouse 2.
  root().execute("INSERT INTO movinv_det_" + a +
                 " (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_desc_val, "
                 "det_comenta) VALUES (201, 20, 'L1', 1, 10, 0, 100, 'aceite lote'), "
                 "(202, 20, 'Z1', 1, 2, 300, 1.97, ''), (203, 20, 'Z1', 1, 1, 300, 0, ''), "
                 "(204, 20, 'S1', 0, 1, 0, 0, ''), (205, 20, 'L1', 1, 2, 0, 0, '')");
  root().execute("INSERT INTO movinv_ven_" + a +
                 " (cab_id, det_id, ven_total) VALUES (20, 201, 800), (20, 202, 24.49)");
  root().execute("INSERT INTO movinv_lot_" + a +
                 " (lot_id, cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, lot_cantidad) "
                 "VALUES (31, 20, 201, 'A-1', '2025-01-01', '2026-01-01', 6), "
                 "(32, 20, 201, 'B-2', '2025-02-01', '2026-02-01', 4)");
  root().execute("INSERT INTO movinv_ser_" + a +
                 " (cab_id, det_id, ser_serie) VALUES (20, 202, 'M-100'), (20, 202, 'M-101'), "
                 "(20, 203, 'M-200')");
  auto f = capturar({});
  const auto antes = h.messages.size();
  elegir(h, "RM", "20", 20,
         {{20, 201, 31, "3", 0, "80", ano_},
          {20, 202, 0, "2", 0, "900", ano_},
          {20, 203, 0, "0.5", 0, "900", ano_},
          {20, 204, 0, "1", 2, "50", ano_},
          {20, 205, 0, "1", 2, "80", ano_}});
  hl::click(*f, "CMDLEGALIZA");
  // Part of a serial line has no serials to take: refused with the pickers'
  // message, the others come.
  ASSERT_EQ(h.messages.size(), antes + 1);
  EXPECT_EQ(h.messages.back().text, "No se ingresaron Series. Repita el proceso.");
  std::vector<std::string> lineas;
  data::Recordset rs(root(),
                     "SELECT tmp_cod, tmp_bod, tmp_cantidad, tmp_pordesc, tmp_valdesc, tmp_cosuni, "
                     "tmp_leg_det_id, tmp_leg_lot_id, tmp_id_det FROM tmp_detalle_inv "
                     "WHERE tmp_id = ? ORDER BY tmp_id_det",
                     {f->tmpId()});
  std::vector<long long> ids;
  for (; !rs.eof(); rs.moveNext()) {
    std::string pordesc = rs[3].str();
    pordesc.erase(0, pordesc.find_first_not_of(' '));
    lineas.push_back(rs[0].str() + " " + rs[1].str() + " " + rs[2].str() + " " + pordesc + " " +
                     rs[4].str() + " " + rs[5].str() + " " + rs[6].str() + " " + rs[7].str());
    ids.push_back(rs[8].int64());
  }
  // The discount: 12.5 % of the source sale; its value prorated, 100 / 10 x 3.
  // A percentage is cut, never rounded: 1.97 of 24.49 is 8.04409...%, 8.0440
  // (rounded first it would be 8.0441), which the line's total then applies.
  // A zero source cost takes the stock cost of the product there (none: 0).
  // A lot line whose source has no lot row comes without one, at the
  // warehouse handed over (its cost the line check's stock cost of the
  // product there: none, 0).
  EXPECT_EQ(lineas, (std::vector<std::string>{"L1 1 3.0000 12.5000000000 30.00 0.0000 201 31",
                                              "Z1 1 2.0000 8.0440000000 144.79 300.0000 202 0",
                                              "S1 2 1.0000 0.0000000000 0.00 0.0000 204 0",
                                              "L1 2 1.0000 0.0000000000 0.00 0.0000 205 0"}));
  ASSERT_EQ(ids.size(), 4u);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_lot WHERE tmp_id_det = ?", {ids[3]}), 0);
  data::Recordset lote(
      root(), "SELECT tmp_lote, tmp_cantidad FROM tmp_detalle_lot WHERE tmp_id_det = ?", {ids[0]});
  ASSERT_FALSE(lote.eof());
  EXPECT_EQ(lote[0].str() + " " + lote[1].str(), "A-1 3.0000");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_ser WHERE tmp_id_det = ?", {ids[1]}), 2);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_sel_lot"), 0);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_sel_ser"), 0);
}

// A loaded line whose source has no cost is given the stock cost of its
// product and warehouse by the line's own stock check; a source cost stays.
TEST_F(LegalizacionTest, AZeroSourceCostTakesTheStockCostOfItsProductThere) {
  h.standIn("", "FRMLEGALIZAVSTD");
  const std::string a = std::to_string(ano_);
  root().execute("INSERT INTO movinv_cab_" + a +
                     " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) VALUES "
                     "(21, 1, 'RM', '21', ?, 'Activo')",
                 {fecha_});
  root().execute("INSERT INTO movinv_det_" + a +
                 " (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni) VALUES "
                 "(211, 21, 'P1', 1, 1, 0), (212, 21, 'P1', 1, 1, 7.5)");
  // P1 typed at warehouse 1, whose stock costs 50 a unit.
  auto f = capturar({{"P1", "1", "2"}});
  elegir(h, "RM", "21", 21, {{21, 211, 0, "1", 0, "90", ano_}, {21, 212, 0, "1", 0, "90", ano_}});
  hl::click(*f, "CMDLEGALIZA");
  std::vector<std::string> costos;
  data::Recordset rs(root(),
                     "SELECT tmp_cod, tmp_cosuni FROM tmp_detalle_inv WHERE tmp_id = ? "
                     "ORDER BY tmp_id_det",
                     {f->tmpId()});
  for (; !rs.eof(); rs.moveNext()) costos.push_back(rs[0].str() + " " + rs[1].str());
  EXPECT_EQ(costos, (std::vector<std::string>{"P1 50.0000", "P1 50.0000", "P1 7.5000"}))
      << (h.messages.empty() ? "" : h.messages.back().text);
}

// A lot invoiced from a delivery note is taken from the note's lot row too:
// the picker shows the line with its first lot row and then offers only what
// is left of that lot, voiding the invoice gives the lot row back, and one
// invoice loading the same lot twice cannot take more of it than the lot
// holds: its save is refused.
TEST_F(LegalizacionTest, ALotInvoicedFromANoteIsTakenFromItsLotRowUntilVoided) {
  h.standIn("", "FRMLEGALIZAVSTD", [] { return std::make_unique<FRMLEGALIZAVSTD>(); });
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_controlex, "
      "art_lote, art_serie, art_iva, art_pre_vta1, art_tope_desc) VALUES "
      "(1, 'L1', 'ACEITE', 'F1', 1, 1, 0, '', 80, 100)");
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rem) VALUES "
      "(1, 'RM', 'REMISION', 1)");
  root().execute("DELETE FROM mae_terceros WHERE TER_NIT = ?", {kCliente});
  root().execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (?, 'CLIENTE DEL LOTE')",
                 {kCliente});
  const std::string a = std::to_string(ano_);
  root().execute("DELETE FROM movinv_lot_" + a);
  root().execute("INSERT INTO movinv_cab_" + a +
                     " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_estado) VALUES "
                     "(20, 1, 'RM', '20', ?, ?, 'Activo')",
                 {fecha_, kCliente});
  // The note as its save leaves it: the issue negative, its lots unsigned.
  root().execute(
      "INSERT INTO movinv_det_" + a +
      " (det_id, cab_id, det_cod, det_bod, det_cantidad) VALUES (201, 20, 'L1', 2, -10)");
  root().execute("INSERT INTO movinv_ven_" + a +
                 " (cab_id, det_id, ven_valuni, ven_total) VALUES (20, 201, 80, 800)");
  root().execute("INSERT INTO movinv_lot_" + a +
                 " (lot_id, cab_id, det_id, lot_lote, lot_fecven, lot_cantidad) VALUES "
                 "(31, 20, 201, 'A-1', '2030-01-01', 6), (32, 20, 201, 'B-2', '2030-02-01', 4)");
  // The note's line and lot rows: what each has given up.
  const auto nota = [&] {
    std::vector<std::string> e;
    data::Recordset c(root(), "SELECT cab_estado FROM movinv_cab_" + a + " WHERE cab_id = 20");
    e.push_back(c[0].str());
    data::Recordset d(root(),
                      "SELECT det_cantidad_leg FROM movinv_det_" + a + " WHERE det_id = 201");
    e.push_back(d[0].str());
    data::Recordset l(root(), "SELECT lot_id, lot_leg FROM movinv_lot_" + a +
                                  " WHERE det_id = 201 ORDER BY lot_id");
    for (; !l.eof(); l.moveNext()) e.push_back(l[0].str() + " " + l[1].str());
    return e;
  };
  // The picker as the clerk uses it: the note of the customer chosen, what
  // it offers read, then the edits given.
  std::vector<std::string> ofrecido;
  const auto picker = [&](std::function<void(Form&)> ediciones) {
    h.script("FRMLEGALIZAVSTD", [&ofrecido, ediciones](Form& p) {
      // It opens with no customer chosen: the invoice hands over none.
      EXPECT_EQ(p.combo("Cbocli").listIndex(), -1);
      for (const auto& [control, prefijo] : {std::pair<const char*, std::string>{"CboCom", "RM"},
                                             {"Cbocli", "CLIENTE DEL LOTE"},
                                             {"Cbonum", "20 "}}) {
        const auto& c = p.combo(control);
        for (int i = 0; i < c.listCount(); ++i)
          if (c.list(i).rfind(prefijo, 0) == 0) hl::chooseIndex(p, control, i);
      }
      ofrecido.clear();
      const auto& g = p.grid("TABMOV");
      for (int r = 1; r < g.rows(); ++r)
        ofrecido.push_back(g.textMatrix(r, 3) + " " + g.value(r, 4).toString(3));
      ediciones(p);
    });
  };
  const auto tomar = [](const char* cantidad) {
    return [=](Form& p) {
      EXPECT_TRUE(hl::editCell(p, "TABMOV", 1, 5, cantidad));
      hl::click(p, "CMD-SALVAR");
    };
  };

  auto f = capturar({});
  picker(tomar("3"));
  hl::click(*f, "CMDLEGALIZA");
  EXPECT_EQ(ofrecido, (std::vector<std::string>{"A-1 6.000"}));
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << (h.messages.empty() ? "" : h.messages.back().text);
  pagar(*f, "Contado");
  hl::click(*f, "CMD-SALVAR");
  data::Recordset cab(root(),
                      "SELECT cab_id FROM " + tabla("movinv_cab_") + " WHERE cab_tip = 'FV'");
  ASSERT_FALSE(cab.eof()) << h.messages.back().text;
  const auto cabId = static_cast<std::uint32_t>(cab[0].int64());
  // The invoice names the note it legalised, as the browser shows it.
  data::Recordset legaliza(root(),
                           "SELECT CONCAT(cab_leg_tip, '|', cab_leg_num) FROM " +
                               tabla("movinv_cab_") + " WHERE cab_id = ?",
                           {cabId});
  EXPECT_EQ(legaliza[0].str(), "RM|20");
  // Line and lot row take it unsigned, as a return does.
  EXPECT_EQ(nota(), (std::vector<std::string>{"Factura", "3.0000", "31 3.0000", "32 0.0000"}));
  data::Recordset leg(root(), "SELECT leg_det_id, leg_lot_id, leg_cantidad FROM movinv_leg");
  ASSERT_FALSE(leg.eof());
  EXPECT_EQ(leg[0].str() + " " + leg[1].str() + " " + leg[2].str(), "201 31 3.0000");
  // The ten went out with the note: the invoice's three move nothing more, and
  // the seven not invoiced are not back in stock.
  EXPECT_EQ(
      contar("SELECT det_de_remision FROM " + tabla("movinv_det_") + " WHERE cab_id = ?", {cabId}),
      1);
  EXPECT_EQ(saldo("L1", 2), "-10.0000");

  // The note offers only what is left of the lot, and no more of it.
  auto g = capturar({});
  picker([](Form& p) {
    EXPECT_FALSE(hl::editCell(p, "TABMOV", 1, 5, "3.001"));
    hl::menu(p, "MNU-SALIR");
  });
  hl::click(*g, "CMDLEGALIZA");
  EXPECT_EQ(ofrecido, (std::vector<std::string>{"A-1 3.000"}));

  // Voided, the line and the lot row get back what the invoice took.
  std::string paso;
  ASSERT_TRUE(common::anularDocumento(root(), {1, ano_, cabId, "FAC", "FV", "100", "ana"}, paso));
  EXPECT_EQ(nota(), (std::vector<std::string>{"Activo", "0.0000", "31 0.0000", "32 0.0000"}));
  EXPECT_EQ(saldo("L1", 2), "-10.0000");

  // A capture that already holds 4 of the lot of 6 is offered the 6 the
  // books left, and no more: its own 4 are taken only at the save.
  picker(tomar("4"));
  hl::click(*g, "CMDLEGALIZA");
  EXPECT_EQ(ofrecido, (std::vector<std::string>{"A-1 6.000"}));
  ASSERT_EQ(g->grid("TABMOV").rows(), 2) << (h.messages.empty() ? "" : h.messages.back().text);
  picker([](Form& p) {
    EXPECT_FALSE(hl::editCell(p, "TABMOV", 1, 5, "6.001"));
    hl::menu(p, "MNU-SALIR");
  });
  hl::click(*g, "CMDLEGALIZA");
  EXPECT_EQ(ofrecido, (std::vector<std::string>{"A-1 6.000"}));
  ASSERT_EQ(g->grid("TABMOV").rows(), 2);
  // Another invoice took 7 of the note's line meanwhile: the save is refused
  // naming the line and what is left of it, and the note keeps what it had.
  root().execute("UPDATE movinv_det_" + a + " SET det_cantidad_leg = 7 WHERE det_id = 201");
  pagar(*g, "Contado");
  hl::click(*g, "CMD-SALVAR");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_") + " WHERE cab_tip = 'FV'"), 1);
  ASSERT_FALSE(h.messages.empty());
  EXPECT_NE(h.messages.back().text.find("El producto L1 del documento RM 20 no tiene pendiente la "
                                        "cantidad a legalizar: le quedan 3.000"),
            std::string::npos)
      << h.messages.back().text;
  EXPECT_EQ(nota(), (std::vector<std::string>{"Activo", "7.0000", "31 0.0000", "32 0.0000"}));
  root().execute("UPDATE movinv_det_" + a + " SET det_cantidad_leg = 0 WHERE det_id = 201");
  EXPECT_EQ(nota(), (std::vector<std::string>{"Activo", "0.0000", "31 0.0000", "32 0.0000"}));
}

// The grouping dialog's entry that shows this name (its code sits further
// on, out of sight), chosen as the user chooses it.
void elegirPorNombre(Form& d, const char* lista, const std::string& nombre) {
  const auto& c = d.combo(lista);
  for (int i = 0; i < c.listCount(); ++i)
    if (c.list(i).rfind(nombre, 0) == 0) return hl::chooseIndex(d, lista, i);
  ADD_FAILURE() << nombre << " not in " << lista;
}

// The travel agency's invoice loads a group of notes through the invoice's
// own procedure: those cases run under both forms.
class GrupoRemisionesTest : public LegalizacionTest, public ::testing::WithParamInterface<bool> {
 protected:
  std::shared_ptr<FRMFACTURA> capturarEnLaForma() {
    if (!GetParam()) return capturar({});
    linkageEmpresa().tipo = "zaraveva";
    return capturar<FRMFACTURAAV>({});
  }
  // The grouping dialog as a user leaves it: the group's customer, branch and
  // seller, the notes' condition and the consolidated lines (product,
  // quantity, warehouse, price) in the line file.
  void dialogo(const std::vector<std::tuple<const char*, int, int, int>>& lineas,
               const char* cantidadTexto = nullptr, const char* proyecto = "") {
    h.script("FRMFACSUMAREM", [lineas, cantidadTexto, proyecto](Form&) {
      std::string d = lkLegalizaGrurem().datos.str();
      char cliente[20];
      std::snprintf(cliente, sizeof cliente, "%016lld", kCliente);
      d.replace(5, 16, cliente);
      d.replace(21, 5, "S1   ");
      d.replace(31, 16, "0000000000000077");
      std::string lista = "AND (cb.cab_id=10 OR cb.cab_id=11)|";
      lista.resize(18192, ' ');
      d.replace(47, 18192, lista);
      lkLegalizaGrurem().datos = records::Text<36687>(d);
      const std::string ruta = lkLegalizaGrurem().datos.sub(36432, 256);
      os::KeyedFile wf(ruta.substr(0, ruta.find_last_not_of(' ') + 1), kArchivoGrurem);
      ASSERT_EQ(wf.open(os::OpenMode::Output), "00");
      unsigned id = 0;
      for (const auto& [producto, cantidad, bodega, precio] : lineas) {
        REG_GRUREM_T r;
        reservadosEnCero(r);
        r.linea = ++id;
        r.producto = producto;
        r.cantidad = cantidadTexto ? Decimal::fromString(cantidadTexto) : Decimal(cantidad);
        r.bodega = static_cast<unsigned>(bodega);
        common::detail::setImplied(r.valor, Decimal(precio), 2);
        r.proyecto = proyecto;
        wf.write(*os::encodeRecord(r));
      }
    });
  }
};

// The travel invoice's group: a line's quantity arrives positive with three
// decimals; a dialog whose first list is blank chose nothing, whatever the
// second half holds.
TEST_P(GrupoRemisionesTest, TheTravelGroupReadsItsFirstListAndAPositiveQuantity) {
  if (!GetParam()) GTEST_SKIP() << "the travel invoice's";
  h.standIn("", "FRMFACSUMAREM");
  root().execute("DELETE FROM mae_terceros WHERE TER_NIT = ?", {kCliente});
  root().execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_LPRECIO) VALUES (?, "
      "'CLIENTE DEL GRUPO', 1)",
      {kCliente});
  auto f = capturarEnLaForma();
  h.script("FRMFACSUMAREM", [](Form&) {
    std::string d = lkLegalizaGrurem().datos.str();
    d.replace(47, 18192, std::string(18192, ' '));
    d.replace(18239, 5, "OTRO ");
    lkLegalizaGrurem().datos = records::Text<36687>(d);
  });
  const auto mensajes = h.messages.size();
  hl::click(*f, "CMDSUMAREM");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_EQ(h.messages.size(), mensajes);

  dialogo({{"S1", 2, 2, 50}}, "-2.1234");
  hl::click(*f, "CMDSUMAREM");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << (h.messages.empty() ? "" : h.messages.back().text);
  EXPECT_EQ(f->grid("TABMOV").value(1, 5).toString(4), "2.1230");
}

// The sales invoice's group line takes the line's project from the file;
// the travel invoice's leaves the line project box as it stands.
TEST_P(GrupoRemisionesTest, AGroupLineTakesItsProjectOnlyOnTheSalesInvoice) {
  h.standIn("", "FRMFACSUMAREM");
  root().execute("DELETE FROM mae_terceros WHERE TER_NIT = ?", {kCliente});
  root().execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_LPRECIO) VALUES (?, "
      "'CLIENTE DEL GRUPO', 1)",
      {kCliente});
  auto f = capturarEnLaForma();
  dialogo({{"S1", 2, 2, 50}}, nullptr, "P1");
  hl::click(*f, "CMDSUMAREM");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << (h.messages.empty() ? "" : h.messages.back().text);
  data::Recordset rs(root(), "SELECT tmp_dproy FROM tmp_detalle_inv WHERE tmp_id = ?",
                     {f->tmpId()});
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs["tmp_dproy"].str(), GetParam() ? "" : "P1");
}

INSTANTIATE_TEST_SUITE_P(Formas, GrupoRemisionesTest, ::testing::Values(false, true),
                         [](const auto& i) { return i.param ? "Viajes" : "Factura"; });

// Both invoices' group lines carry the line discount in force, not what the
// box shows: with no line entered, none. The sales invoice's keep the
// product's name, the travel invoice's take the period's concept.
TEST_P(GrupoRemisionesTest, AGroupOfNotesIsLoadedOnceWithItsDiscountAndMarkedWhole) {
  h.standIn("", "FRMFACSUMAREM");
  root().execute("DELETE FROM mae_terceros WHERE TER_NIT = ?", {kCliente});
  root().execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_LPRECIO) VALUES (?, "
      "'CLIENTE DEL GRUPO', 1)",
      {kCliente});
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rem) VALUES "
      "(1, 'RM', 'REMISION', 1)");
  remisiones({{10, ano_, "Activo", {{101, "2.0000"}, {102, "3.0000"}}},
              {11, ano_, "Activo", {{103, "1.0000"}}}});
  dialogo({{"S1", 6, 2, 50}});
  auto f = capturarEnLaForma();
  hl::setup::text(f->text("TxtPorDesc"), "10");  // what a line typed before left
  hl::click(*f, "CMDSUMAREM");
  auto& tabmov = f->grid("TABMOV");
  ASSERT_EQ(tabmov.rows(), 2) << (h.messages.empty() ? "" : h.messages.back().text);
  EXPECT_EQ(tabmov.value(1, 5), Decimal(6));
  EXPECT_EQ(tabmov.value(1, 13), Decimal(0));
  EXPECT_EQ(tabmov.value(1, 14), Decimal(0)) << tabmov.value(1, 14).toString();
  EXPECT_EQ(tabmov.textMatrix(1, 15) == "FACTURA REMISIONES PERIODO", GetParam());
  EXPECT_EQ(f->text("TxtTOTAL").value(), Decimal(300)) << f->text("TxtTOTAL").value().toString();
  const auto antes = h.messages.size();
  hl::click(*f, "CMDSUMAREM");
  ASSERT_EQ(h.messages.size(), antes + 1);
  EXPECT_EQ(h.messages.back().text, "Ya se cargó un grupo de remisiones en esta factura");
  EXPECT_EQ(h.count("FRMFACSUMAREM"), 1);
  pagar(*f, "Contado");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(estado(ano_),
            (std::vector<std::string>{"101 2.0000 FV 100", "102 3.0000 FV 100", "103 1.0000 FV 100",
                                      "10 Factura ", "11 Factura "}));
  // The notes moved the goods; the invoice's line of them moves nothing.
  EXPECT_EQ(contar("SELECT d.det_de_remision FROM " + tabla("movinv_det_") + " d JOIN " +
                   tabla("movinv_cab_") + " c ON c.cab_id = d.cab_id WHERE c.cab_tip = 'FV'"),
            1);
  EXPECT_EQ(saldo("S1", 2), "6.0000");
}

// The group's lines take the percentage an invoice discount left on the
// lines it changed, though the entry boxes were emptied after it; the travel
// invoice's give it to a product whose discount box is locked too.
TEST_P(GrupoRemisionesTest, TheGroupsLinesTakeThePercentageAnInvoiceDiscountLeft) {
  h.standIn("", "FRMFACSUMAREM");
  root().execute("DELETE FROM mae_terceros WHERE TER_NIT = ?", {kCliente});
  root().execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_LPRECIO) VALUES (?, "
      "'CLIENTE DEL GRUPO', 1)",
      {kCliente});
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rem) VALUES "
      "(1, 'RM', 'REMISION', 1)");
  remisiones({{10, ano_, "Activo", {{101, "2.0000"}}}, {11, ano_, "Activo", {{103, "1.0000"}}}});
  dialogo({{"S1", 6, 2, 50}});
  if (GetParam()) linkageEmpresa().tipo = "zaraveva";
  auto f = GetParam() ? capturar<FRMFACTURAAV>({{"S1", "", "1"}}) : capturar({{"S1", "", "1"}});
  auto& tabmov = f->grid("TABMOV");
  ASSERT_EQ(tabmov.rows(), 2) << (h.messages.empty() ? "" : h.messages.back().text);
  h.standIn("", "FrmDescuentoFac");
  h.standIn("", "FrmAutoriza");
  h.script("FrmDescuentoFac", [](Form&) { lkDescuentoFactura().porcentaje = 1000u; });
  h.script("FrmAutoriza", [](Form&) { datosAutorizaAdmin().respuesta = "S"; });
  teskal::testing::elegirDelMenuEmergente(h, *f, "TxtTOTAL", "MnuDesFac");
  ASSERT_EQ(tabmov.value(1, 13), Decimal(10)) << (h.messages.empty() ? "" : h.messages.back().text);
  ASSERT_TRUE(f->text("TxtPorDesc").value().isZero());
  if (GetParam())
    root().execute("UPDATE mae_productos SET art_bloq_desc = 1 WHERE art_codigo = 'S1'");
  hl::click(*f, "CMDSUMAREM");
  ASSERT_EQ(tabmov.rows(), 3) << (h.messages.empty() ? "" : h.messages.back().text);
  EXPECT_EQ(tabmov.value(2, 13), Decimal(10));
  EXPECT_EQ(tabmov.value(2, 14), Decimal(30));
}

// The sales invoice's group lines take the discount percentage of the line
// entered last, though its box was emptied when that line was added.
TEST_F(LegalizacionTest, TheGroupsLinesTakeTheDiscountOfTheLineEnteredLast) {
  h.standIn("", "FRMFACSUMAREM");
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rem) VALUES "
      "(1, 'RM', 'REMISION', 1)");
  remisiones({{10, ano_, "Activo", {{101, "2.0000"}}}, {11, ano_, "Activo", {{103, "1.0000"}}}});
  h.script("FRMFACSUMAREM", [](Form&) {
    std::string d = lkLegalizaGrurem().datos.str();
    char cliente[20];
    std::snprintf(cliente, sizeof cliente, "%016lld", kCliente);
    d.replace(5, 16, cliente);
    d.replace(21, 5, "S1   ");
    d.replace(31, 16, "0000000000000077");
    std::string lista = "AND (cb.cab_id=10 OR cb.cab_id=11)|";
    lista.resize(18192, ' ');
    d.replace(47, 18192, lista);
    lkLegalizaGrurem().datos = records::Text<36687>(d);
    const std::string ruta = lkLegalizaGrurem().datos.sub(36432, 256);
    os::KeyedFile wf(ruta.substr(0, ruta.find_last_not_of(' ') + 1), kArchivoGrurem);
    ASSERT_EQ(wf.open(os::OpenMode::Output), "00");
    REG_GRUREM_T r;
    reservadosEnCero(r);
    r.linea = 1u;
    r.producto = "S1";
    r.cantidad = Decimal(3);
    r.bodega = 2u;
    common::detail::setImplied(r.valor, Decimal(50), 2);
    wf.write(*os::encodeRecord(r));
  });
  root().execute("DELETE FROM mae_terceros WHERE TER_NIT = ?", {kCliente});
  root().execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_LPRECIO) VALUES (?, "
      "'CLIENTE DEL GRUPO', 1)",
      {kCliente});
  root().execute("UPDATE mae_comprobantes SET com_fac_desc = 1 WHERE empresa = 1");
  auto f = capturar({});
  hl::type(*f, "TxtCod", "S1");
  hl::press(*f, vk::kReturn);
  if (f->text("TxtBod").enabled()) {
    hl::type(*f, "TxtBod", "2");
    hl::press(*f, vk::kReturn);
  }
  hl::type(*f, "TxtCantidad", "1");
  hl::press(*f, vk::kReturn);
  hl::type(*f, "TxtPorDesc", "12.5");
  hl::press(*f, vk::kReturn);
  hl::click(*f, "CMDADD");
  auto& tabmov = f->grid("TABMOV");
  ASSERT_EQ(tabmov.rows(), 2) << (h.messages.empty() ? "" : h.messages.back().text);
  ASSERT_TRUE(f->text("TxtPorDesc").value().isZero()) << "the box is emptied by the addition";
  hl::click(*f, "CMDSUMAREM");
  ASSERT_EQ(tabmov.rows(), 3) << (h.messages.empty() ? "" : h.messages.back().text);
  EXPECT_EQ(tabmov.value(2, 13), Decimal::fromString("12.5"));
  // 150 x 12.5 / 100 = 18.75.
  EXPECT_EQ(tabmov.value(2, 14), Decimal::fromString("18.75"));
}

// As after a prior document, the group's load leaves the product box ready:
// a product typed there at once is checked.
TEST_P(GrupoRemisionesTest, AProductTypedRightAfterTheGroupIsChecked) {
  h.standIn("", "FRMFACSUMAREM");
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rem) VALUES "
      "(1, 'RM', 'REMISION', 1)");
  remisiones({{10, ano_, "Activo", {{101, "2.0000"}}}, {11, ano_, "Activo", {{103, "1.0000"}}}});
  dialogo({{"S1", 3, 2, 50}});
  auto f = capturarEnLaForma();
  hl::click(*f, "CMDSUMAREM");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << (h.messages.empty() ? "" : h.messages.back().text);
  ASSERT_EQ(f->focused(), &f->control("TxtCod"));
  hl::type(*f, "TxtCod", "P1");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(f->label("LblNomArt").caption(), "TORNILLO");
  EXPECT_EQ(f->text("TxtCodIva").text(), "19");
}

// A consolidated line whose warehouse fails ends the group there, in the
// sales and the travel invoice alike: the lines before it stay, the rest are
// not loaded, and the save refuses the group left short.
TEST_P(GrupoRemisionesTest, ALineWhoseWarehouseFailsEndsTheGroup) {
  struct Caso {
    const char* nombre;
    std::function<void(FRMFACTURA&)> completar;
    int filas;            // TABMOV rows before the save
    std::string mensaje;  // the save's refusal; "" stored
  };
  const std::string incompleto =
      "La factura no lleva todas las líneas del grupo de remisiones. Ciérrela sin grabar y "
      "cargue el grupo de nuevo";
  const std::vector<Caso> casos = {
      {"the group ends there",
       [](FRMFACTURA& f) {
         EXPECT_FALSE(f.st.retenida);
         EXPECT_TRUE(f.st.porCargar.empty());
       },
       2, incompleto},
  };
  h.standIn("", "FRMFACSUMAREM");
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rem) VALUES "
      "(1, 'RM', 'REMISION', 1)");
  int dialogos = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    ++dialogos;
    root().execute("DELETE FROM tmp_cabeza");
    root().execute("DELETE FROM " + tabla("movinv_cab_") + " WHERE cab_id IN (10, 11)");
    root().execute("DELETE FROM " + tabla("movinv_det_") + " WHERE cab_id IN (10, 11)");
    remisiones({{10, ano_, "Activo", {{101, "2.0000"}}}, {11, ano_, "Activo", {{103, "1.0000"}}}});
    // The second consolidated line leaves from a warehouse the company lacks.
    dialogo({{"P1", 2, 2, 50}, {"P1", 1, 9, 50}, {"P1", 3, 2, 50}});
    auto f = capturarEnLaForma();
    hl::click(*f, "CMDSUMAREM");
    auto& tabmov = f->grid("TABMOV");
    ASSERT_EQ(tabmov.rows(), 2);
    EXPECT_EQ(tabmov.value(1, 5), Decimal(2));
    ASSERT_FALSE(h.messages.empty());
    EXPECT_EQ(h.messages.back().text, "** No Existe la Bodega o No está autorizado a su uso **");
    EXPECT_EQ(f->text("TxtCod").text(), "P1");
    EXPECT_EQ(f->text("TxtCantidad").value(), Decimal(1));
    c.completar(*f);
    ASSERT_EQ(tabmov.rows(), c.filas) << h.messages.back().text;
    pagar(*f, "Contado");
    const auto antes = h.messages.size();
    hl::click(*f, "CMD-SALVAR");
    if (c.mensaje.empty()) {
      EXPECT_EQ(estado(ano_), (std::vector<std::string>{"101 2.0000 FV 100", "103 1.0000 FV 100",
                                                        "10 Factura ", "11 Factura "}));
      continue;
    }
    std::string dichos;
    for (std::size_t i = antes; i < h.messages.size(); ++i) dichos += h.messages[i].text + "|";
    EXPECT_NE(dichos.find(c.mensaje), std::string::npos) << dichos;
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(estado(ano_), (std::vector<std::string>{"101 0.0000  ", "103 0.0000  ", "10 Activo ",
                                                      "11 Activo "}));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_") + " WHERE cab_tip = 'FV'"), 0);
    // Closed without saving, as the message says.
    hl::menu(*f, "MNU-SALIR");
    ASSERT_FALSE(f->isOpen());
  }
  // One group per invoice: the dialog was called once for each capture.
  EXPECT_EQ(h.count("FRMFACSUMAREM"), dialogos);
}

// A consolidated line removed after the load leaves the group short of what
// its save marks: the save refuses and marks nothing; a typed line removed
// leaves the group whole.
TEST_P(GrupoRemisionesTest, AConsolidatedLineRemovedLeavesTheGroupUnmarked) {
  struct Caso {
    const char* nombre;
    bool tecleada;  // a typed line added after the group, and that one removed
    std::string mensaje;
    std::vector<std::string> estado;
  };
  const std::vector<Caso> casos = {
      {"consolidated line removed",
       false,
       "La factura no lleva todas las líneas del grupo de remisiones. Ciérrela sin grabar y "
       "cargue el grupo de nuevo",
       {"101 0.0000  ", "103 0.0000  ", "10 Activo ", "11 Activo "}},
      {"typed line removed",
       true,
       "",
       {"101 2.0000 FV 100", "103 1.0000 FV 100", "10 Factura ", "11 Factura "}},
  };
  h.standIn("", "FRMFACSUMAREM");
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rem) VALUES "
      "(1, 'RM', 'REMISION', 1)");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    root().execute("DELETE FROM tmp_cabeza");
    root().execute("DELETE FROM " + tabla("movinv_cab_") + " WHERE cab_id IN (10, 11)");
    root().execute("DELETE FROM " + tabla("movinv_det_") + " WHERE cab_id IN (10, 11)");
    remisiones({{10, ano_, "Activo", {{101, "2.0000"}}}, {11, ano_, "Activo", {{103, "1.0000"}}}});
    dialogo({{"P1", 2, 2, 50}, {"S1", 1, 2, 50}});
    auto f = capturarEnLaForma();
    hl::click(*f, "CMDSUMAREM");
    auto& tabmov = f->grid("TABMOV");
    ASSERT_EQ(tabmov.rows(), 3) << (h.messages.empty() ? "" : h.messages.back().text);
    int quitada = 2;
    if (c.tecleada) {
      hl::type(*f, "TxtCod", "S1");
      hl::press(*f, vk::kReturn);
      hl::type(*f, "TxtCantidad", "1");
      hl::press(*f, vk::kReturn);
      hl::click(*f, "CMDADD");
      ASSERT_EQ(tabmov.rows(), 4) << h.messages.back().text;
      quitada = 3;
    }
    hl::clickCell(*f, "TABMOV", quitada, 1);
    h.answers.push_back(mb::kYes);
    hl::click(*f, "CMDRET");
    ASSERT_EQ(tabmov.rows(), quitada);
    pagar(*f, "Contado");
    const auto antes = h.messages.size();
    hl::click(*f, "CMD-SALVAR");
    EXPECT_EQ(estado(ano_), c.estado);
    if (c.mensaje.empty()) continue;
    std::string dichos;
    for (std::size_t i = antes; i < h.messages.size(); ++i) dichos += h.messages[i].text + "|";
    EXPECT_NE(dichos.find(c.mensaje), std::string::npos) << dichos;
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_") + " WHERE cab_tip = 'FV'"), 0);
    hl::menu(*f, "MNU-SALIR");
    ASSERT_FALSE(f->isOpen());
  }
}

// Orders grouped in the real dialog, whose stock check ticks the lines with
// stock: the invoice marks the order lines it bills, an order is invoiced
// once nothing of it is left, and the next group offers only the rest.
TEST_F(LegalizacionTest, AGroupOfOrdersMarksOnlyTheLinesTheInvoiceBills) {
  h.standIn("", "FRMFACSUMAREM", [] { return std::make_unique<FRMFACSUMAREM>(); });
  root().execute("DELETE FROM mae_terceros WHERE TER_NIT = ?", {kCliente});
  root().execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (?, 'CLIENTE PEDIDOS')",
                 {kCliente});
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_pedc) VALUES "
      "(1, 'PC', 'PEDIDO DE CLIENTE', 1)");
  conSucursalYVendedor();
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_controlex, "
      "art_iva, art_pre_vta1, art_tope_desc) VALUES (1, 'P2', 'ARANDELA', 'F1', 1, '', 20, 100)");
  struct Linea {
    long long det, cab;
    const char* producto;
    int cantidad, venta;
  };
  // P1 has 10 units in warehouse 1; P2 none.
  const std::vector<Linea> lineas = {
      {201, 20, "P1", 4, 400}, {202, 20, "P2", 2, 40}, {211, 21, "P1", 3, 300}};
  for (long long cab : {20, 21})
    root().execute("INSERT INTO " + tabla("movinv_cab_") +
                       " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_estado) VALUES "
                       "(?, 1, 'PC', ?, ?, ?, 'Activo')",
                   {cab, std::to_string(cab), fecha_, kCliente});
  for (const Linea& l : lineas) {
    root().execute("INSERT INTO " + tabla("movinv_det_") +
                       " (det_id, cab_id, det_cod, det_bod, det_cantidad) VALUES (?, ?, ?, 1, ?)",
                   {l.det, l.cab, l.producto, l.cantidad});
    root().execute("INSERT INTO " + tabla("movinv_ven_") +
                       " (cab_id, det_id, ven_cod, ven_total) VALUES (?, ?, ?, ?)",
                   {l.cab, l.det, l.producto, l.venta});
  }
  const auto pedidos = [&] {
    std::vector<std::string> e;
    data::Recordset d(root(), "SELECT det_id, det_cantidad_leg FROM " + tabla("movinv_det_") +
                                  " WHERE cab_id IN (20, 21) ORDER BY det_id");
    for (; !d.eof(); d.moveNext()) e.push_back(d[0].str() + " " + d[1].str());
    data::Recordset c(root(), "SELECT cab_id, cab_estado FROM " + tabla("movinv_cab_") +
                                  " WHERE cab_id IN (20, 21) ORDER BY cab_id");
    for (; !c.eof(); c.moveNext()) e.push_back(c[0].str() + " " + c[1].str());
    return e;
  };
  // The dialog as a clerk uses it: the order type, the customer, every
  // pending order marked and each consolidated line's warehouse chosen, which
  // checks its stock; what it listed and consolidated, in `vistos`.
  std::vector<std::string> vistos;
  const auto dialogo = [&](Form& d) {
    auto& com = d.combo("CboCom");
    for (int i = 0; i < com.listCount(); ++i)
      if (com.list(i).rfind("PC", 0) == 0) hl::chooseIndex(d, "CboCom", i);
    hl::type(d, "TXTNIT", std::to_string(kCliente));
    hl::press(d, vk::kReturn);
    elegirPorNombre(d, "CboSuc", "PRINCIPAL");
    elegirPorNombre(d, "CboVen", "VENDEDOR DEL GRUPO");
    const auto& docs = d.grid("TABMOV");
    for (int r = 1; r < docs.rows(); ++r) {
      vistos.push_back("doc " + docs.textMatrix(r, 1));
      EXPECT_TRUE(hl::editCell(d, "TABMOV", r, 4, "1"));
    }
    const auto& det = d.grid("TABMOV1");
    for (int r = 1; r < det.rows(); ++r) {
      EXPECT_TRUE(hl::editCell(d, "TABMOV1", r, 3, "1"));
      vistos.push_back(det.textMatrix(r, 0) + " " + det.value(r, 2).toString(0) + " " +
                       det.textMatrix(r, 4));
    }
    h.answers.push_back(mb::kYes);
    hl::click(d, "CMD-SALVAR");
    EXPECT_FALSE(d.isOpen());
  };
  const auto facturar = [&] {
    vistos.clear();
    h.script("FRMFACSUMAREM", dialogo);
    auto f = capturar({});
    hl::click(*f, "CMDSUMAREM");
    std::vector<std::string> cargadas;
    const auto& tabmov = f->grid("TABMOV");
    for (int r = 1; r < tabmov.rows(); ++r)
      cargadas.push_back(tabmov.textMatrix(r, 1) + " " + tabmov.value(r, 5).toString(0));
    pagar(*f, "Contado");
    const auto antes = h.messages.size();
    hl::click(*f, "CMD-SALVAR");
    EXPECT_FALSE(f->isOpen()) << (h.messages.size() > antes ? h.messages.back().text : "");
    return cargadas;
  };

  // P2 is short: its line stays out of the invoice and pending in its order.
  EXPECT_EQ(facturar(), (std::vector<std::string>{"P1 7"}));
  EXPECT_EQ(vistos, (std::vector<std::string>{"doc 20", "doc 21", "P1 7 1", "P2 2 0"}));
  EXPECT_EQ(pedidos(), (std::vector<std::string>{"201 4.0000", "202 0.0000", "211 3.0000",
                                                 "20 Activo", "21 Factura"}));
  // Stock for P2 comes in; the next group offers order 20 with P2 alone.
  root().execute("INSERT INTO " + tabla("movinv_det_") +
                 " (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total) VALUES (1, "
                 "'P2', 1, 5, 10, 50)");
  EXPECT_EQ(facturar(), (std::vector<std::string>{"P2 2"}));
  EXPECT_EQ(vistos, (std::vector<std::string>{"doc 20", "P2 2 1"}));
  EXPECT_EQ(pedidos(), (std::vector<std::string>{"201 4.0000", "202 2.0000", "211 3.0000",
                                                 "20 Factura", "21 Factura"}));
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_leg"), 3);
}

// Every line of the group short of stock: the dialog hands over no line, and
// the invoice, billing only what was typed, leaves the orders as they were.
TEST_F(LegalizacionTest, AGroupWhoseLinesAllLackStockMarksNothing) {
  h.standIn("", "FRMFACSUMAREM", [] { return std::make_unique<FRMFACSUMAREM>(); });
  root().execute("DELETE FROM mae_terceros WHERE TER_NIT = ?", {kCliente});
  root().execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (?, 'CLIENTE PEDIDOS')",
                 {kCliente});
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_pedc) VALUES "
      "(1, 'PC', 'PEDIDO DE CLIENTE', 1)");
  conSucursalYVendedor();
  root().execute("INSERT INTO " + tabla("movinv_cab_") +
                     " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_estado) VALUES "
                     "(20, 1, 'PC', '20', ?, ?, 'Activo')",
                 {fecha_, kCliente});
  root().execute("INSERT INTO " + tabla("movinv_det_") +
                 " (det_id, cab_id, det_cod, det_bod, det_cantidad) VALUES (201, 20, 'P1', 1, 12)");
  root().execute("INSERT INTO " + tabla("movinv_ven_") +
                 " (cab_id, det_id, ven_cod, ven_total) VALUES (20, 201, 'P1', 120)");
  h.script("FRMFACSUMAREM", [&](Form& d) {
    auto& com = d.combo("CboCom");
    for (int i = 0; i < com.listCount(); ++i)
      if (com.list(i).rfind("PC", 0) == 0) hl::chooseIndex(d, "CboCom", i);
    hl::type(d, "TXTNIT", std::to_string(kCliente));
    hl::press(d, vk::kReturn);
    elegirPorNombre(d, "CboSuc", "PRINCIPAL");
    elegirPorNombre(d, "CboVen", "VENDEDOR DEL GRUPO");
    ASSERT_EQ(d.grid("TABMOV").rows(), 2);
    EXPECT_TRUE(hl::editCell(d, "TABMOV", 1, 4, "1"));
    EXPECT_TRUE(hl::editCell(d, "TABMOV1", 1, 3, "1"));
    EXPECT_EQ(d.grid("TABMOV1").textMatrix(1, 4), "0");  // 12 wanted, 10 in stock
    h.answers.push_back(mb::kYes);
    hl::click(d, "CMD-SALVAR");
  });
  auto f = capturar({});
  hl::click(*f, "CMDSUMAREM");
  ASSERT_EQ(h.count("FRMFACSUMAREM"), 1);
  ASSERT_EQ(f->grid("TABMOV").rows(), 1);
  hl::type(*f, "TxtCod", "S1");
  hl::press(*f, vk::kReturn);
  hl::type(*f, "TxtCantidad", "1");
  hl::press(*f, vk::kReturn);
  hl::click(*f, "CMDADD");
  pagar(*f, "Contado");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen()) << h.messages.back().text;
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_") + " WHERE cab_tip = 'FV'"), 1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_") +
                   " WHERE cab_id = 20 AND cab_estado = 'Activo'"),
            1);
  EXPECT_EQ(contar("SELECT det_cantidad_leg FROM " + tabla("movinv_det_") + " WHERE det_id = 201"),
            0);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_leg"), 0);
}

TEST_F(LegalizacionTest, AGroupLeftByACaptureClosedWithoutSavingIsNotTheNextOnes) {
  remisiones({{10, ano_, "Activo", {{101, "2.0000"}}}});
  std::string d = std::string(47, ' ') + "AND (cb.cab_id=10)|";
  d.resize(36687, ' ');
  lkLegalizaGrurem().datos = records::Text<36687>(d);
  auto f = capturar({{"S1", "2", "1"}});
  const auto& g = lkLegalizaGrurem().datos;
  EXPECT_TRUE(g.sub(48, 18192 * 2).find_first_not_of(' ') == std::string::npos);
  EXPECT_EQ(g.sub(36432, 256), lkLegaliza().datos.sub(85, 256));
  EXPECT_FALSE(lkLegaliza().datos.sub(85, 256).find_first_not_of(' ') == std::string::npos);
  pagar(*f, "Contado");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(estado(ano_), (std::vector<std::string>{"101 0.0000  ", "10 Activo "}));
}

TEST_F(LegalizacionTest, WhatWasInvoicedMeanwhileOrCannotBeReadIsRefusedAndNothingStays) {
  struct Caso {
    const char* nombre;
    const char* estadoPrevio;
    const char* legalizado;  // det_cantidad_leg of line 101 before the save
    std::string actual;
    std::string mensaje;
  };
  const std::vector<Caso> casos = {
      {"ya facturada", "Factura", "0", "AND (cb.cab_id=10)|",
       "El documento a legalizar ya fue facturado"},
      {"anulada", "Anulado", "0", "AND (cb.cab_id=10)|",
       "El documento a legalizar ya fue facturado"},
      {"legalizada de más", "Activo", "9", "AND (cb.cab_id=10)|",
       "El documento a legalizar ya fue facturado"},
      {"que no existe", "Activo", "0", "AND (cb.cab_id=10 OR cb.cab_id=77)|",
       "El documento a legalizar ya fue facturado"},
      {"condición de otra forma", "Activo", "0", "AND (cb.cab_id=10) OR 1=1|",
       "La selección de documentos a legalizar no es válida"},
      // The group's line was taken by another invoice after the consolidation.
      {"línea tomada entretanto", "Activo", "2", "AND (cb.cab_id=10)| AND dt.det_id IN (101)|",
       "El documento a legalizar ya fue facturado"},
      {"línea de otro documento", "Activo", "0", "AND (cb.cab_id=10)| AND dt.det_id IN (999)|",
       "El documento a legalizar ya fue facturado"},
      {"líneas de otra forma", "Activo", "0", "AND (cb.cab_id=10)| AND 1=1|",
       "La selección de documentos a legalizar no es válida"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    root().execute("DELETE FROM tmp_cabeza");
    root().execute("DELETE FROM " + tabla("movinv_cab_") + " WHERE cab_id >= 10");
    root().execute("DELETE FROM " + tabla("movinv_det_") + " WHERE cab_id >= 10");
    remisiones({{10, ano_, c.estadoPrevio, {{101, "-2.0000"}}}});
    root().execute(
        "UPDATE " + tabla("movinv_det_") + " SET det_cantidad_leg = ? WHERE det_id = 101",
        {c.legalizado});
    grupo(c.actual, "AND (cb.cab_id=0)|");
    const auto antes = h.messages.size();
    EXPECT_EQ(guardar(), 0);
    ASSERT_EQ(h.messages.size(), antes + 1);
    EXPECT_NE(h.messages.back().text.find(c.mensaje), std::string::npos) << h.messages.back().text;
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_leg"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movctb_cab_")), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_det_") +
                         " WHERE det_id = 101 AND det_cantidad_leg = ? AND det_com_leg = ''",
                     {c.legalizado}),
              1);
  }
}

TEST_F(FrmFacturaGrabarTest, PatientDataIsStoredForAHealthCompanyOnly) {
  struct Caso {
    const char* tipo;
    std::string datos;
    std::string fila;  // "" no row
  };
  std::string nombre(202, ' ');
  nombre.replace(64, 10, "Ana Rivera");
  nombre.replace(194, 8, "20250314");
  std::string todo = std::string("0000000000000011") + "0000000000000022" + "0000000000000033" +
                     "0000000000000044";
  todo.resize(202, ' ');
  // A signed id as a loader writes it: below zero it is no id.
  std::string negativo = "-000000000000005" + std::string(48, '0');
  negativo.resize(202, ' ');
  std::string otroNegativo = negativo;
  otroNegativo.replace(16, 16, "0000000000000022");
  // The name and history as the dialog left them, leading blanks included.
  std::string sangrado(202, ' ');
  sangrado.replace(64, 12, "  Ana Rivera");
  sangrado.replace(164, 5, " H-77");
  const std::vector<Caso> casos = {
      {"Quorvantis", nombre, "0 0 0 0 Ana Rivera 2025-03-14"},
      {"Quorvantis", sangrado, "0 0 0 0 [  Ana Rivera] [ H-77] 0000-00-00"},
      {"Quorvantis", todo, "11 22 33 44  0000-00-00"},
      {"Quorvantis", std::string(202, ' '), ""},
      {"Quorvantis", negativo, ""},
      {"Quorvantis", otroNegativo, "0 22 0 0  0000-00-00"},
      {"General", nombre, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + " " + c.fila);
    root().execute("DELETE FROM tmp_cabeza");
    linkageEmpresa().tipo = c.tipo;
    auto f = capturar({{"S1", "2", "1"}});
    lkQuorvantis().datos = records::Text<202>(c.datos);  // as the dialog leaves it
    pagar(*f, "Contado");
    hl::click(*f, "CMD-SALVAR");
    ASSERT_FALSE(f->isOpen()) << h.messages.back().text;
    data::Recordset p(root(),
                      "SELECT q.quov_eps, q.quov_clinica, q.quov_doctor, q.quov_paciente, "
                      "q.quov_paciente_nom, IFNULL(q.quov_fec_cirugia, ''), q.quov_tdoc, "
                      "q.quov_ndoc, q.cab_ano, q.quov_fdoc = c.cab_fec, q.quov_historia FROM " +
                          tabla("movinv_quorvantis_") + " q JOIN " + tabla("movinv_cab_") +
                          " c ON c.cab_id = q.cab_id");
    if (c.fila.empty()) {
      EXPECT_TRUE(p.eof());
    } else {
      ASSERT_FALSE(p.eof());
      const std::string nombre = p[4].str(), historia = p[10].str();
      EXPECT_EQ(p[0].str() + " " + p[1].str() + " " + p[2].str() + " " + p[3].str() + " " +
                    (historia.empty() ? nombre : "[" + nombre + "] [" + historia + "]") + " " +
                    p[5].str(),
                c.fila);
      EXPECT_EQ(p[6].str() + " " + p[7].str() + " " + p[8].str() + " " + p[9].str(),
                "FV 100 " + std::to_string(ano_) + " 1");
    }
    root().execute("DELETE FROM " + tabla("movinv_quorvantis_"));
    root().execute("DELETE FROM " + tabla("movinv_cab_") + " WHERE cab_tip = 'FV'");
    root().execute("DELETE FROM movinv_rel_facturas");
    root().execute("DELETE FROM " + tabla("movctb_cab_"));
    root().execute("UPDATE mae_comprobantes SET com_prox = 100 WHERE com_cod = 'FV'");
  }
  linkageEmpresa().tipo = "";
  lkQuorvantis().clear();
}

TEST_F(FrmFacturaGrabarTest, ALineCommentIsStoredAsThePrintLinesOfTheTypesWidth) {
  root().execute(
      "UPDATE mae_comprobantes SET com_use_kwx = 1, com_kwx_ancho = 1.5 WHERE "
      "com_cod = 'FV'");
  auto f = capturar({{"S1", "2", "1"}, {"P1", "1", "1"}});
  const std::string comentario =
      "Servicio de mantenimiento preventivo del equipo con cambio de filtros, revisión "
      "eléctrica y prueba de funcionamiento durante dos horas; incluye el informe 'técnico'";
  root().execute("UPDATE tmp_detalle_inv SET tmp_comenta = ? WHERE tmp_cod = 'S1'", {comentario});
  pagar(*f, "Contado");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen()) << h.messages.back().text;
  std::vector<std::string> lineas;
  // Each stored line is the 250-character line, trailing blanks included.
  data::Recordset rs(root(), "SELECT RTRIM(k.kwx_com), d.det_cod, CHAR_LENGTH(k.kwx_com) FROM " +
                                 tabla("movinv_kwx_") + " k JOIN " + tabla("movinv_det_") +
                                 " d ON d.det_id = k.det_id WHERE d.det_cod = 'S1' ORDER BY "
                                 "k.kwx_id");
  std::string junto;
  for (; !rs.eof(); rs.moveNext()) {
    EXPECT_EQ(rs[1].str(), "S1");
    EXPECT_EQ(rs[2].int64(), 250);
    EXPECT_LE(forms::textWidth(rs[0].str(), 8), 1.5 * 1440);
    if (!junto.empty()) junto += ' ';
    junto += rs[0].str();
    lineas.push_back(rs[0].str());
  }
  EXPECT_GT(lineas.size(), 2u);
  EXPECT_EQ(junto, comentario);
}

// A blank comment is stored as "_" and printed so; a long one keeps its
// first 500 characters (150 on the line itself); a share's value is stored
// without its sign.
TEST_F(FrmFacturaGrabarTest, ALineConceptIsAnUnderscoreWhenBlankAndItsFirst500Characters) {
  root().execute(
      "UPDATE mae_comprobantes SET com_use_kwx = 1, com_kwx_ancho = 0 WHERE "
      "com_cod = 'FV'");
  auto f = capturar({{"P1", "1", "2"}, {"S1", "2", "1"}});
  root().execute("UPDATE tmp_detalle_inv SET tmp_comenta = '' WHERE tmp_cod = 'P1'");
  root().execute("UPDATE tmp_detalle_inv SET tmp_comenta = ? WHERE tmp_cod = 'S1'",
                 {std::string(800, 'c')});
  root().execute(
      "INSERT INTO tmp_detalle_proy (tmp_id, tmp_id_det, tmp_cuenta, tmp_cod_proy, tmp_nit, "
      "tmp_valor) SELECT tmp_id, tmp_id_det, '413501  ', 'PR1  ', 0, -250 FROM tmp_detalle_inv "
      "WHERE tmp_id = ? AND tmp_cod = 'P1'",
      {f->tmpId()});
  pagar(*f, "Contado");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen()) << h.messages.back().text;
  const auto filas = [&](const std::string& sql) {
    std::vector<std::string> r;
    for (data::Recordset rs(root(), sql); !rs.eof(); rs.moveNext())
      r.push_back(rs[0].str() + "|" + rs[1].str() + "|" + rs[2].str());
    return r;
  };
  EXPECT_EQ(filas("SELECT d.det_cod, CHAR_LENGTH(d.det_comenta), LEFT(v.ven_concepto, 3) FROM " +
                  tabla("movinv_det_") + " d JOIN " + tabla("movinv_ven_") +
                  " v ON v.det_id = d.det_id ORDER BY d.det_id"),
            (std::vector<std::string>{"P1|0|_", "S1|150|ccc"}));
  EXPECT_EQ(filas("SELECT d.det_cod, CHAR_LENGTH(v.ven_concepto), COUNT(k.kwx_id) FROM " +
                  tabla("movinv_det_") + " d JOIN " + tabla("movinv_ven_") +
                  " v ON v.det_id = d.det_id LEFT JOIN " + tabla("movinv_kwx_") +
                  " k ON k.det_id = d.det_id GROUP BY d.det_id ORDER BY d.det_id"),
            (std::vector<std::string>{"P1|1|1", "S1|500|2"}));
  EXPECT_EQ(filas("SELECT CONCAT('[', man_cuenta, ']'), CONCAT('[', man_proy, ']'), man_valor "
                  "FROM " +
                  tabla("movinv_man_")),
            (std::vector<std::string>{"[413501]|[PR1]|250.00"}));
}

TEST_F(FrmFacturaGrabarTest, CommentLinesAreCutAtTheWidthAndAt250Characters) {
  struct Caso {
    const char* nombre;
    std::string texto;
    const char* ancho;
    std::vector<std::size_t> largos;
  };
  const std::vector<Caso> casos = {
      {"en blanco", "     ", "2", {}},
      {"corto", "Entrega en portería", "2", {19}},
      {"sin ancho, por 250", std::string(600, 'x'), "0", {250, 250, 100}},
      {"palabra más larga que 250", std::string(300, 'y'), "99", {250, 50}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::vector<std::size_t> largos;
    for (const std::string& l :
         grabar::pasos::lineasComentario(c.texto, Decimal::fromString(c.ancho)))
      largos.push_back(records::decodeUtf8(l).size());
    EXPECT_EQ(largos, c.largos);
  }
}

// The quota flag alone decides: a customer never validated leaves the form's
// initial flag and its available quota of 0, so a credit sale needs the
// authorisation too.
TEST_F(FrmFacturaGrabarTest, ACreditBeyondTheLimitIsSavedOnlyWithAnAuthorisation) {
  struct Caso {
    const char* respuesta;
    bool validado;
  };
  for (const Caso c : {Caso{"N", true}, Caso{"S", true}, Caso{"N", false}, Caso{"S", false}}) {
    const char* respuesta = c.respuesta;
    SCOPED_TRACE(std::string(respuesta) + (c.validado ? " validado" : " sin validar"));
    h.standIn("", "FrmAutoriza", [respuesta] {
      datosAutorizaAdmin().respuesta = respuesta;
      return std::make_unique<Form>("FrmAutoriza");
    });
    root().execute("DELETE FROM tmp_cabeza");
    auto f = capturar({{"S1", "2", "3"}});
    pagar(*f, "Crédito");
    f->st.cupo = true;
    if (!c.validado) f->st.clienteValidado = 0;
    // the customer's credit left, or the form's initial caption
    hl::setup::value(f->text("LblCupoDisp"), Decimal(c.validado ? 100 : 0));
    const auto antes = h.messages.size();
    const std::string guardadas =
        "SELECT COUNT(*) FROM " + tabla("movinv_cab_") + " WHERE cab_tip = 'FV'";
    const auto previas = contar(guardadas);
    hl::click(*f, "CMD-SALVAR");
    ASSERT_GT(h.messages.size(), antes);
    EXPECT_EQ(h.messages[antes].text, "Cliente sin Cupo de crédito disponible para esta compra");
    EXPECT_EQ(h.messages[antes].title, "TeskalERP - Valida Cupo de crédito");
    EXPECT_EQ(contar(guardadas) - previas, std::string(respuesta) == "S" ? 1 : 0);
    EXPECT_EQ(f->isOpen(), std::string(respuesta) == "N");
    if (f->isOpen()) f->close();
  }
}

TEST_F(FrmFacturaGrabarTest, SerialsLotsAndProjectsGoWithTheirLinesAndTheSaleByProject) {
  auto f = capturar({{"P1", "1", "2"}, {"S1", "2", "1"}});
  const long long tmp = f->tmpId();
  root().execute("UPDATE tmp_detalle_inv SET tmp_ser = 1, tmp_lot = 1 WHERE tmp_cod = 'P1'");
  root().execute("UPDATE tmp_detalle_inv SET tmp_dproy = 'PR1' WHERE tmp_cod = 'S1'");
  root().execute(
      "INSERT INTO tmp_detalle_ser (tmp_id, tmp_id_det, tmp_serie, tmp_marca) SELECT tmp_id, "
      "tmp_id_det, s.serie, 'ACME' FROM tmp_detalle_inv, (SELECT 'SN-1' AS serie UNION ALL "
      "SELECT 'SN-2') s WHERE tmp_id = ? AND tmp_cod = 'P1'",
      {tmp});
  root().execute(
      "INSERT INTO tmp_detalle_lot (tmp_id, tmp_id_det, tmp_lote, tmp_fecven, tmp_cantidad) "
      "SELECT tmp_id, tmp_id_det, 'L-77', '2030-01-31', 2 FROM tmp_detalle_inv WHERE tmp_id = ? "
      "AND tmp_cod = 'P1'",
      {tmp});
  root().execute(
      "INSERT INTO tmp_detalle_proy (tmp_id, tmp_id_det, tmp_cuenta, tmp_cod_proy, tmp_nit, "
      "tmp_valor) SELECT tmp_id, tmp_id_det, '413501', p.proy, 0, 25 FROM tmp_detalle_inv, "
      "(SELECT 'PR1' AS proy UNION ALL SELECT 'PR2') p WHERE tmp_id = ? AND tmp_cod = 'S1'",
      {tmp});
  pagar(*f, "Contado");
  hl::click(*f, "CMD-SALVAR");
  data::Recordset cab(root(),
                      "SELECT cab_id FROM " + tabla("movinv_cab_") + " WHERE cab_tip = 'FV'");
  ASSERT_FALSE(cab.eof()) << h.messages.back().text;
  const long long cabId = cab[0].int64();
  const auto filas = [&](const std::string& sql) {
    std::vector<std::string> r;
    data::Recordset rs(root(), sql, {cabId});
    for (; !rs.eof(); rs.moveNext()) {
      std::string t;
      for (std::size_t i = 0; i < rs.fieldCount(); ++i) {
        if (i) t += ' ';
        t += rs[i].str();
      }
      r.push_back(t);
    }
    return r;
  };
  EXPECT_EQ(filas("SELECT d.det_cod, s.ser_serie, s.ser_marca FROM " + tabla("movinv_ser_") +
                  " s JOIN " + tabla("movinv_det_") +
                  " d ON d.det_id = s.det_id WHERE s.cab_id = ? ORDER BY s.ser_id"),
            (std::vector<std::string>{"P1 SN-1 ACME", "P1 SN-2 ACME"}));
  EXPECT_EQ(filas("SELECT d.det_cod, l.lot_lote, l.lot_fecven, l.lot_cantidad FROM " +
                  tabla("movinv_lot_") + " l JOIN " + tabla("movinv_det_") +
                  " d ON d.det_id = l.det_id WHERE l.cab_id = ?"),
            (std::vector<std::string>{"P1 L-77 2030-01-31 2.0000"}));
  EXPECT_EQ(filas("SELECT d.det_cod, m.man_proy, m.man_valor FROM " + tabla("movinv_man_") +
                  " m JOIN " + tabla("movinv_det_") +
                  " d ON d.det_id = m.det_id WHERE m.cab_id = ? ORDER BY m.man_proy"),
            (std::vector<std::string>{"S1 PR1 25.00", "S1 PR2 25.00"}));
  EXPECT_EQ(lineasCompletas(root(), std::to_string(ano_), cabId),
            (std::vector<std::string>{
                "110505 288.00 0.00 S1  CXC TOTAL FACTURA 1",
                "413501 0.00 200.00 S1  ST SUBTOTAL VENTA 1",
                "413501 0.00 50.00 S1 PR1 ST SUBTOTAL VENTA 1",
                "240801 0.00 38.00 S1  IV IVA GENERADO 1",
                "143501 0.00 100.00 S1  IN DESCARGA INVENTARIO 1",
                "613501 100.00 0.00 S1  CS CAUSA COSTO DE VENTAS 1",
            }));

  // Voided and deleted as the sales desk does: its voucher voided with it,
  // then no row of it left in any table of the schema (serials, lots,
  // projects, payments and its registry row included).
  std::string numero;
  {
    data::Recordset rs(root(), "SELECT cab_num FROM " + tabla("movinv_cab_") + " WHERE cab_id = ?",
                       {cabId});
    numero = rs[0].str();
  }
  const auto hecho =
      teskal::testing::anularYEliminarVenta(root(), {.empresa = 1,
                                                     .anio = ano_,
                                                     .id = static_cast<std::uint32_t>(cabId),
                                                     .clase = "FAC",
                                                     .tipo = "FV",
                                                     .numero = numero,
                                                     .usuario = "ana"});
  EXPECT_EQ(hecho.cabecera, "Anulado");
  EXPECT_EQ(hecho.comprobantes, "Anulado");
  EXPECT_EQ(teskal::testing::filasEnElEsquema(root(), ano_, cabId), std::vector<std::string>{});
  data::Recordset rel(root(), "SELECT COUNT(*) FROM movinv_rel_facturas WHERE cab_id = ?", {cabId});
  EXPECT_EQ(rel[0].int64(), 0);
}

// Every totals row the posting totals give is a voucher line, one of amount 0
// (a product given away, on its own income account) as 0.00 on both sides.
TEST_F(FrmFacturaGrabarTest, ATotalsRowOfAmountZeroIsPostedAsALineOfZero) {
  root().execute(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_ingreso) VALUES "
      "(1, 'F3', 'OBSEQUIOS', '413599')");
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_controlex, "
      "art_iva, art_pre_vta1, art_tope_desc) VALUES (1, 'Z1', 'OBSEQUIO', 'F3', 0, '', 0, 100)");
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) VALUES "
      "(1, ?, RPAD('413599', 20, '0'), 'CUENTA', 'Aux')",
      {ano_});
  auto f = capturar({{"S1", "2", "1"}, {"Z1", "2", "1"}});
  ASSERT_EQ(f->grid("TABMOV").rows(), 3);
  pagar(*f, "Contado");
  hl::click(*f, "CMD-SALVAR");
  data::Recordset cab(root(),
                      "SELECT MAX(cab_id) FROM " + tabla("movinv_cab_") + " WHERE cab_tip = 'FV'");
  ASSERT_FALSE(cab[0].isNull()) << (h.messages.empty() ? "" : h.messages.back().text);
  EXPECT_EQ(
      asiento(cab[0].int64()),
      (std::vector<std::string>{"110505 50.00 0.00", "413501 0.00 50.00", "413599 0.00 0.00"}));
}

}  // namespace
}  // namespace teskal::sales
