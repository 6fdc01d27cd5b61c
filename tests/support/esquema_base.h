#pragma once
// A database's make-up as tests compare two of them: one the driver's keeper
// or a dump made, against one migrated or built here.
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/recordset.h"

namespace teskal::testing {

// What a suite relies on in the database @base, its own name taken out: tables,
// columns, keys, routines with their definers, triggers, views, grants, and the
// rows each table starts with (the reference data, the migrations' record):
// how many, and with `filas` what they hold.
inline std::vector<std::string> esquemaDe(data::Connection& c, const std::string& base,
                                          bool filas = false) {
  using data::Recordset;
  c.execute("SET @base = ?", {base});
  std::vector<std::string> todo;
  auto leer = [&](const std::string& sql) {
    for (Recordset r(c, sql); !r.eof(); r.moveNext()) {
      std::string fila;
      for (std::size_t i = 0; i < r.fieldCount(); ++i) fila += r.field(i).str() + "|";
      todo.push_back(fila);
    }
  };
  leer(
      "SELECT table_name, table_type, engine, table_collation, create_options, table_comment "
      "FROM information_schema.tables WHERE table_schema = @base ORDER BY 1");
  leer(
      "SELECT table_name, column_name, ordinal_position, column_type, is_nullable, "
      "column_default, extra, collation_name FROM information_schema.columns "
      "WHERE table_schema = @base ORDER BY 1, 3");
  leer(
      "SELECT table_name, index_name, seq_in_index, column_name, non_unique "
      "FROM information_schema.statistics WHERE table_schema = @base ORDER BY 1, 2, 3");
  leer(
      "SELECT table_name, constraint_name, referenced_table_name, update_rule, delete_rule "
      "FROM information_schema.referential_constraints WHERE constraint_schema = @base "
      "ORDER BY 1, 2");
  leer(
      "SELECT routine_name, routine_type, definer, security_type, sql_mode, "
      "MD5(routine_definition) FROM information_schema.routines WHERE routine_schema = @base "
      "ORDER BY 1, 2");
  leer(
      "SELECT trigger_name, event_object_table, action_timing, event_manipulation, definer, "
      "sql_mode, MD5(action_statement) FROM information_schema.triggers "
      "WHERE event_object_schema = @base ORDER BY 1");
  leer(
      "SELECT table_name, definer, security_type, "
      "REPLACE(view_definition, CONCAT('`', @base, '`.'), '') FROM information_schema.views "
      "WHERE table_schema = @base ORDER BY 1");
  leer(
      "SELECT 'base', user, host FROM mysql.db WHERE db = @base UNION ALL "
      "SELECT 'tabla', user, table_name FROM mysql.tables_priv WHERE db = @base UNION ALL "
      "SELECT 'rutina', user, routine_name FROM mysql.procs_priv WHERE db = @base");
  std::vector<std::string> tablas;
  for (Recordset r(c,
                   "SELECT table_name FROM information_schema.tables WHERE "
                   "table_schema = @base AND table_type = 'BASE TABLE' ORDER BY 1");
       !r.eof(); r.moveNext())
    tablas.push_back(r.field(0).str());
  for (const auto& t : tablas) {
    // The rows' sum of checksums leaves out the invisible row ids, which two
    // writers of the same rows may number in another order.
    std::string suma;
    // The login's secret is drawn anew for each database: only its count is alike.
    if (filas && t != "sys_ingreso_secreto") {
      std::string columnas;
      for (Recordset k(c,
                       "SELECT column_name FROM information_schema.columns WHERE table_schema = "
                       "@base AND table_name = ? AND extra NOT LIKE '%INVISIBLE%' "
                       "ORDER BY ordinal_position",
                       {t});
           !k.eof(); k.moveNext())
        // An audit row is dated by the server's real clock, not the day the
        // demo is written for: two writers of the same rows date them apart.
        if (t != "aud_log" || k.field(0).str() != "fecha")
          columnas += ", IFNULL(QUOTE(`" + k.field(0).str() + "`), 'NULL')";
      suma = ", SUM(CRC32(CONCAT_WS('|'" + columnas + ")))";
    }
    Recordset n(c, "SELECT CONCAT_WS(' ', COUNT(*)" + suma + ") FROM `" + base + "`.`" + t + "`");
    todo.push_back(t + " " + n.field(0).str());
  }
  return todo;
}

}  // namespace teskal::testing
