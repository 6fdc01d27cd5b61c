#pragma once
// What TeskalPOS's accounting reports share: the period of the pickers, the
// company record, the two frames of "no rows" (the listings' and the
// balances'), the texts cut to their widths and the third party's number.
#include <string>
#include <string_view>

#include "common/informe_comun.h"
#include "common/session_records.h"
#include "common/text_routines.h"
#include "platform/records/decimal.h"
#include "platform/records/mask.h"
#include "pos/reportes/ventas/consulta_ventas.h"
#include "reporting/panel_informes.h"
#include "reporting/periodo_informe.h"

namespace teskal::pos::reportes::contabilidad {

inline constexpr const char* kSinRegistrosBalance = "No hay registros para mostrar en el informe";
inline constexpr const char* kTituloBalance = "Teskal - Generación de Informes";

// The first n characters (not bytes), blank-filled.
inline std::string anchoCtb(std::string_view s, std::size_t n) {
  return records::formatMask(s, "x(" + std::to_string(n) + ")");
}

inline std::string recorteCtb(std::string_view s) { return common::sinBlancosFinales(s); }

// "|EMPRESA|" and the company's name and text up to their last non-blank.
inline common::RegistroInforme registroEmpresaCtb() {
  const auto& e = linkageEmpresa();
  common::RegistroInforme r;
  r.agregar("|EMPRESA|").agregar(recorteCtb(e.nombre.str() + e.texto.str()));
  return r;
}

// A listing's run: no rows is the panel's "No hay registros en la consulta".
inline common::Informe informeListadoCtb(const char* metodo, const char* plantilla) {
  common::Informe i(metodo, plantilla);
  i.tituloSinRegistros = "Teskal - Valida Reportes";
  i.estiloSinRegistros = 16;
  return i;
}

// A balance's run: its own message when the work table gives nothing.
inline common::Informe informeBalanceCtb(const char* metodo, const char* plantilla) {
  common::Informe i(metodo, plantilla);
  i.sinRegistros = kSinRegistrosBalance;
  i.tituloSinRegistros = kTituloBalance;
  i.estiloSinRegistros = 16;
  return i;
}

// A third party's number in 20: its low 16 digits grouped 4,3,3,3,3 with
// commas, right-aligned, all blank when zero.
inline std::string terceroCtb(const Decimal& id) {
  return records::formatMask(id.abs().truncate(0), "ZZZZ,ZZZ,ZZZ,ZZZ,ZZZ");
}

// The non-blank characters moved to the right end in their order (JUSTDER).
inline std::string justificadoCtb(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c != ' ') r += c;
  return std::string(s.size() > r.size() ? s.size() - r.size() : 0, ' ') + r;
}

}  // namespace teskal::pos::reportes::contabilidad
