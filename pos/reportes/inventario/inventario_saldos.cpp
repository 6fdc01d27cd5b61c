// "Saldo de Mercancías" (REPORTE-INV-SALDOS, INVSALDO and the exportable
// INVSALDOE): the balance of every stock-controlled product at the cut-off
// date, per warehouse or consolidated under "9999 CONSOLIDA BODEGAS", grouped
// by warehouse, family, group and subgroup with a total at the end of each,
// or one flat line per row for export. One statement on the cut-off's year
// tables; the latest purchase line comes with each row, so no row needs a
// second read.
#include <string>
#include <vector>

#include "platform/data/year.h"
#include "pos/reportes/inventario/inventario.h"
#include "pos/reportes/inventario/inventario_comun.h"

namespace teskal::pos::reportes::inventario {
namespace {

using common::RegistroInforme;

// The latest purchase line of the group (by date, then by line id): its date
// and quantity are taken from one text, so both are the same line's.
#define TESKAL_ULTIMA_COMPRA                                                                    \
  "max(if(mae_comprobantes.com_inv_compra = true, concat(date_format(movinv_cab_YYYY.cab_fec, " \
  "'%Y/%m/%d'), lpad(movinv_det_YYYY.det_id, 11, '0'), movinv_det_YYYY.det_cantidad), null))"

constexpr const char* kColumnasSaldos =
    " ifnull(mae_productos.art_fam, '') as art_fam, ifnull(mae_prod_fam.nombre, '') as fam_nombre,"
    " ifnull(mae_productos.art_gru, '') as art_gru, ifnull(mae_prod_gru.nombre, '') as gru_nombre,"
    " ifnull(mae_productos.art_sub, '') as art_sub, ifnull(mae_prod_sub.nombre, '') as sub_nombre,"
    " movinv_det_YYYY.det_cod, ifnull(mae_productos.art_nombre, '') as art_nombre,"
    " ifnull(mae_productos.art_presentacion, '') as art_presentacion,"
    " sum(movinv_det_YYYY.det_cantidad) as saldo, sum(movinv_det_YYYY.det_total) as costot,"
    " ifnull(mae_productos.art_costo, 0) as art_costo,"
    " ifnull(substr(" TESKAL_ULTIMA_COMPRA
    ", 1, 10), '') as cab_fec,"
    " ifnull(substr(" TESKAL_ULTIMA_COMPRA
    ", 22), 0) as ult_can"
    " from movinv_det_YYYY inner join movinv_cab_YYYY on movinv_det_YYYY.cab_id = "
    "movinv_cab_YYYY.cab_id"
    " left outer join mae_comprobantes on movinv_cab_YYYY.empresa = mae_comprobantes.empresa"
    " and movinv_cab_YYYY.cab_tip = mae_comprobantes.com_cod"
    " inner join mae_productos on movinv_cab_YYYY.empresa = mae_productos.empresa"
    " and movinv_det_YYYY.det_cod = mae_productos.art_codigo"
    " left outer join mae_prod_fam on mae_productos.empresa = mae_prod_fam.empresa"
    " and mae_productos.art_fam = mae_prod_fam.cod"
    " left outer join mae_prod_gru on mae_productos.empresa = mae_prod_gru.empresa"
    " and mae_productos.art_gru = mae_prod_gru.cod"
    " left outer join mae_prod_sub on mae_productos.empresa = mae_prod_sub.empresa"
    " and mae_productos.art_sub = mae_prod_sub.cod";

#undef TESKAL_ULTIMA_COMPRA

// Added only per warehouse, the one case that selects the name. It continues the from clause, so
// it must come before the where.
constexpr const char* kBodegaSaldos =
    " left outer join mae_bodegas on movinv_cab_YYYY.empresa = mae_bodegas.empresa"
    " and movinv_det_YYYY.det_bod = mae_bodegas.cod";

// Opens the where with the first two ?, company and cut-off. Whatever is added after it starts
// with " and" and puts its values after these two.
constexpr const char* kCondicionSaldos =
    " where movinv_cab_YYYY.empresa = ? and mae_productos.art_controlex = true"
    " and movinv_cab_YYYY.cab_fec <= ? and movinv_cab_YYYY.cab_estado = 'Activo'";

// Per warehouse, the lines of types flagged only as notes count too.
constexpr const char* kTiposBodega =
    " and (mae_comprobantes.com_inv = true or mae_comprobantes.com_fac = true"
    " or mae_comprobantes.com_rem = true or mae_comprobantes.com_not = true)";
// A line of a type flagged only as a note is left out here, so the consolidated balance need not
// equal the sum of the warehouses: 10 received and 2 taken out by such a note give 8 per warehouse
// and 10 consolidated.
constexpr const char* kTiposConsolidado =
    " and (mae_comprobantes.com_inv = true or mae_comprobantes.com_fac = true"
    " or mae_comprobantes.com_rem = true)";

// Holds each selected column that is not an aggregate, apart from the warehouse pair that
// sentenciaSaldo puts in front. A new plain column in the select has to be added here too.
constexpr const char* kGrupoSaldos =
    " mae_productos.art_fam, mae_prod_fam.nombre, mae_productos.art_gru, mae_prod_gru.nombre,"
    " mae_productos.art_sub, mae_prod_sub.nombre, movinv_det_YYYY.det_cod,"
    " mae_productos.art_nombre, mae_productos.art_presentacion, mae_productos.art_costo";

// Joins the pieces in the order SQL needs them, with `filtros` last in the where so that its ?
// come after company and cut-off. The four consolidado choices belong together: without the
// warehouse in the select, its join, grouping and sort key go as well. The order by is what the
// header and total breaks of EscritorSaldos rely on; in another order a family would open and
// close more than once.
std::string sentenciaSaldo(bool consolidado, const std::string& filtros) {
  std::string s = "select";
  if (!consolidado) s += " movinv_det_YYYY.det_bod, ifnull(mae_bodegas.nombre, '') as bod_nombre,";
  s += kColumnasSaldos;
  if (!consolidado) s += kBodegaSaldos;
  s += kCondicionSaldos;
  s += consolidado ? kTiposConsolidado : kTiposBodega;
  s += filtros;
  s += " group by";
  if (!consolidado) s += " movinv_det_YYYY.det_bod, mae_bodegas.nombre,";
  s += kGrupoSaldos;
  s += consolidado ? " order by art_fam, art_gru, art_sub, det_cod"
                   : " order by det_bod, art_fam, art_gru, art_sub, det_cod";
  return s;
}

constexpr const char* kCantidadSaldo = "---,---,---,--9.999";  // 19
constexpr const char* kCostoSaldo = "--,---,---,---,--9.99";   // 21
constexpr const char* kPrecioSaldo = "ZZZ,ZZZ,ZZZ,ZZ9.99";     // 18, no sign
constexpr const char* kCompraSaldo = "ZZZ,ZZZ,ZZZ,ZZZ.999";    // 19, no sign
constexpr const char* kSepSaldo = "¬";

struct FilaSaldo {
  std::uint64_t bod = 0;
  std::string bodNombre, fam, famNombre, gru, gruNombre, sub, subNombre, cod, nombre, unidad, fecha;
  Decimal saldo, costo, costoMaestro, compra;
};

// Copies the current row out of the query, so that it can be advanced while the row is still in
// use. Quantities keep three decimals and amounts two, cut and not rounded.
FilaSaldo leerFilaSaldo(const ConsultaVentas& q, bool consolidado) {
  FilaSaldo f;
  if (consolidado) {
    // The consolidated statement selects no warehouse, so a fixed one stands in. Being the same on
    // each row, it yields one warehouse header and one warehouse total.
    f.bod = 9999;
    f.bodNombre = "CONSOLIDA BODEGAS";
  } else {
    f.bod = static_cast<std::uint64_t>(q.numero("det_bod").truncate(0).toInt64());
    f.bodNombre = q.texto("bod_nombre", 100);
  }
  f.fam = q.texto("art_fam", 20);
  f.famNombre = q.texto("fam_nombre", 100);
  f.gru = q.texto("art_gru", 20);
  f.gruNombre = q.texto("gru_nombre", 100);
  f.sub = q.texto("art_sub", 20);
  f.subNombre = q.texto("sub_nombre", 100);
  f.cod = q.texto("det_cod", 20);
  f.nombre = q.texto("art_nombre", 100);
  f.unidad = q.texto("art_presentacion", 20);
  f.saldo = q.numero("saldo").truncate(3);
  f.costo = q.numero("costot").truncate(2);
  f.costoMaestro = q.numero("art_costo").truncate(2);
  f.fecha = q.texto("cab_fec", 10);
  // The sign goes because the mask for this figure has no place for one.
  f.compra = q.numero("ult_can").abs().truncate(3);
  return f;
}

std::string codigoBodegaSaldo(std::uint64_t cod) {
  return records::formatMask(Decimal(static_cast<std::int64_t>(cod)), "9999");
}

// A zero balance has no unit cost and gives 0 instead of a division by zero. Otherwise a cost of
// 100.00 over a balance of 3 is 33.333333, cut to 33.33. The sign is dropped to suit a mask
// without one.
Decimal unitarioSaldo(const Decimal& costo, const Decimal& saldo) {
  return saldo.isZero() ? Decimal() : costo.div(saldo, 6).truncate(2).abs();
}

// The open code and name of one level with its running totals. cero() clears the totals alone, so
// the name stays for the total record.
struct NivelSaldo {
  std::string cod, nombre;
  Decimal cantidad, costo;
  void cero() { cantidad = costo = Decimal(); }
};

// Writes the grouped report as a state machine over sorted rows. For each row call cabeceras and
// then detalle; once the next row is read, call totales with it before its own cabeceras, and at
// the end totales with null. exportable neither reads nor changes the group state, so the flat
// report uses it alone. The output file is held by reference and must outlive the object.
class EscritorSaldos {
 public:
  explicit EscritorSaldos(common::ArchivoInforme& a) : a_(a) {}

