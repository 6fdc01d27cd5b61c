// The receipt capture: its type list and header layouts, the line entry with
// the serial and lot captures for each company kind, a barcode's lot, the
// accept keys, a change and its put-back, the removal, a write that fails,
// and the import button; on the real tables, the captures standing in as
// fillers of their hand-off rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "common/records/lookup_records.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/forms/input.h"
#include "platform/records/utf8.h"
#include "stock/entradas/frmentrada_fixture.h"
#include "stock/lotes_series/frmelotes.h"
#include "tests/support/conexiones_abiertas.h"
#include "tests/support/titulos_visibles.h"

namespace teskal::stock {
namespace {

using namespace forms;
namespace hl = forms::headless;

constexpr const char* kTituloAdicion = "Teskal - Valida Captura de Registros en Inventario";
constexpr const char* kFaltan = "Faltan datos para completar la operación";

std::vector<std::string> lista(FRMENTRADA& f) {
  std::vector<std::string> tipos;
  auto& cbo = f.combo("CboCom");
  for (int i = 0; i < cbo.listCount(); ++i)
    tipos.push_back(FRMENTRADA::leerItem(cbo.list(i)).codigo);
  return tipos;
}

// Receipt types only (no purchase, issue or production type), by name; an
// ordinary user, on his own session, only those granted to him.
TEST_F(EntradaTest, TypeListFollowsKindAndGrants) {
  struct Caso {
    const char* tipo;
    std::vector<std::string> grants;
    std::vector<std::string> esperado;
  } casos[] = {{"A", {}, {"AJ", "EI", "TE", "TN"}},
               {"U", {}, {}},
               {"U", {"TE", "CM", "OP"}, {"TE"}},
               {"U", {"EI", "AJ"}, {"AJ", "EI"}}};
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + std::to_string(n));
    if (std::string(c.tipo) != "A") {
      const std::string id = uniqueId("ent" + std::to_string(++n));
      signIn(id, "U");
      for (const auto& g : c.grants) grant(id, "com", g, "", g);
    }
    auto f = abrir();
    EXPECT_EQ(lista(*f), c.esperado);
    EXPECT_EQ(f->focused(), &f->control("CboCom"));
    hl::closeBox(*f);
  }
  // A name of 80 characters shows its first 60.
  const std::string largo = std::string(57, 'x') + "ñáé" + std::string(20, 'z');
  root().execute("UPDATE mae_comprobantes SET com_nom = ? WHERE com_cod = 'AJ'", {largo});
  signIn(uniqueId("entlargo"), "A");
  auto f = abrir();
  const auto& items = f->combo("CboCom").items();
  const auto it = std::find_if(items.begin(), items.end(),
                               [](const std::string& e) { return e.rfind("AJ ", 0) == 0; });
  ASSERT_NE(it, items.end());
  EXPECT_EQ(*it, "AJ    | " + std::string(57, 'x') + "ñáé 1 na       0000");
}

// Each counterpart kind shapes the header; "na" hides the counterpart and
// leaves its caption as the type before it set it.
TEST_F(EntradaTest, EachCounterpartKindSetsUpTheHeader) {
  struct Caso {
    const char* tipo;
    bool visible;
    const char* caption;
    int ancho, izquierda;
    const char* pista;
    bool numero, suc, cen, proy, contable;
  } casos[] = {
      {"EI", true, "ID Tercero", 130, 265,
       "Identificación del proveedor. Presione <F7> para buscar.", true, true, false, false, true},
      {"TE", true, "ID Bodega Origen", 50, 182,
       "Identificación de la Bodega que envía. Presione <F7> para buscar.", false, false, true,
       true, true},
      {"AJ", false, "ID Bodega Origen", 130, 182, "", false, false, false, false, false},
      {"EI", true, "ID Tercero", 130, 265, "", true, true, false, false, true},
  };
  auto f = abrir();
  elegir(*f, "EI");
  hl::type(*f, "TxtNum", "77");
  bool primero = true;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    elegir(*f, c.tipo);
    for (const char* n : {"LBL-IDPROVEE", "TxtIDProvee", "LblNomProvee"})
      EXPECT_EQ(f->control(n).visible(), c.visible) << n;
    EXPECT_EQ(f->label("LBL-IDPROVEE").caption(), c.caption);
    EXPECT_EQ(f->text("TxtIDProvee").rect().width, c.ancho);
    EXPECT_EQ(f->label("LblNomProvee").rect().left, c.izquierda);
    if (*c.pista) {
      EXPECT_EQ(f->text("TxtIDProvee").toolTip(), c.pista);
    }
    EXPECT_EQ(f->text("TxtNum").enabled(), c.numero);
    // An automatic number blanks the box; choosing back leaves it blank.
    EXPECT_EQ(f->text("TxtNum").text(), primero ? "77" : "");
    primero = false;
    EXPECT_EQ(f->check("ChkNumAuto").value(), c.numero ? 0 : 1);
    EXPECT_EQ(f->text("txtSuc").enabled(), c.suc);
    EXPECT_EQ(f->text("txtCen").enabled(), c.cen);
    EXPECT_EQ(f->text("TxtProy").enabled(), c.proy);
    // An enabled box is drawn opaque, a disabled one transparent.
    for (const char* n : {"TxtNum", "txtSuc", "txtCen", "TxtProy"})
      EXPECT_EQ(f->text(n).transparent(), !f->text(n).enabled()) << n;
    for (const char* n : {"CmShape9", "CmStatic5", "LBL-PUC", "CboPuc"})
      EXPECT_EQ(f->control(n).visible(), c.contable) << n;
  }
  // "Numera Autom." is an ordinary check box: a click ticks it and changes
  // nothing else, the numbering being the type's.
  hl::click(*f, "ChkNumAuto");
  EXPECT_EQ(f->check("ChkNumAuto").value(), 1);
  EXPECT_TRUE(f->text("TxtNum").enabled());
  // The save button is a picture with its tool tip alone; the list of
  // removed lines takes eleven-digit entries.
  EXPECT_EQ(f->pictureButton("CMD-SALVAR").caption(), "");
  EXPECT_EQ(f->pictureButton("CMD-SALVAR").toolTip(), "Actualizar Tablas");
  EXPECT_EQ(f->list("LstBorrar").format(), "9(11)");
  // The year's auxiliary inventory accounts, with no blank entry: the code,
  // "|" and the name's whole 60-character field.
  std::vector<std::string> cuentas;
  for (const std::string& e : f->combo("CboPuc").items())
    cuentas.push_back(e.substr(0, e.find_last_not_of(' ') + 1) + "/" +
                      std::to_string(records::decodeUtf8(e.substr(e.find('|') + 1)).size()));
  EXPECT_EQ(cuentas, (std::vector<std::string>{"143505|Mercancías/60", "143510|Pinturas/60",
                                               "149905|Traslados por recibir/60",
                                               "220505|Proveedores nacionales/60"}));
}

