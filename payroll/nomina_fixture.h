#pragma once
// A small payroll company for the payroll form's tests, on an ordinary
// user's own database account, all of 2024:
//   employees 1001 ANA (1,300,000, risk class I, centre 10, with mail),
//   1002 BETO (13,000,000: ten minimum wages exactly, class III, centre 20, no
//   mail) and 1003 CARLA (2,000,000, class V, centre 10, with mail);
//   settlements 101 monthly March (ANA and BETO), 102 fortnightly 3 (CARLA),
//   103 the first bonus without lines, 104 the electronic document of March,
//   105 monthly period 40 whose lines are all earnings (never listed), 106
//   monthly April whose electronic document was made, 107 and 108 two
//   monthly settlements of May of one date, 201 a settlement of company 2;
//   accounts by cost centre for centre 10 and the concepts' own accounts;
//   the voucher type NM for payroll settlements; nom_fijos of 2024 with the
//   company marked exonerated and its mail settings; novelty batches.
#include <string>

#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "platform/data/recordset.h"
#include "tests/support/session_test.h"

namespace teskal::payroll {

// An entry of the payroll dialogs' lists as they compose it: the name in
// 1-100 and the code at 200 (a cost centre's, or an employee's id in 18
// digits).
inline std::string entradaNomina(const std::string& nombre, const std::string& codigo) {
  return common::Item<512>().poner(1, 100, nombre).poner(200, codigo.size(), codigo).texto();
}

class NominaTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    tablasDelAnio(2024);
    root().execute(
        "INSERT INTO empresas (cod, nit, dv, rsocial, direccion, telefono, departamento, "
        "municipio, email) VALUES (1, 900765432, 1, 'CONFECCIONES ANDINAS S.A.S.', 'CALLE 10 "
        "No. 5-20', '6014445566', '11', '001', 'nomina@andinas.co'), (2, 900111222, 1, "
        "'OTRA EMPRESA S.A.S.', '', '', '', '', '')");
    linkageEmpresa().codigo = 1;
    linkageEmpresa().nombre = "CONFECCIONES ANDINAS S.A.S.";
    linkageOtrosEmpresa().nit = "900,765,432";
    linkageOtrosEmpresa().dv = 1;
    linkageFormatoFec().orden = "AMD";
    signIn(usuario_, "U");
    for (const char* op : {"71", "72", "73", "74", "75", "76"}) grant(usuario_, "op", op, "");
    grant(usuario_, "op", "76", "1");  // creates settlements
    grant(usuario_, "emp", "", "");    // may enter the company: its vouchers take numbers
    sembrar();
  }

  void sembrar() {
    for (const char* t :
         {"nom_liqempl_cab", "nom_cab_nov", "nom_mae_empleados", "nom_mae_conc", "nom_mae_ctbcen",
          "nom_fijos", "movctb_det_2024", "movctb_doc_2024", "movctb_cab_2024",
          "movctb_totmes_2024", "movctb_bloqueo", "mae_comprobantes", "mae_centros"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute("DELETE FROM mae_terceros WHERE TER_NIT IN (1001, 1002, 1003)");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE, TER_EMAIL) VALUES "
        "(1001, 0, '13', 'ANA PÉREZ', 'ana@correo.co'), (1002, 0, '13', 'BETO GIL', ''), "
        "(1003, 0, '13', 'CARLA RÍOS', 'carla@correo.co')");
    root().execute(
        "INSERT IGNORE INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (1001, 2), (1002, 2), "
        "(1003, 2)");
    // The accounts the settlements post to, movement accounts of 2024's chart.
    root().execute("DELETE FROM mae_puc WHERE empresa = 1 AND puc_ano = 2024");
    for (const char* cuenta :
         {"237005", "237006", "237010", "238030", "250505", "250510", "261005", "261010",
          "261015", "261020", "510506", "510527", "510530", "510533", "510536", "510539",
          "510568", "510569", "510570", "510572", "510575", "510578", "520506"})
      root().execute(
          "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom) VALUES (1, 2024, "
          "RPAD(?, 20, '0'), 'Cuenta')",
          {cuenta});
    root().execute(
        "INSERT INTO mae_centros (empresa, cod, nombre) VALUES (1, '10', 'ADMINISTRACIÓN'), "
        "(1, '20', 'PLANTA')");
    root().execute(
        "INSERT INTO nom_mae_empleados (empresa, nit, estado, val_sal, cat_arl, "
        "cod_cen) VALUES (1, 1001, 'A', 1300000, 1, '10'), (1, 1002, 'A', 13000000, "
        "3, '20'), (1, 1003, 'R', 2000000, 5, '10')");
    root().execute(
        "INSERT INTO nom_mae_conc (empresa, nconc_cod, nconc_nom, nconc_tnom, nconc_nat, "
        "nconc_cta, nconc_valbase) VALUES (1, 1, 'SUELDO BÁSICO', 'DEV', '+', '510506', 1), "
        "(1, 2, 'AUXILIO DE TRANSPORTE', 'DEV', '+', '510527', 0), "
        "(1, 50, 'APORTE SALUD EMPLEADO', 'DED', '-', '237005', 0), "
        "(1, 51, 'APORTE PENSIÓN EMPLEADO', 'DED', '-', '238030', 0), "
        "(1, 99, 'NETO A PAGAR', 'NETO', '+', '250505', 0), "
        "(1, 70, 'INCAPACIDAD GENERAL', 'INCAG', '+', '510506', 1)");
    root().execute(
        "INSERT INTO nom_mae_ctbcen (empresa, cen_cod, cen_tnom, cen_ctb_deb, cen_ctb_cre) VALUES "
        "(1, '10', 'DEV', '520506', ''), (1, '10', 'NETO', '', '250510')");
    for (const char* centro : {"10", "20"})
      for (const auto& [tipo, deb, cre] : {std::tuple{"SALUD", "510569", "237005"},
                                           {"PENS", "510570", "238030"},
                                           {"ARL", "510568", "237006"},
                                           {"CCF", "510572", "237010"},
                                           {"ICBF", "510575", "237010"},
                                           {"SENA", "510578", "237010"},
                                           {"CES", "510530", "261005"},
                                           {"ICES", "510533", "261010"},
                                           {"PRIMA", "510536", "261020"},
                                           {"VAC", "510539", "261015"}})
        root().execute(
            "INSERT IGNORE INTO nom_mae_ctbcen (empresa, cen_cod, cen_tnom, cen_ctb_deb, "
            "cen_ctb_cre) VALUES (1, ?, ?, ?, ?)",
            {centro, tipo, deb, cre});
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_controla, "
        "com_prox, com_nom_liq) VALUES (1, 'NM', 'NÓMINA', 1, 1, 1, 1), "
        "(1, 'CG', 'COMPROBANTE GENERAL', 1, 1, 1, 0)");
    root().execute(
        "INSERT INTO nom_fijos (empresa, ano, sal_minimo, aux_trans, exonerado, mail_host, "
        "mail_port, mail_usr, mail_pwd) VALUES (1, 2024, 1300000, 162000, 1, 'smtp.andinas.co', "
        "'587', 'nomina@andinas.co', 'Secreto.2024')");
    root().execute(
        "INSERT INTO nom_liqempl_cab (cab_id, empresa, cab_ano, cab_frecuencia, cab_periodo, "
        "cab_fecha, cab_electronica) VALUES "
        "(101, 1, 2024, 'Mensual', 3, '2024-03-31', 0), "
        "(102, 1, 2024, 'Quincenal', 3, '2024-02-15', 0), "
        "(103, 1, 2024, 'Mensual', 31, '2024-06-30', 0), "
        "(104, 1, 2024, 'Electronica', 3, '2024-03-31', 1), "
        "(105, 1, 2024, 'Mensual', 40, '2024-04-30', 0), "
        "(106, 1, 2024, 'Mensual', 4, '2024-04-30', 2), "
        "(107, 1, 2024, 'Mensual', 5, '2024-05-31', 0), "
        "(108, 1, 2024, 'Mensual', 5, '2024-05-31', 0), "
        "(201, 2, 2024, 'Mensual', 3, '2024-03-31', 0)");
    lineas(101, 1001, "10",
           {{1, "S", 1300000},
            {2, "S", 162000},
            {50, "R", 52000},
            {51, "R", 52000},
            {99, "T", 1358000}});
    lineas(101, 1002, "20",
           {{1, "S", 13000000}, {50, "R", 520000}, {51, "R", 520000}, {99, "T", 11960000}});
    lineas(102, 1003, "10", {{1, "S", 1000000}, {50, "R", 40000}, {99, "T", 960000}});
    lineas(104, 1001, "10", {{1, "S", 1300000}, {99, "T", 1300000}});
    lineas(105, 1001, "10", {{1, "S", 700000}});
    lineas(106, 1001, "10", {{1, "S", 500000}, {99, "T", 500000}});
    lineas(107, 1001, "10", {{1, "S", 100}, {99, "T", 100}});
    lineas(108, 1003, "10", {{1, "S", 200}, {99, "T", 200}});
    lineas(201, 1001, "10", {{1, "S", 999}, {99, "T", 999}});
    root().execute(
        "INSERT INTO nom_cab_nov (nov_id, empresa, nov_ano, nov_frecuencia, nov_periodo) VALUES "
        "(1, 1, 2024, 'M', 9), (2, 1, 2024, 'Q', 9), (3, 1, 2024, 'Q', 17), "
        "(4, 1, 2024, 'Q', 3), (5, 2, 2024, 'M', 1)");
    root().execute(
        "INSERT INTO nom_det_nov (nov_id, dnov_empl, dnov_conc, dnov_fecini, dnov_fecfin, "
        "dnov_cuotas, dnov_valor) VALUES (1, 1001, 70, '2024-09-02', '2024-09-04', 0, 130000), "
        "(4, 1003, 2, NULL, NULL, 1, 81000)");
  }

  struct Linea {
    int concepto;
    const char* tmov;
    long long valor;
  };
  void lineas(int cab, long long nit, const char* centro, std::initializer_list<Linea> ls) {
    for (const Linea& l : ls)
      root().execute(
          "INSERT INTO nom_liqempl_det (cab_id, det_nitempl, det_suc, det_cenc, det_conc, "
          "det_tmov, det_dias, det_valtot) VALUES (?, ?, 'BOG', ?, ?, ?, ?, ?)",
          {cab, nit, centro, l.concepto, l.tmov, std::string(l.tmov) == "S" ? 30 : 0, l.valor});
  }

  std::string valor(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return rs.eof() || rs[0].isNull() ? "(ninguna fila)" : rs[0].str();
  }

  const std::string usuario_ = uniqueId("nom");
};

}  // namespace teskal::payroll
