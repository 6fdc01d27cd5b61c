// The travel agency's invoice save, headless against the real database on an
// ordinary user's session: the voucher posted from the accounting preview
// line by line, the rows a saved invoice stores (principal, ticket, payment
// rows), both counters with typed and automatic numbers, each refusal and a
// failure mid-save leaving nothing with the counters as they were, a lost
// commit answer settled by the capture's token, the void and delete of a
// stored invoice, and the electronic hand-off's endings.
#include "sales/factura/frmfacturaav_grabar.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/comprobante/token_grabacion.h"
#include "common/documento/documento_inventario.h"
#include "common/forms/db_error_message.h"
#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "platform/data/lost_commit_answer.h"
#include "platform/data/recordset.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "platform/objects/library.h"
#include "platform/objects/object.h"
#include "platform/os/paths.h"
#include "platform/outside/taxwire/certificados_prueba.h"
#include "sales/documento/documento_venta_grabar.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/documento/fe_prueba.h"
#include "sales/factura/facturaav_prueba.h"
#include "sales/factura/frmfacturaav.h"
#include "sales/factura/pago_test_helper.h"
#include "tests/support/programa_reportes.h"
#include "tests/support/session_test.h"
#include "tests/support/sin_clase_impresion.h"

namespace teskal::sales {
namespace {

using namespace forms;
namespace hl = forms::headless;
namespace fs = std::filesystem;

using prueba_av::kAerolinea;
using prueba_av::kCliente;
constexpr const char* kFaltan = "Faltan datos para completar la grabación";
constexpr const char* kTituloChequeo = "Teskal - Valida Captura de Registros en Inventario";

grabar::Pago pago(const char* forma, const char* cuenta, int valor, int vence, int fpago = 0) {
  grabar::Pago p;
  p.forma = forma;
  p.cuenta = cuenta;
  p.valor = Decimal(valor);
  p.vence = vence;
  p.fpago = fpago;
  return p;
}

// The print class as the save calls it: what IMPVENFAC was asked, and a
// data file.
struct ImpresionFacturaViajes : objects::Object {
  static inline std::vector<std::string> llamadas;
  ImpresionFacturaViajes() {
    method("IMPVENFAC", 9, [](const objects::Args& a) {
      llamadas.push_back(a[2].get<records::Text<5>>().trimmed() + "|" +
                         a[3].get<records::Text<5>>().trimmed() + "|" +
                         a[4].get<records::Text<18>>().trimmed());
      a[8].get<records::Text<256>>() = "/tmp/FACTURA VIAJES.KWD";
      return 0;
    });
  }
};

class FacturaViajesGrabarTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The form's day, which the invoices take as their date.
    forms::fixToday({2025, 3, 18});
    ano_ = 2025;
    tablasDelAnio(ano_);
    for (const std::string& t : {std::string("tmp_cabeza"),    std::string("tmp_tkt_cab"),
                                 std::string("mae_productos"), std::string("mae_iva"),
                                 std::string("mae_bodegas"),   std::string("mae_comprobantes"),
                                 std::string("mae_puc"),       std::string("mae_terceros"),
                                 std::string("tervinculo"),    std::string("movinv_rel_facturas"),
                                 std::string("movinv_cab_fe"), std::string("fe_config"),
                                 std::string("tmp_fe_log"),    std::string("movctb_bloqueo"),
                                 tabla("movinv_det_"),         tabla("movinv_cab_"),
                                 tabla("movinv_ven_"),         tabla("movinv_fpg_"),
                                 tabla("movinv_ent_"),         tabla("movctb_cab_"),
                                 tabla("movctb_det_"),         tabla("movctb_doc_"),
                                 tabla("movctb_bas_")})
      root().execute("DELETE FROM " + t);
    root().execute(
        "INSERT INTO mae_iva (empresa, cod, por, puc_gen) VALUES (1, '19', 19, '240801')");
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre, comprobantes, controlinv) VALUES "
        "(1, 2, 'SERVICIOS', 1, 0)");
    // An air ticket sold for an airline and a hotel night whose price
    // includes VAT.
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex, art_iva, "
        "art_inc_iva, art_ing_ter, art_pre_vta1, art_tope_desc) VALUES "
        "(1, 'TKT', 'TIQUETE AEREO', 0, '', 0, 1, 450000, 100), "
        "(1, 'HTL', 'NOCHE HOTEL', 0, '19', 1, 0, 119000, 100)");
    // Each on its own income account, as the preview below posts them.
    root().execute("DELETE FROM mae_prod_fam");
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_ingreso) VALUES "
        "(1, 'TKT', 'TIQUETES', '413595'), (1, 'HTL', 'HOTELES', '413501')");
    root().execute("UPDATE mae_productos SET art_fam = art_codigo WHERE empresa = 1");
    for (const char* c : {"110505", "130505", "240801", "413595", "413501", "135515", "236540",
                          "236575", "421005", "530535", "280505"})
      root().execute(
          "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) VALUES "
          "(1, ?, RPAD(?, 20, '0'), 'CUENTA', 'Aux')",
          {ano_, c});
    // Receivables and advances keep control documents; the withholding
    // keeps its base.
    root().execute(
        "UPDATE mae_puc SET puc_doc = 1 WHERE puc_cod LIKE '130505%' OR puc_cod LIKE '280505%'");
    // The cash account and the receivable the payment cells offer.
    root().execute(
        "UPDATE mae_puc SET puc_tipo_fpago = 1, puc_desc = '1122', "
        "puc_tipo_caja = puc_cod LIKE '110505%', puc_tipo_cxc = puc_cod LIKE '130505%' "
        "WHERE empresa = 1 AND (puc_cod LIKE '110505%' OR puc_cod LIKE '130505%')");
    root().execute("UPDATE mae_puc SET puc_bp = 1 WHERE puc_cod LIKE '135515%'");
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) VALUES "
        "(1, ?, '4135', 'COMERCIO', 'May')",
        {ano_});
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_controla, "
        "com_prox, com_fe_envio, com_fac_ini, com_fac_fin) VALUES "
        "(1, 'FV', 'FACTURA VIAJES', 1, 1, 100, 7, 1, 5000), "
        "(1, 'FM', 'FACTURA MANUAL', 1, 0, 1, 3, 10, 20)");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (?, 'VIAJES ANDINOS'), "
        "(?, 'AEROLINEA DEL CARIBE')",
        {kCliente, kAerolinea});
    root().execute("INSERT INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (?, 25)",
                   {kAerolinea});
    linkageEmpresa().codigo = 1u;
    linkageEmpresa().tipo = "zaraveva";
    linkageUsuario().usuario = "ana";
    linkageUsuario().tipo = "A";
    lkPesoProducto().peso = Decimal(1);
    lkEntregarA().clear();
    lkLegaliza().clear();
    lkLegalizaGrurem().clear();
    for (const char* n : {"FrmVCostoVenta", "FrmAutoriza", "FRMCAMBIO", "FRMSmandato1"})
      h.standIn("", n);
    ImpresionFacturaViajes::llamadas.clear();
    if (!impresionReal_) objects::registerClass<ImpresionFacturaViajes>("PRINTKIT.CLSIMPDOC");
    ::teskal::testing::programaReportes("/bin/true");
  }
  void TearDown() override {
    root().execute("DROP TRIGGER IF EXISTS tr_falla_viajes");
    ::unsetenv("TESKAL_PROGRAM_FILES");
    SessionTest::TearDown();
  }

  std::string tabla(const char* prefijo) const { return prefijo + std::to_string(ano_); }

  long long contar(const std::string& sql, std::initializer_list<data::Value> p = {}) {
    data::Recordset rs(root(), sql, p);
    return rs[0].int64();
  }
  std::vector<std::string> filas(const std::string& sql,
                                 std::initializer_list<data::Value> p = {}) {
    std::vector<std::string> out;
    data::Recordset rs(root(), sql, p);
    for (; !rs.eof(); rs.moveNext()) {
      std::string fila;
      for (std::size_t i = 0; i < rs.fieldCount(); ++i)
        fila += (i ? "|" : "") + rs[static_cast<int>(i)].str();
      out.push_back(fila);
    }
    return out;
  }
  std::string contadores() {
    return filas(
        "SELECT CONCAT(com_prox, '|', com_fe_envio) FROM mae_comprobantes WHERE "
        "com_cod = 'FV'")[0];
  }

  // The capture of voucher type `tipo`, a validated customer, a ticket sold
  // for the airline (450,000) and a hotel night with its VAT included
  // (119,000), the preview rows the line capture keeps for them, and one
  // payment row of `forma` for the whole.
  std::shared_ptr<FRMFACTURAAV> capturar(const char* tipo = "FV", const char* forma = "Contado",
                                         const char* valor = "569000", const char* numero = "12") {
    linkageFrmmovven().modo = "N";
    linkageFrmmovven().fecha = 20250318u;
    auto f = h.open<FRMFACTURAAV>();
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
    if (std::string(tipo) == "FM") hl::type(*f, "TxtNum", numero);
    for (const char* cod : {"TKT", "HTL"}) {
      hl::type(*f, "TxtCod", cod);
      hl::press(*f, vk::kReturn);
      if (f->text("TxtBod").enabled()) {
        hl::type(*f, "TxtBod", "2");
        hl::press(*f, vk::kReturn);
      }
      hl::type(*f, "TxtCantidad", "1");
      hl::press(*f, vk::kReturn);
      hl::click(*f, "CMDADD");
    }
    EXPECT_EQ(f->grid("TABMOV").rows(), 3);
    root().execute("UPDATE tmp_detalle_inv SET tmp_nit_mandante = ? WHERE tmp_cod = 'TKT'",
                   {kAerolinea});
    previa(*f, {{"413595", "ST", "0", "0", "450000"},
                {"413501", "ST", "0", "0", "100000"},
                {"240801", "IV", "100000", "19", "19000"}});
    hl::setup::text(f->text("TxtTOTAL"), "569000");  // as the preview makes it
    pagar(*f, forma, valor);
    return f;
  }

  // The accounting preview as the line capture leaves it.
  void previa(FRMFACTURA& f, const std::vector<std::vector<const char*>>& filas) {
    Grid& g = f.grid("VsFlexContab");
    hl::setup::rows(g, 1 + static_cast<int>(filas.size()));
    for (std::size_t i = 0; i < filas.size(); ++i) {
      const int r = static_cast<int>(i) + 1;
      hl::setup::cell(g, r, 0, filas[i][0]);
      hl::setup::cell(g, r, 1, filas[i][1]);
      hl::setup::cell(g, r, 2, *Decimal::parse(filas[i][2]));
      hl::setup::cell(g, r, 4, *Decimal::parse(filas[i][3]));
      hl::setup::cell(g, r, 5, *Decimal::parse(filas[i][4]));
    }
  }

  void pagar(FRMFACTURA& f, const std::string& forma, const char* valor) {
    ASSERT_EQ(f.grid("VSFPago").rows(), 2);
    EXPECT_TRUE(hl::editCell(f, "VSFPago", 1, 0, forma));
    if (forma == "Contado") {
      EXPECT_TRUE(hl::editCell(f, "VSFPago", 1, 1, testing::cuentaDePago(f, "110505")));
      // Contado leaves the type blank: cash is picked from its list.
      EXPECT_EQ(f.grid("VSFPago").textMatrix(1, 2), "");
      const auto& tipos = f.st.tiposPago;
      const auto t = std::find_if(tipos.begin(), tipos.end(), [](const std::string& e) {
        return e.find(" Efectivo") != std::string::npos;
      });
      ASSERT_NE(t, tipos.end());
      EXPECT_TRUE(hl::editCell(f, "VSFPago", 1, 2, *t));
    } else {
      EXPECT_TRUE(hl::editCell(f, "VSFPago", 1, 1, testing::cuentaDePago(f, "130505")));
      EXPECT_TRUE(hl::editCell(f, "VSFPago", 1, 2, "30"));
    }
    EXPECT_TRUE(hl::editCell(f, "VSFPago", 1, 3, valor));
    if (forma != "Contado") {
      EXPECT_TRUE(hl::editCell(f, "VSFPago", 1, 4, "20250417"));
    }
  }

  // Nothing of an invoice stored, the capture still there, the counters as
  // they were.
  void sinNada() {
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_")), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_det_")), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_fpg_")), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_rel_facturas"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movctb_cab_")), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 1);
    EXPECT_EQ(contadores(), "100|7");
  }

  std::vector<std::string> asiento() {
    return filas(
        "SELECT CONCAT_WS(' ', d.lmov_cta, d.lmov_tiplin, d.lmov_debito, "
        "d.lmov_credito, d.lmov_concepto, d.lmov_ter, d.lmov_suc) FROM " +
        tabla("movctb_det_") + " d JOIN " + tabla("movctb_cab_") +
        " c ON c.id = d.mov_id WHERE c.mov_origen = 'ven' ORDER BY d.lmov_orden, d.lmov_id");
  }

  std::string ultimo() const { return h.messages.empty() ? "" : h.messages.back().text; }

  int ano_ = 0;
  // The real print class instead of the stand-in: once its library is
  // loaded it stays registered for the suite's later cases in the process.
  bool impresionReal_ = false;
};

