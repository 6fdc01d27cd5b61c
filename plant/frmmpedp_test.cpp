// The raw-material transformation (FRMMPEDP) on the production entry's
// company: the lots of a group's raw materials, the products searched and
// costed by weight, the posting of its three vouchers, an ordinary user's
// session throughout.
#include "plant/frmmpedp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/records/lookup_records.h"
#include "common/text/text_routines.h"
#include "lookups/contract/seekform_llamada.h"
#include "plant/frmedp_fixture.h"
#include "plant/grabar_mpedp.h"
#include "platform/data/connection.h"
#include "platform/forms/headless/setup.h"
#include "tests/support/report_program_test.h"

namespace teskal::plant {
namespace {

using namespace forms;
namespace hl = forms::headless;

// The search answers with the code and name set here; blank: closed without a pick.
class Busqueda : public Form, public lookups::Eleccion {
 public:
  explicit Busqueda(std::string codigo, std::string nombre)
      : Form("SEEKFORM"), codigo_(std::move(codigo)), nombre_(std::move(nombre)) {
    on(Event::Opened, [this] {
      tipos_.push_back(seekformEntrada().tipo.trimmed());
      if (!codigo_.empty()) {
        seekformSalida().codigo = codigo_;
        seekformSalida().nombre = nombre_;
      }
      close();
    });
  }
  bool elegido() const override { return !codigo_.empty(); }
  static inline std::vector<std::string> tipos_;

 private:
  std::string codigo_, nombre_;
};

// Over the production entry's company: the group GMP of flour, salt and
// cacao, their lots in warehouse 1 (flour H0 and HA expiring on the same day,
// HB consumed whole, HX of an annulled voucher), the work-in-process accounts
// of the family, shelf lives, and MP-SFA, without family, with a lot.
class FrmMpedpTest : public testing::EntradaProduccionTest {
 protected:
  void SetUp() override {
    EntradaProduccionTest::SetUp();
    Busqueda::tipos_.clear();
    root().execute("DELETE FROM mae_prod_gru");
    root().execute(
        "INSERT INTO mae_prod_gru (empresa, cod, nombre) VALUES (1, 'GMP', 'BASES DE PANADERIA'), "
        "(1, 'GEN', 'GENERAL'), (2, 'GOT', 'OTRA EMPRESA')");
    root().execute("UPDATE mae_prod_fam SET puc_fab_pp = '141005' WHERE cod = 'PAN'");
    root().execute(
        "UPDATE mae_productos SET art_gru = 'GMP' WHERE art_codigo IN ('MP-HAR', 'MP-SAL', "
        "'MP-CAC')");
    root().execute(
        "UPDATE mae_productos SET art_tipoprod = 'PF', art_durap = 5 WHERE art_codigo = 'PAN-01'");
    root().execute(
        "UPDATE mae_productos SET art_tipoprod = 'PF', art_durap = 30 WHERE art_codigo = 'TOR-02'");
    root().execute(
        "UPDATE mae_productos SET art_presentacion = 'UNIDAD' WHERE art_codigo IN ('PAN-01', "
        "'TOR-02')");
    root().execute(
        "INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) "
        "VALUES (601, 1, 'IN', '2', '2025-02-01', 'Activo'), "
        "(602, 1, 'SP', '90', '2025-02-10', 'Activo'), "
        "(603, 1, 'IN', '3', '2025-02-11', 'Anulado')");
    root().execute(
        "INSERT INTO movinv_det_2025 (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
        "det_total, det_lot) VALUES (6011, 601, 'MP-HAR', 1, 100, 2.5, 250, 1), "
        "(6012, 601, 'MP-HAR', 1, 10, 3, 30, 1), (6013, 601, 'MP-SAL', 1, 10, 1, 10, 1), "
        "(6014, 601, 'MP-CAC', 1, 3, 3.333, 10, 1), (6015, 601, 'MP-SFA', 1, 5, 2, 10, 1), "
        "(6021, 602, 'MP-HAR', 1, -40, 2.5, -100, 1), (6031, 603, 'MP-HAR', 1, 5, 4, 20, 1)");
    root().execute(
        "INSERT INTO movinv_lot_2025 (cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, "
        "lot_cantidad) VALUES (601, 6011, 'HA', '2025-01-30', '2025-06-30', 60), "
        "(601, 6011, 'HB', '2025-01-20', '2025-04-15', 40), "
        "(601, 6012, 'H0', '2025-01-31', '2025-06-30', 10), "
        "(601, 6013, 'SA', '2025-01-05', '2025-12-31', 10), "
        "(601, 6014, 'CA', '2025-01-10', '2025-05-31', 3), "
        "(601, 6015, 'SF', '2025-01-10', '2025-05-31', 5), "
        "(602, 6021, 'HB', '2025-01-20', '2025-04-15', 40), "
        "(603, 6031, 'HX', '2025-02-11', '2025-03-30', 5)");
    grant(usuario_, "bod", "", "", "8");
    h.standIn("SEEKFORM.dll", "SEEKFORM",
              [this] { return std::make_unique<Busqueda>(codigo_, nombre_); });
  }

