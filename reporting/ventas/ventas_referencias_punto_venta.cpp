// The sales by product reference as TeskalPOS's tree prints them ("Ventas
// por Referencia", VENREFERENCIA and its exportable VENREFERENCIAE, and
// "Utilidad en Ventas por Referencia", VENUTILREF, VENUTILREFE): one
// statement on the start date's year tables, every panel value bound, the
// rows grouped by family, group and subgroup with a total per level, or one
// line per product for export. Records are separated by "¬".
#include <string>
#include <vector>

#include "common/report/informe_comun.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/year.h"
#include "reporting/condicion_terceros.h"
#include "reporting/entradas_lista.h"
#include "reporting/formato_informe.h"
#include "reporting/registro_reportes.h"
#include "reporting/ventas/consulta_punto_venta.h"
#include "reporting/ventas/ventas_referencias.h"

namespace teskal::reporting {

// The quotient rounded to six places may have crossed a step upward; that
// step is taken back. The check multiplies exactly: both sides are scaled so
// that t's decimals and b's (at most four for a quantity, two for an amount)
// fit six places.
Decimal cocienteTruncado(const Decimal& a, const Decimal& b, int escala) {
  Decimal t = a.div(b, Decimal::kScale).truncate(escala);
  const Decimal f = Decimal::fromString("1" + std::string(std::max(0, escala - 4), '0'));
  if (t.mul(f, Decimal::kScale).mul(b, Decimal::kScale).abs() > a.mul(f, Decimal::kScale).abs()) {
    const Decimal paso = Decimal::fromString("0." + std::string(escala - 1, '0') + "1");
    t = t.isNegative() ? t + paso : t - paso;
  }
  return t;
}

namespace {

using common::RegistroInforme;

// The net sale takes the VAT out of a line whose price includes it; a
// credit note's rows are summed with their stored signs, as the invoices'.
constexpr const char* kSqlReferencia =
    "select movinv_cab_YYYY.empresa, ifnull(mae_productos.art_fam, '***') as fam_cod,"
    " ifnull(mae_prod_fam.nombre, '***') as fam_nombre,"
    " ifnull(mae_productos.art_gru, '***') as gru_cod, ifnull(mae_prod_gru.nombre, '***') as "
    "gru_nombre,"
    " ifnull(mae_productos.art_sub, '***') as sub_cod, ifnull(mae_prod_sub.nombre, '***') as "
    "sub_nombre,"
    " movinv_det_YYYY.det_cod, ifnull(mae_productos.art_nombre, '***') as art_nombre,"
    " sum(movinv_det_YYYY.det_cantidad) as det_cantidad, sum(movinv_det_YYYY.det_total) as "
    "det_total,"
    " sum(if(movinv_det_YYYY.det_inciva = true,"
    " movinv_ven_YYYY.ven_total / (1 + movinv_det_YYYY.det_poriva / 100),"
    " movinv_ven_YYYY.ven_total)) as ven_total"
    " from movinv_det_YYYY inner join movinv_cab_YYYY on movinv_det_YYYY.cab_id = "
    "movinv_cab_YYYY.cab_id"
    " left outer join mae_productos on movinv_cab_YYYY.empresa = mae_productos.empresa"
    " and movinv_det_YYYY.det_cod = mae_productos.art_codigo"
    " left outer join mae_prod_fam on movinv_cab_YYYY.empresa = mae_prod_fam.empresa"
    " and mae_productos.art_fam = mae_prod_fam.cod"
    " left outer join mae_prod_gru on movinv_cab_YYYY.empresa = mae_prod_gru.empresa"
    " and mae_productos.art_gru = mae_prod_gru.cod"
    " left outer join mae_prod_sub on movinv_cab_YYYY.empresa = mae_prod_sub.empresa"
    " and mae_productos.art_sub = mae_prod_sub.cod"
    " left outer join movinv_ven_YYYY on movinv_det_YYYY.cab_id = movinv_ven_YYYY.cab_id"
    " and movinv_det_YYYY.det_id = movinv_ven_YYYY.det_id"
    " left outer join mae_comprobantes on movinv_cab_YYYY.empresa = mae_comprobantes.empresa"
    " and movinv_cab_YYYY.cab_tip = mae_comprobantes.com_cod"
    " where movinv_cab_YYYY.empresa = ? and movinv_cab_YYYY.cab_fec between ? and ?"
    " and movinv_cab_YYYY.cab_estado = 'Activo'"
    " and (mae_comprobantes.com_fac = true or mae_comprobantes.com_not = true)";

constexpr const char* kAgruparReferencia =
    " group by movinv_cab_YYYY.empresa, mae_productos.art_fam, mae_prod_fam.nombre,"
    " mae_productos.art_gru, mae_prod_gru.nombre, mae_productos.art_sub, mae_prod_sub.nombre,"
    " movinv_det_YYYY.det_cod, mae_productos.art_nombre, mae_comprobantes.com_not,"
    " movinv_det_YYYY.det_inciva, movinv_det_YYYY.det_poriva ";

// A product's rows (invoices and notes, VAT rates) in a fixed order among themselves.
constexpr const char* kOrdenCodigoReferencia =
    "order by art_fam, art_gru, art_sub, det_cod, mae_comprobantes.com_not, "
    "movinv_det_YYYY.det_poriva";
constexpr const char* kOrdenNombreReferencia =
    "order by fam_nombre, art_fam, gru_nombre, art_gru, sub_nombre, art_sub, art_nombre, det_cod, "
    "mae_comprobantes.com_not, movinv_det_YYYY.det_poriva";

// --- the number columns
constexpr const char* kCantidadReferencia = "---,---,---,--9.999";  // 19
constexpr const char* kMontoReferencia = "--,---,---,---,--9.99";   // 21
constexpr const char* kUnitarioReferencia = "ZZZ,ZZZ,ZZZ,ZZ9.99";   // 18, no sign
constexpr const char* kMargenReferencia = "--,--9.99";              // 9

struct FilaReferencia {
  std::string famCod, famNombre, gruCod, gruNombre, subCod, subNombre, cod, nombre;
  Decimal cantidad, total, venta;
};

FilaReferencia leerFilaReferencia(const ConsultaVentas& q) {
  FilaReferencia f;
  f.famCod = q.texto("fam_cod", 20);
  f.famNombre = q.texto("fam_nombre", 100);
  f.gruCod = q.texto("gru_cod", 20);
  f.gruNombre = q.texto("gru_nombre", 100);
  f.subCod = q.texto("sub_cod", 20);
  f.subNombre = q.texto("sub_nombre", 100);
  f.cod = q.texto("det_cod", 20);
  f.nombre = q.texto("art_nombre", 100);
  f.cantidad = q.numero("det_cantidad").truncate(3);
  f.total = q.numero("det_total").truncate(2);
  f.venta = q.numero("ven_total").truncate(2);
  return f;
}

// A level's remembered code starts and is cleared as 20 blanks, which a
// blank code of a row equals: rows without group or subgroup close nothing.
const std::string kSinCodigoReferencia(20, ' ');

struct NivelReferencia {
  std::string cod = kSinCodigoReferencia, nombre;
  Decimal cantidad, total, venta;
};

bool blancoReferencia(const std::string& s) {
  return s.find_first_not_of(' ') == std::string::npos;
}

Decimal promedioReferencia(const Decimal& valor, const Decimal& cantidad) {
  return cantidad.isZero() ? Decimal() : cocienteTruncado(valor, cantidad, 2);
}

// The margin of a cost over a sale, as a percentage of the sale: the
// quotient of their magnitudes, negative when exactly one of them is.
std::string margenReferencia(const Decimal& costo, const Decimal& venta) {
  if (venta.isZero()) return cifraVentas(Decimal(), kMargenReferencia);
  Decimal cociente = cocienteTruncado(costo.abs(), venta.abs(), 5);
  if (costo.isNegative() != venta.isNegative() && !costo.isZero()) cociente = -cociente;
  return cifraVentas((Decimal(1) - cociente).mul(Decimal(100), 6).truncate(2), kMargenReferencia);
}

class EscritorReferencia {
 public:
  EscritorReferencia(common::ArchivoInforme& a, bool exportable, bool margen)
      : a_(a), exportable_(exportable), margen_(margen) {}

