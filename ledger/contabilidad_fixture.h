/*
 * SetUp brings the database and the shared session records to the same state before each test: it
 * empties the ledger tables, signs in user "jefe" at company 1 and posts two balanced vouchers.
 * The helpers write through root() and add the year held in y_ to the names of the yearly tables.
 * The ids chain them: comprobante returns the voucher id that linea needs, and detalles takes both
 * the voucher's and the line's.
 */
#pragma once
// A small accounting company for the ledger's tests: company 1 with a chart
// of this year (levels 1, 2, 4 and 6), two voucher types and two vouchers of
// March, and helpers to post more, lock months and inject failures.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/session_test.h"

namespace teskal::ledger {

// Endings of the lock table's month columns, "ene" for blq_ene, indexed by month minus 1.
inline const char* const kMesesBloqueo[] = {"ene", "feb", "mar", "abr", "may", "jun",
                                            "jul", "ago", "sep", "oct", "nov", "dic"};

class ContabilidadTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // Must come before the table names below and any helper call, which build their names from it.
    y_ = std::to_string(anio_);
    tablasDelAnio(anio_);
    // Documents, bases, bank rows and lines go before the voucher heads, so no row points to a
    // voucher already removed.
    for (const std::string& t : std::vector<std::string>{
             "movctb_doc_" + y_, "movctb_bas_" + y_, "movctb_bco_" + y_, "movctb_det_" + y_,
             "movctb_cab_" + y_, "movctb_totmes_" + y_, "mae_comprobantes", "mae_puc",
             "movctb_bloqueo", "movctb_cab_fiscal", "tmp_cabeza"})
      root().execute("DELETE FROM " + t);
    for (const char* t : {"movctb_cab_", "movctb_det_", "movctb_bco_"})
      root().execute(std::string("DROP TRIGGER IF EXISTS tg_falla_") + t + "bi");
    root().execute(
        "INSERT INTO empresas (cod, rsocial, tipo_ctb, emp_pcga) VALUES "
        "(1, 'Comercial Andina', 'PCGA', 0), (2, 'Comercial Andina NIIF', 'NIIF', 1)");
    // Code under test reads its company and user from these shared records, so they must agree
    // with the rows inserted here.
    linkageEmpresa().codigo = 1;
    linkageEmpresa().nombre = "Comercial Andina";
    linkageEmpresa().tipo_ctb = "PCGA";
    linkageUsuario().usuario = "jefe";
    linkageUsuario().tipo = "A";
    linkageFrmmovcap().clear();
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_fac, com_controla, "
        "com_prox, com_sync_niif) VALUES "
        "(1, 'NC', 'Nota contable', 1, 0, 0, 1, 1), (1, 'FV', 'Factura de venta', 0, 1, 1, 1, 1),"
        "(1, 'CI', 'Cierre interno', 1, 0, 0, 1, 0), (1, 'EA', 'Entrada de almacén', 0, 0, 1, 1, "
        "1),"
        "(2, 'NC', 'Nota contable', 1, 0, 0, 1, 1)");
    // Only company 1 gets a chart; a test that posts in company 2 has to call cuentas(2) itself.
    cuentas(1);
    // Each voucher has a debit on cash and an equal credit on revenue, 1000.00 here and 250.50
    // below, so both balance.
    nc1_ = comprobante(1, "conta", "NC", "1", dia(5));
    linea(nc1_, "110505", "1000.00", "0");
    linea(nc1_, "413505", "0", "1000.00");
    fv1_ = comprobante(1, "ven", "FV", "7", dia(6));
    linea(fv1_, "110505", "250.50", "0");
    linea(fv1_, "413505", "0", "250.50");
  }

  // Cash 110505 and revenue 413505 under their groups, of the company's chart.
  void cuentas(long long empresa, const char* prefijo = "") {
    struct C {
      const char* cod;
      const char* desc;
      const char* nombre;
      const char* ma;
      const char* nat;
    };
    // Codes are filled with zeros to 20 places, so "1105" is followed by sixteen of them. The
    // digits of `desc` add up to the length of the code without prefix: 1122 for the six digits of
    // 110505. A prefix goes before the code and takes up some of the filling. Only the six-digit
    // accounts are "Aux".
    for (const C& c :
         {C{"1", "1", "Activo", "May", "Deb"}, C{"11", "11", "Disponible", "May", "Deb"},
          C{"1105", "112", "Caja", "May", "Deb"}, C{"110505", "1122", "Caja general", "Aux", "Deb"},
          C{"4", "1", "Ingresos", "May", "Cre"}, C{"41", "11", "Operacionales", "May", "Cre"},
          C{"4135", "112", "Comercio", "May", "Cre"}, C{"413505", "1122", "Ventas", "Aux", "Cre"}})
      root().execute(
          "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, "
          "puc_ctbnalniif) VALUES (?, ?, RPAD(?, 20, '0'), RPAD(?, 20, '0'), ?, ?, ?, '')",
          {empresa, static_cast<long long>(anio_), std::string(prefijo) + c.cod, c.desc, c.nombre,
           c.ma, c.nat});
  }

  std::string dia(int d, int mes = 3) const {
    // Three int values at their longest, two hyphens and the end mark need 36 characters, so 40
    // holds any argument. dia(5) gives "2026-03-05".
    char t[40];
    std::snprintf(t, sizeof t, "%04d-%02d-%02d", anio_, mes, d);
    return t;
  }
  std::string diaTexto(int d, int mes = 3) const {
    std::string t = dia(d, mes);
    // Positions 4 and 7 are the hyphens as long as the year has four digits: "2026-03-05" becomes
    // "2026/03/05".
    t[4] = t[7] = '/';
    return t;
  }

  long long comprobante(long long empresa, const char* origen, const char* tipo, const char* num,
                        const std::string& fec, const char* estado = "Activo", int sync = 0) {
    root().execute("INSERT INTO movctb_cab_" + y_ +
                       " (empresa, mov_origen, mov_tipo, mov_num, mov_fec, mov_estado, mov_sync, "
                       "crea_usuario) VALUES (?, ?, ?, ?, ?, ?, ?, 'jefe')",
                   {empresa, origen, tipo, num, fec, estado, static_cast<long long>(sync)});
    // The identity belongs to the insert just made on this connection, so no other insert may come
    // between the two.
    return static_cast<long long>(root().lastIdentity());
  }
  long long linea(long long mov, const char* cta, const char* deb, const char* cre) {
    // Amounts come as text and become Decimal, so 250.50 is exact. Debits and credits are not
    // compared, which lets a test post a voucher out of balance.
    root().execute("INSERT INTO movctb_det_" + y_ +
                       " (mov_id, lmov_cta, lmov_debito, lmov_credito) VALUES (?, ?, ?, ?)",
                   {mov, cta, Decimal::fromString(deb), Decimal::fromString(cre)});
    return static_cast<long long>(root().lastIdentity());
  }
  // A document, a base and a bank row on a line.
  void detalles(long long mov, long long lmov) {
    for (const char* t : {"doc", "bas", "bco"})
      root().execute(
          "INSERT INTO movctb_" + std::string(t) + "_" + y_ + " (mov_id, lmov_id) VALUES (?, ?)",
          {mov, lmov});
  }

  void bloquear(long long empresa, int mes) {
    // `mes` must be 1 to 12, as it indexes the month names: 3 sets blq_mar. When the insert meets
    // an existing row, only that month's column is set and earlier locks stay.
    root().execute(std::string("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_") +
                       kMesesBloqueo[mes - 1] + ") VALUES (?, ?, 1) ON DUPLICATE KEY UPDATE blq_" +
                       kMesesBloqueo[mes - 1] + " = 1",
                   {empresa, static_cast<long long>(anio_)});
  }

  // A trigger that fails a delete or update of the year's table `tabla`.
  void fallarEn(const char* tabla, const char* evento) {
    // "movctb_det_" gives the trigger tg_falla_movctb_det_bi on movctb_det_2026. The trigger's
    // name has no year and no event, so a second one for the same table would clash.
    root().execute(std::string("CREATE TRIGGER tg_falla_") + tabla + "bi BEFORE " + evento +
                   " ON " + tabla + y_ +
                   " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla inyectada'");
  }

  long long contar(const std::string& sql, std::initializer_list<data::Value> p = {}) {
    data::Recordset rs(root(), sql, p);
    // Reads the first column of the first row; no row and a null both count as 0, so a test cannot
    // tell them apart here.
    return rs.eof() || rs[0].isNull() ? 0 : rs[0].int64();
  }
  Decimal suma(const std::string& sql, std::initializer_list<data::Value> p = {}) {
    data::Recordset rs(root(), sql, p);
    // A SUM over no rows is null in SQL, and comes back as zero.
    return rs.eof() || rs[0].isNull() ? Decimal() : rs[0].decimal();
  }

  // A fixed year, so the dates and table names do not depend on the day the tests run.
  int anio_ = 2026;
  std::string y_;
  long long nc1_ = 0;
  long long fv1_ = 0;
};

}  // namespace teskal::ledger