// The voucher built from the preview: a line per non-zero row with the side
// and concept of its type, the amount in cents (the sale and discount rows
// in whole pesos in whole-number mode), the base and rate cut to cents where the account keeps
// bases, then the interest and the conditional discount; and what refuses it.
TEST_F(FacturaViajesGrabarTest, TheVoucherPostsThePreviewByItsTableOfTypes) {
  grabar::Factura f;
  f.empresa = 1;
  f.tipo = "FV";
  f.fecha = 20250318;
  f.nit = kCliente;
  f.suc = "S1";
  f.viajes = true;
  f.pagos.push_back(pago("Contado", "110505", 0, 20250318, 1));
  f.pagos[0].valor = *Decimal::parse("117200.99");
  f.interes = Decimal(150);
  f.cuentaInteres = "421005";
  f.condicionado = Decimal(1150);
  f.cuentaDescuento = "530535";
  const std::vector<grabar::FilaPrevia> filas = {
      {"413501", "ST", {}, {}, *Decimal::parse("100000.50")},
      {"530535", "DS", {}, {}, *Decimal::parse("99.49")},
      {"530535", "DC", {}, {}, *Decimal::parse("0.004")},
      {"240801", "IV", *Decimal::parse("100000"), Decimal(19), Decimal(19000)},
      {"240801", "IC", {}, {}, Decimal(0)},
      {"135515", "RF", *Decimal::parse("100000.999"), *Decimal::parse("0.966"), Decimal(-500)},
      {"135515", "RR", {}, {}, Decimal(800)},
      {"236575", "RA", {}, {}, Decimal(800)},
      {"236540", "RV", {}, {}, *Decimal::parse("200.01")},
      {"236540", "RC", {}, {}, *Decimal::parse("0.01")},
  };
  // On the user's own session, as the form builds it.
  data::Connection sesion(conexionAdo().texto.trimmed());
  const auto lineas = grabar::asientoFacturaViajes(sesion, f, filas);
  std::vector<std::string> texto;
  for (const auto& l : lineas)
    texto.push_back(
        l.cuenta + " " + l.tipoLinea + " " + l.debito.toString(2) + " " + l.credito.toString(2) +
        " " + l.concepto + " " + std::to_string(l.tercero) + " " + l.sucursal +
        (l.base ? " base " + l.base->base.toString(2) + "/" + l.base->porcentaje.toString(2) : ""));
  EXPECT_EQ(texto,
            (std::vector<std::string>{
                "110505 CXC 117200.99 0.00 TOTAL FACTURA 800100200 S1",
                "413501 ST 0.00 100000.50 SUBTOTAL VENTA 800100200 S1",
                "530535 DS 99.49 0.00 DESCUENTO EN FACTURA 800100200 S1",
                "240801 IV 0.00 19000.00 IVA GENERADO 800100200 S1",
                "135515 RF 500.00 0.00 RETENCION RENTA CALCULADA 800100200 S1 base 100000.99/0.96",
                "135515 RR 800.00 0.00 AUTORETENCION RENTA CREE CALCULADA 800100200 S1 base "
                "0.00/0.00",
                "236575 RA 0.00 800.00 AUTORETENCION RENTA CREE CALCULADA 800100200 S1",
                "236540 RV 200.01 0.00 RETENCION IVA CALCULADO 800100200 S1",
                "236540 RC 0.01 0.00 RETENCION ICA CALCULADO 800100200 S1",
                "421005 INT 0.00 150.00 INTERESES FACTURA 800100200 S1",
                "530535 DSC 1150.00 0.00 DESCUENTO NO AFECTA IVA 800100200 S1"}));

  // A line counter moved by each posted line; the interest and the discount
  // repeat the last line's number.
  std::vector<int> ordenes;
  for (const auto& l : lineas) ordenes.push_back(l.orden.value_or(-1));
  EXPECT_EQ(ordenes, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9}));
  // With no grid row posted they repeat the last payment row's.
  grabar::Factura sinFilas = f;
  sinFilas.pagos[0].valor = Decimal(100);
  sinFilas.interes = Decimal(1250);
  ordenes.clear();
  for (const auto& l :
       grabar::asientoFacturaViajes(sesion, sinFilas, {{"413501", "ST", {}, {}, Decimal(0)}}))
    ordenes.push_back(l.orden.value_or(-1));
  EXPECT_EQ(ordenes, (std::vector<int>{1, 1, 1}));

  // "Totalizar sin Decimales": the sale and discount rows in whole pesos,
  // the others as the preview holds them.
  grabar::Factura w = f;
  w.sinDecimales = true;
  w.pagos[0].valor = *Decimal::parse("117201.98");
  std::vector<std::string> enteros;
  for (const auto& l : grabar::asientoFacturaViajes(sesion, w, filas))
    enteros.push_back(l.tipoLinea + " " + l.debito.toString(2) + " " + l.credito.toString(2));
  EXPECT_EQ(enteros, (std::vector<std::string>{
                         "CXC 117201.98 0.00", "ST 0.00 100001.00", "DS 99.00 0.00",
                         "IV 0.00 19000.00", "RF 500.00 0.00", "RR 800.00 0.00", "RA 0.00 800.00",
                         "RV 200.01 0.00", "RC 0.01 0.00", "INT 0.00 150.00", "DSC 1150.00 0.00"}));

  // Three credit rows of an account with documents: the first names the
  // invoice, the others its instalments, financed or not.
  grabar::Factura c = f;
  c.interes = c.condicionado = Decimal();
  c.pagos.clear();
  for (int i = 0; i < 3; ++i) c.pagos.push_back(pago("Crédito", "130505", 100, 20250417 + i));
  const auto cuotas =
      grabar::asientoFacturaViajes(sesion, c, {{"413501", "ST", {}, {}, Decimal(300)}});
  ASSERT_EQ(cuotas.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(cuotas[i].documento) << i;
    EXPECT_EQ(cuotas[i].documento->numero, i == 0 ? "" : "-" + std::to_string(i));
    EXPECT_EQ(cuotas[i].documento->vence, 20250417 + i);
  }
  // A preview line on such an account after them takes the next instalment
  // only when the preview holds more than one row; alone it names the invoice.
  const struct {
    std::vector<grabar::FilaPrevia> filas;
    const char* numero;
  } trasPagos[] = {
      {{{"130505", "ST", {}, {}, Decimal(300)}}, ""},
      {{{"130505", "ST", {}, {}, Decimal(200)}, {"413501", "ST", {}, {}, Decimal(100)}}, "-3"},
  };
  for (const auto& t : trasPagos) {
    SCOPED_TRACE(t.filas.size());
    const auto ls = grabar::asientoFacturaViajes(sesion, c, t.filas);
    ASSERT_GE(ls.size(), 4u);
    ASSERT_TRUE(ls[3].documento);
    EXPECT_EQ(ls[3].documento->numero, t.numero);
  }

  struct Rechazo {
    const char* caso;
    std::vector<grabar::FilaPrevia> filas;
    std::string mensaje;
  };
  const std::vector<Rechazo> rechazos = {
      {"no cuadra", {{"413501", "ST", {}, {}, Decimal(300)}}, "no cuadra"},
      {"tipo desconocido", {{"413501", "XX", {}, {}, Decimal(300)}}, "Total desconocido"},
      {"sin cuenta", {{"", "ST", {}, {}, Decimal(300)}}, "no tiene cuenta contable"},
      {"cuenta mayor", {{"4135", "ST", {}, {}, Decimal(300)}}, "Cuenta 4135: "},
  };
  for (const Rechazo& r : rechazos) {
    SCOPED_TRACE(r.caso);
    grabar::Factura u = f;
    u.interes = u.condicionado = Decimal();
    u.pagos[0].valor = Decimal(r.caso == std::string("no cuadra") ? 299 : 300);
    try {
      grabar::asientoFacturaViajes(sesion, u, r.filas);
      ADD_FAILURE() << "aceptado";
    } catch (const common::ComprobanteRechazado& e) {
      EXPECT_NE(std::string(e.what()).find(r.mensaje), std::string::npos) << e.what();
    }
  }
}

