// The delivery monitor: a warehouse's day of lines to hand over and to put
// back, the marks, and the delivery slip, from an ordinary user's session.
#include "stock/escritorio/frmmonitor1.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/report_program_test.h"
#include "tests/support/session_test.h"

namespace teskal::stock {
namespace {

using namespace forms;
namespace hl = forms::headless;

class FrmMonitorTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    fixToday({2025, 3, 18});
    tablasDelAnio(2025);
    for (const char* t : {"mae_comprobantes", "mae_bodegas", "mae_productos", "mae_terceros",
                          "movinv_cab_2025", "movinv_det_2025"})
      root().execute(std::string("DELETE FROM ") + t);
    linkageEmpresa().codigo = 1;
    linkageEmpresa().nombre = "Comercial Andina";
    linkageOtrosEmpresa().nit = "900,123,456";
    linkageOtrosEmpresa().dv = 7;
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_fac_tiponot) "
        "VALUES (1, 'FV', 'Factura', 1, ''), (1, 'NC', 'Nota crédito', 0, 'C')");
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre, controlinv) VALUES (1, 1, 'Principal', "
        "1), (1, 12, 'Norte', 1), (1, 5, 'Sin control', 0), (2, 3, 'Otra', 1)");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_gru) VALUES "
        "(1, 'P1', 'Tornillo', 'G1'), (1, 'P2', 'Arandela', 'G2')");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (100, 'Cliente Uno'), "
        "(200, 'Vendedora Dos')");
    // 10 not validated, 11 validated, 12 annulled today, 13 another day, 20 a credit note.
    root().execute(
        "INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado, "
        "cab_nit, cab_ven, cab_bod2, modif_fecha) VALUES "
        "(10, 1, 'FV', '10', '2025-03-18', 'Activo', 100, 200, 0, NULL), "
        "(11, 1, 'FV', '11', '2025-03-18', 'Activo', 100, 200, 1, NULL), "
        "(12, 1, 'FV', '12', '2025-03-17', 'Anulado', 100, 200, 0, '2025-03-18 16:45:00'), "
        "(13, 1, 'FV', '13', '2025-03-17', 'Activo', 100, 200, 0, NULL), "
        "(20, 1, 'NC', '1', '2025-03-18', 'Activo', 100, 200, 0, '2025-03-18 09:00:00')");
    root().execute(
        "INSERT INTO movinv_det_2025 (det_id, cab_id, det_cod, det_bod, det_cantidad, "
        "det_recost, det_mon_devol) VALUES "
        "(1, 10, 'P1', 1, -2, 0, 0), (2, 10, 'P2', 1, -1234.5, 1, 0), (3, 10, 'P1', 12, -1, 0, 0), "
        "(4, 11, 'P1', 1, -3, 0, 0), (5, 11, 'P2', 1, -4, 1, 0), (6, 12, 'P1', 1, -5, 0, 0), "
        "(7, 13, 'P1', 1, -6, 0, 0), (8, 20, 'P2', 1, 0.25, 0, 0), (9, 20, 'P1', 1, 1, 0, 1)");
    signIn(uniqueId("ana"), "U");
    grant(uniqueId("ana"), "op", "4", "");
  }

  std::vector<std::string> columna(const Grid& g, int c) {
    std::vector<std::string> r;
    for (int f = 1; f < g.rows(); ++f) r.push_back(g.textMatrix(f, c));
    return r;
  }

  Form& abrir() {
    auto r = h.open("FrmMonitor1", "STOCKDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return *r.form;
  }
};

