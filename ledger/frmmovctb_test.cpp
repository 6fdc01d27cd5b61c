// The voucher list opened by name as the main menu opens it, driven headless
// on the small accounting company: listings, rights and month locks, the
// capture form reached for new, copied and changed vouchers, annulment and
// deletion.
#include "ledger/frmmovctb.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "common/records/capture_records.h"
#include "ledger/contabilidad_fixture.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "tests/support/conexiones_abiertas.h"
#include "tests/support/routines.h"
#include "tests/support/totales_dia.h"

namespace teskal::ledger {
namespace {

using namespace forms;
namespace hl = forms::headless;

// Drives the form through its controls and reads the outcome back from the grid, labels and
// tables. The expectations below rest on two vouchers of company 1: nc1_, type NC number 1, for
// 1,000.00 on 5 March, and fv1_, type FV number 7, for 250.50 on 6 March.
class FrmMovCtbTest : public ContabilidadTest {
 protected:
  // Fixes today at 5 March of the fixture's year, so a fresh form stands on the day of nc1_. It
  // returns a value, so it can only use EXPECT; a test that cannot go on without the form asserts
  // it itself.
  std::shared_ptr<Form> abrir() {
    forms::fixToday({anio_, 3, 5});
    auto r = h.open("FRMMOVCTB", "LEDGERDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  // Needed for bloqueado(), which the general Form type does not offer.
  static FRMMOVCTB& ctb(const std::shared_ptr<Form>& f) { return static_cast<FRMMOVCTB&>(*f); }
  // A click toggles the month box, so it is clicked only when its state differs from the one
  // wanted. Picking the date comes last and lists even when that date was already chosen.
  void listar(Form& f, int d, bool mes, int m = 3) {
    if ((f.check("ChkMes").value() == 1) != mes) hl::click(f, "ChkMes");
    hl::pickDate(f, "Calendario", diaTexto(d, m));
  }
  // The query sets no order, so the ids are sorted here; expected lists have to be written in
  // ascending id, the order in which the vouchers were created.
  static std::vector<long long> ids(const Form& f) {
    std::vector<long long> r;
    const auto& g = f.grid("TABMOV");
    for (int i = 1; i < g.rows(); ++i) r.push_back(g.value(i, 6).toInt64());
    std::sort(r.begin(), r.end());
    return r;
  }
  // Starts after the heading row and gives -1 for a voucher not listed, so any result above 0 is a
  // real row.
  static int filaDe(const Form& f, long long id) {
    const auto& g = f.grid("TABMOV");
    for (int i = 1; i < g.rows(); ++i)
      if (g.value(i, 6).toInt64() == id) return i;
    return -1;
  }
  static void elegirTipo(Form& f, const std::string& codigo) {
    const auto& c = f.combo("CBO-COMP");
    for (int i = 0; i < c.listCount(); ++i)
      if (c.list(i).substr(0, codigo.size()) == codigo) return hl::chooseIndex(f, "CBO-COMP", i);
    FAIL() << "no hay tipo " << codigo;
  }
  // A failed ASSERT leaves only this helper, not the test that called it; the steps after it still
  // run, with the earlier selection.
  static void seleccionar(Form& f, long long id) {
    const int fila = filaDe(f, id);
    ASSERT_GT(fila, 0) << "no está el comprobante " << id;
    hl::clickCell(f, "TABMOV", fila, 0);
  }
};

TEST_F(FrmMovCtbTest, OpensOnTodayWithTitleTypesKeepAliveAndTheNiifMenuByCompany) {
  auto f = abrir();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->caption(), "SW-2021.1.3 - Movimiento Contable - Comercial Andina");
  EXPECT_EQ(f->timer("KeepAlive").interval(), 50000);
  // With the routine intact, a tick must change nothing; the failing cases have their own test
  // below.
  hl::tick(*f, "KeepAlive");
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(f->calendar("Calendario").date(), (Date{anio_, 3, 5}));
  const auto& c = f->combo("CBO-COMP");
  ASSERT_EQ(c.listCount(), 4);  // the ledger and billing types by name, then "Todos"
  // The code takes five characters, then a dash, then the name filled to fifty: "Cierre interno"
  // has 14 letters and blanks, so 36 blanks follow.
  EXPECT_EQ(c.list(0), "CI   -Cierre interno" + std::string(36, ' '));
  EXPECT_EQ(c.list(1).substr(0, 6), "FV   -");
  EXPECT_EQ(c.list(2).substr(0, 6), "NC   -");
  EXPECT_EQ(c.text(), "Todos");
  EXPECT_FALSE(f->menu("MnuNIIF").visible());
  for (const char* item : {"MNU-NUEVO", "MNU-ABRIR"})
    EXPECT_EQ(f->menu(item).shortcutKey(), 0) << item << " has no key";
  for (const char* panel : {"CmShape2", "CmShape4", "CmShape5"})
    EXPECT_TRUE(f->shape(panel).visible()) << panel;
  EXPECT_THROW(hl::menu(*f, "MnuDetCxC"), std::logic_error) << "under the hidden NIIF menu";
  // "&Salir" has no procedure here: the list stays as it was.
  hl::menu(*f, "MNU-SALIR");
  EXPECT_TRUE(f->isOpen());
  // The voucher commands are picture buttons with no caption.
  for (const char* b : {"CMD-NUEVO", "CMD-EDITAR", "CMD-BORRAR", "CMD-IMPRIMIR", "CMD-COPIAR",
                        "CMD-ANULAR", "CMD-GENAJU"}) {
    EXPECT_EQ(f->pictureButton(b).caption(), "") << b;
    EXPECT_FALSE(f->pictureButton(b).normalPicture().empty()) << b;
  }
  hl::closeBox(*f);
  EXPECT_FALSE(f->isOpen());

  linkageEmpresa().codigo = 2;
  // Set before the second opening because abrir reads the company's accounting type once, when it
  // decides whether the menu shows.
  linkageEmpresa().tipo_ctb = "NIIF";
  auto niif = abrir();
  EXPECT_TRUE(niif->menu("MnuNIIF").visible());
  hl::menu(*niif, "MnuDetCxC");  // on the menu, does nothing
  EXPECT_TRUE(niif->isOpen());
}

TEST_F(FrmMovCtbTest, ListsByDayMonthTypeAndNumberWithCountsTotalsAndStates) {
  // Each added voucher tries one rule of the query: annulled, so listed with zero sums despite its
  // 999 debit; synchronised, with 10 against 4 for a difference of 6; without lines, so left out
  // by the join; of another company; and of another month.
  const long long anulado = comprobante(1, "conta", "NC", "2", dia(5), "Anulado");
  linea(anulado, "110505", "999", "0");
  const long long sincronizado = comprobante(1, "conta", "NC", "3", dia(20), "Activo", 1);
  linea(sincronizado, "110505", "10", "0");
  linea(sincronizado, "413505", "0", "4");
  const long long sinLineas = comprobante(1, "conta", "NC", "4", dia(5));
  const long long otraEmpresa = comprobante(2, "conta", "NC", "1", dia(5));
  linea(otraEmpresa, "110505", "5", "0");
  const long long abril = comprobante(1, "conta", "NC", "5", dia(5, 4));
  linea(abril, "110505", "5", "0");
  (void)sinLineas;

  auto f = abrir();
  struct Caso {
    int dia;
    bool mes;
    const char* tipo;  // "" all
    const char* numero;
    std::vector<long long> esperados;
    const char* debitos;
    const char* creditos;
    const char* diferencia;
  };
  // The month's debits are 1,000.00 + 250.50 + 10 = 1,260.50 and its credits 1,000.00 + 250.50 + 4
  // = 1,254.50, which leaves 6.00; the annulled voucher is counted but adds nothing. The number "2
  // " must find "2", since trailing blanks are dropped.
  const std::vector<Caso> casos = {
      {5, false, "", "", {nc1_, anulado}, "1,000.00", "1,000.00", "0.00"},
      {6, false, "", "", {fv1_}, "250.50", "250.50", "0.00"},
      {5, true, "", "", {nc1_, fv1_, anulado, sincronizado}, "1,260.50", "1,254.50", "6.00"},
      {5, true, "FV", "", {fv1_}, "250.50", "250.50", "0.00"},
      {5, true, "NC", "2   ", {anulado}, "0.00", "0.00", "0.00"},
      {9, false, "", "", {}, "0.00", "0.00", "0.00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.dia) + (c.mes ? " mes " : " día ") + c.tipo + "/" + c.numero);
    // Typed before the date is picked, so the refresh that listar causes already uses it.
    hl::type(*f, "TXTABRENUM", c.numero);
    listar(*f, c.dia, c.mes);
    if (*c.tipo) elegirTipo(*f, c.tipo);
    EXPECT_EQ(ids(*f), c.esperados);
    EXPECT_EQ(f->label("TxtRegistros").caption(), std::to_string(c.esperados.size()));
    EXPECT_EQ(f->label("TxtTotDebitos").caption(), c.debitos);
    EXPECT_EQ(f->label("TxtTotCreditos").caption(), c.creditos);
    EXPECT_EQ(f->label("TxtTotDif").caption(), c.diferencia);
    // March adds 300 to the year's ten-thousands; a whole month leaves the day at 00. This is the
    // date the capture form would receive.
    EXPECT_EQ(linkageFrmmovcap().fecha.value(), anio_ * 10000LL + 300 + (c.mes ? 0 : c.dia));
    // Undoes the type filter, which would otherwise carry over into the next case.
    elegirTipo(*f, "Todos");
  }

  hl::type(*f, "TXTABRENUM", "");
  listar(*f, 5, true);
  const auto& g = f->grid("TABMOV");
  const int a = filaDe(*f, anulado);
  EXPECT_EQ(g.value(a, 3), Decimal());
  EXPECT_EQ(g.textMatrix(a, 8), "Anulado");
  const int n = filaDe(*f, nc1_);
  EXPECT_EQ(g.textMatrix(n, 0), "NC");
  EXPECT_EQ(g.textMatrix(n, 2), diaTexto(5));
  EXPECT_EQ(g.textMatrix(n, 7), "conta");
  EXPECT_EQ(g.textMatrix(n, 8), "");
  EXPECT_EQ(g.textMatrix(filaDe(*f, sincronizado), 7), "pcga");
  EXPECT_EQ(g.value(filaDe(*f, sincronizado), 5), Decimal(6));

  // A year without tables: nothing listed and nothing counted; the refresh
  // stops before the totals, which stay as the last listing wrote them.
  const std::string debitos = f->label("TxtTotDebitos").caption();
  hl::pickDate(*f, "Calendario", "1990/03/05");
  EXPECT_EQ(f->label("txtMensaje").caption(), "Año Sin Tablas de Movimiento");
  EXPECT_EQ(g.rows(), 1);
  EXPECT_EQ(f->label("TxtRegistros").caption(), "0");
  EXPECT_EQ(f->label("TxtTotDebitos").caption(), debitos);
  // A year without tables is told in the label alone, so no message box may have appeared in the
  // whole test.
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(FrmMovCtbTest, TheNumberBoxRefreshesOnEnterAndOnLeavingIt) {
  auto f = abrir();
  listar(*f, 5, true);
  hl::type(*f, "TXTABRENUM", "7");
  // Key 13 is Enter; the focus stays in the box, so this listing cannot come from leaving it.
  hl::press(*f, 13);
  EXPECT_EQ(ids(*f), (std::vector<long long>{fv1_})) << "Enter lists";
  hl::focus(*f, "CBO-COMP");
  EXPECT_EQ(ids(*f), (std::vector<long long>{fv1_}));
  // Leaving the box lists again, the same text included.
  const long long otro = comprobante(1, "ven", "FV", "7", dia(9));
  // The new voucher shares number 7 with fv1_. Without it the list would look the same whether or
  // not leaving the box had run the query again.
  linea(otro, "110505", "1", "0");
  hl::focus(*f, "TXTABRENUM");
  hl::focus(*f, "CBO-COMP");
  EXPECT_EQ(ids(*f), (std::vector<long long>{fv1_, otro}));
  hl::type(*f, "TXTABRENUM", "1");
  hl::focus(*f, "CBO-COMP");
  EXPECT_EQ(ids(*f), (std::vector<long long>{nc1_}));
  // The box takes any length; the list reads its first 20 characters.
  hl::type(*f, "TXTABRENUM", "7" + std::string(24, ' ') + "X");
  // All 26 characters stay in the box. The first 20 are "7" and 19 blanks, which trim to "7", so
  // the final X never reaches the query.
  EXPECT_EQ(f->text("TXTABRENUM").text().size(), 26u);
  hl::focus(*f, "CBO-COMP");
  EXPECT_EQ(ids(*f), (std::vector<long long>{fv1_, otro}));
}

// Moving the calendar's selection with the keyboard lists its day; a click
// on the day already chosen lists it again, and so does a click on another
// day (its change lists too).
TEST_F(FrmMovCtbTest, TheCalendarListsOnAMoveOfItsSelectionAndOnEveryClick) {
  auto f = abrir();
  listar(*f, 5, false);
  EXPECT_EQ(ids(*f), (std::vector<long long>{nc1_}));
  // Moves the selection without a click, so this listing depends on the change event alone.
  hl::selectDate(*f, "Calendario", diaTexto(6));
  EXPECT_EQ(ids(*f), (std::vector<long long>{fv1_}));
  const long long otro = comprobante(1, "ven", "FV", "8", dia(6));
  // Created after day 6 was listed, so it can only appear if the click on the same day queries
  // again.
  linea(otro, "110505", "1", "0");
  hl::pickDate(*f, "Calendario", diaTexto(6));
  EXPECT_EQ(ids(*f), (std::vector<long long>{fv1_, otro}));
}

// The keep-alive passes short code 1 and a missing table over; any other
// failure the server reports is told under "KeepAlive" and closes the list.
TEST_F(FrmMovCtbTest, AKeepAliveFailureTheServerReportsClosesTheList) {
  auto f = abrir();
  // Restores the real routine on leaving the test by any way, a failed ASSERT included; otherwise
  // the broken one would stay in the database for whatever runs next.
  struct Restaurar {
    data::Connection& c;
    ~Restaurar() { teskal::testing::restoreRoutines(c, {"sp_keepalive"}); }
  } restaurar{root()};
  // Replaces the routine's body and fires the timer, so each call tries one kind of failure on the
  // open form.
  const auto falla = [&](const std::string& cuerpo) {
    root().execute("CREATE OR REPLACE PROCEDURE sp_keepalive() SQL SECURITY DEFINER BEGIN " +
                   cuerpo + "; END");
    hl::tick(*f, "KeepAlive");
  };
  falla("SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'pasa'");
  falla("SELECT * FROM tabla_que_no_existe");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  ASSERT_TRUE(f->isOpen());
  falla("SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'servidor no disponible'");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método KeepAlive", 0), 0u)
      << h.messages[0].text;
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_FALSE(f->isOpen());

  // A lost connection is such a failure: told, and the list closes.
  teskal::testing::restoreRoutines(root(), {"sp_keepalive"});
  // The connections open beforehand are noted so that only those the new form adds are ended,
  // leaving the test's own root connection alive.
  const auto antes = teskal::testing::conexionesAbiertas(root());
  f = abrir();
  for (long long id : teskal::testing::conexionesNuevas(root(), antes))
    teskal::testing::terminarConexion(root(), id);
  h.messages.clear();
  hl::tick(*f, "KeepAlive");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(
      h.messages[0].text.rfind("Se generó error en el Método KeepAlive           -  Error Id. ", 0),
      0u)
      << h.messages[0].text;
  EXPECT_FALSE(f->isOpen());
}

TEST_F(FrmMovCtbTest, OrdinaryUsersSeeTheirTypesAndLoseTheCommandsOfEachRefusedOption) {
  struct Caso {
    const char* refusada;
    std::vector<const char*> apagados;
  };
  // Each case refuses one option and grants the other four, which shows that a right governs its
  // own commands and no others. The copy has no menu entry, so "25" turns off a single control.
  const std::vector<Caso> casos = {
      {"21", {"CMD-NUEVO", "MNU-NUEVO"}},
      {"22", {"CMD-EDITAR", "MNU-ABRIR"}},
      {"23", {"CMD-ANULAR", "MNU-ANULAR"}},
      {"24", {"CMD-BORRAR", "MNU-BORRAR"}},
      {"25", {"CMD-COPIAR"}},
  };
  const std::vector<const char*> todos = {"CMD-NUEVO",  "MNU-NUEVO",    "CMD-EDITAR", "MNU-ABRIR",
                                          "CMD-ANULAR", "MNU-ANULAR",   "CMD-BORRAR", "MNU-BORRAR",
                                          "CMD-COPIAR", "CMD-IMPRIMIR", "CMD-GENAJU"};
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.refusada);
    const std::string id = uniqueId("conta") + std::to_string(++n);
    // Type "U" is not "A", so the form asks for every option. The grants must be in place before
    // abrir, because rights are read at the opening.
    signIn(id, "U");
    for (const char* op : {"21", "22", "23", "24", "25"})
      if (std::string(op) != c.refusada) grant(id, "op", op, "");
    grant(id, "com", "", "", "NC");
    auto f = abrir();
    ASSERT_TRUE(f);
    // Only the granted type, then "Todos"; only its vouchers listed.
    ASSERT_EQ(f->combo("CBO-COMP").listCount(), 2);
    listar(*f, 5, true);
    EXPECT_EQ(ids(*f), (std::vector<long long>{nc1_}));
    for (const char* control : todos) {
      const bool apagado = std::find(c.apagados.begin(), c.apagados.end(),
                                     std::string_view(control)) != c.apagados.end();
      // Menu entries and buttons are reached through different accessors, told apart here by the
      // prefix of their names.
      const bool activo = std::string_view(control).starts_with("MNU")
                              ? f->menu(control).enabled()
                              : f->button(control).enabled();
      EXPECT_EQ(activo, !apagado) << control;
    }
    hl::closeBox(*f);
  }

  // No type granted: "Todos" alone and an empty list.
  const std::string sinTipos = uniqueId("sintipos");
  signIn(sinTipos, "U");
  auto f = abrir();
  EXPECT_EQ(f->combo("CBO-COMP").listCount(), 1);
  listar(*f, 5, true);
  EXPECT_TRUE(ids(*f).empty());
}

TEST_F(FrmMovCtbTest, ALockedMonthDisablesTheChangingCommandsAndAnOpenOneGivesBackTheRights) {
  // Locks March for company 1 before the form opens, so the first listing already finds it closed.
  bloquear(1, 3);
  const std::string id = uniqueId("bloq");
  signIn(id, "U");
  // "21" is left out on purpose: when an unlocked month is listed later, the new command must stay
  // off while the others return.
  for (const char* op : {"22", "23", "24", "25"}) grant(id, "op", op, "");
  grant(id, "com", "", "", "NC");
  auto f = abrir();
  listar(*f, 5, false);
  EXPECT_TRUE(ctb(f).bloqueado());
  EXPECT_TRUE(f->label("LblBloqueado").visible());
  for (const char* b : {"CMD-NUEVO", "CMD-EDITAR", "CMD-BORRAR", "CMD-ANULAR"})
    EXPECT_FALSE(f->button(b).enabled()) << b;
  for (const char* m : {"MNU-NUEVO", "MNU-ABRIR", "MNU-BORRAR", "MNU-ANULAR"})
    EXPECT_FALSE(f->menu(m).enabled()) << m;
  // The copy and the commands outside the table of governed ones do not depend on the lock.
  for (const char* b : {"CMD-COPIAR", "CMD-IMPRIMIR", "CMD-GENAJU"})
    EXPECT_TRUE(f->button(b).enabled()) << b;
  // A double click or the Delete key in a locked month selects and does nothing more.
  h.standIn("LEDGERDESK", "FRMMOVCAP");
  hl::dblClickCell(*f, "TABMOV", filaDe(*f, nc1_), 0);
  hl::focus(*f, "TABMOV");
  hl::keyUp(*f, 46);
  EXPECT_EQ(h.count("FRMMOVCAP"), 0);
  EXPECT_EQ(ids(*f), (std::vector<long long>{nc1_}));

  // April is not locked, so the commands must come back by right and not all together.
  listar(*f, 5, false, 4);
  EXPECT_FALSE(ctb(f).bloqueado());
  EXPECT_FALSE(f->label("LblBloqueado").visible());
  EXPECT_FALSE(f->button("CMD-NUEVO").enabled());  // refused "21"
  EXPECT_FALSE(f->menu("MNU-NUEVO").enabled());
  EXPECT_TRUE(f->button("CMD-EDITAR").enabled());
  EXPECT_TRUE(f->menu("MNU-BORRAR").enabled());
  // Two days of the same month, with or without the whole month, ask the same.
  listar(*f, 6, true);
  EXPECT_TRUE(ctb(f).bloqueado());
}

// The month's lock check: a server warning (code 1) is passed over, the
// month staying as it was; any other failure is told under its step, and the
// flag and the controls stay as they were, locked or open.
TEST_F(FrmMovCtbTest, TheLockCheckPassesAWarningOverAndTellsAFailureByItsStep) {
  auto f = abrir();
  struct Restaurar {
    data::Connection& c;
    ~Restaurar() { teskal::testing::restoreRoutines(c, {"teskalfbloqueo"}); }
  } restaurar{root()};
  listar(*f, 5, false);
  ASSERT_FALSE(ctb(f).bloqueado());
  // Puts a failing body in the lock function and lists again, which asks for the lock at the end.
  // SIGNAL leaves the function before RETURN 1, which is there because a stored function must
  // contain a RETURN.
  const auto falla = [&](const std::string& cuerpo) {
    root().execute(
        "CREATE OR REPLACE FUNCTION teskalfbloqueo(p_empresa INT, p_ano INT, p_mes INT) RETURNS "
        "TINYINT READS SQL DATA SQL SECURITY INVOKER BEGIN " +
        cuerpo + "; RETURN 1; END");
    listar(*f, 5, false);
  };
  falla("SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'pasa'");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_FALSE(ctb(f).bloqueado());
  falla("SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'sin bloqueos'");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().text.rfind("Se generó error en el Método Abre RS", 0), 0u)
      << h.messages.back().text;
  EXPECT_FALSE(ctb(f).bloqueado());
  EXPECT_FALSE(f->label("LblBloqueado").visible());
  EXPECT_TRUE(f->button("CMD-NUEVO").enabled());

