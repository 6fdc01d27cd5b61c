// The inventory document books from an ordinary user's own session: every
// table read, none written but through the kernel's routines, and each of
// those routines refuses what the user has no right to before it writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "db/tests/sql.h"
#include "tests/support/test_database.h"

namespace {

using teskal::dbtest::kSignal;
using teskal::dbtest::Rows;
using teskal::dbtest::Sql;

constexpr unsigned kTableDenied = 1142;  // ER_TABLEACCESS_DENIED_ERROR
constexpr const char* kAnio = "2034";

class LibrosDocumentos : public teskal::dbtest::SessionAccountsTest {
 protected:
  static std::string cuenta(const char* sufijo) { return "l" + std::to_string(getpid()) + sufijo; }

  void SetUp() override {
    Sql root(db().name());
    root.rows("DELETE FROM usuarios WHERE id IN (" + root.quote(u_) + ", " + root.quote(o_) + ")");
    root.rows("DELETE FROM usu_permisos");
    root.rows("DELETE FROM empresas");
    root.rows("DELETE FROM mae_comprobantes");
    root.rows("DELETE FROM movctb_bloqueo");
    root.rows("INSERT INTO empresas (cod, rsocial) VALUES (1, 'Propia'), (2, 'Ajena')");
    root.rows(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox, com_inv, com_fac) "
        "VALUES (1, 'EA', 'Entrada', 10, 1, 0), (1, 'FV', 'Factura', 50, 0, 1), "
        "(2, 'EA', 'Entrada', 10, 1, 0)");
    // The product and warehouse the documents' lines name, in both companies.
    root.rows(
        "INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre) VALUES "
        "(1, 'P2', 'P2'), (2, 'P2', 'P2')");
    root.rows(
        "INSERT IGNORE INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 1, 'B'), (2, 1, 'B')");
    // A user of the stock desk of company 1, and one with its access alone.
    usuario(u_, "U", "clave-u");
    usuario(o_, "U", "clave-o");
    acceso(u_, 1);
    acceso(o_, 1);
    root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
              root.quote(u_) + ", 'op', '41')");
    // The year made after the accounts: its tables take their grants then.
    ASSERT_EQ(root.run(std::string("CALL sp_crear_tablas_anio(") + kAnio + ")"), 0u)
        << root.error();
    root.rows(std::string("DELETE FROM movinv_cab_") + kAnio);
    // Stored documents: an entry in March, an invoice in April, another
    // company's entry in April.
    for (const char* fila :
         {"(1, 'EA', '1', '-03-02')", "(1, 'FV', '1', '-04-02')", "(2, 'EA', '1', '-04-02')"}) {
      std::string f = fila;
      f.insert(f.find("'-") + 1, kAnio);
      root.rows(std::string("INSERT INTO movinv_cab_") + kAnio +
                " (empresa, cab_tip, cab_num, cab_fec) VALUES " + f);
    }
    root.rows(std::string("INSERT INTO movinv_det_") + kAnio +
              " (cab_id, det_cod, det_bod, det_cantidad) SELECT cab_id, 'P1', 1, 1 FROM "
              "movinv_cab_" +
              kAnio);
    root.rows(
        "INSERT INTO movinv_rel_facturas (empresa, cab_ano, cab_id, tfac, nfac) SELECT empresa, " +
        std::string(kAnio) + ", cab_id, cab_tip, cab_num FROM movinv_cab_" + kAnio +
        " WHERE cab_tip = 'FV'");
    // March is locked in company 1.
    root.rows(std::string("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_mar) VALUES (1, ") +
              kAnio + ", 1)");
  }

  void TearDown() override {
    Sql root(db().name());
    for (const auto& id : {u_, o_}) root.run("DROP USER IF EXISTS " + root.quote(id) + "@'%'");
  }

  std::string cabId(const std::string& empresa, const std::string& tipo) {
    Sql root(db().name());
    return root.value(std::string("SELECT cab_id FROM movinv_cab_") + kAnio +
                      " WHERE empresa = " + empresa + " AND cab_tip = '" + tipo + "'");
  }

  // Every document book of the schema: the movinv_ tables of every year and
  // of all years, but the work tables of the family and the templates.
  std::vector<std::string> libros() {
    Sql root(db().name());
    std::vector<std::string> r;
    for (const auto& f : root.rows(
             "SELECT table_name FROM information_schema.tables WHERE table_schema = DATABASE() "
             "AND table_type = 'BASE TABLE' AND table_name LIKE 'movinv\\_%' "
             "AND table_name NOT LIKE '%\\_tpl' AND table_name NOT IN ('movinv_kit', "
             "'movinv_cab_fis', 'movinv_det_fis', 'movinv_fab_estados', 'movinv_fab_importa') "
             "ORDER BY table_name"))
      r.push_back(f[0]);
    return r;
  }

  Rows estado(const std::vector<std::string>& tablas) {
    Sql root(db().name());
    std::string lista = "sys_numeracion";
    for (const auto& t : tablas) lista += ", " + t;
    return root.rows("CHECKSUM TABLE " + lista);
  }

  const std::string u_ = cuenta("u"), o_ = cuenta("o");
};

