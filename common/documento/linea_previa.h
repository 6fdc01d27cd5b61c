#pragma once
// The prior-document line file: one 218-byte record per line (or lot row)
// chosen in a prior-document dialog, written by the dialog and read by the
// invoice capture that loads the lines. Keyed by the document, line and lot
// ids (bytes 1-33), so two lot rows of one line are two records.
#include <cstddef>
#include <string_view>

#include "platform/os/record_file.h"
#include "platform/records/records.h"

namespace teskal {

struct REG_LINEA_PREVIA_T : records::Record<REG_LINEA_PREVIA_T> {
  static constexpr std::string_view kName = "REG-LINEA-PREVIA";
  records::Digits<11> cabId;
  records::Digits<11> detId;  // the grouping dialog: the consolidated line's row
  records::Digits<11> lotId;  // 0 without lot row
  records::Text<20> producto;
  records::Num<16, 4> cantidad;  // to invoice
  records::Digits<4> bodega;
  records::Text<80> libre1;
  records::Digits<14> costo;  // 2 decimals
  records::Digits<14> total;  // 2 decimals
  records::Num<14, 2> precio;
  records::Text<14> libre2;
  records::Digits<4> ano;
  records::Text<5> proyecto;
};
static_assert(records::widthOf<REG_LINEA_PREVIA_T>() == 218);

inline constexpr std::size_t kLlaveLineaPrevia = 33;
// The file as every dialog writes it and every capture reads it.
inline constexpr os::KeyedLayout kArchivoLineaPrevia{records::widthOf<REG_LINEA_PREVIA_T>(), 0,
                                                     kLlaveLineaPrevia};

}  // namespace teskal
