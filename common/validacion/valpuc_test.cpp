/*
 * Exercises VALPUC's text form against a test database holding a small chart for 2026 and a single
 * six-level account for 2027. The suite set-up inserts the accounts once; the tests then go
 * through the valpuc helper, which resets the output fields before each call so that an untouched
 * value can be told from a written one. The cases cover postings, new codes level by level, a code
 * filling the whole field, an unknown mode and a failed connection.
 */
#include "common/validacion/valpuc.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/data/connection.h"
#include "tests/support/test_database.h"

using teskal::common::Mensaje;
using teskal::records::Digits;
using teskal::records::Text;

namespace {

class VALPUCTest : public teskal::testing::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    teskal::data::Connection c(connectionText());
    // The zero fill is left to RPAD in the insert, so 1105 with 112 is stored as two 20-character
    // values.
    const char* filas[][6] = {
        // year, code, distribution, major/aux, group, name
        {"2026", "1", "1", "Mayor", "B", "ACTIVO"},
        {"2026", "11", "11", "Mayor", "B", "DISPONIBLE"},
        {"2026", "1105", "112", "Mayor", "X", "CAJA"},
        {"2026", "110505", "1122", "Aux", "Y", "CAJA GENERAL"},
        {"2027", "1105050101", "112222", "Mayor", "Z", "NIVEL SEIS"},
    };
    for (const auto& f : filas)
      c.execute(
          "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_ma, puc_gru, puc_nom, "
          "puc_nat, puc_ter, puc_doc, puc_tipo_banco, puc_por, puc_base, puc_tipo_impuesto, "
          "puc_tipoimp) VALUES (1, ?, RPAD(?, 20, '0'), RPAD(?, 20, '0'), ?, ?, ?, 'D', 1, 1, 0, "
          "3.5, 1344000, 1, 'RETEFUENTE')",
          {f[0], f[1], f[2], f[3], f[4], f[5]});
  }

  // Runs a check from the callers' preset state.
  void valpuc(const char* modoTexto, const char* cuenta, const char* anoTexto = "2026",
              const std::string& conexionTexto = connectionText()) {
    // A successful check leaves the flag and message alone, so these presets are what the tests
    // expect after one.
    valido = "S";
    mensaje = "previo";
    grupo = "-";
    resultado.clear();
    resultado.puc_nom = "DEL LLAMADOR";
    Digits<9> empresa;
    empresa = 1;
    VALPUC(Text<3>(modoTexto), Text<200>(conexionTexto), empresa, Text<4>(anoTexto),
           Text<20>(cuenta), grupo, resultado, valido, mensaje);
  }

  Text<1> grupo;
  CUENTA_VAL_T resultado;
  Text<1> valido;
  Mensaje mensaje;
};

TEST_F(VALPUCTest, MovementFindsTheAuxiliaryAccountTypedWithOrWithoutBlanks) {
  // The third form ends in zeros that the fill would add anyway, so it gives the same 20-character
  // code as 110505.
  for (const char* cuenta : {"1 1 05 05", "110505", "11050500"}) {
    valpuc("MOV", cuenta);
    EXPECT_EQ(valido, "S") << cuenta;
    EXPECT_EQ(mensaje, "previo");
    EXPECT_EQ(grupo, "Y");
    // Positions count from 1: puc_nat D, puc_ma A for 'Aux' cut to one character, then seven
    // one-digit fields, of which puc_ter and puc_doc are 1.
    EXPECT_EQ(resultado.sub(1, 9), "DA1000100");
    EXPECT_EQ(resultado.puc_nom.trimmed(), "CAJA GENERAL");
    // puc_por 003500 (3.5 with three implied decimals), puc_base 00000001344000 and
    // puc_tipo_impuesto 1.
    EXPECT_EQ(resultado.sub(110, 21), "003500000000013440001");
    EXPECT_EQ(resultado.puc_tipoimp.trimmed(), "RETEFUENTE");
    EXPECT_TRUE(resultado.resto.isBlank());
  }
}

TEST_F(VALPUCTest, MovementRefusesMissingAndMajorAccounts) {
  // The group tells the refusals apart: a major account was read, so its group X is written, while
  // a code with no row leaves the preset.
  const struct {
    const char* cuenta;
    const char* ano;
    const char* mensaje;
    const char* grupo;
  } casos[] = {
      {"1105", "2026", "** Cuenta Mayor NO Acepta Movimientos **", "X"},
      {"9999", "2026", "** No Existe la Cuenta **", "-"},
      {"110505", "2025", "** No Existe la Cuenta **", "-"},  // another year's chart
      {"1105' OR '1'='1", "2026", "** No Existe la Cuenta **", "-"},
  };
  for (const auto& c : casos) {
    valpuc("MOV", c.cuenta, c.ano);
    EXPECT_EQ(valido, "N") << c.cuenta;
    EXPECT_EQ(mensaje.trimmed(), c.mensaje) << c.cuenta;
    EXPECT_EQ(grupo, c.grupo) << c.cuenta;
    EXPECT_EQ(resultado.puc_nom.trimmed(), "DEL LLAMADOR") << c.cuenta;
  }
}

