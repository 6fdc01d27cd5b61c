// FRMREPORTES: the controls as the form is designed, its event map and the
// frame every event of the map passes through.
#include "pos/reportes/frmreportes.h"

#include <exception>
#include <string_view>
#include <tuple>

#include "common/forms/db_error_message.h"
#include "common/forms/db_error_record.h"
#include "common/forms/pictures.h"
#include "common/report/report_launcher.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/tree_view.h"
#include "pos/pos_forms.h"
#include "reporting/controles_informes.h"

using namespace teskal::forms;

namespace teskal::pos::reportes {

// Builds the report form, ties its events to procedures and guards each run. The constructor
// declares the controls, then hands every row of this map to despachar, which runs one procedure
// at a time and catches what it throws. Database failures go on to reportarFallo, which decides
// from the error and the name in procedimiento_ whether the user is told. reiniciarPanel works
// apart from that path: it switches the filter groups off and restores the captions that a title
// may have changed. Several events may share one procedure, so a change to noBuscar, for one,
// reaches many controls.
const std::vector<FilaEvento>& FRMREPORTES::mapaEventos() {
  using F = FRMREPORTES;
  // Built on the first call and kept until the program ends, so the reference returned stays
  // valid. The pointers belong to the class and not to one form, which lets all instances share
  // the table.
  static const std::vector<FilaEvento> mapa = {
      {"", Event::Closed, &F::cerrar},
      {"", Event::Opened, &F::abrir},
      {"CmStatic1", Event::Click, &F::noBuscar},
      {"CmStatic2", Event::Click, &F::noBuscar},
      {"TvReportes", Event::MouseUp, &F::nada},
      {"TvReportes", Event::Click, &F::noBuscar},
      {"TvReportes", Event::NodeClick, &F::nodoClick},
      {"GrpOrden", Event::Click, &F::noBuscar},
      {"OptCodigo", Event::Click, &F::noBuscar},
      {"OptNombre", Event::Click, &F::noBuscar},
      {"GrpFechas", Event::Click, &F::noBuscar},
      {"DTPicker1", Event::Click, &F::noBuscar},
      {"DTPicker2", Event::Click, &F::noBuscar},
      {"TxtAno", Event::Click, &F::noBuscar},
      {"VsbAno", Event::Change, &F::anoChange},
      {"GrpDatos", Event::Click, &F::noBuscar},
      {"CboTipoCom", Event::Click, &F::noBuscar},
      {"AMCButton1", Event::Click, &F::generar},
      {"GrpTipTer", Event::Click, &F::noBuscar},
      {"CboTipTer", Event::Click, &F::noBuscar},
      {"ChkLinea2Mov", Event::Click, &F::noBuscar},
      {"TxtCtaIni", Event::GotFocus, &F::buscarCuentaInicial},
      {"TxtCtaIni", Event::Click, &F::buscarCuentaInicial},
      {"TxtCtaFin", Event::GotFocus, &F::buscarCuentaFinal},
      {"TxtCtaFin", Event::Click, &F::buscarCuentaFinal},
      {"TxtCtaFin", Event::Return, &F::ctaFinReturn},
      {"TxtTer", Event::GotFocus, &F::buscarTercero},
      {"TxtTer", Event::Click, &F::buscarTercero},
      {"MnuGenerar", Event::Click, &F::generarMenu},
      {"MnuBuscar", Event::Click, &F::buscarMaestro},
      {"AMCBBuscar", Event::Click, &F::buscarMaestro},
      {"VsbNivel", Event::Change, &F::nivelChange},
      // A combo box's change of selection.
      {"CboSuc", Event::SelChange, &F::sucursalChange},
  };
  return mapa;
}

namespace {

// The report procedures whose error trap ends the run silently when a table
// does not exist; the others tell it as any failure.
bool terminaSinTablas(std::string_view procedimiento) {
  // These names must match whole, while the return below takes any name that begins with the
  // treasury prefix. An empty name matches neither, so a failure outside a named report is told to
  // the user.
  for (std::string_view p :
       {"REPORTE-VEN-FISCAL", "REPORTE-VEN-REFERENCIA", "REPORTE-VEN-MARGENREF",
        "REPORTE-VEN-RESUMEN", "REPORTE-VEN-FPAGO", "REPORTE-INV-SALDOS", "REPORTE-INV-KARDEX"})
    if (procedimiento == p) return true;
  return procedimiento.starts_with("REPORTE-TES-");
}

// A table that does not exist, or a routine's own check of the year's tables
// (the receivables' balance): a year without movement tables either way.
bool sinTablas(const data::DbError& e) {
  // The second test rests on the exact text, accents and capitals included: if the routine's
  // wording changes, this one must change with it. A client-kind error with the same text does not
  // count.
  return e.status() == data::kStatusTableMissing ||
         (!e.isClientKind() && e.description() == "Año Sin Tablas de Movimiento");
}

}  // namespace

FRMREPORTES::FRMREPORTES() : PanelInformes("FrmReportes") {
  setLibrary(kLibrary);
  // The controls come before the handlers, so values set while they are declared, such as the
  // first year of VsbAno, cannot run a procedure of the map on a half-built form.
  declararControles();
  // Each handler keeps its own copy of the procedure pointer but only the address of this form, so
  // the form must stay where it is for as long as its events can arrive.
  for (const FilaEvento& fila : mapaEventos())
    on(fila.control, fila.evento,
       [this, p = fila.procedimiento](EventArgs& a) { despachar(p, a); });
}

void FRMREPORTES::despachar(void (FRMREPORTES::*procedimiento)(EventArgs&), EventArgs& a) {
  // A procedure is never entered twice: an event that arrives while one
  // waits (on a message box, say) is not answered.
  if (ocupado_) return;
  // Set before the call and held through the handlers below, so events that arrive while an error
  // message is open are dropped too. A dropped event is not queued: nothing runs it later.
  ocupado_ = true;
  try {
    (this->*procedimiento)(a);
  } catch (const data::DbError& e) {
    // Caught ahead of the general handler because reportarFallo needs the status and record of the
    // database error, where the other handler shows the text of what() alone.
    reportarFallo(e);
  } catch (const std::exception& e) {
    forms::msgBox(e.what(), common::kTituloReportes, forms::mb::kCritical);
  }
  // Cleared only after the handlers, since reportarFallo reads it to know which report failed.
  // Cleared any earlier, a year without tables would show an error for the reports meant to end
  // silently; left set, the name would carry over to the next event.
  procedimiento_.clear();
  ocupado_ = false;
}

void FRMREPORTES::reportarFallo(const data::DbError& e) {
  // Both conditions must hold. A missing table under "REPORTE-INV-KARDEX" ends with no message;
  // the same error under a name not in the list, or another error under that name, goes on to the
  // report below.
  if (sinTablas(e) && terminaSinTablas(procedimiento_)) return;
  // A failure of kind "1" names its whole error record after "-  Error No. ".
  common::reportDbErrorWithRecord({}, reporting::camposInformes().metodoError.trimmed(), e);
}

// Declares each container before the controls that name it as parent. The positions of those
// children count from the container's corner: OptCodigo at 10, 25 in GrpOrden lies at 335, 125 on
// the form.
void FRMREPORTES::declararControles() {
  reporting::declararVentana(*this);
  setSize(806, 615);
  setPosition(279, 89);

  // The two shortcuts act through the menu entries. MnuBuscar shares buscarMaestro with
  // AMCBBuscar, but MnuGenerar has generarMenu, apart from the generar of AMCButton1, so a change
  // to one way of running a report does not by itself reach the other.
  add<MenuBar>("CfMenu1");
  addMenu("MnuArchivo", "&Archivo", "CfMenu1");
  addMenu("MnuGenerar", "Generar Informe", "MnuArchivo").setShortcut(vk::kF9);
  addMenu("MnuEditar", "Editar", "CfMenu1");
  addMenu("MnuBuscar", "Buscar", "MnuEditar").setShortcut(vk::kF7);

  reporting::declararBanda(*this, false);
  auto& hoy = add<TextBox>("TxtHoy", {125, 5, 100, 30});
  hoy.setText("2023/12/13");
  hoy.setVisible(false);
  auto& nombre = add<Label>("LblNomInforme", {230, 5, 570, 30});
  nombre.setFont({"MS Shell Dlg", 15.75, true, true});
  nombre.setForeColor(0xE6E6E6);
  nombre.setTransparent(true);

  // Two backgrounds side by side: the left one spans x 15 to 305 and holds the tree, the right one
  // 315 to 800 and holds the filter groups, whose frames run from 325 to 790.
  auto& fondo = add<Shape>("CmShape1", {15, 60, 290, 545});
  fondo.setBackColor(0xE6E6E6);
  fondo.setFilled(true);
  auto& panel = add<Shape>("CmShape2", {315, 60, 485, 545});
  panel.setBackColor(0xD0D0D0);
  panel.setFilled(true);
  for (auto [n, x, w, texto] : {std::tuple{"CmStatic1", 20, 280, "Seleccione el Informe"},
                                std::tuple{"CmStatic2", 320, 465, "Parámetros"}}) {
    auto& l = add<Label>(n, {x, 65, w, 25});
    l.setCaption(texto);
    l.setFont({"MS Shell Dlg", 14.25, true});
    l.setForeColor(0x1E1E1E);
    l.setTransparent(true);
  }
  // imagelist1: 1 the report page, 2 on blue, 3 the run symbol, 4 on olive.
  auto& arbol = add<TreeView>("TvReportes", {30, 100, 255, 495});
  arbol.setImages({common::picture("informes_arbol.png"), 24, 0xC0C0C0});
  arbol.setLines(true);
  arbol.setRootLines(true);
  arbol.setIndentation(12);

  add<Frame>("GrpOrden", {325, 100, 185, 75}).setCaption("Orden de Salida");
  // One option starts chosen, so the output order has a value even if the user never touches the
  // group.
  reporting::rotuloPanel<OptionButton>(*this, "OptCodigo", {10, 25, 75, 15}, "GrpOrden", "Código")
      .setValue(true);
  reporting::rotuloPanel<OptionButton>(*this, "OptNombre", {100, 25, 75, 15}, "GrpOrden", "Nombre");
  reporting::rotuloPanel<CheckBox>(*this, "ChkExporta", {10, 40, 170, 15}, "GrpOrden",
                                   "Formato Exportable");
  auto& detallado = reporting::rotuloPanel<CheckBox>(*this, "ChkDetallado", {10, 55, 170, 15},
                                                     "GrpOrden", "Reporte Detallado");
  detallado.setToolTip("Marque si desea el informe con detalle de documentos y/ o productos");
  detallado.setValue(1);

  add<Frame>("GrpTipTer", {525, 100, 265, 55}).setCaption("Tipo de Tercero");
  reporting::listaPanel(*this, "CboTipTer", {10, 20, 215, 135}, "GrpTipTer", true, nullptr, false);

  add<Frame>("GrpFechas", {325, 185, 345, 85}).setCaption("Filtros por Fechas");
  reporting::rotuloPanel<Label>(*this, "LblAno", {10, 35, 120, 20}, "GrpFechas",
                                "Año de Movimientos");
  add<TextBox>("TxtAno", {130, 35, 40, 20}, "GrpFechas").setNumeric("9999");
  // Sits right against TxtAno, which ends at 170. The range keeps the year at four digits, as the
  // mask of the box does, and anoChange answers its changes.
  auto& vsbAno = add<ScrollBar>("VsbAno", {170, 35, 15, 20}, "GrpFechas");
  vsbAno.setVertical(true);
  vsbAno.setRange(2000, 9999);
  vsbAno.setValue(2000);
  reporting::rotuloPanel<Label>(*this, "LblFecini", {190, 25, 55, 20}, "GrpFechas", "Desde ");
  reporting::rotuloPanel<Label>(*this, "LblFecFin", {190, 50, 55, 20}, "GrpFechas", "Hasta");
  for (auto [n, y] : {std::tuple{"DTPicker1", 25}, std::tuple{"DTPicker2", 50}}) {
    auto& p = add<DatePicker>(n, {245, y, 95, 20}, "GrpFechas");
    p.setFormat("yyyy/MM/dd");
    p.setRange({1601, 1, 1}, {9999, 12, 31});
  }

  add<Frame>("GrpNivel", {675, 185, 115, 85}).setCaption("Nivel de Cuenta");
  reporting::declararNivelCuenta(*this);

  // One row of label and field every 20 units; labels at 10, fields at 140.
  const char* d = "GrpDatos";
  add<Frame>(d, {325, 280, 465, 315}).setCaption("Filtros por Datos");
  reporting::rotuloPanel<Label>(*this, "LblTipoCom", {10, 25, 130, 20}, d, "Tipo de Comprobante");
  reporting::listaPanel(*this, "CboTipoCom", {140, 25, 315, 121}, d, true, nullptr, false);
  reporting::rotuloPanel<CheckBox>(*this, "ChkLinea2Mov", {140, 50, 195, 20}, d,
                                   "Incluye Línea 2 de Movimiento");
  reporting::rotuloPanel<Label>(*this, "LblCtaIni", {10, 70, 130, 20}, d, "Cuenta Incial");
  // No length limit: the reports read the accounts' first 20 characters.
  reporting::cajaPanel(*this, "TxtCtaIni", {140, 70, 100, 20}, d, "1", 0);
  reporting::rotuloPanel<Label>(*this, "LblCtaFin", {255, 70, 90, 20}, d, "Cuenta Final");
  // Twenty nines fill the 20 characters the reports read, so no account of digits sorts above this
  // default upper end.
  reporting::cajaPanel(*this, "TxtCtaFin", {345, 70, 100, 20}, d, "99999999999999999999", 0);
  reporting::rotuloPanel<Label>(*this, "LblTer", {10, 90, 130, 20}, d, "Tercero(s)");
  reporting::cajaPanel(*this, "TxtTer", {140, 90, 310, 20}, d, "", 0)
      .setToolTip("Digite el ID del tercero a consultar; para más de un ID, separe con , (coma)");
  struct FiltroPanel {
    const char* etiqueta;
    const char* caption;
    const char* combo;
    const char* tip;
  };
  int y = 110;
  // The order of this list is the order on the panel. Rows start at 110 and step by 20, which puts
  // Sucursal at 110, Centro de Costos at 130 and Producto, the ninth, at 270.
  for (const FiltroPanel& f :
       {FiltroPanel{"LblSuc", "Sucursal", "CboSuc",
                    "Seleccione la sucursal para filtrar el informe solicitado"},
        FiltroPanel{"LblCen", "Centro de Costos", "CboCen",
                    "Seleccione el centro de costos para filtrar el informe solicitado"},
        FiltroPanel{"LblProy", "Proyecto", "CboProy",
                    "Seleccione el proyecto para filtrar el informe solicitado"},
        FiltroPanel{"LblVen", "Vendedor", "CboVen",
                    "Seleccione el vendedor para filtrar el informe solicitado"},
        FiltroPanel{"LblZon", "Zona", "CboZon",
                    "Seleccione la zona para filtrar el informe solicitado"},
        FiltroPanel{"LblFam", "Familia", "CboFam",
                    "Seleccione la familia de productos para filtrar el informe solicitado"},
        FiltroPanel{"LblGru", "Grupo", "CboGru",
                    "Seleccione el grupo de productos para filtrar el informe solicitado"},
        FiltroPanel{"LblSub", "SubGrupo", "CboSub",
                    "Seleccione el Subgrupo de productos para filtrar el informe solicitado"},
        FiltroPanel{"LblProd", "Producto", "CboProd",
                    "Seleccione un producto para filtrar el informe"}}) {
    // Compared as string_view because combo is a plain pointer, and == between two of those would
    // compare addresses instead of text.
    const bool producto = std::string_view(f.combo) == "CboProd";
    reporting::rotuloPanel<Label>(*this, f.etiqueta, {10, y, 130, 20}, d, f.caption);
    // The product list sits 5 units below its label's row, at 275. The branch list is 270 wide
    // instead of 315, so it ends at 410, exactly where ChkDSuc begins on the same row.
    reporting::listaPanel(
        *this, f.combo,
        {140, producto ? y + 5 : y, std::string_view(f.combo) == "CboSuc" ? 270 : 315, 150}, d,
        true, f.tip, false);
    y += 20;
  }
  label("LblProd").setToolTip("Seleccione un Producto para la consulta");
  reporting::rotuloPanel<CheckBox>(*this, "ChkDSuc", {410, 110, 50, 20}, d, "Discr")
      .setToolTip("Marque si desea discriminar la sucursal en el informe");

  // Until the first title is chosen the panel stays as designed: every group
  // usable, only the kind of third party hidden.
  for (const char* c : {"GrpTipTer", "CboTipTer"}) control(c).setVisible(false);
}

// Takes the panel back to a state with nothing usable, from which a title enables what it needs.
// Only enabling, visibility and two captions change: accounts, dates and selections already
// entered stay as they were.
void FRMREPORTES::reiniciarPanel() {
  for (const char* g : {"GrpOrden", "GrpTipTer", "GrpFechas", "GrpNivel", "GrpDatos"}) {
    // The frame and its children are switched off separately, so enabling a group again takes both
    // the frame and each control wanted inside it.
    control(g).setEnabled(false);
    for (Control* c : childrenOf(&control(g))) c->setEnabled(false);
  }
  // The kind of third party shows only for the titles that offer it.
  for (const char* c : {"GrpTipTer", "CboTipTer"}) control(c).setVisible(false);
  // The year's caption a section gave ("Año del PUC") lasts until the next title.
  label("LblAno").setCaption("Año de Movimientos");
  // "Consolidar Bodegas" lasts while the stock balance is the chosen title.
  check("ChkDetallado").setCaption("Reporte Detallado");
}

}  // namespace teskal::pos::reportes
