// The settlement over the period's novelties (docs/payroll_rules.md, "The
// novelties"): an incapacity across the end of a fortnight paid by its day
// bands in each, and a vacation paid by working days, the basic pay and the
// transport aid for the days left.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "common/records/lookup_records.h"
#include "payroll/liquidacion_fixture.h"
#include "payroll/nomina_electronica_fixture.h"
#include "payroll/novedades.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
#include "platform/forms/headless/headless.h"

namespace teskal::payroll {
namespace {

using forms::Form;
namespace hl = forms::headless;

class NovedadesLiquidacionTest : public LiquidacionTest {
 protected:
  // The clock times the hours began at, which lines stored by earlier
  // versions carry (the program stores none): one per line of employee
  // 2001 in December 2025, in their order; blank for none.
  void horasDeLasLineas(const std::vector<const char*>& horas) {
    std::vector<std::int64_t> ids;
    {
      data::Recordset rs(root(),
                         "SELECT d.dnov_id FROM nom_det_nov d JOIN nom_cab_nov c USING (nov_id) "
                         "WHERE c.nov_ano = 2025 AND c.nov_periodo = 12 AND d.dnov_empl = 2001 "
                         "ORDER BY d.dnov_id");
      for (; !rs.eof(); rs.moveNext()) ids.push_back(rs["dnov_id"].int64());
    }
    ASSERT_EQ(ids.size(), horas.size());
    for (std::size_t i = 0; i < ids.size(); ++i)
      if (*horas[i])
        root().execute("UPDATE nom_det_nov SET dnov_hora = ? WHERE dnov_id = ?",
                       {std::string(horas[i]), ids[i]});
  }
  void SetUp() override {
    LiquidacionTest::SetUp();
    root().execute("DELETE FROM mae_terceros WHERE TER_NIT = 2008");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE) VALUES (2008, 0, "
        "'13', 'EMPLEADO 2008')");
    root().execute("INSERT IGNORE INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (2008, 2)");
    root().execute(
        "INSERT INTO nom_mae_empleados (empresa, nit, estado, val_sal, cat_arl, "
        "cod_cen, per_pago, fec_ini) VALUES (1, 2008, 'A', 3000000, 1, '10', 'Q', "
        "'2024-01-01')");
    root().execute(
        "INSERT INTO nom_mae_conc (empresa, nconc_cod, nconc_nom, nconc_tnom, nconc_tipo_cal, "
        "nconc_tipo_val, nconc_nat) VALUES (1, 80, 'VACACIONES DISFRUTADAS', 'PPVAC', 'M', 'D', "
        "'+')");
    root().execute(
        "UPDATE nom_mae_conc SET nconc_tipo_cal = 'M' WHERE empresa = 1 AND nconc_cod = 70");
    root().execute("DELETE FROM nom_fijos_incap");
    root().execute(
        "INSERT INTO nom_fijos_incap (empresa, ano, inc_id, inc_tipo, inc_dia_desde, "
        "inc_dia_hasta, inc_pct_pago) VALUES (1, 2025, 1, 'INCAG', 1, 2, 100), "
        "(1, 2025, 2, 'INCAG', 3, 90, 66.67)");
  }

  // A novelty stored as the novelties form stores it, committed.
  void novedad(int periodo, long long empleado, int concepto, const char* tipo, const char* inicio,
               int dias) {
    LoteNovedades lote{1, 2025, "Quincenal ", periodo};
    LineaNovedad l;
    l.empleado = empleado;
    l.concepto = concepto;
    l.tipo = tipo;
    l.fechaIni = inicio;
    l.cuotas = Decimal(dias);
    data::Transaction tx(sesion());
    grabarLineaNovedad(sesion(), lote, grabarCabeceraNovedades(sesion(), lote), l);
    tx.commit();
  }

