// The audit log as the database keeps it: the triggers on the masters and on a
// year's vouchers, written from an ordinary user's session, the rights of
// sessions on it, and the modes of its query sp_consulta_log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "tests/support/session_test.h"

namespace teskal::auditview {
namespace {

constexpr unsigned kTableDenied = 1142;    // ER_TABLEACCESS_DENIED_ERROR
constexpr unsigned kRoutineDenied = 1370;  // ER_PROCACCESS_DENIED_ERROR
constexpr const char* kClave = "Clave.Audit.1";

// Each row of a query, its columns joined by "|" (NULL as "-").
std::vector<std::string> filas(data::Connection& c, const std::string& sql,
                               std::initializer_list<data::Value> p = {}) {
  std::vector<std::string> r;
  data::Recordset rs(c, sql, p);
  for (; !rs.eof(); rs.moveNext()) {
    std::string fila;
    for (std::size_t i = 0; i < rs.fieldCount(); ++i)
      fila += (i ? "|" : "") + (rs.field(i).isNull() ? std::string("-") : rs.field(i).str());
    r.push_back(fila);
  }
  return r;
}

// The block of an audit log's migration that works on the years there, as the
// migrator runs it.
std::string bloqueDeMigracion(const char* archivo) {
  std::ifstream in(std::filesystem::path(std::getenv("TESKAL_DB_ROOT")) / "migrations" /
                   "auditview" / archivo);
  std::stringstream texto;
  texto << in.rdbuf();
  std::string bloque = texto.str().substr(texto.str().find("BEGIN NOT ATOMIC"));
  bloque.erase(bloque.find_last_not_of(" \n;") + 1);
  return bloque;
}

unsigned fallo(data::Connection& c, const std::string& sql) {
  try {
    c.execute(sql);
  } catch (const data::DbError& e) {
    return e.number();
  }
  return 0;
}

common::LineaComprobante linea(const char* cuenta, const char* debito, const char* credito,
                               const char* concepto) {
  common::LineaComprobante l;
  l.cuenta = cuenta;
  l.debito = Decimal::fromString(debito);
  l.credito = Decimal::fromString(credito);
  l.concepto = concepto;
  return l;
}

class AudLog : public teskal::testing::SessionTest {
 protected:
  static void SetUpTestSuite() {
    SessionTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2031)");
    // Sessions only read the voucher books; the kernel's definer routines
    // write them on the session's connection, as this one does.
    c.execute(
        "CREATE OR REPLACE PROCEDURE tmp_escribir_libros(p_sql TEXT) SQL SECURITY DEFINER "
        "EXECUTE IMMEDIATE p_sql");
  }
  void SetUp() override {
    SessionTest::SetUp();
    for (const char* t :
         {"movctb_det_2031", "movctb_cab_2031", "movinv_det_2031", "movinv_cab_2031", "mae_zonas",
          "mae_puc", "mae_productos", "mae_comprobantes"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute("DELETE FROM mae_terceros WHERE TER_NIT = 900123456");
    usuario_ = uniqueId("aud");
    createUser(usuario_, "Auditada", "U", 0, "", kClave);
    grant(usuario_, "emp", "", "");
    grant(usuario_, "com", "", "", "CE");  // the type its vouchers are captured in
    // The other companies whose rows the cases write (the log names each).
    for (int empresa : {2, 3, 4}) enterCompany(usuario_, empresa);
    // The user and its rights are audited too: the tests read what follows.
    root().execute("DELETE FROM aud_log");
    sesion_.open(userConnectionText(usuario_, kClave));
    host_ = filas(sesion_, "SELECT SUBSTRING_INDEX(SESSION_USER(), '@', -1)").at(0);
  }
  void TearDown() override {
    sesion_.close();
    SessionTest::TearDown();
  }

  // The log's rows of a table, in order: who, company, event, code, description.
  std::vector<std::string> registro(const std::string& tabla) {
    return filas(root(),
                 "SELECT usuario, ip, empresa, evento, codigo, descripcion FROM aud_log "
                 "WHERE tabla = ? ORDER BY id",
                 {tabla});
  }
  std::string quien() const { return usuario_ + "|" + host_; }
  // A statement on the voucher books run by a definer routine on the
  // session's connection, as the kernel's routines write them: the log names
  // the session's account.
  void enLibros(const std::string& sql) {
    root().execute("GRANT EXECUTE ON PROCEDURE tmp_escribir_libros TO '" + usuario_ + "'@'%'");
    sesion_.execute("CALL tmp_escribir_libros(?)", {sql});
  }
  // Three audit triggers for each table of a year but its totals by month and
  // by day and its stock by month.
  std::vector<std::string> tresPorTabla(int anio) {
    return filas(root(),
                 "SELECT 3 * COUNT(*) FROM information_schema.tables WHERE table_schema = "
                 "DATABASE() AND table_name REGEXP CONCAT('^mov(ctb|inv)_[a-z]+_', ?, '$') AND "
                 "table_name NOT LIKE 'movctb\\_totmes\\_%' AND table_name NOT LIKE "
                 "'movctb\\_totdia\\_%' AND table_name NOT LIKE 'movinv\\_salmes\\_%'",
                 {anio});
  }
  // The movement accounts the vouchers post to, in the chart of their year.
  void plan2031() {
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom) VALUES "
        "(1, 2031, RPAD('513505', 20, '0'), 'Aseo'), (1, 2031, RPAD('110505', 20, '0'), 'Caja')");
  }

