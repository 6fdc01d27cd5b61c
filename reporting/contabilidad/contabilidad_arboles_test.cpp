// The accounting reports both programs' trees print, run on one ledger with
// each tree's settings: the records differ as the trees ask (the tax-id
// record, the closing vouchers, the annulled vouchers, the masters' errors,
// the dates), the figures of what both list do not.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/session/session_records.h"
#include "platform/forms/controls.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "reporting/arboles_test.h"
#include "reporting/contabilidad/movimientos.h"
#include "reporting/controles_informes.h"
#include "reporting/estados/estados.h"
#include "tests/support/carpetas_compartidas.h"
#include "tests/support/comprobante_prueba.h"
#include "tests/support/programa_reportes.h"
#include "tests/support/session_test.h"

namespace teskal::reporting {
namespace {

namespace fs = std::filesystem;
using testing::limpio;
using testing::lineas;

// The controls the accounting reports read, as both reports forms declare them.
class PanelContabilidad : public PanelInformes {
 public:
  PanelContabilidad() : PanelInformes("PANELCONTABILIDAD") {
    using namespace forms;
    conexion_.open(conexionAdo().texto.str());
    add<Frame>("GrpFechas", {10, 10, 480, 85});
    for (auto [n, y] : {std::pair{"DTPicker1", 25}, std::pair{"DTPicker2", 50}}) {
      auto& p = add<DatePicker>(n, {65, y, 95, 20}, "GrpFechas");
      p.setFormat("yyyy/MM/dd");
      p.setRange({1601, 1, 1}, {9999, 12, 31});
    }
    add<Frame>("GrpDatos", {10, 100, 605, 200});
    listaPanel(*this, "CboTipoCom", {140, 20, 300, 135}, "GrpDatos", false);
    for (const char* l : {"CboSuc", "CboCen", "CboProy"})
      listaPanel(*this, l, {140, 45, 300, 135}, "GrpDatos", false);
    cajaPanel(*this, "TxtCtaIni", {140, 75, 100, 20}, "GrpDatos", "1", 20);
    cajaPanel(*this, "TxtCtaFin", {345, 75, 100, 20}, "GrpDatos", "99999999999999999999", 20);
    cajaPanel(*this, "TxtTer", {140, 100, 455, 20}, "GrpDatos", "", 0);
    cajaPanel(*this, "TxtNivel", {140, 125, 40, 20}, "GrpDatos", "3", 3);
    rotuloPanel<CheckBox>(*this, "ChkCierre", {10, 150, 150, 20}, "GrpDatos", "Incluir Cierre");
    rotuloPanel<CheckBox>(*this, "ChkLinea2Mov", {170, 150, 150, 20}, "GrpDatos", "Segunda Línea");
  }
  data::Connection& conexion() override { return conexion_; }
  void reportarFallo(const data::DbError& e) override { fallos.push_back(e.description()); }
  std::vector<std::string> fallos;