  teskal::testing::restoreRoutines(root(), {"teskalfbloqueo"});
  // The second half starts from a locked month, to show that a failed question preserves that
  // state as well as the open one.
  bloquear(1, 3);
  listar(*f, 5, false);
  ASSERT_TRUE(ctb(f).bloqueado());
  // With the lock row gone, a month still shown as locked can only come from the flag kept by the
  // form.
  root().execute("DELETE FROM movctb_bloqueo");
  falla("SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'sin bloqueos'");
  EXPECT_TRUE(ctb(f).bloqueado());
  EXPECT_TRUE(f->label("LblBloqueado").visible());
  EXPECT_FALSE(f->button("CMD-NUEVO").enabled());
}

TEST_F(FrmMovCtbTest, NewCopyAndChangeReachTheCaptureWithTheRightRecord) {
  auto f = abrir();
  listar(*f, 5, true);
  h.standIn("LEDGERDESK", "FRMMOVCAP");
  std::vector<std::string> vistos;
  // Runs in place of the capture form and notes mode, id and date as they stand at the moment of
  // opening, so each entry shows exactly what the list handed over.
  auto anotar = [&vistos](Form&) {
    const auto& l = linkageFrmmovcap();
    vistos.push_back(l.modo.str() + "/" + std::to_string(l.id.value()) + "/" +
                     std::to_string(l.fecha.value()));
  };
  const std::string mes = std::to_string(anio_) + "0300";

  // Both commands need a selection, so each gives a message and neither opens the capture form.
  hl::click(*f, "CMD-COPIAR");  // nothing selected
  hl::click(*f, "CMD-EDITAR");
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[0].text, "Debe Seleccionar un Movimiento Contable para edición");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Movimiento Contable");
  EXPECT_EQ(h.count("FRMMOVCAP"), 0);

