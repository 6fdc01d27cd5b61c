// TeskalPOS's inventory reports on inventario_fixture.h: the balance per
// warehouse, consolidated and exportable with the warehouse ends, the latest
// purchase and TRAESALDO's figures; the stock card of a warehouse; the cost
// summaries over a warehouse range; the limits; the lots' expiry range; and
// the frame (no rows, a failing statement, a year without tables).
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "common/documento/traesaldo.h"
#include "common/forms/db_error_message.h"
#include "common/report/informe_comun.h"
#include "platform/os/paths.h"
#include "platform/records/utf8.h"
#include "pos/reportes/catalogo_reportes.h"
#include "pos/reportes/inventario/inventario_fixture.h"

namespace teskal::pos::reportes::testing {
namespace {

constexpr const char* kSaldo = "Saldo de Mercancías";
constexpr const char* kKardex = "Auxiliar - Kárdex";
constexpr const char* kResProd = "Resumen Costos por Producto";
constexpr const char* kResComp = "Resumen Costos por Comprobante";

std::size_t largoInv(const std::string& s) { return records::decodeUtf8(s).size(); }

// The fields of a record after its section name, blanks at both ends cut.
std::vector<std::string> camposInv(const std::string& r, const std::string& sep = "¬") {
  std::vector<std::string> c;
  std::size_t i = r.find(sep, sep.size()) + sep.size();
  while (i < r.size()) {
    const std::size_t j = r.find(sep, i);
    if (j == std::string::npos) break;
    std::string v = r.substr(i, j - i);
    v.erase(0, v.find_first_not_of(' '));
    v.erase(v.find_last_not_of(' ') + 1);
    c.push_back(v);
    i = j + sep.size();
  }
  return c;
}

// An edited figure's value: its thousands separators taken out.
Decimal numeroInv(std::string s) {
  std::erase(s, ',');
  return Decimal::fromString(s);
}

class InventarioPosReporteTest : public InventarioPosTest {
 protected:
  void SetUp() override {
    InventarioPosTest::SetUp();
    inventario();
  }
  std::vector<std::string> saldo(bool consolidado, bool exporta, const char* dorado = nullptr) {
    elegir(kSaldo, {2024, 3, 31});
    marcar("ChkDetallado", consolidado);
    marcar("ChkExporta", exporta);
    return correr(dorado);
  }
  // The order as a person leaves it for the titles that keep it disabled:
  // chosen on the balance's panel, which offers it.
  void ordenar(bool porNombre) {
    elegir(kSaldo, {2024, 3, 31});
    forms::headless::click(*form_, porNombre ? "OptNombre" : "OptCodigo");
  }
  void mensajeUnico(const std::string& texto, const char* titulo) {
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, texto);
    EXPECT_EQ(h.messages[0].title, titulo);
    EXPECT_FALSE(hayArchivos());
  }
};

TEST_F(InventarioPosReporteTest, TheBalancePerWarehouseWithItsLatestPurchase) {
  const auto l = saldo(false, false, "invsaldo_pos.kwd");
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\INVSALDO.KWX");
  EXPECT_EQ(l[1], "¬EMPRESA¬DEMO SAS¬2024/03/31¬");
  EXPECT_EQ(reporting::camposInformes().ano.str(), "2024");
  const auto det = seccion(l, "¬detalle¬");
  ASSERT_EQ(det.size(), 4u);
  // Water in 0003: the opening, both purchases, the sale, the note and the
  // transfer out; not the free adjustment, the voided purchase nor April's.
  // Its latest purchase is CO 2 of 1 March.
  EXPECT_EQ(camposInv(det[0]),
            (std::vector<std::string>{"P1", "Agua", "UND", "13.000", "104.61", "1,360.00", "95.50",
                                      "2024/03/01", "3.000"}));
  EXPECT_EQ(largoInv(det[0]), 198u);
  EXPECT_EQ(camposInv(det[1])[0], "P2");
  EXPECT_EQ(camposInv(det[1])[7], "2024/02/10");
  // In 0007: the water the transfer brought (no purchase there), the soda.
  EXPECT_EQ(camposInv(det[2]), (std::vector<std::string>{"P1", "Agua", "UND", "4.000", "110.00",
                                                         "440.00", "95.50", "", ""}));
  EXPECT_EQ(camposInv(det[3])[3], "9.000");
  EXPECT_EQ(camposInv(det[3])[5], "7,200.00");
  const auto bodegas = seccion(l, "¬bodega¬");
  ASSERT_EQ(bodegas.size(), 2u);
  EXPECT_EQ(camposInv(bodegas[1]), (std::vector<std::string>{"0007", "Trastienda"}));
  // The warehouse total closes the last warehouse; no grand total.
  EXPECT_EQ(camposInv(l.back()), (std::vector<std::string>{"Trastienda", "13.000", "7,640.00"}));
  EXPECT_EQ(l.back().rfind("¬totbod¬", 0), 0u);
}

TEST_F(InventarioPosReporteTest, TheConsolidatedBalanceLeavesTheNotesOut) {
  const auto l = saldo(true, false, "invsaldo_consolida_pos.kwd");
  const auto bodegas = seccion(l, "¬bodega¬");
  ASSERT_EQ(bodegas.size(), 1u);
  EXPECT_EQ(camposInv(bodegas[0]), (std::vector<std::string>{"9999", "CONSOLIDA BODEGAS"}));
  const auto det = seccion(l, "¬detalle¬");
  ASSERT_EQ(det.size(), 3u);
  // 13 + 4 in the warehouses less the note's 1; the transfer nets to nothing.
  EXPECT_EQ(camposInv(det[0])[3], "16.000");
  EXPECT_EQ(camposInv(det[0])[5], "1,690.00");
  EXPECT_EQ(camposInv(det[0])[8], "3.000");
  EXPECT_EQ(l.back().rfind("¬totbod¬CONSOLIDA BODEGAS", 0), 0u);
}

TEST_F(InventarioPosReporteTest, TheExportableBalanceIsOneWholeLinePerRow) {
  const auto l = saldo(false, true, "invsaldoe_pos.kwd");
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\INVSALDOE.KWX");
  for (std::size_t i = 2; i < l.size(); ++i) {
    EXPECT_EQ(l[i].rfind("¬detalle¬", 0), 0u);
    EXPECT_EQ(largoInv(l[i]), 715u) << l[i];
  }
  EXPECT_EQ(camposInv(l[2])[0], "0003");
  EXPECT_EQ(camposInv(l[2])[2], "BEB");
  EXPECT_EQ(camposInv(l[2])[15], "2024/03/01");
}

TEST_F(InventarioPosReporteTest, TheWarehouseEndsAndTheClassification) {
  struct Caso {
    const char* inicial;  // the entry chosen in "Bodega Inicial", "" the blank one
    const char* final_;   // the same in "Bodega Final"
    const char* familia;
    std::vector<std::string> bodegas;
    std::size_t detalles;
  };
  const Caso casos[] = {
      {"", "", "", {"0003", "0007"}, 4},    {"0007", "", "", {"0007"}, 2},
      {"", "0003", "", {"0003"}, 2},        {"0003", "0003", "", {"0003"}, 2},
      {"", "", "BEB", {"0003", "0007"}, 4}, {"", "", "ASE", {}, 0},  // soap is not stock-controlled
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.inicial) + "-" + c.final_ + "-" + c.familia);
    elegir(kSaldo, {2024, 3, 31});
    escoger("CboSuc", c.inicial);
    escoger("CboCen", c.final_);
    escoger("CboFam", c.familia);
    h.messages.clear();
    if (c.detalles == 0) {
      generar();
      mensajeUnico(common::kSinRegistros, "Teskal - Valida Reportes");
      continue;
    }
    const auto l = correr();
    std::vector<std::string> bodegas;
    for (const auto& b : seccion(l, "¬bodega¬")) bodegas.push_back(camposInv(b)[0]);
    EXPECT_EQ(bodegas, c.bodegas);
    EXPECT_EQ(seccion(l, "¬detalle¬").size(), c.detalles);
  }
}

