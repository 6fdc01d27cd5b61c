#include "treasury/captura_pago.h"

#include "common/abrir_conexion.h"
#include "common/cabecera_captura.h"
#include "common/comprobante_contable.h"
#include "common/menu_captura.h"
#include "common/session_records.h"
#include "common/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "treasury/frmrdc_textos.h"
#include "treasury/tipos_tesoreria.h"
#include "treasury/treasury_records.h"

namespace teskal::treasury {

using namespace forms;
using common::sinBlancosFinales;

namespace {

struct ColumnaPago {
  const char* titulo;
  int ancho;
  Align alineacion;
};
constexpr ColumnaPago kColumnasPago[] = {{"Fila", 400, Align::Right},
                                         {"Cuenta", 1200, Align::Left},
                                         {"Tercero", 1200, Align::Right},
                                         {"Suc.", 600, Align::Left},
                                         {"Cen.C.", 600, Align::Left},
                                         {"Proy.", 600, Align::Left},
                                         {"Doc Ctrl", 1800, Align::Left},
                                         {"Base", 1500, Align::Right},
                                         {"%", 700, Align::Right},
                                         {"Valor", 1800, Align::Right},
                                         {"Concepto o Comentarios del registro", 5000, Align::Left},
                                         {"ID Tmp", 1500, Align::Right},
                                         {"DC", 300, Align::Right},
                                         {"BP", 300, Align::Right},
                                         {"BC", 300, Align::Right},
                                         {"ID Det", 1500, Align::Right}};
constexpr const char* kTotalesPago[] = {"SubTotal", "R/fte Renta", "R/Fte IVA", "R/Fte ICA",
                                        "Total a Pagar"};

}  // namespace

CapturaPago::CapturaPago(std::string nombre, const char* modulo, const char* concepto,
                         const Textos& textos)
    : CapturaTesoreria(std::move(nombre), modulo, Lado::Debito, concepto),
      modulo_(modulo),
      textos_(textos) {}

void CapturaPago::menus() {
  common::menuCaptura(*this, common::CopiasCaptura::AnteriorYCabecera).setShortcut(vk::kF7);
}

void CapturaPago::controlesIdentificacion() {
  add<CommandButton>("CMD-SALVAR", {5, 4, 110, 30}).setToolTip("Actualizar Tablas");
  button("CMD-SALVAR").setCaption("Actualizar Tablas");

  add<Label>("CmStatic1", {5, 40, 400, 17}).setCaption("Identificación del Comprobante");
  add<Label>("LBL-COM", {5, 62, 85, 17}).setCaption("Comprobante");
  add<ComboBox>("CboCom", {90, 59, 330, 21});
  add<Label>("LBL-NUM", {430, 62, 50, 17}).setCaption("Número");
  add<TextBox>("TxtNum", {480, 59, 130, 21}).setMaxLength(20);
  add<CheckBox>("ChkNumAuto", {615, 60, 110, 19}).setCaption("Numera Autom.");
  add<Label>("LBL-FEC", {735, 62, 40, 17}).setCaption("Fecha");
  add<Label>("LBL-ANO", {780, 42, 40, 17}).setCaption("Año");
  add<Label>("LBL-MES", {830, 42, 30, 17}).setCaption("Mes");
  add<Label>("LBL-DIA", {870, 42, 30, 17}).setCaption("Día");
  add<TextBox>("TXTANO", {780, 59, 45, 21}).setNumeric("9999");
  add<TextBox>("TXTMES", {830, 59, 35, 21}).setNumeric("99");
  add<TextBox>("TXTDIA", {870, 59, 35, 21}).setNumeric("99");

  add<Label>("CmStatic2", {5, 88, 400, 17}).setCaption("Información General");
  add<Label>("LBL-RECDE", {5, 110, 85, 17}).setCaption(textos_.tercero);
  add<TextBox>("TxtRecDe", {90, 107, 130, 21}).setNumeric("ZZZZZ,ZZZ,ZZZ,ZZ9");
  add<Label>("LblNomRecDe", {225, 110, 300, 17});
}

void CapturaPago::controlesDetalle() {
  add<Label>("CmStatic3", {5, 160, 400, 17}).setCaption("Detalle del Pago");
  const struct {
    const char* etiqueta;
    const char* texto;
    int izquierda, ancho;
  } campos[] = {{"LBL-CTA1", "Cuenta", 5, 130},   {"LBL-TER", "Tercero", 140, 120},
                {"LBL-SUC", "Suc.", 265, 50},     {"LBL-CEN", "Cen.C.", 320, 50},
                {"LBL-PROY", "Proy.", 375, 80},   {"LBL-DOC", "Doc Ctrl", 460, 170},
                {"LBL-BPBASE", "Base", 635, 100}, {"LBL-BPPOR", "%", 740, 55},
                {"LBL-VALOR", "Valor", 800, 135}};
  for (const auto& c : campos)
    add<Label>(c.etiqueta, {c.izquierda, 180, c.ancho, 15}).setCaption(c.texto);
  add<TextBox>("TxtCta", {5, 197, 130, 21}).setMaxLength(20);
  add<TextBox>("TxtTer", {140, 197, 120, 21}).setNumeric("zzzzzzzzzzzzz9");
  add<TextBox>("TxtSuc", {265, 197, 50, 21}).setMaxLength(5);
  add<TextBox>("TxtCen", {320, 197, 50, 21}).setMaxLength(5);
  add<TextBox>("TxtProy", {375, 197, 80, 21}).setMaxLength(5);
  add<TextBox>("TxtDocCtr", {460, 197, 170, 21}).setMaxLength(26);
  add<TextBox>("TxtBPBase", {635, 197, 100, 21}).setNumeric("-----,---,---,--9.99");
  add<TextBox>("TxtBPPor", {740, 197, 55, 21}).setNumeric("zz9.9999");
  add<TextBox>("TxtValor", {800, 197, 135, 21}).setNumeric("---,---,---,---,--9.99");
  add<Label>("LBL-CONC", {5, 224, 85, 17}).setCaption("Concepto");
  add<TextBox>("TxtConc", {90, 221, 690, 21}).setMaxLength(100);
  add<CheckBox>("chksidc", {0, 0, 0, 0});
  add<CheckBox>("ChkSiBP", {0, 0, 0, 0});
  const struct {
    const char *etiqueta, *texto, *nombre;
    int izquierda;
  } nombres[] = {{"LBL-CTA", "Nom.Cuenta", "LblNomCta", 5},
                 {"LBL-TER1", "Nom.Tercero", "LblNomTer", 195},
                 {"LBL-SUC1", "Nom.Sucursal", "LblNomSuc", 385},
                 {"LBL-CEN1", "Nom.Centro C", "LblNomCen", 575},
                 {"LBL-PROY1", "Nom.Proyecto", "LblNomProy", 765}};
  for (const auto& n : nombres) {
    add<Label>(n.etiqueta, {n.izquierda, 246, 80, 15}).setCaption(n.texto);
    add<Label>(n.nombre, {n.izquierda, 262, 185, 15});
  }
  add<CommandButton>("CMDADD", {790, 219, 45, 25})
      .setToolTip("Adicionar Registro Detalle al Comprobante");
  button("CMDADD").setCaption("+");
  add<CommandButton>("CMDMOD", {840, 219, 45, 25})
      .setToolTip("Modificar Datos del Registro Seleccionado");
  button("CMDMOD").setCaption("M");
  button("CMDMOD").setEnabled(false);
  add<CommandButton>("CMDRET", {890, 219, 45, 25})
      .setToolTip("Retirar Registro Seleccionado del Comprobante");
  button("CMDRET").setCaption("-");

  auto& tabmov = add<Grid>("TABMOV", {5, 282, 930, 190});
  tabmov.setToolTip("Seleccione un una fila de la tabla para modificar o eliminar");
  tabmov.setRows(1);
  tabmov.setFixedRows(1);
  tabmov.setSelectionMode(Grid::SelectionMode::ByRow);

  auto& total = add<Grid>("TABTOTAL", {5, 480, 930, 44});
  total.setRows(2);
  total.setFixedRows(1);
  total.setCols(5);
  total.setFixedCols(0);
  for (int c = 0; c < 5; ++c) {
    total.setHeader(c, kTotalesPago[c]);
    total.setColWidth(c, 2780);
    total.setColAlignment(c, Align::Right);
    total.setTextMatrix(1, c, rdc::montoEditado(Decimal(), true));
  }

  const struct {
    const char *etiqueta, *texto, *caja;
    int izquierda;
  } firmas[] = {{"LBL-ELABORO", "Elaboró", "TxtElaboro", 5},
                {"LBL-REVISO", "Revisó", "TxtReviso", 320},
                {"LBL-APROBO", "Aprobó", "TxtAprobo", 635}};
  for (const auto& f : firmas) {
    add<Label>(f.etiqueta, {f.izquierda, 538, 60, 17}).setCaption(f.texto);
    add<TextBox>(f.caja, {f.izquierda + 60, 535, 230, 21}).setMaxLength(20);
  }

  // State kept in hidden controls.
  add<TextBox>("TxtTmpId", {0, 0, 0, 0}).setText("00000000000000");
  add<TextBox>("TxtDate", {0, 0, 0, 0});
  add<ListBox>("LstBorrar", {0, 0, 0, 0});
  for (const char* l : {"LblRow", "LblRowEdit", "LblIdDet", "txtdetcab"})
    add<Label>(l, {0, 0, 0, 0});
  label("txtdetcab").setCaption("0");
  for (const char* oculto : {"TxtTmpId", "TxtDate", "LstBorrar", "LblRow", "LblRowEdit", "LblIdDet",
                             "txtdetcab", "chksidc", "ChkSiBP"})
    control(oculto).setVisible(false);
}

void CapturaPago::eventos() {
  on(Event::Opened, &CapturaPago::abrir);
  on(Event::Closed, &CapturaPago::cerrar);
  on("MNU-SALVAR", Event::Click, &CapturaPago::ACTUALIZAR_TABLAS);
  on("CMD-SALVAR", Event::Click, [this] {
    button("CMD-SALVAR").setEnabled(false);
    ACTUALIZAR_TABLAS();
  });
  on("MNU-SALIR", Event::Click, [this] { close(); });
  on("MnuBuscar", Event::Click, &CapturaPago::buscarEnMaestros);
  on("MnuCV", Event::Click, &CapturaPago::copiarDatoAnterior);
  on("MnuCZ", Event::Click, &CapturaPago::copiarDatoCabecera);

  // Entering a field names it for the Edit menu and drops a grid selection.
  const struct {
    const char* control;
    const char* codigo;  // "" leaves the code as it was
  } entradas[] = {
      {"CboCom", "COM"},  {"TxtNum", "NUM"},   {"TXTANO", ""},      {"TXTMES", ""},
      {"TXTDIA", "FEC"},  {"TxtRecDe", "NIT"}, {"TxtCta", "CTA"},   {"TxtTer", "TER"},
      {"TxtSuc", "SUC"},  {"TxtCen", "CEN"},   {"TxtProy", "PROY"}, {"TxtBPBase", "NO"},
      {"TxtBPPor", "NO"}, {"TxtValor", "VAL"}, {"TxtConc", "CONC"}, {"TxtDocCtr", "DCCOM"}};
  for (const auto& e : entradas) {
    const std::string codigo = e.codigo;
    on(e.control, Event::GotFocus, [this, codigo] {
      if (codigo != "DCCOM") soltarFila();
      if (!codigo.empty()) campo_ = codigo;
      if (codigo == "TER") terceroPorDefecto();
    });
  }
  on("TxtDocCtr", Event::Click, [this] { campo_ = "DCCOM"; });

  on("CboCom", Event::SelChange, &CapturaPago::elegirTipo);
  on("CboCom", Event::LostFocus, [this] {
    if (combo("CboCom").listIndex() >= 0) return;
    msgBox("Debe seleccionar un Comprobante de la lista", "Teskal - Valida Campo", mb::kCritical);
    setFocus(&combo("CboCom"));
  });
  on("TxtNum", Event::LostFocus, &CapturaPago::salirNumero);
  on("TXTDIA", Event::LostFocus, &CapturaPago::salirDia);
  common::cabecera::diaConElPeriodo(*this, [this] { salirDia(); });

  // Field checks: on leaving with something typed (the beneficiary always),
  // on Enter always (the account only with something typed).
  const struct {
    const char* control;
    const char* codigo;
  } checks[] = {{"TxtRecDe", "NIT"}, {"TxtCta", "CTA"}, {"TxtTer", "TER"},
                {"TxtSuc", "SUC"},   {"TxtCen", "CEN"}, {"TxtProy", "PROY"}};
  for (const auto& k : checks) {
    const std::string codigo = k.codigo;
    const std::string nombre = k.control;
    auto revisar = [this, codigo, nombre](bool exigirTexto) {
      if (exigirTexto && sinBlancosFinales(text(nombre).text()).empty()) return;
      if (codigo == "CTA")
        VALIDA_CUENTA();
      else
        VALIDA_MAESTRO(codigo.c_str());
    };
    const bool siempre = codigo == "NIT";
    on(k.control, Event::LostFocus, [revisar, siempre] { revisar(!siempre); });
    on(k.control, Event::Return, [revisar, codigo] { revisar(codigo == "CTA"); });
  }
  // The value is base x rate on Enter, and on leaving either box with a base
  // typed: a person who tabs on gets it too.
  for (const char* n : {"TxtBPBase", "TxtBPPor"}) {
    on(n, Event::Return, &CapturaPago::CALCULAR_BASEPOR);
    on(n, Event::LostFocus, [this] {
      if (text("TxtBPBase").enabled() && !text("TxtBPBase").value().isZero()) CALCULAR_BASEPOR();
    });
  }

  on("CMDADD", Event::Click, [this] { ADICIONAR_REGISTRO(); });
  on("CMDMOD", Event::Click, &CapturaPago::MODIFICAR_REGISTRO);
  on("CMDRET", Event::Click, &CapturaPago::ELIMINAR_REGISTRO_FLEXGRID);
  on("TABMOV", Event::Click, &CapturaPago::seleccionar);
  on("TABMOV", Event::DblClick, &CapturaPago::MOSTRAR_CAMPOS_ROW);
}

void CapturaPago::soltarFila() {
  label("LblRow").setCaption({});
  fila_ = 0;
}

void CapturaPago::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  keepAlive_.start(2000);

