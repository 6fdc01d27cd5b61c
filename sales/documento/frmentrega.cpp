/*
 * Edits the delivery data held in the shared record lkEntregarA. Opening reads the customer's
 * branches from the database and fills the boxes from the record; choosing a branch overwrites
 * some boxes, and saving copies them all back and closes. The record is untouched until the save,
 * and the database is only read. The caller must set the customer in the record before opening,
 * because the branch query takes it from there.
 */
#include "sales/documento/frmentrega.h"

#include <cstdio>
#include <string>

#include "common/forms/db_error_message.h"
#include "common/records/document_records.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/records/records.h"

namespace teskal::sales {

using namespace forms;

namespace {

// Takes n characters by position without checking that they are digits. A text too short gives n
// zeros instead of letting substr throw: positions 8-9 of "2024-05" come back as "00".
std::string digitos(const std::string& s, std::size_t desde, std::size_t n) {
  return s.size() >= desde + n ? s.substr(desde, n) : std::string(n, '0');
}

// Skips whatever is not a digit, so blanks or an empty text give 0 and " 5" gives 5. The callers
// pass at most four characters, which keeps the int from overflowing.
int numero(const std::string& s) {
  int n = 0;
  for (char c : s)
    if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
  return n;
}

}  // namespace

FRMENTREGA::FRMENTREGA() : Form("FRMENTREGA") {
  setCaption("Datos para la entrega de productos");
  setSize(520, 380);
  setResizable(false);
  // The order here is the order on screen, and each name is the key by which the other methods
  // find the box.
  const struct {
    const char* nombre;
    const char* etiqueta;
    const char* ayuda;
  } cajas[] = {
      {"TxtEntEmp", "Empresa / Sucursal", "Nombre de la Empresa o Sucursal en la que entrega"},
      {"TxtEntNom", "Contacto", "Persona a quien entrega"},
      {"TxtEntDir", "Entregar En", "Dirección en que se debe entregar productos"},
      {"TxtEntTel", "Teléfono", "Teléfono para contacto en  la entrega"},
      {"TxtEntCiu", "Ciudad", "Ciudad de entrega"},
      {"TxtEntCom", "Comentarios Entrega",
       "Comentarios adicionales a tener en cuenta para la entrega"},
      {"TxtEntConduc", "Nombre Conductor", "Nombre del condutor que entrega"},
      {"TxtEntPlaca", "Placa vehículo", "Placa vehículo de entrega"},
  };
  add<Label>("LblSuc", {12, 14, 140, 18}).setCaption("Sucursal Tercero");
  add<ComboBox>("CboSuc", {160, 12, 348, 22}).setToolTip("Seleccione sucursal del tercero");
  int y = 42;
  for (const auto& c : cajas) {
    add<Label>(std::string("Lbl") + c.nombre, {12, y + 2, 140, 18}).setCaption(c.etiqueta);
    add<TextBox>(c.nombre, {160, y, 348, 21}).setToolTip(c.ayuda);
    y += 28;
    // Compared as std::string, since == on two char pointers would compare addresses. The date row
    // follows the city: the city sits at y 154, the date at 182 and the comments at 210.
    if (std::string(c.nombre) == "TxtEntCiu") {
      add<Label>("LblFecha", {12, y + 2, 140, 18}).setCaption("Fecha Entrega");
      auto& fecha = add<DatePicker>("DtpFecha", {160, y, 160, 21});
      fecha.setToolTip("Seleccione Fecha y digite la hora para la posible entrega");
      fecha.setFormat("yyyy/MM/dd - HH:mm");
      y += 28;
    }
  }
  add<CommandButton>("CMD-SALVAR", {388, y + 6, 120, 28}).setCaption("Actualizar Tablas");

  on(Event::Opened, &FRMENTREGA::abrir);
  // Runs however the window is closed, after a save or without one, so the connection does not
  // outlast the dialog.
  on(Event::Closed, [this] { conexion_.close(); });
  on("CboSuc", Event::SelChange, &FRMENTREGA::elegirSucursal);
  on("CMD-SALVAR", Event::Click, &FRMENTREGA::SALVAR_DATOS);
}

void FRMENTREGA::abrir() {
  const auto& e = lkEntregarA();
  try {
    conexion_.open(conexionAdo().texto.trimmed());
    data::Recordset rs(conexion_,
                       "SELECT tsuc_nom, tsuc_contacto, tsuc_dir, tsuc_tel, tsuc_ciu FROM "
                       "mae_terceros_suc WHERE ter_nit = ? ORDER BY tsuc_nom",
                       {static_cast<long long>(e.cliente.value())});
    if (!rs.eof()) {
      combo("CboSuc").clear();
      sucursales_.clear();
    }
    for (; !rs.eof(); rs.moveNext()) {
      // The order of the five values must match the list of boxes in elegirSucursal, with the name
      // first because the combo shows element 0. Vector and combo grow together, so an index in
      // one is valid in the other.
      sucursales_.push_back({records::Text<100>(rs["tsuc_nom"].str()).trimmed(),
                             records::Text<100>(rs["tsuc_contacto"].str()).trimmed(),
                             records::Text<100>(rs["tsuc_dir"].str()).trimmed(),
                             records::Text<30>(rs["tsuc_tel"].str()).trimmed(),
                             records::Text<30>(rs["tsuc_ciu"].str()).trimmed()});
      combo("CboSuc").addItem(sucursales_.back()[0]);
    }
  } catch (const data::DbError& err) {
    // A failed read is reported and the method goes on: the boxes are still filled from the record
    // and can be edited without the branch list.
    common::reportDbError("Sucursales Tercero", err);
  }
  text("TxtEntEmp").setText(e.empresa.trimmed());
  text("TxtEntNom").setText(e.contacto.trimmed());
  text("TxtEntDir").setText(e.direccion.trimmed());
  text("TxtEntTel").setText(e.telefono.trimmed());
  text("TxtEntCiu").setText(e.ciudad.trimmed());
  const std::string fecha = e.fecha.str();
  // The parts are taken by position, whatever the separators: "2024-05-17" gives 2024, 5 and 17. A
  // blank or zero year leaves the picker's date alone.
  if (numero(digitos(fecha, 0, 4)) > 0)
    datePicker("DtpFecha")
        .setDate(Date{numero(digitos(fecha, 0, 4)), numero(digitos(fecha, 5, 2)),
                      numero(digitos(fecha, 8, 2))});
  const std::string hora = e.hora.str();
  // Set even when the record has no time: a blank one becomes 00:00.
  datePicker("DtpFecha").setTime(numero(digitos(hora, 0, 2)), numero(digitos(hora, 3, 2)));
  text("TxtEntCom").setText(e.comentarios.trimmed());
  text("TxtEntConduc").setText(e.conductor.trimmed());
  text("TxtEntPlaca").setText(e.placa.trimmed());
}

void FRMENTREGA::elegirSucursal() {
  const int i = combo("CboSuc").listIndex();
  // A negative index means no branch is chosen; the boxes then keep their text.
  if (i < 0 || i >= static_cast<int>(sucursales_.size())) return;
  const auto& s = sucursales_[static_cast<std::size_t>(i)];
  int c = 0;
  // Same order as the values stored by abrir. Comments, driver and plate do not belong to a branch
  // and stay as typed.
  for (const char* n : {"TxtEntEmp", "TxtEntNom", "TxtEntDir", "TxtEntTel", "TxtEntCiu"})
    text(n).setText(s[static_cast<std::size_t>(c++)]);
}

// The date and time written as digits; their separators stay as the record
// held them.
void FRMENTREGA::SALVAR_DATOS() {
  auto& e = lkEntregarA();
  e.empresa = text("TxtEntEmp").text();
  e.contacto = text("TxtEntNom").text();
  e.direccion = text("TxtEntDir").text();
  e.telefono = text("TxtEntTel").text();
  e.ciudad = text("TxtEntCiu").text();
  const auto& d = datePicker("DtpFecha");
  std::string fecha = e.fecha.str();
  // Guarantees ten characters, because replace throws when its position lies past the end. A blank
  // date thus becomes "2024 05 17", with blanks where separators would be.
  fecha.resize(10, ' ');
  char t[16];
  // The remainder keeps the year to four digits, so month and day stay at positions 5 and 8.
  std::snprintf(t, sizeof t, "%04d", d.year() % 10000);
  fecha.replace(0, 4, t);
  std::snprintf(t, sizeof t, "%02d", d.month() % 100);
  fecha.replace(5, 2, t);
  std::snprintf(t, sizeof t, "%02d", d.day() % 100);
  fecha.replace(8, 2, t);
  e.fecha = fecha;
  std::string hora = e.hora.str();
  // Same method for the time: with "09:30" in the record and 14:05 picked, positions 0-1 and 3-4
  // are replaced and the result is "14:05".
  hora.resize(5, ' ');
  std::snprintf(t, sizeof t, "%02d", d.hour());
  hora.replace(0, 2, t);
  std::snprintf(t, sizeof t, "%02d", d.minute());
  hora.replace(3, 2, t);
  e.hora = hora;
  e.comentarios = text("TxtEntCom").text();
  e.conductor = text("TxtEntConduc").text();
  e.placa = text("TxtEntPlaca").text();
  close();
}

}  // namespace teskal::sales