 private:
  data::Connection conexion_;
};

// The fields of a record between its "|", the section name first.
std::vector<std::string> campos(const std::string& r) { return testing::campos(r, "|"); }

class ContabilidadArboles : public teskal::testing::SessionTest {
 protected:
  static void SetUpTestSuite() {
    SessionTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2024)");
  }
  void SetUp() override {
    SessionTest::SetUp();
    // A folder short enough for the 72 characters of a data file's name.
    carpeta_ = fs::path("/tmp") / ("tkcta-" + std::to_string(getpid()));
    fs::remove_all(carpeta_);
    setenv("TESKAL_TEMP_ROOT", carpeta_.c_str(), 1);
    // The shared temp folders, as choosing a company makes them.
    teskal::testing::carpetasCompartidas();
    ::teskal::testing::programaReportes("/bin/true");
    auto& r = root();
    for (const char* t : {"movctb_doc_2024", "movctb_det_2024", "movctb_cab_2024"})
      r.execute(std::string("DELETE FROM ") + t);
    for (const char* t : {"mae_puc", "mae_comprobantes"})
      r.execute(std::string("DELETE FROM ") + t + " WHERE empresa = 1");
    const struct {
      const char *cod, *desc, *nom, *nat, *ma;
      int ter, doc;
      const char *gru, *grugyp;
    } plan[] = {
        {"1", "11222", "ACTIVO", "Deb", "May", 0, 0, "Bal", ""},
        {"11", "11222", "DISPONIBLE", "Deb", "May", 0, 0, "Bal", ""},
        {"1105", "11222", "CAJA", "Deb", "May", 0, 0, "Bal", ""},
        {"110505", "11222", "CAJA GENERAL", "Deb", "Aux", 0, 0, "Bal", ""},
        {"13", "11222", "DEUDORES", "Deb", "May", 0, 0, "Bal", ""},
        {"1305", "11222", "CLIENTES", "Deb", "May", 0, 0, "Bal", ""},
        {"130505", "11222", "CLIENTES NACIONALES", "Deb", "Aux", 1, 1, "Bal", ""},
        {"4", "11222", "INGRESOS", "Cre", "May", 0, 0, "GyP", "Bru"},
        {"41", "11222", "OPERACIONALES", "Cre", "May", 0, 0, "GyP", "Bru"},
        {"4135", "11222", "COMERCIO", "Cre", "May", 0, 0, "GyP", "Bru"},
        {"413505", "11222", "VENTAS", "Cre", "Aux", 1, 0, "GyP", "Bru"},
    };
    for (const auto& p : plan)
      r.execute(
          "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_nat, puc_ma, "
          "puc_ter, puc_doc, puc_gru, puc_grugyp) VALUES (1, 2024, RPAD(?, 20, '0'), "
          "RPAD(?, 20, '0'), ?, ?, ?, ?, ?, ?, ?)",
          {p.cod, p.desc, p.nom, p.nat, p.ma, p.ter, p.doc, p.gru, p.grugyp});
    r.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov) VALUES "
        "(1, 'SI', 'Saldos iniciales', 1, 'S'), (1, 'CC', 'Comprobante contable', 1, 'M'), "
        "(1, 'NT', 'Nota contable', 1, 'M'), (1, 'CI', 'Cierre', 1, 'C')");
    r.execute("DELETE FROM mae_terceros WHERE TER_NIT IN (1001, 3003)");
    r.execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (1001, 'CLIENTE MIL UNO')");
    // The opening, sales and a receipt, an annulled sale, a sale to a third
    // party the master lacks, a note on an account the chart lacks and the
    // closing of the month.
    voucher("SI", "2024-01-01", "Activo", {{"110505", "1000", "0"}, {"130505", "0", "1000", 1001}});
    voucher("CC", "2024-03-05", "Activo",
            {{"130505", "300", "0", 1001}, {"413505", "0", "300", 1001}});
    voucher("CC", "2024-03-08", "Activo", {{"110505", "120", "0"}, {"130505", "0", "120", 1001}});
    voucher("CC", "2024-03-15", "Anulado",
            {{"130505", "999", "0", 1001}, {"413505", "0", "999", 1001}});
    voucher("CC", "2024-03-20", "Activo", {{"110505", "90", "0"}, {"413505", "0", "90", 3003}});
    voucher("NT", "2024-03-25", "Activo", {{"199999", "10", "0"}, {"110505", "0", "10"}});
    voucher("CI", "2024-03-31", "Activo", {{"413505", "390", "0"}, {"110505", "0", "390"}});
    r.execute(
        "INSERT INTO movctb_doc_2024 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_vence) "
        "SELECT d.mov_id, d.lmov_id, 'FV', '77', '2024-04-05' FROM movctb_det_2024 d "
        "JOIN movctb_cab_2024 c ON c.id = d.mov_id WHERE c.mov_fec = '2024-03-05' "
        "AND d.lmov_cta = '130505'");
    auto& e = linkageEmpresa();
    e.codigo = 1;
    e.nombre = "Comercial Andina";
    linkageOtrosEmpresa().nit = "         900,123,456";
    linkageOtrosEmpresa().dv = 7;
    linkageFormatoFec().orden = "AMD";
    camposInformes() = CamposInformes{};
  }
  void TearDown() override {
    unsetenv("TESKAL_PROGRAM_FILES");
    fs::remove_all(carpeta_);
    SessionTest::TearDown();
  }
  void voucher(const char* tipo, const char* fecha, const char* estado,
               const std::vector<teskal::testing::LineaPrueba>& l) {
    teskal::testing::comprobantePrueba(root(), 1, tipo, fecha, estado, l);
  }

  // The panel over March 2024 with the closing box as given.
  std::shared_ptr<PanelContabilidad> panel(bool cierre, bool segunda = false) {
    auto p = h.open<PanelContabilidad>();
    forms::headless::pickDate(*p, "DTPicker1", "2024/03/01");
    forms::headless::pickDate(*p, "DTPicker2", "2024/03/31");
    if (cierre) forms::headless::click(*p, "ChkCierre");
    if (segunda) forms::headless::click(*p, "ChkLinea2Mov");
    return p;
  }
  // The one data file the run wrote, its records; removed after.
  std::vector<std::string> archivo() {
    std::vector<fs::path> kwd;
    for (const auto& e : fs::recursive_directory_iterator(carpeta_))
      if (e.path().extension() == ".KWD") kwd.push_back(e.path());
    if (kwd.size() != 1u) {
      ADD_FAILURE() << kwd.size() << " archivos";
      return {};
    }
    auto r = lineas(kwd[0]);
    fs::remove(kwd[0]);
    return r;
  }

  fs::path carpeta_;
};

