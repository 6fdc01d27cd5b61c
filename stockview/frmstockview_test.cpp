// The inventory query on the fixture's stock: finding a product, its prices,
// balances, unifications and applications, the rights, the search, clearing,
// the cut-off date, and the lots and serials in stock.
#include "stockview/frmstockview.h"

#include <gtest/gtest.h>

#include "platform/grants/clspermiso.h"
#include "platform/objects/object.h"
#include "stockview/stockview_fixture.h"

namespace teskal::stockview {
namespace {

constexpr const char* kNoAutorizada = "Opción NO autorizada";

// A permission class whose asking fails.
class PermisoRoto : public objects::Object {
 public:
  PermisoRoto() {
    method("SIPERMISO", 6,
           [](const objects::Args&) -> long long { throw objects::ObjectError("sin conexión"); });
  }
};

TEST(PrecioConIva, WholePercentageAndCutToTwoDecimals) {
  struct {
    const char *precio, *por;
    bool incluido;
    const char* esperado;
  } casos[] = {
      {"99.99", "19", false, "118.98"}, {"100", "8.5", false, "108.00"},
      {"100", "19", true, "100.00"},    {"100", "0", false, "100.00"},
      {"0.01", "19", false, "0.01"},
  };
  for (const auto& k : casos)
    EXPECT_EQ(precioConIva(Decimal::fromString(k.precio), Decimal::fromString(k.por), k.incluido)
                  .toString(2),
              k.esperado)
        << k.precio << " " << k.por;
}

TEST_F(StockViewTest, OpensOnTodayWithEmptyGrids) {
  signIn(uniqueId("jefe"), "A");
  auto f = abrir();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->caption(), "Teskal - Consulta Productos");
  EXPECT_EQ(f->label("txtfecha").caption(), "20240614");
  EXPECT_EQ(f->datePicker("DTFecha1").value(), "2024/06/14");
  // The cut-off date is shown beside the picker as yyyymmdd; each button
  // its key and a letter. The balances' warehouse shows four digits, the
  // VAT-included mark is a plain check column.
  EXPECT_TRUE(f->label("txtfecha").effectivelyVisible());
  EXPECT_EQ(f->grid("VsfSaldo").colFormat(0), "0000");
  EXPECT_EQ(f->grid("VsfPV").colAlignment(3), forms::Align::General);
  // The related products' headings: "Código" centred, "Nombre" to the left.
  for (const char* g : {"VsfUnif", "Vsfmodelo"}) {
    EXPECT_EQ(f->grid(g).cellAlignment(0, 0), forms::Align::Center) << g;
    EXPECT_EQ(f->grid(g).cellAlignment(0, 1), forms::Align::Left) << g;
  }
  for (const auto& [boton, caption] : {std::pair{"CmdLote", "F2 L"},
                                       {"CMDSERIES", "F3 S"},
                                       {"cmdlimpiar", "F4 B"},
                                       {"CmdKardex", "F5 K"}})
    EXPECT_EQ(f->button(boton).caption(), caption) << boton;
  EXPECT_EQ(f->label("LblOtros").caption(), "COMPLEMENTO SALDOS - (Series / Lotes / Otros)");
  EXPECT_TRUE(f->text("TxtId").hasFocus());
  EXPECT_EQ(f->grid("VsfOtros").cols(), 0);
  EXPECT_EQ(f->grid("VsfSaldo").rows(), 1);
  EXPECT_EQ(f->grid("VsfPV").rows(), 7);
  // F5 with no balance row selected does nothing.
  hl::press(*f, vk::kF5);
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(h.count("FrmKardex"), 0);
}

TEST_F(StockViewTest, NoConnectionClosesWithTheStandardMessage) {
  conexionAdo().texto = "SERVER=127.0.0.1;PORT=1;DATABASE=x;UID=nadie;PWD=x";
  auto r = h.open("FRMSTOCKVIEW", "STOCKVIEW.DLL");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_FALSE(r.form->isOpen());
}

// By code or barcode; a key that is one product's code and another's
// barcode shows the one of the lower code, whichever holds it as its code
// (P-001 is P-002's barcode, S-001 is A-009's); a key that finds nothing
// after one found clears the panels.
TEST_F(StockViewTest, FindsByCodeOrBarcode) {
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_barras) VALUES "
      "(1, 'A-009', 'ARANDELA', 'S-001')");
  struct {
    const char *clave, *codigo, *nombre;
    int saldos;
  } casos[] = {
      {"P-001", "P-001", "TORNILLO", 3},   {"7700003", "L-001", "PINTURA", 2},
      {"p-002 ", "P-002", "TUERCA", 1},    {"NO-EXISTE", "", "", 1},
      {"7700001", "P-001", "TORNILLO", 3}, {"S-001", "A-009", "ARANDELA", 1},
  };
  auto f = abrir();
  for (const auto& k : casos) {
    entrar(*f, "TxtId", k.clave);
    EXPECT_EQ(f->text("TxtCod").text(), k.codigo) << k.clave;
    EXPECT_EQ(f->text("TxtNom").text(), k.nombre) << k.clave;
    EXPECT_EQ(f->grid("VsfSaldo").rows(), k.saldos) << k.clave;
  }
  EXPECT_TRUE(h.messages.empty());
  entrar(*f, "TxtId", "NO-EXISTE");
  EXPECT_EQ(f->text("TxtCosto").text(), "");
  EXPECT_EQ(f->check("ChkInv").value(), 0);
  EXPECT_EQ(f->grid("VsfUnif").rows(), 1);
  EXPECT_EQ(f->grid("VsfPV").textMatrix(1, 1), "");
}

