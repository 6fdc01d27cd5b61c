// Contract billing: the month's charges and the tax preview as tables of
// cases, then the form on a fresh database from an ordinary user's session:
// the choices checked, a contract billed as a sales invoice with its voucher
// and readings, a billed month, a refused account and a failure after the
// lines each leaving nothing; then an electronic contract invoice handed to
// stand-ins of the signer and the authority's sender.
#include "sales/contratos/frmmaelumbfac1.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"
#include "platform/forms/backend.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/objects/object.h"
#include "platform/records/fields.h"
#include "sales/documento/fe_prueba.h"
#include "sales/documento/filas_prueba.h"
#include "tests/support/filas_documento.h"
#include "tests/support/report_program_test.h"
#include "tests/support/session_test.h"
#include "tests/support/sin_clase_impresion.h"
#include "tests/support/test_database.h"

namespace teskal::sales {
namespace {

namespace hl = forms::headless;
using lumb::Cargo;
using lumb::Contrato;
using lumb::Equipo;

Decimal d(const char* s) { return Decimal::fromString(s); }

std::string filas(const std::vector<Cargo>& cs) {
  std::string s;
  for (const Cargo& c : cs)
    s += c.descripcion + "|" + std::to_string(c.tomadas) + "|" + c.total.toString() + "\n";
  return s;
}

TEST(CargosContrato, EachKindOfContractChargesItsRows) {
  const Equipo a{"COPIADORA", "S-A", 500, d("1000"), d("900"), d("20"), d("100000"), d("20")};
  const Equipo b{"IMPRESORA", "S-B", 500, d("900"), d("1000"), d("20"), d("50000"), d("20")};
  const Equipo c{"COPIADORA", "S-C", 500, d("0"), d("650"), d("0"), d("10"), d("20")};
  struct Caso {
    const char* nombre;
    bool global, copiado;
    std::vector<Equipo> equipos;
    std::string esperado;
  };
  const std::vector<Caso> casos = {
      // The copies taken are the size of current less previous less credits.
      {"solo cargos",
       false,
       false,
       {a, b},
       "SERVICIO MANT. COPIADORA|120|100000\nSERVICIO MANT. IMPRESORA|80|50000\n"},
      {"exceso por equipo",
       false,
       true,
       {c, b},
       "SERVICIO MANT. COPIADORA|650|10\nCOPIAS ADICIONALES EN EQUIPO SEGUN CONTRATO|150|3000\n"
       "SERVICIO MANT. IMPRESORA|80|50000\n"},
      {"global",
       true,
       false,
       {a},
       "SERVICIO MANT. COPIADORA|120|100000\nVALOR GLOBAL DEL CONTRATO|0|450000\n"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    Contrato ct;
    ct.tipo = "Servicio";
    ct.global = k.global;
    ct.copiado = k.copiado;
    ct.valorGlobal = d("450000");
    EXPECT_EQ(filas(lumb::cargos(ct, k.equipos, "Mar/2026")), k.esperado);
  }
  Contrato renta;
  renta.tipo = "Renta";
  EXPECT_EQ(lumb::cargos(renta, {a}, "Mar/2026")[0].descripcion, "RENTA COPIADORA");
  renta.tipo = "RENTA";
  EXPECT_EQ(lumb::cargos(renta, {a}, "Mar/2026")[0].descripcion, "SERVICIO MANT. COPIADORA");
}

TEST(CargosContrato, GlobalCopiesGoThroughTheRangesInOrder) {
  struct Caso {
    const char* nombre;
    long long tomadas;
    lumb::Rango r[3];
    std::string rangos;  // the range rows after the global one
  };
  const Caso casos[] = {
      {"dos rangos",
       2500,
       {{1001, 2000, d("10")}, {2001, 5000, d("8")}, {5001, 99999, d("6")}},
       "COPIAS ADICIONALES EN CONTRATO GLOBAL RANGO 1|999|9990\n"
       "COPIAS ADICIONALES EN CONTRATO GLOBAL RANGO 2|501|4008\n"},
      {"sin exceso", 900, {{1001, 2000, d("10")}, {}, {}}, ""},
      {"el primero no aplica", 3000, {{1000, 2000, d("10")}, {2001, 5000, d("8")}, {}}, ""},
      {"sobrante sin rango",
       3000,
       {{1001, 2000, d("10")}, {}, {}},
       "COPIAS ADICIONALES EN CONTRATO GLOBAL RANGO 1|999|9990\n"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    Contrato ct;
    ct.global = ct.copiado = true;
    ct.incluidas = 1000;
    ct.valorGlobal = d("450000");
    for (int i = 0; i < 3; ++i) ct.rangos[i] = k.r[i];
    const Equipo e{"X", "S", 0, d("0"), Decimal(k.tomadas), d("0"), d("0"), d("0")};
    EXPECT_EQ(filas(lumb::cargos(ct, {e}, "Mar/2026")),
              "SERVICIO MANT. X|" + std::to_string(k.tomadas) + "|0\nVALOR GLOBAL DE CONTRATO|" +
                  std::to_string(k.tomadas) + "|450000\n" + k.rangos);
  }
}

TEST(CargosContrato, TheSubtotalRoundsToWholePesos) {
  const auto sub = [](std::vector<const char*> vs) {
    std::vector<Cargo> cs;
    for (const char* v : vs) {
      Cargo c;
      c.total = d(v);
      cs.push_back(c);
    }
    return lumb::subtotal(cs).toString();
  };
  EXPECT_EQ(sub({"100.40", "200.30"}), "301");
  EXPECT_EQ(sub({"100.50"}), "101");
  EXPECT_EQ(sub({"100.49"}), "100");
}

TEST(VistaContable, TheCustomersFlagsDecideTheWithholdings) {
  lumb::Parametros p;
  p.ingreso = "413501";
  p.cuentaIva = "240801";
  p.porIva = d("19");
  p.anticipoRenta = "135515";
  p.anticipoIva = "135517";
  p.anticipoIca = "135518";
  p.topeRenta = d("100000");
  p.porRenta = d("4");
  p.porAnticipoIva = d("15");
  p.porIca = d("0.966");
  p.cuentaCree1 = "236575";
  p.cuentaCree2 = "135595";
  p.tarifaCree = d("0.8");
  struct Caso {
    lumb::Banderas b;
    const char* subtotal;
    const char *iva, *renta, *reteIva, *ica, *cree, *total;
  };
  const Caso casos[] = {
      {{0, 0, 0, 0}, "1000000", "190000", "0", "0", "0", "8000", "1190000"},
      {{1, 0, 0, 0}, "1000000", "190000", "40000", "0", "0", "8000", "1150000"},
      {{1, 1, 1, 0}, "1000000", "190000", "40000", "28500", "9660", "8000", "1111840"},
      {{1, 1, 1, 1}, "1000000", "0", "40000", "0", "9660", "8000", "950340"},
      // Below the minimum base no withholding is made.
      {{1, 1, 1, 0}, "90000", "17100", "0", "0", "0", "0", "107100"},
      // A month that adds to less than nothing is taken by its size.
      {{1, 1, 1, 0}, "-1000000", "190000", "40000", "28500", "9660", "8000", "1111840"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.subtotal);
    const lumb::Vista v = lumb::vistaContable(d(k.subtotal), p, k.b);
    EXPECT_EQ(v.iva.toString(), k.iva);
    EXPECT_EQ(v.renta.toString(), k.renta);
    EXPECT_EQ(v.reteIva.toString(), k.reteIva);
    EXPECT_EQ(v.ica.toString(), k.ica);
    EXPECT_EQ(v.cree.toString(), k.cree);
    EXPECT_EQ(v.total.toString(), k.total);
    EXPECT_EQ(v.filas.size(), 7u);
    for (const lumb::FilaContable& f : v.filas) {
      EXPECT_FALSE(f.base.isNegative()) << f.tipo;
      EXPECT_FALSE(f.valor.isNegative()) << f.tipo;
    }
  }
  p.porIva = Decimal();
  EXPECT_EQ(lumb::vistaContable(d("1000"), p, {}).filas.size(), 6u);
}

class FrmMaeLumbFac1Test : public teskal::testing::SessionTest {
 protected:
  static constexpr int kAno = 2026;
  static std::string tabla(const char* t) { return std::string(t) + std::to_string(kAno); }

  void SetUp() override {
    SessionTest::SetUp();
    forms::fixToday({kAno, 3, 18});
    tablasDelAnio(kAno);
    sinFallas();
    for (const std::string& t :
         {std::string("tmp_cabeza"), std::string("mae_productos"), std::string("mae_prod_fam"),
          std::string("mae_iva"), std::string("mae_comprobantes"), std::string("mae_puc"),
          std::string("movinv_rel_facturas"), std::string("mae_lumb_contratos"),
          std::string("mae_lumb_contratos_lineas"), std::string("mae_lumb_contratos_novedades"),
          tabla("movinv_det_"), tabla("movinv_cab_"), tabla("movinv_ven_"), tabla("movinv_fpg_"),
          tabla("movinv_imp_"), tabla("movctb_cab_"), tabla("movctb_det_"), tabla("movctb_doc_"),
          tabla("movctb_bco_")})
      root().execute("DELETE FROM " + t);
    root().execute(
        "INSERT INTO empresas (cod, rsocial, autoret, bod) VALUES (1, 'Prueba SAS', 0, 1) "
        "ON DUPLICATE KEY UPDATE autoret = 0");
    root().execute(
        "INSERT INTO mae_iva (empresa, cod, por, puc_gen) VALUES (1, '19', 19, '240801')");
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_ingreso) VALUES "
        "(1, 'F1', 'SERVICIOS', '414501')");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_controlex, "
        "art_iva) VALUES (1, 'RENTA', 'RENTA DE EQUIPOS', 'F1', 0, '19'), "
        "(1, 'EQ-20', 'COPIADORA 20 PPM', 'F1', 1, '19')");
    for (const char* c : {"130505", "240801", "414501"})
      root().execute(
          "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma, puc_desc) VALUES "
          "(1, ?, RPAD(?, 20, '0'), CONCAT('CUENTA ', ?), 'Aux', '1122')",
          {kAno, c, c});
    root().execute("UPDATE mae_puc SET puc_doc = 1, puc_tipo_cxc = 1 WHERE puc_cod LIKE '130505%'");
    // An account offered for receivables that takes no postings.
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma, puc_desc, "
        "puc_tipo_cxc) VALUES (1, ?, RPAD('1310', 20, '0'), 'CLIENTES MAYOR', 'May', '1122', 1)",
        {kAno});
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_controla, "
        "com_prox) VALUES (1, 'FC', 'FACTURA CONTRATOS', 1, 1, 500)");
    root().execute("DELETE FROM mae_terceros WHERE TER_NIT = 900111222");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_SUC, TER_DIAS_CREDITO) VALUES "
        "(900111222, 'IMPRESOS DEL NORTE', '01', 30)");
    root().execute(
        "INSERT INTO mae_lumb_contratos (empresa, cto_num, cto_tipo, cto_estado, cto_nit, "
        "cto_basa_copiado, cto_global) VALUES (1, 'C-1', 'Renta', 'Activo', 900111222, 1, 0)");
    root().execute(
        "INSERT INTO mae_lumb_contratos_lineas (empresa, cto_num, lcto_equipo, lcto_serie, "
        "lcto_cargo_basico, lcto_copias, lcto_val_copia, lcto_ultima_lectura) VALUES "
        "(1, 'C-1', 'EQ-20', 'S-A', '100000', '500', '20', '1000'), "
        "(1, 'C-1', 'EQ-20', 'S-B', '50000', '500', '20', '300')");
    root().execute(
        "INSERT INTO mae_lumb_contratos_novedades (empresa, cto_num, nov_ano, nov_mes, "
        "nov_equipo, nov_serie, nov_contador_ant, nov_contador_act) VALUES "
        "(1, 'C-1', 2026, 3, 'EQ-20', 'S-A', 1000, 1650), (1, 'C-1', 2026, 3, 'EQ-20', 'S-B', "
        "300, 500)");
    linkageEmpresa().codigo = 1;
    variablesExternas().clear();
    // The database account is the server's, seen by the suites running
    // beside this one: its name is this process's.
    const std::string usuario = uniqueId("facturador");
    signIn(usuario, "U");
    // The sales right the form is reached with.
    grant(usuario, "op", "51", "");
  }
  void TearDown() override {
    forms::fixToday({});
    sinFallas();
    SessionTest::TearDown();
  }
  void sinFallas() { root().execute("DROP TRIGGER IF EXISTS prueba_falla"); }
  std::string uno(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return rs.eof() ? "(ninguna)" : rs[0].str();
  }
  std::shared_ptr<FRMMAELUMBFAC1> abrir() { return h.open<FRMMAELUMBFAC1>(); }
  static void elegir(FRMMAELUMBFAC1& f, const char* lista, const std::string& prefijo) {
    auto& c = f.combo(lista);
    for (int i = 0; i < c.listCount(); ++i)
      if (c.list(i).find(prefijo) != std::string::npos) return hl::chooseIndex(f, lista, i);
    ADD_FAILURE() << lista << " sin " << prefijo;
  }
  // The contract chosen before the product tells that there is no sales
  // account yet; that word is left behind.
  void todo(FRMMAELUMBFAC1& f, const char* cxc = "130505 ") {
    elegir(f, "Cbocontrato", "(C-1 ");
    elegir(f, "CboCom", "FC ");
    elegir(f, "CboProd", "RENTA ");
    elegir(f, "CboCxC", cxc);
    h.messages.clear();
  }
  // What a failed save must leave: no invoice, voucher or billed reading.
  void nadaEscrito() {
    EXPECT_EQ(uno("SELECT COUNT(*) FROM " + tabla("movinv_cab_")), "0");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM " + tabla("movinv_det_")), "0");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM " + tabla("movctb_cab_")), "0");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM tmp_cabeza"), "0");
    EXPECT_EQ(uno("SELECT SUM(nov_estado) FROM mae_lumb_contratos_novedades"), "0");
    EXPECT_EQ(uno("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'FC'"), "500");
  }
};

