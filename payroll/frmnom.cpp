#include "payroll/frmnom.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/forms/pictures.h"
#include "common/records/lookup_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/permiso_opcion.h"
#include "common/session/session_records.h"
#include "payroll/payroll_records.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"
#include "platform/records/fields.h"

namespace teskal::payroll {

using namespace forms;

namespace {

constexpr const char* kValidaProceso = "TeskalERP - Valida Proceso";
constexpr int kTeal = 0x008080;
constexpr int kBlanco = 0xFFFFFF;

struct BotonLateral {
  const char* nombre;
  int y;
  const char* titulo;
  const char* ayuda;
};
constexpr BotonLateral kLaterales[] = {
    {"AMCNOMLEG", 96, "Datos Oficiales Nómina", "Parámetros legales fijos"},
    {"AMCNOMCEN", 134, "Centros de Costo/Ctb",
     "Políticas de contabilización según centros de costo"},
    {"AMCNOMCONC", 172, "Conceptos de Nómina", "Conceptos de pago y/o descuento en nómina"},
    {"AMCNOMEMP", 210, "Empleados", "Maestro de Empleados"},
    {"AMCNOVEDAD", 249, "Mantener Novedades", "Mantener Novedades"},
    {"AMCLIQNOM", 287, "Liquidar Nómina", "Liquidación Nómina"},
    {"AMCLIQAPOR", 325, "Provisiones y Aportes", "Liquidación Provisiones y Aportes Parafiscales"},
    {"AMCNOMFE", 363, "Nómina Electrónica", "Nómina electrónica"},
    {"AMCLIQCTO", 487, "Liquidación Contrato Laboral", "Liquidación Contrato Laboral"},
};

// The payroll's rights, asked in this order of every user of kind "U": each
// refusal disables its side button (if any) and the new-record controls.
// The payroll's own codes (module "7"): the two-character codes of other
// modules ("17" is the masters' inventory voucher types) are theirs.
struct Derecho {
  const char* opcion;
  const char* item;
  const char* boton;  // nullptr: only the new-record controls
};
constexpr Derecho kDerechos[] = {
    {"71", " ", "AMCNOMLEG"}, {"72", " ", "AMCNOMCEN"},  {"73", " ", "AMCNOMCONC"},
    {"74", " ", "AMCNOMEMP"}, {"75", " ", "AMCNOVEDAD"}, {"76", " ", "AMCLIQNOM"},
    {"76", "1", nullptr},
};

}  // namespace

FRMNOM::FRMNOM() : Form("FRMNOM") {
  setCaption("Nómina");
  setIcon("ICOVEN");
  setSize(1468, 693);
  setResizable(false);

  add<MenuBar>("CfMenu1");
  addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  addMenu("MNU-NUEVO", "&Nuevo", "MNU-ARCHIVO").setShortcut('O', shift::kCtrl);
  addMenu("Separator1", "-", "MNU-ARCHIVO");
  addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO").setShortcut('X', shift::kCtrl);
  addMenu("MNU-EDITAR", "&Editar", "CfMenu1");
  addMenu("MNU-BORRAR", "&Borrar Registro", "MNU-EDITAR").setShortcut(46);
  addMenu("MnuRep", "Reportes", "CfMenu1");
  addMenu("mnuRepNov", "Novedades", "MnuRep");
  addMenu("mnuRepPres", "Préstamos", "MnuRep").setVisible(false);
  addMenu("mnuRepAho", "Ahorros", "MnuRep").setVisible(false);
  addMenu("mnuRepInca", "Incapacidades", "MnuRep");
  addMenu("mnuRepCert", "Certificado de Ingresos y Retenciones", "MnuRep");
  // The tools menu holds one item with no caption and no action: the working
  // calendar and the concept editor are opened by their form names.
  addMenu("mnuHerra", "Herramientas", "CfMenu1");
  addMenu("Menu1", "", "mnuHerra");

  // Item names that repeat across the pop-up menus carry their menu in front
  // after the first (PopupImpappf.MnuCtbNom beside MnuCtbNom of PopupImpLiq).
  addMenu("PopupImpLiq", "PopupImpLiq");
  addMenu("mnuLiquidar", "Generar Liquidación de Nómina", "PopupImpLiq");
  addMenu("Menu2", "-", "PopupImpLiq");
  addMenu("lImpComp", "Imprimir &Comprobantes de Pago", "PopupImpLiq");
  addMenu("mnuPdf", "Enviar Comprobantes de Pago al Correo", "PopupImpLiq");
  addMenu("lImpPlanilla", "Imprimir &Planilla de Nómina", "PopupImpLiq");
  addMenu("MnuImpPag", "Imprimir Resumen de Pagos", "PopupImpLiq");
  addMenu("MnuDetNom", "Imprimir Detalle de Conceptos", "PopupImpLiq");
  addMenu("Menu3", "-", "PopupImpLiq");
  addMenu("MnuCtbNom", "Contabilizar Nómina", "PopupImpLiq");
  addMenu("mnucontabcomp", "Contabilizar Pago de Nómina", "PopupImpLiq");
  addMenu("Menu4", "-", "PopupImpLiq");
  addMenu("MnuCtbPAP", "Liquidar Provisiones y Aportes", "PopupImpLiq");
  addMenu("Sep2", "-", "PopupImpLiq");
  addMenu("mnuGenElec", "Generar Nómina Electrónica", "PopupImpLiq").setVisible(false);
  addMenu("MnuBorLiq", "&Borrar Liquidación", "PopupImpLiq");

  addMenu("PopupImpLiqFe", "PopupImpLiqFe");
  addMenu("mnuconsol", "Consolidar Nóminas", "PopupImpLiqFe");
  addMenu("PopupImpLiqFe.Menu1", "-", "PopupImpLiqFe");
  addMenu("PopupImpLiqFe.mnuGenElec", "Generar Nómina Electrónica", "PopupImpLiqFe");

  addMenu("PopupImpEmpl", "PopupImpEmpl");
  addMenu("lImpListaEmp1", "Imprimir Listado de Empleados Completo", "PopupImpEmpl");
  addMenu("lImpListaEmp2", "Imprimir &Listado de Empleados Activos", "PopupImpEmpl");
  addMenu("IImpHojaVida", "Imprimir Hoja de Vida Empleado", "PopupImpEmpl").setVisible(false);

  addMenu("PopupImpappf", "PopupImpappf");
  addMenu("lImpRes", "Imprimir Informe &Resumido", "PopupImpappf");
  addMenu("ImpDet", "Imprimir Informe &Detallado", "PopupImpappf");
  addMenu("Sep1", "-", "PopupImpappf");
  addMenu("PopupImpappf.MnuCtbNom", "&Contabilizar Provisiones y Aportes", "PopupImpappf");

  addMenu("PopupTab2", "PopupTab2");
  addMenu("modComp", "&Modificar Comprobante de Pago", "PopupTab2");
  addMenu("mnuimpcp", "Imprimir Comprobante de Pago", "PopupTab2");
  addMenu("PopupTab2.mnuPdf", "Enviar Comprobante de Pago al Correo", "PopupTab2");
  addMenu("PopupTab2.Menu1", "-", "PopupTab2");
  addMenu("mnufeaj", "Generar nómina electronica de ajuste (V1)", "PopupTab2");

  // Focus order as the form is built: the text boxes first.
  auto& hoy = add<TextBox>("TxtHoy", {690, 40, 100, 18});
  hoy.setDateMode(true);
  hoy.setDateFormats("dd/MM/yyyy", "yyyyMMdd");
  hoy.setVisible(false);
  add<TextBox>("TxtId", {690, 21, 100, 17});
  add<TextBox>("TxtOrigen", {689, 1, 102, 18}).setVisible(false);
  auto& nuevo = add<PictureButton>("CMD-NUEVO", {8, 8, 48, 48});
  nuevo.setPictures(common::picture("nuevo.png"));
  nuevo.setToolTip("Adicionar Nuevo Comprobante");
  auto& imprimir = add<PictureButton>("CMD-IMPRIMIR", {60, 8, 48, 48});
  imprimir.setPictures(common::picture("imprimir.png"));
  imprimir.setToolTip("Imprimir planilla de liquidación de nómina");
  imprimir.setVisible(false);
  const auto lateral = [&](const BotonLateral& b) {
    auto& boton = add<PictureButton>(b.nombre, {7, b.y, 174, 38});
    boton.setCaption(b.titulo);
    boton.setToolTip(b.ayuda);
    boton.setBackColor(kTeal);
    boton.setForeColor(kBlanco);
  };
  // The contract's button takes the focus after TABMOV.
  const auto contrato = std::string_view("AMCLIQCTO");
  for (const BotonLateral& b : kLaterales)
    if (b.nombre != contrato) lateral(b);

  auto& bloqueado = add<Label>("LblBloqueado", {309, 8, 332, 47});
  bloqueado.setCaption("PERIODO BLOQUEADO");
  bloqueado.setAlignment(Align::Center);
  bloqueado.setFont({"Arial", 14, true});
  bloqueado.setVisible(false);
  auto& titulo = add<Label>("LBL-MAE", {184, 62, 603, 29});
  titulo.setCaption("DATOS OFICIALES NOMINA");
  titulo.setAlignment(Align::Center);
  titulo.setFont({"Arial", 14, true});

  for (const char* nombre : {"TABMOV", "TABMOV1"}) {
    const bool detalle = std::string(nombre) == "TABMOV1";
    auto& g = add<Grid>(nombre, detalle ? Rect{812, 7, 648, 677} : Rect{189, 93, 604, 557});
    g.setRows(2);
    g.setCols(1);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setHeader(0, "Fila");
    g.setColWidth(0, 495);
    g.setSelectionMode(Grid::SelectionMode::ByRow);
    if (detalle) {
      g.setVisible(false);
      continue;
    }
    for (const BotonLateral& b : kLaterales)
      if (b.nombre == contrato) lateral(b);
    button("AMCLIQCTO").setVisible(false);
  }
  auto& estado = add<Label>("lblestadoproc", {230, 195, 499, 35});
  estado.setCaption("Procesando");
  estado.setAlignment(Align::Center);
  estado.setFont({"Arial", 14, true});
  estado.setVisible(false);
  // No window: starts the report program on a report's data file.
  auto& dde = add<DataExchange>("CmDDE1");
  dde.setFormat("CF_UNICODETEXT");
  dde.setVisible(false);
  auto& mensaje = add<Label>("txtMensaje", {451, 570, 170, 19});
  mensaje.setAlignment(Align::Center);
  mensaje.setForeColor(0xFFD700);
  add<Label>("LblRegistros", {177, 665, 125, 20}).setCaption("Registros en la Lista");
  auto& registros = add<Label>("TxtRegistros", {305, 665, 102, 20});
  registros.setAlignment(Align::Right);
  registros.setNumeric("ZZZ,ZZZ,ZZZ,ZZ9");
  registros.setForeColor(0xFF8C00);
  auto& separa = add<Shape>("separa", {797, 0, 9, 691});
  separa.setFilled(true);
  separa.setBackColor(kTeal);
  separa.setBorderColor(kTeal);

  // The dispatch table: one procedure per bound pair of control and event.
  bindEvent("", Event::Opened, &FRMNOM::abrir);
  on(Event::Closed, &FRMNOM::cerrar);  // closes the connection whatever else runs
  bindEvent("", Event::Activated, &FRMNOM::reactivar);
  bindEvent("MNU-NUEVO", Event::Click, &FRMNOM::mnuNuevo);
  bindEvent("MNU-BORRAR", Event::Click, [] {});
  bindEvent("mnuRepNov", Event::Click, &FRMNOM::mnuRepNov);
  bindEvent("mnuRepInca", Event::Click, &FRMNOM::mnuRepInca);
  bindEvent("mnuRepCert", Event::Click, &FRMNOM::mnuRepCert);
  bindEvent("CMD-NUEVO", Event::Click, &FRMNOM::cmdNuevo);
  bindEvent("CMD-IMPRIMIR", Event::Click, &FRMNOM::cmdImprimir);
  bindEvent("AMCNOMLEG", Event::Click, &FRMNOM::amcLeg);
  bindEvent("AMCNOMCEN", Event::Click, &FRMNOM::amcCen);
  bindEvent("AMCNOMCONC", Event::Click, &FRMNOM::amcConc);
  bindEvent("AMCNOMEMP", Event::Click, &FRMNOM::amcEmp);
  bindEvent("AMCNOVEDAD", Event::Click, &FRMNOM::amcNovedad);
  bindEvent("AMCLIQNOM", Event::Click, &FRMNOM::amcLiqNom);
  bindEvent("AMCLIQAPOR", Event::Click, &FRMNOM::amcLiqApor);
  bindEvent("AMCNOMFE", Event::Click, &FRMNOM::amcNomFe);
  bindEvent("TABMOV", Event::RowColChange, &FRMNOM::tabmovRowChange);
  bindEvent("TABMOV", Event::Click, &FRMNOM::tabmovClick);
  bindEvent("TABMOV", Event::DblClick, &FRMNOM::MODIFICAR_REGISTRO);
  bindEvent("TABMOV", Event::KeyUp, &FRMNOM::tabmovKeyUp);
  bindEvent("TABMOV", Event::MouseUp, &FRMNOM::tabmovMouseUp);
  bindEvent("TABMOV1", Event::MouseUp, &FRMNOM::tabmov1MouseUp);
  bindEvent("mnuLiquidar", Event::Click, &FRMNOM::mnuLiquidar);
  bindEvent("lImpComp", Event::Click, &FRMNOM::lImpComp);
  bindEvent("mnuPdf", Event::Click, &FRMNOM::mnuPdfLiq);
  bindEvent("lImpPlanilla", Event::Click, [this] { soloConId(&FRMNOM::IMPRIMIR_PLANILLA); });
  // The payment sheet's call names the settlement alone: one of the company,
  // whichever list left its id.
  bindEvent("MnuImpPag", Event::Click, [this] {
    if (liquidacionDeLaEmpresa()) IMPRIMIR_PLAPAGO();
  });
  // The detail by concept asks only for an id: its procedure keeps to the
  // company, and an id no settlement has prints no body.
  bindEvent("MnuDetNom", Event::Click, [this] { soloConId(&FRMNOM::IMPRIMIR_DETCONC); });
  bindEvent("MnuCtbNom", Event::Click,
            [this] { soloConLiquidacion(&FRMNOM::CONTABILIZAR_NOMINA); });
  bindEvent("mnucontabcomp", Event::Click, &FRMNOM::mnucontabcomp);
  bindEvent("MnuCtbPAP", Event::Click, [this] { soloConLiquidacion(&FRMNOM::LIQUIDAR_APORTES); });
  bindEvent("mnuGenElec", Event::Click, &FRMNOM::mnuGenElecLiq);
  bindEvent("MnuBorLiq", Event::Click, &FRMNOM::mnuBorLiq);
  bindEvent("ImpDet", Event::Click, [this] { soloConId(&FRMNOM::IMPRIMIR_APPFDET); });
  bindEvent("lImpRes", Event::Click, [this] { soloConId(&FRMNOM::IMPRIMIR_APPFRES); });
  bindEvent("PopupImpappf.MnuCtbNom", Event::Click,
            [this] { soloConLiquidacion(&FRMNOM::CONTABILIZAR_APPF); });
  bindEvent("lImpListaEmp2", Event::Click, &FRMNOM::lImpListaEmp2);
  bindEvent("lImpListaEmp1", Event::Click, &FRMNOM::lImpListaEmp1);
  bindEvent("PopupImpLiqFe.mnuGenElec", Event::Click, &FRMNOM::mnuGenElecFe);
  bindEvent("mnuconsol", Event::Click, &FRMNOM::mnuconsol);
  bindEvent("modComp", Event::Click, &FRMNOM::modComp);
  bindEvent("mnuimpcp", Event::Click, &FRMNOM::mnuimpcp);
  bindEvent("PopupTab2.mnuPdf", Event::Click, &FRMNOM::mnuPdfTab2);
  bindEvent("mnufeaj", Event::Click, &FRMNOM::mnufeaj);
}

void FRMNOM::bindEvent(const char* control, Event e, std::function<void()> fn) {
  on(control, e, [this, fn = std::move(fn)] {
    if (ocupado_) return;
    ocupado_ = true;
    struct Libre {
      bool& b;
      ~Libre() { b = false; }
    } libre{ocupado_};
    fn();
  });
}

void FRMNOM::bindEvent(const char* control, Event e, void (FRMNOM::*fn)()) {
  bindEvent(control, e, std::function<void()>([this, fn] { (this->*fn)(); }));
}

void FRMNOM::bindEvent(const char* control, Event e, void (FRMNOM::*fn)(EventArgs&)) {
  on(control, e, [this, fn](EventArgs& a) {
    if (ocupado_) return;
    ocupado_ = true;
    struct Libre {
      bool& b;
      ~Libre() { b = false; }
    } libre{ocupado_};
    (this->*fn)(a);
  });
}

// The item chosen in a pop-up menu runs its own procedure while the menu
// shows: the procedure that shows a menu ends there and lets it through.
void FRMNOM::mostrarMenu(const char* nombre) {
  ocupado_ = false;
  popupMenu(nombre);
}

// The administrator (kind "A") is asked nothing; every other kind but "U"
// keeps every option too. A rights class that cannot be made, or that fails
// when asked, refuses the right asked.
void FRMNOM::abrir() {
  empresa_ = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  if (!common::abrirConexion(*this, conexion_)) return;
  if (linkageUsuario().tipo == "U") {
    for (const Derecho& d : kDerechos) {
      if (common::permisoDeOpcion(d.opcion, d.item)) continue;
      if (d.boton) button(d.boton).setEnabled(false);
      button("CMD-NUEVO").setEnabled(false);
      menu("MNU-NUEVO").setEnabled(false);
      menu("MNU-BORRAR").setEnabled(false);
    }
  }
  tab_ = "LEG";
  MOSTRAR_OFICIALES();
}

void FRMNOM::cerrar() { conexion_.close(); }

// A form called from here has closed: the masters and the settlements are
// read again; the novelty batches, the provisions and the electronic
// documents stay as shown until their button is clicked.
void FRMNOM::reactivar() {
  if (tab_ == "LEG" || tab_ == "CEN" || tab_ == "CON" || tab_ == "EMP" || tab_ == "LIQ")
    mostrarLista();
}

// The new-record request the master and settlement forms open empty on.
void FRMNOM::pedirNuevo() {
  auto& enviar = variablesAEnviar();
  enviar.modo = "N";
  enviar.codigo = "";
  enviar.ano = 0;
}

void FRMNOM::mnuNuevo() {
  if (tab_ != "LEG") return;
  pedirNuevo();
  common::callForm(*this, "FRMOFI");
}

void FRMNOM::cmdNuevo() {
  static constexpr std::pair<const char*, const char*> kFormas[] = {
      {"LEG", "FRMOFI"},     {"CEN", "FRMCEN"},  {"CON", "FRMCONC"},  {"EMP", "FRMEMPL"},
      {"LIQ", "FRMLIQUIDA"}, {"NOV", "FRMNOVE"}, {"NFE", "FRMSELFE"},
  };
  for (const auto& [tab, forma] : kFormas)
    if (tab_ == tab) {
      pedirNuevo();
      common::callForm(*this, forma);
    }
}

void FRMNOM::cmdImprimir() { mostrarMenu("PopupImpLiq"); }

void FRMNOM::amcLeg() { pestana("LEG", "DATOS OFICIALES NOMINA", false); }
void FRMNOM::amcCen() { pestana("CEN", "CENTROS DE COSTO Y CUENTAS CONTABLES NOMINA", false); }
void FRMNOM::amcConc() { pestana("CON", "CONCEPTOS DE PAGOS Y DESCUENTOS", false); }
void FRMNOM::amcEmp() { pestana("EMP", "MAESTRO DE EMPLEADOS", false); }
void FRMNOM::amcNovedad() { pestana("NOV", "MANTENIMIENTO DE NOVEDADES", false); }
void FRMNOM::amcLiqNom() { pestana("LIQ", "LIQUIDACIONES DE NÓMINA", true); }
void FRMNOM::amcLiqApor() {
  pestana("APP", "LIQUIDACIONES DE PROVISIONES y APORTES PARAFISCALES", false);
}
void FRMNOM::amcNomFe() { pestana("NFE", "NÓMINA ELECTRÓNICA", true); }

void FRMNOM::tabmovRowChange() { seleccionar(false); }

void FRMNOM::tabmovClick() {
  const auto& g = grid("TABMOV");
  if (cargando_ || g.row() <= 0 || g.row() >= g.rows()) return;
  text("TxtId").setText(g.textMatrix(g.row(), 0));
  seleccionar(tab_ == "LIQ" || tab_ == "NFE");
}

// The key deletes only a settlement chosen in the list as it now stands: a
// key left by another list, or by the list before it was filled again, is
// no row the user sees.
void FRMNOM::tabmovKeyUp(EventArgs& a) {
  if (a.keyCode == 46 && tab_ == "LIQ" && liqElegida_) mnuBorLiq();
}

void FRMNOM::tabmovMouseUp(EventArgs& a) {
  if (a.button != mouse::kRight) return;
  static constexpr std::pair<const char*, const char*> kMenus[] = {{"LIQ", "PopupImpLiq"},
                                                                   {"APP", "PopupImpappf"},
                                                                   {"EMP", "PopupImpEmpl"},
                                                                   {"NFE", "PopupImpLiqFe"}};
  for (const auto& [tab, popup] : kMenus)
    if (tab_ == tab) mostrarMenu(popup);
}

void FRMNOM::tabmov1MouseUp(EventArgs& a) {
  if (a.button == mouse::kRight && (tab_ == "LIQ" || tab_ == "NFE")) mostrarMenu("PopupTab2");
}

// The settlement actions act only on a settlement of the company.
void FRMNOM::soloConLiquidacion(void (FRMNOM::*fn)()) {
  if (liquidacionElegida()) (this->*fn)();
}

// The reports that name the company themselves ask only for an id in TxtId.
void FRMNOM::soloConId(void (FRMNOM::*fn)()) {
  if (text("TxtId").text().find_first_not_of(' ') != std::string::npos) (this->*fn)();
}

void FRMNOM::mnuLiquidar() {
  pedirNuevo();
  common::callForm(*this, "FRMLIQUIDA");
}

void FRMNOM::lImpComp() {
  if (text("TxtId").text().find_first_not_of(' ') == std::string::npos) return;
  linkageModPago().empleado = 0;
  linkageNomCentro().centro.clear();
  // A dialog that cannot be called has been told, and ends the handler.
  if (!common::callForm(*this, "FRMPIDECEN")) return;
  IMPRIMIR_COMPROPAGO();
}

void FRMNOM::mnuPdfLiq() {
  if (text("TxtId").text().find_first_not_of(' ') == std::string::npos) return;
  linkageModPago().empleado = 0;
  linkageNomCentro().centro.clear();
  if (!common::callForm(*this, "FRMPIDECEN")) return;
  EMAIL_COMPROPAGO();
}

void FRMNOM::mnuBorLiq() {
  if (text("TxtId").text().find_first_not_of(' ') == std::string::npos || !claveDeLiquidacion())
    return;
  if (electronicaSel_ == 1) {
    msgBox("Comprobante con Nómina Electrónica, NO se puede eliminar", kValidaProceso,
           mb::kInformation);
    return;
  }
  BORRAR_NOMINA();
  MOSTRAR_LIQUIDACIONES();
}

void FRMNOM::mnucontabcomp() {
  const auto l = liquidacionElegida();
  if (!l) return;
  linkageLiquidacion().liquidacion = l->id;
  linkageLiquidacion().ano = l->ano;
  common::callForm(*this, "FRMPAGONOM");
}

void FRMNOM::mnuconsol() { common::callForm(*this, "FRMSELFE"); }

std::optional<Decimal> FRMNOM::empleadoElegido() {
  const auto& detalle = grid("TABMOV1");
  if (detalle.row() <= 0 || detalle.row() >= detalle.rows()) return std::nullopt;
  return detalle.value(detalle.row(), 0);
}

void FRMNOM::modComp() {
  const auto empleado = empleadoElegido();
  const auto l = empleado ? liquidacionElegida() : std::nullopt;
  if (!l) return;
  linkageModPago().liquidacion = l->id;
  linkageModPago().empleado = *empleado;
  // The payslips grid keeps what it showed: a click on the settlement reads it again.
  common::callForm(*this, "FRMMODLIQ");
}

void FRMNOM::mnuimpcp() {
  const auto empleado = empleadoElegido();
  if (!empleado) return;
  linkageModPago().empleado = *empleado;
  linkageNomCentro().centro.clear();
  IMPRIMIR_COMPROPAGO();
}

void FRMNOM::mnuPdfTab2() {
  const auto empleado = empleadoElegido();
  if (!empleado) return;
  linkageModPago().empleado = *empleado;
  linkageNomCentro().centro.clear();
  EMAIL_COMPROPAGO();
}

void FRMNOM::lImpListaEmp2() {
  filtroEmpleados_ = "Activos";
  IMPRIMIR_LISTA_EMP1();
}

void FRMNOM::lImpListaEmp1() {
  filtroEmpleados_.clear();
  IMPRIMIR_LISTA_EMP1();
}

void FRMNOM::mnuRepNov() {
  auto& periodo = lkRepNom();
  periodo.ano = 0;
  periodo.frecuencia.clear();
  periodo.periodo = 0;
  if (!common::callForm(*this, "FrmSelPer")) return;
  REPORTE_NOVEDADES();
}

void FRMNOM::mnuRepInca() { REPORTE_INCAPACIDADES(); }

// The yearly certificate of one employee: the year-and-id dialog answers
// only when accepted, over the zeros set here.
void FRMNOM::mnuRepCert() {
  auto& pedido = linkageAceptarAnonit();
  pedido.ano = 0;
  pedido.nit = 0;
  if (!common::callForm(*this, "FRMACEPTARANONIT")) return;
  if (pedido.ano.value() == 0) return;
  REPORTE_CERTIFICADOS();
}

}  // namespace teskal::payroll
