#pragma once
// The small credits company with what the policies form and the
// refinancings view read besides: four third parties linked as shareholders
// (and one linked only as an employee), two policies of company 1 with their
// shareholders (policy 1, named by credits 7 and 9; policy 2, named by none)
// and one of company 2; credit 7 refinanced twice, with three and four
// instalments, and company 2's number 7 once.
#include "loans/creditos_fixture.h"

namespace teskal::loans {

class PoliticasTest : public CreditosTest {
 protected:
  static constexpr long long kAccionistas[] = {900100001, 900100002, 900100003, 900100004};
  static constexpr long long kEmpleado = 900100009;

  void SetUp() override {
    CreditosTest::SetUp();
    for (const char* t : {"cred_pol_det", "cred_creditos_detr", "cred_creditos_cabr"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute(
        "DELETE FROM tervinculo WHERE tvinc_vincid = 1 OR tvinc_terid BETWEEN 900100001 AND "
        "900100999");
    root().execute("DELETE FROM mae_terceros WHERE TER_NIT BETWEEN 900100001 AND 900100999");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE) VALUES "
        "(900100001, 1, '31', 'INVERSIONES CAUCA S.A.S.'), "
        "(900100002, 2, '31', 'ALFA CAPITAL S.A.S.'), "
        "(900100003, 3, '31', 'MONTOYA DE O''BRIEN LUCÍA'), "
        "(900100004, 4, '31', 'BETA SOCIOS S.A.S.'), "
        "(900100009, 9, '13', 'AAA EMPLEADO NO SOCIO')");
    root().execute(
        "INSERT INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (900100001, 1), "
        "(900100002, 1), (900100003, 1), (900100004, 1), (900100009, 2)");
    root().execute(
        "INSERT INTO cred_pol_cab (pol_id, empresa, pol_nom) VALUES (2, 1, 'SOCIOS MINORITARIOS'), "
        "(3, 2, 'SOCIOS OTRA EMPRESA')");
    root().execute(
        "INSERT INTO cred_pol_det (pol_id, pol_nit, pol_por) VALUES (1, 900100001, 60), "
        "(1, 900100002, 40), (2, 900100003, 33.3333), (2, 900100004, 66.6667), "
        "(3, 900100001, 100)");
    root().execute(
        "INSERT INTO cred_creditos_cabr (id1, empresa, id_cred, credr_estado, credr_valcred, "
        "credr_fecha, credr_cuotas, credr_tasa) VALUES "
        "(21, 1, 7, 'Refinancia', 829198.55, '2024/04/20', 3, 1.5), "
        "(22, 1, 7, 'Activo', 417748.40, '2024/05/20', 4, 1.5), "
        "(23, 2, 7, 'Activo', 100000, '2024/06/20', 1, 1)");
    root().execute(
        "INSERT INTO cred_creditos_detr (credr_id, cred_cuota, cred_valcta, cred_feccta, "
        "cred_sa, cred_cap, cred_int, cred_sf, cred_acucap, cred_acuint, cred_acupag) VALUES "
        "(22, 4, 106321.90, '2024/09/20', 104759.20, 104759.20, 1562.70, 0, 417748.40, "
        "7536.10, 425284.50), "
        "(21, 1, 284856.75, '2024/05/20', 829198.55, 272398.57, 12458.18, 556799.98, 272398.57, "
        "12458.18, 284856.75), "
        "(21, 2, 284856.75, '2024/06/20', 556799.98, 276491.33, 8365.42, 280308.65, 548889.90, "
        "20823.60, 569713.50), "
        "(21, 3, 284519.89, '2024/07/20', 280308.65, 280308.65, 4211.24, 0, 829198.55, "
        "25034.84, 854233.39), "
        "(22, 1, 106321.90, '2024/06/20', 417748.40, 100045.30, 6276.60, 317703.10, 100045.30, "
        "6276.60, 106321.90), "
        "(22, 2, 106321.90, '2024/07/20', 317703.10, 101548.40, 4773.50, 216154.70, 201593.70, "
        "11050.10, 212643.80), "
        "(22, 3, 106321.90, '2024/08/20', 216154.70, 103074.30, 3247.60, 113080.40, 304668.00, "
        "14297.70, 318965.70), "
        "(23, 1, 101000, '2024/07/20', 100000, 100000, 1000, 0, 100000, 1000, 101000)");
  }

  // A policy's lines as "nit:share" in line order; "-" for none.
  std::string lineas(long long politica) {
    return valor(
        "SELECT IFNULL(GROUP_CONCAT(CONCAT(pol_nit, ':', pol_por) ORDER BY pol_did), '-') "
        "FROM cred_pol_det WHERE pol_id = " +
        std::to_string(politica));
  }
  // The company's policies as "id:name" by id, each name up to its last
  // letter (the form stores it blank-filled).
  std::string politicas(int empresa = 1) {
    return valor(
        "SELECT IFNULL(GROUP_CONCAT(CONCAT(pol_id, ':', RTRIM(pol_nom)) ORDER BY pol_id), '-') "
        "FROM cred_pol_cab WHERE empresa = " +
        std::to_string(empresa));
  }
};

}  // namespace teskal::loans
