// The XML of credit and debit notes: valid UBL 2.1 of their kind, carrying
// their CUDE (the software PIN in place of the technical key) and the invoice
// they correct.
#include <gtest/gtest.h>

#include "platform/outside/taxwire/cufe.h"
#include "platform/outside/taxwire/documento_xml.h"
#include "platform/outside/taxwire/factura_prueba.h"

namespace teskal::taxwire {
namespace {

using prueba::FacturaPrueba;
using prueba::Linea;

using GenXmlNotas = FacturaPrueba;

TEST_F(GenXmlNotas, NotasValidasConSuCudeYLaFacturaQueAfectan) {
  const auto factura =
      registro(this->factura("990000301", {{"P1", "3", "300", "0", "19", "19", "", "0", ""}}));
  const std::string cufeFactura = columna(factura, "fe_cufe");
  ASSERT_FALSE(cufeFactura.empty());
  struct Caso {
    const char* tipo;
    const char* rutina;
    const char* esquema;
    const char* raiz;
    const char* linea;
  };
  const Caso casos[] = {
      // The DIAN extensions are checked too, as the authority checks them.
      {"NC", "sp_fe_genxmlnc", "nota-credito-dian.xsd", "CreditNote", "CreditNoteLine"},
      {"ND", "sp_fe_genxmlnd", "nota-debito-dian.xsd", "DebitNote", "DebitNoteLine"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    const auto id = nota(c.tipo, "7", "990000301");
    conn().execute(std::string("CALL ") + c.rutina + "(2026, ?, ?)", {cab_, prueba::kPin});
    ASSERT_EQ(columna(id, "fe_xml_ok"), "1");
    const std::string texto = columna(id, "fe_xml");
    const auto r = xmllint(texto, c.esquema);
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 0) << texto;

    const DocumentoXml xml(texto);
    ASSERT_TRUE(xml.leido()) << xml.error();
    const auto t = [&](const std::string& x) { return xml.texto(x.c_str()).value_or("<ausente>"); };
    EXPECT_EQ(t("/*[local-name()='" + std::string(c.raiz) + "']/cbc:ID"),
              std::string(c.tipo) + "7");
    EXPECT_EQ(t("/*/cac:BillingReference/cac:InvoiceDocumentReference/cbc:ID"), "SETP990000301");
    EXPECT_EQ(t("/*/cac:BillingReference/cac:InvoiceDocumentReference/cbc:UUID"), cufeFactura);
    EXPECT_EQ(t("/*/cac:BillingReference/cac:InvoiceDocumentReference/cbc:IssueDate"),
              "2026-03-15");
    EXPECT_EQ(t("/*/cac:DiscrepancyResponse/cbc:ReferenceID"), "SETP990000301");
    EXPECT_EQ(t("/*/cbc:UUID/@schemeName"), "CUDE-SHA384");
    EXPECT_EQ(t("/*/cbc:ID"), std::string(c.tipo) + "7");
    // The line's tax comes before its discount in a note.
    EXPECT_EQ(t(std::string("/*/cac:") + c.linea +
                "/cac:TaxTotal/following-sibling::*[1][self::cac:AllowanceCharge]/cbc:Amount"),
              "5.00");

    // The CUDE the XML carries is sp_fe_cude's and the one its own fields give.
    data::Recordset rs(conn(), "CALL sp_fe_cude(?, 2026, ?, ?)",
                       {prueba::kEmpresa, cab_, prueba::kPin});
    const std::string cude = rs["cude"].str();
    rs.close();
    EXPECT_EQ(t("/*/cbc:UUID"), cude);
    const std::string total =
        std::string("/*/cac:") +
        (c.raiz == std::string("DebitNote") ? "RequestedMonetaryTotal" : "LegalMonetaryTotal");
    const auto impuesto = [&](const char* esquema) {
      const auto v = xml.texto(("/*/cac:TaxTotal[cac:TaxSubtotal/cac:TaxCategory/cac:TaxScheme/"
                                "cbc:ID='" +
                                std::string(esquema) + "']/cbc:TaxAmount")
                                   .c_str());
      return v.value_or("0.00");
    };
    const DatosCufe d{t("/*/cbc:ID"),
                      t("/*/cbc:IssueDate"),
                      t("/*/cbc:IssueTime"),
                      t(total + "/cbc:LineExtensionAmount"),
                      impuesto("01"),
                      impuesto("04"),
                      impuesto("03"),
                      t(total + "/cbc:PayableAmount"),
                      prueba::kNitEmpresa,
                      prueba::kNitCliente,
                      "12345",
                      "2"};
    EXPECT_EQ(taxwire::cufe(d), cude);
    EXPECT_NE(cude, cufeFactura);
  }
}

TEST_F(GenXmlNotas, NotaSinFacturaElectronicaOSinRegistroEsError) {
  // No invoice of that number: refused, nothing stored.
  const auto id = nota("NC", "8", "123");
  EXPECT_THROW(conn().execute("CALL sp_fe_genxmlnc(2026, ?, ?)", {cab_, prueba::kPin}),
               data::DbError);
  EXPECT_EQ(columna(id, "fe_xml_ok"), "0");
  EXPECT_EQ(columna(id, "fe_xml"), "");
  // A header with no electronic record.
  conn().execute("DELETE FROM movinv_cab_fe WHERE id = ?", {id});
  EXPECT_THROW(conn().execute("CALL sp_fe_genxmlnd(2026, ?, ?)", {cab_, prueba::kPin}),
               data::DbError);
}

// The container the signer signs: valid UBL, the document and the answer back
// whole from their descriptions (a "]]>" in either split across sections),
// the parties from the document, the answer's date.
TEST_F(GenXmlNotas, ElContenedorLlevaDocumentoYRespuestaEnterosYEsValido) {
  const auto id =
      registro(factura("990000302", {{"P1", "1", "100", "0", "19", "19", "", "0", ""}}));
  const std::string respuesta =
      "<ApplicationResponse xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:"
      "ApplicationResponse-2\" xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:"
      "CommonBasicComponents-2\" nota=\"a ]]> b\"><cbc:IssueDate>2026-03-16</cbc:IssueDate>"
      "<cbc:IssueTime>09:00:00-05:00</cbc:IssueTime></ApplicationResponse>";
  conn().execute(
      "UPDATE movinv_cab_fe SET fe_xml_firmado = fe_xml, fe_app_response = ? WHERE id = ?",
      {respuesta, id});
  conn().execute("CALL sp_fe_genxml_contenedor(?)", {id});
  const std::string texto = columna(id, "fe_contenedor");
  // Its extension is left empty for the signature, which the schema asks for.
  std::string conFirma = texto;
  const std::string vacia = "<ext:ExtensionContent/>";
  ASSERT_NE(conFirma.find(vacia), std::string::npos);
  conFirma.replace(
      conFirma.find(vacia), vacia.size(),
      "<ext:ExtensionContent><f:Firma xmlns:f=\"urn:prueba\"/></ext:ExtensionContent>");
  const auto r = xmllint(conFirma, "maindoc/UBL-AttachedDocument-2.1.xsd");
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.exitCode, 0) << texto;
  const DocumentoXml xml(texto);
  ASSERT_TRUE(xml.leido()) << xml.error();
  const auto t = [&](const char* x) { return xml.texto(x).value_or("<ausente>"); };
  EXPECT_EQ(t("/*/cac:Attachment/cac:ExternalReference/cbc:Description"), columna(id, "fe_xml"));
  EXPECT_EQ(t("/*/cac:ParentDocumentLineReference/cac:DocumentReference/cac:Attachment/"
              "cac:ExternalReference/cbc:Description"),
            respuesta);
  EXPECT_EQ(t("/*/cbc:ParentDocumentID"), "SETP990000302");
  EXPECT_EQ(t("/*/cbc:IssueDate"), "2026-03-16");
  EXPECT_EQ(t("/*/cac:SenderParty/cac:PartyTaxScheme/cbc:CompanyID"), prueba::kNitEmpresa);
  EXPECT_EQ(t("/*/cac:ReceiverParty/cac:PartyTaxScheme/cbc:CompanyID"), prueba::kNitCliente);
  EXPECT_EQ(t("/*/cac:ParentDocumentLineReference/cac:DocumentReference/cbc:UUID"),
            columna(id, "fe_cufe"));

  // Nothing signed or no answer: refused, the container as it was.
  for (const char* vaciar : {"fe_app_response", "fe_xml_firmado"}) {
    conn().execute(std::string("UPDATE movinv_cab_fe SET ") + vaciar + " = '' WHERE id = ?", {id});
    EXPECT_THROW(conn().execute("CALL sp_fe_genxml_contenedor(?)", {id}), data::DbError) << vaciar;
    EXPECT_EQ(columna(id, "fe_contenedor"), texto) << vaciar;
  }
}

}  // namespace
}  // namespace teskal::taxwire