  std::string usuario_;
  std::string host_;
  data::Connection sesion_;
};

// Every master the browser lists is logged when a session adds, changes and
// deletes a record by hand, with the session's own account; an update that
// changes nothing writes nothing, and a change of case is a change.
TEST_F(AudLog, MastersAddedChangedAndDeletedAreLoggedWithTheSessionsAccount) {
  struct Caso {
    const char* tabla;
    std::string adicion, cambio, eliminacion;
    const char* empresa;
    const char* codigo;
    const char* antes;    // the name as added
    const char* despues;  // the name after the change, with what changed
  } casos[] = {
      {"mae_zonas",
       "INSERT INTO mae_zonas (empresa, cod, nombre) VALUES (1, 'NORTE', 'Zona Norte')",
       "UPDATE mae_zonas SET nombre = 'ZONA NORTE' WHERE cod = 'NORTE'",
       "DELETE FROM mae_zonas WHERE cod = 'NORTE'", "1", "NORTE", "Zona Norte",
       "ZONA NORTE (cambió: nombre)"},
      {"mae_puc",
       "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom) VALUES (1, 2031, '110505', "
       "'Caja')",
       "UPDATE mae_puc SET puc_nom = 'Caja general', puc_nat = 'D' WHERE puc_cod = '110505'",
       "DELETE FROM mae_puc WHERE puc_cod = '110505'", "1", "110505", "2031 Caja",
       "2031 Caja general (cambió: puc_nom, puc_nat)"},
      {"mae_terceros", "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (900123456, 'ACME')",
       "UPDATE mae_terceros SET TER_NOMBRE = 'ACME S.A.S.' WHERE TER_NIT = 900123456",
       "DELETE FROM mae_terceros WHERE TER_NIT = 900123456", "0", "900123456", "ACME",
       "ACME S.A.S. (cambió: TER_NOMBRE)"},
      {"mae_productos",
       "INSERT INTO mae_productos (empresa, art_codigo, art_nombre) VALUES (2, 'T-1', 'Tornillo')",
       "UPDATE mae_productos SET art_costo = 120.5 WHERE art_codigo = 'T-1'",
       "DELETE FROM mae_productos WHERE art_codigo = 'T-1'", "2", "T-1", "Tornillo",
       "Tornillo (cambió: art_costo)"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.tabla);
    sesion_.execute(k.adicion);
    // Nothing changed: the same value again, and the change stamps alone.
    sesion_.execute(std::string("UPDATE ") + k.tabla + " SET modif_usuario = 'otro'");
    sesion_.execute(k.cambio);
    sesion_.execute(k.eliminacion);
    const std::string base = quien() + "|" + k.empresa + "|";
    EXPECT_EQ(registro(k.tabla),
              (std::vector<std::string>{
                  base + "Adición|" + k.codigo + "|" + k.antes,
                  base + "Modificación|" + k.codigo + "|" + k.despues,
                  base + "Eliminación|" + k.codigo + "|" +
                      std::string(k.despues).substr(0, std::string(k.despues).find(" (cambió"))}));
  }
}

// A voucher type's counter moves with every numbered save: that alone is no
// change of the master; a change of its name is.
TEST_F(AudLog, AVoucherTypesCounterMovingIsNoChange) {
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_controla, com_prox) "
      "VALUES (1, 'CE', 'EGRESO', 1, 1, 5)");
  // A save that carries the next number moves it on; the e-invoice counter
  // moves with every sending.
  root().execute(
      "INSERT INTO movctb_cab_2031 (empresa, mov_tipo, mov_num, mov_fec) VALUES (1, 'CE', '5', "
      "'2031-03-15')");
  root().execute("UPDATE mae_comprobantes SET com_fe_envio = 3");
  EXPECT_EQ(filas(root(), "SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'CE'"),
            std::vector<std::string>{"6"});
  sesion_.execute("UPDATE mae_comprobantes SET com_nom = 'EGRESOS' WHERE com_cod = 'CE'");
  auto r = registro("mae_comprobantes");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_NE(r[0].find("|Adición|CE|EGRESO"), std::string::npos) << r[0];
  EXPECT_EQ(r[1], quien() + "|1|Modificación|CE|EGRESOS (cambió: com_nom)");
  // Set by hand (an administrator in the voucher-type form), it is a change.
  sesion_.execute("UPDATE mae_comprobantes SET com_nom = 'EGRESO' WHERE com_cod = 'CE'");
  root().execute("UPDATE mae_comprobantes SET com_prox = 90 WHERE com_cod = 'CE'");
  r = registro("mae_comprobantes");
  ASSERT_EQ(r.size(), 4u);
  EXPECT_NE(r[3].find("|1|Modificación|CE|EGRESO (próximo número: 6 → 90)"), std::string::npos)
      << r[3];
}

