// The point of sale's accounting reports on contabilidad_fixture.h: each
// report's data file against its golden file, the account, date, type,
// third-party and level boxes, the builder's work rows after every path,
// the general ledger's figures against TeskalERP's roll-up, the exogenous
// formats, no rows and the failures of the frame.
#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/forms/db_error_message.h"
#include "platform/forms/headless/setup.h"
#include "pos/reportes/catalogo_reportes.h"
#include "pos/reportes/contabilidad/contabilidad_fixture.h"
#include "reporting/balance_niveles.h"
#include "reporting/corrida_reporte.h"
#include "reporting/estados/estados.h"

namespace teskal::pos::reportes::testing {
namespace {

constexpr const char* kSinRegistrosBal = "No hay registros para mostrar en el informe";

class ContabilidadPosReporteTest : public ContabilidadPosTest {
 protected:
  // The title chosen over March 2024 (or the dates given), every account.
  std::vector<std::string> informe(const char* titulo, const char* dorado = nullptr,
                                   forms::Date desde = {2024, 3, 1},
                                   forms::Date hasta = {2024, 3, 31}) {
    elegir(titulo, desde, hasta);
    return correr(dorado);
  }
  void elegir(const std::string& titulo, forms::Date desde = {2024, 3, 1},
              forms::Date hasta = {2024, 3, 31}) {
    FiscalPosTest::elegir(titulo, desde, hasta);
    cuentas();
  }
  // The records of a section, their marks and what follows up to the first field's end.
  static std::vector<std::string> marcas(const std::vector<std::string>& l) {
    std::vector<std::string> r;
    for (std::size_t i = 1; i < l.size(); ++i) r.push_back(l[i].substr(0, l[i].find('|', 1) + 1));
    return r;
  }
};

TEST_F(ContabilidadPosReporteTest, TheFamilyHasNoNodeOfTheTree) {
  abrir();
  for (const auto& n : form_->tree("TvReportes").nodes())
    for (const char* t : {"Reportes de Contabilidad", "Informes de Movimiento Contable",
                          "Totales de Movimiento", "Balance de Prueba", "Información Exógena"})
      EXPECT_NE(n.text, t);
  // A group node runs nothing.
  elegirNodo("Reportes de Ventas");
  h.messages.clear();
  generar();
  EXPECT_TRUE(h.messages.empty());
  EXPECT_FALSE(hayArchivos());
}

TEST_F(ContabilidadPosReporteTest, EachTitleEnablesWhatItsReportReads) {
  abrir();
  forms::headless::setup::text(form_->text("TxtHoy"), "2024/03/17");  // the day, no box of its own
  const struct {
    const char* titulo;
    std::vector<const char*> habilitados;
  } casos[] = {
      {"Totales de Movimiento", {"DTPicker1", "DTPicker2", "CboTipoCom"}},
      {"Comprobantes de Movimiento", {"DTPicker1", "DTPicker2", "CboTipoCom", "ChkLinea2Mov"}},
      {"Auxiliar General", {"DTPicker1", "DTPicker2", "TxtCtaIni", "TxtCtaFin"}},
      {"Auxiliar por Tercero", {"DTPicker1", "DTPicker2", "TxtCtaIni", "TxtCtaFin", "TxtTer"}},
      {"Balance de Prueba", {"DTPicker1", "DTPicker2", "TxtCtaIni", "TxtCtaFin"}},
      {"Balance de Prueba por Niveles",
       {"DTPicker1", "DTPicker2", "TxtCtaIni", "TxtCtaFin", "TxtNivel", "VsbNivel"}},
      {"Balance de Prueba con Terceros",
       {"DTPicker1", "DTPicker2", "TxtCtaIni", "TxtCtaFin", "TxtTer"}},
      {"Estado de Ganancias y Pérdidas", {"DTPicker1"}},
      {"Información Exógena", {"TxtAno", "VsbAno", "CboTipoCom"}},
  };
  const char* todos[] = {"DTPicker1", "DTPicker2", "CboTipoCom", "ChkLinea2Mov", "TxtCtaIni",
                         "TxtCtaFin", "TxtTer",    "TxtNivel",   "VsbNivel",     "TxtAno",
                         "VsbAno",    "CboSuc",    "CboVen",     "ChkExporta"};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.titulo);
    elegirNodo(c.titulo);
    for (const char* control : todos) {
      bool esperado = false;
      for (const char* e : c.habilitados) esperado = esperado || std::string(e) == control;
      EXPECT_EQ(form_->control(control).enabled(), esperado) << control;
    }
    const std::string titulo = c.titulo;
    if (titulo == "Estado de Ganancias y Pérdidas") {
      EXPECT_EQ(form_->label("LblFecini").caption(), "Corte");
      EXPECT_EQ(form_->datePicker("DTPicker1").date().text(), "2024/03/17");
    } else if (titulo == "Información Exógena") {
      EXPECT_EQ(form_->text("TxtAno").text(), "2024");
      EXPECT_EQ(form_->label("LblTipoCom").caption(), "Formato Exógena");
      ASSERT_GE(form_->combo("CboTipoCom").listCount(), 2);
      EXPECT_EQ(form_->combo("CboTipoCom").list(1).substr(0, 4), "1001");
    } else {
      EXPECT_EQ(form_->datePicker("DTPicker1").date().text(), "2024/03/01");
      EXPECT_EQ(form_->datePicker("DTPicker2").date().text(), "2024/03/17");
    }
    if (titulo == "Totales de Movimiento") {
      // The blank entry first (every type), then the accounting types by name.
      auto& tipos = form_->combo("CboTipoCom");
      ASSERT_EQ(tipos.listCount(), 5);
      EXPECT_EQ(tipos.list(0), "");
      EXPECT_EQ(tipos.text(), "");
    }
  }
}

