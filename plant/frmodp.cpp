/*
 * Builds the production-order form and runs its header: opening, list loading, field checks,
 * master search and the rewrite of the header's work row. The constructor creates the controls and
 * ties events to methods; abrir() then connects, fills the date boxes from the linkage and loads
 * both combos. Entering a field goes through entrar(), whose tag in clase_ decides whether the
 * person and product checks and the F7 search act at all. The dates travel as yyyymmdd integers
 * rebuilt from the boxes. The combo items are fixed-position records, so whoever reads one depends
 * on the positions written by its loader.
 */
#include "plant/frmodp.h"

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "common/documento/cabecera_captura.h"
#include "common/forms/db_error_message.h"
#include "common/forms/menu_archivo.h"
#include "common/forms/pictures.h"
#include "common/records/capture_records.h"
#include "common/records/lookup_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/calendario.h"
#include "common/text/text_routines.h"
#include "common/validacion/valart.h"
#include "common/validacion/valter.h"
#include "lookups/contract/seekform_llamada.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/records/fields.h"

namespace teskal::plant {

using namespace forms;

namespace {

constexpr const char* kTituloCampo = "Teskal - Valida Campo Registro";

// Code addresses these columns by position: 2 gets the quantity format and right alignment, and 7
// is hidden because it carries the work row's id. A column inserted in the middle shifts those
// numbers.
constexpr forms::GridColumn kColumnas[] = {{"Fila", 500},
                                           {"Código Producto", 1800},
                                           {"Cantidad", 1400},
                                           {"Sucursal que solicita", 2600},
                                           {"Nombre del Responsable", 2600},
                                           {"Num Pedido", 1300},
                                           {"Concepto, Comentarios y observaciones", 4000},
                                           {"iddettmp", 0}};

// February 2025 has 28 days, so day 30 is refused; day 0, which numero() gives for an empty box,
// is refused as well.
bool diaValido(int ano, int mes, int dia) {
  return dia >= 1 && dia <= common::diasDelMes(ano, mes);
}

// std::stoi throws on blank or non-numeric text and on overflow, and each of these becomes 0
// instead of an error. It stops at the first character that is no digit, so "12a" gives 12.
int numero(const std::string& texto) {
  try {
    return std::stoi(common::recortar(texto));
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

FRMODP::FRMODP() : Form("FRMODP") {
  setCaption("Captura Ordenes de Producción / Fabricación");
  setSize(900, 640);

  common::menuArchivo(*this, {{"MNU-SALVAR", "&Actualizar Tablas", 'S', shift::kCtrl}},
                      common::TeclaSalir::CtrlX, nullptr);
  addMenu("MnuEdicion", "&Edición", "CfMenu1");
  addMenu("MnuBuscar", "Buscar en Maestros", "MnuEdicion").setShortcut(vk::kF7);
  addMenu("MnuCV", "&Copiar Dato Anterior", "MnuEdicion").setShortcut('V', shift::kCtrl);
  addMenu("MnuCZ", "Copiar Dato de Cabecera", "MnuEdicion").setShortcut('Z', shift::kCtrl);
  addMenu("MnuVence", "Calcular Vencimiento", "MnuEdicion").setShortcut('D', shift::kCtrl);

  add<Frame>("FraCom", {8, 30, 430, 110}).setCaption("Identificación del Comprobante");
  add<Label>("LBL-COM", {16, 52, 90, 17}).setCaption("Comprobante");
  add<ComboBox>("CboCom", {110, 50, 320, 21});
  add<Label>("LBL-NUM", {16, 80, 90, 17}).setCaption("Número");
  add<TextBox>("TxtNum", {110, 78, 150, 21}).setMaxLength(18);
  add<CheckBox>("ChkNumAuto", {270, 80, 150, 17}).setCaption("Numera Autom.");
  add<Label>("LBL-FEC", {16, 108, 40, 17}).setCaption("Fecha");
  add<Label>("LBL-ANO", {60, 108, 30, 17}).setCaption("Año");
  add<TextBox>("TXTANO", {90, 106, 50, 21}).setNumeric("9999");
  add<Label>("LBL-MES", {150, 108, 30, 17}).setCaption("Mes");
  add<TextBox>("TXTMES", {180, 106, 30, 21}).setNumeric("99");
  add<Label>("LBL-DIA", {220, 108, 30, 17}).setCaption("Día");
  add<TextBox>("TXTDIA", {250, 106, 30, 21}).setNumeric("99");
  add<TextBox>("TxtTmpId", {300, 106, 130, 21}).setNumeric("9(14)");
  text("TxtTmpId").setText("00000000000000");
  text("TxtTmpId").setReadOnly(true);

  add<Frame>("FraGen", {446, 30, 446, 110}).setCaption("Datos Generales");
  add<Label>("LBL-IDCLIENTE", {454, 52, 90, 17}).setCaption("Responsable");
  auto& cliente = add<TextBox>("TxtIDCliente", {550, 50, 140, 21});
  cliente.setNumeric("ZZZZZ,ZZZ,ZZZ,ZZ9");
  cliente.setToolTip("Identificación del responsable de la producción. <F7> para buscar.");
  add<Label>("LblNomProvee", {696, 52, 190, 17});
  add<Label>("LBL-IDCLIENTE1", {454, 80, 90, 17}).setCaption("Fecha Entrada");
  add<DatePicker>("FecEnt", {550, 78, 140, 21}).setToolTip("Seleccione la fecha para la entrega");
  auto& hoy = add<TextBox>("TxtDate", {740, 78, 140, 21});
  hoy.setDateMode(true);
  hoy.setText(Date::today().text());
  hoy.setReadOnly(true);
  add<TextBox>("TxtConcepto", {454, 106, 430, 21})
      .setToolTip("De el concepto o comentarios a la solicitud");
  add<TextBox>("LstBorrar", {0, 0, 0, 0}).setVisible(false);
  // Starts the report program.
  auto& dde = add<DataExchange>("CmDDE1");
  dde.setFormat("CF_UNICODETEXT");
  dde.setVisible(false);
  add<CommandButton>("CMD-SALVAR", {760, 590, 130, 30}).setCaption("Actualizar Tablas");

  add<Frame>("FraDet", {8, 146, 884, 150}).setCaption("Detalle de Productos");
  add<TextBox>("TxtCod", {16, 168, 160, 21}).setMaxLength(20);
  text("TxtCod").setToolTip("Código del Producto o servicio");
  add<Label>("LBL-CTA", {184, 170, 90, 17}).setCaption("Nom.Producto");
  add<Label>("LblNomArt", {276, 170, 300, 17});
  add<TextBox>("TxtCantidad", {584, 168, 150, 21}).setNumeric("ZZZ,ZZZ,ZZZ,ZZ9.999");
  add<ComboBox>("CboSuc", {16, 196, 300, 21})
      .setToolTip("Seleccione la sucursal destino de la producción");
  add<TextBox>("TxtNom", {324, 196, 260, 21}).setMaxLength(100);
  text("TxtNom").setToolTip("Nombre de quien solicita");
  add<TextBox>("TxtPed", {592, 196, 142, 21}).setMaxLength(20);
  text("TxtPed").setToolTip("Número de pedido");
  add<Label>("LBL-CTA4", {16, 226, 90, 17}).setCaption("Comentarios");
  add<TextBox>("TxtConc", {110, 224, 624, 60}).setMultiLine(true);
  text("TxtConc").setMaxLength(1500);
  // The line buttons carry no caption: their pictures and tips tell them.
  for (const auto& [nombre, ayuda, dibujo, top] :
       {std::tuple{"CMDADD", "Adicionar Registro Detalle al Comprobante", "linea_adicionar", 168},
        {"CMDMOD", "Modificar Datos del Registro Seleccionado", "linea_modificar", 208},
        {"CMDRET", "Retirar Registro Seleccionado del Comprobante", "linea_retirar", 248}}) {
    auto& b = add<CommandButton>(nombre, {750, top, 130, 32});
    b.setToolTip(ayuda);
    b.setPicture(common::picture(std::string(dibujo) + ".png"));
  }
  button("CMDMOD").setEnabled(false);
  // Invisible labels that serve as the form's storage for the selected row; entrar() and the
  // CMDRET handler below use them that way.
  for (const char* l : {"LblRow", "LblRowEdit", "LblIdDet"})
    add<Label>(l, {0, 0, 0, 0}).setVisible(false);

  auto& tab = add<Grid>("TABMOV", {8, 302, 884, 280});
  tab.setToolTip("Seleccione un registro para ver sus datos, modificarlos o eliminar la entrada");
  common::cabecera::columnas(tab, kColumnas);
  tab.setEditable(false);
  tab.setSelectionMode(Grid::SelectionMode::ByRow);
  tab.setColHidden(7, true);
  tab.setColAlignment(0, Align::Right);
  tab.setColAlignment(2, Align::Right);
  tab.setColFormat(2, "#,##0.000");

  on(Event::Opened, &FRMODP::abrir);
  on(Event::Closed, &FRMODP::cerrar);
  on("MNU-SALVAR", Event::Click, &FRMODP::ACTUALIZAR_TABLAS);
  on("CMD-SALVAR", Event::Click, &FRMODP::ACTUALIZAR_TABLAS);
  on("MNU-SALIR", Event::Click, [this] { close(); });
  on("MnuBuscar", Event::Click, &FRMODP::buscar);
  on("CboCom", Event::SelChange, &FRMODP::elegirComprobante);
  on("CboCom", Event::LostFocus, &FRMODP::validarComprobante);
  on("TxtNum", Event::LostFocus, &FRMODP::validarNumero);
  on("TXTDIA", Event::LostFocus, &FRMODP::validarDia);
  // The year and month carry an empty tag, so entering them leaves clase_ at the previous field's
  // tag.
  for (const auto& [control, clase] : {std::pair{"CboCom", "COM"},
                                       {"TxtNum", "NUM"},
                                       {"TXTANO", ""},
                                       {"TXTMES", ""},
                                       {"TXTDIA", "FEC"},
                                       {"TxtIDCliente", "TER"},
                                       {"TxtCod", "ART"}}) {
    // A structured binding cannot be captured by a lambda before C++20, hence the plain copy. It
    // points to a string literal, so it stays valid long after the loop ends.
    const char* k = clase;
    on(control, Event::GotFocus, [this, k] { entrar(k); });
  }
  on("TxtIDCliente", Event::LostFocus, &FRMODP::VALIDA_TERCERO);
  on("TxtIDCliente", Event::Return, &FRMODP::VALIDA_TERCERO);
  // Leaving the product box blank is allowed, so the user can pass through it; pressing Return
  // there runs the check even on a blank code.
  on("TxtCod", Event::LostFocus, [this] {
    if (!common::enBlanco(text("TxtCod").text())) VALIDA_ARTICULO();
  });
  on("TxtCod", Event::Return, &FRMODP::VALIDA_ARTICULO);
  // Positions 100 to 199 of the item hold the name CARGAR_CBOSUC put there. It only proposes who
  // asks: TxtNom stays open to typing, and choosing another branch overwrites it.
  on("CboSuc", Event::SelChange, [this] {
    records::Text<200> item(combo("CboSuc").text());
    text("TxtNom").setText(item.sub(100, 100));
  });
  on("CMDADD", Event::Click, &FRMODP::ADICIONAR_REGISTRO);
  on("CMDMOD", Event::Click, &FRMODP::MODIFICAR_REGISTRO);
  // The row number has to be in LblRowEdit before the removal is called. entrar() blanks LblRow,
  // so the caption copied can be empty.
  on("CMDRET", Event::Click, [this] {
    label("LblRowEdit").setCaption(label("LblRow").caption());
    ELIMINAR_REGISTRO_TABMOV();
  });
  // Row 0 is the heading and holds no line to show.
  on("TABMOV", Event::RowColChange, [this](EventArgs& a) {
    if (a.row > 0) MOSTRAR_DATOS_DETALLE(a.row);
  });
  on("TABMOV", Event::DblClick, &FRMODP::MOSTRAR_CAMPOS_ROW);
}

// The order matters: the connection comes first because both lists read through it, and the date
// boxes are filled before fecha_ is computed from them. Without a connection the method returns
// with the lists and the date boxes not filled.
void FRMODP::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  auto& entrada = linkageFrmmovcap();
  // 20250318 splits into year 2025, month 3 and day 18; 20250200 gives day 0, the case where the
  // user chooses the day.
  const long long f = static_cast<long long>(entrada.fecha.value());
  const int ano = static_cast<int>(f / 10000), mes = static_cast<int>(f / 100 % 100),
            dia = static_cast<int>(f % 100);
  char t[8];
  std::snprintf(t, sizeof t, "%04d", ano);
  text("TXTANO").setText(t);
  std::snprintf(t, sizeof t, "%02d", mes);
  text("TXTMES").setText(t);
  auto& txtDia = text("TXTDIA");
  // An open day starts at 01 and can be edited. A day that came with the call is locked, skipped
  // by the tab key and drawn in the colour of the year box.
  if (dia == 0) {
    txtDia.setText("01");
    txtDia.setReadOnly(false);
    txtDia.setTransparent(false);
    txtDia.setTabStop(true);
  } else {
    std::snprintf(t, sizeof t, "%02d", dia);
    txtDia.setText(t);
    txtDia.setReadOnly(true);
    txtDia.setTransparent(true);
    txtDia.setTabStop(false);
    txtDia.setForeColor(text("TXTANO").foreColor());
  }
  fecha_ = fechaFormulario();
  // An impossible date is not handed to the picker, which then keeps the date it had.
  if (diaValido(ano, mes, dia == 0 ? 1 : dia))
    datePicker("FecEnt").setDate({ano, mes, dia == 0 ? 1 : dia});
  CARGAR_CBOCOM();
  CARGAR_CBOSUC();
  // One row means the heading alone, that is, an order with no lines. The save passes this row
  // count on, heading included.
  grid("TABMOV").setRows(1);
  if (entrada.modo == "N") {
    entrada.id = 0;
    combo("CboCom").setFocus();
  }
}

// Runs on every close, after a save as well as when the capture is abandoned. The work rows must
// go first, while the connection they are deleted through is still open.
void FRMODP::cerrar() {
  ELIMINAR_TEMPORAL();
  conexion_.close();
}

// Year 2025, month 3 and day 18 give 20250000 + 300 + 18 = 20250318. An empty day gives 20250300,
// which diaValido() then refuses; nothing is checked here.
int FRMODP::fechaFormulario() const {
  return numero(text("TXTANO").text()) * 10000 + numero(text("TXTMES").text()) * 100 +
         numero(text("TXTDIA").text());
}

int FRMODP::fechaEntrega() const {
  const Date d = datePicker("FecEnt").date();
  return d.year * 10000 + d.month * 100 + d.day;
}

void FRMODP::CARGAR_CBOCOM() {
  auto& cbo = combo("CboCom");
  cbo.clear();
  try {
    data::Recordset rs;
    common::cabecera::leerTipos(rs, conexion_, "com_cod, com_nom, com_controla", "com_inv_odp = 1");
    for (; !rs.eof(); rs.moveNext()) {
      // Positions count from 1: code in 1-5, bar in 7, name in 9-68 and the com_controla digit in
      // 70. elegirComprobante() cuts the item at these same places, so both must change together.
      records::Text<71> item;
      item.setSub(1, 5, rs["com_cod"].str());
      item.setSub(7, 1, "|");
      item.setSub(9, 60, rs["com_nom"].str());
      // The remainder by 10 keeps the value to the single position reserved for it.
      item.setSub(70, 1, std::to_string(rs["com_controla"].int64() % 10));
      cbo.addItem(item.str());
    }
  } catch (const data::DbError& e) {
    common::reportDbError("CARGAR-CBOCOM", e);
  }
}

void FRMODP::CARGAR_CBOSUC() {
  auto& cbo = combo("CboSuc");
  cbo.clear();
  try {
    // The outer join keeps a branch whose vendedor matches nobody, and IFNULL turns its missing
    // name into an empty text; such a branch is listed and proposes no requester.
    data::Recordset rs(conexion_,
                       "SELECT s.cod, s.nombre, IFNULL(t.TER_NOMBRE, '') AS TER_NOMBRE "
                       "FROM mae_sucursales s LEFT OUTER JOIN vterceros t ON s.vendedor = "
                       "t.TER_NIT WHERE s.empresa = ? ORDER BY s.nombre",
                       {static_cast<long long>(linkageEmpresa().codigo.value())});
    for (; !rs.eof(); rs.moveNext()) {
      // Name in 1-60, dash in 62, code in 64-68, and the responsible's name from 100 on. A
      // captured line keeps the item's first 70 characters, which take in the branch name and code
      // and leave the person out.
      records::Text<199> item;
      item.setSub(1, 60, rs["nombre"].str());
      item.setSub(62, 1, "-");
      item.setSub(64, 5, rs["cod"].str());
      item.setSub(100, 100, rs["TER_NOMBRE"].str());
      cbo.addItem(item.str());
    }
  } catch (const data::DbError& e) {
    common::reportDbError("CARGAR-CBOSUC", e);
  }
}

// The padding blanks are cut from the code, so "OP" and not "OP   " becomes tipo_. Any character
// other than "0" in position 70, a blank included, passes true to the numbering routine.
void FRMODP::elegirComprobante() {
  records::Text<71> item(combo("CboCom").text());
  tipo_ = common::sinBlancosFinales(item.sub(1, 5));
  common::cabecera::numeracion(*this, item.sub(70, 1) != "0");
}

void FRMODP::validarComprobante() {
  if (!common::enBlanco(combo("CboCom").text())) return;
  msgBox("Debe seleccionar un Comprobante de la lista", "Teskal - Valida Campo", mb::kCritical);
  combo("CboCom").setFocus();
}

// numero_ is stored before the check, so a blank box also leaves it blank. A successful save later
// replaces it with the number really stored.
void FRMODP::validarNumero() {
  numero_ = common::primeros(text("TxtNum").text(), 18);
  if (!common::enBlanco(numero_)) return;
  msgBox("** Debe dar un número de comprobante **", "Teskal - Valida Comprobante", mb::kCritical);
  text("TxtNum").setFocus();
}

// With 2025 and 02 in the boxes, day 30 makes 20250230 and is refused with the focus sent back.
// fecha_ changes only on a valid day and otherwise keeps its last value.
void FRMODP::validarDia() {
  const int f = fechaFormulario();
  if (!diaValido(f / 10000, f / 100 % 100, f % 100)) {
    msgBox("Día fuera del rango permitido", "Teskal - Valida Campos Registro", mb::kCritical);
    text("TXTDIA").setFocus();
    return;
  }
  fecha_ = f;
}

// Entering any of the fields wired to it forgets the grid row noted in LblRow, even when the tag
// is empty.
void FRMODP::entrar(const char* clase) {
  label("LblRow").setCaption({});
  if (*clase) clase_ = clase;
}

// Both Return and loss of focus call this, and it acts only while the responsible's box is the
// last tagged field entered. The sign is dropped before the lookup. The name label is written only
// when the person is accepted.
void FRMODP::VALIDA_TERCERO() {
  if (clase_ != "TER") return;
  records::Digits<18> nit;
  nit = static_cast<unsigned long long>(text("TxtIDCliente").value().abs().toInt64());
  TERCERO_VAL_T tercero;
  tercero.pide_vendedor = "N";
  records::Text<1> valido("S");
  common::Mensaje mensaje;
  VALTER(records::Text<3>("MOV"), conexionAdo().texto, nit, tercero, valido, mensaje);
  // valido goes in as "S"; VALTER answers through it, and both "N" and "D" count as a refusal,
  // explained by the text in mensaje.
  if (valido == "N" || valido == "D") {
    msgBox(mensaje.trimmed(), kTituloCampo, mb::kCritical);
    text("TxtIDCliente").setFocus();
    return;
  }
  label("LblNomProvee").setCaption(tercero.TER_NOMBRE.trimmed());
}

void FRMODP::VALIDA_ARTICULO() {
  if (clase_ != "ART") return;
  records::Text<20> codigo;
  ARTICULO_VAL_T a;
  if (!common::cabecera::validarProducto(*this, conexion_, codigo, a)) return;
  label("LblNomArt").setCaption(common::sinBlancosFinales(a.art_nombre.str()));
}

// Pressed from a field other than the responsible or the product, F7 does nothing.
void FRMODP::buscar() {
  if (clase_ != "TER" && clase_ != "ART") return;
  // A local copy, because focus changes during the search could pass through entrar() and alter
  // clase_. The copy decides which box gets the result and is put back into clase_ afterwards.
  const std::string clase = clase_;
  auto& entrada = seekformEntrada();
  entrada.tipo = clase;
  entrada.ano = static_cast<unsigned long long>(numero(text("TXTANO").text()));
  // Closed without a pick, the search leaves its record as it was: what it
  // holds is written all the same.
  lookups::buscarEnMaestro(*this);
  clase_ = clase;
  const auto& salida = seekformSalida();
  if (clase == "TER") {
    text("TxtIDCliente").setText(std::to_string(salida.nit.value()));
    label("LblNomProvee").setCaption(salida.nombre.trimmed());
  } else {
    text("TxtCod").setText(salida.codigo.trimmed());
    label("LblNomArt").setCaption(salida.nombre.trimmed());
  }
}

// True means that the caller may go on, not that the row was written: it is also the answer when
// there is no work row yet and when the day is invalid. In the latter case the row keeps its
// earlier values, and the save works from those.
bool FRMODP::reescribirCabeza() {
  if (tmpId_ == 0) return true;
  const int f = fechaFormulario();
  if (!diaValido(f / 10000, f / 100 % 100, f % 100)) return true;
  try {
    // Only the date, responsible, delivery date and concept are refreshed. The voucher type and
    // number stay as the work row has them, so a later change in those boxes does not reach it
    // from here.
    conexion_.execute(
        "UPDATE tmp_cabeza SET tmp_fecha = ?, tmp_nit = ?, tmp_tven = ?, tmp_conc = ? "
        "WHERE tmp_id = ?",
        {common::textoFecha(f),
         static_cast<long long>(text("TxtIDCliente").value().abs().toInt64()),
         common::textoFecha(fechaEntrega()), common::primeros(text("TxtConcepto").text(), 8192),
         tmpId_});
  } catch (const data::DbError& e) {
    // The box names ADICIONAR-REGISTRO even when the save was the caller. The false that follows
    // makes the save stop before it reads the work rows.
    common::reportDbError("ADICIONAR-REGISTRO", e);
    return false;
  }
  return true;
}

}  // namespace teskal::plant