TEST_F(FrmMonitorTest, ListsTheDayOfAWarehouseAndMarksItsLines) {
  Form& f = abrir();
  EXPECT_EQ(f.left(), 87);
  EXPECT_EQ(f.top(), 75);
  EXPECT_FALSE(f.menu("Menu1").separator()) << "an item without caption";
  EXPECT_EQ(f.menu("Menu1").caption(), "");
  // The hidden control that starts the report program for the slip.
  EXPECT_EQ(f.control("CmDDE1").kind(), Kind::DataExchange);
  EXPECT_FALSE(f.control("CmDDE1").visible());
  EXPECT_EQ(f.control("CmDDE1").left(), 1145);
  EXPECT_EQ(f.control("CmDDE1").top(), 10);
  for (const char* n : {"VsFlexvbFac", "VsFlexvbDev"}) {
    const Grid& g = f.grid(n);
    EXPECT_EQ(g.font().name, "MS Shell Dlg") << n;
    for (int c = 0; c < g.cols(); ++c) EXPECT_EQ(g.cellAlignment(0, c), Align::Center) << n << c;
  }
  EXPECT_EQ(f.datePicker("FecFac").date(), Date::today());
  ASSERT_EQ(f.combo("CboBod").listCount(), 2) << "the company's controlled warehouses";
  // The name in 100 characters, ten blanks and the code at 111-119.
  EXPECT_EQ(f.combo("CboBod").list(1),
            std::string("Norte") + std::string(95, ' ') + std::string(10, ' ') + "000000012");
  Grid& fac = f.grid("VsFlexvbFac");
  Grid& dev = f.grid("VsFlexvbDev");
  using V = std::vector<std::string>;
  // Newest invoice first; a delivered line of a validated invoice leaves.
  EXPECT_EQ(columna(fac, 7), (V{"4", "1", "2"}));
  EXPECT_EQ(columna(fac, 3), (V{"FV-11", "FV-10", "FV-10"}));
  EXPECT_EQ(columna(fac, 5), (V{"Vendedora Dos", "Vendedora Dos", "Vendedora Dos"}));
  EXPECT_EQ(fac.value(3, 4), Decimal::fromString("1234.5"));
  EXPECT_EQ(fac.cellBackColor(1, 0), 0x004080) << "validated invoice";
  EXPECT_EQ(fac.cellForeColor(1, 0), 0xFFFFFF);
  EXPECT_EQ(fac.cellBackColor(3, 3), 0xEC9FC8) << "delivered line";
  // The credit note and the annulled invoice, a received line too, in the
  // colours of a delivered one: the returns list keeps a line while its
  // document is not validated, as the invoices list does.
  EXPECT_EQ(columna(dev, 7), (V{"8", "9", "6"}));
  EXPECT_EQ(dev.cellBackColor(2, 0), 0xEC9FC8);
  EXPECT_EQ(f.label("LBLROWS").caption(), "3");

  // Each fill draws its grid at 11 points over the designed 8.25, before any
  // cell is chosen; so does a change of the current cell.
  for (const Grid* g : {&fac, &dev}) EXPECT_EQ(g->font().size, 11);
  // Columns 5 to 7 in their formats.
  EXPECT_EQ(fac.colFormat(5), "#,###");
  EXPECT_EQ(fac.colFormat(6), "#,###");
  EXPECT_EQ(fac.colFormat(7), "#,###.##");
  EXPECT_EQ(f.combo("CboBod").dropDownHeight(), 158);
  for (const Grid* g : {&fac, &dev}) EXPECT_EQ(g->selectionMode(), Grid::SelectionMode::Free);
  hl::clickCell(f, "VsFlexvbDev", 1, 1);
  EXPECT_EQ(dev.font().size, 11);

  // Marks: the heading row does nothing; a data row updates its line.
  hl::clickCell(f, "VsFlexvbFac", 0, 1);
  h.popupChoices.push_back("mnuEntregado");
  hl::mouseUp(f, "VsFlexvbFac", mouse::kRight);
  data::Recordset n(root(), "SELECT COUNT(*) AS n FROM movinv_det_2025 WHERE det_recost = 1");
  EXPECT_EQ(n["n"].int64(), 2);
  n.close();
  hl::clickCell(f, "VsFlexvbFac", 2, 1);
  h.popupChoices.push_back("mnuEntregado");
  const std::size_t menus = h.popups.size();
  hl::mouseUp(f, "VsFlexvbFac", mouse::kLeft);
  EXPECT_EQ(h.popups.size(), menus) << "only the right button shows the menu";
  hl::mouseUp(f, "VsFlexvbFac", mouse::kRight);
  EXPECT_EQ(fac.textMatrix(2, 8), "1");
  EXPECT_EQ(fac.cellBackColor(2, 0), 0xEC9FC8);
  EXPECT_EQ(fac.row(), 2);
  EXPECT_EQ(fac.col(), 0) << "the colouring goes to the row's first cell";
  hl::clickCell(f, "VsFlexvbDev", 3, 1);
  h.popupChoices.push_back("mnuRecibido");
  hl::mouseUp(f, "VsFlexvbDev", mouse::kRight);
  data::Recordset m(root(),
                    "SELECT det_id FROM movinv_det_2025 WHERE det_recost = 1 OR det_mon_devol = 1 "
                    "ORDER BY det_id");
  V marcados;
  for (; !m.eof(); m.moveNext()) marcados.push_back(m["det_id"].str());
  EXPECT_EQ(marcados, (V{"1", "2", "5", "6", "9"}));
  m.close();
  hl::tick(f, "TimerMonitor");
  EXPECT_EQ(columna(dev, 7), (V{"8", "9", "6"}));
  EXPECT_EQ(dev.cellBackColor(3, 0), 0xEC9FC8);
  EXPECT_EQ(columna(fac, 7), (V{"4", "1", "2"})) << "an invoice not validated keeps its lines";

  // The timer switch, and a warehouse change that reloads all the same.
  hl::click(f, "cmdStop");
  EXPECT_FALSE(f.timer("TimerMonitor").enabled());
  EXPECT_EQ(f.button("cmdStop").backColor(), 0xFF0000);
  hl::chooseIndex(f, "CboBod", 1);
  EXPECT_EQ(columna(fac, 7), (V{"3"}));
  hl::click(f, "cmdStop");
  EXPECT_TRUE(f.timer("TimerMonitor").enabled());
  EXPECT_EQ(f.button("cmdStop").backColor(), 0x004000);

  // A year without tables: the standard message with the list's name.
  hl::pickDate(f, "FecFac", "2019/03/18");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_NE(h.messages.back().text.find("MOSTRAR-"), std::string::npos) << h.messages.back().text;
  EXPECT_EQ(fac.rows(), 1);
}

