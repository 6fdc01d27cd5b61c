// The count form: a sheet captured line by line, its recalculation and the
// adjustment vouchers, from an ordinary user's session.
#include "stock/conteos/frmfisico.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "stock/captura_stock_fixture.h"
#include "tests/support/barra_menu.h"
#include "tests/support/session_test.h"

namespace teskal::stock {
namespace {

using namespace forms;
namespace hl = forms::headless;

class FrmFisicoTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    fixToday({2025, 3, 18});
    tablasDelAnio(2025);
    for (const char* t : {"mae_comprobantes", "mae_bodegas", "mae_productos", "movinv_cab_2025",
                          "movinv_det_2025", "movinv_det_fis", "movinv_cab_fis", "movctb_bloqueo"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute("INSERT INTO empresas (cod) VALUES (1)");
    linkageEmpresa().codigo = 1;
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_tip_doc, "
        "com_inv_tip_inf) VALUES (1, 'AJE', 'Ajuste entrada', 1, 'Entrada', 'na'), "
        "(1, 'AJS', 'Ajuste salida', 1, 'Salida', 'na'), (1, 'CM', 'Compras', 1, 'Entrada', "
        "'Nit'), (2, 'AJX', 'Otra empresa', 1, 'Entrada', 'na')");
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 1, 'Principal'), "
        "(1, 12, 'Norte Ibagué'), (2, 7, 'Otra')");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_costo, art_controlex, "
        "art_lote) VALUES (1, 'P1', 'Tornillo', 0.33, 1, 0), (1, 'P2', 'Arandela', 7, 1, 1), "
        "(1, 'P3', 'Tuerca', 4, 1, 0)");
    // P1 holds 10 at 100 in warehouse 12 and 4 at 50 in warehouse 1; P2 and P3 none.
    root().execute(
        "INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_num, cab_fec) VALUES "
        "(1, 1, 'CM', '1', '2025-01-10')");
    root().execute(
        "INSERT INTO movinv_det_2025 (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
        "det_total) VALUES (1, 'P1', 12, 10, 100, 1000), (1, 'P1', 1, 4, 50, 200)");
    const std::string usuario = uniqueId("ana");
    signIn(usuario, "U");
    grant(usuario, "emp", "", "");
    // A user of the stock desk holds its counts' option.
    grant(usuario, "op", "45", "");
  }

  void TearDown() override {
    root().execute("DROP TRIGGER IF EXISTS tr_fis_falla");
    root().execute("DROP TRIGGER IF EXISTS tr_aj_falla");
    root().execute("DELETE FROM movctb_bloqueo");
    SessionTest::TearDown();
  }

  // A stored sheet of 31 January in a warehouse: (code, stock, difference).
  long long hoja(long long bodega, const std::vector<std::tuple<std::string, int, double>>& l) {
    root().execute(
        "INSERT INTO movinv_cab_fis (empresa, fis_fecha, fis_comenta) VALUES (1, '2025-01-31', "
        "'Cierre')");
    data::Recordset id(root(), "SELECT MAX(cab_id) AS id FROM movinv_cab_fis");
    const long long cab = id["id"].int64();
    for (const auto& [cod, saldo, dif] : l)
      root().execute(
          "INSERT INTO movinv_det_fis (cab_id, fis_codigo, fis_bod, fis_saldo, fis_c1, "
          "fis_diferencia, fis_coldif) VALUES (?, ?, ?, ?, ?, ?, 1)",
          {cab, cod, bodega, saldo, std::to_string(saldo + dif), std::to_string(dif)});
    return cab;
  }

  Form& abrir(long long id) {
    linkageFisico().id = id;
    auto r = h.open("FRMFISICO", "STOCKDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return *r.form;
  }

  long long contar(const std::string& sql) {
    data::Recordset rs(root(), "SELECT COUNT(*) AS n FROM " + sql);
    return rs["n"].int64();
  }
};

TEST_F(FrmFisicoTest, OpensWithItsListsAndRefusesAMissingSheet) {
  Form& f = abrir(0);
  ASSERT_EQ(f.combo("CboBod").listCount(), 2);
  // Shown as composed, the record with the code kept with the item too.
  const std::string e = f.combo("CboBod").code(1);
  EXPECT_EQ(f.combo("CboBod").list(1), e);
  // 119 characters: the name (accents take two bytes), ten blanks, the code.
  EXPECT_EQ(e.size(), 120u);
  EXPECT_EQ(common::posiciones(e, 1, 12), "Norte Ibagué");
  EXPECT_EQ(common::posiciones(e, 111, 9), "000000012");
  EXPECT_EQ(f.combo("CboBod").listIndex(), 0);
  ASSERT_EQ(f.combo("CboCOMPENT").listCount(), 1) << "adjustment types of the company only";
  EXPECT_EQ(f.combo("CboCOMPENT").list(0).substr(0, 21), "AJE  -Ajuste entrada ");
  EXPECT_EQ(f.combo("CboCOMPSAL").list(0).substr(0, 6), "AJS  -");
  EXPECT_EQ(f.datePicker("DTFecha").date(), Date::today());
  EXPECT_EQ(f.grid("TABMOV").rows(), 1);
  // Every heading centred over columns left, right and centred.
  for (int c = 0; c < f.grid("TABMOV").cols(); ++c)
    EXPECT_EQ(f.grid("TABMOV").cellAlignment(0, c), Align::Center) << c;
  hl::menu(f, "MNU-SALIR");
  EXPECT_FALSE(f.isOpen());

  Form& g = abrir(999);
  EXPECT_EQ(h.messages.back().text, "No existe el documento de conteo físico");
  EXPECT_FALSE(g.isOpen());
}

