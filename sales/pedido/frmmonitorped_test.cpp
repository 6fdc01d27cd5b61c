// The order monitor on an ordinary user's session: the routine's two lists,
// the state filter and colours, the advance along the states with the
// delivery note made at dispatch, two users advancing the same order, the
// refusals that write nothing, and the printing of the note.
#include "sales/pedido/frmmonitorped.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/comprobante/periodo_contable.h"
#include "common/records/production_records.h"
#include "platform/forms/headless/setup.h"
#include "platform/objects/object.h"
#include "platform/records/fields.h"
#include "sales/documento/filas_prueba.h"
#include "sales/documento/ventas_test_fixture.h"
#include "tests/support/barra_menu.h"
#include "tests/support/filas_documento.h"
#include "tests/support/programa_reportes.h"
#include "tests/support/report_program_test.h"
#include "tests/support/sin_clase_impresion.h"

namespace teskal::sales {
namespace {

using namespace forms;
namespace hl = forms::headless;
namespace fs = std::filesystem;

std::vector<std::string> gNotasImpresas;
fs::path gCarpetaImpresion;
std::string gNombreDatos = "remision.KWD";

// The print class: writes down the note it was asked for and a data file.
class ImpresoraMonitor : public objects::Object {
 public:
  ImpresoraMonitor() {
    method("IMPVENCOT", 8, [](const objects::Args& a) {
      gNotasImpresas.push_back(
          a[2].get<records::Text<5>>().str() + "|" + a[3].get<records::Text<18>>().str() + "|" +
          a[4].get<records::Digits<8>>().str() + "|" + a[6].get<records::Digits<11>>().str());
      if (gCarpetaImpresion.empty()) return 0;  // a print class that writes no file
      const fs::path archivo = gCarpetaImpresion / gNombreDatos;
      std::ofstream(archivo) << "TEMPLATE=REPORTES\\REMISION.KWX\n";
      a[7].get<records::Text<256>>() = archivo.string();
      return 0;
    });
  }
};

class MonitorTest : public testing::VentasTest {
 protected:
  void SetUp() override {
    VentasTest::SetUp();
    for (const char* t : {"mae_bodegas", "mae_productos"})
      root().execute(std::string("DELETE FROM ") + t);
    for (const char* t : {"movinv_ent_", "movinv_imp_"})
      root().execute(std::string("DELETE FROM ") + t + y());
    // Two delivery-note types: the lowest code is the one used. Two
    // warehouses: likewise.
    root().execute(
        "UPDATE mae_comprobantes SET com_prox = 31 WHERE empresa = 1 AND com_cod = 'RM'");
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rem, com_prox) VALUES "
        "(1, 'RZ', 'Remisión zona', 1, 900), (2, 'PD', 'Pedido', 0, 0)");
    root().execute("UPDATE mae_comprobantes SET com_pedc = 1 WHERE empresa = 2");
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 7, 'Secundaria'), "
        "(1, 3, 'Principal')");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex) VALUES "
        "(1, 'TOR-01', 'Torta de chocolate', 1), (1, 'VEL-02', 'Velas', 0)");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (900200300, 'Aceros Andinos')");
    // Orders of today's delivery in each state, one of another day, one of
    // another company, one of a type that is no order.
    struct P {
      long long id;
      const char* tip;
      const char* num;
      const char* estado;
      const char* fab;
      long long nit;
      int empresa;
    };
    for (const P& p : {P{50, "PD", "10", "Activo", "", 800100200, 1},
                       P{51, "PD", "11", "Activo", "Listo", 800100200, 1},
                       P{52, "PD", "12", "Factura", "Despach", 900200300, 1},
                       P{53, "PD", "13", "Activo", "Entrega", 900200300, 1},
                       P{54, "PD", "14", "Anulado", "Listo", 800100200, 1},
                       P{55, "PD", "15", "Activo", "Despachado", 800100200, 1},
                       P{56, "PD", "16", "Activo", "", 900200300, 1},
                       P{57, "PD", "17", "Activo", "", 800100200, 2},
                       P{58, "FV", "18", "Activo", "", 800100200, 1}})
      root().execute("INSERT INTO movinv_cab_" + y() +
                         " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_estado, "
                         "cab_estado_fab, cab_suc, cab_comenta) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                         "'01', 'Con moño')",
                     {p.id, p.empresa, p.tip, p.num, dia(2), p.nit, p.estado, p.fab});
    // Delivery rows: today for all but 56 (the 20th); 50 and 58 have none
    // and are delivered on their own date, the 2nd.
    root().execute("INSERT INTO movinv_ent_" + y() +
                   " (cab_id, ena_emp, ena_nom, ena_dir, ena_tel, ena_ciu, ena_fec, ena_hor, "
                   "ena_com, ena_conduc, ena_placa) VALUES "
                   "(51, 'Panadería Sol', 'Luisa', 'Calle 5', '555', 'Cali', '2025/03/18', "
                   "'10:00', 'Portería', 'Pedro', 'ABC123'), "
                   "(52, '', 'Ana', '', '', '', '2025/03/18', '', '', '', ''), "
                   "(53, '', 'Ana', '', '', '', '2025/03/18', '', '', '', ''), "
                   "(54, '', 'Ana', '', '', '', '2025/03/18', '', '', '', ''), "
                   "(55, '', 'Ana', '', '', '', '2025/03/18', '', '', '', ''), "
                   "(56, '', 'Ana', '', '', '', '2025/03/20', '', '', '', ''), "
                   "(57, '', 'Ana', '', '', '', '2025/03/18', '', '', '', '')");
    // Order 51: 10 cakes of which 4 were delivered before, 2 candles all
    // delivered. 119.00 a cake with its 19 % IVA included.
    root().execute("INSERT INTO movinv_det_" + y() +
                   " (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cantidad_leg, "
                   "det_cosuni, det_codiva, det_poriva, det_inciva) VALUES "
                   "(511, 51, 'TOR-01', 0, 10, 4, 50, '01', 19, 1), "
                   "(512, 51, 'VEL-02', 0, 2, 2, 1, '', 0, 0), "
                   "(521, 52, 'TOR-01', 0, 1, 0, 50, '01', 19, 1)");
    root().execute("INSERT INTO movinv_ven_" + y() +
                   " (cab_id, det_id, ven_cod, ven_cantidad, ven_valuni, ven_total, "
                   "ven_baseimp) VALUES (51, 511, 'TOR-01', 10, 119, 1190, 1000), "
                   "(51, 512, 'VEL-02', 2, 1, 2, 2), (52, 521, 'TOR-01', 1, 119, 119, 100)");
    root().execute("INSERT INTO movinv_imp_" + y() +
                   " (cab_id, det_id, imp_tipotot, imp_codimp, imp_porimp, imp_baseimp, "
                   "imp_valor, imp_cuenta) VALUES (51, 511, 'IVA', '01', 19, 1000, 190, "
                   "'24080101')");
    usuario(uniqueId("monitor"), "U");
    grant(uniqueId("monitor"), "op", "5", "");
    linkageEmpresa().codigo = 1;
    objects::registerClass<ImpresoraMonitor>("PRINTKIT.CLSIMPDOC");
    gNotasImpresas.clear();
    gCarpetaImpresion = folder();
    gNombreDatos = "remision.KWD";
    // The report program: writes its arguments down, one per line.
    const fs::path programa = folder() / "kwx";
    std::ofstream(programa) << "#!/bin/sh\n"
                               "out=\"$(dirname \"$0\")/llamada.txt\"\n"
                               "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> \"$out.tmp\"; done\n"
                               "mv \"$out.tmp\" \"$out\"\n";
    ::chmod(programa.c_str(), 0700);
    ::teskal::testing::programaReportes(programa.c_str());
  }
  void TearDown() override {
    unsetenv("TESKAL_PROGRAM_FILES");
    VentasTest::TearDown();
  }
  // The report program's arguments, once it wrote them.
  std::string llamadaReportes() {
    return teskal::testing::esperarArchivo(folder() / "llamada.txt");
  }

  std::shared_ptr<Form> monitor() { return abrir("FRMMONITORPED"); }

  static int filaDe(const Form& f, long long id) {
    const auto& g = f.grid("TABMOV");
    for (int r = 1; r < g.rows(); ++r)
      if (g.value(r, 0).toInt64() == id) return r;
    return 0;
  }
  static std::vector<long long> ids(const Form& f) {
    std::vector<long long> v;
    const auto& g = f.grid("TABMOV");
    for (int r = 1; r < g.rows(); ++r) v.push_back(g.value(r, 0).toInt64());
    return v;
  }
  // Chooses the order's row as the user does, with a click on it.
  static void elegir(Form& f, long long id) {
    const int r = filaDe(f, id);
    ASSERT_GT(r, 0) << "order " << id << " not listed";
    hl::clickCell(f, "TABMOV", r, f.grid("TABMOV").col() == 1 ? 2 : 1);
  }
  std::string valor(const std::string& sql, std::initializer_list<data::Value> v = {}) {
    data::Recordset rs(root(), sql, v);
    return rs.eof() ? std::string("<none>") : rs[0].str();
  }
  std::string cab(long long id, const char* col) {
    return valor(std::string("SELECT ") + col + " FROM movinv_cab_" + y() + " WHERE cab_id = ?",
                 {id});
  }
};

