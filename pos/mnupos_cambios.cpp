// MNUPOS: changes to a line already entered. A discount is written to the
// line's work row first, a removal deletes it first; the grids follow only
// once the database has taken the change, so they never show what it lacks.
#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "pos/contable_pos.h"
#include "pos/mnupos.h"

namespace teskal::pos {

using forms::mb::kCritical;

namespace {

// Three operations act on a sale line: showing its details, discounting it and deleting it. The
// clicked row's number reaches the discount through TxtRow, while the deletion reads the grid's
// current row. Row n of TABMOV stands for venta_.lineas[n - 1], so both must shrink together.
// Either change takes the line's accounting entries out of venta_.contable, a discount puts them
// back with its new values, and the totals are then computed again from the result.
constexpr const char* kTituloDescuento = "Teskal Valida Descuento";

// The line's amount without VAT when its price includes it.
Decimal baseSinIva(const LineaVenta& l) {
  // With 19% VAT included, 119000 gives 119000 * 100 / 119 = 100000.00; a price without VAT, or a
  // rate of zero, is already its own base.
  if (l.incIva % 10 != 1 || l.porIva <= Decimal()) return l.total;
  return cortarProducto(l.total, Decimal(100), Decimal(100) + l.porIva.truncate(0), 2);
}

// A value moved into an unsigned field of `enteros` integer digits and
// `decimales` decimals.
Decimal campo(const Decimal& x, int enteros, int decimales) {
  // The sign and any surplus digits at either end are dropped without a message: with 3 and 2,
  // -1234.567 becomes 234.56.
  long long tope = 1;
  for (int i = 0; i < enteros; ++i) tope *= 10;
  const Decimal v = x.abs().truncate(decimales);
  const Decimal entera = v.truncate(0);
  return Decimal(entera.toInt64() % tope) + (v - entera);
}

}  // namespace

// Most boxes are filled from the grid's own cells before the product name is queried, so a failed
// query still leaves them showing the line. TxtRow is what the discount later reads to find it.
void MNUPOS::MOSTRAR_DATOS_DETALLE() {
  auto& mov = grid("TABMOV");
  filaSel_ = mov.row();
  if (filaSel_ <= 0 || filaSel_ >= mov.rows()) return;
  text("TxtRow").setText(std::to_string(filaSel_));
  const std::string codigo = mov.textMatrix(filaSel_, 1).substr(0, 20);
  label("LblIdDet").setCaption(mov.textMatrix(filaSel_, 14));
  text("TxtPoleCanti").setText(mov.textMatrix(filaSel_, 5));
  text("TxtPoleValorU").setText(mov.textMatrix(filaSel_, 7));
  paso_ = "mae_productos";
  try {
    data::Recordset rs(conexion_,
                       "SELECT art_nombre FROM mae_productos WHERE empresa = ? AND art_codigo = ?",
                       {static_cast<long long>(linkageEmpresa().codigo.value()),
                        records::Text<20>(codigo).trimmed()});
    text("TxtNomProducto").setText(rs.eof() ? "** No Existe Producto **" : rs["art_nombre"].str());
  } catch (const data::DbError& e) {
    common::reportDbError(paso_, e);
  }
}

// `fila` counts from 1 and is not checked here, so the caller must do it. Removing the line from
// venta_.lineas and recomputing the totals are also left to the caller.
void MNUPOS::RETIRAR_DE_TABCTB(int fila) {
  retirarDeTabctb(venta_.contable, venta_.lineas[static_cast<std::size_t>(fila - 1)]);
  text("TxtProducto").setFocus();
  grid("TABMOV").setRow(0);
  for (const char* nombre : {"TxtRow", "TxtNomProducto", "TxtPoleValorU", "TxtPoleCanti"})
    text(nombre).setText("");
}

void MNUPOS::APLICAR_DESCUENTO() {
  // A blank or non-numeric TxtRow counts as 0 and ends here silently. The range is tested on the
  // Decimal, before the value is narrowed to int.
  const Decimal fila = Decimal::parse(text("TxtRow").text()).value_or(Decimal()).truncate(0);
  if (fila <= Decimal() || fila > Decimal(static_cast<long long>(venta_.lineas.size()))) return;
  filaSel_ = static_cast<int>(fila.toInt64());
  LineaVenta& l = venta_.lineas[static_cast<std::size_t>(filaSel_ - 1)];

  std::string tecleado = text("TxtDesc").text();
  bool porcentaje = false;
  const std::size_t signo = tecleado.substr(0, 20).find('%');
  if (signo != std::string::npos) {
    tecleado[signo] = ' ';
    porcentaje = true;
    text("TxtDesc").setText(tecleado);
  }
  const auto numero = Decimal::parse(tecleado);
  if (!numero) {
    forms::msgBox("El descuento debe ser un valor, o un porcentaje terminado en %.",
                  kTituloDescuento, kCritical);
    return;
  }
  const Decimal monto = campo(numero->truncate(4), 12, 2);
  const Decimal base = baseSinIva(l);
  Decimal porDesc, valDesc;
  if (porcentaje) {
    porDesc = campo(monto, 3, 2);
    // The percentage is raised by the VAT rate: 10% on a base of 100000 at 19% gives 10 * 1.19 *
    // 100000 / 100 = 11900, then rounded to a whole number.
    const Decimal factor =
        (Decimal(1) + cortarProducto(l.porIva, Decimal(1), Decimal(100), 6)).truncate(3);
    valDesc = cortarProducto(porDesc.mul(factor, 6), base, Decimal(100), 2);
    valDesc = enteroRedondeado(valDesc).abs();
  } else {
    valDesc = monto;
    // A typed amount becomes its percentage of the base: 5000 on 100000 is 5.000. A zero base
    // gives 0 instead of a division by zero.
    porDesc =
        base.isZero() ? Decimal() : campo(cortarProducto(valDesc, Decimal(100), base, 3), 3, 3);
  }
  // The work row first: a row no longer there, or a failure, changes nothing.
  const long long idDet = l.idDet % 100000000000LL;
  // The taxable base needs the new discount while the line must keep the old one until the update
  // succeeds, so a copy carries it.
  LineaVenta conDescuento = l;
  conDescuento.porDesc = porDesc;
  conDescuento.valDesc = valDesc;
  bool existe = false;
  paso_ = "tmp_detalle_inv";
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      // The lock stops another connection from deleting the row between this check and the update.
      data::Recordset rs(conexion_,
                         "SELECT tmp_id_det FROM tmp_detalle_inv WHERE tmp_id_det = ? AND "
                         "tmp_id = ? FOR UPDATE",
                         {idDet, venta_.tmpId});
      existe = !rs.eof();
      if (!existe) return;
      paso_ = "tmp_pordesc";
      conexion_.execute(
          "UPDATE tmp_detalle_inv SET tmp_pordesc = ?, tmp_valdesc = ?, tmp_baseimp = ? WHERE "
          "tmp_id_det = ?",
          {porDesc.toString(3), valDesc, baseImponible(conDescuento), idDet});
    });
  } catch (const data::DbError& e) {
    common::reportDbError(paso_, e);
    return;
  }
  if (!existe) {
    forms::msgBox(
        "Esta línea ya no está en la venta guardada. Inicie una venta nueva con el botón Nuevo.",
        kTituloDescuento, kCritical);
    return;
  }

  // Runs before the new discount is stored, so the entries are withdrawn while the line still
  // holds its old values. It also sets the grid's row to 0, hence the setRow below.
  RETIRAR_DE_TABCTB(filaSel_);
  l.porDesc = porDesc;
  l.valDesc = valDesc;
  mostrarLinea(filaSel_);
  grid("TABMOV").setRow(filaSel_);
  avisarCuentas(adicionarATabctb(venta_.contable, l));
  venta_.totales = totalizarComprobante(venta_.contable);
  mostrarContable();
  limpiarEntrada();
}

