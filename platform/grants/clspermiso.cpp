/*
 * Answers a permission question with one query on a connection opened for that call, and registers
 * the class during static initialisation so that it can be created by id.
 */
#include "platform/grants/clspermiso.h"

#include <exception>
#include <string>

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/objects/library.h"

namespace teskal::grants {
namespace {

// The six placeholders are filled by position: user, company, user, kind, option, qualifier. The
// administrator test does not look at the company, so it holds for any of them. The outer SELECT
// has no FROM and yields one row, granted or not.
constexpr const char* kPregunta =
    "SELECT (EXISTS (SELECT 1 FROM usuarios WHERE id = ? AND tipo = 'A') "
    "OR EXISTS (SELECT 1 FROM usu_permisos WHERE empresa = ? AND id = ? AND op_tipo = ? "
    "AND op_id_1 = ? AND op_id_2 = ?)) AS permitido";

std::string minusculas(std::string texto) {
  for (char& c : texto)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return texto;
}

// Registered when the platform library loads; "GRANTKIT" is never a file.
[[maybe_unused]] const bool registrada = [] {
  objects::registerClass<CLSPERMISO>(kProgId);
  objects::markLibraryLoaded("GRANTKIT");
  return true;
}();

}  // namespace

CLSPERMISO::CLSPERMISO() {
  // The fields must have exactly these types and widths. The conversion happens outside
  // SIPERMISO's try block, so a wrong argument type reaches the caller as an exception instead of
  // a 0.
  method("SIPERMISO", 6, [this](const objects::Args& a) -> long long {
    return SIPERMISO(a[0].get<records::Text<200>>(), a[1].get<records::Digits<9>>(),
                     a[2].get<records::Text<20>>(), a[3].get<records::Text<3>>(),
                     a[4].get<records::Text<2>>(), a[5].get<records::Text<1>>());
  });
}

unsigned CLSPERMISO::SIPERMISO(records::Text<200>& conexion, records::Digits<9>& empresa,
                               records::Text<20>& usuario, records::Text<3>& tipo,
                               records::Text<2>& opcion, records::Text<1>& calificador) {
  try {
    data::Connection c(conexion.str());
    const std::string id = minusculas(usuario.trimmed());
    data::Recordset rs(
        c, kPregunta,
        {id, empresa.value(), id, tipo.trimmed(), opcion.trimmed(), calificador.trimmed()});
    // The end of the data is tested before the column is read.
    return !rs.eof() && rs["permitido"].boolean() ? 1 : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace teskal::grants