TEST_F(InventarioPosReporteTest, ACutOffBeforeAnyMovementHasNoRows) {
  elegir(kSaldo, {2024, 1, 1});
  h.messages.clear();
  generar();
  mensajeUnico(common::kSinRegistros, "Teskal - Valida Reportes");
}

// Each product's quantity and cost per warehouse are TRAESALDO's; the
// consolidated run differs only by the lines of types flagged only as notes.
TEST_F(InventarioPosReporteTest, TheBalancesAgreeWithTraesaldo) {
  const auto l = saldo(false, false);
  std::string bodega;
  int filas = 0;
  for (const std::string& r : l) {
    if (r.rfind("¬bodega¬", 0) == 0) bodega = camposInv(r)[0];
    if (r.rfind("¬detalle¬", 0) != 0) continue;
    const auto c = camposInv(r);
    SCOPED_TRACE(bodega + " " + c[0]);
    records::Num<16, 2> cantidad, costo;
    records::Digits<16> cosuni;
    records::Text<1> hay;
    records::Digits<9> empresa;
    empresa = 7U;
    records::Digits<8> corte;
    corte = 20240331U;
    records::Digits<4> bod;
    bod = static_cast<unsigned>(std::stoul(bodega));
    auto e = TRAESALDO(root(), empresa, corte, records::Text<20>(c[0]), bod, cantidad, costo,
                       cosuni, records::Digits<11>(), hay);
    ASSERT_FALSE(e);
    EXPECT_EQ(cantidad.value(), numeroInv(c[3]));
    EXPECT_EQ(costo.value(), numeroInv(c[5]));
    ++filas;
  }
  EXPECT_EQ(filas, 4);
}

