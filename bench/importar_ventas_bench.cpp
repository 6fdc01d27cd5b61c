// The customers' historic sales imports of the main menu, each against a raw
// baseline that reads the same workbook with the same reader, makes the same
// checks and writes the same rows by multi-row statements in one transaction
// per document (target: within 2x). Prints the ratios of the medians at the
// end.
//
// - "Ombrevia" > "Movimiento Facturación": 5,000 invoices of three lines,
//   each line's cost from the stock (TRAESALDO), and the payment row of each
//   invoice, each invoice written once read, before the next is read.
// - "Quorvantis" > "Movimiento Facturas/Remis": 10,000 lines in 2,000 cash
//   invoices of five lines, each with its patient and payment rows.
// Neither writes an invoice registry row: the imports write what the
// workbooks hold.
// Those are the sizes at a million lines (--grande); a tenth by default.
//
// Run it against a private server, either the test one:
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/importar_ventas_bench
// or the run command's: ./teskal db start && ./build/ci/bin/importar_ventas_bench
// It creates and drops the database "teskal_bench_importar_ventas".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "common/session/session_records.h"
#include "common/spreadsheet/hoja_calculo.h"
#include "erp/importar/importaciones.h"
#include "erp/menu/mnuctb.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "platform/records/decimal.h"
#include "tests/support/libro_xlsx.h"

