// 500 imported station sales (at a million lines, --grande; a tenth by
// default) made invoices through the station desk's
// conversion (fuel/convertir_ventas.h: each sale locked, checked, its invoice
// stored by SALESDESK's save through the published call record, the sale
// marked, one unit per sale) against the same 500 invoices' rows written by
// plain statements: per sale in one transaction the sale locked and read, its
// line read, the type's counter locked and the number's use looked up, the
// header, line, sale values, payment row, invoice relation, voucher header
// and its two lines inserted under the same triggers, and the sale marked.
// The set-up checks that both sides leave the same rows. Target: within
// 1.3x (medians of 5 repetitions, the sides in random turns).
//   TESKAL_DB_PORT=<port> ./teskal db start && ./build/ci/bin/bench_eds_facturas
// It creates and drops the database "teskal_bench_eds".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_server.h"
#include "bench/grabar_contra_mano.h"
#include "common/session/session_records.h"
#include "fuel/convertir_ventas.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "sales/documento/documento_venta_llamada.h"

namespace {

using namespace teskal;

// 500 sales at a million lines (--grande), a tenth by default.
const std::uint64_t kVentas = static_cast<std::uint64_t>(teskal::bench::benchLines() / 2000);
constexpr int kAno = 2026;
constexpr const char* kDatabase = "teskal_bench_eds";

std::string connectionText() { return bench::connectionText(kDatabase); }

void setUpDatabase() {
  bench::baseNueva(kDatabase, kAno);
  data::Connection c(connectionText());
  c.execute("INSERT INTO empresas (cod, rsocial, bod) VALUES (1, 'BENCH', 1)");
  c.execute(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_ingreso, puc_inv, puc_cos, puc_vdes) "
      "VALUES (1, 'COMB', 'COMBUSTIBLES', '413501', '143501', '613501', '417501')");
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_controlex, "
      "art_iva, art_costo) VALUES (1, 'GAS', 'GASOLINA', 'COMB', 1, '', 9000)");
  for (const char* cta : {"110505", "413501", "143501", "613501"})
    c.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) VALUES (1, ?, "
        "RPAD(?, 20, '0'), 'CUENTA', 'Aux')",
        {kAno, cta});
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_controla, com_prox) "
      "VALUES (1, 'FV', 'FACTURA EDS', 1, 1, 1)");
  c.execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (900123, 'CLIENTE')");
  c.execute(
      "INSERT INTO eds_config (empresa, client_id, tipo_factura, bodega) VALUES (1, 'bench', "
      "'FV', 1)");
  c.execute(
      "INSERT INTO eds_products (empresa, edsp_ref, edsp_teskalcod) VALUES (1, 'CORR', 'GAS')");
  c.execute(
      "INSERT INTO eds_cuentas_fpago (empresa, eds_cod_pago, eds_nom_pago, eds_teskal_cuenta) "
      "VALUES (1, 'EF', 'EFECTIVO', '110505')");
  std::vector<data::Value> ventas, lineas;
  for (int i = 1; i <= static_cast<int>(kVentas); ++i) {
    for (data::Value v :
         {data::Value(1), data::Value(i), data::Value("2026-06-17 08:00:00"), data::Value(152000),
          data::Value(900123), data::Value("EF"), data::Value("EFECTIVO"), data::Value(152000)})
      ventas.push_back(std::move(v));
    for (data::Value v : {data::Value(1), data::Value(i), data::Value(1), data::Value("CORR"),
                          data::Value(10), data::Value(15200), data::Value(152000)})
      lineas.push_back(std::move(v));
  }
  c.insertRows("eds_sales_cab",
               {"empresa", "id", "date_sale", "total", "customer_document", "default_payment_code",
                "default_payment_name", "default_payment_value"},
               ventas);
  c.insertRows("eds_sales_det",
               {"empresa", "sale_id", "linea", "product_ref", "quantity", "price", "total"},
               lineas);
}

// The sales free again and the invoices of the last round gone.
int deNuevo(data::Connection& c) {
  c.execute("UPDATE eds_sales_cab SET teskalid = 0, teskal_tipo = '', teskal_numero = ''");
  return 0;
}

void convertir(data::Connection& c, int) {
  for (std::uint64_t venta = 1; venta <= kVentas; ++venta) {
    std::string paso;
    fuel::convertirVenta(c, 1, "bench", venta, fuel::Conversion::Factura, paso);
  }
}

