/*
 * Gives each test the same small ledger, written straight into the year tables, with a reports
 * form already open on it. The tables are made once per suite; SetUp() then empties them, fills
 * the session's linkage, loads masters and movements, fixes the date and opens the form, in that
 * order. Vouchers are chained by id: cabeza() answers the header's, linea() takes it and answers
 * the line's, and banco() takes both; documento() and pago() do likewise for sales. The amounts
 * feed the expected balances and the golden files, so changing one row can move the figures of
 * several tests.
 */
#pragma once
// The treasury reports' test base: the years 2023 and 2024 with a small
// company: cash and bank accounts of every puc_desc kind, two branches,
// receipts paid in cash and by cheque, disbursements with two cheques,
// payables, an annulled voucher of each, a credit note of a sales return,
// and a day's sales with more than twenty payment labels.
#include <string>

#include "erp/reports/informe_fixture.h"
#include "platform/forms/fixed_today.h"
#include "reporting/tesoreria/tesoreria.h"
#include "tests/support/routines.h"

namespace teskal::erp::reports::testing {

namespace fs = std::filesystem;

class TesoreriaBase : public InformeTest {
 protected:
  // Runs once, before the first SetUp(), which deletes from these year tables and so needs them to
  // exist.
  static void SetUpTestSuite() {
    InformeTest::SetUpTestSuite();
    data::Connection c;
    c.open(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2023)");
    c.execute("CALL sp_crear_tablas_anio(2024)");
  }
  void SetUp() override {
    InformeTest::SetUp();
    for (int anio : {2023, 2024})
      for (const char* t : {"movctb_det_", "movctb_cab_", "movctb_bco_", "movctb_totmes_",
                            "movinv_fpg_", "movinv_cab_"}) {
        const std::string tabla = t + std::to_string(anio);
        // The rows go before the counter: MySQL will not set AUTO_INCREMENT below the highest id
        // still stored. With both done, ids start again for each test.
        root().execute("DELETE FROM " + tabla);
        // Compared as a string_view because != between two char pointers would compare addresses,
        // not text.
        if (std::string_view(t) != "movctb_totmes_")
          root().execute("ALTER TABLE " + tabla + " AUTO_INCREMENT = 1");
      }
    simularPrograma("tkt");
    // The leading blanks are part of the value: with dv 7 the detailed cash header expects "
    // 900,123,456-7".
    linkageOtrosEmpresa().nit = "         900,123,456";
    linkageOtrosEmpresa().dv = 7;
    linkageFormatoFec().orden = "AMD";
    linkageUsuario().nombre = "Ana Administradora";
    maestros();
    movimientos();
    // The panel's default dates, and the year its account lists load, in 2024.
    forms::fixToday({2024, 1, 20});
    // Opened last, so that the form finds the fixed date and the year's accounts in place. A test
    // that signs in as another user closes it and assigns f again.
    f = abrir();
  }
  void TearDown() override {
    // Repeated here because a failed ASSERT leaves the test body before its own restore, and the
    // replaced routine would stay for the tests that follow.
    restoreRoutines({"sp_reporte_librobanco"});
    InformeTest::TearDown();
  }

