// The settlement procedures against figures worked by hand from
// docs/payroll_rules.md and the reference rows, on an ordinary user's session.
#include <gtest/gtest.h>

#include <string>

#include "payroll/liquidacion_fixture.h"
#include "platform/data/db_error.h"

namespace teskal::payroll {
namespace {

using Lineas = std::map<std::pair<long long, int>, std::string>;

TEST_F(LiquidacionTest, UnMesDeCadaEmpleado) {
  sesion().execute("CALL sp_nom_liquida(1, 2025, 'Mensual   ', 3, '2025/03/31')");
  const Lineas esperadas = {
      // one minimum wage: transport aid, health and pension 4 %
      {{2001, 1}, "1423500.000"},
      {{2001, 2}, "200000.000"},
      {{2001, 50}, "56940.000"},
      {{2001, 51}, "56940.000"},
      {{2001, 99}, "1509620.000"},
      // two minimum wages exactly: still the transport aid
      {{2002, 1}, "2847000.000"},
      {{2002, 2}, "200000.000"},
      {{2002, 50}, "113880.000"},
      {{2002, 51}, "113880.000"},
      {{2002, 99}, "2819240.000"},
      // four: no aid, the solidarity fund's first band (1 %)
      {{2003, 1}, "5694000.000"},
      {{2003, 50}, "227760.000"},
      {{2003, 51}, "227760.000"},
      {{2003, 52}, "56940.000"},
      {{2003, 99}, "5181540.000"},
      // ten
      {{2004, 1}, "14235000.000"},
      {{2004, 50}, "569400.000"},
      {{2004, 51}, "569400.000"},
      {{2004, 52}, "142350.000"},
      {{2004, 99}, "12953850.000"},
      // sixteen: the second band (1.2 %)
      {{2005, 1}, "22776000.000"},
      {{2005, 50}, "911040.000"},
      {{2005, 51}, "911040.000"},
      {{2005, 52}, "273312.000"},
      {{2005, 99}, "20680608.000"},
      // integral: contributions on 70 % (14,000,000, under 16 minimum wages)
      {{2006, 1}, "20000000.000"},
      {{2006, 50}, "560000.000"},
      {{2006, 51}, "560000.000"},
      {{2006, 52}, "140000.000"},
      {{2006, 99}, "18740000.000"},
  };
  EXPECT_EQ(lineas(), esperadas);
  EXPECT_EQ(valor("SELECT CONCAT(cab_ano, cab_frecuencia, cab_periodo, cab_fecha) FROM "
                  "nom_liqempl_cab WHERE cab_id = (SELECT MAX(cab_id) FROM nom_liqempl_cab)"),
            "2025Mensual32025-03-31");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(DISTINCT det_dias) FROM nom_liqempl_det WHERE det_tmov = "
                  "'T' AND cab_id = (SELECT MAX(cab_id) FROM nom_liqempl_cab)"),
            "30");
}

TEST_F(LiquidacionTest, UnaQuincenaConIngresoEnElPeriodo) {
  // 16 to 31 March, in service from the 20th: 11 days of a 30-day month.
  sesion().execute("CALL sp_nom_liquida(1, 2025, 'Quincenal ', 6, '2025/03/31')");
  const Lineas esperadas = {{{2007, 1}, "521950.000"},
                            {{2007, 2}, "73333.330"},
                            {{2007, 50}, "20878.000"},
                            {{2007, 51}, "20878.000"},
                            {{2007, 99}, "553527.330"}};
  EXPECT_EQ(lineas(), esperadas);
  EXPECT_EQ(valor("SELECT det_dias FROM nom_liqempl_det WHERE det_conc = 99 AND cab_id = (SELECT "
                  "MAX(cab_id) FROM nom_liqempl_cab)"),
            "11");
  // The first fortnight of March, before the employee started: a header alone.
  sesion().execute("CALL sp_nom_liquida(1, 2025, 'Quincenal ', 5, '2025/03/15')");
  EXPECT_TRUE(lineas().empty());
}

