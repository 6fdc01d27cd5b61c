// The report builder against the real database: its one call, each code's
// rows, the condition's forms, refusals, runs side by side, a failure in the
// middle of a run, the cleanup and an ordinary user's session.
#include "reporting/storeproc.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>

#include "common/report/report_data_file.h"
#include "platform/data/db_error.h"
#include "platform/forms/headless/headless.h"
#include "reporting/panel_informes.h"
#include "reporting/registro_reportes.h"
#include "reporting/storeproc_fixture.h"

namespace teskal::reporting::testing {
namespace {

// Column lists passed to rows(), whose results are these columns joined by '|' in this order, so a
// reordered list breaks the expected strings. The last four are opening, debit, credit and closing
// figure: a "Deb" account closes at opening + debit - credit (1105: 1200.00 + 300.00 - 0.00 =
// 1500.00), a "Cre" one at opening - debit + credit (2365: 1500.00 - 0.00 + 50.00 = 1550.00).
const std::string kBalpru =
    "temp_cod, temp_nom, temp_nat, temp_desc, temp_sumdesc, temp_niv, temp_ma, temp_sa, temp_db, "
    "temp_cr, temp_sf";
// The code and its four figures, without names. It serves as a column list and, where the code
// comes first and is unique in the run, as the ORDER BY too.
const std::string kSumas = "temp_cod, temp_sa, temp_db, temp_cr, temp_sf";

// leerCondicion works on text alone, so this is a plain TEST with no database behind it. It must
// give a filter for the listed forms and nothing for other text.
TEST(CondicionDelInforme, TakesOnlyTheFormsTheReportsBuild) {
  // A nullptr means the parsed filter must have no value for that field. The cases cover the
  // accepted variations: lower or upper case, spaces or none round the operators, a column bare or
  // prefixed by the table with a year or ANOX, and third parties as one equality, a parenthesised
  // OR or an IN list. Ids come back without leading zeros and joined by commas: 0900 gives "900",
  // "7, 8,9" gives "7,8,9".
  const struct {
    const char* texto;
    bool sinCierre;
    const char* suc;
    const char* cen;
    const char* proy;
    const char* ter;
  } casos[] = {
      {"", false, nullptr, nullptr, nullptr, nullptr},
      {" AND mae_comprobantes.com_ctb_mov <> 'C'", true, nullptr, nullptr, nullptr, nullptr},
      {" and com_ctb_mov<>'C'", true, nullptr, nullptr, nullptr, nullptr},
      {" AND movctb_det_2031.lmov_suc = '01' AND lmov_cen = 'A1' and movctb_det_ANOX.lmov_proy = "
       "'P-1'",
       false, "01", "A1", "P-1", nullptr},
      {" AND lmov_ter = 0900", false, nullptr, nullptr, nullptr, "900"},
      {" and ( lmov_ter = 900 or lmov_ter = 901 ) AND mae_comprobantes.com_ctb_mov <> 'C'", true,
       nullptr, nullptr, nullptr, "900,901"},
      {" AND movctb_det_2031.lmov_ter IN (7, 8,9)", false, nullptr, nullptr, nullptr, "7,8,9"},
      // Ids of 20 digits, as the panel cuts them: more than any third party's.
      {" AND ( lmov_ter = 99999999999999999999 OR lmov_ter = 00000000000000000860)", false, nullptr,
       nullptr, nullptr, "99999999999999999999,860"},
      {" AND lmov_ter IN (12345678901234567890,7)", false, nullptr, nullptr, nullptr,
       "12345678901234567890,7"},
  };
  // The ids have to stay text: 99999999999999999999 is above the largest 64-bit unsigned number,
  // 18446744073709551615, so passing through an integer would change it.
  for (const auto& c : casos) {
    const auto f = leerCondicion(c.texto);
    ASSERT_TRUE(f) << c.texto;
    EXPECT_EQ(f->sinCierre, c.sinCierre) << c.texto;
    // With no expected value the optional itself must be empty; a field parsed as an empty string
    // would fail.
    const auto igual = [](const std::optional<std::string>& v, const char* e) {
      return e ? v == std::string(e) : !v;
    };
    EXPECT_TRUE(igual(f->sucursal, c.suc)) << c.texto;
    EXPECT_TRUE(igual(f->centro, c.cen)) << c.texto;
    EXPECT_TRUE(igual(f->proyecto, c.proy)) << c.texto;
    EXPECT_TRUE(igual(f->terceros, c.ter)) << c.texto;
  }
  // Each text departs from the accepted forms: an OR outside parentheses, no leading AND, a quote
  // inside a value, a field or the closing condition given twice, an OR mixing two fields, a
  // subquery in the IN list, another letter for the voucher kind, a column that is no filter, and
  // an AND with nothing after it. One bad piece refuses the whole condition, even when what
  // precedes it is well formed.
  for (const char* malo :
       {" AND lmov_suc = '01' OR 1 = 1", " lmov_suc = '01'", " AND lmov_suc = '01''; DROP TABLE x",
        " AND lmov_ter = 5 AND lmov_ter = 6", " AND com_ctb_mov <> 'C' AND com_ctb_mov <> 'C'",
        " AND lmov_ter = 1 or lmov_ter = 2", " AND (lmov_ter = 1 or lmov_suc = '01')",
        " AND lmov_ter IN (SELECT id FROM usuarios)", " AND mae_comprobantes.com_ctb_mov <> 'S'",
        " AND lmov_cta = '1105'", " AND lmov_suc = 'ANOX' AND"})
    EXPECT_FALSE(leerCondicion(malo)) << malo;
}

// Adds nothing to the shared fixture; it gives the database tests below their suite name.
class Storeproc : public LibroBuilderTest {};

// The run uses the fixture's default period and user. A level's figures are the sum of what lies
// below it: class 1 opens at 1700.00, the 1200.00 of 11 and the 500.00 of 13. A credit account
// with equal movement closes at nought: 413505 has 200.00 - 500.00 + 300.00 = 0.00.
TEST_F(Storeproc, TrialBalanceGivesEveryLevelOfEveryPostedAccount) {
  const auto r = runStoreproc("SP-BALPRU");
  ASSERT_EQ(r.refusal, "");
  // The table name comes back blank-padded to 50 characters, so the comparison is with a padded
  // text. Callers trim it before putting it into SQL.
  EXPECT_EQ(r.tabla, records::Text<50>("rep_balpru").str());
  // The run's key holds digits and nothing else, which lets other tests here join it into SQL text
  // without quotes.
  EXPECT_EQ(records::Text<50>(r.clave).trimmed().find_first_not_of("0123456789"),
            std::string::npos);
  // The opening: 'SI' and February; the period: March's 'CC' and the closing
  // 'CI'; not the type missing from mae_comprobantes ('XX': 510506 keeps its
  // rows, at zero), the voided voucher, April or company 2. 13 lacks its
  // chart row (a blank name); 11050501 too, and its line counts nowhere.
  EXPECT_EQ(rows(r, kBalpru, "temp_cod"),
            (std::vector<std::string>{
                "1|ACTIVO|Deb|11222|1|1|May|1700.00|350.00|0.00|2050.00",
                "11|DISPONIBLE|Deb|11222|2|2|May|1200.00|300.00|0.00|1500.00",
                "1105|CAJA|Deb|11222|4|3|May|1200.00|300.00|0.00|1500.00",
                "110505|CAJA GENERAL|Deb|11222|6|4|Aux|1200.00|300.00|0.00|1500.00",
                "13||Deb||2|2|May|500.00|50.00|0.00|550.00",
                "1305|CLIENTES|Deb|11222|4|3|May|500.00|50.00|0.00|550.00",
                "130505|CLIENTES NACIONALES|Deb|11222|6|4|Aux|500.00|50.00|0.00|550.00",
                "2|PASIVO|Cre|11222|1|1|May|1500.00|0.00|50.00|1550.00",
                "23|CUENTAS POR PAGAR|Cre|11222|2|2|May|1500.00|0.00|50.00|1550.00",
                "2365|RETENCION EN LA FUENTE|Cre|11222|4|3|May|1500.00|0.00|50.00|1550.00",
                "236540|COMPRAS|Cre|11222|6|4|Aux|1500.00|0.00|50.00|1550.00",
                "3|PATRIMONIO|Cre|11222|1|1|May|0.00|0.00|500.00|500.00",
                "36|RESULTADOS DEL EJERCICIO|Cre|11222|2|2|May|0.00|0.00|500.00|500.00",
                "3605|UTILIDAD DEL EJERCICIO|Cre|11222|4|3|Aux|0.00|0.00|500.00|500.00",
                "4|INGRESOS|Cre|11222|1|1|May|200.00|500.00|300.00|0.00",
                "41|OPERACIONALES|Cre|11222|2|2|May|200.00|500.00|300.00|0.00",
                "4135|COMERCIO|Cre|11222|4|3|May|200.00|500.00|300.00|0.00",
                "413505|VENTAS|Cre|11222|6|4|Aux|200.00|500.00|300.00|0.00",
                "5|GASTOS|Deb|11222|1|1|May|0.00|0.00|0.00|0.00",
                "51|ADMINISTRACION|Deb|11222|2|2|May|0.00|0.00|0.00|0.00",
                "5105|PERSONAL|Deb|11222|4|3|May|0.00|0.00|0.00|0.00",
                "510506|SUELDOS|Deb|11222|6|4|Aux|0.00|0.00|0.00|0.00",
            }));
  // The routine's work rows are gone; the run stays until its report ends.
  EXPECT_EQ(count("SELECT COUNT(*) FROM rep_cuentas"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM rep_niveles"), 0);
  // The run is deleted through a connection of its own, as a report would do once it has read the
  // rows. borrarCorrida takes the trimmed names and removes both the rows in the report table and
  // the entry in rep_corridas, as the two counts below confirm.
  data::Connection c(connectionText());
  borrarCorrida(c, records::Text<50>(r.tabla).trimmed(), records::Text<50>(r.clave).trimmed());
  EXPECT_EQ(count("SELECT COUNT(*) FROM rep_balpru"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM rep_corridas"), 0);
}

// Whole months come from the kept monthly totals and only a cut month's
// lines are read: every range gives the rows the lines alone give, read
// again with the totals table moved aside.
TEST_F(Storeproc, TheKeptMonthlyTotalsGiveTheLinesFigures) {
  // The ranges cover the ways a period can fall on the months: one whole month, a whole year, a
  // range cut at both ends (February 11 to April 15 leaves just March whole), one inside a single
  // month (March 5 to 10, no whole month at all) and one that runs on into the next year. The
  // closing condition is tried with whole and with cut months, because the totals have to keep
  // closing vouchers apart for it to work.
  const struct {
    const char* codigo;
    const char* condicion;
    const char* desde;
    const char* hasta;
    // Cases that leave this out compare code and sums. The balance sheet names its own columns:
    // its rows are compared by group, code and closing figure.
    std::string columnas = kSumas;
  } casos[] = {
      {"SP-BALPRU", "", kDesde, kHasta},
      {"SP-BALPRU", "", "2031/01/01", "2031/12/31"},
      {"SP-BALPRU", "", "2031/02/11", "2031/04/15"},
      {"SP-BALPRU", "", "2031/03/05", "2031/03/10"},
      {"SP-BALPRU", "", "2031/04/01", "2032/01/31"},
      {"SP-BALPRU", " AND com_ctb_mov <> 'C'", kDesde, kHasta},
      {"SP-BALPRU", " AND com_ctb_mov <> 'C'", "2031/03/06", "2031/05/20"},
      {"SP-GYP", "", "2031/04/01", "2031/05/31"},
      {"SP-GYP", "", "2031/04/06", "2031/05/15"},
      {"SP-BALGEN", "", kDesde, "2031/05/31", "temp_grupo, temp_cod, temp_sf"},
  };
  // Runs the cases in order and returns their rows by the same index, so two passes can be
  // compared one to one. Each run is deleted once read. The refusal is checked with EXPECT because
  // an ASSERT returns without a value and cannot stand in a lambda that returns one.
  const auto correr = [&] {
    std::vector<std::vector<std::string>> filas;
    for (const auto& c : casos) {
      const auto r = runStoreproc(c.codigo, c.condicion, c.desde, c.hasta);
      EXPECT_EQ(r.refusal, "") << c.codigo << c.desde;
      // The same list gives the columns and the order: it starts with the key columns, so the
      // order does not depend on how the rows were inserted.
      filas.push_back(rows(r, c.columnas, c.columnas));
      data::Connection k(connectionText());
      borrarCorrida(k, records::Text<50>(r.tabla).trimmed(), records::Text<50>(r.clave).trimmed());
    }
    return filas;
  };
  const auto conTotales = correr();
  // The table is renamed, not emptied: empty totals would read as months without movement, while a
  // table that is not there makes the builder go to the lines.
  root().execute("RENAME TABLE movctb_totmes_2031 TO movctb_totmes_2031_aparte");
  // Puts the totals table back when the test ends, also when an ASSERT returns early or the second
  // pass throws. Otherwise the tests that follow would run without it.
  struct Devuelta {
    data::Connection& c;
    ~Devuelta() { c.execute("RENAME TABLE movctb_totmes_2031_aparte TO movctb_totmes_2031"); }
  } devuelta{root()};
  const auto deLineas = correr();
  // An ASSERT, because the loop below uses one index for both lists.
  ASSERT_EQ(conTotales.size(), deLineas.size());
  for (std::size_t i = 0; i < conTotales.size(); ++i) {
    // Two empty lists are equal, so a case that produced no rows would pass the comparison without
    // showing anything.
    EXPECT_FALSE(deLineas[i].empty()) << casos[i].codigo << " " << casos[i].desde;
    EXPECT_EQ(conTotales[i], deLineas[i])
        << casos[i].codigo << " " << casos[i].desde << " " << casos[i].hasta << casos[i].condicion;
  }
}

// The start date and the branch condition leave these figures as they are: CAJA still shows
// 1500.00, while the trial balance with the same condition gives class 1 just 300.00. The profit
// of -40.00 gets a row 3600 of its own and goes into 36 and 3: 500.00 - 40.00 = 460.00. Row 2Y3
// adds the class rows of liabilities and equity: 1550.00 + 460.00 = 2010.00.
TEST_F(Storeproc, TheBalanceSheetCarriesTheProfitIntoEquity) {
  // Every line to March 31 whatever its kind (the missing type 'XX' too);
  // the profit is 413505's nought less 510506's 40. 11050501, missing from
  // the chart, counts nowhere.
  const auto r = runStoreproc("SP-BALGEN", " AND lmov_suc = '01'", "2031/03/20", kHasta);
  ASSERT_EQ(r.refusal, "");
  EXPECT_EQ(r.tabla, records::Text<50>("rep_balgen").str());
  // The group comes first in the order, so the total row, alone in group 4, falls last although
  // its code 2Y3 would sort before 3.
  EXPECT_EQ(rows(r, "temp_grupo, temp_cod, temp_nom, temp_nat, temp_niv, temp_ma, temp_sf",
                 "temp_grupo, temp_cod"),
            (std::vector<std::string>{
                "1|1|ACTIVO|Deb|1|May|2050.00",
                "1|11|DISPONIBLE|Deb|2|May|1500.00",
                "1|1105|CAJA|Deb|3|May|1500.00",
                "1|110505|CAJA GENERAL|Deb|4|Aux|1500.00",
                "1|13||Deb|2|May|550.00",
                "1|1305|CLIENTES|Deb|3|May|550.00",
                "1|130505|CLIENTES NACIONALES|Deb|4|Aux|550.00",
                "2|2|PASIVO|Cre|1|May|1550.00",
                "2|23|CUENTAS POR PAGAR|Cre|2|May|1550.00",
                "2|2365|RETENCION EN LA FUENTE|Cre|3|May|1550.00",
                "2|236540|COMPRAS|Cre|4|Aux|1550.00",
                "3|3|PATRIMONIO|Cre|1|May|460.00",
                "3|36|RESULTADOS DEL EJERCICIO|Cre|2|May|460.00",
                "3|3600|UTILIDAD O PERDIDA DEL PERIODO|Cre|3|May|-40.00",
                "3|3605|UTILIDAD DEL EJERCICIO|Cre|3|Aux|500.00",
                "4|2Y3|TOTAL PASIVO MAS PATRIMONIO|Cre|0|May|2010.00",
            }));
  for (const char* t : {"rep_cuentas", "rep_niveles"})
    EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + t), 0) << t;
}

// A level's sums take every account of the year's chart that begins with it,
// of its group or not: only the levels are walked from the group's own
// accounts. 130505 out of the balance-sheet group still counts in ACTIVO
// (which 110505 reaches) and walks nothing of its own; 530505 out of the
// profit-and-loss group, in section "Net", counts in the class 5 row that
// 540505 reaches.
TEST_F(Storeproc, ALevelSumsTheAccountsBelowItOfAnyGroup) {
  // The chart is altered for this test alone, on two accounts that other tests expect in their
  // usual groups.
  data::Connection c(connectionText());
  // The chart stores codes filled to 20 characters with zeros, so a code has to be padded the same
  // way to match: 130505 becomes 13050500000000000000.
  c.execute(
      "UPDATE mae_puc SET puc_gru = '' WHERE empresa = 1 AND puc_cod = RPAD('130505', 20, '0')");
  c.execute(
      "UPDATE mae_puc SET puc_gru = '', puc_grugyp = 'Net' WHERE empresa = 1 AND puc_cod = "
      "RPAD('530505', 20, '0')");
  // Both reports run while the chart is altered and are checked after it is restored.
  const auto balance = runStoreproc("SP-BALGEN", " AND lmov_suc = '01'", "2031/03/20", kHasta);
  const auto gyp = runStoreproc("SP-GYP", "", "2031/04/01", "2031/04/30");
  // Restored before the first ASSERT: a failed one leaves the test at once, and the altered groups
  // would then stay for the tests after it.
  c.execute(
      "UPDATE mae_puc SET puc_gru = 'Bal' WHERE empresa = 1 AND puc_cod = RPAD('130505', 20, '0')");
  c.execute(
      "UPDATE mae_puc SET puc_gru = 'GyP', puc_grugyp = 'Otr' WHERE empresa = 1 AND puc_cod = "
      "RPAD('530505', 20, '0')");
  ASSERT_EQ(balance.refusal, "");
  // Class 1 keeps 2050.00, which is 1500.00 of 110505 and 550.00 of 130505, although 13, 1305 and
  // 130505 have no rows of their own any more.
  EXPECT_EQ(
      rows(balance, "temp_grupo, temp_cod, temp_sf", "temp_grupo, temp_cod", "temp_grupo = 1"),
      (std::vector<std::string>{"1|1|2050.00", "1|11|1500.00", "1|1105|1500.00",
                                "1|110505|1500.00"}));
  ASSERT_EQ(gyp.refusal, "");
  // Class 5 of section 3 is reached from 540505 and shows 30.00: its own 10.00 and the 20.00 of
  // 530505, now of the same section. 53 and 5305 are gone, since no account of the group leads to
  // them. The 10000.00 of section 2 stays apart.
  EXPECT_EQ(
      rows(gyp, "temp_grupogyp, temp_cod, temp_grugyp, temp_sf", "temp_grupogyp, temp_cod",
           "temp_cod LIKE '5%'"),
      (std::vector<std::string>{"2|5|Ope|10000.00", "2|51|Ope|10000.00", "2|5105|Ope|10000.00",
                                "2|510506|Ope|10000.00", "3|5|Net|30.00", "3|54|Net|10.00",
                                "3|5405|Net|10.00", "3|540505|Net|10.00"}));
}

// The readers' order: each level row (third party -1) before the rows of
// its third parties, these by name (then by id, for the test's sake).
const std::string kTerceros =
    "temp_cod, temp_ter, temp_nom, temp_nat, temp_sumdesc, temp_niv, temp_doc, temp_ma, temp_sa, "
    "temp_db, temp_cr, temp_sf";
// Within a code, temp_ma descending puts the level row ("May" or "Aux") before the third parties,
// whose temp_ma is blank. Third parties missing from the master share one name, so temp_ter
// settles their order: 0 before 901 under 236540.
const std::string kOrdenTerceros = "temp_cod, temp_ma DESC, temp_nom, temp_ter";

TEST_F(Storeproc, TheTrialBalanceByThirdPartyFollowsEachAuxiliaryWithItsThirdParties) {
  // March and April: April 5's opening voucher counts as opening. 1305 needs
  // third parties but is a ledger account; 236540's rows gather its
  // sub-account's lines (third party 0) and carry its code; 901 and 0 are
  // not in the master. The missing type's lines count nowhere; 11050501 and
  // 41350501, missing from the chart, give no rows and count nowhere.
  const auto r = runStoreproc("SP-BALPRU-TER", "", kDesde, "2031/04/30");
  ASSERT_EQ(r.refusal, "");
  EXPECT_EQ(r.tabla, records::Text<50>("rep_balpru_ter").str());
  // The name the report gives to a third party with lines but no master record; it appears for 0
  // and for 901.
  const std::string nadie = "** No Existe Tercero en Maestro **";
  EXPECT_EQ(rows(r, kTerceros, kOrdenTerceros),
            (std::vector<std::string>{
                "1|-1|ACTIVO|Deb|1|1|N|May|1705.00|1561.00|6500.01|-3234.01",
                "11|-1|DISPONIBLE|Deb|2|2|N|May|1205.00|1511.00|6500.01|-3784.01",
                "1105|-1|CAJA|Deb|4|3|N|May|1205.00|1511.00|6500.01|-3784.01",
                "110505|-1|CAJA GENERAL|Deb|6|4|N|Aux|1205.00|1511.00|6500.01|-3784.01",
                "13|-1||Deb|2|2|N|May|500.00|50.00|0.00|550.00",
                "1305|-1|CLIENTES|Deb|4|3|N|May|500.00|50.00|0.00|550.00",
                "130505|-1|CLIENTES NACIONALES|Deb|6|4|N|Aux|500.00|50.00|0.00|550.00",
                "130505|901|" + nadie + "|Deb|6|4|N||0.00|50.00|0.00|50.00",
                "130505|900|CLIENTE NOVECIENTOS|Deb|6|4|N||500.00|0.00|0.00|500.00",
                "2|-1|PASIVO|Cre|1|1|N|May|1500.00|200.00|3749.99|5049.99",
                "23|-1|CUENTAS POR PAGAR|Cre|2|2|N|May|1500.00|200.00|3749.99|5049.99",
                "2365|-1|RETENCION EN LA FUENTE|Cre|4|3|N|May|1500.00|200.00|1550.00|2850.00",
                "236540|-1|COMPRAS|Cre|6|4|N|Aux|1500.00|200.00|1550.00|2850.00",
                "236540|0|" + nadie + "|Cre|6|4|N||1500.00|200.00|0.00|1300.00",
                "236540|901|" + nadie + "|Cre|6|4|N||0.00|0.00|50.00|50.00",
                "236540|902|PROVEEDOR NOVECIENTOS DOS|Cre|6|4|N||0.00|0.00|1500.00|1500.00",
                "23654001|-1|COMPRAS DEVUELTAS|Cre|8|5|N|Aux|0.00|200.00|0.00|-200.00",
                "2367|-1|IMPUESTO A LAS VENTAS RETENIDO|Cre|4|3|N|May|0.00|0.00|1599.99|1599.99",
                "236701|-1|IVA RETENIDO|Cre|6|4|N|Aux|0.00|0.00|1599.99|1599.99",
                "23670101|-1|IVA POR APLICAR|Cre|8|5|N|Aux|0.00|0.00|100.00|100.00",
                "2368|-1|IMPUESTO DE TIMBRE|Cre|4|3|N|May|0.00|0.00|600.00|600.00",
                "236801|-1|TIMBRE RETENIDO|Cre|6|4|N|Aux|0.00|0.00|600.00|600.00",
                "3|-1|PATRIMONIO|Cre|1|1|N|May|0.00|0.00|500.00|500.00",
                "36|-1|RESULTADOS DEL EJERCICIO|Cre|2|2|N|May|0.00|0.00|500.00|500.00",
                "3605|-1|UTILIDAD DEL EJERCICIO|Cre|4|3|N|Aux|0.00|0.00|500.00|500.00",
                "4|-1|INGRESOS|Cre|1|1|N|May|205.00|500.00|330.00|35.00",
                "41|-1|OPERACIONALES|Cre|2|2|N|May|200.00|500.00|300.00|0.00",
                "4135|-1|COMERCIO|Cre|4|3|N|May|200.00|500.00|300.00|0.00",
                "413505|-1|VENTAS|Cre|6|4|N|Aux|200.00|500.00|300.00|0.00",
                "42|-1|NO OPERACIONALES|Cre|2|2|N|May|5.00|0.00|30.00|35.00",
                "4210|-1|FINANCIEROS|Cre|4|3|N|May|5.00|0.00|30.00|35.00",
                "421005|-1|INTERESES|Cre|6|4|N|Aux|5.00|0.00|30.00|35.00",
                "5|-1|GASTOS|Deb|1|1|N|May|0.00|10030.00|0.00|10030.00",
                "51|-1|ADMINISTRACION|Deb|2|2|N|May|0.00|10000.00|0.00|10000.00",
                "5105|-1|PERSONAL|Deb|4|3|N|May|0.00|10000.00|0.00|10000.00",
                "510506|-1|SUELDOS|Deb|6|4|N|Aux|0.00|10000.00|0.00|10000.00",
                "53|-1|NO OPERACIONALES|Deb|2|2|N|May|0.00|20.00|0.00|20.00",
                "5305|-1|FINANCIEROS|Deb|4|3|N|May|0.00|20.00|0.00|20.00",
                "530505|-1|GASTOS BANCARIOS|Deb|6|4|N|Aux|0.00|20.00|0.00|20.00",
                "54|-1|IMPUESTO DE RENTA|Deb|2|2|N|May|0.00|10.00|0.00|10.00",
                "5405|-1|IMPUESTO DE RENTA|Deb|4|3|N|May|0.00|10.00|0.00|10.00",
                "540505|-1|RENTA Y COMPLEMENTARIOS|Deb|6|4|N|Aux|0.00|10.00|0.00|10.00",
            }));
  // The report rows stay for the reader, but the work tables must be empty as soon as the routine
  // returns, including the third-party one this code uses.
  for (const char* t : {"rep_cuentas", "rep_cuentas_ter", "rep_niveles"})
    EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + t), 0) << t;
}

// Here the condition decides which accounts appear, not just their sums. With third party 901 only
// the branches down to 130505 and 236540 remain, whereas SP-BALPRU keeps its 22 rows under any
// filter.
TEST_F(Storeproc, TheThirdPartyConditionRestrictsTheAccountsOfTheTrialBalanceByThirdParty) {
  // Level rows carry the filtered sums too: for 900 and 902, class 1 holds the 500.00 of 900 and
  // class 2 the 1500.00 of 902. The second case also shows a third-party list and the closing
  // condition working together.
  const struct {
    const char* condicion;
    std::vector<std::string> filas;
  } casos[] = {
      {" AND lmov_ter = 901",
       {"1|-1|50.00", "13|-1|50.00", "1305|-1|50.00", "130505|-1|50.00", "130505|901|50.00",
        "2|-1|50.00", "23|-1|50.00", "2365|-1|50.00", "236540|-1|50.00", "236540|901|50.00"}},
      {" AND ( lmov_ter = 900 or lmov_ter = 902 ) AND mae_comprobantes.com_ctb_mov <> 'C'",
       {"1|-1|500.00", "13|-1|500.00", "1305|-1|500.00", "130505|-1|500.00", "130505|900|500.00",
        "2|-1|1500.00", "23|-1|1500.00", "2365|-1|1500.00", "236540|-1|1500.00",
        "236540|902|1500.00"}},
  };
  for (const auto& c : casos) {
    // The period runs to April 30, as in the unfiltered test above, so these rows are a selection
    // from the lines behind that one.
    const auto r = runStoreproc("SP-BALPRU-TER", c.condicion, kDesde, "2031/04/30");
    ASSERT_EQ(r.refusal, "") << c.condicion;
    EXPECT_EQ(rows(r, "temp_cod, temp_ter, temp_sf", kOrdenTerceros), c.filas) << c.condicion;
  }
}

// The section number comes first because a code may appear in two sections: class 5 has one row in
// section 2 and another in section 3.
const std::string kGyp =
    "temp_grupogyp, temp_cod, temp_grugyp, temp_nom, temp_nat, temp_niv, temp_ma, temp_sa, "
    "temp_db, temp_cr, temp_sf";

// A level row sums its own section and label. Class 5 of section 3 shows 20.00, from 530505 alone;
// the 10.00 of 540505 is labelled "Net" and stays in 54 and below. When
// ALevelSumsTheAccountsBelowItOfAnyGroup gives both accounts the label "Net", the same row shows
// 30.00.
TEST_F(Storeproc, TheProfitAndLossRollsEachSectionUpApart) {
  // April alone: nothing before it (413505's February and March lines), the
  // opening voucher of April 5 as opening; the gross section's only line of
  // April is on 41350501, missing from the chart: no section 1. The class 5
  // row of section 3 sums "Otr" (530505 comes before the "Net" 540505),
  // whose own rows keep "Net".
  const auto r = runStoreproc("SP-GYP", "", "2031/04/01", "2031/04/30");
  ASSERT_EQ(r.refusal, "");
  EXPECT_EQ(r.tabla, records::Text<50>("rep_gyp").str());
  // Ordered by section and then code, the order in which a reader meets each section as one block.
  EXPECT_EQ(rows(r, kGyp, "temp_grupogyp, temp_cod"),
            (std::vector<std::string>{
                "2|5|Ope|GASTOS|Deb|1|May|0.00|10000.00|0.00|10000.00",
                "2|51|Ope|ADMINISTRACION|Deb|2|May|0.00|10000.00|0.00|10000.00",
                "2|5105|Ope|PERSONAL|Deb|3|May|0.00|10000.00|0.00|10000.00",
                "2|510506|Ope|SUELDOS|Deb|4|Aux|0.00|10000.00|0.00|10000.00",
                "3|4|Otr|INGRESOS|Cre|1|May|5.00|0.00|30.00|35.00",
                "3|42|Otr|NO OPERACIONALES|Cre|2|May|5.00|0.00|30.00|35.00",
                "3|4210|Otr|FINANCIEROS|Cre|3|May|5.00|0.00|30.00|35.00",
                "3|421005|Otr|INTERESES|Cre|4|Aux|5.00|0.00|30.00|35.00",
                "3|5|Otr|GASTOS|Deb|1|May|0.00|20.00|0.00|20.00",
                "3|53|Otr|NO OPERACIONALES|Deb|2|May|0.00|20.00|0.00|20.00",
                "3|5305|Otr|FINANCIEROS|Deb|3|May|0.00|20.00|0.00|20.00",
                "3|530505|Otr|GASTOS BANCARIOS|Deb|4|Aux|0.00|20.00|0.00|20.00",
                "3|54|Net|IMPUESTO DE RENTA|Deb|2|May|0.00|10.00|0.00|10.00",
                "3|5405|Net|IMPUESTO DE RENTA|Deb|3|May|0.00|10.00|0.00|10.00",
                "3|540505|Net|RENTA Y COMPLEMENTARIOS|Deb|4|Aux|0.00|10.00|0.00|10.00",
            }));
  for (const char* t : {"rep_cuentas", "rep_niveles"})
    EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + t), 0) << t;
}

