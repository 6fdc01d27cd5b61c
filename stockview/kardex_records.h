#pragma once
// Records of the inventory query: the stock card to show, and the lot or
// serial row of a card row to edit.

#include <string_view>

#include "platform/records/records.h"

namespace teskal {

// The stock card to show: written by the inventory query, read by the card.
struct LK_KARDEX_T : records::Record<LK_KARDEX_T> {
  static constexpr std::string_view kName = "LK-KARDEX";
  records::Digits<4> bodega;
  records::Text<20> producto;
  records::Text<100> nombre;
  records::Digits<4> ano;  // names the year's movement tables
};
static_assert(records::widthOf<LK_KARDEX_T>() == 128);

// The lot row (or serial row) of a card row: id 0 when the row has none, and
// then the line it would belong to.
struct LK_CONSULTA_LOTE_T : records::Record<LK_CONSULTA_LOTE_T> {
  static constexpr std::string_view kName = "LK-CONSULTA-LOTE";
  records::Digits<4> ano;
  records::Digits<12> id;
  records::Digits<12> cab;
  records::Digits<12> det;
};
static_assert(records::widthOf<LK_CONSULTA_LOTE_T>() == 40);

struct LK_CONSULTA_SERIE_T : records::Record<LK_CONSULTA_SERIE_T> {
  static constexpr std::string_view kName = "LK-CONSULTA-SERIE";
  records::Digits<4> ano;
  records::Digits<12> id;
  records::Digits<12> cab;
  records::Digits<12> det;
};
static_assert(records::widthOf<LK_CONSULTA_SERIE_T>() == 40);

inline LK_KARDEX_T& lkKardex() { return records::bind<LK_KARDEX_T>(); }
inline LK_CONSULTA_LOTE_T& lkConsultaLote() { return records::bind<LK_CONSULTA_LOTE_T>(); }
inline LK_CONSULTA_SERIE_T& lkConsultaSerie() { return records::bind<LK_CONSULTA_SERIE_T>(); }

}  // namespace teskal
