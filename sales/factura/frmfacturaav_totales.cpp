// The travel invoice's totals: the accounting preview's rows summed by kind,
// the tax and withholding rows worked out from their bases under the
// customer's profile, the amount to pay, and the first payment row that
// follows it.
#include "common/session/session_records.h"
#include "platform/forms/grid.h"
#include "sales/documento/precio_linea.h"
#include "sales/factura/frmfactura.h"

namespace teskal::sales {

using namespace forms;

void FRMFACTURA::totalizarViajes() {
  escribirPrevia();
  Grid& g = grillaPrevia();
  const bool liquida = check("ChkLiqR").value() == 1;
  const bool enteros = st.redondeo == 1;
  text("TxtBitRF").setText(liquida ? "1" : "0");
  // The box's flag is the customer's for the totals and for the save alike.
  const long long agenteBox = text("TxtAgRet").value().abs().toInt64() % 10;
  st.cliente.TER_AGENTE_RETENEDOR = static_cast<unsigned>(agenteBox);
  const auto& t = st.cliente;
  const bool agente = agenteBox == 1 && liquida;
  const bool exento = t.TER_EXENTO_IVA.value() == 1;
  const bool sinTope = t.TER_RF_NOTOPE.value() == 1;
  const bool reteIva = agente && t.TER_GRANCONTRIBUYENTE.value() == 1;
  const bool reteIca = agente && t.TER_RESPONSABLE_ICA.value() == 1 &&
                       t.TER_RESPONSABLE_IVA.value() == 1 && t.TER_REGIMEN.str() == "C";

  // In whole-number mode a computed row is rounded to units in the row
  // itself, and a sum of sales or discounts is rounded to units after each
  // row: the amount to pay is worked out from these, as the save posts the
  // sale and discount rows in whole pesos.
  enum { SUB, DESC, IVA, ICO, RFTE, RIVA, RICA, CREE, N };
  Decimal tot[N];
  auto sumar = [&](int k, const Decimal& v, bool porFila) {
    if (!enteros || porFila)
      tot[k] += v;
    else
      tot[k] = (tot[k] + v).round(0);
  };
  auto entero = [&](const Decimal& v) { return enteros ? v.round(0) : v; };
  for (int i = 1; i < g.rows(); ++i) {
    const std::string tipo = records::Text<2>(g.textMatrix(i, 1)).str();
    const Decimal base = g.value(i, 2).abs().truncate(2);
    const Decimal tope = g.value(i, 3).abs().truncate(2);
    // The percentage keeps two integer digits: 100 or more loses its hundreds.
    Decimal porc = g.value(i, 4).abs().truncate(4);
    porc = porc - Decimal(porc.toInt64() / 100 * 100);
    const Decimal valor = g.value(i, 5).abs().truncate(2);
    const Decimal calculado =
        entero(base.mul(porc, Decimal::kScale).div(Decimal(100), Decimal::kScale).truncate(2));
    const bool alcanza = base >= tope || sinTope;
    // A withholding below its threshold is 0.
    auto retencion = [&](int k) {
      const Decimal v = alcanza ? calculado : Decimal(0);
      g.setValue(i, 5, v);
      if (alcanza) sumar(k, v, true);
    };
    if (tipo == "ST") {
      sumar(SUB, valor, false);
    } else if (tipo == "DS" || tipo == "DC") {
      sumar(DESC, valor, false);
    } else if (tipo == "IV" || tipo == "IC") {
      // Base x rate / 100 cut to cents, as every row of the preview.
      const Decimal v = exento ? Decimal(0) : calculado;
      g.setValue(i, 5, v);
      if (!exento) sumar(tipo == "IV" ? IVA : ICO, v, true);
    } else if (tipo == "RF" && agente) {
      retencion(RFTE);
    } else if (tipo == "RV" && reteIva) {
      retencion(RIVA);
    } else if (tipo == "RC" && reteIca) {
      retencion(RICA);
    } else if (tipo == "RR" || tipo == "RA") {
      g.setValue(i, 5, calculado);
      if (tipo == "RR") sumar(CREE, calculado, true);
    }
  }
  const Decimal condicionado = text("TXTTOTDESC1").value().abs().truncate(2);
  const std::pair<const char*, int> cajas[] = {
      {"TXTSUBTOT", SUB}, {"TXTTOTDESC", DESC}, {"TXTTOTIVA", IVA}, {"TXTTOTICO", ICO},
      {"TxtRf", RFTE},    {"Txtcree", CREE},    {"TxtRfv", RIVA},   {"TxtRfC", RICA}};
  for (const auto& [caja, k] : cajas) text(caja).setValue(tot[k]);
  const Decimal pagar =
      tot[SUB] - tot[DESC] - condicionado + tot[IVA] + tot[ICO] - tot[RFTE] - tot[RIVA] - tot[RICA];
  text("TxtTOTAL").setValue(pagar.abs());
  ASIGNAR_PAGO_DEFECTO();
}

}  // namespace teskal::sales