TEST_F(FrmFisicoTest, CapturesANewSheetLineByLine) {
  Form& f = abrir(0);
  Grid& g = f.grid("TABMOV");
  hl::chooseIndex(f, "CboBod", 1);
  hl::pickDate(f, "DTFecha", "2025/01/31");
  hl::type(f, "TxtComenta", "Conteo de cierre");
  hl::focus(f, "TABMOV");
  hl::keyUp(f, vk::kInsert);
  ASSERT_EQ(g.rows(), 2);
  EXPECT_EQ(g.textMatrix(1, 0), "0");
  EXPECT_EQ(g.col(), 1);
  // The new line's code cell is opened for typing.
  EXPECT_TRUE(g.editRequested());
  // Columns not typed in are refused.
  for (int c : {0, 2, 3, 8, 9}) EXPECT_FALSE(hl::editCell(f, "TABMOV", 1, c, "5")) << c;
  EXPECT_FALSE(hl::editCell(f, "TABMOV", 1, 1, "NOEXISTE"));
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Campo Registro");
  EXPECT_TRUE(hl::editCell(f, "TABMOV", 1, 1, "P1"));
  EXPECT_EQ(g.textMatrix(1, 2), "Tornillo");
  EXPECT_EQ(g.value(1, 3), Decimal(10)) << "the book stock of warehouse 12";
  EXPECT_EQ(g.col(), 4);
  EXPECT_TRUE(g.editRequested()) << "the first count opened for typing";
  EXPECT_TRUE(hl::editCell(f, "TABMOV", 1, 5, "-3.5"));
  EXPECT_EQ(g.value(1, 8), Decimal::fromString("-13.5"));
  EXPECT_EQ(g.textMatrix(1, 9), "2");
  EXPECT_EQ(g.textMatrix(1, 10), "1");

  // Insert before the line is saved: refused while column 0 is blank.
  hl::setup::cell(g, 1, 0, "");  // the line's id blank: not stored yet
  hl::keyUp(f, vk::kInsert);
  EXPECT_EQ(h.messages.back().text,
            "El registro actual no se ha guardado. Presione <Fin> para guardar el registro");
  EXPECT_EQ(g.rows(), 2);

  // End saves header and line together and moves to a new empty line.
  hl::keyUp(f, vk::kEnd);
  EXPECT_EQ(contar("movinv_cab_fis"), 1);
  data::Recordset cab(root(), "SELECT cab_id, fis_fecha, fis_comenta FROM movinv_cab_fis");
  EXPECT_EQ(cab["fis_fecha"].str(), "2025-01-31");
  EXPECT_EQ(cab["fis_comenta"].str(), "Conteo de cierre");
  EXPECT_EQ(f.text("TxtNum").text(), std::to_string(cab["cab_id"].int64()));
  EXPECT_FALSE(f.combo("CboBod").enabled());
  EXPECT_FALSE(f.datePicker("DTFecha").enabled());
  EXPECT_FALSE(f.text("TxtComenta").enabled());
  EXPECT_EQ(linkageFisico().id.value(), 0u) << "the caller's record is only read";
  data::Recordset det(root(),
                      "SELECT det_id, fis_bod, fis_c2, fis_diferencia, fis_coldif FROM "
                      "movinv_det_fis");
  ASSERT_FALSE(det.eof());
  EXPECT_EQ(det["fis_bod"].int64(), 12);
  EXPECT_EQ(det["fis_c2"].decimal(), Decimal::fromString("-3.5"));
  EXPECT_EQ(det["fis_coldif"].int64(), 2);
  const long long id = det["det_id"].int64();
  EXPECT_EQ(g.value(1, 0), Decimal(id));
  ASSERT_EQ(g.rows(), 3) << "a new entry line";
  EXPECT_EQ(g.row(), 2);

  // Second line, then the first changed: an update, not a second insert.
  EXPECT_TRUE(hl::editCell(f, "TABMOV", 2, 1, "P2"));
  EXPECT_TRUE(hl::editCell(f, "TABMOV", 2, 4, "8"));
  hl::keyUp(f, vk::kEnd);
  EXPECT_TRUE(hl::editCell(f, "TABMOV", 1, 4, "2"));
  hl::keyUp(f, vk::kEnd);
  EXPECT_EQ(contar("movinv_det_fis"), 2);
  EXPECT_EQ(contar("movinv_cab_fis"), 1);
  EXPECT_EQ(contar("movinv_det_fis WHERE det_id = " + std::to_string(id) +
                   " AND fis_c1 = 2 AND fis_coldif = 1"),
            1);
  EXPECT_EQ(g.rows(), 4) << "End on a coded line then finds the empty last one";
  hl::keyUp(f, vk::kInsert);
  EXPECT_EQ(g.rows(), 4);

  // Delete: a stored line goes from table and grid; the empty line stays.
  hl::clickCell(f, "TABMOV", 1, 1);
  hl::keyUp(f, vk::kDelete);
  EXPECT_EQ(contar("movinv_det_fis"), 1);
  EXPECT_EQ(g.rows(), 3);
  EXPECT_EQ(g.textMatrix(1, 1), "P2");
  hl::clickCell(f, "TABMOV", 2, 1);
  hl::keyUp(f, vk::kDelete);
  EXPECT_EQ(g.rows(), 3);
}

