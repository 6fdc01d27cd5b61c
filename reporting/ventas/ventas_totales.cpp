// The sales totals: by seller from its routine's records; by branch, cost
// centre, physician and customer from one grouped statement on the start
// date's year tables (invoiced, discounts and credit notes, each signed, and
// their net per group, then the report's totals); the three years by
// physician from their routine.
#include "reporting/ventas/ventas_totales.h"

#include "common/session/session_records.h"
#include "platform/data/year.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/entradas_lista.h"
#include "reporting/formato_informe.h"
#include "reporting/periodo_informe.h"
#include "reporting/ventas/ventas.h"

namespace teskal::reporting {

std::string idTotales(std::uint64_t id) {
  return records::formatMask(Decimal(static_cast<std::int64_t>(id % 1000000000000000000ULL)),
                             "ZZZ,ZZZ,ZZZ,ZZZ,ZZZ,ZZZ");
}

bool reporteVenVendedor(PanelInformes& f) {
  const PeriodoInforme periodo = leerPeriodo(f);
  // The panel offers a branch and a zone; the report reads them and, as it
  // always did, leaves them out of the call.
  entrada::campo(f.combo("CboZon").text(), 1, 5);
  entrada::campo(f.combo("CboSuc").text(), 1, 5);
  const CorridaVentas corrida{"VENTOTVEND",
                              "call sp_reporte_ven_vtasvendedor(?, ?, ?)",
                              {linkageEmpresa().codigo.value(), periodo.inicial, periodo.final_},
                              Encabezado::A,
                              periodo.inicial,
                              periodo.final_};
  std::size_t filas = 0;
  return correrVentas(f, corrida, [&](ArchivoInforme& a, const data::Recordset& rs) {
    // The routine's record as it comes, a CR LF in it too.
    a.escribir(RegistroInforme().agregar(columnaVentas(rs, "registro").str()));
    if (++filas % 2 == 0) a.escribir(RegistroInforme().agregar("|gris|1|"));
  });
}

namespace {

// One member of the accumulated family: what it groups by and how it names
// and prints the group.
struct MiembroAcumulado {
  const char* plantilla;
  const char* grupo;    // the select of the group's code or id
  const char* nombre;   // the select of its name, "***" when the master has none
  const char* maestro;  // the joins that give the name
  const char* agrupar;  // GROUP BY
  const char* orden;    // ORDER BY
  const char* columna;  // the code's or id's column, as it is asked for
  const char* columnaNombre;
  bool conId;        // the group is a third party: its id printed in 23
  bool conSucursal;  // the branch list sets a condition
  bool sinIva;       // the invoiced lines without the VAT their price includes
};

const MiembroAcumulado kSucursal{
    "VENTOTSUC",
    "ifnull(movinv_cab_YYYY.cab_suc,'') as cab_suc",
    "ifnull(max(mae_sucursales.nombre),'***') as nombre",
    "LEFT OUTER JOIN mae_sucursales ON movinv_cab_YYYY.empresa = mae_sucursales.empresa and "
    "movinv_cab_YYYY.cab_suc = mae_sucursales.cod ",
    "movinv_cab_YYYY.cab_suc",
    "nombre",
    "cab_suc",
    "nombre",
    false,
    false,
    false};

const MiembroAcumulado kCentro{
    "VENTOTCEN",
    "ifnull(movinv_cab_YYYY.cab_cen,'') as cab_cen",
    "ifnull(max(mae_centros.nombre),'***') as nombre",
    "LEFT OUTER JOIN mae_centros ON movinv_cab_YYYY.empresa = mae_centros.empresa and "
    "movinv_cab_YYYY.cab_cen = mae_centros.cod ",
    "movinv_cab_YYYY.cab_cen",
    "nombre",
    "cab_CEN",
    "nombre",
    false,
    true,
    true};

const MiembroAcumulado kMedico{
    "VENTOTMED",
    "ifnull(movinv_quorvantis_YYYY.quov_doctor,0) as cab_nit",
    "ifnull(max(vterceros.TER_NOMBRE),'***') as TER_NOMBRE",
    "LEFT OUTER JOIN movinv_quorvantis_YYYY ON movinv_cab_YYYY.cab_id = "
    "movinv_quorvantis_YYYY.cab_id "
    "LEFT OUTER JOIN vterceros ON movinv_quorvantis_YYYY.quov_doctor = vterceros.TER_NIT ",
    "movinv_quorvantis_YYYY.quov_doctor",
    "TER_NOMBRE",
    "cab_nit",
    "TER_NOMBRE",
    true,
    true,
    false};

const MiembroAcumulado kCliente{
    "VENTOTCLI",
    "ifnull(movinv_cab_YYYY.cab_nit,0) as cab_nit",
    "ifnull(max(vterceros.TER_NOMBRE),'***') as TER_NOMBRE",
    "LEFT OUTER JOIN vterceros ON movinv_cab_YYYY.cab_nit = vterceros.TER_NIT ",
    "movinv_cab_YYYY.cab_nit",
    "TER_NOMBRE",
    "cab_nit",
    "TER_NOMBRE",
    true,
    true,
    false};

// A line's total without the VAT its price includes, summed exact: only the
// group's sum is held at two decimals.
constexpr const char* kTotalSinIva =
    "sum(if(mae_comprobantes.com_fac = 1,if(movinv_det_YYYY.det_poriva>0 and "
    "movinv_det_YYYY.det_inciva=1,movinv_ven_YYYY.ven_total/"
    "(1+(movinv_det_YYYY.det_poriva/100)),movinv_ven_YYYY.ven_total),0)) AS ven_total, ";
constexpr const char* kTotal =
    "sum(if(mae_comprobantes.com_fac = 1,movinv_ven_YYYY.ven_total,0)) AS ven_total, ";

// The grouped statement and its values: the active invoices and credit
// notes of the range (ix_movinv_cab_fecha_tipo), their lines and sale rows.
std::string sentenciaAcumulado(const MiembroAcumulado& m, bool zona, bool sucursal, bool vendedor) {
  std::string s = std::string("SELECT ") + m.grupo + ", " + m.nombre + ", " +
                  (m.sinIva ? kTotalSinIva : kTotal) +
                  "sum(if(mae_comprobantes.com_fac = 1,movinv_ven_YYYY.ven_desc_val*-1,0)) AS "
                  "ven_tot_desc, "
                  "sum(if(mae_comprobantes.com_not = 1,movinv_ven_YYYY.ven_total*-1,0)) AS "
                  "ven_tot_not "
                  "FROM movinv_det_YYYY RIGHT OUTER JOIN movinv_cab_YYYY ON movinv_det_YYYY.cab_id "
                  "= movinv_cab_YYYY.cab_id "
                  "LEFT OUTER JOIN movinv_ven_YYYY ON movinv_ven_YYYY.cab_id = "
                  "movinv_cab_YYYY.cab_id AND movinv_det_YYYY.det_id = movinv_ven_YYYY.det_id " +
                  m.maestro +
                  "LEFT OUTER JOIN mae_comprobantes ON movinv_cab_YYYY.empresa = "
                  "mae_comprobantes.empresa AND movinv_cab_YYYY.cab_tip = mae_comprobantes.com_cod "
                  "WHERE movinv_cab_YYYY.empresa = ? AND movinv_cab_YYYY.cab_estado = 'Activo' AND "
                  "(mae_comprobantes.com_not = 1 OR mae_comprobantes.com_fac = 1)";
  if (zona) s += " AND movinv_cab_YYYY.cab_zon = ?";
  if (sucursal) s += " AND movinv_cab_YYYY.cab_suc = ?";
  if (vendedor) s += " AND movinv_cab_YYYY.cab_ven = ?";
  s += " AND movinv_cab_YYYY.cab_fec BETWEEN ? AND ?";
  return s + " GROUP BY " + m.agrupar + " ORDER BY " + m.orden;
}

struct TotalesAcumulado {
  Decimal facturado, descuentos, notas, neto;
};

bool reporteAcumulado(PanelInformes& f, const MiembroAcumulado& m) {
  const PeriodoInforme periodo = leerPeriodo(f);
  const std::string zona = enAncho(f.combo("CboZon").text(), 120);
  const std::string sucursal = m.conSucursal ? enAncho(f.combo("CboSuc").text(), 125) : "";
  const std::string vendedor = enAncho(f.combo("CboVen").text(), 125);
  std::vector<data::Value> valores{linkageEmpresa().codigo.value()};
  auto codigo = [](const std::string& texto) {
    return enMinusculas(common::sinBlancosFinales(texto.substr(0, 5)));
  };
  if (!enBlanco(zona)) valores.emplace_back(codigo(zona));
  if (!enBlanco(sucursal)) valores.emplace_back(codigo(sucursal));
  if (!enBlanco(vendedor)) valores.emplace_back(vendedorDelPanel(vendedor));
  valores.emplace_back(periodo.inicial);
  valores.emplace_back(periodo.final_);
  const std::string sentencia = enMinusculas(data::substituteYear(
      sentenciaAcumulado(m, !enBlanco(zona), !enBlanco(sucursal), !enBlanco(vendedor)),
      periodo.ano));
  TotalesAcumulado t;
  return ejecutarInforme(
      f, informeTesoreria("OpenRS", m.plantilla), [&](ArchivoInforme& a) -> std::size_t {
        data::Recordset rs;
        rs.openForwardOnly(f.conexion(), sentencia, valores);
        if (rs.eof()) return 0;
        a.escribir(RegistroInforme()
                       .agregar("|EMPRESA|")
                       .agregar(nombreEmpresaInforme())
                       .agregar("|")
                       .agregar(periodo.inicial)
                       .agregar("|")
                       .agregar(periodo.final_)
                       .agregar("|"));
        a.escribir(registroNit());
        std::size_t filas = 0;
        for (; !rs.eof(); ++filas) {
          const data::Field grupo = columnaVentas(rs, m.columna);
          const std::string clave = m.conId ? idTotales(static_cast<std::uint64_t>(
                                                  grupo.decimal().abs().truncate(0).toInt64()))
                                            : grupo.str(5);
          const std::string nombre = columnaVentas(rs, m.columnaNombre).str(100);
          // The cost centre's sum without VAT has more decimals: they are cut.
          const Decimal facturado =
              catorceDigitos(columnaVentas(rs, "ven_total").decimal().truncate(2));
          const Decimal descuentos = catorceDigitos(columnaVentas(rs, "ven_tot_desc").decimal());
          const Decimal notas = catorceDigitos(columnaVentas(rs, "ven_tot_not").decimal());
          const Decimal neto = catorceDigitos(facturado + descuentos + notas);
          t.facturado = catorceDigitos(t.facturado + facturado);
          t.descuentos = catorceDigitos(t.descuentos + descuentos);
          t.notas = catorceDigitos(t.notas + notas);
          t.neto = catorceDigitos(t.neto + neto);
          RegistroInforme r;
          r.agregar("|detalle|").agregar(clave).agregar("|").agregar(nombre).agregar("|");
          for (const Decimal* v : {&facturado, &descuentos, &notas, &neto})
            r.agregar(montoImpreso(*v)).agregar("|");
          a.escribir(r);
          camposInformes().metodoError = "NoveNext";
          common::filaSiguiente(rs);
        }
        RegistroInforme r;
        r.agregar("|total||").agregar("TOTAL DEL INFORME", 100).agregar("|");
        for (const Decimal* v : {&t.facturado, &t.descuentos, &t.notas, &t.neto})
          r.agregar(montoImpreso(*v)).agregar("|");
        a.escribir(r);
        return filas;
      });
}

}  // namespace

bool reporteVenSucursal(PanelInformes& f) { return reporteAcumulado(f, kSucursal); }
bool reporteVenCentro(PanelInformes& f) { return reporteAcumulado(f, kCentro); }
bool reporteVenMedico(PanelInformes& f) { return reporteAcumulado(f, kMedico); }
bool reporteVenCliente(PanelInformes& f) { return reporteAcumulado(f, kCliente); }

bool reporteVenMedicoAcum(PanelInformes& f) {
  const int anio = static_cast<int>(f.text("TxtAno").value().abs().truncate(0).toInt64() % 10000);
  auto cuatro = [](int a) {
    const std::string s = std::to_string((a + 10000) % 10000);
    return std::string(4 - s.size(), '0') + s;
  };
  const std::string anios[3] = {cuatro(anio - 2), cuatro(anio - 1), cuatro(anio)};
  Decimal totales[3];
  return ejecutarInforme(
      f, informeTesoreria("OpenRS", "VENTOTMEDCM"), [&](ArchivoInforme& a) -> std::size_t {
        data::Recordset rs;
        rs.openForwardOnly(f.conexion(), "call sp_reportecom_vtasmed(?, ?)",
                           {linkageEmpresa().codigo.value(), static_cast<std::int64_t>(anio)});
        if (rs.eof()) return 0;
        const auto& otros = linkageOtrosEmpresa();
        RegistroInforme c;
        c.agregar("|EMPRESA|")
            .agregar(nombreEmpresaInforme())
            .agregar("|")
            .agregar(otros.nit.str())
            .agregar("-")
            .agregar(otros.dv.str())
            .agregar("|");
        for (const std::string& x : anios) c.agregar(x).agregar("|");
        a.escribir(c);
        std::size_t filas = 0;
        for (; !rs.eof(); ++filas) {
          const auto id = static_cast<std::uint64_t>(
              columnaVentas(rs, "tmp_nit").decimal().abs().truncate(0).toInt64());
          RegistroInforme r;
          r.agregar("|detalle|")
              .agregar(idTotales(id))
              .agregar("|")
              .agregar(columnaVentas(rs, "tmp_nom").str(100))
              .agregar("|");
          for (int i = 0; i < 3; ++i) {
            const Decimal v = catorceDigitos(columnaVentas(rs, anios[i].c_str()).decimal());
            totales[i] = catorceDigitos(totales[i] + v);
            r.agregar(montoImpreso(v)).agregar("|");
          }
          a.escribir(r);
          camposInformes().metodoError = "NoveNext";
          common::filaSiguiente(rs);
        }
        RegistroInforme r;
        r.agregar("|total||").agregar("TOTAL DEL INFORME", 100).agregar("|");
        for (const Decimal& v : totales) r.agregar(montoImpreso(v)).agregar("|");
        a.escribir(r);
        return filas;
      });
}

}  // namespace teskal::reporting
