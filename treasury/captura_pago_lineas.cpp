// The lines of a disbursement or a payable: each one stored as its work row
// first and only then shown in the grid, changed and removed by the work
// row's id, and the totals strip recomputed from the work rows after every
// change.
#include "common/forms/open_form.h"
#include "common/records/lookup_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "treasury/captura_pago.h"
#include "treasury/frmrdc_textos.h"

namespace teskal::treasury {

using namespace forms;
using common::sinBlancosFinales;

// The subtotal and the withholdings of the work rows; the last row the
// routine answers wins, none leaves zeros. "Total a Pagar" is not theirs.
// False after a failure, told, with the four cells as they were.
bool CapturaPago::causacion(const char* paso) {
  Decimal partes[4];
  if (temporal() != 0) {
    try {
      for (data::Recordset rs(conexion_, "CALL sp_causacion_tes(?)", {temporal()}); !rs.eof();
           rs.moveNext()) {
        int i = 0;
        for (const char* columna : {"base", "rf", "ri", "rc"}) partes[i++] = rs[columna].decimal();
      }
    } catch (const data::DbError& e) {
      reportarFalla(paso, e);
      return false;
    }
  }
  auto& t = grid("TABTOTAL");
  for (int i = 0; i < 4; ++i) t.setTextMatrix(1, i, rdc::montoEditado(partes[i], true));
  return true;
}

// "Total a Pagar": the running sum of the line values, moved by each line
// added, changed, removed or loaded.
void CapturaPago::sumarAPagar(const Decimal& valor) {
  auto& t = grid("TABTOTAL");
  t.setTextMatrix(1, 4, rdc::montoEditado(rdc::montoDe(t.textMatrix(1, 4)) + valor, true));
}

// Only what is missing is refused: the account and the masters were checked
// as they were typed, and the save refuses an account outside the chart.
bool CapturaPago::ADICIONAR_REGISTRO() {
  if (textos_.numeroAvisa) avisarNumero(kTituloLinea);
  // Adding a line asks for no branch; changing one does.
  const char* foco = faltaDato(!textos_.numeroAvisa, false);
  tomarAnterior(foco);
  if (foco) {
    msgBox("Faltan datos para completar la operación", kTituloLinea, mb::kCritical);
    setFocus(&control(foco));
    return false;
  }
  const LineaPanel p = leerLinea();
  const bool conTercero = text("TxtTer").enabled();
  if (textos_.sinBancoEnLineas) bancoCuenta_ = 0;
  const int banco = bancoCuenta_;
  const long long id = insertarFila(true, p, !textos_.sinBancoEnLineas);
  if (id == 0) return false;

  const int r = agregarAlGrid(p, conTercero, banco, id);
  // A line added here names no stored line: its "ID Det" stays blank.
  grid("TABMOV").setTextMatrix(r, 15, {});
  // The new row is not made the chosen one: a removal or change needs a
  // choice in the grid.
  filaTrabajada_ = r;
  sumarAPagar(p.valor);
  // A failure ends the addition there: the line stays stored and shown, its
  // boxes as typed.
  if (!causacion("ADICIONAR-A-DETTEMPO")) return true;
  limpiarPanel();
  return true;
}

// A row beyond the grid, or the heading row, is no selection and is told;
// a line's names are shown from the masters.
void CapturaPago::seleccionar() {
  if (montando_) return;
  auto& g = grid("TABMOV");
  const int r = g.row();
  fila_ = filaTrabajada_ = r > 0 && r < g.rows() ? r : 0;
  label("LblRow").setCaption(std::to_string(fila_));
  if (fila_ == 0) {
    msgBox("La tabla debe contener al menos un registro", "Teskal - Valida Registro",
           mb::kCritical);
    return;
  }
  mostrarNombresFila(fila_);
}

// The row last chosen into the line boxes; another double click while one
// is open makes that row the one being changed.
void CapturaPago::MOSTRAR_CAMPOS_ROW() {
  label("LblRowEdit").setCaption(std::to_string(fila_));
  filaTrabajada_ = fila_;
  if (sinFilaElegida(fila_)) return;
  edicion_ = fila_;
  abrirFila(fila_);
}

// The work row is found before anything changes: a lost one changes nothing.
// The row is LblRowEdit's: a failed double click left 0 there, no line.
void CapturaPago::MODIFICAR_REGISTRO() {
  if (edicion_ == 0 || label("LblRowEdit").caption() != std::to_string(edicion_)) return;
  if (textos_.numeroAvisa) avisarNumero("Teskal - Valida Captura de Registros");
  const char* foco = faltaDato(!textos_.numeroAvisa);
  tomarAnterior(foco);
  if (foco) {
    msgBox("Faltan datos para completar la operación", "Teskal - Valida Captura de Registros",
           mb::kCritical);
    setFocus(&control(foco));
    return;
  }
  const LineaPanel p = leerLinea();
  auto& g = grid("TABMOV");
  const int r = edicion_;
  // The line keeps the bank flag its row shows, whatever its account now.
  bancoCuenta_ = g.value(r, 14).toInt64() == 1 ? 1 : 0;
  const int banco = bancoCuenta_;
  if (reescribirFila(g.value(r, 11).abs().toInt64(), p) != Reescrita::Hecha) return;
  const Decimal antes = rdc::montoDe(g.textMatrix(r, 9));
  g.setRow(r);
  mostrarEnGrid(r, p, text("TxtTer").enabled(), banco);
  fila_ = filaTrabajada_ = r;
  edicion_ = 0;
  // The subtotal and the withholdings wait for the next line added or removed.
  sumarAPagar(p.valor - antes);
  terminarEdicion();
}

// "Total a Pagar" loses the value the row shows, which "&Copiar Dato
// Anterior" gives next in the value box.
void CapturaPago::ELIMINAR_REGISTRO_FLEXGRID() {
  auto& g = grid("TABMOV");
  const Decimal valor =
      fila_ > 0 && fila_ < g.rows() ? rdc::montoDe(g.textMatrix(fila_, 9)) : Decimal();
  filaTrabajada_ = fila_;
  if (!quitarFila(fila_)) return;
  anterior_.valor = valor;
  sumarAPagar(-valor);
  causacion();
}

// F7 in the control document: the document picked, or every document
// accepted in the balance finder as a line.
void CapturaPago::buscarDocumento() {
  if (textos_.documentoEnLaLinea) return documentoElegido();
  importarDocumentos();
}

// The line takes what the finder's record holds when it closes, picked or
// not.
void CapturaPago::documentoElegido() {
  auto& e = balancepickEntrada();
  e.cuenta = sinBlancosFinales(text("TxtCta").text().substr(0, 20));
  e.tercero = text("TxtTer").value().abs().truncate(0);
  e.fecha = static_cast<long long>(fecha_ / 10000) * 10000 + 1231;
  const OpenResult r = call("BALANCEPICK", "BALANCEPICK.DLL");
  if (!r) {
    common::reportOpenFailure(r);
    return;
  }
  const auto& s = balancepickSalida();
  // A debit-nature account cancels the balance on the other side.
  const Decimal saldo = s.saldo.value();
  text("TxtValor").setValue(naturalezaCuenta_ == "D" ? -saldo : saldo);
  text("TxtDocCtr").setText(documentoControl(s.tipo.str(), s.numero.str()));
  text("TxtSuc").setText(s.sucursal.trimmed());
  text("TxtCen").setText(s.centro.trimmed());
  text("TxtProy").setText(s.proyecto.trimmed());
  for (const auto& [codigo, caja] :
       {std::pair{"SUC", "TxtSuc"}, std::pair{"CEN", "TxtCen"}, std::pair{"PROY", "TxtProy"}}) {
    if (!text(caja).enabled()) continue;
    campo_ = codigo;
    VALIDA_MAESTRO(codigo);
  }
  setFocus(&text("TxtDocCtr"));
}

}  // namespace teskal::treasury