// In March class 4 gives 0.00 - 500.00 + 300.00 = -200.00. Leaving out closing vouchers removes
// the 500.00 debit and leaves the sale of 300.00; the branch filter has the same effect, as the
// closing line is not of branch '01'.
TEST_F(Storeproc, TheProfitAndLossConditionFiltersTheSumsOnly) {
  // March: 413505's sale and closing; 510506's line of the type missing from
  // mae_comprobantes and February's sale land nowhere.
  const struct {
    const char* condicion;
    std::vector<std::string> filas;  // the classes
  } casos[] = {
      {"", {"1|4|0.00|500.00|300.00|-200.00", "2|5|0.00|0.00|0.00|0.00"}},
      {" AND mae_comprobantes.com_ctb_mov <> 'C'",
       {"1|4|0.00|0.00|300.00|300.00", "2|5|0.00|0.00|0.00|0.00"}},
      {" AND lmov_proy = 'P1'", {"1|4|0.00|0.00|0.00|0.00", "2|5|0.00|0.00|0.00|0.00"}},
      {" AND lmov_suc = '01'", {"1|4|0.00|0.00|300.00|300.00", "2|5|0.00|0.00|0.00|0.00"}},
  };
  for (const auto& c : casos) {
    const auto r = runStoreproc("SP-GYP", c.condicion);
    ASSERT_EQ(r.refusal, "") << c.condicion;
    // The fourth argument narrows the rows to level 1, enough to see the filter's effect on a
    // whole section.
    EXPECT_EQ(rows(r, "temp_grupogyp, temp_cod, temp_sa, temp_db, temp_cr, temp_sf",
                   "temp_grupogyp, temp_cod", "temp_niv = 1"),
              c.filas)
        << c.condicion;
    // Eight rows under any of the conditions: a filtered account stays with noughts instead of
    // disappearing.
    EXPECT_EQ(rows(r, "temp_cod", "temp_grupogyp, temp_cod").size(), 8u) << c.condicion;
  }
}

