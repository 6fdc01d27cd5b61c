// A purchase line's entry as a whole: the data check and its order, the
// serial and lot picks under their own names, the write in one unit of work,
// the line values, and the change of a line; on the real tables, with the
// dialogs standing in as the pick rows' fillers.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/records/document_records.h"
#include "common/records/lookup_records.h"
#include "platform/forms/headless/setup.h"
#include "platform/forms/server_today.h"
#include "stock/captura_stock_fixture.h"
#include "stock/compras/frmcompra_lineas_fixture.h"
#include "stock/lotes_series/frmelotes.h"

namespace teskal::stock {
namespace {

using namespace forms;
namespace hl = forms::headless;

class CompraEntradaTest : public CompraLineasTest {
 protected:
  void SetUp() override {
    CompraLineasTest::SetUp();
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_iva, "
        "art_controlex, art_serie, art_lote) VALUES "
        "(1, 'PSL', 'Motor pintado', 'F1', '01', 1, 1, 1), (1, 'NS', 'Serie suelta', 'F1', '01', "
        "0, 1, 0), (1, 'NL', 'Lote suelto', 'F1', '01', 0, 0, 1), (1, 'NSL', 'Ambos sueltos', "
        "'F1', '01', 0, 1, 1), (1, 'NN', 'Servicio', 'F1', '01', 0, 0, 0)");
  }
  void TearDown() override {
    root().execute("DROP TRIGGER IF EXISTS tr_falla_linea");
    // The year's tables stay for the suite's other cases: their rows go.
    if (movimientos_)
      for (const char* t : {"movinv_ser_", "movinv_det_", "movinv_cab_"})
        root().execute("DELETE FROM " + std::string(t) + std::to_string(anio_));
    CompraLineasTest::TearDown();
  }

  // The serial dialog: accepted with `n` serials in the pick of its name, or
  // closed without them.
  void dialogoSeries(bool acepta, int n = 2, const std::string& prefijo = "S-") {
    h.script("FRMSERIES", [this, acepta, n, prefijo](Form&) {
      ++llamadas_;
      nombres_.push_back(lkSerie().seleccion.trimmed());
      if (!acepta) return;
      for (int i = 1; i <= n; ++i)
        root().execute("INSERT INTO tmp_sel_ser (tmp_sel, tmp_serie) VALUES (?, ?)",
                       {lkSerie().seleccion.trimmed(), prefijo + std::to_string(i)});
      lkSerie().aceptado = "S";
    });
  }
  void dialogoLotes(const char* nombre, bool acepta, const std::string& lote = "L1") {
    h.script(nombre, [this, acepta, lote](Form&) {
      ++llamadas_;
      nombres_.push_back(lkLote().seleccion.trimmed());
      cantidades_.push_back(static_cast<long long>(lkLote().cantidad.value()));
      if (!acepta) return;
      root().execute(
          "INSERT INTO tmp_sel_lot (tmp_sel, tmp_lote, tmp_cantidad) VALUES (?, ?, ?)",
          {lkLote().seleccion.trimmed(), lote, static_cast<long long>(lkLote().cantidad.value())});
      lkLote().aceptado = "S";
    });
  }

  // A line typed as linea() does; the warehouse only when the product has one.
  void entrar(FRMCOMPRA& f, const std::string& codigo) {
    teclear(f, "TxtCod", codigo);
    teclear(f, "TxtCantidad", "2");
    teclear(f, "TxtCosUni", "100");
    if (f.text("TxtBod").enabled()) {
      teclear(f, "TxtBod", "3");
    }
    hl::focus(f, "TxtConc");
    hl::keyUp(f, 35);
  }

  Decimal numero(const std::string& sql) { return Decimal::fromString(texto(sql)); }

  long long seleccionesVivas() {
    return contar("SELECT (SELECT COUNT(*) FROM tmp_sel_ser) + (SELECT COUNT(*) FROM tmp_sel_lot)");
  }

