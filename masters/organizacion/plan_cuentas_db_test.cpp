// What the database brings to the chart of accounts: the standard charts and
// tax lists, the display form of a code and the copy of a year's chart.
#include <gtest/gtest.h>

#include <string>

#include "masters/organizacion/frmmaepuc.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "tests/support/test_database.h"

namespace teskal::masters {
namespace {

// Runs each test on its own open connection with an empty mae_puc. The ref_ tables are left
// untouched, so their tests depend on the data the test database was built with.
class PlanCuentasDbTest : public teskal::testing::DatabaseTest {
 protected:
  void SetUp() override {
    conn_.open(connectionText());
    // Counts and GROUP_CONCAT lists over mae_puc must see just the rows a test inserts itself, so
    // earlier rows go first.
    conn_.execute("DELETE FROM mae_puc");
  }
  void TearDown() override { conn_.close(); }

  // Returns the first column of the first row as text, whatever its SQL type, so expectations
  // compare strings: a COUNT of 23 is "23". The fixed text for an empty result keeps a missing row
  // apart from a row holding an empty string.
  std::string valor(const std::string& sql, std::initializer_list<data::Value> params = {}) {
    data::Recordset rs(conn_, sql, params);
    return rs.eof() ? "(ninguna fila)" : rs[0].str();
  }

  data::Connection conn_;
};

TEST_F(PlanCuentasDbTest, TheStandardChartsCarryTheMerchantsChartWithItsLevels) {
  EXPECT_EQ(valor("SELECT COUNT(*) FROM ref_puc_com"), "2503");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM ref_puc_niif"), "2503");
  // fila joins name, mask, nature, level and group with bars. The mask gives the width of each
  // group of the code: 1105 with mask 112 is read as 1, 1 and 05.
  struct Caso {
    const char* cod;
    const char* fila;
  };
  for (const Caso c :
       {Caso{"1", "Activo|1|Deb|May|Bal"}, Caso{"11", "Disponible|11|Deb|May|Bal"},
        Caso{"1105", "Caja|112|Deb|May|Bal"}, Caso{"110505", "Caja general|1122|Deb|Aux|Bal"},
        Caso{"2", "Pasivo|1|Cre|May|Bal"}, Caso{"4", "Ingresos|1|Cre|May|GyP"},
        Caso{"6", "Costos de ventas|1|Deb|May|GyP"},
        Caso{"9", "Cuentas de orden acreedoras|1|Cre|May|Otr"}})
    EXPECT_EQ(valor("SELECT CONCAT_WS('|', puc_nom, puc_desc, puc_nat, puc_ma, puc_gru) "
                    "FROM ref_puc_com WHERE puc_cod = ?",
                    {c.cod}),
              c.fila);
  EXPECT_EQ(valor("SELECT nombre FROM ref_tipoimp WHERE ID = '01'"), "Impuesto sobre la Ventas");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM ref_tipoimp"), "23");
  EXPECT_EQ(valor("SELECT sigla FROM ref_tipoimp WHERE ID = 'CREE'"), "CREE");
  EXPECT_EQ(valor("SELECT dian_desc FROM ref_dian_formularios WHERE dian_ano = 2025 AND "
                  "dian_form = 300 AND dian_reng = 28"),
            "Por operaciones gravadas a la tarifa general");
  // Absence is what counts here: rows of form 350 under 2023 would make this fail.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM ref_dian_formularios WHERE dian_ano = 2023 AND "
                  "dian_form = 350"),
            "0");
  // The exogenous formats of the reference data, with their concepts and value columns.
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(formato ORDER BY formato) FROM ref_exoformato"),
            "1001,1007,1008,1009");
  EXPECT_EQ(valor("SELECT nombre FROM ref_exoconcepto WHERE formato = '1001' AND concepto = "
                  "'5004'"),
            "Servicios");
  // Agrees with the list of four formats above, so a format added to one table needs its rows in
  // the other and both expectations changed.
  EXPECT_EQ(valor("SELECT COUNT(DISTINCT formato) FROM ref_exovalores"), "4");
}