// The origin warehouse of a transfer names itself and tells whether it keeps
// documents; a third party "N" or "D" is refused.
TEST_F(EntradaTest, TheCounterpartIsCheckedByItsKind) {
  root().execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, ter_descontinuado) VALUES "
      "(900900900, 'Vetado', 1)");
  struct Caso {
    const char* tipo;
    const char* id;
    const char* nombre;  // nullptr: refused
    int documentos;
  } casos[] = {{"TE", "4", "Sur", 0},     {"TE", "5", "Sucursal", 1},
               {"TE", "99", nullptr, 0},  {"EI", "800100200", "Obras del Norte", 0},
               {"EI", "123", nullptr, 0}, {"EI", "900900900", nullptr, 0}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + " " + c.id);
    auto f = abrir();
    elegir(*f, c.tipo);
    teclear(*f, "TxtIDProvee", c.id);
    const auto antes = h.messages.size();
    EXPECT_EQ(input::focus(f->control("TxtConcepto")), c.nombre != nullptr);
    if (!c.nombre) {
      ASSERT_EQ(h.messages.size(), antes + 1);
      EXPECT_EQ(h.messages.back().title, "Teskal - Valida Campo Registro");
      EXPECT_EQ(f->focused(), &f->control("TxtIDProvee"));
    } else {
      EXPECT_EQ(h.messages.size(), antes);
      EXPECT_EQ(f->label("LblNomProvee").caption(), c.nombre);
      EXPECT_EQ(f->check("ChkComBod").value(), c.documentos);
    }
    hl::closeBox(*f);
  }
}

// Every combination of the inventory, serial and lot flags, with the
// captures accepting, closed, or closed after leaving rows, per company
// kind's lot capture; no hand-off row outlives the entry.
// The concept goes to the work header whole, past 500 characters, as typed.
// The row labels stand on the lines frame's title line.
TEST_F(EntradaTest, TheRowLabelsStandOnTheLinesFramesTitleLine) {
  auto f = abrir("EI");
  for (const char* n : {"LblRow", "LblRowEdit", "LblIdDet"}) {
    EXPECT_TRUE(f->label(n).visible()) << n;
    EXPECT_EQ(f->label(n).top(), f->label("CmStatic3").top()) << n;
  }
}

TEST_F(EntradaTest, TheConceptIsKeptWhole) {
  auto f = abrir("EI");
  const std::string concepto = std::string(700, 'c') + " fin ";
  teclear(*f, "TxtConcepto", concepto);
  hl::focus(*f, "TxtCod");
  linea(*f, "P1", "2");
  data::Recordset rs(root(), "SELECT tmp_conc FROM tmp_cabeza WHERE tmp_id = ?", {f->capturaId()});
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs["tmp_conc"].str(), concepto);
}

TEST_F(EntradaTest, EachFlagCombinationCapturesAndStoresItsSerialsAndLots) {
  struct Caso {
    const char* clase;  // the company kind
    const char* codigo;
    int series;  // -1 no capture expected, 0 closed, 1 accepted, 2 closed with rows left
    int lotes;
    const char* mensaje;  // "" when the line goes in
    int dialogos, filasSer, filasLot;
  } casos[] = {
      {"", "P1", -1, -1, "", 0, 0, 0},
      {"", "NN", -1, -1, "", 0, 0, 0},
      {"", "PS", 1, -1, "", 1, 2, 0},
      {"", "PS", 0, -1, kSinSeries, 1, 0, 0},
      {"", "PS", 2, -1, kSinSeries, 1, 0, 0},
      {"", "PL", -1, 1, "", 1, 0, 1},
      {"", "PL", -1, 2, kSinLotes, 1, 0, 0},
      {"", "PSL", 1, 1, "", 2, 2, 1},
      {"", "PSL", 1, 0, kSinLotes, 2, 0, 0},
      {"", "PSL", 0, -1, kSinSeries, 1, 0, 0},
      {"", "NS", -1, -1, kSeriesInv, 0, 0, 0},
      {"", "NL", -1, -1, kLotesInv, 0, 0, 0},
      {"Quorvantis", "PL", -1, 1, "", 1, 0, 1},
      {"Tavrelline", "PSL", 1, 1, "", 2, 2, 1},
      {"Quorvantis S.A.", "PL", -1, 1, "", 1, 0, 1},  // not the whole word: FRMELOTES
  };
  for (const Caso& c : casos) {
    const std::string clase = c.clase;
    SCOPED_TRACE(clase + " " + c.codigo + " " + std::to_string(c.series) + std::to_string(c.lotes));
    linkageEmpresa().tipo = c.clase;
    const char* dialogo = clase == "Quorvantis"   ? "FRMELOTESQUOV"
                          : clase == "Tavrelline" ? "FRMELOTESV"
                                                  : "FRMELOTES";
    root().execute("DELETE FROM tmp_cabeza");
    auto f = abrir("EI");
    llamadas_ = 0;
    if (c.series >= 0) series(c.series == 1, c.series == 0 ? 0 : 2);
    if (c.lotes >= 0) lotes(c.lotes == 1, dialogo);
    const auto antes = h.messages.size();
    linea(*f, c.codigo, "2.7");
    EXPECT_EQ(h.pendingScripts(), 0);
    EXPECT_EQ(llamadas_, c.dialogos);
    EXPECT_EQ(entregasVivas(), 0);
    const bool entra = std::string(c.mensaje).empty();
    EXPECT_EQ(f->grid("TABMOV").rows(), entra ? 2 : 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), entra ? 1 : 0);
    if (!entra) {
      ASSERT_EQ(h.messages.size(), antes + 1);
      EXPECT_EQ(h.messages.back().text, c.mensaje);
      EXPECT_EQ(h.messages.back().title, kTituloAdicion);
      EXPECT_EQ(f->text("TxtCod").text(), c.codigo);  // kept, to be entered again
      EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 0);
      f->close();  // the lines go without the question of the close box
      continue;
    }
    // The dialogs get the quantity's whole units.
    if (c.lotes == 1) {
      EXPECT_EQ(cantidades_.back(), 2);
    }
    const std::string id = f->grid("TABMOV").textMatrix(1, 10);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_ser WHERE tmp_id_det = " + id), c.filasSer);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_lot WHERE tmp_id_det = " + id), c.filasLot);
    EXPECT_EQ(f->text("TxtCod").text(), "");
    EXPECT_EQ(f->text("TxtBod").text(), c.codigo == std::string("NN") ? "" : "3");
    // The first line made the header, which fixes type and number.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_modulo = 'ent' AND tmp_comp = "
                     "'EI' AND tmp_numero = '100' AND tmp_nit = 800100200 AND tmp_suc = '01' AND "
                     "tmp_fecha = '2025-06-10' AND tmp_conc = 'Recibo de obra'"),
              1);
    EXPECT_FALSE(f->combo("CboCom").enabled());
    EXPECT_FALSE(f->text("TxtNum").enabled());
    f->close();  // the lines go without the question of the close box
  }
}

