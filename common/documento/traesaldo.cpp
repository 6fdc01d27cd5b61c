#include "common/documento/traesaldo.h"

#include <string>

#include "common/validacion/validacion.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"

using teskal::Decimal;
using teskal::data::Connection;
using teskal::data::DbError;
using teskal::data::Recordset;
using teskal::data::Value;
using teskal::records::Digits;
using teskal::records::Num;
using teskal::records::Text;

namespace {

// Saved lines, counted as the stock card counts them: documents in force
// ("Activo", "Retorno", and a delivery note taken into an invoice, "Factura",
// which counts whole), but for an invoice's lines of goods a delivery note
// took out: the stock is what left the warehouse and did not come back.
// The product's lines are read first, along their (product, warehouse) key:
// a year that grew fast since the server counted it (a production run's
// hundreds of lines a posting) otherwise let the server start from the
// headers and read every line of every document.
const char* const kGuardados =
    "SELECT STRAIGHT_JOIN IFNULL(SUM(movinv_det_AAAA.det_cantidad), 0) AS saldo, "
    "IFNULL(SUM(movinv_det_AAAA.det_total), 0) AS costo, "
    "IFNULL(SUM(movinv_det_AAAA.det_desc_val), 0) AS descuento "
    "FROM movinv_det_AAAA "
    "JOIN movinv_cab_AAAA ON movinv_cab_AAAA.cab_id = movinv_det_AAAA.cab_id "
    "LEFT JOIN mae_comprobantes ON mae_comprobantes.empresa = movinv_cab_AAAA.empresa "
    "AND mae_comprobantes.com_cod = movinv_cab_AAAA.cab_tip "
    "WHERE (mae_comprobantes.com_inv = 1 OR mae_comprobantes.com_fac = 1 "
    "OR mae_comprobantes.com_rem = 1 OR mae_comprobantes.com_not = 1) "
    "AND movinv_cab_AAAA.empresa = ? "
    "AND movinv_cab_AAAA.cab_estado IN ('Activo', 'Retorno', 'Factura') "
    "AND movinv_det_AAAA.det_de_remision = 0 "
    "AND movinv_det_AAAA.det_cod = ? AND movinv_det_AAAA.det_bod = ? "
    "AND movinv_cab_AAAA.cab_fec <= ? AND movinv_det_AAAA.det_id <> ?";

// Today's captures, one row per capture kept summed by the lines' triggers
// (tmp_existencias_captura): the quantity cut to two decimals and the
// discount as a magnitude per line, as the lines are counted. "Today" is the
// server's day; the captures dated the cut-off day count too, so a document
// dated another day sees its own unsaved lines.
const char* const kCapturas =
    "SELECT com_inv, com_rem, com_fac, com_inv_tip_doc, k.cantidad, k.total, k.descuento "
    "FROM tmp_existencias_captura k "
    "JOIN tmp_cabeza ON tmp_cabeza.tmp_id = k.tmp_id "
    "LEFT JOIN mae_comprobantes ON mae_comprobantes.empresa = tmp_cabeza.tmp_empresa "
    "AND mae_comprobantes.com_cod = tmp_cabeza.tmp_comp "
    "WHERE (com_inv = 1 OR com_fac = 1 OR com_rem = 1 OR com_not = 1) "
    "AND mae_comprobantes.empresa = ? AND k.tmp_bod = ? AND k.tmp_cod = ? "
    "AND (tmp_fecha = CURDATE() OR tmp_fecha = ?)";

// A value as a signed field of N digits, 2 of them decimals, holds it: cut to
// two decimals, low-order digits kept.
template <std::size_t N>
Decimal campo(const Decimal& d) {
  Num<N, 2> f;
  f = d;
  return f.value();
}

std::int64_t centavos(const Decimal& d) { return d.mul(Decimal(100), 0).toInt64(); }

}  // namespace

std::optional<DbError> TRAESALDO(Connection& conexion, const Digits<9>& empresa,
                                 const Digits<8>& fecha, const Text<20>& producto,
                                 const Digits<4>& bodega, Num<16, 2>& saldo, Num<16, 2>& costo,
                                 Digits<16>& cosuni, const Digits<11>& excluir, Text<1>& hay) {
  saldo = 0;
  costo = 0;
  cosuni.clear();
  hay = "N";
  const std::string f = fecha.str();
  std::string guardados;
  try {
    guardados = teskal::data::substituteYear(kGuardados, f.substr(0, 4));
  } catch (const DbError&) {
    return std::nullopt;  // no such year, so no movement tables
  }

  const Value corte = Value::date(f.substr(0, 4) + "/" + f.substr(4, 2) + "/" + f.substr(6, 2));
  Decimal s, c, descuento, cantidadHoy, costoHoy;
  try {
    {
      Recordset rs(conexion, guardados,
                   {empresa.value(), producto.str(), bodega.value(), corte, excluir.value()});
      s = campo<16>(rs["saldo"].decimal());
      c = campo<16>(rs["costo"].decimal());
      descuento = campo<14>(rs["descuento"].decimal()).abs();
    }
    Recordset rs(conexion, kCapturas, {empresa.value(), bodega.value(), producto.str(), corte});
    for (; !rs.eof(); rs.moveNext()) {
      Decimal cantidad = campo<14>(rs["cantidad"].decimal());
      Decimal total = campo<16>(rs["total"].decimal());
      const Decimal desc = campo<16>(rs["descuento"].decimal());
      const bool salida =
          (rs["com_inv"].int64() == 1 && Text<10>(rs["com_inv_tip_doc"].str()) == "Salida") ||
          rs["com_fac"].int64() == 1 || rs["com_rem"].int64() == 1;
      if (salida) {
        cantidad = -cantidad;
        total = -total;
      }
      cantidadHoy = campo<14>(cantidadHoy + cantidad);
      costoHoy = campo<16>(costoHoy + total - desc);
    }
  } catch (const DbError& e) {
    if (e.status() == teskal::data::kStatusTableMissing) return std::nullopt;
    return e;
  }

  const Decimal balance = s + cantidadHoy;
  if (balance.isZero()) return std::nullopt;
  const Decimal total = c - descuento + costoHoy;
  const __int128 unitario =
      static_cast<__int128>(centavos(total.abs())) * 100 / centavos(balance.abs());
  saldo = balance;
  costo = total;
  teskal::common::detail::setImplied(
      cosuni, Decimal::fromScaled(static_cast<std::int64_t>(unitario), 2), 2);
  hay = "S";
  return std::nullopt;
}
