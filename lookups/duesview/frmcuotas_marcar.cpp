// FRMCUOTAS: marking instalments, their late interest, the totals and the
// spreading of a typed amount over the instalments. Nothing here touches the
// database: the grid and the boxes hold it all until the form closes.
#include "lookups/duesview/frmcuotas.h"

namespace teskal::duesview {

using namespace forms;

namespace {
// A grid or box amount as the form keeps it: two decimals, the rest dropped.
Decimal monto(const Decimal& d) { return d.truncate(2); }
}  // namespace

bool FRMCUOTAS::marcada(int fila) const {
  return grid("TABDOC").value(fila, col::kSel).abs().truncate(0) == Decimal(1);
}

Decimal FRMCUOTAS::tasaEscrita() const { return text("TxtTasa").value().abs().truncate(3); }

// Only the mark, the amount to pay and the late interest are the user's.
void FRMCUOTAS::antesEditar(EventArgs& e) {
  tasa_ = tasaEscrita();
  if (e.col != col::kSel && e.col != col::kAPagar && e.col != col::kMora) e.cancel = true;
}

void FRMCUOTAS::despuesEditar(EventArgs& e) {
  if (e.col == col::kSel) COMPLETAR_VALORES(e.row);
  TOTALIZAR_RECIBO();
}

// A marked instalment is paid whole: its balance, and late interest when it
// is overdue and owes something.
void FRMCUOTAS::COMPLETAR_VALORES(int fila) {
  auto& g = grid("TABDOC");
  if (!marcada(fila)) {
    g.setValue(fila, col::kAPagar, Decimal());
    g.setValue(fila, col::kMora, Decimal());
    return;
  }
  g.setTextMatrix(fila, col::kAPagar, g.textMatrix(fila, col::kSaldo));
  const Decimal saldo = monto(g.value(fila, col::kSaldo));
  const long long dias = g.value(fila, col::kDias).truncate(0).toInt64();
  Decimal mora;
  if (dias > 0 && saldo > Decimal())
    mora = interesMora(monto(g.value(fila, col::kCapital)), tasaEscrita(), dias);
  g.setValue(fila, col::kMora, mora.abs());
}

void FRMCUOTAS::TOTALIZAR_RECIBO() {
  const auto& g = grid("TABDOC");
  Decimal total;
  for (int r = 1; r < g.rows(); ++r)
    if (marcada(r)) total += monto(g.value(r, col::kAPagar)) + monto(g.value(r, col::kMora));
  text("TxtTotal").setValue(total.abs());
  text("TxtTotal2").setValue(total.abs());
}

// Enter in the amount to pay: too much marked is unmarked from the bottom,
// the last row kept trimmed to fit; too little marks whole rows from the top
// and then trims. When every row is marked and the amount is still above the
// total, the typed amount stays and the difference shows what is left over.
void FRMCUOTAS::distribuir() {
  auto& g = grid("TABDOC");
  const auto diferencia = [this] {
    const Decimal d = monto(text("TxtTotal").value()) - monto(text("TxtTotal2").value());
    text("TxtDife").setValue(d);
    return d;
  };
  for (Decimal d = diferencia(); !d.isZero(); d = diferencia()) {
    if (d < Decimal()) {
      Decimal exceso = d.abs();
      for (int r = g.rows() - 1; r >= 1; --r) {
        if (!marcada(r)) continue;
        const Decimal aPagar = monto(g.value(r, col::kAPagar));
        if (aPagar <= exceso) {
          g.setValue(r, col::kSel, Decimal());
          g.setValue(r, col::kAPagar, Decimal());
          exceso -= aPagar;
          continue;
        }
        g.setValue(r, col::kAPagar, aPagar - exceso);
        break;
      }
      TOTALIZAR_RECIBO();
      continue;
    }
    const Decimal tecleado = monto(text("TxtTotal").value());
    bool marco = false;
    for (int r = 1; r < g.rows(); ++r) {
      if (marcada(r)) continue;
      marco = true;
      g.setValue(r, col::kSel, Decimal(1));
      COMPLETAR_VALORES(r);
      TOTALIZAR_RECIBO();
      text("TxtTotal").setValue(tecleado);
      if (diferencia() < Decimal()) break;
    }
    if (!marco) return;
  }
}

}  // namespace teskal::duesview