  std::shared_ptr<Form> abrir() {
    auto r = h.open("FRMMPEDP", "PLANTDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  void buscar(Form& f, const char* grid, std::string codigo, std::string nombre = "") {
    codigo_ = std::move(codigo);
    nombre_ = std::move(nombre);
    hl::focus(f, grid);
    hl::keyUp(f, vk::kInsert);
  }
  static FRMMPEDP& forma(Form& f) { return dynamic_cast<FRMMPEDP&>(f); }
  static int filaDeLote(Form& f, const std::string& lote) {
    const auto& mp = f.grid("TABMP");
    for (int r = 1; r < mp.rows(); ++r)
      if (mp.textMatrix(r, 6) == lote) return r;
    ADD_FAILURE() << "no está el lote " << lote;
    return 0;
  }
  void consumir(Form& f, const std::string& lote, const std::string& cantidad) {
    hl::editCell(f, "TABMP", filaDeLote(f, lote), 4, cantidad);
  }
  // Pan 10 and torta 4 from cacao CA whole, flour HA 20 and salt SA 2.5:
  // 10.00 + 50.00 + 2.50 = 62.50, spread by weight 5 and 5.
  std::shared_ptr<Form> transformacion() {
    auto f = abrir();
    buscar(*f, "TABMOV", "PAN-01", "Pan tajado integral");
    buscar(*f, "TABMOV", "TOR-02", "Torta de chocolate");
    hl::chooseIndex(*f, "cbobods", 0);  // warehouse 1
    hl::chooseIndex(*f, "cbogrupomp", 1);
    consumir(*f, "CA", "3");
    consumir(*f, "HA", "20");
    consumir(*f, "SA", "2.5");
    hl::editCell(*f, "TABMOV", 1, 3, "10");
    hl::editCell(*f, "TABMOV", 2, 3, "4");
    EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    return f;
  }
  std::string valor(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return rs.eof() ? "(ninguna)" : rs[0].str();
  }

  std::string codigo_, nombre_;
};

TEST_F(FrmMpedpTest, TheLotProceduresGiveTheBalanceOfEachLotByExpiryThenCode) {
  data::Connection c;
  c.open(conexionAdo().texto.trimmed());
  // The group's procedure names the balance tmp_lcant, the product's tmp_lcan.
  const auto filas = [&](const std::string& llamada) {
    const char* saldo =
        llamada.find("saldolotecod") == std::string::npos ? "tmp_lcant" : "tmp_lcan";
    std::vector<std::string> r;
    data::Recordset rs(c, llamada);
    for (; !rs.eof(); rs.moveNext())
      r.push_back(rs["tmp_codmp"].str() + " " + rs["tmp_lote"].str() + " " +
                  rs[saldo].decimal().toString(4) + " " + rs["tmp_costot"].decimal().toString(2) +
                  " " + rs["tmp_fecp"].str() + " " + rs["tmp_fecv"].str() + " " +
                  rs["tmp_pucmp"].str() + " " + rs["tmp_unidad"].str() + " " +
                  rs["tmp_controlex"].str());
    return r;
  };
  // HB went out whole and HX is of an annulled voucher.
  EXPECT_EQ(
      filas("CALL sp_consulta_saldolotecod(1, 2025, 'MP-HAR', 1)"),
      (std::vector<std::string>{"MP-HAR H0 10.0000 30.00 2025/01/31 2025/06/30 140505 BULTO 1",
                                "MP-HAR HA 60.0000 150.00 2025/01/30 2025/06/30 140505 BULTO 1"}));
  EXPECT_EQ(
      filas("CALL sp_consulta_saldolote(1, 2025, 'GMP', 1)"),
      (std::vector<std::string>{"MP-CAC CA 3.0000 10.00 2025/01/10 2025/05/31 140505 KILO 1",
                                "MP-HAR H0 10.0000 30.00 2025/01/31 2025/06/30 140505 BULTO 1",
                                "MP-HAR HA 60.0000 150.00 2025/01/30 2025/06/30 140505 BULTO 1",
                                "MP-SAL SA 10.0000 10.00 2025/01/05 2025/12/31 140505 KILO 1"}));
  // Another warehouse, company or group holds none of them.
  EXPECT_TRUE(filas("CALL sp_consulta_saldolotecod(1, 2025, 'MP-HAR', 2)").empty());
  EXPECT_TRUE(filas("CALL sp_consulta_saldolote(2, 2025, 'GMP', 1)").empty());
  EXPECT_TRUE(filas("CALL sp_consulta_saldolote(1, 2025, 'GEN', 1)").empty());
}

TEST_F(FrmMpedpTest, OpeningFillsTheListsOnTheirFirstEntryAndTheWorkingDate) {
  auto f = abrir();
  // The date box has no label; the grids and the save button no tool tip.
  EXPECT_FALSE(f->has("LBL-FECHA"));
  EXPECT_EQ(f->grid("TABMOV").toolTip(), "");
  EXPECT_EQ(f->grid("TABMP").toolTip(), "");
  EXPECT_EQ(f->control("CMD-SALVAR").toolTip(), "");
  EXPECT_EQ(f->get<PictureButton>("CMD-SALVAR").caption(), "Actualizar Tablas");
  EXPECT_EQ(forma(*f).fechaMovimiento(), 20250318);
  // The totals show their stored text until the first costing.
  EXPECT_EQ(f->text("txtTotMP").text(), "$0.00");
  EXPECT_EQ(f->text("txtTotPF").text(), "$0.00");
  EXPECT_EQ(f->combo("cbocome").text().substr(0, 5), "EP   ");
  EXPECT_EQ(f->combo("cbocoms").text().substr(0, 5), "SP   ");
  // Work in process for the products; raw materials or work in process, as
  // granted, for the lots, in the table's key order.
  EXPECT_EQ(f->combo("cbobode").listCount(), 1);
  EXPECT_EQ(f->combo("cbobode").text().substr(0, 4), "0008");
  ASSERT_EQ(f->combo("cbobods").listCount(), 2);
  EXPECT_EQ(f->combo("cbobods").list(0).substr(0, 4), "0001");
  EXPECT_EQ(f->combo("cbobods").list(1).substr(0, 4), "0008");
  // A blank first entry, chosen; then the groups by name, the code at 100.
  ASSERT_EQ(f->combo("cbogrupomp").listCount(), 3);
  EXPECT_EQ(f->combo("cbogrupomp").listIndex(), 0);
  EXPECT_TRUE(common::enBlanco(f->combo("cbogrupomp").list(0)));
  EXPECT_EQ(f->combo("cbogrupomp").list(1).substr(0, 18), "BASES DE PANADERIA");
  EXPECT_EQ(f->combo("cbogrupomp").list(1).substr(99, 3), "GMP");
  EXPECT_EQ(f->combo("cbogrupomp").toolTip(),
            "Seleccione el grupo que contiene las materias primas comunes");
  EXPECT_EQ(f->combo("cbocome").toolTip(),
            "Seleccione El comprobante que soportará la entrada de producto terminado");
  // A date typed afterwards changes nothing that is posted.
  EXPECT_EQ(f->text("TxtFecha").text(), "2025/03/18");
  hl::type(*f, "TxtFecha", "2025/02/01");
  EXPECT_EQ(forma(*f).fechaMovimiento(), 20250318);
  // The menu's two items have no keys.
  for (const char* m : {"MNU-SALVAR", "MNU-SALIR"}) EXPECT_EQ(f->menu(m).shortcutKey(), 0) << m;
  hl::menu(*f, "MNU-SALIR");
  EXPECT_FALSE(f->isOpen());
}

TEST_F(FrmMpedpTest, ProductsComeFromTheSearchWithTheirWeightAndAccount) {
  root().execute(
      "UPDATE mae_productos SET art_peso = 0, art_tipoprod = '' WHERE art_codigo = 'GAL-03'");
  auto f = abrir();
  auto& tab = f->grid("TABMOV");
  buscar(*f, "TABMOV", "PAN-01", "Pan tajado integral");
  EXPECT_EQ(Busqueda::tipos_, std::vector<std::string>{"FPF"});
  ASSERT_EQ(tab.rows(), 2);
  EXPECT_EQ(tab.textMatrix(1, 0), "PAN-01");
  EXPECT_EQ(tab.textMatrix(1, 1), "Pan tajado integral");
  EXPECT_EQ(tab.value(1, 2), Decimal::fromString("0.5"));
  EXPECT_EQ(tab.value(1, 3), Decimal());
  EXPECT_EQ(tab.textMatrix(1, 6), "141005");  // "PF": work in process
  EXPECT_EQ(tab.textMatrix(1, 7), "UNIDAD");
  EXPECT_EQ(tab.value(1, 8), Decimal(5));
  EXPECT_EQ(tab.textMatrix(1, 9), "PF");
  EXPECT_EQ(tab.cellBackColor(1, 3), f->control("codcol").backColor());
  // Any other type takes the raw-material account; the same product twice is two rows.
  buscar(*f, "TABMOV", "GAL-03", "Galletas de avena");
  EXPECT_EQ(tab.textMatrix(2, 6), "140505");
  buscar(*f, "TABMOV", "PAN-01", "Pan tajado integral");
  EXPECT_EQ(tab.rows(), 4);
  // A search closed without a pick adds nothing; a product the master
  // check refuses is added all the same, without a word.
  buscar(*f, "TABMOV", "");
  EXPECT_EQ(tab.rows(), 4);
  buscar(*f, "TABMOV", "MP-VIE", "Materia vieja");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  ASSERT_EQ(tab.rows(), 5);
  EXPECT_EQ(tab.textMatrix(4, 0), "MP-VIE");
  EXPECT_EQ(tab.textMatrix(4, 1), "Materia vieja");
  EXPECT_EQ(tab.value(4, 3), Decimal());
  hl::clickCell(*f, "TABMOV", 4, 3);
  hl::keyUp(*f, vk::kDelete);
  EXPECT_EQ(tab.rows(), 4);
  // Only the quantity takes typing; Delete on the title row does nothing.
  EXPECT_FALSE(hl::editCell(*f, "TABMOV", 1, 2, "9"));
  hl::clickCell(*f, "TABMOV", 0, 0);
  hl::keyUp(*f, vk::kDelete);
  EXPECT_EQ(tab.rows(), 4);
  struct Tecla {
    int tecla, shift;
    bool quita;
  };
  for (const Tecla& t : {Tecla{vk::kBack, 0, false}, Tecla{vk::kBack, shift::kShift, false},
                         Tecla{vk::kBack, shift::kCtrl, true}, Tecla{vk::kDelete, 0, true}}) {
    const int antes = tab.rows();
    hl::clickCell(*f, "TABMOV", 1, 3);
    hl::keyUp(*f, t.tecla, t.shift);
    EXPECT_EQ(tab.rows(), antes - (t.quita ? 1 : 0)) << t.tecla << " " << t.shift;
  }
  EXPECT_EQ(tab.textMatrix(1, 0), "PAN-01");
  hl::clickCell(*f, "TABMOV", 1, 3);
  hl::keyUp(*f, vk::kDelete);
  hl::keyUp(*f, vk::kDelete);  // an empty grid: nothing
  EXPECT_EQ(tab.rows(), 1);
}

TEST_F(FrmMpedpTest, LotsComeByGroupOrMaterialAndTheirConsumptionIsChecked) {
  auto f = abrir();
  auto& mp = f->grid("TABMP");
  hl::chooseIndex(*f, "cbobods", 0);  // warehouse 1
  hl::chooseIndex(*f, "cbogrupomp", 1);
  ASSERT_EQ(mp.rows(), 5);
  EXPECT_EQ(mp.textMatrix(1, 6), "CA");
  EXPECT_EQ(mp.textMatrix(1, 13), "1");
  EXPECT_EQ(mp.textMatrix(1, 12), "140505");
  // One material by its search: its lots appended, again if asked again.
  buscar(*f, "TABMP", "MP-HAR");
  EXPECT_EQ(Busqueda::tipos_.back(), "ART");
  EXPECT_EQ(mp.rows(), 7);
  EXPECT_EQ(mp.row(), 0);
  EXPECT_EQ(mp.col(), 0);
  buscar(*f, "TABMP", "");
  EXPECT_EQ(mp.rows(), 7);
  // A material without lots adds nothing, says nothing and leaves the
  // current cell where it was.
  hl::clickCell(*f, "TABMP", 2, 4);
  buscar(*f, "TABMP", "MP-SIN-LOTES");
  EXPECT_EQ(mp.rows(), 7);
  EXPECT_EQ(mp.row(), 2);
  EXPECT_EQ(mp.col(), 4);
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;

  struct Caso {
    const char* lote;
    const char* disponible;  // set on the row first; null: as loaded
    const char* saldo;
    const char* cantidad;
    const char* mensaje;  // null: none
    const char *queda, *unitario, *total;
  };
  const Caso casos[] = {
      {"HA", "10", "100", "3", nullptr, "3", "10", "30"},
      {"HA", "3", "10", "3", nullptr, "3", "3.33", "10"},  // the whole balance: its whole cost
      {"HA", "3", "10", "2", nullptr, "2", "3.33", "6.66"},
      {"HA", "3", "10", "4", "La cantidad disponible NO es suficiente para el consumo", "0", "3.33",
       "13.32"},
      {"HA", "0", "10", "1", "Este producto NO tiene cantidad disponible", "0", "0", "0"},
      {"HA", "-2", "10", "1", "La cantidad disponible NO es suficiente para el consumo", "0", "0",
       "0"},
      {"HA", "3", "10", "0", "Asigne cantidad a consumir o retire el producto de la lista", "0",
       "3.33", "0"},
      {"HA", "3", "10", "-1", nullptr, "-1", "3.33", "-3.33"},
  };
  const int r = filaDeLote(*f, "HA");
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.disponible) + " " + c.cantidad);
    h.messages.clear();
    // The lot's balance, as the form would have read it.
    hl::setup::cell(mp, r, 5, Decimal::fromString(c.disponible));
    hl::setup::cell(mp, r, 9, Decimal::fromString(c.saldo));
    hl::editCell(*f, "TABMP", r, 4, c.cantidad);
    if (c.mensaje) {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text, c.mensaje);
      EXPECT_EQ(h.messages[0].title, "TeskalERP - Valida disponibilidad de Materias Primas");
      EXPECT_EQ(mp.row(), r);
      EXPECT_EQ(mp.col(), 4);
    } else {
      EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    }
    EXPECT_EQ(mp.value(r, 4), Decimal::fromString(c.queda));
    EXPECT_EQ(mp.value(r, 10), Decimal::fromString(c.unitario));
    EXPECT_EQ(mp.value(r, 11), Decimal::fromString(c.total));
    // Only a quantity above zero counts.
    const Decimal total = mp.value(r, 4) > Decimal() ? mp.value(r, 11) : Decimal();
    EXPECT_EQ(forma(*f).totalMaterias(), total);
  }
  EXPECT_FALSE(hl::editCell(*f, "TABMP", r, 5, "1"));
  // A row removed takes its cost out of the total.
  hl::editCell(*f, "TABMP", r, 4, "3");
  EXPECT_EQ(forma(*f).totalMaterias(), Decimal(10));
  hl::clickCell(*f, "TABMP", r, 4);
  hl::keyUp(*f, vk::kDelete);
  EXPECT_EQ(forma(*f).totalMaterias(), Decimal());
  EXPECT_EQ(mp.rows(), 6);
}

