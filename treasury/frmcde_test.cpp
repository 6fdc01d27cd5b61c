// The disbursement form on the real database: lines typed as a user does,
// the totals strip from the withholdings, the refusals of the save, a saved
// voucher's rows with its bank line and the account's next cheque, and a
// stored voucher reopened and saved unchanged.
#include "treasury/frmcde.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/records/lookup_records.h"
#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/forms/controls.h"
#include "platform/forms/input.h"
#include "platform/objects/object.h"
#include "platform/records/utf8.h"
#include "tests/support/report_program_test.h"
#include "tests/support/routines.h"
#include "treasury/frmrdc_fixture.h"
#include "treasury/frmrdc_textos.h"
#include "treasury/tesoreria_fixture.h"
#include "treasury/treasury_records.h"

namespace teskal::treasury {
namespace {

namespace hl = forms::headless;
using namespace forms;

class EgresoTest : public TesoreriaTest {
 protected:
  void SetUp() override {
    TesoreriaTest::SetUp();
    const long long a = anio_;
    root().execute("UPDATE mae_puc SET puc_proxcheque = 120 WHERE puc_cod LIKE '111005%'");
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_desc, puc_ma, puc_ter, "
        "puc_tipo_caja, puc_tipo_cajapag, puc_tipo_impuesto, puc_tipoimp, puc_bp, puc_por) "
        "VALUES "
        "(1, ?, RPAD('110510', 20, '0'), 'Caja menor', '1122', 'aux', 0, 1, 1, 0, '', 0, 0),"
        "(1, ?, RPAD('519595', 20, '0'), 'Gastos diversos', '1122', 'aux', 0, 0, 0, 0, '', 0, 0),"
        "(1, ?, RPAD('236540', 20, '0'), 'Retención compras', '1122', 'aux', 0, 0, 0, 1, '06', "
        "1, 2.5),"
        "(1, ?, RPAD('519520', 20, '0'), 'Honorarios por tarifa', '1122', 'aux', 0, 0, 0, 0, '', "
        "1, 10)",
        {a, a, a, a});
  }

