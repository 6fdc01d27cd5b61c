// The capture's lines kept summed by group of the tax engine
// (tmp_totales_grupo): every write of a line, and every change of a product
// under captured lines, leaves the groups as summing the lines again gives
// them, and the totals read them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/tests/sql.h"

namespace {

using teskal::dbtest::Rows;
using teskal::dbtest::Sql;

// The companies, rates, families and products are inserted once for the whole suite, while each
// test makes its own captures and deletes them at the end. The first test renames company 1's GRP
// and deletes SRV, so a test that expects fixed accounts should use a product the others leave
// alone, as SES is.
class TotalesGrupo : public teskal::dbtest::SessionAccountsTest {
 protected:
  static void SetUpTestSuite() {
    SessionAccountsTest::SetUpTestSuite();
    Sql sql(db().name());
    sql.rows("INSERT INTO empresas (cod, rsocial) VALUES (1, 'Grupos SAS'), (2, 'Otra SAS')");
    // The expected VAT totals name these accounts: 240805 for the 19 % rate and 240810 for the 5 %
    // rate.
    sql.rows(
        "INSERT INTO mae_iva (empresa, cod, nombre, por, puc_gen) VALUES "
        "(1, '19', 'General', 19, '240805'), (1, '05', 'Diferencial', 5, '240810')");
    // The two families post to different accounts, so a line grouped under the wrong family shows
    // up in the account of its subtotal.
    sql.rows(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_ingreso, puc_vdes) VALUES "
        "(1, 'MER', 'Mercancía', '413501', '417501'), (1, 'SER', 'Servicios', '415501', "
        "'417502'), (2, 'MER', 'Mercancía', '413501', '417501')");
    sql.rows(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam) VALUES "
        "(1, 'GRP', 'Producto', 'MER'), (1, 'SRV', 'Servicio', 'SER'), "
        "(1, 'SES', 'Servicio de la sesión', 'SER'), (2, 'GRP', 'Producto de otra', 'MER')");
  }

  long long cabeza(int empresa) {
    sql.rows("INSERT INTO tmp_cabeza (tmp_empresa, tmp_comp, tmp_fecha) VALUES (" +
             std::to_string(empresa) + ", 'FV', '2025-03-10')");
    // LAST_INSERT_ID belongs to the connection, so it must be read through the same Sql that
    // inserted the header.
    return std::stoll(sql.value("SELECT LAST_INSERT_ID()"));
  }

  // A line: code, value, discount, base, VAT code and rate, VAT included, project.
  static std::string linea(long long id, const std::string& valores) {
    // valores goes into the statement as it is: eight SQL values, already quoted, from tmp_cod to
    // tmp_dproy. The closing 7 fills tmp_total, the same for each line.
    return "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_valort, tmp_valdesc, tmp_baseimp, "
           "tmp_codiva, tmp_poriva, tmp_inciva, tmp_dproy, tmp_total) VALUES (" +
           std::to_string(id) + ", " + valores + ", 7)";
  }

  // Every capture's groups as text, in key order.
  std::vector<std::string> grupos() {
    std::vector<std::string> out;
    // Sorting by the key columns makes two readings comparable whatever order the rows were
    // written in. The line count and the sums follow the key in the text, so a wrong amount fails
    // the comparison as a wrong group does.
    for (const auto& r : sql.rows(
             "SELECT CONCAT_WS(' ', tmp_id, con_prod, fam, gru, sub, autor, codiva, poriva, "
             "codico, porico, inv, proy, lineas, base, desc_neto, costo) FROM tmp_totales_grupo "
             "ORDER BY tmp_id, con_prod, fam, gru, sub, autor, codiva, poriva, codico, porico, "
             "inv, proy"))
      out.push_back(r[0]);
    return out;
  }

  // The groups as they are, and as summing every line again makes them.
  void comoSumadosDeNuevo(const std::string& paso) {
    // The kept groups must be read first, because the call rewrites the table. Afterwards the
    // table holds the groups summed again, so an error in one step does not carry into the next
    // and the failure names the step that caused it.
    const std::vector<std::string> llevados = grupos();
    sql.rows("CALL sp_totales_grupos_rehacer(NULL, NULL)");
    EXPECT_EQ(llevados, grupos()) << paso;
  }

  std::vector<std::string> totales(Sql& s, long long id) {
    std::vector<std::string> out;
    // Each row becomes one text: the first two columns, two amounts, then the account after @ and
    // the project after a slash if there is one. An empty second column leaves two spaces, as in
    // "Subtotal  0.00".
    for (const auto& r :
         s.rows("CALL sp_totales_tmpven(1, 2025, " + std::to_string(id) + ", 'V', 'C', 0, 0, 0)"))
      out.push_back(r[0] + " " + r[1] + " " + r[3] + " " + r[4] + " @" + r[6] +
                    (r[7].empty() ? "" : "/" + r[7]));
    return out;
  }

  Sql sql{db().name()};
};

