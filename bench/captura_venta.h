#pragma once
// The capture the sale document save benches (invoice, delivery note) lay
// down before each save: stock lines of 2 units at 100 plus VAT, cost 50,
// from warehouse 1; and its lines as the form hands them to the save (the
// credit note's are the same).
#include <string>
#include <vector>

#include "common/text/text_routines.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/value.h"
#include "platform/records/decimal.h"
#include "sales/documento/documento_venta_grabar.h"

namespace teskal::bench {

// A capture of `lineas` lines for module `modulo` and voucher type `tipo`,
// dated `fecha` (yyyymmdd); its id.
inline long long capturaVenta(data::Connection& c, const char* modulo, const char* tipo, int fecha,
                              int lineas) {
  c.execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_fecha, "
      "tmp_nit) VALUES (1, ?, 'bench', ?, ?, 900123)",
      {modulo, tipo, common::textoFecha(fecha)});
  const long long id = static_cast<long long>(c.lastIdentity());
  std::vector<data::Value> filas;
  for (int i = 0; i < lineas; ++i)
    for (data::Value v : {data::Value(id), data::Value("P1"), data::Value(1), data::Value(2),
                          data::Value(50), data::Value(100), data::Value(100), data::Value(200),
                          data::Value("19"), data::Value(19), data::Value(1), data::Value(200)})
      filas.push_back(std::move(v));
  c.insertRows("tmp_detalle_inv",
               {"tmp_id", "tmp_cod", "tmp_bod", "tmp_cantidad", "tmp_cosuni", "tmp_total",
                "tmp_valoru", "tmp_valort", "tmp_codiva", "tmp_poriva", "tmp_inv", "tmp_baseimp"},
               filas);
  return id;
}

// One such line as the form hands it to the save, without its work row.
inline sales::grabar::Linea lineaVenta() {
  sales::grabar::Linea l;
  l.cod = "P1";
  l.bod = 1;
  l.cantidad = Decimal(2);
  l.cosuni = Decimal(50);
  l.total = Decimal(100);
  l.valoru = Decimal(100);
  l.valort = Decimal(200);
  l.codiva = "19";
  l.poriva = Decimal(19);
  l.inv = 1;
  l.baseimp = Decimal(200);
  return l;
}

// The lines of capture `tmpId` as the form gives them, each with its work row.
inline std::vector<sales::grabar::Linea> lineasCapturadas(data::Connection& c, long long tmpId) {
  std::vector<sales::grabar::Linea> lineas;
  data::Recordset rs(c, "SELECT tmp_id_det FROM tmp_detalle_inv WHERE tmp_id = ? ORDER BY 1",
                     {tmpId});
  for (; !rs.eof(); rs.moveNext()) {
    lineas.push_back(lineaVenta());
    lineas.back().idTmp = rs[0].int64();
  }
  return lineas;
}

}  // namespace teskal::bench
