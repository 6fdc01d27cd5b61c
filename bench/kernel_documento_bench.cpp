// Saving an inventory document through its kernel, now the definer routine
// sp_kernel_grabar_documento taking the whole document as one JSON value
// (rights, period, number, then one set statement a table), against
// batched prepared statements that write the same rows with the same
// triggers from the client (the period's lock row read, the type's counter
// locked through SP_NUMERO_COMPROBANTE, the header by one prepared INSERT,
// the lines and each side table by prepared INSERTs of up to 1,000 rows, the
// lines' ids read back), one transaction each, committed. Three kinds: an
// invoice (header columns of its kind, the lines' sale values and a payment
// row), a delivery note (the lines' sale values) and a purchase (a lot every
// tenth line), each at 10 and 2,000 lines; the sides in random turns.
// Prints one target line a kind and size (target: within 1.2x).
//
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/dev/bin/kernel_documento_bench
// It creates and drops the database "teskal_bench_kernel_documento".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "common/documento/documento_inventario.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"
#include "platform/data/transaction.h"

namespace {

using namespace teskal;

constexpr const char* kDatabase = "teskal_bench_kernel_documento";
// Picks the year's tables, the period row that is read and the document's date. The prepared side
// writes its header date as the literal '2026-03-15', so a change here must be made there too, or
// the two sides save different dates.
constexpr int kAno = 2026;

std::string connectionText() { return bench::connectionText(kDatabase); }

// Run through bench::preparar before any benchmark opens its connection. The three voucher types
// must exist by then, because both sides number their documents by type, and each counter starts
// at 1.
void setUpDatabase() {
  bench::baseNueva(kDatabase, kAno);
  data::Connection c(connectionText());
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_fac, com_rem, "
      "com_controla, com_prox) VALUES (1, 'FV', 'FACTURA', 1, 1, 0, 1, 1), "
      "(1, 'RM', 'REMISION', 1, 0, 1, 1, 1), (1, 'EC', 'COMPRA', 1, 0, 0, 1, 1)");
}

// The values index kTipos and kNombres, and main walks them as plain integers, so the three lists
// must keep the same order.
enum Clase { Factura, Remision, Compra };
const char* const kTipos[] = {"FV", "RM", "EC"};
const char* const kNombres[] = {"una factura", "una remisión", "una compra"};

// The document as its kind gives it to the kernel.
common::Documento documento(Clase clase, int lineas) {
  // Both sides build their document here, so they write the same data. The prepared side takes the
  // column names from the first line and from the first row of each side table, which means every
  // line, and every row within one table, must carry the same extra columns in the same order.
  common::Documento d;
  d.empresa = 1;
  d.usuario = "bench";
  d.tipo = kTipos[clase];
  d.numerar = true;
  // The date as one number: 2026 * 10000 + 315 = 20260315, the 15th of March.
  d.fecha = kAno * 10000 + 315;
  d.nit = 4;
  d.comenta = "Documento de prueba";
  d.ctrlPropio = true;
  if (clase == Factura) d.otros = {{"cab_ven", data::Value(7)}, {"cab_estado", "Activo"}};
  for (int i = 0; i < lineas; ++i) {
    common::LineaDocumento l;
    // The codes cycle through P0 to P49: ten lines use ten different products, while 2,000 lines
    // use each of the fifty 40 times.
    l.cod = "P" + std::to_string(i % 50);
    l.bod = 1;
    const bool salida = clase != Compra;
    l.cantidad = Decimal::fromString(salida ? "-2" : "2");
    l.cosuni = Decimal::fromString("500");
    l.total = Decimal::fromString(salida ? "-1000" : "1000");
    l.codiva = "19";
    l.poriva = Decimal::fromString("19");
    l.lot = clase == Compra && i % 10 == 0 ? 1 : 0;
    if (clase == Factura) l.otros = {{"det_desc_val", Decimal::fromString("0")}};
    if (l.lot)
      d.lotes.push_back({static_cast<std::size_t>(i), "L-" + std::to_string(i), data::Value(),
                         data::Value("2027-01-01"), Decimal::fromString("2")});
    d.lineas.push_back(std::move(l));
  }
  if (clase != Compra) {
    // One sale row per document line, tied to it by position. The amounts follow from each other:
    // 2 * 800 = 1600 as total and tax base, and 19% of that is 304.
    common::FilasLaterales ven{"movinv_ven_YYYY", "ESCRIBIR-VENTA", true, {}};
    for (int i = 0; i < lineas; ++i)
      ven.filas.push_back({static_cast<std::size_t>(i),
                           {{"ven_cod", data::Value("P" + std::to_string(i % 50))},
                            {"ven_cantidad", Decimal::fromString("2")},
                            {"ven_valuni", Decimal::fromString("800")},
                            {"ven_total", Decimal::fromString("1600")},
                            {"ven_baseimp", Decimal::fromString("1600")},
                            {"ven_iva_val", Decimal::fromString("304")}}});
    d.laterales.push_back(std::move(ven));
  }
  if (clase == Factura) {
    // The payment belongs to the document and not to a line (porLinea is false), so the prepared
    // side writes it without a det_id and does not read its line position 0.
    common::FilasLaterales fpg{"movinv_fpg_YYYY", "ESCRIBIR-FORMA-DEPAG", false, {}};
    fpg.filas.push_back(
        {0, {{"fpg_fpago", data::Value("Contado")}, {"fpg_valor", Decimal::fromString("1904")}}});
    d.laterales.push_back(std::move(fpg));
  }
  return d;
}