// The sums by account are received without sign: an account whose debits
// (or credits) of the period come to less than zero adds its sum's size to
// the totals, as it prints.
TEST_F(ContabilidadPosReporteTest, MovementTotalsAddTheSizeOfANegativeSum) {
  libro();
  voucher("CC", "2024-03-12", "Activo", {{"110505", "-500", "0"}, {"413505", "0", "-500", 1001}});
  const auto l = informe("Totales de Movimiento");
  const auto campos = [](const std::string& x) {
    std::vector<std::string> r;
    std::stringstream s(x);
    for (std::string c; std::getline(s, c, '|');) {
      std::string t;
      for (char ch : c)
        if (ch != ' ' && ch != ',') t += ch;
      r.push_back(t);
    }
    return r;
  };
  Decimal debitos, creditos;
  for (const std::string& x : seccion(l, "|totmov|")) {
    const auto v = campos(x);
    ASSERT_EQ(v.size(), 7u) << x;
    if (v[2] == "110505") {
      EXPECT_EQ(v[4], "250.00") << x;  // 100 + 150 - 500
    } else if (v[2] == "413505") {
      EXPECT_EQ(v[5], "110.00") << x;  // 300 + 90 - 500
    }
    debitos += Decimal::fromString(v[4]);
    creditos += Decimal::fromString(v[5]);
  }
  const auto total = seccion(l, "|totrep|");
  ASSERT_EQ(total.size(), 1u);
  const auto v = campos(total[0]);
  ASSERT_EQ(v.size(), 6u) << total[0];
  EXPECT_EQ(v[3], debitos.toString(2)) << total[0];
  EXPECT_EQ(v[4], creditos.toString(2)) << total[0];
}

TEST_F(ContabilidadPosReporteTest, MovementTotalsFlagTheDifferenceAndAnAccountOutOfTheChart) {
  libro();
  const auto l = informe("Totales de Movimiento", "ctbmovrs_pos.kwd");
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\CTBMOVRS.KWX");
  EXPECT_EQ(l[1], "|EMPRESA|DEMO SAS|2024/03/01|2024/03/31|" + std::string(120, ' ') + "|");
  const auto filas = seccion(l, "|totmov|");
  ASSERT_EQ(filas.size(), 7u);
  // The account without a chart row keeps its error, never "Cuenta Mayor".
  EXPECT_EQ(filas[3].substr(8, 45), "199999              |*** Error en Cuenta *** ");
  // The voided voucher counts nothing; the unbalanced one leaves 10.00.
  const auto total = seccion(l, "|totrep|");
  ASSERT_EQ(total.size(), 1u);
  EXPECT_EQ(total[0].substr(8, 18), "*** DIFERENCIA ***");
  EXPECT_NE(total[0].find("|" + std::string(18, ' ') + "10.00|"), std::string::npos) << total[0];

  // One type, one day, the year: the rows each range gives.
  const struct {
    const char* tipo;
    forms::Date desde, hasta;
    std::size_t cuentas;
  } casos[] = {
      {"NT", {2024, 3, 1}, {2024, 3, 31}, 3},  // 1110..., 110505, 199999
      {"", {2024, 3, 6}, {2024, 3, 6}, 2},
      {"", {2024, 1, 1}, {2024, 12, 31}, 7},
      {"CI", {2024, 1, 1}, {2024, 12, 31}, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + " " + c.desde.text() + " " + c.hasta.text());
    elegir("Totales de Movimiento", c.desde, c.hasta);
    auto& tipos = form_->combo("CboTipoCom");
    for (int i = 0; i < tipos.listCount(); ++i)
      if (tipos.list(i).substr(0, 2) == std::string(c.tipo).substr(0, 2) || (!*c.tipo && i == 0))
        forms::headless::chooseIndex(*form_, "CboTipoCom", i);
    if (c.cuentas == 0) {
      // No empty-result test: no file, no message, the report program
      // started all the same.
      h.messages.clear();
      generar();
      EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
      EXPECT_FALSE(hayArchivos());
      EXPECT_FALSE(impresiones_.llamada().empty());
      std::filesystem::remove(impresiones_.carpeta() / "llamada");
      continue;
    }
    EXPECT_EQ(seccion(correr(), "|totmov|").size(), c.cuentas);
  }

  // The listing asks nothing of a type's kind: one with none, or one of no
  // known letter, is summed like any other.
  for (const char* kind : {"", "X"}) {
    SCOPED_TRACE(std::string("kind '") + kind + "'");
    root().execute(
        "UPDATE mae_comprobantes SET com_ctb_mov = ? WHERE empresa = 7 AND "
        "com_cod = 'NT'",
        {kind});
    elegir("Totales de Movimiento");
    auto& tipos = form_->combo("CboTipoCom");
    for (int i = 0; i < tipos.listCount(); ++i)
      if (tipos.list(i).rfind("NT", 0) == 0) forms::headless::chooseIndex(*form_, "CboTipoCom", i);
    EXPECT_EQ(seccion(correr(), "|totmov|").size(), 3u);
  }
}

