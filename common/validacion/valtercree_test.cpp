/*
 * Checks VALTERCREE against two parties that SetUp inserts afresh for each test: a disabled
 * supplier and a seller with its link. The valtercree helper presets the record, including an
 * account and percent in the free stretch, makes the call and then reads that stretch back into
 * cuenta and por. The tests cover which ids are accepted and which characters of the record the
 * check may change.
 */
#include "common/validacion/valtercree.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/session_test.h"

using teskal::common::Mensaje;
using teskal::records::Digits;
using teskal::records::Text;

namespace {

// Run from an ordinary user's session, as the purchase capture calls it.
class VALTERCREETest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // Clears both tables so that the parties and the link inserted below are the only ones the
    // test can find.
    root().execute("DELETE FROM tervinculo");
    root().execute("DELETE FROM mae_terceros");
    // 800197268 is inserted with ter_descontinuado 1 and an e-mail, so the tests can show that
    // neither reaches the result.
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_NOMBRE, TER_DIR, TER_TEL, TER_DEPTO, "
        "TER_MUNI, TER_EMAIL, TER_RESPONSABLE_IVA, TER_REGIMEN, TER_AGENTE_RETENEDOR, "
        "TER_AUTORETENEDOR, TER_RESPONSABLE_ICA, TER_EXENTO_IVA, TER_GRANCONTRIBUYENTE, "
        "TER_RF_NOTOPE, TER_CUPO_LOCAL, TER_VENDEDOR, TER_SUC, TER_ZON, TER_DIAS_CREDITO, "
        "TER_LPRECIO, ter_usa_pol, ter_cod_pol, ter_descontinuado) VALUES "
        "(800197268, 4, 'PROVEEDOR SA', 'CRA 7 # 1-10', '6011234567', '11', '001', "
        "'pagos@proveedor.co', 1, 'C', 1, 0, 1, 0, 1, 1, 5000000, 79123456, '01', 'NORTE', 30, "
        "2, 1, 'MAYORISTA', 1), (79123456, 0, 'VENDEDOR UNO', '', '', '', '', '', 0, 'S', 0, 0, "
        "0, 1, 0, 0, 0, 0, '', '', 0, 1, 0, '', 0)");
    root().execute("INSERT INTO tervinculo VALUES (79123456, 5)");
    signIn(uniqueId("vtc"), "U");
  }

  void valtercree(unsigned long long tercero, unsigned empresa, const char* pideVendedor) {
    valido = "S";
    mensaje = "previo";
    resultado.clear();
    resultado.TER_NOMBRE = "DEL LLAMADOR";
    resultado.pide_vendedor = pideVendedor;
    resultado.libre1 = "LIBRE UNO";
    resultado.TER_EMAIL = "llamador@x.co";
    // The second layout reaches positions 274 to 299 inside libre1; 'LIBRE UNO' starts at 268, so
    // its first six characters stay and the rest is overwritten.
    TERCERO_CREE_T cree;
    cree.assign(resultado.str());
    // Neither blank nor zero, so a blank account and a zero percent afterwards show that the check
    // wrote them.
    cree.puc_cod = "CUENTA PREVIA";
    cree.puc_por = 123456;
    resultado.assign(cree.str());
    // Taken after the second layout is merged in; otherwise the comparison on a refusal would miss
    // the preset account.
    antes = resultado;
    Digits<18> nit;
    nit = tercero;
    Digits<9> emp;
    emp = empresa;
    Digits<4> ano;
    ano = 2031;
    VALTERCREE(Text<3>("MOV"), Text<200>(teskal::conexionAdo().texto.trimmed()), emp, nit, ano,
               resultado, valido, mensaje);
    cree.assign(resultado.str());
    cuenta = cree.puc_cod;
    por = cree.puc_por;
  }

  TERCERO_VAL_T resultado, antes;
  Text<20> cuenta;
  Digits<6> por;
  Text<1> valido;
  Mensaje mensaje;
};

TEST_F(VALTERCREETest, FoundMissingZeroAndSellerLinkedIds) {
  const char* noExiste = "** No Existe el Tercero **";
  const char* noVendedor = "** No Existe el Tercero o No tiene vínculo como vendedor **";
  // The zero id and the zero company are each paired with an otherwise valid value, so each is
  // seen to refuse on its own.
  const struct {
    unsigned long long nit;
    unsigned empresa;
    const char* pide;
    const char* valido;
    const char* mensaje;  // blank: left as the caller had it
    const char* nombre;
  } casos[] = {
      // A disabled party is still a supplier here: never "D".
      {800197268, 1, "N", "S", "", "PROVEEDOR SA"},
      {900000001, 1, "N", "N", noExiste, "DEL LLAMADOR"},
      {0, 1, "N", "N", noExiste, "DEL LLAMADOR"},
      {800197268, 0, "N", "N", noExiste, "DEL LLAMADOR"},
      {79123456, 1, "S", "S", "", "VENDEDOR UNO"},
      {800197268, 1, "S", "N", noVendedor, "DEL LLAMADOR"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(std::to_string(k.nit) + " " + k.pide);
    valtercree(k.nit, k.empresa, k.pide);
    EXPECT_EQ(valido.str(), k.valido);
    EXPECT_EQ(mensaje.trimmed(), *k.mensaje ? k.mensaje : "previo");
    EXPECT_EQ(resultado.TER_NOMBRE.trimmed(), k.nombre);
    if (valido.str() == "S") {
      // Read from the row both ways: no master keeps it, blank and zero.
      EXPECT_EQ(cuenta.trimmed(), "");
      EXPECT_EQ(por.value(), 0u);
    } else {
      EXPECT_EQ(resultado.str(), antes.str());
      EXPECT_EQ(cuenta.trimmed(), "CUENTA PREVIA");
    }
  }
}

TEST_F(VALTERCREETest, AFoundSupplierFillsItsProfileAndKeepsTheCallersCharacters) {
  valtercree(800197268, 1, "N");
  ASSERT_EQ(valido, "S");
  EXPECT_EQ(resultado.sub(101, 1), "4");
  EXPECT_EQ(resultado.TER_DIR.trimmed(), "CRA 7 # 1-10");
  EXPECT_EQ(resultado.mun_nombre.trimmed(), "BOGOTÁ, D.C.");
  // 1C10101 comes from the row; the final N is the caller's pide_vendedor.
  EXPECT_EQ(resultado.sub(222, 8), "1C10101N");
  EXPECT_EQ(resultado.sub(230, 38), "000000050000000000007912345601   00302");
  // The CREE account and percent at 274 and 294 (blank and zero: no master
  // keeps them); what it does not read comes back as passed: the rest of the
  // free stretch, e-mail, zone, policy and the disabled mark.
  EXPECT_EQ(resultado.sub(274, 26), std::string(20, ' ') + "000000");
  EXPECT_EQ(resultado.sub(268, 6), antes.sub(268, 6));
  // Positions 300 to 500 run from the tail of libre1 to the end of libre2, so the stored e-mail
  // and the disabled mark 1 must not show up here.
  EXPECT_EQ(resultado.sub(300, 201), antes.sub(300, 201));
}

}  // namespace
