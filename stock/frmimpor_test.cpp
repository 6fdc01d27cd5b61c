// The import form: workbooks of both formats read into the grid, typed
// lines costed at the rate, and the user's rows of tmpinvimport replaced.
#include "stock/frmimpor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/libro_xlsx.h"
#include "tests/support/session_test.h"

namespace teskal::stock {
namespace {

using namespace forms;
namespace hl = forms::headless;

class FrmImporTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    for (const char* t : {"mae_productos", "tmpinvimport"})
      root().execute(std::string("DELETE FROM ") + t);
    linkageEmpresa().codigo = 1;
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_lote, art_serie, "
        "art_iva) VALUES (1, 'P1', 'Tornillo', 1, 0, '19'), (1, 'P2', 'Arandela', 0, 1, '05')");
    signIn(uniqueId("ana"), "U");
    usuario_ = uniqueId("ana");
    // A row an earlier save left for this user and one of another user.
    root().execute(
        "INSERT INTO tmpinvimport (usuario, empresa, tmp_cod) VALUES (?, 1, 'VIEJO'), "
        "('otro', 1, 'AJENO')",
        {usuario_});
    // A row written without its rate gets the rate of 1.
    data::Recordset t(root(), "SELECT tmp_tasa FROM tmpinvimport WHERE tmp_cod = 'AJENO'");
    EXPECT_EQ(t["tmp_tasa"].decimal(), Decimal(1));
  }

  Form& abrir() {
    auto r = h.open("FRMIMPOR", "STOCKDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return *r.form;
  }

  std::string usuario_;
};

TEST_F(FrmImporTest, ReadsWorkbooksOfBothFormatsAndSavesTheMarkedLines) {
  const char* db = std::getenv("TESKAL_DB_ROOT");
  ASSERT_TRUE(db) << "TESKAL_DB_ROOT (./teskal test sets it)";
  const std::string xls =
      (std::filesystem::path(db).parent_path() / "stock" / "testdata" / "importa.xls").string();
  const std::string xlsx = (folder() / "importa.xlsx").string();
  using S = std::string;
  // The same cells as testdata/importa_xls.py.
  teskal::testing::escribirXlsx(
      xlsx, {{S("N"), S("Código"), S("Nombre"), S("Cantidad"), S("Lote"), S("Vence"), S("Costo")},
             {S(""), S("P1"), S("Tornillo"), 2.0, S("L-1"), S("2026/05/01"), 10.0},
             {S(""), S("NOEXISTE"), S("Fantasma"), 1.0, S(""), S(""), 5.0},
             {S(""), S("P2"), S("Arandela"), 3.0, S(""), S(""), 1.2345},
             {S(""), S(""), S("sin código")},
             {S(""), S("P1"), S(""), 9.0}});
  for (const std::string& ruta : {xls, xlsx}) {
    SCOPED_TRACE(ruta);
    Form& f = abrir();
    Grid& g = f.grid("TABMOV");
    ASSERT_EQ(g.rows(), 2);
    hl::type(f, "Txt-Tasa", "3.5");
    hl::type(f, "txt-bod", "12");
    h.files.push_back(ruta);
    hl::click(f, "CMD-EXCEL");
    EXPECT_EQ(h.dialogs.back().title, "Archivos para Importación Excel a Teskal Inventarios");
    EXPECT_EQ(h.dialogs.back().filter, "Archivos Excel|*.xl*");
    // Rows 2 to 4: the blank B of row 5 ends the reading; the entry line follows.
    ASSERT_EQ(g.rows(), 5);
    // The refused product's box as its line is read, one box per line.
    ASSERT_FALSE(h.messages.empty());
    EXPECT_EQ(h.messages.back().text, "** No Existe el Producto **");
    EXPECT_EQ(h.messages.back().title, "Teskal - Valida Campo Registro");
    struct Linea {
      const char* codigo;
      const char* nombre;
      const char* cantidad;
      const char* unitario;
      const char* total;
    } lineas[] = {{"P1", "Tornillo", "2", "35", "70"},
                  {"NOEXISTE", "", "1", "17.5", "17.5"},  // the workbook's name not kept
                  // 1.2345 × 3.5 = 4.32075 cut to 4.3207; × 3 = 12.9621 cut to 12.96
                  {"P2", "Arandela", "3", "4.3207", "12.96"}};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(g.textMatrix(i + 1, 0), std::to_string(i + 1));
      EXPECT_EQ(g.textMatrix(i + 1, 1), lineas[i].codigo);
      EXPECT_EQ(g.textMatrix(i + 1, 2), lineas[i].nombre);
      EXPECT_EQ(g.value(i + 1, 3), Decimal::fromString(lineas[i].cantidad));
      EXPECT_EQ(g.value(i + 1, 8), Decimal::fromString(lineas[i].unitario));
      EXPECT_EQ(g.value(i + 1, 9), Decimal::fromString(lineas[i].total));
      EXPECT_EQ(g.textMatrix(i + 1, 10), "1");
      EXPECT_EQ(g.textMatrix(i + 1, 4), "12");
    }
    EXPECT_EQ(g.textMatrix(1, 5), "L-1");
    EXPECT_EQ(g.textMatrix(1, 11), "1");
    EXPECT_EQ(g.textMatrix(3, 12), "1");
    EXPECT_EQ(g.textMatrix(3, 13), "05");
    EXPECT_TRUE(g.textMatrix(4, 1).empty());

    // The refused line unmarked is not saved; the rest replace the user's rows.
    ASSERT_TRUE(hl::toggleCell(f, "TABMOV", 2, 10));
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen());
    data::Recordset rs(
        root(),
        "SELECT id, usuario, tmp_cod, tmp_bod, tmp_can, tmp_tasa, tmp_vru_ext, tmp_vru, "
        "tmp_vrt, tmp_silot, tmp_siser, tmp_codiva, tmp_lote FROM tmpinvimport "
        "ORDER BY usuario <> 'otro', id");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["tmp_cod"].str(), "AJENO") << "another user's rows stay";
    rs.moveNext();
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["tmp_cod"].str(), "P1");
    EXPECT_EQ(rs["id"].int64(), 1) << "each row carries its line number";
    EXPECT_EQ(rs["tmp_bod"].int64(), 12);
    EXPECT_EQ(rs["tmp_tasa"].decimal(), Decimal::fromString("3.5"));
    EXPECT_EQ(rs["tmp_vru_ext"].decimal(), Decimal(10));
    EXPECT_EQ(rs["tmp_vrt"].decimal(), Decimal(70));
    EXPECT_EQ(rs["tmp_silot"].int64(), 1);
    EXPECT_EQ(rs["tmp_lote"].str(), "L-1");
    rs.moveNext();
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["tmp_cod"].str(), "P2");
    EXPECT_EQ(rs["id"].int64(), 3);
    EXPECT_EQ(rs["tmp_codiva"].str(), "05");
    EXPECT_EQ(rs["tmp_siser"].int64(), 1);
    EXPECT_EQ(rs["tmp_vru"].decimal(), Decimal::fromString("4.32"));
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
  }
}