TEST_F(FrmMaeLumbFac1Test, TheMonthsChargesAndPreviewAreShownAndEachChoiceIsChecked) {
  auto f = abrir();
  ASSERT_TRUE(f->isOpen());
  EXPECT_EQ(f->combo("CboMes").text(), "Marzo");
  EXPECT_EQ(f->text("TXTANO").text(), "2026");
  EXPECT_EQ(f->get<forms::DatePicker>("DTPFecha").value(), "2026/03/18");
  // Only the receivable accounts, by their significant length.
  ASSERT_EQ(f->combo("CboCxC").listCount(), 2);
  EXPECT_EQ(f->combo("CboProd").listCount(), 1);  // products without stock control

  // Nothing chosen: each choice is asked for in turn.
  const char* mensajes[] = {
      "Debe seleccionar un contrato a facturar",
      "Debe seleccionar un tipo de comprobante para generar la factura",
      "Debe seleccionar un código o referencia de producto para detalles de la factura",
      "Debe seleccionar una cuenta contable para el registro de cartera"};
  const std::pair<const char*, const char*> elecciones[] = {
      {"Cbocontrato", "(C-1 "}, {"CboCom", "FC "}, {"CboProd", "RENTA "}};
  for (int i = 0; i < 4; ++i) {
    h.messages.clear();
    hl::click(*f, "CMD-GENERAR");
    ASSERT_EQ(h.messages.size(), 1u) << i;
    EXPECT_EQ(h.messages[0].text, mensajes[i]);
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida facturación de contratos");
    if (i < 3) elegir(*f, elecciones[i].first, elecciones[i].second);
    // The contract's charges with no product chosen: no sales account, told
    // once; the product, which has one, tells nothing.
    const std::vector<std::string> aviso =
        i == 0 ? std::vector<std::string>{"Teskal - Valida cuentas contables del producto: Este "
                                          "producto no tiene cuenta de Ventas. Esto afecta los "
                                          "cálculos finales del documento"}
               : std::vector<std::string>{};
    std::vector<std::string> vistos;
    for (std::size_t m = 1; m < h.messages.size(); ++m)
      vistos.push_back(h.messages[m].title + ": " + h.messages[m].text);
    EXPECT_EQ(vistos, aviso) << i;
  }
  const auto& g = f->grid("VSFLEXEQ");
  ASSERT_EQ(g.rows(), 4);
  EXPECT_EQ(g.textMatrix(1, 0), "RENTA COPIADORA 20 PPM");
  EXPECT_EQ(g.textMatrix(1, 2), "Mar/2026");
  EXPECT_EQ(g.textMatrix(1, 7), "650");
  EXPECT_EQ(g.textMatrix(2, 0), "COPIAS ADICIONALES EN EQUIPO SEGUN CONTRATO");
  EXPECT_EQ(g.textMatrix(2, 9), "3000");
  EXPECT_EQ(g.textMatrix(3, 7), "200");
  EXPECT_EQ(f->text("TxtSubTot").value().toString(), "153000");
  EXPECT_EQ(f->text("TxtTotIva").value().toString(), "29070");
  EXPECT_EQ(f->text("TxtTotal").value().toString(), "182070");
  EXPECT_EQ(f->label("LblNumDias").caption(), "30");
  // The branch is the last invoice's: none before the first.
  EXPECT_EQ(f->text("TxtSuc").text(), "");

  // A contract not found leaves what the last one showed; its lines are
  // still listed, for a month without readings at their basic charge.
  const std::string cliente = f->label("LblDatCli").caption();
  ASSERT_FALSE(cliente.empty());
  root().execute("DELETE FROM mae_lumb_contratos");
  hl::chooseIndex(*f, "CboMes", 3);
  EXPECT_EQ(f->label("LblDatCli").caption(), cliente);
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(g.textMatrix(1, 2), "Abr/2026");
  EXPECT_EQ(g.textMatrix(1, 7), "0");
  EXPECT_EQ(g.textMatrix(2, 7), "0");
}