// A voucher saved, changed and deleted through the one writer, on the
// session's connection: the header's rows and each line's, naming its header,
// with the money before and after.
TEST_F(AudLog, AVoucherSavedChangedAndDeletedLeavesItsTrail) {
  plan2031();
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_controla, com_prox) "
      "VALUES (1, 'CE', 'EGRESO', 1, 1, 40)");
  common::Comprobante k;
  k.empresa = 1;
  k.tipo = "CE";
  k.numerar = true;
  k.fecha = 20310315;
  k.usuario = usuario_;
  k.concepto = "Aseo";
  k.lineas = {linea("513505", "350000", "0", "Aseo oficinas"), linea("110505", "0", "350000", "")};
  common::ComprobanteGrabado g;
  data::runUnitOfWork(sesion_,
                      [&](data::Transaction& tx) { g = common::grabarComprobante(tx, k); });
  // The change: the amounts of both lines.
  k.id = g.id;
  k.numero = g.numero;
  k.numerar = false;
  k.fechaOriginal = k.fecha;
  k.lineas[0].id = g.lineas[0];
  k.lineas[1].id = g.lineas[1];
  k.lineas[0].debito = Decimal::fromString("400000");
  k.lineas[1].credito = Decimal::fromString("400000");
  data::runUnitOfWork(sesion_, [&](data::Transaction& tx) { common::grabarComprobante(tx, k); });
  data::runUnitOfWork(sesion_, [&](data::Transaction& tx) {
    common::borrarComprobante(tx, {1, 2031, g.id, "", 0, "", ""});
  });

  const std::string cab = std::to_string(g.id);
  const std::string l1 = std::to_string(g.lineas[0]), l2 = std::to_string(g.lineas[1]);
  const auto r = filas(root(),
                       "SELECT usuario, empresa, evento, tabla, codigo, reg_id, tabla_padre, "
                       "id_padre, tipo, numero, origen, debito_ant, debito_nue, credito_ant, "
                       "credito_nue FROM aud_log WHERE tabla LIKE 'movctb%' ORDER BY id");
  const std::string u = usuario_ + "|1|";
  const std::string cabeza = "movctb_cab_2031|CE 40|" + cab + "||0|CE|40|conta|-|-|-|-";
  // The lines carry their header's company; its type and number are the header's rows'.
  const std::string padre = "|movctb_cab_2031|" + cab + "||||";
  const std::vector<std::string> esperado = {
      u + "Adición|" + cabeza,
      u + "Adición|movctb_det_2031|513505|" + l1 + padre + "-|350000.00|-|0.00",
      u + "Adición|movctb_det_2031|110505|" + l2 + padre + "-|0.00|-|350000.00",
      u + "Modificación|movctb_det_2031|513505|" + l1 + padre + "350000.00|400000.00|0.00|0.00",
      u + "Modificación|movctb_det_2031|110505|" + l2 + padre + "0.00|0.00|350000.00|400000.00",
      u + "Eliminación|movctb_det_2031|513505|" + l1 + padre + "400000.00|-|0.00|-",
      u + "Eliminación|movctb_det_2031|110505|" + l2 + padre + "0.00|-|400000.00|-",
      u + "Eliminación|" + cabeza,
  };
  EXPECT_EQ(r, esperado);
  EXPECT_EQ(filas(root(),
                  "SELECT descripcion FROM aud_log WHERE tabla = 'movctb_cab_2031' "
                  "ORDER BY id LIMIT 1"),
            std::vector<std::string>{"Fecha 2031/03/15, Activo, Aseo"});
}

