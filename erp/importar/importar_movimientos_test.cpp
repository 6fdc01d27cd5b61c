// The customers' inventory movement and opening stock imports on the real
// database, from an ordinary user's account, with workbooks written in each
// customer's layout.
#include <gtest/gtest.h>

#include <filesystem>

#include "erp/erp_forms.h"
#include "erp/importar/importaciones.h"
#include "erp/importar/importar_test_fixture.h"
#include "erp/menu/mnuctb.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/libro_xlsx.h"
#include "tests/support/session_test.h"

namespace teskal::erp {
namespace {

using teskal::testing::CeldaLibro;
using teskal::testing::FilasLibro;

// Fills the columns the imports do not read. It is no number, so a reader that took the wrong
// column as a figure would get 0 and the expected line would not come out.
const std::string kOtraCelda("x");

// The tests share one set of masters and emptied year tables, so their expected texts can be
// written out whole. root() prepares the data and looks at the result; the import itself runs in
// the session that entrar() opens.
class ImportarMovimientosTest : public erp::ImportarFixture {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The fixed day lies in none of the years whose tables are looked at, so a document dated from
    // the clock and not from its row or its voucher would be missed where the test expects it.
    forms::fixToday({2030, 6, 20});
    // The years the imports write into: 2015 and 2016 take the two opening vouchers, 2018 and 2019
    // the movements. They have to be empty because nothing stops an import from writing the same
    // document twice, and leftover rows would join the texts compared.
    for (int ano : {2015, 2016, 2018, 2019}) {
      tablasDelAnio(ano);
      for (const char* t : {"movinv_cab_", "movinv_det_", "movinv_lot_", "movinv_ser_"})
        root().execute(std::string("DELETE FROM ") + t + std::to_string(ano));
    }
    root().execute("DELETE FROM mae_bodegas");
    root().execute("DELETE FROM mae_comprobantes WHERE empresa IN (1, 2)");
    // CC is the one type here that is not of inventories, for the test that any type of the
    // company will do. DE shares its first letter with DP and its name with EN, so it shows that
    // the turn of signs goes by the first two letters. SALIV and SINV are the types of the opening
    // vouchers.
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_inv, "
        "com_inv_tip_doc) VALUES (1, 'EN', 'Entradas', 0, 1, 'Entrada'), (1, 'SA', 'Salidas', 0, "
        "1, 'Salida'), (1, 'DP', 'Devoluciones', 0, 1, 'Entrada'), (1, 'SE', 'Sobrantes', 0, 1, "
        "'Entrada'), (1, 'DE', 'Entradas', 0, 1, 'Entrada'), (1, 'CC', 'Contable', 1, 0, ''), (1, "
        "'SALIV', 'Saldo inicial', 0, 1, 'Entrada'), (1, 'SINV', 'Saldo inicial', 0, 1, "
        "'Entrada')");
    // Warehouse 7 belongs to company 2, so a row naming it from company 1 must be refused as if it
    // did not exist. Tests that need a missing warehouse use 5, 7 or 9; adding one of these to
    // company 1 here would break them.
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 1, 'PRINCIPAL'), (1, 2, "
        "'SUR'), (1, 12, 'NORTE'), (2, 7, 'DE OTRA')");
    root().execute("DELETE FROM mae_productos WHERE empresa IN (1, 2)");
    // One product for each mix of marks: SAL and VAC carry stock alone, SERV no stock (its lines
    // show det_inv 0), LOTE a lot, SERI a serial, LS both. OTRA exists in company 2 only, and NADA
    // must stay out of the list because the refusals rely on it.
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex, art_lote, "
        "art_serie) VALUES (1, 'SAL', 'SAL', 1, 0, 0), (1, 'VAC', 'VACUNA', 1, 0, 0), (1, 'SERV', "
        "'SERVICIO', 0, 0, 0), (1, 'LOTE', 'CON LOTE', 1, 1, 0), (1, 'SERI', 'CON SERIE', 1, 0, "
        "1), (1, 'LS', 'AMBOS', 1, 1, 1), (2, 'OTRA', 'DE OTRA', 1, 0, 0)");
    root().execute("DELETE FROM mae_terceros WHERE TER_NIT IN (1, 900777888)");
    // Third party 1 is the one the kind letter "N" gives an Ombrevia document, whatever its cells
    // say; 900777888 is the one a Quorvantis row names itself.
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (1, 'VARIOS'), (900777888, "
        "'PROVEEDOR S.A.S.')");
    // Comes last, once the tables and masters stand. The test that reads through a view enters
    // again after making it, for the rights of the account to reach it.
    entrar("mov");
  }
  void TearDown() override {
    // Two tests make this trigger and leave its removal to this point, so that it goes even when
    // an assertion ends them early. Left in place, it would fail the later VAC lines of 2019.
    root().execute("DROP TRIGGER IF EXISTS movinv_det_2019_falla");
    ImportarFixture::TearDown();
  }

  // The first column of the first row as text. "(ninguno)" stands both for no row and for a null,
  // and GROUP_CONCAT over no rows gives a null, so an empty table reads "(ninguno)" and not an
  // empty text.
  std::string valor(const std::string& sql) {
    data::Recordset rs(root(), sql);
    // The end is asked before the column is touched, since an empty result has no row to read.
    return rs.eof() || rs[0].isNull() ? "(ninguno)" : rs[0].str();
  }
  // The lines of a year: "number code warehouse quantity cost total inv", in order.
  std::string lineas(int ano) {
    const std::string a = std::to_string(ano);
    // Ordered by det_id, the order in which the lines were written, so the text also checks the
    // order of the rows. A blank number is an empty text and not a null: CONCAT_WS keeps its
    // separator and the line begins with a blank, as in " SAL 1 3.0000".
    return valor(
        "SELECT GROUP_CONCAT(CONCAT_WS(' ', c.cab_num, d.det_cod, d.det_bod, d.det_cantidad, "
        "d.det_cosuni, d.det_total, d.det_inv) ORDER BY d.det_id SEPARATOR '; ') FROM movinv_det_" +
        a + " d JOIN movinv_cab_" + a + " c USING (cab_id)");
  }
};

// ---- Ombrevia's movements ----

struct Omb {
  // The defaults make a row that is accepted as it stands, so a test changes just the cells it is
  // about. Rows left alike in type, number, date and warehouse fall into one document when they
  // follow each other.
  std::string tipo = "EN", numero = "1", fecha = "2019/03/05", producto = "SAL";
  // The sheet has no total: with these values the import works out 3 x 2.5 = 7.50, the total seen
  // in the expected lines.
  CeldaLibro bodega = 1.0, cantidad = 3.0, cosuni = 2.5, signo = 1.0;
  // Empty means neither a header warehouse nor a third party. bodega1 is read only when this
  // letter is "B", so its 0 is not looked up as a warehouse.
  std::string clase{};
  CeldaLibro bodega1 = 0.0;
  std::string comenta = "COMPRA";
};

// The position of a cell is its column: the import counts from 1, so the first cell here is column
// 1 and clase is column 13. Columns 6 and 8 are not read. Moving a cell here means moving its
// number in the import.
std::vector<CeldaLibro> fila(const Omb& o) {
  return {o.tipo,     o.numero,  o.fecha,    o.comenta, o.producto, kOtraCelda, o.bodega,
          kOtraCelda, o.bodega1, o.cantidad, o.cosuni,  o.signo,    o.clase};
}

Omb omb(std::string numero, std::string producto = "SAL") {
  Omb o;
  o.numero = std::move(numero);
  o.producto = std::move(producto);
  return o;
}