// A group's lots take the place of every row, the typed quantities and the
// lots added by search with them; the blank entry leaves the grid empty. The
// totals keep what the last costing gave.
TEST_F(FrmMpedpTest, ChoosingAGroupReplacesTheLots) {
  auto f = abrir();
  auto& mp = f->grid("TABMP");
  hl::chooseIndex(*f, "cbobods", 0);  // warehouse 1
  hl::chooseIndex(*f, "cbogrupomp", 1);
  ASSERT_EQ(mp.rows(), 5);
  hl::editCell(*f, "TABMP", filaDeLote(*f, "HA"), 4, "2");
  const std::string total = f->text("txtTotMP").text();
  EXPECT_NE(total, "0");
  buscar(*f, "TABMP", "MP-HAR");
  ASSERT_EQ(mp.rows(), 7);
  hl::chooseIndex(*f, "cbogrupomp", 2);  // a group without lots
  EXPECT_EQ(mp.rows(), 1);
  hl::chooseIndex(*f, "cbogrupomp", 1);
  EXPECT_EQ(mp.rows(), 5);
  EXPECT_TRUE(mp.value(filaDeLote(*f, "HA"), 4).isZero());
  EXPECT_EQ(f->text("txtTotMP").text(), total);
  hl::chooseIndex(*f, "cbogrupomp", 0);
  EXPECT_EQ(mp.rows(), 1);
}