// "Totales de Movimiento": each account's name, debits, credits and
// difference, and the report's totals.
std::map<std::string, std::vector<std::string>> totalesPorCuenta(
    const std::vector<std::string>& l) {
  std::map<std::string, std::vector<std::string>> r;
  for (const std::string& x : l) {
    const auto c = campos(x);
    if (c.size() == 6u && c[0] == "totmov")
      r[limpio(c[1])] = {limpio(c[2]), limpio(c[3]), limpio(c[4]), limpio(c[5])};
    else if (c.size() == 5u && c[0] == "totrep")
      r["total"] = {limpio(c[1]), limpio(c[2]), limpio(c[3]), limpio(c[4])};
  }
  return r;
}

TEST_F(ContabilidadArboles, BothTreesTotalTheSameMovementsByAccount) {
  auto erp = panel(true);
  ASSERT_TRUE(reporteMovTotales(*erp));
  const auto erpFile = archivo();
  auto pos = panel(false);
  ASSERT_TRUE(reporteMovTotales(*pos, formaMovimientoPuntoDeVenta()));
  const auto posFile = archivo();
  ASSERT_GE(erpFile.size(), 3u);
  ASSERT_GE(posFile.size(), 3u);
  // The point of sale prints no tax-id record.
  EXPECT_EQ(erpFile[2], "|NITEMPRESA|         900,123,456-7|");
  EXPECT_EQ(posFile[1], erpFile[1]);
  EXPECT_EQ(posFile[2].rfind("|totmov|", 0), 0u) << posFile[2];

  // The same accounts and figures; the account the chart lacks is an error
  // in the point of sale's and no posting account in TeskalERP's.
  auto e = totalesPorCuenta(erpFile);
  auto p = totalesPorCuenta(posFile);
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e.at("199999")[0], "*** Cuenta Mayor ***");
  EXPECT_EQ(p.at("199999")[0], "*** Error en Cuenta ***");
  p.at("199999")[0] = e.at("199999")[0];
  EXPECT_EQ(e, p);
  // The annulled sale counts in neither; the closing counts in both.
  EXPECT_EQ(e.at("413505"), (std::vector<std::string>{"VENTAS", "390.00", "390.00", "0.00"}));

  // TeskalERP without its closing box leaves the closing out; the point of
  // sale has no such box and always counts it.
  auto sinCierre = panel(false);
  ASSERT_TRUE(reporteMovTotales(*sinCierre));
  EXPECT_EQ(totalesPorCuenta(archivo()).at("413505"),
            (std::vector<std::string>{"VENTAS", "0.00", "390.00", "-390.00"}));
}