  void cabeceras(const FilaSaldo& f) {
    if (f.bod != bodega_) {
      a_.escribir(RegistroInforme()
                      .agregar("¬bodega¬")
                      .agregar(codigoBodegaSaldo(f.bod))
                      .agregar(kSepSaldo)
                      .agregar(f.bodNombre, 100)
                      .agregar(kSepSaldo));
      bodega_ = f.bod;
      n_[0].nombre = f.bodNombre;
      // Forgetting the inner codes makes family, group and subgroup open again under the new
      // warehouse, even when it starts with the same family the last one ended with.
      for (int i = 1; i < 4; ++i) n_[i].cod.clear();
      n_[0].cero();
    }
    // From the outside in, because a header that opens clears the codes of the levels inside it,
    // and these calls must then see them cleared.
    cabecera(1, "¬familia¬", f.fam, f.famNombre);
    cabecera(2, "¬grupo¬", f.gru, f.gruNombre);
    cabecera(3, "¬subgrupo¬", f.sub, f.subNombre);
  }

  void detalle(const FilaSaldo& f) {
    // The product name gets 35 characters here against 100 in the exportable line. A purchase
    // quantity of zero prints as 19 blanks, the width of its mask, so the field keeps its place.
    a_.escribir(
        RegistroInforme()
            .agregar("¬detalle¬")
            .agregar(f.cod, 20)
            .agregar(kSepSaldo)
            .agregar(f.nombre, 35)
            .agregar(kSepSaldo)
            .agregar(f.unidad, 20)
            .agregar(kSepSaldo)
            .agregar(cifraVentas(f.saldo, kCantidadSaldo))
            .agregar(kSepSaldo)
            .agregar(cifraVentas(unitarioSaldo(f.costo, f.saldo), kPrecioSaldo))
            .agregar(kSepSaldo)
            .agregar(cifraVentas(f.costo, kCostoSaldo))
            .agregar(kSepSaldo)
            .agregar(cifraVentas(f.costoMaestro.abs(), kPrecioSaldo))
            .agregar(kSepSaldo)
            .agregar(f.fecha, 10)
            .agregar(kSepSaldo)
            .agregar(f.compra.isZero() ? std::string(19, ' ') : cifraVentas(f.compra, kCompraSaldo))
            .agregar(kSepSaldo));
    // The quantity totals carry two decimals: each sum drops the third.
    for (NivelSaldo& n : n_) {
      // Each row is added to all four levels directly, not rolled up from subgroup to warehouse.
      // Cutting at every step shows in the result: two balances of 1.239 give 1.23 and then 2.46,
      // where cutting only the final sum would give 2.47.
      n.cantidad = (n.cantidad + f.saldo).truncate(2);
      n.costo += f.costo;
    }
  }