// A cash invoice numbered by its type and a credit invoice with a typed
// number: the header, the lines with their principal (a ticket line's
// series and number are not line columns of the invoice), the payment row, the relation, the
// voucher from the preview, and the counters: the send counter moves only with the type's own
// numbering.
TEST_F(FacturaViajesGrabarTest, TheSavedInvoiceStoresItsRowsVoucherAndCounters) {
  struct Caso {
    const char* tipo;
    const char* forma;
    const char* numero;
    std::string contadores;
    std::string pago;
    const char* valor;  // received, as typed
  };
  // A payment typed negative is counted, stored and posted without its sign.
  const Caso casos[] = {
      {"FV", "Contado", "100", "101|8", "Contado|110505|Efectivo       |569000.00", "-569000"},
      {"FM", "Crédito", "12", "100|7", "Crédito||30|569000.00", "569000"},
  };
  // A type that asks for the change calculator: the travel invoice closes
  // without it, cash or not.
  root().execute("UPDATE mae_comprobantes SET com_calcula_cambio = 1");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    root().execute(
        "INSERT INTO tmp_tkt_cab (tmp_tkt_id, tmp_tkt_serie, tmp_tkt_num) VALUES "
        "(41, 'AV', '1000234')");
    auto f = capturar(c.tipo, c.forma, c.valor);
    root().execute("UPDATE tmp_detalle_inv SET tmp_id_tiquete = 41 WHERE tmp_cod = 'TKT'");
    hl::click(*f, "CMD-SALVAR");
    EXPECT_FALSE(f->isOpen()) << ultimo();
    EXPECT_TRUE(h.messages.empty()) << ultimo();
    EXPECT_TRUE(std::none_of(h.shown.begin(), h.shown.end(),
                             [](const hl::Shown& v) { return v.name == "FRMCAMBIO"; }));
    EXPECT_EQ(filas("SELECT CONCAT_WS('|', cab_tip, cab_num, cab_nit, cab_suc, cab_ven, "
                    "cab_estado, crea_usuario) FROM " +
                    tabla("movinv_cab_")),
              std::vector<std::string>{std::string(c.tipo) + "|" + c.numero +
                                       "|800100200|S1|77|Activo|ana"});
    EXPECT_EQ(
        filas("SELECT CONCAT_WS('|', d.det_cod, d.det_cantidad, d.det_mandante, "
              "d.det_stock_serie, d.det_stock_num, v.ven_total, v.ven_baseimp, "
              "v.ven_concepto) FROM " +
              tabla("movinv_det_") + " d JOIN " + tabla("movinv_ven_") +
              " v ON v.det_id = d.det_id ORDER BY d.det_id"),
        (std::vector<std::string>{"TKT|-1.0000|900444111|||450000.00|450000.0000|TIQUETE AEREO",
                                  "HTL|-1.0000|0|||119000.00|100000.0000|NOCHE HOTEL"}));
    const std::string pago = filas(
        "SELECT CONCAT_WS('|', fpg_fpago, IF(fpg_fpago = 'Contado', "
        "fpg_puc, ''), IF(fpg_fpago = 'Contado', fpg_tipo, fpg_dias), "
        "fpg_valor) FROM " +
        tabla("movinv_fpg_"))[0];
    EXPECT_EQ(pago, c.pago);
    // The registry's ffac, what the balance reports read, holds the invoice date.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_rel_facturas WHERE tfac = ? AND nfac = ? AND "
                     "ffac = '2025-03-18' AND fac_fec IS NULL",
                     {std::string(c.tipo), std::string(c.numero)}),
              1);
    const std::string debito = std::string(c.forma) == "Contado" ? "110505" : "130505";
    EXPECT_EQ(asiento(),
              (std::vector<std::string>{debito + " CXC 569000.00 0.00 TOTAL FACTURA 800100200 S1",
                                        "413595 ST 0.00 450000.00 SUBTOTAL VENTA 800100200 S1",
                                        "413501 ST 0.00 100000.00 SUBTOTAL VENTA 800100200 S1",
                                        "240801 IV 0.00 19000.00 IVA GENERADO 800100200 S1"}));
    if (std::string(c.forma) == "Crédito") {
      EXPECT_EQ(filas("SELECT CONCAT_WS('|', ldoc_tipdoc, ldoc_num, ldoc_vence) FROM " +
                      tabla("movctb_doc_")),
                std::vector<std::string>{"FM|12|2025-04-17"});
    }
    EXPECT_EQ(contadores(), c.contadores);
    EXPECT_EQ(contar("SELECT com_fe_envio FROM mae_comprobantes WHERE com_cod = 'FM'"), 3);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 0);
    // The print gets the number the save took, the counter's or the typed one.
    EXPECT_EQ(ImpresionFacturaViajes::llamadas,
              std::vector<std::string>{std::string("ven|") + c.tipo + "|" + c.numero});
    EXPECT_EQ(f->st.progreso,
              (std::vector<std::string>{"Validando datos completos", "Guardando encabezado factura",
                                        "Guardando Formas de Pago", "Guardando productos",
                                        "Contabilizando Factura", "Generando kwx factura",
                                        "Imprimiendo factura"}));

    // Voided, then deleted, through the kernel: the void leaves the rows
    // marked, the delete leaves no row of the invoice or its voucher.
    const auto cabId =
        static_cast<std::uint32_t>(contar("SELECT cab_id FROM " + tabla("movinv_cab_")));
    common::DocumentoVenta doc{1, ano_, cabId, "FAC", c.tipo, c.numero, "ana"};
    std::string paso;
    data::Connection sesion(conexionAdo().texto.trimmed());
    ASSERT_TRUE(common::anularDocumento(sesion, doc, paso)) << paso;
    EXPECT_EQ(filas("SELECT cab_estado FROM " + tabla("movinv_cab_")),
              std::vector<std::string>{"Anulado"});
    ASSERT_TRUE(common::eliminarDocumento(sesion, doc, paso)) << paso;
    for (const char* t : {"movinv_cab_", "movinv_det_", "movinv_ven_", "movinv_fpg_", "movctb_cab_",
                          "movctb_det_", "movctb_doc_"})
      EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla(t)), 0) << t;
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_rel_facturas"), 0);
    root().execute("DELETE FROM tmp_tkt_cab");
    root().execute(
        "UPDATE mae_comprobantes SET com_prox = 100, com_fe_envio = 7 WHERE com_cod = "
        "'FV'");
    ImpresionFacturaViajes::llamadas.clear();
  }
}

// A discount product's line stores its unit value negative and its value
// with its sign turned: a discount of a negative line adds to the sale.
TEST_F(FacturaViajesGrabarTest, ADiscountProductsValueIsStoredWithItsSignTurned) {
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex, art_iva, "
      "art_tipoprod, art_fam) VALUES (1, 'DSC', 'DESCUENTO', 0, '', 'DS', 'HTL')");
  for (const char* valor : {"1000.00", "-1000.00"}) {
    SCOPED_TRACE(valor);
    for (const std::string& t :
         {std::string("tmp_cabeza"), tabla("movinv_cab_"), tabla("movinv_det_"),
          tabla("movinv_ven_"), tabla("movinv_fpg_"), std::string("movinv_rel_facturas"),
          tabla("movctb_cab_"), tabla("movctb_det_")})
      root().execute("DELETE FROM " + t);
    auto f = capturar();
    root().execute(
        "UPDATE tmp_detalle_inv SET tmp_cod = 'DSC', tmp_valoru = 1000, tmp_valort = ? WHERE "
        "tmp_cod = 'HTL'",
        {std::string(valor)});
    hl::click(*f, "CMD-SALVAR");
    ASSERT_FALSE(f->isOpen()) << ultimo();
    EXPECT_EQ(filas("SELECT CONCAT_WS('|', v.ven_valuni, v.ven_total) FROM " +
                    tabla("movinv_det_") + " d JOIN " + tabla("movinv_ven_") +
                    " v ON v.det_id = d.det_id WHERE d.det_cod = 'DSC'"),
              std::vector<std::string>{std::string("-1000.0000|") +
                                       (valor[0] == '-' ? "1000.00" : "-1000.00")});
    root().execute("UPDATE mae_comprobantes SET com_prox = 100, com_fe_envio = 7");
  }
}

// The branch chosen in the customer's branch list is stored by its code,
// whatever the letters of its name: an accented letter takes two bytes.
// A counter at 0 gives the invoice a blank number, outside no range, and
// leaves the counter at 1; the sending counter moves as always.
TEST_F(FacturaViajesGrabarTest, ACounterAtZeroGivesABlankNumberAndLeavesOne) {
  root().execute("UPDATE mae_comprobantes SET com_prox = 0 WHERE com_cod = 'FV'");
  auto f = capturar("FV", "Contado", "569000");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen()) << ultimo();
  EXPECT_TRUE(h.messages.empty()) << ultimo();
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', cab_tip, cab_num) FROM " + tabla("movinv_cab_")),
            std::vector<std::string>{"FV|"});
  EXPECT_EQ(contadores(), "1|8");
}

// A typed number is stored as the number box's check keeps it: its first 18
// characters, whatever the box and the work header hold.
TEST_F(FacturaViajesGrabarTest, ATypedNumberIsStoredInItsFirstEighteenCharacters) {
  auto f = capturar("FM", "Contado", "569000", "12345678901234567890");
  EXPECT_EQ(filas("SELECT tmp_numero FROM tmp_cabeza"),
            std::vector<std::string>{"12345678901234567890"});
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen()) << ultimo();
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', cab_tip, cab_num) FROM " + tabla("movinv_cab_")),
            std::vector<std::string>{"FM|123456789012345678"});
}