// Without a raw-material warehouse the lots are asked of warehouse 0: none
// come, and nothing is said.
TEST_F(FrmMpedpTest, ABlankRawMaterialWarehouseBringsNoLots) {
  auto f = abrir();
  f->combo("cbobods").clear();
  hl::chooseIndex(*f, "cbogrupomp", 1);
  buscar(*f, "TABMP", "MP-HAR");
  EXPECT_EQ(f->grid("TABMP").rows(), 1);
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
}

TEST_F(FrmMpedpTest, TheMaterialsCostIsSpreadByWeightAndTheEditedRowTakesTheRest) {
  struct Caso {
    const char* nombre;
    const char* peso1;
    const char* peso2;
    const char* materias;
    const char* cantidad1;
    const char* cantidad2;
    bool primeroAlFinal;  // the first row's quantity typed last
    const char *total1, *unitario1, *total2, *unitario2;
  };
  const Caso casos[] = {
      {"remainder on the second", "1", "2", "100", "1", "1", false, "33.33", "33.33", "66.67",
       "66.67"},
      {"remainder on the first", "1", "2", "100", "1", "1", true, "33.34", "33.34", "66.66",
       "66.66"},
      {"exact", "0.5", "1.25", "1000", "3", "2", false, "375", "125", "625", "312.5"},
      {"one without weight", "0", "2", "100", "4", "1", false, "0", "0", "100", "100"},
      {"no weight at all", "0", "0", "100", "4", "3", false, "0", "0", "100", "33.33"},
      {"negative quantity by its size", "1", "1", "90", "-1", "2", false, "30", "30", "60", "30"},
      // 0.9999 x 1.0001 is 0.99999999: the weight base cuts it to 2.9999, the
      // first row's cost takes it whole, 2.8 x 0.99999999, and 2.79 / 1.0001 is
      // 2.7897; a rounding at the sixth decimal would give 3, 2.80 and 2.79.
      {"cut, never rounded", "0.9999", "1", "8.4", "1.0001", "2", false, "2.79", "2.78", "5.61",
       "2.8"},
      // The rest's unit cost: 0.20 / 10.0001 is 0.0199998, cut to 0.01.
      {"remainder's unit cost cut", "1", "1", "11", "1000.0001", "10.0001", false, "10.8", "0.01",
       "0.2", "0.01"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    h.messages.clear();
    auto f = abrir();
    buscar(*f, "TABMOV", "PAN-01");
    buscar(*f, "TABMOV", "TOR-02");
    auto& tab = f->grid("TABMOV");
    // The products' weights as read from the master, and one consumed lot
    // of the case's cost as the form would have costed it.
    hl::setup::cell(tab, 1, 2, Decimal::fromString(c.peso1));
    hl::setup::cell(tab, 2, 2, Decimal::fromString(c.peso2));
    auto& mp = f->grid("TABMP");
    hl::setup::rows(mp, 2);
    hl::setup::cell(mp, 1, 4, Decimal(1));
    hl::setup::cell(mp, 1, 11, Decimal::fromString(c.materias));
    if (c.primeroAlFinal) {
      hl::editCell(*f, "TABMOV", 2, 3, c.cantidad2);
      hl::editCell(*f, "TABMOV", 1, 3, c.cantidad1);
    } else {
      hl::editCell(*f, "TABMOV", 1, 3, c.cantidad1);
      hl::editCell(*f, "TABMOV", 2, 3, c.cantidad2);
    }
    EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    EXPECT_EQ(tab.value(1, 5), Decimal::fromString(c.total1));
    EXPECT_EQ(tab.value(1, 4), Decimal::fromString(c.unitario1));
    EXPECT_EQ(tab.value(2, 5), Decimal::fromString(c.total2));
    EXPECT_EQ(tab.value(2, 4), Decimal::fromString(c.unitario2));
    EXPECT_EQ(forma(*f).totalProductos(), forma(*f).totalMaterias());
    // A quantity of 0 is told and changes no cost.
    hl::editCell(*f, "TABMOV", 1, 3, "0");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, "Asigne cantidad producida o retire el producto de la lista");
    EXPECT_EQ(h.messages[0].title, "TeskalERP - Valida productos fabricados");
    EXPECT_EQ(tab.value(2, 5), Decimal::fromString(c.total2));
    hl::closeBox(*f);
  }
}

