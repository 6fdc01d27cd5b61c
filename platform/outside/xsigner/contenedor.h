#pragma once
// The electronic container (AttachedDocument) of an invoice the authority
// answered: the signed invoice and the authority's ApplicationResponse, each
// whole in its own description, with the issuer and the customer copied
// from the invoice. Signed afterwards like the invoice.
#include <string>

namespace teskal::xsigner {

// Throws Falla when either document cannot be read.
std::string armarContenedor(const std::string& facturaFirmada, const std::string& respuesta,
                            const std::string& cufe);

}  // namespace teskal::xsigner
