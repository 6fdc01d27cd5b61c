// The shareholders' credit movements run headless from the reports form: cash
// receipts of a year paying instalments of credits with and without
// shareholders, with their current and late interest, against receipts that
// do not count (voided, not a cash receipt, another company, interest lines);
// the shares rounded half up, an inclusive range, the groups by shareholder,
// and the report's own break on rows the routine could give.
#include "erp/reports/listados/listados_fixture.h"
#include "platform/records/cp1252.h"
#include "tests/support/routines.h"

namespace teskal::erp::reports::testing {
namespace {

class ListadosCredAccionistasTest : public ListadosBase {
 protected:
  static void SetUpTestSuite() {
    ListadosBase::SetUpTestSuite();
    data::Connection c;
    c.open(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2024)");
  }
  void SetUp() override {
    ListadosBase::SetUp();
    for (const char* t : {"movctb_doc_2024", "movctb_det_2024", "movctb_cab_2024",
                          "cred_creditos_cab", "cred_pol_det", "cred_pol_cab"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_controla, "
        "com_prox, com_ctb_mov, com_rdc) VALUES (?, 'RC', 'Recibo de caja', 1, 0, 1, 'M', 1)",
        {kEmpresa});
    // 901: a shareholder who is no third party (a blank name) and two who
    // are; 902 has none.
    root().execute(
        "INSERT INTO cred_pol_cab (pol_id, empresa, pol_nom) VALUES (901, ?, 'Socios'), "
        "(902, ?, 'Sin socios')",
        {kEmpresa, kEmpresa});
    root().execute(
        "INSERT INTO cred_pol_det (pol_id, pol_nit, pol_por) VALUES (901, 52333444, 33.333), "
        "(901, 830111222, 16.667), (901, 900123000, 50)");
    // 5001 with the shareholders, 5002 a policy without them, 5003 none.
    root().execute(
        "INSERT INTO cred_creditos_cab (id1, empresa, cred_deudor, cred_accionista, cred_valor, "
        "cred_valcred, cred_fecha, cred_cuotas, cred_tasa) VALUES "
        "(5001, ?, 79555111, 901, 400000, 400000, '2024/03/01', 4, 1.5), "
        "(5002, ?, 99999, 902, 50000, 50000, '2024/03/01', 1, 1), "
        "(5003, ?, 79555111, 0, 50000, 50000, '2024/03/01', 1, 1)",
        {kEmpresa, kEmpresa, kEmpresa});
    // Type, number, date, state; each line account, concept, debit, credit and
    // its control document's number of type CRED ("" none).
    recibo("RC", "99", "2024-04-01", "Activo", {{"130505", "CUOTA", 0, 1001, "5001-004"}});
    recibo("RC", "100", "2024-04-05", "Activo",
           {{"110505", "RECAUDO", 114500, 0, ""},
            {"130505", "CUOTA", 0, 100000, "5001-001"},
            {"421010", "INTxMORA", 0, 2500, "5001-001"},
            {"421005", "INT CORR", 0, 12000, "5001-001"},
            {"270505", "INT CORR", -12000, 0, "5001-001"}});
    recibo("RC", "101", "2024-04-30", "Activo",
           {{"130505", "CUOTA", 0, 100000, "5001-002"},
            {"421005", "INT CORR", 0, 11000, "5001-002"},
            {"270505", "INT CORR", -11000, 0, "5001-002"},
            // late interest typed on the document by hand: no movement
            {"421010", "INTERESES POR MORA CALCULADOS", 0, 700, "5001-002"},
            {"130505", "CUOTA", 0, 50000, "5002-001"},
            {"130505", "CUOTA", 0, 50000, "5003-001"}});
    recibo("RC", "102", "2024-05-01", "Activo", {{"130505", "CUOTA", 0, 100000, "5001-003"}});
    // Out: voided, not a cash receipt, another company's, not an instalment.
    recibo("RC", "103", "2024-04-10", "Anulado", {{"130505", "CUOTA", 0, 9000, "5001-003"}});
    recibo("CE", "104", "2024-04-10", "Activo", {{"130505", "CUOTA", 0, 9000, "5001-003"}});
    recibo("RC", "105", "2024-04-10", "Activo", {{"130505", "CUOTA", 0, 9000, "5001-003"}},
           kEmpresa + 1);
    recibo("RC", "106", "2024-04-10", "Activo", {{"130505", "CUOTA", 0, 9000, "5001"}});
  }
  void TearDown() override {
    teskal::testing::restoreRoutines(root(), {"sp_reporte_cred_accionistas"});
    ListadosBase::TearDown();
  }

  struct Linea {
    const char* cta;
    const char* concepto;
    std::int64_t deb, cre;
    const char* doc;
  };
  void recibo(const char* tipo, const char* num, const char* fecha, const char* estado,
              std::initializer_list<Linea> lineas, std::uint64_t empresa = kEmpresa) {
    root().execute(
        "INSERT INTO movctb_cab_2024 (empresa, mov_tipo, mov_num, mov_fec, mov_estado) VALUES "
        "(?, ?, ?, ?, ?)",
        {empresa, std::string(tipo), std::string(num), std::string(fecha), std::string(estado)});
    data::Recordset rs(root(), "SELECT LAST_INSERT_ID() AS id");
    const std::string id = rs["id"].str();
    int orden = 0;
    for (const Linea& l : lineas) {
      // The receipt's concepts name the document as the capture writes it.
      const std::string doc =
          std::string(l.doc).empty() ? "" : enAncho("CRED", 5) + " " + enAncho(l.doc, 20);
      root().execute(
          "INSERT INTO movctb_det_2024 (mov_id, lmov_cta, lmov_ter, lmov_concepto, lmov_debito, "
          "lmov_credito, lmov_orden) VALUES (?, ?, 79555111, ?, ?, ?, ?)",
          {id, std::string(l.cta), std::string(l.concepto) + (doc.empty() ? "" : " " + doc), l.deb,
           l.cre, ++orden});
      if (doc.empty()) continue;
      root().execute(
          "INSERT INTO movctb_doc_2024 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num) VALUES (?, "
          "LAST_INSERT_ID(), 'CRED', ?)",
          {id, std::string(l.doc)});
    }
  }
  void rango(const char* desde, const char* hasta) {
    panel("Movimientos Diarios");
    forms::headless::pickDate(*f, "DTPicker1", desde);
    forms::headless::pickDate(*f, "DTPicker2", hasta);
  }
};

// The instalment value, interest and late interest of a movement, and the
// shareholder's three shares, as the detail record carries them.
std::string cifras18(std::initializer_list<std::int64_t> v) {
  std::string s;
  for (const std::int64_t n : v) s += cifrasCredito(Decimal(n), 18) + "|";
  return s;
}

TEST_F(ListadosCredAccionistasTest, ShareholdersMovementsOfTheRange) {
  rango("2024/04/01", "2024/04/30");
  generar();
  const auto l = compararConDorado("credaccionistas.kwd", "creditos");
  ASSERT_EQ(l.size(), 2u + 3 * 5);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\CREDACCIONISTAS.KWX");
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|         900,123,456-7|2024/04/01|2024/04/30|");
  // The shareholder without a third party first (a blank name), then by name.
  EXPECT_EQ(l[2], "|socio|000000000900123000|" + std::string(100, ' ') + "|");
  const std::string perez = "000000000079555111|" + enAncho("Pérez Gómez Juan Carlos", 100) + "|";
  const std::string detalle = "|detalle|" + enAncho("RC", 5) + "|";
  EXPECT_EQ(records::decode1252(l[3]), detalle + enAncho("99", 20) + "|2024/04/01|" + perez +
                                           enAncho("5001", 10) + "|" + enAncho("004", 10) + "|" +
                                           cifras18({1001, 0, 0, 501, 0, 0}) + " 50.00|");
  EXPECT_EQ(records::decode1252(l[4]), detalle + enAncho("100", 20) + "|2024/04/05|" + perez +
                                           enAncho("5001", 10) + "|" + enAncho("001", 10) + "|" +
                                           cifras18({100000, 12000, 2500, 50000, 6000, 1250}) +
                                           " 50.00|");
  EXPECT_EQ(l[5].substr(9, 38), enAncho("RC", 5) + "|" + enAncho("101", 20) + "|2024/04/30|");
  EXPECT_EQ(l[6], "|totsocio|000000000900123000|" + std::string(200, ' ') + "|" +
                      cifras18({100501, 11500, 1250}));
  // 16.667 and 33.333 per cent: each share rounded half up on its own, the
  // totals the sums of the shares.
  const struct {
    std::size_t linea;
    const char* nit;
    const char* nombre;
    std::string partes;
    const char* por;
  } socios[] = {
      {7, "000000000830111222", "Distribuidora del Caribe SAS",
       cifras18({167, 0, 0}) + cifras18({16667, 2000, 417}) + cifras18({16667, 1833, 0}),
       " 16.66|"},
      {12, "000000000052333444", "Rojas Lucía",
       cifras18({334, 0, 0}) + cifras18({33333, 4000, 833}) + cifras18({33333, 3667, 0}),
       " 33.33|"},
  };
  for (const auto& s : socios) {
    SCOPED_TRACE(s.nombre);
    EXPECT_EQ(records::decode1252(l[s.linea]),
              "|socio|" + std::string(s.nit) + "|" + enAncho(s.nombre, 100) + "|");
    std::string partes;
    for (std::size_t i = 1; i <= 3; ++i) {
      const std::string& d = l[s.linea + i];
      ASSERT_EQ(d.size(), 310u) << d;
      partes += d.substr(d.size() - 64, 57);
      EXPECT_EQ(d.substr(d.size() - 7), s.por);
    }
    EXPECT_EQ(partes, s.partes);
  }
  EXPECT_EQ(records::decode1252(l[11]), "|totsocio|000000000830111222|" +
                                            enAncho("Distribuidora del Caribe SAS", 200) + "|" +
                                            cifras18({33501, 3833, 417}));
  EXPECT_EQ(records::decode1252(l[16]), "|totsocio|000000000052333444|" +
                                            enAncho("Rojas Lucía", 200) + "|" +
                                            cifras18({67000, 7667, 833}));
}

TEST_F(ListadosCredAccionistasTest, TheRangeIsInclusiveAndAnEmptyOneWritesNothing) {
  const struct {
    const char *desde, *hasta;
    std::vector<std::string> recibos;  // each shareholder's, in order
  } casos[] = {
      {"2024/04/02", "2024/04/30", {"100", "101"}},
      {"2024/04/30", "2024/05/01", {"101", "102"}},
      {"2024/05/01", "2024/05/01", {"102"}},
      {"2024/04/30", "2024/04/01", {}},  // inverted: passed as it stands
      {"2024/06/01", "2024/12/31", {}},
      {"2019/01/01", "2019/12/31", {}},  // a year without movement tables
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.desde) + " " + c.hasta);
    rango(c.desde, c.hasta);
    if (c.recibos.empty()) {
      sinRegistrosConPrograma();
      continue;
    }
    const auto l = correr();
    std::vector<std::string> recibos;
    for (const std::string& s : seccion(l, "|detalle|"))
      recibos.push_back(common::sinBlancosFinales(s.substr(15, 20)));
    std::vector<std::string> esperados;
    for (int socio = 0; socio < 3; ++socio)
      esperados.insert(esperados.end(), c.recibos.begin(), c.recibos.end());
    EXPECT_EQ(recibos, esperados);
    EXPECT_EQ(seccion(l, "|totsocio|").size(), 3u);
  }
}

// The report's own break on rows as a routine could give them: one
// shareholder's rows apart form two groups, the participation edited as
// ZZ9.99 from its first two decimals, NULLs as blanks and zeros, the totals
// the sums of the shares given (the report computes none), the dates passed
// as the panel has them.
// One receipt paying one instalment in two lines: the instalment's interest
// and late interest count once, on its first line.
TEST_F(ListadosCredAccionistasTest, AnInstalmentPaidInTwoLinesCountsItsInterestOnce) {
  recibo("RC", "107", "2024-05-10", "Activo",
         {{"130505", "CUOTA", 0, 60000, "5001-004"},
          {"130505", "CUOTA", 0, 40000, "5001-004"},
          {"421005", "INT CORR", 0, 9000, "5001-004"},
          {"421010", "INTxMORA", 0, 1000, "5001-004"}});
  rango("2024/05/10", "2024/05/10");
  const auto l = correr();
  ASSERT_EQ(l.size(), 2u + 3 * 4);
  // The shareholder of 50 %: both lines, the interest on the first only.
  EXPECT_EQ(l[3].substr(l[3].size() - 121, 114), cifras18({60000, 9000, 1000, 30000, 4500, 500}));
  EXPECT_EQ(l[4].substr(l[4].size() - 121, 114), cifras18({40000, 0, 0, 20000, 0, 0}));
  EXPECT_EQ(l[5], "|totsocio|000000000900123000|" + std::string(200, ' ') + "|" +
                      cifras18({50000, 4500, 500}));
}

TEST_F(ListadosCredAccionistasTest, GroupsBreakWhereTheShareholderChanges) {
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_reporte_cred_accionistas(IN p_empresa INT UNSIGNED, IN "
      "p_desde VARCHAR(10), IN p_hasta VARCHAR(10)) SQL SECURITY INVOKER "
      "SELECT tmp_tdoc, tmp_ndoc, tmp_fdoc, tmp_cli_nit, nom_cli, tmp_num_cre, tmp_num_cta, "
      "tmp_val_cta, tmp_val_int, tmp_val_mor, tmp_pol_nit, nom_acc, tmp_pol_par, tmp_pol_cta, "
      "tmp_pol_int, tmp_pol_mor FROM ("
      "SELECT 1 AS k, 'RC' AS tmp_tdoc, p_hasta AS tmp_ndoc, p_desde AS tmp_fdoc, "
      "79555111 AS tmp_cli_nit, 'Pérez' AS nom_cli, '7' AS tmp_num_cre, '001' AS tmp_num_cta, "
      "100 AS tmp_val_cta, 10 AS tmp_val_int, 0 AS tmp_val_mor, 1 AS tmp_pol_nit, 'Uno' AS "
      "nom_acc, 33.333 AS tmp_pol_par, 7 AS tmp_pol_cta, 1 AS tmp_pol_int, 0 AS tmp_pol_mor "
      "UNION ALL SELECT 2, 'RC', '2', '2024/01/02', 79555111, 'Pérez', '7', '002', 100, 0, 0, 2, "
      "'Dos', 100, 100, 0, 0 "
      "UNION ALL SELECT 3, 'RC', '3', '2024/01/03', 79555111, 'Pérez', '7', '003', 100, 0, 4, 1, "
      "'Uno', 0, 10.60, 0, -4 "
      "UNION ALL SELECT 4, 'RC', '4', '2024/01/04', 79555111, 'Pérez', '7', '004', 100, 0, 3, 1, "
      "'Uno', 0, 10.60, 0, 3 "
      "UNION ALL SELECT 5, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, 'Uno', "
      "NULL, NULL, NULL, NULL) r ORDER BY k");
  rango("2024/01/01", "2024/01/31");
  const auto l = correr();
  std::vector<std::string> secciones, pie;
  for (std::size_t i = 2; i < l.size(); ++i) {
    secciones.push_back(l[i].substr(0, l[i].find('|', 1) + 1));
    if (secciones.back() == "|detalle|") pie.push_back(l[i].substr(l[i].size() - 7));
  }
  const std::vector<std::string> esperadas = {"|socio|",   "|detalle|",  "|totsocio|", "|socio|",
                                              "|detalle|", "|totsocio|", "|socio|",    "|detalle|",
                                              "|detalle|", "|detalle|",  "|totsocio|"};
  EXPECT_EQ(secciones, esperadas);
  EXPECT_EQ(pie, (std::vector<std::string>{" 33.33|", "100.00|", "  0.00|", "  0.00|", "  0.00|"}));
  // The dates as the panel had them.
  EXPECT_EQ(l[3].substr(15, 32), enAncho("2024/01/31", 20) + "|2024/01/01|");
  const auto total = [](const std::string& nit, const char* nombre,
                        std::initializer_list<std::int64_t> v) {
    return "|totsocio|" + nit + "|" + enAncho(nombre, 200) + "|" + cifras18(v);
  };
  EXPECT_EQ(l[4], total("000000000000000001", "Uno", {7, 1, 0}));
  EXPECT_EQ(l[7], total("000000000000000002", "Dos", {100, 0, 0}));
  // Each share adds as its detail prints it, whole and unsigned: 10 and 10,
  // 4 and 3 (the shares as given would sum to 21.20 and -1).
  EXPECT_EQ(l[12], total("000000000000000001", "Uno", {20, 0, 7}));
  // The row of NULLs: blanks and zeros.
  EXPECT_EQ(l[11], "|detalle|" + std::string(5, ' ') + "|" + std::string(20, ' ') + "|" +
                       std::string(10, ' ') + "|" + cifras18({0}) + std::string(100, ' ') + "|" +
                       std::string(10, ' ') + "|" + std::string(10, ' ') + "|" +
                       cifras18({0, 0, 0, 0, 0, 0}) + "  0.00|");
}

// An ordinary user with the credits' right reads the movements through the
// routine, on the session's own rights, as the administrator does.
TEST_F(ListadosCredAccionistasTest, AnOrdinaryUserWithTheCreditsRightRunsIt) {
  f->close();
  const std::string id = uniqueId("cacc");
  signIn(id, "U");
  root().execute(
      "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2) VALUES (?, ?, 'op', "
      "'R9', ''), (?, ?, 'op', 'R9', '1'), (?, ?, 'op', '8', '')",
      {kEmpresa, id, kEmpresa, id, kEmpresa, id});
  root().execute("CALL SP_DERECHOS_CUENTA(?)", {id});
  f = abrir();
  rango("2024/04/01", "2024/04/30");
  generar();
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  compararConDorado("credaccionistas.kwd", "creditos");
}

}  // namespace
}  // namespace teskal::erp::reports::testing
