// The invoice check, opened by name from the sales library and driven
// headless on a fresh database: the day's invoices with their accounting and
// line totals and the colour of each state, the barcode scan of each case,
// the mark written only when the invoice really changes, and the refreshes.
#include "sales/navegador/frmchekfactura.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/session/session_records.h"
#include "platform/data/connection_text.h"
#include "platform/data/fixed_server_day.h"
#include "platform/data/recordset.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/session_test.h"

namespace teskal::sales {
namespace {

using namespace forms;
namespace hl = forms::headless;

// The colours the form gives its legend swatches and, for white and black, its barcode box; a
// colour changed there has to be changed here too.
constexpr int kVerde = 0x008000, kRojo = 0xFF0000, kAmarillo = 0xFFFF00;
constexpr int kBlanco = 0xFFFFFF, kNegro = 0x000000;

// One invoice line as stored. The amounts are texts, so a case states its decimals exactly.
struct Linea {
  const char* cantidad;
  const char* total;
  const char* descuento;
  const char* poriva;
  // With 1, the total already contains the VAT of poriva; with 0, the query adds it.
  int inciva;
  // The stored taxable base, which the query compares with total less discount and without VAT.
  const char* baseimp;
};

// The session works in company 1 on 2025-03-18, with empty movement tables for that year. factura
// builds the data, abrir opens the form, and marca reads the flag from the database, so a test can
// compare the grid with what was really written.
class FrmChekFacturaTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The form's day is the server's, whatever the machine's date says.
    forms::fixToday({2024, 7, 9});
    data::fixServerDay("2025-03-18");
    hoy_ = Date{2025, 3, 18};
    crearAnio(hoy_.year);
    for (const char* t : {"mae_comprobantes", "mae_terceros"})
      root().execute(std::string("DELETE FROM ") + t);
    linkageEmpresa().codigo = 1;
    // The form lists types with com_fac 1: FV qualifies and RM does not. The second FV, in company
    // 2, would double the line totals if the type were joined without its company.
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_rem) VALUES "
        "(1, 'FV', 'Factura de venta', 1, 0), (1, 'RM', 'Remisión', 0, 1), "
        "(2, 'FV', 'Factura otra empresa', 1, 0)");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (800100200, 'Distribuidora "
        "del Valle')");
  }

  void TearDown() override {
    forms::fixToday({});
    data::fixServerDay("");
    SessionTest::TearDown();
  }

  // Makes the year's tables exist, then empties the five movement tables that the form's query
  // reads, so cases in a loop can call it again for a clean start.
  void crearAnio(int anio) {
    tablasDelAnio(anio);
    const std::string y = std::to_string(anio);
    for (const char* t :
         {"movinv_cab_", "movinv_det_", "movinv_ven_", "movctb_cab_", "movctb_det_"})
      root().execute("DELETE FROM " + std::string(t) + y);
  }

  // An invoice with its lines and, when debito is given, its accounting
  // voucher with one receivable line of that amount.
  void factura(long long id, const char* num, std::vector<Linea> lineas, const char* debito,
               const char* estado = "Activo", int marca = 0, const char* estadoCtb = "Activo",
               const char* tip = "FV", long long empresa = 1, long long nit = 800100200,
               std::string fecha = {}, int anio = 0) {
    // Year 0 means the fixture's year, and an empty date its day; a case from another year must
    // pass both.
    if (anio == 0) anio = hoy_.year;
    if (fecha.empty()) fecha = hoy_.text();
    const std::string y = std::to_string(anio);
    root().execute("INSERT INTO movinv_cab_" + y +
                       " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_estado, "
                       "cab_bod2, crea_usuario) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'ana')",
                   {id, empresa, tip, num, fecha, nit, estado, static_cast<long long>(marca)});
    for (const auto& l : lineas) {
      root().execute("INSERT INTO movinv_det_" + y +
                         " (cab_id, det_cod, det_bod, det_cantidad, det_poriva, det_inciva) "
                         "VALUES (?, 'P1', 1, ?, ?, ?)",
                     {id, l.cantidad, l.poriva, static_cast<long long>(l.inciva)});
      // The sale row takes the line's generated id through LAST_INSERT_ID, so it has to be the
      // very next insert on this connection.
      root().execute("INSERT INTO movinv_ven_" + y +
                         " (cab_id, det_id, ven_total, ven_desc_val, ven_baseimp) VALUES "
                         "(?, LAST_INSERT_ID(), ?, ?, ?)",
                     {id, l.total, l.descuento, l.baseimp});
    }
    // Without a voucher the accounting total falls to 0, and the invoice counts as inconsistent
    // unless its own total is within 2.00.
    if (!debito) return;
    root().execute("INSERT INTO movctb_cab_" + y +
                       " (empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, mov_fec, "
                       "mov_estado) VALUES (?, 'fac', ?, ?, ?, ?, ?)",
                   {empresa, id, tip, num, fecha, estadoCtb});
    // Both rows get the voucher's id, since LAST_INSERT_ID keeps the value from the previous
    // statement throughout this one. The second row carries a debit of 500 that the query must
    // leave out: only CxC lines count.
    root().execute("INSERT INTO movctb_det_" + y +
                       " (mov_id, lmov_cta, lmov_debito, lmov_tiplin) VALUES "
                       "(LAST_INSERT_ID(), '130505', ?, 'CxC'), (LAST_INSERT_ID(), '413595', "
                       "500, 'Ing')",
                   {debito});
  }

  // The form is returned even if it closed itself for lack of a connection, so callers check
  // isOpen where that matters.
  std::shared_ptr<Form> abrir() {
    auto r = h.open("FrmChekFactura", "SALESDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  // Finds the invoice's row by number with trailing blanks cut; 0, the header, means not found.
  static int fila(const Form& f, const std::string& num) {
    const auto& g = f.grid("VsFlexvbFac");
    for (int i = 1; i < g.rows(); ++i) {
      std::string n = g.textMatrix(i, 2);
      n.erase(n.find_last_not_of(' ') + 1);
      if (n == num) return i;
    }
    return 0;
  }
  long long marca(long long id, int anio = 0) {
    data::Recordset rs(root(),
                       "SELECT cab_bod2 FROM movinv_cab_" +
                           std::to_string(anio ? anio : hoy_.year) + " WHERE cab_id = ?",
                       {id});
    return rs["cab_bod2"].int64();
  }
  // Builds a code in the layout leerCodigo cuts: the type padded to 5, one separator, then the
  // number. FV and 1 give seven characters, with the number at index 6.
  static std::string codigo(const char* tip, const char* num, char separador = '-') {
    std::string c = tip;
    c.resize(5, ' ');
    c += separador;
    c += num;
    return c;
  }

  Date hoy_;
};

// 1000 plus 19% VAT: base 1000, total 1190.
const Linea kNormal{"2", "1000", "0", "19", 0, "1000"};

// The day's invoices as the list shows them: values, and the colours each
// state takes from the legend (voided first, then inconsistent, validated).
TEST_F(FrmChekFacturaTest, ListsTheDaysInvoicesWithTheColourOfEachState) {
  // Invoices 1 to 11 should be listed, 12 to 14 left out by type, company and date. kNormal has
  // base 1000 at 19%, so its line total is 1190 and the voucher amount alone decides the
  // difference.
  factura(1, "1", {kNormal}, "1190");
  factura(2, "2", {kNormal}, "1190", "Activo", 1);
  factura(3, "3", {kNormal}, "1190", "Anulado", 1);  // voided, validated, inconsistent
  factura(4, "4", {kNormal}, nullptr);               // no voucher
  factura(5, "5", {kNormal}, "1192");                // 2.00 apart
  factura(6, "6", {kNormal}, "1192.01");             // 2.01 apart
  // Total and voucher agree at 1190, but the base is 1000 - 1003 = -3; its absolute value, 3,
  // exceeds 2.00.
  factura(7, "7", {{"1", "1000", "0", "19", 0, "1003"}}, "1190");     // base off by -3
  factura(8, "8", {kNormal}, "1190", "Activo", 2);                    // a mark other than 0 or 1
  // The voucher's own state is voided, so its 1190 counts as 0 and the invoice is 1190 apart.
  factura(9, "9", {}, nullptr, "Activo", 0, "Activo", "FV", 1, 111);  // no lines, no customer
  // The first line gives 1190 / 1.19 = 1000 and back to 1190; the second gives 119 - 19 = 100
  // without VAT. Together they make 1290, with both bases matching. The quantities sum to 1 - 3 =
  // -2, shown as 2.
  factura(10, "10", {kNormal}, "1190", "Activo", 0, "Anulado");       // voucher voided
  factura(11, "11", {{"1", "1190", "0", "19", 1, "1000"}, {"-3", "119", "19", "0", 0, "100"}},
          "1290");  // VAT included, a discount, a negative quantity
  factura(12, "12", {kNormal}, "1190", "Activo", 0, "Activo", "RM");     // not an invoice type
  factura(13, "13", {kNormal}, "1190", "Activo", 0, "Activo", "FV", 2);  // another company
  factura(14, "14", {kNormal}, "1190", "Activo", 0, "Activo", "FV", 1, 800100200,
          "2000-01-01");  // another day

  auto f = abrir();
  ASSERT_TRUE(f && f->isOpen());
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  const auto& g = f->grid("VsFlexvbFac");
  ASSERT_EQ(g.rows(), 12);
  EXPECT_EQ(f->label("LBLROWS").caption(), "11");
  EXPECT_EQ(g.value(1, 0).toInt64(), 11) << "newest first";
  EXPECT_EQ(g.font().size, 14);
  EXPECT_EQ(g.row(), 0);

  struct Caso {
    const char* num;
    const char* valor;
    const char* sumatoria;
    const char* diferencia;
    int fondo, letra;
  };
  // Voucher value, line total, difference, then background and text colour. Invoice 3 is 1190
  // apart because voiding clears its line total only, yet it is red since voided is tested first;
  // invoice 5 shows that exactly 2.00 still passes.
  const Caso casos[] = {
      {"1", "1190", "1190", "0", kBlanco, kNegro},
      {"2", "1190", "1190", "0", kVerde, kBlanco},
      {"3", "1190", "0", "1190", kRojo, kBlanco},
      {"4", "0", "1190", "1190", kAmarillo, kNegro},
      {"5", "1192", "1190", "2", kBlanco, kNegro},
      {"6", "1192.01", "1190", "2.01", kAmarillo, kNegro},
      {"7", "1190", "1190", "0", kAmarillo, kNegro},
      {"8", "1190", "1190", "0", kBlanco, kNegro},
      {"9", "0", "0", "0", kBlanco, kNegro},
      {"10", "0", "1190", "1190", kAmarillo, kNegro},
      {"11", "1290", "1290", "0", kBlanco, kNegro},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string("factura ") + c.num);
    const int r = fila(*f, c.num);
    ASSERT_NE(r, 0);
    EXPECT_EQ(g.value(r, 4), Decimal::fromString(c.valor));
    EXPECT_EQ(g.value(r, 5), Decimal::fromString(c.sumatoria));
    EXPECT_EQ(g.value(r, 6), Decimal::fromString(c.diferencia));
    // These are the columns COLOREAR_FILA selects; checking each one shows that the colour filled
    // the range and not just one cell.
    for (int col = 0; col <= 9; ++col) {
      EXPECT_EQ(g.cellBackColor(r, col), c.fondo) << "columna " << col;
      EXPECT_EQ(g.cellForeColor(r, col), c.letra) << "columna " << col;
    }
    EXPECT_EQ(g.cellBackColor(r, 10), kDefaultColor) << "Estado is never painted";
  }
  const int anulada = fila(*f, "3");
  EXPECT_EQ(g.textMatrix(anulada, 3), "** Anulado **");
  EXPECT_EQ(g.value(anulada, 7), Decimal());
  EXPECT_EQ(g.value(fila(*f, "1"), 7), Decimal(2));
  EXPECT_EQ(g.value(fila(*f, "11"), 7), Decimal(2)) << "the quantities' sum, without sign";
  EXPECT_EQ(g.textMatrix(fila(*f, "1"), 3), "Distribuidora del Valle");
  EXPECT_EQ(g.textMatrix(fila(*f, "9"), 3), "**");
  EXPECT_EQ(g.textMatrix(fila(*f, "2"), 9), "1");
}