// A work header whose typed number is blank stores the invoice blank, its
// voucher and registry row too; a second one the year then holds is refused.
TEST_F(FacturaViajesGrabarTest, ABlankTypedNumberIsStoredBlankOnce) {
  for (const bool primera : {true, false}) {
    SCOPED_TRACE(primera);
    h.messages.clear();
    auto f = capturar("FM", "Contado", "569000", "12");
    root().execute("UPDATE tmp_cabeza SET tmp_numero = ''");
    hl::click(*f, "CMD-SALVAR");
    EXPECT_EQ(f->isOpen(), !primera) << ultimo();
    if (!primera) {
      EXPECT_EQ(ultimo(), "Ya existe una factura con este número");
      f->close();
    }
  }
  EXPECT_EQ(filas("SELECT CONCAT('[', cab_tip, '|', cab_num, ']') FROM " + tabla("movinv_cab_")),
            std::vector<std::string>{"[FM|]"});
  EXPECT_EQ(filas("SELECT CONCAT('[', mov_num, ']') FROM " + tabla("movctb_cab_")),
            std::vector<std::string>{"[]"});
  EXPECT_EQ(filas("SELECT CONCAT('[', nfac, ']') FROM movinv_rel_facturas"),
            std::vector<std::string>{"[]"});
}

// The type's print settings come with its numbering: a numbered type's
// lines get their print lines, a type numbered by hand (nothing read) none.
TEST_F(FacturaViajesGrabarTest, OnlyANumberedTypeTakesItsPrintSettings) {
  root().execute(
      "UPDATE mae_comprobantes SET com_use_kwx = 1, com_kwx_ancho = 1.5 WHERE com_cod IN "
      "('FV', 'FM')");
  for (const auto& [tipo, numero, impresas] :
       {std::tuple{"FM", "77", false}, std::tuple{"FV", "12", true}}) {
    SCOPED_TRACE(tipo);
    auto f = capturar(tipo, "Contado", "569000", numero);
    hl::click(*f, "CMD-SALVAR");
    ASSERT_FALSE(f->isOpen()) << ultimo();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_kwx_") + " k JOIN " +
                         tabla("movinv_det_") + " d ON d.det_id = k.det_id JOIN " +
                         tabla("movinv_cab_") + " c ON c.cab_id = d.cab_id WHERE c.cab_tip = ?",
                     {std::string(tipo)}) > 0,
              impresas);
  }
}

// The header row is one insert: its failure is named by its last column.
TEST_F(FacturaViajesGrabarTest, AFailedHeaderIsToldUnderItsLastColumn) {
  auto f = capturar();
  root().execute("CREATE TRIGGER tr_falla_viajes BEFORE INSERT ON " + tabla("movinv_cab_") +
                 " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
  hl::click(*f, "CMD-SALVAR");
  root().execute("DROP TRIGGER tr_falla_viajes");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(ultimo().rfind("Se generó error en el Método modif_usuario", 0), 0u) << ultimo();
  sinNada();
  EXPECT_TRUE(f->isOpen());
}

TEST_F(FacturaViajesGrabarTest, TheChosenCustomerBranchIsStoredByItsCode) {
  root().execute("DELETE FROM mae_terceros_suc");
  root().execute(
      "INSERT INTO mae_terceros_suc (tsuc_cod, ter_nit, tsuc_nom) VALUES "
      "(7, ?, 'AGENCIA BOGOTÁ'), (12345, ?, 'OFICINA MEDELLÍN ÑUÑOA'), (3, ?, 'PUNTO SUR')",
      {kCliente, kCliente, kCliente});
  const struct {
    int indice;
    const char* codigo;
  } casos[] = {{0, "7"}, {1, "12345"}, {2, "3"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    root().execute("DELETE FROM tmp_cabeza");
    auto f = capturar();
    // The customer accepted in its box lists its branches.
    hl::focus(*f, "TxtIDCliente");
    hl::type(*f, "TxtIDCliente", std::to_string(kCliente));
    hl::press(*f, vk::kReturn);
    ASSERT_EQ(f->combo("CboSucCli").listCount(), 3);
    hl::chooseIndex(*f, "CboSucCli", c.indice);
    hl::click(*f, "CMD-SALVAR");
    ASSERT_FALSE(f->isOpen()) << ultimo();
    EXPECT_EQ(
        filas("SELECT cab_nit_suc FROM " + tabla("movinv_cab_") + " ORDER BY cab_id DESC LIMIT 1"),
        std::vector<std::string>{c.codigo});
  }
  root().execute("DELETE FROM mae_terceros_suc");
}

// Each check, in its order, with its text, title and box; and each refusal
// the save finds later. None stores anything or moves a counter, and the
// save can be asked again: by its button after a refused check, by the menu
// item once the checks passed.
TEST_F(FacturaViajesGrabarTest, EachRefusalStoresNothingAndLeavesTheSaveAvailable) {
  struct Caso {
    const char* caso;
    std::function<void(FRMFACTURAAV&)> preparar;
    std::string mensaje;
    std::string titulo;
    const char* foco;             // nullptr: none asked
    const char* aviso = nullptr;  // the box's own refusal as it is left, before the save's
    bool alEscribir = false;      // refused while writing: the button off, the step shown
    bool trasChequeos = false;    // refused after the checks passed: the button off
  };
  const std::vector<Caso> casos = {
      // Id zero is looked up like any other: leaving the box asks whether to
      // create the third party, and No leaves the save to refuse it.
      {"sin cliente",
       [this](FRMFACTURAAV& f) {
         hl::type(f, "TxtIDCliente", "0");
         h.answers.push_back(mb::kNo);
       },
       kFaltan, kTituloChequeo, "TxtIDCliente", "** No Existe el Tercero ** Desea crearlo ?"},
      {"sin líneas en la grilla",
       [](FRMFACTURAAV& f) {
         // The grid without lines while the capture keeps them: the check reads the grid.
         hl::setup::rows(f.grid("TABMOV"), 1);
       },
       kFaltan, kTituloChequeo, "TxtCod"},
      {"sin sucursal", [](FRMFACTURAAV& f) { hl::type(f, "txtSuc", ""); }, kFaltan, kTituloChequeo,
       "txtSuc", "** No Existe la Sucursal **"},
      {"proyecto cero",
       [](FRMFACTURAAV& f) {
         hl::setup::enabled(f.text("TxtProy"), true);  // a company with projects
         hl::type(f, "TxtProy", "0");
       },
       kFaltan, kTituloChequeo, "TxtProy", "** No Existe el Proyecto **"},
      {"sucursal del cliente sin elegir",
       [](FRMFACTURAAV& f) {
         // A customer with branches, as the form fills the list; none chosen yet.
         auto& c = f.combo("CboSucCli");
         hl::setup::enabled(c, true);
         hl::setup::visible(c, true);
         hl::setup::addItem(c, "PRINCIPAL");
         hl::setup::listIndex(c, -1);
       },
       kFaltan, kTituloChequeo, "CboSucCli"},
      {"recibido distinto", [this](FRMFACTURAAV& f) { pagar(f, "Contado", "568999.99"); },
       "El valor a pagar debe ser igual al valor recibido", kTituloChequeo, "VSFPago"},
      {"interés sin recibir",
       [](FRMFACTURAAV& f) {
         hl::setup::text(f.text("TxtValint"), "50");  // from the financing dialog
       },
       "El valor a pagar debe ser igual al valor recibido", kTituloChequeo, "VSFPago"},
      {"último pago incompleto",
       [](FRMFACTURAAV& f) {
         hl::focus(f, "VSFPago");
         hl::press(f, vk::kInsert);
         auto& p = f.grid("VSFPago");
         ASSERT_EQ(p.rows(), 3);
         ASSERT_TRUE(hl::editCell(f, "VSFPago", 1, 3, std::to_string(569000 - 1000)));
         // A first row without account and a credit row without days: no edit
         // leaves either (a blank is refused, a credit row gets its days), the
         // save checks them still.
         hl::setup::cell(p, 1, 1, "");
         hl::setup::cell(p, 2, 0, "Crédito");
         hl::setup::cell(p, 2, 1, testing::cuentaDePago(f, "130505"));
         hl::setup::cell(p, 2, 3, Decimal(1000));
         f.TOTALIZAR_PAGOS();
       },
       "Debe dar dias de vencimiento en pago a crédito o cero para no dias",
       "TeskalERP - Valida formas de pago", "VSFPago"},
      {"vista que no cuadra",
       [this](FRMFACTURAAV& f) {
         previa(f, {{"413595", "ST", "0", "0", "450000"}, {"413501", "ST", "0", "0", "100000"}});
       },
       "El comprobante contable de la factura no cuadra. Diferencia: 19000.00",
       "Teskal - Captura Facturas de Venta", nullptr, nullptr, false, true},
      {"cuenta rechazada",
       [this](FRMFACTURAAV& f) {
         previa(f, {{"4135", "ST", "0", "0", "550000"}, {"240801", "IV", "0", "0", "19000"}});
       },
       "Cuenta 4135: ", "Teskal - Captura Facturas de Venta", nullptr, nullptr, false, true},
      {"mes bloqueado",
       [this](FRMFACTURAAV&) {
         root().execute(
             "INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_mar) VALUES (1, 2025, 1)");
       },
       "PERIODO BLOQUEADO. ", common::kTituloBaseDatos, nullptr, nullptr, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    root().execute("DELETE FROM tmp_cabeza");
    h.messages.clear();
    auto f = capturar();
    c.preparar(*f);
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), c.aviso ? 2u : 1u) << h.messages.front().text;
    if (c.aviso) {
      EXPECT_EQ(h.messages.front().text, c.aviso);
    }
    EXPECT_EQ(h.messages.back().text.rfind(c.mensaje, 0), 0u) << ultimo();
    EXPECT_EQ(h.messages.back().title, c.titulo);
    if (c.foco) {
      const Control* foco = f->focused();
      ASSERT_NE(foco, nullptr);
      EXPECT_EQ(foco->name(), c.foco);
    }
    sinNada();
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(f->button("CMD-SALVAR").enabled(), !c.alEscribir && !c.trasChequeos);
    EXPECT_TRUE(f->label("lblEstadoProc").visible());
    if (!c.alEscribir) {
      EXPECT_EQ(f->label("lblEstadoProc").caption(), "Validando datos completos");
    }
    EXPECT_TRUE(ImpresionFacturaViajes::llamadas.empty());
    f->close();
    root().execute("DELETE FROM movctb_bloqueo");
  }
}

// The project check refuses the project "0" only: a blank before it makes
// another code, which the save stores as it stands.
TEST_F(FacturaViajesGrabarTest, OnlyTheProjectZeroItselfIsRefused) {
  auto f = capturar();
  hl::setup::enabled(f->text("TxtProy"), true);  // a company with projects
  hl::setup::text(f->text("TxtProy"), " 0");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen()) << ultimo();
  EXPECT_EQ(filas("SELECT CONCAT('[', cab_proy, ']') FROM " + tabla("movinv_cab_")),
            std::vector<std::string>{"[ 0]"});
}

