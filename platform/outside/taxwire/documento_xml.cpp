/*
 * Reads electronic invoices, notes and payroll documents and judges them with libxml2 and xmlsec.
 * A DocumentoXml parses its text once and keeps the tree; the free functions take that object and
 * pull hash fields out by XPath, validate against a schema or verify the signature. Faults of the
 * document come back as values: a Spanish reason, or nothing plus the name of the missing field.
 * Faults of the surroundings, such as an unreadable schema or authority file, are thrown as
 * std::runtime_error. The xmlsec library is set up on the first signature check and stays up for
 * the process.
 */
#include "platform/outside/taxwire/documento_xml.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#include <openssl/x509.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/openssl/x509.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace teskal::taxwire {
namespace {

// Prefixes known to the XPath expressions here, not to the documents: a node matches by its
// namespace URI, whatever prefix its own text uses. An expression with a prefix absent from this
// table fails to evaluate, and texto() then returns nothing, just as for an absent node.
constexpr std::pair<const char*, const char*> kEspacios[] = {
    {"inv", "urn:oasis:names:specification:ubl:schema:xsd:Invoice-2"},
    {"ad", "urn:oasis:names:specification:ubl:schema:xsd:AttachedDocument-2"},
    {"ar", "urn:oasis:names:specification:ubl:schema:xsd:ApplicationResponse-2"},
    {"cn", "urn:oasis:names:specification:ubl:schema:xsd:CreditNote-2"},
    {"dn", "urn:oasis:names:specification:ubl:schema:xsd:DebitNote-2"},
    {"ni", "dian:gov:co:facturaelectronica:NominaIndividual"},
    {"nia", "dian:gov:co:facturaelectronica:NominaIndividualDeAjuste"},
    {"cac", "urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2"},
    {"cbc", "urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2"},
    {"ext", "urn:oasis:names:specification:ubl:schema:xsd:CommonExtensionComponents-2"},
    {"sts", "dian:gov:co:facturaelectronica:Structures-2-1"},
    {"ds", "http://www.w3.org/2000/09/xmldsig#"},
};

// libxml2 reports through a callback; the first message is the one kept.
void guardarPrimero(void* destino, xmlErrorPtr e) {
  // The destination must be a std::string that outlives the libxml2 context it is registered with.
  // Its being non-empty is the only mark that a message was already kept.
  auto* s = static_cast<std::string*>(destino);
  if (!s->empty() || e == nullptr || e->message == nullptr) return;
  *s = e->message;
  while (!s->empty() && (s->back() == '\n' || s->back() == ' ')) s->pop_back();
  // The line goes in front after the trailing newline is trimmed, giving for example "línea 12: "
  // and then the message. Errors without a line number stay bare.
  if (e->line > 0) *s = "línea " + std::to_string(e->line) + ": " + *s;
}

// Call before any other xmlsec use. If a step fails the exception leaves the flag unset, so a
// later call tries the setup again.
void iniciarXmlsec() {
  static std::once_flag una;
  std::call_once(una, [] {
    if (xmlSecInit() < 0 || xmlSecCryptoAppInit(nullptr) < 0 || xmlSecCryptoInit() < 0)
      throw std::runtime_error("No se pudo iniciar la biblioteca de firmas XML");
    // Its own reports on standard error say nothing the verdict does not.
    xmlSecErrorsDefaultCallbackEnableOutput(0);
  });
}

}  // namespace

DocumentoXml::DocumentoXml(std::string_view texto) {
  // libxml2 keeps the last error between calls; without the reset, a failure here that records
  // none would report an earlier document's message.
  xmlResetLastError();
  // The encoding argument overrides the one the XML declaration names. NONET keeps the parser from
  // fetching over the network, and the other two flags stop it printing, since the message is
  // taken from the last error instead.
  doc_.reset(xmlReadMemory(texto.data(), static_cast<int>(texto.size()), nullptr, "UTF-8",
                           XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  if (!doc_) {
    guardarPrimero(&error_, xmlGetLastError());
    // Keeps error() non-empty for every failed read, even when the parser left no message.
    if (error_.empty()) error_ = "documento vacío";
  }
}

bool DocumentoXml::conDoctype() const {
  return doc_ && (doc_->intSubset != nullptr || doc_->extSubset != nullptr);
}

// The result separates an absent node from an empty one: an empty element gives "", no match gives
// nothing. Expressions that yield a number, string or boolean have no node set and also give
// nothing.
std::optional<std::string> DocumentoXml::texto(const char* xpath) const {
  if (!doc_) return std::nullopt;
  xmlXPathContextPtr ctx = xmlXPathNewContext(doc_.get());
  for (const auto& [prefijo, uri] : kEspacios)
    xmlXPathRegisterNs(ctx, reinterpret_cast<const xmlChar*>(prefijo),
                       reinterpret_cast<const xmlChar*>(uri));
  xmlXPathObjectPtr r = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath), ctx);
  std::optional<std::string> out;
  if (r != nullptr && r->nodesetval != nullptr && r->nodesetval->nodeNr > 0) {
    // The content comes as a copy allocated by libxml2: it is moved into a std::string and must be
    // freed with xmlFree, apart from the XPath result.
    xmlChar* t = xmlNodeGetContent(r->nodesetval->nodeTab[0]);
    out = t ? reinterpret_cast<const char*>(t) : "";
    xmlFree(t);
  }
  xmlXPathFreeObject(r);
  xmlXPathFreeContext(ctx);
  return out;
}

