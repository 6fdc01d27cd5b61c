/*
 * Rebuilds a small set of books in the database before each test and opens the query form on it.
 * LedgerViewTest::SetUp fixes today's date, loads the books through the root connection and fills
 * the session records that the form reads while opening, so it must finish before abrir is called.
 * cargarLibros recreates the yearly tables and the master records, then posts each voucher through
 * comprobante, which writes a header, its lines and any document, bank or base rows. The amounts
 * are chosen figures that the form's totals depend on, so changing one line can shift several
 * balances.
 */
#pragma once
// The accounting query on a small set of books, opened by name as the main
// menu opens it, by an ordinary user on their own database account. Year 2024:
// a debit and a credit account with opening, January and March lines, a second
// cash account under the same title account, a customers' account with
// control documents, a bank account and a withholding account with base and
// percentage, and an annulled voucher that counts nowhere. Years 2023 and 2100
// have one document line each; 2019 has no tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "lookups/contract/seekform_llamada.h"
#include "platform/data/recordset.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/consulta_test.h"

namespace teskal::ledgerview {

namespace hl = forms::headless;
using namespace forms;

using teskal::testing::Busqueda;

// Filled by position in the vouchers below, so the field order matters: a line with a base but no
// document has to pass nullptr for `doc`. `base` packs the base and the percentage with one blank
// between, as in "200.00 2.500".
struct Linea {
  const char* cta;
  long long ter;
  const char* suc;
  const char* cen;
  const char* proy;
  const char* concepto;
  const char* debito;
  const char* credito;
  const char* doc = nullptr;  // "TIPO NUMERO VENCE"
  const char* base = nullptr;
};

// The books described above, written by the server's own account.
inline void comprobante(data::Connection& c, int anio, const char* tipo, const char* num,
                        const char* fecha, const std::vector<Linea>& lineas,
                        const char* estado = "Activo") {
  // The tables carry the year in their names, so `anio` must be one that sp_crear_tablas_anio has
  // been called for.
  const std::string y = std::to_string(anio);
  c.execute("INSERT INTO movctb_cab_" + y +
                " (empresa, mov_tipo, mov_num, mov_fec, mov_estado) VALUES (1, ?, ?, ?, ?)",
            {tipo, num, fecha, estado});
  // Read straight after the header's insert, since the next insert with an identity replaces the
  // value; every line and side row below needs this id.
  const long long id = static_cast<long long>(c.lastIdentity());
  int orden = 0;
  for (const Linea& l : lineas) {
    c.execute("INSERT INTO movctb_det_" + y +
                  " (mov_id, lmov_cta, lmov_ter, lmov_suc, lmov_cen, lmov_proy, "
                  "lmov_concepto, lmov_debito, lmov_credito, lmov_orden) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {id, l.cta, l.ter, l.suc, l.cen, l.proy, l.concepto, l.debito, l.credito,
               static_cast<long long>(++orden)});
    const long long linea = static_cast<long long>(c.lastIdentity());
    if (l.doc) {
      // The server splits the packed text at its blanks: "FV 1001 2024-02-09" gives type FV,
      // number 1001 and due date 2024-02-09. A blank inside the number would break the split. The
      // voucher's own date becomes the issue date.
      c.execute("INSERT INTO movctb_doc_" + y +
                    " (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_vence, ldoc_fecemi) "
                    "VALUES (?, ?, SUBSTRING_INDEX(?, ' ', 1), "
                    "SUBSTRING_INDEX(SUBSTRING_INDEX(?, ' ', 2), ' ', -1), "
                    "SUBSTRING_INDEX(?, ' ', -1), ?)",
                {id, linea, l.doc, l.doc, l.doc, fecha});
      // The bank row is copied from the document row just written, so it has to follow that
      // insert, and a bank line without `doc` gets none.
      if (std::string(l.cta) == "111005")
        c.execute("INSERT INTO movctb_bco_" + y +
                      " (mov_id, lmov_id, lbco_tipo, lbco_num, lbco_fec) "
                      "SELECT mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_vence FROM "
                      "movctb_doc_" +
                      y + " WHERE lmov_id = ?",
                  {linea});
    }
    if (l.base)
      c.execute("INSERT INTO movctb_bas_" + y +
                    " (mov_id, lmov_id, lbas_base, lbas_por) "
                    "VALUES (?, ?, SUBSTRING_INDEX(?, ' ', 1), SUBSTRING_INDEX(?, ' ', -1))",
                {id, linea, l.base, l.base});
  }
}

