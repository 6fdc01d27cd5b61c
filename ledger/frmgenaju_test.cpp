// The adjustments generator on the small accounting company with customers,
// suppliers, a bank and a withholding account: selection, counter-entries,
// edits and totals, and the voucher stored whole through the voucher writer
// or refused with nothing written.
#include "ledger/frmgenaju.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include "common/comprobante/comprobante_contable.h"
#include "common/text/text_routines.h"
#include "ledger/contabilidad_fixture.h"
#include "platform/data/connection.h"
#include "platform/data/fixed_text.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/setup.h"
#include "platform/objects/object.h"
#include "platform/records/fields.h"
#include "tests/support/report_program_test.h"
#include "tests/support/routines.h"

namespace teskal::ledger {
namespace {

using namespace forms;
namespace hl = forms::headless;

class FrmGenAjuTest : public ContabilidadTest {
 protected:
  void SetUp() override {
    ContabilidadTest::SetUp();
    struct C {
      const char* cod;
      const char* desc;
      const char* nombre;
      const char* ma;
      const char* nat;
      int ter, doc, bp, banco;
    };
    for (const C& c : {C{"13", "11", "Deudores", "May", "Deb", 0, 0, 0, 0},
                       C{"1305", "112", "Clientes", "May", "Deb", 0, 0, 0, 0},
                       C{"130505", "1122", "Clientes nacionales", "Aux", "Deb", 1, 1, 0, 0},
                       C{"1110", "112", "Bancos", "May", "Deb", 0, 0, 0, 0},
                       C{"111005", "1122", "Banco de la Sabana", "Aux", "Deb", 0, 0, 0, 1},
                       C{"2", "1", "Pasivo", "May", "Cre", 0, 0, 0, 0},
                       C{"22", "11", "Proveedores", "May", "Cre", 0, 0, 0, 0},
                       C{"2205", "112", "Nacionales", "May", "Cre", 0, 0, 0, 0},
                       C{"220505", "1122", "Proveedores nacionales", "Aux", "Cre", 1, 1, 0, 0},
                       C{"236540", "1122", "Retención compras", "Aux", "Cre", 0, 0, 1, 0}})
      root().execute(
          "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, "
          "puc_ter, puc_doc, puc_bp, puc_tipo_banco) VALUES (1, ?, RPAD(?, 20, '0'), "
          "RPAD(?, 20, '0'), ?, ?, ?, ?, ?, ?, ?)",
          {static_cast<long long>(anio_), c.cod, c.desc, c.nombre, c.ma, c.nat,
           static_cast<long long>(c.ter), static_cast<long long>(c.doc),
           static_cast<long long>(c.bp), static_cast<long long>(c.banco)});
    root().execute("DELETE FROM mae_terceros");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (800100200, 'Distribuidora del "
        "Valle'), (900300400, 'Ferretería Central')");
    root().execute(
        "UPDATE mae_comprobantes SET com_controla = 1, com_prox = 57 WHERE empresa = 1 "
        "AND com_cod = 'CI'");
    // Two invoices of a customer, one paid over, a supplier's bill, a
    // withholding and a bank balance.
    const long long a = comprobante(1, "ven", "FV", "100", dia(2));
    documento(linea(a, "130505", "1500", "0", 800100200), a, "FV", "100");
    linea(a, "413505", "0", "1500");
    const long long b = comprobante(1, "rdc", "NC", "20", dia(3));
    documento(linea(b, "130505", "0", "200", 800100200), b, "FV", "101");
    linea(b, "111005", "200", "0");
    const long long c = comprobante(1, "cpr", "NC", "21", dia(4));
    documento(linea(c, "220505", "0", "80.50", 900300400), c, "FC", "7");
    linea(c, "110505", "80.50", "0");
    const long long d = comprobante(1, "conta", "NC", "22", dia(4));
    linea(d, "111005", "100", "0");
    linea(d, "236540", "0", "300");
    linea(d, "110505", "200", "0");
    // After the balance date: not counted.
    const long long e = comprobante(1, "conta", "NC", "23", dia(20));
    documento(linea(e, "130505", "0", "1500", 800100200), e, "FV", "100");
    linea(e, "110505", "1500", "0");
  }
  long long linea(long long mov, const char* cta, const char* deb, const char* cre,
                  long long ter = 0) {
    const long long l = ContabilidadTest::linea(mov, cta, deb, cre);
    root().execute("UPDATE movctb_det_" + y_ + " SET lmov_ter = ? WHERE lmov_id = ?", {ter, l});
    return l;
  }
  void documento(long long lmov, long long mov, const char* tipo, const char* num) {
    root().execute("INSERT INTO movctb_doc_" + y_ +
                       " (mov_id, lmov_id, ldoc_tipdoc, ldoc_num) VALUES (?, ?, ?, ?)",
                   {mov, lmov, tipo, num});
  }
  std::shared_ptr<Form> abrir() {
    forms::fixToday({anio_, 3, 10});
    auto r = h.open("FRMGENAJU", "LEDGERDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  // The account typed and left with a click on the date, as the user does (a
  // check that refuses, or opens the third party, takes the focus elsewhere).
  static void cuenta(Form& f, const std::string& cta) {
    hl::focus(f, "TxtCta");
    hl::type(f, "TxtCta", cta);
    hl::click(f, "TxtFecha");
  }
  static void tercero(Form& f, const std::string& nit) {
    hl::focus(f, "TxtTer");
    hl::type(f, "TxtTer", nit);
    hl::click(f, "TxtFecha");
  }
  // Each detail row as "account third document balance".
  static std::vector<std::string> saldos(const Form& f) {
    std::vector<std::string> r;
    const auto& g = f.grid("VSFDET");
    for (int i = 1; i < g.rows(); ++i)
      r.push_back(g.textMatrix(i, 1) + " " + g.value(i, 2).toString(0) + " " + g.textMatrix(i, 6) +
                  g.textMatrix(i, 7) + " " + g.value(i, 8).toString(2));
    return r;
  }
  static std::vector<std::string> ajustes(const Form& f) {
    std::vector<std::string> r;
    const auto& g = f.grid("VSFAJU");
    for (int i = 1; i < g.rows(); ++i)
      r.push_back(g.textMatrix(i, 1) + " " + g.textMatrix(i, 8) + g.textMatrix(i, 9) + " " +
                  g.value(i, 3).truncate(2).toString(2) + "/" +
                  g.value(i, 4).truncate(2).toString(2));
    return r;
  }
  static void mover(Form& f, int fila) { hl::dblClickCell(f, "VSFDET", fila, 1); }
  static void elegirTipo(Form& f, const std::string& codigo) {
    const auto& c = f.combo("CboCom");
    for (int i = 0; i < c.listCount(); ++i)
      if (c.list(i).substr(0, codigo.size()) == codigo) return hl::chooseIndex(f, "CboCom", i);
    FAIL() << "no hay tipo " << codigo;
  }
  static std::string totales(const Form& f) {
    return f.label("LblTDeb").caption() + " " + f.label("LblTCre").caption() + " " +
           f.label("LblDifDeb").caption() + " " + f.label("LblDifCre").caption();
  }
  // The customer's two invoices, the bank and the withholding moved and the
  // paid-over invoice's counter-entry raised to balance the voucher.
  void armar(Form& f) {
    cuenta(f, "130505");
    tercero(f, "800100200");
    ASSERT_EQ(saldos(f).size(), 2u);
    mover(f, 1);
    mover(f, 1);
    cuenta(f, "111005");
    hl::focus(f, "TxtFecha");
    hl::focus(f, "TxtCta");  // the third party closed: listed again from the date
    mover(f, 1);
    cuenta(f, "236540");
    mover(f, 1);
    hl::editCell(f, "VSFAJU", 2, 3, "1500");
  }
  long long cabeceras() { return contar("SELECT COUNT(*) FROM movctb_cab_" + y_); }
};

TEST_F(FrmGenAjuTest, OpensEmptyWithTheLedgerTypesAndTheNumberingOfTheChosenOne) {
  auto f = abrir();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->caption(), "Teskal - Generador de Ajustes - Comercial Andina");
  for (const char* marco : {"CmShape2", "CmShape4", "CmShape5", "CmShape6"})
    EXPECT_TRUE(f->shape(marco).visible()) << marco;
  // The search and the generation are pictures without captions.
  EXPECT_EQ(f->button("CmdIr").caption(), "");
  EXPECT_FALSE(f->button("CmdIr").picture().empty());
  EXPECT_EQ(f->pictureButton("CMD-GENAJU").caption(), "");
  EXPECT_FALSE(f->pictureButton("CMD-GENAJU").normalPicture().empty());
  EXPECT_EQ(f->grid("VSFDET").rows(), 1);
  EXPECT_EQ(f->grid("VSFAJU").rows(), 1);
  // The names are plain boxes: the account check only enables and blanks them.
  for (const char* nombre : {"TxtCtaNom", "TxtTerNom", "TxtSucNom", "TxtCenNom", "TxtProyNom"})
    EXPECT_FALSE(f->text(nombre).readOnly()) << nombre;
  EXPECT_EQ(f->text("TxtFecha").text(), y_ + "0310");
  const auto& c = f->combo("CboCom");
  ASSERT_EQ(c.listCount(), 2);  // only com_ctb types, by name
  EXPECT_EQ(c.list(0), "CI    | Cierre interno" + std::string(46, ' ') + " 1");
  EXPECT_EQ(c.list(1).substr(0, 8), "NC    | ");
  EXPECT_EQ(c.list(1).back(), '0');
  EXPECT_EQ(c.listIndex(), -1);
  elegirTipo(*f, "CI");
  EXPECT_EQ(f->check("ChkNumAuto").value(), 1);
  EXPECT_FALSE(f->text("TxtNum").enabled());
  EXPECT_TRUE(f->text("TxtNum").transparent());
  elegirTipo(*f, "NC");
  EXPECT_EQ(f->check("ChkNumAuto").value(), 0);
  EXPECT_TRUE(f->text("TxtNum").enabled());
  EXPECT_FALSE(f->text("TxtNum").transparent());

  // A name of 60 letters with accents is shown whole, and its type's numbering
  // digit is shown as stored and still read from the entry.
  const std::string largo = "Ajustes de depreciación y amortización por diferencia en cambio";
  root().execute(
      "UPDATE mae_comprobantes SET com_nom = ?, com_controla = 2 WHERE empresa = 1 AND "
      "com_cod = 'CI'",
      {largo});
  auto g = abrir();
  ASSERT_EQ(g->combo("CboCom").listCount(), 2);
  EXPECT_EQ(g->combo("CboCom").list(0), "CI    | " + common::primeros(largo, 60) + " 2");
  elegirTipo(*g, "CI");
  EXPECT_EQ(g->check("ChkNumAuto").value(), 1);
  EXPECT_FALSE(g->text("TxtNum").enabled());
  g->close();

  // An ordinary user sees only the types granted.
  const std::string id = uniqueId("ajustes");
  signIn(id, "U");
  grant(id, "com", "", "", "NC");
  auto u = abrir();
  ASSERT_EQ(u->combo("CboCom").listCount(), 1);
  EXPECT_EQ(u->combo("CboCom").list(0).substr(0, 2), "NC");
}

TEST_F(FrmGenAjuTest, TheAccountCheckOpensWhatTheAccountAsksForAndListsItsBalances) {
  auto f = abrir();
  cuenta(*f, "999999");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "** No Existe Cuenta **");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Campo Registro");

