/*
 * Signs an XML document with an enveloped XAdES signature, using the key and certificate of a
 * PKCS#12 file. `firmarXades` reads the certificate data with OpenSSL, finds or makes a place in
 * the UBL extensions, builds an unsigned template there and lets xmlsec fill in digests and
 * signature value. Three references are covered: the document, the KeyInfo and the signed
 * properties. All names inside the signature derive from one random id, and the Ids must be
 * registered before signing so that the references resolve.
 */
#include "platform/outside/xsigner/firma.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <xmlsec/crypto.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/os/legal_time.h"

namespace teskal::xsigner {

namespace {

constexpr const char* kExt =
    "urn:oasis:names:specification:ubl:schema:xsd:CommonExtensionComponents-2";
constexpr const char* kXades = "http://uri.etsi.org/01903/v1.3.2#";
constexpr const char* kSha256 = "http://www.w3.org/2001/04/xmlenc#sha256";
constexpr const char* kPolitica =
    "https://facturaelectronica.dian.gov.co/politicadefirma/v2/politicadefirmav2.pdf";
// This hash is written into the signature as it stands, not computed here: it belongs to the
// document at `kPolitica`, and the two must change together.
constexpr const char* kHashPolitica = "dMoMvtcG5aIzgYo0tIsSQeVJBDnUnfSOfBpxXrmor0Y=";

const xmlChar* x(const char* t) { return reinterpret_cast<const xmlChar*>(t); }
const xmlChar* x(const std::string& t) { return x(t.c_str()); }

void iniciar() {
  static std::once_flag una;
  // The libraries are started once per process, even with several threads. If the function throws,
  // `call_once` does not count the call as done, and the next signature tries again.
  std::call_once(una, [] {
    xmlInitParser();
    if (xmlSecInit() < 0 || xmlSecCryptoAppInit(nullptr) < 0 || xmlSecCryptoInit() < 0)
      throw Falla("No se pudo iniciar la biblioteca de firma");
  });
}

std::string base64(const unsigned char* d, std::size_t n) {
  // Room for the padded groups plus the NUL that `EVP_EncodeBlock` writes: a 32-byte digest takes
  // 45, cut to 44. No line ends are added.
  std::string t(4 * ((n + 2) / 3) + 1, '\0');
  t.resize(static_cast<std::size_t>(
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(t.data()), d, static_cast<int>(n))));
  return t;
}

// What SigningCertificate says of the certificate.
struct DatosCertificado {
  // The digest is the base64 SHA-256 of the DER certificate, the issuer an RFC 2253 string and the
  // serial a decimal number.
  std::string digest, emisor, serie;
};

// Opens the PKCS#12 file just to describe its certificate. The signing key is loaded separately by
// `firmarXades`.
DatosCertificado leerCertificado(const Certificado& c) {
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_file(c.ruta.c_str(), "rb"), BIO_free);
  if (!bio) throw Falla("No se pudo leer el certificado digital " + c.ruta);
  std::unique_ptr<PKCS12, decltype(&PKCS12_free)> p12(d2i_PKCS12_bio(bio.get(), nullptr),
                                                      PKCS12_free);
  EVP_PKEY* llave = nullptr;
  X509* cert = nullptr;
  STACK_OF(X509)* cadena = nullptr;
  if (!p12 || PKCS12_parse(p12.get(), c.clave.c_str(), &llave, &cert, &cadena) != 1 || !cert)
    throw Falla("El certificado digital no se pudo abrir con su contraseña");
  // The private key and the chain are not needed for the description, so they are released at
  // once; the certificate passes to a smart pointer.
  EVP_PKEY_free(llave);
  sk_X509_pop_free(cadena, X509_free);
  std::unique_ptr<X509, decltype(&X509_free)> certificado(cert, X509_free);

  DatosCertificado d;
  unsigned char* der = nullptr;
  // With a null `der`, `i2d_X509` allocates the buffer itself, hence the `OPENSSL_free` after
  // hashing.
  const int largo = i2d_X509(cert, &der);
  unsigned char h[EVP_MAX_MD_SIZE];
  unsigned int hl = 0;
  EVP_Digest(der, static_cast<std::size_t>(largo), h, &hl, EVP_sha256(), nullptr);
  OPENSSL_free(der);
  d.digest = base64(h, hl);

