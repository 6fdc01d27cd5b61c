// The account annexes run headless from the reports form: their data files
// against golden copies, each annex's sums per account against the ledger's
// (sp_saldos_cuentas), opening, closing and unknown voucher types, the pairs
// left out, the exportable layout, no rows and a failure half way.
#include "reporting/contabilidad/anexos.h"

#include <algorithm>
#include <map>

#include "erp/reports/cartera/cartera_fixture.h"

namespace teskal::erp::reports::testing {
namespace {

class AnexosTest : public CarteraBase {
 protected:
  void SetUp() override {
    CarteraBase::SetUp();
    root().execute(
        "UPDATE mae_puc SET puc_ter = 1, puc_suc = 1, puc_cen = 1, puc_proy = 1 WHERE empresa = ?",
        {kEmpresa});
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, "
        "puc_ter, puc_suc, puc_cen, puc_proy) VALUES (?, 2024, RPAD('413505', 20, '0'), "
        "'11220000000000000000', 'VENTAS', 'Aux', 'Cre', 1, 1, 1, 1)",
        {kEmpresa});
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov) VALUES "
        "(?, 'AP', 'Apertura', 1, 'S'), (?, 'CI', 'Cierre', 1, 'C')",
        {kEmpresa, kEmpresa});
    // An opening voucher inside the period, a closing one, a type the
    // company lacks, a line after the end date.
    const std::string ap = cabeza("AP", "1", "2024-02-03", 3);
    linea(ap, {"130505", 3, "70", "0", "", "", "Apertura", nullptr, "S1"});
    const std::string ci = cabeza("CI", "1", "2024-02-28", 3);
    linea(ci, {"413505", 3, "1000", "0", "", "", "Cierre", nullptr, "S1"});
    const std::string zz = cabeza("ZZ", "1", "2024-02-12", 7);
    linea(zz, {"130505", 7, "25", "0", "", "", "Tipo ajeno", nullptr, "00002"});
    const std::string zzEnero = cabeza("ZZ", "2", "2024-01-10", 7);
    linea(zzEnero, {"130505", 7, "5", "0", "", "", "Tipo ajeno", nullptr, "00002"});
    const std::string tarde = cabeza("AJ", "9", "2024-03-15", 7);
    linea(tarde, {"130505", 7, "999", "0", "", "", "Después del corte", nullptr, "00002"});
  }
  std::vector<std::string> compararConDorado(const std::string& nombre) {
    return InformeTest::compararConDorado(fs::path(REPORTING_DIR) / "contabilidad" / "golden" /
                                          nombre);
  }
  void panel(const char* titulo, const char* desde = "2024/02/01",
             const char* hasta = "2024/02/29") {
    clic(*f, titulo);
    forms::headless::pickDate(*f, "DTPicker1", desde);
    forms::headless::pickDate(*f, "DTPicker2", hasta);
    forms::headless::type(*f, "TxtCtaIni", "1");
    forms::headless::type(*f, "TxtCtaFin", "9");
    forms::headless::click(*f, "OptCodigo");
  }
};

std::string a22(const char* m) { return std::string(22 - strlen(m), ' ') + m; }

// The records of one third party's group, from its heading to its total.
std::vector<std::string> grupoTercero(const std::vector<std::string>& l, std::int64_t id) {
  std::vector<std::string> g;
  bool dentro = false;
  for (const std::string& r : l) {
    if (r.rfind("|tercero|", 0) == 0) dentro = r.substr(9, 23) == idAnexo(id);
    if (dentro) g.push_back(r);
  }
  return g;
}

std::vector<std::string> camposAnx(const std::string& r) {
  std::vector<std::string> c;
  std::size_t desde = r.find('|', 1) + 1;
  for (std::size_t hasta; (hasta = r.find('|', desde)) != std::string::npos; desde = hasta + 1)
    c.push_back(r.substr(desde, hasta - desde));
  return c;
}

