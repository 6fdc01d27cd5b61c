/*
 * Builds a title label and a grid of one header cell, and ties the database connection to the
 * form's life: the Opened event opens it and the Closed event closes it.
 */
#include "fuel/frmdetalles.h"

#include "common/session/abrir_conexion.h"

namespace teskal::fuel {

using namespace forms;

FRMDETALLES::FRMDETALLES() : Form("FRMDETALLES") {
  setCaption("Detalle de ...");
  setSize(640, 420);
  records::bind<LINKAGE_EDS_DETALLE_T>();
  add<Label>("lblTitulo", {20, 12, 600, 24}).setCaption("DETALLE DE ...");
  auto& g = add<Grid>("TABMOV", {20, 44, 600, 360});
  g.setRows(1);
  g.setCols(1);
  g.setFixedCols(0);
  g.setTextMatrix(0, 0, "Fila");
  g.setColAlignment(0, Align::Right);
  on(Event::Opened, [this] { common::abrirConexion(*this, conexion_); });
  on(Event::Closed, [this] { conexion_.close(); });
}

}  // namespace teskal::fuel
