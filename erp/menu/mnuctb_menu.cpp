// MNUCTB: the menu bar, in display order, and what each item's Click runs.
#include <span>
#include <string_view>
#include <utility>

#include "common/text/text_routines.h"
#include "erp/herramientas/borra_costos_2012.h"
#include "erp/importar/importaciones.h"
#include "erp/menu/mnuctb.h"
#include "erp/menu/outside_commands.h"

using namespace teskal;
using forms::Event;

namespace {

struct Item {
  const char* name;
  const char* caption;  // "-": a separator
  const char* parent;
  bool visible = true;
  bool enabled = true;
};

// Items whose names the design repeats (names match without regard to case)
// get a suffix of their own here: names are unique on a form.
const Item kMenu[] = {
    {"MNU-ARCHIVO", "&Archivo", "CfMenu1"},
    {"MNU-MAESTRO", "&Maestros", "MNU-ARCHIVO"},
    {"Separator1", "-", "MNU-ARCHIVO"},
    {"MNU-MOVCTB", "&Movimiento Contable", "MNU-ARCHIVO"},
    {"MNU-MOVTES", "Tesorería", "MNU-ARCHIVO"},
    {"MNU-MOVINV", "Inventarios", "MNU-ARCHIVO"},
    {"MNU-MOVFAC", "Ventas", "MNU-ARCHIVO"},
    {"Mnu-Produccion", "Producción", "MNU-ARCHIVO"},
    {"Separator2", "-", "MNU-ARCHIVO"},
    {"MNU-SALIR", "&Salir", "MNU-ARCHIVO"},

    {"MnuConsulta", "&Consultas", "CfMenu1"},
    {"MnuConsCtb", "&Contabilidad", "MnuConsulta"},
    {"MnuConsInv", "&Inventarios", "MnuConsulta"},
    {"MnuSepCons", "-", "MnuConsulta"},
    {"MnuVerLog", "Registros de Auditoría", "MnuConsulta"},
    {"Menu1", "-", "MnuConsulta"},
    {"mnuEventos", "Eventos y Notas", "MnuConsulta"},

    {"MNU-REPORTES", "&Reportes", "CfMenu1"},

    {"MNU-HERRA", "&Herramientas", "CfMenu1"},
    {"MNU-CALC", "&Calculadora", "MNU-HERRA"},
    {"MnuCierre", "Cierre de Año", "MNU-HERRA"},
    {"MnuCieCtb", "Cierre de Año Contable", "MnuCierre"},
    {"MnuCieInv", "Cierre año Inventarios", "MnuCierre"},
    {"Menu3", "-", "MNU-HERRA"},
    {"MnuCorrige", "Correción de Datos en Movimientos", "MNU-HERRA"},
    {"MnuCamTer", "Cambiar ID Tercero", "MnuCorrige"},
    {"MnuCamVen", "Cambiar Vendedor en Comprobante de Ventas", "MnuCorrige"},
    {"mnusuc", "Cambiar Sucursal en Comprobante", "MnuCorrige"},
    {"MnuCamCta", "Cambiar Cuenta en Movimientos", "MnuCorrige"},
    {"MnuCamProd", "Cambiar Código de Producto", "MnuCorrige"},
    {"MnuRenum", "Renumerar Comprobantres Contables", "MnuCorrige"},
    {"mnumodfec", "Cambiar Fecha de Comprobantes", "MnuCorrige"},
    {"MnuActiva", "Activar Comprobante Anulado", "MnuCorrige"},
    {"mnuhrem", "Habilitar Remisión Facturada", "MnuCorrige"},
    {"Menu1", "-", "MnuCorrige"},
    {"mnuKwx", "Corregir Conflicto de Versiones", "MnuCorrige", false, false},
    {"mnurepven", "Repara Fecha de Vencimiento en Facturas", "MnuCorrige"},
    {"Menu1", "-", "MNU-HERRA"},
    {"MnuImporta", "Importar Datos", "MNU-HERRA"},
    {"MnuImpPuc", "Cuentas Contables", "MnuImporta", false, false},
    {"MnuImpTer", "Terceros", "MnuImporta", false, false},
    {"MnuProd", "Productos", "MnuImporta", false, false},
    {"MnuFam", "Familiias", "MnuImporta", false, false},
    {"MnuGru", "Grupos", "MnuImporta", false, false},
    {"MnuSub", "SubGrupos", "MnuImporta", false, false},
    {"MnuSepImporta", "-", "MnuImporta"},
    {"MnuVetTavrelline", "Veterinaria Tavrelline", "MnuImporta", false, false},
    {"MnuTVLTer", "Terceros", "MnuVetTavrelline"},
    {"MnuTVLProd", "Productos", "MnuVetTavrelline"},
    {"Mnuinv", "Saldo Inicial Inventarios", "MnuVetTavrelline"},
    {"MnuSICtb", "Saldo Inicial Contable", "MnuVetTavrelline"},
    {"MnuQuov", "Quorvantis", "MnuImporta", false},
    {"MnuQuovInv", "Saldo Inicial Inventarios", "MnuQuov"},
    {"MnuMovInv", "Movimiento Inventarios", "MnuQuov"},
    {"MnuMovCot", "Movimiento Cotizaciones/Pedidos", "MnuQuov"},
    {"MnuMovFac", "Movimiento Facturas/Remis", "MnuQuov"},
    {"MnuMovCtb", "Movimiento Contable", "MnuQuov"},
    {"MnuLumbrasca", "Lumbrasca", "MnuImporta", false, false},
    {"MnuFact", "Facturación", "MnuLumbrasca"},
    {"MnuOmbrevia", "Ombrevia", "MnuImporta", false, false},
    {"Mnuprod", "Productos", "MnuOmbrevia"},
    {"MnuSInv", "Saldo Inicial Inventarios", "MnuOmbrevia"},
    {"MnuInv", "Movimiento Inventarios", "MnuOmbrevia"},
    {"Mnufac", "Movimiento Facturación", "MnuOmbrevia"},
    {"mnuCtbOmb", "Movimiento Contable", "MnuOmbrevia"},
    {"MnuPL", "Pentaloria", "MnuImporta", false},
    {"MnuPLSInv", "Saldo Inicial Inventarios", "MnuPL"},
    {"MnuImpInv", "Movimientos Inventario", "MnuImporta"},
    {"MnuImporCtb", "Movimiento Contable", "MnuImporta"},
    {"Menu2", "Exportar Datos", "MNU-HERRA"},
    {"MnuCv", "Corvadel", "Menu2"},
    {"MnuCvContab", "Movimiento Contable", "MnuCv"},
    {"Menu1", "Facturas de Venta", "MnuCv"},
    {"Menu4", "-", "MNU-HERRA"},
    {"MnuBloq", "Bloquear Período", "MNU-HERRA"},
    {"Menu5", "-", "MNU-HERRA"},
    {"MnuCopMae", "Copiar Datos Maestros entre empresas", "MNU-HERRA"},
    {"MnuBorraTmp", "Eliminar Comprobantes Temporales de Intercambio", "MNU-HERRA"},
    {"MnuBorraCos", "Borrar Costos de Inventario 2012 (Ombrevia)", "MNU-HERRA"},
    {"MnuSql", "Sentencias SQL", "MNU-HERRA"},
    {"MnuImagen", "&Banco de Imágenes", "MNU-HERRA"},

    {"MNUAYUDA", "&Ayuda", "CfMenu1"},
    {"MnuInfoVer", "Información de Versiones", "MNUAYUDA"},
    {"MnuInfo", "&Acerca de TeskalERP", "MNUAYUDA"},
};

// Items that open or call a form, with the option codes the user must hold.
struct Orden {
  const char* item;
  const char* codigos;  // comma-separated; empty: anybody
  const char* form;
  const char* library;
  bool llamar;
};

const Orden kOrdenes[] = {
    {"MNU-MAESTRO", "1", "FRMMAE", "MASTERDESK.DLL", false},
    {"MNU-MOVCTB", "2", "FRMMOVCTB", "LEDGERDESK.DLL", false},
    {"MNU-MOVTES", "3", "FRMMOVTES", "TREASDESK.DLL", false},
    {"MNU-MOVINV", "4", "FRMINV", "STOCKDESK.DLL", false},
    {"MNU-MOVFAC", "5", "FRMVEN", "SALESDESK.DLL", false},
    {"MnuConsCtb", "C,C1", "FRMLEDGERVIEW", "LEDGERVIEW.DLL", false},
    {"MnuConsInv", "C,C3", "FRMSTOCKVIEW", "STOCKVIEW.DLL", false},
    {"MnuVerLog", "C,C5", "FRMAUDITVIEW", "AUDITVIEW.DLL", false},
    {"MnuImagen", "Y", "FRMIMAGEBANK", "IMAGEBANK.DLL", false},
    {"MnuCamTer", "Y,Y2", "FRMCAMTER", "", false},
    {"MnuCamVen", "Y,Y2", "FRMCAMVEND", "", false},
    {"mnusuc", "Y,Y2", "FRMCAMSUC", "", false},
    {"MnuCamCta", "Y,Y2", "FRMCAMCTA", "", false},
    {"MnuCamProd", "Y,Y2", "FRMCAMPROD", "", false},
    {"MnuRenum", "Y,Y2", "FRMRENUMCTB", "", false},
    {"mnumodfec", "Y,Y2", "FRMCAMFEC", "", false},
    {"MnuActiva", "Y,Y2", "FRMCAMEST", "", false},
    {"mnuhrem", "Y,Y2", "FRMHABREM", "", false},
    {"MnuCopMae", "Y", "FRMCOPMAE", "", false},
    {"MnuBorraTmp", "Y", "FRMBORTMP", "", false},
    {"MnuBloq", "Y", "FRMBLOQUEAPER", "", true},
    {"MnuCieCtb", "Y", "FRMCIERRECTB", "", true},
    {"MnuCieInv", "Y", "FRMCIERREINV", "", true},
    {"MnuSql", "Y", "FRMSQL", "", true},
    {"MnuInfo", "", "FRMACERCADE", "", true},
};

// Each import item's routine, by the item's name.
std::span<const std::pair<const char*, MNUCTB::Importacion>> importaciones() {
  static const std::pair<const char*, MNUCTB::Importacion> tabla[] = {
      {"MnuImporCtb", erp::importarMovimientoContable},
      {"MnuImpInv", erp::importarMovimientoInventario},
      {"MnuFam",
       [](forms::Form& f) { erp::importarClasesAntiguas(f, erp::ClaseProducto::Familia); }},
      {"MnuGru", [](forms::Form& f) { erp::importarClasesAntiguas(f, erp::ClaseProducto::Grupo); }},
      {"MnuSub",
       [](forms::Form& f) { erp::importarClasesAntiguas(f, erp::ClaseProducto::Subgrupo); }},
      {"MnuProd", erp::importarProductosAntiguos},
      {"MnuImpPuc", erp::importarCuentasAntiguas},
      {"MnuImpTer", erp::importarTercerosAntiguos},
      {"Mnuprod", erp::importarProductosOmbrevia},
      {"MnuSInv", erp::importarSaldoInicialOmbrevia},
      {"MnuPLSInv", erp::importarSaldoInicialPentaloria},
      {"MnuTVLProd", erp::importarProductosTavrelline},
      {"MnuTVLTer", erp::importarTercerosTavrelline},
      {"mnuCtbOmb", erp::importarComprobantesOmbrevia},
      {"MnuMovCtb", erp::importarComprobantesQuorvantis},
      {"MnuSICtb", erp::importarSaldoInicialContableTavrelline},
      {"MnuInv", erp::importarMovimientoInventarioOmbrevia},
      {"MnuMovInv", erp::importarMovimientoInventarioQuorvantis},
      {"MnuQuovInv", erp::importarSaldoInicialQuorvantis},
      {"Mnuinv", erp::importarSaldoInicialTavrelline},
      {"Mnufac", erp::importarFacturacionOmbrevia},
      {"MnuFact", erp::importarFacturacionLumbrasca},
      {"MnuMovFac", erp::importarFacturasQuorvantis},
      {"MnuMovCot", erp::importarCotizacionesQuorvantis},
  };
  return tabla;
}

}  // namespace

