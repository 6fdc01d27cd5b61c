/*
 * Puts a known set of vouchers in the database and opens the reports form over it, so that a test
 * can pick a report, run it and compare the data file line by line. The year's tables are created
 * once for the suite, then emptied and refilled before each test. Vouchers go in as a header
 * followed by its lines, and the header's id ties them together. The golden copies and the amounts
 * written in the tests rest on these rows, so a changed figure, date or branch here changes what
 * several tests expect.
 */
#pragma once
// The receivables and payables reports' test base: the year 2024 with a
// small company: receivable accounts (two), a payable one, three third
// parties, invoices with their receipts and a credit note that cancels one,
// one control document under two third parties, a payable with its payment,
// an annulled receipt and a line without a control document, in two
// branches.
#include <cstring>
#include <string>

#include "erp/reports/informe_fixture.h"
#include "platform/forms/fixed_today.h"
#include "reporting/cartera/cartera.h"
#include "tests/support/routines.h"

namespace teskal::erp::reports::testing {

namespace fs = std::filesystem;

// A text right-aligned in 22, as the reports' amounts stand.
inline std::string a22(const char* m) { return std::string(22 - std::strlen(m), ' ') + m; }

class CarteraBase : public InformeTest {
 protected:
  // Runs once for the suite. The year passed here has to match the _2024 suffix of the tables that
  // the rest of the fixture writes to.
  static void SetUpTestSuite() {
    InformeTest::SetUpTestSuite();
    data::Connection c;
    c.open(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2024)");
  }
  void SetUp() override {
    InformeTest::SetUp();
    for (const char* t :
         {"movctb_doc_2024", "movctb_det_2024", "movctb_cab_2024", "movctb_totmes_2024"}) {
      root().execute(std::string("DELETE FROM ") + t);
      // DELETE leaves the counter where it was. Restarting it gives the vouchers and their lines
      // the same ids in each test, whatever ran before.
      if (std::string_view(t) == "movctb_det_2024" || std::string_view(t) == "movctb_cab_2024")
        root().execute(std::string("ALTER TABLE ") + t + " AUTO_INCREMENT = 1");
    }
    simularPrograma("tcx");
    // The header record joins the two as 900,123,456-7, with the number right-aligned in 20.
    linkageOtrosEmpresa().nit = "         900,123,456";
    linkageOtrosEmpresa().dv = 7;
    // Set again for each test, because a test may switch the order to DMA and stop before putting
    // it back.
    linkageFormatoFec().orden = "AMD";
    maestros();
    movimientos();
    forms::fixToday({2024, 3, 20});
    // Opened last, so the form starts with the rows, the session values and the fixed date already
    // in place.
    f = abrir();
  }
  void TearDown() override {
    // Tests replace a routine with one that fails. Restoring here covers a test that an ASSERT
    // ended before its own restore.
    restoreRoutines({"sp_reporte_tesauxdoc", "sp_reporte_anexos", "sp_reporte_tessaldoc"});
    InformeTest::TearDown();
  }