  std::shared_ptr<Form> abrir(const char* modo = "N", long long id = 0) {
    linkageFrmmovtes().modo = modo;
    linkageFrmmovtes().id = id;
    linkageFrmmovtes().fecha = anio_ * 10000LL + mes_ * 100 + 10;
    auto r = h.open("FRMCDE", "TREASDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  static void elegir(Form& f, const char* combo, const std::string& empieza) {
    const auto& c = f.combo(combo);
    for (int i = 0; i < c.listCount(); ++i)
      if (c.list(i).substr(0, empieza.size()) == empieza) return hl::chooseIndex(f, combo, i);
    FAIL() << combo << " sin " << empieza;
  }
  // Without `numero` the number box is never entered.
  void cabecera(Form& f, bool conBanco = true, const char* numero = "77") {
    elegir(f, "CboCom", "CE");
    if (numero) hl::type(f, "TxtNum", numero);
    hl::type(f, "TxtRecDe", "900300400");
    if (conBanco) elegir(f, "CboBanco", "Banco de la Sabana");
  }
  void linea(Form& f, const char* cuenta, const char* valor, const char* concepto,
             const char* base = nullptr) {
    hl::focus(f, "TxtCta");
    hl::type(f, "TxtCta", cuenta);
    hl::press(f, vk::kReturn);
    if (base) {
      hl::focus(f, "TxtBPBase");
      hl::type(f, "TxtBPBase", base);
      hl::press(f, vk::kReturn);
    } else {
      hl::type(f, "TxtValor", valor);
    }
    hl::type(f, "TxtConc", concepto);
    hl::click(f, "CMDADD");
  }
  static std::string total(Form& f, int c) {
    std::string t = f.grid("TABTOTAL").textMatrix(1, c);
    t.erase(0, t.find_first_not_of(' '));
    return t;
  }
  std::vector<std::string> filas(long long mov) {
    std::vector<std::string> r;
    data::Recordset rs(root(),
                       "SELECT d.lmov_tiplin, d.lmov_cta, d.lmov_debito, d.lmov_credito, "
                       "d.lmov_orden, IFNULL(k.lbco_num, '-') FROM movctb_det_" +
                           y_ + " d LEFT JOIN movctb_bco_" + y_ +
                           " k ON k.lmov_id = d.lmov_id WHERE d.mov_id = ? ORDER BY d.lmov_orden",
                       {mov});
    for (; !rs.eof(); rs.moveNext()) {
      std::string fila;
      for (int i = 0; i < 6; ++i) fila += (i ? "|" : "") + rs[i].str();
      r.push_back(fila);
    }
    return r;
  }
  long long egreso() {
    return contar("SELECT IFNULL(MAX(id), 0) FROM movctb_cab_" + y_ + " WHERE mov_origen = 'cde'");
  }
  long long cheque() {
    return contar("SELECT puc_proxcheque FROM mae_puc WHERE puc_cod LIKE '111005%'");
  }
  long long trabajo(const std::string& donde = "1") {
    return contar("SELECT COUNT(*) FROM tmp_detalle WHERE " + donde);
  }
  void grabar(Form& f) {
    h.answers = {mb::kNo};
    hl::click(f, "CMD-SALVAR");
  }
  // A stored voucher finds its own number: going on saves it.
  void grabarCambio(Form& f) {
    h.messages.clear();
    h.answers = {mb::kYes, mb::kNo};
    hl::click(f, "CMD-SALVAR");
    ASSERT_FALSE(h.messages.empty());
    EXPECT_EQ(h.messages[0].text.rfind("El Tipo y Número de comprobante ya existe", 0), 0u);
  }
};

TEST_F(EgresoTest, UnaLineaYSuRetencionDanElTotalYElPagoAlBanco) {
  auto f = abrir();
  cabecera(*f);
  EXPECT_EQ(f->text("TxtChq").value().toInt64(), 120);  // the account's next cheque
  linea(*f, "519595", "1000", "Mantenimiento");
  linea(*f, "236540", "", "Retención", "1000");  // 2.5 % of 1000, a credit
  ASSERT_EQ(f->grid("TABMOV").rows(), 3);
  EXPECT_EQ(total(*f, 0), "1,000.00");
  EXPECT_EQ(total(*f, 1), "-25.00");
  EXPECT_EQ(total(*f, 4), "975.00");

  // "Paguese A" entered and left: it proposes the beneficiary, padded.
  hl::focus(*f, "Txtpaguesea");
  hl::focus(*f, "TxtElaboro");
  h.answers = {mb::kNo};  // no print
  hl::click(*f, "CMD-SALVAR");
  const long long mov = egreso();
  ASSERT_GT(mov, 0);
  EXPECT_EQ(filas(mov),
            (std::vector<std::string>{"det|519595|1000.00|0.00|1|-", "det|236540|0.00|25.00|2|-",
                                      "pag|111005|0.00|975.00|3|120"}));
  EXPECT_EQ(cheque(), 121);
  // The bank line's cheque and the voucher take that payee; the line's own
  // concept is blank.
  for (const char* sql :
       {"SELECT COUNT(*) FROM movctb_det_%1 d JOIN movctb_bco_%1 k ON k.lmov_id = d.lmov_id "
        "WHERE d.mov_id = ? AND d.lmov_concepto = '' AND "
        "k.lbco_beneficiario LIKE 'Ferretería Central%900,300,400*%'",
        "SELECT COUNT(*) FROM movctb_cab_%1 WHERE id = ? AND mov_concepto LIKE 'Ferretería "
        "Central%'"}) {
    std::string q = sql;
    for (std::size_t p; (p = q.find("%1")) != std::string::npos;) q.replace(p, 2, y_);
    EXPECT_EQ(contar(q, {mov}), 1) << q;
  }
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle"), 0);
  EXPECT_EQ(
      contar("SELECT COUNT(*) FROM movctb_cab_" + y_ + " WHERE id = ? AND LENGTH(mov_token) = 64",
             {mov}),
      1)
      << "a new voucher carries its capture's token";
}

TEST_F(EgresoTest, LasNegativasNoEscribenNada) {
  const struct {
    bool banco, lineas;
    const char* mensaje;
  } casos[] = {{true, false, "La grilla debe contener al menos un registro"},
               // No bank account: the bank line without account is refused by
               // the kernel.
               {false, true, "La línea 2 no tiene cuenta"}};
  for (const auto& c : casos) {
    auto f = abrir();
    cabecera(*f, c.banco);
    if (c.lineas) linea(*f, "519595", "500", "Gasto");
    h.messages.clear();
    hl::click(*f, "CMD-SALVAR");
    ASSERT_FALSE(h.messages.empty());
    EXPECT_EQ(h.messages.back().text, c.mensaje);
    EXPECT_TRUE(f->button("CMD-SALVAR").enabled());
    EXPECT_EQ(egreso(), 0);
    EXPECT_EQ(cheque(), 120);
    f->close();
  }
}

// Adding a line checks only that its data are there: an account refused as
// it was typed is told once, the line goes in, and the save refuses it by
// its line, writing nothing.
TEST_F(EgresoTest, UnaCuentaRechazadaAlEscribirlaSeAgregaYElGrabadoLaRechaza) {
  auto f = abrir();
  cabecera(*f);
  linea(*f, "519595", "500", "Gasto");
  hl::type(*f, "TxtValor", "100");
  hl::type(*f, "TxtConc", "Otro");
  hl::focus(*f, "TxtCta");
  hl::type(*f, "TxtCta", "999999");
  h.messages.clear();
  hl::click(*f, "CMDADD");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "** No Existe la Cuenta **");
  ASSERT_EQ(f->grid("TABMOV").rows(), 3);
  EXPECT_EQ(f->grid("TABMOV").textMatrix(2, 1), "999999");
  EXPECT_EQ(total(*f, 4), "600.00");
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_NE(h.messages.back().text.find("La cuenta 999999 de la línea"), std::string::npos)
      << h.messages.back().text;
  EXPECT_NE(h.messages.back().text.find("no es una cuenta de movimiento"), std::string::npos);
  EXPECT_EQ(egreso(), 0);
  EXPECT_EQ(cheque(), 120);
}

// A stored line with both a debit and a credit is shown, and counted in
// "Total a Pagar", by its debit.
TEST_F(EgresoTest, UnaLineaGuardadaConDebitoYCreditoValeSuDebito) {
  {
    auto f = abrir();
    cabecera(*f);
    linea(*f, "519595", "300", "Gasto");
    h.answers = {mb::kNo};
    hl::click(*f, "CMD-SALVAR");
  }
  const long long mov = egreso();
  root().execute(
      "UPDATE movctb_det_" + y_ + " SET lmov_credito = 50 WHERE mov_id = ? AND lmov_tiplin = 'det'",
      {mov});
  auto f = abrir("M", mov);
  ASSERT_EQ(f->grid("TABMOV").rows(), 2);
  EXPECT_EQ(rdc::montoDe(f->grid("TABMOV").textMatrix(1, 9)), Decimal(300));
  EXPECT_EQ(total(*f, 4), "300.00");
}

// The field code outlives the form: a stored voucher reopened, before a
// field takes the focus, still names the account the last opening left, so
// "Copiar Dato Anterior" puts the last loaded line's account there.
TEST_F(EgresoTest, LaSegundaAperturaConservaElCampoDeLaPrimera) {
  {
    auto f = abrir();
    cabecera(*f);
    linea(*f, "519595", "300", "Gasto");
    h.answers = {mb::kNo};
    hl::click(*f, "CMD-SALVAR");
  }
  const long long mov = egreso();
  {
    auto f = abrir();
    cabecera(*f, true, "78");
    hl::focus(*f, "TxtCta");
    hl::menu(*f, "MNU-SALIR");
  }
  auto f = abrir("M", mov);
  ASSERT_EQ(f->grid("TABMOV").rows(), 2);
  ASSERT_NE(f->focused(), &f->control("TxtCta"));
  EXPECT_EQ(f->text("TxtCta").text(), "");
  hl::menu(*f, "MnuCV");
  EXPECT_EQ(f->text("TxtCta").text(), "519595");
}

TEST_F(EgresoTest, ReabiertoYGrabadoSinCambiosEscribeLasMismasFilas) {
  {
    auto f = abrir();
    cabecera(*f);
    linea(*f, "519595", "300", "Gasto");
    h.answers = {mb::kNo};
    hl::click(*f, "CMD-SALVAR");
  }
  const long long mov = egreso();
  const auto antes = filas(mov);
  auto f = abrir("M", mov);
  ASSERT_EQ(f->grid("TABMOV").rows(), 2);
  EXPECT_EQ(total(*f, 4), "300.00");
  root().execute("UPDATE mae_puc SET puc_proxcheque = 500 WHERE puc_cod LIKE '111005%'");
  grabarCambio(*f);
  EXPECT_FALSE(f->isOpen()) << "saved";
  EXPECT_EQ(filas(mov), antes);
  EXPECT_EQ(cheque(), 500);  // a change leaves the counter alone
  EXPECT_EQ(egreso(), mov);
}

// A failure on the bank line, after the header and the lines, undoes all:
// no voucher, the cheque counter unchanged, the capture kept for a retry.
TEST_F(EgresoTest, UnaFallaEnLaLineaDelBancoNoDejaNada) {
  auto f = abrir();
  cabecera(*f);
  linea(*f, "519595", "400", "Gasto");
  fallarEn("movctb_det_", "NEW.lmov_tiplin = 'pag'");
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR");
  quitarFalla("movctb_det_");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(egreso(), 0);
  EXPECT_EQ(cheque(), 120);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle"), 1);
  // The bank line reports the last step name set, the line writer's.
  EXPECT_NE(h.messages.back().text.find("ACTUALIZAR-DETALLE-C"), std::string::npos)
      << h.messages.back().text;
  EXPECT_FALSE(f->button("CMD-SALVAR").enabled()) << "a failure leaves the button off";
  h.answers = {mb::kNo};
  hl::menu(*f, "MNU-SALVAR");  // the retry, from the menu, posts once
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_" + y_ + " WHERE mov_origen = 'cde'"), 1);
  EXPECT_EQ(cheque(), 121);
}

// A number look-up that fails in the save is told and leaves the button off,
// as any failure of the save; the menu saves once the year answers again.
TEST_F(EgresoTest, UnaRevisionDelNumeroQueFallaAlGrabarDejaElBotonApagado) {
  auto f = abrir();
  cabecera(*f);
  linea(*f, "519595", "400", "Gasto");
  {
    root().execute("RENAME TABLE movctb_cab_" + y_ + " TO movctb_cab_fuera");
    struct Devuelve {
      data::Connection& c;
      std::string y;
      ~Devuelve() { c.execute("RENAME TABLE movctb_cab_fuera TO movctb_cab_" + y); }
    } devuelve{root(), y_};
    h.messages.clear();
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    EXPECT_TRUE(f->isOpen());
    EXPECT_FALSE(f->button("CMD-SALVAR").enabled());
  }
  EXPECT_EQ(egreso(), 0);
  h.answers = {mb::kNo};
  hl::menu(*f, "MNU-SALVAR");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_" + y_ + " WHERE mov_origen = 'cde'"), 1);
}

// A failure after the header (on the first line) or after the lines (on the
// bank line's bank row) undoes all, the type's counter and the cheque's
// included; the retry posts once.
TEST_F(EgresoTest, UnaFallaTrasLaCabeceraOTrasLasLineasNoDejaNada) {
  root().execute("UPDATE mae_comprobantes SET com_prox = 7, com_controla = 1 WHERE com_cod = 'CE'");
  const struct {
    const char *tabla, *cuando;
  } casos[] = {{"movctb_det_", "NEW.lmov_tiplin = 'det'"}, {"movctb_bco_", "1"}};
  for (const auto& c : casos) {
    root().execute("DELETE FROM tmp_cabeza");
    auto f = abrir();
    elegir(*f, "CboCom", "CE");
    hl::type(*f, "TxtRecDe", "900300400");
    elegir(*f, "CboBanco", "Banco de la Sabana");
    linea(*f, "519595", "400", "Gasto");
    linea(*f, "236540", "", "Retención", "400");
    fallarEn(c.tabla, c.cuando);
    h.messages.clear();
    hl::click(*f, "CMD-SALVAR");
    quitarFalla(c.tabla);
    ASSERT_FALSE(h.messages.empty()) << c.tabla;
    EXPECT_EQ(egreso(), 0) << c.tabla;
    EXPECT_EQ(prox("CE"), 7) << c.tabla;
    EXPECT_EQ(cheque(), 120) << c.tabla;
    EXPECT_EQ(trabajo(), 2) << "the capture kept";
    EXPECT_TRUE(f->isOpen());
    EXPECT_FALSE(f->button("CMD-SALVAR").enabled());
    f->close();
  }
}

// The bank line takes the side the lines leave open.
TEST_F(EgresoTest, LaLineaDelBancoTomaLaDiferenciaDeLasLineas) {
  const struct {
    const char *numero, *valor, *banco;
  } casos[] = {{"81", "1000", "pag|111005|0.00|1000.00|2|120"},
               {"82", "-50", "pag|111005|50.00|0.00|2|120"},
               {"83", "-150.25", "pag|111005|150.25|0.00|2|120"}};
  for (const auto& c : casos) {
    root().execute("UPDATE mae_puc SET puc_proxcheque = 120 WHERE puc_cod LIKE '111005%'");
    auto f = abrir();
    cabecera(*f, true, c.numero);
    linea(*f, "519595", c.valor, "Gasto");
    h.answers = {mb::kNo};
    hl::click(*f, "CMD-SALVAR");
    const auto r = filas(egreso());
    ASSERT_EQ(r.size(), 2u) << c.valor;
    EXPECT_EQ(r[1], c.banco) << c.valor;
  }
}

// A line's branch is typed when its account keeps branches (the box opens
// empty: the user's own is the receipt's proposal, not this form's), none
// otherwise; the bank line takes the last line's, and the browser's "Suc"
// shows the bank line's.
TEST_F(EgresoTest, LaLineaDelBancoLlevaLaSucursalDeLaUltimaLinea) {
  root().execute("UPDATE mae_puc SET puc_suc = 1 WHERE puc_cod LIKE '519520%'");
  linkageDefaultInv().sucursal = "01";
  const struct {
    const char *numero, *cuenta, *sucursal;
  } casos[] = {{"91", "519520", "01"}, {"92", "519595", ""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cuenta);
    auto f = abrir();
    cabecera(*f, true, c.numero);
    hl::focus(*f, "TxtCta");
    hl::type(*f, "TxtCta", c.cuenta);
    hl::press(*f, vk::kReturn);
    EXPECT_EQ(f->text("TxtSuc").text(), "");
    EXPECT_EQ(f->text("TxtSuc").enabled(), *c.sucursal != 0);
    if (*c.sucursal != 0) {
      hl::focus(*f, "TxtSuc");
      hl::type(*f, "TxtSuc", c.sucursal);
      hl::press(*f, vk::kReturn);
    }
    hl::type(*f, "TxtValor", "300");
    hl::type(*f, "TxtConc", "Gasto");
    hl::click(*f, "CMDADD");
    grabar(*f);
    const long long mov = egreso();
    for (const char* linea : {"det", "pag"})
      EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_det_" + y_ +
                           " WHERE mov_id = ? AND lmov_tiplin = ? AND lmov_suc = ?",
                       {mov, std::string(linea), std::string(c.sucursal)}),
                1)
          << linea;
  }
}

