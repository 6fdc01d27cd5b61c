// The budget execution reports run headless from the reports form: a budget
// of three accounts over two cost centres with a change, a first quarter of
// ledger lines on them (closing and opening vouchers and a voided one that
// must not count), the three periods, the executed figures against the
// balances routine, no budget chosen and a line longer than a record.
#include <map>

#include "common/text/text_routines.h"
#include "erp/reports/listados/listados_fixture.h"
#include "tests/support/routines.h"

namespace teskal::erp::reports::testing {
namespace {

// Adds a budget and a year of vouchers to the base's masters. The account names the reports print,
// such as CAJA and BANCOS, come from the 2024 chart that cuentas() inserts.
class ListadosPresupuestoTest : public ListadosBase {
 protected:
  // Runs once, before the first SetUp, which already deletes from the 2024 ledger tables and would
  // fail if they did not exist. This function hides the base's, so the base's has to be called by
  // name.
  static void SetUpTestSuite() {
    ListadosBase::SetUpTestSuite();
    data::Connection c;
    c.open(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2024)");
  }
  void SetUp() override {
    ListadosBase::SetUp();
    // Details go before their headers, and budget changes before the budget lines they point to.
    // The tables are emptied whole because the detail rows carry no company to filter by.
    for (const char* t :
         {"movctb_det_2024", "movctb_cab_2024", "movctb_totmes_2024", "presup_mov", "presup_det"})
      root().execute(std::string("DELETE FROM ") + t);
    // Budget 14 stays without lines, for the test that expects no records.
    root().execute(
        "INSERT INTO presup_cab (empresa, cab_id, presup_ano, presup_nom) VALUES "
        "(?, 12, 2024, 'Gastos 2024'), (?, 14, 2024, 'Sin líneas')",
        {kEmpresa, kEmpresa});
    // account, cost centre, major or posting, the year, each month
    root().execute(
        "INSERT INTO presup_det (cab_id, lpresup_cta, lpresup_mskcta, lpresup_cen, lpresup_ma, "
        "lpresup_00, lpresup_01, lpresup_02, lpresup_03, lpresup_04) VALUES "
        "(12, RPAD('1105', 20, '0'), '1105', '', 'May', 24000, 2000, 2000, 2000, 2000), "
        "(12, RPAD('110505', 20, '0'), '110505', 'ADM', 'Aux', 12000, 1000, 1000, 1000, 1000), "
        "(12, RPAD('110505', 20, '0'), '110505', 'VEN', 'Aux', 0, 0, 0, 0, 0), "
        "(12, RPAD('1110', 20, '0'), '1110', 'ADM', 'Aux', 2400, 200, 200, 200, 200)");
    root().execute(
        "INSERT INTO presup_mov (id_det, lpresup_motivo, lpresup_00, lpresup_03) SELECT id_det, "
        "'Aumento', 500, 500 FROM presup_det WHERE lpresup_cen = 'ADM' AND lpresup_cta LIKE "
        "'110505%'");
    // type, date, state; then account, debit, credit
    voucher("CE", "2024-01-10", "Activo", {{"1110", 300, 0}});
    voucher("CE", "2024-02-05", "Activo", {{"11050501", 500, 0}, {"1110", 0, 20}});
    // Debit and credit on one line show that the executed figure is their difference: 1,000 - 200
    // = 800.
    voucher("CE", "2024-03-08", "Activo", {{"110505", 1000, 200}, {"1110", 50, 0}});
    // Later than the date of the three-period test, so it must not show there; the month-by-month
    // test finds it in April.
    voucher("CE", "2024-04-02", "Activo", {{"110505", 7000, 0}});
    voucher("CI", "2024-03-31", "Activo", {{"110505", 9999, 0}});   // closing: out
    // If it counted, the 330.00 of account 1110 for the year would read 1,107.00.
    voucher("AJ", "2024-01-01", "Activo", {{"1110", 777, 0}});      // opening: out
    voucher("CE", "2024-03-09", "Anulado", {{"110505", 4444, 0}});  // voided: out
  }

