#include "common/documento/etiqueta_barras.h"

#include "common/records/lookup_records.h"
#include "common/validacion/valbarra.h"
#include "platform/forms/controls.h"

namespace teskal::common {

bool leerEtiqueta(forms::Form& f, bool lee) {
  auto& barras = linkageBarras();
  barras.barras = f.text("TxtCod").text();
  if (!lee || barras.barras.sub(1, 1) != "°") return false;
  barras.codigo = "";
  barras.lote = "";
  VALBARRAQUOV(barras.barras, barras.codigo, barras.lote, barras.vence);
  f.text("TxtCod").setText(barras.codigo.trimmed());
  return true;
}

}  // namespace teskal::common
