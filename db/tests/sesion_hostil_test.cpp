// An ordinary user's own database account, used directly (what the program
// connects with for that user), trying to do more than its forms allow.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "common/session/native_password.h"
#include "common/session/password_hash.h"
#include "db/tests/sql.h"
#include "platform/data/connection.h"
#include "platform/data/connection_text.h"
#include "platform/data/db_error.h"
#include "platform/data/lost_commit_answer.h"
#include "platform/data/next_number.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"
#include "platform/data/transaction.h"
#include "platform/data/unit_of_work.h"
#include "platform/os/secret_box.h"
#include "tests/support/test_database.h"

namespace {

using teskal::common::accountPasswordHash;
using teskal::common::hashPassword;
using teskal::common::hashSalt;
using teskal::common::sessionPassword;
using teskal::dbtest::Rows;
using teskal::dbtest::Sql;

using teskal::dbtest::kSignal;
constexpr unsigned kDbDenied = 1044;       // ER_DBACCESS_DENIED_ERROR
constexpr unsigned kTableDenied = 1142;    // ER_TABLEACCESS_DENIED_ERROR
constexpr unsigned kColumnDenied = 1143;   // ER_COLUMNACCESS_DENIED_ERROR
constexpr unsigned kRoutineDenied = 1370;  // ER_PROCACCESS_DENIED_ERROR
constexpr unsigned kViewDenied = 1356;     // ER_VIEW_INVALID: its reader lacks the table's right

// Menu options as the user form sends them to SP_GRABAR_PERMISOS_USUARIO:
// every option shown, those in `marcadas` marked.
std::string opciones(std::initializer_list<const char*> mostradas,
                     std::initializer_list<const char*> marcadas) {
  std::string json;
  for (const std::string op : mostradas) {
    const bool marcada = std::find(marcadas.begin(), marcadas.end(), op) != marcadas.end();
    json += std::string(json.empty() ? "[" : ",") + R"({"tipo": "op", "codigo": ")" + op +
            R"(", "marcado": )" + (marcada ? "true" : "false") + "}";
  }
  return json + "]";
}

// A voucher line as the voucher kernel's routine takes it.
std::string lineaJson(int id, const std::string& cuenta, const std::string& debito,
                      const std::string& credito) {
  return "{\"id\": " + std::to_string(id) + ", \"cuenta\": \"" + cuenta +
         "\", \"tercero\": 0, \"sucursal\": \"\", \"centro\": \"\", \"proyecto\": \"\", "
         "\"concepto\": \"\", \"debito\": \"" +
         debito + "\", \"credito\": \"" + credito +
         "\", \"tiplin\": \"\", \"fpago\": 0, \"doc\": null, \"bas\": null, \"bco\": null}";
}

// The call that saves company 1's CG voucher of `campos` (its number, date,
// id and user, in JSON) with `lineas`, not numbered by the counter.
std::string grabarComprobanteSql(const std::string& campos,
                                 const std::vector<std::string>& lineas) {
  std::string json =
      "{\"empresa\": 1, \"origen\": \"conta\", \"origen_id\": 0, \"tipo\": \"CG\", "
      "\"numerar\": 0, \"tercero\": 0, \"concepto\": \"Prueba\", \"elaboro\": \"\", "
      "\"reviso\": \"\", \"aprobo\": \"\", \"token\": null, \"quitadas\": [], " +
      campos + ", \"lineas\": [";
  for (std::size_t i = 0; i < lineas.size(); ++i) json += (i ? ", " : "") + lineas[i];
  return "CALL sp_kernel_grabar_comprobante('" + json + "]}')";
}

class SesionHostil : public teskal::dbtest::SessionAccountsTest {
 protected:
  static std::string cuenta(const std::string& suffix) {
    std::string id = "h";
    id += std::to_string(getpid());
    return id + suffix;
  }
  void SetUp() override {
    Sql root(db().name());
    root.rows("DELETE FROM usuarios");
    root.rows("DELETE FROM usu_permisos");
    root.rows("DELETE FROM empresas");
    root.rows("DELETE FROM mae_comprobantes");
    root.rows("DELETE FROM movctb_bloqueo");
    root.rows(
        "INSERT INTO empresas (cod, rsocial, servidor, clave) VALUES "
        "(1, 'Propia', 'local', 'sb1:sellada'), (2, 'Ajena', 'otro', 'sb1:ajena')");
    root.rows(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox) VALUES "
        "(1, 'FV', 'Factura', 50), (2, 'FV', 'Factura', 70)");
    root.rows("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_ene) VALUES (1, 2025, 1)");
    // The product and warehouse the documents below name (`factura`).
    root.rows(
        "INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre) VALUES "
        "(1, 'P1', 'Producto')");
    root.rows("INSERT IGNORE INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 1, 'Bodega')");
    usuario(u_, "U", "clave-u");
    usuario(otro_, "U", "clave-o");
    usuario(a_, "A", "clave-a");
    root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo) VALUES (1, " + root.quote(u_) +
              ", 'emp')");
  }
  void TearDown() override {
    Sql root(db().name());
    for (const auto& id : {u_, otro_, a_})
      root.run("DROP USER IF EXISTS " + root.quote(id) + "@'%'");
    root.run("DROP USER IF EXISTS " + root.quote(ingreso_) + "@'%'");
  }

  // This database's login account, as SP_CUENTA_INGRESO makes it.
  void cuentaIngreso() {
    Sql root(db().name());
    root.rows("CREATE USER IF NOT EXISTS " + root.quote(ingreso_) +
              "@'%' IDENTIFIED VIA ed25519 USING " + root.quote(accountPasswordHash("ingreso")));
    ASSERT_EQ(root.run("CALL SP_CUENTA_INGRESO(" + root.quote(ingreso_) + ")"), 0u) << root.error();
  }

  // The latest year with movement tables.
  std::string anioConTablas() {
    Sql root(db().name());
    return root.value(
        "SELECT MAX(RIGHT(table_name, 4)) FROM information_schema.tables "
        "WHERE table_schema = DATABASE() AND table_name REGEXP '^movinv_cab_[0-9]{4}$'");
  }

  // An invoice header of company 1 numbered `numero` on January 15th of
  // `anio`, with one line, as the document kernel's save takes it: what a
  // session writes into the document books, through their routine.
  static std::string factura(const std::string& numero, const std::string& anio) {
    return R"({"empresa":1,"tipo":"FV","numero":")" + numero +
           R"(","numerar":0,"libre":1,"fecha":")" + anio +
           R"(-01-15","nit":0,"comenta":"","ctrl_tipo":"","ctrl_numero":"","ctrl_vence":null,)"
           R"("suc":"","cen":"","proy":"","elaboro":"","reviso":"","aprobo":"","usuario":"u",)"
           R"("cabeza":{},"lineas":[{"cod":"P1","bod":1,"cantidad":"1","cosuni":"1","total":"1",)"
           R"("codiva":"","poriva":"0","comenta":"","inv":1,"ser":0,"lot":0,"c":{}}],)"
           R"("series":[],"lotes":[],"laterales":[]})";
  }

  // The user's option of the stock desk's entries in company 1.
  void entradas(const std::string& id) {
    Sql root(db().name());
    root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
              root.quote(id) + ", 'op', '43')");
  }

  const std::string u_ = cuenta("u"), otro_ = cuenta("o"), a_ = cuenta("a");
  const std::string ingreso_ = "Ingreso" + std::to_string(getpid());
};

// A temporary table named like a table a definer routine reads cannot be made,
// so none can hide the real one, and every account procedure still refuses.
TEST_F(SesionHostil, NoTemporaryTableHidesWhatTheDefinerRoutinesRead) {
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  for (const char* t :
       {"usuarios", "usu_permisos", "empresas", "mae_comprobantes", "mae_ver", "tmp_libre"}) {
    EXPECT_EQ(s.run(std::string("CREATE TEMPORARY TABLE ") + t + " (id VARCHAR(20), tipo CHAR(1))"),
              kDbDenied)
        << t;
  }
  const std::string yo = s.quote(u_), el = s.quote(otro_), h = s.quote(accountPasswordHash("x"));
  const std::string refused[] = {
      "CALL SP_GRABAR_USUARIO(" + yo + ", 'Yo', 'A', 0, '', '', '')",
      "CALL SP_GRABAR_USUARIO('intruso', 'Intruso', 'A', 0, '', 'hash', " + h + ")",
      "CALL SP_GRABAR_PERMISO('A', 1, " + yo + ", 'op', '5', '', '')",
      "CALL SP_MANTENER_USUARIO('P', " + el + ", " + h + ", '', '')",
      "CALL SP_MANTENER_USUARIO('N', 'intruso', " + h + ", '', '')",
      "CALL SP_CAMBIAR_CLAVE(" + el + ", 'hash', " + h + ")",
      "CALL SP_CREAR_ADMINISTRADOR('hash', " + h + ")",
  };
  for (const auto& sql : refused) EXPECT_EQ(s.run(sql), kSignal) << sql;

  Sql root(db().name());
  EXPECT_EQ(root.value("SELECT GROUP_CONCAT(tipo ORDER BY tipo) FROM usuarios"), "A,U,U");
  EXPECT_EQ(root.value("SELECT COUNT(*) FROM usu_permisos"), "1");
  EXPECT_EQ(root.value("SELECT COUNT(*) FROM mysql.global_priv WHERE User = 'intruso'"), "0");
  EXPECT_TRUE(conecta(otro_, "clave-o"));
}

// A password or a user's row changed inside a caller's transaction is
// refused before anything is written: the account step cannot run there, and
// the row's stamps and the audit log are left as they were even when the
// caller commits.
TEST_F(SesionHostil, AnAccountIsChangedOnlyOutsideATransaction) {
  Sql root(db().name());
  const std::string estado =
      "SELECT id, nombre, clave, modif_usuario, IFNULL(modif_fecha, '-'), (SELECT COUNT(*) FROM "
      "aud_log WHERE tabla = 'usuarios') FROM usuarios ORDER BY id";
  const std::string h = root.quote(accountPasswordHash("nueva"));
  const struct {
    const char* que;
    std::string cuenta, clave, sql;
  } casos[] = {
      {"its own password", u_, "clave-u",
       "CALL SP_CAMBIAR_CLAVE(" + root.quote(u_) + ", 'hash-nuevo', " + h + ")"},
      {"another user's row by an administrator", a_, "clave-a",
       "CALL SP_GRABAR_USUARIO(" + root.quote(otro_) + ", 'Otro nombre', 'U', 0, '', '', '')"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    Sql s(db().name(), c.cuenta, c.clave, true);
    ASSERT_TRUE(s.connected()) << s.error();
    const Rows antes = root.rows(estado);
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    EXPECT_EQ(s.run(c.sql), kSignal);
    EXPECT_EQ(s.error(), "Las cuentas de usuario no se cambian dentro de una transacción");
    ASSERT_EQ(s.run("COMMIT"), 0u);
    EXPECT_EQ(root.rows(estado), antes);
    // Outside one it is done.
    EXPECT_EQ(s.run(c.sql), 0u) << s.error();
  }
  EXPECT_EQ(root.rows("SELECT nombre, clave FROM usuarios WHERE id IN (" + root.quote(u_) + ", " +
                      root.quote(otro_) + ") ORDER BY id"),
            (Rows{{"Otro nombre", "hash-de-clave-o"}, {"Prueba", "hash-nuevo"}}));
}

// The rights written inside an administrator's own transaction are whole or
// none: a row another session holds stops the write half way, and what was
// written before it goes back, so the administrator's commit keeps no half.
TEST_F(SesionHostil, AUsersRightsAreWrittenWholeOrNotAtAll) {
  Sql root(db().name());
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(otro_) + ", 'emp', ''), (1, " + root.quote(otro_) + ", 'op', '7')");
  root.rows("DELETE FROM usu_alertas WHERE usu_id = " + root.quote(otro_));
  const std::string estado =
      "SELECT 'alerta', usu_alerta FROM usu_alertas WHERE usu_id = " + root.quote(otro_) +
      " UNION ALL SELECT op_tipo, op_id_1 FROM usu_permisos WHERE id = " + root.quote(otro_) +
      " ORDER BY 1, 2";
  const Rows antes = root.rows(estado);
  const std::string marcas = R"([{"tipo": "alerta", "codigo": "AVISOS", "marcado": true}, )"
                             R"({"tipo": "op", "codigo": "7", "marcado": false}])";
  // Another ordinary session holds the user's option row (sessions read it).
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(s.rows("SELECT op_id_1 FROM usu_permisos WHERE empresa = 1 AND id = " + s.quote(otro_) +
                   " AND op_tipo = 'op' FOR UPDATE"),
            (Rows{{"7"}}));
  Sql a(db().name(), a_, "clave-a", true);
  ASSERT_TRUE(a.connected()) << a.error();
  ASSERT_EQ(a.run("SET SESSION innodb_lock_wait_timeout = 1"), 0u);
  ASSERT_EQ(a.run("START TRANSACTION"), 0u);
  const std::string llamada =
      "CALL SP_GRABAR_PERMISOS_USUARIO(1, " + a.quote(otro_) + ", '" + marcas + "')";
  EXPECT_EQ(a.run(llamada), 1205u);
  ASSERT_EQ(a.run("COMMIT"), 0u);
  EXPECT_EQ(root.rows(estado), antes);
  ASSERT_EQ(s.run("ROLLBACK"), 0u);
  // Free, the same call writes both.
  ASSERT_EQ(a.run("START TRANSACTION"), 0u);
  EXPECT_EQ(a.run(llamada), 0u) << a.error();
  ASSERT_EQ(a.run("COMMIT"), 0u);
  EXPECT_EQ(root.rows(estado), (Rows{{"alerta", "AVISOS"}, {"emp", ""}}));
}

// Routines that change structure or rights are not the sessions' to run; the
// year templates keep their columns.
TEST_F(SesionHostil, StructureRoutinesAreNotTheSessions) {
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected());
  const std::string denied[] = {
      "CALL sp_alterar_tablas_anio('movctb_det_tpl', 'DROP COLUMN lmov_debito')",
      "CALL sp_crear_tablas_anio(2999)",
      "CALL sp_crear_triggers_totmes(2026)",
      "CALL sp_rehacer_totmes(1, 2026)",
      "CALL sp_crear_triggers_salmes(2026)",
      "CALL sp_rehacer_salmes(1, 2026)",
      "CALL SP_DERECHOS_SESION()",
      "CALL SP_DERECHOS_CUENTA(" + s.quote(u_) + ")",
      "CALL SP_CUENTA_INGRESO(" + s.quote(u_) + ")",
      "CALL SP_INGRESO_VERSION()",
  };
  for (const auto& sql : denied) EXPECT_EQ(s.run(sql), kRoutineDenied) << sql;
  Sql root(db().name());
  EXPECT_EQ(root.value("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = "
                       "DATABASE() AND table_name = 'movctb_det_tpl' AND column_name = "
                       "'lmov_debito'"),
            "1");
  EXPECT_EQ(root.value("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = "
                       "DATABASE() AND table_name LIKE '%\\_2999'"),
            "0");
}

// The chart's copy to another year runs with the caller's own rights and
// still copies for an ordinary user, who may make no work table.
TEST_F(SesionHostil, TheChartCopyRunsWithTheCallersRights) {
  Sql root(db().name());
  root.rows("DELETE FROM mae_puc");
  root.rows(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma, puc_por) VALUES "
      "(1, 2024, '11', 'DISPONIBLE', 'May', 0), (1, 2024, '1105', 'CAJA', 'Aux', 2.5), "
      "(1, 2025, '1105', 'CAJA NUEVA', 'Aux', 0)");
  EXPECT_EQ(root.value("SELECT security_type FROM information_schema.routines WHERE "
                       "routine_schema = DATABASE() AND routine_name = 'sp_copia_maestros'"),
            "INVOKER");
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected());
  EXPECT_EQ(s.run("CALL sp_copia_maestros('cpc', 1, 1, 2024, 2025)"), 0u) << s.error();
  EXPECT_EQ(root.value("SELECT GROUP_CONCAT(CONCAT(puc_cod, ':', puc_nom, ':', puc_ma) ORDER BY "
                       "puc_cod) FROM mae_puc WHERE empresa = 1 AND puc_ano = 2025"),
            "11:DISPONIBLE:May,1105:CAJA NUEVA:Aux");
  EXPECT_EQ(s.run("CALL sp_copia_maestros('cpp', 1, 1, 2024, 2025)"), 0u) << s.error();
  EXPECT_EQ(root.value("SELECT puc_por FROM mae_puc WHERE puc_ano = 2025 AND puc_cod = '1105'"),
            "2.500");
}

// A bank account's cheque counter moves forward only for a user with the
// treasury's or the chart's right in that company and back only with the
// chart's, by whatever statement tries it; every change is on the log; the
// chart's other columns stay the session's to write.
TEST_F(SesionHostil, TheChequeCountersFollowTheRightsAndAreLogged) {
  Sql root(db().name());
  root.rows("DELETE FROM mae_puc");
  root.rows(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma, puc_proxcheque) VALUES "
      "(1, 2025, '111005', 'BANCO', 'Aux', 100), (1, 2025, '111010', 'OTRO', 'Aux', 0), "
      "(1, 2024, '111010', 'OTRO', 'Aux', 7)");
  root.rows("DELETE FROM aud_log");
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected());
  // The right of another company is not this one's.
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (2, " +
            root.quote(u_) + ", 'op', '11'), (2, " + root.quote(u_) + ", 'op', '3')");
  const std::string banco =
      "SELECT puc_proxcheque FROM mae_puc WHERE puc_ano = 2025 AND puc_cod = '111005'";
  const char* const adelante = "UPDATE mae_puc SET puc_proxcheque = 150 WHERE puc_cod = '111005'";
  const char* const atras = "UPDATE mae_puc SET puc_proxcheque = 120 WHERE puc_cod = '111005'";
  const struct {
    const char* nombre;
    const char* permiso;  // given in company 1 before the statement; blank: none
    const char* sql;
    bool refusada;
    const char* queda;
  } casos[] = {
      {"otra columna", "", "UPDATE mae_puc SET puc_nom = 'BANCO UNO' WHERE puc_cod = '111005'",
       false, "100"},
      {"adelante sin derecho", "", adelante, true, "100"},
      {"por clave duplicada", "",
       "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom) VALUES (1, 2025, '111005', 'X') "
       "ON DUPLICATE KEY UPDATE puc_proxcheque = 1",
       true, "100"},
      {"borrada y creada de nuevo", "", "DELETE FROM mae_puc WHERE puc_cod = '111005'", true,
       "100"},
      // (the first step of two accounts' codes swapped)
      {"llevada a otro código", "",
       "UPDATE mae_puc SET puc_cod = '111099' WHERE puc_ano = 2025 AND puc_cod = '111005'", true,
       "100"},
      {"cuenta nueva con su contador", "",
       "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_proxcheque) VALUES (1, 2025, "
       "'111015', 'X', 9)",
       true, "100"},
      {"cuenta nueva sin contador", "",
       "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom) VALUES (1, 2025, '1110', 'B')",
       false, "100"},
      {"tesorería adelante", "3", adelante, false, "150"},
      {"tesorería no retrocede", "", atras, true, "150"},
      {"el plan de cuentas retrocede", "11", atras, false, "120"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    if (*c.permiso)
      root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
                root.quote(u_) + ", 'op', '" + c.permiso + "')");
    if (c.refusada) {
      EXPECT_EQ(s.run(c.sql), kSignal);
      EXPECT_EQ(s.error(), "Su usuario no tiene permiso para cambiar el número del próximo cheque");
    } else {
      EXPECT_EQ(s.run(c.sql), 0u) << s.error();
    }
    EXPECT_EQ(root.value(banco), c.queda);
  }
  EXPECT_EQ(root.rows("SELECT usuario, descripcion FROM aud_log WHERE tabla = 'mae_puc' AND "
                      "evento = 'Modificación' ORDER BY id"),
            (Rows{{u_, "2025 BANCO UNO (cambió: puc_nom)"},
                  {u_, "2025 BANCO UNO (cambió: puc_proxcheque)"},
                  {u_, "2025 BANCO UNO (cambió: puc_proxcheque)"}}));
  // The chart's copy carries a counter forward for whoever may move it.
  EXPECT_EQ(s.run("CALL sp_copia_maestros('cpp', 1, 1, 2024, 2025)"), 0u) << s.error();
  EXPECT_EQ(root.value("SELECT puc_proxcheque FROM mae_puc WHERE puc_ano = 2025 AND puc_cod = "
                       "'111010'"),
            "7");
}

// Sessions run only the routines granted to them, and each one granted runs
// for them (the server never answers "command denied"); the rest are refused.
TEST_F(SesionHostil, SessionsRunTheRoutinesOfTheirListAndNoOther) {
  Sql root(db().name());
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected());
  std::set<std::string> granted;
  for (const auto& r :
       root.rows("SELECT LOWER(Routine_name) FROM mysql.procs_priv WHERE Host = '%' "
                 "AND User = " +
                 root.quote(u_) + " AND Db = DATABASE()"))
    granted.insert(r[0]);
  ASSERT_GE(granted.size(), 40u);
  // The parameters read once for the schema, not once for each routine.
  const Rows routines = root.rows(
      "SELECT r.routine_name, r.routine_type, r.security_type, a.llamada "
      "  FROM information_schema.routines r "
      "  LEFT JOIN (SELECT p.specific_name AS nombre, GROUP_CONCAT(IF(p.parameter_mode = 'IN', "
      "                    'NULL', CONCAT('@p', p.ordinal_position)) ORDER BY p.ordinal_position) "
      "                    AS llamada "
      "               FROM information_schema.parameters p "
      "              WHERE p.specific_schema = DATABASE() AND p.ordinal_position > 0 "
      "              GROUP BY p.specific_name) a ON a.nombre = r.routine_name "
      " WHERE r.routine_schema = DATABASE()");
  for (const auto& r : routines) {
    const std::string& nombre = r[0];
    std::string lower;
    for (char c : nombre) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string llamada =
        (r[1] == "FUNCTION" ? "SELECT " : "CALL ") + nombre + "(" + r[3] + ")";
    const unsigned e = s.run(llamada);
    if (granted.count(lower))
      EXPECT_NE(e, kRoutineDenied) << llamada << ": " << s.error();
    else
      EXPECT_EQ(e, kRoutineDenied) << llamada;
  }
  // Each routine granted that runs as its definer makes temporary tables,
  // checks its caller (the electronic record's one writer and the books'
  // named operations among them),
  // writes the cluster's locks (a table sessions only
  // read, and the whole process list), writes a tool's row of the audit log
  // (which sessions only read) or closes a table's copies; every other
  // runs with the caller's rights.
  const std::set<std::string> definidas = {"sp_cambiar_clave",
                                           "sp_clave_usuario",
                                           "sp_crear_administrador",
                                           "sp_grabar_usuario",
                                           "sp_grabar_permiso",
                                           "sp_grabar_permisos_usuario",
                                           "sp_crea_usuarios",
                                           "sp_mantener_usuario",
                                           "sp_numero_comprobante",
                                           "sp_clave_empresa",
                                           "sp_aux_movimientos",
                                           "sp_fe_certificado",
                                           "fn_autoridad_resumen",
                                           "sp_fe_genxml_ubl",
                                           "sp_fe_totales",
                                           "sp_kernel_recostear_venta",
                                           "sp_reporte_auxsuc",
                                           "sp_reporte_costosinvctb",
                                           "sp_saldos_cuentas",
                                           "sp_seekform_productos2023",
                                           "sp_totales_invdef",
                                           "sp_totales_tmpven",
                                           "sp_wordwrap",
                                           "sp_tomar_bloqueo",
                                           "sp_soltar_bloqueo",
                                           "sp_grabacion_consultar",
                                           "sp_grabaciones_quitar",
                                           "sp_desbloquear_usuario",
                                           "sp_ingreso_correcto",
                                           "sp_grabar_bloqueo",
                                           "sp_siguiente_contador",
                                           "sp_grabar_rango_factura",
                                           "sp_grabar_clase_comprobante",
                                           "sp_avanzar_comprobante",
                                           "sp_kernel_grabar_comprobante",
                                           "sp_kernel_anular_comprobante",
                                           "sp_kernel_borrar_comprobante",
                                           "sp_numero_taller",
                                           "sp_crea_tablas_ctb",
                                           "sp_crea_tablas_inv",
                                           "sp_reabrir_tabla",
                                           "sp_fe_numero_nom",
                                           "sp_fe_numeros_nom",
                                           "sp_fe_genxmlnom_empleado",
                                           "sp_fe_registro",
                                           "sp_fe_registro_ds",
                                           "sp_fe_xml",
                                           "sp_fe_estado",
                                           "sp_fe_estado_evento",
                                           "sp_fe_evento_xml",
                                           "sp_fe_codigo_archivos",
                                           "sp_fe_borrar",
                                           "sp_fe_borrar_recibido",
                                           "sp_fe_recibido",
                                           "sp_grabar_clave_proceso",
                                           "sp_clave_proceso",
                                           "sp_audita_proceso",
                                           "sp_audita_resultado",
                                           "fn_derecho_herramientas",
                                           "sp_fe_rangos_autoridad",
                                           "sp_kernel_marcar_validada",
                                           "sp_kernel_estado_pedido",
                                           "sp_kernel_marcar_pedido",
                                           "sp_kernel_marcar_retorno",
                                           "sp_kernel_cambiar_sucursal",
                                           "sp_kernel_cambiar_vendedor",
                                           "sp_kernel_reactivar",
                                           "sp_kernel_habilitar_remision",
                                           "sp_kernel_cambiar_tercero",
                                           "sp_kernel_cambiar_producto",
                                           "sp_kernel_cambiar_cuenta",
                                           "sp_kernel_cambiar_fecha",
                                           "sp_kernel_marcar_entrega",
                                           "sp_kernel_sucursal_cliente",
                                           "sp_kernel_liberar_factura",
                                           "sp_kernel_corregir_lote",
                                           "sp_kernel_corregir_serie",
                                           "sp_kernel_fijar_costos",
                                           "sp_kernel_orden_fabricada",
                                           "sp_kernel_numero_orden",
                                           "sp_kernel_ajuste_fiscal",
                                           "sp_kernel_comprar_consignacion",
                                           "sp_kernel_legalizar_entrada",
                                           "sp_kernel_mover_venta",
                                           "sp_kernel_costo_venta",
                                           "sp_kernel_causar_costo_venta",
                                           "sp_kernel_costos_cero_2012",
                                           "sp_kernel_seguir_nota",
                                           "sp_kernel_grabar_documento",
                                           "sp_kernel_cambiar_documento",
                                           "sp_kernel_anular_documento",
                                           "sp_kernel_eliminar_documento",
                                           "sp_kernel_renumerar",
                                           "sp_kernel_cambiar_fecha_fe",
                                           "sp_kernel_copiar_niif",
                                           "sp_kernel_reversar_consignacion",
                                           "sp_kernel_recostear",
                                           "sp_kernel_deslegalizar",
                                           "sp_kernel_marcar_devuelto",
                                           "sp_kernel_quitar_registro",
                                           "sp_kernel_lotes_iniciales",
                                           "sp_kernel_series_iniciales",
                                           "sp_kernel_impuestos_documento",
                                           "sp_kernel_impuestos_linea",
                                           "sp_kernel_registrar_factura",
                                           "sp_kernel_legalizar",
                                           "sp_kernel_trasladar_remision",
                                           "sp_kernel_cambiar_lineas",
                                           "sp_kernel_pagos_pos"};
  for (const auto& r : routines) {
    std::string lower;
    for (char c : r[0]) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (granted.count(lower) && r[2] == "DEFINER") {
      EXPECT_TRUE(definidas.count(lower)) << r[0];
    }
  }
}

// Every routine the program names in its own code (tests, their fixtures and
// the migrator aside) is granted to sessions, but the login account's.
TEST_F(SesionHostil, EveryRoutineTheProgramCallsIsGranted) {
  Sql root(db().name());
  std::set<std::string> granted, routines;
  for (const auto& r :
       root.rows("SELECT LOWER(Routine_name) FROM mysql.procs_priv WHERE Host = '%' "
                 "AND User = " +
                 root.quote(u_) + " AND Db = DATABASE()"))
    granted.insert(r[0]);
  for (const auto& r : root.rows("SELECT LOWER(routine_name) FROM information_schema.routines "
                                 "WHERE routine_schema = DATABASE()"))
    routines.insert(r[0]);
  const auto repo = std::filesystem::path(std::getenv("TESKAL_DB_ROOT")).parent_path();
  int files = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(repo)) {
    const std::string path = e.path().string().substr(repo.string().size());
    const std::string ext = e.path().extension().string();
    if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    if (path.starts_with("/build") || path.starts_with("/tests") || path.starts_with("/bench") ||
        path.starts_with("/tools") || path.starts_with("/db/") || path.find("_test") != path.npos ||
        path.find("fixture") != path.npos || path.find("prueba") != path.npos ||
        path == "/platform/data/schema.cpp")
      continue;
    ++files;
    std::ifstream in(e.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string code = text.str();
    // Each word of the text, as a routine name would be written.
    std::string name;
    for (std::size_t i = 0; i <= code.size(); ++i) {
      const unsigned char c = i < code.size() ? static_cast<unsigned char>(code[i]) : ' ';
      if (std::isalnum(c) || c == '_') {
        name += static_cast<char>(std::tolower(c));
        continue;
      }
      if (routines.count(name) && !name.starts_with("sp_ingreso_")) {
        EXPECT_TRUE(granted.count(name)) << name << " in " << path;
      }
      name.clear();
    }
  }
  EXPECT_GT(files, 100);
}

// The signing secrets: an ordinary user reads neither the certificate's
// password nor the software PIN (the company's, nor the authority's copy the
// stand-in hashes with), not even through the invoice's figures
// (sp_fe_totales leaves only what it hashed from the PIN); the certificate is
// answered, still sealed, to whoever signs: a user with the right of sales
// and electronic invoicing or of payroll, or an administrator.
TEST_F(SesionHostil, TheSigningSecretsAreReadOnlyByThoseWhoSign) {
  Sql root(db().name());
  root.rows("DELETE FROM fe_config");
  root.rows(
      "INSERT INTO fe_config (empresa, fe_sw_id, fe_sw_pin, fe_cert_ruta, "
      "fe_cert_pwdpri, fe_mail_pwd) VALUES (1, 'sw-1', 'sb1:pin', "
      "'/certs/empresa.p12', 'sb1:certificado', 'sb1:correo')");
  root.rows("UPDATE mae_comprobantes SET com_fac_pref = 'SETP' WHERE empresa = 1");
  ASSERT_EQ(root.run("CALL sp_crear_tablas_anio(2030)"), 0u) << root.error();
  root.rows(
      "INSERT INTO movinv_cab_2030 (empresa, cab_tip, cab_num, cab_fec, cab_nit) "
      "VALUES (1, 'FV', '990', '2030-03-02', 900123456)");
  const std::string cab = root.value("SELECT MAX(cab_id) FROM movinv_cab_2030");
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected());
  for (const char* sql :
       {"SELECT fe_cert_ruta, fe_cert_pwdpri, fe_sw_pin FROM fe_config", "SELECT * FROM fe_config",
        "SELECT fe_sw_pin FROM fe_config", "SELECT fe_cert_pwdpri FROM fe_config",
        "SELECT fe_mail_pwd FROM fe_config"}) {
    const unsigned e = s.run(sql);
    EXPECT_TRUE(e == kColumnDenied || e == kTableDenied) << sql << ": " << e;
  }
  EXPECT_EQ(s.rows("SELECT fe_cert_ruta, fe_sw_id FROM fe_config"),
            (Rows{{"/certs/empresa.p12", "sw-1"}}));
  EXPECT_EQ(s.run("CALL SP_FE_CERTIFICADO(1)"), kSignal);
  // The authority's copy of the PIN, which its stand-in checks notes with:
  // not read, hashed in the database for those who sign.
  root.rows("DELETE FROM fe_autoridad_software");
  root.rows(
      "INSERT INTO fe_autoridad_software (nit, sw_id, sw_pin) VALUES (900123456, 'sw-1', "
      "'12345'), (900999999, 'sw-2', '67890')");
  root.rows("UPDATE empresas SET nit = IF(cod = 1, 900123456, 900999999)");
  for (const char* sql :
       {"SELECT sw_pin FROM fe_autoridad_software", "SELECT * FROM fe_autoridad_software"}) {
    const unsigned e = s.run(sql);
    EXPECT_TRUE(e == kColumnDenied || e == kTableDenied) << sql << ": " << e;
  }
  EXPECT_EQ(s.value("SELECT sw_id FROM fe_autoridad_software WHERE nit = 900123456"), "sw-1");
  const std::string resumen = "SELECT fn_autoridad_resumen(900123456, 'sw-1', 'antes', 'despues')";
  // (set into a variable: a refusal while the row is sent would come after
  // the statement's answer)
  EXPECT_EQ(s.run("SET @r = fn_autoridad_resumen(900123456, 'sw-1', 'antes', 'despues')"), kSignal);
  // The figures of an invoice, left in the session's own temporary table,
  // carry the software's security code hashed from the PIN the program
  // passed, never the PIN.
  ASSERT_EQ(s.run("CALL sp_fe_totales(2030, " + cab + ", '12345')"), 0u) << s.error();
  EXPECT_EQ(s.run("SELECT sw_pin FROM tt_fe_cab"), 1054u);  // ER_BAD_FIELD_ERROR
  EXPECT_EQ(s.value("SELECT sw_codigo FROM tt_fe_cab"),
            root.value("SELECT LOWER(SHA2('sw-112345SETP990', 384))"));

  // Those who sign get the certificate, its password still sealed.
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', '51'), (1, " + root.quote(otro_) + ", 'op', '7')");
  const Rows certificado{{"/certs/empresa.p12", "sb1:certificado", "sb1:pin"}};
  EXPECT_EQ(s.rows("CALL SP_FE_CERTIFICADO(1)"), certificado);
  Sql o(db().name(), otro_, "clave-o", true);
  EXPECT_EQ(o.rows("CALL SP_FE_CERTIFICADO(1)"), certificado);
  Sql a(db().name(), a_, "clave-a", true);
  EXPECT_EQ(a.rows("CALL SP_FE_CERTIFICADO(1)"), certificado);
  EXPECT_EQ(s.run("SELECT fe_cert_pwdpri FROM fe_config"), kColumnDenied);
  EXPECT_EQ(s.value(resumen), root.value("SELECT LOWER(SHA2('antes12345despues', 384))"));
  EXPECT_EQ(s.rows("SELECT fn_autoridad_resumen(900123456, 'otro', 'a', 'b') IS NULL"),
            (Rows{{"1"}}));
  // Another issuer's PIN (company 2's, where the user signs nothing) hashes
  // nothing for it.
  EXPECT_EQ(s.run("SET @r = fn_autoridad_resumen(900999999, 'sw-2', 'antes', 'despues')"), kSignal);
  EXPECT_EQ(s.error(), "Su usuario no tiene permiso para firmar documentos electrónicos");
  EXPECT_EQ(s.run("SELECT sw_pin FROM fe_autoridad_software"), kColumnDenied);
}

// Counters, period locks and company rows: sessions read them; numbers are
// handed out through the procedure, for a company the user may enter; the
// period locks change through theirs, for administrators only.
TEST_F(SesionHostil, CountersLocksAndCompaniesAreReadOnlyForAUser) {
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected());
  struct Case {
    std::string sql;
    unsigned error;
  } cases[] = {
      {"UPDATE mae_comprobantes SET com_prox = 1 WHERE empresa = 1", kColumnDenied},
      {"UPDATE mae_comprobantes SET com_cod = 'CE' WHERE empresa = 1", kColumnDenied},
      {"UPDATE mae_comprobantes SET empresa = 2 WHERE empresa = 1", kColumnDenied},
      {"DELETE FROM mae_comprobantes WHERE empresa = 1", kTableDenied},
      {"REPLACE INTO mae_comprobantes (empresa, com_cod, com_prox) VALUES (1, 'FV', 1)",
       kTableDenied},
      {"INSERT INTO mae_comprobantes (empresa, com_cod) VALUES (1, 'FV') "
       "ON DUPLICATE KEY UPDATE com_prox = 1",
       kTableDenied},
      {"INSERT INTO mae_comprobantes (empresa, com_cod, com_prox) VALUES (1, 'NV', 1)",
       kTableDenied},
      {"UPDATE movctb_bloqueo SET blq_ene = 0", kTableDenied},
      {"DELETE FROM movctb_bloqueo", kTableDenied},
      {"UPDATE empresas SET servidor = 'malicioso'", kTableDenied},
      {"INSERT INTO empresas (cod) VALUES (9)", kTableDenied},
      {"DELETE FROM empresas", kTableDenied},
      {"SELECT clave FROM empresas", kColumnDenied},
      {"UPDATE fe_config SET fe_sw_pin = 'x'", kTableDenied},
  };
  for (const auto& c : cases) EXPECT_EQ(s.run(c.sql), c.error) << c.sql;
  // What the forms do stays: read them, name a voucher type.
  EXPECT_EQ(s.run("SELECT com_prox FROM mae_comprobantes"), 0u) << s.error();
  EXPECT_EQ(s.run("UPDATE mae_comprobantes SET com_nom = 'Factura de venta' WHERE empresa = 1"), 0u)
      << s.error();
  EXPECT_EQ(s.run("SELECT cod, servidor FROM empresas"), 0u) << s.error();
  EXPECT_EQ(s.run("SELECT * FROM vempresas"), 0u) << s.error();
  for (const auto& columna : s.columns()) EXPECT_NE(columna, "clave");

  // Numbers: its own company only; the remote password likewise.
  EXPECT_EQ(s.rows("CALL SP_NUMERO_COMPROBANTE(1, 'FV')"), (Rows{{"50"}}));
  EXPECT_EQ(s.run("CALL SP_NUMERO_COMPROBANTE(2, 'FV')"), kSignal);
  EXPECT_EQ(s.run("CALL SP_NUMERO_COMPROBANTE(1, 'NO')"), kSignal);
  EXPECT_EQ(s.rows("CALL SP_CLAVE_EMPRESA(1)"), (Rows{{"sb1:sellada"}}));
  EXPECT_TRUE(s.rows("CALL SP_CLAVE_EMPRESA(2)").empty());

  Sql root(db().name());
  EXPECT_EQ(root.value("SELECT GROUP_CONCAT(com_prox ORDER BY empresa) FROM mae_comprobantes"),
            "50,70");
  EXPECT_EQ(root.value("SELECT blq_ene FROM movctb_bloqueo"), "1");
  EXPECT_EQ(root.value("SELECT GROUP_CONCAT(servidor ORDER BY cod) FROM empresas"), "local,otro");

  // An administrator keeps the company form's writes; the period locks
  // change only through their procedure, for the tools' right alone.
  EXPECT_EQ(s.run("CALL SP_GRABAR_BLOQUEO(1, 2025, '000000000000', 0)"), kSignal);
  Sql a(db().name(), a_, "clave-a", true);
  ASSERT_TRUE(a.connected());
  EXPECT_EQ(a.run("UPDATE empresas SET servidor = 'nuevo' WHERE cod = 2"), 0u) << a.error();
  EXPECT_EQ(a.run("UPDATE mae_comprobantes SET com_prox = 80 WHERE empresa = 2"), 0u) << a.error();
  for (const char* sql : {"UPDATE movctb_bloqueo SET blq_ene = 0", "DELETE FROM movctb_bloqueo",
                          "INSERT INTO movctb_bloqueo (empresa, blq_ano) VALUES (1, 2026)"})
    EXPECT_EQ(a.run(sql), kTableDenied) << sql;
  for (const char* sql : {"CALL SP_GRABAR_BLOQUEO(1, 2025, '00000000000x', 0)",
                          "CALL SP_GRABAR_BLOQUEO(1, 2025, '0000', 0)",
                          "CALL SP_GRABAR_BLOQUEO(1, 99999, '000000000000', 0)",
                          "CALL SP_GRABAR_BLOQUEO(1, 2025, '000000000000', 2)"})
    EXPECT_EQ(a.run(sql), kSignal) << sql;
  EXPECT_EQ(root.value("SELECT blq_ene FROM movctb_bloqueo"), "1");
  EXPECT_EQ(a.run("CALL SP_GRABAR_BLOQUEO(1, 2025, '000000000000', 0)"), 0u) << a.error();
  // A month reopened, even by an administrator, is on the log with its account.
  EXPECT_EQ(root.rows("SELECT empresa, usuario, codigo, descripcion FROM aud_log "
                      "WHERE tabla = 'movctb_bloqueo' AND evento = 'Modificación'"),
            (Rows{{"1", a_, "2025",
                   "Año 2025, bloqueos ene-dic y cierre 1000000000000 → 0000000000000 (cambió: "
                   "blq_ene)"}}));
}

// The invoicing prefix and authorised range change only through their
// procedure, for a user with the voucher types' right in that company, with
// the change on the log; a next number set by hand is on the log too, the one
// a save moves on is not.
TEST_F(SesionHostil, TheInvoicingRangeAndAHandSetNumberAreGuardedAndLogged) {
  Sql root(db().name());
  root.rows("UPDATE mae_comprobantes SET com_fac_pref = 'FE', com_fac_ini = 1, com_fac_fin = 100");
  root.rows("DELETE FROM aud_log");
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected());
  for (const char* sql : {"UPDATE mae_comprobantes SET com_fac_pref = 'ZZ' WHERE empresa = 1",
                          "UPDATE mae_comprobantes SET com_fac_ini = 0 WHERE empresa = 1",
                          "UPDATE mae_comprobantes SET com_fac_fin = 99999 WHERE empresa = 1"})
    EXPECT_EQ(s.run(sql), kColumnDenied) << sql;
  // Saving the type's other settings with the range as it was asks no right.
  EXPECT_EQ(s.run("CALL SP_GRABAR_RANGO_FACTURA(1, 'FV', 'FE', 1, 100)"), 0u) << s.error();
  EXPECT_EQ(s.run("CALL SP_GRABAR_RANGO_FACTURA(1, 'FV', 'FE', 1, 99999)"), kSignal);
  // The right of another company is not this one's.
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (2, " +
            root.quote(u_) + ", 'op', '12')");
  EXPECT_EQ(s.run("CALL SP_GRABAR_RANGO_FACTURA(1, 'FV', 'FE', 1, 99999)"), kSignal);
  EXPECT_EQ(root.value("SELECT com_fac_fin FROM mae_comprobantes WHERE empresa = 1"), "100");
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', '12')");
  for (const char* sql : {"CALL SP_GRABAR_RANGO_FACTURA(1, 'NO', 'FE', 1, 100)",
                          "CALL SP_GRABAR_RANGO_FACTURA(1, 'FV', 'FEXXXX', 1, 100)"})
    EXPECT_NE(s.run(sql), 0u) << sql;
  EXPECT_EQ(s.run("CALL SP_GRABAR_RANGO_FACTURA(1, 'FV', 'FE', 1, 99999)"), 0u) << s.error();
  EXPECT_EQ(root.rows("SELECT com_fac_pref, com_fac_ini, com_fac_fin FROM mae_comprobantes "
                      "WHERE empresa = 1"),
            (Rows{{"FE", "1", "99999"}}));
  EXPECT_EQ(root.rows("SELECT empresa, usuario, codigo, descripcion FROM aud_log "
                      "WHERE tabla = 'mae_comprobantes' AND evento = 'Modificación'"),
            (Rows{{"1", u_, "FV", "Factura (cambió: com_fac_fin)"}}));
  // A start above its end is kept as given: the forms that save a range
  // check nothing of it.
  EXPECT_EQ(s.run("CALL SP_GRABAR_RANGO_FACTURA(1, 'FV', 'FE', 500, 100)"), 0u) << s.error();
  EXPECT_EQ(root.rows("SELECT com_fac_ini, com_fac_fin FROM mae_comprobantes WHERE empresa = 1"),
            (Rows{{"500", "100"}}));

  root.rows("DELETE FROM aud_log");
  Sql a(db().name(), a_, "clave-a", true);
  ASSERT_TRUE(a.connected());
  EXPECT_EQ(a.run("UPDATE mae_comprobantes SET com_prox = 80 WHERE empresa = 1"), 0u) << a.error();
  const std::string cab = "movinv_cab_" + anioConTablas();
  root.rows("INSERT INTO " + cab +
            " (empresa, cab_tip, cab_num, cab_fec) VALUES (1, 'FV', '80', '" +
            cab.substr(cab.size() - 4) + "-01-15')");
  EXPECT_EQ(root.value("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1"), "81");
  EXPECT_EQ(root.rows("SELECT usuario, codigo, descripcion FROM aud_log "
                      "WHERE tabla = 'mae_comprobantes'"),
            (Rows{{a_, "FV", "Factura (próximo número: 50 → 80)"}}));
  root.rows("DELETE FROM " + cab + " WHERE cab_tip = 'FV'");
}

// A voucher type's class decides which module's right the document kernel
// asks a save: an ordinary session cannot rewrite it (a stock user would make
// an invoice type a stock one and invoice with it); it changes only through
// its procedure, for the voucher types' right in that company, on the log.
TEST_F(SesionHostil, AVoucherTypesClassChangesOnlyWithTheVoucherTypesRight) {
  Sql root(db().name());
  root.rows(
      "UPDATE mae_comprobantes SET com_cot = 0, com_pedc = 0, com_rem = 0, com_fac = 1, "
      "com_not = 0 WHERE empresa = 1 AND com_cod = 'FV'");
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', '4')");
  root.rows("DELETE FROM aud_log");
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected());
  for (const char* col : {"com_cot", "com_pedc", "com_rem", "com_fac", "com_not"})
    EXPECT_EQ(s.run(std::string("UPDATE mae_comprobantes SET ") + col + " = 1 - " + col +
                    " WHERE empresa = 1 AND com_cod = 'FV'"),
              kColumnDenied)
        << col;
  // The same class, or a NULL that keeps the mark, asks no right.
  EXPECT_EQ(s.run("CALL SP_GRABAR_CLASE_COMPROBANTE(1, 'FV', 0, 0, 0, 1, 0)"), 0u) << s.error();
  EXPECT_EQ(s.run("CALL SP_GRABAR_CLASE_COMPROBANTE(1, 'FV', NULL, NULL, NULL, NULL, 0)"), 0u)
      << s.error();
  EXPECT_EQ(s.run("CALL SP_GRABAR_CLASE_COMPROBANTE(1, 'FV', 0, 0, 0, 0, 0)"), kSignal);
  EXPECT_EQ(s.run("CALL SP_GRABAR_CLASE_COMPROBANTE(1, 'FV', NULL, NULL, 1, 0, NULL)"), kSignal);
  // The right of another company is not this one's.
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (2, " +
            root.quote(u_) + ", 'op', '18')");
  EXPECT_EQ(s.run("CALL SP_GRABAR_CLASE_COMPROBANTE(1, 'FV', 0, 0, 1, 0, 0)"), kSignal);
  EXPECT_EQ(root.rows("SELECT com_fac, com_rem FROM mae_comprobantes "
                      "WHERE empresa = 1 AND com_cod = 'FV'"),
            (Rows{{"1", "0"}}));
  EXPECT_EQ(root.value("SELECT COUNT(*) FROM aud_log WHERE tabla = 'mae_comprobantes'"), "0");
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', '18')");
  EXPECT_NE(s.run("CALL SP_GRABAR_CLASE_COMPROBANTE(1, 'NO', 0, 0, 1, 0, 0)"), 0u);
  EXPECT_EQ(s.run("CALL SP_GRABAR_CLASE_COMPROBANTE(1, 'FV', 0, 0, 1, 0, NULL)"), 0u) << s.error();
  EXPECT_EQ(root.rows("SELECT com_fac, com_rem FROM mae_comprobantes "
                      "WHERE empresa = 1 AND com_cod = 'FV'"),
            (Rows{{"0", "1"}}));
  EXPECT_EQ(root.value("SELECT usuario FROM aud_log WHERE tabla = 'mae_comprobantes' AND "
                       "evento = 'Modificación'"),
            u_);
}

// The monthly totals are their triggers' alone; the companies' view writes
// nothing an ordinary session may not write in empresas, whose changes are
// audited; a redeemed gift voucher stays redeemed and the registers are the
// administrator's; payroll is closed to a user without a payroll right,
// credits are read-only to a user without the credits' right, and both open,
// with their changes audited, when an administrator gives the right.
TEST_F(SesionHostil, TotalsCompanyViewPosPayrollAndCreditsFollowTheUsersRights) {
  Sql root(db().name());
  const std::string totmes = root.value(
      "SELECT MIN(table_name) FROM information_schema.tables WHERE table_schema = "
      "DATABASE() AND table_name REGEXP '^movctb_totmes_[0-9]{4}$'");
  ASSERT_FALSE(totmes.empty());
  const std::string totdia = root.value(
      "SELECT MIN(table_name) FROM information_schema.tables WHERE table_schema = "
      "DATABASE() AND table_name REGEXP '^movctb_totdia_[0-9]{4}$'");
  ASSERT_FALSE(totdia.empty());
  const std::string salmes = root.value(
      "SELECT MIN(table_name) FROM information_schema.tables WHERE table_schema = "
      "DATABASE() AND table_name REGEXP '^movinv_salmes_[0-9]{4}$'");
  ASSERT_FALSE(salmes.empty());
  root.rows("DELETE FROM nom_mae_empleados");
  root.rows("INSERT INTO nom_mae_empleados (empresa, nit, val_sal) VALUES (1, 1001, 1300000)");
  root.rows("DELETE FROM cred_creditos_det");
  root.rows("DELETE FROM cred_creditos_cab");
  root.rows(
      "INSERT INTO cred_creditos_cab (id1, empresa, cred_deudor, cred_valor, cred_estado) "
      "VALUES (10, 1, 52413987, 6000000, 'A')");
  root.rows("DELETE FROM pos_bonos");
  root.rows("DELETE FROM aud_log");
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected());
  const struct {
    std::string sql;
    unsigned error;
  } refused[] = {
      {"UPDATE vempresas SET servidor = 'malicioso', basedatos = 'otra' WHERE cod = 1",
       kViewDenied},
      {"UPDATE " + totmes + " SET debito = debito + 1000000", kTableDenied},
      {"DELETE FROM " + totmes, kTableDenied},
      {"INSERT INTO " + totmes + " (empresa) VALUES (1)", kTableDenied},
      {"UPDATE " + totdia + " SET debito = debito + 1000000", kTableDenied},
      {"DELETE FROM " + totdia, kTableDenied},
      {"INSERT INTO " + totdia + " (empresa) VALUES (1)", kTableDenied},
      {"UPDATE " + salmes + " SET cantidad = cantidad + 1000", kTableDenied},
      {"DELETE FROM " + salmes, kTableDenied},
      {"INSERT INTO " + salmes + " (empresa, det_cod) VALUES (1, 'X')", kTableDenied},
      {"SELECT val_sal FROM nom_mae_empleados", kTableDenied},
      {"UPDATE nom_mae_empleados SET val_sal = val_sal * 10", kTableDenied},
      {"SELECT * FROM nom_liqempl_det", kTableDenied},
      {"DELETE FROM nom_fijos", kTableDenied},
      {"UPDATE cred_creditos_cab SET cred_valor = 1, cred_estado = 'C'", kTableDenied},
      {"DELETE FROM cred_creditos_cab", kTableDenied},
      {"INSERT INTO cred_creditos_det (cred_id, cred_cuota) VALUES (10, 1)", kTableDenied},
      {"DELETE FROM pos_bonos WHERE bono_num = 'B-1'", kTableDenied},
      {"UPDATE pos_bonos SET bono_num = 'B-1-anulado'", kTableDenied},
      {"UPDATE mae_cajapos SET caja_ter = 1", kTableDenied},
      {"DELETE FROM mae_cajapos", kTableDenied},
  };
  for (const auto& c : refused) EXPECT_EQ(s.run(c.sql), c.error) << c.sql;
  EXPECT_EQ(s.run("SELECT * FROM " + totmes), 0u) << s.error();
  EXPECT_EQ(s.run("SELECT * FROM " + totdia), 0u) << s.error();
  EXPECT_EQ(s.run("SELECT * FROM " + salmes), 0u) << s.error();
  EXPECT_EQ(s.run("SELECT nombre, servidor FROM vempresas"), 0u) << s.error();
  EXPECT_EQ(s.value("SELECT cred_valor FROM cred_creditos_cab"), "6000000") << s.error();
  // The register's tables are only the point of sale's users'
  // (PointOfSaleAndPropertyFollowTheirRights).
  EXPECT_EQ(s.run("INSERT INTO pos_bonos (empresa, bono_caja, bono_num, bono_tfac, bono_nfac) "
                  "VALUES (1, 'CAJA01', 'B-1', 'FP', '7')"),
            kTableDenied);
  EXPECT_EQ(s.run("SELECT * FROM mae_cajapos"), kTableDenied);
  root.rows(
      "INSERT INTO pos_bonos (empresa, bono_caja, bono_num, bono_tfac, bono_nfac) VALUES (1, "
      "'CAJA01', 'B-1', 'FP', '7')");
  EXPECT_EQ(root.value("SELECT GROUP_CONCAT(servidor ORDER BY cod) FROM empresas"), "local,otro");

  // Not an administrator's either, for the totals; a company's change is logged.
  Sql a(db().name(), a_, "clave-a", true);
  ASSERT_TRUE(a.connected());
  EXPECT_EQ(a.run("UPDATE " + totmes + " SET debito = debito + 1000000"), kTableDenied);
  EXPECT_EQ(a.run("DELETE FROM " + totdia), kTableDenied);
  EXPECT_EQ(a.run("DELETE FROM pos_bonos"), kTableDenied);
  EXPECT_EQ(root.value("SELECT bono_num FROM pos_bonos"), "B-1");
  EXPECT_EQ(a.run("UPDATE empresas SET servidor = 'nuevo' WHERE cod = 2"), 0u) << a.error();
  EXPECT_EQ(root.rows("SELECT empresa, usuario, evento, codigo, descripcion FROM aud_log "
                      "WHERE tabla = 'empresas'"),
            (Rows{{"2", a_, "Modificación", "2", "Ajena (cambió: servidor)"}}));

  // A payroll and a credits right, given by the administrator's save of the
  // user's rights.
  ASSERT_EQ(a.run("CALL SP_GRABAR_PERMISOS_USUARIO(1, " + a.quote(u_) + ", '" +
                  opciones({"71", "8"}, {"71", "8"}) + "')"),
            0u)
      << a.error();
  {
    Sql n(db().name(), u_, "clave-u", true);
    EXPECT_EQ(n.value("SELECT val_sal FROM nom_mae_empleados"), "1300000.00") << n.error();
    EXPECT_EQ(n.run("UPDATE nom_mae_empleados SET val_sal = val_sal * 10"), 0u) << n.error();
    EXPECT_EQ(n.run("UPDATE cred_creditos_cab SET cred_valor = 1, cred_estado = 'C'"), 0u)
        << n.error();
  }
  EXPECT_EQ(root.rows("SELECT empresa, usuario, evento, codigo, descripcion FROM aud_log "
                      "WHERE tabla = 'cred_creditos_cab'"),
            (Rows{{"1", u_, "Modificación", "10",
                   "Deudor 52413987, valor 6000000 → 1, estado A → C (cambió: cred_estado, "
                   "cred_valor)"}}));
  // The log says who changed which column, never the salary itself.
  EXPECT_EQ(root.rows("SELECT empresa, usuario, evento, codigo, descripcion FROM aud_log "
                      "WHERE tabla = 'nom_mae_empleados'"),
            (Rows{{"1", u_, "Modificación", "1001", " (cambió: val_sal)"}}));
  // Taken away again with the right.
  ASSERT_EQ(a.run("CALL SP_GRABAR_PERMISOS_USUARIO(1, " + a.quote(u_) + ", '" +
                  opciones({"71", "8"}, {}) + "')"),
            0u)
      << a.error();
  Sql sin(db().name(), u_, "clave-u", true);
  EXPECT_EQ(sin.run("SELECT val_sal FROM nom_mae_empleados"), kTableDenied);
  EXPECT_EQ(sin.run("UPDATE cred_creditos_cab SET cred_valor = 2"), kTableDenied);
}

// A module's lines carry no company column: each is its header's company's.
// A payroll, credits and budgets user of company 1 writes no line of company
// 2's settlements, loans, budgets, novelties, policies, refinancings, counts
// or samples (not under its header, not moved to it, not taken from it), and
// writes its own; a settlement's lines are audited under their company.
TEST_F(SesionHostil, AModulesLinesAreTheirHeadersCompanys) {
  Sql root(db().name());
  for (const char* t : {"nom_liqempl_det",    "nom_liqempl_detaj", "nom_liqempl_appf",
                        "nom_liqempl_cab",    "nom_det_nov",       "nom_cab_nov",
                        "cred_creditos_det",  "cred_creditos_gar", "cred_creditos_detr",
                        "cred_creditos_cabr", "cred_creditos_cab", "cred_pol_det",
                        "cred_pol_cab",       "presup_mov",        "presup_det",
                        "presup_cab",         "movinv_det_fis",    "movinv_cab_fis",
                        "doc_muestras_lin",   "doc_muestras",      "aud_log"})
    root.rows(std::string("DELETE FROM ") + t);
  // Header 1 of each kind is company 1's, header 2 company 2's; each has a line.
  for (const char* sql :
       {"INSERT INTO nom_liqempl_cab (cab_id, empresa, cab_ano, cab_frecuencia, cab_periodo, "
        "cab_fecha) VALUES (1, 1, 2026, 'Mensual', 3, '2026-03-31'), "
        "(2, 2, 2026, 'Mensual', 3, '2026-03-31')",
        "INSERT INTO nom_liqempl_det (det_id, cab_id, det_nitempl, det_conc, det_valtot) VALUES "
        "(1, 1, 1001, 1, 1000), (2, 2, 2002, 1, 1000)",
        "INSERT INTO nom_liqempl_detaj (det_id, cab_id, det_nitempl, det_conc) VALUES "
        "(1, 1, 1001, 1), (2, 2, 2002, 1)",
        "INSERT INTO nom_liqempl_appf (appf_id, cab_id, appf_nitempl, appf_codigo) VALUES "
        "(1, 1, 1001, 'EPS'), (2, 2, 2002, 'EPS')",
        "INSERT INTO nom_cab_nov (nov_id, empresa, nov_ano, nov_frecuencia, nov_periodo) VALUES "
        "(1, 1, 2026, 'M', 3), (2, 2, 2026, 'M', 3)",
        "INSERT INTO nom_det_nov (dnov_id, nov_id, dnov_empl, dnov_conc) VALUES "
        "(1, 1, 1001, 1), (2, 2, 2002, 1)",
        "INSERT INTO cred_creditos_cab (id1, empresa, cred_deudor, cred_valor) VALUES "
        "(1, 1, 52413987, 1000), (2, 2, 52413987, 1000)",
        "INSERT INTO cred_creditos_det (cred_id, cred_cuota, cred_valcta) VALUES "
        "(1, 2, 5000), (2, 1, 5000)",
        "INSERT INTO cred_creditos_gar (id1, cred_id, gar_prod) VALUES (1, 1, 'A'), (2, 2, 'B')",
        "INSERT INTO cred_creditos_cabr (id1, empresa, id_cred) VALUES (1, 1, 1), (2, 2, 2)",
        "INSERT INTO cred_creditos_detr (credr_id, cred_cuota) VALUES (1, 2), (2, 1)",
        "INSERT INTO cred_pol_cab (pol_id, empresa) VALUES (1, 1), (2, 2)",
        "INSERT INTO cred_pol_det (pol_id, pol_did, pol_nit) VALUES (1, 1, 7), (2, 2, 7)",
        "INSERT INTO presup_cab (cab_id, empresa, presup_ano) VALUES (1, 1, 2026), (2, 2, 2026)",
        "INSERT INTO presup_det (id_det, cab_id, lpresup_cta) VALUES (1, 1, '5110'), "
        "(2, 2, '5105')",
        "INSERT INTO presup_mov (id_mov, id_det) VALUES (1, 1), (2, 2)",
        "INSERT INTO movinv_cab_fis (cab_id, empresa, fis_fecha) VALUES (1, 1, '2026-03-01'), "
        "(2, 2, '2026-03-01')",
        "INSERT INTO movinv_det_fis (det_id, cab_id, fis_codigo) VALUES (1, 1, 'P'), (2, 2, 'P')",
        "INSERT INTO doc_muestras (id, empresa, ano, tipo, numero, fecha) VALUES "
        "(1, 1, 2026, 'MU', '1', 20260301), (2, 2, 2026, 'MU', '1', 20260301)",
        "INSERT INTO doc_muestras_lin (doc_id, linea, cuenta) VALUES (1, 2, '1435'), "
        "(2, 1, '1435')"})
    root.rows(sql);
  Sql a(db().name(), a_, "clave-a", true);
  ASSERT_TRUE(a.connected());
  ASSERT_EQ(a.run("CALL SP_GRABAR_PERMISOS_USUARIO(1, " + a.quote(u_) + ", '" +
                  opciones({"71", "8", "9"}, {"71", "8", "9"}) + "')"),
            0u)
      << a.error();
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected());
  // Each line table: its line column, its header column, its key column.
  const struct {
    const char* tabla;
    const char* valor;
    const char* cabeza;
    const char* clave;
  } lineas[] = {
      {"nom_liqempl_det", "det_valtot", "cab_id", "det_id"},
      {"nom_liqempl_detaj", "det_conc", "cab_id", "det_id"},
      {"nom_liqempl_appf", "appf_codigo", "cab_id", "appf_id"},
      {"nom_det_nov", "dnov_conc", "nov_id", "dnov_id"},
      {"cred_creditos_det", "cred_valcta", "cred_id", "cred_id"},
      {"cred_creditos_gar", "gar_prod", "cred_id", "id1"},
      {"cred_creditos_detr", "cred_cuota", "credr_id", "credr_id"},
      {"cred_pol_det", "pol_nit", "pol_id", "pol_did"},
      {"presup_det", "lpresup_cta", "cab_id", "id_det"},
      {"presup_mov", "lpresup_motivo", "id_det", "id_mov"},
      {"movinv_det_fis", "fis_codigo", "cab_id", "det_id"},
      {"doc_muestras_lin", "cuenta", "doc_id", "doc_id"},
  };
  for (const auto& l : lineas) {
    const std::string t = l.tabla, v = l.valor, c = l.cabeza, k = l.clave;
    const std::string antes = root.value("SELECT COUNT(*) FROM " + t);
    const std::string suyas = "SELECT GROUP_CONCAT(CONCAT_WS(':', " + c + ", " + v + ") ORDER BY " +
                              c + ") FROM " + t + " WHERE " + c + " = 2";
    const std::string ajenas = root.value(suyas);
    for (const std::string& sql : {"UPDATE " + t + " SET " + v + " = '9' WHERE " + k + " = 2",
                                   "DELETE FROM " + t + " WHERE " + k + " = 2",
                                   "UPDATE " + t + " SET " + c + " = 2 WHERE " + k + " = 1"})
      EXPECT_EQ(s.run(sql), kSignal) << sql << ": " << s.error();
    EXPECT_EQ(root.value(suyas), ajenas) << t;
    EXPECT_EQ(root.value("SELECT COUNT(*) FROM " + t), antes) << t;
    // Its own company's line it writes.
    EXPECT_EQ(s.run("UPDATE " + t + " SET " + v + " = '8' WHERE " + k + " = 1"), 0u)
        << t << ": " << s.error();
  }
  // A line added under another company's header, by each line's own columns.
  for (const char* sql :
       {"INSERT INTO nom_liqempl_det (cab_id, det_nitempl, det_conc) VALUES (2, 3003, 9)",
        "INSERT INTO cred_creditos_det (cred_id, cred_cuota) VALUES (2, 2)",
        "INSERT INTO presup_det (cab_id, lpresup_cta) VALUES (2, '5115')",
        "INSERT INTO presup_mov (id_det) VALUES (2)"})
    EXPECT_EQ(s.run(sql), kSignal) << sql << ": " << s.error();
  EXPECT_EQ(
      s.run("INSERT INTO nom_liqempl_det (cab_id, det_nitempl, det_conc) VALUES (1, 3003, 9)"), 0u)
      << s.error();
  // A settlement's lines are audited under their header's company.
  EXPECT_EQ(root.rows("SELECT empresa, usuario, evento FROM aud_log WHERE tabla = "
                      "'nom_liqempl_det' AND usuario = " +
                      root.quote(u_) + " ORDER BY id"),
            (Rows{{"1", u_, "Modificación"}, {"1", u_, "Adición"}}));
}

// A document's number, taken by a user's session through the procedure, is
// used only by the header that carries it, inside the save's transaction:
// given back on a rollback, handed out again when no header took it, kept
// when one did and committed; refused for a company the user may not enter.
// The electronic records and the received documents are read by a session,
// never written by it: their builders store what they make through sp_fe_xml
// and sp_fe_evento_xml, which never build a document the authority accepted
// again.
TEST_F(SesionHostil, TheElectronicRecordsAreWrittenOnlyByTheirRoutines) {
  Sql root(db().name());
  root.rows("DELETE FROM movinv_cab_fe");
  root.rows("DELETE FROM movinv_cab_fe_prv");
  root.rows(
      "INSERT INTO movinv_cab_fe (id, empresa, cab_ano, cab_id, fe_xml, fe_dian_ok, fe_final) "
      "VALUES (71, 1, 2030, 1, '<Invoice/>', 1, 'true'), (72, 1, 2030, 2, '', 0, '')");
  root.rows(
      "INSERT INTO movinv_cab_fe_prv (id, empresa, fep_cufe, doc_num, doc_fec, doc_nit, doc_prv) "
      "VALUES (81, 1, 'cufe', 'FE1', '2030-01-05', 900123456, 'PROVEEDOR')");
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected());
  for (const std::string sql : {
           "UPDATE movinv_cab_fe SET fe_dian_ok = 1, fe_final = 'true' WHERE id = 72",
           "UPDATE movinv_cab_fe SET fe_xml = '<Falsa/>' WHERE id = 71",
           "DELETE FROM movinv_cab_fe WHERE id = 71",
           "INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id) VALUES (1, 2030, 3)",
           "UPDATE movinv_cab_fe_prv SET si_ace = 1 WHERE id = 81",
           "INSERT INTO movinv_cab_fe_prv_eve (prv_id, evento, eve_xml) VALUES (81, '033', 'x')",
           "DELETE FROM movinv_cab_fe_prv_eve",
       })
    EXPECT_EQ(s.run(sql), kTableDenied) << sql;
  EXPECT_EQ(s.value("SELECT COUNT(*) FROM movinv_cab_fe"), "2") << s.error();

  EXPECT_EQ(s.run("CALL sp_fe_xml(71, '<Falsa/>', 'x', 'qr', 'f', '.gif', NULL, NULL, NULL, "
                  "NULL)"),
            kSignal);
  EXPECT_NE(s.error().find("ya fue aceptado por la DIAN"), std::string::npos) << s.error();
  EXPECT_EQ(s.run("CALL sp_fe_xml(72, '<Invoice/>', NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                  "NULL)"),
            0u)
      << s.error();
  EXPECT_EQ(root.rows("SELECT id, fe_xml, fe_xml_ok FROM movinv_cab_fe ORDER BY id"),
            (Rows{{"71", "<Invoice/>", "0"}, {"72", "<Invoice/>", "1"}}));

  // An event is built only by one who signs the company's documents, under
  // the connected account, whatever the caller says.
  EXPECT_EQ(s.run("CALL sp_fe_evento_xml(81, '030', '', '<ApplicationResponse/>')"), kSignal);
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', '5')");
  EXPECT_EQ(s.run("CALL sp_fe_evento_xml(81, '030', '', '<ApplicationResponse/>')"), 0u)
      << s.error();
  EXPECT_EQ(root.rows("SELECT evento, eve_xml, eve_usuario FROM movinv_cab_fe_prv_eve"),
            (Rows{{"030", "<ApplicationResponse/>", u_}}));
  root.rows("UPDATE movinv_cab_fe_prv_eve SET eve_aceptado = 1");
  EXPECT_EQ(s.run("CALL sp_fe_evento_xml(81, '030', '', '<Otro/>')"), 0u) << s.error();
  EXPECT_EQ(root.value("SELECT eve_xml FROM movinv_cab_fe_prv_eve"), "<ApplicationResponse/>");
}

// What the authority accepted stays as it took it, whichever of a record's
// two marks tells the acceptance (fe_dian_ok, fe_final, or both): the sales
// user's change of the customer's branch, a second registration, a new signed
// XML, the progress cleared and the code written again are refused, the
// desk's deletion takes nothing and the date's change answers why; each is
// committed after and changes nothing. The validated flag, the company's own
// check of its invoices, is still set on an accepted one, and an invoice
// whose record is not accepted takes its branch and its registration.
TEST_F(SesionHostil, NoNamedOperationChangesWhatTheAuthorityAccepted) {
  Sql root(db().name());
  const std::string anio = anioConTablas(), cab = "movinv_cab_" + anio;
  root.rows("DELETE FROM " + cab + " WHERE empresa = 1 AND cab_tip = 'FV'");
  root.rows("DELETE FROM movinv_cab_fe");
  root.rows("DELETE FROM movinv_rel_facturas");
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', '51')");
  root.rows("UPDATE mae_comprobantes SET com_fac = 1 WHERE com_cod = 'FV'");
  // (number, fe_dian_ok, fe_final): three acceptances and one record not sent.
  const struct {
    const char* numero;
    const char* ok;
    const char* final;
  } registros[] = {{"1", "1", "true"}, {"2", "1", ""}, {"3", "0", "true"}, {"4", "0", ""}};
  std::vector<std::pair<std::string, std::string>> ids;  // header, record
  for (const auto& r : registros) {
    root.rows("INSERT INTO " + cab +
              " (empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_nit_suc) VALUES (1, 'FV', '" +
              r.numero + "', '" + anio + "-04-03', 900, 2)");
    const std::string id = root.value("SELECT MAX(cab_id) FROM " + cab);
    root.rows(
        "INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_origen, fe_cufe, "
        "fe_xml_firmado, fe_firma_ok, fe_dian_ok, fe_final) VALUES (1, " +
        anio + ", " + id + ", 'inv', 'cufe', '<Firmada/>', 1, " + r.ok + ", '" + r.final + "')");
    ids.emplace_back(id, root.value("SELECT MAX(id) FROM movinv_cab_fe"));
    // A line with its VAT code, whose taxes the save wrote.
    root.rows("INSERT INTO movinv_det_" + anio +
              " (cab_id, det_cod, det_bod, det_cantidad, det_codiva, det_poriva) VALUES (" + id +
              ", 'P1', 1, 1, '19', 19)");
  }
  const std::string estado =
      "SELECT c.cab_num, c.cab_fec, c.cab_nit_suc, c.cab_bod2, f.fe_cufe, f.fe_xml_firmado, "
      "f.fe_firma_ok, (SELECT COUNT(*) FROM movinv_rel_facturas r WHERE r.cab_id = c.cab_id), "
      "(SELECT COUNT(*) FROM movinv_imp_" +
      anio +
      " i WHERE i.cab_id = c.cab_id) "
      "FROM " +
      cab +
      " c LEFT JOIN movinv_cab_fe f ON f.cab_id = c.cab_id WHERE c.empresa = 1 ORDER BY "
      "c.cab_id";
  const Rows antes = root.rows(estado);
  const char* noCambia =
      "El comprobante electrónico ya fue validado y aceptado por la DIAN; no se puede cambiar. "
      "Corríjalo con una nota crédito o débito.";
  const char* noGenera =
      "El documento electrónico ya fue aceptado por la DIAN: no se genera de nuevo";
  using Llamada = std::function<std::string(const std::string&, const std::string&)>;
  const struct {
    const char* que;
    Llamada sql;
    const char* mensaje;
  } casos[] = {
      {"the customer's branch",
       [&](const std::string& c, const std::string&) {
         return "CALL sp_kernel_sucursal_cliente(1, " + anio + ", " + c + ", 5)";
       },
       noCambia},
      {"a second registration",
       [&](const std::string& c, const std::string&) {
         return "CALL sp_kernel_registrar_factura(1, " + anio + ", " + c +
                ", 'NORTE', 1, '', '', '')";
       },
       noCambia},
      {"its taxes written again",
       [&](const std::string& c, const std::string&) {
         return "CALL sp_kernel_impuestos_documento(1, " + anio + ", 0, " + c + ", '[[0, " +
                root.value("SELECT det_id FROM movinv_det_" + anio + " WHERE cab_id = " + c) +
                "]]', 'V')";
       },
       noCambia},
      {"a new signed XML",
       [](const std::string&, const std::string& f) {
         return "CALL sp_fe_estado(" + f + ", 'firmado', '<Otra/>', NULL, NULL)";
       },
       noGenera},
      {"the progress cleared",
       [](const std::string&, const std::string& f) {
         return "CALL sp_fe_estado(" + f + ", 'reinicio', NULL, NULL, NULL)";
       },
       noGenera},
      {"another code",
       [](const std::string&, const std::string& f) {
         return "CALL sp_fe_codigo_archivos(" + f + ", 'otro', NULL, NULL, NULL, NULL)";
       },
       noGenera},
  };
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& [c, f] = ids[i];
    SCOPED_TRACE(registros[i].numero);
    for (const auto& caso : casos) {
      SCOPED_TRACE(caso.que);
      ASSERT_EQ(s.run("START TRANSACTION"), 0u);
      EXPECT_EQ(s.run(caso.sql(c, f)), kSignal) << s.error();
      EXPECT_EQ(s.error(), caso.mensaje);
      ASSERT_EQ(s.run("COMMIT"), 0u);
      EXPECT_EQ(root.rows(estado), antes);
    }
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    EXPECT_EQ(s.run("CALL sp_fe_borrar(" + f + ", @borrados)"), 0u) << s.error();
    EXPECT_EQ(s.value("SELECT @borrados"), "0");
    EXPECT_EQ(
        s.rows("CALL sp_kernel_cambiar_fecha_fe(1, 'FV', '" + std::string(registros[i].numero) +
               "', '" + anio + "/04/03', " + c + ", '" + anio + "/04/05')"),
        (Rows{{"0", "El documento ya fue aceptado por la DIAN"}}))
        << s.error();
    ASSERT_EQ(s.run("COMMIT"), 0u);
    EXPECT_EQ(root.rows(estado), antes);
  }
  // The program's own steps after an acceptance: the check form's flag, the
  // QR done. The invoice not accepted takes its branch and registration.
  const auto& [aceptada, registro] = ids[0];
  const std::string pendiente = ids[3].first;
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(s.rows("CALL sp_kernel_marcar_validada(1, " + anio + ", " + aceptada + ")"),
            (Rows{{"1", "La factura quedó validada"}}))
      << s.error();
  EXPECT_EQ(s.run("CALL sp_fe_estado(" + registro + ", 'qr', NULL, NULL, NULL)"), 0u) << s.error();
  EXPECT_EQ(s.rows("CALL sp_kernel_sucursal_cliente(1, " + anio + ", " + pendiente + ", 5)"),
            (Rows{{"1"}}))
      << s.error();
  EXPECT_EQ(s.run("CALL sp_kernel_registrar_factura(1, " + anio + ", " + pendiente +
                  ", 'NORTE', 1, '', '', '')"),
            0u)
      << s.error();
  ASSERT_EQ(s.run("COMMIT"), 0u);
  EXPECT_EQ(root.rows("SELECT c.cab_num, c.cab_nit_suc, c.cab_bod2, IFNULL(f.fe_qr_ok, ''), "
                      "IFNULL(r.fac_zona, '') FROM " +
                      cab +
                      " c JOIN movinv_cab_fe f ON f.cab_id = c.cab_id LEFT JOIN "
                      "movinv_rel_facturas r ON r.cab_id = c.cab_id WHERE c.cab_id IN (" +
                      aceptada + ", " + pendiente + ") ORDER BY c.cab_id"),
            (Rows{{"1", "2", "1", "1", ""}, {"4", "5", "0", "0", "NORTE"}}));
  root.rows("DELETE d FROM movinv_det_" + anio + " d JOIN " + cab +
            " c ON c.cab_id = d.cab_id WHERE c.empresa = 1 AND c.cab_tip = 'FV'");
  root.rows("DELETE FROM movinv_cab_fe");
  root.rows("DELETE FROM movinv_rel_facturas");
}

// The tools' corrections of a stored document, its branch and seller and the
// year-wide replacements of a party and a product code, leave a document the
// authority accepted as it was accepted (either mark of the acceptance), and
// nothing else of the call is written; a document not accepted is corrected.
TEST_F(SesionHostil, TheToolsCorrectionsLeaveWhatTheAuthorityAccepted) {
  Sql root(db().name());
  const std::string anio = anioConTablas(), cab = "movinv_cab_" + anio, det = "movinv_det_" + anio;
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', 'Y')");
  root.rows("UPDATE mae_comprobantes SET com_fac = 1 WHERE com_cod = 'FV'");
  root.rows("DELETE FROM movinv_cab_fe");
  root.rows("DELETE FROM movinv_rel_facturas");
  root.rows("DELETE d FROM " + det + " d JOIN " + cab +
            " c ON c.cab_id = d.cab_id WHERE c.empresa = 1 AND c.cab_tip = 'FV'");
  root.rows("DELETE FROM " + cab + " WHERE empresa = 1 AND cab_tip = 'FV'");
  root.rows("DELETE FROM mae_terceros WHERE TER_NIT IN (901, 902, 903)");
  root.rows("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (903, 'Nuevo')");
  root.rows("DELETE FROM mae_productos WHERE empresa = 1 AND art_codigo IN ('PA', 'PN', 'PZ')");
  root.rows(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre) VALUES (1, 'PZ', 'Nuevo')");
  // FV A1 accepted, FV N1 never sent; each of its own customer, seller and
  // product, but the accepted one's product also on the pending one.
  const auto factura = [&](const char* numero, int tercero, const char* producto, const char* ok,
                           const char* final) {
    root.rows(
        "INSERT INTO " + cab +
        " (empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_ven, cab_suc) VALUES (1, 'FV', '" +
        numero + "', '" + anio + "-04-03', " + std::to_string(tercero) + ", " +
        std::to_string(tercero) + ", 'S1')");
    const std::string id = root.value("SELECT MAX(cab_id) FROM " + cab);
    root.rows("INSERT INTO " + det + " (cab_id, det_cod, det_bod, det_cantidad) VALUES (" + id +
              ", '" + producto + "', 1, 1)");
    root.rows(
        "INSERT INTO movinv_rel_facturas (empresa, tfac, nfac, cab_id, fac_suc, fac_vendedor) "
        "VALUES (1, 'FV', '" +
        std::string(numero) + "', " + id + ", 'S1', " + std::to_string(tercero) + ")");
    root.rows(
        "INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_origen, fe_cufe, fe_dian_ok, "
        "fe_final) VALUES (1, " +
        anio + ", " + id + ", 'inv', 'cufe', " + ok + ", '" + final + "')");
    return root.value("SELECT MAX(id) FROM movinv_cab_fe");
  };
  const std::string registro = factura("A1", 901, "PA", "1", "true");
  factura("N1", 902, "PN", "0", "");
  root.rows("INSERT INTO " + det +
            " (cab_id, det_cod, det_bod, det_cantidad) SELECT cab_id, 'PA', "
            "1, 2 FROM " +
            cab + " WHERE empresa = 1 AND cab_num = 'N1'");
  const std::string estado =
      "SELECT c.cab_num, c.cab_nit, c.cab_ven, c.cab_suc, r.fac_suc, r.fac_vendedor, "
      "GROUP_CONCAT(d.det_cod ORDER BY d.det_id) FROM " +
      cab + " c JOIN " + det +
      " d ON d.cab_id = c.cab_id LEFT JOIN movinv_rel_facturas r ON r.cab_id = c.cab_id "
      "WHERE c.empresa = 1 AND c.cab_tip = 'FV' GROUP BY c.cab_id ORDER BY c.cab_id";
  const std::string llamada = "CALL sp_kernel_cambiar_", a = "(1, " + anio + ", ";
  const struct {
    const char* que;
    std::string sql, mensaje;
  } casos[] = {
      {"the seller", llamada + "vendedor" + a + "'FV', 'A1', 903)",
       "El comprobante electrónico ya fue validado y aceptado por la DIAN; no se puede cambiar. "
       "Corríjalo con una nota crédito o débito."},
      {"the customer and seller party", llamada + "tercero" + a + "901, 903)",
       "El comprobante FV A1 fue aceptado por la DIAN: no se puede cambiar; corríjalo con una "
       "nota crédito o débito"},
  };
  const Rows antes = root.rows(estado);
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  // Either mark is the acceptance.
  for (const char* marcas :
       {"fe_dian_ok = 1, fe_final = ''", "fe_dian_ok = 0, fe_final = 'true'"}) {
    root.rows(std::string("UPDATE movinv_cab_fe SET ") + marcas + " WHERE id = " + registro);
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(marcas) + ": " + c.que);
      ASSERT_EQ(s.run("START TRANSACTION"), 0u);
      EXPECT_EQ(s.run(c.sql), kSignal) << s.error();
      EXPECT_EQ(s.error(), c.mensaje);
      // The caller's transaction is still its own, and its commit keeps nothing.
      EXPECT_EQ(s.value("SELECT @@in_transaction"), "1");
      ASSERT_EQ(s.run("COMMIT"), 0u);
      EXPECT_EQ(root.rows(estado), antes);
    }
  }
  // The invoice not accepted takes each correction; the accepted one its
  // branch and its lines' product renamed, none of its parties or amounts.
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  for (const std::string& sql :
       {llamada + "sucursal" + a + "'FV', 'A1', 'S2')",
        llamada + "sucursal" + a + "'FV', 'N1', 'S2')",
        llamada + "vendedor" + a + "'FV', 'N1', 903)", llamada + "tercero" + a + "902, 903)",
        llamada + "producto" + a + "'PA', 'PZ')"})
    EXPECT_EQ(s.run(sql), 0u) << sql << ": " << s.error();
  ASSERT_EQ(s.run("COMMIT"), 0u);
  EXPECT_EQ(root.rows(estado), (Rows{{"A1", "901", "901", "S2", "S2", "901", "PZ"},
                                     {"N1", "903", "903", "S2", "S2", "903", "PN,PZ"}}));
  root.rows("DELETE d FROM " + det + " d JOIN " + cab +
            " c ON c.cab_id = d.cab_id WHERE c.empresa = 1 AND c.cab_tip = 'FV'");
  root.rows("DELETE FROM " + cab + " WHERE empresa = 1 AND cab_tip = 'FV'");
  root.rows("DELETE FROM movinv_cab_fe");
  root.rows("DELETE FROM movinv_rel_facturas");
}

// An electronic payroll number is taken only by the month's builder, in the
// statement that writes the record carrying it: a payroll user's session may
// not ask for numbers alone (a block asked for and committed, twice, moved the
// counter by four with no document), and the counter stays where it was. The
// builder's own numbering still refuses a block of no numbers.
TEST_F(SesionHostil, AnElectronicPayrollNumberIsTakenOnlyWithItsRecord) {
  Sql root(db().name());
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', '7')");
  root.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox, com_nom_liq, "
      "com_fac_pref, com_fac_ini, com_fac_fin) VALUES (1, 'NA', 'Nómina', 1, 1, 'KNA', 3, 99)");
  root.rows("DELETE FROM sys_contadores WHERE contador = 'nomfe 1 KNA'");
  root.rows("INSERT INTO sys_contadores (contador, prox) VALUES ('nomfe 1 KNA', 3)");
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  for (const char* sql :
       {"CALL sp_fe_numeros_nom(1, 'NA', 2, @n)", "CALL sp_fe_numero_nom(1, 'NA', @n)"}) {
    SCOPED_TRACE(sql);
    for (int vez = 0; vez < 2; ++vez) {
      ASSERT_EQ(s.run("START TRANSACTION"), 0u);
      EXPECT_EQ(s.run(sql), kRoutineDenied);
      ASSERT_EQ(s.run("COMMIT"), 0u);
    }
  }
  EXPECT_EQ(root.value("SELECT prox FROM sys_contadores WHERE contador = 'nomfe 1 KNA'"), "3");
  EXPECT_EQ(root.run("CALL sp_fe_numeros_nom(1, 'NA', 0, @n)"), kSignal);
  EXPECT_EQ(root.error(), "La cantidad de números de nómina electrónica no es válida");
  EXPECT_EQ(root.value("SELECT prox FROM sys_contadores WHERE contador = 'nomfe 1 KNA'"), "3");
  root.rows("DELETE FROM sys_contadores WHERE contador = 'nomfe 1 KNA'");
}

// A support document's record is written whole by its routine only for an
// active voucher of the user's company, of a type that issues support
// documents, with the type, number and seller named, that has none yet: any
// other call is refused and leaves neither the record nor the voucher's mark.
TEST_F(SesionHostil, ASupportDocumentsRecordMarksOnlyAVoucherThatTakesOne) {
  Sql root(db().name());
  const std::string anio = anioConTablas();
  ASSERT_EQ(anio.size(), 4u);
  const std::string cab = "movctb_cab_" + anio;
  root.rows("DELETE FROM movinv_cab_fe");
  root.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fe_dsop) VALUES "
      "(1, 'DS', 'Soporte', 1), (1, 'CP', 'Pagar', 0), (2, 'DS', 'Soporte', 1)");
  // (company, type, number, state, record): the first takes one.
  root.rows("INSERT INTO " + cab +
            " (id, empresa, mov_origen, mov_tipo, mov_num, mov_fec, mov_ter_id, mov_estado, "
            "mov_fe_id) VALUES (990091, 1, 'cpr', 'DS', '10', '" +
            anio + "-03-18', 900, 'Activo', 0), (990092, 1, 'cpr', 'CP', '11', '" + anio +
            "-03-18', 900, 'Activo', 0), (990093, 1, 'cpr', 'DS', '12', '" + anio +
            "-03-18', 900, 'Activo', 55), (990094, 1, 'cpr', 'DS', '13', '" + anio +
            "-03-18', 900, 'Anulado', 0), (990095, 2, 'cpr', 'DS', '14', '" + anio +
            "-03-18', 900, 'Activo', 0)");
  const auto marcas = [&] {
    return root.rows("SELECT id, mov_fe_id FROM " + cab +
                     " WHERE id BETWEEN 990091 AND 990095 ORDER BY id");
  };
  const Rows antes = marcas();
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected());
  const auto llamada = [&](int empresa, int voucher, const char* tipo, const char* numero,
                           const char* nit) {
    return "CALL sp_fe_registro_ds(" + std::to_string(empresa) + ", " + anio + ", " +
           std::to_string(voucher) + ", '" + tipo + "', '" + numero + "', " + nit +
           ", '<Invoice/>', 'cuds', 'qr', 'ds0000000900000', @id)";
  };
  struct Caso {
    const char* nombre;
    std::string sql;
  };
  for (const Caso& c : std::vector<Caso>{
           {"a type that issues none", llamada(1, 990092, "CP", "11", "900")},
           {"a voucher that has one", llamada(1, 990093, "DS", "12", "900")},
           {"a voided voucher", llamada(1, 990094, "DS", "13", "900")},
           {"another company's voucher", llamada(2, 990095, "DS", "14", "900")},
           {"a voucher of the other company named as the user's",
            llamada(1, 990095, "DS", "14", "900")},
           {"another number", llamada(1, 990091, "DS", "99", "900")},
           {"another seller", llamada(1, 990091, "DS", "10", "901")},
       }) {
    EXPECT_EQ(s.run(c.sql), kSignal) << c.nombre;
    EXPECT_EQ(root.value("SELECT COUNT(*) FROM movinv_cab_fe"), "0") << c.nombre;
    EXPECT_EQ(marcas(), antes) << c.nombre;
  }
  ASSERT_EQ(s.run(llamada(1, 990091, "DS", "10", "900")), 0u) << s.error();
  const std::string id = s.value("SELECT @id");
  EXPECT_EQ(root.rows("SELECT empresa, cab_id, fe_origen, fe_tip, fe_num, fe_nit, fe_xml, "
                      "fe_xml_ok, fe_cufe, img_nom = CONCAT('ds0000000900000', LPAD(HEX(id), 8, "
                      "'0'), '.gif') FROM movinv_cab_fe WHERE id = " +
                      id),
            (Rows{{"1", "990091", "tes", "DS", "10", "900", "<Invoice/>", "1", "cuds", "1"}}));
  EXPECT_EQ(root.value("SELECT mov_fe_id FROM " + cab + " WHERE id = 990091"), id);
  root.rows("DELETE FROM movinv_cab_fe");
  root.rows("DELETE FROM " + cab + " WHERE id BETWEEN 990091 AND 990095");
}

TEST_F(SesionHostil, NumbersTakenByASessionBelongToItsTransaction) {
  namespace data = teskal::data;
  constexpr data::Counter kNumeracion{"mae_comprobantes", "com_prox",
                                      "empresa = ? AND com_cod = ?"};
  auto texto = data::parseConnectionText(connectionText());
  texto.user = u_;
  texto.password = "clave-u";
  data::Connection c;
  c.open(texto);
  std::int64_t numero = 0;
  data::runUnitOfWork(c, [&](data::Transaction& tx) {
    numero = data::nextNumber(tx, kNumeracion, {std::int64_t{1}, std::string("FV")});
    tx.rollback();
  });
  EXPECT_EQ(numero, 50);
  data::runUnitOfWork(c, [&](data::Transaction& tx) {
    numero = data::nextNumber(tx, kNumeracion, {std::int64_t{1}, std::string("FV")});
  });
  EXPECT_EQ(numero, 50);
  const std::string cab = "movinv_cab_" + anioConTablas();
  entradas(u_);
  data::runUnitOfWork(c, [&](data::Transaction& tx) {
    numero = data::nextNumber(tx, kNumeracion, {std::int64_t{1}, std::string("FV")});
    data::Recordset(c, "CALL sp_kernel_grabar_documento(?, @cab)",
                    {factura(std::to_string(numero), cab.substr(cab.size() - 4))});
  });
  EXPECT_EQ(numero, 50);
  data::runUnitOfWork(c, [&](data::Transaction& tx) {
    numero = data::nextNumber(tx, kNumeracion, {std::int64_t{1}, std::string("FV")});
  });
  EXPECT_EQ(numero, 51);
  EXPECT_THROW(
      data::runUnitOfWork(c,
                          [&](data::Transaction& tx) {
                            data::nextNumber(tx, kNumeracion, {std::int64_t{2}, std::string("FV")});
                          }),
      data::DbError);
  Sql root(db().name());
  EXPECT_EQ(root.value("SELECT GROUP_CONCAT(com_prox ORDER BY empresa) FROM mae_comprobantes"),
            "51,70");
  root.rows("DELETE FROM movinv_det_" + cab.substr(cab.size() - 4) +
            " WHERE cab_id IN (SELECT cab_id FROM " + cab + " WHERE cab_tip = 'FV')");
  root.rows("DELETE FROM " + cab + " WHERE cab_tip = 'FV'");
}

// A session's commits carry their save token, which settles a COMMIT whose
// answer was lost: one made is found and the save goes on; one that never
// reached the server (its connection killed just before) is told not saved,
// with nothing of it kept, and the next save goes through. The session
// writes and takes away its own tokens and changes none; the last is taken
// away when it closes.
TEST_F(SesionHostil, ASessionsSaveTokenSettlesALostCommit) {
  namespace data = teskal::data;
  Sql root(db().name());
  root.rows("DELETE FROM sys_grabaciones");
  auto texto = data::parseConnectionText(connectionText());
  texto.user = u_;
  texto.password = "clave-u";
  data::Connection c;
  c.open(texto);
  const std::string cab = "movinv_cab_" + anioConTablas();
  entradas(u_);
  const auto guardar = [&](const char* numero) {
    return data::runUnitOfWork(c, [&](data::Transaction&) {
      data::Recordset(c, "CALL sp_kernel_grabar_documento(?, @cab)",
                      {factura(numero, cab.substr(cab.size() - 4))});
    });
  };
  EXPECT_EQ(guardar("900"), data::Committed::answered);
  data::loseNextCommitAnswer();
  EXPECT_EQ(guardar("901"), data::Committed::afterLostAnswer);
  EXPECT_TRUE(c.isOpen());

  data::beforeNextCommit([&] {
    const std::string id = std::to_string(c.threadId());
    root.rows("KILL " + id);
    for (int i = 0; i < 200 && root.value("SELECT COUNT(*) FROM information_schema.processlist "
                                          "WHERE id = " +
                                          id) != "0";
         ++i)
      usleep(10000);
  });
  try {
    guardar("902");
    ADD_FAILURE() << "a commit that never reached the server was reported done";
  } catch (const data::DbError& e) {
    EXPECT_STREQ(e.what(), data::kLostCommitNotSaved);
  }
  EXPECT_TRUE(c.isOpen());
  EXPECT_EQ(guardar("903"), data::Committed::answered);
  EXPECT_EQ(root.value("SELECT GROUP_CONCAT(cab_num ORDER BY cab_num) FROM " + cab +
                       " WHERE cab_tip = 'FV'"),
            "900,901,903");
  EXPECT_EQ(root.value("SELECT COUNT(*) FROM sys_grabaciones"), "1") << "the last commit's only";

  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected());
  EXPECT_EQ(s.run("UPDATE sys_grabaciones SET perdida = 1"), kTableDenied);
  EXPECT_EQ(s.run("INSERT INTO sys_grabaciones (token) VALUES ('a') ON DUPLICATE KEY UPDATE "
                  "perdida = 1"),
            kTableDenied);
  // Another user's session neither finds nor takes away any of them.
  const std::string suyo = root.quote(root.value("SELECT token FROM sys_grabaciones"));
  Sql otro(db().name(), otro_, "clave-o", true);
  ASSERT_TRUE(otro.connected()) << otro.error();
  EXPECT_EQ(otro.rows("CALL sp_grabacion_consultar(" + suyo + ")"), Rows{});
  EXPECT_EQ(otro.run("CALL sp_grabaciones_quitar(CONCAT('[\"', " + suyo + ", '\"]'))"), 0u)
      << otro.error();
  EXPECT_EQ(root.value("SELECT COUNT(*) FROM sys_grabaciones"), "1");
  c.close();
  EXPECT_EQ(root.value("SELECT COUNT(*) FROM sys_grabaciones"), "0") << "taken away at the close";
  root.rows("DELETE FROM movinv_det_" + cab.substr(cab.size() - 4) +
            " WHERE cab_id IN (SELECT cab_id FROM " + cab + " WHERE cab_tip = 'FV')");
  root.rows("DELETE FROM " + cab + " WHERE cab_tip = 'FV'");
}

// No session holds the save tokens: it reads no row of their table, and the
// routines through which it asks of and takes away its own run only outside
// a transaction (a serializable one too), where they lock nothing beyond
// their own statement. Another ordinary session, the user with the company
// and no option, tries each hold in a transaction it keeps open while the
// sales user commits: the commit writes its token at once.
TEST_F(SesionHostil, NoSessionHoldsTheSaveTokens) {
  namespace data = teskal::data;
  auto texto = data::parseConnectionText(connectionText());
  texto.user = u_;
  texto.password = "clave-u";
  data::Connection c;
  c.open(texto);
  c.execute("SET SESSION innodb_lock_wait_timeout = 2");
  const auto guardar = [&] {
    data::Transaction tx(c);
    tx.commit();
  };
  guardar();
  const struct {
    const char* que;
    const char* antes;
    const char* sql;
    unsigned error;
  } casos[] = {
      {"every token for update", "", "SELECT * FROM sys_grabaciones FOR UPDATE", kTableDenied},
      {"the last ones shared", "",
       "SELECT token FROM sys_grabaciones WHERE token >= '8' LOCK IN SHARE MODE", kTableDenied},
      {"the whole table deleted", "", "DELETE FROM sys_grabaciones", kTableDenied},
      {"a token asked for", "", "CALL sp_grabacion_consultar('8')", kSignal},
      {"tokens taken away", "", "CALL sp_grabaciones_quitar('[\"0\", \"8\", \"f\"]')", kSignal},
      {"asked for in a serializable transaction",
       "SET SESSION TRANSACTION ISOLATION LEVEL SERIALIZABLE", "CALL sp_grabacion_consultar('8')",
       kSignal},
      {"taken away without autocommit", "SET autocommit = 0",
       "CALL sp_grabaciones_quitar('[\"8\"]')", kSignal},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.que);
    Sql otro(db().name(), otro_, "clave-o", true);
    ASSERT_TRUE(otro.connected()) << otro.error();
    if (*caso.antes) {
      ASSERT_EQ(otro.run(caso.antes), 0u) << otro.error();
    }
    if (std::string(caso.antes) != "SET autocommit = 0") {
      ASSERT_EQ(otro.run("START TRANSACTION"), 0u);
    }
    EXPECT_EQ(otro.run(caso.sql), caso.error) << otro.error();
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_NO_THROW(guardar());
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 1.5);
    otro.run("ROLLBACK");
  }
  c.close();
}

// A thousand numbers asked for by a session and never used leave no gap: the
// next document still gets the first of them. The counter itself is out of
// every session's reach, an administrator's too.
TEST_F(SesionHostil, NumbersAskedForAndNotUsedLeaveNoGap) {
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected());
  Sql root(db().name());
  const std::string log = "SELECT COUNT(*) FROM aud_log WHERE tabla = 'mae_comprobantes'";
  const std::string antes = root.value(log);
  for (int i = 0; i < 1000; ++i)
    ASSERT_EQ(s.rows("CALL SP_NUMERO_COMPROBANTE(1, 'FV')"), (Rows{{"50"}}));
  EXPECT_EQ(root.value("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1"), "50");
  EXPECT_EQ(root.value(log), antes);
  Sql a(db().name(), a_, "clave-a", true);
  ASSERT_TRUE(a.connected());
  for (Sql* quien : {&s, &a})
    for (const char* sql :
         {"SELECT prox FROM sys_numeracion FOR UPDATE", "UPDATE sys_numeracion SET prox = 1",
          "DELETE FROM sys_numeracion",
          "INSERT INTO sys_numeracion (empresa, com_cod) VALUES (1, 'NV')",
          "SELECT prox FROM sys_contadores FOR UPDATE", "UPDATE sys_contadores SET prox = 1",
          "INSERT INTO sys_contadores (contador) VALUES ('otro')"})
      EXPECT_EQ(quien->run(sql), kTableDenied) << sql;
}

// The other counters (the company codes, the work captures) are handed out
// by their procedure: the company codes to administrators only, never set
// back by a session.
TEST_F(SesionHostil, TheOtherCountersAreTakenOnlyThroughTheirProcedure) {
  Sql root(db().name());
  root.rows(
      "INSERT INTO sys_contadores (contador, prox) VALUES ('tmp_trib_cta', 30) "
      "ON DUPLICATE KEY UPDATE prox = 30");
  root.rows("UPDATE sys_contadores SET prox = 20 WHERE contador = 'empresas'");
  Sql s(db().name(), u_, "clave-u", true);
  Sql a(db().name(), a_, "clave-a", true);
  ASSERT_TRUE(s.connected() && a.connected());
  EXPECT_EQ(s.rows("CALL SP_SIGUIENTE_CONTADOR('tmp_trib_cta')"), (Rows{{"30"}}));
  EXPECT_EQ(s.run("CALL SP_SIGUIENTE_CONTADOR('empresas')"), kSignal);
  EXPECT_EQ(a.rows("CALL SP_SIGUIENTE_CONTADOR('empresas')"), (Rows{{"20"}}));
  EXPECT_EQ(a.run("CALL SP_SIGUIENTE_CONTADOR('ninguno')"), kSignal);
  EXPECT_EQ(root.value("SELECT GROUP_CONCAT(prox ORDER BY contador) FROM sys_contadores "
                       "WHERE contador IN ('empresas', 'tmp_trib_cta')"),
            "21,31");
}

// A session that holds a voucher type's row locked (SELECT ... FOR UPDATE,
// which SELECT alone allows) holds no save: another session's numbered save
// of that type goes through at once, and the shown counter catches up with
// the next save once the row is free.
TEST_F(SesionHostil, AHeldVoucherTypeRowHoldsNoSave) {
  namespace data = teskal::data;
  const std::string cab = "movinv_cab_" + anioConTablas();
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected());
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  ASSERT_EQ(s.rows("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'FV' "
                   "FOR UPDATE"),
            (Rows{{"50"}}));

  auto texto = data::parseConnectionText(connectionText());
  texto.user = otro_;
  texto.password = "clave-o";
  Sql root(db().name());
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo) VALUES (1, " + root.quote(otro_) +
            ", 'emp')");
  entradas(otro_);
  data::Connection c;
  c.open(texto);
  c.execute("SET SESSION innodb_lock_wait_timeout = 2");
  const auto guardar = [&] {
    std::string numero;
    data::runUnitOfWork(
        c,
        [&](data::Transaction& tx) {
          numero = std::to_string(
              data::nextNumber(tx, {"mae_comprobantes", "com_prox", "empresa = ? AND com_cod = ?"},
                               {std::int64_t{1}, std::string("FV")}));
          data::Recordset(c, "CALL sp_kernel_grabar_documento(?, @cab)",
                          {factura(numero, cab.substr(cab.size() - 4))});
        },
        1);
    return numero;
  };
  EXPECT_EQ(guardar(), "50");
  EXPECT_EQ(guardar(), "51");
  ASSERT_EQ(s.run("COMMIT"), 0u);
  EXPECT_EQ(root.value("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1"), "50")
      << "held: the shown copy waits";
  EXPECT_EQ(guardar(), "52");
  EXPECT_EQ(root.value("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1"), "53");
  EXPECT_EQ(root.value("SELECT GROUP_CONCAT(cab_num ORDER BY cab_num) FROM " + cab +
                       " WHERE cab_tip = 'FV'"),
            "50,51,52");
  root.rows("DELETE FROM movinv_det_" + cab.substr(cab.size() - 4) +
            " WHERE cab_id IN (SELECT cab_id FROM " + cab + " WHERE cab_tip = 'FV')");
  root.rows("DELETE FROM " + cab + " WHERE cab_tip = 'FV'");
}

// A user made an administrator gets the administrator's rights, and loses
// them when made an ordinary user again.
TEST_F(SesionHostil, RightsFollowTheUsersKind) {
  Sql a(db().name(), a_, "clave-a", true);
  ASSERT_TRUE(a.connected());
  ASSERT_EQ(a.run("CALL SP_GRABAR_USUARIO(" + a.quote(u_) + ", 'Prueba', 'A', 0, '', '', '')"), 0u)
      << a.error();
  {
    Sql s(db().name(), u_, "clave-u", true);
    EXPECT_EQ(s.run("UPDATE empresas SET servidor = 'otro' WHERE cod = 1"), 0u) << s.error();
  }
  ASSERT_EQ(a.run("CALL SP_GRABAR_USUARIO(" + a.quote(u_) + ", 'Prueba', 'U', 0, '', '', '')"), 0u)
      << a.error();
  Sql s(db().name(), u_, "clave-u", true);
  EXPECT_EQ(s.run("UPDATE empresas SET servidor = 'local' WHERE cod = 1"), kTableDenied);
}

// The login account asks its procedures and reads no table.
TEST_F(SesionHostil, TheLoginAccountReadsNoTable) {
  ASSERT_NO_FATAL_FAILURE(cuentaIngreso());
  Sql root(db().name());
  Sql i(db().name(), ingreso_, "ingreso", true);
  ASSERT_TRUE(i.connected()) << i.error();
  for (const auto& t : root.rows("SELECT table_name FROM information_schema.tables "
                                 "WHERE table_schema = DATABASE()"))
    EXPECT_NE(i.run("SELECT * FROM `" + t[0] + "` LIMIT 1"), 0u) << t[0];
  // Whether there are users, whether this one's account is missing, its
  // hash's salt (none: the stand-in hash is no Argon2id one) and its lock.
  EXPECT_EQ(i.rows("CALL SP_INGRESO_USUARIO(" + i.quote(u_) + ")"), (Rows{{"1", "1", "", "0"}}));
  EXPECT_EQ(i.run("CALL SP_INGRESO_VERSION()"), 0u) << i.error();
  for (const char* sql :
       {"CALL SP_CLAVE_USUARIO('x')", "CALL SP_MANTENER_USUARIO('V', 'x', '', '', '')",
        "CALL sp_keepalive()", "CALL SP_CLAVE_EMPRESA(1)"})
    EXPECT_EQ(i.run(sql), kRoutineDenied) << sql;
  // Neither a user's account nor one of the sessions can become the login account.
  Sql s(db().name(), u_, "clave-u", true);
  EXPECT_EQ(s.run("CALL SP_CUENTA_INGRESO(" + s.quote(ingreso_) + ")"), kRoutineDenied);
  EXPECT_EQ(root.run("CALL SP_CUENTA_INGRESO(" + root.quote(u_) + ")"), kSignal);
}

// Session accounts authenticate with ed25519: the server keeps no hash that
// lets anyone in.
TEST_F(SesionHostil, SessionAccountsUseEd25519) {
  Sql root(db().name());
  EXPECT_EQ(root.value("SELECT GROUP_CONCAT(DISTINCT JSON_VALUE(Priv, '$.plugin')) "
                       "FROM mysql.global_priv WHERE Host = '%' AND User IN (" +
                       root.quote(u_) + ", " + root.quote(otro_) + ", " + root.quote(a_) + ")"),
            "ed25519");
  EXPECT_TRUE(conecta(u_, "clave-u"));
  EXPECT_FALSE(conecta(u_, "clave-o"));
}

// The account procedures make a user's account with the password derived
// from the typed one and the salt of its hash: two users with one password
// get unrelated keys, neither the unsalted key of the password, and the login
// account learns the salt and nothing else of the user's.
TEST_F(SesionHostil, AccountPasswordsAreDerivedWithEachUsersSalt) {
  ASSERT_NO_FATAL_FAILURE(cuentaIngreso());
  Sql a(db().name(), a_, "clave-a", true);
  ASSERT_TRUE(a.connected()) << a.error();
  const std::string clave = "Misma.Clave1";
  const std::string n1 = cuenta("n1"), n2 = cuenta("n2");
  for (const auto& id : {n1, n2}) {
    // As the user form saves a new user.
    const std::string hash = hashPassword(clave);
    ASSERT_EQ(
        a.run("CALL SP_GRABAR_USUARIO(" + a.quote(id) + ", 'Nuevo', 'U', 0, '', " + a.quote(hash) +
              ", " + a.quote(accountPasswordHash(sessionPassword(clave, hashSalt(hash)))) + ")"),
        0u)
        << a.error();
  }
  Sql root(db().name());
  const auto llave = [&](const std::string& id) {
    return root.value(
        "SELECT JSON_VALUE(Priv, '$.authentication_string') FROM mysql.global_priv "
        "WHERE Host = '%' AND User = " +
        root.quote(id));
  };
  EXPECT_NE(llave(n1), llave(n2));
  EXPECT_NE(llave(n1), accountPasswordHash(clave));
  EXPECT_NE(llave(n2), accountPasswordHash(clave));

  Sql i(db().name(), ingreso_, "ingreso", true);
  ASSERT_TRUE(i.connected()) << i.error();
  const Rows r = i.rows("CALL SP_INGRESO_USUARIO(" + i.quote(n1) + ")");
  ASSERT_EQ(r.size(), 1u);
  const std::string sal = r[0][2];
  EXPECT_EQ(sal.size(), 22u);
  EXPECT_FALSE(conecta(n1, clave));
  EXPECT_TRUE(conecta(n1, sessionPassword(clave, sal)));
  EXPECT_FALSE(conecta(n2, sessionPassword(clave, sal)));

  // An id no user has answers as a user does: an account, a salt of the same
  // shape, the same one each time and another for another id, no lock; wrong
  // passwords for it answer as for a user. Nobody learns which ids exist.
  const Rows nadie = i.rows("CALL SP_INGRESO_USUARIO('nadie')");
  ASSERT_EQ(nadie.size(), 1u);
  EXPECT_EQ(nadie[0][0], "1");
  EXPECT_EQ(nadie[0][1], r[0][1]);
  EXPECT_EQ(nadie[0][2].size(), sal.size());
  EXPECT_NE(nadie[0][2], sal);
  EXPECT_EQ(nadie[0][3], "0");
  EXPECT_EQ(i.rows("CALL SP_INGRESO_USUARIO('nadie')"), nadie);
  EXPECT_NE(i.rows("CALL SP_INGRESO_USUARIO('nadie2')")[0][2], nadie[0][2]);
  // The secret it derives from is no session's to read.
  EXPECT_EQ(a.run("SELECT * FROM sys_ingreso_secreto"), kTableDenied);
  for (const auto& id : {n1, n2}) root.run("DROP USER IF EXISTS " + root.quote(id) + "@'%'");
}

// Wrong passwords slow the login down and the fifth in a row locks the user,
// its account too; no session and not the login account can lift the lock
// (nor move the server's clock for it): an administrator does, from the user
// form, and both are in the audit log.
TEST_F(SesionHostil, WrongPasswordsLockTheUserUntilAnAdministratorUnlocksIt) {
  ASSERT_NO_FATAL_FAILURE(cuentaIngreso());
  Sql i(db().name(), ingreso_, "ingreso", true);
  ASSERT_TRUE(i.connected()) << i.error();
  const std::string fallido = "CALL SP_INGRESO_FALLIDO(" + i.quote(u_) + ")";
  for (const char* esperado : {"1", "2", "3", "4"})
    EXPECT_EQ(i.rows(fallido), (Rows{{esperado, "0"}}));
  EXPECT_EQ(i.rows(fallido), (Rows{{"5", "15"}}));
  // Locked: told so, refused by the server with the right password.
  EXPECT_EQ(i.rows("CALL SP_INGRESO_USUARIO(" + i.quote(u_) + ")")[0][3], "15");
  EXPECT_FALSE(conecta(u_, "clave-u"));
  // A lock in force is not counted on.
  EXPECT_EQ(i.rows(fallido), (Rows{{"5", "15"}}));

  // The login account's clock an hour on: still locked.
  ASSERT_EQ(i.run("SET timestamp = UNIX_TIMESTAMP() + 3600"), 0u) << i.error();
  EXPECT_EQ(i.rows("CALL SP_INGRESO_USUARIO(" + i.quote(u_) + ")")[0][3], "15");
  EXPECT_EQ(i.run("CALL SP_DESBLOQUEAR_USUARIO(" + i.quote(u_) + ")"), kRoutineDenied);
  EXPECT_EQ(i.run("CALL SP_INGRESO_CORRECTO()"), kRoutineDenied);

  // Another ordinary user: no write on usuarios, no count of its own to lift
  // another's, no unlock, no failures to report.
  Sql s(db().name(), otro_, "clave-o", true);
  ASSERT_TRUE(s.connected()) << s.error();
  const std::string yo = s.quote(u_);
  const unsigned e =
      s.run("UPDATE usuarios SET clave_fallos = 0, clave_bloqueo = NULL WHERE id = " + yo);
  EXPECT_TRUE(e == kTableDenied || e == kColumnDenied) << e;
  EXPECT_EQ(s.run("CALL SP_DESBLOQUEAR_USUARIO(" + yo + ")"), kSignal);
  EXPECT_EQ(s.run("CALL SP_INGRESO_FALLIDO(" + yo + ")"), kRoutineDenied);
  EXPECT_EQ(s.run("CALL SP_INGRESO_CORRECTO()"), 0u) << s.error();
  EXPECT_EQ(s.run("ALTER USER " + yo + "@'%' ACCOUNT UNLOCK"), 1227u);  // ER_SPECIFIC_ACCESS_DENIED
  EXPECT_FALSE(conecta(u_, "clave-u"));

  Sql a(db().name(), a_, "clave-a", true);
  ASSERT_EQ(a.run("CALL SP_DESBLOQUEAR_USUARIO(" + yo + ")"), 0u) << a.error();
  EXPECT_TRUE(conecta(u_, "clave-u"));
  Sql root(db().name());
  EXPECT_EQ(root.rows("SELECT clave_fallos, clave_bloqueo IS NULL FROM usuarios WHERE id = " + yo),
            (Rows{{"0", "1"}}));
  EXPECT_EQ(root.rows("SELECT usuario, evento, codigo FROM aud_log WHERE tabla = 'usuarios' "
                      "AND evento IN ('Bloqueo', 'Desbloqueo') ORDER BY id"),
            (Rows{{ingreso_, "Bloqueo", u_}, {a_, "Desbloqueo", u_}}));
}

// Wrong passwords answer alike for a user and for an id no user has: the
// same counts, the same delays, the same lock of 15 minutes at the fifth,
// told by SP_INGRESO_USUARIO alike; only the user's account is locked by the
// server, and it answers a locked account apart only to its right password.
TEST_F(SesionHostil, WrongPasswordsAnswerAlikeWhateverTheId) {
  ASSERT_NO_FATAL_FAILURE(cuentaIngreso());
  Sql i(db().name(), ingreso_, "ingreso", true);
  ASSERT_TRUE(i.connected()) << i.error();
  const auto fallos = [&](const std::string& id) {
    std::vector<std::pair<Rows, double>> r;
    for (int n = 0; n < 5; ++n) {
      const auto t0 = std::chrono::steady_clock::now();
      Rows filas = i.rows("CALL SP_INGRESO_FALLIDO(" + i.quote(id) + ")");
      r.emplace_back(std::move(filas),
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return r;
  };
  const auto usuario = fallos(u_);
  const std::string nadie_id = "ninguno" + std::to_string(getpid());
  const auto nadie = fallos(nadie_id);
  for (int n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(nadie[n].first, usuario[n].first);
    // One second more for each wrong password before it, from the second on.
    const double espera = n == 0 || n == 4 ? 0 : n;
    for (const auto* r : {&usuario, &nadie}) {
      EXPECT_GE((*r)[n].second, espera - 0.1);
      EXPECT_LT((*r)[n].second, espera + 2.5);  // a loaded machine is slow, never early
    }
  }
  EXPECT_EQ(usuario[4].first, (Rows{{"5", "15"}}));
  EXPECT_EQ(i.rows("CALL SP_INGRESO_USUARIO(" + i.quote(nadie_id) + ")")[0][3], "15");
  EXPECT_EQ(i.rows("CALL SP_INGRESO_USUARIO(" + i.quote(u_) + ")")[0][3], "15");
  // A wrong password for the locked account is refused as any wrong one.
  EXPECT_EQ(connectError(u_, "mala"), 1045u);     // ER_ACCESS_DENIED_ERROR
  EXPECT_EQ(connectError(u_, "clave-u"), 4151u);  // ER_ACCOUNT_HAS_BEEN_LOCKED
  Sql a(db().name(), a_, "clave-a", true);
  ASSERT_EQ(a.run("CALL SP_DESBLOQUEAR_USUARIO(" + a.quote(u_) + ")"), 0u) << a.error();
  EXPECT_EQ(a.run("SELECT * FROM sys_ingreso_fallos"), kTableDenied);
  Sql(db().name()).rows("DELETE FROM sys_ingreso_fallos");
}

// The login's routines refuse to run inside a transaction, before anything and
// alike for every id: a user's fifth wrong password there failed half way
// (its count and lock stored on commit, its account not locked, no audit
// row) where an id no user has was counted and "locked", which told the two
// apart. The login account tries five in a transaction, and five with
// autocommit off, for a user and for an id no user has, then commits.
TEST_F(SesionHostil, TheLoginsRoutinesAnswerAlikeInsideATransaction) {
  ASSERT_NO_FATAL_FAILURE(cuentaIngreso());
  Sql root(db().name());
  root.rows("DELETE FROM sys_ingreso_fallos");
  root.rows("DELETE FROM aud_log");
  const std::string nadie = "ninguno" + std::to_string(getpid());
  const std::string estado =
      "SELECT (SELECT CONCAT(clave_fallos, '/', IFNULL(clave_bloqueo, '-')) FROM usuarios WHERE id "
      "= " +
      root.quote(u_) +
      "), (SELECT COUNT(*) FROM sys_ingreso_fallos), (SELECT COUNT(*) FROM aud_log), "
      "(SELECT JSON_VALUE(Priv, '$.account_locked') FROM mysql.global_priv WHERE User = " +
      root.quote(u_) + ")";
  const Rows antes = root.rows(estado);
  for (const char* abre : {"START TRANSACTION", "SET autocommit = 0"}) {
    for (const auto& id : {u_, nadie}) {
      for (const char* rutina : {"SP_INGRESO_FALLIDO", "SP_INGRESO_USUARIO"}) {
        SCOPED_TRACE(std::string(abre) + ", " + rutina + ", " + id);
        Sql i(db().name(), ingreso_, "ingreso", true);
        ASSERT_TRUE(i.connected()) << i.error();
        ASSERT_EQ(i.run(abre), 0u) << i.error();
        for (int n = 0; n < 5; ++n) {
          EXPECT_EQ(i.run(std::string("CALL ") + rutina + "(" + i.quote(id) + ")"), kSignal) << n;
          EXPECT_EQ(i.error(), "Las cuentas de usuario no se cambian dentro de una transacción");
        }
        ASSERT_EQ(i.run("COMMIT"), 0u) << i.error();
        EXPECT_EQ(root.rows(estado), antes);
      }
    }
  }
  EXPECT_TRUE(conecta(u_, "clave-u"));
}

// A lock is kept in UTC by the server's clock: the login account choosing its
// zone neither runs it out nor stretches it.
TEST_F(SesionHostil, ALockIsTheSameWhateverZoneTheSessionChooses) {
  ASSERT_NO_FATAL_FAILURE(cuentaIngreso());
  Sql i(db().name(), ingreso_, "ingreso", true);
  ASSERT_TRUE(i.connected()) << i.error();
  const std::string yo = i.quote(u_);
  ASSERT_EQ(i.run("SET time_zone = '-12:00'"), 0u) << i.error();
  for (int n = 0; n < 5; ++n) i.rows("CALL SP_INGRESO_FALLIDO(" + yo + ")");
  for (const char* zona : {"'+13:00'", "'-12:00'", "'+00:00'"}) {
    SCOPED_TRACE(zona);
    ASSERT_EQ(i.run(std::string("SET time_zone = ") + zona), 0u) << i.error();
    EXPECT_EQ(i.rows("CALL SP_INGRESO_USUARIO(" + yo + ")")[0][3], "15");
    EXPECT_EQ(i.rows("CALL SP_INGRESO_FALLIDO(" + yo + ")"), (Rows{{"5", "15"}}));
  }
  EXPECT_FALSE(conecta(u_, "clave-u"));
  Sql root(db().name());
  EXPECT_EQ(root.value("SELECT ABS(TIMESTAMPDIFF(MINUTE, UTC_TIMESTAMP() + INTERVAL 15 MINUTE, "
                       "clave_bloqueo)) <= 1 FROM usuarios WHERE id = " +
                       yo),
            "1");
}

// A lock runs out after its 15 minutes: the next login's question lifts it;
// a good login puts the count back to 0.
TEST_F(SesionHostil, ALockRunsOutAndAGoodLoginClearsTheCount) {
  ASSERT_NO_FATAL_FAILURE(cuentaIngreso());
  Sql i(db().name(), ingreso_, "ingreso", true);
  ASSERT_TRUE(i.connected()) << i.error();
  Sql root(db().name());
  const std::string yo = root.quote(u_);
  root.rows(
      "UPDATE usuarios SET clave_fallos = 5, clave_bloqueo = UTC_TIMESTAMP() - INTERVAL 1 SECOND "
      "WHERE id = " +
      yo);
  root.rows("ALTER USER " + yo + "@'%' ACCOUNT LOCK");
  EXPECT_EQ(i.rows("CALL SP_INGRESO_USUARIO(" + yo + ")")[0][3], "0");
  EXPECT_TRUE(conecta(u_, "clave-u"));
  EXPECT_EQ(i.rows("CALL SP_INGRESO_FALLIDO(" + yo + ")"), (Rows{{"1", "0"}}));
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_EQ(s.run("CALL SP_INGRESO_CORRECTO()"), 0u) << s.error();
  EXPECT_EQ(root.value("SELECT clave_fallos FROM usuarios WHERE id = " + yo), "0");
}

// Companies apart: a user granted one company database reaches nothing of
// another database on the same server, not even its names, and neither does
// an administrator of the first or its login account.
TEST_F(SesionHostil, AUserOfOneDatabaseReachesNothingOfAnother) {
  ASSERT_NO_FATAL_FAILURE(cuentaIngreso());
  teskal::testing::TestDatabase otra("SesionHostilOtraEmpresa");
  Sql r2(otra.name());
  r2.rows("INSERT INTO empresas (cod, rsocial, servidor) VALUES (1, 'Otra', 'local')");
  r2.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox) VALUES "
      "(1, 'FV', 'Factura', 90)");
  const std::string b = "`" + otra.name() + "`";
  const std::vector<std::pair<std::string, std::string>> cuentas = {
      {u_, "clave-u"}, {a_, "clave-a"}, {ingreso_, "ingreso"}};
  for (const auto& [id, clave] : cuentas) {
    Sql s(db().name(), id, clave, true);
    ASSERT_TRUE(s.connected()) << s.error();
    EXPECT_EQ(s.value("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = " +
                      s.quote(otra.name())),
              "0")
        << id;
    EXPECT_EQ(s.value("SELECT COUNT(*) FROM information_schema.routines WHERE routine_schema = " +
                      s.quote(otra.name())),
              "0")
        << id;
    EXPECT_EQ(s.run("USE " + b), kDbDenied) << id;
    for (const std::string& sql :
         {"SELECT * FROM " + b + ".empresas", "SELECT com_prox FROM " + b + ".mae_comprobantes",
          "UPDATE " + b + ".mae_comprobantes SET com_prox = 1", "DELETE FROM " + b + ".usuarios",
          "INSERT INTO " + b + ".usu_permisos (empresa, id, op_tipo) VALUES (1, 'x', 'emp')"})
      EXPECT_EQ(s.run(sql), kTableDenied) << id << ": " << sql;
    for (const std::string& sql :
         {"CALL " + b + ".SP_NUMERO_COMPROBANTE(1, 'FV')", "CALL " + b + ".SP_CREA_USUARIOS()",
          "CALL " + b + ".SP_INGRESO_USUARIO('admin')",
          "CALL " + b + ".SP_MANTENER_USUARIO('N', " + s.quote(id) + ", '', " +
              s.quote(otra.name()) + ", '')"})
      EXPECT_EQ(s.run(sql), kRoutineDenied) << id << ": " << sql;
  }
  EXPECT_EQ(r2.value("SELECT com_prox FROM mae_comprobantes"), "90");
  EXPECT_EQ(r2.value("SELECT COUNT(*) FROM usu_permisos"), "0");
}

// A user writes only in the companies it has: a row of company 2, which the
// user lacks, is neither added, changed nor deleted, no row moves into or out
// of it, not even through a definer routine (the session's account is asked,
// not the routine's), in a master or a voucher type; a statement that
// reaches one such row writes nothing. A document header the session does
// not write at all. The user still reads company 2, and its administrator
// and the installation write it.
TEST_F(SesionHostil, ACompanysRowsAreWrittenOnlyByItsUsers) {
  Sql root(db().name());
  const std::string anio = anioConTablas(), cab = "movinv_cab_" + anio;
  root.rows("DELETE FROM mae_centros");
  root.rows(
      "INSERT INTO mae_centros (empresa, cod, nombre) VALUES (1, 'P1', 'Propio'), "
      "(2, 'A1', 'Ajeno')");
  root.rows("INSERT INTO " + cab + " (empresa, cab_tip, cab_num, cab_fec) VALUES (2, 'EA', '7', '" +
            anio + "-02-01')");
  const std::string ajeno = root.value("SELECT LAST_INSERT_ID()");
  // A definer routine that writes what its caller gives, as the kernels do.
  root.rows(
      "CREATE OR REPLACE PROCEDURE tmp_graba_centro(p_empresa INT, p_cod VARCHAR(5)) "
      "SQL SECURITY DEFINER INSERT INTO mae_centros (empresa, cod, nombre) "
      "VALUES (p_empresa, p_cod, 'Por rutina')");
  root.rows("GRANT EXECUTE ON PROCEDURE tmp_graba_centro TO " + root.quote(u_) + "@'%'");

  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  const std::string refused[] = {
      "INSERT INTO mae_centros (empresa, cod, nombre) VALUES (2, 'A2', 'Intruso')",
      "INSERT INTO mae_centros (empresa, cod, nombre) VALUES (1, 'P2', 'Mio'), (2, 'A2', 'Suyo')",
      "UPDATE mae_centros SET nombre = 'Cambiado' WHERE empresa = 2",
      "UPDATE mae_centros SET nombre = 'Cambiado'",
      "UPDATE mae_centros SET empresa = 2 WHERE cod = 'P1'",
      "UPDATE mae_centros SET empresa = 1 WHERE cod = 'A1'",
      "DELETE FROM mae_centros WHERE empresa = 2",
      "DELETE FROM mae_centros",
      "INSERT INTO mae_centros (empresa, cod, nombre) VALUES (2, 'A1', 'x') "
      "ON DUPLICATE KEY UPDATE nombre = 'x'",
      "CALL tmp_graba_centro(2, 'A3')",
      "UPDATE mae_comprobantes SET com_nom = 'Otra' WHERE empresa = 2",
  };
  for (const auto& sql : refused) {
    EXPECT_EQ(s.run(sql), kSignal) << sql;
    EXPECT_EQ(s.error(),
              "Su usuario no tiene acceso a esta empresa: no puede grabar, modificar ni borrar "
              "sus datos")
        << sql;
  }
  // A document header the session only reads: its kernel's routines write it.
  const std::string libros[] = {
      "INSERT INTO " + cab + " (empresa, cab_tip, cab_num, cab_fec) VALUES (2, 'EA', '8', '" +
          anio + "-02-01')",
      "UPDATE " + cab + " SET cab_estado = 'Anulado' WHERE cab_id = " + ajeno,
      "DELETE FROM " + cab + " WHERE cab_id = " + ajeno,
  };
  for (const auto& sql : libros) EXPECT_EQ(s.run(sql), kTableDenied) << sql;
  EXPECT_EQ(root.rows("SELECT empresa, cod, nombre FROM mae_centros ORDER BY empresa, cod"),
            (Rows{{"1", "P1", "Propio"}, {"2", "A1", "Ajeno"}}));
  EXPECT_EQ(root.value("SELECT CONCAT(com_nom, ' ', com_prox) FROM mae_comprobantes "
                       "WHERE empresa = 2"),
            "Factura 70");
  EXPECT_EQ(root.rows("SELECT cab_id, cab_num, cab_estado FROM " + cab + " WHERE empresa = 2"),
            (Rows{{ajeno, "7", "Activo"}}));
  EXPECT_EQ(root.value("SELECT COUNT(*) FROM aud_log WHERE tabla = 'mae_centros' AND usuario = " +
                       root.quote(u_)),
            "0");

  // Its own company it writes, also through the routine; company 2 it reads.
  for (const std::string sql :
       {"INSERT INTO mae_centros (empresa, cod, nombre) VALUES (1, 'P2', 'Mio')",
        "UPDATE mae_centros SET nombre = 'Propio 2' WHERE cod = 'P1'",
        "CALL tmp_graba_centro(1, 'P3')", "DELETE FROM mae_centros WHERE cod = 'P2'",
        "UPDATE mae_comprobantes SET com_nom = 'Factura de venta' WHERE empresa = 1"})
    EXPECT_EQ(s.run(sql), 0u) << sql << ": " << s.error();
  EXPECT_EQ(s.rows("SELECT cod, nombre FROM mae_centros WHERE empresa = 2"),
            (Rows{{"A1", "Ajeno"}}));
  EXPECT_EQ(s.value("SELECT COUNT(*) FROM " + cab + " WHERE cab_id = " + ajeno), "1");

  // The administrator writes every company; so does the installation.
  Sql a(db().name(), a_, "clave-a", true);
  ASSERT_TRUE(a.connected()) << a.error();
  EXPECT_EQ(a.run("UPDATE mae_centros SET nombre = 'Por el administrador' WHERE empresa = 2"), 0u)
      << a.error();
  // (The document books are the kernel's for the administrator too.)
  EXPECT_EQ(a.run("DELETE FROM " + cab + " WHERE cab_id = " + ajeno), kTableDenied);
  root.rows("UPDATE mae_centros SET empresa = 2 WHERE cod = 'P3'");
  EXPECT_EQ(root.rows("SELECT empresa, cod, nombre FROM mae_centros ORDER BY empresa, cod"),
            (Rows{{"1", "P1", "Propio 2"},
                  {"2", "A1", "Por el administrador"},
                  {"2", "P3", "Por rutina"}}));
  root.rows("DROP PROCEDURE tmp_graba_centro");
  root.rows("DELETE FROM mae_centros");
}

// The change stamps of a year's vouchers are the session's own account,
// whatever the voucher says, and the creation stamps stay on a change; the
// session's own statement on the books is refused.
TEST_F(SesionHostil, TheChangeStampsAreTheSessionsAccount) {
  Sql root(db().name());
  ASSERT_EQ(root.run("CALL sp_crear_tablas_anio(2030)"), 0u) << root.error();
  for (const char* t : {"movctb_doc_2030", "movctb_det_2030", "movctb_cab_2030"})
    root.rows(std::string("DELETE FROM ") + t);
  root.rows("DELETE FROM mae_puc WHERE puc_ano = 2030");
  root.rows(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) VALUES "
      "(1, 2030, RPAD('110505', 20, '0'), 'CAJA', 'Aux'), "
      "(1, 2030, RPAD('220505', 20, '0'), 'PROVEEDORES', 'Aux')");
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_com) VALUES (1, " + root.quote(u_) +
            ", 'com', 'CG')");
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  const Rows nuevo = s.rows(grabarComprobanteSql(
      R"("numero": "9001", "fecha": "2030-01-15", "id": 0, "usuario": "admin")",
      {lineaJson(0, "110505", "5.00", "0"), lineaJson(0, "220505", "0", "5.00")}));
  ASSERT_EQ(s.run("COMMIT"), 0u);
  ASSERT_EQ(nuevo.size(), 2u);
  const std::string id = nuevo[0][0];
  const std::string cabeza =
      "SELECT crea_usuario, modif_usuario, crea_fecha FROM movctb_cab_2030 WHERE id = " + id;
  const Rows alta = root.rows(cabeza);
  ASSERT_EQ(alta.size(), 1u);
  EXPECT_EQ(alta[0][0], u_);
  EXPECT_EQ(alta[0][1], u_);
  EXPECT_EQ(root.rows("SELECT DISTINCT crea_usuario FROM movctb_det_2030 WHERE mov_id = " + id),
            (Rows{{u_}}));

  // Changed in another's name: the changer is the session's account, the
  // creation as it was.
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(s.run(grabarComprobanteSql(
                "\"numero\": \"9001\", \"fecha\": \"2030-01-16\", \"fecha_original\": "
                "\"2030-01-15\", \"id\": " +
                    id + ", \"usuario\": \"admin\"",
                {lineaJson(std::stoi(nuevo[0][3]), "110505", "7.00", "0"),
                 lineaJson(std::stoi(nuevo[1][3]), "220505", "0", "7.00")})),
            0u)
      << s.error();
  ASSERT_EQ(s.run("COMMIT"), 0u);
  EXPECT_EQ(root.rows(cabeza), (Rows{{u_, u_, alta[0][2]}}));
  EXPECT_EQ(s.run("UPDATE movctb_cab_2030 SET modif_usuario = 'admin' WHERE id = " + id),
            kTableDenied);
  // The installation writes what it gives (the demo, the migrations).
  root.rows("UPDATE movctb_cab_2030 SET modif_usuario = 'instalacion' WHERE id = " + id);
  EXPECT_EQ(root.value("SELECT modif_usuario FROM movctb_cab_2030 WHERE id = " + id),
            "instalacion");
}

// Routines a session may call refuse a caller without the right each needs,
// leaving nothing: renumbering (administrators), the NIIF copy (both
// companies; never inside the caller's open transaction, whose work its own
// commit would take), payroll numbers (the payroll right), a counter moved
// (an invoice type for the e-invoicing right) and another company's signing
// secrets.
TEST_F(SesionHostil, RoutinesRefuseACallerWithoutTheirRight) {
  Sql root(db().name());
  const std::string anio = anioConTablas();
  ASSERT_EQ(anio.size(), 4u);
  const std::string yo = root.quote(u_);
  root.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox, com_fac, com_nom_liq) "
      "VALUES (1, 'CG', 'Contable', 7, 0, 0), (1, 'NA', 'Nómina', 3, 0, 1)");
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " + yo +
            ", 'op', '5')");
  root.rows("INSERT IGNORE INTO fe_config (empresa) VALUES (1), (2)");
  root.rows("INSERT INTO movctb_cab_" + anio +
            " (empresa, mov_tipo, mov_num, mov_fec, mov_estado) VALUES (2, 'CG', '1', '" + anio +
            "-03-01', 'Activo')");
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  const auto estado = [&] {
    return root.rows(
        "SELECT (SELECT GROUP_CONCAT(com_cod, prox ORDER BY com_cod) FROM sys_numeracion "
        "WHERE empresa = 1), (SELECT COUNT(*) FROM movctb_cab_" +
        anio + ")");
  };
  const Rows antes = estado();
  struct Caso {
    const char* que;
    std::string sql;
  } casos[] = {
      {"renumerar", "CALL sp_kernel_renumerar(1, " + anio + ", 'CG', 500000)"},
      {"NIIF de otra empresa",
       "CALL sp_kernel_copiar_niif(1, 2, '" + anio + "-01-01', '" + anio + "-12-31')"},
      {"contador contable", "CALL SP_AVANZAR_COMPROBANTE(1, 'CG', '500000')"},
      {"secretos de otra empresa", "CALL SP_FE_CERTIFICADO(2)"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    EXPECT_EQ(s.run(c.sql), kSignal) << s.error();
    EXPECT_EQ(estado(), antes);
  }
  // Entering the NIIF company is not enough without its accounting option:
  // refused inside the caller's transaction, whose row stays the caller's to
  // roll back.
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo) VALUES (2, " + yo + ", 'emp')");
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  ASSERT_EQ(s.run("INSERT INTO mae_centros (empresa, cod, nombre) VALUES (1, 'T77', 'Mio')"), 0u)
      << s.error();
  EXPECT_EQ(s.run("CALL sp_kernel_copiar_niif(1, 2, '" + anio + "-01-01', '" + anio + "-12-31')"),
            kSignal);
  EXPECT_EQ(s.value("SELECT @@in_transaction"), "1");
  ASSERT_EQ(s.run("ROLLBACK"), 0u);
  EXPECT_EQ(estado(), antes);
  EXPECT_EQ(root.value("SELECT COUNT(*) FROM mae_centros WHERE cod = 'T77'"), "0");
  // What each right allows still works: the signing secrets of its company,
  // an invoice type's counter moved on and logged.
  EXPECT_EQ(s.run("CALL SP_FE_CERTIFICADO(1)"), 0u) << s.error();
  root.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox, com_fac) "
      "VALUES (1, 'FE', 'Factura', 5, 1)");
  // The e-invoicing right moves an invoice type's counter past a number an
  // imported document carries, never ahead on one nothing carries; the
  // invoicing range takes only a range the authority gave the company.
  EXPECT_EQ(s.run("CALL SP_AVANZAR_COMPROBANTE(1, 'FE', '500000')"), kSignal);
  EXPECT_EQ(s.run("CALL SP_AVANZAR_COMPROBANTE(1, 'FE', '40')"), kSignal);
  EXPECT_EQ(root.rows("SELECT prox FROM sys_numeracion WHERE empresa = 1 AND com_cod = 'FE'"),
            (Rows{{"5"}}));
  root.rows("INSERT INTO movinv_cab_" + anio + " (empresa, cab_tip, cab_num, cab_fec) VALUES (1, " +
            "'FE', '40', '" + anio + "-03-01')");
  root.rows("UPDATE sys_numeracion SET prox = 5 WHERE empresa = 1 AND com_cod = 'FE'");
  EXPECT_EQ(s.run("CALL SP_AVANZAR_COMPROBANTE(1, 'FE', '40')"), 0u) << s.error();
  EXPECT_EQ(root.rows("SELECT prox FROM sys_numeracion WHERE empresa = 1 AND com_cod = 'FE'"),
            (Rows{{"41"}}));
  EXPECT_EQ(s.run("CALL SP_GRABAR_RANGO_FACTURA(1, 'FE', 'FE', 1, 999999999)"), kSignal);
  root.rows(
      "INSERT INTO fe_rangos (empresa, Prefix, FromNumber, ToNumber) VALUES (1, 'FE', 1, 5000)");
  EXPECT_EQ(s.run("CALL SP_GRABAR_RANGO_FACTURA(1, 'FE', 'FE', 1, 999999999)"), kSignal);
  EXPECT_EQ(s.run("CALL SP_GRABAR_RANGO_FACTURA(1, 'FE', 'FE', 1, 5000)"), 0u) << s.error();
  EXPECT_EQ(root.rows("SELECT com_fac_pref, com_fac_fin FROM mae_comprobantes "
                      "WHERE empresa = 1 AND com_cod = 'FE'"),
            (Rows{{"FE", "5000"}}));
  root.rows("DELETE FROM fe_rangos");
  root.rows("DELETE FROM movinv_cab_" + anio + " WHERE cab_tip = 'FE'");
  EXPECT_EQ(root.rows("SELECT usuario, codigo FROM aud_log WHERE tabla = 'mae_comprobantes' "
                      "AND descripcion LIKE 'Contador llevado al 41%'"),
            (Rows{{u_, "FE"}}));
}

// An outside connection cannot be pointed at another host while it keeps its
// sealed password, nor its sealed password copied into a row of another
// destination: the password goes only where it was typed for.
TEST_F(SesionHostil, AnOutsideConnectionKeepsItsPasswordOnlyForItsHost) {
  Sql root(db().name());
  root.rows("DELETE FROM av_conex");
  root.rows(
      "INSERT INTO av_conex (empresa, av_servidor, av_puerto, av_db, av_user, av_pwd) "
      "VALUES (1, '10.0.0.5', '3306', 'origen', 'lector', 'sb1:sellada')");
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  for (const char* cambio : {"av_servidor = '127.0.0.2', av_puerto = '3306'", "av_puerto = '3307'",
                             "av_user = 'otro'", "av_db = 'otra', av_pwd = av_pwd"}) {
    SCOPED_TRACE(cambio);
    EXPECT_EQ(s.run(std::string("UPDATE av_conex SET ") + cambio + " WHERE empresa = 1"), kSignal);
  }
  // Nor copied into a row of another destination, by whatever statement.
  for (const char* copia :
       {"REPLACE INTO av_conex (av_id, empresa, av_servidor, av_puerto, av_db, av_user, av_pwd) "
        "SELECT av_id, empresa, '127.0.0.2', av_puerto, av_db, av_user, av_pwd "
        "FROM (SELECT * FROM av_conex) c",
        "INSERT INTO av_conex (empresa, av_servidor, av_puerto, av_db, av_user, av_pwd) "
        "SELECT 1, '127.0.0.2', av_puerto, av_db, av_user, av_pwd FROM (SELECT * FROM av_conex) c",
        "INSERT INTO av_conex (empresa, av_servidor, av_puerto, av_db, av_user, av_pwd) "
        "VALUES (1, '10.0.0.5', '3307', 'origen', 'lector', 'sb1:sellada')"}) {
    SCOPED_TRACE(copia);
    EXPECT_EQ(s.run(copia), kSignal) << s.error();
  }
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  ASSERT_EQ(s.run("DELETE FROM av_conex WHERE empresa = 1"), 0u) << s.error();
  EXPECT_EQ(s.run("INSERT INTO av_conex (empresa, av_servidor, av_puerto, av_db, av_user, av_pwd) "
                  "VALUES (1, '127.0.0.2', '3306', 'origen', 'lector', 'sb1:sellada')"),
            kSignal);
  ASSERT_EQ(s.run("ROLLBACK"), 0u);
  EXPECT_EQ(root.rows("SELECT av_servidor, av_puerto, av_db, av_user, av_pwd FROM av_conex"),
            (Rows{{"10.0.0.5", "3306", "origen", "lector", "sb1:sellada"}}));
  // Deleted and stored again for its own destination, it stays what it was.
  ASSERT_EQ(s.run("DELETE FROM av_conex WHERE empresa = 1"), 0u) << s.error();
  EXPECT_EQ(s.run("INSERT INTO av_conex (empresa, av_servidor, av_puerto, av_db, av_user, av_pwd) "
                  "VALUES (1, '10.0.0.5', '3306', 'origen', 'lector', 'sb1:sellada')"),
            0u)
      << s.error();
  EXPECT_EQ(s.run("SELECT * FROM sys_conex_sellos"), kTableDenied);
  // With its password typed again (sealed anew), the form's save goes through.
  EXPECT_EQ(s.run("UPDATE av_conex SET av_servidor = '10.0.0.6', av_pwd = 'sb1:nueva' "
                  "WHERE empresa = 1"),
            0u)
      << s.error();
  root.rows("DELETE FROM av_conex");
}

// The masters' stamps, the events' author and every audit row's date are the
// server's, whatever the statement says and whatever zone the session runs
// in: Colombian legal time of the server's UTC clock.
TEST_F(SesionHostil, MastersStampsEventsAndAuditDatesAreTheServersInLegalTime) {
  Sql root(db().name());
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  // Minutes between a stored date and legal time now, as the server reckons it.
  const auto desfase = [&](const std::string& sql) {
    return root.value(
        "SELECT ABS(TIMESTAMPDIFF(MINUTE, CONVERT_TZ(UTC_TIMESTAMP(), '+00:00', "
        "'-05:00'), (" +
        sql + ")))");
  };
  const std::string nit = "9" + std::to_string(getpid() % 100000000);
  for (const char* zona : {"'+13:00'", "'-12:00'"}) {
    SCOPED_TRACE(zona);
    ASSERT_EQ(s.run(std::string("SET time_zone = ") + zona), 0u) << s.error();
    // The session's own clock set back to 2001 moves no stamp either.
    ASSERT_EQ(s.run("SET timestamp = UNIX_TIMESTAMP('2001-01-01 10:00:00')"), 0u) << s.error();
    root.rows("DELETE FROM mae_terceros WHERE TER_NIT = " + nit);
    root.rows("DELETE FROM aud_log WHERE tabla = 'mae_terceros'");
    ASSERT_EQ(s.run("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, crea_usuario, crea_fecha, "
                    "modif_usuario, modif_fecha) VALUES (" +
                    nit + ", 'Sello', 'admin', '2001-01-01', 'admin', '2001-01-01')"),
              0u)
        << s.error();
    EXPECT_EQ(
        root.rows("SELECT crea_usuario, modif_usuario FROM mae_terceros WHERE TER_NIT = " + nit),
        (Rows{{u_, u_}}));
    EXPECT_EQ(desfase("SELECT crea_fecha FROM mae_terceros WHERE TER_NIT = " + nit), "0");
    ASSERT_EQ(s.run("UPDATE mae_terceros SET TER_NOMBRE = 'Sello 2', modif_usuario = 'admin', "
                    "modif_fecha = '2001-01-01', crea_usuario = 'admin' WHERE TER_NIT = " +
                    nit),
              0u)
        << s.error();
    EXPECT_EQ(
        root.rows("SELECT crea_usuario, modif_usuario FROM mae_terceros WHERE TER_NIT = " + nit),
        (Rows{{u_, u_}}));
    EXPECT_EQ(desfase("SELECT modif_fecha FROM mae_terceros WHERE TER_NIT = " + nit), "0");
    EXPECT_EQ(root.value("SELECT COUNT(*) FROM aud_log WHERE tabla = 'mae_terceros'"), "2");
    EXPECT_EQ(desfase("SELECT MIN(fecha) FROM aud_log WHERE tabla = 'mae_terceros'"), "0");
    EXPECT_EQ(desfase("SELECT MAX(fecha) FROM aud_log WHERE tabla = 'mae_terceros'"), "0");
  }
  root.rows("DELETE FROM mae_terceros WHERE TER_NIT = " + nit);

  // An electronic record is dated by the server, never by the date its
  // caller passes (a sales user's, of an invoice of its company).
  root.rows("DELETE FROM movinv_cab_fe");
  root.rows("UPDATE mae_comprobantes SET com_fac = 1 WHERE com_cod = 'FV'");
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', '51')");
  const std::string anio = anioConTablas();
  root.rows("INSERT INTO movinv_cab_" + anio + " (empresa, cab_tip, cab_num, cab_fec) VALUES " +
            "(1, 'FV', 'sello', '" + anio + "-04-03')");
  const std::string factura =
      root.value("SELECT MAX(cab_id) FROM movinv_cab_" + anio + " WHERE cab_num = 'sello'");
  ASSERT_EQ(s.run("CALL sp_fe_registro(1, " + anio + ", " + factura +
                  ", 'inv', '', '', 0, '', NULL, '', '', 'x', '2001-01-01 00:00:00', @id)"),
            0u)
      << s.error();
  EXPECT_EQ(desfase("SELECT crea_fecha FROM movinv_cab_fe"), "0");
  root.rows("DELETE FROM movinv_cab_fe");
  root.rows("DELETE FROM movinv_cab_" + anio + " WHERE cab_id = " + factura);

  // An event's comment names its author, never the one the statement names,
  // and stays as written.
  root.rows("DELETE FROM Teskal_eventos");
  ASSERT_EQ(
      s.run("INSERT INTO Teskal_eventos (tipo, empresa, tabla, codigo, evento, usuario, fecha) "
            "VALUES ('NOTA', 1, 'mae_terceros', '1', 'Comentario', 'admin', '2001-01-01')"),
      0u)
      << s.error();
  EXPECT_EQ(root.rows("SELECT usuario, YEAR(fecha) > 2001 FROM Teskal_eventos"), (Rows{{u_, "1"}}));
  EXPECT_EQ(s.run("UPDATE Teskal_eventos SET usuario = 'admin'"), kTableDenied);
  EXPECT_EQ(s.run("DELETE FROM Teskal_eventos"), kTableDenied);
  // No trigger of the schema dates a row by the session's zone.
  EXPECT_EQ(
      root.value("SELECT COUNT(*) FROM information_schema.triggers "
                 "WHERE event_object_schema = DATABASE() AND (action_statement LIKE '%NOW()%' "
                 "OR action_statement LIKE '%SYSDATE()%')"),
      "0");
}

}  // namespace

// Budgets: read-only to a user without the budgets' right (the reports form
// lists their headers), written with it, their lines' changes audited; the
// pick's work table is every session's, by run.
TEST_F(SesionHostil, BudgetsFollowTheBudgetsRight) {
  Sql root(db().name());
  root.rows("DELETE FROM presup_mov");
  root.rows("DELETE FROM presup_det");
  root.rows("DELETE FROM presup_cab");
  root.rows("DELETE FROM aud_log");
  root.rows(
      "INSERT INTO presup_cab (cab_id, empresa, presup_ano, presup_nom) VALUES (5, 1, 2024, 'P')");
  root.rows(
      "INSERT INTO presup_det (id_det, cab_id, lpresup_cta, lpresup_00) VALUES (7, 5, '510506', "
      "100)");
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected());
  for (const char* sql : {"UPDATE presup_det SET lpresup_00 = 1", "DELETE FROM presup_cab",
                          "INSERT INTO presup_mov (id_det, lpresup_00) VALUES (7, 5)",
                          "CALL sp_graba_presupuesto(5, 1, 2024, 'X', 0, '2024/01/01', 'u')"})
    EXPECT_NE(s.run(sql), 0u) << sql;
  EXPECT_EQ(s.value("SELECT presup_nom FROM presup_cab"), "P") << s.error();
  EXPECT_EQ(s.run("INSERT INTO tmp_presupuesto (tmpp_corrida, tmpp_empresa, tmpp_cod) VALUES "
                  "('r', 1, '51')"),
            0u)
      << s.error();

  Sql a(db().name(), a_, "clave-a", true);
  ASSERT_EQ(a.run("CALL SP_GRABAR_PERMISOS_USUARIO(1, " + a.quote(u_) + ", '" +
                  opciones({"9"}, {"9"}) + "')"),
            0u)
      << a.error();
  {
    Sql n(db().name(), u_, "clave-u", true);
    EXPECT_EQ(n.value("CALL sp_graba_presupuesto(5, 1, 2024, 'X', 0, '2024/01/01', 'u')"), "5")
        << n.error();
    EXPECT_EQ(n.run("UPDATE presup_det SET lpresup_00 = 1 WHERE id_det = 7"), 0u) << n.error();
    EXPECT_EQ(n.run("INSERT INTO presup_mov (id_det, lpresup_00) VALUES (7, 5)"), 0u) << n.error();
    EXPECT_EQ(n.run("CALL sp_reporte_presup1(5, 1)"), 0u) << n.error();
    EXPECT_EQ(n.run("CALL sp_reporte_presupgraph(5, 1, '03')"), 0u) << n.error();
  }
  EXPECT_EQ(root.value("SELECT GROUP_CONCAT(DISTINCT tabla ORDER BY tabla) FROM aud_log WHERE "
                       "usuario = " +
                       root.quote(u_)),
            "presup_cab,presup_det,presup_mov");
  ASSERT_EQ(a.run("CALL SP_GRABAR_PERMISOS_USUARIO(1, " + a.quote(u_) + ", '" +
                  opciones({"9"}, {}) + "')"),
            0u)
      << a.error();
}

// The production monitor's and the batch plant's tables, the service
// stations' and the workshop's go to a user only with the module's right: the
// administrator's save of the user's rights brings the account along at once,
// each module's right opens its own tables and no other's, and taking it away
// closes them again.
TEST_F(SesionHostil, ProductionStationsAndWorkshopFollowTheirModulesRights) {
  Sql root(db().name());
  const std::string anio = anioConTablas();
  ASSERT_FALSE(anio.empty());
  for (const char* t : {"movinv_fab_estados", "tmp_fab_monitor", "movinv_fab_importa",
                        "tmp_fab_importa", "eds_consultas", "taller_grupos", "taller_consecutivos"})
    root.rows(std::string("DELETE FROM ") + t);
  root.rows(
      "INSERT INTO movinv_fab_estados (empresa, estp_ano, estp_id_det, estp_est_act) VALUES "
      "(1, 2025, 40, 3)");
  root.rows(
      "INSERT INTO tmp_fab_monitor (empresa, tmp_cab_ano, tmp_id_det, tmp_cod_pf, tmp_cod_mp) "
      "VALUES (1, 2025, 40, 'PT', 'MP')");
  root.rows("INSERT INTO movinv_fab_importa (empresa, num) VALUES (1, 'PL-1')");
  root.rows("INSERT INTO eds_consultas (empresa, eds_servicio) VALUES (1, 'sales')");
  root.rows("INSERT INTO taller_consecutivos (empresa, con_id, con_entrada) VALUES (1, 1, 7)");

  // What each module's forms do on its tables, and what a user without the
  // module's right gets instead.
  const struct Sentencia {
    const char* modulo;
    std::string sql;
    unsigned sinDerecho;
  } sentencias[] = {
      {"6",
       "SELECT estp_est_act FROM movinv_fab_estados WHERE estp_ano = 2025 AND estp_id_det = 40 "
       "ORDER BY estp_id DESC LIMIT 1",
       kTableDenied},
      {"6",
       "INSERT INTO movinv_fab_estados (empresa, estp_ano, estp_id_det, estp_est_ant, "
       "estp_est_act) VALUES (1, 2025, 40, 3, 999999)",
       kTableDenied},
      {"6",
       "CALL sp_monitor_produccion(1, " + anio + ", 'F1', '', 'D', '" + anio + "/01/01', '" + anio +
           "/12/31', '', '', 0, 0)",
       kTableDenied},
      {"6",
       "UPDATE tmp_fab_monitor SET tmp_terminado = 1 WHERE empresa = 1 AND tmp_cab_ano = 2025 "
       "AND tmp_id_det = 40 AND tmp_terminado = 0",
       kTableDenied},
      {"6", "SELECT 1 FROM movinv_fab_importa WHERE empresa = 1 AND num = 'PL-1'", kTableDenied},
      {"6", "INSERT INTO movinv_fab_importa (empresa, num) VALUES (1, 'PL-2')", kTableDenied},
      {"6",
       "INSERT INTO tmp_fab_importa (empresa, id_xls, num_rem, codteskal) VALUES (1, 101, "
       "'PL-3', 'CR-3000') ON DUPLICATE KEY UPDATE codteskal = VALUES(codteskal)",
       kTableDenied},
      {"E", "SELECT eds_servicio FROM eds_consultas WHERE empresa = 1", kTableDenied},
      {"E", "UPDATE eds_consultas SET eds_consulta = 'Consulta exitosa' WHERE empresa = 1",
       kTableDenied},
      {"E", "CALL sp_eds_consulta_importados(1, '2025/01/01', '2025/12/31', 0)", kTableDenied},
      {"S", "INSERT INTO taller_grupos (empresa, gru_nombre) VALUES (1, 'MOTOS')", kTableDenied},
      {"S", "CALL sp_numero_taller(1)", kSignal},
  };
  Sql a(db().name(), a_, "clave-a", true);
  ASSERT_TRUE(a.connected());
  const auto derechos = [&](std::initializer_list<const char*> marcados) {
    ASSERT_EQ(a.run("CALL SP_GRABAR_PERMISOS_USUARIO(1, " + a.quote(u_) + ", '" +
                    opciones({"6", "E", "S"}, marcados) + "')"),
              0u)
        << a.error();
  };
  {
    Sql s(db().name(), u_, "clave-u", true);
    ASSERT_TRUE(s.connected());
    for (const auto& c : sentencias) EXPECT_EQ(s.run(c.sql), c.sinDerecho) << c.sql;
  }
  for (const char* modulo : {"6", "E", "S"}) {
    SCOPED_TRACE(modulo);
    derechos({modulo});
    Sql s(db().name(), u_, "clave-u", true);
    ASSERT_TRUE(s.connected());
    for (const auto& c : sentencias)
      EXPECT_EQ(s.run(c.sql), std::string(c.modulo) == modulo ? 0u : c.sinDerecho)
          << c.sql << ": " << s.error();
  }
  EXPECT_EQ(root.value("SELECT GROUP_CONCAT(estp_est_act ORDER BY estp_id) FROM "
                       "movinv_fab_estados"),
            "3,999999");
  EXPECT_EQ(root.value("SELECT con_entrada FROM taller_consecutivos WHERE empresa = 1"), "8");
  // Taken away again with the right.
  derechos({});
  Sql sin(db().name(), u_, "clave-u", true);
  for (const auto& c : sentencias) EXPECT_EQ(sin.run(c.sql), c.sinDerecho) << c.sql;
}

// The software PINs (the invoices' and the payroll's) are kept sealed under
// the installation's key: an ordinary user's own account reads neither
// column, nor gets them through the signing routine without the right to
// sign; those who sign get the sealed text, which opens only with the key.
// No routine reads them but that one: the codes are hashed from the PIN the
// program passes.
TEST_F(SesionHostil, TheSoftwarePinsAreSealedAndReachOnlyThoseWhoSign) {
  setenv("TESKAL_CLAVE_SECRETOS", "cGluZXMtc2VsbGFkb3MtZGUtbGEtaW5zdGFsYWNpb24=", 1);
  const std::string factura = teskal::os::sealSecret("12345");
  unsetenv("TESKAL_CLAVE_SECRETOS");
  Sql root(db().name());
  root.rows("DELETE FROM fe_config");
  root.rows("INSERT INTO fe_config (empresa, fe_sw_id, fe_sw_pin) VALUES (1, 'sw-1', " +
            root.quote(factura) + ")");
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected());
  for (const char* sql : {"SELECT fe_sw_pin FROM fe_config",
                          "SELECT fe_sw_id, fe_sw_pin FROM fe_config WHERE empresa = 1",
                          "SELECT COUNT(*) FROM fe_config WHERE fe_sw_pin LIKE '1%'"}) {
    const unsigned e = s.run(sql);
    EXPECT_TRUE(e == kColumnDenied || e == kTableDenied) << sql << ": " << e;
  }
  // Without the right to sign the routine refuses; the hashing functions
  // read nothing of the settings.
  EXPECT_EQ(s.run("CALL SP_FE_CERTIFICADO(1)"), kSignal);
  EXPECT_EQ(s.value("SELECT teskalfscnom('sw-1', '', 'NE1')"),
            root.value("SELECT LOWER(SHA2('sw-1NE1', 384))"));
  // (the rights' routine names the columns to keep them from sessions)
  EXPECT_EQ(root.value("SELECT GROUP_CONCAT(LOWER(ROUTINE_NAME) ORDER BY LOWER(ROUTINE_NAME)) "
                       "FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = DATABASE() AND "
                       "ROUTINE_DEFINITION LIKE '%fe\\_sw\\_pin%'"),
            "sp_derechos_cuenta,sp_fe_certificado");
  // Those who sign get the sealed text only: not the PIN, and it opens with
  // the installation's key alone.
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', '7')");
  Sql firma(db().name(), u_, "clave-u", true);
  const Rows r = firma.rows("CALL SP_FE_CERTIFICADO(1)");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(firma.columns()[2], "fe_sw_pin");
  EXPECT_EQ(firma.columns().size(), 3u);
  EXPECT_EQ(r[0][2], factura);
  EXPECT_TRUE(teskal::os::isSealed(r[0][2]));
  EXPECT_EQ(r[0][2].find("12345"), std::string::npos);
  setenv("TESKAL_CLAVE_SECRETOS", "b3RyYS1pbnN0YWxhY2lvbi1vdHJhLWNsYXZlLTMyLWI=", 1);
  EXPECT_EQ(teskal::os::openSecret(r[0][2]), std::nullopt);
  setenv("TESKAL_CLAVE_SECRETOS", "cGluZXMtc2VsbGFkb3MtZGUtbGEtaW5zdGFsYWNpb24=", 1);
  EXPECT_EQ(teskal::os::openSecret(r[0][2]), "12345");
  unsetenv("TESKAL_CLAVE_SECRETOS");
}

// The point of sale's tables (its right "P") and the condominium's (its right
// "A") go to a user only with the module's right, given and taken by the
// administrator's save of the user's rights. Without it a user reads no
// register, no day base and no redeemed voucher, and reads the condominium's
// units but changes none; with it the register's and the masters' forms'
// statements work, a redeemed voucher is still only added and the registers
// stay the administrator's; every change is in the log.
TEST_F(SesionHostil, PointOfSaleAndPropertyFollowTheirRights) {
  Sql root(db().name());
  for (const char* t : {"movpos_base", "pos_bonos", "mae_cajapos", "proph_mae_familia",
                        "proph_mae_inm", "proph_mae_coef", "aud_log"})
    root.rows(std::string("DELETE FROM ") + t);
  root.rows(
      "INSERT INTO mae_cajapos (id, empresa, caja_fac, caja_pwd_cajon) VALUES ('CAJA01', 1, "
      "'FP', " +
      root.quote(hashPassword("1234                ")) + ")");
  root.rows("INSERT INTO proph_mae_coef (empresa, cod, nom) VALUES (1, 'APT', 'Apartamento')");
  root.rows(
      "INSERT INTO proph_mae_inm (empresa, cod, zona, numero, modelo) VALUES (1, 'T1101', 'T1', "
      "'101', 'APT')");
  // A year's units of the vouchers' lines, which the instalments and the
  // receivables read.
  root.rows("DROP TABLE IF EXISTS proph_det_2088");
  root.rows(
      "CREATE TABLE proph_det_2088 (lmov_id INT UNSIGNED NOT NULL PRIMARY KEY, phdet_cod "
      "VARCHAR(10) NOT NULL)");
  root.rows("INSERT INTO proph_det_2088 VALUES (1, 'T1101')");

  // What each module's forms do on its tables, and what a user gets without
  // the module's right and with it.
  const struct Sentencia {
    const char* modulo;
    std::string sql;
    unsigned sinDerecho, conDerecho;
  } sentencias[] = {
      {"P", "SELECT caja_fac, caja_pwd_cajon FROM mae_cajapos WHERE id = 'CAJA01'", kTableDenied,
       0},
      {"P",
       "INSERT INTO movpos_base (empresa, caja, base_fecha, base_valor, crea_usuario, "
       "crea_fecha) VALUES (1, 'CAJA01', '2088-03-15', 50000, 'u', NOW())",
       kTableDenied, 0},
      {"P",
       "SELECT base_valor FROM movpos_base WHERE empresa = 1 AND caja = 'CAJA01' AND base_fecha "
       "= '2088-03-15'",
       kTableDenied, 0},
      {"P",
       "INSERT INTO pos_bonos (empresa, bono_caja, bono_num, bono_tfac, bono_nfac) VALUES (1, "
       "'CAJA01', 'B-9', 'FP', '7')",
       kTableDenied, 0},
      {"P", "SELECT bono_caja FROM pos_bonos WHERE empresa = 1 AND bono_num = 'B-9' LIMIT 1",
       kTableDenied, 0},
      {"P", "UPDATE pos_bonos SET bono_num = 'B-9-anulado'", kTableDenied, kTableDenied},
      {"P", "DELETE FROM pos_bonos", kTableDenied, kTableDenied},
      {"P", "UPDATE mae_cajapos SET caja_pwd_cajon = ''", kTableDenied, kTableDenied},
      {"A", "SELECT nom FROM proph_mae_coef WHERE empresa = 1", 0, 0},
      {"A",
       "SELECT i.cod, h.phdet_cod FROM proph_mae_inm i LEFT JOIN proph_det_2088 h ON h.phdet_cod "
       "= i.cod",
       0, 0},
      {"A",
       "INSERT INTO proph_mae_coef (empresa, cod, nom, coeficiente) VALUES (1, 'LOC', 'Local', "
       "0.125)",
       kTableDenied, 0},
      {"A",
       "CALL sp_graba_inm1(1, 'T1101', 'T1', '101', 'APT', 'M-1', '', '800', '', '', '', '', '', "
       "'u')",
       kTableDenied, 0},
      {"A", "CALL sp_graba_inm_bloque(1, '[[\"T2\", 201]]', 'u')", kTableDenied, 0},
      {"A", "INSERT INTO proph_mae_familia (empresa, cod, nombre) VALUES (1, 'T1101', 'Ana')",
       kTableDenied, 0},
      {"A", "DELETE FROM proph_mae_familia WHERE empresa = 1 AND cod = 'T1101'", kTableDenied, 0},
      {"A", "UPDATE proph_det_2088 SET phdet_cod = 'X'", kTableDenied, 0},
  };
  Sql a(db().name(), a_, "clave-a", true);
  ASSERT_TRUE(a.connected());
  const auto derechos = [&](std::initializer_list<const char*> marcados) {
    ASSERT_EQ(a.run("CALL SP_GRABAR_PERMISOS_USUARIO(1, " + a.quote(u_) + ", '" +
                    opciones({"P", "A"}, marcados) + "')"),
              0u)
        << a.error();
  };
  derechos({});  // the year's table made after the account
  {
    Sql s(db().name(), u_, "clave-u", true);
    ASSERT_TRUE(s.connected());
    for (const auto& c : sentencias) EXPECT_EQ(s.run(c.sql), c.sinDerecho) << c.sql;
  }
  for (const char* modulo : {"P", "A"}) {
    SCOPED_TRACE(modulo);
    derechos({modulo});
    Sql s(db().name(), u_, "clave-u", true);
    ASSERT_TRUE(s.connected());
    for (const auto& c : sentencias)
      EXPECT_EQ(s.run(c.sql), std::string(c.modulo) == modulo ? c.conDerecho : c.sinDerecho)
          << c.sql << ": " << s.error();
  }
  EXPECT_EQ(root.value("SELECT CONCAT_WS('|', (SELECT base_valor FROM movpos_base), (SELECT "
                       "bono_num FROM pos_bonos), (SELECT LEFT(caja_pwd_cajon, 10) FROM "
                       "mae_cajapos), (SELECT GROUP_CONCAT(cod ORDER BY cod) FROM proph_mae_inm), "
                       "(SELECT matricula FROM proph_mae_inm WHERE cod = 'T1101'))"),
            "50000.00|B-9|$argon2id$|T1101,T2201|M-1");
  EXPECT_EQ(root.value("SELECT GROUP_CONCAT(DISTINCT tabla ORDER BY tabla) FROM aud_log WHERE "
                       "usuario = " +
                       root.quote(u_)),
            "movpos_base,pos_bonos,proph_mae_coef,proph_mae_familia,proph_mae_inm");
  // Taken away again with the right.
  derechos({});
  {
    Sql sin(db().name(), u_, "clave-u", true);
    for (const auto& c : sentencias) EXPECT_EQ(sin.run(c.sql), c.sinDerecho) << c.sql;
  }
  root.rows("DROP TABLE proph_det_2088");
}

// The inventory document kernel's routines, called from an ordinary user of
// the stock desk's own session as its program calls them: a document of a company the user
// has no access to, or dated in a locked month, is refused, and leaves
// nothing even when the session commits after it; in its own company and an
// open month the same save goes through, numbered from the type's counter
// and stamped with the session's account, whatever user the JSON names.
TEST_F(SesionHostil, TheDocumentKernelRefusesWhatItsCallerMayNotDo) {
  Sql root(db().name());
  const std::string anio = anioConTablas(), cab = "movinv_cab_" + anio;
  // A user of the stock desk: its entries' option.
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', '43')");
  root.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox, com_inv, com_fac) "
      "VALUES (1, 'EA', 'Entrada', 30, 1, 0), (2, 'EA', 'Entrada', 40, 1, 0)");
  root.rows("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_mar) VALUES (1, " + anio +
            ", 1) ON DUPLICATE KEY UPDATE blq_mar = 1, blq_feb = 0");
  root.rows("INSERT INTO " + cab + " (empresa, cab_tip, cab_num, cab_fec) VALUES (1, 'EA', '9', '" +
            anio + "-02-01'), (1, 'EA', '10', '" + anio + "-03-01'), (2, 'EA', '7', '" + anio +
            "-02-01')");
  const std::string propio = root.value("SELECT cab_id FROM " + cab + " WHERE cab_num = '9'");
  const std::string bloqueado = root.value("SELECT cab_id FROM " + cab + " WHERE cab_num = '10'");
  const std::string ajeno = root.value("SELECT cab_id FROM " + cab + " WHERE empresa = 2");
  const auto documento = [&](int empresa, const char* tipo, const char* mes) {
    return std::string("CALL sp_kernel_grabar_documento('{\"empresa\":") + std::to_string(empresa) +
           ",\"tipo\":\"" + tipo + "\",\"numero\":\"\",\"numerar\":1,\"libre\":1,\"fecha\":\"" +
           anio + "-" + mes +
           "-05\",\"nit\":0,\"comenta\":\"\",\"ctrl_tipo\":\"\",\"ctrl_numero\":\"\","
           "\"ctrl_vence\":null,\"suc\":\"\",\"cen\":\"\",\"proy\":\"\",\"elaboro\":\"\","
           "\"reviso\":\"\",\"aprobo\":\"\",\"usuario\":\"u\",\"cabeza\":{},\"lineas\":[{\"cod\":"
           "\"P1\",\"bod\":1,\"cantidad\":\"2\",\"cosuni\":\"5\",\"total\":\"10\",\"codiva\":\"\","
           "\"poriva\":\"0\",\"comenta\":\"\",\"inv\":1,\"ser\":0,\"lot\":0,\"c\":{}}],"
           "\"series\":[],\"lotes\":[],\"laterales\":[]}', @cab)";
  };
  const auto cambio = [&](int empresa, const std::string& id, const char* mes) {
    return "CALL sp_kernel_cambiar_documento('{\"empresa\":" + std::to_string(empresa) +
           ",\"fecha\":\"" + anio + "-" + mes + "-01\",\"usuario\":\"u\",\"cab_id\":" + id +
           ",\"cabeza\":{\"cab_comenta\":\"cambiado\"},\"quitadas\":[],\"laterales\":[]}')";
  };
  const auto estado = [&] {
    return root.rows(
        "SELECT (SELECT GROUP_CONCAT(CONCAT(empresa, com_cod, ':', prox) ORDER BY empresa, "
        "com_cod) FROM sys_numeracion), (SELECT GROUP_CONCAT(CONCAT(cab_id, cab_num, "
        "cab_estado, cab_comenta) ORDER BY cab_id) FROM " +
        cab + "), (SELECT COUNT(*) FROM movinv_det_" + anio + ")");
  };
  struct Caso {
    const char* que;
    std::string llamada;
    const char* mensaje;
  };
  const char* sinDerecho = "Su usuario no tiene permiso para grabar documentos en la empresa";
  const std::string mesBloqueado = "El período " + anio + "/03 está bloqueado";
  const std::vector<Caso> casos = {
      {"grabar en otra empresa", documento(2, "EA", "02"), sinDerecho},
      {"cambiar en otra empresa", cambio(2, ajeno, "02"), sinDerecho},
      {"anular en otra empresa",
       "CALL sp_kernel_anular_documento(2, " + anio + ", " + ajeno + ", 'u', NULL)", sinDerecho},
      {"eliminar en otra empresa",
       "CALL sp_kernel_eliminar_documento(2, " + anio + ", " + ajeno + ")", sinDerecho},
      {"grabar en un mes bloqueado", documento(1, "EA", "03"), mesBloqueado.c_str()},
      {"grabar el registro de facturas de otra empresa",
       [&] {
         std::string d = documento(1, "EA", "02");
         const std::string vacias = R"("laterales":[])";
         return d.replace(d.find(vacias), vacias.size(),
                          R"("laterales":[{"tabla":"movinv_rel_facturas","linea":0,)"
                          R"("columnas":["empresa","tfac"],"numero":"nfac",)"
                          R"("filas":[{"l":null,"c":{"empresa":2,"tfac":"EA"}}]}])");
       }(),
       "Una fila del documento es de otra empresa"},
      {"cambiar en un mes bloqueado", cambio(1, bloqueado, "03"), mesBloqueado.c_str()},
      {"anular en un mes bloqueado",
       "CALL sp_kernel_anular_documento(1, " + anio + ", " + bloqueado + ", 'u', NULL)",
       mesBloqueado.c_str()},
      {"eliminar en un mes bloqueado",
       "CALL sp_kernel_eliminar_documento(1, " + anio + ", " + bloqueado + ")",
       mesBloqueado.c_str()},
  };
  const Rows antes = estado();
  const auto rechaza = [&](const std::vector<Caso>& casos) {
    Sql s(db().name(), u_, "clave-u", true);
    ASSERT_TRUE(s.connected()) << s.error();
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.que);
      ASSERT_EQ(s.run("START TRANSACTION"), 0u);
      EXPECT_EQ(s.run(c.llamada), kSignal) << s.error();
      EXPECT_EQ(s.error(), c.mensaje);
      ASSERT_EQ(s.run("COMMIT"), 0u);
      EXPECT_EQ(estado(), antes);
    }
  };
  rechaza(casos);

  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(s.rows(documento(1, "EA", "02")).size(), 1u) << s.error();
  ASSERT_EQ(s.run("COMMIT"), 0u);
  EXPECT_EQ(root.rows("SELECT c.cab_num, c.crea_usuario, d.det_cod, d.det_cantidad FROM " + cab +
                      " c JOIN movinv_det_" + anio +
                      " d ON d.cab_id = c.cab_id WHERE c.empresa = 1 AND c.cab_num = '30'"),
            (Rows{{"30", u_, "P1", "2.0000"}}));
}

// A voucher's change, void and delete are checked against the voucher as it
// is stored: its module stays its own, its type asks its right when it was
// captured by hand, the module's right when a module posted it, and a
// change stays in its year. An ordinary user of the sales module, on its own
// account, commits after every refusal and finds the books as they were.
TEST_F(SesionHostil, AVoucherIsChangedVoidedAndDeletedAsItIsStored) {
  Sql root(db().name());
  ASSERT_EQ(root.run("CALL sp_crear_tablas_anio(2030)"), 0u) << root.error();
  for (const char* t : {"movctb_doc_2030", "movctb_det_2030", "movctb_cab_2030"})
    root.rows(std::string("DELETE FROM ") + t);
  root.rows("DELETE FROM mae_puc WHERE puc_ano = 2030");
  root.rows(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) VALUES "
      "(1, 2030, RPAD('1105', 20, '0'), 'CAJA', 'Aux'), "
      "(1, 2030, RPAD('2205', 20, '0'), 'PROVEEDORES', 'Aux')");
  // An administrator's CG 6 captured in the ledger, a payroll voucher and a
  // sales invoice's voucher, each of 100.
  root.rows(
      "INSERT INTO movctb_cab_2030 (id, empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, "
      "mov_fec) VALUES (10, 1, 'conta', 0, 'CG', '6', '2030-03-12'), "
      "(11, 1, 'nomin', 0, 'NO', '3', '2030-03-12'), (12, 1, 'ven', 0, 'FV', '8', '2030-03-12')");
  root.rows(
      "INSERT INTO movctb_det_2030 (mov_id, lmov_cta, lmov_debito, lmov_credito, lmov_orden) "
      "SELECT id, '1105', 100, 0, 1 FROM movctb_cab_2030 UNION ALL "
      "SELECT id, '2205', 0, 100, 2 FROM movctb_cab_2030");
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', '51')");
  const std::string estado =
      "SELECT c.id, c.mov_origen, c.mov_tipo, c.mov_fec, c.mov_estado, (SELECT GROUP_CONCAT("
      "CONCAT(d.lmov_cta, d.lmov_debito, d.lmov_credito) ORDER BY d.lmov_id) FROM "
      "movctb_det_2030 d WHERE d.mov_id = c.id) FROM movctb_cab_2030 c ORDER BY c.id";
  const Rows antes = root.rows(estado);
  ASSERT_EQ(antes.size(), 3u);

  // A change of the stored voucher `id`, as the attack sends it: another
  // module, another date, two new lines of 50.
  const auto cambio = [](int id, const char* origen, const char* tipo, const char* numero,
                         const char* fecha) {
    return std::string("CALL sp_kernel_grabar_comprobante('{\"empresa\": 1, \"origen\": \"") +
           origen + "\", \"origen_id\": 0, \"tipo\": \"" + tipo + "\", \"numero\": \"" + numero +
           "\", \"numerar\": 0, \"fecha\": \"" + fecha + "\", \"id\": " + std::to_string(id) +
           ", \"fecha_original\": \"2030-03-12\", \"usuario\": \"u\", \"tercero\": 0, "
           "\"concepto\": \"\", \"elaboro\": \"\", \"reviso\": \"\", \"aprobo\": \"\", "
           "\"token\": null, \"quitadas\": [], \"lineas\": [" +
           lineaJson(0, "1105", "50.00", "0") + ", " + lineaJson(0, "2205", "0", "50.00") + "]}')";
  };
  const auto anular = [](int id) {
    return "CALL sp_kernel_anular_comprobante(1, 2030, " + std::to_string(id) +
           ", '', 0, '', '', 'u')";
  };
  const auto borrar = [](int id) {
    return "CALL sp_kernel_borrar_comprobante(1, 2030, " + std::to_string(id) + ", '', 0, '', '')";
  };
  const char* sinCG = "Su usuario no tiene permiso para grabar comprobantes CG";
  const char* sinNomina = "Su usuario no tiene permiso para grabar comprobantes NO";
  const struct {
    const char* que;
    std::string sql;
    const char* mensaje;
  } casos[] = {
      {"a hand-captured voucher turned a sale's", cambio(10, "ven", "CG", "6", "2030-03-12"),
       "El comprobante fue grabado por otro módulo: su origen no cambia"},
      {"a hand-captured voucher of a type not held", cambio(10, "conta", "CG", "6", "2030-03-12"),
       sinCG},
      {"its type changed to one the sales post", cambio(10, "conta", "FV", "6", "2030-03-12"),
       "Su usuario no tiene permiso para grabar comprobantes FV"},
      {"voided", anular(10), sinCG},
      {"deleted", borrar(10), sinCG},
      {"a payroll voucher rewritten", cambio(11, "nomin", "NO", "3", "2030-03-12"), sinNomina},
      {"a payroll voucher voided", anular(11), sinNomina},
      {"a payroll voucher deleted", borrar(11), sinNomina},
      {"a sale's voucher dated into another year", cambio(12, "ven", "FV", "8", "2031-06-01"),
       "La fecha del comprobante debe ser del año 2030"},
      {"a typed number used twice", cambio(0, "ven", "FV", "8", "2030-03-15"),
       "El Tipo y Número de comprobante ya existe en el año de proceso con fecha 2030/03/12"},
  };
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    EXPECT_EQ(s.run(c.sql), kSignal) << s.error();
    EXPECT_EQ(s.error(), c.mensaje);
    ASSERT_EQ(s.run("COMMIT"), 0u);
    EXPECT_EQ(root.rows(estado), antes);
  }
  // The sales module's own voucher is the user's to change within its year.
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(s.run(cambio(12, "ven", "FV", "8", "2030-03-20")), 0u) << s.error();
  ASSERT_EQ(s.run("COMMIT"), 0u);
  EXPECT_EQ(root.value("SELECT CONCAT(mov_fec, ' ', (SELECT COUNT(*) FROM movctb_det_2030 "
                       "WHERE mov_id = 12)) FROM movctb_cab_2030 WHERE id = 12"),
            "2030-03-20 4");
}

// A stored document's change is checked on the document as it is stored (its
// type's right, the period of its date) and on the date it is given; its type
// and number are its key, never changed through the header's columns. A user
// of the stock desk commits after every refusal and finds the documents as
// they were.
TEST_F(SesionHostil, ADocumentChangeIsCheckedOnTheStoredRowAndKeepsItsKey) {
  Sql root(db().name());
  const std::string anio = anioConTablas(), cab = "movinv_cab_" + anio;
  const std::string otroAnio = std::to_string(std::stoi(anio) - 1);
  root.rows("DELETE FROM " + cab + " WHERE cab_tip = 'EA'");
  entradas(u_);
  root.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox, com_inv, com_fac) "
      "VALUES (1, 'EA', 'Entrada', 30, 1, 0)");
  root.rows("UPDATE mae_comprobantes SET com_fac = 1 WHERE empresa = 1 AND com_cod = 'FV'");
  root.rows("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_mar) VALUES (1, " + anio +
            ", 1) ON DUPLICATE KEY UPDATE blq_mar = 1, blq_feb = 0");
  root.rows("INSERT INTO " + cab + " (empresa, cab_tip, cab_num, cab_fec) VALUES (1, 'EA', '9', '" +
            anio + "-02-01'), (1, 'EA', '10', '" + anio + "-03-01'), (1, 'EA', '11', '" + anio +
            "-02-03')");
  const std::string abierto = root.value("SELECT cab_id FROM " + cab + " WHERE cab_num = '9'");
  const std::string bloqueado = root.value("SELECT cab_id FROM " + cab + " WHERE cab_num = '10'");
  const auto cambio = [&](const std::string& id, const char* mes, const std::string& cabeza) {
    return "CALL sp_kernel_cambiar_documento('{\"empresa\":1,\"fecha\":\"" + anio + "-" + mes +
           "-01\",\"usuario\":\"u\",\"cab_id\":" + id +
           ",\"cabeza\":{\"cab_comenta\":\"cambiado\"" + cabeza +
           "},\"quitadas\":[],\"laterales\":[]}')";
  };
  const std::string estado = "SELECT cab_id, cab_tip, cab_num, cab_fec, cab_comenta FROM " + cab +
                             " WHERE empresa = 1 ORDER BY cab_id";
  const Rows antes = root.rows(estado);
  const std::string mesBloqueado = "El período " + anio + "/03 está bloqueado";
  const char* clave = "El tipo y el número de un documento grabado no cambian";
  const struct {
    const char* que;
    std::string sql;
    std::string mensaje;
  } casos[] = {
      {"a document of a locked month, given an open date", cambio(bloqueado, "02", ""),
       mesBloqueado},
      {"a document moved into a locked month",
       cambio(abierto, "02", ",\"cab_fec\":\"" + anio + "-03-05\""), mesBloqueado},
      {"a document moved into another year",
       cambio(abierto, "02", ",\"cab_fec\":\"" + otroAnio + "-12-05\""),
       "La fecha del documento debe ser del año " + anio},
      {"renumbered onto a used number", cambio(abierto, "02", ",\"cab_num\":\"11\""), clave},
      {"a stock entry turned an invoice", cambio(abierto, "02", ",\"cab_tip\":\"FV\""), clave},
      {"its year given", cambio(abierto, "02", ",\"cab_ano\":\"" + otroAnio + "\""), clave},
  };
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    EXPECT_EQ(s.run(c.sql), kSignal) << s.error();
    EXPECT_EQ(s.error(), c.mensaje);
    ASSERT_EQ(s.run("COMMIT"), 0u);
    EXPECT_EQ(root.rows(estado), antes);
  }
  // Its own type and number repeated, a new open date: changed.
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(
      s.run(cambio(abierto, "02",
                   ",\"cab_tip\":\"EA\",\"cab_num\":\"9\",\"cab_fec\":\"" + anio + "-02-20\"")),
      0u)
      << s.error();
  ASSERT_EQ(s.run("COMMIT"), 0u);
  EXPECT_EQ(root.rows("SELECT cab_tip, cab_num, cab_fec, cab_comenta FROM " + cab +
                      " WHERE cab_id = " + abierto),
            (Rows{{"EA", "9", anio + "-02-20", "cambiado"}}));
}

// A module's operation on a stored document reaches only a document of the
// class it is for: the purchase liquidation's costs a purchase, the changed
// quotation's or order's lines a quotation or an order, the customer's
// branch a sales document, the validated flag an invoice, a return a
// delivery note, an order's marks an order. A stock user sets no figure of an invoice or of another
// kind of stock document, a sales user rewrites no invoice's lines nor marks
// a stock document or its lines, neither reaches another company's document
// or another document's line, and a malformed figure changes nothing.
TEST_F(SesionHostil, AModulesOperationChangesOnlyADocumentOfItsClass) {
  Sql root(db().name());
  const std::string anio = anioConTablas(), cab = "movinv_cab_" + anio, det = "movinv_det_" + anio,
                    ven = "movinv_ven_" + anio;
  entradas(u_);
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(otro_) + ", 'emp', ''), (1, " + root.quote(otro_) + ", 'op', '51')");
  root.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox, com_inv, "
      "com_inv_compra, com_fac, com_cot) VALUES (1, 'CO', 'Compra', 1, 1, 1, 0, 0), "
      "(1, 'EA', 'Entrada', 1, 1, 0, 0, 0), (2, 'CO', 'Compra', 1, 1, 1, 0, 0), "
      "(1, 'CT', 'Cotización', 1, 0, 0, 0, 1)");
  root.rows("UPDATE mae_comprobantes SET com_inv = 1, com_fac = 1 WHERE com_cod = 'FV'");
  const auto cabId = [&](const char* empresa, const char* tipo) {
    return root.value("SELECT cab_id FROM " + cab + " WHERE empresa = " + empresa +
                      " AND cab_tip = '" + tipo + "' AND cab_num = '1'");
  };
  for (const auto& [empresa, tipo] : std::vector<std::pair<const char*, const char*>>{
           {"1", "CO"}, {"1", "FV"}, {"1", "EA"}, {"2", "CO"}, {"1", "CT"}}) {
    root.rows("INSERT INTO " + cab + " (empresa, cab_tip, cab_num, cab_fec) VALUES (" + empresa +
              ", '" + tipo + "', '1', '" + anio + "-06-01')");
    const std::string id = cabId(empresa, tipo);
    root.rows("INSERT INTO " + det +
              " (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total) VALUES (" + id +
              ", 'P1', 1, 2, 10, 20)");
    root.rows("INSERT INTO " + ven +
              " (cab_id, det_id, ven_cod) SELECT cab_id, det_id, 'P1' FROM " + det +
              " WHERE cab_id = " + id);
  }
  const std::string compra = cabId("1", "CO"), factura = cabId("1", "FV"),
                    entrada = cabId("1", "EA"), ajena = cabId("2", "CO"),
                    cotizacion = cabId("1", "CT");
  const auto detId = [&](const std::string& id) {
    return root.value("SELECT det_id FROM " + det + " WHERE cab_id = " + id);
  };
  const auto fijar = [&](const std::string& id, const std::string& linea, const char* valor) {
    return "CALL sp_kernel_fijar_costos(1, " + anio + ", " + id + ", 4000, '[{\"det\":" + linea +
           ",\"cosuni\":" + valor + ",\"total\":" + valor + ",\"total_us\":1}]')";
  };
  const auto lineas = [&](const std::string& id, const char* clase) {
    return "CALL sp_kernel_cambiar_lineas(1, " + anio + ", " + id + ", '" + clase +
           "', 'u', '[{\"det\": " + detId(id) +
           ", \"ven\": " + root.value("SELECT ven_id FROM " + ven + " WHERE cab_id = " + id) +
           ", \"cod\": \"P9\", \"cantidad\": 5, \"codiva\": \"\", \"poriva\": 0, "
           "\"inciva\": 0, \"codico\": \"\", \"porico\": 0, \"incico\": 0, \"comenta\": \"\", "
           "\"lot\": 0, \"ser\": 0, \"valoru\": 1, \"valort\": 5, \"baseimp\": 5, \"iva\": 0, "
           "\"concepto\": \"\", \"mon\": \"\"}]', NULL)";
  };
  // The purchase's own rate may be set by a call that reaches no line.
  const std::string estado = "SELECT c.cab_id, IF(c.cab_id = " + compra +
                             ", 0, c.cab_trm), c.cab_nit_suc, c.cab_bod2, c.cab_estado, "
                             "c.cab_num_fac, c.cab_estado_fab, d.det_id, "
                             "d.det_cod, d.det_cantidad_leg, "
                             "d.det_cantidad, "
                             "d.det_cosuni, d.det_total FROM " +
                             cab + " c JOIN " + det + " d ON d.cab_id = c.cab_id ORDER BY d.det_id";
  const Rows antes = root.rows(estado);
  // A header's marks as the order's view read them: invoice, note, state, step.
  const auto marcas = [&](const std::string& id) {
    const Rows r = root.rows("SELECT cab_num_fac, cab_num_rem, cab_estado, cab_estado_fab FROM " +
                             cab + " WHERE cab_id = " + id);
    return root.quote(r.at(0).at(0)) + ", " + root.quote(r.at(0).at(1)) + ", " +
           root.quote(r.at(0).at(2)) + ", " + root.quote(r.at(0).at(3));
  };
  // A legalisation by the document p_cab named tipo and numero; a line
  // taken from the header fuente when it is given, the headers cabezas
  // closed as cierre says.
  const auto legalizar = [&](const std::string& documento, const char* tipo, const char* numero,
                             const char* estadoFinal, const std::string& fuente,
                             const std::string& linea, const char* cantidad,
                             const std::string& cabezas, const char* cierre) {
    const std::string lineas =
        fuente.empty() ? "[]"
                       : "[{\"ano\": " + anio + ", \"cab\": " + fuente + ", \"det\": " + linea +
                             ", \"lot\": 0, \"cantidad\": " + cantidad + "}]";
    return "CALL sp_kernel_legalizar(1, " + anio + ", " + documento + ", '" + tipo + "', '" +
           numero + "', '" + anio + "-06-02', '" + estadoFinal + "', '" + lineas + "', '" +
           cabezas + "', '" + cierre + "')";
  };
  const auto cabeza = [&](const std::string& id) {
    return "[{\"ano\": " + anio + ", \"cab\": " + id + "}]";
  };
  const std::string deLegalizar =
      "El documento a legalizar no es una cotización, un pedido, una remisión ni una factura";
  const std::string deCompra = "El comprobante no es una compra",
                    deClase = "El documento no es de la clase que se cambia";
  const struct {
    const char* que;
    std::string usuario, clave, sql, mensaje;
  } casos[] = {
      {"an invoice's costs", u_, "clave-u", fijar(factura, detId(factura), "1"), deCompra},
      {"a stock entry that is no purchase", u_, "clave-u", fijar(entrada, detId(entrada), "1"),
       deCompra},
      {"another company's purchase", u_, "clave-u", fijar(ajena, detId(ajena), "1"),
       "El comprobante ya no existe"},
      {"another purchase's line", u_, "clave-u", fijar(compra, detId(factura), "1"), ""},
      {"a cost that is no number", u_, "clave-u", fijar(compra, detId(compra), "\"abc\""),
       "El valor de Costo unitario de la línea 1 no es un número válido"},
      {"a cost written as a power of ten", u_, "clave-u", fijar(compra, detId(compra), "1e3"),
       "El valor de Costo unitario de la línea 1 no es un número válido"},
      {"a cost wider than its column", u_, "clave-u",
       fijar(compra, detId(compra), "123456789012345"),
       "El valor de Costo unitario de la línea 1 no es un número válido"},
      {"an invoice's lines as a quotation's", otro_, "clave-o", lineas(factura, "COT"), deClase},
      {"an invoice's lines as an order's", otro_, "clave-o", lineas(factura, "PED"), deClase},
      {"a stock entry's lines", otro_, "clave-o", lineas(entrada, "COT"), deClase},
      {"a quotation's lines as an order's", otro_, "clave-o", lineas(cotizacion, "PED"), deClase},
      {"a stock entry's customer branch", otro_, "clave-o",
       "CALL sp_kernel_sucursal_cliente(1, " + anio + ", " + entrada + ", 7)",
       "El documento no es de venta"},
      {"a stock entry validated as an invoice", otro_, "clave-o",
       "CALL sp_kernel_marcar_validada(1, " + anio + ", " + entrada + ")",
       "El documento no es una factura"},
      {"a stock entry's lines returned as a delivery note's", otro_, "clave-o",
       "CALL sp_kernel_marcar_retorno(1, " + anio + ", " + entrada + ", 'EA', '9', '" + anio +
           "-06-02', '[{\"det\": " + detId(entrada) + ", \"lot\": 0, \"cantidad\": 1}]')",
       "El documento no es una remisión"},
      {"an invoice marked as an order's", otro_, "clave-o",
       "CALL sp_kernel_marcar_pedido(1, " + anio + ", " + factura + ", " + marcas(factura) +
           ", 'FV 9', '')",
       "El documento no es un pedido"},
      {"a stock entry's lines legalised by an invoice", otro_, "clave-o",
       legalizar(factura, "FV", "1", "Factura", entrada, detId(entrada), "1", "[]", ""),
       deLegalizar},
      {"a stock entry closed as invoiced", otro_, "clave-o",
       legalizar(factura, "FV", "1", "Factura", "", "", "", cabeza(entrada), "factura"),
       deLegalizar},
      {"a quotation voided by the state it closes with", otro_, "clave-o",
       legalizar(factura, "FV", "1", "Anulado", cotizacion, detId(cotizacion), "2",
                 cabeza(cotizacion), "grupo"),
       "Estado no válido"},
      {"an invoice legalising under another type and number", otro_, "clave-o",
       legalizar(factura, "CT", "9", "Factura", cotizacion, detId(cotizacion), "1", "[]", ""),
       "El documento que legaliza no existe"},
      {"a stock entry as the legalising document", otro_, "clave-o",
       legalizar(entrada, "EA", "1", "Factura", cotizacion, detId(cotizacion), "1", "[]", ""),
       "El documento que legaliza no existe"},
      {"an invoice's line moved as a delivery note's", otro_, "clave-o",
       "CALL sp_kernel_trasladar_remision(1, " + anio + ", '[{\"det\": " + detId(factura) +
           ", \"cod\": \"P1\", \"cantidad\": -3}]')",
       "El documento no es una remisión"},
      {"a stock entry's production step", otro_, "clave-o",
       "CALL sp_kernel_estado_pedido(1, " + anio + ", " + entrada + ", " +
           root.quote(
               root.value("SELECT cab_estado_fab FROM " + cab + " WHERE cab_id = " + entrada)) +
           ", 'Listo', NULL, NULL, NULL)",
       "El documento no es un pedido"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    Sql s(db().name(), c.usuario, c.clave, true);
    ASSERT_TRUE(s.connected()) << s.error();
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    const unsigned error = s.run(c.sql);
    if (!c.mensaje.empty()) {
      EXPECT_EQ(error, kSignal);
      EXPECT_EQ(s.error(), c.mensaje);
    }
    ASSERT_EQ(s.run("COMMIT"), 0u);
    EXPECT_EQ(root.rows(estado), antes);
  }
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  // The purchase marks are the type's plain settings, which a session may
  // change; an invoice type marked a purchase is still an invoice.
  ASSERT_EQ(s.run("UPDATE mae_comprobantes SET com_inv_compra = 1 WHERE empresa = 1 AND "
                  "com_cod = 'FV'"),
            0u)
      << s.error();
  EXPECT_EQ(s.run(fijar(factura, detId(factura), "1")), kSignal);
  EXPECT_EQ(s.error(), deCompra);
  EXPECT_EQ(root.rows(estado), antes);
  EXPECT_EQ(s.run(fijar(compra, detId(compra), "7")), 0u) << s.error();
  EXPECT_EQ(root.rows("SELECT c.cab_trm, d.det_cosuni, d.det_total FROM " + cab + " c JOIN " + det +
                      " d ON d.cab_id = c.cab_id WHERE c.cab_id = " + compra),
            (Rows{{"4000.00", "7.0000", "7.00"}}));
  Sql v(db().name(), otro_, "clave-o", true);
  ASSERT_TRUE(v.connected()) << v.error();
  EXPECT_EQ(v.run(lineas(cotizacion, "COT")), 0u) << v.error();
  EXPECT_EQ(root.value("SELECT det_cod FROM " + det + " WHERE cab_id = " + cotizacion), "P9");
}

// The stock monitor's marks and a consignment purchase's moves reach only the
// stored rows the program's own lists show: the monitor's invoices and
// returns, the movements still in a consignment warehouse, the active
// invoices that follow a bought delivery note; the sales lines' taxes only a
// sales document's; a figure that is no plain number is refused naming its
// line. The user commits after each refusal: nothing changed.
TEST_F(SesionHostil, StockMarksAndConsignmentMovesReachOnlyTheirDocuments) {
  Sql root(db().name());
  const std::string anio = anioConTablas(), cab = "movinv_cab_" + anio, det = "movinv_det_" + anio;
  entradas(u_);
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(otro_) + ", 'emp', ''), (1, " + root.quote(otro_) + ", 'op', '51')");
  root.rows("DELETE FROM mae_bodegas WHERE cod IN (8801, 8809)");
  root.rows(
      "INSERT INTO mae_bodegas (empresa, cod, nombre, consigna) VALUES (1, 8801, 'Principal', "
      "0), (1, 8809, 'Consignación', 1), (2, 8809, 'Consignación', 1)");
  root.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox, com_inv, "
      "com_inv_compra, com_fac, com_fac_tiponot) VALUES (1, 'CC', 'Compra', 1, 1, 1, 0, ''), "
      "(1, 'EA', 'Entrada', 1, 1, 0, 0, ''), (1, 'NC', 'Nota crédito', 1, 1, 0, 0, 'C'), "
      "(2, 'EA', 'Entrada', 1, 1, 0, 0, '')");
  root.rows("UPDATE mae_comprobantes SET com_inv = 1, com_fac = 1 WHERE com_cod = 'FV'");
  // Each header with one line of P1: its company, type, number, state, the
  // line's warehouse and whether it follows a delivery note.
  const struct {
    const char *empresa, *tipo, *numero, *estado, *bodega, *deRemision;
  } documentos[] = {
      {"1", "FV", "K1", "Activo", "8809", "1"}, {"1", "FV", "K2", "Anulado", "8809", "1"},
      {"1", "FV", "K3", "Activo", "8801", "1"}, {"1", "NC", "K1", "Activo", "8801", "0"},
      {"1", "EA", "K1", "Activo", "8809", "0"}, {"1", "EA", "K2", "Activo", "8801", "0"},
      {"1", "EA", "K3", "Activo", "8809", "1"}, {"1", "CC", "K1", "Activo", "8801", "0"},
      {"2", "EA", "K1", "Activo", "8809", "0"},
  };
  // The headers numbered K are this test's own.
  root.rows("DELETE d FROM " + det + " d JOIN " + cab +
            " c ON c.cab_id = d.cab_id WHERE c.cab_num LIKE 'K%'");
  root.rows("DELETE FROM " + cab + " WHERE cab_num LIKE 'K%'");
  for (const auto& d : documentos) {
    root.rows("INSERT INTO " + cab + " (empresa, cab_tip, cab_num, cab_fec, cab_estado) VALUES (" +
              d.empresa + ", '" + d.tipo + "', '" + d.numero + "', '" + anio + "-06-01', '" +
              d.estado + "')");
    root.rows("INSERT INTO " + det +
              " (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total, "
              "det_de_remision) SELECT cab_id, 'P1', " +
              d.bodega + ", 2, 10, 20, " + d.deRemision + " FROM " + cab + " WHERE empresa = " +
              d.empresa + " AND cab_tip = '" + d.tipo + "' AND cab_num = '" + d.numero + "'");
  }
  const auto cabId = [&](const char* empresa, const char* tipo, const char* numero) {
    return root.value("SELECT cab_id FROM " + cab + " WHERE empresa = " + empresa +
                      " AND cab_tip = '" + tipo + "' AND cab_num = '" + numero + "'");
  };
  const auto detId = [&](const char* empresa, const char* tipo, const char* numero) {
    return root.value("SELECT det_id FROM " + det +
                      " WHERE cab_id = " + cabId(empresa, tipo, numero));
  };
  const auto marcar = [&](const std::string& linea, bool recibido) {
    return "CALL sp_kernel_marcar_entrega(1, " + anio + ", " + linea + ", " +
           (recibido ? "1" : "0") + ")";
  };
  const auto comprar = [&](const char* tipo, const char* numero, const std::string& linea,
                           const std::string& q, const std::string& cos, const std::string& tot,
                           const std::string& fec) {
    return "CALL sp_kernel_comprar_consignacion(1, " + anio + ", '" + tipo + "', '" + numero +
           "', 8801, '[{\"id\":" + linea + ",\"q\":" + q + ",\"cos\":" + cos + ",\"tot\":" + tot +
           ",\"fec\":\"" + fec + "\"}]')";
  };
  // The movement's date as the purchase form writes it.
  const std::string dia = anio + "/06/01";
  const auto seguir = [&](const std::string& id, const char* bodegaCg, const char* costo,
                          const char* bodega = "8801") {
    return "CALL sp_kernel_seguir_nota(1, " + anio + ", " + id + ", 'P1', " + bodegaCg + ", " +
           bodega + ", " + costo + ")";
  };
  const std::string estado =
      "SELECT d.det_id, d.det_bod, d.det_cosuni, d.det_total, d.det_total_us, d.det_recost, "
      "d.det_mon_devol, d.det_cantidad_cpr, d.det_cantidad_leg, d.det_com_leg, d.det_num_leg, "
      "d.det_fec_leg FROM " +
      det + " d ORDER BY d.det_id";
  const std::string entrada = detId("1", "EA", "K1");
  // An invoice that legalised a delivery note's goods: its lines carry the marks.
  root.rows("UPDATE " + det +
            " SET det_com_leg = 'RM', det_num_leg = '1', det_cantidad_leg = 2 WHERE det_id = " +
            detId("1", "FV", "K3"));
  // A purchase's VAT on the stock entry's line, which no sales save wrote.
  root.rows("INSERT INTO movinv_imp_" + anio +
            " (cab_id, det_id, imp_tipotot, imp_codimp, imp_porimp, imp_baseimp, imp_valor) "
            "VALUES (" +
            cabId("1", "EA", "K1") + ", " + entrada + ", 'IVA', '01', 19, 20, 3.8)");
  const std::string impuestos = "SELECT cab_id, det_id, imp_valor FROM movinv_imp_" + anio;
  const Rows antes = root.rows(estado), impuestosAntes = root.rows(impuestos);
  const std::string deFactura = "La línea no es de una factura activa",
                    deDevolucion =
                        "La línea no es de una nota crédito activa ni de una factura anulada",
                    deMovimiento =
                        "El movimiento de la línea 1 ya no está en la bodega de consignación",
                    deCompra = "La compra en consignación no está grabada",
                    deFacturaActiva = "El documento no es una factura activa";
  const auto recostear = [&](const std::string& linea, const char* costo) {
    return "CALL sp_kernel_recostear(1, " + anio + ", '[{\"det\":" + linea +
           ",\"cosuni\":" + costo + ",\"total\":-15}]')";
  };
  const auto legalizar = [&](const std::string& linea, const char* cantidad) {
    return "CALL sp_kernel_legalizar_entrada(1, " + anio + ", " + linea + ", 'LG', '1', " +
           cantidad + ")";
  };
  const auto mover = [&](const std::string& linea, const char* cantidad, const char* bodega) {
    return "CALL sp_kernel_mover_venta(1, " + anio + ", " + linea + ", 'LG', '1', " + cantidad +
           ", " + bodega + ")";
  };
  const auto costear = [&](const std::string& linea) {
    return "CALL sp_kernel_costo_venta(1, " + anio + ", " + linea + ", 7, -14)";
  };
  const std::string deEntrada =
                        "La línea no es de una entrada activa en una bodega de consignación",
                    deVenta = "La línea no es de una venta en consignación activa";
  // A case of the sales user's; the others are the stock user's.
  const struct {
    const char* que;
    std::string sql, mensaje;
    bool ventas = false;
  } casos[] = {
      {"a stock entry's line marked delivered", marcar(entrada, false), deFactura},
      {"a voided invoice's line marked delivered", marcar(detId("1", "FV", "K2"), false),
       deFactura},
      {"a stock entry's line marked received", marcar(entrada, true), deDevolucion},
      {"an active invoice's line marked received", marcar(detId("1", "FV", "K1"), true),
       deDevolucion},
      {"another company's line marked", marcar(detId("2", "EA", "K1"), false), ""},
      {"a movement out of any consignment warehouse bought",
       comprar("CC", "K1", detId("1", "EA", "K2"), "1", "5", "5", dia), deMovimiento},
      {"an invoice's line that follows a note bought as a movement",
       comprar("CC", "K1", detId("1", "FV", "K1"), "1", "5", "-5", dia), deMovimiento},
      {"another company's movement bought",
       comprar("CC", "K1", detId("2", "EA", "K1"), "1", "5", "5", dia), deMovimiento},
      {"a purchase named by a stock entry's type", comprar("EA", "K1", entrada, "1", "5", "5", dia),
       deCompra},
      {"a purchase that is not stored", comprar("CC", "K9", entrada, "1", "5", "5", dia), deCompra},
      {"a quantity that is no number", comprar("CC", "K1", entrada, "\"abc\"", "5", "5", dia),
       "El valor de Cantidad de la línea 1 no es válido"},
      {"a negative quantity", comprar("CC", "K1", entrada, "-1", "5", "5", dia),
       "El valor de Cantidad de la línea 1 no es válido"},
      {"a cost written as a power of ten", comprar("CC", "K1", entrada, "1", "1e3", "5", dia),
       "El valor de Costo unitario de la línea 1 no es válido"},
      {"a total wider than its column",
       comprar("CC", "K1", entrada, "1", "5", "12345678901234567", dia),
       "El valor de Total de la línea 1 no es válido"},
      {"a date that is none", comprar("CC", "K1", entrada, "1", "5", "5", anio + "-02-30"),
       "El valor de Fecha de la línea 1 no es válido"},
      {"a stock entry's lines following a note", seguir(cabId("1", "EA", "K3"), "8809", "7"),
       deFacturaActiva},
      {"a voided invoice's lines following a note", seguir(cabId("1", "FV", "K2"), "8809", "7"),
       deFacturaActiva},
      {"an invoice's lines out of a warehouse that is no consignment's",
       seguir(cabId("1", "FV", "K3"), "8801", "7"), "La bodega no es de consignación"},
      {"lines taken to a warehouse the company lacks",
       seguir(cabId("1", "FV", "K1"), "8809", "7", "9999"),
       "La bodega de la compra no existe en la empresa"},
      {"a negative cost", seguir(cabId("1", "FV", "K1"), "8809", "-7"),
       "El costo unitario no es válido"},
      {"a re-cost that is no number", recostear(entrada, "\"abc\""),
       "El valor de Costo unitario de la línea 1 no es un número válido"},
      {"a re-cost written as a power of ten", recostear(entrada, "1e3"),
       "El valor de Costo unitario de la línea 1 no es un número válido"},
      {"a stock entry's taxes rewritten by a sales save",
       "CALL sp_kernel_impuestos_linea(1, " + anio + ", 0, 0, " + cabId("1", "EA", "K1") + ", " +
           entrada + ", 'V')",
       "El documento no es de venta", true},
      {"an entry out of any consignment warehouse legalised",
       legalizar(detId("1", "EA", "K2"), "1"), deEntrada},
      {"a voided document's line legalised", legalizar(detId("1", "FV", "K2"), "1"), deEntrada},
      {"more legalised than the entry has pending", legalizar(entrada, "5"),
       "La cantidad a legalizar NO puede ser mayor al saldo por legalizar"},
      {"a negative quantity legalised", legalizar(entrada, "-1"),
       "La cantidad a legalizar NO puede ser mayor al saldo por legalizar"},
      {"a stock entry's line moved as a sale", mover(entrada, "2", "8801"), deVenta},
      {"a voided invoice's line moved", mover(detId("1", "FV", "K2"), "2", "8801"), deVenta},
      {"an invoice's line out of any consignment warehouse moved",
       mover(detId("1", "FV", "K3"), "2", "8809"), deVenta},
      {"a sale moved with another quantity", mover(detId("1", "FV", "K1"), "5", "8801"),
       "La cantidad no es la de la venta"},
      {"a sale moved into a warehouse the company lacks",
       mover(detId("1", "FV", "K1"), "2", "7777"), "La bodega que legaliza no existe"},
      {"a stock entry's line costed as a moved sale", costear(entrada), deVenta},
      {"a sale no legalisation moved costed", costear(detId("1", "FV", "K1")), deVenta},
      {"an invoice voided as a consignment legalisation reversed",
       "CALL sp_kernel_reversar_consignacion(1, " + anio + ", " + cabId("1", "FV", "K3") + ")", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    Sql s(db().name(), c.ventas ? otro_ : u_, c.ventas ? "clave-o" : "clave-u", true);
    ASSERT_TRUE(s.connected()) << s.error();
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    const unsigned error = s.run(c.sql);
    if (!c.mensaje.empty()) {
      EXPECT_EQ(error, kSignal);
      EXPECT_EQ(s.error(), c.mensaje);
    }
    ASSERT_EQ(s.run("COMMIT"), 0u);
    EXPECT_EQ(root.rows(estado), antes);
    EXPECT_EQ(root.rows(impuestos), impuestosAntes);
  }
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  // A locked month's movements and invoices keep their warehouse and cost.
  root.rows("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_jun) VALUES (1, " + anio +
            ", 1) ON DUPLICATE KEY UPDATE blq_jun = 1");
  EXPECT_EQ(s.run(comprar("CC", "K1", entrada, "2", "7.5", "15", dia)), kSignal);
  EXPECT_EQ(s.error(), "El mes del movimiento de la línea 1 está bloqueado");
  EXPECT_EQ(s.run(seguir(cabId("1", "FV", "K1"), "8809", "7.5")), kSignal);
  EXPECT_EQ(s.error(), "El mes de la factura está bloqueado");
  EXPECT_EQ(root.rows(estado), antes);
  root.rows("UPDATE movctb_bloqueo SET blq_jun = 0 WHERE empresa = 1 AND blq_ano = " + anio);
  // What the program's own calls do still happens.
  EXPECT_EQ(s.rows(marcar(detId("1", "FV", "K1"), false)), (Rows{{"1"}})) << s.error();
  EXPECT_EQ(s.rows(marcar(detId("1", "NC", "K1"), true)), (Rows{{"1"}})) << s.error();
  EXPECT_EQ(s.rows(marcar(detId("1", "FV", "K2"), true)), (Rows{{"1"}})) << s.error();
  EXPECT_EQ(s.rows(legalizar(entrada, "2")), (Rows{{"1"}})) << s.error();
  EXPECT_EQ(s.rows(comprar("CC", "K1", entrada, "2.0000", "7.5000", "15.00", dia)), (Rows{{"1"}}))
      << s.error();
  EXPECT_EQ(s.rows(seguir(cabId("1", "FV", "K1"), "8809", "7.5")), (Rows{{"1"}})) << s.error();
  EXPECT_EQ(root.rows("SELECT det_bod, det_cosuni, det_total, det_cantidad_cpr, det_com_leg, "
                      "det_num_leg FROM " +
                      det + " WHERE det_id IN (" + entrada + ", " + detId("1", "FV", "K1") +
                      ") ORDER BY det_id"),
            (Rows{{"8801", "7.5000", "-15.00", "0.0000", "", ""},
                  {"8801", "7.5000", "15.00", "2.0000", "CC", "K1"}}));
}

// The tools' corrections and the consignment's cost causation change only
// what their forms reach: a date within the document's year, a voided
// document of an open month brought back, a delivery note re-enabled, a
// sale's active voucher given its cost lines in plain figures that fit. The
// user commits after each refusal: nothing changed.
TEST_F(SesionHostil, TheToolsCorrectionsKeepTheMonthAndTheClass) {
  Sql root(db().name());
  const std::string anio = anioConTablas(), cab = "movinv_cab_" + anio, det = "movinv_det_" + anio,
                    ctb = "movctb_cab_" + anio, lineas = "movctb_det_" + anio;
  entradas(u_);
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', 'Y'), (1, " + root.quote(u_) + ", 'op', '2'), (1, " +
            root.quote(u_) + ", 'op', '5')");
  root.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox, com_rem, "
      "com_sync_niif) VALUES (1, 'RM', 'Remisión', 1, 1, 0), (1, 'EA', 'Entrada', 1, 0, 0), "
      "(1, 'CG', 'Contable', 1, 0, 0), (2, 'CG', 'Contable', 1, 0, 1)");
  root.rows("DELETE FROM mae_puc WHERE empresa = 1 AND puc_ano = " + anio);
  root.rows("INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) VALUES (1, " + anio +
            ", RPAD('613501', 20, '0'), 'COSTO', 'Aux'), (1, " + anio +
            ", RPAD('143501', 20, '0'), 'INVENTARIO', 'Aux')");
  root.rows("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_jun) VALUES (1, " + anio +
            ", 1) ON DUPLICATE KEY UPDATE blq_jun = 1");
  root.rows("DELETE FROM mae_productos WHERE empresa = 1 AND art_codigo IN ('PT1', 'PT2', 'PT3')");
  root.rows(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre) VALUES (1, 'PT1', 'Uno'), "
      "(1, 'PT2', 'Dos')");
  // The headers and vouchers numbered T are this test's own.
  root.rows("DELETE d FROM " + det + " d JOIN " + cab +
            " c ON c.cab_id = d.cab_id WHERE c.cab_num LIKE 'T%'");
  root.rows("DELETE FROM " + cab + " WHERE cab_num LIKE 'T%'");
  root.rows("DELETE d FROM " + lineas + " d JOIN " + ctb +
            " c ON c.id = d.mov_id WHERE c.mov_num LIKE 'T%'");
  root.rows("DELETE FROM " + ctb + " WHERE mov_num LIKE 'T%'");
  // Each header with one line legalised by an invoice: its type, number,
  // date and state.
  const struct {
    const char *tipo, *numero, *fecha, *estado;
  } documentos[] = {
      {"FV", "T1", "-03-01", "Factura"},
      {"RM", "T1", "-03-01", "Factura"},
      {"EA", "T1", "-06-01", "Anulado"},
  };
  for (const auto& d : documentos) {
    root.rows("INSERT INTO " + cab +
              " (empresa, cab_tip, cab_num, cab_fec, cab_estado, cab_num_fac) VALUES (1, '" +
              d.tipo + "', '" + d.numero + "', '" + anio + d.fecha + "', '" + d.estado +
              "', 'T9')");
    root.rows("INSERT INTO " + det +
              " (cab_id, det_cod, det_bod, det_cantidad, det_com_leg, det_num_leg, "
              "det_cantidad_leg) SELECT cab_id, 'PT1', 1, 2, 'FV', 'T9', 2 FROM " +
              cab + " WHERE empresa = 1 AND cab_tip = '" + d.tipo + "' AND cab_num = '" + d.numero +
              "'");
  }
  // A voucher captured by hand, a sale's and a voided sale's.
  root.rows("INSERT INTO " + ctb +
            " (empresa, mov_tipo, mov_num, mov_fec, mov_estado, mov_origen, mov_origen_id) "
            "VALUES (1, 'CG', 'T1', '" +
            anio + "-03-01', 'Activo', 'conta', 0), (1, 'FV', 'T1', '" + anio +
            "-03-01', 'Activo', 'ven', 1), (1, 'FV', 'T2', '" + anio +
            "-03-01', 'Anulado', 'ven', 2), (2, 'CG', 'T5', '" + anio +
            "-03-01', 'Activo', 'conta', 0)");
  // Another company's voucher, of a type its NIIF copy takes, and the hand
  // captured one's line.
  root.rows("INSERT INTO " + lineas +
            " (mov_id, lmov_cta, lmov_debito) SELECT id, '613501', 5 FROM " + ctb +
            " WHERE mov_tipo = 'CG' AND mov_num IN ('T1', 'T5')");
  const std::string niif =
      "CALL sp_kernel_copiar_niif(2, 1, '" + anio + "-03-01', '" + anio + "-03-31')";
  const auto cabId = [&](const char* tipo) {
    return root.value("SELECT cab_id FROM " + cab + " WHERE empresa = 1 AND cab_tip = '" + tipo +
                      "' AND cab_num = 'T1'");
  };
  const auto movId = [&](const char* tipo, const char* numero) {
    return root.value("SELECT id FROM " + ctb + " WHERE empresa = 1 AND mov_tipo = '" + tipo +
                      "' AND mov_num = '" + numero + "'");
  };
  const auto causar = [&](const std::string& id, const std::string& debito) {
    const std::string linea = R"({"cuenta":"%c","tercero":0,"sucursal":"","centro":"",)"
                              R"("proyecto":"","concepto":"Costo","debito":"%d","credito":"%k",)"
                              R"("tiplin":"CS"})";
    const auto una = [&](const char* cuenta, const std::string& d, const std::string& k) {
      std::string l = linea;
      l.replace(l.find("%c"), 2, cuenta);
      l.replace(l.find("%d"), 2, d);
      l.replace(l.find("%k"), 2, k);
      return l;
    };
    return "CALL sp_kernel_causar_costo_venta('{\"empresa\":1,\"anio\":" + anio +
           ",\"comprobante\":" + id + ",\"usuario\":\"u\",\"lineas\":[" +
           una("613501", debito, "0") + "," + una("143501", "0", debito) + "]}')";
  };
  const std::string
      estado =
          "SELECT c.cab_tip, c.cab_num, c.cab_fec, c.cab_estado, c.cab_num_fac, c.cab_nit, "
          "d.det_cod, d.det_com_leg, d.det_cantidad_leg FROM " +
          cab + " c JOIN " + det + " d ON d.cab_id = c.cab_id WHERE c.cab_num LIKE 'T%' ORDER BY 1",
      comprobantes =
          "SELECT c.id, c.mov_fec, c.mov_estado, c.mov_ter_id, COUNT(d.mov_id), "
          "GROUP_CONCAT(d.lmov_cta, ' ', d.lmov_ter) FROM " +
          ctb + " c LEFT JOIN " + lineas +
          " d ON d.mov_id = c.id WHERE c.mov_num LIKE 'T%' GROUP BY c.id";
  const Rows antes = root.rows(estado), comprobantesAntes = root.rows(comprobantes);
  const std::string deVenta = "No existe el comprobante contable de la venta",
                    deValor = "La línea 1 tiene un valor no válido";
  const struct {
    const char* que;
    std::string sql, mensaje;
  } casos[] = {
      {"a voucher re-dated into a locked month",
       "CALL sp_kernel_cambiar_fecha(1, " + anio + ", 'CG', 'T1', '" + anio + "-06-10')",
       "El mes de la nueva fecha está bloqueado"},
      {"a voided stock entry of a locked month brought back",
       "CALL sp_kernel_reactivar(1, " + anio + ", 'EA', 'T1')",
       "El mes del comprobante está bloqueado"},
      {"an invoice re-enabled as a delivery note",
       "CALL sp_kernel_habilitar_remision(1, " + anio + ", 'FV', " + cabId("FV") + ")",
       "El documento no es una remisión"},
      {"a hand-captured voucher given a sale's cost lines", causar(movId("CG", "T1"), "40"),
       deVenta},
      {"a voided sale's voucher given cost lines", causar(movId("FV", "T2"), "40"), deVenta},
      {"a cost written as a power of ten", causar(movId("FV", "T1"), "1e3"), deValor},
      {"a cost wider than its column", causar(movId("FV", "T1"), "123456789012345"), deValor},
      {"a company the NIIF one is not linked to copied into its books", niif,
       "Empresa NO vinculada a PCGA"},
      {"lines moved onto a summary account",
       "CALL sp_kernel_cambiar_cuenta(1, " + anio + ", 'CG', 'T1', '613501', '61')",
       "La cuenta 61 no existe o no es auxiliar en el año"},
      {"a party replaced by one the masters lack",
       "CALL sp_kernel_cambiar_tercero(1, " + anio + ", 0, 987654321)",
       "El tercero 987654321 no existe"},
      {"a product's lines given a code the masters lack",
       "CALL sp_kernel_cambiar_producto(1, " + anio + ", 'PT1', 'NOEXISTE')",
       "El producto NOEXISTE no existe"},
      {"a product's lines merged into another product's",
       "CALL sp_kernel_cambiar_producto(1, " + anio + ", 'PT1', 'PT2')",
       "El producto PT1 sigue en los maestros"},
      {"lines moved onto an account the chart lacks",
       "CALL sp_kernel_cambiar_cuenta(1, " + anio + ", 'CG', 'T1', '613501', '999999')",
       "La cuenta 999999 no existe o no es auxiliar en el año"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    Sql s(db().name(), u_, "clave-u", true);
    ASSERT_TRUE(s.connected()) << s.error();
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    EXPECT_EQ(s.run(c.sql), kSignal);
    EXPECT_EQ(s.error(), c.mensaje);
    ASSERT_EQ(s.run("COMMIT"), 0u);
    EXPECT_EQ(root.rows(estado), antes);
    EXPECT_EQ(root.rows(comprobantes), comprobantesAntes);
  }
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  // The desk's date change reaches only a document with its electronic record.
  EXPECT_EQ(s.rows("CALL sp_kernel_cambiar_fecha_fe(1, 'RM', 'T1', '" + anio + "/03/01', " +
                   cabId("RM") + ", '" + anio + "/03/05')"),
            (Rows{{"0", "El documento no tiene registro electrónico"}}))
      << s.error();
  EXPECT_EQ(root.rows(estado), antes);
  // What the forms' own calls do still happens.
  EXPECT_EQ(s.rows("CALL sp_kernel_habilitar_remision(1, " + anio + ", 'RM', " + cabId("RM") + ")"),
            (Rows{{"2"}}))
      << s.error();
  EXPECT_EQ(
      s.rows("CALL sp_kernel_cambiar_fecha(1, " + anio + ", 'CG', 'T1', '" + anio + "-04-02')"),
      (Rows{{"1"}}))
      << s.error();
  EXPECT_EQ(s.rows(causar(movId("FV", "T1"), "40.00")), (Rows{{"2"}})) << s.error();
  root.rows("UPDATE mae_productos SET art_codigo = 'PT3' WHERE empresa = 1 AND art_codigo = 'PT1'");
  EXPECT_EQ(s.run("CALL sp_kernel_cambiar_producto(1, " + anio + ", 'PT1', 'PT3')"), 0u)
      << s.error();
  EXPECT_EQ(root.value("SELECT GROUP_CONCAT(DISTINCT d.det_cod) FROM " + det + " d JOIN " + cab +
                       " c ON c.cab_id = d.cab_id WHERE c.cab_num LIKE 'T%'"),
            "PT3");
  EXPECT_EQ(
      s.rows("CALL sp_kernel_cambiar_cuenta(1, " + anio + ", 'CG', 'T1', '613501', '143501')"),
      (Rows{{"1"}}))
      << s.error();
  root.rows("UPDATE empresas SET emp_pcga = 2 WHERE cod = 1");
  EXPECT_EQ(s.run(niif), 0u) << s.error();
  EXPECT_EQ(root.value("SELECT COUNT(*) FROM " + ctb +
                       " WHERE empresa = 1 AND mov_num = 'T5' AND mov_sync = 1"),
            "1");
  root.rows("UPDATE movctb_bloqueo SET blq_jun = 0 WHERE empresa = 1 AND blq_ano = " + anio);
  EXPECT_EQ(s.rows("CALL sp_kernel_reactivar(1, " + anio + ", 'EA', 'T1')"), (Rows{{"1"}}))
      << s.error();
  EXPECT_EQ(root.rows("SELECT cab_tip, cab_estado, cab_num_fac FROM " + cab +
                      " WHERE cab_num = 'T1' ORDER BY cab_tip"),
            (Rows{{"EA", "Activo", "T9"}, {"FV", "Factura", "T9"}, {"RM", "Activo", ""}}));
}

// A production entry marks only an order still in process, by an entry of a
// production-entry type, and an order's rows take only its own number: the
// production right reaches no invoice's state, payment or second warehouse.
// The user commits after each refusal: nothing changed.
TEST_F(SesionHostil, TheProductionMarksReachOnlyAnOrderInProcess) {
  Sql root(db().name());
  const std::string anio = anioConTablas(), cab = "movinv_cab_" + anio;
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', '6')");
  root.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox, com_inv, com_inv_odp, "
      "com_inv_edp) VALUES (1, 'OP', 'Orden', 1, 1, 1, 0), (1, 'EP', 'Entrada', 1, 1, 0, 1)");
  root.rows("UPDATE mae_comprobantes SET com_inv = 1, com_fac = 1 WHERE com_cod = 'FV'");
  root.rows("DELETE o FROM movinv_odp_" + anio + " o JOIN " + cab +
            " c ON c.cab_id = o.cab_id WHERE c.cab_num LIKE 'P%'");
  root.rows("DELETE FROM " + cab + " WHERE cab_num LIKE 'P%'");
  for (const auto& [tipo, numero, estado] :
       std::vector<std::tuple<const char*, const char*, const char*>>{{"OP", "P1", "Proceso"},
                                                                      {"OP", "P2", "Fabrica"},
                                                                      {"FV", "P1", "Anulado"},
                                                                      {"EP", "P1", "Activo"}}) {
    root.rows("INSERT INTO " + cab +
              " (empresa, cab_tip, cab_num, cab_fec, cab_estado, cab_forma_pago) VALUES (1, '" +
              tipo + "', '" + numero + "', '" + anio + "-06-01', '" + estado + "', 'Contado')");
  }
  const auto cabId = [&](const char* tipo, const char* numero) {
    return root.value("SELECT cab_id FROM " + cab + " WHERE empresa = 1 AND cab_tip = '" + tipo +
                      "' AND cab_num = '" + numero + "'");
  };
  const std::string orden = cabId("OP", "P1"), hecha = cabId("OP", "P2"),
                    factura = cabId("FV", "P1"), entrada = cabId("EP", "P1");
  for (const std::string& id : {orden, factura})
    root.rows("INSERT INTO movinv_odp_" + anio + " (cab_id, det_id) VALUES (" + id + ", 1)");
  const auto fabricada = [&](const std::string& id, const std::string& de) {
    return "CALL sp_kernel_orden_fabricada(1, " + anio + ", " + id + ", 'EP P1|SP P1', " + anio +
           ", " + de + ", 77)";
  };
  const auto numero = [&](const std::string& id, const char* n) {
    return "CALL sp_kernel_numero_orden(1, " + anio + ", " + id + ", '" + n + "')";
  };
  const std::string estado =
      "SELECT c.cab_id, c.cab_estado, c.cab_forma_pago, c.cab_bod2, "
      "o.odp_ped FROM " +
      cab + " c LEFT JOIN movinv_odp_" + anio +
      " o ON o.cab_id = c.cab_id WHERE c.cab_num LIKE 'P%' ORDER BY c.cab_id";
  const Rows antes = root.rows(estado);
  const std::string deOrden = "El documento no es una orden de producción";
  const struct {
    const char* que;
    std::string sql, mensaje;
  } casos[] = {
      {"a voided invoice made as an order", fabricada(factura, entrada), deOrden},
      {"an order made by an invoice as its entry", fabricada(orden, factura),
       "La entrada no es una entrada de producción"},
      {"an order already made made again", fabricada(hecha, entrada), ""},
      {"an order's rows given another number", numero(orden, "999"),
       "El número no es el de la orden de producción"},
      {"an invoice's rows given an order's number", numero(factura, "P1"), deOrden},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    Sql s(db().name(), u_, "clave-u", true);
    ASSERT_TRUE(s.connected()) << s.error();
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    const unsigned error = s.run(c.sql);
    if (!c.mensaje.empty()) {
      EXPECT_EQ(error, kSignal);
      EXPECT_EQ(s.error(), c.mensaje);
    }
    ASSERT_EQ(s.run("COMMIT"), 0u);
    EXPECT_EQ(root.rows(estado), antes);
  }
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  EXPECT_EQ(s.rows(fabricada(hecha, entrada)), (Rows{{"0"}})) << s.error();
  EXPECT_EQ(s.rows(numero(orden, "P1")), (Rows{{"1"}})) << s.error();
  EXPECT_EQ(s.rows(fabricada(orden, entrada)), (Rows{{"1"}})) << s.error();
  EXPECT_EQ(root.rows("SELECT c.cab_estado, c.cab_forma_pago, o.odp_ped FROM " + cab +
                      " c JOIN movinv_odp_" + anio +
                      " o ON o.cab_id = c.cab_id WHERE c.cab_id = " + orden),
            (Rows{{"Fabrica", "EP P1|SP P1", "P1"}}));
  EXPECT_EQ(root.value("SELECT cab_bod2 FROM " + cab + " WHERE cab_id = " + entrada), "77");
}

// A point-of-sale sale's payment rows go only on an active sale of a
// register's type in an open month, each value a plain number: the point of
// sale's right puts no payments on a stock entry or a voided sale.
TEST_F(SesionHostil, APointOfSalePaysOnlyARegistersActiveSale) {
  Sql root(db().name());
  const std::string anio = anioConTablas(), cab = "movinv_cab_" + anio, fpg = "movinv_fpg_" + anio;
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', 'P')");
  root.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox, com_inv, com_fac) "
      "VALUES (1, 'FP', 'Factura POS', 1, 0, 1), (1, 'EA', 'Entrada', 1, 1, 0)");
  root.rows("DELETE FROM mae_cajapos WHERE id = 'KCAJA'");
  root.rows("INSERT INTO mae_cajapos (id, empresa, caja_fac) VALUES ('KCAJA', 1, 'FP')");
  root.rows("DELETE f FROM " + fpg + " f JOIN " + cab +
            " c ON c.cab_id = f.cab_id WHERE c.cab_num LIKE 'Q%'");
  root.rows("DELETE FROM " + cab + " WHERE cab_num LIKE 'Q%'");
  root.rows("INSERT INTO " + cab + " (empresa, cab_tip, cab_num, cab_fec, cab_estado) VALUES (1, " +
            "'FP', 'Q1', '" + anio + "-06-01', 'Activo'), (1, 'FP', 'Q2', '" + anio +
            "-06-01', 'Anulado'), (1, 'EA', 'Q1', '" + anio + "-06-01', 'Activo')");
  const auto cabId = [&](const char* tipo, const char* numero) {
    return root.value("SELECT cab_id FROM " + cab + " WHERE empresa = 1 AND cab_tip = '" + tipo +
                      "' AND cab_num = '" + numero + "'");
  };
  const auto pagar = [&](const std::string& id, const char* valor, const char* dias) {
    return "CALL sp_kernel_pagos_pos(1, " + anio + ", " + id +
           ", '[{\"fpago\": \"Contado\", \"puc\": \"110505\", \"tipo\": \"Efectivo\", \"dias\": " +
           dias + ", \"valor\": " + valor + ", \"descr\": \"\", \"fecchq\": \"" + anio +
           "/06/01\"}]')";
  };
  const std::string venta = cabId("FP", "Q1");
  const std::string pagos = "SELECT f.cab_id, f.fpg_valor FROM " + fpg + " f JOIN " + cab +
                            " c ON c.cab_id = f.cab_id WHERE c.cab_num LIKE 'Q%'";
  const struct {
    const char* que;
    std::string sql, mensaje;
  } casos[] = {
      {"a stock entry paid", pagar(cabId("EA", "Q1"), "100", "0"), "La venta no se grabó"},
      {"a voided sale paid", pagar(cabId("FP", "Q2"), "100", "0"), "La venta no se grabó"},
      {"a value that is no number", pagar(venta, "\"abc\"", "0"),
       "El valor de Valor de la forma de pago 1 no es un número válido"},
      {"a value written as a power of ten", pagar(venta, "1e3", "0"),
       "El valor de Valor de la forma de pago 1 no es un número válido"},
      {"days that are no number", pagar(venta, "100", "\"abc\""),
       "El valor de Días de la forma de pago 1 no es un número válido"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    Sql s(db().name(), u_, "clave-u", true);
    ASSERT_TRUE(s.connected()) << s.error();
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    EXPECT_EQ(s.run(c.sql), kSignal);
    EXPECT_EQ(s.error(), c.mensaje);
    ASSERT_EQ(s.run("COMMIT"), 0u);
    EXPECT_EQ(root.rows(pagos), Rows{});
  }
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  EXPECT_EQ(s.run(pagar(venta, "100.00", "0")), 0u) << s.error();
  EXPECT_EQ(root.rows(pagos), (Rows{{venta, "100.00"}}));
}

// Another ordinary session holding the payroll document type's row, or an
// electronic record's, holds no electronic payroll number: the routine reads
// them without locking (a read feeding an INSERT would share-lock them). The
// numbers are the payroll builder's (definer), called here as it calls them.
TEST_F(SesionHostil, AHeldPayrollTypeRowHoldsNoElectronicPayrollNumber) {
  Sql root(db().name());
  root.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox, com_nom_liq, "
      "com_fac_pref, com_fac_ini, com_fac_fin) VALUES (1, 'NE', 'Nómina', 1, 1, 'KNE', 10, 99)");
  root.rows("DELETE FROM sys_contadores WHERE contador = 'nomfe 1 KNE'");
  root.rows("DELETE FROM movinv_cab_fe WHERE empresa = 1 AND fe_tip = 'NE'");
  root.rows(
      "INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_origen, fe_tip, fe_num) VALUES "
      "(1, 2030, 9191, 'nom', 'NE', '12')");
  Sql otro(db().name(), otro_, "clave-o", true);
  ASSERT_TRUE(otro.connected()) << otro.error();
  ASSERT_EQ(otro.run("START TRANSACTION"), 0u);
  ASSERT_EQ(otro.rows("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'NE' "
                      "FOR UPDATE"),
            (Rows{{"1"}}));
  ASSERT_EQ(otro.rows("SELECT fe_num FROM movinv_cab_fe WHERE empresa = 1 AND fe_tip = 'NE' "
                      "FOR UPDATE"),
            (Rows{{"12"}}));
  Sql s(db().name());
  ASSERT_EQ(s.run("SET SESSION innodb_lock_wait_timeout = 2"), 0u);
  for (const char* numero : {"13", "14"}) {
    SCOPED_TRACE(numero);
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    EXPECT_EQ(s.run("CALL sp_fe_numero_nom(1, 'NE', @n)"), 0u) << s.error();
    EXPECT_EQ(s.value("SELECT @n"), numero);
    ASSERT_EQ(s.run("COMMIT"), 0u);
  }
  ASSERT_EQ(otro.run("COMMIT"), 0u);
}

// The electronic payroll's builder as a hostile ordinary user calls it
// directly (it writes the month's records as its definer): only a user holding
// the payroll right in the header's company builds, only on a header of that
// company, never over a record the authority accepted, and a month it cannot
// make leaves nothing, its numbers given back, even when its caller commits;
// another session holding the payroll header's row holds no build. Built
// again, each record keeps its number and starts again from the signature.
TEST_F(SesionHostil, TheElectronicPayrollsBuilderWritesOnlyItsCompanysRecords) {
  Sql root(db().name());
  // otro_ holds the payroll right in company 2 alone: the builder is granted
  // to it, and refuses it company 1.
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', '7'), (1, " + root.quote(otro_) + ", 'emp', ''), (2, " +
            root.quote(otro_) + ", 'emp', ''), (2, " + root.quote(otro_) + ", 'op', '7')");
  ASSERT_EQ(root.run("CALL SP_DERECHOS_CUENTA(" + root.quote(u_) + ")"), 0u) << root.error();
  ASSERT_EQ(root.run("CALL SP_DERECHOS_CUENTA(" + root.quote(otro_) + ")"), 0u) << root.error();
  root.rows(
      "UPDATE empresas SET nit = 900123456, dv = 1, departamento = '11', municipio = '001', "
      "direccion = 'CALLE 1'");
  root.rows("DELETE FROM fe_config WHERE empresa IN (1, 2)");
  root.rows("INSERT INTO fe_config (empresa, fe_sw_id_nom) VALUES (1, 'sw-nom'), (2, 'sw-nom')");
  for (const char* e : {"1", "2"})
    root.rows(std::string("INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox, "
                          "com_nom_liq, com_fac_pref, com_fac_ini, com_fac_fin) VALUES (") +
              e + ", 'NP', 'Nómina', 1, 1, 'KNP', 10, 99)");
  root.rows("DELETE FROM sys_contadores WHERE contador LIKE 'nomfe _ KNP'");
  root.rows("INSERT INTO sys_contadores (contador, prox) VALUES ('nomfe 1 KNP', 13)");
  root.rows("DELETE FROM mae_terceros WHERE TER_NIT IN (901, 902, 904)");
  root.rows(
      "INSERT INTO mae_terceros (TER_NIT, TER_CLASE_NIT, TER_NOMBRE, TER_1NOMBRE, TER_1APELLIDO, "
      "TER_DIR, TER_DEPTO, TER_MUNI) VALUES (901, '13', 'UNO', 'UNO', 'PRIMERO', 'CALLE 2', '11', "
      "'001'), (902, '13', 'DOS', 'DOS', 'SEGUNDO', 'CALLE 3', '11', '001')");
  const auto cabecera = [&](const char* empresa, std::initializer_list<const char*> empleados) {
    root.rows(std::string("INSERT INTO nom_liqempl_cab (empresa, cab_ano, cab_frecuencia, "
                          "cab_periodo, cab_fecha) VALUES (") +
              empresa + ", 2030, 'Mensual', 6, '2030-06-30')");
    const std::string cab = root.value("SELECT MAX(cab_id) FROM nom_liqempl_cab");
    for (const char* nit : empleados)
      root.rows(
          "INSERT INTO nom_liqempl_det (cab_id, det_nitempl, det_conc, det_tmov, det_dias, "
          "det_can, det_valtot) VALUES (" +
          cab + ", " + nit + ", 1, 'S', 30, 1, 2000000), (" + cab + ", " + nit +
          ", 99, 'T', 30, 0, 2000000)");
    return cab;
  };
  const std::string nomina = cabecera("1", {"902", "901"}), ajena = cabecera("2", {"901"}),
                    aceptada = cabecera("1", {"901"}), reemplazada = cabecera("1", {"901"}),
                    sinTercero = cabecera("1", {"901", "904"});
  // The adjustment replaces a document without its code: its XML cannot be made.
  root.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox, com_nom_aj, "
      "com_fac_pref, com_fac_ini, com_fac_fin) VALUES (1, 'NJ', 'Ajuste', 1, 1, 'KNJ', 1, 99)");
  root.rows("DELETE FROM sys_contadores WHERE contador = 'nomfe 1 KNJ'");
  root.rows(
      "INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_origen, fe_tip, fe_num, fe_nit, "
      "fe_nom_tipo, fe_xml, fe_final) VALUES (1, 2030, " +
      aceptada + ", 'nom', 'NP', '12', 901, '102', '<x/>', 'true'), (1, 2030, " + reemplazada +
      ", 'nom', 'NP', '11', 901, '102', '<x/>', '')");
  const std::string estado =
      "SELECT COUNT(*), MD5(GROUP_CONCAT(CONCAT_WS('|', id, empresa, fe_origen, fe_tip, fe_num, "
      "fe_nit, IFNULL(fe_xml, ''), IFNULL(fe_cufe, ''), IFNULL(img_nom, ''), fe_final) ORDER BY "
      "id)), (SELECT GROUP_CONCAT(contador, prox) FROM sys_contadores WHERE contador LIKE "
      "'nomfe 1 %') FROM movinv_cab_fe "
      "WHERE cab_ano = 2030";
  const Rows antes = root.rows(estado);
  const auto construir = [](const char* empresa, const std::string& cab) {
    return std::string("CALL sp_fe_genxmlnom_empleado(") + empresa + ", " + cab + ", 0, 0, 'pin')";
  };
  const struct {
    const char* que;
    std::string usuario, clave, sql, mensaje;
  } casos[] = {
      {"a payroll user of another company builds this one's month", otro_, "clave-o",
       construir("1", nomina),
       "Su usuario no tiene permiso para generar la nómina electrónica de la empresa"},
      {"another company's month built", u_, "clave-u", construir("2", ajena),
       "Su usuario no tiene permiso para generar la nómina electrónica de la empresa"},
      {"another company's header under this company", u_, "clave-u", construir("1", ajena),
       "La liquidación de nómina no existe en la empresa"},
      {"a document the authority accepted built again", u_, "clave-u", construir("1", aceptada),
       "El documento electrónico ya fue aceptado por la DIAN: no se genera de nuevo"},
      {"a worker missing from the third parties, after another's document", u_, "clave-u",
       construir("1", sinTercero), "El empleado 904 no existe en el maestro de terceros"},
      {"an adjustment that cannot be made, after its number and record", u_, "clave-u",
       "CALL sp_fe_genxmlnom_empleado(1, " + reemplazada + ", 901, 1, 'pin')",
       "No se pudo generar el XML del empleado 901: faltan datos de la empresa, del empleado o del "
       "documento que reemplaza"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    Sql s(db().name(), c.usuario, c.clave, true);
    ASSERT_TRUE(s.connected()) << s.error();
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    EXPECT_NE(s.run(c.sql), 0u);
    EXPECT_EQ(s.error(), c.mensaje);
    ASSERT_EQ(s.run("COMMIT"), 0u);
    EXPECT_EQ(root.rows(estado), antes);
  }
  // The month built while another payroll session holds its header's row,
  // then signed and built again.
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(otro_) + ", 'op', '7')");
  ASSERT_EQ(root.run("CALL SP_DERECHOS_CUENTA(" + root.quote(otro_) + ")"), 0u) << root.error();
  Sql otro(db().name(), otro_, "clave-o", true);
  ASSERT_TRUE(otro.connected()) << otro.error();
  ASSERT_EQ(otro.run("START TRANSACTION"), 0u);
  ASSERT_EQ(
      otro.rows("SELECT cab_ano FROM nom_liqempl_cab WHERE cab_id = " + nomina + " FOR UPDATE"),
      (Rows{{"2030"}}));
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  ASSERT_EQ(s.run("SET SESSION innodb_lock_wait_timeout = 2"), 0u);
  const std::string registros =
      "SELECT fe_tip, fe_num, fe_nit, fe_nom_tipo, fe_xml LIKE '<?xml%', fe_firma_ok, img_nom "
      "FROM movinv_cab_fe WHERE empresa = 1 AND cab_id = " +
      nomina + " ORDER BY id";
  for (const char* firmado : {"0", "1"}) {
    SCOPED_TRACE(firmado);
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    EXPECT_EQ(s.run(construir("1", nomina)), 0u) << s.error();
    ASSERT_EQ(s.run("COMMIT"), 0u);
    EXPECT_EQ(root.rows(registros),
              (Rows{{"NP", "13", "901", "102", "1", "0", "ni0900123456np0000000013.png"},
                    {"NP", "14", "902", "102", "1", "0", "ni0900123456np0000000014.png"}}));
    root.rows("UPDATE movinv_cab_fe SET fe_firma_ok = 1 WHERE cab_id = " + nomina);
  }
  ASSERT_EQ(otro.run("COMMIT"), 0u);
  EXPECT_EQ(root.value("SELECT prox FROM sys_contadores WHERE contador = 'nomfe 1 KNP'"), "15");
}

// Another ordinary session holding a VAT code's row holds no sale's taxes:
// the taxes' operation reads the masters without locking them (a read
// feeding an INSERT would share-lock their rows).
TEST_F(SesionHostil, AHeldVatRowHoldsNoSalesTaxes) {
  Sql root(db().name());
  const std::string anio = anioConTablas(), cab = "movinv_cab_" + anio;
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', '51')");
  root.rows("UPDATE mae_comprobantes SET com_fac = 1 WHERE com_cod = 'FV'");
  root.rows("DELETE FROM mae_iva WHERE empresa = 1 AND cod = 'K1'");
  root.rows("INSERT INTO mae_iva (empresa, cod, por, puc_gen) VALUES (1, 'K1', 19, '240801')");
  root.rows("DELETE FROM " + cab + " WHERE cab_num = 'T1'");
  root.rows("INSERT INTO " + cab +
            " (empresa, cab_tip, cab_num, cab_fec) VALUES (1, 'FV', 'T1', '" + anio + "-06-01')");
  const std::string factura =
      root.value("SELECT cab_id FROM " + cab + " WHERE empresa = 1 AND cab_num = 'T1'");
  // Two stored lines of 19 % on 100, the taxes' figures.
  for (int i = 0; i < 2; ++i) {
    root.rows("INSERT INTO movinv_det_" + anio +
              " (cab_id, det_cod, det_bod, det_cantidad, det_codiva, det_poriva) VALUES (" +
              factura + ", 'P1', 1, -1, 'K1', 19)");
    root.rows("INSERT INTO movinv_ven_" + anio +
              " (cab_id, det_id, ven_total, ven_baseimp) SELECT cab_id, MAX(det_id), 100, 100 "
              "FROM movinv_det_" +
              anio + " WHERE cab_id = " + factura + " GROUP BY cab_id");
  }
  const Rows stored = root.rows("SELECT det_id FROM movinv_det_" + anio +
                                " WHERE cab_id = " + factura + " ORDER BY det_id");
  const std::string d1 = stored.at(0).at(0), d2 = stored.at(1).at(0);
  root.rows("INSERT INTO tmp_cabeza (tmp_empresa) VALUES (1)");
  const std::string captura = root.value("SELECT MAX(tmp_id) FROM tmp_cabeza");
  root.rows(
      "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_valort, tmp_baseimp, tmp_codiva, "
      "tmp_poriva) VALUES (" +
      captura + ", 'P1', 100, 100, 'K1', 19)");
  const std::string linea =
      root.value("SELECT MAX(tmp_id_det) FROM tmp_detalle_inv WHERE tmp_id = " + captura);
  Sql otro(db().name(), otro_, "clave-o", true);
  ASSERT_TRUE(otro.connected()) << otro.error();
  ASSERT_EQ(otro.run("START TRANSACTION"), 0u);
  ASSERT_EQ(otro.rows("SELECT por FROM mae_iva WHERE empresa = 1 AND cod = 'K1' FOR UPDATE").size(),
            1u);
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  ASSERT_EQ(s.run("SET SESSION innodb_lock_wait_timeout = 2"), 0u);
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(s.run("CALL sp_kernel_impuestos_linea(1, " + anio + ", " + captura + ", " + linea +
                  ", " + factura + ", " + d1 + ", 'V')"),
            0u)
      << s.error();
  EXPECT_EQ(s.run("CALL sp_kernel_impuestos_documento(1, " + anio + ", " + captura + ", " +
                  factura + ", '[[" + linea + ", " + d2 + "]]', 'V')"),
            0u)
      << s.error();
  ASSERT_EQ(s.run("COMMIT"), 0u);
  ASSERT_EQ(otro.run("COMMIT"), 0u);
  EXPECT_EQ(root.rows("SELECT det_id, imp_codimp, imp_valor, imp_cuenta FROM movinv_imp_" + anio +
                      " WHERE cab_id = " + factura + " ORDER BY det_id"),
            (Rows{{d1, "K1", "19.0000", "240801"}, {d2, "K1", "19.0000", "240801"}}));
}

// A sales line's taxes are those of the line as stored (its VAT and
// consumption-tax codes and rates, its sale row's base and sign), whatever
// the session's own work rows say, and only lines of the header named get
// them: a made-up rate, base or code in the capture stores nothing of it,
// and another document's line is refused with nothing written.
TEST_F(SesionHostil, TheSalesTaxesAreThoseOfTheStoredLines) {
  Sql root(db().name());
  const std::string anio = anioConTablas(), cab = "movinv_cab_" + anio, det = "movinv_det_" + anio,
                    imp = "movinv_imp_" + anio;
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', '51')");
  root.rows("UPDATE mae_comprobantes SET com_fac = 1 WHERE com_cod = 'FV'");
  root.rows("DELETE FROM mae_iva WHERE empresa = 1 AND cod IN ('K1', 'K5')");
  root.rows(
      "INSERT INTO mae_iva (empresa, cod, por, puc_gen) VALUES (1, 'K1', 19, '240801'), "
      "(1, 'K5', 50, '240899')");
  root.rows("DELETE FROM " + cab + " WHERE cab_num IN ('T2', 'T3')");
  root.rows("INSERT INTO " + cab +
            " (empresa, cab_tip, cab_num, cab_fec) VALUES (1, 'FV', 'T2', '" + anio +
            "-06-01'), (1, 'FV', 'T3', '" + anio + "-06-01')");
  const std::string factura = root.value("SELECT cab_id FROM " + cab + " WHERE cab_num = 'T2'"),
                    otra = root.value("SELECT cab_id FROM " + cab + " WHERE cab_num = 'T3'");
  // Stored: a line with no VAT, a line of 19 % on a credit of 100 with an
  // 8 % consumption tax, and a line of the other invoice.
  const auto linea = [&](const std::string& id, const char* codiva, const char* poriva,
                         const char* codico, const char* porico, const char* total) {
    root.rows("INSERT INTO " + det +
              " (cab_id, det_cod, det_bod, det_cantidad, det_codiva, det_poriva, det_codico, "
              "det_porico) VALUES (" +
              id + ", 'P1', 1, -1, '" + codiva + "', " + poriva + ", '" + codico + "', " + porico +
              ")");
    const std::string d = root.value("SELECT MAX(det_id) FROM " + det + " WHERE cab_id = " + id);
    root.rows("INSERT INTO movinv_ven_" + anio +
              " (cab_id, det_id, ven_total, ven_baseimp) VALUES (" + id + ", " + d + ", " + total +
              ", 100)");
    return d;
  };
  const std::string sinIva = linea(factura, "", "0", "", "0", "100"),
                    conIva = linea(factura, "K1", "19", "08", "8", "-100"),
                    ajena = linea(otra, "K1", "19", "", "0", "100");
  // The capture says otherwise: 50 % on a million for the first, another
  // code, rate and base for the second.
  root.rows("INSERT INTO tmp_cabeza (tmp_empresa) VALUES (1)");
  const std::string captura = root.value("SELECT MAX(tmp_id) FROM tmp_cabeza");
  root.rows(
      "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_valort, tmp_baseimp, tmp_codiva, "
      "tmp_poriva, tmp_codico, tmp_porico) VALUES (" +
      captura + ", 'P1', 1000000, 1000000, 'K5', 50, '', 0), (" + captura +
      ", 'P1', 5, 5, 'K5', 50, '09', 30)");
  const Rows tmp = root.rows("SELECT tmp_id_det FROM tmp_detalle_inv WHERE tmp_id = " + captura +
                             " ORDER BY tmp_id_det");
  const std::string t1 = tmp.at(0).at(0), t2 = tmp.at(1).at(0);
  const auto impuestos = [&] {
    return root.rows(
        "SELECT det_id, imp_tipotot, imp_codimp, imp_porimp, imp_baseimp, imp_valor, "
        "imp_cuenta FROM " +
        imp + " WHERE cab_id IN (" + factura + ", " + otra + ") ORDER BY det_id, imp_tipotot DESC");
  };
  const std::string deOtra = "Los impuestos nombran una línea que no es del documento de venta";
  const struct {
    const char* que;
    std::string sql, mensaje;
    Rows despues;
  } casos[] = {
      {"a made-up rate on a line with no VAT",
       "CALL sp_kernel_impuestos_linea(1, " + anio + ", " + captura + ", " + t1 + ", " + factura +
           ", " + sinIva + ", 'V')",
       "", Rows{}},
      {"made-up codes, rates and base on a line of 19 % and 8 %",
       "CALL sp_kernel_impuestos_documento(1, " + anio + ", " + captura + ", " + factura + ", '[[" +
           t1 + ", " + sinIva + "], [" + t2 + ", " + conIva + "]]', 'V')",
       "",
       Rows{{conIva, "IVA", "K1", "19.000", "-100.0000", "-19.0000", "240801"},
            {conIva, "INC", "08", "8.000", "-100.0000", "-8.0000", ""}}},
      {"another invoice's line named under this one",
       "CALL sp_kernel_impuestos_documento(1, " + anio + ", " + captura + ", " + factura + ", '[[" +
           t1 + ", " + ajena + "]]', 'V')",
       deOtra, Rows{}},
      {"another invoice's line, one at a time",
       "CALL sp_kernel_impuestos_linea(1, " + anio + ", " + captura + ", " + t1 + ", " + factura +
           ", " + ajena + ", 'V')",
       deOtra, Rows{}},
  };
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    root.rows("DELETE FROM " + imp + " WHERE cab_id IN (" + factura + ", " + otra + ")");
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    if (c.mensaje.empty()) {
      EXPECT_EQ(s.run(c.sql), 0u) << s.error();
    } else {
      EXPECT_EQ(s.run(c.sql), kSignal);
      EXPECT_EQ(s.error(), c.mensaje);
    }
    ASSERT_EQ(s.run("COMMIT"), 0u);
    EXPECT_EQ(impuestos(), c.despues);
  }
}

// Another ordinary session holding the credit note type's row holds no
// note's marks on its invoice: what the notes returned is read without
// locking the types (a read feeding an UPDATE would share-lock them).
TEST_F(SesionHostil, AHeldNoteTypeRowHoldsNoReturnMarks) {
  Sql root(db().name());
  const std::string anio = anioConTablas(), cab = "movinv_cab_" + anio, det = "movinv_det_" + anio;
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', '51')");
  root.rows("UPDATE mae_comprobantes SET com_fac = 1 WHERE com_cod = 'FV'");
  root.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox, com_not, "
      "com_fac_tiponot) VALUES (1, 'NC', 'Nota crédito', 1, 1, 'C')");
  root.rows("DELETE d FROM " + det + " d JOIN " + cab +
            " c ON c.cab_id = d.cab_id WHERE c.cab_num = 'D1'");
  root.rows("DELETE FROM " + cab + " WHERE cab_num = 'D1'");
  root.rows("INSERT INTO " + cab +
            " (empresa, cab_tip, cab_num, cab_fec, cab_ctrl_doc, cab_ctrl_num) VALUES (1, 'FV', "
            "'D1', '" +
            anio + "-06-01', '', ''), (1, 'NC', 'D1', '" + anio + "-06-02', 'FV', 'D1')");
  root.rows("INSERT INTO " + det +
            " (cab_id, det_cod, det_bod, det_cantidad) SELECT cab_id, 'P1', 1, IF(cab_tip = 'FV', "
            "-3, 1) FROM " +
            cab + " WHERE cab_num = 'D1'");
  const std::string nota =
      root.value("SELECT cab_id FROM " + cab + " WHERE cab_tip = 'NC' AND cab_num = 'D1'");
  Sql otro(db().name(), otro_, "clave-o", true);
  ASSERT_TRUE(otro.connected()) << otro.error();
  ASSERT_EQ(otro.run("START TRANSACTION"), 0u);
  ASSERT_EQ(otro.rows("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'NC' "
                      "FOR UPDATE"),
            (Rows{{"1"}}));
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  ASSERT_EQ(s.run("SET SESSION innodb_lock_wait_timeout = 2"), 0u);
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(s.run("CALL sp_kernel_marcar_devuelto(1, " + anio + ", " + nota + ", 1)"), 0u)
      << s.error();
  ASSERT_EQ(s.run("COMMIT"), 0u);
  ASSERT_EQ(otro.run("COMMIT"), 0u);
  EXPECT_EQ(root.value("SELECT d.det_cant_dev FROM " + det + " d JOIN " + cab +
                       " c ON c.cab_id = d.cab_id WHERE c.cab_tip = 'FV' AND c.cab_num = 'D1'"),
            "1.0000");
}

// What a sales document took of its prior documents, and what a credit
// note returned of its invoice, are given back only when the document is
// stored voided or the kernel's delete removes it: an ordinary session's call
// on an active invoice or note is refused and changes nothing, and the void
// and the delete still give back.
TEST_F(SesionHostil, LegalisationsAndReturnsAreGivenBackOnlyByAVoidOrADelete) {
  Sql root(db().name());
  const std::string anio = anioConTablas(), cab = "movinv_cab_" + anio, det = "movinv_det_" + anio;
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', '51')");
  root.rows("UPDATE mae_comprobantes SET com_fac = 1 WHERE com_cod = 'FV'");
  root.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox, com_not, "
      "com_fac_tiponot, com_pedc) VALUES (1, 'NC', 'Nota crédito', 1, 1, 'C', 0), "
      "(1, 'PD', 'Pedido', 1, 0, '', 1)");
  root.rows("INSERT INTO " + cab +
            " (empresa, cab_tip, cab_num, cab_fec, cab_ctrl_doc, cab_ctrl_num, cab_estado, "
            "cab_num_fac) VALUES (1, 'PD', 'L1', '" +
            anio + "-06-01', '', '', 'Factura', 'FV    L1'), (1, 'FV', 'L1', '" + anio +
            "-06-02', '', '', 'Activo', ''), (1, 'NC', 'L1', '" + anio +
            "-06-03', 'FV', 'L1', 'Activo', '')");
  const auto id = [&](const char* tipo) {
    return root.value("SELECT cab_id FROM " + cab + " WHERE cab_tip = '" + tipo +
                      "' AND cab_num = 'L1'");
  };
  const std::string pedido = id("PD"), factura = id("FV"), nota = id("NC");
  root.rows("INSERT INTO " + det +
            " (cab_id, det_cod, det_bod, det_cantidad, det_cantidad_leg, det_com_leg, "
            "det_num_leg) VALUES (" +
            pedido + ", 'P1', 1, -2, 2, 'FV', 'L1'), (" + factura + ", 'P1', 1, -3, 0, '', ''), (" +
            nota + ", 'P1', 1, 1, 0, '', '')");
  root.rows(
      "INSERT INTO movinv_leg (empresa, cab_ano, cab_id, leg_ano, leg_cab_id, leg_det_id, "
      "leg_cantidad) SELECT 1, " +
      anio + ", " + factura + ", " + anio + ", cab_id, det_id, 2 FROM " + det +
      " WHERE cab_id = " + pedido);
  ASSERT_EQ(root.run("CALL sp_kernel_marcar_devuelto(1, " + anio + ", " + nota + ", 1)"), 0u)
      << root.error();
  const std::string estado =
      "SELECT c.cab_tip, c.cab_estado, c.cab_num_fac, d.det_cantidad_leg, d.det_com_leg, "
      "d.det_cant_dev, (SELECT COUNT(*) FROM movinv_leg WHERE cab_id = " +
      factura + ") FROM " + cab + " c JOIN " + det +
      " d ON d.cab_id = c.cab_id WHERE c.cab_num = 'L1' ORDER BY c.cab_id";
  const Rows antes = root.rows(estado);
  ASSERT_EQ(antes, (Rows{{"PD", "Factura", "FV    L1", "2.0000", "FV", "0.0000", "1"},
                         {"FV", "Activo", "", "0.0000", "", "1.0000", "1"},
                         {"NC", "Activo", "", "0.0000", "", "0.0000", "1"}}));
  const std::string deLegalizado =
                        "Lo legalizado se devuelve solo al anular o eliminar el documento",
                    deNota = "Lo devuelto por la nota se quita solo al anularla o eliminarla";
  const struct {
    const char* que;
    std::string sql, mensaje;
  } casos[] = {
      {"an active invoice's legalisation given back",
       "CALL sp_kernel_deslegalizar(1, " + anio + ", " + factura + ")", deLegalizado},
      {"a document that is not there", "CALL sp_kernel_deslegalizar(1, " + anio + ", 4000000000)",
       deLegalizado},
      {"an active note's returns left out",
       "CALL sp_kernel_marcar_devuelto(1, " + anio + ", " + nota + ", 0)", deNota},
      {"an active note's returns left out by a count of NULL",
       "CALL sp_kernel_marcar_devuelto(1, " + anio + ", " + nota + ", NULL)", deNota},
  };
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    EXPECT_EQ(s.run(c.sql), kSignal);
    EXPECT_EQ(s.error(), c.mensaje);
    ASSERT_EQ(s.run("COMMIT"), 0u);
    EXPECT_EQ(root.rows(estado), antes);
  }
  // The note deleted by the kernel, its returns leave the invoice; the
  // invoice voided, the order gets back what it took.
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(s.rows("CALL sp_kernel_eliminar_documento(1, " + anio + ", " + nota + ")"),
            (Rows{{"1"}}))
      << s.error();
  ASSERT_EQ(s.rows("CALL sp_kernel_anular_documento(1, " + anio + ", " + factura + ", 'u', NULL)"),
            (Rows{{"1"}}))
      << s.error();
  EXPECT_EQ(s.run("CALL sp_kernel_deslegalizar(1, " + anio + ", " + factura + ")"), 0u)
      << s.error();
  ASSERT_EQ(s.run("COMMIT"), 0u);
  EXPECT_EQ(root.rows(estado), (Rows{{"PD", "Activo", "", "0.0000", "", "0.0000", "0"},
                                     {"FV", "Anulado", "", "0.0000", "", "0.0000", "0"}}));
}

// Another ordinary session holding a product's row or its family's,
// group's or subgroup's holds no invoice's cost posted again: the accounts
// and the voucher's lines are read without locking the masters (a read
// feeding an INSERT or a DELETE would share-lock them).
TEST_F(SesionHostil, AHeldProductMasterRowHoldsNoInvoiceCostPostedAgain) {
  Sql root(db().name());
  const std::string anio = anioConTablas(), cab = "movinv_cab_" + anio;
  entradas(u_);
  for (const char* t : {"mae_prod_fam", "mae_prod_gru", "mae_prod_sub"})
    root.rows(std::string("DELETE FROM ") + t + " WHERE empresa = 1 AND cod = 'RV'");
  root.rows("DELETE FROM mae_productos WHERE empresa = 1 AND art_codigo = 'RV1'");
  root.rows(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_inv, puc_cos) VALUES "
      "(1, 'RV', 'Familia', '1435', '6135')");
  root.rows("INSERT INTO mae_prod_gru (empresa, cod, nombre, contab) VALUES (1, 'RV', 'Grupo', 0)");
  root.rows(
      "INSERT INTO mae_prod_sub (empresa, cod, nombre, contab) VALUES (1, 'RV', 'Subgrupo', 0)");
  root.rows(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_gru, art_sub) "
      "VALUES (1, 'RV1', 'Uno', 'RV', 'RV', 'RV')");
  root.rows("DELETE FROM " + cab + " WHERE cab_num = 'RV'");
  root.rows("INSERT INTO " + cab +
            " (empresa, cab_tip, cab_num, cab_fec, cab_estado, cab_nit) VALUES (1, 'FV', 'RV', '" +
            anio + "-06-10', 'Activo', 800100200)");
  const std::string factura = root.value("SELECT cab_id FROM " + cab + " WHERE cab_num = 'RV'");
  root.rows("INSERT INTO movinv_det_" + anio +
            " (cab_id, det_cod, det_bod, det_inv, det_cantidad, det_total) VALUES (" + factura +
            ", 'RV1', 1, 1, -2, -200)");
  root.rows("DELETE FROM movctb_cab_" + anio +
            " WHERE mov_origen = 'ven' AND mov_origen_id = " + factura);
  root.rows("INSERT INTO movctb_cab_" + anio +
            " (empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, mov_fec, mov_estado) VALUES "
            "(1, 'ven', " +
            factura + ", 'FV', 'RV', '" + anio + "-06-10', 'Activo')");
  const std::string voucher =
      root.value("SELECT id FROM movctb_cab_" + anio +
                 " WHERE mov_origen = 'ven' AND mov_origen_id = " + factura);
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  ASSERT_EQ(s.run("SET SESSION innodb_lock_wait_timeout = 2"), 0u);
  const struct {
    const char* tabla;
    const char* llave;
  } casos[] = {{"mae_prod_fam", "cod = 'RV'"},
               {"mae_prod_gru", "cod = 'RV'"},
               {"mae_prod_sub", "cod = 'RV'"},
               {"mae_productos", "art_codigo = 'RV1'"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tabla);
    // The cost posted short, by a line of no kind (a voucher from before
    // kinds were kept), so every read of the masters runs.
    root.rows("DELETE FROM movctb_det_" + anio + " WHERE mov_id = " + voucher);
    root.rows("INSERT INTO movctb_det_" + anio +
              " (mov_id, lmov_tiplin, lmov_cta, lmov_debito, lmov_credito) VALUES (" + voucher +
              ", '', '1435', 0, 180), (" + voucher + ", 'CS', '6135', 180, 0)");
    Sql otro(db().name(), otro_, "clave-o", true);
    ASSERT_TRUE(otro.connected()) << otro.error();
    ASSERT_EQ(otro.run("START TRANSACTION"), 0u);
    ASSERT_EQ(otro.rows(std::string("SELECT 1 FROM ") + c.tabla + " WHERE empresa = 1 AND " +
                        c.llave + " FOR UPDATE"),
              (Rows{{"1"}}))
        << otro.error();
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    EXPECT_EQ(s.rows("CALL sp_kernel_recostear_venta(1, 'FV', 'RV', '" + anio + "/06/10', 'u')"),
              (Rows{{"1", "Factura recontabilizada"}}))
        << s.error();
    ASSERT_EQ(s.run("COMMIT"), 0u);
    ASSERT_EQ(otro.run("COMMIT"), 0u);
    EXPECT_EQ(root.rows("SELECT lmov_tiplin, lmov_cta, lmov_debito, lmov_credito FROM movctb_det_" +
                        anio + " WHERE mov_id = " + voucher + " ORDER BY lmov_tiplin"),
              (Rows{{"CS", "6135", "200.00", "0.00"}, {"IN", "1435", "0.00", "200.00"}}));
  }
}

// Another ordinary session holding a line of an order an invoice takes part
// of, or another document's header, holds neither the invoice's
// legalisation nor its void's giving back: the lines and headers written
// are reached by their keys (joined to the call's JSON rows the server
// scanned and locked every line and header of the year), and whether the
// order is left with a line pending is read before its header is written.
TEST_F(SesionHostil, AHeldPriorLineHoldsNoLegalisationNorItsGivingBack) {
  Sql root(db().name());
  const std::string anio = anioConTablas(), cab = "movinv_cab_" + anio, det = "movinv_det_" + anio;
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', '51')");
  root.rows("UPDATE mae_comprobantes SET com_fac = 1 WHERE com_cod = 'FV'");
  root.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox, com_pedc) VALUES "
      "(1, 'PG', 'Pedido', 1, 1)");
  root.rows("INSERT INTO " + cab +
            " (empresa, cab_tip, cab_num, cab_fec, cab_estado) VALUES (1, 'PG', 'G1', '" + anio +
            "-06-01', 'Activo'), (1, 'FV', 'G1', '" + anio +
            "-06-02', 'Activo'), (1, 'PG', 'G2', '" + anio + "-06-01', 'Activo')");
  const std::string pedido = root.value("SELECT cab_id FROM " + cab +
                                        " WHERE cab_tip = 'PG' AND cab_num = 'G1'"),
                    otroPedido = root.value("SELECT cab_id FROM " + cab +
                                            " WHERE cab_tip = 'PG' AND cab_num = 'G2'"),
                    factura = root.value("SELECT cab_id FROM " + cab +
                                         " WHERE cab_tip = 'FV' AND cab_num = 'G1'");
  root.rows("INSERT INTO " + det + " (cab_id, det_cod, det_bod, det_cantidad) VALUES (" + pedido +
            ", 'P1', 1, -2), (" + pedido + ", 'P2', 1, -3)");
  const Rows lineas =
      root.rows("SELECT det_id FROM " + det + " WHERE cab_id = " + pedido + " ORDER BY det_id");
  const std::string tomada = lineas.at(0).at(0), pendiente = lineas.at(1).at(0);
  Sql otro(db().name(), otro_, "clave-o", true);
  ASSERT_TRUE(otro.connected()) << otro.error();
  ASSERT_EQ(otro.run("START TRANSACTION"), 0u);
  ASSERT_EQ(
      otro.rows("SELECT det_cantidad FROM " + det + " WHERE det_id = " + pendiente + " FOR UPDATE"),
      (Rows{{"-3.0000"}}));
  ASSERT_EQ(
      otro.rows("SELECT cab_num FROM " + cab + " WHERE cab_id = " + otroPedido + " FOR UPDATE"),
      (Rows{{"G2"}}));
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  ASSERT_EQ(s.run("SET SESSION innodb_lock_wait_timeout = 2"), 0u);
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(s.run("CALL sp_kernel_legalizar(1, " + anio + ", " + factura + ", 'FV', 'G1', '" +
                  anio + "-06-02', 'Factura', '[{\"ano\": " + anio + ", \"cab\": " + pedido +
                  ", \"det\": " + tomada + ", \"lot\": 0, \"cantidad\": -2}]', '[{\"ano\": " +
                  anio + ", \"cab\": " + pedido + "}]', 'grupo')"),
            0u)
      << s.error();
  ASSERT_EQ(s.run("COMMIT"), 0u);
  EXPECT_EQ(root.rows("SELECT cab_estado FROM " + cab + " WHERE cab_id = " + pedido),
            (Rows{{"Activo"}}));
  root.rows("UPDATE " + cab + " SET cab_estado = 'Anulado' WHERE cab_id = " + factura);
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(s.run("CALL sp_kernel_deslegalizar(1, " + anio + ", " + factura + ")"), 0u)
      << s.error();
  ASSERT_EQ(s.run("COMMIT"), 0u);
  ASSERT_EQ(otro.run("COMMIT"), 0u);
  EXPECT_EQ(root.rows("SELECT det_cantidad_leg FROM " + det + " WHERE cab_id = " + pedido +
                      " ORDER BY det_id"),
            (Rows{{"0.0000"}, {"0.0000"}}));
}

// Another ordinary session holding a row of the masters a sales capture's
// totals read (the product's family, group or subgroup, the VAT or
// consumption-tax code, the withholding account, the reference lists of
// withholding rates, minimums and the UVT, the product) holds neither the
// capture's lines, nor its groups summed again, nor its totals: they are read
// without locks (a read feeding an INSERT or an UPDATE, even of a temporary
// table, would share-lock them).
TEST_F(SesionHostil, AHeldMasterRowHoldsNoSalesCapturesTotals) {
  Sql root(db().name());
  for (const char* t : {"mae_prod_fam", "mae_prod_gru", "mae_prod_sub"})
    root.rows(std::string("DELETE FROM ") + t + " WHERE empresa = 1 AND cod = 'TT'");
  root.rows("DELETE FROM mae_productos WHERE empresa = 1 AND art_codigo = 'TT1'");
  root.rows("DELETE FROM mae_iva WHERE empresa = 1 AND cod = 'T9'");
  root.rows("DELETE FROM mae_ico WHERE empresa = 1 AND cod = 'T8'");
  root.rows("DELETE FROM mae_puc WHERE empresa = 1 AND puc_ano = 2025");
  root.rows(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_ingreso, puc_vdes, puc_inv, puc_cos, "
      "puc_ant_renta, puc_ant_iva, puc_ant_ica) VALUES (1, 'TT', 'Familia', '4135', '4175', "
      "'1435', '6135', '135515', '135517', '135518')");
  root.rows("INSERT INTO mae_prod_gru (empresa, cod, nombre, contab) VALUES (1, 'TT', 'Grupo', 0)");
  root.rows(
      "INSERT INTO mae_prod_sub (empresa, cod, nombre, contab) VALUES (1, 'TT', 'Subgrupo', 0)");
  root.rows(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_gru, art_sub) "
      "VALUES (1, 'TT1', 'Uno', 'TT', 'TT', 'TT')");
  root.rows("INSERT INTO mae_iva (empresa, cod, por, puc_gen) VALUES (1, 'T9', 19, '240801')");
  root.rows("INSERT INTO mae_ico (empresa, cod, por, puc_gen) VALUES (1, 'T8', 8, '246405')");
  // Renta and VAT withheld at the reference lists' rates and minimums, ICA
  // at its account's rate.
  root.rows(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_por) VALUES "
      "(1, 2025, RPAD('135515', 20, '0'), 'Anticipo renta', 0), "
      "(1, 2025, RPAD('135517', 20, '0'), 'Anticipo IVA', 0), "
      "(1, 2025, RPAD('135518', 20, '0'), 'Anticipo ICA', 0.966)");
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  ASSERT_EQ(s.run("SET SESSION innodb_lock_wait_timeout = 1"), 0u);
  s.rows(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_comp, tmp_fecha) VALUES (1, 'FV', '2025-06-01')");
  const std::string captura = s.value("SELECT LAST_INSERT_ID()");
  const std::string linea =
      "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_cantidad, tmp_total, tmp_valort, "
      "tmp_valdesc, tmp_baseimp, tmp_codiva, tmp_poriva, tmp_codico, tmp_porico, tmp_inv) VALUES "
      "(" +
      captura + ", 'TT1', 1, 1000, 5000000, 0, 5000000, 'T9', 19, 'T8', 8, 1)";
  s.rows(linea);
  const std::string totales = "CALL sp_totales_tmpven(1, 2025, " + captura + ", 'V', 'C', 1, 0, 1)";
  const Rows esperadas = {
      {"Subtotal", "", "0.000", "0.00", "5000000.00", "0", "4135", "", "0"},
      {"IVA", "T9", "19.000", "5000000.00", "950000.00", "0", "240801", "", "0"},
      {"INC", "T8", "8.000", "5000000.00", "400000.00", "0", "246405", "", "0"},
      {"Retención Renta", "", "2.500", "5000000.00", "-125000.00", "0", "135515", "", "0"},
      {"Retención IVA", "", "15.000", "950000.00", "-142500.00", "0", "135517", "", "0"},
      {"Retención ICA", "", "0.966", "5000000.00", "-48300.00", "0", "135518", "", "0"},
      {"Descarga Inventario", "", "0.000", "0.00", "1000.00", "1", "1435", "", "0"},
      {"Causa Costo de Ventas", "", "0.000", "0.00", "1000.00", "1", "6135", "", "0"}};
  ASSERT_EQ(s.rows(totales), esperadas);
  const struct {
    const char* tabla;
    const char* fila;
  } casos[] = {{"mae_prod_fam", "empresa = 1 AND cod = 'TT'"},
               {"mae_prod_gru", "empresa = 1 AND cod = 'TT'"},
               {"mae_prod_sub", "empresa = 1 AND cod = 'TT'"},
               {"mae_productos", "empresa = 1 AND art_codigo = 'TT1'"},
               {"mae_iva", "empresa = 1 AND cod = 'T9'"},
               {"mae_ico", "empresa = 1 AND cod = 'T8'"},
               {"mae_puc", "empresa = 1 AND puc_ano = 2025"},
               {"ref_reteiva", "codigo = 'RIVA-GEN'"},
               {"ref_retefuente", "concepto IN ('Compras generales', 'Servicios en general')"},
               {"ref_uvt", "anio = 2025"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tabla);
    Sql otro(db().name(), otro_, "clave-o", true);
    ASSERT_TRUE(otro.connected()) << otro.error();
    ASSERT_EQ(otro.run("START TRANSACTION"), 0u);
    ASSERT_FALSE(
        otro.rows(std::string("SELECT 1 FROM ") + c.tabla + " WHERE " + c.fila + " FOR UPDATE")
            .empty())
        << otro.error();
    // The line typed again (out of its group and back), its groups summed
    // again as a save does, then the totals.
    EXPECT_EQ(s.run("DELETE FROM tmp_detalle_inv WHERE tmp_id = " + captura), 0u) << s.error();
    EXPECT_EQ(s.run(linea), 0u) << s.error();
    EXPECT_EQ(s.run("CALL sp_totales_grupos_captura(" + captura + ")"), 0u) << s.error();
    EXPECT_EQ(s.rows(totales), esperadas);
    ASSERT_EQ(otro.run("ROLLBACK"), 0u);
  }
}

// The stored invoice's tax block (its print) is worked out alike: another
// session holding the invoice's line, its sale row or its product's row
// holds no print.
TEST_F(SesionHostil, AHeldLineOrProductRowHoldsNoStoredInvoicesTaxBlock) {
  Sql root(db().name());
  const std::string anio = anioConTablas(), cab = "movinv_cab_" + anio;
  root.rows("DELETE FROM mae_productos WHERE empresa = 1 AND art_codigo = 'TT2'");
  root.rows("INSERT INTO mae_productos (empresa, art_codigo, art_nombre) VALUES (1, 'TT2', 'Dos')");
  root.rows("DELETE FROM " + cab + " WHERE cab_num = 'TT'");
  root.rows("INSERT INTO " + cab +
            " (empresa, cab_tip, cab_num, cab_fec) VALUES (1, 'FV', 'TT', '" + anio + "-06-01')");
  const std::string factura = root.value("SELECT cab_id FROM " + cab + " WHERE cab_num = 'TT'");
  root.rows("INSERT INTO movinv_det_" + anio +
            " (cab_id, det_cod, det_bod, det_cantidad, det_codiva, det_poriva) VALUES (" + factura +
            ", 'TT2', 1, -1, 'T9', 19)");
  const std::string linea =
      root.value("SELECT MAX(det_id) FROM movinv_det_" + anio + " WHERE cab_id = " + factura);
  root.rows("INSERT INTO movinv_ven_" + anio +
            " (cab_id, det_id, ven_total, ven_baseimp) VALUES (" + factura + ", " + linea +
            ", 250, 250)");
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  ASSERT_EQ(s.run("SET SESSION innodb_lock_wait_timeout = 1"), 0u);
  const std::string bloque = "CALL sp_totales_invdef(" + anio + ", " + factura + ", 'V')";
  const Rows esperado = {{"Subtotal", "", "0.000", "0.00", "250.00"},
                         {"IVA", "T9", "19.000", "250.00", "47.50"}};
  ASSERT_EQ(s.rows(bloque), esperado);
  const std::string llave = " WHERE cab_id = " + factura + " AND det_id = " + linea,
                    det = "movinv_det_" + anio + llave, ven = "movinv_ven_" + anio + llave;
  for (const std::string& fila :
       {det, ven, std::string("mae_productos WHERE art_codigo = 'TT2'")}) {
    SCOPED_TRACE(fila);
    Sql otro(db().name(), otro_, "clave-o", true);
    ASSERT_TRUE(otro.connected()) << otro.error();
    ASSERT_EQ(otro.run("START TRANSACTION"), 0u);
    ASSERT_FALSE(otro.rows("SELECT 1 FROM " + fila + " FOR UPDATE").empty()) << otro.error();
    EXPECT_EQ(s.rows(bloque), esperado);
    ASSERT_EQ(otro.run("ROLLBACK"), 0u);
  }
}

// Another ordinary session holding a line, a header, a lot or a serial of
// the year closed, or the voucher type, holds no inventory closing's opening
// lots and serials: the year's stock is read without locks, then written.
TEST_F(SesionHostil, AHeldStockRowHoldsNoOpeningLotsNorSerials) {
  Sql root(db().name());
  const std::string anio = anioConTablas(), cerrado = std::to_string(std::stoi(anio) - 1);
  root.rows("CALL sp_crear_tablas_anio(" + cerrado + ")");
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', 'Y')");
  root.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv) VALUES "
      "(1, 'EL', 'Entrada', 1)");
  // A stock entry of five of the closed year, in lot L1 and with serial S1.
  root.rows("DELETE FROM movinv_cab_" + cerrado + " WHERE cab_num = 'EL'");
  root.rows("INSERT INTO movinv_cab_" + cerrado +
            " (empresa, cab_tip, cab_num, cab_fec, cab_estado) VALUES (1, 'EL', 'EL', '" + cerrado +
            "-06-01', 'Activo')");
  const std::string entrada =
      root.value("SELECT cab_id FROM movinv_cab_" + cerrado + " WHERE cab_num = 'EL'");
  root.rows("INSERT INTO movinv_det_" + cerrado +
            " (cab_id, det_cod, det_bod, det_cantidad) VALUES (" + entrada + ", 'LS1', 1, 5)");
  const std::string linea =
      root.value("SELECT MAX(det_id) FROM movinv_det_" + cerrado + " WHERE cab_id = " + entrada);
  root.rows("INSERT INTO movinv_lot_" + cerrado +
            " (cab_id, det_id, lot_lote, lot_vence, lot_cantidad) VALUES (" + entrada + ", " +
            linea + ", 'L1', '" + anio + "-03-31', 5)");
  root.rows("INSERT INTO movinv_ser_" + cerrado +
            " (cab_id, det_id, ser_serie, ser_marca) VALUES (" + entrada + ", " + linea +
            ", 'S1', 'Marca')");
  // The opening line of the next year.
  root.rows("DELETE FROM movinv_cab_" + anio + " WHERE cab_num = 'EL'");
  root.rows("INSERT INTO movinv_cab_" + anio +
            " (empresa, cab_tip, cab_num, cab_fec, cab_estado) VALUES (1, 'EL', 'EL', '" + anio +
            "-02-01', 'Activo')");
  const std::string apertura =
      root.value("SELECT cab_id FROM movinv_cab_" + anio + " WHERE cab_num = 'EL'");
  root.rows("INSERT INTO movinv_det_" + anio +
            " (cab_id, det_cod, det_bod, det_cantidad) VALUES (" + apertura + ", 'LS1', 1, 5)");
  const std::string inicial =
      root.value("SELECT MAX(det_id) FROM movinv_det_" + anio + " WHERE cab_id = " + apertura);
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  ASSERT_EQ(s.run("SET SESSION innodb_lock_wait_timeout = 1"), 0u);
  const std::string args = "(" + cerrado + ", " + apertura + ", " + inicial + ", 'LS1', 1, 1)";
  const std::string ids = " WHERE cab_id = " + entrada;
  for (const std::string& fila :
       {"movinv_det_" + cerrado + ids, "movinv_cab_" + cerrado + ids, "movinv_lot_" + cerrado + ids,
        "movinv_ser_" + cerrado + ids,
        std::string("mae_comprobantes WHERE empresa = 1 AND com_cod = 'EL'")}) {
    SCOPED_TRACE(fila);
    Sql otro(db().name(), otro_, "clave-o", true);
    ASSERT_TRUE(otro.connected()) << otro.error();
    ASSERT_EQ(otro.run("START TRANSACTION"), 0u);
    ASSERT_FALSE(otro.rows("SELECT 1 FROM " + fila + " FOR UPDATE").empty()) << otro.error();
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    EXPECT_EQ(s.run("CALL sp_kernel_lotes_iniciales" + args), 0u) << s.error();
    EXPECT_EQ(s.run("CALL sp_kernel_series_iniciales" + args), 0u) << s.error();
    EXPECT_EQ(s.rows("SELECT det_id, lot_lote, lot_vence, lot_cantidad FROM movinv_lot_" + anio +
                     " WHERE cab_id = " + apertura),
              (Rows{{inicial, "L1", anio + "-03-31", "5.0000"}}));
    EXPECT_EQ(s.rows("SELECT det_id, ser_serie, ser_marca FROM movinv_ser_" + anio +
                     " WHERE cab_id = " + apertura),
              (Rows{{inicial, "S1", "Marca"}}));
    ASSERT_EQ(s.run("ROLLBACK"), 0u);
    ASSERT_EQ(otro.run("ROLLBACK"), 0u);
  }
}

// Another ordinary session holding a row of the source company's masters, or
// the target's, holds no copy of masters between companies: the rows the
// target lacks are read without locks, then written as they were read.
TEST_F(SesionHostil, AHeldMasterRowHoldsNoMasterCopy) {
  Sql root(db().name());
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo) VALUES (2, " + root.quote(u_) +
            ", 'emp')");
  root.rows("DELETE FROM mae_prod_fam WHERE cod IN ('CM', 'CN')");
  root.rows("DELETE FROM mae_iva WHERE cod IN ('C1', 'C2')");
  root.rows(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre, contab, puc_inv) VALUES (1, 'CM', "
      "'Familia', 1, '1435'), (2, 'CN', 'Suya', 0, '')");
  root.rows(
      "INSERT INTO mae_iva (empresa, cod, nombre, por, puc_gen) VALUES "
      "(1, 'C1', 'General', 19.5, '240801'), (2, 'C2', 'Suya', 5, '')");
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  ASSERT_EQ(s.run("SET SESSION innodb_lock_wait_timeout = 1"), 0u);
  const struct {
    const char* tipo;
    const char* fila;
    const char* copiada;
    Rows esperado;
  } casos[] = {
      {"fam",
       "mae_prod_fam WHERE empresa = 1 AND cod = 'CM'",
       "SELECT cod, nombre, contab, puc_inv FROM mae_prod_fam WHERE empresa = 2 AND cod LIKE 'C%' "
       "ORDER BY cod",
       {{"CM", "Familia", "1", "1435"}, {"CN", "Suya", "0", ""}}},
      {"fam",
       "mae_prod_fam WHERE empresa = 2 AND cod = 'CN'",
       "SELECT cod, nombre, contab, puc_inv FROM mae_prod_fam WHERE empresa = 2 AND cod LIKE 'C%' "
       "ORDER BY cod",
       {{"CM", "Familia", "1", "1435"}, {"CN", "Suya", "0", ""}}},
      {"iva",
       "mae_iva WHERE empresa = 1 AND cod = 'C1'",
       "SELECT cod, nombre, por, puc_gen FROM mae_iva WHERE empresa = 2 AND cod LIKE 'C%' "
       "ORDER BY cod",
       {{"C1", "General", "19.500", "240801"}, {"C2", "Suya", "5.000", ""}}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.fila);
    Sql otro(db().name(), otro_, "clave-o", true);
    ASSERT_TRUE(otro.connected()) << otro.error();
    ASSERT_EQ(otro.run("START TRANSACTION"), 0u);
    ASSERT_FALSE(otro.rows(std::string("SELECT 1 FROM ") + c.fila + " FOR UPDATE").empty())
        << otro.error();
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    EXPECT_EQ(s.run(std::string("CALL sp_copia_maestros('") + c.tipo + "', 1, 2, NULL, NULL)"), 0u)
        << s.error();
    EXPECT_EQ(s.rows(c.copiada), c.esperado);
    ASSERT_EQ(s.run("ROLLBACK"), 0u);
    ASSERT_EQ(otro.run("ROLLBACK"), 0u);
  }
}

// Another ordinary session holding a line and a lot row of another document
// holds neither a re-costing's line costs nor a delivery note's return: the
// rows written are reached by their keys (joined to the call's JSON rows the
// server scanned and locked every line or lot row of the year).
TEST_F(SesionHostil, AHeldLineOfAnotherDocumentHoldsNoCostsNorReturn) {
  Sql root(db().name());
  const std::string anio = anioConTablas(), cab = "movinv_cab_" + anio, det = "movinv_det_" + anio,
                    lot = "movinv_lot_" + anio;
  entradas(u_);
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', '51')");
  root.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox, com_inv, com_rem) VALUES "
      "(1, 'EK', 'Entrada', 1, 1, 0), (1, 'RK', 'Remisión', 1, 0, 1)");
  root.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox, com_inv, com_inv_compra) "
      "VALUES (1, 'CK', 'Compra', 1, 1, 1)");
  root.rows("DELETE FROM mae_bodegas WHERE cod IN (8701, 8709)");
  root.rows(
      "INSERT INTO mae_bodegas (empresa, cod, nombre, consigna) VALUES (1, 8701, 'Principal', 0), "
      "(1, 8709, 'Consignación', 1)");
  root.rows("INSERT INTO " + cab + " (empresa, cab_tip, cab_num, cab_fec, cab_estado) VALUES (1, " +
            "'EK', 'K1', '" + anio + "-06-01', 'Activo'), (1, 'RK', 'K1', '" + anio +
            "-06-01', 'Activo'), (1, 'EK', 'K2', '" + anio +
            "-06-01', 'Activo'), (1, 'EK', 'K3', '" + anio +
            "-06-01', 'Activo'), (1, 'CK', 'K1', '" + anio + "-06-01', 'Activo')");
  const auto id = [&](const char* tipo, const char* numero) {
    return root.value("SELECT cab_id FROM " + cab + " WHERE cab_tip = '" + tipo +
                      "' AND cab_num = '" + numero + "'");
  };
  const std::string entrada = id("EK", "K1"), remision = id("RK", "K1"), otra = id("EK", "K2"),
                    consignada = id("EK", "K3"), compra = id("CK", "K1");
  const auto linea = [&](const std::string& cabId, const char* cantidad) {
    root.rows("INSERT INTO " + det +
              " (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total) VALUES (" + cabId +
              ", 'P1', 1, " + cantidad + ", 10, 20)");
    const std::string d = root.value("SELECT MAX(det_id) FROM " + det + " WHERE cab_id = " + cabId);
    root.rows("INSERT INTO " + lot + " (cab_id, det_id, lot_lote, lot_cantidad) VALUES (" + cabId +
              ", " + d + ", 'L1', " + cantidad + ")");
    return std::pair{d, root.value("SELECT MAX(lot_id) FROM " + lot + " WHERE det_id = " + d)};
  };
  const auto [deEntrada, loteEntrada] = linea(entrada, "2");
  const auto [deRemision, loteRemision] = linea(remision, "-2");
  const auto [deOtra, loteOtra] = linea(otra, "5");
  // A movement in consignment and the purchase that buys it.
  const std::string deConsignada = linea(consignada, "2").first;
  root.rows("UPDATE " + det + " SET det_bod = 8709 WHERE det_id = " + deConsignada);
  const std::string deCompra = linea(compra, "2").first;
  root.rows("UPDATE " + det + " SET det_bod = 8701 WHERE det_id = " + deCompra);
  Sql otro(db().name(), otro_, "clave-o", true);
  ASSERT_TRUE(otro.connected()) << otro.error();
  ASSERT_EQ(otro.run("START TRANSACTION"), 0u);
  ASSERT_EQ(otro.rows("SELECT det_cod FROM " + det + " WHERE det_id = " + deOtra + " FOR UPDATE"),
            (Rows{{"P1"}}));
  ASSERT_EQ(
      otro.rows("SELECT lot_lote FROM " + lot + " WHERE lot_id = " + loteOtra + " FOR UPDATE"),
      (Rows{{"L1"}}));
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  ASSERT_EQ(s.run("SET SESSION innodb_lock_wait_timeout = 2"), 0u);
  const struct {
    const char* que;
    std::string sql;
  } casos[] = {
      {"a re-costing's line costs", "CALL sp_kernel_recostear(1, " + anio + ", '[{\"det\": " +
                                        deEntrada + ", \"cosuni\": 11, \"total\": 22}]')"},
      {"a delivery note's return", "CALL sp_kernel_marcar_retorno(1, " + anio + ", " + remision +
                                       ", 'DV', '1', '" + anio +
                                       "-06-02', '[{\"det\": " + deRemision +
                                       ", \"lot\": " + loteRemision + ", \"cantidad\": -2}]')"},
      {"a consignment purchase's movements",
       "CALL sp_kernel_comprar_consignacion(1, " + anio +
           ", 'CK', 'K1', 8701, '[{\"id\": " + deConsignada +
           ", \"q\": 2, \"cos\": 10, \"tot\": 20, \"fec\": \"" + anio + "/06/01\"}]')"},
      {"a purchase's costs from its liquidation",
       "CALL sp_kernel_fijar_costos(1, " + anio + ", " + compra + ", 4000, '[{\"det\": " +
           deCompra + ", \"cosuni\": 12, \"total\": 24, \"total_us\": 1}]')"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    EXPECT_EQ(s.run(c.sql), 0u) << s.error();
    ASSERT_EQ(s.run("COMMIT"), 0u);
  }
  ASSERT_EQ(otro.run("COMMIT"), 0u);
  EXPECT_EQ(
      root.rows("SELECT d.det_cosuni, d.det_total, d.det_cantidad_leg, l.lot_leg FROM " + det +
                " d JOIN " + lot + " l ON l.det_id = d.det_id WHERE d.det_id IN (" + deEntrada +
                ", " + deRemision + ") ORDER BY d.det_id"),
      (Rows{{"11.0000", "22.00", "0.0000", "0.0000"}, {"10.0000", "20.00", "2.0000", "2.0000"}}));
  EXPECT_EQ(
      root.rows("SELECT det_bod, det_cantidad_cpr FROM " + det + " WHERE det_id = " + deConsignada),
      (Rows{{"8701", "2.0000"}}));
}

// Another workshop user's session cannot lock the work-order counter (it
// reads no counter row), so it holds no reception's number.
TEST_F(SesionHostil, AWorkshopSessionHoldsNoWorkOrderNumber) {
  Sql root(db().name());
  for (const auto& id : {u_, otro_})
    root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
              root.quote(id) + ", 'op', 'S')");
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(otro_) + ", 'emp', '')");
  // The workshop's tables follow the right, as its save brings them.
  for (const auto& id : {u_, otro_})
    ASSERT_EQ(root.run("CALL SP_DERECHOS_CUENTA(" + root.quote(id) + ")"), 0u) << root.error();
  root.rows("DELETE FROM taller_consecutivos WHERE empresa = 1");
  root.rows("INSERT INTO taller_consecutivos (empresa, con_id, con_entrada) VALUES (1, 1, 40)");
  Sql otro(db().name(), otro_, "clave-o", true);
  ASSERT_TRUE(otro.connected()) << otro.error();
  ASSERT_EQ(otro.run("START TRANSACTION"), 0u);
  EXPECT_EQ(otro.run("SELECT con_entrada FROM taller_consecutivos WHERE empresa = 1 FOR UPDATE"),
            kTableDenied);
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  ASSERT_EQ(s.run("SET SESSION innodb_lock_wait_timeout = 2"), 0u);
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(s.rows("CALL SP_NUMERO_TALLER(1)"), (Rows{{"40"}})) << s.error();
  ASSERT_EQ(s.run("COMMIT"), 0u);
  ASSERT_EQ(otro.run("COMMIT"), 0u);
}

// No session can lock a cluster lock's row (it reads none), so none holds the
// register's or the re-costing's lock from being taken or renewed.
TEST_F(SesionHostil, ASessionHoldsNoClusterLocksRow) {
  Sql root(db().name());
  root.rows("DELETE FROM sys_bloqueos");
  Sql titular(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(titular.connected()) << titular.error();
  const std::string token = "'" + std::string(32, 'a') + "'";
  ASSERT_EQ(titular.rows("CALL sp_tomar_bloqueo('caja', " + token + ")"), (Rows{{"1"}}));
  Sql otro(db().name(), otro_, "clave-o", true);
  ASSERT_TRUE(otro.connected()) << otro.error();
  ASSERT_EQ(otro.run("START TRANSACTION"), 0u);
  EXPECT_EQ(otro.run("SELECT titular FROM sys_bloqueos WHERE bloqueo = 'caja' FOR UPDATE"),
            kTableDenied);
  ASSERT_EQ(titular.run("SET SESSION innodb_lock_wait_timeout = 2"), 0u);
  EXPECT_EQ(titular.rows("CALL sp_tomar_bloqueo('caja', " + token + ")"), (Rows{{"1"}}))
      << titular.error();
  ASSERT_EQ(otro.run("COMMIT"), 0u);
  EXPECT_EQ(titular.run("CALL sp_soltar_bloqueo('caja', " + token + ")"), 0u);
}

// The tables the login's secrecy, the login's failures and the sealed
// outside passwords' bindings live in are reached by their routines only:
// a session reads, writes, replaces and deletes none of their rows.
TEST_F(SesionHostil, TheLoginsAndTheSealsOwnTablesAreNoSessions) {
  Sql root(db().name());
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  for (const char* tabla : {"sys_ingreso_secreto", "sys_ingreso_fallos", "sys_conex_sellos"}) {
    const std::string t = tabla;
    const std::string columna = root.value(
        "SELECT column_name FROM information_schema.columns WHERE table_schema = DATABASE() "
        "AND table_name = '" +
        t + "' ORDER BY ordinal_position LIMIT 1");
    ASSERT_FALSE(columna.empty()) << t;
    const Rows antes = root.rows("CHECKSUM TABLE " + t + " EXTENDED");
    for (const std::string& sql :
         {"SELECT * FROM " + t, "INSERT INTO " + t + " SELECT * FROM " + t,
          "REPLACE INTO " + t + " SELECT * FROM " + t,
          "UPDATE " + t + " SET " + columna + " = " + columna, "DELETE FROM " + t}) {
      SCOPED_TRACE(sql);
      EXPECT_EQ(s.run(sql), kTableDenied) << s.error();
    }
    EXPECT_EQ(root.rows("CHECKSUM TABLE " + t + " EXTENDED"), antes);
  }
}

// An electronic record the authority accepted, and the document it belongs
// to, stay: the document kernel refuses to delete them for every caller, and
// the records' own delete is the kernel's, not a session's. A record not
// accepted goes with its document.
TEST_F(SesionHostil, AnAcceptedElectronicRecordAndItsDocumentAreNeverDeleted) {
  Sql root(db().name());
  const std::string anio = anioConTablas(), cab = "movinv_cab_" + anio;
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', '51')");
  root.rows("UPDATE mae_comprobantes SET com_fac = 1 WHERE empresa = 1 AND com_cod = 'FV'");
  root.rows("DELETE FROM " + cab + " WHERE cab_tip = 'FV'");
  root.rows("INSERT INTO " + cab +
            " (empresa, cab_tip, cab_num, cab_fec) VALUES (1, 'FV', '3073', '" + anio +
            "-02-01'), (1, 'FV', '3074', '" + anio + "-02-02')");
  const std::string aceptada = root.value("SELECT cab_id FROM " + cab + " WHERE cab_num = '3073'");
  const std::string enviada = root.value("SELECT cab_id FROM " + cab + " WHERE cab_num = '3074'");
  root.rows("DELETE FROM movinv_cab_fe");
  root.rows(
      "INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_final, fe_dian_ok) VALUES (1, " +
      anio + ", " + aceptada + ", 'true', 1), (1, " + anio + ", " + enviada + ", '', 0)");
  const std::string estado =
      "SELECT (SELECT GROUP_CONCAT(cab_num ORDER BY cab_num) FROM " + cab +
      " WHERE empresa = 1 AND cab_tip = 'FV'), (SELECT COUNT(*) FROM movinv_cab_fe)";
  const Rows antes = root.rows(estado);

  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(s.run("CALL sp_kernel_eliminar_documento(1, " + anio + ", " + aceptada + ")"), kSignal);
  EXPECT_EQ(s.error(),
            "El comprobante electrónico ya fue validado y aceptado por la DIAN; no se puede "
            "eliminar.");
  EXPECT_EQ(s.run("CALL sp_fe_borrar_documento(" + anio + ", " + aceptada + ")"), kRoutineDenied);
  ASSERT_EQ(s.run("COMMIT"), 0u);
  EXPECT_EQ(root.rows(estado), antes);
  // Not yet accepted, the record goes with its invoice.
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(s.run("CALL sp_kernel_eliminar_documento(1, " + anio + ", " + enviada + ")"), 0u)
      << s.error();
  ASSERT_EQ(s.run("COMMIT"), 0u);
  EXPECT_EQ(root.rows(estado), (Rows{{"3073", "1"}}));
}

// A record the authority accepted keeps what it was accepted with: a signer
// of the company rewrites neither its signed XML nor its code, clears none of
// its flags, and a later sending's answer never takes the acceptance's place;
// the steps that follow an acceptance still run. The user commits after each
// refusal: nothing changed.
TEST_F(SesionHostil, AnAcceptedElectronicRecordKeepsWhatItWasAcceptedWith) {
  Sql root(db().name());
  const std::string anio = anioConTablas();
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', '51')");
  root.rows("DELETE FROM movinv_cab_fe");
  root.rows(
      "INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_final, fe_dian_ok, fe_firma_ok, "
      "fe_cufe, fe_xml_firmado, fe_dian_resp_envio, fe_dian_trackid, fe_app_response) VALUES "
      "(1, " +
      anio +
      ", 1, 'true', 1, 1, 'CUFE-ACEPTADO', '<firmado/>', '<respuesta/>', 'T-1', '<acuse/>'), "
      "(1, " +
      anio + ", 2, '', 0, 0, 'CUFE-PENDIENTE', NULL, NULL, '', NULL)");
  const std::string aceptado =
      root.value("SELECT id FROM movinv_cab_fe WHERE fe_cufe = 'CUFE-ACEPTADO'");
  const std::string pendiente =
      root.value("SELECT id FROM movinv_cab_fe WHERE fe_cufe = 'CUFE-PENDIENTE'");
  const std::string estado =
      "SELECT id, fe_final, fe_dian_ok, fe_firma_ok, fe_cufe, fe_qr_txt, fe_xml_firmado, "
      "fe_dian_resp_envio, fe_dian_trackid, fe_pdf_ok, IFNULL(fe_app_response, '-') FROM "
      "movinv_cab_fe ORDER BY id";
  const Rows antes = root.rows(estado);
  const std::string deAceptado =
      "El documento electrónico ya fue aceptado por la DIAN: no se genera de nuevo";
  const auto paso = [&](const std::string& id, const char* nombre, const char* texto) {
    return "CALL sp_fe_estado(" + id + ", '" + nombre + "', '" + texto + "', 'T-2', NULL)";
  };
  const struct {
    const char* que;
    std::string sql;
  } casos[] = {
      {"its signed XML written again", paso(aceptado, "firmado", "<otro/>")},
      {"its flags cleared", paso(aceptado, "reinicio", "")},
      {"another code", "CALL sp_fe_codigo_archivos(" + aceptado +
                           ", 'CUFE-OTRO', 'qr', NULL, "
                           "NULL, NULL)"},
  };
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    EXPECT_EQ(s.run(c.sql), kSignal);
    EXPECT_EQ(s.error(), deAceptado);
    ASSERT_EQ(s.run("COMMIT"), 0u);
    EXPECT_EQ(root.rows(estado), antes);
  }
  // An event the authority accepted keeps its signed XML.
  root.rows("DELETE FROM movinv_cab_fe_prv_eve");
  root.rows("DELETE FROM movinv_cab_fe_prv");
  root.rows(
      "INSERT INTO movinv_cab_fe_prv (empresa, fep_cufe, doc_fec) VALUES (1, 'RECIBIDO-1', "
      "'2030-01-02')");
  const std::string recibido =
      root.value("SELECT id FROM movinv_cab_fe_prv WHERE fep_cufe = 'RECIBIDO-1'");
  root.rows(
      "INSERT INTO movinv_cab_fe_prv_eve (prv_id, evento, eve_xml, eve_xml_firmado, "
      "eve_aceptado) VALUES (" +
      recibido + ", '030', '<ar/>', '<firmado/>', 1), (" + recibido + ", '032', '<ar/>', NULL, 0)");
  const std::string eventos =
      "SELECT evento, IFNULL(eve_xml_firmado, '-') FROM movinv_cab_fe_prv_eve ORDER BY evento";
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(s.run("CALL sp_fe_estado_evento(" + recibido + ", '030', 'firmado', '<otro/>')"),
            kSignal);
  EXPECT_EQ(s.error(), "El evento ya fue aceptado por la DIAN: no se firma de nuevo");
  ASSERT_EQ(s.run("COMMIT"), 0u);
  EXPECT_EQ(s.run("CALL sp_fe_estado_evento(" + recibido + ", '032', 'firmado', '<nuevo/>')"), 0u)
      << s.error();
  EXPECT_EQ(root.rows(eventos), (Rows{{"030", "<firmado/>"}, {"032", "<nuevo/>"}}));
  // A supplier's document is loaded only on the caller's own work row: no
  // other user is named its loader.
  root.rows("INSERT INTO tmp_control_feprov (tmp_crea_usuario) VALUES (" + root.quote(otro_) + ")");
  const std::string ajeno = root.value("SELECT MAX(tmp_id) FROM tmp_control_feprov");
  const std::string cargar =
      "', 1, 'RECIBIDO-2', 'FP7', '2030-05-02', 800555666, 'PROVEEDOR', "
      "'11001', '', '', '<Invoice/>')";
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(s.run("CALL sp_fe_recibido('" + ajeno + cargar), kSignal);
  EXPECT_EQ(s.error(), "El registro de cargue es de otro usuario");
  ASSERT_EQ(s.run("COMMIT"), 0u);
  EXPECT_EQ(root.value("SELECT COUNT(*) FROM movinv_cab_fe_prv WHERE fep_cufe = 'RECIBIDO-2'"),
            "0");
  root.rows("INSERT INTO tmp_control_feprov (tmp_crea_usuario) VALUES (" + root.quote(u_) + ")");
  const std::string propio = root.value("SELECT MAX(tmp_id) FROM tmp_control_feprov");
  EXPECT_EQ(s.run("CALL sp_fe_recibido('" + propio + cargar), 0u) << s.error();
  EXPECT_EQ(root.value("SELECT fep_usr FROM movinv_cab_fe_prv WHERE fep_cufe = 'RECIBIDO-2'"), u_);
  // After the acceptance its PDF still follows, and a sending again is
  // answered beside the acceptance, which stays; a record not yet accepted
  // takes each step.
  EXPECT_EQ(s.run(paso(aceptado, "pdf", "")), 0u) << s.error();
  EXPECT_EQ(s.run("CALL sp_fe_estado(" + aceptado +
                  ", 'envio', '<procesado-antes/>', 'T-3', '<otro-acuse/>')"),
            0u)
      << s.error();
  EXPECT_EQ(
      s.run("CALL sp_fe_estado(" + aceptado + ", 'consulta', '<estado/>', '1', '<otro-acuse/>')"),
      0u)
      << s.error();
  EXPECT_EQ(root.rows("SELECT fe_final, fe_app_response FROM movinv_cab_fe WHERE id = " + aceptado),
            (Rows{{"true", "<acuse/>"}}));
  for (const char* p : {"firmado", "envio", "reinicio"})
    EXPECT_EQ(s.run(paso(pendiente, p, "<nuevo/>")), 0u) << p << ": " << s.error();
  EXPECT_EQ(s.run("CALL sp_fe_codigo_archivos(" + pendiente +
                  ", 'CUFE-NUEVO', 'qr', NULL, NULL, "
                  "NULL)"),
            0u)
      << s.error();
  EXPECT_EQ(
      root.rows("SELECT fe_pdf_ok, fe_cufe, fe_xml_firmado, fe_dian_trackid FROM "
                "movinv_cab_fe ORDER BY id"),
      (Rows{{"1", "CUFE-ACEPTADO", "<firmado/>", "T-3"}, {"0", "CUFE-NUEVO", "<nuevo/>", "T-2"}}));
}

// A kernel routine that fails while writing leaves nothing, even when its
// caller commits after the error: no numbered header without its lines, and
// the number not taken. Each bad value reaches the server past every check,
// at the lines after the header was written.
TEST_F(SesionHostil, AKernelRoutineThatFailsLeavesNothingWhateverItsCallerDoes) {
  Sql root(db().name());
  ASSERT_EQ(root.run("CALL sp_crear_tablas_anio(2030)"), 0u) << root.error();
  for (const char* t : {"movctb_doc_2030", "movctb_det_2030", "movctb_cab_2030"})
    root.rows(std::string("DELETE FROM ") + t);
  root.rows("DELETE FROM mae_puc WHERE puc_ano = 2030");
  root.rows(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) VALUES "
      "(1, 2030, RPAD('1105', 20, '0'), 'CAJA', 'Aux'), "
      "(1, 2030, RPAD('2205', 20, '0'), 'PROVEEDORES', 'Aux')");
  const std::string anio = anioConTablas(), cab = "movinv_cab_" + anio;
  root.rows("DELETE FROM " + cab + " WHERE cab_tip = 'EA'");
  entradas(u_);
  root.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox, com_inv, com_fac) "
      "VALUES (1, 'CD', 'Diario', 7, 0, 0), (1, 'EA', 'Entrada', 30, 1, 0)");
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_com) VALUES (1, " + root.quote(u_) +
            ", 'com', 'CD')");
  const auto voucher = [](const std::string& concepto, const std::string& valor) {
    return "CALL sp_kernel_grabar_comprobante('{\"empresa\": 1, \"origen\": \"conta\", "
           "\"origen_id\": 0, \"tipo\": \"CD\", \"numero\": \"\", \"numerar\": 1, \"fecha\": "
           "\"2030-03-05\", \"id\": 0, \"usuario\": \"u\", \"tercero\": 0, \"concepto\": \"\", "
           "\"elaboro\": \"\", \"reviso\": \"\", \"aprobo\": \"\", \"token\": null, "
           "\"quitadas\": [], \"lineas\": [{\"id\": 0, \"cuenta\": \"1105\", \"tercero\": 0, "
           "\"sucursal\": \"\", \"centro\": \"\", \"proyecto\": \"\", \"concepto\": \"" +
           concepto + "\", \"debito\": \"" + valor +
           "\", \"credito\": \"0\", \"tiplin\": \"\", \"fpago\": 0, \"doc\": null, \"bas\": "
           "null, \"bco\": null}, " +
           lineaJson(0, "2205", "0", valor) + "]}')";
  };
  const auto documento = [&](const std::string& cod, const std::string& cantidad,
                             const std::string& costo, const std::string& bodega) {
    return "CALL sp_kernel_grabar_documento('{\"empresa\":1,\"tipo\":\"EA\",\"numero\":\"\","
           "\"numerar\":1,\"libre\":1,\"fecha\":\"" +
           anio +
           "-02-05\",\"nit\":0,\"comenta\":\"\",\"ctrl_tipo\":\"\",\"ctrl_numero\":\"\","
           "\"ctrl_vence\":null,\"suc\":\"\",\"cen\":\"\",\"proy\":\"\",\"elaboro\":\"\","
           "\"reviso\":\"\",\"aprobo\":\"\",\"usuario\":\"u\",\"cabeza\":{},\"lineas\":[{\"cod\":"
           "\"" +
           cod + "\",\"bod\":" + bodega + ",\"cantidad\":\"" + cantidad + "\",\"cosuni\":\"" +
           costo +
           "\",\"total\":\"10\",\"codiva\":\"\",\"poriva\":\"0\",\"comenta\":\"\",\"inv\":1,"
           "\"ser\":0,\"lot\":0,\"c\":{}}],\"series\":[],\"lotes\":[],\"laterales\":[]}', @cab)";
  };
  const std::string diezK(10240, 'x');
  const struct {
    const char* que;
    std::string sql;
  } casos[] = {
      {"a voucher line's concept of 10 KB", voucher(diezK, "100.00")},
      {"a voucher amount of 16 digits", voucher("", "1234567890123456.00")},
      {"a product code of 10 KB", documento(diezK, "2", "5", "1")},
      {"a quantity of 20 digits", documento("P1", "12345678901234567890", "5", "1")},
      {"a cost \"abc\"", documento("P1", "2", "abc", "1")},
      {"warehouse -1", documento("P1", "2", "5", "-1")},
  };
  const std::string estado =
      "SELECT (SELECT COUNT(*) FROM movctb_cab_2030), (SELECT COUNT(*) FROM " + cab +
      " WHERE empresa = 1 AND cab_tip = 'EA'), (SELECT GROUP_CONCAT(CONCAT(com_cod, prox) ORDER "
      "BY com_cod) FROM sys_numeracion WHERE empresa = 1 AND com_cod IN ('CD', 'EA'))";
  const Rows antes = root.rows(estado);
  ASSERT_EQ(antes, (Rows{{"0", "0", "CD7,EA30"}}));
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    EXPECT_NE(s.run(c.sql), 0u);
    EXPECT_EQ(s.value("SELECT @@in_transaction"), "1");
    ASSERT_EQ(s.run("COMMIT"), 0u);
    EXPECT_EQ(root.rows(estado), antes);
  }
  // Figures the server would take otherwise are refused before anything is
  // written, naming the field: a NIT of 20 digits, an amount in exponent form.
  const auto con = [](std::string sql, const std::string& de, const std::string& a) {
    return sql.replace(sql.find(de), de.size(), a);
  };
  const struct {
    const char* que;
    std::string sql;
    const char* mensaje;
  } malas[] = {
      {"a voucher's NIT of 20 digits",
       con(voucher("", "100.00"), "\"tercero\": 0, \"concepto\": \"\", \"elaboro\"",
           "\"tercero\": 12345678901234567890, \"concepto\": \"\", \"elaboro\""),
       "El NIT del comprobante no es válido"},
      {"a voucher line's NIT of 20 digits",
       con(voucher("", "100.00"), "\"cuenta\": \"1105\", \"tercero\": 0",
           "\"cuenta\": \"1105\", \"tercero\": 12345678901234567890"),
       "El valor de NIT de la línea 1 no es un número válido"},
      {"a voucher line's order past its INT column",
       con(voucher("", "100.00"), "\"cuenta\": \"1105\", \"tercero\": 0",
           "\"orden\": 2147483648, \"cuenta\": \"1105\", \"tercero\": 0"),
       "El valor de Orden de la línea 1 no es un número válido"},
      {"an amount written 1e3", voucher("", "1e3"),
       "El valor de Débito de la línea 1 no es un número válido"},
      {"a document's NIT of 20 digits",
       con(documento("P1", "2", "5", "1"), "\"nit\":0", "\"nit\":12345678901234567890"),
       "El NIT del documento no es válido"},
      {"a quantity written 1e3", documento("P1", "1e3", "5", "1"),
       "El valor de Cantidad de la línea 1 no es un número válido"},
  };
  for (const auto& c : malas) {
    SCOPED_TRACE(c.que);
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    EXPECT_EQ(s.run(c.sql), kSignal) << s.error();
    EXPECT_EQ(s.error(), c.mensaje);
    ASSERT_EQ(s.run("COMMIT"), 0u);
    EXPECT_EQ(root.rows(estado), antes);
  }

  // The numbers are still the next ones.
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(s.run(voucher("Pago", "100.00")), 0u) << s.error();
  EXPECT_EQ(s.run(documento("P1", "2", "5", "1")), 0u) << s.error();
  ASSERT_EQ(s.run("COMMIT"), 0u);
  EXPECT_EQ(root.rows("SELECT (SELECT mov_num FROM movctb_cab_2030), (SELECT cab_num FROM " + cab +
                      " WHERE empresa = 1 AND cab_tip = 'EA')"),
            (Rows{{"7", "30"}}));
}

// Another session holding a voucher type's row of mae_comprobantes, which
// every session reads and so may lock, holds no accounting save of that type:
// the save neither locks nor writes the row while it is held.
TEST_F(SesionHostil, AHeldVoucherTypeRowHoldsNoVoucherSave) {
  Sql root(db().name());
  ASSERT_EQ(root.run("CALL sp_crear_tablas_anio(2030)"), 0u) << root.error();
  for (const char* t : {"movctb_doc_2030", "movctb_det_2030", "movctb_cab_2030"})
    root.rows(std::string("DELETE FROM ") + t);
  root.rows("DELETE FROM mae_puc WHERE puc_ano = 2030");
  root.rows(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) VALUES "
      "(1, 2030, RPAD('1105', 20, '0'), 'CAJA', 'Aux'), "
      "(1, 2030, RPAD('2205', 20, '0'), 'PROVEEDORES', 'Aux')");
  root.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox) VALUES "
      "(1, 'RL', 'Recibo', 4)");
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_com) VALUES (1, " + root.quote(u_) +
            ", 'com', 'RL')");
  Sql otro(db().name(), otro_, "clave-o", true);
  ASSERT_TRUE(otro.connected()) << otro.error();
  ASSERT_EQ(otro.run("START TRANSACTION"), 0u);
  ASSERT_EQ(otro.rows("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'RL' "
                      "FOR UPDATE"),
            (Rows{{"4"}}));
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  ASSERT_EQ(s.run("SET SESSION innodb_lock_wait_timeout = 2"), 0u);
  for (const char* numero : {"4", "5"}) {
    SCOPED_TRACE(numero);
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    EXPECT_EQ(s.rows("CALL SP_NUMERO_COMPROBANTE(1, 'RL')"), (Rows{{numero}})) << s.error();
    EXPECT_EQ(s.run("CALL sp_kernel_grabar_comprobante('{\"empresa\": 1, \"origen\": \"conta\", "
                    "\"origen_id\": 0, \"tipo\": \"RL\", \"numero\": \"\", \"numerar\": 1, "
                    "\"fecha\": \"2030-03-05\", \"id\": 0, \"usuario\": \"u\", \"tercero\": 0, "
                    "\"concepto\": \"\", \"elaboro\": \"\", \"reviso\": \"\", \"aprobo\": \"\", "
                    "\"token\": null, \"quitadas\": [], \"lineas\": [" +
                    lineaJson(0, "1105", "10.00", "0") + ", " + lineaJson(0, "2205", "0", "10.00") +
                    "]}')"),
              0u)
        << s.error();
    ASSERT_EQ(s.run("COMMIT"), 0u);
  }
  ASSERT_EQ(otro.run("COMMIT"), 0u);
  EXPECT_EQ(root.value("SELECT GROUP_CONCAT(mov_num ORDER BY mov_num) FROM movctb_cab_2030 "
                       "WHERE mov_tipo = 'RL'"),
            "4,5");
}

// Another ordinary session holding the writer's own rows of usu_permisos and
// usuarios (a session may lock what it reads, FOR UPDATE or LOCK IN SHARE
// MODE) holds none of the writer's saves: the company tables' checks and the
// kernels read the rights' copies no session reads, which follow every change
// of the rights at once.
TEST_F(SesionHostil, AHeldAccessRowHoldsNoSave) {
  Sql root(db().name());
  const std::string anio = anioConTablas(), cab = "movinv_cab_" + anio;
  ASSERT_EQ(root.run("CALL sp_crear_tablas_anio(2030)"), 0u) << root.error();
  for (const char* t : {"movctb_doc_2030", "movctb_det_2030", "movctb_cab_2030"})
    root.rows(std::string("DELETE FROM ") + t);
  root.rows("DELETE FROM mae_puc WHERE puc_ano = 2030");
  root.rows(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) VALUES "
      "(1, 2030, RPAD('1105', 20, '0'), 'CAJA', 'Aux'), "
      "(1, 2030, RPAD('2205', 20, '0'), 'PROVEEDORES', 'Aux')");
  root.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox, com_inv, com_fac) "
      "VALUES (1, 'RL', 'Recibo', 4, 0, 0), (1, 'EH', 'Entrada', 30, 1, 0)");
  root.rows("DELETE FROM " + cab + " WHERE cab_tip = 'EH'");
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_com) VALUES (1, " + root.quote(u_) +
            ", 'com', 'RL')");
  entradas(u_);
  root.rows("DELETE FROM mae_centros");
  const auto comprobante = [] {
    return "CALL sp_kernel_grabar_comprobante('{\"empresa\": 1, \"origen\": \"conta\", "
           "\"origen_id\": 0, \"tipo\": \"RL\", \"numero\": \"\", \"numerar\": 1, "
           "\"fecha\": \"2030-03-05\", \"id\": 0, \"usuario\": \"u\", \"tercero\": 0, "
           "\"concepto\": \"\", \"elaboro\": \"\", \"reviso\": \"\", \"aprobo\": \"\", "
           "\"token\": null, \"quitadas\": [], \"lineas\": [" +
           lineaJson(0, "1105", "10.00", "0") + ", " + lineaJson(0, "2205", "0", "10.00") + "]}')";
  };
  const std::string documento =
      "CALL sp_kernel_grabar_documento('{\"empresa\":1,\"tipo\":\"EH\",\"numero\":\"\","
      "\"numerar\":1,\"libre\":1,\"fecha\":\"" +
      anio +
      "-05-05\",\"nit\":0,\"comenta\":\"\",\"ctrl_tipo\":\"\",\"ctrl_numero\":\"\","
      "\"ctrl_vence\":null,\"suc\":\"\",\"cen\":\"\",\"proy\":\"\",\"elaboro\":\"\","
      "\"reviso\":\"\",\"aprobo\":\"\",\"usuario\":\"u\",\"cabeza\":{},\"lineas\":[{\"cod\":"
      "\"P1\",\"bod\":1,\"cantidad\":\"2\",\"cosuni\":\"5\",\"total\":\"10\",\"codiva\":\"\","
      "\"poriva\":\"0\",\"comenta\":\"\",\"inv\":1,\"ser\":0,\"lot\":0,\"c\":{}}],"
      "\"series\":[],\"lotes\":[],\"laterales\":[]}', @cab)";

  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  ASSERT_EQ(s.run("SET SESSION innodb_lock_wait_timeout = 2"), 0u);
  Sql otro(db().name(), otro_, "clave-o", true);
  ASSERT_TRUE(otro.connected()) << otro.error();
  int centro = 0;
  for (const char* modo : {"FOR UPDATE", "LOCK IN SHARE MODE"}) {
    SCOPED_TRACE(modo);
    ASSERT_EQ(otro.run("START TRANSACTION"), 0u);
    EXPECT_EQ(otro.rows("SELECT op_tipo FROM usu_permisos WHERE id = " + otro.quote(u_) +
                        " ORDER BY op_tipo " + modo),
              (Rows{{"com"}, {"emp"}, {"op"}}));
    EXPECT_EQ(otro.rows("SELECT tipo FROM usuarios WHERE id = " + otro.quote(u_) + " " + modo),
              (Rows{{"U"}}));
    EXPECT_EQ(otro.rows(std::string("SELECT rsocial FROM empresas WHERE cod = 1 ") + modo),
              (Rows{{"Propia"}}));
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    EXPECT_EQ(s.run(comprobante()), 0u) << s.error();
    EXPECT_EQ(s.run("INSERT INTO mae_centros (empresa, cod, nombre) VALUES (1, 'C" +
                    std::to_string(++centro) + "', 'Propio')"),
              0u)
        << s.error();
    EXPECT_EQ(s.rows(documento).size(), 1u) << s.error();
    // The masters' copy asks its rights as the session, by plain reads.
    EXPECT_EQ(s.run("CALL sp_copia_maestros('cen', 1, 1, NULL, NULL)"), 0u) << s.error();
    // The protected tools' right, asked by their routines.
    EXPECT_EQ(s.run("CALL SP_AUDITA_PROCESO(1, 'SQL', 'SELECT 1')"), kSignal);
    EXPECT_EQ(s.error(), "No tiene derecho a usar esta herramienta");
    ASSERT_EQ(s.run("COMMIT"), 0u);
    ASSERT_EQ(otro.run("COMMIT"), 0u);
  }
  EXPECT_EQ(root.rows("SELECT (SELECT GROUP_CONCAT(mov_num ORDER BY mov_num) FROM movctb_cab_2030 "
                      "WHERE mov_tipo = 'RL'), (SELECT GROUP_CONCAT(cod ORDER BY cod) FROM "
                      "mae_centros), (SELECT GROUP_CONCAT(cab_num ORDER BY cab_num) FROM " +
                      cab + " WHERE empresa = 1 AND cab_tip = 'EH')"),
            (Rows{{"4,5", "C1,C2", "30,31"}}));

  // The rights still hold, and the administrator's changes through its
  // routines reach the user's open session at its next statement.
  Sql a(db().name(), a_, "clave-a", true);
  ASSERT_TRUE(a.connected()) << a.error();
  // A change of the user's rights while another session holds one of its
  // rows waits for the holder and fails whole; the user's saves go on
  // meanwhile (nothing of the copies is held behind the wait).
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', '42')");
  {
    ASSERT_EQ(otro.run("START TRANSACTION"), 0u);
    ASSERT_EQ(otro.rows("SELECT op_tipo FROM usu_permisos WHERE id = " + otro.quote(u_) +
                        " AND empresa = 1 AND op_tipo = 'op' AND op_id_1 = '43' AND op_id_2 = '' "
                        "AND op_com = '' FOR UPDATE"),
              (Rows{{"op"}}));
    unsigned cambio = 0;
    std::thread administrador([&] {
      Sql b(db().name(), a_, "clave-a", true);
      b.run("SET SESSION innodb_lock_wait_timeout = 3");
      cambio = b.run("CALL SP_GRABAR_PERMISOS_USUARIO(1, " + b.quote(u_) + ", '" +
                     opciones({"42", "43"}, {}) + "')");
    });
    // Until the change waits for the holder.
    const std::string esperando =
        "SELECT COUNT(*) FROM information_schema.processlist WHERE command = 'Query' "
        "AND INSTR(info, 'usu_permisos') > 0 AND time_ms > 300";
    for (int i = 0; i < 100 && root.value(esperando) == "0"; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(root.value(esperando), "1");
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    EXPECT_EQ(s.rows(documento).size(), 1u) << s.error();
    EXPECT_EQ(s.run(comprobante()), 0u) << s.error();
    ASSERT_EQ(s.run("COMMIT"), 0u);
    administrador.join();
    ASSERT_EQ(otro.run("COMMIT"), 0u);
    EXPECT_EQ(cambio, 1205u);
    EXPECT_EQ(root.value("SELECT GROUP_CONCAT(op_id_1 ORDER BY op_id_1) FROM sys_permisos WHERE "
                         "op_tipo = 'op' AND id = " +
                         root.quote(u_)),
              "42,43");
  }
  const std::string sinDerecho = "Su usuario no tiene permiso para grabar documentos en la empresa";
  const std::string sinEmpresa =
      "Su usuario no tiene acceso a esta empresa: no puede grabar, modificar ni borrar sus datos";
  ASSERT_EQ(a.run("CALL SP_GRABAR_PERMISOS_USUARIO(1, " + a.quote(u_) + ", '" +
                  opciones({"42", "43"}, {}) + "')"),
            0u)
      << a.error();
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(s.run(documento), kSignal);
  EXPECT_EQ(s.error(), sinDerecho);
  ASSERT_EQ(s.run("ROLLBACK"), 0u);
  ASSERT_EQ(a.run("CALL SP_GRABAR_PERMISOS_USUARIO(1, " + a.quote(u_) + ", '" +
                  opciones({"42", "43"}, {"43"}) + "')"),
            0u)
      << a.error();
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(s.rows(documento).size(), 1u) << s.error();
  ASSERT_EQ(s.run("COMMIT"), 0u);
  ASSERT_EQ(a.run("CALL SP_GRABAR_PERMISO('E', 1, " + a.quote(u_) + ", 'emp', '', '', '')"), 0u)
      << a.error();
  EXPECT_EQ(s.run("INSERT INTO mae_centros (empresa, cod, nombre) VALUES (1, 'C9', 'Sin acceso')"),
            kSignal);
  EXPECT_EQ(s.error(), sinEmpresa);
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(s.run(comprobante()), kSignal);
  ASSERT_EQ(s.run("ROLLBACK"), 0u);
  ASSERT_EQ(a.run("CALL SP_GRABAR_PERMISO('A', 1, " + a.quote(u_) + ", 'emp', '', '', '')"), 0u)
      << a.error();
  EXPECT_EQ(s.run("INSERT INTO mae_centros (empresa, cod, nombre) VALUES (1, 'C3', 'Otra vez')"),
            0u)
      << s.error();
  // A user made an administrator writes every company at its next statement;
  // made ordinary again, only its own.
  root.rows("UPDATE usuarios SET tipo = 'A' WHERE id = " + root.quote(otro_));
  EXPECT_EQ(otro.run("INSERT INTO mae_centros (empresa, cod, nombre) VALUES (2, 'A1', 'Admin')"),
            0u)
      << otro.error();
  root.rows("UPDATE usuarios SET tipo = 'U' WHERE id = " + root.quote(otro_));
  EXPECT_EQ(otro.run("INSERT INTO mae_centros (empresa, cod, nombre) VALUES (2, 'A2', 'Ya no')"),
            kSignal);
  EXPECT_EQ(otro.error(), sinEmpresa);
  // No trigger reads the rights a session may lock (the year just made included).
  EXPECT_EQ(root.rows("SELECT event_object_table, trigger_name FROM information_schema.triggers "
                      "WHERE trigger_schema = DATABASE() AND action_statement REGEXP "
                      "'(FROM|JOIN)[[:space:]]+`?(usu_permisos|usuarios)([^_a-z]|$)'"),
            Rows{});
  // The copies are exactly the rows they copy.
  EXPECT_EQ(root.rows("SELECT COUNT(*) FROM (SELECT * FROM usu_permisos UNION ALL SELECT * FROM "
                      "sys_permisos) x GROUP BY empresa, id, op_tipo, op_id_1, op_id_2, op_com "
                      "HAVING COUNT(*) <> 2"),
            Rows{});
  EXPECT_EQ(root.rows("SELECT u.id FROM usuarios u LEFT JOIN sys_usuarios c ON c.id = u.id AND "
                      "c.tipo = u.tipo WHERE c.id IS NULL UNION ALL SELECT c.id FROM sys_usuarios "
                      "c LEFT JOIN usuarios u ON u.id = c.id WHERE u.id IS NULL"),
            Rows{});
  root.rows("DELETE FROM mae_centros");
}

// An installation migrated before the rights' copies gets them from its
// stored rows, and every trigger that read the rights is made again on the
// copies in its place: the same triggers, definers and order as a database
// migrated with them from the start.
TEST_F(SesionHostil, AnInstallationMigratedBeforeTheRightsCopiesGetsThem) {
  Sql root(db().name());
  ASSERT_EQ(root.run("CALL sp_crear_tablas_anio(2030)"), 0u) << root.error();
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', '43')");
  const std::string disparadores =
      "SELECT event_object_table, trigger_name, action_timing, event_manipulation, action_order, "
      "definer, MD5(action_statement) FROM information_schema.triggers "
      "WHERE trigger_schema = DATABASE() AND event_object_table NOT IN ('usuarios', "
      "'usu_permisos') ORDER BY 1, 2";
  const Rows antes = root.rows(disparadores);
  // The database as it stood before: its triggers read usu_permisos and
  // usuarios, the copies and their triggers are not there.
  ASSERT_EQ(
      root.run(
          "BEGIN NOT ATOMIC FOR g IN (SELECT t.trigger_name AS nombre, t.event_object_table AS "
          "tabla, t.action_timing AS cuando, t.event_manipulation AS evento, t.action_statement "
          "AS cuerpo, CONCAT(QUOTE(SUBSTRING_INDEX(t.definer, '@', 1)), '@', "
          "QUOTE(SUBSTRING_INDEX(t.definer, '@', -1))) AS autor, (SELECT s.trigger_name FROM "
          "information_schema.triggers s WHERE s.trigger_schema = t.trigger_schema AND "
          "s.event_object_table = t.event_object_table AND s.event_manipulation = "
          "t.event_manipulation AND s.action_timing = t.action_timing AND s.action_order > "
          "t.action_order ORDER BY s.action_order LIMIT 1) AS siguiente FROM "
          "information_schema.triggers t WHERE t.trigger_schema = DATABASE() AND "
          "t.action_statement REGEXP 'SELECT 1[[:space:]]+FROM[[:space:]]+sys_(usuarios|permisos)"
          "[[:space:]]') DO EXECUTE IMMEDIATE CONCAT('DROP TRIGGER `', g.nombre, '`'); "
          "EXECUTE IMMEDIATE CONCAT('CREATE DEFINER=', g.autor, ' TRIGGER `', g.nombre, '` ', "
          "g.cuando, ' ', g.evento, ' ON `', g.tabla, '` FOR EACH ROW ', IF(g.siguiente IS NULL, "
          "'', CONCAT('PRECEDES `', g.siguiente, '` ')), REGEXP_REPLACE(REGEXP_REPLACE(g.cuerpo, "
          "'(SELECT 1[[:space:]]+FROM[[:space:]]+)sys_usuarios([[:space:]])', "
          "'\\\\1usuarios\\\\2'), "
          "'(SELECT 1[[:space:]]+FROM[[:space:]]+)sys_permisos([[:space:]])', "
          "'\\\\1usu_permisos\\\\2')); END FOR; END"),
      0u)
      << root.error();
  EXPECT_GT(root.value("SELECT COUNT(*) FROM information_schema.triggers WHERE trigger_schema = "
                       "DATABASE() AND INSTR(action_statement, 'FROM usu_permisos p') > 0"),
            "0");
  for (const char* t : {"usu_permisos_sys_ai", "usu_permisos_sys_au", "usu_permisos_sys_ad",
                        "usuarios_sys_ai", "usuarios_sys_au", "usuarios_sys_ad"})
    ASSERT_EQ(root.run(std::string("DROP TRIGGER ") + t), 0u) << root.error();
  root.rows("DROP TABLE sys_permisos, sys_usuarios");
  root.rows("DELETE FROM sys_migraciones WHERE nombre = '0217_permisos_privados.sql'");
  root.rows("DELETE FROM mae_ver WHERE db = '0217'");

  teskal::schema::Target aqui;
  aqui.socket = teskal::testing::TestDatabase::socket();
  aqui.user = teskal::testing::TestDatabase::user();
  aqui.database = db().name();
  // A year whose tables are there already, whatever the day the test runs.
  teskal::schema::Options o;
  o.year = 2030;
  teskal::schema::migrate(aqui, std::getenv("TESKAL_DB_ROOT"), o);
  const Rows despues = root.rows(disparadores);
  for (const auto& fila : antes)
    EXPECT_NE(std::find(despues.begin(), despues.end(), fila), despues.end()) << fila[1];
  EXPECT_EQ(despues.size(), antes.size());
  EXPECT_EQ(root.rows("SELECT empresa, id, op_tipo, op_id_1 FROM sys_permisos ORDER BY 2, 3"),
            (Rows{{"1", u_, "emp", ""}, {"1", u_, "op", "43"}}));
  EXPECT_EQ(root.value("SELECT COUNT(*) FROM information_schema.triggers WHERE trigger_schema = "
                       "DATABASE() AND trigger_name REGEXP '^(usuarios|usu_permisos)_sys_a[iud]$'"),
            "6");
  EXPECT_EQ(root.rows("SELECT id, tipo FROM sys_usuarios ORDER BY 1"),
            (Rows{{a_, "A"}, {otro_, "U"}, {u_, "U"}}));
  // And the user's session works on them: its own company, not another's.
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  EXPECT_EQ(s.run("INSERT INTO mae_centros (empresa, cod, nombre) VALUES (1, 'M1', 'x')"), 0u)
      << s.error();
  EXPECT_EQ(s.run("INSERT INTO mae_centros (empresa, cod, nombre) VALUES (2, 'M2', 'x')"), kSignal);
  root.rows("DELETE FROM mae_centros");
}

// A cluster lock is given back or renewed only by the session that drew its
// token: what sys_bloqueos keeps is not the token, so another user's session
// that learnt it (sessions do not read the table) can neither release the
// lock nor take it over.
TEST_F(SesionHostil, ALockIsReleasedOrTakenOnlyWithItsHoldersToken) {
  Sql root(db().name());
  root.rows("DELETE FROM sys_bloqueos");
  const std::string token(32, '7');
  Sql titular(db().name(), otro_, "clave-o", true);
  ASSERT_TRUE(titular.connected()) << titular.error();
  ASSERT_EQ(titular.rows("CALL sp_tomar_bloqueo('caja', '" + token + "')"), (Rows{{"1"}}))
      << titular.error();
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  EXPECT_EQ(s.run("SELECT titular FROM sys_bloqueos"), kTableDenied);
  const std::string visto = root.value("SELECT titular FROM sys_bloqueos WHERE bloqueo = 'caja'");
  ASSERT_EQ(visto.size(), 32u);
  EXPECT_NE(visto, token);
  ASSERT_EQ(s.run("CALL sp_soltar_bloqueo('caja', '" + visto + "')"), 0u) << s.error();
  EXPECT_EQ(s.rows("CALL sp_tomar_bloqueo('caja', '" + visto + "')"), (Rows{{"0"}}));
  EXPECT_EQ(root.value("SELECT COUNT(*) FROM sys_bloqueos WHERE bloqueo = 'caja' AND titular = " +
                       root.quote(visto)),
            "1");
  // Its holder renews it and gives it back.
  EXPECT_EQ(titular.rows("CALL sp_tomar_bloqueo('caja', '" + token + "')"), (Rows{{"1"}}));
  ASSERT_EQ(titular.run("CALL sp_soltar_bloqueo('caja', '" + token + "')"), 0u);
  EXPECT_EQ(root.value("SELECT COUNT(*) FROM sys_bloqueos"), "0");
}

// Each routine granted to sessions with the right it asks of its caller: none
// (what it does, any session may do), a module's option (the menu's code), a
// right in the company the call names, or the administrator's kind. A routine
// granted without its row here, or a row of a routine no longer granted,
// fails; each row that needs a right is called by a user of company 1 without
// any option, and refused without a change to the rights, counters, audit log,
// vouchers or accounts.
TEST_F(SesionHostil, EachGrantedRoutineAsksItsRight) {
  Sql root(db().name());
  const std::string anio = anioConTablas();
  ASSERT_EQ(anio.size(), 4u);
  const std::string modulo = "módulo ";
  const std::string kNinguno, kEmpresa = "empresa", kAdministrador = "administrador";
  const auto del = [&](char m) { return modulo + m; };
  const std::string yo = root.quote(u_), otro = root.quote(otro_);
  struct Fila {
    const char* rutina;
    std::string derecho;
    // The refused call; empty: every argument NULL.
    std::string llamada;
  };
  // An electronic record of a company the user holds no right in.
  root.rows("INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id) VALUES (2, 2030, 1)");
  const std::string feAjeno =
      root.rows("SELECT MAX(id) FROM movinv_cab_fe WHERE empresa = 2").at(0).at(0);
  const std::vector<Fila> filas = {
      {"sp_cambiar_clave", kAdministrador,
       "CALL SP_CAMBIAR_CLAVE(" + otro + ", 'x', '" + std::string(43, 'A') + "')"},
      {"sp_clave_usuario", kAdministrador, "CALL SP_CLAVE_USUARIO(" + otro + ")"},
      {"sp_crear_administrador", kAdministrador,
       "CALL SP_CREAR_ADMINISTRADOR('x', '" + std::string(43, 'A') + "')"},
      {"sp_grabar_usuario", kAdministrador,
       "CALL SP_GRABAR_USUARIO('nuevo', 'Nuevo', 'A', 1, '', 'x', '" + std::string(43, 'A') + "')"},
      {"sp_grabar_permiso", kAdministrador,
       "CALL SP_GRABAR_PERMISO('N', 1, " + yo + ", 'op', '7', '', '')"},
      {"sp_mantener_usuario", kAdministrador,
       "CALL SP_MANTENER_USUARIO('D', " + otro + ", NULL, DATABASE(), NULL)"},
      {"sp_numero_comprobante", kEmpresa, "CALL SP_NUMERO_COMPROBANTE(2, 'FV')"},
      {"sp_clave_empresa", kEmpresa, "CALL SP_CLAVE_EMPRESA(2)"},
      {"sp_grabar_permisos_usuario", kAdministrador,
       "CALL SP_GRABAR_PERMISOS_USUARIO(1, " + yo + ", '" + opciones({"7"}, {"7"}) + "')"},
      {"sp_crea_usuarios", kAdministrador, ""},
      {"sp_desbloquear_usuario", kAdministrador, "CALL SP_DESBLOQUEAR_USUARIO(" + otro + ")"},
      {"sp_grabar_bloqueo", del('Y'), "CALL SP_GRABAR_BLOQUEO(1, 2025, '000000000000', 0)"},
      {"sp_siguiente_contador", kAdministrador, "CALL SP_SIGUIENTE_CONTADOR('empresas')"},
      {"sp_grabar_rango_factura", kEmpresa,
       "CALL SP_GRABAR_RANGO_FACTURA(1, 'FV', 'X', 1, 999999999)"},
      {"sp_grabar_clase_comprobante", kEmpresa,
       "CALL SP_GRABAR_CLASE_COMPROBANTE(1, 'FV', 1, 1, 1, 1, 1)"},
      {"sp_ingreso_correcto", kNinguno, ""},
      {"sp_fe_certificado", kEmpresa, "CALL SP_FE_CERTIFICADO(1)"},
      {"fn_autoridad_resumen", kEmpresa, "SET @r = fn_autoridad_resumen(900, 'sw', 'a', 'b')"},
      {"sp_keepalive", kNinguno, ""},
      {"sp_keepalive_pos", kNinguno, ""},
      {"sp_consulta_alertas", kNinguno, ""},
      {"sp_graba_pos", kNinguno, ""},
      {"sp_numero_taller", del('S'), "CALL SP_NUMERO_TALLER(1)"},
      {"sp_reabrir_tabla", kNinguno, ""},
      {"sp_tomar_bloqueo", kNinguno, ""},
      {"sp_soltar_bloqueo", kNinguno, ""},
      {"sp_grabacion_consultar", kNinguno, ""},
      {"sp_grabaciones_quitar", kNinguno, ""},
      {"sp_copia_maestros", kEmpresa,
       "CALL sp_copia_maestros('puc', 1, 2, " + anio + ", " + anio + ")"},
      {"sp_cuentas_art", kNinguno, ""},
      {"sp_datos_art", kNinguno, ""},
      {"sp_consulta_compras", kNinguno, ""},
      {"sp_consulta_invsaldo", kNinguno, ""},
      {"sp_proceso_precios", kNinguno, ""},
      {"sp_proceso_preciosxls", kNinguno, ""},
      {"sp_inv_barlote", kNinguno, ""},
      {"sp_trasladokit", kNinguno, ""},
      {"sp_total_rem", kNinguno, ""},
      {"sp_av_totremision", kNinguno, ""},
      {"sp_reporte_kardex", kNinguno, ""},
      {"sp_consulta_rangopv", kNinguno, ""},
      {"sp_consulta_resolfac", kNinguno, ""},
      {"sp_consulta_saldocupo", kNinguno, ""},
      {"sp_consulta_tmpabierto", kNinguno, ""},
      {"sp_lista_regmov", kNinguno, ""},
      {"sp_lista_xconsignar", kNinguno, ""},
      {"sp_causacion_tes", kNinguno, ""},
      {"sp_saldos_cuentas", kNinguno, ""},
      {"sp_seekform_productos2023", kNinguno, ""},
      {"sp_seekform_saldos", kNinguno, ""},
      {"sp_consulta_terdoc", kNinguno, ""},
      {"sp_datos_cree", kNinguno, ""},
      {"sp_movinstrumental", kNinguno, ""},
      {"sp_graba_inm1", del('A'), ""},
      {"sp_graba_inm_bloque", del('A'), "CALL sp_graba_inm_bloque(1, '[]', 'u')"},
      {"sp_reporte_vterceros", kNinguno, ""},
      {"sp_kernel_impuestos_documento", del('5'),
       "CALL sp_kernel_impuestos_documento(1, " + anio + ", 1, 1, '[[1, 1]]', 'V')"},
      {"sp_kernel_registrar_factura", del('5'),
       "CALL sp_kernel_registrar_factura(1, " + anio + ", 1, '', 0, '', '', '')"},
      {"sp_kernel_impuestos_linea", del('5'),
       "CALL sp_kernel_impuestos_linea(1, " + anio + ", 1, 1, 1, 1, 'V')"},
      {"sp_saldos_documentos", kNinguno, ""},
      {"sp_buscadocx", kNinguno, ""},
      {"sp_kernel_copiar_niif", kEmpresa,
       "CALL sp_kernel_copiar_niif(1, 2, '" + anio + "-01-01', '" + anio + "-12-31')"},
      {"sp_consulta_saldoctb", kNinguno, ""},
      {"sp_consulta_ctb", kNinguno, ""},
      {"sp_consulta_auxctb", kNinguno, ""},
      {"sp_consulta_saldoc", kNinguno, ""},
      {"sp_consulta_auxdoc", kNinguno, ""},
      {"sp_totales_invdef", kNinguno, ""},
      {"sp_totales_tmplinea", kNinguno, ""},
      {"sp_totales_tmpven", kNinguno, ""},
      {"sp_totales_grupos_captura", kNinguno, ""},
      {"teskalfdescneto", kNinguno, ""},
      {"sp_fe_cufe", kNinguno, ""},
      {"sp_fe_genxml", kNinguno, ""},
      {"sp_fe_genxmlnc", kNinguno, ""},
      {"sp_fe_genxmlnd", kNinguno, ""},
      {"sp_fe_genxml_ubl", kNinguno, ""},
      {"sp_fe_genxml_contenedor", kNinguno, ""},
      {"sp_fe_genxmlds", kNinguno, ""},
      // One who signs the company's electronic documents, for a header of
      // the company without a record.
      {"sp_fe_registro", kEmpresa,
       "CALL sp_fe_registro(2, 2030, 77, 'inv', '', '', 0, '', NULL, 'c', 'q', 'x', NULL, @id)"},
      {"sp_fe_registro_ds", kEmpresa,
       "CALL sp_fe_registro_ds(2, " + anio +
           ", 1, 'DS', '1', 0, '<Invoice/>', 'c', 'q', 'ds', @id)"},
      {"sp_fe_xml", kNinguno, ""},
      {"fn_fe_aceptado", kNinguno, ""},
      {"sp_fe_estado", kEmpresa, ""},
      {"sp_fe_estado_evento", kEmpresa, ""},
      {"sp_fe_evento_xml", kEmpresa, ""},
      {"sp_fe_codigo_archivos", kEmpresa, ""},
      {"sp_fe_borrar", kEmpresa, "CALL sp_fe_borrar(" + feAjeno + ", @b)"},
      {"sp_fe_borrar_recibido", kEmpresa, ""},
      {"sp_fe_anotar", kNinguno, ""},
      {"sp_fe_recibido", kEmpresa, ""},
      {"sp_fe_recibido_rechazo", kNinguno, ""},
      {"sp_fe_documento", kNinguno, ""},
      {"sp_fe_emisor", kNinguno, ""},
      {"sp_fe_evento", kNinguno, ""},
      {"sp_fe_lote_pdf", kNinguno, ""},
      {"sp_fe_aceptados", kNinguno, ""},
      // The voucher kernel's void and delete: the company, the type and the
      // period, inside the caller's transaction.
      {"sp_kernel_grabar_comprobante", kEmpresa,
       "CALL sp_kernel_grabar_comprobante('{\"empresa\": 2, \"tipo\": \"CG\"}')"},
      {"sp_kernel_anular_comprobante", kEmpresa,
       "CALL sp_kernel_anular_comprobante(2, " + anio + ", 1, '', 0, '', '', 'x')"},
      {"sp_kernel_borrar_comprobante", kEmpresa,
       "CALL sp_kernel_borrar_comprobante(2, " + anio + ", 1, '', 0, '', '')"},
      {"sp_monitor_pedidos", kNinguno, ""},
      {"sp_consulta_anticipoped", kNinguno, ""},
      {"sp_nc_combofacturas", kNinguno, ""},
      {"sp_nc_productos", kNinguno, ""},
      {"sp_nc_lineas_nota", kNinguno, ""},
      {"sp_fe_totales", kNinguno, ""},
      {"sp_fe_soapresponse", kNinguno, ""},
      {"sp_fe_verhttp", kNinguno, ""},
      {"sp_fe_cude", kNinguno, ""},
      {"sp_fe_verifica", kNinguno, ""},
      {"sp_wordwrap", kNinguno, ""},
      {"sp_fe_listafe", kNinguno, ""},
      {"sp_fe_listadsop", kNinguno, ""},
      {"sp_fe_lista_cab", kNinguno, ""},
      {"sp_fe_listanom", del('7'),
       "CALL sp_fe_listanom(1, '" + anio + "/01/01', '" + anio + "/12/31', '', 0, 'T')"},
      {"sp_fe_listaprv", kNinguno, ""},
      {"sp_fe_resolucion", kNinguno, ""},
      {"sp_fe_control_consecutivo", kNinguno, ""},
      {"sp_fe_rangos_autoridad", kEmpresa, "CALL SP_FE_RANGOS_AUTORIDAD(1)"},
      {"sp_fe_genxmlappres", kNinguno, ""},
      {"sp_fe_soapresponseprv", kNinguno, ""},
      {"sp_fe_verhttp_prv", kNinguno, ""},
      {"sp_ter_integra", kNinguno, ""},
      {"sp_avanzar_comprobante", kEmpresa, "CALL SP_AVANZAR_COMPROBANTE(1, 'CG', '500000')"},
      {"sp_ventas_grurem", kNinguno, ""},
      {"sp_consulta_saldoinv", kNinguno, ""},
      {"sp_consulta_saldoinv_fecha", kNinguno, ""},
      {"sp_costo_vigente", kNinguno, ""},
      {"sp_costear_captura", kNinguno, ""},
      {"sp_consulta_cuotascredito", kNinguno, ""},
      {"sp_calcula_cuotascredito", kNinguno, ""},
      {"sp_consulta_log", kNinguno, ""},
      {"sp_monitor_produccion", del('6'),
       "CALL sp_monitor_produccion(1, " + anio + ", '', '', 'D', '" + anio + "/01/01', '" + anio +
           "/12/31', '', '', 0, 0)"},
      {"sp_consulta_mplotesdisp", kNinguno, ""},
      {"sp_proceso_fab_entprod", del('6'),
       "CALL sp_proceso_fab_entprod(1, " + anio + ", 1, '" + anio + "/03/01')"},
      {"sp_calcula_tiempomixer", kNinguno, ""},
      {"sp_presup_consulta", kNinguno, ""},
      {"sp_graba_presupuesto", del('9'), ""},
      {"sp_reporte_presup1", kNinguno, ""},
      {"sp_reporte_presupgraph", kNinguno, ""},
      {"fn_presup_lineas_sql", kNinguno, ""},
      {"sp_reporte_presupej", kNinguno, ""},
      {"sp_reporte_presupej1", kNinguno, ""},
      {"sp_reporte_presupej2", kNinguno, ""},
      {"sp_reporte_presupej3", kNinguno, ""},
      {"fn_presupej_cifras", kNinguno, ""},
      {"sp_reporte_cred_accionistas", kNinguno, ""},
      {"sp_aux_movimientos", kNinguno, ""},
      {"sp_reporte_auxcen", kNinguno, ""},
      {"sp_reporte_auxgen", kNinguno, ""},
      {"sp_reporte_auxproy", kNinguno, ""},
      {"sp_reporte_auxsuc", kNinguno, ""},
      {"sp_reporte_auxter", kNinguno, ""},
      {"sp_reporte_costosinvctb", kNinguno, ""},
      {"sp_reporte_ctbauxgen_lineas", kNinguno, ""},
      {"sp_reporte_ctbauxter_lineas", kNinguno, ""},
      {"sp_reporte_ctbcomprobantesmov", kNinguno, ""},
      {"sp_reporte_ctbcomprobantesmov_pv", kNinguno, ""},
      {"sp_reporte_ctbtotalesmov", kNinguno, ""},
      {"sp_reporte_venanexo", kNinguno, ""},
      {"sp_reporte_cred_carta1", kNinguno, ""},
      {"sp_reporte_cred_carta2", kNinguno, ""},
      {"sp_reporte_cred_carta3", kNinguno, ""},
      {"sp_reporte_cred_lineas", kNinguno, ""},
      {"sp_reporte_etiquetas_pf2", kNinguno, ""},
      {"sp_reporte_balfiscal", kNinguno, ""},
      {"sp_reporte_fabedp1", kNinguno, ""},
      {"sp_reporte_fabedp2", kNinguno, ""},
      {"sp_reporte_invdetalle", kNinguno, ""},
      {"sp_reporte_invxacumprod", kNinguno, ""},
      {"sp_reporte_invprodjuegoinv", kNinguno, ""},
      {"sp_reporte_juegoinv", kNinguno, ""},
      {"sp_reporte_mov_series", kNinguno, ""},
      {"sp_reporte_saldo_series", kNinguno, ""},
      {"sp_consulta_serie", kNinguno, ""},
      {"fn_anio_informe_inv", kNinguno, ""},
      {"sp_rep_sumas_cuentas", kNinguno, ""},
      {"sp_rep_niveles", kNinguno, ""},
      {"sp_rep_balpru", kNinguno, ""},
      {"sp_rep_balgen", kNinguno, ""},
      {"sp_rep_balpru_ter", kNinguno, ""},
      {"sp_rep_gyp", kNinguno, ""},
      {"sp_rep_trirf", kNinguno, ""},
      {"sp_rep_fin_trabajo", kNinguno, ""},
      {"fn_rep_puc_cuenta", kNinguno, ""},
      {"fn_rep_saldo", kNinguno, ""},
      {"sp_nom_lista_liq", del('7'), ""},
      {"sp_nom_liquida_proap", del('7'), ""},
      {"sp_nom_certificados1", del('7'), ""},
      {"sp_nom_liquida", del('7'),
       "CALL sp_nom_liquida(1, " + anio + ", 'Mensual', 1, '" + anio + "/01/31')"},
      {"sp_nom_liquida_prima", del('7'),
       "CALL sp_nom_liquida_prima(1, " + anio + ", 'Mensual', 1, '" + anio + "/06/30')"},
      {"fn_nom_dias", kNinguno, ""},
      {"fn_nom_parametro", kNinguno, ""},
      {"fn_nom_jornada", kNinguno, ""},
      {"sp_reporte_nom_incapacidades", del('7'), ""},
      {"sp_reporte_nom_novedades", del('7'), ""},
      {"sp_reporte_nom_listaempl1", del('7'), ""},
      {"sp_reporte_nom_liqconcdet", del('7'), ""},
      {"sp_reporte_nom_paraf1", del('7'), ""},
      {"sp_reporte_nom_paraf2", del('7'), ""},
      {"sp_reporte_nom_plapago", del('7'), ""},
      {"sp_reporte_nom_compropago", del('7'), ""},
      {"sp_reporte_nom_planilla", del('7'), ""},
      {"sp_nom_grabanovedades", del('7'),
       "CALL sp_nom_grabanovedades(1, " + anio + ", 'M', 1, 1, 1, 1, '" + anio + "/01/01', '" +
           anio + "/01/02', 0, 0, 1, 1, 'D')"},
      {"sp_nom_incapacidades", del('7'), ""},
      {"sp_nom_vacaciones", del('7'), ""},
      {"fn_nom_festivo", kNinguno, ""},
      {"fn_nom_habiles", kNinguno, ""},
      {"fn_nom_ausencias", del('7'),
       "SET @r = fn_nom_ausencias(1, 1, '" + anio + "-01-01', '" + anio + "-12-31')"},
      {"sp_nom_modliq", del('7'), ""},
      {"sp_nom_electronica", del('7'), "CALL sp_nom_electronica(1, " + anio + ", 1)"},
      {"sp_fe_genxmlnom", del('7'), ""},
      {"sp_fe_genxmlnomaj", del('7'), ""},
      {"sp_fe_genxmlnom_empleado", del('7'), ""},
      {"fn_nom_elemento_fe", kNinguno, ""},
      {"teskalfcune", kNinguno, ""},
      {"teskalfscnom", kNinguno, ""},
      {"sp_saldo_anterior_cuenta", kNinguno, ""},
      {"sp_reporte_librobanco", kNinguno, ""},
      {"sp_reporte_tescajacierre", kNinguno, ""},
      {"sp_reporte_resumbanco", kNinguno, ""},
      {"teskalf_prefijo_cuenta", kNinguno, ""},
      {"sp_reporte_ped_logistica2", kNinguno, ""},
      {"sp_reporte_ped_logistica1", kNinguno, ""},
      {"sp_reporte_ped_resumido", kNinguno, ""},
      {"sp_reporte_ped_detallado", kNinguno, ""},
      {"sp_reporte_ven_resumenfpago", kNinguno, ""},
      {"sp_reporte_venutilcom", kNinguno, ""},
      {"sp_reporte_vendetalle", kNinguno, ""},
      {"teskalf_ids_terceros", kNinguno, ""},
      {"teskalf_anio_informe", kNinguno, ""},
      {"sp_reporte_niif_balprucomp", kNinguno, ""},
      {"sp_reporte_niif_esfa", kNinguno, ""},
      {"sp_reporte_niif_pucrecl", kNinguno, ""},
      {"fn_niif_gemela", kNinguno, ""},
      {"fn_niif_codigo", kNinguno, ""},
      {"fn_niif_cortes", kNinguno, ""},
      {"sp_reporte_tesauxdoc", kNinguno, ""},
      {"sp_reporte_tessaldoc", kNinguno, ""},
      {"sp_reporte_anexos", kNinguno, ""},
      {"sp_reporte_certificados", kNinguno, ""},
      {"sp_formatos_dian", kNinguno, ""},
      {"sp_exogenos2019", kNinguno, ""},
      {"sp_reporte_ventas_fiscal", kNinguno, ""},
      {"sp_rep_fiscal", kNinguno, ""},
      {"sp_reporte_ventas_fiscal_caja", kNinguno, ""},
      {"sp_reporte_ven_vtasvendedor", kNinguno, ""},
      {"sp_reportecom_vtasmed", kNinguno, ""},
      {"sp_reporte_venutilcod", kNinguno, ""},
      {"sp_eds_consulta_importados", del('E'), ""},
      {"sp_eds_consulta_products", del('E'), ""},
      {"sp_eds_consulta_clients", del('E'), ""},
      {"sp_eds_products", del('E'), ""},
      {"sp_eds_clients", del('E'), ""},
      {"sp_eds_clients2terceros", del('E'), "CALL sp_eds_clients2terceros(900321457, 900321457)"},
      {"sp_eds_facturas", kNinguno, ""},
      {"sp_eds_facturas_fe", kNinguno, ""},
      {"sp_eds_importar_ventas", del('E'), ""},
      {"sp_consulta_saldolote", kNinguno, ""},
      {"sp_consulta_saldolotecod", kNinguno, ""},
      {"sp_proceso_ctbcierre", kNinguno, ""},
      {"sp_proceso_ctbsaldos", kNinguno, ""},
      {"sp_crea_tablas_ctb", "opción de herramientas", "CALL sp_crea_tablas_ctb(2040)"},
      {"sp_crea_tablas_inv", "opción de herramientas", "CALL sp_crea_tablas_inv(2040)"},
      {"sp_kernel_renumerar", kAdministrador,
       "CALL sp_kernel_renumerar(1, " + anio + ", 'CG', 500000)"},
      {"sp_kernel_recostear_venta", del('4'),
       "CALL sp_kernel_recostear_venta(1, 'FV', '1', '" + anio + "/03/01', 'u')"},
      {"sp_kernel_recostear", del('4'),
       "CALL sp_kernel_recostear(1, " + anio + ", '[{\"det\": 1, \"cosuni\": 1, \"total\": 1}]')"},
      {"sp_kernel_marcar_devuelto", del('5'),
       "CALL sp_kernel_marcar_devuelto(1, " + anio + ", 1, 1)"},
      {"sp_kernel_deslegalizar", del('5'), "CALL sp_kernel_deslegalizar(1, " + anio + ", 1)"},
      {"sp_kernel_quitar_registro", del('5'), "CALL sp_kernel_quitar_registro(1, " + anio + ", 1)"},
      {"sp_kernel_reversar_consignacion", del('4'),
       "CALL sp_kernel_reversar_consignacion(1, " + anio + ", 1)"},
      {"sp_kernel_cambiar_fecha_fe", del('5'),
       "CALL sp_kernel_cambiar_fecha_fe(1, 'FV', '1', '" + anio + "/03/01', 1, '" + anio +
           "/03/02')"},
      {"sp_kernel_lotes_iniciales", del('Y'),
       "CALL sp_kernel_lotes_iniciales(" + anio + ", 1, 1, 'P1', 1, 1)"},
      {"sp_kernel_series_iniciales", del('Y'),
       "CALL sp_kernel_series_iniciales(" + anio + ", 1, 1, 'P1', 1, 1)"},
      {"sp_grabar_clave_proceso", kAdministrador,
       "CALL SP_GRABAR_CLAVE_PROCESO('SQL', '$argon2id$x')"},
      {"sp_clave_proceso", del('Y'), "CALL SP_CLAVE_PROCESO(1, 'SQL')"},
      {"sp_audita_proceso", del('Y'),
       "CALL SP_AUDITA_PROCESO(1, 'SQL', 'DELETE FROM mae_terceros')"},
      {"sp_audita_resultado", kNinguno, ""},
      {"fn_derecho_herramientas", kNinguno, ""},
      {"sp_kernel_marcar_validada", del('5'), "CALL sp_kernel_marcar_validada(1, " + anio + ", 1)"},
      {"sp_kernel_estado_pedido", del('5'),
       "CALL sp_kernel_estado_pedido(1, " + anio + ", 1, '', 'Listo', NULL, NULL, NULL)"},
      {"sp_kernel_marcar_pedido", del('5'),
       "CALL sp_kernel_marcar_pedido(1, " + anio + ", 1, '', '', 'Activo', '', 'FV 1', '')"},
      {"sp_kernel_marcar_retorno", del('5'),
       "CALL sp_kernel_marcar_retorno(1, " + anio + ", 1, '', '', NULL, '[]')"},
      {"sp_kernel_cambiar_sucursal", del('Y'),
       "CALL sp_kernel_cambiar_sucursal(1, " + anio + ", 'FV', '1', '02')"},
      {"sp_kernel_cambiar_vendedor", del('Y'),
       "CALL sp_kernel_cambiar_vendedor(1, " + anio + ", 'FV', '1', 222)"},
      {"sp_kernel_reactivar", del('Y'), "CALL sp_kernel_reactivar(1, " + anio + ", 'CG', '1')"},
      {"sp_kernel_habilitar_remision", del('Y'),
       "CALL sp_kernel_habilitar_remision(1, " + anio + ", 'RM', 1)"},
      {"sp_kernel_cambiar_tercero", del('Y'),
       "CALL sp_kernel_cambiar_tercero(1, " + anio + ", 1, 2)"},
      {"sp_kernel_cambiar_producto", del('Y'),
       "CALL sp_kernel_cambiar_producto(1, " + anio + ", 'P1', 'P2')"},
      {"sp_kernel_cambiar_cuenta", del('Y'),
       "CALL sp_kernel_cambiar_cuenta(1, " + anio + ", '', '', '110505', '110510')"},
      {"sp_kernel_cambiar_fecha", del('Y'),
       "CALL sp_kernel_cambiar_fecha(1, " + anio + ", 'CG', '1', '" + anio + "-03-02')"},
      {"sp_kernel_marcar_entrega", del('4'),
       "CALL sp_kernel_marcar_entrega(1, " + anio + ", 1, 0)"},
      {"sp_kernel_sucursal_cliente", del('5'),
       "CALL sp_kernel_sucursal_cliente(1, " + anio + ", 1, 8)"},
      {"sp_kernel_liberar_factura", del('5'), "CALL sp_kernel_liberar_factura(1, 'FV', '1')"},
      {"sp_kernel_corregir_lote", del('C'),
       "CALL sp_kernel_corregir_lote(1, " + anio + ", 1, 0, 0, 1, '', NULL, NULL, 0)"},
      {"sp_kernel_corregir_serie", del('C'),
       "CALL sp_kernel_corregir_serie(1, " + anio + ", 1, 0, 0, 1, '', '', '', '', '', 0, 0)"},
      {"sp_kernel_fijar_costos", del('4'),
       "CALL sp_kernel_fijar_costos(1, " + anio + ", 1, 4000, '[]')"},
      {"sp_kernel_orden_fabricada", del('6'),
       "CALL sp_kernel_orden_fabricada(1, " + anio + ", 1, 'x', " + anio + ", 1, 2)"},
      {"sp_kernel_ajuste_fiscal", del('2'),
       "CALL sp_kernel_ajuste_fiscal(1, 0, 0, 2025, '110505', 'x', 1)"},
      {"sp_kernel_comprar_consignacion", del('4'),
       "CALL sp_kernel_comprar_consignacion(1, " + anio + ", 'CC', '1', 1, '[]')"},
      {"sp_kernel_seguir_nota", del('4'),
       "CALL sp_kernel_seguir_nota(1, " + anio + ", 1, 'x', 1, 2, 1)"},
      {"sp_kernel_legalizar_entrada", del('4'),
       "CALL sp_kernel_legalizar_entrada(1, " + anio + ", 1, 'LG', '1', 1)"},
      {"sp_kernel_mover_venta", del('4'),
       "CALL sp_kernel_mover_venta(1, " + anio + ", 1, 'LG', '1', 1, 2)"},
      {"sp_kernel_costo_venta", del('4'), "CALL sp_kernel_costo_venta(1, " + anio + ", 1, 1, 1)"},
      {"sp_kernel_causar_costo_venta", del('4'),
       "CALL sp_kernel_causar_costo_venta('{\"empresa\":1,\"anio\":" + anio +
           ",\"comprobante\":1,\"usuario\":\"u\",\"lineas\":[]}')"},
      {"sp_kernel_costos_cero_2012", del('Y'), "CALL sp_kernel_costos_cero_2012(1)"},
      {"sp_kernel_numero_orden", del('6'),
       "CALL sp_kernel_numero_orden(1, " + anio + ", 1, '125')"},
      {"sp_kernel_grabar_documento", kEmpresa, ""},
      {"sp_kernel_cambiar_documento", kEmpresa, ""},
      {"sp_kernel_anular_documento", kEmpresa,
       "CALL sp_kernel_anular_documento(2, " + anio + ", 1, 'u', NULL)"},
      {"sp_kernel_eliminar_documento", kEmpresa,
       "CALL sp_kernel_eliminar_documento(2, " + anio + ", 1)"},
      {"sp_kernel_legalizar", del('5'),
       "CALL sp_kernel_legalizar(1, " + anio + ", 1, 'FV', '1', '" + anio +
           "-03-02', 'Factura', '[{\"ano\": " + anio +
           ", \"cab\": 1, \"det\": 1, \"lot\": 0, \"cantidad\": 1}]', '[]', '')"},
      {"sp_kernel_cambiar_lineas", del('5'),
       "CALL sp_kernel_cambiar_lineas(1, " + anio +
           ", 1, 'COT', 'x', '[{\"det\": 1, \"ven\": 1}]', NULL)"},
      {"sp_kernel_pagos_pos", del('P'),
       "CALL sp_kernel_pagos_pos(1, " + anio + ", 1, '[{\"fpago\": \"Contado\"}]')"},
      {"sp_kernel_trasladar_remision", del('5'),
       "CALL sp_kernel_trasladar_remision(1, " + anio +
           ", '[{\"det\": 1, \"cod\": \"P1\", \"cantidad\": -1}]')"},
      {"sp_copia_maestro_tabla", kNinguno, ""},
      {"sp_copia_formatos_dian", kNinguno, ""},
      {"teskallenpuc", kNinguno, ""},
      {"teskalfbloqueo", kNinguno, ""},
      {"teskalfctasing", kNinguno, ""},
      {"teskalfcalfecvence", kNinguno, ""},
      {"teskalfnomter", kNinguno, ""},
      {"teskalfsplit", kNinguno, ""},
      {"teskalftoperetencion", kNinguno, ""},
      {"teskalfmensajeuvt", kNinguno, ""},
      {"teskalfvencuota", kNinguno, ""},
      {"teskalmskcod", kNinguno, ""},
      {"teskalmskcod2", kNinguno, ""},
      {"teskalfxmltexto", kNinguno, ""},
      {"teskalfxml", kNinguno, ""},
      {"teskalfcufe", kNinguno, ""},
      {"teskalfredondeo", kNinguno, ""},
      {"teskalfsumadias", kNinguno, ""},
      {"teskalf_fecha", kNinguno, ""},
  };
  std::set<std::string> granted;
  for (const auto& r :
       root.rows("SELECT LOWER(Routine_name) FROM mysql.procs_priv WHERE Host = '%' AND User = " +
                 root.quote(u_) + " AND Db = DATABASE()"))
    granted.insert(r[0]);
  std::set<std::string> listadas;
  for (const auto& f : filas) {
    EXPECT_TRUE(listadas.insert(f.rutina).second) << f.rutina << " appears twice";
    EXPECT_TRUE(granted.count(f.rutina)) << f.rutina << " is not granted";
  }
  for (const auto& g : granted) EXPECT_TRUE(listadas.count(g)) << g << " has no right listed";

  root.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox, com_fac) VALUES "
      "(1, 'CG', 'Contable', 7, 0), (2, 'CG', 'Contable', 9, 0)");
  root.rows("INSERT INTO movctb_cab_" + anio +
            " (empresa, mov_tipo, mov_num, mov_fec, mov_estado) VALUES (2, 'CG', '1', '" + anio +
            "-03-01', 'Activo')");
  // The server's accounts are every test's: only this test's are compared.
  const auto estado = [&] {
    Rows r = root.rows(
        "CHECKSUM TABLE usuarios, usu_permisos, empresas, mae_comprobantes, "
        "sys_numeracion, sys_contadores, sys_claves_proceso, movctb_bloqueo, "
        "aud_log, fe_config, fe_rangos, taller_consecutivos, movctb_cab_" +
        anio);
    const Rows cuentas = root.rows(
        "SELECT 'cuentas', MD5(GROUP_CONCAT(User, Priv ORDER BY User)) FROM mysql.global_priv "
        "WHERE User IN (" +
        root.quote(u_) + ", " + root.quote(otro_) + ", " + root.quote(a_) + ")");
    r.insert(r.end(), cuentas.begin(), cuentas.end());
    return r;
  };
  const Rows antes = estado();
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  for (const auto& f : filas) {
    if (f.derecho.empty()) continue;
    std::string llamada = f.llamada;
    if (llamada.empty()) {
      const Rows r = root.rows(
          "SELECT r.routine_type, r.routine_name, "
          "  IFNULL((SELECT GROUP_CONCAT(IF(p.parameter_mode = 'IN', 'NULL', CONCAT('@p', "
          "p.ordinal_position)) ORDER BY p.ordinal_position) "
          "     FROM information_schema.parameters p "
          "    WHERE p.specific_schema = DATABASE() AND p.specific_name = " +
          root.quote(f.rutina) +
          "      AND p.ordinal_position > 0), '') "
          "  FROM information_schema.routines r WHERE r.routine_schema = DATABASE() "
          "   AND r.routine_name = " +
          root.quote(f.rutina));
      ASSERT_EQ(r.size(), 1u) << f.rutina;
      llamada = (r[0][0] == "FUNCTION" ? "SET @r = " : "CALL ") + r[0][1] + "(" + r[0][2] + ")";
    }
    SCOPED_TRACE(std::string(f.rutina) + " (" + f.derecho + "): " + llamada);
    // A reader of secrets answers a caller without the right nothing.
    if (f.rutina == std::string("sp_clave_usuario") || f.rutina == std::string("sp_clave_empresa"))
      EXPECT_EQ(s.rows(llamada), Rows{}) << s.error();
    else
      EXPECT_NE(s.run(llamada), 0u);
    EXPECT_EQ(estado(), antes);
  }
}

// A routine that commits or rolls back work of its own refuses to run inside
// its caller's transaction (or leaves that transaction to its caller): called
// in the middle of one, the caller's row is neither committed nor rolled back
// and the caller's transaction is still open after it.
TEST_F(SesionHostil, NoRoutineEndsItsCallersTransaction) {
  Sql root(db().name());
  // What ends a transaction: its own statements and every statement the
  // server commits before and after (structure, accounts and grants, table
  // locks and maintenance), also inside a statement the routine builds.
  const std::vector<std::string> kTerminan = {"COMMIT",
                                              "ROLLBACK",
                                              "START TRANSACTION",
                                              "BEGIN WORK",
                                              "TRUNCATE",
                                              "CREATE TABLE",
                                              "CREATE OR REPLACE TABLE",
                                              "ALTER TABLE",
                                              "DROP TABLE",
                                              "RENAME TABLE",
                                              "CREATE INDEX",
                                              "DROP INDEX",
                                              "CREATE TRIGGER",
                                              "DROP TRIGGER",
                                              "CREATE VIEW",
                                              "CREATE OR REPLACE VIEW",
                                              "DROP VIEW",
                                              "CREATE USER",
                                              "ALTER USER",
                                              "DROP USER",
                                              "RENAME USER",
                                              "GRANT",
                                              "REVOKE",
                                              "SET PASSWORD",
                                              "LOCK TABLES",
                                              "UNLOCK TABLES",
                                              "FLUSH",
                                              "ANALYZE TABLE",
                                              "OPTIMIZE TABLE",
                                              "REPAIR TABLE",
                                              "LOAD DATA",
                                              "CREATE DATABASE",
                                              "DROP DATABASE"};
  // The structure and the rights of the accounts, made by the migrate and
  // the procedures above them, outside any transaction.
  const std::set<std::string> kDeLaInstalacion = {
      "sp_alterar_tablas_anio",          "sp_crear_tablas_anio",
      "sp_crear_trigger_aud_cascada",    "sp_crear_triggers_aud_maestros",
      "sp_crear_triggers_aud_tabla",     "sp_crear_triggers_auditoria",
      "sp_crear_triggers_empresa_tabla", "sp_crear_triggers_empresa_de",
      "sp_crear_triggers_numeracion",    "sp_crear_triggers_derechos",
      "sp_crear_triggers_salmes",        "sp_crear_triggers_sellos",
      "sp_crear_triggers_sellos_tabla",  "sp_crear_triggers_totmes",
      "sp_crear_trigger_linea_ctb",      "sp_derechos_cuenta"};
  // The schema's parameters read once, by its name: a subquery by routine
  // parsed every routine of the schema again for each of them.
  const Rows routines = root.rows(
      "SELECT r.routine_name, r.routine_type, r.routine_definition, IFNULL(a.llamada, '') "
      "  FROM information_schema.routines r "
      "  LEFT JOIN (SELECT p.specific_name AS nombre, GROUP_CONCAT(IF(p.parameter_mode = 'IN', "
      "                    'NULL', CONCAT('@p', p.ordinal_position)) ORDER BY p.ordinal_position) "
      "                    AS llamada "
      "               FROM information_schema.parameters p "
      "              WHERE p.specific_schema = DATABASE() AND p.ordinal_position > 0 "
      "              GROUP BY p.specific_name) a ON a.nombre = r.routine_name "
      " WHERE r.routine_schema = DATABASE()");
  int propias = 0;
  for (const auto& r : routines) {
    // The body without its comments, in capitals.
    std::string cuerpo;
    std::istringstream lineas(r[2]);
    for (std::string linea; std::getline(lineas, linea);) {
      linea = linea.substr(0, linea.find("--"));
      for (char c : linea) cuerpo += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      cuerpo += ' ';
    }
    // Whole words, the blanks between them as the routine has them; a
    // rollback to the routine's own savepoint ends nothing, nor does the
    // TRUNCATE() of numbers.
    std::string plano;
    for (char c : cuerpo)
      if (!(std::isspace(static_cast<unsigned char>(c)) && !plano.empty() && plano.back() == ' '))
        plano += std::isspace(static_cast<unsigned char>(c)) ? ' ' : c;
    const auto letra = [&](std::size_t k) {
      return k < plano.size() &&
             (std::isalnum(static_cast<unsigned char>(plano[k])) || plano[k] == '_');
    };
    bool termina = false;
    for (const std::string& palabra : kTerminan) {
      for (std::size_t i = plano.find(palabra); i != plano.npos; i = plano.find(palabra, i + 1)) {
        const std::size_t fin = i + palabra.size();
        if ((i > 0 && letra(i - 1)) || letra(fin)) continue;
        if (palabra == "ROLLBACK" && plano.compare(fin, 4, " TO ") == 0) continue;
        if (palabra == "TRUNCATE" && plano.compare(fin, 1, "(") == 0) continue;
        termina = true;
      }
    }
    if (!termina) continue;
    SCOPED_TRACE(r[0]);
    std::string nombre;
    for (char c : r[0]) nombre += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (kDeLaInstalacion.count(nombre)) {
      // The installation's, outside any transaction: no session runs it.
      EXPECT_EQ(root.value("SELECT COUNT(*) FROM mysql.procs_priv WHERE User = " + root.quote(u_) +
                           " AND Db = DATABASE() AND LOWER(Routine_name) = " + root.quote(nombre)),
                "0");
      continue;
    }
    ++propias;
    EXPECT_NE(cuerpo.find("@@IN_TRANSACTION"), cuerpo.npos);
    ASSERT_EQ(root.run("START TRANSACTION"), 0u);
    root.rows("INSERT INTO empresas (cod, rsocial) VALUES (99, 'Del llamador')");
    root.run((r[1] == "FUNCTION" ? "SET @r = " : "CALL ") + r[0] + "(" + r[3] + ")");
    EXPECT_EQ(root.value("SELECT @@in_transaction"), "1");
    EXPECT_EQ(root.value("SELECT COUNT(*) FROM empresas WHERE cod = 99"), "1");
    ASSERT_EQ(root.run("ROLLBACK"), 0u);
    EXPECT_EQ(root.value("SELECT COUNT(*) FROM empresas WHERE cod = 99"), "0");
  }
  EXPECT_GE(propias, 3);

  // The books' operations that once ran their own transactions, as a session
  // with their rights calls them: inside the caller's transaction, which they
  // leave open, the caller's row stays the caller's to roll back.
  const std::string anio = anioConTablas();
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', '5'), (1, " + root.quote(u_) + ", 'op', '4')");
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  for (const std::string& llamada :
       {"CALL sp_saldos_cuentas(1, '" + anio + "-01-01', '" + anio + "-03-31', '1', '9', 'n')",
        "CALL sp_kernel_recostear_venta(1, 'FV', '1', '" + anio + "/03/01', 'u')",
        "CALL sp_kernel_reversar_consignacion(1, " + anio + ", 1)",
        "CALL sp_kernel_cambiar_fecha_fe(1, 'FV', '1', '" + anio + "/03/01', 1, '" + anio +
            "/03/02')"}) {
    SCOPED_TRACE(llamada);
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    ASSERT_EQ(
        s.run("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (987654, 'Del llamador')"), 0u)
        << s.error();
    EXPECT_EQ(s.run(llamada), 0u) << s.error();
    EXPECT_EQ(s.value("SELECT @@in_transaction"), "1");
    ASSERT_EQ(s.run("ROLLBACK"), 0u);
    EXPECT_EQ(root.value("SELECT COUNT(*) FROM mae_terceros WHERE TER_NIT = 987654"), "0");
  }
}

// The authorised numbering ranges: a session reads them and writes none; the
// authority's copy reaches the company's only through its routine, for a user
// with the e-invoicing right in that company, and each row replaced is
// logged with that user as its author.
TEST_F(SesionHostil, TheAuthoritysRangesReachTheCompanyOnlyThroughItsRoutine) {
  Sql root(db().name());
  root.rows("DELETE FROM fe_rangos");
  root.rows("DELETE FROM fe_autoridad_rangos");
  root.rows("UPDATE empresas SET nit = 900100 + cod");
  root.rows(
      "INSERT INTO fe_autoridad_rangos (nit, ResolutionNumber, Prefix, FromNumber, ToNumber, "
      "ValidDateFrom, ValidDateTo) VALUES (900101, 'R1', 'SETP', 1, 5000, '2001-01-01', "
      "'2040-01-01'), (900102, 'R2', 'AJ', 1, 90, '2001-01-01', '2040-01-01')");
  root.rows(
      "INSERT INTO fe_rangos (empresa, ResolutionNumber, Prefix, FromNumber, ToNumber, "
      "ValidDateTo) "
      "VALUES (1, 'vieja', 'SETP', 1, 100, '2039-01-01'), (2, 'ajena', 'AJ', 1, 9, '2039-01-01')");
  root.rows("DELETE FROM aud_log");
  const auto rangos = [&] {
    return root.rows(
        "SELECT empresa, ResolutionNumber, ToNumber, ValidDateTo FROM fe_rangos ORDER BY id");
  };
  const Rows antes = rangos();
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  struct Caso {
    const char* que;
    const char* sql;
    unsigned error;
  } casos[] = {
      {"ensanchar", "UPDATE fe_rangos SET ToNumber = 999999999999, ValidDateTo = '2999-12-31'",
       kTableDenied},
      {"añadir", "INSERT INTO fe_rangos (empresa, ToNumber) VALUES (1, 999999999999)",
       kTableDenied},
      {"borrar", "DELETE FROM fe_rangos", kTableDenied},
      {"sin el derecho", "CALL SP_FE_RANGOS_AUTORIDAD(1)", kSignal},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    EXPECT_EQ(s.run(c.sql), c.error) << s.error();
    EXPECT_EQ(rangos(), antes);
  }
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', '5')");
  Sql v(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(v.connected()) << v.error();
  // The right in company 1 reaches no other company's ranges.
  EXPECT_EQ(v.run("CALL SP_FE_RANGOS_AUTORIDAD(2)"), kSignal);
  EXPECT_EQ(rangos(), antes);
  ASSERT_EQ(v.run("CALL SP_FE_RANGOS_AUTORIDAD(1)"), 0u) << v.error();
  EXPECT_EQ(rangos(), (Rows{{"2", "ajena", "9", "2039-01-01"}, {"1", "R1", "5000", "2040-01-01"}}));
  EXPECT_EQ(root.rows("SELECT usuario, empresa, evento FROM aud_log WHERE tabla = 'fe_rangos' "
                      "ORDER BY id"),
            (Rows{{u_, "1", "Eliminación"}, {u_, "1", "Adición"}}));
}

// The voucher kernel's void and delete, called by an ordinary user's own
// account: a locked month, a company the user may not enter and a type not
// granted are refused before anything changes; granted, the void stamps the
// server's clock in legal time, and the delete takes the lines and their rows.
TEST_F(SesionHostil, TheVoucherVoidAndDeleteCheckRightsAndPeriodBeforeWriting) {
  Sql root(db().name());
  ASSERT_EQ(root.run("CALL sp_crear_tablas_anio(2030)"), 0u) << root.error();
  for (const char* t : {"movctb_doc_2030", "movctb_det_2030", "movctb_cab_2030"})
    root.rows(std::string("DELETE FROM ") + t);
  // Four vouchers of 100 captured in the ledger: company 1's CD of March, of
  // locked February and of type CE, and company 2's CD of March.
  root.rows(
      "INSERT INTO movctb_cab_2030 (id, empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, "
      "mov_fec) VALUES (1, 1, 'conta', 0, 'CD', '1', '2030-03-05'), "
      "(2, 1, 'conta', 0, 'CD', '2', '2030-02-10'), (3, 1, 'conta', 0, 'CE', '1', '2030-03-05'), "
      "(4, 2, 'conta', 0, 'CD', '1', '2030-03-05')");
  root.rows(
      "INSERT INTO movctb_det_2030 (mov_id, lmov_cta, lmov_debito, lmov_credito, lmov_orden) "
      "SELECT id, '1105', 100, 0, 1 FROM movctb_cab_2030 UNION ALL "
      "SELECT id, '2205', 0, 100, 2 FROM movctb_cab_2030");
  root.rows(
      "INSERT INTO movctb_doc_2030 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num) SELECT mov_id, "
      "lmov_id, 'FC', 'A-1' FROM movctb_det_2030 WHERE lmov_orden = 1");
  root.rows("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_feb) VALUES (1, 2030, 1)");
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_com) VALUES (1, " + root.quote(u_) +
            ", 'com', 'CD'), (2, " + root.quote(u_) + ", 'com', 'CD')");
  const std::string estado =
      "SELECT c.id, c.mov_estado, (SELECT COUNT(*) FROM movctb_det_2030 d WHERE d.mov_id = c.id), "
      "(SELECT COUNT(*) FROM movctb_doc_2030 o WHERE o.mov_id = c.id) FROM movctb_cab_2030 c "
      "ORDER BY c.id";
  const Rows antes = root.rows(estado);
  ASSERT_EQ(antes.size(), 4u);

  const auto anular = [](int empresa, int id) {
    return "CALL sp_kernel_anular_comprobante(" + std::to_string(empresa) + ", 2030, " +
           std::to_string(id) + ", '', 0, '', '', 'otro')";
  };
  const auto borrar = [](int empresa, int id) {
    return "CALL sp_kernel_borrar_comprobante(" + std::to_string(empresa) + ", 2030, " +
           std::to_string(id) + ", '', 0, '', '')";
  };
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected());
  const struct {
    const char* nombre;
    int empresa, id;
    const char* mensaje;
  } casos[] = {
      {"a locked month", 1, 2, "El período 2030/02 está bloqueado"},
      {"a company the user may not enter", 2, 4,
       "Su usuario no tiene permiso para grabar comprobantes en la empresa"},
      {"a voucher type not granted", 1, 3,
       "Su usuario no tiene permiso para grabar comprobantes CE"},
      {"a year without tables", 1, 1, "Año Sin Tablas de Movimiento"},
  };
  for (const auto& c : casos)
    for (bool esBorrar : {false, true}) {
      SCOPED_TRACE(std::string(c.nombre) + (esBorrar ? " (delete)" : " (void)"));
      std::string sql = esBorrar ? borrar(c.empresa, c.id) : anular(c.empresa, c.id);
      if (std::string(c.nombre) == "a year without tables")
        sql.replace(sql.find("2030"), 4, "1990");
      ASSERT_EQ(s.run("START TRANSACTION"), 0u);
      EXPECT_NE(s.run(sql), 0u);
      EXPECT_EQ(s.error(), c.mensaje);
      ASSERT_EQ(s.run("COMMIT"), 0u);
      EXPECT_EQ(root.rows(estado), antes);
    }
  // Outside a transaction nothing could undo a failure half way: refused.
  EXPECT_EQ(s.run(anular(1, 1)), kSignal);
  EXPECT_EQ(s.error(), "El comprobante se graba dentro de una transacción");
  EXPECT_EQ(root.rows(estado), antes);

  // Granted, the void is stamped by the server's real clock in legal time,
  // whatever the session's zone and the clock it sets for itself, and the
  // delete leaves no line or row of its voucher.
  ASSERT_EQ(s.run("SET time_zone = '+09:00'"), 0u);
  ASSERT_EQ(s.run("SET timestamp = 1898910000"), 0u);  // 2030-03-05 03:00 UTC
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  ASSERT_EQ(s.run(anular(1, 1)), 0u) << s.error();
  ASSERT_EQ(s.run("COMMIT"), 0u);
  EXPECT_EQ(
      root.rows("SELECT mov_estado, ABS(TIMESTAMPDIFF(SECOND, modif_fecha, "
                "CONVERT_TZ(UTC_TIMESTAMP(), '+00:00', '-05:00'))) < 120 FROM movctb_cab_2030 "
                "WHERE id = 1"),
      (Rows{{"Anulado", "1"}}));
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  ASSERT_EQ(s.run(borrar(1, 1)), 0u) << s.error();
  ASSERT_EQ(s.run("COMMIT"), 0u);
  EXPECT_EQ(root.rows(estado), (Rows{antes[1], antes[2], antes[3]}));
}

// The voucher kernel's save, called by an ordinary user's own account: every
// refusal comes before anything is written, so a refused call leaves nothing
// even when the session commits after it; what it saves carries the type's
// number and the server's stamps in legal time.
TEST_F(SesionHostil, TheVoucherSaveChecksRightsPeriodChartAndBalanceBeforeWriting) {
  Sql root(db().name());
  ASSERT_EQ(root.run("CALL sp_crear_tablas_anio(2030)"), 0u) << root.error();
  for (const char* t : {"movctb_doc_2030", "movctb_det_2030", "movctb_cab_2030", "mae_puc"})
    root.rows(std::string("DELETE FROM ") + t);
  root.rows(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) VALUES "
      "(1, 2030, RPAD('1105', 20, '0'), 'CAJA', 'Aux'), "
      "(1, 2030, RPAD('2205', 20, '0'), 'PROVEEDORES', 'Aux'), "
      "(1, 2030, RPAD('22', 20, '0'), 'PASIVO', 'May'), "
      "(2, 2030, RPAD('1105', 20, '0'), 'CAJA', 'Aux'), "
      "(2, 2030, RPAD('2205', 20, '0'), 'PROVEEDORES', 'Aux')");
  root.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox) VALUES "
      "(1, 'CD', 'Diario', 7), (1, 'CE', 'Egreso', 3), (2, 'CD', 'Diario', 9)");
  root.rows("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_feb) VALUES (1, 2030, 1)");
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_com) VALUES (1, " + root.quote(u_) +
            ", 'com', 'CD'), (2, " + root.quote(u_) + ", 'com', 'CD')");

  // A voucher of two lines: 1105 debits `debito`, `credito` goes to 2205.
  const auto voucher = [](int empresa, const char* tipo, const char* fecha, const char* debito,
                          const char* credito, const char* cuenta = "2205") {
    const std::string linea =
        R"({"id": 0, "cuenta": "%c", "tercero": 900123456, "sucursal": "", "centro": "",
            "proyecto": "", "concepto": "Pago", "debito": "%d", "credito": "%k",
            "tiplin": "", "fpago": 0, "doc": %o, "bas": null, "bco": null})";
    const auto una = [&](const char* c, const char* d, const char* k, const char* doc) {
      std::string l = linea;
      for (const auto& [marca, valor] :
           {std::pair<std::string, std::string>{"%c", c}, {"%d", d}, {"%k", k}, {"%o", doc}})
        l.replace(l.find(marca), marca.size(), valor);
      return l;
    };
    return "CALL sp_kernel_grabar_comprobante('{\"empresa\": " + std::to_string(empresa) +
           ", \"origen\": \"conta\", \"origen_id\": 0, \"tipo\": \"" + tipo +
           "\", \"numero\": \"\", \"numerar\": 1, \"fecha\": \"" + fecha +
           "\", \"id\": 0, \"usuario\": \"otro\", \"tercero\": 900123456, \"concepto\": "
           "\"Prueba\", \"elaboro\": \"\", \"reviso\": \"\", \"aprobo\": \"\", \"token\": null, "
           "\"quitadas\": [], \"lineas\": [" +
           una("1105", debito, "0",
               R"({"tipo": "FC", "numero": "A-1", "vence": "2030-04-30", "emision": "2030-03-05"})") +
           ", " + una(cuenta, "0", credito, "null") + "]}')";
  };
  const auto escritas = [&] {
    return root.value(
        "SELECT (SELECT COUNT(*) FROM movctb_cab_2030) + (SELECT COUNT(*) FROM movctb_det_2030) "
        "+ "
        "(SELECT COUNT(*) FROM movctb_doc_2030)");
  };
  const std::string contadores =
      "SELECT empresa, com_cod, prox FROM sys_numeracion WHERE com_cod IN ('CD', 'CE') "
      "ORDER BY empresa, com_cod";
  const Rows antes = root.rows(contadores);

  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected());
  const struct {
    const char* nombre;
    std::string sql;
    const char* mensaje;
  } casos[] = {
      {"a locked month", voucher(1, "CD", "2030-02-10", "100.00", "100.00"),
       "El período 2030/02 está bloqueado"},
      {"an unbalanced voucher", voucher(1, "CD", "2030-03-05", "100.00", "90.00"),
       "El comprobante debe tener sumas iguales en Débitos y Créditos"},
      {"a company the user may not enter", voucher(2, "CD", "2030-03-05", "100.00", "100.00"),
       "Su usuario no tiene permiso para grabar comprobantes en la empresa"},
      {"a voucher type not granted", voucher(1, "CE", "2030-03-05", "100.00", "100.00"),
       "Su usuario no tiene permiso para grabar comprobantes CE"},
      {"a major account", voucher(1, "CD", "2030-03-05", "100.00", "100.00", "22"),
       "La cuenta 22 de la línea 2 no es una cuenta de movimiento del plan de cuentas de 2030"},
      {"lines that round to unequal sums", voucher(1, "CD", "2030-03-05", "100.005", "100.004"),
       "El comprobante debe tener sumas iguales en Débitos y Créditos"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    EXPECT_NE(s.run(c.sql), 0u);
    EXPECT_EQ(s.error(), c.mensaje);
    ASSERT_EQ(s.run("COMMIT"), 0u);
    EXPECT_EQ(escritas(), "0");
    EXPECT_EQ(root.rows(contadores), antes);
  }
  // Outside a transaction nothing could undo a failure half way: refused.
  EXPECT_EQ(s.run(voucher(1, "CD", "2030-03-05", "100.00", "100.00")), kSignal);
  EXPECT_EQ(s.error(), "El comprobante se graba dentro de una transacción");
  EXPECT_EQ(escritas(), "0");

  // Granted, it is numbered from the type's counter and stamped by the
  // server's real clock in legal time, whatever the session's zone and the
  // clock it sets for itself.
  ASSERT_EQ(s.run("SET time_zone = '+09:00'"), 0u);
  ASSERT_EQ(s.run("SET timestamp = 1898910000"), 0u);  // 2030-03-05 03:00 UTC
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  ASSERT_EQ(s.run(voucher(1, "CD", "2030-03-05", "100.00", "100.00")), 0u) << s.error();
  ASSERT_EQ(s.run("COMMIT"), 0u);
  EXPECT_EQ(root.rows("SELECT mov_tipo, mov_num, crea_usuario, ABS(TIMESTAMPDIFF(SECOND, "
                      "crea_fecha, CONVERT_TZ(UTC_TIMESTAMP(), '+00:00', '-05:00'))) < 120 "
                      "FROM movctb_cab_2030"),
            (Rows{{"CD", "7", u_, "1"}}));
  EXPECT_EQ(root.rows("SELECT d.lmov_orden, d.lmov_cta, d.lmov_debito, d.lmov_credito, "
                      "IFNULL(o.ldoc_num, '') FROM movctb_det_2030 d LEFT JOIN movctb_doc_2030 o "
                      "ON o.lmov_id = d.lmov_id ORDER BY d.lmov_orden"),
            (Rows{{"1", "1105", "100.00", "0.00", "A-1"}, {"2", "2205", "0.00", "100.00", ""}}));
  // An administrator holds every type.
  Sql a(db().name(), a_, "clave-a", true);
  ASSERT_EQ(a.run("START TRANSACTION"), 0u);
  EXPECT_EQ(a.run(voucher(1, "CE", "2030-03-06", "50.00", "50.00")), 0u) << a.error();
  ASSERT_EQ(a.run("COMMIT"), 0u);
  EXPECT_EQ(root.value("SELECT mov_num FROM movctb_cab_2030 WHERE mov_tipo = 'CE'"), "3");
}

// Each call of the voucher routine writes the year of its own voucher, also
// when one statement makes several calls on the connection (the routine's
// statements stay prepared between them): a voucher of 2030 saved after one
// of 2029 goes to 2030's tables, and the next of 2029 back to 2029's.
TEST_F(SesionHostil, EachVoucherSaveWritesTheYearOfItsOwnDate) {
  Sql root(db().name());
  for (const char* anio : {"2029", "2030"}) {
    ASSERT_EQ(root.run(std::string("CALL sp_crear_tablas_anio(") + anio + ")"), 0u) << root.error();
    for (const char* t : {"movctb_doc_", "movctb_det_", "movctb_cab_"})
      root.rows(std::string("DELETE FROM ") + t + anio);
    root.rows(std::string("DELETE FROM mae_puc WHERE puc_ano = ") + anio);
    root.rows(std::string("INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) VALUES "
                          "(1, ") +
              anio + ", RPAD('1105', 20, '0'), 'CAJA', 'Aux'), (1, " + anio +
              ", RPAD('2205', 20, '0'), 'PROVEEDORES', 'Aux')");
  }
  const auto comprobante = [](const std::string& numero, const std::string& fecha) {
    return grabarComprobanteSql(
        "\"numero\": \"" + numero + "\", \"fecha\": \"" + fecha +
            "\", \"id\": 0, \"usuario\": \"x\"",
        {lineaJson(0, "1105", "10.00", "0"), lineaJson(0, "2205", "0", "10.00")});
  };
  root.rows("DROP PROCEDURE IF EXISTS tmp_tres_anios");
  root.rows("CREATE PROCEDURE tmp_tres_anios() BEGIN " + comprobante("1", "2029-05-02") + "; " +
            comprobante("2", "2030-05-02") + "; " + comprobante("3", "2029-06-02") + "; END");
  ASSERT_EQ(root.run("START TRANSACTION"), 0u);
  EXPECT_EQ(root.run("CALL tmp_tres_anios()"), 0u) << root.error();
  ASSERT_EQ(root.run("COMMIT"), 0u);
  root.rows("DROP PROCEDURE tmp_tres_anios");
  for (const auto& [anio, esperado] :
       {std::pair<std::string, Rows>{"2029", {{"1", "2029-05-02", "2"}, {"3", "2029-06-02", "2"}}},
        {"2030", {{"2", "2030-05-02", "2"}}}})
    EXPECT_EQ(root.rows("SELECT c.mov_num, c.mov_fec, COUNT(d.lmov_id) FROM movctb_cab_" + anio +
                        " c LEFT JOIN movctb_det_" + anio +
                        " d ON d.mov_id = c.id GROUP BY c.id ORDER BY c.mov_num"),
              esperado)
        << anio;
}

// The voucher books, as the schema lists them (every year's headers, lines
// and their side rows, the monthly totals, the period locks, the fiscal
// adjustments), are only read by a session, a user's or an administrator's:
// every INSERT, UPDATE and DELETE is refused and changes nothing; the
// kernel's routines write them.
TEST_F(SesionHostil, TheVoucherBooksAreOnlyReadBySessions) {
  Sql root(db().name());
  ASSERT_EQ(root.run("CALL sp_crear_tablas_anio(2030)"), 0u) << root.error();
  for (const char* t : {"movctb_doc_2030", "movctb_bas_2030", "movctb_bco_2030", "movctb_det_2030",
                        "movctb_cab_2030"})
    root.rows(std::string("DELETE FROM ") + t);
  // One voucher with a line of each kind of detail, so each table has a row.
  root.rows(
      "INSERT INTO movctb_cab_2030 (id, empresa, mov_origen, mov_tipo, mov_num, mov_fec) "
      "VALUES (1, 1, 'conta', 'CD', '1', '2030-03-05')");
  root.rows(
      "INSERT INTO movctb_det_2030 (lmov_id, mov_id, lmov_cta, lmov_debito, lmov_credito, "
      "lmov_orden) VALUES (1, 1, '1105', 100, 0, 1), (2, 1, '2205', 0, 100, 2)");
  root.rows(
      "INSERT INTO movctb_doc_2030 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num) VALUES (1, 1, 'FC', "
      "'A-1')");
  root.rows(
      "INSERT INTO movctb_bas_2030 (mov_id, lmov_id, lbas_base, lbas_por) VALUES (1, 2, 100, 1)");
  root.rows(
      "INSERT INTO movctb_bco_2030 (mov_id, lmov_id, lbco_tipo, lbco_num) VALUES (1, 1, 'CH', "
      "'9')");

  std::vector<std::pair<std::string, std::string>> libros;  // table, a column of it
  for (const auto& r :
       root.rows("SELECT t.table_name, (SELECT c.column_name FROM information_schema.columns c "
                 "WHERE c.table_schema = t.table_schema AND c.table_name = t.table_name "
                 "ORDER BY c.ordinal_position LIMIT 1) FROM information_schema.tables t "
                 "WHERE t.table_schema = DATABASE() AND t.table_type = 'BASE TABLE' "
                 "AND t.table_name LIKE 'movctb\\_%' ORDER BY t.table_name"))
    libros.emplace_back(r[0], r[1]);
  const std::set<std::string> anio{"movctb_cab_2030", "movctb_det_2030", "movctb_doc_2030",
                                   "movctb_bas_2030", "movctb_bco_2030", "movctb_totmes_2030"};
  std::size_t vistas = 0;
  for (const auto& [t, c] : libros) vistas += anio.count(t);
  ASSERT_EQ(vistas, anio.size());
  const auto sumas = [&] {
    std::vector<Rows> v;
    for (const auto& [t, c] : libros) v.push_back(root.rows("CHECKSUM TABLE " + t));
    return v;
  };
  const std::vector<Rows> antes = sumas();

  for (const auto& [id, clave] :
       {std::pair<std::string, const char*>{u_, "clave-u"}, {a_, "clave-a"}}) {
    Sql s(db().name(), id, clave, true);
    ASSERT_TRUE(s.connected()) << s.error();
    for (const auto& [t, c] : libros) {
      EXPECT_EQ(s.value("SELECT COUNT(*) >= 0 FROM " + t), "1") << id << " " << t;
      for (const std::string& sql :
           {"INSERT INTO " + t + " () VALUES ()", "UPDATE " + t + " SET " + c + " = " + c,
            "DELETE FROM " + t, "REPLACE INTO " + t + " SELECT * FROM " + t})
        EXPECT_EQ(s.run(sql), kTableDenied) << id << ": " << sql;
    }
  }
  EXPECT_EQ(sumas(), antes);
}

// The image bank's own database: a user reads every picture and category and
// stores a picture and its category link (the masters, the orders), and
// changes or deletes none, nor makes a category.
TEST_F(SesionHostil, TheImageBankIsReadAndAddedToOnly) {
  Sql root(db().imageBank());
  root.rows("INSERT INTO bco_img (img_nom, img_datos) VALUES ('ajena.png', 'x')");
  for (const auto& [id, clave] :
       std::vector<std::pair<std::string, std::string>>{{u_, "clave-u"}, {a_, "clave-a"}}) {
    SCOPED_TRACE(id);
    Sql s(db().imageBank(), id, clave, true);
    ASSERT_TRUE(s.connected()) << s.error();
    EXPECT_EQ(s.value("SELECT COUNT(*) FROM bco_img WHERE img_nom = 'ajena.png'"), "1");
    EXPECT_EQ(s.value("SELECT COUNT(*) FROM bco_cat WHERE cat_nom = 'Empresa'"), "1");
    EXPECT_EQ(s.run("INSERT INTO bco_img (img_nom, img_datos) VALUES ('propia.png', 'y')"), 0u)
        << s.error();
    EXPECT_EQ(s.run("INSERT INTO bco_rel_catimg (rel_img, rel_cat) SELECT LAST_INSERT_ID(), id "
                    "FROM bco_cat WHERE cat_nom = 'Empresa'"),
              0u)
        << s.error();
    for (const char* sql :
         {"UPDATE bco_img SET img_datos = 'z'", "DELETE FROM bco_img", "DELETE FROM bco_rel_catimg",
          "INSERT INTO bco_cat (cat_nom) VALUES ('x')", "UPDATE bco_cat SET cat_nom = 'x'"})
      EXPECT_EQ(s.run(sql), kTableDenied) << sql;
  }
  EXPECT_EQ(root.value("SELECT COUNT(*) FROM bco_img"), "3");
  EXPECT_EQ(root.value("SELECT COUNT(*) FROM bco_rel_catimg"), "2");
  root.rows("DELETE FROM bco_img");
}

// The origin a voucher carries asks its own right, from an ordinary user's
// session (the company, one voucher type granted): a hand capture or the
// samples' document the type's, a module's posting that module's option,
// the year-end closing and its opening balances (which pass a locked month)
// the tools' option only, and an origin outside the list, blank included,
// no one's. Each refusal leaves the books as they were after a commit.
TEST_F(SesionHostil, AVoucherOriginAsksItsOwnRight) {
  Sql root(db().name());
  ASSERT_EQ(root.run("CALL sp_crear_tablas_anio(2030)"), 0u) << root.error();
  for (const char* t : {"movctb_doc_2030", "movctb_det_2030", "movctb_cab_2030"})
    root.rows(std::string("DELETE FROM ") + t);
  root.rows("DELETE FROM mae_puc WHERE puc_ano = 2030");
  root.rows(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) VALUES "
      "(1, 2030, RPAD('1105', 20, '0'), 'CAJA', 'Aux'), "
      "(1, 2030, RPAD('2205', 20, '0'), 'PROVEEDORES', 'Aux')");
  root.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox) VALUES "
      "(1, 'CV', 'Varios', 20), (1, 'CX', 'Otro', 30)");
  root.rows("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_mar) VALUES (1, 2030, 1)");
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_com) VALUES (1, " + root.quote(u_) +
            ", 'com', 'CV')");
  // A closing and an opening voucher of locked March, as the closing left them.
  root.rows(
      "INSERT INTO movctb_cab_2030 (id, empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, "
      "mov_fec) VALUES (9, 1, 'cierr', 0, 'CV', '5', '2030-03-12'), "
      "(10, 1, 'saldo', 0, 'CV', '6', '2030-03-12')");
  root.rows(
      "INSERT INTO movctb_det_2030 (mov_id, lmov_cta, lmov_debito, lmov_credito, lmov_orden) "
      "SELECT id, '1105', 100, 0, 1 FROM movctb_cab_2030 UNION ALL "
      "SELECT id, '2205', 0, 100, 2 FROM movctb_cab_2030");
  const std::string estado =
      "SELECT c.id, c.mov_origen, c.mov_tipo, c.mov_num, c.mov_fec, c.mov_estado, (SELECT "
      "GROUP_CONCAT(CONCAT(d.lmov_cta, d.lmov_debito) ORDER BY d.lmov_id) FROM movctb_det_2030 d "
      "WHERE d.mov_id = c.id) FROM movctb_cab_2030 c ORDER BY c.id";
  const Rows antes = root.rows(estado);
  ASSERT_EQ(antes.size(), 2u);

  const auto grabar = [](int id, const char* origen, const char* tipo, const char* fecha) {
    return std::string("CALL sp_kernel_grabar_comprobante('{\"empresa\": 1, \"origen\": \"") +
           origen + "\", \"origen_id\": 0, \"tipo\": \"" + tipo + "\", \"numero\": \"" +
           (id ? "5" : "") + "\", \"numerar\": " + (id ? "0" : "1") + ", \"fecha\": \"" + fecha +
           "\", \"id\": " + std::to_string(id) +
           ", \"fecha_original\": \"2030-03-12\", \"usuario\": \"u\", \"tercero\": 0, "
           "\"concepto\": \"\", \"elaboro\": \"\", \"reviso\": \"\", \"aprobo\": \"\", "
           "\"token\": null, \"quitadas\": [], \"lineas\": [" +
           lineaJson(0, "1105", "70.00", "0") + ", " + lineaJson(0, "2205", "0", "70.00") + "]}')";
  };
  const char* sinCV = "Su usuario no tiene permiso para grabar comprobantes CV";
  const struct {
    const char* que;
    std::string sql;
    const char* mensaje;
  } casos[] = {
      {"a closing voucher in locked March", grabar(0, "cierr", "CV", "2030-03-12"), sinCV},
      {"an opening voucher in open April", grabar(0, "saldo", "CV", "2030-04-01"), sinCV},
      {"an origin of no module", grabar(0, "zzz", "CX", "2030-04-01"),
       "Su usuario no tiene permiso para grabar comprobantes CX"},
      {"an origin of no module, of the type held", grabar(0, "zzz", "CV", "2030-04-01"), sinCV},
      {"a blank origin", grabar(0, "", "CV", "2030-04-01"), sinCV},
      {"the closing voucher changed", grabar(9, "cierr", "CV", "2030-03-12"), sinCV},
      {"the closing voucher voided",
       "CALL sp_kernel_anular_comprobante(1, 2030, 9, 'cierr', 0, "
       "'CV', '5', 'u')",
       sinCV},
      {"the opening voucher deleted",
       "CALL sp_kernel_borrar_comprobante(1, 2030, 10, 'saldo', 0, 'CV', '6')", sinCV},
  };
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    EXPECT_EQ(s.run(c.sql), kSignal) << s.error();
    EXPECT_EQ(s.error(), c.mensaje);
    ASSERT_EQ(s.run("COMMIT"), 0u);
    EXPECT_EQ(root.rows(estado), antes);
  }

  // The type held saves a hand capture and the samples' document; the tools'
  // option saves the closing into locked March.
  for (const char* origen : {"conta", "mue"}) {
    SCOPED_TRACE(origen);
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    EXPECT_EQ(s.run(grabar(0, origen, "CV", "2030-04-02")), 0u) << s.error();
    ASSERT_EQ(s.run("COMMIT"), 0u);
  }
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', 'Y')");
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(s.run(grabar(0, "cierr", "CV", "2030-03-31")), 0u) << s.error();
  ASSERT_EQ(s.run("COMMIT"), 0u);
  EXPECT_EQ(root.rows("SELECT mov_origen, mov_num, mov_fec FROM movctb_cab_2030 WHERE id NOT IN "
                      "(9, 10) ORDER BY id"),
            (Rows{{"conta", "20", "2030-04-02"},
                  {"mue", "21", "2030-04-02"},
                  {"cierr", "22", "2030-03-31"}}));
}

// A stored voucher keeps its number: a change asking for the counter's
// (`"numerar":1`, no number) is refused, so the counter and the number the
// voucher carries never part; and no save stores a voucher without a number.
// Before, the change took number 5 and left the counter at 5, and every
// later numbered save of the type was refused for good.
TEST_F(SesionHostil, AStoredVoucherKeepsItsNumberAndEveryVoucherHasOne) {
  Sql root(db().name());
  ASSERT_EQ(root.run("CALL sp_crear_tablas_anio(2030)"), 0u) << root.error();
  for (const char* t : {"movctb_doc_2030", "movctb_det_2030", "movctb_cab_2030"})
    root.rows(std::string("DELETE FROM ") + t);
  root.rows("DELETE FROM mae_puc WHERE puc_ano = 2030");
  root.rows(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) VALUES "
      "(1, 2030, RPAD('1105', 20, '0'), 'CAJA', 'Aux'), "
      "(1, 2030, RPAD('2205', 20, '0'), 'PROVEEDORES', 'Aux')");
  root.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox) VALUES "
      "(1, 'CX', 'Otro', 4)");
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_com) VALUES (1, " + root.quote(u_) +
            ", 'com', 'CX')");
  const auto grabar = [](const std::string& id, const char* numero, int numerar) {
    return std::string(
               "CALL sp_kernel_grabar_comprobante('{\"empresa\": 1, \"origen\": \"conta\", "
               "\"origen_id\": 0, \"tipo\": \"CX\", \"numero\": \"") +
           numero + "\", \"numerar\": " + std::to_string(numerar) +
           ", \"fecha\": \"2030-04-20\", \"id\": " + id +
           ", \"fecha_original\": \"2030-04-20\", \"usuario\": \"u\", \"tercero\": 0, "
           "\"concepto\": \"\", \"elaboro\": \"\", \"reviso\": \"\", \"aprobo\": \"\", "
           "\"token\": null, \"quitadas\": [], \"lineas\": [" +
           lineaJson(0, "1105", "70.00", "0") + ", " + lineaJson(0, "2205", "0", "70.00") + "]}')";
  };
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  ASSERT_EQ(s.run(grabar("0", "", 1)), 0u) << s.error();
  ASSERT_EQ(s.run("COMMIT"), 0u);
  const std::string id = root.value("SELECT id FROM movctb_cab_2030 WHERE mov_num = '4'");
  ASSERT_FALSE(id.empty());
  const std::string estado =
      "SELECT c.id, c.mov_num, (SELECT COUNT(*) FROM movctb_det_2030 d WHERE d.mov_id = c.id), "
      "(SELECT prox FROM sys_numeracion WHERE empresa = 1 AND com_cod = 'CX') "
      "FROM movctb_cab_2030 c ORDER BY c.id";
  const Rows antes = root.rows(estado);
  ASSERT_EQ(antes, (Rows{{id, "4", "2", "5"}}));

  const char* sinNumero = "Debe dar un número de comprobante";
  const struct {
    const char* que;
    std::string sql;
    const char* mensaje;
  } casos[] = {
      {"a change numbered again", grabar(id, "", 1),
       "Un comprobante grabado conserva su número: no se numera de nuevo"},
      {"a change left without a number", grabar(id, "", 0), sinNumero},
      {"a change left with a blank number", grabar(id, "  ", 0), sinNumero},
      {"a new voucher without a number", grabar("0", "", 0), sinNumero},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    EXPECT_EQ(s.run(c.sql), kSignal) << s.error();
    EXPECT_EQ(s.error(), c.mensaje);
    ASSERT_EQ(s.run("COMMIT"), 0u);
    EXPECT_EQ(root.rows(estado), antes);
  }
  // The change that keeps its number, and the next numbered save, go through.
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(s.run(grabar(id, "4", 0)), 0u) << s.error();
  EXPECT_EQ(s.run(grabar("0", "", 1)), 0u) << s.error();
  ASSERT_EQ(s.run("COMMIT"), 0u);
  EXPECT_EQ(root.value("SELECT GROUP_CONCAT(mov_num ORDER BY id) FROM movctb_cab_2030"), "4,5");
}

// Every figure, id and mark the kernels take is a plain number whatever its
// JSON type: a JSON number 1e3, read by a cast or a JSON_TABLE column of a
// number type, was stored as 1000 where the text "1e3" was refused. From an
// ordinary user's session, voucher and document alike; nothing is written.
TEST_F(SesionHostil, EveryNumberTheKernelsTakeIsAPlainNumberWhateverItsJsonType) {
  Sql root(db().name());
  ASSERT_EQ(root.run("CALL sp_crear_tablas_anio(2030)"), 0u) << root.error();
  for (const char* t : {"movctb_doc_2030", "movctb_det_2030", "movctb_cab_2030"})
    root.rows(std::string("DELETE FROM ") + t);
  root.rows("DELETE FROM mae_puc WHERE puc_ano = 2030");
  root.rows(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) VALUES "
      "(1, 2030, RPAD('1105', 20, '0'), 'CAJA', 'Aux'), "
      "(1, 2030, RPAD('2205', 20, '0'), 'PROVEEDORES', 'Aux')");
  root.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox) VALUES "
      "(1, 'CX', 'Otro', 4)");
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_com) VALUES (1, " + root.quote(u_) +
            ", 'com', 'CX')");
  entradas(u_);
  // A voucher whose header key `campo` is given as the attack gives it, and
  // its first line's text `de` as `a`.
  const auto voucher = [](const std::string& campo, const std::string& de = "",
                          const std::string& a = "") {
    std::string l = lineaJson(0, "1105", "1000", "0");
    if (!de.empty()) l.replace(l.find(de), de.size(), a);
    return "CALL sp_kernel_grabar_comprobante('{\"empresa\": 1, \"origen\": \"conta\", " +
           (campo.empty() ? std::string("\"origen_id\": 0") : campo) +
           ", \"tipo\": \"CX\", \"numero\": \"\", \"numerar\": 1, \"fecha\": \"2030-04-20\", "
           "\"id\": 0, \"usuario\": \"u\", \"tercero\": 0, \"concepto\": \"\", \"elaboro\": \"\", "
           "\"reviso\": \"\", \"aprobo\": \"\", \"token\": null, \"quitadas\": [], \"lineas\": [" +
           l + ", " + lineaJson(0, "2205", "0", "1000") + "]}')";
  };
  const std::string anio = anioConTablas(), cab = "movinv_cab_" + anio;
  const auto documento = [&](const std::string& de, const std::string& a) {
    std::string d = factura("77", anio);
    d.replace(d.find(de), de.size(), a);
    return "CALL sp_kernel_grabar_documento('" + d + "', @cab)";
  };
  const struct {
    const char* que;
    std::string sql;
    const char* mensaje;
  } casos[] = {
      {"a voucher's origin id 1e3", voucher("\"origen_id\": 1e3"), "El comprobante no es válido"},
      {"a voucher's debit 1e3", voucher("", "\"debito\": \"1000\"", "\"debito\": 1e3"),
       "El valor de Débito de la línea 1 no es un número válido"},
      {"a voucher line's payment means 1e1", voucher("", "\"fpago\": 0", "\"fpago\": 1e1"),
       "El valor de Forma de pago de la línea 1 no es un número válido"},
      {"a voucher line's id 0e0", voucher("", "{\"id\": 0", "{\"id\": 0e0"),
       "El valor de Línea de la línea 1 no es un número válido"},
      {"a document header's exchange rate 1e3",
       documento("\"cabeza\":{}", "\"cabeza\":{\"cab_trm\":1e3}"),
       "El valor de cab_trm del documento no es un número válido"},
      {"a document line's weight \"1e3\"", documento("\"c\":{}", "\"c\":{\"det_peso\":\"1e3\"}"),
       "El valor de det_peso de la línea 1 no es un número válido"},
      {"a document line's warehouse 1e0", documento("\"bod\":1", "\"bod\":1e0"),
       "Un valor de la línea 1 no es un número válido"},
  };
  const std::string escritas =
      "SELECT (SELECT COUNT(*) FROM movctb_cab_2030) + (SELECT COUNT(*) FROM " + cab +
      " WHERE cab_tip = 'FV' AND cab_num = '77')";
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    EXPECT_EQ(s.run(c.sql), kSignal) << s.error();
    EXPECT_EQ(s.error(), c.mensaje);
    ASSERT_EQ(s.run("COMMIT"), 0u);
    EXPECT_EQ(root.value(escritas), "0");
  }
  // Plain numbers, as text or as JSON numbers, are saved.
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(s.run(voucher("\"origen_id\": 12", "\"fpago\": 0", "\"fpago\": 10")), 0u) << s.error();
  EXPECT_EQ(s.run(documento("\"c\":{}", "\"c\":{\"det_peso\":2.5}")), 0u) << s.error();
  ASSERT_EQ(s.run("ROLLBACK"), 0u);
}

// The state and the marks of a stored document are its named operations':
// the generic change (the order's and the quotation's) neither revives a
// voided invoice, nor voids one without the void's steps, nor sets what the
// legalisation, the order's steps, the customer's branch, the validated flag,
// the costs or the save's token write. A sales user commits after each
// refusal and finds the invoices as they were; the change of what a change
// takes still goes through.
TEST_F(SesionHostil, ADocumentChangeNeitherVoidsRevivesNorMarksIt) {
  Sql root(db().name());
  const std::string anio = anioConTablas(), cab = "movinv_cab_" + anio;
  root.rows("DELETE FROM " + cab + " WHERE empresa = 1 AND cab_tip = 'FV'");
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', '51')");
  root.rows("UPDATE mae_comprobantes SET com_fac = 1 WHERE com_cod = 'FV'");
  root.rows("INSERT INTO " + cab +
            " (empresa, cab_tip, cab_num, cab_fec, cab_estado, cab_comenta) VALUES "
            "(1, 'FV', '2', '" +
            anio + "-04-03', 'Anulado', 'anulada'), (1, 'FV', '3', '" + anio +
            "-04-03', 'Activo', 'activa')");
  const std::string anulada = root.value("SELECT cab_id FROM " + cab + " WHERE cab_num = '2'");
  const std::string activa = root.value("SELECT cab_id FROM " + cab + " WHERE cab_num = '3'");
  const auto cambio = [&](const std::string& id, const std::string& cabeza) {
    return "CALL sp_kernel_cambiar_documento('{\"empresa\":1,\"fecha\":\"" + anio +
           "-04-03\",\"usuario\":\"u\",\"cab_id\":" + id + ",\"cabeza\":{" + cabeza +
           "},\"quitadas\":[],\"lineas\":[],\"series\":[],\"lotes\":[],\"laterales\":[]}')";
  };
  const std::string estado =
      "SELECT cab_id, cab_estado, cab_estado_fab, cab_leg_tip, cab_leg_num, cab_num_fac, "
      "cab_num_rem, cab_ctrl_doc, cab_ctrl_num, cab_nit_suc, cab_bod2, cab_forma_pago, cab_trm, "
      "IFNULL(cab_token, '-'), cab_comenta FROM " +
      cab + " WHERE empresa = 1 ORDER BY cab_id";
  const Rows antes = root.rows(estado);
  const struct {
    const char* que;
    std::string sql;
  } casos[] = {
      {"a voided invoice revived", cambio(anulada, R"("cab_estado":"Activo")")},
      {"an invoice voided without the void's steps", cambio(activa, R"("cab_estado":"Anulado")")},
      {"its state repeated", cambio(activa, R"("cab_comenta":"x","cab_estado":"Activo")")},
      {"an order's step", cambio(activa, R"("cab_estado_fab":"Fabricado")")},
      {"the legalising document", cambio(activa, R"("cab_leg_tip":"RM","cab_leg_num":"9")")},
      {"the invoice of a delivery note", cambio(activa, R"("cab_num_fac":"FV    9")")},
      {"the delivery note of an order", cambio(activa, R"("cab_num_rem":"RM    9")")},
      {"the control document", cambio(activa, R"("cab_ctrl_doc":"PD","cab_ctrl_num":"4")")},
      {"the customer's branch", cambio(activa, R"("cab_nit_suc":7)")},
      {"the validated flag", cambio(activa, R"("cab_bod2":1)")},
      {"the production's payment text", cambio(activa, R"("cab_forma_pago":"Fabrica")")},
      {"the costs' exchange rate", cambio(activa, R"("cab_trm":4000)")},
      {"the save's token", cambio(activa, R"("cab_token":"otro")")},
  };
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    EXPECT_EQ(s.run(c.sql), kSignal) << s.error();
    EXPECT_EQ(s.error(), "El estado y las marcas de un documento grabado no cambian con su cambio");
    ASSERT_EQ(s.run("COMMIT"), 0u);
    EXPECT_EQ(root.rows(estado), antes);
  }
  // What an order's or a quotation's change sends still changes.
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(s.run(cambio(activa, R"("cab_tip":"FV","cab_comenta":"cambiada","cab_ctrl_ven":")" +
                                     anio + R"(-04-30")")),
            0u)
      << s.error();
  ASSERT_EQ(s.run("COMMIT"), 0u);
  EXPECT_EQ(root.rows("SELECT cab_estado, cab_comenta, cab_ctrl_ven FROM " + cab +
                      " WHERE cab_id = " + activa),
            (Rows{{"Activo", "cambiada", anio + "-04-30"}}));
}

// An electronic invoice the authority accepted is final: the sales user's
// void is refused (the authority's way to undo it is a credit note, which
// the message names), and so is any change of it through the generic
// change, its customer and comment among them; an invoice whose record the
// authority has not accepted is still voided. The user commits after each
// refusal and finds the invoice, its record and its lines as they were.
TEST_F(SesionHostil, AnAcceptedElectronicInvoiceIsNeitherVoidedNorChanged) {
  Sql root(db().name());
  const std::string anio = anioConTablas(), cab = "movinv_cab_" + anio;
  root.rows("DELETE FROM " + cab + " WHERE empresa = 1 AND cab_tip = 'FV'");
  root.rows("DELETE FROM movinv_cab_fe");
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', '51')");
  root.rows("UPDATE mae_comprobantes SET com_fac = 1 WHERE com_cod = 'FV'");
  root.rows("INSERT INTO " + cab +
            " (empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_comenta) VALUES "
            "(1, 'FV', '3', '" +
            anio + "-04-03', 900, 'aceptada'), (1, 'FV', '4', '" + anio +
            "-04-03', 900, 'pendiente'), (1, 'FV', '5', '" + anio + "-04-03', 900, 'final')");
  const auto id = [&](const char* n) {
    return root.value("SELECT cab_id FROM " + cab + " WHERE empresa = 1 AND cab_num = '" + n + "'");
  };
  const std::string aceptada = id("3"), pendiente = id("4"), final = id("5");
  root.rows("INSERT INTO movinv_det_" + anio +
            " (cab_id, det_cod, det_bod, det_cantidad) VALUES (" + aceptada + ", 'P1', 1, 1)");
  const std::string linea =
      root.value("SELECT det_id FROM movinv_det_" + anio + " WHERE cab_id = " + aceptada);
  // Accepted by the authority's answer (fe_dian_ok) or by its final query
  // (fe_final); a record not yet sent; a payroll record and a support
  // document's that name the same header id of other tables.
  root.rows(
      "INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_origen, fe_dian_ok, fe_final) "
      "VALUES (1, " +
      anio + ", " + aceptada + ", 'inv', 1, ''), (1, " + anio + ", " + final +
      ", 'inv', 0, 'true'), (1, " + anio + ", " + pendiente + ", 'inv', 0, ''), (1, " + anio +
      ", " + pendiente + ", 'nom', 1, 'true'), (1, " + anio + ", " + pendiente +
      ", 'tes', 1, 'true')");
  const auto cambio = [&](const std::string& cabId, const std::string& cabeza,
                          const std::string& quitadas = "") {
    return "CALL sp_kernel_cambiar_documento('{\"empresa\":1,\"fecha\":\"" + anio +
           "-04-03\",\"usuario\":\"u\",\"cab_id\":" + cabId + ",\"cabeza\":{" + cabeza +
           "},\"quitadas\":[" + quitadas +
           "],\"lineas\":[],\"series\":[],\"lotes\":[],\"laterales\":[]}')";
  };
  const auto anular = [&](const std::string& cabId) {
    return "CALL sp_kernel_anular_documento(1, " + anio + ", " + cabId + ", 'u', NULL)";
  };
  const std::string estado =
      "SELECT c.cab_id, c.cab_estado, c.cab_nit, c.cab_comenta, (SELECT COUNT(*) FROM "
      "movinv_det_" +
      anio +
      " d WHERE d.cab_id = c.cab_id), (SELECT COUNT(*) FROM movinv_cab_fe f WHERE f.cab_id "
      "= c.cab_id) FROM " +
      cab + " c WHERE c.empresa = 1 ORDER BY c.cab_id";
  const Rows antes = root.rows(estado);
  const char* noAnula =
      "El comprobante electrónico ya fue validado y aceptado por la DIAN; no se puede anular. "
      "Anúlelo con una nota crédito.";
  const char* noCambia =
      "El comprobante electrónico ya fue validado y aceptado por la DIAN; no se puede cambiar. "
      "Corríjalo con una nota crédito o débito.";
  const struct {
    const char* que;
    std::string sql;
    const char* mensaje;
  } casos[] = {
      {"voided once the authority answered", anular(aceptada), noAnula},
      {"voided once the final query said so", anular(final), noAnula},
      {"its customer", cambio(aceptada, R"("cab_nit":"555")"), noCambia},
      {"its comment", cambio(aceptada, R"("cab_comenta":"otra")"), noCambia},
      {"a line taken off", cambio(aceptada, "", linea), noCambia},
      {"finally accepted, its customer", cambio(final, R"("cab_nit":"555")"), noCambia},
  };
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    EXPECT_EQ(s.run(c.sql), kSignal) << s.error();
    EXPECT_EQ(s.error(), c.mensaje);
    ASSERT_EQ(s.run("COMMIT"), 0u);
    EXPECT_EQ(root.rows(estado), antes);
  }
  // Its record not yet accepted (the other kinds' records of the same id are
  // not its own): changed, then voided.
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(s.run(cambio(pendiente, R"("cab_comenta":"corregida")")), 0u) << s.error();
  EXPECT_EQ(s.rows(anular(pendiente)), (Rows{{"1"}})) << s.error();
  ASSERT_EQ(s.run("COMMIT"), 0u);
  EXPECT_EQ(
      root.rows("SELECT cab_estado, cab_comenta FROM " + cab + " WHERE cab_id = " + pendiente),
      (Rows{{"Anulado", "corregida"}}));
}

// A sales document has one electronic record, written for one who signs the
// company's electronic documents, for a header of that company, an invoice or
// a note in force (a stock entry and a voided invoice have none): neither the
// signer's second record of an accepted invoice nor a stock user's record
// (no signing right) is written, nor a record of a header the company lacks,
// nor a payroll record without the payroll right. Each refusal is committed
// and leaves the records as they were; the signer's one record of an
// invoice without one is written, and a second of it is refused.
TEST_F(SesionHostil, ADocumentHasOneElectronicRecordWrittenByItsSigner) {
  Sql root(db().name());
  const std::string anio = anioConTablas(), cab = "movinv_cab_" + anio;
  root.rows("DELETE FROM " + cab + " WHERE cab_tip = 'FV'");
  root.rows("DELETE FROM movinv_cab_fe");
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', '51'), (1, " + root.quote(otro_) + ", 'emp', ''), (1, " +
            root.quote(otro_) + ", 'op', '43')");
  root.rows("UPDATE mae_comprobantes SET com_fac = 1 WHERE com_cod = 'FV'");
  root.rows("INSERT INTO mae_comprobantes (empresa, com_cod, com_nom) VALUES (1, 'EA', 'Entrada')");
  root.rows("DELETE FROM " + cab + " WHERE cab_tip = 'EA'");
  root.rows("INSERT INTO " + cab +
            " (empresa, cab_tip, cab_num, cab_fec, cab_estado) VALUES (1, 'FV', '3', '" + anio +
            "-04-03', 'Activo'), (1, 'FV', '4', '" + anio + "-04-03', 'Activo'), (2, 'FV', '8', '" +
            anio + "-04-03', 'Activo'), (1, 'EA', 'E5', '" + anio +
            "-04-03', 'Activo'), (1, 'FV', '6', '" + anio + "-04-03', 'Anulado')");
  const auto id = [&](const char* empresa, const char* n) {
    return root.value("SELECT cab_id FROM " + cab + " WHERE empresa = " + empresa +
                      " AND cab_num = '" + n + "'");
  };
  const std::string aceptada = id("1", "3"), nueva = id("1", "4"), ajena = id("2", "8"),
                    entrada = id("1", "E5"), anulada = id("1", "6");
  root.rows(
      "INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_dian_ok, fe_final) VALUES (1, " +
      anio + ", " + aceptada + ", 1, 'true')");
  const auto registro = [&](const std::string& cabId) {
    return "CALL sp_fe_registro(1, " + anio + ", " + cabId +
           ", 'inv', '', '', 0, '', NULL, 'cufe', 'qr', 'fv1', NULL, @fe)";
  };
  const std::string nomina = "CALL sp_fe_registro(1, " + anio + ", " + nueva +
                             ", 'nom', 'NE', '1', 5, '102', NULL, NULL, NULL, NULL, NULL, @fe)";
  const std::string estado =
      "SELECT cab_id, fe_origen, fe_dian_ok, fe_final FROM movinv_cab_fe ORDER BY id";
  const Rows antes = root.rows(estado);
  const char* sinDerecho = "Su usuario no tiene permiso para crear documentos electrónicos";
  const char* yaTiene = "El documento ya tiene registro electrónico";
  const struct {
    const char* que;
    const std::string& usuario;
    const char* clave;
    std::string sql;
    const char* mensaje;
  } casos[] = {
      {"the signer's second record of an accepted invoice", u_, "clave-u", registro(aceptada),
       yaTiene},
      {"the stock user's record of an accepted invoice", otro_, "clave-o", registro(aceptada),
       sinDerecho},
      {"the stock user's record of an invoice without one", otro_, "clave-o", registro(nueva),
       sinDerecho},
      {"another company's header named as its own", u_, "clave-u", registro(ajena),
       "El documento no existe en la empresa"},
      {"a header that is not there", u_, "clave-u", registro("4000000000"),
       "El documento no existe en la empresa"},
      {"a stock entry's record", u_, "clave-u", registro(entrada),
       "El documento no es una factura ni una nota: no tiene registro electrónico"},
      {"a voided invoice's record", u_, "clave-u", registro(anulada),
       "El documento está anulado: no se le crea registro electrónico"},
      {"a payroll record without the payroll right", u_, "clave-u", nomina, sinDerecho},
      {"a sales record written the payroll's way", u_, "clave-u",
       "CALL sp_fe_registro(1, " + anio + ", " + aceptada +
           ", 'inv', 'FV', '3', 0, '', NULL, NULL, NULL, NULL, NULL, @fe)",
       sinDerecho},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    Sql s(db().name(), c.usuario, c.clave, true);
    ASSERT_TRUE(s.connected()) << s.error();
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    EXPECT_EQ(s.run(c.sql), kSignal) << s.error();
    EXPECT_EQ(s.error(), c.mensaje);
    ASSERT_EQ(s.run("COMMIT"), 0u);
    EXPECT_EQ(root.rows(estado), antes);
  }
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(s.run(registro(nueva)), 0u) << s.error();
  EXPECT_EQ(s.run(registro(nueva)), kSignal);
  EXPECT_EQ(s.error(), yaTiene);
  ASSERT_EQ(s.run("COMMIT"), 0u);
  EXPECT_EQ(root.value("SELECT COUNT(*) FROM movinv_cab_fe WHERE cab_id = " + nueva), "1");
  root.rows("DELETE FROM movinv_cab_fe");
  root.rows("DELETE FROM " + cab + " WHERE cab_tip IN ('FV', 'EA')");
}

// A payroll user writes an electronic payroll record only for a settlement of
// its company and year with the worker's lines, of a payroll type, a
// settlement's document or an adjustment of one of its records, and with a
// number no record of its type carries; nothing of a refused call stays.
TEST_F(SesionHostil, AnElectronicPayrollRecordIsWrittenOnlyForItsSettlement) {
  Sql root(db().name());
  const std::string anio = anioConTablas();
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', '7')");
  root.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_nom_liq, com_nom_aj) VALUES "
      "(1, 'NE', 'Nómina', 1, 0), (1, 'NJ', 'Ajuste', 0, 1), (2, 'NE', 'Nómina', 1, 0)");
  root.rows("DELETE FROM movinv_cab_fe");
  root.rows("DELETE FROM nom_liqempl_cab WHERE cab_id IN (900001, 900002)");
  root.rows(
      "INSERT INTO nom_liqempl_cab (cab_id, empresa, cab_ano, cab_frecuencia, cab_periodo, "
      "cab_fecha) VALUES (900001, 1, " +
      anio + ", 'Mensual', 3, '" + anio + "-03-31'), (900002, 2, " + anio + ", 'Mensual', 3, '" +
      anio + "-03-31')");
  root.rows(
      "INSERT INTO nom_liqempl_det (cab_id, det_nitempl, det_conc) VALUES (900001, 5, 1), "
      "(900002, 5, 1)");
  // A settlement's accepted record of the worker, number 7 of NE.
  root.rows(
      "INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_origen, fe_tip, fe_num, fe_nit, "
      "fe_nom_tipo, fe_dian_ok, fe_final) VALUES (1, " +
      anio + ", 900001, 'nom', 'NE', '7', 5, '102', 1, 'true')");
  const std::string previo = root.value("SELECT MAX(id) FROM movinv_cab_fe");
  const auto registro = [&](const std::string& empresa, const std::string& ano,
                            const std::string& cab, const std::string& tipo,
                            const std::string& numero, const std::string& nit,
                            const std::string& clase, const std::string& pred) {
    return "CALL sp_fe_registro(" + empresa + ", " + ano + ", " + cab + ", 'nom', '" + tipo +
           "', '" + numero + "', " + nit + ", '" + clase + "', " + pred +
           ", NULL, NULL, NULL, NULL, @fe)";
  };
  const std::string sinLiquidacion = "La liquidación de nómina no existe en la empresa",
                    otraClase = "El documento no es una nómina electrónica de la liquidación";
  const struct {
    const char* que;
    std::string sql, mensaje;
  } casos[] = {
      {"a settlement that is not there",
       registro("1", anio, "4000000", "NE", "8", "5", "102", "NULL"), sinLiquidacion},
      {"another company's settlement named as its own",
       registro("1", anio, "900002", "NE", "8", "5", "102", "NULL"), sinLiquidacion},
      {"another year's", registro("1", "1999", "900001", "NE", "8", "5", "102", "NULL"),
       sinLiquidacion},
      {"a worker without lines", registro("1", anio, "900001", "NE", "8", "6", "102", "NULL"),
       "El empleado 6 no tiene líneas en la liquidación"},
      {"a sales type", registro("1", anio, "900001", "FV", "8", "5", "102", "NULL"), otraClase},
      {"an adjustment of no record", registro("1", anio, "900001", "NJ", "8", "5", "103", "NULL"),
       otraClase},
      {"an adjustment of another worker's record",
       registro("1", anio, "900001", "NJ", "8", "6", "103", previo), otraClase},
      {"a settlement's document under the adjustments' type",
       registro("1", anio, "900001", "NJ", "8", "5", "102", "NULL"), otraClase},
      {"another class of document", registro("1", anio, "900001", "NE", "8", "5", "999", "NULL"),
       otraClase},
      {"a number its type already carries",
       registro("1", anio, "900001", "NE", "7", "5", "102", "NULL"),
       "El número de la nómina electrónica ya está usado o no es válido"},
  };
  const std::string estado = "SELECT id, cab_id, fe_tip, fe_num FROM movinv_cab_fe ORDER BY id";
  const Rows antes = root.rows(estado);
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    EXPECT_EQ(s.run(c.sql), kSignal) << s.error();
    EXPECT_EQ(s.error(), c.mensaje);
    ASSERT_EQ(s.run("COMMIT"), 0u);
    EXPECT_EQ(root.rows(estado), antes);
  }
  // The builder's adjustment of the accepted record is written.
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(s.run(registro("1", anio, "900001", "NJ", "1", "5", "103", previo)), 0u) << s.error();
  ASSERT_EQ(s.run("COMMIT"), 0u);
  EXPECT_EQ(root.value("SELECT CONCAT(fe_tip, ' ', fe_num, ' ', fe_nom_tipo, ' ', fe_nom_pred) "
                       "FROM movinv_cab_fe WHERE fe_tip = 'NJ'"),
            "NJ 1 103 " + previo);
  root.rows("DELETE FROM movinv_cab_fe");
  root.rows("DELETE FROM nom_liqempl_cab WHERE cab_id IN (900001, 900002)");
}

// Another ordinary session holding the company's period-lock rows (which
// every session reads, and so may lock) holds none of its voucher and
// document saves: the saves read the locks' copy no session reads. They
// still read it under a share lock, so a save waits for a month being
// locked at that moment, and then is refused in it.
TEST_F(SesionHostil, AHeldPeriodLockRowHoldsNoSave) {
  Sql root(db().name());
  const std::string anio = anioConTablas(), cab = "movinv_cab_" + anio;
  ASSERT_EQ(root.run("CALL sp_crear_tablas_anio(2030)"), 0u) << root.error();
  for (const char* t : {"movctb_doc_2030", "movctb_det_2030", "movctb_cab_2030"})
    root.rows(std::string("DELETE FROM ") + t);
  root.rows("DELETE FROM mae_puc WHERE puc_ano = 2030");
  root.rows(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) VALUES "
      "(1, 2030, RPAD('1105', 20, '0'), 'CAJA', 'Aux'), "
      "(1, 2030, RPAD('2205', 20, '0'), 'PROVEEDORES', 'Aux')");
  root.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox, com_inv, com_fac) "
      "VALUES (1, 'RL', 'Recibo', 4, 0, 0), (1, 'EH', 'Entrada', 30, 1, 0)");
  root.rows("DELETE FROM " + cab + " WHERE cab_tip = 'EH'");
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_com) VALUES (1, " + root.quote(u_) +
            ", 'com', 'RL')");
  entradas(u_);
  root.rows("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_mar) VALUES (1, 2030, 1)");
  root.rows("INSERT IGNORE INTO movctb_bloqueo (empresa, blq_ano) VALUES (1, " + anio + ")");
  const auto comprobante = [](const std::string& fecha) {
    return "CALL sp_kernel_grabar_comprobante('{\"empresa\": 1, \"origen\": \"conta\", "
           "\"origen_id\": 0, \"tipo\": \"RL\", \"numero\": \"\", \"numerar\": 1, "
           "\"fecha\": \"" +
           fecha +
           "\", \"id\": 0, \"usuario\": \"u\", \"tercero\": 0, "
           "\"concepto\": \"\", \"elaboro\": \"\", \"reviso\": \"\", \"aprobo\": \"\", "
           "\"token\": null, \"quitadas\": [], \"lineas\": [" +
           lineaJson(0, "1105", "10.00", "0") + ", " + lineaJson(0, "2205", "0", "10.00") + "]}')";
  };
  const std::string documento =
      "CALL sp_kernel_grabar_documento('{\"empresa\":1,\"tipo\":\"EH\",\"numero\":\"\","
      "\"numerar\":1,\"libre\":1,\"fecha\":\"" +
      anio +
      "-05-05\",\"nit\":0,\"comenta\":\"\",\"ctrl_tipo\":\"\",\"ctrl_numero\":\"\","
      "\"ctrl_vence\":null,\"suc\":\"\",\"cen\":\"\",\"proy\":\"\",\"elaboro\":\"\","
      "\"reviso\":\"\",\"aprobo\":\"\",\"usuario\":\"u\",\"cabeza\":{},\"lineas\":[{\"cod\":"
      "\"P1\",\"bod\":1,\"cantidad\":\"2\",\"cosuni\":\"5\",\"total\":\"10\",\"codiva\":\"\","
      "\"poriva\":\"0\",\"comenta\":\"\",\"inv\":1,\"ser\":0,\"lot\":0,\"c\":{}}],"
      "\"series\":[],\"lotes\":[],\"laterales\":[]}', @cab)";

  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  ASSERT_EQ(s.run("SET SESSION innodb_lock_wait_timeout = 2"), 0u);
  EXPECT_EQ(s.run("SELECT * FROM sys_periodos"), kTableDenied);
  Sql otro(db().name(), otro_, "clave-o", true);
  ASSERT_TRUE(otro.connected()) << otro.error();
  ASSERT_EQ(otro.run("START TRANSACTION"), 0u);
  EXPECT_EQ(otro.run("SELECT * FROM sys_periodos LOCK IN SHARE MODE"), kTableDenied);
  EXPECT_EQ(otro.rows("SELECT empresa FROM movctb_bloqueo WHERE empresa = 1 FOR UPDATE").size(),
            anio == "2030" ? 2u : 3u);
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(s.run(comprobante("2030-04-05")), 0u) << s.error();
  EXPECT_EQ(s.rows(documento).size(), 1u) << s.error();
  // The locks still hold, read from the copy.
  EXPECT_EQ(s.run(comprobante("2030-03-05")), kSignal);
  EXPECT_EQ(s.error(), "El período 2030/03 está bloqueado");
  ASSERT_EQ(s.run("COMMIT"), 0u);
  ASSERT_EQ(otro.run("COMMIT"), 0u);
  EXPECT_EQ(root.rows("SELECT (SELECT GROUP_CONCAT(mov_num) FROM movctb_cab_2030 WHERE mov_tipo = "
                      "'RL'), (SELECT GROUP_CONCAT(cab_num) FROM " +
                      cab + " WHERE empresa = 1 AND cab_tip = 'EH')"),
            (Rows{{"4", "30"}}));

  // April locked by an administrator whose transaction is still open: the
  // save of an April voucher waits for it; once committed, April is refused.
  Sql a(db().name(), a_, "clave-a", true);
  ASSERT_TRUE(a.connected()) << a.error();
  ASSERT_EQ(a.run("START TRANSACTION"), 0u);
  ASSERT_EQ(a.run("CALL SP_GRABAR_BLOQUEO(1, 2030, '001100000000', 0)"), 0u) << a.error();
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(s.run(comprobante("2030-04-06")), 1205u) << s.error();  // ER_LOCK_WAIT_TIMEOUT
  ASSERT_EQ(s.run("ROLLBACK"), 0u);
  ASSERT_EQ(a.run("COMMIT"), 0u);
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(s.run(comprobante("2030-04-06")), kSignal);
  EXPECT_EQ(s.error(), "El período 2030/04 está bloqueado");
  ASSERT_EQ(s.run("ROLLBACK"), 0u);
  // The copy is exactly the rows it copies, a deleted year too.
  root.rows("DELETE FROM movctb_bloqueo WHERE empresa = 1 AND blq_ano = 2025");
  EXPECT_EQ(root.rows("SELECT COUNT(*) FROM (SELECT * FROM movctb_bloqueo UNION ALL SELECT * FROM "
                      "sys_periodos) x GROUP BY empresa, blq_ano, blq_ene, blq_feb, blq_mar, "
                      "blq_abr, blq_may, blq_jun, blq_jul, blq_ago, blq_sep, blq_oct, blq_nov, "
                      "blq_dic, blq_cie HAVING COUNT(*) <> 2"),
            Rows{});
  EXPECT_EQ(root.value("SELECT COUNT(*) FROM sys_periodos WHERE empresa = 1 AND blq_ano = 2030 "
                       "AND blq_mar = 1 AND blq_abr = 1"),
            "1");
}

// An installation migrated before the period locks' copy gets it from its
// stored locks, with the triggers that keep it.
TEST_F(SesionHostil, AnInstallationMigratedBeforeThePeriodLocksCopyGetsIt) {
  Sql root(db().name());
  for (const char* t : {"movctb_bloqueo_sys_ai", "movctb_bloqueo_sys_au", "movctb_bloqueo_sys_ad"})
    ASSERT_EQ(root.run(std::string("DROP TRIGGER ") + t), 0u) << root.error();
  root.rows("DROP TABLE sys_periodos");
  root.rows("DELETE FROM sys_migraciones WHERE nombre = 'ledger/0218_bloqueos_privados.sql'");
  root.rows(
      "INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_feb, blq_cie) VALUES (2, 2031, 1, 1)");
  teskal::schema::Target aqui;
  aqui.socket = teskal::testing::TestDatabase::socket();
  aqui.user = teskal::testing::TestDatabase::user();
  aqui.database = db().name();
  teskal::schema::Options o;
  o.year = 2030;
  teskal::schema::migrate(aqui, std::getenv("TESKAL_DB_ROOT"), o);
  EXPECT_EQ(root.rows("SELECT empresa, blq_ano, blq_ene, blq_feb, blq_cie FROM sys_periodos "
                      "ORDER BY 1, 2"),
            (Rows{{"1", "2025", "1", "0", "0"}, {"2", "2031", "0", "1", "1"}}));
  root.rows("UPDATE movctb_bloqueo SET blq_ene = 0 WHERE empresa = 1");
  EXPECT_EQ(root.value("SELECT blq_ene FROM sys_periodos WHERE empresa = 1"), "0");
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  EXPECT_EQ(s.run("SELECT * FROM sys_periodos"), kTableDenied);
}

// A cluster lock's renewal is stamped in Colombian legal time by the
// server's clock, whatever zone the holder's or the taker's session chose:
// a lock held on another node and renewed a moment ago is not taken, one
// not renewed for a minute is.
TEST_F(SesionHostil, AClusterLocksStampsAreLegalTimeWhateverTheSessionsZone) {
  Sql root(db().name());
  const std::string suyo = "'" + std::string(32, 'b') + "'", mio = "'" + std::string(32, 'c') + "'";
  struct Caso {
    const char* titular;
    const char* tomador;
  } casos[] = {{"'+13:00'", "'-12:00'"}, {"'-12:00'", "'+13:00'"}, {"'+00:00'", "'-05:00'"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.titular) + " " + c.tomador);
    root.rows("DELETE FROM sys_bloqueos");
    Sql titular(db().name(), u_, "clave-u", true);
    ASSERT_TRUE(titular.connected()) << titular.error();
    ASSERT_EQ(titular.run(std::string("SET time_zone = ") + c.titular), 0u) << titular.error();
    ASSERT_EQ(titular.rows("CALL sp_tomar_bloqueo('caja', " + suyo + ")"), (Rows{{"1"}}));
    EXPECT_EQ(root.value("SELECT ABS(TIMESTAMPDIFF(SECOND, teskalf_hora_legal(), renovado)) < 5 "
                         "FROM sys_bloqueos WHERE bloqueo = 'caja'"),
              "1");
    // As if the holder were on another node.
    root.rows("UPDATE sys_bloqueos SET nodo = 'otro-nodo:3306', conexion = 1");
    Sql tomador(db().name(), otro_, "clave-o", true);
    ASSERT_TRUE(tomador.connected()) << tomador.error();
    ASSERT_EQ(tomador.run(std::string("SET time_zone = ") + c.tomador), 0u) << tomador.error();
    EXPECT_EQ(tomador.rows("CALL sp_tomar_bloqueo('caja', " + mio + ")"), (Rows{{"0"}}));
    root.rows("UPDATE sys_bloqueos SET renovado = renovado - INTERVAL 61 SECOND");
    EXPECT_EQ(tomador.rows("CALL sp_tomar_bloqueo('caja', " + mio + ")"), (Rows{{"1"}}));
  }
  root.rows("DELETE FROM sys_bloqueos");
}

// Wrong passwords straight at the server's port answer alike for a user, an
// administrator and an id no account has, however many in a row: the port
// tells no id apart and blocks no account (the login counts and locks, alike
// for every id). For an id without an account the server answers as one of
// its accounts, picked by the id among those the server holds at that moment:
// when that is one the OS socket identifies (the server's own root), the
// refusal is that account's, 1698, which a real account of that kind gives.
TEST_F(SesionHostil, WrongPasswordsAtThePortAnswerAlikeAndBlockNobody) {
  for (const auto& id : {u_, a_}) {
    SCOPED_TRACE(id);
    for (int n = 0; n < 12; ++n) EXPECT_EQ(connectError(id, "mala"), 1045u) << n;
  }
  // Which stand-in a name gets changes with the name and with the accounts
  // the server holds, so many names are tried, short ones and long.
  std::vector<std::string> nadie = {"a",     "b",      "c",       "d",      "h",
                                    "admin", "cajero", "nobody1", "nobody2"};
  for (int n = 0; n < 300; ++n) nadie.push_back("nadie" + std::to_string(getpid() + 7 * n));
  int distintas = 0;
  for (const auto& id : nadie) {
    const unsigned error = connectError(id, "mala");
    if (error != 1045u) ADD_FAILURE() << id << ": " << error << " (" << ++distintas << ")";
  }
  EXPECT_TRUE(conecta(u_, "clave-u"));
  EXPECT_TRUE(conecta(a_, "clave-a"));
}

// An answer of the tax authority without a range for the company (the
// service down, a tax id it does not know) leaves the company's ranges as
// they were, where it took them all away; an answer with ranges replaces
// them.
TEST_F(SesionHostil, AnAuthorityAnswerWithoutRangesKeepsTheCompanysRanges) {
  Sql root(db().name());
  root.rows("DELETE FROM fe_rangos");
  root.rows("DELETE FROM fe_autoridad_rangos");
  root.rows("UPDATE empresas SET nit = 900100 + cod");
  root.rows(
      "INSERT INTO fe_autoridad_rangos (nit, ResolutionNumber, Prefix, FromNumber, ToNumber, "
      "ValidDateFrom, ValidDateTo) VALUES (900102, 'R2', 'AJ', 1, 90, '2001-01-01', "
      "'2040-01-01')");
  root.rows(
      "INSERT INTO fe_rangos (empresa, ResolutionNumber, Prefix, FromNumber, ToNumber, "
      "ValidDateTo) VALUES (1, 'vigente', 'SETP', 1, 5000, '2040-01-01')");
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', '5')");
  root.rows("DELETE FROM aud_log");
  const std::string rangos =
      "SELECT empresa, ResolutionNumber, ToNumber FROM fe_rangos ORDER BY id";
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  EXPECT_EQ(s.run("CALL SP_FE_RANGOS_AUTORIDAD(1)"), 0u) << s.error();
  EXPECT_EQ(root.rows(rangos), (Rows{{"1", "vigente", "5000"}}));
  EXPECT_EQ(root.value("SELECT COUNT(*) FROM aud_log WHERE tabla = 'fe_rangos'"), "0");
  root.rows(
      "INSERT INTO fe_autoridad_rangos (nit, ResolutionNumber, Prefix, FromNumber, ToNumber, "
      "ValidDateFrom, ValidDateTo) VALUES (900101, 'nueva', 'SETP', 1, 8000, '2001-01-01', "
      "'2041-01-01')");
  EXPECT_EQ(s.run("CALL SP_FE_RANGOS_AUTORIDAD(1)"), 0u) << s.error();
  EXPECT_EQ(root.rows(rangos), (Rows{{"1", "nueva", "8000"}}));

  // A row that cannot be used keeps what the company has for its prefix:
  // its range backwards, a validity over or not yet begun, a date written
  // otherwise than year, month and day (the resolutions form reads it by
  // position) or no date at all. Beside a usable one, a run-out resolution
  // is copied, and neither one not begun nor one with a date that cannot be
  // read. A blank prefix and a range from 0 are the authority's to give.
  const std::string completos =
      "SELECT ResolutionNumber, Prefix, FromNumber, ToNumber FROM fe_rangos WHERE empresa = 1 "
      "ORDER BY id";
  const auto responde = [&](const std::string& filas) {
    root.rows("DELETE FROM fe_autoridad_rangos");
    root.rows(
        "INSERT INTO fe_autoridad_rangos (nit, ResolutionNumber, Prefix, FromNumber, ToNumber, "
        "ValidDateFrom, ValidDateTo) VALUES " +
        filas);
  };
  root.rows("DELETE FROM fe_rangos");
  root.rows(
      "INSERT INTO fe_rangos (empresa, ResolutionNumber, Prefix, FromNumber, ToNumber, "
      "ValidDateTo) VALUES (1, 'buena', 'SETP', 1, 100, '2999-12-31'), "
      "(1, 'otra', 'FE', 1, 50, '2999-12-31')");
  const struct {
    const char* que;
    std::string respuesta;
    Rows quedan;
  } casos[] = {
      {"a start above its end",
       "(900101, 'alreves', 'SETP', 500, 100, '2000-01-01', '2999-12-31')",
       {{"buena", "SETP", "1", "100"}, {"otra", "FE", "1", "50"}}},
      {"a validity over",
       "(900101, 'vencida', 'SETP', 1, 1000, '2000-01-01', '2001-01-01')",
       {{"buena", "SETP", "1", "100"}, {"otra", "FE", "1", "50"}}},
      {"a validity over, written with slashes",
       "(900101, 'vencida', 'SETP', 1, 1000, '2000/01/01', '2001/01/01')",
       {{"buena", "SETP", "1", "100"}, {"otra", "FE", "1", "50"}}},
      {"a validity day first",
       "(900101, 'dia', 'SETP', 1, 1000, '01/01/2000', '31/12/2999')",
       {{"buena", "SETP", "1", "100"}, {"otra", "FE", "1", "50"}}},
      {"a validity without separators",
       "(900101, 'junta', 'SETP', 1, 1000, '2000-01-01', '29991231')",
       {{"buena", "SETP", "1", "100"}, {"otra", "FE", "1", "50"}}},
      {"a validity to no day",
       "(900101, 'imposible', 'SETP', 1, 1000, '2000-01-01', '2999-13-45')",
       {{"buena", "SETP", "1", "100"}, {"otra", "FE", "1", "50"}}},
      {"a validity not yet begun",
       "(900101, 'futura', 'SETP', 1, 1000, '2998-01-01', '2999-12-31')",
       {{"buena", "SETP", "1", "100"}, {"otra", "FE", "1", "50"}}},
      {"no dates",
       "(900101, 'sinfecha', 'SETP', 1, 1000, '', '')",
       {{"buena", "SETP", "1", "100"}, {"otra", "FE", "1", "50"}}},
      {"one prefix's usable, another's not",
       "(900101, 'nuevaFE', 'FE', 51, 90, '2000-01-01', '2999-12-31'), "
       "(900101, 'vencida', 'SETP', 1, 1000, '2000-01-01', '2001-01-01')",
       {{"buena", "SETP", "1", "100"}, {"nuevaFE", "FE", "51", "90"}}},
      {"a usable one beside a run-out one, one not begun and one unread",
       "(900101, 'vigente', 'SETP', 101, 200, '2000-01-01', '2999-12-31'), "
       "(900101, 'vencida', 'SETP', 1, 100, '2000-01-01', '2001-01-01'), "
       "(900101, 'futura', 'SETP', 201, 300, '2998-01-01', '2999-12-31'), "
       "(900101, 'ilegible', 'SETP', 301, 400, '2000-01-01', '31/12/2999')",
       {{"vigente", "SETP", "101", "200"}, {"vencida", "SETP", "1", "100"}}},
      {"a blank prefix from 0",
       "(900101, 'blanco', '', 0, 999999999999, '2000-01-01', '2999-12-31')",
       {{"blanco", "", "0", "999999999999"}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    responde(c.respuesta);
    EXPECT_EQ(s.run("CALL SP_FE_RANGOS_AUTORIDAD(1)"), 0u) << s.error();
    EXPECT_EQ(root.rows(completos), c.quedan);
  }
}

// A document's NIT is checked alike by its save and by its change: one past
// the third parties' 14 digits, or no plain number, is refused by both, and
// the user's commit after the refusal keeps the stored NIT.
TEST_F(SesionHostil, ADocumentsNitIsCheckedAlikeBySaveAndChange) {
  Sql root(db().name());
  const std::string anio = anioConTablas(), cab = "movinv_cab_" + anio;
  root.rows("DELETE FROM " + cab + " WHERE empresa = 1 AND cab_tip = 'FV'");
  entradas(u_);
  root.rows("INSERT INTO " + cab +
            " (empresa, cab_tip, cab_num, cab_fec, cab_nit) VALUES (1, 'FV', '6', '" + anio +
            "-04-04', 900)");
  const std::string id = root.value("SELECT cab_id FROM " + cab + " WHERE cab_num = '6'");
  const auto cambio = [&](const std::string& nit) {
    return "CALL sp_kernel_cambiar_documento('{\"empresa\":1,\"fecha\":\"" + anio +
           "-04-04\",\"usuario\":\"u\",\"cab_id\":" + id + ",\"cabeza\":{\"cab_nit\":" + nit +
           "},\"quitadas\":[],\"lineas\":[],\"series\":[],\"lotes\":[],\"laterales\":[]}')";
  };
  const auto grabar = [&](const std::string& nit) {
    std::string d = factura("61", anio);
    d.replace(d.find("\"nit\":0"), 7, "\"nit\":" + nit);
    return "CALL sp_kernel_grabar_documento('" + d + "', @cab)";
  };
  const std::string estado = "SELECT GROUP_CONCAT(cab_num, ':', cab_nit ORDER BY cab_num) FROM " +
                             cab + " WHERE empresa = 1 AND cab_tip = 'FV'";
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  for (const char* nit : {"\"12345678901234567890\"", "12345678901234567890", "\"123456789012345\"",
                          "1e3", "\"-5\"", "\"12 3\""}) {
    for (const auto& sql : {cambio(nit), grabar(nit)}) {
      SCOPED_TRACE(sql);
      ASSERT_EQ(s.run("START TRANSACTION"), 0u);
      EXPECT_EQ(s.run(sql), kSignal) << s.error();
      EXPECT_EQ(s.error(), "El NIT del documento no es válido");
      ASSERT_EQ(s.run("COMMIT"), 0u);
      EXPECT_EQ(root.value(estado), "6:900");
    }
  }
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(s.run(cambio("\"12345678901234\"")), 0u) << s.error();
  ASSERT_EQ(s.run("COMMIT"), 0u);
  EXPECT_EQ(root.value(estado), "6:12345678901234");
  root.rows("DELETE FROM " + cab + " WHERE empresa = 1 AND cab_tip = 'FV'");
}

// A text longer than its column is refused by every routine that takes it,
// as a direct write is: the server copied a routine's longer text (a
// MEDIUMTEXT parameter, a JSON_TABLE column) into a TEXT column keeping its
// length modulo 65,536, so 70,000 letters were stored as their last 4,464.
// From ordinary users' own sessions, each committed after its refusal:
// nothing written; a text that fits is stored whole.
TEST_F(SesionHostil, ARoutinesTextThatDoesNotFitItsColumnIsRefusedNotCut) {
  Sql root(db().name());
  const std::string anio = anioConTablas(), cab = "movinv_cab_" + anio;
  root.rows("DELETE FROM " + cab + " WHERE empresa = 1 AND cab_tip = 'FV'");
  root.rows("DELETE FROM movinv_cab_fe");
  entradas(u_);
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', '51')");
  root.rows("INSERT INTO " + cab +
            " (empresa, cab_tip, cab_num, cab_fec, cab_estado, cab_comenta) VALUES "
            "(1, 'FV', '5', '" +
            anio + "-04-03', 'Activo', 'guardado')");
  const std::string guardado = root.value("SELECT cab_id FROM " + cab + " WHERE cab_num = '5'");
  root.rows("INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_cufe) VALUES (1, " + anio +
            ", " + guardado + ", 'CUFE-1')");
  const std::string registro = root.value("SELECT id FROM movinv_cab_fe");
  root.rows("DELETE FROM movinv_cab_fe_prv");
  root.rows("INSERT INTO tmp_control_feprov (tmp_crea_usuario) VALUES (" + root.quote(u_) + ")");
  const std::string trabajo = root.value("SELECT MAX(tmp_id) FROM tmp_control_feprov");
  const std::string largo(70000, 'x'), cabe(60000, 'y');
  const auto recibido = [&](const std::string& pago, const std::string& nota) {
    return "CALL sp_fe_recibido(" + trabajo + ", 1, 'CUFE-R', 'R-1', '" + anio +
           "-04-03', 900100200, 'Proveedor', '11001', '" + pago + "', '" + nota + "', '<x/>')";
  };
  const auto documento = [&](const std::string& de, const std::string& a) {
    std::string d = factura("77", anio);
    d.replace(d.find(de), de.size(), a);
    return "CALL sp_kernel_grabar_documento('" + d + "', @cab)";
  };
  const auto cambio = [&](const std::string& cabeza) {
    return "CALL sp_kernel_cambiar_documento('{\"empresa\":1,\"fecha\":\"" + anio +
           "-04-03\",\"usuario\":\"u\",\"cab_id\":" + guardado + ",\"cabeza\":{" + cabeza +
           "},\"quitadas\":[],\"lineas\":[],\"series\":[],\"lotes\":[],\"laterales\":[]}')";
  };
  const auto estadoFe = [&](const char* paso, const std::string& texto, const std::string& acuse) {
    return "CALL sp_fe_estado(" + registro + ", '" + paso + "', '" + texto + "', 'T-1', " +
           (acuse.empty() ? std::string("NULL") : "'" + acuse + "'") + ")";
  };
  const struct {
    const char* que;
    std::string sql;
  } casos[] = {
      {"a new document's comment",
       documento("\"comenta\":\"\",\"ctrl_tipo\"", "\"comenta\":\"" + largo + "\",\"ctrl_tipo\"")},
      {"a new document's payment text",
       documento("\"cabeza\":{}", "\"cabeza\":{\"cab_forma_pago\":\"" + largo + "\"}")},
      {"a change's comment", cambio("\"cab_comenta\":\"" + largo + "\"")},
      {"the authority's answer to the sending", estadoFe("envio", largo, "")},
      {"the answer to the state query", estadoFe("consulta", largo, "")},
      {"the acceptance", estadoFe("envio", "<r/>", largo)},
      {"a received document's payment", recibido(largo, "")},
      {"a received document's note", recibido("", largo)},
      {"a received document's refusal",
       "CALL sp_fe_recibido_rechazo(" + trabajo + ", '" + largo + "')"},
  };
  const std::string escrito =
      "SELECT CONCAT((SELECT COUNT(*) FROM " + cab + " WHERE cab_num = '77'), ':', (SELECT " +
      "CONCAT(LENGTH(cab_comenta), ':', IFNULL(LENGTH(cab_forma_pago), 0)) FROM " + cab +
      " WHERE cab_id = " + guardado +
      "), ':', (SELECT CONCAT(IFNULL(LENGTH(fe_dian_resp_envio), 0), ':', "
      "IFNULL(LENGTH(fe_dian_resp_consulta), 0), ':', IFNULL(LENGTH(fe_app_response), 0)) FROM "
      "movinv_cab_fe), ':', (SELECT COUNT(*) FROM movinv_cab_fe_prv), ':', (SELECT "
      "IFNULL(LENGTH(tmp_pmensaje), 0) FROM tmp_control_feprov WHERE tmp_id = " +
      trabajo + "))";
  const std::string antes = root.value(escrito);
  EXPECT_EQ(antes, "0:8:0:0:0:0:0:0");
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    EXPECT_EQ(s.run(c.sql), 1406u) << s.error();  // ER_DATA_TOO_LONG, as a direct write
    ASSERT_EQ(s.run("COMMIT"), 0u);
    EXPECT_EQ(root.value(escrito), antes);
  }
  // What fits is stored whole.
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(s.run(documento("\"comenta\":\"\",\"ctrl_tipo\"",
                            "\"comenta\":\"" + cabe + "\",\"ctrl_tipo\"")),
            0u)
      << s.error();
  EXPECT_EQ(s.run(cambio("\"cab_comenta\":\"" + cabe + "\"")), 0u) << s.error();
  EXPECT_EQ(s.run(estadoFe("envio", cabe, "")), 0u) << s.error();
  EXPECT_EQ(s.run(recibido(cabe, cabe)), 0u) << s.error();
  ASSERT_EQ(s.run("COMMIT"), 0u);
  EXPECT_EQ(root.value(escrito), "1:60000:0:60000:0:0:1:0");
  EXPECT_EQ(root.value("SELECT CONCAT(LENGTH(doc_pago), ':', LENGTH(doc_nota)) FROM "
                       "movinv_cab_fe_prv"),
            "60000:60000");
  EXPECT_EQ(root.value("SELECT LENGTH(cab_comenta) FROM " + cab + " WHERE cab_num = '77'"),
            "60000");
  root.rows("DELETE FROM " + cab + " WHERE empresa = 1 AND cab_tip = 'FV'");
  root.rows("DELETE FROM movinv_cab_fe");
  root.rows("DELETE FROM movinv_cab_fe_prv");
}

// A figure with more decimals than its column keeps is stored rounded half
// away from zero to the column's scale by both kernels alike (the voucher
// kernel refused 100.005 where the document kernel stored a quantity of
// 1.00005 as 1.0001); a voucher whose lines round to unequal sums is refused
// by its balance. From an ordinary user's session.
TEST_F(SesionHostil, BothKernelsRoundExtraDecimalsHalfAwayFromZero) {
  Sql root(db().name());
  ASSERT_EQ(root.run("CALL sp_crear_tablas_anio(2030)"), 0u) << root.error();
  for (const char* t : {"movctb_doc_2030", "movctb_det_2030", "movctb_cab_2030"})
    root.rows(std::string("DELETE FROM ") + t);
  root.rows("DELETE FROM mae_puc WHERE puc_ano = 2030");
  root.rows(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) VALUES "
      "(1, 2030, RPAD('1105', 20, '0'), 'CAJA', 'Aux'), "
      "(1, 2030, RPAD('2205', 20, '0'), 'PROVEEDORES', 'Aux')");
  root.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox) VALUES "
      "(1, 'CX', 'Otro', 4)");
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_com) VALUES (1, " + root.quote(u_) +
            ", 'com', 'CX')");
  entradas(u_);
  const std::string anio = anioConTablas(), cab = "movinv_cab_" + anio;
  root.rows("DELETE FROM " + cab + " WHERE empresa = 1 AND cab_tip = 'FV'");
  const auto voucher = [](const std::vector<std::string>& lineas) {
    std::string l;
    for (const std::string& x : lineas) l += (l.empty() ? "" : ", ") + x;
    return "CALL sp_kernel_grabar_comprobante('{\"empresa\": 1, \"origen\": \"conta\", "
           "\"origen_id\": 0, \"tipo\": \"CX\", \"numero\": \"\", \"numerar\": 1, \"fecha\": "
           "\"2030-04-20\", \"id\": 0, \"usuario\": \"u\", \"tercero\": 0, \"concepto\": \"\", "
           "\"elaboro\": \"\", \"reviso\": \"\", \"aprobo\": \"\", \"token\": null, \"quitadas\": "
           "[], \"lineas\": [" +
           l + "]}')";
  };
  const std::string lineas =
      "SELECT IFNULL(GROUP_CONCAT(CONCAT(lmov_debito, '/', lmov_credito) ORDER BY lmov_id), '-') "
      "FROM movctb_det_2030";
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  // Lines that round to unequal sums: 100.01 against 50.00 and 50.00.
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(
      s.run(voucher({lineaJson(0, "1105", "100.005", "0"), lineaJson(0, "2205", "0", "50.0025"),
                     lineaJson(0, "2205", "0", "50.0025")})),
      kSignal)
      << s.error();
  EXPECT_EQ(s.error(), "El comprobante debe tener sumas iguales en Débitos y Créditos");
  ASSERT_EQ(s.run("COMMIT"), 0u);
  EXPECT_EQ(root.value(lineas), "-");
  // Lines that round alike: stored at two decimals, half away from zero.
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(
      s.run(voucher({lineaJson(0, "1105", "100.005", "0"), lineaJson(0, "2205", "0", "100.005")})),
      0u)
      << s.error();
  std::string d = factura("77", anio);
  d.replace(d.find("\"cantidad\":\"1\""), 14, "\"cantidad\":\"1.00005\"");
  EXPECT_EQ(s.run("CALL sp_kernel_grabar_documento('" + d + "', @cab)"), 0u) << s.error();
  ASSERT_EQ(s.run("COMMIT"), 0u);
  EXPECT_EQ(root.value(lineas), "100.01/0.00,0.00/100.01");
  EXPECT_EQ(root.value("SELECT d.det_cantidad FROM movinv_det_" + anio + " d JOIN " + cab +
                       " c ON c.cab_id = d.cab_id WHERE c.cab_tip = 'FV' AND c.cab_num = '77'"),
            "1.0001");
  root.rows("DELETE FROM " + cab + " WHERE empresa = 1 AND cab_tip = 'FV'");
}

// The authority takes one electronic invoice of a number: a typed number an
// invoice of the year carries is refused for an electronic invoice's type
// whatever "libre" says (a sale typed with "libre":0 stored a second FV of
// one number); another type still stores it again when the caller says so.
TEST_F(SesionHostil, AnElectronicInvoicesNumberIsStoredOnce) {
  Sql root(db().name());
  const std::string anio = anioConTablas(), cab = "movinv_cab_" + anio;
  root.rows("DELETE FROM " + cab + " WHERE empresa = 1 AND cab_tip IN ('FV', 'FX')");
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(u_) + ", 'op', '51')");
  root.rows(
      "UPDATE mae_comprobantes SET com_fac = 1, com_fe_cltec = 'clave-tecnica' "
      "WHERE empresa = 1 AND com_cod = 'FV'");
  root.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox, com_fac) VALUES "
      "(1, 'FX', 'Factura de papel', 1, 1)");
  root.rows("INSERT INTO " + cab +
            " (empresa, cab_tip, cab_num, cab_fec, cab_estado) VALUES "
            "(1, 'FV', '990000005', '" +
            anio + "-01-10', 'Activo'), (1, 'FX', '990000005', '" + anio + "-01-10', 'Activo')");
  const auto venta = [&](const char* tipo, const char* libre) {
    std::string d = factura("990000005", anio);
    d.replace(d.find("\"tipo\":\"FV\""), 11, std::string("\"tipo\":\"") + tipo + "\"");
    d.replace(d.find("\"libre\":1"), 9, std::string("\"libre\":") + libre);
    return "CALL sp_kernel_grabar_documento('" + d + "', @cab)";
  };
  const std::string cuantas =
      "SELECT GROUP_CONCAT(CONCAT(cab_tip, ':', n) ORDER BY cab_tip) FROM (SELECT cab_tip, "
      "COUNT(*) AS n FROM " +
      cab +
      " WHERE empresa = 1 AND cab_num = '990000005' GROUP BY "
      "cab_tip) x";
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  for (const char* libre : {"0", "1"}) {
    SCOPED_TRACE(libre);
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    EXPECT_EQ(s.run(venta("FV", libre)), kSignal) << s.error();
    EXPECT_EQ(s.error(),
              "El Tipo y Número de comprobante ya existe en el año de proceso con fecha " + anio +
                  "/01/10");
    ASSERT_EQ(s.run("COMMIT"), 0u);
    EXPECT_EQ(root.value(cuantas), "FV:1,FX:1");
  }
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(s.run(venta("FX", "0")), 0u) << s.error();
  ASSERT_EQ(s.run("COMMIT"), 0u);
  EXPECT_EQ(root.value(cuantas), "FV:1,FX:2");
  root.rows("DELETE FROM " + cab + " WHERE empresa = 1 AND cab_tip IN ('FV', 'FX')");
}

// A new document takes only a state its callers give a new document; any
// other text (a state no list knows, a blank, another case, a trailing
// space) was stored as given. The stock user commits after each refusal:
// nothing written; each state a save gives, and none, is stored.
TEST_F(SesionHostil, ANewDocumentTakesOnlyTheStatesASaveGives) {
  Sql root(db().name());
  const std::string anio = anioConTablas(), cab = "movinv_cab_" + anio;
  root.rows("DELETE FROM " + cab + " WHERE empresa = 1 AND cab_tip = 'FV'");
  entradas(u_);
  const auto documento = [&](int numero, const std::string& cabeza) {
    std::string d = factura(std::to_string(numero), anio);
    d.replace(d.find("\"cabeza\":{}"), 11, "\"cabeza\":{" + cabeza + "}");
    return "CALL sp_kernel_grabar_documento('" + d + "', @cab)";
  };
  const std::string estados =
      "SELECT IFNULL(GROUP_CONCAT(CONCAT('[', cab_estado, ']') ORDER BY "
      "cab_num + 0), '-') FROM " +
      cab + " WHERE empresa = 1 AND cab_tip = 'FV'";
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  for (const char* estado : {"\"Pagado\"", "\"\"", "\"ANULADO\"", "\"Anulado \"", "\"Retorno\"",
                             "\"Factura\"", "null"}) {
    SCOPED_TRACE(estado);
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    EXPECT_EQ(s.run(documento(1, std::string("\"cab_estado\":") + estado)), kSignal) << s.error();
    EXPECT_EQ(s.error(), "El estado de un documento nuevo no es válido");
    ASSERT_EQ(s.run("COMMIT"), 0u);
    EXPECT_EQ(root.value(estados), "-");
  }
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  int numero = 0;
  for (const char* cabeza : {"\"cab_estado\":\"Activo\"", "\"cab_estado\":\"Proceso\"",
                             "\"cab_estado\":\"Fabrica\"", "\"cab_estado\":\"Anulado\"", ""})
    EXPECT_EQ(s.run(documento(++numero, cabeza)), 0u) << cabeza << ": " << s.error();
  ASSERT_EQ(s.run("COMMIT"), 0u);
  EXPECT_EQ(root.value(estados), "[Activo],[Proceso],[Fabrica],[Anulado],[Activo]");
  root.rows("DELETE FROM " + cab + " WHERE empresa = 1 AND cab_tip = 'FV'");
}

// A stock line names a product and a warehouse of the document's company, and
// a typed number carries nothing a numbering never gives: a quote or a control
// character. What no stock card, list or report can name is refused, and
// nothing of the document stays; typed numbers with letters, blanks, signs and
// dashes are kept as typed, without their trailing blanks.
TEST_F(SesionHostil, ADocumentsLinesAndNumberAreTheCompanysOwn) {
  Sql root(db().name());
  const std::string anio = anioConTablas(), cab = "movinv_cab_" + anio;
  root.rows("DELETE FROM " + cab + " WHERE empresa = 1 AND cab_tip IN ('FV', 'FC')");
  root.rows(
      "INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre) VALUES "
      "(2, 'AJENO', 'De otra empresa')");
  root.rows("INSERT IGNORE INTO mae_bodegas (empresa, cod, nombre) VALUES (2, 7, 'Ajena')");
  root.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_controla, com_prox) VALUES "
      "(1, 'FC', 'Controlada', 1, 20)");
  entradas(u_);
  const auto documento = [&](const std::string& tipo, const std::string& numero,
                             const std::string& cod, int bod, int inv) {
    std::string d = factura(numero, anio);
    const auto poner = [&d](const std::string& de, const std::string& a) {
      d.replace(d.find(de), de.size(), a);
    };
    poner(R"("tipo":"FV")", R"("tipo":")" + tipo + "\"");
    poner(R"("cod":"P1")", R"("cod":")" + cod + "\"");
    poner(R"("bod":1)", R"("bod":)" + std::to_string(bod));
    poner(R"("inv":1)", R"("inv":)" + std::to_string(inv));
    return "CALL sp_kernel_grabar_documento(" + root.quote(d) + ", @cab)";
  };
  const std::string guardadas =
      "SELECT IFNULL(GROUP_CONCAT(CONCAT(cab_tip, '[', cab_num, ']') ORDER BY cab_id), '-') FROM " +
      cab + " WHERE empresa = 1 AND cab_tip IN ('FV', 'FC')";
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  const std::string ajena = "La línea 1 nombra un producto o una bodega que la empresa no tiene",
                    numero = "El número de comprobante no es válido";
  const struct {
    const char *tipo, *numero, *cod;
    int bod, inv;
    const std::string& error;
  } rechazados[] = {
      {"FV", "11", "NO-EXISTE", 1, 1, ajena}, {"FV", "12", "P1", 9999, 1, ajena},
      {"FV", "13", "AJENO", 7, 1, ajena},     {"FV", "9'9", "P1", 1, 1, numero},
      {"FV", "9\\\"9", "P1", 1, 1, numero},   {"FV", "5\\t5", "P1", 1, 1, numero},
  };
  for (const auto& c : rechazados) {
    SCOPED_TRACE(c.numero);
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    EXPECT_EQ(s.run(documento(c.tipo, c.numero, c.cod, c.bod, c.inv)), kSignal) << s.error();
    EXPECT_EQ(s.error(), c.error);
    ASSERT_EQ(s.run("COMMIT"), 0u);
    EXPECT_EQ(root.value(guardadas), "-");
  }
  // A line that moves no stock names what it likes; a typed number keeps
  // its letters, leading blanks, signs and dashes, whoever numbers the type,
  // and a controlled type's typed digits are a number.
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  for (const auto& [tipo, numero, cod, inv] :
       {std::tuple<const char*, const char*, const char*, int>{"FV", "21", "SERVICIO", 0},
        {"FV", "  D-9 1234  ", "P1", 1},
        {"FV", "R-0001 NORTE", "P1", 1},
        {"FV", "-5", "P1", 1},
        {"FC", " +5", "P1", 1},
        {"FC", "000012", "P1", 1}})
    EXPECT_EQ(s.run(documento(tipo, numero, cod, 1, inv)), 0u) << numero << ": " << s.error();
  ASSERT_EQ(s.run("COMMIT"), 0u);
  EXPECT_EQ(root.value(guardadas),
            "FV[21],FV[  D-9 1234],FV[R-0001 NORTE],FV[-5],FC[ +5],FC[000012]");
  root.rows("DELETE FROM " + cab + " WHERE empresa = 1 AND cab_tip IN ('FV', 'FC')");
}