  // A ledger line holds the account in its short form, without the zeros that pad the budget's and
  // the chart's accounts to 20.
  struct Linea {
    const char* cta;
    std::int64_t deb, cre;
  };
  // Writes one header and its lines. The number comes from numero_, so vouchers of the same type
  // do not repeat it within a test.
  void voucher(const char* tipo, const char* fecha, const char* estado,
               std::initializer_list<Linea> lineas) {
    root().execute(
        "INSERT INTO movctb_cab_2024 (empresa, mov_tipo, mov_num, mov_fec, mov_estado) VALUES "
        "(?, ?, ?, ?, ?)",
        {kEmpresa, std::string(tipo), std::to_string(++numero_), std::string(fecha),
         std::string(estado)});
    // LAST_INSERT_ID belongs to the connection, so it is read on root(), right after the header,
    // and kept as text: the inserts of the lines could change it.
    data::Recordset rs(root(), "SELECT LAST_INSERT_ID() AS id");
    const std::string id = rs["id"].str();
    for (const Linea& l : lineas)
      root().execute(
          "INSERT INTO movctb_det_2024 (mov_id, lmov_cta, lmov_debito, lmov_credito) VALUES (?, "
          "?, ?, ?)",
          {id, std::string(l.cta), l.deb, l.cre});
  }

  // ALineLongerThanARecordIsWrittenCutAt700 replaces a stored procedure, a change that would
  // outlive the test. Restoring it here and not at the end of that test covers the case of a
  // failed assertion too.
  void TearDown() override {
    teskal::testing::restoreRoutines(root(), {"sp_reporte_presupej"});
    ListadosBase::TearDown();
  }

  // Runs a title for a date with the budget entry that starts with `entrada`.
  std::vector<std::string> ejecutar(const char* titulo, const char* fecha,
                                    const std::string& entrada) {
    clic(*f, titulo);  // the list holds the budgets of the year the title shows
    forms::headless::pickDate(*f, "DTPicker1", fecha);
    // Comes after the click on the title, which leaves no budget chosen.
    elegirEntrada("CboTipoCom", entrada);
    return correr();
  }