MNUCTB::Importacion MNUCTB::importacion(std::string_view item) {
  for (const auto& [nombre, importar] : importaciones())
    if (item == nombre) return importar;  // exact: some names differ only in case
  return nullptr;
}

void MNUCTB::declararMenu() {
  for (const Item& i : kMenu) {
    auto& m = addMenu(i.name, i.caption, i.parent);
    m.setVisible(i.visible);
    m.setEnabled(i.enabled);
  }
  menu("MNU-SALIR").setShortcut('X', forms::shift::kCtrl);
  menu("MnuConsCtb").setShortcut('C', forms::shift::kCtrl);
  menu("MnuConsInv").setShortcut('I', forms::shift::kCtrl);

  auto despejar = [this] { menuEnInicio_ = 'N'; };
  on("MNU-ARCHIVO", Event::Click, despejar);
  on("MnuConsulta", Event::Click, despejar);
  on("MNU-REPORTES", Event::Click, [this] {
    menuEnInicio_ = 'N';
    comando("R", "FrmReportes", "", false);
  });
  on("MNU-SALIR", Event::Click, [this] { close(); });
  for (const Orden& o : kOrdenes)
    on(o.item, Event::Click, [this, &o] { comando(o.codigos, o.form, o.library, o.llamar); });

  // The outside programs and the version notes.
  on("MNU-CALC", Event::Click, [this] {
    if (permitido("Y") && permitido("Y1"))
      erp::comandoCalculadora(get<forms::DataExchange>("CmDDE1"));
  });
  on("mnuKwx", Event::Click, [this] {
    if (permitido("Y") && permitido("Y2"))
      erp::comandoCorregirKwx(get<forms::DataExchange>("CmDDE1"));
  });
  on("MnuInfoVer", Event::Click, [this] { erp::comandoInfoVersiones(*this); });

  // The imports; the older system's files and the customers' submenus stay
  // hidden, their routines reached by their items' names (importacion).
  for (const auto& [item, importar] : importaciones())
    on(item, Event::Click, [this, importar] {
      if (permitido("Y") && permitido("Y3")) importar(*this);
    });
  on("MnuBorraCos", Event::Click, [this] {
    if (permitido("Y")) erp::borrarCostos2012(*this);
  });
}
