// The travel agency's note from an ordinary user's session: its grid of 32
// columns, the customer's invoices of the note's year and the year before in
// one list by number, ticket lines with their principal and ticket stock,
// the cells that may be edited, and a save not in this version yet. The
// preview, the totals and the header checks are the sales note's, tested on
// both forms in frmdevven_test.cpp.
#include "sales/devolucion/frmdevvenav.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/session_records.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "sales/devolucion/devolucion_prueba.h"

namespace teskal::sales {
namespace {

namespace hl = forms::headless;

class FrmDevVenAvTest : public testing::FrmDevVenTest {
 protected:
  void SetUp() override {
    FrmDevVenTest::SetUp();
    root().execute("CALL sp_crear_tablas_anio(2030)");
    for (const char* t : {"movinv_cab_2030", "movinv_det_2030", "movinv_ven_2030",
                          "movinv_lot_2030", "movinv_ser_2030"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_not, "
        "com_fac_tiponot, com_controla) VALUES (1, 'NE', 'Nota crédito sin permiso', 0, 1, 'C', "
        "1)");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_iva, art_serie, "
        "art_lote, art_controlex) VALUES (1, 'TK', 'Tiquete aéreo', 'F1', '19', 0, 1, 0), "
        "(1, 'TS', 'Tasa aeroportuaria', 'F1', '19', 0, 0, 0)");
    // Last year's ticket invoice: a ticket by its lot (the IATA code) with its
    // ticket stock, an airport tax collected for the airline.
    tiquetes_ = cabDe(2030, "FV", "120", "2030-11-20");
    const long long tk =
        lineaDe(2030, tiquetes_, "TK", 1, 850000, 0, 12345678901LL, "76543210", "AV", "0012345");
    root().execute(
        "INSERT INTO movinv_lot_2030 (cab_id, det_id, lot_lote, lot_fecven, lot_cantidad) VALUES "
        "(?, ?, 'BOG-MIA', '2030-12-24', -1)",
        {tiquetes_, tk});
    lineaDe(2030, tiquetes_, "TS", 1, 120000, 860007336, 0, "", "", "");
    // One returned whole by a note of this year: left out.
    const long long d95 = cabDe(2030, "FV", "95", "2030-10-01");
    lineaDe(2030, d95, "TS", 1, 50000, 0, 0, "", "", "");
    root().execute(
        "INSERT INTO movinv_cab_2031 (empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_ctrl_doc, "
        "cab_ctrl_num, cab_odc, cab_odc_fec, cab_estado) VALUES (1, 'NC', '30', '2031-01-05', "
        "800100200, 'FV', '95', ?, '2030-10-01', 'Activo')",
        {d95});
    const long long n = root().lastIdentity();
    root().execute(
        "INSERT INTO movinv_det_2031 (cab_id, det_cod, det_bod, det_cantidad) VALUES (?, 'TS', 1, "
        "1)",
        {n});
    root().execute("CALL sp_nc_devuelto(1, 2031, ?, 1)", {n});
  }

  long long cabDe(int ano, const char* tip, const char* num, const char* fec) {
    root().execute("INSERT INTO movinv_cab_" + std::to_string(ano) +
                       " (empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_nit_suc, cab_suc, "
                       "cab_cen, cab_zon, cab_ven, cab_estado) VALUES (1, ?, ?, ?, 800100200, 1, "
                       "'BOG', 'C2', 'Z2', 79555000, 'Activo')",
                   {tip, num, fec});
    return root().lastIdentity();
  }
  long long lineaDe(int ano, long long cab, const char* cod, int cant, long long venta,
                    long long mandante, long long stockId, const char* iata, const char* serie,
                    const char* num) {
    const std::string y = std::to_string(ano);
    root().execute(
        "INSERT INTO movinv_det_" + y +
            " (cab_id, det_cod, det_bod, det_cantidad, det_codiva, det_poriva, "
            "det_inv, det_lot, det_mandante, det_stock_id, det_stock_iata, "
            "det_stock_serie, det_stock_num) VALUES (?, ?, 1, ?, '19', 19, 0, ?, ?, ?, "
            "?, ?, ?)",
        {cab, cod, -cant, std::string(cod) == "TK" ? 1 : 0, mandante, stockId, iata, serie, num});
    const long long det = root().lastIdentity();
    root().execute("INSERT INTO movinv_ven_" + y +
                       " (cab_id, det_id, ven_cod, ven_cantidad, ven_valuni, ven_total) VALUES "
                       "(?, ?, ?, ?, ?, ?)",
                   {cab, det, cod, cant, venta / cant, venta});
    return det;
  }
  static std::string columnas(const FRMDEVVEN& f, int r, std::initializer_list<int> cols) {
    std::string t;
    for (int c : cols) t += (t.empty() ? "" : "|") + f.grid("TABMOV").textMatrix(r, c);
    return t;
  }