// The invoice of sale `venta` as plain statements, the rows the conversion
// leaves: the counter read under lock (the header's insert trigger moves
// it), the number's use looked up, each row by one INSERT, the sale marked.
void aMano(data::Connection& c, int venta) {
  data::runUnitOfWork(c, [&](data::Transaction&) {
    data::Recordset v(c,
                      "SELECT DATE(date_sale) AS f, customer_document, default_payment_value "
                      "FROM eds_sales_cab WHERE empresa = 1 AND id = ? FOR UPDATE",
                      {venta});
    const std::string fecha = v["f"].str(), nit = v["customer_document"].str();
    const Decimal pago = v["default_payment_value"].decimal();
    v.close();
    data::Recordset d(c,
                      "SELECT d.product_ref, d.quantity, d.price, d.total, p.edsp_teskalcod FROM "
                      "eds_sales_det d JOIN eds_products p ON p.empresa = d.empresa AND "
                      "p.edsp_ref = d.product_ref WHERE d.empresa = 1 AND d.sale_id = ? ORDER BY "
                      "d.linea",
                      {venta});
    const std::string cod = d["edsp_teskalcod"].str(), comenta = "EDS " + d["product_ref"].str();
    const Decimal cantidad = d["quantity"].decimal(), precio = d["price"].decimal(),
                  total = d["total"].decimal();
    d.close();
    std::string numero;
    {
      data::Recordset n(
          c, "SELECT prox FROM sys_numeracion WHERE empresa = 1 AND com_cod = 'FV' FOR UPDATE");
      numero = n["prox"].str();
    }
    data::Recordset usado(
        c, "SELECT 1 FROM movinv_cab_2026 WHERE empresa = 1 AND cab_tip = 'FV' AND cab_num = ?",
        {numero});
    if (!usado.eof()) throw std::runtime_error("número usado " + numero);
    usado.close();
    const std::string concepto = "FACTURA VENTA EDS " + std::to_string(venta);
    c.execute(
        "INSERT INTO movinv_cab_2026 (empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, "
        "cab_estado, cab_comenta, cab_ctrl_ven, cab_odc_fec, crea_usuario, modif_usuario) VALUES "
        "(1, 'FV', ?, ?, CURTIME(), ?, 'Activo', ?, ?, ?, 'bench', 'bench')",
        {numero, fecha, nit, concepto, fecha, fecha});
    const auto cab = c.lastIdentity();
    c.execute(
        "INSERT INTO movinv_det_2026 (cab_id, det_cod, det_bod, det_cantidad, det_comenta, "
        "det_peso, det_inv, crea_usuario, modif_usuario) VALUES (?, ?, 1, ?, ?, 1, 1, 'bench', "
        "'bench')",
        {cab, cod, -cantidad, comenta});
    const auto det = c.lastIdentity();
    c.execute(
        "INSERT INTO movinv_ven_2026 (cab_id, det_id, ven_cod, ven_cantidad, ven_preuni, "
        "ven_total, ven_baseimp, ven_valuni, ven_valuni_mon, ven_total_mon, ven_concepto) VALUES "
        "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {cab, det, cod, cantidad, precio, total, total, precio, precio, total, comenta});
    c.execute(
        "INSERT INTO movinv_fpg_2026 (cab_id, fpg_fpago, fpg_puc, fpg_tipo, fpg_valor, "
        "fpg_fecchq) VALUES (?, 'Contado', '110505', 'EFECTIVO', ?, ?)",
        {cab, pago, fecha});
    c.execute(
        "INSERT INTO movinv_rel_facturas (empresa, cab_ano, cab_id, tfac, nfac, fac_fec, ffac) "
        "VALUES (1, 2026, ?, 'FV', ?, ?, ?)",
        {cab, numero, fecha, fecha});
    c.execute(
        "INSERT INTO movctb_cab_2026 (empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, "
        "mov_fec, mov_estado, mov_ter_id, mov_concepto, crea_usuario, modif_usuario) VALUES (1, "
        "'ven', ?, 'FV', ?, ?, 'Activo', ?, ?, 'bench', 'bench')",
        {cab, numero, fecha, nit, concepto});
    const auto mov = c.lastIdentity();
    c.execute(
        "INSERT INTO movctb_det_2026 (mov_id, lmov_cta, lmov_ter, lmov_concepto, lmov_debito, "
        "lmov_credito, lmov_orden, lmov_tiplin, crea_usuario, modif_usuario) VALUES "
        "(?, '110505', ?, 'TOTAL FACTURA', ?, 0, 1, 'CXC', 'bench', 'bench'), "
        "(?, '413501', ?, 'SUBTOTAL VENTA', 0, ?, 1, 'ST', 'bench', 'bench')",
        {mov, nit, pago, mov, nit, total});
    c.execute(
        "UPDATE eds_sales_cab SET teskalid = ?, teskal_ano = 2026, teskal_tipo = 'FV', "
        "teskal_numero = ?, teskal_clase = 'FAC', remisiones = ? WHERE empresa = 1 AND id = ?",
        {cab, numero, "FV " + numero, venta});
  });
}

void directo(data::Connection& c, int) {
  for (std::uint64_t venta = 1; venta <= kVentas; ++venta) aMano(c, static_cast<int>(venta));
}

// The rows the invoice of sale 1 left, its ids, number and times left out.
std::vector<std::vector<std::string>> filasDeLaFactura(MYSQL* m) {
  const std::string cab =
      bench::rawCells(m, "SELECT teskalid FROM eds_sales_cab WHERE empresa = 1 AND id = 1")[0][0];
  const std::string mov = bench::rawCells(
      m,
      "SELECT id FROM movctb_cab_2026 WHERE mov_origen = 'ven' AND mov_origen_id = " + cab)[0][0];
  std::vector<std::vector<std::string>> filas;
  for (const std::string& sql :
       {"SELECT empresa, cab_tip, cab_fec, cab_nit, cab_estado, cab_comenta, cab_ctrl_ven, "
        "cab_odc_fec, cab_bod1, cab_suc, cab_ven, cab_trm, crea_usuario, modif_usuario FROM "
        "movinv_cab_2026 WHERE cab_id = " +
            cab,
        "SELECT det_cod, det_bod, det_cantidad, det_cosuni, det_total, det_codiva, det_poriva, "
        "det_comenta, det_peso, det_inv, det_desc_por, det_lot FROM movinv_det_2026 WHERE "
        "cab_id = " +
            cab,
        "SELECT ven_cod, ven_cantidad, ven_preuni, ven_total, ven_baseimp, ven_valuni, "
        "ven_valuni_mon, ven_total_mon, ven_desc_por, ven_desc_val, ven_iva_val, ven_concepto "
        "FROM movinv_ven_2026 WHERE cab_id = " +
            cab,
        "SELECT fpg_fpago, fpg_puc, fpg_tipo, fpg_valor, fpg_fecchq FROM movinv_fpg_2026 WHERE "
        "cab_id = " +
            cab,
        "SELECT empresa, cab_ano, tfac, fac_fec, ffac FROM movinv_rel_facturas WHERE cab_id = " +
            cab,
        "SELECT empresa, mov_origen, mov_tipo, mov_fec, mov_estado, mov_ter_id, mov_concepto, "
        "crea_usuario FROM movctb_cab_2026 WHERE id = " +
            mov,
        "SELECT lmov_cta, lmov_ter, lmov_concepto, lmov_debito, lmov_credito, lmov_orden, "
        "lmov_tiplin, crea_usuario FROM movctb_det_2026 WHERE mov_id = " +
            mov + " ORDER BY lmov_id",
        std::string(
            "SELECT teskal_ano, teskal_tipo, teskal_clase FROM eds_sales_cab WHERE id = 1")})
    for (auto& f : bench::rawCells(m, sql)) filas.push_back(std::move(f));
  return filas;
}

// What the triggers keep beside the rows: the audit log's rows, the
// ledger's kept totals and the stock kept by month.
std::vector<double> llevado(MYSQL* m) {
  const auto f = bench::rawCells(
      m,
      "SELECT (SELECT COUNT(*) FROM aud_log), (SELECT SUM(debito) FROM movctb_totmes_2026), "
      "(SELECT SUM(credito) FROM movctb_totdia_2026), (SELECT SUM(cantidad) FROM "
      "movinv_salmes_2026)")[0];
  std::vector<double> v;
  for (const auto& x : f) v.push_back(std::atof(x.c_str()));
  return v;
}

// The plain statements leave what the conversion leaves (sale 1 converted
// by each side in turn, its rows and what the triggers kept compared), or
// the bench measures nothing.
void mismasFilas() {
  data::Connection c(connectionText());
  MYSQL* m = bench::rawConnect(kDatabase);
  std::string paso;
  const auto antes = llevado(m);
  fuel::convertirVenta(c, 1, "bench", 1, fuel::Conversion::Factura, paso);
  const auto programa = filasDeLaFactura(m);
  const auto trasPrograma = llevado(m);
  deNuevo(c);
  const auto entre = llevado(m);
  aMano(c, 1);
  const auto plano = filasDeLaFactura(m);
  const auto trasPlano = llevado(m);
  deNuevo(c);
  mysql_close(m);
  bool iguales = programa == plano;
  for (std::size_t i = 0; i < antes.size(); ++i)
    iguales = iguales && trasPrograma[i] - antes[i] == trasPlano[i] - entre[i];
  if (!iguales) throw std::runtime_error("la línea base no deja las filas de la conversión");
}

void setUp() {
  setUpDatabase();
  conexionAdo().texto = connectionText();
  linkageUsuario().tipo = "A";  // every voucher type
  sales::registrarGrabadorVentas();
  mismasFilas();
}

void BM_Formulario(benchmark::State& state) {
  bench::porVueltas(state, kDatabase, deNuevo, convertir);
  state.SetItemsProcessed(state.iterations() * kVentas);
}

void BM_Raw(benchmark::State& state) {
  bench::porVueltas(state, kDatabase, deNuevo, directo);
  state.SetItemsProcessed(state.iterations() * kVentas);
}

BENCHMARK(BM_Formulario)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_Raw)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  return bench::medirContraBase(
      &argc, argv, "bench_eds_facturas", kDatabase, setUp, "BM_Formulario", "BM_Raw",
      (std::to_string(kVentas) + " ventas de la estación hechas facturas").c_str(),
      "the same rows by plain statements, one transaction a sale (real time)", 1.3,
      {"--benchmark_enable_random_interleaving=true"});
}