  // One script for each opening expected below: new, copy, change by button and change by double
  // click.
  for (int i = 0; i < 4; ++i) h.script("FRMMOVCAP", anotar);
  hl::click(*f, "CMD-NUEVO");
  seleccionar(*f, fv1_);
  hl::click(*f, "CMD-COPIAR");
  // The list refreshed on coming back: nothing is selected until a row is chosen again.
  EXPECT_EQ(f->text("TxtId").text(), "");
  seleccionar(*f, fv1_);
  hl::click(*f, "CMD-EDITAR");
  seleccionar(*f, nc1_);
  hl::dblClickCell(*f, "TABMOV", filaDe(*f, nc1_), 0);
  EXPECT_EQ(vistos, (std::vector<std::string>{"N/0/" + mes, "C/" + std::to_string(fv1_) + "/" + mes,
                                              "M/" + std::to_string(fv1_) + "/" + mes,
                                              "M/" + std::to_string(nc1_) + "/" + mes}));

  // A synchronised voucher ("pcga") is not changed here.
  const long long copia = comprobante(1, "conta", "NC", "9", dia(7), "Activo", 1);
  // Stored with origin "conta", which alone would be editable; its synchronised mark makes the
  // list show "pcga", and the change is refused on that.
  linea(copia, "110505", "1", "0");
  listar(*f, 5, true);
  seleccionar(*f, copia);
  h.messages.clear();
  hl::click(*f, "CMD-EDITAR");
  ASSERT_EQ(h.messages.size(), 1u);
  // The module is padded to five characters, hence the blank after "pcga".
  EXPECT_EQ(h.messages[0].text, "El Comprobante ha sido generado en otro módulo Teskal : pcga ");
  EXPECT_EQ(h.count("FRMMOVCAP"), 4);

