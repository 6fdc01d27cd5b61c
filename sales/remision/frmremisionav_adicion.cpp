// The travel delivery note's line entry: the warehouse check, the line
// checks with the stock and the sale below cost, the serial and lot pickers,
// the line written with its principal and ticket, the grid row and the
// closing; and the ticket dialog of a ticket product.
#include <string>

#include "common/documento/existencia_captura.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/records/document_records.h"
#include "common/records/sales_dialog_records.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "common/validacion/val_organizacion.h"
#include "common/validacion/validacion.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "sales/documento/captura_lineas.h"
#include "sales/documento/captura_ventas.h"
#include "sales/documento/tiquete_records.h"
#include "sales/remision/frmremisionav.h"
#include "sales/remision/remision_seleccion.h"

namespace teskal::sales {

using namespace forms;
using common::enBlanco;

namespace {

constexpr const char* kFaltanLinea = "Faltan datos para completar la operación";
constexpr const char* kTituloLinea = "Teskal - Valida Captura de Registros en Inventario";
constexpr const char* kTituloCambio = "Teskal - Valida Modificación de Registros en Inventario";
constexpr const char* kCostoNoAutorizado = "Operación NO autorizada";
// A line that fails to be written: a warning of code 1 is passed over and a
// missing table ends quietly, as the note's other procedures report.
constexpr common::DbErrorReport kInformeLinea{.passOverCode1 = true, .silentMissingTable = true};

// A digit box (TxtTipo, TxtSerie, TxtLote): 1 yes.
int banderaCaja(const TextBox& t) { return static_cast<int>(t.value().abs().toInt64() % 10); }

// The 18-digit key at characters 101-118, after a list item's name.
std::uint64_t claveItem(const std::string& item) {
  std::uint64_t n = 0;
  for (char c : common::posiciones(item, 101, 18))
    n = n * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
  return n;
}

// The digits of a label's caption as a number (0 for a blank one).
std::int64_t entero(const std::string& t) {
  std::int64_t n = 0;
  for (char c : t)
    if (c >= '0' && c <= '9' && n < 100'000'000'000'000LL) n = n * 10 + (c - '0');
  return n;
}

}  // namespace

// VALIDA-BODEGA: the warehouse with the user's rights, its name, and the
// product's stock there; the line's cost is that stock's unit cost.
void FRMREMISIONAV::VALIDA_BODEGA() {
  if (campo_ != "BOD") return;
  BODEGA_VAL_T b;
  b.usuario = linkageUsuario().usuario.str();
  b.tipo_usuario = linkageUsuario().tipo.str();
  records::Text<1> valido("S");
  common::Mensaje mensaje;
  records::Digits<4> bodega;
  bodega = text("TxtBod").value().abs().truncate(0).toInt64() % 10000;
  VALBOD(records::Text<3>("MOV"), conexion_, linkageEmpresa().codigo, bodega, b, valido, mensaje);
  if (valido.str() != "S") {
    msgBox(mensaje.trimmed(), common::cabecera::kTituloCampo, mb::kCritical);
    text("TxtBod").setFocus();
    return;
  }
  label("LblNomBod").setCaption(b.nombre.trimmed());
  controlInv_ = b.controlinv.value() == 1;
  if (ordenTrabajo_ || !controlInv_) return;
  remision::existenciaCaptura(*this, conexion_, fecha_, static_cast<unsigned>(bodega.value()));
}

// The line's figures from its boxes: taxes (one per line where the type
// lets it choose), the invoice's precioLinea with the weight taken; the
// taxable base, signed, from the value and discount the boxes show: the
// value, or value less discount without the taxes the price includes.
void FRMREMISIONAV::figurasLinea(linea::FilaTmp& f, const Decimal& cantidad) {
  f.codiva = common::cortar(text("TxtCodIva").text(), 2);
  f.codico = common::cortar(text("TxtCodIco").text(), 2);
  EntradaLinea e;
  e.cantidad = cantidad;
  e.valorUnitario = text("TxtValUni4").value().abs().truncate(4);
  e.costoUnitario = text("TxtCosUni").value().abs().truncate(2);
  e.porcentajeDesc = text("TxtPorDesc").value().abs().truncate(4);
  e.porIva = text("TxtPorIva").value().abs().truncate(2);
  e.porIco = text("TxtPorIco").value().abs().truncate(2);
  // The type may let the user choose one tax per line.
  if (tipo_.selimp == 1) {
    if (option("optiva").value())
      e.porIco = Decimal();
    else
      e.porIva = Decimal();
  }
  e.incluyeIva = producto_.art_inc_iva.value() == 1;
  e.incluyeIco = producto_.art_inc_ico.value() == 1;
  e.divisorEntero = true;
  const Decimal referencia = common::impliedValue(producto_.art_peso, 4);
  e.ventaPorPeso = producto_.art_fab_peso.value() == 1 && !referencia.isZero();
  e.pesoReferencia = referencia;
  e.pesoCapturado = lkPesoProducto().peso.value();
  const PrecioLinea l = precioLinea(e);
  f.cantidad = cantidad;
  f.valoru = l.valorUnitario;
  f.valort = l.valorBruto;
  f.cosuni = l.costoUnitario;
  f.total = l.costoTotal;
  f.pordesc = porcentajeEditado(l.porcentajeDesc);
  f.valdesc = l.descuento;
  f.poriva = e.porIva;
  f.porico = e.porIco;
  f.inciva = e.incluyeIva ? 1 : 0;
  f.incico = e.incluyeIco ? 1 : 0;
  f.baseimp = importesDeAdicion(text("TxtValor").value(), text("TxtValDesc").value(), cantidad,
                                e.porIva, e.incluyeIva, e.porIco, e.incluyeIco, true)
                  .base;
  f.peso = e.pesoCapturado;
}

// The line checks, in their order: each missing field stops with the focus
// on it; the line's figures from the invoice's precioLinea with the
// product's included taxes; the principal; then the stock and the sale at
// or below cost.
bool FRMREMISIONAV::chequearLinea(linea::FilaTmp& f, const char* titulo) {
  const auto falta = [this, titulo](const char* caja) {
    msgBox(kFaltanLinea, titulo, mb::kCritical);
    control(caja).setFocus();
    return false;
  };
  // Only a reminder: the save refuses a note without its number.
  if (text("TxtNum").enabled() && enBlanco(text("TxtNum").text())) {
    msgBox(kFaltanLinea, titulo, mb::kCritical);
    text("TxtNum").setFocus();
  }
  // The boxes as they stand now, whether the day box was left since or not.
  fechaLinea_ = fechaCajas();
  if (text("TxtIDCliente").value().abs().truncate(0).isZero()) return falta("TxtIDCliente");
  if (text("txtSuc").enabled() && enBlanco(common::cortar(text("txtSuc").text(), 5)))
    return falta("txtSuc");
  if (text("txtVen").enabled() && text("txtVen").value().abs().truncate(0).isZero())
    return falta("txtVen");
  if (text("TxtProy").enabled() && enBlanco(common::cortar(text("TxtProy").text(), 5)))
    return falta("TxtProy");
  // A blank zone takes the zone of the branch last checked, whatever zone
  // the zone box was checked with since.
  if (enBlanco(common::cortar(text("Txtzon").text(), 5)))
    text("Txtzon").setText(sucursal_.zona.trimmed());
  if (text("Txtzon").enabled() && enBlanco(common::cortar(text("Txtzon").text(), 5)))
    return falta("Txtzon");
  if (enBlanco(text("TxtCod").text())) return falta("TxtCod");
  f.cod = common::cortar(text("TxtCod").text(), 20);
  f.inv = banderaCaja(text("TxtTipo"));
  f.ser = banderaCaja(text("TxtSerie"));
  f.lot = banderaCaja(text("TxtLote"));
  const Decimal cantidad = text("TxtCantidad").value().truncate(3);
  if (cantidad.isZero()) return falta("TxtCantidad");

  figurasLinea(f, cantidad);
  // A ticket's principal is its provider; another product's, the one chosen
  // when the product is sold for a principal.
  const LINKAGE_AV_TKT_T& t = linkageAvTkt();
  if (t.grabado.str() == "S")
    f.mandante = t.nitProveedor.value();
  else if (producto_.art_ing_ter.value() == 1)
    f.mandante = claveItem(combo("cbomandante").text());
  f.bod = static_cast<int>(text("TxtBod").value().abs().toInt64() % 10000);
  if (text("TxtBod").enabled() && f.bod == 0) return falta("TxtBod");
  f.comenta = common::primeros(text("TxtConc").text(), 1500);
  // The net unit price with its taxes, as the cost is compared with it: the
  // line's value and discount as their boxes show them.
  const Decimal neto =
      (text("TxtValor").value().truncate(2) - text("TxtValDesc").value().abs().truncate(2))
          .div(cantidad, Decimal::kScale)
          .truncate(2);
  return existencia(f, neto, titulo);
}

// The product's stock in the line's warehouse at the document date: short
// stock, or a sale at or below the stock's cost the administrator refuses,
// stops the line. A work order's lines leave with what they bring. A line
// without a unit cost takes the stock's, so a warehouse kept from the line
// before gives its cost too.
bool FRMREMISIONAV::existencia(linea::FilaTmp& f, const Decimal& netoUnitario, const char* titulo) {
  if (f.inv != 1 || !controlInv_) return true;
  const auto e = remision::existenciaBodega(conexion_, fecha_, f.cod, static_cast<unsigned>(f.bod));
  if (!e) return false;
  const Decimal unitario = e->costoUnitario;
  if (f.cosuni.isZero()) {
    f.cosuni = unitario;
    f.total = f.cantidad.mul(unitario, Decimal::kScale).truncate(2).round(0);
    text("TxtCosUni").setValue(unitario);
  }
  std::string aviso = remision::kSaldoInsuficiente;
  bool valido = e->hay;
  if (valido && tipo_.costo == 1 && netoUnitario <= unitario) {
    // Blank-filled to the stock message's 38 characters, as the balance
    // follows it.
    aviso = std::string(kCostoNoAutorizado) + std::string(15, ' ');
    auto& d = datosValidaCostoVenta();
    d.costo = unitario.mul(Decimal(100), 0);
    d.precio = netoUnitario.abs().mul(Decimal(100), 0);
    d.respuesta = "N";
    common::callForm(*this, "FrmVCostoVenta");
    valido = d.respuesta.str() == "S";
  }
  Decimal disponible = e->saldo;
  if (ordenTrabajo_) {
    disponible += f.cantidad.truncate(2);
    valido = true;
  }
  if (!valido || (!ordenTrabajo_ && disponible < f.cantidad)) {
    msgBox((valido ? std::string(remision::kSaldoInsuficiente) : aviso) +
               remision::saldoEditado(e->saldo),
           titulo, mb::kCritical);
    text("TxtCantidad").setFocus();
    return false;
  }
  return true;
}

// The capture's header row with what the header shows when its first line
// is stored, dated as the line checks read the date boxes.
std::int64_t FRMREMISIONAV::crearCabeza() {
  return remision::crearCabeza(*this, conexion_, tipo_.codigo, fechaLinea_,
                               common::cortar(text("txtSuc").text(), 5), centro_,
                               common::cortar(text("Txtzon").text(), 5), true);
}

// ADICIONAR-REGISTRO: the checks and pickers write nothing; the header row
// (for the first line), the line and its picked serials and lots in one
// transaction; the grid row, the flags and the totals once it committed.
void FRMREMISIONAV::ADICIONAR_REGISTRO() {
  linea::FilaTmp f;
  if (!chequearLinea(f, kTituloLinea)) return;
  // The linked line is whatever line the label shows as this one is added.
  f.idLdet = entero(label("LblIdDet").caption()) % 100'000'000'000LL;
  std::string claveSerie, claveLote;
  const auto abandonar = [&] {
    linea::descartarSeleccion(conexion_, claveSerie);
    linea::descartarSeleccion(conexion_, claveLote);
  };
  const std::string nombre = label("LblNomArt").caption();
  const auto elegir = [&](bool serie, std::string& clave) {
    // The pickers get the line id the label shows, as the line stores it.
    return remision::pedirSeleccion(*this, conexion_, serie, f, nombre, tmpId(), kTituloLinea,
                                    clave, fechaSeleccion_,
                                    {.idDet = static_cast<std::uint64_t>(f.idLdet)});
  };
  if (!ordenTrabajo_ &&
      !remision::seriesYLotes(conexion_, f, kTituloLinea, claveSerie, claveLote, elegir))
    return;
  // The line worked out again from its boxes, priced by its quantity's range.
  TOTALIZAR_PRODUCTO();
  figurasLinea(f, f.cantidad);
  const LINKAGE_AV_TKT_T& t = linkageAvTkt();
  const std::int64_t tiquete =
      t.grabado.str() == "S" ? static_cast<std::int64_t>(t.idTiquete.value()) : 0;
  escribiendo_ = true;
  const auto hecha = captura::adicionarLinea(
      *this, conexion_, [this] { return crearCabeza(); }, f, claveSerie, claveLote, true,
      [&](const linea::Guardado& hecho) {
        if (tiquete > 0)
          conexion_.execute(
              "UPDATE tmp_detalle_inv SET tmp_id_tiquete = ? WHERE tmp_id = ? AND tmp_id_det = ?",
              {tiquete, hecho.tmpId, hecho.idDet});
      },
      metodoError_, kInformeLinea, true);
  if (!hecha) {
    escribiendo_ = false;
    abandonar();
    return;
  }
  const linea::Guardado& g = *hecha;
  Grid& grilla = grid("TABMOV");
  const int r = grilla.rows();
  grilla.setRows(r + 1);
  grilla.setRow(r);
  filaActual_ = r;
  mostrarFila(r, f, g.idDet, tiquete > 0);
  // "id tkt": the line's ticket, zero for a line without one.
  grilla.setValue(r, 29, Decimal(tiquete));
  pictureButton("CMDRET").setEnabled(true);
  escribiendo_ = false;
  lkPesoProducto().peso = Decimal(1);
  TOTALIZAR_COMPROBANTE();
  limpiarLinea();
}

// MODIFICAR-REGISTRO: the selected line rewritten from the entry boxes with
// the checks of an added line; its serial and lot rows stay. The grid row
// and the totals once it is stored.
void FRMREMISIONAV::MODIFICAR_REGISTRO() {
  const int r = static_cast<int>(entero(label("LblRow").caption()) % 100'000);
  const std::int64_t idDet = entero(label("LblIdDet").caption()) % 100'000'000'000LL;
  if (r < 1 || r >= grid("TABMOV").rows() || idDet < 1) {
    msgBox("Debe seleccionar un registro de la lista", kTituloCambio, mb::kCritical);
    return;
  }
  linea::FilaTmp f;
  if (!chequearLinea(f, kTituloCambio)) return;
  TOTALIZAR_PRODUCTO();
  figurasLinea(f, f.cantidad);
  try {
    linea::modificar(conexion_, tmpId(), idDet, f, {}, {});
  } catch (const data::DbError& e) {
    common::reportDbError("MODIFICAR-REGISTRO", e);
    return;
  }
  escribiendo_ = false;
  mostrarFila(r, f, idDet, !grid("TABMOV").textMatrix(r, 29).empty());
  TOTALIZAR_COMPROBANTE();
  limpiarLinea();
}

// The grid row of a stored line, in the grid's column order. The principal
// goes into both its columns (the first shows its name through the list)
// for a third parties' income or a ticket; other lines leave them blank.
void FRMREMISIONAV::mostrarFila(int r, const linea::FilaTmp& f, std::int64_t idDet,
                                bool conTiquete) {
  Grid& g = grid("TABMOV");
  g.setValue(r, 0, Decimal(r));
  captura::filaFactura(g, r, f, idDet);
  g.setTextMatrix(r, 17, producto_.puc_gen.trimmed());
  g.setTextMatrix(r, 21, producto_.ico_puc_gen.trimmed());
  g.setValue(r, 23, Decimal(text("TxtPorDesc").readOnly() ? 1 : 0));
  g.setValue(r, 24, f.peso);
  g.setValue(r, 25, common::impliedValue(producto_.art_peso, 4));
  const bool terceros = producto_.art_ing_ter.value() == 1;
  const std::string mandante =
      terceros || conTiquete ? std::to_string(f.mandante % 100'000'000'000'000ULL) : std::string();
  g.setTextMatrix(r, 26, mandante);
  g.setTextMatrix(r, 27, mandante);
  g.setValue(r, 28, Decimal(terceros ? 1 : 0));
}

// The entry boxes emptied for the next line; the warehouse stays.
void FRMREMISIONAV::limpiarLinea() {
  for (const char* n : {"TxtCod", "TxtTipo", "TxtSerie", "TxtLote", "TxtCantidad", "TxtValUni",
                        "TxtValUni4", "TxtCodIva", "TxtPorIva", "TxtCodIco", "TxtPorIco",
                        "TxtPorDesc", "TxtValDesc", "TxtConc", "TxtValor", "TxtCosUni"})
    text(n).setText({});
  label("LblNomArt").setCaption({});
  if (combo("cbomandante").listCount() > 0) combo("cbomandante").setListIndex(0);
  // Opaque while the type allows discounts, transparent while it does not.
  for (const char* n : {"TxtPorDesc", "TxtValDesc"}) {
    text(n).setEnabled(tipo_.descuento == 1);
    text(n).setTransparent(tipo_.descuento != 1);
  }
  text("TxtCod").setFocus();
}

// A ticket saved in the dialog becomes one line of the ticket's product at
// the ticket's total, added without a click. A dialog closed unsaved leaves
// the line open.
void FRMREMISIONAV::tiquete() {
  common::callForm(*this, "FrmTiqueteA");
  const LINKAGE_AV_TKT_T& t = linkageAvTkt();
  if (t.grabado.str() != "S") return;
  text("TxtValUni").setValue(common::impliedValue(t.total, 2));
  precioMostrado();
  TOTALIZAR_PRODUCTO();
  ADICIONAR_REGISTRO();
}

}  // namespace teskal::sales