  // A major account is a selection: every account below it, the fields closed.
  cuenta(*f, "13 05");
  EXPECT_EQ(f->text("TxtCtaNom").text(), "Clientes");
  EXPECT_EQ(saldos(*f), (std::vector<std::string>{"130505 800100200 FV100 1500.00",
                                                  "130505 800100200 FV101 -200.00"}));
  for (const char* c : {"ChkTer", "ChkSuc", "ChkCen", "ChkProy", "ChkDoc", "ChkBP", "ChkBC"})
    EXPECT_EQ(f->check(c).value(), 0) << c;
  EXPECT_FALSE(f->text("TxtTer").enabled());
  for (const char* c : {"TxtTer", "TxtTerNom", "TxtSuc", "TxtSucNom"})
    EXPECT_TRUE(f->text(c).transparent()) << c;

  // An account that asks for a third party opens it and takes the focus there.
  cuenta(*f, "220505");
  EXPECT_EQ(f->check("ChkTer").value(), 1);
  EXPECT_EQ(f->check("ChkDoc").value(), 1);
  EXPECT_TRUE(f->text("TxtTer").enabled());
  for (const char* c : {"TxtTer", "TxtTerNom"}) EXPECT_FALSE(f->text(c).transparent()) << c;
  EXPECT_TRUE(f->text("TxtSuc").transparent());
  EXPECT_EQ(f->focused(), &f->control("TxtTer"));
  tercero(*f, "123");
  EXPECT_EQ(h.messages.back().text, "** No Existe el Tercero **");
  tercero(*f, "900300400");
  EXPECT_EQ(f->text("TxtTerNom").text(), "Ferretería Central");
  EXPECT_EQ(saldos(*f), (std::vector<std::string>{"220505 900300400 FC7 80.50"}));
  tercero(*f, "800100200");
  EXPECT_TRUE(saldos(*f).empty());
  EXPECT_EQ(h.messages.size(), 2u);

