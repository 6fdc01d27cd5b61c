// Every table of the schema is placed: audited (its changes go to aud_log),
// or listed in db/migrations/tablas_sin_auditoria.txt as a work, reference or
// computed table with the reason (a module's tables too). A migration that adds a table fails here
// until its author places it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "db/tests/sql.h"

namespace {

using teskal::dbtest::Sql;

// The list's entries: a name, "YYYY" standing for a year's four digits and a
// final "*" for any ending; each with its reason.
std::map<std::string, std::string> listaSinAuditoria() {
  const char* raiz = std::getenv("TESKAL_DB_ROOT");
  std::ifstream f(std::string(raiz ? raiz : "db") + "/migrations/tablas_sin_auditoria.txt");
  std::map<std::string, std::string> lista;
  for (std::string linea; std::getline(f, linea);) {
    if (linea.empty() || linea[0] == '#') continue;
    std::istringstream in(linea);
    std::string nombre, razon;
    in >> nombre;
    std::getline(in >> std::ws, razon);
    lista[nombre] = razon;
  }
  return lista;
}

std::regex patron(const std::string& entrada) {
  std::string r;
  for (std::size_t i = 0; i < entrada.size(); ++i) {
    if (entrada.compare(i, 4, "YYYY") == 0) {
      r += "[0-9]{4}";
      i += 3;
    } else if (entrada[i] == '*') {
      r += ".*";
    } else {
      r += entrada[i] == '_' ? std::string("_") : std::string(1, entrada[i]);
    }
  }
  return std::regex(r);
}

class EsquemaAuditoria : public teskal::testing::DatabaseTest {
 protected:
  Sql sql{db().name()};
};

TEST_F(EsquemaAuditoria, EveryTableIsInAModuleAuditedOrListedWithItsReason) {
  ASSERT_EQ(sql.run("CALL sp_crear_tablas_anio(2024)"), 0u) << sql.error();
  const auto lista = listaSinAuditoria();
  ASSERT_FALSE(lista.empty()) << "no se leyó db/migrations/tablas_sin_auditoria.txt";
  std::map<std::string, int> usos;
  // Each entry's pattern made once, not once for every table it is tried on.
  std::map<std::string, std::regex> patrones;
  for (const auto& [entrada, razon] : lista) {
    EXPECT_FALSE(razon.empty()) << entrada << ": sin razón";
    usos[entrada] = 0;
    patrones.emplace(entrada, patron(entrada));
  }
  std::string sinLugar;
  // The schema's triggers read once, by its name: a subquery by each table
  // read every trigger of the schema again for each of its thousand tables.
  for (const auto& r :
       sql.rows("SELECT t.table_name, teskalf_modulo_tabla(t.table_name), IFNULL(a.n, 0) "
                "  FROM information_schema.tables t "
                "  LEFT JOIN (SELECT g.event_object_table AS tabla, COUNT(*) AS n "
                "               FROM information_schema.triggers g "
                "              WHERE g.event_object_schema = DATABASE() "
                "                AND g.trigger_name IN (CONCAT(g.event_object_table, '_aud_ai'), "
                "                    CONCAT(g.event_object_table, '_aud_au'), "
                "                    CONCAT(g.event_object_table, '_aud_ad')) "
                "              GROUP BY g.event_object_table) a ON a.tabla = t.table_name "
                " WHERE t.table_schema = DATABASE() AND t.table_type = 'BASE TABLE' "
                " ORDER BY t.table_name")) {
    const std::string& tabla = r[0];
    // A pattern ("tmp_*") may cover an audited table; a table named alone may not.
    bool listada = false, nombrada = false;
    for (auto& [entrada, n] : usos)
      if (std::regex_match(tabla, patrones.at(entrada))) {
        listada = true;
        nombrada = nombrada || entrada == tabla;
        ++n;
      }
    const bool auditada = r[2] == "3";
    EXPECT_FALSE(auditada && nombrada) << tabla << " está auditada y listada";
    if (!auditada && !listada) sinLugar += " " + tabla;
  }
  EXPECT_EQ(sinLugar, "") << "tablas sin auditoría y sin razón en la lista";
  for (const auto& [entrada, n] : usos) EXPECT_GT(n, 0) << entrada << " no nombra ninguna tabla";
}

// The rows a cascading key removes, which fire no trigger of their own, are
// logged by their parent's delete: a payroll novelty's lines and a line's
// incapacity go with their header, each named with it.
TEST_F(EsquemaAuditoria, RowsACascadeRemovesAreLoggedByTheirParentsDelete) {
  sql.rows(
      "INSERT INTO nom_cab_nov (empresa, nov_ano, nov_frecuencia, nov_periodo) "
      "VALUES (4, 2024, 'M', 1)");
  const std::string cab = sql.value("SELECT MAX(nov_id) FROM nom_cab_nov");
  sql.rows("INSERT INTO nom_det_nov (nov_id, dnov_empl, dnov_conc) VALUES (" + cab + ", 77, 1)");
  const std::string det = sql.value("SELECT MAX(dnov_id) FROM nom_det_nov");
  sql.rows(
      "INSERT INTO nom_det_incap (dnov_id, empresa, inc_empleado, inc_concepto, inc_tipo, "
      "inc_fecini, inc_fecfin, inc_dias, inc_frecuencia) VALUES (" +
      det + ", 4, 77, 1, 'EG', '2024-01-02', '2024-01-03', 2, 'M')");
  sql.rows("DELETE FROM aud_log");
  sql.rows("DELETE FROM nom_cab_nov WHERE nov_id = " + cab);
  EXPECT_EQ(sql.rows("SELECT empresa, evento, tabla, codigo, descripcion, tabla_padre, id_padre "
                     "FROM aud_log ORDER BY id"),
            (teskal::dbtest::Rows{{"4", "Eliminación", "nom_det_nov", det,
                                   "Borrado con nom_cab_nov " + cab, "nom_cab_nov", cab},
                                  {"4", "Eliminación", "nom_det_incap", det,
                                   "Borrado con nom_cab_nov " + cab, "nom_cab_nov", cab},
                                  {"4", "Eliminación", "nom_cab_nov", cab, "", "", "0"}}));
}

// A table audited without a wording of its own logs each row added, changed
// (naming the columns, not their values) and deleted; a year's side row names
// its header and takes the header's company; a side template altered later
// compares its new columns too.
TEST_F(EsquemaAuditoria, TablesAuditedByTheirKeyLogEachChange) {
  ASSERT_EQ(sql.run("CALL sp_crear_tablas_anio(2024)"), 0u) << sql.error();
  sql.rows("DELETE FROM aud_log");
  sql.rows("INSERT INTO fe_config (empresa) VALUES (7)");
  sql.rows("UPDATE fe_config SET fe_sw_pin = 'secreto' WHERE empresa = 7");
  sql.rows("UPDATE fe_config SET fe_sw_pin = 'secreto' WHERE empresa = 7");
  sql.rows("DELETE FROM fe_config WHERE empresa = 7");
  EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(CONCAT_WS('|', empresa, evento, codigo, descripcion) "
                      "ORDER BY id SEPARATOR ' / ') FROM aud_log WHERE tabla = 'fe_config'"),
            "7|Adición|7| / 7|Modificación|7|(cambió: fe_sw_pin) / 7|Eliminación|7|");
  sql.rows(
      "INSERT INTO movctb_cab_2024 (empresa, mov_tipo, mov_num, mov_fec) "
      "VALUES (3, 'CE', '9', '2024-05-02')");
  const std::string cab = sql.value("SELECT MAX(id) FROM movctb_cab_2024");
  sql.rows("INSERT INTO movctb_bas_2024 (mov_id, lmov_id, lbas_base, lbas_por) VALUES (" + cab +
           ", 41, 1000, 2.5)");
  ASSERT_EQ(sql.run("CALL sp_alterar_tablas_anio('movctb_bas_tpl', "
                    "'ADD COLUMN IF NOT EXISTS lbas_nota VARCHAR(20) NOT NULL DEFAULT \"\"')"),
            0u)
      << sql.error();
  sql.rows("UPDATE movctb_bas_2024 SET lbas_base = 2000, lbas_nota = 'x' WHERE lmov_id = 41");
  EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(CONCAT_WS('|', empresa, evento, codigo, descripcion, "
                      "tabla_padre, id_padre) ORDER BY id SEPARATOR ' / ') FROM aud_log "
                      "WHERE tabla = 'movctb_bas_2024'"),
            "3|Adición|" + cab + " 41||movctb_cab_2024|" + cab + " / 3|Modificación|" + cab +
                " 41|(cambió: lbas_base, lbas_nota)|movctb_cab_2024|" + cab);
}

}  // namespace