namespace {

using namespace teskal;

// The workbooks follow the run's size: 5,000 invoices and 10,000 lines at a
// million (--grande), a tenth of them by default.
const int kFacturasOmbrevia = static_cast<int>(teskal::bench::benchLines() / 200);
constexpr int kLineasOmbrevia = 3;
// A million lines give 10,000 here and the default 100,000 give 1,000. The value is computed
// before main runs, so benchLines() is called ahead of bench::initialize.
const int kLineasQuorvantis = static_cast<int>(teskal::bench::benchLines() / 100);
// It must divide kLineasQuorvantis exactly, as the raw loop reads five rows per invoice and the
// expected number of documents is the quotient: 1,000 / 5 = 200 by default.
constexpr int kPorFacturaQuorvantis = 5;
constexpr int kProductos = 300;  // the lines spread over them, as a shop's sales are
// The SQL texts repeat 2030 in table names and dates, so this constant cannot be changed on its
// own.
constexpr int kAnio = 2030;
constexpr const char* kDatabase = "teskal_bench_importar_ventas";

// Product n's code, appended (GCC 12 misreads "lit" + string at -O3).
std::string producto(int n) {
  std::string p = "P";
  p += std::to_string(n);
  return p;
}

// The name keeps the two workbooks apart in the temporary directory. Writing, reading and the
// final removal all build the path here, so they agree on it.
std::string libro(const char* nombre) {
  return (std::filesystem::temp_directory_path() /
          (std::string("teskal_bench_importar_ventas_") + nombre + ".xlsx"))
      .string();
}

void setUpDatabase() {
  bench::baseNueva(kDatabase, kAnio);
  data::Connection c(bench::connectionText(kDatabase));
  // AB and CJ are the types of the two workbooks' invoices. EE is the stock entry, which the later
  // checks and deletions leave out by its code.
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac) VALUES (1, 'AB', "
      "'Factura', 1), (1, 'CJ', 'Caja', 1), (1, 'EE', 'Entrada', 0)");
  // The stock query counts only types with one of its flags set, so without com_inv the entry
  // would be ignored and the products would have no cost.
  c.execute(
      "UPDATE mae_comprobantes SET com_inv = 1, com_inv_tip_doc = 'Entrada' WHERE com_cod = "
      "'EE'");
  c.execute("INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 1, 'PRINCIPAL')");
  c.execute("INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (1, '1000', 'UNO')");
  c.execute("INSERT INTO mae_centros (empresa, cod, nombre) VALUES (1, 'V1', 'UNO')");
  c.execute("INSERT INTO mae_iva (empresa, cod, por) VALUES (1, '19', 19)");
  std::string productos =
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex, art_iva) VALUES ";
  // Codes run from P1 to P300, the same form producto() builds for the workbooks' cells.
  for (int p = 1; p <= kProductos; ++p)
    productos += (p > 1 ? ", (1, 'P" : "(1, 'P") + std::to_string(p) + "', 'PRODUCTO', 1, '19')";
  c.execute(productos);
  c.execute(
      "INSERT IGNORE INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (1, 'CONTADO'), (900111222, "
      "'CLIENTE')");
  // The stock the invoices' lines take their cost from.
  c.execute(
      "INSERT INTO movinv_cab_2030 (empresa, cab_tip, cab_num, cab_fec) VALUES (1, 'EE', '1', "
      "'2030-01-02')");
  // Only the EE header exists at this point, so the join gives each product exactly one line.
  // 1,230,000 / 100,000 units is a cost of 12.30, the figure the raw baseline writes as a
  // constant.
  c.execute(
      "INSERT INTO movinv_det_2030 (cab_id, det_cod, det_bod, det_cantidad, det_total) SELECT "
      "c.cab_id, p.art_codigo, 1, 100000, 1230000 FROM movinv_cab_2030 c JOIN mae_productos p "
      "ON p.empresa = 1");

  teskal::testing::FilasLibro ombrevia{{std::string("Tipo")}};
  // Products follow the running line number: invoice 0 sells P1 to P3, invoice 99 sells P298 to
  // P300 and invoice 100 starts again at P1. Two units at 1,500 make the 3,000 that the raw
  // baseline writes as the line's total.
  for (int i = 0; i < kFacturasOmbrevia; ++i)
    for (int k = 0; k < kLineasOmbrevia; ++k)
      ombrevia.push_back({std::string("AB"), std::to_string(1000 + i), std::string("2030/05/20"),
                          std::string("VENTA DE MOSTRADOR"),
                          producto(1 + (i * kLineasOmbrevia + k) % kProductos), std::string(), 1.0,
                          std::string(), std::string(), 2.0, 1500.0});
  teskal::testing::escribirXlsx(libro("ombrevia"), ombrevia);

  teskal::testing::FilasLibro quorvantis{{std::string("Tipo")}};
  for (int i = 0; i < kLineasQuorvantis; ++i) {
    // Every cell starts as an empty string, so the columns not set below stay blank. Indexes here
    // count from 0 and hoja.texto counts from 1: r[20] is read back as column 21.
    std::vector<teskal::testing::CeldaLibro> r(33, std::string());
    r[0] = std::string("CJ");
    r[1] = std::to_string(1 + i / kPorFacturaQuorvantis);
    r[4] = std::string("2030/05/20");
    r[5] = std::string("2030/05/20");
    r[7] = 1.0;
    r[8] = 900111222.0;
    r[9] = 42.0;
    r[11] = std::string("1000");
    r[12] = std::string("V1");
    r[13] = std::string("CIRUGIA PROGRAMADA");
    r[14] = 1020304050.0;
    r[16] = 860013570.0;
    r[17] = 79456123.0;
    r[18] = std::string("HC-1");
    r[20] = producto(1 + i % kProductos);
    r[21] = 1.0;
    r[22] = 12.3;
    r[23] = 12.3;
    // This workbook brings its own unit cost and total, so its raw baseline copies them and runs
    // no stock query.
    r[26] = std::string("INSTRUMENTAL");
    r[27] = 5000.0;
    r[28] = 5000.0;
    r[32] = std::string("N");
    quorvantis.push_back(std::move(r));
  }
  teskal::testing::escribirXlsx(libro("quorvantis"), quorvantis);
}

