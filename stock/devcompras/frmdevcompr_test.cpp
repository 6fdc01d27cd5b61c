// The purchase return from an ordinary user's session: the invoice list, the
// invoice's rows, the quantity edits, the accounting grid and totals, the
// save's checks, the save itself and the failures that leave nothing.
#include "stock/devcompras/frmdevcompr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/documento/documento_inventario.h"
#include "common/records/capture_records.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "tests/support/barra_menu.h"
#include "tests/support/filas_documento.h"
#include "tests/support/report_program_test.h"
#include "tests/support/session_test.h"

namespace teskal::stock {
namespace {

namespace hl = forms::headless;
namespace mb = forms::mb;

constexpr const char* kFaltan = "Faltan datos para completar la grabación";

class FrmDevComprTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The withholding rates come from today's year of the chart: the returns'.
    teskal::forms::fixToday({2031, 3, 15});
    for (long long a : {2030LL, 2031LL, 2041LL}) tablasDelAnio(a);
    root().execute("SET foreign_key_checks = 0");
    for (const char* t : {"mae_comprobantes", "mae_productos", "mae_prod_fam", "mae_terceros",
                          "mae_bodegas", "mae_puc", "mae_iva", "movctb_bloqueo", "tervinculo"})
      root().execute(std::string("DELETE FROM ") + t);
    for (const auto& t : columna("SELECT table_name FROM information_schema.tables WHERE "
                                 "table_schema = DATABASE() AND table_type = 'BASE TABLE' AND "
                                 "(table_name LIKE '%\\_2030' OR table_name LIKE '%\\_2031' OR "
                                 "table_name LIKE '%\\_2041')"))
      root().execute("DELETE FROM " + t);
    root().execute("SET foreign_key_checks = 1");
    root().execute("DROP TRIGGER IF EXISTS prueba_falla_devolucion");
    root().execute("INSERT INTO empresas (cod) VALUES (1)");
    linkageEmpresa().codigo = 1;
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_compra, "
        "com_notp, com_controla, com_prox) VALUES (1, 'CM', 'Compras', 1, 1, 0, 1, 1), "
        "(1, 'DV', 'Devoluciones numeradas', 1, 1, 1, 1, 57), "
        "(1, 'DM', 'Devoluciones a mano', 1, 1, 1, 0, 1)");
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_cdev, puc_ret_renta, puc_ret_iva, "
        "puc_ret_ica) VALUES (1, 'F1', 'Aceros', '143505', '236540', '236740', '236801'), "
        "(1, 'F2', 'Sin cuenta', '', '236540', '236740', '236801')");
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_desc, puc_por, puc_base, "
        "puc_tipo_cxp, puc_doc, puc_bp) VALUES "
        "(1, 2031, RPAD('143505', 20, '0'), 'Inventario', '11220000000000000000', 0, 0, 0, 0, 0),"
        "(1, 2031, RPAD('240802', 20, '0'), 'IVA', '11220000000000000000', 0, 0, 0, 0, 0),"
        "(1, 2031, RPAD('236540', 20, '0'), 'Retefuente', '11220000000000000000', 2.5, "
        "1000000, 0, 0, 1),"
        "(1, 2031, RPAD('236740', 20, '0'), 'ReteIVA', '11220000000000000000', 15, 0, 0, 0, 0),"
        "(1, 2031, RPAD('236801', 20, '0'), 'ReteICA', '11220000000000000000', 0.966, 0, 0, 0, "
        "0),"
        "(1, 2031, RPAD('220505', 20, '0'), 'Proveedores nacionales', '11220000000000000000', 0, "
        "0, 1, 1, 0)");
    root().execute(
        "INSERT INTO mae_iva (empresa, cod, nombre, por, puc_rec) VALUES "
        "(1, '01', 'General', 19, '240802'), (1, '05', 'Reducido', 5, '240802')");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_serie, "
        "art_lote) VALUES (1, 'P1', 'Lámina', 'F1', 0, 0), (1, 'PS', 'Taladro', 'F1', 1, 0), "
        "(1, 'PL', 'Pintura', 'F1', 0, 1), (1, 'PX', 'Sin cuenta', 'F2', 0, 0), "
        "(1, 'PN', 'Sin familia', 'NOFAM', 0, 0)");
    root().execute("INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 3, 'Norte')");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_RESPONSABLE_IVA, TER_REGIMEN, "
        "TER_AGENTE_RETENEDOR, TER_EXENTO_IVA) VALUES (800100200, 'Aceros del Norte', 1, 'C', 1, "
        "0), (800300400, 'Taller Simplificado', 0, 'S', 0, 0), (900900900, 'Exentos SA', 1, 'C', "
        "0, 1)");
    // The purchase returned against, its lots and serials and its voucher;
    // every voucher of the year under the same origin id counts its RF lines.
    cab_ = compra(2031, 800100200, "FV", "A-77", "2031-03-02", "Activo");
    linea(2031, cab_, "P1", 10, 1190000, "01", 19);
    const long long ps = linea(2031, cab_, "PS", 2, 200000, "01", 19, 1, 0);
    root().execute(
        "INSERT INTO movinv_ser_2031 (cab_id, det_id, ser_serie, ser_marca, ser_anof, ser_anom) "
        "VALUES (?, ?, 'SER-A', 'Bosch', 2030, 2031), (?, ?, 'SER-B', 'Bosch', 2030, 2031)",
        {cab_, ps, cab_, ps});
    const long long pl = linea(2031, cab_, "PL", 6, 60000, "05", 5, 0, 1);
    root().execute(
        "INSERT INTO movinv_lot_2031 (cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, "
        "lot_cantidad) VALUES (?, ?, 'L1', '2031-01-01', '2032-06-30', 4), "
        "(?, ?, 'L2', '2031-01-01', '2032-07-31', 2)",
        {cab_, pl, cab_, pl});
    linea(2031, cab_, "PX", 1, 5000, "", 0);
    linea(2031, cab_, "PN", 3, 3000, "", 0);
    linea(2031, cab_, "P1", 0, 0, "01", 19);
    voucher(2031, "cpr", cab_, "CM", "C-A-77", 1);
    voucher(2031, "cpr", cab_, "CM", "C-OTRA", 1);  // same id, another document
    voucher(2031, "vta", cab_, "FV", "9", 2);
    compra(2030, 800100200, "FV", "A-10", "2030-11-20", "Activo");
    compra(2031, 800100200, "FV", "A-90", "2031-02-01", "Anulado");
    compra(2031, 800100200, "FV", "A-05", "2031-03-01", "Activo");  // header only
    compra(2041, 800100200, "FV", "B-01", "2041-01-05", "Activo");

    usuario_ = uniqueId("dcm");
    signIn(usuario_, "U");
    grant(usuario_, "com", "", "", "DV");
    grant(usuario_, "com", "", "", "DM");
    grant(usuario_, "emp", "", "");
    // A user of the stock desk holds its purchase returns' option.
    grant(usuario_, "op", "42", "");
    linkageFrmmovcap().modo = "N";
    linkageFrmmovcap().fecha = 20310315;
  }

  void TearDown() override {
    root().execute("DROP TRIGGER IF EXISTS prueba_falla_devolucion");
    SessionTest::TearDown();
  }

  std::vector<std::string> columna(const std::string& sql) {
    std::vector<std::string> v;
    for (data::Recordset rs(root(), sql); !rs.eof(); rs.moveNext())
      v.push_back(rs.field(std::size_t{0}).str());
    return v;
  }
  std::string uno(const std::string& sql) {
    const auto v = columna(sql);
    return v.empty() ? "" : v.front();
  }

  long long compra(int ano, long long nit, const char* tipo, const char* num, const char* fecha,
                   const char* estado) {
    const std::string y = std::to_string(ano);
    root().execute("INSERT INTO movinv_cab_" + y +
                       " (empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_ctrl_doc, "
                       "cab_ctrl_num, cab_suc, cab_cen, cab_proy, cab_zon, cab_ven, cab_estado) "
                       "VALUES (1, 'CM', ?, ?, ?, ?, ?, '01', 'C1', 'PR1', 'Z1', 79123456, ?)",
                   {std::string("C-") + num, fecha, nit, tipo, num, estado});
    return root().lastIdentity();
  }
  long long linea(int ano, long long cab, const char* cod, int cant, long long total,
                  const char* iva, int por, int ser = 0, int lot = 0) {
    root().execute("INSERT INTO movinv_det_" + std::to_string(ano) +
                       " (cab_id, det_cod, det_cantidad, det_total, det_codiva, det_poriva, "
                       "det_bod, det_inv, det_ser, det_lot) VALUES (?, ?, ?, ?, ?, ?, 3, 1, ?, ?)",
                   {cab, cod, cant, total, iva, por, ser, lot});
    return root().lastIdentity();
  }
  void voucher(int ano, const char* origen, long long id, const char* tipo, const char* num,
               int rf) {
    const std::string y = std::to_string(ano);
    root().execute("INSERT INTO movctb_cab_" + y +
                       " (empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, mov_fec) VALUES "
                       "(1, ?, ?, ?, ?, '2031-03-02')",
                   {origen, id, tipo, num});
    const long long mov = root().lastIdentity();
    for (int i = 0; i < rf; ++i)
      root().execute("INSERT INTO movctb_det_" + y +
                         " (mov_id, lmov_cta, lmov_tiplin) VALUES (?, '236540', 'RF')",
                     {mov});
  }

  // The return opened and filled up to the chosen invoice.
  std::shared_ptr<FRMDEVCOMPR> abrir(const char* tipo = "DV", long long nit = 800100200,
                                     const char* factura = "A-77") {
    auto f = h.open<FRMDEVCOMPR>();
    for (int i = 0; i < static_cast<int>(f->combo("CboCom").items().size()); ++i)
      if (f->combo("CboCom").items()[i].rfind(tipo, 0) == 0) hl::chooseIndex(*f, "CboCom", i);
    if (std::string(tipo) == "DM") {
      hl::focus(*f, "TxtNum");
      hl::type(*f, "TxtNum", "D-1");
    }
    hl::focus(*f, "TxtIDCliente");
    hl::type(*f, "TxtIDCliente", std::to_string(nit));
    hl::focus(*f, "TxtConcepto");
    hl::type(*f, "TxtConcepto", "Devolución por defecto");
    const auto& facturas = f->combo("CboFac").items();
    for (int i = 0; i < static_cast<int>(facturas.size()); ++i)
      if (facturas[i].substr(6, 18).rfind(factura, 0) == 0) hl::chooseIndex(*f, "CboFac", i);
    return f;
  }

  void devolver(FRMDEVCOMPR& f, int fila, const std::string& cantidad) {
    hl::editCell(f, "TABMOV", fila, 6, cantidad);
  }

  // The accounting grid as "cuenta tipo base porc valor" lines.
  static std::vector<std::string> contable(FRMDEVCOMPR& f) {
    std::vector<std::string> v;
    const forms::Grid& g = f.grid("VsFlexContab");
    for (int r = 1; r < g.rows(); ++r)
      v.push_back(g.textMatrix(r, 0) + " " + g.textMatrix(r, 1) + " " + g.value(r, 2).toString(2) +
                  " " + g.value(r, 4).toString(3) + " " + g.value(r, 5).toString(2));
    return v;
  }
  static std::vector<std::string> totales(FRMDEVCOMPR& f) {
    std::vector<std::string> v;
    for (const char* c : {"TXTSUBTOT", "TXTTOTIVA", "TxtRf", "TxtRfv", "TxtRfC", "TxtTOTAL"})
      v.push_back(f.text(c).value().toString(2));
    return v;
  }

  std::size_t devolucionesGrabadas() {
    return std::stoul(uno("SELECT COUNT(*) FROM movinv_cab_2031 WHERE cab_tip IN ('DV', 'DM')"));
  }

  long long cab_ = 0;
  std::string usuario_;
};