TEST_F(InventarioPosReporteTest, TheStockCardOfAWarehouse) {
  elegir(kKardex, {2024, 3, 1}, {2024, 3, 31});
  // Without a warehouse the card is refused, its data file's name taken all
  // the same: the names' counter has moved by one.
  const auto contador = [] {
    std::ifstream in(os::sharedTempFolder() / "CTRLTEMP.TMP", std::ios::binary);
    std::string r(8, ' ');
    in.read(r.data(), 8);
    return std::stoi(r.substr(1));
  };
  common::nombreArchivoInforme('R');  // the counter's file made
  const int antes = contador();
  h.messages.clear();
  generar();
  mensajeUnico("Debe seleccionar una bodega para el informe", "Teskal - Valida Datos Completos");
  EXPECT_EQ(contador(), antes + 1);
  escoger("CboSuc", "0003");
  const auto l = correr("invkardex_pos.kwd");
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\INVKARDEX.KWX");
  EXPECT_EQ(l[1], "¬EMPRESA¬DEMO SAS¬2024/03/01¬2024/03/31¬");
  EXPECT_EQ(l[2], "¬bodega¬0003¬Principal" + std::string(91, ' ') + "¬");
  std::vector<std::string> marcas;
  for (std::size_t i = 3; i < l.size(); ++i)
    marcas.push_back(l[i].substr(0, l[i].find("¬", 2) + 2));
  // Water: opening (SI of any date and February), CO 2, FP 1, NC 9, TR 1 and
  // the closing; juice did not move in March: its opening and closing only;
  // soap came in in March: no opening line.
  EXPECT_EQ(marcas, (std::vector<std::string>{"¬producto¬", "¬detalle¬", "¬detalle¬", "¬detalle¬",
                                              "¬detalle¬", "¬detalle¬", "¬finprod¬", "¬producto¬",
                                              "¬detalle¬", "¬finprod¬", "¬producto¬", "¬detalle¬",
                                              "¬finprod¬"}));
  EXPECT_EQ(camposInv(l[4]),
            (std::vector<std::string>{"", "", "", "", "Saldo Anterior", "P1", "Agua", "15.000",
                                      "103.33", "1,550.00", "15.000", "1,550.00"}));
  EXPECT_EQ(largoInv(l[4]), 273u);
  // The purchase names its third party, the transfer the other warehouse.
  EXPECT_EQ(camposInv(l[5])[3], "10000000000001");
  EXPECT_EQ(camposInv(l[5])[4], "CLIENTE 1");
  EXPECT_EQ(camposInv(l[8]),
            (std::vector<std::string>{"TR", "1", "2024/03/07", "7", "Trastienda", "P1", "Agua",
                                      "-4.000", "110.00", "-440.00", "13.000", "1,360.00"}));
  EXPECT_EQ(camposInv(l[9]),
            (std::vector<std::string>{"", "", "", "", "Saldo Final Producto", "P1", "Agua", "0.000",
                                      "104.61", "0.00", "13.000", "1,360.00"}));
}

