/*
 * Decides whether a captured text is a patient label and breaks it down in the session's barcode
 * record; the form version then reads the code back from that record.
 */
#include "common/documento/etiqueta_barras.h"

#include "common/records/lookup_records.h"
#include "common/validacion/valbarra.h"
#include "platform/forms/controls.h"

namespace teskal::common {

bool leerEtiqueta(std::string_view texto, bool lee) {
  auto& barras = linkageBarras();
  barras.barras = texto;
  if (!lee || barras.barras.sub(1, 1) != "°") {
    // Code, lot and expiry keep their earlier values here, so go by the returned value.
    barras.barras = "";  // no label: the read text is not kept
    return false;
  }
  barras.codigo = "";
  barras.lote = "";
  VALBARRAQUOV(barras.barras, barras.codigo, barras.lote, barras.vence);
  return true;
}

bool leerEtiqueta(forms::Form& f, bool lee) {
  if (!leerEtiqueta(f.text("TxtCod").text(), lee)) return false;
  f.text("TxtCod").setText(linkageBarras().codigo.trimmed());
  return true;
}

}  // namespace teskal::common