std::string DocumentoXml::raiz() const {
  // A root in a namespace gives, for instance,
  // "urn:oasis:names:specification:ubl:schema:xsd:Invoice-2 Invoice"; one without gives the bare
  // name.
  const xmlNodePtr r = doc_ ? xmlDocGetRootElement(doc_.get()) : nullptr;
  if (r == nullptr) return "";
  const std::string nombre = reinterpret_cast<const char*>(r->name);
  return r->ns && r->ns->href
             ? std::string(reinterpret_cast<const char*>(r->ns->href)) + " " + nombre
             : nombre;
}

std::optional<DatosCufe> datosCufe(const DocumentoXml& f, std::string& falta) {
  // Once a field is missing the later calls do nothing, so `falta` names the first one absent in
  // the order of the calls below. An element that is present but empty counts as found.
  auto campo = [&](const char* nombre, const char* xpath, std::string& destino) {
    if (!falta.empty()) return;
    if (auto v = f.texto(xpath))
      destino = *v;
    else
      falta = nombre;
  };
  auto impuesto = [&](const char* esquema) {
    // The predicate picks the tax total by the scheme id of its subtotals, compared as text: "01"
    // does not match "1". The amount read is the total's own, not a subtotal's.
    const std::string x =
        std::string("/*/cac:TaxTotal[cac:TaxSubtotal/cac:TaxCategory/cac:TaxScheme/cbc:ID='") +
        esquema + "']/cbc:TaxAmount";
    return f.texto(x.c_str()).value_or("0.00");
  };
  // A debit note states its totals as requested, the others as legal.
  constexpr const char* kTotal = "(/*/cac:LegalMonetaryTotal|/*/cac:RequestedMonetaryTotal)";
  // Must precede the first campo(): text left by an earlier call would make each field be skipped.
  falta.clear();
  DatosCufe d;
  campo("cbc:ID", "/*/cbc:ID", d.numFac);
  campo("cbc:IssueDate", "/*/cbc:IssueDate", d.fecFac);
  campo("cbc:IssueTime", "/*/cbc:IssueTime", d.horFac);
  // The parentheses in kTotal make the added step apply to both kinds of total, not just the
  // second. The temporary string lives until campo() returns, so its c_str() stays valid.
  campo("cbc:LineExtensionAmount", (std::string(kTotal) + "/cbc:LineExtensionAmount").c_str(),
        d.valFac);
  campo("cbc:PayableAmount", (std::string(kTotal) + "/cbc:PayableAmount").c_str(), d.valTot);
  campo("NitOFE", "/*/cac:AccountingSupplierParty/cac:Party/cac:PartyTaxScheme/cbc:CompanyID",
        d.nitOfe);
  campo("NumAdq", "/*/cac:AccountingCustomerParty/cac:Party/cac:PartyTaxScheme/cbc:CompanyID",
        d.numAdq);
  campo("cbc:ProfileExecutionID", "/*/cbc:ProfileExecutionID", d.tipoAmbiente);
  if (!falta.empty()) return std::nullopt;
  // Taxes never set `falta`. The scheme ids run 01, 04, 03, not in ascending order, so keep each
  // with its field.
  d.valImp1 = impuesto("01");
  d.valImp2 = impuesto("04");
  d.valImp3 = impuesto("03");
  return d;
}