  // The digits of puc_desc are level lengths and their sum is the code's length: 1+1+2+2 keeps 6
  // digits, 110505, and 11222 keeps 8, 11050501. CAJA SIN NIVELES starts with 0, so it gives no
  // code and the report prints the bare name.
  void maestros() {
    for (int anio : {2023, 2024})
      root().execute(
          "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, "
          "puc_tipo_caja, puc_tipo_banco, puc_tipo_cxc) VALUES "
          "(?, ?, RPAD('110505', 20, '0'), '11220000000000000000', 'CAJA GENERAL', 'Aux', 1, 0, "
          "0), "
          "(?, ?, RPAD('11050501', 20, '0'), '11222', 'CAJA MENOR NORTE', 'Aux', 1, 0, 0), "
          "(?, ?, RPAD('110510', 20, '0'), '01220000000000000000', 'CAJA SIN NIVELES', 'Aux', 1, "
          "0, "
          "0), "
          "(?, ?, RPAD('111005', 20, '0'), '11220000000000000000', 'BANCO ANDINO', 'Aux', 0, 1, "
          "0), "
          "(?, ?, RPAD('11100501', 20, '0'), '11222', 'BANCO DEL NORTE', 'Aux', 0, 1, 0), "
          "(?, ?, RPAD('130505', 20, '0'), '11220000000000000000', 'CLIENTES NACIONALES', 'Aux', "
          "0, "
          "0, 1), "
          "(?, ?, RPAD('130510', 20, '0'), '11220000000000000000', 'CLIENTES DEL EXTERIOR', 'Aux', "
          "0, 0, 1), "
          "(?, ?, RPAD('220505', 20, '0'), '11220000000000000000', "
          "'PROVEEDORES NACIONALES DE MERCANCIAS Y SERVICIOS', 'Aux', 0, 0, 0)",
          {kEmpresa, anio, kEmpresa, anio, kEmpresa, anio, kEmpresa, anio, kEmpresa, anio, kEmpresa,
           anio, kEmpresa, anio, kEmpresa, anio});
    // RC, CE, CP and NC each carry one flag of their own. AP has none and is the only one with
    // 'S'; FV is the only one with com_ctb 0, and its documents go to the movinv tables.
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov, com_rdc, "
        "com_cde, com_cxp, com_not) VALUES "
        "(?, 'AP', 'Apertura', 1, 'S', 0, 0, 0, 0), (?, 'RC', 'Recibo de caja', 1, 'M', 1, 0, 0, "
        "0), "
        "(?, 'CE', 'Egreso', 1, 'M', 0, 1, 0, 0), (?, 'CP', 'Cuenta por pagar', 1, 'M', 0, 0, 1, "
        "0), "
        "(?, 'NC', 'Nota crédito', 1, 'M', 0, 0, 0, 1), (?, 'FV', 'Factura', 0, 'M', 0, 0, 0, 0)",
        {kEmpresa, kEmpresa, kEmpresa, kEmpresa, kEmpresa, kEmpresa});
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (3, 'Ana Peña'), "
        "(7, 'Distribuidora de Alimentos y Bebidas del Caribe SAS'), (4567, 'Transportes Uno')");
    root().execute("DELETE FROM mae_sucursales WHERE empresa = ?", {kEmpresa});
    // One code is shorter than five characters, so the padding shows in the list's rows: "S1    -
    // Centro" beside "00002 - Norte".
    root().execute(
        "INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (?, 'S1', 'Centro'), "
        "(?, '00002', 'Norte')",
        {kEmpresa, kEmpresa});
  }

  std::string cabeza(int anio, const char* tipo, const char* num, const char* fecha,
                     std::uint64_t ter = 0, const char* estado = "Activo",
                     const char* origen = "conta", const char* usuario = "ana") {
    root().execute("INSERT INTO movctb_cab_" + std::to_string(anio) +
                       " (empresa, mov_tipo, mov_num, mov_fec, mov_estado, mov_ter_id, mov_origen, "
                       "crea_usuario) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                   {kEmpresa, tipo, num, fecha, estado, ter, origen, usuario});
    // LAST_INSERT_ID() belongs to the connection, so it is read through the same root() before
    // another insert.
    data::Recordset rs(root(), "SELECT LAST_INSERT_ID() AS id");
    return rs["id"].str();
  }
  // Filled by position, so a new field belongs at the end with a default. Amounts are text to
  // reach the decimal column without passing through a double.
  struct L {
    const char* cta;
    const char* deb;
    const char* cre;
    const char* tiplin = "det";
    const char* suc = "";
    int fpago = 0;
    const char* concepto = "Movimiento";
  };
  // The year must be the one given to cabeza(): ids restart in both years, so a wrong year could
  // hang the line on another voucher.
  std::string linea(int anio, const std::string& mov, const L& l) {
    root().execute("INSERT INTO movctb_det_" + std::to_string(anio) +
                       " (mov_id, lmov_cta, lmov_tiplin, lmov_suc, lmov_fpago, lmov_concepto, "
                       "lmov_debito, lmov_credito) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                   {mov, l.cta, l.tiplin, l.suc, l.fpago, l.concepto, data::Value::decimal(l.deb),
                    data::Value::decimal(l.cre)});
    data::Recordset rs(root(), "SELECT LAST_INSERT_ID() AS id");
    return rs["id"].str();
  }
  void banco(int anio, const std::string& mov, const std::string& lin, const char* tipo,
             const char* num, const char* fecha) {
    root().execute("INSERT INTO movctb_bco_" + std::to_string(anio) +
                       " (mov_id, lmov_id, lbco_tipo, lbco_num, lbco_fec) VALUES (?, ?, ?, ?, ?)",
                   {mov, lin, tipo, num, fecha});
  }
  std::string documento(const char* tipo, const char* num, const char* fecha, const char* suc,
                        const char* usuario, const char* estado = "Activo") {
    root().execute(
        "INSERT INTO movinv_cab_2024 (empresa, cab_tip, cab_num, cab_fec, cab_estado, cab_suc, "
        "crea_usuario) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {kEmpresa, tipo, num, fecha, estado, suc, usuario});
    data::Recordset rs(root(), "SELECT LAST_INSERT_ID() AS id");
    return rs["id"].str();
  }
  void pago(const std::string& cab, const char* fpago, const std::string& tipo, const char* valor) {
    root().execute(
        "INSERT INTO movinv_fpg_2024 (cab_id, fpg_fpago, fpg_tipo, fpg_valor) VALUES (?, ?, ?, ?)",
        {cab, fpago, tipo, data::Value::decimal(valor)});
  }

  // Cash runs 1,000 + 10.60 = 1,010.60 in January, then 100 - 30.25 - 80 leaves 1,000.35. The bank
  // runs 5,000 + 20.70 - 300 - 200 = 4,520.70. Annulled vouchers count in neither.
  void movimientos() {
    // January 2024.
    const std::string ap = cabeza(2024, "AP", "1", "2024-01-01");
    // Cash opens in S1 alone, which is why 00002 starts February at 0.00.
    linea(2024, ap, {"110505", "1000", "0", "det", "S1"});
    linea(2024, ap, {"111005", "5000", "0"});
    const std::string rc1 = cabeza(2024, "RC", "1", "2024-01-05", 3);
    linea(2024, rc1, {"130505", "0", "31.30"});
    linea(2024, rc1, {"110505", "10.60", "0", "pag", "S1", 10, "Recaudo en efectivo"});
    const std::string cheque = linea(2024, rc1, {"111005", "20.70", "0", "pag", "", 9, "Cheque"});
    // Twenty digits fill the number's width: 5 for the type, 20 and 10 for the date make the
    // book's 35-character field with no blank before the date.
    banco(2024, rc1, cheque, "CG", "12345678901234567890", "2024-01-05");
    const std::string rc2 = cabeza(2024, "RC", "2", "2024-01-10", 3, "Anulado");
    linea(2024, rc2, {"110505", "77", "0", "pag", "S1", 10});
    const std::string ce1 = cabeza(2024, "CE", "1", "2024-01-15", 7);
    linea(2024, ce1, {"220505", "500", "0"});
    // A bank line without amount or bank document, which the summary shows as sindoc 0.00.
    linea(2024, ce1, {"111005", "0", "0", "PAG"});
    banco(2024, ce1, linea(2024, ce1, {"111005", "0", "300", "pag", "", 0, "Cheque uno"}), "CH",
          "0002", "2024-01-15");
    banco(2024, ce1, linea(2024, ce1, {"111005", "0", "200", "pag", "", 0, "Cheque dos"}), "CH",
          "0003", "2024-01-16");
    const std::string ce2 = cabeza(2024, "CE", "2", "2024-01-20", 7, "Anulado");
    // If this annulled cheque counted, the summary's CH would be -599.00 instead of -500.00.
    banco(2024, ce2, linea(2024, ce2, {"111005", "0", "99", "pag"}), "CH", "0009", "2024-01-20");
    const std::string cp1 = cabeza(2024, "CP", "1", "2024-01-18", 4567);
    linea(2024, cp1, {"513505", "850", "0"});
    linea(2024, cp1, {"220505", "0", "850", "pag"});
    const std::string nc = cabeza(2024, "NC", "1", "2024-01-25", 3, "Activo", "dvc");
    linea(2024, nc, {"413505", "80", "0"});
    linea(2024, nc, {"130505", "0", "40", "CXC"});
    linea(2024, nc, {"130510", "0", "40", "CXC"});
    // February: the branch 00002's cash.
    const std::string rc3 = cabeza(2024, "RC", "3", "2024-02-12", 3, "Activo", "conta", "luis");
    linea(2024, rc3, {"110505", "100", "0", "pag", "00002", 10});
    const std::string ce3 = cabeza(2024, "CE", "3", "2024-02-14", 7);
    linea(2024, ce3, {"110505", "0", "30.25", "pag", "00002"});
    const std::string ce4 = cabeza(2024, "CE", "4", "2024-02-20", 7);
    // Takes the branch from 69.75 to -10.25, so a negative running balance is printed too.
    linea(2024, ce4, {"110505", "0", "80", "pag", "00002"});
    // December 2023.
    const std::string ce9 = cabeza(2023, "CE", "9", "2023-12-20", 7);
    // Must stay out of the 2024 book, whose opening is 5,000.00 and not 4,990.00.
    banco(2023, ce9, linea(2023, ce9, {"111005", "0", "10", "pag"}), "CH", "0001", "2023-12-20");

    // A day's sales: 21 payment labels on one invoice, two documents of one
    // type in two branches, an annulled one.
    const std::string fv1 = documento("FV", "1", "2024-01-05", "S1", "ana");
    // The zero keeps text order equal to number order: Pago02 sorts before Pago10.
    for (int i = 1; i <= 19; ++i)
      pago(fv1, "Contado", "Pago" + std::string(i < 10 ? "0" : "") + std::to_string(i), "1.00");
    pago(fv1, "Contado", "Transferencia1", "2.50");
    // Differs from the label above only in its 14th character, so a cut at 13 would make them
    // equal.
    pago(fv1, "Contado", "Transferencia2", "2.50");
    pago(fv1, "Crédito", "Cheque", "100");
    const std::string fv2 = documento("FV", "2", "2024-01-05", "00002", "luis");
    pago(fv2, "Contado", "Efectivo", "500");
    // Same label as the payment above under another fpg_fpago, so the label alone does not tell
    // them apart.
    pago(fv2, "Anticipo", "Efectivo", "50");
    const std::string fv3 = documento("FV", "3", "2024-01-05", "S1", "ana", "Anulado");
    pago(fv3, "Contado", "Efectivo", "999");
  }

  // The title is clicked first because its steps enable the controls and fill the lists; callers
  // choose the account or branch after this.
  void panel(const char* titulo, const char* desde, const char* hasta) {
    clic(*f, titulo);
    forms::headless::pickDate(*f, "DTPicker1", desde);
    forms::headless::pickDate(*f, "DTPicker2", hasta);
  }
  // The run's data file against its golden copy; answers its lines.
  std::vector<std::string> compararConDorado(const std::string& nombre) {
    // The base class must be named: this method hides the inherited one, and a path can convert to
    // std::string, so a bare call could call itself without end.
    return InformeTest::compararConDorado(fs::path(REPORTING_DIR) / "tesoreria" / "golden" /
                                          nombre);
  }
};

}  // namespace teskal::erp::reports::testing
