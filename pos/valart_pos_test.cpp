// The point of sale's product record, read by an ordinary user's session.
#include "pos/valart_pos.h"

#include <gtest/gtest.h>

#include "platform/data/connection.h"
#include "tests/support/session_test.h"

using namespace teskal;

namespace {

records::Digits<9> empresa(unsigned long long codigo) {
  records::Digits<9> d;
  d = codigo;
  return d;
}

// The tables are filled through root(), while the product is looked up from sesion_, an ordinary
// user's connection; a right that user lacks would show up here as a failure.
class PosProductRecordTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // Rows of companies 1 and 2 are removed first, so that leftovers neither collide with the
    // inserts below nor answer a lookup.
    for (const char* t : {"mae_productos", "mae_iva", "mae_prod_fam", "mae_prod_bar", "mae_puc"})
      root().execute(std::string("DELETE FROM ") + t + " WHERE empresa IN (1, 2)");
    root().execute(
        "INSERT INTO mae_iva (empresa, cod, por, puc_des, puc_gen, puc_rs) VALUES "
        "(1, '19', 19, '240805', '240801', '240810')");
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_ingreso, puc_vdes, puc_inv, "
        "puc_cos, puc_ant_renta, puc_ant_iva, puc_ant_ica, puc_ret_renta, puc_ret_iva, "
        "puc_ret_ica) VALUES (1, 'F1', 'VIVERES', '413505', '417505', '143505', '613505', "
        "'135515', '135517', '135518', '236540', '236740', '236840')");
    // The rates of two years: the record takes the year asked for.
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_por, puc_base) VALUES "
        "(1, 2024, RPAD('236540', 20, '0'), 2.5, 1000), (1, 2025, RPAD('236540', 20, '0'), "
        "3.5, 2000), (1, 2024, RPAD('236740', 20, '0'), 15, 0), "
        "(1, 2024, RPAD('236840', 20, '0'), 0.966, 0)");
    // A1 has a barcode, a family and a tax; B2 has none of them. Company 2 has an A1 of its own,
    // so a lookup that ignored the company could return "OTRA EMPRESA".
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_barras, art_fam, "
        "art_controlex, art_iva, art_inc_iva, art_costo, art_pre_vta1, art_pre_vta6) VALUES "
        "(1, 'A1', 'ARROZ', '7701', 'F1', 1, '19', 1, 800.5, 1000, 600), "
        "(1, 'B2', 'SIN FAMILIA', '', '', 0, '', 0, 0, 50, 0), "
        "(2, 'A1', 'OTRA EMPRESA', '', '', 0, '', 0, 0, 1, 0)");
    // A second barcode for A1, kept in a table apart from the product's own.
    root().execute("INSERT INTO mae_prod_bar (empresa, bar_cod, bar_bar) VALUES (1, 'A1', 'X9')");
    // The user and the grant come before the session is opened, which uses the connection text
    // held by conexionAdo().
    signIn(uniqueId("cajero"), "U");
    grant(uniqueId("cajero"), "op", "P", "");
    sesion_.open(conexionAdo().texto.trimmed());
  }
  data::Connection sesion_;
};

