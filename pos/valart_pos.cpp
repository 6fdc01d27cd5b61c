/*
 * Asks sp_datos_art for one product and turns its row into the fixed-width record the point of
 * sale works with. Two small helpers convert the columns, one for text and one for numbers kept as
 * digits with an implied decimal point. The row is gathered in a local record and handed over at
 * the end, so a read that throws halfway leaves the caller's record and code as they were.
 */
#include "pos/valart_pos.h"

#include <string>

#include "common/validacion/validacion.h"
#include "platform/data/recordset.h"

namespace teskal::pos {

namespace {

template <std::size_t N>
void texto(data::Recordset& rs, records::Text<N>& campo, const char* columna) {
  campo = rs[columna].str();
}

// The digits carry no decimal point: with two decimals a rate of 19 is kept as 1900. The count
// given here must match the one the field's readers assume.
template <std::size_t N>
void numero(data::Recordset& rs, records::Digits<N>& campo, const char* columna,
            int decimales = 0) {
  common::detail::setImplied(campo, rs[columna].decimal(), decimales);
}

}  // namespace

// The callers' mode is read by nothing: every mode asks the same one row.
void VALART(const records::Text<3>& /*modo*/, data::Connection& conexion,
            const records::Digits<9>& empresa, int anio, records::Text<20>& codigo,
            ProductoPos& registro, records::Text<1>& valido, common::Mensaje& mensaje) {
  // A connection of its own per call, as every check routine.
  data::Connection propia;
  // The query runs on propia, not on the connection passed in. It is declared before the
  // recordset, so the recordset is destroyed first.
  common::detail::abrirPropia(propia, conexion);
  data::Recordset rs(propia, "CALL sp_datos_art(?, ?, ?)",
                     {static_cast<long long>(empresa.value()), anio, codigo.str()});
  if (rs.eof()) {
    // The flag is written here and nowhere else: a found product does not set "S", so the caller
    // must set it before the call.
    valido = "N";
    mensaje = "** No Existe el código de producto dado **";
    return;
  }
  ProductoPos r;
  texto(rs, r.art_nombre, "art_nombre");
  numero(rs, r.art_controlex, "art_controlex");
  numero(rs, r.art_serie, "art_serie");
  numero(rs, r.art_lote, "art_lote");
  numero(rs, r.art_sobremedidas, "art_sobremedidas");
  texto(rs, r.art_iva, "art_iva");
  numero(rs, r.por, "por", 2);
  texto(rs, r.puc_des, "puc_des");
  numero(rs, r.art_inc_iva, "art_inc_iva");
  numero(rs, r.art_costo, "art_costo", 2);
  numero(rs, r.costo_promedio, "costo_promedio", 2);
  numero(rs, r.art_pre_vta1, "art_pre_vta1", 2);
  numero(rs, r.art_pre_vta2, "art_pre_vta2", 2);
  numero(rs, r.art_pre_vta3, "art_pre_vta3", 2);
  numero(rs, r.art_pre_vta4, "art_pre_vta4", 2);
  numero(rs, r.art_pre_vta5, "art_pre_vta5", 2);
  numero(rs, r.art_pre_vta6, "art_pre_vta6", 2);
  numero(rs, r.art_bloq_can, "art_bloq_can");
  numero(rs, r.art_bloq_pre, "art_bloq_pre");
  texto(rs, r.puc_gen, "puc_gen");
  texto(rs, r.puc_des_rs, "puc_des_rs");
  texto(rs, r.puc_compra, "puc_compra");
  texto(rs, r.puc_cdev, "puc_cdev");
  texto(rs, r.puc_cdes, "puc_cdes");
  texto(rs, r.puc_ret_renta, "puc_ret_renta");
  numero(rs, r.puc_por_rrta, "puc_por_rrta", 2);
  texto(rs, r.puc_ret_iva, "puc_ret_iva");
  numero(rs, r.puc_por_riva, "puc_por_riva", 2);
  texto(rs, r.puc_ret_ica, "puc_ret_ica");
  // Four decimals, as this rate can need more than two: 0.966 is kept as 9660.
  numero(rs, r.puc_por_rica, "puc_por_rica", 4);
  numero(rs, r.puc_tope_rrta, "puc_tope_rrta", 2);
  texto(rs, r.puc_ingreso, "puc_ingreso");
  texto(rs, r.puc_vdev, "puc_vdev");
  texto(rs, r.puc_vdes, "puc_vdes");
  texto(rs, r.puc_inv, "puc_inv");
  texto(rs, r.puc_cos, "puc_cos");
  texto(rs, r.puc_ant_renta, "puc_ant_renta");
  numero(rs, r.puc_por_arta, "puc_por_arta", 2);
  texto(rs, r.puc_ant_iva, "puc_ant_iva");
  numero(rs, r.puc_por_aiva, "puc_por_aiva", 2);
  texto(rs, r.puc_ant_ica, "puc_ant_ica");
  numero(rs, r.puc_por_aica, "puc_por_aica", 4);
  numero(rs, r.puc_tope_arta, "puc_tope_arta", 2);
  texto(rs, r.puc_ret_iva_rs, "puc_ret_iva_rs");
  numero(rs, r.puc_por_rivars, "puc_por_rivars", 2);
  // A scanned barcode is replaced by the product's own code, as "7701" by "A1".
  codigo = rs["art_codigo"].str();
  registro = r;
}

}  // namespace teskal::pos
