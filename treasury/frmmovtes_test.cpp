// The treasury browser opened by name as the main menu opens it, driven
// headless on the small treasury company: listings per module, the commands
// by rights and month lock, void, delete, change, print and the support
// document.
#include "treasury/frmmovtes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/forms/open_form.h"
#include "common/session/version_programa.h"
#include "common/text/text_routines.h"
#include "platform/forms/headless/setup.h"
#include "platform/os/secret_box.h"
#include "tests/support/carpetas_compartidas.h"
#include "tests/support/conexiones_abiertas.h"
#include "tests/support/programa_reportes.h"
#include "treasury/frmcng_entradas.h"
#include "treasury/tesoreria_fixture.h"

namespace teskal::treasury {
namespace {

using namespace forms;
using common::sinBlancosFinales;
namespace hl = forms::headless;

class FrmMovTesTest : public TesoreriaTest {
 protected:
  std::shared_ptr<Form> abrir() {
    auto r = h.open("FRMMOVTES", "TREASDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  static FRMMOVTES& tes(const std::shared_ptr<Form>& f) { return static_cast<FRMMOVTES&>(*f); }
  std::string fechaTexto(int d) const {
    char t[40];
    std::snprintf(t, sizeof t, "%04d/%02d/%02d", anio_, mes_, d);
    return t;
  }
  void listar(Form& f, const char* boton, int d, bool mes) {
    hl::click(f, boton);
    if ((f.check("ChkMes").value() == 1) != mes) hl::click(f, "ChkMes");
    hl::pickDate(f, "Calendario", fechaTexto(d));
  }
  static std::vector<long long> ids(const Form& f) {
    std::vector<long long> r;
    const auto& g = f.grid("TABMOV");
    for (int i = 1; i < g.rows(); ++i) r.push_back(g.value(i, 7).toInt64());
    return r;
  }
  static void elegirTipo(Form& f, const std::string& codigo) {
    const auto& c = f.combo("CBO-COMP");
    for (int i = 0; i < c.listCount(); ++i)
      if (c.list(i).substr(0, codigo.size()) == codigo) return hl::chooseIndex(f, "CBO-COMP", i);
    FAIL() << "no hay tipo " << codigo;
  }
  static void seleccionar(Form& f, int fila) { hl::clickCell(f, "TABMOV", fila, 0); }
  // A deposit of `valor` from cash into the bank.
  long long deposito(const char* tipo, const char* num, int d, const char* valor,
                     const char* estado = "Activo") {
    const long long id = comprobante("cng", tipo, num, dia(d), 0, estado);
    linea(id, "det", "110505", "0", valor);
    linea(id, "pag", "111005", valor, "0");
    return id;
  }
};

TEST_F(FrmMovTesTest, OpensOnCashReceiptsWithTitleTypesAndKeepAlive) {
  auto f = abrir();
  ASSERT_TRUE(f);
  EXPECT_EQ(tes(f).modulo(), "RDC");
  EXPECT_EQ(f->label("lblversion").caption(), "SW-2016.1.1");
  EXPECT_EQ(f->caption(), "SW-2016.1.1- Comprobantes de Tesorería - Comercial Andina");
  EXPECT_EQ(f->timer("KeepAlive").interval(), 2000);
  EXPECT_EQ(f->get<forms::DataExchange>("CmDDE1").format(), "CF_UNICODETEXT");
  EXPECT_FALSE(f->control("CmDDE1").visible());
  // The selected voucher's boxes are plain text boxes.
  for (const char* n : {"TxtId", "TxtOrigen", "TxtRow"}) EXPECT_FALSE(f->text(n).readOnly()) << n;
  hl::tick(*f, "KeepAlive");
  EXPECT_TRUE(f->isOpen());
  const auto& c = f->combo("CBO-COMP");
  ASSERT_EQ(c.listCount(), 2);
  EXPECT_EQ(c.list(0), "RC   -Recibo de caja" + std::string(36, ' '));
  EXPECT_EQ(c.text(), "Todos");
  for (const char* marco : {"CmShape2", "CmShape4", "CmShape5"})
    EXPECT_TRUE(f->shape(marco).visible()) << marco;
  // Each picture button has its picture, its picture under the pointer and
  // its grey one for the disabled state.
  for (const char* boton : {"CMD-NUEVO", "CMD-EDITAR", "CMD-IMPRIMIR", "CMD-BORRAR", "CMD-ANULAR",
                            "CMD-IMPRIMIRCH", "AMCBRDC", "AMCBCNG", "AMCBCXP", "AMCBCDE"}) {
    const auto& b = dynamic_cast<const forms::PictureButton&>(f->control(boton));
    const std::string dibujo = std::filesystem::path(b.normalPicture()).stem().string();
    EXPECT_EQ(std::filesystem::path(b.overPicture()).filename(), dibujo + "_sobre.png") << boton;
    EXPECT_EQ(std::filesystem::path(b.disabledPicture()).filename(), dibujo + "_gris.png") << boton;
  }
  // The list's columns: alignment and display format.
  const struct {
    int col;
    Align alineacion;
    const char* formato;
  } columnas[] = {
      {0, Align::Left, ""},          {1, Align::Right, ""},        {2, Align::Left, ""},
      {3, Align::Center, ""},        {4, Align::General, "#,###"}, {5, Align::Left, ""},
      {6, Align::Right, "#,##0.00"}, {7, Align::Right, ""},        {8, Align::Left, ""}};
  for (const auto& c : columnas) {
    EXPECT_EQ(f->grid("TABMOV").colAlignment(c.col), c.alineacion) << c.col;
    EXPECT_EQ(f->grid("TABMOV").colFormat(c.col), c.formato) << c.col;
    EXPECT_EQ(f->grid("TABMOV").cellAlignment(0, c.col), Align::Center) << c.col;
  }
  // The cheque print only with disbursements, in the void button's place.
  EXPECT_EQ(f->button("CMD-ANULAR").left(), 216);
  EXPECT_FALSE(f->button("CMD-IMPRIMIRCH").visible());
  EXPECT_EQ(f->button("CMD-IMPRIMIRCH").left(), 300);
  hl::click(*f, "AMCBCDE");
  EXPECT_TRUE(f->button("CMD-IMPRIMIRCH").visible());
  EXPECT_EQ(f->button("CMD-IMPRIMIRCH").left(), 216);
  EXPECT_EQ(f->button("CMD-ANULAR").left(), 268);
  EXPECT_EQ(f->label("LBL-MAE").caption(), "COMPROBANTES DE EGRESO");
  hl::menu(*f, "MNU-SALIR");
  EXPECT_FALSE(f->isOpen());
}

// The browser's keep-alive: short code 1 and a missing table pass silently;
// any other failure the server reports, and an answer without its activa
// column, is told and closes the browser.
TEST_F(FrmMovTesTest, AKeepAliveFailureTheServerReportsClosesTheBrowser) {
  const struct {
    const char* cuerpo;
    const char* mensaje;  // none: passed over, the browser stays
  } casos[] = {
      {"SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'pasa'", nullptr},
      {"SELECT * FROM tabla_que_no_existe", nullptr},
      {"SELECT '1' AS activa", nullptr},
      {"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Servidor en mantenimiento'",
       "Se generó error en el Método KeepAlive           -  Error Id. Servidor en "
       "mantenimiento"},
      {"SELECT '1' AS otra",
       "Se generó error en el Método activa              -  Error Id. No existe el campo activa "
       "en el conjunto de registros"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.cuerpo);
    root().execute(std::string("CREATE OR REPLACE PROCEDURE sp_keepalive() SQL SECURITY INVOKER "
                               "BEGIN ") +
                   k.cuerpo + "; END");
    auto f = abrir();
    ASSERT_TRUE(f && f->isOpen());
    h.messages.clear();
    hl::tick(*f, "KeepAlive");
    EXPECT_EQ(f->isOpen(), k.mensaje == nullptr);
    if (!k.mensaje) {
      EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
      f->close();
      continue;
    }
    EXPECT_EQ(h.messages.size(), 1u);
    if (h.messages.empty()) continue;
    EXPECT_EQ(h.messages[0].text, k.mensaje);
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  }
  restoreRoutines({"sp_keepalive"});

  // The server drops the connection: the component's failure, told with its
  // description, and the browser closes.
  const auto antes = teskal::testing::conexionesAbiertas(root());
  auto f = abrir();
  ASSERT_TRUE(f && f->isOpen());
  teskal::testing::terminarConexionesNuevas(root(), antes);
  h.messages.clear();
  hl::tick(*f, "KeepAlive");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "Se generó error en el Método KeepAlive           -  Error Id. Se perdió la conexión "
            "con el servidor de base de datos");
  EXPECT_FALSE(f->isOpen());
}

// The calendar takes six colours from the frame and the title: the title bar
// the frame's with the title's back colour as its text, the days and the
// calendar's back the title's, its text the title's text, the neighbouring
// months' days the frame's.
TEST_F(FrmMovTesTest, TheCalendarTakesItsColoursFromTheFrameAndTheTitle) {
  h.standIn("TREASDESK", "FRMMOVTES", [] {
    auto f = std::make_unique<FRMMOVTES>();
    f->shape("CmShape2").setBackColor(0xC0C0C0);
    f->label("LBL-MAE").setBackColor(0x000080);
    f->label("LBL-MAE").setForeColor(0xFFFFFF);
    return f;
  });
  auto f = abrir();
  ASSERT_TRUE(f);
  const MonthCalendar& c = f->calendar("Calendario");
  EXPECT_EQ(c.titleBackColor(), 0xC0C0C0);
  EXPECT_EQ(c.titleForeColor(), 0x000080);
  EXPECT_EQ(c.monthBackColor(), 0x000080);
  EXPECT_EQ(c.foreColor(), 0xFFFFFF);
  EXPECT_EQ(c.backColor(), 0x000080);
  EXPECT_EQ(c.trailingForeColor(), 0xC0C0C0);
}

TEST_F(FrmMovTesTest, ListsEachModuleByDayMonthTypeNumberAndThirdParty) {
  const long long anulado = comprobante("rdc", "RC", "3", dia(5), 800100200, "Anulado");
  pagoEnCaja(anulado, "999", "EF", "", 10);
  const long long otroMes = comprobante("rdc", "RC", "4", dia(5, 4), 800100200);
  pagoEnCaja(otroMes, "10", "EF", "", 10);
  // Two deposits of one type, number and date are two vouchers.
  const long long cng1 = deposito("CM", "7", 8, "120000");
  const long long cng2 = deposito("CM", "7", 8, "80000");
  // Payables: one valued on its payment line, one support document on its 'CxP' line.
  const long long cxp = comprobante("cxp", "CP", "1", dia(9), 900300400);
  linea(cxp, "det", "513505", "450", "0");
  linea(cxp, "pag", "233505", "0", "450");
  const long long cpr = comprobante("cpr", "DS", "1", dia(9), 800100200);
  linea(cpr, "det", "513505", "70", "0");
  linea(cpr, "CxP", "233505", "0", "70");
  const long long cde = comprobante("cde", "CE", "1", dia(9), 900300400);
  linea(cde, "det", "233505", "450", "0");
  linea(cde, "pag", "111005", "0", "450");

  auto f = abrir();
  struct Caso {
    const char* boton;
    int dia;
    bool mes;
    const char* tipo;  // "" all
    const char* numero;
    const char* nit;
    std::vector<long long> esperados;
    const char* total;
  };
  const std::vector<Caso> casos = {
      {"AMCBRDC", 5, true, "", "", "", {recibo1_, recibo2_, anulado}, "500,000.00"},
      {"AMCBRDC", 5, false, "", "", "", {recibo1_, anulado}, "300,000.00"},
      {"AMCBRDC", 6, false, "", "", "", {recibo2_}, "200,000.00"},
      {"AMCBRDC", 5, true, "RC", "2  ", "", {recibo2_}, "200,000.00"},
      {"AMCBRDC", 5, true, "", "", "800100200", {recibo1_, anulado}, "300,000.00"},
      {"AMCBCNG", 8, false, "", "", "800100200", {cng1, cng2}, "200,000.00"},
      {"AMCBCXP", 9, true, "", "", "", {cxp, cpr}, "520.00"},
      {"AMCBCDE", 1, true, "CE", "", "", {cde}, "450.00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.boton) + " día " + std::to_string(c.dia) + " " + c.tipo + c.numero +
                 c.nit);
    hl::type(*f, "TXTABRENUM", c.numero);
    hl::type(*f, "TXTNIT", c.nit);
    listar(*f, c.boton, c.dia, c.mes);
    if (*c.tipo) elegirTipo(*f, c.tipo);
    EXPECT_EQ(ids(*f), c.esperados);
    // The total as the person reads it: grouped in thousands, at the right.
    EXPECT_EQ(common::recortar(f->label("TxtTotDif").caption()), c.total);
    EXPECT_EQ(f->label("TxtTotDif").alignment(), forms::Align::Right);
    EXPECT_EQ(f->label("TxtRegistros").caption(), std::to_string(c.esperados.size()));
    EXPECT_EQ(linkageFrmmovtes().fecha.value(), anio_ * 10000LL + mes_ * 100 + (c.mes ? 0 : c.dia));
  }

  const auto& g = f->grid("TABMOV");
  listar(*f, "AMCBRDC", 5, true);
  EXPECT_EQ(f->label("LBL-MAE").caption(), "RECIBOS DE CAJA");
  EXPECT_EQ(g.textMatrix(1, 1), std::string(17, ' ') + "1");
  EXPECT_EQ(g.textMatrix(1, 2), "01");
  EXPECT_EQ(g.textMatrix(1, 3), fechaTexto(5));
  EXPECT_EQ(g.textMatrix(1, 5), "Distribuidora del Valle S");  // cut to 25
  EXPECT_EQ(g.textMatrix(1, 8), "rdc");
  EXPECT_EQ(g.textMatrix(3, 5), "** Anulado **");
  EXPECT_EQ(g.value(3, 6), Decimal());
  EXPECT_TRUE(g.colHidden(9));

  listar(*f, "AMCBCNG", 8, false);
  EXPECT_EQ(f->label("LBL-MAE").caption(), "consignaciones");
  EXPECT_EQ(g.textMatrix(0, 5), "Banco...");
  EXPECT_EQ(g.textMatrix(1, 5), "Banco de la Sabana");
  EXPECT_EQ(g.value(1, 4), Decimal());
  EXPECT_EQ(g.value(2, 6), Decimal::fromString("80000"));

  listar(*f, "AMCBCXP", 9, true);
  EXPECT_FALSE(g.colHidden(9));
  EXPECT_FALSE(g.colHidden(10));
  EXPECT_EQ(g.value(2, 9), Decimal(1));
  EXPECT_EQ(g.displayText(2, 9), "Sí") << "the support-document mark shows as yes or no";
  EXPECT_EQ(g.textMatrix(2, 8), "cpr");

  // A year without tables.
  hl::click(*f, "AMCBRDC");
  hl::pickDate(*f, "Calendario", "1990/03/05");
  EXPECT_EQ(f->label("txtMensaje").caption(), "Año Sin Tablas de Movimiento");
  EXPECT_EQ(g.rows(), 1);
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(FrmMovTesTest, AThirdPartysNameWithAccentsIsCutByCharacters) {
  root().execute(
      "UPDATE mae_terceros SET TER_NOMBRE = 'Comercializadora Ñandú Cía. Limitada' WHERE TER_NIT "
      "= 800100200");
  auto f = abrir();
  listar(*f, "AMCBRDC", 5, false);
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 5), "Comercializadora Ñandú Cí");
}

TEST_F(FrmMovTesTest, OrdinaryUsersSeeTheirTypesAndOwnReceiptsAndActionsByRights) {
  const std::string id = uniqueId("caja");
  usuario(id, "U", "01");
  grant(id, "op", "31", "");
  grant(id, "op", "31", "1");
  grant(id, "op", "31", "5");
  grant(id, "op", "32", "");
  grant(id, "op", "32", "2");
  grant(id, "op", "32", "4");
  grant(id, "com", "", "", "RC");
  grant(id, "com", "", "", "CM");
  const long long propio = comprobante("rdc", "RC", "9", dia(5), 800100200, "Activo", id.c_str());
  pagoEnCaja(propio, "5", "EF", "", 10);
  const long long otroTipo = comprobante("rdc", "RX", "1", dia(5), 800100200, "Activo", id.c_str());
  pagoEnCaja(otroTipo, "5", "EF", "", 10);

  auto f = abrir();
  EXPECT_TRUE(f->button("AMCBRDC").enabled());
  EXPECT_TRUE(f->button("AMCBCNG").enabled());
  EXPECT_FALSE(f->button("AMCBCXP").enabled());
  EXPECT_FALSE(f->button("AMCBCDE").enabled());
  listar(*f, "AMCBRDC", 5, true);
  // Only what this user created (it has a branch), of the types it may use.
  EXPECT_EQ(ids(*f), (std::vector<long long>{propio}));
  struct Caso {
    const char* control;
    bool rdc;
    bool cng;
  };
  const Caso casos[] = {
      {"CMD-NUEVO", true, false},  {"MNU-NUEVO", true, false},    {"CMD-EDITAR", false, false},
      {"MNU-ABRIR", false, false}, {"CMD-ANULAR", false, false},  {"CMD-BORRAR", false, true},
      {"mnu-Borrar", false, true}, {"CMD-IMPRIMIR", true, false}, {"mnuFecSys", false, false}};
  for (const auto& c : casos) EXPECT_EQ(f->control(c.control).enabled(), c.rdc) << c.control;
  hl::click(*f, "AMCBCNG");
  // Opening a deposit is off for this kind of user whatever the rights.
  for (const auto& c : casos) EXPECT_EQ(f->control(c.control).enabled(), c.cng) << c.control;
  // The rights are the module's even where its list cannot be read: a year
  // without tables.
  hl::pickDate(*f, "Calendario", "1990/01/05");
  ASSERT_EQ(f->label("txtMensaje").caption(), "Año Sin Tablas de Movimiento");
  hl::click(*f, "AMCBRDC");
  for (const auto& c : casos) EXPECT_EQ(f->control(c.control).enabled(), c.rdc) << c.control;
}

// Whoever has a branch, administrators too, sees the receipts he made; the
// count of rows grows as the list fills.
TEST_F(FrmMovTesTest, AUserWithABranchSeesTheReceiptsHeMadeWhateverHisKind) {
  const std::string id = uniqueId("jefa");
  usuario(id, "A", "01");
  const long long propio = comprobante("rdc", "RC", "9", dia(5), 800100200, "Activo", id.c_str());
  pagoEnCaja(propio, "5", "EF", "", 10);
  const long long ajeno = comprobante("rdc", "RC", "10", dia(5), 800100200, "Activo", "otro");
  pagoEnCaja(ajeno, "5", "EF", "", 10);
  auto f = abrir();
  listar(*f, "AMCBRDC", 5, true);
  EXPECT_EQ(ids(*f), (std::vector<long long>{propio}));
  EXPECT_EQ(f->label("TxtRegistros").caption(), "1");
}

TEST_F(FrmMovTesTest, AdministratorKindGetsEveryActionInEveryModule) {
  auto f = abrir();
  for (const char* modulo : {"AMCBRDC", "AMCBCNG"}) {
    SCOPED_TRACE(modulo);
    listar(*f, modulo, 5, true);
    for (const char* c : {"CMD-NUEVO", "CMD-EDITAR", "CMD-ANULAR", "CMD-BORRAR", "CMD-IMPRIMIR",
                          "MNU-ABRIR", "mnuFecSys"})
      EXPECT_TRUE(f->control(c).enabled()) << c;
  }
}

TEST_F(FrmMovTesTest, TheAdministratorAccountOfTheSettingsKeepsTheModuleButtons) {
  const std::string id = uniqueId("jefa");
  setenv("TESKAL_USUARIO_ADMIN", id.c_str(), 1);
  usuario(id, "U");
  auto f = abrir();
  unsetenv("TESKAL_USUARIO_ADMIN");
  for (const char* b : {"AMCBRDC", "AMCBCNG", "AMCBCXP", "AMCBCDE"})
    EXPECT_TRUE(f->button(b).enabled()) << b;
  // Still no type and no action without rights.
  EXPECT_EQ(f->combo("CBO-COMP").listCount(), 1);
  EXPECT_FALSE(f->button("CMD-NUEVO").enabled());
}

TEST_F(FrmMovTesTest, ALockedMonthDisablesAndAnOpenOneGivesBackWhatRightsAllow) {
  bloquear(mes_);
  auto f = abrir();
  listar(*f, "AMCBRDC", 5, true);
  EXPECT_TRUE(tes(f).bloqueado());
  EXPECT_TRUE(f->label("LblBloqueado").visible());
  for (const char* c : {"CMD-NUEVO", "CMD-EDITAR", "CMD-ANULAR", "CMD-BORRAR", "MNU-NUEVO",
                        "MNU-ABRIR", "MNU-ANULAR", "mnu-Borrar"})
    EXPECT_FALSE(f->control(c).enabled()) << c;
  EXPECT_TRUE(f->button("CMD-IMPRIMIR").enabled());
  // New, change, void, delete by key: nothing, and nothing asked.
  seleccionar(*f, 1);
  linkageFrmmovtes().modo = "X";
  hl::keyUp(*f, 46);
  EXPECT_EQ(linkageFrmmovtes().modo.str(), "X");
  EXPECT_TRUE(h.messages.empty());

  desbloquear();
  hl::pickDate(*f, "Calendario", fechaTexto(6));
  EXPECT_FALSE(tes(f).bloqueado());
  EXPECT_FALSE(f->label("LblBloqueado").visible());
  for (const char* c : {"CMD-NUEVO", "CMD-EDITAR", "CMD-ANULAR", "CMD-BORRAR"})
    EXPECT_TRUE(f->control(c).enabled()) << c;
}

// A lock question that fails tells its step and changes nothing: a month
// listed open stays open and a locked one locked. The lock table gone is told
// on the message line alone.
TEST_F(FrmMovTesTest, AFailedLockQueryKeepsTheStateTheLastCheckLeft) {
  const struct {
    const char* caso;
    bool bloqueado;
    const char* falla;  // the statement that makes the question fail
    const char* deshace;
    const char* mensaje;  // "" for none
  } casos[] = {
      {"function fails, month open", false,
       "CREATE OR REPLACE FUNCTION teskalfbloqueo(e INT, a INT, m INT) RETURNS INT "
       "BEGIN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; RETURN 0; END",
       nullptr, "Se generó error en el Método Abre RS"},
      {"function fails, month locked", true,
       "CREATE OR REPLACE FUNCTION teskalfbloqueo(e INT, a INT, m INT) RETURNS INT "
       "BEGIN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; RETURN 0; END",
       nullptr, "Se generó error en el Método Abre RS"},
      {"lock table gone", false, "RENAME TABLE movctb_bloqueo TO movctb_bloqueo_fuera",
       "RENAME TABLE movctb_bloqueo_fuera TO movctb_bloqueo", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    desbloquear();
    if (c.bloqueado) bloquear(mes_);
    auto f = abrir();
    listar(*f, "AMCBRDC", 5, true);
    ASSERT_EQ(tes(f).bloqueado(), c.bloqueado);
    root().execute(c.falla);
    h.messages.clear();
    listar(*f, "AMCBRDC", 6, true);
    if (c.deshace) root().execute(c.deshace);
    restoreRoutines({"teskalfbloqueo"});
    if (*c.mensaje) {
      // Each listing asks.
      ASSERT_FALSE(h.messages.empty());
      for (const auto& m : h.messages) EXPECT_EQ(m.text.rfind(c.mensaje, 0), 0u) << m.text;
    } else {
      EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
      EXPECT_EQ(f->label("txtMensaje").caption(), "Año Sin Tablas de Movimiento");
    }
    EXPECT_EQ(tes(f).bloqueado(), c.bloqueado);
    EXPECT_EQ(f->label("LblBloqueado").visible(), c.bloqueado);
    for (const char* b : {"CMD-NUEVO", "CMD-ANULAR", "CMD-BORRAR"})
      EXPECT_EQ(f->control(b).enabled(), !c.bloqueado) << b;
    f->close();
  }
}

// A lock question that fails leaves the flag and the commands of the month
// listed before: a missing table is said on the message line.
TEST_F(FrmMovTesTest, AFailedLockQuestionLeavesTheLockedMonthAsItWas) {
  bloquear(mes_);
  auto f = abrir();
  listar(*f, "AMCBRDC", 5, true);
  ASSERT_TRUE(tes(f).bloqueado());
  desbloquear();
  root().execute("RENAME TABLE movctb_bloqueo TO movctb_bloqueo_fuera");
  struct Devuelve {
    data::Connection& c;
    ~Devuelve() { c.execute("RENAME TABLE movctb_bloqueo_fuera TO movctb_bloqueo"); }
  } devuelve{root()};
  hl::pickDate(*f, "Calendario", fechaTexto(6));
  EXPECT_EQ(f->label("txtMensaje").caption(), "Año Sin Tablas de Movimiento");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_TRUE(tes(f).bloqueado());
  EXPECT_TRUE(f->label("LblBloqueado").visible());
  EXPECT_FALSE(f->control("CMD-NUEVO").enabled());
}

TEST_F(FrmMovTesTest, VoidKeepsTheVoucherAndListsItAtZero) {
  auto f = abrir();
  listar(*f, "AMCBRDC", 5, true);
  hl::click(*f, "CMD-ANULAR");
  EXPECT_EQ(h.messages.back().text, "Debe Seleccionar un Comprobante");
  seleccionar(*f, 1);
  h.answers = {mb::kNo};
  hl::click(*f, "CMD-ANULAR");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_" + y_ + " WHERE mov_estado = 'Anulado'"), 0);
  seleccionar(*f, 1);
  h.answers = {mb::kYes};
  hl::click(*f, "CMD-ANULAR");
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Movimiento Tesorería");
  EXPECT_EQ(
      contar("SELECT COUNT(*) FROM movctb_cab_" + y_ + " WHERE mov_estado = 'Anulado' AND id = ?",
             {recibo1_}),
      1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_det_" + y_ + " WHERE mov_id = ?", {recibo1_}), 2);
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 5), "** Anulado **");
  EXPECT_EQ(common::recortar(f->label("TxtTotDif").caption()), "200,000.00");
}

TEST_F(FrmMovTesTest, DeleteTakesEveryDependentRowOrNothing) {
  auto f = abrir();
  listar(*f, "AMCBRDC", 5, true);
  const auto dependientes = [&](long long id) {
    long long n = 0;
    for (const char* t : {"movctb_det_", "movctb_bco_"})
      n += contar(std::string("SELECT COUNT(*) FROM ") + t + y_ + " WHERE mov_id = ?", {id});
    return n + contar("SELECT COUNT(*) FROM movctb_cab_" + y_ + " WHERE id = ?", {id});
  };
  ASSERT_EQ(dependientes(recibo1_), 4);
  // A failure half-way deletes nothing and leaves the row.
  root().execute("CREATE TRIGGER tg_falla_movctb_cab_bd BEFORE DELETE ON movctb_cab_" + y_ +
                 " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla inyectada'");
  seleccionar(*f, 1);
  h.answers = {mb::kYes};
  hl::click(*f, "CMD-BORRAR");
  root().execute("DROP TRIGGER tg_falla_movctb_cab_bd");
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(dependientes(recibo1_), 4);
  EXPECT_EQ(f->grid("TABMOV").rows(), 3);

  seleccionar(*f, 1);
  h.answers = {mb::kYes};
  hl::click(*f, "CMD-BORRAR");
  EXPECT_EQ(dependientes(recibo1_), 0);
  EXPECT_EQ(dependientes(recibo2_), 4);
  EXPECT_EQ(ids(*f), (std::vector<long long>{recibo2_}));
  EXPECT_EQ(f->label("TxtRegistros").caption(), "2");  // until the next listing
}

// The kernel's refusals of a void or a delete (its own SQL states) are told
// in their words; the voucher and its row stay and the browser goes on.
TEST_F(FrmMovTesTest, TheKernelsRefusalOfAVoidOrDeleteIsToldAndLeavesTheVoucher) {
  const struct {
    const char *boton, *evento, *estado, *titulo;
  } casos[] = {
      {"CMD-ANULAR", "UPDATE", "45100", "Teskal - Valida Movimiento Tesorería"},
      {"CMD-ANULAR", "UPDATE", "45101", "Teskal - Valida Movimiento Tesorería"},
      {"CMD-BORRAR", "DELETE", "45100", "Teskal - Valida Movimiento Contable"},
      {"CMD-BORRAR", "DELETE", "45101", "Teskal - Valida Movimiento Contable"},
  };
  auto f = abrir();
  listar(*f, "AMCBRDC", 5, true);
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.boton) + " " + c.estado);
    root().execute(std::string("CREATE TRIGGER tg_rechazo_cab BEFORE ") + c.evento +
                   " ON movctb_cab_" + y_ + " FOR EACH ROW SIGNAL SQLSTATE '" + c.estado +
                   "' SET MESSAGE_TEXT = 'rechazo del núcleo'");
    seleccionar(*f, 1);
    h.answers = {mb::kYes};
    EXPECT_NO_THROW(hl::click(*f, c.boton));
    root().execute("DROP TRIGGER tg_rechazo_cab");
    ASSERT_FALSE(h.messages.empty());
    EXPECT_EQ(h.messages.back().text, "rechazo del núcleo");
    EXPECT_EQ(h.messages.back().title, c.titulo);
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_" + y_ +
                         " WHERE id = ? AND mov_estado <> 'Anulado'",
                     {recibo1_}),
              1);
    EXPECT_EQ(f->grid("TABMOV").rows(), 3);
  }
}

