// The historic sales documents of the health company Quorvantis
// ("Quorvantis" > "Movimiento Facturas/Remis" and "Movimiento
// Cotizaciones/Pedidos"): one row a line, consecutive rows of one type and
// number one document with its patient row, written as historic sales data
// (erp/importar/importar_historico.h). The workbook brings no lots: a lot product's
// line is refused.
#include "common/text/text_routines.h"
#include "erp/importar/importaciones.h"
#include "erp/importar/importar_historico.h"

namespace teskal::erp {

namespace {

// Where a layout keeps the header's columns.
struct Columnas {
  int clase, fecha, vence, dias, bodega, contraparte, vendedor, zona, suc, cen, comenta, paciente,
      eps, doctor, historia, estado;
};

// Facturas/Remisiones: B number, E date ... AG the counterpart's kind.
constexpr Columnas kFacturas{33, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20};
// Cotizaciones/Pedidos: B kind, C number, F date ... J the counterpart, which
// stands between the lines' warehouse and the seller as in the invoices'.
constexpr Columnas kCotizaciones{2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21};

// The header, the patient row, and the term's days (2020: none, due that day).
long long cabeza(const common::HojaCalculo& h, int f, importar::LectorVentas& lector,
                 const Columnas& c) {
  importar::DocumentoHistorico& d = lector.actual();
  importar::Maestros& m = lector.maestros();
  // The number as read, a blank one too; a failure of the save is named by
  // the last column or step the workbook's layout sets before it.
  d.doc.numeroEnBlanco = true;
  d.doc.pasos.cabeza = "modif_fecha";
  d.doc.pasos.lineas = "por";
  d.doc.pasos.series = "TRAE-PROXIMO-ID DETA";
  // The dates as their digits stand: one that does not exist is the
  // writer's to refuse.
  const int fecha = importar::fechaDeDocumento(h, f, c.fecha);
  lector.cabeza(fecha, importar::texto(h, f, c.estado, 10) == "N");
  const int ano = fecha / 10000;
  d.doc.comenta = importar::texto(h, f, c.comenta, 100);
  const std::string clase = importar::primeros(importar::texto(h, f, c.clase, 1), 1);
  long long bodega = 0;
  if (clase == "B") {
    bodega = importar::magnitud(h, f, c.contraparte, 4, 0).toInt64();
    m.bodega(static_cast<int>(bodega));
  } else if (clase == "N") {
    d.doc.nit =
        static_cast<std::uint64_t>(importar::magnitud(h, f, c.contraparte, 14, 0).toInt64());
    m.tercero(d.doc.nit);
  }
  d.bodega = static_cast<int>(importar::magnitud(h, f, c.bodega, 4, 0).toInt64());
  m.bodega(d.bodega);
  d.vendedor = static_cast<std::uint64_t>(importar::magnitud(h, f, c.vendedor, 14, 0).toInt64());
  d.zona = importar::texto(h, f, c.zona, 5);
  d.doc.suc = importar::texto(h, f, c.suc, 5);
  d.doc.cen = importar::texto(h, f, c.cen, 5);
  m.sucursal(d.doc.suc);
  m.centro(d.doc.cen);
  long long dias = importar::magnitud(h, f, c.dias, 4, 0).toInt64();
  if (dias == 2020)
    dias = 0;
  else if (importar::texto(h, f, c.vence, 10).empty())
    d.doc.ctrlVence = 0;  // a blank due date stays blank
  else
    d.doc.ctrlVence = importar::fechaPorPosiciones(h, f, c.vence);
  lector.columna("cab_bod1", bodega);
  lector.columna("cab_zon", d.zona);
  lector.columna("cab_ven", d.vendedor);
  lector.agregarLateral("movinv_quorvantis_YYYY", "ALMACENAR-PACIENTE",
                        {{"cab_ano", ano},
                         {"quov_eps", importar::magnitud(h, f, c.eps, 12, 0).toInt64()},
                         {"quov_doctor", importar::magnitud(h, f, c.doctor, 12, 0).toInt64()},
                         {"quov_paciente", importar::magnitud(h, f, c.paciente, 12, 0).toInt64()},
                         {"quov_historia", importar::texto(h, f, c.historia, 30)},
                         {"quov_tdoc", d.doc.tipo},
                         {"quov_ndoc", d.doc.numero},
                         {"quov_fdoc", common::textoFecha(fecha)}});
  return dias;
}

void cabezaFactura(const common::HojaCalculo& h, int f, importar::LectorVentas& lector,
                   data::Connection&) {
  const long long dias = cabeza(h, f, lector, kFacturas);
  if (lector.actual().doc.tipo != "CJ") return;
  const bool contado = dias == 0;
  lector.agregarLateral("movinv_fpg_YYYY", "ALMACENAR-FORMAPAGO",
                        {{"fpg_fpago", contado ? "Contado" : "Crédito"},
                         {"fpg_puc", contado ? "11050501" : "13050501"},
                         {"fpg_dias", dias}});
}

// The amounts go to the line as read, the signs of every type kept.
void lineaFactura(const common::HojaCalculo& h, int f, importar::LectorVentas& lector,
                  data::Connection&) {
  common::Documento& doc = lector.actual().doc;
  common::LineaDocumento l;
  l.cod = importar::texto(h, f, 21, 20);
  const importar::ProductoVenta p = lector.producto(l.cod);
  l.bod = lector.actual().bodega;
  l.cantidad = importar::numeroConSigno(h, f, 22, 12, 2);
  l.cosuni = importar::magnitud(h, f, 23, 14, 2);
  l.total = importar::numeroConSigno(h, f, 24, 14, 2);
  if (p.ser == 1)
    doc.series.push_back({doc.lineas.size(), importar::texto(h, f, 36, 30),
                          importar::texto(h, f, 37, 20), importar::texto(h, f, 38, 20),
                          importar::texto(h, f, 39, 20), importar::texto(h, f, 40, 20),
                          importar::magnitud(h, f, 41, 4, 0).toInt64(),
                          importar::magnitud(h, f, 42, 4, 0).toInt64()});
  const Decimal precio = importar::magnitud(h, f, 28, 12, 2);
  const Decimal total = importar::magnitud(h, f, 29, 12, 2);
  auto venta = importar::LectorVentas::venta(precio, total, importar::texto(h, f, 27, 500));
  venta.push_back({"ven_desc_val", importar::magnitud(h, f, 32, 12, 2)});
  lector.agregarLinea(std::move(l), p, std::move(venta));
}

void cabezaCotizacion(const common::HojaCalculo& h, int f, importar::LectorVentas& lector,
                      data::Connection&) {
  const long long dias = cabeza(h, f, lector, kCotizaciones);
  const common::Documento& doc = lector.actual().doc;
  if (doc.tipo != "COTIZ" && doc.tipo != "REMIS") return;
  lector.agregarLateral(
      "movinv_ccm_YYYY", "ALMACENAR-COTIZACION",
      {{"ccm_fpago", dias > 0 ? "Crédito" : "Contado"},
       {"ccm_entrega", "Inmediata"},
       {"ccm_dias", dias},
       {"ccm_vence",
        doc.ctrlVence ? data::Value(common::textoFecha(doc.ctrlVence)) : data::Value()}});
}

// The unit cost is the line's total over its quantity; the adjustments out
// and the dispatches leave the warehouse.
void lineaCotizacion(const common::HojaCalculo& h, int f, importar::LectorVentas& lector,
                     data::Connection&) {
  const std::string& tipo = lector.actual().doc.tipo;
  common::LineaDocumento l;
  l.cod = importar::texto(h, f, 22, 20);
  const importar::ProductoVenta p = lector.producto(l.cod);
  l.bod = lector.actual().bodega;
  l.cantidad = importar::numeroConSigno(h, f, 23, 12, 2);
  const Decimal total = importar::numeroConSigno(h, f, 25, 14, 2);
  if (!l.cantidad.isZero()) {
    l.total = total;
    l.cosuni = total.divTruncate(l.cantidad, 2).abs();
  }
  if (tipo == "AJIN-" || tipo == "DESPA") {
    l.cantidad = -l.cantidad;
    l.total = -l.total;
  }
  const Decimal precio = importar::magnitud(h, f, 29, 12, 2);
  const Decimal venta = importar::magnitud(h, f, 30, 12, 2);
  lector.agregarLinea(std::move(l), p,
                      importar::LectorVentas::venta(precio, venta, importar::texto(h, f, 28, 500)));
}

}  // namespace

void importarFacturasQuorvantis(forms::Form& menu) {
  importar::importarVentas(menu, 2, cabezaFactura, lineaFactura, importar::TrasFalla::Deja);
}

void importarCotizacionesQuorvantis(forms::Form& menu) {
  importar::importarVentas(menu, 3, cabezaCotizacion, lineaCotizacion, importar::TrasFalla::Deja);
}

}  // namespace teskal::erp
