// A click on an inventory title prepares the panel its report reads: what
// each row makes usable, the balances' "Consolidar Bodegas" unticked with
// ChkCero usable, and the voucher family the inventory rows set.
#include <set>

#include "erp/reports/frmreportes_fixture.h"
#include "reporting/registro_reportes.h"

namespace teskal::erp::reports::testing {
// Named, not anonymous: its helpers share names with the form's panel test.
namespace panel_inventario {

using Nombres = std::set<std::string>;

// Taking the left set by value lets a chain of + grow one copy and leave the constants untouched.
// Names on both sides collapse: kFechas + kTerceros + kBodegas holds "GrpDatos" once.
Nombres operator+(Nombres a, const Nombres& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// Added to the expected set of every title at the comparison, so the table below lists only what
// differs.
const Nombres kSiempre = {"GrpExtension", "ChkLogo"};
// Each set that belongs to a group names the group too, because usables() reports a usable group
// beside its children.
const Nombres kOrden = {"GrpOrden", "OptCodigo", "OptNombre"};
const Nombres kExporta = {"ChkExporta"};
const Nombres kAgrupa = {"ChkGrupos"};
const Nombres kFechas = {"GrpFechas", "LblFecini", "LblFecFin", "DTPicker1", "DTPicker2"};
// The cut-off is one date: kFechas without its second label and picker. Since the sets are
// compared whole, a title offering a range where a cut-off is expected fails.
const Nombres kCorte = {"GrpFechas", "LblFecini", "DTPicker1"};
const Nombres kTerceros = {"GrpDatos", "LblTer", "TxtTer"};
const Nombres kBodegas = {"GrpDatos", "LblSuc", "CboSuc", "LblCen", "CboCen"};
const Nombres kClasificacion = {"GrpDatos", "LblFam", "CboFam", "LblGru",
                                "CboGru",   "LblSub", "CboSub"};
const Nombres kProducto = {"GrpDatos", "LblProd", "CboProd", "OptProdCod", "OptProdNom"};
const Nombres kTipoCom = {"GrpDatos", "LblTipoCom", "CboTipoCom"};
const Nombres kNumero = {"GrpDatos", "LblNumIni", "TxtNumIni"};

class InventarioPanelTest : public ReportesTest {
 protected:
  void SetUp() override {
    ReportesTest::SetUp();
    forms::fixToday({2025, 3, 18});
    // One type per flag: CD only ledger, EC only inventory, FV only invoices. The types that a
    // list shows therefore tell which flags it was filled by.
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_inv, com_fac) "
        "VALUES (?, 'CD', 'Comprobante Diario', 1, 0, 0), (?, 'EC', 'Entrada', 0, 1, 0), "
        "(?, 'FV', 'Factura de Venta', 0, 0, 1)",
        {kEmpresa, kEmpresa, kEmpresa});
    // The codes leave a gap and go in unpadded; the combo is expected to show 1 as "0001" and 3 as
    // "0003".
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (?, 1, 'Central'), (?, 3, 'Norte')",
        {kEmpresa, kEmpresa});
  }
  // Reads the panel back as names. A group counts by its own two flags, its children by their
  // effective ones; a control outside these seven groups is never reported.
  static Nombres usables(const FrmReportes& f) {
    Nombres r;
    for (const char* g : {"GrpOrden", "GrpExtension", "GrpTipTer", "GrpFechas", "GrpNivel",
                          "GrpDatos", "GrpCert"}) {
      const auto& grupo = f.control(g);
      if (grupo.enabled() && grupo.visible()) r.insert(g);
      for (const auto* c : f.childrenOf(&grupo))
        if (c->effectivelyEnabled() && c->effectivelyVisible()) r.insert(c->name());
    }
    return r;
  }
};

