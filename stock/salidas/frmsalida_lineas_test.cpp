// An issue line's entry as a whole: the serial and lot picks under their own
// keys, the stock check, a barcode line, a kit's loading, the change and the
// removal of a line, and a write that fails; on the real tables, with the
// pickers standing in as the pick rows' fillers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/records/lookup_records.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/setup.h"
#include "platform/forms/input.h"
#include "stock/salidas/frmsalida_fixture.h"

namespace teskal::stock {
namespace {

using namespace forms;
namespace hl = forms::headless;

constexpr const char* kTituloAdicion = "Teskal - Valida Captura de Registros en Inventario";

// Every combination of the inventory, serial and lot flags, with the pickers
// accepting, closed, or closed after leaving rows (a count or sum the picker
// did not accept); no pick row outlives the entry.
TEST_F(SalidaTest, EachFlagCombinationPicksAndStoresItsSerialsAndLots) {
  struct Caso {
    const char* codigo;
    int series;  // -1 no picker expected, 0 closed, 1 accepted, 2 closed with rows left
    int lotes;
    const char* mensaje;  // "" when the line goes in
    int pickers, filasSer, filasLot;
  } casos[] = {
      {"P1", -1, -1, "", 0, 0, 0},         {"NN", -1, -1, "", 0, 0, 0},
      {"PS", 1, -1, "", 1, 2, 0},          {"PS", 0, -1, kSinSeries, 1, 0, 0},
      {"PS", 2, -1, kSinSeries, 1, 0, 0},  {"PL", -1, 1, "", 1, 0, 1},
      {"PL", -1, 0, kSinLotes, 1, 0, 0},   {"PSL", 1, 1, "", 2, 2, 1},
      {"PSL", 1, 0, kSinLotes, 2, 0, 0},   {"PSL", 0, -1, kSinSeries, 1, 0, 0},
      {"NS", -1, -1, kSeriesInv, 0, 0, 0}, {"NL", -1, -1, kLotesInv, 0, 0, 0},
  };
  auto f = abrir();
  int lineas = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.codigo) + " " + std::to_string(c.series) + std::to_string(c.lotes));
    llamadas_ = 0;
    if (c.series >= 0) series(c.series == 1, c.series == 0 ? 0 : 2);
    if (c.lotes >= 0) lotes(c.lotes == 1);
    const auto antes = h.messages.size();
    linea(*f, c.codigo, "2");
    EXPECT_EQ(h.pendingScripts(), 0);
    EXPECT_EQ(llamadas_, c.pickers);
    EXPECT_EQ(seleccionesVivas(), 0);
    const bool entra = std::string(c.mensaje).empty();
    if (entra) ++lineas;
    EXPECT_EQ(f->grid("TABMOV").rows(), lineas + 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), lineas);
    if (!entra) {
      ASSERT_EQ(h.messages.size(), antes + 1);
      EXPECT_EQ(h.messages.back().text, c.mensaje);
      EXPECT_EQ(h.messages.back().title, kTituloAdicion);
      EXPECT_EQ(f->text("TxtCod").text(), c.codigo);  // kept, to be entered again
      continue;
    }
    const std::string id = f->grid("TABMOV").textMatrix(lineas, 10);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_ser WHERE tmp_id_det = " + id), c.filasSer);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_lot WHERE tmp_id_det = " + id), c.filasLot);
    EXPECT_EQ(f->text("TxtCod").text(), "");
    EXPECT_EQ(f->text("TxtBod").text(), c.codigo == std::string("NN") ? "" : "3");
  }
  // The first line made the header, which fixes type and number.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_modulo = 'sal' AND tmp_comp = 'SA' "
                   "AND tmp_numero = '100' AND tmp_nit = 800100200 AND tmp_fecha = '2025-06-10'"),
            1);
  EXPECT_FALSE(f->combo("CboCom").enabled());
  EXPECT_FALSE(f->text("TxtNum").enabled());
  // The pickers got the whole units of the quantity.
  ASSERT_FALSE(cantidades_.empty());
  EXPECT_EQ(cantidades_.front(), 2);
}