  // A payroll settlement's voucher ("nomin") is changed here; a voucher under
  // any other word, the short "nom" and the contract billing's "lum" among
  // them, is another module's.
  for (const auto& [otro, num] : {std::pair{"nom", "11"}, {"lum", "12"}}) {
    SCOPED_TRACE(otro);
    const long long ajeno = comprobante(1, otro, "NC", num, dia(8), "Activo");
    linea(ajeno, "510506", "1", "0");
    listar(*f, 5, true);
    seleccionar(*f, ajeno);
    h.messages.clear();
    hl::click(*f, "CMD-EDITAR");
    ASSERT_EQ(h.messages.size(), 1u);
    // The same padding applies to the short words: "nom" has three letters, so 5 - 3 = 2 blanks
    // follow it.
    EXPECT_EQ(h.messages[0].text, "El Comprobante ha sido generado en otro módulo Teskal : " +
                                      std::string(otro) + std::string(5 - std::strlen(otro), ' '));
    EXPECT_EQ(h.count("FRMMOVCAP"), 4);
  }
  const long long nomina = comprobante(1, "nomin", "NC", "10", dia(8), "Activo");
  linea(nomina, "510506", "1", "0");
  listar(*f, 5, true);
  seleccionar(*f, nomina);
  h.messages.clear();
  h.script("FRMMOVCAP", anotar);
  hl::click(*f, "CMD-EDITAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages.back().text;
  // The four earlier openings plus this one; the refused changes in between added none.
  EXPECT_EQ(h.count("FRMMOVCAP"), 5);
  EXPECT_EQ(vistos.back(), "M/" + std::to_string(nomina) + "/" + mes);
}

TEST_F(FrmMovCtbTest, AnnulAndDeleteTakeTheWholeVoucherAndTheLedgerTotalsFollow) {
  // A line with zero amounts gives the detail rows something to hang from without moving any
  // total.
  const long long lmov = linea(nc1_, "110505", "0", "0");
  detalles(nc1_, lmov);
  const std::string totmes = "SELECT SUM(debito) FROM movctb_totmes_" + y_ + " WHERE empresa = 1";
  // 1,000.00 of nc1_ and 250.50 of fv1_. This is the base from which each action's effect on the
  // ledger is measured.
  ASSERT_EQ(suma(totmes), Decimal::fromString("1250.50"));
  auto f = abrir();
  listar(*f, 5, true);

  hl::click(*f, "CMD-ANULAR");  // nothing selected
  EXPECT_EQ(h.messages.back().text, "Debe Seleccionar un Comprobante");
  seleccionar(*f, fv1_);
  h.answers.push_back(mb::kNo);
  // Answering No must leave every header as it was.
  hl::click(*f, "CMD-ANULAR");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_" + y_ + " WHERE mov_estado = 'Anulado'"), 0);
  seleccionar(*f, fv1_);
  h.answers.push_back(mb::kYes);
  hl::menu(*f, "MNU-ANULAR");
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Movimiento Contabilidad");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_" + y_ +
                       " WHERE id = ? AND mov_estado = 'Anulado' AND modif_usuario = 'jefe'",
                   {fv1_}),
            1);
  // 1,250.50 less the 250.50 of the annulled fv1_. The daily totals are compared with their own
  // query next, so the monthly and the daily tables are both covered.
  EXPECT_EQ(suma(totmes), Decimal::fromString("1000.00"));
  EXPECT_EQ(contar(teskal::testing::totalesDiaDescuadrados(y_)), 0);
  // The new state shows without a further step because a committed annulment lists again by
  // itself.
  EXPECT_EQ(f->grid("TABMOV").textMatrix(filaDe(*f, fv1_), 8), "Anulado");
  EXPECT_EQ(f->label("TxtTotDebitos").caption(), "1,000.00");