// An inventory document written on the session's connection by a definer
// routine, as the kernel writes it: header and line with quantity and
// total; voiding the header names what changed.
TEST_F(AudLog, AnInventoryDocumentsHeaderAndLinesAreLogged) {
  enLibros(
      "INSERT INTO movinv_cab_2031 (empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_estado) "
      "VALUES (1, 'FV', '77', '2031-06-01', 800100200, 'Activo')");
  const std::string cab = filas(sesion_, "SELECT LAST_INSERT_ID()").at(0);
  enLibros(
      "INSERT INTO movinv_det_2031 (cab_id, det_cod, det_bod, det_cantidad, det_total) VALUES (" +
      cab + ", 'T-1', 1, 3, 3000)");
  enLibros("UPDATE movinv_det_2031 SET det_cantidad = 2, det_total = 2000");
  enLibros("UPDATE movinv_cab_2031 SET cab_estado = 'Anulado'");
  enLibros("DELETE FROM movinv_det_2031");
  EXPECT_EQ(filas(root(),
                  "SELECT evento, tabla, codigo, descripcion, origen, tabla_padre, id_padre, "
                  "tipo, numero, cantidad_ant, cantidad_nue, total_ant, total_nue FROM aud_log "
                  "ORDER BY id"),
            (std::vector<std::string>{
                "Adición|movinv_cab_2031|FV 77|Fecha 2031/06/01, Activo, tercero 800100200|inv||"
                "0|FV|77|-|-|-|-",
                "Adición|movinv_det_2031|T-1|Bodega 1|inv|movinv_cab_2031|" + cab +
                    "|||-|3.0000|-|3000.00",
                "Modificación|movinv_det_2031|T-1|Bodega 1 (cambió: det_cantidad, det_total)|inv|"
                "movinv_cab_2031|" +
                    cab + "|||3.0000|2.0000|3000.00|2000.00",
                "Modificación|movinv_cab_2031|FV 77|Fecha 2031/06/01, Anulado, tercero 800100200 "
                "(cambió: cab_estado)|inv||0|FV|77|-|-|-|-",
                "Eliminación|movinv_det_2031|T-1|Bodega 1|inv|movinv_cab_2031|" + cab +
                    "|||2.0000|-|2000.00|-",
            }));
}

// A column a migration adds to a year's template (sp_alterar_tablas_anio) is
// compared by the update trigger from that same run, and one it drops is no
// longer read: the years' tables stay audited as they now stand.
TEST_F(AudLog, AChangedTemplateIsComparedAsItNowStands) {
  root().execute(
      "CALL sp_alterar_tablas_anio('movinv_cab_tpl', 'ADD COLUMN IF NOT EXISTS cab_aud_prueba "
      "VARCHAR(10) NOT NULL DEFAULT ''''')");
  enLibros(
      "INSERT INTO movinv_cab_2031 (empresa, cab_tip, cab_num, cab_fec, cab_estado) "
      "VALUES (1, 'FV', '78', '2031-06-02', 'Activo')");
  enLibros("UPDATE movinv_cab_2031 SET cab_aud_prueba = 'x'");
  root().execute(
      "CALL sp_alterar_tablas_anio('movinv_cab_tpl', 'DROP COLUMN IF EXISTS cab_aud_prueba')");
  enLibros("UPDATE movinv_cab_2031 SET cab_estado = 'Anulado'");
  EXPECT_EQ(filas(root(), "SELECT evento, descripcion FROM aud_log ORDER BY id"),
            (std::vector<std::string>{
                "Adición|Fecha 2031/06/02, Activo",
                "Modificación|Fecha 2031/06/02, Activo (cambió: cab_aud_prueba)",
                "Modificación|Fecha 2031/06/02, Anulado (cambió: cab_estado)",
            }));
  // Every trigger of the year is there once: three for each table of it but
  // the monthly totals.
  EXPECT_EQ(filas(root(),
                  "SELECT COUNT(*) FROM information_schema.triggers WHERE "
                  "trigger_schema = DATABASE() AND trigger_name LIKE '%\\_2031\\_aud\\_%'"),
            tresPorTabla(2031));
}

