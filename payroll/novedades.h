#pragma once
// Storing novelty lines, shared by the novelties form and the capture by
// concept: the batch header, a line and what its concept's kind adds (the
// incapacity or the vacation), each call inside the caller's unit of work.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/data/connection.h"
#include "platform/records/decimal.h"

namespace teskal::payroll {

// A batch: the company, year, frequency ("Quincenal" or "Mensual") and period.
struct LoteNovedades {
  std::uint32_t empresa = 0;
  int ano = 0;
  std::string frecuencia;
  int periodo = 0;
};

// One novelty line as read from a grid row; id 0 for a new line. The kind is
// the concept's (nconc_tnom), which says what else the line needs.
struct LineaNovedad {
  std::int64_t id = 0;
  std::int64_t empleado = 0;
  std::int64_t concepto = 0;
  std::string tipo;
  std::string fechaIni;  // "AAAA/MM/DD" or blank
  std::string fechaFin;
  Decimal cuotas;
  Decimal valor;
  std::int64_t beneficiario = 0;
};

// The batch header of the period (mode "C"): the one it has, or a new one.
// The call carries the line being stored, which the routine does not write
// in this mode.
std::int64_t grabarCabeceraNovedades(data::Connection& c, const LoteNovedades& lote,
                                     const LineaNovedad& linea = {});

// The line (mode "D") with the clock time of its hours, then mode "P" for
// loans and savings, the incapacity for a kind "INCAG", "INCAL" or "INCAM"
// or the vacation for "PPVAC". Returns the line's id.
std::int64_t grabarLineaNovedad(data::Connection& c, const LoteNovedades& lote,
                                std::int64_t lote_id, const LineaNovedad& linea);

// New lines of a batch whose kind adds nothing (no incapacity or vacation),
// as the capture by concept stores a whole grid: the same rows as a
// grabarLineaNovedad each, checked together and inserted by one statement.
// A line the routine would refuse (its employee or concept not the
// company's, the batch gone, a date not "AAAA/MM/DD") sends the lines one by
// one instead, so the routine names what it refuses.
void grabarLineasNovedad(data::Connection& c, const LoteNovedades& lote, std::int64_t lote_id,
                         std::span<const LineaNovedad> lineas);

// Whether a line of this concept kind needs more than its row (the
// incapacity or the vacation, written by their routines from the line's id).
bool tipoConRegistroPropio(std::string_view tipo);

// A number typed in a cell: its magnitude cut to `decimales` (signs dropped,
// as the stored fields hold none); none when the text is no number or has
// more than `enteros` integer digits. A blank cell is 0.
std::optional<Decimal> numeroDeCelda(const std::string& texto, int enteros, int decimales);

// A number typed in a cell, read into a field of `enteros` integer digits
// and `decimales` decimals as the novelties' store reads it: sign dropped,
// extra decimals truncated, integer digits beyond the field lost from the
// high end (12345 into 4 digits is 2345); none when the text is no number.
// A blank cell is 0.
std::optional<Decimal> numeroEnCampo(const std::string& texto, int enteros, int decimales);

// A box's text read as a number, as it stands (sign and decimals kept); none
// when it is blank or no number.
std::optional<Decimal> numeroDeCaja(const std::string& texto);

// Whether a typed date is blank or a date "AAAA/MM/DD" (also with "-").
bool fechaValida(const std::string& texto);

// The batch of a frequency letter ("Q", "M"): its list text, 10 characters.
std::string frecuenciaDeLetra(char letra);

}  // namespace teskal::payroll
