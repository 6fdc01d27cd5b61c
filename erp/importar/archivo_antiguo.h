#pragma once
// The fixed-format text files the older system left in one folder
// (FAMILIAS.ASC, ARTICULO.ASC, TERCEROS.ASC...), its fixed folder of drive C
// (os::drivePath: the installation's folder for that drive): records at fixed positions
// counted in one-byte characters from 1, in code page 850, or Latin-1 when
// the installation's CODIFICACION-ARCHIVOS-ANTIGUOS says "LATIN1".
#include <string>
#include <vector>

#include "erp/importar/importar_marco.h"

namespace teskal::erp::importar {

inline constexpr const char* kCarpetaAntigua = "C:\\KORMADEX\\TRAMVEX\\DATAS\\";

struct Registro {
  int linea = 0;      // from 1
  std::string bytes;  // as read, end of line taken off
  // The field at positions `desde` (from 1) for `largo` bytes, decoded to
  // UTF-8, trailing blanks dropped.
  std::string campo(std::size_t desde, std::size_t largo) const;
  // The whole field, trailing blanks included, for a text that is no code;
  // only blanks beyond the `columna` characters its column holds are left
  // out (anything else there is the server's to refuse).
  std::string campoEntero(std::size_t desde, std::size_t largo, std::size_t columna) const;
  char letra(std::size_t pos) const { return pos <= bytes.size() ? bytes[pos - 1] : ' '; }
  // Every character read by its low four bits (a blank is 0), the last
  // `decimales` of them the decimals.
  Decimal cifras(std::size_t desde, std::size_t largo, int decimales) const;
};

// The records of `nombre` in the fixed folder. A missing or unreadable file
// is told and answers false; an empty line is no record, and a line shorter
// than `largo` is filled out with blanks.
bool leerArchivo(const char* nombre, std::size_t largo, std::vector<Registro>& registros);

// A text of the older system as UTF-8.
std::string decodificarAntiguo(const std::string& bytes);

}  // namespace teskal::erp::importar