// Six rows give four documents of 2, 1, 1 and 2 lines. The row bodega differs from the one before
// it in code and warehouse, but only the warehouse is in the key; dia differs from bodega only in
// its date. Each change opens another document with the same number 1.
TEST_F(ImportarMovimientosTest, OmbreviaDocumentsAreRunsOfOneTypeNumberDateAndWarehouse) {
  Omb a = omb("1"), b = omb("1", "VAC"), bodega = omb("1"), dia = omb("1"), otro = omb("2");
  bodega.bodega = 2.0;
  dia.bodega = 2.0;
  dia.fecha = "2019/03/06";
  Omb servicio = omb("2", "SERV");
  // The header comes from the first row of the run, so this comment must not show up in the
  // document that a opens.
  b.comenta = "NO SE LEE";
  // The first sheet row is the heading, so the first entry is row 2, the one with a blank type is
  // row 8 and number 9 is row 9.
  const auto m = importar(importarMovimientoInventarioOmbrevia, {fila(a),
                                                                 fila(b),
                                                                 fila(bodega),
                                                                 fila(dia),
                                                                 fila(otro),
                                                                 fila(servicio),
                                                                 {std::string()},
                                                                 fila(omb("9"))});
  // The message after << is put together only when the check fails, that is, when m has an
  // element, so m[0] is not touched on an empty list.
  EXPECT_TRUE(m.empty()) << m[0];
  ASSERT_EQ(h.dialogs.size(), 1u);
  EXPECT_EQ(h.dialogs[0].title, "Archivos para Importación Excel a Teskal Inventarios");
  // The comment is trimmed and its length told beside it, which shows the blanks that the trim
  // would hide: COMPRA/100 is six letters and 94 blanks. The control type, number and due date
  // repeat the document's own.
  EXPECT_EQ(
      valor("SELECT GROUP_CONCAT(CONCAT_WS('|', cab_tip, cab_num, DATE_FORMAT(cab_fec, "
            "'%Y%m%d'), CONCAT(TRIM(TRAILING ' ' FROM cab_comenta), '/', "
            "CHAR_LENGTH(cab_comenta)), cab_ctrl_doc, cab_ctrl_num, DATE_FORMAT(cab_ctrl_ven, "
            "'%Y%m%d'), (SELECT COUNT(*) FROM movinv_det_2019 d WHERE d.cab_id = "
            "c.cab_id)) ORDER BY cab_id SEPARATOR '; ') FROM movinv_cab_2019 c"),
      "EN|1|20190305|COMPRA/100|EN|1|20190305|2; EN|1|20190305|COMPRA/100|EN|1|20190305|1; "
      "EN|1|20190306|COMPRA/100|EN|1|20190306|1; EN|2|20190305|COMPRA/100|EN|2|20190305|2")
      << "the comment blank-filled to its width";
  // Row 8 is the end: row 9 is not read.
  EXPECT_EQ(lineas(2019),
            "1 SAL 1 3.0000 2.5000 7.50 1; 1 VAC 1 3.0000 2.5000 7.50 1; 1 SAL 2 3.0000 2.5000 "
            "7.50 1; 1 SAL 2 3.0000 2.5000 7.50 1; 2 SAL 1 3.0000 2.5000 7.50 1; 2 SERV 1 3.0000 "
            "2.5000 7.50 0");
}

TEST_F(ImportarMovimientosTest, OmbreviaLineTotalsAreComputedAndTheSignColumnTurnsThem) {
  struct Caso {
    CeldaLibro cosuni, cantidad, signo;
    const char* linea;  // quantity cost total
  };
  // The unit cost is cut to two decimals before it is multiplied: 0.333 is 0.33 and 3 x 0.33 =
  // 0.99. The total is cut as well: 0.33 x 0.33 = 0.1089 gives 0.10. A quantity of 0 leaves cost
  // and total at 0 even though the sheet says 10. The sign is read without decimals, so -0.5 is 0
  // and turns nothing, while -45.7 stays negative; a negative quantity turned round comes out
  // positive.
  const Caso casos[] = {
      {2.5, 3.0, 1.0, "3.0000 2.5000 7.50"},     {0.333, 3.0, 1.0, "3.0000 0.3300 0.99"},
      {0.33, 0.33, 1.0, "0.3300 0.3300 0.10"},   {10.0, 0.0, 1.0, "0.0000 0.0000 0.00"},
      {2.5, 3.0, -1.0, "-3.0000 2.5000 -7.50"},  {2.5, -3.0, -1.0, "3.0000 2.5000 7.50"},
      {2.5, 3.0, 0.0, "3.0000 2.5000 7.50"},     {2.5, 3.0, -0.5, "3.0000 2.5000 7.50"},
      {2.5, 3.0, -45.7, "-3.0000 2.5000 -7.50"}, {2.5, -3.0, 1.0, "-3.0000 2.5000 -7.50"},
  };
  FilasLibro filas;
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    // A number of its own keeps each case in a document of its own, and the second loop finds it
    // by that number: case 0 is document 10.
    Omb o = omb(std::to_string(10 + i));
    o.cosuni = casos[i].cosuni;
    o.cantidad = casos[i].cantidad;
    o.signo = casos[i].signo;
    filas.push_back(fila(o));
  }
  const auto m = importar(importarMovimientoInventarioOmbrevia, filas);
  EXPECT_TRUE(m.empty()) << m[0];
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(valor("SELECT CONCAT_WS(' ', det_cantidad, det_cosuni, det_total) FROM "
                    "movinv_det_2019 d JOIN movinv_cab_2019 c USING (cab_id) WHERE cab_num = '" +
                    std::to_string(10 + i) + "'"),
              casos[i].linea);
  }
}

TEST_F(ImportarMovimientosTest, OmbreviaKindLetterChoosesTheHeaderWarehouseOrTheThirdParty) {
  struct Caso {
    const char* clase;
    const char* cabeza;  // cab_bod1 cab_nit
  };
  // The rows all carry 12 in the warehouse column, and only "B" takes it. "N" gives third party 1
  // without reading that cell, and a lower case "b" counts as no letter at all.
  const Caso casos[] = {{"B", "12 0"}, {"N", "0 1"}, {"b", "0 0"}, {"", "0 0"}, {"X", "0 0"}};
  FilasLibro filas;
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    Omb o = omb(std::to_string(20 + i));
    o.clase = casos[i].clase;
    o.bodega1 = 12.0;
    filas.push_back(fila(o));
  }
  const auto m = importar(importarMovimientoInventarioOmbrevia, filas);
  EXPECT_TRUE(m.empty()) << m[0];
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    SCOPED_TRACE(casos[i].clase);
    EXPECT_EQ(valor("SELECT CONCAT_WS(' ', cab_bod1, cab_nit) FROM movinv_cab_2019 WHERE "
                    "cab_num = '" +
                    std::to_string(20 + i) + "'"),
              casos[i].cabeza);
  }
}

// The key's warehouse is the number the cell is read as, a blank number is
// stored blank, and the row counter shows the blank row that ends the data.
TEST_F(ImportarMovimientosTest, OmbreviaKeysTheWarehouseAsReadAndKeepsABlankNumber) {
  // Goes with the first row although the cells differ, 1 against 10001, because the key is made of
  // the warehouse number after it is read and not of the cell's text.
  Omb cinco = omb("1", "VAC");
  cinco.bodega = 10001.0;  // its last four digits: warehouse 1
  // The two rows with a blank number form a document too: only a blank type ends the data, a blank
  // number is a key like another.
  const auto m = importar(importarMovimientoInventarioOmbrevia,
                          {fila(omb("1")), fila(cinco), fila(omb("")), fila(omb("", "VAC"))});
  EXPECT_TRUE(m.empty()) << m[0];
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT('[', cab_num, ']:', (SELECT COUNT(*) FROM "
                  "movinv_det_2019 d WHERE d.cab_id = c.cab_id)) ORDER BY cab_id) FROM "
                  "movinv_cab_2019 c"),
            "[1]:2,[]:2");
  EXPECT_EQ(lineas(2019),
            "1 SAL 1 3.0000 2.5000 7.50 1; 1 VAC 1 3.0000 2.5000 7.50 1;  SAL 1 3.0000 2.5000 "
            "7.50 1;  VAC 1 3.0000 2.5000 7.50 1");
  // Four data rows fill rows 2 to 5, so the reading ends at row 6 and the counter stays there.
  EXPECT_EQ(menu_->label("LblReg").caption(), "000006");
}

