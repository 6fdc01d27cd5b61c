// The quotation's lines: the product check with its price, the line value,
// the entry and removal of a line and the quotation's totals.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "common/documento/cabecera_captura.h"
#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "common/text/calendario.h"
#include "common/text/text_routines.h"
#include "common/validacion/validacion.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "sales/cotizacion/frmcotiza.h"
#include "sales/documento/captura_lineas.h"
#include "sales/documento/captura_ventas.h"
#include "sales/documento/documento_venta_linea.h"

namespace teskal::sales {

using namespace forms;

namespace {

constexpr const char* kTituloCaptura = "Teskal - Valida Captura de Registros en Inventario";

std::string conBarras(int yyyymmdd) {
  char t[16];
  std::snprintf(t, sizeof t, "%04d/%02d/%02d", yyyymmdd / 10000, yyyymmdd / 100 % 100,
                yyyymmdd % 100);
  return t;
}

}  // namespace

void FRMCOTIZA::VALIDA_ARTICULO() {
  if (campo_ != "ART") return;
  records::Text<20> codigo;
  ARTICULO_VAL_T& a = articulo_;
  if (!common::cabecera::validarProducto(*this, conexion_, codigo, a)) return;
  label("LblNomArt").setCaption(a.art_nombre.trimmed());
  if (common::enBlanco(text("TxtConc").text())) text("TxtConc").setText(a.art_nombre.trimmed());
  const int lista = static_cast<int>(
      Decimal::parse(label("LblLpNum").caption()).value_or(0).abs().toInt64() % 10);
  Decimal precio = captura::precioLista(a, lista);
  const Decimal por = common::impliedValue(a.por, 2);
  text("TxtCodIva").setText(a.art_iva.trimmed());
  text("TxtPorIva").setValue(por);
  // The price shown with or without its VAT as the box asks, in whole units.
  incIva_ = static_cast<int>(a.art_inc_iva.value());
  const Decimal factor = Decimal(100) + por.truncate(0);
  const bool incluir = check("ChkIvaInc").value() == 1;
  if (incIva_ == 0 && incluir) {
    precio =
        precio.mul(factor, Decimal::kScale).div(Decimal(100), Decimal::kScale).truncate(2).round(0);
    incIva_ = 1;
  } else if (incIva_ == 1 && !incluir) {
    precio =
        precio.mul(Decimal(100), Decimal::kScale).div(factor, Decimal::kScale).truncate(2).round(0);
    incIva_ = 0;
  }
  text("TxtCosUni").setText(precio.toString(2));
}

std::pair<std::string, std::string> FRMCOTIZA::moneda() const {
  // The chosen entry's code and id; with no entry both are blank.
  const ComboBox& cbo = combo("CboMoneda");
  const records::Text<38> item(cbo.selectedCode());
  const long long id = std::strtoll(item.sub(30, 9).c_str(), nullptr, 10);
  return {item.sub(1, 5).substr(0, item.sub(1, 5).find_last_not_of(' ') + 1),
          id == 0 ? std::string() : std::to_string(id)};
}

bool FRMCOTIZA::TOTALIZAR_PRODUCTO() {
  const auto valor = cotizacion::valorLinea(text("TxtCantidad").value(), text("TxtCosUni").value(),
                                            moneda().first == "COP");
  if (!valor) {
    msgBox("El valor de la línea excede el tamaño permitido", kTituloCaptura, mb::kCritical);
    text("TxtCantidad").setFocus();
    return false;
  }
  text("TxtValor").setValue(*valor);
  return true;
}

// The capture's header row, with what the header shows when its first line
// is stored.
// The date as the three boxes show it; a 29 February the browser gave,
// under a year typed without one, is its 28th, as the search takes it.
int FRMCOTIZA::fechaDeLasCajas() const {
  const int cajas = common::cabecera::fechaDeLasCajas(*this);
  return static_cast<int>(common::fechaConAno(cajas, cajas / 10000));
}

std::int64_t FRMCOTIZA::crearCabeza() {
  conexion_.execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_numero, "
      "tmp_fecha, tmp_nit, tmp_conc, tmp_suc, tmp_cen, tmp_proy, tmp_zon, tmp_ven) "
      "VALUES (?, 'cot', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {linkageEmpresa().codigo.value(), linkageUsuario().usuario.trimmed(), tipo_.codigo,
       common::cortar(text("TxtNum").text(), 18), conBarras(fechaDeLasCajas()),
       text("TxtIDProvee").value().abs().truncate(0).toInt64(), text("TxtConcepto").text(),
       common::cortar(text("txtSuc").text(), 5), centro_, common::cortar(text("txtProy").text(), 5),
       zona_, text("txtVen").value().abs().truncate(0).toInt64()});
  return static_cast<std::int64_t>(conexion_.lastIdentity());
}