  // The check keeps the year of the date the form opened with: a date of the
  // year before (which has no chart) still finds this year's account.
  hl::type(*f, "TxtFecha", std::to_string(anio_ - 1) + "1231");
  cuenta(*f, "111005");
  EXPECT_EQ(h.messages.size(), 2u) << h.messages.back().text;
  EXPECT_EQ(f->text("TxtCtaNom").text(), "Banco de la Sabana");
}

// A failed selection names its step: the open of the balances' call, then
// each column while it is read (a missing one, or one that is no number).
// The rows before the failure stay.
TEST_F(FrmGenAjuTest, AFailedSelectionNamesTheOpenOrTheColumnBeingRead) {
  struct Sustituta {
    data::Connection& c;
    ~Sustituta() { teskal::testing::restoreRoutines(c, {"sp_consulta_saldoctb"}); }
  } sustituta{root()};
  const std::string fila =
      "SELECT '130505' AS tmp_cta, 'Clientes' AS tmp_cta_nom, 'Deb' AS tmp_puc_nat, "
      "1 AS tmp_puc_ter, 0 AS tmp_puc_suc, 0 AS tmp_puc_cen, 0 AS tmp_puc_proy, ";
  const std::string resto =
      "0 AS tmp_puc_bp, 0 AS tmp_puc_bc, %s AS tmp_ter, 'Cliente' AS tmp_ter_nom, '' AS tmp_suc, "
      "'' AS tmp_cen, '' AS tmp_proy, 'FV' AS tmp_tdoc, '%s' AS tmp_ndoc, 10 AS tmp_saldo";
  const auto con = [&](const char* ter, const char* ndoc, bool doc = true) {
    std::string r = resto;
    r.replace(r.find("%s"), 2, ter);
    r.replace(r.find("%s"), 2, ndoc);
    return fila + (doc ? "1 AS tmp_puc_doc, " : "") + r;
  };
  const struct {
    const char* caso;
    std::string cuerpo;
    const char* metodo;
    int filas;
  } casos[] = {
      {"la llamada falla", "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba';", "Open",
       0},
      {"falta una columna", con("800100200", "1", false) + ";", "tmp_puc_doc", 0},
      {"un tercero que no es número", con("800100200", "1") + " UNION ALL " + con("'x'", "2") + ";",
       "tmp_ter", 1},
      // A server warning is passed over: no message, no rows.
      {"un aviso del servidor",
       "SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'aviso';", nullptr, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    root().execute(
        "CREATE OR REPLACE PROCEDURE sp_consulta_saldoctb(IN p_empresa INT UNSIGNED, IN p_fecha "
        "DATE, IN p_cuenta VARCHAR(20), IN p_tercero BIGINT UNSIGNED, IN p_suc VARCHAR(5), IN "
        "p_cen VARCHAR(5), IN p_proy VARCHAR(10)) READS SQL DATA SQL SECURITY INVOKER BEGIN " +
        c.cuerpo + " END");
    h.messages.clear();
    auto f = abrir();
    cuenta(*f, "13 05");
    if (!c.metodo) {
      EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
      EXPECT_EQ(f->grid("VSFDET").rows(), 1);
      f->close();
      continue;
    }
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    const std::string prefijo = "Se generó error en el Método " + data::fitText(c.metodo, 20);
    EXPECT_EQ(h.messages[0].text.substr(0, prefijo.size()), prefijo) << h.messages[0].text;
    if (std::string(c.metodo) == "Open") {
      EXPECT_NE(h.messages[0].text.find("falla de prueba"), std::string::npos);
    }
    EXPECT_EQ(f->grid("VSFDET").rows(), 1 + c.filas);
    f->close();
  }
}

TEST_F(FrmGenAjuTest, OpenCapturesOfTheYearUpToTheDateCountInTheBalances) {
  // Captures not yet saved, of other users too: a payment of the customer's
  // invoice, a new invoice, a line whose document is not asked (its typed
  // document does not count), and ones the selection leaves out.
  const auto captura = [&](long long empresa, const std::string& fecha, const char* usuario) {
    root().execute(
        "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_fecha, tmp_usuario) VALUES (?, "
        "'conta', ?, ?)",
        {empresa, fecha, usuario});
    return static_cast<long long>(root().lastIdentity());
  };
  const auto renglon = [&](long long id, const char* deb, const char* cre, int conDoc,
                           const char* tipo, const char* num) {
    root().execute(
        "INSERT INTO tmp_detalle (tmp_id, tmp_cta, tmp_nit, tmp_debito, tmp_credito, "
        "tmp_si_ldoc, tmp_doc_tipdoc, tmp_doc_num) VALUES (?, '130505', 800100200, ?, ?, ?, ?, ?)",
        {id, Decimal::fromString(deb), Decimal::fromString(cre), static_cast<long long>(conDoc),
         tipo, num});
  };
  const long long abierta = captura(1, dia(8), "otro");
  renglon(abierta, "0", "500", 1, "FV", "100");
  renglon(abierta, "320", "0", 1, "FV", "102");
  renglon(abierta, "45", "0", 0, "FV", "999");
  renglon(captura(1, dia(11), "otro"), "0", "1500", 1, "FV", "100");  // after the date
  renglon(captura(2, dia(8), "otro"), "0", "1500", 1, "FV", "100");   // another company
  renglon(captura(1, dia(8, 12).replace(0, 4, std::to_string(anio_ - 1)), "otro"), "0", "1500", 1,
          "FV", "100");  // the year before

  auto f = abrir();
  cuenta(*f, "130505");
  tercero(*f, "800100200");
  EXPECT_EQ(saldos(*f), (std::vector<std::string>{
                            "130505 800100200  45.00", "130505 800100200 FV100 1000.00",
                            "130505 800100200 FV101 -200.00", "130505 800100200 FV102 320.00"}));
  // A capture that settles a balance takes it out of the list.
  renglon(abierta, "200", "0", 1, "FV", "101");
  hl::focus(*f, "TxtFecha");
  hl::focus(*f, "TxtCta");
  EXPECT_EQ(saldos(*f),
            (std::vector<std::string>{"130505 800100200  45.00", "130505 800100200 FV100 1000.00",
                                      "130505 800100200 FV102 320.00"}));
  // A capture changing the stored invoice FV 100 stands for it, not beside it:
  // its 1,500.00 becomes 1,200.00.
  const long long cambio = captura(1, dia(2), "otro");
  root().execute(
      "UPDATE tmp_cabeza SET tmp_mov_id = ?, tmp_mov_ano = ? WHERE tmp_id = ?",
      {contar("SELECT id FROM movctb_cab_" + y_ + " WHERE mov_tipo = 'FV' AND mov_num = '100'"),
       static_cast<long long>(anio_), cambio});
  renglon(cambio, "1200", "0", 1, "FV", "100");
  tercero(*f, "800100200");
  hl::focus(*f, "TxtCta");  // the date left: listed again
  EXPECT_EQ(saldos(*f),
            (std::vector<std::string>{"130505 800100200  45.00", "130505 800100200 FV100 700.00",
                                      "130505 800100200 FV102 320.00"}));
}

TEST_F(FrmGenAjuTest, BalancesBecomeTheirCounterEntriesByNatureAndSignWithEditsAndTotals) {
  auto f = abrir();
  cuenta(*f, "1");  // the whole class: cash, bank and customers
  cuenta(*f, "130505");
  tercero(*f, "800100200");
  mover(*f, 2);  // a debit account's negative balance: a debit
  EXPECT_EQ(saldos(*f), (std::vector<std::string>{"130505 800100200 FV100 1500.00"}));
  mover(*f, 1);  // a positive one: a credit
  EXPECT_TRUE(saldos(*f).empty());
  hl::dblClick(*f, "VSFDET");  // nothing left: nothing moves
  cuenta(*f, "220505");
  tercero(*f, "900300400");
  mover(*f, 1);  // a credit account's positive balance: a debit
  EXPECT_EQ(ajustes(*f),
            (std::vector<std::string>{"130505 FV101 200.00/0.00", "130505 FV100 0.00/1500.00",
                                      "220505 FC7 80.50/0.00"}));
  EXPECT_EQ(totales(*f), "280.50 1,500.00 1,219.50 0.00");

  // Listed again, a balance moves again: a second counter-entry beside the
  // first (taken out again with Delete).
  cuenta(*f, "130505");
  tercero(*f, "800100200");
  ASSERT_EQ(saldos(*f).size(), 2u);
  mover(*f, 1);
  ASSERT_EQ(ajustes(*f).size(), 4u);
  EXPECT_EQ(ajustes(*f)[3], ajustes(*f)[1]);
  hl::clickCell(*f, "VSFAJU", 4, 1);
  hl::keyUp(*f, 46);
  EXPECT_EQ(ajustes(*f).size(), 3u);

  // Only the amounts change; one side at a time; Delete takes a line out.
  EXPECT_ANY_THROW(hl::editCell(*f, "VSFAJU", 1, 1, "110505"));
  EXPECT_TRUE(hl::editCell(*f, "VSFAJU", 2, 3, "1219.505"));
  EXPECT_EQ(ajustes(*f)[1], "130505 FV100 1219.50/0.00");
  EXPECT_EQ(totales(*f), "1,500.00 0.00 0.00 1,500.00");
  hl::editCell(*f, "VSFAJU", 2, 4, "-1780.5");
  EXPECT_EQ(totales(*f), "280.50 1,780.50 1,500.00 0.00");
  hl::clickCell(*f, "VSFAJU", 3, 1);
  hl::keyUp(*f, 46);
  EXPECT_EQ(ajustes(*f).size(), 2u);
  EXPECT_EQ(totales(*f), "200.00 1,780.50 1,580.50 0.00");
}

TEST_F(FrmGenAjuTest, StoresTheExactRowsWithTheTypesNextNumberAndOffersThePrint) {
  const std::string id = uniqueId("genaju");
  signIn(id, "U");
  grant(id, "com", "", "", "CI");
  grant(id, "emp", "", "");
  auto f = abrir();
  armar(*f);
  EXPECT_EQ(totales(*f), "1,800.00 1,800.00 0.00 0.00");
  elegirTipo(*f, "CI");
  h.answers.push_back(mb::kNo);  // no print
  hl::click(*f, "CMD-GENAJU");
  ASSERT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages.back().text);
  EXPECT_EQ(h.messages.back().text, "Desea Ver/Imprimir el Comprobante ? ");
  EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'CI'"),
            58);
  data::Recordset cab(root(),
                      "SELECT id, mov_num, mov_origen, mov_estado, crea_usuario, "
                      "DATE_FORMAT(mov_fec, '%Y%m%d') AS f FROM movctb_cab_" +
                          y_ + " WHERE mov_tipo = 'CI'");
  ASSERT_FALSE(cab.eof());
  EXPECT_EQ(cab["mov_num"].str(), "57");
  EXPECT_EQ(cab["mov_origen"].str(), "conta");
  EXPECT_EQ(cab["mov_estado"].str(), "Activo");
  EXPECT_EQ(cab["crea_usuario"].str(), id);
  EXPECT_EQ(cab["f"].str(), y_ + "0310");
  const long long mov = cab["id"].int64();
  data::Recordset det(
      root(),
      "SELECT GROUP_CONCAT(CONCAT_WS(' ', d.lmov_orden, d.lmov_cta, d.lmov_ter, d.lmov_debito, "
      "d.lmov_credito, d.lmov_concepto, IFNULL(CONCAT(o.ldoc_tipdoc, o.ldoc_num), '-'), "
      "IFNULL(CONCAT(b.lbas_base, '@', b.lbas_por), '-'), IFNULL(CONCAT(k.lbco_tipo, k.lbco_num), "
      "'-')) ORDER BY d.lmov_orden SEPARATOR ' | ') AS t FROM movctb_det_" +
          y_ + " d LEFT JOIN movctb_doc_" + y_ +
          " o ON o.lmov_id = d.lmov_id LEFT JOIN movctb_bas_" + y_ +
          " b ON b.lmov_id = d.lmov_id LEFT JOIN movctb_bco_" + y_ +
          " k ON k.lmov_id = d.lmov_id WHERE d.mov_id = ?",
      {mov});
  EXPECT_EQ(det["t"].str(),
            "1 130505 800100200 0.00 1500.00 CRUCE DE SALDOS FV100 - - | "
            "2 130505 800100200 1500.00 0.00 CRUCE DE SALDOS FV101 - - | "
            "3 111005 0 0.00 300.00 CRUCE DE SALDOS - - CI57 | "
            "4 236540 0 300.00 0.00 CRUCE DE SALDOS - 300.00@100.000 -");
  // The ledger totals follow the new voucher.
  EXPECT_EQ(suma("SELECT SUM(credito) FROM movctb_totmes_" + y_ +
                 " WHERE empresa = 1 AND mov_tipo = 'CI' AND mes = 3"),
            Decimal(1800));
}

TEST_F(FrmGenAjuTest, RefusalsAndADuplicateAnsweredNoWriteNothing) {
  auto f = abrir();
  const long long antes = cabeceras();
  hl::click(*f, "CMD-GENAJU");
  EXPECT_EQ(h.messages.back().text, "La tabla debe contener al menos un registro");
  armar(*f);
  hl::click(*f, "CMD-GENAJU");
  EXPECT_EQ(h.messages.back().text, "Debe seleccionar un comprobante para la generación");
  elegirTipo(*f, "NC");
  hl::editCell(*f, "VSFAJU", 2, 3, "1400");
  hl::click(*f, "CMD-GENAJU");
  EXPECT_EQ(h.messages.back().text,
            "El comprobante debe tener sumas iguales en Débitos y Créditos");
  hl::editCell(*f, "VSFAJU", 2, 3, "1500");

  // A typed number already used in the year: the question, and No stores nothing.
  hl::type(*f, "TxtNum", "22");
  h.answers.push_back(mb::kNo);
  h.pointers.clear();
  hl::click(*f, "CMD-GENAJU");
  EXPECT_EQ(h.messages.back().text,
            "El Tipo y Número de comprobante ya existe en el año de proceso con fecha " + y_ +
                "/03/04. Desea grabar de todas formas ? ");
  EXPECT_EQ(cabeceras(), antes);
  // Asked under the hourglass, which goes when the store ends.
  EXPECT_EQ(h.pointers, (std::vector<int>{pointer::kHourglass, pointer::kDefault}));

  // A locked month: the writer refuses and the generator stays as it was.
  bloquear(1, 3);
  hl::type(*f, "TxtNum", "900");
  hl::click(*f, "CMD-GENAJU");
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(h.messages.back().style & 0xF0, mb::kCritical);
  EXPECT_EQ(cabeceras(), antes);
  EXPECT_EQ(ajustes(*f).size(), 4u);
  root().execute("DELETE FROM movctb_bloqueo");

  // A major account cannot be a line (one the form would have listed from a stored line).
  auto& aju = f->grid("VSFAJU");
  hl::setup::cell(aju, 3, 1, "1110");
  hl::click(*f, "CMD-GENAJU");
  // The voucher's writer refuses it.
  EXPECT_EQ(h.messages.back().text.rfind("La cuenta 1110 de la línea ", 0), 0u)
      << h.messages.back().text;
  EXPECT_EQ(cabeceras(), antes);
  hl::setup::cell(aju, 3, 1, "111005");

  // Answered Yes, the typed number is stored as typed.
  hl::type(*f, "TxtNum", "22");
  h.answers.push_back(mb::kYes);
  h.answers.push_back(mb::kNo);
  hl::click(*f, "CMD-GENAJU");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(
      contar("SELECT COUNT(*) FROM movctb_cab_" + y_ + " WHERE mov_tipo = 'NC' AND mov_num = '22'"),
      2);
}

TEST_F(FrmGenAjuTest, ANumberTheCounterGivesThatTheYearCarriesIsAskedAboutLikeATypedOne) {
  // The counter of CI stands at a number a voucher of the year carries.
  comprobante(1, "conta", "CI", "57", dia(5));
  root().execute("UPDATE sys_numeracion SET prox = 57 WHERE empresa = 1 AND com_cod = 'CI'");
  root().execute("UPDATE mae_comprobantes SET com_prox = 57 WHERE empresa = 1 AND com_cod = 'CI'");
  auto f = abrir();
  armar(*f);
  elegirTipo(*f, "CI");
  ASSERT_EQ(f->check("ChkNumAuto").value(), 1);
  const long long antes = cabeceras();
  const std::string pregunta =
      "El Tipo y Número de comprobante ya existe en el año de proceso con fecha " + y_ +
      "/03/05. Desea grabar de todas formas ? ";

  h.answers.push_back(mb::kNo);
  hl::click(*f, "CMD-GENAJU");
  EXPECT_EQ(h.messages.back().text, pregunta);
  EXPECT_EQ(h.messages.back().style, mb::kQuestion | mb::kYesNo);
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(cabeceras(), antes);
  EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'CI'"),
            57);