  void liquidar(int periodo, const char* fecha) {
    data::Transaction tx(sesion());
    sesion().execute("CALL sp_nom_liquida(1, 2025, 'Quincenal ', ?, ?)", {periodo, fecha});
    tx.commit();
  }
};

TEST_F(NovedadesLiquidacionTest, IncapacidadQueCruzaElFinDelPeriodoYVacaciones) {
  // 2008 (3,000,000) ill six days from Saturday 12 April: four in the first
  // fortnight (days 1-2 at 100 %, 3-4 at 66.67 %), two in the second.
  novedad(7, 2008, 70, "INCAG", "2025/04/12", 6);
  // 2007 (the minimum wage) on five working days of vacation from Monday 5 May.
  novedad(9, 2007, 80, "PPVAC", "2025/05/05", 5);
  EXPECT_EQ(valor("SELECT CONCAT_WS(' ', vac_fecfin, vac_fecregreso) FROM nom_det_vac"),
            "2025-05-09 2025-05-10");

  liquidar(7, "2025/04/15");
  auto l = lineas();
  EXPECT_EQ((l[{2008, 1}]), "1100000.000");  // 11 days worked
  EXPECT_EQ((l[{2008, 70}]), "333340.000");  // 2 × 100,000 + 2 × 66,670
  EXPECT_EQ(valor("SELECT CONCAT_WS(' ', det_dias, det_fecini, det_fecfin) FROM nom_liqempl_det "
                  "WHERE det_conc = 70 AND cab_id = (SELECT MAX(cab_id) FROM nom_liqempl_cab)"),
            "4 2025-04-12 2025-04-15");
  EXPECT_EQ((l[{2007, 1}]), "711750.000");  // a whole fortnight

  liquidar(8, "2025/04/30");
  l = lineas();
  EXPECT_EQ((l[{2008, 1}]), "1300000.000");  // 13 days
  EXPECT_EQ((l[{2008, 70}]), "133340.000");  // days 5 and 6 at 66.67 %

  liquidar(9, "2025/05/15");
  l = lineas();
  EXPECT_EQ((l[{2007, 1}]), "474500.000");   // 10 of 15 days
  EXPECT_EQ((l[{2007, 80}]), "237250.000");  // 5 working days
  EXPECT_EQ((l[{2007, 2}]), "66666.670");    // the aid by the days worked
  EXPECT_EQ((l[{2008, 70}]), "");            // no incapacity left
}

// An incapacity over a 31st: its days are the calendar's (the 31st paid, as
// the incapacity's own value counts it), the basic pay keeps the month of 30.
TEST_F(NovedadesLiquidacionTest, ElDia31DeIncapacidadSePaga) {
  // 2008 (3,000,000) ill five days from Friday 28 March 2025.
  novedad(6, 2008, 70, "INCAG", "2025/03/28", 5);
  EXPECT_EQ(valor("SELECT inc_valor FROM nom_det_incap"), "400010.00");
  liquidar(6, "2025/03/31");
  auto l = lineas();
  EXPECT_EQ((l[{2008, 70}]), "333340.000");  // 28 to 31: 2 × 100,000 + 2 × 66,670
  EXPECT_EQ((l[{2008, 1}]), "1200000.000");  // 12 of the fortnight's 15 days
  EXPECT_EQ(valor("SELECT CONCAT_WS(' ', det_dias, det_fecini, det_fecfin) FROM nom_liqempl_det "
                  "WHERE det_conc = 70 AND cab_id = (SELECT MAX(cab_id) FROM nom_liqempl_cab)"),
            "4 2025-03-28 2025-03-31");
  liquidar(7, "2025/04/15");
  l = lineas();
  EXPECT_EQ((l[{2008, 70}]), "66670.000");  // day 5, 1 April: the whole 400,010 paid
  EXPECT_EQ((l[{2008, 1}]), "1400000.000");
}

// Hours stored in the novelties form whose lines carry the clock time they
// began at: split at the night's start, at its end and at midnight, each part at the
// surcharges of its day (1,423,500 / 230 = 6,189.1304 an hour in 2025). The
// night starts at 19:00 from 25 December 2025 (the company's row of 2025
// still says 21:00); Sundays and holidays add the rest-day surcharge (80 %).
TEST_F(NovedadesLiquidacionTest, HorasConSuHoraPartidasEnNocheYDescanso) {
  root().execute(
      "UPDATE nom_mae_conc SET nconc_tipo_cal = 'M' WHERE empresa = 1 AND nconc_cod IN (10, 11)");
  variablesAEnviar().clear();
  variablesAEnviar().modo = "N";
  auto r = h.open("FRMNOVE", "PAYDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  Form& f = *r.form;
  hl::type(f, "TxtAno", "2025");
  hl::choose(f, "CboFrec", "Mensual");
  hl::chooseIndex(f, "CboPer", 11);
  struct Fila {
    const char* concepto;
    const char* fecha;
    const char* horas;
    const char* hora;
  };
  const Fila filas[] = {
      {"10", "2025/12/28", "4", "17:00"},  // Sunday: 2 h by day, 2 h by night
      {"10", "2025/12/28", "4", "22:00"},  // Sunday night into Monday
      {"11", "2025/12/25", "3", "18:00"},  // Christmas: 1 h by day, 2 h by night
      {"11", "2025/12/23", "2", "20:00"},  // night still from 21:00: 1 h
      {"10", "2025/12/10", "2", ""},       // no time: its concept's rate
  };
  int fila = 0;
  for (const Fila& x : filas) {
    SCOPED_TRACE(x.hora);
    // Insert adds the first row; End stores each and adds the next.
    if (++fila == 1) {
      hl::focus(f, "TABMOV");
      hl::keyUp(f, 45);
    }
    for (const auto& [columna, texto] :
         {std::pair{1, "2001"}, {2, x.concepto}, {3, x.fecha}, {4, x.horas}, {5, x.fecha}})
      ASSERT_TRUE(hl::editCell(f, "TABMOV", fila, columna, texto)) << columna;
    hl::keyUp(f, 35);
    ASSERT_TRUE(h.messages.empty()) << h.messages.back().text;
  }
  f.close();
  std::vector<const char*> horas;
  for (const Fila& x : filas) horas.push_back(x.hora);
  horasDeLasLineas(horas);

  data::Transaction tx(sesion());
  sesion().execute("CALL sp_nom_liquida(1, 2025, 'Mensual   ', 12, '2025/12/31')");
  tx.commit();
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT_WS(' ', det_conc, det_can, det_valun, det_valtot) "
                  "ORDER BY det_id SEPARATOR ' | ') FROM nom_liqempl_det WHERE det_nitempl = 2001 "
                  "AND det_conc IN (10, 11) AND cab_id = (SELECT MAX(cab_id) FROM "
                  "nom_liqempl_cab)"),
            // Sunday 17-19 overtime by day 205 %, 19-21 by night 255 %
            "10 2.00 12687.720 25375.430 | 10 2.00 15782.280 31564.570 | "
            // Sunday 22-24 255 %, Monday 00-02 night overtime 175 %
            "10 2.00 15782.280 31564.570 | 10 2.00 10830.980 21661.960 | "
            // Christmas 18-19 the holiday's 80 %, 19-21 night and holiday 115 %
            "11 1.00 4951.300 4951.300 | 11 2.00 7117.500 14235.000 | "
            // 23 December 21-22 the night's 35 %; 20-21 by day has no surcharge
            "11 1.00 2166.200 2166.200 | "
            // the concept's own 125 %
            "10 2.00 7736.410 15472.830");
}