  std::unique_ptr<BIO, decltype(&BIO_free)> mem(BIO_new(BIO_s_mem()), BIO_free);
  X509_NAME_print_ex(mem.get(), X509_get_issuer_name(cert), 0, XN_FLAG_RFC2253);
  char* datos = nullptr;
  // The pointer leads into the BIO's own memory, so the text is copied while `mem` is alive.
  const long n = BIO_get_mem_data(mem.get(), &datos);
  d.emisor.assign(datos, static_cast<std::size_t>(n));

  // Serial numbers can be longer than any built-in integer, so the conversion goes through a
  // BIGNUM. A serial of 0x0100 is written "256".
  BIGNUM* bn = ASN1_INTEGER_to_BN(X509_get_serialNumber(cert), nullptr);
  char* dec = BN_bn2dec(bn);
  d.serie = dec;
  OPENSSL_free(dec);
  BN_free(bn);
  return d;
}

// Sixteen random bytes in hexadecimal, grouped 8-4-4-4-12. The "xmldsig-" prefix matters because
// an XML ID cannot begin with a digit. The result has 44 characters and fits the buffer.
std::string nuevoId() {
  unsigned char r[16];
  RAND_bytes(r, sizeof r);
  char t[64];
  std::snprintf(t, sizeof t,
                "xmldsig-%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10], r[11], r[12],
                r[13], r[14], r[15]);
  return t;
}

// Colombian time (UTC-5), as the annex writes it.
std::string horaFirma(std::time_t momento) {
  // The offset in the format is literal text, so `tm` must already hold Colombian time. The result
  // looks like 2024-01-31T10:00:00-05:00.
  const std::tm tm = ::os::horaLegal(momento);
  char s[40];
  std::strftime(s, sizeof s, "%Y-%m-%dT%H:%M:%S-05:00", &tm);
  return s;
}

// Compares the namespace address, not the prefix, so a document that uses another prefix is still
// recognized. An element without a namespace does not match.
bool esElemento(xmlNodePtr n, const char* nombre, const char* ns) {
  return n && n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, x(nombre)) && n->ns &&
         xmlStrEqual(n->ns->href, x(ns));
}

// Text and comments do not count: an element holding just spaces or line ends is still free.
bool sinElementos(xmlNodePtr n) {
  for (xmlNodePtr c = n->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) return false;
  return true;
}

// The free ext:ExtensionContent of the document, made when there is none.
xmlNodePtr lugarDeFirma(xmlDocPtr doc) {
  xmlNodePtr raiz = xmlDocGetRootElement(doc);
  if (!raiz) throw Falla("El documento XML está vacío");
  // Reuses a declaration already in scope, under whatever prefix it has, and adds "ext" to the
  // root when there is none.
  xmlNsPtr ext = xmlSearchNsByHref(doc, raiz, x(kExt));
  if (!ext) ext = xmlNewNs(raiz, x(kExt), x("ext"));
  xmlNodePtr extensiones = nullptr;
  // Looks among the direct children of the root; with several matches the last one wins.
  for (xmlNodePtr c = raiz->children; c; c = c->next)
    if (esElemento(c, "UBLExtensions", kExt)) extensiones = c;
  if (!extensiones) {
    extensiones = xmlNewNode(ext, x("UBLExtensions"));
    // UBL places the extensions before the other children of the root, so a new element goes first
    // instead of last.
    if (raiz->children)
      xmlAddPrevSibling(raiz->children, extensiones);
    else
      xmlAddChild(raiz, extensiones);
  }
  // Extensions that already hold elements are passed over, and the first free content is taken.
  // That is how data in an earlier extension survives.
  for (xmlNodePtr e = extensiones->children; e; e = e->next) {
    if (!esElemento(e, "UBLExtension", kExt)) continue;
    for (xmlNodePtr c = e->children; c; c = c->next)
      if (esElemento(c, "ExtensionContent", kExt) && sinElementos(c)) {
        // Leftover whitespace is removed so the signature will be the only child. Each node is
        // unlinked before being freed, which moves `c->children` on to the next.
        while (c->children) {
          xmlNodePtr t = c->children;
          xmlUnlinkNode(t);
          xmlFreeNode(t);
        }
        return c;
      }
  }
  // Every content was taken, or there was none: a new extension is appended after those present.
  xmlNodePtr extension = xmlNewChild(extensiones, ext, x("UBLExtension"), nullptr);
  return xmlNewChild(extension, ext, x("ExtensionContent"), nullptr);
}