  // The browser's working date; a whole month listed (day 00) opens on day 1.
  const long long dada = linkageFrmmovtes().fecha.value();
  const int dia = static_cast<int>(dada % 100);
  fecha_ = static_cast<int>(dada - dia) + (dia == 0 ? 1 : dia);
  text("TXTANO").setText(std::to_string(fecha_ / 10000));
  text("TXTMES").setText(std::to_string(fecha_ / 100 % 100));
  text("TXTDIA").setText(std::to_string(fecha_ % 100));
  // A day given by the browser is fixed: drawn like a label, out of the tab order.
  auto& diaCaja = text("TXTDIA");
  diaCaja.setReadOnly(dia != 0);
  diaCaja.setTabStop(dia == 0);
  if (dia != 0) {
    diaCaja.setBackColor(backColor());
    diaCaja.setForeColor(text("TXTANO").foreColor());
  }
  text("TxtDate").setText(rdc::fechaTexto(fecha_));
  iniciarCabecera();

  montando_ = true;
  auto& tabmov = grid("TABMOV");
  tabmov.setCols(16);
  tabmov.setFixedCols(1);
  for (int c = 0; c < 16; ++c) {
    tabmov.setHeader(c, kColumnasPago[c].titulo);
    tabmov.setColWidth(c, kColumnasPago[c].ancho);
    tabmov.setColAlignment(c, kColumnasPago[c].alineacion);
    tabmov.setCellAlignment(0, c, c == 10 ? Align::Left : Align::Center);
  }
  montando_ = false;
  CARGAR_CBOCOM();
  CARGAR_CUENTAS();
  anterior_ = {};
  for (const char* c :
       {"TxtTer", "TxtSuc", "TxtCen", "TxtProy", "TxtDocCtr", "TxtBPBase", "TxtBPPor"})
    text(c).setEnabled(false);