// A serial the line's warehouse holds cannot enter it again: the line is
// refused with the serial named and its rows go; a serial the warehouse
// gave out, or held in another warehouse, enters, and a negative line takes
// out what it holds.
TEST_F(EntradaTest, ASerialInTheWarehouseCannotEnterItAgain) {
  root().execute(
      "INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) "
      "VALUES (1, 1, 'EI', '1', '2025-05-02', 'Activo'), (2, 1, 'SA', '2', '2025-05-03', "
      "'Activo')");
  root().execute(
      "INSERT INTO movinv_det_2025 (det_id, cab_id, det_cod, det_bod, det_cantidad) VALUES "
      "(1, 1, 'PS', 3, 2), (2, 2, 'PS', 3, -1), (3, 1, 'PS', 4, 1)");
  root().execute(
      "INSERT INTO movinv_ser_2025 (cab_id, det_id, ser_serie) VALUES (1, 1, 'S-1'), "
      "(1, 1, 'S-2'), (2, 2, 'S-1'), (1, 3, 'S-3')");
  const struct {
    const char* cantidad;
    int n;  // serials S-1 ... S-n
    const char* bodega;
    const char* mensaje;  // "" when the line goes in
  } casos[] = {
      {"2", 2, "3", "La serie S-2 ya está en existencia en la bodega 3. Repita el proceso."},
      {"1", 1, "3", ""},  // S-1 went out on the issue
      {"3", 3, "3", "La serie S-2 ya está en existencia en la bodega 3. Repita el proceso."},
      {"1", 1, "4", ""},   // warehouse 4 holds S-3, not S-1
      {"-1", 1, "3", ""},  // a negative line takes its units out
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.cantidad) + " " + c.bodega);
    root().execute("DELETE FROM tmp_cabeza");
    auto f = abrir("EI");
    series(true, c.n);
    const auto antes = h.messages.size();
    linea(*f, "PS", c.cantidad, "", c.bodega);
    EXPECT_EQ(h.pendingScripts(), 0);
    EXPECT_EQ(entregasVivas(), 0);
    const bool entra = std::string(c.mensaje).empty();
    EXPECT_EQ(f->grid("TABMOV").rows(), entra ? 2 : 1);
    if (!entra) {
      ASSERT_EQ(h.messages.size(), antes + 1);
      EXPECT_EQ(h.messages.back().text, c.mensaje);
      EXPECT_EQ(h.messages.back().title, kTituloAdicion);
    }
    f->close();
  }
}

// The line's checks in their order, each with its focus; the value in whole
// units, a half away from zero (a negative line as much as its positive);
// the warehouse box offers the session's default, and a
// stored line's warehouse becomes it.
TEST_F(EntradaTest, LineChecksValuesAndTheDefaultWarehouse) {
  auto f = abrir("TE");
  struct Caso {
    const char *codigo, *cantidad, *costo, *bodega;
    const char* foco;  // nullptr: the line goes in
    long long valor;
  } casos[] = {
      {"", "1", "", "3", "TxtCod", 0},
      {"P1", "0", "", "3", "TxtCantidad", 0},
      {"P1", "1", "", "", "TxtBod", 0},
      {"P1", "3", "0.83", "3", nullptr, 2},
      {"P1", "1", "2.50", "4", nullptr, 3},
      {"P1", "-1", "-2.70", "4", nullptr, -2},
      {"P1", "1", "2.49", "4", nullptr, 2},
      // Past 12 integer digits a line as any other, kept whole.
      {"P1", "999999999", "99999", "4", nullptr, 99998999900001},
  };
  int lineas = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.codigo) + " " + c.cantidad + " " + c.costo);
    const auto antes = h.messages.size();
    // A blank warehouse box with no default to offer.
    linkageDefaultInv().bodega = *c.bodega ? "0003" : "";
    linea(*f, c.codigo, c.cantidad, c.costo, c.bodega);
    if (c.foco) {
      ASSERT_EQ(h.messages.size(), antes + 1);
      EXPECT_EQ(h.messages.back().text, kFaltan);
      EXPECT_EQ(f->focused(), &f->control(c.foco));
      continue;
    }
    ++lineas;
    ASSERT_EQ(f->grid("TABMOV").rows(), lineas + 1);
    EXPECT_EQ(f->grid("TABMOV").value(lineas, 7), Decimal(c.valor));
    EXPECT_EQ(linkageDefaultInv().bodega.str(), std::string("000") + c.bodega);
  }
  // Entered empty, the warehouse box offers the last line's warehouse.
  teclear(*f, "TxtCod", "P2");
  hl::focus(*f, "TxtBod");
  EXPECT_EQ(f->text("TxtBod").text(), "0004");
  EXPECT_EQ(f->text("TxtCosUni").value(), Decimal(4));  // the master's cost
  EXPECT_EQ(f->label("LblUniArt").caption(), "UND");
  // 2 + 3 - 2 + 2 + 99998999900001: a negative line's half unit moves it
  // toward zero.
  EXPECT_EQ(f->text("TxtTOTAL").value(), Decimal(99998999900006));
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv WHERE tmp_total = 99998999900001"), 1);
}