// "Comprobantes de Movimiento": each voucher (type, number, date with "/")
// with its lines' accounts, third parties and amounts, and its totals.
std::map<std::string, std::vector<std::string>> comprobantes(const std::vector<std::string>& l) {
  std::map<std::string, std::vector<std::string>> r;
  std::string clave;
  for (const std::string& x : l) {
    const auto c = campos(x);
    if (c.empty()) continue;
    if (c[0] == "cabmov") {
      std::string fecha = c[3];
      for (char& ch : fecha)
        if (ch == '-') ch = '/';
      clave = limpio(c[1]) + " " + limpio(c[2]) + " " + fecha;
    } else if (c[0] == "linmov1") {
      r[clave].push_back(limpio(c[1]) + " " + limpio(c[3]) + " " + limpio(c[4]) + " " +
                         limpio(c[6]) + " " + limpio(c[7]));
    } else if (c[0] == "totmov") {
      r[clave].push_back("total " + limpio(c[1]) + " " + limpio(c[2]) + " " + limpio(c[3]));
    }
  }
  // The point of sale orders a voucher's lines by account: compared as sets.
  for (auto& [k, v] : r) std::sort(v.begin(), v.end());
  return r;
}

TEST_F(ContabilidadArboles, BothTreesListTheSameVouchersWithTheirTotals) {
  auto erp = panel(true, true);
  ASSERT_TRUE(reporteMovComprobantes(*erp));
  const auto erpFile = archivo();
  auto pos = panel(false, true);
  ASSERT_TRUE(reporteMovComprobantes(*pos, formaMovimientoPuntoDeVenta()));
  const auto posFile = archivo();
  auto e = comprobantes(erpFile);
  auto p = comprobantes(posFile);

  // The point of sale lists the annulled sale at zero, a line per account,
  // and names the third party the master lacks; TeskalERP leaves it out.
  ASSERT_TRUE(p.count("CC 1 2024/03/15"));
  EXPECT_EQ(
      p.at("CC 1 2024/03/15"),
      (std::vector<std::string>{"130505 1001 CLIENTE MIL UNO 0.00 0.00",
                                "413505 1001 CLIENTE MIL UNO 0.00 0.00", "total  0.00 0.00"}));
  EXPECT_FALSE(e.count("CC 1 2024/03/15"));
  p.erase("CC 1 2024/03/15");
  EXPECT_EQ(p.at("CC 1 2024/03/20")[1], "413505 3003 *** Error en Tercero *** 0.00 90.00");
  EXPECT_EQ(e.at("CC 1 2024/03/20")[1], "413505 3003  0.00 90.00");
  p.at("CC 1 2024/03/20")[1] = e.at("CC 1 2024/03/20")[1];
  // Every other voucher, its lines and totals alike.
  EXPECT_EQ(e, p);
  EXPECT_EQ(e.size(), 5u);
  EXPECT_EQ(e.at("CI 1 2024/03/31").back(), "total  390.00 390.00");

  // The client's invoice's due date on its second line, both trees alike.
  const auto segunda = [](const std::vector<std::string>& l) {
    for (const std::string& x : l)
      if (x.rfind("|linmov2|", 0) == 0) return x;
    return std::string();
  };
  EXPECT_NE(segunda(posFile).find("FV    77                   2024/04/05"), std::string::npos)
      << segunda(posFile);
  EXPECT_NE(segunda(erpFile).find("FV    77                   2024-04-05"), std::string::npos)
      << segunda(erpFile);
}

// An amount as printed, blank as zero.
Decimal cifra(const std::string& campo) {
  std::string t = limpio(campo);
  std::erase(t, ',');
  return Decimal::fromString(t.empty() ? "0" : t);
}

// "Auxiliar General": the headings, each posting account's totals, the group
// totals and the grand total as records, and each account's lines by voucher
// (type, number, date) with its amount.
std::vector<std::string> auxiliar(const std::vector<std::string>& l) {
  std::vector<std::string> r;
  std::string cuenta;
  for (const std::string& x : l) {
    const auto c = campos(x);
    if (c.empty()) continue;
    if (c[0] == "auxiliarc") cuenta = limpio(c[1]);
    if (c[0] == "auxiliarm") {
      const Decimal monto = cifra(c[7]) + cifra(c[8]);
      r.push_back(cuenta + " " + limpio(c[1]) + " " + limpio(c[2]) + " " + c[3] + " " +
                  monto.toString(2));
    } else if (c[0] != "NITEMPRESA" && c[0] != "EMPRESA") {
      r.push_back(x);
    }
  }
  return r;
}