  // Delete: header, lines and detail rows, whatever module made it.
  seleccionar(*f, nc1_);
  h.answers.push_back(mb::kYes);
  hl::focus(*f, "TABMOV");
  // Deletes by key, not by button, so this also covers the row being taken again on KeyUp.
  hl::keyUp(*f, 46);
  EXPECT_EQ(h.messages.back().text,
            "Está seguro de querer eliminar el comprobante seleccionado ? Una vez aceptado no hay "
            "retroceso.");
  // The header is found by its own id, the other four tables by mov_id; a row left in any of them
  // would be an orphan.
  for (const char* t : {"cab", "det", "doc", "bas", "bco"})
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_" + std::string(t) + "_" + y_ +
                         (std::string(t) == "cab" ? " WHERE id = ?" : " WHERE mov_id = ?"),
                     {nc1_}),
              0)
        << t;
  // With fv1_ annulled and nc1_ deleted, no debit is left for the company.
  EXPECT_EQ(suma(totmes), Decimal());
  EXPECT_EQ(contar(teskal::testing::totalesDiaDescuadrados(y_)), 0);
  EXPECT_EQ(ids(*f), (std::vector<long long>{fv1_}));
  EXPECT_EQ(f->label("TxtRegistros").caption(), "2");  // until the next refresh
}