void BM_Kernel(benchmark::State& state, Clase clase, int lineas) {
  // The document and the connection are made outside the loop, so only the transaction, the save
  // and its commit are timed.
  const common::Documento d = documento(clase, lineas);
  data::Connection c(connectionText());
  for (auto _ : state) {
    data::Transaction tx(c);
    std::string paso;
    benchmark::DoNotOptimize(common::grabarDocumento(tx, d, paso));
    tx.commit();
  }
}

// `n` rows of `columnas` into `tabla`, a thousand to a prepared statement.
void insertar(data::Connection& c, const std::string& tabla,
              const std::vector<std::string>& columnas, std::size_t n,
              const std::function<void(std::size_t, std::vector<data::Value>&)>& fila) {
  // Builds the two fixed pieces of the statement once: for three columns, the markers are "(?, ?,
  // ?)", repeated for each row of a batch.
  std::string cabeza = "INSERT INTO " + tabla + " (", marcas = "(";
  for (std::size_t i = 0; i < columnas.size(); ++i) {
    cabeza += (i ? ", " : "") + columnas[i];
    marcas += i ? ", ?" : "?";
  }
  cabeza += ") VALUES ";
  marcas += ")";
  // 2,000 rows go as two statements, rows 0 to 999 and 1000 to 1999; with no rows nothing is sent.
  // A prepared statement takes at most 65,535 markers, so a thousand rows leave room for 65
  // columns; the widest insert here, an invoice's lines, has 17.
  for (std::size_t desde = 0; desde < n; desde += 1000) {
    const std::size_t hasta = std::min(n, desde + 1000);
    std::string sql = cabeza;
    std::vector<data::Value> v;
    for (std::size_t i = desde; i < hasta; ++i) {
      sql += (i > desde ? ", " : "") + marcas;
      // The callback must append exactly one value per column, in column order. The values form
      // one flat list, so a missing or extra one would shift every later row of the batch.
      fila(i, v);
    }
    c.execute(sql, v);
  }
}