// A workbook's codes are looked up together; each line must come out as the
// same code typed alone in a line, which the product check answers.
TEST_F(FrmImporTest, CodesReadTogetherAreAnsweredAsOneTypedCode) {
  root().execute("DELETE FROM mae_prod_bar");
  root().execute("UPDATE mae_productos SET art_barras = '7701234' WHERE art_codigo = 'P2'");
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_descontinuado) VALUES "
      "(1, 'P9', 'Retirado', 1), (2, 'P7', 'De otra empresa', 0)");
  root().execute(
      "INSERT INTO mae_prod_bar (empresa, bar_cod, bar_bar) VALUES (1, 'P1', 'EXTRA-1')");
  const std::string descontinuado = "** Código de producto Descontinuado. Prohibido su uso. **";
  const std::string noExiste = "** No Existe el Producto **";
  struct Caso {
    const char* hoja;
    const char* codigo;  // as the line shows it
    const char* nombre;
    const char* lote;
    const char* serie;
    const char* iva;
    std::string rechazo;
  } casos[] = {
      {"P1", "P1", "Tornillo", "1", "0", "19", ""},
      {"p1", "P1", "Tornillo", "1", "0", "19", ""},  // the collation's case, repeated
      {"P2   ", "P2", "Arandela", "0", "1", "05", ""},
      {"7701234", "P2", "Arandela", "0", "1", "05", ""},  // main barcode
      {"EXTRA-1", "P1", "Tornillo", "1", "0", "19", ""},  // extra barcode
      {"P9", "P9", "", "", "", "", descontinuado},
      {"NOEXISTE", "NOEXISTE", "", "", "", "", noExiste},
      {"A\"B\\", "A\"B\\", "", "", "", "", noExiste},
      {"P7", "P7", "", "", "", "", noExiste},        // another company's
      {"P1", "P1", "Tornillo", "1", "0", "19", ""},  // repeated as it is
  };
  using S = std::string;
  teskal::testing::FilasLibro filas{
      {S("N"), S("Código"), S("Nombre"), S("Cantidad"), S("Lote"), S("Vence"), S("Costo")}};
  for (const Caso& c : casos)
    filas.push_back({S(""), S(c.hoja), S("hoja ") + c.codigo, 1.0, S(""), S(""), 1.0});
  const std::string libro = (folder() / "codigos.xlsx").string();
  teskal::testing::escribirXlsx(libro, filas);

  Form& f = abrir();
  Grid& g = f.grid("TABMOV");
  h.files.push_back(libro);
  const std::size_t previos = h.messages.size();
  hl::click(f, "CMD-EXCEL");
  ASSERT_EQ(g.rows(), static_cast<int>(std::size(casos)) + 2);
  // One box per refused line, in the workbook's order.
  std::vector<std::string> cajas, esperadas;
  for (std::size_t i = previos; i < h.messages.size(); ++i) cajas.push_back(h.messages[i].text);
  for (const Caso& c : casos)
    if (!c.rechazo.empty()) esperadas.push_back(c.rechazo);
  EXPECT_EQ(cajas, esperadas);
  for (int i = 0; i < static_cast<int>(std::size(casos)); ++i) {
    const Caso& c = casos[i];
    SCOPED_TRACE(c.hoja);
    const int fila = i + 1;
    EXPECT_EQ(g.textMatrix(fila, 1), c.codigo);
    EXPECT_EQ(g.textMatrix(fila, 2), c.nombre);
    EXPECT_EQ(g.textMatrix(fila, 11), c.lote);
    EXPECT_EQ(g.textMatrix(fila, 12), c.serie);
    EXPECT_EQ(g.textMatrix(fila, 13), c.iva);

    // The same code typed alone in the entry line.
    const std::size_t antes = h.messages.size();
    const int entrada = g.rows() - 1;
    ASSERT_TRUE(hl::editCell(f, "TABMOV", entrada, 1, c.hoja));
    if (c.rechazo.empty()) {
      EXPECT_EQ(h.messages.size(), antes);
      EXPECT_EQ(g.textMatrix(entrada, 2), c.nombre);
      EXPECT_EQ(g.textMatrix(entrada, 11), c.lote);
      EXPECT_EQ(g.textMatrix(entrada, 12), c.serie);
      EXPECT_EQ(g.textMatrix(entrada, 13), c.iva);
    } else {
      ASSERT_EQ(h.messages.size(), antes + 1);
      EXPECT_EQ(h.messages.back().text, c.rechazo);
    }
    hl::editCell(f, "TABMOV", entrada, 1, "");
  }
}

