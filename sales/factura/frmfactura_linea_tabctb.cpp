// The accounting preview grid (VsFlexContab): one row per account and kind
// of what the invoice will post. A line's share is worked out once, by
// aportesDeLinea, and both adding it and taking it out apply that same share,
// under the rules of the form's variant (ReglasPrevia). The rows' sums are
// kept beside the grid (filasPrevia_): a line adds its shares there, and the
// grid shows them once the totals are worked out, which every change of the
// lines does next; taking a line out writes them at once. No row is ever
// taken out of the grid or moved: a row whose sum falls to zero stays.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "common/session/session_records.h"
#include "common/validacion/valart.h"
#include "platform/forms/backend.h"
#include "sales/factura/frmfactura.h"

namespace teskal::sales {

using namespace forms;

namespace {

// The kinds in the order a line reaches them.
enum Kind { ST, DC, DS, IN, CS, IV, IC, RF, RR, RA, RV, RC };
constexpr const char* kTipos[] = {"ST", "DC", "DS", "IN", "CS", "IV",
                                  "IC", "RF", "RR", "RA", "RV", "RC"};

// An account or product code as a text of 20 characters: those after the
// 20th dropped, and the blanks that pad it, so two codes compare as their
// padded texts do, a blank before the code included.
std::string cuenta(const std::string& s) {
  std::string c = s.substr(0, 20);
  c.erase(c.find_last_not_of(' ') + 1);
  return c;
}

// The amount a preview row sums into: "valor" for the first five kinds,
// "base" for the tax and withholding rows.
int columna(int k) { return k <= CS ? 5 : 2; }

// The kind a row's text names by its first two letters; -1 for none.
int tipoDeFila(const std::string& t) {
  if (t.size() >= 2)
    for (int k = 0; k < static_cast<int>(std::size(kTipos)); ++k)
      if (t[0] == kTipos[k][0] && t[1] == kTipos[k][1]) return k;
  return -1;
}

}  // namespace

Grid& FRMFACTURA::grillaLineas() {
  if (!grillaLineas_) grillaLineas_ = &grid("TABMOV");
  return *grillaLineas_;
}

Grid& FRMFACTURA::grillaPrevia() {
  if (!grillaPrevia_) grillaPrevia_ = &grid("VsFlexContab");
  return *grillaPrevia_;
}

// The product's accounts as VALART gives them in mode "PUC", and whether it
// is a discount product (read only where the rules count one apart). One
// the check does not find takes blank accounts, never those of the product
// looked up before.
FRMFACTURA::CuentasDeLinea FRMFACTURA::leerCuentasDeLinea(const std::string& codigo) {
  records::Text<20> cod(codigo);
  records::Text<500> resultado;
  records::Text<1> valido("S");
  common::Mensaje mensaje;
  VALART(records::Text<3>("PUC"), conexion_, linkageEmpresa().codigo, cod, resultado, valido,
         mensaje);
  CUENTAS_ART_T c;
  if (valido.str() != "N") c.assign(resultado.str());
  bool descuento = false;
  if (variante_.previa.productoDescuento) {
    std::string producto;
    ARTICULO_VAL_T a;
    if (articuloDeLinea(codigo, producto)) a.assign(producto);
    descuento = a.art_tipoprod.str() == "DS";
  }
  return {cuenta(c.puc_ingreso.str()),
          cuenta(c.puc_vdes.str()),
          cuenta(c.puc_inv.str()),
          cuenta(c.puc_cos.str()),
          cuenta(c.puc_ant_renta.str()),
          cuenta(c.puc_ant_iva.str()),
          cuenta(c.puc_ant_ica.str()),
          common::impliedValue(c.puc_por_aiva, 2),
          common::impliedValue(c.puc_tope_arta, 2),
          common::impliedValue(c.puc_por_arta, 2),
          common::impliedValue(c.puc_por_aica, 4),
          descuento};
}

std::vector<FRMFACTURA::AporteContable> FRMFACTURA::aportesDeLinea(int r, Cuentas uso) {
  const ReglasPrevia& reglas = variante_.previa;
  const Grid& lineas = grillaLineas();
  const Decimal porIva = lineas.value(r, 9).abs().truncate(2);
  const Decimal porIco = lineas.value(r, 11).abs().truncate(2);
  Decimal total = lineas.value(r, 12).truncate(2);
  Decimal descuento = lineas.value(r, 14).truncate(2);
  if (!reglas.descuentoConSigno) descuento = descuento.abs();
  const Decimal costo = lineas.value(r, 19).truncate(2);
  // A price with its taxes included counts without them.
  Decimal incluida;
  if (porIva > Decimal(0) && lineas.value(r, 20).abs().toInt64() % 10 == 1) incluida += porIva;
  if (porIco > Decimal(0) && lineas.value(r, 22).abs().toInt64() % 10 == 1) incluida += porIco;
  if (incluida > Decimal(0)) {
    if (reglas.divisorExacto) {
      // 1 + rate / 100 at four decimals: exact for rates of two decimals.
      const Decimal divisor = Decimal(1) + incluida.div(Decimal(100), 4);
      total = total.div(divisor, Decimal::kScale).truncate(2);
      descuento = descuento.div(divisor, Decimal::kScale).truncate(2);
    } else {
      // 100 plus the whole part of the included rates (19 % gives 119,
      // 8.5 % gives 108).
      const Decimal divisor(100 + incluida.truncate(0).toInt64());
      total = total.mul(Decimal(100), Decimal::kScale).div(divisor, Decimal::kScale).truncate(2);
      descuento =
          descuento.mul(Decimal(100), Decimal::kScale).div(divisor, Decimal::kScale).truncate(2);
    }
  }

  // The line's own product (the entry box may hold another product's code
  // when a row is edited in the grid) and its accounts, asked for each time
  // a line's share goes in; on the travel invoice a line is taken out on the
  // accounts it went in on, kept by its work id.
  const std::string codigo = cuenta(lineas.textMatrix(r, 1));
  CuentasDeLinea leidas;
  const CuentasDeLinea* cuentas = &leidas;
  if (!reglas.recordarCuentas) {
    leidas = leerCuentasDeLinea(codigo);
  } else {
    const long long id = lineas.value(r, 16).abs().toInt64();
    auto leido = cuentasDeLinea_.find(id);
    if (uso == Cuentas::Consultar || leido == cuentasDeLinea_.end())
      leido = cuentasDeLinea_.insert_or_assign(id, leerCuentasDeLinea(codigo)).first;
    cuentas = &leido->second;
  }
  const CuentasDeLinea& c = *cuentas;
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
  // The travel invoice keeps a VAT withholding row for a line without VAT too.
  if (hayIva || viajes()) poner(RV, c.antIva, base, retIva, tope, true);
  poner(RC, c.antIca, base, c.porAica, tope);
  return v;
}

// The rows the grid holds now, kept where they are still as they were
// written: the sums of those not yet written stay with them. A row changed,
// added or emptied by other means is taken as the grid holds it.
void FRMFACTURA::alinearPrevia() {
  const Grid& g = grillaPrevia();
  if (g.changes() == cambiosPrevia_) return;
  const auto n = static_cast<std::size_t>(std::max(g.rows() - 1, 0));
  if (filasPrevia_.size() > n) filasPrevia_.resize(n);
  for (std::size_t j = 0; j < n; ++j) {
    const int i = static_cast<int>(j) + 1;
    const int tipo = tipoDeFila(g.textMatrix(i, 1));
    Decimal suma = tipo < 0 ? Decimal() : g.value(i, columna(tipo));
    if (variante_.previa.magnitudes) suma = suma.abs().truncate(2);
    FilaPrevia f{tipo, cuenta(g.textMatrix(i, 0)), g.value(i, 4).abs().truncate(4), suma, suma};
    if (j == filasPrevia_.size()) {
      filasPrevia_.push_back(std::move(f));
      continue;
    }
    FilaPrevia& k = filasPrevia_[j];
    if (k.tipo != f.tipo || k.cuenta != f.cuenta || k.porc != f.porc || k.escrita != f.escrita)
      k = std::move(f);
  }
  cambiosPrevia_ = g.changes();
}

// The first row of the aporte's kind and account (and rate, for the kinds
// told apart by it); 0 when there is none.
int FRMFACTURA::filaPrevia(const AporteContable& a) const {
  const Decimal porc = a.porc.truncate(4);
  for (std::size_t j = 0; j < filasPrevia_.size(); ++j) {
    const FilaPrevia& f = filasPrevia_[j];
    if (f.tipo == a.tipo && f.cuenta == a.cuenta && (!a.porPorcentaje || f.porc == porc))
      return static_cast<int>(j) + 1;
  }
  return 0;
}

// A share summed into a row (taken out: a negative amount); a sum below
// zero is kept as its magnitude where the rules say so.
void FRMFACTURA::moverFilaPrevia(FilaPrevia& f, const Decimal& monto) const {
  f.suma += monto;
  if (variante_.previa.magnitudes) f.suma = f.suma.abs();
}

// The sums the grid does not show yet written into it.
void FRMFACTURA::escribirPrevia() {
  alinearPrevia();
  Grid& g = grillaPrevia();
  for (std::size_t j = 0; j < filasPrevia_.size(); ++j)
    if (FilaPrevia& f = filasPrevia_[j]; f.suma != f.escrita) {
      g.setValue(static_cast<int>(j) + 1, columna(f.tipo), f.suma);
      f.escrita = f.suma;
    }
  cambiosPrevia_ = g.changes();
}

// Adds the current line's share: into the first row of each of its kinds, or
// in a row of its own appended. An amount of sales, discounts, inventory or
// cost without its account is warned of; its row stays, so the totals see it.
void FRMFACTURA::ADICIONAR_A_TABCTB(bool avisar) { sumarAporte(grillaLineas().row(), avisar); }

void FRMFACTURA::sumarAporte(int r, bool avisar, Cuentas cuentas) {
  if (r <= 0 || r >= grillaLineas().rows()) return;
  sumarAportes(aportesDeLinea(r, cuentas), avisar);
}

void FRMFACTURA::sumarAportes(std::vector<AporteContable> aportes, bool avisar) {
  static constexpr const char* kSinCuenta[] = {"Ventas", "Ventas", "Descuentos", "Inventarios",
                                               "Costos"};
  alinearPrevia();
  Grid& g = grillaPrevia();
  for (AporteContable& a : aportes) {
    const int existente = filaPrevia(a);
    // Told for every line of such a product on the invoice; on the travel
    // invoice only as its row is appended.
    if (avisar && a.tipo <= CS && a.cuenta.empty() && a.monto > Decimal(0) &&
        (!viajes() || existente == 0))
      msgBox(std::string("Este producto no tiene cuenta de ") + kSinCuenta[a.tipo] +
                 ". Esto afecta los cálculos finales del documento",
             "Teskal - Valida cuentas contables del producto", mb::kInformation);
    if (const int i = existente) {
      moverFilaPrevia(filasPrevia_[i - 1], a.monto);
      continue;
    }
    // A row of its own, written at once.
    const int col = columna(a.tipo);
    const int i = g.rows();
    g.setRows(i + 1);
    g.setTextMatrix(i, 0, a.cuenta);
    g.setTextMatrix(i, 1, kTipos[a.tipo]);
    for (int k = 2; k <= 5; ++k) g.setValue(i, k, Decimal(0));
    // The travel invoice's base row starts at the line's net, positive,
    // whatever the product.
    g.setValue(i, col, viajes() && a.tipo > CS ? a.monto.abs() : a.monto);
    if (a.tipo > CS) {
      g.setValue(i, 3, a.tope);
      g.setValue(i, 4, a.porc);
    }
    const Decimal escrita = g.value(i, col);
    filasPrevia_.push_back(
        {a.tipo, std::move(a.cuenta), g.value(i, 4).abs().truncate(4), escrita, escrita});
    cambiosPrevia_ = g.changes();
  }
}

// Takes the current line's share out of the rows it reached; a row that falls
// to zero stays. The line's accounts are asked for even when the grid holds
// no row yet.
void FRMFACTURA::RETIRAR_DE_TABCTB() {
  const Grid& lineas = grillaLineas();
  const int r = lineas.row();
  if (r <= 0 || r >= lineas.rows()) return;
  const std::vector<AporteContable> aportes = aportesDeLinea(r, Cuentas::DeSuAlta);
  if (grillaPrevia().rows() <= 1) return;
  restarAportes(aportes);
}

// Each share out of the first row of its kind and account, written at once.
void FRMFACTURA::restarAportes(const std::vector<AporteContable>& aportes) {
  alinearPrevia();
  for (const AporteContable& a : aportes)
    if (const int i = filaPrevia(a)) moverFilaPrevia(filasPrevia_[i - 1], -a.monto);
  escribirPrevia();
}

}  // namespace teskal::sales
