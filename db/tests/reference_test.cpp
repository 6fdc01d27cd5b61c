// Reference data and the column layouts that forms read by position.
#include <gtest/gtest.h>

#include "db/tests/sql.h"

namespace {

using teskal::dbtest::Sql;

// Checks a loaded database against fixed figures, names and column orders. Each test opens its own
// Sql connection, runs its queries and compares the text that comes back. The column checks read
// sql.columns() straight after the rows() call it describes, so no other query may come between
// the two. Columns added at the end of a table or view pass these checks, while one moved or
// inserted before them fails. The database is set up for the whole suite, so the tests that insert
// rows also delete them.
class Reference : public teskal::testing::DatabaseTest {};

TEST_F(Reference, OfficialListsAreLoadedWhole) {
  Sql sql(db().name());
  // value() answers text, so counts are compared as strings here and below.
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM ref_departamentos"), "33");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM ref_municipios"), "1122");
  EXPECT_EQ(sql.value("SELECT tid_nombre FROM ref_teridtipos WHERE tid_codigo = '31'"), "NIT");
  EXPECT_EQ(sql.value("SELECT tid_nombre FROM ref_teridtipos WHERE tid_codigo = '13'"),
            "Cédula de ciudadanía");
  EXPECT_EQ(sql.value("SELECT dep_nombre FROM ref_departamentos WHERE dep_codigo = '11'"),
            "BOGOTÁ, D.C.");
  // A municipality's code repeats between departments, so it is looked up by department and code
  // together; mun_dane, used next, joins both: '05' and '001' give '05001'.
  EXPECT_EQ(sql.value("SELECT mun_nombre FROM ref_municipios WHERE mun_departamento = '11' "
                      "AND mun_codigo = '001'"),
            "BOGOTÁ, D.C.");
  EXPECT_EQ(sql.value("SELECT mun_nombre FROM ref_municipios WHERE mun_dane = '05001'"),
            "MEDELLÍN");
  // Every municipality belongs to a loaded department, and its DANE code agrees.
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM ref_municipios m LEFT JOIN ref_departamentos d "
                      "ON d.dep_codigo = m.mun_departamento WHERE d.dep_codigo IS NULL "
                      "OR m.mun_dane <> CONCAT(m.mun_departamento, m.mun_codigo)"),
            "0");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM ref_tipoemp WHERE tem_tipo IN ('zaraveva', 'zelquor')"),
            "2");
  EXPECT_EQ(sql.value("SELECT tpago_nombre FROM ref_tipo_pago WHERE tpago_id = 30"),
            "Transferencia Crédito");
  EXPECT_EQ(sql.value("SELECT tpago_nombre FROM ref_tipo_pago WHERE tpago_id = 31"),
            "Transferencia Débito");
}

TEST_F(Reference, PickersFindTheirColumnsByPosition) {
  Sql sql(db().name());
  // SELECT * is the point of this test: naming the columns would fix their order and hide a change
  // in the table's layout.
  sql.rows("SELECT * FROM ref_teridtipos");
  // The size is asserted, not just expected, because indexing past the end of the columns below
  // would be undefined.
  ASSERT_GE(sql.columns().size(), 2u);
  EXPECT_EQ(sql.columns()[0], "tid_codigo");
  EXPECT_EQ(sql.columns()[1], "tid_nombre");

  sql.rows("SELECT * FROM ref_departamentos ORDER BY dep_codigo");
  ASSERT_GE(sql.columns().size(), 3u);
  // These two tables are read from position 1 or 2 on, unlike ref_teridtipos, which starts at 0.
  EXPECT_EQ(sql.columns()[1], "dep_codigo");
  EXPECT_EQ(sql.columns()[2], "dep_nombre");

  const auto& munis =
      sql.rows("SELECT * FROM ref_municipios WHERE mun_departamento = '11' ORDER BY mun_nombre");
  ASSERT_GE(sql.columns().size(), 4u);
  EXPECT_EQ(sql.columns()[2], "mun_codigo");
  EXPECT_EQ(sql.columns()[3], "mun_nombre");
  // Department '11' holds a single municipality, so the first row is the only one and its third
  // field must be the code '001'.
  ASSERT_EQ(munis.size(), 1u);
  EXPECT_EQ(munis[0][2], "001");
}

