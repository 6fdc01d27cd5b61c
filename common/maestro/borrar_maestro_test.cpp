/*
 * Exercises borrarMaestro and maestroEnUso against a real test database. The suite setup creates
 * the movement tables of 2024, the setup of each test empties the tables used, and the tests then
 * plant rows, delete and count what is left. Because the tables start empty, the expected counts
 * are absolute numbers, and a row added to a test changes them.
 */
#include "common/maestro/borrar_maestro.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "tests/support/test_database.h"

namespace teskal::common {
namespace {

class BorrarMaestro : public teskal::testing::DatabaseTest {
 protected:
  void SetUp() override {
    c.open(connectionText());
    for (const char* t :
         {"mae_productos", "mae_terceros", "tervinculo", "mae_terceros_suc", "mae_terceros_rut",
          "aaa_ter_integra", "mae_bodegas", "mae_puc", "mae_comprobantes", "mae_zonas",
          "movinv_cab_2024", "movinv_det_2024", "movctb_cab_2024", "movctb_det_2024", "mae_centros",
          "mae_proyectos", "mae_sucursales"})
      c.execute(std::string("DELETE FROM ") + t);
    c.execute("DROP TRIGGER IF EXISTS tr_no_borrar");
  }

  // Reads the first column of the first row, so the query must return one; a COUNT(*) without
  // grouping always does.
  long long cuenta(const std::string& sql) {
    data::Recordset rs(c, sql);
    return rs.field(std::size_t{0}).int64();
  }

  // A document of the company in 2024 naming a product, a warehouse, a voucher type and a third
  // party.
  void movimiento(int empresa, const char* tipo, long long nit, const char* producto, int bodega) {
    c.execute(
        "INSERT INTO movinv_cab_2024 (empresa, cab_tip, cab_num, cab_fec, cab_nit) VALUES "
        "(?, ?, '1', '2024-03-01', ?)",
        {empresa, tipo, nit});
    // LAST_INSERT_ID() is kept per connection, so it gives the header inserted just above as long
    // as both statements run on c with no other insert between them.
    c.execute(
        "INSERT INTO movinv_det_2024 (cab_id, det_cod, det_bod, det_cantidad) VALUES "
        "(LAST_INSERT_ID(), ?, ?, 1)",
        {producto, bodega});
  }

  static void SetUpTestSuite() {
    // This static method hides the one of the base class, so the base setup has to be called by
    // hand, and before the database is used.
    DatabaseTest::SetUpTestSuite();
    // The member c belongs to a single test and does not exist yet at suite level, hence a
    // connection of its own.
    data::Connection root(connectionText());
    root.execute("CALL sp_crear_tablas_anio(2024)");
  }

  data::Connection c;
};

TEST_F(BorrarMaestro, EachKeyShapeDeletesItsRecordOfTheCompanyOnly) {
  // The same code in two companies shows that the delete is limited to one, and the code with a
  // quote shows that neighbouring codes are left alone.
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo) VALUES (1, 'ABC'), (2, 'ABC'), "
      "(1, 'AB''C')");
  c.execute("INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 7, 'B7'), (1, 70, 'B70')");
  c.execute("INSERT INTO mae_puc (empresa, puc_ano, puc_cod) VALUES (1, 2024, ?), (1, 2025, ?)",
            {"11050500000000000000", "11050500000000000000"});
  c.execute("INSERT INTO mae_zonas (empresa, cod) VALUES (1, 'NORTE')");

  EXPECT_EQ(borrarMaestro(c, Maestro::Producto, 1, "ABC"), Borrado::Borrado);
  // The row left is the one of company 2.
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_productos WHERE art_codigo = 'ABC'"), 1);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_productos WHERE empresa = 1"), 1) << "AB'C stays";
  // The padded code is parsed to 7, so warehouse 7 goes and 70 stays, which leaves a count of 1.
  EXPECT_EQ(borrarMaestro(c, Maestro::Bodega, 1, "000000007"), Borrado::Borrado);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_bodegas"), 1);
  // Both years hold this account and only 2024 is asked for, so the two counts below find the same
  // 2025 row.
  EXPECT_EQ(borrarMaestro(c, Maestro::Cuenta, 1, "11050500000000000000", 2024), Borrado::Borrado);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_puc WHERE puc_ano = 2025"), 1);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_puc"), 1);
  EXPECT_EQ(borrarMaestro(c, Maestro::Zona, 1, "NORTE"), Borrado::Borrado);
  // Already gone: nothing to delete, and no failure.
  EXPECT_EQ(borrarMaestro(c, Maestro::Zona, 1, "NORTE"), Borrado::Borrado);
  // Parsing stops after the 7 and the code is refused before any statement runs, so warehouse 70
  // is still there afterwards.
  EXPECT_THROW(borrarMaestro(c, Maestro::Bodega, 1, "7 OR 1=1"), data::DbError);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_bodegas"), 1);
}

