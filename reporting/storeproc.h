#pragma once
// The report builder: what a financial statement calls by name just before
// it reads its figures. For a procedure code it runs that code's fixed
// routine (sp_rep_balpru...) on a connection of its own, under a fresh run
// key, and hands back the work table's name and the run key. The caller
// reads the table only WHERE corrida = the key, and ends every path,
// failures included, with borrarCorrida.
//
//   records::Text<50> tabla, clave;
//   const std::string refusal = STOREPROC(tipo, codigo, conexion, empresa, desde, hasta,
//                                         ctaIni, ctaFin, usuario, condicion, tabla, clave);
//   if (!refusal.empty()) msgBox(refusal, ...);
//   ... SELECT ... FROM <tabla> WHERE corrida = ? ORDER BY ...  {clave.trimmed()}
//   borrarCorrida(conn, tabla.trimmed(), clave.trimmed());
//
// The condition text is never part of any statement: leerCondicion takes the
// only forms the reports build apart into the routines' bound filters.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/connection.h"
#include "platform/records/fields.h"

namespace teskal::reporting {

inline constexpr const char* kCondicionNoValida = "La condición del informe no es válida";
inline constexpr const char* kFechaNoValida = "Fecha del informe no válida";

// The filters of a report's condition, each introduced by "AND" (any case):
//   mae_comprobantes.com_ctb_mov <> 'C'             closing vouchers out
//   lmov_suc = '01', lmov_cen = '...', lmov_proy = '...'   a code (letters,
//                                                   digits, '-', '_', '.')
//   lmov_ter = 8001, ( lmov_ter = 1 or lmov_ter = 2 ), lmov_ter in (1, 2)
// A column may carry its table's name (movctb_det_2026., movctb_det_ANOX.,
// mae_comprobantes.); each filter at most once.
struct FiltrosInforme {
  bool sinCierre = false;
  std::optional<std::string> sucursal;
  std::optional<std::string> centro;
  std::optional<std::string> proyecto;
  std::optional<std::string> terceros;  // ids joined by commas
};
// nullopt when the text holds anything but those forms; blank is no filter.
std::optional<FiltrosInforme> leerCondicion(std::string_view condicion);

// The twelve parameters of the reports' call. Only "MYSQL" followed by blanks
// and exactly one of the codes "SP-BALPRU", "SP-BALPRU-TER", "SP-GYP",
// "SP-BALGEN" and "SP-TRIRF" (followed by blanks) run anything; otherwise
// nothing runs and both results come back blank. A run takes a fresh key
// from rep_corridas, deletes its user's runs older than a day and fills its
// work table, all in one transaction. `tablaTemp` gets the work table's name and `claveCorrida`
// the run key, left-aligned and blank-filled. Answers "" or, with nothing run
// and both names blank, the refusal to show (kCondicionNoValida,
// kFechaNoValida). A database failure is thrown as the DbError it was, with
// the run's rows rolled back.
std::string STOREPROC(const records::Text<20>& tipoBd, const records::Text<50>& codigoSp,
                      const records::Text<200>& conexion, const records::Digits<9>& empresa,
                      const records::Text<10>& fechaIni, const records::Text<10>& fechaFin,
                      const records::Text<20>& cuentaIni, const records::Text<20>& cuentaFin,
                      const records::Text<20>& idUsuario, const records::Text<200>& condicion,
                      records::Text<50>& tablaTemp, records::Text<50>& claveCorrida);

// Deletes the run's rows from its work table (one STOREPROC named) and the
// run itself. Nothing when the table is none of the builder's.
void borrarCorrida(data::Connection& c, std::string_view tabla, std::string_view clave);

}  // namespace teskal::reporting
