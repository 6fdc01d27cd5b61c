/*
 * Checks VALTER against parties inserted once for the suite: a complete profile, a seller, two
 * disabled parties and one with the state 2. The valter helper presets the outputs, keeps a copy
 * in antes and makes the call, so a test can compare the record before and after. The tests cover
 * the character layout of a found party, the refusals and their priority, and the cases that must
 * leave the record alone.
 */
#include "common/validacion/valter.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/data/connection.h"
#include "tests/support/test_database.h"

using teskal::common::Mensaje;
using teskal::records::Digits;
using teskal::records::Text;

namespace {

class VALTERTest : public teskal::testing::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    teskal::data::Connection c(connectionText());
    c.execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_NOMBRE, TER_DIR, TER_TEL, TER_DEPTO, "
        "TER_MUNI, TER_EMAIL, TER_RESPONSABLE_IVA, TER_REGIMEN, TER_AGENTE_RETENEDOR, "
        "TER_AUTORETENEDOR, TER_RESPONSABLE_ICA, TER_EXENTO_IVA, TER_GRANCONTRIBUYENTE, "
        "TER_RF_NOTOPE, TER_CUPO_LOCAL, TER_VENDEDOR, TER_SUC, TER_ZON, TER_DIAS_CREDITO, "
        "TER_LPRECIO, ter_usa_pol, ter_cod_pol, ter_descontinuado) VALUES "
        "(800197268, 4, 'CLIENTE SA', 'CRA 7 # 1-10', '6011234567', '11', '001', "
        "'pagos@cliente.co', 1, 'C', 1, 0, 1, 0, 1, 1, 5000000, 79123456, '01', 'NORTE', 30, 2, "
        "1, 'MAYORISTA', 0)");
    c.execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, ter_descontinuado) VALUES "
        "(79123456, 'VENDEDOR UNO', 0), (79000001, 'VENDEDOR INHABILITADO', 1), "
        "(79000002, 'INHABILITADO SIN VINCULO', 1), (79000003, 'ESTADO DOS', 2)");
    // The first seller is linked twice (seller and engineer) and read once.
    c.execute("INSERT INTO tervinculo VALUES (79123456, 5), (79123456, 6), (79000001, 5)");
  }

  void valter(unsigned long long tercero, const char* pideVendedor,
              const std::string& conexionTexto = connectionText(), const char* modo = "MOV") {
    valido = "S";
    mensaje = "previo";
    resultado.clear();
    resultado.TER_NOMBRE = "DEL LLAMADOR";
    resultado.pide_vendedor = pideVendedor;
    resultado.libre1 = "LIBRE UNO";
    resultado.libre2 = "LIBRE DOS";
    // Taken after the presets and before the call, so it is the record exactly as the check
    // receives it.
    antes = resultado;
    Digits<18> nit;
    nit = tercero;
    VALTER(Text<3>(modo), Text<200>(conexionTexto), nit, resultado, valido, mensaje);
  }

  TERCERO_VAL_T resultado, antes;
  Text<1> valido;
  Mensaje mensaje;
};

TEST_F(VALTERTest, AFoundPartyFillsItsProfileAndKeepsTheCallersCharacters) {
  valter(800197268, "N");
  EXPECT_EQ(valido, "S");
  EXPECT_EQ(mensaje, "previo");
  EXPECT_EQ(resultado.TER_NOMBRE.trimmed(), "CLIENTE SA");
  EXPECT_EQ(resultado.sub(101, 1), "4");
  EXPECT_EQ(resultado.TER_DIR.trimmed(), "CRA 7 # 1-10");
  // The insert gives just the codes 11 and 001; the name comes through the view.
  EXPECT_EQ(resultado.mun_nombre.trimmed(), "BOGOTÁ, D.C.");
  // Seven fields from TER_RESPONSABLE_IVA to TER_GRANCONTRIBUYENTE, followed by the caller's own N
  // in pide_vendedor.
  EXPECT_EQ(resultado.sub(222, 8), "1C10101N");
  // TER_CUPO_LOCAL 00000005000000, TER_VENDEDOR 00000079123456, TER_SUC 01 padded to five,
  // TER_DIAS_CREDITO 0030 and TER_LPRECIO 2.
  EXPECT_EQ(resultado.sub(230, 38), "000000050000000000007912345601   00302");
  EXPECT_EQ(resultado.sub(268, 52), antes.sub(268, 52));
  // ter_usa_pol, ter_cod_pol padded to 20, TER_RF_NOTOPE, TER_ZON and ter_descontinuado: 1 + 20 +
  // 1 + 5 + 1 makes the 28 characters.
  EXPECT_EQ(resultado.sub(320, 28), "1MAYORISTA           1NORTE0");
  EXPECT_EQ(resultado.TER_EMAIL.trimmed(), "pagos@cliente.co");
  EXPECT_EQ(resultado.sub(408, 93), antes.sub(408, 93));
}

TEST_F(VALTERTest, NotFoundDisabledAndSellerLinkOutcomes) {
  const char* noExiste = "** No Existe el Tercero **";
  const char* noVendedor = "** No Existe el Tercero o No tiene vínculo como vendedor **";
  const char* inhabilitado = "** El tercero ha sido inhabilitado y está prohibido su uso **";
  // The id 79000002 appears twice: without the seller request it is found and refused as disabled
  // (D), with it the missing link is met first and the flag is N.
  const struct {
    unsigned long long nit;
    const char* pide;
    const char* flag;
    const char* mensaje;  // nullptr: found
  } casos[] = {
      {900999999, "N", "N", noExiste},    {0, "N", "N", noExiste},
      {79000002, "N", "D", inhabilitado}, {79000003, "N", "S", nullptr},  // only 1 disables
      {800197268, "S", "N", noVendedor},                                  // exists, not a seller
      {79000002, "S", "N", noVendedor},    // disabled and not a seller
      {79000001, "S", "D", inhabilitado},  // disabled seller
      {79123456, "S", "S", nullptr},       // linked twice, read once
      {79123456, " ", "S", nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.nit) + "/" + c.pide);
    valter(c.nit, c.pide);
    EXPECT_EQ(valido, c.flag);
    if (c.mensaje) {
      EXPECT_EQ(mensaje.trimmed(), c.mensaje);
      // The whole record is compared, so a refusal that changed even one field would fail here.
      EXPECT_EQ(resultado.str(), antes.str());
    } else {
      EXPECT_EQ(mensaje, "previo");
      EXPECT_NE(resultado.TER_NOMBRE.trimmed(), "DEL LLAMADOR");
      EXPECT_EQ(resultado.pide_vendedor, antes.pide_vendedor);
    }
  }
}

TEST_F(VALTERTest, AFailureAfterAFoundPartyLeavesTheCallersRecord) {
  valter(800197268, "N");
  // The helper presets the record again, so antes now holds the caller's values, not the party
  // found by the first call.
  valter(900999999, "N");
  EXPECT_EQ(resultado.str(), antes.str());
  valter(800197268, "N", connectionText(), "INV");
  EXPECT_EQ(valido, "S");
  EXPECT_EQ(resultado.str(), antes.str());
  std::string mala = connectionText();
  // Points the connection at a database that does not exist, so the failure comes before any row
  // is read.
  mala.replace(mala.find("DATABASE="), 9, "DATABASE=no_existe_");
  valter(800197268, "N", mala);
  EXPECT_EQ(valido, "N");
  EXPECT_EQ(mensaje.str().rfind("Se generó error en el Método VALTER", 0), 0u);
  EXPECT_EQ(resultado.str(), antes.str());
}

}  // namespace