// A row naming a product, warehouse, type or third party the company lacks
// refuses its document, the closing list naming the row.
TEST_F(ImportarMovimientosTest, OmbreviaRefusesADocumentForAnyBadRowAndListsIt) {
  struct Caso {
    const char* que;
    Omb fila;
    const char* razon;
  };
  // Gives a row of document 2 with the one change of its case. Document 1 comes before it in each
  // workbook and shows that a refusal does not reach its neighbours.
  auto con = [](auto cambiar) {
    Omb o = omb("2");
    cambiar(o);
    return o;
  };
  // Takes away the third party that the letter "N" names, for the last case. SetUp puts it back
  // for the next test.
  root().execute("DELETE FROM mae_terceros WHERE TER_NIT = 1");
  const Caso casos[] = {
      {"producto", con([](Omb& o) { o.producto = "NADA"; }), "El producto NADA no existe"},
      {"de otra empresa", con([](Omb& o) { o.producto = "OTRA"; }), "El producto OTRA no existe"},
      {"bodega", con([](Omb& o) { o.bodega = 7.0; }), "La bodega 7 no existe"},
      {"bodega de cabeza", con([](Omb& o) {
         o.clase = "B";
         o.bodega1 = 9.0;
       }),
       "La bodega 9 no existe"},
      {"bodega de cinco cifras", con([](Omb& o) { o.bodega = 10007.0; }), "La bodega 7 no existe"},
      // A text read as the warehouse number is 0: the key of a document of its own.
      {"bodega en texto", con([](Omb& o) { o.bodega = std::string("BOD"); }),
       "La bodega 0 no existe"},
      {"tipo", con([](Omb& o) { o.tipo = "ZZ"; }), "El tipo de comprobante ZZ no existe"},
      {"tercero", con([](Omb& o) { o.clase = "N"; }), "El tercero 1 no existe"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    // The cases use the same document numbers and an import does not look for what is already
    // written, so the lines of one case would be counted in the next.
    root().execute("DELETE FROM movinv_det_2019");
    root().execute("DELETE FROM movinv_cab_2019");
    // Copied from the bad row to keep its type, number, date and warehouse: with another key it
    // would open a document of its own and prove nothing about the refused one. Product and kind
    // letter are then put right.
    Omb bien = c.fila;
    bien.producto = "VAC";
    bien.clase = "";
    bien.cosuni = 1.0;
    bien.signo = 1.0;
    // A good row of the same document after the bad one is kept out with it.
    const auto m =
        importar(importarMovimientoInventarioOmbrevia, {fila(omb("1")), fila(c.fila), fila(bien)});
    // One message for the whole run: the refused rows come in a single closing list, which must
    // name row 3 and leave out row 2.
    ASSERT_EQ(m.size(), 1u);
    EXPECT_NE(m[0].find(std::string("Fila 3: ") + c.razon), std::string::npos) << m[0];
    EXPECT_EQ(m[0].find("Fila 2"), std::string::npos) << m[0];
    EXPECT_EQ(lineas(2019), "1 SAL 1 3.0000 2.5000 7.50 1");
  }
}

// A year without tables, or a date that does not begin with four digits and
// so names no year, is a failure of the database at the header, not a refused
// row: the report tells it and the run stops, the document before it kept.
TEST_F(ImportarMovimientosTest, OmbreviaADocumentOfAYearWithoutTablesStopsTheRun) {
  // The kernel finds the missing tables at the header's last column; a date
  // naming no year is told at the header's first step.
  for (const auto& [fecha, paso] :
       {std::pair{"2088/03/05", "modif_fecha"}, std::pair{"05/03/2019", "ESCRIBIR-CABEZA"},
        std::pair{"año 2019", "ESCRIBIR-CABEZA"}}) {
    SCOPED_TRACE(fecha);
    root().execute("DELETE FROM movinv_det_2019");
    root().execute("DELETE FROM movinv_cab_2019");
    Omb sin = omb("2");
    sin.fecha = fecha;
    const auto m =
        importar(importarMovimientoInventarioOmbrevia, {fila(omb("1")), fila(sin), fila(omb("3"))});
    ASSERT_EQ(m.size(), 1u);
    // rfind at position 0 asks whether the message begins with this text, so a step named further
    // on would not pass.
    EXPECT_EQ(m[0].rfind(std::string("Se generó error en el Método ") + paso, 0), 0u) << m[0];
    EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
    // Only document 1 is there: it was written before the bad one, and document 3, good in itself,
    // was not reached.
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(cab_num) FROM movinv_cab_2019"), "1");
  }
}

// A date is the digits at its positions, whatever separates them.
TEST_F(ImportarMovimientosTest, OmbreviaDatesAreTheDigitsAtTheirPositions) {
  // The year is taken at characters 1 to 4, the month at 6 and 7, the day at 9 and 10. The
  // characters between them may be anything, and the time after the tenth has no part in the date.
  const struct {
    const char* celda;
    const char* fecha;
  } casos[] = {{"2019.03.05", "20190305"}, {"2019x03y06 10:00", "20190306"}};
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    Omb o = omb(std::to_string(40 + i));
    o.fecha = casos[i].celda;
    const auto m = importar(importarMovimientoInventarioOmbrevia, {fila(o)});
    EXPECT_TRUE(m.empty()) << m[0];
    EXPECT_EQ(valor("SELECT DATE_FORMAT(cab_fec, '%Y%m%d') FROM movinv_cab_2019 WHERE cab_num = '" +
                    std::to_string(40 + i) + "'"),
              casos[i].fecha)
        << casos[i].celda;
  }
}

// The type is looked up only for being the company's: one that is not of
// inventories writes its document all the same.
TEST_F(ImportarMovimientosTest, OmbreviaWritesADocumentOfAnyTypeOfTheCompany) {
  // CC is marked for accounting and not for inventories in the masters of the fixture. It exists
  // in the company, and no more than that is asked.
  Omb o = omb("3");
  o.tipo = "CC";
  const auto m = importar(importarMovimientoInventarioOmbrevia, {fila(o)});
  EXPECT_TRUE(m.empty()) << m[0];
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2019 WHERE cab_tip = 'CC' AND cab_num = '3'"),
            1);
}

// Nothing looks for documents already written: a key coming back and a
// second run write theirs again.
TEST_F(ImportarMovimientosTest, OmbreviaASecondRunAndAKeyComingBackWriteAgain) {
  // Five rows make four documents: number 1 with two lines, number 2, number 1 again because the
  // run was broken, and number 1 in warehouse 2. Two runs therefore leave 8 headers and 10 lines.
  Omb bodega = omb("1");
  bodega.bodega = 2.0;
  const FilasLibro filas = {fila(omb("1")), fila(omb("1", "VAC")), fila(omb("2")), fila(omb("1")),
                            fila(bodega)};
  auto m = importar(importarMovimientoInventarioOmbrevia, filas);
  EXPECT_TRUE(m.empty()) << m[0];
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2019"), 4);
  m = importar(importarMovimientoInventarioOmbrevia, filas);
  EXPECT_TRUE(m.empty()) << m[0];
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2019"), 8);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_2019"), 10);
}

// An issue is not costed: its unit cost is the sheet's, the total computed.
TEST_F(ImportarMovimientosTest, OmbreviaIssuesKeepTheSheetsUnitCost) {
  // The entry puts 10 units in at 3.00, so a costed issue would leave at 3.00. The issue asks for
  // 99.00 and keeps it: 4 turned round is -4 and its total -396.00.
  Omb entrada = omb("1");
  entrada.fecha = "2019/03/01";
  entrada.cantidad = 10.0;
  entrada.cosuni = 3.0;
  Omb salida = omb("2");
  salida.tipo = "SA";
  salida.cantidad = 4.0;
  salida.cosuni = 99.0;
  salida.signo = -1.0;
  const auto m = importar(importarMovimientoInventarioOmbrevia, {fila(entrada), fila(salida)});
  EXPECT_TRUE(m.empty()) << m[0];
  EXPECT_EQ(lineas(2019), "1 SAL 1 10.0000 3.0000 30.00 1; 2 SAL 1 -4.0000 99.0000 -396.00 1");
}

TEST_F(ImportarMovimientosTest, OmbreviaAFailureStopsTheRunKeepingTheEarlierDocuments) {
  // The trigger fires on VAC alone, so document 2 gets its first line in and fails at its second.
  // That shows the document goes back as a whole, not just the line that failed.
  root().execute(
      "CREATE TRIGGER movinv_det_2019_falla AFTER INSERT ON movinv_det_2019 FOR EACH ROW "
      "BEGIN IF NEW.det_cod = 'VAC' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
      "'falla de prueba'; END IF; END");
  const auto m = importar(importarMovimientoInventarioOmbrevia,
                          {fila(omb("1")), fila(omb("2")), fila(omb("2", "VAC")), fila(omb("3"))});
  ASSERT_EQ(m.size(), 1u);
  // A line is told under the product's last column read.
  EXPECT_NE(m[0].find("Se generó error en el Método art_serie "), std::string::npos) << m[0];
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(cab_num) FROM movinv_cab_2019"), "1");
  // The one line left is that of document 1. The SAL line of document 2 was written before the
  // failure and went back with its header.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_2019"), 1);
}