TEST_F(ContabilidadPosReporteTest, VoucherListingWithItsSecondLines) {
  libro();
  elegir("Comprobantes de Movimiento");
  marcar("ChkLinea2Mov", true);
  const auto l = correr("ctbmovd1_pos_linea2.kwd");
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\CTBMOVD1.KWX");
  // Six vouchers, the voided one with its lines at zero.
  EXPECT_EQ(seccion(l, "|cabmov|").size(), 7u);
  EXPECT_EQ(seccion(l, "|totmov|").size(), 7u);
  std::size_t anulados = 0, diferencias = 0, errores = 0;
  for (const std::string& x : l) {
    anulados += x.find("COMPROBANTE ANULADO") != std::string::npos;
    diferencias += x.rfind("|totmov|*** DIFERENCIA ***", 0) == 0;
    errores += x.find("*** Error en Cuenta ***") != std::string::npos;
  }
  EXPECT_EQ(anulados, 2u);
  EXPECT_EQ(diferencias, 1u);
  EXPECT_EQ(errores, 1u);
  // The client's invoice line has its document and due date on its second line.
  const auto segundas = seccion(l, "|linmov2|");
  ASSERT_FALSE(segundas.empty());
  EXPECT_NE(segundas[0].find("FV    77                   2024/04/05"), std::string::npos)
      << segundas[0];

  // Without the check, no second line; one type only.
  elegir("Comprobantes de Movimiento");
  marcar("ChkLinea2Mov", false);
  auto& tipos = form_->combo("CboTipoCom");
  for (int i = 0; i < tipos.listCount(); ++i)
    if (tipos.list(i).rfind("NT", 0) == 0) forms::headless::chooseIndex(*form_, "CboTipoCom", i);
  const auto nt = correr();
  EXPECT_TRUE(seccion(nt, "|linmov2|").empty());
  EXPECT_EQ(seccion(nt, "|cabmov|").size(), 2u);

  // Nor does the listing ask anything of the type's kind.
  root().execute(
      "UPDATE mae_comprobantes SET com_ctb_mov = '' WHERE empresa = 7 AND com_cod = 'NT'");
  EXPECT_EQ(seccion(correr(), "|cabmov|").size(), 2u);
}