TEST_F(MonitorTest, TheRoutineListsOrdersByDeliveryDateNumberAndCustomer) {
  // An order's delivery date is its first dated delivery row's: a blank row
  // leaves 50 on its own date, a later row does not move 53 or list it twice.
  root().execute("INSERT INTO movinv_ent_" + y() +
                 " (cab_id, ena_fec) VALUES (50, ''), (53, '2025/03/25')");
  data::Connection sesion(conexionAdo().texto.trimmed());
  const auto lista = [&](char modo, long long nit, const char* desde, const char* hasta,
                         const char* numero) {
    data::Recordset rs(sesion, "CALL sp_monitor_pedidos(1, ?, ?, ?, ?, ?, ?)",
                       {anio_, std::string(1, modo), nit, desde, hasta, numero});
    std::string s;
    for (; !rs.eof(); rs.moveNext())
      s += (modo == 'C' ? rs["tmp_nomcli"].str()
                        : rs["tmp_num"].str() + "@" + rs["tmp_fec_ent"].str().substr(8)) +
           " ";
    return s;
  };
  struct Caso {
    char modo;
    long long nit;
    const char* desde;
    const char* hasta;
    const char* numero;
    const char* esperado;
  } casos[] = {
      // Today: every order of company 1's order types, the voided one too.
      {'P', 0, "2025/03/18", "2025/03/18", "", "11@18 12@18 13@18 14@18 15@18 "},
      {'P', 0, "2025/03/01", "2025/03/31", "", "10@02 11@18 12@18 13@18 14@18 15@18 16@20 "},
      {'P', 900200300, "2025/03/01", "2025/03/31", "", "12@18 13@18 16@20 "},
      // A number finds its order whatever the dates; another company's never.
      {'P', 0, "2025/01/01", "2025/01/01", "16", "16@20 "},
      {'P', 0, "2025/01/01", "2025/01/01", "17", ""},
      {'P', 0, "2025/03/19", "2025/03/19", "", ""},
      {'C', 0, "2025/03/18", "2025/03/18", "", "Aceros Andinos Distribuidora del Valle "},
      {'C', 0, "2025/03/20", "2025/03/20", "", "Aceros Andinos "},
  };
  for (const auto& c : casos)
    EXPECT_EQ(lista(c.modo, c.nit, c.desde, c.hasta, c.numero), c.esperado)
        << c.modo << " " << c.nit << " " << c.desde << " " << c.numero;
  data::Recordset rs(sesion, "CALL sp_monitor_pedidos(1, ?, 'P', 0, ?, ?, '11')", {anio_, "", ""});
  EXPECT_EQ(rs["tmp_ent_emp"].str(), "Panadería Sol");
  EXPECT_EQ(rs["tmp_nomcli"].str(), "Distribuidora del Valle");
  EXPECT_EQ(rs["tmp_estado_fab"].str(), "Listo");
  EXPECT_EQ(rs["tmp_fec"].str(), y() + "/03/02");
  EXPECT_THROW(
      data::Recordset(sesion, "CALL sp_monitor_pedidos(1, ?, 'X', 0, '', '', '')", {anio_}),
      data::DbError);
}