// F7 on the product of a line puts what the search gives in it, the chosen
// product with its book stock, and moves to the first count; a search closed
// without a choice leaves its record as it was, and the line takes that too:
// blank before any choice, the last chosen product after one.
TEST_F(FrmFisicoTest, ASearchPutsWhatItGivesIntoTheLine) {
  bool elige = false;
  buscadorQueElige(h, elige, [](SEEKFORM_LINKAGE_SALIDA_T& s) {
    s.codigo = "P3";
    s.nombre = "Tuerca";
  });
  Form& f = abrir(0);
  Grid& g = f.grid("TABMOV");
  hl::chooseIndex(f, "CboBod", 1);
  hl::pickDate(f, "DTFecha", "2025/01/31");
  hl::focus(f, "TABMOV");
  hl::keyUp(f, vk::kInsert);
  ASSERT_TRUE(hl::editCell(f, "TABMOV", 1, 1, "P1"));
  EXPECT_EQ(g.value(1, 3), Decimal(10));
  ASSERT_TRUE(hl::editCell(f, "TABMOV", 1, 4, "1"));
  EXPECT_FALSE(g.editRequested());
  hl::clickCell(f, "TABMOV", 1, 1);
  hl::keyUp(f, vk::kF7);
  EXPECT_TRUE(g.editRequested()) << "the first count opened for typing";
  EXPECT_EQ(seekformEntrada().tipo.trimmed(), "ART");
  EXPECT_EQ(g.textMatrix(1, 1), "");
  EXPECT_EQ(g.textMatrix(1, 2), "");
  EXPECT_EQ(g.col(), 4);
  elige = true;
  hl::clickCell(f, "TABMOV", 1, 1);
  hl::keyUp(f, vk::kF7);
  EXPECT_EQ(g.textMatrix(1, 1), "P3");
  EXPECT_EQ(g.textMatrix(1, 2), "Tuerca");
  EXPECT_EQ(g.value(1, 3), Decimal(0));
  EXPECT_EQ(g.col(), 4);
  EXPECT_TRUE(g.editRequested()) << "the first count opened for typing";
  elige = false;
  hl::clickCell(f, "TABMOV", 1, 1);
  hl::keyUp(f, vk::kF7);
  EXPECT_EQ(g.textMatrix(1, 1), "P3");
  EXPECT_EQ(g.textMatrix(1, 2), "Tuerca");
}

// A line typed on a new sheet takes its product's book stock in the sheet's
// warehouse at the count date (a count typed before the code included), so
// the adjustment books what the count found over or under the books and the
// stock ends at what was counted.
TEST_F(FrmFisicoTest, ATypedLineTakesTheBookStockAndTheAdjustmentLeavesTheCount) {
  const struct {
    int bodega;  // index in CboBod: 0 Principal (1), 1 Norte Ibagué (12)
    const char* producto;
    bool conteoAntes;  // the count typed before the product's code
    const char *conteo, *saldo, *diferencia;
  } casos[] = {{1, "P1", false, "12", "10", "2"},
               {0, "P1", true, "3", "4", "-1"},
               {1, "P3", false, "5", "0", "5"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.producto) + " " + c.conteo);
    root().execute("DELETE FROM movinv_det_2025 WHERE cab_id > 1");
    root().execute("DELETE FROM movinv_cab_2025 WHERE cab_id > 1");
    root().execute("DELETE FROM movinv_det_fis");
    root().execute("DELETE FROM movinv_cab_fis");
    Form& f = abrir(0);
    Grid& g = f.grid("TABMOV");
    hl::chooseIndex(f, "CboBod", c.bodega);
    hl::pickDate(f, "DTFecha", "2025/01/31");
    hl::focus(f, "TABMOV");
    hl::keyUp(f, vk::kInsert);
    if (c.conteoAntes) {
      ASSERT_TRUE(hl::editCell(f, "TABMOV", 1, 4, c.conteo));
    }
    ASSERT_TRUE(hl::editCell(f, "TABMOV", 1, 1, c.producto));
    if (!c.conteoAntes) {
      ASSERT_TRUE(hl::editCell(f, "TABMOV", 1, 4, c.conteo));
    }
    EXPECT_EQ(g.value(1, 3), Decimal::fromString(c.saldo));
    EXPECT_EQ(g.value(1, 8), Decimal::fromString(c.diferencia));
    hl::keyUp(f, vk::kEnd);
    EXPECT_EQ(contar(std::string("movinv_det_fis WHERE fis_saldo = ") + c.saldo), 1);
    hl::menu(f, "MnuGenAj");
    EXPECT_EQ(h.messages.back().text, "El proceso ha finalizado");
    data::Recordset rs(root(),
                       "SELECT COALESCE(SUM(det_cantidad), 0) FROM movinv_det_2025 WHERE det_cod = "
                       "? AND det_bod = ?",
                       {std::string(c.producto), c.bodega == 0 ? 1 : 12});
    EXPECT_EQ(rs[0].decimal(), Decimal::fromString(c.conteo)) << "the stock is what was counted";
    f.close();
  }
}

