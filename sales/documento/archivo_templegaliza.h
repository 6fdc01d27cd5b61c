#pragma once
// The transfer file the delivery note reads and the dialogs that move,
// group or legalise earlier lines into it write (FRMLEGALIZA among them).
#include <cstddef>
#include <string_view>

#include "platform/os/record_file.h"
#include "platform/records/records.h"

namespace teskal::sales {

// A record of the transfer file the line-moving and grouping dialogs write
// for the note: keyed by bytes 1-22, the saved line's det_id and its lot row
// (moving; one record per lot row) or the consolidated row (grouping).
// Fields one writer leaves unset are zeros.
struct REG_TEMPLEGALIZA_T : records::Record<REG_TEMPLEGALIZA_T> {
  static constexpr std::string_view kName = "REG-TEMPLEGALIZA";
  records::Digits<11> llave;
  records::Text<11> lote;  // the moved line's lot_id, digits; blank or 0 without one
  records::Text<20> producto;
  records::Digits<16> cantidad;  // 4 decimals
  records::Digits<4> bodega;
  records::Text<80> libre1;
  records::Digits<14> costo;       // 2 decimals
  records::Digits<14> total;       // 2 decimals
  records::Digits<14> valor;       // unit sale value, 2 decimals
  records::Digits<14> valorTotal;  // the line's sale value, 2 decimals (grouped orders)
  records::Digits<4> ano;
  records::Text<5> codigo;
  records::Text<11> libre3;
};
static_assert(records::widthOf<REG_TEMPLEGALIZA_T>() == 218);
inline constexpr std::size_t kLlaveTemplegaliza = 22;
// The file as the delivery notes' dialogs write it and the note reads it.
inline constexpr os::KeyedLayout kArchivoTemplegaliza{records::widthOf<REG_TEMPLEGALIZA_T>(), 0,
                                                      kLlaveTemplegaliza};

}  // namespace teskal::sales
