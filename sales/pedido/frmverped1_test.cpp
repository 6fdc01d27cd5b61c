// The order view on an ordinary user's session: the order's lines, taxes,
// totals and advances as loaded, a missing order, the line's production
// information, and the invoice and delivery-note numbers written back at
// closing unless another user changed the order meanwhile.
#include "sales/pedido/frmverped1.h"

#include <gtest/gtest.h>

#include <string>

#include "common/records/production_records.h"
#include "platform/data/recordset.h"
#include "sales/documento/ventas_test_fixture.h"
#include "tests/support/barra_menu.h"

namespace teskal::sales {
namespace {

using namespace forms;
namespace hl = forms::headless;

std::string sinBlancos(std::string s) {
  const auto i = s.find_first_not_of(' ');
  return i == std::string::npos ? std::string() : s.substr(i);
}

class VerPedidoTest : public testing::VentasTest {
 protected:
  void SetUp() override {
    VentasTest::SetUp();
    for (const char* t : {"movinv_ent_", "movctb_cab_", "movctb_det_", "movctb_doc_"})
      root().execute(std::string("DELETE FROM ") + t + y());
    root().execute("DELETE FROM mae_productos");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_tipoprod) VALUES "
        "(1, 'TOR-01', 'Torta de chocolate', 'PF'), (1, 'VEL-02', 'Velas', 'PT')");
    root().execute(
        "INSERT INTO movinv_cab_" + y() +
            " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_estado, "
            "cab_estado_fab, cab_num_fac, cab_num_rem, cab_comenta) VALUES "
            "(60, 1, 'PD', '20', ?, 800100200, 'Activo', 'Listo', '', '', 'Urgente'), "
            "(61, 1, 'PD', '21', ?, 800100200, 'Factura', 'Entrega', 'FV 9', 'RM 3', '')",
        {dia(4), dia(4)});
    // 119.00 with its 19 % IVA included, and 119.00 with the IVA on top.
    root().execute("INSERT INTO movinv_det_" + y() +
                   " (det_id, cab_id, det_cod, det_bod, det_cantidad, det_codiva, det_poriva, "
                   "det_inciva) VALUES (601, 60, 'TOR-01', 0, 1, '01', 19, 1), "
                   "(602, 60, 'VEL-02', 0, 2, '01', 19, 0), (611, 61, 'VEL-02', 0, 1, '', 0, 0)");
    root().execute("INSERT INTO movinv_ven_" + y() +
                   " (cab_id, det_id, ven_cod, ven_cantidad, ven_valuni, ven_total, "
                   "ven_concepto) VALUES (60, 601, 'TOR-01', 1, 119, 119, 'Sin nueces'), "
                   "(60, 602, 'VEL-02', 2, 59.5, 119, ''), (61, 611, 'VEL-02', 1, 10, 10, '')");
    root().execute("INSERT INTO movinv_ent_" + y() +
                   " (cab_id, ena_emp, ena_nom, ena_fec) VALUES (60, 'Panadería Sol', 'Luisa', "
                   "'2025/03/20')");
    // An advance receipt for the order (its credit against the order), one
    // voided, and one for another customer.
    root().execute("INSERT INTO movctb_cab_" + y() +
                       " (id, empresa, mov_tipo, mov_num, mov_fec, mov_estado) VALUES "
                       "(900, 1, 'RC', '5', ?, 'Activo'), (901, 1, 'RC', '6', ?, 'Anulado'), "
                       "(902, 1, 'RC', '7', ?, 'Activo')",
                   {dia(5), dia(5), dia(5)});
    root().execute("INSERT INTO movctb_det_" + y() +
                   " (lmov_id, mov_id, lmov_cta, lmov_ter, lmov_debito, lmov_credito) VALUES "
                   "(1, 900, '11050501', 800100200, 50, 0), (2, 900, '28050501', 800100200, 0, "
                   "50), (3, 901, '28050501', 800100200, 0, 30), (4, 902, '28050501', 123, 0, 9)");
    root().execute("INSERT INTO movctb_doc_" + y() +
                   " (mov_id, lmov_id, ldoc_tipdoc, ldoc_num) VALUES (900, 1, 'PD', '20'), "
                   "(900, 2, 'PD', '20'), (901, 3, 'PD', '20'), (902, 4, 'PD', '20')");
    usuario(uniqueId("vista"), "U");
    grant(uniqueId("vista"), "op", "5", "");
  }