TEST_F(ContabilidadArboles, BothTreesLedgerToTheSameFiguresThePointOfSaleWithoutTheClosing) {
  auto erp = panel(true);
  ASSERT_TRUE(reporteMovAuxGen(*erp));
  const auto erpFile = archivo();
  auto pos = panel(false);
  ASSERT_TRUE(reporteMovAuxGen(*pos, formaAuxGenPuntoDeVenta()));
  const auto posFile = archivo();
  ASSERT_GE(erpFile.size(), 3u);
  EXPECT_EQ(erpFile[2], "|NITEMPRESA|         900,123,456-7|");
  EXPECT_EQ(posFile[1], erpFile[1]);
  const auto e = auxiliar(erpFile);
  const auto p = auxiliar(posFile);
  // The annulled sale is listed at zero in both; the closing only in
  // TeskalERP's (ticked), the point of sale's lines being of the movement
  // kind alone, its figures the same.
  EXPECT_NE(std::find(e.begin(), e.end(), "130505 CC 1 2024/03/15 0.00"), e.end());
  EXPECT_NE(std::find(e.begin(), e.end(), "413505 CI 1 2024/03/31 390.00"), e.end());
  std::vector<std::string> sinCierre;
  for (const std::string& x : e)
    if (x.find(" CI 1 ") == std::string::npos) sinCierre.push_back(x);
  EXPECT_EQ(sinCierre, p);
  // The point of sale's line: one amount, no detail column, the annulled
  // voucher's concept in capitals.
  const auto anulada = [](const std::vector<std::string>& l) {
    for (const std::string& x : l)
      if (x.rfind("|auxiliarm|CC   |", 0) == 0 && x.find("2024/03/15") != std::string::npos)
        return x;
    return std::string();
  };
  EXPECT_EQ(campos(anulada(posFile)).size(), 9u) << anulada(posFile);
  EXPECT_NE(anulada(posFile).find("|COMPROBANTE ANULADO "), std::string::npos);
  EXPECT_EQ(campos(anulada(erpFile)).size(), 10u) << anulada(erpFile);
  EXPECT_NE(anulada(erpFile).find("|comprobante anulado "), std::string::npos);
}

// A statement's records after its header, the layout commands apart.
std::vector<std::string> cuerpo(const std::vector<std::string>& l,
                                std::vector<std::string>* comandos) {
  std::vector<std::string> r;
  for (std::size_t i = 1; i < l.size(); ++i) {
    if (l[i].rfind("|EMPRESA|", 0) == 0 || l[i].rfind("|NITEMPRESA|", 0) == 0) continue;
    if (l[i].rfind(">{", 0) == 0) {
      if (comandos) comandos->push_back(l[i]);
      continue;
    }
    r.push_back(l[i]);
  }
  return r;
}

