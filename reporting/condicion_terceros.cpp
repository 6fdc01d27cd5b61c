/*
 * Turns a comma-separated list of third-party ids, typed in a form field, into conditions for a
 * statement. idsTerceros splits the list and applies the policy for non-numeric entries; both
 * condition builders work from its result, one writing the ids into the text and the other leaving
 * placeholders and appending values to the caller's vector. terceroNoNumerico splits the text by
 * itself to find the first entry that is not a number. With no ids the conditions are empty, so
 * the statement is not narrowed.
 */
#include "reporting/condicion_terceros.h"

#include <algorithm>
#include <cctype>

#include "platform/records/decimal.h"
#include "platform/records/mask.h"

namespace teskal::reporting {
namespace {

// Blanks are spaces: an entry with a tab in it is no id.
std::string sinBlancosTerceros(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

// By characters, as the form's fields hold them.
std::string anchoTerceros(std::string_view s, std::size_t n) {
  return records::formatMask(s, "x(" + std::to_string(n) + ")");
}

}  // namespace

IdsTerceros idsTerceros(std::string_view texto, EntradasNoNumericas politica) {
  IdsTerceros r;
  if (sinBlancosTerceros(texto).empty()) return r;
  std::size_t desde = 0;
  // Empty pieces use up the ten turns too, so ",,5" takes three. A trailing comma leaves desde
  // equal to the size, which substr accepts and reads as an empty piece.
  for (int n = 0; n < 10 && desde <= texto.size(); ++n) {
    const std::size_t coma = texto.find(',', desde);
    const std::size_t hasta = coma == std::string_view::npos ? texto.size() : coma;
    // The cut to 20 characters comes before the trimming, so leading blanks take up part of that
    // width.
    const std::string tecleada = anchoTerceros(texto.substr(desde, hasta - desde), 20);
    const std::string entrada = sinBlancosTerceros(tecleada);
    if (!entrada.empty()) {
      if (politica == EntradasNoNumericas::Conservar ||
          std::all_of(entrada.begin(), entrada.end(),
                      [](unsigned char c) { return std::isdigit(c) != 0; })) {
        r.ids.push_back(entrada);
        // entradas runs parallel to ids but keeps the leading blanks as typed. The search cannot
        // fail here, since entrada is not empty.
        r.entradas.push_back(tecleada.substr(0, tecleada.find_last_not_of(' ') + 1));
      } else if (politica == EntradasNoNumericas::Rechazar)
        r.rechazada = true;
    }
    if (coma == std::string_view::npos) break;
    desde = coma + 1;
  }
  // One bad entry empties the whole list; rechazada is what tells this from a blank field.
  if (r.rechazada) {
    r.ids.clear();
    r.entradas.clear();
  }
  return r;
}

CondicionTerceros condicionTerceros(std::string_view txtTer, EntradasNoNumericas politica,
                                    std::string_view columna) {
  CondicionTerceros r;
  const IdsTerceros t = idsTerceros(anchoTerceros(txtTer, 500), politica);
  r.rechazada = t.rechazada;
  if (t.ids.empty()) return r;
  const std::string o = " or " + std::string(columna) + " = ";
  r.texto = " and ( " + std::string(columna) + " = " + t.ids[0];
  for (std::size_t i = 1; i < t.ids.size(); ++i) r.texto += o + t.ids[i];
  r.texto += ")";
  return r;
}

// "12, 34" on column c gives " and ( c = ? or c = ?)" and appends 12 and 34. The values go at the
// end of valores, so the text must follow the placeholders already bound there.
std::string condicionTercerosEnlazada(std::string_view txtTer, std::string_view columna,
                                      std::vector<data::Value>& valores) {
  const IdsTerceros t = idsTerceros(txtTer, EntradasNoNumericas::Omitir);
  if (t.ids.empty()) return {};
  std::string c = " and ( ";
  for (std::size_t i = 0; i < t.ids.size(); ++i) {
    if (i > 0) c += " or ";
    c.append(columna).append(" = ?");
    // A 20-digit id is past a 64-bit number: bound as the decimal it is.
    valores.emplace_back(Decimal::fromString(t.ids[i]));
  }
  return c + ")";
}

std::string terceroNoNumerico(std::string_view txtTer) {
  const std::string texto = anchoTerceros(txtTer, 500);
  std::size_t desde = 0;
  for (int n = 0; n < 10; ++n) {
    const std::size_t coma = texto.find(',', desde);
    const std::size_t hasta = coma == std::string::npos ? texto.size() : coma;
    std::string entrada = anchoTerceros(texto.substr(desde, hasta - desde), 20);
    // Blanks only: a tab is no blank here, so it makes the entry no id.
    const std::size_t i = entrada.find_first_not_of(' ');
    entrada =
        i == std::string::npos ? "" : entrada.substr(i, entrada.find_last_not_of(' ') - i + 1);
    // An empty piece passes, as all_of holds for no characters; "12,,a b" therefore returns "a b".
    if (!std::all_of(entrada.begin(), entrada.end(),
                     [](unsigned char c) { return std::isdigit(c) != 0; }))
      return entrada;
    if (coma == std::string::npos) break;
    desde = coma + 1;
  }
  return {};
}

}  // namespace teskal::reporting
