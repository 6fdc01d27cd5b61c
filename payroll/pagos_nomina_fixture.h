#pragma once
// The payroll company of NominaTest with what the payslip editor and the
// payment posting need besides: settlement 101 (ANA and BETO, monthly March)
// not posted and 102 (CARLA) posted under NM; a bank account 111005 and a
// paying cash account 110505 of 2024; the disbursement voucher type CE.
#include <memory>
#include <string>

#include "payroll/contabilizar_nomina.h"
#include "payroll/nomina_fixture.h"
#include "platform/data/unit_of_work.h"

namespace teskal::payroll {

class PagosNominaTest : public NominaTest {
 protected:
  void SetUp() override {
    NominaTest::SetUp();
    root().execute("DELETE FROM nom_fijos_prima");
    root().execute("DELETE FROM mae_puc WHERE empresa = 1 AND puc_ano = 2023");
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_tipo_banco, "
        "puc_tipo_cajapag) VALUES (1, 2024, RPAD('111005', 20, '0'), 'BANCO ANDINO', 1, 0), "
        "(1, 2024, RPAD('110505', 20, '0'), 'CAJA GENERAL', 0, 1), "
        "(1, 2023, RPAD('111010', 20, '0'), 'BANCO VIEJO', 1, 0)");
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_controla, "
        "com_prox, com_cde) VALUES (1, 'CE', 'COMPROBANTE DE EGRESO', 1, 1, 1, 1)");
    data::Connection c;
    c.open(conexionAdo().texto.trimmed());
    data::runUnitOfWork(c, [&](data::Transaction& tx) {
      contabilizarLiquidacion(tx, 1, 102, Asiento::Nomina, usuario_);
    });
  }

  // Lines of one employee's payslip: tmov:concept:value by id.
  std::string nomina(int cab, long long nit) {
    return valor(
        "SELECT GROUP_CONCAT(CONCAT(IFNULL(det_tmov, 'T'), ':', det_conc, ':', "
        "ROUND(det_valtot)) ORDER BY det_id SEPARATOR ' ') FROM nom_liqempl_det WHERE "
        "cab_id = " +
        std::to_string(cab) + " AND det_nitempl = " + std::to_string(nit));
  }
};

}  // namespace teskal::payroll