// Both sides leave the same rows; the imported documents go after the check,
// which names the counts it found when they differ.
bool importados(benchmark::State& state, int docs, int lineas, bool pacientes) {
  // Counting and deleting are kept out of the measured time.
  state.PauseTiming();
  data::Connection c(bench::connectionText(kDatabase));
  // The seven counts come back in one row, in the same order as esperados; a count added to one
  // has to be added to the other at the same place.
  data::Recordset rs(c,
                     "SELECT (SELECT COUNT(*) FROM movinv_cab_2030 WHERE cab_tip <> 'EE'), "
                     "(SELECT COUNT(*) FROM movinv_det_2030 d JOIN movinv_cab_2030 c ON c.cab_id "
                     "= d.cab_id WHERE c.cab_tip <> 'EE'), (SELECT COUNT(*) FROM "
                     "movinv_ven_2030), (SELECT COUNT(*) FROM movinv_fpg_2030), (SELECT COUNT(*) "
                     "FROM movinv_rel_facturas), (SELECT COUNT(*) FROM movinv_quorvantis_2030), "
                     "(SELECT COUNT(*) FROM movctb_cab_2030)");
  // For 500 invoices of three lines without patients this is 500, 1500, 1500, 500, 0, 0, 0. The
  // fixed zeros require that no invoice registry row and no accounting voucher header was written.
  const long long esperados[] = {docs, lineas, lineas, docs, 0, pacientes ? docs : 0, 0};
  std::string hallados;
  bool bien = true;
  // The loop does not stop at the first difference, so the error text shows all seven counts.
  for (std::size_t i = 0; i < std::size(esperados); ++i) {
    const long long n = rs.field(i).int64();
    bien = bien && n == esperados[i];
    hallados += (i ? " " : "") + std::to_string(n);
  }
  // The lines go before the headers because the join needs the header to know a line's type. The
  // EE entry must survive, as later repetitions take their costs from it.
  c.execute(
      "DELETE d FROM movinv_det_2030 d JOIN movinv_cab_2030 c ON c.cab_id = d.cab_id WHERE "
      "c.cab_tip <> 'EE'");
  c.execute("DELETE FROM movinv_cab_2030 WHERE cab_tip <> 'EE'");
  // These tables can be emptied whole because the set-up puts no rows in them.
  for (const char* t :
       {"movinv_ven_2030", "movinv_fpg_2030", "movinv_rel_facturas", "movinv_quorvantis_2030"})
    c.execute(std::string("DELETE FROM ") + t);
  state.ResumeTiming();
  // The error comes after ResumeTiming, which the library does not accept on a state already
  // skipped.
  if (!bien) state.SkipWithError(("lo importado no es lo del libro: " + hallados).c_str());
  return bien;
}

std::string literal(MYSQL* m, const std::string& texto) {
  // At worst every byte is escaped to two and a terminator follows, which with the opening quote
  // needs 2n + 2 bytes. The resize then cuts the buffer to the quote and the n bytes written,
  // before the closing quote is added.
  std::string out(texto.size() * 2 + 3, '\0');
  out[0] = '\'';
  const unsigned long n = mysql_real_escape_string(m, out.data() + 1, texto.data(), texto.size());
  out.resize(n + 1);
  return out + '\'';
}

// What every document's save does before its rows: the period, the type, its
// counter locked and read once the caller may work in the company (an
// administrator, a user with the company, an account with global
// privileges), the number free in the year.
void antesDeGrabar(MYSQL* m, const std::string& tipo, const std::string& numero) {
  // The transaction opened here is closed by the COMMIT in cierre, so a document's header, lines,
  // sales and payment rows are stored together. Both arguments go into the SQL as they come, so
  // callers must pass them already quoted.
  bench::rawExecute(m, "START TRANSACTION");
  // The shared lock is kept until the commit, so a matched period row cannot change while the
  // document is being written.
  bench::rawReadFirst(
      m, "SELECT * FROM movctb_bloqueo WHERE empresa = 1 AND blq_ano = 2030 LOCK IN SHARE MODE");
  bench::rawReadFirst(m, "SELECT 1 FROM mae_comprobantes WHERE empresa = 1 AND com_cod = " + tipo);
  // FOR UPDATE makes other writers of this counter row wait until the commit. The permission tests
  // use the login name without its host, so bench@localhost is looked up as bench. The counter is
  // read but not advanced, as the document's number comes from the workbook.
  bench::rawReadFirst(
      m,
      "SELECT s.prox AS numero FROM sys_numeracion s WHERE s.empresa = 1 AND s.com_cod = " + tipo +
          " AND (EXISTS (SELECT 1 FROM usuarios WHERE id = "
          "LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1)) AND tipo = 'A') OR EXISTS (SELECT 1 "
          "FROM usu_permisos WHERE empresa = 1 AND id = LOWER(SUBSTRING_INDEX(SESSION_USER(), "
          "'@', 1)) AND op_tipo = 'emp') OR EXISTS (SELECT 1 FROM mysql.global_priv WHERE User "
          "= LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1)) AND JSON_VALUE(Priv, '$.access') <> "
          "'0')) FOR UPDATE");
  bench::rawReadFirst(m, "SELECT cab_fec FROM movinv_cab_2030 WHERE empresa = 1 AND cab_tip = " +
                             tipo + " AND cab_num = " + numero);
}