TEST_F(FrmMpedpTest, PostingWritesTheEntryTheExitAndTheirVoucher) {
  auto f = transformacion();
  EXPECT_EQ(forma(*f).totalMaterias(), Decimal::fromString("62.5"));
  EXPECT_EQ(forma(*f).totalProductos(), Decimal::fromString("62.5"));
  const long long cabezas = cuenta("movinv_cab_2025");
  // The lines go to the accounts the grids hold, whatever the families say
  // by now.
  root().execute("UPDATE mae_prod_fam SET puc_fab_mp = '', puc_fab_pp = '' WHERE cod = 'PAN'");
  h.answers = {mb::kNo};
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u) << h.messages[0].text;
  EXPECT_EQ(h.messages[0].text, "Desea imprimir las etiquetas del producto fabricado ?");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(cuenta("movinv_cab_2025"), cabezas + 2);
  EXPECT_EQ(prox("EP"), 2);
  EXPECT_EQ(prox("SP"), 2);

  const std::string entrada =
      valor("SELECT cab_id FROM movinv_cab_2025 WHERE cab_tip = 'EP' AND cab_num = '1'");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', cab_fec, cab_bod1, cab_leg_tip, cab_estado, cab_comenta, "
                  "crea_usuario) FROM movinv_cab_2025 WHERE cab_id = " +
                  entrada),
            "2025-03-18|1|pf1|Activo|Proceso de producción|" + usuario_);
  const auto filas = [&](const std::string& sql) {
    std::vector<std::string> r;
    data::Recordset rs(root(), sql);
    for (; !rs.eof(); rs.moveNext()) r.push_back(rs[0].str());
    return r;
  };
  EXPECT_EQ(
      filas("SELECT CONCAT_WS('|', d.det_cod, d.det_bod, d.det_cantidad, d.det_cosuni, "
            "d.det_total, l.lot_lote, l.lot_fecprod, l.lot_fecven, l.lot_cantidad) FROM "
            "movinv_det_2025 d JOIN movinv_lot_2025 l ON l.det_id = d.det_id WHERE "
            "d.cab_id = " +
            entrada + " ORDER BY d.det_id"),
      (std::vector<std::string>{"PAN-01|8|10.0000|3.1200|31.25|EP-1|2025-03-18|2025-03-23|10.0000",
                                "TOR-02|8|4.0000|7.8100|31.25|EP-1|2025-03-18|2025-04-17|4.0000"}));
  const std::string salida =
      valor("SELECT cab_id FROM movinv_cab_2025 WHERE cab_tip = 'SP' AND cab_num = '1'");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', cab_bod1, cab_leg_tip, cab_leg_num, cab_estado, "
                  "cab_comenta) FROM movinv_cab_2025 WHERE cab_id = " +
                  salida),
            "8|mp1|" + std::string(11 - entrada.size(), '0') + entrada +
                "|Activo|CONSUMO DE MATERIAS PRIMAS");
  // The exit takes the time the entry was written at.
  EXPECT_EQ(valor("SELECT COUNT(DISTINCT cab_hor) FROM movinv_cab_2025 WHERE cab_id IN (" +
                  entrada + ", " + salida + ")"),
            "1");
  EXPECT_EQ(
      filas("SELECT CONCAT_WS('|', d.det_cod, d.det_bod, d.det_cantidad, d.det_cosuni, "
            "d.det_total, RTRIM(l.lot_lote), l.lot_fecprod, l.lot_fecven, l.lot_cantidad) FROM "
            "movinv_det_2025 d JOIN movinv_lot_2025 l ON l.det_id = d.det_id WHERE "
            "d.cab_id = " +
            salida + " ORDER BY d.det_id"),
      (std::vector<std::string>{"MP-CAC|1|-3.0000|3.3300|-10.00|CA|2025-01-10|2025-05-31|3.0000",
                                "MP-HAR|1|-20.0000|2.5000|-50.00|HA|2025-01-30|2025-06-30|20.0000",
                                "MP-SAL|1|-2.5000|1.0000|-2.50|SA|2025-01-05|2025-12-31|2.5000"}));
  // The consumed lots keep the grid's text blank-filled to 30.
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(DISTINCT LENGTH(lot_lote)) FROM movinv_lot_2025 WHERE "
                  "cab_id = " +
                  salida),
            "30");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', mov_origen, mov_origen_id, mov_tipo, mov_num, mov_fec, "
                  "mov_estado) FROM movctb_cab_2025"),
            "fab|" + entrada + "|SP|1|2025-03-18|Activo");
  EXPECT_EQ(
      filas("SELECT CONCAT_WS('|', d.lmov_orden, d.lmov_cta, d.lmov_debito, "
            "d.lmov_credito) FROM movctb_det_2025 d ORDER BY d.lmov_orden"),
      (std::vector<std::string>{"1|141005|31.25|0.00", "2|141005|31.25|0.00", "3|140505|0.00|10.00",
                                "4|140505|0.00|50.00", "5|140505|0.00|2.50"}));
  EXPECT_EQ(valor("SELECT RTRIM(lmov_concepto) FROM movctb_det_2025 WHERE lmov_orden = 1"),
            "ENTRADA DE " + std::string(7, ' ') + "10.0000 UNIDAD" + std::string(14, ' ') +
                " DE Pan tajado integral");
  // The lots consumed are gone from the balance; the products' lot is there.
  data::Recordset rs(root(), "CALL sp_consulta_saldolotecod(1, 2025, 'MP-CAC', 1)");
  EXPECT_TRUE(rs.eof());
}