  bool movimientos_ = false;  // the case wrote rows into the year's tables
  int llamadas_ = 0;
  std::vector<std::string> nombres_;
  std::vector<long long> cantidades_;
};

// Every combination of the inventory, serial and lot flags, with the dialogs
// accepting or refusing.
TEST_F(CompraEntradaTest, EachFlagCombinationPicksAndStoresItsSerialsAndLots) {
  struct Caso {
    const char* codigo;
    int series;  // -1 no dialog expected, 0 refused, 1 accepted
    int lotes;
    const char* mensaje;  // "" when the line goes in
    int dialogos, filasSer, filasLot;
  } casos[] = {
      {"P1", -1, -1, "", 0, 0, 0},         {"NN", -1, -1, "", 0, 0, 0},
      {"PS", 1, -1, "", 1, 2, 0},          {"PS", 0, -1, kSinSeries, 1, 0, 0},
      {"PL", -1, 1, "", 1, 0, 1},          {"PL", -1, 0, kSinLotes, 1, 0, 0},
      {"PSL", 1, 1, "", 2, 2, 1},          {"PSL", 1, 0, kSinLotes, 2, 0, 0},
      {"PSL", 0, -1, kSinSeries, 1, 0, 0}, {"NS", -1, -1, kSeriesInv, 0, 0, 0},
      {"NL", -1, -1, kLotesInv, 0, 0, 0},  {"NSL", -1, -1, kSeriesInv, 0, 0, 0},
  };
  auto f = abrir();
  int lineas = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.codigo) + " " + std::to_string(c.series) + std::to_string(c.lotes));
    llamadas_ = 0;
    if (c.series >= 0) dialogoSeries(c.series == 1);
    if (c.lotes >= 0) dialogoLotes("FRMLOTES", c.lotes == 1);
    const auto antes = h.messages.size();
    entrar(*f, c.codigo);
    EXPECT_EQ(h.pendingScripts(), 0);
    EXPECT_EQ(llamadas_, c.dialogos);
    const bool entra = std::string(c.mensaje).empty();
    if (entra) ++lineas;
    EXPECT_EQ(f->grid("TABMOV").rows(), lineas + 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), lineas);
    if (!entra) {
      ASSERT_EQ(h.messages.size(), antes + 1);
      EXPECT_EQ(h.messages.back().text, c.mensaje);
      EXPECT_EQ(h.messages.back().title, "Teskal - Valida Captura de Registros en Inventario");
      EXPECT_EQ(h.messages.back().style, mb::kCritical);
      // The boxes keep what was typed, for the entry to be repeated.
      EXPECT_EQ(f->text("TxtCod").text(), c.codigo);
    } else {
      const long long id = f->grid("TABMOV").value(lineas, 14).toInt64();
      EXPECT_EQ(
          contar("SELECT COUNT(*) FROM tmp_detalle_ser WHERE tmp_id_det = " + std::to_string(id)),
          c.filasSer);
      EXPECT_EQ(
          contar("SELECT COUNT(*) FROM tmp_detalle_lot WHERE tmp_id_det = " + std::to_string(id)),
          c.filasLot);
      EXPECT_EQ(contar("SELECT tmp_id_ldet FROM tmp_detalle_inv WHERE tmp_id_det = " +
                       std::to_string(id)),
                0);
      // The entry boxes are blank for the next line, its flags too.
      for (const char* caja :
           {"TxtCod", "TxtTipo", "TxtSerie", "TxtLote", "TxtCantidad", "TxtCosUni", "TxtCostoEx"})
        EXPECT_EQ(f->text(caja).text(), "") << caja;
    }
    EXPECT_EQ(seleccionesVivas(), 0);
  }
  // Each pick had a name of its own: user, kind, date and time.
  for (const std::string& n : nombres_) {
    EXPECT_LE(n.size(), 45u);
    EXPECT_TRUE(n.rfind("tmp_ana_ser_", 0) == 0 || n.rfind("tmp_ana_lot_", 0) == 0) << n;
    EXPECT_EQ(n.size(), std::string("tmp_ana_ser_").size() + 16) << n;
  }
}

// A pick's name carries the server's legal day and time, whatever the
// machine's clock says: ten to midnight of the last day of 2030 in Bogotá.
TEST_F(CompraEntradaTest, APicksNameCarriesTheServersLegalDayAndTime) {
  struct Vuelta {
    ~Vuelta() { forms::followServerClock(std::time(nullptr)); }
  } vuelta;
  std::tm utc{};
  utc.tm_year = 2031 - 1900;
  utc.tm_mon = 0;
  utc.tm_mday = 1;
  utc.tm_hour = 4;
  utc.tm_min = 50;
  forms::followServerClock(timegm(&utc));
  auto f = abrir();
  dialogoSeries(true, 2);
  entrar(*f, "PS");
  ASSERT_EQ(nombres_.size(), 1u);
  EXPECT_EQ(nombres_[0].substr(0, 24), "tmp_ana_ser_203012312350");
}