// The save reads the header from the work header, so a box changed after the
// first line must reach it there; each box writes only the columns it feeds
// (a loaded quotation's project lives there while its box stays blank).
void FRMCOTIZA::REESCRIBIR_CABEZA(
    std::initializer_list<std::pair<const char*, data::Value>> columnas) {
  if (tmpId() == 0) return;
  std::string sql = "UPDATE tmp_cabeza SET ";
  std::vector<data::Value> v;
  for (const auto& [columna, valor] : columnas) {
    sql.append(v.empty() ? "" : ", ").append(columna).append(" = ?");
    v.push_back(valor);
  }
  sql += " WHERE tmp_id = ?";
  v.emplace_back(tmpId());
  try {
    conexion_.execute(sql, v);
  } catch (const data::DbError& e) {
    common::reportDbError("REESCRIBIR-CABEZA", e);
  }
}

void FRMCOTIZA::limpiarLinea() {
  for (const char* n :
       {"TxtCod", "TxtCantidad", "TxtCosUni", "TxtCodIva", "TxtPorIva", "TxtConc", "TxtValor"})
    text(n).setText({});
  label("LblNomArt").setCaption({});
  text("TxtCod").setFocus();
}

void FRMCOTIZA::ADICIONAR_REGISTRO() {
  auto falta = [&](const char* caja) {
    msgBox("Faltan datos para completar la operación", kTituloCaptura, mb::kCritical);
    control(caja).setFocus();
  };
  if (text("TxtNum").enabled() && common::enBlanco(text("TxtNum").text())) return falta("TxtNum");
  if (text("TxtIDProvee").value().abs().truncate(0).isZero()) return falta("TxtIDProvee");
  if (text("txtSuc").enabled() && common::enBlanco(common::cortar(text("txtSuc").text(), 5)))
    return falta("txtSuc");
  if (text("txtProy").enabled() && common::enBlanco(common::cortar(text("txtProy").text(), 5)))
    return falta("txtProy");
  if (text("txtVen").enabled() && text("txtVen").value().abs().truncate(0).isZero())
    return falta("txtVen");
  if (common::enBlanco(text("TxtCod").text())) return falta("TxtCod");
  const auto [abrevia, idMoneda] = moneda();
  if (abrevia.empty()) return falta("TxtCantidad");
  if (text("TxtCantidad").value().truncate(3).isZero()) return falta("TxtCantidad");
  if (!TOTALIZAR_PRODUCTO()) return;

  linea::FilaTmp f;
  f.cod = common::cortar(text("TxtCod").text(), 20);
  f.mon = idMoneda;
  f.cantidad = text("TxtCantidad").value().abs().truncate(3);
  // A quotation line's price and value are its work row's unit cost and total.
  f.cosuni = text("TxtCosUni").value().abs().truncate(2);
  f.total = text("TxtValor").value();
  f.codiva = common::cortar(text("TxtCodIva").text(), 2);
  f.poriva = text("TxtPorIva").value().abs().truncate(2);
  f.inciva = incIva_;
  f.baseimp = cotizacion::baseLinea(f.total, f.poriva, f.inciva == 1 && !f.codiva.empty());
  f.comenta = common::primeros(text("TxtConc").text(), 500);
  f.bod = bodega_;
  f.columnas = linea::kColumnasTrabajoCotizacion;
  const std::string cuentaIva = articulo_.puc_des.trimmed();

  agregando_ = true;
  const auto hecha = captura::adicionarLinea(
      *this, conexion_, [this] { return crearCabeza(); }, f, "", "", true);
  if (!hecha) {
    agregando_ = false;
    return;
  }
  const linea::Guardado& g = *hecha;
  Grid& grilla = grid("TABMOV");
  const int r = captura::filaNueva(grilla);
  grilla.setTextMatrix(r, 1, f.cod);
  grilla.setTextMatrix(r, 2, abrevia);
  grilla.setTextMatrix(r, 11, f.mon);
  grilla.setValue(r, 3, f.cantidad);
  grilla.setValue(r, 4, f.cosuni);
  grilla.setTextMatrix(r, 5, f.codiva);
  grilla.setValue(r, 6, f.poriva);
  grilla.setValue(r, 7, f.total);
  grilla.setTextMatrix(r, 8, f.comenta);
  grilla.setValue(r, 9, Decimal(g.idDet));
  grilla.setTextMatrix(r, 10, cuentaIva);
  grilla.setValue(r, 12, Decimal(f.inciva));
  grilla.setValue(r, 13, Decimal(0));
  grilla.setValue(r, 14, Decimal(0));
  TOTALIZAR_COMPROBANTE();
  limpiarLinea();
  agregando_ = false;
}

