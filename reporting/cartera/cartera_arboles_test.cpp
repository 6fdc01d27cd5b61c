// The ageing and the payables' balances both programs' trees print, run on
// one ledger in each tree's form: the records differ as the trees ask
// (separator, tax id record, the dimensions, the issue date, the receivable
// lines without a control document), the documents both list and their
// totals do not.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/session/session_records.h"
#include "platform/data/year.h"
#include "platform/forms/controls.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "reporting/arboles_test.h"
#include "reporting/cartera/cartera.h"
#include "reporting/cartera/cartera_punto_venta.h"
#include "reporting/controles_informes.h"
#include "tests/support/carpetas_compartidas.h"
#include "tests/support/programa_reportes.h"
#include "tests/support/session_test.h"

namespace teskal::reporting {
namespace {

namespace fs = std::filesystem;
using testing::campos;
using testing::lineas;

// The controls the ageing reads, as both reports forms declare them.
class PanelCartera : public PanelInformes {
 public:
  PanelCartera() : PanelInformes("PANELCARTERA") {
    using namespace forms;
    conexion_.open(conexionAdo().texto.str());
    add<Frame>("GrpOrden", {10, 10, 340, 70});
    rotuloPanel<OptionButton>(*this, "OptCodigo", {10, 20, 75, 20}, "GrpOrden", "Código");
    rotuloPanel<OptionButton>(*this, "OptNombre", {100, 20, 70, 20}, "GrpOrden", "Nombre");
    rotuloPanel<CheckBox>(*this, "ChkExporta", {10, 45, 135, 20}, "GrpOrden", "Formato Exportable");
    rotuloPanel<CheckBox>(*this, "ChkDetallado", {170, 45, 150, 20}, "GrpOrden",
                          "Reporte Detallado");
    add<Frame>("GrpTipTer", {360, 10, 255, 70});
    listaPanel(*this, "CboTipTer", {10, 25, 235, 135}, "GrpTipTer", true, nullptr, false);
    add<Frame>("GrpFechas", {10, 90, 480, 85});
    for (auto [n, y] : {std::pair{"DTPicker1", 25}, std::pair{"DTPicker2", 50}}) {
      auto& p = add<DatePicker>(n, {65, y, 95, 20}, "GrpFechas");
      p.setFormat("yyyy/MM/dd");
      p.setRange({1601, 1, 1}, {9999, 12, 31});
    }
    add<Frame>("GrpDatos", {10, 185, 605, 150});
    cajaPanel(*this, "TxtCtaIni", {140, 75, 100, 20}, "GrpDatos", "1", 20);
    cajaPanel(*this, "TxtCtaFin", {345, 75, 100, 20}, "GrpDatos", "99999999999999999999", 20);
    cajaPanel(*this, "TxtTer", {140, 100, 455, 20}, "GrpDatos", "", 0);
    // The receivables' balances' lists, as the forms fill them: none chosen.
    for (const char* lista : {"CboSuc", "CboCen", "CboProy", "CboZon", "CboVen"})
      forms::headless::setup::addItem(
          listaPanel(*this, lista, {10, 125, 235, 135}, "GrpDatos", true, nullptr, false), "");
  }
  data::Connection& conexion() override { return conexion_; }
  void reportarFallo(const data::DbError& e) override { fallos.push_back(e.description()); }
  std::vector<std::string> fallos;