TEST_F(AnexosTest, EveryAnnexSumsPerAccountToTheLedger) {
  // The ledger counts a type the company lacks as a movement, the annexes
  // leave it out: here the company has it.
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov) VALUES "
      "(?, 'ZZ', 'Ajeno', 1, 'M')",
      {kEmpresa});
  for (const char* cierre : {"n", "s"})
    for (const char* dimension : {"ter", "suc", "cen", "proy"}) {
      SCOPED_TRACE(std::string(dimension) + " " + cierre);
      std::map<std::string, std::array<Decimal, 4>> anexo, libro;
      const char* etapa = "anexo";
      try {
        {
          data::Recordset rs(root(), "CALL sp_reporte_anexos(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                             {kEmpresa, "2024/02/01", "2024/02/29", "1", "9", dimension, "", "",
                              cierre, "cuenta-codigo"});
          for (; !rs.eof(); rs.moveNext()) {
            auto& s = anexo[rs["lmov_cta"].str()];
            s[0] += rs["sa_deb"].decimal();
            s[1] += rs["sa_cre"].decimal();
            s[2] += rs["mov_deb"].decimal();
            s[3] += rs["mov_cre"].decimal();
          }
        }
        etapa = "libro";
        data::Recordset rs(root(),
                           "CALL sp_saldos_cuentas(?, '2024-02-01', '2024-02-29', '1', '9', ?)",
                           {kEmpresa, cierre});
        for (; !rs.eof(); rs.moveNext()) {
          std::array<Decimal, 4> s = {rs["ant_debito"].decimal(), rs["ant_credito"].decimal(),
                                      rs["debito"].decimal(), rs["credito"].decimal()};
          bool ceros = true;
          for (const Decimal& v : s) ceros = ceros && v.isZero();
          if (!ceros || anexo.contains(rs["cuenta"].str())) libro[rs["cuenta"].str()] = s;
        }
      } catch (const std::exception& e) {
        ADD_FAILURE() << etapa << ": " << e.what();
        continue;
      }
      ASSERT_FALSE(anexo.empty());
      EXPECT_EQ(anexo.size(), libro.size());
      for (const auto& [cuenta, s] : libro) {
        SCOPED_TRACE(cuenta);
        ASSERT_TRUE(anexo.contains(cuenta));
        for (int i = 0; i < 4; ++i) EXPECT_EQ(anexo[cuenta][i].toString(2), s[i].toString(2)) << i;
      }
    }
  // The dimension is one of a fixed list.
  EXPECT_THROW(data::Recordset(root(),
                               "CALL sp_reporte_anexos(?, '2024/02/01', '2024/02/29', '', '', "
                               "'lmov_cta', '', '', 'n', 'cuenta-codigo')",
                               {kEmpresa}),
               std::exception);
}