// A1 is reached by its code, its barcode and its extra barcode, and the code must come back as
// "A1" each time. B2 shows that a product without family or tax is still found.
TEST_F(PosProductRecordTest, ACodeOrABarcodeGivesTheProductsRecord) {
  struct Caso {
    const char *tecleado, *codigo, *nombre;
  } casos[] = {{"A1", "A1", "ARROZ"},
               {"7701", "A1", "ARROZ"},
               {"X9", "A1", "ARROZ"},
               {"B2", "B2", "SIN FAMILIA"}};
  for (const auto& c : casos) {
    records::Text<20> codigo(c.tecleado);
    pos::ProductoPos r;
    // Starts at "S" because VALART writes the flag just to refuse; started blank, it would stay
    // blank for a found product.
    records::Text<1> valido("S");
    common::Mensaje mensaje;
    pos::VALART(records::Text<3>("INV"), sesion_, empresa(1), 2024, codigo, r, valido, mensaje);
    EXPECT_EQ(valido.str(), "S") << c.tecleado;
    EXPECT_EQ(codigo.trimmed(), c.codigo) << c.tecleado;
    EXPECT_EQ(r.art_nombre.trimmed(), c.nombre) << c.tecleado;
  }

  records::Text<20> codigo("A1");
  pos::ProductoPos r;
  records::Text<1> valido("S");
  common::Mensaje mensaje;
  pos::VALART(records::Text<3>("PUC"), sesion_, empresa(1), 2024, codigo, r, valido, mensaje);
  EXPECT_EQ(r.art_controlex.str(), "1");
  EXPECT_EQ(r.art_iva.str(), "19");
  // 19 with two implied decimals.
  EXPECT_EQ(r.por.str(), "1900");
  EXPECT_EQ(r.art_inc_iva.str(), "1");
  // No average cost was inserted for A1, and the record then carries the product's cost: 800.5
  // becomes 80050, filled with zeros to 12 digits.
  EXPECT_EQ(r.costo_promedio.str(), "000000080050");
  EXPECT_EQ(r.art_pre_vta1.str(), "000000100000");
  EXPECT_EQ(r.art_pre_vta6.str(), "000000060000");
  EXPECT_EQ(r.puc_gen.trimmed(), "240801");
  EXPECT_EQ(r.puc_des.trimmed(), "240805");
  EXPECT_EQ(r.puc_des_rs.trimmed(), "240810");
  EXPECT_EQ(r.puc_ingreso.trimmed(), "413505");
  EXPECT_EQ(r.puc_vdes.trimmed(), "417505");
  EXPECT_EQ(r.puc_inv.trimmed(), "143505");
  EXPECT_EQ(r.puc_cos.trimmed(), "613505");
  EXPECT_EQ(r.puc_ant_renta.trimmed(), "135515");
  EXPECT_EQ(r.puc_ant_iva.trimmed(), "135517");
  EXPECT_EQ(r.puc_ant_ica.trimmed(), "135518");
  // The family names the account as "236540" and the chart holds it filled with zeros to 20
  // characters, so this rate also proves that the two are matched. 2.5 gives 0250, and the base of
  // 1000 gives 0000100000.
  EXPECT_EQ(r.puc_por_rrta.str(), "0250");
  EXPECT_EQ(r.puc_tope_rrta.str(), "0000100000");
  EXPECT_EQ(r.puc_por_riva.str(), "1500");
  // Four implied decimals here: 0.966 gives 009660.
  EXPECT_EQ(r.puc_por_rica.str(), "009660");
  // The record's full width; adding a field or widening one changes it.
  EXPECT_EQ(r.str().size(), 700u);

  // The same variables are used again, so the record still holds the 2024 values when the call
  // begins.
  pos::VALART(records::Text<3>("INV"), sesion_, empresa(1), 2025, codigo, r, valido, mensaje);
  EXPECT_EQ(r.puc_por_rrta.str(), "0350") << "the year's chart";
  // The 2025 chart has no row for 236740. The rate must drop to zero, neither falling back to the
  // 2024 row nor keeping the 1500 of the call before.
  EXPECT_EQ(r.puc_por_riva.str(), "0000");
}