TEST_F(FrmDevComprTest, OpeningListsTheGrantedTypesAndThePayableAccounts) {
  root().execute(
      "UPDATE mae_comprobantes SET com_nom = CONCAT('Devoluciones numeradas ', REPEAT('x', 50)) "
      "WHERE com_cod = 'DV'");
  auto f = h.open<FRMDEVCOMPR>();
  EXPECT_EQ(f->caption(), "Devoluciones en Ventas");
  const auto& tipos = f->combo("CboCom").items();
  ASSERT_EQ(tipos.size(), 2u);
  // Shown as laid out and read back so: the name's first 60 characters at 9,
  // the numbering flag at 70.
  const auto& com = f->combo("CboCom");
  EXPECT_EQ(tipos[0], com.code(0));
  EXPECT_EQ(tipos[1], com.code(1));
  EXPECT_EQ(tipos[0].substr(0, 27), "DM    | Devoluciones a mano");
  EXPECT_EQ(tipos[0].substr(27, 42), std::string(42, ' '));
  EXPECT_EQ(tipos[1].substr(8, 61), "Devoluciones numeradas " + std::string(37, 'x') + " ");
  EXPECT_EQ(com.code(0)[69], '0');
  EXPECT_EQ(com.code(1)[69], '1');
  // The invoice's branch, centre, project, zone and seller in plain boxes.
  for (const char* c : {"TxtSuc", "TxtCen", "TxtProy", "TxtZon", "Txtven"}) {
    EXPECT_FALSE(f->text(c).readOnly()) << c;
    EXPECT_TRUE(f->text(c).tabStop()) << c;
  }
  ASSERT_EQ(f->combo("CboPuc").items().size(), 1u);
  // Shown as laid out: the name, the code at 62 and the marks at 100 and 101.
  const std::string puc = f->combo("CboPuc").code(0);
  EXPECT_EQ(f->combo("CboPuc").items()[0], puc);
  EXPECT_EQ(puc.substr(0, 22), "Proveedores nacionales");
  EXPECT_EQ(puc.substr(61, 6), "220505");
  EXPECT_EQ(puc.substr(67, 32), std::string(32, ' '));
  EXPECT_EQ(puc.substr(99), "00");
  EXPECT_EQ(f->text("TXTDIA").text(), "15");
  EXPECT_TRUE(f->text("TXTDIA").readOnly());
  EXPECT_TRUE(f->text("TXTDIA").transparent());
  EXPECT_EQ(linkageFrmmovcap().id.value(), 0u);
}

