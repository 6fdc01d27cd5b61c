// The product side of the search: products with their stock at a date (the
// database does the matching, the stock and the filter in one call), the
// warehouses holding one product, and the grid's pop-up with the stock by
// warehouse and the request for a product without stock.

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

// The product's columns, by position (art_codigo, art_nombre, art_fam,
// art_gru, art_sub, art_pre_vta1 lead the procedure's row): a row of every match.
void llenarProducto(const data::Recordset& rs, forms::Grid& g, int fila) {
  g.setTextMatrix(fila, 0, celda(rs[1].str(), 255));
  g.setTextMatrix(fila, 1, celda(rs[0].str(), 30));
  g.setTextMatrix(fila, 2, celda(rs[2].str(), 20));
  g.setTextMatrix(fila, 3, celda(rs[3].str(), 20));
  g.setTextMatrix(fila, 4, celda(rs[4].str(), 20));
  g.setValue(fila, 5, numero(rs[5].str()).truncate(0));
}

}  // namespace

// The database matches, computes the stock and filters on it in one call;
// every row it returns is shown, read as it comes, and the first screen is
// drawn as soon as it is filled.
void SEEKFORM::MOSTRAR_ARTICULOS() {
  FECHA_SALDO = fechaSaldo(text("txtFecha").text());
  records::Text<100> texto;
  texto = text("TxtCod").text();
  const std::vector<data::Value> params{linkageEmpresa().codigo.value(),
                                        FECHA_SALDO.str(),
                                        MODO_BUSQUEDA.trimmed(),
                                        porCodigo() ? "C" : "N",
                                        std::string(1, TIPO_BUSQUEDA),
                                        texto.trimmed(),
                                        check("chkSaldos").value() == 1 ? 1 : 0};
  forms::Grid& tabla = grid("TABMOV");
  try {
    data::Recordset rs;
    rs.openForwardOnly(conexion_, "CALL sp_seekform_productos2023(?, ?, ?, ?, ?, ?, ?)", params);
    tabla.setRows(1);
    for (int fila = 1; !rs.eof(); ++fila, rs.moveNext()) {
      tabla.setRows(fila + 1);
      llenarProducto(rs, tabla, fila);
      tabla.setValue(fila, 6, numero(rs[6].str()));
      tabla.setTextMatrix(fila, 7, rs[7].str());  // the procedure cuts it to 512 characters
      if (fila == kPantalla) forms::drawNow(*this);
    }
  } catch (const data::DbError& e) {
    tabla.setRows(1);
    errorBusqueda("Busca Productos", e);
  }
}

// The warehouses where the caller's product has a positive stock in the
// year's movements: one row per warehouse code, or per warehouse name with
// the name option (warehouses sharing a name are one row, their stocks added).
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
  sql += " GROUP BY " + campo + " HAVING saldo > 0 ORDER BY " + campo;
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

// The product of the current row, for the stock pop-up: whichever row it is,
// the heading row too.
void SEEKFORM::llenarSaldo() {
  const forms::Grid& tabla = grid("TABMOV");
  const int fila = tabla.row();
  LK_SEEKFORM_SALDO_T& saldo = lkSeekformSaldo();
  saldo.nombre = tabla.textMatrix(fila, 0);
  saldo.codigo = tabla.textMatrix(fila, 1);
  saldo.fecha = FECHA_SALDO;
}

void SEEKFORM::tablaMouseUp(forms::EventArgs& e) {
  if (!modoPopup() || e.button != forms::mouse::kRight) return;
  llenarSaldo();
  popupMenu("PopUpSaldo");
}

void SEEKFORM::verSaldo() { call("FRMVERSALDO"); }

void SEEKFORM::crearEvento() {
  const forms::Grid& tabla = grid("TABMOV");
  const int fila = tabla.row();
  LINKAGE_EVENTOS_T& evento = linkageEventos();
  evento.tipo = "Buscar";
  evento.tabla = "Productos";
  evento.codigo = tabla.textMatrix(fila, 1);
  evento.evento = "Producto solicitado sin existencias o insuficiente";
  // What the called form answers, or that it could not open, is not looked at.
  call("NOTEFORM", "NOTEFORM.dll");
}

}  // namespace teskal::lookups
