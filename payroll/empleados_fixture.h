#pragma once
// The employee master's company, on the payroll company of nomina_fixture.h
// with the server's day fixed on 18 March 2025 (official data of 2025 for
// company 1, none for company 2):
//   52000111 GÓMEZ ROJAS ANDREA, an employee of company 1 with every column;
//   900500600 LÓPEZ DÍAZ MARTA, a third party employed by company 2 only, with
//   data the employee form does not show (business name, credit, seller);
//   two banks, two branches of company 1 (one of company 2), the funds
//   (800100100 EPS SANA linked 17, 800200200 PORVENIR FUTURO linked 18 and
//   19) and the image bank's two "Nómina" pictures (ana.png, beto.png) beside
//   a company logo. Colombia has departments, Ecuador none.
#include <string>

#include "common/records/lookup_records.h"
#include "payroll/nomina_fixture.h"
#include "platform/data/fixed_server_day.h"
#include "platform/forms/headless/headless.h"

namespace teskal::payroll {

// A picture of two by two pixels.
inline constexpr const char* kFotoPng =
    "89504E470D0A1A0A0000000D4948445200000002000000020802000000FDD49A73000000104944415478"
    "9C633811A001440C100A00258E0501A93371C80000000049454E44AE426082";

class EmpleadosTest : public NominaTest {
 protected:
  void SetUp() override {
    NominaTest::SetUp();
    data::fixServerDay("2025-03-18");
    root().execute(
        "INSERT INTO nom_fijos (empresa, ano, sal_minimo, aux_trans) VALUES (1, 2025, 1423500, "
        "200000)");
    root().execute("DELETE FROM ref_bancos");
    root().execute(
        "INSERT INTO ref_bancos (codigo, nombre) VALUES (1051, 'DAVIVIENDA'), (1007, "
        "'BANCOLOMBIA')");
    root().execute(
        "INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (1, 'BOG', 'BOGOTÁ "
        "PRINCIPAL'), (1, 'MEDEL', 'MEDELLÍN'), (2, 'CALI', 'CALI')");
    root().execute(
        "DELETE FROM mae_terceros WHERE TER_NIT IN (52000111, 900500600, 800100100, 800200200, "
        "71234567)");
    root().execute(
        "DELETE FROM tervinculo WHERE tvinc_terid IN (52000111, 900500600, 800100100, "
        "800200200, 71234567)");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE) VALUES "
        "(800100100, 3, '31', 'EPS SANA'), (800200200, 1, '31', 'PORVENIR FUTURO')");
    root().execute(
        "INSERT INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (800100100, 17), "
        "(800200200, 18), (800200200, 19), (52000111, 2), (900500600, 2)");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE, TER_1NOMBRE, "
        "TER_1APELLIDO, TER_2APELLIDO, TER_DIR, TER_TEL, TER_TEL2, TER_PAIS, TER_DEPTO, "
        "TER_MUNI, TER_EMAIL) VALUES (52000111, 4, '13', 'GÓMEZ ROJAS ANDREA', 'ANDREA', "
        "'GÓMEZ', 'ROJAS', 'CRA 7 No. 45-10', '6013334455', '3001112233', '169', '05', '001', "
        "'andrea@correo.co')");
    root().execute(
        "INSERT INTO nom_mae_empleados (empresa, nit, estado, foto, sexo, nac_fec, nac_pais, "
        "nac_dep, nac_mun, tip_contrato, fec_ini, fec_fin, per_pago, cod_suc, cod_cen, "
        "nit_eps, nit_pen, nit_ces, tip_sal, val_sal, cat_arl, bco_bco, "
        "bco_tip, bco_num, estado_lab, liq_especial) VALUES (1, 52000111, 'V', 0, 'F', "
        "'1980-03-05', '169', '11', '001', 'F', '2023-02-01', '2025-12-31', 'M', 'MEDEL', "
        "'20', 800100100, 800200200, 800200200, 'C', 2750000.75, 3, 1051, 'C', '0550-1234', 'V', "
        "1)");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE, TER_1NOMBRE, "
        "TER_1APELLIDO, TER_2APELLIDO, TER_RSOCIAL, TER_CUPO_LOCAL, TER_VENDEDOR, TER_DIR, "
        "TER_EMAIL, TER_ZP) VALUES (900500600, 7, '13', 'LÓPEZ DÍAZ MARTA', 'MARTA', 'LÓPEZ', "
        "'DÍAZ', 'MARTA LÓPEZ CONSULTORA', 5000000, 1001, 'CALLE 5 No. 1-2', 'marta@otra.co', "
        "'760001')");
    root().execute(
        "INSERT INTO nom_mae_empleados (empresa, nit, estado, val_sal, bco_num) VALUES (2, "
        "900500600, 'A', 4000000, 'OTRA-123')");
    bank().execute("INSERT IGNORE INTO bco_cat (cat_nom) VALUES ('Nómina'), ('Empresa')");
    for (const char* nombre : {"ana.png", "beto.png", "logo.png"}) {
      bank().execute(
          "INSERT INTO bco_img (img_nom, img_tipo, img_datos) VALUES (?, 'image/png', UNHEX(?))",
          {nombre, kFotoPng});
      bank().execute(
          "INSERT INTO bco_rel_catimg (rel_img, rel_cat) SELECT LAST_INSERT_ID(), id FROM "
          "bco_cat WHERE cat_nom = ?",
          {std::string(nombre) == "logo.png" ? "Empresa" : "Nómina"});
    }
  }

  void TearDown() override {
    data::fixServerDay("");
    NominaTest::TearDown();
  }

  std::string foto(const char* nombre) {
    data::Recordset rs(bank(), "SELECT id FROM bco_img WHERE img_nom = ?", {std::string(nombre)});
    return rs.eof() ? "(ninguna fila)" : rs[0].str();
  }

  // FRMEMPL called as FRMNOM calls it: the mode and the code.
  std::shared_ptr<forms::Form> abrir(const char* modo, const std::string& codigo = "") {
    variablesAEnviar().modo = modo;
    variablesAEnviar().codigo = codigo;
    variablesAEnviar().ano = 0;
    variablesExternas().assign("X");
    auto r = h.open("FRMEMPL", "PAYDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
};

}  // namespace teskal::payroll