// Each inventory voucher takes its type's counter and leaves it one higher; a
// counter of 0 gives a blank number, leaves 1, names the products' lot after
// the blank number and gives the accounting voucher the exit's blank number.
// Both inventory headers' stamps carry the date alone.
TEST_F(FrmMpedpTest, TheCountersNumberTheVouchersAndTheHeadersCarryTheDateAlone) {
  struct Caso {
    int entrada, salida;
    const char* numeros;  // entry's and exit's cab_num, the products' lot, mov_num
    int proxEntrada, proxSalida;
  };
  for (const Caso& c :
       {Caso{41, 7, "EP|41,SP|7|EP-41|7", 42, 8}, Caso{0, 0, "EP|,SP||EP-|", 1, 1}}) {
    SCOPED_TRACE(c.entrada);
    root().execute("UPDATE mae_comprobantes SET com_prox = ? WHERE com_cod = 'EP'", {c.entrada});
    root().execute("UPDATE mae_comprobantes SET com_prox = ? WHERE com_cod = 'SP'", {c.salida});
    auto f = transformacion();
    h.messages.clear();
    h.answers = {mb::kNo};
    hl::click(*f, "CMD-SALVAR");
    EXPECT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages[0].text);
    EXPECT_EQ(prox("EP"), c.proxEntrada);
    EXPECT_EQ(prox("SP"), c.proxSalida);
    std::string numeros;
    {
      data::Recordset rs(root(),
                         "SELECT CONCAT(cab_tip, '|', cab_num) FROM movinv_cab_2025 WHERE cab_id > "
                         "603 ORDER BY cab_id");
      for (; !rs.eof(); rs.moveNext()) numeros += (numeros.empty() ? "" : ",") + rs[0].str();
    }
    numeros += "|" + valor(
                         "SELECT MIN(l.lot_lote) FROM movinv_lot_2025 l JOIN movinv_cab_2025 c "
                         "ON c.cab_id = l.cab_id WHERE c.cab_id > 603 AND c.cab_tip = 'EP'");
    numeros += "|" + valor("SELECT mov_num FROM movctb_cab_2025");
    EXPECT_EQ(numeros, c.numeros);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_cab_2025 c WHERE c.cab_id > 603 AND "
                    "TIME(c.crea_fecha) = '00:00:00' AND c.modif_fecha = c.crea_fecha AND "
                    "c.crea_fecha = (SELECT DATE(MIN(d.crea_fecha)) FROM movinv_det_2025 d "
                    "WHERE d.cab_id > 603)"),
              "2");
    root().execute("DELETE FROM movinv_lot_2025 WHERE cab_id NOT IN (601, 602, 603)");
    root().execute("DELETE FROM movinv_det_2025 WHERE cab_id > 603");
    root().execute("DELETE FROM movinv_cab_2025 WHERE cab_id > 603");
    root().execute("DELETE FROM movctb_det_2025");
    root().execute("DELETE FROM movctb_cab_2025");
    h.messages.clear();
  }
}

TEST_F(FrmMpedpTest, TheConceptOfALine) {
  EXPECT_EQ(conceptoTransformacion(true, Decimal::fromString("12.5"), "KILO", "MEZCLA BASE"),
            "ENTRADA DE " + std::string(7, ' ') + "12.5000 KILO" + std::string(16, ' ') +
                " DE MEZCLA BASE" + std::string(39, ' '));
  EXPECT_EQ(
      conceptoTransformacion(false, Decimal::fromString("-0.5"), "", std::string(60, 'N')).size(),
      100u);
}