// The form as it is laid out: the working controls out of sight, the row
// labels' picture, the frames, the grids' alignments (titles centred, but
// "tipo"'s), and TxtNum transparent while the type numbers itself.
TEST_F(FrmDevComprTest, TheFormHoldsItsControlsAndAlignsItsGrids) {
  auto f = h.open<FRMDEVCOMPR>();
  const auto& dde = f->get<forms::DataExchange>("CmDDE1");
  EXPECT_EQ(dde.kind(), forms::Kind::DataExchange);
  EXPECT_FALSE(dde.visible());
  EXPECT_EQ(f->text("TxtCosUni").toolTip(), "Costo unitario de compra");
  EXPECT_EQ(f->text("TxtCosUni").picture(), "zzz,zzz,zzz,zz9.99");
  for (const char* n : {"TxtCosUni", "LstBorrar", "LblRowEdit"})
    EXPECT_FALSE(f->control(n).visible()) << n;
  for (const char* n : {"LblRow", "LblRowEdit", "LblIdDet"})
    EXPECT_EQ(f->label(n).picture(), "ZZZ,ZZ9") << n;
  for (const char* n :
       {"CmShape2", "CmShape3", "CmShape4", "CmShape6", "CmShape7", "CmShape8", "CmShape9"})
    EXPECT_NE(f->find(n), nullptr) << n;
  // The identification's frame holds the voucher's type, number and date.
  const forms::Control& marco = f->shape("CmShape1");
  for (const char* n : {"CboCom", "TxtNum", "TXTDIA"}) {
    const forms::Control& c = f->control(n);
    EXPECT_TRUE(c.top() >= marco.top() && c.top() + c.height() <= marco.top() + marco.height() &&
                c.left() >= marco.left() && c.left() + c.width() <= marco.left() + marco.width())
        << n;
  }
  EXPECT_EQ(f->text("TxtDate").text(), "2024/04/01");
  EXPECT_TRUE(f->check("ChkNumAuto").enabled());
  for (const char* n : {"TXTSUBTOT", "TXTTOTIVA", "TxtRf", "TxtRfv", "TxtRfC", "TxtTOTAL"})
    EXPECT_FALSE(f->text(n).readOnly()) << n;
  const forms::Grid& g = f->grid("TABMOV");
  const struct {
    int col;
    forms::Align a;
  } columnas[] = {{0, forms::Align::Right},    {1, forms::Align::Left},
                  {2, forms::Align::Center},   {5, forms::Align::Right},
                  {7, forms::Align::General},  {9, forms::Align::Left},
                  {12, forms::Align::Left},    {13, forms::Align::Center},
                  {18, forms::Align::General}, {24, forms::Align::Center}};
  for (const auto& c : columnas) {
    EXPECT_EQ(g.colAlignment(c.col), c.a) << c.col;
    EXPECT_EQ(g.cellAlignment(0, c.col), forms::Align::Center) << c.col;
  }
  const forms::Grid& v = f->grid("VsFlexContab");
  EXPECT_EQ(v.colAlignment(0), forms::Align::Left);
  EXPECT_EQ(v.cellAlignment(0, 0), forms::Align::Center);
  EXPECT_EQ(v.colAlignment(1), forms::Align::General);
  EXPECT_EQ(v.cellAlignment(0, 1), forms::Align::General);
  hl::chooseIndex(*f, "CboCom", 1);
  EXPECT_TRUE(f->text("TxtNum").transparent());
  hl::chooseIndex(*f, "CboCom", 0);
  EXPECT_FALSE(f->text("TxtNum").transparent());
}

// The menus stand on the form's menu bar, where a person opens them: F7
// searches the supplier box's master as "Buscar en Maestros" does, and
// Archivo, Salir leaves a return with nothing captured.
TEST_F(FrmDevComprTest, TheMenusStandOnTheBarAndF7SearchesTheSupplier) {
  auto f = h.open<FRMDEVCOMPR>();
  EXPECT_EQ(teskal::testing::menusSinBarra(*f), std::vector<std::string>{});
  hl::chooseIndex(*f, "CboCom", 1);
  // The search takes the year shown, which becomes the return's too: the
  // supplier's invoices are then those of 2030 (2029 has no tables).
  hl::focus(*f, "TXTANO");
  hl::type(*f, "TXTANO", "2030");
  int veces = 0;
  h.standIn("SEEKFORM", "SEEKFORM", [&veces] {
    auto form = std::make_unique<forms::Form>("SEEKFORM");
    form->on(forms::Event::Opened, [&veces] {
      ++veces;
      seekformSalida().nit = 800100200;
      seekformSalida().nombre = "Elegido";
    });
    return form;
  });
  hl::focus(*f, "TxtIDCliente");
  hl::press(*f, forms::vk::kF7);
  EXPECT_EQ(veces, 1);
  EXPECT_EQ(seekformEntrada().ano.value(), 2030u);
  EXPECT_EQ(f->text("TxtIDCliente").value().toInt64(), 800100200);
  EXPECT_EQ(f->label("LblNomProvee").caption(), "Elegido");
  hl::focus(*f, "TxtConcepto");
  ASSERT_EQ(f->combo("CboFac").items().size(), 1u);
  EXPECT_EQ(f->combo("CboFac").items()[0].substr(0, 10), "FV    A-10");
  hl::focus(*f, "TxtIDCliente");
  // Closed without a choice, the search's empty answer is written: 0 and no
  // name.
  h.standIn("SEEKFORM", "SEEKFORM", [&veces] {
    auto form = std::make_unique<forms::Form>("SEEKFORM");
    form->on(forms::Event::Opened, [&veces] { ++veces; });
    return form;
  });
  hl::press(*f, forms::vk::kF7);
  EXPECT_EQ(veces, 2);
  EXPECT_EQ(f->text("TxtIDCliente").value().toInt64(), 0);
  EXPECT_EQ(f->label("LblNomProvee").caption(), "");
  hl::menu(*f, "MNU-SALIR");
  EXPECT_FALSE(f->isOpen());
}

// The year and month boxes have no check of their own: a month too short for
// the day is left without a word (the day's own check is on leaving the day).
// A list that cannot be read ends the opening after its message: the capture
// is not started anew.
TEST_F(FrmDevComprTest, AFailedListEndsTheOpening) {
  root().execute("RENAME TABLE mae_puc TO mae_puc_aparte");
  struct Devuelta {
    data::Connection& c;
    ~Devuelta() { c.execute("RENAME TABLE mae_puc_aparte TO mae_puc"); }
  } devuelta{root()};
  linkageFrmmovcap().id = 5;
  auto f = h.open<FRMDEVCOMPR>();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método Abrir Forma", 0), 0u)
      << h.messages[0].text;
  EXPECT_EQ(linkageFrmmovcap().id.value(), 5u);
  EXPECT_NE(f->focused(), &f->control("CboCom"));
}

