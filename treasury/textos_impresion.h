#pragma once
// What treasury's vouchers say when printing one fails. An error that is not
// the database's is left to the form, as every treasury action leaves it.
#include "common/report/imprimir_documento.h"

namespace teskal::treasury {

inline constexpr common::TextosImpresion kTextosImpresion{
    .titulo = "Teskal - Impresión de Documentos",
    .fallo = {},
    .sinClase = common::kSinComponenteImpresion,
    .sinArchivo = "No se generó el archivo del comprobante para imprimir"};

// The cash receipt's and the disbursement's: a print that gave no data file
// starts the report program all the same.
inline constexpr common::TextosImpresion kTextosImpresionSinControl{
    .titulo = "Teskal - Impresión de Documentos",
    .fallo = {},
    .sinClase = common::kSinComponenteImpresion,
    .programaSinArchivo = true};

}  // namespace teskal::treasury