TEST_F(ContabilidadPosReporteTest, GeneralLedgerHasTheFiguresOfTheSharedRollUp) {
  libro();
  // One hourglass over the run, the builder's included, rows or none.
  const auto unReloj = [this] {
    ASSERT_GE(h.pointers.size(), 2u);
    EXPECT_EQ(h.pointers.front(), forms::pointer::kHourglass);
    EXPECT_EQ(h.pointers.back(), forms::pointer::kDefault);
    EXPECT_EQ(std::count(h.pointers.begin(), h.pointers.end(), forms::pointer::kDefault), 1);
  };
  elegir("Auxiliar General");
  cuentas("9", "1");
  h.pointers.clear();
  generar();
  unReloj();
  elegir("Auxiliar General");
  h.pointers.clear();
  const auto l = correr("ctbauxg_pos.kwd");
  unReloj();
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\CTBAUXG.KWX");
  // The builder's rows are the figures TeskalERP's "Auxiliar General 1" prints
  // from its own roll-up: each posting account's totals record carries them,
  // account by account.
  const auto filas = reporting::balancePorNiveles(root(), 7, "2024/03/01", "2024/03/31", "1",
                                                  "99999999999999999999", true);
  std::vector<std::string> esperados;
  for (const auto& f : filas)
    if (f.mayor != "May")
      esperados.push_back(f.nombre.substr(0, 100) + std::string(100 - f.nombre.size(), ' ') + "|" +
                          reporting::diferenciaMostrada(f.anterior) + "|" +
                          reporting::montoMostrado(f.debito) + "|" +
                          reporting::montoMostrado(f.credito) + "|" +
                          reporting::diferenciaMostrada(f.final_) + "|");
  std::vector<std::string> totales;
  for (const std::string& x : seccion(l, "|AUXILIART|")) totales.push_back(x.substr(11));
  EXPECT_EQ(totales, esperados);
  // The level-9 account is listed under its eight headings' totals.
  EXPECT_NE(std::find_if(l.begin(), l.end(),
                         [](const std::string& x) {
                           return x.rfind("|auxiliarc|1110050101010101", 0) == 0;
                         }),
            l.end());
  // The voided voucher's line: its concept and a credit of 0.00.
  std::size_t anulados = 0;
  for (const std::string& x : seccion(l, "|auxiliarm|"))
    if (x.find("COMPROBANTE ANULADO") != std::string::npos) {
      ++anulados;
      EXPECT_NE(x.find("|" + std::string(23, ' ') + "|" + std::string(19, ' ') + "0.00|"),
                std::string::npos)
          << x;
    }
  EXPECT_EQ(anulados, 2u);

  // The ledger reads the year's headers and lines only: without the year's
  // document, base and bank tables it lists the same.
  const auto mover = [this](const char* de, const char* a) {
    for (const char* t : {"movctb_doc_2024", "movctb_bas_2024", "movctb_bco_2024"})
      root().execute(std::string("RENAME TABLE ") + t + de + " TO " + t + a);
  };
  mover("", "_fuera");
  struct Devuelve {
    std::function<void(const char*, const char*)> mover;
    ~Devuelve() { mover("_fuera", ""); }
  } devuelve{mover};
  EXPECT_EQ(informe("Auxiliar General"), l);
}

// The builder's nature rule: "Deb" is a debit nature and any other value a
// credit one. A class of another nature is signed credits less debits, and
// the general total takes it off as it does a credit class's.
TEST_F(ContabilidadPosReporteTest, GeneralLedgerTakesAnyNatureButDebAsCredit) {
  libro();
  // The four figures of the first record of that mark.
  const auto cifras = [](const std::vector<std::string>& l, const std::string& marca) {
    std::vector<Decimal> r;
    for (const std::string& x : l) {
      if (x.rfind(marca, 0) != 0) continue;
      std::stringstream campos(x.substr(marca.size()));
      std::string c;
      std::getline(campos, c, '|');  // the name
      while (r.size() < 4 && std::getline(campos, c, '|')) {
        std::string numero;
        for (char ch : c)
          if (ch != ' ' && ch != ',') numero += ch;
        r.push_back(Decimal::fromString(numero));
      }
      break;
    }
    return r;
  };
  const auto antes = informe("Auxiliar General");
  root().execute(
      "UPDATE mae_puc SET puc_nat = 'X' WHERE empresa = 7 AND puc_ano = 2024 "
      "AND puc_cod = RPAD('1', 20, '0')");
  const auto despues = informe("Auxiliar General");
  const auto clase = cifras(antes, "|total|ACTIVO"), otra = cifras(despues, "|total|ACTIVO");
  ASSERT_EQ(clase.size(), 4u);
  ASSERT_EQ(otra.size(), 4u);
  EXPECT_FALSE(clase[0].isZero());
  EXPECT_EQ(otra[0], -clase[0]);
  EXPECT_EQ(otra[1], clase[1]);
  EXPECT_EQ(otra[2], clase[2]);
  EXPECT_EQ(otra[3], -clase[3]);
  EXPECT_EQ(cifras(despues, "|totalgen|"), cifras(antes, "|totalgen|"));
}

// The ledgers list the lines of the company's movement types only: neither
// the year's closing voucher nor a voucher of a type the company has no row
// for is listed, nor summed into a third party's group.
TEST_F(ContabilidadPosReporteTest, TheLedgersListOnlyTheMovementTypesLines) {
  libro();
  voucher("CI", "2024-03-31", "Activo",
          {{"413505", "590", "0", 1001}, {"130505", "0", "45", 1001}, {"110505", "0", "545"}});
  voucher("ZZ", "2024-03-12", "Activo", {{"130505", "25", "0", 2002}, {"236525", "0", "25", 2002}});
  for (const char* titulo : {"Auxiliar General", "Auxiliar por Tercero"}) {
    SCOPED_TRACE(titulo);
    const auto l = informe(titulo);
    ASSERT_FALSE(l.empty());
    std::size_t lineas = 0, ajenas = 0;
    for (const std::string& x : seccion(l, "|auxiliarm|")) {
      ++lineas;
      if (x.substr(11, 5) == "CI   " || x.substr(11, 5) == "ZZ   ") ++ajenas;
    }
    EXPECT_GT(lineas, 0u);
    EXPECT_EQ(ajenas, 0u);
  }
}