TEST_F(FrmChekFacturaTest, TwoHeadersOfOneNumberAreOneRowAndADayWithoutInvoicesNone) {
  factura(1, "1", {kNormal}, "1190");
  // The query groups by type and number, so these two headers give one row beside the grid's own
  // header.
  factura(2, "1", {kNormal}, nullptr);
  auto f = abrir();
  EXPECT_EQ(f->grid("VsFlexvbFac").rows(), 2);
  // The list is driven by the header table; emptying it alone is enough for the next tick to show
  // no invoices.
  root().execute("DELETE FROM movinv_cab_" + std::to_string(hoy_.year));
  hl::tick(*f, "TimerMonitor");
  EXPECT_EQ(f->grid("VsFlexvbFac").rows(), 1);
  EXPECT_EQ(f->label("LBLROWS").caption(), "0");
}

// Each code read on a fresh list: what is said, whether the invoice is marked,
// and what the box keeps.
TEST_F(FrmChekFacturaTest, ScansEachCaseAsItsStateDecides) {
  const std::string aun =
      "El sistema aun no ha cargado el documento. Espere 10 segundos e intente validarlo "
      "nuevamente";
  const std::string inconsistente =
      "La factura presenta inconsistencias. Debe revisar y/o anular el documento";
  struct Caso {
    std::string leido;
    std::string mensaje;  // empty: none
    long long marcada;    // id of the invoice marked, 0: none
    bool caja;            // the code stays in the box
  };
  // The first three codes stop before the search for want of a type or number. In the fourth, FV
  // padded to 5, the separator, 1 and 19 blanks fill 26 characters, so xyz lies past the part that
  // is read.
  const Caso casos[] = {
      {"", "", 0, true},
      {"FV", "", 0, true},                                               // shorter than 7
      {"     -1", "", 0, true},                                          // blank type
      {codigo("FV", "1") + std::string(19, ' ') + "xyz", "", 1, false},  // past the 26th
      {codigo("FV", "1", '#'), "", 1, false},                            // any separator
      {codigo("fv", "1"), aun, 0, true},                                 // case counts
      {codigo("FV", " 1"), aun, 0, true},                                // a leading blank counts
      {codigo("FV", "99"), aun, 0, true},
      {codigo("FV", "6"), inconsistente, 0, false},
      {codigo("FV", "10"), inconsistente, 0, false},  // voided, but inconsistency first
      {codigo("FV", "3"), "La factura ha sido Anulada", 0, false},
      {codigo("FV", "2"), "La factura ya ha sido validada", 0, false},
      {codigo("FV", "5"), "", 5, false},  // 2.00 apart is consistent
  };
  for (const auto& c : casos) {
    SCOPED_TRACE("[" + c.leido + "]");
    crearAnio(hoy_.year);
    factura(1, "1", {kNormal}, "1190");
    factura(2, "2", {kNormal}, "1190", "Activo", 1);
    // Its voucher is voided too, so both totals are 0 and the check gets past inconsistency to the
    // voided message.
    factura(3, "3", {kNormal}, "1190", "Anulado", 0, "Anulado");
    factura(5, "5", {kNormal}, "1192");
    factura(6, "6", {kNormal}, "1192.01");
    // Voided with its voucher still active: 1190 against 0, so the inconsistency is said first.
    factura(10, "10", {kNormal}, "1190", "Anulado");
    h.messages.clear();
    auto f = abrir();
    auto& g = f->grid("VsFlexvbFac");
    ASSERT_EQ(g.rows(), 7);
    hl::type(*f, "TxtBarra", c.leido);
    hl::press(*f, vk::kReturn);
    if (c.mensaje.empty()) {
      EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
    } else {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text, c.mensaje);
      EXPECT_EQ(h.messages[0].title, "TeskalERP - Verifica Facturas");
      EXPECT_EQ(h.messages[0].style, 16);
    }
    // Invoice 2 starts out marked and must stay so; of the others, only the one named by the case
    // may change.
    for (long long id : {1, 2, 3, 5, 6, 10})
      EXPECT_EQ(marca(id), id == c.marcada || id == 2 ? 1 : 0) << "factura " << id;
    if (c.marcada != 0) {
      const int r = fila(*f, std::to_string(c.marcada));
      EXPECT_EQ(g.textMatrix(r, 9), "1");
      EXPECT_EQ(g.cellBackColor(r, 1), kVerde);
      EXPECT_EQ(g.row(), 0);
      EXPECT_EQ(g.selection().row2, 0) << "no invoice row stays selected";
    }
    // A code that was incomplete or not found stays in the box; once a row is found, validar
    // clears it whatever it decides.
    EXPECT_EQ(f->text("TxtBarra").text(), c.caja ? c.leido : "");
    EXPECT_TRUE(f->timer("TimerMonitor").enabled());
    hl::closeBox(*f);
  }
}