TEST_F(InventarioPosReporteTest, TheStockCardNarrowedOrderedAndAcrossTheYearEnd) {
  struct Caso {
    const char* nombre;
    const char* familia;
    const char* producto;
    bool porNombre;
    forms::Date desde, hasta;
    std::vector<std::string> productos;
    std::size_t lineas;  // detail and closing lines
  };
  const Caso casos[] = {
      {"one product", "", "P2", false, {2024, 3, 1}, {2024, 3, 31}, {"P2"}, 2},
      {"a family", "BEB", "", false, {2024, 3, 1}, {2024, 3, 31}, {"P1", "P2"}, 8},
      {"the other family", "ASE", "", false, {2024, 3, 1}, {2024, 3, 31}, {"P3"}, 2},
      // Agua, Jabón, Jugo.
      {"by name", "", "", true, {2024, 3, 1}, {2024, 3, 31}, {"P1", "P3", "P2"}, 10},
      // December to January reads 2024 only: openings and closings.
      {"into the next year", "", "", false, {2024, 12, 1}, {2025, 1, 31}, {"P1", "P2", "P3"}, 6},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    ordenar(c.porNombre);
    elegir(kKardex, c.desde, c.hasta);
    escoger("CboSuc", "0003");
    escoger("CboFam", c.familia);
    escoger("CboProd", c.producto);
    const auto l = correr();
    std::vector<std::string> productos;
    for (const auto& p : seccion(l, "¬producto¬")) productos.push_back(camposInv(p)[0]);
    EXPECT_EQ(productos, c.productos);
    EXPECT_EQ(seccion(l, "¬detalle¬").size() + seccion(l, "¬finprod¬").size(), c.lineas);
  }
  ordenar(false);
  // Exportable, left checked on the balance's panel (the card's keeps the box
  // disabled): a blank first line and the product records only.
  elegir(kSaldo, {2024, 3, 31});
  marcar("ChkExporta", true);
  elegir(kKardex, {2024, 3, 1}, {2024, 3, 31});
  EXPECT_FALSE(form_->check("ChkExporta").enabled());
  escoger("CboSuc", "0003");
  const auto l = correr();
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[0], "");
  EXPECT_EQ(seccion(l, "¬producto¬").size(), 3u);
}