// Stock-controlled products from a warehouse that controls stock leave only
// what it holds; a product without control is never checked, also right
// after one that was refused. The line is added without the warehouse
// check, which has its own message.
TEST_F(SalidaTest, StockIsCheckedForEachLineByItsOwnProduct) {
  root().execute("UPDATE mae_prod_fam SET puc_inv = '143599' WHERE cod = 'F0'");
  struct Caso {
    const char *codigo, *cantidad, *bodega;
    const char* saldo;  // "" when the line goes in
  } casos[] = {
      {"P1", "10", "3", ""}, {"P2", "10.001", "3", "10.00"},
      {"NN", "50", "", ""},  {"CERO", "1", "3", "0.00"},
      {"NN", "1", "", ""},   {"P2", "500", "4", ""},
  };
  auto f = abrir();
  int lineas = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.codigo) + " " + c.cantidad);
    const auto antes = h.messages.size();
    teclear(*f, "TxtCod", c.codigo);
    teclear(*f, "TxtCantidad", c.cantidad);
    // The box keeps the last line's warehouse; another is typed, and its own
    // check on leaving the box is not the add's.
    auto desde = antes;
    if (f->text("TxtBod").enabled() && f->text("TxtBod").text() != c.bodega) {
      teclear(*f, "TxtBod", c.bodega);
      input::focus(f->control("TxtConc"));
      desde = h.messages.size();
    }
    hl::click(*f, "CMDADD");
    if (!*c.saldo) {
      EXPECT_EQ(h.messages.size(), antes) << h.messages.back().text;
      EXPECT_EQ(f->grid("TABMOV").rows(), ++lineas + 1);
      continue;
    }
    EXPECT_EQ(f->grid("TABMOV").rows(), lineas + 1);
    ASSERT_EQ(h.messages.size(), desde + 1);
    EXPECT_EQ(h.messages.back().text, "Cantidad Insuficiente. Existencia actual = " +
                                          std::string(21 - std::string(c.saldo).size(), ' ') +
                                          c.saldo);
    EXPECT_EQ(h.messages.back().title, kTituloAdicion);
    hl::type(*f, "TxtCantidad", "");
  }
  // The warehouse check: the balance shown, too little refused with the
  // focus back on the product; a warehouse without control shows none and
  // keeps the cost typed.
  teclear(*f, "TxtCod", "P2");
  teclear(*f, "TxtCantidad", "10.001");
  teclear(*f, "TxtBod", "3");
  EXPECT_FALSE(input::focus(f->control("TxtConc")));
  EXPECT_EQ(h.messages.back().text,
            "Cantidad Insuficiente. Saldo actual = " + std::string(16, ' ') + "10.00");
  EXPECT_EQ(f->label("LblSalArt").caption(), "       10.00");
  EXPECT_EQ(f->focused(), &f->control("TxtCod"));
  teclear(*f, "TxtCosUni", "12");
  teclear(*f, "TxtBod", "4");
  hl::focus(*f, "TxtConc");
  EXPECT_EQ(f->label("LblSalArt").caption(), "");
  EXPECT_EQ(f->text("TxtCosUni").value(), Decimal(12));
  EXPECT_EQ(saldoEditado(Decimal::fromString("1234.5")), std::string(13, ' ') + "1,234.50");
  EXPECT_EQ(saldoEditado(Decimal::fromString("-5.25")), std::string(16, ' ') + "-5.25");
}