TEST_F(FrmMovCtbTest, ALockRacingTheListAndAFailureLeaveTheVoucherAsItWas) {
  const long long lmov = linea(nc1_, "110505", "0", "0");
  detalles(nc1_, lmov);
  auto f = abrir();
  listar(*f, 5, true);
  // Folds three counts into one number: active headers by hundreds, lines by tens, detail
  // documents by units. An annulment or a partial delete changes at least one of them, so a single
  // comparison tells whether the voucher was touched.
  const auto estado = [&] {
    return contar("SELECT COUNT(*) FROM movctb_cab_" + y_ + " WHERE mov_estado = 'Activo'") * 100 +
           contar("SELECT COUNT(*) FROM movctb_det_" + y_) * 10 +
           contar("SELECT COUNT(*) FROM movctb_doc_" + y_);
  };
  const long long antes = estado();

  // The month locked after the listing: refused inside the unit of work.
  bloquear(1, 3);
  seleccionar(*f, nc1_);
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-ANULAR");
  // The mask keeps only the icon bits of the message box style and drops those that choose the
  // buttons.
  EXPECT_EQ(h.messages.back().style & 0xF0, mb::kCritical);
  h.answers.push_back(mb::kYes);
  // No new selection is needed: a refused annulment does not refresh the list, so TxtId still
  // holds nc1_.
  hl::click(*f, "CMD-BORRAR");
  EXPECT_EQ(estado(), antes);
  // Unlocked again so that the next failure can only come from the database and not from the
  // period check.
  root().execute("DELETE FROM movctb_bloqueo");

  // A failure halfway through the delete undoes its first steps.
  fallarEn("movctb_cab_", "DELETE");
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-BORRAR");
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(estado(), antes);
  // The row leaves the grid only after a delete that committed, so here it must still be listed.
  EXPECT_GT(filaDe(*f, nc1_), 0);
  root().execute("DROP TRIGGER tg_falla_movctb_cab_bi");

  // The kernel's refusal (a right, an origin: 45100; a period: 45101) is
  // told in its own words; the form stays open and the voucher as it was.
  const struct {
    const char *boton, *evento, *estado, *titulo;
  } rechazos[] = {
      {"CMD-ANULAR", "UPDATE", "45100", "Teskal - Valida Movimiento Contabilidad"},
      {"CMD-ANULAR", "UPDATE", "45101", "Teskal - Valida Movimiento Contabilidad"},
      {"CMD-BORRAR", "DELETE", "45100", "Teskal - Valida Movimiento Contable"},
      {"CMD-BORRAR", "DELETE", "45101", "Teskal - Valida Movimiento Contable"},
  };
  for (const auto& c : rechazos) {
    SCOPED_TRACE(std::string(c.boton) + " " + c.estado);
    // The trigger stands on the header table and raises the refusal itself: on UPDATE for the
    // annulment, which changes the header's state, and on DELETE for the deletion.
    root().execute(std::string("CREATE TRIGGER tg_rechazo_cab BEFORE ") + c.evento +
                   " ON movctb_cab_" + y_ + " FOR EACH ROW SIGNAL SQLSTATE '" + c.estado +
                   "' SET MESSAGE_TEXT = 'rechazo del núcleo'");
    seleccionar(*f, nc1_);
    h.answers.push_back(mb::kYes);
    EXPECT_NO_THROW(hl::click(*f, c.boton));
    // Dropped before the checks and in every round, because the next one creates a trigger of the
    // same name.
    root().execute("DROP TRIGGER tg_rechazo_cab");
    EXPECT_EQ(h.messages.back().text, "rechazo del núcleo");
    EXPECT_EQ(h.messages.back().title, c.titulo);
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(estado(), antes);
    EXPECT_GT(filaDe(*f, nc1_), 0);
  }
}

}  // namespace
}  // namespace teskal::ledger
