#pragma once
// The XAdES-EPES signature of an UBL document, in-process with the xmlsec
// library: an enveloped RSA-SHA256 signature over the whole document and
// references to its KeyInfo (the certificate) and its SignedProperties
// (signing time, the certificate's digest and issuer, the authority's
// signature policy and the signer's role), placed in the document's free
// ext:ExtensionContent, as the tax authority's annex asks.
//
//   std::string firmado =
//       xsigner::firmarXades(xml, {rutaP12, claveP12}, data::instanteDelServidor(conn));
#include <ctime>
#include <stdexcept>
#include <string>

namespace teskal::xsigner {

struct Falla : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A PKCS#12 file and its password.
struct Certificado {
  std::string ruta, clave;
};

// The signed document as UTF-8 text, signed at `momento` (the server's
// instant, stated in Colombian legal time); throws Falla with a Spanish reason.
std::string firmarXades(const std::string& xml, const Certificado& certificado, std::time_t momento,
                        const std::string& rol = "supplier");

}  // namespace teskal::xsigner