  // Starts from 0 in each test, since GoogleTest builds a new fixture object for each and SetUp
  // has emptied the vouchers.
  int numero_ = 0;
};

// Aligns a figure to the right: "24,000.00" gets 13 blanks before it in 22. The text must not be
// longer than `ancho`, because the subtraction is unsigned and would ask for an impossible length.
std::string cifraPresupej(const char* m, std::size_t ancho = 22) {
  return std::string(ancho - std::string_view(m).size(), ' ') + m;
}
// Builds a detail record as the reports print it: account in 20, name in 50, centre in 5, three
// figures in 22 and the percentage in 7, each closed by a bar. The month-by-month test cuts
// records at offsets that follow from these widths, so change both together.
std::string detallePresupej(const char* cta, const char* nom, const char* cen, const char* pres,
                            const char* ejec, const char* dif, const char* pct) {
  std::string r = "|detalle|" + enAncho(cta, 20) + "|" + enAncho(nom, 50) + "|" + enAncho(cen, 5);
  return r + "|" + cifraPresupej(pres) + "|" + cifraPresupej(ejec) + "|" + cifraPresupej(dif) +
         "|" + cifraPresupej(pct, 7) + "|";
}

// The year report sets the executed figure to date against the whole year's budget, the month
// report uses March alone, and the accumulated one January to March on both sides. The total adds
// the posting lines and leaves out the summary 1105: 12,500 + 0 + 2,400 = 14,900. Since both
// centres of 110505 show the same ledger, its executed part counts twice: 1,300 + 1,300 + 330 =
// 2,930, or 19.66 percent. A budget of zero gives 0.00 percent, not a division by zero.
TEST_F(ListadosPresupuestoTest, TheThreePeriodsOfOneBudget) {
  const std::string caja = "CAJA GENERAL DE LA SEDE PRINCIPAL Y SUS PUNTOS DE VENTA";
  struct Caso {
    const char* titulo;
    const char* plantilla;
    std::vector<std::string> lineas;
  };
  // At March 15: 110505 executed 500 in February (on an account under it)
  // and 800 in March; 1110 300 in January, -20 in February, 50 in March.
  // The ledger keeps no cost centre, so both centres of 110505 show it all.
  const Caso casos[] = {
      {"Ejecución Presupuestal Año",
       "PRESUPEJ1",
       {detallePresupej("1105", "CAJA", "", "24,000.00", "1,300.00", "22,700.00", "5.42"),
        detallePresupej("110505", caja.c_str(), "ADM", "12,500.00", "1,300.00", "11,200.00",
                        "10.40"),
        detallePresupej("110505", caja.c_str(), "VEN", "0.00", "1,300.00", "-1,300.00", "0.00"),
        detallePresupej("1110", "BANCOS", "ADM", "2,400.00", "330.00", "2,070.00", "13.75"),
        "|total|" + cifraPresupej("14,900.00") + "|" + cifraPresupej("2,930.00") + "|" +
            cifraPresupej("11,970.00") + "|" + cifraPresupej("19.66", 7) + "|"}},
      {"Ejecución Presupuestal Mes",
       "PRESUPEJ2",
       {detallePresupej("1105", "CAJA", "", "2,000.00", "800.00", "1,200.00", "40.00"),
        detallePresupej("110505", caja.c_str(), "ADM", "1,500.00", "800.00", "700.00", "53.33"),
        detallePresupej("110505", caja.c_str(), "VEN", "0.00", "800.00", "-800.00", "0.00"),
        detallePresupej("1110", "BANCOS", "ADM", "200.00", "50.00", "150.00", "25.00"),
        "|total|" + cifraPresupej("1,700.00") + "|" + cifraPresupej("1,650.00") + "|" +
            cifraPresupej("50.00") + "|" + cifraPresupej("97.06", 7) + "|"}},
      {"Ejecución Presupuestal Acumulado",
       "PRESUPEJ3",
       {detallePresupej("1105", "CAJA", "", "6,000.00", "1,300.00", "4,700.00", "21.67"),
        detallePresupej("110505", caja.c_str(), "ADM", "3,500.00", "1,300.00", "2,200.00", "37.14"),
        detallePresupej("110505", caja.c_str(), "VEN", "0.00", "1,300.00", "-1,300.00", "0.00"),
        detallePresupej("1110", "BANCOS", "ADM", "600.00", "330.00", "270.00", "55.00"),
        "|total|" + cifraPresupej("4,100.00") + "|" + cifraPresupej("2,930.00") + "|" +
            cifraPresupej("1,170.00") + "|" + cifraPresupej("71.46", 7) + "|"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    const auto l = ejecutar(c.titulo, "2024/03/15", "0012 - Gastos 2024");
    // Three header records come before the lines. A wrong count stops the test here, before the
    // indexes below could run past the end.
    ASSERT_EQ(l.size(), 3 + c.lineas.size());
    EXPECT_EQ(l[0], std::string("TEMPLATE=REPORTES\\") + c.plantilla + ".KWX");
    // The same panel gives every title the same header: the date closes it.
    EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2024/03/15|");
    EXPECT_EQ(l[2], "|NITEMPRESA|         900,123,456-7|");
    for (std::size_t i = 0; i < c.lineas.size(); ++i) EXPECT_EQ(l[3 + i], c.lineas[i]) << i;
    // The run leaves its date and the year of that date in the fields the reports share, where the
    // next one finds them.
    EXPECT_EQ(camposInformes().fechaInicial.str(), "2024/03/15");
    EXPECT_EQ(camposInformes().ano.str(), "2024");
  }
}

// Checks the monthly report against a second source: for each month the debits less credits that
// sp_saldos_cuentas gives must equal the executed column, on the lines of both centres.
TEST_F(ListadosPresupuestoTest, ExecutedPerMonthIsWhatTheBalancesRoutineGives) {
  const char* const cuentas[] = {"110505", "1110"};
  for (int mes = 1; mes <= 4; ++mes) {
    const std::string m = (mes < 10 ? "0" : "") + std::to_string(mes);
    data::Recordset rs;
    rs.open(f->conexion(), "CALL sp_saldos_cuentas(?, ?, ?, '1', '2', 'n')",
            {data::Value(std::int64_t{kEmpresa}), "2024/" + m + "/01",
             "2024/" + m + "/" + std::to_string(forms::daysInMonth(2024, mes))});
    // Adds up by the beginning of the account, so the 500 on 11050501 in February goes to 110505.
    // An account without movement, as 110505 in January, is not in the map and is compared as a
    // default Decimal.
    std::map<std::string, Decimal> saldos;
    for (; !rs.eof(); rs.moveNext())
      for (const char* cta : cuentas)
        if (rs["cuenta"].str().rfind(cta, 0) == 0)
          saldos[cta] = saldos[cta] + rs["debito"].decimal() - rs["credito"].decimal();
    rs.close();
    data::Recordset ej;
    // The 28th exists in every month and falls after the vouchers that count, so it makes no
    // difference here whether the figures stop at the date or at the month's end.
    ej.open(f->conexion(), "CALL sp_reporte_presupej2(?, 12, ?)",
            {data::Value(std::int64_t{kEmpresa}), "2024/" + m + "/28"});
    for (; !ej.eof(); ej.moveNext()) {
      const std::string l = ej["linea_reg"].str();
      if (l.rfind("|detalle|", 0) != 0) continue;
      const std::string cta = common::sinBlancosFinales(l.substr(9, 20));
      if (cta == "1105") continue;  // its executed is that of every account under it
      // The offset skips the mark (9), the account (21), the name (51), the centre (6) and the
      // budget (23), bars included, and lands at 110, where the executed figure starts. Its commas
      // and padding are then removed so that it can be read as a number.
      std::string ejec = common::sinBlancosFinales(l.substr(9 + 21 + 51 + 6 + 23, 22));
      std::erase(ejec, ',');
      std::erase(ejec, ' ');
      SCOPED_TRACE(cta + " " + m);
      EXPECT_EQ(Decimal::fromString(ejec).toString(2), saldos[cta].toString(2));
    }
  }
}

TEST_F(ListadosPresupuestoTest, NoBudgetAnotherYearOrNoLinesGiveNoRecords) {
  struct Caso {
    const char* fecha;
    const char* entrada;
  };
  const Caso casos[] = {
      {"2024/03/15", ""},  // nothing chosen: id 0
      {"2024/06/30", "0014 - Sin líneas"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.entrada);
    for (const char* titulo : {"Ejecución Presupuestal Año", "Ejecución Presupuestal Mes",
                               "Ejecución Presupuestal Acumulado"}) {
      clic(*f, titulo);
      forms::headless::pickDate(*f, "DTPicker1", c.fecha);
      // elegirEntrada is not used here, as it would take the first entry for an empty text, and
      // this case needs a list with nothing chosen.
      if (*c.entrada)
        elegir("CboTipoCom", c.entrada);
      else  // the title leaves none chosen
        EXPECT_EQ(f->combo("CboTipoCom").listIndex(), -1);
      sinRegistrosConPrograma();
    }
  }
  // A date of another year than the budget's reads no other year's ledger.
  data::Recordset rs;
  rs.open(f->conexion(), "CALL sp_reporte_presupej3(?, 12, '2025/03/15')",
          {data::Value(std::int64_t{kEmpresa})});
  EXPECT_TRUE(rs.eof());
  // The id is the number the entry starts with, leading zeros or not. An empty text gives 0, and
  // so does 99999999999, which does not fit the INT UNSIGNED the procedures take; it must not wrap
  // round to the id of some other budget.
  EXPECT_EQ(presupuestoElegido("12 - Gastos 2024"), 12u);
  EXPECT_EQ(presupuestoElegido("0012 - Gastos"), 12u);
  EXPECT_EQ(presupuestoElegido(""), 0u);
  EXPECT_EQ(presupuestoElegido("99999999999 - x"), 0u);
}

TEST_F(ListadosPresupuestoTest, ALineLongerThanARecordIsWrittenCutAt700) {
  // The replacement keeps the three parameters and the column linea_reg, because the form still
  // calls it and reads it as usual. It returns one line of 9 + 950 = 959 characters.
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_reporte_presupej2(IN p_empresa INT UNSIGNED, IN p_cab INT "
      "UNSIGNED, IN p_fecha VARCHAR(10)) SQL SECURITY INVOKER SELECT CONCAT('|detalle|', "
      "REPEAT('x', 950)) AS linea_reg");
  const auto l = ejecutar("Ejecución Presupuestal Mes", "2024/03/15", "0012 - Gastos 2024");
  // Three headers and the one line; the replacement gives no total. Of the 700 characters kept the
  // mark takes 9, which leaves 691.
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[3], "|detalle|" + std::string(691, 'x'));
}

}  // namespace
}  // namespace teskal::erp::reports::testing