// New accounts of the chart: 1 (1), 11 (1-1), 1105 (1-1-2, major) and
// 110505 (1-1-2-2, auxiliary) exist in 2026.
TEST_F(VALPUCTest, MaintenanceChecksANewCodeLevelByLevel) {
  const struct {
    const char* cuenta;
    const char* mensaje;   // nullptr: valid
    const char* anterior;  // name of the record returned, nullptr: untouched
  } casos[] = {
      {"1 1 05 10", nullptr, "CAJA"},
      {"1 1 05 100", "** Nivel Existe con Otra Distribución **", "CAJA"},
      {"1 1 05 05", "** Ya Existe el Registro **", nullptr},
      {"110505", "** Ya Existe el Registro **", nullptr},
      {"1 1 05 0A", "** Código no es numérico **", nullptr},
      {"1 1 05'0", "** Código no es numérico **", nullptr},
      {"1 1 050505", "** Máximo de Dígitos en Nivel **", nullptr},
      {"1 1 0A0505", "** Código no es numérico **", nullptr},  // the first offence decides
      {"2", "** No Existe el Nivel Anterior **", nullptr},
      {"21", "** No Existe el Nivel Anterior **", nullptr},
      {" 1 2", "** No Existe el Nivel Anterior **", nullptr},    // levels 0-1-1
      {"1 10 6", "** No Existe el Nivel Anterior **", nullptr},  // '110' as 1-2, not 1-1
      {"1 1 05 05 01", "** Nivel Anterior Debe ser Cuenta Mayor. No Admite SubCuentas **", nullptr},
      // 1-0-1: the previous level '1' exists, the accounts under it are 1-1.
      {"1  2", "** Nivel Existe con Otra Distribución **", "ACTIVO"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cuenta);
    valpuc("MAE", c.cuenta);
    if (c.mensaje) {
      EXPECT_EQ(valido, "N");
      EXPECT_EQ(mensaje.trimmed(), c.mensaje);
    } else {
      EXPECT_EQ(valido, "S");
      EXPECT_EQ(mensaje, "previo");
    }
    // The refusals over distribution come after the result is copied, so they carry the previous
    // level's name, while the other refusals leave the preset.
    EXPECT_EQ(resultado.puc_nom.trimmed(), c.anterior ? c.anterior : "DEL LLAMADOR");
  }
  // Run again because the last case of the table left the group of account 1 behind.
  valpuc("MAE", "1 1 05 10");
  EXPECT_EQ(grupo, "X");  // the previous level's group
  EXPECT_EQ(resultado.sub(1, 2), "DM");
}

// A code that fills all 20 positions: the end of the field closes its last
// level, so the previous level is the six-level '1105050101'.
TEST_F(VALPUCTest, TheEndOfTheFieldClosesTheLastLevel) {
  valpuc("MAE", "1 1 05 05 01 01 0101", "2027");
  // The levels 1, 1, 2, 2, 2, 2, 4 give the previous level the distribution 112222 and ten digits;
  // nothing lies under it in 2027, so no distribution can disagree.
  EXPECT_EQ(valido, "S") << mensaje.trimmed();
  EXPECT_EQ(resultado.puc_nom.trimmed(), "NIVEL SEIS");
}

TEST_F(VALPUCTest, OtherModesAndFailuresWriteNothingButTheFailure) {
  valpuc("INV", "110505");
  EXPECT_EQ(valido, "S");
  EXPECT_EQ(grupo, "-");
  EXPECT_EQ(resultado.puc_nom.trimmed(), "DEL LLAMADOR");

  std::string mala = connectionText();
  // Prefixing the database name makes the connection itself fail, which the text form must report.
  mala.replace(mala.find("DATABASE="), 9, "DATABASE=no_existe_");
  valpuc("MOV", "110505", "2026", mala);
  EXPECT_EQ(valido, "N");
  // rfind with position 0 tests for a prefix; the rest of the message is not checked.
  EXPECT_EQ(mensaje.str().rfind("Se generó error en el Método VALPUC", 0), 0u);
  EXPECT_EQ(resultado.puc_nom.trimmed(), "DEL LLAMADOR");
}

}  // namespace