// Hours at 1,423,500 / 230 (the hours of a month of 2025) = 6,189.1304, each
// surcharge by the row in force on the novelty's date: the rest day 75 %
// until 30 June 2025, 80 % from 1 July.
TEST_F(LiquidacionTest, HorasConLosRecargosDeSuFecha) {
  root().execute(
      "INSERT INTO nom_cab_nov (nov_id, empresa, nov_ano, nov_frecuencia, nov_periodo) VALUES "
      "(50, 1, 2025, 'M', 7)");
  root().execute(
      "INSERT INTO nom_det_nov (nov_id, dnov_empl, dnov_conc, dnov_fecini, dnov_fecfin, "
      "dnov_cuotas) VALUES (50, 2001, 12, '2025-06-29', '2025-06-29', 8), "
      "(50, 2001, 12, '2025-07-06', '2025-07-06', 8), "
      "(50, 2001, 10, '2025-07-10', '2025-07-10', 2), "
      "(50, 2001, 13, '2025-07-06', '2025-07-06', 4), "
      "(50, 2001, 11, '2025-07-08', '2025-07-08', 3)");
  sesion().execute("CALL sp_nom_liquida(1, 2025, 'Mensual   ', 7, '2025/07/31')");
  data::Recordset rs(root(),
                     "SELECT GROUP_CONCAT(det_valtot ORDER BY det_id) FROM nom_liqempl_det WHERE "
                     "det_nitempl = 2001 AND det_conc BETWEEN 10 AND 13 AND cab_id = (SELECT "
                     "MAX(cab_id) FROM nom_liqempl_cab)");
  // 8 h x 75 %, 8 h x 80 %, 2 h x 125 %, 4 h x (35 + 80) %, 3 h x 35 %
  EXPECT_EQ(rs[0].str(), "37134.780,39610.430,15472.830,28470.000,6498.590");
  // They count in the contribution base: 1,423,500 + 127,186.63 = 1,550,686.63.
  const auto l = lineas();
  EXPECT_EQ(l.at({2001, 50}), "62027.000");
  EXPECT_EQ(l.at({2001, 99}), "1626632.630");
}

// An hours concept as the concepts form keeps it (its base, 100, in
// nconc_valbase) counts in the contribution base; a value concept whose base
// is 0 does not.
TEST_F(LiquidacionTest, ElValorBaseNoSacaUnConceptoDelIbc) {
  root().execute(
      "INSERT INTO nom_mae_conc (empresa, nconc_cod, nconc_nom, nconc_tnom, nconc_nat, "
      "nconc_valbase, nconc_tipo_val, nconc_horas_base, nconc_recargo) VALUES "
      "(1, 14, 'HORAS EXTRAS NOCTURNAS', 'DEV', '+', 100, 'H', 100, 'RECARGO-EXTRA-NOCTURNA'), "
      "(1, 21, 'AUXILIO DE ALIMENTACIÓN', 'DEV', '+', 0, 'V', 0, '')");
  root().execute(
      "INSERT INTO nom_cab_nov (nov_id, empresa, nov_ano, nov_frecuencia, nov_periodo) VALUES "
      "(51, 1, 2025, 'M', 7)");
  root().execute(
      "INSERT INTO nom_det_nov (nov_id, dnov_empl, dnov_conc, dnov_fecini, dnov_fecfin, "
      "dnov_cuotas, dnov_valor) VALUES (51, 2001, 14, '2025-07-10', '2025-07-10', 10, 0), "
      "(51, 2001, 21, '2025-07-10', '2025-07-10', 0, 90000)");
  sesion().execute("CALL sp_nom_liquida(1, 2025, 'Mensual   ', 7, '2025/07/31')");
  const auto l = lineas();
  EXPECT_EQ(l.at({2001, 14}), "108309.780");  // 10 h x 175 %
  // (1,423,500 + 108,309.78) x 4 %: the allowance and the transport aid out.
  EXPECT_EQ(l.at({2001, 50}), "61272.000");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(nconc_ibc ORDER BY nconc_cod) FROM nom_mae_conc WHERE "
                  "empresa = 1 AND nconc_cod IN (2, 14, 21)"),
            "0,1,0");
}

TEST_F(LiquidacionTest, PrimaDeCadaSemestre) {
  sesion().execute("CALL sp_nom_liquida_prima(1, 2025, 'Mensual   ', 31, '2025/06/30')");
  const Lineas primera = {
      {{2001, 40}, "811750.000"},   {{2001, 99}, "811750.000"},  {{2002, 40}, "1523500.000"},
      {{2002, 99}, "1523500.000"},  {{2003, 40}, "2847000.000"}, {{2003, 99}, "2847000.000"},
      {{2004, 40}, "7117500.000"},  {{2004, 99}, "7117500.000"}, {{2005, 40}, "11388000.000"},
      {{2005, 99}, "11388000.000"},
  };
  EXPECT_EQ(lineas(), primera);
  // In service from 20 March: 101 days of the half-year.
  sesion().execute("CALL sp_nom_liquida_prima(1, 2025, 'Quincenal ', 31, '2025/06/30')");
  EXPECT_EQ(lineas(), (Lineas{{{2007, 40}, "455482.000"}, {{2007, 99}, "455482.000"}}));
  sesion().execute("CALL sp_nom_liquida_prima(1, 2025, 'Quincenal ', 32, '2025/12/20')");
  EXPECT_EQ(lineas(), (Lineas{{{2007, 40}, "811750.000"}, {{2007, 99}, "811750.000"}}));
}