// La cabecera de trabajo guarda el número y el "Páguese a" tal como están
// en sus cajas, blancos incluidos.
TEST_F(EgresoTest, LaCabeceraDeTrabajoGuardaNumeroYPagueseComoEstan) {
  auto f = abrir();
  cabecera(*f, true, "77  ");
  hl::type(*f, "Txtpaguesea", " JUAN PEREZ  ");
  linea(*f, "519595", "500", "uno");
  data::Recordset rs(root(),
                     "SELECT CONCAT('[', tmp_numero, ']'), CONCAT('[', tmp_conc, ']') "
                     "FROM tmp_cabeza");
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs[0].str(), "[77  ]");
  EXPECT_EQ(rs[1].str(), "[" + f->text("Txtpaguesea").text() + "]");
}

TEST_F(EgresoTest, LasLineasSeAgreganCambianYQuitanConSuFilaDeTrabajo) {
  auto f = abrir();
  cabecera(*f);
  linea(*f, "519595", "500", "uno");
  // A bank account's line takes the form's bank data, none in a new capture.
  linea(*f, "111005", "200", "traslado");
  linea(*f, "519595", "100", "tres");
  auto& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 4);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 1) << "one header for the capture";
  EXPECT_EQ(trabajo("tmp_si_lbco = 0 AND tmp_bco_tipo = ''"), 3);
  EXPECT_EQ(g.textMatrix(2, 14), "0");
  EXPECT_EQ(total(*f, 4), "800.00");

  // A click shows the row's names from the masters.
  EXPECT_TRUE(f->label("LblNomCta").caption().empty());
  hl::clickCell(*f, "TABMOV", 2, 0);
  data::Recordset nom(root(),
                      "SELECT puc_nom FROM mae_puc WHERE empresa = 1 AND puc_cod = RPAD('111005', "
                      "20, '0') ORDER BY puc_ano DESC LIMIT 1");
  EXPECT_EQ(f->label("LblNomCta").caption(), common::sinBlancosFinales(nom[0].str()));
  EXPECT_EQ(f->label("LblRow").caption(), "2");

  hl::clickCell(*f, "TABMOV", 1, 0);
  hl::dblClickCell(*f, "TABMOV", 1, 0);
  EXPECT_EQ(f->text("TxtCta").text(), "519595");
  hl::type(*f, "TxtValor", "-700");
  hl::click(*f, "CMDMOD");
  EXPECT_EQ(trabajo("tmp_comenta = 'uno' AND tmp_debito = 0 AND tmp_credito = -700"), 1);
  EXPECT_EQ(rdc::montoDe(g.textMatrix(1, 9)), Decimal(-700));
  EXPECT_EQ(total(*f, 4), "-400.00");

  // The change of a work row lost behind the form changes nothing.
  hl::clickCell(*f, "TABMOV", 3, 0);
  hl::dblClickCell(*f, "TABMOV", 3, 0);
  root().execute("DELETE FROM tmp_detalle WHERE tmp_comenta = 'tres'");
  hl::type(*f, "TxtValor", "999");
  h.messages.clear();
  hl::click(*f, "CMDMOD");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El ID del registro se ha perdido");
  EXPECT_EQ(rdc::montoDe(g.textMatrix(3, 9)), Decimal(100));
  EXPECT_EQ(total(*f, 4), "-400.00");
  EXPECT_TRUE(f->button("CMDMOD").enabled());
  EXPECT_EQ(trabajo("tmp_debito = 999"), 0);
}

// Every check of an account opens its fields again, the one the panel
// shows too: the base back to 0, the rate back to the account's. Enter in
// a blank account box checks it.
TEST_F(EgresoTest, CadaRevisionDeLaCuentaReabreSusCampos) {
  auto f = abrir();
  cabecera(*f);
  hl::focus(*f, "TxtCta");
  hl::type(*f, "TxtCta", "519520");
  hl::press(*f, vk::kReturn);
  EXPECT_FALSE(f->text("TxtBPBase").transparent()) << "an open box is opaque";
  EXPECT_TRUE(f->text("TxtDocCtr").transparent()) << "a closed one transparent";
  hl::type(*f, "TxtBPBase", "5000");
  hl::type(*f, "TxtBPPor", "7");
  hl::focus(*f, "TxtCta");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(f->text("TxtBPBase").value(), Decimal());
  EXPECT_EQ(f->text("TxtBPPor").value(), Decimal(10));
  hl::type(*f, "TxtCta", "");
  h.messages.clear();
  hl::press(*f, vk::kReturn);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "** No Existe la Cuenta **");
}

// A blank number is told and then looked up like any other; a stored
// voucher of a numbered type keeps its number box and tick as they were.
TEST_F(EgresoTest, UnNumeroEnBlancoSeBuscaYUnTipoNumeradoNoCambiaUnEgresoGuardado) {
  comprobante("cde", "CE", "", dia(3), 900300400);
  auto f = abrir();
  elegir(*f, "CboCom", "CE");
  hl::type(*f, "TxtNum", "");
  h.messages.clear();
  h.answers = {mb::kOk, mb::kNo};
  EXPECT_FALSE(input::focus(f->control("TxtRecDe")));
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[0].text, "** Debe dar un número de comprobante **");
  EXPECT_EQ(h.messages[1].text.rfind("El Tipo y Número de comprobante ya existe", 0), 0u);
  f->close();

  root().execute(
      "UPDATE mae_comprobantes SET com_prox = 50, com_controla = 1 WHERE com_cod = 'CE'");
  {
    auto n = abrir();
    elegir(*n, "CboCom", "CE");
    EXPECT_EQ(n->check("ChkNumAuto").value(), 1);
    EXPECT_TRUE(n->text("TxtNum").transparent());
    hl::type(*n, "TxtRecDe", "900300400");
    elegir(*n, "CboBanco", "Banco de la Sabana");
    linea(*n, "519595", "100", "uno");
    grabar(*n);
    ASSERT_FALSE(n->isOpen());
  }
  auto m = abrir("M", egreso());
  ASSERT_TRUE(m->isOpen());
  EXPECT_EQ(m->check("ChkNumAuto").value(), 0);
  EXPECT_FALSE(m->text("TxtNum").transparent());
  EXPECT_FALSE(m->text("TxtNum").text().empty());
}

// The cheque typed moves the account's next cheque forward only.
TEST_F(EgresoTest, UnChequeMenorNoDevuelveElSiguienteCheque) {
  auto f = abrir();
  cabecera(*f);
  ASSERT_EQ(f->text("TxtChq").value().toInt64(), 120);
  hl::type(*f, "TxtChq", "50");
  linea(*f, "519595", "100", "uno");
  grabar(*f);
  ASSERT_FALSE(f->isOpen());
  EXPECT_EQ(cheque(), 120);
}

