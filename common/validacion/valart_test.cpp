/*
 * Runs VALART against a test database whose master rows are inserted once for the suite. The
 * fixture's valart() presets flag, message, code and result with known values before each call, so
 * a test can tell what the routine wrote from what it left alone. On success the result is one
 * 500-character text, which the tests lay over ARTICULO_VAL_T or CUENTAS_ART_T to read it by
 * field. Today is fixed around each test because the rate returned in mode "PUC" depends on the
 * year.
 */
#include "common/validacion/valart.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "platform/data/connection.h"
#include "platform/data/fixed_server_day.h"
#include "platform/data/recordset.h"
#include "platform/data/server_clock.h"
#include "platform/data/transaction.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/server_today.h"
#include "tests/support/test_database.h"

using teskal::Decimal;
using teskal::common::impliedValue;
using teskal::common::Mensaje;
using teskal::records::Digits;
using teskal::records::Text;

namespace {

// Today, for a product's accounts asked without a year: a day the fixture
// fixes, in a year that is not the machine's.
constexpr teskal::forms::Date kHoyValart{2031, 4, 15};
// The seeded account rows take their years from here, so 2.5 belongs to 2031 and 3.5 to 2030;
// moving the fixed day moves the rows with it.
int anioActual() { return kHoyValart.year; }

class VALARTTest : public teskal::testing::DatabaseTest {
 protected:
  // Runs once, so the rows are shared by the tests below; one that changed them for good would
  // alter what the others read.
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    teskal::data::Connection c(connectionText());
    c.execute(
        "INSERT INTO mae_iva (empresa, cod, por, puc_des, puc_gen, puc_rs, puc_dev) VALUES "
        "(1, '19', 19, '240802', '240801', '236701', '240803')");
    c.execute("INSERT INTO mae_ico (empresa, cod, por, puc_gen) VALUES (1, '08', 8, '246401')");
    // The simplified-regime account's largest rate over every year is taken.
    c.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_por) VALUES "
        "(1, 2025, RPAD('236701', 20, '0'), 15), (1, 2026, RPAD('236701', 20, '0'), 10), "
        "(1, ?, RPAD('236540', 20, '0'), 2.5), (1, ?, RPAD('236540', 20, '0'), 3.5)",
        {anioActual(), anioActual() - 1});
    // The family names 236540 in its short form, while the account rows above hold it zero-filled
    // to 20 characters. A rate comes out only if the routine matches the two forms.
    c.execute(
        "INSERT INTO mae_prod_fam (empresa, cod, habilita_otros, puc_compra, puc_ret_renta, "
        "puc_ingreso, puc_fab_pt) VALUES (1, 'F1', 1, '143505', '236540', '413524', '143020')");
    // P001 has a value in each column the record test reads, several with decimals so that the
    // implied places show: a weight of 1.2345 must come back as ...12345, a cost of 12500.5 as
    // ...1250050.
    c.execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_barras, art_tipoprod, "
        "art_fam, art_presentacion, art_controlex, art_lote, art_iva, art_inc_iva, art_ico, "
        "art_costo, art_pre_vta1, art_pre_vta6, art_peso, art_durap, art_tope_desc, "
        "art_formulario, art_val_costofijo, art_minimo_m2, art_proyectos) VALUES "
        "(1, 'P001', 'ACEITE DE OLIVA', '7701234567890', 'PT', 'F1', 'BOTELLA', 1, 1, '19', 1, "
        "'08', 12500.5, 19990, 17500.25, 1.2345, 365, 10.5, 'FORM1', 9800.75, 2.25, 1)");
    // Two barcodes repeat another product's code: P004 carries "P001" and A009 carries "Z009".
    // P004 sorts after the product it imitates and A009 before, so a lookup that merely took the
    // first or the last row by code would fail one of the cases. Company 2 has its own P001, which
    // must not be returned to company 1.
    c.execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_barras, "
        "art_descontinuado) VALUES (1, 'P002', 'SIN IMPUESTOS NI BARRAS', '', 0), "
        "(1, 'DESC1', 'DESCONTINUADO', 'D-BAR', 1), (1, 'P004', 'BARRAS IGUAL A P001', 'P001', 0), "
        "(2, 'P001', 'OTRA EMPRESA', '', 0), (1, 'Z009', 'CODIGO PROPIO', 'Z-BAR', 0), "
        "(1, 'A009', 'BARRAS IGUAL A Z009', 'Z009', 0)");
    c.execute(
        "INSERT INTO mae_prod_bar (empresa, bar_cod, bar_bar) VALUES (1, 'P001', 'EXTRA1'), "
        "(1, 'P001', 'EXTRA2')");
  }

  void SetUp() override { teskal::forms::fixToday(kHoyValart); }
  // The fixed day outlives the fixture object, so it is lifted here or it would reach tests of
  // other suites.
  void TearDown() override { teskal::forms::fixToday({}); }

  // `codigo` goes in as typed and may come back changed to the product's own code, hence the copy
  // in a member. Without `conexion` the call gets the fixture's open session.
  void valart(const char* modo, const char* producto,
              teskal::data::Connection* conexion = nullptr) {
    valido = "S";
    mensaje = "previo";
    codigo = producto;
    resultado = "DEL LLAMADOR";
    Digits<9> empresa;
    empresa = 1;
    VALART(Text<3>(modo), conexion ? *conexion : sesion_, empresa, codigo, resultado, valido,
           mensaje);
  }

  // Cuts the raw result into fields by position; it means something only after a successful "INV"
  // call, since otherwise the text is still the preset one.
  ARTICULO_VAL_T articulo() const {
    ARTICULO_VAL_T a;
    a.assign(resultado.str());
    return a;
  }

  teskal::data::Connection sesion_{connectionText()};
  Text<20> codigo;
  Text<500> resultado;
  Text<1> valido;
  Mensaje mensaje;
};