TEST_F(AnexosTest, ThirdPartyByAccount) {
  panel("Anexo al Auxiliar por Tercero-Cuenta");
  generar();
  const auto l = compararConDorado("ctbanxtercta.kwd");
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\CTBANXTERCTA.KWX");
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2024/02/01|2024/02/29|1" + std::string(19, ' ') +
                      "|9" + std::string(19, ' ') + "|");
  EXPECT_EQ(l[3].substr(0, 39), "|tercero|" + std::string(22, ' ') + "3|Ana Pe");
  // The account line of a third party's group.
  auto lineaDe = [&](const char* tercero, const char* cuenta) {
    bool dentro = false;
    for (const std::string& r : l) {
      if (r.rfind("|tercero|", 0) == 0) dentro = camposAnx(r)[0] == idAnexo(std::stoll(tercero));
      if (dentro && r.rfind(std::string("|cuenta|") + cuenta, 0) == 0) return camposAnx(r);
    }
    ADD_FAILURE() << tercero << " " << cuenta;
    return std::vector<std::string>(6);
  };
  // Third party 3: 130505 opens with January's invoice and the opening
  // voucher of the period, moves by the receipt and the line without a
  // document; the closing voucher counts nowhere.
  auto c = lineaDe("3", "130505");
  EXPECT_EQ(c[2], a22("1,070.00"));
  EXPECT_EQ(c[3], a22("5.00"));
  EXPECT_EQ(c[4], a22("400.00"));
  EXPECT_EQ(c[5], a22("675.00"));
  EXPECT_EQ(lineaDe("3", "413505")[5], a22("1,000.00"));
  const auto tot = camposAnx(seccion(l, "|tottercero|").at(0));
  EXPECT_EQ(tot[0], std::string(22, ' ') + "3");
  // Third party 7: the type missing from the company's types is left out
  // (its 25 of February and 5 of January); the line after the end date
  // counts nowhere.
  c = lineaDe("7", "130505");
  EXPECT_EQ(c[2], a22("1,234.50"));
  EXPECT_EQ(c[3], a22("10.00"));
  EXPECT_EQ(c[4], a22("1,234.50"));
  EXPECT_EQ(c[5], a22("10.00"));
  // A credit account by its nature: the payable opens at 850, ends at 550.
  c = lineaDe("4567", "220505");
  EXPECT_EQ(c[2], a22("850.00"));
  EXPECT_EQ(c[5], a22("550.00"));
  // With the closing voucher: 413505 of third party 3 moves by 1,000 debit,
  // and the type the company lacks counts in the opening when dated before
  // the start (the 5 of January), in no column otherwise.
  panel("Anexo al Auxiliar por Tercero-Cuenta");
  marcar(*f, "ChkCierre", true);
  const auto cc = correr();
  const auto siete = grupoTercero(cc, 7);
  ASSERT_GT(siete.size(), 1u);
  ASSERT_EQ(siete[1].rfind("|cuenta|130505", 0), 0u) << siete[1];
  EXPECT_EQ(camposAnx(siete[1])[2], a22("1,239.50"));
  EXPECT_EQ(camposAnx(siete[1])[3], a22("10.00"));
  const auto grupo = grupoTercero(cc, 3);
  bool ventas = false;
  for (const std::string& r : grupo)
    if (r.rfind("|cuenta|413505", 0) == 0) {
      ventas = true;
      EXPECT_EQ(camposAnx(r)[3], a22("1,000.00"));
      EXPECT_EQ(camposAnx(r)[5], a22("0.00"));
    }
  EXPECT_TRUE(ventas);
  // The third parties typed narrow the annex, each id as a number, ten ids
  // of twenty digits too.
  std::string diez;
  for (int i = 1; i < 10; ++i) diez += "9999999999999999999" + std::to_string(i) + ",";
  diez += "00000000000000000003";
  // An entry that is not digits counts as the number it begins with: none
  // is 0, a fraction or a sign below zero equals no id.
  for (const std::string& typed :
       {std::string(",3"), std::string("0003"), std::string("3,,"), diez, std::string("3abc"),
        std::string("+3.0, -3"), std::string("0.3e1, 3.5")}) {
    SCOPED_TRACE(typed);
    panel("Anexo al Auxiliar por Tercero-Cuenta");
    forms::headless::type(*f, "TxtTer", typed);
    const auto t = seccion(correr(), "|tercero|");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].substr(9, 23), idAnexo(3));
  }
  // Entries that stand for no id list nothing, not every third party.
  panel("Anexo al Auxiliar por Tercero-Cuenta");
  forms::headless::type(*f, "TxtTer", "-3, 3.5, 1e-1");
  sinRegistrosConPrograma();
}

