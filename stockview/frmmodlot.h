#pragma once
// FrmModLot, "Modifica Datos Lote de Producto": corrects, creates (id 0) or
// deletes the one lot row of a stock card row (LK-CONSULTA-LOTE); nothing
// else changes. The form closes after a save or delete whose statement ran.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/connection.h"
#include "platform/data/value.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"

namespace teskal::stockview {

class FrmModLot : public forms::Form {
 public:
  FrmModLot();

  void SALVAR_DATOS();
  void BORRAR_DATOS();

 private:
  void abrir();
  // The row written, changed or deleted by the kernel's operation.
  void escribirLote(bool borrar, const std::string& lote, const data::Value& fab,
                    const data::Value& ven, const Decimal& cantidad);

  data::Connection conexion_;
};

// A date box's text (its first 10 characters: yyyyMMdd, yyyy/MM/dd or
// yyyy-MM-dd) as "yyyy-mm-dd"; nothing when it is not a real date.
std::optional<std::string> fechaTecleada(std::string_view texto);
// A quantity box's text (thousands commas allowed) without sign, cut to four
// decimals; nothing when it is not a number.
std::optional<Decimal> cantidadTecleada(std::string_view texto);

// The edit forms' question title and refusal text.
inline constexpr const char* kTituloProceso = "Teskal - Valida proceso";
inline constexpr const char* kDatoInvalido = "Dato inválido: ";

// The edit forms' buttons at `top`: "Actualizar Tablas" saves once "Está
// seguro de realizar los cambios ?" is answered yes, "Eliminar registro"
// deletes once `preguntaBorrar` is; closing the form closes `conexion`.
void botonesEdicion(forms::Form& f, data::Connection& conexion, int top, const char* preguntaBorrar,
                    std::function<void()> salvar, std::function<void()> borrar);

// The statement of a save or a delete run, then the form closed; a database
// fault is shown and the form stays open.
void ejecutarEdicion(forms::Form& f, const std::function<void()>& ejecutar);

}  // namespace teskal::stockview