  // Repeats warehouse, family, group and subgroup on every line, so each one stands by itself
  // without headers or totals. The latest purchase appears by its date only, without the quantity.
  void exportable(const FilaSaldo& f) {
    a_.escribirEntero(RegistroInforme()
                          .agregar("¬detalle¬")
                          .agregar(codigoBodegaSaldo(f.bod))
                          .agregar(kSepSaldo)
                          .agregar(f.bodNombre, 100)
                          .agregar(kSepSaldo)
                          .agregar(f.fam, 20)
                          .agregar(kSepSaldo)
                          .agregar(f.famNombre, 100)
                          .agregar(kSepSaldo)
                          .agregar(f.gru, 20)
                          .agregar(kSepSaldo)
                          .agregar(f.gruNombre, 100)
                          .agregar(kSepSaldo)
                          .agregar(f.sub, 20)
                          .agregar(kSepSaldo)
                          .agregar(f.subNombre, 100)
                          .agregar(kSepSaldo)
                          .agregar(f.cod, 20)
                          .agregar(kSepSaldo)
                          .agregar(f.nombre, 100)
                          .agregar(kSepSaldo)
                          .agregar(f.unidad, 20)
                          .agregar(kSepSaldo)
                          .agregar(cifraVentas(f.saldo, kCantidadSaldo))
                          .agregar(kSepSaldo)
                          .agregar(cifraVentas(unitarioSaldo(f.costo, f.saldo), kPrecioSaldo))
                          .agregar(kSepSaldo)
                          .agregar(cifraVentas(f.costo, kCostoSaldo))
                          .agregar(kSepSaldo)
                          .agregar(cifraVentas(f.costoMaestro.abs(), kPrecioSaldo))
                          .agregar(kSepSaldo)
                          .agregar(f.fecha, 10)
                          .agregar(kSepSaldo));
  }