// A cheque number of 0 on a new voucher sets the account's next cheque to
// 1; a line's blank control document stays blank (only an advance's is the
// voucher's own).
TEST_F(EgresoTest, UnChequeCeroDejaElSiguienteEnUnoYUnDocumentoEnBlancoQuedaEnBlanco) {
  root().execute("UPDATE mae_puc SET puc_proxcheque = 0 WHERE puc_cod LIKE '111005%'");
  root().execute("UPDATE mae_puc SET puc_doc = 1 WHERE puc_cod LIKE '519595%'");
  auto f = abrir();
  cabecera(*f);
  ASSERT_EQ(f->text("TxtChq").value().toInt64(), 0);
  linea(*f, "519595", "100", "uno");
  grabar(*f);
  ASSERT_FALSE(f->isOpen());
  EXPECT_EQ(cheque(), 1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_doc_" + y_ +
                       " WHERE mov_id = ? AND ldoc_tipdoc = '' AND ldoc_num = ''",
                   {egreso()}),
            1);
}

// The bank line's document is the cheque box's text as typed, leading zeros
// and letters kept; a blank one takes the voucher's number.
TEST_F(EgresoTest, ElChequeDeLaLineaDeBancoEsElTextoDeSuCaja) {
  const struct {
    const char *caja, *numero, *guardado;
  } casos[] = {{"00123", "77", "00123"}, {"CH-9", "78", "CH-9"}, {"", "79", "79"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caja);
    auto f = abrir();
    cabecera(*f, true, k.numero);
    hl::type(*f, "TxtChq", k.caja);
    linea(*f, "519595", "100", "uno");
    grabar(*f);
    ASSERT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages.back().text);
    data::Recordset rs(root(),
                       "SELECT b.lbco_num FROM movctb_bco_" + y_ + " b JOIN movctb_det_" + y_ +
                           " d ON d.lmov_id = b.lmov_id WHERE d.mov_id = ? AND d.lmov_tiplin = "
                           "'pag'",
                       {egreso()});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["lbco_num"].str(), k.guardado);
  }
}

// A row shown takes the year TXTANO holds as the voucher's: the next
// account is checked in that year's chart. A line still open for change
// does not stop the save.
TEST_F(EgresoTest, UnaFilaMostradaTomaElAnioYUnaLineaAbiertaNoDetieneElGrabado) {
  auto f = abrir();
  cabecera(*f);
  linea(*f, "519595", "100", "uno");
  hl::type(*f, "TXTANO", std::to_string(anio_ + 1));
  hl::clickCell(*f, "TABMOV", 1, 0);
  EXPECT_EQ(f->label("LblNomCta").caption(), "** No Existe Cuenta **");
  hl::focus(*f, "TxtCta");
  hl::type(*f, "TxtCta", "519595");
  h.messages.clear();
  hl::press(*f, vk::kReturn);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "** No Existe la Cuenta **") << "next year's chart";
  hl::type(*f, "TXTANO", std::to_string(anio_));
  hl::clickCell(*f, "TABMOV", 1, 0);
  EXPECT_EQ(f->label("LblNomCta").caption(), "Gastos diversos");
  // A lookup that fails is told and stops there: nothing is "not found".
  root().execute("ALTER TABLE mae_puc RENAME COLUMN puc_nom TO puc_nom_fuera");
  h.messages.clear();
  hl::clickCell(*f, "TABMOV", 1, 0);
  root().execute("ALTER TABLE mae_puc RENAME COLUMN puc_nom_fuera TO puc_nom");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método MOSTRAR-DATOS-DETALL", 0), 0u)
      << h.messages[0].text;
  EXPECT_EQ(f->label("LblNomCta").caption(), "Gastos diversos");
  hl::dblClickCell(*f, "TABMOV", 1, 0);
  ASSERT_TRUE(f->button("CMDMOD").enabled());
  grabar(*f);
  EXPECT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages.back().text);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_det_" + y_ + " WHERE mov_id = ?", {egreso()}), 2);
}

// Left blank, the number box is told and keeps the focus.
TEST_F(EgresoTest, UnNumeroDejadoEnBlancoRetieneElFoco) {
  auto f = abrir();
  elegir(*f, "CboCom", "CE");
  hl::type(*f, "TxtNum", "");
  h.messages.clear();
  EXPECT_THROW(hl::focus(*f, "TxtRecDe"), std::exception);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "** Debe dar un número de comprobante **");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Comprobante");
  EXPECT_EQ(f->focused(), &f->control("TxtNum"));
}

// A blank number is only warned of: the line goes in. A double click on
// another row while one is open makes that row the one changed; the row
// changed stays named after the change, and a double click on no row names 0.
TEST_F(EgresoTest, UnNumeroEnBlancoSoloSeAvisaYOtraFilaSeAbreDuranteElCambio) {
  auto f = abrir();
  // Never entered, the number is only warned of when a line goes in.
  cabecera(*f, true, nullptr);
  h.messages.clear();
  linea(*f, "519595", "500", "uno");
  auto& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 2) << "added in spite of the blank number";
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages[0].text, "Faltan datos para completar la operación");
  linea(*f, "519595", "300", "dos");
  ASSERT_EQ(g.rows(), 3);

  hl::clickCell(*f, "TABMOV", 1, 0);
  hl::dblClickCell(*f, "TABMOV", 1, 0);
  hl::clickCell(*f, "TABMOV", 2, 0);
  hl::dblClickCell(*f, "TABMOV", 2, 0);
  EXPECT_EQ(f->text("TxtConc").text(), "dos");
  hl::type(*f, "TxtValor", "350");
  hl::click(*f, "CMDMOD");
  EXPECT_EQ(rdc::montoDe(g.textMatrix(1, 9)), Decimal(500));
  EXPECT_EQ(rdc::montoDe(g.textMatrix(2, 9)), Decimal(350));
  EXPECT_EQ(trabajo("tmp_comenta = 'dos' AND tmp_debito = 350"), 1);
  EXPECT_EQ(total(*f, 4), "850.00");
  EXPECT_EQ(f->label("LblRowEdit").caption(), "2");

  h.messages.clear();
  hl::dblClickCell(*f, "TABMOV", 0, 0);
  ASSERT_EQ(h.messages.size(), 2u) << "the click on the heading row is told first";
  EXPECT_EQ(h.messages[0].text, "La tabla debe contener al menos un registro");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Registro");
  EXPECT_EQ(h.messages[1].text, "Debe seleccionar un registro de la lista");
  EXPECT_EQ(f->label("LblRowEdit").caption(), "0");
  EXPECT_EQ(f->label("LblRow").caption(), "0");
  EXPECT_TRUE(f->button("CMDADD").enabled());
}

TEST_F(EgresoTest, UnaLineaSeQuitaSoloSiQuedaOtraYEstaElegida) {
  auto f = abrir();
  cabecera(*f);
  linea(*f, "519595", "500", "uno");
  linea(*f, "519595", "300", "dos");
  auto& g = f->grid("TABMOV");
  const auto retirar = [&](int fila) {
    h.messages.clear();
    if (fila > 0) hl::clickCell(*f, "TABMOV", fila, 0);
    hl::click(*f, "CMDRET");
  };
  // The line just added is not the chosen row: nothing is removed.
  retirar(0);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Debe seleccionar un registro de la cuadrícula");
  EXPECT_EQ(g.rows(), 3);
  EXPECT_EQ(trabajo(), 2);
  linea(*f, "519595", "200", "tres");
  retirar(2);
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(g.rows(), 3);
  EXPECT_EQ(trabajo(), 2);
  EXPECT_EQ(total(*f, 4), "700.00");
  // The removed value is the last line's value "&Copiar Dato Anterior" gives;
  // the other fields keep the last line added.
  hl::focus(*f, "TxtValor");
  hl::menu(*f, "MnuCV");
  EXPECT_EQ(f->text("TxtValor").value().toString(), "300");
  hl::focus(*f, "TxtConc");
  hl::menu(*f, "MnuCV");
  EXPECT_EQ(f->text("TxtConc").text(), "tres");
  hl::type(*f, "TxtValor", "");
  hl::type(*f, "TxtConc", "");
  retirar(2);
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(g.rows(), 2);
  EXPECT_EQ(trabajo(), 1);
  EXPECT_EQ(total(*f, 4), "500.00");
  retirar(0);  // row 2 is gone: a row beyond the grid is no selection
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Debe seleccionar un registro de la cuadrícula");
  retirar(1);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "Imposible Eliminar el registro. Debe permanencer almenos un registro en la "
            "cuadrícula");
  EXPECT_EQ(g.rows(), 2);
  EXPECT_EQ(trabajo(), 1);
}