TEST_F(LiquidacionTest, RehusaSinDatosOLaTarifa) {
  struct Caso {
    const char* preparar;
    const char* llamada;
    const char* mensaje;
  };
  const Caso casos[] = {
      {"", "CALL sp_nom_liquida(1, 2027, 'Mensual   ', 3, '2027/03/31')",
       "No hay datos oficiales de nómina del año 2027"},
      {"UPDATE nom_fijos SET ss_sal2 = NULL WHERE ano = 2026",
       "CALL sp_nom_liquida(1, 2026, 'Mensual   ', 3, '2026/03/31')",
       "Faltan en los datos oficiales de nómina de 2026: Salud Empleado"},
      {"", "CALL sp_nom_liquida(1, 2026, 'Mensual   ', 13, '2026/03/31')",
       "La frecuencia o el período a liquidar no es válido"},
      {"", "CALL sp_nom_liquida_prima(1, 2027, 'Mensual   ', 31, '2027/06/30')",
       "No hay datos oficiales de nómina del año 2027"},
      {"UPDATE nom_mae_empleados SET val_sal = 18000000 WHERE nit = 2006",
       "CALL sp_nom_liquida(1, 2025, 'Mensual   ', 3, '2025/03/31')",
       "El salario integral de EMPLEADO 2006 es menor que el mínimo integral de 2025"},
      {"UPDATE ref_nom_parametros SET vigencia_hasta = '2024-12-31' WHERE codigo = 'IBC-MAXIMO'",
       "CALL sp_nom_liquida(1, 2025, 'Quincenal ', 6, '2025/03/31')",
       "No hay tarifa vigente de IBC-MAXIMO el 2025/03/31"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.llamada);
    if (*c.preparar) root().execute(c.preparar);
    try {
      sesion().execute(c.llamada);
      ADD_FAILURE() << "no rehusó";
    } catch (const data::DbError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mensaje), std::string::npos) << e.what();
    }
    EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_liqempl_cab WHERE cab_ano >= 2025"), "0");
  }
  root().execute("UPDATE ref_nom_parametros SET vigencia_hasta = NULL WHERE codigo = 'IBC-MAXIMO'");
}

// A row stored without the new columns takes the reference rows in force on
// 1 January of their year: the rest-day hours of 2025 (46 a week) and the
// night from 19:00 in 2026.
TEST_F(LiquidacionTest, DatosOficialesPrellenados) {
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', hor_ini_d, hor_fin_d, hor_mes, aux_trans_lim, ap_sena, "
                  "ap_icbf, ap_ccf, ap_excl, cp_ces, cp_pri, cp_vac, cp_int, ss_sal1, ss_sal2, "
                  "ss_pen1, ss_pen2) FROM nom_fijos WHERE empresa = 1 AND ano = 2025"),
            "06:00|21:00|230.00|2.00|2.0000|3.0000|4.0000|10.00|8.330000|8.330000|4.170000|"
            "12.000000|8.5000|4.0000|12.0000|4.0000");
  EXPECT_EQ(valor("SELECT CONCAT(hor_fin_d, ' ', hor_mes) FROM nom_fijos WHERE ano = 2026"),
            "19:00 220.00");
}