// A failure of the database while a document is read stops the run under
// the step being read; the documents before it are already written.
TEST_F(ImportarMovimientosTest, AFailureWhileReadingKeepsTheDocumentsBefore) {
  // A year whose header table the server cannot read: a view left without its table.
  root().execute("DROP TABLE IF EXISTS movinv_cab_2017");
  // The view is made over a table that is then dropped: the name still exists, but reading it is
  // an error of the server. A missing table would be told in another way, at the header's last
  // column.
  root().execute("CREATE TABLE prueba_cab_2017 (cab_id INT PRIMARY KEY)");
  root().execute("CREATE VIEW movinv_cab_2017 AS SELECT cab_id FROM prueba_cab_2017");
  entrar("lec");  // its rights reach the view
  // Dropped after entering, because the session has to be opened while the view can still be read.
  root().execute("DROP TABLE prueba_cab_2017");
  Omb rota = omb("2");
  rota.fecha = "2017/03/05";
  const auto m =
      importar(importarMovimientoInventarioOmbrevia, {fila(omb("1")), fila(rota), fila(omb("3"))});
  // Removed before the first assertion, which can leave the test. DROP TABLE IF EXISTS does not
  // remove a view, so one left behind would make the next CREATE VIEW fail.
  root().execute("DROP VIEW movinv_cab_2017");
  ASSERT_EQ(m.size(), 1u);
  EXPECT_NE(m[0].find("Se generó error en el Método ESCRIBIR-CABEZA "), std::string::npos) << m[0];
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(cab_num) FROM movinv_cab_2019"), "1");
}

// ---- Quorvantis's movements ----

struct Quo {
  // Here the total is a cell of the sheet and is stored as it comes, not worked out. The defaults
  // agree, 5 x 20 = 100, and the tests that must tell the two apart change the total alone.
  std::string tipo = "EN", numero = "15", fecha = "2019/03/31";
  // columnaI is column 9, read as a warehouse under the letter "B", as a third party under "N",
  // and not at all otherwise.
  CeldaLibro bodega = 1.0, columnaI = 0.0;
  std::string comenta = "ENTRADA", producto = "SAL";
  CeldaLibro cantidad = 5.0, cosuni = 20.0, total = 100.0;
  std::string clase{};
};

// The row has the 33 columns up to the kind letter, and an index here is the import's column less
// one: f[4] is column 5, the date, and f[32] is column 33. The columns not set keep a text that is
// no number.
std::vector<CeldaLibro> fila(const Quo& q) {
  std::vector<CeldaLibro> f(33, kOtraCelda);
  f[0] = q.tipo;
  f[1] = q.numero;
  f[4] = q.fecha;
  f[7] = q.bodega;
  f[8] = q.columnaI;
  f[13] = q.comenta;
  f[20] = q.producto;
  f[21] = q.cantidad;
  f[22] = q.cosuni;
  f[23] = q.total;
  f[32] = q.clase;
  return f;
}

Quo quo(std::string numero, std::string producto = "SAL") {
  Quo q;
  q.numero = std::move(numero);
  q.producto = std::move(producto);
  return q;
}

// The key is type and number alone, so b joins document 15 in spite of its other date, warehouse
// and comment. The three lines go to warehouse 1 and to the tables of 2018, the year of the first
// row's date; nothing of b reaches 2019.
TEST_F(ImportarMovimientosTest, QuorvantisDocumentsTakeTheirFirstRowAndTheYearOfTheirDate) {
  Quo a = quo("15"), b = quo("15", "VAC"), c = quo("15"), d = quo("16");
  a.fecha = "2018/12/31";
  b.fecha = "2019/01/05";
  b.bodega = 2.0;
  b.comenta = "OTRO";
  // 5 x 20 would be 100: the 99.00 in the stored line shows that the total is the sheet's.
  c.total = 99.0;
  d.fecha = "2019/01/02";
  d.bodega = 10009.0;
  const auto m =
      importar(importarMovimientoInventarioQuorvantis, {fila(a), fila(b), fila(c), fila(d)});
  // A warehouse keeps its last four digits, 9, which the company does not have.
  ASSERT_EQ(m.size(), 1u);
  EXPECT_NE(m[0].find("Fila 5: La bodega 9 no existe"), std::string::npos) << m[0];
  // The comment blank-filled to its 100 characters.
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', cab_tip, cab_num, DATE_FORMAT(cab_fec, '%Y%m%d'), "
                  "RTRIM(cab_comenta), CHAR_LENGTH(cab_comenta), cab_ctrl_doc, cab_ctrl_num) FROM "
                  "movinv_cab_2018"),
            "EN|15|20181231|ENTRADA|100|EN|15");
  EXPECT_EQ(lineas(2018),
            "15 SAL 1 5.0000 20.0000 100.00 1; 15 VAC 1 5.0000 20.0000 100.00 1; 15 SAL 1 "
            "5.0000 20.0000 99.00 1");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_2018 WHERE det_total_us <> 0"), 0);
  // Runs d alone with a warehouse the company has. Running the whole workbook again would write
  // document 15 a second time.
  d.bodega = 2.0;
  EXPECT_TRUE(importar(importarMovimientoInventarioQuorvantis, {fila(d)}).empty());
  EXPECT_EQ(lineas(2019), "16 SAL 2 5.0000 20.0000 100.00 1");
}

TEST_F(ImportarMovimientosTest, QuorvantisSignsFollowTheTypeAndSignedCellsKeepTheirs) {
  struct Caso {
    const char* tipo;
    CeldaLibro cantidad, total;
    const char* linea;  // quantity total
  };
  // DP and SE turn both figures, so a quantity already negative comes out positive. DE and EN keep
  // the sheet's sign, negative ones included, and a quantity of 0 still gives its line.
  const Caso casos[] = {
      {"DP", 5.0, 100.0, "-5.0000 -100.00"},   {"SE", 5.0, 100.0, "-5.0000 -100.00"},
      {"SE", -5.0, -100.0, "5.0000 100.00"},   {"DE", 5.0, 100.0, "5.0000 100.00"},
      {"EN", -5.0, -100.0, "-5.0000 -100.00"}, {"EN", 0.0, 0.0, "0.0000 0.00"},
  };
  FilasLibro filas;
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    Quo q = quo(std::to_string(30 + i));
    q.tipo = casos[i].tipo;
    q.cantidad = casos[i].cantidad;
    q.total = casos[i].total;
    filas.push_back(fila(q));
  }
  const auto m = importar(importarMovimientoInventarioQuorvantis, filas);
  EXPECT_TRUE(m.empty()) << m[0];
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(valor("SELECT CONCAT_WS(' ', det_cantidad, det_total) FROM movinv_det_2019 d JOIN "
                    "movinv_cab_2019 c USING (cab_id) WHERE cab_num = '" +
                    std::to_string(30 + i) + "'"),
              casos[i].linea);
  }
}

// The number under "N" loses its decimals, so 900777888.6 finds third party 900777888. With no
// letter the 2 in the column is ignored and the header keeps 0 in both fields.
TEST_F(ImportarMovimientosTest, QuorvantisKindLetterReadsColumnIAsWarehouseOrThirdParty) {
  struct Caso {
    const char* clase;
    CeldaLibro columnaI;
    const char* cabeza;  // cab_bod1 cab_nit, or the refusal
  };
  const Caso casos[] = {
      {"", 2.0, "0 0"},
      {"B", 2.0, "2 0"},
      {"N", 900777888.6, "0 900777888"},
      {"N", 12345.0, "El tercero 12345 no existe"},
      {"B", 5.0, "La bodega 5 no existe"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clase);
    root().execute("DELETE FROM movinv_det_2019");
    root().execute("DELETE FROM movinv_cab_2019");
    Quo q = quo("50");
    q.clase = c.clase;
    q.columnaI = c.columnaI;
    const auto m = importar(importarMovimientoInventarioQuorvantis, {fila(q)});
    // The same text serves as the expected header or the expected refusal, so a case that ends the
    // wrong way fails in either branch: a refusal where "2 0" was due does not contain "Fila 2: 2
    // 0".
    if (m.empty())
      EXPECT_EQ(valor("SELECT CONCAT_WS(' ', cab_bod1, cab_nit) FROM movinv_cab_2019"), c.cabeza);
    else
      EXPECT_NE(m[0].find(std::string("Fila 2: ") + c.cabeza), std::string::npos) << m[0];
  }
}

