#pragma once
// Records of the manufacturing forms that other libraries fill: the order
// line whose production information is shown, and the picture file the
// photo viewer shows.

#include <string_view>

#include "platform/records/records.h"

namespace teskal {

// The customer-order line whose production information FRMVERPED shows:
// the year of its tables, the order's header id and the line's id.
struct LINKAGE_VER_PEDIDO_T : records::Record<LINKAGE_VER_PEDIDO_T> {
  static constexpr std::string_view kName = "LINKAGE-VER-PEDIDO";
  records::Digits<4> ano;
  records::Digits<11> cabId;
  records::Digits<11> detId;
};
static_assert(records::widthOf<LINKAGE_VER_PEDIDO_T>() == 26);

// The picture file the photo viewer FRMFOTO shows.
struct LINKAGE_FOTO_T : records::Record<LINKAGE_FOTO_T> {
  static constexpr std::string_view kName = "LINKAGE-FOTO";
  records::Text<256> ruta;
};
static_assert(records::widthOf<LINKAGE_FOTO_T>() == 256);

inline LINKAGE_VER_PEDIDO_T& linkageVerPedido() { return records::bind<LINKAGE_VER_PEDIDO_T>(); }
inline LINKAGE_FOTO_T& linkageFoto() { return records::bind<LINKAGE_FOTO_T>(); }

}  // namespace teskal