TEST_F(BorrarMaestro, AThirdPartyGoesWithItsLinksAndStaysWhileAnyCompanyUsesIt) {
  c.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (123456789, 'UNO'), "
      "(800197268, 'DOS')");
  c.execute("INSERT INTO tervinculo VALUES (123456789, 2), (123456789, 5), (800197268, 5)");
  // Its links go with it; its branches, RUT responsibilities and ids in other
  // systems stay, keyed by its NIT.
  c.execute(
      "INSERT INTO mae_terceros_suc (ter_nit, tsuc_nom) VALUES (123456789, 'Bodega'), "
      "(800197268, 'Sede')");
  c.execute("INSERT INTO mae_terceros_rut VALUES (123456789, 'O-13'), (800197268, 'O-13')");
  c.execute("INSERT INTO aaa_ter_integra VALUES (123456789, 'A1'), (800197268, 'B1')");
  // Twenty digits with leading zeros parse to 123456789. Its master row and two of the three links
  // go, leaving one of each for the other third party.
  EXPECT_EQ(borrarMaestro(c, Maestro::Tercero, 1, "00000000000123456789"), Borrado::Borrado);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_terceros"), 1);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM tervinculo"), 1);
  for (const char* t : {"mae_terceros_suc", "mae_terceros_rut", "aaa_ter_integra"})
    EXPECT_EQ(cuenta(std::string("SELECT COUNT(*) FROM ") + t), 2) << t;

  // The document belongs to company 2 while the delete is asked for company 1. Third parties are
  // shared, so the usage query has no company condition and still finds it.
  movimiento(2, "FV", 800197268, "X", 1);
  EXPECT_EQ(borrarMaestro(c, Maestro::Tercero, 1, "800197268"), Borrado::EnUso)
      << "a movement of another company keeps it";
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_terceros"), 1);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM tervinculo"), 1);
}

TEST_F(BorrarMaestro, AMasterTheCompanysMovementsNameStays) {
  c.execute("INSERT INTO mae_productos (empresa, art_codigo) VALUES (1, 'USADO'), (1, 'AJENO')");
  c.execute("INSERT INTO mae_bodegas (empresa, cod) VALUES (1, 3), (1, 4)");
  c.execute("INSERT INTO mae_comprobantes (empresa, com_cod) VALUES (1, 'EA'), (1, 'SA')");
  // Each company gets one document: that of company 1 names USADO, 3 and EA, that of company 2
  // names AJENO, 4 and SA. All the masters belong to company 1, so only the first three may be
  // held back.
  movimiento(1, "EA", 0, "USADO", 3);
  movimiento(2, "SA", 0, "AJENO", 4);
  EXPECT_EQ(borrarMaestro(c, Maestro::Producto, 1, "USADO"), Borrado::EnUso);
  EXPECT_EQ(borrarMaestro(c, Maestro::Bodega, 1, "3"), Borrado::EnUso);
  EXPECT_EQ(borrarMaestro(c, Maestro::Comprobante, 1, "EA"), Borrado::EnUso);
  // Another company's movements do not hold this company's records.
  EXPECT_EQ(borrarMaestro(c, Maestro::Producto, 1, "AJENO"), Borrado::Borrado);
  EXPECT_EQ(borrarMaestro(c, Maestro::Bodega, 1, "4"), Borrado::Borrado);
  EXPECT_EQ(borrarMaestro(c, Maestro::Comprobante, 1, "SA"), Borrado::Borrado);
  // Of the two products only USADO is left.
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_productos"), 1);
  EXPECT_TRUE(maestroEnUso(c, Maestro::Producto, 1, "USADO"));
}

TEST_F(BorrarMaestro, AMasterAnAccountingVoucherNamesStays) {
  c.execute(
      "INSERT INTO movctb_cab_2024 (empresa, mov_tipo, mov_num, mov_fec) "
      "VALUES (1, 'CE', '1', '2024-03-01')");
  // The line keeps the short account 110505, which the usage query pads with zeros to
  // 11050500000000000000. That matches the first case below and not 11050000000000000000, the
  // second.
  c.execute(
      "INSERT INTO movctb_det_2024 (mov_id, lmov_cta, lmov_ter, lmov_suc, lmov_cen, lmov_proy) "
      "VALUES (LAST_INSERT_ID(), '110505', 800197268, 'S1', 'C1', 'P1')");
  c.execute("INSERT INTO mae_terceros (TER_NIT) VALUES (800197268), (900123456)");
  struct Caso {
    Maestro maestro;
    const char* codigo;
    Borrado esperado;
  } casos[] = {
      {Maestro::Cuenta, "11050500000000000000", Borrado::EnUso},
      {Maestro::Cuenta, "11050000000000000000", Borrado::Borrado},
      {Maestro::Tercero, "800197268", Borrado::EnUso},
      {Maestro::Tercero, "900123456", Borrado::Borrado},
      {Maestro::Sucursal, "S1", Borrado::EnUso},
      {Maestro::Sucursal, "S2", Borrado::Borrado},
      {Maestro::Centro, "C1", Borrado::EnUso},
      {Maestro::Proyecto, "P1", Borrado::EnUso},
      {Maestro::Comprobante, "CE", Borrado::EnUso},
  };
  // The year is passed for every master, but only the account delete uses it.
  for (const Caso& k : casos)
    EXPECT_EQ(borrarMaestro(c, k.maestro, 1, k.codigo, 2024), k.esperado) << k.codigo;
  // Another company's voucher does not hold this company's branch.
  EXPECT_FALSE(maestroEnUso(c, Maestro::Sucursal, 2, "S1"));
}

TEST_F(BorrarMaestro, ARefusedDeleteLeavesTheRecordAndItsDependants) {
  c.execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (900123456, 'TRES')");
  c.execute("INSERT INTO tervinculo VALUES (900123456, 2)");
  // The trigger makes the delete of the master fail after its links have already been deleted,
  // which is the moment when a rollback matters.
  c.execute(
      "CREATE TRIGGER tr_no_borrar BEFORE DELETE ON mae_terceros FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No se permite'");
  EXPECT_THROW(borrarMaestro(c, Maestro::Tercero, 1, "900123456"), data::DbError);
  // It has to go before the next test, whose setup deletes from mae_terceros and would fire it on
  // the row kept here.
  c.execute("DROP TRIGGER tr_no_borrar");
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_terceros"), 1);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM tervinculo"), 1) << "its links are back";
}

}  // namespace
}  // namespace teskal::common
