// The travel agency's note from an ordinary user's session: its grid of 32
// columns, the customer's invoices of the note's year and the year before in
// one list by number, ticket lines with their principal and ticket stock,
// the cells that may be edited. The preview, the totals and the header
// checks are the sales note's, tested on both forms in frmdevven_test.cpp;
// the save in frmdevvenav_grabar_test.cpp.
#include "sales/devolucion/frmdevvenav.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/session/session_records.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "sales/devolucion/devolucion_prueba.h"

namespace teskal::sales {
namespace {

namespace hl = forms::headless;

using testing::FrmDevVenAvTest;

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

// The types are listed as their entries, sorted by them (so in code order),
// and the withholding flag is the last type's by name until an invoice is
// chosen; the branch is the invoice's, not the user's default.
TEST_F(FrmDevVenAvTest, TheTypesAreTheirEntriesInCodeOrder) {
  root().execute("UPDATE mae_comprobantes SET com_fac_liqret = 1 WHERE com_cod = 'NC'");
  linkageDefaultInv().sucursal = "MED";
  auto f = abrir<FRMDEVVENAV>();
  const auto& items = f->combo("CboCom").items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].rfind("NC    | Nota crédito", 0), 0u) << items[0];
  EXPECT_EQ(items[1].rfind("ND    | Débito a mano", 0), 0u) << items[1];
  // The note kind at 75, the numbering at 70 (bytes: the name fills 60).
  EXPECT_EQ(items[0].substr(69, 1) + items[0].substr(74, 1), "1C");
  EXPECT_EQ(f->liquidaRetenciones(), 1);
  EXPECT_EQ(f->text("TxtSuc").text(), "");
  hl::closeBox(*f);
}

// The header as the travel note stores it: the number shut and transparent
// until a type that asks for it is chosen, 20 characters long, its check box
// hidden; the year and month only shown; the row label and the accounting
// preview hidden.
TEST_F(FrmDevVenAvTest, TheHeaderIsAsStoredUntilATypeAsksForTheNumber) {
  auto f = abrir<FRMDEVVENAV>();
  const forms::TextBox& num = f->text("TxtNum");
  EXPECT_EQ(num.maxLength(), 20);
  EXPECT_FALSE(f->check("ChkNumAuto").visible());
  EXPECT_FALSE(f->label("LblRow").visible());
  EXPECT_FALSE(f->grid("VsFlexContab").visible());
  // Saved from a captioned button; the menu items have no keys.
  EXPECT_EQ(dynamic_cast<const forms::PictureButton*>(&f->control("CMD-SALVAR")), nullptr);
  EXPECT_EQ(f->control("CMD-SALVAR").caption(), "Actualizar Tablas");
  for (const char* n : {"MNU-SALVAR", "MNU-SALIR", "MnuVence"})
    EXPECT_EQ(f->menu(n).shortcutKey(), 0) << n;
  for (const char* n : {"TXTANO", "TXTMES", "TXTDIA"}) {
    EXPECT_TRUE(f->text(n).transparent()) << n;
    EXPECT_FALSE(f->text(n).tabStop()) << n;
  }
  struct Caso {
    const char* tipo;  // "" before any is chosen
    bool abierto;
  } casos[] = {{"", false}, {"ND", true}, {"NC", false}, {"ND", true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    if (*c.tipo) elegir(*f, "CboCom", c.tipo);
    EXPECT_EQ(num.enabled(), c.abierto);
    EXPECT_EQ(f->label("LBL-NUM").enabled(), c.abierto);
    EXPECT_EQ(num.transparent(), !c.abierto);
    if (*c.tipo) {
      EXPECT_EQ(f->check("ChkNumAuto").value(), c.abierto ? 0 : 1);
    }
  }
  hl::closeBox(*f);
}

// Salir and the close box leave a note with lines asking nothing.
TEST_F(FrmDevVenAvTest, LeavingWithLinesAsksNothing) {
  for (bool cajaDeCierre : {false, true}) {
    auto f = hastaFactura<FRMDEVVENAV>("NC", 800100200, "120");
    ASSERT_GT(f->grid("TABMOV").rows(), 1);
    const auto antes = h.messages.size();
    if (cajaDeCierre)
      hl::closeBox(*f);
    else
      hl::menu(*f, "MNU-SALIR");
    EXPECT_FALSE(f->isOpen()) << cajaDeCierre;
    EXPECT_EQ(h.messages.size(), antes);
  }
}

// The customer's invoices of both years in one list, highest number first
// (a number that does not begin with digits counts 0); an invoice returned
// whole by a note (95, A-2) offered too, with nothing left to return.
TEST_F(FrmDevVenAvTest, ListsTheInvoicesOfTwoYearsByNumber) {
  auto f = hastaFactura<FRMDEVVENAV>("NC", 800100200, "");
  std::vector<std::string> numeros;
  for (const std::string& e : f->combo("CboFac").items())
    numeros.push_back(e.substr(0, e.find(' ')) + " " + e.substr(25, 10));
  EXPECT_EQ(numeros,
            (std::vector<std::string>{"SINFAC           ", "120 2030/11/20", "95 2030/10/01",
                                      "A-3 2031/02/10", "A-2 2031/03/01", "A-1 2031/03/02"}));
  elegir(*f, "CboFac", "95");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_EQ(mensajes(), "");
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
  } ediciones[] = {{6, "1", 1}, {6, "2", 1},   {6, "0.5", 1}, {1, "P1", 0},
                   {8, "1", 1}, {26, "1", -1}, {27, "1", -1}};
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

  // A blank line: its code is typed once, its unit value as on the sales
  // note, and the value counts once its quantity is confirmed.
  hl::focus(*f, "TABMOV");
  hl::keyUp(*f, forms::vk::kInsert);
  const int r = g.rows() - 1;
  EXPECT_EQ(g.value(r, 26).toInt64(), 0);
  hl::clickCell(*f, "TABMOV", r, 1);
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", r, 1, "TS"));
  EXPECT_EQ(g.textMatrix(r, 31), "Tasa aeroportuaria");
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", r, 8, "100"));
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", r, 6, "1"));
  EXPECT_EQ(g.value(r, 11).toString(2), "100.00");
  EXPECT_FALSE(hl::editCell(*f, "TABMOV", r, 1, "TK"));

  elegir(*f, "CboFac", "SINFAC");
  EXPECT_EQ(g.rows(), 2);
  EXPECT_EQ(g.value(1, 5).toString(3) + " " + g.value(1, 26).toString(0), "1.000 0");
  EXPECT_EQ(f->text("TxtCen").text(), "C2");  // the header stays as the invoice left it
}

