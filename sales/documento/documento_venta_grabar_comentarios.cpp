// A line's comment as the report program prints it: cut into lines of the
// voucher type's width (1440 twips per unit) in Arial 8, at most 250
// characters each, one row per line that is not blank.
#include <string>
#include <vector>

#include "platform/forms/text_metrics.h"
#include "sales/documento/documento_venta_grabar_pasos.h"

namespace teskal::sales::grabar::pasos {
namespace {

constexpr std::size_t kLargo = 250;

// Where the first `n` characters of a UTF-8 text end.
std::size_t corte(const std::string& t, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t c = 0; i < t.size() && c < n; ++c) {
    ++i;
    while (i < t.size() && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

// The stored line is the whole 250-character line, its trailing blanks kept.
std::string aLoLargo(std::string linea) {
  std::size_t letras = 0;
  for (unsigned char c : linea)
    if ((c & 0xC0) != 0x80) ++letras;
  if (letras < kLargo) linea.append(kLargo - letras, ' ');
  return linea;
}

}  // namespace

std::vector<std::string> lineasComentario(const std::string& comentario, const Decimal& ancho) {
  const double twips = static_cast<double>(ancho.mul(Decimal(1440), 4).truncate(0).toInt64());
  std::vector<std::string> partes = twips > 0 ? forms::wrapText(comentario, twips, 8, false)
                                              : std::vector<std::string>{comentario};
  std::vector<std::string> lineas;
  for (std::string p : partes) {
    while (!p.empty()) {
      const std::size_t i = corte(p, kLargo);
      std::string linea = p.substr(0, i);
      p.erase(0, i);
      if (linea.find_first_not_of(' ') != std::string::npos) lineas.push_back(std::move(linea));
    }
  }
  return lineas;
}

common::FilasLaterales comentarios(const std::vector<Linea>& lineas, const Decimal& ancho,
                                   std::size_t desde) {
  common::FilasLaterales filas{
      .tabla = "movinv_kwx_YYYY", .paso = "ALMACENAR-DETALLE-IN", .porLinea = true};
  for (std::size_t i = 0; i < lineas.size(); ++i)
    // The print lines are cut from what the line stores as its concept.
    for (const std::string& linea : lineasComentario(
             lineas[i].concepto.empty() ? lineas[i].comenta : lineas[i].concepto, ancho))
      filas.filas.push_back({.linea = desde + i, .campos = {{"kwx_com", aLoLargo(linea)}}});
  return filas;
}

}  // namespace teskal::sales::grabar::pasos
