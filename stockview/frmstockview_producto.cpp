// The product on display: its data, prices, balances by warehouse,
// unifications and applications, and the lots and serials in stock in the
// selected warehouse.
#include <string>

#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "stockview/consultas.h"
#include "stockview/frmstockview.h"

namespace teskal::stockview {

using namespace forms;

namespace {

constexpr const char* kTituloPermiso = "TeskalERP - Valida permiso a usuario";
constexpr const char* kNoAutorizada = "Opción NO autorizada";

// One list of related products (unifications or applications): the product
// itself outer-joined, so a product without any gives one blank row. The
// table's `de` column holds the product, `a` the related one.
void relacionados(data::Connection& c, Grid& g, const char* tabla, const char* de, const char* a,
                  long long empresa, const std::string& codigo) {
  g.setRows(1);
  data::Recordset rs(
      c,
      std::string("SELECT COALESCE(u.") + a +
          ", '') AS codigo, COALESCE(r.art_nombre, '') AS nombre "
          "FROM mae_productos p LEFT JOIN " +
          tabla + " u ON u.empresa = p.empresa AND u." + de +
          " = p.art_codigo "
          "LEFT JOIN mae_productos r ON r.empresa = p.empresa AND r.art_codigo = u." +
          a + " WHERE p.empresa = ? AND p.art_codigo = ? ORDER BY 1",
      {empresa, codigo});
  for (; !rs.eof(); rs.moveNext()) {
    const int r = g.rows();
    g.setRows(r + 1);
    g.setTextMatrix(r, 0, rs["codigo"].str());
    g.setTextMatrix(r, 1, rs["nombre"].str());
  }
}

}  // namespace

// A key that is one product's code and another's barcode shows the first of
// the two in the table's key order, the row the server gives first; a key
// that finds nothing clears the product's panels and reads nothing more.
void FRMSTOCKVIEW::MOSTRAR_PRODUCTO() {
  const std::string clave = records::Text<20>(text("TxtId").text()).trimmed();
  const long long empresa = static_cast<long long>(linkageEmpresa().codigo.value());
  try {
    data::Recordset rs(conexion_,
                       "SELECT p.*, COALESCE(i.por, 0) AS por_iva FROM mae_productos p "
                       "LEFT JOIN mae_iva i ON i.empresa = p.empresa AND i.cod = p.art_iva "
                       "WHERE p.empresa = ? AND (p.art_codigo = ? OR p.art_barras = ?) "
                       "ORDER BY p.art_codigo LIMIT 1",
                       {empresa, clave, clave});
    if (rs.eof()) {
      limpiarProducto();
      codigo_.clear();
      label("LblOtros").setCaption("");
      return;
    }
    codigo_ = rs["art_codigo"].str();
    text("TxtCod").setText(codigo_);
    for (const auto& [caja, campo, ancho] : {std::tuple{"TxtNom", "art_nombre", 100},
                                             {"TxtFam", "art_fam", 20},
                                             {"TxtGru", "art_gru", 20},
                                             {"TxtSub", "art_sub", 20},
                                             {"TxtPres", "art_presentacion", 20},
                                             {"TxtTal", "art_talla", 20},
                                             {"TxtCol", "art_color", 20},
                                             {"TxtUbi", "art_ubicacion", 20}})
      text(caja).setText(ancho == 100 ? records::Text<100>(rs[campo].str()).trimmed()
                                      : records::Text<20>(rs[campo].str()).trimmed());
    for (const auto& [chk, campo] : {std::pair{"ChkInv", "art_controlex"},
                                     {"ChkSer", "art_serie"},
                                     {"ChkLot", "art_lote"},
                                     {"ChkMed", "art_sobremedidas"}}) {
      // As read: the box's own states are 0, 1 and 2 (grayed); it holds no
      // other value.
      const long long v = rs[campo].int64();
      check(chk).setValue(v >= 0 && v <= 2 ? static_cast<int>(v) : 0);
    }
    const Decimal por = rs["por_iva"].decimal().abs();
    // Any flag but 0 counts as VAT included: the price itself, and a ticked
    // cell (a check-box cell holds -1 for whatever is not 0).
    const bool incluido = rs["art_inc_iva"].int64() != 0;
    Decimal precios[6];
    for (int n = 0; n < 6; ++n)
      precios[n] = rs["art_pre_vta" + std::to_string(n + 1)].decimal().abs();
    const Decimal costo = rs["art_costo"].decimal().abs();
    rs.close();
    // The fifth and sixth prices are shown only to who may see them.
    if (!permiso("op", "1E", "5")) precios[4] = Decimal();
    if (!permiso("op", "1E", "6")) precios[5] = Decimal();
    auto& pv = grid("VsfPV");
    for (int n = 1; n <= 6; ++n) {
      pv.setValue(n, 0, Decimal(n));
      pv.setValue(n, 1, precios[n - 1]);
      pv.setValue(n, 2, por);
      pv.setValue(n, 3, incluido ? Decimal(-1) : Decimal());
      pv.setValue(n, 4, precioConIva(precios[n - 1], por, incluido));
    }
    text("TxtCosto").setValue(costo);

    auto& vs = grid("VsfSaldo");
    vs.setRows(1);
    const int fecha = corte();
    corteMostrado_ = fecha;
    for (const SaldoBodega& s : saldosPorBodega(conexion_, empresa, codigo_, fecha, paso_)) {
      const int r = vs.rows();
      vs.setRows(r + 1);
      vs.setValue(r, 0, Decimal(s.bodega % 10000));
      vs.setValue(r, 1, s.saldo);
      vs.setTextMatrix(r, 2, s.nombre);
      vs.setValue(r, 3, s.promedio);
    }
    relacionados(conexion_, grid("VsfUnif"), "mae_productos_unif", "unif_cod", "unif_unif", empresa,
                 codigo_);
    relacionados(conexion_, grid("Vsfmodelo"), "mae_productos_mod", "mod_cod", "mod_mod", empresa,
                 codigo_);
  } catch (const data::DbError& e) {
    falla(e);
    return;
  }
  auto& otros = grid("VsfOtros");
  otros.setRows(1);
  otros.setCols(0);
  label("LblOtros").setCaption("");
}

void FRMSTOCKVIEW::MOSTRAR_LOTES() {
  if (!lotes_) {
    msgBox(kNoAutorizada, kTituloPermiso, mb::kCritical);
    return;
  }
  int bodega = 0;
  if (check("ChkLot").value() != 1 || !bodegaElegida(bodega)) return;
  std::string bod = std::to_string(bodega);
  bod.insert(0, 4 - bod.size(), '0');
  label("LblOtros").setCaption("LOTES PRODUCTO BOD " + bod);
  auto& g = grid("VsfOtros");
  g.setCols(4);
  g.setRows(1);
  g.setFixedRows(1);
  g.setFixedCols(0);
  const std::pair<const char*, Align> columnas[] = {{"Lote", Align::Left},
                                                    {"Fec.Fab.", Align::Center},
                                                    {"Fec.Ven.", Align::Center},
                                                    {"Saldo", Align::Right}};
  for (int c = 0; c < 4; ++c) {
    g.setHeader(c, columnas[c].first);
    g.setColAlignment(c, columnas[c].second);
    g.setCellAlignment(0, c, Align::Center);
  }
  try {
    for (const LoteEnExistencia& l :
         lotesEnExistencia(conexion_, static_cast<long long>(linkageEmpresa().codigo.value()),
                           codigo_, bodega, corte() / 10000, paso_)) {
      const int r = g.rows();
      g.setRows(r + 1);
      g.setTextMatrix(r, 0, l.lote);
      g.setValue(r, 1, Decimal(l.fabricado));
      g.setValue(r, 2, Decimal(l.vence));
      g.setValue(r, 3, l.saldo);
    }
  } catch (const data::DbError& e) {
    falla(e);
  }
}

void FRMSTOCKVIEW::MOSTRAR_SERIES() {
  if (!series_) {
    msgBox(kNoAutorizada, kTituloPermiso, mb::kCritical);
    return;
  }
  int bodega = 0;
  if (check("ChkSer").value() != 1 || !bodegaElegida(bodega)) return;
  std::string bod = std::to_string(bodega);
  bod.insert(0, 4 - bod.size(), '0');
  label("LblOtros").setCaption("SERIES PRODUCTO BOD " + bod);
  auto& g = grid("VsfOtros");
  g.setCols(7);
  g.setRows(1);
  g.setFixedRows(1);
  g.setFixedCols(0);
  const std::pair<const char*, int> columnas[] = {
      {"Serie", 1800}, {"Marca", 1200}, {"Motor", 2000}, {"Chasis", 2200},
      {"Color", 1800}, {"Año F", 600},  {"Año M", 600}};
  for (int c = 0; c < 7; ++c) {
    g.setHeader(c, columnas[c].first);
    g.setColWidth(c, columnas[c].second);
    g.setColAlignment(c, Align::Left);
    g.setCellAlignment(0, c, Align::Center);
  }
  try {
    // The serial list keeps the date limit of the balances shown.
    for (const SerieEnExistencia& s :
         seriesEnExistencia(conexion_, static_cast<long long>(linkageEmpresa().codigo.value()),
                            codigo_, bodega, corte() / 10000, corteMostrado_, paso_)) {
      const int r = g.rows();
      g.setRows(r + 1);
      g.setTextMatrix(r, 0, s.serie);
      g.setTextMatrix(r, 1, s.marca);
      g.setTextMatrix(r, 2, s.motor);
      g.setTextMatrix(r, 3, s.chasis);
      g.setTextMatrix(r, 4, s.color);
      g.setValue(r, 5, Decimal(s.anof));
      g.setValue(r, 6, Decimal(s.anom));
    }
  } catch (const data::DbError& e) {
    falla(e);
  }
}

}  // namespace teskal::stockview