void MNUPOS::limpiarEntrada() {
  for (const char* nombre : {"TxtProducto", "TxtTipo", "TxtValUni", "TxtCodIva", "TxtPorIva",
                             "TxtValor", "TxtCosUni", "TxtDesc"})
    text(nombre).setText("");
  text("TxtCantidad").setText("1");
  text("TxtProducto").setFocus();
}

void MNUPOS::ELIMINAR_REGISTRO_TABMOV() {
  auto& mov = grid("TABMOV");
  filaSel_ = mov.row();
  if (filaSel_ <= 0 || filaSel_ > static_cast<int>(venta_.lineas.size())) return;
  const LineaVenta l = venta_.lineas[static_cast<std::size_t>(filaSel_ - 1)];
  paso_ = "tmp_detalle_inv";
  try {
    conexion_.execute("DELETE FROM tmp_detalle_inv WHERE tmp_id = ? AND tmp_id_det = ?",
                      {venta_.tmpId, l.idDet % 100000000000LL});
  } catch (const data::DbError& e) {
    common::reportDbError(paso_, e);
    return;
  }
  const int fila = filaSel_;
  // Finds the line by its index, so it must precede the erase; afterwards that index would hold
  // the next line, or none.
  RETIRAR_DE_TABCTB(fila);
  venta_.totales = totalizarComprobante(venta_.contable);
  label("LblIdDet").setCaption(std::to_string(l.idDet));
  venta_.lineas.erase(venta_.lineas.begin() + (fila - 1));
  // The rows below move up and keep the numbers they show.
  mov.removeRow(fila);
  mostrarContable();
  label("LblRow").setCaption("");
  label("LblRowEdit").setCaption("");
}

}  // namespace teskal::pos