// Every accepted product check presets the
// master's cost and blanks the warehouse box, the same product checked again
// too; a product without stock control closes the box in the panel's colour.
TEST_F(EntradaTest, EveryAcceptedProductCheckPresetsTheCostAndBlanksTheWarehouse) {
  linkageDefaultInv().bodega = "";
  auto f = abrir("TE");
  teclear(*f, "TxtCod", "P1");
  teclear(*f, "TxtBod", "3");
  teclear(*f, "TxtCosUni", "7.25");
  teclear(*f, "TxtCod", "P1");
  hl::focus(*f, "TxtCantidad");
  EXPECT_EQ(f->text("TxtCosUni").value(), Decimal(10));
  EXPECT_EQ(f->text("TxtBod").text(), "");
  EXPECT_TRUE(f->text("TxtBod").enabled());
  EXPECT_EQ(f->text("TxtBod").backColor(), forms::kDefaultColor);
}

// The grid shows the line in the receipt's eleven columns: quantity, cost
// and total, then the warehouse, the comment and the work line the form
// reads back.
TEST_F(EntradaTest, TheGridShowsTheLineInTheReceiptsColumns) {
  // The receipt's opening leaves the year record alone.
  lkAnoCom().ano = 1999u;
  auto f = abrir("TE");
  EXPECT_EQ(lkAnoCom().ano.value(), 1999u);
  // The total in its frame, titled as the receipt's.
  EXPECT_EQ(f->label("CmStatic4").caption(), "Total Costo Entrada");
  EXPECT_EQ(f->text("TxtTOTAL").value(), Decimal(0));
  linea(*f, "P1", "2", "0.83", "3");
  const Grid& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 2) << (h.messages.empty() ? "" : h.messages.back().text);
  EXPECT_EQ(teskal::testing::titulosVisibles(g),
            (std::vector<std::string>{"Fila", "Código Producto", "I", "S", "L", "Cantidad",
                                      "Costo Unitario", "Total Artículo", "Bdga",
                                      "Concepto o Comentarios", "iddettmp"}));
  EXPECT_EQ(g.value(1, 5), Decimal(2));
  EXPECT_EQ(g.value(1, 6).toString(2), "0.83");
  EXPECT_EQ(g.value(1, 7), Decimal(2));
  EXPECT_EQ(g.value(1, 8), Decimal(3));
  EXPECT_EQ(g.value(1, 10).toInt64(), contar("SELECT MAX(tmp_id_det) FROM tmp_detalle_inv"));
  // The work row takes no VAT of the product, and the unit label stays.
  EXPECT_EQ(filas("SELECT tmp_codiva, tmp_poriva FROM tmp_detalle_inv"),
            (std::vector<std::string>{"|0.00"}));
  EXPECT_EQ(f->label("LblUniArt").caption(), "UND");
  // Nor does the header row take a stamp or the signatures.
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', IFNULL(tmp_hoy, 'sin'), tmp_elaboro) FROM tmp_cabeza"),
            (std::vector<std::string>{"sin|"}));
  // Shown, the line names its warehouse from its own column.
  hl::clickCell(*f, "TABMOV", 1, 1);
  EXPECT_EQ(f->label("LblNomBod").caption(), "Norte");
}

// End accepts the line in every entry box, Insert in the quantity, cost and
// warehouse boxes only; in change mode the same keys rewrite the line.
TEST_F(EntradaTest, TheAcceptKeysFollowTheButtons) {
  struct Caso {
    const char* caja;
    int tecla;
    bool acepta;
  } casos[] = {{"TxtCantidad", 35, true}, {"TxtCantidad", 45, true}, {"TxtCosUni", 45, true},
               {"TxtBod", 45, true},      {"TxtValor", 35, true},    {"TxtValor", 45, false},
               {"TxtConc", 45, false},    {"TxtConc", 13, false}};
  auto f = abrir("AJ");
  int lineas = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.caja) + " " + std::to_string(c.tecla));
    teclear(*f, "TxtCod", "P1");
    teclear(*f, "TxtCantidad", "1");
    teclear(*f, "TxtBod", "3");
    hl::focus(*f, c.caja);
    hl::keyUp(*f, c.tecla);
    if (c.acepta) ++lineas;
    EXPECT_EQ(f->grid("TABMOV").rows(), lineas + 1);
  }
  // A loaded row: Insert in the quantity box rewrites it.
  hl::clickCell(*f, "TABMOV", 2, 1);
  hl::clickCell(*f, "TABMOV", 1, 1);
  hl::dblClickCell(*f, "TABMOV", 1, 1);
  ASSERT_TRUE(f->pictureButton("CMDMOD").enabled());
  teclear(*f, "TxtCantidad", "6");
  teclear(*f, "TxtBod", "3");  // the product check asks for it again
  hl::focus(*f, "TxtCantidad");
  hl::keyUp(*f, 45);
  EXPECT_EQ(f->grid("TABMOV").rows(), lineas + 1);
  EXPECT_EQ(f->grid("TABMOV").value(1, 5), Decimal(6));
  EXPECT_FALSE(f->pictureButton("CMDMOD").enabled());
}

// A Quorvantis label: the product with one unit, the focus sent to the
// warehouse (which a product keeping no stock has closed, so the focus stays
// in the code), and the label's lot written with the line, no lot dialog.
TEST_F(EntradaTest, ABarcodeLineTakesTheLabelsLot) {
  linkageEmpresa().tipo = "Quorvantis";
  auto f = abrir("AJ");
  lotes(true, "FRMELOTESQUOV");  // must not be called
  teclear(*f, "TxtCod", "°PL-L9-20261231");
  input::focus(f->control("TxtCantidad"));  // leaving the box runs the check
  EXPECT_EQ(f->text("TxtCod").text(), "PL");
  EXPECT_EQ(f->text("TxtCantidad").value(), Decimal(1));
  EXPECT_EQ(f->focused(), &f->control("TxtBod"));
  hl::type(*f, "TxtBod", "3");
  hl::focus(*f, "TxtConc");
  hl::keyUp(*f, 35);
  EXPECT_EQ(llamadas_, 0);
  EXPECT_EQ(h.pendingScripts(), 1);
  ASSERT_EQ(f->grid("TABMOV").rows(), 2);
  EXPECT_EQ(filas("SELECT tmp_lote, tmp_fecprod, tmp_fecven, tmp_cantidad FROM tmp_detalle_lot"),
            (std::vector<std::string>{"L9|2026-12-31|2026-12-31|1.0000"}));
  EXPECT_EQ(entregasVivas(), 0);
  // A label of a product without stock control: the warehouse box is closed.
  teclear(*f, "TxtCod", "°NN-X-20261231");
  hl::press(*f, 13);
  EXPECT_EQ(f->text("TxtCod").text(), "NN");
  EXPECT_FALSE(f->text("TxtBod").enabled());
  EXPECT_EQ(f->focused(), &f->control("TxtCod"));
}

