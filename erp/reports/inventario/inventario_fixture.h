#pragma once
// The inventory reports' test base: year 2023's movement tables emptied and
// a small company's stock in them (three warehouses, products in families,
// groups and subgroups, with lots, limits and prices; purchases, issues, a
// delivery note invoiced after the cut-off, a legalisation by 'RETRM', a
// provisional warehouse's lines, lots expiring in two warehouses, a negative
// balance), the report program replaced by a stand-in, golden data files.
#include <string>

#include "erp/reports/informe_fixture.h"

namespace teskal::erp::reports::testing {

namespace fs = std::filesystem;

class InventarioBase : public InformeTest {
 protected:
  static void SetUpTestSuite() {
    InformeTest::SetUpTestSuite();
    data::Connection c;
    c.open(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2023)");
  }
  void SetUp() override {
    InformeTest::SetUp();
    for (const char* t : {"movinv_det_2023", "movinv_cab_2023", "movinv_lot_2023"}) {
      root().execute(std::string("DELETE FROM ") + t);
      // Ids from 1 again: the suite shares the tables.
      root().execute(std::string("ALTER TABLE ") + t + " AUTO_INCREMENT = 1");
    }
    root().execute("DELETE FROM movinv_rel_facturas WHERE empresa = ?", {kEmpresa});
    simularPrograma("tki");
    linkageOtrosEmpresa().nit = "         900,123,456";
    linkageOtrosEmpresa().dv = 7;
    linkageFormatoFec().orden = "AMD";
    maestros();
    movimientos();
    f = abrir();
  }

