// The cash and bank account reports run headless from the reports form: the
// pictures, the account entry's code, the branch each user gets, the
// running balances, the named-figure files and the opening against the
// ledger's balances.
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "erp/reports/listas_panel.h"
#include "erp/reports/tesoreria/tesoreria_fixture.h"
#include "platform/records/mask.h"

namespace teskal::erp::reports::testing {
namespace {

class TesoreriaCuentasTest : public TesoreriaBase {};

TEST(TesoreriaImpresos, AmountsIdsAndTheAccountEntryAsTheReportsPrintThem) {
  struct Monto {
    const char* valor;
    const char* impreso;  // without its leading blanks
    const char* entero;
  };
  const Monto montos[] = {
      {"0", "0.00", "$0"},
      {"0.99", "0.99", "$0"},
      {"1234567.89", "1,234,567.89", "$1,234,567"},
      {"-1234567.89", "-1,234,567.89", "$1,234,567"},
      {"-0.5", "-0.50", "$0"},
      {"-0.00", "0.00", "$0"},
      {"10.60", "10.60", "$10"},
      {"123456789012345.67", "23,456,789,012,345.67", "$56,789,012,345"},
  };
  for (const Monto& m : montos) {
    SCOPED_TRACE(m.valor);
    const Decimal v = Decimal::fromString(m.valor);
    const std::string impreso = montoImpreso(v);
    ASSERT_EQ(impreso.size(), 22u);
    EXPECT_EQ(impreso, std::string(22 - strlen(m.impreso), ' ') + m.impreso);
    const std::string entero = montoEntero(v);
    ASSERT_EQ(entero.size(), 15u);
    EXPECT_EQ(entero, std::string(15 - strlen(m.entero), ' ') + m.entero);
  }
  EXPECT_EQ(idImpreso(0), std::string(20, ' '));
  EXPECT_EQ(idImpreso(4567), std::string(15, ' ') + "4,567");
  EXPECT_EQ(idImpreso(99999999999999), "  99,999,999,999,999");
  EXPECT_EQ(catorceDigitos(Decimal::fromString("123456789012345.10")).toString(2),
            "23456789012345.10");

  struct Entrada {
    const char* cod;
    const char* desc;
    const char* significativo;
  };
  const Entrada entradas[] = {
      {"110505", "11220000000000000000", "110505"},
      {"1105", "11222", "11050000"},  // a blank ends the sum; zeros fill the code
      {"110510", "01220000000000000000", ""},
      {"110510", " 1220000000000000000", ""},
      {"", "", ""},
  };
  for (const Entrada& e : entradas) {
    SCOPED_TRACE(e.desc);
    const std::string texto =
        *e.cod ? entrada::cuenta("CAJA", std::string(e.cod) + "00000000000000000000", e.desc) : "";
    const CuentaPanel c = cuentaDelPanel(texto);
    EXPECT_EQ(c.significativo, e.significativo);
    EXPECT_EQ(c.nombre.size(), 100u);
  }
}

TEST(TesoreriaImpresos, TheThirdPartiesOfTheBoxInTheirOrder) {
  struct Caso {
    const char* texto;
    std::vector<std::string> ids;
  };
  const Caso casos[] = {
      {"3,,7", {"3", "7"}},
      {",3", {"3"}},
      {" , ,", {}},
      // Each entry as typed, leading blanks kept, cut at 20 characters, no
      // number or not.
      {"x", {"x"}},
      {"  7 ,AB C", {"  7", "AB C"}},
      {"123456789012345678901", {"12345678901234567890"}},
      {"1,2,3,4,5,6,7,8,9,10,11", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
  };
  for (const Caso& c : casos) EXPECT_EQ(idsTerceros(c.texto), c.ids) << c.texto;
}

// The named-figure file of the cash control: five header records and the
// figures the routine computes, for any user and any branch.
TEST_F(TesoreriaCuentasTest, CashControlFiguresForEachBranchChoice) {
  struct Caso {
    const char* dorado;
    const char* tipoUsuario;
    const char* sucursal;  // the list's row, "" every branch
    const char* desde;
    const char* hasta;
    const char* sucursalCabeza;
    const char* saldoant;
    const char* ingresos;
    const char* egresos;
    const char* saldofin;
  };
  const Caso casos[] = {
      {"tescajars.kwe", "A", "", "2024/01/01", "2024/02/29", "@sucursal=TODAS LAS SUCURSALES",
       "1,000.00", "110.60", "110.25", "1,000.35"},
      // The opening of February: January's totals (the annulled receipt out).
      {"tescajars_00002.kwe", "A", "00002", "2024/02/01", "2024/02/29", "@sucursal=00002 - Norte",
       "0.00", "100.00", "110.25", "-10.25"},
      // A user who is not an administrator chooses any branch too.
      {"tescajars_s1.kwe", "U", "S1", "2024/02/01", "2024/02/29", "@sucursal=S1    - Centro",
       "1,010.60", "0.00", "0.00", "1,010.60"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dorado);
    linkageUsuario().tipo = c.tipoUsuario;
    panel("Control de Caja", c.desde, c.hasta);
    elegir("CboTipoCom", "CAJA GENERAL");
    if (*c.sucursal) elegir("CboSuc", c.sucursal);
    generar();
    const auto l = compararConDorado(c.dorado);
    ASSERT_EQ(l.size(), 10u);
    EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\TESCAJARS.KWX");
    EXPECT_EQ(l[1], "@emp=Comercial Andina");
    EXPECT_EQ(l[2], std::string("@fecini=") + c.desde);
    EXPECT_EQ(l[4].substr(0, 39), "@ctacaja=REPORTE CUENTA DE CAJA 110505 ");
    EXPECT_EQ(l[5], c.sucursalCabeza);
    auto figura = [](const char* nombre, const char* valor) {
      return records::formatMask(nombre, "x(12)") + "=" + std::string(22 - strlen(valor), ' ') +
             valor;
    };
    EXPECT_EQ(l[6], figura("saldoant", c.saldoant));
    EXPECT_EQ(l[7], figura("ingresos", c.ingresos));
    EXPECT_EQ(l[8], figura("egresos", c.egresos));
    EXPECT_EQ(l[9], figura("saldofin", c.saldofin));
    EXPECT_EQ(forms::mousePointer(), 0);
  }
  // A puc_desc starting with 0: no account, zero figures, the bare text.
  linkageUsuario().tipo = "A";
  panel("Control de Caja", "2024/01/01", "2024/01/31");
  elegir("CboTipoCom", "CAJA SIN NIVELES");
  generar();
  const auto l = compararConDorado("tescajars_sin_codigo.kwe");
  ASSERT_GE(l.size(), 5u);
  EXPECT_EQ(l[4], "@ctacaja=REPORTE CUENTA DE CAJA  CAJA SIN NIVELES");

  // An accent in the account's name leaves its code and levels where they are.
  root().execute(
      "UPDATE mae_puc SET puc_nom = 'CAJA GENERAL BOGOTÁ' WHERE empresa = ? AND "
      "puc_cod = RPAD('110505', 20, '0')",
      {kEmpresa});
  panel("Control de Caja", "2024/01/01", "2024/02/29");
  elegir("CboTipoCom", "CAJA GENERAL BOGOTÁ");
  generar();
  const auto kwe = archivos();
  ASSERT_EQ(kwe.size(), 1u);
  const auto b = lineas(leer(kwe[0]));
  ASSERT_EQ(b.size(), 10u);
  EXPECT_EQ(b[4].substr(0, 39), "@ctacaja=REPORTE CUENTA DE CAJA 110505 ");
  EXPECT_EQ(b[9], "saldofin    =" + std::string(14, ' ') + "1,000.35");
}

// The detailed cash control: the branch argument each user sends, and the
// running balance through the rows.
TEST_F(TesoreriaCuentasTest, DetailedCashControlByUserKindWithItsRunningBalance) {
  struct Caso {
    const char* dorado;
    const char* tipoUsuario;
    const char* propia;
    const char* lista;           // the row chosen, "" every branch
    const char* sucursalCabeza;  // the header's branch field, trimmed
    std::vector<std::string> saldos;
  };
  const Caso casos[] = {
      {"tescajdet_admin.kwd",
       "A",
       "00002",
       "",
       "",
       {"1,010.60", "1,110.60", "1,080.35", "1,000.35"}},
      {"tescajdet_00002.kwd", "U", "00002", "S1", "00002", {"0.00", "100.00", "69.75", "-10.25"}},
      {"tescajdet_sin_sucursal.kwd",
       "U",
       "",
       "00002",
       "",
       {"1,010.60", "1,110.60", "1,080.35", "1,000.35"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dorado);
    linkageUsuario().tipo = c.tipoUsuario;
    linkageDefaultInv().sucursal = c.propia;
    panel("Control de Caja Detallado", "2024/02/01", "2024/02/29");
    elegir("CboTipoCom", "CAJA GENERAL");
    if (*c.lista) {
      // Whatever the list shows: a row the user's list would not offer.
      auto& suc = f->combo("CboSuc");
      forms::headless::setup::addItem(suc, *c.lista == 'S' ? "S1    - Centro" : "00002 - Norte");
      forms::headless::setup::listIndex(suc, suc.listCount() - 1);
    }
    generar();
    const auto l = compararConDorado(c.dorado);
    ASSERT_EQ(l.size(), 3u + c.saldos.size() + 1u);
    EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\TESCAJDET.KWX");
    EXPECT_EQ(l[2], "|NITEMPRESA|         900,123,456-7|");
    const std::string cabeza = l[1];
    const std::string rotulo = "REPORTE CUENTA DE CAJA 110505CAJA GENERAL";
    ASSERT_NE(cabeza.find(rotulo), std::string::npos) << cabeza;
    // The branch: its 125 characters after the account's 100.
    const std::size_t suc = cabeza.find(rotulo) + 29 + 100 + 1;
    EXPECT_EQ(common::sinBlancosFinales(cabeza.substr(suc, 125)), c.sucursalCabeza);
    for (std::size_t i = 0; i < c.saldos.size(); ++i) {
      const std::string& d = l[3 + i];
      EXPECT_EQ(d.substr(0, 9), "|detalle|");
      EXPECT_EQ(d.substr(d.size() - 23, 22),
                std::string(22 - c.saldos[i].size(), ' ') + c.saldos[i]);
    }
    EXPECT_EQ(l.back(),
              "|saldofin|" + std::string(22 - c.saldos.back().size(), ' ') + c.saldos.back() + "|");
  }
}

// The detailed bank book: every branch, the bank document as one field of
// 35 characters (blank without bank data), the opening of the year's
// opening voucher.
TEST_F(TesoreriaCuentasTest, DetailedBankBook) {
  panel("Libro de Bancos Detallado", "2024/01/01", "2024/01/31");
  elegir("CboTipoCom", "BANCO ANDINO");
  generar();
  const auto l = compararConDorado("tesbandet.kwd");
  ASSERT_GE(l.size(), 5u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\TESBANDET.KWX");
  EXPECT_NE(l[1].find("|REPORTE CUENTA DE BANCO 111005BANCO ANDINO"), std::string::npos);
  // The cheque of the receipt: type, number and date joined, 35 characters.
  bool cheque = false;
  for (const std::string& d : l)
    if (d.find("|CG   123456789012345678902024/01/05|") != std::string::npos) cheque = true;
  EXPECT_TRUE(cheque);
  EXPECT_NE(l[3].find("|Saldo Anterior" + std::string(46, ' ') + "|" + std::string(35, ' ') + "|"),
            std::string::npos)
      << l[3];
  // An account without movements: nothing to show.
  panel("Libro de Bancos Detallado", "2024/01/01", "2024/01/31");
  elegir("CboTipoCom", "BANCO DEL NORTE");
  sinRegistros();
}

// The bank book summary: the opening, one figure per bank document type,
// the closing balance; a negative figure and a zero one as printed.
TEST_F(TesoreriaCuentasTest, BankBookSummaryFigures) {
  panel("Resumen Libro de Bancos", "2024/01/01", "2024/01/31");
  elegir("CboTipoCom", "BANCO ANDINO");
  generar();
  const auto l = compararConDorado("tesbanresum.kwe");
  ASSERT_EQ(l.size(), 10u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\TESBANRESUM.KWX");
  EXPECT_EQ(l[4].substr(0, 41), "@ctabanco=REPORTE CUENTA DE BANCO 111005 ");
  EXPECT_EQ(l[5], "saldoant    =              5,000.00");
  EXPECT_EQ(l[6], "CG          =                 20.70");
  EXPECT_EQ(l[7], "CH          =               -500.00");
  EXPECT_EQ(l[8], "sindoc      =                  0.00");
  EXPECT_EQ(l[9], "saldofin    =              4,520.70");
  // A figure name of 9 characters keeps three blanks before "="; one of 14
  // is cut to 12; -1,234,567.89 after nine blanks.
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_reporte_resumbanco(IN e INT UNSIGNED, IN a DATE, IN b DATE, "
      "IN c VARCHAR(20)) SELECT 'saldo9abc' AS tmp_tipo, -1234567.89 AS tmp_valor UNION ALL "
      "SELECT 'nombre14chars.', 0");
  panel("Resumen Libro de Bancos", "2024/01/01", "2024/01/31");
  elegir("CboTipoCom", "BANCO ANDINO");
  generar();
  const auto s = compararConDorado("tesbanresum_nombres.kwe");
  restoreRoutines({"sp_reporte_resumbanco"});
  ASSERT_EQ(s.size(), 7u);
  EXPECT_EQ(s[5], "saldo9abc   =         -1,234,567.89");
  EXPECT_EQ(s[6], "nombre14char=                  0.00");
}

// Each report takes one name of its own kind before it reads the panel: the
// named-figure files end ".KWE", the others ".KWD", and each run moves the
// counter on by one.
TEST_F(TesoreriaCuentasTest, EachReportWritesUnderOneNameOfItsKind) {
  linkageUsuario().tipo = "A";
  const struct {
    const char* titulo;
    const char* cuenta;  // null: a title without accounts
    const char* extension;
  } casos[] = {
      {"Control de Caja", "CAJA GENERAL", ".KWE"},
      {"Resumen Libro de Bancos", "BANCO ANDINO", ".KWE"},
      {"Control de Caja Detallado", "CAJA GENERAL", ".KWD"},
      {"Libro de Bancos Detallado", "BANCO ANDINO", ".KWD"},
      {"Cierre de Ventas", nullptr, ".KWD"},
  };
  long anterior = -1;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.titulo);
    panel(c.titulo, "2024/01/01", "2024/01/31");
    if (c.cuenta) elegir("CboTipoCom", c.cuenta);
    generar();
    const auto a = archivos();
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].extension().string(), c.extension);
    const std::string nombre = a[0].stem().string();  // "$" and the counter's 7 digits
    ASSERT_EQ(nombre.size(), 8u);
    const long n = std::stol(nombre.substr(1));
    if (anterior >= 0) {
      EXPECT_EQ(n, anterior + 1);
    }
    anterior = n;
    correrSinGenerar();
  }
}

// The opening of the book is the ledger's: sp_saldos_cuentas's opening for
// the same account, over whole and partial months.
TEST_F(TesoreriaCuentasTest, TheOpeningIsTheLedgersOpening) {
  for (const char* desde : {"2024-01-01", "2024-02-01", "2024-02-13", "2024-03-01", "2024-01-06"}) {
    SCOPED_TRACE(desde);
    data::Recordset s(root(), "CALL sp_saldos_cuentas(?, ?, '2024-12-31', '110505', '110505', 's')",
                      {kEmpresa, desde});
    const Decimal ledger =
        s.eof() ? Decimal() : s["ant_debito"].decimal() - s["ant_credito"].decimal();
    s.close();
    data::Recordset b(root(), "CALL sp_reporte_librobanco(?, ?, '2024-12-31', '110505', '     ')",
                      {kEmpresa, desde});
    ASSERT_FALSE(b.eof());
    EXPECT_EQ(b["tmp_concepto"].str(), "Saldo Anterior");
    EXPECT_EQ(b["tmp_valor"].decimal().toString(2), ledger.toString(2));
  }
}

// A failure half way through the rows names the column and leaves the file
// as written so far, the program not started; an ordinary user's session
// reads the book as the administrator does.
TEST_F(TesoreriaCuentasTest, AFailureMidRunLeavesTheFileWrittenAndAnOrdinaryUserReadsTheBook) {
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_reporte_librobanco(IN e INT UNSIGNED, IN a DATE, IN b DATE, "
      "IN c VARCHAR(20), IN s VARCHAR(5)) SELECT '' AS tmp_tipo, '' AS tmp_num, '' AS tmp_fec, "
      "'' AS tmp_concepto, '' AS tmp_tbco, '' AS tmp_nbco, '' AS tmp_fbco, '1.00' AS tmp_valor "
      "UNION ALL SELECT '', '', '', '', '', '', '', 'x'");
  panel("Libro de Bancos Detallado", "2024/01/01", "2024/01/31");
  elegir("CboTipoCom", "BANCO ANDINO");
  f->generar();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método tmp_valor", 0), 0u)
      << h.messages[0].text;
  EXPECT_EQ(h.messages[0].style, 16);
  h.messages.clear();
  {
    const auto a = archivos();
    ASSERT_EQ(a.size(), 1u);
    const auto l = lineas(leer(a[0]));
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\TESBANDET.KWX");
    fs::remove(a[0]);
  }
  EXPECT_FALSE(fs::exists(folder() / "llamada.txt"));
  restoreRoutines({"sp_reporte_librobanco"});

  f->close();
  const std::string id = uniqueId("tes");
  signIn(id, "U");
  for (const char* opcion : {"R3", "R3/1", "R3/2"}) {
    const std::string o = opcion;
    const auto barra = o.find('/');
    root().execute(
        "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2) VALUES (?, ?, 'op', "
        "?, ?)",
        {kEmpresa, id, o.substr(0, barra), barra == std::string::npos ? "" : o.substr(barra + 1)});
  }
  root().execute("CALL SP_DERECHOS_CUENTA(?)", {id});
  f = abrir();
  panel("Libro de Bancos Detallado", "2024/01/01", "2024/01/31");
  elegir("CboTipoCom", "BANCO ANDINO");
  generar();
  compararConDorado("tesbandet.kwd");
  panel("Control de Caja", "2024/01/01", "2024/02/29");
  elegir("CboTipoCom", "CAJA GENERAL");
  generar();
  compararConDorado("tescajars.kwe");
}

}  // namespace
}  // namespace teskal::erp::reports::testing
