// What an ordinary user's session may do with the desk's tables and routines.
#include <gtest/gtest.h>

#include <string>

#include "einvoice/fe_fixture.h"
#include "platform/data/db_error.h"

namespace teskal::einvoice::testing {
namespace {

class FeRights : public FeTest {};

TEST_F(FeRights, AnOrdinarySessionListsAndChecksButDoesNotWriteTheSettings) {
  documento(2030, "FV", "1", "2030-05-02", 900111222);
  data::Connection sesion(conexionAdo().texto.trimmed());
  const char* llamadas[] = {
      "CALL sp_fe_listafe(1, '2030/05/01', '2030/05/31', 'FV', '', 0, 'T', '')",
      "CALL sp_fe_listadsop(1, '2030/05/01', '2030/05/31', 'DS', '', 0, 'T')",
      "CALL sp_fe_lista_cab(1, '2030/05/01', '2030/05/31', 'FV', '', 0, 'D', '1')",
      "CALL sp_fe_listaprv(1, '2030/05/01', '2030/05/31', 0)",
      "CALL sp_fe_resolucion('FE')",
      "CALL sp_fe_control_consecutivo(1, 'FV', '2030/01/01', '2030/12/31')",
      "SELECT COUNT(*) FROM movinv_cab_fe_prv",
      "SELECT COUNT(*) FROM fe_rangos",
      "SELECT COUNT(*) FROM fe_config",
      "SELECT COUNT(*) FROM fe_autoridad_rangos",
      "SELECT COUNT(*) FROM fe_autoridad_software",
  };
  for (const char* l : llamadas) EXPECT_NO_THROW(data::Recordset(sesion, l)) << l;
  // The payroll's documents, with the payroll's right only.
  const char* nominas = "CALL sp_fe_listanom(1, '2030/05/01', '2030/05/31', '', 0, 'T')";
  EXPECT_THROW(data::Recordset(sesion, nominas), data::DbError);
  grant(usuario_, "op", "7", "");
  data::Connection nomina(conexionAdo().texto.trimmed());
  EXPECT_NO_THROW(data::Recordset(nomina, nominas));
  EXPECT_NO_THROW(sesion.execute("DELETE FROM movinv_cab_fe_prv WHERE id = 0"));
  EXPECT_THROW(sesion.execute("INSERT INTO fe_config (empresa) VALUES (1)"), data::DbError);
  EXPECT_THROW(sesion.execute("UPDATE fe_config SET fe_sw_cltec = 'x'"), data::DbError);
  // The simulated authority's ranges and software are its own: a session
  // only reads them.
  EXPECT_THROW(sesion.execute("INSERT INTO fe_autoridad_rangos (nit) VALUES (1)"), data::DbError);
  EXPECT_THROW(sesion.execute("DELETE FROM fe_autoridad_rangos"), data::DbError);
  EXPECT_THROW(sesion.execute("UPDATE fe_autoridad_software SET sw_pin = 'x'"), data::DbError);
}

// The note builders and the CUDE run with the session's own rights: it may
// call them and they get as far as the record, refusing a header that has none.
TEST_F(FeRights, AnOrdinarySessionRunsTheNoteBuilders) {
  data::Connection sesion(conexionAdo().texto.trimmed());
  const struct {
    const char* llamada;
    const char* mensaje;
  } casos[] = {
      {"CALL sp_fe_genxmlnc(2030, 999999, '12345')",
       "La nota crédito no tiene registro electrónico"},
      {"CALL sp_fe_genxmlnd(2030, 999999, '12345')",
       "La nota débito no tiene registro electrónico"},
      {"CALL sp_fe_genxml(2030, 999999, '01', '12345')",
       "La factura no tiene registro electrónico"},
  };
  // sp_fe_cude hashes a note's fields with the session's own rights.
  data::Recordset cude(sesion,
                       "SELECT teskalfcufe('NC5', '2030-05-02', '10:00:00-05:00', 100, 19, 0, 0, "
                       "119, '900123456', '900111222', '12345', '2') AS c");
  EXPECT_EQ(cude["c"].str().size(), 96u);
  cude.close();
  for (const auto& c : casos) {
    try {
      sesion.execute(c.llamada);
      ADD_FAILURE() << c.llamada;
    } catch (const data::DbError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mensaje), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace teskal::einvoice::testing
