// The tax forms and exogenous formats: forms 300 and 350 and formats 1001
// and 1008 kept by the company with ranges of each accumulation, their data
// files against golden copies, the template names (a blank version, one
// template for every format), the no-format message, an empty run that
// still starts the program; and, on a stand-in routine, the certificate
// headers of a form's third parties.
#include <algorithm>

#include "common/text/text_routines.h"
#include "erp/reports/impuestos/impuestos_fixture.h"
#include "platform/records/mask.h"

namespace teskal::erp::reports::testing {
namespace {

// Runs the tax forms and exogenous formats from the panel to the data file and reads the records
// back. FormatosTest stores its own formats and account ranges in the mae_trib tables, opens the
// form over them, and its tests pick a format with elegirFormato() and check the run against a
// golden copy or record by record. FormatosRecorridoTest puts fixed rows in the place of the
// stored procedure, so the grouping by third party is checked without accounting data. The helpers
// that read a run's data file accept exactly one and remove it, which lets a test run several
// formats in turn.
class FormatosTest : public ImpuestosBase {
 protected:
  void SetUp() override {
    ImpuestosBase::SetUp();
    // Ranges point to lines and lines to headers, so the tables are emptied from the ranges up and
    // no row is left pointing to a deleted one between the steps.
    for (const char* t : {"mae_trib_cta", "mae_trib_det", "mae_trib_cab"})
      root().execute(std::string("DELETE FROM ") + t);
    formato("300", "", "Declaración de IVA",
            {{"27", "413505", "413505", "Créditos", ""},
             {"28", "413505", "413505", "Débitos", ""},
             {"29", "2367", "2367", "Base", ""},
             {"30", "1", "1", "Saldo", ""},
             {"31", "9", "9", "Saldo", ""}});
    formato("350", "1", "Retenciones en la fuente",
            {{"29", "236540", "236540", "Créditos", ""}, {"31", "236540", "236540", "Base", ""}});
    formato("1001", "10", "Pagos y retenciones",
            {{"5004", "513595", "513595", "Débitos", "1"},
             {"5004", "236540", "236540", "Créditos", "5"},
             {"5004", "2367", "2367", "Créditos", "7"}});
    formato("1008", "7", "Cuentas por cobrar", {{"1315", "1305", "1305", "Saldo", "1"}});
    // Opened only once the formats are stored; a test that adds formats of its own opens the form
    // again.
    f = abrir();
  }
  // One account range of a line. `valor` is the value column its amount goes to, counted from 1,
  // and is blank in the two forms.
  struct Rango {
    const char* renglon;
    const char* ini;
    const char* fin;
    const char* acumula;
    const char* valor;
  };
  // Ranges of the same line must stand together, since only a change of `renglon` opens a new line
  // row: the three ranges of 1001 under 5004 give one row in mae_trib_det and three in
  // mae_trib_cta. An empty list stores a header alone.
  void formato(const char* codigo, const char* version, const char* nombre,
               const std::vector<Rango>& rangos) {
    root().execute(
        "INSERT INTO mae_trib_cab (empresa, trib_formato, trib_version, trib_ano, trib_nombre) "
        "VALUES (?, ?, ?, 2025, ?)",
        {kEmpresa, codigo, version, nombre});
    // Kept at once, because the inserts of the lines below bring identities of their own.
    const auto cab = root().lastIdentity();
    std::string renglon;
    std::uint64_t det = 0;
    for (const Rango& r : rangos) {
      // `renglon` starts empty, so the first range opens a line and `det` is set before a range
      // uses it. This holds as long as the first range has a line code.
      if (renglon != r.renglon) {
        root().execute("INSERT INTO mae_trib_det (trib_id, dtrib_renglon) VALUES (?, ?)",
                       {cab, r.renglon});
        det = root().lastIdentity();
        renglon = r.renglon;
      }
      root().execute(
          "INSERT INTO mae_trib_cta (dtrib_id, ctrib_ctai, ctrib_ctaf, ctrib_tacum, ctrib_tval) "
          "VALUES (?, ?, ?, ?, ?)",
          {det, r.ini, r.fin, r.acumula, r.valor});
    }
  }
  // `etiqueta` is the start of a row in CboTipoCom; an empty one leaves the list without a choice,
  // as the no-format test needs.
  void elegirFormato(const char* etiqueta, const char* desde = "2025/01/01",
                     const char* hasta = "2025/12/31") {
    panel("Formularios/Formatos Tributarios", desde, hasta);
    forms::headless::pickDate(*f, "DTPicker3", "2026/02/10");
    if (*etiqueta) elegir("CboTipoCom", etiqueta);
  }
};

TEST_F(FormatosTest, FormsAndFormatsAgainstTheirGoldenCopies) {
  // The blank version of 300 is listed with 2025, the year formato() stores, but stays blank in
  // the template's name. The title pads the code to four characters.
  struct Caso {
    const char* etiqueta;
    const char* dorado;
    const char* plantilla;
    const char* titulo;
  } casos[] = {
      {"300 (ver-2025)", "dian_300.kwd", "TEMPLATE=REPORTES\\DIAN-300-.KWX",
       "|titulo|FORMATO 300 |"},
      {"350 (ver-1)", "dian_350.kwd", "TEMPLATE=REPORTES\\DIAN-350-1.KWX", "|titulo|FORMATO 350 |"},
      {"1001 (ver-10)", "exogena_1001.kwd", "TEMPLATE=REPORTES\\exogena2019.kwx",
       "|titulo|FORMATO 1001|"},
      {"1008 (ver-7)", "exogena_1008.kwd", "TEMPLATE=REPORTES\\exogena2019.kwx",
       "|titulo|FORMATO 1008|"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.etiqueta);
    elegirFormato(c.etiqueta);
    generar();
    const auto l = compararConDorado(c.dorado);
    // The template and the title alone would be a run without rows, so a third line is asked for.
    ASSERT_GT(l.size(), 2u);
    EXPECT_EQ(l[0], c.plantilla);
    EXPECT_EQ(l[1], c.titulo);
  }
}

TEST_F(FormatosTest, TheFormsTemplateTakesTheVersionUpToItsFirstBlank) {
  // "2 B" gives 2, while " 3" has its first blank at the very start and gives nothing, like a form
  // without a version. Neither has ranges, and the template line is still written.
  formato("320", "2 B", "Versión con un blanco", {});
  formato("321", " 3", "Versión que empieza en blanco", {});
  f = abrir();
  const struct {
    const char *etiqueta, *plantilla;
  } casos[] = {{"320 (ver-2 B)", "TEMPLATE=REPORTES\\DIAN-320-2.KWX"},
               {"321 (ver- 3)", "TEMPLATE=REPORTES\\DIAN-321-.KWX"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.etiqueta);
    elegirFormato(c.etiqueta);
    const auto l = correr();
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l[0], c.plantilla);
  }
}

TEST_F(FormatosTest, EachAccumulationInItsColumn) {
  elegirFormato("300 (ver-2025)", "2025/03/01", "2025/03/31");
  auto l = correr();
  // Finds a line by its number in three digits (27 is written 027) and answers its last 16
  // characters, a figure of 15 and the closing bar. A line that is not there gives an empty
  // string, which fails the comparison.
  const auto renglon = [&](const char* n) {
    for (const std::string& x : l)
      if (x.rfind(std::string("|renglon|") + n, 0) == 0) return x.substr(x.size() - 16);
    return std::string();
  };
  // Credits and debits of the period on sales, the VAT withheld's bases,
  // the balances at the end (class 1 by its debit nature, class 9 none).
  EXPECT_EQ(renglon("027"), "            375|");
  EXPECT_EQ(renglon("028"), "            500|");
  EXPECT_EQ(renglon("029"), "      1,000,000|");
  EXPECT_EQ(renglon("031"), "              0|");
  elegirFormato("1001 (ver-10)", "2025/03/01", "2025/03/31");
  l = correr();
  std::vector<std::string> detalles;
  for (const std::string& x : l)
    if (x.rfind("|detalle|", 0) == 0) detalles.push_back(x);
  ASSERT_EQ(detalles.size(), 3u);
  // Concept, document type, id, check digit; the person's names, the
  // company's name; the value columns in their order.
  EXPECT_EQ(detalles[0].substr(0, 40), "|detalle|5004|31|900                 |8|");
  EXPECT_EQ(detalles[2].substr(0, 40), "|detalle|5004|13|903                 |4|");
  EXPECT_EQ(detalles[2].substr(40, 61), records::formatMask(std::string("RUIZ"), "x(60)") + "|");
  // Eight columns of 15 characters and a bar close the record. The filled ones are those the
  // ranges name: 260000 in column 1 from the debits of 513595, 110000 in 5 from the credits of
  // 236540 and 150000 in 7 from those of 2367. The others hold 0, not blanks.
  const std::string v900 = detalles[0].substr(detalles[0].size() - 8 * 16);
  EXPECT_EQ(v900,
            "         260000|              0|              0|              0|         110000|"
            "              0|         150000|              0|");
}

TEST_F(FormatosTest, NoFormatAndAnEmptyRun) {
  // The run names its data file before the check: the counter moves.
  const auto numero = [](const std::filesystem::path& p) {
    return std::stoi(p.stem().string().substr(1));
  };
  const int antes = numero(common::nombreArchivoInforme('R'));
  elegirFormato("");
  sinArchivo(kSinFormato, kTituloParametros, 16);
  // Asking for a name uses up a number too: if `antes` is 41, the refused run takes 42 and this
  // call 43.
  EXPECT_EQ(numero(common::nombreArchivoInforme('R')), antes + 2);
  // No lines in the period: the template and the title, and the program
  // started; the hourglass never up.
  elegirFormato("1001 (ver-10)", "2025/06/01", "2025/06/30");
  // Cleared after the panel is set, so that only the run's own pointer changes are compared.
  h.pointers.clear();
  const auto l = correr();
  EXPECT_EQ(
      l, (std::vector<std::string>{"TEMPLATE=REPORTES\\exogena2019.kwx", "|titulo|FORMATO 1001|"}));
  EXPECT_TRUE(h.pointers.empty());
  // With rows it is up while they are written, and back after.
  elegirFormato("1001 (ver-10)");
  h.pointers.clear();
  correr();
  EXPECT_EQ(h.pointers, (std::vector<int>{11, 0}));
}

class FormatosRecorridoTest : public ImpuestosBase {
 protected:
  void SetUp() override {
    ImpuestosBase::SetUp();
    root().execute("DELETE FROM mae_trib_cab");
    root().execute(
        "INSERT INTO mae_trib_cab (empresa, trib_formato, trib_version, trib_ano, trib_nombre) "
        "VALUES (?, '220', '2', 2025, 'Certificado de ingresos')",
        {kEmpresa});
    // The ids come as 0, 5, 5, 7, 5: no third party, a repeat, and a return after another one. The
    // first row gives back the `k` it received, which shows the code as it was passed. `n` fixes
    // the order, which UNION ALL alone does not promise.
    root().execute(
        "CREATE OR REPLACE PROCEDURE sp_formatos_dian(IN e INT UNSIGNED, IN d VARCHAR(10), "
        "IN h VARCHAR(10), IN k VARCHAR(10)) "
        "SELECT tmp_num_nit, tmp_mun_nom, tmp_dep_cod, tmp_mun_cod, registro FROM ("
        "SELECT 1 AS n, 0 AS tmp_num_nit, '' AS tmp_mun_nom, '' AS tmp_dep_cod, "
        "'' AS tmp_mun_cod, CONCAT('|r|', k, '|') AS registro "
        "UNION ALL SELECT 2, 5, 'MEDELLIN', '05', '001', '|r|cinco|' "
        "UNION ALL SELECT 3, 5, 'MEDELLIN', '05', '001', '|r|cinco bis|' "
        "UNION ALL SELECT 4, 7, 'CALI', '76', '001', '|r|siete|' "
        "UNION ALL SELECT 5, 5, 'MEDELLIN', '05', '001', '|r|cinco otra vez|') x ORDER BY n");
    f = abrir();
  }
};

// A group opens when the id differs from the row before, not once for each id: 5 opens group 1, 7
// opens group 2, and 5 again opens group 3.
TEST_F(FormatosRecorridoTest, EveryChangeOfThirdPartyOpensAHeaderGroup) {
  panel("Formularios/Formatos Tributarios", "2025/01/01", "2025/12/31");
  forms::headless::pickDate(*f, "DTPicker3", "2026/02/10");
  elegir("CboTipoCom", "220 (ver-2)");
  const auto l = correr();
  const std::string s = "\xAC";  // "¬" as the data file has it (Windows-1252)
  const std::string retenedor = "retenedor";
  // The records a new third party brings. The page record goes first and is missing from the first
  // group; the row's own record comes twice, behind "trabajador" and then by itself.
  const auto grupo = [&](const char* n, const std::string& reg, const char* mun, bool pagina) {
    std::vector<std::string> g;
    if (pagina) g.push_back(s + "pagina" + s + n + s);
    // The name field has 150 characters, the 16 of the name and 134 blanks.
    g.push_back(s + retenedor + s + n + s + "         900,123,456" + s + "7" + s + s + s + s + s +
                "Comercial Andina" + std::string(134, ' ') + s);
    g.push_back(s + "trabajador" + s + reg);
    // The from-date, the to-date and DTPicker3's date, each split into year, month and day.
    g.push_back(s + "periodo" + s + "2025" + s + "01" + s + "01" + s + "2025" + s + "12" + s +
                "31" + s + "2026" + s + "02" + s + "10" + s + mun);
    g.push_back(reg);
    return g;
  };
  // The row with id 0 is written as it comes, with no header group before it.
  std::vector<std::string> esperado = {"TEMPLATE=REPORTES\\DIAN-220-2.KWX", "|titulo|FORMATO 220 |",
                                       "|r|220 |"};
  for (const auto& g :
       {grupo("000000001", "|r|cinco|", "MEDELLIN", false),
        std::vector<std::string>{"|r|cinco bis|"}, grupo("000000002", "|r|siete|", "CALI", true),
        grupo("000000003", "|r|cinco otra vez|", "MEDELLIN", true)})
    esperado.insert(esperado.end(), g.begin(), g.end());
  // 18 lines: these three, then 4, 1, 5 and 5. Checked first because the loop indexes both lists.
  ASSERT_EQ(l.size(), esperado.size());
  for (std::size_t i = 0; i < l.size(); ++i) {
    SCOPED_TRACE(i);
    // The period record's municipality runs on with its codes.
    EXPECT_EQ(l[i].substr(0, esperado[i].size()), esperado[i]);
  }
}

}  // namespace
}  // namespace teskal::erp::reports::testing