  std::shared_ptr<Form> ver(long long id) {
    auto& p = linkageVerPedido();
    p.ano = static_cast<unsigned long long>(anio_);
    p.cabId = static_cast<unsigned long long>(id);
    p.detId = 0;
    auto r = h.open("FRMVERPED1", "SALESDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  std::string cab(long long id) {
    data::Recordset rs(root(),
                       "SELECT CONCAT_WS('|', cab_num_fac, cab_num_rem, cab_estado, "
                       "cab_estado_fab) FROM movinv_cab_" +
                           y() + " WHERE cab_id = ?",
                       {id});
    return rs[0].str();
  }
  static std::string totales(const Form& f) {
    std::string s;
    for (const char* c :
         {"TXTSUBTOT", "TXTTOTIVA", "TXTTOTINC", "TxtTOTAL1", "TxtTOTANT", "TxtTOTAL2"})
      s += sinBlancos(f.text(c).text()) + " ";
    return s;
  }
};

TEST_F(VerPedidoTest, TheOrderIsShownWithItsLinesTaxesAndAdvances) {
  auto f = ver(60);
  ASSERT_TRUE(f->isOpen());
  EXPECT_EQ(f->text("TxtComp").text(), "PD    20");
  // The date as the server gives it; for a "DMA" session, day first from
  // the server, the year put first again.
  EXPECT_EQ(f->text("txtFec").text(), y() + "-03-04");
  linkageFormatoFec().orden = "DMA";
  {
    auto g = ver(60);
    EXPECT_EQ(g->text("txtFec").text(), y() + "/03/04");
    g->close();
  }
  linkageFormatoFec().orden = "AMD";
  EXPECT_EQ(f->label("LblNomCli").caption(), "Distribuidora del Valle");
  EXPECT_EQ(f->label("LblEntEmp").caption(), "Panadería Sol");
  // "Ciudad" and its value on the telephone's line, beside it; the delivery
  // date on the next line.
  const int linea = f->label("LblEntTel").rect().top;
  for (const char* n : {"LblTel", "LblCiu", "LblEntCiu"})
    EXPECT_EQ(f->label(n).rect().top, linea) << n;
  EXPECT_GT(f->label("LblCiu").rect().left,
            f->label("LblEntTel").rect().left + f->label("LblEntTel").rect().width);
  EXPECT_EQ(f->label("LblEntFec").rect().top, linea + 24);
  EXPECT_EQ(f->text("TxtConcepto").text(), "Urgente");
  const auto& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(g.textMatrix(1, 1) + "|" + g.textMatrix(1, 2) + "|" + g.textMatrix(1, 3) + "|" +
                g.textMatrix(1, 14),
            "TOR-01|Torta de chocolate|Sin nueces|PF");
  EXPECT_EQ(g.value(2, 13).toInt64(), 602);
  // Bases 100.00 and 119.00; IVA 19.00 and 22.61, each total rounded to
  // units after every line; the voided receipt and the other customer's
  // payment do not count.
  EXPECT_EQ(totales(*f), "219.00 42.00 0.00 261.00 50.00 211.00 ");
}

// A missing order (gone since the monitor listed it) opens empty without a
// word, and closing it with a number typed writes nothing.
TEST_F(VerPedidoTest, AnInvoicedOrderIsPaidAndAMissingOneOpensEmpty) {
  auto f = ver(61);
  EXPECT_EQ(totales(*f), "10.00 0.00 0.00 10.00 10.00 0.00 ");
  EXPECT_EQ(f->text("TxtFac").text(), "FV 9");
  f->close();
  auto g = ver(99);
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  ASSERT_TRUE(g->isOpen());
  EXPECT_EQ(g->text("TxtComp").text(), "");
  EXPECT_EQ(g->label("LBLID").caption(), "");
  EXPECT_EQ(g->grid("TABMOV").rows(), 1);
  hl::type(*g, "TxtFac", "FV 77");
  g->close();
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
}

// A failed step of the loading is told as the order forms tell it: a fault
// found on this side with the whole error record, any other with its
// description (a missing table too), and the loading stops there, the lines
// unread; a warning of short code 1 is passed over and the lines are read. The view stays open.
TEST_F(VerPedidoTest, AFailedLoadingStepIsToldAsTheOrderFormsTellIt) {
  data::Recordset def(root(), "SHOW CREATE PROCEDURE sp_consulta_anticipoped");
  std::string original = def["Create Procedure"].str();
  original.replace(0, 6, "CREATE OR REPLACE");
  struct Restaurar {
    data::Connection& c;
    std::string sql;
    ~Restaurar() { c.execute(sql); }
  } restaurar{root(), original};
  const struct {
    const char* cuerpo;
    int filas;          // of the grid, its title row too
    std::string texto;  // "": nothing told
  } casos[] = {
      {"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'", 1,
       "Se generó error en el Método Consulta Anticipos  -  Error Id. falla de prueba"},
      {"SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'aviso'", 3, ""},
      {"SELECT * FROM tabla_que_no_existe", 1,
       "Se generó error en el Método Consulta Anticipos  -  Error Id. Table '*"},
      {"SIGNAL SQLSTATE 'HY000' SET MYSQL_ERRNO = 2000, MESSAGE_TEXT = 'x'", 1,
       "Se generó error en el Método Consulta Anticipos  -  Error No. 1 \u00D0  @ "
       "14746725yHY000" +
           std::string(251, ' ') + "Falló la comunicación con el servidor de base de datos" +
           std::string(202, ' ')},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cuerpo);
    root().execute(
        "CREATE OR REPLACE PROCEDURE sp_consulta_anticipoped(IN a INT UNSIGNED, IN b INT, IN c "
        "BIGINT, IN d VARCHAR(5), IN e VARCHAR(20)) SQL SECURITY DEFINER BEGIN " +
        std::string(c.cuerpo) + "; END");
    h.messages.clear();
    auto f = ver(60);
    ASSERT_TRUE(f->isOpen());
    if (c.texto.empty()) {
      EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
    } else {
      ASSERT_EQ(h.messages.size(), 1u);
      // A text ending in "*" names the beginning of the message (the
      // server's own words then name the test's database).
      if (c.texto.back() == '*')
        EXPECT_EQ(h.messages[0].text.substr(0, c.texto.size() - 1),
                  c.texto.substr(0, c.texto.size() - 1));
      else
        EXPECT_EQ(h.messages[0].text, c.texto);
      EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    }
    EXPECT_EQ(f->grid("TABMOV").rows(), c.filas);
    f->close();
  }
}

