#pragma once
// What the inventory reports of TeskalPOS share: the panel's dates and
// codes as they read them, the informe of the frame and the company record.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/informe_comun.h"
#include "common/session_records.h"
#include "common/text_routines.h"
#include "platform/records/decimal.h"
#include "pos/reportes/ventas/consulta_ventas.h"
#include "reporting/entradas_lista.h"
#include "reporting/panel_informes.h"

namespace teskal::pos::reportes::inventario {

using ventas::cifraVentas;
using ventas::ConsultaVentas;

inline bool blancoInventario(std::string_view s) {
  return s.find_first_not_of(' ') == std::string_view::npos;
}

// The picker's day as the reports write it ("yyyy/mm/dd"); the first picker
// a report reads also gives the report's year.
inline std::string fechaPanel(reporting::PanelInformes& p, const char* picker, bool anoInforme) {
  const std::string f = ventas::fechaVentas(p.datePicker(picker));
  if (anoInforme) reporting::camposInformes().ano = f.substr(0, 4);
  return f;
}

// A warehouse entry's code (its first four characters), `vacio` for a blank one.
inline std::uint64_t bodegaPanel(reporting::PanelInformes& p, const char* lista,
                                 std::uint64_t vacio) {
  const std::string e = p.combo(lista).text();
  if (blancoInventario(e)) return vacio;
  std::uint64_t cod = 0;
  for (char d : e.substr(0, 4)) {
    if (d < '0' || d > '9') break;
    cod = cod * 10 + static_cast<std::uint64_t>(d - '0');
  }
  return cod;
}

// A classification or product entry's code (its first 20 characters); empty for a blank one.
inline std::string codigoPanel(reporting::PanelInformes& p, const char* lista) {
  return reporting::entrada::campo(p.combo(lista).text(), 1, 20);
}

inline common::Informe informeInventario(const char* metodo, const char* plantilla) {
  common::Informe i(metodo, plantilla);
  i.tituloSinRegistros = "Teskal - Valida Reportes";
  i.estiloSinRegistros = 16;
  return i;
}

// The company name of the headers: its 150 characters, cut after the last non-blank.
inline std::string empresaInventario() {
  const auto& e = linkageEmpresa();
  return common::sinBlancosFinales(e.nombre.str() + e.texto.str());
}

// An edited figure that is blank when zero (the cost summaries' forms).
inline std::string cifraOBlancos(const Decimal& v, std::string_view mascara) {
  return v.isZero() ? std::string(mascara.size(), ' ') : cifraVentas(v, mascara);
}

}  // namespace teskal::pos::reportes::inventario
