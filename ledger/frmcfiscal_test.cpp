// The fiscal reconciliation on the small chart: balances by level with the
// adjustments rolled up, the adjustments of an account added, changed and
// deleted from its row, and the printed file record by record.
#include "ledger/frmcfiscal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ledger/contabilidad_fixture.h"
#include "ledger/fiscal_records.h"
#include "ledger/impfiscal.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/records/cp1252.h"
#include "platform/records/utf8.h"
#include "tests/support/connection_test_support.h"
#include "tests/support/programa_reportes.h"
#include "tests/support/report_program_test.h"
#include "tests/support/routines.h"

namespace teskal::ledger {
namespace {

using namespace forms;
namespace hl = forms::headless;

class FrmCFiscalTest : public ContabilidadTest {
 protected:
  void SetUp() override {
    ContabilidadTest::SetUp();
    // A closing voucher does not move the balance the year ends with.
    root().execute("UPDATE mae_comprobantes SET com_ctb_mov = 'C' WHERE com_cod = 'CI'");
    const long long cierre = comprobante(1, "conta", "CI", "1", dia(31, 12));
    linea(cierre, "413505", "1250.50", "0");
    linea(cierre, "110505", "0", "1250.50");
    ajuste(1, anio_, "110505", "Provisión no deducible", "100.00");
    ajuste(1, anio_, "110505", "Diferencia en cambio", "-30.25");
    ajuste(1, anio_ - 1, "110505", "Otro año", "7");
    ajuste(2, anio_, "110505", "Otra empresa", "9");
    const std::string id = uniqueId("fiscal");
    signIn(id, "U");
    // The accounting module, whose right the adjustments ask for.
    grant(id, "op", "2", "");
  }
  long long ajuste(long long empresa, int ano, const char* cta, const char* comenta,
                   const char* valor) {
    root().execute(
        "INSERT INTO movctb_cab_fiscal (empresa, fis_ano, fis_cta, fis_comenta, fis_valor) "
        "VALUES (?, ?, ?, ?, ?)",
        {empresa, static_cast<long long>(ano), cta, comenta, Decimal::fromString(valor)});
    return static_cast<long long>(root().lastIdentity());
  }
  std::shared_ptr<Form> abrir() {
    auto r = h.open("FRMCFISCAL", "LEDGERDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  static void cargar(Form& f, const std::string& ano, const std::string& nivel) {
    hl::type(f, "TxtAno", ano);
    hl::focus(f, "TxtAno");
    hl::type(f, "TxtNivel", nivel);
    hl::focus(f, "TxtNivel");
    hl::focus(f, "TABMOV");
  }
  // Each row as "code level kind nature book adjustment fiscal".
  static std::vector<std::string> filas(const Form& f) {
    std::vector<std::string> r;
    const auto& g = f.grid("TABMOV");
    for (int i = 1; i < g.rows(); ++i)
      r.push_back(g.textMatrix(i, 0) + " " + g.value(i, 7).toString(0) + " " + g.textMatrix(i, 6) +
                  (g.value(i, 2) == Decimal(1) ? "+" : "-") + " " + g.textMatrix(i, 8) + " " +
                  g.value(i, 3).toString(2) + " " + g.value(i, 4).toString(2) + " " +
                  g.value(i, 5).toString(2));
    return r;
  }
  static int filaDe(const Form& f, const std::string& cuenta) {
    const auto& g = f.grid("TABMOV");
    for (int i = 1; i < g.rows(); ++i)
      if (g.textMatrix(i, 0) == cuenta) return i;
    return -1;
  }
};

TEST_F(FrmCFiscalTest, ListsTheChartByLevelWithBookBalancesAndRolledUpAdjustments) {
  auto f = abrir();
  EXPECT_EQ(f->text("TxtAno").text(), "");
  EXPECT_EQ(f->text("TxtNivel").text(), "12");
  // The account and its name to the left, the three balances as the grid
  // aligns by default.
  std::vector<Align> alineacion;
  for (int c = 0; c <= 5; ++c) alineacion.push_back(f->grid("TABMOV").colAlignment(c));
  EXPECT_EQ(alineacion, (std::vector<Align>{Align::Left, Align::Left, Align::General,
                                            Align::General, Align::General, Align::General}));
  // The titles are centred whatever their columns' alignment.
  for (int c = 0; c <= 5; ++c) EXPECT_EQ(f->grid("TABMOV").cellAlignment(0, c), Align::Center) << c;
  EXPECT_EQ(f->grid("TABMOV").colFormat(1), "#,###");
  // The masks "9999" and "z9" take digits only (a blank before one digit).
  EXPECT_THROW(hl::type(*f, "TxtAno", "20a4"), std::logic_error);
  EXPECT_THROW(hl::type(*f, "TxtNivel", "1x"), std::logic_error);
  hl::type(*f, "TxtNivel", " 9");
  hl::type(*f, "TxtNivel", "12");
  hl::focus(*f, "TxtAno");
  hl::focus(*f, "TABMOV");  // an empty year loads nothing
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);

