// The withholding certificates and their settlement: each kind's accounts
// by the account's withholding kind (VAT and ICA also outside 2367/2368),
// the third parties' filter, the data files against golden copies, the
// messages; and, on a stand-in routine, the walk's edges (rates, a zero total
// in words, a party met twice, a name that changes, "Revisar Bases").
#include <algorithm>

#include "common/text/convnum.h"
#include "common/text/text_routines.h"
#include "erp/reports/impuestos/impuestos_fixture.h"
#include "platform/records/mask.h"

namespace teskal::erp::reports::testing {
namespace {

// Both pictures have a fixed width: the rate takes 8 characters with three decimals, and the mark
// takes 20 whether shown or blank. The mark goes by the size of the difference, whatever its sign:
// 999.99 passes and 1000.00 is marked.
TEST(PicturesCertificado, RateAndReviewMark) {
  EXPECT_EQ(tasaCertificado(Decimal(11)), "  11.000");
  EXPECT_EQ(tasaCertificado(Decimal()), "   0.000");
  EXPECT_EQ(tasaCertificado(Decimal::fromString("0.966")), "   0.966");
  for (const auto& [d, marca] : {std::pair{"999.99", false},
                                 {"-999.99", false},
                                 {"0", false},
                                 {"1000.00", true},
                                 {"-1000.00", true},
                                 {"25000", true}}) {
    SCOPED_TRACE(d);
    EXPECT_EQ(revisarBases(Decimal::fromString(d)),
              marca ? "Revisar Bases       " : std::string(20, ' '));
  }
}

class CertificadosTest : public ImpuestosBase {
 protected:
  // The third parties' box is typed even when the list is empty, so a filter from an earlier case
  // does not carry over. An empty kind leaves the combo untouched, which is how the missing-kind
  // message is reached. DTPicker3 is the date printed on the certificate's total line.
  void certificado(const char* titulo, const char* tipo, const char* terceros = "") {
    panel(titulo, "2025/03/01", "2025/03/31");
    if (*tipo) elegir("CboTipCer", tipo);
    forms::headless::type(*f, "TxtTer", terceros);
    forms::headless::pickDate(*f, "DTPicker3", "2025/04/15");
  }
  // Third party and account of every line, in order.
  static std::vector<std::string> lineas(const std::vector<std::string>& l) {
    // An account line does not name its third party, so the last party line read is remembered and
    // joined to it. The offsets 9 and 8 are the lengths of the two line tags, and each field is 20
    // wide.
    std::vector<std::string> r;
    std::string tercero;
    for (const std::string& x : l) {
      if (x.rfind("|tercero|", 0) == 0) tercero = common::sinBlancosFinales(x.substr(9, 20));
      if (x.rfind("|cuenta|", 0) == 0)
        r.push_back(common::sinBlancosFinales(tercero) + " " +
                    common::sinBlancosFinales(x.substr(8, 20)));
    }
    // The id is right-aligned in its field, so its leading blanks go: 17 blanks and 900 become
    // "900 236540".
    for (std::string& s : r) s.erase(0, s.find_first_not_of(' '));
    return r;
  }
};

TEST_F(CertificadosTest, EachKindReadsItsOwnAccounts) {
  // 900 shows 236540 twice, for the withholding and its reversal, as lines are not netted. 236570,
  // 236595 and 236596 share the 2365 prefix with 236540 but stay out of Renta, because the
  // account's tax kind decides and not its code.
  const std::pair<const char*, std::vector<std::string>> casos[] = {
      {"Renta", {"900 236540", "900 236540", "902 236540", "903 236540"}},
      {"IVA", {"900 236701", "902 236595"}},
      {"ICA", {"902 236596", "903 236801"}},
      {"CREE", {"903 236570"}},
  };
  // The certificate and the settlement must choose the same lines in the same order for each kind.
  for (const auto& [tipo, esperado] : casos) {
    SCOPED_TRACE(tipo);
    certificado("Certificados de R/Fte", tipo);
    EXPECT_EQ(lineas(correr()), esperado);
    certificado("Liquidación Certificados de R/Fte", tipo);
    EXPECT_EQ(lineas(correr()), esperado);
  }
}

TEST_F(CertificadosTest, TheThirdPartiesOfTheList) {
  // Empty entries and entries that are not numbers are skipped, and a blank before an id does no
  // harm. Ten entries are read: 903 counts as the tenth, but as the eleventh it is dropped, and
  // ids 1 to 10 have no withholdings.
  for (const auto& [lista, esperado] :
       {std::pair{"902,,903", std::vector<std::string>{"902 236540", "903 236540"}},
        {",900", {"900 236540", "900 236540"}},
        {"90A, 903", {"903 236540"}},
        {"1,2,3,4,5,6,7,8,9,903", {"903 236540"}},
        {"1,2,3,4,5,6,7,8,9,10,903", {}}}) {
    SCOPED_TRACE(lista);
    certificado("Certificados de R/Fte", "Renta", lista);
    // No lines are expected here because the filter matches nobody, unlike an empty list, which
    // lets every party through.
    if (esperado.empty())
      sinRegistrosConPrograma();
    else
      EXPECT_EQ(lineas(correr()), esperado);
  }
}

TEST_F(CertificadosTest, TheCertificatesAndTheSettlementAgainstGoldenCopies) {
  certificado("Certificados de R/Fte", "Renta");
  // With the logo on, its line would come second and push the company's line from l[1] to l[2].
  marcar(*f, "ChkLogo", false);
  generar();
  auto l = compararConDorado("ctbtricerrf.kwd");
  ASSERT_GT(l.size(), 4u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\CTBTRICERRF.KWX");
  EXPECT_EQ(l[1].rfind("|EMPRESA|Comercial Andina|000000000900123456|7|CRA 50 # 10-20", 0), 0u)
      << l[1];
  // 900: 110,000.00 withheld and an 11,000.00 reversal.
  EXPECT_NE(std::find_if(l.begin(), l.end(),
                         [](const std::string& x) {
                           // Only the start is compared: the amount in words goes on after these
                           // characters.
                           return x.rfind(
                                      "|totcli||" + monto("99,000.00", 22) + "|NOVENTA Y NUEVE MIL",
                                      0) == 0;
                         }),
            l.end());
  certificado("Liquidación Certificados de R/Fte", "Renta");
  generar();
  l = compararConDorado("ctbtriliqcerrf.kwd");
  ASSERT_GT(l.size(), 4u);
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2025/03/01|2025/03/31|");
  // The line without a base: 1,500.00 withheld over a computed zero.
  EXPECT_NE(std::find_if(l.begin(), l.end(),
                         [](const std::string& x) {
                           // The difference is 1,500.00 in size, over the 1,000.00 limit. The
                           // closing bar in the search also checks that the mark fills its 20
                           // characters.
                           return x.rfind("|cuenta|236540", 0) == 0 &&
                                  x.find("|Revisar Bases       |") != std::string::npos;
                         }),
            l.end());
}

TEST_F(CertificadosTest, NoKindNoRowsAndTheLogo) {
  // The run names its data file before it reads the kind: the counter moves.
  const auto numero = [](const std::filesystem::path& p) {
    // The name is a letter followed by the counter, so the digits start at the second character.
    return std::stoi(p.stem().string().substr(1));
  };
  // Asking for a name uses up a number. If this call gets 40, the failed run takes 41 and the next
  // call returns 42, hence the 2 added below.
  const int antes = numero(common::nombreArchivoInforme('R'));
  certificado("Certificados de R/Fte", "");
  sinArchivo(kSinTipoCertificado, kTituloParametrosReportes, 16);
  EXPECT_EQ(numero(common::nombreArchivoInforme('R')), antes + 2);
  certificado("Liquidación Certificados de R/Fte", "");
  sinArchivo(kSinTipoCertificado, kTituloParametrosReportes, 16);
  // The fixture's withholdings are all dated in March, so January has a valid kind and no rows.
  panel("Certificados de R/Fte", "2025/01/01", "2025/01/31");
  elegir("CboTipCer", "IVA");
  // No rows: no message, the program started all the same.
  sinRegistrosConPrograma();
  panel("Liquidación Certificados de R/Fte", "2025/01/01", "2025/01/31");
  elegir("CboTipCer", "IVA");
  sinRegistrosConPrograma();
  // The logo's path comes from the shared linkage and not from the form, so it is set before the
  // run.
  linkageLogoEmpresa().ruta = "/srv/logos/andina.png";
  certificado("Certificados de R/Fte", "CREE");
  marcar(*f, "ChkLogo", true);
  const auto l = correr();
  ASSERT_GT(l.size(), 2u);
  EXPECT_EQ(l[1], "|LOGO|/srv/logos/andina.png|");
  EXPECT_EQ(l[2].rfind("|EMPRESA|", 0), 0u);
  // The period is followed by a field of 150 characters, blank here, and then by the kind as
  // chosen in the combo.
  const std::string cola = "|2025/03/01|2025/03/31|" + std::string(150, ' ') + "|CREE";
  EXPECT_NE(l[2].find(cola), std::string::npos) << l[2];
}

// The walk's edges on rows the test gives: the routine replaced in this
// suite's own database.
class CertificadosRecorridoTest : public ImpuestosBase {
 protected:
  void SetUp() override {
    ImpuestosBase::SetUp();
    // The parameters are ignored, so these four rows come back whatever the form holds. ORDER BY n
    // fixes their order: the party 900 must appear in rows 1, 2 and 4 with another between. The
    // differences sit on both sides of the review limit, with both signs.
    root().execute(
        "CREATE OR REPLACE PROCEDURE sp_reporte_certificados(IN e INT UNSIGNED, IN d VARCHAR(10), "
        "IN h VARCHAR(10), IN t VARCHAR(400), IN k VARCHAR(20)) "
        "SELECT lmov_cta, puc_nom, lmov_ter, ter_dv, ter_nombre, lbas_base, lbas_por, lmov_valor, "
        "lmov_calculado, lmov_diferencia FROM ("
        "SELECT 1 AS n, '236540' AS lmov_cta, 'RETENCION' AS puc_nom, 900 AS lmov_ter, "
        "'8' AS ter_dv, 'UNO' AS ter_nombre, 1000.00 AS lbas_base, 11.000 AS lbas_por, "
        "110.00 AS lmov_valor, 110.00 AS lmov_calculado, 999.99 AS lmov_diferencia "
        "UNION ALL SELECT 2, '236540', 'RETENCION', 900, '8', 'UNO CAMBIADO', 1000, 0, -110, 0, "
        "1000.00 "
        "UNION ALL SELECT 3, '236540', 'RETENCION', 123456789, '1', 'DOS', 0, 0, 5, 5, -999.99 "
        "UNION ALL SELECT 4, '236540', 'RETENCION', 900, '8', 'UNO', 0, 0, 7, 7, -1000.00) x "
        "ORDER BY n");
  }
};

TEST_F(CertificadosRecorridoTest, TheWalksEdges) {
  panel("Certificados de R/Fte", "2025/03/01", "2025/03/31");
  elegir("CboTipCer", "Renta");
  forms::headless::pickDate(*f, "DTPicker3", "2025/04/15");
  auto l = correr();
  const std::string uno = "|tercero|                 900|8|UNO";
  const auto linea = [](const char* base, const char* tasa, const char* valor) {
    return "|cuenta|236540              |" +
           records::formatMask(std::string("RETENCION"), "x(100)") + "|" + monto(base, 22) + "|" +
           tasa + "|" + monto(valor, 22) + "|";
  };
  // The words come from CONVNUM itself, so the test checks which amount is spelled and not the
  // wording. The text and the number must be given as the same amount.
  const auto total = [](const char* v, int n) {
    records::Text<180> letras;
    records::Num<16, 2> m;
    m = Decimal(n);
    CONVNUM(letras, m);
    return "|totcli||" + monto(v, 22) + "|" + letras.str().substr(0, 20);
  };
  // Groups break on the id and not on the name: "UNO CAMBIADO" stays in the first group, whose
  // 110.00 and -110.00 give 0.00. When 900 returns after another party it opens a new group, and
  // its total starts again at 7.00.
  const std::vector<std::string> esperado = {
      uno,
      linea("1,000.00", "  11.000", "110.00"),
      linea("1,000.00", "   0.000", "-110.00"),
      total("0.00", 0),
      "|tercero|         123,456,789|1|DOS",
      linea("0.00", "   0.000", "5.00"),
      total("5.00", 5),
      uno,
      linea("0.00", "   0.000", "7.00"),
      total("7.00", 7),
  };
  // Four lines come before the walk. Checking the exact size also keeps the indexes below in
  // range.
  ASSERT_EQ(l.size(), 4 + esperado.size());
  for (std::size_t i = 0; i < esperado.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(l[4 + i].substr(0, esperado[i].size()), esperado[i]);
  }
  // l[7] is the first group's total line, the fourth of the expected ones. The city is matched up
  // to its accented letter.
  EXPECT_NE(l[7].find("|2025/04/15|MEDELL"), std::string::npos) << l[7];

  panel("Liquidación Certificados de R/Fte", "2025/03/01", "2025/03/31");
  elegir("CboTipCer", "Renta");
  l = correr();
  std::vector<std::string> marcas, totales;
  for (const std::string& x : l) {
    // The mark is the last field: 20 characters and the closing bar, so it starts 21 from the end.
    if (x.rfind("|cuenta|", 0) == 0) marcas.push_back(x.substr(x.size() - 21, 20));
    if (x.rfind("|totcuenta|", 0) == 0) totales.push_back(common::sinBlancosFinales(x));
  }
  const std::string blanco(20, ' '), revisar = "Revisar Bases       ";
  // In row order the differences are 999.99, 1000.00, -999.99 and -1000.00.
  EXPECT_EQ(marcas, (std::vector<std::string>{blanco, revisar, blanco, revisar}));
  ASSERT_EQ(totales.size(), 3u);
  // The name of the group's first row, whatever the next rows call it.
  EXPECT_EQ(totales[0], "|totcuenta|                 900|" +
                            records::formatMask(std::string("UNO"), "x(100)") + "|" +
                            std::string(18, ' ') + "0.00|");
  // The 32 characters are the tag's 11, the id's 20 and one bar.
  EXPECT_EQ(totales[1].substr(0, 32), "|totcuenta|         123,456,789|");
}

// A failure of code 1 at a row's move is passed over: the walk ends there
// and the group it was in is closed, in both programs; the rows after it are
// not read.
TEST_F(CertificadosRecorridoTest, AMovePassedOverClosesTheLastGroup) {
  // The function exists only to fail on the third row. Its result is multiplied by 0.00, so the
  // difference of the other rows stays zero.
  root().execute(
      "CREATE OR REPLACE FUNCTION cert_fila(n INT) RETURNS INT BEGIN IF n = 3 THEN SIGNAL "
      "SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'aviso'; END IF; RETURN n; END");
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_reporte_certificados(IN e INT UNSIGNED, IN d VARCHAR(10), "
      "IN h VARCHAR(10), IN t VARCHAR(400), IN k VARCHAR(20)) "
      "SELECT '236540' AS lmov_cta, 'RETENCION' AS puc_nom, 900 AS lmov_ter, '8' AS ter_dv, "
      "'UNO' AS ter_nombre, 1000.00 AS lbas_base, 11.000 AS lbas_por, 110.00 AS lmov_valor, "
      "110.00 AS lmov_calculado, cert_fila(n) * 0.00 AS lmov_diferencia FROM (SELECT 1 AS n "
      "UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4) x");
  const struct {
    const char* titulo;
    const char* cierre;
  } casos[] = {
      {"Certificados de R/Fte", "|totcli||"},
      {"Liquidación Certificados de R/Fte", "|totcuenta|"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.titulo);
    panel(c.titulo, "2025/03/01", "2025/03/31");
    elegir("CboTipCer", "Renta");
    const auto l = correr();
    ASSERT_GE(l.size(), 3u);
    EXPECT_EQ(std::count_if(l.begin(), l.end(),
                            [](const std::string& x) { return x.rfind("|cuenta|", 0) == 0; }),
              2);
    EXPECT_EQ(l.back().rfind(c.cierre, 0), 0u) << l.back();
    // Two rows of 110.00 were read before the failure; a larger total would mean that the walk had
    // gone on.
    EXPECT_NE(l.back().find(monto("220.00", 22)), std::string::npos) << l.back();
  }
}

// The party clause the routine gets, in both programs: each id as typed up
// to its last non-blank, leading blanks kept, one blank after the bracket,
// all in lower case; a stand-in says what it got.
class CertificadosFiltroTest : public ImpuestosBase {
 protected:
  void SetUp() override {
    ImpuestosBase::SetUp();
    // The error's text carries the clause and the kind in brackets, so the form's message shows
    // exactly what was passed.
    root().execute(
        "CREATE OR REPLACE PROCEDURE sp_reporte_certificados(IN e INT UNSIGNED, IN d VARCHAR(10), "
        "IN h VARCHAR(10), IN t VARCHAR(400), IN k VARCHAR(20)) BEGIN DECLARE m VARCHAR(500) "
        "DEFAULT CONCAT('[', t, '][', k, ']'); SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = m; END");
  }
  void TearDown() override {
    // The routine is put back before the base's own teardown, so the replacement does not outlast
    // the test.
    restoreRoutines({"sp_reporte_certificados"});
    ImpuestosBase::TearDown();
  }
};

TEST_F(CertificadosFiltroTest, ThePartyClauseAsTheListIsTyped) {
  // The kind arrives in lower case, padded to 20 characters.
  const std::string renta = "][renta" + std::string(15, ' ') + "]";
  // In "12, 345" the typed blank follows the clause's own, which gives two before 345. "  7 "
  // keeps its two leading blanks and loses the last. A list with no usable id, such as "abc",
  // sends no clause at all, the same as an empty list.
  const std::pair<const char*, std::string> casos[] = {
      {"12, 345", "[ and ( lmov_ter = 12 or lmov_ter =  345) " + renta},
      {"12,,345", "[ and ( lmov_ter = 12 or lmov_ter = 345) " + renta},
      {",12", "[ and ( lmov_ter = 12) " + renta},
      {"  7 ,x1", "[ and ( lmov_ter =   7) " + renta},
      {"", "[" + renta},
      {"abc", "[" + renta},
  };
  for (const char* titulo : {"Certificados de R/Fte", "Liquidación Certificados de R/Fte"})
    for (const auto& [lista, recibido] : casos) {
      SCOPED_TRACE(std::string(titulo) + ": " + lista);
      panel(titulo, "2025/03/01", "2025/03/31");
      elegir("CboTipCer", "Renta");
      forms::headless::type(*f, "TxtTer", lista);
      // The run ends in the routine's error and leaves no lines to read, so the form is run
      // directly and not through correr.
      f->generar();
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_NE(h.messages[0].text.find(recibido), std::string::npos) << h.messages[0].text;
      // Each case counts on exactly one message, so the last one is removed before the next run.
      h.messages.clear();
    }
}

}  // namespace
}  // namespace teskal::erp::reports::testing
