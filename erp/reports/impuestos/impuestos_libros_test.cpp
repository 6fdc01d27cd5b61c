// The journal books and the folio sheets: the period cut into whole months
// and partial ones, both books against golden copies, their totals equal to
// each other and to the trial balance's period sums whatever the cut, and
// the folio ranges with their edges and refusal.
#include <algorithm>

#include "common/text/text_routines.h"
#include "erp/reports/impuestos/impuestos_fixture.h"
#include "platform/records/mask.h"
#include "reporting/balance_niveles.h"

namespace teskal::erp::reports::testing {
namespace {

// Checks the journal books and the folio sheets, from the cut of the period to the records
// written. tramosDiario() is tested alone first: it splits a range into whole months and up to two
// partial stretches. LibrosTest then runs both books and compares their totals with each other and
// with recuento(), which adds up the voucher lines with a query of its own, so a stretch lost or
// counted twice shows as a difference. FoliosTest types a code and two numbers and reads back one
// sheet record for each number, then tries an empty range and numbers too large.
TEST(TramosDiario, WholeMonthsFromTheTotalsAndPartialOnesFromTheLines) {
  using P = std::optional<std::pair<std::string, std::string>>;
  // `m1` to `m2` are the whole months, `l1` and `l2` the partial stretches before and after them.
  // From 5 February to 10 April gives months 3 to 3, `l1` from 5 to 28 February and `l2` from 1 to
  // 10 April. Without a whole month the pair is 1 and 0, which holds nothing, and days within a
  // single month go in `l1` alone.
  struct Caso {
    const char* desde;
    const char* hasta;
    int m1, m2;
    P l1, l2;
  } casos[] = {
      {"2025/01/01", "2025/03/31", 1, 3, {}, {}},
      {"2025/03/01", "2025/03/31", 3, 3, {}, {}},
      {"2025/03/05", "2025/03/20", 1, 0, P{{"2025-03-05", "2025-03-20"}}, {}},
      {"2025/02/05", "2025/03/31", 3, 3, P{{"2025-02-05", "2025-02-28"}}, {}},
      {"2025/02/01", "2025/04/10", 2, 3, {}, P{{"2025-04-01", "2025-04-10"}}},
      {"2025/02/05", "2025/04/10", 3, 3, P{{"2025-02-05", "2025-02-28"}},
       P{{"2025-04-01", "2025-04-10"}}},
      {"2025/02/05", "2025/03/10", 1, 0, P{{"2025-02-05", "2025-02-28"}},
       P{{"2025-03-01", "2025-03-10"}}},
      // Past the year's end: only the from-date's year.
      {"2025/12/01", "2026/01/31", 12, 12, {}, {}},
      // A start after the end reads nothing.
      {"2025/03/31", "2025/03/01", 1, 0, {}, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.desde) + " " + c.hasta);
    // The dates go in with slashes and the stretches come out with hyphens.
    const auto t = tramosDiario(c.desde, c.hasta);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->anio, 2025);
    EXPECT_EQ(t->mesDesde, c.m1);
    EXPECT_EQ(t->mesHasta, c.m2);
    EXPECT_EQ(t->lineas1, c.l1);
    EXPECT_EQ(t->lineas2, c.l2);
  }
  // 30 February is no date: the answer is empty, not a range moved to a nearby day.
  EXPECT_FALSE(tramosDiario("2025/02/30", "2025/03/31"));
}