// One lookup of code or barcodes with no order asked: the server gives the
// product of that code first, before another's whose barcode it is.
TEST_F(VALARTTest, AProductIsFoundByCodeMainBarcodeOrExtraBarcode) {
  const struct {
    const char* tecleado;
    const char* codigo;
    const char* nombre;
  } casos[] = {
      {"P001", "P001", "ACEITE DE OLIVA"},   {"7701234567890", "P001", "ACEITE DE OLIVA"},
      {"EXTRA1", "P001", "ACEITE DE OLIVA"}, {"EXTRA2", "P001", "ACEITE DE OLIVA"},
      {"Z009", "Z009", "CODIGO PROPIO"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tecleado);
    valart("INV", c.tecleado);
    EXPECT_EQ(valido, "S");
    EXPECT_EQ(mensaje, "previo");
    // A barcode is replaced by the code of its product, so "EXTRA1" comes back as "P001".
    EXPECT_EQ(codigo, c.codigo);
    EXPECT_EQ(articulo().art_nombre.trimmed(), c.nombre);
  }
}

TEST_F(VALARTTest, TheProductRecordCarriesPricesTaxesAndAccounts) {
  valart("INV", "P001");
  const ARTICULO_VAL_T a = articulo();
  // Read by raw position, not by field name: if a field moved inside the record, checks by name
  // could still pass, while this one would fail.
  EXPECT_EQ(resultado.sub(101, 6), "101019");
  EXPECT_EQ(a.por.str(), "1900");
  EXPECT_EQ(a.puc_des, "240802");
  EXPECT_EQ(a.art_costo.str(), "000001250050");
  EXPECT_EQ(a.costo_promedio.str(), "000000000000");
  EXPECT_EQ(impliedValue(a.art_pre_vta1, 2), Decimal(19990));
  EXPECT_EQ(impliedValue(a.art_pre_vta6, 2), Decimal::fromString("17500.25"));
  EXPECT_EQ(a.puc_gen, "240801");
  EXPECT_EQ(a.puc_des_rs, "236701");
  EXPECT_EQ(a.ico_por.str(), "0800");
  EXPECT_EQ(a.ico_puc_gen, "246401");
  EXPECT_EQ(resultado.sub(257, 2), "PT");
  // The account has 15 for 2025 and 10 for 2026 and no row for the fixed 2031. The larger one is
  // expected, with three implied decimals: 15 gives "015000".
  EXPECT_EQ(a.puc_por_rs.str(), "015000");
  EXPECT_EQ(a.otros_ped.str(), "1");
  EXPECT_EQ(a.art_fam, "F1");
  EXPECT_EQ(a.art_presentacion, "BOTELLA");
  EXPECT_EQ(a.art_peso.str(), "0000000000012345");
  EXPECT_EQ(a.art_durap.str(), "365");
  EXPECT_EQ(a.art_tope_desc.str(), "01050");
  EXPECT_EQ(a.art_formulario, "FORM1");
  EXPECT_EQ(a.puc_iva_dev, "240803");
  EXPECT_EQ(a.art_val_costofijo.str(), "00000000980075");
  EXPECT_EQ(a.art_minimo_m2.str(), "0000225");
  EXPECT_EQ(resultado.sub(396, 1), "1");
  EXPECT_TRUE(a.resto.isBlank());

  // P002 has neither an IVA nor an ICO code: the rates must come as zeros and the accounts as
  // blanks, without the product being lost for want of a tax row.
  valart("INV", "P002");
  const ARTICULO_VAL_T b = articulo();
  EXPECT_EQ(b.por.str(), "0000");
  EXPECT_TRUE(b.puc_des.isBlank());
  EXPECT_TRUE(b.puc_gen.isBlank());
  EXPECT_TRUE(b.puc_des_rs.isBlank());
  EXPECT_TRUE(b.puc_iva_dev.isBlank());
  EXPECT_EQ(b.ico_por.str(), "0000");
  EXPECT_TRUE(b.ico_puc_gen.isBlank());
  EXPECT_EQ(b.puc_por_rs.str(), "000000");
}