// The lines' ids in order, as the save reads them back.
std::vector<std::string> idsDeLineas(MYSQL* m, unsigned long long cab) {
  std::vector<std::string> ids;
  // After a multi-row INSERT, mysql_insert_id gives only the first id, so all of them are read
  // back. Sorting by det_id puts them in the order the rows were inserted, which lets callers pair
  // ids[k] with line k.
  for (auto& f : bench::rawCells(m, "SELECT det_id FROM movinv_det_2030 WHERE cab_id = " +
                                        std::to_string(cab) + " ORDER BY det_id"))
    ids.push_back(f[0]);
  return ids;
}

// The masters the workbook names, once each, as the import reads them.
void maestros(MYSQL* m, long long nit) {
  // The products are read by number and not gathered from the workbook; even the default 1,000
  // lines go through all 300 of them.
  for (int k = 1; k <= kProductos; ++k)
    bench::rawReadFirst(m,
                        "SELECT p.art_controlex, p.art_lote, p.art_serie, p.art_inc_iva, "
                        "p.art_iva, COALESCE(i.por, 0) FROM mae_productos p LEFT JOIN mae_iva i "
                        "ON i.empresa = p.empresa AND i.cod = p.art_iva WHERE p.empresa = 1 AND "
                        "p.art_codigo = 'P" +
                            std::to_string(k) + "'");
  bench::rawReadFirst(m, "SELECT 1 FROM mae_bodegas WHERE empresa = 1 AND cod = 1");
  // The customer is the one master that differs between the callers: 1 for the counter sales,
  // 900111222 for the other workbook.
  bench::rawReadFirst(m, "SELECT 1 FROM mae_terceros WHERE TER_NIT = " + std::to_string(nit));
  bench::rawReadFirst(m, "SELECT 1 FROM mae_sucursales WHERE empresa = 1 AND cod = '1000'");
  bench::rawReadFirst(m, "SELECT 1 FROM mae_centros WHERE empresa = 1 AND cod = 'V1'");
}

// The header of a document dated 2030-05-20 of branch 1000 and cost centre
// V1; its id.
std::string cabeza(MYSQL* m, const std::string& tipo, const std::string& numero, long long nit,
                   const std::string& comenta, const std::string& zona, int vendedor) {
  // The type, number, comment and zone must arrive as quoted SQL literals, while the customer and
  // the seller are plain numbers. Type, number and date are written twice, the second time in the
  // cab_ctrl columns.
  bench::rawExecute(m,
                    "INSERT INTO movinv_cab_2030 (empresa, cab_tip, cab_num, cab_fec, cab_hor, "
                    "cab_nit, cab_comenta, cab_ctrl_doc, cab_ctrl_num, cab_ctrl_ven, cab_suc, "
                    "cab_cen, crea_fecha, crea_usuario, modif_fecha, modif_usuario, cab_estado, "
                    "cab_bod1, cab_zon, cab_ven) VALUES (1, " +
                        tipo + ", " + numero + ", '2030-05-20', '10:00:00', " +
                        std::to_string(nit) + ", " + comenta + ", " + tipo + ", " + numero +
                        ", '2030-05-20', '1000', 'V1', NOW(), 'bench', NOW(), 'bench', 'Activo', "
                        "0, " +
                        zona + ", " + std::to_string(vendedor) + ")");
  // The id is taken at once, before another statement replaces it, and returned as text because it
  // is mostly pasted into further SQL.
  return std::to_string(mysql_insert_id(m));
}

// The head of the statement that writes a document's lines.
constexpr const char* kLineas =
    "INSERT INTO movinv_det_2030 (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total, "
    "det_codiva, det_poriva, det_inv, det_ser, det_lot, det_inciva, crea_fecha, crea_usuario, "
    "modif_fecha, modif_usuario) VALUES ";

// The payment row; the commit.
void cierre(MYSQL* m, const std::string& cab, const char* puc) {
  // Unlike the type and the number, the account is quoted here, so callers pass it bare.
  bench::rawExecute(
      m, "INSERT INTO movinv_fpg_2030 (cab_id, fpg_fpago, fpg_puc, fpg_dias) VALUES (" + cab +
             ", 'Contado', '" + puc + "', 0)");
  // This has to be the document's last statement: it ends the transaction from antesDeGrabar and
  // releases its locks.
  bench::rawExecute(m, "COMMIT");
}