// From the user's own session each book is read, and an INSERT, an UPDATE or
// a DELETE on any of them is refused by the server, even in a transaction
// the session commits.
TEST_F(LibrosDocumentos, LaSesionLeeLosLibrosYNoLosEscribe) {
  const std::vector<std::string> tablas = libros();
  // The year's own, those of all years and the electronic records among them.
  for (const std::string& t :
       {std::string("movinv_cab_") + kAnio, std::string("movinv_det_") + kAnio,
        std::string("movinv_salmes_") + kAnio, std::string("movinv_rel_facturas"),
        std::string("movinv_leg"), std::string("movinv_cab_fe")})
    EXPECT_NE(std::find(tablas.begin(), tablas.end(), t), tablas.end()) << t;
  const Rows antes = estado(tablas);
  Sql root(db().name());
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  for (const std::string& t : tablas) {
    SCOPED_TRACE(t);
    const std::string columna = root.value(
        "SELECT column_name FROM information_schema.columns WHERE table_schema = DATABASE() "
        "AND table_name = " +
        root.quote(t) + " ORDER BY ordinal_position LIMIT 1");
    EXPECT_EQ(s.run("SELECT COUNT(*) FROM " + t), 0u) << s.error();
    EXPECT_EQ(s.run("INSERT INTO " + t + " () VALUES ()"), kTableDenied);
    EXPECT_EQ(s.run("UPDATE " + t + " SET " + columna + " = " + columna), kTableDenied);
    EXPECT_EQ(s.run("DELETE FROM " + t), kTableDenied);
    EXPECT_EQ(s.run("REPLACE INTO " + t + " SELECT * FROM " + t), kTableDenied);
  }
  ASSERT_EQ(s.run("COMMIT"), 0u);
  EXPECT_EQ(estado(tablas), antes);
}