TEST_F(FrmMaeLumbFac1Test, AContractIsBilledAsASalesInvoiceWithItsVoucherAndReadings) {
  auto f = abrir();
  todo(*f);
  // The voucher posts the preview's rows that carry an amount, in its order.
  std::string vista;
  const auto& contab = f->grid("VsFlexContab");
  for (int r = 0; r < contab.rows(); ++r)
    if (!contab.value(r, 5).isZero())
      vista += (vista.empty() ? "" : ",") + contab.textMatrix(r, 1) + " " +
               contab.textMatrix(r, 0) + " " + contab.value(r, 5).truncate(2).toString(2);
  ASSERT_FALSE(vista.empty());
  // A reading of a machine the charges grid does not show stays unbilled.
  root().execute(
      "INSERT INTO mae_lumb_contratos_novedades (empresa, cto_num, nov_ano, nov_mes, "
      "nov_equipo, nov_serie, nov_contador_ant, nov_contador_act) VALUES "
      "(1, 'C-1', 2026, 3, 'EQ-99', 'S-Z', 0, 40)");
  hl::click(*f, "MNU-GENERAR");
  // The print data file is made; no report program runs on the test machine.
  for (const auto& m : h.messages)
    if (m.title != "Teskal - Generación de Informes") ADD_FAILURE() << m.title << ": " << m.text;
  EXPECT_EQ(uno("SELECT CONCAT_WS('|', cab_tip, cab_num, cab_fec, cab_nit, cab_suc, cab_leg_tip, "
                "cab_contrato_lumbrasca, cab_ctrl_doc, cab_ctrl_num, cab_ctrl_ven) FROM " +
                tabla("movinv_cab_")),
            "FC|500|2026-03-18|900111222||lumb|C-1|FC|500|2026-04-17");
  EXPECT_EQ(uno("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'FC'"), "501");
  EXPECT_EQ(uno("SELECT COUNT(*) FROM " + tabla("movinv_det_")), "3");
  EXPECT_EQ(uno("SELECT TRUNCATE(SUM(ven_total), 0) FROM " + tabla("movinv_ven_")), "153000");
  EXPECT_EQ(uno("SELECT CONCAT_WS('|', fpg_fpago, LEFT(fpg_puc, 6), TRUNCATE(fpg_valor, 0)) FROM " +
                tabla("movinv_fpg_")),
            "Crédito|130505|182070");
  // The voucher balances, is linked to the invoice and its VAT equals the
  // invoice's stored tax rows.
  EXPECT_EQ(uno("SELECT CONCAT_WS('|', c.mov_origen, c.mov_origen_id = i.cab_id, c.mov_num) FROM " +
                tabla("movctb_cab_") + " c JOIN " + tabla("movinv_cab_") + " i"),
            "lumb|1|500");
  EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT_WS(' ', lmov_tiplin, lmov_cta, lmov_debito + "
                "lmov_credito) ORDER BY lmov_orden SEPARATOR ',') FROM " +
                tabla("movctb_det_") + " WHERE lmov_tiplin <> 'CXC'"),
            vista);
  EXPECT_EQ(uno("SELECT SUM(lmov_debito) - SUM(lmov_credito) FROM " + tabla("movctb_det_")),
            "0.00");
  EXPECT_EQ(uno("SELECT TRUNCATE(SUM(lmov_credito), 2) FROM " + tabla("movctb_det_") +
                " WHERE lmov_cta LIKE '240801%'"),
            uno("SELECT TRUNCATE(SUM(imp_valor), 2) FROM " + tabla("movinv_imp_")));
  // Each grid row's serial up to the first row of copies: its counter kept
  // and its readings billed. The machine after that row is not read.
  EXPECT_EQ(uno("SELECT GROUP_CONCAT(nov_estado ORDER BY nov_serie) FROM "
                "mae_lumb_contratos_novedades"),
            "1,0,0");
  EXPECT_EQ(uno("SELECT GROUP_CONCAT(lcto_ultima_lectura ORDER BY lcto_serie) FROM "
                "mae_lumb_contratos_lineas"),
            "1650,300");
  EXPECT_EQ(uno("SELECT COUNT(*) FROM tmp_cabeza"), "0");
  // Cleared for the next contract, the period and the contract's labels kept.
  EXPECT_EQ(f->combo("Cbocontrato").listIndex(), -1);
  EXPECT_FALSE(f->label("LblDatCli").caption().empty());
  EXPECT_EQ(f->grid("VSFLEXEQ").rows(), 1);
  EXPECT_EQ(f->combo("CboMes").text(), "Marzo");
  EXPECT_EQ(f->text("TxtTotal").value().toString(), "0");
}