TEST_F(Reference, LoginAndCompanyChoiceReadTheirColumnsInOrder) {
  Sql sql(db().name());
  sql.rows("SELECT * FROM usuarios");
  const std::vector<std::string> usuarios{"id", "nombre", "clave", "tipo", "nit", "suc"};
  ASSERT_GE(sql.columns().size(), usuarios.size());
  // The 6 is the length of the list above and must change with it; the size check before it keeps
  // begin() + 6 inside the columns.
  EXPECT_EQ(std::vector<std::string>(sql.columns().begin(), sql.columns().begin() + 6), usuarios);
  // The declared width of clave is part of the contract too: a narrower column could not hold a
  // value of 128 characters.
  EXPECT_EQ(
      sql.value("SELECT CHARACTER_MAXIMUM_LENGTH FROM information_schema.columns WHERE "
                "table_schema = DATABASE() AND table_name = 'usuarios' AND column_name = 'clave'"),
      "128");

  sql.rows("SELECT * FROM vempresas");
  // The remote password is no column of the view: SP_CLAVE_EMPRESA answers it.
  const std::vector<std::string> lista{"cod",       "nombre",    "nit",        "dv",
                                       "tipo",      "tipo_ctb",  "emp_logoid", "tipoconex",
                                       "servidor",  "puerto",    "basedatos",  "usuario",
                                       "codremota", "emp_color", "logotipo"};
  ASSERT_GE(sql.columns().size(), lista.size());
  // As with usuarios, the 15 must stay equal to the number of names in lista.
  EXPECT_EQ(std::vector<std::string>(sql.columns().begin(), sql.columns().begin() + 15), lista);

  // Every column the company form reads and writes.
  const char* form[] = {
      "cod",       "tipo_ctb",      "emp_pcga",  "tipo",         "nit",        "dv",
      "clasenit",  "1apellido",     "2apellido", "1nombre",      "2nombre",    "rsocial",
      "direccion", "telefono",      "fax",       "departamento", "municipio",  "email",
      "web",       "reg_mercantil", "resp_iva",  "reg_iva",      "agente_ret", "granc",
      "autoret",   "resp_ica",      "bod",       "suc",          "cen",        "zon",
      "tipoconex", "conremota",     "servidor",  "puerto",       "basedatos",  "usuario",
      "clave",     "codremota",     "logotipo",  "actividad1",   "emp_color",  "emp_logoid"};
  sql.rows("SELECT * FROM empresas");
  // Here only presence counts, not position, and the message names the missing column.
  for (const char* c : form)
    EXPECT_NE(std::find(sql.columns().begin(), sql.columns().end(), c), sql.columns().end()) << c;
}

TEST_F(Reference, CompanyDisplayNameFollowsTheIdentificationKind) {
  Sql sql(db().name());
  // Three cases of the name. 501 is of kind '31' with a rsocial, which is shown as it is. 502 is
  // of kind '31' with an empty rsocial, so the four name parts are joined instead. 503 is of kind
  // '13', so its parts are used even though rsocial is filled.
  sql.rows(
      "INSERT INTO empresas (cod, clasenit, nit, rsocial, `1apellido`, `2apellido`, `1nombre`, "
      "`2nombre`, departamento, municipio) VALUES "
      "(501, '31', 900123456, 'ALFA S.A.S.', 'JUAN', '', 'PÉREZ', 'GÓMEZ', '05', '001'), "
      "(502, '31', 900123457, '', 'ANA', 'MARÍA', 'ROJAS', '', '', ''), "
      "(503, '13', 79555444, 'IGNORADA', 'LUIS', '', 'DÍAZ', '', '', '')");
  const auto& r =
      sql.rows("SELECT cod, nombre, nit, mun_nombre FROM vempresas WHERE cod > 500 ORDER BY cod");
  // 502 and 503 have no department or municipality, yet must still be listed: the view may not
  // drop a company for lack of a matching municipality.
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0][1], "ALFA S.A.S.");
  EXPECT_EQ(r[0][3], "MEDELLÍN");
  // The parts follow the order 1apellido, 2apellido, 1nombre, 2nombre, and an empty one leaves no
  // double blank, as 'LUIS', '', 'DÍAZ' shows below.
  EXPECT_EQ(r[1][1], "ANA MARÍA ROJAS");
  EXPECT_EQ(r[2][1], "LUIS DÍAZ");
  sql.rows("DELETE FROM empresas WHERE cod > 500");
}

TEST_F(Reference, ImageBankListsTheCompanyLogos) {
  Sql sql(db().imageBank());
  sql.rows("INSERT INTO bco_img (img_nom, img_datos) VALUES ('logo.jpg', X'FFD8FFD9')");
  // LAST_INSERT_ID() belongs to the connection, so this must follow the image's insert on the same
  // Sql. If there were no 'Empresa' category the SELECT would insert nothing, and the row count
  // below would fail.
  sql.rows(
      "INSERT INTO bco_rel_catimg (rel_img, rel_cat) SELECT LAST_INSERT_ID(), id FROM bco_cat "
      "WHERE cat_nom = 'Empresa'");
  const auto& r = sql.rows(
      "SELECT bco_img.id as img_id, bco_img.img_nom, bco_cat.cat_nom, bco_cat.id as cat_id FROM "
      "bco_rel_catimg INNER JOIN bco_cat ON bco_rel_catimg.rel_cat = bco_cat.id INNER JOIN bco_img "
      "ON bco_rel_catimg.rel_img = bco_img.id WHERE bco_cat.cat_nom = RTRIM('Empresa   ');");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0][1], "logo.jpg");
  // Only the image is deleted; the count that follows proves its link to the category went with
  // it.
  sql.rows("DELETE FROM bco_img");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM bco_rel_catimg"), "0");
}

TEST_F(Reference, PatchCheckFindsNoPatchOnAFreshDatabase) {
  Sql sql(db().name());
  EXPECT_TRUE(
      sql.rows("select id FROM parches WHERE PROCESO = 'sql' ORDER BY id DESC LIMIT 1;").empty());
  EXPECT_TRUE(
      sql.rows("select id FROM parches WHERE proceso = 'ftp' ORDER BY id DESC LIMIT 1;").empty());
  // mae_ver must hold a row from the start, unlike parches, and neither column may be NULL, since
  // CONCAT would then give NULL.
  EXPECT_FALSE(
      sql.value("select concat('Ver: DB-',db,'(',paq_install,')') as teskalver FROM mae_ver "
                "ORDER BY paq_install DESC LIMIT 1;")
          .empty());
}

}  // namespace