TEST_F(ContabilidadPosReporteTest, LedgerByThirdPartyGroupsEachAccountsThirdParties) {
  libro();
  const auto l = informe("Auxiliar por Tercero", "ctbauxter_pos.kwd");
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\CTBAUXTER.KWX");
  // The client's payment goes against the account's nature: [PAGO].
  bool pago = false, vence = false;
  for (const std::string& x : seccion(l, "|auxiliarm|")) {
    pago = pago || x.find("|  [PAGO]  |") != std::string::npos;
    vence = vence || x.find("|FV   |77") != std::string::npos;
  }
  EXPECT_TRUE(pago);
  EXPECT_TRUE(vence);
  EXPECT_NE(std::find(l.begin(), l.end(), "|titter|CLIENTE MIL UNO(1,001)|"), l.end());
  EXPECT_NE(std::find(l.begin(), l.end(), "|titter|** No Existe Tercero en Maestro **(3,003)|"),
            l.end());
  EXPECT_EQ(filasDeTrabajo(), 0);

  // The third-party box: its ids, bound, at most ten, of its first 500
  // characters; the builder's condition, "AND (lmov_ter = … OR …)", holds
  // seven ids of ten digits and one of four, not eight of ten.
  std::string diez, siete, sieteConCeros;
  for (int i = 1; i <= 8; ++i) {
    diez += (i > 1 ? "," : "") + std::to_string(1000000000 + i);
    if (i == 7) siete = diez;
    if (i <= 7) sieteConCeros += (i > 1 ? ",00" : "00") + std::to_string(1000000000 + i);
  }
  const struct {
    std::string ter;
    std::size_t grupos;
    std::string refusal = "";
  } casos[] = {
      {"1001", 2},                       // 130505 and 413505
      {"1001, 2002", 4},                 // a blank after the comma is of no consequence
      {"9,8,7,6,5,4,3,2,1,11,1001", 0},  // the eleventh is passed over
      {"1,2,3,4,5,6,7,8,9,2002", 2},
      {"9" + std::string(498, ' ') + ",1001", 0},  // 1001 begins at the 501st character
      {siete + ",1001", 2},
      {sieteConCeros + ",1001", 2},  // each id a plain number: its zeros do not count
      {diez, 0, "La lista de terceros es demasiado larga para el informe; consulte menos terceros"},
      // An entry that is no id is told, whether alone or among ids, and
      // nothing runs; one past the tenth is not read.
      {"12a", 0, "El tercero 12a no es un número de identificación válido"},
      {"1001,  CC 2002 ", 0, "El tercero CC 2002 no es un número de identificación válido"},
      {"1,2,3,4,5,6,7,8,9,1001,x", 2},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ter);
    elegir("Auxiliar por Tercero");
    cuentas("1", "99999999999999999999", c.ter.c_str());
    h.pointers.clear();
    // A refusal runs nothing, a report takes its run with it, and a run
    // without rows is left as it was built (its record, no rows).
    const long long antes = filasDeTrabajo();
    if (!c.refusal.empty()) {
      h.messages.clear();
      generar();
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text, c.refusal);
      EXPECT_EQ(h.messages[0].title, "Teskal - Generación de Informes");
      EXPECT_EQ(h.messages[0].style, 16);
      EXPECT_TRUE(h.pointers.empty());
      EXPECT_FALSE(hayArchivos());
      EXPECT_EQ(filasDeTrabajo(), antes);
      continue;
    }
    if (c.grupos == 0) {
      h.messages.clear();
      generar();
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text, kSinRegistrosBal);
      EXPECT_FALSE(hayArchivos());
    } else {
      EXPECT_EQ(seccion(correr(), "|titter|").size(), c.grupos);
    }
    // One hourglass over the whole run, rows or none: up first, down last,
    // never down in between.
    ASSERT_GE(h.pointers.size(), 2u);
    EXPECT_EQ(h.pointers.front(), forms::pointer::kHourglass);
    EXPECT_EQ(h.pointers.back(), forms::pointer::kDefault);
    EXPECT_EQ(std::count(h.pointers.begin(), h.pointers.end(), forms::pointer::kDefault), 1);
    EXPECT_EQ(filasDeTrabajo(), antes + (c.grupos == 0 ? 1 : 0));
  }
}

