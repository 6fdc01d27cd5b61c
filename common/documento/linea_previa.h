#pragma once
// The prior-document line file: one 218-byte record per line chosen in a
// prior-document dialog, written by the dialog and read by the capture that
// loads the lines. Keyed by the line id (bytes 12-22); the returned notes'
// dialog, which hands each lot row of a line as its own record, keys it by
// the document, line and lot ids (bytes 1-33).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/record_codec.h"
#include "platform/os/record_file.h"
#include "platform/records/records.h"

namespace teskal {

struct REG_LINEA_PREVIA_T : records::Record<REG_LINEA_PREVIA_T> {
  static constexpr std::string_view kName = "REG-LINEA-PREVIA";
  records::Digits<11> cabId;
  records::Digits<11> detId;  // the grouping dialog: the consolidated line's row
  records::Digits<11> lotId;  // 0 without lot row
  records::Text<20> producto;
  records::UNum<16, 4> cantidad;  // to invoice: a magnitude, unsigned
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

// The file by line, as the dialogs write it.
inline constexpr os::KeyedLayout kArchivoLineaPrevia{records::widthOf<REG_LINEA_PREVIA_T>(), 11,
                                                     11};
// The file by lot row, as the returned notes' dialog writes it.
inline constexpr os::KeyedLayout kArchivoLineaPreviaLotes{records::widthOf<REG_LINEA_PREVIA_T>(), 0,
                                                          33};

// The records of the file at `ruta` in key order, in whichever of the two
// layouts wrote it; false when it cannot be read.
inline bool leerLineasPrevias(const std::string& ruta, std::vector<REG_LINEA_PREVIA_T>& lineas) {
  for (const os::KeyedLayout& formato : {kArchivoLineaPrevia, kArchivoLineaPreviaLotes}) {
    os::KeyedFile f(ruta, formato);
    if (!f.open(os::OpenMode::Input).ok()) continue;
    std::string bytes;
    while (f.readNext(bytes) == "00") {
      REG_LINEA_PREVIA_T r;
      os::decodeRecord(bytes, r);
      lineas.push_back(r);
    }
    f.close();
    return true;
  }
  return false;
}

}  // namespace teskal
