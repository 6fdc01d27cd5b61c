#pragma once
// The one writer of a third party's main row (mae_terceros) and its links
// (tervinculo), inside the caller's transaction: the third-party form and
// the documents that capture a person (a credit's debtor and co-debtors)
// write through it. The row is locked first; a new one is inserted with its
// check digit (computed unless the caller gives it) and creation stamp, a
// stored one updated in the columns the caller writes (the table's triggers
// stamp a change only where the statement names a change column).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/transaction.h"
#include "platform/data/value.h"

namespace teskal::common {

// Column names are the caller's own constants, never typed text.
using ColumnasTercero = std::vector<std::pair<std::string, data::Value>>;

struct FilaTercero {
  std::uint64_t nit = 0;
  ColumnasTercero columnas{};  // written when new and when stored
  ColumnasTercero alCrear{};   // written only when new (a stored one keeps them)
  std::string nombre{};        // TER_NOMBRE, the display name the lists read
  bool conNombre = true;       // false: TER_NOMBRE is not written
};

struct VinculosTercero {
  std::vector<std::uint64_t> ids{};
  bool reemplazar = false;  // the stored links are replaced by these; else these are added
};

// Writes the row and its links; true when the third party is new.
bool grabarTercero(data::Transaction& tx, const FilaTercero& fila, const VinculosTercero& vinculos);

// A third party captured by a document, with its names, address and birth
// date, each text without its trailing blanks. A new one also gets its check
// digit and display name; a stored one keeps its id type and every column the
// capture does not hold (display name and check digit included), and takes the
// rest (an empty field empties the stored one).
struct TerceroCapturado {
  std::uint64_t nit = 0;
  std::string clase{};  // TER_CLASE_NIT, for a new one
  std::string nombre1{}, nombre2{}, apellido1{}, apellido2{};
  std::string dir{}, tel{}, tel2{}, pais{}, depto{}, muni{}, email{};
  std::string fecnac{};  // yyyy/mm/dd; blank or 0000/00/00: none
};

// Writes the captured third party and adds its link of kind `vinculo`, 0 none.
void grabarTercero(data::Transaction& tx, const TerceroCapturado& t, unsigned vinculo);

}  // namespace teskal::common