TEST_F(FrmDevComprTest, LeavingTheMonthChecksNoDay) {
  linkageFrmmovcap().fecha = 20310331;
  auto f = h.open<FRMDEVCOMPR>();
  hl::chooseIndex(*f, "CboCom", 1);
  hl::focus(*f, "TXTMES");
  const auto antes = h.messages.size();
  hl::type(*f, "TXTMES", "4");
  hl::focus(*f, "TxtConcepto");
  EXPECT_EQ(h.messages.size(), antes);
  f->close();
}

TEST_F(FrmDevComprTest, TheInvoiceListCoversTwoYearsAndSkipsAYearWithoutTables) {
  // Both years in one order, the server's: a number in small letters among the
  // capitals, where a comparison of bytes would put it last.
  compra(2030, 800100200, "FV", "a-06", "2030-12-01", "Activo");
  auto f = abrir("DV", 800100200, "none");
  std::vector<std::string> numeros;
  for (const auto& e : f->combo("CboFac").items()) numeros.push_back(e.substr(0, 35));
  EXPECT_EQ(numeros,
            (std::vector<std::string>{
                "FV    A-05               2031/03/01", "FV    a-06               2030/12/01",
                "FV    A-10               2030/11/20", "FV    A-77               2031/03/02"}));
  // The header's id shown after the date, in its ten digits, as read back.
  const std::string e = f->combo("CboFac").items()[3];
  EXPECT_EQ(e, f->combo("CboFac").code(3));
  ASSERT_EQ(e.size(), 46u);
  EXPECT_EQ(std::stoll(e.substr(36)), cab_);
  f->close();
  // 2040 has no tables: the 2041 invoice alone, and no message.
  linkageFrmmovcap().fecha = 20410110;
  const auto antes = h.messages.size();
  auto g = abrir("DV", 800100200, "B-01");
  EXPECT_EQ(g->combo("CboFac").items().size(), 1u);
  EXPECT_EQ(h.messages.size(), antes);
  // A header-only invoice gives no row.
  f = abrir("DV", 800100200, "A-05");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
}

TEST_F(FrmDevComprTest, LoadingAnInvoiceGivesARowPerLotAndSerialAndCopiesItsHeader) {
  auto f = abrir();
  const forms::Grid& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 9);
  const struct {
    int fila;
    const char* cod;
    const char* facturada;
    const char* unitario;
    const char* total;
    const char* lote;
    const char* venc;
    const char* serie;
  } filas[] = {
      {1, "P1", "10.000", "119000.00", "1190000.00", "", "20310302", ""},
      {2, "PS", "2.000", "100000.00", "200000.00", "", "20310302", "SER-A"},
      {3, "PS", "2.000", "100000.00", "200000.00", "", "20310302", "SER-B"},
      {4, "PL", "4.000", "10000.00", "60000.00", "L1", "20320630", ""},
      {5, "PL", "2.000", "10000.00", "60000.00", "L2", "20320731", ""},
      {8, "P1", "0.000", "0.00", "0.00", "", "20310302", ""},
  };
  for (const auto& k : filas) {
    SCOPED_TRACE(k.fila);
    EXPECT_EQ(g.textMatrix(k.fila, 1), k.cod);
    EXPECT_EQ(g.value(k.fila, 5).toString(3), k.facturada);
    EXPECT_EQ(g.value(k.fila, 6).toString(3), "0.000");
    EXPECT_EQ(g.value(k.fila, 8).toString(2), k.unitario);
    EXPECT_EQ(g.value(k.fila, 11).toString(2), k.total);
    EXPECT_EQ(g.textMatrix(k.fila, 12), k.lote);
    EXPECT_EQ(g.textMatrix(k.fila, 13), k.venc);
    EXPECT_EQ(g.textMatrix(k.fila, 18), k.serie);
  }
  EXPECT_EQ(g.textMatrix(2, 19), "Bosch");
  EXPECT_EQ(g.textMatrix(2, 23), "2030");
  EXPECT_EQ(g.textMatrix(1, 17), "240802");
  for (const auto& [caja, valor] :
       {std::pair{"TxtSuc", "01"}, {"TxtCen", "C1"}, {"TxtProy", "PR1"}, {"TxtZon", "Z1"}})
    EXPECT_EQ(f->text(caja).text(), valor) << caja;
  EXPECT_EQ(f->text("Txtven").value().toInt64(), 79123456);
  // Its own voucher's line, another document's and another module's two.
  EXPECT_EQ(f->retencionesFuente(), 4);
  // Moving onto a row names its product, lot and warehouse.
  hl::clickCell(*f, "TABMOV", 4, 6);
  EXPECT_EQ(f->label("LblRow").caption(), "4");
  EXPECT_EQ(f->label("LblIdDet").caption(), "L1");
  EXPECT_EQ(f->label("LblNomArt").caption(), "Pintura");
  EXPECT_EQ(f->label("LblNomBod").caption(), "Norte");
  EXPECT_EQ(f->grid("VsFlexContab").rows(), 1);
  EXPECT_EQ(totales(*f), std::vector<std::string>(6, "0.00"));
}

TEST_F(FrmDevComprTest, QuantityEditsAreBoundedByTheInvoicedQuantity) {
  const struct {
    const char* tecleado;
    const char* queda;
    const char* total;
    bool aviso;
  } casos[] = {{"3", "3.000", "357000.00", false},   {"10", "10.000", "1190000.00", false},
               {"12", "10.000", "1190000.00", true}, {"-2", "-2.000", "-238000.00", false},
               {"0", "0.000", "0.00", false},        {"1.5", "1.500", "178500.00", false}};
  auto f = abrir();
  for (const auto& k : casos) {
    SCOPED_TRACE(k.tecleado);
    const auto antes = h.messages.size();
    devolver(*f, 1, k.tecleado);
    EXPECT_EQ(f->grid("TABMOV").value(1, 6).toString(3), k.queda);
    EXPECT_EQ(f->grid("TABMOV").value(1, 11).toString(2), k.total);
    ASSERT_EQ(h.messages.size(), antes + (k.aviso ? 1 : 0));
    if (k.aviso) {
      EXPECT_EQ(h.messages.back().text,
                "La cantidad a devolver debeser menor o igual a la cantidad facturada");
      EXPECT_EQ(h.messages.back().title, "Teskal - Valida Entrada");
    }
  }
  // A serial's row sends back its one unit, though it shows its line's two.
  devolver(*f, 2, "2");
  EXPECT_EQ(f->grid("TABMOV").value(2, 6).toString(3), "1.000");
  EXPECT_EQ(h.messages.back().text,
            "La cantidad a devolver debeser menor o igual a la cantidad facturada");
  // Only the returned quantity can be edited.
  const auto abre = [&](int fila, int col) {
    try {
      return hl::openCell(*f, "TABMOV", fila, col);
    } catch (const std::logic_error&) {
      return false;
    }
  };
  EXPECT_FALSE(abre(1, 5));
  EXPECT_FALSE(abre(0, 6)) << "the title row";
  EXPECT_TRUE(abre(1, 6));
}