// The list is older than the database: an invoice validated meanwhile by
// another station is ticked without a word, as if marked again; one voided
// or gone meanwhile is not marked, what stopped it is said and the box stays
// unticked.
TEST_F(FrmChekFacturaTest, TheMarkIsTickedOnlyWhenTheInvoiceIsValidated) {
  const std::string tabla = "movinv_cab_" + std::to_string(hoy_.year);
  {
    crearAnio(hoy_.year);
    factura(1, "1", {kNormal}, "1190");
    h.messages.clear();
    auto f = abrir();
    // Changed behind the open form: the grid still holds 0, so validar goes on to the procedure,
    // which reports success for an invoice already marked.
    root().execute("UPDATE " + tabla + " SET cab_bod2 = 1");
    hl::type(*f, "TxtBarra", codigo("FV", "1"));
    hl::press(*f, vk::kReturn);
    EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    EXPECT_EQ(f->grid("VsFlexvbFac").textMatrix(1, 9), "1");
    EXPECT_EQ(f->text("TxtBarra").text(), "");
    hl::closeBox(*f);
  }
  struct Caso {
    std::string cambio;
    std::string mensaje;
  };
  // Both messages come from the procedure, not from the form's own checks, as the grid still shows
  // an active, unmarked invoice.
  const Caso casos[] = {
      {"UPDATE " + tabla + " SET cab_estado = 'Anulado'", "La factura ha sido Anulada"},
      {"DELETE FROM " + tabla, "La factura ya no existe; no se validó"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mensaje);
    crearAnio(hoy_.year);
    factura(1, "1", {kNormal}, "1190");
    h.messages.clear();
    auto f = abrir();
    root().execute(c.cambio);
    hl::type(*f, "TxtBarra", codigo("FV", "1"));
    hl::press(*f, vk::kReturn);
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, c.mensaje);
    EXPECT_EQ(f->grid("VsFlexvbFac").textMatrix(1, 9), "0");
    // Still white, even for the voided invoice: the row is painted from the listing's values until
    // the next refresh.
    EXPECT_EQ(f->grid("VsFlexvbFac").cellBackColor(1, 1), kBlanco);
    hl::closeBox(*f);
  }
}