// Leaving the concept writes nothing to the capture's header row; the save
// takes the concept the box shows.
// The sales row's base: the line value, less its discount only with a tax
// included in the price (then over 1 + the rate, cut to 4 decimals).
TEST_F(FacturaViajesGrabarTest, TheSavedBaseTakesTheDiscountOutOnlyWithATaxIncluded) {
  auto f = capturar();
  // Discounts as the line entry leaves them.
  root().execute(
      "UPDATE tmp_detalle_inv SET tmp_valdesc = IF(tmp_cod = 'TKT', 45000, 11900), "
      "tmp_baseimp = IF(tmp_cod = 'TKT', 405000, 90000) WHERE tmp_id = ?",
      {f->tmpId()});
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen()) << ultimo();
  EXPECT_EQ(
      filas("SELECT CONCAT_WS('|', d.det_cod, v.ven_baseimp) FROM " + tabla("movinv_det_") +
            " d JOIN " + tabla("movinv_ven_") + " v ON v.det_id = d.det_id ORDER BY d.det_id"),
      (std::vector<std::string>{"TKT|450000.0000", "HTL|90000.0000"}));
}

// A stock line is stored at the cost it was captured at (the warehouse
// check's average when it was typed), not at a cost worked out at the save.
TEST_F(FacturaViajesGrabarTest, AStockLineKeepsTheCostItWasCapturedAt) {
  root().execute("UPDATE mae_bodegas SET controlinv = 1 WHERE empresa = 1 AND cod = 2");
  // Its stock there: 10 received at 10.00, the cost in force a re-costing
  // would take instead.
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_fac, com_controla, "
      "com_inv_tip_doc) VALUES (1, 'EI', 'ENTRADAS', 1, 0, 0, 'Entrada')");
  root().execute("INSERT INTO " + tabla("movinv_cab_") +
                 " (cab_id, empresa, cab_tip, cab_fec, cab_estado) VALUES "
                 "(1, 1, 'EI', '2025-03-01', 'Activo')");
  root().execute("INSERT INTO " + tabla("movinv_det_") +
                 " (cab_id, det_cod, det_bod, det_cantidad, det_total) VALUES "
                 "(1, 'HTL', 2, 10, 100)");
  auto f = capturar();
  root().execute(
      "UPDATE tmp_detalle_inv SET tmp_inv = 1, tmp_bod = 2, tmp_cosuni = 321.50, "
      "tmp_total = 321.50 WHERE tmp_id = ? AND tmp_cod = 'HTL'",
      {f->tmpId()});
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen()) << ultimo();
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', det_cod, det_cosuni, det_total) FROM " +
                  tabla("movinv_det_") + " WHERE det_cod = 'HTL' AND det_cantidad < 0"),
            std::vector<std::string>{"HTL|321.5000|-321.50"});
}

TEST_F(FacturaViajesGrabarTest, TheConceptIsTakenFromItsBoxWhenSaved) {
  auto f = capturar();
  const std::string antes = filas("SELECT tmp_conc FROM tmp_cabeza").at(0);
  hl::type(*f, "TxtConcepto", "PAQUETE CARTAGENA");
  hl::focus(*f, "TxtElaboro");
  EXPECT_EQ(filas("SELECT tmp_conc FROM tmp_cabeza").at(0), antes);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen()) << ultimo();
  EXPECT_EQ(filas("SELECT cab_comenta FROM " + tabla("movinv_cab_")),
            std::vector<std::string>{"PAQUETE CARTAGENA"});
}

// The invoice's date is the one its work header holds from its first line:
// a month or year typed in the boxes afterwards (leaving them checks
// nothing, a month that does not exist included) dates neither the header,
// its control date, the registry nor the voucher, nor chooses their year.
TEST_F(FacturaViajesGrabarTest, TheDateIsTheWorkHeadersNotOneTypedAfterTheLines) {
  const struct {
    const char *caja, *valor;
  } casos[] = {{"TXTMES", "04"}, {"TXTMES", "13"}, {"TXTANO", "2026"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.caja) + " " + c.valor);
    for (const std::string& t : {std::string("tmp_cabeza"), std::string("movinv_rel_facturas"),
                                 tabla("movinv_cab_"), tabla("movctb_cab_")})
      root().execute("DELETE FROM " + t);
    h.messages.clear();
    auto f = capturar();
    hl::type(*f, c.caja, c.valor);
    hl::focus(*f, "TxtElaboro");
    ASSERT_TRUE(h.messages.empty()) << ultimo();
    EXPECT_EQ(filas("SELECT tmp_fecha FROM tmp_cabeza"), std::vector<std::string>{"2025-03-18"});
    hl::click(*f, "CMD-SALVAR");
    EXPECT_FALSE(f->isOpen()) << ultimo();
    EXPECT_EQ(filas("SELECT CONCAT_WS('|', cab_fec, cab_ctrl_ven) FROM " + tabla("movinv_cab_")),
              std::vector<std::string>{"2025-03-18|2025-03-18"});
    EXPECT_EQ(filas("SELECT ffac FROM movinv_rel_facturas"),
              std::vector<std::string>{"2025-03-18"});
    EXPECT_EQ(filas("SELECT mov_fec FROM " + tabla("movctb_cab_")),
              std::vector<std::string>{"2025-03-18"});
    root().execute(
        "UPDATE mae_comprobantes SET com_prox = 100, com_fe_envio = 7 WHERE com_cod = 'FV'");
  }
}

// The travel invoice's number is not checked against its type's resolution:
// outside its range or past its expiry, the invoice is saved.
TEST_F(FacturaViajesGrabarTest, TheNumberIsNotCheckedAgainstTheResolution) {
  const char* casos[] = {
      "UPDATE mae_comprobantes SET com_fac_fin = 99 WHERE com_cod = 'FV'",
      "UPDATE mae_comprobantes SET com_fac_ven = 20000101 WHERE com_cod = 'FV'",
  };
  for (const char* c : casos) {
    SCOPED_TRACE(c);
    root().execute("DELETE FROM tmp_cabeza");
    root().execute(c);
    const std::string cuenta = "SELECT COUNT(*) FROM " + tabla("movinv_cab_");
    const long long antes = std::stoll(filas(cuenta).at(0));
    auto f = capturar();
    hl::click(*f, "CMD-SALVAR");
    EXPECT_FALSE(f->isOpen()) << ultimo();
    EXPECT_EQ(std::stoll(filas(cuenta).at(0)), antes + 1);
  }
}

// A capture without lines has no work header: the save ends in the failure
// of its reading, with nothing written.
TEST_F(FacturaViajesGrabarTest, ACaptureWithoutLinesEndsInTheReadingOfItsWorkHeader) {
  linkageFrmmovven().modo = "N";
  linkageFrmmovven().fecha = 20250318u;
  auto f = h.open<FRMFACTURAAV>();
  hl::type(*f, "TxtIDCliente", std::to_string(kCliente));
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  // No current row: a failure before the server answered, told by its whole
  // 528-character error record after its step.
  const std::string& texto = h.messages[0].text;
  EXPECT_EQ(texto.rfind("Se generó error en el Método LEER-TMP-CABEZA     -  Error No. 1", 0), 0u)
      << texto;
  EXPECT_EQ(std::count_if(texto.begin(), texto.end(), [](char ch) { return (ch & 0xC0) != 0x80; }),
            62 + 528)
      << texto;
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_")), 0);
  EXPECT_EQ(contadores(), "100|7");
}

// A failure at the third line written leaves nothing, the counters as they
// were and the capture to save again; the retry stores it once.
TEST_F(FacturaViajesGrabarTest, AFailureMidSaveLeavesNothingAndARetryStoresOnce) {
  auto f = capturar();
  hl::type(*f, "TxtCod", "HTL");
  hl::press(*f, vk::kReturn);
  hl::type(*f, "TxtCantidad", "1");
  hl::press(*f, vk::kReturn);
  hl::click(*f, "CMDADD");
  previa(*f, {{"413595", "ST", "0", "0", "450000"},
              {"413501", "ST", "0", "0", "200000"},
              {"240801", "IV", "200000", "19", "38000"}});
  hl::setup::text(f->text("TxtTOTAL"), "688000");  // as the preview makes it
  pagar(*f, "Contado", "688000");
  root().execute("CREATE TRIGGER tr_falla_viajes BEFORE INSERT ON " + tabla("movinv_ven_") +
                 " FOR EACH ROW BEGIN IF (SELECT COUNT(*) FROM " + tabla("movinv_ven_") +
                 " WHERE cab_id = NEW.cab_id) >= 2 THEN SIGNAL SQLSTATE '45000' SET "
                 "MESSAGE_TEXT = 'falla de prueba'; END IF; END");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  // The sales row is written under its update's name.
  EXPECT_NE(ultimo().find("Update-ALMACENAR-DET"), std::string::npos) << ultimo();
  EXPECT_NE(ultimo().find("falla de prueba"), std::string::npos) << ultimo();
  sinNada();
  EXPECT_TRUE(f->isOpen());
  EXPECT_FALSE(f->button("CMD-SALVAR").enabled());  // the menu item tries again
  EXPECT_EQ(f->label("lblEstadoProc").caption(), "Guardando productos");
  root().execute("DROP TRIGGER tr_falla_viajes");
  hl::menu(*f, "MNU-SALVAR");
  EXPECT_FALSE(f->isOpen()) << ultimo();
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_")), 1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_det_")), 3);
  EXPECT_EQ(contadores(), "101|8");
}