TEST_F(InventarioPosReporteTest, TheCostSummariesOverAWarehouseRange) {
  elegir(kResProd, {2024, 3, 1}, {2024, 3, 31});
  auto l = correr("invresprod_pos.kwd");
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\INVRESPROD.KWX");
  EXPECT_EQ(l[1], "¬EMPRESA¬DEMO SAS¬2024/03/01¬2024/03/31¬0000¬9999¬");
  // Water in March: in CO 2, NC 9 and the transfer's 4 into 0007; out the
  // sale and the transfer's 4 out of 0003. The free adjustment is no stock type.
  EXPECT_EQ(camposInv(l[2]),
            (std::vector<std::string>{"P1", "Agua", "8.0000", "910.00", "-6.0000", "-660.00"}));
  EXPECT_EQ(largoInv(l[2]), 211u);
  // Soap only came in: its out columns are blank.
  EXPECT_EQ(camposInv(l[3]), (std::vector<std::string>{"P3", "Jabón", "5.0000", "200.00", "", ""}));
  EXPECT_EQ(camposInv(l[4]), (std::vector<std::string>{"P4", "Gaseosa", "12.0000", "9600.00",
                                                       "-3.0000", "-2400.00"}));
  // The total carries the last detail's code and name.
  EXPECT_EQ(camposInv(l[5]), (std::vector<std::string>{"P4", "Gaseosa", "25.0000", "10710.00",
                                                       "-9.0000", "-3060.00"}));
  EXPECT_EQ(l[5].rfind("¬total¬P4", 0), 0u);
  // From 0007 on ("Bodega Final" stays empty for a cost summary, read as
  // 9999), by name as the balance's panel left the order.
  ordenar(true);
  elegir(kResComp, {2024, 3, 1}, {2024, 3, 31});
  escoger("CboSuc", "0007");
  l = correr("invrescomp_pos.kwd");
  ordenar(false);
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\INVRESCOMP.KWX");
  EXPECT_EQ(l[1], "¬EMPRESA¬DEMO SAS¬2024/03/01¬2024/03/31¬0007¬9999¬");
  // By name: Compra, Factura punto de venta, Traslado.
  EXPECT_EQ(camposInv(l[2]),
            (std::vector<std::string>{"CO", "Compra", "12.0000", "9600.00", "", ""}));
  EXPECT_EQ(camposInv(l[3]), (std::vector<std::string>{"FP", "Factura punto de venta", "", "",
                                                       "-3.0000", "-2400.00"}));
  EXPECT_EQ(camposInv(l[4]),
            (std::vector<std::string>{"TR", "Traslado", "4.0000", "440.00", "", ""}));
  EXPECT_EQ(camposInv(l[5]), (std::vector<std::string>{"TR", "Traslado", "16.0000", "10040.00",
                                                       "-3.0000", "-2400.00"}));
  EXPECT_EQ(largoInv(l[5]), 194u);
}

TEST_F(InventarioPosReporteTest, TheProductsAtOrBeyondTheirLimits) {
  struct Caso {
    const char* titulo;
    forms::Date corte;
    const char* dorado;
    std::vector<std::vector<std::string>> filas;
  };
  const Caso casos[] = {
      // Water at its maximum (17: the note counts here), juice above it.
      {kInformeMaximos,
       {2024, 3, 31},
       "invmaximos_pos.kwd",
       {{"P1", "Agua", "17.000", "17.000", "0.000"}, {"P2", "Jugo", "10.000", "20.000", "10.000"}}},
      // Juice below its minimum, the soda at it; soap is not stock-controlled.
      {kInformeMinimos,
       {2024, 3, 31},
       "invminimos_pos.kwd",
       {{"P2", "Jugo", "25.000", "20.000", "5.000"}, {"P4", "Gaseosa", "9.000", "9.000", "0.000"}}},
      // Before the transfer and the sale: water's 16 is below its maximum,
      // the soda's 12 above its minimum.
      {kInformeMaximos, {2024, 3, 5}, nullptr, {{"P2", "Jugo", "10.000", "20.000", "10.000"}}},
      {kInformeMinimos, {2024, 3, 5}, nullptr, {{"P2", "Jugo", "25.000", "20.000", "5.000"}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.titulo) + " " + std::to_string(c.corte.day));
    elegir(c.titulo, c.corte);
    const auto l = correr(c.dorado);
    ASSERT_GE(l.size(), 2u);
    EXPECT_EQ(l[1], "|EMPRESA|DEMO SAS|2024/03/" + std::string(c.corte.day < 10 ? "0" : "") +
                        std::to_string(c.corte.day) + "|");
    std::vector<std::vector<std::string>> filas;
    for (const auto& r : seccion(l, "|detalle|")) {
      filas.push_back(camposInv(r, "|"));
      EXPECT_EQ(largoInv(r), 191u);
    }
    EXPECT_EQ(filas, c.filas);
  }
}