// The workbooks bring no lot or serial: a line copies the product's lot and
// serial marks, and no lot or serial row is written.
TEST_F(ImportarMovimientosTest, ALineCopiesItsProductsLotAndSerialMarksAndGetsNoLotRow) {
  // The imports share one signature, so a plain function pointer lets a table run them over the
  // same checks.
  struct Caso {
    const char* que;
    void (*importacion)(forms::Form&);
    FilasLibro filas;
  };
  const Caso casos[] = {
      {"Ombrevia",
       importarMovimientoInventarioOmbrevia,
       {fila(omb("1", "LOTE")), fila(omb("1", "SERI")), fila(omb("1", "LS")), fila(omb("1"))}},
      {"Quorvantis",
       importarMovimientoInventarioQuorvantis,
       {fila(quo("1", "LOTE")), fila(quo("1", "SERI")), fila(quo("1", "LS")), fila(quo("1"))}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    // Both cases write document 1 into 2019, and the lines of the first would show up in the text
    // compared for the second.
    for (const char* t :
         {"movinv_lot_2019", "movinv_ser_2019", "movinv_det_2019", "movinv_cab_2019"})
      root().execute(std::string("DELETE FROM ") + t);
    const auto m = importar(c.importacion, c.filas);
    EXPECT_TRUE(m.empty()) << m[0];
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT_WS(' ', det_cod, det_inv, det_lot, det_ser) ORDER "
                    "BY det_id SEPARATOR '; ') FROM movinv_det_2019"),
              "LOTE 1 1 0; SERI 1 0 1; LS 1 1 1; SAL 1 0 0");
    // No lot or serial row, although the marks of LOTE, SERI and LS are set on their lines: the
    // marks alone do not make the rows.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_lot_2019"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_ser_2019"), 0);
  }
}

TEST_F(ImportarMovimientosTest, QuorvantisRefusesUnknownMastersAndCarriesNothingBetweenRuns) {
  // A first run leaves a header warehouse, a third party and a product's flags behind.
  Quo primero = quo("60", "SERV");
  // A header warehouse and a product without stock, the two things that would show if kept: 61 has
  // to come out with warehouse 0 and its SAL line with det_inv 1.
  primero.clase = "B";
  primero.columnaI = 2.0;
  EXPECT_TRUE(importar(importarMovimientoInventarioQuorvantis, {fila(primero)}).empty());
  // The refused row is in the middle, so the documents after it show that a refusal leaves the run
  // going, unlike a failure of the database.
  const auto m = importar(importarMovimientoInventarioQuorvantis,
                          {fila(quo("61")), fila(quo("62", "NADA")), fila(quo("63", "LS")),
                           fila(quo("64", "LOTE")), fila(quo("65")), fila(primero)});
  ASSERT_EQ(m.size(), 1u);
  EXPECT_NE(m[0].find("Fila 3: El producto NADA no existe (documento EN 62)"), std::string::npos)
      << m[0];
  // The first run's document comes again: written again, number repeated.
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT_WS(' ', cab_num, cab_bod1, cab_nit) ORDER BY cab_id "
                  "SEPARATOR '; ') FROM movinv_cab_2019"),
            "60 2 0; 61 0 0; 63 0 0; 64 0 0; 65 0 0; 60 2 0");
  EXPECT_EQ(lineas(2019),
            "60 SERV 1 5.0000 20.0000 100.00 0; 61 SAL 1 5.0000 20.0000 100.00 1; 63 LS 1 "
            "5.0000 20.0000 100.00 1; 64 LOTE 1 5.0000 20.0000 100.00 1; 65 SAL 1 "
            "5.0000 20.0000 100.00 1; 60 SERV 1 5.0000 20.0000 100.00 0");
}

TEST_F(ImportarMovimientosTest, QuorvantisIssuesKeepTheSheetsCostAndAFailureStopsTheRun) {
  Quo entrada = quo("1");
  entrada.fecha = "2019/03/01";
  entrada.cantidad = 10.0;
  entrada.cosuni = 3.0;
  entrada.total = 30.0;
  Quo salida = quo("2");
  salida.tipo = "SA";
  salida.cantidad = -4.0;
  salida.cosuni = 99.0;
  // 4 x 99 would be 396, so the stored -99.00 is the sheet's own total. SA is not among the types
  // that turn their figures: the minus signs come from the cells.
  salida.total = -99.0;
  EXPECT_TRUE(
      importar(importarMovimientoInventarioQuorvantis, {fila(entrada), fila(salida)}).empty());
  EXPECT_EQ(lineas(2019), "1 SAL 1 10.0000 3.0000 30.00 1; 2 SAL 1 -4.0000 99.0000 -99.00 1");

  root().execute(
      "CREATE TRIGGER movinv_det_2019_falla AFTER INSERT ON movinv_det_2019 FOR EACH ROW "
      "BEGIN IF NEW.det_cod = 'VAC' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
      "'falla de prueba'; END IF; END");
  // Document 4 fails at its second line and goes back whole, and 5 is not reached. Documents 1 and
  // 2 of the earlier run remain beside 3.
  const auto m = importar(importarMovimientoInventarioQuorvantis,
                          {fila(quo("3")), fila(quo("4")), fila(quo("4", "VAC")), fila(quo("5"))});
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(cab_num ORDER BY cab_id) FROM movinv_cab_2019"), "1,2,3");
}

// ---- Opening stocks ----

std::vector<CeldaLibro> filaQuorvantis(const std::string& producto, CeldaLibro bodega,
                                       CeldaLibro cantidad, CeldaLibro total) {
  // Product, warehouse, quantity and total are columns 1, 4, 5 and 7. There is no unit cost cell:
  // the import gets it by dividing total by quantity.
  return {producto, kOtraCelda, kOtraCelda, bodega, cantidad, kOtraCelda, total};
}

// Rows 2 to 10. Row 3 has no stock, and neither has row 4, whose 0.004 is 0 at two decimals. Row 9
// has no product and ends the data, so the unknown product in row 10 is never told. The unit costs
// are total over quantity: 100 / 3 is cut to 33.33, and 25 / 2.5 is 10.
TEST_F(ImportarMovimientosTest, QuorvantisOpeningStockIsOneVoucherOf2015WithLotsAndSerials) {
  const auto m =
      importar(importarSaldoInicialQuorvantis,
               {filaQuorvantis("SAL", 1.0, 3.0, 100.0), filaQuorvantis("SAL", 1.0, 0.0, 5.0),
                filaQuorvantis("VAC", 1.0, 0.004, 1.0), filaQuorvantis("LOTE", 2.0, 4.0, 40.0),
                filaQuorvantis("SERI", 7.9, 2.5, 25.0), filaQuorvantis("SERI", 1.0, 0.5, 5.0),
                filaQuorvantis("LS", 1.0, 2.0, 20.0), filaQuorvantis("", 1.0, 1.0, 1.0),
                filaQuorvantis("NADA", 1.0, 1.0, 1.0)});
  // Warehouse 7.9 is 7, which the company does not have.
  ASSERT_EQ(m.size(), 1u);
  EXPECT_NE(m[0].find("Fila 6: La bodega 7 no existe"), std::string::npos) << m[0];
  // The voucher goes in without that row.
  EXPECT_EQ(lineas(2015),
            "1 SAL 1 3.0000 33.3300 100.00 1; 1 LOTE 2 4.0000 10.0000 40.00 1; 1 SERI 1 0.5000 "
            "10.0000 5.00 1; 1 LS 1 2.0000 10.0000 20.00 1");
  // The same workbook runs again once the company has warehouse 7. The first voucher has to go
  // first, since a second run adds another one.
  for (const char* t : {"movinv_lot_2015", "movinv_ser_2015", "movinv_det_2015", "movinv_cab_2015"})
    root().execute(std::string("DELETE FROM ") + t);
  root().execute("INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 7, 'SIETE')");
  EXPECT_TRUE(
      importar(importarSaldoInicialQuorvantis,
               {filaQuorvantis("SAL", 1.0, 3.0, 100.0), filaQuorvantis("SAL", 1.0, 0.0, 5.0),
                filaQuorvantis("VAC", 1.0, 0.004, 1.0), filaQuorvantis("LOTE", 2.0, 4.0, 40.0),
                filaQuorvantis("SERI", 7.9, 2.5, 25.0), filaQuorvantis("SERI", 1.0, 0.5, 5.0),
                filaQuorvantis("LS", 1.0, 2.0, 20.0), filaQuorvantis("", 1.0, 1.0, 1.0),
                filaQuorvantis("NADA", 1.0, 1.0, 1.0)})
          .empty());
  // The voucher's type, number, date and comment are in no cell of the sheet; the import sets
  // them. The comment fills its 100 characters with blanks, as in the movements.
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', cab_tip, cab_num, DATE_FORMAT(cab_fec, '%Y%m%d'), "
                  "RTRIM(cab_comenta), CHAR_LENGTH(cab_comenta)) FROM movinv_cab_2015 WHERE "
                  "empresa = 1"),
            "SALIV|1|20150101|SALDO INICIAL DE LA BODEGA 1|100");
  EXPECT_EQ(lineas(2015),
            "1 SAL 1 3.0000 33.3300 100.00 1; 1 LOTE 2 4.0000 10.0000 40.00 1; 1 SERI 7 2.5000 "
            "10.0000 25.00 1; 1 SERI 1 0.5000 10.0000 5.00 1; 1 LS 1 2.0000 10.0000 20.00 1");
  // The lot at its 30 characters, the serial texts blanks at their widths.
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT_WS(' ', d.det_cod, RTRIM(l.lot_lote), "
                  "CHAR_LENGTH(l.lot_lote), l.lot_fecprod, l.lot_fecven, l.lot_cantidad) ORDER BY "
                  "l.lot_id SEPARATOR '; ') FROM movinv_lot_2015 l JOIN movinv_det_2015 d USING "
                  "(det_id)"),
            "LOTE LT201101 30 2015-01-01 2014-12-31 4.0000; LS LT201101 30 2015-01-01 2014-12-31 "
            "2.0000");
  // One serial row for each whole unit of the line: 2.5 of SERI gives two, 0.5 gives none and 2 of
  // LS gives two. The five texts are joined and trimmed to "[]" to show they are blank, with their
  // widths told apart.
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT_WS(' ', d.det_cod, d.det_cantidad, "
                  "CONCAT('[', TRIM(CONCAT(s.ser_serie, s.ser_marca, s.ser_motor, s.ser_chasis, "
                  "s.ser_color)), ']'), CONCAT_WS('/', CHAR_LENGTH(s.ser_serie), "
                  "CHAR_LENGTH(s.ser_marca), CHAR_LENGTH(s.ser_motor), CHAR_LENGTH(s.ser_chasis), "
                  "CHAR_LENGTH(s.ser_color)), s.ser_anof, s.ser_anom) ORDER BY s.ser_id SEPARATOR "
                  "'; ') FROM movinv_ser_2015 s JOIN movinv_det_2015 d USING (det_id)"),
            "SERI 2.5000 [] 30/20/20/20/20 2015 2015; SERI 2.5000 [] 30/20/20/20/20 2015 2015; LS "
            "2.0000 [] 30/20/20/20/20 2015 2015; LS 2.0000 [] 30/20/20/20/20 2015 2015");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_2015 WHERE det_lot = 1"), 2);
  // Three lines carry the serial mark although only two have serial rows: the SERI line of 0.5
  // units keeps its mark without any.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_2015 WHERE det_ser = 1"), 3);
}

