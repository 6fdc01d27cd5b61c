/*
 * Builds three small modal-style dialogs that trade values with their caller through shared
 * records rather than through parameters or return values. Each constructor lays out the controls
 * and wires the events, but the record is read only when the window opens, so the caller must fill
 * it before then. The weight and discount dialogs write their record back when the accept button
 * is clicked, then close. The cash calculator only reads the amount due; its partial amounts live
 * in its grid, and the sum and the change are worked out again from the grid after each addition
 * or removal.
 */
#include "sales/documento/dialogos_captura.h"

#include "common/validacion/validacion.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "sales/documento/documento_venta_records.h"

namespace teskal::sales {

using namespace forms;

namespace {

// Cuts to two decimals before formatting, so the text never rounds up: 1234.567 gives $1,234.56.
std::string moneda(const Decimal& v) {
  std::string texto("$");
  texto += formatCell(v.truncate(2).toString(2), "#,##0.00");
  return texto;
}

}  // namespace

// --- FRMCAMBIO: partial amounts received, their sum and the change.

FRMCAMBIO::FRMCAMBIO() : Form("FRMCAMBIO") {
  setCaption("Calculadora efectivo recibido");
  setSize(420, 330);
  setResizable(false);
  add<Label>("CmStatic1", {10, 8, 400, 20}).setCaption("CALCULADORA DE EFECTIVO RECIBIDO");
  add<Frame>("CmShape13", {10, 32, 400, 90});
  const struct {
    const char* titulo;
    const char* valor;
    const char* texto;
    int y;
  } filas[] = {{"efe11", "efe21", "Efectivo por recibir", 40},
               {"efe12", "efe22", "Efectivo Recibido", 66},
               {"efe13", "efe23", "Cambio", 92}};
  for (const auto& f : filas) {
    add<Label>(f.titulo, {20, f.y, 180, 20}).setCaption(f.texto);
    auto& v = add<Label>(f.valor, {210, f.y, 190, 20});
    v.setCaption("$0.00");
    v.setAlignment(Align::Right);
  }
  add<Frame>("CmShape14", {10, 128, 400, 40});
  auto& valor = add<TextBox>("txtvalor", {210, 136, 190, 22});
  valor.setNumeric("$$$,$$$,$$9.99");
  valor.setToolTip("Digite el valor parcial recibido, adicione a la lista con la tecla más (+)");
  valor.setText("0");
  add<Frame>("CmShape15", {10, 174, 400, 146});
  add<Label>("efe24", {20, 180, 100, 18}).setCaption("Parciales");
  auto& tab = add<Grid>("tabef", {20, 200, 380, 112});
  tab.setToolTip("Elimine registros con la tecla <Suprimir>");
  tab.setCols(1);
  tab.setRows(1);
  tab.setFixedRows(1);
  tab.setHeader(0, "Efectivo recibido");
  tab.setColFormat(0, "#,###.##");
  tab.setColWidth(0, 5000);

  // Shrinking the grid to its header row drops partial amounts left from an earlier opening, which
  // would otherwise count in the next sum.
  on(Event::Opened, [this] {
    grid("tabef").setRows(1);
    grid("tabef").setCols(1);
    label("efe21").setCaption(moneda(common::impliedValue(lkEfectivo().valor, 2)));
  });
  on("txtvalor", Event::Return, &FRMCAMBIO::agregar);
  on("tabef", Event::KeyUp, [this](EventArgs& a) {
    auto& g = grid("tabef");
    // Row 0 is the header and must stay; the upper bound covers a current row that no longer
    // exists.
    if (a.keyCode != vk::kDelete || g.row() < 1 || g.row() >= g.rows()) return;
    g.removeRow(g.row());
    TOTALIZAR_FORMULARIO();
  });
}

// An amount of zero or less is ignored and stays in the box.
void FRMCAMBIO::agregar() {
  // The cut comes before the test, so 0.004 counts as zero and adds no row.
  const Decimal valor = text("txtvalor").value().truncate(2);
  if (valor <= Decimal()) return;
  auto& g = grid("tabef");
  // The old row count is the index of the row about to be added, since rows count from 0 with the
  // header included.
  const int r = g.rows();
  g.setRows(r + 1);
  g.setValue(r, 0, valor);
  text("txtvalor").setText("0");
  TOTALIZAR_FORMULARIO();
}

// Sums the grid afresh instead of keeping a running total, so additions and deletions need no
// bookkeeping of their own.
void FRMCAMBIO::TOTALIZAR_FORMULARIO() {
  const auto& g = grid("tabef");
  Decimal recibido;
  for (int r = 1; r < g.rows(); ++r) recibido += g.value(r, 0).truncate(2);
  // The amount due carries two implied decimals: 5000000 is 50,000.00. With 20,000 and 40,000
  // received the change is 10,000; with 20,000 alone the difference is -30,000 and the change
  // shows as $0.00.
  const Decimal cambio = recibido - common::impliedValue(lkEfectivo().valor, 2);
  label("efe22").setCaption(moneda(recibido.abs()));
  label("efe23").setCaption(moneda(cambio > Decimal() ? cambio : Decimal()));
}

// --- FrmPidePeso

FRMPIDEPESO::FRMPIDEPESO() : Form("FrmPidePeso") {
  setCaption("Peso final del producto");
  setSize(320, 120);
  setResizable(false);
  add<Frame>("CmShape1", {8, 8, 304, 60});
  add<Label>("LblPeso", {18, 28, 120, 18}).setCaption("Peso del Producto");
  auto& peso = add<TextBox>("TxtPeso", {140, 26, 160, 22});
  peso.setNumeric("ZZZ,ZZZ,ZZ9.9999");
  peso.setToolTip("Digite el peso del producto (Según peso de referencia)");
  add<CommandButton>("CMD-ACEPTAR", {212, 78, 100, 28}).setCaption("&Aceptar");
  on(Event::Opened, [this] { text("TxtPeso").setValue(lkPesoProducto().peso.value()); });
  on("CMD-ACEPTAR", Event::Click, [this] {
    // Stored without sign and cut, not rounded, to the four decimals of the box: -2.34567 becomes
    // 2.3456.
    lkPesoProducto().peso = text("TxtPeso").value().abs().truncate(4);
    close();
  });
}

// --- FrmDescuentoFac

FRMDESCUENTOFAC::FRMDESCUENTOFAC() : Form("FrmDescuentoFac") {
  setCaption("Descuento aplicado a total factura");
  setSize(340, 150);
  setResizable(false);
  add<Frame>("CmShape1", {8, 8, 324, 90});
  add<Label>("LblClave1", {18, 24, 150, 18}).setCaption("Porcentaje Descuento");
  add<TextBox>("TxtPorDesc", {180, 22, 80, 22}).setNumeric("z9.99");
  add<Label>("LblClave2", {18, 56, 150, 18}).setCaption("Valor Descuento");
  add<TextBox>("TxtValDesc", {180, 54, 140, 22}).setNumeric("$$$,$$$,$$$,$$9");
  add<Label>("LblClave3", {18, 80, 300, 16});
  add<CommandButton>("CMD-ACEPTAR", {232, 108, 100, 28}).setCaption("&Aceptar");
  on(Event::Opened, [this] {
    const auto& d = lkDescuentoFactura();
    text("TxtPorDesc").setValue(common::impliedValue(d.porcentaje, 2));
    text("TxtValDesc").setValue(d.valor.value().abs());
  });
  on("CMD-ACEPTAR", Event::Click, &FRMDESCUENTOFAC::SALVAR_DATOS);
}

// The percentage and the value both kept without sign; the low-order
// digits when wider than the record.
void FRMDESCUENTOFAC::SALVAR_DATOS() {
  auto& d = lkDescuentoFactura();
  // Stored with two implied decimals, the scale the opening handler reads back: 12.5 is kept as
  // 1250. Percentage and value are saved independently; neither is worked out from the other here.
  common::detail::setImplied(d.porcentaje, text("TxtPorDesc").value(), 2);
  d.valor = text("TxtValDesc").value().abs().truncate(2);
  close();
}

}  // namespace teskal::sales
