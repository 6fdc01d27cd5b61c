#pragma once
// The tax reports' test base: the financial statements' year 2025 (company
// 7, estados_fixture.h) and, on it, withholding accounts of the four kinds
// (income 236540, VAT 236701 and 236595, ICA 236801 and 236596, CREE
// 236570: VAT and ICA also outside 2367/2368), a month of withholdings for
// the third parties 900, 902 and 903 with their bases and rates, a reversal,
// a voucher type the company lacks ("ZZ"), a cash account opening on the
// credit side, and the chart's mark for the inventory book on 130505.
#include <string>
#include <vector>

#include "erp/reports/estados/estados_fixture.h"
#include "reporting/impuestos/impuestos.h"

namespace teskal::erp::reports::testing {

class ImpuestosBase : public EstadosBase {
 protected:
  void SetUp() override {
    EstadosBase::SetUp();
    root().execute("DELETE FROM movctb_bas_2025");
    plan(kEmpresa, 2025,
         {{"23", "CUENTAS POR PAGAR", "Cre", "May", "Bal"},
          {"2365", "RETENCION EN LA FUENTE", "Cre", "May", "Bal"},
          {"236540", "RETENCION COMPRAS", "Cre", "Aux", "Bal", 1},
          {"236570", "AUTORRETENCION CREE", "Cre", "Aux", "Bal", 1},
          {"236595", "RETENCION IVA OTRAS", "Cre", "Aux", "Bal", 1},
          {"236596", "RETENCION ICA OTRAS", "Cre", "Aux", "Bal", 1},
          {"2367", "IMPUESTO A LAS VENTAS RETENIDO", "Cre", "May", "Bal"},
          {"236701", "IVA RETENIDO", "Cre", "Aux", "Bal", 1},
          {"2368", "INDUSTRIA Y COMERCIO RETENIDO", "Cre", "May", "Bal"},
          {"236801", "ICA RETENIDO", "Cre", "Aux", "Bal", 1},
          {"5135", "SERVICIOS", "Deb", "May", "GyP", 0, "Ope"},
          {"513595", "OTROS SERVICIOS", "Deb", "Aux", "GyP", 0, "Ope"}});
    for (const auto& [cuenta, tipo] : {std::pair{"236540", "06"},
                                       {"236570", "CREE"},
                                       {"236595", "05"},
                                       {"236596", "07"},
                                       {"236701", "05"},
                                       {"236801", "07"}})
      root().execute(
          "UPDATE mae_puc SET puc_tipoimp = ? WHERE empresa = ? AND puc_ano = 2025 AND "
          "puc_cod = RPAD(?, 20, '0')",
          {tipo, kEmpresa, cuenta});
    root().execute(
        "UPDATE mae_puc SET puc_ter_iyb = 1 WHERE empresa = ? AND puc_cod = RPAD('130505', 20, "
        "'0')",
        {kEmpresa});
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_NOMBRE, TER_CLASE_NIT, TER_1NOMBRE, "
        "TER_1APELLIDO, TER_DIR, TER_DEPTO, TER_MUNI) VALUES (903, 4, 'ANA RUIZ', '13', 'ANA', "
        "'RUIZ', 'CALLE 1', '05', '001')");
    root().execute("UPDATE mae_terceros SET TER_DV = 8 WHERE TER_NIT = 900");
    root().execute(
        "UPDATE empresas SET departamento = '05', municipio = '001', direccion = 'CRA 50 # 10-20', "
        "telefono = '6045551234' WHERE cod = ?",
        {kEmpresa});
    retencion("2025-03-03", 900, "236540", "1000000", "11", "110000");
    retencion("2025-03-04", 900, "236701", "1000000", "15", "150000");
    retencion("2025-03-05", 902, "236540", "2000000", "2.5", "50000");
    retencion("2025-03-06", 902, "236595", "300000", "15", "45000");
    retencion("2025-03-07", 902, "236596", "400000", "0.966", "3864");
    retencion("2025-03-08", 903, "236801", "500000", "0.7", "3500");
    retencion("2025-03-09", 903, "236570", "800000", "0.8", "6400");
    // A reversal of part of 900's income withholding; a line without a base.
    retencion("2025-03-10", 900, "236540", "-100000", "11", "-11000");
    comprobante(kEmpresa, "CC", "2025-03-11",
                {{"236540", "0", "1500", 903}, {"513595", "1500", "0", 903}});
    // A voucher type the company lacks: the books and trial balances leave it
    // out, the withholding certificate counts it.
    comprobante(kEmpresa, "ZZ", "2025-03-14", {{"110505", "75", "0"}, {"413505", "0", "75"}});
    // Cash that opens on the credit side and ends on the debit side.
    comprobante(kEmpresa, "SI", "2025-01-01", {{"110510", "0", "250"}, {"360505", "250", "0"}});
    comprobante(kEmpresa, "CC", "2025-02-20", {{"110510", "400", "0"}, {"413505", "0", "400"}});
    f = abrir();  // the company's row as the form reads it when it opens
  }

  // A withholding: the service's debit, the payable's credit, and the base
  // and rate kept with the withholding's line; a negative value is a
  // reversal on the debit side.
  void retencion(const char* fecha, long long tercero, const char* cuenta, const char* base,
                 const char* tasa, const char* valor) {
    const bool reverso = valor[0] == '-';
    const std::string v = reverso ? valor + 1 : valor;
    comprobante(kEmpresa, "CC", fecha,
                {reverso ? teskal::testing::LineaPrueba{"513595", "0", v.c_str(), tercero}
                         : teskal::testing::LineaPrueba{"513595", v.c_str(), "0", tercero},
                 reverso ? teskal::testing::LineaPrueba{cuenta, v.c_str(), "0", tercero}
                         : teskal::testing::LineaPrueba{cuenta, "0", v.c_str(), tercero}});
    root().execute(
        "INSERT INTO movctb_bas_2025 (mov_id, lmov_id, lbas_base, lbas_por) SELECT mov_id, "
        "lmov_id, ?, ? FROM movctb_det_2025 WHERE lmov_id = (SELECT MAX(lmov_id) FROM "
        "movctb_det_2025)",
        {data::Value::decimal(base), data::Value::decimal(tasa)});
  }

  std::vector<std::string> compararConDorado(const std::string& nombre) {
    return InformeTest::compararConDorado(fs::path(REPORTING_DIR) / "impuestos" / "golden" /
                                          nombre);
  }
};

}  // namespace teskal::erp::reports::testing