// Quotes and "%" in a typed code count as plain characters, so neither the condition text nor the
// pattern finds a product.
TEST_F(VALARTTest, RefusedCodesLeaveTheResultAndSayWhy) {
  const char* noExiste = "** No Existe el Producto **";
  const struct {
    const char* tecleado;
    const char* mensaje;
    const char* codigoDespues;
  } casos[] = {
      {"NOEXISTE", noExiste, "NOEXISTE"},
      // Not the first product whose barcode is blank.
      {"", noExiste, ""},
      {"P001' OR '1'='1", noExiste, "P001' OR '1'='1"},
      {"EXTRA%", noExiste, "EXTRA%"},
      {"DESC1", "** Código de producto Descontinuado. Prohibido su uso. **", "DESC1"},
      {"D-BAR", "** Código de producto Descontinuado. Prohibido su uso. **", "DESC1"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tecleado);
    valart("INV", c.tecleado);
    EXPECT_EQ(valido, "N");
    EXPECT_EQ(mensaje.trimmed(), c.mensaje);
    // The code can change even on a refusal: "D-BAR" is first resolved to its product DESC1, and
    // only then refused as discontinued.
    EXPECT_EQ(codigo, c.codigoDespues);
    EXPECT_EQ(resultado, "DEL LLAMADOR");
  }
}

TEST_F(VALARTTest, AccountsComeFromTheProcedureForTheCurrentYear) {
  valart("PUC", "P001");
  CUENTAS_ART_T c;
  c.assign(resultado.str());
  EXPECT_EQ(valido, "S");
  EXPECT_EQ(codigo, "P001");
  EXPECT_EQ(c.puc_compra, "143505");
  EXPECT_EQ(c.puc_ret_renta, "236540");
  EXPECT_EQ(c.puc_por_rrta.str(), "0250");  // the current year's rate
  EXPECT_EQ(c.puc_ingreso, "413524");
  EXPECT_EQ(c.puc_fab_pt, "143020");
  EXPECT_EQ(resultado.sub(394, 20), "143020              ");
  EXPECT_TRUE(c.resto.isBlank());

  // The year is today's, whatever the document's: on the last day of the
  // year before its rate; on a January day, the December document of a
  // posting checked then gets the new year's.
  struct Caso {
    teskal::forms::Date hoy;
    const char* tasa;
  };
  // The same product on two days: December 31, 2030 must give 3.5 as "0350", and January 2, 2031
  // must give 2.5 as "0250".
  for (const Caso& k :
       {Caso{{anioActual() - 1, 12, 31}, "0350"}, Caso{{anioActual(), 1, 2}, "0250"}}) {
    SCOPED_TRACE(k.tasa);
    teskal::forms::fixToday(k.hoy);
    valart("PUC", "P001");
    c.assign(resultado.str());
    EXPECT_EQ(c.puc_por_rrta.str(), k.tasa);
  }
  teskal::forms::fixToday(kHoyValart);

  // No family, or a barcode (not looked up in this mode): no accounts.
  for (const char* sin : {"P002", "7701234567890", "NOEXISTE"}) {
    valart("PUC", sin);
    EXPECT_EQ(valido, "N") << sin;
    // P002 exists but has no family, and gets the same message as a code that does not exist; in
    // this mode the caller cannot tell the two apart.
    EXPECT_EQ(mensaje.trimmed(), "** Producto sin parámetros contables **");
    EXPECT_EQ(resultado, "DEL LLAMADOR");
    EXPECT_EQ(codigo, sin);
  }
}