TEST_F(PlanCuentasDbTest, TheShownCodeIsTheGroupsOfTheMaskAndTypesBackToTheSameKey) {
  // cod and desc are the stored 20-character forms, filled with zeros on the right; visto is what
  // teskalmskcod must show for them.
  struct Caso {
    const char* cod;
    const char* desc;
    const char* visto;
    bool vuelve;  // typed back, it gives the same key and mask
  };
  // The mask cuts the code and its zeros end it: 1105 05 with mask 1122 shows as "1 1 05 05". An
  // all-zero mask gives no groups, so the code comes out whole without its trailing zeros, and
  // typing "1105" back would give mask 4 instead.
  for (const Caso c : {
           Caso{"10000000000000000000", "10000000000000000000", "1", true},
           Caso{"11050000000000000000", "11200000000000000000", "1 1 05", true},
           Caso{"11050500000000000000", "11220000000000000000", "1 1 05 05", true},
           Caso{"11050500010000000000", "11224000000000000000", "1 1 05 05 0001", true},
           // 20 characters leave no blank to record the last group; 21 are cut.
           Caso{"11050500010000100000", "11224500000000000000", "1 1 05 05 0001 00001", false},
           Caso{"11050501020304050000", "11222222000000000000", "1 1 05 05 01 02 03 0", false},
           Caso{"11050000000000000000", "00000000000000000000", "1105", false},
       }) {
    const std::string visto = valor("SELECT teskalmskcod(?, ?)", {c.cod, c.desc});
    EXPECT_EQ(visto, c.visto) << c.cod;
    if (c.vuelve) {
      // Text<20> is the type the form's functions take, so the shown text goes back through the
      // same 20-character limit as a typed code.
      const records::Text<20> tecleado(visto);
      EXPECT_EQ(FRMMAEPUC::codigoGuardado(tecleado), c.cod);
      EXPECT_EQ(FRMMAEPUC::mascaraGrupos(tecleado), c.desc);
    }
  }
}

// Blanks never reach the stored code; they just close groups, and the mask records how many
// characters each group had.
TEST_F(PlanCuentasDbTest, TheMaskCountsTheGroupsAsTyped) {
  struct Caso {
    const char* tecleado;
    const char* cod;
    const char* desc;
  };
  for (const Caso c : {
           // Groups of 1, 1, 2, 2 and 2 characters give mask 11222; code and mask are both filled
           // with zeros to 20.
           Caso{"1 1 05 05 01", "11050501000000000000", "11222000000000000000"},
           Caso{"110505", "11050500000000000000", "60000000000000000000"},
           Caso{" 1105", "11050000000000000000", "04000000000000000000"},
           Caso{"11  05", "11050000000000000000", "20200000000000000000"},
           Caso{"1 1 05 05 0001 00001", "11050500010000100000", "11224000000000000000"},
           Caso{"1234567890123", "12345678901230000000", "30000000000000000000"},
           Caso{"", "00000000000000000000", "00000000000000000000"},
       }) {
    const records::Text<20> t(c.tecleado);
    EXPECT_EQ(FRMMAEPUC::codigoGuardado(t), c.cod) << c.tecleado;
    EXPECT_EQ(FRMMAEPUC::mascaraGrupos(t), c.desc) << c.tecleado;
  }
}

// Accounts saved when the form kept the start of the kind's name get the
// kind's code; the two withholdings that began alike are told apart by the
// account.
TEST_F(PlanCuentasDbTest, TheOldStartsOfTheTaxKindsNamesBecomeTheirCodes) {
  // antes is the stored start of the name, at most 20 characters; despues is the code expected
  // after the procedure.
  struct Caso {
    const char* cod;
    const char* nom;
    const char* antes;
    const char* despues;
  };
  // "Retención sobre el I" fits two kinds: accounts 2367 and 135517 give 05, 2368 and 135518 give
  // 07. 239505 and 239510 share their first four digits, and the one with ICA in its name gets 07.
  // Codes, blanks and unknown texts stay as they are.
  const Caso casos[] = {
      {"236505", "RETENCION EN LA FUENTE", "Retención sobre Rent", "06"},
      {"236705", "IVA RETENIDO", "Retención sobre el I", "05"},
      {"236805", "ICA RETENIDO", "Retención sobre el I", "07"},
      {"135517", "ANTICIPO", "Retención sobre el I", "05"},
      {"135518", "ANTICIPO", "Retención sobre el I", "07"},
      {"239505", "RETENCION ICA BOGOTA", "Retención sobre el I", "07"},
      {"239510", "OTRAS RETENCIONES", "Retención sobre el I", ""},  // nothing tells which
      {"240805", "IVA POR PAGAR", "Impuesto sobre la Ve", "01"},
      {"241205", "ICA POR PAGAR", "Impuesto de Industri", "03"},
      {"242005", "CONSUMO", "Impuesto al Consumo", ""},  // four kinds begin so
      {"243005", "YA CON CODIGO", "06", "06"},
      {"244005", "SIN TIPO", "", ""},
      {"245005", "TECLEADO A MANO", "Anticipo Renta", "Anticipo Renta"},
  };
  for (const Caso& c : casos)
    conn_.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_tipoimp) "
        "VALUES (1, 2025, RPAD(?, 20, '0'), ?, ?)",
        {c.cod, c.nom, c.antes});
  // Checking all the cases after both runs also proves that codes written by the first run are not
  // taken for old names by the second.
  for (int vez = 0; vez < 2; ++vez) {  // a second run changes nothing
    conn_.execute("CALL sp_tipoimp_codigos()");
    for (const Caso& c : casos)
      EXPECT_EQ(valor("SELECT puc_tipoimp FROM mae_puc WHERE empresa = 1 AND puc_ano = 2025 "
                      "AND puc_cod = RPAD(?, 20, '0')",
                      {c.cod}),
                c.despues)
          << c.cod << " " << c.antes;
  }
}