// The prefix ends in "ni:" or "nia:" so that a field path can be appended directly:
// "/ni:NominaIndividual/ni:" plus "Empleador/@NIT". Only the first element of the appended path
// gets a prefix. A replacing part wins if a deleting one is there too.
std::string nodoNomina(const DocumentoXml& n) {
  if (n.texto("/ni:NominaIndividual")) return "/ni:NominaIndividual/ni:";
  if (n.texto("/nia:NominaIndividualDeAjuste/nia:Reemplazar"))
    return "/nia:NominaIndividualDeAjuste/nia:Reemplazar/nia:";
  if (n.texto("/nia:NominaIndividualDeAjuste/nia:Eliminar"))
    return "/nia:NominaIndividualDeAjuste/nia:Eliminar/nia:";
  return "";
}

std::optional<DatosCune> datosCune(const DocumentoXml& n, std::string& falta) {
  falta.clear();
  const std::string base = nodoNomina(n);
  if (base.empty()) {
    falta = "el documento de nómina";
    return std::nullopt;
  }
  // Same rule as in datosCufe: the first missing field stops the rest. The names are those shown
  // to the reader, so some differ from the path.
  auto campo = [&](const char* nombre, const std::string& ruta, std::string& destino) {
    if (!falta.empty()) return;
    if (auto v = n.texto((base + ruta).c_str()))
      destino = *v;
    else
      falta = nombre;
  };
  DatosCune d;
  campo("Numero", "NumeroSecuenciaXML/@Numero", d.numNE);
  campo("FechaGen", "InformacionGeneral/@FechaGen", d.fecNE);
  campo("HoraGen", "InformacionGeneral/@HoraGen", d.horNE);
  campo("NIT del empleador", "Empleador/@NIT", d.nitNE);
  campo("Ambiente", "InformacionGeneral/@Ambiente", d.tipAmb);
  if (base.ends_with("Eliminar/nia:")) {
    // A deletion carries no worker and no totals: the annex hashes them as
    // zero values.
    d.valDev = d.valDed = d.valTolNE = std::string("0.00");
    d.docEmp = std::string(1, '0');
  } else {
    campo("DevengadosTotal", "DevengadosTotal", d.valDev);
    campo("DeduccionesTotal", "DeduccionesTotal", d.valDed);
    campo("ComprobanteTotal", "ComprobanteTotal", d.valTolNE);
    campo("documento del trabajador", "Trabajador/@NumeroDocumento", d.docEmp);
  }
  if (!falta.empty()) return std::nullopt;
  // The colon matters: "/nia:" does not start with "/ni:", so replacing and deleting adjustments
  // both give "103".
  d.tipoXml = base.rfind("/ni:", 0) == 0 ? "102" : "103";
  return d;
}

namespace {

// xs:integer's lexical form: an optional sign and digits, of any length.
bool esEntero(const std::string& t) {
  // A sign alone is not an integer: for "-" the digits would start at 1, which is the whole size.
  // Surrounding spaces also make it fail.
  const std::size_t desde = !t.empty() && (t[0] == '+' || t[0] == '-') ? 1 : 0;
  return t.size() > desde && t.find_first_not_of("0123456789", desde) == std::string::npos;
}

// libxml2 takes no xs:integer wider than 24 digits, and certificate serial
// numbers are up to 20 bytes (48 digits). A copy where each serial that is
// an integer stands as "0" is what the schema judges; every other value and
// a serial that is not an integer are judged as written.
xmlDocPtr conSeriesCortas(xmlDocPtr doc) {
  // A deep copy, which the caller must free. The original tree keeps its real serials, which the
  // signature check needs since it reads that same tree.
  xmlDocPtr copia = xmlCopyDoc(doc, 1);
  if (copia == nullptr) throw std::runtime_error("sin memoria para validar el esquema");
  xmlXPathContextPtr ctx = xmlXPathNewContext(copia);
  xmlXPathRegisterNs(ctx, BAD_CAST "ds", BAD_CAST "http://www.w3.org/2000/09/xmldsig#");
  xmlXPathObjectPtr r = xmlXPathEvalExpression(BAD_CAST "//ds:X509SerialNumber", ctx);
  if (r != nullptr && r->nodesetval != nullptr) {
    for (int i = 0; i < r->nodesetval->nodeNr; ++i) {
      xmlNodePtr n = r->nodesetval->nodeTab[i];
      xmlChar* t = xmlNodeGetContent(n);
      const bool entero = t != nullptr && esEntero(reinterpret_cast<const char*>(t));
      xmlFree(t);
      if (entero) xmlNodeSetContent(n, BAD_CAST "0");
    }
  }
  xmlXPathFreeObject(r);
  xmlXPathFreeContext(ctx);
  return copia;
}

}  // namespace