// A quantity or cost cell that holds no number counts 0: the line is read
// all the same, and nothing is said.
TEST_F(FrmImporTest, ACellThatIsNoNumberCountsZero) {
  using S = std::string;
  const std::string libro = (folder() / "letras.xlsx").string();
  teskal::testing::escribirXlsx(
      libro, {{S("N"), S("Código"), S("Nombre"), S("Cantidad"), S("Lote"), S("Vence"), S("Costo")},
              {S(""), S("P1"), S("Tornillo"), S("dos"), S(""), S(""), S("caro")},
              {S(""), S("P2"), S("Arandela"), 3.0, S(""), S(""), 1.0}});
  Form& f = abrir();
  Grid& g = f.grid("TABMOV");
  h.files.push_back(libro);
  hl::click(f, "CMD-EXCEL");
  EXPECT_TRUE(h.messages.empty()) << h.messages.back().text;
  ASSERT_EQ(g.rows(), 4);
  EXPECT_EQ(g.textMatrix(1, 1), "P1");
  EXPECT_EQ(g.value(1, 3), Decimal(0));
  EXPECT_EQ(g.value(1, 7), Decimal(0));
  EXPECT_EQ(g.value(2, 3), Decimal(3));
}

TEST_F(FrmImporTest, TypedLinesAreCostedAndAnUnreadableFileChangesNothing) {
  Form& f = abrir();
  Grid& g = f.grid("TABMOV");
  hl::type(f, "Txt-Tasa", "1.0001");
  hl::click(f, "CmdRefresh");  // a repaint: nothing changes
  ASSERT_TRUE(hl::editCell(f, "TABMOV", 1, 1, "P1"));
  EXPECT_EQ(g.textMatrix(1, 2), "Tornillo");
  EXPECT_EQ(g.textMatrix(1, 10), "1");
  EXPECT_EQ(g.col(), 4);
  {
    // A Quorvantis label rewrites the code and the cursor goes on to column 4
    // all the same.
    linkageEmpresa().tipo = "Quorvantis";
    const int r = g.rows() - 1;
    ASSERT_TRUE(hl::editCell(f, "TABMOV", r, 1, "°P2-L5-20261231"));
    linkageEmpresa().tipo = "";
    EXPECT_EQ(g.textMatrix(r, 1), "P2");
    EXPECT_EQ(g.textMatrix(r, 2), "Arandela");
    EXPECT_EQ(g.col(), 4);
    ASSERT_TRUE(hl::editCell(f, "TABMOV", r, 1, "P1"));
  }
  struct Caso {
    int col;
    const char* texto;
    const char* unitario;
    const char* total;
  } casos[] = {{3, "3", "0", "0"},
               // 1.2345 × 1.0001 = 1.23462345 cut to 1.2346; × 3 = 3.7038 cut to 3.70
               {7, "1.2345", "1.2346", "3.7"},
               // without a foreign cost a typed unit cost stands
               {7, "0", "1.2346", "3.7"},
               {8, "12.5", "12.5", "37.5"}};
  for (const Caso& c : casos) {
    ASSERT_TRUE(hl::editCell(f, "TABMOV", 1, c.col, c.texto)) << c.col;
    EXPECT_EQ(g.value(1, 8), Decimal::fromString(c.unitario)) << c.col << " " << c.texto;
    EXPECT_EQ(g.value(1, 9), Decimal::fromString(c.total)) << c.col << " " << c.texto;
  }
  for (int c : {0, 9, 11, 12, 13}) EXPECT_FALSE(hl::editCell(f, "TABMOV", 1, c, "1")) << c;
  // A refused code stays in the line, marked, to be corrected or unmarked.
  ASSERT_TRUE(hl::editCell(f, "TABMOV", 1, 1, "NOEXISTE"));
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Campo Registro");
  EXPECT_EQ(g.textMatrix(1, 10), "1");

  const std::string malo = (folder() / "malo.xlsx").string();
  { std::ofstream(malo) << "no es un libro"; }
  h.files.push_back(malo);
  const int filas = g.rows();
  const std::size_t avisos = h.messages.size();
  hl::click(f, "CMD-EXCEL");
  EXPECT_EQ(h.messages.size(), avisos) << "nothing read, no message";
  EXPECT_EQ(g.rows(), filas);
  // The entry line (the only one) is never saved: the user's rows are emptied.
  hl::click(f, "CMD-SALVAR");
  data::Recordset rs(root(), "SELECT COUNT(*) AS n FROM tmpinvimport WHERE usuario = ?",
                     {usuario_});
  EXPECT_EQ(rs["n"].int64(), 0);
}