// The third parties' totals of an account add up to the account's figures
// when every line is of a movement type, a negative debit or credit
// lowering them both (the sums are held without sign, not added so).
TEST_F(ContabilidadPosReporteTest, LedgerByThirdPartyTotalsAddUpToTheAccountsFigures) {
  libro();
  voucher("CC", "2024-03-12", "Activo",
          {{"130505", "-50", "0", 1001}, {"413505", "0", "-50", 1001}});
  const auto l = informe("Auxiliar por Tercero");
  ASSERT_FALSE(l.empty());
  const auto campos = [](const std::string& x) {
    std::vector<Decimal> r;
    std::stringstream s(x);
    std::string c;
    std::getline(s, c, '|');
    std::getline(s, c, '|');
    std::getline(s, c, '|');  // the section, the name
    while (std::getline(s, c, '|')) {
      std::string t;
      for (char ch : c)
        if (ch != ' ' && ch != ',') t += ch;
      r.push_back(t.empty() ? Decimal() : Decimal::fromString(t));
    }
    return r;
  };
  Decimal anterior, debitos, creditos;
  std::size_t cuentas = 0;
  for (const std::string& x : l) {
    if (x.rfind("|totalter|", 0) == 0) {
      const auto v = campos(x);
      anterior += v.at(0);
      debitos += v.at(1);
      creditos += v.at(2);
    } else if (x.rfind("|AUXILIART|", 0) == 0) {
      const auto v = campos(x);
      ++cuentas;
      EXPECT_EQ(anterior.toString(2), v.at(0).toString(2)) << x;
      EXPECT_EQ(debitos.toString(2), v.at(1).toString(2)) << x;
      EXPECT_EQ(creditos.toString(2), v.at(2).toString(2)) << x;
      anterior = debitos = creditos = Decimal();
    }
  }
  EXPECT_GE(cuentas, 4u);
  // 130505's client: 300 debited in March, 50 taken back.
  const auto monto = [](const char* m) {
    return std::string(23 - std::string(m).size(), ' ') + m + "|";
  };
  EXPECT_NE(std::find(l.begin(), l.end(),
                      "|totalter|CLIENTE MIL UNO|" + monto("500.00") + monto("250.00") +
                          monto("150.00") + monto("600.00")),
            l.end());
}

TEST_F(ContabilidadPosReporteTest, TrialBalancesOnTheBuildersWorkTables) {
  libro();
  doradosDe("estados");
  auto l = informe("Balance de Prueba", "ctbbalp_pos.kwd");
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\CTBBALP.KWX");
  EXPECT_EQ(l[1], "|EMPRESA|DEMO SAS|2024/03/01|2024/03/31|");
  EXPECT_EQ(filasDeTrabajo(), 0);
  const auto general = seccion(l, "|totalgen|");
  ASSERT_EQ(general.size(), 1u);

  // By third party: the third parties' rows under their accounts, and the
  // general total adds them to the accounts' own (such an account counts twice).
  l = informe("Balance de Prueba con Terceros", "ctbbalp_terceros_pos.kwd");
  ASSERT_FALSE(l.empty());
  EXPECT_NE(seccion(l, "|totalgen|"), general);
  EXPECT_EQ(filasDeTrabajo(), 0);

  // By level: what each level lists (199999, without its chart row, gives
  // none); level 0 lists nothing, and so does a text, read as 0.
  const struct {
    const char* nivel;
    std::size_t lineas;  // balance lines, 0: a message
    const char* mensaje;
  } casos[] = {{"1", 4, ""},
               {"3", 15, ""},
               {"8", 25, ""},
               {"9", 26, ""},
               {"10", 26, ""},
               {"0", 0, "No hay registros para mostrar en el informe"},
               {"x", 0, "No hay registros para mostrar en el informe"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nivel);
    elegir("Balance de Prueba por Niveles");
    // A letter the number box does not let a person leave in it; the report
    // checks nothing and reads it as 0.
    if (std::string(c.nivel) == "x")
      forms::headless::setup::text(form_->text("TxtNivel"), c.nivel);
    else
      forms::headless::type(*form_, "TxtNivel", c.nivel);
    if (c.lineas == 0) {
      h.messages.clear();
      generar();
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text, c.mensaje);
      EXPECT_FALSE(hayArchivos());
      EXPECT_EQ(filasDeTrabajo(), 0);
      continue;
    }
    const auto n = correr(std::string(c.nivel) == "3" ? "ctbbalpniv_3_pos.kwd" : nullptr);
    ASSERT_FALSE(n.empty());
    EXPECT_EQ(n[0], "TEMPLATE=REPORTES\\CTBBALPNIV.KWX");
    EXPECT_EQ(seccion(n, "|grupo|").size() + seccion(n, "|mayor|").size(), c.lineas);
    EXPECT_EQ(filasDeTrabajo(), 0);
  }
}

// Another run of the builder under way (another register's, say) while the
// trial balance runs: each reads and deletes its own rows only.
TEST_F(ContabilidadPosReporteTest, TwoRunsAtOnceKeepTheirOwnRows) {
  libro();
  doradosDe("estados");
  elegir("Balance de Prueba");
  {
    reporting::CorridaReporte otra(*form_, reporting::kTituloEstados);
    ASSERT_TRUE(
        otra.correr("SP-BALPRU", "2024/03/01", "2024/03/31", "1", "99999999999999999999", ""));
    const long long suyas = filasDeTrabajo();
    EXPECT_GT(suyas, 0);
    EXPECT_FALSE(correr("ctbbalp_pos.kwd").empty());
    EXPECT_EQ(filasDeTrabajo(), suyas);
  }
  EXPECT_EQ(filasDeTrabajo(), 0);
}