TEST_F(ContabilidadArboles, BothTreesBalanceTheSameLedgerToTheSameFigures) {
  auto erp = panel(true);
  ASSERT_TRUE(reporteFinBalpru(*erp));
  const auto erpFile = archivo();
  auto pos = panel(false);
  ASSERT_TRUE(reporteFinBalpru(*pos, formaBalancePuntoDeVenta()));
  const auto posFile = archivo();
  ASSERT_GE(erpFile.size(), 3u);
  EXPECT_EQ(erpFile[2], "|NITEMPRESA|         900,123,456-7|");
  EXPECT_EQ(posFile[1], erpFile[1]);
  // Every heading, account, group total and the general total alike; the
  // point of sale starts each class on a page of its own. The note on an
  // account the year's chart lacks counts nowhere.
  std::vector<std::string> ce, cp;
  const auto e = cuerpo(erpFile, &ce);
  EXPECT_EQ(e, cuerpo(posFile, &cp));
  EXPECT_EQ(ce, (std::vector<std::string>{">{\\N}", ">{\\N}"}));
  EXPECT_EQ(cp, (std::vector<std::string>{">{\\N}", ">{\\NP}"}));
  EXPECT_NE(std::find(e.begin(), e.end(),
                      "|totalgen|TOTAL GENERAL DEL INFORME|                   0.00|"
                      "                 900.00|                 910.00|                 -10.00|"),
            e.end());

  // TeskalERP's branch list narrows it; the point of sale has no such list
  // and a choice left in it changes nothing.
  auto sucursal = panel(false);
  forms::headless::setup::addItem(sucursal->combo("CboSuc"), "01   - NORTE");
  forms::headless::chooseIndex(*sucursal, "CboSuc", 0);
  ASSERT_TRUE(reporteFinBalpru(*sucursal, formaBalancePuntoDeVenta()));
  EXPECT_EQ(archivo(), posFile);

  // By level, down to the groups: the same rows and totals.
  auto erpNiv = panel(true);
  forms::headless::type(*erpNiv, "TxtNivel", "2");
  ASSERT_TRUE(reporteFinBalpruNiv(*erpNiv));
  const auto erpNivFile = archivo();
  auto posNiv = panel(false);
  forms::headless::type(*posNiv, "TxtNivel", "2");
  ASSERT_TRUE(reporteFinBalpruNiv(*posNiv, formaBalancePuntoDeVenta()));
  const auto posNivFile = archivo();
  EXPECT_EQ(cuerpo(erpNivFile, nullptr), cuerpo(posNivFile, nullptr));
  EXPECT_EQ(cuerpo(erpNivFile, nullptr).size(), 6u);
}

TEST_F(ContabilidadArboles, BothTreesBalanceEachThirdPartyToTheSameFigures) {
  auto erp = panel(true);
  ASSERT_TRUE(reporteFinBalpruTer(*erp));
  const auto erpFile = archivo();
  auto pos = panel(false);
  // The point of sale reads no third-party box.
  forms::headless::type(*pos, "TxtTer", "3003");
  ASSERT_TRUE(reporteFinBalpruTer(*pos, formaBalancePuntoDeVenta()));
  const auto posFile = archivo();
  // Each account's third parties with their figures: TeskalERP's "tercero"
  // records by name, the point of sale's detail lines of the account by
  // number; the accounts' own lines and every total alike.
  const auto porTercero = [](const std::vector<std::string>& l, const char* seccion) {
    std::map<std::string, std::vector<std::string>> r;
    std::string cuenta;
    for (const std::string& x : l) {
      const auto c = campos(x);
      if (c.size() < 7u) continue;
      if (c[0] == "auxiliar" && cuenta != limpio(c[1]) + "/") {
        cuenta = limpio(c[1]) + "/";
        r["cuenta " + limpio(c[1])] = {c.begin() + 3, c.end()};
      } else if (c[0] == seccion) {
        r[cuenta + limpio(c[2])] = {c.begin() + 3, c.end()};
      } else if (c[0] == "total" || c[0] == "totalgen") {
        r[x.substr(0, x.find('|', 8))] = {c.begin() + 2, c.end()};
      }
    }
    return r;
  };
  const auto e = porTercero(erpFile, "tercero");
  const auto p = porTercero(posFile, "auxiliar");
  EXPECT_EQ(e, p);
  ASSERT_TRUE(e.count("413505/** No Existe Tercero en Maestro **"));
  EXPECT_EQ(limpio(e.at("413505/** No Existe Tercero en Maestro **")[2]), "90.00");
  EXPECT_TRUE(e.count("130505/CLIENTE MIL UNO"));
}