// A line of 2.5 kg of a lot product takes lots of the whole 2.5: the whole
// units alone fall short, and LK-LOTE-CANTIDAD is cleared after the call.
TEST_F(EntradaTest, AFractionalLineTakesLotsOfItsWholeQuantity) {
  auto f = abrir("EI");
  h.standIn("", "FRMELOTES", [] { return std::make_unique<FRMELOTES>(); });
  std::string corto;
  h.script("FRMELOTES", [&](Form& d) {
    const auto fila = [&d](int r, const char* lote, const char* cantidad) {
      const char* celdas[] = {lote, "20250101", "20270101", cantidad};
      for (int c = 0; c < 4; ++c) hl::editCell(d, "VsFlexLote", r, c, celdas[c]);
    };
    fila(1, "C", "2");
    hl::click(d, "CMD-SALVAR");
    corto = h.messages.back().text;
    hl::click(d, "CMDADD");
    fila(2, "D", "0.5");
    hl::click(d, "CMD-SALVAR");
  });
  linea(*f, "PL", "2.5");
  EXPECT_EQ(h.pendingScripts(), 0);
  EXPECT_EQ(corto, "La cantidad en Lotes debe ser igual a la cantidad total del producto");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << h.messages.back().text;
  EXPECT_EQ(filas("SELECT tmp_lote, tmp_cantidad FROM tmp_detalle_lot ORDER BY tmp_lote"),
            (std::vector<std::string>{"C|2.0000", "D|0.5000"}));
  EXPECT_TRUE(lkLoteCantidad().cantidad.value().isZero());
  EXPECT_EQ(entregasVivas(), 0);
}

// A double click loads the row; the change rewrites the same work row with
// new lots, the preview follows; a refused change stays in change; put back;
// a row gone meanwhile is told.
TEST_F(EntradaTest, AChangeRewritesTheLineInPlaceAndPutsItBack) {
  auto f = abrir("EI");
  linea(*f, "P1", "2", "9");  // 18, account 143505
  linea(*f, "P2", "1", "9");  // 9, same account
  Grid& g = f->grid("TABMOV");
  const std::string id = g.textMatrix(1, 10);
  EXPECT_EQ(f->text("TxtTOTAL").value(), Decimal(27));
  // The heading row loads nothing, under the loading's title.
  hl::clickCell(*f, "TABMOV", 0, 2);
  hl::dblClickCell(*f, "TABMOV", 0, 1);
  EXPECT_EQ(h.messages.back().text, "Debe seleccionar un registro de la lista");
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Modificación de Registros");
  EXPECT_TRUE(f->pictureButton("CMDADD").enabled());
  cargarFila(*f, 1);
  EXPECT_EQ(f->text("TxtCod").text(), "P1");
  EXPECT_TRUE(f->pictureButton("CMDMOD").enabled());
  EXPECT_FALSE(f->pictureButton("CMDADD").enabled());
  EXPECT_FALSE(f->pictureButton("CMDRET").enabled());
  lotes(true);
  hl::type(*f, "TxtCod", "PL");
  teclear(*f, "TxtCantidad", "3");
  teclear(*f, "TxtCosUni", "5");
  hl::focus(*f, "TxtBod");  // another product: the warehouse is chosen again
  EXPECT_TRUE(input::click(f->control("CMDMOD")));
  EXPECT_EQ(g.textMatrix(1, 10), id);
  EXPECT_EQ(g.textMatrix(1, 1), "PL");
  EXPECT_EQ(texto("SELECT CONCAT(tmp_cod, '/', tmp_cantidad, '/', tmp_total, '/', tmp_lot) FROM "
                  "tmp_detalle_inv WHERE tmp_id_det = " +
                  id),
            "PL/3.0000/15.00/1");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_lot WHERE tmp_id_det = " + id), 1);
  EXPECT_EQ(f->text("TxtTOTAL").value(), Decimal(24));
  ASSERT_EQ(f->grid("VsFlexContab").rows(), 3);
  EXPECT_EQ(f->grid("VsFlexContab").value(1, 5), Decimal(9));
  EXPECT_EQ(f->grid("VsFlexContab").value(2, 5), Decimal(15));

  cargarFila(*f, 1);
  teclear(*f, "TxtCantidad", "0");
  EXPECT_TRUE(input::click(f->control("CMDMOD")));
  EXPECT_EQ(h.messages.back().text, kFaltan);
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Modificación de Registros en Inventario");
  EXPECT_TRUE(f->pictureButton("CMDMOD").enabled());
  teclear(*f, "TxtCod", "P1");
  teclear(*f, "TxtCantidad", "2");
  teclear(*f, "TxtCosUni", "9");
  hl::focus(*f, "TxtBod");
  EXPECT_TRUE(input::click(f->control("CMDMOD")));
  EXPECT_EQ(texto("SELECT CONCAT(tmp_cod, '/', tmp_total, '/', tmp_lot) FROM tmp_detalle_inv "
                  "WHERE tmp_id_det = " +
                  id),
            "P1/18.00/0");
  EXPECT_EQ(f->text("TxtTOTAL").value(), Decimal(27));
  EXPECT_EQ(f->grid("VsFlexContab").value(2, 5), Decimal(0));  // the row stays
  EXPECT_EQ(entregasVivas(), 0);

  // Leaving the product box of a loaded line checks it as any other: the
  // master's cost (4, not the 9 typed) and the warehouse chosen again.
  cargarFila(*f, 2);
  hl::focus(*f, "TxtCantidad");
  EXPECT_EQ(f->text("TxtCosUni").value(), Decimal(4));
  EXPECT_EQ(f->text("TxtBod").text(), "");
  teclear(*f, "TxtBod", "3");
  root().execute("DELETE FROM tmp_detalle_inv WHERE tmp_id_det = " + g.textMatrix(2, 10));
  EXPECT_TRUE(input::click(f->control("CMDMOD")));
  EXPECT_EQ(h.messages.back().text, "El ID del registro se ha perdido");
  EXPECT_EQ(g.textMatrix(2, 1), "P2");
  EXPECT_EQ(f->text("TxtTOTAL").value(), Decimal(27));
}

