/*
 * Builds and reads back the answers sent for an electronic document. A list of failed rules
 * becomes a Respuesta through veredicto, sobreRespuesta turns that into SOAP text to be stored,
 * and leerRespuesta recovers the Respuesta from such text when the state is queried. For an
 * accepted document, applicationResponse writes a separate XML. Nothing is shared between calls;
 * the link is the text itself, so element names and escaping must agree between the writing and
 * the reading side.
 */
#include "platform/outside/taxwire/respuesta.h"

#include "platform/outside/taxwire/cufe.h"
#include "platform/outside/taxwire/documento_xml.h"

namespace teskal::taxwire {

// Works in a single pass, so an ampersand it has just written is not escaped again: R&D gives
// R&amp;D. Apply it once per value, since a second call would give R&amp;amp;D. Bytes of multibyte
// UTF-8 characters fall to the default case unchanged.
std::string escaparXml(const std::string& texto) {
  std::string out;
  out.reserve(texto.size());
  for (char c : texto) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// An empty rule list is what means acceptance; a caller that already knows the document was
// accepted passes {} to get "00".
Respuesta veredicto(const std::string& numero, const std::string& cufe, const std::string& archivo,
                    std::vector<std::string> reglas, const std::string& documento) {
  Respuesta r;
  r.cufe = cufe;
  r.archivo = archivo;
  r.valida = reglas.empty();
  if (r.valida) {
    r.codigo = "00";
    r.descripcion = "Procesado Correctamente.";
    r.mensaje = documento + " " + numero + ", ha sido autorizada.";
  } else {
    r.codigo = "99";
    r.descripcion = "Validación contiene errores en campos mandatorios.";
    // Copied before the move below, which leaves the parameter's contents unspecified.
    r.mensaje = reglas.front();
    r.reglas = std::move(reglas);
  }
  return r;
}

std::string sobreRespuesta(const Respuesta& r, const std::string& operacion) {
  std::string errores;
  // One element per rule keeps them separate, so a reader can count them and compare a rule's
  // whole text, as consulta does with kProcesadoAntes. With no rules ErrorMessage is written
  // empty.
  for (const std::string& regla : r.reglas)
    errores += "<c:string>" + escaparXml(regla) + "</c:string>";
  return "<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\"><s:Body><" + operacion +
         "Response xmlns=\"http://wcf.dian.colombia\"><" + operacion +
         "Result xmlns:b=\"http://schemas.datacontract.org/2004/07/DianResponse\" "
         "xmlns:c=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\">"
         "<b:ErrorMessage>" +
         errores + "</b:ErrorMessage><b:IsValid>" + (r.valida ? "true" : "false") +
         "</b:IsValid><b:StatusCode>" + r.codigo + "</b:StatusCode><b:StatusDescription>" +
         escaparXml(r.descripcion) + "</b:StatusDescription><b:StatusMessage>" +
         escaparXml(r.mensaje) + "</b:StatusMessage><b:XmlDocumentKey>" + escaparXml(r.cufe) +
         "</b:XmlDocumentKey><b:XmlFileName>" + escaparXml(r.archivo) + "</b:XmlFileName></" +
         operacion + "Result></" + operacion + "Response></s:Body></s:Envelope>";
}

Respuesta leerRespuesta(const std::string& sobre) {
  const DocumentoXml d(sobre);
  // Matching by local name makes the namespace prefix irrelevant. An absent element reads as "",
  // so without IsValid the answer counts as not valid.
  auto campo = [&](const char* nombre) {
    const std::string x = std::string("//*[local-name()='") + nombre + "']";
    return d.texto(x.c_str()).value_or("");
  };
  Respuesta r;
  r.valida = campo("IsValid") == "true";
  r.codigo = campo("StatusCode");
  r.descripcion = campo("StatusDescription");
  r.mensaje = campo("StatusMessage");
  r.cufe = campo("XmlDocumentKey");
  r.archivo = campo("XmlFileName");
  if (d.leido()) {
    for (xmlNodePtr n = xmlDocGetRootElement(d.doc()); n != nullptr;) {
      // Depth-first walk over the "string" elements of ErrorMessage.
      if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST "string")) {
        // libxml2 allocates this text with its entities decoded, undoing escaparXml; it is copied
        // into the vector and then has to be released with xmlFree.
        xmlChar* t = xmlNodeGetContent(n);
        r.reglas.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        xmlFree(t);
      }
      // Go down first; the climb below is only for nodes with nothing to descend into.
      if (n->children != nullptr && n->type == XML_ELEMENT_NODE) {
        n = n->children;
        continue;
      }
      while (n != nullptr && n->next == nullptr) n = n->parent;
      // The climb stopped at the nearest ancestor with a following sibling, or at null once past
      // the document node, which ends the loop. After the text of the first of two rules, it
      // climbs to that rule's element and steps to the second.
      if (n != nullptr) n = n->next;
    }
  }
  return r;
}