void BM_Preparadas(benchmark::State& state, Clase clase, int lineas) {
  const common::Documento d = documento(clase, lineas);
  const std::string ano = std::to_string(kAno);
  data::Connection c(connectionText());
  for (auto _ : state) {
    data::Transaction tx(c);
    {
      // Read for its shared lock, which is held until the transaction ends; the values themselves
      // are not used. The braces here and below end each Recordset before the next statement goes
      // out on the same connection.
      data::Recordset rs(c,
                         "SELECT * FROM movctb_bloqueo WHERE empresa = 1 AND blq_ano = ? LOCK IN "
                         "SHARE MODE",
                         {kAno});
    }
    std::string numero;
    {
      // Each iteration draws a new number, so the same document can be saved again and again.
      data::Recordset rs(c, "CALL SP_NUMERO_COMPROBANTE(1, ?)", {d.tipo});
      numero = rs[0].str();
    }
    {
      data::Recordset rs(c,
                         "SELECT 1 FROM movinv_cab_" + ano +
                             " WHERE empresa = 1 AND cab_tip = ? AND cab_num = ? LIMIT 1",
                         {d.tipo, numero});
    }
    std::string sello;
    {
      // One server stamp is read per document and reused for the creation and modification columns
      // of the header and all its lines.
      data::Recordset rs(c, "SELECT teskalf_hora_legal()");
      sello = rs[0].str();
    }
    std::vector<std::string> columnas = {
        "empresa",    "cab_tip",      "cab_num",      "cab_fec",      "cab_hor",
        "cab_nit",    "cab_comenta",  "cab_ctrl_doc", "cab_ctrl_num", "cab_suc",
        "cab_cen",    "cab_proy",     "cab_elaboro",  "cab_reviso",   "cab_aprobo",
        "crea_fecha", "crea_usuario", "modif_fecha",  "modif_usuario"};
    for (const auto& o : d.otros) columnas.emplace_back(o.columna);
    // The nineteen values match the fixed columns above by position only, so both lists must
    // change together; the kind's own columns follow in both. The stamp's time starts at character
    // 11, after the date and a space: "2026-03-15 10:20:30" gives "10:20:30".
    insertar(c, "movinv_cab_" + ano, columnas, 1, [&](std::size_t, std::vector<data::Value>& v) {
      for (data::Value x :
           {data::Value(1), data::Value(d.tipo), data::Value(numero), data::Value("2026-03-15"),
            data::Value(sello.substr(11)), data::Value(d.nit), data::Value(d.comenta),
            data::Value(d.tipo), data::Value(numero), data::Value(""), data::Value(""),
            data::Value(""), data::Value(""), data::Value(""), data::Value(""), data::Value(sello),
            data::Value(d.usuario), data::Value(sello), data::Value(d.usuario)})
        v.push_back(std::move(x));
      for (const auto& o : d.otros) v.push_back(o.valor);
    });
    // Must be read before the lines go in, as their insert would replace the connection's last
    // identity.
    const auto cab = static_cast<std::uint32_t>(c.lastIdentity());
    std::vector<std::string> det = {"cab_id",      "det_cod",      "det_bod",     "det_cantidad",
                                    "det_cosuni",  "det_total",    "det_codiva",  "det_poriva",
                                    "det_comenta", "det_inv",      "det_ser",     "det_lot",
                                    "crea_fecha",  "crea_usuario", "modif_fecha", "modif_usuario"};
    // Needs at least one line, because the extra column names come from the first.
    for (const auto& o : d.lineas.front().otros) det.emplace_back(o.columna);
    insertar(c, "movinv_det_" + ano, det, d.lineas.size(),
             [&](std::size_t i, std::vector<data::Value>& v) {
               const auto& l = d.lineas[i];
               for (data::Value x :
                    {data::Value(cab), data::Value(l.cod), data::Value(l.bod),
                     data::Value(l.cantidad), data::Value(l.cosuni), data::Value(l.total),
                     data::Value(l.codiva), data::Value(l.poriva), data::Value(l.comenta),
                     data::Value(l.inv), data::Value(l.ser), data::Value(l.lot), data::Value(sello),
                     data::Value(d.usuario), data::Value(sello), data::Value(d.usuario)})
                 v.push_back(std::move(x));
               for (const auto& o : l.otros) v.push_back(o.valor);
             });
    std::vector<std::uint32_t> ids;
    {
      // Lots and sale rows need each line's det_id, and the last identity gives only one id per
      // statement. The lines were inserted in document order, so sorting by det_id makes ids[i]
      // the id of line i.
      data::Recordset rs(
          c, "SELECT det_id FROM movinv_det_" + ano + " WHERE cab_id = ? ORDER BY det_id", {cab});
      for (; !rs.eof(); rs.moveNext()) ids.push_back(static_cast<std::uint32_t>(rs[0].int64()));
    }
    if (!d.lotes.empty())
      insertar(
          c, "movinv_lot_" + ano,
          {"cab_id", "det_id", "lot_lote", "lot_fecprod", "lot_fecven", "lot_cantidad"},
          d.lotes.size(), [&](std::size_t i, std::vector<data::Value>& v) {
            const auto& l = d.lotes[i];
            for (data::Value x : {data::Value(cab), data::Value(ids[l.linea]), data::Value(l.lote),
                                  l.fecprod, l.fecven, data::Value(l.cantidad)})
              v.push_back(std::move(x));
          });
    // Each side table must have at least one row, since its column names come from the first. The
    // year replaces YYYY in the table's name: movinv_ven_YYYY becomes movinv_ven_2026.
    for (const auto& lat : d.laterales) {
      std::vector<std::string> cols = {"cab_id"};
      if (lat.porLinea) cols.emplace_back("det_id");
      for (const auto& f : lat.filas.front().campos) cols.emplace_back(f.columna);
      std::string t = lat.tabla;
      t.replace(t.find("YYYY"), 4, ano);
      insertar(c, t, cols, lat.filas.size(), [&](std::size_t i, std::vector<data::Value>& v) {
        v.emplace_back(cab);
        if (lat.porLinea) v.emplace_back(ids[lat.filas[i].linea]);
        for (const auto& f : lat.filas[i].campos) v.push_back(f.valor);
      });
    }
    tx.commit();
  }
}