// A line its lot dialog stops keeps the boxes as the user left them, in an
// addition as in a change: the line is totalled only once the dialogs
// accepted it.
TEST_F(EntradaTest, ALineStoppedAtItsDialogKeepsTheBoxesAsTyped) {
  auto f = abrir("EI");
  lotes(false);
  linea(*f, "PL", "2", "5");
  ASSERT_EQ(f->grid("TABMOV").rows(), 1);
  const std::string valor = f->text("TxtValor").text();
  hl::type(*f, "TxtCantidad", "21");
  lotes(false);
  auto antes = h.messages.size();
  hl::click(*f, "CMDADD");
  EXPECT_EQ(h.messages.size(), antes + 1);
  EXPECT_EQ(f->text("TxtCantidad").text(), "21");
  EXPECT_EQ(f->text("TxtValor").text(), valor);
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);

  lotes(true);
  hl::type(*f, "TxtCantidad", "2");
  hl::click(*f, "CMDADD");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << h.messages.back().text;
  linea(*f, "P1", "1", "9");
  cargarFila(*f, 1);
  const std::string cargado = f->text("TxtValor").text();
  hl::type(*f, "TxtCantidad", "7");
  lotes(false);
  antes = h.messages.size();
  EXPECT_TRUE(input::click(f->control("CMDMOD")));
  EXPECT_EQ(h.messages.size(), antes + 1);
  EXPECT_EQ(f->text("TxtCantidad").text(), "7");
  EXPECT_EQ(f->text("TxtValor").text(), cargado);
  EXPECT_TRUE(f->pictureButton("CMDMOD").enabled());
  EXPECT_EQ(texto("SELECT tmp_cantidad FROM tmp_detalle_inv WHERE tmp_cod = 'PL'"), "2.0000");
}

// Removal: no line picked is told, No keeps the line, Yes removes it with
// its serials; the preview keeps its row at 0.
TEST_F(EntradaTest, RemovalAsksAndRebuildsThePreview) {
  auto f = abrir("AJ");
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMDRET");
  EXPECT_EQ(h.messages.back().text, "Debe seleccionar un registro de la lista para eliminar");
  EXPECT_EQ(h.messages.back().style, mb::kYesNo + mb::kCritical);
  EXPECT_EQ(f->label("LblIdDet").caption(), "") << "no line row: nothing changed";
  series(true, 2);
  linea(*f, "PS", "2", "9");  // 18 on 143505
  linea(*f, "SC", "1", "7");  // the blank-account row, warned
  EXPECT_EQ(std::count_if(h.messages.begin(), h.messages.end(),
                          [](const auto& m) {
                            return m.title == "Teskal - Valida cuentas contables del producto";
                          }),
            1);
  Grid& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 3);
  for (int respuesta : {mb::kNo, mb::kYes}) {
    SCOPED_TRACE(respuesta);
    hl::clickCell(*f, "TABMOV", 1, 1);
    h.answers.push_back(respuesta);
    hl::click(*f, "CMDRET");
    EXPECT_EQ(h.messages.back().text, "Está seguro de eliminar el registro ?");
    const int filas = respuesta == mb::kNo ? 3 : 2;
    EXPECT_EQ(g.rows(), filas);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), filas - 1);
    // The line's serial rows stay: the save reads only the lines there.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_ser"), 2);
  }
  EXPECT_EQ(g.textMatrix(1, 1), "SC");
  EXPECT_EQ(g.textMatrix(1, 0), "2");
  EXPECT_EQ(f->text("TxtTOTAL").value(), Decimal(7));
  const Grid& v = f->grid("VsFlexContab");
  ASSERT_EQ(v.rows(), 3);
  EXPECT_EQ(v.value(1, 5), Decimal(0));
  EXPECT_EQ(v.textMatrix(2, 0), "");
  EXPECT_EQ(v.value(2, 5), Decimal(7));
  // Closing the capture takes every work row with it.
  f->close();
  for (const char* t : {"tmp_cabeza", "tmp_detalle_inv", "tmp_detalle_ser", "tmp_detalle_lot"})
    EXPECT_EQ(contar(std::string("SELECT COUNT(*) FROM ") + t), 0) << t;
}

// The dialogs of a new line get the id of the line last shown, which the new
// work row links too; the lot dialog's warehouse is left as it was, and so is the
// serial dialog's on a change.
TEST_F(EntradaTest, TheDialogsTakeTheLineShownAndTheLotsKeepTheirWarehouse) {
  auto f = abrir("AJ");
  linea(*f, "P1", "1");
  const long long primera = f->grid("TABMOV").value(1, 10).toInt64();
  hl::clickCell(*f, "TABMOV", 1, 1);
  ASSERT_EQ(f->label("LblIdDet").caption(), std::to_string(primera));
  lkLote().bodega = 7;
  long long id = -1, bodega = -1;
  h.script("FRMELOTES", [&](forms::Form&) {
    id = static_cast<long long>(lkLote().idDet.value());
    bodega = static_cast<long long>(lkLote().bodega.value());
    root().execute(
        "INSERT INTO tmp_captura_lot (tmp_tabla, tmp_lote, tmp_fecprod, tmp_fecven, "
        "tmp_cantidad) VALUES (?, 'L1', '2025-01-02', '2026-01-02', 2)",
        {lkLote().seleccion.trimmed()});
    lkLote().aceptado = "S";
  });
  linea(*f, "PL", "2");
  ASSERT_EQ(f->grid("TABMOV").rows(), 3) << h.messages.back().text;
  EXPECT_EQ(id, primera);
  EXPECT_EQ(bodega, 7);
  EXPECT_EQ(contar("SELECT tmp_id_ldet FROM tmp_detalle_inv WHERE tmp_cod = 'PL'"), primera);
  // The serial dialog of a new line gets its warehouse; that of a change
  // keeps what LK-SERIE held.
  long long bodegaSerie = -1;
  const auto dialogoSeries = [&](forms::Form&) {
    bodegaSerie = static_cast<long long>(lkSerie().bodega.value());
    for (const char* serie : {"S-1", "S-2"})
      root().execute("INSERT INTO tmp_captura_ser (tmp_tabla, tmp_serie) VALUES (?, ?)",
                     {lkSerie().seleccion.trimmed(), std::string(serie)});
    lkSerie().aceptado = "S";
  };
  h.script("FRMESERIES", dialogoSeries);
  linea(*f, "PS", "2", "9", "3");
  ASSERT_EQ(f->grid("TABMOV").rows(), 4) << h.messages.back().text;
  EXPECT_EQ(bodegaSerie, 3);
  lkSerie().bodega = 7;
  h.script("FRMESERIES", dialogoSeries);
  cargarFila(*f, 3);
  teclear(*f, "TxtCantidad", "2");
  teclear(*f, "TxtCosUni", "8");
  teclear(*f, "TxtBod", "3");
  EXPECT_TRUE(input::click(f->control("CMDMOD")));
  EXPECT_EQ(f->grid("TABMOV").value(3, 7), Decimal(16));
  EXPECT_EQ(bodegaSerie, 7);
}

