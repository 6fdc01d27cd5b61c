#pragma once
// Rows of an inventory document in every table the document kernel names
// (common/documento/documento_inventario.h), for the desks' delete tests: each planted
// with its other columns at their defaults, then counted. And, for the
// writers' tests, a saved document voided and deleted through the kernel,
// its rows looked for in every table of the schema that could hold them.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "common/documento/documento_inventario.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"

namespace teskal::testing {

inline std::string tablaHija(const common::TablaHija& t, int anio) {
  return data::substituteYear(t.tabla, anio);
}

inline void sembrarFilasHijas(data::Connection& root, int anio, long long cabId) {
  root.execute("SET SESSION sql_mode = ''");
  for (const common::TablaHija& t : common::kTablasHijas)
    if (t.llave != common::Llave::CabId)
      root.execute("INSERT INTO " + tablaHija(t, anio) + " (cab_ano, cab_id) VALUES (?, ?)",
                   {static_cast<long long>(anio), cabId});
    else
      root.execute("INSERT INTO " + tablaHija(t, anio) + " (cab_id) VALUES (?)", {cabId});
  root.execute("SET SESSION sql_mode = DEFAULT");
}

// The tables still holding rows of the document.
inline std::vector<std::string> tablasConFilas(data::Connection& root, int anio, long long cabId) {
  std::vector<std::string> r;
  for (const common::TablaHija& t : common::kTablasHijas) {
    const std::string tabla = tablaHija(t, anio);
    data::Recordset rs =
        t.llave != common::Llave::CabId
            ? data::Recordset(root,
                              "SELECT COUNT(*) FROM " + tabla + " WHERE cab_ano = ? AND cab_id = ?",
                              {static_cast<long long>(anio), cabId})
            : data::Recordset(root, "SELECT COUNT(*) FROM " + tabla + " WHERE cab_id = ?", {cabId});
    if (rs.field(std::size_t{0}).int64() > 0) r.push_back(t.tabla);
  }
  return r;
}

// Every table of the inventory documents' family (movinv_) with a cab_id, as
// the schema has them for the year `anio`, but the count's own header and
// lines and the supplier's received electronic document (which stays when
// the purchase that took it goes). A table added later is in it.
inline std::vector<std::string> tablasHijasDelEsquema(data::Connection& root, int anio) {
  const std::set<std::string> noHijas = {data::yearTable("movinv_cab_", anio), "movinv_cab_fis",
                                         "movinv_det_fis", "movinv_cab_fe_prv"};
  std::vector<std::string> r;
  data::Recordset rs(root,
                     "SELECT DISTINCT TABLE_NAME FROM information_schema.COLUMNS WHERE "
                     "TABLE_SCHEMA = DATABASE() AND COLUMN_NAME = 'cab_id' AND TABLE_NAME LIKE "
                     "'movinv\\_%' AND TABLE_NAME NOT LIKE '%\\_tpl' ORDER BY TABLE_NAME");
  const std::string sufijo = "_" + std::to_string(anio);
  for (; !rs.eof(); rs.moveNext()) {
    const std::string t = rs.field(std::size_t{0}).str();
    const bool delAnio =
        t.size() > sufijo.size() && t.compare(t.size() - sufijo.size(), sufijo.size(), sufijo) == 0;
    if (!delAnio && t.find_last_of("0123456789") == t.size() - 1) continue;  // another year's
    if (!noHijas.count(t)) r.push_back(t);
  }
  return r;
}

// The tables of the schema still holding rows of the document `cabId`, with
// its header and the vouchers posted with its id.
inline std::vector<std::string> filasEnElEsquema(data::Connection& root, int anio,
                                                 long long cabId) {
  std::vector<std::string> r;
  const auto hay = [&](const std::string& sql, std::initializer_list<data::Value> v) {
    data::Recordset rs(root, sql, v);
    return rs.field(std::size_t{0}).int64() > 0;
  };
  for (const std::string& t : tablasHijasDelEsquema(root, anio)) {
    data::Recordset cols(root,
                         "SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                         "DATABASE() AND TABLE_NAME = ? AND COLUMN_NAME = 'cab_ano'",
                         {t});
    const bool porAnio = cols.field(std::size_t{0}).int64() > 0;
    if (porAnio ? hay("SELECT COUNT(*) FROM " + t + " WHERE cab_ano = ? AND cab_id = ?",
                      {static_cast<long long>(anio), cabId})
                : hay("SELECT COUNT(*) FROM " + t + " WHERE cab_id = ?", {cabId}))
      r.push_back(t);
  }
  const std::string cab = data::yearTable("movinv_cab_", anio);
  if (hay("SELECT COUNT(*) FROM " + cab + " WHERE cab_id = ?", {cabId})) r.push_back(cab);
  const std::string ctb = data::yearTable("movctb_cab_", anio);
  if (hay("SELECT COUNT(*) FROM " + ctb + " WHERE mov_origen_id = ?", {cabId})) r.push_back(ctb);
  return r;
}

// The document voided, then deleted, as the inventory desk does: its
// vouchers named by its type and number. The header's state after the void
// and the state of its vouchers (blank: none).
struct AnuladoYEliminado {
  std::string cabecera, comprobantes;
};
inline AnuladoYEliminado anularYEliminar(data::Connection& conn, std::uint32_t empresa, int anio,
                                         std::uint32_t cabId, const std::string& usuario) {
  common::DocumentoInventario d;
  d.empresa = empresa;
  d.anio = anio;
  d.id = cabId;
  d.usuario = usuario;
  d.porTipoYNumero = true;
  AnuladoYEliminado r;
  std::string paso;
  data::runUnitOfWork(conn, [&](data::Transaction& tx) { common::anularDocumento(tx, d, paso); });
  {
    data::Recordset rs(
        conn,
        "SELECT cab_estado FROM " + data::yearTable("movinv_cab_", anio) + " WHERE cab_id = ?",
        {cabId});
    if (!rs.eof()) r.cabecera = rs.field(std::size_t{0}).str();
  }
  {
    data::Recordset rs(conn,
                       "SELECT DISTINCT mov_estado FROM " + data::yearTable("movctb_cab_", anio) +
                           " WHERE mov_origen_id = ?",
                       {cabId});
    for (; !rs.eof(); rs.moveNext()) r.comprobantes += rs.field(std::size_t{0}).str();
  }
  data::runUnitOfWork(conn, [&](data::Transaction& tx) { common::eliminarDocumento(tx, d, paso); });
  return r;
}

// A sales document voided, then deleted, as the sales desk does (what it
// legalised given back, its voucher by its kind's origin). The header's state
// after the void and the state of its vouchers (blank: none).
inline AnuladoYEliminado anularYEliminarVenta(data::Connection& conn,
                                              const common::DocumentoVenta& d) {
  AnuladoYEliminado r;
  std::string paso;
  common::anularDocumento(conn, d, paso);
  {
    data::Recordset rs(
        conn,
        "SELECT cab_estado FROM " + data::yearTable("movinv_cab_", d.anio) + " WHERE cab_id = ?",
        {d.id});
    if (!rs.eof()) r.cabecera = rs.field(std::size_t{0}).str();
  }
  {
    data::Recordset rs(conn,
                       "SELECT DISTINCT mov_estado FROM " + data::yearTable("movctb_cab_", d.anio) +
                           " WHERE mov_origen_id = ?",
                       {d.id});
    for (; !rs.eof(); rs.moveNext()) r.comprobantes += rs.field(std::size_t{0}).str();
  }
  common::eliminarDocumento(conn, d, paso);
  return r;
}

}  // namespace teskal::testing