// Without a DTD libxml2 does not know that "Id" is an identifier, so a reference such as
// "#...-keyinfo" would find nothing. The node must already have its Id attribute. `xmlAddID` keeps
// its own copy of the value.
void registrarId(xmlDocPtr doc, xmlNodePtr nodo) {
  xmlAttrPtr a = xmlHasProp(nodo, x("Id"));
  xmlChar* v = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a));
  xmlAddID(nullptr, doc, v, a);
  xmlFree(v);
}

// Adds to the signature the Object with the XAdES properties: signing time, certificate, policy
// and role. It must run before signing, because one of the references digests SignedProperties.
void propiedadesFirmadas(xmlDocPtr doc, xmlNodePtr firma, const std::string& id,
                         const DatosCertificado& dc, std::time_t momento, const std::string& rol) {
  xmlNsPtr ds = xmlSearchNsByHref(doc, firma, xmlSecDSigNs);
  xmlNodePtr objeto = xmlSecTmplSignatureAddObject(firma, nullptr, nullptr, nullptr);
  xmlNodePtr qp = xmlNewChild(objeto, nullptr, x("QualifyingProperties"), nullptr);
  xmlNsPtr xa = xmlNewNs(qp, x(kXades), x("xades"));
  // `xmlNewChild` with a null namespace inherited that of the parent, ds; this replaces it with
  // xades, which had to be declared on the node first.
  xmlSetNs(qp, xa);
  // Target points to the Id of the Signature element, which is `id` without a suffix.
  xmlSetProp(qp, x("Target"), x("#" + id));
  xmlNodePtr sp = xmlNewChild(qp, xa, x("SignedProperties"), nullptr);
  // The suffix must match the one in the reference that `firmarXades` adds, or the properties
  // cannot be located.
  xmlSetProp(sp, x("Id"), x(id + "-signedprops"));
  xmlNodePtr ssp = xmlNewChild(sp, xa, x("SignedSignatureProperties"), nullptr);
  xmlNewTextChild(ssp, xa, x("SigningTime"), x(horaFirma(momento)));
  xmlNodePtr cert =
      xmlNewChild(xmlNewChild(ssp, xa, x("SigningCertificate"), nullptr), xa, x("Cert"), nullptr);
  xmlNodePtr digest = xmlNewChild(cert, xa, x("CertDigest"), nullptr);
  // The digest and issuer fields take the ds namespace, although the elements around them are
  // xades.
  xmlSetProp(xmlNewChild(digest, ds, x("DigestMethod"), nullptr), x("Algorithm"), x(kSha256));
  xmlNewTextChild(digest, ds, x("DigestValue"), x(dc.digest));
  xmlNodePtr serie = xmlNewChild(cert, xa, x("IssuerSerial"), nullptr);
  // The issuer name may contain "&" or "<", so it is added as text and escaped.
  xmlNewTextChild(serie, ds, x("X509IssuerName"), x(dc.emisor));
  xmlNewTextChild(serie, ds, x("X509SerialNumber"), x(dc.serie));
  xmlNodePtr politica = xmlNewChild(xmlNewChild(ssp, xa, x("SignaturePolicyIdentifier"), nullptr),
                                    xa, x("SignaturePolicyId"), nullptr);
  xmlNewTextChild(xmlNewChild(politica, xa, x("SigPolicyId"), nullptr), xa, x("Identifier"),
                  x(kPolitica));
  xmlNodePtr hash = xmlNewChild(politica, xa, x("SigPolicyHash"), nullptr);
  xmlSetProp(xmlNewChild(hash, ds, x("DigestMethod"), nullptr), x("Algorithm"), x(kSha256));
  xmlNewTextChild(hash, ds, x("DigestValue"), x(kHashPolitica));
  xmlNodePtr roles =
      xmlNewChild(xmlNewChild(ssp, xa, x("SignerRole"), nullptr), xa, x("ClaimedRoles"), nullptr);
  xmlNewTextChild(roles, xa, x("ClaimedRole"), x(rol));
  // Registered last, once the Id attribute is in place.
  registrarId(doc, sp);
}

}  // namespace