TEST_F(MonitorTest, TheListShowsTheTickedStatesInTheirBoxesColours) {
  auto f = monitor();
  EXPECT_EQ(f->datePicker("FecEnt1").value(), "2025/03/18");
  EXPECT_EQ(f->datePicker("FecEnt2").value(), "2025/03/18");
  // A voided order is listed under "Anulado" whatever its production
  // state; "Despachado" is no state of the list.
  EXPECT_EQ(ids(*f), (std::vector<long long>{51, 52, 53, 54}));
  const auto& g = f->grid("TABMOV");
  for (const auto& [id, casilla] : {std::pair{51LL, "chkListo"}, std::pair{52LL, "chkDespa"},
                                    std::pair{53LL, "chkEntr"}, std::pair{54LL, "chkAnula"}}) {
    const int r = filaDe(*f, id);
    EXPECT_EQ(g.cellBackColor(r, 0), f->check(casilla).backColor()) << id;
    EXPECT_EQ(g.cellForeColor(r, 21), f->check(casilla).foreColor()) << id;
  }
  EXPECT_EQ(g.textMatrix(filaDe(*f, 51), 5), "800100200");
  EXPECT_EQ(g.textMatrix(filaDe(*f, 51), 11), "Panadería Sol");
  EXPECT_EQ(g.textMatrix(filaDe(*f, 54), 7).substr(0, 7), "Anulado");
  hl::click(*f, "chkAnula");
  EXPECT_EQ(ids(*f), (std::vector<long long>{51, 52, 53}));
  hl::click(*f, "chkAnula");
  hl::click(*f, "chkDespa");
  EXPECT_EQ(ids(*f), (std::vector<long long>{51, 53, 54}));
  hl::click(*f, "chkSolN");  // re-lists, shows the same
  EXPECT_EQ(ids(*f), (std::vector<long long>{51, 53, 54}));
  hl::pickDate(*f, "FecEnt1", "2025/03/01");
  EXPECT_EQ(ids(*f), (std::vector<long long>{50, 51, 53, 54}));
  EXPECT_EQ(g.cellBackColor(filaDe(*f, 50), 3), f->check("chkSolP").backColor());
  hl::click(*f, "chkSolP");
  hl::choose(*f, "cbocli", "Aceros Andinos");
  EXPECT_EQ(ids(*f), (std::vector<long long>{53}));
  hl::type(*f, "TxtPedido", "16");
  EXPECT_EQ(ids(*f), (std::vector<long long>{53}));  // typing alone does not list
  hl::click(*f, "chkSolP");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(ids(*f), (std::vector<long long>{56}));
  for (const char* c : {"chkSolP", "chkListo", "chkEntr", "chkAnula"})
    if (f->check(c).value() == 1) hl::click(*f, c);
  EXPECT_EQ(g.rows(), 1);
}