 private:
  data::Connection conexion_;
};

class CarteraArboles : public teskal::testing::SessionTest {
 protected:
  static void SetUpTestSuite() {
    SessionTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2024)");
  }
  void SetUp() override {
    SessionTest::SetUp();
    // A folder short enough for the 72 characters of a data file's name.
    carpeta_ = fs::path("/tmp") / ("tkarb-" + std::to_string(getpid()));
    fs::remove_all(carpeta_);
    setenv("TESKAL_TEMP_ROOT", carpeta_.c_str(), 1);
    // The shared temp folders, as choosing a company makes them.
    teskal::testing::carpetasCompartidas();
    ::teskal::testing::programaReportes("/bin/true");
    for (const char* t : {"movctb_doc_2024", "movctb_det_2024", "movctb_cab_2024"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute("DELETE FROM mae_puc WHERE empresa = 1");
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, "
        "puc_tipo_cxc, puc_tipo_cxp) VALUES "
        "(1, 2024, RPAD('130505', 20, '0'), '11220000000000000000', 'CLIENTES', 'Aux', 'Deb', "
        "1, 0), "
        "(1, 2024, RPAD('220505', 20, '0'), '11220000000000000000', 'PROVEEDORES', 'Aux', 'Cre', "
        "0, 1)");
    root().execute("DELETE FROM mae_terceros WHERE TER_NIT IN (3, 7)");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (3, 'Ana Peña'), (7, 'Caribe SAS')");
    // Documents in every bucket, a partial payment, a document not yet due,
    // a receivable line without a control document and a voided receipt.
    documento("FV", "1", "2024-01-10", 3, "130505", "1000", "0", "FV", "1", "2024-02-09");
    documento("RC", "1", "2024-02-05", 3, "130505", "0", "400", "FV", "1", nullptr);
    documento("FV", "2", "2024-01-02", 7, "130505", "1234.50", "0", "FV", "2", "2023-11-15");
    documento("FV", "3", "2024-03-20", 7, "130505", "80", "0", "FV", "3", "2024-04-19");
    documento("AJ", "1", "2024-02-21", 3, "130505", "5", "0", "", "", nullptr);
    documento("RC", "2", "2024-02-22", 3, "130505", "0", "999", "FV", "1", nullptr, "Anulado");
    documento("CP", "1", "2024-01-20", 7, "220505", "0", "850", "CP", "1", "2024-01-30");
    documento("CE", "1", "2024-02-01", 7, "220505", "300", "0", "CP", "1", nullptr);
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

  void documento(const char* tipo, const char* num, const char* fecha, int ter, const char* cta,
                 const char* deb, const char* cre, const char* tdoc, const char* ndoc,
                 const char* vence, const char* estado = "Activo") {
    root().execute(
        "INSERT INTO movctb_cab_2024 (empresa, mov_tipo, mov_num, mov_fec, mov_estado, "
        "mov_ter_id) VALUES (1, ?, ?, ?, ?, ?)",
        {tipo, num, fecha, estado, ter});
    root().execute(
        "INSERT INTO movctb_det_2024 (mov_id, lmov_cta, lmov_ter, lmov_concepto, lmov_debito, "
        "lmov_credito) VALUES (LAST_INSERT_ID(), ?, ?, 'Movimiento', ?, ?)",
        {cta, ter, data::Value::decimal(deb), data::Value::decimal(cre)});
    if (*tdoc)
      root().execute(
          "INSERT INTO movctb_doc_2024 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_vence, "
          "ldoc_fecemi) SELECT mov_id, lmov_id, ?, ?, ?, ? FROM movctb_det_2024 "
          "WHERE lmov_id = LAST_INSERT_ID()",
          {tdoc, ndoc, vence ? data::Value(vence) : data::Value(), fecha});
  }

  // The ageing at the cut-off in a tree's form, detailed: each total record
  // ("totcliente", "totcartera") keyed by its place, and each document
  // ("documento", its third party, type and number, or "sin documento"),
  // with its amounts.
  std::map<std::string, std::vector<std::string>> totales(Cartera cartera,
                                                          const FormaCartera& forma) {
    auto panel = h.open<PanelCartera>();
    forms::headless::click(*panel, "OptCodigo");
    forms::headless::pickDate(*panel, "DTPicker1", "2024/03/31");
    forms::headless::click(*panel, "ChkDetallado");
    EXPECT_TRUE(reporteTesEdades(*panel, cartera, forma));
    EXPECT_TRUE(panel->fallos.empty());
    std::map<std::string, std::vector<std::string>> r;
    // The data file is Windows-1252: "¬" is the one byte AC there.
    const std::string sep = forma.sep == "¬" ? "\xAC" : forma.sep;
    int clientes = 0;
    for (const std::string& l : archivoDelInforme()) {
      const auto c = campos(l, sep);
      if (c.empty()) continue;
      if (c[0] == "detalle" && c.size() > 21u) {
        // The third party's id (3), the document's type and number (15, 16),
        // its balance and age columns from 21 on.
        auto limpio = [](std::string t) {
          t.erase(0, t.find_first_not_of(' '));
          return t.erase(t.find_last_not_of(' ') + 1);
        };
        const std::string doc = limpio(limpio(c[15]) + " " + limpio(c[16]));
        r["documento " + limpio(c[3]) + " " + (doc.empty() ? "sin documento" : doc)] = {
            c.begin() + 21, c.end()};
      } else if (c[0] == "totcliente")
        r["cliente " + std::to_string(++clientes)] = {c.begin() + 1, c.end()};
      else if (c[0] == "totcartera")
        r["cartera"] = {c.begin() + 1, c.end()};
    }
    return r;
  }

  // The one data file the report wrote, read and removed.
  std::vector<std::string> archivoDelInforme() {
    std::vector<fs::path> kwd;
    for (const auto& e : fs::recursive_directory_iterator(carpeta_))
      if (e.path().extension() == ".KWD") kwd.push_back(e.path());
    if (kwd.size() != 1u) {
      ADD_FAILURE() << kwd.size() << " archivos";
      return {};
    }
    auto l = lineas(kwd[0]);
    fs::remove(kwd[0]);
    return l;
  }

  // The payables' balances at the cut-off in a tree's form: the sections in
  // order, each document ("documento", its third party, type, number and
  // branch) with its issue date, days, mark and balance, and each total.
  struct Saldos {
    std::vector<std::string> secciones;
    std::map<std::string, std::vector<std::string>> filas;
  };
  Saldos saldosCxp(const FormaCartera& forma) {
    auto panel = h.open<PanelCartera>();
    forms::headless::click(*panel, "OptCodigo");
    forms::headless::pickDate(*panel, "DTPicker1", "2024/03/31");
    EXPECT_TRUE(reporteTesSaldoCxp(*panel, forma));
    EXPECT_TRUE(panel->fallos.empty());
    return saldos(forma, 18, {11, 12, 5}, {13, 14, 15, 16, 17});
  }
  // The receivables' balances likewise: each document by its third party,
  // type and number, with its due date, days, mark and balance.
  Saldos saldosCxc(const FormaCartera& forma) {
    auto panel = h.open<PanelCartera>();
    forms::headless::click(*panel, "OptCodigo");
    forms::headless::pickDate(*panel, "DTPicker1", "2024/03/31");
    EXPECT_TRUE(reporteTesSaldoCxc(*panel, forma));
    EXPECT_TRUE(panel->fallos.empty());
    return saldos(forma, 22, {15, 16}, {18, 19, 20, 21});
  }
  // The data file's sections and rows: a "detalle" of `ancho` fields keyed
  // by its third party and the `clave` fields, holding the `cifras` fields
  // (dates year first with "/" whatever the tree writes).
  Saldos saldos(const FormaCartera& forma, std::size_t ancho, std::vector<std::size_t> clave,
                std::vector<std::size_t> cifras) {
    const std::string sep = forma.sep == "¬" ? "\xAC" : forma.sep;
    auto limpio = [](std::string t) {
      t.erase(0, t.find_first_not_of(' '));
      return t.erase(t.find_last_not_of(' ') + 1);
    };
    Saldos r;
    int clientes = 0;
    for (const std::string& l : archivoDelInforme()) {
      const auto c = campos(l, sep);
      if (c.empty()) continue;
      r.secciones.push_back(c[0]);
      if (c[0] == "detalle" && c.size() == ancho) {
        std::string k = "documento " + limpio(c[3]);
        for (std::size_t i : clave) k += " " + limpio(c[i]);
        std::vector<std::string> v;
        for (std::size_t i : cifras) {
          v.push_back(c[i]);
          if (v.back().size() == 10u && v.back()[4] == '-')
            std::replace(v.back().begin(), v.back().end(), '-', '/');
        }
        r.filas[k] = v;
      } else if (c[0] == "totcliente")
        r.filas["cliente " + std::to_string(++clientes)] = {c[1]};
      else if (c[0] == "totcartera")
        r.filas["cartera"] = {c[1]};
    }
    return r;
  }

  fs::path carpeta_;
};

std::string en22(const std::string& monto) { return std::string(22 - monto.size(), ' ') + monto; }

TEST_F(CarteraArboles, BothTreesAgeTheSameLedgerToTheSameTotals) {
  // Payables: a control document on every line in both trees, one report.
  const auto erpCxp = totales(Cartera::Pagar, FormaCartera{});
  ASSERT_TRUE(erpCxp.count("cartera"));
  EXPECT_EQ(erpCxp, totales(Cartera::Pagar, formaCarteraPuntoDeVenta()));

  // Receivables: TeskalERP lists the 5 posted without a control document as
  // a document of its own (0 days), TeskalPOS only what a control document
  // names. Every document both list agrees, and so do the totals of the
  // customer without such a line.
  const auto erp = totales(Cartera::Cobrar, FormaCartera{});
  const auto pos = totales(Cartera::Cobrar, formaCarteraPuntoDeVenta());
  const std::string cero = en22("0.00");
  ASSERT_TRUE(erp.count("documento 3 sin documento"));
  EXPECT_EQ(erp.at("documento 3 sin documento"),
            (std::vector<std::string>{en22("5.00"), en22("5.00"), cero, cero, cero, cero}));
  EXPECT_FALSE(pos.count("documento 3 sin documento"));
  for (const auto& [clave, montos] : pos)
    if (clave.rfind("documento ", 0) == 0) {
      ASSERT_TRUE(erp.count(clave)) << clave;
      EXPECT_EQ(erp.at(clave), montos) << clave;
    }
  EXPECT_EQ(erp.size(), pos.size() + 1) << "FV 1, FV 2 and FV 3 in both";
  ASSERT_TRUE(pos.count("documento 7 FV 2"));
  EXPECT_EQ(erp.at("cliente 2"), pos.at("cliente 2"));

  // Customer 3: 600 of invoice 1 past due 51 days, the 5 in 0-30 at TeskalERP
  // only; customer 7: 1,234.50 past 120 days and the 80 not yet due, in the
  // total only.
  EXPECT_EQ(erp.at("cliente 1"), (std::vector<std::string>{en22("605.00"), en22("5.00"),
                                                           en22("600.00"), cero, cero, cero}));
  EXPECT_EQ(pos.at("cliente 1"),
            (std::vector<std::string>{en22("600.00"), cero, en22("600.00"), cero, cero, cero}));
  EXPECT_EQ(pos.at("cliente 2"),
            (std::vector<std::string>{en22("1,314.50"), cero, cero, cero, cero, en22("1,234.50")}));
  EXPECT_EQ(erp.at("cartera"),
            (std::vector<std::string>{en22("1,919.50"), en22("5.00"), en22("600.00"), cero, cero,
                                      en22("1,234.50")}));
  EXPECT_EQ(pos.at("cartera"), (std::vector<std::string>{en22("1,914.50"), cero, en22("600.00"),
                                                         cero, cero, en22("1,234.50")}));
}

// The payables' balances: TeskalPOS lists the branch of every line, so the
// payment booked at branch S02 against the purchase booked at none is a row
// of its own there, where TeskalERP, whose account keeps no branch, nets the
// document in one row; the third party's and the portfolio's totals agree,
// and each tree writes its own records (separator, the company's tax id,
// the issue date's form).
TEST_F(CarteraArboles, BothTreesListThePayablesBalancesToTheSameTotals) {
  root().execute(
      "UPDATE movctb_det_2024 d JOIN movctb_cab_2024 c ON c.id = d.mov_id "
      "SET d.lmov_suc = 'S02' WHERE c.mov_tipo = 'CE'");
  const Saldos erp = saldosCxp(FormaCartera{});
  const Saldos pos = saldosCxp(formaCarteraPuntoDeVenta());
  const std::string dias = "   61", marca = "V ";
  EXPECT_EQ(erp.secciones, (std::vector<std::string>{"EMPRESA", "NITEMPRESA", "cliente", "detalle",
                                                     "totcliente", "totcartera"}));
  EXPECT_EQ(erp.filas,
            (std::map<std::string, std::vector<std::string>>{
                {"documento 7 CP 1 ", {"2024/01/20", "2024/01/30", dias, marca, en22("550.00")}},
                {"cliente 1", {en22("550.00")}},
                {"cartera", {en22("550.00")}}}));
  EXPECT_EQ(pos.secciones, (std::vector<std::string>{"EMPRESA", "cliente", "detalle", "detalle",
                                                     "totcliente", "totcartera"}));
  EXPECT_EQ(
      pos.filas,
      (std::map<std::string, std::vector<std::string>>{
          {"documento 7 CP 1 ", {"2024/01/20", "2024/01/30", dias, marca, en22("850.00")}},
          {"documento 7 CP 1 S02", {"2024/02/01", "0001/01/01", "    0", "xV", en22("-300.00")}},
          {"cliente 1", {en22("550.00")}},
          {"cartera", {en22("550.00")}}}));
}

// Each id of the third-party box is compared as typed, cut to its first 20
// characters: an entry that is no number is compared too (and matches no
// one), and an id is never cut to fewer characters.
TEST_F(CarteraArboles, TheThirdPartiesAreComparedAsTyped) {
  const struct {
    const char* terceros;
    std::size_t documentos;
  } casos[] = {{"", 1},
               {"7", 1},
               {"ABC", 0},
               {"ABC, 7", 1},
               {"  7", 1},
               {"0000000000000000007", 1},
               {"000000000000000000007", 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.terceros);
    auto panel = h.open<PanelCartera>();
    forms::headless::click(*panel, "OptCodigo");
    forms::headless::pickDate(*panel, "DTPicker1", "2024/03/31");
    forms::headless::type(*panel, "TxtTer", c.terceros);
    reporteTesSaldoCxp(*panel, FormaCartera{});
    EXPECT_TRUE(panel->fallos.empty());
    std::size_t documentos = 0;
    std::vector<fs::path> kwd;
    for (const auto& e : fs::recursive_directory_iterator(carpeta_))
      if (e.path().extension() == ".KWD") kwd.push_back(e.path());
    for (const fs::path& k : kwd) {
      for (const std::string& l : lineas(k))
        if (campos(l, "|").size() > 1 && campos(l, "|")[0] == "detalle") ++documentos;
      fs::remove(k);
    }
    EXPECT_EQ(documentos, c.documentos);
  }
}

// A purchase whose credit line carries a control document but no due date
// shows no due date in both trees, as the server gives it (a date field with
// no date in it), and no days, read as 0.
TEST_F(CarteraArboles, APayableWithoutADueDateShowsNoneInBothTrees) {
  documento("CP", "2", "2024-03-01", 7, "220505", "0", "70", "CP", "2", nullptr);
  for (const FormaCartera& forma : {FormaCartera{}, formaCarteraPuntoDeVenta()}) {
    const Saldos r = saldosCxp(forma);
    ASSERT_TRUE(r.filas.count("documento 7 CP 2 ")) << forma.sep;
    EXPECT_EQ(r.filas.at("documento 7 CP 2 "),
              (std::vector<std::string>{"2024/03/01", std::string(10, ' '), "    0", "xV",
                                        en22("70.00")}))
        << forma.sep;
  }
}

// The receivables' balances: TeskalPOS lists the 5 posted without a control
// document as a row of its own, as its description asks, TeskalERP only what
// a control document names; every document both list has the same due date
// (TeskalPOS's with a two-digit year), days and balance, and the totals
// differ by that line alone. The voided receipt counts in neither.
TEST_F(CarteraArboles, BothTreesListTheReceivablesBalancesToTheSameDocuments) {
  const Saldos erp = saldosCxc(FormaCartera{});
  const Saldos pos = saldosCxc(formaCarteraPuntoDeVenta());
  EXPECT_EQ(erp.secciones.front(), "EMPRESA");
  EXPECT_EQ(erp.secciones[1], "NITEMPRESA");
  EXPECT_EQ(pos.secciones[1], "cliente");
  for (const auto& [clave, cifras] : erp.filas)
    if (clave.rfind("documento ", 0) == 0) {
      ASSERT_TRUE(pos.filas.count(clave)) << clave;
      std::vector<std::string> esperado = cifras;
      if (esperado[0] != "0001/01/01") esperado[0] = esperado[0].substr(2) + "  ";
      EXPECT_EQ(pos.filas.at(clave), esperado) << clave;
    }
  ASSERT_TRUE(pos.filas.count("documento 3  "));
  EXPECT_EQ(pos.filas.at("documento 3  "),
            (std::vector<std::string>{"0001/01/01", "    0", "xV", en22("5.00")}));
  EXPECT_EQ(pos.filas.size(), erp.filas.size() + 1);
  EXPECT_EQ(erp.filas.at("documento 3 FV 1"),
            (std::vector<std::string>{"2024/02/09", "   51", "V ", en22("600.00")}));
  EXPECT_EQ(erp.filas.at("cartera"), (std::vector<std::string>{en22("1,914.50")}));
  EXPECT_EQ(pos.filas.at("cartera"), (std::vector<std::string>{en22("1,919.50")}));
  EXPECT_EQ(erp.filas.at("cliente 2"), pos.filas.at("cliente 2"));
}

// The point of sale's receivables' balances are one statement of the form,
// which an ordinary user runs on their own account: the ids typed narrow the
// third parties, the link kind by its name, the account range, and a year
// without tables fails.
TEST_F(CarteraArboles, ThePointOfSalesReceivablesBalancesAreOneStatementAnOrdinaryUserRuns) {
  signIn("cajera", "U");
  grant("cajera", "op", "P", "");
  data::Connection c(userConnectionText("cajera", "Clave.2024"));
  const auto sentencia = [](const char* corte, data::Value ini, data::Value fin,
                            std::vector<std::string> terceros, data::Value vinculo) {
    FiltrosSaldoCxcTes f;
    f.empresa = 1;
    f.corte = corte;
    f.cuentaIni = std::move(ini);
    f.cuentaFin = std::move(fin);
    f.terceros = std::move(terceros);
    f.vinculo = std::move(vinculo);
    return sentenciaSaldoCxcTes(f);
  };
  const auto filas = [&](data::Value ini, data::Value fin, std::vector<std::string> terceros,
                         data::Value vinculo) {
    const auto [sql, valores] =
        sentencia("2024/03/31", std::move(ini), std::move(fin), terceros, std::move(vinculo));
    std::vector<std::string> r;
    data::Recordset rs;
    rs.open(c, data::substituteYear(sql, 2024), valores);
    for (; !rs.eof(); rs.moveNext())
      r.push_back(rs["lmov_ter"].str() + " " + rs["ldoc_tipdoc"].str() + rs["ldoc_num"].str() +
                  " " + rs["saldo"].decimal().toString(2));
    return r;
  };
  const std::vector<std::string> todos = {"3  5.00", "3 FV1 600.00", "7 FV2 1234.50",
                                          "7 FV3 80.00"};
  EXPECT_EQ(filas(nullptr, nullptr, {}, nullptr), todos);
  EXPECT_EQ(filas(nullptr, nullptr, {"7"}, nullptr),
            (std::vector<std::string>{todos[2], todos[3]}));
  EXPECT_EQ(filas(nullptr, nullptr, {"3", " 7"}, nullptr), todos);
  EXPECT_EQ(filas("13", "1305", {}, nullptr), std::vector<std::string>{});
  EXPECT_EQ(filas(nullptr, nullptr, {}, "Sin Tal Vinculo"), std::vector<std::string>{});
  const auto [sql, valores] = sentencia("2019/03/31", nullptr, nullptr, {}, nullptr);
  data::Recordset rs;
  EXPECT_THROW(rs.open(c, data::substituteYear(sql, 2019), valores), data::DbError);
}

// A balance of more than 14 integer digits (two lines of the most a line
// holds on one invoice) fills its columns with "*" in the main program's
// tree, in the document, the customer's and the portfolio's totals, rather
// than print its last 14 digits; TeskalPOS's prints those digits, its totals
// held at 15 (the ranges' at 14). The other customer's figures stay as they are.
TEST_F(CarteraArboles, ABalanceTooLongForItsColumnIsStarredOrCutByTheTree) {
  for (int i = 0; i < 2; ++i)
    documento("FV", "9", "2024-03-01", 7, "130505", "99999999999999.99", "0", "FV", "9",
              "2024-03-11");
  const std::string estrellas(22, '*'), cero = en22("0.00");
  const auto r = totales(Cartera::Cobrar, FormaCartera{});
  ASSERT_TRUE(r.count("documento 7 FV 9"));
  EXPECT_EQ(r.at("documento 7 FV 9"),
            (std::vector<std::string>{estrellas, estrellas, cero, cero, cero, cero}));
  EXPECT_EQ(r.at("cliente 2")[0], estrellas);
  EXPECT_EQ(r.at("cliente 2")[1], estrellas);
  EXPECT_EQ(r.at("cliente 2")[5], en22("1,234.50"));
  EXPECT_EQ(r.at("cartera")[0], estrellas);
  EXPECT_EQ(r.at("cartera")[2], en22("600.00"));
  EXPECT_EQ(r.at("cliente 1")[2], en22("600.00"));

  const auto p = totales(Cartera::Cobrar, formaCarteraPuntoDeVenta());
  ASSERT_TRUE(p.count("documento 7 FV 9"));
  const std::string bajos = en22("99,999,999,999,999.98");
  EXPECT_EQ(p.at("documento 7 FV 9"),
            (std::vector<std::string>{bajos, bajos, cero, cero, cero, cero}));
  // 200,000,000,001,314.48 held whole at 15 digits, its 14 lowest shown.
  EXPECT_EQ(p.at("cliente 2")[0], en22("1,314.48"));
  EXPECT_EQ(p.at("cliente 2")[1], bajos);
  EXPECT_EQ(p.at("cliente 2")[5], en22("1,234.50"));
  EXPECT_EQ(p.at("cartera")[1], bajos);
  EXPECT_EQ(p.at("cartera")[2], en22("600.00"));
  EXPECT_EQ(p.at("cliente 1")[2], en22("600.00"));
}

}  // namespace
}  // namespace teskal::reporting
