// A day of printing on the demo company, driven through the forms headless as
// a person drives them: from the main menu the administrator opens the
// treasury vouchers and prints today's disbursement (as a voucher and as its
// cheque) and today's payable, prints the payable again from the accounting
// vouchers, prints the opening stock's entry from the inventory desk, and
// prints the demo's production order and production entry from the
// manufacturing desk. Each print leaves its report data
// file for the report program; SQL only reads the results.
#include <algorithm>
#include <fstream>

#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

class DiaImpresionTest : public DiaTest {
 protected:
  // The report data files written so far, oldest first.
  std::vector<fs::path> archivos() const {
    std::vector<fs::path> r;
    const fs::path carpeta = perfil_ / "temp" / "teskalkwx";
    if (fs::exists(carpeta))
      for (const auto& e : fs::directory_iterator(carpeta))
        if (e.path().extension() == ".KWD") r.push_back(e.path());
    std::sort(r.begin(), r.end(), [](const fs::path& a, const fs::path& b) {
      return fs::last_write_time(a) < fs::last_write_time(b) ||
             (fs::last_write_time(a) == fs::last_write_time(b) && a < b);
    });
    return r;
  }
  // The file the last print wrote, `antes` files before it: its lines without
  // their blank tails.
  std::vector<std::string> nuevo(std::size_t antes) {
    const std::vector<fs::path> todos = archivos();
    EXPECT_EQ(todos.size(), antes + 1) << mensajes();
    std::vector<std::string> r;
    for (const auto& p : todos) {
      if (std::find(vistos_.begin(), vistos_.end(), p) != vistos_.end()) continue;
      vistos_.push_back(p);
      std::ifstream in(p);
      for (std::string l; std::getline(in, l);)
        r.push_back(l.substr(0, l.find_last_not_of(" \r") + 1));
      break;
    }
    return r;
  }
  static std::vector<std::string> de(const std::vector<std::string>& r, const std::string& s) {
    std::vector<std::string> out;
    for (const auto& l : r)
      if (l.rfind("|" + s + "|", 0) == 0) out.push_back(l);
    return out;
  }
  static int fila(const Form& f, const char* grilla, const std::string& tipo,
                  const std::string& numero) {
    const auto& g = f.grid(grilla);
    for (int i = 1; i < g.rows(); ++i) {
      std::string n = g.textMatrix(i, 1);
      n.erase(0, std::min(n.find_first_not_of(' '), n.size()));
      n.erase(n.find_last_not_of(' ') + 1);
      if (g.textMatrix(i, 0).rfind(tipo, 0) == 0 && n == numero) return i;
    }
    return 0;
  }
  // The row of that type and number picked in the desk's grid; false when
  // there is none.
  static bool elegirFila(Form& d, const char* grilla, const std::string& tipo,
                         const std::string& numero) {
    const int f = fila(d, grilla, tipo, numero);
    if (f > 0) hl::clickCell(d, grilla, f, 0);
    return f > 0;
  }
  // The lines of the report data file the desk's print button writes.
  std::vector<std::string> imprimir(Form& d, const char* boton = "CMD-IMPRIMIR") {
    const std::size_t antes = archivos().size();
    hl::click(d, boton);
    return nuevo(antes);
  }
  std::vector<fs::path> vistos_;
};