// The accounts of the first of the product's subgroup, group and family
// marked to carry them; the family's when neither of the others is.
TEST_F(PosProductRecordTest, TheAccountsAreThoseOfTheFirstMarkedClass) {
  // SetUp does not clear these two tables, so the test does it before inserting its own rows.
  for (const char* t : {"mae_prod_gru", "mae_prod_sub"})
    root().execute(std::string("DELETE FROM ") + t + " WHERE empresa = 1");
  root().execute(
      "INSERT INTO mae_prod_gru (empresa, cod, nombre, contab, puc_ingreso, puc_inv) VALUES "
      "(1, 'G1', 'MARCADO', 1, '413510', '143510'), (1, 'G2', 'SIN MARCA', 0, '413590', "
      "'143590')");
  root().execute(
      "INSERT INTO mae_prod_sub (empresa, cod, nombre, contab, puc_ingreso, puc_inv) VALUES "
      "(1, 'S1', 'MARCADO', 1, '413520', '143520')");
  // With both marked, the subgroup wins (413520). Without a subgroup the marked group gives
  // 413510. G2 is not marked, so its 413590 is passed over for the family's 413505.
  struct Caso {
    const char *grupo, *subgrupo, *ingreso, *inventario;
  } casos[] = {{"G1", "S1", "413520", "143520"},
               {"G1", "", "413510", "143510"},
               {"G2", "", "413505", "143505"}};
  for (const auto& c : casos) {
    // The product is moved to the case's classes by root() and then read through the other
    // session, so the change has to be committed by the time VALART asks.
    root().execute(
        "UPDATE mae_productos SET art_gru = ?, art_sub = ? WHERE empresa = 1 AND art_codigo = "
        "'A1'",
        {c.grupo, c.subgrupo});
    records::Text<20> codigo("A1");
    pos::ProductoPos r;
    records::Text<1> valido("S");
    common::Mensaje mensaje;
    pos::VALART(records::Text<3>("PUC"), sesion_, empresa(1), 2024, codigo, r, valido, mensaje);
    EXPECT_EQ(valido.str(), "S") << c.grupo << c.subgrupo;
    EXPECT_EQ(r.puc_ingreso.trimmed(), c.ingreso) << c.grupo << c.subgrupo;
    EXPECT_EQ(r.puc_inv.trimmed(), c.inventario) << c.grupo << c.subgrupo;
    // A class marked keeps its own blank accounts: the family's do not show through.
    EXPECT_EQ(r.puc_vdes.trimmed(), std::string(c.grupo) == "G2" ? "417505" : "")
        << c.grupo << c.subgrupo;
  }
}

// The build reads no mode: whatever a caller passes, the one row is asked.
TEST_F(PosProductRecordTest, EveryModeGivesTheSameRecord) {
  // The record read with "INV" is the yardstick; the loop compares whole records with it, a blank
  // mode included.
  records::Text<20> codigo("A1");
  pos::ProductoPos inv;
  records::Text<1> valido("S");
  common::Mensaje mensaje;
  pos::VALART(records::Text<3>("INV"), sesion_, empresa(1), 2024, codigo, inv, valido, mensaje);
  for (const char* modo : {"PUC", "MOV", ""}) {
    // Fresh code, record and flag on each pass, so that a call that filled nothing could not pass
    // on the values of the one before.
    records::Text<20> c("A1");
    pos::ProductoPos r;
    records::Text<1> v("S");
    pos::VALART(records::Text<3>(modo), sesion_, empresa(1), 2024, c, r, v, mensaje);
    EXPECT_EQ(v.str(), "S") << modo;
    EXPECT_EQ(r.str(), inv.str()) << modo;
    EXPECT_EQ(c.trimmed(), "A1") << modo;
  }
}

// Company 2's one product has a blank barcode, so the blank code checks that an empty entry does
// not match it. The text with quotes is passed as a bound value and looked up as an ordinary code.
TEST_F(PosProductRecordTest, AnUnknownCodeIsRefusedAndLeavesTheRecord) {
  for (const char* tecleado : {"NADA", "", "ZZ' OR '1'='1"}) {
    records::Text<20> codigo(tecleado);
    pos::ProductoPos r;
    // A mark to show that a refused code leaves the caller's record alone; a blank name could not
    // tell an untouched record from an emptied one.
    r.art_nombre = "ANTES";
    records::Text<1> valido("S");
    common::Mensaje mensaje;
    pos::VALART(records::Text<3>("INV"), sesion_, empresa(2), 2024, codigo, r, valido, mensaje);
    EXPECT_EQ(valido.str(), "N") << tecleado;
    EXPECT_EQ(mensaje.trimmed(), "** No Existe el código de producto dado **") << tecleado;
    // The typed text goes through the same 20-wide field before comparing, so both sides are cut
    // and trimmed alike.
    EXPECT_EQ(codigo.trimmed(), records::Text<20>(tecleado).trimmed()) << tecleado;
    EXPECT_EQ(r.art_nombre.trimmed(), "ANTES") << tecleado;
  }
}

}  // namespace