// A failure inside the write phase of the first line: no header, no line, no
// serial or lot row, no hand-off row, and the form as it was.
TEST_F(EntradaTest, AFailedWriteLeavesNothing) {
  root().execute(
      "CREATE TRIGGER tr_falla_entrada BEFORE INSERT ON tmp_detalle_lot FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
  auto f = abrir("EI");
  series(true, 2);
  lotes(true);
  linea(*f, "PSL", "2");
  EXPECT_NE(h.messages.back().text.find("falla de prueba"), std::string::npos);
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_EQ(f->capturaId(), 0);
  EXPECT_TRUE(f->combo("CboCom").enabled());
  for (const char* t : {"tmp_cabeza", "tmp_detalle_inv", "tmp_detalle_ser", "tmp_detalle_lot"})
    EXPECT_EQ(contar(std::string("SELECT COUNT(*) FROM ") + t), 0) << t;
  EXPECT_EQ(entregasVivas(), 0);
  EXPECT_EQ(f->text("TxtCod").text(), "PSL");
}

// The import form adds no line here, and every row it left stays as it left
// them.
TEST_F(EntradaTest, TheImportButtonOnlyCallsTheImportForm) {
  auto f = abrir("AJ");
  h.standIn("", "FRMIMPOR");
  h.script("FRMIMPOR", [this](forms::Form&) {
    root().execute(
        "INSERT INTO tmpinvimport (usuario, empresa, tmp_cod, tmp_can) VALUES "
        "('ana', 1, 'P1', 2), ('ana', 1, 'P2', 1), ('luis', 1, 'P1', 1), ('ana', 2, 'P1', 1)");
  });
  hl::click(*f, "CMD-IMPORTA");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_EQ(filas("SELECT usuario, empresa FROM tmpinvimport ORDER BY usuario, empresa"),
            (std::vector<std::string>{"ana|1", "ana|1", "ana|2", "luis|1"}));
}

// Closing deletes the capture's header row, and with it its lines.
TEST_F(EntradaTest, ClosingRemovesTheCaptureWithItsLines) {
  auto f = abrir("AJ");
  series(true, 2);
  linea(*f, "PS", "2");
  ASSERT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_ser"), 2);
  // With lines captured, Salir closes at once, asking nothing.
  h.messages.clear();
  hl::menu(*f, "MNU-SALIR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_TRUE(h.messages.empty()) << h.messages.back().text;
  for (const char* t : {"tmp_cabeza", "tmp_detalle_inv", "tmp_detalle_ser"})
    EXPECT_EQ(contar(std::string("SELECT COUNT(*) FROM ") + t), 0) << t;
}

// F7 searches the master of the box last entered, the warehouses for a
// transfer's origin; a search closed without a choice leaves box and name;
// the keep-alive never closes the form.
TEST_F(EntradaTest, SearchAndKeepAlive) {
  bool elige = true;
  buscadorQueElige(h, elige, [](SEEKFORM_LINKAGE_SALIDA_T& s) {
    s.bodega = 5;
    s.codigo = "P2";
    s.nombre = "Elegido";
  });
  auto f = abrir("TE");
  hl::focus(*f, "TxtIDProvee");
  hl::press(*f, vk::kF7);
  EXPECT_EQ(seekformEntrada().tipo.trimmed(), "BD1");
  EXPECT_EQ(seekformEntrada().ano.str(), "2025");
  EXPECT_EQ(f->text("TxtIDProvee").text(), "5");
  EXPECT_EQ(f->label("LblNomProvee").caption(), "Elegido");
  hl::focus(*f, "TxtCod");
  hl::menu(*f, "MnuBuscar");
  EXPECT_EQ(f->text("TxtCod").text(), "P2");
  elige = false;
  hl::focus(*f, "txtCen");
  hl::menu(*f, "MnuBuscar");
  EXPECT_EQ(seekformEntrada().tipo.trimmed(), "CEN");
  EXPECT_EQ(f->text("txtCen").text(), "C1");
  EXPECT_EQ(f->label("LblNomCen").caption(), "Ventas");
  // The copy and due-date entries do nothing.
  for (const char* m : {"MnuCV", "MnuCZ", "MnuVence"}) hl::menu(*f, m);
  EXPECT_EQ(f->text("txtCen").text(), "C1");
  hl::tick(*f, "KeepAlive");
  EXPECT_TRUE(f->isOpen());
}

// Entering a blank cost-centre box offers the user's default; a box holding
// a code keeps it.
TEST_F(EntradaTest, TheCostCentreTakesTheUsersDefault) {
  linkageDefaultInv().codigo = "C1";
  auto f = abrir();
  elegir(*f, "TE");
  teclear(*f, "TxtIDProvee", "4");
  hl::focus(*f, "txtCen");
  EXPECT_EQ(f->text("txtCen").text(), "C1");
  linkageDefaultInv().codigo = "C9";
  teclear(*f, "TxtProy", "PR1");
  hl::focus(*f, "txtCen");
  EXPECT_EQ(f->text("txtCen").text(), "C1");
}

// The menus carry the keys of their items; Archivo's separator stands
// between the save and the exit.
TEST_F(EntradaTest, TheMenusCarryTheirKeys) {
  auto f = abrir();
  const struct {
    const char* item;
    int tecla, mayus;
  } casos[] = {{"MNU-SALVAR", 'S', shift::kCtrl}, {"MNU-SALIR", 'X', shift::kCtrl},
               {"MnuBuscar", vk::kF7, 0},         {"MnuCV", 'V', shift::kCtrl},
               {"MnuCZ", 'Z', shift::kCtrl},      {"MnuVence", 'D', shift::kCtrl}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(f->menu(c.item).shortcutKey(), c.tecla);
    EXPECT_EQ(f->menu(c.item).shortcutShift(), c.mayus);
  }
  std::vector<std::string> archivo;
  for (const MenuItem* m : f->menu("MNU-ARCHIVO").children()) archivo.push_back(m->name());
  EXPECT_EQ(archivo, (std::vector<std::string>{"MNU-SALVAR", "Separator1", "MNU-SALIR"}));
  EXPECT_TRUE(f->menu("Separator1").separator());
  EXPECT_FALSE(f->has("MnuSaldo")) << "the issue's alone";
  EXPECT_FALSE(f->control("LstBorrar").visible());
  // The report program's control, the row labels' picture, the grids'
  // alignments.
  EXPECT_EQ(f->get<DataExchange>("CmDDE1").format(), "CF_UNICODETEXT");
  EXPECT_FALSE(f->control("CmDDE1").visible());
  for (const char* n : {"LblRow", "LblRowEdit", "LblIdDet"})
    EXPECT_EQ(f->label(n).picture(), "ZZZZZZZZZZZ9") << n;
  const Grid& g = f->grid("TABMOV");
  const Align alineacion[] = {Align::Right,   Align::Left,  Align::Center, Align::Center,
                              Align::Center,  Align::Right, Align::Right,  Align::Right,
                              Align::General, Align::Left,  Align::General};
  for (int c = 0; c < g.cols(); ++c) EXPECT_EQ(g.colAlignment(c), alineacion[c]) << c;
  EXPECT_EQ(f->grid("VsFlexContab").colAlignment(0), Align::Left);
}

// Each frame encloses its controls; the line buttons stand one below the
// other at the grid's right; the line's boxes carry no captions.
TEST_F(EntradaTest, TheFramesEncloseTheirControlsAndTheLineButtonsStandAtTheGridsRight) {
  auto f = abrir();
  const auto dentro = [&](const char* marco, const char* control) {
    const Control& m = f->shape(marco);
    const Control& c = f->control(control);
    return c.left() >= m.left() && c.top() >= m.top() &&
           c.left() + c.width() <= m.left() + m.width() &&
           c.top() + c.height() <= m.top() + m.height();
  };
  const struct {
    const char *marco, *control;
  } casos[] = {{"CmShape1", "CboCom"},      {"CmShape1", "TXTDIA"},     {"CmShape2", "TxtIDProvee"},
               {"CmShape2", "TxtConcepto"}, {"CmShape3", "TABMOV"},     {"CmShape3", "CMDRET"},
               {"CmShape3", "TxtCod"},      {"CmShape6", "TxtElaboro"}, {"CmShape7", "TxtReviso"},
               {"CmShape8", "TxtAprobo"}};
  for (const auto& c : casos)
    EXPECT_TRUE(dentro(c.marco, c.control)) << c.marco << " " << c.control;
  const Control& rejilla = f->control("TABMOV");
  int arriba = 0;
  for (const char* b : {"CMDADD", "CMDMOD", "CMDRET"}) {
    SCOPED_TRACE(b);
    const Control& boton = f->control(b);
    EXPECT_EQ(boton.left(), f->control("CMDADD").left());
    EXPECT_GE(boton.left(), rejilla.left() + rejilla.width());
    EXPECT_GE(boton.top(), arriba);
    arriba = boton.top() + boton.height();
  }
  for (const char* n : {"LBL-COD", "LBL-BOD", "LBL-CANT", "LBL-COSUNI", "LBL-VALOR", "LBL-CONC"})
    EXPECT_FALSE(f->has(n)) << n;
}

// The keep-alive tells every failure: a code 1 is passed over, a missing
// table ends the tick silently, any other error of the server is told with
// "Error Id." and closes the form.
TEST_F(EntradaTest, AKeepAliveServerErrorClosesTheForm) {
  struct Restaurar {
    data::Connection& c;
    ~Restaurar() {
      c.execute("CREATE OR REPLACE PROCEDURE sp_keepalive() SQL SECURITY INVOKER BEGIN DO 1; END");
    }
  } restaurar{root()};
  const struct {
    const char* cuerpo;
    bool cierra;
  } casos[] = {
      {"SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'pasa'", false},
      {"SELECT * FROM tabla_que_no_existe", false},
      {"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Servidor en mantenimiento'", true},
  };
  auto f = abrir();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cuerpo);
    root().execute(std::string("CREATE OR REPLACE PROCEDURE sp_keepalive() SQL SECURITY DEFINER "
                               "BEGIN ") +
                   c.cuerpo + "; END");
    h.messages.clear();
    hl::tick(*f, "KeepAlive");
    EXPECT_EQ(f->isOpen(), !c.cierra);
    if (!c.cierra) {
      EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
      continue;
    }
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text,
              "Se generó error en el Método KeepAlive           -  Error Id. Servidor en "
              "mantenimiento");
  }
}