// The addition asks for the balance again: stock issued after the warehouse
// check read it refuses the line with what is left.
TEST_F(SalidaTest, TheAdditionReadsTheBalanceAgain) {
  auto f = abrir();
  teclear(*f, "TxtCod", "P1");
  teclear(*f, "TxtCantidad", "8");
  teclear(*f, "TxtBod", "3");
  const auto antes = h.messages.size();
  hl::focus(*f, "TxtConc");
  ASSERT_EQ(h.messages.size(), antes);
  EXPECT_EQ(f->label("LblSalArt").caption(), "       10.00");
  root().execute(
      "INSERT INTO movinv_det_2025 (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
      "det_total) VALUES (1, 'P1', 3, -5, 9, -45)");
  hl::click(*f, "CMDADD");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  ASSERT_EQ(h.messages.size(), antes + 1);
  EXPECT_EQ(h.messages.back().text,
            "Cantidad Insuficiente. Existencia actual = " + std::string(17, ' ') + "5.00");
}

// A product accepted sets the stock label to 0 and the warehouse box by the
// product's inventory control: blanked, disabled and transparent (the
// panel's colour) without it, enabled and opaque with it.
TEST_F(SalidaTest, TheProductCheckSetsTheStockLabelAndTheWarehouseBox) {
  auto f = abrir();
  const struct {
    const char* codigo;
    bool inventario;
  } casos[] = {{"NN", false}, {"P1", true}, {"NN", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    if (f->text("TxtBod").enabled()) teclear(*f, "TxtBod", "3");
    teclear(*f, "TxtCod", c.codigo);
    hl::focus(*f, "TxtCantidad");
    EXPECT_EQ(f->label("LblSalArt").caption(), "        0.00");
    EXPECT_EQ(f->text("TxtBod").enabled(), c.inventario);
    EXPECT_EQ(f->text("TxtBod").backColor(), c.inventario ? kDefaultColor : 0xE6E6E6);
    if (!c.inventario) {
      EXPECT_EQ(f->text("TxtBod").text(), "");
    }
  }
}

// Every accepted product check presets the
// master's cost, the same product checked again too.
TEST_F(SalidaTest, EveryAcceptedProductCheckPresetsTheMastersCost) {
  auto f = abrir();
  teclear(*f, "TxtCod", "P1");
  teclear(*f, "TxtCosUni", "7.25");
  teclear(*f, "TxtCod", "P1");
  hl::focus(*f, "TxtCantidad");
  EXPECT_EQ(f->text("TxtCosUni").value(), Decimal(10));
}

// A Quorvantis label of a lot product goes in at once: the user's warehouse,
// one unit, the label's lot and expiry, no lot picker.
TEST_F(SalidaTest, ABarcodeLineGoesInAtOnceWithTheLabelsLot) {
  linkageEmpresa().tipo = "Quorvantis";
  auto f = abrir();
  teclear(*f, "TxtCod", "°PL-L9-20261215");
  input::focus(f->control("TxtCantidad"));  // the line goes in; the focus back on the product
  EXPECT_EQ(h.count("FRMSLOTES") + h.count("FRMSLOTESQUOV"), 0);
  ASSERT_EQ(f->grid("TABMOV").rows(), 2);
  EXPECT_EQ(texto("SELECT CONCAT(tmp_cod, '/', tmp_bod, '/', tmp_cantidad) FROM tmp_detalle_inv"),
            "PL/3/1.0000");
  EXPECT_EQ(texto("SELECT CONCAT(tmp_lote, '/', tmp_fecven, '/', tmp_cantidad) FROM "
                  "tmp_detalle_lot"),
            "L9/2026-12-15/1.0000");
  EXPECT_EQ(seleccionesVivas(), 0);
  // A typed lot product of the same company asks the Quorvantis picker.
  lotes(true, "FRMSLOTESQUOV");
  linea(*f, "PL", "2");
  EXPECT_EQ(h.count("FRMSLOTESQUOV"), 1);
  EXPECT_EQ(f->grid("TABMOV").rows(), 3);
}

// A kit is chosen and loaded whole: each component a line with the kit's
// marks; the serial component whose picker is closed is left out with its
// message and the next one still goes in. A closed chooser loads nothing,
// whatever an earlier choice left in the record.
TEST_F(SalidaTest, AKitLoadsItsComponentsAndSkipsTheOneRefused) {
  auto f = abrir();
  linkageTrasladoKit().numero = "K1";  // an earlier choice
  h.script("FRMKITSEL", [](Form&) {});
  teclear(*f, "TxtCod", "KT");
  hl::focus(*f, "TxtCantidad");
  EXPECT_EQ(h.messages.back().text, "Debe seleccionar un KIT para el proceso");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);

  h.script("FRMKITSEL", [](Form&) {
    EXPECT_EQ(linkageTrasladoKit().kit.trimmed(), "KT");
    EXPECT_TRUE(linkageTrasladoKit().numero.isBlank());
    linkageTrasladoKit().numero = "K1";
  });
  series(false, 0);
  const auto antes = h.messages.size();
  teclear(*f, "TxtCod", "KT");
  input::focus(f->control("TxtCantidad"));
  EXPECT_EQ(h.pendingScripts(), 0);
  ASSERT_EQ(h.messages.size(), antes + 1);
  EXPECT_EQ(h.messages.back().text, "No se ingresaron Series. Repita el proceso.");
  ASSERT_EQ(f->grid("TABMOV").rows(), 3);
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 1), "P1");
  EXPECT_EQ(f->grid("TABMOV").textMatrix(2, 1), "PL");
  EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(tmp_cod, ':', tmp_kit, '|', tmp_num_kit, ':', "
                  "tmp_cantidad) ORDER BY tmp_id_det) FROM tmp_detalle_inv"),
            "P1:KT|K1:2.0000,PL:KT|K1:3.0000");
  // The lot component's lot came from the kit, for its quantity.
  EXPECT_EQ(texto("SELECT CONCAT(tmp_lote, '/', tmp_fecven, '/', tmp_cantidad) FROM "
                  "tmp_detalle_lot"),
            "L7/2026-12-15/3.0000");
  EXPECT_EQ(f->text("TxtKit").text(), "");
  EXPECT_EQ(seleccionesVivas(), 0);
  // A line typed afterwards carries no kit.
  linea(*f, "P2", "1");
  EXPECT_EQ(texto("SELECT CONCAT('[', tmp_kit, tmp_num_kit, ']') FROM tmp_detalle_inv WHERE "
                  "tmp_cod = 'P2'"),
            "[]");
}

