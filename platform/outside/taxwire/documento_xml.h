#pragma once
// An XML document read from a text, with what the authority checks on it: the
// invoice's values by XPath, the UBL schema and the XML signature.
#include <libxml/tree.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/outside/taxwire/cufe.h"

namespace teskal::taxwire {

class DocumentoXml {
 public:
  // Empty when the text is not well-formed XML (error() says why).
  explicit DocumentoXml(std::string_view texto);
  bool leido() const { return doc_ != nullptr; }
  // Whether it declares a document type (a DOCTYPE, with or without entities).
  bool conDoctype() const;
  const std::string& error() const { return error_; }
  xmlDocPtr doc() const { return doc_.get(); }

  // The text of the first node the XPath expression selects, or nothing. The
  // prefixes inv, ar, cn, dn, cac, cbc, ext, sts and ds are the UBL ones, ni
  // and nia the payroll document's and its adjustment's.
  std::optional<std::string> texto(const char* xpath) const;
  // The root element as "namespace name" ("" when not read).
  std::string raiz() const;

 private:
  struct Liberar {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
  };
  std::unique_ptr<xmlDoc, Liberar> doc_;
  std::string error_;
};

// The CUFE fields of an invoice (or the CUDE fields of a note) as its XML states them (the
// technical key is not in the XML: the caller puts it in), or nothing with the missing field in
// `falta`. A tax the invoice does not carry counts as "0.00".
std::optional<DatosCufe> datosCufe(const DocumentoXml& factura, std::string& falta);

// The path prefix of the payroll fields ("/ni:NominaIndividual/ni:", or the
// adjustment's replacing or deleting part), "" when it is no payroll document.
std::string nodoNomina(const DocumentoXml& nomina);
// The CUNE fields of a payroll document or its adjustment as its XML states
// them (the software PIN is not in the XML: the caller puts it in), TipoXML
// by the document's kind; or nothing with the missing field in `falta`.
std::optional<DatosCune> datosCune(const DocumentoXml& nomina, std::string& falta);

// "" when the document validates against the schema file, else the first error.
std::string validarEsquema(const DocumentoXml& documento, const std::filesystem::path& xsd);

// "" when the document carries an XML signature that covers the whole
// document (a reference to "" with the enveloped transform) and verifies with
// the key of its certificate, that certificate chains to the authority's
// (the PEM file `autoridad`) and its subject's tax id (serialNumber or
// organizationIdentifier, check digit and a leading "NIT" aside) is
// `nitEmisor`, the certificates judged valid at `momento`; else why not, in
// Spanish. Throws when the authority's certificate cannot be read.
std::string verificarFirma(const DocumentoXml& documento, const std::filesystem::path& autoridad,
                           const std::string& nitEmisor, std::time_t momento);

}  // namespace teskal::taxwire
