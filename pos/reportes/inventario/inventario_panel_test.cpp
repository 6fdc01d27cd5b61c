// The panel rows of the inventory titles: the controls each enables (what its
// report reads), the cut-off's caption, the one warehouse of the stock card,
// the final warehouses of the cost summaries and the product list.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/forms/headless/setup.h"
#include "pos/reportes/catalogo_reportes.h"
#include "pos/reportes/inventario/inventario_fixture.h"
#include "reporting/entradas_lista.h"

namespace teskal::pos::reportes::testing {
namespace {

namespace hl = forms::headless;

class InventarioPanelTest : public InventarioPosTest {
 protected:
  void clic(const std::string& titulo) {
    if (!form_) abrir();
    hl::setup::text(form_->text("TxtHoy"), "2024/03/17");  // the day, no box of its own
    elegirNodo(titulo);
  }
  std::vector<std::string> habilitadosInventario() {
    std::vector<std::string> r;
    for (const char* g : {"GrpOrden", "GrpTipTer", "GrpFechas", "GrpNivel", "GrpDatos"})
      for (forms::Control* c : form_->childrenOf(&form_->control(g)))
        if (c->enabled()) r.push_back(c->name());
    std::sort(r.begin(), r.end());
    return r;
  }
};

TEST_F(InventarioPanelTest, EachInventoryRowEnablesWhatItsReportReads) {
  struct Caso {
    const char* titulo;
    std::vector<std::string> controles;
    const char* corte;  // LblFecini's caption
  };
  // The cost summaries and the stock card leave the order disabled, the card
  // its export too.
  const std::vector<std::string> resumen = {"CboCen", "CboSuc",    "DTPicker1", "DTPicker2",
                                            "LblCen", "LblFecFin", "LblFecini", "LblSuc"};
  const std::vector<std::string> limites = {"DTPicker1", "LblFecini", "OptCodigo", "OptNombre"};
  const Caso casos[] = {
      {"Resumen Costos por Comprobante", resumen, nullptr},
      {"Resumen Costos por Producto", resumen, nullptr},
      {"Saldo de Mercancías",
       {"CboCen", "CboFam", "CboGru", "CboSub", "CboSuc", "ChkDetallado", "ChkExporta", "DTPicker1",
        "LblCen", "LblFam", "LblFecini", "LblGru", "LblSub", "LblSuc", "OptCodigo", "OptNombre"},
       "Corte"},
      {"Auxiliar - Kárdex",
       {"CboCen", "CboFam", "CboGru", "CboProd", "CboSub", "CboSuc", "DTPicker1", "DTPicker2",
        "LblCen", "LblFam", "LblFecFin", "LblFecini", "LblGru", "LblProd", "LblSub", "LblSuc"},
       nullptr},
      {kInformeMaximos, limites, "Corte"},
      {kInformeMinimos, limites, "Corte"},
      {kInformeLotes,
       {"DTPicker1", "DTPicker2", "LblFecFin", "LblFecini", "OptCodigo", "OptNombre"},
       nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    clic(c.titulo);
    EXPECT_EQ(habilitadosInventario(), c.controles);
    if (c.corte) {
      EXPECT_EQ(form_->label("LblFecini").caption(), c.corte);
      EXPECT_EQ(form_->datePicker("DTPicker1").date(), (forms::Date{2024, 3, 17}));
    } else {
      EXPECT_EQ(form_->datePicker("DTPicker1").date(), (forms::Date{2024, 3, 1}));
      EXPECT_EQ(form_->datePicker("DTPicker2").date(), (forms::Date{2024, 3, 17}));
    }
  }
  // The consolidation box is captioned and cleared for the balance only.
  clic("Saldo de Mercancías");
  marcar("ChkDetallado", true);
  clic("Saldo de Mercancías");
  EXPECT_EQ(form_->check("ChkDetallado").value(), 0);
  clic("Auxiliar - Kárdex");
  EXPECT_EQ(form_->check("ChkDetallado").caption(), "Reporte Detallado");
  // The period keeps the caption the cut-off left, as the panel always did.
  EXPECT_EQ(form_->label("LblFecini").caption(), "Corte");
  // The products after the blank entry, the list sorting them by code.
  EXPECT_EQ(form_->combo("CboProd").items(),
            (std::vector<std::string>{"", reporting::entrada::clasificacion("P1", "Agua"),
                                      reporting::entrada::clasificacion("P2", "Jugo"),
                                      reporting::entrada::clasificacion("P3", "Jabón"),
                                      reporting::entrada::clasificacion("P4", "Gaseosa")}));
}

// Only the stock balance fills "Bodega Final" from the chosen "Bodega
// Inicial"; the cost summaries' stays empty.
TEST_F(InventarioPanelTest, OnlyTheStockBalancesFinalWarehousesFollowTheFirst) {
  const std::string t = "0007 - Trastienda", a = "0012 - Averías";
  for (const char* titulo : {"Resumen Costos por Comprobante", "Resumen Costos por Producto"}) {
    SCOPED_TRACE(titulo);
    clic(titulo);
    hl::chooseIndex(*form_, "CboSuc", 2);
    EXPECT_EQ(form_->combo("CboCen").listCount(), 0);
  }
  clic("Saldo de Mercancías");
  hl::chooseIndex(*form_, "CboSuc", 2);
  EXPECT_EQ(form_->combo("CboCen").items(), (std::vector<std::string>{"", t, a}));
  // The stock card reads one warehouse: "Bodega Final" is offered and stays empty.
  clic("Auxiliar - Kárdex");
  hl::chooseIndex(*form_, "CboSuc", 1);
  EXPECT_TRUE(form_->control("CboCen").enabled());
  EXPECT_EQ(form_->label("LblCen").caption(), "Bodega Final");
  EXPECT_EQ(form_->combo("CboCen").listCount(), 0);
}

}  // namespace
}  // namespace teskal::pos::reportes::testing