TEST_F(VerPedidoTest, ClosingWritesTheTypedNumbersWithTheirStates) {
  struct Caso {
    const char* fac;
    const char* rem;
    const char* esperado;
  } casos[] = {
      {"", "", "||Activo|Listo"},  // untouched: nothing written
      {"FV 100", "", "FV 100||Factura|Listo"},
      {"", "RM 7", "|RM 7|Activo|Despach"},
      {"FV 100", "RM 7", "FV 100|RM 7|Factura|Despach"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.fac) + "/" + c.rem);
    root().execute("UPDATE movinv_cab_" + y() +
                   " SET cab_num_fac = '', cab_num_rem = '', cab_estado = 'Activo', "
                   "cab_estado_fab = 'Listo', modif_usuario = 'x' WHERE cab_id = 60");
    auto f = ver(60);
    hl::type(*f, "TxtFac", std::string(c.fac) + "  ");  // trailing blanks do not count
    hl::type(*f, "TxtRem", c.rem);
    hl::closeBox(*f);
    EXPECT_EQ(cab(60), c.esperado);
  }
  // Clearing the invoice of an invoiced order puts it back to "Activo"; its
  // delivery note keeps it dispatched.
  auto f = ver(61);
  hl::type(*f, "TxtFac", "");
  hl::closeBox(*f);
  EXPECT_EQ(cab(61), "|RM 3|Activo|Despach");
  EXPECT_TRUE(h.messages.empty());
}

// A voided order's numbers are typed like any other's, and its states follow
// them: the earlier state restricts nothing.
TEST_F(VerPedidoTest, AVoidedOrderTakesTheTypedNumbersAndTheirStates) {
  root().execute("UPDATE movinv_cab_" + y() +
                 " SET cab_estado = 'Anulado', cab_num_rem = 'RM 2' WHERE cab_id = 60");
  auto f = ver(60);
  EXPECT_EQ(f->text("TxtRem").text(), "RM 2");
  hl::type(*f, "TxtFac", "FV 100");
  hl::closeBox(*f);
  EXPECT_EQ(cab(60), "FV 100|RM 2|Factura|Despach");
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(VerPedidoTest, AnOrderChangedMeanwhileIsNotOverwritten) {
  auto f = ver(60);
  root().execute("UPDATE movinv_cab_" + y() + " SET cab_estado_fab = 'Despach' WHERE cab_id = 60");
  hl::type(*f, "TxtFac", "FV 100");
  hl::closeBox(*f);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El pedido fue modificado por otro usuario");
  EXPECT_EQ(cab(60), "||Activo|Despach");
}

// The numbers are written by the kernel's operation, which checks the
// session's own user: without the sales module in the company the change is
// refused with its reason and the order stays as it was.
TEST_F(VerPedidoTest, AUserWithoutTheSalesModuleChangesNothing) {
  root().execute("DELETE FROM usu_permisos WHERE op_tipo = 'op'");
  auto f = ver(60);
  hl::type(*f, "TxtFac", "FV 100");
  hl::type(*f, "TxtRem", "RM 7");
  hl::closeBox(*f);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(
      h.messages[0].text.find("Su usuario no tiene permiso para cambiar pedidos en la empresa"),
      std::string::npos)
      << h.messages[0].text;
  EXPECT_EQ(cab(60), "||Activo|Listo");
}

TEST_F(VerPedidoTest, ALineOpensItsProductionInformation) {
  h.standIn("PLANTDESK", "FRMVERPED");
  auto f = ver(60);
  hl::click(*f, "CMD-VER");  // no line chosen
  EXPECT_EQ(h.count("FRMVERPED"), 0);
  hl::clickCell(*f, "TABMOV", 2, 2);
  teskal::testing::elegirDelMenuEmergente(
      h, *f, "TABMOV", "MnuVer");  // "Ver Detalles" only for a product to manufacture
  EXPECT_EQ(h.count("FRMVERPED"), 0);
  hl::click(*f, "CMD-VER");
  ASSERT_EQ(h.count("FRMVERPED"), 1);
  EXPECT_EQ(linkageVerPedido().str(), y() + "00000000060" + "00000000602");
  hl::clickCell(*f, "TABMOV", 1, 2);
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "MnuVer");
  EXPECT_EQ(h.count("FRMVERPED"), 2);
  EXPECT_EQ(linkageVerPedido().detId.value(), 601u);
}

}  // namespace
}  // namespace teskal::sales