// Only the invoiced quantity bounds a row: what earlier returns against the
// same invoice sent back neither lowers it in the grid nor refuses the save.
TEST_F(FrmDevComprTest, EarlierReturnsLeaveTheInvoicedQuantityAsTheBound) {
  auto tarde = abrir();
  auto f = abrir();
  devolver(*f, 1, "8");
  hl::chooseIndex(*f, "CboPuc", 0);
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen()) << h.messages.back().text;

  auto g = abrir();
  const struct {
    const char* tecleado;
    const char* queda;
    bool aviso;
  } casos[] = {{"10", "10.000", false}, {"11", "10.000", true}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.tecleado);
    const auto antes = h.messages.size();
    devolver(*g, 1, k.tecleado);
    EXPECT_EQ(g->grid("TABMOV").value(1, 6).toString(3), k.queda);
    ASSERT_EQ(h.messages.size(), antes + (k.aviso ? 1 : 0));
    if (k.aviso) {
      EXPECT_EQ(h.messages.back().text,
                "La cantidad a devolver debeser menor o igual a la cantidad facturada");
    }
  }
  g->close();

  devolver(*tarde, 1, "5");
  hl::chooseIndex(*tarde, "CboPuc", 0);
  hl::click(*tarde, "CMD-SALVAR");
  EXPECT_FALSE(tarde->isOpen()) << h.messages.back().text;
  EXPECT_EQ(devolucionesGrabadas(), 2u);
}