// The load sets only the components' boxes: a warehouse box the last product
// check closed stays closed, so a component of warehouse 0 passes the data
// check and the warehouse check of its stock refuses it.
TEST_F(SalidaTest, AKitComponentOfNoWarehouseIsRefusedByTheWarehouseCheck) {
  root().execute("UPDATE movinv_kit SET bod = 0 WHERE prod = 'P1'");
  auto f = abrir();
  h.script("FRMKITSEL", [](Form&) { linkageTrasladoKit().numero = "K1"; });
  series(true, 1);
  lotes(true, "FRMSLOTES", "L7");
  teclear(*f, "TxtCod", "NN");  // no stock control: the warehouse box closes
  hl::focus(*f, "TxtCantidad");
  ASSERT_FALSE(f->text("TxtBod").enabled());
  const auto antes = h.messages.size();
  teclear(*f, "TxtCod", "KT");
  input::focus(f->control("TxtCantidad"));
  ASSERT_EQ(h.messages.size(), antes + 1);
  EXPECT_NE(h.messages.back().text, "Faltan datos para completar la operación")
      << h.messages.back().text;
  EXPECT_EQ(h.messages.back().title, kTituloAdicion);
  EXPECT_EQ(texto("SELECT GROUP_CONCAT(tmp_cod ORDER BY tmp_id_det) FROM tmp_detalle_inv"),
            "PL,PS");
}