class LibrosTest : public ImpuestosBase {
 protected:
  // The period's debits and credits recounted from the lines: active
  // vouchers of the from-date's year whose type the company has and is not
  // of opening balances, each (type, account) sum taken without its sign.
  std::pair<Decimal, Decimal> recuento(const char* desde, const char* hasta) {
    // The inner query sums by type and account and the outer one drops the signs, so amounts of
    // opposite sign within a pair offset each other: -80 and 100 count as 20. The upper date stops
    // at 31 December because only the tables of 2025 are read; LEAST can compare the dates as text
    // since they run year, month, day. IFNULL gives 0 when no line matches.
    data::Recordset rs(
        root(),
        "SELECT IFNULL(SUM(ABS(deb)), 0) AS d, IFNULL(SUM(ABS(cre)), 0) AS c FROM ("
        "SELECT SUM(d.lmov_debito) AS deb, SUM(d.lmov_credito) AS cre "
        "FROM movctb_cab_2025 k JOIN movctb_det_2025 d ON d.mov_id = k.id "
        "JOIN mae_comprobantes m ON m.empresa = k.empresa AND m.com_cod = k.mov_tipo "
        "WHERE k.empresa = ? AND k.mov_estado = 'Activo' AND m.com_ctb_mov <> 'S' "
        "AND k.mov_fec BETWEEN REPLACE(?, '/', '-') AND LEAST(REPLACE(?, '/', '-'), "
        "'2025-12-31') GROUP BY k.mov_tipo, d.lmov_cta) x",
        {kEmpresa, desde, hasta});
    return {rs["d"].decimal(), rs["c"].decimal()};
  }
  static std::string totalDiario(const std::vector<std::string>& l) {
    // A file without a total record gives an empty text, so a comparison with a real total fails
    // instead of reading past the end.
    const auto i = std::find_if(
        l.begin(), l.end(), [](const std::string& x) { return x.rfind("|totdiario|", 0) == 0; });
    return i == l.end() ? "" : *i;
  }
};

TEST_F(LibrosTest, TheTwoBooksAgainstTheirGoldenCopies) {
  std::vector<std::string> totales;
  for (const auto& [titulo, dorado, plantilla] :
       {std::tuple{"Libro Diario por Comprobante", "ctbofidiacom.kwd", "CTBOFIDIACOM"},
        {"Libro Diario por Cuenta", "ctbofidiacta.kwd", "CTBOFIDIACTA"}}) {
    SCOPED_TRACE(titulo);
    panel(titulo, "2025/01/01", "2025/03/31");
    generar();
    const auto l = compararConDorado(dorado);
    ASSERT_GT(l.size(), 5u);
    EXPECT_EQ(l[0], std::string("TEMPLATE=REPORTES\\") + plantilla + ".KWX");
    EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2025/01/01|2025/03/31|");
    EXPECT_EQ(l[2], "|NITEMPRESA|         900,123,456-7|");
    // Opening types out, the type the company lacks out, annulled vouchers out.
    const auto hay = [&](const std::string& inicio) {
      return std::any_of(l.begin(), l.end(),
                         [&](const std::string& x) { return x.rfind(inicio, 0) == 0; });
    };
    // The book by voucher shows a type in a |comprobante| record and the book by account at the
    // start of a |detalle| one, so the same exclusions are looked for in different places.
    // `plantilla` is a plain pointer; the std::string makes this a comparison of the text.
    if (plantilla == std::string("CTBOFIDIACOM")) {
      EXPECT_FALSE(hay("|comprobante|SI"));
      EXPECT_FALSE(hay("|comprobante|ZZ"));
      EXPECT_TRUE(hay("|comprobante|CI   |CI"));
    } else {
      EXPECT_FALSE(hay("|detalle|ZZ"));
      EXPECT_FALSE(hay("|detalle|SI"));
    }
    totales.push_back(totalDiario(l));
  }
  ASSERT_EQ(totales.size(), 2u);
  // The whole records are compared, so the two books must agree in the edited figures as well as
  // in the sums.
  EXPECT_EQ(totales[0], totales[1]);
}