  h.answers.push_back(mb::kYes);
  h.answers.push_back(mb::kNo);  // no print
  hl::click(*f, "CMD-GENAJU");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(
      contar("SELECT COUNT(*) FROM movctb_cab_" + y_ + " WHERE mov_tipo = 'CI' AND mov_num = '57'"),
      2);
}

// The generator checks no balance date of its own: a day that is no date is
// the voucher writer's refusal, and a date of more than eight digits (read
// as no date, so year 0) the database's, told under the duplicate check's
// step. Nothing is stored and the generator stays as it was.
TEST_F(FrmGenAjuTest, ABalanceDateThatIsNoDateIsRefusedByTheWriterOrTheDatabase) {
  const struct {
    const char* caso;
    std::string fecha;
    const char* titulo;
    std::string texto;
  } casos[] = {
      {"a day the month does not have", y_ + "0231", "Teskal - Valida Comprobante",
       "Día fuera del rango permitido"},
      {"nine digits", y_ + "03101", "Teskal - Valida Base de Datos",
       "Se generó error en el Método VERIFICAR-EXISTE-NUM"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    auto f = abrir();
    armar(*f);
    elegirTipo(*f, "NC");
    hl::type(*f, "TxtNum", "900");
    hl::focus(*f, "TxtFecha");
    hl::type(*f, "TxtFecha", c.fecha);
    hl::focus(*f, "TxtNum");
    const long long antes = cabeceras();
    h.messages.clear();
    hl::click(*f, "CMD-GENAJU");
    ASSERT_FALSE(h.messages.empty());
    EXPECT_EQ(h.messages.back().title, c.titulo);
    EXPECT_EQ(h.messages.back().text.substr(0, c.texto.size()), c.texto) << h.messages.back().text;
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(f->text("TxtFecha").text(), c.fecha);
    EXPECT_EQ(ajustes(*f).size(), 4u);
    EXPECT_EQ(cabeceras(), antes);
    f->close();
  }
}

// A failure of the database while the voucher is written is told under the
// step it came at: the counter's number, the header, or the lines with
// their document and bank rows. Nothing is stored, the counter does not
// move and the generator stays as it was.
TEST_F(FrmGenAjuTest, AFailedStoreIsToldUnderTheStepItCameAt) {
  const struct {
    const char* tipo;  // CI numbers itself, NC takes the typed 900
    const char* cuando;
    const char* condicion;
    const char* paso;
  } casos[] = {
      {"NC", "BEFORE INSERT ON movctb_cab_", "TRUE", "ACTUALIZAR-CABECERA-"},
      {"NC", "BEFORE INSERT ON movctb_det_", "NEW.lmov_cta LIKE '236540%'", "ACTUALIZAR-DETALLE-C"},
      // A counter at 0 is moved to 1 before the header; the step the last
      // failure on the form's connection was at is not this one's.
      {"CI", "BEFORE UPDATE ON sys_numeracion", "OLD.prox = 0", "SACAR-PROXIMO-COMPRO"},
      {"CI", "BEFORE INSERT ON movctb_cab_", "TRUE", "ACTUALIZAR-CABECERA-"},
      {"CI", "BEFORE INSERT ON movctb_doc_", "TRUE", "ACTUALIZAR-DETALLE-C"},
      {"NC", "BEFORE INSERT ON movctb_bco_", "TRUE", "ACTUALIZAR-DETALLE-C"},
  };
  root().execute("UPDATE sys_numeracion SET prox = 0 WHERE empresa = 1 AND com_cod = 'CI'");
  root().execute("UPDATE mae_comprobantes SET com_prox = 0 WHERE empresa = 1 AND com_cod = 'CI'");
  auto f = abrir();
  armar(*f);
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.cuando) + " " + c.tipo);
    std::string cuando = c.cuando;
    if (cuando.back() == '_') cuando += y_;
    root().execute("CREATE TRIGGER prueba_falla " + cuando + " FOR EACH ROW BEGIN IF " +
                   c.condicion +
                   " THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'; END IF; "
                   "END");
    elegirTipo(*f, c.tipo);
    if (std::string(c.tipo) == "NC") hl::type(*f, "TxtNum", "900");
    const long long antes = cabeceras();
    h.messages.clear();
    hl::click(*f, "CMD-GENAJU");
    root().execute("DROP TRIGGER prueba_falla");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    EXPECT_NE(h.messages[0].text.find(std::string("Se generó error en el Método ") + c.paso),
              std::string::npos)
        << h.messages[0].text;
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(ajustes(*f).size(), 4u);
    EXPECT_EQ(cabeceras(), antes);
    EXPECT_EQ(contar("SELECT prox FROM sys_numeracion WHERE empresa = 1 AND com_cod = 'CI'"), 0);
  }
}

