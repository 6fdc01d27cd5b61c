// The travel delivery note's line figures: the line being captured (price
// range, weight, value, cost and discount), a line edited in the grid, the
// discount boxes with their authorisation and the price list.
#include <cstdio>
#include <optional>
#include <string>

#include "common/documento/cabecera_captura.h"
#include "common/forms/db_error_message.h"
#include "common/forms/db_error_record.h"
#include "common/forms/open_form.h"
#include "common/records/sales_dialog_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "platform/forms/number_text.h"
#include "sales/documento/captura_lineas.h"
#include "sales/documento/captura_ventas.h"
#include "sales/documento/documento_venta_linea.h"
#include "sales/documento/tiquete_records.h"
#include "sales/remision/frmremisionav.h"

namespace teskal::sales {

using namespace forms;

namespace {

constexpr const char* kPorcentajeCero = "  0.0000000000";
constexpr long long kDiezMilMillones = 10'000'000'000LL;

// A percentage in 10^-10 as the line keeps it: three whole positions with
// leading zeros blank, a point and ten decimals.
std::string editado(long long p) {
  char t[32];
  std::snprintf(t, sizeof t, "%3lld.%010lld", p / kDiezMilMillones % 1000, p % kDiezMilMillones);
  return t;
}

// A Decimal of at most 4 decimals in 10^-10.
long long enDiezMilMillonesimas(const Decimal& d) {
  return d.abs().truncate(4).mul(Decimal(10000), 0).toInt64() * 1'000'000;
}

// A quantity as the line keeps it: 3 decimals, cut.
Decimal cantidadLinea(const Decimal& d) { return d.truncate(3); }

}  // namespace

// The product of the line: its name, taxes and list price, its locks; the
// price ranges are looked up again from here on.
void FRMREMISIONAV::VALIDA_ARTICULO() {
  if (campo_ != "ART") return;
  // The ticket dialog gets the code as typed (a barcode stays a barcode).
  linkageAvForma().producto = common::cortar(text("TxtCod").text(), 20);
  records::Text<20> codigo;
  ARTICULO_VAL_T a;
  // A refused code leaves the ticket record as it was.
  if (!common::cabecera::validarProducto(*this, conexion_, codigo, a)) return;
  // The check works the line out, so the price list and the price ranges are
  // the product's from here on.
  codigoProducto_ = records::Text<20>(text("TxtCod").text()).str();
  // The customer's price policy raises the six prices while it is offered.
  if (combo("CboPol").visible())
    captura::aplicarPolitica(a, combo("CboPol").text(),
                             text("TxtDiasPol").value().abs().toInt64() % 10000);
  // The voucher type's taxes cut the product's, unless the line chooses them.
  if (tipo_.selimp == 0) {
    if (tipo_.ivainc == 1) {
      if (tipo_.siiva == 0) {
        a.art_iva = "";
        a.por = 0u;
      }
      if (tipo_.siinc == 0) {
        a.art_ico = "";
        a.ico_por = 0u;
      }
    } else if (a.art_ico_yo.value() == 0) {
      a.art_ico = "";
      a.ico_por = 0u;
    }
  }
  producto_ = a;
  precioDeLista_ = 'N';
  label("LblNomArt").setCaption(a.art_nombre.trimmed());
  // Only a product sold for third parties takes a principal.
  const bool deTerceros = a.art_ing_ter.value() == 1;
  if (!deTerceros && combo("cbomandante").listCount() > 0) combo("cbomandante").setListIndex(0);
  combo("cbomandante").setEnabled(deTerceros);
  text("TxtCodIva").setText(a.art_iva.trimmed());
  text("TxtPorIva").setValue(common::impliedValue(a.por, 2));
  text("TxtCodIco").setText(a.art_ico.trimmed());
  text("TxtPorIco").setValue(common::impliedValue(a.ico_por, 2));
  const Decimal precio = captura::precioLista(
      a, static_cast<int>(Decimal::parse(label("LblLpNum").caption()).value_or(1).toInt64()));
  text("TxtValUni").setValue(precio);
  precioMostrado();
  bloquearDescuento(a.art_bloq_desc.value() == 1);
  // A locked price is drawn transparent in its box.
  const bool precioFijo = a.art_bloq_pre.value() == 1 && precio > Decimal(0);
  text("TxtValUni").setReadOnly(precioFijo);
  text("TxtValUni").setTransparent(precioFijo);
  text("TxtConc").setText(a.art_nombre.trimmed());
  text("TxtTipo").setValue(a.art_controlex.value());
  text("TxtSerie").setValue(a.art_serie.value());
  text("TxtLote").setValue(a.art_lote.value());
  // A line without a discount percentage shows both discount boxes at 0.
  if (porcentaje_ == 0) anularDescuento();
  text("TxtCosUni").setValue(0);
  // Only a stock product is delivered from a warehouse.
  const bool deInventario = a.art_controlex.value() != 0;
  if (!deInventario) text("TxtBod").setText("");
  text("TxtBod").setEnabled(deInventario);
  text("TxtBod").setTransparent(!deInventario);
  // Every product that passed starts with no ticket of its own.
  linkageAvTkt().clear();
  linkageAvTkt().grabado = "N";
  // The line is totalled here only for a ticket; otherwise when its
  // quantity or price is confirmed.
  if (a.art_formulario.trimmed() == "TiqueteA") tiquete();
}

void FRMREMISIONAV::TOTALIZAR_PRODUCTO() {
  Decimal cantidad = cantidadLinea(text("TxtCantidad").value());
  if (cantidad.isZero()) {
    cantidad = 1;
    text("TxtCantidad").setValue(1);
  }
  Decimal precioRango;
  if (precioDeLista_ == 'N') {
    codigoProducto_ = records::Text<20>(text("TxtCod").text()).str();
    try {
      const RangoPrecio r =
          rangoPrecio(conexion_, static_cast<long long>(linkageEmpresa().codigo.value()),
                      codigoProducto_, cantidad.abs());
      idRango_ = r.id;
      precioRango = r.precio.truncate(2);
    } catch (const data::DbError& e) {
      // The typed price stands; the line is worked out from it.
      idRango_ = 0;
      common::reportDbError("sp_consulta_rangopv", e);
    }
  }
  if (idRango_ > 1) {
    anularDescuento();
    bloquearDescuento(true);
  }
  if (precioRango > Decimal(0)) {
    text("TxtValUni4").setValue(precioRango);
    text("TxtValUni").setValue(precioRango);
  }
  if (common::enBlanco(text("TxtPorDesc").text())) text("TxtPorDesc").setValue(0);

  EntradaLinea e;
  e.cantidad = cantidad;
  e.valorUnitario = text("TxtValUni4").value();
  e.costoUnitario = text("TxtCosUni").value();
  e.porcentajeDesc = text("TxtPorDesc").value();
  // A product whose reference weight is 0 keeps its price as typed.
  const Decimal referencia = common::impliedValue(producto_.art_peso, 4);
  e.ventaPorPeso = producto_.art_fab_peso.value() == 1 && !referencia.isZero();
  e.pesoReferencia = referencia;
  e.pesoCapturado = lkPesoProducto().peso.value();
  linea_ = precioLinea(e);
  text("TxtValor").setValue(linea_.valorBruto);
  porcentaje_ = enDiezMilMillonesimas(linea_.porcentajeDesc);
  porcentajeEditado_ = editado(porcentaje_);
  valorDescuento_ = linea_.descuento;
  text("TxtValDesc").setValue(valorDescuento_);
}

// TxtValUni4 takes TxtValUni's text as the box shows it: the two-decimal
// box's picture shows no decimals, so the price reaches the line whole.
void FRMREMISIONAV::precioMostrado() {
  text("TxtValUni4")
      .setValue(forms::readNumber(text("TxtValUni").displayText()).value.value_or(Decimal()));
}

// --- the grid ---------------------------------------------------------------

void FRMREMISIONAV::antesDeEditar(EventArgs& a) {
  captura::antesDeEditarViajes(grid("TABMOV"), a, celdaAnterior_);
}

void FRMREMISIONAV::despuesDeEditar(EventArgs& a) {
  if (!captura::editableViajes(a.row, a.col)) return;
  filaActual_ = a.row;
  Grid& g = grid("TABMOV");
  if (cantidadLinea(g.value(a.row, 5)).isZero()) return;
  // A row that could not be read or written takes no edit: the cell goes back.
  if (!TOTALIZAR_PRODUCTO_ROW()) g.setTextMatrix(a.row, a.col, celdaAnterior_);
}

// The edited row worked out from its own cells: no discount, no range; its
// work row rewritten (serials and lots kept; a row gone is nothing to
// rewrite) and the totals read again. False when the row could not be read
// or written.
bool FRMREMISIONAV::TOTALIZAR_PRODUCTO_ROW() {
  Grid& g = grid("TABMOV");
  const int r = filaActual_;
  const std::int64_t idDet = g.value(r, 16).abs().toInt64() % 100'000'000'000LL;
  std::optional<linea::FilaTmp> f;
  if (idDet > 0) {
    try {
      f = linea::leer(conexion_, tmpId(), idDet);
    } catch (const data::DbError& e) {
      common::reportDbError("TOTALIZAR-PRODUCTO-ROW", e);
      return false;
    }
  }
  const Decimal cantidad = cantidadLinea(g.value(r, 5));
  const Decimal unitario = g.value(r, 7).abs().truncate(4);
  std::string comentario = common::primeros(g.textMatrix(r, 15), 1500);
  comentario.erase(comentario.find_last_not_of(' ') + 1);
  const auto total = captura::guardarFilaViajes(g, r, conexion_, tmpId(), idDet, f ? &*f : nullptr,
                                                cantidad, unitario, comentario);
  if (!total) return false;
  g.setValue(r, 12, *total);
  TOTALIZAR_COMPROBANTE();
  return true;
}

// MOSTRAR-DATOS-DETALLE: the line the grid lands on is the one the removal
// takes, and its product's and warehouse's names are shown; nothing while a
// line is being written into the grid.
void FRMREMISIONAV::filaElegida(EventArgs&) {
  const Grid& g = grid("TABMOV");
  const int fila = g.row();
  if (fila < 1) return;
  filaActual_ = fila;
  if (escribiendo_) return;
  label("LblRow").setCaption(std::to_string(fila));
  label("LblIdDet").setCaption(g.textMatrix(fila, 16));
  try {
    data::Recordset rs(conexion_,
                       "SELECT art_nombre FROM mae_productos WHERE empresa = ? AND art_codigo = ?",
                       {static_cast<long long>(linkageEmpresa().codigo.value()),
                        g.textMatrix(fila, 1).substr(0, 20)});
    label("LblNomArt").setCaption(rs.eof() ? "** No Existe Producto **" : rs["art_nombre"].str());
    common::cabecera::nombreBodega(*this, conexion_, g.value(fila, 6).abs().toInt64() % 10000);
  } catch (const data::DbError& e) {
    common::reportDbError("MOSTRAR-DATOS-DETALLE", e);
  }
}

// The chosen line out of the capture, its ticket with it, in one
// transaction; the grid row and the totals only once it committed.
void FRMREMISIONAV::ELIMINAR_REGISTRO_TABMOV() {
  Grid& g = grid("TABMOV");
  const int fila = g.row();
  const std::int64_t idDet = fila > 0 ? g.value(fila, 16).abs().toInt64() % 100'000'000'000LL : 0;
  if (fila > 0) label("LblIdDet").setCaption(g.textMatrix(fila, 16));
  if (!captura::confirmarRetiro(idDet > 0)) return;
  const std::int64_t tiquete = g.value(fila, 29).abs().toInt64() % 100'000'000'000LL;
  try {
    data::Transaction tx(conexion_);
    linea::eliminar(conexion_, tmpId(), idDet);
    if (tiquete > 0) conexion_.execute("DELETE FROM tmp_tkt_cab WHERE tmp_tkt_id = ?", {tiquete});
    tx.commit();
  } catch (const data::DbError& e) {
    common::reportDbError("ELIMINAR-REGISTRO-TABMOV", e);
    return;
  }
  g.removeRow(fila);
  label("LblRow").setCaption("");
  label("LblRowEdit").setCaption("");
  TOTALIZAR_COMPROBANTE();
}

// The totals of the capture's work rows from the database, on the figures
// the note stores; a failure leaves the boxes as they were.
// The panel's amounts are unsigned; its INC box is never filled.
void FRMREMISIONAV::TOTALIZAR_COMPROBANTE() {
  Decimal subtotal, descuento, iva, total;
  try {
    data::Recordset rs(
        conexion_, "CALL sp_av_totremision(?, ?)",
        {tmpId() % 100'000'000'000LL, text("TXTANO").value().abs().toInt64() % 10000});
    if (!rs.eof()) {
      subtotal = rs["subtot"].decimal().abs().truncate(2);
      descuento = rs["totdesc"].decimal().abs().truncate(2);
      iva = rs["totiva"].decimal().abs().truncate(2);
      total = rs["total"].decimal().abs().truncate(2);
    }
  } catch (const data::DbError& e) {
    // A warning of code 1 goes on to the boxes; a missing table ends quietly.
    static constexpr common::DbErrorReport kInforme{.passOverCode1 = true,
                                                    .silentMissingTable = true};
    if (common::reportDbErrorWithRecord(kInforme, metodoError_, e) != common::DbErrorCourse::GoOn)
      return;
  }
  text("TXTSUBTOT").setValue(subtotal);
  text("TXTTOTDESC").setValue(descuento);
  text("TXTTOTIVA").setValue(iva);
  text("TXTTOTICO").setValue(Decimal());
  text("TxtTOTAL").setValue(total);
}

void FRMREMISIONAV::precioCuatroDecimales() {
  text("TxtValUni").setText(text("TxtValUni4").text());
  TOTALIZAR_PRODUCTO();
}

void FRMREMISIONAV::precioEntero() {
  text("TxtValUni4").setText(text("TxtValUni").text());
  TOTALIZAR_PRODUCTO();
}

// --- discounts --------------------------------------------------------------

void FRMREMISIONAV::anularDescuento() {
  porcentaje_ = 0;
  porcentajeEditado_ = kPorcentajeCero;
  valorDescuento_ = 0;
  text("TxtPorDesc").setValue(0);
  text("TxtValDesc").setValue(0);
}

void FRMREMISIONAV::bloquearDescuento(bool bloqueado) {
  for (const char* n : {"TxtPorDesc", "TxtValDesc"}) {
    text(n).setReadOnly(bloqueado);
    text(n).setTransparent(bloqueado);
  }
}

void FRMREMISIONAV::porcentajeEnfocado() {
  if (common::enBlanco(text("TxtPorDesc").text())) text("TxtPorDesc").setValue(0);
}

bool FRMREMISIONAV::autorizado() {
  datosAutorizaAdmin().respuesta = "N";
  common::callForm(*this, "FrmAutoriza");
  return datosAutorizaAdmin().respuesta.str() == "S";
}

void FRMREMISIONAV::habilitarDescuento() {
  if (!autorizado()) return;
  // Opaque even where the product or the price list keeps them read-only.
  for (const char* n : {"TxtPorDesc", "TxtValDesc"}) text(n).setEnabled(true);
  for (const char* n : {"TxtPorDesc", "TxtValDesc"}) text(n).setTransparent(false);
}

// Above the product's ceiling only with an administrator's sign-in, asked at
// every entry; a ceiling of 0 asks for any discount.
void FRMREMISIONAV::topeDescuento() {
  const long long tope =
      static_cast<long long>(producto_.art_tope_desc.value()) * (kDiezMilMillones / 100);
  if (porcentaje_ <= tope) return;
  if (!autorizado()) anularDescuento();
}

// A discount of 1,000 % or more does not fit the line: refused, both boxes 0.
bool FRMREMISIONAV::excedeMaximo(long long entero) {
  if (entero < 1000) return false;
  anularDescuento();
  msgBox("El descuento excede el valor permitido", "Teskal - Valida Campo Registro", mb::kCritical);
  return true;
}

// A value typed gives the percentage it is of the line value.
void FRMREMISIONAV::valorDescuento() {
  const Decimal base = text("TxtValor").value().abs().truncate(2);
  valorDescuento_ = text("TxtValDesc").value().abs().truncate(2);
  porcentaje_ = 0;
  if (!base.isZero()) {
    // Exactly, in hundredths, rounded half up at the tenth decimal.
    __extension__ using Big = __int128;
    const Big valor = valorDescuento_.mul(Decimal(100), 0).toInt64();
    const Big enCentavos = base.mul(Decimal(100), 0).toInt64();
    const Big q = (valor * Big(kDiezMilMillones) * 1000 / enCentavos + 5) / 10;
    if (excedeMaximo(static_cast<long long>(q / kDiezMilMillones))) return;
    porcentaje_ = static_cast<long long>(q);
  }
  porcentajeEditado_ = editado(porcentaje_);
  text("TxtPorDesc").setText(porcentajeEditado_);
  topeDescuento();
}

// A percentage typed gives its value, shown in whole units.
void FRMREMISIONAV::porcentajeDescuento() {
  const Decimal base = text("TxtValor").value().abs().truncate(2);
  const Decimal tecleado = text("TxtPorDesc").value().abs().truncate(4);
  if (excedeMaximo(tecleado.truncate(0).toInt64())) return;
  porcentaje_ = enDiezMilMillonesimas(tecleado);
  topeDescuento();
  const Decimal porcentaje = Decimal::fromScaled(porcentaje_ / 1'000'000, 4);
  valorDescuento_ = base.mul(porcentaje, Decimal::kScale).div(Decimal(100), 2);
  text("TxtValDesc").setValue((valorDescuento_ + Decimal::fromScaled(50, 2)).truncate(0));
}

// --- price list -------------------------------------------------------------

void FRMREMISIONAV::listaPrecios() {
  if (campo_ != "LP") return;
  auto& lp = lkListaPrecios();
  // The product the last range look-up priced, as the line was worked out.
  lp.producto = codigoProducto_;
  lp.lista = 1u;
  common::detail::setImplied(lp.precio, text("TxtValUni").value().abs().truncate(2), 2);
  // A dialog that cannot be shown has been told; the price and the discount
  // stay as they were.
  if (!common::callForm(*this, "frmlistaprecios")) return;
  const Decimal precio = common::impliedValue(lp.precio, 2);
  if (precio > Decimal(0)) {
    precioDeLista_ = 'S';
    text("TxtValUni").setValue(precio);
    text("TxtValUni4").setValue(precio);
    TOTALIZAR_PRODUCTO();
  }
  const bool otraLista = lp.lista.value() > 1;
  if (otraLista) anularDescuento();
  bloquearDescuento(otraLista);
}

}  // namespace teskal::sales
