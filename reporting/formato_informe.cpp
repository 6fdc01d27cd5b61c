#include "reporting/formato_informe.h"

#include "common/session/session_records.h"
#include "platform/records/mask.h"

namespace teskal::reporting {

Decimal ultimosDigitos(const Decimal& v, std::size_t digitos) {
  std::string s = v.abs().toString(2);
  const std::size_t punto = s.find('.');
  if (punto > digitos) s.erase(0, punto - digitos);
  const Decimal r = Decimal::fromString(s);
  return v.isNegative() ? -r : r;
}

std::string enAncho(std::string_view s, std::size_t n) {
  return records::formatMask(s, "x(" + std::to_string(n) + ")");
}

std::string montoImpreso(const Decimal& v) {
  const Decimal r = ultimosDigitos(v.truncate(2), 14);
  return records::formatMask(r.isZero() ? Decimal() : r, "---,---,---,---,--9.99");
}

Decimal catorceDigitos(const Decimal& v) { return ultimosDigitos(v, 14); }

std::string montoEntero(const Decimal& v) {
  return records::formatMask(ultimosDigitos(v.abs().truncate(0), 11), "$$$,$$$,$$$,$$9");
}

std::string idImpreso(std::uint64_t id) {
  return records::formatMask(Decimal(static_cast<std::int64_t>(id % 100000000000000ULL)),
                             "BZZZ,ZZZ,ZZZ,ZZZ,ZZZ");
}

std::string nombreEmpresaInforme() {
  const auto& e = linkageEmpresa();
  return common::sinBlancosFinales(e.nombre.str() + e.texto.str());
}

common::RegistroInforme registroNit() {
  const auto& otros = linkageOtrosEmpresa();
  common::RegistroInforme r;
  r.agregar("|NITEMPRESA|")
      .agregar(otros.nit.str())
      .agregar("-")
      .agregar(otros.dv.str())
      .agregar("|");
  return r;
}

common::Informe informeTesoreria(const char* metodo, const char* plantilla) {
  common::Informe informe(metodo, plantilla);
  informe.tituloSinRegistros = "Teskal - Valida Reportes";
  informe.estiloSinRegistros = 16;
  return informe;
}

std::string justificado(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c != ' ') r += c;
  return std::string(s.size() > r.size() ? s.size() - r.size() : 0, ' ') + r;
}

}  // namespace teskal::reporting