// The log's rows belong to the writer's transaction: a save rolled back, a
// voucher refused and a statement that fails leave none.
TEST_F(AudLog, ASaveThatDoesNotCommitLeavesNoRow) {
  plan2031();
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_controla, com_prox) "
      "VALUES (1, 'CE', 'EGRESO', 1, 1, 40)");
  root().execute("DELETE FROM aud_log");
  common::Comprobante k;
  k.empresa = 1;
  k.tipo = "CE";
  k.numerar = true;
  k.fecha = 20310315;
  k.lineas = {linea("513505", "100", "0", ""), linea("110505", "0", "100", "")};
  EXPECT_THROW(data::runUnitOfWork(sesion_,
                                   [&](data::Transaction& tx) {
                                     common::grabarComprobante(tx, k);
                                     throw std::runtime_error("se cae la grabación");
                                   }),
               std::runtime_error);
  k.lineas[1].credito = Decimal::fromString("90");  // unbalanced: refused after writing
  EXPECT_THROW(data::runUnitOfWork(
                   sesion_, [&](data::Transaction& tx) { common::grabarComprobante(tx, k); }),
               common::ComprobanteRechazado);
  // A line without its header is refused by the totals' trigger: its log row goes too.
  EXPECT_NE(fallo(sesion_,
                  "INSERT INTO movctb_det_2031 (mov_id, lmov_cta, lmov_debito) "
                  "VALUES (999999, '1105', 5)"),
            0u);
  EXPECT_EQ(filas(root(), "SELECT COUNT(*) FROM aud_log"), std::vector<std::string>{"0"});
  EXPECT_EQ(filas(root(), "SELECT COUNT(*) FROM movctb_cab_2031"), std::vector<std::string>{"0"});
}

// A year made after the log's migration gets its triggers with its tables.
TEST_F(AudLog, AYearMadeAfterTheMigrationIsAudited) {
  root().execute("CALL sp_crear_tablas_anio(2033)");
  EXPECT_EQ(filas(root(),
                  "SELECT GROUP_CONCAT(trigger_name ORDER BY trigger_name) FROM "
                  "information_schema.triggers WHERE trigger_schema = DATABASE() AND "
                  "trigger_name REGEXP '^mov(ctb|inv)_(cab|det)_2033_aud_'"),
            std::vector<std::string>{
                "movctb_cab_2033_aud_ad,movctb_cab_2033_aud_ai,movctb_cab_2033_aud_au,"
                "movctb_det_2033_aud_ad,movctb_det_2033_aud_ai,movctb_det_2033_aud_au,"
                "movinv_cab_2033_aud_ad,movinv_cab_2033_aud_ai,movinv_cab_2033_aud_au,"
                "movinv_det_2033_aud_ad,movinv_det_2033_aud_ai,movinv_det_2033_aud_au"});
  EXPECT_EQ(filas(root(),
                  "SELECT COUNT(*) FROM information_schema.triggers WHERE "
                  "trigger_schema = DATABASE() AND trigger_name LIKE '%\\_2033\\_aud\\_%'"),
            tresPorTabla(2033));
  // Made again, the year keeps one trigger of each.
  root().execute("CALL sp_crear_tablas_anio(2033)");
  EXPECT_EQ(filas(root(),
                  "SELECT COUNT(*) FROM information_schema.triggers WHERE "
                  "trigger_schema = DATABASE() AND trigger_name LIKE '%\\_2033\\_aud\\_%'"),
            tresPorTabla(2033));
  enLibros(
      "INSERT INTO movctb_cab_2033 (empresa, mov_tipo, mov_num, mov_fec) VALUES (3, 'NC', '1', "
      "'2033-01-02')");
  EXPECT_EQ(filas(root(), "SELECT usuario, empresa, evento, tabla, codigo FROM aud_log"),
            std::vector<std::string>{usuario_ + "|3|Adición|movctb_cab_2033|NC 1"});
}

// The years an installation made before the log get their triggers from the
// log's migration (its last statement, run here as the migrator runs it).
TEST_F(AudLog, TheMigrationAuditsTheYearsMadeBeforeIt) {
  root().execute("CALL sp_crear_tablas_anio(2032)");
  for (const char* t : {"movctb_cab_2032", "movctb_det_2032", "movinv_cab_2032", "movinv_det_2032"})
    for (const char* e : {"ai", "au", "ad"})
      root().execute(std::string("DROP TRIGGER ") + t + "_aud_" + e);
  root().execute(bloqueDeMigracion("0001_aud_log.sql"));
  EXPECT_EQ(filas(root(),
                  "SELECT COUNT(*) FROM information_schema.triggers WHERE "
                  "trigger_schema = DATABASE() AND "
                  "trigger_name REGEXP '^mov(ctb|inv)_(cab|det)_2032_aud_'"),
            std::vector<std::string>{"12"});
  enLibros(
      "INSERT INTO movinv_cab_2032 (empresa, cab_tip, cab_num, cab_fec) VALUES (1, 'EA', '3', "
      "'2032-02-02')");
  EXPECT_EQ(registro("movinv_cab_2032").size(), 1u);
}

