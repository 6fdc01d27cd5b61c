/*
 * Switches a product form's inventory controls on or off by name, and works out the next product
 * code from the database. Both switches walk the same two lists, so a name added there is handled
 * in both directions.
 */
#include "masters/productos/producto_inventario.h"

#include "common/forms/db_error_message.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/controls.h"

namespace teskal::masters {

namespace {

constexpr const char* kControles[] = {"ChkSerie",  "ChkLote",     "LBL-CAN-MIN", "LBL-CAN-MAX",
                                      "LBL-COSTO", "TXT-CAN-MIN", "TXT-CAN-MAX", "TXT-COSTO"};
// The text boxes among kControles, which are also recoloured, and emptied on disabling.
constexpr const char* kCajas[] = {"TXT-CAN-MIN", "TXT-CAN-MAX", "TXT-COSTO"};

}  // namespace

void habilitarInventario(forms::Form& f) {
  for (const char* n : kControles) f.get<forms::Control>(n).setEnabled(true);
  for (const char* n : kCajas) f.text(n).setBackColor(f.text("TXT-COD").backColor());
}

void inhabilitarInventario(forms::Form& f, int fondo) {
  f.check("ChkSerie").setValue(0);
  // Clearing the lot box raises its click; the batch format stays as it was.
  auto* etiqueta = f.find("LBL-FORMALOTE");
  auto* formato = f.find("Cbo-FORMALOTE");
  // Read before ChkLote is cleared and put back after it; the null tests let a form lack either
  // control.
  const bool veEtiqueta = etiqueta && etiqueta->visible();
  const bool veFormato = formato && formato->visible();
  f.check("ChkLote").setValue(0);
  if (etiqueta) etiqueta->setVisible(veEtiqueta);
  if (formato) formato->setVisible(veFormato);
  for (const char* n : kControles) f.get<forms::Control>(n).setEnabled(false);
  for (const char* n : kCajas) {
    f.text(n).setBackColor(fondo);
    f.text(n).setText({});
  }
}

std::optional<std::string> siguienteCodigoProducto(data::Connection& conexion,
                                                   std::int64_t empresa) {
  try {
    // The cast compares codes as numbers; as text, "9" would rank above "10".
    data::Recordset rs(conexion,
                       "SELECT max(cast(art_codigo as decimal(30,0))) AS maximo FROM mae_productos "
                       "WHERE empresa = ?",
                       {empresa});
    // Without products, max still returns one row, holding NULL, so the first code is "1"; a
    // maximum of 41 gives "42".
    const std::int64_t maximo = rs.eof() || rs["maximo"].isNull() ? 0 : rs["maximo"].int64();
    return std::to_string(maximo + 1);
  } catch (const data::DbError& err) {
    common::reportDbError("Trae Máximo Código", err);
    return std::nullopt;
  }
}

}  // namespace teskal::masters