// A click shows the order in red; moving the current cell, to another
// column of the same row too, gives it back its state's colour.
TEST_F(MonitorTest, TheClickedOrderIsRedUntilTheCurrentCellMoves) {
  auto f = monitor();
  const auto& g = f->grid("TABMOV");
  const int r = filaDe(*f, 51);
  elegir(*f, 51);
  EXPECT_EQ(g.cellForeColor(r, 21), 0xFF0000);
  forms::headless::setup::current(f->grid("TABMOV"), r, g.col() == 3 ? 4 : 3);
  EXPECT_EQ(g.cellForeColor(r, 21), f->check("chkListo").foreColor());
}

// The order view takes the row clicked as a number: after a refresh that
// moved the rows it opens the order now in that row.
TEST_F(MonitorTest, TheOrderViewOpensTheOrderNowInTheRowClicked) {
  auto f = monitor();
  elegir(*f, 52);
  const std::string numero = cab(51, "cab_num");
  root().execute("UPDATE movinv_cab_" + y() + " SET cab_num = '99999' WHERE cab_id = 51");
  hl::tick(*f, "Timer1");
  root().execute("UPDATE movinv_cab_" + y() + " SET cab_num = ? WHERE cab_id = 51", {numero});
  ASSERT_EQ(ids(*f), (std::vector<long long>{52, 53, 54, 51}));
  h.standIn("SALESDESK.DLL", "FRMVERPED1");
  h.script("FRMVERPED1", [](Form& v) { v.close(); });
  hl::click(*f, "CMD-VER");
  EXPECT_EQ(linkageVerPedido().cabId.value(), 53u);
}

TEST_F(MonitorTest, AdvancingMovesOneStepAndDispatchMakesTheDeliveryNote) {
  auto f = monitor();
  hl::pickDate(*f, "FecEnt1", "2025/03/01");
  const auto& g = f->grid("TABMOV");
  // No row chosen: nothing happens.
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(cab(50, "cab_estado_fab"), "");

  elegir(*f, 50);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(cab(50, "cab_estado_fab"), "Listo");
  EXPECT_EQ(g.textMatrix(filaDe(*f, 50), 8), "Listo");
  EXPECT_EQ(g.cellBackColor(filaDe(*f, 50), 0), f->check("chkListo").backColor());

  elegir(*f, 53);
  hl::click(*f, "CMD-SALVAR");  // "Entrega" is the last state
  EXPECT_EQ(cab(53, "cab_estado_fab"), "Entrega");
  EXPECT_TRUE(h.messages.empty());

  elegir(*f, 51);
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "MnuAvanza");
  ASSERT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(cab(51, "cab_estado_fab"), "Despach");
  EXPECT_EQ(cab(51, "cab_ctrl_doc") + "|" + cab(51, "cab_ctrl_num") + "|" + cab(51, "cab_ctrl_ven"),
            "RM   |31" + std::string(16, ' ') + "|" + y() + "-03-18");
  // The type at 5, a blank, the number at 18, trailing blanks kept.
  EXPECT_EQ(cab(51, "cab_num_rem"), "RM    31" + std::string(16, ' '));
  EXPECT_EQ(cab(51, "cab_estado") + "|" + cab(51, "cab_num_fac"), "Activo|");
  const int r = filaDe(*f, 51);
  EXPECT_EQ(g.textMatrix(r, 18) + "|" + g.textMatrix(r, 19) + "|" + g.textMatrix(r, 20),
            "31|RM|" + y() + "/03/18");
  EXPECT_EQ(g.cellBackColor(r, 0), f->check("chkDespa").backColor());

  // The note: today, the lowest delivery-note type and warehouse, the order's
  // customer, branch and delivery data, the pending cakes only, going out.
  const std::string nota =
      valor("SELECT cab_id FROM movinv_cab_" + y() + " WHERE cab_tip = 'RM' AND cab_num = '31'");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', cab_fec, cab_nit, cab_suc, cab_leg_tip, cab_leg_num, "
                  "cab_estado) FROM movinv_cab_" +
                      y() + " WHERE cab_id = ?",
                  {nota}),
            y() + "-03-18|800100200|01|PD|11|Activo");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT_WS('|', det_cod, det_bod, det_cantidad, "
                  "det_total, det_inv) ORDER BY det_id) FROM movinv_det_" +
                      y() + " WHERE cab_id = ?",
                  {nota}),
            "TOR-01|3|-6.0000|-300.00|1");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', ven_valuni, ven_total, ven_baseimp) FROM movinv_ven_" +
                      y() + " WHERE cab_id = ?",
                  {nota}),
            "119.0000|714.00|600.0000");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', imp_baseimp, imp_valor, imp_cuenta) FROM movinv_imp_" +
                      y() + " WHERE cab_id = ?",
                  {nota}),
            "600.0000|114.0000|24080101");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', ena_emp, ena_conduc) FROM movinv_ent_" + y() +
                      " WHERE cab_id = ?",
                  {nota}),
            "Panadería Sol|Pedro");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', det_cantidad_leg, det_com_leg, det_num_leg) FROM "
                  "movinv_det_" +
                  y() + " WHERE det_id = 511"),
            "10.0000|RM|31");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', cab_id, leg_cab_id, leg_det_id, leg_cantidad) FROM "
                  "movinv_leg WHERE leg_det_id = 511"),
            nota + "|51|511|6.0000");

  // Printing the row's note: told first, then the class and the report program.
  h.messages.clear();
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "MnuImp");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Se imprimirá la remisión No. RM    - 31" + std::string(16, ' '));
  EXPECT_EQ(h.messages[0].title, "TeskalERP - Información");
  EXPECT_EQ(gNotasImpresas, (std::vector<std::string>{"RM   |31" + std::string(16, ' ') + "|" +
                                                      y() + "0318|00000000000"}));
  EXPECT_EQ(llamadaReportes(),
            "[" + (folder() / "remision.KWD").string() + "]\n[/ORX:1000,1000,14000,10000]\n");

  elegir(*f, 51);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(cab(51, "cab_estado_fab"), "Entrega");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_cab_" + y() + " WHERE cab_tip = 'RM'"), "1");
}