// Escape leaves the sheet as Archivo, Salir does: a line typed and not stored
// (End), or a stored one changed since, asks first; No keeps the sheet and
// its lines, Yes leaves them unstored. With every line stored it just closes.
// The sheet keeps the comment's first 255 characters: the box takes more, an
// accented one, longer in bytes, is stored whole, never cut inside a letter
// (which the server refuses).
TEST_F(FrmFisicoTest, ACommentIsStoredToItsFirst255CharactersWhole) {
  const std::string tildes = [] {
    std::string t;
    for (int i = 0; i < 85; ++i) t += "Peñ";
    return t;
  }();
  const struct {
    const char* caso;
    std::string comentario;
    std::string guardado;
  } casos[] = {
      {"tildes al final", std::string(253, 'x') + "ñá", std::string(253, 'x') + "ñá"},
      {"todo con tildes", tildes, tildes},
      {"más largo que la hoja", std::string(254, 'y') + "ñzz", std::string(254, 'y') + "ñ"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    root().execute("DELETE FROM movinv_det_fis");
    root().execute("DELETE FROM movinv_cab_fis");
    Form& f = abrir(0);
    hl::chooseIndex(f, "CboBod", 1);
    hl::pickDate(f, "DTFecha", "2025/01/31");
    hl::type(f, "TxtComenta", k.comentario);
    hl::focus(f, "TABMOV");
    hl::keyUp(f, vk::kInsert);
    ASSERT_TRUE(hl::editCell(f, "TABMOV", 1, 1, "P1"));
    ASSERT_TRUE(hl::editCell(f, "TABMOV", 1, 5, "2"));
    hl::keyUp(f, vk::kEnd);
    ASSERT_EQ(contar("movinv_cab_fis"), 1) << (h.messages.empty() ? "" : h.messages.back().text);
    data::Recordset cab(root(), "SELECT fis_comenta FROM movinv_cab_fis");
    EXPECT_EQ(cab["fis_comenta"].str(), k.guardado);
    f.close();
  }
}

// Salir closes the sheet at once, asking nothing: a line typed and not
// stored with End, or a stored count changed since, is left as stored.
TEST_F(FrmFisicoTest, SalirWithLinesNotStoredClosesWithoutAsking) {
  auto escritorio = std::make_shared<Form>("FRMINV");  // the desk the sheet opens from
  h.show(escritorio);
  Form& f = abrir(0);
  hl::focus(f, "TABMOV");
  hl::keyUp(f, vk::kInsert);
  ASSERT_TRUE(hl::editCell(f, "TABMOV", 1, 1, "P1"));
  ASSERT_TRUE(hl::editCell(f, "TABMOV", 1, 4, "9"));
  hl::keyUp(f, vk::kEnd);
  ASSERT_EQ(contar("movinv_det_fis WHERE fis_c1 = 9"), 1);
  hl::keyUp(f, vk::kInsert);
  ASSERT_TRUE(hl::editCell(f, "TABMOV", 2, 1, "P1"));
  h.messages.clear();
  hl::menu(f, "MNU-SALIR");
  EXPECT_FALSE(f.isOpen());
  EXPECT_TRUE(h.messages.empty()) << h.messages.back().text;

  data::Recordset cab(root(), "SELECT MAX(cab_id) AS id FROM movinv_cab_fis");
  Form& g = abrir(cab["id"].int64());
  ASSERT_TRUE(hl::editCell(g, "TABMOV", 1, 4, "7"));
  hl::menu(g, "MNU-SALIR");
  EXPECT_FALSE(g.isOpen());
  EXPECT_TRUE(h.messages.empty()) << h.messages.back().text;
  EXPECT_EQ(contar("movinv_det_fis WHERE fis_c1 = 9"), 1);
  EXPECT_EQ(contar("movinv_det_fis"), 1);
}

TEST_F(FrmFisicoTest, FirstLineThatFailsLeavesNoHeader) {
  root().execute(
      "CREATE TRIGGER tr_fis_falla BEFORE INSERT ON movinv_det_fis FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'");
  Form& f = abrir(0);
  hl::focus(f, "TABMOV");
  hl::keyUp(f, vk::kInsert);
  ASSERT_EQ(f.grid("TABMOV").rows(), 2) << f.grid("TABMOV").row();
  ASSERT_TRUE(hl::editCell(f, "TABMOV", 1, 1, "P1"));
  hl::keyUp(f, vk::kEnd);
  EXPECT_EQ(contar("movinv_cab_fis"), 0);
  EXPECT_NE(h.messages.back().text.find("ALMACENAR-REGISTRO"), std::string::npos)
      << h.messages.back().text;
  EXPECT_EQ(f.text("TxtNum").text(), "0");
  EXPECT_TRUE(f.combo("CboBod").enabled());
  EXPECT_EQ(f.grid("TABMOV").textMatrix(1, 0), "0");
}

TEST_F(FrmFisicoTest, RecalculatesFromTheCountColumnUnderTheCursor) {
  const long long cab = hoja(12, {{"P1", 10, 0}, {"P2", 5, 0}});
  root().execute("UPDATE movinv_det_fis SET fis_c1 = 12, fis_c2 = 9, fis_c3 = 4");
  Form& f = abrir(cab);
  // Archivo stands on the form's menu bar, its items with F5, Ctrl+X and
  // Ctrl+S; F5 recalculates as its item does.
  EXPECT_EQ(teskal::testing::menusSinBarra(f), std::vector<std::string>{});
  EXPECT_EQ(f.menu("mnu-caldif").shortcutKey(), vk::kF5);
  EXPECT_EQ(f.menu("MNU-SALIR").shortcutKey(), 'X');
  EXPECT_EQ(f.menu("MnuGenAj").shortcutKey(), 'S');
  EXPECT_EQ(f.menu("MnuGenAj").shortcutShift(), shift::kCtrl);
  Grid& g = f.grid("TABMOV");
  ASSERT_EQ(g.rows(), 3);
  EXPECT_FALSE(f.combo("CboBod").enabled());
  EXPECT_EQ(f.combo("CboBod").listIndex(), 1);
  EXPECT_EQ(f.datePicker("DTFecha").date(), (Date{2025, 1, 31}));
  struct Caso {
    int col;
    const char* dif1;
    const char* dif2;
    int coldif;
  } casos[] = {{5, "-1", "4", 2},
               {4, "2", "7", 1},
               {6, "-6", "-1", 3},
               // outside the counts: each row keeps what it shows
               {2, "-6", "-1", 3}};
  for (const Caso& c : casos) {
    hl::clickCell(f, "TABMOV", 1, c.col);
    hl::menu(f, "mnu-caldif");
    EXPECT_EQ(g.value(1, 8), Decimal::fromString(c.dif1)) << c.col;
    EXPECT_EQ(g.value(2, 8), Decimal::fromString(c.dif2)) << c.col;
    data::Recordset rs(root(),
                       "SELECT fis_diferencia, fis_coldif FROM movinv_det_fis ORDER BY det_id");
    EXPECT_EQ(rs["fis_diferencia"].decimal(), Decimal::fromString(c.dif1)) << c.col;
    EXPECT_EQ(rs["fis_coldif"].int64(), c.coldif) << c.col;
  }
  // A cleared count reads 0: a count not taken.
  ASSERT_TRUE(hl::editCell(f, "TABMOV", 1, 4, ""));
  EXPECT_EQ(g.value(1, 8), Decimal(-10));
  EXPECT_EQ(g.textMatrix(1, 10), "1");
  // A difference that does not fit 8 integer digits is refused for its row.
  // A count as stored, its row's difference not recomputed (an edit would).
  hl::setup::cell(g, 2, 5, Decimal(200000000));
  hl::clickCell(f, "TABMOV", 1, 5);
  hl::press(f, vk::kF5);
  EXPECT_NE(h.messages.back().text.find("filas: 2"), std::string::npos) << h.messages.back().text;
  EXPECT_EQ(g.value(1, 8), Decimal(-1));
  EXPECT_EQ(g.value(2, 8), Decimal(-1));
  // The warehouse view: only that warehouse's lines, by name.
  hl::setup::enabled(f.combo("CboBod"), true);  // as on a new count, before its first line
  hl::chooseIndex(f, "CboBod", 0);
  EXPECT_EQ(g.rows(), 1);
  hl::chooseIndex(f, "CboBod", 1);
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(g.textMatrix(1, 1), "P2");
}

struct CasoAjuste {
  const char* nombre;
  std::vector<std::tuple<std::string, int, double>> lineas;
  // (type, quantity, unit cost, total) of each line written, in order
  std::vector<std::tuple<std::string, std::string, std::string, std::string>> esperadas;
  // the types of the headers written, in order: a voucher's header comes
  // with its first row, even when no row of it gets a line
  std::string cabezas;
};

// Warehouse 000000012: the entry's number ends in its last five digits,
// the issue's in its first five.
std::string numero(const std::string& tipo) {
  return tipo == "AJE" ? "FIS-20250131-00012" : "FIS-20250131-00000";
}

TEST_F(FrmFisicoTest, GeneratesTheAdjustmentVouchers) {
  const CasoAjuste casos[] = {
      {"sobrantes",
       {{"P1", 10, 1.5}, {"P2", 0, 0.25}},
       {{"AJE", "1.5", "100", "150"}, {"AJE", "0.25", "7", "1.75"}},
       "AJE"},
      {"faltantes; sin saldo no sale",
       {{"P1", 10, -1.5}, {"P3", 2, -2}},
       {{"AJS", "-1.5", "100", "-150"}},
       "AJS"},
      {"ambos",
       {{"P2", 0, 2}, {"P1", 10, -1.5}, {"P3", 0, 0}},
       {{"AJE", "2", "7", "14"}, {"AJS", "-1.5", "100", "-150"}},
       "AJE,AJS"},
      {"el único faltante sin saldo: la salida sin líneas", {{"P3", 2, -2}}, {}, "AJS"},
      {"un faltante sin saldo antes de un sobrante",
       {{"P3", 2, -2}, {"P2", 0, 2}},
       {{"AJE", "2", "7", "14"}},
       "AJS,AJE"},
  };
  for (const CasoAjuste& c : casos) {
    SCOPED_TRACE(c.nombre);
    root().execute("DELETE FROM movinv_cab_2025 WHERE cab_id > 1");
    root().execute("DELETE FROM movinv_det_2025 WHERE cab_id > 1");
    Form& f = abrir(hoja(12, c.lineas));
    hl::menu(f, "MnuGenAj");
    EXPECT_EQ(h.messages.back().text, "El proceso ha finalizado");
    data::Recordset rs(root(),
                       "SELECT c.cab_tip, c.cab_num, c.cab_fec, d.det_cantidad, d.det_cosuni, "
                       "d.det_total, d.det_bod FROM movinv_cab_2025 c JOIN movinv_det_2025 d ON "
                       "d.cab_id = c.cab_id WHERE c.cab_id > 1 ORDER BY d.det_id");
    for (const auto& [tip, can, cos, tot] : c.esperadas) {
      ASSERT_FALSE(rs.eof());
      EXPECT_EQ(rs["cab_tip"].str(), tip);
      EXPECT_EQ(rs["cab_num"].str(), numero(tip));
      EXPECT_EQ(rs["cab_fec"].str(), "2025-01-31");
      EXPECT_EQ(rs["det_cantidad"].decimal(), Decimal::fromString(can));
      EXPECT_EQ(rs["det_cosuni"].decimal(), Decimal::fromString(cos));
      EXPECT_EQ(rs["det_total"].decimal(), Decimal::fromString(tot));
      EXPECT_EQ(rs["det_bod"].int64(), 12);
      rs.moveNext();
    }
    EXPECT_TRUE(rs.eof());
    const auto cabezas = [&] {
      std::string tipos;
      for (data::Recordset cab(root(),
                               "SELECT cab_tip, cab_num, cab_comenta FROM movinv_cab_2025 "
                               "WHERE cab_id > 1 ORDER BY cab_id");
           !cab.eof(); cab.moveNext()) {
        tipos += (tipos.empty() ? "" : ",") + cab["cab_tip"].str();
        EXPECT_EQ(cab["cab_num"].str(), numero(cab["cab_tip"].str()));
      }
      return tipos;
    };
    EXPECT_EQ(cabezas(), c.cabezas);
    const long long lineas = contar("movinv_det_2025 WHERE cab_id > 1");
    // Nothing marks the sheet adjusted: a second run writes a second pair
    // with the same numbers.
    hl::menu(f, "MnuGenAj");
    EXPECT_EQ(h.messages.back().text, "El proceso ha finalizado");
    EXPECT_EQ(cabezas(), c.cabezas + "," + c.cabezas);
    EXPECT_EQ(contar("movinv_det_2025 WHERE cab_id > 1"), 2 * lineas);
    f.close();
  }
}

// The date picker changed after the sheet was loaded: the entry voucher
// takes it, and holds it; the issue voucher takes the held date, which is
// the picker's only once an entry row has come before the first shortage.
TEST_F(FrmFisicoTest, TheIssueVoucherTakesTheHeldCountDate) {
  struct Caso {
    const char* nombre;
    std::vector<std::tuple<std::string, int, double>> lineas;
    const char* esperado;  // type:date:number of each header, in order
  } casos[] = {
      {"sólo faltantes", {{"P1", 10, -1.5}}, "AJS:2025-01-31:FIS-20250131-00000"},
      {"un sobrante primero",
       {{"P2", 0, 2}, {"P1", 10, -1.5}},
       "AJE:2025-02-03:FIS-20250203-00012 AJS:2025-02-03:FIS-20250203-00000"},
      {"un faltante primero",
       {{"P1", 10, -1.5}, {"P2", 0, 2}},
       "AJS:2025-01-31:FIS-20250131-00000 AJE:2025-02-03:FIS-20250203-00012"},
  };
  const auto cabezas = [&] {
    std::string t;
    for (data::Recordset cab(root(),
                             "SELECT cab_tip, DATE_FORMAT(cab_fec, '%Y-%m-%d') AS fec, cab_num "
                             "FROM movinv_cab_2025 WHERE cab_id > 1 ORDER BY cab_id");
         !cab.eof(); cab.moveNext())
      t += (t.empty() ? "" : " ") + cab["cab_tip"].str() + ":" + cab["fec"].str() + ":" +
           cab["cab_num"].str();
    return t;
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    root().execute("DELETE FROM movinv_cab_2025 WHERE cab_id > 1");
    root().execute("DELETE FROM movinv_det_2025 WHERE cab_id > 1");
    Form& f = abrir(hoja(12, c.lineas));
    hl::setup::enabled(f.datePicker("DTFecha"), true);  // as on a new count
    hl::pickDate(f, "DTFecha", "2025/02/03");
    hl::menu(f, "MnuGenAj");
    EXPECT_EQ(h.messages.back().text, "El proceso ha finalizado");
    EXPECT_EQ(cabezas(), c.esperado);
    f.close();
  }
  // After a run with an entry voucher the held date is the picker's.
  root().execute("DELETE FROM movinv_cab_2025 WHERE cab_id > 1");
  root().execute("DELETE FROM movinv_det_2025 WHERE cab_id > 1");
  Form& f = abrir(hoja(12, {{"P1", 10, -1.5}, {"P2", 0, 2}}));
  hl::setup::enabled(f.datePicker("DTFecha"), true);
  hl::pickDate(f, "DTFecha", "2025/02/03");
  hl::menu(f, "MnuGenAj");
  hl::menu(f, "MnuGenAj");
  EXPECT_EQ(cabezas(),
            "AJS:2025-01-31:FIS-20250131-00000 AJE:2025-02-03:FIS-20250203-00012 "
            "AJS:2025-02-03:FIS-20250203-00000 AJE:2025-02-03:FIS-20250203-00012");
}

// An issue stored at another cost leaves the balance's quotient at 150 (750
// for 5): a shortage leaves, and a surplus enters, at that unit cost, which
// the balance gives.
TEST_F(FrmFisicoTest, DifferencesMoveAtTheBalancesUnitCost) {
  root().execute(
      "INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_num, cab_fec) VALUES "
      "(2, 1, 'AJS', '1', '2025-01-20')");
  root().execute(
      "INSERT INTO movinv_det_2025 (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
      "det_total, det_inv) VALUES (2, 'P1', 12, -5, 50, -250, 1)");
  for (const double dif : {-1.0, 2.0}) {
    SCOPED_TRACE(dif);
    root().execute("DELETE FROM movinv_det_2025 WHERE cab_id > 2");
    root().execute("DELETE FROM movinv_cab_2025 WHERE cab_id > 2");
    Form& f = abrir(hoja(12, {{"P1", 5, dif}}));
    hl::menu(f, "MnuGenAj");
    EXPECT_EQ(h.messages.back().text, "El proceso ha finalizado");
    data::Recordset rs(root(),
                       "SELECT det_cosuni, det_total FROM movinv_det_2025 WHERE cab_id > 2");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["det_cosuni"].decimal(), Decimal(150));
    EXPECT_EQ(rs["det_total"].decimal(), Decimal(static_cast<long long>(dif * 150)));
    f.close();
  }
}