TEST_F(ContabilidadPosReporteTest, ProfitAndLossToTheCutOffByGroup) {
  libro();
  doradosDe("estados");
  elegir("Estado de Ganancias y Pérdidas", {2024, 3, 17}, {2024, 3, 17});
  const auto l = correr("ctbgyp_pos.kwd");
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\CTBGYP.KWX");
  EXPECT_EQ(l[1], "|EMPRESA|DEMO SAS|ACUMULADO A|2024/03/17|");
  // Group 1 (Bru) before group 2 (Ope), three levels each; the three fields
  // before the balance blank.
  EXPECT_EQ(marcas(l),
            (std::vector<std::string>{"|EMPRESA|", "|1grupo|", "|1mayor|", "|1mayor|", "|2grupo|",
                                      "|2mayor|", "|2mayor|", "|totalgen|"}));
  EXPECT_NE(l[2].find("|" + std::string(23, ' ') + "|" + std::string(23, ' ') + "|" +
                      std::string(23, ' ') + "|" + std::string(17, ' ') + "300.00|"),
            std::string::npos)
      << l[2];
  EXPECT_EQ(filasDeTrabajo(), 0);
}

TEST_F(ContabilidadPosReporteTest, ExogenousFormatsOfTheYear) {
  libro();
  doradosDe("impuestos");
  auto exogena = [&](const char* formato, const char* ano = "2024") {
    elegir("Información Exógena");
    forms::headless::type(*form_, "TxtAno", ano);
    auto& f = form_->combo("CboTipoCom");
    int elegido = 0;
    for (int i = 0; i < f.listCount(); ++i)
      if (f.list(i).rfind(formato, 0) == 0 && *formato) elegido = i;
    forms::headless::chooseIndex(*form_, "CboTipoCom", elegido);
    if (*formato && f.text().rfind(formato, 0) != 0)
      forms::headless::type(*form_, "CboTipoCom", formato);
  };
  exogena("1001");
  auto l = correr("ctb1001_pos.kwd");
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\CTB1001.KWX");
  // 2002 is of type 31: its check digit; its year on both accounts of concept
  // 5004, each by its nature (1,500 + 150 withheld, 150 paid).
  EXPECT_EQ(l[1].substr(0, 36), "|detalle|5004|31|            2002|5|");
  EXPECT_EQ(records::decodeUtf8(l[1]).size(), 503u);
  EXPECT_NE(l[1].find("|          1800|             0|"), std::string::npos) << l[1];

  exogena("1007");
  l = correr("ctb1007_pos.kwd");
  ASSERT_EQ(l.size(), 3u);
  // 3003 is not in the master: empty names and type, a blank check digit.
  EXPECT_EQ(l[2].substr(0, 36), "|detalle|4001|  |            3003| |");
  EXPECT_NE(l[1].find("|           500|             0|"), std::string::npos) << l[1];

  // A blank format: its message; one outside the eight: nothing at all.
  root().execute(
      "INSERT INTO ref_exoformato (formato, nombre) VALUES ('1004', 'Descuentos tributarios')");
  // Each run takes its data file's name first, the runs a check stops too.
  const auto numero = [] {
    return std::stoi(common::nombreArchivoInforme('R').stem().string().substr(1));
  };
  for (const char* formato : {"", "1004"}) {
    SCOPED_TRACE(formato);
    exogena(formato);
    h.messages.clear();
    const int antes = numero();
    generar();
    EXPECT_EQ(numero(), antes + 2);
    if (*formato) {
      EXPECT_TRUE(h.messages.empty());
    } else {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].title, "Teskal - Valida Parámetros");
      EXPECT_EQ(h.messages[0].text, "Debe seleccionar un formato a generar");
      EXPECT_EQ(h.messages[0].style, 16);
    }
    EXPECT_FALSE(hayArchivos());
  }
  root().execute("DELETE FROM ref_exoformato WHERE formato = '1004'");

  // The run keeps nothing but its data file: the form's year stays.
  reporting::camposInformes().ano = "1999";
  exogena("1001");
  correr();
  EXPECT_EQ(reporting::camposInformes().ano.str(), "1999");

  // An amount of 14 digits fills its column with "*".
  voucher("CC", "2024-06-01", "Activo",
          {{"513525", "12345678901234", "0", 2002}, {"110505", "0", "12345678901234"}});
  exogena("1001");
  l = correr();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_NE(l[1].find("|" + std::string(14, '*') + "|"), std::string::npos) << l[1];

  // A year of no active movement: no message, no file, the report program
  // all the same, on the one name the run took first.
  root().execute("UPDATE movctb_cab_2024 SET mov_estado = 'Anulado'");
  exogena("1001");
  h.messages.clear();
  const int antes = numero();
  generar();
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_FALSE(hayArchivos());
  const std::filesystem::path llamada = impresiones_.llamada();
  ASSERT_FALSE(llamada.empty());
  EXPECT_EQ(std::stoi(llamada.stem().string().substr(1)), antes + 1) << llamada;
  EXPECT_EQ(numero(), antes + 2);
  std::filesystem::remove(impresiones_.carpeta() / "llamada");
}

