#pragma once
// A third party captured by a document (a credit's debtor or co-debtor),
// written into mae_terceros with its link kind, inside the caller's
// transaction. A new one is inserted with its check digit and display name;
// a stored one keeps its id type and every column the capture does not hold,
// and takes the rest (an empty field empties the stored one).
#include <cstdint>
#include <string>

#include "platform/data/transaction.h"

namespace teskal::common {

struct TerceroCapturado {
  std::uint64_t nit = 0;
  std::string clase{};  // TER_CLASE_NIT, for a new one
  std::string nombre1{}, nombre2{}, apellido1{}, apellido2{};
  std::string dir{}, tel{}, tel2{}, pais{}, depto{}, muni{}, email{};
  std::string fecnac{};  // yyyy/mm/dd; blank or 0000/00/00: none
};

// Writes the third party and its link (tervinculo) of kind `vinculo`, 0 none.
void grabarTercero(data::Transaction& tx, const TerceroCapturado& t, unsigned vinculo,
                   const std::string& usuario);

}  // namespace teskal::common