// A serial the line's warehouse holds cannot come in again on a purchase:
// the line is refused with the serial named and its picks go; a serial the
// warehouse gave out, or held in another warehouse, comes in.
TEST_F(CompraEntradaTest, ASerialInTheWarehouseCannotComeInAgain) {
  tablasDelAnio(anio_);
  movimientos_ = true;
  root().execute("INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 4, 'Sur')");
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv) VALUES (1, 'SA', "
      "'Salidas', 1)");
  const std::string y = std::to_string(anio_);
  root().execute("INSERT INTO movinv_cab_" + y +
                 " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) VALUES (1, 1, 'CM', "
                 "'1', '" +
                 y + "-03-02', 'Activo'), (2, 1, 'SA', '2', '" + y + "-03-03', 'Activo')");
  root().execute("INSERT INTO movinv_det_" + y +
                 " (det_id, cab_id, det_cod, det_bod, det_cantidad) VALUES (1, 1, 'PS', 3, 2), "
                 "(2, 2, 'PS', 3, -1), (3, 1, 'PS', 4, 1)");
  root().execute("INSERT INTO movinv_ser_" + y +
                 " (cab_id, det_id, ser_serie) VALUES (1, 1, 'S-1'), (1, 1, 'S-2'), (2, 2, "
                 "'S-1'), (1, 3, 'S-3')");
  const struct {
    const char* cantidad;
    int n;  // serials S-1 ... S-n
    const char* bodega;
    const char* mensaje;  // "" when the line goes in
  } casos[] = {
      {"2", 2, "3", "La serie S-2 ya está en existencia en la bodega 3. Repita el proceso."},
      {"1", 1, "3", ""},  // S-1 went out on the issue
      {"3", 3, "3", "La serie S-2 ya está en existencia en la bodega 3. Repita el proceso."},
      {"1", 1, "4", ""},  // warehouse 4 holds S-3, not S-1
      {"3", 3, "4", "La serie S-3 ya está en existencia en la bodega 4. Repita el proceso."},
  };
  auto f = abrir();
  int lineas = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.cantidad) + " " + c.bodega);
    dialogoSeries(true, c.n);
    const auto antes = h.messages.size();
    lineaDeCompra(*f, "PS", c.cantidad, "100", c.bodega);
    EXPECT_EQ(h.pendingScripts(), 0);
    EXPECT_EQ(seleccionesVivas(), 0);
    const bool entra = std::string(c.mensaje).empty();
    if (entra) ++lineas;
    EXPECT_EQ(f->grid("TABMOV").rows(), lineas + 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), lineas);
    if (!entra) {
      ASSERT_EQ(h.messages.size(), antes + 1);
      EXPECT_EQ(h.messages.back().text, c.mensaje);
      EXPECT_EQ(h.messages.back().title, "Teskal - Valida Captura de Registros en Inventario");
      EXPECT_EQ(h.messages.back().style, mb::kCritical);
    }
  }
}

// The lot dialog is chosen by the whole company-kind word; the desk's own
// dialogs stand in for those not installed.
TEST_F(CompraEntradaTest, TheLotDialogFollowsTheCompanyKind) {
  for (const char* d : {"FRMELOTES", "FRMELOTESV", "FRMELOTESQUOV", "FRMESERIES"}) h.standIn("", d);
  struct Caso {
    const char* clase;
    const char* dialogo;
  } casos[] = {{"Quorvantis", "FRMELOTESQUOV"},
               {"Tavrelline", "FRMELOTESV"},
               {"Quorvantis SAS", "FRMELOTES"},
               {"", "FRMELOTES"}};
  auto f = abrir();
  int lineas = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clase);
    linkageEmpresa().tipo = c.clase;
    llamadas_ = 0;
    dialogoLotes(c.dialogo, true);
    linea(*f, "PL", "3.75", "10");
    EXPECT_EQ(llamadas_, 1);
    EXPECT_EQ(h.pendingScripts(), 0);
    EXPECT_EQ(f->grid("TABMOV").rows(), ++lineas + 1);
  }
  // The dialogs get the whole part of the quantity.
  EXPECT_EQ(cantidades_, (std::vector<long long>{3, 3, 3, 3}));

  // The serial dialog of its own name once it is there.
  h.script("FRMESERIES", [](Form&) { lkSerie().aceptado = "S"; });
  linea(*f, "PS", "1", "10");
  EXPECT_EQ(h.pendingScripts(), 0);
  EXPECT_EQ(f->grid("TABMOV").rows(), lineas + 2);
}

// A line of 2.5 units takes lots of 2.5 in each lot dialog, though LK-LOTE
// hands the dialogs its whole units only.
TEST_F(CompraEntradaTest, AFractionalLineTakesLotsOfItsWholeQuantity) {
  auto f = abrir();
  int lineas = 0;
  const auto entrarLinea = [&](const char* lotes) {
    linea(*f, "PL", "2.5", "10");
    EXPECT_EQ(h.pendingScripts(), 0);
    ASSERT_EQ(f->grid("TABMOV").rows(), ++lineas + 1) << h.messages.back().text;
    const std::string id = f->grid("TABMOV").textMatrix(lineas, 14);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(tmp_lote, ':', tmp_cantidad) ORDER BY tmp_lote) "
                    "FROM tmp_detalle_lot WHERE tmp_id_det = " +
                    id),
              lotes);
    EXPECT_TRUE(lkLoteCantidad().cantidad.value().isZero());
  };
  const auto unidades = [this] {
    cantidades_.push_back(static_cast<long long>(lkLote().cantidad.value()));
  };

  // The desk's own dialog, while the receipts' is not installed.
  h.script("FRMLOTES", [&](Form& d) {
    unidades();
    hl::editCell(d, "TabLotes", 1, 0, "A");
    hl::editCell(d, "TabLotes", 1, 3, "1.5");
    hl::editCell(d, "TabLotes", 2, 0, "B");
    hl::editCell(d, "TabLotes", 2, 3, "1");
    hl::click(d, "CmdAceptar");
  });
  entrarLinea("A:1.5000,B:1.0000");

  h.standIn("", "FRMELOTES", [] { return std::make_unique<FRMELOTES>(); });
  std::string corto;
  h.script("FRMELOTES", [&](Form& d) {
    unidades();
    const auto fila = [&d](int r, const char* lote, const char* cantidad) {
      const char* celdas[] = {lote, "20250101", "20270101", cantidad};
      for (int c = 0; c < 4; ++c) hl::editCell(d, "VsFlexLote", r, c, celdas[c]);
    };
    fila(1, "C", "2");
    hl::click(d, "CMD-SALVAR");  // the whole units alone fall short
    corto = h.messages.back().text;
    hl::click(d, "CMDADD");
    fila(2, "D", "0.5");
    hl::click(d, "CMD-SALVAR");
  });
  entrarLinea("C:2.0000,D:0.5000");
  EXPECT_EQ(corto, "La cantidad en Lotes debe ser igual a la cantidad total del producto");

  linkageEmpresa().tipo = "Tavrelline";
  h.standIn("", "FRMELOTESV", [] { return std::make_unique<FRMELOTESV>(); });
  h.script("FRMELOTESV", [&](Form& d) {
    unidades();
    teclear(d, "TxtFVen", "20270131");
    hl::click(d, "CmCommand1");
  });
  entrarLinea(":2.5000");
  EXPECT_EQ(cantidades_, (std::vector<long long>{2, 2, 2}));
}

