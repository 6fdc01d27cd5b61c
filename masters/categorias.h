#pragma once
// The categories of the masters browser, in one table: the button that
// chooses each, its rights option, the record form that opens its records,
// how a grid row gives the record's code, and how the record is deleted.
#include <optional>
#include <span>
#include <string_view>

#include "common/maestro/borrar_maestro.h"

namespace teskal::masters {

// How a grid row gives the record's code.
enum class CodigoFila {
  Texto,   // the text of column 0, its first 20 characters
  Numero,  // the number of column 0, as 9 digits
  Nit,     // the number of column 1, edited with thousands commas
};

struct Categoria {
  std::string_view codigo;      // CATEGORIA-ACTUAL, case-sensitive ("P " and "p " differ)
  std::string_view boton;       // the button that chooses it
  std::string_view opcion;      // rights option; empty: none asked
  std::string_view formulario;  // record form
  std::string_view libreria;    // empty: this library
  CodigoFila editar;
  bool tecleado;  // opened by a typed code
  std::optional<common::Maestro> borrar;
  CodigoFila borrarFila;
  int anchoClave;  // characters of a text key compared when deleting
  bool especial;   // its list arrives with the special categories
};

// Null for a code that is no category ("L " while the standard chart is open).
const Categoria* categoria(std::string_view codigo);
const Categoria* categoriaDeBoton(std::string_view boton);
// Every category, core first.
std::span<const Categoria> categorias();

}  // namespace teskal::masters
