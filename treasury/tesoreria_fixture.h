/*
 * Resets the treasury tables before each test and refills them with fixed rows, so that a test
 * starts from known ids, balances and counters. SetUp builds the year's tables first, empties
 * them, then sets the session records and inserts through the root connection. The helpers below
 * it are the same ones SetUp uses for its two receipts, and tests call them to add vouchers, lock
 * months or make an insert fail. They share y_, the year suffix of the table names, which has to
 * be set before any of them runs.
 */
#pragma once
// A small treasury company for the tests: one company, a cash and a bank
// account of this year, voucher types of each module, and two cash receipts
// paid into the cash account (cash 300,000.00 and a cheque 200,000.00).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "common/session/session_records.h"
#include "platform/data/next_number.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/session_test.h"
#include "treasury/treasury_records.h"

namespace teskal::treasury {

// Indexed by month minus one; bloquear appends an entry to "blq_" to name that month's column, so
// the spelling must match the table's columns.
inline const char* const kMeses[] = {"ene", "feb", "mar", "abr", "may", "jun",
                                     "jul", "ago", "sep", "oct", "nov", "dic"};

class TesoreriaTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // Year and month are fixed, not taken from the clock, so dates and table names come out the
    // same on each run.
    anio_ = 2026;
    mes_ = 3;
    y_ = std::to_string(anio_);
    tablasDelAnio(anio_);
    // The line and bank rows carry the voucher's id, so movctb_cab_ is emptied after them.
    for (const std::string& t :
         std::vector<std::string>{"movctb_doc_" + y_, "movctb_bas_" + y_, "movctb_bco_" + y_,
                                  "movctb_det_" + y_, "movctb_cab_" + y_, "mae_comprobantes",
                                  "mae_terceros", "mae_puc", "movctb_bloqueo", "tmp_cabeza"})
      root().execute("DELETE FROM " + t);
    // A test that stops before quitarFalla leaves its trigger behind, and the receipts inserted
    // further down would then fail. The names follow fallarEn: "tg_falla_" plus "movctb_det_" plus
    // "bi".
    for (const char* t : {"movctb_cab_", "movctb_det_", "movctb_bco_"})
      for (const char* cuando : {"bi", "bu"})
        root().execute(std::string("DROP TRIGGER IF EXISTS tg_falla_") + t + cuando);
    root().execute("INSERT INTO empresas (cod, rsocial) VALUES (1, 'Comercial Andina')");
    linkageEmpresa().codigo = 1;
    linkageEmpresa().nombre = "Comercial Andina";
    linkageUsuario().usuario = "jefe";
    linkageUsuario().tipo = "A";
    linkageUsuario().nit = 79555111;
    linkageFrmmovtes().clear();