  void fila(const FilaReferencia& f) {
    if (exportable_) {
      detalleExportable(f);
      return;
    }
    encabezados(f);
    detalle(f);
    for (NivelReferencia* n : {&fam_, &gru_, &sub_}) {
      // The quantity totals keep two decimals, the third dropped at each addition.
      n->cantidad = (n->cantidad + f.cantidad).truncate(2);
      n->total += f.total;
      n->venta += f.venta;
    }
  }
  // After the next row is read: the totals of the levels it leaves.
  void cortes(const FilaReferencia& siguiente) {
    if (exportable_) return;
    if (siguiente.famCod != fam_.cod)
      totales(3);
    else if (siguiente.gruCod != gru_.cod)
      totales(2);
    else if (siguiente.subCod != sub_.cod)
      totales(1);
  }
  void fin() {
    if (!exportable_) totales(3);
  }

 private:
  void encabezados(const FilaReferencia& f) {
    if (f.famCod != fam_.cod && !blancoReferencia(f.famCod)) {
      encabezado("¬familia¬", f.famCod, f.famNombre);
      fam_ = {f.famCod, f.famNombre, {}, {}, {}};
      gru_.cod = sub_.cod = kSinCodigoReferencia;
    }
    if (f.gruCod != gru_.cod && !blancoReferencia(f.gruCod)) {
      encabezado("¬grupo¬", f.gruCod, f.gruNombre);
      gru_ = {f.gruCod, f.gruNombre, {}, {}, {}};
      sub_.cod = kSinCodigoReferencia;
    }
    if (f.subCod != sub_.cod && !blancoReferencia(f.subCod)) {
      encabezado("¬subgrupo¬", f.subCod, f.subNombre);
      sub_ = {f.subCod, f.subNombre, {}, {}, {}};
    }
  }
  void encabezado(const char* etiqueta, const std::string& cod, const std::string& nombre) {
    a_.escribir(RegistroInforme()
                    .agregar(etiqueta)
                    .agregar(cod, 20)
                    .agregar(kSepVentas)
                    .agregar(nombre, 100)
                    .agregar(kSepVentas));
  }
  void cifras(RegistroInforme& r, const FilaReferencia& f) {
    r.agregar(cifraVentas(f.cantidad, kCantidadReferencia))
        .agregar(kSepVentas)
        .agregar(cifraVentas(promedioReferencia(f.total, f.cantidad), kUnitarioReferencia))
        .agregar(kSepVentas)
        .agregar(cifraVentas(f.total, kMontoReferencia))
        .agregar(kSepVentas)
        .agregar(cifraVentas(promedioReferencia(f.venta, f.cantidad), kUnitarioReferencia))
        .agregar(kSepVentas)
        .agregar(cifraVentas(f.venta, kMontoReferencia))
        .agregar(kSepVentas);
    if (margen_) r.agregar(margenReferencia(f.total, f.venta)).agregar(kSepVentas);
  }
  void detalle(const FilaReferencia& f) {
    RegistroInforme r;
    r.agregar("¬detalle¬")
        .agregar(f.cod, 20)
        .agregar(kSepVentas)
        .agregar(f.nombre, 40)
        .agregar(kSepVentas);
    cifras(r, f);
    a_.escribir(r);
  }
  void detalleExportable(const FilaReferencia& f) {
    RegistroInforme r;
    r.agregar("¬detalle¬");
    for (const std::string* t : {&f.famCod, &f.famNombre, &f.gruCod, &f.gruNombre, &f.subCod,
                                 &f.subNombre, &f.cod, &f.nombre})
      r.agregar(*t).agregar(kSepVentas);
    cifras(r, f);
    a_.escribir(r);
  }
  // The totals of the subgroup, then the group, then the family, as many as given.
  void totales(int niveles) {
    const std::pair<const char*, const NivelReferencia*> orden[] = {
        {"¬totsub¬", &sub_}, {"¬totgru¬", &gru_}, {"¬totfam¬", &fam_}};
    for (int i = 0; i < niveles; ++i) {
      const NivelReferencia& n = *orden[i].second;
      RegistroInforme r;
      r.agregar(orden[i].first)
          .agregar(n.nombre, 100)
          .agregar(kSepVentas)
          .agregar(cifraVentas(n.cantidad, kCantidadReferencia))
          .agregar(kSepVentas)
          .agregar(cifraVentas(n.total, kMontoReferencia))
          .agregar(kSepVentas)
          .agregar(cifraVentas(n.venta, kMontoReferencia))
          .agregar(kSepVentas);
      if (margen_) r.agregar(margenReferencia(n.total, n.venta)).agregar(kSepVentas);
      a_.escribir(r);
    }
  }