TEST_F(FrmDevComprTest, AccountingGridAndTotalsBySupplierAndWithholding) {
  const std::vector<std::string> comun = {
      "143505 ST 0.00 0.000 238000.00", "240802 IV 238000.00 19.000 45220.00",
      "236540 RF 238000.00 2.500 5950.00", "236740 RV 238000.00 2.850 6783.00",
      "236801 RC 238000.00 0.966 2285.00"};
  const struct {
    const char* caso;
    long long nit;
    int rf;  // "RF" lines of the purchase's voucher
    std::vector<std::string> totales;
    const char* iva;
    const char* rte;
  } casos[] = {
      {"común",
       800100200,
       1,
       {"238000.00", "45220.00", "5950.00", "6783.00", "2285.00", "268202.00"},
       "45220.00",
       "5950.00"},
      // The regime does not change a return: the invoice's taxes go back.
      {"simplificado",
       800300400,
       1,
       {"238000.00", "45220.00", "5950.00", "6783.00", "2285.00", "268202.00"},
       "45220.00",
       "5950.00"},
      {"sin retención en la compra",
       800100200,
       0,
       {"238000.00", "45220.00", "0.00", "0.00", "0.00", "283220.00"},
       "45220.00",
       "0.00"},
      {"exento de IVA",
       900900900,
       1,
       {"238000.00", "0.00", "5950.00", "6783.00", "2285.00", "222982.00"},
       "0.00",
       "5950.00"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    root().execute("UPDATE movinv_cab_2031 SET cab_nit = ? WHERE cab_id = ?", {k.nit, cab_});
    root().execute(
        "UPDATE movctb_det_2031 d JOIN movctb_cab_2031 c ON c.id = d.mov_id SET "
        "d.lmov_tiplin = ? WHERE c.mov_origen_id = ?",
        {k.rf ? "RF" : "det", cab_});
    auto f = abrir("DV", k.nit);
    devolver(*f, 1, "2");
    const auto g = contable(*f);
    ASSERT_EQ(g.size(), 5u);
    EXPECT_EQ(g[0], comun[0]);
    EXPECT_EQ(g[1].substr(0, 26), comun[1].substr(0, 26));
    EXPECT_EQ(g[1].substr(g[1].rfind(' ') + 1), k.iva);
    EXPECT_EQ(g[2].substr(g[2].rfind(' ') + 1), k.rte);
    EXPECT_EQ(totales(*f), k.totales);
    // Below the threshold (1,000,000) the withholding still applies.
    EXPECT_EQ(f->grid("VsFlexContab").value(3, 3).toString(2), "1000000.00");
    f->close();
  }
}

TEST_F(FrmDevComprTest, LinesMergeByAccountAndKindTheVatWithholdingByRate) {
  auto f = abrir();
  devolver(*f, 1, "2");  // 238,000 at 19 %
  // 10,000 at 5 %, same VAT account: one VAT line at the first row's rate;
  // the VAT withholding keeps a line per rate.
  devolver(*f, 4, "1");
  EXPECT_EQ(contable(*f), (std::vector<std::string>{
                              "143505 ST 0.00 0.000 248000.00",
                              "240802 IV 248000.00 19.000 47120.00",
                              "236540 RF 248000.00 2.500 6200.00",
                              "236740 RV 238000.00 2.850 6783.00",
                              "236801 RC 248000.00 0.966 2381.00",
                              "236740 RV 10000.00 0.750 75.00",
                          }));
  // A total that includes its VAT is taken without it.
  devolver(*f, 4, "0");
  hl::setup::cell(f->grid("TABMOV"), 1, 14, 1);  // the purchase line's VAT-included mark
  devolver(*f, 1, "1");
  EXPECT_EQ(contable(*f)[0], "143505 ST 0.00 0.000 100000.00");
  EXPECT_EQ(contable(*f)[1].substr(0, 26), "240802 IV 100000.00 19.000");
}

// An edit takes out what its row fed and puts in what it feeds now: the
// grid is the one a build from the first row on gives, whatever the order of
// the edits (lines by the first row feeding them), a line gone with its last
// row, and the totals with it.
TEST_F(FrmDevComprTest, EditsInAnyOrderLeaveTheGridABuildFromEveryRowGives) {
  auto f = abrir();
  devolver(*f, 4, "1");
  devolver(*f, 1, "2");
  EXPECT_EQ(contable(*f), (std::vector<std::string>{
                              "143505 ST 0.00 0.000 248000.00",
                              "240802 IV 248000.00 19.000 47120.00",
                              "236540 RF 248000.00 2.500 6200.00",
                              "236740 RV 238000.00 2.850 6783.00",
                              "236801 RC 248000.00 0.966 2381.00",
                              "236740 RV 10000.00 0.750 75.00",
                          }));
  devolver(*f, 1, "0");
  EXPECT_EQ(contable(*f), (std::vector<std::string>{
                              "143505 ST 0.00 0.000 10000.00",
                              "240802 IV 10000.00 5.000 500.00",
                              "236540 RF 10000.00 2.500 250.00",
                              "236740 RV 10000.00 0.750 75.00",
                              "236801 RC 10000.00 0.966 96.00",
                          }));
  EXPECT_EQ(totales(*f), (std::vector<std::string>{"10000.00", "500.00", "250.00", "75.00", "96.00",
                                                   "10079.00"}));
  const struct {
    int fila;
    const char* cantidad;
  } pasos[] = {{2, "1"}, {6, "1"}, {5, "2"}, {1, "3"}, {4, "0"}, {2, "0"}, {6, "0"}, {5, "0"}};
  for (const auto& p : pasos) {
    SCOPED_TRACE(std::to_string(p.fila) + " <- " + p.cantidad);
    devolver(*f, p.fila, p.cantidad);
    const auto grilla = contable(*f);
    const auto suma = totales(*f);
    f->CONTABILIZAR_DEVOLUCION();
    f->TOTALIZAR_COMPROBANTE();
    EXPECT_EQ(grilla, contable(*f));
    EXPECT_EQ(suma, totales(*f));
  }
  EXPECT_EQ(contable(*f).size(), 5u);  // row 1 alone
}

TEST_F(FrmDevComprTest, AProductWithoutParametersGetsBlankAccountsAndOneMessage) {
  auto f = abrir();
  devolver(*f, 1, "1");
  const auto antes = h.messages.size();
  devolver(*f, 7, "1");  // no family: no parameters
  ASSERT_EQ(h.messages.size(), antes + 1);
  EXPECT_EQ(h.messages.back().text,
            "Este producto no tiene cuenta para devoluciones en compras. Revisar Familia, Grupo "
            "o Subgrupo del producto devuelto.");
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida cuentas contables del producto");
  // It does not borrow the product before it: its own blank lines.
  const auto g = contable(*f);
  ASSERT_EQ(g.size(), 9u);
  EXPECT_EQ(g[5], " ST 0.00 0.000 1000.00");
  EXPECT_EQ(g[6].substr(0, 4), " RF ");
  // Every edit builds the grid again from every row, and each build tells it
  // once while a returned row lacks the account: another product's row
  // edited tells it again, and a second product without it, which merges
  // into the blank line, once more, not twice.
  const auto antes2 = h.messages.size();
  devolver(*f, 1, "2");
  EXPECT_EQ(h.messages.size(), antes2 + 1);
  devolver(*f, 6, "1");
  EXPECT_EQ(h.messages.size(), antes2 + 2);
  EXPECT_EQ(contable(*f)[5], " ST 0.00 0.000 6000.00");
  f->close();
  // A blank goods line made by a row worth nothing is not told, and a
  // product without the account merging into it later is silent too.
  auto g2 = abrir();
  const auto antes3 = h.messages.size();
  devolver(*g2, 6, "-1");
  devolver(*g2, 7, "1");
  EXPECT_EQ(h.messages.size(), antes3) << h.messages.back().text;
}

TEST_F(FrmDevComprTest, EachSaveCheckRefusesAndWritesNothing) {
  const struct {
    const char* caso;
    void (*preparar)(FRMDEVCOMPR&);
    const char* foco;
  } casos[] = {
      // No type chosen, which the list once chosen does not offer; the save checks it still.
      {"sin comprobante", [](FRMDEVCOMPR& f) { hl::setup::listIndex(f.combo("CboCom"), -1); },
       "CboCom"},
      // Leaving the supplier box with 0 refuses it there ("** No Existe el
      // Tercero **") and gives the focus back; the save's check refuses too.
      {"sin proveedor", [](FRMDEVCOMPR& f) { hl::type(f, "TxtIDCliente", "0"); }, "TxtIDCliente"},
      {"cantidades que se anulan",
       [](FRMDEVCOMPR& f) {
         EXPECT_TRUE(hl::editCell(f, "TABMOV", 2, 6, "1"));
         // A negative quantity typed is taken as 0: the save checks the sum still.
         hl::setup::cell(f.grid("TABMOV"), 3, 6, -1);
       },
       "TABMOV"},
      {"0.0004 cuenta como cero",
       [](FRMDEVCOMPR& f) { EXPECT_TRUE(hl::editCell(f, "TABMOV", 2, 6, "0.0004")); }, "TABMOV"},
      {"sin cuenta por pagar",
       [](FRMDEVCOMPR& f) { EXPECT_TRUE(hl::editCell(f, "TABMOV", 2, 6, "1")); }, "CboPuc"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    auto f = abrir();
    if (std::string(k.caso) != "sin cuenta por pagar") hl::chooseIndex(*f, "CboPuc", 0);
    k.preparar(*f);
    hl::click(*f, "CMD-SALVAR");
    ASSERT_FALSE(h.messages.empty());
    EXPECT_EQ(h.messages.back().text, kFaltan);
    EXPECT_EQ(h.messages.back().title, "Teskal - Valida Captura de Registros en Inventario");
    ASSERT_NE(f->focused(), nullptr);
    EXPECT_EQ(f->focused()->name(), k.foco);
    EXPECT_TRUE(f->isOpen());
    EXPECT_TRUE(f->pictureButton("CMD-SALVAR").enabled());
    EXPECT_EQ(devolucionesGrabadas(), 0u);
    f->close();
  }
}

TEST_F(FrmDevComprTest, ASaveStoresTheReturnNegatedWithItsVoucherAndPrintsIt) {
  teskal::testing::ImpresionesDePrueba impresion;
  auto f = abrir();
  devolver(*f, 1, "2");
  devolver(*f, 2, "1");
  devolver(*f, 4, "2.5");
  hl::chooseIndex(*f, "CboPuc", 0);
  const std::string total = f->text("TxtTOTAL").value().toString(2);
  hl::menu(*f, "MNU-SALVAR");
  ASSERT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages.back().text);
  EXPECT_EQ(f->numeroGrabado(), "57");
  // The number is the save's own: the number box keeps what the type left.
  EXPECT_EQ(f->text("TxtNum").text(), "");
  EXPECT_EQ(uno("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'DV'"), "58");
  const std::string cab = std::to_string(f->cabGrabada());
  // The return's rows are in its header, lines, serials, lots, the lines'
  // values and its voucher, and in no other table of the schema.
  EXPECT_EQ(teskal::testing::filasEnElEsquema(root(), 2031, f->cabGrabada()),
            (std::vector<std::string>{"movinv_det_2031", "movinv_lot_2031", "movinv_ser_2031",
                                      "movinv_ven_2031", "movinv_cab_2031", "movctb_cab_2031"}));
  EXPECT_EQ(uno("SELECT CONCAT_WS('|', empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_comenta, "
                "cab_ctrl_doc, cab_ctrl_num, cab_ctrl_ven, cab_suc, cab_cen, cab_proy, cab_zon, "
                "cab_ven, cab_elaboro, cab_reviso, cab_aprobo, cab_estado, crea_usuario, "
                "modif_usuario, TIME(crea_fecha) = 0 AND modif_fecha = crea_fecha, cab_hor IS NOT "
                "NULL) FROM movinv_cab_2031 "
                "WHERE cab_id = " +
                cab),
            "1|DV|57|2031-03-15|800100200|" + f->text("TxtConcepto").text() +
                "|FV|A-77|2031-03-15|01|C1|PR1|Z1|79123456|" + f->text("TxtElaboro").text() + "|" +
                f->text("TxtReviso").text() + "|" + f->text("TxtAprobo").text() + "|Activo|" +
                usuario_ + "|" + usuario_ + "|1|1");
  EXPECT_EQ(
      columna("SELECT CONCAT_WS('|', det_cod, det_bod, det_cantidad, det_cosuni, det_total, "
              "det_codiva, det_poriva, det_inciva, det_comenta, det_inv, det_ser, det_lot, "
              "det_cantidad_leg, crea_usuario = modif_usuario) FROM movinv_det_2031 WHERE "
              "cab_id = " +
              cab + " ORDER BY det_id"),
      (std::vector<std::string>{
          "P1|3|-2.0000|119000.0000|-238000.00|01|19.00|0|PRODUCTO DEVUELTO AL PROVEEDOR|1|0|0|"
          "0.0000|1",
          "PS|3|-1.0000|100000.0000|-100000.00|01|19.00|0|PRODUCTO DEVUELTO AL PROVEEDOR|1|1|0|"
          "0.0000|1",
          "PL|3|-2.5000|10000.0000|-25000.00|05|5.00|0|PRODUCTO DEVUELTO AL PROVEEDOR|1|0|1|"
          "0.0000|1"}));
  EXPECT_EQ(uno("SELECT CONCAT_WS('|', s.ser_serie, s.ser_marca, s.ser_anom) FROM "
                "movinv_ser_2031 s JOIN movinv_det_2031 d ON d.det_id = s.det_id WHERE "
                "d.det_cod = 'PS' AND s.cab_id = " +
                cab),
            "SER-A|Bosch|2031");
  EXPECT_EQ(uno("SELECT CONCAT_WS('|', lot_lote, lot_fecprod, lot_fecven, lot_cantidad) FROM "
                "movinv_lot_2031 WHERE cab_id = " +
                cab),
            "L1|2032-06-30|2032-06-30|2.5000");
  EXPECT_EQ(columna("SELECT CONCAT_WS('|', ven_mon, ven_valuni, ven_total, ven_concepto) FROM "
                    "movinv_ven_2031 WHERE cab_id = " +
                    cab + " ORDER BY det_id"),
            (std::vector<std::string>{"COP|119000.0000|238000.00|PRODUCTO DEVUELTO AL PROVEEDOR",
                                      "COP|100000.0000|100000.00|PRODUCTO DEVUELTO AL PROVEEDOR",
                                      "COP|10000.0000|25000.00|PRODUCTO DEVUELTO AL PROVEEDOR"}));
  const std::string mov =
      uno("SELECT id FROM movctb_cab_2031 WHERE mov_origen = 'dvc' AND mov_origen_id = " + cab);
  ASSERT_FALSE(mov.empty());
  EXPECT_EQ(uno("SELECT CONCAT_WS('|', mov_tipo, mov_num, mov_ter_id) FROM movctb_cab_2031 "
                "WHERE id = " +
                mov),
            "DV|57|800100200");
  EXPECT_EQ(columna("SELECT CONCAT_WS('|', TRIM(TRAILING '0' FROM lmov_cta), lmov_tiplin, "
                    "lmov_debito, lmov_credito, lmov_suc, lmov_ter) FROM movctb_det_2031 "
                    "WHERE mov_id = " +
                    mov + " ORDER BY lmov_orden"),
            (std::vector<std::string>{
                "220505|CXP|" + total + "|0.00|01|800100200",
                "143505|ST|0.00|363000.00|01|800100200", "240802|IV|0.00|68970.00|01|800100200",
                "23654|RF|9075.00|0.00|01|800100200", "23674|RV|9633.00|0.00|01|800100200",
                "236801|RC|3485.00|0.00|01|800100200", "23674|RV|188.00|0.00|01|800100200"}));
  EXPECT_EQ(uno("SELECT SUM(lmov_debito) - SUM(lmov_credito) FROM movctb_det_2031 WHERE "
                "mov_id = " +
                mov),
            "0.00");
  EXPECT_EQ(uno("SELECT CONCAT_WS('|', ldoc_tipdoc, ldoc_num) FROM movctb_doc_2031 WHERE "
                "mov_id = " +
                mov),
            "FV|A-77");
  EXPECT_EQ(uno("SELECT CONCAT_WS('|', lbas_base, lbas_por) FROM movctb_bas_2031 WHERE "
                "mov_id = " +
                mov),
            "363000.00|2.500");
  // Printed without a question: the return's lines reach the data file.
  const std::filesystem::path archivo = impresion.llamada();
  std::stringstream datos;
  datos << std::ifstream(archivo).rdbuf();
  EXPECT_NE(datos.str().find("P1"), std::string::npos) << archivo;
  EXPECT_NE(datos.str().find("PL"), std::string::npos) << archivo;
  // "KWX.exe ", the path and the window switch.
  EXPECT_EQ(impresion.argumentos(),
            (std::vector<std::string>{archivo.string(), "/ORUX:1000,1000,14000,10000"}));
}

// The payable account's code follows its name at character 62 and the marks
// at 100 and 101: an accented name, longer in bytes, still posts the return
// to the account chosen, and a
// name of the full 60 characters keeps them all.
TEST_F(FrmDevComprTest, AnAccentedPayableAccountNameStillPostsToItsCode) {
  const struct {
    const char* caso;
    std::string nombre;
    std::string visto;
  } casos[] = {
      {"sin tildes", "Proveedores nacionales", "Proveedores nacionales"},
      {"con tildes", "Proveedores Peña y Bogotá", "Proveedores Peña y Bogotá"},
      {"60 caracteres con tildes", std::string(57, 'x') + "ñáé", std::string(57, 'x') + "ñáé"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    root().execute("UPDATE mae_puc SET puc_nom = ? WHERE puc_cod LIKE '220505%'", {k.nombre});
    auto f = abrir();
    ASSERT_EQ(f->combo("CboPuc").items().size(), 1u);
    const std::string item = f->combo("CboPuc").code(0);
    EXPECT_EQ(common::posiciones(item, 1, 60), records::Text<60>(k.visto).str());
    EXPECT_EQ(common::posiciones(item, 62, 6), "220505");
    EXPECT_EQ(common::posiciones(item, 100, 2), "00");
    devolver(*f, 1, "1");
    hl::chooseIndex(*f, "CboPuc", 0);
    hl::menu(*f, "MNU-SALVAR");
    ASSERT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages.back().text);
    const std::string cab = std::to_string(f->cabGrabada());
    EXPECT_EQ(uno("SELECT TRIM(TRAILING '0' FROM d.lmov_cta) FROM movctb_det_2031 d JOIN "
                  "movctb_cab_2031 c ON c.id = d.mov_id WHERE c.mov_origen = 'dvc' AND "
                  "c.mov_origen_id = " +
                  cab + " AND d.lmov_tiplin = 'CXP'"),
              "220505");
  }
}

// A return's voucher posts under "dvc"; one an earlier save stored under
// "dcm" is still found by the desk, which names the document's vouchers by
// its type and number, and voided and deleted with it from a user's session.
TEST_F(FrmDevComprTest, TheVoucherPostsAsAReturnAndAnEarlierWordIsStillVoidedAndDeleted) {
  for (bool anular : {true, false}) {
    SCOPED_TRACE(anular ? "anular" : "eliminar");
    auto f = abrir();
    devolver(*f, 1, "1");
    hl::chooseIndex(*f, "CboPuc", 0);
    hl::menu(*f, "MNU-SALVAR");
    ASSERT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages.back().text);
    const std::uint32_t cab = f->cabGrabada();
    const std::string id = std::to_string(cab);
    EXPECT_EQ(uno("SELECT mov_origen FROM movctb_cab_2031 WHERE mov_origen_id = " + id +
                  " AND mov_tipo = 'DV'"),
              "dvc");
    root().execute(
        "UPDATE movctb_cab_2031 SET mov_origen = 'dcm' WHERE mov_origen_id = ? AND "
        "mov_tipo = 'DV'",
        {static_cast<long long>(cab)});
    data::Connection sesion(conexionAdo().texto.trimmed());
    data::runUnitOfWork(sesion, [&](data::Transaction& tx) {
      const auto doc = common::documentoDelEscritorio(1, 2031, cab, usuario_);
      std::string paso;
      EXPECT_TRUE(anular ? common::anularDocumento(tx, doc, paso)
                         : common::eliminarDocumento(tx, doc, paso));
    });
    EXPECT_EQ(uno("SELECT IFNULL(MAX(mov_estado), 'ninguno') FROM movctb_cab_2031 "
                  "WHERE mov_origen = 'dcm' AND mov_origen_id = " +
                  id),
              anular ? "Anulado" : "ninguno");
  }
}

