/*
 * Edits the raw-material list of a product group on top of the common class form. Opening inserts
 * a row in tmp_promp_forma, and its identity, idTrabajo_, keys this form's rows in tmp_promp.
 * Showing a code copies its stored components there and fills the grid from them. Insert, delete
 * and cell edits then go to the work rows as well as to the grid, because the save copies the work
 * rows and never reads the grid. Closing removes what the opening and the edits left in both work
 * tables.
 */
#include "masters/productos/frmmaegru.h"

#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"
#include "platform/forms/fixed_width_grid.h"
#include "platform/forms/grid.h"
#include "platform/records/decimal.h"
#include "platform/records/fields.h"

using namespace teskal;
using namespace teskal::forms;

namespace {

// The column order is fixed across the file: 0 code, 1 name, 2 order, 3 to 7 the five quantities.
// kAnchos runs parallel to it.
const char* kColumnas[] = {"Código MP",     "Nombre producto materia prima",
                           "Orden",         "Cantidad Std",
                           "Cantidad Paq1", "Cantidad Paq2",
                           "Cantidad Paq3", "Cantidad Paq4"};
const int kAnchos[] = {1605, 4995, 1185, 1305, 1305, 1305, 1305, 1305};
// Entry i fills grid column 3 + i, so tmp_canmp goes to column 3 and tmp_canmp4 to column 7. The
// update in despuesDeEditar relies on the same order.
const char* kCantidades[] = {"tmp_canmp", "tmp_canmp1", "tmp_canmp2", "tmp_canmp3", "tmp_canmp4"};

}  // namespace

FRMMAEGRU::FRMMAEGRU() : ClaseProducto("FRMMAEGRU", "mae_prod_gru", true) {
  setCaption("Maestro de Grupos de Productos");
  setSize(1160, 582);
  // The top band's frame, dark blue.
  auto& banda = add<Shape>("CmShape7", {0, 0, 1159, 54});
  banda.setBackColor(0x000080);
  banda.setBorderColor(0x000080);
  declararComunes({77, 190, 339, 489, 380, 369, 519, 136});
  add<Shape>("CmShape6", {610, 70, 536, 503}).setBorderColor(0x7F7F7F);
  auto& titulo = add<Label>("CmStatic5", {630, 76, 300, 18});
  titulo.setCaption("Materias Primas Base en Producción");
  titulo.setFont({"Arial", 9, true});
  auto& g = add<FixedWidthGrid>("VSFGMP", {618, 105, 517, 458});
  g.setToolTip("Digite las materias primas que componen los productos en el grupo");
  g.setCols(8);
  g.setRows(1);
  g.setFixedRows(1);
  g.setFixedCols(1);
  g.setEditable(true);
  for (int c = 0; c < 8; ++c) {
    g.setHeader(c, kColumnas[c]);
    g.setColWidth(c, kAnchos[c]);
    if (c >= 2) {
      g.setColType(c, Grid::ColType::Number);
      g.setColFormat(c, c == 2 ? "#,###" : "#,##0.000");
    }
  }
  ordenarTabulacion({"TXT-MP", "TXT-PP", "TXT-PT", "VSFGMP"});
  on("VSFGMP", Event::KeyUp, &FRMMAEGRU::tecla);
  on("VSFGMP", Event::BeforeEdit, &FRMMAEGRU::antesDeEditar);
  on("VSFGMP", Event::AfterEdit, &FRMMAEGRU::despuesDeEditar);
}

void FRMMAEGRU::alAbrir() {
  try {
    conexion_.execute("INSERT INTO tmp_promp_forma (empresa, usuario, fecha) VALUES (?, ?, NOW())",
                      {empresa(), linkageUsuario().usuario.trimmed()});
    // Read on the same connection straight after the insert, before another insert can replace the
    // identity.
    idTrabajo_ = static_cast<std::int64_t>(conexion_.lastIdentity());
  } catch (const data::DbError& e) {
    common::reportDbError("Carga Componentes", e);
    // Without a work id no component could be kept, so the form closes. idTrabajo_ is then still
    // 0, which alCerrar takes as nothing to remove.
    close();
  }
}