// The flag is set by the kernel's operation, which checks the session's own
// user: without the sales module in the company it is refused and nothing
// changes; the module in another company does not count; with it, marked.
TEST_F(FrmChekFacturaTest, OnlyAUserWithTheSalesModuleInTheCompanyValidates) {
  const std::string id = uniqueId("valida");
  signIn(id, "U");
  // The cases run in order and permissions add up: the rows for company 2 are still there when the
  // third case grants the module.
  const struct {
    const char* caso;
    std::function<void()> dar;
    long long marca;
  } casos[] = {
      {"sin el módulo", [] {}, 0},
      {"el módulo en otra empresa",
       [&] {
         root().execute(
             "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2, op_com) VALUES "
             "(2, ?, 'emp', '', '', ''), (2, ?, 'op', '5', '', '')",
             {id, id});
       },
       0},
      {"con el módulo", [&] { grant(id, "op", "5", ""); }, 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    crearAnio(hoy_.year);
    factura(1, "1", {kNormal}, "1190");
    c.dar();
    h.messages.clear();
    auto f = abrir();
    hl::type(*f, "TxtBarra", codigo("FV", "1"));
    hl::press(*f, vk::kReturn);
    EXPECT_EQ(marca(1), c.marca);
    if (c.marca) {
      EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
      EXPECT_EQ(f->grid("VsFlexvbFac").textMatrix(1, 9), "1");
    } else {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_NE(h.messages[0].text.find(
                    "Su usuario no tiene permiso para validar facturas en la empresa"),
                std::string::npos)
          << h.messages[0].text;
      EXPECT_EQ(f->grid("VsFlexvbFac").textMatrix(1, 9), "0");
    }
    hl::closeBox(*f);
  }
}

TEST_F(FrmChekFacturaTest, ThePickedDatesYearIsTheOneMarked) {
  const int antes = hoy_.year - 1;
  crearAnio(antes);
  char dia[32];
  std::snprintf(dia, sizeof dia, "%04d/03/15", antes);
  factura(1, "1", {kNormal}, "1190", "Activo", 0, "Activo", "FV", 1, 800100200, dia, antes);
  // Sharing id 1 across both years makes a mark in the wrong table visible in the last check.
  factura(1, "1", {kNormal}, "1190");  // the same id this year
  auto f = abrir();
  hl::pickDate(*f, "FecFac", dia);
  ASSERT_EQ(f->grid("VsFlexvbFac").rows(), 2);
  hl::type(*f, "TxtBarra", codigo("FV", "1"));
  hl::press(*f, vk::kReturn);
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(marca(1, antes), 1);
  EXPECT_EQ(marca(1), 0);
}

TEST_F(FrmChekFacturaTest, TheTimerAndTheGridKeepTheListAndItsFontCurrent) {
  factura(1, "1", {kNormal}, "1190");
  auto f = abrir();
  auto& g = f->grid("VsFlexvbFac");
  EXPECT_EQ(f->timer("TimerMonitor").interval(), 10000);
  EXPECT_TRUE(f->timer("TimerMonitor").enabled());
  // Validated elsewhere: the next tick shows it.
  root().execute("UPDATE movinv_cab_" + std::to_string(hoy_.year) + " SET cab_bod2 = 1");
  // A size other than 14, so that finding 14 afterwards proves the tick set it again.
  g.setFontSize(9);
  hl::tick(*f, "TimerMonitor");
  EXPECT_EQ(g.textMatrix(1, 9), "1");
  EXPECT_EQ(g.cellBackColor(1, 1), kVerde);
  EXPECT_EQ(g.font().size, 14);
  g.setFontSize(9);
  hl::clickCell(*f, "VsFlexvbFac", 1, 3);
  EXPECT_EQ(g.font().size, 14);
}

TEST_F(FrmChekFacturaTest, AYearWithoutTablesIsReportedOnceAndListsNothing) {
  factura(1, "1", {kNormal}, "1190");
  auto f = abrir();
  // No tables exist for 1990, so the query fails on opening, while paso still says Abre RS.
  hl::pickDate(*f, "FecFac", "1990/05/02");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método Abre RS", 0), 0u)
      << h.messages[0].text;
  EXPECT_EQ(f->grid("VsFlexvbFac").rows(), 1);
  EXPECT_EQ(f->label("LBLROWS").caption(), "0");
  // Every code read finds nothing then.
  hl::type(*f, "TxtBarra", codigo("FV", "1"));
  hl::press(*f, vk::kReturn);
  // The listing error and the not-found message; the scan itself runs no query here.
  EXPECT_EQ(h.messages.size(), 2u);
  EXPECT_TRUE(f->isOpen());
}

TEST_F(FrmChekFacturaTest, FailuresToMarkOrToConnectAreReported) {
  factura(1, "1", {kNormal}, "1190");
  auto f = abrir();
  // The mark cannot be written: said, and the box stays unticked.
  const std::string tabla = "movinv_cab_" + std::to_string(hoy_.year);
  // Renamed after the listing, so the row is there to scan but the procedure fails on the missing
  // table.
  root().execute("RENAME TABLE " + tabla + " TO " + tabla + "_fuera");
  hl::type(*f, "TxtBarra", codigo("FV", "1"));
  hl::press(*f, vk::kReturn);
  // Put back before the assertions, since a failed ASSERT would leave the test with the table
  // still renamed.
  root().execute("RENAME TABLE " + tabla + "_fuera TO " + tabla);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método Valida Factura", 0), 0u)
      << h.messages[0].text;
  EXPECT_EQ(f->grid("VsFlexvbFac").textMatrix(1, 9), "0");
  EXPECT_EQ(marca(1), 0);

  // No connection for the form: said, and it closes.
  h.messages.clear();
  auto ajena = data::parseConnectionText(connectionText());
  ajena.user = "nadie";
  ajena.password = "Mala.2024";
  // The form connects with this text, so the unknown user has to be in place before it opens.
  conexionAdo().texto = data::formatConnectionText(ajena);
  auto g = abrir();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método Conecta al Servidor", 0), 0u)
      << h.messages[0].text;
  EXPECT_FALSE(g->isOpen());
}

}  // namespace
}  // namespace teskal::sales
