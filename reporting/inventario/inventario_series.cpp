// The serial reports: REPORTE-INV-SERIES-MV (the serials the vouchers of a
// period moved, by product and voucher), REPORTE-INV-SERIES-SL (the serials in
// stock at a cut-off, by product) and REPORTE-UNA-SERIE (one serial's
// history), each with the vehicle data kept on the serials.
#include <string>

#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/inventario/inventario.h"

namespace teskal::reporting {
namespace {

std::string cuatroCifras(const data::Field& campo) {
  return records::formatMask(Decimal(campo.int64()), "9999");
}

// Brand, engine, chassis and colour, as every serial report writes them, each
// followed by "|".
void datosVehiculo(RegistroInforme& r, const data::Recordset& rs, const char* prefijo) {
  // The prefix selects the set of columns: "ser_" reads ser_marca, ser_motor, ser_chasis and
  // ser_color, "tmp_" the same four names under tmp_.
  const std::string p = prefijo;
  for (const char* c : {"marca", "motor", "chasis", "color"})
    r.agregar(columna(rs, (p + c).c_str()).str(20)).agregar("|");
}

// The serial, its vehicle data and its two years: the end of both serial
// listings' records.
void datosSerie(RegistroInforme& r, const data::Recordset& rs, const std::string& serie) {
  r.agregar(serie).agregar("|");
  datosVehiculo(r, rs, "ser_");
  r.agregar(cuatroCifras(columna(rs, "ser_anof"))).agregar("|");
  r.agregar(cuatroCifras(columna(rs, "ser_anom"))).agregar("|");
}

// The filters both serial listings read: the classification lists' codes, the
// product and the order letter, in lower case as the call sends them.
std::vector<data::Value> filtrosSeries(PanelInformes& f) {
  // These five values fill the last five placeholders of both calls, in this order, so callers
  // append them after their own: five plus five make the ten of sp_reporte_mov_series, two plus
  // five the seven of sp_reporte_saldo_series. The last is "c" when OptCodigo is chosen and "n"
  // otherwise.
  return {enMinusculas(codigoLista(f, "CboFam", 20)), enMinusculas(codigoLista(f, "CboGru", 20)),
          enMinusculas(codigoLista(f, "CboSub", 20)), enMinusculas(productoElegido(f)),
          std::string(f.option("OptCodigo").value() ? "c" : "n")};
}

RegistroInforme cierreProducto(const std::string& codigo) {
  return RegistroInforme().agregar("|final|").agregar(codigo, 20).agregar("|");
}

}  // namespace

// One query feeds two layouts. The printed one opens a group record per product and voucher with
// short detail lines under it; the export one repeats product and voucher on each line, so a line
// stands alone.
bool reporteInvSeriesMv(PanelInformes& f) {
  const std::string desde = fechaInventario(f, "DTPicker1");
  const std::string hasta = fechaInventario(f, "DTPicker2");
  const bool exporta = f.check("ChkExporta").value() != 0;
  // Positional: these entries match the first five question marks of the call, so the order here
  // and in the text must change together.
  std::vector<data::Value> valores = {
      linkageEmpresa().codigo.value(), desde, hasta, enMinusculas(codigoLista(f, "CboTipoCom", 5)),
      enMinusculas(common::sinBlancosFinales(common::primeros(f.text("TxtNumIni").text(), 20)))};
  const std::vector<data::Value> filtros = filtrosSeries(f);
  valores.insert(valores.end(), filtros.begin(), filtros.end());

  return ejecutarInforme(
      f, informeInventario(exporta ? "INVSERIESMVE" : "INVSERIESMV"),
      [&](ArchivoInforme& a) -> std::size_t {
        // Set before opening, so that a failure there is reported under this name.
        camposInformes().metodoError = "OpenRS";
        data::Recordset rs;
        rs.openForwardOnly(f.conexion(), "call sp_reporte_mov_series(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           valores);
        // Leaves before the first write, so an empty result puts not even the company record in
        // the file.
        if (rs.eof()) return 0;
        a.escribir(registroEmpresaNit({desde, hasta}));
        // An empty clave means no group has been opened yet. producto starts as 20 blanks and is
        // assigned only in the printed layout, so an export ends with a closing record whose code
        // is blank.
        std::string clave, producto(20, ' ');  // the group in progress
        std::size_t filas = 0;
        while (!rs.eof()) {
          const std::string codigo = columna(rs, "det_cod").str(20);
          const std::string nombre = columna(rs, "art_nombre").str(40);
          const std::string tipo = columna(rs, "cab_tip").str(5);
          const std::string numero = columna(rs, "cab_num").str(20);
          const std::string fecha = columna(rs, "cab_fec").str(10);  // as the routine gives it
          const Decimal nit(columna(rs, "cab_nit").int64());
          const std::string tercero = columna(rs, "ter_nombre").str(40);
          const std::string bodega = cuatroCifras(columna(rs, "det_bod"));
          const std::string cantidad = cifraInventario(columna(rs, "cantidad").decimal(), 3);
          const std::string serie = columna(rs, "ser_serie").str(30);
          // The old group is closed before the new one opens; the first row, with clave still
          // empty, closes nothing. The key includes the voucher, so rows for product A under
          // vouchers 1, 1 and 2 give two groups: the third row writes the closing record for A,
          // then a new product record for A.
          if (!exporta && !clave.empty() && clave != codigo + tipo + numero)
            a.escribir(cierreProducto(producto));
          RegistroInforme r;
          r.agregar("|detalle|");
          if (exporta) {
            r.agregar(tipo).agregar("|").agregar(numero).agregar("|").agregar(fecha).agregar("|");
            r.agregar(records::formatMask(nit, "9(16)")).agregar("|").agregar(tercero).agregar("|");
            r.agregar(codigo).agregar("|").agregar(nombre).agregar("|").agregar(bodega).agregar(
                "|");
            r.agregar(cantidad).agregar("|");
          } else {
            // The group record takes cantidad from the first row of its group; the detail lines of
            // this layout carry only the warehouse and the serial's data.
            if (clave != codigo + tipo + numero)
              a.escribir(RegistroInforme()
                             .agregar("|producto|")
                             .agregar(codigo)
                             .agregar("|")
                             .agregar(nombre)
                             .agregar("|")
                             .agregar(tipo)
                             .agregar("|")
                             .agregar(numero)
                             .agregar("|")
                             .agregar(fecha)
                             .agregar("|")
                             .agregar(records::formatMask(nit, "ZZZ,ZZZ,ZZZ,ZZZ"))
                             .agregar("|")
                             .agregar(tercero)
                             .agregar("|")
                             .agregar(cantidad)
                             .agregar("|"));
            // Updated only after both comparisons above, which need the previous row's key.
            // producto keeps the code the next closing record will carry.
            clave = codigo + tipo + numero;
            producto = codigo;
            r.agregar(bodega).agregar("|");
          }
          datosSerie(r, rs, serie);
          a.escribir(r);
          ++filas;
          siguienteFila(rs);
        }
        // Inside the loop a group closes only when a different one follows, so the last one is
        // closed here.
        a.escribir(cierreProducto(producto));
        return filas;
      });
}

// Works as the movements report does, but with a single date and a group that breaks on the
// product alone.
bool reporteInvSeriesSl(PanelInformes& f) {
  const std::string corte = fechaInventario(f, "DTPicker1");
  const bool exporta = f.check("ChkExporta").value() != 0;
  std::vector<data::Value> valores = {linkageEmpresa().codigo.value(), corte};
  const std::vector<data::Value> filtros = filtrosSeries(f);
  valores.insert(valores.end(), filtros.begin(), filtros.end());

  return ejecutarInforme(
      f, informeInventario(exporta ? "INVSERIESSLE" : "INVSERIESSL"),
      [&](ArchivoInforme& a) -> std::size_t {
        camposInformes().metodoError = "OpenRS";
        data::Recordset rs;
        rs.openForwardOnly(f.conexion(), "call sp_reporte_saldo_series(?, ?, ?, ?, ?, ?, ?)",
                           valores);
        if (rs.eof()) return 0;
        a.escribir(registroEmpresaNit({corte}));
        // Here filas tells whether a group is open. A first row whose code equals these initial
        // blanks would look unchanged, but the filas == 0 test below still opens its group.
        std::string producto(20, ' ');
        std::size_t filas = 0;
        while (!rs.eof()) {
          const std::string codigo = columna(rs, "det_cod").str(20);
          const std::string nombre = columna(rs, "art_nombre").str(100);
          if (!exporta && filas > 0 && codigo != producto) a.escribir(cierreProducto(producto));
          RegistroInforme r;
          r.agregar("|detalle|");
          if (exporta) {
            r.agregar(codigo).agregar("|").agregar(nombre).agregar("|");
          } else if (filas == 0 || codigo != producto) {
            a.escribir(RegistroInforme()
                           .agregar("|producto|")
                           .agregar(codigo)
                           .agregar("|")
                           .agregar(nombre)
                           .agregar("|"));
            producto = codigo;
          }
          r.agregar(cuatroCifras(columna(rs, "det_bod"))).agregar("|");
          // The quantity goes on each serial's line in both layouts, unlike the movements report,
          // whose printed layout has it on the group record.
          r.agregar(cifraInventario(columna(rs, "cantidad").decimal(), 3)).agregar("|");
          datosSerie(r, rs, columna(rs, "ser_serie").str(30));
          a.escribir(r);
          ++filas;
          siguienteFila(rs);
        }
        a.escribir(cierreProducto(producto));
        return filas;
      });
}

bool reporteUnaSerie(PanelInformes& f) {
  // The picker shows today after the run; its year is the movements'.
  forms::DatePicker& p = f.datePicker("DTPicker1");
  p.setDate(forms::Date::parse(f.text("TxtHoy").text()));
  // Must come after setDate: it gives the year of the date in TxtHoy, whatever date the picker
  // held before.
  const int ano = p.year();
  // The heading record gets this 30-character form; the call gets it with trailing blanks cut and
  // in lower case.
  const std::string serie = records::formatMask(f.text("TxtNumIni").text(), "x(30)");
  // The company and the year are digits and go in the text; the serial is
  // the call's parameter, so the text left in the shared record is the one
  // sent, before it goes lower-cased.
  const std::string llamada = "call sp_consulta_serie(" +
                              std::to_string(linkageEmpresa().codigo.value()) + ", " +
                              std::to_string(ano) + ", ?)";
  lkTextoCadena().texto = llamada;
  Informe informe = informeInventario("INVAUXSERIE");
  informe.orux = "/ORUX:1000,1000,14000,10000";

  return ejecutarInforme(f, informe, [&](ArchivoInforme& a) -> std::size_t {
    camposInformes().metodoError = "OpenRS";
    data::Recordset rs;
    rs.openForwardOnly(f.conexion(), enMinusculas(llamada),
                       {enMinusculas(common::sinBlancosFinales(serie))});
    if (rs.eof()) return 0;
    a.escribir(registroEmpresaNit({serie}));
    std::size_t filas = 0;
    while (!rs.eof()) {
      ++filas;
      RegistroInforme v;  // the unit's data, read first
      // The four vehicle texts gather in a record of their own, so that its line can be placed
      // whole inside r, after the product's code and name.
      datosVehiculo(v, rs, "tmp_");
      const std::string modelo = cuatroCifras(columna(rs, "tmp_anom"));
      const std::string fabricacion = cuatroCifras(columna(rs, "tmp_anof"));
      RegistroInforme r;
      r.agregar("|registro|").agregar(columna(rs, "tmp_cod").str(20)).agregar("|");
      r.agregar(columna(rs, "tmp_nom").str(35)).agregar("|");
      // datosVehiculo ends each text with "|", so fabricacion follows directly. The years go out
      // as tmp_anof, then tmp_anom, the order datosSerie also uses.
      r.agregar(v.linea()).agregar(fabricacion).agregar("|").agregar(modelo).agregar("|");
      r.agregar(columna(rs, "tmp_ctip").str(5)).agregar("|");
      r.agregar(columna(rs, "tmp_cnum").str(20)).agregar("|");
      r.agregar(columna(rs, "tmp_cfec").str(10)).agregar("|");  // as the routine gives it
      a.escribir(r);
      siguienteFila(rs);
    }
    return filas;
  });
}

}  // namespace teskal::reporting
