#pragma once
// The small credits company of the credits form's tests, with what the loan
// form reads besides: the debtor and three co-debtors named in the third
// parties (with their links), two families of company 1 (MOTOCICLETA with its
// income account) and one of company 2, brands, a second policy with its two
// shareholders, and the
// refinancings. Credit 7 (a YAMAHA MOTOCICLETA) was refinanced twice, and once
// under company 2's number 7 too; credit 9's brand HONDA was since removed;
// credit 8's debtor is no third party; credit 12 has co-debtors 1 and 3 and
// its three instalments stored out of order.
#include "loans/creditos_fixture.h"

namespace teskal::loans {

class PrestamoTest : public CreditosTest {
 protected:
  void SetUp() override {
    CreditosTest::SetUp();
    root().execute("DELETE FROM cred_creditos_detr");
    root().execute("DELETE FROM cred_creditos_cabr");
    root().execute("DELETE FROM mae_prod_fam WHERE empresa IN (1, 2)");
    root().execute("DELETE FROM mae_prod_gru WHERE empresa IN (1, 2)");
    root().execute("DELETE FROM mae_terceros WHERE TER_NIT IN (1020304050, 79555111)");
    root().execute(
        "UPDATE mae_terceros SET TER_1NOMBRE = 'MARÍA', TER_2NOMBRE = 'FERNANDA', "
        "TER_1APELLIDO = 'GÓMEZ', TER_2APELLIDO = 'RESTREPO', TER_TEL2 = '6024441122', "
        "TER_PAIS = '169', ter_fecnac = '1985-04-12' WHERE TER_NIT = 52413987");
    root().execute(
        "UPDATE mae_terceros SET TER_1NOMBRE = 'JUAN', TER_2NOMBRE = 'CARLOS', "
        "TER_1APELLIDO = 'PÉREZ', TER_2APELLIDO = 'CASTRO', TER_PAIS = '169', "
        "ter_fecnac = '1990-05-17' WHERE TER_NIT = 80234561");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE, TER_1NOMBRE, "
        "TER_1APELLIDO, TER_2APELLIDO, TER_DIR, TER_TEL, TER_PAIS, TER_DEPTO, TER_MUNI, "
        "TER_EMAIL) VALUES (1020304050, 1, '13', 'LÓPEZ MUÑOZ ANDRÉS', 'ANDRÉS', 'LÓPEZ', "
        "'MUÑOZ', 'CALLE 10 No. 4-40', '3001234567', '169', '11', '001', 'alopez@correo.co'), "
        "(79555111, 3, '31', 'RÍOS TORO PEDRO', 'PEDRO', 'RÍOS', 'TORO', 'AV 6N No. 23-50', "
        "'3209876543', '169', '76', '001', '')");
    root().execute(
        "INSERT IGNORE INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (52413987, 2), "
        "(80234561, 2), (1020304050, 2), (79555111, 2)");
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_ingreso) VALUES "
        "(1, 'MOTOCICLETA', 'MOTOCICLETAS', '41559501'), (1, 'AUTOMOVIL', 'AUTOMÓVILES', ''), "
        "(2, 'CAMION', 'CAMIONES', '415595')");
    root().execute(
        "INSERT INTO mae_prod_gru (empresa, cod, nombre) VALUES (1, 'YAMAHA', 'YAMAHA'), "
        "(1, 'AKT', 'AKT'), (2, 'KENWORTH', 'KENWORTH')");
    root().execute(
        "INSERT INTO cred_pol_cab (pol_id, empresa, pol_nom) VALUES (2, 1, 'ALFA INVERSIONES'), "
        "(3, 2, 'SOCIOS OTRA EMPRESA')");
    // ALFA INVERSIONES' two shareholders, who supply its credits' capital.
    root().execute("DELETE FROM cred_pol_det WHERE pol_id IN (2, 3)");
    root().execute(
        "INSERT INTO cred_pol_det (pol_id, pol_nit, pol_por) VALUES (2, 80234561, 60), "
        "(2, 79555111, 40)");
    root().execute(
        "INSERT INTO cred_creditos_cab (id1, empresa, cred_deudor, cred_codeudor1, "
        "cred_codeudor3, cred_accionista, cred_valor, cred_gastos, cred_ci, cred_valotros, "
        "cred_valcred, cred_fecha, cred_cuotas, cred_tasa, cred_mora, cred_estado, cred_ctbid) "
        "VALUES (12, 1, 52413987, 80234561, 1020304050, 2, 9000000, 400000, 2000000, 100000, "
        "7400000, '2024/07/01', 3, 1.755, 2.5, 'B', 0)");
    root().execute(
        "INSERT INTO cred_creditos_gar (cred_id, gar_prod, gar_marca, gar_linea, gar_anom) "
        "VALUES (12, 'AUTOMOVIL', 'AKT', 'SPARK GT', 2023)");
    root().execute(
        "INSERT INTO cred_creditos_det (cred_id, cred_cuota, cred_valcta, cred_feccta, cred_sa, "
        "cred_cap, cred_int, cred_sf, cred_acucap, cred_acuint, cred_acupag) VALUES "
        "(12, 3, 2540000, '2024/10/01', 2500000, 2500000, 40000, 0, 7400000, 250000, 7650000), "
        "(12, 1, 2530000, '2024/08/01', 7400000, 2400000, 130000, 5000000, 2400000, 130000, "
        "2530000), "
        "(12, 2, 2580000, '2024/09/01', 5000000, 2500000, 80000, 2500000, 4900000, 210000, "
        "5110000)");
    root().execute(
        "INSERT INTO cred_creditos_cabr (empresa, id_cred, credr_valcred, credr_fecha, "
        "credr_cuotas, credr_tasa) VALUES (1, 7, 800000, '2024/05/15', 4, 1.5), "
        "(1, 7, 500000, '2024/06/15', 3, 1.5), (2, 7, 100000, '2024/06/20', 1, 1)");
  }
};

}  // namespace teskal::loans