// The year is the server's once the session follows its clock, not the
// machine's: the server on the last day of the year before gets that year's
// rate.
TEST_F(VALARTTest, TheAccountsYearIsTheServersToday) {
  // The day fixed by SetUp has to go first, because a fixed day wins over the server clock that
  // the session is about to follow.
  teskal::forms::fixToday({});
  teskal::data::fixServerDay(std::to_string(anioActual() - 1) + "-12-31");
  {
    teskal::data::Connection servidor(connectionText());
    teskal::forms::followServerClock(teskal::data::instanteDelServidor(servidor));
  }
  teskal::data::fixServerDay("");
  valart("PUC", "P001");
  CUENTAS_ART_T c;
  c.assign(resultado.str());
  EXPECT_EQ(valido, "S");
  EXPECT_EQ(c.puc_por_rrta.str(), "0350");
}

// Each call reads on a connection of its own: the caller's unsaved work is
// not seen, and the caller's unit of work is left as it was.
TEST_F(VALARTTest, EachCallReadsTheMastersAsTheyStandOnItsOwnConnection) {
  // Keeps the insert below uncommitted on the caller's session while VALART reads through another
  // connection.
  teskal::data::Transaction tx(sesion_);
  sesion_.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_barras) VALUES "
      "(1, 'SINGUARDAR', 'AUN NO GUARDADO', '')");
  valart("INV", "SINGUARDAR");
  EXPECT_EQ(valido, "N");
  EXPECT_EQ(mensaje.trimmed(), "** No Existe el Producto **");
  valart("INV", "P001");
  EXPECT_EQ(valido, "S");
  // Counts on the caller's own session, inside the same transaction: the row is still there only
  // if VALART neither committed nor rolled back on that session in a way that lost it.
  teskal::data::Recordset rs(
      sesion_, "SELECT COUNT(*) AS n FROM mae_productos WHERE art_codigo = ?", {"SINGUARDAR"});
  EXPECT_EQ(rs["n"].int64(), 1) << "the caller's own work is still there";
}

TEST_F(VALARTTest, OtherModesDoNothingAndFailuresGiveTheDatabaseMessage) {
  // The lower-case names show that the mode is compared exactly: "inv" is another mode, not "INV".
  for (const char* otro : {"MOV", "inv", "puc"}) {
    valart(otro, "7701234567890");
    EXPECT_EQ(valido, "S");
    EXPECT_EQ(mensaje, "previo");
    EXPECT_EQ(codigo, "7701234567890");
    EXPECT_EQ(resultado, "DEL LLAMADOR");
  }
  // Every mode opens a connection of its own first, another mode too.
  teskal::data::Connection cerrada;
  for (const char* modo : {"INV", "PUC", "MOV"}) {
    valart(modo, "7701234567890", &cerrada);
    EXPECT_EQ(valido, "N");
    // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(mensaje.str().rfind("Se generó error en el Método " + std::string(20, ' ') + "-", 0),
              0u)
        << mensaje.trimmed();
    EXPECT_EQ(codigo, "7701234567890");
    EXPECT_EQ(resultado, "DEL LLAMADOR");
  }
}

}  // namespace
