/*
 * Builds a dialog that edits the shared delivery record returned by lkEntregarA. Opening copies
 * the record into the boxes and then loads the branches of its third party; choosing a branch
 * overwrites five boxes, still without touching the record. Only the save button writes back, so
 * until then the boxes are a working copy. The combo and sucursales_ are filled together and must
 * stay in the same order, since a branch is found by its list position.
 */
#include "stock/salidas/frmentrega.h"

#include <string>

#include "common/forms/db_error_message.h"
#include "common/records/document_records.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/controls.h"

namespace teskal::stock {

using namespace forms;

FRMENTREGA::FRMENTREGA() : Form("FRMENTREGA") {
  setCaption("Datos para la entrega de productos");
  setSize(520, 320);
  setResizable(false);
  // The order here is the order on screen: each entry takes 28 units from y = 42, so the seventh
  // box sits at 210 and the button below at 244. The name also yields the label's, as in
  // LblTxtEntEmp.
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
      {"TxtEntFec", "Fecha Entrega", "Fecha para la posible entrega"},
      {"TxtEntCom", "Comentarios Entrega",
       "Comentarios adicionales a tener en cuenta para la entrega"},
  };
  add<Label>("LblSuc", {12, 14, 140, 18}).setCaption("Sucursal Tercero");
  add<ComboBox>("CboSuc", {160, 12, 348, 22}).setToolTip("Seleccione sucursal del tercero");
  int y = 42;
  for (const auto& c : cajas) {
    add<Label>(std::string("Lbl") + c.nombre, {12, y + 2, 140, 18}).setCaption(c.etiqueta);
    add<TextBox>(c.nombre, {160, y, 348, 21}).setToolTip(c.ayuda);
    y += 28;
  }
  text("TxtEntFec").setWidth(100);
  add<CommandButton>("CMD-SALVAR", {388, y + 6, 120, 28}).setCaption("Actualizar Tablas");

  on(Event::Opened, &FRMENTREGA::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("CboSuc", Event::SelChange, &FRMENTREGA::elegirSucursal);
  on("CMD-SALVAR", Event::Click, &FRMENTREGA::SALVAR_DATOS);
}

// The record's fields as it holds them, and the branches of its third party
// by name, read through the dialog's own connection.
void FRMENTREGA::abrir() {
  const auto& e = lkEntregarA();
  text("TxtEntEmp").setText(e.empresa.trimmed());
  text("TxtEntNom").setText(e.contacto.trimmed());
  text("TxtEntDir").setText(e.direccion.trimmed());
  text("TxtEntTel").setText(e.telefono.trimmed());
  text("TxtEntCiu").setText(e.ciudad.trimmed());
  text("TxtEntFec").setText(e.fecha.trimmed());
  text("TxtEntCom").setText(e.comentarios.trimmed());
  // The boxes are filled before the database is tried, so a failed connection or query is reported
  // and costs only the branch list; the delivery data can still be typed and saved.
  try {
    conexion_.open(conexionAdo().texto.trimmed());
    data::Recordset rs(conexion_,
                       "SELECT tsuc_nom, tsuc_contacto, tsuc_dir, tsuc_tel, tsuc_ciu FROM "
                       "mae_terceros_suc WHERE ter_nit = ? ORDER BY tsuc_nom, tsuc_cod",
                       {static_cast<long long>(e.cliente.value())});
    // Each row goes to the vector and the combo in one step, keeping item i and sucursales_[i] the
    // same branch. Sorting the combo on its own would fill the boxes with another branch's data.
    for (; !rs.eof(); rs.moveNext()) {
      sucursales_.push_back({rs["tsuc_nom"].str(), rs["tsuc_contacto"].str(), rs["tsuc_dir"].str(),
                             rs["tsuc_tel"].str(), rs["tsuc_ciu"].str()});
      combo("CboSuc").addItem(sucursales_.back()[0]);
    }
  } catch (const data::DbError& err) {
    common::reportDbError("Sucursales Tercero", err);
  }
}

void FRMENTREGA::elegirSucursal() {
  const int i = combo("CboSuc").listIndex();
  // A negative index means nothing is chosen; the boxes then keep what they hold.
  if (i < 0 || i >= static_cast<int>(sucursales_.size())) return;
  const auto& s = sucursales_[static_cast<std::size_t>(i)];
  std::size_t c = 0;
  // These names must follow the column order of the query in abrir, because s is read by position.
  // The date and the comments are not part of a branch and stay as typed.
  for (const char* n : {"TxtEntEmp", "TxtEntNom", "TxtEntDir", "TxtEntTel", "TxtEntCiu"})
    text(n).setText(s[c++]);
}

void FRMENTREGA::SALVAR_DATOS() {
  // A reference to the shared record, so each assignment takes effect at once. The texts are
  // stored as typed, with no check of the date.
  auto& e = lkEntregarA();
  e.empresa = text("TxtEntEmp").text();
  e.contacto = text("TxtEntNom").text();
  e.direccion = text("TxtEntDir").text();
  e.telefono = text("TxtEntTel").text();
  e.ciudad = text("TxtEntCiu").text();
  e.fecha = text("TxtEntFec").text();
  e.comentarios = text("TxtEntCom").text();
  close();
}

}  // namespace teskal::stock