void BM_OmbreviaRaw(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  for (auto _ : state) {
    common::HojaCalculo hoja;
    if (!hoja.abrir(libro("ombrevia"))) {
      state.SkipWithError("no se leyó el libro");
      return;
    }
    // The masters are read inside the timed loop, once per workbook, because the import pays for
    // those reads too.
    maestros(m, 1);
    // Each invoice is read and checked whole, then written before the next is
    // read, as the import does: each line's cost from the stock at the date,
    // as TRAESALDO reads it (the saved lines, then today's captures).
    for (int r = 2; !hoja.texto(r, 1).empty(); r += kLineasOmbrevia) {
      // All three costs are read before the document's transaction starts, so the counter's lock
      // is not held during these queries.
      for (int k = 0; k < kLineasOmbrevia; ++k) {
        const std::string cod = literal(m, hoja.texto(r + k, 5));
        // Invoices already written in this run count as well, which is why each must be saved
        // before the next is read. P1 is sold in invoice 0 and again in invoice 100, which finds
        // 99,998 units worth 1,229,975.40: still 12.30 each, so the constant cost below stays
        // right.
        bench::rawReadFirst(
            m,
            "SELECT IFNULL(SUM(d.det_cantidad), 0), IFNULL(SUM(d.det_total), 0), "
            "IFNULL(SUM(d.det_desc_val), 0) FROM movinv_det_2030 d JOIN movinv_cab_2030 c ON "
            "c.cab_id = d.cab_id LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa AND "
            "m.com_cod = c.cab_tip WHERE (m.com_inv = 1 OR m.com_fac = 1 OR m.com_rem = 1 OR "
            "m.com_not = 1) AND c.empresa = 1 AND c.cab_estado IN ('Activo', 'Retorno', 'Factura') "
            "AND d.det_de_remision = 0 AND "
            "d.det_cod = " +
                cod + " AND d.det_bod = 1 AND c.cab_fec <= '2030-05-20' AND d.det_id <> 0");
        // The conditions on mae_comprobantes in the WHERE discard captures with no matching type,
        // so the LEFT JOIN behaves as an inner one.
        bench::rawReadFirst(
            m,
            "SELECT com_inv, com_rem, com_fac, com_inv_tip_doc, k.cantidad, k.total, k.descuento "
            "FROM tmp_existencias_captura k JOIN tmp_cabeza ON tmp_cabeza.tmp_id = k.tmp_id LEFT "
            "JOIN mae_comprobantes ON mae_comprobantes.empresa = tmp_cabeza.tmp_empresa AND "
            "mae_comprobantes.com_cod = tmp_cabeza.tmp_comp WHERE (com_inv = 1 OR com_fac = 1 OR "
            "com_rem = 1 OR com_not = 1) AND mae_comprobantes.empresa = 1 AND k.tmp_bod = 1 AND "
            "k.tmp_cod = " +
                cod + " AND (tmp_fecha = CURDATE() OR tmp_fecha = '2030-05-20')");
      }
      const std::string numero = literal(m, hoja.texto(r, 2));
      antesDeGrabar(m, "'AB'", numero);
      // The header takes its comment from the invoice's first line only, while each sales row
      // below takes the text of its own line.
      const std::string cab = cabeza(m, "'AB'", numero, 1, literal(m, hoja.texto(r, 4)), "'V1'", 1);
      std::string det = kLineas;
      for (int k = 0; k < kLineasOmbrevia; ++k) {
        // A sale leaves the stock, so the quantity is stored negative: 2 in the workbook becomes
        // -2, with a total of -2 x 12.30 = -24.60. That sign is what lowers the sums in the stock
        // query for later invoices.
        const Decimal cantidad = -Decimal::fromString(hoja.texto(r + k, 10));
        det += std::string(k ? ",(" : "(") + cab + ", " + literal(m, hoja.texto(r + k, 5)) +
               ", 1, " + cantidad.toString() + ", 12.30, " +
               cantidad.mul(Decimal::fromString("12.30"), 2).toString() +
               ", '19', 19, 1, 0, 0, 0, NOW(), 'bench', NOW(), 'bench')";
      }
      bench::rawExecute(m, det);
      // The sales rows refer to each line by its id, so the lines have to be inserted and read
      // back first.
      const auto ids = idsDeLineas(m, std::stoull(cab));
      std::string ven =
          "INSERT INTO movinv_ven_2030 (cab_id, det_id, ven_mon, ven_valuni, ven_valuni_mon, "
          "ven_total, ven_total_mon, ven_concepto) VALUES ";
      // Sales amounts stay positive although the quantity is negative. The 3000 is fixed to the
      // workbook's 2 x 1,500 and must change with it.
      for (int k = 0; k < kLineasOmbrevia; ++k)
        ven += std::string(k ? ",(" : "(") + cab + ", " + ids[static_cast<std::size_t>(k)] +
               ", 1, " + hoja.texto(r + k, 11) + ", " + hoja.texto(r + k, 11) + ", 3000, 3000, " +
               literal(m, hoja.texto(r + k, 4)) + ")";
      bench::rawExecute(m, ven);
      cierre(m, cab, "110505");
    }
    // The break goes through mysql_close, which a return here would miss.
    if (!importados(state, kFacturasOmbrevia, kFacturasOmbrevia * kLineasOmbrevia, false)) break;
  }
  mysql_close(m);
  state.SetItemsProcessed(state.iterations() * kFacturasOmbrevia);
}