std::string firmarXades(const std::string& xml, const Certificado& certificado, std::time_t momento,
                        const std::string& rol) {
  // Has to come before the xmlsec calls below, which need the library started.
  iniciar();
  // A wrong password or unreadable certificate stops the work here, before the document is parsed.
  const DatosCertificado dc = leerCertificado(certificado);
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
      xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "documento.xml", "UTF-8",
                    XML_PARSE_NONET),
      xmlFreeDoc);
  if (!doc) throw Falla("El documento XML no es válido");
  xmlNodePtr lugar = lugarDeFirma(doc.get());

  const std::string id = nuevoId();
  xmlNodePtr firma = xmlSecTmplSignatureCreateNsPref(doc.get(), xmlSecTransformInclC14NId,
                                                     xmlSecTransformRsaSha256Id, x(id), x("ds"));
  xmlAddChild(lugar, firma);
  // An empty URI means the whole document. The enveloped transform then leaves the signature
  // itself out of the digest, since a signature cannot contain its own hash.
  xmlNodePtr ref = xmlSecTmplSignatureAddReference(firma, xmlSecTransformSha256Id, x(id + "-ref0"),
                                                   x(""), nullptr);
  xmlSecTmplReferenceAddTransform(ref, xmlSecTransformEnvelopedId);
  xmlSecTmplSignatureAddReference(firma, xmlSecTransformSha256Id, nullptr, x("#" + id + "-keyinfo"),
                                  nullptr);
  // The Type marks this reference as the one to the XAdES signed properties, which sets it apart
  // from the other two.
  xmlSecTmplSignatureAddReference(firma, xmlSecTransformSha256Id, nullptr,
                                  x("#" + id + "-signedprops"),
                                  x("http://uri.etsi.org/01903#SignedProperties"));
  xmlNodePtr llave = xmlSecTmplSignatureEnsureKeyInfo(firma, x(id + "-keyinfo"));
  // Leaves an empty certificate node in the template; xmlsec fills it from the signing key during
  // the first pass.
  xmlSecTmplX509DataAddCertificate(xmlSecTmplKeyInfoAddX509Data(llave));
  // The KeyInfo Id is registered here and the SignedProperties one inside `propiedadesFirmadas`,
  // both ahead of the loop that resolves them.
  registrarId(doc.get(), llave);
  propiedadesFirmadas(doc.get(), firma, id, dc, momento, rol);

  xmlSecKeyPtr clave = xmlSecCryptoAppKeyLoad(certificado.ruta.c_str(), xmlSecKeyDataFormatPkcs12,
                                              certificado.clave.c_str(), nullptr, nullptr);
  if (!clave) throw Falla("El certificado digital no se pudo abrir con su contraseña");
  // The references are digested before the library writes the certificate
  // into KeyInfo; the second pass digests the KeyInfo the first one wrote,
  // which it then writes again unchanged.
  for (int pasada = 0; pasada < 2; ++pasada) {
    // A context serves a single signature, so each pass creates its own.
    std::unique_ptr<xmlSecDSigCtx, decltype(&xmlSecDSigCtxDestroy)> ctx(
        xmlSecDSigCtxCreate(nullptr), xmlSecDSigCtxDestroy);
    // The context destroys its `signKey` when it goes away. The first pass therefore works with a
    // duplicate, and the second hands over `clave` itself, which needs no release afterwards.
    ctx->signKey = pasada == 0 ? xmlSecKeyDuplicate(clave) : clave;
    if (!ctx->signKey || xmlSecDSigCtxSign(ctx.get(), firma) < 0) {
      // On a failure in the first pass nobody else owns `clave`; in the second the context does,
      // and destroying it here would free it twice.
      if (pasada == 0) xmlSecKeyDestroy(clave);
      throw Falla("No se pudo firmar el documento XML");
    }
  }

  xmlChar* texto = nullptr;
  int largo = 0;
  // This dump adds no indentation: new whitespace after signing would change the digested content
  // and break the signature.
  xmlDocDumpMemoryEnc(doc.get(), &texto, &largo, "UTF-8");
  std::string firmado(reinterpret_cast<char*>(texto), static_cast<std::size_t>(largo));
  xmlFree(texto);
  return firmado;
}

}  // namespace teskal::xsigner