// The line's numbers go with their four decimals and the work table rounds
// them to its cents, half away from zero: nothing is cut on the way.
TEST_F(FrmImporTest, TheWorkTableRoundsTheLinesDecimals) {
  Form& f = abrir();
  Grid& g = f.grid("TABMOV");
  ASSERT_TRUE(hl::editCell(f, "TABMOV", 1, 1, "P1"));
  ASSERT_TRUE(hl::editCell(f, "TABMOV", 1, 3, "4.3257"));
  ASSERT_TRUE(hl::editCell(f, "TABMOV", 1, 8, "1.005"));
  // 4.3257 × 1.005 = 4.3474285, cut to 4.34 by the line itself.
  EXPECT_EQ(g.value(1, 9), Decimal::fromString("4.34"));
  hl::type(f, "Txt-Tasa", "2.0005");
  hl::focus(f, "TABMOV");
  hl::keyUp(f, 35);
  ASSERT_EQ(g.rows(), 3);
  hl::click(f, "CMD-SALVAR");
  EXPECT_FALSE(f.isOpen());
  data::Recordset rs(
      root(), "SELECT tmp_can, tmp_vru, tmp_vrt, tmp_tasa FROM tmpinvimport WHERE usuario = ?",
      {usuario_});
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs["tmp_can"].decimal(), Decimal::fromString("4.33"));
  EXPECT_EQ(rs["tmp_vru"].decimal(), Decimal::fromString("1.01"));
  EXPECT_EQ(rs["tmp_vrt"].decimal(), Decimal::fromString("4.34"));
  // The rate's four decimals into the table's three.
  EXPECT_EQ(rs["tmp_tasa"].decimal(), Decimal::fromString("2.001"));
  rs.moveNext();
  EXPECT_TRUE(rs.eof());
}

}  // namespace
}  // namespace teskal::stock
