// REPORTE-INV-MAXIMOS and REPORTE-INV-MINIMOS: the products whose balance at
// a cut-off date is above their maximum, or at or below their minimum,
// warehouse by warehouse with family, group and subgroup headings, or over
// every warehouse in the point of sale's form.
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/inventario/inventario.h"

namespace teskal::reporting {
namespace {

// Finds the products past a stock limit and writes them as delimited report records. Both public
// functions call limites with a different Limite; it reads the form, has sentenciaLimites and
// ordenLimites compose one statement, and gives ejecutarInforme a callback that opens the
// recordset and writes the lines. Heading breaks compare a row with the last codes printed, so
// they depend on the order ordenLimites asked for. The callback returns the number of detail
// lines, 0 for an empty result.
struct Limite {
  const char* plantilla;
  const char* columna;      // art_can_max, art_can_min
  const char* comparacion;  // of the balance with the limit
  // Decides two things besides the comparison field: whether alcanzaElMaximo may turn it into >=,
  // and whether the difference may be taken as balance minus limit.
  bool maximo;
};

// The lines are summed per warehouse (or over every warehouse in the point of
// sale's form) and product first and the names joined to the sums: grouped by
// every name, each line carried the six names through the server's sort (some
// half of the report's time on a year of lines). Per warehouse the warehouse
// and classification columns come with each product and the panel's filters
// apply; over every warehouse the product and its limit alone.
std::string sentenciaLimites(const Limite& l, const FormaLimites& forma, const std::string& filtros,
                             const std::string& orden) {
  // A column name cannot be a bound parameter, so it is spliced into the text and has to come from
  // a fixed literal such as art_can_max. The row loop reads the same name back from the result.
  const std::string c = l.columna;
  const bool porBodega = forma.porBodega;
  std::string s = "SELECT ";
  if (porBodega)
    s += "s.det_bod, mae_bodegas.nombre, mae_productos.art_fam, "
         "mae_prod_fam.nombre AS fam_nombre, mae_productos.art_gru, mae_prod_gru.nombre AS "
         "gru_nombre, mae_productos.art_sub, mae_prod_sub.nombre AS sub_nombre, ";
  s += "mae_productos.art_codigo, mae_productos.art_nombre, mae_productos." + c +
       ", s.saldo FROM (SELECT mae_productos.empresa, " +
       std::string(porBodega ? "movinv_det_YYYY.det_bod, " : "") +
       "mae_productos.art_codigo AS det_cod, SUM(movinv_det_YYYY.det_cantidad) AS saldo "
       "FROM movinv_det_YYYY JOIN movinv_cab_YYYY ON movinv_det_YYYY.cab_id = "
       "movinv_cab_YYYY.cab_id "
       "JOIN mae_productos ON mae_productos.empresa = movinv_cab_YYYY.empresa AND "
       "mae_productos.art_codigo = movinv_det_YYYY.det_cod "
       "JOIN mae_comprobantes ON movinv_cab_YYYY.empresa = mae_comprobantes.empresa "
       "AND movinv_cab_YYYY.cab_tip = mae_comprobantes.com_cod "
       "WHERE mae_productos.empresa = ? AND mae_productos.art_controlex = TRUE AND "
       "movinv_cab_YYYY.cab_estado = 'Activo' AND (mae_comprobantes.com_fac = TRUE OR "
       "mae_comprobantes.com_inv = TRUE OR mae_comprobantes.com_not = TRUE OR "
       "mae_comprobantes.com_rem = TRUE) AND movinv_cab_YYYY.cab_fec <= ? ";
  // Without this condition a limit of 0 takes part: with the minimum, a balance of 0 passes 0 <= 0
  // and the product is listed.
  if (forma.soloConLimite) s += "AND mae_productos." + c + " > 0 ";
  // The filters go inside the subquery, so they drop lines before the sum, and after the cut-off
  // condition, so their parameters follow the company and the date. det_bod is grouped under the
  // same flag that selects it.
  s += filtros + " GROUP BY mae_productos.empresa, " +
       std::string(porBodega ? "movinv_det_YYYY.det_bod, " : "") +
       "mae_productos.art_codigo) s "
       "JOIN mae_productos ON mae_productos.empresa = s.empresa AND "
       "mae_productos.art_codigo = s.det_cod ";
  if (porBodega)
    s += "LEFT OUTER JOIN mae_prod_fam ON mae_productos.empresa = mae_prod_fam.empresa AND "
         "mae_productos.art_fam = mae_prod_fam.cod "
         "LEFT OUTER JOIN mae_prod_gru ON mae_productos.empresa = mae_prod_gru.empresa AND "
         "mae_productos.art_gru = mae_prod_gru.cod "
         "LEFT OUTER JOIN mae_prod_sub ON mae_productos.empresa = mae_prod_sub.empresa AND "
         "mae_productos.art_sub = mae_prod_sub.cod "
         "LEFT OUTER JOIN mae_bodegas ON s.empresa = mae_bodegas.empresa AND "
         "s.det_bod = mae_bodegas.cod ";
  // The balance is an aggregate, so it is compared outside the subquery. With a maximum of 10 and
  // a balance of 10, > leaves the product out and >= lists it; a minimum of 10 lists it through
  // <=.
  s += "WHERE s.saldo " + std::string(l.maximo && forma.alcanzaElMaximo ? ">=" : l.comparacion) +
       " mae_productos." + c + " " + orden;
  return s;
}

// Codes stand beside the names they sort with, so two warehouses or families of the same name do
// not interleave and repeat their headings.
std::string ordenLimites(bool codigo, bool grupos, const FormaLimites& forma) {
  if (!forma.porBodega) return codigo ? " ORDER BY art_codigo" : " ORDER BY art_nombre";
  if (codigo)
    return grupos ? " ORDER BY det_bod, art_fam, art_gru, art_sub, det_cod"
                  : " ORDER BY det_bod, det_cod";
  return grupos ? " ORDER BY nombre, det_bod, fam_nombre, art_fam, gru_nombre, art_gru, "
                  "sub_nombre, art_sub, art_nombre, det_cod"
                : " ORDER BY nombre, det_bod, art_nombre, det_cod";
}

// 19 characters, 11 integer digits, two decimals and a third that is 0.
std::string cantidadLimite(const Decimal& v) { return cantidadInventario(v.truncate(2)); }

bool limites(PanelInformes& f, const Limite& l, const FormaLimites& forma) {
  const FiltrosInventario filtros =
      forma.porBodega ? filtrosInventario(f, "movinv_det_YYYY", true) : FiltrosInventario{};
  const std::string corte = fechaInventario(f, "DTPicker1");
  if (forma.guardaAno) camposInformes().ano = corte.substr(0, 4);
  // The classification columns are selected per warehouse alone, so the check box is ignored
  // otherwise; reading art_fam from the short statement would ask for a column it does not have.
  const bool grupos = forma.porBodega && f.check("ChkGrupos").value() == 1;
  const std::string sentencia = sentenciaInventario(
      sentenciaLimites(l, forma, filtros.sql,
                       ordenLimites(f.option("OptCodigo").value(), grupos, forma)),
      corte.substr(0, 4));
  std::vector<data::Value> valores = {linkageEmpresa().codigo.value(), corte};
  valores.insert(valores.end(), filtros.valores.begin(), filtros.valores.end());

  Informe informe = informeInventario(l.plantilla);
  informe.programaSinRegistros = forma.programaSinRegistros;
  return ejecutarInforme(f, informe, [&](ArchivoInforme& a) -> std::size_t {
    camposInformes().metodoError = "OpenRS";
    data::Recordset rs;
    rs.openForwardOnly(f.conexion(), sentencia, valores);
    if (rs.eof()) return 0;
    a.escribir(registroEmpresa({corte}));
    if (forma.conNit) a.escribir(registroNitEmpresa());
    std::int64_t bodega = 0;
    const std::string blanco(20, ' ');
    std::string familia = blanco, grupo = blanco, subgrupo = blanco;
    const auto encabezado = [&](const char* seccion, const std::string& codigo,
                                const std::string& nombre) {
      a.escribir(RegistroInforme()
                     .agregar(seccion)
                     .agregar(codigo)
                     .agregar("|")
                     .agregar(nombre, 100)
                     .agregar("|"));
    };
    std::size_t filas = 0;
    for (; !rs.eof(); ++filas) {
      if (forma.porBodega) {
        const std::int64_t bod = columna(rs, "det_bod").int64();
        if (bod != bodega) {
          encabezado("|bodega|", records::formatMask(Decimal(bod), "9999"),
                     columna(rs, "nombre").str(100));
          bodega = bod;
          // A new warehouse forgets the classification, so family A printed under warehouse 1 gets
          // its heading again under warehouse 2.
          familia = grupo = subgrupo = blanco;
        }
      }
      if (grupos) {
        const std::string fam = columna(rs, "art_fam").str(20);
        const std::string gru = columna(rs, "art_gru").str(20);
        const std::string sub = columna(rs, "art_sub").str(20);
        // A blank code prints no heading and leaves the remembered one as it was. A change at one
        // level blanks the levels below, so group 01 is announced again when the family goes from
        // A to B.
        if (!common::enBlanco(fam) && fam != familia) {
          encabezado("|familia|", fam, columna(rs, "fam_nombre").str(100));
          familia = fam;
          grupo = subgrupo = blanco;
        }
        if (!common::enBlanco(gru) && gru != grupo) {
          encabezado("|grupo|", gru, columna(rs, "gru_nombre").str(100));
          grupo = gru;
          subgrupo = blanco;
        }
        if (!common::enBlanco(sub) && sub != subgrupo) {
          encabezado("|subgrupo|", sub, columna(rs, "sub_nombre").str(100));
          subgrupo = sub;
        }
      }
      const std::string codigo = columna(rs, "art_codigo").str(20);
      const std::string nombre = columna(rs, "art_nombre").str(100);
      const Decimal limite = columna(rs, l.columna).decimal().truncate(2);
      const Decimal saldo = columna(rs, "saldo").decimal().truncate(2);
      // Both figures are cut to two decimals before the subtraction, so the printed difference
      // agrees with the printed figures, while the server compared them uncut. A maximum of 10 and
      // a balance of 12.505 print 12.50 and 2.50, or -2.50 when the form does not take the excess.
      const Decimal diferencia =
          l.maximo && forma.excesoDelMaximo ? saldo - limite : limite - saldo;
      a.escribir(RegistroInforme()
                     .agregar("|detalle|")
                     .agregar(codigo)
                     .agregar("|")
                     .agregar(nombre, 100)
                     .agregar("|")
                     .agregar(cantidadLimite(limite))
                     .agregar("|")
                     .agregar(cantidadLimite(saldo))
                     .agregar("|")
                     .agregar(cantidadLimite(diferencia))
                     .agregar("|"));
      common::filaSiguiente(rs);
    }
    return filas;
  });
}

}  // namespace

bool reporteInvMaximos(PanelInformes& f, const FormaLimites& forma) {
  return limites(f, {"INVMAXIMOS", "art_can_max", ">", true}, forma);
}
bool reporteInvMinimos(PanelInformes& f, const FormaLimites& forma) {
  return limites(f, {"INVMINIMOS", "art_can_min", "<=", false}, forma);
}

}  // namespace teskal::reporting
