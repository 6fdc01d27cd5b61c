#pragma once
// What the cash receipt and the deposit do alike with their capture and their
// print.
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::treasury {

// The capture header `captura` of the form's TxtTmpId removed with its lines
// (tmp_detalle's key cascades) and the box set to 0; nothing without one or
// without a connection; a database fault shown.
void eliminarTemporal(forms::Form& f, data::Connection& conexion, long long captura);

// A saved voucher printed in the cash receipt's layout.
void imprimirRecibo(long long idComprobante, const std::string& tipo, const std::string& numero,
                    int fecha);

}  // namespace teskal::treasury
