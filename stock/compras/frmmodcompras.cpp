/*
 * Recalculates the local costs of one purchase voucher from an exchange rate and sends them to be
 * stored. Choosing a type in CboCom fills CboNum, choosing a number there loads the grid, CmdLiq
 * recalculates it on screen, and CMD-SALVAR sends the result to the database. The grid is the
 * working copy: liquidar rewrites its cells and salvar builds its request from them, so both
 * depend on the same column numbers. comprobantes_ runs parallel to the items of CboNum, and
 * cargando_ keeps the combos' handlers quiet while code refills them.
 */
#include "stock/compras/frmmodcompras.h"

#include <cstdio>

#include "common/comprobante/tablas_anio.h"
#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"

namespace teskal::stock {

using namespace forms;

namespace {

constexpr const char* kTitulo = "Teskal - Valida Ejecución de Procesos";
// Titles, widths and formats are matched by column index in the constructor's loop over nine
// columns. A column added or moved has to change in all three arrays, and in the column numbers
// written out in the other methods.
constexpr const char* kTitulos[] = {"Código Prod",  "Nombre del Producto", "Bod",
                                    "Cantidad",     "Costo Un Ext",        "Costo Un Local",
                                    "Costo Tot Ex", "Costo Tot Local",     "Id Det"};
constexpr int kAnchos[] = {1635, 4005, 615, 1440, 1440, 1440, 1440, 1440, 960};
// An empty format makes the constructor skip setColFormat for that column.
constexpr const char* kFormatos[] = {"",         "",         "#,###",    "#,##0.000", "#,##0.00",
                                     "#,##0.00", "#,##0.00", "#,##0.00", ""};

// A number as the form reads it: its magnitude, cut to two decimals and to
// its twelve lowest integer digits.
Decimal numero(const Decimal& d) {
  // Dropping the sign and cutting turns -12.349 into 12.34.
  const Decimal v = d.abs().truncate(2);
  const Decimal tope = Decimal(1000000000000LL);
  if (v < tope) return v;
  const Decimal entero = v.truncate(0);
  // For 1234567890123.45 the remainder is 234567890123, and the .45 is added back on return,
  // giving 234567890123.45.
  const long long bajos = entero.toInt64() % 1000000000000LL;
  return Decimal(bajos) + (v - entero);
}

}  // namespace

FRMMODCOMPRAS::FRMMODCOMPRAS() : Form("FRMMODCOMPRAS") {
  setCaption("Liquidación Costo de Importaciones");
  setSize(1000, 560);
  add<Label>("LblCom", {12, 10, 140, 17}).setCaption("Tipo de Comprobante");
  add<ComboBox>("CboCom", {12, 28, 300, 21})
      .setToolTip("Seleccione el timpo de comprobante a modificar costos");
  add<Label>("LblCom1", {322, 10, 140, 17}).setCaption("Número / Fecha");
  add<ComboBox>("CboNum", {322, 28, 420, 21})
      .setToolTip("Seleccione el número de comprobante a modificar costos");
  add<Label>("LblTasa", {752, 10, 110, 17}).setCaption("Tasa de Cambio");
  add<TextBox>("txtTasa", {752, 28, 110, 21}).setNumeric("zzz,zzz,zz9.99");
  text("txtTasa").setToolTip("Digite la tasa de cambio a aplicar para importaciones");
  add<Label>("LblTasa1", {872, 10, 120, 17}).setCaption("Año de Movimientos");
  add<TextBox>("txtAno", {872, 28, 60, 21}).setNumeric("9999");
  text("txtAno").setToolTip("Digite el año sobre el que se hará la búsqueda y cambios");
  add<Shape>("CmShape1", {4, 56, 992, 440});
  auto& g = add<Grid>("VSFlex", {12, 62, 976, 428});
  g.setCols(9);
  g.setRows(1);
  g.setEditable(false);
  for (int c = 0; c < 9; ++c) {
    g.setHeader(c, kTitulos[c]);
    g.setColWidth(c, kAnchos[c]);
    if (*kFormatos[c]) g.setColFormat(c, kFormatos[c]);
    if (c >= 2 && c <= 7) g.setColAlignment(c, Align::Right);
  }
  // Column 8 holds det_id, which the user has no need to see but salvar sends to identify each
  // line.
  g.setColHidden(8, true);
  add<CommandButton>("CmdLiq", {12, 504, 100, 30}).setCaption("Liquidar");
  button("CmdLiq").setToolTip("Presione para reliquidar el comprobante.");
  auto& salvar = add<PictureButton>("CMD-SALVAR", {120, 500, 40, 36});
  salvar.setPictures(common::picture("guardar.png"));
  salvar.setToolTip("Actualizar cambios en el comprobante");
  add<Label>("LblTasa2", {560, 510, 200, 17}).setCaption("TOTALES DE LA IMPORTACION");
  add<TextBox>("TxtTotEx", {760, 506, 110, 21}).setNumeric("zzz,zzz,zz9.99");
  add<TextBox>("TxtTot", {876, 506, 110, 21}).setNumeric("zzz,zzz,zz9.99");
  text("TxtTotEx").setReadOnly(true);
  text("TxtTot").setReadOnly(true);

  on(Event::Opened, &FRMMODCOMPRAS::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  // The guard stops a refill made by abrir or limpiar from starting a voucher query of its own.
  on("CboCom", Event::SelChange, [this] {
    if (!cargando_) listarComprobantes();
  });
  on("CboNum", Event::SelChange, [this] {
    if (!cargando_) cargarComprobante();
  });
  on("CmdLiq", Event::Click, &FRMMODCOMPRAS::liquidar);
  on("CMD-SALVAR", Event::Click, &FRMMODCOMPRAS::salvar);
}

void FRMMODCOMPRAS::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  cargando_ = true;
  grid("VSFlex").setRows(1);
  // This year goes into both the voucher list and the load, and the user may change it before
  // choosing a type.
  text("txtAno").setText(std::to_string(Date::today().year));
  auto& tipos = combo("CboCom");
  tipos.clear();
  try {
    data::Recordset rs(conexion_,
                       "SELECT com_cod, com_nom FROM mae_comprobantes WHERE com_inv = 1 AND "
                       "com_inv_compra = 1 AND empresa = ? ORDER BY com_cod",
                       {static_cast<long long>(linkageEmpresa().codigo.value())});
    for (; !rs.eof(); rs.moveNext()) {
      // The code is blank-filled to five characters, so "CI" becomes "CI" and three blanks.
      // listarComprobantes relies on that fixed width when it cuts the code back out of the item.
      records::Text<5> cod(rs["com_cod"].str());
      records::Text<100> nom(rs["com_nom"].str());
      tipos.addItem(cod.str() + " - " + nom.str());
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Tipos de Comprobante", e);
  }
  // Reset after the catch, so that a failed query does not leave the combos' handlers switched
  // off.
  cargando_ = false;
}

void FRMMODCOMPRAS::listarComprobantes() {
  const int anio = static_cast<int>(text("txtAno").value().abs().toInt64() % 10000);
  // The blanks stay in the code, and cargarComprobante reuses this value instead of reading the
  // combo again.
  tipo_ = combo("CboCom").text().substr(0, 5);
  cargando_ = true;
  auto& lista = combo("CboNum");
  lista.clear();
  comprobantes_.clear();
  try {
    // With 1 as the fourth argument the rows are read as voucher headers (cab_ fields).
    // cargarComprobante passes 2 and a voucher id, and reads detail lines (det_ fields).
    data::Recordset rs(conexion_, "CALL sp_consulta_compras(?, ?, ?, 1, 0)",
                       {static_cast<long long>(linkageEmpresa().codigo.value()),
                        static_cast<long long>(anio), tipo_});
    for (; !rs.eof(); rs.moveNext()) {
      const Comprobante c{rs["cab_id"].int64(), rs["cab_fec"].str(), rs["cab_trm"].str()};
      records::Text<20> num(rs["cab_num"].str());
      records::Text<10> fec(c.fecha);
      records::Text<14> tasa(c.tasa);
      char id[16];
      // The zero-filled id is only for display: id 1 shows as 000000000001. The load takes the
      // number from comprobantes_, not from this text.
      std::snprintf(id, sizeof id, "%012lld", c.id);
      lista.addItem(num.str() + " - " + fec.str() + " - " + tasa.str() + " - " + id);
      // Added in the same pass as the combo item, because cargarComprobante uses the combo's index
      // to find the entry here.
      comprobantes_.push_back(c);
    }
  } catch (const data::DbError& e) {
    // A year whose tables do not exist just leaves the list empty; other failures are reported.
    if (!common::faltaTabla(e)) common::reportDbError("sp_consulta_compras", e);
  }
  cargando_ = false;
}

void FRMMODCOMPRAS::cargarComprobante() {
  const int indice = combo("CboNum").listIndex();
  // A negative index means that no voucher is chosen, and then the grid and the loaded id stay as
  // they were.
  if (indice < 0 || indice >= static_cast<int>(comprobantes_.size())) return;
  const Comprobante& c = comprobantes_[indice];
  text("txtTasa").setText(c.tasa);
  // The id and the year are fixed at load time. salvar uses these copies, so editing txtAno
  // afterwards does not redirect the save to another year.
  id_ = c.id;
  anio_ = static_cast<int>(text("txtAno").value().abs().toInt64() % 10000);
  auto& g = grid("VSFlex");
  g.setRows(1);
  Decimal totalEx, total;
  try {
    data::Recordset rs(conexion_, "CALL sp_consulta_compras(?, ?, ?, 2, ?)",
                       {static_cast<long long>(linkageEmpresa().codigo.value()),
                        static_cast<long long>(anio_), tipo_, id_});
    for (int fila = 1; !rs.eof(); ++fila, rs.moveNext()) {
      // Row 0 holds the titles, so the first line needs two rows, and the row must exist before
      // its cells are written.
      g.setRows(fila + 1);
      g.setTextMatrix(fila, 0, rs["det_cod"].str());
      g.setTextMatrix(fila, 1, common::primeros(rs["art_nombre"].str(), 50));
      g.setValue(fila, 3, rs["det_cantidad"].decimal().truncate(3));
      g.setTextMatrix(fila, 2, rs["det_bod"].str());
      g.setValue(fila, 4, rs["det_cosuni_us"].decimal().abs().truncate(2));
      g.setValue(fila, 5, rs["det_cosuni"].decimal().abs().truncate(2));
      g.setValue(fila, 6, rs["det_total_us"].decimal().truncate(2));
      g.setValue(fila, 7, rs["det_total"].decimal().truncate(2));
      g.setValue(fila, 8, Decimal(rs["det_id"].int64()));
      // The totals add the fields as read, not the cut cells, and are cut once after the loop.
      totalEx = (totalEx + rs["det_total_us"].decimal()).abs();
      total = (total + rs["det_total"].decimal()).abs();
    }
  } catch (const data::DbError& e) {
    common::reportDbError("sp_consulta_compras", e);
  }
  // Also reached after a failed query, when the totals cover just the lines read before the
  // failure.
  text("TxtTotEx").setValue(totalEx.truncate(2));
  text("TxtTot").setValue(total.truncate(2));
}

void FRMMODCOMPRAS::liquidar() {
  // The rate is taken even when it is not above 1; then nothing is worked out.
  tasa_ = numero(text("txtTasa").value());
  // Set before the check on the rate, so a rate such as 0.5 also counts as read and salvar will
  // accept it.
  tasaLeida_ = true;
  if (!(tasa_ > Decimal(1))) return;
  auto& g = grid("VSFlex");
  // The second question is asked only after a Yes to the first. A No to either skips the transfer,
  // but the recalculation below still runs.
  if (msgBox("Desea trasladar costo unitario a Costo Unitario en Moneda Extranjera ?", kTitulo,
             mb::kYesNo + mb::kQuestion) == mb::kYes &&
      msgBox("Está Seguro de trasladar costo unitario a Costo Unitario en Moneda Extranjera ?",
             kTitulo, mb::kYesNo + mb::kQuestion) == mb::kYes)
    for (int fila = 1; fila < g.rows(); ++fila) {
      const Decimal cantidad = numero(g.value(fila, 3));
      const Decimal unitario = numero(g.value(fila, 5));
      g.setValue(fila, 4, unitario);
      // The foreign total is rebuilt before the next loop, which reads it. With quantity 10 and
      // local unit cost 19000 it becomes 190000; at a rate of 2 the loop then gives a local total
      // of 380000 and a unit cost of 38000.
      g.setValue(fila, 6, numero(cantidad.mul(unitario, 6)));
    }
  Decimal totalEx, total;
  for (int fila = 1; fila < g.rows(); ++fila) {
    const Decimal cantidad = numero(g.value(fila, 3));
    const Decimal extranjero = numero(g.value(fila, 6));
    // Each step is cut before the next one uses it. 1234.57 at 3950.33 is 4876958.9081, kept as
    // 4876958.90; divided by a quantity of 3 it gives 1625652.96.
    const Decimal local = numero(extranjero.mul(tasa_, 6));
    g.setValue(fila, 7, local);
    // A line without quantity keeps its unit cost.
    if (!cantidad.isZero()) g.setValue(fila, 5, numero(local.div(cantidad, 6)));
    // The sums use the cut amounts, so the boxes agree with the columns: at 4000, local totals of
    // 200000, 4938280 and 400000 give 5538280.
    totalEx += extranjero;
    total += local;
  }
  text("TxtTotEx").setValue(totalEx);
  text("TxtTot").setValue(total);
}

void FRMMODCOMPRAS::salvar() {
  // The rate stored is the one the last liquidation read: with none read yet,
  // or no voucher loaded, there is nothing to store.
  if (!tasaLeida_ || id_ == 0) {
    msgBox("Debe liquidar el comprobante antes de almacenar", kTitulo, mb::kExclamation);
    return;
  }
  // A No skips the store but still reaches limpiar, so declining discards the figures on screen.
  if (msgBox("Está seguro de almacenar los cambios efectuados ?", kTitulo,
             mb::kYesNo + mb::kQuestion) == mb::kYes) {
    const auto& g = grid("VSFlex");
    // The rate and every line's costs, by the kernel's operation: one JSON
    // array of the lines, which it checks against the month and the company.
    std::string lineas = "[";
    // The JSON needs no escaping because each value is a number formatted here. A grid with only
    // its title row gives an empty array.
    for (int fila = 1; fila < g.rows(); ++fila) {
      if (fila > 1) lineas += ",";
      // The foreign unit cost (column 4) is shown only: it is not stored.
      lineas += "{\"det\":" + std::to_string(g.value(fila, 8).abs().toInt64()) +
                ",\"cosuni\":" + numero(g.value(fila, 5)).toString(2) +
                ",\"total\":" + numero(g.value(fila, 7)).toString(2) +
                ",\"total_us\":" + numero(g.value(fila, 6)).toString(2) + "}";
    }
    lineas += "]";
    try {
      // The kernel is whole only inside its caller's unit of work.
      data::runUnitOfWork(conexion_, [&](data::Transaction&) {
        data::Recordset rs(conexion_, "CALL sp_kernel_fijar_costos(?, ?, ?, ?, ?)",
                           {static_cast<long long>(linkageEmpresa().codigo.value()), anio_, id_,
                            tasa_.toString(2), lineas});
      });
    } catch (const data::DbError& e) {
      // This form names no method in the message; a year without its tables
      // stops without one. The costs are one unit of work: a warning (code 1)
      // is told like any failure, as nothing was stored.
      static constexpr common::DbErrorReport kInforme{.silentMissingTable = true};
      common::reportDbError(kInforme, "", e);
      // Returning before limpiar keeps the grid and the rate, so the user can try again without
      // another liquidation.
      return;
    }
  }
  limpiar();
}

void FRMMODCOMPRAS::limpiar() {
  // Without the flag, resetting the two combos could run their handlers and start listing or
  // loading again.
  cargando_ = true;
  text("txtTasa").setText({});
  combo("CboNum").clear();
  comprobantes_.clear();
  grid("VSFlex").setRows(1);
  combo("CboCom").setListIndex(-1);
  cargando_ = false;
}

}  // namespace teskal::stock
