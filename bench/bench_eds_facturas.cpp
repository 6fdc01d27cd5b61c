// 500 imported station sales (at a million lines, --grande; a tenth by
// default) made invoices through the station desk's
// conversion (fuel/convertir_ventas.h: each sale locked, checked, its invoice
// stored by SALESDESK's save through the published call record, the sale
// marked, one unit per sale) against the same 500 invoices saved through the
// invoice writer directly: per sale in one unit the same sale locked and
// read, its work rows, the tax engine's lines and voucher, escribirFacturaEn
// and the same mark. Target: within 1.3x (medians of 5 repetitions, the
// sides in random turns).
//   TESKAL_DB_PORT=<port> ./teskal db start && ./build/ci/bin/bench_eds_facturas
// It creates and drops the database "teskal_bench_eds".
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/bench_server.h"
#include "bench/grabar_contra_mano.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "fuel/convertir_ventas.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "sales/documento/documento_venta_grabar.h"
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

// The same invoices through the writer, each with the sale's own reads and mark.
void directo(data::Connection& c, int) {
  for (std::uint64_t venta = 1; venta <= kVentas; ++venta)
    data::runUnitOfWork(c, [&](data::Transaction& tx) {
      sales::grabar::Factura f;
      {
        data::Recordset rs(c,
                           "SELECT DATE_FORMAT(date_sale, '%Y%m%d') AS f, customer_document, "
                           "default_payment_value FROM eds_sales_cab WHERE empresa = 1 AND id = ? "
                           "FOR UPDATE",
                           {venta});
        f.fecha = static_cast<int>(rs["f"].int64());
        f.nit = static_cast<std::uint64_t>(rs["customer_document"].int64());
        sales::grabar::Pago p;
        p.forma = "Contado";
        p.cuenta = "110505";
        p.tipo = "EFECTIVO";
        p.valor = rs["default_payment_value"].decimal();
        p.vence = f.fecha;
        f.pagos.push_back(p);
      }
      data::Recordset d(c,
                        "SELECT d.quantity, d.price, p.edsp_teskalcod FROM eds_sales_det d JOIN "
                        "eds_products p ON p.empresa = d.empresa AND p.edsp_ref = d.product_ref "
                        "WHERE d.empresa = 1 AND d.sale_id = ? ORDER BY d.linea",
                        {venta});
      const Decimal cantidad = d["quantity"].decimal(), precio = d["price"].decimal();
      d.close();
      f.empresa = 1;
      f.tipo = "FV";
      f.numerar = true;
      f.odcFec = common::textoFecha(f.fecha);
      f.usuario = "bench";
      f.concepto = std::string("FACTURA VENTA EDS ").append(std::to_string(venta));
      c.execute(
          "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_fecha, "
          "tmp_nit, tmp_conc) VALUES (1, 'ven', 'bench', 'FV', ?, ?, ?)",
          {common::textoFecha(f.fecha), f.nit, f.concepto});
      f.tmpId = static_cast<long long>(c.lastIdentity());
      c.execute(
          "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_bod, tmp_cantidad, tmp_valoru, "
          "tmp_valort, tmp_inv, tmp_baseimp, tmp_grabacion) VALUES (?, 'GAS', 1, ?, ?, ?, 1, ?, "
          "1)",
          {f.tmpId, cantidad, precio, cantidad.mul(precio, 2), cantidad.mul(precio, 2)});
      c.execute("CALL sp_totales_grupos_captura(?)", {f.tmpId});
      std::string contexto;
      f.lineas = sales::grabar::lineasDeCaptura(c, 1, f.tmpId, contexto);
      f.asiento = sales::grabar::asientoFactura(c, f);
      const auto g = sales::grabar::escribirFacturaEn(tx, f, contexto);
      c.execute(
          "UPDATE eds_sales_cab SET teskalid = ?, teskal_ano = ?, teskal_tipo = 'FV', "
          "teskal_numero = ?, teskal_clase = 'FAC', remisiones = ? WHERE empresa = 1 AND id = ?",
          {g.cabId, kAno, g.numero, "FV " + g.numero, venta});
    });
}

void setUp() {
  setUpDatabase();
  conexionAdo().texto = connectionText();
  linkageUsuario().tipo = "A";  // every voucher type
  sales::registrarGrabadorVentas();
}

void BM_Formulario(benchmark::State& state) {
  bench::porVueltas(state, kDatabase, deNuevo, convertir);
  state.SetItemsProcessed(state.iterations() * kVentas);
}

// The baseline is the program's own invoice writer, called without the
// conversion: what is measured is the conversion's own work around it.
void BM_EscritorDirecto(benchmark::State& state) {
  bench::porVueltas(state, kDatabase, deNuevo, directo);
  state.SetItemsProcessed(state.iterations() * kVentas);
}

BENCHMARK(BM_Formulario)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_EscritorDirecto)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  return bench::medirContraBase(
      &argc, argv, "bench_eds_facturas", kDatabase, setUp, "BM_Formulario", "BM_EscritorDirecto",
      (std::to_string(kVentas) + " ventas de la estación hechas facturas").c_str(),
      "el escritor de facturas directo", 1.3, {"--benchmark_enable_random_interleaving=true"});
}
