/*
 * Builds one XML document that wraps two others as text. `armarContenedor` parses the signed
 * invoice and the response to read values out of them, fills a new tree through its `cb`, `parte`
 * and `adjunto` lambdas, and returns that tree serialized as UTF-8. The strings received, not the
 * parsed trees, are what gets embedded. Smart pointers own the three documents, and each node
 * created belongs to the new one once it is attached.
 */
#include "platform/outside/xsigner/contenedor.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <memory>

#include "platform/outside/xsigner/firma.h"

namespace teskal::xsigner {

namespace {

constexpr const char* kCac =
    "urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2";
constexpr const char* kCbc = "urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2";

const xmlChar* x(const char* t) { return reinterpret_cast<const xmlChar*>(t); }
const xmlChar* x(const std::string& t) { return x(t.c_str()); }

using Doc = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// Parses from memory with network access forbidden. `que` finishes the error message, so the
// caller sees which of the two documents failed.
Doc leer(const std::string& xml, const char* que) {
  Doc d(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "d.xml", "UTF-8", XML_PARSE_NONET),
        xmlFreeDoc);
  if (!d) throw Falla(std::string("No se pudo leer ") + que);
  return d;
}

// The first node at `ruta` (cac:/cbc: prefixes), or none.
xmlNodePtr nodo(xmlDocPtr d, const char* ruta) {
  std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> ctx(xmlXPathNewContext(d),
                                                                       xmlXPathFreeContext);
  // XPath 1.0 has no default namespace and ignores the prefixes of the document: a path resolves
  // by these two registrations, whatever prefixes the XML itself uses.
  xmlXPathRegisterNs(ctx.get(), x("cac"), x(kCac));
  xmlXPathRegisterNs(ctx.get(), x("cbc"), x(kCbc));
  std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> r(
      xmlXPathEvalExpression(x(ruta), ctx.get()), xmlXPathFreeObject);
  // A path that cannot be evaluated and a path that matches nothing both end here as "none".
  if (!r || !r->nodesetval || r->nodesetval->nodeNr == 0) return nullptr;
  return r->nodesetval->nodeTab[0];
}

// A missing node gives an empty string, the same as an empty element; the fallbacks in
// `armarContenedor` rely on that.
std::string texto(xmlDocPtr d, const char* ruta) {
  xmlNodePtr n = nodo(d, ruta);
  if (!n) return {};
  xmlChar* c = xmlNodeGetContent(n);
  std::string t(reinterpret_cast<char*>(c));
  xmlFree(c);
  return t;
}

}  // namespace