TEST_F(TotalesGrupo, GroupsFollowEveryWriteOfTheLinesAndTheProducts) {
  const long long id = cabeza(1);
  // The second capture belongs to company 2, which has its own GRP, so changes to company 1's
  // product must leave its group alone.
  const long long otra = cabeza(2);
  const std::string i = std::to_string(id);
  sql.rows(linea(id, "'GRP', 1000, 0, 1000, '19', 19, 0, ''"));
  sql.rows(linea(id, "'GRP', 500, 0, 500, '19', 19, 0, 'P1'"));
  sql.rows(linea(id, "'SRV', 300, 0, 300, '', 0, 0, ''"));
  // NOPROD has no row in mae_productos yet, so its subtotal comes out without an account.
  sql.rows(linea(id, "'NOPROD', 200, 0, 200, '05', 5, 0, ''"));
  sql.rows(linea(id, "'GRP', -100, 0, 100, '19', 19, 0, ''"));  // a return
  // VAT included: the discount without it, 119 / 1.19.
  sql.rows(linea(id, "'GRP', 1190, 119, 900, '19', 19, 1, ''"));
  sql.rows(linea(otra, "'GRP', 400, 0, 400, '19', 19, 0, ''"));
  comoSumadosDeNuevo("las líneas capturadas");
  // Without a project GRP gives 1000 - 100 + 1190 / 1.19 = 1900. The 19 % base is 1000 + 500 - 100
  // + 900 = 2300, the return's positive base being subtracted, and its VAT is 437.
  EXPECT_EQ(totales(sql, id), (std::vector<std::string>{
                                  "Subtotal  0.00 200.00 @",  // a code that is no product
                                  "Subtotal  0.00 1900.00 @413501",
                                  "Subtotal  0.00 500.00 @413501/P1",
                                  "Subtotal  0.00 300.00 @415501",
                                  "Descuento  0.00 -100.00 @417501",
                                  "IVA 19 2300.00 437.00 @240805",
                                  "IVA 05 200.00 10.00 @240810",
                              }))
      << "the lines grouped by family and project, each total rounded once";

  // The lowest id is the first line captured, the GRP line of 1000; the rate step changes that
  // line alone.
  const std::string linea1 =
      sql.value("SELECT MIN(tmp_id_det) FROM tmp_detalle_inv WHERE tmp_id = " + i);
  // nombre is the text a failed comparison prints, and sql the one statement of the step.
  struct Paso {
    const char* nombre;
    std::string sql;
  };
  // The steps run in this order and build on each other: project P1 becomes P2 before the lines of
  // P2 are deleted, and GRP changes family, group and subgroup before its code changes and leaves
  // its lines without a product. A step added or moved can change the final count of groups.
  const std::vector<Paso> pasos = {
      {"otro valor",
       "UPDATE tmp_detalle_inv SET tmp_valort = 1200, tmp_baseimp = 1200 "
       "WHERE tmp_id = " +
           i + " AND tmp_cod = 'SRV'"},
      {"otra tarifa",
       "UPDATE tmp_detalle_inv SET tmp_codiva = '05', tmp_poriva = 5 "
       "WHERE tmp_id_det = " +
           linea1},
      {"un comentario no mueve nada",
       "UPDATE tmp_detalle_inv SET tmp_comenta = 'nota' "
       "WHERE tmp_id = " +
           i},
      {"otro proyecto", "UPDATE tmp_detalle_inv SET tmp_dproy = 'P2' WHERE tmp_dproy = 'P1'"},
      {"la devolución pasa a venta",
       "UPDATE tmp_detalle_inv SET tmp_valort = 100 "
       "WHERE tmp_valort = -100"},
      {"una línea quitada", "DELETE FROM tmp_detalle_inv WHERE tmp_dproy = 'P2'"},
      {"el producto cambia de familia",
       "UPDATE mae_productos SET art_fam = 'SER' "
       "WHERE empresa = 1 AND art_codigo = 'GRP'"},
      {"el producto cambia de grupo",
       "UPDATE mae_productos SET art_gru = 'G9' "
       "WHERE empresa = 1 AND art_codigo = 'GRP'"},
      {"el producto cambia de subgrupo",
       "UPDATE mae_productos SET art_sub = 'S9' "
       "WHERE empresa = 1 AND art_codigo = 'GRP'"},
      {"el producto se marca para el 365",
       "UPDATE mae_productos SET art_habilita_autor = 1 "
       "WHERE empresa = 1 AND art_codigo = 'GRP'"},
      {"el código se vuelve producto",
       "INSERT INTO mae_productos (empresa, art_codigo, "
       "art_fam) VALUES (1, 'NOPROD', 'MER')"},
      {"el producto se borra",
       "DELETE FROM mae_productos WHERE empresa = 1 AND "
       "art_codigo = 'SRV'"},
      {"el producto cambia de código",
       "UPDATE mae_productos SET art_codigo = 'GRQ' "
       "WHERE empresa = 1 AND art_codigo = 'GRP'"},
      {"las líneas de otro documento cargadas",
       "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_valort, tmp_valdesc, tmp_baseimp, "
       "tmp_codiva, tmp_poriva, tmp_inciva, tmp_total, tmp_inv) SELECT tmp_id, tmp_cod, "
       "tmp_valort, tmp_valdesc, tmp_baseimp, tmp_codiva, tmp_poriva, tmp_inciva, tmp_total, "
       "tmp_inv FROM tmp_detalle_inv WHERE tmp_id = " +
           i},
      {"las líneas de una tarifa quitadas",
       "DELETE FROM tmp_detalle_inv WHERE tmp_id = " + i + " AND tmp_codiva = '05'"},
  };
  for (const Paso& p : pasos) {
    sql.rows(p.sql);
    comoSumadosDeNuevo(p.nombre);
  }
  // Six lines of the first capture remain, each of three doubled by the load: four of GRP at 19 %
  // and two of SRV untaxed. They make two groups, and company 2's line makes the third.
  EXPECT_EQ(grupos().size(), 3u) << "the 19 % lines and the untaxed ones, both without a product "
                                    "now, and the other company's line";

  sql.rows("DELETE FROM tmp_detalle_inv WHERE tmp_id = " + i);
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM tmp_totales_grupo WHERE tmp_id = " + i), "0")
      << "a group without lines goes";
  // Only the header is deleted here; the capture's line and group must go with it.
  sql.rows("DELETE FROM tmp_cabeza WHERE tmp_id = " + std::to_string(otra));
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM tmp_totales_grupo"), "0")
      << "the purge of a capture takes its groups";
}

