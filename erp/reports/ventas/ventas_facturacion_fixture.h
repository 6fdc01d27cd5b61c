#pragma once
// The invoicing reports' test base, on the orders of ventas_fixture.h: in
// March 2024 invoices FV 1 (09:05, no payment rows), FV 2 (00:15, another
// seller and zone, VAT, consumption tax, exempt and discounted lines, paid
// in cash and on credit), FV 3 voided, a credit note NC 1 of FV 2 and FV 4
// without its accounting voucher (branch 02); FV 5 on 30 December and FV 6
// on 2 January 2025, in that year's tables. Each voucher posts ST, DS, IV,
// IC, RF and CXC lines.
#include <string>
#include <vector>

#include "erp/reports/ventas/ventas_fixture.h"

namespace teskal::erp::reports::testing {

inline constexpr std::uint64_t kVendedor2 = 72000222;

class FacturacionBase : public VentasBase {
 protected:
  static void SetUpTestSuite() {
    VentasBase::SetUpTestSuite();
    data::Connection c;
    c.open(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2025)");
  }
  void SetUp() override {
    VentasBase::SetUp();
    for (const char* t : {"movinv_fpg_2024", "movctb_det_2024", "movctb_cab_2024",
                          "movinv_det_2025", "movinv_cab_2025", "movinv_ven_2025",
                          "movinv_fpg_2025", "movctb_det_2025", "movctb_cab_2025"})
      root().execute(std::string("DELETE FROM ") + t);
    facturas();
    f = abrir();  // the lists read the new masters
  }

  // A run's lines, once the program started on its file; both files removed.