// A component without stock control is still entered as an inventory line;
// every component takes the VAT rate of the kit's product check, the last
// one made.
TEST_F(SalidaTest, EveryKitComponentIsAnInventoryLine) {
  root().execute("UPDATE mae_productos SET art_controlex = 0 WHERE art_codigo = 'P1'");
  root().execute("INSERT INTO mae_iva (empresa, cod, por) VALUES (1, '05', 5)");
  root().execute("UPDATE mae_productos SET art_iva = '05' WHERE art_codigo = 'KT'");
  h.script("FRMKITSEL", [](Form&) { linkageTrasladoKit().numero = "K1"; });
  series(true, 1);
  auto f = abrir();
  teclear(*f, "TxtCod", "KT");
  input::focus(f->control("TxtCantidad"));
  EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(tmp_cod, ':', tmp_inv, ':', tmp_poriva) ORDER BY "
                  "tmp_id_det) FROM tmp_detalle_inv"),
            "P1:1:5.00,PL:1:5.00,PS:1:5.00");
}

// The routine and the kit columns from an ordinary user's session.
TEST_F(SalidaTest, AnOrdinaryUserLoadsAKit) {
  const std::string id = uniqueId("salk");
  signIn(id, "U");
  grant(id, "com", "SA", "", "SA");
  grant(id, "bod", "", "", "3");
  h.script("FRMKITSEL", [](Form&) { linkageTrasladoKit().numero = "K1"; });
  series(true, 1);
  auto f = abrir();
  teclear(*f, "TxtCod", "KT");
  input::focus(f->control("TxtCantidad"));
  EXPECT_EQ(f->grid("TABMOV").rows(), 4);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv WHERE tmp_num_kit = 'K1'"), 3);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_ser"), 1);
}

// A line changed in place: product, quantity and lots replaced under the
// same detail id, the preview and totals moved; then put back. A refused
// change leaves all as it was; a line whose work row is gone is told.
TEST_F(SalidaTest, AChangeRewritesTheLineInPlaceAndPutsItBack) {
  auto f = abrir();
  linea(*f, "P1", "2");  // 2 x 9 = 18, account 143505
  linea(*f, "P2", "1");  // 9, same account
  Grid& g = f->grid("TABMOV");
  const std::string id = g.textMatrix(1, 10);
  EXPECT_EQ(f->text("TxtTOTAL").value(), Decimal(27));
  EXPECT_EQ(f->grid("VsFlexContab").rows(), 2);

  // To the lot product, 3 units, its lot picked.
  cargarFila(*f, 1);
  EXPECT_EQ(f->text("TxtCod").text(), "P1");
  EXPECT_TRUE(f->pictureButton("CMDMOD").enabled());
  EXPECT_FALSE(f->pictureButton("CMDADD").enabled());
  lotes(true);
  hl::type(*f, "TxtCod", "PL");
  teclear(*f, "TxtCantidad", "3");
  teclear(*f, "TxtCosUni", "5");
  EXPECT_TRUE(input::click(f->control("CMDMOD"))) << 1;
  EXPECT_EQ(g.textMatrix(1, 10), id);
  EXPECT_EQ(g.textMatrix(1, 1), "PL");
  EXPECT_EQ(texto("SELECT CONCAT(tmp_cod, '/', tmp_cantidad, '/', tmp_total, '/', tmp_lot) FROM "
                  "tmp_detalle_inv WHERE tmp_id_det = " +
                  id),
            "PL/3.0000/15.00/1");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_lot WHERE tmp_id_det = " + id), 1);
  EXPECT_EQ(f->text("TxtTOTAL").value(), Decimal(24));
  // Two accounts now; the first keeps the other line's 9.
  ASSERT_EQ(f->grid("VsFlexContab").rows(), 3);
  EXPECT_EQ(f->grid("VsFlexContab").value(1, 5), Decimal(9));
  EXPECT_EQ(f->grid("VsFlexContab").value(2, 5), Decimal(15));
  EXPECT_TRUE(f->pictureButton("CMDADD").enabled());

  // A refused change: quantity 0 stays in change, nothing moved.
  cargarFila(*f, 1);
  teclear(*f, "TxtCantidad", "0");
  EXPECT_TRUE(input::click(f->control("CMDMOD"))) << 2;
  EXPECT_EQ(h.messages.back().text, "Faltan datos para completar la operación");
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Modificación de Registros en Inventario");
  EXPECT_TRUE(f->pictureButton("CMDMOD").enabled());
  EXPECT_EQ(texto("SELECT tmp_cantidad FROM tmp_detalle_inv WHERE tmp_id_det = " + id), "3.0000");
  // Put back: the plain product again; its old lot rows stay, unflagged.
  teclear(*f, "TxtCod", "P1");
  teclear(*f, "TxtCantidad", "2");
  teclear(*f, "TxtCosUni", "9");
  EXPECT_TRUE(input::click(f->control("CMDMOD"))) << 3;
  EXPECT_EQ(texto("SELECT CONCAT(tmp_cod, '/', tmp_total, '/', tmp_lot) FROM tmp_detalle_inv "
                  "WHERE tmp_id_det = " +
                  id),
            "P1/18.00/0");
  EXPECT_EQ(f->text("TxtTOTAL").value(), Decimal(27));
  EXPECT_EQ(f->grid("VsFlexContab").value(1, 5), Decimal(27));
  EXPECT_EQ(f->grid("VsFlexContab").value(2, 5), Decimal(0));  // the row stays
  EXPECT_EQ(seleccionesVivas(), 0);

  // Its work row gone behind the form's back.
  cargarFila(*f, 2);
  root().execute("DELETE FROM tmp_detalle_inv WHERE tmp_id_det = " + g.textMatrix(2, 10));
  EXPECT_TRUE(input::click(f->control("CMDMOD"))) << 4;
  EXPECT_EQ(h.messages.back().text, "El ID del registro se ha perdido");
  EXPECT_EQ(g.textMatrix(2, 1), "P2");
  EXPECT_EQ(f->text("TxtTOTAL").value(), Decimal(27));
}

