// The receipt captures of lots and serials, from an ordinary user's session:
// what they show of the line, their checks, and the rows they leave under
// their key (and only there) for the purchase or receipt to take.
#include "stock/lotes_series/frmelotes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/records/document_records.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "stock/captura_stock_fixture.h"
#include "stock/lotes_series/linea_capturada.h"
#include "stock/lotes_trabajo.h"
#include "tests/support/session_test.h"

namespace teskal::stock {
namespace {

using namespace forms;
namespace hl = forms::headless;

constexpr const char* kClave = "tmp_ana_lot_2025031810203040";

class EntradaLotesTest : public teskal::testing::SessionTest {
 protected:
  // Rows are prepared through root(), while the forms open later under the user that signIn sets
  // up, so a right that user lacks would show as a failed capture.
  void SetUp() override {
    SessionTest::SetUp();
    for (const char* t :
         {"tmp_captura_lot", "tmp_captura_ser", "tmp_detalle_lot", "tmp_detalle_ser"})
      root().execute(std::string("DELETE FROM ") + t);
    lineaDeCapturaSiete(root());
    // These two rows belong to another capture. A delete that forgot its key filter would take
    // them away, and otraIntacta would notice.
    root().execute(
        "INSERT INTO tmp_captura_lot (tmp_tabla, tmp_lote, tmp_cantidad) VALUES ('otra', 'X', 1)");
    root().execute("INSERT INTO tmp_captura_ser (tmp_tabla, tmp_serie) VALUES ('otra', 'X')");
    linkageEmpresa().codigo = 1u;
    // A barcode left in the linkage would make FRMELOTESQUOV store at once instead of showing the
    // line's lot.
    linkageBarras().clear();
    signIn(uniqueId("ana"), "U");
    // Lots and serials can share one key because their rows live in separate tables.
    enLineaSiete(lkLote(), "PL", "Producto", 10u, kClave);
    enLineaSiete(lkSerie(), "PL", "Producto", 10u, kClave);
  }
  // Gives one text per row. CONCAT_WS drops nulls, so a null date is written as "-" to keep it
  // apart from a zero date, which comes out as 0000-00-00. A blank lot is not null and leaves its
  // separator, which is why some expected rows begin with a blank.
  std::vector<std::string> lotes(const std::string& clave = kClave) {
    return textos(root(),
                  "SELECT CONCAT_WS(' ', tmp_lote, IFNULL(tmp_fecprod, '-'), "
                  "IFNULL(tmp_fecven, '-'), tmp_cantidad) FROM tmp_captura_lot "
                  "WHERE tmp_tabla = ? ORDER BY tmp_id",
                  {clave});
  }
  // Joined with bars because serials may hold blanks of their own. Empty texts keep their place: a
  // row with just a serial X reads "X|||||0|0".
  std::vector<std::string> series(const std::string& clave = kClave) {
    return textos(root(),
                  "SELECT CONCAT_WS('|', tmp_serie, tmp_marca, tmp_motor, tmp_chasis, "
                  "tmp_color, tmp_anof, tmp_anom) FROM tmp_captura_ser WHERE "
                  "tmp_tabla = ? ORDER BY tmp_id",
                  {clave});
  }
  // Called after a capture has run. The guard rows must still be there and be the sole rows under
  // their key, with the null dates and the four decimals they were inserted with.
  void otraIntacta() {
    EXPECT_EQ(lotes("otra"), (std::vector<std::string>{"X - - 1.0000"}));
    EXPECT_EQ(series("otra"), (std::vector<std::string>{"X|||||0|0"}));
  }
};

// Only the total is checked: lot codes and dates go as the cells hold them
// (a blank date as zeros, an expiry before the production as it stands); a
// day the calendar has not is refused by the table, with its message.
TEST_F(EntradaLotesTest, TheLotGridChecksOnlyTheTotal) {
  using Fila = std::vector<std::string>;  // lot, production, expiry, quantity
  // One way of filling the grid. A row gives its cells in the grid's column order, and a case
  // without mensaje is one the capture must accept.
  struct Caso {
    const char* que;
    std::vector<Fila> filas;
    std::vector<std::string> escritos;  // the rows written, none when refused
    std::string mensaje;                // the message's start, "" for none
    // The title of the form's own checks. The case refused by the table replaces it with the title
    // of the database messages, which tells who refused the row.
    const char* titulo = "Teskal - Valida Captura de Lotes de Producción";
  } casos[] = {
      {"two lots",
       {{"A", "20250101", "20260101", "6"}, {"B", "2025/02/01", "20260201", "4"}},
       {"A 2025-01-01 2026-01-01 6.0000", "B 2025-02-01 2026-02-01 4.0000"},
       ""},
      {"short",
       {{"A", "20250101", "20260101", "6"}, {"B", "20250101", "20260101", "3"}},
       {},
       "La cantidad en Lotes debe ser igual a la cantidad total del producto"},
      {"blank expiry, zero date, no lot",
       {{"", "00000000", "", "10"}},
       {" 0000-00-00 0000-00-00 10.0000"},
       ""},
      {"expires first",
       {{"A", "20250101", "20241231", "10"}},
       {"A 2025-01-01 2024-12-31 10.0000"},
       ""},
      {"no such day",
       {{"A", "20250230", "20260101", "10"}},
       {},
       "Se generó error en el Método",
       "Teskal - Valida Base de Datos"},
      // A row left at zero is not a lot: neither counted nor written.
      {"zero row",
       {{"A", "20250101", "20260101", "6"}, {"B", "20250101", "20260101", "4"}, {"C", "", "", "0"}},
       {"A 2025-01-01 2026-01-01 6.0000", "B 2025-01-01 2026-01-01 4.0000"},
       ""},
      {"negative row",
       {{"A", "20250101", "20260101", "10"}, {"B", "20250101", "20260101", "-2"}},
       {"A 2025-01-01 2026-01-01 10.0000"},
       ""},
  };
  // The line holds 10 units. In "short" 6 + 3 gives 9, so nothing is written. In "negative row"
  // the cells add up to 10 - 2 = 8 and still pass, which shows that the -2 is left out of the
  // total as well as out of the table.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    // Set back because an accepted case leaves "S" behind, and a later refusal could then not be
    // told from a success.
    lkLote().aceptado = "N";
    h.messages.clear();
    auto r = h.open("FRMELOTES", "STOCKDESK.DLL");
    ASSERT_TRUE(r) << r.message;
    // Opening must give one message, the reminder of the quantity; a second one would mean a
    // failure during start-up.
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text,
              "Debe ingresar 000000000010 unidades del producto en Lotes de producción");
    Form& f = *r.form;
    // The titles centred over the lot's left and the quantity's right columns.
    for (int col = 0; col < 4; ++col)
      EXPECT_EQ(f.grid("VsFlexLote").cellAlignment(0, col), Align::Center) << col;
    // The column's own alignment is checked apart from the heading's: the centred titles must not
    // centre the lot codes below them.
    EXPECT_EQ(f.grid("VsFlexLote").colAlignment(0), Align::Left);
    while (f.grid("VsFlexLote").rows() <= static_cast<int>(c.filas.size())) hl::click(f, "CMDADD");
    // Row 0 holds the titles, so lot i goes to row i + 1. For the same reason CMDADD was clicked
    // while rows() was not above the number of lots: three lots need four rows.
    for (int i = 0; i < static_cast<int>(c.filas.size()); ++i)
      for (int col = 0; col < 4; ++col)
        ASSERT_TRUE(hl::editCell(f, "VsFlexLote", i + 1, col, c.filas[i][col]));
    // Drops the opening reminder, so that what is counted below comes from the save.
    h.messages.clear();
    hl::click(f, "CMD-SALVAR");
    if (c.mensaje.empty()) {
      EXPECT_TRUE(h.messages.empty());
      EXPECT_EQ(lkLote().aceptado.str(), "S");
      EXPECT_FALSE(f.isOpen());
      EXPECT_EQ(lotes(), c.escritos);
    } else {
      // A refusal leaves the form open for correction and the table without a row of the key, even
      // when the database refused the insert halfway through the save.
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_TRUE(h.messages[0].text.starts_with(c.mensaje)) << h.messages[0].text;
      EXPECT_EQ(h.messages[0].title, c.titulo);
      EXPECT_TRUE(f.isOpen());
      EXPECT_TRUE(lotes().empty());
      hl::closeBox(f);
      // Closing after a refusal must not turn the answer into an acceptance.
      EXPECT_EQ(lkLote().aceptado.str(), "N");
    }
    otraIntacta();
    // Accepted rows stay for the receipt to take, and nobody takes them here; left in place they
    // would spoil the next case's check that a refusal writes nothing.
    root().execute("DELETE FROM tmp_captura_lot WHERE tmp_tabla = ?", {std::string(kClave)});
  }
}