// A whole month: the day box shows 1 while the note's date keeps day 0 until
// the box is left; the note has no kind until a type is chosen; the invoices
// listed are those of the year the year box shows and of the year before.
TEST_F(FrmDevVenAvTest, TheDateKindAndYearAreTheBoxesAndTheTypeChosen) {
  linkageFrmmovven().fecha = 20310300;
  auto f = abrir<FRMDEVVENAV>();
  EXPECT_EQ(f->text("TXTDIA").value().toInt64(), 1);
  EXPECT_EQ(f->fechaDocumento(), "20310300");
  EXPECT_EQ(f->claseNota(), "");
  elegir(*f, "CboCom", "NC");
  EXPECT_EQ(f->claseNota(), "C");

  const struct {
    const char* ano;
    std::vector<std::string> numeros;
  } casos[] = {{"2030", {"SINFAC", "120", "95"}},
               {"2031", {"SINFAC", "120", "95", "A-3", "A-2", "A-1"}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ano);
    hl::focus(*f, "TXTANO");
    hl::type(*f, "TXTANO", c.ano);
    hl::focus(*f, "TxtIDCliente");
    hl::type(*f, "TxtIDCliente", "800100200");
    hl::focus(*f, "TxtConcepto");
    std::vector<std::string> numeros;
    for (const std::string& e : f->combo("CboFac").items())
      numeros.push_back(e.substr(0, e.find(' ')));
    EXPECT_EQ(numeros, c.numeros);
  }
  EXPECT_EQ(mensajes(), "");
}

// "SINFAC" after an invoice leaves one blank line and keeps the conditioned
// discount shown, the preview and the totals until the next edit; reason 2
// without an invoice is told and stays chosen.
TEST_F(FrmDevVenAvTest, ANoteWithoutInvoiceKeepsWhatTheInvoiceLeftUntilAnEdit) {
  lineaDe(2030, tiquetes_, "DC", 1, -1500, 0, 0, "", "", "");
  auto f = hastaFactura<FRMDEVVENAV>("NC", 800100200, "120");
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", fila(*f, "TS"), 6, "1"));
  const auto preview = contable(*f);
  const std::string antes = totales(*f);
  EXPECT_EQ(f->text("TXTTOTDESC1").value().toString(2), "1500.00");
  ASSERT_FALSE(preview.empty());

  elegir(*f, "CboFac", "SINFAC");
  EXPECT_EQ(f->grid("TABMOV").rows(), 2);
  EXPECT_EQ(contable(*f), preview);
  EXPECT_EQ(totales(*f), antes);
  elegir(*f, "CboMotivo", "2");
  EXPECT_EQ(mensajes(), "[Seleccione primero la factura]");
  EXPECT_EQ(f->combo("CboMotivo").text().substr(0, 1), "2");
  EXPECT_EQ(contable(*f), preview);

  // The blank line's first edit rebuilds both, the discount still shown.
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 6, "1"));
  EXPECT_NE(contable(*f), preview);
  EXPECT_EQ(f->text("TXTTOTDESC1").value().toString(2), "1500.00");
}

// The unit value counts by its size: a negative one typed makes no negative
// line, and the line merges into the sales row by its size as well.
TEST_F(FrmDevVenAvTest, AUnitValueCountsByItsSize) {
  auto f = hastaFactura<FRMDEVVENAV>("NC", 800100200, "120");
  const forms::Grid& g = f->grid("TABMOV");
  const int r = fila(*f, "TS");
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", r, 8, "-100"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", r, 6, "1"));
  EXPECT_EQ(g.value(r, 11).toString(2), "100.00");
  EXPECT_EQ(mensajes(), "");
  EXPECT_EQ(f->text("TXTSUBTOT").value().toString(2), "100.00");
}

}  // namespace
}  // namespace teskal::sales