// Each of the document kernel's routines refuses a locked month, another
// company and a module the user does not hold, before it writes anything:
// the session commits after each refusal and nothing changed. The same user
// saves an entry of an open month, so the refusals are its rights'.
TEST_F(LibrosDocumentos, CadaRutinaRechazaMesEmpresaYModuloSinDejarNada) {
  const std::string eaMarzo = cabId("1", "EA"), fv = cabId("1", "FV"), ajeno = cabId("2", "EA");
  const auto documento = [](const char* empresa, const char* tipo, const char* fecha) {
    return std::string("{\"empresa\": ") + empresa + ", \"tipo\": \"" + tipo +
           "\", \"numero\": \"\", \"numerar\": 1, \"libre\": 1, \"fecha\": \"" + kAnio + fecha +
           "\", \"nit\": 0, \"comenta\": \"\", \"ctrl_tipo\": \"\", \"ctrl_numero\": \"\", "
           "\"ctrl_vence\": null, \"suc\": \"\", \"cen\": \"\", \"proy\": \"\", \"elaboro\": "
           "\"\", \"reviso\": \"\", \"aprobo\": \"\", \"usuario\": \"u\", \"cabeza\": {}, "
           "\"lineas\": [{\"cod\": \"P2\", \"bod\": 1, \"cantidad\": \"1\", \"cosuni\": \"1\", "
           "\"total\": \"1\", \"codiva\": \"\", \"poriva\": \"0\", \"comenta\": \"\", \"inv\": 1, "
           "\"ser\": 0, \"lot\": 0, \"c\": {}}], \"series\": [], \"lotes\": [], \"laterales\": []}";
  };
  const auto cambio = [](const char* empresa, const std::string& cab, const char* fecha) {
    return std::string("{\"empresa\": ") + empresa + ", \"fecha\": \"" + kAnio + fecha +
           "\", \"usuario\": \"u\", \"cab_id\": " + cab +
           ", \"cabeza\": {\"cab_comenta\": \"x\"}, \"quitadas\": [], \"lineas\": [], "
           "\"series\": [], \"lotes\": [], \"laterales\": []}";
  };
  Sql root(db().name());
  const auto grabar = [&](const std::string& json) {
    return "CALL sp_kernel_grabar_documento(" + root.quote(json) + ", @c)";
  };
  const auto cambiar = [&](const std::string& json) {
    return "CALL sp_kernel_cambiar_documento(" + root.quote(json) + ")";
  };
  const auto sobre = [](const char* rutina, const char* empresa, const std::string& cab,
                        const char* resto = "") {
    return std::string("CALL ") + rutina + "(" + empresa + ", " + kAnio + ", " + cab + resto + ")";
  };
  const struct Caso {
    const char* nombre;
    std::string usuario;
    std::string llamada;
  } casos[] = {
      {"grabar en un mes bloqueado", u_, grabar(documento("1", "EA", "-03-05"))},
      {"grabar en otra empresa", u_, grabar(documento("2", "EA", "-04-05"))},
      {"grabar una factura sin el módulo de ventas", u_, grabar(documento("1", "FV", "-04-05"))},
      {"grabar sin ningún módulo", o_, grabar(documento("1", "EA", "-04-05"))},
      {"cambiar en un mes bloqueado", u_, cambiar(cambio("1", eaMarzo, "-03-02"))},
      {"cambiar en otra empresa", u_, cambiar(cambio("2", ajeno, "-04-02"))},
      {"cambiar una factura sin el módulo de ventas", u_, cambiar(cambio("1", fv, "-04-02"))},
      {"anular en un mes bloqueado", u_,
       sobre("sp_kernel_anular_documento", "1", eaMarzo, ", 'u', NULL")},
      {"anular en otra empresa", u_,
       sobre("sp_kernel_anular_documento", "2", ajeno, ", 'u', NULL")},
      {"anular una factura sin el módulo de ventas", u_,
       sobre("sp_kernel_anular_documento", "1", fv, ", 'u', NULL")},
      {"eliminar en un mes bloqueado", u_, sobre("sp_kernel_eliminar_documento", "1", eaMarzo)},
      {"eliminar en otra empresa", u_, sobre("sp_kernel_eliminar_documento", "2", ajeno)},
      {"eliminar una factura sin el módulo de ventas", u_,
       sobre("sp_kernel_eliminar_documento", "1", fv)},
      {"eliminar sin ningún módulo", o_, sobre("sp_kernel_eliminar_documento", "1", fv)},
      {"quitar del registro una factura sin el módulo de ventas", u_,
       sobre("sp_kernel_quitar_registro", "1", fv)},
      {"quitar del registro en otra empresa", u_, sobre("sp_kernel_quitar_registro", "2", ajeno)},
  };
  const std::vector<std::string> tablas = libros();
  const Rows antes = estado(tablas);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Sql s(db().name(), c.usuario, c.usuario == u_ ? "clave-u" : "clave-o", true);
    ASSERT_TRUE(s.connected()) << s.error();
    ASSERT_EQ(s.run("START TRANSACTION"), 0u);
    EXPECT_EQ(s.run(c.llamada), kSignal) << s.error();
    ASSERT_EQ(s.run("COMMIT"), 0u);
    EXPECT_EQ(estado(tablas), antes);
  }

  // The stock desk's user saves, changes and voids an entry of its company
  // in an open month.
  Sql s(db().name(), u_, "clave-u", true);
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(s.run(grabar(documento("1", "EA", "-04-05"))), 0u) << s.error();
  const std::string nuevo = s.value("SELECT @c");
  EXPECT_EQ(s.run(cambiar(cambio("1", nuevo, "-04-05"))), 0u) << s.error();
  EXPECT_EQ(s.run(sobre("sp_kernel_anular_documento", "1", nuevo, ", 'u', NULL")), 0u) << s.error();
  ASSERT_EQ(s.run("COMMIT"), 0u);
  EXPECT_EQ(root.value(std::string("SELECT CONCAT_WS('|', cab_tip, cab_num, cab_comenta, "
                                   "cab_estado) FROM movinv_cab_") +
                       kAnio + " WHERE cab_id = " + nuevo),
            "EA|10|x|Anulado");
}

}  // namespace