TEST_F(EntradaLotesTest, ALineChangedShowsItsLotsAndAClosedCaptureLeavesNoRows) {
  root().execute(
      "INSERT INTO tmp_detalle_lot (tmp_id, tmp_id_det, tmp_lote, tmp_fecprod, tmp_fecven, "
      "tmp_cantidad) VALUES (7, 3, 'A', '2025-01-01', '2026-01-01', 7), "
      "(7, 3, 'B', NULL, NULL, 3), (7, 4, 'Z', NULL, NULL, 1)");
  // A leftover from an earlier capture under the same key. Opening must clear it, or it would be
  // handed back together with the new lots.
  root().execute("INSERT INTO tmp_captura_lot (tmp_tabla, tmp_lote) VALUES (?, 'RESTO')",
                 {std::string(kClave)});
  auto r = h.open("FRMELOTES", "STOCKDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  const Grid& g = r.form->grid("VsFlexLote");
  ASSERT_EQ(g.rows(), 3);
  // The stored dates come back without separators, 2025-01-01 as 20250101, the form in which they
  // are also typed.
  EXPECT_EQ(g.textMatrix(1, 0) + " " + g.textMatrix(1, 1) + " " + g.textMatrix(1, 2),
            "A 20250101 20260101");
  EXPECT_EQ(g.textMatrix(2, 1) + g.textMatrix(2, 2), "") << "no stored dates: blank";
  // Checked before closing, so it is the opening that removed RESTO and not the clean-up at the
  // end.
  EXPECT_TRUE(lotes().empty());
  hl::closeBox(*r.form);
  EXPECT_EQ(lkLote().aceptado.str(), "N");
  EXPECT_TRUE(lotes().empty());
  otraIntacta();
}

TEST_F(EntradaLotesTest, TheExpiryOnlyCaptureWritesTheWholeLineAsOneLot) {
  // Two lots with different expiries, while the form has a single date box. It must show 20260531,
  // the date of lot A, which is both the first row and the earlier expiry.
  root().execute(
      "INSERT INTO tmp_detalle_lot (tmp_id, tmp_id_det, tmp_lote, tmp_fecprod, tmp_fecven, "
      "tmp_cantidad) VALUES (7, 3, 'A', '2025-01-01', '2026-05-31', 7), "
      "(7, 3, 'B', '2025-01-01', '2027-01-01', 3)");
  // An accepted case expects a single row: a blank lot, the one date as production and as expiry,
  // and the line's 10 units, although the stored lots held 7 and 3.
  struct Caso {
    const char* que;
    std::string fecha;
    bool f8;
    std::string escrito;  // "" when refused
  } casos[] = {
      {"the stored expiry, by button", "", false, " 2026-05-31 2026-05-31 10.0000"},
      {"typed, by F8", "20261130", true, " 2026-11-30 2026-11-30 10.0000"},
      // Unchecked: a zero date goes as zeros; a day the calendar has not is
      // refused by the table.
      {"zero", "0", false, " 0000-00-00 0000-00-00 10.0000"},
      {"no date", "2026", false, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    lkLote().aceptado = "N";
    h.messages.clear();
    auto r = h.open("FRMELOTESV", "STOCKDESK.DLL");
    ASSERT_TRUE(r) << r.message;
    EXPECT_TRUE(h.messages.empty()) << "no opening message";
    EXPECT_EQ(r.form->text("TxtFVen").text(), "20260531");
    // An empty fecha leaves the box as the form filled it, so that case stores the line's own
    // expiry.
    if (!c.fecha.empty()) hl::type(*r.form, "TxtFVen", c.fecha);
    // F8 and the button must lead to the same save.
    if (c.f8)
      hl::keyUp(*r.form, vk::kF8);
    else
      hl::click(*r.form, "CmCommand1");
    // Read as the whole number yyyymmdd, 2026 is day 26 of month 20 in year 0. The form passes it
    // on and the table turns it down, hence the database title.
    if (c.escrito.empty()) {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
      EXPECT_TRUE(r.form->isOpen());
      hl::closeBox(*r.form);
      // The refused save and the closing leave nothing under the key.
      EXPECT_TRUE(lotes().empty());
    } else {
      EXPECT_EQ(lkLote().aceptado.str(), "S");
      EXPECT_EQ(lotes(), (std::vector<std::string>{c.escrito}));
    }
    otraIntacta();
    root().execute("DELETE FROM tmp_captura_lot WHERE tmp_tabla = ?", {std::string(kClave)});
  }
}

// With a barcode read the capture stores the barcode's lot and expiry (for
// both dates) as soon as it is shown; otherwise it shows the stored lot and
// stores what the boxes hold with End, unchecked: a blank lot, zero dates
// or an expiry before the production go as they stand.
TEST_F(EntradaLotesTest, TheQuorvantisCaptureTakesTheStoredLotOrTheBarcode) {
  // The two flags choose what the capture can draw on: the line's stored lot, the barcode read,
  // both or neither. With both, the expected row shows that the barcode wins.
  struct Caso {
    const char* que;
    bool almacenado, barras;
    // Compared in the cases without a barcode; with one the form is already closed and its boxes
    // are not looked at.
    std::string lote, fab, ven;  // the boxes on opening ("" closed at once)
    std::string escribe;         // typed into F.Fab before End ("" none)
    std::string resultado;       // the row written
  } casos[] = {
      {"stored", true, false, "A", "20250101", "20260101", "", "A 2025-01-01 2026-01-01 10.0000"},
      {"barcode", false, true, "", "", "", "", "LB7 2027-03-15 2027-03-15 10.0000"},
      {"barcode over stored", true, true, "", "", "", "", "LB7 2027-03-15 2027-03-15 10.0000"},
      {"expires first", true, false, "A", "20250101", "20260101", "20270101",
       "A 2027-01-01 2026-01-01 10.0000"},
      {"nothing", false, false, "", "", "", "", " 0000-00-00 0000-00-00 10.0000"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    // Cases differ in whether the line has a stored lot, so the one from the case before has to
    // go.
    root().execute("DELETE FROM tmp_detalle_lot");
    if (c.almacenado)
      root().execute(
          "INSERT INTO tmp_detalle_lot (tmp_id, tmp_id_det, tmp_lote, tmp_fecprod, tmp_fecven, "
          "tmp_cantidad) VALUES (7, 3, 'A', '2025-01-01', '2026-01-01', 10)");
    linkageBarras().clear();
    if (c.barras) {
      // The lot and the expiry are set in fields of their own beside the text read. The expected
      // row takes them from there: 20270315 is written as 2027-03-15 in both date columns.
      linkageBarras().barras = "01077012345678901727031510LB7";
      linkageBarras().lote = "LB7";
      linkageBarras().vence = 20270315u;
    }
    lkLote().aceptado = "N";
    h.messages.clear();
    auto r = h.open("FRMELOTESQUOV", "STOCKDESK.DLL");
    ASSERT_TRUE(r) << r.message;
    Form& f = *r.form;
    if (c.barras) {
      // The form has stored and closed itself before open() returns, so no key is sent in this
      // branch.
      EXPECT_FALSE(f.isOpen()) << "stored when shown";
    } else {
      EXPECT_EQ(f.text("TxtLote").text() + " " + f.text("TxtFFab").text() + " " +
                    f.text("TxtFVen").text(),
                c.lote + " " + c.fab + " " + c.ven);
      EXPECT_TRUE(f.isOpen());
      // Typing a production date of 2027-01-01 against the stored expiry of 2026-01-01 gives a lot
      // that expires before it is made, and it must be stored as it stands.
      if (!c.escribe.empty()) hl::type(f, "TxtFFab", c.escribe);
      // End is sent with the focus in a text box, where the user would be after typing, so the
      // form has to act on the key from there.
      hl::focus(f, "TxtFFab");
      hl::keyUp(f, vk::kEnd);
    }
    // Holds for each case: unlike the lot grid, this capture opens without a reminder.
    EXPECT_TRUE(h.messages.empty());
    EXPECT_EQ(lkLote().aceptado.str(), "S");
    EXPECT_EQ(lotes(), (std::vector<std::string>{c.resultado}));
    otraIntacta();
    root().execute("DELETE FROM tmp_captura_lot WHERE tmp_tabla = ?", {std::string(kClave)});
  }
}

// --- the serial capture

TEST_F(EntradaLotesTest, TheSerialCaptureWantsEverySerialOnceAndWritesEachRow) {
  lkSerie().cantidad = 3u;
  root().execute(
      "INSERT INTO tmp_detalle_ser (tmp_id, tmp_id_det, tmp_serie, tmp_marca, tmp_anof) VALUES "
      "(7, 3, 'S1', 'Marca', 2024), (7, 3, 'S2', '', 0), (7, 3, 'S3', '', 0), "
      "(7, 3, 'S4', '', 0), (7, 3, 'S5', '', 0), (7, 4, 'OTRA', '', 0)");
  using Series = std::vector<std::string>;
  // A serial keeps 30 characters. With "1" or "2" added this text has 31, so both are cut to the
  // same 30 letters and count as repeated.
  const std::string largo(30, 'L');
  std::string ene29, a21;
  // In UTF-8 these letters take two bytes each. 29 of them and an "a" are 30 characters but 59
  // bytes: a cut at 30 bytes would leave 15 equal letters in each serial and report a repeat. The
  // brand keeps 20 characters, so of these 21 letters the first 40 bytes must be stored.
  for (int i = 0; i < 29; ++i) ene29 += "ñ";
  for (int i = 0; i < 21; ++i) a21 += "á";
  // One filling of the serial column. "missing before repeated" has both faults at once and so
  // fixes which of the two checks speaks first.
  struct Caso {
    const char* que;
    Series series;  // rows 1 to 3
    std::string mensaje;
    std::string marca;  // typed into row 1's brand when not empty
    Series escritas;    // the work rows when accepted
  } casos[] = {
      {"missing before repeated", {"S1", "S1", ""}, "Faltan series en la cuadrícula", "", {}},
      {"repeated", {"S1", "S2", "S1"}, "Serie repetida en la cuadrícula", "", {}},
      {"the same 30 characters",
       {largo + "1", largo + "2", "S3"},
       "Serie repetida en la cuadrícula",
       "",
       {}},
      {"a trailing blank fills the field",
       {"S1", "S2", "S1 "},
       "Serie repetida en la cuadrícula",
       "",
       {}},
      {"case and blanks count",
       {"s1", " S1", "S1"},
       "",
       "",
       {"s1|Marca||||2024|0", " S1|||||0|0", "S1|||||0|0"}},
      // Accented letters are one character each, however many bytes they take.
      {"characters, not bytes",
       {ene29 + "a", ene29 + "b", ene29 + "ñ"},
       "",
       a21,
       {ene29 + "a|" + a21.substr(0, 40) + "||||2024|0", ene29 + "b|||||0|0", ene29 + "ñ|||||0|0"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    lkSerie().aceptado = "N";
    h.messages.clear();
    auto r = h.open("FRMESERIES", "STOCKDESK.DLL");
    ASSERT_TRUE(r) << r.message;
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, "Debe ingresar 000000000003 series en la cuadrícula");
    Form& f = *r.form;
    const Grid& g = f.grid("VsFlexSerie");
    // Three units and the title row, whatever number of serials the line has stored.
    ASSERT_EQ(g.rows(), 4) << "one row per unit";
    EXPECT_EQ(g.textMatrix(1, 0) + g.textMatrix(1, 1) + g.textMatrix(1, 5), "S1Marca2024");
    EXPECT_EQ(g.textMatrix(3, 0), "S3");
    // Column 0 alone is overwritten. Row 1 therefore keeps the stored brand and year, which is why
    // accepted cases expect Marca or the typed brand and 2024 in their first row.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(hl::editCell(f, "VsFlexSerie", i + 1, 0, c.series[i]));
    if (!c.marca.empty()) {
      ASSERT_TRUE(hl::editCell(f, "VsFlexSerie", 1, 1, c.marca));
    }
    // A year cell holding nothing but blanks must be stored as 0 and not make the save fail.
    ASSERT_TRUE(hl::editCell(f, "VsFlexSerie", 2, 6, "    "));
    h.messages.clear();
    hl::click(f, "CMD-SALVAR");
    if (c.mensaje.empty()) {
      EXPECT_EQ(lkSerie().aceptado.str(), "S");
      // Compares the rows in full, so it also proves that blanks and letter case reach the table
      // as typed.
      EXPECT_EQ(series(), c.escritas);
    } else {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text, c.mensaje);
      EXPECT_EQ(h.messages[0].title, "Teskal - Valida Captura de Series");
      // Closed after the refusal, the capture must leave the answer at "N" and no serials.
      hl::closeBox(f);
      EXPECT_EQ(lkSerie().aceptado.str(), "N");
      EXPECT_TRUE(series().empty());
    }
    otraIntacta();
    root().execute("DELETE FROM tmp_captura_ser WHERE tmp_tabla = ?", {std::string(kClave)});
  }
}

TEST_F(EntradaLotesTest, NoUnitsAcceptsAnEmptyGridAndAStartUpFailureIsReported) {
  // With no units there is just the title row, so the checks for missing and repeated serials have
  // nothing to look at and the save is accepted with no rows.
  lkSerie().cantidad = 0u;
  auto r = h.open("FRMESERIES", "STOCKDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  EXPECT_EQ(r.form->grid("VsFlexSerie").rows(), 1);
  hl::click(*r.form, "CMD-SALVAR");
  EXPECT_EQ(lkSerie().aceptado.str(), "S");
  EXPECT_TRUE(series().empty());

  // The second half starts afresh: the save above left "S", which would hide a wrong answer after
  // the failed start-up.
  lkSerie().aceptado = "N";
  lkSerie().cantidad = 1u;
  // Replaces the session's connection text, so the form opens but its start-up cannot reach a
  // database.
  conexionAdo().texto = "DRIVER={MariaDB};SERVER=127.0.0.1;PORT=1;DATABASE=nada;UID=x;PWD=y";
  h.messages.clear();
  auto s = h.open("FRMESERIES", "STOCKDESK.DLL");
  ASSERT_TRUE(s) << s.message;
  ASSERT_EQ(h.messages.size(), 1u) << "the failure, and no opening message";
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  // The connection text holds a password, and the message shown to the user must not repeat it.
  EXPECT_EQ(h.messages[0].text.find("PWD"), std::string::npos);
  // The form stays open after the failure, and closing it must work although its connection was
  // never opened.
  hl::closeBox(*s.form);
  EXPECT_EQ(lkSerie().aceptado.str(), "N");
}

TEST_F(EntradaLotesTest, TheLineTakesTheCapturedRowsInPlaceOfItsOwn) {
  root().execute(
      "INSERT INTO tmp_detalle_lot (tmp_id, tmp_id_det, tmp_lote, tmp_cantidad) VALUES "
      "(7, 3, 'VIEJO', 10), (7, 4, 'VECINO', 1)");
  root().execute(
      "INSERT INTO tmp_detalle_ser (tmp_id, tmp_id_det, tmp_serie) VALUES (7, 3, 'VIEJA'), "
      "(7, 4, 'VECINA')");
  auto r = h.open("FRMELOTES", "STOCKDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  // One lot with the line's full 10 units, so that the total check lets it through.
  ASSERT_TRUE(hl::editCell(*r.form, "VsFlexLote", 1, 0, "NUEVO"));
  ASSERT_TRUE(hl::editCell(*r.form, "VsFlexLote", 1, 1, "20250101"));
  ASSERT_TRUE(hl::editCell(*r.form, "VsFlexLote", 1, 2, "20260101"));
  ASSERT_TRUE(hl::editCell(*r.form, "VsFlexLote", 1, 3, "10"));
  hl::click(*r.form, "CMD-SALVAR");
  ASSERT_EQ(lkLote().aceptado.str(), "S");
  // One unit, so that filling the first row is enough for the save.
  lkSerie().cantidad = 1u;
  auto s = h.open("FRMESERIES", "STOCKDESK.DLL");
  ASSERT_TRUE(s) << s.message;
  ASSERT_TRUE(hl::editCell(*s.form, "VsFlexSerie", 1, 0, "NUEVA"));
  hl::click(*s.form, "CMD-SALVAR");
  ASSERT_EQ(lkSerie().aceptado.str(), "S");

  // The forms have closed by now; the rows are taken over a separate connection made from the same
  // session text, as the receipt takes them after the capture.
  data::Connection sesion(conexionAdo().texto.trimmed());
  tomarCaptura(sesion, 7, 3, false, kClave);
  tomarCaptura(sesion, 7, 3, true, kClave);
  // Reads the column aliased r, which lets the two queries below share one reader.
  auto filas = [&](const std::string& sql) {
    data::Recordset rs(root(), sql);
    std::vector<std::string> v;
    for (; !rs.eof(); rs.moveNext()) v.push_back(rs["r"].str());
    return v;
  };
  // VIEJO is gone and NUEVO stands in its place, not beside it, while VECINO keeps its row: the
  // replacement goes by document and line.
  EXPECT_EQ(filas("SELECT CONCAT_WS(' ', tmp_id_det, tmp_lote, IFNULL(tmp_fecprod, '-'), "
                  "tmp_cantidad) AS r FROM tmp_detalle_lot ORDER BY tmp_id_det, tmp_reg"),
            (std::vector<std::string>{"3 NUEVO 2025-01-01 10.0000", "4 VECINO - 1.0000"}));
  EXPECT_EQ(filas("SELECT CONCAT_WS(' ', tmp_id_det, tmp_serie) AS r FROM tmp_detalle_ser "
                  "ORDER BY tmp_id_det, tmp_reg"),
            (std::vector<std::string>{"3 NUEVA", "4 VECINA"}));
  // Taking the rows also removes them from the capture tables, so a later capture under this key
  // does not meet them again.
  EXPECT_TRUE(lotes().empty());
  EXPECT_TRUE(series().empty());
  otraIntacta();
}

// The line's quantity as the captures show it: through its mask, blanks and thousands.
TEST(CapturaLinea, TheQuantityIsShownThroughItsMask) {
  // Needs no session or database: the form is given just the three labels that mostrarProducto
  // fills.
  Form f("FRMESERIES");
  for (const char* n : {"TxtCodProd", "TxtNomProd", "TxtCantidad"}) f.add<Label>(n);
  // The three texts have the same length and three decimals, so 4 is padded on the left to the
  // width of 1,234,567.000 and its margin.
  for (const auto& [cantidad, visto] : {std::pair{"1234567", "      1,234,567.000"},
                                        {"4", "              4.000"},
                                        {"0.5", "              0.500"}}) {
    mostrarProducto(f, "P1", "Uno", Decimal::fromString(cantidad));
    EXPECT_EQ(f.label("TxtCantidad").caption(), visto) << "the mask's leading blanks stay";
  }
}

}  // namespace
}  // namespace teskal::stock
