#pragma once
// The authority's answers as the TAXWIRE stand-in stores them (a
// SendBillSync SOAP answer in movinv_cab_fe.fe_dian_resp_envio, which
// sp_fe_soapresponse reads back), each with the state the electronic
// documents' pipeline gives it. The sales save and the desk are tested over
// this one table, each told where it differs from the pipeline's state.
#include <optional>
#include <string>
#include <vector>

#include "common/fe/proceso.h"

namespace teskal::testing {

// The stand-in programs of the tests put the record's own code where this stands.
inline constexpr const char* kCodigoDelRegistro = "@CUFE@";

// A SendBillSync answer in the stand-in's form: one "c:string" per failed rule.
inline std::string respuestaDian(const std::string& valida, const std::string& codigo,
                                 const std::string& mensaje,
                                 const std::vector<std::string>& reglas = {},
                                 const std::string& clave = kCodigoDelRegistro) {
  std::string errores;
  for (const std::string& r : reglas) errores += "<c:string>" + r + "</c:string>";
  return "<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\"><s:Body>"
         "<SendBillSyncResponse xmlns=\"http://wcf.dian.colombia\"><SendBillSyncResult "
         "xmlns:b=\"http://schemas.datacontract.org/2004/07/DianResponse\" "
         "xmlns:c=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\"><b:ErrorMessage>" +
         errores + "</b:ErrorMessage><b:IsValid>" + valida + "</b:IsValid><b:StatusCode>" + codigo +
         "</b:StatusCode><b:StatusDescription>" +
         (codigo == "00" ? "Procesado Correctamente."
                         : "Validación contiene errores en campos mandatorios.") +
         "</b:StatusDescription><b:StatusMessage>" + mensaje +
         "</b:StatusMessage><b:XmlDocumentKey>" + clave +
         "</b:XmlDocumentKey></SendBillSyncResult></SendBillSyncResponse></s:Body></s:Envelope>";
}

struct RespuestaDian {
  const char* nombre;
  std::string envio;  // what the sending stores; blank: nothing
  bool acuse;         // the record holds the authority's application response
  bool tardia;        // the sending outlasts its wait and is stopped
  common::fe::Estado estado;
  // The invoice's save, where it differs: it ends on a validity of "false"
  // whatever the code says.
  std::optional<common::fe::Estado> enLaFactura = std::nullopt;
  // The desk, where it differs: only the status code accepts.
  std::optional<common::fe::Estado> enElEscritorio = std::nullopt;
};

inline std::vector<RespuestaDian> respuestasDian() {
  using common::fe::Estado;
  const auto rechazo = [](std::vector<std::string> reglas) {
    const std::string primera = reglas.front();
    return respuestaDian("false", "99", primera, std::move(reglas));
  };
  const std::string noventa = "Regla: 90, Rechazo: Documento procesado anteriormente.";
  return {
      {"aceptada",
       respuestaDian("true", "00", "La Factura electrónica FE 100, ha sido autorizada."), true,
       false, Estado::Aceptado},
      {"código 00 con IsValid false", respuestaDian("false", "00", "Autorizada."), true, false,
       Estado::Aceptado, Estado::Rechazado},
      {"rechazo del CUFE",
       rechazo({"Regla: FAD06, Rechazo: El CUFE del documento no corresponde al calculado."}),
       false, false, Estado::Rechazado},
      {"rechazo de la firma",
       rechazo({"Regla: ZD06, Rechazo: La firma del documento no es válida."}), false, false,
       Estado::Rechazado},
      {"rechazo del rango",
       rechazo({"Regla: FAB05, Rechazo: El número no está en el rango autorizado."}), false, false,
       Estado::Rechazado},
      {"rechazo del número ya usado",
       rechazo({"Regla: FAD05, Rechazo: El número ya fue recibido con otro código."}), false, false,
       Estado::Rechazado},
      {"rechazo de varias reglas",
       rechazo({"Regla: ZE02, Rechazo: El documento no cumple el esquema.",
                "Regla: FAJ21, Rechazo: El emisor no es la empresa."}),
       false, false, Estado::Rechazado},
      {"duplicada de este documento aceptado", rechazo({noventa}), true, false, Estado::Aceptado,
       std::nullopt, Estado::Rechazado},
      {"duplicada sin la aceptación guardada", rechazo({noventa}), false, false, Estado::Rechazado},
      {"duplicada de otro documento",
       respuestaDian("false", "99", noventa, {noventa}, "cufe-de-otra-factura"), true, false,
       Estado::Rechazado},
      {"duplicada con otra regla", rechazo({noventa, "Regla: FAD06, Rechazo: Otro CUFE."}), true,
       false, Estado::Rechazado},
      {"sin veredicto", respuestaDian("", "66", "Documento en proceso de validación."), false,
       false, Estado::Reintentar},
      {"sin respuesta", "", false, false, Estado::Reintentar},
      {"respuesta tardía", respuestaDian("true", "00", "Autorizada."), true, true,
       Estado::Reintentar},
  };
}

}  // namespace teskal::testing