// The value from a base and a rate: the product to cents (the rate cut to
// three decimals), the withholding's sign, then half away from zero to
// whole pesos.
TEST_F(EgresoTest, ElValorSaleDeLaBaseYLaTarifa) {
  const struct {
    const char *cuenta, *base, *tarifa, *valor;
  } casos[] = {{"519520", "1234.56", "10", "123"},  {"519520", "1235.00", "10", "124"},
               {"519520", "1000", "2.5555", "26"},  {"519520", "-1235.00", "10", "-124"},
               {"236540", "1000", "2.5", "-25"},    {"236540", "-1000", "2.5", "25"},
               {"236540", "999.99", "0.0019", "0"}, {"236540", "1000.999", "11.1119", "-111"}};
  auto f = abrir();
  elegir(*f, "CboCom", "CE");
  hl::focus(*f, "Txtpaguesea");
  EXPECT_EQ(f->text("Txtpaguesea").text(), "") << "no beneficiary: nothing proposed";
  cabecera(*f);
  for (const auto& c : casos) {
    hl::focus(*f, "TxtCta");
    hl::type(*f, "TxtCta", c.cuenta);
    hl::press(*f, vk::kReturn);
    hl::focus(*f, "TxtBPPor");
    hl::type(*f, "TxtBPPor", c.tarifa);
    hl::focus(*f, "TxtBPBase");
    hl::type(*f, "TxtBPBase", c.base);
    hl::press(*f, vk::kReturn);
    EXPECT_EQ(f->text("TxtValor").value(), Decimal::fromString(c.valor))
        << c.cuenta << " " << c.base << " " << c.tarifa;
    hl::type(*f, "TxtCta", "");
  }
}

TEST_F(EgresoTest, ElPagueseAToma_ElBeneficiarioYSeRellenaConAsteriscos) {
  auto f = abrir();
  cabecera(*f, false);
  EXPECT_EQ(f->text("TxtChq").value().toInt64(), 0) << "no account: no cheque";
  hl::press(*f, vk::kReturn);  // the beneficiary checked: its name shown
  hl::focus(*f, "Txtpaguesea");
  const std::string pague = f->text("Txtpaguesea").text();
  EXPECT_EQ(pague.substr(0, 19), "Ferretería Central");
  EXPECT_NE(pague.find("900,300,400"), std::string::npos) << pague;
  hl::type(*f, "Txtpaguesea", "Ferretería Central");
  hl::focus(*f, "TxtElaboro");
  const std::string lleno = f->text("Txtpaguesea").text();
  EXPECT_EQ(lleno.rfind("Ferretería Central*", 0), 0u) << lleno;
  EXPECT_EQ(lleno.back(), '*');
  elegir(*f, "CboBanco", "Banco de la Sabana");
  EXPECT_EQ(f->text("TxtChq").value().toInt64(), 120);
}

// The payee fills 100 characters, counted as letters: an accented payee gets
// as many asterisks as a plain one, and a full one loses none of its letters.
TEST_F(EgresoTest, ElPagueseALlenaCienLetrasConAsteriscos) {
  const std::string cien =
      "Compañía de Ingeniería Básica del Suroccidente y Asociados de la "
      "Región Pacífica Colombiana y Cía SA";
  ASSERT_EQ(records::decodeUtf8(cien).size(), 100u);
  const struct {
    std::string tecleado, queda;
  } casos[] = {
      {"Ferretería Central", "Ferretería Central" + std::string(82, '*')},
      {"José  Pérez", "José  Pérez" + std::string(89, '*')},
      {"Ñ", "Ñ" + std::string(99, '*')},
      {cien, cien},
      {"Ñandú" + std::string(95, '*'), "Ñandú" + std::string(95, '*')},
  };
  auto f = abrir();
  elegir(*f, "CboCom", "CE");
  hl::focus(*f, "Txtpaguesea");
  EXPECT_EQ(f->text("Txtpaguesea").text(), "") << "no beneficiary: nothing proposed";
  cabecera(*f);
  for (const auto& c : casos) {
    hl::type(*f, "Txtpaguesea", c.tecleado);
    hl::focus(*f, "TxtElaboro");
    EXPECT_EQ(f->text("Txtpaguesea").text(), c.queda) << c.tecleado;
  }
}

// A project's code is as long as its master's: what is checked and named is
// what the line keeps.
TEST_F(EgresoTest, ElProyectoDeLaLineaEsElQueSeRevisa) {
  root().execute(
      "INSERT IGNORE INTO mae_proyectos (empresa, cod, nombre) VALUES (1, 'OBRA1', 'Obra uno')");
  root().execute(
      "UPDATE mae_puc SET puc_proy = 1 WHERE puc_cod = RPAD('519595', 20, '0') AND puc_ano = ?",
      {static_cast<long long>(anio_)});
  auto f = abrir();
  cabecera(*f);
  hl::focus(*f, "TxtCta");
  hl::type(*f, "TxtCta", "519595");
  hl::press(*f, vk::kReturn);
  hl::focus(*f, "TxtProy");
  hl::type(*f, "TxtProy", "OBRA12");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(f->text("TxtProy").text(), "OBRA12") << "the box takes any length";
  EXPECT_EQ(f->label("LblNomProy").caption(), "Obra uno");
  hl::type(*f, "TxtValor", "500");
  hl::type(*f, "TxtConc", "Obra");
  hl::click(*f, "CMDADD");
  EXPECT_EQ(trabajo("tmp_proy = 'OBRA1'"), 1);
  EXPECT_EQ(trabajo(), 1);
}

// F7 in a master field makes the year box's year the voucher's, whatever it
// holds, and the document search then asks up to 31 December of that year;
// a document taken with no value fills the panel, its project at the form's
// five characters, and adds no line.
TEST_F(EgresoTest, LaBusquedaFijaElAnoDelComprobanteYElProyectoDelDocumentoVaACinco) {
  root().execute(
      "UPDATE mae_puc SET puc_proy = 1, puc_doc = 1 WHERE puc_cod = RPAD('519595', 20, '0') AND "
      "puc_ano = ?",
      {static_cast<long long>(anio_)});
  h.standIn("SEEKFORM.dll", "SEEKFORM",
            [] { return std::make_unique<Eleccion>("SEEKFORM", true); });
  h.script("SEEKFORM", [](Form&) { seekformSalida().nit = 900300400; });
  long long corte = 0, fecha = 0;
  h.standIn("BALANCEPICKX.DLL", "BALANCEPICK",
            [] { return std::make_unique<Eleccion>("BALANCEPICK", true); });
  h.script("BALANCEPICK", [&](Form&) {
    corte = static_cast<long long>(balancepickEntrada().fecha.value());
    fecha = static_cast<long long>(duesviewEntrada().fecha.value());
    root().execute("DELETE FROM tmp_rdc_creditos");
    root().execute(
        "INSERT INTO tmp_rdc_creditos (tmp_cta, tmp_nit, tmp_usuario, tmp_modulo, tmp_tdoc, "
        "tmp_ndoc, tmp_proy, tmp_cuota_val, tmp_comenta) VALUES (?, 0, 'jefe', 'cde', 'FP', "
        "'501', 'PROYECTO10', 0, 'FACTURA 501')",
        {duesviewEntrada().cuenta.trimmed()});
    duesviewSalida().aceptado = "S";
  });
  auto f = abrir();
  cabecera(*f);
  hl::focus(*f, "TxtCta");
  hl::type(*f, "TxtCta", "519595");
  hl::press(*f, vk::kReturn);
  hl::type(*f, "TXTANO", "999");
  hl::focus(*f, "TxtRecDe");
  hl::menu(*f, "MnuBuscar");
  EXPECT_EQ(seekformEntrada().ano.value(), 999u);
  hl::focus(*f, "TxtDocCtr");
  hl::menu(*f, "MnuBuscar");
  EXPECT_EQ(corte, 9991231);
  EXPECT_EQ(fecha, 9990000LL + mes_ * 100 + 10);
  EXPECT_EQ(f->text("TxtProy").text(), "PROYE");
  EXPECT_EQ(f->text("TxtDocCtr").text(), documentoControl("FP", "501"));
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
}

// A third party its master disables is refused as the beneficiary and as a
// line's third party, with the master's message, and nothing is named.
TEST_F(EgresoTest, UnTerceroInhabilitadoSeRechaza) {
  root().execute("UPDATE mae_terceros SET ter_descontinuado = 1 WHERE TER_NIT = 800100200");
  root().execute(
      "UPDATE mae_puc SET puc_ter = 1 WHERE puc_cod = RPAD('519595', 20, '0') AND puc_ano = ?",
      {static_cast<long long>(anio_)});
  auto f = abrir();
  elegir(*f, "CboCom", "CE");
  hl::type(*f, "TxtNum", "77");
  h.messages.clear();
  hl::type(*f, "TxtRecDe", "800100200");
  hl::press(*f, vk::kReturn);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "** El tercero ha sido inhabilitado y está prohibido su uso **");
  EXPECT_EQ(f->focused(), &f->control("TxtRecDe"));
  EXPECT_EQ(f->label("LblNomRecDe").caption(), "");

  hl::type(*f, "TxtRecDe", "900300400");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(f->label("LblNomRecDe").caption(), "Ferretería Central");
  hl::focus(*f, "TxtCta");
  hl::type(*f, "TxtCta", "519595");
  hl::press(*f, vk::kReturn);
  ASSERT_EQ(f->focused(), &f->control("TxtTer"));
  h.messages.clear();
  hl::type(*f, "TxtTer", "800100200");
  hl::press(*f, vk::kReturn);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "** El tercero ha sido inhabilitado y está prohibido su uso **");
  EXPECT_EQ(f->focused(), &f->control("TxtTer"));
  EXPECT_EQ(f->label("LblNomTer").caption(), "");
}