// An ordinary user's session writes the lines (the groups move through the
// triggers, which it cannot call itself) and reads the totals.
TEST_F(TotalesGrupo, AUsersSessionKeepsTheGroups) {
  usuario("grupos_u", "U", "clave-u");
  sql.rows("INSERT INTO usu_permisos (empresa, id, op_tipo) VALUES (1, 'grupos_u', 'emp')");
  Sql sesion(db().name(), "grupos_u", "clave-u", true);
  // The rest of the test writes through this session, so it stops here if the login fails.
  ASSERT_TRUE(sesion.connected()) << sesion.error();
  sesion.rows(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_comp, tmp_fecha) VALUES (1, 'FV', "
      "'2025-03-10')");
  // The header is inserted through the user's session and not with cabeza, which writes through
  // sql, so the id is read from that session too.
  const long long id = std::stoll(sesion.value("SELECT LAST_INSERT_ID()"));
  sesion.rows(linea(id, "'SES', 300, 0, 300, '19', 19, 0, ''"));
  sesion.rows(linea(id, "'SES', 200, 0, 200, '19', 19, 0, ''"));
  // The line of 200 becomes 250 and the line of 300 is then deleted, which leaves 250 with VAT of
  // 47.50. SES is of family SER, hence account 415501.
  sesion.rows("UPDATE tmp_detalle_inv SET tmp_valort = 250, tmp_baseimp = 250 WHERE tmp_id = " +
              std::to_string(id) + " AND tmp_valort = 200");
  sesion.rows("DELETE FROM tmp_detalle_inv WHERE tmp_id = " + std::to_string(id) +
              " AND tmp_valort = 300");
  EXPECT_EQ(totales(sesion, id), (std::vector<std::string>{"Subtotal  0.00 250.00 @415501",
                                                           "IVA 19 250.00 47.50 @240805"}));
  EXPECT_NE(sesion.run("CALL sp_totales_grupos_rehacer(NULL, NULL)"), 0u)
      << "regrouping is the triggers', not the session's";
  sesion.rows("DELETE FROM tmp_cabeza WHERE tmp_id = " + std::to_string(id));
  // This counts the whole table, so it also relies on the other tests leaving no groups behind.
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM tmp_totales_grupo"), "0");
  // Accounts belong to the server and not to the test's database, so the user is dropped by name.
  sql.run("DROP USER IF EXISTS 'grupos_u'@'%'");
}