TEST_F(PlanCuentasDbTest, CopiesAYearsChartAndItsParametersToAnotherYear) {
  // Company 1 has two accounts in 2024, one of which already exists in 2025 under another name and
  // with other parameters. The row of company 2 shows whether a copy strays outside its company.
  conn_.execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_nat, puc_ma, "
      "puc_ter, puc_tipo_banco, puc_por, puc_tipoimp, puc_300) VALUES "
      "(1, 2024, '11000000000000000000', '11000000000000000000', 'DISPONIBLE', 'Deb', 'May', 0, "
      "0, 0, '', 0),"
      "(1, 2024, '11050500000000000000', '11220000000000000000', 'CAJA GENERAL', 'Deb', 'Aux', "
      "1, 1, 2.5, '06', 28),"
      "(1, 2025, '11050500000000000000', '11220000000000000000', 'CAJA NUEVA', 'Deb', 'Aux', 0, "
      "0, 0, '', 0),"
      "(2, 2024, '13000000000000000000', '11000000000000000000', 'OTRA EMPRESA', 'Deb', 'May', "
      "0, 0, 0, '', 0)");
  // 'cpc' adds the accounts the target year lacks: DISPONIBLE arrives, while CAJA NUEVA keeps its
  // name and its puc_ter of 0.
  conn_.execute("CALL sp_copia_maestros('cpc', 1, 1, 2024, 2025)");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(puc_cod, ':', puc_nom, ':', puc_ter) ORDER BY "
                  "puc_cod) FROM mae_puc WHERE empresa = 1 AND puc_ano = 2025"),
            "11000000000000000000:DISPONIBLE:0,11050500000000000000:CAJA NUEVA:0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_puc WHERE empresa = 2"), "1");

  // 'cpp' works on accounts present in both years: the parameters of 2024 replace those of 2025,
  // but the name stays CAJA NUEVA.
  conn_.execute("CALL sp_copia_maestros('cpp', 1, 1, 2024, 2025)");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', puc_nom, puc_ter, puc_tipo_banco, puc_por, puc_tipoimp, "
                  "puc_300) FROM mae_puc WHERE empresa = 1 AND puc_ano = 2025 AND puc_cod = "
                  "'11050500000000000000'"),
            "CAJA NUEVA|1|1|2.500|06|28");

  // Equal years change nothing; a year out of range is refused.
  const std::string antes = valor("SELECT COUNT(*) FROM mae_puc");
  conn_.execute("CALL sp_copia_maestros('cpc', 1, 1, 2024, 2024)");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_puc"), antes);
  // 25 is a year typed with two digits and 10000 is the first value above the range.
  for (int ano : {25, 10000}) {
    try {
      conn_.execute("CALL sp_copia_maestros('cpc', 1, 1, 2024, ?)", {ano});
      // Without this, a call that throws nothing would pass unnoticed.
      ADD_FAILURE() << ano;
    } catch (const data::DbError& e) {
      EXPECT_NE(e.description().find("El año debe estar entre 1900 y 9999"), std::string::npos);
    }
  }
  EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_puc"), antes);
  // An unknown copy code must raise an error instead of silently copying nothing.
  EXPECT_THROW(conn_.execute("CALL sp_copia_maestros('xyz', 1, 1, 2024, 2025)"), data::DbError);
}

}  // namespace
}  // namespace teskal::masters