// The generator checks nothing past the balance: a number left blank on a
// type numbered by hand is stored blank, and lines brought to no value are
// stored as they stand.
TEST_F(FrmGenAjuTest, ABlankNumberAndLinesOfNoValueAreStoredAsTheyStand) {
  const struct {
    const char* caso;
    const char* numero;
    bool enCero;
    const char* lineas;
  } casos[] = {
      // First: lines of no value leave the balances the next case moves.
      {"lines of no value", "901", true, "0.00/0.00 0.00/0.00 0.00/0.00 0.00/0.00"},
      {"a blank number", "", false, "1500.00/0.00 1500.00/0.00 300.00/0.00 300.00/0.00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    auto f = abrir();
    armar(*f);
    elegirTipo(*f, "NC");
    hl::type(*f, "TxtNum", c.numero);
    if (c.enCero)
      for (const auto& [fila, col] : {std::pair{1, 4}, {2, 3}, {3, 4}, {4, 3}})
        hl::editCell(*f, "VSFAJU", fila, col, "0");
    h.answers.push_back(mb::kNo);  // no print
    hl::click(*f, "CMD-GENAJU");
    ASSERT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages.back().text);
    data::Recordset rs(root(),
                       "SELECT c.mov_num, GROUP_CONCAT(CONCAT(d.lmov_debito + d.lmov_credito, "
                       "'/', LEAST(d.lmov_debito, d.lmov_credito)) ORDER BY d.lmov_orden "
                       "SEPARATOR ' ') AS l FROM movctb_cab_" +
                           y_ + " c JOIN movctb_det_" + y_ +
                           " d ON d.mov_id = c.id WHERE c.mov_tipo = 'NC' AND c.mov_num = ? "
                           "GROUP BY c.id",
                       {std::string(c.numero)});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["l"].str(), c.lineas);
  }
}

