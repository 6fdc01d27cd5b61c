#pragma once
// The grouping dialog's file (ARCHIVO-GRUREM): one 207-byte record per
// consolidated line, keyed by its row number (bytes 1-11), written by
// FRMFACSUMAREM and read by the invoice or the delivery note that called it.
// All numbers are magnitudes, amounts with two implied decimals.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/documento/linea_previa.h"
#include "common/validacion/validacion.h"
#include "platform/os/record_codec.h"
#include "platform/os/record_file.h"
#include "platform/records/records.h"

namespace teskal::sales {

struct REG_GRUREM_T : records::Record<REG_GRUREM_T> {
  static constexpr std::string_view kName = "REG-GRUREM";
  records::Digits<11> linea;  // the consolidated line's row of TABMOV1, from 1
  records::Text<11> libre0;   // reserved: zero bytes
  records::Text<20> producto;
  records::UNum<16, 4> cantidad;
  records::Digits<4> bodega;  // the last four digits of the line's warehouse
  records::Text<80> libre1;   // reserved: zero bytes
  records::Digits<14> costo;  // unit cost
  records::Digits<14> total;  // total cost
  records::Digits<14> valor;  // unit value (sale price)
  records::Digits<14> valorTotal;
  records::Digits<4> ano;
  records::Text<5> proyecto;
};
static_assert(records::widthOf<REG_GRUREM_T>() == 207);
inline constexpr os::KeyedLayout kArchivoGrurem{records::widthOf<REG_GRUREM_T>(), 0, 11};

// The reserved fields as zero bytes.
inline void reservadosEnCero(REG_GRUREM_T& r) {
  std::fill_n(r.libre0.c, 11, U'\0');
  std::fill_n(r.libre1.c, 80, U'\0');
}

// The file's records in key order as the invoice's prior lines (the row as
// the line id, no document or lot); false when it cannot be read.
inline bool leerGrurem(const std::string& ruta, std::vector<REG_LINEA_PREVIA_T>& lineas) {
  os::KeyedFile f(ruta, kArchivoGrurem);
  if (!f.open(os::OpenMode::Input).ok()) return false;
  std::string bytes;
  while (f.readNext(bytes) == "00") {
    REG_GRUREM_T g;
    os::decodeRecord(bytes, g);
    REG_LINEA_PREVIA_T r;
    r.detId = g.linea.value();
    r.producto = g.producto.str();
    r.cantidad = g.cantidad.value();
    r.bodega = g.bodega.value();
    r.costo = g.costo;
    r.total = g.total;
    r.precio = common::impliedValue(g.valor, 2);
    r.ano = g.ano.value();
    r.proyecto = g.proyecto.str();
    lineas.push_back(r);
  }
  f.close();
  return true;
}

}  // namespace teskal::sales