// The rows the dispatch stores, the note's and the order's, are the ones the
// note's own writer stored before it saved through the inventory document
// kernel, column by column; the note voided and deleted as the sales desk
// does leaves no row in any table of the schema, and the order is pending
// again as before the dispatch.
TEST_F(MonitorTest, TheDispatchsRowsAreTheWritersOwnAndAVoidAndDeleteLeavesNone) {
  auto f = monitor();
  elegir(*f, 51);
  hl::click(*f, "CMD-SALVAR");
  ASSERT_TRUE(h.messages.empty()) << h.messages.front().text;
  const auto nota = std::stoll(
      valor("SELECT cab_id FROM movinv_cab_" + y() + " WHERE cab_tip = 'RM' AND cab_num = '31'"));
  const std::vector<std::string> nuevas = {
      "movinv_cab_2025: empresa=1 cab_tip=RM cab_num=31 cab_fec=2025-03-18 cab_nit=800100200 "
      "cab_suc=01 cab_leg_tip=PD cab_leg_num=11 crea_usuario=<usuario> cab_comenta=Con moño",
      "movinv_det_2025: det_cod=TOR-01 det_bod=3 det_cantidad=-6.0000 det_cosuni=50.0000 "
      "det_total=-300.00 det_poriva=19.00 det_inciva=1 det_codiva=01 crea_usuario=<usuario>",
      "movinv_ent_2025: ena_emp=Panadería Sol ena_nom=Luisa ena_dir=Calle 5 ena_tel=555 "
      "ena_ciu=Cali ena_fec=2025/03/18 ena_hor=10:00 ena_com=Portería ena_conduc=Pedro "
      "ena_placa=ABC123",
      "movinv_imp_2025: imp_tipotot=IVA imp_codimp=01 imp_porimp=19.000 imp_baseimp=600.0000 "
      "imp_valor=114.0000 imp_cuenta=24080101",
      "movinv_leg: empresa=1 cab_ano=2025 leg_ano=2025 leg_cantidad=6.0000",
      "movinv_ven_2025: ven_total=714.00 ven_iva_val=114.00 ven_baseimp=600.0000 "
      "ven_valuni=119.0000 ven_valuni_mon=119.0000 ven_total_mon=714.00",
  };
  const std::vector<std::string> delPedido = {
      "movinv_cab_2025: empresa=1 cab_tip=PD cab_num=11 cab_fec=2025-03-02 cab_nit=800100200 "
      "cab_suc=01 cab_ctrl_doc=RM    cab_ctrl_num=31" +
          std::string(16, ' ') +
          " cab_comenta=Con moño cab_ctrl_ven=2025-03-18 cab_estado_fab=Despach cab_num_rem=RM    "
          "31" +
          std::string(16, ' '),
      "movinv_det_2025: det_cod=TOR-01 det_bod=0 det_cantidad=10.0000 det_cantidad_leg=10.0000 "
      "det_cosuni=50.0000 det_poriva=19.00 det_inciva=1 det_codiva=01 det_fec_leg=2025-03-18 "
      "det_com_leg=RM det_num_leg=31",
      "movinv_det_2025: det_cod=VEL-02 det_bod=0 det_cantidad=2.0000 det_cantidad_leg=2.0000 "
      "det_cosuni=1.0000",
      "movinv_ent_2025: ena_emp=Panadería Sol ena_nom=Luisa ena_dir=Calle 5 ena_tel=555 "
      "ena_ciu=Cali ena_fec=2025/03/18 ena_hor=10:00 ena_com=Portería ena_conduc=Pedro "
      "ena_placa=ABC123",
      "movinv_imp_2025: imp_tipotot=IVA imp_codimp=01 imp_porimp=19.000 imp_baseimp=1000.0000 "
      "imp_valor=190.0000 imp_cuenta=24080101",
      "movinv_ven_2025: ven_cod=TOR-01 ven_cantidad=10.0000 ven_total=1190.00 "
      "ven_baseimp=1000.0000 ven_valuni=119.0000",
      "movinv_ven_2025: ven_cod=VEL-02 ven_cantidad=2.0000 ven_total=2.00 ven_baseimp=2.0000 "
      "ven_valuni=1.0000",
  };
  const std::string usuario = linkageUsuario().usuario.trimmed();
  EXPECT_EQ(testing::filasGuardadas(root(), anio_, nota, usuario), nuevas);
  EXPECT_EQ(testing::filasGuardadas(root(), anio_, 51, usuario), delPedido);
  const auto hecho =
      teskal::testing::anularYEliminarVenta(root(), {.empresa = 1,
                                                     .anio = anio_,
                                                     .id = static_cast<std::uint32_t>(nota),
                                                     .clase = "REM",
                                                     .tipo = "RM",
                                                     .numero = "31",
                                                     .usuario = "ana"});
  EXPECT_EQ(hecho.cabecera, "Anulado");
  EXPECT_EQ(teskal::testing::filasEnElEsquema(root(), anio_, nota), std::vector<std::string>{});
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', det_cantidad_leg, det_com_leg, det_num_leg) FROM "
                  "movinv_det_" +
                  y() + " WHERE det_id = 511"),
            "4.0000||");
  EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'RM'"),
            "32");
}