TEST_F(Storeproc, TheBalanceSheetAddsTheProfitToTheWalksOwn3600) {
  // To May 31: 360005 brings "3600" into the walk; the chart row "3600"
  // padded finds is the shorter "36"'s, whose name and nature it takes; the year's
  // profit (-10035: 41350501, missing from the chart, counts nowhere) is
  // added to it, to "36" and "3".
  const auto r = runStoreproc("SP-BALGEN", "", "2031/05/01", "2031/05/31");
  ASSERT_EQ(r.refusal, "");
  // Groups 3 and 4 hold what the profit changes; the asset and liability groups are left out of
  // the comparison.
  EXPECT_EQ(rows(r, "temp_grupo, temp_cod, temp_nom, temp_nat, temp_niv, temp_ma, temp_sf",
                 "temp_grupo, temp_cod", "temp_grupo >= 3"),
            (std::vector<std::string>{
                "3|3|PATRIMONIO|Cre|1|May|-9465.00",
                "3|36|RESULTADOS DEL EJERCICIO|Cre|2|May|-9465.00",
                "3|3600|RESULTADOS DEL EJERCICIO|Cre|3|May|-9965.00",
                "3|360005|UTILIDADES RETENIDAS|Cre|4|Aux|70.00",
                "3|3605|UTILIDAD DEL EJERCICIO|Cre|3|Aux|500.00",
                "4|2Y3|TOTAL PASIVO MAS PATRIMONIO|Cre|0|May|-4415.01",
            }));
}

