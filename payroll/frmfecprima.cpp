/*
 * Keeps a list box in step with the rows of nom_fijos_prima for one company and one year, both
 * taken from the session's records and not from the screen. Opening connects and fills the list;
 * after that the button and the Delete key write to the table first and touch the list once the
 * write is committed, so a failed write leaves the list as it was. The connection made on opening
 * serves the later handlers until the form closes.
 */
#include "payroll/frmfecprima.h"

#include <cstdio>

#include "common/forms/db_error_message.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "payroll/payroll_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"

namespace teskal::payroll {

using namespace forms;

namespace {
constexpr int kTeclaBorrar = 46;
}

FRMFECPRIMA::FRMFECPRIMA() : Form("FRMFECPRIMA") {
  setCaption("Fechas de pago prima de servicios");
  setSize(330, 260);
  add<Label>("LblCTAD", {12, 16, 60, 17}).setCaption("Fecha");
  add<DatePicker>("FecPri", {76, 12, 130, 21});
  add<CommandButton>("cmdAdd", {214, 10, 100, 25});
  add<ListBox>("lstFecha", {12, 44, 302, 200});
  on(Event::Opened, &FRMFECPRIMA::abrir);
  on(Event::Closed, &FRMFECPRIMA::cerrar);
  on("cmdAdd", Event::Click, &FRMFECPRIMA::agregar);
  on("lstFecha", Event::KeyUp, &FRMFECPRIMA::listaKeyUp);
}

void FRMFECPRIMA::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  // While this is true listaKeyUp ignores the keyboard, so no delete acts on a half-filled list.
  // MOSTRAR_REGISTRO catches its own database errors, so the flag falls back to false after a
  // failed query too.
  cargando_ = true;
  MOSTRAR_REGISTRO();
  cargando_ = false;
}

void FRMFECPRIMA::cerrar() { conexion_.close(); }

void FRMFECPRIMA::MOSTRAR_REGISTRO() {
  auto& lista = list("lstFecha");
  lista.clear();
  try {
    data::Recordset rs(conexion_,
                       "SELECT DATE_FORMAT(fecha, '%Y/%m/%d') AS fecha FROM nom_fijos_prima "
                       "WHERE empresa = ? AND ano = ? ORDER BY fecha",
                       {linkageEmpresa().codigo.value(), linkagePrimas().ano.value()});
    for (; !rs.eof(); rs.moveNext()) lista.addItem(rs["fecha"].str());
  } catch (const data::DbError& e) {
    common::reportDbError("Mostrar Fechas", e);
  }
}

// The picked date, "AAAA/MM/DD", stored once per company and year (a date
// of another year under the dialog's year all the same); the list gains the
// entry only after the commit.
void FRMFECPRIMA::agregar() {
  const auto& picker = datePicker("FecPri");
  const int ano = static_cast<int>(linkagePrimas().ano.value());
  char fecha[11];
  // Same layout as the query's '%Y/%m/%d': 5 June 2025 gives "2025/06/05", ten characters plus the
  // terminator in the eleven bytes. listaKeyUp later reads the entry back as the row's key, so the
  // two layouts must stay equal.
  std::snprintf(fecha, sizeof fecha, "%04d/%02d/%02d", picker.year(), picker.month(), picker.day());
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      conexion_.execute(
          "INSERT INTO nom_fijos_prima (empresa, ano, fecha) VALUES (?, ?, ?) "
          "ON DUPLICATE KEY UPDATE fecha = VALUES(fecha)",
          {linkageEmpresa().codigo.value(), ano, fecha});
    });
  } catch (const data::DbError& e) {
    common::reportDbError("Agregar Fecha", e);
    return;
  }
  list("lstFecha").addItem(fecha);
}

// Delete: the chosen date's row, then its entry; with none chosen nothing.
void FRMFECPRIMA::listaKeyUp(EventArgs& a) {
  if (cargando_ || a.keyCode != kTeclaBorrar) return;
  auto& lista = list("lstFecha");
  const int i = lista.listIndex();
  if (i < 0 || i >= lista.listCount()) return;
  // The entry's text is the key of the row; its position in the list is used just to remove the
  // entry afterwards.
  const std::string fecha = lista.list(i).substr(0, 10);
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      conexion_.execute("DELETE FROM nom_fijos_prima WHERE empresa = ? AND ano = ? AND fecha = ?",
                        {linkageEmpresa().codigo.value(), linkagePrimas().ano.value(), fecha});
    });
  } catch (const data::DbError& e) {
    common::reportDbError("Borrar Fecha", e);
    return;
  }
  lista.removeItem(i);
}

}  // namespace teskal::payroll