// Before a line's log row and its totals shared one trigger of each event, a
// year's lines had the log's triggers, each reading the header for itself,
// beside the totals' own. The migration that joins them makes those years' line
// triggers again: one of each event, and the rows and totals as they were.
TEST_F(AudLog, TheMigrationGivesTheLinesOneTriggerOfEachEvent) {
  root().execute("CALL sp_crear_tablas_anio(2034)");
  // Without the totals' triggers the log's maker gives the log's own line
  // triggers; the totals' maker then gives its own beside them.
  for (const char* t :
       {"movctb_det_2034_aud_ai", "movctb_det_2034_aud_au", "movctb_det_2034_aud_ad",
        "movctb_cab_2034_totmes_au", "movctb_cab_2034_totmes_ad"})
    root().execute(std::string("DROP TRIGGER ") + t);
  root().execute("CALL sp_crear_triggers_auditoria(2034)");
  root().execute("CALL sp_crear_triggers_totmes(2034)");
  const std::string disparadores =
      "SELECT GROUP_CONCAT(trigger_name ORDER BY trigger_name), "
      "SUM(action_statement LIKE '%movctb\\_totmes\\_%') FROM information_schema.triggers "
      "WHERE trigger_schema = DATABASE() AND event_object_table = 'movctb_det_2034' AND "
      "action_timing = 'AFTER'";
  ASSERT_EQ(filas(root(), disparadores),
            std::vector<std::string>{
                "movctb_det_2034_aud_ad,movctb_det_2034_aud_ai,movctb_det_2034_aud_au,"
                "movctb_det_2034_totmes_ad,movctb_det_2034_totmes_ai,movctb_det_2034_totmes_au|3"});
  root().execute(bloqueDeMigracion("0020_lineas_contables_una_lectura.sql"));
  EXPECT_EQ(filas(root(), disparadores),
            std::vector<std::string>{
                "movctb_det_2034_aud_ad,movctb_det_2034_aud_ai,movctb_det_2034_aud_au|3"});

  enLibros(
      "INSERT INTO movctb_cab_2034 (empresa, mov_tipo, mov_num, mov_fec) VALUES (4, 'NC', '7', "
      "'2034-03-02')");
  const std::string cab = filas(root(), "SELECT MAX(id) FROM movctb_cab_2034").at(0);
  enLibros(
      "INSERT INTO movctb_det_2034 (mov_id, lmov_cta, lmov_ter, lmov_concepto, "
      "lmov_debito, lmov_credito) VALUES (" +
      cab + ", '1105', 900123456, 'Caja', 80, 0), (" + cab + ", '2205', 0, '', 0, 80)");
  enLibros("UPDATE movctb_det_2034 SET lmov_debito = 90 WHERE lmov_cta = '1105'");
  enLibros("UPDATE movctb_det_2034 SET lmov_credito = 90 WHERE lmov_cta = '2205'");
  // The change stamps alone: no row, totals untouched.
  enLibros("UPDATE movctb_det_2034 SET modif_fecha = NOW()");
  EXPECT_EQ(filas(root(),
                  "SELECT cuenta, mes, mov_tipo, debito, credito, lineas FROM movctb_totmes_2034 "
                  "WHERE empresa = 4 ORDER BY cuenta"),
            (std::vector<std::string>{"1105|3|NC|90.00|0.00|1", "2205|3|NC|0.00|90.00|1"}));
  // A line deleted after its header is logged with no company, and moves nothing.
  root().execute("DELETE FROM movctb_cab_2034 WHERE id = " + cab);
  enLibros("DELETE FROM movctb_det_2034 WHERE lmov_cta = '2205'");
  EXPECT_EQ(filas(root(), "SELECT SUM(lineas) FROM movctb_totmes_2034"),
            std::vector<std::string>{"0"});
  EXPECT_EQ(registro("movctb_det_2034"),
            (std::vector<std::string>{
                quien() + "|4|Adición|1105|Tercero 900123456, Caja",
                quien() + "|4|Adición|2205|",
                quien() + "|4|Modificación|1105|Tercero 900123456, Caja (cambió: lmov_debito)",
                quien() + "|4|Modificación|2205| (cambió: lmov_credito)",
                quien() + "|0|Eliminación|2205|",
            }));
}

