/*
 * Opening takes the company and the sale from the shared records, connects, fills the list of
 * payment forms and loads the rows into the grid. The grid is the working copy: edits and
 * deletions change it and the running total in lblTot3, while lblTot2 keeps the total taken once
 * after loading. Saving compares those two labels, refuses negative amounts, then writes the rows
 * in one transaction and closes the dialog. The connection stays open from opening to closing,
 * since loading and saving share it.
 */
#include "fuel/frmpidepago.h"

#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "fuel/frmeds.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
#include "platform/forms/backend.h"

namespace teskal::fuel {

using namespace forms;

namespace {

constexpr const char* kTituloInformacion = "TeskalERP - Valida Información";
// Grid columns, in the order of the titles set in the constructor; columns 0 to 2 are addressed by
// plain number. Moving a column means changing titles, widths and these together.
constexpr int kValor = 3, kForma = 4, kNombre = 5, kOrigen = 6;

// The amount a total's label shows through its picture.
Decimal totalMostrado(const Label& l) {
  // Undoes the label's picture: "$50,000.00" is kept as 50000.00, without currency sign, commas
  // and blanks. A caption with none of the kept characters counts as 0.
  std::string cifras;
  for (char c : l.caption())
    if ((c >= '0' && c <= '9') || c == '.' || c == '-') cifras += c;
  return cifras.empty() ? Decimal(0) : Decimal::fromString(cifras);
}

}  // namespace

FRMPIDEPAGO::FRMPIDEPAGO() : Form("FRMPIDEPAGO") {
  setCaption("Forma de Pago");
  setSize(760, 420);
  records::bind<LINKAGE_FORMA_PAGO_T>();
  add<Label>("lbltitulo", {20, 12, 600, 24}).setCaption("FORMA DE PAGO DEL COMPROBANTE");
  add<PictureButton>("CMD-SALVAR", {680, 8, 42, 42}).setPictures(common::picture("guardar.png"));
  auto& g = add<Grid>("TABMOV", {20, 50, 720, 280});
  // Row 0 holds the titles, so data starts at row 1 and a count of 1 means an empty grid.
  g.setRows(1);
  g.setCols(7);
  g.setFixedCols(0);
  g.setEditable(true);
  const char* titulos[] = {"TeskalID",      "EDS ID", "Sale ID", "Valor",
                           "Forma de Pago", "name",   "Origen"};
  const int anchos[] = {1000, 1500, 1500, 1800, 3600, 0, 1000};
  for (int c = 0; c < 7; ++c) {
    g.setTextMatrix(0, c, titulos[c]);
    g.setColWidth(c, anchos[c]);
    g.setColAlignment(c, c <= kValor ? Align::Right : Align::Left);
  }
  g.setColFormat(kValor, "Currency");
  g.setColHidden(kNombre, true);
  add<Label>("lblTot", {380, 344, 160, 20}).setCaption("Total Comprobante");
  add<Label>("lblTot1", {380, 372, 160, 20}).setCaption("Total Pagos");
  for (const char* n : {"lblTot2", "lblTot3"}) {
    // The seventh character tells the two labels apart: '2' goes on the upper line, '3' on the
    // lower.
    auto& t = add<Label>(n, {560, n[6] == '2' ? 344 : 372, 180, 20});
    t.setNumeric("$$$,$$$,$$9.99");
    t.setAlignment(Align::Right);
    t.setCaption("$0.00");
  }
  on(Event::Opened, &FRMPIDEPAGO::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  // Besides the title row, this shuts every column but amount and payment form. Column 0 in
  // particular must not be typed over, as it decides at saving between insert and update.
  on("TABMOV", Event::BeforeEdit,
     [](EventArgs& a) { a.cancel = a.row <= 0 || (a.col != kValor && a.col != kForma); });
  on("TABMOV", Event::AfterEdit, &FRMPIDEPAGO::TOTALIZAR_COMPROBANTE);
  on("TABMOV", Event::KeyUp, &FRMPIDEPAGO::tecla);
  on("CMD-SALVAR", Event::Click, &FRMPIDEPAGO::ALMACENAR_COMPROBANTE);
}

void FRMPIDEPAGO::abrir() {
  // Both keys are copied once, so loading and saving work on the same sale even if the shared
  // records change while the dialog is open.
  empresa_ = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  venta_ = linkageFormaPago().venta.value();
  if (!common::abrirConexion(*this, conexion_)) return;
  COLCOMBO_MAEPAGOSEDS();
  CARGAR_PAGOS();
}

void FRMPIDEPAGO::COLCOMBO_MAEPAGOSEDS() {
  // The list is made from the rows, so no payment form is cut off it.
  try {
    // There is no company condition, so the forms of all companies are offered.
    data::Recordset rs(conexion_,
                       "SELECT eds_cod_pago, eds_nom_pago, eds_teskal_cuenta FROM "
                       "eds_cuentas_fpago ORDER BY eds_nom_pago");
    std::string registro;
    for (; !rs.eof(); rs.moveNext()) {
      if (!registro.empty()) registro += '|';
      // Two rows give "#EF;EFECTIVO-110505|#TC;TARJETA-111005": the code the grid rows carry
      // stands between '#' and ';', the text with name and account after it.
      registro += "#" + rs["eds_cod_pago"].str() + ";" + rs["eds_nom_pago"].str() + "-" +
                  rs["eds_teskal_cuenta"].str();
    }
    if (!registro.empty()) grid("TABMOV").setColComboList(kForma, registro);
  } catch (const data::DbError& e) {
    // The failure is told and the method returns normally, so the payments are still loaded, only
    // without a list.
    common::reportDbError("registro", e);
  }
}

void FRMPIDEPAGO::CARGAR_PAGOS() {
  auto& g = grid("TABMOV");
  g.setRows(1);
  // Appends one row; the old row count is the new row's index because of the title row. Rows added
  // here are marked "EDS", the proposed default payment too, so Delete refuses them.
  auto fila = [&](std::int64_t teskalid, std::int64_t eds, std::int64_t venta, const Decimal& v,
                  const std::string& codigo, const std::string& nombre) {
    const int n = g.rows();
    g.setRows(n + 1);
    g.setValue(n, 0, Decimal(teskalid));
    g.setValue(n, 1, Decimal(catorceDigitos(eds)));
    g.setValue(n, 2, Decimal(catorceDigitos(venta)));
    g.setValue(n, kValor, v);
    g.setTextMatrix(n, kForma, codigo);
    g.setTextMatrix(n, kNombre, nombre);
    g.setTextMatrix(n, kOrigen, "EDS");
  };
  // A failure names the column being read, or the step before the first.
  std::string metodo = "CARGAR-PAGOS";
  auto leer = [&metodo](data::Recordset& rs, const char* columna) {
    // Set before the read, so that a read that throws is reported under its own column. The cut
    // shows on "default_payment_value", 21 characters long, which is told as
    // "default_payment_valu".
    metodo = std::string(columna).substr(0, 20);
    return rs[columna];
  };
  // A failure the server did not answer ends the loading; any other is told
  // and the loading goes on with its next step.
  const auto termina = [&metodo](const data::DbError& e) {
    common::reportDbError(metodo, e);
    return e.isClientKind();
  };
  try {
    data::Recordset rs(conexion_,
                       "SELECT teskalid, id, sale_id, value, code, name FROM eds_sales_pagos "
                       "WHERE empresa = ? AND sale_id = ? ORDER BY teskalid",
                       {empresa_, venta_});
    for (; !rs.eof(); rs.moveNext()) {
      // The fields are all read before the row is added, so a column that fails to read leaves no
      // half-filled row in the grid.
      const std::int64_t teskalid = leer(rs, "teskalid").int64();
      const std::int64_t id = leer(rs, "id").int64();
      const std::int64_t venta = leer(rs, "sale_id").int64();
      const Decimal valor = leer(rs, "value").decimal();
      const std::string codigo = leer(rs, "code").str();
      fila(teskalid, id, venta, valor, codigo, leer(rs, "name").str());
    }
    rs.close();
  } catch (const data::DbError& e) {
    if (termina(e)) return;
  }
  // No payments yet: the sale's own default payment is proposed.
  if (g.rows() == 1) {
    try {
      data::Recordset c(conexion_,
                        "SELECT id, default_payment_code, default_payment_name, "
                        "default_payment_value FROM eds_sales_cab WHERE empresa = ? AND id = ?",
                        {empresa_, venta_});
      for (; !c.eof(); c.moveNext()) {
        const std::int64_t venta = leer(c, "id").int64();
        const Decimal valor = leer(c, "default_payment_value").decimal();
        const std::string codigo = leer(c, "default_payment_code").str();
        // The 0 as first key makes saving insert this payment, as it is not stored yet.
        fila(0, 0, venta, valor, codigo, leer(c, "default_payment_name").str());
      }
    } catch (const data::DbError& e) {
      if (termina(e)) return;
    }
  }
  // The order matters: the fresh total is computed first, then copied as the fixed amount that
  // saving must match. An early return above leaves both labels at "$0.00".
  TOTALIZAR_COMPROBANTE();
  label("lblTot2").setCaption(label("lblTot3").caption());
}

void FRMPIDEPAGO::TOTALIZAR_COMPROBANTE() {
  const auto& g = grid("TABMOV");
  Decimal total(0);
  // Each amount is cut to two decimals before adding, as it is when stored, so the total is the
  // sum of what gets written: 10.019 and 20.019 give 30.02, not 30.03.
  for (int r = 1; r < g.rows(); ++r) total = total + g.value(r, kValor).truncate(2);
  label("lblTot3").setValue(total);
}

void FRMPIDEPAGO::tecla(EventArgs& a) {
  auto& g = grid("TABMOV");
  if (a.keyCode == vk::kInsert) {
    // The new row goes to the end, whichever row is current. Its amount of 0 leaves the sum as it
    // was, so no new total is needed.
    const int n = g.rows();
    g.setRows(n + 1);
    for (int c : {0, 1, kValor}) g.setValue(n, c, Decimal(0));
    g.setValue(n, 2, Decimal(catorceDigitos(static_cast<std::int64_t>(venta_))));
    g.setTextMatrix(n, kForma, "");
    g.setTextMatrix(n, kNombre, "");
    g.setTextMatrix(n, kOrigen, "Teskal");
  } else if (a.keyCode == vk::kDelete) {
    ELIMINAR_REGISTRO();
  }
}

void FRMPIDEPAGO::ELIMINAR_REGISTRO() {
  auto& g = grid("TABMOV");
  const int r = g.row();
  // Leaves the title row alone, and does nothing when no data row is current.
  if (r <= 0 || r >= g.rows()) return;
  if (g.textMatrix(r, kOrigen).substr(0, 3) == "EDS") {
    msgBox(
        "El registro ha sido generado en EDS, No se puede eliminar, puede modificar su valor y/o "
        "forma de pago",
        kTituloInformacion, mb::kCritical);
    return;
  }
  // A row of origin "Teskal" was added in this dialog and is not stored yet
  // (a stored one reads back as "EDS"): only the grid loses it.
  g.removeRow(r);
  // Without this the removed amount would stay in lblTot3, and saving would compare a sum the grid
  // no longer has.
  TOTALIZAR_COMPROBANTE();
}

void FRMPIDEPAGO::ALMACENAR_COMPROBANTE() {
  auto& g = grid("TABMOV");
  // The labels are compared, not the cells, so whatever changes an amount must refresh lblTot3
  // first. With 50000 at opening, rows of 10000 and 20000 are refused.
  if (totalMostrado(label("lblTot2")).truncate(2) != totalMostrado(label("lblTot3")).truncate(2)) {
    msgBox("El total de pagos no puede ser difrente al total del comprobante", kTituloInformacion,
           mb::kCritical);
    return;
  }
  // A row of 0 is stored as it stands; a negative amount is refused, not
  // stored without its sign.
  for (int r = 1; r < g.rows(); ++r)
    if (g.value(r, kValor).truncate(2) < Decimal(0)) {
      // The totals alone do not catch this: 60000 and -10000 still add up to 50000. The loop ends
      // before the transaction starts, so a refusal has written nothing.
      msgBox("El valor no puede ser negativo", kTituloInformacion, mb::kCritical);
      return;
    }
  try {
    // If a write throws, the block is left without commit and the rows written before it are not
    // kept either.
    data::Transaction tx(conexion_);
    for (int r = 1; r < g.rows(); ++r) {
      const std::int64_t teskalid = g.value(r, 0).truncate(0).toInt64();
      const Decimal valor = g.value(r, kValor).truncate(2);
      const std::string codigo = g.textMatrix(r, kForma).substr(0, 5);
      // Key 0 means not stored yet, which covers rows added with Insert and the proposed default
      // payment. Other rows are updated even if unchanged, by key, company and sale together.
      if (teskalid == 0)
        conexion_.execute(
            "INSERT INTO eds_sales_pagos (empresa, sale_id, value, code) VALUES (?, ?, ?, ?)",
            {empresa_, venta_, valor, codigo});
      else
        conexion_.execute(
            "UPDATE eds_sales_pagos SET value = ?, code = ? "
            "WHERE teskalid = ? AND empresa = ? AND sale_id = ?",
            {valor, codigo, teskalid, empresa_, venta_});
    }
    tx.commit();
  } catch (const data::DbError& e) {
    common::reportDbError("ALMACENAR-COMPROBANTE", e);
    // The dialog stays open with the edits in the grid, so the user can try again.
    return;
  }
  close();
}

}  // namespace teskal::fuel
