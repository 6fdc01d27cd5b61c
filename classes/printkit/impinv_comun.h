#pragma once
// What the inventory voucher prints share: the serials and lots of a
// voucher, read once and written under each of its lines.
#include <map>
#include <string>
#include <vector>

#include "classes/printkit/impven_comun.h"

namespace teskal::printkit::impinv {

// Serials ("|SERIE|" records, or a "zelquor" company's bare numbers) and
// "|LOTE|" records of the voucher `cabId`, by line id in their order.
struct Anexos {
  std::map<long long, std::vector<std::string>> series, lotes;
};
Anexos leerAnexos(data::Connection& conn, const std::string& anio, long long cabId, bool zelquor);

// The line's serials (for a "zelquor" company one "/" list wrapped by
// sp_wordwrap into "|LSERIES|" records), then its lots.
void escribirAnexos(impven::ArchivoVenta& kwd, data::Connection& conn, const Anexos& a,
                    long long detId, bool zelquor);

}  // namespace teskal::printkit::impinv
