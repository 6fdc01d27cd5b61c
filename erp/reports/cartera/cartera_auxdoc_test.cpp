// The auxiliary by control document runs headless from the reports form: its
// data files against golden copies, its breaks by account, third party and
// document, the third parties it keeps, the bounds and number it sends.
#include "common/session/session_records.h"
#include "erp/reports/cartera/cartera_fixture.h"

namespace teskal::erp::reports::testing {
namespace {

class CarteraAuxDocTest : public CarteraBase {};

std::string monto18(const char* m) { return std::string(18 - strlen(m), ' ') + m; }

TEST_F(CarteraAuxDocTest, ReceivablesBreakByAccountThirdPartyAndDocument) {
  panel("Auxiliar por Documento CxC", "2024/01/01", "2024/02/29");
  generar();
  const auto l = compararConDorado("tesauxdoc_cxc.kwd");
  ASSERT_EQ(l.size(), 22u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\TESAUXDOC.KWX");
  EXPECT_EQ(l[1],
            "|EMPRESA|Comercial Andina|         900,123,456-7|2024/01/01|2024/02/29|"
            "AUXILIAR DE CUENTAS POR COBRAR" +
                std::string(170, ' ') + "|");
  const std::vector<std::string> secciones = {
      "cuentater", "documento", "detalle",   "detalle",      "totdocumento",
      "totter",    "cuentater", "documento", "detalle",      "totdocumento",
      "documento", "detalle",   "detalle",   "totdocumento", "totter",
      "cuentater", "documento", "detalle",   "totdocumento", "totter"};
  for (std::size_t i = 0; i < secciones.size(); ++i)
    EXPECT_EQ(l[i + 2].substr(0, secciones[i].size() + 2), "|" + secciones[i] + "|") << i;
  EXPECT_EQ(l[2].substr(0, 34), "|cuentater|130505" + std::string(14, ' ') + "|CL");
  EXPECT_NE(l[2].find("|000000000000000003|Ana Pe"), std::string::npos) << l[2];
  // A negative movement right-aligned in 18; the document cancelled to 0.00.
  EXPECT_NE(l[5].find("|" + monto18("-400.00") + "|"), std::string::npos) << l[5];
  EXPECT_EQ(l[6], "|totdocumento|FV   |1" + std::string(19, ' ') + "|" + monto18("600.00") + "|");
  EXPECT_EQ(l[7].substr(l[7].size() - 20), "|" + monto18("600.00") + "|");
  // The same document under the next third party opens again from zero.
  EXPECT_NE(l[8].find("|000000000000000007|"), std::string::npos) << l[8];
  EXPECT_EQ(l[9], "|documento|FV   |1" + std::string(19, ' ') + "|");
  EXPECT_NE(l[14].find("|" + monto18("-1,234.50") + "|"), std::string::npos) << l[14];
  EXPECT_EQ(l[15], "|totdocumento|FV   |2" + std::string(19, ' ') + "|" + monto18("0.00") + "|");
  EXPECT_EQ(l[16].substr(l[16].size() - 20), "|" + monto18("10.00") + "|");
  // Another account of the first third party: a new group.
  EXPECT_EQ(l[17].substr(0, 17), "|cuentater|130510");
  EXPECT_EQ(forms::mousePointer(), 0);
}

TEST_F(CarteraAuxDocTest, PayablesOnlyChangeTheTitleAndTheAccounts) {
  panel("Auxiliar por Documento CxP", "2024/01/01", "2024/02/29");
  generar();
  const auto l = compararConDorado("tesauxdoc_cxp.kwd");
  ASSERT_EQ(l.size(), 8u);
  EXPECT_NE(l[1].find("|AUXILIAR DE CUENTAS POR PAGAR "), std::string::npos);
  // Records 1 to 7 once each: one document of one group.
  EXPECT_EQ(l[3], "|documento|CP   |1" + std::string(19, ' ') + "|");
  EXPECT_NE(l[4].find("|" + monto18("850.00") + "|"), std::string::npos) << l[4];
  EXPECT_NE(l[5].find("|" + monto18("-300.00") + "|"), std::string::npos) << l[5];
  EXPECT_EQ(l[7].substr(l[7].size() - 20), "|" + monto18("550.00") + "|");
}

TEST_F(CarteraAuxDocTest, ThirdPartiesBoundsAndNumber) {
  struct Caso {
    const char* terceros;
    const char* ctaIni;
    const char* ctaFin;
    const char* numero;
    std::vector<const char*> grupos;  // the third parties of the groups, in order
  };
  const Caso casos[] = {
      {"", "", "", "", {"3", "7", "3"}},
      {"3,,7", "", "", "", {"3", "7", "3"}},
      {",7", "", "", "", {"7"}},
      {" , ,, ", "", "", "", {"3", "7", "3"}},
      {"7,x1,", "", "", "", {"7"}},
      // Eleven ids: the eleventh (7) is not read.
      {"1,2,3,4,5,6,8,9,10,11,7", "", "", "", {"3", "3"}},
      // Bounds compared as text, a blank end open.
      {"", "130510", "", "", {"3"}},
      {"", "", "130505", "", {"3", "7"}},
      {"", "", "", "2", {"7"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.terceros) + "|" + c.ctaIni + "|" + c.ctaFin + "|" + c.numero);
    panel("Auxiliar por Documento CxC", "2024/01/01", "2024/02/29");
    forms::headless::type(*f, "TxtTer", c.terceros);
    forms::headless::type(*f, "TxtCtaIni", c.ctaIni);
    forms::headless::type(*f, "TxtCtaFin", c.ctaFin);
    forms::headless::type(*f, "TxtNumIni", c.numero);
    const auto l = correr();
    std::vector<std::string> grupos;
    for (const std::string& g : seccion(l, "|cuentater|")) {
      const std::string id = g.substr(g.find('|', 32) + 1, 18);
      grupos.push_back(std::to_string(std::stoll(id)));
    }
    EXPECT_EQ(grupos, std::vector<std::string>(c.grupos.begin(), c.grupos.end()));
  }
}

TEST_F(CarteraAuxDocTest, TypedValuesTravelBoundAndLowerCasedAsTheyStand) {
  // A quote in the account box is part of the value: the call stays whole.
  panel("Auxiliar por Documento CxC", "2024/01/01", "2024/02/29");
  forms::headless::type(*f, "TxtCtaIni", "13'05");
  forms::headless::type(*f, "TxtNumIni", "FV-A\\1");
  sinRegistros();
  const std::string llamada = lkTextoCadena().texto.trimmed();
  // Each text at its width inside the call, as the form joins it.
  EXPECT_NE(llamada.find("rtrim('13\\'05 "), std::string::npos) << llamada;
  EXPECT_NE(llamada.find("rtrim('FV-A\\\\1 "), std::string::npos) << llamada;
  EXPECT_NE(llamada.find("rtrim('cxc')"), std::string::npos) << llamada;
  // A document number typed in capitals reaches the routine lower-cased.
  root().execute("UPDATE movctb_doc_2024 SET ldoc_num = 'a2' WHERE ldoc_num = '2'");
  forms::headless::type(*f, "TxtCtaIni", "");
  forms::headless::type(*f, "TxtNumIni", "A2");
  EXPECT_EQ(seccion(correr(), "|detalle|").size(), 2u);
  EXPECT_NE(lkTextoCadena().texto.str().find("rtrim('A2 "), std::string::npos);
}

TEST_F(CarteraAuxDocTest, DayFirstDatesComeYearFirstAndAnEmptyPeriodShowsTheMessage) {
  linkageFormatoFec().orden = "DMA";
  panel("Auxiliar por Documento CxC", "2024/01/01", "2024/02/29");
  const auto l = correr();
  ASSERT_GT(l.size(), 4u);
  EXPECT_NE(l[4].find("|2024/01/10|"), std::string::npos) << l[4];
  linkageFormatoFec().orden = "AMD";
  panel("Auxiliar por Documento CxC", "2024/03/01", "2024/03/31");
  sinRegistros();
  // A year without movement tables: no rows either.
  panel("Auxiliar por Documento CxC", "2019/03/01", "2019/03/31");
  sinRegistros();
}

// A failure half way through the rows names the column and leaves the file
// as written so far, the program not started;
// an ordinary user's session reads the family's reports and an annex as the
// administrator does.
// A failure of code 1 at the move to the next row is untold: the walk ends
// there and the totals that close it are still written.
TEST_F(CarteraAuxDocTest, AFailureOfCodeOneAtAMoveEndsTheWalkWithItsTotals) {
  root().execute(
      "CREATE OR REPLACE FUNCTION auxdoc_fila_que_falla(n INT) RETURNS INT BEGIN IF n = 2 THEN "
      "SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'aviso'; END IF; RETURN n; "
      "END");
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_reporte_tesauxdoc(IN e INT UNSIGNED, IN a VARCHAR(10), IN b "
      "VARCHAR(10), IN c VARCHAR(20), IN d VARCHAR(20), IN t VARCHAR(200), IN k VARCHAR(3), IN n "
      "VARCHAR(20)) SELECT '1' AS tmp_cod_cta, '' AS tmp_nom_cta, 1 AS tmp_nit_cli, 'Ana' AS "
      "tmp_nom_cli, 'FV' AS tmp_tip_doc, '7' AS tmp_num_doc, 'FV' AS tmp_mov_tip, '7' AS "
      "tmp_mov_num, '2024/01/01' AS tmp_mov_fec, '' AS tmp_mov_con, "
      "CAST(auxdoc_fila_que_falla(x.n) AS CHAR) AS tmp_mov_val FROM (SELECT 1 AS n UNION ALL "
      "SELECT 2 UNION ALL SELECT 3) x ORDER BY x.n");
  panel("Auxiliar por Documento CxC", "2024/01/01", "2024/02/29");
  f->generar();
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  const auto a = archivos();
  ASSERT_EQ(a.size(), 1u);
  const auto l = lineas(leer(a[0]));
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(l[l.size() - 3].rfind("|detalle|FV", 0), 0u) << l[l.size() - 3];
  EXPECT_EQ(l[l.size() - 2].rfind("|totdocumento|FV", 0), 0u) << l[l.size() - 2];
  EXPECT_EQ(l.back().rfind("|totter|Ana", 0), 0u) << l.back();
  fs::remove(a[0]);
  restoreRoutines({"sp_reporte_tesauxdoc"});
  root().execute("DROP FUNCTION auxdoc_fila_que_falla");
}

TEST_F(CarteraAuxDocTest, AFailureMidRunLeavesTheFileWrittenAndAnOrdinaryUserReadsIt) {
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_reporte_tesauxdoc(IN e INT UNSIGNED, IN a VARCHAR(10), IN b "
      "VARCHAR(10), IN c VARCHAR(20), IN d VARCHAR(20), IN t VARCHAR(200), IN k VARCHAR(3), IN n "
      "VARCHAR(20)) SELECT '1' AS tmp_cod_cta, '' AS tmp_nom_cta, 1 AS tmp_nit_cli, '' AS "
      "tmp_nom_cli, '' AS tmp_tip_doc, '' AS tmp_num_doc, '' AS tmp_mov_tip, '' AS tmp_mov_num, "
      "'2024/01/01' AS tmp_mov_fec, '' AS tmp_mov_con, '1.00' AS tmp_mov_val UNION ALL SELECT "
      "'1', '', 1, '', '', '', '', '', '2024/01/01', '', 'x'");
  panel("Auxiliar por Documento CxC", "2024/01/01", "2024/02/29");
  f->generar();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método tmp_mov_val", 0), 0u)
      << h.messages[0].text;
  EXPECT_EQ(h.messages[0].style, 16);
  h.messages.clear();
  {
    const auto a = archivos();
    ASSERT_EQ(a.size(), 1u);
    const auto l = lineas(leer(a[0]));
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\TESAUXDOC.KWX");
    fs::remove(a[0]);
  }
  EXPECT_FALSE(fs::exists(folder() / "llamada.txt"));
  restoreRoutines({"sp_reporte_tesauxdoc"});

  f->close();
  const std::string id = uniqueId("cxa");
  signIn(id, "U");
  for (const char* opcion : {"R3", "R3/3", "R3/4", "R2", "R2/1"}) {
    const std::string o = opcion;
    const auto barra = o.find('/');
    root().execute(
        "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2) VALUES (?, ?, 'op', "
        "?, ?)",
        {kEmpresa, id, o.substr(0, barra), barra == std::string::npos ? "" : o.substr(barra + 1)});
  }
  root().execute("CALL SP_DERECHOS_CUENTA(?)", {id});
  f = abrir();
  panel("Auxiliar por Documento CxC", "2024/01/01", "2024/02/29");
  generar();
  compararConDorado("tesauxdoc_cxc.kwd");
  // The balances, the ageing (invoice relations, links) and an annex too.
  for (const char* titulo :
       {"Saldo de Cuentas por Cobrar", "Cuentas por Cobrar - Edades", "Cuentas por Pagar - Edades",
        "Saldo de Cuentas por Pagar", "Resumen Cuentas por Cobrar Sucursales"}) {
    SCOPED_TRACE(titulo);
    clic(*f, titulo);
    forms::headless::pickDate(*f, "DTPicker1", "2024/02/29");
    forms::headless::type(*f, "TxtCtaIni", "1");
    forms::headless::type(*f, "TxtCtaFin", "9");
    EXPECT_FALSE(correr().empty());
  }
  root().execute("UPDATE mae_puc SET puc_ter = 1 WHERE empresa = ?", {kEmpresa});
  panel("Anexo al Auxiliar por Tercero-Cuenta", "2024/02/01", "2024/02/29");
  forms::headless::type(*f, "TxtCtaIni", "1");
  forms::headless::type(*f, "TxtCtaFin", "9");
  EXPECT_FALSE(correr().empty());
}

}  // namespace
}  // namespace teskal::erp::reports::testing