// 100000.00 / 100000.01 is 0.9999999...: the unit cost keeps its cents with
// the rest cut off, 0.99, never rounded up to 1.00.
TEST_F(ImportarMovimientosTest, QuorvantisOpeningStockCutsTheUnitCost) {
  const auto m =
      importar(importarSaldoInicialQuorvantis, {filaQuorvantis("SAL", 1.0, 100000.01, 100000.0)});
  EXPECT_TRUE(m.empty()) << m[0];
  // The total stays as the sheet has it. It can no longer be had from the cut cost: 100000.01 x
  // 0.99 is 99000.0099.
  EXPECT_EQ(lineas(2015), "1 SAL 1 100000.0100 0.9900 100000.00 1");
}

// A row without stock gives no line and is read no further; a cell that is
// no number is 0 (a quantity so read is no stock) and nothing is told.
TEST_F(ImportarMovimientosTest, QuorvantisOpeningStockReadsNoMoreOfARowWithoutStock) {
  // The first VAC row has a text for a warehouse, which would read as 0 and be refused if it were
  // looked up; its quantity of 0 ends the row before that. The last row has stock and gives a line
  // at cost 0, its total being no number.
  const auto m = importar(importarSaldoInicialQuorvantis,
                          {filaQuorvantis("SAL", 1.0, 1.0, 1.0),
                           filaQuorvantis("VAC", std::string("x"), 0.0, std::string("DIEZ")),
                           filaQuorvantis("VAC", 1.0, std::string("TRES"), 1.0),
                           filaQuorvantis("VAC", 1.0, 2.0, std::string("DIEZ"))});
  EXPECT_TRUE(m.empty()) << m[0];
  EXPECT_EQ(lineas(2015), "1 SAL 1 1.0000 1.0000 1.00 1; 1 VAC 1 2.0000 0.0000 0.00 1");
}

// A row naming a master the company lacks is left out and listed, the voucher
// goes in with the others; a second run writes a second voucher.
TEST_F(ImportarMovimientosTest, QuorvantisOpeningStockLeavesOutARowNamingAMissingMaster) {
  struct Caso {
    const char* que;
    std::vector<CeldaLibro> fila;
    const char* razon;
  };
  // Warehouse 12345 keeps its last four digits, so the refusal names 2345 and not the number in
  // the cell.
  const Caso casos[] = {
      {"producto", filaQuorvantis("NADA", 1.0, 1.0, 1.0), "El producto NADA no existe"},
      {"bodega de cinco cifras", filaQuorvantis("SAL", 12345.0, 1.0, 1.0),
       "La bodega 2345 no existe"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const auto m =
        importar(importarSaldoInicialQuorvantis, {filaQuorvantis("VAC", 1.0, 1.0, 1.0), c.fila});
    ASSERT_EQ(m.size(), 1u);
    EXPECT_NE(m[0].find("Fila 3: "), std::string::npos) << m[0];
    EXPECT_NE(m[0].find(c.razon), std::string::npos) << m[0];
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2015"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_2015 WHERE det_cod = 'VAC'"), 1);
    // The single line is that of VAC: the refused row leaves nothing in the tables, though its
    // voucher goes in. In the movement imports a refused row takes its whole document with it.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_2015"), 1);
    for (const char* t :
         {"movinv_lot_2015", "movinv_ser_2015", "movinv_det_2015", "movinv_cab_2015"})
      root().execute(std::string("DELETE FROM ") + t);
  }
  const FilasLibro filas = {filaQuorvantis("SAL", 1.0, 1.0, 1.0)};
  EXPECT_TRUE(importar(importarSaldoInicialQuorvantis, filas).empty());
  const auto m = importar(importarSaldoInicialQuorvantis, filas);
  EXPECT_TRUE(m.empty()) << m[0];
  EXPECT_EQ(
      contar("SELECT COUNT(*) FROM movinv_cab_2015 WHERE cab_tip = 'SALIV' AND cab_num = '1'"), 2)
      << "a second run writes a second voucher";
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_2015"), 2);
}

std::vector<CeldaLibro> filaTavrelline(const std::string& producto, CeldaLibro bodega,
                                       CeldaLibro cantidad, CeldaLibro cosuni,
                                       const std::string& lote = "L-1",
                                       const std::string& produccion = "2016/01/31",
                                       const std::string& vence = "2017/12/31") {
  // Product, warehouse, quantity and unit cost are columns 1, 3, 4 and 5, then lot, production and
  // expiry from column 7 to 9. This layout brings the unit cost and the total is worked out, the
  // other way round from filaQuorvantis.
  return {producto, kOtraCelda, bodega, cantidad, cosuni, kOtraCelda, lote, produccion, vence};
}

// A workbook without a data row still leaves its voucher, a header alone.
TEST_F(ImportarMovimientosTest, AnOpeningStockWorkbookWithoutRowsLeavesAnEmptyVoucher) {
  struct Caso {
    void (*importacion)(forms::Form&);
    std::vector<CeldaLibro> fila;
    int ano;
  };
  // The blank product in the first data row ends the reading at once, before its quantity is
  // looked at.
  const Caso casos[] = {
      {importarSaldoInicialQuorvantis, filaQuorvantis("", 1.0, 1.0, 1.0), 2015},
      {importarSaldoInicialTavrelline, filaTavrelline("", 1.0, 1.0, 1.0), 2016},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ano);
    const auto m = importar(c.importacion, {c.fila});
    EXPECT_TRUE(m.empty()) << m[0];
    const std::string a = std::to_string(c.ano);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_" + a + " WHERE empresa = 1"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_" + a), 0);
  }
}