// 37.102's worked values, each typed as a user does.
// A product without purchase or discount account is told once, by the line
// that opens its row with an amount; a later line on that row says nothing.
TEST_F(CompraEntradaTest, AProductWithoutAccountsIsToldByTheLineThatOpensItsRow) {
  root().execute("INSERT INTO mae_prod_fam (empresa, cod, nombre) VALUES (1, 'F2', 'Varios')");
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_iva, "
      "art_controlex) VALUES (1, 'P2', 'Tornillo', 'F2', '01', 1)");
  auto f = abrir();
  const auto antes = h.messages.size();
  linea(*f, "P2", "1", "100");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2);
  ASSERT_EQ(h.messages.size(), antes + 1);
  EXPECT_EQ(h.messages.back().text,
            "Este producto no tiene cuenta de Compras. Esto afecta los cálculos finales del "
            "documento");
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida cuentas contables del producto");
  teclear(*f, "TxtCod", "P2");
  teclear(*f, "TxtCantidad", "2");
  teclear(*f, "TxtCosUni", "50");
  teclear(*f, "TxtPorDesc", "10");
  teclear(*f, "TxtBod", "3");
  hl::focus(*f, "TxtConc");
  hl::keyUp(*f, 35);
  ASSERT_EQ(f->grid("TABMOV").rows(), 3);
  EXPECT_EQ(h.messages.size(), antes + 1) << h.messages.back().text;
}

// Each line asks the masters for its product's accounts: one changed while
// the purchase is captured is the next line's, the earlier line keeps its own.
TEST_F(CompraEntradaTest, EachLineAsksTheMastersForItsProductsAccounts) {
  auto f = abrir();
  linea(*f, "P1", "1", "100");
  root().execute("UPDATE mae_prod_fam SET puc_compra = '143510' WHERE empresa = 1 AND cod = 'F1'");
  linea(*f, "P1", "1", "50");
  ASSERT_EQ(f->grid("TABMOV").rows(), 3);
  std::vector<std::pair<std::string, Decimal>> compras;
  for (const auto& fila : f->liquidacion().filas)
    if (fila.tipo == "ST") compras.emplace_back(fila.cuenta, fila.valor);
  ASSERT_EQ(compras.size(), 2u);
  EXPECT_EQ(compras[0].first.rfind("143505", 0), 0u) << compras[0].first;
  EXPECT_EQ(compras[0].second, Decimal(100));
  EXPECT_EQ(compras[1].first.rfind("143510", 0), 0u) << compras[1].first;
  EXPECT_EQ(compras[1].second, Decimal(50));
}

TEST_F(CompraEntradaTest, TheLineValuesRoundAsTheVoucherDoes) {
  struct Caso {
    const char *tasa, *cantidad, *costo, *desc;
    const char *unitario, *total, *valDesc, *cantidadGrid;
  } casos[] = {
      {"", "3", "2.5", "", "2.5", "8", "0", "3"},
      {"", "1", "1", "49.5", "1", "1", "1", "1"},
      {"", "1", "1000", "0.045", "1000", "1000", "0", "1"},
      {"", "1.2345", "10", "", "10", "12", "0", "1.234"},
      {"", "-3", "2", "", "2", "6", "0", "3"},
      {"1000.55", "1", "1.2345", "", "1235.1789", "1235", "0", "1"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.cantidad) + " x " + c.costo);
    auto f = abrir();
    if (*c.tasa) {
      teclear(*f, "txtTasa", c.tasa);
    }
    teclear(*f, "TxtCod", "P1");
    teclear(*f, "TxtCantidad", c.cantidad);
    const char* caja = *c.tasa ? "TxtCostoEx" : "TxtCosUni";
    teclear(*f, caja, c.costo);
    teclear(*f, "TxtPorDesc", c.desc);
    teclear(*f, "TxtBod", "3");
    hl::focus(*f, "TxtConc");
    hl::click(*f, "CMDADD");
    const Grid& g = f->grid("TABMOV");
    ASSERT_EQ(g.rows(), 2);
    EXPECT_EQ(g.value(1, 5), Decimal::fromString(c.cantidadGrid));
    EXPECT_EQ(g.value(1, 6), Decimal::fromString(c.unitario));
    EXPECT_EQ(g.value(1, 9), Decimal::fromString(c.total));
    EXPECT_EQ(g.value(1, 11), Decimal::fromString(c.valDesc));
    EXPECT_EQ(numero("SELECT tmp_cantidad FROM tmp_detalle_inv"),
              Decimal::fromString(c.cantidadGrid));
    // The foreign cost is kept to cents; the unit cost was made from all four decimals.
    if (*c.tasa) {
      EXPECT_EQ(numero("SELECT tmp_costoex FROM tmp_detalle_inv"),
                Decimal::fromString(c.costo).truncate(2));
    }
    f->close();
    root().execute("DELETE FROM tmp_cabeza");
    root().execute("DELETE FROM tmp_detalle_inv");
  }
}

