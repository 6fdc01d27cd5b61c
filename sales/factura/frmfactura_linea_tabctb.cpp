// The accounting preview grid (VsFlexContab): one row per account and kind
// of what the invoice will post. A line's share is worked out once, by
// aportesDeLinea, and both adding it and taking it out apply that same share,
// so a line added and then removed leaves every row as it was.
#include <string>
#include <vector>

#include "common/session_records.h"
#include "common/valart.h"
#include "platform/forms/backend.h"
#include "sales/factura/frmfactura.h"

namespace teskal::sales {

using namespace forms;

namespace {

// The kinds in the order a line reaches them.
enum Kind { ST, DC, DS, IN, CS, IV, IC, RF, RR, RA, RV, RC };
constexpr const char* kTipos[] = {"ST", "DC", "DS", "IN", "CS", "IV",
                                  "IC", "RF", "RR", "RA", "RV", "RC"};

// An account or product code as the masters hold it: 20 characters at most,
// without the blanks around it.
std::string cuenta(const std::string& s) {
  std::string c = s.substr(0, 20);
  c.erase(c.find_last_not_of(' ') + 1);
  c.erase(0, c.find_first_not_of(' '));
  return c;
}

// The amount a preview row sums into: "valor" for the first five kinds,
// "base" for the tax and withholding rows.
int columna(int k) { return k <= CS ? 5 : 2; }

}  // namespace

std::vector<FRMFACTURA::AporteContable> FRMFACTURA::aportesDeLinea(int r) {
  const Grid& lineas = grid("TABMOV");
  const Decimal porIva = lineas.value(r, 9).abs().truncate(2);
  const Decimal porIco = lineas.value(r, 11).abs().truncate(2);
  Decimal total = lineas.value(r, 12).truncate(2);
  Decimal descuento = lineas.value(r, 14).abs().truncate(2);
  const Decimal costo = lineas.value(r, 19).truncate(2);
  // A price with its taxes included counts without them: 100 plus the whole
  // part of the included rates divides it (19 % gives 119, 8.5 % gives 108).
  Decimal incluida;
  if (porIva > Decimal(0) && lineas.value(r, 20).abs().toInt64() % 10 == 1) incluida += porIva;
  if (porIco > Decimal(0) && lineas.value(r, 22).abs().toInt64() % 10 == 1) incluida += porIco;
  if (incluida > Decimal(0)) {
    const Decimal divisor(100 + incluida.truncate(0).toInt64());
    total = total.mul(Decimal(100), Decimal::kScale).div(divisor, Decimal::kScale).truncate(2);
    descuento =
        descuento.mul(Decimal(100), Decimal::kScale).div(divisor, Decimal::kScale).truncate(2);
  }

  // The line's own product: its accounts, and whether it is a discount
  // product, read once per capture, so a line is taken out on the accounts
  // it was added on. One the check does not find takes blank accounts, never
  // those of the product looked up before.
  const std::string codigo = cuenta(lineas.textMatrix(r, 1));
  auto leido = cuentasDeLinea_.find(codigo);
  if (leido == cuentasDeLinea_.end()) {
    records::Text<20> cod(codigo);
    records::Text<500> resultado;
    records::Text<1> valido("S");
    common::Mensaje mensaje;
    // The accounts of the document's year.
    VALART(records::Text<3>("PUC"), conexion_, linkageEmpresa().codigo, cod, resultado, valido,
           mensaje, std::stoi(st.fechaTrabajo.substr(0, 4)));
    CUENTAS_ART_T c;
    if (valido.str() != "N") c.assign(resultado.str());
    std::string producto;
    ARTICULO_VAL_T a;
    if (articuloDeLinea(codigo, producto)) a.assign(producto);
    leido = cuentasDeLinea_
                .emplace(codigo,
                         CuentasDeLinea{
                             cuenta(c.puc_ingreso.str()), cuenta(c.puc_vdes.str()),
                             cuenta(c.puc_inv.str()), cuenta(c.puc_cos.str()),
                             cuenta(c.puc_ant_renta.str()), cuenta(c.puc_ant_iva.str()),
                             cuenta(c.puc_ant_ica.str()), common::impliedValue(c.puc_por_aiva, 2),
                             common::impliedValue(c.puc_tope_arta, 2),
                             common::impliedValue(c.puc_por_arta, 2),
                             common::impliedValue(c.puc_por_aica, 4), a.art_tipoprod.str() == "DS"})
                .first;
  }
  const CuentasDeLinea& c = leido->second;
  const bool descuentoProducto = c.descuento;

  const Decimal neto = total - descuento;
  // A discount product lowers the bases.
  const Decimal base = descuentoProducto ? -neto : neto;
  const Decimal retIva =
      porIva.mul(c.porAiva, Decimal::kScale).div(Decimal(100), Decimal::kScale).truncate(2);
  const Decimal& tope = c.topeArta;
  const bool hayIva = porIva > Decimal(0);

  std::vector<AporteContable> v;
  v.reserve(11);
  auto poner = [&](int k, std::string cta, Decimal monto, Decimal porc = {}, Decimal tp = {},
                   bool porPorcentaje = false) {
    v.push_back(
        {k, std::move(cta), std::move(monto), std::move(tp), std::move(porc), porPorcentaje});
  };
  poner(descuentoProducto ? DC : ST, c.ingreso, total);
  poner(DS, c.vdes, descuento);
  poner(IN, c.inv, costo);
  poner(CS, c.cos, costo);
  if (hayIva) poner(IV, cuenta(lineas.textMatrix(r, 17)), base, porIva, {}, true);
  if (porIco > Decimal(0)) poner(IC, cuenta(lineas.textMatrix(r, 21)), base, porIco, {}, true);
  poner(RF, c.antRenta, base, c.porArta, tope);
  poner(RR, cuenta(st.cree.cuenta1), base, st.cree.tarifa, tope);
  poner(RA, cuenta(st.cree.cuenta2), base, st.cree.tarifa, tope);
  if (hayIva) poner(RV, c.antIva, base, retIva, tope, true);
  poner(RC, c.antIca, base, c.porAica, tope);
  return v;
}

// The first row of the aporte's kind and account (and rate, for the kinds
// told apart by it); 0 when there is none.
int FRMFACTURA::filaDeAporte(const Grid& g, const AporteContable& a) {
  const char* tipo = kTipos[a.tipo];
  for (int i = 1; i < g.rows(); ++i) {
    const std::string& t = g.textMatrix(i, 1);
    if (t.size() < 2 || t[0] != tipo[0] || t[1] != tipo[1]) continue;
    // The rows hold their accounts trimmed; one written otherwise is trimmed here.
    const std::string& cta = g.textMatrix(i, 0);
    if (cta != a.cuenta && cuenta(cta) != a.cuenta) continue;
    if (a.porPorcentaje && g.value(i, 4).abs().truncate(4) != a.porc.truncate(4)) continue;
    return i;
  }
  return 0;
}

// Adds the current line's share: into the first row of each of its kinds, or
// in a row of its own appended. An amount of sales, discounts, inventory or
// cost without its account is warned of; its row stays, so the totals see it.
void FRMFACTURA::ADICIONAR_A_TABCTB(bool avisar) { sumarAporte(grid("TABMOV").row(), avisar); }

void FRMFACTURA::sumarAporte(int r, bool avisar) {
  if (r <= 0 || r >= grid("TABMOV").rows()) return;
  static constexpr const char* kSinCuenta[] = {"Ventas", "Ventas", "Descuentos", "Inventarios",
                                               "Costos"};
  Grid& g = grid("VsFlexContab");
  for (const AporteContable& a : aportesDeLinea(r)) {
    // Told for every line of such a product, whether its row is new or not.
    if (avisar && a.tipo <= CS && a.cuenta.empty() && a.monto > Decimal(0))
      msgBox(std::string("Este producto no tiene cuenta de ") + kSinCuenta[a.tipo] +
                 ". Esto afecta los cálculos finales del documento",
             "Teskal - Valida cuentas contables del producto", mb::kInformation);
    const int col = columna(a.tipo);
    if (const int i = filaDeAporte(g, a)) {
      if (!a.monto.isZero()) g.setValue(i, col, g.value(i, col) + a.monto);
      continue;
    }
    const int i = g.rows();
    g.setRows(i + 1);
    g.setTextMatrix(i, 0, a.cuenta);
    g.setTextMatrix(i, 1, kTipos[a.tipo]);
    for (int k = 2; k <= 5; ++k) g.setValue(i, k, Decimal(0));
    g.setValue(i, col, a.monto);
    if (a.tipo > CS) {
      g.setValue(i, 3, a.tope);
      g.setValue(i, 4, a.porc);
    }
  }
}

// Takes the current line's share out of the rows it reached; a row that falls
// to zero stays.
void FRMFACTURA::RETIRAR_DE_TABCTB() {
  const Grid& lineas = grid("TABMOV");
  const int r = lineas.row();
  if (r <= 0 || r >= lineas.rows() || grid("VsFlexContab").rows() <= 1) return;
  Grid& g = grid("VsFlexContab");
  for (const AporteContable& a : aportesDeLinea(r))
    if (const int i = filaDeAporte(g, a); i && !a.monto.isZero()) {
      const int col = columna(a.tipo);
      g.setValue(i, col, g.value(i, col) - a.monto);
    }
}

// The preview made again from the lines in the grid (after a change of many
// lines at once), without the warnings the lines gave when they came.
void FRMFACTURA::rehacerTabctb() {
  grid("VsFlexContab").setRows(1);
  for (int r = 1; r < grid("TABMOV").rows(); ++r) sumarAporte(r, false);
}

}  // namespace teskal::sales
