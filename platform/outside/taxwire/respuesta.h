#pragma once
// The authority's answers as the stand-in writes them: the sending's and the
// state query's SOAP answer (what sp_fe_soapresponse reads back) and, for an
// accepted invoice, its UBL ApplicationResponse.
#include <string>
#include <vector>

namespace teskal::taxwire {

struct Respuesta {
  bool valida = false;
  std::string codigo;               // "00" accepted, "99" rejected
  std::string descripcion;          // StatusDescription
  std::string mensaje;              // StatusMessage: the acceptance, or the first failed rule
  std::vector<std::string> reglas;  // "Regla: X, Rechazo: ..." per failed rule
  std::string cufe;                 // XmlDocumentKey
  std::string archivo;              // XmlFileName
};

// The authority's verdict: accepted with no failed rule, else rejected naming
// them. `documento` names the kind in the acceptance ("La Factura electrónica").
Respuesta veredicto(const std::string& numero, const std::string& cufe, const std::string& archivo,
                    std::vector<std::string> reglas,
                    const std::string& documento = "La Factura electrónica");

// The SOAP answer of the sending ("SendBillSync") or the state query ("GetStatusZip").
std::string sobreRespuesta(const Respuesta& r, const std::string& operacion);
// The answer read back from a stored SOAP answer (the elements in the "b:" prefix).
Respuesta leerRespuesta(const std::string& sobre);

struct Acuse {
  std::string numero;  // the invoice's number
  std::string cufe;
  std::string ambiente;  // "1" production, "2" tests
  std::string nitEmisor;
  std::string nombreEmisor;
  std::string fecha;  // yyyy-mm-dd
  std::string hora;   // hh:mm:ss-05:00
};
// The ApplicationResponse of an accepted invoice, with the issue date and time
// of the acceptance (what the printed invoice shows as the authority's date).
std::string applicationResponse(const Acuse& a);

// "&", "<", ">", '"' and "'" as entities.
std::string escaparXml(const std::string& texto);

}  // namespace teskal::taxwire