// A concept longer than the voucher's columns is refused naming the field,
// never cut: nothing is stored.
TEST_F(FrmDevComprTest, AConceptTooLongForTheVoucherIsRefusedNamingTheField) {
  auto f = abrir();
  hl::focus(*f, "TxtConcepto");
  hl::type(*f, "TxtConcepto", std::string(150, 'c'));
  devolver(*f, 1, "2");
  hl::chooseIndex(*f, "CboPuc", 0);
  hl::click(*f, "CMD-SALVAR");
  ASSERT_TRUE(f->isOpen());
  EXPECT_NE(h.messages.back().text.find("Concepto"), std::string::npos) << h.messages.back().text;
  EXPECT_EQ(devolucionesGrabadas(), 0u);
  EXPECT_EQ(uno("SELECT COUNT(*) FROM movctb_cab_2031 WHERE mov_origen = 'dvc'"), "0");
  f->close();
}

TEST_F(FrmDevComprTest, AFailedSaveLeavesNothingAndTheCounterAsItWas) {
  const struct {
    const char* caso;
    void (*preparar)(data::Connection&);
    const char* mensaje;
  } casos[] = {
      {"cuenta rechazada",
       [](data::Connection& c) {
         c.execute("DELETE FROM mae_puc WHERE puc_cod = RPAD('236540', 20, '0')");
       },
       "Cuenta 236540: ** No Existe la Cuenta **"},
      {"mes bloqueado",
       [](data::Connection& c) {
         c.execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_mar) VALUES (1, 2031, 1)");
       },
       ""},
      {"falla tras las líneas",
       [](data::Connection& c) {
         c.execute(
             "CREATE TRIGGER prueba_falla_devolucion BEFORE INSERT ON movctb_cab_2031 FOR "
             "EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
       },
       "Se generó error en el Método CONTABILIZAR-FORMA-D-  Error Id. falla de prueba"},
      // The header's insert is named by the last column its step set.
      {"falla del encabezado",
       [](data::Connection& c) {
         c.execute(
             "CREATE TRIGGER prueba_falla_devolucion BEFORE INSERT ON movinv_cab_2031 FOR "
             "EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
       },
       "Se generó error en el Método modif_usuario       -  Error Id. falla de prueba"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    auto f = abrir();
    devolver(*f, 1, "2");
    devolver(*f, 4, "1");
    hl::chooseIndex(*f, "CboPuc", 0);
    k.preparar(root());
    hl::click(*f, "CMD-SALVAR");
    ASSERT_TRUE(f->isOpen());
    if (*k.mensaje) {
      EXPECT_EQ(h.messages.back().text.rfind(k.mensaje, 0), 0u) << h.messages.back().text;
    } else {
      EXPECT_EQ(h.messages.back().text, "El período 2031/03 está bloqueado");
    }
    EXPECT_FALSE(f->pictureButton("CMD-SALVAR").enabled());
    EXPECT_EQ(devolucionesGrabadas(), 0u);
    EXPECT_EQ(uno("SELECT COUNT(*) FROM movinv_det_2031 WHERE det_cantidad < 0"), "0");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM movinv_ven_2031"), "0");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM movctb_cab_2031 WHERE mov_origen = 'dvc'"), "0");
    EXPECT_EQ(uno("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'DV'"), "57");
    f->close();
    root().execute("DROP TRIGGER IF EXISTS prueba_falla_devolucion");
    root().execute("DELETE FROM movctb_bloqueo");
    root().execute(
        "INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_por, puc_base, "
        "puc_bp) VALUES (1, 2031, RPAD('236540', 20, '0'), 'Retefuente', 2.5, 1000000, 1)");
  }

  // With the button off, the menu's entry saves once the fault is gone.
  auto f = abrir();
  devolver(*f, 1, "2");
  hl::chooseIndex(*f, "CboPuc", 0);
  root().execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_mar) VALUES (1, 2031, 1)");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_TRUE(f->isOpen());
  EXPECT_THROW(hl::click(*f, "CMD-SALVAR"), std::logic_error);
  root().execute("DELETE FROM movctb_bloqueo");
  hl::menu(*f, "MNU-SALVAR");
  EXPECT_FALSE(f->isOpen()) << h.messages.back().text;
  EXPECT_EQ(devolucionesGrabadas(), 1u);
  EXPECT_EQ(uno("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'DV'"), "58");
}