  // The totals the next row closes (`siguiente` null: the end, all of them).
  void totales(const FilaSaldo* siguiente) {
    // With no next row this stays 0, so all four totals are written.
    int desde = 0;  // the outermost level that ends
    if (siguiente) {
      // The codes held here are still those of the row last written, which is why this must run
      // before the next row's headers. The tests go from the outside in because an outer change
      // ends the inner levels too, even if their codes repeat.
      if (siguiente->bod != bodega_)
        desde = 0;
      else if (siguiente->fam != n_[1].cod)
        desde = 1;
      else if (siguiente->gru != n_[2].cod)
        desde = 2;
      else if (siguiente->sub != n_[3].cod)
        desde = 3;
      else
        return;
    }
    static const char* const kSecciones[] = {"¬totbod¬", "¬totfam¬", "¬totgru¬", "¬totsub¬"};
    // Innermost total first. If the next row changes family, desde is 1 and the subgroup, group
    // and family totals are written while the warehouse stays open. Nothing is reset here; a level
    // returns to zero when its next header opens.
    for (int i = 3; i >= desde; --i)
      a_.escribir(RegistroInforme()
                      .agregar(kSecciones[i])
                      .agregar(n_[i].nombre, 100)
                      .agregar(kSepSaldo)
                      .agregar(cifraVentas(n_[i].cantidad, kCantidadSaldo))
                      .agregar(kSepSaldo)
                      .agregar(cifraVentas(n_[i].costo, kCostoSaldo))
                      .agregar(kSepSaldo));
  }

 private:
  // A blank code opens no header and leaves its level as it was.
  void cabecera(int i, const char* seccion, const std::string& cod, const std::string& nombre) {
    if (cod == n_[i].cod || blancoInventario(cod)) return;
    a_.escribir(RegistroInforme()
                    .agregar(seccion)
                    .agregar(cod, 20)
                    .agregar(kSepSaldo)
                    .agregar(nombre, 100)
                    .agregar(kSepSaldo));
    n_[i].cod = cod;
    n_[i].nombre = nombre;
    // The same group code under another family is another group: going from F1/G1 to F2/G1, this
    // is what makes the G1 header appear again.
    for (int j = i + 1; j < 4; ++j) n_[j].cod.clear();
    // Only this level is zeroed. The levels inside it are zeroed as their own headers open.
    n_[i].cero();
  }

