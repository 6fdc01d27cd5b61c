#pragma once
// The small payroll company of NominaTest ready for its electronic payroll:
// the payroll type NM numbering "NE" 1 to 100, the adjustments' type NA
// ("NA" 1 to 100), the payroll software's id and PIN (sealed, as the settings
// form stores it), and the same software
// registered with the simulated authority. Settlement 101 (March, ANA and
// BETO) and the fortnight 102 (February, CARLA, retired) are not generated.
#include <memory>
#include <string>

#include "payroll/nomina_fixture.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/secret_box.h"

namespace teskal::payroll {

// The company's electronic payroll ready: NM numbering "NE" 1 to 100, the
// adjustments' type NA, the software's id and sealed PIN, and the software
// registered with the simulated authority.
inline void prepararNominaElectronica(data::Connection& root) {
  root.execute("DELETE FROM movinv_cab_fe");
  root.execute("DELETE FROM sys_contadores WHERE contador LIKE 'nomfe %'");
  root.execute("DELETE FROM nom_liq_bloqueo");
  root.execute(
      "UPDATE mae_comprobantes SET com_fac_pref = 'NE', com_fac_ini = 1, com_fac_fin = 100 "
      "WHERE empresa = 1 AND com_cod = 'NM'");
  root.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox, com_nom_aj, "
      "com_fac_pref, com_fac_ini, com_fac_fin) VALUES (1, 'NA', 'AJUSTE NÓMINA ELECTRÓNICA', "
      "1, 1, 'NA', 1, 100)");
  root.execute("DELETE FROM fe_config WHERE empresa = 1");
  root.execute(
      "INSERT INTO fe_config (empresa, fe_sw_id_nom, fe_sw_pin, fe_sw_amb_nom) VALUES (1, "
      "'b3f7c1de-5a2e-4c4b-9d11-2f6a8e0c7d31', ?, '2')",
      {os::sealSecret("24680")});
  root.execute(
      "INSERT IGNORE INTO fe_autoridad_software (nit, sw_id, sw_pin) VALUES (900765432, "
      "'b3f7c1de-5a2e-4c4b-9d11-2f6a8e0c7d31', '24680')");
}

// The row of the settlement with that id in FRMNOM's TABMOV.
inline int filaDeLiquidacion(const forms::Form& f, const std::string& id) {
  const auto& g = f.grid("TABMOV");
  for (int r = 1; r < g.rows(); ++r)
    if (g.textMatrix(r, 0) == id) return r;
  return -1;
}

class NominaElectronicaTest : public NominaTest {
 protected:
  void SetUp() override {
    NominaTest::SetUp();
    prepararNominaElectronica(root());
  }

  std::shared_ptr<forms::Form> abrirNomina() {
    auto r = h.open("FRMNOM", "PAYDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  // The electronic records of a settlement, "type number employee" by id.
  std::string registros(int cab) {
    return valor(
        "SELECT IFNULL(GROUP_CONCAT(CONCAT(fe_nom_tipo, ' ', fe_tip, fe_num, ' ', fe_nit) ORDER "
        "BY id SEPARATOR ', '), '') FROM movinv_cab_fe WHERE fe_origen = 'nom' AND cab_id = " +
        std::to_string(cab));
  }
};

}  // namespace teskal::payroll