// The save checks nothing of the contract itself: one removed after it was
// shown is billed with the charges its lines gave.
TEST_F(FrmMaeLumbFac1Test, AContractRemovedAfterItWasShownIsBilledAsShown) {
  auto f = abrir();
  todo(*f);
  root().execute("DELETE FROM mae_lumb_contratos WHERE empresa = 1 AND cto_num = 'C-1'");
  h.messages.clear();
  hl::click(*f, "MNU-GENERAR");
  for (const auto& m : h.messages)
    if (m.title != "Teskal - Generación de Informes") ADD_FAILURE() << m.title << ": " << m.text;
  EXPECT_EQ(
      uno("SELECT CONCAT_WS('|', cab_num, cab_contrato_lumbrasca) FROM " + tabla("movinv_cab_")),
      "500|C-1");
  EXPECT_EQ(uno("SELECT COUNT(*) FROM " + tabla("movinv_det_")), "3");
  EXPECT_EQ(uno("SELECT GROUP_CONCAT(nov_estado ORDER BY nov_serie) FROM "
                "mae_lumb_contratos_novedades"),
            "1,0");
}

// An invoice stored under the three-letter kind code, its header and its
// voucher, takes the contract word back when the database is migrated.
TEST_F(FrmMaeLumbFac1Test, AnInvoiceStoredUnderTheThreeLetterCodeTakesTheContractWord) {
  auto f = abrir();
  todo(*f);
  hl::click(*f, "MNU-GENERAR");
  root().execute("UPDATE " + tabla("movinv_cab_") + " SET cab_leg_tip = 'lum'");
  root().execute("UPDATE " + tabla("movctb_cab_") + " SET mov_origen = 'lum'");
  root().execute(
      "DELETE FROM sys_migraciones WHERE nombre = 'sales/0272_origen_contratos_lumb.sql'");
  schema::Target t;
  t.socket = teskal::testing::TestDatabase::socket();
  t.database = db().name();
  schema::migrate(t, std::getenv("TESKAL_DB_ROOT"));
  EXPECT_EQ(uno("SELECT CONCAT_WS('|', i.cab_leg_tip, c.mov_origen) FROM " + tabla("movinv_cab_") +
                " i JOIN " + tabla("movctb_cab_") + " c ON c.mov_origen_id = i.cab_id"),
            "lumb|lumb");
}

// A statement that fails names its step: the equipment lines' opening. A
// table that is not there ends the show, or a list, without a word.
TEST_F(FrmMaeLumbFac1Test, AFailingReadNamesTheStatementBeingOpened) {
  auto f = abrir();
  root().execute("ALTER TABLE mae_lumb_contratos_lineas RENAME COLUMN lcto_serie TO serie_fuera");
  elegir(*f, "Cbocontrato", "(C-1 ");
  root().execute("ALTER TABLE mae_lumb_contratos_lineas RENAME COLUMN serie_fuera TO lcto_serie");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_NE(h.messages.front().text.find("ABRE RECORDSET"), std::string::npos)
      << h.messages.front().text;
  EXPECT_TRUE(f->isOpen());

  h.messages.clear();
  root().execute("RENAME TABLE mae_lumb_contratos_lineas TO mae_lumb_contratos_lineas_fuera");
  hl::chooseIndex(*f, "CboMes", 3);
  root().execute("RENAME TABLE mae_lumb_contratos_lineas_fuera TO mae_lumb_contratos_lineas");
  root().execute("RENAME TABLE mae_comprobantes TO mae_comprobantes_fuera");
  auto g = abrir();
  root().execute("RENAME TABLE mae_comprobantes_fuera TO mae_comprobantes");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(f->grid("VSFLEXEQ").rows(), 1);
  EXPECT_TRUE(g->isOpen());
  EXPECT_EQ(g->combo("CboCom").listCount(), 0);
  EXPECT_GT(g->combo("Cbocontrato").listCount(), 0);
}

