// The delivery note's lines: the product and warehouse checks, the line
// figures, the entry of a line with its serials or lots, a kit's
// components, the removal and the note's totals.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "common/documento/cabecera_captura.h"
#include "common/documento/etiqueta_barras.h"
#include "common/documento/existencia_captura.h"
#include "common/documento/kit_traslado.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/records/document_records.h"
#include "common/records/lookup_records.h"
#include "common/records/sales_dialog_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "common/validacion/val_organizacion.h"
#include "common/validacion/valart.h"
#include "common/validacion/valbarra.h"
#include "common/validacion/validacion.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "sales/documento/captura_lineas.h"
#include "sales/documento/captura_ventas.h"
#include "sales/remision/frmremision.h"
#include "sales/remision/remision_seleccion.h"

namespace teskal::sales {

using namespace forms;

namespace {

constexpr const char* kFaltan = "Faltan datos para completar la operación";

}  // namespace

void FRMREMISION::VALIDA_ARTICULO() {
  if (campo_ != "ART") return;
  valido_ = true;
  loteBarras_ = common::leerEtiqueta(*this, captura::quorvantis());
  records::Text<20> codigo;
  ARTICULO_VAL_T a;
  if (!common::cabecera::validarProducto(*this, conexion_, codigo, a)) {
    valido_ = false;
    return;
  }
  // The checked product's VAT-included digit is the one a line takes, a
  // kit's components the kit's.
  incIva_ = static_cast<int>(a.art_inc_iva.value());
  if (a.art_tipoprod.str() == "KT") {
    auto& kit = linkageTrasladoKit();
    kit.kit = codigo.str();
    kit.numero = "";  // a closed picker must not reuse an earlier choice
    common::callForm(*this, "FRMKITSEL");
    if (kit.numero.isBlank()) {
      msgBox("Debe seleccionar un KIT para el proceso", common::cabecera::kTituloCampo,
             mb::kCritical);
      return;
    }
    text("TxtKit").setText(kit.kit.str() + "|" + kit.numero.str());
    CARGAR_KIT();
    return;
  }
  label("LblNomArt").setCaption(a.art_nombre.trimmed());
  if (common::enBlanco(text("TxtConc").text())) text("TxtConc").setText(a.art_nombre.trimmed());
  text("TxtTipo").setText(std::to_string(a.art_controlex.value()));
  text("TxtSerie").setText(std::to_string(a.art_serie.value()));
  text("TxtLote").setText(std::to_string(a.art_lote.value()));
  const int lista = static_cast<int>(
      Decimal::parse(label("LblLpNum").caption()).value_or(Decimal(1)).abs().toInt64() % 10);
  text("TxtValUni").setValue(captura::precioLista(a, lista));
  text("TxtCodIva").setText(a.art_iva.trimmed());
  text("TxtPorIva").setValue(common::impliedValue(a.por, 2));
  ctaIva_ = a.puc_gen.str();
  // Only a product that keeps no stock (flag 0) goes without a warehouse.
  const bool inventario = a.art_controlex.value() != 0;
  if (!inventario) text("TxtBod").setText("");
  text("TxtBod").setEnabled(inventario);
  // Transparent while it takes no warehouse, opaque again with one.
  text("TxtBod").setTransparent(!inventario);
  // A read label is one unit; its warehouse is the next thing to give.
  if (loteBarras_) {
    text("TxtCantidad").setValue(1);
    if (inventario) text("TxtBod").setFocus();
  }
}

// The warehouse, then the product's stock there against the quantity typed.
void FRMREMISION::VALIDA_BODEGA() {
  if (campo_ != "BOD") return;
  valido_ = true;
  BODEGA_VAL_T b;
  records::Digits<4> bodega;
  if (!common::cabecera::validarBodega(*this, conexion_, "TxtBod", b, bodega)) {
    valido_ = false;
    return;
  }
  label("LblNomBod").setCaption(b.nombre.trimmed());
  // No balance at all stops a load; a quantity above it is the line entry's to refuse.
  valido_ =
      remision::existenciaCaptura(*this, conexion_, fecha_, static_cast<unsigned>(bodega.value()))
          .value_or(false);
}

void FRMREMISION::TOTALIZAR_PRODUCTO() {
  const Decimal cantidad = text("TxtCantidad").value().truncate(3);
  const Decimal unitario = text("TxtValUni").value().abs().truncate(2);
  const Decimal costo = text("TxtCosUni").value().abs().truncate(2);
  // Cut to cents, then half a unit added and the fraction dropped toward
  // zero: -10.30 gives -9.
  const auto enUnidades = [&cantidad](const Decimal& unitario) {
    return (cantidad.mul(unitario, Decimal::kScale).truncate(2) + Decimal::fromScaled(50, 2))
        .truncate(0);
  };
  valorLinea_ = enUnidades(unitario);
  costoLinea_ = enUnidades(costo);
  text("TxtValor").setValue(valorLinea_);
}

// The header and line fields the line needs, and the line read from them.
bool FRMREMISION::chequearLinea(linea::FilaTmp& f) {
  auto falta = [&](const char* caja) {
    msgBox(kFaltan, kTituloAdicion, mb::kCritical);
    control(caja).setFocus();
    return false;
  };
  // A missing number is told here and stops the save, not the line.
  if (text("TxtNum").enabled() && common::enBlanco(text("TxtNum").text())) {
    msgBox(kFaltan, kTituloAdicion, mb::kCritical);
    text("TxtNum").setFocus();
  }
  if (text("TxtIDCliente").value().abs().truncate(0).isZero()) return falta("TxtIDCliente");
  if (text("txtSuc").enabled() && common::enBlanco(common::cortar(text("txtSuc").text(), 5)))
    return falta("txtSuc");
  if (text("TxtProy").enabled() && common::enBlanco(common::cortar(text("TxtProy").text(), 5)))
    return falta("TxtProy");
  if (common::enBlanco(text("TxtCod").text())) return falta("TxtCod");
  if (text("TxtCantidad").value().truncate(3).isZero()) return falta("TxtCantidad");
  f.inv = static_cast<int>(text("TxtTipo").value().abs().toInt64() % 10);
  if (text("TxtBod").enabled() && text("TxtBod").value().abs().truncate(0).isZero())
    return falta("TxtBod");
  TOTALIZAR_PRODUCTO();
  f.cod = common::cortar(text("TxtCod").text(), 20);
  f.ser = static_cast<int>(text("TxtSerie").value().abs().toInt64() % 10);
  f.lot = static_cast<int>(text("TxtLote").value().abs().toInt64() % 10);
  f.cantidad = text("TxtCantidad").value().truncate(3);
  f.valoru = text("TxtValUni").value().abs().truncate(2);
  f.cosuni = text("TxtCosUni").value().abs().truncate(2);
  f.valort = valorLinea_;
  f.total = costoLinea_;
  f.codiva = common::cortar(text("TxtCodIva").text(), 2);
  f.poriva = text("TxtPorIva").value().abs().truncate(2);
  // A line moved from a saved note keeps its own digit, which the move puts
  // in txtIncIva: the last product checked is another product.
  f.inciva = lineaMovida_ != 0 ? static_cast<int>(text("txtIncIva").value().abs().toInt64() % 10)
                               : incIva_;
  // The taxable base: a VAT-included value carries its VAT inside.
  f.baseimp = f.inciva == 1 && !f.codiva.empty()
                  ? f.valort.mul(Decimal(100), Decimal::kScale).div(Decimal(100) + f.poriva, 2)
                  : f.valort;
  f.bod = static_cast<int>(text("TxtBod").value().abs().toInt64() % 10000);
  f.comenta = common::primeros(text("TxtConc").text(), 500);
  const auto [kit, numero] = common::kit::partir(text("TxtKit").text());
  f.kit = kit;
  f.numKit = numero;
  f.columnas = linea::kColumnasTrabajoRemision;
  return true;
}

bool FRMREMISION::pedirSeleccion(bool serie, const linea::FilaTmp& f, std::string& clave) {
  // The line id the label holds, low 10 digits; the serial picker gets no
  // warehouse.
  const auto idDet = static_cast<std::uint64_t>(
      Decimal::parse(label("LblIdDet").caption()).value_or(Decimal(0)).abs().toInt64());
  return remision::pedirSeleccion(*this, conexion_, serie, f, label("LblNomArt").caption(), tmpId(),
                                  kTituloAdicion, clave, fechaSeleccion_, {idDet, false});
}

// The product's stock in the line's warehouse at the document date.
bool FRMREMISION::existencia(const linea::FilaTmp& f) {
  const auto e = remision::existenciaBodega(conexion_, fecha_, f.cod, static_cast<unsigned>(f.bod));
  if (!e) return false;
  if (e->hay && f.cantidad <= e->saldo) return true;
  msgBox(remision::kSaldoInsuficiente + remision::saldoEditado(e->saldo), kTituloAdicion,
         mb::kCritical);
  text("TxtCantidad").setFocus();
  return false;
}

// The capture's header row, with what the header shows when the first line
// is stored.
std::int64_t FRMREMISION::crearCabeza() {
  // A zone the customer proposed was never checked by hand.
  if (records::Text<5>(text("txtSuc").text()).trimmed() != zonaLeida_) {
    ZONA_VAL_T z;
    leerZona(z, false);
  }
  // The date as the three boxes hold it now: the work date keeps a day 00
  // the browser handed until the day box is left.
  char fecha[16];
  std::snprintf(fecha, sizeof fecha, "%08d", common::cabecera::fechaDeLasCajas(*this));
  return remision::crearCabeza(*this, conexion_, tipo_.codigo, fecha, sucursalZona_, centroZona_,
                               common::cortar(text("txtSuc").text(), 5));
}

// The line's boxes cleared for the next one; the warehouse (and the kit)
// stay for it.
void FRMREMISION::limpiarLinea() {
  for (const char* n : {"TxtCod", "TxtTipo", "TxtSerie", "TxtLote", "TxtCantidad", "TxtValUni",
                        "TxtCodIva", "TxtPorIva", "TxtConc", "TxtValor", "TxtCosUni"})
    text(n).setText({});
  label("LblNomArt").setCaption({});
  text("TxtCod").setFocus();
}

void FRMREMISION::ADICIONAR_REGISTRO() {
  linea::FilaTmp f;
  const bool barras = loteBarras_;
  if (!chequearLinea(f)) return;
  std::string claveSerie, claveLote;
  auto abandonar = [&] {
    linea::descartarSeleccion(conexion_, claveSerie);
    linea::descartarSeleccion(conexion_, claveLote);
  };
  // A moved line's stock was counted when its source note was saved.
  if (f.inv == 1 && lineaMovida_ == 0 && !existencia(f)) return;
  const auto elegir = [&](bool serie, std::string& clave) {
    if (serie || !barras) return pedirSeleccion(serie, f, clave);
    // The read barcode's lot becomes the line's one pick row.
    const auto [hoy, sello] = remision::ahora();
    fechaSeleccion_ = hoy;
    clave = "tmp_" + linkageUsuario().usuario.trimmed() + "_lot_" + sello;
    const auto& b = linkageBarras();
    const std::string vence = captura::conBarras(b.vence.str());
    conexion_.execute("CALL sp_inv_barlote(?, ?, ?, ?, ?)",
                      {clave, b.lote.str(), vence, vence, f.cantidad.toString(4)});
    return true;
  };
  if (!remision::seriesYLotes(conexion_, f, kTituloAdicion, claveSerie, claveLote, elegir)) return;
  f.idLdet = lineaMovida_;
  agregando_ = true;
  // A failure of kind "1" is told with its whole record; a missing table
  // ends the addition without a word.
  const auto hecha = captura::adicionarLinea(
      *this, conexion_, [this] { return crearCabeza(); }, f, claveSerie, claveLote, true, {},
      "ADICIONAR-REGISTRO", {.silentMissingTable = true}, true);
  if (!hecha) {
    agregando_ = false;
    abandonar();
    return;
  }
  const linea::Guardado& g = *hecha;
  Grid& grilla = grid("TABMOV");
  const int r = captura::filaNueva(grilla);
  captura::columnasProducto(grilla, r, f);
  grilla.setValue(r, 10, f.valort);
  grilla.setTextMatrix(r, 11, f.comenta);
  grilla.setValue(r, 12, Decimal(g.idDet));
  grilla.setTextMatrix(r, 13, ctaIva_);
  grilla.setValue(r, 14, f.cosuni);
  grilla.setValue(r, 15, f.total);
  grilla.setValue(r, 16, Decimal(f.inciva));
  filaActual_ = r;
  pictureButton("CMDRET").setEnabled(true);
  TOTALIZAR_COMPROBANTE();
  limpiarLinea();
  agregando_ = false;
}

// MODIFICAR-REGISTRO: the line shown for change rewritten from the entry
// boxes with the checks of an added line; its serial and lot rows stay.
void FRMREMISION::MODIFICAR_REGISTRO() {
  Grid& grilla = grid("TABMOV");
  const int r = filaActual_;
  const std::int64_t idDet =
      r > 0 && r < grilla.rows() ? grilla.value(r, 12).abs().toInt64() % 100'000'000'000LL : 0;
  if (idDet == 0) {
    msgBox("Debe seleccionar un registro de la lista", kTituloAdicion, mb::kCritical);
    return;
  }
  linea::FilaTmp f;
  if (!chequearLinea(f)) return;
  if (f.inv == 1 && !existencia(f)) return;
  try {
    linea::modificar(conexion_, tmpId(), idDet, f, {}, {});
  } catch (const data::DbError& e) {
    common::reportDbError("MODIFICAR-REGISTRO", e);
    return;
  }
  captura::columnasProducto(grilla, r, f);
  grilla.setValue(r, 10, f.valort);
  grilla.setTextMatrix(r, 11, f.comenta);
  grilla.setValue(r, 14, f.cosuni);
  grilla.setValue(r, 15, f.total);
  grilla.setValue(r, 16, Decimal(f.inciva));
  pictureButton("CMDADD").setEnabled(true);
  pictureButton("CMDRET").setEnabled(true);
  pictureButton("CMDMOD").setEnabled(false);
  TOTALIZAR_COMPROBANTE();
  limpiarLinea();
}

// The kit's components, each entered as a line the user typed; one the
// entry refuses is left out with its message and the next one goes on.
void FRMREMISION::CARGAR_KIT() {
  const auto componentes = common::kit::componentesDeCaja(
      *this, conexion_, captura::conBarras(fecha_), "CARGAR-KIT", true);
  if (!componentes) return;
  auto& barras = linkageBarras();
  for (const common::kit::Componente& c : *componentes) {
    barras.lote = c.lote;
    barras.vence = c.vence;
    text("TxtCod").setText(c.codigo);
    // Every component is entered as an inventory line.
    text("TxtTipo").setText("1");
    text("TxtLote").setText(std::to_string(c.lotes));
    text("TxtSerie").setText(std::to_string(c.series));
    text("TxtBod").setValue(c.bodega);
    text("TxtCantidad").setValue(c.cantidad);
    // The unit cost is taken without its sign.
    const Decimal costo = c.costo.abs();
    text("TxtCosUni").setValue(costo);
    text("TxtValor").setValue(c.cantidad.mul(costo, Decimal::kScale).truncate(2));
    text("TxtValUni").setValue(0);
    loteBarras_ = true;
    ADICIONAR_REGISTRO();
  }
  text("TxtKit").setText("");
}

// The line the grid's current cell lands on: picked for removal, and its
// product's and warehouse's names shown.
void FRMREMISION::seleccionarFila() {
  const Grid& g = grid("TABMOV");
  const int r = g.row();
  // The row is picked first: the title row picks none.
  filaActual_ = r;
  if (agregando_) return;
  if (r <= 0 || r >= g.rows()) return;
  label("LblRow").setCaption(std::to_string(r));
  label("LblIdDet").setCaption(g.textMatrix(r, 12));
  try {
    data::Recordset p(conexion_,
                      "SELECT art_nombre FROM mae_productos WHERE empresa = ? AND art_codigo = ?",
                      {linkageEmpresa().codigo.value(), g.textMatrix(r, 1)});
    label("LblNomArt").setCaption(p.eof() ? "** No Existe Producto **" : p["art_nombre"].str());
    // A line without a warehouse names none.
    const long long bodega = g.value(r, 6).abs().truncate(0).toInt64() % 10000;
    if (bodega == 0) {
      label("LblNomBod").setCaption({});
      return;
    }
    // By its code alone: a code only another company's rows hold is named too.
    data::Recordset b(conexion_, "SELECT nombre FROM mae_bodegas WHERE cod = ?", {bodega});
    label("LblNomBod").setCaption(b.eof() ? "** No Existe Bodega **" : b["nombre"].str());
  } catch (const data::DbError& e) {
    common::reportDbError("MOSTRAR-DATOS-DETALLE", e);
  }
}

// The picked line goes from the work rows, then from the grid.
void FRMREMISION::ELIMINAR_REGISTRO_TABMOV() {
  Grid& g = grid("TABMOV");
  const int r = filaActual_;
  const bool hay = r > 0 && r < g.rows();
  const long long idDet = hay ? g.value(r, 12).toInt64() : 0;
  if (idDet != 0) label("LblIdDet").setCaption(std::to_string(idDet));
  if (!captura::retirarLinea(conexion_, tmpId(), idDet)) return;
  // The group's save marks every order line it handed over: without this one
  // it would mark as delivered what the note does not carry.
  if (std::find(lineasGrupo_.begin(), lineasGrupo_.end(), idDet) != lineasGrupo_.end())
    grupoIncompleto_ = true;
  // The picked row number stays: the line moved up into it is the next one
  // offered for removal.
  g.removeRow(r);
  TOTALIZAR_COMPROBANTE();
}

void FRMREMISION::TOTALIZAR_COMPROBANTE() {
  Decimal subtotal, iva, total;
  try {
    data::Recordset rs(conexion_, "CALL sp_total_rem(?)", {tmpId()});
    if (!rs.eof()) {
      subtotal = rs["subtotal"].decimal().truncate(2);
      iva = rs["totaliva"].decimal().truncate(2);
      total = rs["totalrem"].decimal().truncate(2);
    }
  } catch (const data::DbError& e) {
    common::reportDbError("TOTALIZAR-COMPROBANTE", e);
    return;
  }
  text("TXTSUBTOT").setValue(subtotal.abs());
  text("TXTTOTIVA").setValue(iva.abs());
  text("TxtTOTAL").setValue(total.abs());
}

}  // namespace teskal::sales
