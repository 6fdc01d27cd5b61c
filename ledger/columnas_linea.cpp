/*
 * Places four blocks of columns side by side in a grid, two fixed here and two given by the
 * caller, each starting where the one before ended.
 */
#include "ledger/columnas_linea.h"

namespace teskal::ledger {

using forms::Align;
using forms::GridColumn;

namespace {

constexpr GridColumn kCuentaLinea[] = {
    {"Fila", 495, "", false, Align::Right},
    {"Cuenta", 1500, "", false, Align::Left},
    {"Tercero", 1500, "", false, Align::Right},
};
constexpr GridColumn kCentrosLinea[] = {
    {"Suc.", 600, "", false, Align::Left},
    {"Cen.C.", 600, "", false, Align::Left},
    {"Proy.", 600, "", false, Align::Left},
    {"Doc Ctr", 600, "", false, Align::Left},
};

}  // namespace

void columnasLinea(forms::Grid& g, std::span<const GridColumn> entre,
                   std::span<const GridColumn> resto) {
  int col = 0;
  for (std::span<const GridColumn> parte : {std::span<const GridColumn>(kCuentaLinea), entre,
                                            std::span<const GridColumn>(kCentrosLinea), resto}) {
    forms::setColumns(g, parte, col);
    // With two columns in `entre` the blocks start at 0, 3, 5 and 9; an empty span moves nothing.
    col += static_cast<int>(parte.size());
  }
}

}  // namespace teskal::ledger
