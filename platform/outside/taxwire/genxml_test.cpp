// The invoice's XML: valid UBL 2.1 with the DIAN extensions, its texts
// escaped, one tax total per tax with a subtotal per rate, totals that add up,
// the customer's withholdings from the invoice's voucher.
#include <gtest/gtest.h>

#include "platform/outside/taxwire/documento_xml.h"
#include "platform/outside/taxwire/factura_prueba.h"
#include "platform/records/decimal.h"

namespace teskal::taxwire {
namespace {

using prueba::FacturaPrueba;
using prueba::Linea;

// Adds to the shared invoice fixture a shortcut from a list of lines to the finished XML. Tests
// that must act between saving the invoice and registering it, or generate the XML again, call
// factura and registro themselves.
class GenXml : public FacturaPrueba {
 protected:
  // registro gives the id of the row that columna reads. The flag is checked with EXPECT because
  // ASSERT needs a function that returns void; when it fails, the text is still returned and the
  // test can show what is wrong with it.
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
    // Asserted first: if the validator could not be run, its exit code says nothing about the XML.
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 0) << esquema << "\n" << xml;
  }
}

TEST_F(GenXml, TextosEscapadosYCifrasDelDocumento) {
  // The reader gives texts back with their entities resolved, so the values expected below are the
  // plain ones. An unescaped ampersand or opening angle bracket in a name or note would already
  // fail at leido().
  const DocumentoXml xml(xmlDe(kLineas, "990000202"));
  ASSERT_TRUE(xml.leido()) << xml.error();
  struct Caso {
    const char* xpath;
    std::string esperado;
  };
  // How the totals fit together: VAT is 61.72839 at 5% plus 82.33365 at 19%, 144.06 to the cent.
  // With 56.00 of consumption tax, 2417.90 + 144.06 + 56.00 gives the payable 2617.96 and leaves
  // nothing for the rounding amount.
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
  // The fallback text tells a path that finds nothing from an element that is present but empty.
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

// As the authority checks each line: quantity times price is the line's value
// before its discount, to the cent (the price with as few decimals as that
// takes), and the lines' taxes add up to their rate's subtotal.
TEST_F(GenXml, CadaLineaCuadraConSuPrecioYSusImpuestosConSuSubtotal) {
  // The values make unit prices that need more than two decimals: 2345.67 / 2, 100 / 3 and 10 / 7.
  // The third line is worth 90 after a discount of 10, so its price must again come from 100.
  std::vector<Linea> lineas = {{"P1", "2", "2345.67", "0", "19", "19", "", "0", ""},
                               {"P1", "3", "100", "0", "19", "19", "", "0", ""},
                               {"P1", "3", "90", "10", "19", "19", "", "0", ""},
                               {"S1", "7", "10", "0", "", "0", "08", "8", ""}};
  // Ten lines whose 19% (0.0475) rounds up alone but not in their sum.
  for (int i = 0; i < 10; ++i) lineas.push_back({"S1", "1", "0.25", "0", "19", "19", "", "0", ""});
  const DocumentoXml xml(xmlDe(lineas, "990000203"));
  ASSERT_TRUE(xml.leido()) << xml.error();
  // Reads a figure that has to be there. A missing one fails the test but counts as zero, so the
  // remaining lines are still checked.
  const auto numero = [&](const std::string& xpath) {
    const auto t = xml.texto(xpath.c_str());
    EXPECT_TRUE(t) << xpath;
    return t ? Decimal::fromString(*t) : Decimal();
  };
  const std::string l = "/inv:Invoice/cac:InvoiceLine";
  // The shortest price that gives the value back: 2 x 1172.835 is exactly 2345.67; 3 x 33.33 would
  // give 99.99, while 3 x 33.333 = 99.999 rounds to 100.00; 7 x 1.43 = 10.01 misses, while 7 x
  // 1.429 = 10.003 gives 10.00.
  EXPECT_EQ(xml.texto((l + "[1]/cac:Price/cbc:PriceAmount").c_str()).value_or(""), "1172.835");
  EXPECT_EQ(xml.texto((l + "[2]/cac:Price/cbc:PriceAmount").c_str()).value_or(""), "33.333");
  EXPECT_EQ(xml.texto((l + "[4]/cac:Price/cbc:PriceAmount").c_str()).value_or(""), "1.429");
  EXPECT_EQ(xml.texto((l + "[5]/cac:Price/cbc:PriceAmount").c_str()).value_or(""), "0.25");
  Decimal ivaLineas, incLineas;
  // XPath counts positions from one, so the last index is size() itself.
  for (std::size_t i = 1; i <= lineas.size(); ++i) {
    const std::string li = l + "[" + std::to_string(i) + "]";
    const Decimal cantidad = numero(li + "/cbc:InvoicedQuantity");
    const Decimal precio = numero(li + "/cac:Price/cbc:PriceAmount");
    Decimal bruto = numero(li + "/cbc:LineExtensionAmount");
    if (xml.texto((li + "/cac:AllowanceCharge/cbc:Amount").c_str()))
      bruto = bruto + numero(li + "/cac:AllowanceCharge/cbc:Amount");
    EXPECT_EQ(cantidad.mul(precio, 6).round(2), bruto) << "line " << i;
    const std::string impuesto =
        li + "/cac:TaxTotal[cac:TaxSubtotal/cac:TaxCategory/cac:TaxScheme/";
    if (auto t = xml.texto((impuesto + "cbc:ID='01']/cbc:TaxAmount").c_str())) {
      const Decimal iva = Decimal::fromString(*t);
      const Decimal exacto =
          numero(li + "/cbc:LineExtensionAmount").mul(Decimal(19), 6).div(100, 6);
      // A cent of slack lets the lines be fitted to the total: for a value of 0.25 the exact tax
      // is 0.0475, and both 0.04 and 0.05 pass.
      EXPECT_LE((iva - exacto).abs(), Decimal::fromString("0.01")) << "line " << i;
      ivaLineas = ivaLineas + iva;
    }
    if (auto t = xml.texto((impuesto + "cbc:ID='04']/cbc:TaxAmount").c_str()))
      incLineas = incLineas + Decimal::fromString(*t);
  }
  const std::string total =
      "/inv:Invoice/cac:TaxTotal[cac:TaxSubtotal/cac:TaxCategory/cac:TaxScheme/";
  // 445.6773 + 19 + 17.10 + 10 x 0.0475 = 482.2523.
  EXPECT_EQ(numero(total + "cbc:ID='01']/cbc:TaxAmount"), Decimal::fromString("482.25"));
  // Rounded one by one, the taxes would add up to 445.68 + 19.00 + 17.10 + 10 x 0.05 = 482.28,
  // three cents over the subtotal. The generator has to absorb that difference in the lines.
  EXPECT_EQ(ivaLineas, Decimal::fromString("482.25"));
  EXPECT_EQ(incLineas, numero(total + "cbc:ID='04']/cbc:TaxAmount"));
  for (const char* esquema : {"maindoc/UBL-Invoice-2.1.xsd", "factura-dian.xsd"})
    EXPECT_EQ(xmllint(columna(registro(factura("990000204", lineas)), "fe_xml"), esquema).exitCode,
              0)
        << esquema;
}

// The voucher the save posts for invoice `cab`: withholdings (with or without
// the base row their account asks for), a self-withholding and the receivable.
void asientoConRetenciones(data::Connection& c, std::uint64_t cab) {
  // The rows go to the tables of 2026, so the XML must be generated for that same year to find the
  // voucher.
  c.execute(
      "INSERT INTO movctb_cab_2026 (empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, "
      "mov_fec) VALUES (?, 'ven', ?, 'FE', '1', '2026-03-15')",
      {prueba::kEmpresa, cab});
  // Kept before the loop, because the inserts that follow change what lastIdentity gives.
  const std::uint64_t mov = c.lastIdentity();
  struct Renglon {
    const char* tiplin;
    const char* debito;
    const char* credito;
    const char* base;  // "" without a base row
    const char* por;
  };
  // What the test expects of these rows: the two RF add up to 25.00 + 7.00 = 32.00 under tax 06,
  // RV goes to 05 and RC to 07. RA and RR, the same 4.00 on opposite sides, and the other rows
  // must appear in no withholding total.
  const std::vector<Renglon> renglones = {{"CXC", "1128.36", "0", "", ""},
                                          {"RF", "25.00", "0", "1000", "2.5"},
                                          {"RF", "7.00", "0", "200", "3.5"},
                                          {"RV", "28.50", "0", "", ""},
                                          {"RC", "4.14", "0", "1000", "0.414"},
                                          {"RA", "4.00", "0", "1000", "0.4"},
                                          {"RR", "0", "4.00", "1000", "0.4"},
                                          {"ST", "0", "1000", "", ""},
                                          {"IV", "0", "190", "", ""}};
  for (const Renglon& r : renglones) {
    c.execute(
        "INSERT INTO movctb_det_2026 (mov_id, lmov_cta, lmov_tiplin, lmov_debito, lmov_credito) "
        "VALUES (?, '13', ?, ?, ?)",
        {mov, r.tiplin, r.debito, r.credito});
    // The base row points at the detail row just inserted, so no other insert may come between the
    // two.
    if (*r.base)
      c.execute(
          "INSERT INTO movctb_bas_2026 (mov_id, lmov_id, lbas_base, lbas_por) VALUES (?, ?, ?, ?)",
          {mov, c.lastIdentity(), r.base, r.por});
  }
}

TEST_F(GenXml, RetencionesDelClientePorImpuestoYTarifaSinTocarElCufe) {
  const auto cab = factura("990000205", {{"P1", "1", "1000", "0", "19", "19", "", "0", ""}});
  const auto id = registro(cab);
  // The XML as registered, before the voucher exists. It is read now because the next generation
  // replaces the column's text, and it serves as the reference for the CUFE and the payable amount
  // at the end.
  const DocumentoXml sin(columna(id, "fe_xml"));
  ASSERT_TRUE(sin.leido()) << sin.error();
  EXPECT_FALSE(sin.texto("/inv:Invoice/cac:WithholdingTaxTotal/cbc:TaxAmount"));

  asientoConRetenciones(conn(), cab);
  // Generates again for the same invoice and type. The registration row stays the same, so the new
  // text is read through the id obtained before.
  conn().execute("CALL sp_fe_genxml(2026, ?, '01', ?)", {cab, prueba::kPin});
  const std::string texto = columna(id, "fe_xml");
  for (const char* esquema : {"maindoc/UBL-Invoice-2.1.xsd", "factura-dian.xsd"}) {
    const auto r = xmllint(texto, esquema);
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 0) << esquema << "\n" << texto;
  }
  const DocumentoXml xml(texto);
  ASSERT_TRUE(xml.leido()) << xml.error();
  const std::string ret = "/inv:Invoice/cac:WithholdingTaxTotal";
  // Picks a total by its tax code and not by its position, so the cases about amounts do not
  // depend on the order of the totals.
  const auto de = [&](const char* esquema) {
    return ret + "[cac:TaxSubtotal/cac:TaxCategory/cac:TaxScheme/cbc:ID='" + esquema + "']";
  };
  struct Caso {
    std::string xpath;
    std::string esperado;
  };
  // The absent nodes bound the counts: no fourth total, and no third subtotal for the two rates of
  // 06. For 05 the base is the invoice's VAT, 19% of 1000 = 190, and the rate is 28.50 / 190 =
  // 15%.
  const std::vector<Caso> casos = {
      // One total per tax, in the order of their codes; none for self-withholdings.
      {ret + "[1]/cac:TaxSubtotal/cac:TaxCategory/cac:TaxScheme/cbc:ID", "05"},
      {ret + "[3]/cac:TaxSubtotal/cac:TaxCategory/cac:TaxScheme/cbc:ID", "07"},
      {ret + "[4]", "<ausente>"},
      {de("06") + "/cbc:TaxAmount", "32.00"},
      {de("06") + "/cac:TaxSubtotal[3]", "<ausente>"},
      {de("06") + "/cac:TaxSubtotal[1]/cbc:TaxableAmount", "1000.00"},
      {de("06") + "/cac:TaxSubtotal[1]/cac:TaxCategory/cbc:Percent", "2.500"},
      {de("06") + "/cac:TaxSubtotal[2]/cbc:TaxAmount", "7.00"},
      {de("06") + "/cac:TaxSubtotal[2]/cac:TaxCategory/cac:TaxScheme/cbc:Name", "ReteRenta"},
      // No base row: the VAT is the base, the rate follows.
      {de("05") + "/cac:TaxSubtotal/cbc:TaxableAmount", "190.00"},
      {de("05") + "/cac:TaxSubtotal/cac:TaxCategory/cbc:Percent", "15.000"},
      {de("07") + "/cbc:TaxAmount", "4.14"},
      {de("07") + "/cac:TaxSubtotal/cac:TaxCategory/cbc:Percent", "0.414"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(xml.texto(c.xpath.c_str()).value_or("<ausente>"), c.esperado) << c.xpath;
  // The CUFE and what is payable do not change with the withholdings.
  for (const char* x :
       {"/inv:Invoice/cbc:UUID", "/inv:Invoice/cac:LegalMonetaryTotal/cbc:PayableAmount"})
    EXPECT_EQ(xml.texto(x), sin.texto(x)) << x;
  // Ties the document to its row: the code written in the XML is the one kept in the column.
  EXPECT_EQ(xml.texto("/inv:Invoice/cbc:UUID").value_or(""), columna(id, "fe_cufe"));
}

// A line of income for a third party names its principal, with its check
// digit and id kind, and the invoice is then of the mandates' kind (11); a
// line of the company's own income names none, even with a principal stored.
TEST_F(GenXml, UnaLineaParaTercerosNombraASuMandante) {
  // The 1 in art_ing_ter is what makes T1 income for a third party. IGNORE lets the test run over
  // rows that are already there, but it keeps their old values.
  conn().execute(
      "INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre, art_ing_ter) VALUES "
      "(?, 'T1', 'Tiquete para la aerolínea', 1)",
      {prueba::kEmpresa});
  conn().execute(
      "INSERT IGNORE INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE) VALUES "
      "(900444111, 1, '31', 'Aerolínea del Caribe')");
  const auto cab = factura("990000205", {{"T1", "2", "900000", "0", "", "0", "", "0", ""},
                                         {"P1", "1", "100", "0", "19", "19", "", "0", ""}});
  conn().execute("UPDATE movinv_det_2026 SET det_mandante = 900444111 WHERE cab_id = ?", {cab});
  const auto id = registro(cab);
  ASSERT_EQ(columna(id, "fe_xml_ok"), "1");
  const std::string texto = columna(id, "fe_xml");
  for (const char* esquema : {"maindoc/UBL-Invoice-2.1.xsd", "factura-dian.xsd"})
    EXPECT_EQ(xmllint(texto, esquema).exitCode, 0) << esquema << "\n" << texto;
  const DocumentoXml xml(texto);
  ASSERT_TRUE(xml.leido()) << xml.error();
  const std::string mandante =
      "/inv:Invoice/cac:InvoiceLine[1]/cac:Item/cac:InformationContentProviderParty/"
      "cac:PartyIdentification/cbc:ID";
  // The check digit and the id kind come from TER_DV and TER_CLASE_NIT of the row inserted above,
  // and travel as attributes of the id.
  const struct {
    std::string xpath;
    const char* esperado;
  } casos[] = {{"/inv:Invoice/cbc:CustomizationID", "11"},
               {mandante, "900444111"},
               {mandante + "/@schemeID", "1"},
               {mandante + "/@schemeName", "31"}};
  for (const auto& c : casos)
    EXPECT_EQ(xml.texto(c.xpath.c_str()).value_or("<ausente>"), c.esperado) << c.xpath;
  EXPECT_FALSE(
      xml.texto("/inv:Invoice/cac:InvoiceLine[2]/cac:Item/cac:InformationContentProviderParty"));
}

TEST_F(GenXml, SinRegistroSinLineasOTipoDesconocidoEsError) {
  const auto cab = factura("990000203", {{"P1", "1", "10", "0", "19", "19", "", "0", ""}});
  // The type is a valid one here; what makes the call fail is that the invoice has no registration
  // row yet.
  EXPECT_THROW(conn().execute("CALL sp_fe_genxml(2026, ?, '01', ?)", {cab, prueba::kPin}),
               data::DbError);
  // Once registered, the unknown type is the one reason left for the next call to fail.
  registro(cab);
  EXPECT_THROW(conn().execute("CALL sp_fe_genxml(2026, ?, '91', ?)", {cab, prueba::kPin}),
               data::DbError);

  const auto vacia = factura("990000204", {});
  // The row is inserted directly, without registro, so the call under EXPECT_THROW is the one that
  // meets the invoice without lines.
  conn().execute("INSERT INTO movinv_cab_fe (cab_ano, cab_id) VALUES (2026, ?)", {vacia});
  const auto id = conn().lastIdentity();
  EXPECT_THROW(conn().execute("CALL sp_fe_genxml(2026, ?, '01', ?)", {vacia, prueba::kPin}),
               data::DbError);
  // A failed generation must leave the flag at 0, so that the row does not pass for one with a
  // finished XML.
  EXPECT_EQ(columna(id, "fe_xml_ok"), "0");
}

}  // namespace
}  // namespace teskal::taxwire