TEST_F(FrmGenAjuTest, TheSelectionAndNumberBoxesTakeAnyLength) {
  auto f = abrir();
  for (const char* caja : {"TxtCta", "TxtFecha", "TxtSuc", "TxtCen", "TxtProy", "TxtNum"}) {
    SCOPED_TRACE(caja);
    const std::string largo(25, '1');
    hl::type(*f, caja, largo);
    EXPECT_EQ(f->text(caja).text(), largo);
  }
}

TEST_F(FrmGenAjuTest, TwoUsersNumberingAtOnceGetTheirOwnNumbers) {
  auto uno = abrir();
  armar(*uno);
  elegirTipo(*uno, "CI");
  auto otro = abrir();
  armar(*otro);
  elegirTipo(*otro, "CI");
  h.answers.push_back(mb::kNo);
  hl::click(*otro, "CMD-GENAJU");
  h.answers.push_back(mb::kNo);
  hl::click(*uno, "CMD-GENAJU");
  data::Recordset rs(root(), "SELECT GROUP_CONCAT(mov_num ORDER BY id) AS n FROM movctb_cab_" + y_ +
                                 " WHERE mov_tipo = 'CI'");
  EXPECT_EQ(rs["n"].str(), "57,58");
  EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'CI'"),
            59);
}