// temp_sf is the exact figure and temp_sfmil the one in thousands. temp_tlin gives the place on
// the certificate: a digit for the block, then A for a heading, C for an account, T for a total, J
// for the adjustment.
const std::string kTrirf =
    "temp_tlin, temp_cod, temp_nom, temp_niv, temp_ma, temp_tipoimp, temp_sf, temp_sfmil";

// Accounts round to thousands one by one and the totals add the rounded figures. To April 30:
// 2850.00, 1599.99 and 600.00 become 3000, 2000 and 1000, so the total is 6000.00. The exact sum
// is 5049.99, the adjustment line takes the difference of 950.01, and the payable line is
// -6000.00.
TEST_F(Storeproc, TheWithholdingCertificateRoundsToThousandsAndBalances) {
  // Headings repeated in the three cases; titles are compared in full because they are part of the
  // rows.
  const std::string renta = "RETENCIONES PRACTICADAS A TITULO DE RENTA Y COMPLEMENTARIOS";
  const std::string totRenta = "TOTAL RETENCIONES A TITULO DE RENTA Y COMPLEMENTARIOS";
  const std::string iva = "RETENCIONES PRACTICADAS A TITULO DE VENTAS (I.V.A.)";
  const std::string timbre = "RETENCIONES PRACTICADAS A TITULO DE TIMBRE NACIONAL";
  const struct {
    const char* desde;
    const char* hasta;
    // The company, the last argument of runStoreproc. Company 2 shows that the fixed lines are
    // written even when there is nothing to certify.
    int empresa;
    std::vector<std::string> filas;
  } casos[] = {
      // From January 1 whatever the start's month and day: 1,500.00 rounds up.
      {"2031/01/15",
       "2031/01/31",
       1,
       {"1A||" + renta + "|0||RR|0.00|0.00", "1C|236540|COMPRAS|4|Aux|RR|1500.00|2000.00",
        "1T||" + totRenta + "|0||RR|2000.00|2000.00", "2A||" + iva + "|0||RV|0.00|0.00",
        "2T||TOTAL RETENCIONES DEL I.V.A.|0||RV|0.00|0.00", "3A||" + timbre + "|0||RT|0.00|0.00",
        "3T||TOTAL RETENCIONES TIMBRE NACIONAL|0||RT|0.00|0.00",
        "4T||TOTAL RETENCIONES|0||RV|2000.00|2000.00", "6C|236540|COMPRAS|4|Aux|RR|1500.00|0.00",
        "9J||AJUSTE A MILES|0||RV|500.00|0.00",
        "9T||CUENTA POR PAGAR O BANCO|0||RV|-2000.00|0.00"}},
      // To April 30: 2365's sub-account lowers it and has its own auxiliary
      // line; 23670101, no withholding account, still counts in 236701.
      {"2031/04/01",
       "2031/04/30",
       1,
       {"1A||" + renta + "|0||RR|0.00|0.00", "1C|236540|COMPRAS|4|Aux|RR|2850.00|3000.00",
        "1T||" + totRenta + "|0||RR|3000.00|3000.00", "2A||" + iva + "|0||RV|0.00|0.00",
        "2C|236701|IVA RETENIDO|4|Aux|RV|1599.99|2000.00",
        "2T||TOTAL RETENCIONES DEL I.V.A.|0||RV|2000.00|2000.00",
        "3A||" + timbre + "|0||RT|0.00|0.00", "3C|236801|TIMBRE RETENIDO|4|Aux|RT|600.00|1000.00",
        "3T||TOTAL RETENCIONES TIMBRE NACIONAL|0||RT|1000.00|1000.00",
        "4T||TOTAL RETENCIONES|0||RV|6000.00|6000.00", "6C|236540|COMPRAS|4|Aux|RR|2850.00|0.00",
        "6C|23654001|COMPRAS DEVUELTAS|5|Aux|RR|-200.00|0.00",
        "7C|236701|IVA RETENIDO|4|Aux|RV|1599.99|0.00",
        "8C|236801|TIMBRE RETENIDO|4|Aux|RT|600.00|0.00", "9J||AJUSTE A MILES|0||RV|950.01|0.00",
        "9T||CUENTA POR PAGAR O BANCO|0||RV|-6000.00|0.00"}},
      // Company 2 has no withholding: the fixed lines alone.
      {"2031/01/01",
       "2031/12/31",
       2,
       {"1A||" + renta + "|0||RR|0.00|0.00", "1T||" + totRenta + "|0||RR|0.00|0.00",
        "2A||" + iva + "|0||RV|0.00|0.00", "2T||TOTAL RETENCIONES DEL I.V.A.|0||RV|0.00|0.00",
        "3A||" + timbre + "|0||RT|0.00|0.00",
        "3T||TOTAL RETENCIONES TIMBRE NACIONAL|0||RT|0.00|0.00",
        "4T||TOTAL RETENCIONES|0||RV|0.00|0.00", "9J||AJUSTE A MILES|0||RV|0.00|0.00",
        "9T||CUENTA POR PAGAR O BANCO|0||RV|0.00|0.00"}},
  };
  for (const auto& c : casos) {
    // User, connection and database kind are spelled out just to reach the company. The branch
    // condition is accepted without lowering the figures: 236540 shows 2850.00 here and 3050.00 in
    // the test without a condition, and that gap is the -200.00 of 23654001, missing there.
    const auto r = runStoreproc("SP-TRIRF", " AND lmov_suc = '01'", c.desde, c.hasta, "ADMIN", "",
                                "MYSQL", c.empresa);
    ASSERT_EQ(r.refusal, "") << c.hasta;
    EXPECT_EQ(r.tabla, records::Text<50>("rep_trirf").str());
    // Line type first, so that headings, accounts and totals come out in the certificate's order;
    // the account code then separates lines of one type.
    EXPECT_EQ(rows(r, kTrirf, "temp_tlin, temp_cod"), c.filas) << c.hasta;
    // The section lines, the adjustment and the payable balance like a voucher.
    EXPECT_EQ(rows(r, "CAST(SUM(temp_sf) * 100 AS SIGNED)", "1",
                   "temp_tlin IN ('1C', '2C', '3C', '9J', '9T')"),
              std::vector<std::string>{"0"})
        << c.hasta;
  }
}

