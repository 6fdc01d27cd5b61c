#pragma once
// The settlement's company: official data of 2025 (exonerated) and 2026,
// all employees of 2025 on risk class I unless told:
//   monthly 2001 at one minimum wage (1,423,500), 2002 at two exactly,
//   2003 above two (four: 5,694,000), 2004 at ten (class V), 2005 at sixteen, 2006 on
//   an integral salary of 20,000,000 (class V);
//   fortnightly 2007 at one minimum wage, in service from 20 March 2025;
//   the concepts of the settlement (1, 2, 40, 50, 51, 52, 99) and four paid by
//   hours: 10 day overtime, 11 night surcharge, 12 rest-day work and 13 the
//   rest day by night (both surcharges summed).
#include <map>
#include <string>
#include <utility>

#include "payroll/nomina_fixture.h"

namespace teskal::payroll {

class LiquidacionTest : public NominaTest {
 protected:
  void SetUp() override {
    NominaTest::SetUp();
    root().execute("DELETE FROM nom_mae_empleados");
    root().execute("DELETE FROM nom_liq_bloqueo");
    root().execute(
        "INSERT INTO nom_fijos (empresa, ano, sal_minimo, aux_trans, exonerado) VALUES "
        "(1, 2025, 1423500, 200000, 1), (1, 2026, 1750905, 249095, 0)");
    root().execute("DELETE FROM mae_terceros WHERE TER_NIT BETWEEN 2001 AND 2007");
    for (int nit = 2001; nit <= 2007; ++nit) {
      root().execute(
          "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE) VALUES (?, 0, "
          "'13', ?)",
          {nit, "EMPLEADO " + std::to_string(nit)});
      root().execute("INSERT IGNORE INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (?, 2)",
                     {nit});
    }
    root().execute(
        "INSERT INTO nom_mae_empleados (empresa, nit, estado, val_sal, tip_sal, "
        "cat_arl, cod_cen, per_pago, fec_ini) VALUES "
        "(1, 2001, 'A', 1423500, 'C', 1, '10', 'M', '2024-01-01'), "
        "(1, 2002, 'A', 2847000, 'C', 1, '10', 'M', '2024-01-01'), "
        "(1, 2003, 'A', 5694000, 'C', 1, '10', 'M', '2024-01-01'), "
        "(1, 2004, 'A', 14235000, 'C', 5, '20', 'M', '2024-01-01'), "
        "(1, 2005, 'A', 22776000, 'C', 1, '20', 'M', '2024-01-01'), "
        "(1, 2006, 'A', 20000000, 'I', 5, '20', 'M', '2024-01-01'), "
        "(1, 2007, 'A', 1423500, 'C', 1, '10', 'Q', '2025-03-20')");
    root().execute(
        "INSERT INTO nom_mae_conc (empresa, nconc_cod, nconc_nom, nconc_tnom, nconc_nat, "
        "nconc_valbase, nconc_tipo_val, nconc_horas_base, nconc_recargo) VALUES "
        "(1, 40, 'PRIMA DE SERVICIOS', 'DEV', '+', 0, 'V', 0, ''), "
        "(1, 52, 'FONDO DE SOLIDARIDAD PENSIONAL', 'DED', '-', 0, 'V', 0, ''), "
        "(1, 10, 'HORA EXTRA DIURNA', 'DEV', '+', 1, 'H', 100, 'RECARGO-EXTRA-DIURNA'), "
        "(1, 11, 'RECARGO NOCTURNO', 'DEV', '+', 1, 'H', 0, 'RECARGO-NOCTURNO'), "
        "(1, 12, 'TRABAJO DOMINICAL', 'DEV', '+', 1, 'H', 0, 'RECARGO-DESCANSO-OBLIGATORIO'), "
        "(1, 13, 'DOMINICAL NOCTURNO', 'DEV', '+', 1, 'H', 0, "
        "'RECARGO-NOCTURNO,RECARGO-DESCANSO-OBLIGATORIO')");
  }

  // The session's own connection, as the dialog's.
  data::Connection& sesion() {
    if (!sesion_.isOpen()) sesion_.open(conexionAdo().texto.trimmed());
    return sesion_;
  }

  // The values of the last settlement's lines: (employee, concept) -> value.
  std::map<std::pair<long long, int>, std::string> lineas() {
    std::map<std::pair<long long, int>, std::string> r;
    data::Recordset rs(root(),
                       "SELECT det_nitempl, det_conc, det_valtot FROM nom_liqempl_det WHERE "
                       "cab_id = (SELECT MAX(cab_id) FROM nom_liqempl_cab)");
    for (; !rs.eof(); rs.moveNext())
      r[{rs[0].int64(), static_cast<int>(rs[1].int64())}] = rs[2].str();
    return r;
  }

  data::Connection sesion_;
};

}  // namespace teskal::payroll
