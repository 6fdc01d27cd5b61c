/*
 * Replaces a product code in the company's master and in the lines of one year. revisar tests both
 * codes and answers with message boxes; cambiar reads the boxes anew, repeats the tests with
 * locking reads, renames the master row and then has a stored procedure change the lines. Both go
 * through codigoDigitado and existe, so they compare the same text.
 */
#include "erp/herramientas/frmcamprod.h"

#include "common/forms/db_error_message.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"

namespace teskal::erp {

using namespace forms;

FRMCAMPROD::FRMCAMPROD()
    : ReemplazoCodigo("FRMCAMPROD", "Cambio Código de Producto", "TXT-cod1", "TXT-COD2") {
  label("LABEL5").setCaption("Código a Reemplazar");
  label("LABEL6").setCaption("Código a colocar");
  text("TXT-cod1").setToolTip("Digite el código de producto que desea reemplazar");
  text("TXT-COD2").setToolTip("Digite el código que desea colocar a cambio");
}

namespace {

// A typed code as it is compared and stored: its first 20 characters without
// their trailing blanks (a leading blank stays).
std::string codigoDigitado(const std::string& texto) {
  std::string c = texto.substr(0, 20);
  // In "AB1  " the last non-blank is at 2, so 3 characters stay; for blanks alone npos + 1 wraps
  // to 0 and the result is empty.
  return c.substr(0, c.find_last_not_of(' ') + 1);
}

}  // namespace

// With bloquear the row stays locked only until the surrounding transaction ends, so that call
// needs one open.
bool FRMCAMPROD::existe(const std::string& cod, bool bloquear) {
  data::Recordset rs(
      conexion_,
      std::string("SELECT 1 FROM mae_productos WHERE empresa = ? AND art_codigo = ?") +
          (bloquear ? " FOR UPDATE" : ""),
      {empresa_, cod});
  return !rs.eof();
}

bool FRMCAMPROD::revisar(int) {
  const std::string viejo = codigoDigitado(text("TXT-cod1").text());
  const std::string nuevo = codigoDigitado(text("TXT-COD2").text());
  if (viejo.empty() || nuevo.empty()) {
    msgBox(kSinProductos, kTituloValidaDatos, mb::kCritical);
    return false;
  }
  try {
    if (!existe(viejo, false)) {
      msgBox("El producto " + viejo + " no existe", kTituloValidaDatos, mb::kCritical);
      return false;
    }
    // The same code typed in both boxes is refused here, since the old one was just found.
    if (existe(nuevo, false)) {
      msgBox(kProductoDestinoExiste, kTituloValidaDatos, mb::kCritical);
      return false;
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Valida Producto", e);
    return false;
  }
  return true;
}

// Checked again under lock: another session may have taken the code meanwhile.
Cambio FRMCAMPROD::cambiar(int ano) {
  const std::string viejo = codigoDigitado(text("TXT-cod1").text());
  const std::string nuevo = codigoDigitado(text("TXT-COD2").text());
  // paso_ is set ahead of each step, so after a failure it still names the one that was running.
  paso_ = "Cambio en Maestro";
  if (!existe(viejo, true)) throw CambioRechazado("El producto " + viejo + " no existe");
  if (existe(nuevo, true)) throw CambioRechazado(kProductoDestinoExiste);
  Cambio c;
  c.filas += conexion_.execute(
      "UPDATE mae_productos SET art_codigo = ? WHERE empresa = ? AND art_codigo = ?",
      {nuevo, empresa_, viejo});
  // The year's lines, by the kernel's operation, which checks the right again.
  paso_ = "Cambio en Detalle";
  {
    data::Recordset rs(conexion_, "CALL sp_kernel_cambiar_producto(?, ?, ?, ?)",
                       {empresa_, ano, viejo, nuevo});
    // Added to the master's count: 1 master row and 12 reported lines give 13.
    c.filas += static_cast<std::uint64_t>(rs["filas"].int64());
  }
  return c;
}

}  // namespace teskal::erp