// A save's edge cases, each read back from the voucher's rows.
TEST_F(EgresoTest, LosCasosDelGrabadoQuedanComoSeCapturaron) {
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_desc, puc_ma, puc_ter, "
      "puc_doc) VALUES (1, ?, RPAD('133005', 20, '0'), 'Anticipos', '1122', 'aux', 0, 1)",
      {static_cast<long long>(anio_)});
  // Three lines, one with a document and one with a base: four line rows,
  // three side rows (the document, the base, the bank's).
  {
    auto f = abrir();
    cabecera(*f, true, "91");
    hl::focus(*f, "TxtCta");
    hl::type(*f, "TxtCta", "133005");
    hl::press(*f, vk::kReturn);
    hl::type(*f, "TxtDocCtr", "ANTIC");
    hl::type(*f, "TxtValor", "600");
    hl::type(*f, "TxtConc", "anticipo");
    hl::click(*f, "CMDADD");
    linea(*f, "519595", "400", "gasto");
    linea(*f, "236540", "", "Retención", "400");
    grabar(*f);
  }
  // The advance's document "ANTIC" names the voucher itself.
  const long long mov = egreso();
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_det_" + y_ + " WHERE mov_id = ?", {mov}), 4);
  long long lados = 0;
  for (const char* t : {"movctb_doc_", "movctb_bas_", "movctb_bco_"})
    lados += contar("SELECT COUNT(*) FROM " + std::string(t) + y_ + " WHERE mov_id = ?", {mov});
  EXPECT_EQ(lados, 3);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_doc_" + y_ +
                       " WHERE mov_id = ? AND ldoc_tipdoc = 'CE' AND ldoc_num = '91'",
                   {mov}),
            1);
  EXPECT_EQ(filas(mov).back(), "pag|111005|0.00|990.00|4|120");

  // A line on a bank account carries no bank data of its own; a zero total
  // posts a bank line of zero.
  {
    auto f = abrir();
    cabecera(*f, true, "92");
    linea(*f, "111005", "250", "traslado");
    linea(*f, "519595", "-250", "reintegro");
    EXPECT_EQ(total(*f, 4), "0.00");
    grabar(*f);
  }
  const long long otro = egreso();
  ASSERT_NE(otro, mov);
  EXPECT_EQ(filas(otro),
            (std::vector<std::string>{"det|111005|250.00|0.00|1|-", "det|519595|0.00|250.00|2|-",
                                      "pag|111005|0.00|0.00|3|121"}));
}

TEST_F(EgresoTest, UnCambioConservaLaCreacionYQuitaLoRetirado) {
  {
    auto f = abrir();
    cabecera(*f);
    linea(*f, "519595", "300", "uno");
    linea(*f, "519595", "200", "dos");
    grabar(*f);
  }
  const long long mov = egreso();
  root().execute("UPDATE movctb_cab_" + y_ +
                     " SET crea_fecha = '2026-03-01 08:00:00', crea_usuario = 'ana' WHERE id = ?",
                 {mov});
  auto f = abrir("M", mov);
  ASSERT_EQ(f->grid("TABMOV").rows(), 3);
  EXPECT_TRUE(f->text("TXTDIA").readOnly()) << "the day is locked on a change";
  EXPECT_TRUE(f->text("TXTMES").enabled()) << "the year and month are not";
  hl::clickCell(*f, "TABMOV", 2, 0);
  hl::click(*f, "CMDRET");
  hl::clickCell(*f, "TABMOV", 1, 0);
  hl::dblClickCell(*f, "TABMOV", 1, 0);
  hl::type(*f, "TxtValor", "350");
  hl::click(*f, "CMDMOD");
  grabarCambio(*f);
  EXPECT_EQ(filas(mov), (std::vector<std::string>{"det|519595|350.00|0.00|1|-",
                                                  "pag|111005|0.00|350.00|2|120"}));
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_" + y_ +
                       " WHERE id = ? AND crea_usuario = 'ana' AND crea_fecha = '2026-03-01 "
                       "08:00:00' AND modif_usuario = 'jefe'",
                   {mov}),
            1);
  EXPECT_EQ(cheque(), 121) << "a change leaves the counter alone";
}

// A line changed to an account without base loses its stored base row; the
// bank line keeps its stored id and cheque.
TEST_F(EgresoTest, UnCambioQuitaLaBaseDeUnaLineaQueYaNoLaLleva) {
  {
    auto f = abrir();
    cabecera(*f);
    linea(*f, "519595", "400", "gasto");
    linea(*f, "236540", "", "Retención", "400");
    grabar(*f);
  }
  const long long mov = egreso();
  const auto bases = [&] {
    return contar("SELECT COUNT(*) FROM movctb_bas_" + y_ + " WHERE mov_id = ?", {mov});
  };
  ASSERT_EQ(bases(), 1);
  const long long banco = contar(
      "SELECT lmov_id FROM movctb_det_" + y_ + " WHERE mov_id = ? AND lmov_tiplin = 'pag'", {mov});
  auto f = abrir("M", mov);
  hl::clickCell(*f, "TABMOV", 2, 0);
  hl::dblClickCell(*f, "TABMOV", 2, 0);
  hl::focus(*f, "TxtCta");
  hl::type(*f, "TxtCta", "519595");
  hl::press(*f, vk::kReturn);
  hl::type(*f, "TxtValor", "-10");
  hl::click(*f, "CMDMOD");
  grabarCambio(*f);
  EXPECT_EQ(bases(), 0);
  EXPECT_EQ(filas(mov),
            (std::vector<std::string>{"det|519595|400.00|0.00|1|-", "det|519595|0.00|10.00|2|-",
                                      "pag|111005|0.00|390.00|3|120"}));
  EXPECT_EQ(
      contar("SELECT lmov_id FROM movctb_det_" + y_ + " WHERE mov_id = ? AND lmov_tiplin = 'pag'",
             {mov}),
      banco);
}

TEST_F(EgresoTest, DosEgresosALaVezTomanNumerosDistintos) {
  root().execute(
      "UPDATE mae_comprobantes SET com_prox = 50, com_controla = 1 WHERE com_cod = 'CE'");
  auto f = abrir();
  elegir(*f, "CboCom", "CE");
  ASSERT_EQ(f->check("ChkNumAuto").value(), 1);
  hl::type(*f, "TxtRecDe", "900300400");
  elegir(*f, "CboBanco", "Banco de la Sabana");
  linea(*f, "519595", "100", "Gasto");
  std::thread otra = contadorTomado("CE", 50);
  grabar(*f);
  otra.join();
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_" + y_ + " WHERE mov_num = '51'"), 1);
  EXPECT_EQ(prox("CE"), 52);
  EXPECT_EQ(cheque(), 121);
}

// The loader closes the form on a voucher it cannot show as it was saved.
TEST_F(EgresoTest, UnEgresoQueNoSePuedeMostrarCierraElFormulario) {
  const long long recibo = recibo1_;  // a receipt, no disbursement
  const long long sinPago = comprobante("cde", "CE", "5", dia(7), 900300400);
  TesoreriaTest::linea(sinPago, "det", "519595", "10", "0");
  const struct {
    long long id;
    const char* mensaje;
  } casos[] = {{recibo, "No existe el comprobante de egreso que se va a modificar"},
               {sinPago, "El comprobante de egreso no tiene línea de pago"}};
  for (const auto& c : casos) {
    h.messages.clear();
    auto f = abrir("M", c.id);
    ASSERT_FALSE(h.messages.empty());
    EXPECT_EQ(h.messages[0].text, c.mensaje);
    EXPECT_FALSE(f && f->isOpen());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 0);
  }
}