// An unreadable schema throws, while an invalid document returns its reason.
std::string validarEsquema(const DocumentoXml& documento, const std::filesystem::path& xsd) {
  if (!documento.leido()) return "XML mal formado: " + documento.error();
  // Owned by a smart pointer because the schema may fail to load below, and the copy must be freed
  // on that throw too.
  const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> juzgado(conSeriesCortas(documento.doc()),
                                                               &xmlFreeDoc);
  std::string error;
  xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(xsd.c_str());
  xmlSchemaSetParserStructuredErrors(pc, guardarPrimero, &error);
  xmlSchemaPtr esquema = xmlSchemaParse(pc);
  xmlSchemaFreeParserCtxt(pc);
  if (esquema == nullptr)
    throw std::runtime_error("No se pudo leer el esquema " + xsd.string() + ": " + error);
  xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(esquema);
  xmlSchemaSetValidStructuredErrors(vc, guardarPrimero, &error);
  const int r = xmlSchemaValidateDoc(vc, juzgado.get());
  // The validation context refers to the schema, so it goes first.
  xmlSchemaFreeValidCtxt(vc);
  xmlSchemaFree(esquema);
  // The return code decides, not the presence of a message. Any non-zero code, an internal failure
  // included, rejects the document, with a general text when no message was kept.
  if (r == 0) return "";
  return error.empty() ? "el documento no cumple el esquema" : error;
}

namespace {

// The tax id an entry of a certificate's subject states: its digits after a
// leading "NIT" (or any other letters and separators) up to a check digit.
std::string nitDe(const X509_NAME_ENTRY* e) {
  unsigned char* utf8 = nullptr;
  // Subject entries come in several ASN.1 string types; converting to UTF-8 lets one digit search
  // serve them all. A negative length means no buffer was given, so there is nothing to free.
  const int n = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(e));
  if (n < 0) return "";
  const std::string v(reinterpret_cast<const char*>(utf8), static_cast<std::size_t>(n));
  OPENSSL_free(utf8);
  std::size_t i = v.find_first_of("0123456789");
  if (i == std::string::npos) return "";
  const std::size_t fin = v.find_first_not_of("0123456789", i);
  std::string nit = v.substr(i, fin == std::string::npos ? std::string::npos : fin - i);
  // "NIT 0900123456-7" is cut at the hyphen to "0900123456" and becomes "900123456" here. For a
  // value of zeros alone the search gives npos, and the min turns that into erasing the whole
  // string.
  nit.erase(0, std::min(nit.find_first_not_of('0'), nit.size()));
  return nit;
}

bool certificadoDe(X509* cert, std::string nit) {
  // The same stripping of zeros as in nitDe, so that both sides compare in one form.
  nit.erase(0, std::min(nit.find_first_not_of('0'), nit.size()));
  // An empty id must be refused: nitDe gives "" for an entry without digits, and the two would
  // match.
  if (cert == nullptr || nit.empty()) return false;
  const X509_NAME* sujeto = X509_get_subject_name(cert);
  // A subject may hold several entries of one kind. The search starts at -1, resumes after the
  // last index found and ends on a negative one; a single match is enough.
  for (int nid : {NID_serialNumber, NID_organizationIdentifier})
    for (int i = X509_NAME_get_index_by_NID(sujeto, nid, -1); i >= 0;
         i = X509_NAME_get_index_by_NID(sujeto, nid, i))
      if (nitDe(X509_NAME_get_entry(sujeto, i)) == nit) return true;
  return false;
}

// Each certificate of a PEM file trusted by `llaves`; false when the file
// cannot be read or holds none that loads.
bool cargarAutoridades(xmlSecKeysMngrPtr llaves, const std::filesystem::path& archivo) {
  std::ifstream in(archivo, std::ios::binary);
  if (!in) return false;
  const std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  static constexpr std::string_view kInicio = "-----BEGIN CERTIFICATE-----";
  static constexpr std::string_view kFin = "-----END CERTIFICATE-----";
  int cargados = 0;
  // Text outside the BEGIN and END marks is ignored. A last block without its END mark ends the
  // loop, and the certificates loaded before it still count.
  for (std::size_t i = texto.find(kInicio); i != std::string::npos; i = texto.find(kInicio, i)) {
    const std::size_t fin = texto.find(kFin, i);
    if (fin == std::string::npos) break;
    const std::string pem = texto.substr(i, fin + kFin.size() - i) + "\n";
    // One block that does not load fails the whole file, even after others loaded.
    if (xmlSecCryptoAppKeysMngrCertLoadMemory(llaves,
                                              reinterpret_cast<const xmlSecByte*>(pem.data()),
                                              static_cast<xmlSecSize>(pem.size()),
                                              xmlSecKeyDataFormatPem, xmlSecKeyDataTypeTrusted) < 0)
      return false;
    ++cargados;
    // Moves past this block's BEGIN mark; otherwise the next search would find the same
    // certificate again.
    i = fin;
  }
  return cargados > 0;
}

}  // namespace

