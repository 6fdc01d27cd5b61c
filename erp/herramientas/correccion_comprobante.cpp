/*
 * Carries a voucher correction from the choice of year, type and number to a committed change,
 * leaving the change itself to the derived form. Opening the form connects and sets the year; the
 * year fills the types, a type fills the vouchers, and accepting runs the derived form's cambiar
 * inside aplicarCambio. Refusals travel as CambioRechazado exceptions out of the unit of work and
 * become messages there. The header readers lock their rows, so they belong inside that unit.
 */
#include "erp/herramientas/correccion_comprobante.h"

#include <algorithm>
#include <cctype>

#include "common/comprobante/periodo_contable.h"
#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/formafec.h"
#include "common/text/text_routines.h"
#include "erp/erp_forms.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/server_clock.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/forms/number_text.h"

namespace teskal::erp {

using namespace forms;

std::optional<long long> idDigitado(const std::string& texto) {
  const auto n = forms::readNumber(texto);
  if (!n.value) return std::nullopt;
  // The fraction is cut, not rounded: "-1,250.75" becomes "1250".
  std::string digitos = n.value->abs().truncate(0).toString(0);
  // Keeping the tail bounds the value so that stoll cannot overflow: 123456789012345, of 15
  // digits, becomes 23456789012345.
  if (digitos.size() > 14) digitos.erase(0, digitos.size() - 14);
  return std::stoll(digitos);
}

std::string recortado(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  // An all-blank text must leave here, since substr from npos would throw.
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string fechaListada(data::Recordset& rs, const char* columna, std::size_t ancho) {
  const bool dma = linkageFormatoFec().orden.trimmed() == "DMA";
  // The order is set on the recordset before the column is read, because it governs the text the
  // read returns.
  rs.setDateOrder(dma ? data::DateOrder::DMA : data::DateOrder::AMD);
  std::string s = rs[columna].str().substr(0, ancho);
  if (dma && !s.empty()) {
    // The first ten characters are the date; a time after it stays.
    const std::size_t n = std::min<std::size_t>(10, s.size());
    // FORMAFEC works in place on a ten-character field, so only the date part is handed to it.
    // With `ancho` 16, characters 0 to 9 are turned and the six after them are appended unchanged.
    records::Text<10> fecha(s.substr(0, n));
    FORMAFEC(fecha);
    s = fecha.str().substr(0, n) + s.substr(n);
  }
  return s;
}

std::string CorreccionComprobante::campo(const std::string& item, std::size_t desde,
                                         std::size_t largo) {
  // A start beyond the end would make substr throw; a short or empty item gives an empty field
  // instead. A `largo` that runs past the end is simply cut.
  if (desde >= item.size()) return {};
  return recortado(item.substr(desde, largo));
}

// `tipos` is appended as it stands to the WHERE clause of MOSTRAR_CBOTIP, so it has to be empty or
// begin with its own blank and AND.
CorreccionComprobante::CorreccionComprobante(std::string name, std::string caption,
                                             std::string tipos)
    : Form(std::move(name)), tipos_(std::move(tipos)) {
  setLibrary(kLibrary);
  setCaption(std::move(caption));
  setIcon("ICOCTB");
  setResizable(false);
  on(Event::Opened, &CorreccionComprobante::abrir);
  on(Event::Closed, &CorreccionComprobante::cerrar);
}

// The name of the date box is kept in fecha_ because abrir finds the box by it; the frame must
// therefore be drawn before the form opens. The 70 added to the height is the strip under the
// rectangle that holds the accept button.
void CorreccionComprobante::dibujarMarco(int ancho, int alto, const char* fecha) {
  fecha_ = fecha;
  setSize(ancho, alto + 70);
  add<Shape>("RECT2", {10, 10, ancho - 20, alto});
  add<Label>("LABEL7", {24, 24, 150, 20}).setCaption("Año del Movimiento");
  auto& ano = add<TextBox>("TXTANO", {180, 20, 60, 24});
  ano.setMaxLength(4);
  ano.setToolTip("Digite el año de los movimientos en que desea cambiar el tercero");
  add<TextBox>(fecha_, {ancho - 134, 20, 100, 24});
  add<Label>("LABEL5", {24, 58, 150, 20}).setCaption("Comprobante");
  auto& tipo = add<ComboBox>("CboTDoc", {180, 54, 80, 24});
  tipo.setToolTip("Seleccione el tipo de comprobante a editar ");
  auto& num = add<ComboBox>("CboNDoc", {270, 54, ancho - 294, 24});
  num.setToolTip("Seleccione el número de comprobante a editar ");
  auto& aceptar = add<PictureButton>("CMD-ACEPTAR", {ancho - 110, alto + 24, 90, 34});
  aceptar.setPictures(common::picture("aceptar.png"), common::picture("aceptar_sobre.png"));
  on("TXTANO", Event::Change, &CorreccionComprobante::cambioAno);
  on("CboTDoc", Event::SelChange, &CorreccionComprobante::MOSTRAR_CBONUM);
  on("CboNDoc", Event::SelChange, [this] {
    // An index of -1 means nothing is selected, as after a completed change, and the derived form
    // is not told of it.
    if (combo("CboNDoc").listIndex() >= 0) elegido(combo("CboNDoc").text());
  });
  on("CMD-ACEPTAR", Event::Click, &CorreccionComprobante::aceptar);
}

// The date box shows the server's day (the machine's clock may be off); the
// list year is its first four digits.
void CorreccionComprobante::abrir() {
  // Without a connection the form's lists are not loaded and the company is not set.
  if (!common::abrirConexion(*this, conexion_)) return;
  empresa_ = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  try {
    const std::tm hoy = data::horaLegalDelServidor(conexion_);
    // tm counts years from 1900 and months from 0: tm_year 124, tm_mon 2 and tm_mday 10 give
    // 20240310.
    text(fecha_).setText(
        common::textoFecha((hoy.tm_year + 1900) * 10000 + (hoy.tm_mon + 1) * 100 + hoy.tm_mday));
  } catch (const data::DbError& e) {
    // The failure is reported but opening goes on, with the year taken from whatever the date box
    // holds.
    common::reportDbError("Fecha del Servidor", e);
  }
  anoLista_ = anoDigitado(text(fecha_).text().substr(0, 4));
  text("TXTANO").setText(std::to_string(anoLista_));
  MOSTRAR_CBOTIP();
}

void CorreccionComprobante::cerrar() { conexion_.close(); }

// Another year refills the types; the vouchers listed stay until a type is
// chosen, unless the member's ids mean something only in their year.
void CorreccionComprobante::cambioAno() {
  anoLista_ = anoDigitado(text("TXTANO").text());
  if (vaciarListaConAno_) combo("CboNDoc").clear();
  MOSTRAR_CBOTIP();
}

// The list is emptied before the query, so a database error leaves it empty or partly filled. The
// company is a bound parameter, while tipos_ is part of the statement's text.
void CorreccionComprobante::MOSTRAR_CBOTIP() {
  auto& tipos = combo("CboTDoc");
  tipos.clear();
  try {
    data::Recordset rs(
        conexion_,
        "SELECT com_cod FROM mae_comprobantes WHERE empresa = ?" + tipos_ + " ORDER BY com_cod",
        {empresa_});
    for (; !rs.eof(); rs.moveNext()) tipos.addItem(rs["com_cod"].str());
  } catch (const data::DbError& e) {
    common::reportDbError("MOSTRAR-CBOTIP", e);
  }
}

// A refused choice leaves the voucher list as it was.
void CorreccionComprobante::MOSTRAR_CBONUM() {
  if (anoLista_ == 0) {
    msgBox(kAnoCero, kTituloValidaDatos, mb::kCritical);
    return;
  }
  // Only the first five characters of the combo's text count as the type.
  const std::string tipo = recortado(combo("CboTDoc").text().substr(0, 5));
  if (tipo.empty()) {
    msgBox(kSinTipo, kTituloValidaDatos, mb::kCritical);
    return;
  }
  auto& lista = combo("CboNDoc");
  // Cleared only after both checks have passed; from here on, an error in the query leaves no
  // vouchers of the earlier type on show.
  lista.clear();
  try {
    for (auto& item : comprobantes(anoLista_, tipo)) lista.addItem(std::move(item));
  } catch (const data::DbError& e) {
    common::reportDbError("MOSTRAR-CBONUM", e);
  }
}

// The question first; then the member's own checks and the change, on the
// year the box shows.
void CorreccionComprobante::aceptar() {
  // Any answer but Yes ends here, before the derived form's checks and before the database is
  // touched.
  if (msgBox(kConfirmaCambio, kTituloConfirmaCambio, mb::kYesNo | mb::kQuestion) != mb::kYes)
    return;
  const int ano = anoDigitado(text("TXTANO").text());
  if (!revisar(ano)) return;
  PROCESO_CAMBIO(ano);
}

namespace {

// Shared by both header readers, whose statements must alias their columns as id, fecha and valor
// and take company, type and number in that order. All matching rows are returned, and an empty
// vector means that no voucher matched.
std::vector<CorreccionComprobante::Cabeza> leerCabezas(data::Connection& conn,
                                                       const std::string& sql,
                                                       std::uint32_t empresa,
                                                       const std::string& tipo,
                                                       const std::string& numero) {
  std::vector<CorreccionComprobante::Cabeza> r;
  data::Recordset rs(conn, sql, {empresa, tipo, numero});
  for (; !rs.eof(); rs.moveNext())
    r.push_back({static_cast<std::uint32_t>(rs["id"].int64()),
                 static_cast<int>(rs["fecha"].int64()), rs["valor"].str()});
  return r;
}

}  // namespace

// `columna` goes into the statement as text because a column name cannot be a bound parameter. FOR
// UPDATE holds the rows until the transaction ends, so the call must come from within cambiar. The
// date arrives as a number, 2024-03-10 as 20240310, the form periodoAbierto takes.
std::vector<CorreccionComprobante::Cabeza> CorreccionComprobante::cabezasInventario(
    int ano, const std::string& tipo, const std::string& numero, const char* columna) {
  return leerCabezas(conexion_,
                     std::string("SELECT cab_id AS id, DATE_FORMAT(cab_fec, '%Y%m%d') AS fecha, ") +
                         columna + " AS valor FROM " + data::yearTable("movinv_cab_", ano) +
                         " WHERE empresa = ? AND cab_tip = ? AND cab_num = ? FOR UPDATE",
                     empresa_, tipo, numero);
}

// The accounting counterpart of cabezasInventario, with the same locking and result but the mov_
// columns.
std::vector<CorreccionComprobante::Cabeza> CorreccionComprobante::cabezasContables(
    int ano, const std::string& tipo, const std::string& numero, const char* columna) {
  return leerCabezas(conexion_,
                     std::string("SELECT id, DATE_FORMAT(mov_fec, '%Y%m%d') AS fecha, ") + columna +
                         " AS valor FROM " + data::yearTable("movctb_cab_", ano) +
                         " WHERE empresa = ? AND mov_tipo = ? AND mov_num = ? FOR UPDATE",
                     empresa_, tipo, numero);
}

std::vector<std::string> CorreccionComprobante::comprobantesConFecha(int ano,
                                                                     const std::string& tipo) {
  std::vector<std::string> items;
  data::Recordset rs(conexion_,
                     "SELECT mov_num, mov_fec FROM " + data::yearTable("movctb_cab_", ano) +
                         " WHERE empresa = ? AND mov_tipo = ? ORDER BY mov_tipo, mov_num",
                     {empresa_, tipo});
  for (; !rs.eof(); rs.moveNext()) {
    std::string fecha = fechaListada(rs, "mov_fec", 10);
    // Padding keeps the date field ten wide even when the date is empty. The 20 characters of the
    // number and 79 blanks put it at offset 99, so campo(item, 99, 10) reads it back and
    // campo(item, 0, 20) reads the number.
    fecha.resize(10, ' ');
    items.push_back(rs["mov_num"].str(20) + std::string(79, ' ') + fecha);
  }
  return items;
}

// Throwing, rather than returning a flag, is what leaves the unit of work without a commit;
// aplicarCambio then shows the text. It must be called inside cambiar, where that exception is
// caught.
void CorreccionComprobante::periodoAbierto(int fecha) {
  const auto p = common::periodoContable(conexion_, empresa_, fecha);
  if (p != common::Periodo::Abierto) throw CambioRechazado(common::mensajePeriodo(p, fecha));
}

// The member's statements commit together, or nothing stays. A failure shows the standard message
// and the form keeps what was typed; a change that matched no row ends as any other.
void CorreccionComprobante::PROCESO_CAMBIO(int ano) {
  const std::string tipo = recortado(combo("CboTDoc").text());
  // Text in the box without a selected entry counts as no voucher, so cambiar receives a blank
  // item.
  const std::string item = combo("CboNDoc").listIndex() >= 0 ? combo("CboNDoc").text() : "";
  if (!aplicarCambio(conexion_, [&] { return cambiar(ano, tipo, item); })) return;
  // Reached only after success; a refused or failed change keeps the selection and the boxes for
  // another try.
  combo("CboNDoc").setListIndex(-1);
  limpiar();
}

// The count is declared outside the unit of work because the lambda fills it there. Only
// CambioRechazado and DbError are turned into messages; other exceptions pass through to the
// caller.
bool aplicarCambio(data::Connection& conn, const std::function<Cambio()>& cambio,
                   const std::string* paso, const common::DbErrorReport& informe) {
  Cambio hecho;
  try {
    data::runUnitOfWork(conn, [&](data::Transaction& tx) {
      hecho = cambio();
      // With no rows touched the unit is undone instead of committed, yet control still reaches
      // the success message and the result is true.
      if (hecho.filas == 0) tx.rollback();
    });
  } catch (const CambioRechazado& e) {
    msgBox(e.what(), kTituloValidaDatos, mb::kCritical);
    return false;
  } catch (const data::DbError& e) {
    // `paso` is a pointer read only after the failure, so `cambio` can update the string as it
    // advances and the message names the last step reached. A null pointer or an empty string
    // falls back to the fixed name.
    common::reportDbError(informe, paso && !paso->empty() ? *paso : std::string("PROCESO-CAMBIO"),
                          e);
    return false;
  }
  msgBox(kCambioExitoso, kTituloResultadoCambio, mb::kInformation);
  return true;
}

}  // namespace teskal::erp