// F7 in the control document with the real balance finder: the supplier's
// three invoices, each accepted one a line; adding a line asks for no
// branch, so the invoice without one is a line too.
TEST_F(EgresoTest, LasFacturasAceptadasEnElBuscadorSonLineas) {
  const long long a = anio_;
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_desc, puc_ma, puc_ter, "
      "puc_suc, puc_doc, puc_nat) VALUES (1, ?, RPAD('220505', 20, '0'), 'Proveedores', '1122', "
      "'aux', 1, 1, 1, 'Cre')",
      {a});
  const long long cxp = comprobante("cxp", "CP", "1", dia(1), 900300400);
  for (const auto& [num, suc, valor] :
       {std::tuple{"501", "01", "1000"}, std::tuple{"502", "", "2000"},
        std::tuple{"503", "01", "3000.50"}}) {
    root().execute("INSERT INTO movctb_det_" + y_ +
                       " (mov_id, lmov_cta, lmov_ter, lmov_suc, lmov_debito, lmov_credito) "
                       "VALUES (?, '220505', 900300400, ?, 0, ?)",
                   {cxp, std::string(suc), Decimal::fromString(valor)});
    const long long l = static_cast<long long>(root().lastIdentity());
    root().execute("INSERT INTO movctb_doc_" + y_ +
                       " (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_fecemi, ldoc_vence) "
                       "VALUES (?, ?, 'FP', ?, ?, ?)",
                   {cxp, l, std::string(num), dia(1), dia(1)});
  }
  auto f = abrir();
  cabecera(*f);
  h.script("BALANCEPICK", [](Form& b) {
    const Grid& g = b.grid("TABDOC");
    for (int r = 1; r < g.rows(); ++r) {
      hl::clickCell(b, "TABDOC", r, 0);
      hl::keyUp(b, vk::kSpace);
    }
    hl::type(b, "TxtComenta", "PAGO FACTURAS");
    hl::focus(b, "TxtComenta");
    hl::keyUp(b, 'X', shift::kCtrl);
  });
  hl::focus(*f, "TxtCta");
  hl::type(*f, "TxtCta", "220505");
  hl::press(*f, vk::kReturn);
  hl::type(*f, "TxtTer", "900300400");
  hl::focus(*f, "TxtDocCtr");
  h.messages.clear();
  hl::menu(*f, "MnuBuscar");
  EXPECT_EQ(duesviewEntrada().modulo.trimmed(), "cde");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  const auto& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 4);
  std::vector<std::string> r;
  for (int i = 1; i < g.rows(); ++i)
    r.push_back(g.textMatrix(i, 1) + "|" + g.textMatrix(i, 3) + "|" + g.textMatrix(i, 6) + "|" +
                rdc::montoDe(g.textMatrix(i, 9)).toString(2) + "|" + g.textMatrix(i, 10));
  EXPECT_EQ(
      r, (std::vector<std::string>{"220505|01|FP    501                 |1000.00|PAGO FACTURAS",
                                   "220505||FP    502                 |2000.00|PAGO FACTURAS",
                                   "220505|01|FP    503                 |3000.50|PAGO FACTURAS"}));
  EXPECT_EQ(trabajo("tmp_nit = 900300400 AND tmp_si_ldoc = 1 AND tmp_debito > 0"), 3);
  EXPECT_EQ(total(*f, 4), "6,000.50");
  EXPECT_EQ(f->text("TxtDocCtr").text(), "") << "no document left in the panel";
}

// F7's documents become lines whatever their account's check finds: an
// account gone from the chart meanwhile is told for the documents after the
// first (whose check the document's field code leaves undone), and each
// document is a line all the same.
TEST_F(EgresoTest, LosDocumentosAceptadosSonLineasAunqueSuCuentaSeRechace) {
  const long long a = anio_;
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_desc, puc_ma, puc_ter, "
      "puc_suc, puc_doc, puc_nat) VALUES (1, ?, RPAD('220505', 20, '0'), 'Proveedores', '1122', "
      "'aux', 1, 1, 1, 'Cre')",
      {a});
  const long long cxp = comprobante("cxp", "CP", "1", dia(1), 900300400);
  for (const auto& [num, valor] : {std::pair{"501", "1000"}, std::pair{"502", "2000"}}) {
    root().execute("INSERT INTO movctb_det_" + y_ +
                       " (mov_id, lmov_cta, lmov_ter, lmov_suc, lmov_debito, lmov_credito) "
                       "VALUES (?, '220505', 900300400, '01', 0, ?)",
                   {cxp, Decimal::fromString(valor)});
    const long long l = static_cast<long long>(root().lastIdentity());
    root().execute("INSERT INTO movctb_doc_" + y_ +
                       " (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_fecemi, ldoc_vence) "
                       "VALUES (?, ?, 'FP', ?, ?, ?)",
                   {cxp, l, std::string(num), dia(1), dia(1)});
  }
  auto f = abrir();
  cabecera(*f);
  h.script("BALANCEPICK", [this, a](Form& b) {
    const Grid& g = b.grid("TABDOC");
    for (int r = 1; r < g.rows(); ++r) {
      hl::clickCell(b, "TABDOC", r, 0);
      hl::keyUp(b, vk::kSpace);
    }
    hl::focus(b, "TxtComenta");
    hl::keyUp(b, 'X', shift::kCtrl);
    // Another user takes the account out of the chart meanwhile.
    root().execute(
        "DELETE FROM mae_puc WHERE empresa = 1 AND puc_ano = ? AND puc_cod = "
        "RPAD('220505', 20, '0')",
        {a});
  });
  hl::focus(*f, "TxtCta");
  hl::type(*f, "TxtCta", "220505");
  hl::press(*f, vk::kReturn);
  hl::type(*f, "TxtTer", "900300400");
  hl::focus(*f, "TxtDocCtr");
  h.messages.clear();
  hl::menu(*f, "MnuBuscar");
  EXPECT_EQ(h.messages.size(), 1u) << "the second document's account check";
  const auto& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(trabajo("tmp_cta = '220505' AND tmp_si_ldoc = 1"), 2);
}

// A number the type's counter gives that the year already holds is asked
// about: No writes nothing and spends nothing, Yes stores it again.
TEST_F(EgresoTest, UnNumeroDelContadorYaGuardadoSePregunta) {
  root().execute("UPDATE mae_comprobantes SET com_prox = 7, com_controla = 1 WHERE com_cod = 'CE'");
  const auto nuevo = [&] {
    auto f = abrir();
    cabecera(*f, true, nullptr);
    linea(*f, "519595", "400", "Gasto");
    return f;
  };
  {
    auto f = nuevo();
    grabar(*f);
  }
  ASSERT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_" + y_ + " WHERE TRIM(mov_num) = '7'"), 1);
  root().execute("UPDATE mae_comprobantes SET com_prox = 7 WHERE com_cod = 'CE'");
  auto f = nuevo();
  h.messages.clear();
  h.answers = {mb::kNo};
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind(
                "El Tipo y Número de comprobante ya existe en el año de proceso con fecha ", 0),
            0u)
      << h.messages[0].text;
  EXPECT_EQ(h.messages[0].text.substr(h.messages[0].text.size() - 20), ". Desea Continuar ? ");
  EXPECT_TRUE(f->isOpen());
  EXPECT_TRUE(f->button("CMD-SALVAR").enabled());
  EXPECT_EQ(prox("CE"), 7);
  h.answers = {mb::kYes, mb::kNo};
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_" + y_ + " WHERE TRIM(mov_num) = '7'"), 2);
  EXPECT_EQ(prox("CE"), 8);
}

// A counter at 0 gives the disbursement a blank number and leaves the
// counter at 1.
TEST_F(EgresoTest, UnContadorEnCeroDaUnNumeroEnBlancoYQuedaEnUno) {
  root().execute("UPDATE mae_comprobantes SET com_prox = 0, com_controla = 1 WHERE com_cod = 'CE'");
  auto f = abrir();
  cabecera(*f, true, nullptr);
  linea(*f, "519595", "400", "Gasto");
  grabar(*f);
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_" + y_ +
                   " WHERE mov_origen = 'cde' AND mov_tipo = 'CE' AND mov_num = ''"),
            1);
  EXPECT_EQ(prox("CE"), 1);
}

// The save leaves the capture's work rows to the closing: a closing that
// cannot discard them is told, and the voucher stays saved.
TEST_F(EgresoTest, LasFilasDeTrabajoLasDescartaElCierre) {
  auto f = abrir();
  cabecera(*f);
  linea(*f, "519595", "400", "Gasto");
  root().execute(
      "CREATE TRIGGER tg_falla_cierre BEFORE DELETE ON tmp_cabeza FOR EACH ROW SIGNAL SQLSTATE "
      "'45000' SET MESSAGE_TEXT = 'falla inyectada'");
  h.messages.clear();
  grabar(*f);
  root().execute("DROP TRIGGER tg_falla_cierre");
  EXPECT_FALSE(f->isOpen());
  EXPECT_NE(egreso(), 0) << "saved";
  ASSERT_FALSE(h.messages.empty());
  EXPECT_NE(h.messages.back().text.find("ELIMINAR-TEMPORAL"), std::string::npos)
      << h.messages.back().text;
  EXPECT_EQ(trabajo(), 1) << "left by the failed closing, not by the save";
}

// After a line is added its check boxes stay as the account set them, its
// base is kept without sign and its "ID Det" stays blank.
TEST_F(EgresoTest, UnaLineaAgregadaDejaLasCasillasYLaBaseSinSigno) {
  auto f = abrir();
  cabecera(*f);
  linea(*f, "519520", "", "Honorarios", "-1000");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2);
  EXPECT_EQ(f->check("ChkSiBP").value(), 1) << "the check boxes keep their state";
  EXPECT_EQ(trabajo("tmp_bas_base = 1000 AND tmp_si_lbas = 1"), 1);
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 15), "");
}