// The electronic payroll of hours split by their clock time: each part is
// reported as its own kind of hours with its own percentage (a day overtime
// concept's Sunday night part is night overtime on a rest day), in the
// month's document, which adds up the settlements and keeps the parts apart.
TEST_F(NovedadesLiquidacionTest, LasHorasPartidasEnLaNominaElectronica) {
  prepararNominaElectronica(root());
  {
    LoteNovedades lote{1, 2025, "Mensual   ", 12};
    data::Transaction tx(sesion());
    const auto id = grabarCabeceraNovedades(sesion(), lote);
    struct Hora {
      int concepto;
      const char* fecha;
      int horas;
      const char* hora;
    };
    for (const Hora& x : {Hora{10, "2025/12/28", 4, "17:00"},  // Sunday, by day and by night
                          Hora{11, "2025/12/25", 3, "18:00"},  // Christmas, by day and by night
                          Hora{11, "2025/12/23", 2, "20:00"},  // a working night from 21:00
                          Hora{10, "2025/12/10", 2, ""}}) {    // no time: its concept's kind
      LineaNovedad l;
      l.empleado = 2001;
      l.concepto = x.concepto;
      l.fechaIni = l.fechaFin = x.fecha;
      l.cuotas = Decimal(x.horas);
      grabarLineaNovedad(sesion(), lote, id, l);
    }
    tx.commit();
  }
  horasDeLasLineas({"17:00", "18:00", "20:00", ""});
  {
    data::Transaction tx(sesion());
    sesion().execute("CALL sp_nom_liquida(1, 2025, 'Mensual   ', 12, '2025/12/31')");
    tx.commit();
  }
  // The hours elements of employee 2001's document, in its order.
  const auto horas = [&](const std::string& cab) {
    const std::string x =
        valor("SELECT fe_xml FROM movinv_cab_fe WHERE fe_nit = 2001 AND cab_id = " + cab);
    const std::regex e(R"re(<(H[A-Z]+) Cantidad="([^"]*)" Porcentaje="([^"]*)" Pago="[^"]*"/>)re");
    std::string r;
    for (std::sregex_iterator i(x.begin(), x.end(), e), fin; i != fin; ++i)
      r += (r.empty() ? "" : " | ") + (*i)[1].str() + " " + (*i)[2].str() + " " + (*i)[3].str();
    return r;
  };
  const std::string esperado =
      "HED 2.00 25.00 | HRN 1.00 35.00 | HEDDF 2.00 105.00 | HRDDF 1.00 80.00 | "
      "HENDF 2.00 155.00 | HRNDF 2.00 115.00";

  auto r = h.open("FRMNOM", "PAYDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  Form& f = *r.form;
  // December's document adds up the month's settlements, part by part.
  auto m = h.open("FRMSELFE", "PAYDESK.DLL");
  ASSERT_TRUE(m) << m.message;
  hl::chooseIndex(*m.form, "CboPer", 12);
  hl::type(*m.form, "TxtAno", "2025");
  hl::click(*m.form, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text, "El proceso se ha ejecutado con éxito");
  const std::string mes =
      valor("SELECT MAX(cab_id) FROM nom_liqempl_cab WHERE cab_frecuencia = 'Electronica'");
  h.messages.clear();
  hl::click(f, "AMCNOMFE");
  hl::clickCell(f, "TABMOV", filaDeLiquidacion(f, mes), 1);
  h.popupChoices.push_back("PopupImpLiqFe.mnuGenElec");
  hl::mouseUp(f, "TABMOV", forms::mouse::kRight);
  EXPECT_TRUE(h.messages.empty()) << h.messages.back().text;
  EXPECT_EQ(horas(mes), esperado);
}

// The public holidays the vacations skip and the working calendar marks, as
// the official calendars list them: 2024 with its eighteen, 2025 with San
// Pedro moved onto the Sacred Heart's Monday (30 June), 2026 and 2027 with
// Todos los Santos on its own Monday in 2027.
TEST_F(NovedadesLiquidacionTest, FestivosDelAno) {
  for (const auto& [ano, festivos] :
       {std::pair{2024,
                  "0101,0108,0325,0328,0329,0501,0513,0603,0610,0701,0720,0807,0819,1014,"
                  "1104,1111,1208,1225"},
        {2025,
         "0101,0106,0324,0417,0418,0501,0602,0623,0630,0720,0807,0818,1013,1103,1117,1208,"
         "1225"},
        {2026,
         "0101,0112,0323,0402,0403,0501,0518,0608,0615,0629,0720,0807,0817,1012,1102,1116,1208,"
         "1225"},
        {2027,
         "0101,0111,0322,0325,0326,0501,0510,0531,0607,0705,0720,0807,0816,1018,1101,1115,1208,"
         "1225"}}) {
    data::Recordset rs(
        root(),
        "SELECT GROUP_CONCAT(DATE_FORMAT(d, '%m%d') ORDER BY d) FROM (SELECT "
        "MAKEDATE(?, 1) + INTERVAL seq DAY AS d FROM seq_0_to_365) x WHERE YEAR(d) = "
        "? AND fn_nom_festivo(d) = 1",
        {ano, ano});
    EXPECT_EQ(rs[0].str(), festivos) << ano;
  }
  // Working days: Monday to Saturday, the holidays out.
  EXPECT_EQ(valor("SELECT fn_nom_habiles('2024-10-26', '2024-11-14')"), "15");
}

}  // namespace
}  // namespace teskal::payroll