// reglaNumeroAceptado finds earlier acceptances by searching the stored text for the
// DocumentReference tag directly followed by the ID with the escaped number, so no space or
// element may come between them. It also reads back the receiver's CompanyID and the reference's
// UUID.
std::string applicationResponse(const Acuse& a) {
  // Hashes the raw values, not the escaped ones, joined without separators; the final "02" is the
  // ResponseCode written below, so the two must change together.
  const std::string cude = sha384Hex(a.numero + a.cufe + a.fecha + a.hora + "02");
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
         "<ApplicationResponse "
         "xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:ApplicationResponse-2\" "
         "xmlns:cac=\"urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2\" "
         "xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\">"
         "<cbc:UBLVersionID>UBL 2.1</cbc:UBLVersionID>"
         "<cbc:CustomizationID>1</cbc:CustomizationID>"
         "<cbc:ProfileID>DIAN 2.1</cbc:ProfileID>"
         "<cbc:ProfileExecutionID>" +
         escaparXml(a.ambiente) + "</cbc:ProfileExecutionID><cbc:ID>" + escaparXml(a.numero) +
         "</cbc:ID><cbc:UUID schemeName=\"CUDE-SHA384\">" + cude + "</cbc:UUID><cbc:IssueDate>" +
         a.fecha + "</cbc:IssueDate><cbc:IssueTime>" + a.hora +
         "</cbc:IssueTime>"
         "<cac:SenderParty><cac:PartyTaxScheme><cbc:RegistrationName>Unidad Especial Dirección de "
         "Impuestos y Aduanas Nacionales</cbc:RegistrationName>"
         "<cbc:CompanyID schemeID=\"4\" schemeName=\"31\">800197268</cbc:CompanyID>"
         "<cac:TaxScheme><cbc:ID>01</cbc:ID><cbc:Name>IVA</cbc:Name></cac:TaxScheme>"
         "</cac:PartyTaxScheme></cac:SenderParty>"
         "<cac:ReceiverParty><cac:PartyTaxScheme><cbc:RegistrationName>" +
         escaparXml(a.nombreEmisor) + "</cbc:RegistrationName><cbc:CompanyID schemeName=\"31\">" +
         escaparXml(a.nitEmisor) +
         "</cbc:CompanyID><cac:TaxScheme><cbc:ID>01</cbc:ID><cbc:Name>IVA</cbc:Name>"
         "</cac:TaxScheme></cac:PartyTaxScheme></cac:ReceiverParty>"
         "<cac:DocumentResponse><cac:Response><cbc:ResponseCode>02</cbc:ResponseCode>"
         "<cbc:Description>Documento validado por la DIAN</cbc:Description></cac:Response>"
         "<cac:DocumentReference><cbc:ID>" +
         escaparXml(a.numero) + "</cbc:ID><cbc:UUID schemeName=\"CUFE-SHA384\">" +
         escaparXml(a.cufe) +
         "</cbc:UUID></cac:DocumentReference></cac:DocumentResponse></ApplicationResponse>";
}

}  // namespace teskal::taxwire