  long long tiquetes_ = 0;
};

// The form and its grid: 32 columns, the travel titles; the user's own note
// types, an administrator's all.
TEST_F(FrmDevVenAvTest, OpensWithTheTravelGridAndTheUsersTypes) {
  auto f = abrir<FRMDEVVENAV>();
  ASSERT_TRUE(f->isOpen()) << mensajes();
  EXPECT_EQ(f->caption(), "Nota Débito/Crédito AV");
  const forms::Grid& g = f->grid("TABMOV");
  ASSERT_EQ(g.cols(), 32);
  EXPECT_EQ(columnas(*f, 0, {11, 12, 13, 25, 26, 27, 28, 29, 30}),
            "Total Producto|IATA Prv|Tiquete|Cuenta dev|Mandante|Stock ID|Stock iata|Stock "
            "serie|Stock num");
  EXPECT_TRUE(g.colHidden(31));
  EXPECT_EQ(f->combo("CboCom").items().size(), 2u);
  signIn(uniqueId("dva"), "A");
  EXPECT_EQ(abrir<FRMDEVVENAV>()->combo("CboCom").items().size(), 3u);
}

// The customer's invoices of both years in one list, highest number first
// (a number that does not begin with digits counts 0); an invoice returned
// whole by a note of this year left out.
TEST_F(FrmDevVenAvTest, ListsTheInvoicesOfTwoYearsByNumber) {
  auto f = hastaFactura<FRMDEVVENAV>("NC", 800100200, "");
  std::vector<std::string> numeros;
  for (const std::string& e : f->combo("CboFac").items())
    numeros.push_back(e.substr(0, e.find(' ')) + " " + e.substr(25, 10));
  EXPECT_EQ(numeros, (std::vector<std::string>{"SINFAC           ", "120 2030/11/20",
                                               "A-3 2031/02/10", "A-1 2031/03/02"}));
  // The ordinary note lists this year's only.
  EXPECT_EQ(hastaFactura("NC", 800100200, "")->combo("CboFac").items().size(), 3u);
}

// Last year's ticket invoice: its lines with the lot as "IATA Prv", its
// expiry as "Tiquete", the principal and the ticket stock; the header's
// values; only the returned quantity and a blank line's code are edited,
// a quantity above the invoiced one is told and set back; "SINFAC" after it
// leaves one blank line.
TEST_F(FrmDevVenAvTest, TicketLinesCarryTheirPrincipalAndStock) {
  auto f = hastaFactura<FRMDEVVENAV>("NC", 800100200, "120");
  const forms::Grid& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 3) << mensajes();
  EXPECT_EQ(columnas(*f, 1, {1, 12, 13, 28, 29, 30}), "TK|BOG-MIA|20301224|76543210|AV|0012345");
  EXPECT_EQ(g.value(1, 5).toString(3) + " " + g.value(1, 11).toString(2) + " " +
                g.value(1, 26).toString(0) + " " + g.value(1, 27).toString(0),
            "1.000 850000.00 0 12345678901");
  EXPECT_EQ(g.value(2, 26).toInt64(), 860007336);
  EXPECT_EQ(g.textMatrix(2, 1) + " " + g.textMatrix(2, 25), "TS 417505");
  EXPECT_EQ(f->text("TxtCen").text() + f->text("TxtZon").text(), "C2Z2");
  EXPECT_EQ(f->text("TxtTmpId").value().toInt64(), tiquetes_);
  EXPECT_EQ(mensajes(), "");

  // 1: taken; 0: refused by the form; -1: a column that takes nothing.
  const struct {
    int col;
    const char* tecleado;
    int modo;
  } ediciones[] = {{6, "1", 1},  {6, "2", 1},   {6, "0.5", 1}, {1, "P1", 0},
                   {8, "1", -1}, {26, "1", -1}, {27, "1", -1}};
  for (const auto& e : ediciones) {
    SCOPED_TRACE(std::to_string(e.col) + " " + e.tecleado);
    if (e.modo < 0)
      EXPECT_ANY_THROW(hl::editCell(*f, "TABMOV", 1, e.col, e.tecleado));
    else
      EXPECT_EQ(hl::editCell(*f, "TABMOV", 1, e.col, e.tecleado), e.modo == 1);
    EXPECT_EQ(mensajes(), std::string(e.tecleado) == "2"
                              ? "[La cantidad a devolver debeser menor o igual a la cantidad "
                                "facturada]"
                              : "");
  }
  // Two set back to the invoiced one, then half of it; nothing else moved.
  EXPECT_EQ(g.value(1, 6).toString(3) + " " + g.textMatrix(1, 1) + " " +
                g.value(1, 26).toString(0) + " " + g.value(1, 27).toString(0),
            "0.500 TK 0 12345678901");
  EXPECT_EQ(f->text("TXTSUBTOT").value().toString(2), "425000.00");

  // A blank line: its code is typed once, its unit value never.
  hl::focus(*f, "TABMOV");
  hl::keyUp(*f, forms::vk::kInsert);
  const int r = g.rows() - 1;
  EXPECT_EQ(g.value(r, 26).toInt64(), 0);
  hl::clickCell(*f, "TABMOV", r, 1);
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", r, 1, "TS"));
  EXPECT_EQ(g.textMatrix(r, 31), "Tasa aeroportuaria");
  EXPECT_ANY_THROW(hl::editCell(*f, "TABMOV", r, 8, "100"));
  EXPECT_FALSE(hl::editCell(*f, "TABMOV", r, 1, "TK"));

  elegir(*f, "CboFac", "SINFAC");
  EXPECT_EQ(g.rows(), 2);
  EXPECT_EQ(g.value(1, 5).toString(3) + " " + g.value(1, 26).toString(0), "1.000 0");
  EXPECT_EQ(f->text("TxtCen").text(), "");
}

// The travel note's save is not in this version: the button says so and the
// note stays as it was.
TEST_F(FrmDevVenAvTest, TheSaveIsToldNotYetAvailable) {
  auto f = hastaFactura<FRMDEVVENAV>("NC", 800100200, "120");
  hl::editCell(*f, "TABMOV", 1, 6, "1");
  mensajes();
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(mensajes(),
            "[Esta opción aún no está disponible en esta versión.\nActualizar Tablas de la Nota "
            "Débito/Crédito AV]");
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(f->grid("TABMOV").value(1, 6).toString(3), "1.000");
  EXPECT_EQ(filas("SELECT COUNT(*) FROM movinv_cab_2031 WHERE cab_tip = 'NC'").front(), "5");
}

}  // namespace
}  // namespace teskal::sales