// The data of the product, prices before and after VAT (the fifth and sixth
// only for who may see them), balances by warehouse, unifications and
// applications.
TEST_F(StockViewTest, ShowsDataPricesBalancesAndRelatedProducts) {
  auto f = abrir();
  entrar(*f, "TxtId", "P-001");
  for (const auto& [caja, esperado] : {std::pair{"TxtFam", "FER"},
                                       {"TxtGru", "TOR"},
                                       {"TxtSub", "ACE"},
                                       {"TxtPres", "UND"},
                                       {"TxtTal", "M6"},
                                       {"TxtCol", "GRIS"},
                                       {"TxtUbi", "A1"},
                                       {"TxtCosto", "10"}})
    EXPECT_EQ(f->text(caja).text(), esperado) << caja;
  EXPECT_EQ(f->check("ChkInv").value(), 1);
  EXPECT_EQ(f->check("ChkLot").value(), 0);
  const auto& pv = f->grid("VsfPV");
  const char* precios[] = {"1|1,000.00|19.000|0|1,190.00", "2|99.99|19.000|0|118.98",
                           "3|500.00|19.000|0|595.00",     "4|600.00|19.000|0|714.00",
                           "5|0.00|19.000|0|0.00",         "6|0.00|19.000|0|0.00"};
  for (int r = 1; r <= 6; ++r) EXPECT_EQ(fila(pv, r), precios[r - 1]) << r;

  // Balances at the cut-off day: the cancelled issue, the later entry and
  // the voucher type of no kind left out; warehouse 7 is not in the master.
  const auto& s = f->grid("VsfSaldo");
  ASSERT_EQ(s.rows(), 3);
  EXPECT_EQ(fila(s, 1), "0001|8.00|BODEGA PRINCIPAL|100");
  EXPECT_EQ(fila(s, 2), "0007|5.00||10");
  ASSERT_EQ(f->grid("VsfUnif").rows(), 2);
  EXPECT_EQ(fila(f->grid("VsfUnif"), 1), "P-002|TUERCA");
  ASSERT_EQ(f->grid("Vsfmodelo").rows(), 3);
  EXPECT_EQ(fila(f->grid("Vsfmodelo"), 1), "L-001|PINTURA");
  EXPECT_EQ(fila(f->grid("Vsfmodelo"), 2), "S-001|MOTO");

  // Another product: VAT at 8.50 % applies 8; without relations one blank row.
  entrar(*f, "TxtId", "L-001");
  EXPECT_EQ(fila(pv, 1), "1|100.00|8.500|0|108.00");
  EXPECT_EQ(fila(f->grid("VsfUnif"), 1), "|");
  EXPECT_EQ(f->grid("VsfUnif").rows(), 2);
  entrar(*f, "TxtId", "S-001");
  EXPECT_EQ(fila(pv, 1), "1|5,000.00|19.000|-1|5,000.00");
  // A later cut-off date counts the July entry at the next display.
  hl::pickDate(*f, "DTFecha1", "2024/07/31");
  EXPECT_EQ(f->label("txtfecha").caption(), "20240731");
  entrar(*f, "TxtId", "P-001");
  EXPECT_EQ(fila(f->grid("VsfSaldo"), 1), "0001|12.00|BODEGA PRINCIPAL|100");
  EXPECT_TRUE(h.messages.empty());
}

