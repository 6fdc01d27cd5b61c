/*
 * Lays out list entries as text in fixed columns and cuts values back out of them. Each layout
 * function chains Armado::poner calls from left to right and ends with str, which drops the
 * trailing blanks. campo reverses this for fixed columns and idPresupuesto for budgets, whose
 * columns move with the length of the id. A column changed in a layout must change wherever campo
 * reads that entry.
 */
#include "reporting/entradas_lista.h"

#include <algorithm>
#include <string>

#include "platform/records/utf8.h"

namespace teskal::reporting::entrada {
namespace {

// An entry built by placing its values in fixed columns, left to right;
// widths count characters, not bytes.
class Armado {
 public:
  Armado() { texto_.reserve(176); }
  Armado& poner(std::size_t desde, std::size_t largo, std::string_view valor) {
    // Fills the gap up to the column with blanks. Text is only ever appended, so a column left of
    // what is already written would not be reached.
    if (desde - 1 > caracteres_) texto_.append(desde - 1 - caracteres_, ' ');
    std::size_t n = 0, i = 0;
    // Only bytes that start a character are counted, and the loop stops at the start of the one
    // too many, so no character is split: "Año" in 2 columns keeps "Añ", three bytes. n has then
    // gone one past largo, hence the correction below.
    for (; i < valor.size(); ++i)
      if ((static_cast<unsigned char>(valor[i]) & 0xC0) != 0x80 && n++ == largo) break;
    if (n > largo) n = largo;
    texto_.append(valor.data(), i);
    texto_.append(largo - n, ' ');
    caracteres_ = desde - 1 + largo;
    return *this;
  }
  std::string str() {
    // For a text of blanks the search gives npos, and npos + 1 is 0, so everything is erased.
    texto_.erase(texto_.find_last_not_of(' ') + 1);
    return std::move(texto_);
  }

 private:
  std::string texto_;
  std::size_t caracteres_ = 0;
};

// In 4 digits, 7 gives "0007" and 12345 gives "2345".
std::string digitos(std::uint64_t n, std::size_t ancho) {
  std::string s = std::to_string(n);
  if (s.size() > ancho) s = s.substr(s.size() - ancho);  // higher digits dropped
  return std::string(ancho - s.size(), '0') + s;
}

}  // namespace

std::string codigoNombre(std::string_view cod, std::string_view nom) {
  return Armado().poner(1, 5, cod).poner(6, 3, " - ").poner(9, 100, nom).str();
}
std::string nombreCodigo(std::string_view nom, std::string_view cod) {
  return Armado().poner(1, 100, nom).poner(101, 20, cod).str();
}
std::string clasificacion(std::string_view cod, std::string_view nom) {
  return Armado().poner(1, 20, cod).poner(21, 3, " - ").poner(24, 100, nom).str();
}
std::string productoPorNombre(std::string_view nom, std::string_view cod) {
  return Armado().poner(1, 100, nom).poner(101, 3, " - ").poner(104, 20, cod).str();
}
std::string bodega(std::uint64_t cod, std::string_view nom) {
  return Armado().poner(1, 4, digitos(cod, 4)).poner(5, 3, " - ").poner(8, 100, nom).str();
}
std::string vendedor(std::string_view nom, std::uint64_t nit) {
  return Armado().poner(1, 100, nom).poner(101, 18, digitos(nit, 18)).str();
}
std::string cuenta(std::string_view nom, std::string_view cod, std::string_view desc) {
  return Armado()
      .poner(1, 100, nom)
      .poner(101, 3, " - ")
      .poner(104, 20, cod)
      .poner(124, 3, " - ")
      .poner(127, 20, desc)
      .str();
}
std::string presupuesto(std::uint64_t id, std::string_view nom) {
  Armado a;
  // Four digits with leading zeros; a longer id is written whole, as cutting
  // it would name another budget.
  std::string cifra = std::to_string(id);
  // An id of 12 puts the name in column 8, one of 12345 in column 9.
  if (cifra.size() < 4) cifra.insert(0, 4 - cifra.size(), '0');
  return a.poner(1, cifra.size(), cifra)
      .poner(cifra.size() + 1, 3, " - ")
      .poner(cifra.size() + 4, 100, nom)
      .str();
}
std::string formatoTributario(std::string_view etiqueta, std::string_view nombre, std::uint64_t id,
                              std::string_view formato, std::string_view version) {
  return Armado()
      .poner(1, 20, etiqueta)
      .poner(21, 100, nombre)
      .poner(130, 11, digitos(id, 11))
      .poner(145, 20, formato)
      .poner(170, 5, version)
      .str();
}

std::string campo(std::string_view e, std::size_t desde, std::size_t largo) {
  std::u32string t = records::decodeUtf8(e);
  // Widening first keeps substr from throwing when the entry ends before desde, as entries without
  // trailing blanks often do.
  t.resize(std::max(t.size(), desde - 1 + largo), U' ');
  std::u32string v = t.substr(desde - 1, largo);
  while (!v.empty() && v.back() == U' ') v.pop_back();
  return records::encodeUtf8(v.data(), v.size());
}

std::uint64_t idPresupuesto(std::string_view e) {
  std::uint64_t id = 0;
  for (char c : e) {
    // Stops at the blank before the dash, so "0012 - Obras" gives 12 whatever the number of
    // digits.
    if (c < '0' || c > '9') break;
    id = id * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return id;
}

}  // namespace teskal::reporting::entrada
