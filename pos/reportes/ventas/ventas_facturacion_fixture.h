#pragma once
// The invoicing reports' tests, on the fiscal report's company 7 and its
// register CAJA01: two invoicing types FP and FE and the credit note NC;
// families BEB (groups GAS with subgroup LAT, JUG) and ASE (group GAS again);
// eleven third parties of 14 digits, the most the master takes
// (10000000000001 to ...11). The
// sales (March 2024): FP 1 to the first third party (soda and juice; cash and
// card), FE 2 to the second (soap; on credit), FP 3 to the third without
// payment rows, NC 4 returning one soda, FP 5 voided; and FP 6 on 30 December
// 2023. Each active invoice posts its accounting voucher (ST, IV, CXC).
#include <string>
#include <vector>

#include "pos/reportes/ventas/ventas_fiscal_fixture.h"

namespace teskal::pos::reportes::testing {

inline std::string nitPrueba(int n) {
  const std::string s = std::to_string(n);
  return "1" + std::string(13 - s.size(), '0') + s;
}

class FacturacionPosTest : public FiscalPosTest {
 protected:
  void SetUp() override {
    FiscalPosTest::SetUp();
    auto& r = root();
    for (const char* anio : {"2023", "2024"})
      for (const char* t : {"movctb_det_", "movctb_cab_"})
        r.execute(std::string("DELETE FROM ") + t + anio);
    for (const char* t : {"mae_prod_gru", "mae_prod_sub", "mae_zonas", "mae_bodegas", "mae_puc"})
      r.execute(std::string("DELETE FROM ") + t + " WHERE empresa = 7");
    r.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_not) VALUES "
        "(7, 'FE', 'Factura electrónica', 1, 0), (7, 'NC', 'Nota crédito', 0, 1)");
    r.execute(
        "INSERT INTO mae_prod_gru (empresa, cod, nombre) VALUES (7, 'GAS', 'Gaseosas'), "
        "(7, 'JUG', 'Jugos')");
    r.execute("INSERT INTO mae_prod_sub (empresa, cod, nombre) VALUES (7, 'LAT', 'Latas')");
    r.execute(
        "UPDATE mae_productos SET art_gru = 'GAS', art_sub = 'LAT' WHERE empresa = 7 AND "
        "art_codigo IN ('P4', 'P3')");
    r.execute("UPDATE mae_productos SET art_gru = 'JUG' WHERE empresa = 7 AND art_codigo = 'P2'");
    r.execute(
        "INSERT INTO mae_zonas (empresa, cod, nombre) VALUES (7, 'Z1', 'Norte'), "
        "(7, 'Z2', 'Sur')");
    r.execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (7, 3, 'Principal'), "
        "(7, 7, 'Trastienda'), (7, 12, 'Averías')");
    r.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom) VALUES "
        "(7, 2024, '11050500000000000000', 'Caja general')");
    for (int n = 1; n <= 11; ++n)
      r.execute(
          "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (?, ?) ON DUPLICATE KEY "
          "UPDATE TER_NOMBRE = VALUES(TER_NOMBRE)",
          {data::Value::decimal(nitPrueba(n).c_str()), "CLIENTE " + std::to_string(n)});
  }

  // A document of the register to a third party, with its voucher's lines.
  std::string documento(const char* tipo, const char* num, const char* fecha, int tercero,
                        const char* estado = "Activo") {
    const std::string cab = venta("CAJA01", tipo, num, fecha, estado);
    root().execute("UPDATE movinv_cab_" + anio_ +
                       " SET cab_nit = ?, cab_hor = '09:05:00', cab_zon = 'Z1' WHERE cab_id = ?",
                   {data::Value::decimal(nitPrueba(tercero).c_str()), cab});
    return cab;
  }
  void comprobante(const char* tipo, const char* num, const char* fecha, int tercero,
                   const char* subtotal, const char* iva) {
    root().execute("INSERT INTO movctb_cab_" + anio_ +
                       " (empresa, mov_tipo, mov_num, mov_fec) VALUES (7, ?, ?, ?)",
                   {tipo, num, fecha});
    data::Recordset rs(root(), "SELECT LAST_INSERT_ID() AS id");
    const std::string id = rs["id"].str();
    const Decimal st = Decimal::fromString(subtotal), iv = Decimal::fromString(iva);
    struct L {
      const char* tiplin;
      Decimal debito, credito;
    };
    for (const L& l : {L{"ST", {}, st}, L{"IV", {}, iv}, L{"CXC", st + iv, {}}})
      root().execute(
          "INSERT INTO movctb_det_" + anio_ +
              " (mov_id, lmov_cta, lmov_ter, lmov_tiplin, lmov_debito, lmov_credito) "
              "VALUES (?, '413505', ?, ?, ?, ?)",
          {id, data::Value::decimal(nitPrueba(tercero).c_str()), l.tiplin, l.debito, l.credito});
  }
  // A line with its cost (det_total, negative as the stock leaves).
  void lineaCosto(const std::string& cab, const char* cod, const char* cantidad, const char* costo,
                  const char* total, const char* poriva = "19", int inciva = 0) {
    linea(cab, cod, cantidad, poriva, inciva, total);
    root().execute("UPDATE movinv_det_" + anio_ +
                       " SET det_total = ? WHERE cab_id = ? ORDER BY det_id DESC LIMIT 1",
                   {data::Value::decimal(costo), cab});
  }
  void pagoCon(const std::string& cab, const char* fpago, const char* tipo, const char* valor) {
    root().execute("INSERT INTO movinv_fpg_" + anio_ +
                       " (cab_id, fpg_fpago, fpg_tipo, fpg_puc, fpg_valor) VALUES (?, ?, ?, "
                       "'110505', ?)",
                   {cab, fpago, tipo, data::Value::decimal(valor)});
  }

  void facturacion() {
    std::string c = documento("FP", "1", "2024-03-05", 1);
    lineaCosto(c, "P4", "-2", "-1600.00", "2000.00");
    lineaCosto(c, "P2", "-1", "-300.00", "1000.00", "5");
    pagoCon(c, "Contado", "Efectivo", "2000.00");
    pagoCon(c, "Contado", "T. Crédito", "1430.00");
    comprobante("FP", "1", "2024-03-05", 1, "3000.00", "430.00");
    c = documento("FE", "2", "2024-03-06", 2);
    lineaCosto(c, "P3", "-3", "-900.00", "1500.00", "0");
    pagoCon(c, "Crédito", "Crédito", "1500.00");
    comprobante("FE", "2", "2024-03-06", 2, "1500.00", "0.00");
    c = documento("FP", "3", "2024-03-07", 3);
    lineaCosto(c, "P4", "-1", "-800.00", "1000.00");
    comprobante("FP", "3", "2024-03-07", 3, "1000.00", "190.00");
    c = documento("NC", "4", "2024-03-08", 1);
    lineaCosto(c, "P4", "1", "800.00", "1000.00");
    c = documento("FP", "5", "2024-03-09", 4, "Anulado");
    lineaCosto(c, "P4", "-1", "-800.00", "1000.00");
    comprobante("FP", "5", "2024-03-09", 4, "1000.00", "190.00");
    c = documento("FP", "6", "2023-12-30", 5);
    lineaCosto(c, "P4", "-1", "-800.00", "1000.00");
    pagoCon(c, "Contado", "Efectivo", "1190.00");
    anio_ = "2024";
  }

  // The report chosen last run with every row of `tabla` failing as it is
  // read (a view of it through a function that always signals, the table's
  // name and grants kept): the messages the run showed.
  std::vector<std::string> generarConFalla(const std::string& tabla) {
    auto& r = root();
    r.execute(
        "CREATE OR REPLACE FUNCTION f_falla_lectura() RETURNS INT NOT DETERMINISTIC BEGIN "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'lectura fallida'; RETURN 1; END");
    r.execute("RENAME TABLE " + tabla + " TO " + tabla + "_fuera");
    r.execute("CREATE SQL SECURITY DEFINER VIEW " + tabla + " AS SELECT * FROM " + tabla +
              "_fuera WHERE f_falla_lectura() = 1");
    h.messages.clear();
    generar();
    r.execute("DROP VIEW " + tabla);
    r.execute("RENAME TABLE " + tabla + "_fuera TO " + tabla);
    std::vector<std::string> textos;
    for (const auto& m : h.messages) textos.push_back(m.text);
    return textos;
  }
};

}  // namespace teskal::pos::reportes::testing