TEST_F(LibrosTest, BothBooksEqualARecountOfTheLinesWhateverTheCut) {
  // The cuts are three whole months, a partial stretch at each end, a few days of one month, one
  // whole month, and a range into 2026, where recuento() stops at the year's end.
  for (const auto& [desde, hasta] : {std::pair{"2025/01/01", "2025/03/31"},
                                     {"2025/02/05", "2025/03/20"},
                                     {"2025/03/05", "2025/03/10"},
                                     {"2025/02/01", "2025/02/28"},
                                     {"2025/03/31", "2026/01/15"}}) {
    SCOPED_TRACE(std::string(desde) + " " + hasta);
    const auto [d, c] = recuento(desde, hasta);
    // Built from the recount, which reads voucher lines only: a book that took a whole month from
    // totals out of step with its lines would differ here.
    const std::string esperado = "|totdiario|" + sumaEstado(d) + "|" + sumaEstado(c) + "|";
    std::vector<std::string> totales;
    for (const char* titulo : {"Libro Diario por Comprobante", "Libro Diario por Cuenta"}) {
      panel(titulo, desde, hasta);
      totales.push_back(totalDiario(correr()));
    }
    EXPECT_EQ(totales[0], esperado);
    EXPECT_EQ(totales[1], esperado);
  }
}

TEST_F(LibrosTest, ARangeWithoutLinesStartsTheProgramWithoutAMessage) {
  // A range of no lines, a start after the end, and one of a type the
  // company lacks only.
  comprobante(kEmpresa, "ZZ", "2025-07-02", {{"110505", "10", "0"}, {"413505", "0", "10"}});
  for (const char* titulo : {"Libro Diario por Comprobante", "Libro Diario por Cuenta"}) {
    SCOPED_TRACE(titulo);
    // July does have lines, those of the ZZ voucher, so that range is empty only because the books
    // leave the type out.
    for (const auto& [desde, hasta] : {std::pair{"2025/06/01", "2025/06/30"},
                                       {"2025/03/31", "2025/03/01"},
                                       {"2025/07/01", "2025/07/31"}}) {
      SCOPED_TRACE(std::string(desde) + " " + hasta);
      panel(titulo, desde, hasta);
      // An empty tax format keeps a file with its template and title; here no data file is left,
      // and the program is started on a name with nothing behind it.
      sinRegistrosConPrograma();
    }
  }
}

TEST_F(LibrosTest, ANegativeSumCountsWithoutItsSign) {
  // A correction posted as a negative debit and credit.
  comprobante(kEmpresa, "CC", "2025-05-02", {{"110505", "-80", "0"}, {"413505", "0", "-80"}});
  panel("Libro Diario por Comprobante", "2025/05/01", "2025/05/31");
  const auto l = correr();
  // The account fills 20 characters and its name 40, here 12 and 28 blanks.
  EXPECT_NE(std::find(l.begin(), l.end(),
                      "|detalle|110505              |CAJA GENERAL" + std::string(28, ' ') + "|" +
                          monto("80.00") + "|" + monto("0.00") + "|"),
            l.end());
  EXPECT_EQ(totalDiario(l), "|totdiario|" + monto("80.00") + "|" + monto("80.00") + "|");
  // Same type and credit account as the first voucher, but another debit account, so only the
  // credits meet in one sum.
  comprobante(kEmpresa, "CC", "2025-05-03", {{"110510", "100", "0"}, {"413505", "0", "100"}});
  panel("Libro Diario por Comprobante", "2025/05/01", "2025/05/31");
  // The debits are two sums, 80 without its sign for 110505 and 100 for 110510, which make 180.
  // The credits are one sum on 413505, -80 + 100 = 20. Dropping the sign line by line would give
  // 180 on both sides.
  EXPECT_EQ(totalDiario(correr()), "|totdiario|" + monto("180.00") + "|" + monto("20.00") + "|");
}

class FoliosTest : public ImpuestosBase {};

