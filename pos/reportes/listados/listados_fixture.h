#pragma once
// The master listings' tests, on the register's company 7:
//   VAT 19 and 05 (00 has no row); families BEB and ASE and FAB, groups GAS
//   and JAB, subgroups S1 and S3; products P1 (six prices, one too wide for
//   its column, VAT included), P2 (a NULL presentation), P3 (no class, a VAT
//   code without its row), P5 (a family code without its master), the
//   manufactured F1 (three components) and F2 (none, 'FP'), the kit K1;
//   the chart of 2024 in four levels (1, 11, 1105, 110505) with a level-0
//   account and a mask adding past 20, none in 2023;
//   third parties 830111222 (kind 91), 79555111 and 52333444 (kind 92);
//   voucher types CE (M), AJ (S), CI (C), XX (X) and FV (not accounting);
//   branches 01, 02 and 03 (a blank name), cost centres ADM and VEN;
//   a consignment into the provisional warehouse 9: EPB 1 of 5 March 2024,
//   its lines legalised fully (LEG 5), partly (LEG 5), returned (-2.5,
//   LEG 6), and not legalised: an apostrophe alone, an empty and a blank
//   voucher, and the columns' defaults as a sale leaves them; a voided EPB 2
//   legalised by LEG 5, and EPB 3 of 2023 by LEG 7.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/records/cp1252.h"
#include "pos/reportes/ventas/ventas_fiscal_fixture.h"

