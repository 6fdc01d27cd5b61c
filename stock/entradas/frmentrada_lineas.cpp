// A receipt line's entry: the product check (a Quorvantis label read as
// product and lot), the line value, the data check, the serial and lot
// captures, and the write of the line in one transaction; then the
// accounting preview and the total, rebuilt from every line.
#include <string>
#include <vector>

#include "common/documento/cabecera_captura.h"
#include "common/documento/etiqueta_barras.h"
#include "common/forms/db_error_message.h"
#include "common/records/capture_records.h"
#include "common/records/document_records.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/validacion/valart.h"
#include "common/validacion/valbarra.h"
#include "common/validacion/validacion.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "stock/captura_inventario.h"
#include "stock/entradas/frmentrada.h"

namespace teskal::stock {

using namespace forms;

namespace {

constexpr const char* kFaltan = "Faltan datos para completar la operación";
constexpr int kFondoPanel = 0xE6E6E6;  // a closed box takes the panel's colour

bool clase(const char* palabra) {
  return linkageEmpresa().tipo.str() == records::Text<20>(palabra).str();
}

// The dialog of a receipt's lots by the company's kind.
const char* dialogoLotes() {
  if (clase("Quorvantis")) return "FRMELOTESQUOV";
  if (clase("Tavrelline")) return "FRMELOTESV";
  return "FRMELOTES";
}

}  // namespace

// The product typed, or for a Quorvantis company a label beginning with the
// degree sign: the label's product with one unit, its lot kept for the line.
void FRMENTRADA::VALIDA_ARTICULO() {
  if (campo_ != "ART") return;
  etiquetaEnCodigo();
  records::Text<20> codigo;
  ARTICULO_VAL_T a;
  // A refused product leaves the barcode step's flag as it set it.
  if (!common::cabecera::validarProducto(*this, conexion_, codigo, a)) return;
  productoEnCajas(*this, a, codigo.trimmed(), codigoArt_);
  // Every accepted check presets the master's cost and has the warehouse
  // chosen again (its focus step offers the user's default).
  text("TxtCosUni").setValue(common::impliedValue(a.art_costo, 2));
  label("LblUniArt").setCaption(a.art_presentacion.trimmed());
  const bool inventario = text("TxtTipo").text() != "0";
  text("TxtBod").setText("");
  text("TxtBod").setEnabled(inventario);
  text("TxtBod").setBackColor(inventario ? kDefaultColor : kFondoPanel);
  if (!barras_) return;
  text("TxtCantidad").setValue(1);
  TOTALIZAR_PRODUCTO();
  // A warehouse box closed (no stock control) takes no focus: it stays put.
  text("TxtBod").setFocus();
}

// Quantity times unit cost, to whole units: half a unit added, then the
// decimals dropped, so 2.50 gives 3 and a negative -2.70 gives -2.
void FRMENTRADA::TOTALIZAR_PRODUCTO() {
  const Decimal cantidad = text("TxtCantidad").value().truncate(3);
  const Decimal unitario = text("TxtCosUni").value().abs().truncate(2);
  const Decimal total = cantidad.mul(unitario, Decimal::kScale).truncate(2);
  text("TxtValor").setValue((total + Decimal::fromString("0.50")).truncate(0));
}

bool FRMENTRADA::DATOS_LINEA(bool cambio, Linea& l) {
  const char* titulo = cambio ? kTituloCambio : kTituloAdicion;
  auto falta = [&](const char* caja) {
    msgBox(kFaltan, titulo, mb::kCritical);
    text(caja).setFocus();
    return false;
  };
  if (text("TxtNum").enabled() && records::Text<18>(text("TxtNum").text()).isBlank())
    return falta("TxtNum");
  // A change checks the organisation after the line, and the counterpart
  // only while its box is open too.
  const auto organizacion = [&] {
    for (const char* caja : {"txtSuc", "txtCen", "TxtProy"})
      if (text(caja).enabled() && records::Text<5>(text(caja).text()).isBlank()) return falta(caja);
    return true;
  };
  const TextBox& id = text("TxtIDProvee");
  if (id.visible() && (!cambio || id.enabled()) && id.value().abs().truncate(0).isZero())
    return falta("TxtIDProvee");
  if (!cambio && !organizacion()) return false;
  l.codigo = records::Text<20>(text("TxtCod").text()).trimmed();
  if (l.codigo.empty()) return falta("TxtCod");
  clasesDeCajas(*this, l.tipo, l.serie, l.lote);
  l.cantidad = text("TxtCantidad").value().truncate(3);
  if (l.cantidad.isZero()) return falta("TxtCantidad");
  l.bodega = static_cast<int>(text("TxtBod").value().abs().truncate(0).toInt64() % 10000);
  if (l.bodega == 0 && text("TxtBod").enabled()) return falta("TxtBod");
  if (cambio && !organizacion()) return false;
  l.comenta = records::Text<100>(text("TxtConc").text()).trimmed();
  return true;
}

// Totalled once the dialogs accepted: a line they stop keeps its boxes as
// the user left them. A value past 12 integer digits is kept whole: cut, the
// line would be stored at a value its quantity and cost do not give.
void FRMENTRADA::valoresLinea(Linea& l) {
  TOTALIZAR_PRODUCTO();
  l.unitario = text("TxtCosUni").value().abs().truncate(2);
  l.valor = text("TxtValor").value().truncate(2);
}

// The serials, then the lots, of a line whose product controls them.
bool FRMENTRADA::SERIES_LOTES(bool cambio, const Linea& l, std::int64_t idDet) {
  const char* titulo = cambio ? kTituloCambio : kTituloAdicion;
  if (!pedirSeriesLotes(*this, titulo, {l.codigo, l.tipo, l.serie, l.lote, l.bodega, l.cantidad},
                        capturaId(), idDet,
                        {"FRMESERIES", dialogoLotes(), !cambio && barras_, false, !cambio},
                        {tablaSer_, tablaLot_, loteDeBarras_}, [this] { descartarSeleccion(); }))
    return false;
  if (seriesFueraDeBodega(*this, conexion_, titulo,
                          {l.codigo, l.tipo, l.serie, l.lote, l.bodega, l.cantidad}, tablaSer_))
    return true;
  descartarSeleccion();
  return false;
}

// The line's serial and lot rows replaced by the dialogs' rows, which then
// go. A label's lot goes through sp_inv_barlote, which leaves it in
// tmp_sel_lot under the line's key, as the purchase capture takes it.
void FRMENTRADA::copiarSeleccion(std::int64_t tmpId, std::int64_t idDet) {
  if (loteDeBarras_) {
    const auto& b = linkageBarras();
    const std::string vence = fechaConBarras(b.vence.str());
    conexion_.execute(
        "CALL sp_inv_barlote(?, ?, ?, ?, ?)",
        {tablaLot_, b.lote.trimmed(), vence, vence, text("TxtCantidad").value().abs().toString(4)});
  }
  stock::copiarSeleccion(conexion_, filas_, {tablaSer_, tablaLot_, loteDeBarras_}, tmpId, idDet);
}

void FRMENTRADA::ponerFila(int fila, const Linea& l, std::int64_t idDet) {
  Grid& g = grid("TABMOV");
  ponerFilaMovimiento(g, fila, {l.codigo, l.tipo, l.serie, l.lote, l.bodega, l.cantidad}, l.comenta,
                      idDet, kColumnasEntrada);
  g.setValue(fila, 6, l.unitario);
  g.setValue(fila, 7, l.valor);
}

// The line boxes blank; the warehouse stays, and becomes the session's
// default for the next line.
void FRMENTRADA::limpiarLinea() {
  for (const char* n : {"TxtCod", "TxtTipo", "TxtSerie", "TxtLote", "TxtCantidad", "TxtCosUni",
                        "TxtConc", "TxtValor"})
    text(n).setText("");
  label("LblNomArt").setCaption("");
  codigoArt_.clear();
  barras_ = false;
  text("TxtCod").setFocus();
}

// A new line: checked, its serials and lots captured, then written in one
// transaction (the capture's header on its first line, the line, its serial
// and lot rows); the grid and the preview take it only once that has
// committed.
void FRMENTRADA::ADICIONAR_REGISTRO() {
  Linea l;
  if (!DATOS_LINEA(false, l)) return;
  // The dialogs get the id of the line last shown, as the new line links it.
  if (!SERIES_LOTES(false, l, numeroEntero(label("LblIdDet").caption()))) return;
  valoresLinea(l);
  const auto escribir = [&](std::int64_t tmpId, std::int64_t enlazada) {
    conexion_.execute(
        "INSERT INTO tmp_detalle_inv (tmp_id, tmp_id_ldet, tmp_cod, tmp_cantidad, tmp_cosuni, "
        "tmp_total, tmp_comenta, tmp_bod, tmp_inv, tmp_ser, tmp_lot) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {tmpId, enlazada, l.codigo, l.cantidad.toString(), l.unitario.toString(),
         l.valor.toString(), l.comenta, l.bodega, l.tipo, l.serie, l.lote});
    return static_cast<std::int64_t>(conexion_.lastIdentity());
  };
  if (!agregarLinea(escribir, l.valor, l.codigo,
                    [&](int fila, std::int64_t idDet) { ponerFila(fila, l, idDet); }))
    return;
  // The line's warehouse is the session's default for the next line.
  records::Digits<4> bodega;
  bodega = l.bodega;
  linkageDefaultInv().bodega = bodega.str();
}

void FRMENTRADA::TOTALIZAR_COMPROBANTE() {
  const Grid& v = grid("VsFlexContab");
  Decimal total;
  for (int r = 1; r < v.rows(); ++r)
    if (records::Text<2>(v.textMatrix(r, 1)).str() == "ST")
      total += v.value(r, 5).abs().truncate(2);
  text("TxtTOTAL").setValue(total);
}

}  // namespace teskal::stock