// Every line of the start year's tables dated up to the end date counts,
// with the chart row of its own voucher date's year: a line of those tables
// dated the year before counts in the opening once that year's chart has
// its account, and is left out while it has not.
TEST_F(AnexosTest, ALineTakesTheChartOfItsOwnVouchersYear) {
  const std::string antes = cabeza("AJ", "8", "2023-12-20", 3);
  linea(antes, {"130505", 3, "60", "0", "", "", "Del año anterior", nullptr, "S1"});
  const struct {
    const char* caso;
    bool cuenta2023;
    const char* apertura;
  } casos[] = {{"no account in 2023's chart", false, "1,070.00"},
               {"the account in 2023's chart", true, "1,130.00"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    if (c.cuenta2023)
      root().execute(
          "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, "
          "puc_tipo_cxc, puc_ter) VALUES (?, 2023, RPAD('130505', 20, '0'), "
          "'11220000000000000000', 'CLIENTES NACIONALES', 'Aux', 'Deb', 1, 1)",
          {kEmpresa});
    panel("Anexo al Auxiliar por Tercero-Cuenta");
    const auto g = grupoTercero(correr(), 3);
    const auto r = std::find_if(
        g.begin(), g.end(), [](const std::string& x) { return x.rfind("|cuenta|130505", 0) == 0; });
    ASSERT_NE(r, g.end());
    EXPECT_EQ(std::count_if(g.begin(), g.end(),
                            [](const std::string& x) { return x.rfind("|cuenta|130505", 0) == 0; }),
              1);
    EXPECT_EQ(camposAnx(*r)[2], a22(c.apertura));
    EXPECT_EQ(camposAnx(*r)[5], a22(c.cuenta2023 ? "735.00" : "675.00"));
  }
  root().execute("DELETE FROM mae_puc WHERE empresa = ? AND puc_ano = 2023", {kEmpresa});
}

// A group's debit and credit totals print without sign: a correction posted
// as a negative debit gives its line a "-", its total none.
TEST_F(AnexosTest, AGroupsDebitAndCreditTotalsHaveNoSign) {
  const std::string v = cabeza("AJ", "8", "2024-02-10", 99);
  linea(v, {"130505", 99, "-50", "0", "", "", "Corrección", nullptr, "00002"});
  panel("Anexo al Auxiliar por Tercero-Cuenta");
  const auto l = grupoTercero(correr(), 99);
  ASSERT_EQ(seccion(l, "|cuenta|").size(), 1u);
  EXPECT_EQ(camposAnx(seccion(l, "|cuenta|")[0])[3], a22("-50.00"));
  const auto tot = camposAnx(seccion(l, "|tottercero|").at(0));
  EXPECT_EQ(tot[3], a22("50.00"));
  EXPECT_EQ(tot[5], a22("-50.00"));
}

// The third parties typed filter the account by branch: only their lines.
TEST_F(AnexosTest, AccountByBranchTakesTheThirdPartiesTyped) {
  panel("Anexo al Auxiliar por Cuenta-Sucursal");
  const auto todas = seccion(correr(), "|sucursal|");
  // However long the ids: ten of twenty characters (a blank and 19 digits)
  // still filter.
  std::string diez;
  for (int i = 1; i < 10; ++i) diez += "888888888888888888" + std::to_string(i) + ", ";
  diez += "0000000000000004567";
  for (const std::string& typed : {std::string("4567"), diez}) {
    SCOPED_TRACE(typed);
    panel("Anexo al Auxiliar por Cuenta-Sucursal");
    forms::headless::type(*f, "TxtTer", typed);
    const auto l = correr();
    ASSERT_FALSE(seccion(l, "|cuenta|").empty());
    for (const std::string& r : seccion(l, "|cuenta|"))
      EXPECT_EQ(r.rfind("|cuenta|220505", 0), 0u) << r;
    EXPECT_LT(seccion(l, "|sucursal|").size(), todas.size());
  }
}

TEST_F(AnexosTest, AccountByBranchPairsLeftOutAndExportable) {
  // A pair with nothing: its heading and its zero total stay.
  const std::string v = cabeza("AJ", "7", "2024-01-25", 4567);
  linea(v, {"220505", 4567, "10", "0", "", "", "Cruce", nullptr, "00002"});
  linea(v, {"220505", 4567, "0", "10", "", "", "Cruce", nullptr, "00002"});
  root().execute("DELETE FROM movctb_det_2024 WHERE lmov_cta = '220505' AND lmov_suc = ''");
  panel("Anexo al Auxiliar por Cuenta-Sucursal");
  generar();
  const auto l = compararConDorado("ctbanxctasuc.kwd");
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\CTBANXCTASUC.KWX");
  // The first account opens its heading.
  EXPECT_EQ(l[3].substr(0, 14), "|cuenta|110505");
  std::size_t i = 0;
  while (i < l.size() && l[i].rfind("|cuenta|220505", 0) != 0) ++i;
  ASSERT_LT(i + 1, l.size());
  EXPECT_EQ(l[i + 1].substr(0, 17), "|totcuenta|220505");
  EXPECT_EQ(camposAnx(l[i + 1])[2], a22("0.00"));

  panel("Anexo al Auxiliar por Cuenta-Sucursal");
  marcar(*f, "ChkExporta", true);
  generar();
  const auto e = compararConDorado("ctbanxctasuce.kwd");
  EXPECT_EQ(e[0], "TEMPLATE=REPORTES\\CTBANXCTASUCE.KWX");
  EXPECT_TRUE(seccion(e, "|cuenta|").empty());
  const auto s = seccion(e, "|sucursal|");
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(camposAnx(s[0]).size(), 8u);
  EXPECT_EQ(s[0].substr(0, 16), "|sucursal|110505");
}

// The chart row decides which accounts take part, whatever their lines: one
// whose row keeps no branch and one the year's chart lacks are left out,
// the others' rows unchanged.
TEST_F(AnexosTest, OnlyAccountsWhoseChartRowKeepsTheDimensionTakePart) {
  const std::string v = cabeza("AJ", "8", "2024-02-20", 3);
  linea(v, {"999999", 3, "55", "0", "", "", "Sin plan", nullptr, "S1"});
  const auto bloque = [](const std::vector<std::string>& l, const std::string& cuenta) {
    std::vector<std::string> b;
    bool dentro = false;
    for (const std::string& r : l) {
      if (r.rfind("|cuenta|" + cuenta, 0) == 0) dentro = true;
      if (dentro) b.push_back(r);
      if (r.rfind("|totcuenta|" + cuenta, 0) == 0) break;
    }
    return b;
  };
  const auto con = [](const std::vector<std::string>& l, const char* texto) {
    return std::count_if(l.begin(), l.end(),
                         [&](const std::string& r) { return r.find(texto) != std::string::npos; });
  };
  panel("Anexo al Auxiliar por Cuenta-Sucursal");
  const auto antes = correr();
  EXPECT_GT(con(antes, "|cuenta|413505"), 0);
  EXPECT_EQ(con(antes, "999999"), 0);
  root().execute(
      "UPDATE mae_puc SET puc_suc = 0 WHERE empresa = ? AND puc_cod = RPAD('413505', 20, '0')",
      {kEmpresa});
  panel("Anexo al Auxiliar por Cuenta-Sucursal");
  const auto despues = correr();
  EXPECT_EQ(con(despues, "413505"), 0);
  EXPECT_EQ(con(despues, "999999"), 0);
  ASSERT_FALSE(bloque(antes, "130505").empty());
  EXPECT_EQ(bloque(despues, "130505"), bloque(antes, "130505"));
}

TEST_F(AnexosTest, DimensionFirstMembersTheirListsAndNoRows) {
  root().execute(
      "UPDATE movctb_det_2024 SET lmov_proy = 'P1', lmov_cen = 'ADM' WHERE lmov_ter = 3");
  root().execute("INSERT INTO mae_proyectos (empresa, cod, nombre) VALUES (?, 'P1', 'Puente')",
                 {kEmpresa});
  root().execute("INSERT INTO mae_centros (empresa, cod, nombre) VALUES (?, 'ADM', 'Gerencia')",
                 {kEmpresa});
  struct Caso {
    const char* titulo;
    const char* lista;
    const char* eleccion;
    const char* plantilla;
    const char* grupo;
  };
  const Caso casos[] = {
      {"Anexo al Auxiliar por Proyecto-Cuenta", "CboProy", "P1", "CTBANXPROYCTA",
       "|proyecto|P1   |Puente"},
      {"Anexo al Auxiliar por Centro de C-Cuenta", "CboCen", "ADM", "CTBANXCENCTA",
       "|centro|ADM  |Gerencia"},
      {"Anexo al Auxiliar por Sucursal-Cuenta", "CboSuc", "00002", "CTBANXSUCCTA",
       "|sucursal|00002|Norte"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    panel(c.titulo);
    elegir(c.lista, c.eleccion);
    const auto l = correr();
    ASSERT_GT(l.size(), 3u);
    EXPECT_EQ(l[0], std::string("TEMPLATE=REPORTES\\") + c.plantilla + ".KWX");
    EXPECT_EQ(l[3].rfind(c.grupo, 0), 0u) << l[3];
    const std::string g(c.grupo);
    EXPECT_EQ(seccion(l, g.substr(0, g.find('|', 1) + 1)).size(), 1u);
  }
  // No rows (the bounds taken as typed: a blank upper bound takes no
  // account): no message, the program all the same.
  panel("Anexo al Auxiliar por Cuenta-Proyecto");
  forms::headless::type(*f, "TxtCtaFin", "");
  sinRegistrosConPrograma();
  // A year without movement tables fails at the open: the message, no
  // program.
  panel("Anexo al Auxiliar por Cuenta-Proyecto", "2019/01/01", "2019/01/31");
  f->generar();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método OpenRS", 0), 0u)
      << h.messages[0].text;
  h.messages.clear();
  EXPECT_TRUE(archivos().empty());
  EXPECT_FALSE(std::filesystem::exists(folder() / "llamada.txt"));
  // Before any row the pointer was never the hourglass.
  EXPECT_EQ(forms::mousePointer(), forms::pointer::kDefault);
  // A failure half way leaves no file and the hourglass up; a failed read
  // names its column (here a column the statement does not give by that
  // name).
  for (const char* col : {"mov_cre", "proy_nombre"}) {
    SCOPED_TRACE(col);
    const bool nombre = std::string_view(col) == "proy_nombre";
    root().execute(
        std::string("CREATE OR REPLACE PROCEDURE sp_reporte_anexos(IN e INT UNSIGNED, IN a "
                    "VARCHAR(10), IN b VARCHAR(10), IN c VARCHAR(20), IN d VARCHAR(20), IN m "
                    "VARCHAR(4), IN k VARCHAR(10), IN t VARCHAR(200), IN z VARCHAR(1), IN o "
                    "VARCHAR(20)) SELECT '1' AS lmov_cta, '' AS puc_nom, 'Deb' AS puc_nat, '1' AS "
                    "lmov_proy, '' AS ") +
        (nombre ? "dim_nom" : "proy_nombre") +
        ", 0 AS sa_deb, 0 AS sa_cre, 0 AS mov_deb, '1.00' AS mov_cre UNION ALL SELECT '2', '', "
        "'Deb', '1', '', 0, 0, 0, 'x'");
    panel("Anexo al Auxiliar por Cuenta-Proyecto");
    f->generar();
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text.rfind(std::string("Se generó error en el Método ") + col, 0), 0u)
        << h.messages[0].text;
    h.messages.clear();
    EXPECT_TRUE(archivos().empty());
    EXPECT_EQ(forms::mousePointer(), forms::pointer::kHourglass);
  }
  // The next run puts the default pointer back.
  restoreRoutines({"sp_reporte_anexos"});
  panel("Anexo al Auxiliar por Cuenta-Proyecto");
  correr();
  EXPECT_EQ(forms::mousePointer(), forms::pointer::kDefault);
}

// A failure of code 1 at a row's move is passed over: the walk ends there
// and the file is the one the rows before it give, the group it was in and
// the report's totals closed.
TEST_F(AnexosTest, AMovePassedOverEndsTheWalkAndClosesItsGroup) {
  root().execute(
      "CREATE OR REPLACE FUNCTION anx_fila(n INT) RETURNS INT BEGIN IF n = 3 THEN SIGNAL "
      "SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'aviso'; END IF; RETURN n; END");
  const auto rutina = [&](const std::string& dim, const std::string& nombre, int filas) {
    root().execute(
        "CREATE OR REPLACE PROCEDURE sp_reporte_anexos(IN e INT UNSIGNED, IN a VARCHAR(10), IN b "
        "VARCHAR(10), IN c VARCHAR(20), IN d VARCHAR(20), IN m VARCHAR(4), IN k VARCHAR(10), IN t "
        "VARCHAR(400), IN z VARCHAR(1), IN o VARCHAR(20)) SELECT '1105' AS lmov_cta, 'CAJA' AS "
        "puc_nom, 'Deb' AS puc_nat, IF(n = 1, '5', '6') AS lmov_" +
        dim + ", 'Uno' AS " + nombre +
        ", 0 AS sa_deb, 0 AS sa_cre, 10 AS mov_deb, anx_fila(n) * 1.00 AS mov_cre FROM (SELECT "
        "1 AS n UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4) x WHERE n <= " +
        std::to_string(filas));
  };
  const struct {
    const char* titulo;
    const char* dim;
    const char* nombre;
  } casos[] = {
      {"Anexo al Auxiliar por Tercero-Cuenta", "ter", "TER_NOMBRE"},
      {"Anexo al Auxiliar por Cuenta-Sucursal", "suc", "suc_nombre"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.titulo);
    rutina(c.dim, c.nombre, 2);
    panel(c.titulo);
    const auto dosFilas = correr();
    ASSERT_GT(dosFilas.size(), 4u);
    rutina(c.dim, c.nombre, 4);
    panel(c.titulo);
    EXPECT_EQ(correr(), dosFilas);
  }
  restoreRoutines({"sp_reporte_anexos"});
}

// The group code before the first row is the member's starting value: a
// first row of that very code opens no group (no heading, a blank name in
// its total); any later group opens as usual.
TEST_F(AnexosTest, AFirstRowOfTheStartingCodeOpensNoGroup) {
  root().execute("UPDATE movctb_det_2024 SET lmov_proy = '98989', lmov_cen = 'GXAXA'");
  root().execute(
      "UPDATE movctb_det_2024 SET lmov_proy = 'P9', lmov_cen = 'Z9' WHERE lmov_ter = 4567");
  root().execute(
      "INSERT INTO mae_proyectos (empresa, cod, nombre) VALUES (?, '98989', 'Noventa'), (?, "
      "'P9', 'Nueve')",
      {kEmpresa, kEmpresa});
  root().execute(
      "INSERT INTO mae_centros (empresa, cod, nombre) VALUES (?, 'GXAXA', 'Equis'), (?, 'Z9', "
      "'Zeta')",
      {kEmpresa, kEmpresa});
  struct Caso {
    const char* titulo;
    const char* inicio;
    const char* otro;
  };
  for (const Caso& c : {Caso{"Anexo al Auxiliar por Proyecto-Cuenta", "98989", "P9   "},
                        Caso{"Anexo al Auxiliar por Centro de C-Cuenta", "GXAXA", "Z9   "}}) {
    SCOPED_TRACE(c.titulo);
    panel(c.titulo);
    const auto l = correr();
    ASSERT_GT(l.size(), 4u);
    // The first records after the company's are the first group's lines.
    EXPECT_EQ(l[3].rfind("|cuenta|", 0), 0u) << l[3];
    const std::string seccionGrupo = l[0].find("PROY") != std::string::npos ? "proyecto" : "centro";
    const auto cabezas = seccion(l, "|" + seccionGrupo + "|");
    ASSERT_EQ(cabezas.size(), 1u);
    EXPECT_EQ(cabezas[0].rfind("|" + seccionGrupo + "|" + c.otro, 0), 0u) << cabezas[0];
    const auto totales = seccion(l, "|tot" + seccionGrupo + "|");
    ASSERT_EQ(totales.size(), 2u);
    EXPECT_EQ(camposAnx(totales[0])[0], c.inicio);
    EXPECT_EQ(camposAnx(totales[0])[1], std::string(100, ' '));
  }
}

}  // namespace
}  // namespace teskal::erp::reports::testing