TEST_F(FrmMpedpTest, EachCheckOfThePostingHasItsMessage) {
  struct Caso {
    const char* nombre;
    std::function<void(Form&)> preparar;
    const char* mensaje;
    const char* foco;  // null: no focus asked
  };
  const Caso casos[] = {
      {"no entry type", [](Form& f) { f.combo("cbocome").clear(); },
       "Debe seleccionar un tipo de comprobante para la entrada de productos", "cbocome"},
      {"no entry warehouse", [](Form& f) { f.combo("cbobode").clear(); },
       "Debe seleccionar una Bodega para dar ingreso a los productos fabricados", "cbobode"},
      {"no exit type", [](Form& f) { f.combo("cbocoms").clear(); },
       "Debe seleccionar un tipo de comprobante para la salida de Materias Primas", "cbocoms"},
      {"no raw-material warehouse", [](Form& f) { f.combo("cbobods").clear(); },
       "Debe seleccionar una Bodega para dar salida a las materias primas necesarias", "cbobods"},
      // The check reads the boxes as they stand.
      {"the products' box typed a cent short", [](Form& f) { hl::type(f, "txtTotPF", "62.49"); },
       "Verifique entrada de producción. El costo de Materias Primas y Productos fabricados debe "
       "ser el mismo.",
       "TABMOV"},
      // Boxes that agree over grids that do not: the voucher no longer
      // balances and the ledger refuses it.
      {"a product's cost a cent short under agreeing boxes",
       [](Form& f) { hl::setup::cell(f.grid("TABMOV"), 1, 5, Decimal::fromString("31.24")); }, "",
       nullptr},
      {"a product's cost past the cents only",
       [](Form& f) { hl::setup::cell(f.grid("TABMOV"), 1, 5, Decimal::fromString("31.2599")); },
       nullptr, nullptr},
      // A material edited last leaves the products' box at its former sum
      // while the products take their new shares of 52.50: the boxes read
      // 52.50 and 62.50 until a product's quantity is edited again.
      {"a material edited last", [this](Form& f) { consumir(f, "HA", "16"); },
       "Verifique entrada de producción. El costo de Materias Primas y Productos fabricados debe "
       "ser el mismo.",
       "TABMOV"},
      {"a material edited, then a product's quantity",
       [this](Form& f) {
         consumir(f, "HA", "16");
         EXPECT_TRUE(hl::editCell(f, "TABMOV", 1, 3, "10"));
       },
       nullptr, nullptr},
      // Salt to 2, then to 1.99: the boxes read 61.99 and 61.99 (the
      // products' sum before this spreading), the products now 44.27 + 17.71,
      // which the ledger refuses as unbalanced.
      {"a material edited last, spread a cent short",
       [this](Form& f) {
         consumir(f, "SA", "2");
         consumir(f, "SA", "1.99");
       },
       "", nullptr},
      {"nothing produced",
       // Every quantity typed back to 0: the products' costs follow the materials' to 0.
       [](Form& f) {
         for (int r = 1; r < f.grid("TABMOV").rows(); ++r)
           EXPECT_TRUE(hl::editCell(f, "TABMOV", r, 3, "0"));
         for (int r = 1; r < f.grid("TABMP").rows(); ++r)
           EXPECT_TRUE(hl::editCell(f, "TABMP", r, 4, "0"));
       },
       "No hay producción en la entrada. Revise cantidad producida y existencias en materias "
       "primas",
       "TABMOV"},
      // A product row left at zero gets no line: the others are posted.
      {"a product row without quantity", [this](Form& f) { buscar(f, "TABMOV", "PAN-01"); },
       nullptr, nullptr},
      // A negative consumption moves no stock but is accounted by its size:
      // the voucher no longer balances and the ledger refuses it.
      {"a negative consumption",
       [this](Form& f) { EXPECT_TRUE(hl::editCell(f, "TABMP", filaDeLote(f, "SA"), 4, "-1")); }, "",
       nullptr},
      {"a locked month",
       [this](Form&) {
         root().execute(
             "INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_mar) VALUES (1, 2025, 1)");
       },
       "", nullptr},
      {"a lot consumed by another user",
       [this](Form&) {
         root().execute(
             "INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_num, cab_fec, "
             "cab_estado) VALUES (604, 1, 'SP', '91', '2025-03-01', 'Activo')");
         root().execute(
             "INSERT INTO movinv_det_2025 (det_id, cab_id, det_cod, det_bod, det_cantidad, "
             "det_total, det_lot) VALUES (6041, 604, 'MP-HAR', 1, -50, -125, 1)");
         root().execute(
             "INSERT INTO movinv_lot_2025 (cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, "
             "lot_cantidad) VALUES (604, 6041, 'HA', '2025-01-30', '2025-06-30', 50)");
       },
       "El lote HA de la materia prima MP-HAR ya no tiene la cantidad a consumir", nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto f = transformacion();
    c.preparar(*f);
    const long long cabezas = cuenta("movinv_cab_2025");
    h.messages.clear();
    h.answers = {c.mensaje ? mb::kOk : mb::kNo};
    hl::click(*f, "CMD-SALVAR");
    ASSERT_GE(h.messages.size(), 1u);
    if (!c.mensaje) {
      EXPECT_FALSE(f->isOpen()) << h.messages[0].text;
      root().execute("DELETE FROM movinv_lot_2025 WHERE cab_id NOT IN (601, 602, 603)");
      root().execute("DELETE FROM movinv_det_2025 WHERE cab_id > 603");
      root().execute("DELETE FROM movinv_cab_2025 WHERE cab_id > 603");
      root().execute("DELETE FROM movctb_det_2025");
      root().execute("DELETE FROM movctb_cab_2025");
      root().execute("UPDATE mae_comprobantes SET com_prox = 1 WHERE com_cod IN ('EP', 'SP')");
      h.messages.clear();
      continue;
    }
    EXPECT_EQ(h.messages[0].text.substr(0, std::string(c.mensaje).size()), c.mensaje)
        << h.messages[0].text;
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida datos Entrada de Producción");
    if (c.foco) {
      ASSERT_NE(f->focused(), nullptr);
      EXPECT_EQ(f->focused()->name(), c.foco);
    }
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(cuenta("movinv_cab_2025"), cabezas);
    EXPECT_EQ(cuenta("movctb_cab_2025"), 0);
    EXPECT_EQ(prox("EP"), 1);
    EXPECT_EQ(prox("SP"), 1);
    root().execute("UPDATE mae_prod_fam SET puc_fab_mp = '140505' WHERE cod = 'PAN'");
    root().execute("DELETE FROM movctb_bloqueo");
    root().execute("DELETE FROM movinv_lot_2025 WHERE cab_id = 604");
    root().execute("DELETE FROM movinv_det_2025 WHERE cab_id = 604");
    root().execute("DELETE FROM movinv_cab_2025 WHERE cab_id = 604");
    h.messages.clear();
    hl::closeBox(*f);
  }
}

TEST_F(FrmMpedpTest, AFailureAtAnyStepLeavesNothingAndARetryPostsOnce) {
  struct Caso {
    const char* falla;
    const char* metodo;  // the step the message names; null: not looked at here
  };
  const Caso casos[] = {{"BEFORE INSERT ON movinv_cab_2025", nullptr},
                        {"BEFORE INSERT ON movinv_det_2025", nullptr},
                        {"BEFORE INSERT ON movinv_lot_2025", nullptr},
                        {"BEFORE INSERT ON movctb_cab_2025", "CONTABILIZAR REGISTR"},
                        {"BEFORE INSERT ON movctb_det_2025", "ALMACENAR-DETCTB"},
                        {"BEFORE UPDATE ON mae_comprobantes", nullptr}};
  for (const auto& [falla, metodo] : casos) {
    SCOPED_TRACE(falla);
    auto f = transformacion();
    const long long cabezas = cuenta("movinv_cab_2025"), lineas = cuenta("movinv_det_2025"),
                    lotes = cuenta("movinv_lot_2025");
    this->falla(falla);
    h.messages.clear();
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos") << h.messages[0].text;
    if (metodo) {
      EXPECT_NE(h.messages[0].text.find(std::string("Método ") + metodo), std::string::npos)
          << h.messages[0].text;
    }
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(f->grid("TABMOV").rows(), 3);
    EXPECT_EQ(f->grid("TABMP").rows(), 5);
    EXPECT_EQ(cuenta("movinv_cab_2025"), cabezas);
    EXPECT_EQ(cuenta("movinv_det_2025"), lineas);
    EXPECT_EQ(cuenta("movinv_lot_2025"), lotes);
    EXPECT_EQ(cuenta("movctb_cab_2025") + cuenta("movctb_det_2025"), 0);
    EXPECT_EQ(prox("EP"), 1);
    EXPECT_EQ(prox("SP"), 1);
    sinFallas();
    h.messages.clear();
    h.answers = {mb::kNo};
    hl::click(*f, "CMD-SALVAR");
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(cuenta("movinv_cab_2025"), cabezas + 2);
    EXPECT_EQ(cuenta("movctb_cab_2025"), 1);
    root().execute("DELETE FROM movinv_lot_2025 WHERE cab_id NOT IN (601, 602, 603)");
    root().execute("DELETE FROM movinv_det_2025 WHERE cab_id > 603");
    root().execute("DELETE FROM movinv_cab_2025 WHERE cab_id > 603");
    root().execute("DELETE FROM movctb_det_2025");
    root().execute("DELETE FROM movctb_cab_2025");
    root().execute("UPDATE mae_comprobantes SET com_prox = 1 WHERE com_cod IN ('EP', 'SP')");
    h.messages.clear();
  }
}

TEST_F(FrmMpedpTest, TheLabelsOfTheEntryGoToTheReportProgram) {
  teskal::testing::ImpresionesDePrueba impresion;
  auto f = transformacion();
  h.answers = {mb::kYes};
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u) << h.messages.back().text;
  EXPECT_FALSE(f->isOpen());
  const std::string datos = teskal::testing::esperarArchivo(impresion.llamada());
  EXPECT_EQ(datos.rfind("TEMPLATE=REPORTES\\PRODETIQUETAS.KWX\r\n", 0), 0u) << datos;
}