  cargar(*f, std::to_string(anio_), "12");
  EXPECT_EQ(filas(*f), (std::vector<std::string>{
                           "1 1 May- Deb 1250.50 69.75 1320.25",
                           "11 2 May- Deb 1250.50 69.75 1320.25",
                           "1105 3 May- Deb 1250.50 69.75 1320.25",
                           "110505 4 Aux+ Deb 1250.50 69.75 1320.25",
                           "4 1 May- Cre 1250.50 0.00 1250.50",
                           "41 2 May- Cre 1250.50 0.00 1250.50",
                           "4135 3 May- Cre 1250.50 0.00 1250.50",
                           "413505 4 Aux+ Cre 1250.50 0.00 1250.50",
                       }));
  cargar(*f, std::to_string(anio_), "2");
  EXPECT_EQ(filas(*f).size(), 4u);
  // Out of range: the grid keeps what it holds, nothing said.
  for (const char* nivel : {"0", "13"}) {
    cargar(*f, std::to_string(anio_), nivel);
    EXPECT_EQ(filas(*f).size(), 4u) << nivel;
  }
  // A year without chart nor tables.
  cargar(*f, "2031", "12");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_TRUE(h.messages.empty());
}

// A server warning (code 1) is passed over without a word; any other failure
// is shown under "mostrar-balace".
TEST_F(FrmCFiscalTest, AWarningOfTheLoadIsPassedOverAndAFailureShown) {
  auto f = abrir();
  struct Restaurar {
    data::Connection& c;
    ~Restaurar() { teskal::testing::restoreRoutines(c, {"sp_reporte_balfiscal"}); }
  } restaurar{root()};
  const auto falla = [&](const std::string& cuerpo) {
    root().execute(
        "CREATE OR REPLACE PROCEDURE sp_reporte_balfiscal(IN p_empresa INT UNSIGNED, IN p_ano "
        "INT, IN p_nivel INT) SQL SECURITY INVOKER BEGIN " +
        cuerpo + "; END");
    cargar(*f, std::to_string(anio_), "12");
  };
  falla("SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'pasa'");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  falla("SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'no se pudo'");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método mostrar-balace", 0), 0u)
      << h.messages[0].text;
  // A row whose columns cannot all be read is shown, and adds no row.
  h.messages.clear();
  falla(
      "SELECT '110505' AS tmp_cod_cta, 'CAJA' AS tmp_nom_cta, 4 AS tmp_cta_nivel, 'Aux' AS "
      "tmp_cta_ma, 'Deb' AS tmp_cta_nat, 0 AS tmp_sfctb, 0 AS tmp_ajfis, 'x' AS tmp_sffis");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
}

TEST_F(FrmCFiscalTest, AnAccountsAdjustmentsAreAddedChangedAndDeletedFromItsRow) {
  auto f = abrir();
  cargar(*f, std::to_string(anio_), "12");
  // Rows that take no adjustment open nothing.
  hl::dblClickCell(*f, "TABMOV", filaDe(*f, "1105"), 0);
  EXPECT_EQ(h.count("FRMCFISCALMOV"), 0);

  const std::string cuenta =
      "SELECT GROUP_CONCAT(CONCAT(fis_comenta, '=', fis_valor) ORDER BY id "
      "SEPARATOR ';') FROM movctb_cab_fiscal WHERE empresa = 1 AND "
      "fis_ano = " +
      y_ + " AND fis_cta = '110505'";
  auto texto = [&] {
    data::Recordset rs(root(), cuenta);
    return rs[0].isNull() ? std::string() : rs[0].str();
  };
  h.script("FRMCFISCALMOV", [&](Form& m) {
    EXPECT_EQ(m.label("LblTitulo").caption(), "AJUSTE FISCAL CUENTA 110505              ");
    EXPECT_EQ(m.text("TxtAno").text(), y_);
    auto& g = m.grid("TABMOV");
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(m.label("LBLTOTAL").caption(), "69.75");
    // A new line, stored twice (the second an update), and the first line changed.
    hl::focus(m, "TABMOV");
    hl::keyUp(m, 45);
    ASSERT_EQ(g.rows(), 4);
    hl::editCell(m, "TABMOV", 3, 1, "Gasto sin soporte");
    hl::editCell(m, "TABMOV", 3, 2, "10.129");
    hl::clickCell(m, "TABMOV", 3, 1);
    hl::keyUp(m, 35);
    EXPECT_GT(g.value(3, 0).toInt64(), 0);
    hl::keyUp(m, 35);
    hl::editCell(m, "TABMOV", 1, 2, "200");
    hl::clickCell(m, "TABMOV", 1, 1);
    hl::keyUp(m, 35);
    // The second line deleted; a new one added and dropped before it was stored.
    hl::clickCell(m, "TABMOV", 2, 1);
    hl::keyUp(m, 46);
    hl::keyUp(m, 45);
    hl::editCell(m, "TABMOV", g.rows() - 1, 2, "5000");
    hl::keyUp(m, 40);  // any key totals again
    EXPECT_EQ(m.label("LBLTOTAL").caption(), "5210.12");
    hl::clickCell(m, "TABMOV", g.rows() - 1, 1);
    hl::keyUp(m, 46);
    EXPECT_EQ(m.label("LBLTOTAL").caption(), "210.12");
    // A row left unstored still counts in the total handed back.
    hl::keyUp(m, 45);
    hl::editCell(m, "TABMOV", g.rows() - 1, 2, "5");
    hl::keyUp(m, 40);
    EXPECT_EQ(m.label("LBLTOTAL").caption(), "215.12");
  });
  hl::dblClickCell(*f, "TABMOV", filaDe(*f, "110505"), 0);
  EXPECT_EQ(h.count("FRMCFISCALMOV"), 1);
  EXPECT_EQ(texto(), "Provisión no deducible=200.00;Gasto sin soporte=10.12");
  EXPECT_EQ(linkageFiscal().ajuste.value(), Decimal::fromString("215.12"));
  const int fila = filaDe(*f, "110505");
  EXPECT_EQ(f->grid("TABMOV").value(fila, 4), Decimal::fromString("215.12"));
  EXPECT_EQ(f->grid("TABMOV").value(fila, 5), Decimal::fromString("1465.62"));
  // The groups above show it at the next load.
  EXPECT_EQ(f->grid("TABMOV").value(filaDe(*f, "1105"), 4), Decimal::fromString("69.75"));
  cargar(*f, std::to_string(anio_), "12");
  EXPECT_EQ(f->grid("TABMOV").value(filaDe(*f, "1105"), 4), Decimal::fromString("210.12"));

  // Insert on the row opens the same form; closing without a key hands back
  // the total of the lines loaded, and the row keeps its figures.
  hl::clickCell(*f, "TABMOV", filaDe(*f, "110505"), 0);
  root().execute("DELETE FROM movctb_cab_fiscal WHERE fis_comenta = 'Gasto sin soporte'");
  hl::keyUp(*f, 45);
  EXPECT_EQ(h.count("FRMCFISCALMOV"), 2);
  EXPECT_EQ(linkageFiscal().ajuste.value(), Decimal(200));
  EXPECT_EQ(f->grid("TABMOV").value(filaDe(*f, "110505"), 4), Decimal::fromString("210.12"));
  EXPECT_TRUE(h.messages.empty());
}

// The file in its own bytes, one record a line with its trailing blanks gone.
std::vector<std::string> registros(const std::string& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  std::vector<std::string> r;
  std::string t = s.str();
  for (std::size_t p = 0; p < t.size();) {
    const std::size_t fin = t.find("\r\n", p);
    std::string l = t.substr(p, fin - p);
    EXPECT_EQ(l.size(), 1200u);
    l.erase(l.find_last_not_of(' ') + 1);
    r.push_back(l);
    p = fin == std::string::npos ? t.size() : fin + 2;
  }
  return r;
}

// The adjustments are written by the kernel's operation, which checks the
// session's own user: without the accounting module in the company a line
// is neither stored nor deleted, the reason is said and the grid keeps it.
TEST_F(FrmCFiscalTest, WithoutTheAccountingModuleNoAdjustmentChanges) {
  root().execute("DELETE FROM usu_permisos WHERE op_tipo = 'op'");
  const std::string cuenta =
      "SELECT GROUP_CONCAT(CONCAT(fis_comenta, '=', fis_valor) ORDER BY id SEPARATOR ';') FROM "
      "movctb_cab_fiscal";
  std::string antes;
  {
    data::Recordset rs(root(), cuenta);
    antes = rs[0].str();
  }
  auto f = abrir();
  cargar(*f, std::to_string(anio_), "12");
  h.script("FRMCFISCALMOV", [&](Form& m) {
    auto& g = m.grid("TABMOV");
    const std::string total = m.label("LBLTOTAL").caption();
    hl::focus(m, "TABMOV");
    hl::editCell(m, "TABMOV", 1, 2, "200");
    hl::clickCell(m, "TABMOV", 1, 1);
    hl::keyUp(m, 35);
    EXPECT_EQ(m.label("LBLTOTAL").caption(), total) << "a failed store totals nothing";
    ASSERT_FALSE(h.messages.empty());
    EXPECT_NE(h.messages.back().text.find("Su usuario no tiene permiso para ajustar la "
                                          "conciliación fiscal en la empresa"),
              std::string::npos)
        << h.messages.back().text;
    const int filas = g.rows();
    hl::clickCell(m, "TABMOV", 2, 1);
    hl::keyUp(m, 46);
    EXPECT_EQ(g.rows(), filas) << "a line is taken off only once deleted";
  });
  hl::dblClickCell(*f, "TABMOV", filaDe(*f, "110505"), 0);
  EXPECT_EQ(h.count("FRMCFISCALMOV"), 1);
  data::Recordset rs(root(), cuenta);
  EXPECT_EQ(rs[0].str(), antes);
}

// A line whose fields cannot all be read is shown and adds no row.
TEST_F(FrmCFiscalTest, AnAdjustmentThatCannotBeReadAddsNoRow) {
  auto f = abrir();
  cargar(*f, std::to_string(anio_), "12");
  struct Restaurar {
    data::Connection& c;
    ~Restaurar() {
      c.execute("UPDATE movctb_cab_fiscal SET fis_valor = '0' WHERE fis_valor = 'x'");
      c.execute("ALTER TABLE movctb_cab_fiscal MODIFY fis_valor DECIMAL(16,2) NOT NULL DEFAULT 0");
    }
  } restaurar{root()};
  // An amount that is not a number: its read fails.
  root().execute("ALTER TABLE movctb_cab_fiscal MODIFY fis_valor VARCHAR(20) NOT NULL DEFAULT '0'");
  root().execute(
      "UPDATE movctb_cab_fiscal SET fis_valor = 'x' WHERE empresa = 1 AND fis_ano = ? AND "
      "fis_cta = '110505'",
      {static_cast<long long>(anio_)});
  int filas = -1;
  h.script("FRMCFISCALMOV", [&](Form& m) { filas = m.grid("TABMOV").rows(); });
  hl::dblClickCell(*f, "TABMOV", filaDe(*f, "110505"), 0);
  ASSERT_EQ(h.count("FRMCFISCALMOV"), 1);
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método CARGAR-REGISTROS", 0), 0u)
      << h.messages[0].text;
  EXPECT_EQ(filas, 1);
}

// An amount of more than 14 integer digits is not stored as 0: the store
// refuses it, naming the field, and the line stays unstored in the grid.
TEST_F(FrmCFiscalTest, AnAmountTooLargeIsRefusedNamingItsField) {
  const std::string cuenta = "SELECT COUNT(*) FROM movctb_cab_fiscal WHERE fis_comenta = 'Grande'";
  auto f = abrir();
  cargar(*f, std::to_string(anio_), "12");
  h.script("FRMCFISCALMOV", [&](Form& m) {
    auto& g = m.grid("TABMOV");
    hl::focus(m, "TABMOV");
    hl::keyUp(m, 45);
    const int fila = g.rows() - 1;
    hl::editCell(m, "TABMOV", fila, 1, "Grande");
    hl::editCell(m, "TABMOV", fila, 2, "123456789012345");
    hl::clickCell(m, "TABMOV", fila, 1);
    hl::keyUp(m, 35);
    ASSERT_FALSE(h.messages.empty());
    EXPECT_NE(h.messages.back().text.find("Valor"), std::string::npos) << h.messages.back().text;
    EXPECT_EQ(g.value(fila, 0), Decimal(0));
  });
  hl::dblClickCell(*f, "TABMOV", filaDe(*f, "110505"), 0);
  ASSERT_EQ(h.count("FRMCFISCALMOV"), 1);
  data::Recordset rs(root(), cuenta);
  EXPECT_EQ(rs[0].int64(), 0);
}

// The printed file is named in the TEMP folder (up to its first blank) by
// the clock to the hundredth, and its path is handed back before anything is
// written: a failure leaves the records written before it, a warning of the
// server is passed over and a missing table ends the print quietly.
// "Imprimir Reporte" starts the report program through the form's hidden
// control on the file written, and a program that does not start is told
// nothing.
TEST_F(FrmCFiscalTest, ThePrintStartsTheReportProgramThroughTheControlAndTellsNothing) {
  {
    teskal::testing::ImpresionesDePrueba impresion;
    auto f = abrir();
    EXPECT_EQ(f->get<DataExchange>("CmDDE1").format(), "CF_TEXT");
    EXPECT_FALSE(f->control("CmDDE1").visible());
    cargar(*f, std::to_string(anio_), "4");
    h.messages.clear();
    hl::menu(*f, "MnuSalvar");
    EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    const auto argumentos = impresion.argumentos();
    ASSERT_EQ(argumentos.size(), 1u);
    EXPECT_EQ(argumentos[0].substr(argumentos[0].size() - 4), ".KWD");
  }
  teskal::testing::EntornoTemporal entorno;
  entorno.poner("TESKAL_PROGRAM_FILES",
                teskal::testing::carpetaDeProgramas("/no-existe/kwx").string());
  auto f = abrir();
  cargar(*f, std::to_string(anio_), "4");
  h.messages.clear();
  hl::menu(*f, "MnuSalvar");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
}

TEST_F(FrmCFiscalTest, ThePrintedFileHoldsTheCompanyAndEveryAccountRecordByRecord) {
  root().execute(
      "UPDATE empresas SET rsocial = 'Compañía Andina', nit = 900123456, dv = '7', "
      "direccion = 'Calle 10 # 5-20', telefono = '6015550000' WHERE cod = 1");
  ajuste(1, anio_, "413505", "Ingreso no gravado", "-1250.50");
  const std::filesystem::path corta = "/tmp/kwf" + std::to_string(getpid());
  std::filesystem::create_directories(corta);
  const char* antes = std::getenv("TEMP");
  const std::string temp = antes ? antes : "";
  struct Volver {
    std::string temp;
    bool habia;
    ~Volver() { habia ? setenv("TEMP", temp.c_str(), 1) : unsetenv("TEMP"); }
  } volver{temp, antes != nullptr};
  setenv("TEMP", (corta.string() + " y lo que sigue").c_str(), 1);
  records::Text<256> ruta;
  records::Digits<9> empresa;
  empresa = 1;
  records::Digits<4> ano;
  ano = anio_;
  records::Digits<2> nivel;
  nivel = 4;
  records::Text<20> metodo;
  const auto nombrado = [&](const records::Text<256>& r) {
    const std::string t = r.trimmed();
    const std::string carpeta = corta.string() + "/20";
    return t.rfind(carpeta, 0) == 0 && t.size() == carpeta.size() + 18 &&
           t.substr(t.size() - 4) == ".KWD";
  };
  IMPFISCAL(conexionAdo().texto, empresa, ano, nivel, ruta, metodo);
  ASSERT_TRUE(nombrado(ruta)) << ruta.trimmed();
  auto r = registros(ruta.trimmed());
  // The fields in the file's own single-byte characters.
  auto campo = [](const std::string& t, std::size_t n) {
    std::string b = records::encode1252(t);
    b.resize(n, ' ');
    return b;
  };
  const std::string s = "\xAC";
  auto detalle = [&](const char* cod, const char* nom, const char* niv, const char* a,
                     const char* b, const char* c) {
    auto der = [](const std::string& v) { return std::string(19 - v.size(), ' ') + v; };
    return s + "detalle" + s + campo(cod, 20) + s + campo(nom, 100) + s + niv + s + der(a) + s +
           der(b) + s + der(c) + s;
  };
  const std::string plantilla = "TEMPLATE=REPORTES\\CTBFISCAL.KWX";
  const std::string compania = s + "EMPRESA" + s + "00000000001" + s +
                               campo("Compañía Andina", 150) + s + "    900,123,456" + s + "7" + s +
                               campo("Calle 10 # 5-20", 50) + s + campo("6015550000", 20) + s +
                               campo("", 20) + s + campo("", 20) + s + y_ + s + "04" + s;
  ASSERT_EQ(r.size(), 10u);
  EXPECT_EQ(r[0], plantilla);
  EXPECT_EQ(r[1], compania);
  EXPECT_EQ(r[2], detalle("1", "Activo", "01", "1250.50", "69.75", "1320.25"));
  EXPECT_EQ(r[5], detalle("110505", "Caja general", "04", "1250.50", "69.75", "1320.25"));
  EXPECT_EQ(r[9], detalle("413505", "Ventas", "04", "1250.50", "-1250.50", "0.00"));
  std::filesystem::remove(ruta.trimmed());

  // A company the view does not hold fails at its first read, before the
  // balance (no step named): the template record stays written.
  empresa = 7;
  records::Text<256> otra("sin cambio");
  metodo = "otro";
  EXPECT_THROW(IMPFISCAL(conexionAdo().texto, empresa, ano, nivel, otra, metodo), data::DbError);
  EXPECT_TRUE(metodo.isBlank());
  ASSERT_TRUE(nombrado(otra)) << otra.trimmed();
  EXPECT_EQ(registros(otra.trimmed()), std::vector<std::string>{plantilla});
  std::filesystem::remove(otra.trimmed());
  empresa = 1;
  {
    struct Restaurar {
      data::Connection& c;
      ~Restaurar() { teskal::testing::restoreRoutines(c, {"sp_reporte_balfiscal"}); }
    } restaurar{root()};
    const auto balance = [&](const std::string& cuerpo) {
      root().execute(
          "CREATE OR REPLACE PROCEDURE sp_reporte_balfiscal(IN p_empresa INT UNSIGNED, IN p_ano "
          "INT, IN p_nivel INT) SQL SECURITY INVOKER BEGIN " +
          cuerpo + "; END");
    };
    // A failure of the balance names its step and leaves the template and
    // company records.
    balance("SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'no se pudo'");
    EXPECT_THROW(IMPFISCAL(conexionAdo().texto, empresa, ano, nivel, otra, metodo), data::DbError);
    EXPECT_EQ(metodo.trimmed(), "mostrar-balace");
    EXPECT_EQ(registros(otra.trimmed()), (std::vector<std::string>{plantilla, compania}));
    std::filesystem::remove(otra.trimmed());
    // A warning, and a table that does not exist: nothing thrown, the file
    // as far as it got.
    for (const char* cuerpo :
         {"SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'pasa'",
          "SIGNAL SQLSTATE '42S02' SET MYSQL_ERRNO = 1146, MESSAGE_TEXT = 'no existe'"}) {
      balance(cuerpo);
      IMPFISCAL(conexionAdo().texto, empresa, ano, nivel, otra, metodo);
      EXPECT_EQ(registros(otra.trimmed()), (std::vector<std::string>{plantilla, compania}))
          << cuerpo;
      std::filesystem::remove(otra.trimmed());
    }
    // The form's message names the routine's step, never the routine.
    balance("SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'no se pudo'");
    auto f = abrir();
    cargar(*f, std::to_string(anio_), "4");
    h.messages.clear();
    hl::menu(*f, "MnuSalvar");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método mostrar-balace", 0), 0u)
        << h.messages[0].text;

    // An accented name keeps its width in characters, on the screen (its
    // first 50) and in the file (100, the fields after it in place); an
    // amount that loses its 16th digit shows blanks, not zeros.
    const std::string largo =
        "Depósitos en cuentas de ahorro en moneda extranjera en bancos del exterior (año)";
    balance("SELECT '110505' AS tmp_cod_cta, '" + largo +
            "' AS tmp_nom_cta, 4 AS tmp_cta_nivel, 'Aux' AS tmp_cta_ma, 'Déb' AS tmp_cta_nat, "
            "CAST(1000000000000123.45 AS DECIMAL(18,2)) AS tmp_sfctb, -0.5 AS tmp_ajfis, "
            "CAST(123.45 AS DECIMAL(14,2)) AS tmp_sffis");
    cargar(*f, std::to_string(anio_), "4");
    ASSERT_EQ(f->grid("TABMOV").rows(), 2);
    EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 1),
              records::encodeUtf8(records::decodeUtf8(largo).substr(0, 50)));
    EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 8), "Déb");
    IMPFISCAL(conexionAdo().texto, empresa, ano, nivel, otra, metodo);
    r = registros(otra.trimmed());
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[2], detalle("110505", largo.c_str(), "04", "123.45", "-0.50", "123.45"));
    std::filesystem::remove(otra.trimmed());
  }
  std::filesystem::remove_all(corta);
}

}  // namespace
}  // namespace teskal::ledger