TEST_F(DiaImpresionTest, TreasuryAccountingAndProductionDocumentsPrintFromTheirForms) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  const std::string y = anio();
  const std::string ce = valor("SELECT mov_num FROM movctb_cab_" + y + " WHERE id = 85001");
  const std::string cp = valor("SELECT mov_num FROM movctb_cab_" + y + " WHERE id = 85002");

  // Treasury: today's disbursement, as its voucher and as its cheque.
  auto tes = escritorioEn(*menu, "MNU-MOVTES", "FRMMOVTES", "AMCBCDE");
  ASSERT_TRUE(tes) << mensajes();
  ASSERT_TRUE(elegirFila(*tes, "TABMOV", "CE", ce)) << mensajes();
  std::vector<std::string> r = imprimir(*tes);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(r[0], "TEMPLATE=REPORTES\\COMTESCE.KWX");
  ASSERT_EQ(de(r, "CLIENTE").size(), 1u);
  const std::string cliente = de(r, "CLIENTE")[0];
  EXPECT_NE(cliente.find("PAPELERÍA Y SUMINISTROS LA 19 LTDA"), std::string::npos) << cliente;
  EXPECT_NE(cliente.find("|      1,250,000.00|"), std::string::npos) << cliente;
  EXPECT_NE(cliente.find("UN MILLON DOSCIENTOS CINCUENTA MIL PESOS"), std::string::npos);
  EXPECT_NE(cliente.find("0004417"), std::string::npos);
  EXPECT_EQ(de(r, "DETALLE1").size(), 1u);
  r = imprimir(*tes, "CMD-IMPRIMIRCH");
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(r[0], "TEMPLATE=REPORTES\\COMTESCHEQUE.KWX");
  EXPECT_EQ(de(r, "CLIENTE"), std::vector<std::string>{cliente});

  // Today's payable, with the transport company as payee.
  hl::click(*tes, "AMCBCXP");
  ASSERT_TRUE(elegirFila(*tes, "TABMOV", "CP", cp)) << mensajes();
  r = imprimir(*tes);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(r[0], "TEMPLATE=REPORTES\\COMTESCXP.KWX");
  ASSERT_EQ(de(r, "FINAL").size(), 1u);
  EXPECT_NE(de(r, "FINAL")[0].find("LOGÍSTICA ANDES TRANSPORTES S.A.S."), std::string::npos);
  EXPECT_NE(de(r, "CLIENTE")[0].find("|FC   |FC-310"), std::string::npos) << de(r, "CLIENTE")[0];
  EXPECT_EQ(de(r, "FINRESOL").size(), 1u);
  tes->close();

  // The accounting vouchers of today: the payable as the ledger prints it.
  hl::menu(*menu, "MNU-MOVCTB");
  auto ctb = abierto("FRMMOVCTB");
  ASSERT_TRUE(ctb) << mensajes();
  ASSERT_TRUE(elegirFila(*ctb, "TABMOV", "CP", cp)) << mensajes();
  r = imprimir(*ctb);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(r[0], "TEMPLATE=REPORTES\\COMCTB");
  EXPECT_EQ(de(r, "DETALLE1").size(), 2u);
  ASSERT_EQ(de(r, "TOTAL").size(), 1u);
  EXPECT_NE(de(r, "TOTAL")[0].find("|             850,000.00|             850,000.00|"),
            std::string::npos)
      << de(r, "TOTAL")[0];
  ctb->close();
  EXPECT_EQ(mensajes(), "");

  // Inventory: the opening stock's entry of January 1, with its own template.
  auto inv = escritorioEn(*menu, "MNU-MOVINV", "FRMINV", "AMCBENT");
  ASSERT_TRUE(inv) << mensajes();
  if (inv->check("ChkMes").value() != 1) hl::click(*inv, "ChkMes");
  hl::pickDate(*inv, "Calendario", y + "/01/01");
  const std::string ea =
      valor("SELECT cab_id FROM movinv_cab_" + y + " WHERE cab_tip = 'EA' AND cab_num = '1'");
  const auto& g = inv->grid("tabinv");
  int f = 0;
  for (int i = 1; i < g.rows() && f == 0; ++i)
    if (g.textMatrix(i, 6) == ea) f = i;
  ASSERT_GT(f, 0) << mensajes();
  hl::clickCell(*inv, "tabinv", f, 1);
  r = imprimir(*inv);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(r[0], "TEMPLATE=REPORTES\\COMINVOTRO.KWX");
  EXPECT_FALSE(de(r, "DETALLE1").empty());
  EXPECT_EQ(de(r, "TOTAL").size(), 1u);
  // The demo's purchase with the purchases' own template: its supplier, lines
  // and totals laid out, not the general layout of a template without them.
  hl::click(*inv, "AMCBCOM");
  const std::string cm =
      valor("SELECT CONCAT(cab_id, '|', DATE_FORMAT(cab_fec, '%Y/%m/%d')) FROM movinv_cab_" + y +
            " WHERE cab_tip = 'CM' AND cab_num = '1'");
  hl::pickDate(*inv, "Calendario", cm.substr(cm.find('|') + 1));
  f = 0;
  for (int i = 1; i < g.rows() && f == 0; ++i)
    if (g.textMatrix(i, 6) == cm.substr(0, cm.find('|'))) f = i;
  ASSERT_GT(f, 0) << mensajes();
  hl::clickCell(*inv, "tabinv", f, 1);
  r = imprimir(*inv);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(r[0], "TEMPLATE=REPORTES\\COMINVCOMPRA.KWX");
  EXPECT_FALSE(de(r, "DETALLE1").empty());
  inv->close();
  EXPECT_EQ(mensajes(), "");

  // Manufacturing: the demo's order and its production entry.
  hl::click(*menu, "CMD-PRODUCCION");
  auto fab = abierto("FRMFAB");
  ASSERT_TRUE(fab) << mensajes();
  ASSERT_TRUE(elegirFila(*fab, "TAB-MOVINV", "OP", "1")) << mensajes();
  r = imprimir(*fab);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(r[0], "TEMPLATE=REPORTES\\COMINVODP.KWX");
  EXPECT_EQ(de(r, "DETALLE1").size(), 2u) << mensajes();
  EXPECT_GE(de(r, "DETALLE2").size(), 2u);
  hl::click(*fab, "AMCBEPROD");
  ASSERT_TRUE(elegirFila(*fab, "TAB-MOVINV", "EP", "1")) << mensajes();
  r = imprimir(*fab);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(r[0], "TEMPLATE=REPORTES\\COMINVEDP.KWX");
  EXPECT_EQ(r[1].rfind("|LOGOEMP|", 0), 0u);
  EXPECT_FALSE(de(r, "DETALLE1").empty());
  EXPECT_EQ(de(r, "TOTALDET1").size(), 1u);
  EXPECT_EQ(mensajes(), "");
}

}  // namespace
}  // namespace teskal::dia