// A change with the hand-typed number left blank warns once, puts the focus
// in the number box on its way and goes through, the focus then in the
// product box for the next line.
TEST_F(SalidaTest, AChangeWithABlankNumberWarnsThroughItsBoxAndGoesOn) {
  auto f = abrir();
  linea(*f, "P1", "2");
  linea(*f, "P2", "1");
  Grid& g = f->grid("TABMOV");
  const std::string id = g.textMatrix(1, 10);
  // The header locks its number with the first line; a number box still
  // open and blank is the case the change warns of.
  hl::setup::enabled(f->text("TxtNum"), true);
  hl::setup::text(f->text("TxtNum"), "");
  int enElNumero = 0;
  f->on("TxtNum", Event::GotFocus, [&enElNumero] { ++enElNumero; });
  cargarFila(*f, 1);
  teclear(*f, "TxtCantidad", "3");
  const std::size_t antes = h.messages.size();
  EXPECT_TRUE(input::click(f->control("CMDMOD")));
  ASSERT_EQ(h.messages.size(), antes + 1);
  EXPECT_EQ(h.messages.back().text, "Faltan datos para completar la operación");
  EXPECT_EQ(enElNumero, 1);
  ASSERT_NE(f->focused(), nullptr);
  EXPECT_EQ(f->focused()->name(), "TxtCod");
  EXPECT_EQ(texto("SELECT tmp_cantidad FROM tmp_detalle_inv WHERE tmp_id_det = " + id), "3.0000");
  EXPECT_FALSE(f->pictureButton("CMDMOD").enabled());
}

// A change has no size check of its own: a line worth a million millions is
// written back whole, as any other.
TEST_F(SalidaTest, AChangeKeepsALineOfAMillionMillions) {
  auto f = abrir();
  linea(*f, "P1", "2");
  linea(*f, "P2", "1");
  const std::string id = f->grid("TABMOV").textMatrix(1, 10);
  cargarFila(*f, 1);
  teclear(*f, "TxtCantidad", "1000000");
  teclear(*f, "TxtCosUni", "1000000");
  const std::size_t antes = h.messages.size();
  EXPECT_TRUE(input::click(f->control("CMDMOD")));
  EXPECT_EQ(h.messages.size(), antes);
  EXPECT_EQ(texto("SELECT tmp_total FROM tmp_detalle_inv WHERE tmp_id_det = " + id),
            "1000000000000.00");
  EXPECT_FALSE(f->pictureButton("CMDMOD").enabled());
}

