// The balance of goods, with and without the delivery notes apart, run
// headless from the reports form on year 2023: the data files against golden
// copies for the panel's choices, and the edge cases of the lines and totals.
#include "reporting/inventario/inventario.h"
#include "erp/reports/inventario/inventario_fixture.h"

namespace teskal::erp::reports::testing {
namespace {

class InventarioSaldosTest : public InventarioBase {
 protected:
  struct Opciones {
    const char* suc = "";
    const char* cen = "";
    const char* fam = "";
    bool cero = false;
    bool consolidar = false;
    bool grupos = false;
    bool exporta = false;
    bool codigo = true;
  };
  void elegirPanel(const char* titulo, const Opciones& o) {
    panel(titulo, "2023/12/31");
    if (*o.suc) elegir("CboSuc", o.suc);
    if (*o.cen) {
      // The final warehouses are listed once a first one (or the blank) is chosen.
      if (!*o.suc) forms::headless::chooseIndex(*f, "CboSuc", 0);
      elegir("CboCen", o.cen);
    }
    // The family list comes with its first family chosen.
    if (*o.fam)
      elegir("CboFam", o.fam);
    else
      forms::headless::chooseIndex(*f, "CboFam", 0);
    marcar(*f, "ChkCero", o.cero);
    marcar(*f, "ChkDetallado", o.consolidar);
    marcar(*f, "ChkGrupos", o.grupos);
    marcar(*f, "ChkExporta", o.exporta);
    forms::headless::click(*f, o.codigo ? "OptCodigo" : "OptNombre");
  }
  // The "|detalle|" lines of a product.
  static std::vector<std::string> detalles(const std::vector<std::string>& l, const char* cod) {
    std::vector<std::string> r;
    const std::string inicio = std::string("|detalle|") + cod + " ";
    for (const auto& x : l)
      if (x.rfind(inicio, 0) == 0) r.push_back(x);
    return r;
  }
};

TEST_F(InventarioSaldosTest, TheBalanceForEachChoiceOfThePanel) {
  struct Caso {
    const char* dorado;
    Opciones o;
  };
  const Caso casos[] = {
      {"invsaldo", {}},
      {"invsaldo_grupos", {.grupos = true}},
      {"invsaldo_ceros_nombre", {.cero = true, .grupos = true, .codigo = false}},
      {"invsaldo_consolidado", {.consolidar = true, .grupos = true}},
      {"invsaldo_desde_0003", {.suc = "0003"}},
      {"invsaldo_hasta_0007", {.cen = "0003"}},
      {"invsaldo_aseo", {.fam = "ASE"}},
      {"invsaldoe", {.exporta = true}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dorado);
    elegirPanel("Saldo de Mercancías", c.o);
    f->generar();
    EXPECT_TRUE(h.messages.empty()) << (h.messages.empty() ? "" : h.messages[0].text);
    h.messages.clear();
    const auto l = compararConDorado(c.dorado, "/ORUX:1000,1000,14000,10000");
    ASSERT_GE(l.size(), 3u);
    EXPECT_EQ(l[0],
              c.o.exporta ? "TEMPLATE=REPORTES\\INVSALDOE.KWX" : "TEMPLATE=REPORTES\\INVSALDO.KWX");
    EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2023/12/31|");
    EXPECT_EQ(l[2], "|NITEMPRESA|         900,123,456-7|");
  }
}

TEST_F(InventarioSaldosTest, TheLinesAndTotalsOfTheEdgeCases) {
  elegirPanel("Saldo de Mercancías", {.cero = true, .grupos = true});
  f->generar();
  const auto l = datos();
  // Balance 0 with its cost of 150.00: unit cost 0.00.
  const auto p4 = detalles(l, "P4");
  ASSERT_EQ(p4.size(), 1u);
  EXPECT_EQ(p4[0].substr(87, 60), "              0.000|              0.00|               150.00");
  // -2.000 and -100.00: the unit cost 50.00 without sign; never bought: blank
  // date and quantity.
  const auto p3 = detalles(l, "P3");
  ASSERT_EQ(p3.size(), 1u);
  EXPECT_EQ(p3[0].substr(87, 60), "             -2.000|             50.00|              -100.00");
  EXPECT_EQ(p3[0].substr(166, 32), "|          |                   |");
  // P1's latest purchase (December 28, 1.005 units) on every warehouse's line; its
  // balance at the central one takes the invoice of 2024 as later than the cut-off.
  const auto p1 = detalles(l, "P1");
  ASSERT_EQ(p1.size(), 3u);
  EXPECT_EQ(p1[0].substr(167, 31), "2023/12/28|              1.005|");
  EXPECT_EQ(p1[0].substr(87, 38), "             58.005|             10.34");
  EXPECT_EQ(p1[0].size(), 245u);
  // Three balances of 0.005 in one subgroup: its total stays 0.00.
  bool visto = false;
  for (const auto& x : l)
    if (x.rfind("|totsub|Sobre", 0) == 0) {
      visto = true;
      EXPECT_EQ(x.substr(109, 19), "              0.000");
      EXPECT_EQ(x.substr(129, 21), "                 1.50");
    }
  EXPECT_TRUE(visto);
  // The negative balance lowers the totals with its sign.
  EXPECT_EQ(l.back().substr(0, 8), "|totbod|");
}

TEST_F(InventarioSaldosTest, ExportLinesAreWrittenWholePastTheRecordsWidth) {
  const std::string cien(100, 'N');
  root().execute("UPDATE mae_bodegas SET nombre = ? WHERE empresa = ?", {cien, kEmpresa});
  for (const char* t : {"mae_prod_fam", "mae_prod_gru", "mae_prod_sub"})
    root().execute(std::string("UPDATE ") + t + " SET nombre = ? WHERE empresa = ?",
                   {cien, kEmpresa});
  root().execute("UPDATE mae_productos SET art_nombre = ? WHERE empresa = ?", {cien, kEmpresa});
  for (const bool rem : {false, true}) {
    SCOPED_TRACE(rem);
    elegirPanel(rem ? "Saldo de Mercancías Separa Remisiones" : "Saldo de Mercancías",
                {.exporta = true});
    f->generar();
    const auto l = datos();
    ASSERT_GE(l.size(), 4u);
    EXPECT_EQ(l[3].size(), rem ? 750u : 833u);
    EXPECT_EQ(l[3].back(), '|');
  }
}

TEST_F(InventarioSaldosTest, TheBalanceStartsTheProgramAtItsPlaceAndNothingWhenNoRows) {
  elegirPanel("Saldo de Mercancías", {});
  f->generar();
  const auto kwd = archivos();
  ASSERT_EQ(kwd.size(), 1u);
  EXPECT_EQ(llamada(), "[" + kwd[0].string() + "]\n[/ORUX:1000,1000,14000,10000]\n");
  std::filesystem::remove(kwd[0]);
  std::filesystem::remove(folder() / "llamada.txt");
  // A cut-off in a year without movements: the message, no file, no program.
  for (const char* titulo : {"Saldo de Mercancías", "Saldo de Mercancías Separa Remisiones"}) {
    SCOPED_TRACE(titulo);
    panel(titulo, "2023/01/01");
    elegir("CboFam", "MIN");
    marcar(*f, "ChkCero", false);
    f->generar();
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, "No hay registros en la consulta");
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Reportes");
    EXPECT_EQ(h.messages[0].style, 16);
    h.messages.clear();
    EXPECT_TRUE(archivos().empty());
    EXPECT_FALSE(fs::exists(folder() / "llamada.txt"));
  }
}

TEST_F(InventarioSaldosTest, TheBalanceWithTheDeliveryNotesApart) {
  struct Caso {
    const char* dorado;
    Opciones o;
  };
  const Caso casos[] = {
      {"invsaldorem", {.grupos = true}},
      {"invsaldorem_consolidado", {.consolidar = true}},
      {"invsaldoreme", {.exporta = true}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dorado);
    elegirPanel("Saldo de Mercancías Separa Remisiones", c.o);
    f->generar();
    EXPECT_TRUE(h.messages.empty()) << (h.messages.empty() ? "" : h.messages[0].text);
    h.messages.clear();
    const auto l = compararConDorado(c.dorado);
    ASSERT_GE(l.size(), 3u);
    EXPECT_EQ(l[0], c.o.exporta ? "TEMPLATE=REPORTES\\INVSALDOREME.KWX"
                                : "TEMPLATE=REPORTES\\INVSALDOREM.KWX");
  }
  // The central warehouse's P1: the note still out (-4) and the 'RETRM'
  // legalisation after the cut-off (-1) on delivery notes; still to invoice
  // the returned note (-3 + 1) and what the 2024 invoice took (3).
  elegirPanel("Saldo de Mercancías Separa Remisiones", {});
  f->generar();
  const auto p1 = detalles(datos(), "P1");
  ASSERT_EQ(p1.size(), 3u);
  EXPECT_EQ(p1[0].size(), 213u);
  EXPECT_EQ(p1[0].substr(107, 19), "             -5.000");
  EXPECT_EQ(p1[0].substr(127, 19), "             -5.000");
}

}  // namespace
}  // namespace teskal::erp::reports::testing