// One form takes all the titles in turn, so each click must also withdraw what the previous title
// left usable. Whole-set equality catches a leftover control as well as a missing one.
TEST_F(InventarioPanelTest, EachInventoryTitleMakesUsableWhatItsReportReads) {
  const Nombres saldos = kCorte + kOrden + kAgrupa + kBodegas + kClasificacion + kExporta +
                         Nombres{"ChkDetallado", "ChkCero"};
  const Nombres limites = kCorte + kOrden + kAgrupa + kBodegas + kClasificacion;
  const Nombres resumen = kAgrupa + kExporta + kFechas + kBodegas + kClasificacion;
  struct Caso {
    const char* titulo;
    Nombres usables;
  };
  const Caso casos[] = {
      {"Comprobantes de Movimiento en Inventario",
       kTerceros + kFechas + Nombres{"LblSuc", "CboSuc"} + kTipoCom},
      {"Totales de Movimiento por Comprobante", kFechas + kBodegas + kTipoCom},
      {"Resumen Costos por Comprobante", kFechas + kBodegas},
      {"Resumen Costos por Producto", kFechas + kBodegas},
      {"Saldo de Mercancías", saldos},
      {"Saldo de Mercancías Separa Remisiones", saldos},
      {"Auxiliar - Kárdex", kFechas + kTerceros + kBodegas + kClasificacion + kProducto},
      {"Resumen Inventario de Productos Consolida Bodegas", resumen},
      {"Juego de Inventarios Consolidado",
       kAgrupa + kExporta + kFechas + kClasificacion + kProducto},
      {"Vencimiento de Lotes", kFechas + kOrden},
      {"Productos bajo saldo Mínimo", limites},
      {"Productos sobre saldo Máximo", limites},
      {"Legalizacion bodegas provisionales", kFechas},
      {"Series disponibles en Inventario", kExporta + kOrden + kCorte + kClasificacion + kProducto},
      {"Series en Comprobantes",
       kFechas + kTipoCom + kNumero + kExporta + kOrden + kClasificacion + kProducto},
      {"Auxiliar de una Serie", kNumero},
  };
  auto f = abrir();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    // Ticked again before each click, since a balance title leaves 0 in the box and the next
    // title's expected 1 would otherwise fail.
    marcar(*f, "ChkDetallado", true);
    clic(*f, c.titulo);
    EXPECT_EQ(usables(*f), kSiempre + c.usables);
    // Only the set saldos holds ChkCero, so its presence picks out the two balance titles.
    const bool saldo = c.usables.contains("ChkCero");
    EXPECT_EQ(f->check("ChkDetallado").caption(),
              saldo ? "Consolidar Bodegas" : "Reporte Detallado");
    // The balances untick it whatever was left; the others leave it.
    EXPECT_EQ(f->check("ChkDetallado").value(), saldo ? 0 : 1);
    // Both combos are required because "Comprobantes de Movimiento en Inventario" offers CboSuc
    // without CboCen and is not held to these captions and lists.
    if (c.usables.contains("CboSuc") && c.usables.contains("CboCen")) {
      EXPECT_TRUE(f->combo("CboCen").items().empty());
      EXPECT_EQ(f->label("LblSuc").caption(), "Bodega Inicial");
      EXPECT_EQ(f->combo("CboSuc").items(),
                (std::vector<std::string>{"", "0001 - Central", "0003 - Norte"}));
    }
  }
}

TEST_F(InventarioPanelTest, TheInventoryRowsListTheInventoryVoucherTypes) {
  auto f = abrir();
  // The order matters: the second title sets no family, so the INV read after it is the one the
  // first title left.
  for (const char* titulo :
       {"Comprobantes de Movimiento en Inventario", "Totales de Movimiento por Comprobante"}) {
    SCOPED_TRACE(titulo);
    clic(*f, titulo);
    EXPECT_EQ(camposInformes().familiaComprobante.trimmed(), "INV");
    const auto tipos = f->combo("CboTipoCom").items();
    // The blank entry, then the inventory and invoice types; no ledger type.
    ASSERT_EQ(tipos.size(), 3u);
    // The size assertion above ends the test before these indexes could pass the end of the list.
    EXPECT_EQ(tipos[1].substr(0, 2), "EC");
    EXPECT_EQ(tipos[2].substr(0, 2), "FV");
  }
}

// The totals by voucher set no family of their own: they list the types of
// the family the last row left. The warehouses' summary that no node carries
// has its row, the one of the consolidated summary.
TEST_F(InventarioPanelTest, TheTotalsKeepTheLastFamilyAndTheSummaryByWarehouseHasItsRow) {
  auto f = abrir();
  clic(*f, "Resumen de Pedidos");
  // Asserted, not just expected: the next check proves that the totals leave the family alone only
  // if PED was there beforehand.
  ASSERT_EQ(camposInformes().familiaComprobante.trimmed(), "PED");
  clic(*f, "Totales de Movimiento por Comprobante");
  EXPECT_EQ(camposInformes().familiaComprobante.trimmed(), "PED");
  // The same totals title now ends with INV instead of PED, which rules out a fixed family of its
  // own.
  clic(*f, "Comprobantes de Movimiento en Inventario");
  clic(*f, "Totales de Movimiento por Comprobante");
  EXPECT_EQ(camposInformes().familiaComprobante.trimmed(), "INV");

  const auto* consolida =
      reporting::filaDeTitulo("Resumen Inventario de Productos Consolida Bodegas");
  const auto* discrimina =
      reporting::filaDeTitulo("Resumen Inventario de Productos Discrimina Bodegas");
  ASSERT_TRUE(consolida && discrimina);
  EXPECT_EQ(discrimina->titulo, "Resumen Inventario de Productos Discrimina Bodegas");
  // The row found carries its own title, so it is not the consolidated row handed back, yet its
  // steps must equal that row's. A change to the steps of one has to be made in both.
  EXPECT_EQ(discrimina->pasos, consolida->pasos);
  EXPECT_TRUE(discrimina->antes.empty() && discrimina->despues.empty());
}

}  // namespace panel_inventario
}  // namespace teskal::erp::reports::testing
