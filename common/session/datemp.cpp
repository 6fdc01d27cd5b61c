#include "common/session/datemp.h"

#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"

void DATEMP(const teskal::records::Text<200>& conexion, const teskal::records::Digits<9>& empresa,
            PERFIL_EMPRESA_T& perfil) {
  // A missing company, or a read that fails, leaves the caller's record as it
  // was: the callers get no status and go on with what they held.
  try {
    teskal::data::Connection conn(conexion.trimmed());
    // By name: a session may not read every column (the remote password).
    teskal::data::Recordset rs(conn,
                               "SELECT nit, dv, reg_iva, agente_ret, granc, autoret, resp_ica FROM "
                               "empresas WHERE cod = ?",
                               {empresa.value()});
    if (rs.eof()) return;
    PERFIL_EMPRESA_T leido = perfil;
    leido.nit = rs["nit"].str(18);
    leido.dv = rs["dv"].str(1);
    leido.reg_iva = rs["reg_iva"].str(1);
    leido.agente_ret = rs["agente_ret"].str(1);
    leido.granc = rs["granc"].str(1);
    leido.autoret = rs["autoret"].str(1);
    leido.resp_ica = rs["resp_ica"].str(1);
    perfil = leido;
  } catch (const teskal::data::DbError&) {
  }
}