// A change stopped at its lot picker leaves the line's boxes as the user
// left them: the line and sale totals are not worked out before the picks.
TEST_F(SalidaTest, AChangeLeftAtItsPickerKeepsTheBoxesAsTyped) {
  auto f = abrir();
  lotes(true);
  linea(*f, "PL", "2");
  linea(*f, "P2", "1");
  ASSERT_EQ(f->grid("TABMOV").rows(), 3);
  cargarFila(*f, 1);
  const std::string valor = f->text("TxtValor").text();
  const std::string venta = f->text("TxtTotalVen").text();
  hl::type(*f, "TxtCantidad", "5");
  lotes(false);
  EXPECT_TRUE(input::click(f->control("CMDMOD")));
  EXPECT_EQ(h.messages.back().text, "No se ingresaron Lotes de Producción. Repita el proceso.");
  EXPECT_EQ(f->text("TxtCantidad").text(), "5");
  EXPECT_EQ(f->text("TxtValor").text(), valor);
  EXPECT_EQ(f->text("TxtTotalVen").text(), venta);
  EXPECT_TRUE(f->pictureButton("CMDMOD").enabled());
  EXPECT_EQ(texto("SELECT tmp_cantidad FROM tmp_detalle_inv WHERE tmp_cod = 'PL'"), "2.0000");
}

// A line the stock check or its lot picker refuses keeps the boxes as the
// user left them: the line is totalled only once both accepted it.
TEST_F(SalidaTest, ALineRefusedByItsStockOrPickerKeepsTheBoxesAsTyped) {
  const struct Caso {
    const char *codigo, *cantidad, *otra, *mensaje;
  } casos[] = {{"P1", "99999", "999991", "Cantidad Insuficiente. Existencia actual = "},
               {"PL", "2", "3", "No se ingresaron Lotes de Producción. Repita el proceso."}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    auto f = abrir();
    linea(*f, "P2", "1");  // the warehouse box keeps its 3
    ASSERT_EQ(f->grid("TABMOV").rows(), 2);
    teclear(*f, "TxtCod", c.codigo);
    teclear(*f, "TxtCantidad", c.cantidad);
    lotes(false);
    hl::click(*f, "CMDADD");
    ASSERT_EQ(f->grid("TABMOV").rows(), 2);
    const std::string valor = f->text("TxtValor").text();
    const std::string venta = f->text("TxtTotalVen").text();
    hl::type(*f, "TxtCantidad", c.otra);
    lotes(false);
    hl::click(*f, "CMDADD");
    EXPECT_EQ(h.messages.back().text.rfind(c.mensaje, 0), 0u) << h.messages.back().text;
    EXPECT_EQ(f->text("TxtCantidad").text(), c.otra);
    EXPECT_EQ(f->text("TxtValor").text(), valor);
    EXPECT_EQ(f->text("TxtTotalVen").text(), venta);
    EXPECT_EQ(f->grid("TABMOV").rows(), 2);
    hl::closeBox(*f);
  }
}

