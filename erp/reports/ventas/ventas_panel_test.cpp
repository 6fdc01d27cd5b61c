// The sales, production, budget and loan titles' rows: what a click on each
// makes usable, and the voucher types each lists.
#include <set>

#include "erp/reports/ventas/ventas_fixture.h"

namespace teskal::erp::reports::testing {
namespace {

// Its own type, so its "+" is its own beside the other panel tests'.
struct ControlesVen : std::set<std::string> {
  using std::set<std::string>::set;
};

// Joins two sets of control names. A name in both counts once: the terceros and zona sets both
// hold GrpDatos, so their sum has five names, not six.
ControlesVen operator+(ControlesVen a, const ControlesVen& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// Added to every case's expectation in the loop, so the table's rows leave these two out. Group
// boxes are listed beside the controls they hold, since the form's answer names the containers
// too.
const ControlesVen kVenSiempre = {"GrpExtension", "ChkLogo"};
const ControlesVen kVenExporta = {"GrpExtension", "ChkExporta"};
const ControlesVen kVenFechas = {"GrpFechas", "LblFecini", "LblFecFin", "DTPicker1", "DTPicker2"};
// For titles that read a single date: the second picker and its label must not be usable.
const ControlesVen kVenCorte = {"GrpFechas", "LblFecini", "DTPicker1"};
const ControlesVen kVenAno = {"GrpFechas", "LblAno", "TxtAno", "VsbAno"};
const ControlesVen kVenTerceros = {"GrpDatos", "LblTer", "TxtTer"};
const ControlesVen kVenTipoCom = {"GrpDatos", "LblTipoCom", "CboTipoCom"};
const ControlesVen kVenEstado = {"GrpDatos", "LblEstado", "CboEstado"};
const ControlesVen kVenSucursal = {"GrpDatos", "LblSuc", "CboSuc"};
const ControlesVen kVenCentro = {"GrpDatos", "LblCen", "CboCen"};
const ControlesVen kVenZona = {"GrpDatos", "LblZon", "CboZon"};
const ControlesVen kVenVendedor = {"GrpDatos", "LblVen", "CboVen"};
const ControlesVen kVenClasificacion = {"GrpDatos", "LblFam", "CboFam", "LblGru",
                                        "CboGru",   "LblSub", "CboSub"};
const ControlesVen kVenProducto = {"GrpDatos", "LblProd", "CboProd", "OptProdCod", "OptProdNom"};
const ControlesVen kVenOrden = {"GrpOrden", "OptCodigo", "OptNombre"};
const ControlesVen kVenNivel = {"GrpNivel", "LblNivel", "TxtNivel", "VsbNivel"};
// Sums like this must stay below the sets they add up: constants at this level are initialised in
// the order they are written, and a set used too early would not be built yet.
const ControlesVen kVenLogistica = kVenExporta + kVenFechas + kVenTerceros + kVenSucursal +
                                   kVenVendedor + kVenZona + kVenTipoCom + kVenClasificacion +
                                   kVenProducto;
const ControlesVen kVenFacturas = kVenFechas + kVenTerceros + kVenZona + kVenVendedor + kVenTipoCom;

// The list opens with a blank entry, which stands for no type chosen. Codes are padded to five
// places before " - ", and the order reports cut those same five from the chosen text to get the
// code back.
const std::vector<std::string> kPedidos = {"", "PD    - Pedido", "PE    - Pedido especial"};
const std::vector<std::string> kFacturas = {"", "FV    - Factura"};

class VentasPanelTest : public VentasBase {
 protected:
  // The panel's controls a user can reach: enabled, in enabled containers, shown.
  static ControlesVen usablesVen(const FrmReportes& f) {
    // Copied into this file's own set type, so that it compares directly with the sums of the
    // constants above.
    const auto u = controlesUsables(f);
    return ControlesVen(u.begin(), u.end());
  }
};

// The sets are compared whole, so a control left usable by mistake fails a case just as a missing
// one does.
TEST_F(VentasPanelTest, EachSalesTitleMakesUsableWhatItsReportReads) {
  struct Caso {
    const char* titulo;
    ControlesVen usables;
    std::vector<std::string> tipos;  // CboTipoCom, when the list is usable
  };
  // The rows run in this order on one open form, so each also checks that a click undoes what the
  // title before it left. "Formas de Pago Facturación" follows a title that lists orders, and its
  // list must change from PD and PE to FV.
  const Caso casos[] = {
      {"Resumen de Pedidos",
       kVenTipoCom + kVenEstado + kVenFechas + kVenTerceros + kVenSucursal + kVenZona +
           kVenVendedor,
       kPedidos},
      {"Pedidos detallado con producto",
       kVenTipoCom + kVenFechas + kVenTerceros + kVenSucursal + kVenZona + kVenVendedor, kPedidos},
      {"Comprobantes de ventas con detalle de productos",
       kVenExporta + kVenFechas + kVenTerceros + kVenSucursal + kVenVendedor + kVenZona +
           kVenTipoCom,
       {"", "CT    - Cotización", "FV    - Factura", "PD    - Pedido", "PE    - Pedido especial"}},
      {"Informe para Despachos y Entregas", kVenLogistica, kPedidos},
      {"Informe para Producción por Producto", kVenLogistica, kPedidos},
      {"Resumen de Facturación", kVenFacturas, kFacturas},
      {"Resumen de Facturación por Forma de Pago", kVenFacturas, kFacturas},
      {"Utilidad en Venta por Comprobante", kVenFacturas, kFacturas},
      {"Facturas con Anexo Otros Comprobantes",
       kVenExporta + kVenFechas + kVenTerceros + kVenTipoCom + kVenSucursal + kVenCentro, kPedidos},
      // Invoices, whatever title was clicked before it.
      {"Formas de Pago Facturación", kVenFechas + kVenTipoCom + kVenZona + kVenVendedor, kFacturas},
      {"Ventas por Referencia",
       kVenFechas + kVenOrden + kVenTerceros + kVenExporta + kVenSucursal + kVenZona +
           kVenVendedor + kVenClasificacion + kVenNivel + kVenTipoCom,
       kFacturas},
      {"Utilidad en Ventas por Referencia",
       kVenFechas + kVenOrden + kVenTerceros + kVenExporta + kVenSucursal + kVenZona +
           kVenVendedor + kVenClasificacion + kVenNivel,
       {}},
      {"Resumen Ventas por Referencia con Tarifa IVA",
       kVenOrden + kVenExporta + kVenFechas + kVenZona + kVenVendedor + kVenClasificacion,
       {}},
      {"Resumen Ventas por Tarifa IVA", kVenFechas, {}},
      {"Comprobante Informe Diario Fiscal", kVenFechas + kVenSucursal, {}},
      {"Resumen Entradas de Producción", kVenFechas, {}},
      {"Resumen Consumos en Producción", kVenFechas, {}},
      {"Ventas Acumuladas por Vendedor", kVenFechas + kVenZona + kVenSucursal, {}},
      {"Ventas Acumuladas por Sucursal", kVenFechas + kVenZona + kVenVendedor, {}},
      {"Ventas Acumuladas por Centro de Costos", kVenFechas + kVenZona + kVenVendedor, {}},
      {"Ventas Acumuladas por Cliente", kVenFechas + kVenZona + kVenSucursal + kVenVendedor, {}},
      {"Ejecución Presupuestal Año", kVenCorte + kVenTipoCom, {}},
      {"Ejecución Presupuestal Mes", kVenCorte + kVenTipoCom, {}},
      {"Ejecución Presupuestal Acumulado", kVenCorte + kVenTipoCom, {}},
      {"Préstamos otorgados", kVenFechas, {}},
      {"Terceros en Préstamos", kVenFechas, {}},
      {"Movimientos Diarios", kVenFechas, {}},
  };
  for (const Caso& c : casos) {
    // Names the title in a failure's message, as all the cases share the same two checks.
    SCOPED_TRACE(c.titulo);
    clic(*f, c.titulo);
    EXPECT_EQ(usablesVen(*f), kVenSiempre + c.usables);
    // An empty list here means the voucher types are not compared, not that the combo must be
    // empty: the budget titles have it usable and still give none.
    if (!c.tipos.empty()) {
      EXPECT_EQ(items(*f, "CboTipoCom"), c.tipos);
    }
  }
  // The dispatch report comes with the first family by name and its products.
  clic(*f, "Informe para Despachos y Entregas");
  // By name Aseo comes before Bebidas, so ASE is already chosen after the click. A test that wants
  // the products of both families has to call todasLasFamilias after choosing the title.
  EXPECT_EQ(f->combo("CboFam").text().substr(0, 3), "ASE");
  const auto productos = items(*f, "CboProd");
  // The blank entry and P3, the only product of ASE; P1 and P2 belong to BEB. The size is asserted
  // first because the next line reads the second entry.
  ASSERT_EQ(productos.size(), 2u);
  EXPECT_EQ(productos[1].substr(0, 2), "P3");
  // The state list of the summary (a sorted list).
  clic(*f, "Resumen de Pedidos");
  // "Sin despachar, Sin Facturar" is one entry with a comma in it. The order tests choose states
  // by these texts, so a changed wording breaks them too.
  EXPECT_EQ(items(*f, "CboEstado"),
            (std::vector<std::string>{"", "Anulados", "Despachados Sin Facturar", "Facturados",
                                      "Sin despachar, Sin Facturar", "Todos"}));
  // A family node runs no row; the budget titles caption their one date.
  clic(*f, "Ejecución Presupuestal Mes");
  // The same label heads the first date of a period in other titles; with one date it must read as
  // a cut-off.
  EXPECT_EQ(f->label("LblFecini").caption(), "Corte");
}

}  // namespace
}  // namespace teskal::erp::reports::testing
