/*
 * Shows and edits, in a three-column grid, the fiscal adjustment lines of the account and year
 * held in the session's linkage record. Opening connects, loads the lines and totals them; after
 * that single keys append a row or act on the current one, and storing and deleting go through the
 * same stored procedure. Column 0 carries the line's id, and 0 there means not stored yet, which
 * is how both operations tell a new line from an old one. Closing hands back the last total.
 */
#include "ledger/frmcfiscalmov.h"

#include <string>

#include "common/forms/db_error_message.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "ledger/fiscal_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"

namespace teskal::ledger {

using namespace forms;

namespace {

// An amount as stored: two decimals, further ones dropped. One of more than
// 14 integer digits is refused by the store, naming the field.
Decimal importe(const Decimal& valor) { return valor.truncate(2); }

long long empresa() { return static_cast<long long>(linkageEmpresa().codigo.value()); }
long long anoFiscal() { return static_cast<long long>(linkageFiscal().ano.value()); }
std::string cuenta() { return linkageFiscal().cuenta.trimmed(); }

}  // namespace

FRMCFISCALMOV::FRMCFISCALMOV() : Form("FRMCFISCALMOV") {
  setCaption("Ajuste Fiscal");
  setIcon("ICOCTB");
  setSize(700, 480);
  add<Label>("LblTitulo", {10, 8, 680, 22});
  add<Label>("LblTitulo1", {10, 40, 110, 17}).setCaption("Año del Balance");
  add<TextBox>("TxtAno", {125, 36, 60, 21}).setToolTip("Año del Balance");
  text("TxtAno").setEditMask("9999");
  auto& g = add<Grid>("TABMOV", {10, 70, 680, 350});
  g.setToolTip("<Ins> Adicionar Registro <Supr> Eliminar Registro <Fin> Actualizar Registro");
  g.setCols(3);
  g.setRows(1);
  g.setHeader(0, "ID");
  g.setHeader(1, "Comentario");
  g.setHeader(2, "Valor");
  g.setColWidth(0, 1200);
  g.setColWidth(1, 6000);
  g.setColWidth(2, 2200);
  g.setColFormat(2, "#,##0.00");
  g.setColAlignment(2, Align::Right);
  g.setEditable(true);
  // The id is written by the code alone: another number typed here would make guardar or borrar
  // act on a different line.
  g.setColEditable(0, false);
  add<Label>("CmStatic1", {380, 430, 120, 17}).setCaption("TOTAL AJUSTE");
  add<Label>("LBLTOTAL", {500, 430, 190, 17});

  on(Event::Opened, &FRMCFISCALMOV::abrir);
  on(Event::Closed, &FRMCFISCALMOV::cerrar);
  on("TABMOV", Event::KeyUp, &FRMCFISCALMOV::tecla);
}

void FRMCFISCALMOV::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  text("TxtAno").setText(std::to_string(anoFiscal()));
  label("LblTitulo").setCaption("AJUSTE FISCAL CUENTA " + linkageFiscal().cuenta.str());
  auto& g = grid("TABMOV");
  g.setRows(1);
  g.setFixedCols(1);
  CARGAR_REGISTROS();
  TOTALIZAR_TABMOV();
}

void FRMCFISCALMOV::CARGAR_REGISTROS() {
  auto& g = grid("TABMOV");
  try {
    data::Recordset rs(conexion_,
                       "SELECT id, fis_comenta, fis_valor FROM movctb_cab_fiscal "
                       "WHERE empresa = ? AND fis_ano = ? AND fis_cta = ?",
                       {empresa(), anoFiscal(), cuenta()});
    for (; !rs.eof(); rs.moveNext()) {
      // The fields first: a failed read adds no row.
      const Decimal id(rs["id"].int64());
      const std::string comenta = rs["fis_comenta"].str().substr(0, 512);
      const Decimal valor = importe(rs["fis_valor"].decimal());
      const int fila = g.rows();
      g.setRows(fila + 1);
      g.setValue(fila, 0, id);
      g.setTextMatrix(fila, 1, comenta);
      g.setValue(fila, 2, valor);
    }
  } catch (const data::DbError& e) {
    common::reportDbError("CARGAR-REGISTROS", e);
  }
}