// A company without controlled warehouses lists no item: the lists are
// those of warehouse 0, the code's blank characters reading as 0.
TEST_F(FrmMonitorTest, WithoutAWarehouseItemTheListsAreOfWarehouseZero) {
  root().execute("UPDATE mae_bodegas SET controlinv = 0");
  root().execute("UPDATE movinv_det_2025 SET det_bod = 0 WHERE det_id IN (4, 9)");
  Form& f = abrir();
  EXPECT_EQ(f.combo("CboBod").listCount(), 0);
  EXPECT_EQ(columna(f.grid("VsFlexvbFac"), 7), std::vector<std::string>{"4"});
  EXPECT_EQ(columna(f.grid("VsFlexvbDev"), 7), std::vector<std::string>{"9"});
  EXPECT_EQ(f.grid("VsFlexvbFac").row(), 0);
}

// The marks are written by the kernel's operation, which checks the
// session's own user: without the stock module in the company a mark is
// refused with its reason and the line stays unmarked.
TEST_F(FrmMonitorTest, AUserWithoutTheStockModuleMarksNothing) {
  root().execute("DELETE FROM usu_permisos WHERE op_tipo = 'op'");
  Form& f = abrir();
  hl::clickCell(f, "VsFlexvbFac", 2, 1);
  h.popupChoices.push_back("mnuEntregado");
  hl::mouseUp(f, "VsFlexvbFac", mouse::kRight);
  ASSERT_FALSE(h.messages.empty());
  EXPECT_NE(h.messages.back().text.find("Su usuario no tiene permiso para marcar entregas en la "
                                        "empresa"),
            std::string::npos)
      << h.messages.back().text;
  EXPECT_EQ(f.grid("VsFlexvbFac").textMatrix(2, 8), "0");
  data::Recordset n(root(), "SELECT COUNT(*) AS n FROM movinv_det_2025 WHERE det_recost = 1");
  EXPECT_EQ(n["n"].int64(), 2);
}

// The slip starts the report program through the form's control on the
// data file's first 252 characters, and does not look at the start.
TEST_F(FrmMonitorTest, TheSlipStartsTheProgramOnTheNamesFirst252CharactersUnchecked) {
  teskal::testing::ImpresionesDePrueba impresion;
  // A temp folder deep enough that a data file's name takes 256 characters.
  teskal::testing::EntornoTemporal entorno;
  const std::string carpeta = impresion.carpeta().string() + "/";
  entorno.poner("TESKAL_TEMP_ROOT", carpeta + std::string(256 - 28 - carpeta.size(), 'r'));
  teskal::testing::carpetasCompartidas();
  Form& f = abrir();
  hl::clickCell(f, "VsFlexvbFac", 2, 1);
  h.popupChoices.push_back("mnuAlbaran");
  hl::mouseUp(f, "VsFlexvbFac", mouse::kRight);
  const std::string llamada = impresion.llamada().string();
  EXPECT_EQ(llamada.size(), 252u);
  EXPECT_TRUE(std::filesystem::is_regular_file(llamada + ".KWD")) << llamada;
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;

  entorno.poner("TESKAL_PROGRAM_FILES",
                teskal::testing::carpetaDeProgramas(impresion.carpeta() / "no-existe").string());
  h.popupChoices.push_back("mnuAlbaran");
  hl::mouseUp(f, "VsFlexvbFac", mouse::kRight);
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
}

