// The product side of the search: products with their stock at a date (the
// database does the matching, the stock and the filter in one call), the
// warehouses holding one product, and the grid's pop-up with the stock by
// warehouse and the request for a product without stock.
#include <algorithm>
#include <map>
#include <utility>

#include "common/forms/open_form.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "lookups/seekform.h"
#include "lookups/seekform_celdas.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"

namespace teskal::lookups {

namespace {

// txtFecha read as a number: its digits, the last eight as yyyymmdd.
std::string fechaSaldo(const std::string& texto) {
  std::string digitos;
  for (char c : texto)
    if (c >= '0' && c <= '9') digitos += c;
  if (digitos.size() > 8) digitos.erase(0, digitos.size() - 8);
  digitos.insert(0, 8 - digitos.size(), '0');
  return digitos.substr(0, 4) + "/" + digitos.substr(4, 2) + "/" + digitos.substr(6, 2);
}

// The kinds of product a mode lists, for FIND_IN_SET; empty for every kind.
std::string tiposDe(std::string_view modo) {
  if (modo == "KT" || modo == "EQU") return "KT";
  if (modo == "MP" || modo == "PF" || modo == "FP") return std::string(modo);
  if (modo == "FPP") return "MP,FP";
  if (modo == "FPF") return "FP,PF";
  return {};
}

// A JSON array of texts, for sp_seekform_saldos.
std::string arregloJson(const std::vector<std::string>& textos) {
  std::string out = "[";
  for (const std::string& t : textos) {
    if (out.size() > 1) out += ',';
    out += '"';
    for (const char c : t) {
      if (c == '"' || c == '\\') {
        out += '\\';
        out += c;
      } else if (static_cast<unsigned char>(c) < 0x20) {
        static constexpr char kHex[] = "0123456789abcdef";
        out += "\\u00";
        out += kHex[(c >> 4) & 0xF];
        out += kHex[c & 0xF];
      } else {
        out += c;
      }
    }
    out += '"';
  }
  return out + "]";
}

// The product's columns, by position (art_codigo, art_nombre, art_fam,
// art_gru, art_sub, art_pre_vta1 lead both reads): a row of every match.
void llenarProducto(const data::Recordset& rs, forms::Grid& g, int fila) {
  g.setTextMatrix(fila, 0, celda(rs[1].str(), 255));
  g.setTextMatrix(fila, 1, celda(rs[0].str(), 30));
  g.setTextMatrix(fila, 2, celda(rs[2].str(), 20));
  g.setTextMatrix(fila, 3, celda(rs[3].str(), 20));
  g.setTextMatrix(fila, 4, celda(rs[4].str(), 20));
  g.setValue(fila, 5, numero(rs[5].str()).truncate(0));
}

void llenarSaldoFila(forms::Grid& g, int fila, const std::string& saldo,
                     const std::string& salbod) {
  g.setValue(fila, 6, numero(saldo));
  g.setTextMatrix(fila, 7, salbod);  // whole: every warehouse, however many
  g.setRowData(fila, 1);
}

}  // namespace

// Only products with stock: the database computes each match's stock to
// filter them, sending the rows in the column's order as it goes; they are
// read as they come and the first screen is drawn as soon as it is filled.
// Otherwise the products come in the column's order, a screenful first with
// its stock, then the rest; the stock of the others is read as the user
// reaches their rows (filaCambiada).
void SEEKFORM::MOSTRAR_ARTICULOS() {
  FECHA_SALDO = fechaSaldo(text("txtFecha").text());
  if (check("chkSaldos").value() == 1) {
    records::Text<100> texto;
    texto = text("TxtCod").text();
    const std::vector<data::Value> params{linkageEmpresa().codigo.value(),
                                          FECHA_SALDO.str(),
                                          MODO_BUSQUEDA.trimmed(),
                                          porCodigo() ? "C" : "N",
                                          std::string(1, TIPO_BUSQUEDA),
                                          texto.trimmed(),
                                          1};
    forms::Grid& tabla = grid("TABMOV");
    try {
      data::Recordset rs;
      rs.openForwardOnly(conexion_, "CALL sp_seekform_productos2023(?, ?, ?, ?, ?, ?, ?)", params);
      tabla.setRows(1);
      for (int fila = 1; !rs.eof(); ++fila, rs.moveNext()) {
        tabla.setRows(fila + 1);
        llenarProducto(rs, tabla, fila);
        llenarSaldoFila(tabla, fila, rs[6].str(), rs[7].str());
        if (fila == kPantalla) forms::drawNow(*this);
      }
    } catch (const data::DbError& e) {
      tabla.setRows(1);
      errorBusqueda("Busca Productos", e);
    }
    return;
  }
  // The first screen is read along the column's index, found without reading
  // every match; the rest, which may be most of the table, by the table's own
  // order, sorted once.
  const std::string campo = porCodigo() ? "art_codigo" : "art_nombre";
  const std::string columnas =
      "SELECT art_codigo, art_nombre, art_fam, art_gru, art_sub, art_pre_vta1 FROM mae_productos ";
  std::string sql = " WHERE empresa = ?";
  std::vector<data::Value> params{linkageEmpresa().codigo.value()};
  if (MODO_BUSQUEDA.trimmed() != "ART") {
    sql += " AND FIND_IN_SET(art_tipoprod, ?) > 0";
    params.emplace_back(tiposDe(MODO_BUSQUEDA.trimmed()));
  }
  if (auto p = patron(false)) {
    sql += " AND " + campo + kComo;
    params.emplace_back(*p);
  }
  const std::string orden = " ORDER BY " + campo + ", art_codigo";
  forms::Grid& tabla = grid("TABMOV");
  try {
    data::Recordset rs;
    rs.open(conexion_,
            columnas + "FORCE INDEX (" + (porCodigo() ? "PRIMARY" : "ix_mae_productos_nombre") +
                ")" + sql + orden + " LIMIT " + std::to_string(kPantalla),
            params);
    tabla.setRows(1 + static_cast<int>(rs.recordCount()));
    std::string ultimo, ultimoCodigo;
    for (int fila = 1; !rs.eof(); ++fila, rs.moveNext()) {
      llenarProducto(rs, tabla, fila);
      ultimo = rs[porCodigo() ? 0 : 1].str();
      ultimoCodigo = rs[0].str();
    }
    saldosVisibles(1, kPantalla);
    if (tabla.rows() - 1 < kPantalla) return;
    // The rest, after the last row shown, in the same order.
    params.emplace_back(ultimo);
    params.emplace_back(ultimo);
    params.emplace_back(ultimoCodigo);
    rs.open(conexion_,
            columnas + "FORCE INDEX (PRIMARY)" + sql + " AND (" + campo + " > ? OR (" + campo +
                " = ? AND art_codigo > ?))" + orden,
            params);
    const int primera = tabla.rows();
    tabla.setRows(primera + static_cast<int>(rs.recordCount()));
    for (int fila = primera; !rs.eof(); ++fila, rs.moveNext()) llenarProducto(rs, tabla, fila);
  } catch (const data::DbError& e) {
    tabla.setRows(1);
    errorBusqueda("Busca Productos", e);
  }
}

// The stock of the rows whose stock was not read yet (row data 0), in one
// call. Throws DbError.
void SEEKFORM::saldosVisibles(int desde, int hasta) {
  forms::Grid& tabla = grid("TABMOV");
  std::vector<int> filas;
  std::vector<std::string> codigos;
  for (int fila = std::max(desde, 1); fila <= std::min(hasta, tabla.rows() - 1); ++fila)
    if (tabla.rowData(fila) == 0) {
      filas.push_back(fila);
      codigos.push_back(tabla.textMatrix(fila, 1));
    }
  if (filas.empty()) return;
  std::map<std::string, std::pair<std::string, std::string>> saldos;
  data::Recordset rs(conexion_, "CALL sp_seekform_saldos(?, ?, ?)",
                     {linkageEmpresa().codigo.value(), FECHA_SALDO.str(), arregloJson(codigos)});
  for (; !rs.eof(); rs.moveNext())
    saldos[rs["det_cod"].str()] = {rs["saldo"].str(), rs["salbod"].str()};
  for (std::size_t i = 0; i < filas.size(); ++i) {
    const auto it = saldos.find(codigos[i]);
    if (it == saldos.end())
      llenarSaldoFila(tabla, filas[i], "0", "");
    else
      llenarSaldoFila(tabla, filas[i], it->second.first, it->second.second);
  }
}

// The warehouses where the caller's product has a positive stock in the
// year's movements, one row per warehouse code.
void SEEKFORM::MOSTRAR_BODEGAS_SALDO() {
  const bool codigo = porCodigo();
  const std::string campo = codigo ? "movinv_det_YYYY.det_bod" : "mae_bodegas.nombre";
  std::vector<data::Value> params{linkageEmpresa().codigo.value(),
                                  seekformEntradaOd().producto.str()};
  std::string sql =
      "SELECT movinv_det_YYYY.det_bod AS cod, mae_bodegas.nombre, "
      "SUM(movinv_det_YYYY.det_cantidad) AS saldo FROM movinv_det_YYYY "
      "INNER JOIN movinv_cab_YYYY ON movinv_det_YYYY.cab_id = movinv_cab_YYYY.cab_id "
      "LEFT JOIN mae_bodegas ON mae_bodegas.empresa = movinv_cab_YYYY.empresa "
      "AND mae_bodegas.cod = movinv_det_YYYY.det_bod "
      "LEFT JOIN mae_comprobantes ON mae_comprobantes.empresa = movinv_cab_YYYY.empresa "
      "AND mae_comprobantes.com_cod = movinv_cab_YYYY.cab_tip "
      "WHERE movinv_cab_YYYY.empresa = ? "
      "AND movinv_cab_YYYY.cab_estado IN ('Activo', 'Retorno', 'Factura') "
      "AND movinv_det_YYYY.det_de_remision = 0 "
      "AND movinv_det_YYYY.det_cod = ? AND (mae_comprobantes.com_inv = 1 OR "
      "mae_comprobantes.com_fac = 1 OR mae_comprobantes.com_rem = 1 OR "
      "mae_comprobantes.com_not = 1)";
  if (auto p = patron(false)) {
    sql += " AND " + campo + kComo;
    params.emplace_back(*p);
  }
  sql += " GROUP BY movinv_det_YYYY.det_bod, mae_bodegas.nombre HAVING saldo > 0 ORDER BY " +
         campo + (codigo ? "" : ", movinv_det_YYYY.det_bod");
  std::string anual;
  try {
    anual = data::substituteYear(sql, seekformEntrada().ano.str());
  } catch (const data::DbError& e) {
    forms::msgBox(e.description(), std::string(data::kErrorTitle), forms::mb::kCritical);
    return;
  }
  lkTextoCadena().texto = anual;
  leer("Busca Bodegas Saldo", anual, params,
       [](const data::Recordset& rs, forms::Grid& g, int fila) {
         records::Digits<14> cod;
         cod = numero(rs["cod"].str());
         g.setTextMatrix(fila, 0, celda(rs["nombre"].str(), 255));
         g.setValue(fila, 1, Decimal(static_cast<long long>(cod.value())));
         g.setValue(fila, 2, numero(rs["saldo"].str()));
       });
}

// The product of the current row, for the stock pop-up.
void SEEKFORM::llenarSaldo() {
  const forms::Grid& tabla = grid("TABMOV");
  const int fila = tabla.row();
  if (fila < 1 || fila >= tabla.rows()) return;
  LK_SEEKFORM_SALDO_T& saldo = lkSeekformSaldo();
  saldo.nombre = tabla.textMatrix(fila, 0);
  saldo.codigo = tabla.textMatrix(fila, 1);
  saldo.fecha = FECHA_SALDO;
}

void SEEKFORM::tablaMouseUp(forms::EventArgs& e) {
  if (!modoPopup() || e.button != forms::mouse::kRight) return;
  const forms::Grid& tabla = grid("TABMOV");
  if (tabla.row() < 1 || tabla.row() >= tabla.rows()) return;
  llenarSaldo();
  popupMenu("PopUpSaldo");
}

void SEEKFORM::verSaldo() { call("FRMVERSALDO"); }

void SEEKFORM::crearEvento() {
  const forms::Grid& tabla = grid("TABMOV");
  const int fila = tabla.row();
  if (fila < 1 || fila >= tabla.rows()) return;
  LINKAGE_EVENTOS_T& evento = linkageEventos();
  evento.tipo = "Buscar";
  evento.tabla = "Productos";
  evento.codigo = tabla.textMatrix(fila, 1);
  evento.evento = "Producto solicitado sin existencias o insuficiente";
  common::callForm(*this, "NOTEFORM", "NOTEFORM.dll");
}

}  // namespace teskal::lookups