void FRMCFISCALMOV::TOTALIZAR_TABMOV() {
  const auto& g = grid("TABMOV");
  total_ = Decimal();
  // Rows start at 1 because row 0 holds the headings. Each amount is cut before it is added, as
  // guardar cuts it before storing: 10.559 counts as 10.55.
  for (int fila = 1; fila < g.rows(); ++fila) total_ += importe(g.value(fila, 2));
  label("LBLTOTAL").setCaption(total_.toString(2));
}

// Insert is key 45, Delete 46 and End 35. Delete and End need a current row below the headings.
// Other keys only total again, which picks up amounts typed since the last total.
void FRMCFISCALMOV::tecla(EventArgs& a) {
  auto& g = grid("TABMOV");
  const int fila = g.row();
  if (a.keyCode == 45) {
    const int nueva = g.rows();
    g.setRows(nueva + 1);
    // Id 0 marks the row as not stored: guardar then asks for a new line and borrar leaves the
    // database alone.
    g.setValue(nueva, 0, Decimal());
    g.setTextMatrix(nueva, 1, {});
    g.setValue(nueva, 2, Decimal());
  } else if (a.keyCode == 46 && fila > 0 && fila < g.rows()) {
    if (!borrar(fila)) return;  // a failed key leaves the total as it was
  } else if (a.keyCode == 35 && fila > 0 && fila < g.rows()) {
    if (!guardar(fila)) return;
  }
  TOTALIZAR_TABMOV();
}

// The stored line goes first and the grid row after it, so a failed call leaves the row in view
// with its id.
bool FRMCFISCALMOV::borrar(int fila) {
  auto& g = grid("TABMOV");
  const long long id = g.value(fila, 0).abs().toInt64();
  if (id > 0) {
    try {
      // The third parameter picks the operation: 1 here deletes, 0 in guardar stores. Deleting
      // needs only company and id, so the others go as null.
      data::Recordset rs(conexion_, "CALL sp_kernel_ajuste_fiscal(?, ?, 1, NULL, NULL, NULL, NULL)",
                         {empresa(), id});
    } catch (const data::DbError& e) {
      common::reportDbError("ELIMINAR-REGISTRO", e);
      return false;
    }
  }
  g.removeRow(fila);
  return true;
}

// A stored line keeps its company, year and account: only its comment and
// amount change, and only on the line of this company.
bool FRMCFISCALMOV::guardar(int fila) {
  auto& g = grid("TABMOV");
  long long id = g.value(fila, 0).abs().toInt64();
  std::string comenta = common::sinBlancosFinales(common::primeros(g.textMatrix(fila, 1), 512));
  const Decimal valor = importe(g.value(fila, 2));
  try {
    // The kernel's operation stores a new line or changes this company's.
    data::Recordset rs(conexion_, "CALL sp_kernel_ajuste_fiscal(?, ?, 0, ?, ?, ?, ?)",
                       {empresa(), id, anoFiscal(), cuenta(), comenta, valor});
    // Only a new line reads its id from the answer. Writing it to column 0 below makes the next
    // End change this line instead of storing a second one.
    if (id == 0) id = rs["id"].int64();
  } catch (const data::DbError& e) {
    common::reportDbError("ACTUALIZAR-REGISTRO", e);
    return false;
  }
  g.setValue(fila, 0, Decimal(id));
  return true;
}

// The total handed back is the grid's, as last totalled: every row, stored
// or not.
void FRMCFISCALMOV::cerrar() {
  linkageFiscal().ajuste = total_;
  conexion_.close();
}

}  // namespace teskal::ledger