void BM_QuorvantisRaw(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  for (auto _ : state) {
    common::HojaCalculo hoja;
    if (!hoja.abrir(libro("quorvantis"))) {
      state.SkipWithError("no se leyó el libro");
      return;
    }
    maestros(m, 900111222);
    // Each step covers one invoice: rows 2 to 6, then 7 to 11.
    for (int r = 2; !hoja.texto(r, 1).empty(); r += kPorFacturaQuorvantis) {
      const std::string numero = literal(m, hoja.texto(r, 2));
      antesDeGrabar(m, "'CJ'", numero);
      // The comment is column 14 of the first line. The zone is an empty literal, and the seller
      // 42 repeats what the set-up puts in r[9].
      const std::string cab =
          cabeza(m, "'CJ'", numero, 900111222, literal(m, hoja.texto(r, 14)), "''", 42);
      std::string det = kLineas;
      // Quantity, unit cost and total are columns 22 to 24, pasted as numbers exactly as the
      // workbook holds them, so these cells may not be blank.
      for (int k = 0; k < kPorFacturaQuorvantis; ++k)
        det += std::string(k ? ",(" : "(") + cab + ", " + literal(m, hoja.texto(r + k, 21)) +
               ", 1, " + hoja.texto(r + k, 22) + ", " + hoja.texto(r + k, 23) + ", " +
               hoja.texto(r + k, 24) + ", '19', 19, 1, 0, 0, 0, NOW(), 'bench', NOW(), 'bench')";
      bench::rawExecute(m, det);
      const auto ids = idsDeLineas(m, std::stoull(cab));
      // This statement also names ven_desc_val, written as 0 for each line.
      std::string ven =
          "INSERT INTO movinv_ven_2030 (cab_id, det_id, ven_mon, ven_valuni, ven_valuni_mon, "
          "ven_total, ven_total_mon, ven_desc_val, ven_concepto) VALUES ";
      // Price and total come from columns 28 and 29, and each is written twice, the second time in
      // the column ending in _mon.
      for (int k = 0; k < kPorFacturaQuorvantis; ++k)
        ven += std::string(k ? ",(" : "(") + cab + ", " + ids[static_cast<std::size_t>(k)] +
               ", 1, " + hoja.texto(r + k, 28) + ", " + hoja.texto(r + k, 28) + ", " +
               hoja.texto(r + k, 29) + ", " + hoja.texto(r + k, 29) + ", 0, " +
               literal(m, hoja.texto(r + k, 27)) + ")";
      bench::rawExecute(m, ven);
      // There is one patient row per invoice, filled from its first line, so importados expects as
      // many as there are documents. The three identity numbers go in unquoted and must read as
      // plain digits; only the history code is escaped as text.
      bench::rawExecute(m,
                        "INSERT INTO movinv_quorvantis_2030 (cab_id, cab_ano, quov_eps, "
                        "quov_doctor, quov_paciente, quov_historia, quov_tdoc, quov_ndoc, "
                        "quov_fdoc) VALUES (" +
                            cab + ", 2030, " + hoja.texto(r, 17) + ", " + hoja.texto(r, 18) + ", " +
                            hoja.texto(r, 15) + ", " + literal(m, hoja.texto(r, 19)) + ", 'CJ', " +
                            numero + ", '2030-05-20')");
      cierre(m, cab, "11050501");
    }
    if (!importados(state, kLineasQuorvantis / kPorFacturaQuorvantis, kLineasQuorvantis, true))
      break;
  }
  mysql_close(m);
  state.SetItemsProcessed(state.iterations() * kLineasQuorvantis);
}