// The count's month locked, or its year closed, takes no adjustment: the
// period is told and nothing is written; once open again the vouchers carry
// who made them.
TEST_F(FrmFisicoTest, AClosedPeriodTakesNoAdjustment) {
  const struct {
    const char* nombre;
    const char* bloqueo;
    const char* mensaje;
  } casos[] = {
      {"mes bloqueado",
       "INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_ene) VALUES (1, 2025, 1)",
       "El período 2025/01 está bloqueado"},
      {"año cerrado", "INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_cie) VALUES (1, 2025, 1)",
       "El año 2025 está cerrado"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    root().execute("DELETE FROM movctb_bloqueo");
    root().execute(c.bloqueo);
    Form& f = abrir(hoja(12, {{"P2", 0, 3}, {"P1", 10, -2}}));
    hl::menu(f, "MnuGenAj");
    EXPECT_EQ(h.messages.back().text, c.mensaje);
    EXPECT_EQ(contar("movinv_cab_2025 WHERE cab_id > 1"), 0);
    EXPECT_EQ(contar("movinv_det_2025 WHERE cab_id > 1"), 0);
    f.close();
  }
  root().execute("DELETE FROM movctb_bloqueo");
  Form& f = abrir(hoja(12, {{"P2", 0, 3}, {"P1", 10, -2}}));
  hl::menu(f, "MnuGenAj");
  EXPECT_EQ(h.messages.back().text, "El proceso ha finalizado");
  EXPECT_EQ(contar("movinv_cab_2025 WHERE cab_id > 1 AND crea_usuario = '" +
                   linkageUsuario().usuario.trimmed() + "'"),
            2);
  EXPECT_EQ(contar("movinv_det_2025 WHERE cab_id > 1 AND crea_usuario = '" +
                   linkageUsuario().usuario.trimmed() + "'"),
            2);
}

TEST_F(FrmFisicoTest, AdjustmentsOfTwoWarehousesOnOneDateAndAFailureLeavingNothing) {
  Form& a = abrir(hoja(12, {{"P1", 10, 1}}));
  hl::menu(a, "MnuGenAj");
  a.close();
  Form& b = abrir(hoja(1, {{"P1", 4, 1}}));
  hl::menu(b, "MnuGenAj");
  EXPECT_EQ(h.messages.back().text, "El proceso ha finalizado");
  b.close();
  EXPECT_EQ(contar("movinv_cab_2025 WHERE cab_num IN ('FIS-20250131-00012', "
                   "'FIS-20250131-00001')"),
            2);
  data::Recordset cos(root(),
                      "SELECT det_cosuni FROM movinv_det_2025 d JOIN movinv_cab_2025 c ON "
                      "c.cab_id = d.cab_id WHERE c.cab_num = 'FIS-20250131-00001'");
  EXPECT_EQ(cos["det_cosuni"].decimal(), Decimal(50)) << "the warehouse's own unit cost";
  cos.close();
  // Shortages of both warehouses on one date: both issues carry the first
  // five digits, the same number, and neither is refused for it.
  root().execute("DELETE FROM movinv_det_2025 WHERE cab_id > 1");
  root().execute("DELETE FROM movinv_cab_2025 WHERE cab_id > 1");
  for (long long bod : {12, 1}) {
    SCOPED_TRACE(bod);
    Form& x = abrir(hoja(bod, {{"P1", 4, -1}}));
    hl::menu(x, "MnuGenAj");
    EXPECT_EQ(h.messages.back().text, "El proceso ha finalizado");
    x.close();
  }
  EXPECT_EQ(contar("movinv_cab_2025 WHERE cab_tip = 'AJS' AND cab_num = 'FIS-20250131-00000'"), 2);

  // One sheet over two warehouses: each line is adjusted in its own.
  root().execute("DELETE FROM movinv_cab_2025 WHERE cab_id > 1");
  root().execute("DELETE FROM movinv_det_2025 WHERE cab_id > 1");
  const long long dos = hoja(1, {{"P1", 4, -1}});
  root().execute(
      "INSERT INTO movinv_det_fis (cab_id, fis_codigo, fis_bod, fis_saldo, fis_c1, "
      "fis_diferencia, fis_coldif) VALUES (?, 'P1', 12, 10, 8, -2, 1)",
      {dos});
  Form& d = abrir(dos);
  hl::menu(d, "MnuGenAj");
  d.close();
  data::Recordset ambas(root(),
                        "SELECT GROUP_CONCAT(CONCAT(det_bod, ':', CAST(det_cantidad AS SIGNED), "
                        "':', CAST(det_cosuni AS SIGNED)) ORDER BY det_id) AS l FROM "
                        "movinv_det_2025 WHERE cab_id > 1");
  EXPECT_EQ(ambas["l"].str(), "1:-1:50,12:-2:100");
  ambas.close();

  root().execute("DELETE FROM movinv_cab_2025 WHERE cab_id > 1");
  root().execute("DELETE FROM movinv_det_2025 WHERE cab_id > 1");
  root().execute(
      "CREATE TRIGGER tr_aj_falla BEFORE INSERT ON movinv_det_2025 FOR EACH ROW "
      "IF NEW.det_cantidad < 0 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; END IF");
  Form& c = abrir(hoja(12, {{"P2", 0, 3}, {"P1", 10, -2}}));
  hl::menu(c, "MnuGenAj");
  EXPECT_NE(h.messages.back().text.find("ALMACENAR-DETALLE-SA"), std::string::npos)
      << h.messages.back().text;
  EXPECT_EQ(contar("movinv_cab_2025 WHERE cab_id > 1"), 0);
  EXPECT_EQ(contar("movinv_det_2025 WHERE cab_id > 1"), 0);

  // Without a voucher type for the entries: its message, nothing written.
  c.combo("CboCOMPENT").clear();
  hl::menu(c, "MnuGenAj");
  EXPECT_EQ(h.messages.back().text, "Debe seleccionar un comprobante para las entradas por Ajuste");
}

// The form reached by name: the sheet by warehouse and order, counts stored
// as typed, the deciding count, and its adjustments with a four-digit number.
TEST_F(FrmFisicoTest, CountByWarehouseOnTheOtherForm) {
  const long long cab = hoja(12, {{"P1", 10, 0}, {"P3", 0, 0}});
  root().execute(
      "INSERT INTO movinv_det_fis (cab_id, fis_codigo, fis_bod, fis_saldo) VALUES (?, 'P2', 1, 0)",
      {cab});
  root().execute("UPDATE mae_productos SET art_fam = 'B' WHERE art_codigo = 'P1'");
  root().execute(
      "UPDATE movinv_det_fis SET fis_concepto = 'Revisión de bodega' WHERE fis_codigo = 'P3'");
  linkageFisico().id = cab;
  auto r = h.open("FRMFISICO2019", "STOCKDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  Form& f = *r.form;
  EXPECT_EQ(teskal::testing::menusSinBarra(f), std::vector<std::string>{});
  // Its Archivo items carry no keys.
  for (const char* m : {"mnu-caldif", "MNU-SALIR", "MnuGenAj"})
    EXPECT_EQ(f.menu(m).shortcutKey(), 0) << m;
  EXPECT_EQ(f.text("TxtNum").text(), std::to_string(cab));
  EXPECT_FALSE(f.text("TxtNum").readOnly()) << "a plain box showing the sheet";
  // Each type: its code in 5, "-", its name in 50.
  ASSERT_EQ(f.combo("CboCOMPENT").listCount(), 1);
  EXPECT_EQ(f.combo("CboCOMPENT").list(0).size(), 56u);
  // The grid's headings centred; the code, name and comments to the left.
  const Grid& t = f.grid("TABMOV");
  for (int c = 0; c < t.cols(); ++c) EXPECT_EQ(t.cellAlignment(0, c), Align::Center) << c;
  for (int c : {1, 2, 11}) EXPECT_EQ(t.colAlignment(c), Align::Left) << c;
  // Each frame with its title beside it.
  for (const auto& [marco, titulo, texto] :
       {std::tuple{"CmShape1", "CmStatic1", "Identificación del Comprobante"},
        {"CmShape3", "CmStatic3", "Productos y Conteos"}}) {
    EXPECT_EQ(f.control(marco).kind(), forms::Kind::Shape) << marco;
    EXPECT_EQ(f.label(titulo).caption(), texto);
  }
  Grid& g = f.grid("TABMOV");
  EXPECT_EQ(f.combo("CboBod").list(0), "0001-Principal");
  ASSERT_EQ(g.rows(), 2) << "warehouse 1 shown at opening";
  hl::chooseIndex(f, "CboBod", 1);
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(g.textMatrix(1, 1), "P3") << "family order";
  EXPECT_EQ(g.textMatrix(1, 11), "Revisión d") << "a longer comment shows its first 10 characters";
  hl::click(f, "OptCod");
  EXPECT_EQ(g.textMatrix(1, 1), "P1");
  hl::click(f, "OptNom");
  EXPECT_EQ(g.textMatrix(2, 1), "P3") << "Tornillo before Tuerca";
  for (int c : {0, 1, 2, 3, 8, 9}) EXPECT_FALSE(hl::editCell(f, "TABMOV", 1, c, "5")) << c;

  // An edit stores the whole row; the edited count decides.
  const int p1 = g.textMatrix(1, 1) == "P1" ? 1 : 2;
  ASSERT_TRUE(hl::editCell(f, "TABMOV", p1, 4, "12"));
  ASSERT_TRUE(hl::editCell(f, "TABMOV", p1, 5, "10"));
  EXPECT_EQ(g.value(p1, 8), Decimal(0));
  ASSERT_TRUE(hl::editCell(f, "TABMOV", p1, 6, "13"));
  data::Recordset rs(
      root(),
      "SELECT fis_c1, fis_c2, fis_c3, fis_diferencia, fis_coldif FROM movinv_det_fis "
      "WHERE fis_codigo = 'P1'");
  EXPECT_EQ(rs["fis_c2"].decimal(), Decimal(10));
  EXPECT_EQ(rs["fis_diferencia"].decimal(), Decimal(3));
  EXPECT_EQ(rs["fis_coldif"].int64(), 3);
  rs.close();
  // A negative count decides with its sign and is stored as its magnitude;
  // the comment keeps its first 10 characters, apostrophe and all.
  ASSERT_TRUE(hl::editCell(f, "TABMOV", p1, 11, "Caja d'Oro rota"));
  ASSERT_TRUE(hl::editCell(f, "TABMOV", p1, 7, "-2"));
  EXPECT_EQ(g.value(p1, 8), Decimal(-12));
  {
    data::Recordset cuenta(root(),
                           "SELECT fis_c4, fis_diferencia, fis_concepto FROM movinv_det_fis "
                           "WHERE fis_codigo = 'P1'");
    EXPECT_EQ(cuenta["fis_c4"].decimal(), Decimal(2));
    EXPECT_EQ(cuenta["fis_diferencia"].decimal(), Decimal(-12));
    EXPECT_EQ(cuenta["fis_concepto"].str(), "Caja d'Oro");
  }

  // The deciding count, case by case (stock, four counts -> count, difference).
  struct Caso {
    int saldo, c1, c2, c3, c4, col, dif;
  } casos[] = {{10, 10, 10, 3, 0, 2, 0}, {10, 12, 9, 10, 10, 4, 0}, {0, 5, 0, 0, 0, 3, 0},
               {4, 0, 0, 0, 0, 4, -4},   {10, 12, 9, 0, 0, 2, -1},  {10, 12, 10, 0, 11, 4, 1}};
  const int columna = g.col();
  for (const Caso& c : casos) {
    hl::setup::cell(g, p1, 3, Decimal(c.saldo));  // the stock, as read
    const int n[] = {c.c1, c.c2, c.c3, c.c4};
    for (int i = 0; i < 4; ++i)
      EXPECT_TRUE(hl::editCell(f, "TABMOV", p1, 4 + i, std::to_string(n[i])));
    hl::clickCell(f, "TABMOV", p1, columna);
    hl::menu(f, "mnu-caldif");
    EXPECT_EQ(g.textMatrix(p1, 9), std::to_string(c.col)) << c.saldo << " " << c.c1 << c.c2;
    EXPECT_EQ(g.value(p1, 8), Decimal(c.dif)) << c.saldo << " " << c.c1 << c.c2;
  }

  // Adjustments of warehouse 12 on the count's date: a four-digit number.
  hl::setup::cell(g, p1, 8, Decimal(2));  // a difference the form computes
  hl::menu(f, "MnuGenAj");
  data::Recordset aj(root(), "SELECT cab_num, cab_fec FROM movinv_cab_2025 WHERE cab_id > 1");
  ASSERT_FALSE(aj.eof());
  EXPECT_EQ(aj["cab_num"].str(), "FIS-20250131-0012");
  EXPECT_EQ(aj["cab_fec"].str(), "2025-01-31");
}

}  // namespace
}  // namespace teskal::stock