// The invoice relation is written with the header: its failure leaves the
// header's text.
TEST_F(FacturaViajesGrabarTest, AFailedInvoiceRelationLeavesTheHeadersText) {
  auto f = capturar();
  hl::type(*f, "TxtCod", "HTL");
  hl::press(*f, vk::kReturn);
  hl::type(*f, "TxtCantidad", "1");
  hl::press(*f, vk::kReturn);
  hl::click(*f, "CMDADD");
  previa(*f, {{"413595", "ST", "0", "0", "450000"},
              {"413501", "ST", "0", "0", "200000"},
              {"240801", "IV", "200000", "19", "38000"}});
  hl::setup::text(f->text("TxtTOTAL"), "688000");  // as the preview makes it
  pagar(*f, "Contado", "688000");
  root().execute(
      "CREATE TRIGGER tr_falla_viajes BEFORE INSERT ON movinv_rel_facturas FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
  hl::click(*f, "CMD-SALVAR");
  root().execute("DROP TRIGGER tr_falla_viajes");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(ultimo().rfind("Se generó error en el Método Inserta en movinv_re", 0), 0u) << ultimo();
  sinNada();
  EXPECT_EQ(f->label("lblEstadoProc").caption(), "Guardando encabezado factura");
}

// A failure while the type's counters move is told under the numbering's
// step, and leaves nothing.
TEST_F(FacturaViajesGrabarTest, AFailedNumberingIsToldUnderItsStep) {
  auto f = capturar();
  root().execute(
      "CREATE TRIGGER tr_falla_viajes BEFORE UPDATE ON mae_comprobantes FOR EACH ROW SIGNAL "
      "SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(ultimo().rfind("Se generó error en el Método SACAR-PROXIMO-COMPRO", 0), 0u) << ultimo();
  EXPECT_NE(ultimo().find("falla de prueba"), std::string::npos) << ultimo();
  root().execute("DROP TRIGGER tr_falla_viajes");
  sinNada();
  EXPECT_TRUE(f->isOpen());
}

// A work header dated in a year nobody made tables for: the database's
// missing table, which the save's report passes over. Numbered or typed,
// nothing is stored or told, and the form stays open with the button off.
TEST_F(FacturaViajesGrabarTest, AYearWithoutTablesEndsTheSaveInSilence) {
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma, puc_doc, puc_tipo_fpago, "
      "puc_desc, puc_tipo_caja, puc_tipo_cxc) SELECT empresa, 2091, puc_cod, puc_nom, puc_ma, "
      "puc_doc, puc_tipo_fpago, puc_desc, puc_tipo_caja, puc_tipo_cxc FROM mae_puc WHERE "
      "empresa = 1 AND puc_ano = ?",
      {ano_});
  for (const char* tipo : {"FV", "FM"}) {
    SCOPED_TRACE(tipo);
    root().execute("DELETE FROM tmp_cabeza");
    auto f = capturar(tipo);
    root().execute("UPDATE tmp_cabeza SET tmp_fecha = '2091-03-18'");
    h.messages.clear();
    hl::click(*f, "CMD-SALVAR");
    EXPECT_TRUE(h.messages.empty()) << ultimo();
    EXPECT_TRUE(f->isOpen());
    EXPECT_FALSE(f->button("CMD-SALVAR").enabled());
    sinNada();
    f->close();
  }
}

// The answer to the commit is lost: the token finds the invoice stored, the
// user is told so, it is printed once and nothing is stored twice.
TEST_F(FacturaViajesGrabarTest, ALostCommitAnswerIsSettledByTheCapturesToken) {
  auto f = capturar();
  data::loseNextCommitAnswer();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages[0].text, common::mensajeQuedoGuardado("FV", "100"));
  EXPECT_EQ(h.messages.size(), 1u) << ultimo();
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_")), 1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movctb_cab_")), 1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_") + " WHERE cab_token <> ''"), 1);
  EXPECT_EQ(contadores(), "101|8");
  EXPECT_EQ(ImpresionFacturaViajes::llamadas, std::vector<std::string>{"ven|FV|100"});
}

// The electronic travel invoice goes through the invoice's hand-off: fake
// XSIGNER and TAXWIRE record their runs ("Firmar" leaves the record's ZIP in
// FALSO_XML when it is set); each answer and each program that cannot run
// ends as the user is told, the invoice stored whatever happens; a signing
// that leaves no ZIP ends the chain unprinted.
TEST_F(FacturaViajesGrabarTest, TheElectronicHandOffEndsAsTheInvoicesDoes) {
  // clang-format off
  constexpr const char* kFirmaFalsa = R"SH(#!/bin/sh
printf '%s %s\n' "$(basename "$0")" "$6" >> "$FALSO_LOG"
[ "$6" = "$FALSO_FALLA" ] && exit 3
[ "$6" = "$FALSO_LENTO" ] && sleep 4
dir=${1#jdbc:mysql://}; hp=${dir%%/*}; base=${dir#*/}
sql() { MYSQL_PWD="$TESKAL_DB_PASSWORD" mariadb -h "${hp%%:*}" -P "${hp##*:}" -u "$2" "$base" -e "$1"; }
if [ "$6" = Firmar ] && [ -n "$FALSO_XML" ]; then
  n=$(sql "SELECT fe_xml_nom FROM movinv_cab_fe WHERE id = $5" "$2" | tail -1)
  mkdir -p "$FALSO_XML" && : > "$FALSO_XML/${n%.xml}.zip"
fi
id=$5
hecho() { sql "CALL sp_fe_estado($id, '$1', '$2', '1', NULL)" "$3"; }
case "$6" in
  Firmar) hecho firmado firmado "$2" ;;
  valida) sql "CALL sp_fe_estado($5, 'envio', '$FALSO_VALIDO', NULL, NULL)" "$2" ;;
  consulta) hecho consulta consultado "$2" ;;
  GenerarQr) hecho qr '' "$2" ;;
  GenerarKwdPdf) hecho pdf '' "$2" ;;
  EnviarMail) sql "INSERT INTO tmp_fe_log (id_fe, tarea) VALUES ($5, 'Envio: enviado a cliente|detalle')" "$2"
    [ -n "$FALSO_CORTA" ] && sql "KILL CONNECTION $FALSO_CORTA" "$2"
    hecho correo '' "$2" ;;
