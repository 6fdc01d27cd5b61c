// The historic invoicing of Ombrevia ("Ombrevia" > "Movimiento Facturación")
// and Lumbrasca ("Lumbrasca" > "Facturación"): one row a line, consecutive
// rows of one type and number one document, written as historic sales data
// (erp/importar/importar_historico.h).
#include "erp/importar/importaciones.h"
#include "erp/importar/importar_historico.h"
#include "platform/data/recordset.h"

namespace teskal::erp {

using importar::RechazoFila;

namespace {

// Ombrevia's zone, branch and cost centre by the invoice's type.
struct Puesto {
  const char* tipo;
  const char* zona;
  const char* suc;
  const char* cen;
};

constexpr Puesto kPuestos[] = {
    {"AB", "V1", "1000", "V1"},
    {"AC", "L1", "2000", "V4"},
    {"GR", "G1", "3000", "V3"},
};

void cabezaOmbrevia(const common::HojaCalculo& h, int f, importar::LectorVentas& lector,
                    data::Connection&) {
  auto& docs = lector.documentos();
  importar::DocumentoHistorico& d = lector.actual();
  const Puesto* puesto = nullptr;
  for (const Puesto& p : kPuestos)
    if (d.doc.tipo == p.tipo) puesto = &p;
  // The workbook's values are not checked: an invoice without a number is
  // written without one.
  d.doc.numeroEnBlanco = true;
  // The date's digits at their positions, whatever separates them.
  lector.cabeza(importar::fechaDeDocumento(h, f, 3), false);
  // Every invoice a cash sale to third party 1 by seller 1.
  d.doc.nit = 1;
  lector.maestros().tercero(d.doc.nit);
  // The comment and the line's concept, which are no codes, at their whole
  // widths, blank-filled.
  d.doc.comenta = importar::aSuAncho(h.texto(f, 4), 100);
  if (puesto) {
    d.doc.suc = puesto->suc;
    d.doc.cen = puesto->cen;
    d.zona = puesto->zona;
  } else {
    // Any other type keeps the zone, branch and centre of the invoice before
    // it (none before the first).
    for (auto antes = docs.rbegin() + 1; antes != docs.rend(); ++antes)
      if (!antes->cabezaRechazada) {
        d.doc.suc = antes->doc.suc;
        d.doc.cen = antes->doc.cen;
        d.zona = antes->zona;
        break;
      }
  }
  d.vendedor = 1;
  lector.maestros().sucursal(d.doc.suc);
  lector.maestros().centro(d.doc.cen);
  lector.columna("cab_bod1", 0);
  lector.columna("cab_zon", d.zona);
  lector.columna("cab_ven", d.vendedor);
  lector.agregarLateral("movinv_fpg_YYYY", "ALMACENAR-FPAGO",
                        {{"fpg_fpago", "Contado"}, {"fpg_puc", "110505"}, {"fpg_dias", 0}});
}

// Whether the stock counts the document's lines, as TRAESALDO counts a stored
// document: a type of inventory, invoicing, delivery or note.
bool cuentaEnExistencias(data::Connection& conn, const common::Documento& d) {
  data::Recordset rs(conn,
                     "SELECT 1 FROM mae_comprobantes WHERE empresa = ? AND com_cod = ? AND "
                     "(com_inv = 1 OR com_fac = 1 OR com_rem = 1 OR com_not = 1)",
                     {d.empresa, d.tipo});
  return !rs.eof();
}

void lineaOmbrevia(const common::HojaCalculo& h, int f, importar::LectorVentas& lector,
                   data::Connection& conn) {
  const int fecha = lector.actual().doc.fecha;
  common::LineaDocumento l;
  l.cod = importar::texto(h, f, 5, 20);
  const importar::ProductoVenta p = lector.producto(l.cod);
  l.bod = static_cast<int>(importar::magnitud(h, f, 7, 4, 0).toInt64());
  lector.maestros().bodega(l.bod);
  // A sale: the workbook's quantity leaves the warehouse.
  l.cantidad = -importar::numeroConSigno(h, f, 10, 12, 2);
  // The stock asked of counts the invoice's earlier rows of the product in
  // the warehouse, as if they were stored already.
  Decimal cantidadAntes, costoAntes;
  const common::Documento& doc = lector.actual().doc;
  for (const common::LineaDocumento& antes : doc.lineas)
    if (antes.cod == l.cod && antes.bod == l.bod) {
      cantidadAntes = cantidadAntes + antes.cantidad;
      costoAntes = costoAntes + antes.total;
    }
  if (!(cantidadAntes.isZero() && costoAntes.isZero()) && !cuentaEnExistencias(conn, doc))
    cantidadAntes = costoAntes = Decimal();
  l.cosuni = importar::costoPromedio(conn, l.cod, l.bod, fecha, cantidadAntes, costoAntes);
  l.total = importar::ultimasCifras(l.cosuni.mul(l.cantidad, Decimal::kScale).truncate(2), 14);
  const Decimal precio = importar::magnitud(h, f, 11, 12, 2);
  const Decimal total =
      importar::ultimasCifras(precio.mul(l.cantidad, Decimal::kScale).truncate(2).abs(), 12);
  lector.agregarLinea(
      std::move(l), p,
      importar::LectorVentas::venta(precio, total, importar::aSuAncho(h.texto(f, 4), 500)));
}

// Lumbrasca's types whose quantities and costs leave the warehouse.
bool salidaLumbrasca(const std::string& tipo) {
  return tipo == "ORDEN" || tipo == "FACTU" || tipo == "FAC";
}

// A due date column as typed: a blank one stays blank.
int vence(const common::HojaCalculo& h, int f, int columna) {
  return importar::texto(h, f, columna, 10).empty()
             ? 0
             : importar::fechaComoValor(h, f, columna, "cab_ctrl_ven");
}

void cabezaLumbrasca(const common::HojaCalculo& h, int f, importar::LectorVentas& lector,
                     data::Connection&) {
  importar::DocumentoHistorico& d = lector.actual();
  importar::Maestros& m = lector.maestros();
  const int fecha = importar::fechaDeDocumento(h, f, 6);
  // "N" alone voids it; "NO" or a blank cell do not.
  lector.cabeza(fecha, importar::texto(h, f, 21, 10) == "N");
  const std::string clase = importar::primeros(importar::texto(h, f, 2, 1), 1);
  long long bodega = 0;
  if (clase == "B") {
    bodega = importar::magnitud(h, f, 10, 4, 0).toInt64();
    m.bodega(static_cast<int>(bodega));
  } else if (clase == "N") {
    d.doc.nit = static_cast<std::uint64_t>(importar::magnitud(h, f, 10, 14, 0).toInt64());
    m.tercero(d.doc.nit);
  }
  // Every line goes to the warehouse of the document's first row.
  d.bodega = static_cast<int>(importar::magnitud(h, f, 9, 4, 0).toInt64());
  m.bodega(d.bodega);
  d.vendedor = static_cast<std::uint64_t>(importar::magnitud(h, f, 11, 14, 0).toInt64());
  d.zona = importar::texto(h, f, 12, 5);
  d.doc.suc = importar::texto(h, f, 13, 5);
  d.doc.cen = importar::texto(h, f, 14, 5);
  m.sucursal(d.doc.suc);
  m.centro(d.doc.cen);
  d.doc.comenta = importar::texto(h, f, 15, 100);
  long long dias = importar::magnitud(h, f, 8, 4, 0).toInt64();
  // 2020 days is the older system's mark of a cash sale due the same day.
  if (dias == 2020)
    dias = 0;
  else
    d.doc.ctrlVence = vence(h, f, 7);
  lector.columna("cab_leg_tip", importar::texto(h, f, 4, 5));
  lector.columna("cab_leg_num", importar::texto(h, f, 5, 18));
  lector.columna("cab_bod1", bodega);
  lector.columna("cab_zon", d.zona);
  lector.columna("cab_ven", d.vendedor);
  lector.columna("cab_contrato_lumbrasca", importar::texto(h, f, 20, 30));
  lector.agregarLateral("movinv_fpg_YYYY", "ALMACENAR-FPAGO",
                        {{"fpg_fpago", dias == 0 ? "Contado" : "Crédito"},
                         {"fpg_puc", "130505"},
                         {"fpg_dias", dias}});
}

void lineaLumbrasca(const common::HojaCalculo& h, int f, importar::LectorVentas& lector,
                    data::Connection&) {
  common::Documento& doc = lector.actual().doc;
  common::LineaDocumento l;
  l.cod = importar::texto(h, f, 22, 20);
  const importar::ProductoVenta p = lector.producto(l.cod);
  l.bod = lector.actual().bodega;
  const Decimal cantidad = importar::numeroConSigno(h, f, 23, 12, 2);
  const Decimal costo = importar::numeroConSigno(h, f, 25, 14, 2);
  if (!cantidad.isZero()) {
    l.cosuni = costo.divTruncate(cantidad, 2).abs();
    l.total = costo;
    l.cantidad = cantidad;
  }
  if (salidaLumbrasca(doc.tipo)) {
    l.cantidad = -l.cantidad;
    l.total = -l.total;
  }
  // The workbook brings no lot: the older system's fixed one.
  if (p.lot == 1)
    doc.lotes.push_back(
        {doc.lineas.size(), "LT201101", "2011-01-01", "2014-12-31", cantidad.abs()});
  const Decimal precio = importar::magnitud(h, f, 29, 12, 2);
  const Decimal total = importar::magnitud(h, f, 30, 12, 2);
  lector.agregarLinea(std::move(l), p,
                      importar::LectorVentas::venta(precio, total, importar::texto(h, f, 28, 500)));
}

}  // namespace

void importarFacturacionOmbrevia(forms::Form& menu) {
  importar::importarVentas(menu, 2, cabezaOmbrevia, lineaOmbrevia);
}

void importarFacturacionLumbrasca(forms::Form& menu) {
  importar::importarVentas(menu, 3, cabezaLumbrasca, lineaLumbrasca);
}

}  // namespace teskal::erp