TEST_F(ContabilidadArboles, BothTreesStateTheSameResultOfTheMonth) {
  auto erp = panel(true);
  ASSERT_TRUE(reporteFinGyp(*erp));
  const auto erpFile = archivo();
  // The point of sale's cut-off: from the first of its month.
  auto pos = panel(false);
  forms::headless::pickDate(*pos, "DTPicker1", "2024/03/31");
  ASSERT_TRUE(reporteFinGyp(*pos, formaGypPuntoDeVenta()));
  const auto posFile = archivo();
  ASSERT_GE(posFile.size(), 2u);
  EXPECT_EQ(posFile[1], "|EMPRESA|Comercial Andina|ACUMULADO A|2024/03/31|");
  // Each row's balance by its code.
  const auto saldos = [](const std::vector<std::string>& l) {
    std::map<std::string, std::string> r;
    for (const std::string& x : l) {
      const auto c = campos(x);
      if (c.size() == 7u &&
          (c[0].ends_with("grupo") || c[0].ends_with("mayor") || c[0].ends_with("parcial")))
        r[c[0].substr(0, 1) + " " + c[1]] = limpio(c[6]);
    }
    return r;
  };
  const auto e = saldos(erpFile);
  EXPECT_EQ(e, saldos(posFile));
  ASSERT_TRUE(e.count("1 4"));
  EXPECT_EQ(e.at("1 4"), "0.00");
}

// The point of sale's ledger by third party reads its lines through a
// routine (one posting account at a time, or a range), which an ordinary
// user with the accounting reports' right runs on their own account: up to the end date from the
// year's start, by account and third party's name, the annulled sale described and at zero, a third
// party the master lacks named, the ids typed narrowing them.
TEST_F(ContabilidadArboles, TheLedgerByThirdPartysLinesAreARoutineAnOrdinaryUserRuns) {
  // The account is the server's, which other suites' processes share.
  const std::string contadora = uniqueId("contadora");
  signIn(contadora, "U");
  grant(contadora, "op", "R2", "");
  data::Connection c(userConnectionText(contadora, "Clave.2024"));
  const auto lineas = [&](const char* terceros) {
    std::vector<std::string> r;
    data::Recordset rs(c,
                       "CALL sp_reporte_ctbauxter_lineas(1, '2024-03-01', '2024-03-20', '13', "
                       "'4199', ?)",
                       {terceros});
    for (; !rs.eof(); rs.moveNext())
      r.push_back(rs["lmov_cta"].str() + " " + rs["ter_nombre"].str() + " " + rs["mov_fec"].str() +
                  " " + rs["lmov_concepto"].str() + " " + rs["lmov_debito"].decimal().toString(2) +
                  "/" + rs["lmov_credito"].decimal().toString(2));
    return r;
  };
  const std::vector<std::string> todos = {
      "130505 CLIENTE MIL UNO 2024/01/01  0.00/1000.00",
      "130505 CLIENTE MIL UNO 2024/03/05  300.00/0.00",
      "130505 CLIENTE MIL UNO 2024/03/08  0.00/120.00",
      "130505 CLIENTE MIL UNO 2024/03/15 **** Anulado **** 0.00/0.00",
      "413505 ** No Existe Tercero en Maestro ** 2024/03/20  0.00/90.00",
      "413505 CLIENTE MIL UNO 2024/03/05  0.00/300.00",
      "413505 CLIENTE MIL UNO 2024/03/15 **** Anulado **** 0.00/0.00",
  };
  EXPECT_EQ(lineas(""), todos);
  EXPECT_EQ(lineas("3003"), (std::vector<std::string>{todos[4]}));
  EXPECT_EQ(lineas("1001,3003").size(), todos.size());

  // The lines sort by the master's name: the third party it lacks before a
  // name that would sort before the text it is shown with.
  root().execute("DELETE FROM mae_terceros WHERE TER_NIT = 4004");
  root().execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (4004, '(A) CONSORCIO')");
  voucher("CC", "2024-03-18", "Activo", {{"110505", "40", "0"}, {"413505", "0", "40", 4004}});
  const auto conConsorcio = lineas("3003,4004");
  root().execute("DELETE FROM mae_terceros WHERE TER_NIT = 4004");
  EXPECT_EQ(conConsorcio,
            (std::vector<std::string>{todos[4], "413505 (A) CONSORCIO 2024/03/18  0.00/40.00"}));
}

}  // namespace
}  // namespace teskal::reporting