// The data check's order on adding and on changing: the first missing item
// stops with its message and focus; a blank number is told and goes on.
TEST_F(CompraEntradaTest, TheChecksStopInTheirOrderWithTheFocusOnTheMissingBox) {
  struct Vacio {
    const char* caja;
    const char* valor;
  };
  struct Caso {
    bool cambio;
    std::vector<Vacio> vacios;
    const char* foco;  // nullptr: the line goes in
  } casos[] = {
      // On adding a blank branch stops before the product is looked at.
      {false, {{"txtSuc", ""}, {"TxtCod", ""}}, "txtSuc"},
      {false, {{"TxtIDProvee", "0"}, {"txtSuc", ""}}, "TxtIDProvee"},
      {false, {{"txtCen", ""}, {"TxtCantidad", "0"}}, "txtCen"},
      {false, {{"TxtProy", ""}}, "TxtProy"},
      {false, {{"TxtCod", ""}, {"TxtCantidad", "0"}}, "TxtCod"},
      {false, {{"TxtCantidad", "0.0004"}, {"TxtBod", "0"}}, "TxtCantidad"},
      {false, {{"TxtBod", "0"}}, "TxtBod"},
      {false, {{"TxtCosUni", "0"}}, nullptr},
      // On changing the product, quantity and warehouse come first.
      {true, {{"txtSuc", ""}, {"TxtCantidad", "0"}}, "TxtCantidad"},
      {true, {{"txtSuc", ""}, {"TxtBod", "0"}}, "TxtBod"},
      {true, {{"txtSuc", ""}}, "txtSuc"},
      {true, {{"TxtIDProvee", "0"}, {"TxtCod", ""}}, "TxtIDProvee"},
  };
  // A blank branch its master holds passes the box's own check, so only the
  // data check stops at it: a change withdraws the line from the totals
  // before its check, and a box left refused would be asked again.
  root().execute("INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (1, '', 'Ninguna')");
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.cambio ? "cambio " : "adición ") + c.vacios.front().caja);
    auto f = abrir();
    if (c.cambio) {
      linea(*f, "P1", "2", "100");
      hl::dblClickCell(*f, "TABMOV", 1, 1);
    } else {
      teclear(*f, "TxtCod", "P1");
      teclear(*f, "TxtCantidad", "2");
      teclear(*f, "TxtBod", "3");
    }
    // Boxes blanked by the user's edits; a box's own check, on leaving it, has
    // its own title.
    hl::focus(*f, "TxtConc");
    for (const Vacio& v : c.vacios) hl::type(*f, v.caja, v.valor);
    const char* titulo = c.cambio ? "Teskal - Valida Modificación de Registros en Inventario"
                                  : "Teskal - Valida Captura de Registros en Inventario";
    const auto antes = h.messages.size();
    const long long filas = f->grid("TABMOV").rows();
    hl::click(*f, c.cambio ? "CMDMOD" : "CMDADD");
    if (!c.foco) {
      EXPECT_EQ(f->grid("TABMOV").rows(), filas + 1);
      f->close();
      root().execute("DELETE FROM tmp_cabeza");
      root().execute("DELETE FROM tmp_detalle_inv");
      continue;
    }
    ASSERT_EQ(std::count_if(h.messages.begin() + antes, h.messages.end(),
                            [&](const auto& m) { return m.title == titulo; }),
              1);
    EXPECT_EQ(h.messages.back().text, "Faltan datos para completar la operación");
    EXPECT_EQ(h.messages.back().title, titulo);
    EXPECT_EQ(f->focused(), &f->control(c.foco));
    EXPECT_EQ(f->grid("TABMOV").rows(), filas);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), c.cambio ? 1 : 0);
    if (c.cambio) {
      EXPECT_EQ(numero("SELECT tmp_cantidad FROM tmp_detalle_inv"), Decimal(2));
    }
    f->close();
    root().execute("DELETE FROM tmp_cabeza");
    root().execute("DELETE FROM tmp_detalle_inv");
  }
}

