#pragma once
// The accounting reports' tests, on the fiscal report's company 7 (year
// 2024). The chart: five levels (1, 1, 2, 2, 2) with ACTIVO, CAJA GENERAL
// 110505, CLIENTES 130505 (by third party, with documents), RETENCION
// SERVICIOS 236525 (by third party, format 1001), VENTAS 413505 (format 1007,
// "Bru"), ACUEDUCTO 513525 (format 1001, "Ope"), and a deeper branch whose
// account 1110050101010101 sits at level 9 (levels 1, 1, 2, 2, 2, 2, 2, 2,
// 2). Types SI (opening), CC and NT (movement), CI (closing). Vouchers: the
// opening of 1 January; CC in February and March (one of them unbalanced,
// one voided); NT in March on the level-9 account and on 199999, which has
// no chart row. Third parties 1001 (type 13) and 2002 (type 31, check digit
// 5) are in the master, 3003 is not.
#include <string>
#include <utility>
#include <vector>

#include "pos/reportes/ventas/ventas_fiscal_fixture.h"
#include "tests/support/comprobante_prueba.h"

namespace teskal::pos::reportes::testing {

class ContabilidadPosTest : public FiscalPosTest {
 protected:
  void SetUp() override {
    FiscalPosTest::SetUp();
    doradosDe("contabilidad");
    auto& r = root();
    for (const char* anio : {"2023", "2024"})
      for (const char* t : {"movctb_doc_", "movctb_det_", "movctb_cab_"})
        r.execute(std::string("DELETE FROM ") + t + anio);
    r.execute("DELETE FROM mae_puc WHERE empresa = 7");
    for (const char* t : {"rep_corridas", "rep_balpru", "rep_balpru_ter", "rep_gyp"})
      r.execute(std::string("DELETE FROM ") + t);
    const struct {
      const char* cod;
      const char* nom;
      const char* nat;
      const char* ma;
      const char* desc = "11222";
      const char* gru = "Bal";
      const char* grugyp = "";
      int ter = 0;
      int doc = 0;
      const char* exo = "";
      const char* concepto = "";
    } plan[] = {
        {"1", "ACTIVO", "Deb", "May"},
        {"11", "DISPONIBLE", "Deb", "May"},
        {"1105", "CAJA", "Deb", "May"},
        {"110505", "CAJA GENERAL", "Deb", "Aux"},
        {"1110", "FONDOS", "Deb", "May", "112222222"},
        {"111005", "FONDOS ESPECIALES", "Deb", "May", "112222222"},
        {"11100501", "FONDO UNO", "Deb", "May", "112222222"},
        {"1110050101", "FONDO UNO A", "Deb", "May", "112222222"},
        {"111005010101", "FONDO UNO A1", "Deb", "May", "112222222"},
        {"11100501010101", "FONDO UNO A11", "Deb", "May", "112222222"},
        {"1110050101010101", "FONDO UNO A111", "Deb", "Aux", "112222222"},
        {"13", "DEUDORES", "Deb", "May"},
        {"1305", "CLIENTES", "Deb", "May"},
        {"130505", "CLIENTES NACIONALES", "Deb", "Aux", "11222", "Bal", "", 1, 1},
        {"2", "PASIVO", "Cre", "May"},
        {"23", "CUENTAS POR PAGAR", "Cre", "May"},
        {"2365", "RETENCION EN LA FUENTE", "Cre", "May"},
        {"236525", "RETENCION SERVICIOS", "Cre", "Aux", "11222", "Bal", "", 1, 0, "1001", "5004"},
        {"4", "INGRESOS", "Cre", "May", "11222", "GyP", "Bru"},
        {"41", "OPERACIONALES", "Cre", "May", "11222", "GyP", "Bru"},
        {"4135", "COMERCIO", "Cre", "May", "11222", "GyP", "Bru"},
        {"413505", "VENTAS", "Cre", "Aux", "11222", "GyP", "Bru", 1, 0, "1007", "4001"},
        {"5", "GASTOS", "Deb", "May", "11222", "GyP", "Ope"},
        {"51", "ADMINISTRACION", "Deb", "May", "11222", "GyP", "Ope"},
        {"5135", "SERVICIOS", "Deb", "May", "11222", "GyP", "Ope"},
        {"513525", "ACUEDUCTO", "Deb", "Aux", "11222", "GyP", "Ope", 1, 0, "1001", "5004"},
    };
    for (const auto& p : plan)
      r.execute(
          "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_nat, puc_ma, "
          "puc_gru, puc_grugyp, puc_ter, puc_doc, puc_exoformato, puc_exoconcepto) "
          "VALUES (7, 2024, RPAD(?, 20, '0'), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {p.cod, p.desc, p.nom, p.nat, p.ma, p.gru, p.grugyp, p.ter, p.doc, p.exo, p.concepto});
    r.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov) VALUES "
        "(7, 'SI', 'Saldos iniciales', 1, 'S'), (7, 'CC', 'Comprobante contable', 1, 'M'), "
        "(7, 'NT', 'Nota contable', 1, 'M'), (7, 'CI', 'Cierre', 1, 'C')");
    r.execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_1NOMBRE, TER_1APELLIDO, "
        "TER_CLASE_NIT, TER_DV, TER_DIR, TER_DEPTO, TER_MUNI) VALUES "
        "(1001, 'CLIENTE MIL UNO', 'ANA', 'PEREZ', '13', 3, 'CALLE 1', '11', '001'), "
        "(2002, 'PROVEEDOR DOS MIL DOS', '', '', '31', 5, 'CARRERA 2', '05', '001') "
        "ON DUPLICATE KEY UPDATE TER_NOMBRE = VALUES(TER_NOMBRE), TER_1NOMBRE = "
        "VALUES(TER_1NOMBRE), TER_1APELLIDO = VALUES(TER_1APELLIDO), TER_CLASE_NIT = "
        "VALUES(TER_CLASE_NIT), TER_DV = VALUES(TER_DV), TER_DIR = VALUES(TER_DIR), TER_DEPTO = "
        "VALUES(TER_DEPTO), TER_MUNI = VALUES(TER_MUNI)");
    r.execute("DELETE FROM mae_terceros WHERE TER_NIT = 3003");
  }

  // The golden files of the library's family folder that holds the report.
  void doradosDe(const char* familia) {
    familiaDorada_ = std::string(REPORTING_DIR) + "/" + familia;
  }

  void voucher(const char* tipo, const char* fecha, const char* estado,
               const std::vector<teskal::testing::LineaPrueba>& lineas) {
    teskal::testing::comprobantePrueba(root(), 7, tipo, fecha, estado, lineas);
  }

  void libro() {
    voucher("SI", "2024-01-01", "Activo",
            {{"110505", "1000", "0"}, {"130505", "500", "0", 1001}, {"236525", "0", "1500", 2002}});
    voucher("CC", "2024-02-10", "Activo", {{"110505", "200", "0"}, {"413505", "0", "200", 1001}});
    voucher("CC", "2024-03-05", "Activo",
            {{"130505", "300", "0", 1001}, {"413505", "0", "300", 1001}});
    voucher("CC", "2024-03-06", "Activo",
            {{"513525", "150", "0", 2002}, {"236525", "0", "150", 2002}});
    voucher("NT", "2024-03-10", "Activo", {{"1110050101010101", "40", "0"}, {"110505", "0", "40"}});
    voucher("CC", "2024-03-15", "Anulado", {{"110505", "999", "0"}, {"413505", "0", "999", 1001}});
    voucher("CC", "2024-03-20", "Activo", {{"110505", "100", "0"}, {"413505", "0", "90", 3003}});
    voucher("NT", "2024-03-25", "Activo", {{"199999", "10", "0"}, {"110505", "0", "10"}});
    voucher("CC", "2024-03-28", "Activo", {{"130505", "0", "150", 1001}, {"110505", "150", "0"}});
    // The document of the client's first invoice, due in April.
    root().execute(
        "INSERT INTO movctb_doc_2024 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_vence) "
        "SELECT d.mov_id, d.lmov_id, 'FV', '77', '2024-04-05' FROM movctb_det_2024 d "
        "JOIN movctb_cab_2024 c ON c.id = d.mov_id WHERE c.mov_fec = '2024-03-05' "
        "AND d.lmov_cta = '130505'");
  }

  // The accounts and the third parties, in the boxes the title's panel opens.
  void cuentas(const char* desde = "1", const char* hasta = "99999999999999999999",
               const char* terceros = "") {
    for (const auto& [caja, texto] : {std::pair{"TxtCtaIni", desde}, std::pair{"TxtCtaFin", hasta},
                                      std::pair{"TxtTer", terceros}})
      if (form_->control(caja).enabled()) forms::headless::type(*form_, caja, texto);
  }

  // The builder's rows still in its work tables (none once a run ended).
  long long filasDeTrabajo() {
    data::Recordset rs(root(),
                       "SELECT (SELECT COUNT(*) FROM rep_balpru) + (SELECT COUNT(*) FROM "
                       "rep_balpru_ter) + (SELECT COUNT(*) FROM rep_gyp) + (SELECT COUNT(*) "
                       "FROM rep_corridas) AS n");
    return std::stoll(rs["n"].str());
  }
};

}  // namespace teskal::pos::reportes::testing