// The checks go from structure to identity: a signature exists, it verifies with a chained
// certificate, its digests match, it covers the whole document, and its certificate belongs to the
// issuer. The first that fails gives the reason.
std::string verificarFirma(const DocumentoXml& documento, const std::filesystem::path& autoridad,
                           const std::string& nitEmisor, std::time_t momento) {
  if (!documento.leido()) return "XML mal formado: " + documento.error();
  iniciarXmlsec();
  xmlNodePtr raiz = xmlDocGetRootElement(documento.doc());
  xmlNodePtr firma = xmlSecFindNode(raiz, xmlSecNodeSignature, xmlSecDSigNs);
  if (firma == nullptr) return "el documento no está firmado";
  // References by "#Id" (key info, signed properties) resolve through the Id attributes.
  const xmlChar* ids[] = {reinterpret_cast<const xmlChar*>("Id"), nullptr};
  // Must run before the verification, or "#..." references find no target. It registers the ids in
  // the tree that `documento` holds, even though that is passed as const.
  xmlSecAddIDs(documento.doc(), raiz, ids);

  xmlSecKeysMngrPtr llaves = xmlSecKeysMngrCreate();
  if (llaves == nullptr || xmlSecCryptoAppDefaultKeysMngrInit(llaves) < 0) {
    xmlSecKeysMngrDestroy(llaves);
    throw std::runtime_error("No se pudo preparar la verificación de la firma");
  }
  // The signer's certificate must chain to one of the authority's file: the
  // authority trusts every certification body it accredited, each a PEM
  // certificate of the file, and only those.
  if (!cargarAutoridades(llaves, autoridad)) {
    xmlSecKeysMngrDestroy(llaves);
    throw std::runtime_error("No se pudo leer el certificado de la autoridad de certificación " +
                             autoridad.string());
  }
  xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(llaves);
  // Validity dates are judged at this moment rather than now, so a document signed before its
  // certificate expired can still be checked later.
  ctx->keyInfoReadCtx.certsVerificationTime = momento;
  std::string motivo;
  // A negative result means the check could not be completed; ctx->status is only consulted once
  // it was, and then tells whether the signature matches.
  if (xmlSecDSigCtxVerify(ctx, firma) < 0 || ctx->signKey == nullptr) {
    motivo =
        "la firma no se pudo verificar (estructura, referencias, o un certificado que no es de "
        "la autoridad de certificación)";
  } else if (ctx->status != xmlSecDSigStatusSucceeded) {
    motivo = "la firma no corresponde al contenido firmado";
  } else {
    // A signature can be valid and yet cover only a part by its id. At least one verified
    // reference must have an absent or empty URI, which stands for the document itself.
    bool todo = false;
    for (xmlSecSize i = 0; i < xmlSecPtrListGetSize(&ctx->signedInfoReferences); ++i) {
      auto* ref = static_cast<xmlSecDSigReferenceCtxPtr>(
          xmlSecPtrListGetItem(&ctx->signedInfoReferences, i));
      if (ref != nullptr && (ref->uri == nullptr || ref->uri[0] == '\0') &&
          ref->status == xmlSecDSigStatusSucceeded)
        todo = true;
    }
    // The certificate belongs to the key held by the context, so it must be examined before the
    // context is destroyed below.
    xmlSecKeyDataPtr x509 = xmlSecKeyGetData(ctx->signKey, xmlSecOpenSSLKeyDataX509Id);
    if (!todo)
      motivo = "la firma no cubre el documento completo";
    else if (!certificadoDe(x509 ? xmlSecOpenSSLKeyDataX509GetKeyCert(x509) : nullptr, nitEmisor))
      motivo = "el certificado de la firma no es del emisor (NIT " + nitEmisor + ")";
  }
  // The context works with the keys manager, so it is destroyed first. `motivo` is a string of its
  // own and outlives both; still empty, it means the signature was accepted.
  xmlSecDSigCtxDestroy(ctx);
  xmlSecKeysMngrDestroy(llaves);
  return motivo;
}

}  // namespace teskal::taxwire
