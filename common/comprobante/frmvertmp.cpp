/*
 * Lists recoverable captures in a grid and hands the chosen id back through a shared session
 * record. The constructor lays out the controls for one kind of capture, the Opened event connects
 * and fills the grid, and the button writes the id and closes. The kind decides the columns, the
 * origin queried and the record answered in, so the session records must be filled before the
 * window opens.
 */
#include "common/comprobante/frmvertmp.h"

#include <string>

#include "common/forms/pictures.h"
#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "common/text/formafec.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/records/fields.h"

namespace teskal::common {

FRMVERTMP::FRMVERTMP(Capturas capturas) : Form("FRMVERTMP"), capturas_(capturas) {
  using namespace forms;
  setCaption("Comprobantes Temporales Recuperables");
  setSize(360, 300);
  setResizable(false);

  auto& tabla = add<Grid>("TABMOV", {8, 8, 344, 240});
  tabla.setEditable(false);
  tabla.setSelectionMode(Grid::SelectionMode::ByRow);
  tabla.setToolTip("Seleccione un registro para ver sus datos, modificarlos o eliminar la entrada");
  const bool contables = capturas == Capturas::Contables;
  // The table below has six entries and accounting takes the first four, so the inventory columns
  // must stay last.
  const int columnasVisibles = contables ? 4 : 6;
  tabla.setCols(columnasVisibles);
  const struct {
    const char* titulo;
    int ancho;
  } columnas[] = {{"ID", 795},
                  {"Tipo", 1500},
                  {"Número", 1500},
                  {"Fecha", contables ? 1005 : 1080},
                  {"Tercero/Bodega", 1635},
                  {"Fecha y Hora del registro", 3495}};
  for (int c = 0; c < columnasVisibles; ++c) {
    tabla.setHeader(c, columnas[c].titulo);
    tabla.setColWidth(c, columnas[c].ancho);
  }
  tabla.setColAlignment(0, Align::Right);
  // The two extra columns take 300 more: the window goes from 360 to 660, the grid from 344 to 644
  // and, below, the button from 312 to 612.
  if (!contables) {
    tabla.setColAlignment(4, Align::Right);
    setSize(660, 300);
    tabla.setWidth(644);
  }

  auto& aceptar = add<PictureButton>("CMD-ACEPTAR", {312, 256, 40, 36});
  aceptar.setPictures(common::picture("guardar.png"));
  if (!contables) aceptar.setLeft(612);

  on(Event::Opened, &FRMVERTMP::opened);
  // opened() does not close the connection itself, so it is ended here however the window closes.
  on(Event::Closed, [this] { conexion_.close(); });
  on("CMD-ACEPTAR", Event::Click, &FRMVERTMP::aceptar);
}

void FRMVERTMP::opened() {
  forms::Grid& tabla = grid("TABMOV");
  tabla.setRows(1);
  const bool dma = linkageFormatoFec().orden.trimmed() == "DMA";
  const std::string origen = capturas_ == Capturas::Contables
                                 ? std::string("conta")
                                 : lkSalidaTempabiertoInv().origen.trimmed();
  try {
    conexion_.open(conexionAdo().texto.trimmed());
    // Set before the query because it governs how the timestamp reads: under DMA, tmp_hoy comes
    // out as 01/05/2024 10:20:30.
    conexion_.setDateOrder(linkageFormatoFec().orden.trimmed());
    data::Recordset rs(
        conexion_, "CALL sp_consulta_tmpabierto(?, ?, ?, 'B', 0)",
        {linkageEmpresa().codigo.value(), linkageUsuario().usuario.trimmed(), origen});
    // The hourglass only while rows are being shown.
    if (!rs.eof()) forms::setMousePointer(forms::pointer::kHourglass);
    for (int fila = 1; !rs.eof(); ++fila, rs.moveNext()) {
      // Row 0 holds the titles, so the first record goes to row 1 and needs two rows.
      tabla.setRows(fila + 1);
      records::Text<10> fecha(rs["tmp_fecha"].str());
      // Under DMA the date is turned in place to year first, 2024/05/01; under other orders it is
      // shown as it came.
      if (dma) FORMAFEC(fecha);
      tabla.setValue(fila, 0, rs["tmp_id"].decimal());
      tabla.setTextMatrix(fila, 1, rs["tmp_comp"].str());
      tabla.setTextMatrix(fila, 2, rs["tmp_numero"].str());
      tabla.setTextMatrix(fila, 3, fecha.trimmed());
      if (capturas_ == Capturas::Inventario) {
        // The supplier or warehouse: the last 14 of its 18 digits.
        tabla.setValue(fila, 4, Decimal(rs["tmp_nit"].int64() % 100000000000000LL));
        tabla.setTextMatrix(fila, 5, rs["tmp_hoy"].str().substr(0, 30));
      }
    }
  } catch (const data::DbError& e) {
    // A failure halfway can leave some rows in; going back to the title row alone keeps a partial
    // list from being accepted.
    tabla.setRows(1);
    forms::setMousePointer(forms::pointer::kDefault);
    forms::msgBox(data::errorMessage("Comprobantes Temporales Recuperables", e),
                  std::string(data::kErrorTitle), forms::mb::kCritical);
    return;
  }
  forms::setMousePointer(forms::pointer::kDefault);
  tabla.setRow(0);
}

// The row last moved to, by a click or by the keyboard, as the window shows it
// chosen; the title row (nothing moved to) gives no capture.
void FRMVERTMP::aceptar() {
  const int fila = grid("TABMOV").row();
  const Decimal id = fila > 0 ? grid("TABMOV").value(fila, 0) : Decimal();
  if (capturas_ == Capturas::Contables)
    lkSalidaTempabierto().id = id;
  else
    lkSalidaTempabiertoInv().id = id;
  close();
}

}  // namespace teskal::common
