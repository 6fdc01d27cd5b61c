// An issue line's entry: the product check (and a kit's loading), the line
// values, the data and stock checks, the serial and lot picks, and the write
// of the line in one transaction; then the accounting preview and the
// totals, rebuilt from every line.
#include <string>
#include <vector>

#include "common/documento/cabecera_captura.h"
#include "common/documento/etiqueta_barras.h"
#include "common/documento/existencia_captura.h"
#include "common/documento/kit_traslado.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/records/capture_records.h"
#include "common/records/document_records.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/validacion/val_organizacion.h"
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
#include "stock/salidas/frmsalida.h"

namespace teskal::stock {

using namespace forms;

namespace {

constexpr const char* kTituloCampo = "Teskal - Valida Campo Registro";
constexpr const char* kFaltan = "Faltan datos para completar la operación";

const Decimal kMedio = Decimal::fromString("0.5");
constexpr int kFondoPanel = 0xE6E6E6;

bool quorvantis() { return linkageEmpresa().tipo.str() == records::Text<20>("Quorvantis").str(); }

}  // namespace

std::string saldoEditado(const Decimal& saldo) {
  const Decimal s = saldo.truncate(2);
  const std::string abs = s.abs().toString(2);
  const auto punto = abs.find('.');
  std::string entero = abs.substr(0, punto);
  if (entero.size() > 13) entero = entero.substr(entero.size() - 13);
  while (entero.size() > 1 && entero[0] == '0') entero.erase(0, 1);
  std::string conComas;
  for (std::size_t i = 0; i < entero.size(); ++i) {
    if (i > 0 && (entero.size() - i) % 3 == 0) conComas += ',';
    conComas += entero[i];
  }
  std::string texto = (s.isNegative() ? "-" : "") + conComas + abs.substr(punto);
  return std::string(texto.size() < 21 ? 21 - texto.size() : 0, ' ') + texto;
}

// The product typed, or for a Quorvantis company a scanned label beginning
// with the degree sign: the label's product goes in at once, from the user's
// warehouse, one unit, with the label's lot. A kit is chosen in the kit
// picker and loaded whole.
void FRMSALIDA::VALIDA_ARTICULO() {
  if (campo_ != "ART") return;
  if (etiquetaEnCodigo()) {
    records::Digits<4> bodega;
    bodega = linkageDefaultInv().bodega.str();
    text("TxtBod").setValue(static_cast<long long>(bodega.value()));
    text("TxtCantidad").setValue(1);
  }
  records::Text<20> codigo;
  ARTICULO_VAL_T a;
  if (!common::cabecera::validarProducto(*this, conexion_, codigo, a)) return;
  // The rate of the last product checked, a kit's for all its components.
  porIvaArt_ = common::impliedValue(a.por, 2);
  if (a.art_tipoprod.str() == "KT") {
    auto& kit = linkageTrasladoKit();
    kit.kit = codigo.str();
    kit.numero = "";  // a closed picker must not reuse an earlier choice
    common::callForm(*this, "FRMKITSEL", "SALESDESK.DLL");
    if (kit.numero.isBlank()) {
      msgBox("Debe seleccionar un KIT para el proceso", kTituloCampo, mb::kCritical);
      return;
    }
    text("TxtKit").setText(kit.kit.str() + "|" + kit.numero.str());
    CARGAR_KIT();
    return;
  }
  productoEnCajas(*this, a, codigo.trimmed(), codigoArt_);
  // Every accepted check presets the master's cost, a line loaded for change
  // too.
  text("TxtCosUni").setValue(common::impliedValue(a.art_costo, 2));
  label("LblSalArt").setValue(Decimal(0));
  const bool inventario = text("TxtTipo").text() != "0";
  if (!inventario) text("TxtBod").setText("");
  text("TxtBod").setEnabled(inventario);
  // Transparent (the panel's colour) while it takes no warehouse, opaque again
  // with one.
  text("TxtBod").setBackColor(inventario ? kDefaultColor : kFondoPanel);
  if (barras_) ADICIONAR_REGISTRO();
}

// Both values are made whole by adding a half and cutting toward zero: the
// cost value keeps the quantity's sign, so a negative line takes the half
// too (-2.60 is -2); the sale value is unsigned.
void FRMSALIDA::TOTALIZAR_PRODUCTO() {
  const Decimal cantidad = text("TxtCantidad").value().truncate(3);
  const Decimal unitario = text("TxtCosUni").value().abs().truncate(2);
  const Decimal valUni = text("TxtValUni").value().abs().truncate(2);
  text("TxtValor")
      .setValue((cantidad.mul(unitario, Decimal::kScale).truncate(2) + kMedio).truncate(0));
  text("TxtTotalVen")
      .setValue((cantidad.mul(valUni, Decimal::kScale).abs().truncate(2) + kMedio).truncate(0));
}

void FRMSALIDA::valoresLinea(Linea& l) {
  TOTALIZAR_PRODUCTO();
  l.unitario = text("TxtCosUni").value().abs().truncate(2);
  l.valor = text("TxtValor").value().truncate(2);
  l.valUni = text("TxtValUni").value().abs().truncate(2);
  l.valVenta = text("TxtTotalVen").value().abs().truncate(2);
  l.porIva = porIvaArt_;
}

bool FRMSALIDA::DATOS_LINEA(bool cambio, Linea& l) {
  const char* titulo = cambio ? kTituloCambio : kTituloAdicion;
  auto falta = [&](const char* caja) {
    msgBox(kFaltan, titulo, mb::kCritical);
    text(caja).setFocus();
    return false;
  };
  auto organizacion = [&] {
    for (const char* caja : {"txtSuc", "txtCen", "TxtProy"})
      if (text(caja).enabled() && records::Text<5>(text(caja).text()).isBlank()) return falta(caja);
    return true;
  };
  if (text("TxtNum").enabled() && records::Text<18>(text("TxtNum").text()).isBlank()) {
    if (!cambio) return falta("TxtNum");
    // A change only warns and goes on: the voucher's number is the save's
    // to ask for. The focus it puts in the box moves on with the change.
    msgBox(kFaltan, titulo, mb::kCritical);
    numeroAvisado_ = true;
    text("TxtNum").setFocus();
  }
  const TextBox& id = text("TxtIDProvee");
  if (id.visible() && id.enabled() && id.value().abs().truncate(0).isZero())
    return falta("TxtIDProvee");
  if (!cambio && !organizacion()) return false;
  l.codigo = records::Text<20>(text("TxtCod").text()).trimmed();
  if (l.codigo.empty()) return falta("TxtCod");
  clasesDeCajas(*this, l.tipo, l.serie, l.lote);
  l.bodega = static_cast<int>(text("TxtBod").value().abs().truncate(0).toInt64() % 10000);
  if (!cambio && l.bodega == 0 && text("TxtBod").enabled()) return falta("TxtBod");
  l.cantidad = text("TxtCantidad").value().truncate(3);
  if (l.cantidad.isZero()) return falta("TxtCantidad");
  if (cambio && l.bodega == 0 && text("TxtBod").enabled()) return falta("TxtBod");
  if (cambio && !organizacion()) return false;
  l.comenta = records::Text<100>(text("TxtConc").text()).trimmed();
  return true;
}

// A product that controls stock, from a warehouse that does, leaves only
// what the warehouse holds. The warehouse's flag is the one its check read,
// or, for a warehouse the check did not see (a kit's component), read now.
bool FRMSALIDA::existencia(const Linea& l) {
  if (l.tipo != 1) return true;
  bool controla = bodegaControla_;
  records::Digits<4> bodega;
  bodega = l.bodega;
  if (l.bodega != bodegaRevisada_) {
    BODEGA_VAL_T b;
    b.usuario = linkageUsuario().usuario.str();
    b.tipo_usuario = linkageUsuario().tipo.str();
    records::Text<1> valido("S");
    common::Mensaje mensaje;
    VALBOD(records::Text<3>("MOV"), conexion_, linkageEmpresa().codigo, bodega, b, valido, mensaje);
    if (valido.str() != "S") {
      msgBox(mensaje.trimmed(), kTituloAdicion, mb::kCritical);
      return false;
    }
    controla = b.controlinv.value() == 1;
  }
  if (!controla) return true;
  const auto enBodega = common::existenciaEnBodega(conexion_, fecha_, l.codigo, bodega);
  if (!enBodega) return false;
  if (enBodega->hay && enBodega->saldo >= l.cantidad) return true;
  msgBox("Cantidad Insuficiente. Existencia actual = " + saldoEditado(enBodega->saldo),
         kTituloAdicion, mb::kCritical);
  return false;
}

// The serials, then the lots, of a line whose product controls them.
bool FRMSALIDA::SERIES_LOTES(bool cambio, const Linea& l, std::int64_t idDet) {
  return pedirSeriesLotes(
      *this, cambio ? kTituloCambio : kTituloAdicion,
      {l.codigo, l.tipo, l.serie, l.lote, l.bodega, l.cantidad}, capturaId(), idDet,
      {"FRMSSERIES", !cambio && quorvantis() ? "FRMSLOTESQUOV" : "FRMSLOTES", !cambio && barras_},
      {tablaSer_, tablaLot_, loteDeBarras_}, [this] { descartarSeleccion(); });
}

// The line's serial and lot rows replaced by its picks, which then go.
void FRMSALIDA::copiarSeleccion(std::int64_t tmpId, std::int64_t idDet) {
  if (loteDeBarras_) {
    const auto& b = linkageBarras();
    const std::string vence = fechaConBarras(b.vence.str());
    conexion_.execute(
        "CALL sp_inv_barlote(?, ?, ?, ?, ?)",
        {tablaLot_, b.lote.str(), vence, vence, Decimal(lkLote().cantidad.value()).toString(4)});
  }
  stock::copiarSeleccion(conexion_, filas_, {tablaSer_, tablaLot_, loteDeBarras_}, tmpId, idDet);
}

void FRMSALIDA::ponerFila(int fila, const Linea& l, std::int64_t idDet) {
  Grid& g = grid("TABMOV");
  ponerFilaMovimiento(g, fila, {l.codigo, l.tipo, l.serie, l.lote, l.bodega, l.cantidad}, l.comenta,
                      idDet);
  g.setValue(fila, 7, consigna_ ? l.valUni : l.unitario);
  g.setValue(fila, 8, consigna_ ? l.valVenta : l.valor);
  if (!consigna_) return;
  g.setValue(fila, 11, l.unitario);
  g.setValue(fila, 12, l.valor);
  g.setValue(fila, 13, l.porIva);
}

void FRMSALIDA::limpiarLinea() {
  for (const char* n : {"TxtCod", "TxtTipo", "TxtSerie", "TxtLote", "TxtCantidad", "TxtCosUni",
                        "TxtConc", "TxtValor"})
    text(n).setText("");
  label("LblNomArt").setCaption("");
  text("TxtValUni").setValue(0);
  text("TxtTotalVen").setValue(0);
  codigoArt_.clear();
  text("TxtCod").setFocus();
}

// A new line: checked, its stock looked at, its serials and lots picked,
// then written in one transaction (the capture's header on its first line,
// the line, its serial and lot rows); the grid and the preview take it only
// once that has committed.
void FRMSALIDA::ADICIONAR_REGISTRO() {
  Linea l;
  if (!DATOS_LINEA(false, l)) return;
  if (!existencia(l)) return;
  if (!SERIES_LOTES(false, l, 0)) return;
  // Totalled once its stock, serials and lots accepted: a line refused by
  // them keeps its boxes as the user left them.
  valoresLinea(l);
  const auto [kit, numKit] = common::kit::partir(text("TxtKit").text());
  const auto escribir = [&](std::int64_t tmpId, std::int64_t enlazada) {
    conexion_.execute(
        "INSERT INTO tmp_detalle_inv (tmp_id, tmp_id_ldet, tmp_cod, tmp_cantidad, tmp_cosuni, "
        "tmp_total, tmp_valoru, tmp_valort, tmp_poriva, tmp_comenta, tmp_bod, tmp_inv, "
        "tmp_ser, tmp_lot, tmp_kit, tmp_num_kit) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?)",
        {tmpId, enlazada, l.codigo, l.cantidad.toString(), l.unitario.toString(),
         l.valor.toString(), l.valUni.toString(), l.valVenta.toString(), l.porIva.toString(),
         l.comenta, l.bodega, l.tipo, l.serie, l.lote, kit, numKit});
    return static_cast<std::int64_t>(conexion_.lastIdentity());
  };
  agregarLinea(escribir, l.valor, l.codigo,
               [&](int fila, std::int64_t idDet) { ponerFila(fila, l, idDet); });
}

// The kit's components, each entered as a line the user typed; one that
// the entry refuses is left out with its message and the next one goes on.
void FRMSALIDA::CARGAR_KIT() {
  const auto componentes =
      common::kit::componentesDeCaja(*this, conexion_, fechaConBarras(fecha_), "Carga Kit");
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
    text("TxtCosUni").setValue(c.costo);
    barras_ = true;
    ADICIONAR_REGISTRO();
  }
  text("TxtKit").setText("");
}

void FRMSALIDA::TOTALIZAR_COMPROBANTE() {
  const Grid& g = grid("TABMOV");
  Decimal total, subtotal, iva;
  for (int r = 1; r < g.rows(); ++r) {
    const Decimal monto = g.value(r, 8).abs().truncate(2);
    if (!consigna_) {
      total += monto;
      continue;
    }
    subtotal += monto;
    const Decimal tasa = g.value(r, 13).abs().truncate(2).div(Decimal(100), 6).truncate(2);
    iva = (iva + monto.mul(tasa, Decimal::kScale)).truncate(2);
  }
  if (!consigna_) {
    text("TxtTOTAL").setValue(total);
    return;
  }
  text("TxtSubTot").setValue(subtotal);
  text("TxtTotIva").setValue(iva);
  text("TxtTOTAL").setValue(subtotal + iva);
}

}  // namespace teskal::stock