// Removal: no line picked is told (heading row included), No keeps the
// line, Yes removes it with its serials; the preview keeps its row.
TEST_F(SalidaTest, RemovalAsksAndRebuildsThePreview) {
  auto f = abrir();
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMDRET");
  EXPECT_EQ(h.messages.back().text, "Debe seleccionar un registro para eliminar");
  EXPECT_EQ(h.messages.back().style, mb::kYesNo + mb::kCritical);
  series(true, 2);
  linea(*f, "PS", "2");       // 2 x 9
  linea(*f, "NN", "1", "7");  // blank account
  Grid& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 3);
  const std::string id = g.textMatrix(1, 10);
  struct Caso {
    int respuesta;
    int filas;
  } casos[] = {{mb::kNo, 3}, {mb::kYes, 2}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.respuesta);
    hl::clickCell(*f, "TABMOV", 1, 1);
    h.answers.push_back(c.respuesta);
    hl::click(*f, "CMDRET");
    EXPECT_EQ(h.messages.back().text, "Está seguro de eliminar el registro ?");
    EXPECT_EQ(g.rows(), c.filas);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), c.filas - 1);
    // The line's serial rows stay: the save reads only the lines there.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_ser"), 2);
  }
  EXPECT_EQ(g.textMatrix(1, 1), "NN");
  EXPECT_EQ(g.textMatrix(1, 0), "2");  // the rows are not numbered again
  EXPECT_EQ(f->text("TxtTOTAL").value(), Decimal(7));
  const Grid& v = f->grid("VsFlexContab");
  ASSERT_EQ(v.rows(), 3);
  EXPECT_EQ(v.textMatrix(1, 0), "143505");
  EXPECT_EQ(v.value(1, 5), Decimal(0));
  EXPECT_EQ(v.textMatrix(2, 0), "");
  EXPECT_EQ(v.value(2, 5), Decimal(7));
  // Closing the capture takes every work row with it.
  f->close();
  for (const char* t : {"tmp_cabeza", "tmp_detalle_inv", "tmp_detalle_ser", "tmp_detalle_lot"})
    EXPECT_EQ(contar(std::string("SELECT COUNT(*) FROM ") + t), 0) << t;
}

// The blank-account warning comes with the line that opens that row only.
TEST_F(SalidaTest, AProductWithoutInventoryAccountWarnsOnce) {
  constexpr const char* kAviso =
      "Este producto no tiene cuenta de Inventarios. Esto afecta los cálculos finales del "
      "documento";
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_controlex) "
      "VALUES (1, 'HUERF', 'Sin familia', 'ZZ', 0)");
  auto f = abrir();
  auto avisos = [&] {
    return std::count_if(h.messages.begin(), h.messages.end(),
                         [&](const auto& m) { return m.text == kAviso; });
  };
  linea(*f, "NN", "1", "7");
  EXPECT_EQ(avisos(), 1);
  EXPECT_EQ(h.messages.back().style, mb::kInformation);
  linea(*f, "HUERF", "2", "3");  // no accounting parameters: the same row
  linea(*f, "P1", "1");
  EXPECT_EQ(avisos(), 1);
  const Grid& v = f->grid("VsFlexContab");
  ASSERT_EQ(v.rows(), 3);
  EXPECT_EQ(v.value(1, 5), Decimal(13));
  EXPECT_EQ(v.textMatrix(2, 0), "143505");
  EXPECT_EQ(v.textMatrix(2, 1), "ST");
}

// A failure inside the write phase of the first line: no header, no line, no
// serial, lot or pick row, and the form as it was.
TEST_F(SalidaTest, AFailedWriteLeavesNothing) {
  root().execute(
      "CREATE TRIGGER tr_falla_salida BEFORE INSERT ON tmp_detalle_lot FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
  auto f = abrir();
  series(true, 2);
  lotes(true);
  linea(*f, "PSL", "2");
  EXPECT_NE(h.messages.back().text.find("falla de prueba"), std::string::npos);
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_EQ(f->capturaId(), 0);
  EXPECT_TRUE(f->combo("CboCom").enabled());
  for (const char* t : {"tmp_cabeza", "tmp_detalle_inv", "tmp_detalle_ser", "tmp_detalle_lot"})
    EXPECT_EQ(contar(std::string("SELECT COUNT(*) FROM ") + t), 0) << t;
  EXPECT_EQ(seleccionesVivas(), 0);
  EXPECT_EQ(f->text("TxtCod").text(), "PSL");
}

}  // namespace
}  // namespace teskal::stock