  common::ArchivoInforme& a_;
  bool exportable_;
  bool margen_;
  NivelReferencia fam_, gru_, sub_;
};

}  // namespace

bool reporteReferenciaPuntoDeVenta(PanelInformes& p, bool margen) {
  const char* plantilla = margen ? "VENUTILREF" : "VENREFERENCIA";
  const std::string inicial = fechaVentas(p.datePicker("DTPicker1"));
  const std::string final_ = fechaVentas(p.datePicker("DTPicker2"));
  auto& campos = camposInformes();
  campos.ano = inicial.substr(0, 4);
  campos.fechaInicial = inicial;
  campos.fechaFinal = final_;
  const bool exportable = p.check("ChkExporta").value() != 0;

  std::vector<data::Value> valores = {linkageEmpresa().codigo.value(), inicial, final_};
  std::string sql = kSqlReferencia;
  // The filters of the lists, each only when its list shows an entry.
  struct Filtro {
    const char* lista;
    const char* columna;
    std::size_t desde, largo;
  };
  for (const Filtro& f : {Filtro{"CboFam", "art_fam", 1, 20}, Filtro{"CboGru", "art_gru", 1, 20},
                          Filtro{"CboSub", "art_sub", 1, 20}, Filtro{"CboZon", "cab_zon", 1, 5}}) {
    const std::string entrada = p.combo(f.lista).text();
    if (blancoReferencia(entrada)) continue;
    sql.append(" and ").append(f.columna).append(" = ?");
    valores.emplace_back(entrada::campo(entrada, f.desde, f.largo));
  }
  const std::string vendedor = p.combo("CboVen").text();
  std::string leyenda;
  if (!blancoReferencia(p.combo("CboZon").text()))
    leyenda += "Zona : " + enAncho(entrada::campo(p.combo("CboZon").text(), 7, 20), 20) +
               std::string(10, ' ');
  if (!blancoReferencia(vendedor)) {
    sql += " and cab_ven = ?";
    valores.emplace_back(Decimal::fromString(entrada::campo(vendedor, 101, 18)));
    leyenda += "Vendedor : " + enAncho(entrada::campo(vendedor, 1, 40), 40) + std::string(10, ' ');
  }
  sql += condicionTercerosEnlazada(p.text("TxtTer").text(), "movinv_cab_YYYY.cab_nit", valores);
  sql += kAgruparReferencia;
  sql += p.option("OptCodigo").value() ? kOrdenCodigoReferencia : kOrdenNombreReferencia;

  // METODO-ERROR keeps the label the last step set: the run names none.
  common::Informe informe("", std::string(plantilla) + (exportable ? "E" : ""));
  informe.tituloSinRegistros = "Teskal - Valida Reportes";
  informe.estiloSinRegistros = 16;
  // A failed step leaves the data file begun, closed, as it stands.
  informe.dejaArchivoSiFalla = true;
  return ejecutarInforme(p, informe, [&](common::ArchivoInforme& a) {
    ConsultaVentas q;
    q.abrir(p.conexion(), data::substituteYear(sql, campos.ano.str()), valores);
    if (q.fin()) {
      q.cerrar();
      return std::size_t{0};
    }
    const auto& empresa = linkageEmpresa();
    a.escribir(RegistroInforme()
                   .agregar("¬EMPRESA¬")
                   .agregar(common::sinBlancosFinales(empresa.nombre.str() + empresa.texto.str()))
                   .agregar(kSepVentas)
                   .agregar(inicial)
                   .agregar(kSepVentas)
                   .agregar(final_)
                   .agregar(kSepVentas)
                   .agregar(leyenda + " ")
                   .agregar(kSepVentas));
    EscritorReferencia e(a, exportable, margen);
    std::size_t filas = 0;
    FilaReferencia f = leerFilaReferencia(q);
    for (;;) {
      ++filas;
      e.fila(f);
      q.siguiente();
      if (q.fin()) break;
      f = leerFilaReferencia(q);
      e.cortes(f);
    }
    e.fin();
    q.cerrar();
    return filas;
  });
}

std::string sentenciaReferenciaPuntoDeVenta() {
  return std::string(kSqlReferencia) + kAgruparReferencia + kOrdenCodigoReferencia;
}

}  // namespace teskal::reporting
