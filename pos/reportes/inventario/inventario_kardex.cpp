// "Auxiliar - Kárdex" (REPORTE-INV-KARDEX, INVKARDEX): the stock card of one
// warehouse over a period. Per product that moved there: its heading, the
// opening line (what it held before the period), one line per movement in
// date order with the running balances, and the closing line with what it
// held at the period's end. One statement of three parts on the start date's
// year tables (a period into the next year reads the start year only).
#include <string>
#include <vector>

#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "pos/reportes/inventario/inventario.h"
#include "pos/reportes/inventario/inventario_comun.h"

namespace teskal::pos::reportes::inventario {
namespace {

using common::RegistroInforme;

// Shared by the three parts of the statement. Its only placeholder, the company, comes last, so
// each part's own conditions and values follow it. The conditions on the voucher type's flags drop
// movements whose type has no record; a missing warehouse, third party or product leaves the line
// in, with nulls.
constexpr const char* kTablasKardex =
    " from movinv_det_YYYY inner join movinv_cab_YYYY on movinv_det_YYYY.cab_id = "
    "movinv_cab_YYYY.cab_id"
    " left outer join mae_comprobantes on movinv_cab_YYYY.empresa = mae_comprobantes.empresa"
    " and movinv_cab_YYYY.cab_tip = mae_comprobantes.com_cod"
    " left outer join mae_bodegas on movinv_cab_YYYY.empresa = mae_bodegas.empresa"
    " and movinv_cab_YYYY.cab_bod1 = mae_bodegas.cod"
    " left outer join vterceros on movinv_cab_YYYY.cab_nit = vterceros.TER_NIT"
    " left outer join mae_productos on movinv_cab_YYYY.empresa = mae_productos.empresa"
    " and movinv_det_YYYY.det_cod = mae_productos.art_codigo"
    " where (mae_comprobantes.com_inv = true or mae_comprobantes.com_rem = true"
    " or mae_comprobantes.com_fac = true or mae_comprobantes.com_not = true)"
    " and movinv_cab_YYYY.empresa = ?";

// Types whose movements count as opening (com_ctb_mov 'S') never show as
// movement lines: they go to the opening line whatever their date.
constexpr const char* kAperturaKardex =
    "select 'SALDO' as cab_tip, '' as cab_num, ? as cab_fec, 0 as cab_bod,"
    " '' as bod_nombre, 0 as cab_nit, '' as ter_nombre, 'Saldo Anterior' as det_comenta,"
    " movinv_det_YYYY.det_cod, ifnull(mae_productos.art_nombre, '') as art_nombre,"
    " sum(movinv_det_YYYY.det_cantidad) as det_cantidad, 0 as det_cosuni,"
    " sum(movinv_det_YYYY.det_total) as det_total, 0 as det_id";
// The parentheses keep the "or" from escaping the company and warehouse conditions. With a period
// from 2024/02/01, an active purchase of January counts here by its date, and a type marked 'S'
// counts by its mark.
constexpr const char* kCondAperturaKardex =
    " and (movinv_cab_YYYY.cab_fec < ? or mae_comprobantes.com_ctb_mov = 'S')"
    " and movinv_cab_YYYY.cab_estado = 'Activo'";

// The columns must stay in the same number and order as in the opening part, which names them for
// the whole union. The date is formatted like the fixed dates of the other two parts, so that
// sorting it as text is sorting by day. The ifnull zeros are what the row loop tests to choose
// between warehouse and third party.
constexpr const char* kMovimientosKardex =
    " union all select movinv_cab_YYYY.cab_tip, movinv_cab_YYYY.cab_num,"
    " date_format(movinv_cab_YYYY.cab_fec, '%Y/%m/%d') as cab_fec,"
    " ifnull(movinv_cab_YYYY.cab_bod1, 0) as cab_bod, ifnull(mae_bodegas.nombre, '') as "
    "bod_nombre,"
    " ifnull(movinv_cab_YYYY.cab_nit, 0) as cab_nit, ifnull(vterceros.TER_NOMBRE, '') as "
    "ter_nombre,"
    " movinv_det_YYYY.det_comenta, movinv_det_YYYY.det_cod,"
    " ifnull(mae_productos.art_nombre, '') as art_nombre, movinv_det_YYYY.det_cantidad,"
    " movinv_det_YYYY.det_cosuni, movinv_det_YYYY.det_total, movinv_det_YYYY.det_id";
// Leaves out the 'S' types, which the opening part has already counted; otherwise they would enter
// the running balance twice.
constexpr const char* kCondMovimientosKardex =
    " and movinv_cab_YYYY.cab_fec between ? and ? and movinv_cab_YYYY.cab_estado = 'Activo'"
    " and mae_comprobantes.com_ctb_mov <> 'S'";

// Dated at the period's end, the closing row shares its date with that day's movements. The very
// high det_id sorts it after them, just as the opening row's det_id of 0 puts it before a movement
// of the first of January.
constexpr const char* kCierreKardex =
    " union all select 'FINAL' as cab_tip, '' as cab_num, ? as cab_fec, 0 as cab_bod,"
    " '' as bod_nombre, 0 as cab_nit, '' as ter_nombre, 'Saldo Final' as det_comenta,"
    " movinv_det_YYYY.det_cod, ifnull(mae_productos.art_nombre, '') as art_nombre,"
    " sum(movinv_det_YYYY.det_cantidad) as det_cantidad, 0 as det_cosuni,"
    " sum(movinv_det_YYYY.det_total) as det_total, 999999999999 as det_id";
// There is no lower date and no test of com_ctb_mov, so this sum covers opening and movements
// together. A product that last moved before the period still gets its opening and closing rows.
constexpr const char* kCondCierreKardex =
    " and movinv_cab_YYYY.cab_fec <= ? and movinv_cab_YYYY.cab_estado = 'Activo'";

// For the two summed parts; the movements part passes an empty group to keep one row per line.
constexpr const char* kGrupoKardex = " group by movinv_det_YYYY.det_cod, mae_productos.art_nombre";

// The statement and its values, one for each placeholder and in the same order. Text and values
// have to be added together.
struct PartesKardex {
  std::string sql;
  std::vector<data::Value> valores;
};

// The filter joins every part after its own conditions, with its values.
PartesKardex sentenciaKardexPartes(std::uint64_t empresa, const std::string& desde,
                                   const std::string& hasta, const std::string& filtro,
                                   const std::vector<data::Value>& deFiltro, bool porCodigo) {
  PartesKardex s;
  // Appends one part: columns, tables, own conditions, filter, group. The values follow the same
  // path: company, the part's own, then the filter's. A placeholder in the columns comes before
  // all of these, so its value must be added before the call.
  auto parte = [&](const char* cols, const char* cond, const char* grupo,
                   std::vector<data::Value> propios) {
    s.sql.append(cols).append(kTablasKardex).append(cond).append(filtro).append(grupo);
    s.valores.emplace_back(empresa);
    for (auto& v : propios) s.valores.push_back(std::move(v));
    s.valores.insert(s.valores.end(), deFiltro.begin(), deFiltro.end());
  };
  // The opening line is dated the first of the start year, the closing one
  // the period's end: both dates come before their part's other values.
  s.valores.emplace_back(desde.substr(0, 4) + "/01/01");
  // With only the warehouse in the filter, the values run: first of the year, company, start,
  // warehouse; company, start, end, warehouse; end, company, end, warehouse. That makes twelve for
  // twelve placeholders.
  parte(kAperturaKardex, kCondAperturaKardex, kGrupoKardex, {desde});
  parte(kMovimientosKardex, kCondMovimientosKardex, "", {desde, hasta});
  s.valores.emplace_back(hasta);
  parte(kCierreKardex, kCondCierreKardex, kGrupoKardex, {hasta});
  // The order applies to the whole union. Both forms sort by code and name before the date, which
  // keeps a product's rows together; the row loop relies on this to write one heading and restart
  // the balances.
  s.sql += porCodigo ? " order by det_cod, art_nombre, cab_fec, det_id"
                     : " order by art_nombre, det_cod, cab_fec, det_id";
  return s;
}

constexpr const char* kCantidadKardex = "---,---,---,--9.999";   // 19
constexpr const char* kUnitarioKardex = "ZZZ,ZZZ,ZZZ,ZZ9.99";    // 18, no sign
constexpr const char* kImporteKardex = "--,---,---,---,--9.99";  // 21
constexpr const char* kCodigoKardex = "ZZZZZZZZZZZZZZZZ";        // 16, zero all blanks
constexpr const char* kSepKardex = "¬";

// Average cost for the summed rows, whose det_cosuni is a fixed 0. A total of 1550 over 15 units
// gives 103.333333, printed as 103.33. A zero quantity gives zero instead of a division, and the
// sign is dropped because the unit mask has no place for one.
Decimal unitarioKardex(const Decimal& total, const Decimal& cantidad) {
  return cantidad.isZero() ? Decimal() : total.div(cantidad, 6).truncate(2).abs();
}

// The common layout of movement, opening and closing lines. The code arrives already edited as
// text, so that a line without one can pass an empty string.
RegistroInforme lineaKardex(const char* seccion, const std::string& tipo, const std::string& num,
                            const std::string& fecha, const std::string& codigo,
                            const std::string& nombre, const std::string& cod,
                            const std::string& producto, const Decimal& cantidad,
                            const Decimal& unitario, const Decimal& total, const Decimal& saldo,
                            const Decimal& valor) {
  RegistroInforme r;
  r.agregar(seccion)
      .agregar(tipo, 5)
      .agregar(kSepKardex)
      .agregar(num, 18)
      .agregar(kSepKardex)
      .agregar(fecha, 10)
      .agregar(kSepKardex)
      .agregar(codigo, 16)
      .agregar(kSepKardex)
      .agregar(nombre, 50)
      .agregar(kSepKardex)
      .agregar(cod, 20)
      .agregar(kSepKardex)
      .agregar(producto, 35)
      .agregar(kSepKardex)
      .agregar(cifraVentas(cantidad, kCantidadKardex))
      .agregar(kSepKardex)
      .agregar(cifraVentas(unitario, kUnitarioKardex))
      .agregar(kSepKardex)
      .agregar(cifraVentas(total, kImporteKardex))
      .agregar(kSepKardex)
      .agregar(cifraVentas(saldo, kCantidadKardex))
      .agregar(kSepKardex)
      .agregar(cifraVentas(valor, kImporteKardex))
      .agregar(kSepKardex);
  return r;
}

}  // namespace

// The statement with the warehouse as its only filter, sorted by code, with YYYY still in the
// table names. The company and dates passed are placeholders, since the values are discarded and
// only the text is returned.
std::string sentenciaKardex() {
  return sentenciaKardexPartes(0, "0000", "", " and movinv_det_YYYY.det_bod = ?", {}, true).sql;
}

bool reporteInvKardex(reporting::PanelInformes& p) {
  const std::string bodega = p.combo("CboSuc").text();
  // Checked before anything else is read, so a refusal leaves the report's year untouched and runs
  // no query.
  if (blancoInventario(bodega)) {
    forms::msgBox("Debe seleccionar una bodega para el informe", "Teskal - Valida Datos Completos",
                  forms::mb::kCritical);
    return false;
  }
  const std::uint64_t codBodega = bodegaPanel(p, "CboSuc", 0);
  const std::string nombreBodega = reporting::entrada::campo(bodega, 8, 100);
  std::string filtro = " and movinv_det_YYYY.det_bod = ?";
  // Grows in step with filtro. Warehouse 3 with product P2 gives two conditions and the values 3
  // and "P2", which each of the three parts then repeats.
  std::vector<data::Value> deFiltro = {codBodega};
  for (auto [lista, columna] :
       {std::pair{"CboFam", "mae_productos.art_fam"}, std::pair{"CboGru", "mae_productos.art_gru"},
        std::pair{"CboSub", "mae_productos.art_sub"},
        std::pair{"CboProd", "movinv_det_YYYY.det_cod"}}) {
    const std::string cod = codigoPanel(p, lista);
    // A blank entry adds no condition. A family, group or subgroup does, on mae_productos, and so
    // also leaves out lines whose product has no record there.
    if (cod.empty()) continue;
    filtro.append(" and ").append(columna).append(" = ?");
    deFiltro.emplace_back(cod);
  }
  const bool porCodigo = p.option("OptCodigo").value();
  const bool exporta = p.check("ChkExporta").value() != 0;
  // Sets the report's year, which the table names below depend on.
  const std::string desde = fechaPanel(p, "DTPicker1", true);
  const std::string hasta = fechaPanel(p, "DTPicker2", false);
  const PartesKardex s = sentenciaKardexPartes(linkageEmpresa().codigo.value(), desde, hasta,
                                               filtro, deFiltro, porCodigo);
  // Done on the finished text, because the filter also names tables by YYYY.
  const std::string sql = data::substituteYear(s.sql, reporting::camposInformes().ano.str());
  // The exportable card has no template line: its first line is blank.
  return reporting::ejecutarInforme(
      p, informeInventario("REPORTE-INV-KARDEX", exporta ? "" : "INVKARDEX"),
      [&](common::ArchivoInforme& a) {
        ConsultaVentas q;
        q.abrir(p.conexion(), sql, s.valores);
        if (q.fin()) {
          q.cerrar();
          return std::size_t{0};
        }
        a.escribir(RegistroInforme()
                       .agregar("¬EMPRESA¬")
                       .agregar(empresaInventario())
                       .agregar(kSepKardex)
                       .agregar(desde)
                       .agregar(kSepKardex)
                       .agregar(hasta)
                       .agregar(kSepKardex));
        a.escribir(
            RegistroInforme()
                .agregar("¬bodega¬")
                .agregar(records::formatMask(Decimal(static_cast<std::int64_t>(codBodega)), "9999"))
                .agregar(kSepKardex)
                .agregar(nombreBodega, 100)
                .agregar(kSepKardex));
        std::size_t filas = 0;
        std::string anterior(20, ' ');
        // Running quantity and value of the current product, starting again from zero at each
        // heading.
        Decimal saldo, valor;
        for (; !q.fin(); q.siguiente()) {
          ++filas;
          // Both marker words, SALDO and FINAL, fill the five characters read here. No voucher
          // type may use either as its code, since the branches below tell the rows apart by this
          // text alone.
          const std::string tipo = q.texto("cab_tip", 5);
          const std::string num = q.texto("cab_num", 18);
          const std::string fecha = q.texto("cab_fec", 10);
          const Decimal otraBodega = q.numero("cab_bod").truncate(0).abs();
          const std::string nombreOtra = q.texto("bod_nombre", 50);
          const Decimal nit = q.numero("cab_nit").truncate(0).abs();
          const std::string tercero = q.texto("ter_nombre", 50);
          q.texto("det_comenta", 50);
          const std::string cod = q.texto("det_cod", 20);
          const std::string producto = q.texto("art_nombre", 100);
          // Truncated to the decimals that are printed, so the running balances agree with the
          // lines above them. The closing line truncates the database's sum instead, and can
          // differ in the last decimal when lines carry more decimals.
          const Decimal cantidad = q.numero("det_cantidad").truncate(3);
          Decimal unitario = q.numero("det_cosuni").truncate(2).abs();
          const Decimal total = q.numero("det_total").truncate(2);
          if (cod != anterior) {
            a.escribir(RegistroInforme()
                           .agregar("¬producto¬")
                           .agregar(cod, 20)
                           .agregar(kSepKardex)
                           .agregar(producto, 100)
                           .agregar(kSepKardex));
            anterior = cod;
            saldo = valor = Decimal();
          }
          // Placed after the heading, so an export run writes the product headings and skips the
          // lines, while the row count still includes them.
          if (exporta) continue;
          if (tipo == "FINAL") {
            // The closing balances are the database's sums to the period end,
            // not the running ones; its code column is blank.
            a.escribir(lineaKardex("¬finprod¬", "", "", "", "", "Saldo Final Producto", cod,
                                   producto, Decimal(), unitarioKardex(total, cantidad), Decimal(),
                                   cantidad, total));
            continue;
          }
          std::string codigo, nombre;
          // The other warehouse wins over the third party. A transfer whose header names warehouse
          // 7 shows 7 and its name; a purchase with no warehouse there shows its third party; with
          // neither, both columns stay blank.
          if (!otraBodega.isZero()) {
            codigo = cifraVentas(otraBodega, kCodigoKardex);
            nombre = nombreOtra;
          } else if (!nit.isZero()) {
            codigo = cifraVentas(nit, kCodigoKardex);
            nombre = tercero;
          }
          // The opening row's type and date exist only to mark and sort it, so they print blank.
          const bool apertura = tipo == "SALDO";
          if (apertura) {
            nombre = "Saldo Anterior";
            unitario = unitarioKardex(total, cantidad);
          }
          // The opening row goes through the same sums and so sets the starting balance. An
          // opening of 10 worth 1000, then 5 at 110 and 3 at 120, gives 10 and 1000, 15 and 1550,
          // 18 and 1910.
          saldo += cantidad;
          valor += total;
          a.escribir(lineaKardex("¬detalle¬", apertura ? "" : tipo, apertura ? "" : num,
                                 apertura ? "" : fecha, codigo, nombre, cod, producto, cantidad,
                                 unitario, total, saldo, valor));
        }
        q.cerrar();
        return filas;
      });
}

}  // namespace teskal::pos::reportes::inventario