TEST_F(CompraEntradaTest, ABlankNumberIsToldButTheFirstLineStillCreatesTheHeader) {
  auto f = abrir();
  // A blank number past the box's own check, which keeps a person in the box.
  hl::setup::text(f->text("TxtNum"), "");
  teclear(*f, "TxtCod", "P1");
  teclear(*f, "TxtCantidad", "2");
  teclear(*f, "TxtBod", "3");
  hl::click(*f, "CMDADD");
  const auto dicho = std::find_if(h.messages.begin(), h.messages.end(), [](const auto& m) {
    return m.text == "Faltan datos para completar la operación";
  });
  ASSERT_NE(dicho, h.messages.end());
  EXPECT_EQ(f->grid("TABMOV").rows(), 2);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 1);
  EXPECT_EQ(contar("SELECT tmp_id FROM tmp_cabeza"), f->capturaId());
  EXPECT_FALSE(f->combo("CboCom").enabled());
  EXPECT_FALSE(f->text("TxtNum").enabled());
}

// A new line's tmp_id_ldet is the line the grid last showed (0 when none);
// its own id goes to the grid.
TEST_F(CompraEntradaTest, ANewLineKeepsTheLineLastShown) {
  auto f = abrir();
  for (const char* cantidad : {"2", "3"}) {
    teclear(*f, "TxtCod", "P1");
    teclear(*f, "TxtCantidad", cantidad);
    teclear(*f, "TxtBod", "3");
    hl::click(*f, "CMDADD");
    hl::clickCell(*f, "TABMOV", 1, 1);
  }
  const auto& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 3);
  const long long primera = g.value(1, 14).toInt64();
  EXPECT_EQ(contar("SELECT tmp_id_ldet FROM tmp_detalle_inv WHERE tmp_id_det = " +
                   std::to_string(primera)),
            0);
  EXPECT_EQ(contar("SELECT tmp_id_ldet FROM tmp_detalle_inv WHERE tmp_id_det = " +
                   std::to_string(g.value(2, 14).toInt64())),
            primera);
}

// The dialogs of an added line open on the line the grid last showed (none:
// 0), whose picks they show first; LK-SERIE's and LK-LOTE's warehouse stays
// as an issue's picker left it.
TEST_F(CompraEntradaTest, TheDialogsOpenOnTheLineLastShownWithTheirWarehouseAsItWas) {
  auto f = abrir();
  lkSerie().bodega = 7;
  lkLote().bodega = 9;
  std::vector<std::pair<long long, long long>> vistos;  // line id, warehouse
  const auto anotar = [this, &vistos](const char* dialogo) {
    return [this, &vistos, dialogo](Form&) {
      const bool serie = std::string(dialogo) == "FRMSERIES";
      vistos.emplace_back(serie ? lkSerie().idDet.value() : lkLote().idDet.value(),
                          serie ? lkSerie().bodega.value() : lkLote().bodega.value());
      root().execute(serie ? "INSERT INTO tmp_sel_ser (tmp_sel, tmp_serie) VALUES (?, 'S-9')"
                           : "INSERT INTO tmp_sel_lot (tmp_sel, tmp_lote, tmp_cantidad) "
                             "VALUES (?, 'L9', 2)",
                     {serie ? lkSerie().seleccion.trimmed() : lkLote().seleccion.trimmed()});
      (serie ? lkSerie().aceptado : lkLote().aceptado) = "S";
    };
  };
  h.script("FRMSERIES", anotar("FRMSERIES"));
  teclear(*f, "TxtCod", "PS");
  teclear(*f, "TxtCantidad", "1");
  teclear(*f, "TxtBod", "3");
  hl::click(*f, "CMDADD");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2);
  const long long primera = f->grid("TABMOV").value(1, 14).toInt64();
  hl::clickCell(*f, "TABMOV", 1, 1);
  h.script("FRMLOTES", anotar("FRMLOTES"));
  entrar(*f, "PL");
  ASSERT_EQ(f->grid("TABMOV").rows(), 3);
  const std::vector<std::pair<long long, long long>> esperados{{0, 7}, {primera, 9}};
  EXPECT_EQ(vistos, esperados);
}

// The first line's header takes the voucher date from the date boxes as they
// stand, a year or month typed without the day box left too, and later
// writes of the header follow them; the header and the line set only their
// own columns: no stamp, no VAT account.
TEST_F(CompraEntradaTest, TheHeaderIsDatedByTheDateBoxesAsTheyStand) {
  const std::string mes = std::to_string(Date::today().month);
  struct Caso {
    const char *caja, *valor;
    std::string fecha;
  } casos[] = {{"TXTMES", "2", std::to_string(anio_) + "-02-10"},
               {"TXTANO", "2024", "2024-" + std::string(mes.size() < 2 ? "0" : "") + mes + "-10"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caja);
    auto f = abrir();
    EXPECT_TRUE(f->text("TXTDIA").readOnly());  // the desk gave the day
    hl::type(*f, c.caja, c.valor);
    linea(*f, "P1", "1", "100");
    ASSERT_EQ(f->grid("TABMOV").rows(), 2);
    EXPECT_EQ(texto("SELECT DATE_FORMAT(tmp_fecha, '%Y-%m-%d') FROM tmp_cabeza"), c.fecha);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_hoy IS NULL"), 1);
    EXPECT_EQ(texto("SELECT tmp_cta_iva FROM tmp_detalle_inv"), "");
    hl::type(*f, "TXTMES", "4");
    hl::focus(*f, "TxtConcepto");
    hl::focus(*f, "TxtCod");
    EXPECT_EQ(texto("SELECT DATE_FORMAT(tmp_fecha, '%m') FROM tmp_cabeza"), "04");
    f->close();
    root().execute("DELETE FROM tmp_cabeza");
  }
}