// A connection lost is the component's failure, told with its description
// after "Error Id.", and the form closes, whether the connection would open
// again or not.
TEST_F(EntradaTest, ALostConnectionIsToldWithItsDescriptionAndEndsTheForm) {
  const auto sesiones = [&] {
    std::set<long long> ids;
    data::Recordset rs(root(),
                       "SELECT id FROM information_schema.processlist WHERE db = DATABASE()");
    for (; !rs.eof(); rs.moveNext()) ids.insert(rs["id"].int64());
    return ids;
  };
  struct Restaurar {
    ~Restaurar() { conexionAdo().texto = connectionText(); }
  } restaurar;
  const struct {
    const char* caso;
    bool abre;  // the connection opens again
  } casos[] = {{"opens again", true}, {"will not open", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    conexionAdo().texto = connectionText();
    const std::set<long long> antes = sesiones();
    auto f = abrir();
    if (!c.abre)
      conexionAdo().texto = "DRIVER={MariaDB};SERVER=127.0.0.1;PORT=1;DATABASE=x;UID=x;PWD=x;";
    for (long long id : sesiones())
      if (!antes.contains(id)) teskal::testing::terminarConexion(root(), id);
    h.messages.clear();
    hl::tick(*f, "KeepAlive");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text,
              "Se generó error en el Método KeepAlive           -  Error Id. Se perdió la conexión "
              "con el servidor de base de datos");
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    EXPECT_FALSE(f->isOpen());
  }
}

}  // namespace
}  // namespace teskal::stock