TEST_F(FoliosTest, TheSheetsOfARange) {
  // The records before the first sheet. The check digit follows the tax id after a blank in the
  // company's record and after a hyphen in the other.
  const std::string cabeza[] = {"TEMPLATE=REPORTES\\CTBOFIFOLIO.KWX",
                                "|EMPRESA|Comercial Andina|         900,123,456 7|",
                                "|NITEMPRESA|         900,123,456-7|"};
  // The code is cut or padded to five characters, so MAYORES gives MAYOR. The number is set to the
  // right in 12, and sheet 0 shows blanks. 12.9 loses its fraction and -13 its sign, so that range
  // runs from 12 to 13.
  struct Caso {
    const char* codigo;
    const char* ini;
    const char* fin;
    std::vector<std::string> hojas;
  } casos[] = {
      {"LD",
       "7",
       "9",
       {"|HOJA|LD   |           7|", "|HOJA|LD   |           8|", "|HOJA|LD   |           9|"}},
      {"MAYORES", "5", "5", {"|HOJA|MAYOR|           5|"}},
      {"", "0", "1", {"|HOJA|     |            |", "|HOJA|     |           1|"}},
      {"X", "12.9", "-13", {"|HOJA|X    |          12|", "|HOJA|X    |          13|"}},
      {"X", "999999999", "999999999", {"|HOJA|X    |   999999999|"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.codigo) + " " + c.ini + "-" + c.fin);
    clic(*f, "Numerar Folios");
    forms::headless::type(*f, "TxtNumCod", c.codigo);
    forms::headless::type(*f, "TxtNumIni", c.ini);
    forms::headless::type(*f, "TxtNumFin", c.fin);
    const auto l = correr();
    // Both ends get a sheet: 7 to 9 gives three records after the header, 5 to 5 gives one.
    ASSERT_EQ(l.size(), 3 + c.hojas.size());
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(l[i], cabeza[i]);
    for (std::size_t i = 0; i < c.hojas.size(); ++i) EXPECT_EQ(l[3 + i], c.hojas[i]);
    EXPECT_EQ(forms::mousePointer(), 0);
  }
}

TEST_F(FoliosTest, AnEmptyRangeLeavesItsHeaderAndStartsNothing) {
  clic(*f, "Numerar Folios");
  forms::headless::type(*f, "TxtNumIni", "9");
  forms::headless::type(*f, "TxtNumFin", "7");
  // Called on the form itself, because the fixture's generar() and correr() take a message as a
  // failure.
  f->generar();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "No hay registros para mostrar en el informe");
  EXPECT_EQ(h.messages[0].title, "Teskal - Generación de Informes");
  EXPECT_EQ(h.messages[0].style, 16);
  h.messages.clear();
  EXPECT_FALSE(fs::exists(folder() / "llamada.txt"));
  EXPECT_EQ(forms::mousePointer(), 0);
  const auto kwd = archivos();
  ASSERT_EQ(kwd.size(), 1u);
  const auto l = lineas(leer(kwd[0]));
  // The header records are written before it is known that no sheet follows, so here the message
  // comes with a file left in the folder.
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\CTBOFIFOLIO.KWX");
  fs::remove(kwd[0]);
}

TEST_F(FoliosTest, ATooLongRangeWritesNothing) {
  // The size of the number is what counts, not only the length of the range: the second case asks
  // for just two sheets. 999999999, one less than the limit passed here, is accepted in the test
  // of the sheets.
  for (const auto& [ini, fin, mensaje, titulo] :
       {std::tuple{"1", "1000000000", kRangoFoliosInvalido, "Teskal - Generación de Informes"},
        {"1000000000", "1000000001", kRangoFoliosInvalido, "Teskal - Generación de Informes"}}) {
    SCOPED_TRACE(std::string(ini) + "-" + fin);
    clic(*f, "Numerar Folios");
    forms::headless::type(*f, "TxtNumIni", ini);
    forms::headless::type(*f, "TxtNumFin", fin);
    sinArchivo(mensaje, titulo, 16);
  }
}

}  // namespace
}  // namespace teskal::erp::reports::testing