// 510506's line of the voucher type 'XX' (March 10) by what mae_comprobantes
// says of the type: missing, of another kind or movement; dated in the
// period (March) or before it (April). The balance sheet takes it whatever
// the type. A nature other than "Deb" is computed as credit.
// An account's levels are its own mask's digits up to the first that is not
// above 0: no level of its own where the digits end before its code, and
// where they pass it the whole code is the level, its length the digits'.
TEST_F(Storeproc, AnAccountsLevelsAreItsMasksDigits) {
  // The digits add up to the lengths of the levels: 11222 gives 1, 2, 4, 6, 8, and 510506 takes
  // its fourth level at 6. With 112 the lengths end at 4, so the account gets no row of its own.
  // With 1128 they go from 4 to 12, past the six digits: the row is the whole code with 12 as its
  // length. With 11202 the 0 stops the walk after 4.
  const struct {
    const char* mascara;
    std::vector<std::string> filas;  // temp_cod|temp_sumdesc|temp_niv
  } casos[] = {
      {"11222", {"5|1|1", "51|2|2", "5105|4|3", "510506|6|4"}},
      {"112", {"5|1|1", "51|2|2", "5105|4|3"}},
      {"1128", {"5|1|1", "51|2|2", "5105|4|3", "510506|12|4"}},
      {"11202", {"5|1|1", "51|2|2", "5105|4|3"}},
  };
  for (const auto& c : casos) {
    // Adds the mask to the message of a failure inside the loop, where the rows alone would not
    // tell the case.
    SCOPED_TRACE(c.mascara);
    // Just this account's mask of 2031 changes, and class 5 has no other row in this period, so
    // the rows below it show the mask's effect alone.
    root().execute(
        "UPDATE mae_puc SET puc_desc = ? WHERE empresa = 1 AND puc_ano = 2031 "
        "AND puc_cod = RPAD('510506', 20, '0')",
        {c.mascara});
    const auto r = runStoreproc("SP-BALPRU");
    ASSERT_EQ(r.refusal, "");
    EXPECT_EQ(rows(r, "temp_cod, temp_sumdesc, temp_niv", "temp_cod", "temp_cod LIKE '5%'"),
              c.filas);
  }
  // Back to the mask of five digits that the other tests expect in temp_desc and temp_niv.
  root().execute(
      "UPDATE mae_puc SET puc_desc = '11222' WHERE empresa = 1 AND puc_ano = 2031 "
      "AND puc_cod = RPAD('510506', 20, '0')");
}

// The line is a debit of 40.00 on March 10. In a March run it counts as movement only for type
// "M". In an April run it lies before the period and enters the opening whatever the type, giving
// 40.00 + 10000.00 = 10040.00. Under nature "Dbt" the credit rule applies: 0.00 - 40.00 + 0.00 =
// -40.00.
TEST_F(Storeproc, TheVoucherTypesKindDecidesWhereALineCounts) {
  const struct {
    const char* tipo;  // com_ctb_mov of 'XX', nullptr when missing
    const char* codigo;
    const char* desde;
    const char* condicion;
    const char* naturaleza;
    // The single row expected for 510506: code, nature, opening, debit, credit and closing figure.
    std::string fila;
  } casos[] = {
      {nullptr, "SP-BALPRU", kDesde, "", "Deb", "510506|Deb|0.00|0.00|0.00|0.00"},
      {"X", "SP-BALPRU", kDesde, "", "Deb", "510506|Deb|0.00|0.00|0.00|0.00"},
      {"M", "SP-BALPRU", kDesde, "", "Deb", "510506|Deb|0.00|40.00|0.00|40.00"},
      {nullptr, "SP-BALPRU", "2031/04/01", "", "Deb", "510506|Deb|40.00|10000.00|0.00|10040.00"},
      {"X", "SP-BALPRU", "2031/04/01", "", "Deb", "510506|Deb|40.00|10000.00|0.00|10040.00"},
      // The condition on the kind leaves out a line whose type is missing.
      {nullptr, "SP-BALPRU", "2031/04/01", " AND mae_comprobantes.com_ctb_mov <> 'C'", "Deb",
       "510506|Deb|0.00|10000.00|0.00|10000.00"},
      {"X", "SP-BALPRU", "2031/04/01", " AND mae_comprobantes.com_ctb_mov <> 'C'", "Deb",
       "510506|Deb|40.00|10000.00|0.00|10040.00"},
      {"M", "SP-BALPRU", kDesde, "", "Dbt", "510506|Dbt|0.00|40.00|0.00|-40.00"},
      {nullptr, "SP-BALPRU-TER", kDesde, "", "Deb", "510506|Deb|0.00|0.00|0.00|0.00"},
      {nullptr, "SP-GYP", kDesde, "", "Deb", "510506|Deb|0.00|0.00|0.00|0.00"},
      {"X", "SP-GYP", kDesde, "", "Deb", "510506|Deb|0.00|0.00|0.00|0.00"},
  };
  for (const auto& c : casos) {
    // Two cases can share code and dates, so the trace also carries the type, the condition and
    // the nature.
    SCOPED_TRACE(std::string(c.codigo) + " " + (c.tipo ? c.tipo : "sin tipo") + " " + c.desde +
                 c.condicion + " " + c.naturaleza);
    // Clears what the case before left, so a type of nullptr really is missing and the insert
    // below does not meet an existing row.
    root().execute("DELETE FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'XX'");
    if (c.tipo)
      root().execute(
          "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov) "
          "VALUES (1, 'XX', 'XX', 1, ?)",
          {c.tipo});
    // Set in each case, also when it is "Deb", because the case before may have left "Dbt".
    root().execute(
        "UPDATE mae_puc SET puc_nat = ? WHERE empresa = 1 AND puc_ano = 2031 "
        "AND puc_cod = RPAD('510506', 20, '0')",
        {c.naturaleza});
    // The end follows from the start: March runs to kHasta, the others to April 30. The comparison
    // goes through std::string to compare the text and not the two pointers.
    const auto r = runStoreproc(c.codigo, c.condicion, c.desde,
                                c.desde == std::string(kDesde) ? kHasta : "2031/04/30");
    ASSERT_EQ(r.refusal, "");
    EXPECT_EQ(rows(r, "temp_cod, temp_nat, temp_sa, temp_db, temp_cr, temp_sf", "temp_cod",
                   "temp_cod = '510506'"),
              std::vector<std::string>{c.fila});
  }
  // The balance sheet: every type, and the nature's rule.
  for (const char* tipo : {"", "X"}) {
    SCOPED_TRACE(tipo);
    root().execute("DELETE FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'XX'");
    // An empty text stands for the missing type here, where the loop above uses nullptr.
    if (*tipo)
      root().execute(
          "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov) "
          "VALUES (1, 'XX', 'XX', 1, ?)",
          {tipo});
    const auto r = runStoreproc("SP-BALGEN", "", kDesde, kHasta);
    ASSERT_EQ(r.refusal, "");
    // Row 3600 carries the profit: nought of income less the 40.00 of 510506, the same with the
    // type missing or of kind "X". The balance sheet does not ask mae_comprobantes.
    EXPECT_EQ(rows(r, "temp_cod, temp_sf", "temp_cod", "temp_cod = '3600'"),
              std::vector<std::string>{"3600|-40.00"});
  }
  // Leaves type 'XX' missing and the nature "Deb", the state that the figures of the other tests
  // rest on.
  root().execute("DELETE FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'XX'");
  root().execute(
      "UPDATE mae_puc SET puc_nat = 'Deb' WHERE empresa = 1 AND puc_ano = 2031 "
      "AND puc_cod = RPAD('510506', 20, '0')");
}

// A withholding sub-account without its chart row of the year: its lines
// count nowhere, not in the withholding account above it either.
TEST_F(Storeproc, TheCertificateLeavesOutAnAccountTheChartLacks) {
  // Removes one chart row while its voucher lines stay, so the lines have an account that the
  // year's chart does not know.
  root().execute(
      "DELETE FROM mae_puc WHERE empresa = 1 AND puc_ano = 2031 AND puc_cod = "
      "RPAD('23654001', 20, '0')");
  const auto r = runStoreproc("SP-TRIRF", "", "2031/04/01", "2031/04/30");
  // Put back with its full set of columns, and before the ASSERT, which would leave the test and
  // the chart without the row.
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_nat, puc_ma, "
      "puc_gru, puc_tipo_impuesto, puc_tipoimp) VALUES (1, 2031, RPAD('23654001', 20, '0'), "
      "'11222', 'COMPRAS DEVUELTAS', 'Cre', 'Aux', 'Bal', 1, '06')");
  ASSERT_EQ(r.refusal, "");
  // 236540 shows 3050.00, its 1500.00 and 1550.00 of credits, instead of 2850.00: the 200.00 debit
  // of 23654001 is no longer taken off. In thousands it is 3000.00. The sub-account's own 6C line
  // is gone too.
  EXPECT_EQ(rows(r, "temp_tlin, temp_cod, temp_sf, temp_sfmil", "temp_tlin, temp_cod",
                 "temp_tlin IN ('1C', '6C')"),
            (std::vector<std::string>{"1C|236540|3050.00|3000.00", "6C|236540|3050.00|0.00"}));
}