// Labels that cannot be written are told as a failure of the posting and
// the report program starts all the same, with no file; the vouchers stay
// and the form closes.
TEST_F(FrmMpedpTest, LabelsThatCannotBeWrittenAreToldAsAPostingFailure) {
  teskal::testing::ImpresionesDePrueba impresion;
  teskal::testing::EntornoTemporal entorno;
  const std::filesystem::path archivo = impresion.carpeta() / "no_es_carpeta";
  std::ofstream(archivo) << "x";
  entorno.poner("TESKAL_TEMP_ROOT", (archivo / "sub").string());
  auto f = transformacion();
  const long long cabezas = cuenta("movinv_cab_2025");
  h.answers = {mb::kYes};
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[1].title, "Teskal - Valida Base de Datos") << h.messages[1].text;
  const std::vector<std::string> argumentos = impresion.argumentos();
  EXPECT_TRUE(impresion.iniciado());
  EXPECT_TRUE(argumentos.empty()) << argumentos[0];
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(cuenta("movinv_cab_2025"), cabezas + 2);
}

// A report program that does not start is told as a failure of the posting,
// under the accounting lines' context still in force; the vouchers stay and
// the form closes.
TEST_F(FrmMpedpTest, AReportProgramThatDoesNotStartIsToldAsAPostingFailure) {
  teskal::testing::ImpresionesDePrueba impresion;
  teskal::testing::EntornoTemporal entorno;
  entorno.poner("TESKAL_PROGRAM_FILES",
                teskal::testing::carpetaDeProgramas("/no_existe/kwx").string());
  auto f = transformacion();
  const long long cabezas = cuenta("movinv_cab_2025");
  h.answers = {mb::kYes};
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[1].text.rfind("Se generó error en el Método ALMACENAR-DETCTB    -  Error "
                                     "Id. No se pudo iniciar el programa de reportes",
                                     0),
            0u)
      << h.messages[1].text;
  EXPECT_EQ(h.messages[1].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(h.messages[1].style, mb::kCritical);
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(cuenta("movinv_cab_2025"), cabezas + 2);
}

}  // namespace
}  // namespace teskal::plant
