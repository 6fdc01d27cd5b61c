#pragma once
// The novelties' company: the payroll company of nomina_fixture.h (ANA 1001
// and BETO 1002 active, CARLA 1003 retired, batches 1 to 5 of 2024) with
// DIANA 1004 active, the concepts whose value the user gives, one of each
// kind: 20 a value, 10 hours, 30 days, 60 a loan instalment, 70 an
// incapacity ("INCAG") and 80 a vacation ("PPVAC"), and the incapacity bands
// of 2024: days 1-2 at 100 %, 3 to 180 at 66.67 %.
#include <string>

#include "common/records/lookup_records.h"
#include "payroll/nomina_fixture.h"
#include "platform/forms/headless/headless.h"

namespace teskal::payroll {

class NovedadesTest : public NominaTest {
 protected:
  void SetUp() override {
    NominaTest::SetUp();
    root().execute("DELETE FROM mae_terceros WHERE TER_NIT = 1004");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE) VALUES (1004, 0, "
        "'13', 'DIANA MORA')");
    root().execute("INSERT IGNORE INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (1004, 2)");
    root().execute(
        "INSERT INTO nom_mae_empleados (empresa, nit, estado, val_sal, cat_arl, "
        "cod_cen) VALUES (1, 1004, 'A', 3000000, 1, '10')");
    root().execute(
        "UPDATE nom_mae_conc SET nconc_tipo_cal = 'M' WHERE empresa = 1 AND nconc_cod = 70");
    root().execute(
        "INSERT INTO nom_mae_conc (empresa, nconc_cod, nconc_nom, nconc_tnom, nconc_tipo_cal, "
        "nconc_tipo_val, nconc_nat) VALUES (1, 20, 'BONIFICACIÓN', 'DEV', 'M', 'V', '+'), "
        "(1, 10, 'HORA EXTRA DIURNA', 'DEV', 'M', 'H', '+'), "
        "(1, 30, 'LICENCIA REMUNERADA', 'LIC', 'M', 'D', '+'), "
        "(1, 60, 'PRÉSTAMO EMPRESA', 'PRESN', 'M', 'V', '-'), "
        "(1, 80, 'VACACIONES DISFRUTADAS', 'PPVAC', 'M', 'D', '+')");
    root().execute("DELETE FROM nom_fijos_incap");
    root().execute(
        "INSERT INTO nom_fijos_incap (empresa, ano, inc_id, inc_tipo, inc_dia_desde, "
        "inc_dia_hasta, inc_pct_pago) VALUES (1, 2024, 1, 'INCAG', 1, 2, 100), "
        "(1, 2024, 2, 'INCAG', 3, 180, 66.67)");
  }

  // Opens FRMNOVE as the payroll form does: "N" new, "E" with a batch key.
  std::shared_ptr<forms::Form> abrirNovedades(const std::string& modo = "N",
                                              const std::string& clave = "") {
    variablesAEnviar().clear();
    variablesAEnviar().modo = modo;
    variablesAEnviar().codigo = clave;
    auto r = h.open("FRMNOVE", "PAYDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }

  // A new form on a period of 2024 without a batch yet.
  std::shared_ptr<forms::Form> periodoNuevo(const char* frecuencia, int periodo) {
    auto f = abrirNovedades();
    forms::headless::type(*f, "TxtAno", "2024");
    forms::headless::choose(*f, "CboFrec", frecuencia);
    forms::headless::chooseIndex(*f, "CboPer", periodo - 1);
    return f;
  }

  // Types a row's cells as a person does: the employee and the concept chosen
  // from their lists (an empty one left unchosen), then start, quantity, end,
  // value and beneficiary typed. The row is current afterwards.
  static void escribirFila(forms::Form& f, int fila, const std::string& empleado,
                           const std::string& concepto, const std::string& inicio,
                           const std::string& cuotas, const std::string& fin,
                           const std::string& valor, const std::string& beneficiario = "0") {
    const std::string celdas[] = {empleado, concepto, inicio, cuotas, fin, valor, beneficiario};
    for (int c = 0; c < 7; ++c) {
      if (c < 2 && celdas[c].empty()) continue;
      EXPECT_TRUE(forms::headless::editCell(f, "TABMOV", fila, c + 1, celdas[c]))
          << "column " << c + 1 << ": " << celdas[c];
    }
  }

  void tecla(forms::Form& f, int codigo) {
    forms::headless::focus(f, "TABMOV");
    forms::headless::keyUp(f, codigo);
  }

  std::string lineas(const std::string& donde = "1") {
    return valor(
        "SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('/', d.dnov_empl, d.dnov_conc, d.dnov_fecini, "
        "d.dnov_cuotas, d.dnov_fecfin, d.dnov_valor, d.dnov_benef) ORDER BY d.dnov_id SEPARATOR "
        "' | '), '') FROM nom_det_nov d JOIN nom_cab_nov c USING (nov_id) WHERE c.empresa = 1 AND "
        "c.nov_ano = 2024 AND " +
        donde);
  }
};

}  // namespace teskal::payroll