// Withholding accounts whose masks have three levels never reach the
// fourth: no section line.
TEST_F(Storeproc, TheCertificatesSectionLinesAreTheMasksFourthLevels) {
  // The two withholding accounts under 2365, padded as the chart stores them. Both need the short
  // mask: one left with 11222 would still reach its fourth level.
  const std::string cuentas = "(RPAD('236540', 20, '0'), RPAD('23654001', 20, '0'))";
  // Mask 112 gives the lengths 1, 2 and 4, so the deepest level of these accounts is 2365, the
  // third.
  root().execute(
      "UPDATE mae_puc SET puc_desc = '112' WHERE empresa = 1 AND puc_ano = 2031 AND "
      "puc_cod IN " +
      cuentas);
  const auto r = runStoreproc("SP-TRIRF", "", "2031/04/01", "2031/04/30");
  // Restored between the run and the checks, so that a failed check cannot leave the short masks
  // behind.
  root().execute(
      "UPDATE mae_puc SET puc_desc = '11222' WHERE empresa = 1 AND puc_ano = 2031 AND "
      "puc_cod IN " +
      cuentas);
  ASSERT_EQ(r.refusal, "");
  // The search covers any code under 2365, so neither the account nor one of its upper levels may
  // appear as a section line.
  EXPECT_EQ(rows(r, "temp_tlin, temp_cod", "temp_tlin, temp_cod",
                 "temp_tlin = '1C' AND temp_cod LIKE '2365%'"),
            std::vector<std::string>{});
}

TEST_F(Storeproc, EachConditionFormFiltersTheSumsNeverTheAccounts) {
  // One row per class is enough to see which sums the filter lets through; 13 is added to follow
  // the third-party lines below class 1. It contains an OR, so the query below has to keep it in
  // parentheses.
  const std::string clases = "temp_niv = 1 OR temp_cod = '13'";
  const struct {
    // A condition replaces the lines summed, never the rows: a class with no line left is expected
    // at noughts, not missing.
    const char* condicion;
    std::vector<std::string> filas;  // classes 1 to 5 and the group 13
  } casos[] = {
      {" AND mae_comprobantes.com_ctb_mov <> 'C'",
       {"1|1700.00|350.00|0.00|2050.00", "13|500.00|50.00|0.00|550.00",
        "2|1500.00|0.00|50.00|1550.00", "3|0.00|0.00|0.00|0.00", "4|200.00|0.00|300.00|500.00",
        "5|0.00|0.00|0.00|0.00"}},
      {" AND movctb_det_ANOX.lmov_suc = '01'",
       {"1|0.00|300.00|0.00|300.00", "13|0.00|0.00|0.00|0.00", "2|0.00|0.00|0.00|0.00",
        "3|0.00|0.00|0.00|0.00", "4|0.00|0.00|300.00|300.00", "5|0.00|0.00|0.00|0.00"}},
      {" AND lmov_cen = 'A1'",
       {"1|0.00|300.00|0.00|300.00", "13|0.00|0.00|0.00|0.00", "2|0.00|0.00|0.00|0.00",
        "3|0.00|0.00|0.00|0.00", "4|0.00|0.00|0.00|0.00", "5|0.00|0.00|0.00|0.00"}},
      // P1's one line is of the missing type: it counts nowhere.
      {" and lmov_proy = 'P1'",
       {"1|0.00|0.00|0.00|0.00", "13|0.00|0.00|0.00|0.00", "2|0.00|0.00|0.00|0.00",
        "3|0.00|0.00|0.00|0.00", "4|0.00|0.00|0.00|0.00", "5|0.00|0.00|0.00|0.00"}},
      {" AND lmov_ter = 901",
       {"1|0.00|50.00|0.00|50.00", "13|0.00|50.00|0.00|50.00", "2|0.00|0.00|50.00|50.00",
        "3|0.00|0.00|0.00|0.00", "4|0.00|0.00|0.00|0.00", "5|0.00|0.00|0.00|0.00"}},
      {" AND ( lmov_ter = 900 or lmov_ter = 901 )",
       {"1|500.00|50.00|0.00|550.00", "13|500.00|50.00|0.00|550.00", "2|0.00|0.00|50.00|50.00",
        "3|0.00|0.00|0.00|0.00", "4|0.00|0.00|0.00|0.00", "5|0.00|0.00|0.00|0.00"}},
      {" AND lmov_ter in (900)",
       {"1|500.00|0.00|0.00|500.00", "13|500.00|0.00|0.00|500.00", "2|0.00|0.00|0.00|0.00",
        "3|0.00|0.00|0.00|0.00", "4|0.00|0.00|0.00|0.00", "5|0.00|0.00|0.00|0.00"}},
  };
  for (const auto& c : casos) {
    const auto r = runStoreproc("SP-BALPRU", c.condicion);
    ASSERT_EQ(r.refusal, "") << c.condicion;
    std::vector<std::string> filas;
    // The runs of earlier cases are still in rep_balpru, so the query is tied to this run's key.
    // Without the parentheses round the class filter, its OR would also let in row 13 of those
    // other runs.
    data::Recordset rs(root(),
                       "SELECT CONCAT_WS('|', " + kSumas +
                           ") AS fila FROM rep_balpru WHERE corrida = ? AND (" + clases +
                           ") ORDER BY temp_cod",
                       {records::Text<50>(r.clave).trimmed()});
    for (; !rs.eof(); rs.moveNext()) filas.push_back(rs["fila"].str());
    EXPECT_EQ(filas, c.filas) << c.condicion;
    // Every account of the chart keeps its rows whatever the filter.
    EXPECT_EQ(rows(r, "temp_cod", "temp_cod").size(), 22u) << c.condicion;
  }
}

// Two outcomes are told apart. Another database kind or an unknown code runs nothing and gives no
// message; a known code with a bad condition or date gives its message. Kind and code are compared
// exactly: lower case, a leading blank, an extra letter or a shortened code such as SP-BALPRU-TE
// do not match.
TEST_F(Storeproc, RunsNothingForAnotherKindCodeConditionOrDate) {
  const struct {
    const char* tipo;
    const char* codigo;
    const char* condicion;
    const char* desde;
    const char* hasta;
    // Empty where the call is passed over without a message, otherwise the text shown to the user.
    // Dates must exist in the calendar and use slashes: February 30, April 31, dashes and a blank
    // date mask are refused.
    const char* refusal;
  } casos[] = {
      {"mysql", "SP-BALPRU", "", kDesde, kHasta, ""},
      {" MYSQL", "SP-BALPRU", "", kDesde, kHasta, ""},
      {"MYSQLX", "SP-BALPRU", "", kDesde, kHasta, ""},
      {"", "SP-BALPRU", "", kDesde, kHasta, ""},
      {"MYSQL", "sp-balpru", "", kDesde, kHasta, ""},
      {"MYSQL", " SP-BALPRU", "", kDesde, kHasta, ""},
      {"MYSQL", "SP-BALPRUX", "", kDesde, kHasta, ""},
      {"MYSQL", "", "", kDesde, kHasta, ""},
      {"MYSQL", "SP-BALPRU", " AND 1 = 1", kDesde, kHasta, kCondicionNoValida},
      {"MYSQL", "SP-BALPRU", " AND lmov_suc = '01' OR lmov_suc <> '01'", kDesde, kHasta,
       kCondicionNoValida},
      {"MYSQL", "SP-BALPRU", "", "2031/02/30", kHasta, kFechaNoValida},
      {"MYSQL", "SP-BALPRU", "", kDesde, "2031-03-31", kFechaNoValida},
      {"MYSQL", "SP-BALPRU-TE", "", kDesde, kHasta, ""},
      {"MYSQL", "SP-GYP-", "", kDesde, kHasta, ""},
      {"MYSQL", "sp-trirf", "", kDesde, kHasta, ""},
      {"MYSQL", "SP-GYP", " AND lmov_cta = '4135'", kDesde, kHasta, kCondicionNoValida},
      {"MYSQL", "SP-TRIRF", " OR 1 = 1", kDesde, kHasta, kCondicionNoValida},
      {"MYSQL", "SP-BALPRU-TER", "", kDesde, "2031/04/31", kFechaNoValida},
      {"MYSQL", "SP-BALPRU", "", "    /  /  ", kHasta, kFechaNoValida},
  };
  for (const auto& c : casos) {
    const auto r = runStoreproc(c.codigo, c.condicion, c.desde, c.hasta, "ADMIN", "", c.tipo);
    EXPECT_EQ(r.refusal, c.refusal) << c.tipo << "/" << c.codigo << "/" << c.condicion;
    // An empty refusal is also what a good run gives, so the blank table and key are what tells a
    // caller that nothing ran. They keep their width of 50.
    EXPECT_EQ(r.tabla, std::string(50, ' '));
    EXPECT_EQ(r.clave, std::string(50, ' '));
  }
  // A refusal comes before the run is entered: neither rep_corridas nor the report tables may have
  // gained a row.
  for (const char* t : {"rep_corridas", "rep_balpru", "rep_balpru_ter", "rep_gyp", "rep_trirf"})
    EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + t), 0) << t;
}