  if (linkageFrmmovtes().modo.str() == "N") {
    linkageFrmmovtes().id = 0;
    setFocus(&combo("CboCom"));
    return;
  }
  montando_ = true;
  MODIFICAR_MOVIMIENTO();
}

void CapturaPago::cerrar() {
  eliminarTemporal(*this, conexion_, temporal());
  keepAlive_.stop();
  conexion_.close();
}

int CapturaPago::fechaCaptura() const {
  return fechaDeCaptura(anio(), text("TXTMES").value().toInt64(), text("TXTDIA").value().toInt64());
}

void CapturaPago::CARGAR_CBOCOM() { cargarTipos(combo("CboCom"), conexion_, textos_.marca); }

// A missing number is only warned: the save refuses it.
void CapturaPago::salirNumero() {
  if (!text("TxtNum").enabled()) return;
  if (sinBlancosFinales(text("TxtNum").text()).empty()) {
    msgBox("** Debe dar un número de comprobante **", "Teskal - Valida Comprobante", mb::kCritical);
    return;
  }
  if (!VALIDA_EXISTE_NUMERO()) setFocus(&text("TxtNum"));
}

void CapturaPago::salirDia() {
  if (fechaCaptura() != 0) {
    fecha_ = fechaCaptura();
    return;
  }
  msgBox("Día fuera del rango permitido", "Teskal - Valida Campos Registro", mb::kCritical);
  const long long mes = text("TXTMES").value().toInt64();
  setFocus(&text(mes < 1 || mes > 12 ? "TXTMES" : "TXTDIA"));
}

}  // namespace teskal::treasury