// The import as the main menu runs it, on a workbook.
void enElMenu(benchmark::State& state, int docs, int lineas, bool pacientes,
              void (*importacion)(forms::Form&), const char* nombre) {
  // Each pass builds its own headless session and menu, so no queued file or message is carried
  // over from the previous one.
  for (auto _ : state) {
    forms::headless::Headless h;
    auto menu = std::make_shared<MNUCTB>();
    menu->on(forms::Event::Opened, [] {});
    h.show(menu);
    // The import gets only the form as its argument, so the path must be waiting in the session
    // before the call.
    h.files.push_back(libro(nombre));
    importacion(*menu);
    // A run that raises any message is abandoned with the first one as the error, before the rows
    // are even counted.
    if (!h.messages.empty()) {
      state.SkipWithError(h.messages.front().text.c_str());
      return;
    }
    // A plain return is enough here, as the session and the menu are released by their own
    // destructors.
    if (!importados(state, docs, lineas, pacientes)) return;
  }
  state.SetItemsProcessed(state.iterations() * lineas);
}

void BM_OmbreviaEnElMenu(benchmark::State& state) {
  // The document and line counts must match those the raw baseline passes to importados, so that
  // both sides are held to the same result. The false says that no patient rows are expected.
  enElMenu(state, kFacturasOmbrevia, kFacturasOmbrevia * kLineasOmbrevia, false,
           erp::importarFacturacionOmbrevia, "ombrevia");
}

void BM_QuorvantisEnElMenu(benchmark::State& state) {
  // Lines divided by five gives the documents, 200 by default, and true asks for one patient row
  // for each.
  enElMenu(state, kLineasQuorvantis / kPorFacturaQuorvantis, kLineasQuorvantis, true,
           erp::importarFacturasQuorvantis, "quorvantis");
}

// Every repetition is a single import of the whole workbook, since the tables must be checked and
// emptied before it can be loaded again.
BENCHMARK(BM_OmbreviaRaw)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_OmbreviaEnElMenu)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_QuorvantisRaw)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_QuorvantisEnElMenu)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  bench::initialize(&argc, argv);
  if (!bench::preparar("importar_ventas_bench", setUpDatabase)) return 1;
  // The fixed day matches the date in both workbooks and the one written into the raw statements.
  forms::fixToday({kAnio, 5, 20});
  // The imports take no connection, company or user as arguments, so these session records are
  // filled before any benchmark runs.
  conexionAdo().texto = bench::connectionText(kDatabase);
  linkageEmpresa().codigo = 1;
  linkageEmpresa().elegida = "S";
  linkageUsuario().usuario = "bench";
  linkageUsuario().tipo = "A";
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The first two members must equal the registered benchmark names, as the medians are looked up
  // by them. The description is a std::string because it is put together at run time from the
  // workbook sizes.
  struct Objetivo {
    const char *medido, *base;
    std::string que;
    const char* contra;
  };
  const Objetivo objetivos[] = {
      {"BM_OmbreviaEnElMenu", "BM_OmbreviaRaw",
       "Ombrevia historic invoicing: " + std::to_string(kFacturasOmbrevia) +
           " invoices of three lines, each line costed by TRAESALDO, through the inventory "
           "document writer with their payment rows",
       "the same reads and rows by multi-row statements, one transaction an invoice"},
      {"BM_QuorvantisEnElMenu", "BM_QuorvantisRaw",
       "Quorvantis invoices: a " + std::to_string(kLineasQuorvantis) + "-line workbook of " +
           std::to_string(kLineasQuorvantis / kPorFacturaQuorvantis) +
           " cash invoices through the inventory document writer with their patient and "
           "payment rows",
       "the same reads and rows by multi-row statements, one transaction an invoice"},
  };
  const auto& t = reporter.medians;
  // A pair with a zero ratio is passed over, which also avoids at() throwing for a benchmark
  // without a median, for instance one left out by a filter.
  for (const Objetivo& o : objetivos)
    if (const double r = reporter.ratio(o.medido, o.base))
      bench::informarObjetivo("importar_ventas_bench", o.que, r, t.at(o.medido).first,
                              t.at(o.base).first, o.contra, 2);
  // The workbooks and the database are shared by all repetitions, so they are removed only after
  // everything has run and been reported.
  for (const char* l : {"ombrevia", "quorvantis"}) std::filesystem::remove(libro(l));
  bench::borrarBase(bench::target(kDatabase));
  return 0;
}