esac
exit 0
)SH";
  // clang-format on
  // Each value at its field's width, its filling blanks kept.
  const auto respuesta = [](const char* v, const char* codigo) {
    const auto ancho = [](std::string t, std::size_t n) {
      t.resize(n, ' ');
      return t;
    };
    return "Respuesta DIAN : " + ancho(v, 10) + "\r\nCódigo : " + ancho(codigo, 10) +
           "\r\nDescripción : " + ancho("Procesado Correctamente", 512) +
           "\r\nMensaje : " + ancho("Regla 90", 1024) + "\r\n";
  };
  struct Caso {
    const char* caso;
    std::function<void()> preparar;
    std::vector<std::string> corridas;
    std::vector<std::string> mensajes;
    bool impreso;
    std::function<void()> deshacer = {};
    bool abierta = false;  // the save ended with the form left open
    std::function<void()> despues = {};
  };
  const std::string sinRespuesta = "Respuesta DIAN : " + std::string(10, ' ') +
                                   "\r\nCódigo : " + std::string(10, ' ') +
                                   "\r\nDescripción : " + std::string(512, ' ') +
                                   "\r\nMensaje : " + std::string(1024, ' ') + "\r\n";
  const std::string sinZip =
      "No se encontró el archivo ZIP para envío a la DIAN. Error No. 000000002Procese "
      "manualmente en módulo Facturación Electrónica";
  // No container is signed: the chain asks the answer right after the query.
  const std::vector<std::string> firmaYEnvio = {"XSIGNER Firmar", "TAXWIRE valida",
                                                "TAXWIRE consulta"};
  // The names the database-error reports gave, in order.
  const auto nombres = [this] {
    std::vector<std::string> v;
    const std::string inicio = "Se generó error en el Método ";
    for (const auto& m : h.messages)
      if (m.text.starts_with(inicio)) {
        std::string n = m.text.substr(inicio.size(), 20);
        v.push_back(n.erase(n.find_last_not_of(' ') + 1));
      }
    return v;
  };
  // An answer without a row: the move to it fails under the wait's name,
  // and so does each read after it, under its column's.
  const std::vector<std::string> lecturas = {
      "wok_campo", "IsValid", "StatusCode", "StatusDescription", "StatusMessage", "XmlDocumentKey"};
  const std::vector<std::string> seisFallas(6, "FALLA");
  const auto mas = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<Caso> casos = {
      {"aceptada",
       [] {},
       mas(firmaYEnvio, {"XSIGNER GenerarQr", "XSIGNER GenerarKwdPdf", "XSIGNER EnviarMail"}),
       {respuesta("true", "00"), "Respuesta Envio: enviado a cliente"},
       true},
      // A type that sends by batch is sent, drawn and mailed all the same.
      {"por lote",
       [this] { root().execute("UPDATE mae_comprobantes SET com_fe_lote = 1"); },
       mas(firmaYEnvio, {"XSIGNER GenerarQr", "XSIGNER GenerarKwdPdf", "XSIGNER EnviarMail"}),
       {respuesta("true", "00"), "Respuesta Envio: enviado a cliente"},
       true},
      // A print that cannot be made is told, and the chain and the report
      // program go on with no data file.
      {"impresión falla",
       [] { ::teskal::testing::quitarClaseImpresion(); },
       mas(firmaYEnvio, {"XSIGNER GenerarQr", "XSIGNER GenerarKwdPdf", "XSIGNER EnviarMail"}),
       {"FALLA", respuesta("true", "00"), "Respuesta Envio: enviado a cliente"},
       true,
       [] { objects::registerClass<ImpresionFacturaViajes>("PRINTKIT.CLSIMPDOC"); }},
      {"rechazada",
       [] { ::setenv("FALSO_VALIDO", "false", 1); },
       firmaYEnvio,
       {respuesta("false", "99")},
       false},
      {"validez en blanco",
       [] { ::setenv("FALSO_VALIDO", "", 1); },
       mas(firmaYEnvio, {"XSIGNER GenerarQr", "XSIGNER GenerarKwdPdf", "XSIGNER EnviarMail"}),
       {respuesta("", "99"), "Respuesta Envio: enviado a cliente"},
       true},
      // A signing run that fails or never starts leaves no ZIP: only the
      // ZIP is looked at, and its absence ends the chain unprinted.
      {"firma falla",
       [] { ::setenv("FALSO_FALLA", "Firmar", 1); },
       {"XSIGNER Firmar"},
       {sinZip},
       false},
      {"sin programa",
       [this] { ::setenv("TESKAL_PROGRAMA_XSIGNER", (folder() / "NO-EXISTE").c_str(), 1); },
       {},
       {sinZip},
       false},
      {"sin zip", [] { ::unsetenv("FALSO_XML"); }, {"XSIGNER Firmar"}, {sinZip}, false},
      // GENXML's outcome is not looked at: signing comes next, and its ZIP
      // decides.
      {"sin XML",
       [this] {
         root().execute(
             "CREATE OR REPLACE PROCEDURE sp_fe_genxml(a INT, id INT, t VARCHAR(2), "
             "p VARCHAR(512)) BEGIN END");
       },
       mas(firmaYEnvio, {"XSIGNER GenerarQr", "XSIGNER GenerarKwdPdf", "XSIGNER EnviarMail"}),
       {respuesta("true", "00"), "Respuesta Envio: enviado a cliente"},
       true},
      // Names that cannot be written again are the save's database failure,
      // told under "nomfe.xml"; the chain goes on.
      {"nombres sin grabar",
       [this] {
         root().execute(
             "CREATE OR REPLACE PROCEDURE sp_fe_codigo_archivos(p_id INT UNSIGNED, p_cufe "
             "VARCHAR(200), q TEXT, i TEXT, p TEXT, x TEXT) SIGNAL SQLSTATE '45000' SET "
             "MESSAGE_TEXT = 'nombres fallan'");
       },
       mas(firmaYEnvio, {"XSIGNER GenerarQr", "XSIGNER GenerarKwdPdf", "XSIGNER EnviarMail"}),
       {"FALLA", respuesta("true", "00"), "Respuesta Envio: enviado a cliente"},
       true,
       [this] { restoreRoutines({"sp_fe_estado"}); }},
      // A mailing log whose table does not exist is passed over unsaid by
      // the save's database-error handling; the chain then ends as usual.
      {"log ilegible",
       [this] { root().execute("RENAME TABLE tmp_fe_log TO tmp_fe_log_oculta"); },
       mas(firmaYEnvio, {"XSIGNER GenerarQr", "XSIGNER GenerarKwdPdf", "XSIGNER EnviarMail"}),
       {respuesta("true", "00"), "Respuesta " + std::string(1024, ' ')},
       true,
       [this] { root().execute("RENAME TABLE tmp_fe_log_oculta TO tmp_fe_log"); }},
      // No answer stored: its move and reads are the save's database
      // failures, each going on, and as a blank answer is no rejection the
      // QR, the PDF and the mail follow.
      {"sin respuesta",
       [this] {
         root().execute(
             "CREATE OR REPLACE PROCEDURE sp_fe_soapresponse(id INT) SELECT '' AS IsValid, '' "
             "AS StatusCode, '' AS StatusDescription, '' AS StatusMessage, '' AS "
             "XmlDocumentKey FROM movinv_cab_fe WHERE 1 = 0");
       },
       mas(firmaYEnvio, {"XSIGNER GenerarQr", "XSIGNER GenerarKwdPdf", "XSIGNER EnviarMail"}),
       mas(seisFallas, {sinRespuesta, "Respuesta Envio: enviado a cliente"}),
       true,
       {},
       false,
       [&] { EXPECT_EQ(nombres(), lecturas); }},
      // A table that does not exist is passed over unsaid: the answer did
      // not open, and what follows fails as with no row.
      {"tabla ausente",
       [this] {
         root().execute(
             "CREATE OR REPLACE PROCEDURE sp_fe_soapresponse(id INT) SELECT IsValid FROM "
             "respuesta_que_no_existe");
       },
       mas(firmaYEnvio, {"XSIGNER GenerarQr", "XSIGNER GenerarKwdPdf", "XSIGNER EnviarMail"}),
       mas(seisFallas, {sinRespuesta, "Respuesta Envio: enviado a cliente"}),
       true,
       {},
       false,
       [&] { EXPECT_EQ(nombres(), lecturas); }},
      // Only the validity decides: a refusal as processed before, of this
      // very document whose acceptance the record holds, still ends the
      // save unprinted.
      {"regla 90",
       [this] {
         root().execute(
             "CREATE OR REPLACE PROCEDURE sp_fe_soapresponse(id INT) SELECT 'false' AS IsValid, "
             "'99' AS StatusCode, 'Procesado Correctamente' AS StatusDescription, 'Regla 90' AS "
             "StatusMessage, fe_cufe AS XmlDocumentKey, 'Regla: 90, Rechazo: Documento "
             "procesado anteriormente.' AS XmlRegla, '<ApplicationResponse/>' AS "
             "fe_app_response, '' AS fe_dian_resp_consulta FROM movinv_cab_fe WHERE "
             "movinv_cab_fe.id = id");
       },
       firmaYEnvio,
       {respuesta("false", "99")},
       false},
      // The answer needs its five columns, the key read last under its own
      // name: without it the read fails before the server (kind "1") and the
      // save ends there, unprinted, with the form left open.
      {"sin clave",
       [this] {
         root().execute(
             "CREATE OR REPLACE PROCEDURE sp_fe_soapresponse(id INT) SELECT 'true' AS IsValid, "
             "'00' AS StatusCode, 'Procesado Correctamente' AS StatusDescription, 'Regla 90' AS "
             "StatusMessage FROM movinv_cab_fe WHERE movinv_cab_fe.id = id");
       },
       firmaYEnvio,
       {"FALLA 1"},
       false,
       {},
       true,
       [&] { EXPECT_EQ(nombres(), std::vector<std::string>{"XmlDocumentKey"}); }},
      // The connection lost under the mailing outcome's read: a failure of
      // kind "1" ends the save there, unprinted, with the form left open.
      {"conexion perdida",
       [] { ::setenv("FALSO_CORTA", "la del formulario", 1); },
       mas(firmaYEnvio, {"XSIGNER GenerarQr", "XSIGNER GenerarKwdPdf", "XSIGNER EnviarMail"}),
       {respuesta("true", "00"), "FALLA 1"},
       false,
       {},
       true},
      // Each run is only started: one still going when its wait ends is
      // left to finish while the chain goes on, and the QR flag it writes
      // comes after the save.
      {"qr tardio",
       [] { ::setenv("FALSO_LENTO", "GenerarQr", 1); },
       mas(firmaYEnvio, {"XSIGNER GenerarQr", "XSIGNER GenerarKwdPdf", "XSIGNER EnviarMail"}),
       {respuesta("true", "00"), "Respuesta Envio: enviado a cliente"},
       true,
       {},
       false,
       [this] {
         EXPECT_EQ(contar("SELECT fe_qr_ok FROM movinv_cab_fe"), 0);
         for (int i = 0; i < 100 && contar("SELECT fe_qr_ok FROM movinv_cab_fe") == 0; ++i)
           std::this_thread::sleep_for(std::chrono::milliseconds(100));
         EXPECT_EQ(contar("SELECT fe_qr_ok FROM movinv_cab_fe"), 1);
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    SetUp();
    // An electronic type whose resolution and range nobody registered: the
    // save looks at neither, the authority's answer tells.
    root().execute(
        "UPDATE mae_comprobantes SET com_fe_cltec = 'clave-tecnica', com_fac_res = '', "
        "com_fac_ini = 0, com_fac_fin = 0, com_fac_fec = 20240101, com_fac_ven = 20991231 WHERE "
        "com_cod = 'FV'");
    root().execute(
        "INSERT INTO fe_config (empresa, fe_espera_firma, fe_espera_dian, "
        "fe_espera_mail) VALUES (1, 2000, 2000, 2000)");
    root().execute(
        "CREATE OR REPLACE PROCEDURE sp_fe_cufe(e INT, a INT, id INT) SELECT "
        "CONCAT('cufe-', id) AS cufe, CONCAT('NumFac: ', id) AS codqr");
    root().execute(
        "CREATE OR REPLACE PROCEDURE sp_fe_genxml(a INT, id INT, t VARCHAR(2), p VARCHAR(512)) "
        "UPDATE movinv_cab_fe SET fe_xml = '<Invoice/>', fe_xml_ok = 1 WHERE cab_ano "
        "= a AND cab_id = id");
    root().execute(
        // The five columns the answer needs, no more.
        "CREATE OR REPLACE PROCEDURE sp_fe_soapresponse(id INT) SELECT fe_dian_resp_envio AS "
        "IsValid, IF(fe_dian_resp_envio = 'true', '00', '99') AS StatusCode, 'Procesado "
        "Correctamente' AS StatusDescription, 'Regla 90' AS StatusMessage, fe_cufe AS "
        "XmlDocumentKey FROM movinv_cab_fe WHERE movinv_cab_fe.id = id");
    testing::nitFeDePrueba();
    testing::programasFeFalsos(folder(), kFirmaFalsa);
    std::filesystem::remove(folder() / "corridas.log");
    ::unsetenv("FALSO_FALLA");
    std::filesystem::remove_all(os::sharedTempFolder("teskalxml"));
    ::setenv("FALSO_XML", os::sharedTempFolder("teskalxml").c_str(), 1);
    c.preparar();
    h.messages.clear();
    auto f = capturar();
    // The mailing run ends the form's own connection.
    if (std::getenv("FALSO_CORTA"))
      ::setenv("FALSO_CORTA", std::to_string(f->conexion().threadId()).c_str(), 1);
    EXPECT_TRUE(f->st.electronica);
    hl::click(*f, "CMD-SALVAR");
    std::vector<std::string> corridas;
    std::ifstream in(folder() / "corridas.log");
    for (std::string l; std::getline(in, l);) corridas.push_back(l);
    std::vector<std::string> mensajes;
    // The standard database-error report, by its kind: "1" or another.
    for (const auto& m : h.messages) {
      const bool falla = m.text.starts_with("Se generó error en el Método ");
      mensajes.push_back(!falla                                               ? m.text
                         : m.text.find("-  Error No. 1") != std::string::npos ? "FALLA 1"
                                                                              : "FALLA");
    }
    if (c.despues) c.despues();
    if (c.deshacer) c.deshacer();
    EXPECT_EQ(corridas, c.corridas);
    EXPECT_EQ(mensajes, c.mensajes);
    EXPECT_EQ(f->st.progreso.back() == "Imprimiendo factura", c.impreso);
    // The record is created before its names; no container step, and the
    // print file is not written again after the answer.
    const auto& pr = f->st.progreso;
    const auto en = [&](const char* t) { return std::find(pr.begin(), pr.end(), t) - pr.begin(); };
    EXPECT_LT(en("Creando registro inicial FE"), en("Creando nombre FE"));
    EXPECT_EQ(en("Firmando Contenedor Electrónico y Empaquetando en Zip"),
              static_cast<std::ptrdiff_t>(pr.size()));
    EXPECT_EQ(std::count(pr.begin(), pr.end(), std::string("Generando kwx factura")), 1);
    EXPECT_EQ(f->isOpen(), c.abierta);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_fe"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_")), 1);
    // The auto-numbered invoice's files end in the year and the sending
    // counter as read before the save advanced it (7), not in the header id.
    const std::string xml = filas("SELECT fe_xml_nom FROM movinv_cab_fe")[0];
    EXPECT_TRUE(xml.ends_with("0002500000007.xml")) << xml;
    EXPECT_EQ(filas("SELECT pdf_nom FROM movinv_cab_fe")[0],
              xml.substr(0, xml.size() - 4) + ".pdf");
    for (const char* v : {"FALSO_LOG", "FALSO_FALLA", "FALSO_VALIDO", "FALSO_XML",
                          "TESKAL_PROGRAMA_XSIGNER", "FALSO_CORTA", "FALSO_LENTO"})
      ::unsetenv(v);
    restoreRoutines({"sp_fe_cufe", "sp_fe_genxml", "sp_fe_soapresponse"});
    TearDown();
  }
  SetUp();
}