TEST_F(FrmGenAjuTest, TwoSessionsNumberingTheTypeAtOnceWaitForEachOtherAndNeitherRepeats) {
  auto f = abrir();
  armar(*f);
  elegirTipo(*f, "CI");

  // Another user's adjustment voucher of the type, stored on its own
  // connection, holds the type's counter while this generator stores its own.
  std::promise<void> numerado;
  bool avisado = false;
  std::string otro;
  std::string fallo;
  const std::string texto = connectionText();
  std::thread sesion([&] {
    try {
      data::Connection b(texto);
      common::Comprobante k;
      k.empresa = 1;
      k.tipo = "CI";
      k.numerar = true;
      k.fecha = anio_ * 10000 + 310;
      k.usuario = "otro";
      common::LineaComprobante d, c;
      d.cuenta = "110505";
      d.debito = Decimal(10);
      c.cuenta = "413505";
      c.credito = Decimal(10);
      k.lineas = {d, c};
      data::runUnitOfWork(b, [&](data::Transaction& tx) {
        otro = common::grabarComprobante(tx, k).numero;
        avisado = true;
        numerado.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
      });
    } catch (const std::exception& e) {
      fallo = e.what();
      if (!avisado) numerado.set_value();
    }
  });
  numerado.get_future().wait();
  h.answers.push_back(mb::kNo);  // no print
  hl::click(*f, "CMD-GENAJU");
  sesion.join();
  ASSERT_EQ(fallo, "");
  EXPECT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages.back().text);
  EXPECT_EQ(otro, "57");
  EXPECT_EQ(f->text("TxtNum").text(), "58");
  data::Recordset rs(root(),
                     "SELECT GROUP_CONCAT(CONCAT(mov_num, ' ', crea_usuario) ORDER BY mov_num) "
                     "AS n, COUNT(DISTINCT mov_num) AS distintos FROM movctb_cab_" +
                         y_ + " WHERE empresa = 1 AND mov_tipo = 'CI'");
  EXPECT_EQ(rs["n"].str(), "57 otro,58 jefe");
  EXPECT_EQ(rs["distintos"].int64(), 2);
  EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'CI'"),
            59);
}