TEST_F(FrmMovTesTest, NewAndChangeCallTheModulesFormByName) {
  auto f = abrir();
  listar(*f, "AMCBRDC", 5, true);
  // The system date by default; the list date once unchecked.
  // The receipt form itself, closed as it opens; the browser lists again after it.
  long long visto = 0;
  h.script("FRMRDC", [&visto](Form&) { visto = linkageFrmmovtes().fecha.value(); });
  hl::click(*f, "CMD-NUEVO");
  EXPECT_EQ(h.count("FRMRDC"), 1);
  EXPECT_EQ(linkageFrmmovtes().modo.str(), "N");
  EXPECT_EQ(linkageFrmmovtes().id.value(), 0u);
  // A date box shown as day/month/year, taken as yyyymmdd.
  const auto& caja = f->get<forms::DatePicker>("TxtHoy");
  EXPECT_EQ(caja.format(), "dd/MM/yyyy");
  const std::string dia = caja.value();  // yyyy/MM/dd
  EXPECT_EQ(std::to_string(visto), dia.substr(0, 4) + dia.substr(5, 2) + dia.substr(8, 2));
  hl::menu(*f, "mnuFecSys");
  h.standIn("TREASDESK", "FRMRDC");
  hl::menu(*f, "MNU-NUEVO");
  EXPECT_EQ(h.count("FRMRDC"), 2);
  EXPECT_EQ(linkageFrmmovtes().fecha.value(), anio_ * 10000LL + mes_ * 100);
  EXPECT_TRUE(f->isOpen());

  seleccionar(*f, 2);
  hl::click(*f, "CMD-EDITAR");
  EXPECT_EQ(h.count("FRMRDC"), 3);
  EXPECT_EQ(linkageFrmmovtes().modo.str(), "M");
  EXPECT_EQ(static_cast<long long>(linkageFrmmovtes().id.value()), recibo2_);

  // A receipt listed while the browser shows payables is another module's.
  hl::click(*f, "AMCBCXP");
  // The read-only boxes as the form fills them from a listed row.
  hl::setup::text(f->text("TxtId"), std::to_string(recibo1_));
  hl::setup::text(f->text("TxtOrigen"), "rdc");
  hl::click(*f, "CMD-EDITAR");
  EXPECT_EQ(h.messages.back().text, "El Comprobante ha sido generado en otro módulo Teskal : rdc");
  EXPECT_EQ(h.count("FRMCXP"), 0);
  // Listing again blanks the id; the origin stays until a row is taken.
  hl::pickDate(*f, "Calendario", "1990/01/05");
  EXPECT_EQ(f->text("TxtId").text(), "");
  EXPECT_EQ(f->text("TxtOrigen").text(), "rdc");
}