    // The com_rdc, com_cng, com_cxp and com_cde flags decide which module lists a type. CG is the
    // one type with com_controla set, and its counter starts at 125. Company 2 has an RC as well,
    // so a query that forgets the company finds two.
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rdc, com_cng, com_cxp, "
        "com_cde, com_controla, com_prox, com_fe_dsop) VALUES "
        "(1, 'RC', 'Recibo de caja', 1, 0, 0, 0, 0, 1, 0),"
        "(1, 'CG', 'Consignación automática', 0, 1, 0, 0, 1, 125, 0),"
        "(1, 'CM', 'Consignación manual', 0, 1, 0, 0, 0, 1, 0),"
        "(1, 'CP', 'Cuenta por pagar', 0, 0, 1, 0, 0, 1, 0),"
        "(1, 'DS', 'Documento soporte', 0, 0, 1, 0, 0, 1, 1),"
        "(1, 'CE', 'Comprobante de egreso', 0, 0, 0, 1, 0, 1, 0),"
        "(2, 'RC', 'Recibo otra empresa', 1, 0, 0, 0, 0, 1, 0)");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_CLASE_NIT, TER_PAIS, TER_DEPTO, "
        "TER_MUNI, TER_ZP) VALUES (800100200, 'Distribuidora del Valle Sociedad Anónima', '31', "
        "'169', '76', '001', '760001'), (900300400, 'Ferretería Central', '13', '169', '76', "
        "'001', '')");
    // Cash 110505 ("1122" + "0": six significant digits), bank 111005.
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_desc, puc_ma, "
        "puc_tipo_caja, puc_tipo_banco) VALUES "
        "(1, ?, RPAD('110505', 20, '0'), 'Caja general', '1122', 'aux', 1, 0),"
        "(1, ?, RPAD('111005', 20, '0'), 'Banco de la Sabana', '1122', 'aux', 0, 1),"
        "(1, ?, RPAD('413505', 20, '0'), 'Ventas', '1122', 'aux', 0, 0)",
        {static_cast<long long>(anio_), static_cast<long long>(anio_),
         static_cast<long long>(anio_)});
    // Two receipts into cash: one in cash, one a cheque.
    recibo1_ = comprobante("rdc", "RC", "1", dia(5), 800100200);
    // The voucher row has to exist first, since its id is written into the lines and the bank row.
    pagoEnCaja(recibo1_, "300000", "EF", "", 10);
    recibo2_ = comprobante("rdc", "RC", "2", dia(6), 900300400);
    pagoEnCaja(recibo2_, "200000", "CH", "4455", 20);
  }

  // A `mes` of 0 means the fixture's month: dia(5) gives "2026-03-05" and dia(5, 4) gives
  // "2026-04-05". The day is not checked against the month.
  std::string dia(int d, int mes = 0) const {
    char t[40];
    std::snprintf(t, sizeof t, "%04d-%02d-%02d", anio_, mes ? mes : mes_, d);
    return t;
  }

  // Inserts the header alone, for company 1, and returns its id. The table comes from y_ and not
  // from `fec`, so a date of another year still lands in this year's table.
  long long comprobante(const char* origen, const char* tipo, const char* num,
                        const std::string& fec, long long ter, const char* estado = "Activo",
                        const char* creador = "jefe") {
    root().execute("INSERT INTO movctb_cab_" + y_ +
                       " (empresa, mov_origen, mov_tipo, mov_num, mov_fec, mov_ter_id, "
                       "mov_estado, crea_usuario) VALUES (1, ?, ?, ?, ?, ?, ?, ?)",
                   {origen, tipo, num, fec, ter, estado, creador});
    return static_cast<long long>(root().lastIdentity());
  }
  // Adds one line to voucher `mov` and returns the line's id. Amounts are passed as text and
  // turned into Decimal, so no binary rounding enters them.
  long long linea(long long mov, const char* tiplin, const char* cta, const char* deb,
                  const char* cre, const char* suc = "01", int fpago = 0) {
    root().execute(
        "INSERT INTO movctb_det_" + y_ +
            " (mov_id, lmov_tiplin, lmov_cta, lmov_debito, lmov_credito, lmov_suc, "
            "lmov_fpago) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {mov, tiplin, cta, Decimal::fromString(deb), Decimal::fromString(cre), suc, fpago});
    // Must be read before the same connection inserts anything else, or it would give the id of
    // the later row.
    return static_cast<long long>(root().lastIdentity());
  }
  // A receipt's revenue line and its payment line into cash with bank data.
  void pagoEnCaja(long long mov, const char* valor, const char* tipo, const char* num, int fpago) {
    // The credit here equals the debit of the payment line, so the voucher balances: 300000
    // against 413505 and 300000 into 110505.
    linea(mov, "det", "413505", "0", valor);
    // The line's id is kept because the bank row refers to both the voucher and this line.
    const long long l = linea(mov, "pag", "110505", valor, "0", "01", fpago);
    root().execute("INSERT INTO movctb_bco_" + y_ +
                       " (mov_id, lmov_id, lbco_tipo, lbco_num) VALUES (?, ?, ?, ?)",
                   {mov, l, tipo, num});
  }

  // Takes a month from 1 to 12; bloquear(3) sets blq_mar. When the row for the year is already
  // there, just that month's column changes, so several months can be locked by repeated calls.
  void bloquear(int mes) {
    root().execute(std::string("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_") +
                       kMeses[mes - 1] + ") VALUES (1, ?, 1) ON DUPLICATE KEY UPDATE blq_" +
                       kMeses[mes - 1] + " = 1",
                   {static_cast<long long>(anio_)});
  }
  // Removes the whole table's rows, whatever their company, year or month.
  void desbloquear() { root().execute("DELETE FROM movctb_bloqueo"); }

  // A user of that kind on its own database account, with rights given.
  void usuario(const std::string& id, const char* tipo, const char* suc = "") {
    signIn(id, tipo, suc);
    // The branch is also set in this session record, so code reading it from there sees the same
    // one as the sign-in.
    linkageDefaultInv().sucursal = suc;
  }

  // A trigger that fails the insert of a row matching `cuando` ("NEW.x = ...").
  void fallarEn(const char* tabla, const std::string& cuando) {
    // `tabla` is the name with its final underscore and without the year, such as "movctb_det_",
    // and `cuando` goes into the trigger as it is written. A second call for the same table needs
    // quitarFalla first, because the trigger's name would already exist.
    root().execute(std::string("CREATE TRIGGER tg_falla_") + tabla + "bi BEFORE INSERT ON " +
                   tabla + y_ + " FOR EACH ROW BEGIN IF " + cuando +
                   " THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla inyectada'; END IF; "
                   "END");
  }
  void quitarFalla(const char* tabla) {
    root().execute(std::string("DROP TRIGGER IF EXISTS tg_falla_") + tabla + "bi");
  }

  // Gives the first column of the first row, and 0 when there is no row, so a missing row and a
  // stored zero look alike.
  long long contar(const std::string& sql, std::initializer_list<data::Value> p = {}) {
    data::Recordset rs(root(), sql, p);
    return rs.eof() ? 0 : rs[0].int64();
  }
  // The type's next number.
  long long prox(const char* tipo) {
    return contar("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = ?",
                  {tipo});
  }
  // Another session's save of the type holding its counter, which it finds
  // at `esperado`, and storing a voucher with that number, for a moment from
  // now: a save started meanwhile waits for it. Joined by the caller.
  std::thread contadorTomado(const char* tipo, long long esperado) {
    // The year is copied into the thread, which therefore does not touch the fixture. `tipo` is
    // copied as a pointer, so its text must outlive the thread, as a literal does.
    std::thread otra([tipo, esperado, y = y_] {
      // A connection of its own makes this a separate database session; on the caller's connection
      // there would be nothing to wait for.
      data::Connection c(connectionText());
      data::runUnitOfWork(c, [&](data::Transaction& tx) {
        const auto n = data::nextNumber(
            tx, {"mae_comprobantes", "com_prox", "empresa = ? AND com_cod = ?"}, {1, tipo});
        EXPECT_EQ(n, esperado);
        c.execute("INSERT INTO movctb_cab_" + y +
                      " (empresa, mov_tipo, mov_num, mov_fec) VALUES (1, ?, ?, '" + y + "-01-02')",
                  {tipo, std::to_string(n)});
        // Sleeping inside the unit of work delays its commit, which is what keeps the counter
        // held.
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
      });
    });
    // Gives the thread time to take the counter before the caller goes on. Of its 800 ms hold,
    // roughly 600 ms are then left for the caller's save to run into.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Destroying a thread that is still joinable ends the program, hence the join left to the
    // caller.
    return otra;
  }

  int anio_ = 0;
  int mes_ = 0;
  // The year as text, appended to the yearly tables' names: "movctb_cab_" becomes
  // "movctb_cab_2026".
  std::string y_;
  // Ids of the two receipts' headers in movctb_cab_, for tests that open or pay them out.
  long long recibo1_ = 0;
  long long recibo2_ = 0;
};

}  // namespace teskal::treasury