// A save's work rows (tmp_grabacion 1), written in one statement by an
// ordinary user's session beside a line captured as usual: the triggers keep
// neither their groups nor their stock; one call sums the capture's groups
// as summing every line again gives them, and later writes of those rows
// keep the groups so and leave the stock alone.
TEST_F(TotalesGrupo, ASavesRowsAreSummedOnceAndKeepNoStock) {
  usuario("grupos_g", "U", "clave-g");
  sql.rows("INSERT INTO usu_permisos (empresa, id, op_tipo) VALUES (1, 'grupos_g', 'emp')");
  Sql sesion(db().name(), "grupos_g", "clave-g", true);
  ASSERT_TRUE(sesion.connected()) << sesion.error();
  sesion.rows(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_comp, tmp_fecha) VALUES (1, 'FV', "
      "'2025-03-10')");
  const std::string i = sesion.value("SELECT LAST_INSERT_ID()");
  // This line does not set tmp_grabacion, so the triggers count it as usual; it is the one line
  // found before the save's rows are summed.
  sesion.rows(linea(std::stoll(i), "'GRP', 100, 0, 100, '19', 19, 0, ''"));
  const std::string existencias =
      "SELECT GROUP_CONCAT(CONCAT_WS(' ', tmp_cod, lineas, cantidad, total) ORDER BY tmp_cod) "
      "FROM tmp_existencias_captura WHERE tmp_id = " +
      i;
  // The stock text is taken before the save's rows exist and is the value that each later check
  // must still find.
  const std::string soloLaCapturada = sql.value(existencias);
  // The last value of each row is tmp_grabacion 1. The four rows cover a plain sale, an untaxed
  // line, VAT included with a discount, and a return of a code without a product at 5 %.
  sesion.rows(
      "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_cantidad, tmp_valort, tmp_valdesc, "
      "tmp_baseimp, tmp_codiva, tmp_poriva, tmp_inciva, tmp_total, tmp_grabacion) VALUES (" +
      i + ", 'GRP', 1, 1000, 0, 1000, '19', 19, 0, 7, 1), (" + i +
      ", 'SRV', 2, 300, 0, 300, '', 0, 0, 7, 1), (" + i +
      ", 'GRP', 1, 1190, 119, 900, '19', 19, 1, 7, 1), (" + i +
      ", 'NOPROD', 1, -200, 0, 200, '05', 5, 0, 7, 1)");
  EXPECT_EQ(sql.value("SELECT SUM(lineas) FROM tmp_totales_grupo WHERE tmp_id = " + i), "1")
      << "the triggers leave a save's rows to it";
  // The user's own session makes this call, for its one capture; the full regrouping is refused to
  // such a session in the test above.
  sesion.rows("CALL sp_totales_grupos_captura(" + i + ")");
  comoSumadosDeNuevo("sumados por la grabación");
  // The captured line and the four rows of the save make 5.
  EXPECT_EQ(sql.value("SELECT SUM(lineas) FROM tmp_totales_grupo WHERE tmp_id = " + i), "5");
  EXPECT_EQ(sql.value(existencias), soloLaCapturada);

  // Each statement ends in an open WHERE, to which the loop adds the capture's id. They change an
  // amount and a quantity, remove a row, and move the row with VAT included to another product,
  // which are writes that would move the stock of an ordinary line.
  const std::vector<std::string> pasos = {
      "UPDATE tmp_detalle_inv SET tmp_valort = 1500, tmp_baseimp = 1500, tmp_cantidad = 3 "
      "WHERE tmp_cod = 'SRV'",
      "DELETE FROM tmp_detalle_inv WHERE tmp_cod = 'NOPROD'",
      "UPDATE tmp_detalle_inv SET tmp_cod = 'SRV' WHERE tmp_inciva = 1",
  };
  for (const std::string& p : pasos) {
    sesion.rows(p + " AND tmp_id = " + i);
    comoSumadosDeNuevo(p);
    EXPECT_EQ(sql.value(existencias), soloLaCapturada) << p;
  }
  sesion.rows("DELETE FROM tmp_cabeza WHERE tmp_id = " + i);
  // Deleting the header must clear both the groups and the stock, including what the captured line
  // had put there.
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM tmp_totales_grupo WHERE tmp_id = " + i), "0");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM tmp_existencias_captura WHERE tmp_id = " + i), "0");
  sql.run("DROP USER IF EXISTS 'grupos_g'@'%'");
}

}  // namespace