TEST_F(ContabilidadPosReporteTest, NoRowsAndFailuresWriteNoFileAndLeaveNoWorkRows) {
  libro();
  const char* titulos[] = {"Totales de Movimiento",
                           "Comprobantes de Movimiento",
                           "Auxiliar General",
                           "Auxiliar por Tercero",
                           "Balance de Prueba",
                           "Balance de Prueba por Niveles",
                           "Balance de Prueba con Terceros",
                           "Estado de Ganancias y Pérdidas"};
  // The two listings test no empty result (no message); their failures are
  // their own routines'.
  const std::map<std::string, bool> listados = {{"Totales de Movimiento", false},
                                                {"Comprobantes de Movimiento", false}};
  // Every run ends deleting its rows but the ledger by third party's without
  // rows, left as its work table was: its record, no rows.
  long long dejadas = 0;
  for (const char* t : titulos) {
    SCOPED_TRACE(t);
    const int deja = std::string(t) == "Auxiliar por Tercero" ? 1 : 0;
    // Reversed dates (or accounts, for the ledgers) reach the statements as
    // they are: nothing to print.
    elegir(t, {2024, 3, 31}, {2024, 3, 1});
    if (std::string(t) == "Estado de Ganancias y Pérdidas") elegir(t, {2024, 7, 1}, {2024, 7, 1});
    cuentas("9", "1");
    h.messages.clear();
    generar();
    if (listados.count(t)) {
      EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
      EXPECT_FALSE(impresiones_.llamada().empty());
      std::filesystem::remove(impresiones_.carpeta() / "llamada");
    } else {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text, kSinRegistrosBal);
      EXPECT_EQ(h.messages[0].style, 16);
    }
    EXPECT_FALSE(hayArchivos());
    EXPECT_EQ(filasDeTrabajo(), dejadas += deja);

    // A year without tables: the listings' statements fail (the standard
    // message), and so do TeskalERP's routines of the same two listings;
    // the builder, which both ledgers read too, finds nothing in it.
    elegir(t, {2019, 3, 1}, {2019, 3, 31});
    h.messages.clear();
    generar();
    ASSERT_EQ(h.messages.size(), 1u);
    if (listados.count(t)) {
      EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método", 0), 0u)
          << h.messages[0].text;
      const std::string rutina = std::string(t) == "Totales de Movimiento"
                                     ? "sp_reporte_ctbtotalesmov"
                                     : "sp_reporte_ctbcomprobantesmov_pv";
      for (const char* hasta : {"2019/03/31", "2019/03/20"})  // whole month or not
        EXPECT_THROW(data::Recordset(
                         root(),
                         "CALL " + rutina + "(7, '2019/03/01', ?, '', 'S'" +
                             (t == std::string("Totales de Movimiento") ? "" : ", 'S', 'S'") + ")",
                         {std::string(hasta)}),
                     data::DbError)
            << rutina << " " << hasta;
    } else {
      EXPECT_EQ(h.messages[0].text, kSinRegistrosBal);
    }
    EXPECT_FALSE(hayArchivos());
    EXPECT_EQ(filasDeTrabajo(), dejadas += deja);

    // The next run works (the statement's cut-off on the month's last day).
    const bool corte = std::string(t) == "Estado de Ganancias y Pérdidas";
    EXPECT_FALSE(informe(t, nullptr, {2024, 3, corte ? 31 : 1}, {2024, 3, 31}).empty());
  }
  // A failure after the builder ran, while the lines are written: the file
  // goes, and the run's rows stay, as its work table did; only a report
  // handed to the report program takes them with it.
  root().execute("RENAME TABLE movctb_doc_2024 TO movctb_doc_2024_fuera");
  elegir("Auxiliar por Tercero");
  h.messages.clear();
  generar();
  root().execute("RENAME TABLE movctb_doc_2024_fuera TO movctb_doc_2024");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, common::kTituloBaseDatos);
  EXPECT_FALSE(hayArchivos());
  const long long conFallida = filasDeTrabajo();
  EXPECT_GT(conFallida, dejadas + 1);
  EXPECT_FALSE(informe("Auxiliar por Tercero").empty());
  EXPECT_EQ(filasDeTrabajo(), conFallida);
}

}  // namespace
}  // namespace teskal::pos::reportes::testing
