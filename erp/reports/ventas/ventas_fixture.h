/*
 * Loads a fixed set of 2024 sales data and opens the report form on it, so that tests can assert
 * exact records. The year's tables are made once per suite; SetUp then empties them, writes the
 * master rows and the orders that refer to them, fixes today's date and opens the form last. Tests
 * pick a title and its dates with panel, add filters, run the report and compare its records with
 * a golden copy. Those expectations repeat the figures below, so changing a row here means
 * changing them and the golden files too.
 */
#pragma once
// The sales reports' test base: year 2024 with a small company's customer
// orders: two order types (PD, PE), two customers, a seller, two families
// with groups and upper-case codes; an order with a pending and a delivered
// line, delivery data and a comment of three lines, one with a "|" in its
// comment and no delivery row, a voided order and an invoice, which no order
// report lists. The report program is a stand-in.
#include <string>

#include "erp/reports/informe_fixture.h"
#include "reporting/ventas/ventas.h"
#include "platform/forms/fixed_today.h"
#include "tests/support/routines.h"

namespace teskal::erp::reports::testing {

namespace fs = std::filesystem;

inline constexpr std::uint64_t kCliente1 = 800100200;
inline constexpr std::uint64_t kCliente2 = 900300400;
inline constexpr std::uint64_t kVendedor = 71000111;
// Laid out in several lines at the report's width; its line breaks blanks.
inline constexpr const char* kComentarioLargo =
    "Llamar al cliente antes de llegar a la portería norte del edificio principal, donde "
    "reciben los pedidos de lunes a viernes en horario de ocho de la mañana a doce del "
    "día.\r\nSi no contestan, dejar la mercancía con el administrador del conjunto y pedir "
    "firma y sello en la remisión; los sábados no se recibe mercancía de ningún proveedor ni "
    "se atienden devoluciones.\r\nLlevar dos copias de la factura y la orden de compra del "
    "cliente impresa.";

class VentasBase : public InformeTest {
 protected:
  // This static method hides the base's one of the same name, and the framework calls just this
  // one, so the base's must be called by hand.
  static void SetUpTestSuite() {
    InformeTest::SetUpTestSuite();
    data::Connection c;
    c.open(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2024)");
  }
  void SetUp() override {
    InformeTest::SetUp();
    for (const char* t :
         {"movinv_det_2024", "movinv_cab_2024", "movinv_ven_2024", "movinv_ent_2024"}) {
      root().execute(std::string("DELETE FROM ") + t);
      // DELETE leaves the counter where it was; resetting it gives the first order of each test id
      // 1 again.
      root().execute(std::string("ALTER TABLE ") + t + " AUTO_INCREMENT = 1");
    }
    simularPrograma("tkv");
    // Nine blanks and eleven characters, 20 in all. The reports print them untrimmed with the
    // check digit, "         900,123,456-7", and the tests compare the blanks as well.
    linkageOtrosEmpresa().nit = "         900,123,456";
    linkageOtrosEmpresa().dv = 7;
    maestros();
    pedidos();
    // Set before the form opens, so that whatever it takes from today's date is the same on every
    // run.
    forms::fixToday({2024, 3, 20});
    f = abrir();
  }