// Sessions read the log and query it; they cannot write, change or delete its
// rows, nor make or drop its triggers, ordinary users and administrators alike.
TEST_F(AudLog, SessionsReadTheLogButNeverWriteIt) {
  const std::string admin = uniqueId("audadm");
  createUser(admin, "Administra", "A", 0, "", kClave);
  root().execute("DELETE FROM aud_log");
  sesion_.execute("INSERT INTO mae_zonas (empresa, cod, nombre) VALUES (1, 'SUR', 'Sur')");
  data::Connection administrador(userConnectionText(admin, kClave));
  for (data::Connection* s : {&sesion_, &administrador}) {
    EXPECT_EQ(filas(*s, "SELECT COUNT(*) FROM aud_log"), std::vector<std::string>{"1"});
    EXPECT_EQ(filas(*s, "CALL sp_consulta_log(1, '2000/01/01', '', '', '', 'lm', '', 0)").size(),
              1u);
    for (const char* sql : {
             "INSERT INTO aud_log (empresa, fecha, evento, tabla) VALUES (1, NOW(), 'x', 'y')",
             "UPDATE aud_log SET usuario = 'nadie'",
             "DELETE FROM aud_log",
             "REPLACE INTO aud_log (id, fecha, evento, tabla) VALUES (1, NOW(), 'x', 'y')",
             "TRUNCATE TABLE aud_log",
             "DROP TRIGGER mae_zonas_aud_ai",
         })
      EXPECT_NE(fallo(*s, sql), 0u) << sql;
    EXPECT_EQ(fallo(*s, "DELETE FROM aud_log"), kTableDenied);
    for (const char* sql :
         {"CALL sp_crear_triggers_auditoria(2040)", "CALL sp_crear_triggers_aud_maestros()",
          "CALL sp_crear_trigger_linea_ctb(2040, 1, 'movctb_det_2040_x', NULL, NULL)"})
      EXPECT_EQ(fallo(*s, sql), kRoutineDenied) << sql;
  }
  EXPECT_EQ(registro("mae_zonas").size(), 1u);
  EXPECT_EQ(filas(root(),
                  "SELECT COUNT(*) FROM information_schema.triggers WHERE "
                  "trigger_schema = DATABASE() AND trigger_name = 'mae_zonas_aud_ai'"),
            std::vector<std::string>{"1"});
}