// The work header holds the supplier as the line's data check read it:
// without its sign.
TEST_F(CompraEntradaTest, TheHeaderHoldsTheSupplierWithoutItsSign) {
  auto f = abrir();
  teclear(*f, "TxtIDProvee", "-800100200");
  hl::focus(*f, "TxtConcepto");
  linea(*f, "P1", "1", "100");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2);
  EXPECT_EQ(texto("SELECT tmp_nit FROM tmp_cabeza"), "800100200");
}

// A failure in the write leaves nothing: no header, no line, no pick rows,
// grid and boxes as they were; once mended the same entry goes in.
TEST_F(CompraEntradaTest, AFailedWriteLeavesNothingAndTheEntryCanBeRepeated) {
  root().execute(
      "CREATE TRIGGER tr_falla_linea BEFORE INSERT ON tmp_detalle_ser FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla inyectada'");
  auto f = abrir();
  dialogoSeries(true);
  linea(*f, "PS", "2", "100");
  EXPECT_EQ(h.messages.back().title, common::kTituloBaseDatos);
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_EQ(f->capturaId(), 0);
  EXPECT_TRUE(f->combo("CboCom").enabled());
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 0);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), 0);
  EXPECT_EQ(seleccionesVivas(), 0);
  EXPECT_EQ(f->text("TxtCod").text(), "PS");
  EXPECT_EQ(f->liquidacion().subtotal, Decimal(0));

  root().execute("DROP TRIGGER tr_falla_linea");
  dialogoSeries(true);
  hl::click(*f, "CMDADD");
  EXPECT_EQ(f->grid("TABMOV").rows(), 2);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_ser"), 2);
  EXPECT_EQ(seleccionesVivas(), 0);
}

// A change rewrites product, quantity, serials, lots, VAT account and foreign
// cost; a refused change and a lost work row leave line and preview alone.
TEST_F(CompraEntradaTest, AChangeRewritesTheLineAndARefusedOneLeavesItAsItWas) {
  auto f = abrir();
  dialogoSeries(true, 2, "A-");
  linea(*f, "PS", "2", "100");
  linea(*f, "P1", "1", "50");
  const long long id = f->grid("TABMOV").value(1, 14).toInt64();
  const Decimal subtotal = f->liquidacion().subtotal;

  // Serials given anew for a new quantity; the dialog sees the line's id.
  hl::dblClickCell(*f, "TABMOV", 1, 1);
  EXPECT_EQ(f->label("LblIdDet").caption(), std::to_string(id));
  // Leaving the product box checks it again and brings the master's cost:
  // the line's is typed again.
  teclear(*f, "TxtCantidad", "3");
  teclear(*f, "TxtCosUni", "100");
  dialogoSeries(true, 3, "B-");
  hl::click(*f, "CMDMOD");
  EXPECT_EQ(texto("SELECT GROUP_CONCAT(tmp_serie ORDER BY tmp_serie) FROM tmp_detalle_ser"),
            "B-1,B-2,B-3");
  EXPECT_EQ(f->grid("TABMOV").value(1, 9), Decimal(300));
  EXPECT_EQ(f->grid("TABMOV").value(1, 14).toInt64(), id);
  EXPECT_EQ(f->liquidacion().subtotal, subtotal + Decimal(100));
  EXPECT_TRUE(f->pictureButton("CMDADD").enabled());

  // Refused serials: nothing changes, the preview neither.
  const Decimal antes = f->liquidacion().subtotal;
  hl::dblClickCell(*f, "TABMOV", 1, 1);
  hl::type(*f, "TxtCantidad", "1");
  dialogoSeries(false);
  hl::click(*f, "CMDMOD");
  EXPECT_EQ(h.messages.back().text, "No se ingresaron Series. Repita el proceso.");
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Modificación de Registros en Inventario");
  EXPECT_EQ(f->grid("TABMOV").value(1, 5), Decimal(3));
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_ser"), 3);
  EXPECT_EQ(f->liquidacion().subtotal, antes);
  EXPECT_EQ(seleccionesVivas(), 0);

  // The product changed to a lot product: its lots come in, its serials stay.
  hl::type(*f, "TxtCod", "PL");
  hl::focus(*f, "TxtCod");
  hl::press(*f, vk::kReturn);
  hl::type(*f, "TxtCantidad", "3");
  dialogoLotes("FRMLOTES", true, "LX");
  hl::click(*f, "CMDMOD");
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 1), "PL");
  EXPECT_EQ(f->grid("TABMOV").value(1, 4), Decimal(1));
  EXPECT_EQ(texto("SELECT CONCAT(tmp_cod, '/', tmp_lot, '/', tmp_codiva) FROM tmp_detalle_inv "
                  "WHERE tmp_id_det = " +
                  std::to_string(id)),
            "PL/1/05");
  EXPECT_EQ(texto("SELECT tmp_lote FROM tmp_detalle_lot"), "LX");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_ser"), 3);

  // The work row gone meanwhile: refused, the grid keeps the line.
  hl::dblClickCell(*f, "TABMOV", 2, 1);
  root().execute("DELETE FROM tmp_detalle_inv WHERE tmp_cod = 'P1'");
  hl::type(*f, "TxtCantidad", "9");
  hl::click(*f, "CMDMOD");
  EXPECT_EQ(h.messages.back().text, "El ID del registro se ha perdido");
  EXPECT_EQ(f->grid("TABMOV").value(2, 5), Decimal(1));
  EXPECT_EQ(seleccionesVivas(), 0);
}

