#pragma once
// The treasury reports' tests, on the invoicing reports' company 7 and its
// registers CAJA01 and CAJA02 (ventas_facturacion_fixture.h, whose eleven
// third parties of 14 digits, nitPrueba(1) to (11), they reuse).
//   Day bases: CAJA01 100,000 on 5 March 2024 and 80,000 on 6 March; CAJA02
//     50,000 on 5 March; none on 7 March.
//   Sales (cajaDia): CAJA01 FP 1 on 5 March (2,000 cash, 1,430 card), FE 2
//     on 6 March on credit (1,500); CAJA02 FP 9 on 5 March (525 cash); the
//     sales return NC 4 on 5 March (credit note, 1,000 off the receivable).
//   Cash receipts (recibos): RC 1 on 5 March from the first third party
//     (500 cash, 300.50 card), RC 2 annulled the same day (200 cash), RC 3 on
//     6 March from the second (1,234.56 by cheque); RX 7 an income voucher
//     that is no receipt.
//   Portfolio at 30 June 2024 (cartera): receivable documents FV 100 to 108
//     of the first third party due 0, 30, 31, 60, 61, 90, 91, 120 and 121
//     days before the cut-off (100.00 each plus the days), FV 109 of the
//     second not due yet (5 days ahead), FV 110 of the second paid in full,
//     FV 111 of the third with branch S01, centre C1, project P1, zone Z2 and
//     the seller of sales header FV 111; payables CP 200 to the first (1,000
//     less 400 paid), CP 201 an advance to the second (-250), CP 202 of the
//     first on a second branch; a payment after the cut-off.
//   Link kinds: "Cliente Mayorista" (901) of the first and second, "Proveedor
//     Local" (902) of the first; the seller nitPrueba(12) a "Vendedor".
#include <string>
#include <vector>

#include "platform/records/cp1252.h"
#include "pos/reportes/ventas/ventas_facturacion_fixture.h"