namespace teskal::pos::reportes::testing {

class ListadosPosTest : public FiscalPosTest {
 protected:
  void SetUp() override {
    FiscalPosTest::SetUp();
    auto& r = root();
    for (const char* t :
         {"mae_comprobantes", "mae_productos", "mae_prod_fam", "mae_prod_gru", "mae_prod_sub",
          "mae_iva", "mae_productos_mp", "mae_puc", "mae_sucursales", "mae_centros"})
      r.execute(std::string("DELETE FROM ") + t + " WHERE empresa = 7");
    r.execute("DELETE FROM tervinculo WHERE tvinc_vincid IN (91, 92)");
    r.execute("DELETE FROM ref_tervinculos WHERE vinc_id IN (91, 92)");
    r.execute(
        "INSERT INTO mae_iva (empresa, cod, nombre, por) VALUES (7, '19', 'IVA general', 19), "
        "(7, '05', 'IVA reducido', 5)");
    r.execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre) VALUES (7, 'BEB', 'Bebidas'), "
        "(7, 'ASE', 'Aseo'), (7, 'FAB', 'Fabricados')");
    r.execute(
        "INSERT INTO mae_prod_gru (empresa, cod, nombre) VALUES (7, 'GAS', 'Gaseosas'), "
        "(7, 'JAB', 'Jabones')");
    r.execute(
        "INSERT INTO mae_prod_sub (empresa, cod, nombre) VALUES (7, 'S1', 'Lata'), "
        "(7, 'S3', 'Barra')");
    // code, name, kind, family, group, subgroup, presentation, VAT, included, cost,
    // prices 1-6, minimum, maximum, stock control, lot, serial
    r.execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_tipoprod, art_fam, "
        "art_gru, art_sub, art_presentacion, art_iva, art_inc_iva, art_costo, art_pre_vta1, "
        "art_pre_vta2, art_pre_vta3, art_pre_vta4, art_pre_vta5, art_pre_vta6, art_can_min, "
        "art_can_max, art_controlex, art_lote, art_serie) VALUES "
        "(7, 'P1', 'Gaseosa cola en lata', 'PT', 'BEB', 'GAS', 'S1', 'Lata', '19', 1, 1234.56, "
        "1234567.89, 1500, 12345.60, 0.99, 0, 123456789012.00, 2500000000, 1234.75, 1, 0, 0), "
        "(7, 'P2', 'Jabón de tocador', 'MP', 'ASE', 'JAB', 'S3', 'Barra', '05', 0, 50, 2500, 0, "
        "0, 0, 0, 0, 0, 0, 1, 1, 1), "
        "(7, 'P3', 'Agua', 'PT', '', '', '', 'Botella', '00', 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 1, "
        "0, 0), "
        "(7, 'P5', 'Vinagre', 'PT', 'ZZZ', '', '', 'Frasco', '19', 0, 10, 3000, 0, 0, 0, 0, 0, "
        "0, 0, 0, 0, 0), "
        "(7, 'F1', 'Jugo fabricado', 'PF', 'FAB', 'GAS', '', 'Litro', '19', 0, 0, 9800, 0, 0, "
        "0, 0, 0, 0, 0, 0, 0, 0), "
        "(7, 'F2', 'Mezcla sin fórmula', 'FP', 'FAB', '', '', 'Kilo', '19', 0, 0, 100, 0, 0, "
        "0, 0, 0, 0, 0, 0, 0, 0), "
        "(7, 'K1', 'Kit de bienvenida', 'KT', 'FAB', '', '', 'Caja', '19', 1, 0, 45000, 0, 0, "
        "0, 0, 0, 0, 0, 0, 0, 0)");
    presentacionNula_ = true;
    try {
      r.execute(
          "UPDATE mae_productos SET art_presentacion = NULL WHERE empresa = 7 AND art_codigo = "
          "'P2'");
    } catch (const data::DbError&) {
      presentacionNula_ = false;  // the column takes no NULL: the joined names are the NULLs
    }
    r.execute(
        "INSERT INTO mae_productos_mp (empresa, mp_codigo, mp_codigo_mp, mp_cantidad) VALUES "
        "(7, 'F1', 'P1', 2.5), (7, 'F1', 'P2', 0.125), (7, 'F1', 'P3', 1), (7, 'K1', 'P1', 1)");
    // code, mask, name, major, nature, group, P&L group, third party, document,
    // branch, cost centre, cash, bank
    r.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, "
        "puc_gru, puc_grugyp, puc_ter, puc_doc, puc_suc, puc_cen, puc_tipo_caja, "
        "puc_tipo_banco) VALUES "
        "(7, 2024, RPAD('1', 20, '0'), RPAD('1', 20, '0'), 'ACTIVO', 'May', 'D', 'B', 'GY1', 1, "
        "1, 1, 1, 1, 0), "
        "(7, 2024, RPAD('11', 20, '0'), RPAD('11', 20, '0'), 'DISPONIBLE', 'May', 'D', 'B', '', "
        "0, 0, 0, 0, 0, 0), "
        "(7, 2024, RPAD('1105', 20, '0'), RPAD('112', 20, '0'), 'CAJA', 'May', 'D', 'B', '', 0, "
        "0, 0, 0, 0, 0), "
        "(7, 2024, RPAD('110505', 20, '0'), RPAD('1122', 20, '0'), "
        "'CAJA GENERAL DE LA SEDE PRINCIPAL Y SUS PUNTOS DE VENTA', 'Aux', 'D', 'B', 'G1', 1, 0, "
        "1, 0, 1, 1), "
        "(7, 2024, RPAD('8', 20, '0'), '99900000000000000000', 'MASCARA LARGA', 'Aux', 'C', '', "
        "'', 0, 0, 0, 0, 0, 0), "
        "(7, 2024, RPAD('9', 20, '0'), '', 'SIN NIVELES', 'Aux', 'C', '', '', 0, 0, 0, 0, 0, 0)");
    r.execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_NOMBRE, TER_DIR, TER_TEL, TER_DEPTO, "
        "TER_MUNI) VALUES "
        "(830111222, 5, 'Distribuidora del Caribe SAS', "
        "'Carrera 45 No. 12-30 Bodega 7 Zona Industrial', '6051234', '08', '001'), "
        "(79555111, 2, 'Pérez Gómez Juan Carlos', 'Calle 10 # 5-20', '3001234567', '11', "
        "'001'), "
        "(52333444, 9, 'Rojas Lucía', 'Avenida 3', '', '', '') "
        "ON DUPLICATE KEY UPDATE TER_NOMBRE = VALUES(TER_NOMBRE), TER_DV = VALUES(TER_DV), "
        "TER_DIR = VALUES(TER_DIR), TER_TEL = VALUES(TER_TEL), TER_DEPTO = VALUES(TER_DEPTO), "
        "TER_MUNI = VALUES(TER_MUNI)");
    r.execute(
        "INSERT INTO ref_tervinculos (vinc_id, vinc_nombre) VALUES (91, 'Proveedor de "
        "servicios'), (92, 'Asesor de ventas')");
    r.execute(
        "INSERT INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (830111222, 91), "
        "(79555111, 92), (52333444, 92)");
    // code, name, accounting, numbering, next, movement kind, the six processes
    r.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_controla, "
        "com_prox, com_ctb_mov, com_aji, com_not, com_rdc, com_cng, com_cxp, com_cde) VALUES "
        "(7, 'CE', 'Comprobante de egreso', 1, 1, 1234, 'M', 0, 0, 0, 0, 0, 1), "
        "(7, 'AJ', 'Ajustes generales', 1, 0, 77, 'S', 1, 1, 1, 1, 1, 1), "
        "(7, 'CI', 'Cierre anual', 1, 1, 1, 'C', 0, 0, 0, 0, 0, 0), "
        "(7, 'XX', 'Otro movimiento', 1, 0, 1, 'X', 1, 0, 0, 0, 0, 1), "
        "(7, 'FV', 'Factura de venta', 0, 1, 50, 'M', 0, 0, 0, 0, 0, 0), "
        "(7, 'EPB', 'Entrada bodega provisional', 0, 1, 1, 'M', 0, 0, 0, 0, 0, 0)");
    r.execute(
        "INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (7, '01', 'Principal'), "
        "(7, '02', 'Norte'), (7, '03', '')");
    r.execute(
        "INSERT INTO mae_centros (empresa, cod, nombre) VALUES (7, 'VEN', 'Ventas'), "
        "(7, 'ADM', 'Administración')");
  }

  // A line of an inventory voucher with its legalisation.
  void lineaLegal(const std::string& cab, const char* cod, const char* cantidad, const char* costo,
                  const char* total, const char* comLeg, const char* numLeg,
                  const char* cantidadLeg) {
    root().execute(
        "INSERT INTO movinv_det_" + anio_ +
            " (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total, "
            "det_com_leg, det_num_leg, det_cantidad_leg) VALUES (?, ?, 9, ?, ?, ?, "
            "?, ?, ?)",
        {cab, cod, data::Value::decimal(cantidad), data::Value::decimal(costo),
         data::Value::decimal(total), comLeg, numLeg, data::Value::decimal(cantidadLeg)});
  }
  void consignacion() {
    std::string c = venta("CAJA01", "EPB", "1", "2024-03-05");
    lineaLegal(c, "P1", "10", "1000", "10000", "LEG", "5", "10");
    lineaLegal(c, "P2", "4", "50", "200", "LEG", "5", "1.5");
    lineaLegal(c, "P3", "-2.5", "0", "-1234.5", "LEG", "6", "-2.5");
    lineaLegal(c, "P5", "3", "10", "30", "'", "'", "0");
    lineaLegal(c, "P1", "1", "1000", "1000", "", "", "0");
    lineaLegal(c, "P2", "1", "50", "50", "   ", "   ", "0");
    // A line as a sale writes it: its legalisation columns keep their defaults.
    root().execute(
        "INSERT INTO movinv_det_2024 (cab_id, det_cod, det_bod, det_cantidad, "
        "det_cosuni, det_total) VALUES (?, 'P3', 9, 2, 0, 0)",
        {c});
    c = venta("CAJA01", "EPB", "2", "2024-03-06", "Anulado");
    lineaLegal(c, "P1", "5", "1000", "5000", "LEG", "5", "5");
    c = venta("CAJA01", "EPB", "3", "2023-11-20");
    lineaLegal(c, "P1", "2", "900", "1800", "LEG", "7", "2");
    anio_ = "2024";
  }

  void elegirListado(const std::string& titulo, bool porCodigo = true, bool exporta = false) {
    elegir(titulo);
    const char* orden = porCodigo ? "OptCodigo" : "OptNombre";
    if (!form_->option(orden).value()) forms::headless::click(*form_, orden);
    marcar("ChkExporta", exporta);
  }
  // The run's lines, compared with golden/<dorado> when given.
  std::vector<std::string> listado(const char* dorado = nullptr) {
    generar();
    const std::filesystem::path kwd = impresiones_.llamada();
    EXPECT_FALSE(kwd.empty()) << (h.messages.empty() ? "" : h.messages.back().text);
    if (kwd.empty()) return {};
    if (dorado) {
      const auto ruta = std::filesystem::path(REPORTING_DIR) / "listados" / "golden" / dorado;
      if (getenv("TESKAL_GOLDEN_WRITE"))
        std::filesystem::copy_file(kwd, ruta, std::filesystem::copy_options::overwrite_existing);
      EXPECT_EQ(leer(kwd), leer(ruta)) << dorado;
    }
    const std::string bytes = leer(kwd);
    std::filesystem::remove(kwd);
    std::filesystem::remove(impresiones_.carpeta() / "llamada");
    std::vector<std::string> lineas;
    std::string l;
    for (std::size_t i = 0; i <= bytes.size(); ++i) {
      if (i == bytes.size() || bytes[i] == '\n') {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        while (!l.empty() && l.back() == ' ') l.pop_back();
        if (i < bytes.size() || !l.empty()) lineas.push_back(records::decode1252(l));
        l.clear();
      } else {
        l += bytes[i];
      }
    }
    return lineas;
  }

  bool presentacionNula_ = false;
};

}  // namespace teskal::pos::reportes::testing