// The name of a kind and size's benchmark on one side.
std::string nombre(const char* lado, int clase, int lineas) {
  // Gives names such as "Kernel_FV_10". Main registers the benchmarks and later looks up their
  // medians by this name, so both uses must go through this function.
  return std::string(lado) + "_" + kTipos[clase] + "_" + std::to_string(lineas);
}

}  // namespace

int main(int argc, char** argv) {
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  // Three kinds, two sizes and two sides make twelve benchmarks. Registering them touches no data;
  // the database is made afterwards, just before the run.
  for (int clase : {Factura, Remision, Compra})
    for (int lineas : {10, 2000}) {
      benchmark::RegisterBenchmark(nombre("Kernel", clase, lineas).c_str(), BM_Kernel,
                                   static_cast<Clase>(clase), lineas)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
      benchmark::RegisterBenchmark(nombre("Preparadas", clase, lineas).c_str(), BM_Preparadas,
                                   static_cast<Clase>(clase), lineas)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    }
  if (!bench::preparar("kernel_documento_bench", setUpDatabase)) return 1;
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (int clase : {Factura, Remision, Compra})
    for (int lineas : {10, 2000}) {
      const std::string medido = nombre("Kernel", clase, lineas),
                        base = nombre("Preparadas", clase, lineas);
      // A ratio of zero prints no target line for that pair.
      if (const double r = reporter.ratio(medido, base))
        bench::informarObjetivo("kernel_documento_bench",
                                std::string(kNombres[clase]) + " de " + std::to_string(lineas) +
                                    " líneas guardada por sp_kernel_grabar_documento",
                                r, reporter.medians.at(medido).first,
                                reporter.medians.at(base).first,
                                "batched prepared statements writing the same rows with the same "
                                "triggers, one transaction",
                                1.2);
    }
  // Comes after the ratios are reported and every benchmark has run, since each of them opens its
  // own connection to this database.
  schema::dropDatabase(bench::target(kDatabase));
  benchmark::Shutdown();
  return reporter.failed ? 1 : 0;
}
