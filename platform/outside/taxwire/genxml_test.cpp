// The invoice's XML: valid UBL 2.1 with the DIAN extensions, its texts
// escaped, one tax total per tax with a subtotal per rate, totals that add up.
#include <gtest/gtest.h>

#include "platform/outside/taxwire/documento_xml.h"
#include "platform/outside/taxwire/factura_prueba.h"

namespace teskal::taxwire {
namespace {

using prueba::FacturaPrueba;
using prueba::Linea;

class GenXml : public FacturaPrueba {
 protected:
  std::string xmlDe(const std::vector<Linea>& lineas, const std::string& numero) {
    const auto id = registro(factura(numero, lineas));
    EXPECT_EQ(columna(id, "fe_xml_ok"), "1");
    return columna(id, "fe_xml");
  }
};

const std::vector<Linea> kLineas = {
    {"P1", "3", "333.3350", "10", "19", "19", "", "0", "Nota <con> \"marcas\" & 'comillas'"},
    {"S1", "1", "1234.5678", "0", "05", "5", "", "0", ""},
    {"P1", "2", "100", "0", "19", "19", "", "0", ""},
    {"S1", "1", "700", "0", "", "0", "08", "8", ""},
    {"P1", "1", "50", "0", "", "0", "", "0", ""}};

TEST_F(GenXml, ValidaContraElEsquemaUblYLasExtensionesDian) {
  const std::string xml = xmlDe(kLineas, "990000201");
  for (const char* esquema : {"maindoc/UBL-Invoice-2.1.xsd", "factura-dian.xsd"}) {
    const auto r = xmllint(xml, esquema);
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 0) << esquema << "\n" << xml;
  }
}

TEST_F(GenXml, TextosEscapadosYCifrasDelDocumento) {
  const DocumentoXml xml(xmlDe(kLineas, "990000202"));
  ASSERT_TRUE(xml.leido()) << xml.error();
  struct Caso {
    const char* xpath;
    std::string esperado;
  };
  const std::vector<Caso> casos = {
      {"/inv:Invoice/cbc:ID", "SETP990000202"},
      {"/inv:Invoice/cbc:IssueTime", "10:53:10-05:00"},
      {"/inv:Invoice/cbc:LineCountNumeric", "5"},
      {"/inv:Invoice/cac:AccountingSupplierParty/cac:Party/cac:PartyName/cbc:Name",
       "Andina & Cía <Pruebas> SAS"},
      {"/inv:Invoice/cac:AccountingCustomerParty/cac:Party/cac:PartyName/cbc:Name",
       "Cliente \"Uno\" & Hijos"},
      {"/inv:Invoice/cac:InvoiceLine[1]/cbc:Note", "Nota <con> \"marcas\" & 'comillas'"},
      {"/inv:Invoice/cac:InvoiceLine[2]/cac:Item/cbc:Description", "Servicio <dos> & más"},
      // 333.335 keeps 333.33 (annex rounding), 1234.5678 gives 1234.57.
      {"/inv:Invoice/cac:InvoiceLine[1]/cbc:LineExtensionAmount", "333.33"},
      {"/inv:Invoice/cac:InvoiceLine[1]/cac:AllowanceCharge/cbc:Amount", "10.00"},
      {"/inv:Invoice/cac:LegalMonetaryTotal/cbc:LineExtensionAmount", "2417.90"},
      // VAT: 5% of 1234.5678 and 19% of 433.335; consumption tax 8% of 700.
      {"/inv:Invoice/cac:TaxTotal[cac:TaxSubtotal/cac:TaxCategory/cac:TaxScheme/cbc:ID='01']/"
       "cbc:TaxAmount",
       "144.06"},
      {"/inv:Invoice/cac:TaxTotal[cac:TaxSubtotal/cac:TaxCategory/cac:TaxScheme/cbc:ID='04']/"
       "cbc:TaxAmount",
       "56.00"},
      {"/inv:Invoice/cac:LegalMonetaryTotal/cbc:PayableAmount", "2617.96"},
      {"/inv:Invoice/cac:LegalMonetaryTotal/cbc:PayableRoundingAmount", "0.00"},
      {"/inv:Invoice/cac:PaymentMeans/cbc:ID", "1"},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(xml.texto(c.xpath).value_or("<ausente>"), c.esperado) << c.xpath;
  }
  // Two VAT rates, two subtotals; the sum of the lines is the document's value.
  EXPECT_TRUE(
      xml.texto("/inv:Invoice/cac:TaxTotal/cac:TaxSubtotal[cac:TaxCategory/cbc:Percent="
                "'5.00']/cbc:TaxAmount"));
  EXPECT_EQ(xml.texto("/inv:Invoice/cac:TaxTotal/cac:TaxSubtotal[cac:TaxCategory/cbc:Percent="
                      "'19.00']/cbc:TaxableAmount")
                .value_or(""),
            "433.33");
  EXPECT_FALSE(xml.texto("/inv:Invoice/cbc:Note")) << "the CUFE's key stays out of the XML";
}

TEST_F(GenXml, SinRegistroSinLineasOTipoDesconocidoEsError) {
  const auto cab = factura("990000203", {{"P1", "1", "10", "0", "19", "19", "", "0", ""}});
  EXPECT_THROW(conn().execute("CALL sp_fe_genxml(2026, ?, '01')", {cab}), data::DbError);
  registro(cab);
  EXPECT_THROW(conn().execute("CALL sp_fe_genxml(2026, ?, '91')", {cab}), data::DbError);

  const auto vacia = factura("990000204", {});
  conn().execute("INSERT INTO movinv_cab_fe (cab_ano, cab_id) VALUES (2026, ?)", {vacia});
  const auto id = conn().lastIdentity();
  EXPECT_THROW(conn().execute("CALL sp_fe_genxml(2026, ?, '01')", {vacia}), data::DbError);
  EXPECT_EQ(columna(id, "fe_xml_ok"), "0");
}

}  // namespace
}  // namespace teskal::taxwire
