#pragma once
// TAXWIRE's side of the documents suppliers sent a company:
//   "consultaprv" (key: the work row of tmp_control_feprov; then the CUFE)
//               the invoice the simulated authority holds under that code
//               (fe_autoridad_recibidos), judged as untrusted: at most 10 MB,
//               no DOCTYPE, an AttachedDocument opened to the invoice it
//               carries (the same limits), the UBL 2.1 schema of each, its
//               UUID the code asked, its customer the company, its signature
//               by the supplier's certificate from the configured authority.
//               Then stored by the received documents' writer sp_fe_recibido
//               (fep_xml, the listed fields cut to their columns), which sets
//               the work row's tmp_pid to the new row; otherwise the reason
//               in tmp_pmensaje (sp_fe_recibido_rechazo), nothing stored.
//   "eventoappr" (key: the received document's row; then "030" to "033")
//               the signed event (read through sp_fe_evento) judged as the
//               authority would (schema, the company's signature, a document
//               received by the company, 032 only after 030, 031 and 033 only
//               after 032 and never both; an event accepted before answers
//               "Documento procesado anteriormente", as accepted) and the
//               answer stored in the document's fep_0NN_res, dated in
//               Colombian legal time; an accepted event's row marked so (both
//               through sp_fe_estado_evento).
#include <cstdint>
#include <string>

#include "platform/data/connection.h"
#include "platform/outside/taxwire/taxwire.h"

namespace teskal::taxwire {

// The largest document the authority hands over or takes, in bytes.
inline constexpr std::size_t kTamanoMaximo = 10 * 1024 * 1024;

// Both throw std::runtime_error when there is nothing to answer in (no work
// row, no such document of the company, no signed event).
void consultaPrv(data::Connection& conn, std::int64_t empresa, std::uint64_t trabajo,
                 const std::string& cufe, const Entorno& entorno);
void eventoAppr(data::Connection& conn, std::int64_t empresa, std::uint64_t id,
                const std::string& evento, const Entorno& entorno);

}  // namespace teskal::taxwire