// The six modes of the query over rows of known dates, users and companies.
TEST_F(AudLog, EachModeOfTheQuery) {
  root().execute(
      "INSERT INTO aud_log (empresa, fecha, usuario, ip, evento, tabla, codigo, descripcion, "
      "origen, reg_id, tabla_padre, id_padre, tipo, numero, debito_ant, debito_nue, credito_ant, "
      "credito_nue) VALUES "
      // the day before the start: never listed
      "(1, '2030-05-09 23:59:59', 'ana', 'pc1', 'Adición', 'mae_zonas', 'VIEJA', 'Vieja', '', 0, "
      "'', 0, '', '', NULL, NULL, NULL, NULL),"
      "(1, '2030-05-10 08:00:00', 'ana', 'pc1', 'Adición', 'mae_zonas', 'NORTE', 'Norte', '', 0, "
      "'', 0, '', '', NULL, NULL, NULL, NULL),"
      "(0, '2030-05-10 08:05:00', 'beto', 'pc2', 'Modificación', 'mae_terceros', '900', 'ACME', "
      "'', 900, '', 0, '', '', NULL, NULL, NULL, NULL),"
      "(2, '2030-05-10 08:06:00', 'carla', 'pc3', 'Adición', 'mae_zonas', 'OTRA', 'Otra empresa', "
      "'', 0, '', 0, '', '', NULL, NULL, NULL, NULL),"
      "(1, '2030-05-10 09:00:00', 'ana', 'pc1', 'Adición', 'movctb_cab_2030', 'CE 57', 'Fecha', "
      "'conta', 12, '', 0, 'CE', '57', NULL, NULL, NULL, NULL),"
      "(1, '2030-05-10 09:00:00', 'ana', 'pc1', 'Adición', 'movctb_det_2030', '1105', 'Caja', "
      "'', 30, 'movctb_cab_2030', 12, '', '', NULL, 10.00, NULL, 0.00),"
      // lines changed by hand by another user, with no row of the header of theirs
      "(1, '2030-05-11 10:00:00', 'beto', 'pc2', 'Modificación', 'movctb_det_2030', '1105', "
      "'Caja', '', 30, 'movctb_cab_2030', 12, '', '', 10.00, 99.00, 0.00, 0.00),"
      "(1, '2030-05-11 10:01:00', 'beto', 'pc2', 'Eliminación', 'movctb_det_2030', '2205', '', "
      "'', 31, 'movctb_cab_2030', 12, '', '', 0.00, NULL, 10.00, NULL),"
      "(1, '2030-05-12 11:00:00', 'ana', 'pc1', 'Adición', 'movinv_cab_2030', 'FV 157', 'Fecha', "
      "'inv', 5, '', 0, 'FV', '157', NULL, NULL, NULL, NULL)");
  struct Caso {
    const char* que;
    std::string fecha, usuario, seleccion, numero, modo, tabla;
    long long id;
    std::vector<std::string> filas;
  } casos[] = {
      {"users", "2030/05/10", "", "", "", "cu", "", 0, {"ana", "beto"}},
      {"users from a later date", "2030/05/12", "", "", "", "cu", "", 0, {"ana"}},
      {"masters", "2030/05/10", "", "", "", "cm", "", 0, {"mae_terceros", "mae_zonas"}},
      {"voucher types", "2030/05/10", "", "", "", "ct", "", 0, {"CE", "FV"}},
      {"masters' rows, third parties of every company",
       "2030/05/10",
       "",
       "",
       "",
       "lm",
       "",
       0,
       {"mae_zonas|ana|pc1|2030/05/10 08:00:00|Adición|NORTE|Norte",
        "mae_terceros|beto|pc2|2030/05/10 08:05:00|Modificación|900|ACME"}},
      {"masters' rows of one user and one master, padded",
       "2030/05/10",
       "ana                 ",
       "mae_zonas           ",
       "                    ",
       "lm",
       "                    ",
       0,
       {"mae_zonas|ana|pc1|2030/05/10 08:00:00|Adición|NORTE|Norte"}},
      {"vouchers' rows: headers, and the lines another user changed",
       "2030/05/10",
       "",
       "",
       "",
       "lv",
       "",
       0,
       {"movctb_cab_2030|ana|pc1|2030/05/10 09:00:00|Adición|CE 57|Fecha|conta|12",
        "movctb_cab_2030|beto|pc2|2030/05/11 10:01:00|Modificación|CE 57|Cambios en 2 "
        "línea(s)|conta|12",
        "movinv_cab_2030|ana|pc1|2030/05/12 11:00:00|Adición|FV 157|Fecha|inv|5"}},
      {"vouchers' rows of a type and the numbers a text starts",
       "2030/05/10",
       "",
       "fv                  ",
       "15                  ",
       "lv",
       "",
       0,
       {"movinv_cab_2030|ana|pc1|2030/05/12 11:00:00|Adición|FV 157|Fecha|inv|5"}},
      {"a number that starts none", "2030/05/10", "", "ce", "58", "lv", "", 0, {}},
      {"a voucher's lines",
       "2030/05/10",
       "",
       "",
       "",
       "ld",
       "movctb_cab_2030     ",
       12,
       {"movctb_det_2030|ana|pc1|2030/05/10 09:00:00|Adición|1105 - Caja | Débito 10.00 | "
        "Crédito 0.00",
        "movctb_det_2030|beto|pc2|2030/05/11 10:00:00|Modificación|1105 - Caja | Débito 10.00 → "
        "99.00 | Crédito 0.00 → 0.00",
        "movctb_det_2030|beto|pc2|2030/05/11 10:01:00|Eliminación|2205 | Débito 0.00 | Crédito "
        "10.00"}},
      {"the lines of another header", "2030/05/10", "", "", "", "ld", "movctb_cab_2030", 13, {}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.que);
    EXPECT_EQ(filas(sesion_, "CALL sp_consulta_log(?, ?, ?, ?, ?, ?, ?, ?)",
                    {1, k.fecha, k.usuario, k.seleccion, k.numero, k.modo, k.tabla, k.id}),
              k.filas);
  }
  // A mode or a date it does not know is refused with its reason.
  for (const auto& [fecha, modo] : {std::pair{"2030/05/10", "xx"}, {"2030/02/30", "lm"}}) {
    try {
      data::Recordset rs(sesion_, "CALL sp_consulta_log(1, ?, '', '', '', ?, '', 0)",
                         {fecha, modo});
      ADD_FAILURE() << modo;
    } catch (const data::DbError& e) {
      EXPECT_NE(e.description().find("auditoría"), std::string::npos) << e.description();
    }
  }
}

}  // namespace
}  // namespace teskal::auditview
