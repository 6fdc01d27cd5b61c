// The receipt's detail lines: each stored in the capture's work rows before
// its grid row is written, so the grid, the work rows and the totals stay in
// step; a grid row is changed or removed only when picked in that grid.
#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "treasury/frmcng_entradas.h"
#include "treasury/frmrdc.h"
#include "treasury/frmrdc_textos.h"

namespace teskal::treasury {

using namespace forms;
using common::sinBlancosFinales;

Decimal FRMRDC::totalRecibir() const { return text("TxtTotRec").value(); }
Decimal FRMRDC::totalPagado() const { return text("TxtTotPag").value(); }

void FRMRDC::totales(const Decimal& recibir, const Decimal& pagado) {
  text("TxtTotRec").setValue(recibir);
  text("TxtTotPag").setValue(pagado);
  text("TxtDif").setValue(recibir - pagado);
}

void FRMRDC::faltanDatos(const char* foco, const char* titulo) {
  msgBox("Faltan datos para completar la operación", titulo, mb::kCritical);
  setFocus(&control(foco));
}

// Only what is missing is refused: the account was checked as it was typed,
// and the save refuses one outside the chart by its line.
bool FRMRDC::ADICIONAR_REGISTRO() {
  const bool conTercero = text("TxtTer").enabled();
  // A number missing stops the line before its account is kept for Ctrl+V.
  if (text("TxtNum").enabled() && sinBlancosFinales(text("TxtNum").text()).empty()) {
    faltanDatos("TxtNum", kTituloLinea);
    return false;
  }
  anterior_.cuenta = sinBlancosFinales(text("TxtCta").text().substr(0, 20));
  if (const char* foco = faltaDato()) {
    // A branch, centre or project missing: the third party passed its check
    // before and is kept for Ctrl+V.
    const std::string f = foco;
    if (conTercero && (f == "TxtSuc" || f == "TxtCen" || f == "TxtProy"))
      anterior_.tercero = leerLinea().tercero;
    faltanDatos(foco, kTituloLinea);
    return false;
  }
  const LineaPanel p = leerLinea();
  if (conTercero) anterior_.tercero = p.tercero;
  if (text("TxtSuc").enabled()) anterior_.sucursal = p.sucursal;
  if (text("TxtCen").enabled()) anterior_.centro = p.centro;
  if (text("TxtProy").enabled() ||
      (linkageEmpresa().tipo.trimmed() == "PropiedadH" && !p.proyecto.empty()))
    anterior_.proyecto = p.proyecto;
  anterior_.concepto = p.concepto;
  anterior_.valor = p.valor;
  linea_ = {p.tercero, p.valor, p.tipoDoc, p.numDoc, p.sucursal, p.centro, p.proyecto};

  const int banco = bancoCuenta_;
  const long long id = insertarFila(true, p);
  if (id == 0) return false;
  agregarAlGrid(p, conTercero, banco, id);
  totales(totalRecibir() + p.valor, totalPagado());
  limpiarPanel();
  return true;
}

void FRMRDC::MOSTRAR_DATOS_DETALLE() {
  if (montando_) return;
  auto& g = grid("TABMOV");
  const int r = g.row();
  filaMov_ = r > 0 && r < g.rows() ? r : 0;
  filaPago_ = 0;
  filaActual_ = filaMov_;
  label("LblRow").setCaption(std::to_string(filaMov_));
  if (filaMov_ == 0) {
    msgBox("La tabla debe contener al menos un registro", "Teskal - Valida Registro",
           mb::kCritical);
    return;
  }
  mostrarNombresFila(filaMov_);
}

// A second double click while a line is open for change would take its
// value out of the total again: it is ignored. The row read is named in
// LblRowEdit, 0 too.
void FRMRDC::MOSTRAR_CAMPOS_ROW() {
  if (edicionMov_ != 0) return;
  label("LblRowEdit").setCaption(std::to_string(filaMov_));
  filaActual_ = filaMov_;
  if (sinFilaElegida(filaMov_)) return;
  const int r = filaMov_;
  edicionMov_ = r;
  abrirFila(r);
  bancoCuenta_ = static_cast<int>(grid("TABMOV").value(r, 14).toInt64());
  totales(totalRecibir() - rdc::montoDe(grid("TABMOV").textMatrix(r, 9)), totalPagado());
}

// The panel is checked as for a new line; LblRowEdit keeps the row changed.
void FRMRDC::MODIFICAR_REGISTRO() {
  if (edicionMov_ == 0) return;
  // A blank number is only told; the change goes on.
  avisarNumero("Teskal - Valida Captura de Registros");
  const char* foco = faltaDato(false);
  tomarAnterior(foco);
  if (foco) {
    faltanDatos(foco, "Teskal - Valida Captura de Registros");
    return;
  }
  const LineaPanel p = leerLinea();
  auto& g = grid("TABMOV");
  const int r = edicionMov_;
  const int banco = bancoCuenta_;
  filaActual_ = r;
  // The grid row first: a line lost from the work table is told with its
  // row already rewritten. The form's bank data may be another line's (the
  // last one loaded or added): a changed line keeps its own.
  mostrarEnGrid(r, p, text("TxtTer").enabled(), banco);
  if (reescribirFila(g.value(r, 11).abs().toInt64(), p, true) != Reescrita::Hecha) return;
  totales(totalRecibir() + p.valor, totalPagado());
  edicionMov_ = 0;
  terminarEdicion();
}

// The totals follow the work row's own amounts, or the grid row's value when
// the work row is already gone; Copiar Dato Anterior keeps the last line
// added or changed.
void FRMRDC::ELIMINAR_REGISTRO_FLEXGRID() {
  filaActual_ = filaMov_;
  const auto valor = quitarFila(filaMov_);
  if (!valor) return;
  totales(totalRecibir() - *valor, totalPagado());
}

}  // namespace teskal::treasury
