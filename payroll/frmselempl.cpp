/*
 * Two small dialogs that answer through the session's records instead of returning a value. The
 * first fills a combo from the database when it opens and stores the id of each entry as it is
 * selected, the id travelling inside the entry's own text. The second shows the year and id
 * already in its record and writes both back when its button is clicked.
 */
#include "payroll/frmselempl.h"

#include <cstdio>
#include <string>

#include "common/forms/db_error_message.h"
#include "common/forms/item_fijo.h"
#include "common/forms/pictures.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "payroll/novedades.h"
#include "payroll/payroll_records.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/records/fields.h"

namespace teskal::payroll {

using namespace forms;

FRMSELEMPL::FRMSELEMPL() : Form("FRMSELEMPL") {
  setCaption("Seleccione el Empleado");
  setSize(420, 110);
  add<Shape>("CmShape1", {6, 6, 408, 70});
  add<Label>("LblEmpl", {16, 18, 380, 17}).setCaption("Empleado");
  add<ComboBox>("CboEmpl", {16, 40, 388, 21}).setToolTip("Seleccione el empleado");
  on(Event::Opened, &FRMSELEMPL::abrir);
  on("CboEmpl", Event::SelChange, &FRMSELEMPL::elegir);
}

void FRMSELEMPL::abrir() {
  auto& cbo = combo("CboEmpl");
  cbo.clear();
  try {
    // The connection lives only while the list is filled; a later selection works on the combo's
    // text and needs no database.
    data::Connection conexion;
    conexion.open(conexionAdo().texto.trimmed());
    // The company filters the rows, and the id as second sort key gives people with equal names a
    // fixed order.
    data::Recordset rs(conexion,
                       "SELECT vt.ter_nit, vt.ter_nombre FROM vtercerosvinc vt INNER JOIN "
                       "nom_mae_empleados nme ON vt.ter_nit = nme.nit WHERE tvinc_vincid = 2 AND "
                       "nme.empresa = ? ORDER BY vt.ter_nombre, vt.ter_nit",
                       {linkageEmpresa().codigo.value()});
    // The name in 1-100 and the id in 18 digits at 200-217, read back from there.
    for (; !rs.eof(); rs.moveNext()) {
      // Zero padding gives each id the fixed width that elegir cuts out: 2001 becomes
      // 000000000000002001.
      char nit[24];
      std::snprintf(nit, sizeof nit, "%018lld", static_cast<long long>(rs["ter_nit"].int64()));
      cbo.addItem(
          common::itemFijo({{1, common::primeros(rs["ter_nombre"].str(), 100)}, {200, nit}}));
    }
  } catch (const data::DbError& e) {
    // The dialog stays open after a failure, with whatever entries were added before it.
    common::reportDbError("Lista Empleados", e);
  }
}

void FRMSELEMPL::elegir() {
  // A negative index means no entry is selected, so the record is left untouched.
  if (combo("CboEmpl").listIndex() < 0) return;
  const auto nit = Decimal::parse(common::parteItem(combo("CboEmpl").text(), 200, 18));
  // Characters that don't parse as a number store 0, the same as no employee.
  lkEmpl().nit = nit ? static_cast<unsigned long long>(nit->toInt64()) : 0ULL;
}

FRMACEPTARANONIT::FRMACEPTARANONIT() : Form("FRMACEPTARANONIT") {
  setCaption("Año y ID a generar");
  setSize(330, 150);
  add<Shape>("CmShape1", {6, 6, 318, 100});
  add<Label>("LblAno", {16, 20, 110, 17}).setCaption("Año");
  add<TextBox>("TxtAno", {130, 16, 70, 21}).setToolTip("Año de los datos");
  add<Label>("LblFrec", {16, 54, 110, 17}).setCaption("ID del empleado");
  add<TextBox>("TxtID", {130, 50, 180, 21}).setToolTip("ID del tercero");
  auto& ok = add<PictureButton>("CMD-ACEPTAR", {268, 110, 42, 36});
  ok.setPictures(common::picture("guardar.png"));
  ok.setToolTip("Imprimir copia del comprobante seleccionado");
  on(Event::Opened, &FRMACEPTARANONIT::abrir);
  on("CMD-ACEPTAR", Event::Click, &FRMACEPTARANONIT::aceptar);
}

void FRMACEPTARANONIT::abrir() {
  const auto& r = linkageAceptarAnonit();
  text("TxtAno").setText(std::to_string(r.ano.value()));
  // The remainder keeps the last fourteen digits, the width aceptar stores: 123456789012345678 is
  // shown as 56789012345678.
  text("TxtID").setText(std::to_string(r.nit.value() % 100000000000000ULL));
}

// The year's and the id's whole parts without sign, unchecked: the year's
// last four digits, the id's last fourteen. A box that holds no number is
// read as 0.
void FRMACEPTARANONIT::aceptar() {
  const Decimal ano = numeroDeCaja(text("TxtAno").text()).value_or(Decimal());
  const Decimal id = numeroDeCaja(text("TxtID").text()).value_or(Decimal());
  auto& r = linkageAceptarAnonit();
  r.ano = ano;
  // The fourteen-digit field does the cutting before the id reaches the record.
  records::Digits<14> ultimos;
  ultimos = id;
  r.nit = ultimos.str();
  close();
}

}  // namespace teskal::payroll