// After the show, found or not: the components of the code the box shows,
// none when no group was found and the box stayed blank.
void FRMMAEGRU::mostrarResto(const data::Recordset*) {
  try {
    // Clearing first keeps the work rows to one code. Otherwise a second group shown in the same
    // opening would add its components to the first one's, and the save would store both.
    conexion_.execute("DELETE FROM tmp_promp WHERE tmp_id = ?", {idTrabajo_});
    conexion_.execute(
        "INSERT INTO tmp_promp (tmp_id, empresa, tmp_cod, tmp_est, tmp_codmp, tmp_canmp, "
        "tmp_valmp, tmp_canmp1, tmp_canmp2, tmp_canmp3, tmp_canmp4) "
        "SELECT ?, empresa, '', 0, mp_codigo_mp, mp_cantidad, mp_valor, mp_cantidadp1, "
        "mp_cantidadp2, mp_cantidadp3, mp_cantidadp4 FROM mae_prod_grump "
        "WHERE empresa = ? AND mp_codigo = ?",
        {idTrabajo_, empresa(), codigo()});
  } catch (const data::DbError& e) {
    common::reportDbError("Carga Componentes", e);
    return;
  }
  cargarComponentes();
}

void FRMMAEGRU::cargarComponentes() {
  auto& g = grid("VSFGMP");
  // Leaves just the title row, so an empty result shows no components.
  g.setRows(1);
  try {
    // The left join keeps a component whose product is not in mae_productos, with a blank name.
    // Both inserts write the same tmp_cod and tmp_est, so the rows come in effect by component
    // code, not by the "Orden" column.
    data::Recordset rs(conexion_,
                       "SELECT t.*, IFNULL(a.art_nombre, '') AS art_nombre FROM tmp_promp t "
                       "LEFT JOIN mae_productos a ON a.empresa = t.empresa "
                       "AND a.art_codigo = t.tmp_codmp WHERE t.tmp_id = ? "
                       "ORDER BY t.tmp_id, t.empresa, t.tmp_cod, t.tmp_est, t.tmp_codmp",
                       {idTrabajo_});
    for (; !rs.eof(); rs.moveNext()) {
      const int r = g.rows();
      g.setRows(r + 1);
      g.setTextMatrix(r, 0, rs["tmp_codmp"].str());
      g.setTextMatrix(r, 1, rs["art_nombre"].str());
      g.setValue(r, 2, Decimal::fromString(rs["tmp_valmp"].str()));
      for (int c = 0; c < 5; ++c)
        g.setValue(r, 3 + c, Decimal::fromString(rs[kCantidades[c]].str()));
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Carga Componentes", e);
  }
}

void FRMMAEGRU::alCerrar() {
  if (idTrabajo_ == 0 || !conexion_.isOpen()) return;
  try {
    conexion_.execute("DELETE FROM tmp_promp WHERE tmp_id = ?", {idTrabajo_});
    conexion_.execute("DELETE FROM tmp_promp_forma WHERE tmp_id = ?", {idTrabajo_});
  } catch (const data::DbError&) {
    // Work rows left behind are this opening's alone; nothing else reads them.
  }
}

void FRMMAEGRU::tecla(EventArgs& e) {
  auto& g = grid("VSFGMP");
  if (e.keyCode == vk::kInsert) {
    seekformEntrada().tipo = "FPP";
    seekformEntrada().ano = 0;
    // The search record is shared, so the last result is blanked first. A code left by an earlier
    // search would otherwise pass for a choice made now.
    seekformSalida().codigo = "";
    if (!common::callForm(*this, "SEEKFORM", "SEEKFORM.dll")) return;
    const std::string componente = seekformSalida().codigo.trimmed();
    if (componente.empty()) return;
    // A product listed twice keeps one work row, which both grid rows share:
    // the stored list holds a product once.
    try {
      conexion_.execute(
          "INSERT INTO tmp_promp (tmp_id, empresa, tmp_cod, tmp_est, tmp_codmp, tmp_canmp, "
          "tmp_valmp) SELECT ?, ?, '', 0, ?, 0, 0 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM "
          "tmp_promp WHERE tmp_id = ? AND tmp_codmp = ?)",
          {idTrabajo_, empresa(), componente, idTrabajo_, componente});
    } catch (const data::DbError& err) {
      common::reportDbError("Agrega Componente", err);
      return;
    }
    const int r = g.rows();
    g.setRows(r + 1);
    g.setTextMatrix(r, 0, componente);
    g.setTextMatrix(r, 1, seekformSalida().nombre.trimmed());
    // The new line shows zeros, and the cursor moves to the order column, the first one that
    // antesDeEditar lets the user change.
    for (int c = 2; c < 8; ++c) g.setTextMatrix(r, c, "0");
    g.setRowCol(r, 2);
    return;
  }
  // The modifier is compared for equality, so Backspace counts with Ctrl alone or Alt alone, not
  // with both.
  const bool borrar =
      e.keyCode == vk::kDelete ||
      (e.keyCode == vk::kBack && (e.shift == shift::kCtrl || e.shift == shift::kAlt));
  if (!borrar) return;
  const int r = g.row();
  // Row 0 holds the titles and must not be removed.
  if (r < 1 || r >= g.rows()) return;
  try {
    conexion_.execute("DELETE FROM tmp_promp WHERE tmp_id = ? AND tmp_codmp = ?",
                      {idTrabajo_, records::Text<20>(g.textMatrix(r, 0)).trimmed()});
  } catch (const data::DbError& err) {
    common::reportDbError("Borra Componente", err);
    return;
  }
  g.removeRow(r);
}

void FRMMAEGRU::antesDeEditar(EventArgs& e) {
  // The code finds the work row in the update and the delete, so typing over it would cut the line
  // off from its row.
  if (e.col < 2) e.cancel = true;
}

void FRMMAEGRU::despuesDeEditar(EventArgs& e) {
  auto& g = grid("VSFGMP");
  // Quantities keep 3 decimals and the order 2, cut rather than rounded, without sign.
  std::vector<data::Value> valores;
  // The values must follow the placeholders: columns 3 to 7, then the order, then the two keys. A
  // typed -2.3456 is stored as 2.345.
  for (int c = 3; c < 8; ++c) valores.emplace_back(g.value(e.row, c).truncate(3).abs());
  valores.emplace_back(g.value(e.row, 2).truncate(2).abs());
  valores.emplace_back(idTrabajo_);
  valores.emplace_back(records::Text<20>(g.textMatrix(e.row, 0)).trimmed());
  try {
    conexion_.execute(
        "UPDATE tmp_promp SET tmp_canmp = ?, tmp_canmp1 = ?, tmp_canmp2 = ?, tmp_canmp3 = ?, "
        "tmp_canmp4 = ?, tmp_valmp = ? WHERE tmp_id = ? AND tmp_codmp = ?",
        valores);
  } catch (const data::DbError& err) {
    common::reportDbError("Actualiza Componente", err);
  }
}

void FRMMAEGRU::salvarResto(const std::string& codigo) {
  // Deleting before inserting makes the stored list equal to the work rows: removed components
  // disappear, and an empty work list leaves the group with none. A DbError is not caught here and
  // reaches the caller.
  conexion_.execute("DELETE FROM mae_prod_grump WHERE empresa = ? AND mp_codigo = ?",
                    {empresa(), codigo});
  conexion_.execute(
      "INSERT INTO mae_prod_grump (empresa, mp_codigo, mp_codigo_mp, mp_cantidad, mp_valor, "
      "mp_cantidadp1, mp_cantidadp2, mp_cantidadp3, mp_cantidadp4) "
      "SELECT ?, ?, tmp_codmp, tmp_canmp, tmp_valmp, tmp_canmp1, tmp_canmp2, tmp_canmp3, "
      "tmp_canmp4 FROM tmp_promp WHERE tmp_id = ?",
      {empresa(), codigo, idTrabajo_});
}