namespace teskal::pos::reportes::testing {

class TesoreriaPosTest : public FacturacionPosTest {
 protected:
  void SetUp() override {
    FacturacionPosTest::SetUp();
    auto& r = root();
    for (const char* t : {"movpos_base", "mae_sucursales", "mae_centros", "mae_proyectos"})
      r.execute(std::string("DELETE FROM ") + t + " WHERE empresa = 7");
    r.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rdc) VALUES "
        "(7, 'RC', 'Recibo de caja', 1), (7, 'RX', 'Otro ingreso', 0), "
        "(7, 'CP', 'Cuenta por pagar', 0), (7, 'CE', 'Comprobante de egreso', 0), "
        "(7, 'FV', 'Factura de venta', 0)");
    r.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_tipo_cxc, puc_tipo_cxp) "
        "VALUES (7, 2024, '13050500000000000000', 'Clientes nacionales', 1, 0), "
        "(7, 2024, '13051000000000000000', 'Clientes del exterior', 1, 0), "
        "(7, 2024, '22050500000000000000', 'Proveedores nacionales', 0, 1), "
        "(7, 2023, '13050500000000000000', 'Clientes nacionales', 1, 0)");
    r.execute(
        "INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (7, 'S01', 'Principal'), "
        "(7, 'S02', 'Norte')");
    r.execute("INSERT INTO mae_centros (empresa, cod, nombre) VALUES (7, 'C1', 'Ventas')");
    r.execute("INSERT INTO mae_proyectos (empresa, cod, nombre) VALUES (7, 'P1', 'Expansión')");
    r.execute(
        "INSERT IGNORE INTO ref_tervinculos (vinc_id, vinc_nombre) VALUES "
        "(901, 'Cliente Mayorista'), (902, 'Proveedor Local')");
    r.execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (?, 'VENDEDORA UNO DEL SUR') ON "
        "DUPLICATE KEY UPDATE TER_NOMBRE = VALUES(TER_NOMBRE)",
        {data::Value::decimal(nitPrueba(12).c_str())});
    r.execute("DELETE FROM tervinculo WHERE tvinc_vincid IN (901, 902)");
    r.execute("DELETE FROM tervinculo WHERE tvinc_terid = ?",
              {data::Value::decimal(nitPrueba(12).c_str())});
    for (auto [n, k] : {std::pair{1, 901}, {2, 901}, {1, 902}, {12, 5}})
      r.execute("INSERT INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (?, ?)",
                {data::Value::decimal(nitPrueba(n).c_str()), k});
  }

  // An accounting voucher of the company; its id.
  std::string voucher(const char* tipo, const char* num, const char* fecha, int tercero = 0,
                      const char* estado = "Activo", const char* origen = "conta") {
    const std::string anio = std::string(fecha).substr(0, 4);
    root().execute("INSERT INTO movctb_cab_" + anio +
                       " (empresa, mov_origen, mov_tipo, mov_num, mov_fec, mov_estado, mov_ter_id) "
                       "VALUES (7, ?, ?, ?, ?, ?, ?)",
                   {origen, tipo, num, fecha, estado,
                    data::Value::decimal(tercero ? nitPrueba(tercero).c_str() : "0")});
    data::Recordset rs(root(), "SELECT LAST_INSERT_ID() AS id");
    anioCtb_ = anio;
    return rs["id"].str();
  }
  struct LineaTes {
    const char* cta;
    int tercero;
    const char* debito;
    const char* credito;
    const char* tiplin = "";
    int fpago = 0;
    const char* suc = "";
    const char* cen = "";
    const char* proy = "";
  };
  // A line of the voucher last made; its id.
  std::string linea(const std::string& mov, const LineaTes& l) {
    root().execute(
        "INSERT INTO movctb_det_" + anioCtb_ +
            " (mov_id, lmov_cta, lmov_ter, lmov_tiplin, lmov_fpago, lmov_debito, lmov_credito, "
            "lmov_suc, lmov_cen, lmov_proy) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {mov, l.cta, data::Value::decimal(l.tercero ? nitPrueba(l.tercero).c_str() : "0"), l.tiplin,
         l.fpago, data::Value::decimal(l.debito), data::Value::decimal(l.credito), l.suc, l.cen,
         l.proy});
    data::Recordset rs(root(), "SELECT LAST_INSERT_ID() AS id");
    return rs["id"].str();
  }
  // The control document of a line.
  void documentoCtl(const std::string& mov, const std::string& lmov, const char* tipdoc,
                    const char* num, const std::string& vence, const std::string& emision) {
    root().execute("INSERT INTO movctb_doc_" + anioCtb_ +
                       " (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_vence, ldoc_fecemi) "
                       "VALUES (?, ?, ?, ?, ?, ?)",
                   {mov, lmov, tipdoc, num, vence, emision});
  }
  // A day `dias` before the cut-off of 30 June 2024 (after it when negative).
  static std::string antesDelCorte(int dias) {
    data::Connection c(connectionText());
    data::Recordset rs(c,
                       "SELECT DATE_FORMAT(DATE_SUB('2024-06-30', INTERVAL ? DAY), '%Y-%m-%d') "
                       "AS d",
                       {dias});
    return rs["d"].str();
  }
  // A document on an account: one voucher, one line with its control document.
  void documentoCartera(const char* tipo, const char* num, const std::string& fecha,
                        const LineaTes& l, const std::string& vence) {
    const std::string mov = voucher(tipo, num, fecha.c_str(), l.tercero);
    documentoCtl(mov, linea(mov, l), tipo, num, vence, fecha);
  }

  void cajaDia() {
    root().execute(
        "INSERT INTO movpos_base (empresa, caja, base_fecha, base_valor) VALUES "
        "(7, 'CAJA01', '2024-03-05', 100000), (7, 'CAJA01', '2024-03-06', 80000), "
        "(7, 'CAJA02', '2024-03-05', 50000)");
    std::string c = venta("CAJA01", "FP", "1", "2024-03-05");
    pagoCon(c, "Contado", "Efectivo", "2000.00");
    pagoCon(c, "Contado", "T. Crédito", "1430.00");
    c = venta("CAJA01", "FE", "2", "2024-03-06");
    pagoCon(c, "Crédito", "Crédito", "1500.00");
    c = venta("CAJA02", "FP", "9", "2024-03-05");
    pagoCon(c, "Contado", "Efectivo", "525.00");
    // The return's credit note: its receivable line, and one on cash.
    const std::string nc = voucher("NC", "4", "2024-03-05", 1, "Activo", "dvc");
    linea(nc, {"130505", 1, "0", "1000.00", "CXC"});
    linea(nc, {"413505", 1, "1000.00", "0", "ST"});
  }

  void recibos() {
    std::string rc = voucher("RC", "1", "2024-03-05", 1);
    linea(rc, {"110505", 0, "500.00", "0", "PAG", 10});
    linea(rc, {"111005", 0, "300.50", "0", "PAG", 48});
    linea(rc, {"130505", 1, "0", "800.50", "CXC"});
    rc = voucher("RC", "2", "2024-03-05", 1, "Anulado");
    linea(rc, {"110505", 0, "200.00", "0", "PAG", 10});
    rc = voucher("RC", "3", "2024-03-06", 2);
    linea(rc, {"111005", 0, "1234.56", "0", "PAG", 20});
    rc = voucher("RX", "7", "2024-03-06", 2);
    linea(rc, {"110505", 0, "999.00", "0", "PAG", 10});
  }

  void cartera() {
    const int edades[] = {0, 30, 31, 60, 61, 90, 91, 120, 121};
    for (int i = 0; i < 9; ++i) {
      const std::string num = std::to_string(100 + i);
      const std::string valor = std::to_string(100 + edades[i]) + ".00";
      documentoCartera("FV", num.c_str(), antesDelCorte(edades[i] + 30),
                       {"130505", 1, valor.c_str(), "0"}, antesDelCorte(edades[i]));
    }
    documentoCartera("FV", "109", antesDelCorte(25), {"130510", 2, "50.00", "0"},
                     antesDelCorte(-5));
    // FV 110 paid in full by a receipt.
    documentoCartera("FV", "110", antesDelCorte(40), {"130505", 2, "70.00", "0"},
                     antesDelCorte(10));
    std::string mov = voucher("RC", "30", antesDelCorte(5).c_str(), 2);
    documentoCtl(mov, linea(mov, {"130505", 2, "0", "70.00"}), "FV", "110", antesDelCorte(10),
                 antesDelCorte(40));
    // FV 111 of the third, from a sales header with its dimensions.
    const std::string cab = venta("CAJA01", "FV", "111", antesDelCorte(15).c_str());
    root().execute(
        "UPDATE movinv_cab_2024 SET cab_suc = 'S01', cab_cen = 'C1', cab_proy = 'P1', "
        "cab_zon = 'Z2', cab_ven = ? WHERE cab_id = ?",
        {data::Value::decimal(nitPrueba(12).c_str()), cab});
    documentoCartera("FV", "111", antesDelCorte(15), {"130505", 3, "333.33", "0"},
                     antesDelCorte(-15));
    // Payables: CP 200 partly paid, CP 201 an advance, CP 202 on branch S02;
    // the payment of CP 200 after the cut-off does not count.
    documentoCartera("CP", "200", antesDelCorte(45), {"220505", 1, "0", "1000.00"},
                     antesDelCorte(15));
    mov = voucher("CE", "50", antesDelCorte(3).c_str(), 1);
    documentoCtl(mov, linea(mov, {"220505", 1, "400.00", "0"}), "CP", "200", antesDelCorte(15),
                 antesDelCorte(45));
    mov = voucher("CE", "51", "2024-07-02", 1);
    documentoCtl(mov, linea(mov, {"220505", 1, "600.00", "0"}), "CP", "200", "2024-06-15",
                 "2024-05-16");
    documentoCartera("CE", "201", antesDelCorte(10), {"220505", 2, "250.00", "0"},
                     antesDelCorte(10));
    documentoCartera("CP", "202", antesDelCorte(70), {"220505", 1, "0", "90.00", "", 0, "S02"},
                     antesDelCorte(65));
  }

  std::string anioCtb_ = "2024";

  // A golden file in the library's folder of its report: the receivables'
  // and payables' (TESCX...) in cartera, the cash reports' in tesoreria.
  static std::filesystem::path doradoTes(const std::string& dorado) {
    const char* familia = dorado.rfind("tescx", 0) == 0 ? "cartera" : "tesoreria";
    return std::filesystem::path(REPORTING_DIR) / familia / "golden" / dorado;
  }

  // The data file the report program was started on, its lines in UTF-8
  // without their trailing blanks, checked against its golden file of this
  // family when one is named; the file and the call removed for the next run.
  std::vector<std::string> lineasTes(const char* dorado = nullptr) {
    generar();
    const std::filesystem::path kwd = impresiones_.llamada();
    EXPECT_FALSE(kwd.empty()) << (h.messages.empty() ? "" : h.messages.back().text);
    if (kwd.empty()) return {};
    const std::string bytes = leer(kwd);
    if (dorado) {
      const auto ruta = doradoTes(dorado);
      if (getenv("TESKAL_GOLDEN_WRITE"))
        std::filesystem::copy_file(kwd, ruta, std::filesystem::copy_options::overwrite_existing);
      EXPECT_EQ(bytes, leer(ruta)) << dorado;
    }
    std::filesystem::remove(kwd);
    std::filesystem::remove(impresiones_.carpeta() / "llamada");
    std::vector<std::string> l;
    std::stringstream s(bytes);
    for (std::string x; std::getline(s, x);) {
      if (!x.empty() && x.back() == '\r') x.pop_back();
      std::string u = records::decode1252(x);
      while (!u.empty() && u.back() == ' ') u.pop_back();
      l.push_back(u);
    }
    return l;
  }
};

}  // namespace teskal::pos::reportes::testing