// The advance takes the grid's current row, reached by the keyboard too, and
// not the order clicked before.
TEST_F(MonitorTest, TheAdvanceTakesTheCurrentRowReachedByKeyboard) {
  auto f = monitor();
  hl::pickDate(*f, "FecEnt1", "2025/03/01");
  elegir(*f, 51);
  forms::headless::setup::current(f->grid("TABMOV"), filaDe(*f, 50), 3);
  hl::click(*f, "CMD-SALVAR");
  ASSERT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(cab(50, "cab_estado_fab") + "|" + cab(51, "cab_estado_fab"), "Listo|Listo");
  EXPECT_EQ(f->grid("TABMOV").textMatrix(filaDe(*f, 50), 8), "Listo");
  // A refresh keeps the order reached by the keyboard current.
  hl::tick(*f, "Timer1");
  EXPECT_EQ(f->grid("TABMOV").row(), filaDe(*f, 50));
}

TEST_F(MonitorTest, ASecondAdvanceFromAStaleListMakesNoSecondNote) {
  auto a = monitor();
  auto b = monitor();
  elegir(*a, 51);
  elegir(*b, 51);
  hl::click(*a, "CMD-SALVAR");
  ASSERT_EQ(cab(51, "cab_estado_fab"), "Despach");
  // The stored state no longer is the listed one: nothing is written, asked
  // or shown, and the list is not run again.
  hl::click(*b, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(cab(51, "cab_estado_fab"), "Despach");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_cab_" + y() + " WHERE cab_tip = 'RM'"), "1");
  EXPECT_EQ(b->grid("TABMOV").textMatrix(filaDe(*b, 51), 8), "Listo");
  EXPECT_EQ(b->grid("TABMOV").row(), filaDe(*b, 51));
}

// A missing table is told, on a one-row step as on the dispatch, whose unit
// of work is undone whole.
TEST_F(MonitorTest, AMissingTableIsToldAndChangesNothing) {
  auto f = monitor();
  hl::pickDate(*f, "FecEnt1", "2025/03/01");
  root().execute("RENAME TABLE movinv_ent_" + y() + " TO movinv_ent_fuera");
  struct Devuelve {
    data::Connection& c;
    std::string y;
    ~Devuelve() { c.execute("RENAME TABLE movinv_ent_fuera TO movinv_ent_" + y); }
  } devuelve{root(), y()};
  root().execute("RENAME TABLE movinv_cab_" + y() + " TO movinv_cab_fuera");
  {
    struct Vuelve {
      data::Connection& c;
      std::string y;
      ~Vuelve() { c.execute("RENAME TABLE movinv_cab_fuera TO movinv_cab_" + y); }
    } vuelve{root(), y()};
    elegir(*f, 50);
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    EXPECT_EQ(f->grid("TABMOV").textMatrix(filaDe(*f, 50), 8), "");
  }
  EXPECT_EQ(cab(50, "cab_estado_fab"), "");
  h.messages.clear();
  elegir(*f, 51);
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(cab(51, "cab_estado_fab"), "Listo");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_cab_" + y() + " WHERE cab_tip = 'RM'"), "0");
}

TEST_F(MonitorTest, ANoteThatCannotBeMadeRefusesAndWritesNothing) {
  struct Caso {
    std::string preparar, deshacer;
    std::string motivo;
  } casos[] = {
      {"UPDATE mae_comprobantes SET com_rem = 0 WHERE empresa = 1 AND com_cod IN ('RM', 'RZ')",
       "UPDATE mae_comprobantes SET com_rem = 1 WHERE empresa = 1 AND com_cod IN ('RM', 'RZ')",
       "la empresa no tiene un tipo de comprobante de remisión"},
      {"UPDATE mae_bodegas SET empresa = 9 WHERE empresa = 1",
       "UPDATE mae_bodegas SET empresa = 1 WHERE empresa = 9", "la empresa no tiene bodegas"},
      {"UPDATE movinv_det_" + y() + " SET det_cantidad_leg = 10 WHERE det_id = 511",
       "UPDATE movinv_det_" + y() + " SET det_cantidad_leg = 4 WHERE det_id = 511",
       "el pedido no tiene productos pendientes por despachar"},
      {"UPDATE mae_comprobantes SET com_prox = 0 WHERE empresa = 1 AND com_cod = 'RM'",
       "UPDATE mae_comprobantes SET com_prox = 31 WHERE empresa = 1 AND com_cod = 'RM'",
       "El comprobante RM no tiene numeración automática"},
      // A voided order's lines are not legalised: no note is made for it.
      {"UPDATE movinv_cab_" + y() + " SET cab_estado = 'Anulado' WHERE cab_id = 51",
       "UPDATE movinv_cab_" + y() + " SET cab_estado = 'Activo' WHERE cab_id = 51",
       "el pedido está anulado"},
      // The note is of the session's day: a locked month makes none.
      {"INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_mar) VALUES (1, " + y() + ", 1)",
       "DELETE FROM movctb_bloqueo",
       common::mensajePeriodo(common::Periodo::MesBloqueado, anio_ * 10000 + 318)},
  };
  const std::vector<std::string> tablas{"movinv_cab_" + y(), "movinv_det_" + y(),
                                        "movinv_ven_" + y(), "movinv_leg"};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.motivo);
    auto f = monitor();
    elegir(*f, 51);
    root().execute(c.preparar);
    const std::string antes = contenido(tablas);
    h.messages.clear();
    hl::click(*f, "CMD-SALVAR");
    // Told as the note procedure's failure.
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text,
              "Se generó error en el Método sp_genera_remdeped  -  Error Id. No se pudo generar "
              "la remisión del pedido: " +
                  c.motivo);
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    EXPECT_EQ(h.messages[0].style, mb::kCritical);
    EXPECT_EQ(contenido(tablas), antes);
    EXPECT_EQ(f->grid("TABMOV").textMatrix(filaDe(*f, 51), 8), "Listo");
    f->close();
    root().execute(c.deshacer);
  }
}

