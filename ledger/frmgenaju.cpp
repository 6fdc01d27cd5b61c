/*
 * Builds an adjusting voucher from account balances and stores it. The selection fields feed a
 * stored procedure whose rows fill the upper grid; double-clicking a balance moves it to the lower
 * grid on the side that cancels it, where its debit or credit can be typed over or the line
 * removed. Changes there renew the totals, and storing goes ahead only when they match. An
 * automation object checks account and third party, the account's answer deciding which selection
 * fields open. The form also keeps a date read from its date box, whose year serves the searches
 * and the account check.
 */
#include "ledger/frmgenaju.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/origenes.h"
#include "common/comprobante/rechazo_nucleo.h"
#include "common/comprobante/tablas_anio.h"
#include "common/documento/cabecera_captura.h"
#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/records/lookup_records.h"
#include "common/report/imprimir_documento.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "common/validacion/cuenta_clsvalmae.h"
#include "common/validacion/validacion.h"
#include "ledger/columnas_linea.h"
#include "lookups/contract/seekform_llamada.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/records/fields.h"
#include "platform/records/mask.h"

namespace teskal::ledger {

using namespace forms;

namespace {

constexpr const char* kTituloCampo = "Teskal - Valida Campo Registro";
constexpr const char* kTituloRegistro = "Teskal - Valida Registro";
constexpr const char* kTituloComprobante = "Teskal - Valida Comprobante";
// Written as the concept of the voucher and of each of its lines.
constexpr const char* kConcepto = "CRUCE DE SALDOS";
// The validator's message for a major account, compared whole in VALIDA_CUENTA. If the two texts
// differ by one character, major accounts are refused instead of listed.
constexpr const char* kMayor = "** Cuenta Mayor NO acepta movimientos **";

// The balances to cross, after the line's own columns; from Ctb on, the
// account's flags the form reads.
constexpr GridColumn kDetalle[] = {
    {"Número Doc Ctr", 1305, "", false, Align::Left},
    {"Saldo", 1800, "#,###.##", false, Align::Right},
    {"Ctb", 435, "", true, Align::General},
    {"BT", 315, "", true, Align::General},
    {"BS", 300, "", true, Align::General},
    {"BC", 285, "", true, Align::General},
    {"BP", 270, "", true, Align::General},
    {"DC", 300, "", true, Align::General},
    {"Nat", 375, "", true, Align::General},
    {"BAS", 270, "", true, Align::General},
    {"BAN", 255, "", true, Align::General},
};
// The adjustment's lines: their debit and credit typed, between the party and
// the branch; after the line's own columns DC, BP and BC, the form's.
constexpr GridColumn kMovimiento[] = {
    {"Débito", 1800, "#,###.##", false, Align::Right},
    {"Crédito", 1800, "#,###.##", false, Align::Right},
};
// With the columns columnasLinea puts first, the lower grid runs: 0 row number, 1 account, 2 third
// party, 3 debit, 4 credit, 5 branch, 6 cost centre, 7 project, 8 document type, 9 document
// number, 10 DC, 11 BP, 12 BC. Cells are addressed by these numbers, so a column added or moved
// here must be followed in moverSaldo and ACTUALIZAR_TABLAS.
constexpr GridColumn kAjuste[] = {
    {"Número Doc Ctr", 1305, "", false, Align::Left},
    {"DC", 300, "", true, Align::General},
    {"BP", 285, "", true, Align::General},
    {"BC", 300, "", true, Align::General},
};

// The four selection fields an account may ask for: check box, label, code and name.
struct Seleccion {
  const char* check;
  const char* etiqueta;
  const char* codigo;
  const char* nombre;
};
// The order is relied on: the constructor places the fields by index, VALIDA_CUENTA matches them
// with the account's flags for third party, branch, centre and project, and buscar takes entries 1
// to 3 by number.
constexpr Seleccion kSelecciones[] = {{"ChkTer", "LblTer", "TxtTer", "TxtTerNom"},
                                      {"ChkSuc", "LblSuc", "TxtSuc", "TxtSucNom"},
                                      {"ChkCen", "LblCen", "TxtCen", "TxtCenNom"},
                                      {"ChkProy", "LblProy", "TxtProy", "TxtProyNom"}};

// Keeps the digits up to the first point or comma and skips other characters: "2024/03/15" gives
// "20240315", while "12.345" gives "12".
std::string digitos(const std::string& t) {
  std::string d;
  for (char c : t) {
    if (c == '.' || c == ',') break;
    if (c >= '0' && c <= '9') d += c;
  }
  return d;
}

// Inner blanks go too, not just those at the ends: "11 05 05" becomes "110505".
std::string sinBlancos(const std::string& t) {
  std::string r;
  for (char c : t)
    if (c != ' ') r += c;
  return r;
}

// Only A to Z change; accented letters pass as they are.
std::string minusculas(std::string t) {
  for (char& c : t)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return t;
}

// An amount as the totals and the store take it: no sign, two decimals cut.
Decimal importe(const Decimal& v) { return v.abs().truncate(2); }

// A total in the labels' picture, without its leading blanks.
std::string editado(const Decimal& valor) {
  const std::string t = records::formatMask(valor, "zz,zzz,zzz,zzz,zz9.99");
  // The min covers a text of blanks alone, where the search finds nothing: the result is then
  // empty instead of an out-of-range substr.
  return t.substr(std::min(t.find_first_not_of(' '), t.size()));
}

// A type and number the year's vouchers carry already: stored only if the
// user says so.
bool preguntarRepetido(const std::string& fecha) {
  return msgBox("El Tipo y Número de comprobante ya existe en el año de proceso con fecha " +
                    fecha + ". Desea grabar de todas formas ? ",
                kTituloComprobante, mb::kQuestion | mb::kYesNo) == mb::kYes;
}

using common::sinBlancosFinales;

// The step a failed store was at, as the voucher writer leaves it: nothing
// yet before the header (the number taken, or the typed one checked), the
// header, or the lines with their document, base and bank rows.
std::string pasoFallido(data::Connection& conn, bool numerar) {
  // No step at all and a step that is empty are different answers: the first falls through to the
  // header's name, the second means the failure came before the header, and numerar tells whether
  // a number was being taken or checked.
  const std::optional<std::string> paso = common::pasoDejadoPorElNucleo(conn);
  if (paso == "lineas") return "ACTUALIZAR-DETALLE-C";
  if (paso && paso->empty()) return numerar ? "SACAR-PROXIMO-COMPRO" : "VERIFICAR-EXISTE-NUM";
  return "ACTUALIZAR-CABECERA-";
}

}  // namespace

FRMGENAJU::FRMGENAJU() : Form("FRMGENAJU") {
  setCaption("Teskal - Generador de Ajustes");
  setIcon("ICOCTB");
  setSize(1000, 680);

  // Frames of the selection, of the adjustment's heading and of the voucher
  // and totals under the grids.
  add<Shape>("CmShape2", {5, 5, 990, 150});
  add<Shape>("CmShape4", {5, 362, 990, 22});
  add<Shape>("CmShape5", {5, 580, 490, 95});
  add<Shape>("CmShape6", {495, 580, 500, 50});
  add<Label>("LblDatos", {10, 8, 600, 17})
      .setCaption("PARAMETROS SELECCION DE REGISTROS PARA GENERAR AJUSTE");
  add<Label>("LblCta", {10, 34, 80, 17}).setCaption("Cuenta");
  add<TextBox>("TxtCta", {95, 30, 140, 21}).setToolTip("Cuenta contable a consultar. <F7> buscar");
  add<TextBox>("TxtCtaNom", {240, 30, 330, 21});
  add<CommandButton>("CmdIr", {575, 28, 30, 25}).setToolTip("Ejecuta la búsqueda");
  button("CmdIr").setPicture(common::picture("informe_buscar.png"));
  // These boxes are never typed in; they show what the account asks for, and VALIDA_CUENTA sets
  // them. Seven of them, 52 apart, run from 615 to 927.
  int left = 615;
  for (const auto& [nombre, texto] : {std::pair{"ChkTer", "Ter"},
                                      {"ChkSuc", "Suc"},
                                      {"ChkCen", "Cen"},
                                      {"ChkProy", "Proy"},
                                      {"ChkDoc", "Doc"},
                                      {"ChkBP", "BP"},
                                      {"ChkBC", "BC"}}) {
    add<CheckBox>(nombre, {left, 32, 50, 17}).setCaption(texto);
    check(nombre).setEnabled(false);
    left += 52;
  }
  add<Label>("LblAno", {10, 62, 80, 17}).setCaption("Fecha Saldo");
  add<TextBox>("TxtFecha", {95, 58, 90, 21});
  const std::string hoy = Date::today().text();
  // Drops the two separators at positions 4 and 7, leaving year, month and day as eight digits,
  // the form fechaSaldo reads back as a number.
  text("TxtFecha").setText(hoy.substr(0, 4) + hoy.substr(5, 2) + hoy.substr(8, 2));
  for (const auto& [i, etiqueta, ayuda] :
       {std::tuple{0, "Tercero", "Nit del Tercero a Consultar saldos. <F7> buscar"},
        {1, "Sucursal", "Sucursal a consultar saldos. <F7> buscar"},
        {2, "Centro C", "Centro de Costos a consultar saldos. <F7> buscar"},
        {3, "Proyecto", ""}}) {
    const Seleccion& s = kSelecciones[i];
    // Two fields to a column: i % 2 picks the row and i < 2 the side, so Proyecto, i = 3, lands at
    // x 500 and top 114.
    const int top = 86 + (i % 2) * 28;
    const int x = i < 2 ? 10 : 500;
    add<Label>(s.etiqueta, {x, top + 4, 80, 17}).setCaption(etiqueta);
    add<TextBox>(s.codigo, {x + 85, top, 130, 21}).setToolTip(ayuda);
    add<TextBox>(s.nombre, {x + 220, top, 260, 21});
  }
  text("TxtTer").setNumeric("zzz,zzz,zzz,zzz,zzz");

  auto& det = add<Grid>("VSFDET", {5, 160, 990, 200});
  det.setToolTip("Marque cada aregistro que desee enviar a contrapartida");
  // The line's own seven columns come first, so the document number is column 7, the balance 8,
  // Ctb 9, the four selection flags and DC 10 to 14, Nat 15, BAS 16 and BAN 17. MOSTRAR_SALDOS
  // fills them and moverSaldo reads them by these numbers.
  columnasLinea(det, {}, kDetalle);
  det.setRows(1);
  det.setSelectionMode(Grid::SelectionMode::ByRow);

  add<Label>("LblDatos1", {10, 366, 400, 17}).setCaption("REGISTROS EN EL AJUSTE A GENERAR");
  auto& aju = add<Grid>("VSFAJU", {5, 386, 990, 190});
  aju.setToolTip("Puede cambiar valores en las columas débito o crédito");
  columnasLinea(aju, kMovimiento, kAjuste);
  aju.setRows(1);
  aju.setEditable(true);
  // Only debit and credit, columns 3 and 4, take typing; editarAjuste holds the same rule when an
  // edit begins.
  for (int c = 0; c < aju.cols(); ++c) aju.setColEditable(c, c == 3 || c == 4);

  add<Label>("LBL-CTA2", {500, 584, 90, 17}).setCaption("Balance");
  add<Label>("LblTDeb", {595, 584, 190, 17}).setAlignment(Align::Right);
  add<Label>("LblTCre", {795, 584, 190, 17}).setAlignment(Align::Right);
  add<Label>("LBL-TER2", {500, 606, 90, 17}).setCaption("Diferencia");
  add<Label>("LblDifDeb", {595, 606, 190, 17}).setAlignment(Align::Right);
  add<Label>("LblDifCre", {795, 606, 190, 17}).setAlignment(Align::Right);
  add<Label>("LBL-COM", {10, 588, 130, 17}).setCaption("Tipo de Comprobante");
  add<ComboBox>("CboCom", {140, 584, 300, 21}).setStyle(ComboBox::Style::DropDownList);
  add<CheckBox>("ChkNumAuto", {10, 614, 120, 17}).setCaption("Numera Autom.");
  check("ChkNumAuto").setEnabled(false);
  add<Label>("LBL-NUM", {140, 616, 60, 17}).setCaption("Número");
  add<TextBox>("TxtNum", {200, 612, 140, 21});
  auto& dde = add<DataExchange>("CmDDE1");  // starts the report program
  dde.setFormat("CF_TEXT");
  dde.setVisible(false);
  auto& generar = add<PictureButton>("CMD-GENAJU", {360, 608, 56, 40});
  generar.setToolTip("Generar el comprobante de ajustes");
  generar.setPictures(common::picture("ctb_ajustes.png"), {}, {},
                      common::picture("ctb_ajustes_gris.png"));

  on(Event::Opened, &FRMGENAJU::abrir);
  on(Event::Closed, &FRMGENAJU::cerrar);
  on("CmdIr", Event::Click, &FRMGENAJU::buscar);
  for (const auto& [control, clase] : {std::pair{"TxtCta", "CTA"},
                                       {"TxtFecha", "NAD"},
                                       {"TxtTer", "TER"},
                                       {"TxtSuc", "SUC"},
                                       {"TxtCen", "CEN"},
                                       {"TxtProy", "PROY"}}) {
    const char* k = clase;
    // Remembers the last selection field entered. The search button is not among these controls,
    // so pressing it leaves the field's class in place for buscar.
    on(control, Event::GotFocus, [this, k] { busqueda_ = k; });
  }
  on("TxtCta", Event::LostFocus, [this] {
    // A blank account is not checked, so the user can leave the field empty without a message.
    if (sinBlancosFinales(text("TxtCta").text()).find_first_not_of(' ') != std::string::npos)
      VALIDA_CUENTA();
  });
  on("TxtTer", Event::LostFocus, [this] {
    if (text("TxtTer").value().abs().truncate(0) != Decimal()) VALIDA_TERCERO();
  });
  // These four have no check of their own, so leaving one reads the balances again at once;
  // account and third party do so only after the validator accepts them.
  for (const char* c : {"TxtFecha", "TxtSuc", "TxtCen", "TxtProy"})
    on(c, Event::LostFocus, &FRMGENAJU::MOSTRAR_SALDOS);
  on("VSFDET", Event::RowColChange, &FRMGENAJU::filaDetalle);
  on("VSFDET", Event::DblClick, &FRMGENAJU::moverSaldo);
  on("VSFAJU", Event::RowColChange, [this](EventArgs&) { filaAju_ = grid("VSFAJU").row(); });
  on("VSFAJU", Event::BeforeEdit, &FRMGENAJU::editarAjuste);
  on("VSFAJU", Event::AfterEdit, &FRMGENAJU::ajusteEditado);
  on("VSFAJU", Event::KeyUp, &FRMGENAJU::quitarAjuste);
  on("CboCom", Event::SelChange, &FRMGENAJU::elegirTipo);
  on("CMD-GENAJU", Event::Click, &FRMGENAJU::ACTUALIZAR_TABLAS);
}

void FRMGENAJU::abrir() {
  std::string caption = "Teskal - Generador de Ajustes - " + linkageEmpresa().nombre.str() +
                        linkageEmpresa().texto.str();
  setCaption(sinBlancosFinales(caption));
  if (!common::abrirConexion(*this, conexion_)) return;
  try {
    validador_ = objects::create("MASTERCHECK.CLSVALMAE");
    // The validator works on the form's own connection, so it is created only after that has
    // opened.
    if (validador_) validador_->invoke("CONECTA", {conexionAdo()});
  } catch (const std::exception&) {
    validador_.reset();  // the account and third party checks then refuse
  }
  grid("VSFDET").setRows(1);
  grid("VSFAJU").setRows(1);
  // Kept as a number such as 20240315. Its year serves buscar and VALIDA_CUENTA until
  // ACTUALIZAR_TABLAS reads the box again.
  fechaDeApertura_ = fechaSaldo();
  CARGAR_CBOCOM();
  text("TxtCta").setFocus();
}

void FRMGENAJU::cerrar() {
  conexion_.close();
  if (validador_) {
    try {
      // A validator that fails to disconnect must not stop the form from closing, so its exception
      // ends here.
      validador_->invoke("DESCONECTA", {});
    } catch (const std::exception&) {
    }
  }
}

// The date as a number, 20240315 for 2024/03/15, or 0 when the box holds no digits or more than
// eight. That limit also keeps stoi within int. Month and day are not checked.
int FRMGENAJU::fechaSaldo() const {
  const std::string d = digitos(text("TxtFecha").text());
  if (d.empty() || d.size() > 8) return 0;
  return std::stoi(d);
}

void FRMGENAJU::CARGAR_CBOCOM() {
  auto& combo = this->combo("CboCom");
  combo.clear();
  try {
    data::Recordset rs;
    common::cabecera::leerTipos(rs, conexion_, "com_cod, com_nom, com_controla", "com_ctb = 1");
    for (; !rs.eof(); rs.moveNext()) {
      // Laid out by characters, so an accented name keeps its 60 letters and
      // the type's numbering digit, as stored, stands at character 70
      // whatever the name holds.
      combo.addItem(records::Text<5>(rs["com_cod"].str()).str() + " | " +
                    records::Text<60>(rs["com_nom"].str()).str() + " " +
                    std::to_string(rs["com_controla"].int64() % 10));
    }
  } catch (const data::DbError& e) {
    common::reportDbError("CARGAR-CBOCOM", e);
  }
}

void FRMGENAJU::elegirTipo() {
  // Reads back the layout CARGAR_CBOCOM wrote: 5 characters of code, 3 of separator, 60 of name
  // and a blank make 69, so the numbering digit is index 69. With nothing chosen that place is
  // blank, which counts as not automatic, and tipo_ ends up empty.
  const records::Text<70> t(combo("CboCom").text());
  tipo_ = sinBlancosFinales(t.sub(1, 5));
  common::cabecera::numeracion(*this, t[69] != U'0' && t[69] != U' ');
}

// Searches the master of the field last entered and writes the answer back to that field. Focus
// returns there, so leaving it again runs the field's usual check or reload. For the date's class
// no branch matches and nothing is written.
void FRMGENAJU::buscar() {
  auto& entrada = seekformEntrada();
  entrada.tipo = busqueda_;
  // Only the year goes along: 20240315 / 10000 is 2024.
  entrada.ano = fechaDeApertura_ / 10000;
  lookups::buscarEnMaestro(*this);
  const auto& salida = seekformSalida();
  if (busqueda_ == "CTA") {
    text("TxtCta").setText(salida.codigo.str().substr(0, 20));
    text("TxtCtaNom").setText(salida.nombre.trimmed());
    text("TxtCta").setFocus();
  } else if (busqueda_ == "TER") {
    // A zero number empties the field instead of showing "0".
    text("TxtTer").setText(salida.nit.value() == 0 ? std::string()
                                                   : std::to_string(salida.nit.value()));
    text("TxtTerNom").setText(salida.nombre.trimmed());
    text("TxtTer").setFocus();
  } else {
    for (const auto& [clase, s] :
         {std::pair{"SUC", kSelecciones[1]}, {"CEN", kSelecciones[2]}, {"PROY", kSelecciones[3]}})
      if (busqueda_ == clase) {
        text(s.codigo).setText(salida.codigo.trimmed());
        text(s.nombre).setText(salida.nombre.trimmed());
        text(s.codigo).setFocus();
      }
  }
}

// The validator's answer in `valido` and `mensaje`, which `args` hold; a
// missing validator, or one that fails, answers "N" and why.
void FRMGENAJU::validar(const char* metodo, const objects::Args& args, records::Text<1>& valido,
                        common::Mensaje& mensaje) {
  if (!validador_) {
    valido = "N";
    mensaje = "Este módulo no está instalado en este equipo.\nMASTERCHECK.CLSVALMAE";
    return;
  }
  try {
    validador_->invoke(metodo, args);
  } catch (const std::exception& e) {
    valido = "N";
    mensaje = e.what();
  }
}

// Checks the account, lists its balances and opens only the selection fields it asks for. A
// refusal puts the focus back and leaves the fields and the list as they were.
void FRMGENAJU::VALIDA_CUENTA() {
  records::Text<20> cuenta(sinBlancos(text("TxtCta").text()));
  // The year of the date the form opened with, whatever the box holds now.
  records::Text<4> ano(std::to_string(fechaDeApertura_ / 10000));
  CUENTA_CLSVALMAE_T datos;
  records::Text<1> valido("S");
  common::Mensaje mensaje;
  validar("VALPUC", {linkageEmpresa().codigo, ano, cuenta, datos, valido, mensaje}, valido,
          mensaje);
  // A major account is a valid selection: it lists the accounts below it.
  if (valido.str() == "N" && mensaje.trimmed() == kMayor) valido = "S";
  if (valido.str() == "N") {
    msgBox(mensaje.trimmed(), kTituloCampo, mb::kCritical);
    text("TxtCta").setFocus();
    return;
  }
  MOSTRAR_SALDOS();
  text("TxtCtaNom").setText(datos.puc_nom.trimmed());
  const bool mayor = datos.puc_ma.str() == "M";
  // A major account asks for nothing here, whatever its flags say, so all four fields are closed
  // and emptied.
  const int pide[] = {mayor ? 0 : static_cast<int>(datos.puc_ter.value()),
                      mayor ? 0 : static_cast<int>(datos.puc_suc.value()),
                      mayor ? 0 : static_cast<int>(datos.puc_cen.value()),
                      mayor ? 0 : static_cast<int>(datos.puc_proy.value())};
  for (int i = 0; i < 4; ++i) {
    const Seleccion& s = kSelecciones[i];
    const bool abierto = pide[i] == 1;
    check(s.check).setValue(abierto ? 1 : 0);
    // A closed field must not keep an old code, because MOSTRAR_SALDOS sends all the fields to the
    // procedure whether enabled or not.
    if (!abierto) text(s.codigo).setText({});
    for (const char* c : {s.etiqueta, s.codigo, s.nombre}) control(c).setEnabled(abierto);
    // A field the account does not ask for is drawn transparent, an open one opaque.
    for (const char* c : {s.codigo, s.nombre}) text(c).setTransparent(!abierto);
    if (abierto && i == 0) text("TxtTer").setFocus();
  }
  check("ChkDoc").setValue(!mayor && datos.puc_doc.value() == 1 ? 1 : 0);
  check("ChkBP").setValue(!mayor && datos.puc_bp.value() == 1 ? 1 : 0);
  check("ChkBC").setValue(!mayor && datos.puc_tipo_banco.value() == 1 ? 1 : 0);
}

// Accepts the third party before the balances are read with it; a refusal keeps the list as it was
// and returns the focus. The amount-like field is reduced to a whole number without sign first.
void FRMGENAJU::VALIDA_TERCERO() {
  records::Digits<18> nit;
  nit = text("TxtTer").value().abs().truncate(0);
  TERCERO_CLSVALMAE_T datos;
  records::Text<1> valido("S");
  common::Mensaje mensaje;
  validar("VALTER", {nit, datos, valido, mensaje}, valido, mensaje);
  if (valido.str() == "N") {
    msgBox(mensaje.trimmed(), kTituloCampo, mb::kCritical);
    text("TxtTer").setFocus();
    return;
  }
  text("TxtTerNom").setText(datos.TER_NOMBRE.trimmed());
  MOSTRAR_SALDOS();
}

// Empties and refills the upper grid from the selection fields as they stand. Lines already moved
// to the lower grid are not touched. After a load filaDet_ is the last row, or 0 when no row came.
void FRMGENAJU::MOSTRAR_SALDOS() {
  setMousePointer(pointer::kHourglass);
  // Adding rows and moving the current one can raise RowColChange; the flag makes filaDetalle
  // ignore that, so filaDet_ is set only by the loop below.
  cargando_ = true;
  auto& g = grid("VSFDET");
  g.setRows(1);
  filaDet_ = 0;
  const int f = fechaSaldo();
  char fecha[16];
  // For 20240315 this gives "2024/03/15": 20240315 / 100 % 100 is 3 and 20240315 % 100 is 15. An
  // unreadable date, 0, goes as "0000/00/00".
  std::snprintf(fecha, sizeof fecha, "%04d/%02d/%02d", f / 10000, f / 100 % 100, f % 100);
  // Names the step for the error message: first the opening, then the column being read.
  const char* paso = "Open";
  try {
    data::Recordset rs;
    try {
      // The order is company, date, account, third party, branch, centre and project. The texts go
      // in small letters and cut to their lengths, 20 for the account and 5 for the other three.
      rs.open(conexion_, "CALL sp_consulta_saldoctb(?, ?, ?, ?, ?, ?, ?)",
              {static_cast<long long>(linkageEmpresa().codigo.value()), std::string(fecha),
               minusculas(records::Text<20>(text("TxtCta").text()).str()),
               text("TxtTer").value().abs().truncate(0).toInt64(),
               minusculas(text("TxtSuc").text().substr(0, 5)),
               minusculas(text("TxtCen").text().substr(0, 5)),
               minusculas(text("TxtProy").text().substr(0, 5))});
    } catch (const data::DbError& e) {
      // A server warning (code word 1) is passed over: the selection goes on,
      // with no rows to read.
      if (common::dbErrorCourse({.passOverCode1 = true}, e) != common::DbErrorCourse::GoOn) throw;
    }
    paso = "Get Fields";
    // The columns are read by name in the procedure's order, each naming the
    // step while it is read; the last one stays for the move to the next row.
    const auto leer = [&rs, &paso](const char* columna) {
      paso = columna;
      return rs[columna];
    };
    for (; !rs.eof(); rs.moveNext()) {
      const std::string cta = leer("tmp_cta").str().substr(0, 20);
      // The value is not used, but a failure on this column is then reported under its own name.
      leer("tmp_cta_nom");
      const std::string nat = leer("tmp_puc_nat").str().substr(0, 3);
      long long pide[5];
      int i = 0;
      for (const char* flag :
           {"tmp_puc_ter", "tmp_puc_suc", "tmp_puc_cen", "tmp_puc_proy", "tmp_puc_doc"})
        pide[i++] = leer(flag).int64() % 10;
      const long long bp = leer("tmp_puc_bp").int64() % 10;
      const long long bc = leer("tmp_puc_bc").int64() % 10;
      const long long ter = leer("tmp_ter").int64() % 100000000000000LL;
      leer("tmp_ter_nom");
      const std::string suc = leer("tmp_suc").str().substr(0, 5);
      const std::string cen = leer("tmp_cen").str().substr(0, 5);
      const std::string proy = leer("tmp_proy").str().substr(0, 5);
      const std::string tdoc = leer("tmp_tdoc").str().substr(0, 5);
      const std::string ndoc = leer("tmp_ndoc").str().substr(0, 20);
      const Decimal saldo = leer("tmp_saldo").decimal().truncate(2);

      const int fila = g.rows();
      g.setRows(fila + 1);
      filaDet_ = fila;
      g.setRow(fila);
      g.setValue(fila, 0, Decimal(fila));
      g.setTextMatrix(fila, 1, cta);
      g.setValue(fila, 2, Decimal(ter));
      g.setTextMatrix(fila, 3, suc);
      g.setTextMatrix(fila, 4, cen);
      g.setTextMatrix(fila, 5, proy);
      g.setTextMatrix(fila, 6, tdoc);
      g.setTextMatrix(fila, 7, ndoc);
      g.setValue(fila, 8, saldo);
      // The five flags go to columns 10 to 14 in the order read above; column 9 is left unfilled.
      for (int c = 0; c < 5; ++c) g.setValue(fila, 10 + c, Decimal(pide[c]));
      g.setTextMatrix(fila, 15, nat);
      g.setValue(fila, 16, Decimal(bp));
      g.setValue(fila, 17, Decimal(bc));
    }
  } catch (const data::DbError& e) {
    // An error that faltaTabla recognises gives no message: the grid just keeps the rows read so
    // far, often none.
    if (!common::faltaTabla(e)) common::reportDbError(paso, e);
  }
  cargando_ = false;
  setMousePointer(pointer::kDefault);
}

void FRMGENAJU::filaDetalle(EventArgs&) {
  if (cargando_) return;
  filaDet_ = grid("VSFDET").row();
}

// Turns the current balance into an adjustment line and takes it out of the upper grid, so a
// second double-click acts on another balance. The line copies the codes and the flags that
// ACTUALIZAR_TABLAS needs later.
void FRMGENAJU::moverSaldo() {
  auto& det = grid("VSFDET");
  if (filaDet_ <= 0 || filaDet_ >= det.rows()) return;
  auto& aju = grid("VSFAJU");
  const int d = filaDet_;
  const Decimal saldo = det.value(d, 8).truncate(2);
  Decimal debito;
  Decimal credito;
  const bool deudora = det.textMatrix(d, 15) == "Deb";
  // The amount goes to the side that cancels the balance. On an account of nature "Deb", 150.00
  // becomes a credit of 150.00 and -150.00 a debit of 150.00; on others the sides swap. A zero
  // balance moves with both sides at zero.
  if (saldo > Decimal()) (deudora ? credito : debito) = saldo;
  if (saldo < Decimal()) (deudora ? debito : credito) = saldo.abs();

  const int fila = aju.rows();
  aju.setRows(fila + 1);
  aju.setValue(fila, 0, Decimal(fila));
  aju.setTextMatrix(fila, 1, det.textMatrix(d, 1));
  aju.setValue(fila, 2, det.value(d, 2));
  aju.setValue(fila, 3, debito);
  aju.setValue(fila, 4, credito);
  // Branch to document number shift two columns to the right, 3 to 7 becoming 5 to 9, because
  // debit and credit stand between.
  for (int c = 3; c <= 7; ++c) aju.setTextMatrix(fila, c + 2, det.textMatrix(d, c));
  aju.setValue(fila, 10, det.value(d, 14));
  aju.setValue(fila, 11, det.value(d, 16));
  aju.setValue(fila, 12, det.value(d, 17));

  det.removeRow(d);
  // After a removal the next row moves up into the same place, so the position stays. Only when
  // the last row went does it step back: with three balances, removing row 3 leaves 3 rows
  // counting the headings, and 3 becomes 2. Removing the sole balance gives 0, which moverSaldo
  // takes as none.
  if (filaDet_ == det.rows() && filaDet_ > 0) --filaDet_;
  if (filaDet_ > 0) det.setRow(filaDet_);
  TOTALIZAR_COMPROBANTE();
}

void FRMGENAJU::editarAjuste(EventArgs& a) {
  if (a.col != 3 && a.col != 4) a.cancel = true;
}

// A line carries one side only, so typing a debit clears the credit and the reverse. The choice
// between 3 and 4 is complete because editarAjuste cancels edits in other columns.
void FRMGENAJU::ajusteEditado(EventArgs& a) {
  auto& aju = grid("VSFAJU");
  if (a.row <= 0 || a.row >= aju.rows()) return;
  aju.setValue(a.row, a.col == 3 ? 4 : 3, Decimal());
  TOTALIZAR_COMPROBANTE();
}

// Delete, key 46, drops the current line from the adjustment. Its balance is not put back in the
// upper grid.
void FRMGENAJU::quitarAjuste(EventArgs& a) {
  auto& aju = grid("VSFAJU");
  if (a.keyCode != 46) return;
  const int fila = aju.row();
  if (fila <= 0 || fila >= aju.rows()) return;
  aju.removeRow(fila);
  TOTALIZAR_COMPROBANTE();
}

void FRMGENAJU::TOTALIZAR_COMPROBANTE() {
  const auto& aju = grid("VSFAJU");
  totalDebito_ = Decimal();
  totalCredito_ = Decimal();
  for (int fila = 1; fila < aju.rows(); ++fila) {
    // Totals use the same cut as the voucher's lines, so the balance tested before storing is the
    // balance of what is stored.
    totalDebito_ += importe(aju.value(fila, 3));
    totalCredito_ += importe(aju.value(fila, 4));
  }
  label("LblTDeb").setCaption(editado(totalDebito_));
  label("LblTCre").setCaption(editado(totalCredito_));
  const Decimal diferencia = totalDebito_ - totalCredito_;
  // The difference shows on the side that falls short: debits of 500.00 against credits of 450.00
  // give 50.00 under credit and 0.00 under debit.
  label("LblDifDeb").setCaption(editado(diferencia < Decimal() ? -diferencia : Decimal()));
  label("LblDifCre").setCaption(editado(diferencia > Decimal() ? diferencia : Decimal()));
}

// Checks the lines, the type and the balance, settles the number, builds the voucher and stores it
// in one unit of work, then offers to print it. Each refusal or failure returns with the form open
// and the lines still in the grid, so the user can correct and try again.
void FRMGENAJU::ACTUALIZAR_TABLAS() {
  const auto& aju = grid("VSFAJU");
  if (aju.rows() <= 1) {
    msgBox("La tabla debe contener al menos un registro", kTituloRegistro, mb::kCritical);
    return;
  }
  if (sinBlancosFinales(combo("CboCom").text()).empty() || tipo_.empty()) {
    msgBox("Debe seleccionar un comprobante para la generación", kTituloRegistro, mb::kCritical);
    return;
  }
  TOTALIZAR_COMPROBANTE();
  if (totalDebito_ != totalCredito_) {
    msgBox("El comprobante debe tener sumas iguales en Débitos y Créditos", kTituloComprobante,
           mb::kCritical);
    return;
  }
  // From here on searches and account checks use this date's year as well, even if the voucher is
  // then refused.
  fechaDeApertura_ = fechaSaldo();
  // The date is checked by nobody here: a day that is no date is refused by
  // the voucher's writer, a year without tables by the database.
  const int fecha = fechaDeApertura_;
  // From here to the end, whichever way it ends, under the hourglass.
  setMousePointer(pointer::kHourglass);
  // Restores the pointer on each of the early returns below through its destructor. The flag makes
  // a second release do nothing, so soltar can also be called ahead of time.
  struct Puntero {
    bool puesto = true;
    void soltar() {
      if (puesto) setMousePointer(pointer::kDefault);
      puesto = false;
    }
    ~Puntero() { soltar(); }
  } puntero;

  const std::uint32_t empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  const std::string numero = sinBlancosFinales(text("TxtNum").text().substr(0, 18));
  // A typed number wins over automatic numbering: the counter is used only when the box is ticked
  // and the number is blank.
  const bool numerar = check("ChkNumAuto").value() == 1 && numero.empty();
  bool repetido = false;
  if (!numerar) {
    try {
      // Only a number that is not the counter's can be looked up beforehand. The counter's is
      // known once the writer takes it, and a clash there arrives as NumeroDelContadorUsado.
      if (auto existe = common::fechaDeNumero(conexion_, empresa, tipo_, numero, fecha / 10000)) {
        if (!preguntarRepetido(*existe)) return;
        // Passes the user's consent on to the writer with the voucher.
        repetido = true;
      }
    } catch (const data::DbError& e) {
      common::reportDbError("VERIFICAR-EXISTE-NUM", e);
      return;
    }
  }

  common::Comprobante c;
  c.empresa = empresa;
  c.origen = common::origen::kContabilidad;
  c.tipo = tipo_;
  c.numero = numero;
  c.numerar = numerar;
  // A number left blank is stored blank, and so is a counter's 0 (moved to
  // 1); lines of no value are stored as they stand: the generator checks
  // only the balance.
  c.numeroEnBlanco = true;
  c.valoresLibres = true;
  c.numeroRepetido = repetido;
  c.fecha = fecha;
  c.usuario = linkageUsuario().usuario.trimmed();
  c.concepto = kConcepto;
  for (int fila = 1; fila < aju.rows(); ++fila) {
    common::LineaComprobante l;
    l.cuenta = sinBlancos(aju.textMatrix(fila, 1));
    l.tercero = static_cast<std::uint64_t>(aju.value(fila, 2).abs().truncate(0).toInt64());
    l.sucursal = sinBlancosFinales(aju.textMatrix(fila, 5));
    l.centro = sinBlancosFinales(aju.textMatrix(fila, 6));
    l.proyecto = sinBlancosFinales(aju.textMatrix(fila, 7));
    l.concepto = kConcepto;
    l.debito = importe(aju.value(fila, 3));
    l.credito = importe(aju.value(fila, 4));
    // The account's flags, carried in columns 10 to 12, decide which extra data the line takes:
    // control document, base and bank. A line whose flags are 0 goes without them.
    if (aju.value(fila, 10).toInt64() != 0)
      l.documento = common::DocumentoControl{sinBlancosFinales(aju.textMatrix(fila, 8)),
                                             sinBlancosFinales(aju.textMatrix(fila, 9)), 0};
    // The base is the side that has the amount: debit 0.00 and credit 80.00 give 80.00.
    if (aju.value(fila, 11).toInt64() != 0)
      l.base = common::BaseRetencion{l.debito > Decimal() ? l.debito : l.credito, Decimal(100)};
    if (aju.value(fila, 12).toInt64() != 0) l.banco = common::DatosBanco{tipo_, "", 0, ""};
    c.lineas.push_back(std::move(l));
  }

  common::ComprobanteGrabado grabado;
  // Goes round again only when the user accepts a counter number already used; success leaves by
  // the break and the other outcomes return.
  for (;;) {
    try {
      data::runUnitOfWork(
          conexion_, [&](data::Transaction& tx) { grabado = common::grabarComprobante(tx, c); });
      break;
    } catch (const common::NumeroDelContadorUsado& e) {
      // The counter's number is in the year already: the same question as
      // for a typed one. Nothing was written and the counter did not move.
      if (!preguntarRepetido(e.fecha())) return;
      // The next try carries the accepted number; without it the request would be the same one
      // that was just turned back.
      c.repetirNumero = e.numero();
    } catch (const common::ComprobanteRechazado& e) {
      msgBox(e.what(), kTituloComprobante, mb::kCritical);
      return;
    } catch (const data::DbError& e) {
      common::reportDbError(pasoFallido(conexion_, numerar), e);
      return;
    }
  }
  // The work is over, so the normal pointer comes back before the question is shown and not only
  // when the method ends.
  puntero.soltar();
  // Shows the number stored, which the user has not seen if the counter gave it. If printing fails
  // and the form stays open, a further attempt finds this number in the box and treats it as a
  // typed one.
  text("TxtNum").setText(grabado.numero);
  if (msgBox("Desea Ver/Imprimir el Comprobante ? ", "Teskal - Impresión de Documentos",
             mb::kQuestion | mb::kYesNo) == mb::kYes) {
    // "KWX " and the path through the form's control, a blank one too. A
    // failed print is told as the line step's failure; the voucher is
    // stored, and the form stays open.
    const common::ArranqueReportes arranque = common::porControl(get<DataExchange>("CmDDE1"));
    if (!common::imprimirComprobante("IMPMOVCTB", empresa, tipo_, grabado.numero,
                                     static_cast<unsigned long long>(fecha), grabado.id,
                                     common::Logo::Ruta,
                                     {.titulo = "Teskal - Impresión de Documentos",
                                      .fallo = {},
                                      .arranque = &arranque,
                                      .paso = "ACTUALIZAR-DETALLE-C"}))
      return;
  }
  // Reached when the print was declined or went well; closing the form then runs cerrar.
  close();
}

}  // namespace teskal::ledger