  common::ArchivoInforme& a_;
  std::uint64_t bodega_ = 0;
  NivelSaldo n_[4];  // warehouse, family, group, subgroup
};

}  // namespace

// The per-warehouse statement with no optional filters. It still carries the YYYY marks and its
// two ?, company and cut-off, for the caller to fill.
std::string sentenciaSaldos() { return sentenciaSaldo(false, ""); }

bool reporteInvSaldos(reporting::PanelInformes& p) {
  const bool exporta = p.check("ChkExporta").value() != 0;
  // On this report the ChkDetallado box stands for consolidation, whatever its name suggests.
  const bool consolidado = p.check("ChkDetallado").value() != 0;
  const std::string corte = fechaPanel(p, "DTPicker1", true);
  // Grows in step with `filtros`: every condition appended below adds its values at once and in
  // the same order, so each ? meets its own value.
  std::vector<data::Value> valores = {linkageEmpresa().codigo.value(), corte};
  std::string filtros;
  // A warehouse range only when one of its ends is chosen; a blank end is open.
  if (!blancoInventario(p.combo("CboSuc").text()) || !blancoInventario(p.combo("CboCen").text())) {
    // With only the first warehouse chosen, say 7, the range is 7 to 9999; with only the last, it
    // is 0 to 7. The range also applies when consolidating, so the line under 9999 then sums just
    // the warehouses within it.
    filtros += " and movinv_det_YYYY.det_bod between ? and ?";
    valores.emplace_back(bodegaPanel(p, "CboSuc", 0));
    valores.emplace_back(bodegaPanel(p, "CboCen", 9999));
  }
  // The column names are fixed here and only the chosen code travels as a bound value. A list
  // without a code adds no condition, and the conditions that are added combine with and.
  for (auto [lista, columna] : {std::pair{"CboFam", "art_fam"}, std::pair{"CboGru", "art_gru"},
                                std::pair{"CboSub", "art_sub"}}) {
    const std::string cod = codigoPanel(p, lista);
    if (cod.empty()) continue;
    filtros.append(" and mae_productos.").append(columna).append(" = ?");
    valores.emplace_back(cod);
  }
  const std::string sql = data::substituteYear(sentenciaSaldo(consolidado, filtros),
                                               reporting::camposInformes().ano.str());
  return reporting::ejecutarInforme(
      p, informeInventario("REPORTE-INV-SALDOS", exporta ? "INVSALDOE" : "INVSALDO"),
      [&](common::ArchivoInforme& a) {
        ConsultaVentas q;
        q.abrir(p.conexion(), sql, valores);
        // Returning here keeps the file free of records when nothing matches, and lets the loop
        // below count on a first row.
        if (q.fin()) {
          q.cerrar();
          return std::size_t{0};
        }
        a.escribir(RegistroInforme()
                       .agregar("¬EMPRESA¬")
                       .agregar(empresaInventario())
                       .agregar(kSepSaldo)
                       .agregar(corte)
                       .agregar(kSepSaldo));
        EscritorSaldos e(a);
        std::size_t filas = 0;
        FilaSaldo f = leerFilaSaldo(q, consolidado);
        // Reads one row ahead. Once a row is written, the next one replaces it in f, and totales
        // compares that new row with the codes the writer still holds. For rows in families F1, F1
        // and F2, the F1 total is written after the third row is read and before its header.
        while (true) {
          ++filas;
          if (exporta) {
            e.exportable(f);
          } else {
            e.cabeceras(f);
            e.detalle(f);
          }
          q.siguiente();
          if (q.fin()) break;
          f = leerFilaSaldo(q, consolidado);
          if (!exporta) e.totales(&f);
        }
        // The last row has no successor to trigger the break, so the levels still open are closed
        // here.
        if (!exporta) e.totales(nullptr);
        q.cerrar();
        // Counts product rows, not the headers and totals written around them.
        return filas;
      });
}

}  // namespace teskal::pos::reportes::inventario
