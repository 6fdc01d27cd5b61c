// The inventory movement listings: REPORTE-INV-COMPROBANTES (the vouchers of a
// period with their lines and totals), REPORTE-INV-TOTALESCOM (the movement by
// voucher type, product and warehouse) and the cost summaries by product and
// by voucher type (REPORTE-INV-RESPROD, REPORTE-INV-RESCOMP).
#include <string>

#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/condicion_terceros.h"
#include "reporting/inventario/inventario.h"

namespace teskal::reporting {
namespace {

// A piece of the vouchers' listing read as a whole number: its digits, the
// last 14 of them, without sign.
Decimal entero(std::string_view pieza) {
  // Separators and signs fall away, so "900.123.456-7" reads as 9001234567 and "12.50" as 1250.
  std::string digitos;
  for (char c : pieza)
    if (c >= '0' && c <= '9') digitos += c;
  // The cut is taken from the front: of 16 digits the two leading ones go. Fourteen is what the
  // mask of catorce can show.
  if (digitos.size() > 14) digitos.erase(0, digitos.size() - 14);
  return digitos.empty() ? Decimal() : Decimal::fromString(digitos);
}

// An empty piece, or one with no digit in it, comes out as 13 blanks and a 0, which is how the
// first voucher total is prepared.
std::string catorce(std::string_view pieza) {
  return records::formatMask(entero(pieza), "ZZZZZZZZZZZZZ9");
}

// The cost summaries' figures: blank when zero, no thousands separator.
std::string cantidadResumen(const Decimal& v) {
  // The 19 blanks match the mask's width of 14 places, the point and 4 decimals, so a zero does
  // not shift the record.
  return v.isZero() ? std::string(19, ' ') : records::formatMask(v, "-(14).9(4)");
}
// Also 19 wide, as 16 places, the point and 2 decimals, so amounts and quantities share one column
// width.
std::string importeResumen(const Decimal& v) {
  return v.isZero() ? std::string(19, ' ') : records::formatMask(v, "-(16).99");
}

}  // namespace

// Builds a condition that the stored procedure receives as a parameter: entries 900 and 901 give "
// and ( cab_nit =900 or cab_nit =  901) ". The ids stand in the text without quotes, so
// idsTerceros is asked to omit entries that are not numeric. With none left the result is one
// space, not an empty text.
std::string filtroTercerosComprobantes(std::string_view txtTer) {
  const IdsTerceros t =
      idsTerceros(records::formatMask(txtTer, "x(500)"), EntradasNoNumericas::Omitir);
  if (t.entradas.empty()) return " ";
  std::string filtro = " and ( cab_nit =" + t.entradas[0];
  for (std::size_t i = 1; i < t.entradas.size(); ++i) filtro += " or cab_nit =  " + t.entradas[i];
  return enMinusculas(filtro + ") ");
}

// Reads a result that mixes header and detail rows, told apart by tmp_tip. A header gives the
// voucher's key and total, the details follow it, and the total line is written when the next row
// belongs to another voucher or the rows end. This needs the rows of one voucher together, with
// its header first.
bool reporteInvComprobantes(PanelInformes& f) {
  const std::string desde = fechaInventario(f, "DTPicker1");
  const std::string hasta = fechaInventario(f, "DTPicker2");
  const std::string tipo = codigoLista(f, "CboTipoCom", 5);
  const std::string sucursal = codigoLista(f, "CboSuc", 5);
  // The routine takes only the filter's ids; every one of the ten goes.
  const std::string terceros = filtroTercerosComprobantes(f.text("TxtTer").text());
  // The procedure takes the branch before the type, the reverse of the order in which they are
  // read above.
  const std::vector<data::Value> valores = {linkageEmpresa().codigo.value(),
                                            desde,
                                            hasta,
                                            enMinusculas(sucursal),
                                            enMinusculas(tipo),
                                            terceros};

  return ejecutarInforme(f, informeInventario("INVREPCOM"), [&](ArchivoInforme& a) -> std::size_t {
    camposInformes().metodoError = "OpenRS";
    data::Recordset rs;
    rs.openForwardOnly(f.conexion(), "call sp_reporte_invdetalle(?, ?, ?, ?, ?, ?)", valores);
    rs.setDateOrder(data::DateOrder::AMD);
    if (rs.eof()) return 0;
    a.escribir(registroEmpresaNit({desde, hasta}));
    // The voucher type and number of the header in hand: blank at the start,
    // set from each header row only.
    std::string clave(5 + 18, ' ');
    std::string total = catorce("");
    // Captures total by reference and prints what it holds at the time of the call, so it must run
    // before a new header replaces it.
    const auto totalComprobante = [&] {
      a.escribir(RegistroInforme().agregar("|total|").agregar(total).agregar("|"));
    };
    std::size_t filas = 0;
    while (!rs.eof()) {
      const std::string tip = columna(rs, "tmp_tip").str(3);
      const std::string com = columna(rs, "tmp_com").str(5);
      const std::string num = columna(rs, "tmp_num").str(18);
      const std::string fec = fechaTexto(columna(rs, "tmp_fec"));
      const std::string reg = columna(rs, "tmp_reg").str();
      // With rows cab A, det A, cab B, the key still says A at the third, so A's total goes out
      // before B's header. The first row has no voucher to close.
      if (filas > 0 && clave != com + num) totalComprobante();
      if (tip == "cab") {
        // tmp_reg packs several fields, and headers and details split it by different widths, so
        // the row kind must be known before it is cut.
        const auto p = piezasRegistro(reg, {20, 100, 5, 5, 5, 5, 100, 10, 20});
        const Decimal nit = entero(p[0]);
        // Held as finished text until the voucher closes; the header has it before its details are
        // seen, so nothing is summed here.
        total = catorce(p[8]);
        a.escribir(RegistroInforme()
                       .agregar("|cabeza|")
                       .agregar(com)
                       .agregar("|")
                       .agregar(num)
                       .agregar("|")
                       .agregar(fec)
                       .agregar("|")
                       .agregar(nit.isZero() ? std::string(20, ' ')
                                             : records::formatMask(nit, "ZZZZ,ZZZ,ZZZ,ZZZ,ZZ9"))
                       .agregar("|")
                       .agregar(p[1], 30)
                       .agregar("|")
                       .agregar(p[2])
                       .agregar("|")
                       .agregar(p[3])
                       .agregar("|")
                       .agregar(p[4])
                       .agregar("|")
                       .agregar(p[5])
                       .agregar("|")
                       .agregar(p[7])
                       .agregar("|")
                       .agregar(p[6], 30)
                       .agregar("|"));
        // Changed after the comparison above, and in this branch alone, so a detail row leaves the
        // key of its header standing.
        clave = com + num;
      } else {
        const auto p = piezasRegistro(reg, {20, 100, 20, 20, 20, 20, 20});
        a.escribir(RegistroInforme()
                       .agregar("|detalle|")
                       .agregar(p[0])
                       .agregar("|")
                       .agregar(p[1], 50)
                       .agregar("|")
                       .agregar(catorce(p[2]))
                       .agregar("|")
                       .agregar(records::formatMask(entero(p[3]), "9999"))
                       .agregar("|")
                       .agregar(catorce(p[4]))
                       .agregar("|")
                       .agregar(catorce(p[5]))
                       .agregar("|")
                       .agregar(catorce(p[6]))
                       .agregar("|"));
      }
      // Counts headers as well as details; the test for a voucher to close and the returned count
      // both use it.
      ++filas;
      siguienteFila(rs);
    }
    // The last voucher has no following row to close it.
    totalComprobante();
    return filas;
  });
}

bool reporteInvTotalesCom(PanelInformes& f) {
  const std::string desde = fechaInventario(f, "DTPicker1");
  const std::string hasta = fechaInventario(f, "DTPicker2");
  const RangoBodegas bodegas = rangoBodegas(f, true);
  const std::string tipo = codigoLista(f, "CboTipoCom", 5);
  // The company, the dates and the warehouses are digits and go in the
  // text (a warehouse's 4 characters as they stand, its number when they are
  // not digits); the voucher type is the call's parameter, so the text left
  // in the shared record is the one sent, before it goes lower-cased.
  const auto bodega = [](const std::string& cuatro, int numero) {
    // Spaces and digits with at least one digit go as written, so "0012" stays "0012"; letters or
    // four blanks fall back to the number from rangoBodegas. This keeps the unquoted argument
    // numeric.
    const bool digitos = cuatro.find_first_not_of(" 0123456789") == std::string::npos &&
                         cuatro.find_first_of("0123456789") != std::string::npos;
    return digitos ? cuatro : std::to_string(numero);
  };
  const std::string llamada = "call sp_reporte_invxacumprod(" +
                              std::to_string(linkageEmpresa().codigo.value()) + ", '" + desde +
                              "', '" + hasta + "', " + bodega(bodegas.inicial, bodegas.desde) +
                              ", " + bodega(bodegas.final_, bodegas.hasta) + ", ?)";
  lkTextoCadena().texto = llamada;
  Informe informe = informeInventario("INVTOTALESCOM");
  informe.orux = "/ORUX:1000,1000,14000,10000";

  return ejecutarInforme(f, informe, [&](ArchivoInforme& a) -> std::size_t {
    camposInformes().metodoError = "OpenRS";
    data::Recordset rs;
    rs.openForwardOnly(f.conexion(), enMinusculas(llamada), {enMinusculas(tipo)});
    if (rs.eof()) return 0;
    a.escribir(registroEmpresaNit({desde, hasta}));
    a.escribir(RegistroInforme()
                   .agregar("|filtros|")
                   .agregar(bodegas.inicial)
                   .agregar("|")
                   .agregar(bodegas.final_)
                   .agregar("|"));
    std::string anterior;  // the type of the group being printed
    Decimal totalTipo;
    std::size_t filas = 0;
    while (!rs.eof()) {
      const std::string tip = columna(rs, "cab_tip").str(5);
      const std::string nombre = columna(rs, "com_nom").str(100);
      const std::string codigo = columna(rs, "det_cod").str(20);
      const std::string producto = columna(rs, "art_nombre").str(100);
      const std::string presentacion = columna(rs, "art_presentacion").str(20);
      const Decimal cantidad = columna(rs, "cantidad").decimal();
      // Cut to two decimals before it is added, so the group total equals the sum of the printed
      // costs.
      const Decimal costo = columna(rs, "costot").decimal().truncate(2);
      const std::int64_t bodega = columna(rs, "det_bod").int64();
      const bool controlado = columna(rs, "art_controlex").int64() == 1;
      // Closing the old group and opening the new one are two tests, because the first row has a
      // group to open and none to close. Rows FA 100, FA 50, NC 20 print heading FA, two details,
      // 150.00, heading NC and one detail, and the 20.00 comes after the loop. The order of the
      // rows has to keep a type together.
      if (!anterior.empty() && tip != anterior)
        a.escribir(RegistroInforme()
                       .agregar("|totcomprobante|")
                       .agregar(anterior)
                       .agregar("|")
                       .agregar(records::formatMask(totalTipo, "---,---,---,--9.99"))
                       .agregar("|"));
      if (tip != anterior) {
        a.escribir(RegistroInforme()
                       .agregar("|comprobante|")
                       .agregar(tip)
                       .agregar("|")
                       .agregar(nombre)
                       .agregar("|"));
        anterior = tip;
        // Reset after the closing line has printed the old sum and before this row's cost is added
        // below.
        totalTipo = Decimal();
      }
      totalTipo += costo;
      a.escribir(RegistroInforme()
                     .agregar("|detalle|")
                     .agregar(codigo)
                     .agregar("|")
                     .agregar(producto, 35)
                     .agregar("|")
                     .agregar(presentacion)
                     .agregar("|")
                     .agregar(cifraInventario(cantidad, 2))
                     .agregar("|")
                     .agregar(cifraInventario(costo, 2))
                     .agregar("|")
                     .agregar(records::formatMask(Decimal(bodega), "9999"))
                     .agregar("|")
                     .agregar(controlado ? "Si" : "No")
                     .agregar("|"));
      ++filas;
      siguienteFila(rs);
    }
    // Closes the last group, which no change of type does.
    a.escribir(RegistroInforme()
                   .agregar("|totcomprobante|")
                   .agregar(anterior)
                   .agregar("|")
                   .agregar(records::formatMask(totalTipo, "---,---,---,--9.99"))
                   .agregar("|"));
    return filas;
  });
}

namespace {

// What tells the two cost summaries apart: the grouping key's columns and
// widths, the statement's grouping and order, the quantities' decimals.
struct Resumen {
  const char* plantilla;
  // Both column names are read from the result, so they must be among those sentenciaResumen
  // selects for the same kind of summary.
  const char* columnaCodigo;
  std::size_t anchoCodigo;
  const char* columnaNombre;
  // Used unless cantidadesConCuatro sets the decimals to 4.
  int decimalesCantidad;
};

// Composes either summary around the same figures and conditions. Lines are split by sign:
// quantities 10 and -4 with totals 100 and -40 give 10, 100, -4 and -40, so outgoing figures stay
// negative. The cost columns test the total's sign, not the quantity's, and the discount option
// changes the incoming cost alone. The five parameters stand in the shared conditions, in one
// order for both statements.
std::string sentenciaResumen(bool porProducto, bool codigo, const FormaResumen& forma) {
  const std::string cifras =
      std::string(
          "sum(case WHEN movinv_det_YYYY.det_cantidad > 0 then movinv_det_YYYY.det_cantidad "
          "else 0 end ) AS cant_ent, sum(case WHEN movinv_det_YYYY.det_total > 0 then ") +
      (forma.netoDeDescuento ? "(movinv_det_YYYY.det_total-movinv_det_YYYY.det_desc_val)"
                             : "movinv_det_YYYY.det_total") +
      " else 0 end ) AS cos_ent, "
      "sum(case WHEN movinv_det_YYYY.det_cantidad < 0 then movinv_det_YYYY.det_cantidad else 0 "
      "end ) AS cant_sal, "
      "sum(case WHEN movinv_det_YYYY.det_total < 0 then movinv_det_YYYY.det_total else 0 end ) "
      "AS cos_sal ";
  const std::string condiciones =
      "WHERE ( mae_comprobantes.com_inv IS TRUE OR mae_comprobantes.com_rem IS TRUE OR "
      "mae_comprobantes.com_fac IS TRUE OR mae_comprobantes.com_not IS TRUE OR "
      "mae_comprobantes.com_notp IS TRUE OR mae_comprobantes.com_inv_edp IS TRUE OR "
      "mae_comprobantes.com_inv_sdp IS TRUE ) AND mae_comprobantes.empresa = ? AND "
      "movinv_cab_YYYY.cab_estado = 'Activo' AND movinv_cab_YYYY.cab_fec BETWEEN ? AND ? AND "
      "movinv_det_YYYY.det_bod BETWEEN ? AND ?";
  // The product join is outer, so lines whose code has no product row are gathered under a NULL
  // code instead of being lost. With nombreYCodigo, products of equal name come in code order.
  if (porProducto)
    return "SELECT mae_productos.art_codigo, mae_productos.art_nombre, " + cifras +
           "FROM movinv_cab_YYYY INNER JOIN movinv_det_YYYY ON movinv_det_YYYY.cab_id = "
           "movinv_cab_YYYY.cab_id LEFT OUTER JOIN mae_productos ON mae_productos.empresa = "
           "movinv_cab_YYYY.empresa AND mae_productos.art_codigo = movinv_det_YYYY.det_cod "
           "LEFT OUTER JOIN mae_comprobantes ON mae_comprobantes.empresa = "
           "movinv_cab_YYYY.empresa AND mae_comprobantes.com_cod = movinv_cab_YYYY.cab_tip " +
           condiciones + " GROUP BY mae_productos.art_codigo, mae_productos.art_nombre ORDER BY " +
           (codigo                ? "mae_productos.art_codigo"
            : forma.nombreYCodigo ? "mae_productos.art_nombre, mae_productos.art_codigo"
                                  : "mae_productos.art_nombre");
  // The inner join to the lines leaves out voucher types without movement, although the header
  // join before it is outer.
  return "SELECT mae_comprobantes.com_cod, mae_comprobantes.com_nom, " + cifras +
         "FROM mae_comprobantes LEFT OUTER JOIN movinv_cab_YYYY ON mae_comprobantes.empresa = "
         "movinv_cab_YYYY.empresa AND mae_comprobantes.com_cod = movinv_cab_YYYY.cab_tip "
         "INNER JOIN movinv_det_YYYY ON movinv_det_YYYY.cab_id = movinv_cab_YYYY.cab_id " +
         condiciones + " GROUP BY mae_comprobantes.com_cod, mae_comprobantes.com_nom ORDER BY " +
         (codigo ? "com_cod" : "com_nom");
}

bool resumenCostos(PanelInformes& f, const Resumen& r, bool porProducto,
                   const FormaResumen& forma) {
  const std::string desde = fechaInventario(f, "DTPicker1");
  const std::string hasta = fechaInventario(f, "DTPicker2");
  if (forma.guardaAno) camposInformes().ano = desde.substr(0, 4);
  const RangoBodegas bodegas = rangoBodegas(f, false);
  const std::string sentencia = sentenciaInventario(
      sentenciaResumen(porProducto, f.option("OptCodigo").value(), forma), desde.substr(0, 4));
  const std::string m = forma.marca;
  const int decimales = forma.cantidadesConCuatro ? 4 : r.decimalesCantidad;
  const std::vector<data::Value> valores = {linkageEmpresa().codigo.value(), desde, hasta,
                                            bodegas.desde, bodegas.hasta};

  // No rows: no message, the report program all the same.
  Informe informe = informeInventario(r.plantilla);
  informe.programaSinRegistros = true;
  return ejecutarInforme(f, informe, [&](ArchivoInforme& a) -> std::size_t {
    camposInformes().metodoError = "OpenRS";
    data::Recordset rs;
    rs.openForwardOnly(f.conexion(), sentencia, valores);
    if (rs.eof()) return 0;
    a.escribir(registroEmpresa({desde, hasta, bodegas.inicial, bodegas.final_}, m));
    if (forma.conNit) a.escribir(registroNitEmpresa());
    // Outside the loop because linea captures them by reference and reads whatever they hold when
    // it is called.
    std::string codigo, nombre;
    Decimal total[4];
    // Takes an array of exactly four figures in a fixed order: quantity in, cost in, quantity out,
    // cost out. Detail and total lines share it, so their columns cannot drift apart.
    const auto linea = [&](const std::string& seccion, const Decimal(&v)[4]) {
      a.escribir(RegistroInforme()
                     .agregar(m + seccion + m)
                     .agregar(codigo)
                     .agregar(m)
                     .agregar(nombre)
                     .agregar(m)
                     .agregar(cantidadResumen(v[0]))
                     .agregar(m)
                     .agregar(importeResumen(v[1]))
                     .agregar(m)
                     .agregar(cantidadResumen(v[2]))
                     .agregar(m)
                     .agregar(importeResumen(v[3]))
                     .agregar(m));
    };
    std::size_t filas = 0;
    while (!rs.eof()) {
      codigo = columna(rs, r.columnaCodigo).str(r.anchoCodigo);
      nombre = columna(rs, r.columnaNombre).str(100);
      // Cut before being added, so the totals equal the printed lines: with two decimals, 1.239
      // twice counts as 1.23 each and totals 2.46, not 2.47.
      const Decimal v[4] = {columna(rs, "cant_ent").decimal().truncate(decimales),
                            columna(rs, "cos_ent").decimal().truncate(2),
                            columna(rs, "cant_sal").decimal().truncate(decimales),
                            columna(rs, "cos_sal").decimal().truncate(2)};
      linea("detalle", v);
      for (int i = 0; i < 4; ++i) total[i] += v[i];
      ++filas;
      siguienteFila(rs);
    }
    // The total line names the last row's product or voucher type.
    linea("total", total);
    return filas;
  });
}

}  // namespace

bool reporteInvResProd(PanelInformes& f, const FormaResumen& forma) {
  // The true picks the product statement and has to go with these column names; quantities keep 4
  // decimals here.
  return resumenCostos(f, {"INVRESPROD", "art_codigo", 20, "art_nombre", 4}, true, forma);
}

bool reporteInvResComp(PanelInformes& f, const FormaResumen& forma) {
  // The false picks the statement that starts from the voucher types, whose code is read 5 wide.
  return resumenCostos(f, {"INVRESCOMP", "com_cod", 5, "com_nom", 2}, false, forma);
}

}  // namespace teskal::reporting
