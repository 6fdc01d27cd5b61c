// The lines of the production order being captured: each is a work row of
// tmp_detalle_inv (the first also makes the capture's tmp_cabeza row) and a
// row of the grid, written in that order, so the grid never shows a line the
// work table does not hold.
#include <string>

#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "plant/frmodp.h"
#include "plant/grabar_odp.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/records/fields.h"

namespace teskal::plant {

using namespace forms;

namespace {

constexpr const char* kFaltanDatos = "Faltan datos para completar la operación";
constexpr const char* kTituloAdicion = "Teskal - Valida Captura de Registros en Inventario";
constexpr const char* kTituloCambio = "Teskal - Valida Modificación de Registros en Inventario";

// Reads a number kept as text in a label. Blank or non-numeric text makes stoll throw and gives 0,
// which the callers take as no line picked: "57" gives 57, "" gives 0.
long long numeroDe(const std::string& texto) {
  try {
    return std::stoll(common::recortar(texto));
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

// Checks run in order and stop at the first box that fails, which gets the message and the focus.
// The line is filled along the way, so on false it may be half filled and the callers drop it.
// Nothing is written to the tables or the grid here.
bool FRMODP::lineaCompleta(const char* titulo, Linea& l) {
  auto falta = [&](const char* control) {
    msgBox(kFaltanDatos, titulo, mb::kCritical);
    this->control(control).setFocus();
    return false;
  };
  // A number is demanded only while its box is enabled. Automatic numbering disables it, and so
  // does the first saved line, so later lines pass without this check.
  if (text("TxtNum").enabled() && common::enBlanco(text("TxtNum").text())) return falta("TxtNum");
  if (text("TxtIDCliente").value().abs().toInt64() == 0) return falta("TxtIDCliente");
  l.cod = common::sinBlancosFinales(common::primeros(text("TxtCod").text(), 20));
  if (common::enBlanco(l.cod)) return falta("TxtCod");
  // The sign is dropped and the decimals cut, not rounded, before the zero test: 2.3459 becomes
  // 2.345, and 0.0004 becomes 0 and is refused.
  l.cantidad = text("TxtCantidad").value().abs().truncate(3);
  if (l.cantidad.isZero()) return falta("TxtCantidad");
  // The first 70 characters of the item hold the branch name and its code; the seller further
  // along is left out. MOSTRAR_CAMPOS_ROW cuts the items the same way to find this branch again,
  // so both widths must stay equal.
  l.sucursal = records::Text<70>(combo("CboSuc").text()).str();
  l.nombre = common::primeros(text("TxtNom").text(), 100);
  l.pedido = common::primeros(text("TxtPed").text(), 20);
  l.comentario = common::primeros(text("TxtConc").text(), 1500);
  return true;
}

// The row must already exist in the grid. Column 7 carries the tmp_id_det of the work row, the
// only tie between the two: changes and removals reach the table through it.
void FRMODP::ponerFila(int fila, const Linea& l, long long idDet) {
  auto& g = grid("TABMOV");
  g.setValue(fila, 0, Decimal(fila));
  g.setTextMatrix(fila, 1, l.cod);
  g.setValue(fila, 2, l.cantidad);
  g.setTextMatrix(fila, 3, l.sucursal);
  g.setTextMatrix(fila, 4, l.nombre);
  g.setTextMatrix(fila, 5, l.pedido);
  g.setTextMatrix(fila, 6, l.comentario);
  g.setValue(fila, 7, Decimal(idDet));
}

void FRMODP::limpiarEntrada() {
  for (const char* t : {"TxtCod", "TxtCantidad", "TxtNom", "TxtPed", "TxtConc"})
    text(t).setText({});
  label("LblNomArt").setCaption({});
  // An empty list has no item 0 to select.
  if (combo("CboSuc").listCount() > 0) combo("CboSuc").setListIndex(0);
}

void FRMODP::ADICIONAR_REGISTRO() {
  Linea l;
  if (!lineaCompleta(kTituloAdicion, l)) return;
  const int f = fechaFormulario();
  // The line last picked, if its id is still in the label, is stored as tmp_id_ldet of the new
  // one; a blank label stores 0.
  const long long enlazada = numeroDe(label("LblIdDet").caption());
  // The new id stays in a local until the unit of work succeeds, so a failed first line leaves
  // tmpId_ at 0 and the next try inserts the header again.
  long long captura = tmpId_;
  long long idDet = 0;
  const std::string comentario = empacarComentario(l.comentario, l.sucursal, l.nombre, l.pedido);
  try {
    // Header and line go in together: if the line's insert fails, the header just inserted is
    // undone too and no empty capture remains.
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      // Set again inside the body so that a repeated run would not reuse the header id of an
      // undone attempt.
      captura = tmpId_;
      if (captura == 0) {
        conexion_.execute(
            "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, "
            "tmp_numero, tmp_fecha, tmp_nit, tmp_tven, tmp_conc) VALUES (?, 'odp', ?, ?, ?, ?, "
            "?, ?, ?)",
            {static_cast<long long>(linkageEmpresa().codigo.value()),
             linkageUsuario().usuario.trimmed(),
             common::sinBlancosFinales(common::primeros(combo("CboCom").text(), 5)),
             common::sinBlancosFinales(common::primeros(text("TxtNum").text(), 18)),
             common::textoFecha(f),
             static_cast<long long>(text("TxtIDCliente").value().abs().toInt64()),
             common::textoFecha(fechaEntrega()),
             common::primeros(text("TxtConcepto").text(), 8192)});
        // Must be read before the next insert, which generates an identity of its own.
        captura = static_cast<long long>(conexion_.lastIdentity());
      }
      conexion_.execute(
          "INSERT INTO tmp_detalle_inv (tmp_id, tmp_id_ldet, tmp_cod, tmp_cantidad, "
          "tmp_comenta) VALUES (?, ?, ?, ?, ?)",
          {captura, enlazada, l.cod, l.cantidad, common::sinBlancosFinales(comentario)});
      idDet = static_cast<long long>(conexion_.lastIdentity());
    });
  } catch (const data::DbError& e) {
    common::reportDbError("ADICIONAR-REGISTRO", e);
    return;
  }
  // Runs for the first line only, once its rows are stored. Type and number are locked because the
  // header already holds them and later lines do not rewrite it. The id is shown with 14 digits:
  // 57 as 00000000000057.
  if (tmpId_ == 0) {
    tmpId_ = captura;
    char t[16];
    std::snprintf(t, sizeof t, "%014lld", captura);
    text("TxtTmpId").setText(t);
    combo("CboCom").setEnabled(false);
    text("TxtNum").setEnabled(false);
    fecha_ = f;
  }
  // While this flag is up MOSTRAR_DATOS_DETALLE returns at once, so moving to the new row does not
  // count as picking it; filaActual_ is therefore set by hand.
  cargando_ = true;
  auto& g = grid("TABMOV");
  // Row 0 is the heading, so a grid without lines has one row and the first line lands in row 1.
  const int fila = g.rows();
  g.setRows(fila + 1);
  ponerFila(fila, l, idDet);
  g.setRow(fila);
  filaActual_ = fila;
  cargando_ = false;
  limpiarEntrada();
  text("TxtCod").setFocus();
}

// Picks a line: LblRow and LblIdDet filled here are what editing and removal read later. They are
// set before the product query, so if it fails the line stays picked and only the product name is
// not refreshed.
void FRMODP::MOSTRAR_DATOS_DETALLE(int fila) {
  if (cargando_ || fila <= 0) return;
  auto& g = grid("TABMOV");
  if (fila >= g.rows()) return;
  filaActual_ = fila;
  label("LblRow").setCaption(std::to_string(fila));
  label("LblIdDet").setCaption(g.textMatrix(fila, 7));
  std::string nombre = "** No Existe Producto **";
  try {
    data::Recordset rs(
        conexion_, "SELECT art_nombre FROM mae_productos WHERE empresa = ? AND art_codigo = ?",
        {static_cast<long long>(linkageEmpresa().codigo.value()), g.textMatrix(fila, 1)});
    if (!rs.eof()) nombre = rs["art_nombre"].str();
  } catch (const data::DbError& e) {
    common::reportDbError("MOSTRAR-DATOS-DETALLE", e);
    return;
  }
  label("LblNomArt").setCaption(nombre);
}

void FRMODP::MOSTRAR_CAMPOS_ROW() {
  const long long fila = numeroDe(label("LblRow").caption());
  // Entering a box clears LblRow, so the row being edited is kept in its own label for
  // MODIFICAR_REGISTRO.
  label("LblRowEdit").setCaption(label("LblRow").caption());
  auto& g = grid("TABMOV");
  if (fila <= 0 || fila >= g.rows()) {
    msgBox("Debe seleccionar un registro de la lista", "Teskal - Valida Modificación de Registros",
           mb::kCritical);
    g.setFocus();
    return;
  }
  const int r = static_cast<int>(fila);
  filaActual_ = r;
  text("TxtCod").setText(g.textMatrix(r, 1));
  text("TxtCantidad").setValue(g.value(r, 2));
  auto& suc = combo("CboSuc");
  const std::string sucursal = g.textMatrix(r, 3);
  // If no item matches, the branch selected before stays.
  for (int i = 0; i < suc.listCount(); ++i)
    if (records::Text<70>(suc.list(i)).str() == sucursal) {
      suc.setListIndex(i);
      break;
    }
  // Restored after the branch, because picking a branch puts its seller in this box over what it
  // held.
  text("TxtNom").setText(g.textMatrix(r, 4));
  text("TxtPed").setText(g.textMatrix(r, 5));
  text("TxtConc").setText(g.textMatrix(r, 6));
  // Adding and removing stay disabled until MODIFICAR_REGISTRO succeeds, so the line being edited
  // cannot be removed meanwhile.
  button("CMDADD").setEnabled(false);
  button("CMDRET").setEnabled(false);
  button("CMDMOD").setEnabled(true);
  label("LblIdDet").setCaption(g.textMatrix(r, 7));
  text("TxtCod").setFocus();
}

void FRMODP::MODIFICAR_REGISTRO() {
  Linea l;
  if (!lineaCompleta(kTituloCambio, l)) return;
  const long long idDet = numeroDe(label("LblIdDet").caption());
  const int fila = static_cast<int>(numeroDe(label("LblRowEdit").caption()));
  auto& g = grid("TABMOV");
  const std::string comentario = empacarComentario(l.comentario, l.sucursal, l.nombre, l.pedido);
  std::uint64_t cambiadas = 0;
  try {
    cambiadas = conexion_.execute(
        "UPDATE tmp_detalle_inv SET tmp_cod = ?, tmp_cantidad = ?, tmp_comenta = ? "
        "WHERE tmp_id = ? AND tmp_id_det = ?",
        {l.cod, l.cantidad, common::sinBlancosFinales(comentario), tmpId_, idDet});
    if (cambiadas == 0) {
      // A row changed to what it held already also answers 0: look for it.
      data::Recordset rs(conexion_,
                         "SELECT tmp_id_det FROM tmp_detalle_inv WHERE tmp_id = ? AND "
                         "tmp_id_det = ?",
                         {tmpId_, idDet});
      cambiadas = rs.eof() ? 0 : 1;
    }
  } catch (const data::DbError& e) {
    common::reportDbError("MODIFICAR-REGISTRO", e);
    return;
  }
  // With the work row gone, the grid is left untouched and the form stays in edit, since labels
  // and buttons are reset only further down.
  if (idDet == 0 || cambiadas == 0 || fila <= 0 || fila >= g.rows()) {
    msgBox("El ID del registro se ha perdido", kTituloCambio, mb::kCritical);
    return;
  }
  cargando_ = false;
  g.setRow(fila);
  filaActual_ = fila;
  ponerFila(fila, l, idDet);
  limpiarEntrada();
  // A blank LblIdDet keeps the next added line from being linked to this one and a removal from
  // acting on it.
  for (const char* c : {"LblRow", "LblRowEdit", "LblIdDet"}) label(c).setCaption({});
  button("CMDADD").setEnabled(true);
  button("CMDRET").setEnabled(true);
  button("CMDMOD").setEnabled(false);
  text("TxtCod").setFocus();
}

void FRMODP::ELIMINAR_REGISTRO_TABMOV() {
  if (msgBox("Está seguro de eliminar el registro ?", "Teskal - Valida Retiro de Productos",
             mb::kYesNo + mb::kQuestion) == mb::kNo)
    return;
  const long long idDet = numeroDe(label("LblIdDet").caption());
  if (idDet == 0) return;  // no line picked: nothing to remove
  try {
    // The row goes from the table first; on an error the method returns with the grid row still in
    // place.
    conexion_.execute("DELETE FROM tmp_detalle_inv WHERE tmp_id = ? AND tmp_id_det = ?",
                      {tmpId_, idDet});
  } catch (const data::DbError& e) {
    common::reportDbError("ELIMINAR-REGISTRO-TABMOV", e);
    return;
  }
  auto& g = grid("TABMOV");
  // The grid row of that line, wherever the current row stands now.
  int fila = 0;
  for (int r = 1; r < g.rows(); ++r)
    if (g.value(r, 7).toInt64() == idDet) fila = r;
  // The labels keep the line removed: removed again, it is found in neither.
  if (fila > 0) g.removeRow(fila);
}

// Does nothing when no line was ever saved, as there is no header then. An error is reported and
// not passed on to the caller, and tmpId_ keeps its value.
void FRMODP::ELIMINAR_TEMPORAL() {
  if (tmpId_ == 0 || !conexion_.isOpen()) return;
  try {
    // Its lines go with it (the work table's foreign key).
    conexion_.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {tmpId_});
  } catch (const data::DbError& e) {
    common::reportDbError("ELIMINAR-TEMPORAL", e);
  }
}

}  // namespace teskal::plant