// A year whose tables are missing fails at the header, told by the database
// report under its step, not in the list of refused rows; nothing is written.
TEST_F(ImportarMovimientosTest, AnOpeningStockWithoutItsYearsTablesIsToldByTheDatabaseReport) {
  struct Caso {
    void (*importacion)(forms::Form&);
    FilasLibro filas;
    int ano;
  };
  const Caso casos[] = {
      {importarSaldoInicialQuorvantis, {filaQuorvantis("SAL", 1.0, 1.0, 1.0)}, 2015},
      {importarSaldoInicialTavrelline, {filaTavrelline("SAL", 1.0, 2.0, 3.0)}, 2016},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ano);
    const std::string ano = std::to_string(c.ano);
    // Only the header table goes, so the failure comes at the header and the line table is still
    // there to be counted.
    root().execute("DROP TABLE movinv_cab_" + ano);
    const auto m = importar(c.importacion, c.filas);
    // Puts the table back before the first assertion, which can leave the test with the year
    // incomplete for those that follow.
    root().execute("CALL sp_crear_tablas_anio(?)", {c.ano});
    ASSERT_EQ(m.size(), 1u);
    EXPECT_NE(m[0].find("Se generó error en el Método ESCRIBIR-CABEZA"), std::string::npos) << m[0];
    // Looks for the opening words of the list of refused rows: a failure of the database must not
    // be mixed with rows the user can correct.
    EXPECT_EQ(m[0].find("Revise estas filas"), std::string::npos) << m[0];
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_" + ano), 0);
  }
}

TEST_F(ImportarMovimientosTest, TavrellineOpeningStockIsOneVoucherOf2016WithALotALine) {
  // 2.345 is cut to 2.34, and 2.34 x 10.55 = 24.687 is cut to 24.68. The second row has no stock
  // and gives no line. The blank product in row 5 ends the data, so NADA in row 6 is not told.
  const auto m =
      importar(importarSaldoInicialTavrelline,
               {filaTavrelline("SAL", 1.0, 2.345, 10.55), filaTavrelline("VAC", 2.0, 0.0, 5.0, ""),
                filaTavrelline("VAC", 12.0, 3.0, 2.0, "L-2", "2016-02-01", ""),
                filaTavrelline("", 1.0, 1.0, 1.0), filaTavrelline("NADA", 1.0, 1.0, 1.0)});
  EXPECT_TRUE(m.empty()) << m[0];
  EXPECT_EQ(menu_->label("LblReg").caption(), "000005") << "the blank row that ends the data shown";
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', cab_tip, cab_num, DATE_FORMAT(cab_fec, '%Y%m%d'), "
                  "cab_comenta) FROM movinv_cab_2016 WHERE empresa = 1"),
            "SINV|1|20161008|SALDO INICIAL DE INVENTARIOS");
  EXPECT_EQ(lineas(2016), "1 SAL 1 2.3400 10.5500 24.68 1; 1 VAC 12 3.0000 2.0000 6.00 1");
  // SAL and VAC have no lot mark in the masters, and still both lines are marked and get a lot
  // row: here the lot comes from the sheet, not from the product.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_2016 WHERE det_lot = 1"), 2);
  // IFNULL puts "-" for the expiry left blank. CONCAT_WS skips nulls, and without it the quantity
  // would move into the place of the date.
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT_WS(' ', d.det_cod, l.lot_lote, l.lot_fecprod, "
                  "IFNULL(l.lot_fecven, '-'), l.lot_cantidad) ORDER BY l.lot_id SEPARATOR '; ') "
                  "FROM movinv_lot_2016 l JOIN movinv_det_2016 d USING (det_id)"),
            "SAL L-1 2016-01-31 2017-12-31 2.3400; VAC L-2 2016-02-01 - 3.0000");
  const auto otra =
      importar(importarSaldoInicialTavrelline, {filaTavrelline("SAL", 1.0, 1.0, 1.0)});
  EXPECT_TRUE(otra.empty()) << "a second run writes a second SINV 1";
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2016 WHERE cab_tip = 'SINV' AND cab_num = '1'"),
            2);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_2016"), 3);
}

// A row without lot number is taken: its lot row carries a blank lot.
TEST_F(ImportarMovimientosTest, TavrellineARowWithoutLotNumberIsTaken) {
  const auto m =
      importar(importarSaldoInicialTavrelline, {filaTavrelline("SAL", 1.0, 1.0, 1.0, "")});
  EXPECT_TRUE(m.empty()) << m[0];
  EXPECT_EQ(valor("SELECT CONCAT('[', l.lot_lote, ']') FROM movinv_lot_2016 l"), "[]");
}

// The lot dates go as the cells' first ten characters: the date column
// takes a text it reads as a date, in either of its forms, and the strict
// server refuses any other, so the voucher is not written and the database
// report tells it.
TEST_F(ImportarMovimientosTest, TavrellineLotDatesGoAsWrittenAndTheServerRefusesOthers) {
  struct Caso {
    const char* produccion;
    const char* vence;
    const char* guardado;  // nullptr: refused with `campo` named
    const char* campo;
  };
  // Only the first ten characters count, so the time after 2017-12-31 does no harm, and a blank
  // date is stored as null. "31/12/2017" and "enero 2016" are ten characters long and arrive
  // whole, but the server does not read them as dates.
  const Caso casos[] = {
      {"2016/01/31", "2017-12-31 10:30", "2016-01-31 2017-12-31", nullptr},
      {"", "", "- -", nullptr},
      {"2016/01/31", "31/12/2017", nullptr, "Fecven"},
      {"enero 2016", "", nullptr, "Fecprod"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.produccion) + " / " + c.vence);
    for (const char* t : {"movinv_lot_2016", "movinv_det_2016", "movinv_cab_2016"})
      root().execute(std::string("DELETE FROM ") + t);
    // The good VAC row goes first, so that the count of 0 headers shows the whole voucher gone
    // back and not just the row with the bad date.
    const auto m = importar(importarSaldoInicialTavrelline,
                            {filaTavrelline("VAC", 1.0, 1.0, 1.0),
                             filaTavrelline("SAL", 1.0, 1.0, 1.0, "L-2", c.produccion, c.vence)});
    if (c.guardado) {
      EXPECT_TRUE(m.empty()) << m[0];
      EXPECT_EQ(valor("SELECT CONCAT_WS(' ', IFNULL(l.lot_fecprod, '-'), IFNULL(l.lot_fecven, "
                      "'-')) FROM movinv_lot_2016 l WHERE l.lot_lote = 'L-2'"),
                c.guardado);
    } else {
      ASSERT_EQ(m.size(), 1u);
      // Compared whole: the step is filled to 20 characters, five blanks after ALMACENAR-LOTES,
      // and the report names the field in its own words, not the column of the table.
      EXPECT_EQ(m[0], std::string("Se generó error en el Método ALMACENAR-LOTES     -  Error Id. "
                                  "El valor del campo \"") +
                          c.campo + "\" no es válido");
      EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
      EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2016"), 0) << "nothing of the voucher";
    }
  }
}

// A refused row is left out and listed; the voucher goes in with the others.
TEST_F(ImportarMovimientosTest, TavrellineOpeningStockLeavesOutABadRow) {
  struct Caso {
    const char* que;
    std::vector<CeldaLibro> fila;
    const char* razon;
  };
  const Caso casos[] = {
      {"producto", filaTavrelline("NADA", 1.0, 1.0, 1.0), "El producto NADA no existe"},
      {"bodega", filaTavrelline("SAL", 9.0, 1.0, 1.0), "La bodega 9 no existe"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const auto m =
        importar(importarSaldoInicialTavrelline, {filaTavrelline("VAC", 1.0, 1.0, 1.0), c.fila});
    ASSERT_EQ(m.size(), 1u);
    EXPECT_NE(m[0].find(std::string("Fila 3: ") + c.razon), std::string::npos) << m[0];
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2016"), 1);
    // Joined through the lot row, so the text checks at once that the refused row left no line and
    // that the good line has its own lot.
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(d.det_cod, ' ', l.lot_lote)) FROM "
                    "movinv_det_2016 d JOIN movinv_lot_2016 l ON l.det_id = d.det_id"),
              "VAC L-1");
    for (const char* t : {"movinv_lot_2016", "movinv_det_2016", "movinv_cab_2016"})
      root().execute(std::string("DELETE FROM ") + t);
  }
}