// The provisions of the settlement read the same official data: under ten
// minimum wages at an exonerated company no employer health, ICBF nor SENA;
// at ten exactly, or with the company not exonerated, all of them.
TEST_F(LiquidacionTest, ProvisionesConLaExoneracion) {
  sesion().execute("CALL sp_nom_liquida(1, 2025, 'Mensual   ', 3, '2025/03/31')");
  const std::string cab = valor("SELECT MAX(cab_id) FROM nom_liqempl_cab");
  const auto aportes = [&](long long nit) {
    return valor(
        "SELECT GROUP_CONCAT(CONCAT(appf_codigo, '=', ROUND(appf_valor)) ORDER BY appf_id "
        "SEPARATOR ' ') FROM nom_liqempl_appf WHERE appf_codigo NOT LIKE 'ARL%' AND "
        "appf_codigo NOT IN ('CESANTIAS', 'INTERESES-CESANTIAS', 'PRIMA-SERVICIOS', "
        "'VACACIONES') AND cab_id = " +
        cab + " AND appf_nitempl = " + std::to_string(nit));
  };
  sesion().execute("CALL sp_nom_liquida_proap(1, ?, 2025)", {cab});
  EXPECT_EQ(aportes(2001),
            "SALUD-EMPLEADOR-EXONERADO=0 PENSION-EMPLEADOR=170820 CCF-EMPLEADOR=56940 "
            "ICBF-EMPLEADOR-EXONERADO=0 SENA-EMPLEADOR-EXONERADO=0");
  EXPECT_EQ(aportes(2004),
            "SALUD-EMPLEADOR=1209975 PENSION-EMPLEADOR=1708200 CCF-EMPLEADOR=569400 "
            "ICBF-EMPLEADOR=427050 SENA-EMPLEADOR=284700");
  root().execute("UPDATE nom_fijos SET exonerado = 0 WHERE ano = 2025");
  sesion().execute("DELETE FROM nom_liqempl_appf WHERE cab_id = ?", {cab});
  sesion().execute("CALL sp_nom_liquida_proap(1, ?, 2025)", {cab});
  EXPECT_EQ(aportes(2001),
            "SALUD-EMPLEADOR=120998 PENSION-EMPLEADOR=170820 CCF-EMPLEADOR=56940 "
            "ICBF-EMPLEADOR=42705 SENA-EMPLEADOR=28470");
}

// The holidays are provisioned on the ordinary salary (CST art. 192): 7 hours
// of night overtime at 175 % count in the severance's base (with the
// transport aid) but not in theirs, 2,400,000 x 4.17 % = 100,080; the
// integral salary's on its 70 %.
TEST_F(LiquidacionTest, VacacionesSobreElSalarioOrdinario) {
  root().execute(
      "INSERT INTO nom_mae_conc (empresa, nconc_cod, nconc_nom, nconc_tnom, nconc_nat, "
      "nconc_valbase, nconc_tipo_val, nconc_horas_base, nconc_recargo) VALUES "
      "(1, 14, 'HORAS EXTRAS NOCTURNAS', 'DEV', '+', 100, 'H', 100, 'RECARGO-EXTRA-NOCTURNA')");
  root().execute("UPDATE nom_mae_empleados SET val_sal = 2400000 WHERE nit = 2003");
  root().execute(
      "INSERT INTO nom_cab_nov (nov_id, empresa, nov_ano, nov_frecuencia, nov_periodo) VALUES "
      "(52, 1, 2025, 'M', 7)");
  root().execute(
      "INSERT INTO nom_det_nov (nov_id, dnov_empl, dnov_conc, dnov_fecini, dnov_fecfin, "
      "dnov_cuotas, dnov_valor) VALUES (52, 2003, 14, '2025-07-10', '2025-07-10', 7, 0)");
  sesion().execute("CALL sp_nom_liquida(1, 2025, 'Mensual   ', 7, '2025/07/31')");
  const std::string cab = valor("SELECT MAX(cab_id) FROM nom_liqempl_cab");
  sesion().execute("CALL sp_nom_liquida_proap(1, ?, 2025)", {cab});
  const auto provision = [&](long long nit, const char* codigo) {
    return valor(
        "SELECT CONCAT(appf_base, ' ', ROUND(appf_valor)) FROM nom_liqempl_appf WHERE "
        "cab_id = " +
        cab + " AND appf_nitempl = " + std::to_string(nit) + " AND appf_codigo = '" + codigo + "'");
  };
  // The hour: 2,400,000 / 230 = 10,434.7826; 7 h x 175 % = 127,826.09.
  EXPECT_EQ(lineas().at({2003, 14}), "127826.090");
  EXPECT_EQ(provision(2003, "VACACIONES"), "2400000.00 100080");
  EXPECT_EQ(provision(2003, "CESANTIAS"), "2727826.09 227228");
  EXPECT_EQ(provision(2006, "VACACIONES"), "14000000.00 583800");
}

// Without a payroll right the session's account cannot write a settlement:
// the procedure runs with the caller's rights and leaves nothing.
TEST_F(LiquidacionTest, SinDerechoDeNominaNoLiquida) {
  const std::string otro = uniqueId("nomsin");
  signIn(otro, "U");
  data::Connection c;
  c.open(conexionAdo().texto.trimmed());
  EXPECT_THROW(c.execute("CALL sp_nom_liquida(1, 2025, 'Mensual   ', 3, '2025/03/31')"),
               data::DbError);
  EXPECT_THROW(c.execute("INSERT INTO nom_liq_bloqueo VALUES (1, 2025, 'Mensual', 3)"),
               data::DbError);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_liqempl_cab WHERE cab_ano = 2025"), "0");
}

}  // namespace
}  // namespace teskal::payroll