TEST_F(FrmDevComprTest, AHandNumberedTypeTakesTheTypedNumberOnce) {
  auto f = abrir("DM");
  devolver(*f, 1, "1");
  hl::chooseIndex(*f, "CboPuc", 0);
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen()) << h.messages.back().text;
  EXPECT_EQ(uno("SELECT cab_num FROM movinv_cab_2031 WHERE cab_tip = 'DM'"), "D-1");
  EXPECT_EQ(uno("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'DM'"), "1");
  auto g = abrir("DM");
  devolver(*g, 1, "1");
  hl::chooseIndex(*g, "CboPuc", 0);
  hl::click(*g, "CMD-SALVAR");
  ASSERT_TRUE(g->isOpen());
  // The stored return, which keeps the invoice's document, is not offered.
  EXPECT_EQ(g->combo("CboFac").items().size(), 3u);
  EXPECT_EQ(h.messages.back().text.rfind("El Tipo y Número de comprobante ya existe", 0), 0u);
  EXPECT_EQ(devolucionesGrabadas(), 1u);
}

TEST_F(FrmDevComprTest, AHandNumberedTypeLeftBlankIsStoredWithABlankNumber) {
  auto f = abrir("DM");
  hl::focus(*f, "TxtNum");
  hl::type(*f, "TxtNum", "");
  devolver(*f, 1, "1");
  hl::chooseIndex(*f, "CboPuc", 0);
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen()) << h.messages.back().text;
  EXPECT_EQ(columna("SELECT CONCAT('[', cab_num, ']') FROM movinv_cab_2031 WHERE cab_tip = 'DM'"),
            std::vector<std::string>{"[]"});
  EXPECT_EQ(uno("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'DM'"), "1");
}

}  // namespace
}  // namespace teskal::stock