  void maestros() {
    // Codes are padded with zeros to 20 digits, while linea stores the short code it is given. The
    // last two columns mark an account as receivable or payable; 110505 has neither, so it serves
    // as the cash side of a receipt.
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, "
        "puc_tipo_cxc, puc_tipo_cxp) VALUES "
        "(?, 2024, RPAD('130505', 20, '0'), '11220000000000000000', 'CLIENTES NACIONALES', "
        "'Aux', 'Deb', 1, 0), "
        "(?, 2024, RPAD('130510', 20, '0'), '11220000000000000000', 'CLIENTES DEL EXTERIOR', "
        "'Aux', 'Deb', 1, 0), "
        "(?, 2024, RPAD('220505', 20, '0'), '11220000000000000000', 'PROVEEDORES NACIONALES', "
        "'Aux', 'Cre', 0, 1), "
        "(?, 2024, RPAD('110505', 20, '0'), '11220000000000000000', 'CAJA GENERAL', 'Aux', 'Deb', "
        "0, 0)",
        {kEmpresa, kEmpresa, kEmpresa, kEmpresa});
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov) VALUES "
        "(?, 'FV', 'Factura', 1, 'M'), (?, 'RC', 'Recibo de caja', 1, 'M'), "
        "(?, 'NC', 'Nota crédito', 1, 'M'), (?, 'CP', 'Cuenta por pagar', 1, 'M'), "
        "(?, 'CE', 'Egreso', 1, 'M'), (?, 'AJ', 'Ajuste', 1, 'M')",
        {kEmpresa, kEmpresa, kEmpresa, kEmpresa, kEmpresa, kEmpresa});
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (3, 'Ana Peña'), "
        "(7, 'Distribuidora del Caribe SAS'), (4567, 'Transportes Uno')");
    root().execute("DELETE FROM mae_sucursales WHERE empresa = ?", {kEmpresa});
    root().execute(
        "INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (?, 'S1', 'Centro'), "
        "(?, '00002', 'Norte')",
        {kEmpresa, kEmpresa});
  }

  // Inserts a voucher header and returns its id as text, for linea to attach lines to.
  std::string cabeza(const char* tipo, const char* num, const char* fecha, std::uint64_t ter,
                     const char* estado = "Activo") {
    root().execute(
        "INSERT INTO movctb_cab_2024 (empresa, mov_tipo, mov_num, mov_fec, mov_estado, "
        "mov_ter_id) VALUES (?, ?, ?, ?, ?, ?)",
        {kEmpresa, tipo, num, fecha, estado, ter});
    // LAST_INSERT_ID() answers for the latest insert of its connection, so it is read before
    // anything else is inserted.
    data::Recordset rs(root(), "SELECT LAST_INSERT_ID() AS id");
    return rs["id"].str();
  }
  // Filled by position, so the order of the fields matters. Amounts are decimal text, and a null
  // due date means none.
  struct L {
    const char* cta;
    std::uint64_t ter;
    const char* deb;
    const char* cre;
    const char* tdoc = "";  // no control document when blank
    const char* ndoc = "";
    const char* concepto = "Movimiento";
    const char* vence = nullptr;
    const char* suc = "";
  };
  void linea(const std::string& mov, const L& l) {
    root().execute(
        "INSERT INTO movctb_det_2024 (mov_id, lmov_cta, lmov_ter, lmov_suc, lmov_concepto, "
        "lmov_debito, lmov_credito) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {mov, l.cta, l.ter, l.suc, l.concepto, data::Value::decimal(l.deb),
         data::Value::decimal(l.cre)});
    // Without a type no document row is written, and the number and due date are ignored.
    // LAST_INSERT_ID() is the line just inserted, so no other insert may come between. The issue
    // date is the voucher's own: the receipt against FV 1 carries 2024-02-05, not the invoice's
    // 2024-01-10.
    if (*l.tdoc)
      root().execute(
          "INSERT INTO movctb_doc_2024 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_vence, "
          "ldoc_fecemi) SELECT ?, LAST_INSERT_ID(), ?, ?, ?, mov_fec FROM movctb_cab_2024 "
          "WHERE id = ?",
          {mov, l.tdoc, l.ndoc, l.vence ? data::Value(l.vence) : data::Value(), mov});
  }

  // At the end of February third party 3 owes 1000 - 400 on FV 1, 500 on FV 3 and 5 without a
  // document, 1,105.00 in all. Third party 7 adds 10, for 1,115.00, and the payable stands at 850
  // - 300 = 550.00.
  void movimientos() {
    const std::string fv1 = cabeza("FV", "1", "2024-01-10", 3);
    linea(fv1, {"130505", 3, "1000", "0", "FV", "1", "Factura uno", "2024-02-09", "S1"});
    linea(fv1, {"413505", 3, "0", "1000"});
    const std::string rc1 = cabeza("RC", "1", "2024-02-05", 3);
    linea(rc1, {"130505", 3, "0", "400", "FV", "1", "Abono factura uno", nullptr, "S1"});
    linea(rc1, {"110505", 3, "400", "0"});
    // The same document under another third party.
    const std::string aj1 = cabeza("AJ", "1", "2024-02-06", 7);
    linea(aj1, {"130505", 7, "10", "0", "FV", "1", "Ajuste documento ajeno", nullptr, "00002"});
    const std::string fv2 = cabeza("FV", "2", "2024-01-15", 7);
    linea(fv2, {"130505", 7, "1234.50", "0", "FV", "2", "Factura dos", "2024-02-14", "00002"});
    const std::string nc1 = cabeza("NC", "1", "2024-02-10", 7);
    // Cancels FV 2 by document but not by branch, since the invoice is in 00002 and this note in
    // S1.
    linea(nc1, {"130505", 7, "0", "1234.50", "FV", "2", "Nota a la factura dos", nullptr, "S1"});
    // Another account of the same third party.
    const std::string fv3 = cabeza("FV", "3", "2024-02-20", 3);
    linea(fv3, {"130510", 3, "500", "0", "FV", "3", "Factura de exportación", "2024-03-21", "S1"});
    // A line without a control document, an annulled receipt.
    const std::string aj2 = cabeza("AJ", "2", "2024-02-21", 3);
    linea(aj2, {"130505", 3, "5", "0", "", "", "Ajuste sin documento", nullptr, "S1"});
    const std::string rc2 = cabeza("RC", "2", "2024-02-22", 3, "Anulado");
    linea(rc2, {"130505", 3, "0", "999", "FV", "1", "Anulado", nullptr, "S1"});
    // A payable and its payment.
    const std::string cp1 = cabeza("CP", "1", "2024-01-20", 4567);
    linea(cp1, {"220505", 4567, "0", "850", "CP", "1", "Fletes de enero", "2024-01-30"});
    const std::string ce1 = cabeza("CE", "1", "2024-02-01", 4567);
    linea(ce1, {"220505", 4567, "300", "0", "CP", "1", "Pago parcial"});
  }

  // Sets the two dates alone; accounts, third parties and number are for the test to type.
  void panel(const char* titulo, const char* desde, const char* hasta) {
    clic(*f, titulo);
    forms::headless::pickDate(*f, "DTPicker1", desde);
    forms::headless::pickDate(*f, "DTPicker2", hasta);
  }
  std::vector<std::string> compararConDorado(const std::string& nombre) {
    // The qualifier is needed: this method hides the base's, and where a path converts to
    // std::string the plain name would call itself.
    return InformeTest::compararConDorado(fs::path(REPORTING_DIR) / "cartera" / "golden" / nombre);
  }
};

// The lines of a data file that start with a section.
inline std::vector<std::string> seccion(const std::vector<std::string>& l, std::string_view s) {
  std::vector<std::string> r;
  for (const std::string& x : l)
    if (x.rfind(s, 0) == 0) r.push_back(x);
  return r;
}

}  // namespace teskal::erp::reports::testing