TEST_F(InventarioPosReporteTest, TheLotsExpiringInTheRange) {
  struct Caso {
    forms::Date desde, hasta;
    const char* dorado;
    std::vector<std::string> lotes;  // lot and balance
    const char* total;
  };
  const Caso casos[] = {
      // L4's receipts and issues cancel out; L2 on the range's first day.
      {{2024, 6, 1}, {2024, 6, 30}, "invlotesven_pos.kwd", {"L2 3.000 2,400.00"}, "2,400.00"},
      // Both ends included.
      {{2024, 5, 31},
       {2024, 7, 1},
       nullptr,
       {"L1 5.000 4,000.00", "L2 3.000 2,400.00", "L3 1.000 800.00"},
       "7,200.00"},
  };
  for (const Caso& c : casos) {
    elegir(kInformeLotes, c.desde, c.hasta);
    const auto l = correr(c.dorado);
    ASSERT_GE(l.size(), 3u);
    EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\INVLOTESVEN.KWX");
    std::vector<std::string> lotes;
    for (const auto& r : seccion(l, "|detalle|")) {
      const auto f = camposInv(r, "|");
      lotes.push_back(f[4] + " " + f[6] + " " + f[7]);
      EXPECT_EQ(f[2], "0007");
      EXPECT_EQ(largoInv(r), 308u);
    }
    EXPECT_EQ(lotes, c.lotes);
    EXPECT_EQ(camposInv(l.back(), "|"), std::vector<std::string>{c.total});
  }
  // A range with no lot: no message, no file, the report program all the same.
  elegir(kInformeLotes, {2024, 8, 1}, {2024, 8, 31});
  h.messages.clear();
  generar();
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_FALSE(hayArchivos());
  EXPECT_FALSE(impresiones_.llamada().empty());
  std::filesystem::remove(impresiones_.carpeta() / "llamada");
}

TEST_F(InventarioPosReporteTest, AFailingStatementOrAYearWithoutTablesWritesNoFile) {
  const char* titulos[] = {kSaldo,          kKardex,         kResProd,     kResComp,
                           kInformeMaximos, kInformeMinimos, kInformeLotes};
  for (const char* t : titulos) {
    SCOPED_TRACE(t);
    for (bool sinAnio : {false, true}) {
      elegir(t, sinAnio ? forms::Date{2019, 3, 1} : forms::Date{2024, 3, 1},
             sinAnio ? forms::Date{2019, 3, 31} : forms::Date{2024, 3, 31});
      if (std::string(t) == kKardex) escoger("CboSuc", "0003");
      if (!sinAnio) root().execute("RENAME TABLE mae_comprobantes TO mae_comprobantes_fuera");
      h.messages.clear();
      generar();
      if (!sinAnio) root().execute("RENAME TABLE mae_comprobantes_fuera TO mae_comprobantes");
      EXPECT_FALSE(hayArchivos());
      // The balance and the stock card end silently on a missing table; the
      // others tell it.
      if (t == std::string(kSaldo) || t == std::string(kKardex)) {
        EXPECT_TRUE(h.messages.empty());
        continue;
      }
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método", 0), 0u)
          << h.messages[0].text;
      EXPECT_EQ(h.messages[0].title, common::kTituloBaseDatos);
    }
  }
}

// The cashier's own session reads what every report needs.
TEST_F(InventarioPosReporteTest, TheCashiersSessionRunsEveryReport) {
  // The account is the server's, which other suites' processes share.
  const std::string cajera = uniqueId("cajera");
  signIn(cajera, "U");
  grant(cajera, "op", "P", "");
  struct Caso {
    const char* titulo;
    forms::Date desde, hasta;
  };
  const Caso casos[] = {{kSaldo, {2024, 3, 31}, {2024, 3, 31}},
                        {kKardex, {2024, 3, 1}, {2024, 3, 31}},
                        {kResProd, {2024, 3, 1}, {2024, 3, 31}},
                        {kResComp, {2024, 3, 1}, {2024, 3, 31}},
                        {kInformeMaximos, {2024, 3, 31}, {2024, 3, 31}},
                        {kInformeMinimos, {2024, 3, 31}, {2024, 3, 31}},
                        {kInformeLotes, {2024, 5, 31}, {2024, 7, 1}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    elegir(c.titulo, c.desde, c.hasta);
    if (std::string(c.titulo) == kKardex) escoger("CboSuc", "0003");
    h.messages.clear();
    EXPECT_GE(correr().size(), 3u);
  }
}

}  // namespace
}  // namespace teskal::pos::reportes::testing