  void maestros() {
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (?, 1, 'Central'), "
        "(?, 3, 'Norte'), (?, 8, 'Provisional')",
        {kEmpresa, kEmpresa, kEmpresa});
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre) VALUES (?, 'BEB', 'Bebidas'), "
        "(?, 'ASE', 'Aseo'), (?, 'MIN', 'Muestras')",
        {kEmpresa, kEmpresa, kEmpresa});
    root().execute(
        "INSERT INTO mae_prod_gru (empresa, cod, nombre) VALUES (?, 'GAS', 'Gaseosas'), "
        "(?, 'JUG', 'Jugos'), (?, 'JAB', 'Jabones'), (?, 'MUE', 'Muestras')",
        {kEmpresa, kEmpresa, kEmpresa, kEmpresa});
    root().execute(
        "INSERT INTO mae_prod_sub (empresa, cod, nombre) VALUES (?, 'S1', 'Lata'), "
        "(?, 'S2', 'Caja'), (?, 'S3', 'Barra'), (?, 'S9', 'Sobre')",
        {kEmpresa, kEmpresa, kEmpresa, kEmpresa});
    // code, name, family, group, subgroup, stock control, lot, serial, cost, price 1, price 2,
    // minimum, maximum
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_gru, art_sub, "
        "art_presentacion, art_controlex, art_lote, art_serie, art_costo, art_pre_vta1, "
        "art_pre_vta2, art_pre_vta6, art_can_min, art_can_max) VALUES "
        "(?, 'P1', 'Gaseosa cola en lata de trescientos cincuenta mililitros', 'BEB', 'GAS', "
        "'S1', 'Lata', 1, 0, 0, 10, 1500, 1400, 900, 5, 50), "
        "(?, 'P2', 'Jugo de naranja', 'BEB', 'JUG', 'S2', 'Caja', 1, 1, 0, 5, 800, 750, 0, 19, "
        "0), "
        "(?, 'P3', 'Jabón de tocador', 'ASE', 'JAB', 'S3', 'Barra', 1, 0, 1, 50, 2500, 0, 0, 0, "
        "0), "
        "(?, 'P4', 'Detergente', 'ASE', 'JAB', 'S3', 'Bolsa', 1, 0, 0, 50, 0, 0, 0, 0, 0), "
        "(?, 'P5', 'Servicio de domicilio', 'ASE', 'JAB', 'S3', '', 0, 0, 0, 0, 0, 0, 0, 0, 0), "
        "(?, 'P6', 'Agua', '', '', '', 'Botella', 1, 0, 0, 2, 1000, 0, 0, 0, 7), "
        "(?, 'P7', 'Muestra uno', 'MIN', 'MUE', 'S9', 'Sobre', 1, 0, 0, 0, 0, 0, 0, 0, 0), "
        "(?, 'P8', 'Muestra dos', 'MIN', 'MUE', 'S9', 'Sobre', 1, 0, 0, 0, 0, 0, 0, 0, 0), "
        "(?, 'P9', 'Muestra tres', 'MIN', 'MUE', 'S9', 'Sobre', 1, 0, 0, 0, 0, 0, 0, 0, 0)",
        {kEmpresa, kEmpresa, kEmpresa, kEmpresa, kEmpresa, kEmpresa, kEmpresa, kEmpresa, kEmpresa});
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_compra, "
        "com_fac, com_rem, com_not) VALUES "
        "(?, 'EC', 'Entrada por compra', 1, 1, 0, 0, 0), (?, 'SA', 'Salida', 1, 0, 0, 0, 0), "
        "(?, 'FV', 'Factura', 0, 0, 1, 0, 0), (?, 'RM', 'Remisión', 0, 0, 0, 1, 0), "
        "(?, 'NC', 'Nota crédito', 0, 0, 0, 0, 1), (?, 'CT', 'Cotización', 0, 0, 0, 0, 0)",
        {kEmpresa, kEmpresa, kEmpresa, kEmpresa, kEmpresa, kEmpresa});
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (800, 'Proveedora del Valle'), "
        "(900, 'Cliente Mayorista')");
  }

  std::string cabeza(const char* tipo, const char* num, const char* fecha, std::uint64_t nit = 0,
                     const char* estado = "Activo", int otraBodega = 0) {
    root().execute(
        "INSERT INTO movinv_cab_2023 (empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_estado, "
        "cab_bod2) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {kEmpresa, tipo, num, fecha, nit, estado, otraBodega});
    data::Recordset rs(root(), "SELECT LAST_INSERT_ID() AS id");
    return rs["id"].str();
  }
  struct L {
    const char* cod;
    int bod;
    const char* cantidad;
    const char* cosuni;
    const char* total;
    const char* leg = "0";    // det_cantidad_leg
    const char* comLeg = "";  // det_com_leg
    const char* numLeg = "";  // det_num_leg
    const char* fecLeg = nullptr;
    const char* comFac = "";
    const char* numFac = "";
    const char* canFac = "0";
  };
  std::string linea(const std::string& cab, const L& l) {
    root().execute(
        "INSERT INTO movinv_det_2023 (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
        "det_total, det_cantidad_leg, det_com_leg, det_num_leg, det_fec_leg, det_com_fac, "
        "det_num_fac, det_can_fac, det_lot) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "IF(? = 'P2', 1, 0))",
        {cab, l.cod, l.bod, data::Value::decimal(l.cantidad), data::Value::decimal(l.cosuni),
         data::Value::decimal(l.total), data::Value::decimal(l.leg), l.comLeg, l.numLeg,
         l.fecLeg ? data::Value(std::string(l.fecLeg)) : data::Value(), l.comFac, l.numFac,
         data::Value::decimal(l.canFac), l.cod});
    data::Recordset rs(root(), "SELECT LAST_INSERT_ID() AS id");
    return rs["id"].str();
  }
  void lote(const std::string& cab, const std::string& det, const char* lote, const char* vence,
            const char* cantidad) {
    root().execute(
        "INSERT INTO movinv_lot_2023 (cab_id, det_id, lot_lote, lot_fecven, lot_cantidad) "
        "VALUES (?, ?, ?, ?, ?)",
        {cab, det, lote, vence, data::Value::decimal(cantidad)});
  }

  void movimientos() {
    // Purchases: P1's latest is the one of March; P2 by lot in two warehouses.
    const std::string e1 = cabeza("EC", "1", "2023-01-10", 800);
    linea(e1, {"P1", 1, "100", "10", "1000"});
    linea(e1, {"P1", 3, "20", "10", "200"});
    lote(e1, linea(e1, {"P2", 1, "30", "5", "150"}), "L1", "2023-12-20", "30");
    lote(e1, linea(e1, {"P2", 3, "2.5", "10.33", "25.83"}), "L1", "2023-12-20", "2.5");
    lote(e1, linea(e1, {"P2", 1, "4", "5", "20"}), "L2", "2024-01-15", "4");
    linea(e1, {"P4", 1, "3", "50", "150"});
    linea(e1, {"P6", 1, "7", "2", "14"});
    for (const char* p : {"P7", "P8", "P9"}) linea(e1, {p, 1, "0.005", "100", "0.50"});
    const std::string e2 = cabeza("EC", "2", "2023-03-05", 800);
    linea(e2, {"P1", 1, "10", "12", "120"});
    // Issues: P2's lot L1 leaves 20 in the central warehouse; P3 below zero;
    // P4 back to zero keeping its cost.
    const std::string s1 = cabeza("SA", "1", "2023-02-01", 900);
    linea(s1, {"P1", 1, "-40", "10", "-400"});
    lote(s1, linea(s1, {"P2", 1, "-10", "5", "-50"}), "L1", "2023-12-20", "10");
    lote(s1, linea(s1, {"P2", 1, "-5", "5", "-25"}), "L2", "2024-01-15", "5");
    linea(s1, {"P3", 1, "-2", "50", "-100"});
    linea(s1, {"P4", 1, "-3", "0", "0"});
    // A transfer out of the central warehouse to the north.
    const std::string t1 = cabeza("SA", "2", "2023-04-01", 0, "Activo", 3);
    linea(t1, {"P1", 1, "-5", "10", "-50"});
    // A delivery note still out, one invoiced in 2024 (after the 2023 cut-off),
    // a line legalised by 'RETRM' in 2024, a cancelled voucher, a quotation.
    const std::string r1 = cabeza("RM", "1", "2023-11-15", 900);
    linea(r1, {"P1", 1, "-4", "10", "-40"});
    const std::string r2 = cabeza("RM", "2", "2023-11-20", 900, "Factura");
    linea(r2, {"P1", 1, "-6", "10", "-60", "2", "", "", nullptr, "FV", "77", "3"});
    root().execute(
        "INSERT INTO movinv_rel_facturas (empresa, cab_ano, cab_id, tfac, nfac, ffac) VALUES "
        "(?, 2024, 0, 'FV', '77', '2024-01-05')",
        {kEmpresa});
    const std::string r3 = cabeza("RM", "3", "2023-12-01", 900, "Retorno");
    linea(r3, {"P1", 1, "-3", "10", "-30", "1", "RETRM", "9", "2024-01-10"});
    const std::string a1 = cabeza("SA", "9", "2023-05-01", 900, "Anulado");
    linea(a1, {"P1", 1, "-500", "10", "-5000"});
    const std::string q1 = cabeza("CT", "1", "2023-05-02", 900);
    linea(q1, {"P1", 1, "-7", "10", "-70"});
    // The provisional warehouse: lines legalised by document LEG 5, one of
    // quantity 0 and one negative.
    const std::string p1 = cabeza("EC", "3", "2023-06-01", 800);
    linea(p1, {"P1", 8, "6", "10", "60", "6", "LEG", "5"});
    linea(p1, {"P1", 8, "0", "10", "0", "0", "LEG", "5"});
    const std::string p2 = cabeza("SA", "3", "2023-06-02", 900);
    linea(p2, {"P1", 8, "-2", "10", "20", "-2", "LEG", "6"});
    // A line after the cut-off's day of December 15.
    const std::string d1 = cabeza("EC", "4", "2023-12-28", 800);
    linea(d1, {"P1", 1, "1.005", "10", "10.05"});
  }

  void panel(const char* titulo, const char* desde, const char* hasta = nullptr) {
    clic(*f, titulo);
    forms::headless::pickDate(*f, "DTPicker1", desde);
    if (hasta) forms::headless::pickDate(*f, "DTPicker2", hasta);
  }
  // The run's data file against its golden copy (TESKAL_GOLDEN_WRITE=1
  // writes it anew) and the program started on it, with `orux` after the
  // path when given; answers its lines.
  std::vector<std::string> compararConDorado(const std::string& nombre,
                                             const char* orux = nullptr) {
    const fs::path dorado = fs::path(REPORTING_DIR) / "inventario" / "golden" / (nombre + ".kwd");
    const auto kwd = archivos();
    if (kwd.size() != 1u) {
      ADD_FAILURE() << kwd.size() << " archivos";
      return {};
    }
    if (getenv("TESKAL_GOLDEN_WRITE"))
      fs::copy_file(kwd[0], dorado, fs::copy_options::overwrite_existing);
    const std::string texto = leer(kwd[0]);
    EXPECT_EQ(texto, leer(dorado));
    EXPECT_EQ(llamada(),
              "[" + kwd[0].string() + "]\n" + (orux ? std::string("[") + orux + "]\n" : ""));
    fs::remove(kwd[0]);
    fs::remove(folder() / "llamada.txt");
    return lineas(texto);
  }
  // The run's data file without a golden copy (the stand-in's call checked).
  std::vector<std::string> datos() {
    const auto kwd = archivos();
    if (kwd.size() != 1u) {
      ADD_FAILURE() << kwd.size() << " archivos";
      return {};
    }
    const std::string texto = leer(kwd[0]);
    std::filesystem::remove(kwd[0]);
    llamada();
    std::filesystem::remove(folder() / "llamada.txt");
    return lineas(texto);
  }
};

}  // namespace teskal::erp::reports::testing