// The selected line: its row is the one a removal takes.
void FRMCOTIZA::MOSTRAR_DATOS_DETALLE() {
  if (agregando_ || cargando_) return;
  const Grid& g = grid("TABMOV");
  const int r = g.row();
  if (r <= 0 || r >= g.rows()) return;
  label("LblRow").setCaption(std::to_string(r));
  captura::nombreProducto(*this, conexion_, g.textMatrix(r, 1));
}

// The line's value off the first total of its currency; the totals grid
// names no currency, so a rebuild follows it.
void FRMCOTIZA::RESTAR_DE_TOTALES() {
  const Grid& lineas = grid("TABMOV");
  Grid& totales = grid("VSFlexTotal");
  const int r = std::atoi(label("LblRowEdit").caption().c_str());
  if (r <= 0 || r >= lineas.rows()) return;
  const std::string mon = common::cortar(lineas.textMatrix(r, 2), 5);
  for (int i = 1; i < totales.rows(); ++i) {
    if (common::cortar(totales.textMatrix(i, 1), 5) != mon) continue;
    const auto valor = Decimal::parse(totales.textMatrix(i, 2));
    if (!valor) return;
    const Decimal resto = *valor - lineas.value(r, 7);
    totales.setValue(i, 2, resto);
    if (resto.isZero()) totales.removeRow(i);
    return;
  }
}

// The selected line goes from the work rows, then from the grid; a stored
// one is deleted when the quotation is saved.
void FRMCOTIZA::ELIMINAR_REGISTRO_TABMOV() {
  Grid& g = grid("TABMOV");
  const std::string fila = label("LblRowEdit").caption();
  const int r = common::enBlanco(fila) ? 0 : std::atoi(fila.c_str());
  if (!captura::confirmarRetiro(r > 0 && r < g.rows())) return;
  RESTAR_DE_TOTALES();
  const long long idDet = g.value(r, 9).toInt64();
  const long long detId = g.value(r, 13).toInt64();
  try {
    linea::eliminar(conexion_, tmpId(), idDet);
  } catch (const data::DbError& e) {
    common::reportDbError("ELIMINAR-REGISTRO", e);
    TOTALIZAR_COMPROBANTE();
    return;
  }
  if (detId > 0) list("LstBorrar").addItem(std::to_string(detId));
  g.removeRow(r);
  // Taking the line's value off leaves its taxes in the totals: rebuilt.
  TOTALIZAR_COMPROBANTE();
}

// The totals the engine gives a quotation's capture, then the document's:
// the plain sum of every row it returns.
bool FRMCOTIZA::TOTALIZAR_COMPROBANTE(const char* metodo) {
  Grid& totales = grid("VSFlexTotal");
  totales.setRows(1);
  Decimal total;
  if (tmpId() != 0) {
    try {
      data::Recordset rs(conexion_, "CALL sp_totales_tmpven(?, ?, ?, 'I', 'P', 0, 0, 0)",
                         {linkageEmpresa().codigo.value(), fecha_ / 10000, tmpId()});
      total = captura::filasTotales(totales, rs, true, false);
    } catch (const data::DbError& e) {
      common::reportDbError(metodo, e);
      return false;
    }
  }
  const int fila = totales.rows();
  totales.setRows(fila + 1);
  totales.setTextMatrix(fila, 0, "TOTAL DOCUMENTO");
  totales.setValue(fila, 5, total);
  return true;
}

}  // namespace teskal::sales
