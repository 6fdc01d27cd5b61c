/*
 * Builds XML text by joining the fields of a Recibida into fixed templates. facturaRecibida gives
 * the bare, unsigned invoice; once signed elsewhere, its text goes with the same Recibida to
 * contenedorRecibido, which embeds it whole. cufePrueba makes the distinct codes a test can put in
 * cufe. Field values are inserted unescaped, so they must already be valid XML character data.
 */
#pragma once
// Invoices a supplier sends the company, as the authority's stand-in holds
// them: a small UBL 2.1 invoice (valid once signed: the signature fills its
// extension), bare or inside an AttachedDocument, for the received side's
// tests. Header-only.
#include <cstdio>
#include <string>

namespace teskal::einvoice::testing {

struct Recibida {
  std::string numero = "SETL4";
  // The one field with no default: left empty, facturaRecibida writes an empty cbc:UUID.
  std::string cufe;  // hexadecimal, as the authority's codes are
  // Both dates are copied as they stand into XML date elements, so they keep the yyyy-mm-dd form.
  std::string fecha = "2030-05-10";
  std::string vence = "2030-06-09";
  std::string nitProveedor = "901522314";
  std::string proveedor = "LUMEN ALQUILER DE EQUIPOS DE OFICINA SAS";
  std::string ciudad = "Medellín";
  std::string nitCliente = "901458732";
  std::string cliente = "COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.";
  std::string nota = "Alquiler de equipos de oficina";
  // Plain decimal text, used alike as unit price, line amount, invoice total and amount payable;
  // they agree because the quantity is 1 and no tax amount is written.
  std::string valor = "100000.00";
};

// A code of 96 hexadecimal digits told apart by `n`.
inline std::string cufePrueba(unsigned n) {
  // Sixteen digits and the terminating null.
  char cola[17];
  // Zero-padded hexadecimal keeps the length fixed: n = 26 gives "000000000000001a".
  std::snprintf(cola, sizeof cola, "%016x", n);
  // 80 + 16 = 96 characters, the length of a SHA-384 in hexadecimal; the filler 'c' is itself a
  // hexadecimal digit.
  return std::string(80, 'c') + cola;
}

inline std::string facturaRecibida(const Recibida& r) {
  // Begins with a space because it is joined straight after the root's default xmlns attribute. No
  // element built below uses ext, but declaring it on the root lets an extension added later use
  // the prefix.
  const std::string ns =
      " xmlns:cac=\"urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2\""
      " xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\""
      " xmlns:ext=\"urn:oasis:names:specification:ubl:schema:xsd:CommonExtensionComponents-2\"";
  // Writes either party. lugar is ready-made XML, empty for the customer, and goes first because
  // UBL places PhysicalLocation before PartyTaxScheme inside cac:Party.
  const auto parte = [](const std::string& nit, const std::string& nombre,
                        const std::string& lugar) {
    return "<cbc:AdditionalAccountID>1</cbc:AdditionalAccountID><cac:Party>" + lugar +
           "<cac:PartyTaxScheme><cbc:RegistrationName>" + nombre +
           "</cbc:RegistrationName><cbc:CompanyID schemeAgencyID=\"195\" schemeName=\"31\">" + nit +
           "</cbc:CompanyID><cac:TaxScheme><cbc:ID>01</cbc:ID><cbc:Name>IVA</cbc:Name>"
           "</cac:TaxScheme></cac:PartyTaxScheme><cac:PartyLegalEntity><cbc:RegistrationName>" +
           nombre + "</cbc:RegistrationName></cac:PartyLegalEntity></cac:Party>";
  };
  // UBL fixes the order of an element's children, so an addition must go in at its schema
  // position, not at the end. nota is used twice, as the invoice's note and as the description of
  // its only line.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<Invoice xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2\"" +
         ns +
         "><cbc:UBLVersionID>UBL 2.1</cbc:UBLVersionID><cbc:CustomizationID>10"
         "</cbc:CustomizationID><cbc:ProfileID>DIAN 2.1: Factura Electrónica de Venta"
         "</cbc:ProfileID><cbc:ProfileExecutionID>2</cbc:ProfileExecutionID><cbc:ID>" +
         r.numero + "</cbc:ID><cbc:UUID schemeID=\"2\" schemeName=\"CUFE-SHA384\">" + r.cufe +
         "</cbc:UUID><cbc:IssueDate>" + r.fecha +
         "</cbc:IssueDate><cbc:IssueTime>10:15:00-05:00</cbc:IssueTime>"
         "<cbc:InvoiceTypeCode>01</cbc:InvoiceTypeCode><cbc:Note>" +
         r.nota +
         "</cbc:Note><cbc:DocumentCurrencyCode>COP</cbc:DocumentCurrencyCode>"
         "<cbc:LineCountNumeric>1</cbc:LineCountNumeric><cac:AccountingSupplierParty>" +
         parte(r.nitProveedor, r.proveedor,
               "<cac:PhysicalLocation><cac:Address><cbc:CityName>" + r.ciudad +
                   "</cbc:CityName></cac:Address></cac:PhysicalLocation>") +
         "</cac:AccountingSupplierParty><cac:AccountingCustomerParty>" +
         parte(r.nitCliente, r.cliente, "") +
         "</cac:AccountingCustomerParty><cac:PaymentMeans><cbc:ID>2</cbc:ID>"
         "<cbc:PaymentMeansCode>10</cbc:PaymentMeansCode><cbc:PaymentDueDate>" +
         r.vence +
         "</cbc:PaymentDueDate></cac:PaymentMeans><cac:LegalMonetaryTotal>"
         "<cbc:LineExtensionAmount currencyID=\"COP\">" +
         r.valor + "</cbc:LineExtensionAmount><cbc:PayableAmount currencyID=\"COP\">" + r.valor +
         "</cbc:PayableAmount></cac:LegalMonetaryTotal><cac:InvoiceLine><cbc:ID>1</cbc:ID>"
         "<cbc:InvoicedQuantity unitCode=\"94\">1</cbc:InvoicedQuantity>"
         "<cbc:LineExtensionAmount currencyID=\"COP\">" +
         r.valor + "</cbc:LineExtensionAmount><cac:Item><cbc:Description>" + r.nota +
         "</cbc:Description></cac:Item><cac:Price><cbc:PriceAmount currencyID=\"COP\">" + r.valor +
         "</cbc:PriceAmount><cbc:BaseQuantity unitCode=\"94\">1</cbc:BaseQuantity></cac:Price>"
         "</cac:InvoiceLine></Invoice>";
}

// The signed invoice inside the container the supplier mails with it.
inline std::string contenedorRecibido(const Recibida& r, const std::string& firmada) {
  // Shorter than the invoice's own parte: the tax scheme sits directly under SenderParty and
  // ReceiverParty, with no cac:Party around it and no location.
  const auto parte = [](const std::string& nit, const std::string& nombre) {
    return "<cac:PartyTaxScheme><cbc:RegistrationName>" + nombre +
           "</cbc:RegistrationName><cbc:CompanyID schemeAgencyID=\"195\" schemeName=\"31\">" + nit +
           "</cbc:CompanyID><cac:TaxScheme><cbc:ID>01</cbc:ID><cbc:Name>IVA</cbc:Name>"
           "</cac:TaxScheme></cac:PartyTaxScheme>";
  };
  // The signed invoice travels in a CDATA section, so its markup and its own XML declaration are
  // plain text to a parser of the container and come out unchanged for the signature check.
  // firmada must not contain "]]>", which would end the section early. The container's ID and
  // ParentDocumentID both carry the invoice number.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<AttachedDocument "
         "xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:AttachedDocument-2\" "
         "xmlns:cac=\"urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2\" "
         "xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\">"
         "<cbc:UBLVersionID>UBL 2.1</cbc:UBLVersionID><cbc:CustomizationID>Documentos adjuntos"
         "</cbc:CustomizationID><cbc:ProfileID>Factura Electrónica de Venta</cbc:ProfileID>"
         "<cbc:ProfileExecutionID>2</cbc:ProfileExecutionID><cbc:ID>" +
         r.numero + "</cbc:ID><cbc:IssueDate>" + r.fecha +
         "</cbc:IssueDate><cbc:DocumentType>Contenedor de Factura Electrónica</cbc:DocumentType>"
         "<cbc:ParentDocumentID>" +
         r.numero + "</cbc:ParentDocumentID><cac:SenderParty>" +
         parte(r.nitProveedor, r.proveedor) + "</cac:SenderParty><cac:ReceiverParty>" +
         parte(r.nitCliente, r.cliente) +
         "</cac:ReceiverParty><cac:Attachment><cac:ExternalReference><cbc:MimeCode>text/xml"
         "</cbc:MimeCode><cbc:EncodingCode>UTF-8</cbc:EncodingCode><cbc:Description><![CDATA[" +
         firmada +
         "]]></cbc:Description></cac:ExternalReference></cac:Attachment>"
         "</AttachedDocument>";
}

}  // namespace teskal::einvoice::testing