// Runs 0 and 2 are the same request, made at the same time by the same user. Their rows must be
// equal and their keys different; a key made from user and code would mix them. Runs 1 and 3 have
// filters, so rows leaking from one run into another would change their figures.
TEST_F(Storeproc, TwoRunsOfOneUserAtOnceKeepTheirOwnRows) {
  std::vector<std::future<Corrida>> corridas;
  // std::launch::async makes the runs start on threads of their own; with the default policy they
  // might wait for get() and go one after another. The condition is captured by value because the
  // loop variable has moved on when the thread reads it.
  for (const char* condicion : {"", " AND lmov_suc = '01'", "", " AND lmov_ter = 901"})
    corridas.push_back(std::async(
        std::launch::async, [this, condicion] { return runStoreproc("SP-BALPRU", condicion); }));
  std::vector<Corrida> r;
  // get() waits for the run and throws again here whatever it threw on its thread, so a database
  // error fails the test.
  for (auto& f : corridas) r.push_back(f.get());
  for (const auto& x : r) ASSERT_EQ(x.refusal, "");
  EXPECT_NE(r[0].clave, r[2].clave);
  EXPECT_EQ(rows(r[0], kSumas, "temp_cod"), rows(r[2], kSumas, "temp_cod"));
  EXPECT_EQ(rows(r[1], kSumas, "temp_cod")[0], "1|0.00|300.00|0.00|300.00");
  EXPECT_EQ(rows(r[3], kSumas, "temp_cod")[0], "1|0.00|50.00|0.00|50.00");
  // Nothing was deleted, so the four runs are still registered, under the fixture's default user.
  EXPECT_EQ(count("SELECT COUNT(*) FROM rep_corridas WHERE usuario = 'ADMIN'"), 4);
}

// The trigger lets the rows before 2365 in and fails on that one, which leaves a run half written.
// The error must reach the caller, and the rows already inserted, the work rows and the entry in
// rep_corridas must be gone.
TEST_F(Storeproc, AFailureInTheMiddleOfARunLeavesNoRows) {
  root().execute(
      "CREATE TRIGGER prueba_falla BEFORE INSERT ON rep_balpru FOR EACH ROW "
      "IF NEW.temp_cod = '2365' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; END IF");
  EXPECT_THROW(runStoreproc("SP-BALPRU"), data::DbError);
  // Dropped before the checks, since a trigger left on the table would make the later runs fail.
  root().execute("DROP TRIGGER prueba_falla");
  for (const char* t : {"rep_corridas", "rep_balpru", "rep_cuentas", "rep_niveles"})
    EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + t), 0) << t;
}

// The same failure for the other four codes. In SP-BALGEN and SP-TRIRF the refused row is the last
// in the report's order, so nearly the whole report has been written when the error comes.
TEST_F(Storeproc, AFailureInTheMiddleOfEachCodesRunLeavesNoRows) {
  const struct {
    const char* codigo;
    const char* tabla;
    const char* fila;  // the row whose insert fails
  } casos[] = {
      {"SP-BALPRU-TER", "rep_balpru_ter", "NEW.temp_ter = 902"},
      {"SP-GYP", "rep_gyp", "NEW.temp_cod = '5305'"},
      {"SP-BALGEN", "rep_balgen", "NEW.temp_cod = '2Y3'"},
      {"SP-TRIRF", "rep_trirf", "NEW.temp_tlin = '9T'"},
  };
  for (const auto& c : casos) {
    // The table and the condition are joined into the text because a trigger's definition takes no
    // parameters for them; both come from the list above.
    root().execute(std::string("CREATE TRIGGER prueba_falla BEFORE INSERT ON ") + c.tabla +
                   " FOR EACH ROW IF " + c.fila +
                   " THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; END IF");
    EXPECT_THROW(runStoreproc(c.codigo, "", kDesde, "2031/04/30"), data::DbError) << c.codigo;
    root().execute("DROP TRIGGER prueba_falla");
    // The case's own table is checked together with the work tables that the codes share, so a
    // leftover in any of them shows.
    for (const char* t : {"rep_corridas", c.tabla, "rep_cuentas", "rep_cuentas_ter", "rep_niveles"})
      EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + t), 0) << c.codigo << " " << t;
  }
}

// Five codes run at once through one ordinary user's connection text. This puts several builders
// on the shared work tables together and shows that the user's rights are enough to build, read
// and delete.
TEST_F(Storeproc, AnOrdinaryUsersSessionRunsEachCodeAtOnceAndDeletesItsRuns) {
  signIn(uniqueId("rep"), "U");
  // Taken after signIn, so it is the text of the new user's session and not the administrator's.
  // It is declared before the futures: if an ASSERT leaves the test early, they wait for their
  // threads while this text still exists.
  const std::string conexion = conexionAdo().texto.trimmed();
  const struct {
    const char* codigo;
    // The blank code of the certificate's first line gives two bars in a row, "1A||0.00":
    // CONCAT_WS skips a NULL but keeps an empty text.
    const char* primera;  // the first row in the table's key order
  } casos[] = {
      {"SP-BALPRU", "1|-3234.01"},   {"SP-BALPRU-TER", "1|-1|-3234.01"}, {"SP-GYP", "2|5|10000.00"},
      {"SP-BALGEN", "1|1|-3234.01"}, {"SP-TRIRF", "1A||0.00"},
  };
  // The last column is the figure and those before it are the table's key; the query below relies
  // on that to build its ORDER BY.
  const std::map<std::string, std::string> columnas = {
      {"SP-BALPRU", "temp_cod, temp_sf"},
      {"SP-BALPRU-TER", "temp_cod, temp_ter, temp_sf"},
      {"SP-GYP", "temp_grupogyp, temp_cod, temp_sf"},
      {"SP-BALGEN", "temp_grupo, temp_cod, temp_sf"},
      {"SP-TRIRF", "temp_tlin, temp_cod, temp_sf"}};
  std::vector<std::future<Corrida>> corridas;
  // The code is copied into the lambda, since the loop's reference is gone when the thread runs.
  // The user and the connection text are given so that the run belongs to the ordinary user.
  for (const auto& c : casos)
    corridas.push_back(std::async(std::launch::async, [&, codigo = c.codigo] {
      return runStoreproc(codigo, "", "2031/04/01", "2031/04/30", uniqueId("rep"), conexion);
    }));
  data::Connection sesion(conexion);
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    const Corrida r = corridas[i].get();
    ASSERT_EQ(r.refusal, "") << casos[i].codigo;
    const std::string tabla = records::Text<50>(r.tabla).trimmed();
    const std::string clave = records::Text<50>(r.clave).trimmed();
    // The order is the column list cut at its last comma: "temp_cod, temp_ter, temp_sf" becomes
    // "temp_cod, temp_ter". Its first row is then the one listed in the case.
    data::Recordset rs(
        sesion,
        "SELECT CONCAT_WS('|', " + columnas.at(casos[i].codigo) + ") AS fila FROM " + tabla +
            " WHERE corrida = ? ORDER BY " +
            columnas.at(casos[i].codigo).substr(0, columnas.at(casos[i].codigo).rfind(',')),
        {clave});
    ASSERT_FALSE(rs.eof()) << casos[i].codigo;
    EXPECT_EQ(rs["fila"].str(), casos[i].primera) << casos[i].codigo;
    borrarCorrida(sesion, tabla, clave);
    // The runs still in progress write to other tables, so this one must be empty once its single
    // run is deleted.
    EXPECT_EQ(count("SELECT COUNT(*) FROM " + tabla), 0) << casos[i].codigo;
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM rep_corridas"), 0);
}

// Three runs are planted: one of the user older than a day, one of the user from two hours ago and
// an old one of somebody else. A new run removes the first and leaves the others.
TEST_F(Storeproc, ARunRemovesItsUsersRunsOlderThanADay) {
  for (const auto& [usuario, horas] : {std::pair{"ADMIN", 25}, {"ADMIN", 2}, {"OTRO", 48}}) {
    root().execute(
        "INSERT INTO rep_corridas (usuario, codigo, inicio) "
        "VALUES (?, 'SP-BALPRU', NOW() - INTERVAL ? HOUR)",
        {usuario, horas});
    // LAST_INSERT_ID() belongs to the connection, so this insert must follow the one above on the
    // same root() connection to get that run's key.
    root().execute("INSERT INTO rep_balpru (corrida, temp_cod) VALUES (LAST_INSERT_ID(), '1')");
  }
  const auto r = runStoreproc("SP-BALPRU");
  ASSERT_EQ(r.refusal, "");
  EXPECT_EQ(count("SELECT COUNT(*) FROM rep_corridas"), 3);  // the 2-hour one, OTRO's, the new
  // With the total of three this settles which run went: the user has none older than a day, so
  // the removed one is the 25-hour one.
  EXPECT_EQ(count("SELECT COUNT(*) FROM rep_corridas WHERE usuario = 'ADMIN' AND inicio < "
                  "NOW() - INTERVAL 1 DAY"),
            0);
  // Looks for report rows whose run no longer exists: removing an old run has to take its rows
  // with it.
  EXPECT_EQ(count("SELECT COUNT(*) FROM rep_balpru r LEFT JOIN rep_corridas c USING (corrida) "
                  "WHERE c.corrida IS NULL"),
            0);
}

// The same figures as the administrator's run, this time with the rights of an ordinary user, who
// also deletes the run. The last check shows the limit of those rights: creating a table directly
// is refused.
TEST_F(Storeproc, AnOrdinaryUsersSessionRunsAndDeletesItsRun) {
  signIn(uniqueId("rep"), "U");
  const auto r =
      runStoreproc("SP-BALPRU", "", kDesde, kHasta, uniqueId("rep"), conexionAdo().texto.trimmed());
  ASSERT_EQ(r.refusal, "");
  EXPECT_EQ(rows(r, kSumas, "temp_cod").front(), "1|1700.00|350.00|0.00|2050.00");
  // A second connection with the same user's text: the run belongs to the account, not to the
  // connection that built it.
  data::Connection c(conexionAdo().texto.trimmed());
  borrarCorrida(c, records::Text<50>(r.tabla).trimmed(), records::Text<50>(r.clave).trimmed());
  EXPECT_EQ(count("SELECT COUNT(*) FROM rep_balpru"), 0);
  // The routines are the session's only way to the work tables' structure.
  EXPECT_THROW(c.execute("CREATE TABLE tb_intento (a INT PRIMARY KEY)"), data::DbError);
}