TEST_F(FrmMonitorTest, PrintsTheSlipOfTheChosenInvoice) {
  teskal::testing::ImpresionesDePrueba impresion;
  // Accented names take their fields' widths in characters, as the file
  // holds them (a byte a character): the fields after them stay in place.
  root().execute("UPDATE mae_terceros SET TER_NOMBRE = 'Cliente Núñez' WHERE TER_NIT = 100");
  root().execute("UPDATE mae_productos SET art_nombre = 'Tornillo Ñ' WHERE art_codigo = 'P1'");
  root().execute("UPDATE mae_bodegas SET nombre = 'Principal Área' WHERE cod = 1");
  Form& f = abrir();
  h.popupChoices.push_back("mnuAlbaran");
  hl::mouseUp(f, "VsFlexvbFac", mouse::kRight);
  EXPECT_FALSE(std::filesystem::exists(impresion.carpeta() / "llamada"))
      << "no row made current: nothing printed";
  hl::clickCell(f, "VsFlexvbFac", 2, 1);
  h.popupChoices.push_back("mnuAlbaran");
  hl::mouseUp(f, "VsFlexvbFac", mouse::kRight);
  const std::filesystem::path archivo = impresion.llamada();
  ASSERT_FALSE(archivo.empty());
  std::ifstream in(archivo);
  std::vector<std::string> lineas;
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    l.erase(l.find_last_not_of(' ') + 1);
    lineas.push_back(l);
  }
  const auto pad = [](std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
  };
  const std::vector<std::string> esperadas = {
      "TEMPLATE=REPORTES\\ALBARANPOS.KWX",
      "|EMPRESA|Comercial Andina|900,123,456         -7|",
      "|comproba|" + pad("FV-10", 25) + "|" +
          pad("Cliente N\xFA\xF1"
              "ez",
              250) +
          "|000000001|" + pad("Principal \xC1rea", 100) + "|",
      "|detalle|" + pad("P1", 20) + "|" + pad("Tornillo \xD1", 250) + "|" + pad("G1", 20) + "|" +
          std::string(13, ' ') + "2.00|",
      "|detalle|" + pad("P2", 20) + "|" + pad("Arandela", 250) + "|" + pad("G2", 20) + "|" +
          std::string(10, ' ') + "1234.50|",
      "|final|" + pad("Vendedora Dos", 250) + "|"};
  EXPECT_EQ(lineas, esperadas);

  // No line of the invoice read (its voucher type gone from the masters):
  // a data file with the template and the company only, and the report
  // program not started.
  std::filesystem::remove(impresion.carpeta() / "llamada");
  root().execute("DELETE FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'FV'");
  const auto datos = [&] {
    std::set<std::filesystem::path> r;
    for (const auto& e : std::filesystem::recursive_directory_iterator(impresion.carpeta()))
      if (e.is_regular_file() && (e.path().extension() == ".KWD" || e.path().extension() == ".kwd"))
        r.insert(e.path());
    return r;
  };
  const auto antes = datos();
  h.popupChoices.push_back("mnuAlbaran");
  hl::mouseUp(f, "VsFlexvbFac", mouse::kRight);
  std::vector<std::filesystem::path> nuevos;
  for (const auto& p : datos())
    if (!antes.count(p)) nuevos.push_back(p);
  ASSERT_EQ(nuevos.size(), 1u);
  std::ifstream solo(nuevos[0]);
  std::vector<std::string> registros;
  for (std::string l; std::getline(solo, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    l.erase(l.find_last_not_of(' ') + 1);
    registros.push_back(l);
  }
  EXPECT_EQ(registros, (std::vector<std::string>{esperadas[0], esperadas[1]}));
  EXPECT_FALSE(std::filesystem::exists(impresion.carpeta() / "llamada"));
}

}  // namespace
}  // namespace teskal::stock