// The print class as a stand-in that answers the path it is given.
struct ImpresionConRuta : objects::Object {
  static inline std::string ruta;
  static inline bool falla = false;
  ImpresionConRuta() {
    method("IMPMOVCTB", 8, [](const objects::Args& a) {
      if (falla) throw std::runtime_error("sin impresora");
      a[7].get<records::Text<256>>() = ruta;
      return 0;
    });
  }
};

// Yes to the print starts "KWX " and the path through the form's control, a
// blank path too, on no file. A suite of its own: the stand-in stays
// registered in its process.
class FrmGenAjuImpresionTest : public FrmGenAjuTest {};

TEST_F(FrmGenAjuImpresionTest, YesStartsTheReportProgramEvenOnABlankPath) {
  objects::registerClass<ImpresionConRuta>("PRINTKIT.CLSIMPDOC");
  teskal::testing::ImpresionesDePrueba impresion;
  ImpresionConRuta::ruta = "";
  auto f = abrir();
  EXPECT_EQ(f->get<DataExchange>("CmDDE1").format(), "CF_TEXT");
  EXPECT_FALSE(f->control("CmDDE1").visible());
  armar(*f);
  elegirTipo(*f, "CI");
  h.messages.clear();
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-GENAJU");
  EXPECT_FALSE(f->isOpen());
  ASSERT_EQ(h.messages.size(), 1u) << h.messages.back().text;  // the print question only
  EXPECT_EQ(impresion.argumentos(), std::vector<std::string>{});
}

// A failed print is told as the line step's failure: the voucher stays
// stored, the report program is not started and the form stays open.
TEST_F(FrmGenAjuImpresionTest, AFailedPrintIsToldAsTheLineStepsFailureAndTheFormStaysOpen) {
  objects::registerClass<ImpresionConRuta>("PRINTKIT.CLSIMPDOC");
  teskal::testing::ImpresionesDePrueba impresion;
  ImpresionConRuta::falla = true;
  auto f = abrir();
  armar(*f);
  elegirTipo(*f, "CI");
  const long long antes = cabeceras();
  h.messages.clear();
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-GENAJU");
  ImpresionConRuta::falla = false;
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(cabeceras(), antes + 1);
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  EXPECT_NE(h.messages.back().text.find("ACTUALIZAR-DETALLE-C"), std::string::npos)
      << h.messages.back().text;
  EXPECT_NE(h.messages.back().text.find("sin impresora"), std::string::npos);
  EXPECT_FALSE(impresion.iniciado());
}

}  // namespace
}  // namespace teskal::ledger