// The flags as stored: VAT is added only to a price whose flag is 0, any
// other flag ticks the cell; the boxes take the values they have (2 grayed).
TEST_F(StockViewTest, TheFlagsAreShownAsReadAndOnlyAZeroFlagAddsVat) {
  const struct {
    int incIva, lote;
    const char* fila;
  } casos[] = {
      {0, 0, "1|1,000.00|19.000|0|1,190.00"},
      {1, 1, "1|1,000.00|19.000|-1|1,000.00"},
      {2, 2, "1|1,000.00|19.000|-1|1,000.00"},
  };
  auto f = abrir();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.incIva);
    root().execute(
        "UPDATE mae_productos SET art_inc_iva = ?, art_lote = ? WHERE empresa = 1 AND "
        "art_codigo = 'P-001'",
        {c.incIva, c.lote});
    entrar(*f, "TxtId", "P-001");
    EXPECT_EQ(fila(f->grid("VsfPV"), 1), c.fila);
    EXPECT_EQ(f->check("ChkLot").value(), c.lote);
  }
}

TEST_F(StockViewTest, FifthAndSixthPricesForWhoMayAndAYearWithoutTables) {
  grant(usuario_, "op", "1E", "5");
  auto f = abrir();
  entrar(*f, "TxtId", "P-001");
  EXPECT_EQ(fila(f->grid("VsfPV"), 5), "5|700.00|19.000|0|833.00");
  EXPECT_EQ(fila(f->grid("VsfPV"), 6), "6|0.00|19.000|0|0.00");
  // 2019 has no tables: no balances, no message.
  hl::pickDate(*f, "DTFecha1", "2019/05/01");
  entrar(*f, "TxtId", "P-001");
  EXPECT_EQ(f->grid("VsfSaldo").rows(), 1);
  EXPECT_TRUE(h.messages.empty());
}

// Lots, serials and stock card: all allowed to an administrator; asked for
// an ordinary user, and refused when the asking fails.
TEST_F(StockViewTest, RightsByUserKind) {
  struct {
    const char* tipo;
    std::vector<const char*> opciones;
    bool roto;
    bool lotes, series, kardex;
  } casos[] = {
      {"A", {}, false, true, true, true},
      {"U", {"2", "3", "5"}, false, true, true, true},
      {"U", {"3"}, false, false, true, false},
      {"U", {"2", "3", "5"}, true, false, false, false},
  };
  int n = 0;
  for (const auto& k : casos) {
    SCOPED_TRACE(n);
    const std::string u = uniqueId("der" + std::to_string(n++));
    signIn(u, k.tipo);
    grant(u, "emp", "", "");
    for (const char* o : k.opciones) grant(u, "op", "C", o);
    if (k.roto) objects::registerClass<PermisoRoto>(grants::kProgId);
    h.standIn("", "FrmKardex");
    const int tarjetas = h.count("FrmKardex");
    auto f = abrir();
    objects::registerClass<grants::CLSPERMISO>(grants::kProgId);
    entrar(*f, "TxtId", "LS-001");
    hl::clickCell(*f, "VsfSaldo", 1, 0);
    h.messages.clear();
    for (const auto& [tecla, permitido] :
         {std::pair{vk::kF2, k.lotes}, {vk::kF3, k.series}, {vk::kF5, k.kardex}}) {
      hl::press(*f, tecla);
      if (permitido) {
        EXPECT_TRUE(h.messages.empty()) << tecla;
      } else {
        ASSERT_EQ(h.messages.size(), 1u) << tecla;
        EXPECT_EQ(h.messages[0].text, kNoAutorizada);
        EXPECT_EQ(h.messages[0].title, "TeskalERP - Valida permiso a usuario");
      }
      h.messages.clear();
    }
    EXPECT_EQ(h.count("FrmKardex") - tarjetas, k.kardex ? 1 : 0);
    hl::closeBox(*f);
  }
}