// The contract list names no step of its own: opened first, its failure is
// told under none, and the opening goes on.
TEST_F(FrmMaeLumbFac1Test, AFailingContractListNamesNoStep) {
  root().execute("ALTER TABLE mae_lumb_contratos RENAME COLUMN cto_estado TO cto_estado_fuera");
  auto f = abrir();
  root().execute("ALTER TABLE mae_lumb_contratos RENAME COLUMN cto_estado_fuera TO cto_estado");
  ASSERT_FALSE(h.messages.empty());
  const std::string prefijo = "Se generó error en el Método " + std::string(20, ' ') + "-  Error";
  EXPECT_EQ(h.messages.front().text.substr(0, prefijo.size()), prefijo) << h.messages.front().text;
  EXPECT_EQ(h.messages.front().title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(f->combo("Cbocontrato").listCount(), 0);
  EXPECT_GT(f->combo("CboCom").listCount(), 0);
}

// After the save the invoice date box shows the billed period's year and
// month with the invoice's day.
TEST_F(FrmMaeLumbFac1Test, AfterTheSaveTheDateIsThePeriodWithTheInvoicesDay) {
  auto f = abrir();
  todo(*f);
  hl::pickDate(*f, "DTPFecha", "2026/02/27");
  hl::click(*f, "CMD-GENERAR");
  EXPECT_EQ(uno("SELECT cab_fec FROM " + tabla("movinv_cab_")), "2026-02-27");
  EXPECT_EQ(f->get<forms::DatePicker>("DTPFecha").value(), "2026/03/27");
  EXPECT_EQ(f->combo("CboMes").text(), "Marzo");
}

// The rows the contract invoice stores are the ones its own writer stored
// before it saved through the inventory document kernel, column by column
// (its lines name no warehouse, though the company has one); voided and
// deleted as the sales desk does, none is left in any table of the
// schema and the readings stay billed.
TEST_F(FrmMaeLumbFac1Test, TheStoredRowsAreTheWritersOwnAndAVoidAndDeleteLeavesNone) {
  auto f = abrir();
  todo(*f);
  hl::click(*f, "MNU-GENERAR");
  const auto id = std::stoll(uno("SELECT cab_id FROM " + tabla("movinv_cab_")));
  // A charge's row as its line keeps it: its columns in fixed widths (the
  // numbers right-aligned, a zero blank), blank to 500. Each line is its
  // copies taken at the copy's value (the total when there is none).
  const auto fila =
      [](const std::string& descripcion, const std::string& serie, const std::string& incluidas,
         const std::string& anterior, const std::string& actual, const std::string& noIncluidas,
         const std::string& tomadas, const std::string& valorCopia, const std::string& total) {
        const auto izq = [](const std::string& t, std::size_t n) {
          return t + std::string(n - t.size(), ' ');
        };
        const auto der = [](const std::string& t, std::size_t n) {
          return std::string(n - t.size(), ' ') + t;
        };
        return izq(izq(descripcion, 100) + izq(serie, 30) + izq("Mar/2026", 10) +
                       der(incluidas, 18) + der(anterior, 18) + der(actual, 18) +
                       der(noIncluidas, 6) + der(tomadas, 12) + der(valorCopia, 8) + der(total, 14),
                   500);
      };
  // The voucher's lines are numbered on from the three charges' lines.
  const std::vector<std::string> esperadas = {
      "movctb_cab_2026: empresa=1 mov_origen=lumb mov_tipo=FC mov_num=500 mov_fec=2026-03-18 "
      "crea_usuario=<usuario> modif_usuario=<usuario> mov_concepto=FACTURA CONTRATO",
      "movctb_det_2026: lmov_cta=130505 lmov_ter=900111222 lmov_concepto=CUENTA POR "
      "COBRAR "
      "lmov_debito=182070.00 lmov_orden=4 crea_usuario=<usuario> modif_usuario=<usuario> "
      "lmov_tiplin=CXC",
      "movctb_det_2026: lmov_cta=240801 lmov_ter=900111222 lmov_concepto=IVA GENERADO "
      "lmov_credito=29070.00 lmov_orden=6 crea_usuario=<usuario> modif_usuario=<usuario> "
      "lmov_tiplin=IV",
      "movctb_det_2026: lmov_cta=414501 lmov_ter=900111222 lmov_concepto=SUB "
      "TOTAL lmov_credito=153000.00 lmov_orden=5 crea_usuario=<usuario> modif_usuario=<usuario> "
      "lmov_tiplin=ST",
      "movctb_doc_2026: ldoc_tipdoc=FC ldoc_num=500 ldoc_vence=2026-04-17 ldoc_fecemi=2026-03-18",
      "movinv_cab_2026: empresa=1 cab_tip=FC cab_num=500 cab_fec=2026-03-18 cab_nit=900111222 "
      "cab_leg_tip=lumb cab_ctrl_doc=FC cab_ctrl_num=500 crea_usuario=<usuario> "
      "modif_usuario=<usuario> cab_comenta=TOTAL COPIADO ==>             850 "
      "cab_ctrl_ven=2026-04-17 cab_zon=01 "
      "cab_contrato_lumbrasca=C-1",
      "movinv_det_2026: det_cod=RENTA det_bod=0 det_cantidad=-150.0000 det_poriva=19.00 "
      "det_codiva=19 det_comenta=COPIAS ADICIONALES EN EQUIPO SEGUN CONTRATO "
      "crea_usuario=<usuario> modif_usuario=<usuario> det_inv=0",
      "movinv_det_2026: det_cod=RENTA det_bod=0 det_cantidad=-200.0000 det_poriva=19.00 "
      "det_codiva=19 det_comenta=RENTA COPIADORA 20 PPM crea_usuario=<usuario> "
      "modif_usuario=<usuario> det_inv=0",
      "movinv_det_2026: det_cod=RENTA det_bod=0 det_cantidad=-650.0000 det_poriva=19.00 "
      "det_codiva=19 det_comenta=RENTA COPIADORA 20 PPM crea_usuario=<usuario> "
      "modif_usuario=<usuario> det_inv=0",
      "movinv_fpg_2026: fpg_fpago=Crédito fpg_puc=130505 fpg_dias=30 fpg_valor=182070.00 "
      "fpg_fecchq=2026-04-17",
      "movinv_imp_2026: imp_tipotot=IVA imp_codimp=19 imp_porimp=19.000 imp_baseimp=100000.0000 "
      "imp_valor=19000.0000 imp_cuenta=240801",
      "movinv_imp_2026: imp_tipotot=IVA imp_codimp=19 imp_porimp=19.000 imp_baseimp=3000.0000 "
      "imp_valor=570.0000 imp_cuenta=240801",
      "movinv_imp_2026: imp_tipotot=IVA imp_codimp=19 imp_porimp=19.000 imp_baseimp=50000.0000 "
      "imp_valor=9500.0000 imp_cuenta=240801",
      "movinv_rel_facturas: empresa=1 cab_ano=2026 tfac=FC nfac=500 ffac=2026-03-18 "
      "fac_zona=01",
      "movinv_ven_2026: "
      "ven_total=100000.00 ven_iva_val=19000.00 ven_baseimp=100000.0000 "
      "ven_valuni=100000.0000 ven_valuni_mon=100000.0000 ven_total_mon=100000.00 "
      "ven_concepto=" +
          fila("RENTA COPIADORA 20 PPM", "S-A", "500", "1000", "1650", "", "650", "", "100000.00"),
      "movinv_ven_2026: "
      "ven_total=3000.00 ven_iva_val=570.00 ven_baseimp=3000.0000 ven_valuni=20.0000 "
      "ven_valuni_mon=20.0000 ven_total_mon=3000.00 ven_concepto=" +
          fila("COPIAS ADICIONALES EN EQUIPO SEGUN CONTRATO", "S-A", "", "", "", "", "150", "20.00",
               "3000.00"),
      "movinv_ven_2026: "
      "ven_total=50000.00 ven_iva_val=9500.00 ven_baseimp=50000.0000 ven_valuni=50000.0000 "
      "ven_valuni_mon=50000.0000 ven_total_mon=50000.00 ven_concepto=" +
          fila("RENTA COPIADORA 20 PPM", "S-B", "500", "300", "500", "", "200", "", "50000.00"),
  };
  EXPECT_EQ(testing::filasGuardadas(root(), kAno, id, linkageUsuario().usuario.trimmed()),
            esperadas);
  const auto hecho =
      teskal::testing::anularYEliminarVenta(root(), {.empresa = 1,
                                                     .anio = kAno,
                                                     .id = static_cast<std::uint32_t>(id),
                                                     .clase = "FAC",
                                                     .tipo = "FC",
                                                     .numero = "500",
                                                     .usuario = "ana"});
  EXPECT_EQ(hecho.cabecera, "Anulado");
  EXPECT_EQ(hecho.comprobantes, "Anulado");
  EXPECT_EQ(teskal::testing::filasEnElEsquema(root(), kAno, id), std::vector<std::string>{});
  EXPECT_EQ(uno("SELECT COUNT(*) FROM movinv_rel_facturas"), "0");
  EXPECT_EQ(uno("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'FC'"), "501");
  EXPECT_EQ(uno("SELECT GROUP_CONCAT(nov_estado) FROM mae_lumb_contratos_novedades"), "1,0");
}

// A charge without copies taken or a copy value is one unit stored plus one
// (the copies of the others negated), at the charge's total.
TEST_F(FrmMaeLumbFac1Test, AChargeWithoutCopiesIsStoredAsPlusOne) {
  root().execute(
      "UPDATE mae_lumb_contratos_novedades SET nov_contador_act = nov_contador_ant "
      "WHERE nov_serie = 'S-B'");
  auto f = abrir();
  todo(*f);
  hl::click(*f, "MNU-GENERAR");
  EXPECT_EQ(
      uno("SELECT GROUP_CONCAT(CONCAT(d.det_cantidad, '@', v.ven_total, '/', v.ven_baseimp) "
          "ORDER BY d.det_id) FROM " +
          tabla("movinv_det_") + " d JOIN " + tabla("movinv_ven_") + " v ON v.det_id = d.det_id"),
      "-650.0000@100000.00/100000.0000,-150.0000@3000.00/3000.0000,"
      "1.0000@50000.00/50000.0000");
}

// A contract not billed on copies gives its invoice no comment.
TEST_F(FrmMaeLumbFac1Test, AContractNotBilledOnCopiesLeavesTheCommentBlank) {
  root().execute("UPDATE mae_lumb_contratos SET cto_basa_copiado = 0");
  auto f = abrir();
  todo(*f);
  hl::click(*f, "MNU-GENERAR");
  EXPECT_EQ(uno("SELECT CONCAT('[', IFNULL(cab_comenta, ''), ']') FROM " + tabla("movinv_cab_")),
            "[]");
}

// Both global-value rows show the global value in its last cell as the
// global value box shows it, its whole pesos behind a dollar sign; the
// subtotal still counts the value with its cents.
TEST_F(FrmMaeLumbFac1Test, TheGlobalValueRowsShowTheValueAsItsBoxDoes) {
  for (const auto& [copiado, fila] :
       {std::pair{0, "VALOR GLOBAL DEL CONTRATO"}, {1, "VALOR GLOBAL DE CONTRATO"}}) {
    SCOPED_TRACE(fila);
    root().execute(
        "UPDATE mae_lumb_contratos SET cto_global = 1, cto_basa_copiado = ?, "
        "cto_cop_incluidas = 5000, cto_valor_global = 1234567.50",
        {copiado});
    auto f = abrir();
    elegir(*f, "Cbocontrato", "(C-1 ");
    const auto& g = f->grid("VSFLEXEQ");
    int r = 1;
    while (r < g.rows() && g.textMatrix(r, 0) != fila) ++r;
    ASSERT_LT(r, g.rows());
    EXPECT_EQ(f->text("TxtValGlob").displayText(), "     $1,234,567");
    EXPECT_EQ(g.displayText(r, 9), "$1,234,567");
    EXPECT_EQ(f->text("TxtSubTot").value().toString(), "1384568");
    f->close();
  }
}

// A counter at 0 gives the invoice and its voucher a blank number and leaves
// the counter at 1.
TEST_F(FrmMaeLumbFac1Test, ACounterAtZeroGivesABlankNumberAndLeavesOne) {
  root().execute("UPDATE mae_comprobantes SET com_prox = 0 WHERE com_cod = 'FC'");
  auto f = abrir();
  todo(*f);
  hl::click(*f, "MNU-GENERAR");
  for (const auto& m : h.messages)
    if (m.title != "Teskal - Generación de Informes") ADD_FAILURE() << m.title << ": " << m.text;
  EXPECT_EQ(uno("SELECT CONCAT('[', cab_tip, '|', cab_num, ']') FROM " + tabla("movinv_cab_")),
            "[FC|]");
  EXPECT_EQ(uno("SELECT CONCAT('[', mov_num, ']') FROM " + tabla("movctb_cab_")), "[]");
  EXPECT_EQ(uno("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'FC'"), "1");
}

// A customer without credit days pays "Contado", due on the invoice's day.
TEST_F(FrmMaeLumbFac1Test, ACustomerWithoutCreditDaysPaysCash) {
  root().execute("UPDATE mae_terceros SET TER_DIAS_CREDITO = 0 WHERE TER_NIT = 900111222");
  auto f = abrir();
  todo(*f);
  hl::click(*f, "MNU-GENERAR");
  EXPECT_EQ(uno("SELECT CONCAT_WS('|', fpg_fpago, fpg_dias, fpg_fecchq, TRUNCATE(fpg_valor, 0)) "
                "FROM " +
                tabla("movinv_fpg_")),
            "Contado|0|2026-03-18|182070");
}

// The receivable gets its control document, due with the credit, even on an
// account that asks for none; a bank row of the voucher names no payee.
TEST_F(FrmMaeLumbFac1Test, TheReceivableAlwaysHasItsDocumentAndABankRowNoPayee) {
  root().execute("UPDATE mae_puc SET puc_doc = 0, puc_tipo_banco = 1 WHERE puc_cod LIKE '130505%'");
  auto f = abrir();
  todo(*f);
  hl::click(*f, "MNU-GENERAR");
  EXPECT_EQ(
      uno("SELECT CONCAT_WS('|', d.lmov_cta, c.ldoc_tipdoc, c.ldoc_num, c.ldoc_vence, "
          "c.ldoc_fecemi) FROM " +
          tabla("movctb_doc_") + " c JOIN " + tabla("movctb_det_") + " d ON d.lmov_id = c.lmov_id"),
      "130505|FC|500|2026-04-17|2026-03-18");
  EXPECT_EQ(uno("SELECT CONCAT_WS('|', lbco_tipo, lbco_num, CONCAT('[', lbco_beneficiario, ']')) "
                "FROM " +
                tabla("movctb_bco_")),
            "FC|500|[]");
}

// The print class as a stand-in that answers the path it is given and keeps
// the mode it was asked.
struct ImpresionConRuta : objects::Object {
  static inline std::string ruta, modo;
  ImpresionConRuta() {
    method("IMPVENFAC", 9, [](const objects::Args& a) {
      modo = a[2].get<records::Text<5>>().str();
      a[8].get<records::Text<256>>() = ruta;
      return 0;
    });
  }
};

// "KWX.exe ", the path and the window switch through the form's control; a
// blank path starts the program with the switch alone. The invoice is
// printed in the contract customers' mode, "lumb" and one blank. A suite of its own:
// the stand-in stays registered in its process.
class FrmMaeLumbFac1ArranqueTest : public FrmMaeLumbFac1Test {};

TEST_F(FrmMaeLumbFac1ArranqueTest, TheReportProgramGetsThePathAndTheWindowSwitch) {
  objects::registerClass<ImpresionConRuta>("PRINTKIT.CLSIMPDOC");
  teskal::testing::ImpresionesDePrueba impresion;
  const struct {
    const char* caso;
    std::string ruta;
    std::vector<std::string> argumentos;
  } casos[] = {
      {"una ruta",
       "/tmp/FACTURA CONTRATO.KWD" + std::string(20, ' '),
       {"/tmp/FACTURA CONTRATO.KWD", "/ORUX:1000,1000,14000,10000"}},
      {"una ruta en blanco", "", {"/ORUX:1000,1000,14000,10000"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    root().execute("UPDATE mae_lumb_contratos_novedades SET nov_estado = 0");
    ImpresionConRuta::ruta = c.ruta;
    std::filesystem::remove(impresion.carpeta() / "llamada");
    h.messages.clear();
    auto f = abrir();
    todo(*f);
    hl::click(*f, "MNU-GENERAR");
    EXPECT_TRUE(h.messages.empty()) << h.messages.back().text;
    EXPECT_EQ(impresion.argumentos(), c.argumentos);
    EXPECT_EQ(ImpresionConRuta::modo, "lumb ");
  }
}

// Without the print class the invoice stays stored and billed, and the user
// is told in the product's words, not the library's; the form is cleared for
// the next contract. A suite of its own: the class stays gone in its process.
class FrmMaeLumbFac1SinImpresionTest : public FrmMaeLumbFac1Test {};

TEST_F(FrmMaeLumbFac1SinImpresionTest, TheStoredInvoiceIsToldUnprinted) {
  teskal::testing::quitarClaseImpresion();
  auto f = abrir();
  todo(*f);
  hl::click(*f, "MNU-GENERAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "La factura FC 500 quedó guardada; no se pudo imprimir: "
            "No está instalado el componente de impresión de documentos");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida facturación de contratos");
  EXPECT_TRUE(teskal::testing::sinNombresInternos(h.messages[0].text));
  EXPECT_EQ(uno("SELECT CONCAT_WS('|', cab_tip, cab_num) FROM " + tabla("movinv_cab_")), "FC|500");
  EXPECT_EQ(uno("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'FC'"), "501");
  // The machine after the first row of copies is not read.
  EXPECT_EQ(uno("SELECT GROUP_CONCAT(nov_estado) FROM mae_lumb_contratos_novedades"), "1,0");
  EXPECT_EQ(f->combo("Cbocontrato").listIndex(), -1);
}

TEST_F(FrmMaeLumbFac1Test, TwoUsersBillingTheSameMonthMakeOneInvoice) {
  // Both forms show the month before either bills it; each has its own
  // connection, as two users have.
  auto f = abrir();
  auto g = abrir();
  todo(*f);
  todo(*g);
  hl::click(*f, "CMD-GENERAR");
  h.messages.clear();
  hl::click(*g, "CMD-GENERAR");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().text, "Las lecturas del mes ya fueron facturadas");
  EXPECT_EQ(uno("SELECT COUNT(*) FROM " + tabla("movinv_cab_")), "1");
  EXPECT_EQ(uno("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'FC'"), "501");
  EXPECT_EQ(g->grid("VSFLEXEQ").rows(), 4);

  // Readings saved again after a contract was shown are not billed unseen.
  root().execute(
      "UPDATE mae_lumb_contratos_novedades SET nov_estado = 0, nov_ano = 2026, "
      "nov_mes = 4");
  root().execute("DELETE FROM " + tabla("movinv_cab_"));
  hl::chooseIndex(*g, "CboMes", 3);
  root().execute(
      "UPDATE mae_lumb_contratos_novedades SET nov_contador_act = nov_contador_act + 10");
  h.messages.clear();
  hl::click(*g, "CMD-GENERAR");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().text,
            "Las lecturas del mes cambiaron; elija de nuevo el contrato para ver sus cargos");
  EXPECT_EQ(uno("SELECT COUNT(*) FROM " + tabla("movinv_cab_")), "0");
  EXPECT_EQ(uno("SELECT SUM(nov_estado) FROM mae_lumb_contratos_novedades"), "0");
}

TEST_F(FrmMaeLumbFac1Test, ARefusedAccountOrAFailureAfterTheLinesLeavesNothing) {
  {
    auto f = abrir();
    todo(*f, "131000 ");
    hl::click(*f, "CMD-GENERAR");
    ASSERT_FALSE(h.messages.empty());
    EXPECT_EQ(h.messages.back().text.rfind("Cuenta 131000", 0), 0u) << h.messages.back().text;
    nadaEscrito();
    EXPECT_EQ(f->combo("CboCom").listIndex(), 0);
    f->close();
  }
  h.messages.clear();
  root().execute("CREATE TRIGGER prueba_falla BEFORE INSERT ON " + tabla("movctb_cab_") +
                 " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'");
  auto f = abrir();
  todo(*f);
  hl::click(*f, "CMD-GENERAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  nadaEscrito();
  EXPECT_EQ(f->grid("VSFLEXEQ").rows(), 4);
  f->close();
  sinFallas();
  // A failed header is told under the header's step.
  h.messages.clear();
  root().execute("CREATE TRIGGER prueba_falla BEFORE INSERT ON " + tabla("movinv_cab_") +
                 " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'");
  auto g = abrir();
  todo(*g);
  hl::click(*g, "CMD-GENERAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("ESCRIBIR-CABEZA"), std::string::npos) << h.messages[0].text;
  nadaEscrito();
}

// A contract item whose customer no master names starts with the blanks of
// its name: it is chosen all the same, and the save tells what is missing.
TEST_F(FrmMaeLumbFac1Test, AContractWhoseItemStartsBlankIsChosenAndTheSaveNamesTheCustomer) {
  root().execute("UPDATE mae_lumb_contratos SET cto_nit = 900111223");
  auto f = abrir();
  todo(*f);
  ASSERT_EQ(f->combo("Cbocontrato").text().rfind(std::string(60, ' ') + "(C-1 ", 0), 0u);
  hl::click(*f, "CMD-GENERAR");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().text, "El cliente del contrato no existe en el maestro de terceros");
  nadaEscrito();
}

// The due date is the database's (CALCVEN): when its query fails, the save
// is told as failed and leaves nothing.
TEST_F(FrmMaeLumbFac1Test, AFailingDueDateQueryLeavesNothing) {
  root().execute(
      "CREATE OR REPLACE FUNCTION Teskalfcalfecvence(p_fecha VARCHAR(10), p_dias INT, "
      "p_tipo CHAR(1)) RETURNS CHAR(8) DETERMINISTIC SQL SECURITY INVOKER BEGIN SIGNAL "
      "SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'; RETURN NULL; END");
  auto f = abrir();
  todo(*f);
  hl::click(*f, "CMD-GENERAR");
  restoreRoutines({"teskalfcalfecvence"});
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("Falla de prueba"), std::string::npos) << h.messages[0].text;
  nadaEscrito();
  EXPECT_TRUE(f->isOpen());
}

// Records each run as "program|arg1|...|arg7"; "valida" stores FALSO_VALIDO
// as the authority's answer through the database the arguments name.
// clang-format off
constexpr const char* kProgramaFalsoContrato = R"SH(#!/bin/sh
{ printf '%s|' "$(basename "$0")"; for a in "$@"; do printf '%s|' "$a"; done; echo; } >> "$FALSO_LOG"
dir=${1#jdbc:mysql://}; hp=${dir%%/*}; base=${dir#*/}
sql() { MYSQL_PWD="$TESKAL_DB_PASSWORD" mariadb -h "${hp%%:*}" -P "${hp##*:}" -u "$2" "$base" -e "$1"; }
[ "$6" = valida ] && sql "CALL sp_fe_estado($5, 'envio', '$FALSO_VALIDO', NULL, NULL)" "$2"
exit 0
)SH";
// clang-format on

// The contract's voucher type made electronic: the record in the save's
// transaction, the XML, signing and sending after the commit.
class FrmMaeLumbFac1FeTest : public FrmMaeLumbFac1Test {
 protected:
  void SetUp() override {
    FrmMaeLumbFac1Test::SetUp();
    root().execute("DELETE FROM fe_config");
    root().execute("DELETE FROM movinv_cab_fe");
    root().execute(
        "UPDATE mae_comprobantes SET com_fe_cltec = 'clave-tecnica', com_fac_ini = 1, "
        "com_fac_fin = 5000 WHERE com_cod = 'FC'");
    root().execute(
        "INSERT INTO fe_config (empresa, fe_espera_firma, fe_espera_dian, fe_espera_mail) "
        "VALUES (1, 20000, 20000, 20000)");
    root().execute(
        "CREATE OR REPLACE PROCEDURE sp_fe_cufe(e INT, a INT, id INT) SELECT "
        "CONCAT('cufe-', id) AS cufe, CONCAT('NumFac: ', id) AS codqr");
    root().execute(
        "CREATE OR REPLACE PROCEDURE sp_fe_genxml(a INT, id INT, t VARCHAR(2), p VARCHAR(512)) "
        "UPDATE "
        "movinv_cab_fe SET fe_xml = '<Invoice/>', fe_xml_ok = 1 WHERE cab_ano = a AND cab_id = id");
    root().execute(
        "CREATE OR REPLACE PROCEDURE sp_fe_soapresponse(id INT) SELECT fe_dian_resp_envio AS "
        "IsValid, IF(fe_dian_resp_envio = 'true', '00', '99') AS StatusCode, 'Procesado' AS "
        "StatusDescription, 'Regla' AS StatusMessage, fe_cufe AS XmlDocumentKey, '' AS "
        "XmlRegla, '' AS fe_app_response, '' AS fe_dian_resp_consulta FROM movinv_cab_fe WHERE "
        "movinv_cab_fe.id = id");
    testing::nitFeDePrueba();
    testing::programasFeFalsos(folder(), kProgramaFalsoContrato);
  }
  void TearDown() override {
    for (const char* v : {"FALSO_LOG", "FALSO_VALIDO"}) ::unsetenv(v);
    restoreRoutines({"sp_fe_cufe", "sp_fe_genxml", "sp_fe_soapresponse"});
    FrmMaeLumbFac1Test::TearDown();
  }
  // Program and operation of each run.
  std::vector<std::string> corridas() const { return testing::corridasFe(folder()); }
  std::string mensajes() const {
    std::string m;
    for (const auto& x : h.messages) m += x.text + "\n";
    return m;
  }
};

TEST_F(FrmMaeLumbFac1FeTest, AnElectronicContractInvoiceIsRecordedSignedAndSent) {
  auto f = abrir();
  todo(*f);
  hl::click(*f, "CMD-GENERAR");
  const std::string m = mensajes();
  EXPECT_NE(m.find("Respuesta DIAN : true"), std::string::npos) << m;
  EXPECT_EQ(m.find("pendiente"), std::string::npos) << m;
  const std::string cab = uno("SELECT cab_id FROM " + tabla("movinv_cab_"));
  char base[32];
  std::snprintf(base, sizeof base, "fv290012345600026%08X", static_cast<unsigned>(std::stoul(cab)));
  // The record made with the invoice, its XML built and the document
  // accepted: nothing is left for the electronic-invoicing desk.
  EXPECT_EQ(uno("SELECT CONCAT_WS('|', cab_id, fe_cufe, fe_qr_txt, fe_xml_nom, pdf_nom, "
                "fe_xml_ok, fe_dian_ok) FROM movinv_cab_fe WHERE cab_ano = 2026"),
            cab + "|cufe-" + cab + "|NumFac: " + cab + "|" + base + ".xml|" + base + ".pdf|1|1");
  const auto c = corridas();
  ASSERT_GE(c.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(c.begin(), c.begin() + 3),
            (std::vector<std::string>{"XSIGNER Firmar", "TAXWIRE valida", "TAXWIRE consulta"}));
  // The machine after the first row of copies is not read.
  EXPECT_EQ(uno("SELECT GROUP_CONCAT(nov_estado) FROM mae_lumb_contratos_novedades"), "1,0");
  EXPECT_EQ(f->combo("Cbocontrato").listIndex(), -1);
}

TEST_F(FrmMaeLumbFac1FeTest, ARejectedInvoiceStaysStoredAndAMissingKeyLeavesNothing) {
  {
    ::setenv("FALSO_VALIDO", "false", 1);
    auto f = abrir();
    todo(*f);
    hl::click(*f, "CMD-GENERAR");
    const std::string m = mensajes();
    // Told by the answer alone.
    EXPECT_NE(m.find("Respuesta DIAN : false"), std::string::npos) << m;
    EXPECT_EQ(m.find("la DIAN la rechazó"), std::string::npos) << m;
    EXPECT_EQ(uno("SELECT COUNT(*) FROM " + tabla("movinv_cab_")), "1");
    EXPECT_EQ(uno("SELECT fe_dian_ok FROM movinv_cab_fe"), "0");
    f->close();
  }
  // The database gives no CUFE: the save is refused and nothing stays,
  // neither the invoice nor its record.
  for (const std::string& t : {tabla("movinv_cab_"), tabla("movinv_det_"), tabla("movctb_cab_"),
                               std::string("movinv_cab_fe")})
    root().execute("DELETE FROM " + t);
  root().execute("UPDATE mae_lumb_contratos_novedades SET nov_estado = 0");
  root().execute("UPDATE mae_comprobantes SET com_prox = 500 WHERE com_cod = 'FC'");
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_fe_cufe(e INT, a INT, id INT) SELECT 'x' AS cufe, "
      "'' AS codqr FROM DUAL WHERE FALSE");
  h.messages.clear();
  auto f = abrir();
  todo(*f);
  hl::click(*f, "CMD-GENERAR");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().text, "No se obtuvo el CUFE de la factura (sp_fe_cufe)");
  nadaEscrito();
  EXPECT_EQ(uno("SELECT COUNT(*) FROM movinv_cab_fe"), "0");
  EXPECT_EQ(f->grid("VSFLEXEQ").rows(), 4);
}

// The number is not checked against the type's resolution: one beyond its
// range is stored, signed and sent as any other.
TEST_F(FrmMaeLumbFac1FeTest, ANumberOutsideTheResolutionIsStoredAsAnyOther) {
  root().execute("UPDATE mae_comprobantes SET com_fac_fin = 499 WHERE com_cod = 'FC'");
  auto f = abrir();
  todo(*f);
  hl::click(*f, "CMD-GENERAR");
  const std::string m = mensajes();
  EXPECT_NE(m.find("Respuesta DIAN : true"), std::string::npos) << m;
  EXPECT_EQ(uno("SELECT COUNT(*) FROM " + tabla("movinv_cab_")), "1");
  EXPECT_EQ(corridas().empty(), false);
}
}  // namespace
}  // namespace teskal::sales