// The step is written by the kernel's operation, which checks the session's
// own user: without the sales module in the company a step or a dispatch is
// refused with its reason, and nothing stays, the note made for it neither
// (the production module's option, which saves the note, does not move the
// order).
TEST_F(MonitorTest, AUserWithoutTheSalesModuleMovesNoOrder) {
  root().execute("DELETE FROM usu_permisos WHERE op_tipo = 'op'");
  root().execute(
      "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2, op_com) VALUES "
      "(1, ?, 'op', '6', '', '')",
      {uniqueId("monitor")});
  const std::vector<std::string> tablas{"movinv_cab_" + y(), "movinv_det_" + y(),
                                        "movinv_ven_" + y(), "movinv_leg"};
  for (const long long pedido : {50LL, 51LL}) {
    SCOPED_TRACE(pedido);
    auto f = monitor();
    hl::pickDate(*f, "FecEnt1", "2025/03/01");
    elegir(*f, pedido);
    const std::string antes = contenido(tablas);
    h.messages.clear();
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u);
    // A dispatch is refused by the first operation it reaches: the note's
    // taking of the order's lines.
    EXPECT_NE(
        h.messages[0].text.find(
            pedido == 50
                ? "Su usuario no tiene permiso para cambiar pedidos en la empresa"
                : "Su usuario no tiene permiso para legalizar documentos de venta en la empresa"),
        std::string::npos)
        << h.messages[0].text;
    EXPECT_EQ(contenido(tablas), antes);
    EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'RM'"),
              "31");
    f->close();
  }
}

