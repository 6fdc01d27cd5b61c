/*
 * Builds a small dialog with two date pickers and one button, and runs a stored procedure over the
 * picked range once the user confirms. The Opened event opens the connection and Closed releases
 * it, so the click handler needs the form to be open. A click passes through the confirmation, a
 * lookup of the session company's emp_pcga, then the call inside a unit of work. Success and a
 * missing company row both close the form, while a database error leaves it open for another try.
 */
#include "ledger/frmsyncniif.h"

#include <string>
#include <tuple>

#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"

namespace teskal::ledger {

using namespace forms;

namespace {

constexpr const char* kTituloProceso = "teskalerp - Valida Procesos";

}  // namespace

FRMSYNCNIIF::FRMSYNCNIIF() : Form("FRMSYNCNIIF") {
  setCaption("Proceso sincronización NIIF");
  setIcon("ICOCTB");
  setSize(360, 190);
  add<Shape>("RECT2", {10, 10, 340, 120});
  add<Label>("LABEL7", {20, 18, 320, 17}).setCaption("RANGO DE FECHAS A SINCRONIZAR");
  add<Label>("LABEL8", {20, 50, 100, 17}).setCaption("Fecha Inicial");
  add<Label>("LABEL9", {20, 86, 100, 17}).setCaption("Fecha Final");
  // The first entry spells out std::tuple so the list's element type can be deduced; the second
  // entry's bare braces convert to it.
  for (const auto& [nombre, top, ayuda] :
       {std::tuple{
            "DTIni", 46,
            "Seleccione la fecha inicial desde la que tomará comprobantes PCGA en el proceso"},
        {"DTFin", 82,
         "Seleccione la fecha final hasta la que tomará comprobantes PCGA en el proceso"}}) {
    auto& d = add<DatePicker>(nombre, {130, top, 140, 21});
    d.setRange({2000, 1, 1}, {9999, 12, 31});
    d.setDate({2015, 10, 30});
    d.setToolTip(ayuda);
  }
  add<CommandButton>("CMD-ACEPTAR", {150, 140, 60, 40})
      .setPicture(common::picture("actualizar.png"));

  on(Event::Opened, [this] { common::abrirConexion(*this, conexion_); });
  on(Event::Closed, [this] { conexion_.close(); });
  on("CMD-ACEPTAR", Event::Click, &FRMSYNCNIIF::aceptar);
}

void FRMSYNCNIIF::aceptar() {
  if (msgBox("Desea ejecutar el proceso de sincronización PCGA - NIIF ?", "Teskal - Valida proceso",
             mb::kQuestion | mb::kYesNo) != mb::kYes)
    return;
  PROCESAR_IMPORTACION_PCGA();
}

void FRMSYNCNIIF::PROCESAR_IMPORTACION_PCGA() {
  // The order of the dates is not checked: a start on the 20th with an end on the 10th goes to the
  // procedure as picked.
  const Date ini = datePicker("DTIni").date();
  const Date fin = datePicker("DTFin").date();
  const long long empresa = static_cast<long long>(linkageEmpresa().codigo.value());
  setMousePointer(pointer::kHourglass);
  // The step a failure names: blank until the company's link is read.
  const char* metodo = "";
  try {
    long long pcga = 0;
    bool vinculada = false;
    {
      // The enclosing braces end the recordset's life before the unit of work uses the same
      // connection.
      data::Recordset rs(conexion_, "SELECT emp_pcga FROM empresas WHERE cod = ?", {empresa});
      if (!rs.eof()) {
        vinculada = true;
        // Set before the read, so a DbError thrown there is reported under the column's name.
        metodo = "emp_pcga";
        pcga = rs["emp_pcga"].int64();
      }
    }
    // Only a company without its row is told here; its link goes to the
    // process as read, zero included, and the process refuses what it cannot
    // copy.
    if (!vinculada) {
      setMousePointer(pointer::kDefault);
      msgBox("Empresa NO vinculada a PCGA", kTituloProceso, mb::kCritical);
      close();
      return;
    }
    metodo = "CALL SP";
    // A DbError leaves through the catch below, skipping the success message and the close.
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      conexion_.execute("CALL sp_kernel_copiar_niif(?, ?, ?, ?)",
                        {pcga, empresa, ini.text(), fin.text()});
    });
  } catch (const data::DbError& e) {
    setMousePointer(pointer::kDefault);
    common::reportDbError(metodo, e);
    return;
  }
  setMousePointer(pointer::kDefault);
  msgBox("El proceso se ha ejecutado con éxito", "teskalerp - Procesos Especiales",
         mb::kInformation);
  close();
}

}  // namespace teskal::ledger
