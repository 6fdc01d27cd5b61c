/*
 * Deletes one master row and its dependent rows unless a yearly movement table names it. Three
 * constant tables drive this: kTablas says where each master lives and how its key is bound, kUsos
 * where movements name it, and kDependientes what goes with it. borrarMaestro converts the key,
 * opens a transaction, asks maestroEnUso, deletes the dependants and then the master, and commits
 * last. Table and column names in the SQL come from these constants, while keys, company and year
 * are bound as parameters.
 */
#include "common/maestro/borrar_maestro.h"

#include <algorithm>
#include <charconv>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
#include "platform/data/year.h"

namespace teskal::common {
namespace {

// Texto binds the code as given. Numero parses it first, so leading zeros do not count:
// "000000007" is bound as 7.
enum class Clave { Texto, Numero };

// The table of each master and how its key is compared.
struct Tabla {
  Maestro maestro;
  const char* tabla;
  const char* columna;
  Clave clave;
  bool porEmpresa;  // false: shared by every company
};
// Every Maestro needs a row here, or tablaDe throws. With porEmpresa true the table must have a
// column empresa, and the entries for that master in kUsos a header aliased c, because both names
// are appended to the SQL.
constexpr Tabla kTablas[] = {
    {Maestro::Tercero, "mae_terceros", "TER_NIT", Clave::Numero, false},
    {Maestro::Cuenta, "mae_puc", "puc_cod", Clave::Texto, true},
    {Maestro::Comprobante, "mae_comprobantes", "com_cod", Clave::Texto, true},
    {Maestro::Centro, "mae_centros", "cod", Clave::Texto, true},
    {Maestro::Sucursal, "mae_sucursales", "cod", Clave::Texto, true},
    {Maestro::Proyecto, "mae_proyectos", "cod", Clave::Texto, true},
    {Maestro::Bodega, "mae_bodegas", "cod", Clave::Numero, true},
    {Maestro::Zona, "mae_zonas", "cod", Clave::Texto, true},
    {Maestro::Familia, "mae_prod_fam", "cod", Clave::Texto, true},
    {Maestro::Grupo, "mae_prod_gru", "cod", Clave::Texto, true},
    {Maestro::Subgrupo, "mae_prod_sub", "cod", Clave::Texto, true},
    {Maestro::Producto, "mae_productos", "art_codigo", Clave::Texto, true},
    {Maestro::Iva, "mae_iva", "cod", Clave::Texto, true},
    {Maestro::Ico, "mae_ico", "cod", Clave::Texto, true},
    {Maestro::Instrumental, "mae_instrumental", "cod", Clave::Texto, true},
    {Maestro::EstadoProduccion, "mae_produccion_estados", "estp_cod", Clave::Numero, true},
    {Maestro::FormularioTributario, "mae_trib_cab", "trib_id", Clave::Numero, true},
    {Maestro::Tributo, "mae_tributos", "codigo", Clave::Texto, true},
};

// Rows deleted with their master, in this order: the table and its column
// holding the master's key; for a company's master, of the same company.
struct Dependiente {
  Maestro maestro;
  const char* tabla;
  const char* columna;
};
// A production state goes alone: its families, users and values stay, as
// do the products that name a tax, tariff or subgroup deleted.
constexpr Dependiente kDependientes[] = {
    {Maestro::Tercero, "tervinculo", "tvinc_terid"},
};

// Where the year movements name a master: the tables (YYYY for the year) with
// the header as "c", which carries the company, and the column naming it.
// Only years whose tables all exist are read.
struct Uso {
  Maestro maestro;
  const char* desde;
  const char* columna;
};
// anosCon reads the table prefixes out of this same text, here movinv_det and movinv_cab, so a
// table tied to a year must be written as prefix_YYYY.
constexpr const char* kInventario =
    "movinv_det_YYYY d JOIN movinv_cab_YYYY c ON c.cab_id = d.cab_id";
constexpr const char* kContable = "movctb_det_YYYY d JOIN movctb_cab_YYYY c ON c.id = d.mov_id";
// A master with no row here, such as Zona or Iva, is never found in use, and its delete goes
// ahead.
constexpr Uso kUsos[] = {
    {Maestro::Producto, kInventario, "d.det_cod"},
    {Maestro::Bodega, kInventario, "d.det_bod"},
    {Maestro::Comprobante, "movinv_cab_YYYY c", "c.cab_tip"},
    {Maestro::Tercero, "movinv_cab_YYYY c", "c.cab_nit"},
    // A line keeps its account as captured; the chart's key is it '0'-padded to 20.
    {Maestro::Cuenta, kContable, "RPAD(REPLACE(RTRIM(d.lmov_cta), ' ', '0'), 20, '0')"},
    {Maestro::Tercero, kContable, "d.lmov_ter"},
    {Maestro::Sucursal, kContable, "d.lmov_suc"},
    {Maestro::Centro, kContable, "d.lmov_cen"},
    {Maestro::Proyecto, kContable, "d.lmov_proy"},
    {Maestro::Comprobante, "movctb_cab_YYYY c", "c.mov_tipo"},
};

const Tabla& tablaDe(Maestro m) {
  for (const Tabla& t : kTablas)
    if (t.maestro == m) return t;
  throw std::logic_error("borrarMaestro: maestro sin tabla");
}

data::Value claveDe(const Tabla& t, std::string_view codigo) {
  if (t.clave == Clave::Texto) return data::Value(std::string(codigo));
  std::uint64_t n = 0;
  const auto* fin = codigo.data() + codigo.size();
  const auto r = std::from_chars(codigo.data(), fin, n);
  // The whole code must be digits. "7 OR 1=1" stops after the 7 and is refused, as are an empty
  // code, a sign and a number too big for 64 bits.
  if (r.ec != std::errc() || r.ptr != fin)
    throw data::DbError::client(0, "Código no numérico: " + std::string(codigo));
  return data::Value(n);
}

// The years for which every table the movements' FROM names exists.
std::vector<int> anosCon(data::Connection& conn, std::string_view desde) {
  static const std::regex plantilla("([a-z_]+)_YYYY");
  // A set, so a prefix named twice in the text is looked up once.
  std::set<std::string> prefijos;
  for (std::cregex_iterator i(desde.begin(), desde.end(), plantilla), e; i != e; ++i)
    prefijos.insert((*i)[1].str());
  std::vector<int> anos;
  bool primero = true;
  for (const std::string& prefijo : prefijos) {
    // The pattern is the prefix, an escaped underscore and four one-character wildcards, so it
    // asks for names such as movinv_cab_2024.
    data::Recordset rs(conn,
                       "SELECT table_name AS t FROM information_schema.tables "
                       "WHERE table_schema = DATABASE() AND table_name LIKE ?",
                       {prefijo + "\\_____"});
    std::vector<int> de;
    for (; !rs.eof(); rs.moveNext()) {
      const std::string t = rs["t"].str();
      // The underscores inside the prefix are wildcards to LIKE as well, so the exact prefix and
      // length are compared again here.
      if (t.size() != prefijo.size() + 5 || t.compare(0, prefijo.size(), prefijo) != 0) continue;
      int ano = 0;
      const auto* ini = t.data() + prefijo.size() + 1;
      const auto r = std::from_chars(ini, t.data() + t.size(), ano);
      // The four characters must all be digits: "20a4" stops at 20 and is dropped, and "0024"
      // falls below 1900.
      if (r.ec == std::errc() && r.ptr == t.data() + t.size() && ano >= 1900 && ano <= 9999)
        de.push_back(ano);
    }
    // The first prefix sets the list and later ones can only shorten it: lines for 2023 and 2024
    // with headers for 2024 leave 2024. The flag is needed because a first list that came out
    // empty must stay empty.
    if (primero) {
      anos = de;
      primero = false;
    } else {
      std::erase_if(anos, [&](int a) { return std::find(de.begin(), de.end(), a) == de.end(); });
    }
  }
  return anos;
}

}  // namespace

// Tries each use of the master in each year found in the schema and stops at the first hit. No
// year is passed in, so an account used in 2024 also counts as used when its 2025 row is to be
// deleted.
bool maestroEnUso(data::Connection& conn, Maestro maestro, std::uint32_t empresa,
                  std::string_view codigo) {
  const Tabla& t = tablaDe(maestro);
  const data::Value clave = claveDe(t, codigo);
  for (const Uso& u : kUsos) {
    if (u.maestro != maestro) continue;
    for (int ano : anosCon(conn, u.desde)) {
      // For a product in 2024 this ends as SELECT 1 FROM movinv_det_2024 d JOIN movinv_cab_2024 c
      // ... WHERE d.det_cod = ? AND c.empresa = ? LIMIT 1. The key marker comes first, so clave is
      // bound before empresa.
      std::string sql = "SELECT 1 FROM " + std::string(u.desde) + " WHERE " + u.columna + " = ?";
      if (t.porEmpresa) sql += " AND c.empresa = ?";
      sql += " LIMIT 1";
      data::Recordset rs;
      if (t.porEmpresa)
        rs.open(conn, data::substituteYear(sql, ano), {clave, data::Value(empresa)});
      else
        rs.open(conn, data::substituteYear(sql, ano), {clave});
      if (!rs.eof()) return true;
    }
  }
  return false;
}

Borrado borrarMaestro(data::Connection& conn, Maestro maestro, std::uint32_t empresa,
                      std::string_view codigo, int ano) {
  const Tabla& t = tablaDe(maestro);
  const data::Value clave = claveDe(t, codigo);
  // Opened before the usage check, so the check and the deletes run in one transaction. The key is
  // converted earlier, so a malformed code throws before any of this starts. Returning EnUso
  // leaves without a commit.
  data::Transaction tx(conn);
  if (maestroEnUso(conn, maestro, empresa, codigo)) return Borrado::EnUso;
  std::string donde = std::string(" WHERE ") + t.columna + " = ?";
  std::vector<data::Value> valores{clave};
  if (t.porEmpresa) {
    donde += " AND empresa = ?";
    valores.emplace_back(empresa);
  }
  // The chart holds an account once per year, so the year is part of its key. A caller that leaves
  // ano at its default of 0 matches only rows whose puc_ano is 0.
  if (maestro == Maestro::Cuenta) {
    donde += " AND puc_ano = ?";
    valores.emplace_back(ano);
  }
  for (const Dependiente& d : kDependientes) {
    if (d.maestro != maestro) continue;
    std::string sql = std::string("DELETE FROM ") + d.tabla + " WHERE " + d.columna + " = ?";
    if (t.porEmpresa) {
      sql += " AND empresa = ?";
      conn.execute(sql, {clave, data::Value(empresa)});
    } else {
      conn.execute(sql, {clave});
    }
  }
  // If this delete throws, the dependants removed above come back too, since nothing is committed
  // until the next statement.
  conn.execute(std::string("DELETE FROM ") + t.tabla + donde, valores);
  tx.commit();
  return Borrado::Borrado;
}

}  // namespace teskal::common