TEST_F(FrmMovTesTest, PrintsWithTheModulesMethodAndTheChequeOnlyForDisbursements) {
  const long long cde = comprobante("cde", "CE", "1", dia(9), 900300400);
  linea(cde, "det", "233505", "450", "0");
  linea(cde, "pag", "111005", "0", "450");
  root().execute("UPDATE mae_puc SET puc_formato = 'CHEQUESAB' WHERE puc_cod LIKE '111005%'");
  root().execute("UPDATE mae_comprobantes SET com_plantillaf = 'EGRESO' WHERE com_cod = 'CE'");
  // The report program is a script that notes its argument.
  const auto programa = folder() / "kwx.sh";
  const auto nota = folder() / "kwx.txt";
  {
    std::ofstream s(programa);
    s << "#!/bin/sh\necho \"$1\" >> '" << nota.string() << "'\n";
  }
  std::filesystem::permissions(programa, std::filesystem::perms::owner_all);
  ::teskal::testing::programaReportes(programa.c_str());
  // Report file names must fit their 72 characters.
  const std::filesystem::path temporal = "/tmp/tkp" + std::to_string(getpid());
  setenv("TESKAL_TEMP_ROOT", temporal.c_str(), 1);
  ::teskal::testing::carpetasCompartidas();
  const auto plantillas = [&] {
    std::vector<std::string> r;
    std::ifstream n(nota);
    for (std::string ruta; std::getline(n, ruta);) {
      std::ifstream k(ruta);
      std::string primera;
      std::getline(k, primera);
      r.push_back(sinBlancosFinales(primera));
    }
    return r;
  };

  auto f = abrir();
  listar(*f, "AMCBCDE", 9, true);
  hl::click(*f, "CMD-IMPRIMIR");  // nothing selected: nothing
  seleccionar(*f, 1);
  hl::click(*f, "CMD-IMPRIMIR");
  hl::click(*f, "CMD-IMPRIMIRCH");
  for (int i = 0; i < 50 && plantillas().size() < 2; ++i) usleep(100000);
  const auto p = plantillas();
  unsetenv("TESKAL_PROGRAM_FILES");
  std::filesystem::remove_all(temporal);
  EXPECT_EQ(linkageTipoFormato().formato.str(), " ");
  ASSERT_EQ(p.size(), 2u) << (h.messages.empty() ? "" : h.messages.back().text);
  EXPECT_NE(p[0].find("EGRESO"), std::string::npos) << p[0];
  EXPECT_NE(p[1].find("CHEQUESAB"), std::string::npos) << p[1];

  // No cheque outside disbursements; a voucher that is gone prints its short
  // file and goes on to the report program (unset here, so that is what
  // fails), which the print does not look at: nothing is told.
  listar(*f, "AMCBRDC", 5, true);
  seleccionar(*f, 1);
  root().execute("DELETE FROM movctb_cab_" + y_ + " WHERE id = ?", {recibo1_});
  const auto mensajes = h.messages.size();
  hl::click(*f, "CMD-IMPRIMIR");
  EXPECT_EQ(h.messages.size(), mensajes) << h.messages.back().text;
}