// A CUFE the database does not give fails as reading an empty answer does:
// the database-error report, and nothing stored. The report names the column
// read last: while the CUFE's call runs, the step before it; then "cufe",
// "codqr", and "codqr" still while the record is inserted.
TEST_F(FacturaViajesGrabarTest, AFailingCufeOrRecordIsToldUnderTheColumnReadLast) {
  struct Caso {
    const char* caso;
    const char* cufe;     // body of sp_fe_cufe
    const char* trigger;  // a failure of the record's insert, or none
    const char* contexto;
  };
  const Caso kCasos[] = {
      {"sin cufe", "SELECT 1 FROM DUAL WHERE FALSE", nullptr, "OBTENER TIEMPOS FE"},
      {"sin codqr", "SELECT CONCAT('cufe-', id) AS cufe", nullptr, "codqr"},
      {"registro", "SELECT CONCAT('cufe-', id) AS cufe, CONCAT('NumFac: ', id) AS codqr",
       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'registro rechazado'", "codqr"},
  };
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.caso);
    SetUp();
    root().execute(
        "UPDATE mae_comprobantes SET com_fe_cltec = 'clave-tecnica', com_fac_res = "
        "'18760000001', com_fac_fec = 20240101, com_fac_ven = 20991231 WHERE com_cod = 'FV'");
    root().execute(std::string("CREATE OR REPLACE PROCEDURE sp_fe_cufe(e INT, a INT, id INT) ") +
                   c.cufe);
    if (c.trigger)
      root().execute(
          std::string("CREATE TRIGGER tr_falla_fe BEFORE INSERT ON movinv_cab_fe FOR EACH ROW ") +
          c.trigger);
    testing::nitFeDePrueba();
    h.messages.clear();
    auto f = capturar();
    hl::click(*f, "CMD-SALVAR");
    if (c.trigger) root().execute("DROP TRIGGER tr_falla_fe");
    ASSERT_FALSE(h.messages.empty());
    EXPECT_EQ(h.messages.front().title, "Teskal - Valida Base de Datos");
    EXPECT_EQ(h.messages.front().text.rfind(
                  std::string("Se generó error en el Método ") + c.contexto + " ", 0),
              0u)
        << h.messages.front().text;
    EXPECT_EQ(h.messages.front().text.find("No se obtuvo el CUFE"), std::string::npos);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_fe"), 0);
    restoreRoutines({"sp_fe_cufe"});
    TearDown();
  }
  SetUp();
}

// The real thing: the database's CUFE and XML, XSIGNER, TAXWIRE against the
// test authority and the print class as built. The travel invoice is
// accepted, and the taxes its XML states are its voucher's.
class FacturaViajesGrabarRealTest : public FacturaViajesGrabarTest {
 protected:
  FacturaViajesGrabarRealTest() { impresionReal_ = true; }
  void SetUp() override {
    FacturaViajesGrabarTest::SetUp();
    const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
    ::setenv("TESKAL_PROGRAMA_XSIGNER", (bin / "XSIGNER").c_str(), 1);
    ::setenv("TESKAL_PROGRAMA_TAXWIRE", (bin / "TAXWIRE").c_str(), 1);
    ::setenv("TESKAL_PROGRAMA_KWX2PDF", (bin.parent_path() / "KWX" / "KWX2PDF").c_str(), 1);
    const auto certs =
        taxwire::prueba::hacerCertificados(folder(), "firma", "12900123456", "clave-p12");
    ASSERT_FALSE(certs.p12.empty());
    ::setenv("TESKAL_TAXWIRE_CA", certs.autoridad.c_str(), 1);
    root().execute(
        "INSERT INTO empresas (cod, nit, dv, clasenit, rsocial, direccion, telefono, "
        "departamento, municipio, email, resp_iva) VALUES (1, 12900123456, 7, '31', 'Andina "
        "SAS', 'Calle 1 # 2-3', '6011234', '11', '001', 'ventas@andina.co', 1) ON DUPLICATE KEY "
        "UPDATE nit = 12900123456, dv = 7, clasenit = '31', rsocial = 'Andina SAS', direccion = "
        "'Calle 1 # 2-3', telefono = '6011234', departamento = '11', municipio = '001', email = "
        "'ventas@andina.co', resp_iva = 1");
    root().execute(
        "UPDATE mae_terceros SET TER_DV = 1, TER_CLASE_NIT = '31', TER_DIR = 'Cra 8 # 20-14', "
        "TER_TEL = '3001234567', TER_DEPTO = '11', TER_MUNI = '001', TER_EMAIL = "
        "'compras@cliente.co', TER_RESPONSABLE_IVA = 1 WHERE TER_NIT = ?",
        {kCliente});
    root().execute(
        "UPDATE mae_comprobantes SET com_fac_res = '18760000001', com_fac_pref = 'SETP', "
        "com_fac_fec = 20190119, com_fac_ven = 20990119, com_fac_ini = 990000000, com_fac_fin "
        "= 995000000, com_prox = 990000100, com_plantillaf = 'COMFAC.KWX', com_fe_cltec = "
        "'fc8eac422eba16e22ffd8c6f94b3f40a6e38162c' WHERE com_cod = 'FV'");
    root().execute(
        "INSERT INTO fe_config (empresa, fe_espera_firma, fe_espera_dian, fe_espera_mail, "
        "fe_sw_id, fe_sw_pin, fe_sw_amb, fe_cert_ruta, fe_cert_pwdpri, fe_mail_user) VALUES (1, "
        "20000, 20000, 20000, ?, ?, '2', ?, 'clave-p12', 'ventas@andina.co')",
        {std::string(testing::kSoftwareDePrueba), os::sealSecret("12345"), certs.p12.string()});
    testing::nitFeDePrueba();
    ASSERT_TRUE(objects::loadLibrary("PRINTKIT.DLL")) << objects::lastLibraryError();
  }
  void TearDown() override {
    for (const char* v : {"TESKAL_PROGRAMA_XSIGNER", "TESKAL_PROGRAMA_TAXWIRE",
                          "TESKAL_PROGRAMA_KWX2PDF", "TESKAL_TAXWIRE_CA"})
      ::unsetenv(v);
    FacturaViajesGrabarTest::TearDown();
  }
};

TEST_F(FacturaViajesGrabarRealTest, AnAcceptedTravelInvoiceStatesItsVouchersTaxes) {
  auto f = capturar();
  ASSERT_TRUE(f->st.electronica);
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(h.messages.empty());
  // Each value at its field's width.
  EXPECT_EQ(h.messages[0].text.rfind("Respuesta DIAN : true      \r\nCódigo : 00        \r\n", 0),
            0u)
      << h.messages[0].text;
  EXPECT_EQ(f->st.progreso.back(), "Imprimiendo factura");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', fe_xml_ok, fe_firma_ok, fe_dian_ok, fe_final) FROM "
                  "movinv_cab_fe"),
            std::vector<std::string>{"1|1|1|true"});
  // The VAT the XML states, its total and each line's, is the voucher's.
  const std::string xml = filas("SELECT fe_xml FROM movinv_cab_fe")[0];
  const std::string iva = filas("SELECT SUM(d.lmov_credito) FROM " + tabla("movctb_det_") +
                                " d WHERE d.lmov_tiplin = "
                                "'IV'")[0];
  EXPECT_EQ(iva, "19000.00");
  const auto total = xml.find("<cac:TaxTotal>");
  ASSERT_NE(total, std::string::npos);
  const auto monto = xml.find("<cbc:TaxAmount", total);
  ASSERT_NE(monto, std::string::npos);
  const auto desde = xml.find('>', monto) + 1;
  EXPECT_EQ(xml.substr(desde, xml.find('<', desde) - desde), iva) << xml.substr(total, 400);
  EXPECT_EQ(contadores(), "990000101|8");
}

}  // namespace
}  // namespace teskal::sales