TEST_F(MonitorTest, AnOrderWithItsInvoiceTypedIsDispatchedLikeAnActiveOne) {
  root().execute("UPDATE movinv_cab_" + y() +
                 " SET cab_estado = 'Factura', cab_num_fac = 'FV 9' WHERE cab_id = 51");
  auto f = monitor();
  elegir(*f, 51);
  hl::click(*f, "CMD-SALVAR");
  ASSERT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(cab(51, "cab_estado") + "|" + cab(51, "cab_num_fac") + "|" + cab(51, "cab_estado_fab") +
                "|" + cab(51, "cab_num_rem"),
            "Factura|FV 9|Despach|RM    31" + std::string(16, ' '));
}

// A voided order advances like any other and takes the new state's colours.
TEST_F(MonitorTest, AVoidedOrderAdvancesInTheNewStatesColours) {
  root().execute("UPDATE movinv_cab_" + y() + " SET cab_estado_fab = 'Despach' WHERE cab_id = 54");
  auto f = monitor();
  elegir(*f, 54);
  hl::click(*f, "CMD-SALVAR");
  ASSERT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(cab(54, "cab_estado_fab"), "Entrega");
  const int r = filaDe(*f, 54);
  EXPECT_EQ(f->grid("TABMOV").cellBackColor(r, 0), f->check("chkEntr").backColor());
  EXPECT_EQ(f->grid("TABMOV").cellForeColor(r, 21), f->check("chkEntr").foreColor());
}

TEST_F(MonitorTest, PrintingNeedsARowWithANoteAndADataFile) {
  auto f = monitor();
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "MnuImp");  // no row chosen
  elegir(*f, 53);
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "MnuImp");  // a row without note
  EXPECT_TRUE(h.messages.empty());
  EXPECT_TRUE(gNotasImpresas.empty());
  root().execute("UPDATE movinv_cab_" + y() +
                 " SET cab_ctrl_doc = 'RM', cab_ctrl_num = '7', cab_ctrl_ven = '2025-03-10' "
                 "WHERE cab_id = 53");
  hl::tick(*f, "Timer1");
  EXPECT_EQ(f->grid("TABMOV").row(), filaDe(*f, 53));  // the chosen order stays chosen
  gCarpetaImpresion.clear();                           // the class writes no file
  // Another order clicked, then the current row moved back to 53 with the
  // arrow keys: the current row's note is the one printed.
  elegir(*f, 51);
  hl::setup::current(f->grid("TABMOV"), filaDe(*f, 53), 0);
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "MnuImp");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(gNotasImpresas.at(0).substr(24, 9), "|20250310");
  // No data file: the report program is started all the same, without one.
  EXPECT_EQ(llamadaReportes(), "[/ORX:1000,1000,14000,10000]\n");

  // Without the print class: told in the product's words, not the library's.
  f->close();
  teskal::testing::quitarClaseImpresion();
  auto g = monitor();
  elegir(*g, 53);
  teskal::testing::elegirDelMenuEmergente(h, *g, "TABMOV", "MnuImp");
  ASSERT_EQ(h.messages.size(), 3u);
  EXPECT_EQ(h.messages[2].text,
            "No se pudo imprimir la remisión: No está instalado el componente de impresión de "
            "documentos");
  EXPECT_EQ(gNotasImpresas.size(), 1u);
}

// The report program gets the first 250 characters of the data file's path.
TEST_F(MonitorTest, TheReportProgramGetsThePathsFirst250Characters) {
  root().execute("UPDATE movinv_cab_" + y() +
                 " SET cab_ctrl_doc = 'RM', cab_ctrl_num = '7', cab_ctrl_ven = '2025-03-10' "
                 "WHERE cab_id = 53");
  const std::size_t carpeta = (folder() / "").string().size();
  ASSERT_LT(carpeta, 200u);
  gNombreDatos = std::string(255 - carpeta, 'x');
  auto f = monitor();
  elegir(*f, 53);
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "MnuImp");
  const std::string ruta = (folder() / gNombreDatos).string();
  ASSERT_EQ(ruta.size(), 255u);
  EXPECT_EQ(llamadaReportes(), "[" + ruta.substr(0, 250) + "]\n[/ORX:1000,1000,14000,10000]\n");
}

}  // namespace
}  // namespace teskal::sales