TEST_F(FrmMovTesTest, SupportDocumentRefusalsComeInOrderAndTheIdLands) {
  // The type's resolution, the company's tax id and the software's settings
  // (its PIN sealed, as the settings form keeps it).
  root().execute(
      "UPDATE mae_comprobantes SET com_fac_pref = 'DS', com_fac_ini = 1, com_fac_fin = 100 WHERE "
      "empresa = 1 AND com_cod = 'DS'");
  root().execute("UPDATE empresas SET nit = 900123456, dv = 7, clasenit = '31' WHERE cod = 1");
  root().execute("DELETE FROM fe_config");
  root().execute(
      "INSERT INTO fe_config (empresa, fe_sw_id, fe_sw_amb, fe_sw_pin) VALUES (1, "
      "'56f2ae4e-9812-4fad-9255-08fcfcd5ccb0', '2', ?)",
      {os::sealSecret("12345")});
  const long long bueno = comprobante("cpr", "DS", "1", dia(9), 800100200);
  linea(bueno, "det", "513525", "70", "0");
  linea(bueno, "CxP", "233505", "0", "70");
  const long long malo = comprobante("cpr", "DS", "2", dia(9), 900300400);
  linea(malo, "CxP", "233505", "0", "70");
  const long long nadie = comprobante("cpr", "DS", "3", dia(9), 123);
  linea(nadie, "CxP", "233505", "0", "70");

  auto f = abrir();
  listar(*f, "AMCBCXP", 9, true);
  ASSERT_EQ(ids(*f), (std::vector<long long>{bueno, malo, nadie}));
  struct Caso {
    int fila;
    const char* mensaje;
  };
  // Class 13 and no postal zone: the class message only.
  const Caso casos[] = {
      {2,
       "** El tipo de tercero adminitido es 31 (NIT.) Corríjalo en el maestro de terceros; "
       "verifique el DV **"},
      {3, "** No existe el tercero en el maestro **"}};
  for (const auto& c : casos) {
    seleccionar(*f, c.fila);
    h.popupChoices = {"mnufe"};
    hl::mouseUp(*f, "TABMOV", mouse::kRight);
    EXPECT_EQ(h.messages.back().text, c.mensaje);
    EXPECT_EQ(f->grid("TABMOV").value(c.fila, 10), Decimal());
  }
  root().execute(
      "UPDATE mae_terceros SET TER_CLASE_NIT = '31', TER_MUNI = '   ' WHERE "
      "TER_NIT = 900300400");
  seleccionar(*f, 2);
  h.popupChoices = {"mnufe"};
  hl::mouseUp(*f, "TABMOV", mouse::kRight);
  EXPECT_EQ(h.messages.back().text,
            "** Verifique los campos Pais, Departamento y/o Muicipio en el maestro de terceros **");
  // The country is read in two characters: two blanks before a digit are blank.
  root().execute(
      "UPDATE mae_terceros SET TER_MUNI = '001', TER_PAIS = '  9' WHERE TER_NIT = 900300400");
  h.messages.clear();
  seleccionar(*f, 2);
  h.popupChoices = {"mnufe"};
  hl::mouseUp(*f, "TABMOV", mouse::kRight);
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().text,
            "** Verifique los campos Pais, Departamento y/o Muicipio en el maestro de terceros **");

  const auto mensajes = h.messages.size();
  seleccionar(*f, 1);
  h.popupChoices = {"mnufe"};
  hl::mouseUp(*f, "TABMOV", mouse::kLeft);  // a left click offers nothing
  EXPECT_TRUE(h.popups.size() == 4);
  hl::mouseUp(*f, "TABMOV", mouse::kRight);
  EXPECT_EQ(h.messages.size(), mensajes);
  // The document the database built, and the voucher marked with it.
  const long long fe = f->grid("TABMOV").value(1, 10).toInt64();
  data::Recordset rs(root(),
                     "SELECT f.fe_origen, f.fe_num, f.fe_xml_ok, f.img_nom, c.mov_fe_id FROM "
                     "movinv_cab_fe f JOIN movctb_cab_" +
                         y_ + " c ON c.id = f.cab_id WHERE f.id = ? AND f.cab_id = ?",
                     {fe, bueno});
  ASSERT_FALSE(rs.eof()) << (h.messages.empty() ? "" : h.messages.back().text);
  EXPECT_EQ(rs["fe_origen"].str(), "tes");
  EXPECT_EQ(rs["fe_num"].str(), "1");
  EXPECT_EQ(rs["fe_xml_ok"].int64(), 1);
  EXPECT_EQ(rs["img_nom"].str().substr(0, 2), "ds");
  EXPECT_EQ(rs["mov_fe_id"].int64(), fe);
  rs.close();
  // Its electronic document is there now: no menu, no void.
  hl::mouseUp(*f, "TABMOV", mouse::kRight);
  EXPECT_EQ(h.popups.size(), 5u);
  hl::click(*f, "CMD-ANULAR");
  EXPECT_EQ(h.messages.back().text, "No puede anular un comprobante electrónico.");
}

}  // namespace
}  // namespace teskal::treasury
