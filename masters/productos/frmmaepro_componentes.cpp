// The components of a kit or a manufactured product, by production state:
// edited in this form's own rows of tmp_promp (its work id), shown per state.
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/records/lookup_records.h"
#include "masters/productos/frmmaepro.h"
#include "masters/productos/productos_items.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"

namespace teskal::masters {

using namespace forms;

// Removes the work rows of one product only, leaving those of other work ids alone.
// MOSTRAR_REGISTRO calls it before copying the stored components, so that showing a product twice
// does not mix old rows with new. A database error is not caught here and reaches the caller.
void FRMMAEPRO::INICIALIZAR_TABLA_TMPMP() {
  conexion_.execute("DELETE FROM tmp_promp WHERE tmp_id = ? AND empresa = ? AND tmp_cod = ?",
                    {idTrabajo_, empresa_, codigoActual()});
}

// Manufactured types first get the list of production states of their family, and their components
// follow when filaEstado picks a state. A kit has no states, so its components are loaded at once
// under state 0. Other types leave both grids alone.
void FRMMAEPRO::MOSTRAR_COMPONENTES() {
  try {
    if (option("OptPF").value() || option("OptPFMP").value()) {
      const std::string familia = items::codigo(combo("CboFam"));
      auto& g = grid("VSFGEP");
      g.setFixedCols(0);
      // Row 0 is the heading and row 1 a nameless state 0, present even when the family has no
      // states; the real ones follow from row 2.
      g.setRows(2);
      g.setTextMatrix(1, 0, "");
      g.setTextMatrix(1, 1, "0");
      // The states come through the family's own links, within one company, so a blank or unknown
      // family adds none.
      data::Recordset rs(conexion_,
                         "SELECT e.estp_cod, e.estp_nom FROM mae_produccion_estados e "
                         "JOIN mae_produccion_estadosfam f ON f.empresa = e.empresa "
                         "AND f.estpf_cod = e.estp_cod "
                         "WHERE e.empresa = ? AND f.estpf_fam = ? ORDER BY e.estp_cod",
                         {empresa_, familia});
      for (; !rs.eof(); rs.moveNext()) {
        // The row count before growing is the index of the row being added.
        const int r = g.rows();
        g.setRows(r + 1);
        g.setTextMatrix(r, 0, rs["estp_nom"].str());
        g.setTextMatrix(r, 1, rs["estp_cod"].str());
      }
      // The first state is current, so an added component always has one; the
      // component grid keeps its rows until a state is chosen.
      g.setRow(1);
      // Matches the "0" written in row 1, so the current row and estado_ agree.
      estado_ = 0;
    } else if (option("OptKit").value()) {
      estado_ = 0;
      MOSTRAR_COMPONENTES_2();
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Muestra Componentes", e);
  }
}

// Rebuilds the component grid from the work rows of estado_, which the caller must have set. The
// left join keeps a component in the list even when its product no longer exists. Errors are left
// to the callers, which report them.
void FRMMAEPRO::MOSTRAR_COMPONENTES_2() {
  auto& g = grid("VSFGMP");
  g.setRows(1);
  data::Recordset rs(conexion_,
                     "SELECT t.tmp_codmp, a.art_nombre, t.tmp_canmp, t.tmp_valmp FROM tmp_promp t "
                     "LEFT JOIN mae_productos a ON a.empresa = t.empresa "
                     "AND a.art_codigo = t.tmp_codmp "
                     "WHERE t.tmp_id = ? AND t.empresa = ? AND t.tmp_cod = ? AND t.tmp_est = ? "
                     "ORDER BY t.tmp_codmp",
                     {idTrabajo_, empresa_, codigoActual(), estado_});
  for (; !rs.eof(); rs.moveNext()) {
    const int r = g.rows();
    g.setRows(r + 1);
    g.setTextMatrix(r, 0, rs["tmp_codmp"].str());
    g.setTextMatrix(r, 1, rs["art_nombre"].str());
    g.setValue(r, 2, rs["tmp_canmp"].decimal().truncate(4));
    g.setValue(r, 3, rs["tmp_valmp"].decimal().truncate(2));
  }
}

// Switches the component grid to the state of the current row. The heading and rows out of range
// are ignored.
void FRMMAEPRO::filaEstado() {
  const auto& g = grid("VSFGEP");
  if (g.row() < 1 || g.row() >= g.rows()) return;
  // Set before the reload, which filters by it; later inserts, edits and deletions are filed under
  // this state too.
  estado_ = g.value(g.row(), 1).truncate(0).abs().toInt64();
  try {
    MOSTRAR_COMPONENTES_2();
  } catch (const data::DbError& e) {
    common::reportDbError("Muestra Componentes", e);
  }
}

// Only quantity and value can be edited: column 0 is part of the key that the update searches by,
// and column 1 is the name from the product table.
void FRMMAEPRO::antesEditarComponente(EventArgs& e) {
  if (e.col != 2 && e.col != 3) e.cancel = true;
}

// Carries an edited cell to the work row at once, so a change of state can rebuild the grid
// without losing it. Both amounts are written whichever of the two was edited.
void FRMMAEPRO::despuesEditarComponente(EventArgs& e) {
  const auto& g = grid("VSFGMP");
  const std::string componente = items::sinBlancosFinales(g.textMatrix(e.row, 0));
  // Both are magnitudes: a minus sign typed is dropped.
  const Decimal cantidad = g.value(e.row, 2).truncate(3).abs();
  const Decimal valor = g.value(e.row, 3).truncate(2).abs();
  try {
    conexion_.execute(
        "UPDATE tmp_promp SET tmp_canmp = ?, tmp_valmp = ? WHERE tmp_id = ? AND empresa = ? "
        "AND tmp_cod = ? AND tmp_est = ? AND tmp_codmp = ?",
        {cantidad, valor, idTrabajo_, empresa_, codigoActual(), estado_, componente});
  } catch (const data::DbError& err) {
    common::reportDbError("Actualiza Componente", err);
  }
}

// Insert adds a component through the search, and Delete, or Backspace with Ctrl or Alt, removes
// the current one. In both cases the work table is changed first and the grid only if that
// succeeded, so the two stay alike after an error.
void FRMMAEPRO::teclaComponentes(EventArgs& e) {
  auto& g = grid("VSFGMP");
  if (e.keyCode == vk::kInsert) {
    const char* tipo = option("OptPF").value() || option("OptPFMP").value() ? "FPP"
                       : option("OptKit").value()                           ? "KT"
                                                                            : nullptr;
    // Types without components have nothing to search for, so the key does nothing.
    if (!tipo) return;
    seekformEntrada().tipo = tipo;
    seekformEntrada().ano = 0;
    // Emptied before the call, so that a search closed without a pick reads as blank instead of
    // repeating the previous one.
    seekformSalida().codigo = "";
    if (!common::callForm(*this, "SEEKFORM", "SEEKFORM.dll")) return;
    const std::string componente = seekformSalida().codigo.trimmed();
    if (componente.empty()) return;
    try {
      conexion_.execute(
          "INSERT INTO tmp_promp (tmp_id, empresa, tmp_cod, tmp_est, tmp_codmp, tmp_canmp, "
          "tmp_valmp) VALUES (?, ?, ?, ?, ?, 0, 0)",
          {idTrabajo_, empresa_, codigoActual(), estado_, componente});
    } catch (const data::DbError& err) {
      common::reportDbError("Agrega Componente", err);
      return;
    }
    // The row goes to the end whatever its code; the next reload puts it in code order.
    const int r = g.rows();
    g.setRows(r + 1);
    g.setTextMatrix(r, 0, componente);
    g.setTextMatrix(r, 1, seekformSalida().nombre.trimmed());
    g.setTextMatrix(r, 2, "0");
    g.setTextMatrix(r, 3, "0");
    g.setRowCol(r, 2);
    return;
  }
  // The shift state is compared whole, so Backspace with Ctrl and Shift together does not delete.
  const bool borrar =
      e.keyCode == vk::kDelete ||
      (e.keyCode == vk::kBack && (e.shift == shift::kCtrl || e.shift == shift::kAlt));
  if (!borrar) return;
  const int r = g.row();
  // Row 0 is the heading and must never be removed.
  if (r < 1 || r >= g.rows()) return;
  try {
    conexion_.execute(
        "DELETE FROM tmp_promp WHERE tmp_id = ? AND empresa = ? AND tmp_cod = ? AND tmp_est = ? "
        "AND tmp_codmp = ?",
        {idTrabajo_, empresa_, codigoActual(), estado_,
         items::sinBlancosFinales(g.textMatrix(r, 0))});
  } catch (const data::DbError& err) {
    common::reportDbError("Borra Componente", err);
    return;
  }
  g.removeRow(r);
}

}  // namespace teskal::masters