  struct Asiento {
    const char* tiplin;
    std::uint64_t tercero;
    const char* debito;
    const char* credito;
  };
  void comprobante(const char* anio, const char* tipo, const char* num, const char* fecha,
                   const std::vector<Asiento>& lineas) {
    root().execute(std::string("INSERT INTO movctb_cab_") + anio +
                       " (empresa, mov_tipo, mov_num, mov_fec) VALUES (?, ?, ?, ?)",
                   {kEmpresa, tipo, num, fecha});
    data::Recordset rs(root(), "SELECT LAST_INSERT_ID() AS id");
    const std::string id = rs["id"].str();
    for (const Asiento& l : lineas)
      root().execute(std::string("INSERT INTO movctb_det_") + anio +
                         " (mov_id, lmov_cta, lmov_ter, lmov_debito, lmov_credito, lmov_tiplin) "
                         "VALUES (?, '41350501', ?, ?, ?, ?)",
                     {id, l.tercero, data::Value::decimal(l.debito),
                      data::Value::decimal(l.credito), l.tiplin});
  }
  void pago(const std::string& cab, const char* forma, const char* tipo, const char* puc,
            const char* valor, const char* anio = "2024") {
    root().execute(std::string("INSERT INTO movinv_fpg_") + anio +
                       " (cab_id, fpg_fpago, fpg_tipo, fpg_puc, fpg_valor, fpg_fecchq) VALUES "
                       "(?, ?, ?, ?, ?, '2024-03-20')",
                   {cab, forma, tipo, puc, data::Value::decimal(valor)});
  }
  // A sale line with its rates and discount.
  void venta(const std::string& cab, const char* cod, const char* cantidad, const char* base,
             const char* iva, const char* poriva, const char* porico, const char* descuento,
             const char* anio = "2024") {
    root().execute(std::string("INSERT INTO movinv_det_") + anio +
                       " (cab_id, det_cod, det_bod, det_cantidad, det_poriva, det_porico) "
                       "VALUES (?, ?, 1, ?, ?, ?)",
                   {cab, cod, data::Value::decimal(cantidad), data::Value::decimal(poriva),
                    data::Value::decimal(porico)});
    data::Recordset rs(root(), "SELECT LAST_INSERT_ID() AS id");
    root().execute(
        std::string("INSERT INTO movinv_ven_") + anio +
            " (cab_id, det_id, ven_cod, ven_cantidad, ven_total, ven_baseimp, "
            "ven_iva_val, ven_desc_val) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {cab, rs["id"].str(), cod, data::Value::decimal(cantidad), data::Value::decimal(base),
         data::Value::decimal(base), data::Value::decimal(iva), data::Value::decimal(descuento)});
  }
  std::string factura(const char* tipo, const char* num, const char* fecha, std::uint64_t nit,
                      std::uint64_t vendedor, const char* hora, const char* zona,
                      const char* sucursal, const char* estado = "Activo",
                      const char* anio = "2024") {
    root().execute(std::string("INSERT INTO movinv_cab_") + anio +
                       " (empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_ven, cab_suc, "
                       "cab_estado, cab_hor, cab_zon) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {kEmpresa, tipo, num, fecha, nit, vendedor, sucursal, estado, hora, zona});
    data::Recordset rs(root(), "SELECT LAST_INSERT_ID() AS id");
    return rs["id"].str();
  }

  void facturas() {
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_fac_tiponot) "
        "VALUES (?, 'NC', 'Nota crédito', 0, 'C')",
        {kEmpresa});
    root().execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (?, 'Vendedora Dos')",
                   {kVendedor2});
    root().execute("INSERT INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (?, 5)",
                   {kVendedor2});
    root().execute(
        "INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (?, '01', 'Principal'), "
        "(?, '02', 'Norte')",
        {kEmpresa, kEmpresa});
    root().execute(
        "INSERT INTO mae_zonas (empresa, cod, nombre) VALUES (?, 'Z1', 'Centro'), "
        "(?, 'Z2', 'Costa')",
        {kEmpresa, kEmpresa});
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom) VALUES "
        "(?, 2024, '11050500000000000000', 'Caja general'), "
        "(?, 2024, '13050500000000000000', 'Clientes nacionales')",
        {kEmpresa, kEmpresa});
    root().execute(
        "UPDATE movinv_cab_2024 SET cab_hor = '09:05:33', cab_zon = 'Z1' WHERE cab_tip = 'FV' "
        "AND cab_num = '1'");
    root().execute(
        "UPDATE movinv_det_2024 d JOIN movinv_cab_2024 c ON c.cab_id = d.cab_id SET "
        "d.det_poriva = 19 WHERE c.cab_tip = 'FV'");
    comprobante("2024", "FV", "1", "2024-03-07",
                {{"ST", kCliente1, "0", "6000"},
                 {"IV", kCliente1, "0", "1140"},
                 {"CXC", kCliente1, "7140", "0"}});

    const std::string fv2 =
        factura("FV", "2", "2024-03-10", kCliente2, kVendedor2, "00:15:00", "Z2", "01");
    venta(fv2, "P2", "2", "1000.50", "190.10", "19", "8", "100");
    venta(fv2, "P3", "1", "500.25", "0", "0", "0", "0");
    comprobante("2024", "FV", "2", "2024-03-10",
                {{"ST", kCliente2, "0", "1500.75"},
                 {"DS", kCliente2, "100", "0"},
                 {"IV", kCliente2, "0", "190.10"},
                 {"IC", kCliente2, "0", "80.04"},
                 {"RF", kCliente2, "37.50", "0"},
                 {"CXC", kCliente2, "1633.39", "0"}});
    pago(fv2, "EFECTIVO", "Contado", "110505", "633.39");
    pago(fv2, "CREDITO", "Crédito", "130505", "1000");

    const std::string fv3 =
        factura("FV", "3", "2024-03-11", kCliente1, kVendedor, "10:00:00", "Z1", "01", "Anulado");
    venta(fv3, "P1", "1", "999", "0", "19", "0", "0");
    comprobante("2024", "FV", "3", "2024-03-11",
                {{"ST", kCliente1, "0", "999"}, {"CXC", kCliente1, "999", "0"}});
    pago(fv3, "EFECTIVO", "Contado", "110505", "999");

    const std::string nc1 =
        factura("NC", "1", "2024-03-12", kCliente2, kVendedor2, "11:30:00", "Z2", "01");
    venta(nc1, "P2", "1", "500", "95", "19", "0", "0");
    comprobante("2024", "NC", "1", "2024-03-12",
                {{"ST", kCliente2, "500", "0"},
                 {"IV", kCliente2, "95", "0"},
                 {"CXC", kCliente2, "0", "595"}});
    pago(nc1, "EFECTIVO", "Contado", "110505", "595");

    const std::string fv4 =
        factura("FV", "4", "2024-03-13", kCliente1, kVendedor, "12:00:00", "Z1", "02");
    venta(fv4, "P1", "1", "1500", "285", "19", "0", "0");
    pago(fv4, "EFECTIVO", "Contado", "110505", "1500");

    const std::string fv5 =
        factura("FV", "5", "2024-12-30", kCliente1, kVendedor, "08:00:00", "Z1", "01");
    venta(fv5, "P1", "1", "100", "19", "19", "0", "0");
    comprobante("2024", "FV", "5", "2024-12-30",
                {{"ST", kCliente1, "0", "100"},
                 {"IV", kCliente1, "0", "19"},
                 {"CXC", kCliente1, "119", "0"}});
    pago(fv5, "EFECTIVO", "Contado", "110505", "119");
    const std::string fv6 = factura("FV", "6", "2025-01-02", kCliente1, kVendedor, "08:00:00", "Z1",
                                    "01", "Activo", "2025");
    venta(fv6, "P1", "1", "100", "19", "19", "0", "0", "2025");
    comprobante("2025", "FV", "6", "2025-01-02",
                {{"ST", kCliente1, "0", "100"}, {"CXC", kCliente1, "100", "0"}});
    pago(fv6, "EFECTIVO", "Contado", "110505", "100", "2025");
  }
};

}  // namespace teskal::erp::reports::testing