inline void cargarLibros(data::Connection& c) {
  // All four years are dropped, but only three are created again, so a query on 2019 meets missing
  // tables, which the form's sigue passes over in silence.
  for (int anio : {2019, 2023, 2024, 2100})
    for (const char* t : {"movctb_det_", "movctb_cab_", "movctb_doc_", "movctb_bas_", "movctb_bco_",
                          "movctb_totmes_"})
      c.execute("DROP TABLE IF EXISTS " + std::string(t) + std::to_string(anio));
  for (int anio : {2023, 2024, 2100})
    c.execute("CALL sp_crear_tablas_anio(?)", {static_cast<long long>(anio)});
  // Emptied so that rows left by an earlier run cannot clash with the inserts below or add to
  // their results.
  for (const char* t : {"mae_puc", "mae_comprobantes", "empresas", "mae_terceros"})
    c.execute(std::string("DELETE FROM ") + t);
  c.execute(
      "INSERT INTO empresas (cod, nit, dv, rsocial) VALUES (1, 900111222, 3, "
      "'FERRETERÍA ANDINA S.A.S.')");
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov) VALUES "
      "(1, 'SI', 'SALDOS INICIALES', 1, 'S'), (1, 'NC', 'NOTA CONTABLE', 1, 'M'), "
      "(1, 'FV', 'FACTURA DE VENTA', 1, 'M'), (1, 'RC', 'RECIBO DE CAJA', 1, 'M')");
  c.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (800100200, 'Distribuidora "
      "del Norte'), (900300400, 'Comercial Sur')");
  // The same chart goes in for each year that has tables. RPAD fills every code with zeros to 20
  // digits, so 1105 becomes 11050000000000000000 and stays distinct from 110505. The first SELECT
  // names the columns for the whole UNION, and the flags after `nat` follow the order of the
  // insert's list.
  for (int anio : {2023, 2024, 2100})
    c.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma, puc_nat, puc_ter, "
        "puc_suc, puc_cen, puc_proy, puc_doc, puc_bp, puc_tipo_banco) "
        "SELECT 1, ?, RPAD(c, 20, '0'), n, ma, nat, t, s, ce, p, d, b, bc FROM ("
        "SELECT '1105' c, 'CAJA' n, 'May' ma, 'Deb' nat, 0 t, 0 s, 0 ce, 0 p, 0 d, 0 b, 0 bc "
        "UNION ALL SELECT '110505', 'CAJA GENERAL', 'Aux', 'Deb', 0, 1, 1, 0, 0, 0, 0 "
        "UNION ALL SELECT '110510', 'CAJA MENOR', 'Aux', 'Deb', 0, 0, 0, 0, 0, 0, 0 "
        "UNION ALL SELECT '111005', 'BANCO DE LA SABANA', 'Aux', 'Deb', 0, 0, 0, 0, 0, 0, 1 "
        "UNION ALL SELECT '130505', 'CLIENTES NACIONALES', 'Aux', 'Deb', 1, 0, 0, 0, 1, 0, 0 "
        "UNION ALL SELECT '220505', 'PROVEEDORES NACIONALES', 'Aux', 'Cre', 1, 0, 0, 1, 0, 0, 0 "
        "UNION ALL SELECT '236540', 'RETENCION EN LA FUENTE', 'Aux', 'Cre', 1, 0, 0, 0, 0, 1, 0"
        ") x",
        {static_cast<long long>(anio)});

  comprobante(c, 2024, "SI", "1", "2024-01-01",
              {{"110505", 0, "01", "", "", "Saldo inicial caja", "1000.00", "0"},
               {"220505", 800100200, "", "", "", "Saldo inicial proveedor", "0", "1000.00"}});
  // Adds 500.00 to cash under branch 01 and cost centre A1; voucher 11 takes 200.00 out under
  // branch 02. January's net on 110505 is therefore 300.00, or 500.00 when narrowed to branch 01.
  comprobante(c, 2024, "NC", "10", "2024-01-15",
              {{"110505", 0, "01", "A1", "", "Consignación recibida", "500.00", "0"},
               {"220505", 800100200, "", "", "", "Abono a proveedor", "500.00", "0"}});
  // The withholding of 5.00 is 2.500 percent of the base of 200.00 kept with its line.
  comprobante(c, 2024, "NC", "11", "2024-01-20",
              {{"110505", 0, "02", "", "", "Pago de taxis", "0", "200.00"},
               {"220505", 900300400, "", "", "OB1", "Compra de tornillos", "0", "200.00"},
               {"236540", 900300400, "", "", "", "Retención compras", "0", "5.00", nullptr,
                "200.00 2.500"}});
  // If this voucher were counted, January's debits on 110505 would be 1499.00 instead of 500.00.
  comprobante(c, 2024, "NC", "12", "2024-01-25",
              {{"110505", 0, "01", "", "", "Anulado", "999.00", "0"}}, "Anulado");
  // The one movement on 110510, so a balance of title account 1105 differs from that of 110505 by
  // these 50.00 from February on.
  comprobante(c, 2024, "NC", "13", "2024-02-07",
              {{"110510", 0, "", "", "", "Fondo", "50.00", "0"}});
  // The cheque is the one line on 111005 and carries a document, so it also gets a bank row.
  comprobante(c, 2024, "NC", "14", "2024-03-10",
              {{"110505", 0, "01", "B2", "", "Venta de contado", "100.00", "0"},
               {"220505", 800100200, "", "", "", "Abono a proveedor", "100.00", "0"},
               {"111005", 0, "", "", "", "Cheque", "0", "100.00", "CH 4455 2024-03-10"}});
  // The customer's documents: 100.00, -40.00 and 15.50 at the end of February.
  comprobante(
      c, 2024, "FV", "1001", "2024-01-10",
      {{"130505", 900300400, "", "", "", "Factura 1001", "100.00", "0", "FV 1001 2024-02-09"}});
  // A credit with a document of its own, which leaves that document at -40.00 rather than reducing
  // invoice 1001.
  comprobante(
      c, 2024, "NC", "20", "2024-02-05",
      {{"130505", 900300400, "", "", "", "Nota crédito 7", "0", "40.00", "NC 7 2024-02-05"}});
  comprobante(
      c, 2024, "FV", "1002", "2024-02-20",
      {{"130505", 900300400, "", "", "", "Factura 1002", "30.00", "0", "FV 1002 2024-03-20"}});
  // Tied to invoice 1002 by the same type, number and due date: 30.00 - 14.50 leaves 15.50, and
  // the three documents add up to 75.50 at the end of February.
  comprobante(c, 2024, "RC", "300", "2024-02-25",
              {{"130505", 900300400, "", "", "", "Abono factura 1002", "0", "14.50",
                "FV 1002 2024-03-20"}});
  // Dated in March, so it leaves the February balances alone; at the end of March invoice 1001
  // comes to zero and the total to -24.50.
  comprobante(c, 2024, "RC", "301", "2024-03-15",
              {{"130505", 900300400, "", "", "", "Pago factura 1001", "0", "100.00",
                "FV 1001 2024-02-09"}});
  // Issued on the last day of February 2023, so it counts at that month's end only if the cut-off
  // day itself is included.
  comprobante(
      c, 2023, "FV", "900", "2023-02-28",
      {{"130505", 900300400, "", "", "", "Factura 900", "70.00", "0", "FV 900 2023-03-30"}});
  comprobante(c, 2100, "FV", "5", "2100-02-28",
              {{"130505", 900300400, "", "", "", "Factura 5", "80.00", "0", "FV 5 2100-03-30"}});
}

class LedgerViewTest : public teskal::testing::ConsultaTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // abrir takes the year box from today's date, so the form opens on 2024, the year that holds
    // most of the books.
    forms::fixToday({2024, 6, 14});
    cargarLibros(root());
    // The company must be 1, the number every voucher and master row above was written with.
    linkageEmpresa().codigo = 1;
    linkageEmpresa().nombre = "FERRETERÍA ANDINA S.A.S.";
    linkageEmpresa().texto = "NIT 900.111.222-3";
    // Any order but "DMA" makes anoPrimero return dates untouched, so a test of day-first dates
    // has to change this before it opens the form.
    linkageFormatoFec().orden = "AMD";
    usuarioComun(usuario_);
  }

  std::shared_ptr<Form> abrir() { return abrirConsulta("FRMLEDGERVIEW", "LEDGERVIEW.DLL"); }

  const std::string usuario_ = uniqueId("consctb");
};

}  // namespace teskal::ledgerview