std::string armarContenedor(const std::string& facturaFirmada, const std::string& respuesta,
                            const std::string& cufe) {
  Doc fac = leer(facturaFirmada, "la factura firmada");
  Doc ar = leer(respuesta, "la respuesta de la DIAN");
  const std::string numero = texto(fac.get(), "/*/cbc:ID");
  const std::string ambiente = texto(fac.get(), "/*/cbc:ProfileExecutionID");
  std::string fecha = texto(ar.get(), "/*/cbc:IssueDate");
  std::string hora = texto(ar.get(), "/*/cbc:IssueTime");
  // Date and time fall back to the invoice separately: a response with a date but no time gives
  // its own date and the invoice's time.
  if (fecha.empty()) fecha = texto(fac.get(), "/*/cbc:IssueDate");
  if (hora.empty()) hora = texto(fac.get(), "/*/cbc:IssueTime");

  Doc ad(xmlNewDoc(x("1.0")), xmlFreeDoc);
  xmlNodePtr raiz = xmlNewNode(nullptr, x("AttachedDocument"));
  xmlDocSetRootElement(ad.get(), raiz);
  // A null prefix makes this the default namespace, so the root is written without a prefix while
  // its children carry cac, cbc or ext.
  xmlSetNs(raiz,
           xmlNewNs(raiz, x("urn:oasis:names:specification:ubl:schema:xsd:AttachedDocument-2"),
                    nullptr));
  xmlNsPtr cac = xmlNewNs(raiz, x(kCac), x("cac"));
  xmlNsPtr cbc = xmlNewNs(raiz, x(kCbc), x("cbc"));
  xmlNsPtr ext =
      xmlNewNs(raiz, x("urn:oasis:names:specification:ubl:schema:xsd:CommonExtensionComponents-2"),
               x("ext"));
  xmlNewNs(raiz, x("http://www.w3.org/2000/09/xmldsig#"), x("ds"));
  // This ExtensionContent stays empty on purpose: `firmarXades` looks for the first one without
  // child elements and puts the signature there.
  xmlNewChild(xmlNewChild(xmlNewChild(raiz, ext, x("UBLExtensions"), nullptr), ext,
                          x("UBLExtension"), nullptr),
              ext, x("ExtensionContent"), nullptr);
  const auto cb = [&](xmlNodePtr padre, const char* nombre, const std::string& valor) {
    // `xmlNewTextChild` escapes the value; `xmlNewChild` would read an "&" in its content as the
    // start of an entity.
    return xmlNewTextChild(padre, cbc, x(nombre), x(valor));
  };
  cb(raiz, "UBLVersionID", "UBL 2.1");
  cb(raiz, "CustomizationID", "Documentos adjuntos");
  cb(raiz, "ProfileID", "Factura Electrónica de Venta");
  cb(raiz, "ProfileExecutionID", ambiente.empty() ? "2" : ambiente);
  cb(raiz, "ID", numero);
  cb(raiz, "IssueDate", fecha);
  cb(raiz, "IssueTime", hora);
  cb(raiz, "DocumentType", "Contenedor de Factura Electrónica");
  cb(raiz, "ParentDocumentID", numero);

  // Adds a party element holding a deep copy of the invoice node at `origen`. When the invoice
  // lacks that node, the party element is still written, but empty.
  const auto parte = [&](const char* nombre, const char* origen) {
    xmlNodePtr p = xmlNewChild(raiz, cac, x(nombre), nullptr);
    if (xmlNodePtr esquema = nodo(fac.get(), origen)) {
      // A node can belong to one document only, so it is copied into `ad` instead of being moved
      // out of `fac`.
      xmlNodePtr copia = xmlDocCopyNode(esquema, ad.get(), 1);
      xmlAddChild(p, copia);
      // The namespaces of the copy were declared higher up in the invoice; this ties them to
      // declarations reachable in the new tree. It has to follow `xmlAddChild`, because the search
      // climbs through the parents.
      xmlReconciliateNs(ad.get(), copia);
    }
  };
  parte("SenderParty", "/*/cac:AccountingSupplierParty/cac:Party/cac:PartyTaxScheme");
  parte("ReceiverParty", "/*/cac:AccountingCustomerParty/cac:Party/cac:PartyTaxScheme");

  // Writes `contenido` under `padre` as character data, so its markup is not parsed as part of the
  // container.
  const auto adjunto = [&](xmlNodePtr padre, const std::string& contenido) {
    xmlNodePtr ref = xmlNewChild(xmlNewChild(padre, cac, x("Attachment"), nullptr), cac,
                                 x("ExternalReference"), nullptr);
    cb(ref, "MimeCode", "text/xml");
    cb(ref, "EncodingCode", "UTF-8");
    xmlNodePtr d = xmlNewChild(ref, cbc, x("Description"), nullptr);
    // A CDATA section cannot hold "]]>": such a text is split across sections.
    std::size_t desde = 0;
    while (true) {
      const std::size_t corte = contenido.find("]]>", desde);
      // The cut falls after "]]", leaving ">" to open the next section. For "a]]>b", `corte` is 1
      // and `hasta` is 3: the sections are "a]]" and ">b", which a reader joins back into the same
      // text.
      const std::size_t hasta = corte == std::string::npos ? contenido.size() : corte + 2;
      xmlAddChild(d, xmlNewCDataBlock(ad.get(), x(contenido.substr(desde, hasta - desde)),
                                      static_cast<int>(hasta - desde)));
      if (corte == std::string::npos) break;
      // The search resumes at the ">", so the sequence just split is not found again and the loop
      // advances at each turn.
      desde = hasta;
    }
  };
  adjunto(raiz, facturaFirmada);
  // From here the response is described: its line reference carries the invoice number, the `cufe`
  // given by the caller and the response itself as attachment.
  xmlNodePtr linea = xmlNewChild(raiz, cac, x("ParentDocumentLineReference"), nullptr);
  cb(linea, "LineID", "1");
  xmlNodePtr doc = xmlNewChild(linea, cac, x("DocumentReference"), nullptr);
  cb(doc, "ID", numero);
  xmlNodePtr uuid = cb(doc, "UUID", cufe);
  xmlSetProp(uuid, x("schemeName"), x("CUFE-SHA384"));
  cb(doc, "IssueDate", fecha);
  cb(doc, "DocumentType", "ApplicationResponse");
  adjunto(doc, respuesta);
  // The verification repeats the date and time chosen above, so they agree with those in the head
  // of the container.
  xmlNodePtr verificacion = xmlNewChild(doc, cac, x("ResultOfVerification"), nullptr);
  cb(verificacion, "ValidatorID", "Unidad Especial Dirección de Impuestos y Aduanas Nacionales");
  cb(verificacion, "ValidationResultCode", "02");
  cb(verificacion, "ValidationDate", fecha);
  cb(verificacion, "ValidationTime", hora);

  xmlChar* t = nullptr;
  int n = 0;
  // libxml2 allocates the buffer and reports its length in `n`; the text is copied out before
  // `xmlFree` releases it.
  xmlDocDumpMemoryEnc(ad.get(), &t, &n, "UTF-8");
  std::string salida(reinterpret_cast<char*>(t), static_cast<std::size_t>(n));
  xmlFree(t);
  return salida;
}

}  // namespace teskal::xsigner
