// The price-list dialog of the purchase capture.
#include "stock/compras/frmlistaprecios.h"

#include <string>
#include <vector>

#include "common/documento/lista_precios.h"
#include "common/forms/db_error_message.h"
#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"

namespace teskal::stock {

using namespace forms;

namespace {

// Shows a product's six sale prices in an editable grid and saves the changed ones when the dialog
// closes. The shared record lkListaPreciosInv brings in the product code, so the caller fills it
// before opening, and takes back the chosen row and its price. Opening loads the grid and keeps a
// copy of the prices; closing compares the two before the connection is released.
constexpr const char* kTitulo = "Teskal - Lista de Precios";
// The price columns take 12 integer digits.
const Decimal kTope = Decimal::fromString("1000000000000");

}  // namespace

FRMLISTAPRECIOS::FRMLISTAPRECIOS() : Form("FrmListaPrecios") {
  setCaption("Lista de Precios Producto");
  setSize(300, 260);
  setResizable(false);
  common::lista_precios::controles(*this, "#,###");
  grid("VsFlexlp").setEditable(true);

  on(Event::Opened, &FRMLISTAPRECIOS::abrir);
  on(Event::QueryClose, &FRMLISTAPRECIOS::cerrar);
  on(Event::Closed, [this] { conexion_.close(); });
  on("VsFlexlp", Event::BeforeEdit, [](EventArgs& e) { e.cancel = e.col != 2; });
  on("VsFlexlp", Event::ValidateEdit, &FRMLISTAPRECIOS::validarPrecio);
  // Moving between rows is what updates the caller's record; editing a price without leaving its
  // row does not.
  on("VsFlexlp", Event::RowColChange, [this] { reportar(grid("VsFlexlp").row()); });
  on("VsFlexlp", Event::DblClick, [this] { close(); });
}

void FRMLISTAPRECIOS::abrir() {
  auto& lp = lkListaPreciosInv();
  label("TxtCodProd").setCaption(lp.producto.trimmed());
  Grid& g = grid("VsFlexlp");
  try {
    conexion_.open(conexionAdo().texto.trimmed());
    // A product without a row leaves the copy at zeros, matching the empty grid, so closing it
    // untouched writes nothing.
    if (const auto precios = common::lista_precios::leer(conexion_, lp.producto.trimmed())) {
      cargados_ = *precios;
      for (int n = 1; n <= 6; ++n) g.setValue(n, 2, cargados_[n - 1]);
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Lista de Precios", e);
    close();
    return;
  }
  reportar(1);
}

// Rows outside 1 to 6, such as the header, leave the last report standing. The price goes out in
// cents: 1234.56 is reported as 123456.
void FRMLISTAPRECIOS::reportar(int fila) {
  if (fila < 1 || fila > 6) return;
  auto& lp = lkListaPreciosInv();
  lp.lista = static_cast<unsigned>(fila);
  lp.precio = grid("VsFlexlp").value(fila, 2).abs().truncate(2).mul(Decimal(100), 2);
}

// A price is read as a number, a text that is none as 0, and a negative one
// as its magnitude. Over 12 integer digits it is refused: the update gives
// each price in at most 12, so a longer one would be stored as another.
void FRMLISTAPRECIOS::validarPrecio(EventArgs& e) {
  // Separators go before parsing, so "15,000" becomes 15000.00, and "-80.129" becomes 80.12
  // because decimals are cut, not rounded.
  Grid& g = grid("VsFlexlp");
  std::string texto = g.editText();
  std::erase(texto, ',');
  std::erase(texto, '$');
  std::erase(texto, ' ');
  const Decimal precio = Decimal::parse(texto).value_or(Decimal(0)).abs();
  if (precio >= kTope) {
    msgBox("Digite un precio válido, de hasta 12 enteros y 2 decimales", kTitulo, mb::kCritical);
    e.cancel = true;
    return;
  }
  g.setEditText(precio.truncate(2).toString(2));
}

void FRMLISTAPRECIOS::cerrar(EventArgs& e) {
  if (!conexion_.isOpen()) return;
  try {
    grabar();
  } catch (const data::DbError& err) {
    common::reportDbError("Graba Precios", err);
    // Cancelling keeps the dialog open with the typed prices, and the next close tries them again.
    e.cancel = true;
  }
}

void FRMLISTAPRECIOS::grabar() {
  Grid& g = grid("VsFlexlp");
  std::string sets;
  std::vector<data::Value> valores;
  for (int n = 1; n <= 6; ++n) {
    const Decimal precio = g.value(n, 2).abs().truncate(2);
    // Skipping unchanged prices preserves what another user has meanwhile saved in those columns.
    if (precio == cargados_[n - 1]) continue;
    sets += std::string(sets.empty() ? "" : ", ") + "art_pre_vta" + std::to_string(n) + " = ?";
    valores.emplace_back(precio.toString(2));
  }
  if (sets.empty()) return;
  // Company and product are bound last, matching the order of the placeholders in the WHERE
  // clause.
  valores.emplace_back(linkageEmpresa().codigo.value());
  valores.emplace_back(lkListaPreciosInv().producto.trimmed());
  conexion_.execute("UPDATE mae_productos SET " + sets + " WHERE empresa = ? AND art_codigo = ?",
                    valores);
  // Refreshed only once the update has succeeded; a failure leaves the old copy, so the same
  // columns still count as changed.
  for (int n = 1; n <= 6; ++n) cargados_[n - 1] = g.value(n, 2).abs().truncate(2);
}

}  // namespace teskal::stock