// A foreign-cost line changed takes its new cost into the work row.
TEST_F(CompraEntradaTest, AChangedForeignCostLineStoresItsNewCost) {
  auto f = abrir();
  teclear(*f, "txtTasa", "4000");
  teclear(*f, "TxtCod", "P1");
  teclear(*f, "TxtCantidad", "2");
  teclear(*f, "TxtCostoEx", "1.5");
  teclear(*f, "TxtBod", "3");
  hl::click(*f, "CMDADD");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2);
  EXPECT_EQ(f->grid("TABMOV").value(1, 9), Decimal(12000));

  hl::dblClickCell(*f, "TABMOV", 1, 1);
  EXPECT_EQ(f->text("TxtCostoEx").value(), Decimal::fromString("1.5"));
  hl::type(*f, "TxtCostoEx", "2.25");
  hl::click(*f, "CMDMOD");
  EXPECT_EQ(f->grid("TABMOV").value(1, 9), Decimal(18000));
  EXPECT_EQ(f->grid("TABMOV").value(1, 16), Decimal::fromString("2.25"));
  EXPECT_EQ(numero("SELECT tmp_costoex FROM tmp_detalle_inv"), Decimal::fromString("2.25"));
  EXPECT_EQ(numero("SELECT tmp_cosuni FROM tmp_detalle_inv"), Decimal(9000));
}

// The line detail shown on moving in the grid, and a change asked for on the
// header row.
TEST_F(CompraEntradaTest, MovingInTheGridShowsTheLinesProductAndWarehouse) {
  root().execute("INSERT INTO empresas (cod) VALUES (2)");
  root().execute("INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (2, 7, 'Ajena')");
  auto f = abrir();
  linea(*f, "P1", "1", "10");
  linea(*f, "PL", "1", "10");  // no lot dialog scripted: closed, refused
  dialogoLotes("FRMLOTES", true);
  hl::click(*f, "CMDADD");
  Grid& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 3);
  // A line whose product and warehouse are not the company's (as a stale capture holds).
  hl::setup::cell(g, 2, 1, "NOEXISTE");
  hl::setup::cell(g, 2, 12, "7");
  struct Caso {
    int fila;
    const char *producto, *bodega;
  } casos[] = {{1, "Lámina", "Norte"}, {2, "** No Existe Producto **", "** No Existe Bodega **"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fila);
    hl::clickCell(*f, "TABMOV", c.fila, 3);
    EXPECT_EQ(f->label("LblRow").caption(), std::to_string(c.fila));
    EXPECT_EQ(f->label("LblIdDet").caption(), g.textMatrix(c.fila, 14));
    EXPECT_EQ(f->label("LblNomArt").caption(), c.producto);
    EXPECT_EQ(f->label("LblNomBod").caption(), c.bodega);
  }
  hl::setup::cell(g, 1, 12, "0");  // a line without warehouse
  hl::clickCell(*f, "TABMOV", 1, 2);
  EXPECT_EQ(f->label("LblNomBod").caption(), "");
  // The heading row is named as any other: the change that follows refuses it.
  hl::clickCell(*f, "TABMOV", 0, 2);
  EXPECT_EQ(f->label("LblRow").caption(), "0");
  EXPECT_EQ(f->label("LblRowEdit").caption(), "0");

  const auto antes = h.messages.size();
  hl::dblClickCell(*f, "TABMOV", 0, 1);
  ASSERT_EQ(h.messages.size(), antes + 1);
  EXPECT_EQ(h.messages.back().text, "Debe seleccionar un registro de la lista");
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Modificación de Registros");
  EXPECT_FALSE(f->pictureButton("CMDMOD").enabled());
  EXPECT_EQ(f->focused(), &f->control("TABMOV"));
}

}  // namespace
}  // namespace teskal::stock