// A stored voucher comes back with the zero date on the rows it lacks, its
// cheque and cheque date as stored (the date's digits run together); a
// changed line takes the voucher date as its document date and the last
// loaded line's bank date, and the save reads the cheque date back.
TEST_F(EgresoTest, UnEgresoCargadoGuardaLaUltimaLineaYSusFechas) {
  const std::string dia = y_ + (mes_ < 10 ? "0" : "") + std::to_string(mes_) + "10";
  {
    auto f = abrir();
    cabecera(*f);
    hl::type(*f, "txtFecChq", dia);  // the cheque's date, typed
    linea(*f, "519595", "300", "Gasto");
    grabar(*f);
  }
  const long long mov = egreso();
  const auto fechas = [&] {
    data::Recordset rs(root(),
                       "SELECT CONCAT(DATE_FORMAT(tmp_doc_fec, '%Y%m%d'), '|', "
                       "DATE_FORMAT(tmp_bco_fec, '%Y%m%d'), '|', tmp_bco_beneficiario) "
                       "FROM tmp_detalle");
    return rs.eof() ? std::string("-") : rs[0].str();
  };
  auto f = abrir("M", mov);
  ASSERT_TRUE(f->isOpen());
  EXPECT_EQ(fechas(), "00010101|00010101|");
  EXPECT_EQ(f->text("TxtChq").text(), "120");
  EXPECT_EQ(f->text("txtFecChq").text(), dia);
  EXPECT_EQ(f->text("TXTDIA").foreColor(), f->text("TXTANO").foreColor());
  hl::clickCell(*f, "TABMOV", 1, 0);
  hl::dblClickCell(*f, "TABMOV", 1, 0);
  hl::type(*f, "TxtValor", "350");
  hl::click(*f, "CMDMOD");
  EXPECT_EQ(fechas(), dia + "|00010101|");
  grabarCambio(*f);
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_bco_" + y_ +
                       " WHERE mov_id = ? AND DATE_FORMAT(lbco_fec, '%Y%m%d') = ?",
                   {mov, dia}),
            1);
}

// A line whose withholdings the server cannot work out was added: the
// failure is told under the step that adds it.
TEST_F(EgresoTest, UnaFallaDeLasRetencionesAlAgregarSeNombraPorElPaso) {
  auto f = abrir();
  cabecera(*f);
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_causacion_tes(IN p_tmp_id BIGINT UNSIGNED) SQL SECURITY "
      "INVOKER SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla inyectada'");
  h.messages.clear();
  linea(*f, "519595", "400", "Gasto");
  teskal::testing::restoreRoutines(root(), {"sp_causacion_tes"});
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().text.rfind("Se generó error en el Método ADICIONAR-A-DETTEMPO", 0),
            0u)
      << h.messages.back().text;
  EXPECT_EQ(f->grid("TABMOV").rows(), 2) << "the line stays added";
  // The addition ends there: "Total a Pagar" counts the line and the line
  // boxes keep what was typed.
  EXPECT_EQ(rdc::montoDe(f->grid("TABTOTAL").textMatrix(1, 4)), Decimal(400));
  EXPECT_EQ(f->text("TxtCta").text().substr(0, 6), "519595");
  EXPECT_EQ(f->text("TxtValor").value(), Decimal(400));
}

// A stored voucher whose lines cannot all become work rows is told under the
// step that writes them; what was loaded stays and the form stays open, the
// focus where it was. Loaded whole, the last row is current and the focus
// is not moved either.
TEST_F(EgresoTest, UnaFallaAlCargarLasLineasSeNombraPorElPaso) {
  {
    auto f = abrir();
    cabecera(*f);
    linea(*f, "519595", "300", "Gasto");
    linea(*f, "519595", "200", "Otro");
    grabar(*f);
  }
  {
    auto f = abrir("M", egreso());
    ASSERT_TRUE(f->isOpen());
    EXPECT_EQ(f->grid("TABMOV").rows(), 3);
    EXPECT_EQ(f->grid("TABMOV").row(), 2);
    EXPECT_NE(f->focused(), &f->control("TxtRecDe"));
    f->close();
  }
  root().execute(
      "CREATE TRIGGER tg_falla_carga BEFORE INSERT ON tmp_detalle FOR EACH ROW BEGIN IF "
      "NEW.tmp_comenta = 'Otro' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla "
      "inyectada'; END IF; END");
  h.messages.clear();
  auto f = abrir("M", egreso());
  root().execute("DROP TRIGGER tg_falla_carga");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método ADICIONAR-A-DETTEMPO", 0), 0u)
      << h.messages[0].text;
  ASSERT_TRUE(f->isOpen());
  EXPECT_EQ(f->grid("TABMOV").rows(), 2) << "the first line stays loaded";
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 10), "Gasto");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle WHERE tmp_comenta = 'Gasto'"), 1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 1);
  // Still loading, a click chooses nothing, but a double click still shows
  // the row the load wrote last.
  hl::clickCell(*f, "TABMOV", 1, 0);
  hl::dblClickCell(*f, "TABMOV", 1, 0);
  EXPECT_EQ(f->label("LblRowEdit").caption(), "1");
  EXPECT_EQ(f->text("TxtConc").text(), "Gasto");
}

// The cheque box has no picture; the cheque date, project and control
// document boxes no length limit. The opening leaves the cheque date with
// the text it was made with.
TEST_F(EgresoTest, LasCajasSinMascaraNiLimite) {
  auto f = abrir();
  EXPECT_FALSE(f->text("TxtChq").numeric());
  for (const char* c : {"txtFecChq", "TxtProy", "TxtDocCtr"})
    EXPECT_EQ(f->text(c).maxLength(), 0) << c;
  EXPECT_EQ(f->text("txtFecChq").text(), "2024/04/05");
}

// A voucher-type list that fails at the opening is told and ends the opening
// there: the bank accounts are not listed.
TEST_F(EgresoTest, UnaListaQueFallaAlAbrirTerminaLaApertura) {
  root().execute("RENAME TABLE mae_comprobantes TO mae_comprobantes_fuera");
  struct Devuelve {
    data::Connection& c;
    ~Devuelve() { c.execute("RENAME TABLE mae_comprobantes_fuera TO mae_comprobantes"); }
  } devuelve{root()};
  auto f = abrir();
  ASSERT_FALSE(h.messages.empty());
  EXPECT_NE(h.messages[0].text.find("CARGAR-CBOCOM"), std::string::npos) << h.messages[0].text;
  EXPECT_EQ(f->combo("CboBanco").listCount(), 0);
}

// A report program that does not start is told, and the save ends with the
// form open: the voucher is stored.
TEST_F(EgresoTest, UnProgramaDeReportesQueNoIniciaSeAvisaYLaFormaQuedaAbierta) {
  teskal::testing::ImpresionesDePrueba impresion;
  teskal::testing::EntornoTemporal sinPrograma;
  sinPrograma.poner(
      "TESKAL_PROGRAM_FILES",
      teskal::testing::carpetaDeProgramas(impresion.carpeta() / "no-existe").string());
  auto f = abrir();
  cabecera(*f);
  linea(*f, "519595", "1000", "Mantenimiento");
  h.messages.clear();
  h.answers = {mb::kYes};
  hl::click(*f, "CMD-SALVAR");
  EXPECT_GT(egreso(), 0);
  ASSERT_EQ(h.messages.size(), 2u) << h.messages.back().text;
  EXPECT_EQ(h.messages[1].text.rfind("No se pudo iniciar el programa de reportes ", 0), 0u)
      << h.messages[1].text;
  EXPECT_TRUE(f->isOpen());
}

// The print class as a stand-in that writes no data file.
struct EgresoSinArchivo : objects::Object {
  EgresoSinArchivo() {
    method("IMPMOVCDE", 8, [](const objects::Args&) { return 0LL; });
  }
};

// A print that gave no data file still starts the report program, with no
// file, and tells nothing. Last of the suite: the stand-in stays registered.
TEST_F(EgresoTest, UnaImpresionSinArchivoIgualIniciaElProgramaDeReportes) {
  teskal::testing::ImpresionesDePrueba impresion;
  objects::registerClass<EgresoSinArchivo>("PRINTKIT.CLSIMPDOC");
  auto f = abrir();
  cabecera(*f);
  linea(*f, "519595", "1000", "Mantenimiento");
  h.messages.clear();
  h.answers = {mb::kYes};
  hl::click(*f, "CMD-SALVAR");
  EXPECT_GT(egreso(), 0);
  ASSERT_EQ(h.messages.size(), 1u) << h.messages.back().text;  // the print question only
  EXPECT_EQ(impresion.llamada(), "");
  EXPECT_TRUE(std::filesystem::exists(impresion.carpeta() / "llamada"));
}

}  // namespace
}  // namespace teskal::treasury