// A cell of a field without sign is taken as its magnitude, and a value wider
// than its field keeps its last digits (the warehouse 10002 is 2, the sign
// -100 of two digits is 0): the line is written, not refused.
TEST_F(ImportarMovimientosTest, AnUnsignedCellLosesItsSignAndAWideOneKeepsItsLastDigits) {
  // The sign -100 keeps its last two digits, 00, so it is not negative and document 2 stays at
  // 7.50. The header warehouse -1 is 1 by magnitude, while the line warehouse 10002 is 2.
  Omb costo = omb("1"), signo = omb("2"), bodega = omb("3");
  costo.cosuni = -4.0;
  signo.signo = -100.0;
  bodega.bodega = 10002.0;
  bodega.clase = "B";
  bodega.bodega1 = -1.0;
  // The computed total keeps its last 14 integer digits.
  Omb grande = omb("4");
  // 300000000000 x 1000.01 = 300003000000000, fifteen digits. The first one is lost and
  // 00003000000000 remains, stored as 3000000000.00. The cells are given as text to put these
  // digits into the sheet as written.
  grande.cantidad = std::string("300000000000");
  grande.cosuni = std::string("1000.01");
  Quo quoCosto = quo("15"), quoBodega = quo("16");
  quoCosto.cosuni = -20.0;
  quoBodega.bodega = 10002.0;
  quoBodega.clase = "B";
  // -10001 loses its sign and then its first digit: header warehouse 1, while the line goes to
  // warehouse 2.
  quoBodega.columnaI = -10001.0;
  struct Caso {
    const char* que;
    void (*importacion)(forms::Form&);
    FilasLibro filas;
    int ano;
    const char* lineas;
    const char* bodegaCabeza;  // of documents 3 and 16
  };
  const Caso casos[] = {
      {"Ombrevia",
       importarMovimientoInventarioOmbrevia,
       {fila(costo), fila(signo), fila(bodega), fila(grande)},
       2019,
       "1 SAL 1 3.0000 4.0000 12.00 1; 2 SAL 1 3.0000 2.5000 7.50 1; 3 SAL 2 3.0000 2.5000 7.50 "
       "1; 4 SAL 1 300000000000.0000 1000.0100 3000000000.00 1",
       "1"},
      {"Quorvantis",
       importarMovimientoInventarioQuorvantis,
       {fila(quoCosto), fila(quoBodega)},
       2019,
       "15 SAL 1 5.0000 20.0000 100.00 1; 16 SAL 2 5.0000 20.0000 100.00 1",
       "1"},
      {"saldo Quorvantis",
       importarSaldoInicialQuorvantis,
       {filaQuorvantis("SAL", -10002.0, -5.0, -100.0)},
       2015,
       "1 SAL 2 5.0000 20.0000 100.00 1",
       "(ninguno)"},
      {"saldo Tavrelline",
       importarSaldoInicialTavrelline,
       {filaTavrelline("SAL", -10012.0, -2.0, -3.5),
        filaTavrelline("VAC", 1.0, std::string("300000000000"), std::string("1000.01"), "L-2")},
       2016,
       "1 SAL 12 2.0000 3.5000 7.00 1; 1 VAC 1 300000000000.0000 1000.0100 3000000000.00 1",
       "(ninguno)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const std::string a = std::to_string(c.ano);
    // Two of the cases write into 2019, and the line text is taken over the whole year.
    root().execute("DELETE FROM movinv_det_" + a);
    root().execute("DELETE FROM movinv_cab_" + a);
    const auto m = importar(c.importacion, c.filas);
    EXPECT_TRUE(m.empty()) << m[0];
    EXPECT_EQ(lineas(c.ano), c.lineas);
    // The opening vouchers are number 1, so the filter finds none of them and the result is
    // "(ninguno)", as their cases expect.
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(cab_bod1) FROM movinv_cab_" + a +
                    " WHERE cab_num IN ('3', '16')"),
              c.bodegaCabeza);
  }
}

}  // namespace
}  // namespace teskal::erp

namespace teskal::erp {
namespace {

// A failure of the database while a row's product is read is told under the
// step each import gives that read.
TEST_F(ImportarMovimientosTest, AFailedProductReadIsToldUnderItsImportsStep) {
  struct Caso {
    const char* que;
    void (*importacion)(forms::Form&);
    FilasLibro filas;
    const char* paso;
  };
  // The same failed read has two names: the second opening stock import reaches the product under
  // its detail step, the others under the cost step.
  const Caso casos[] = {
      {"movimientos Ombrevia",
       importarMovimientoInventarioOmbrevia,
       {fila(omb("1"))},
       "TRAER-COSTO-COMPRA"},
      {"saldo Quorvantis",
       importarSaldoInicialQuorvantis,
       {filaQuorvantis("SAL", 1.0, 1.0, 1.0)},
       "TRAER-COSTO-COMPRA"},
      {"saldo Tavrelline",
       importarSaldoInicialTavrelline,
       {filaTavrelline("SAL", 1.0, 1.0, 1.0)},
       "ALMACENAR-DETALLE-IN"},
  };
  // The account loses the right to read the products, so the server refuses that one query while
  // the rest of the import can still work.
  root().execute("REVOKE SELECT ON mae_productos FROM ?@'%'", {usuario_});
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const auto m = importar(c.importacion, c.filas);
    ASSERT_EQ(m.size(), 1u);
    // TRAER-COSTO-COMPRA is 18 characters and gets two blanks; ALMACENAR-DETALLE-IN is 20 and
    // stays as it is. The text searched for goes on with the dash, so the width is checked too.
    std::string paso = c.paso;
    paso.resize(20, ' ');  // the step at its 20 characters
    EXPECT_NE(m[0].find("Se generó error en el Método " + paso + "-  Error"), std::string::npos)
        << m[0];
    EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  }
}

// A row the server fails to write is told under the step each import had
// last named: the movements' header under its last column set, their line
// under the product's last column read; the opening stock's header under
// its own step, its line under the product's cost.
TEST_F(ImportarMovimientosTest, AFailedWriteIsToldUnderTheStepLastNamed) {
  struct Caso {
    const char* que;
    void (*importacion)(forms::Form&);
    FilasLibro filas;
    const char* tabla;
    const char* paso;
  };
  const Caso casos[] = {
      {"movimientos Ombrevia, cabeza",
       importarMovimientoInventarioOmbrevia,
       {fila(omb("1"))},
       "movinv_cab_2019",
       "modif_fecha"},
      {"movimientos Ombrevia, línea",
       importarMovimientoInventarioOmbrevia,
       {fila(omb("1"))},
       "movinv_det_2019",
       "art_serie"},
      {"movimientos Quorvantis, cabeza",
       importarMovimientoInventarioQuorvantis,
       {fila(quo("15"))},
       "movinv_cab_2019",
       "modif_fecha"},
      {"movimientos Quorvantis, línea",
       importarMovimientoInventarioQuorvantis,
       {fila(quo("15"))},
       "movinv_det_2019",
       "art_serie"},
      {"saldo Quorvantis, cabeza",
       importarSaldoInicialQuorvantis,
       {filaQuorvantis("SAL", 1.0, 1.0, 1.0)},
       "movinv_cab_2015",
       "ESCRIBIR-CABEZA"},
      {"saldo Quorvantis, línea",
       importarSaldoInicialQuorvantis,
       {filaQuorvantis("SAL", 1.0, 1.0, 1.0)},
       "movinv_det_2015",
       "art_costo"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    // Fails at the first row written into the table of the case, whatever it holds. A failure on
    // the header table stops the document before any line; one on the line table comes when the
    // header is already in.
    root().execute(std::string("CREATE TRIGGER importar_falla BEFORE INSERT ON ") + c.tabla +
                   " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
    const auto m = importar(c.importacion, c.filas);
    // Dropped by the test itself and before the assertion: TearDown knows only the other trigger,
    // and the next case makes one of the same name.
    root().execute("DROP TRIGGER importar_falla");
    ASSERT_EQ(m.size(), 1u);
    // The blank after the step closes the name, so a longer step that begins alike would not pass.
    EXPECT_NE(m[0].find(std::string("Se generó error en el Método ") + c.paso + " "),
              std::string::npos)
        << m[0];
    // Both years are counted whichever the case wrote to, so one check serves the whole table. For
    // the failed lines it shows that the header written before them went back as well.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2019") +
                  contar("SELECT COUNT(*) FROM movinv_cab_2015"),
              0);
  }
}

// Runs without the fixture: the imports are cancelled at the choice of the workbook, before any
// row is read, so no session or table is needed.
TEST(ImportarMovimientosMenu, TheCustomersMovementItemsRunTheirImports) {
  forms::headless::Headless h;
  // Mnuinv and MnuInv differ only in case and are two items. The count of four dialogs depends on
  // each item of this list running its import once.
  abrirImportaciones(h, {"MnuOmbrevia", "MnuQuov", "MnuVetTavrelline"},
                     {"MnuInv", "MnuMovInv", "MnuQuovInv", "Mnuinv"});
  ASSERT_EQ(h.dialogs.size(), 4u) << "each asked for its workbook and was cancelled";
  for (const auto& d : h.dialogs)
    EXPECT_EQ(d.title, "Archivos para Importación Excel a Teskal Inventarios");
  // Cancelling the dialog is no error: the import ends there without a word.
  EXPECT_TRUE(h.messages.empty());
}

}  // namespace
}  // namespace teskal::erp
