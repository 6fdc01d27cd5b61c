// The image bank in its own database, shared by the company databases of a
// server: the move out of each company database, and what a session may do
// there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/session/native_password.h"
#include "db/tests/sql.h"
#include "platform/data/schema.h"
#include "tests/support/test_database.h"

namespace {

namespace fs = std::filesystem;
using teskal::dbtest::Sql;

class BancoImagenes : public teskal::testing::DatabaseTest {
 protected:
  static teskal::schema::Target target(const std::string& database) {
    return {teskal::testing::TestDatabase::socket(),   "",
            teskal::testing::TestDatabase::port(),     teskal::testing::TestDatabase::user(),
            teskal::testing::TestDatabase::password(), database};
  }
};

// Two company databases of one server, each with its pictures in its own
// tables as installations before the bank had its database: migrated, their
// pictures are in the one bank under ids of its own, and every stored id
// names its own company's picture; an id that named no picture names none.
TEST_F(BancoImagenes, TheMoveRenumbersThePicturesAndEveryStoredId) {
  const fs::path raiz = std::getenv("TESKAL_DB_ROOT");
  // The schema as it was: every migration but the move.
  const fs::path antes =
      fs::temp_directory_path() / ("teskal-banco-" + db().name() + "-" + std::to_string(getpid()));
  fs::remove_all(antes);
  fs::create_directories(antes);
  for (const char* carpeta : {"routines", "views", "imagebank", "migrations"})
    fs::copy(raiz / carpeta, antes / carpeta, fs::copy_options::recursive);
  fs::remove_all(antes / "migrations" / "imagenes");
  {
    std::ifstream in(raiz / "migrations" / "modulos.txt");
    std::ofstream out(antes / "migrations" / "modulos.txt");
    for (std::string l; std::getline(in, l);)
      if (l != "imagenes") out << l << '\n';
  }

  teskal::schema::Options o;
  o.imageBank = db().name() + "_mueve";
  o.year = 2025;
  const auto a = target(db().name() + "_a"), b = target(db().name() + "_b");
  for (const auto& t : {a, b}) {
    teskal::schema::dropDatabase(t);
    teskal::schema::migrate(t, antes, o);
  }
  {
    // Company A: two pictures (ids 1 and 2), B: one (id 1, as A's first).
    Sql sa(a.database);
    for (const char* sql : {
             "INSERT INTO bco_img (id, img_nom, img_datos) VALUES (1, 'a1.png', 'A1'), "
             "(2, 'a2.png', 'A2')",
             "INSERT INTO bco_rel_catimg (rel_img, rel_cat) SELECT 2, id FROM bco_cat WHERE "
             "cat_nom = 'Empresa'",
             "INSERT INTO bco_cat (cat_nom) VALUES ('Nómina')",
             "INSERT INTO bco_rel_catimg (rel_img, rel_cat) SELECT 1, id FROM bco_cat WHERE "
             "cat_nom = 'Nómina'",
             "INSERT INTO empresas (cod, rsocial, emp_logoid) VALUES (1, 'A', 2)",
             "INSERT INTO mae_productos_web (empresa, web_codigo, web_img1, web_img2, web_img3) "
             "VALUES (1, 'P1', 1, 999, 2)",
             "INSERT INTO nom_mae_empleados (empresa, nit, foto) VALUES (1, 5, 1)",
             "INSERT INTO movinv_lot_2025 (cab_id, det_id, lot_famp1_idimg) VALUES (7, 1, 2)",
             "INSERT INTO tmp_cabeza (tmp_id, tmp_empresa) VALUES (7, 1)",
             "INSERT INTO tmp_detalle_inv (tmp_id_det, tmp_id, tmp_cod) VALUES (1, 7, 'P1')",
             "INSERT INTO tmp_detalle_lot (tmp_id, tmp_id_det, tmp_famp1_idimg) VALUES (7, 1, 1)",
         })
      ASSERT_EQ(sa.run(sql), 0u) << sql << ": " << sa.error();
    Sql sb(b.database);
    for (const char* sql : {
             "INSERT INTO bco_img (id, img_nom, img_datos) VALUES (1, 'b1.png', 'B1')",
             "INSERT INTO bco_rel_catimg (rel_img, rel_cat) SELECT 1, id FROM bco_cat WHERE "
             "cat_nom = 'Empresa'",
             "INSERT INTO empresas (cod, rsocial, emp_logoid) VALUES (1, 'B', 1)",
         })
      ASSERT_EQ(sb.run(sql), 0u) << sql << ": " << sb.error();
  }
  for (const auto& t : {a, b}) teskal::schema::migrate(t, raiz, o);

  const std::string banco = "`" + o.imageBank + "`.bco_img";
  Sql sa(a.database), sb(b.database);
  auto nombre = [&](Sql& s, const std::string& columna, const std::string& tabla) {
    return s.value("SELECT IFNULL((SELECT i.img_nom FROM " + banco + " i WHERE i.id = t." +
                   columna + "), CONCAT('id ', t." + columna + ")) FROM " + tabla + " t");
  };
  EXPECT_EQ(nombre(sa, "emp_logoid", "empresas"), "a2.png");
  EXPECT_EQ(nombre(sb, "emp_logoid", "empresas"), "b1.png");
  EXPECT_EQ(nombre(sa, "web_img1", "mae_productos_web"), "a1.png");
  EXPECT_EQ(nombre(sa, "web_img2", "mae_productos_web"), "id 0");
  EXPECT_EQ(nombre(sa, "web_img3", "mae_productos_web"), "a2.png");
  EXPECT_EQ(nombre(sa, "foto", "nom_mae_empleados"), "a1.png");
  EXPECT_EQ(nombre(sa, "lot_famp1_idimg", "movinv_lot_2025"), "a2.png");
  EXPECT_EQ(nombre(sa, "tmp_famp1_idimg", "tmp_detalle_lot"), "a1.png");

  Sql bk(o.imageBank);
  EXPECT_EQ(bk.value("SELECT GROUP_CONCAT(img_nom, ':', img_datos ORDER BY img_nom) FROM bco_img"),
            "a1.png:A1,a2.png:A2,b1.png:B1");
  EXPECT_EQ(bk.value("SELECT COUNT(DISTINCT id) FROM bco_img"), "3");
  EXPECT_EQ(bk.value("SELECT GROUP_CONCAT(i.img_nom, ':', c.cat_nom ORDER BY i.img_nom) FROM "
                     "bco_rel_catimg r JOIN bco_img i ON i.id = r.rel_img JOIN bco_cat c ON "
                     "c.id = r.rel_cat"),
            "a1.png:Nómina,a2.png:Empresa,b1.png:Empresa");
  for (Sql* s : {&sa, &sb}) {
    EXPECT_EQ(s->value("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = "
                       "DATABASE() AND table_name LIKE 'bco\\_%'"),
              "0");
    EXPECT_EQ(s->value("SELECT nombre FROM sys_banco_imagenes"), o.imageBank);
  }
  for (const auto& t : {a, b}) teskal::testing::TestDatabase::handBack(t.database);
  teskal::testing::TestDatabase::handBack(o.imageBank);
  fs::remove_all(antes);
}

// A user of two company databases of one server reads the bank they share
// while either keeps it: removed from one, the other's grants stay, also after
// the first database gives its accounts their rights again; removed from the
// last, the account goes with its bank rights.
TEST_F(BancoImagenes, AUserOfTwoCompaniesKeepsTheBankUntilTheLastRemovesIt) {
  teskal::schema::Options o;
  o.imageBank = db().name() + "_comun";
  const auto uno = target(db().name() + "_u1"), dos = target(db().name() + "_u2");
  const std::string id = "b" + std::to_string(getpid());
  const std::string clave = "clave-banco";
  for (const auto& t : {uno, dos}) {
    teskal::schema::dropDatabase(t);
    teskal::schema::migrate(t, std::getenv("TESKAL_DB_ROOT"), o);
    Sql root(t.database);
    root.rows("INSERT INTO usuarios (id, nombre, clave, tipo) VALUES (" + root.quote(id) +
              ", 'Prueba', 'hash', 'U')");
    ASSERT_EQ(root.run("CALL SP_MANTENER_USUARIO('N', " + root.quote(id) + ", " +
                       root.quote(teskal::common::accountPasswordHash(clave)) + ", '', '')"),
              0u)
        << root.error();
  }
  auto leeElBanco = [&] {
    Sql s(o.imageBank, id, clave, true);
    return s.connected() &&
           s.value("SELECT COUNT(*) FROM bco_cat WHERE cat_nom = 'Empresa'") == "1";
  };
  EXPECT_TRUE(leeElBanco());
  {
    Sql root(uno.database);
    ASSERT_EQ(root.run("CALL SP_MANTENER_USUARIO('D', " + root.quote(id) + ", '', '', '')"), 0u)
        << root.error();
    ASSERT_EQ(root.run("CALL SP_DERECHOS_SESION()"), 0u) << root.error();
  }
  EXPECT_TRUE(leeElBanco()) << "the second company database still gives it";
  {
    Sql root(dos.database);
    ASSERT_EQ(root.run("CALL SP_MANTENER_USUARIO('D', " + root.quote(id) + ", '', '', '')"), 0u)
        << root.error();
    EXPECT_EQ(root.value("SELECT COUNT(*) FROM mysql.global_priv WHERE User = " + root.quote(id)),
              "0");
    EXPECT_EQ(root.value("SELECT COUNT(*) FROM mysql.tables_priv WHERE User = " + root.quote(id)),
              "0");
  }
  EXPECT_FALSE(leeElBanco());
  for (const auto& t : {uno, dos}) teskal::testing::TestDatabase::handBack(t.database);
  teskal::testing::TestDatabase::handBack(o.imageBank);
}

}  // namespace
