/*
 * Re-costs stock movements at a moving average per product and warehouse, then posts again the
 * invoices of the same dates. recostear loads each product's last month snapshot and its later
 * lines, and a Producto replays them in memory before writing changed lines and new snapshots in
 * one transaction. recontabilizar runs afterwards, because it posts from the costs left in the
 * tables. Both take the same company lock and skip locked months. Amounts are scaled integers from
 * reading to writing, so no binary rounding enters, and the order of the lines decides the result.
 */
#include "stock/recosteo/recosteo.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <span>
#include <utility>

#include "common/session/lease.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"

namespace teskal::stock {

namespace {

// Fixed point: quantities and stored unit costs in 10^-4, totals in 10^-2,
// the average in 10^-8.
using Fijo = __int128;
// Moves a value between 10^-4 and 10^-8: a unit cost times k4 has the scale of an average.
constexpr Fijo k4 = 10000;
constexpr Fijo k8 = 100000000;

// Half away from zero.
Fijo dividir(Fijo n, Fijo d) {
  // The sign is set aside so that halves round alike on both sides: -5 / 2 gives 2 remainder 1, 1
  // * 2 >= 2 raises it to 3, and the result is -3. The divisor must not be 0.
  const bool negativo = (n < 0) != (d < 0);
  if (n < 0) n = -n;
  if (d < 0) d = -d;
  Fijo q = n / d;
  if ((n % d) * 2 >= d) ++q;
  return negativo ? -q : q;
}

// A decimal text of the database ("-12.3400") in units of 10^-escala,
// rounded half away from zero past that.
Fijo leer(const std::string& texto, int escala) {
  bool negativo = false;
  Fijo entero = 0;
  Fijo fraccion = 0;
  int decimales = 0;
  bool punto = false;
  // The first digit beyond the scale, or -1 if there is none. It alone decides the rounding:
  // "1.23456" at scale 4 reads 12345, sees the 6 and gives 12346.
  int siguiente = -1;
  for (char c : texto) {
    if (c == '-') {
      negativo = true;
    } else if (c == '.') {
      punto = true;
    } else if (c >= '0' && c <= '9') {
      if (!punto) {
        entero = entero * 10 + (c - '0');
      } else if (decimales < escala) {
        fraccion = fraccion * 10 + (c - '0');
        ++decimales;
      } else if (siguiente < 0) {
        siguiente = c - '0';
      }
    }
  }
  // Missing decimals count as zeros: "1.5" at scale 4 becomes 15000. An empty text gives 0.
  for (; decimales < escala; ++decimales) fraccion *= 10;
  Fijo escalaFija = 1;
  for (int i = 0; i < escala; ++i) escalaFija *= 10;
  Fijo v = entero * escalaFija + fraccion;
  if (siguiente >= 5) ++v;
  return negativo ? -v : v;
}

// The reverse of leer: 1500000 at scale 4 is "150.0000". Small values are padded until a digit
// stands before the point, so 5 at scale 2 becomes "005" and then "0.05".
std::string escribir(Fijo v, int escala) {
  const bool negativo = v < 0;
  if (negativo) v = -v;
  std::string digitos;
  do {
    digitos.insert(digitos.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
    v /= 10;
  } while (v > 0);
  while (static_cast<int>(digitos.size()) <= escala) digitos.insert(digitos.begin(), '0');
  if (escala > 0) digitos.insert(digitos.end() - escala, '.');
  return negativo ? "-" + digitos : digitos;
}

std::string texto(const forms::Date& d) {
  char t[16];
  std::snprintf(t, sizeof t, "%04d-%02d-%02d", d.year, d.month, d.day);
  return t;
}

// A month as one number, 202503 for March 2025. Periods compare in date order, but adding 1 is
// wrong in December, so siguientePeriodo takes 202512 to 202601.
int periodo(const forms::Date& d) { return d.year * 100 + d.month; }
int siguientePeriodo(int p) { return p % 100 == 12 ? (p / 100 + 1) * 100 + 1 : p + 1; }

// One movement line as read. Its year belongs to its identity, since lines and vouchers come from
// a separate table per year.
struct Linea {
  int anio;
  long long detId;
  long long cabId;
  forms::Date fecha;
  int bodega;
  Fijo cantidad;  // 10^-4, negative for an issue
  Fijo costo;     // 10^-4
  Fijo total;     // 10^-2
};

// Running stock and average of a product in one warehouse. conPromedio tells "no receipt or
// snapshot seen yet" from a real average of 0.
struct Saldo {
  Fijo cantidad = 0;  // 10^-4
  Fijo promedio = 0;  // 10^-8
  bool conPromedio = false;
};

// The company's run lock, on every node of the servers, released however
// the run ends.
class Candado {
 public:
  // The key holds only the company, so re-costing and re-posting exclude each other as well as
  // themselves. If the lock is held elsewhere the constructor throws, before the caller has read
  // or written anything.
  Candado(data::Connection& c, long long empresa)
      : bloqueo_("recosteo|" + std::to_string(empresa)) {
    if (!bloqueo_.take(c))
      throw RecosteoError("Otro proceso de recosteo de esta empresa está en ejecución");
  }

 private:
  common::Lease bloqueo_;
};

// Checks each date by itself; callers deal with a final date before the initial one.
void validar(const Recosteo& r) {
  if (!r.desde.valid() || !r.hasta.valid())
    throw RecosteoError("Las fechas del proceso no son válidas");
}

// The years that have movement tables, up to the last one asked.
std::vector<int> aniosConTablas(data::Connection& c, int hasta) {
  std::vector<int> anios;
  data::Recordset rs(c,
                     "SELECT table_name AS t FROM information_schema.tables "
                     "WHERE table_schema = DATABASE() AND table_name LIKE 'movinv\\_det\\_%'");
  for (; !rs.eof(); rs.moveNext()) {
    const std::string t = rs["t"].str();
    const std::string anio = t.substr(std::string("movinv_det_").size());
    // The pattern also matches names such as movinv_det_2024_x, so only a suffix of exactly four
    // digits is taken as a year.
    if (anio.size() != 4 || anio.find_first_not_of("0123456789") != std::string::npos) continue;
    const int a = std::stoi(anio);
    if (a <= hasta) anios.push_back(a);
  }
  // Callers read the years in this order, which keeps each product's lines in date order across
  // tables.
  std::sort(anios.begin(), anios.end());
  return anios;
}

// Locked months in the same form as periodo gives, so callers can look a date up directly. Years
// without a row in movctb_bloqueo are not asked about and count as open.
std::set<int> mesesBloqueados(data::Connection& c, long long empresa) {
  std::set<int> bloqueados;
  data::Recordset rs(c, "SELECT blq_ano FROM movctb_bloqueo WHERE empresa = ?", {empresa});
  std::vector<long long> anios;
  for (; !rs.eof(); rs.moveNext()) anios.push_back(rs["blq_ano"].int64());
  for (long long a : anios)
    for (int m = 1; m <= 12; ++m) {
      data::Recordset b(c, "SELECT teskalfbloqueo(?, ?, ?) AS b", {empresa, a, m});
      if (!b.eof() && b["b"].int64() == 1) bloqueados.insert(static_cast<int>(a * 100 + m));
    }
  return bloqueados;
}

// Rows of `ancho` values handed to `enviar` at most 500 at a time.
template <class F>
void enLotes(const std::vector<data::Value>& valores, std::size_t ancho, F enviar) {
  // 1200 rows go out as 500, 500 and 200, and an empty list sends nothing. The size of valores
  // must be a multiple of ancho. The span points into valores.
  constexpr std::size_t kFilas = 500;
  for (std::size_t i = 0; i < valores.size(); i += kFilas * ancho) {
    const std::size_t n = std::min(kFilas, (valores.size() - i) / ancho);
    enviar(std::span<const data::Value>(valores.data() + i, n * ancho), n);
  }
}

// Replays one product. It keeps references to the request, the locked months and the shared
// result, so these must outlive it, and recostear uses up the starting balances, so an object
// serves for one run.
class Producto {
 public:
  // The product's state at its start (its last snapshot) and its lines from
  // then on, in cost order.
  Producto(data::Connection& c, const Recosteo& r, const std::set<int>& bloqueados,
           std::string codigo, std::map<int, Saldo> saldos, std::vector<Linea> lineas,
           ResultadoRecosteo& resultado)
      : c_(c),
        r_(r),
        bloqueados_(bloqueados),
        codigo_(std::move(codigo)),
        resultado_(resultado),
        lineas_(std::move(lineas)),
        saldos_(std::move(saldos)) {}

  void recostear() {
    const int inicio = periodo(r_.desde);
    const int fin = periodo(r_.hasta);
    std::map<int, std::vector<data::Value>> cambios;  // per year: cost, total, id
    std::vector<std::pair<int, std::map<int, Saldo>>> cortes;
    int pendiente = inicio;
    // Copies the balances as the closing state of each month in the range that ends before
    // antesDe. With a range from March to May, a first line in May closes 202503 and 202504 with
    // the same balances. Lines before the range close nothing.
    auto cortarHasta = [&](int antesDe) {
      for (; pendiente <= fin && pendiente < antesDe; pendiente = siguientePeriodo(pendiente))
        cortes.emplace_back(pendiente, saldos_);
    };
    long long cabecera = -1;
    int anioCabecera = 0;
    // The cost of this voucher's issue, for its transfer receipt.
    bool hayCostoSalida = false;
    Fijo costoSalida = 0;
    for (const Linea& l : lineas_) {
      cortarHasta(periodo(l.fecha));
      // The year is compared too, because a voucher id may occur in the tables of two years.
      if (l.cabId != cabecera || l.anio != anioCabecera) {
        cabecera = l.cabId;
        anioCabecera = l.anio;
        hayCostoSalida = false;
      }
      // Being in range is not enough to be rewritten: the month must be open and the warehouse
      // among those asked. The other lines still move the quantities and averages, or later costs
      // would come out wrong.
      const bool enRango = !(l.fecha < r_.desde) && !(r_.hasta < l.fecha);
      const bool escribible = enRango && !bloqueados_.count(periodo(l.fecha)) &&
                              l.bodega >= r_.bodegaDesde && l.bodega <= r_.bodegaHasta;
      // A warehouse met for the first time gets an empty balance without an average.
      Saldo& s = saldos_[l.bodega];
      if (l.cantidad < 0) {
        if (s.conPromedio) {
          const Fijo costo = dividir(s.promedio, k4);
          // Quantity in 10^-4 times average in 10^-8 is 10^-12, and dividing by 10^10 leaves
          // 10^-2. For 5 at 150: 50000 * 15000000000 / 10^10 = 75000, written as -750.00.
          const Fijo total = -dividir(-l.cantidad * s.promedio, k4 * k4 * 100);
          // Lines that already hold the right values are not written, so the count of lines is of
          // real changes.
          if (escribible && (costo != l.costo || total != l.total))
            cambio(cambios[l.anio], costo, total, l.detId);
          // Kept with all eight decimals, so the receipt of a transfer does not start from a
          // rounded cost.
          costoSalida = s.promedio;
          hayCostoSalida = true;
        } else {
          // Earlier and later lines are replayed only for their effect on the balance, so they
          // give no notice.
          if (enRango)
            resultado_.avisos.push_back("Producto " + codigo_ + ", bodega " +
                                        std::to_string(l.bodega) + ": la salida del " +
                                        l.fecha.text() +
                                        " no tiene costo promedio anterior; conserva su costo");
          costoSalida = l.costo * k4;
          hayCostoSalida = true;
        }
        // An issue lowers the quantity and leaves the average alone. The quantity may go below
        // zero.
        s.cantidad += l.cantidad;
        continue;
      }
      Fijo costo = l.costo * k4;
      // A receipt in a voucher that also issues the product takes the cost of the issue just
      // before it. This relies on the query placing issues ahead of receipts. A receipt that may
      // not be rewritten keeps its stored cost, so the average agrees with the table.
      if (hayCostoSalida && escribible) {
        costo = costoSalida;
        const Fijo unitario = dividir(costo, k4);
        const Fijo total = dividir(l.cantidad * costo, k4 * k4 * 100);
        if (unitario != l.costo || total != l.total)
          cambio(cambios[l.anio], unitario, total, l.detId);
      }
      // 10 at 100 plus 10 at 200 gives 3000 / 20 = 150. With no stock or a negative one there is
      // nothing to weigh, and the average starts again at this receipt's cost. The divisor is
      // positive because both quantities are.
      s.promedio =
          s.cantidad > 0 && s.conPromedio
              ? dividir(s.cantidad * s.promedio + l.cantidad * costo, s.cantidad + l.cantidad)
              : costo;
      s.conPromedio = true;
      s.cantidad += l.cantidad;
    }
    // Closes the months after the last line too, so a product without recent movements still gets
    // a snapshot up to the final month.
    cortarHasta(siguientePeriodo(fin));

    // Lines and snapshots are committed together; a snapshot that did not match its lines would
    // mislead the next run that starts from it.
    data::Transaction tx(c_);
    escribirCambios(cambios);
    // There is no upper limit: snapshots after the range were built on the old costs, so they go
    // as well, and a later run starts from the last one kept.
    c_.execute("DELETE FROM inv_costo_saldo WHERE empresa = ? AND art_codigo = ? AND periodo >= ?",
               {r_.empresa, codigo_, inicio});
    std::vector<data::Value> filas;
    for (const auto& [p, saldos] : cortes)
      for (const auto& [bodega, s] : saldos)
        if (s.conPromedio)
          for (data::Value v :
               {data::Value(r_.empresa), data::Value(codigo_), data::Value(bodega), data::Value(p),
                data::Value(escribir(s.cantidad, 4)), data::Value(escribir(s.promedio, 8))})
            filas.push_back(std::move(v));
    enLotes(filas, 6, [&](std::span<const data::Value> lote, std::size_t n) {
      std::string sql =
          "INSERT INTO inv_costo_saldo (empresa, art_codigo, bod, periodo, cantidad, costo) "
          "VALUES ";
      for (std::size_t i = 0; i < n; ++i) sql += i ? ", (?, ?, ?, ?, ?, ?)" : "(?, ?, ?, ?, ?, ?)";
      c_.execute(sql, lote);
    });
    tx.commit();
    // Counted after the commit; each changed line holds three values.
    for (const auto& [anio, valores] : cambios)
      resultado_.lineas += static_cast<int>(valores.size() / 3);
  }

 private:
  // The order cost, total, id is what escribirCambios reads at 3 * i, 3 * i + 1 and 3 * i + 2.
  static void cambio(std::vector<data::Value>& valores, Fijo costo, Fijo total, long long id) {
    valores.emplace_back(escribir(costo, 4));
    valores.emplace_back(escribir(total, 2));
    valores.emplace_back(id);
  }

  // The lines rewritten a few hundred at a time, each year by the kernel's
  // operation, which checks the company and the month of each.
  void escribirCambios(const std::map<int, std::vector<data::Value>>& cambios) {
    for (const auto& [anio, valores] : cambios)
      enLotes(valores, 3, [&](std::span<const data::Value> lote, std::size_t n) {
        // Each batch is a JSON array with bare numbers, such as
        // [{"det":3,"cosuni":150.0000,"total":-750.00}].
        std::string lineas = "[";
        for (std::size_t i = 0; i < n; ++i)
          lineas +=
              std::string(i ? "," : "") + "{\"det\":" + std::to_string(lote[3 * i + 2].integer()) +
              ",\"cosuni\":" + lote[3 * i].text() + ",\"total\":" + lote[3 * i + 1].text() + "}";
        lineas += "]";
        data::Recordset rs(c_, "CALL sp_kernel_recostear(?, ?, ?)", {r_.empresa, anio, lineas});
      });
  }

  data::Connection& c_;
  const Recosteo& r_;
  const std::set<int>& bloqueados_;
  std::string codigo_;
  ResultadoRecosteo& resultado_;
  std::vector<Linea> lineas_;
  std::map<int, Saldo> saldos_;
};

}  // namespace

// Re-costs the chosen products one after another, each with its own commit, so an error partway
// leaves the earlier ones done. Notices gather in the result without stopping the run.
ResultadoRecosteo recostear(data::Connection& conexion, const Recosteo& r) {
  validar(r);
  // A final date before the initial one holds no voucher: nothing is
  // re-costed and the kept month totals stay as they are.
  if (r.hasta < r.desde) return {};
  Candado candado(conexion, r.empresa);
  ResultadoRecosteo resultado;
  const std::vector<int> anios = aniosConTablas(conexion, r.hasta.year);
  const std::set<int> bloqueados = mesesBloqueados(conexion, r.empresa);
  // Products with a fixed cost are left out here and again when the lines are read.
  std::string sql =
      "SELECT art_codigo FROM mae_productos WHERE empresa = ? AND art_si_costofijo = 0";
  std::vector<data::Value> valores{r.empresa};
  if (!r.familia.empty()) {
    sql += " AND art_fam = ?";
    valores.emplace_back(r.familia);
  }
  if (!r.producto.empty()) {
    sql += " AND art_codigo = ?";
    valores.emplace_back(r.producto);
  }
  sql += " ORDER BY art_codigo";
  std::vector<std::string> productos;
  {
    data::Recordset rs;
    rs.open(conexion, sql, valores);
    for (; !rs.eof(); rs.moveNext()) productos.push_back(rs["art_codigo"].str());
  }

  // Each product starts after its last snapshot before the range, or at its
  // first movement.
  const int inicio = periodo(r.desde);
  std::map<std::string, forms::Date> desde;
  std::map<std::string, std::map<int, Saldo>> saldos;
  {
    // For each product, the rows of its latest period before the range, one per warehouse. A
    // snapshot of the range's first month is not used, because that month is about to be rebuilt.
    data::Recordset rs(conexion,
                       "SELECT s.art_codigo, s.periodo, s.bod, s.cantidad, s.costo FROM "
                       "inv_costo_saldo s JOIN (SELECT art_codigo, MAX(periodo) AS p FROM "
                       "inv_costo_saldo WHERE empresa = ? AND periodo < ? GROUP BY art_codigo) m "
                       "ON m.art_codigo = s.art_codigo AND m.p = s.periodo WHERE s.empresa = ?",
                       {r.empresa, inicio, r.empresa});
    for (; !rs.eof(); rs.moveNext()) {
      const std::string codigo = rs["art_codigo"].str();
      // A snapshot closes its month, so the replay begins on the first of the next: 202412 leads
      // to 202501 and 2025-01-01.
      const int p = siguientePeriodo(static_cast<int>(rs["periodo"].int64()));
      desde[codigo] = {p / 100, p % 100, 1};
      Saldo& s = saldos[codigo][static_cast<int>(rs["bod"].int64())];
      s.cantidad = leer(rs["cantidad"].str(), 4);
      s.promedio = leer(rs["costo"].str(), 8);
      s.conPromedio = true;
    }
  }
  // The earliest start among the chosen products, since one read serves them all. A single product
  // without a snapshot takes it back to 1900, and then all years with tables up to the final one
  // are read.
  forms::Date primero = r.desde;
  for (const std::string& codigo : productos) {
    auto it = desde.find(codigo);
    const forms::Date d = it == desde.end() ? forms::Date{1900, 1, 1} : it->second;
    if (d < primero) primero = d;
  }

  // The lines of every product in one read per year, in cost order.
  std::map<std::string, std::vector<Linea>> lineas;
  // Reads to the end of the final month even if the range stops earlier, because the snapshot
  // describes the whole month. With a final date of 18 March, the lines from 19 to 31 March count
  // in it but are not rewritten.
  const forms::Date hasta{r.hasta.year, r.hasta.month,
                          forms::daysInMonth(r.hasta.year, r.hasta.month)};
  std::string filtro;
  std::vector<data::Value> extra;
  if (!r.familia.empty()) {
    filtro += " AND a.art_fam = ?";
    extra.emplace_back(r.familia);
  }
  if (!r.producto.empty()) {
    filtro += " AND a.art_codigo = ?";
    extra.emplace_back(r.producto);
  }
  for (int anio : anios) {
    if (anio < primero.year) continue;
    // The values follow the order of the placeholders; those of the optional filters come last
    // because the filter text is appended after the others.
    std::vector<data::Value> v{r.empresa, texto(primero), texto(hasta), r.empresa};
    v.insert(v.end(), extra.begin(), extra.end());
    data::Recordset rs;
    // The ORDER BY is part of the calculation: the average depends on date, hour and voucher
    // order, and det_cantidad > 0 sorts a voucher's issues (0) before its receipts (1), so a
    // transfer knows its cost when it arrives. Zero quantities are excluded, as the replay would
    // treat them as receipts.
    rs.openForwardOnly(
        conexion,
        data::substituteYear(
            "SELECT d.det_cod, d.det_id, d.cab_id, CAST(c.cab_fec AS CHAR) AS fec, d.det_bod, "
            "d.det_cantidad, d.det_cosuni, d.det_total FROM movinv_det_YYYY d "
            "JOIN movinv_cab_YYYY c ON c.cab_id = d.cab_id "
            "JOIN mae_productos a ON a.empresa = c.empresa AND a.art_codigo = d.det_cod "
            "AND a.art_si_costofijo = 0 WHERE c.empresa = ? AND c.cab_estado = 'Activo' AND "
            "d.det_inv = 1 AND d.det_cantidad <> 0 AND c.cab_fec >= ? AND c.cab_fec <= ? AND "
            "NOT EXISTS (SELECT 1 FROM mae_comprobantes m WHERE m.empresa = c.empresa AND "
            "m.com_cod = c.cab_tip AND m.com_inv = 0 AND m.com_fac = 0 AND m.com_rem = 0 AND "
            "m.com_not = 0) AND "
            "d.det_bod NOT IN (SELECT cod FROM mae_bodegas WHERE empresa = ? AND consigna = 1)" +
                filtro +
                " ORDER BY d.det_cod, c.cab_fec, c.cab_hor, c.cab_id, d.det_cantidad > 0, d.det_id",
            anio),
        v);
    for (; !rs.eof(); rs.moveNext()) {
      const std::string codigo = rs["det_cod"].str();
      const forms::Date fecha = forms::Date::parse(rs["fec"].str());
      auto it = desde.find(codigo);
      // The read starts at the earliest product's date, so lines already included in this
      // product's snapshot are dropped; counting them again would double its stock.
      if (it != desde.end() && fecha < it->second) continue;
      lineas[codigo].push_back({anio, rs["det_id"].int64(), rs["cab_id"].int64(), fecha,
                                static_cast<int>(rs["det_bod"].int64()),
                                leer(rs["det_cantidad"].str(), 4), leer(rs["det_cosuni"].str(), 4),
                                leer(rs["det_total"].str(), 2)});
    }
  }

  // Products without lines are run as well, so that their snapshots are carried forward through
  // the range.
  for (const std::string& codigo : productos) {
    Producto(conexion, r, bloqueados, codigo, std::move(saldos[codigo]), std::move(lineas[codigo]),
             resultado)
        .recostear();
    ++resultado.productos;
  }
  return resultado;
}

// Posts again the active invoices between the two dates, both included. Warehouse, family and
// product do not narrow the list.
ResultadoRecosteo recontabilizar(data::Connection& conexion, const Recosteo& r) {
  validar(r);
  if (r.hasta < r.desde) return {};
  Candado candado(conexion, r.empresa);
  ResultadoRecosteo resultado;
  const std::set<int> bloqueados = mesesBloqueados(conexion, r.empresa);
  struct Factura {
    std::string tipo, numero, fecha;
  };
  // The list is completed before the first posting, so no reading of the movement tables is open
  // while invoices are posted.
  std::vector<Factura> facturas;
  for (int anio : aniosConTablas(conexion, r.hasta.year)) {
    if (anio < r.desde.year) continue;
    data::Recordset rs(
        conexion,
        data::substituteYear(
            "SELECT c.cab_tip, c.cab_num, DATE_FORMAT(c.cab_fec, '%Y/%m/%d') AS fec "
            "FROM movinv_cab_YYYY c JOIN mae_comprobantes m ON m.empresa = c.empresa AND "
            "m.com_cod = c.cab_tip WHERE c.empresa = ? AND m.com_fac = 1 AND c.cab_estado = "
            "'Activo' AND c.cab_fec BETWEEN ? AND ? ORDER BY c.cab_fec, c.cab_id",
            anio),
        {r.empresa, texto(r.desde), texto(r.hasta)});
    for (; !rs.eof(); rs.moveNext()) {
      const std::string fec = rs["fec"].str();
      // "2025/03/18" gives 2025 * 100 + 3 = 202503, the form the locked months are kept in.
      // Invoices of a locked month are skipped without a notice.
      if (bloqueados.count(std::stoi(fec.substr(0, 4)) * 100 + std::stoi(fec.substr(5, 2))))
        continue;
      facturas.push_back({rs["cab_tip"].str(), rs["cab_num"].str(), fec});
    }
  }
  // Each invoice its own unit of work.
  for (const Factura& f : facturas) {
    // Starts as a failure, so a procedure that returns no row is reported as one, with an empty
    // reason.
    std::int64_t estado = 0;
    std::string mensaje;
    data::runUnitOfWork(conexion, [&](data::Transaction&) {
      data::Recordset rs(conexion, "CALL sp_kernel_recostear_venta(?, ?, ?, ?, ?)",
                         {r.empresa, f.tipo, f.numero, f.fecha, r.usuario});
      if (rs.eof()) return;
      estado = rs["estado"].int64();
      mensaje = rs["mensaje"].str();
    });
    // A refused invoice becomes a notice such as "FV 501: " and the reason, and the rest go on.
    if (estado != 1) {
      resultado.avisos.push_back(f.tipo + " " + f.numero + ": " + mensaje);
      continue;
    }
    // A state of 1 with another text adds neither to the count nor to the notices. The comparison
    // is with the procedure's exact message, so the two must change together.
    if (mensaje == "Factura recontabilizada") ++resultado.facturas;
  }
  return resultado;
}

}  // namespace teskal::stock