// A run is its account's: another user's session may neither delete, change
// nor add to its rows, nor take a run in its name; its own session removes
// it.
TEST_F(Storeproc, AnotherUsersSessionLeavesARunAlone) {
  // conexionAdo() follows the latest signIn, so each user's connection text is kept before the
  // next one signs in. The owner signs in last and the run is built with the owner's text.
  const std::string otra = uniqueId("rep2");
  signIn(otra, "U");
  const std::string deOtra = conexionAdo().texto.trimmed();
  const std::string duena = uniqueId("rep1");
  signIn(duena, "U");
  const std::string deDuena = conexionAdo().texto.trimmed();
  const auto r = runStoreproc("SP-BALPRU", "", kDesde, kHasta, duena, deDuena);
  ASSERT_EQ(r.refusal, "");
  const std::string tabla = records::Text<50>(r.tabla).trimmed();
  const std::string clave = records::Text<50>(r.clave).trimmed();
  // The row count before the other user's attempts. It is compared again afterwards, so a
  // statement that changed something and then failed would show.
  const long long filas = count("SELECT COUNT(*) FROM rep_balpru");
  ASSERT_GT(filas, 0);

  // A row of the run in the trial balance by third party's table too: its
  // checks are the same.
  data::Connection propia(deDuena);
  // The owner may add to the run, which gives the attempts on rep_balpru_ter a row to hit. It is
  // removed by hand at the end because borrarCorrida is called for rep_balpru.
  propia.execute("INSERT INTO rep_balpru_ter (corrida, temp_cod, temp_ter) VALUES (?, '9', 1)",
                 {clave});
  data::Connection ajena(deOtra);
  // Deletes, updates and inserts on the two report tables and on rep_corridas, one of them a
  // DELETE with no WHERE. The key is joined in unquoted, which works because it is digits only.
  for (const std::string& sql :
       {std::string("DELETE FROM rep_balpru WHERE corrida = ") + clave,
        std::string("DELETE FROM rep_balpru"),
        std::string("UPDATE rep_balpru SET temp_sf = 0 WHERE corrida = ") + clave,
        std::string("INSERT INTO rep_balpru (corrida, temp_cod) VALUES (") + clave + ", '9')",
        std::string("DELETE FROM rep_balpru_ter WHERE corrida = ") + clave,
        std::string("INSERT INTO rep_balpru_ter (corrida, temp_cod, temp_ter) VALUES (") + clave +
            ", '8', 1)",
        std::string("DELETE FROM rep_corridas WHERE corrida = ") + clave,
        std::string("UPDATE rep_corridas SET cuenta = 'x' WHERE corrida = ") + clave}) {
    // A try block instead of EXPECT_THROW, because the message matters: a missing right or a
    // syntax error would also throw a DbError without showing that the ownership check answered.
    try {
      ajena.execute(sql);
      // Reached only when the statement went through; names it and lets the loop go on with the
      // rest.
      ADD_FAILURE() << "taken: " << sql;
    } catch (const data::DbError& e) {
      EXPECT_NE(std::string(e.what()).find("El informe en curso es de otro usuario"),
                std::string::npos)
          << sql << ": " << e.what();
    }
  }
  // The builder's own deletion is held to the same rule, so it throws for a run of another
  // account.
  EXPECT_THROW(borrarCorrida(ajena, tabla, clave), data::DbError);
  EXPECT_EQ(count("SELECT COUNT(*) FROM rep_balpru"), filas);
  EXPECT_EQ(count("SELECT COUNT(*) FROM rep_balpru_ter"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM rep_corridas"), 1);

  // A run taken in another's name is the session's own account's.
  ajena.execute(
      "INSERT INTO rep_corridas (usuario, cuenta, codigo, inicio) VALUES (?, ?, 'SP-BALPRU', "
      "NOW())",
      {duena, duena});
  // The insert asked for the owner's account, but the stored one is that of the session, in lower
  // case. A name given by the client therefore does not decide whose run it is.
  EXPECT_EQ(count("SELECT COUNT(*) FROM rep_corridas WHERE cuenta = LOWER('" + otra + "')"), 1);
  // Removed by its own account, which also shows that the session may delete what is its own, and
  // leaves just the owner's run for the last counts.
  ajena.execute("DELETE FROM rep_corridas WHERE cuenta = LOWER(?)", {otra});

  propia.execute("DELETE FROM rep_balpru_ter WHERE corrida = ?", {clave});
  // The owner's session can still delete the run after the refused attempts, and the three tables
  // end empty.
  borrarCorrida(propia, tabla, clave);
  EXPECT_EQ(count("SELECT COUNT(*) FROM rep_balpru"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM rep_balpru_ter"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM rep_corridas"), 0);
}

// The least a report procedure needs of a panel: a name and a connection to the test database.
class PanelBuilder : public PanelInformes {
 public:
  PanelBuilder() : PanelInformes("PANELBUILDER") {}
  data::Connection& conexion() override { return conexion_; }
  // Does nothing, so a failure reported to the panel opens no message during the test.
  void reportarFallo(const data::DbError&) override {}
  // Created closed; the test opens it before the procedure runs. It is public so that the test can
  // reach it.
  data::Connection conexion_;
};

// A balance sheet as its report will be: the builder called by name from a
// registered report procedure, the rows to level 3 in the key's order,
// labelled by class into the report's data file, the run deleted after.
TEST_F(Storeproc, AReportProcedureWritesTheBalanceSheetThroughTheDataFile) {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // directory.
  const auto carpeta =
      std::filesystem::temp_directory_path() / ("teskal-builder-" + std::to_string(getpid()));
  // Clears what a broken earlier run with the same id may have left, as the test counts the files
  // at the end.
  std::filesystem::remove_all(carpeta);
  std::filesystem::create_directories(carpeta);
  const auto ruta = carpeta / "balance.kwd";
  // The procedure keeps a reference to the local path, so it must be taken out of the registry
  // before the test ends. An ASSERT inside it returns from the procedure, not from the test.
  registrarReporte("REPORTE-PRUEBA-BALGEN", [&](PanelInformes& p) {
    const auto x = runStoreproc("SP-BALGEN", "", "2031/01/01", kHasta);
    const std::string tabla = records::Text<50>(x.tabla).trimmed();
    const std::string clave = records::Text<50>(x.clave).trimmed();
    common::ArchivoDatosReporte kwd;
    std::string error;
    ASSERT_TRUE(kwd.crear(ruta, {.ancho = 120}, error)) << error;
    // Levels to 3 drop the auxiliaries of level 4, such as 110505, and keep the 2Y3 total, whose
    // level is 0. The rows are read through the panel's connection, not the one that built them:
    // the run must be visible to other sessions.
    data::Recordset rs(p.conexion(),
                       "SELECT temp_grupo, temp_cod, temp_nom, temp_sf FROM " + tabla +
                           " WHERE corrida = ? AND temp_niv <= 3 ORDER BY temp_grupo, temp_cod",
                       {clave});
    for (; !rs.eof(); rs.moveNext()) {
      const std::string g = rs["temp_grupo"].str();
      // The group chooses the record's label. Groups 1 to 3 are the classes and what is left is
      // group 4, the total of liabilities and equity.
      kwd.registro(g == "1"   ? "activo"
                   : g == "2" ? "pasivo"
                   : g == "3" ? "patrimonio"
                              : "totpaspat",
                   {rs["temp_cod"].str(), rs["temp_nom"].str(), rs["temp_sf"].str()});
    }
    // The file is closed, and its errors known, before the run's rows are deleted.
    ASSERT_TRUE(kwd.cerrar(error)) << error;
    borrarCorrida(p.conexion(), tabla, clave);
  });
  forms::headless::Headless h;
  // Made after the headless forms object and therefore destroyed before it.
  auto panel = std::make_shared<PanelBuilder>();
  panel->conexion_.open(connectionText());
  (*reporteRegistrado("REPORTE-PRUEBA-BALGEN"))(*panel);
  // Taken out here, while the path the procedure refers to still exists.
  olvidarReporte("REPORTE-PRUEBA-BALGEN");

  std::vector<std::string> lineas;
  std::ifstream in(ruta);
  // Trailing blanks and carriage returns are cut, so the comparison does not depend on padding or
  // line ends. For a blank line find_last_not_of gives npos, and npos + 1 is 0, which leaves an
  // empty text.
  for (std::string l; std::getline(in, l);)
    lineas.push_back(l.substr(0, l.find_last_not_of(" \r") + 1));
  // A record is its label and fields between bars. A blank name keeps its place, as in account 13,
  // so the figure stays in the third field.
  EXPECT_EQ(lineas, (std::vector<std::string>{
                        "|activo|1|ACTIVO|2050.00|",
                        "|activo|11|DISPONIBLE|1500.00|",
                        "|activo|1105|CAJA|1500.00|",
                        "|activo|13||550.00|",
                        "|activo|1305|CLIENTES|550.00|",
                        "|pasivo|2|PASIVO|1550.00|",
                        "|pasivo|23|CUENTAS POR PAGAR|1550.00|",
                        "|pasivo|2365|RETENCION EN LA FUENTE|1550.00|",
                        "|patrimonio|3|PATRIMONIO|460.00|",
                        "|patrimonio|36|RESULTADOS DEL EJERCICIO|460.00|",
                        "|patrimonio|3600|UTILIDAD O PERDIDA DEL PERIODO|-40.00|",
                        "|patrimonio|3605|UTILIDAD DEL EJERCICIO|500.00|",
                        "|totpaspat|2Y3|TOTAL PASIVO MAS PATRIMONIO|2010.00|",
                    }));
  // The procedure deleted its own run, so neither the run's entry nor its rows outlive the report.
  EXPECT_EQ(count("SELECT COUNT(*) FROM rep_corridas"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM rep_balgen"), 0);
  // The data file is the only file of the run.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(carpeta),
                          std::filesystem::directory_iterator()),
            1);
  // On a system where the backslash is an ordinary character this is a plain file name in the
  // working directory, so the directory count above would not notice it.
  EXPECT_FALSE(std::filesystem::exists("C:\\TEMP\\sSQL.TXT"));
  std::filesystem::remove_all(carpeta);
}

}  // namespace
}  // namespace teskal::reporting::testing
