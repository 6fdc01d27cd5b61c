#pragma once
// TAXWIRE, the stand-in for the tax authority's web service. It is started as
//   TAXWIRE "jdbc:mysql://server:port[,server:port...]/database" "user" "" "company" "id"
//   "operation"
// and answers through the database only:
//   "valida"    validates the signed XML of the electronic record `id` as the
//               authority would (a document accepted before is refused with
//               rule 90; schema, signature by a certificate of the issuer
//               from the configured authority, CUFE recomputed with the
//               voucher type's technical key, issuer, number within the
//               resolution's range, a number not accepted before for the
//               issuer in a document of its kind whatever its code: rules
//               FAD05/CAD05/DAD05, NIE013/NIAE013 for payroll) and stores
//               the answer (fe_dian_resp_envio,
//               fe_dian_trackid; when accepted fe_app_response and fe_final);
//               credit and debit notes alike, their CUDE with the PIN the
//               authority holds for the issuer's software (fe_autoridad_software,
//               the simulated authority's table) and no numbering range; a
//               note's BillingReference must name, by number and CUFE, an
//               invoice of the issuer this service accepted before, not
//               another note (rules CBG02/CBG03, DBG02/DBG03 for a debit
//               note); a note without it is judged without it;
//   "validanom" the same for a payroll document or its adjustment (record of
//               origin 'nom'): the payroll schema, the employer's signature,
//               the CUNE recomputed with that PIN;
//   "consulta"  answers the state of the sent document (fe_dian_resp_consulta,
//               fe_dian_ok_consulta): for one refused as processed before,
//               the acceptance of that document;
//   "rangofactura" replaces the company's fe_rangos with the numbering ranges
//               the authority holds for its tax id (fe_autoridad_rangos, the
//               simulated authority's table); `id` is not read.
// The database password comes from the environment (TESKAL_DB_PASSWORD),
// never from the command line: the third argument, where a password would
// stand, is not read. Exit 0 once the answer is stored; otherwise a row of
// tmp_fe_log says why (when the database could be reached) and the exit is 1,
// or 2 for arguments that cannot be used.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace teskal::taxwire {

inline constexpr const char* kVariableClave = "TESKAL_DB_PASSWORD";
// The certificate authority (a PEM file) every signing certificate must chain
// to; by default taxwire-ca.pem beside the program.
inline constexpr const char* kVariableAutoridad = "TESKAL_TAXWIRE_CA";

struct Entorno {
  std::optional<std::string> clave;  // the database password, when set
  std::filesystem::path esquemas;    // the folder of the UBL schemas
  std::filesystem::path autoridad;   // the certificate authority's certificate
};

// args: the six arguments, without the program name.
int ejecutar(const std::vector<std::string>& args, const Entorno& entorno, std::ostream& errores);

// The folder beside the executable where the build installs the schemas.
std::filesystem::path carpetaEsquemas();
// The authority's certificate: TESKAL_TAXWIRE_CA, else taxwire-ca.pem beside the program.
std::filesystem::path archivoAutoridad();

}  // namespace teskal::taxwire