  // The codes are spread so that filters give different products: family BEB gives P1 and P2,
  // group JUG only P2, subgroup S1 only P1.
  void maestros() {
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre) VALUES (?, 'BEB', 'Bebidas'), "
        "(?, 'ASE', 'Aseo')",
        {kEmpresa, kEmpresa});
    root().execute(
        "INSERT INTO mae_prod_gru (empresa, cod, nombre) VALUES (?, 'GAS', 'Gaseosas'), "
        "(?, 'JUG', 'Jugos'), (?, 'JAB', 'Jabones')",
        {kEmpresa, kEmpresa, kEmpresa});
    root().execute("INSERT INTO mae_prod_sub (empresa, cod, nombre) VALUES (?, 'S1', 'Lata')",
                   {kEmpresa});
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_gru, art_sub, "
        "art_presentacion) VALUES "
        "(?, 'P1', 'Gaseosa cola en lata de trescientos cincuenta mililitros', 'BEB', 'GAS', "
        "'S1', 'Lata'), "
        "(?, 'P2', 'Jugo de naranja', 'BEB', 'JUG', '', 'Caja'), "
        "(?, 'P3', 'Jabón de tocador', 'ASE', 'JAB', '', 'Barra')",
        {kEmpresa, kEmpresa, kEmpresa});
    // The flags part the types into the lists the panel test expects: PD and PE as orders, FV as
    // the one invoice type.
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_pedc, com_fac, com_cot, "
        "com_rem) VALUES (?, 'PD', 'Pedido', 1, 0, 0, 0), (?, 'PE', 'Pedido especial', 1, 0, 0, "
        "0), (?, 'FV', 'Factura', 0, 1, 0, 0), (?, 'CT', 'Cotización', 0, 0, 1, 0)",
        {kEmpresa, kEmpresa, kEmpresa, kEmpresa});
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (?, 'Cliente Uno'), "
        "(?, 'Distribuidora Cliente Dos de la Costa Atlántica'), (?, 'Vendedor Uno')",
        {kCliente1, kCliente2, kVendedor});
    root().execute("INSERT INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (?, 5)", {kVendedor});
  }

  // Writes an order's header and returns its id as text, for linea and the delivery row to refer
  // to. The control document becomes 'RM' only when a remission number is given: "15" is reported
  // as "RM 15".
  std::string cabeza(const char* tipo, const char* num, const char* fecha, std::uint64_t nit,
                     std::uint64_t vendedor, const char* comenta, const char* estado = "Activo",
                     const char* remision = "", const char* factura = "") {
    root().execute(
        "INSERT INTO movinv_cab_2024 (empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_ven, "
        "cab_suc, cab_estado, cab_comenta, cab_ctrl_doc, cab_ctrl_num, cab_num_fac) VALUES (?, "
        "?, ?, ?, ?, ?, '01', ?, ?, IF(? = '', '', 'RM'), ?, ?)",
        {kEmpresa, tipo, num, fecha, nit, vendedor, estado, comenta, remision, remision, factura});
    // The server keeps this id per connection and the next insert replaces it, so it is read
    // through root() straight after its own insert.
    data::Recordset rs(root(), "SELECT LAST_INSERT_ID() AS id");
    return rs["id"].str();
  }
  // A line with its sale row: quantity, delivered, unit value, base, VAT, consumption rate.
  void linea(const std::string& cab, const char* cod, const char* cantidad, const char* leg,
             const char* valuni, const char* base, const char* iva, const char* porico = "0") {
    root().execute(
        "INSERT INTO movinv_det_2024 (cab_id, det_cod, det_bod, det_cantidad, det_cantidad_leg, "
        "det_porico, det_peso) VALUES (?, ?, 1, ?, ?, ?, 2.5)",
        {cab, cod, data::Value::decimal(cantidad), data::Value::decimal(leg),
         data::Value::decimal(porico)});
    data::Recordset rs(root(), "SELECT LAST_INSERT_ID() AS id");
    root().execute(
        "INSERT INTO movinv_ven_2024 (cab_id, det_id, ven_cod, ven_cantidad, ven_valuni, "
        "ven_total, ven_baseimp, ven_iva_val) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {cab, rs["id"].str(), cod, data::Value::decimal(cantidad), data::Value::decimal(valuni),
         data::Value::decimal(base), data::Value::decimal(base), data::Value::decimal(iva)});
  }

  void pedidos() {
    // P1 has 10 ordered and 4 delivered, so 6 pending; P2 is delivered in full and leaves the
    // production report. The summary adds bases 15,000 + 4,000 = 19,000, VAT 2,850 + 760 = 3,610
    // and 8% of 4,000 = 320: 22,930 in total.
    const std::string p1 =
        cabeza("PD", "1", "2024-03-05", kCliente1, kVendedor, kComentarioLargo, "Activo", "15");
    linea(p1, "P1", "10", "4", "1500", "15000", "2850");
    linea(p1, "P2", "5", "5", "800", "4000", "760", "8");
    root().execute(
        "INSERT INTO movinv_ent_2024 (cab_id, ena_emp, ena_dir, ena_ciu, ena_fec) VALUES "
        "(?, 'Tiendas de la Montana Sociedad por Acciones', 'Carrera 7 # 12-30', 'Medellín', "
        "'2024/03/08')",
        {p1});
    // Without a delivery row the dispatch report goes by the order's own date, so this one of the
    // 6th comes before PD 1, delivered on the 8th.
    const std::string p2 =
        cabeza("PE", "7", "2024-03-06", kCliente2, 0, "Entregar | por la puerta lateral");
    linea(p2, "P3", "3", "0", "2500", "7500", "1425");
    const std::string p3 = cabeza("PE", "8", "2024-03-06", kCliente2, 0, "");
    linea(p3, "P2", "2", "0", "800", "1600", "304");
    const std::string a1 = cabeza("PD", "2", "2024-03-07", kCliente1, kVendedor, "", "Anulado");
    linea(a1, "P1", "99", "0", "1500", "148500", "0");
    const std::string v1 = cabeza("FV", "1", "2024-03-07", kCliente1, kVendedor, "");
    linea(v1, "P1", "4", "0", "1500", "6000", "1140");
  }

  // The title is clicked first, as that click decides which controls are usable. The default dates
  // take in every order above.
  void panel(const char* titulo, const char* desde = "2024/03/01",
             const char* hasta = "2024/03/31") {
    clic(*f, titulo);
    forms::headless::pickDate(*f, "DTPicker1", desde);
    forms::headless::pickDate(*f, "DTPicker2", hasta);
  }
  // Every family, not the first one the list comes with.
  void todasLasFamilias() { forms::headless::chooseIndex(*f, "CboFam", 0); }

  // Takes just the file name and adds the sales golden folder. The base's method is named in full
  // because this one hides it.
  std::vector<std::string> compararConDorado(const std::string& nombre) {
    return InformeTest::compararConDorado(fs::path(REPORTING_DIR) / "ventas" / "golden" / nombre);
  }
};

}  // namespace teskal::erp::reports::testing