// A chosen product is shown; a search closed without a choice puts the code
// the search record still holds (the last one chosen) into the key and shows
// it. The search asks for products of the cut-off year, starting from the
// typed text.
TEST_F(StockViewTest, SearchChosenOrCancelled) {
  auto f = abrir();
  entrar(*f, "TxtId", "P-001");
  for (bool elegido : {true, false}) {
    SCOPED_TRACE(elegido);
    h.standIn("SEEKFORM.dll", "SEEKFORM",
              [elegido] { return std::make_unique<Busqueda>(elegido); });
    h.script("SEEKFORM", [elegido](Form&) {
      EXPECT_EQ(seekformEntrada().tipo.str(), "ART  ");
      EXPECT_EQ(seekformEntrada().ano.str(), "2024");
      EXPECT_EQ(lkTextoCadena().texto.trimmed(), "pint");
      if (elegido) seekformSalida().codigo = "L-001";
    });
    hl::type(*f, "TxtId", "pint");
    hl::press(*f, vk::kF7);
    EXPECT_EQ(f->text("TxtId").text(), "L-001");
    EXPECT_EQ(f->text("TxtCod").text(), "L-001");
    EXPECT_TRUE(f->text("TxtId").hasFocus());
  }
  // The search button shows its picture only.
  EXPECT_EQ(f->button("CmdIr").caption(), "");
}

// F4 from anywhere clears the product but keeps the date and the price
// numbers; a balance row empties the complement list and names the row.
TEST_F(StockViewTest, ClearAndBalanceRow) {
  auto f = abrir();
  entrar(*f, "TxtId", "P-001");
  hl::clickCell(*f, "VsfSaldo", 2, 0);
  EXPECT_EQ(f->label("LblOtros").caption(), "2");
  hl::focus(*f, "VsfSaldo");
  hl::press(*f, vk::kF4);
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(f->text("TxtId").text(), "");
  EXPECT_EQ(f->text("TxtCod").text(), "");
  EXPECT_EQ(f->grid("VsfSaldo").rows(), 1);
  EXPECT_EQ(fila(f->grid("VsfPV"), 3), "3||||");
  EXPECT_EQ(f->label("txtfecha").caption(), "20240614");
  EXPECT_TRUE(f->text("TxtId").hasFocus());
}

// Lots with their balances (no date limit; a lot row stored negative on an
// issue lowers its lot), serials in stock at the cut-off day with the data
// of their latest movement.
TEST_F(StockViewTest, LotsAndSerialsInStock) {
  grant(usuario_, "op", "C", "2");
  grant(usuario_, "op", "C", "3");
  auto f = abrir();
  entrar(*f, "TxtId", "L-001");
  hl::press(*f, vk::kF2);  // no row selected: nothing
  EXPECT_EQ(f->grid("VsfOtros").cols(), 0);
  hl::clickCell(*f, "VsfSaldo", 1, 0);
  hl::press(*f, vk::kF3);  // not serial-controlled: nothing
  EXPECT_EQ(f->grid("VsfOtros").cols(), 0);
  hl::press(*f, vk::kF2);
  EXPECT_EQ(f->label("LblOtros").caption(), "LOTES PRODUCTO BOD 0001");
  const auto& g = f->grid("VsfOtros");
  ASSERT_EQ(g.rows(), 4);
  EXPECT_EQ(fila(g, 0), "Lote|Fec.Fab.|Fec.Ven.|Saldo");
  EXPECT_EQ(fila(g, 1), "A|20240101|20250131|1");
  EXPECT_EQ(fila(g, 2), "B|20240101|20250331|5");
  EXPECT_EQ(fila(g, 3), "C|20240101|20250630|5");
  // Another column of the same balance row is no new row: the lots stay.
  hl::clickCell(*f, "VsfSaldo", 1, 1);
  EXPECT_EQ(g.rows(), 4);

  entrar(*f, "TxtId", "S-001");
  hl::clickCell(*f, "VsfSaldo", 1, 0);
  hl::press(*f, vk::kF3);
  EXPECT_EQ(f->label("LblOtros").caption(), "SERIES PRODUCTO BOD 0001");
  ASSERT_EQ(g.rows(), 4);
  EXPECT_EQ(fila(g, 1), "S1|AKT|M1b|||0|0");
  EXPECT_EQ(fila(g, 2), "S2|AKT|M2|||0|0");
  EXPECT_EQ(fila(g, 3), "S3|AKT|M3|||0|0");
  // The serial out on July 2 counts once the cut-off date passes it.
  hl::pickDate(*f, "DTFecha1", "2024/07/31");
  entrar(*f, "TxtId", "S-001");
  hl::clickCell(*f, "VsfSaldo", 1, 0);
  hl::press(*f, vk::kF3);
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(g.textMatrix(2, 0), "S3");
  EXPECT_TRUE(h.messages.empty());
}

}  // namespace
}  // namespace teskal::stockview
