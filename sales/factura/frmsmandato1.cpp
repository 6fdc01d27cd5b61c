/*
 * Moves the rows of one distribution between the temporary table and the grid the user edits.
 * Opening connects, looks up the default account and loads the stored rows; keys add and remove
 * rows, edits refresh the sum, and saving writes the grid back and closes the form. Column 0
 * carries the stored id, with 0 for a row the table does not have yet, and guardar picks UPDATE or
 * INSERT by it. cuenta_ hands the current account to the row being filled.
 */
#include "sales/factura/frmsmandato1.h"

#include <cstdio>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "common/validacion/validacion.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "sales/documento/documento_venta_records.h"

namespace teskal::sales {

using namespace forms;

namespace {

using common::sinBlancosFinales;

long long empresa() { return static_cast<long long>(linkageEmpresa().codigo.value()); }

}  // namespace

FRMSMANDATO1::FRMSMANDATO1() : Form("FRMSmandato1") {
  setCaption("Distribución de Proyectos");
  setSize(820, 420);
  add<Label>("LblSeries", {12, 8, 300, 18}).setCaption("Proyectos a Distribuir Valor");
  add<Label>("LblTitVal", {12, 32, 130, 18}).setCaption("Valor a Distribuir :");
  add<Label>("LblValor", {140, 32, 140, 18}).setAlignment(Align::Right);
  add<Label>("LblTitSum", {320, 32, 100, 18}).setCaption("Sumatoria :");
  auto& total = add<Label>("LblTotal", {420, 32, 140, 18});
  total.setAlignment(Align::Right);
  total.setCaption("0.00");
  add<Label>("LBLROW", {600, 32, 60, 18});
  auto& g = add<Grid>("TABMOV", {12, 56, 796, 310});
  g.setToolTip("Seleccione un registro para ver sus datos, modificarlos o eliminar la entrada");
  g.setCols(7);
  g.setRows(1);
  g.setFixedRows(1);
  g.setFixedCols(1);
  g.setEditable(true);
  // The position here is the column number used further on: 0 id, 1 account, 2 project, 3 tax id,
  // 4 value. Moving a column means changing BeforeEdit, the loading, the sum and the save too.
  static constexpr GridColumn kColumnas[] = {{"ID", 930, "", false, Align::Right},
                                             {"Cuenta PUC", 1260, ""},
                                             {"Cód Proy", 1020, ""},
                                             {"Nit Mandante", 1800, "#,###", false, Align::Right},
                                             {"Valor", 1620, "#,###.##", false, Align::Right},
                                             {"Descripción", 4200, ""},
                                             {"Contrato/Placa", 1785, ""}};
  setColumns(g, kColumnas);
  add<CommandButton>("CMD-SALVAR", {668, 376, 140, 30}).setCaption("Actualizar Tablas");

  on(Event::Opened, &FRMSMANDATO1::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  // The project cell stays closed to typing because the UPDATE in guardar does not write the
  // project code; name and plate are copies from mae_proyectos.
  on("TABMOV", Event::BeforeEdit,
     [](EventArgs& a) { a.cancel = a.col != 1 && a.col != 3 && a.col != 4; });
  on("TABMOV", Event::AfterEdit, &FRMSMANDATO1::SUMAR_VALORES);
  on("TABMOV", Event::KeyUp, &FRMSMANDATO1::tecla);
  on("CMD-SALVAR", Event::Click, &FRMSMANDATO1::guardar);
}

// The connection first: a failed one ends the opening there.
void FRMSMANDATO1::abrir() {
  try {
    conexion_.open(conexionAdo().texto.trimmed());
    grid("TABMOV").setRows(1);
    label("LblValor")
        .setCaption(formatCell(common::impliedValue(lkMandato().valor, 2).toString(2), "#,##0.00"));
    // guardar returns at once while this is true; tecla clears it on the first key released over
    // the grid.
    intacto_ = true;
    // The product's account goes first, since loading overwrites cuenta_ with that of each stored
    // row. A project inserted later gets the last loaded row's account, or the product's if
    // nothing was stored.
    SACAR_CUENTA_MANDATO();
    MOSTRAR_DE_TEMPORAL();
  } catch (const data::DbError& e) {
    common::reportDbError("Distribución de Proyectos", e);
  }
}

void FRMSMANDATO1::SACAR_CUENTA_MANDATO() {
  // Emptied first, so a line without a product leaves no account; guardar then refuses rows added
  // with it until one is typed.
  cuenta_.clear();
  const std::string producto = lkMandato().producto.trimmed();
  if (producto.empty()) return;
  data::Recordset rs(conexion_, "SELECT teskalfctasing(?, ?, 'M') AS cuenta",
                     {empresa(), producto});
  if (!rs.eof()) cuenta_ = sinBlancosFinales(rs["cuenta"].str());
}

void FRMSMANDATO1::MOSTRAR_DE_TEMPORAL() {
  auto& g = grid("TABMOV");
  data::Recordset rs(conexion_,
                     "SELECT tmp_id_proy, tmp_cuenta, tmp_cod_proy, tmp_nit, tmp_valor FROM "
                     "tmp_detalle_proy WHERE tmp_id = ? AND tmp_id_det = ? ORDER BY tmp_id_proy",
                     {static_cast<long long>(lkMandato().tmpId.value()),
                      static_cast<long long>(lkMandato().idDet.value())});
  for (; !rs.eof(); rs.moveNext()) {
    // rows() counts the heading, so the old count is the new row's index: with the heading alone
    // it is 1, and the first project goes to row 1.
    const int r = g.rows();
    g.setRows(r + 1);
    label("LBLROW").setCaption(std::to_string(r));
    cuenta_ = sinBlancosFinales(rs["tmp_cuenta"].str());
    g.setTextMatrix(r, 2, sinBlancosFinales(rs["tmp_cod_proy"].str()));
    MOSTRAR_FILA_PROYECTO(r);
    // Written after MOSTRAR_FILA_PROYECTO, which sets id and value to 0 and the tax id to the
    // project's own. In the other order a stored row would keep id 0 and guardar would insert it a
    // second time.
    g.setTextMatrix(r, 0, rs["tmp_id_proy"].str());
    g.setTextMatrix(r, 1, cuenta_);
    g.setTextMatrix(r, 3, rs["tmp_nit"].str());
    g.setValue(r, 4, rs["tmp_valor"].decimal());
    SUMAR_VALORES();
  }
}

// Fills a row from the project whose code is the first five characters of column 2, so that cell
// must be set before the call. An unknown project changes nothing but the id.
void FRMSMANDATO1::MOSTRAR_FILA_PROYECTO(int r) {
  auto& g = grid("TABMOV");
  const std::string codigo = sinBlancosFinales(g.textMatrix(r, 2).substr(0, 5));
  g.setTextMatrix(r, 0, "0");
  data::Recordset rs(conexion_,
                     "SELECT nombre, placa, nit FROM mae_proyectos WHERE empresa = ? AND cod = ?",
                     {empresa(), codigo});
  if (rs.eof()) return;
  g.setTextMatrix(r, 1, cuenta_);
  // The remainder keeps the last 14 digits: 123456789012345 becomes 23456789012345.
  g.setTextMatrix(r, 3, std::to_string(rs["nit"].int64() % 100'000'000'000'000LL));
  g.setTextMatrix(r, 5, sinBlancosFinales(rs["nombre"].str(50)));
  g.setTextMatrix(r, 6, sinBlancosFinales(rs["placa"].str(20)));
  g.setTextMatrix(r, 4, "0");
}

void FRMSMANDATO1::tecla(EventArgs& a) {
  intacto_ = false;
  auto& g = grid("TABMOV");
  try {
    if (a.keyCode == vk::kInsert) {
      const int r = g.rows();
      g.setRows(r + 1);
      label("LBLROW").setCaption(std::to_string(r));
      seekformEntrada().tipo = "PROY ";
      seekformEntrada().ano = "0000";
      // Cleared so a code left by an earlier search is not taken for this one's answer.
      seekformSalida().clear();
      common::callForm(*this, "SEEKFORM", "SEEKFORM.dll");
      // The whole 20-character code: the lookup and the store take its first 5.
      g.setTextMatrix(r, 2, seekformSalida().codigo.str());
      MOSTRAR_FILA_PROYECTO(r);
    } else if (a.keyCode == vk::kDelete) {
      const int r = g.row();
      if (r < 1 || r >= g.rows()) return;
      const long long id = g.value(r, 0).abs().toInt64();
      // Id 0 is a row that lives in the grid alone, with nothing to delete in the table. A failed
      // DELETE throws past removeRow, so the row stays visible.
      if (id > 0)
        conexion_.execute(
            "DELETE FROM tmp_detalle_proy WHERE tmp_id = ? AND tmp_id_det = ? AND tmp_id_proy = ?",
            {static_cast<long long>(lkMandato().tmpId.value()),
             static_cast<long long>(lkMandato().idDet.value()), id});
      g.removeRow(r);
      SUMAR_VALORES();
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Distribución de Proyectos", e);
  }
}

void FRMSMANDATO1::SUMAR_VALORES() {
  const auto& g = grid("TABMOV");
  Decimal total;
  // Signs are dropped and decimals past the second cut, as guardar stores them: 10.559 and -2 add
  // up to 12.55.
  for (int r = 1; r < g.rows(); ++r) total += g.value(r, 4).abs().truncate(2);
  label("LblTotal").setCaption(formatCell(total.toString(2), "#,##0.00"));
}

// Every row complete, or none stored: each incomplete one is told.
void FRMSMANDATO1::guardar() {
  if (intacto_) return;
  auto& g = grid("TABMOV");
  bool completas = true;
  for (int r = 1; r < g.rows(); ++r) {
    // The value is tested as it would be stored, so 0.004 counts as missing.
    if (g.value(r, 4).abs().truncate(2).isZero() || g.value(r, 3).abs().isZero() ||
        sinBlancosFinales(g.textMatrix(r, 1)).empty() ||
        sinBlancosFinales(g.textMatrix(r, 2).substr(0, 5)).empty()) {
      completas = false;
      char fila[16];
      std::snprintf(fila, sizeof fila, "%08d", r);
      msgBox(std::string("Imposible guardar, faltan datos en la fila ") + fila,
             "TeskalERP - Valida Información", mb::kCritical);
    }
  }
  if (!completas) return;
  const long long tmp = static_cast<long long>(lkMandato().tmpId.value());
  const long long det = static_cast<long long>(lkMandato().idDet.value());
  try {
    // A DbError inside reaches the catch below, which returns before close(), so the grid stays as
    // typed for another try.
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      for (int r = 1; r < g.rows(); ++r) {
        const long long id = g.value(r, 0).abs().toInt64();
        const std::vector<data::Value> v{sinBlancosFinales(g.textMatrix(r, 1)),
                                         g.value(r, 3).abs().toInt64() % 100'000'000'000'000LL,
                                         g.value(r, 4).abs().truncate(2)};
        if (id > 0)
          conexion_.execute(
              "UPDATE tmp_detalle_proy SET tmp_cuenta = ?, tmp_nit = ?, tmp_valor = ? WHERE "
              "tmp_id_proy = ? AND tmp_id = ? AND tmp_id_det = ?",
              {v[0], v[1], v[2], id, tmp, det});
        else
          conexion_.execute(
              "INSERT INTO tmp_detalle_proy (tmp_id, tmp_id_det, tmp_id_proy, tmp_cuenta, "
              "tmp_cod_proy, tmp_nit, tmp_valor) VALUES (?, ?, 0, ?, ?, ?, ?)",
              {tmp, det, v[0], sinBlancosFinales(g.textMatrix(r, 2).substr(0, 5)), v[1], v[2]});
      }
    });
  } catch (const data::DbError& e) {
    common::reportDbError("Actualizar Tablas", e);
    return;
  }
  close();
}

}  // namespace teskal::sales
