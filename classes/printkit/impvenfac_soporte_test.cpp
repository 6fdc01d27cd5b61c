// IMPVENFAC on a payable voucher whose type issues support documents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classes/printkit/impven_test_support.h"

namespace teskal::printkit::testing {
namespace {

using records::Digits;
using records::Text;

// Between 80 and 100 characters long, so the print's split into parts of 40, 40 and 20 leaves
// something in the third part and cuts nothing off.
constexpr const char* kCuds =
    "8bb2f0a5c1d94e7f3a6b9c0d2e4f6a8b1c3d5e7f9a0b2c4d6e8f1a3b5c7d9e0f2a4b6c8d0e1f3a5b7c9d1e2f4a6b8";

// The support document 60 of a plumber: two lines, one on a VAT account,
// and its payable; its record, accepted, beside a sales invoice's record of
// the same id, which is not its own.
class ImpVenFacSoporte : public ImpVenTest {
 protected:
  // Runs once for the suite, with the base set-up first and these rows added on top. The id 60
  // ties the voucher, its lines and its record together.
  static void SetUpTestSuite() {
    ImpVenTest::SetUpTestSuite();
    data::Connection c(connectionText());
    // The type's own template differs from the one the test expects, so the print has to pick the
    // support document's.
    c.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_plantillaf, com_fe_dsop, "
        "com_fac_res, com_fac_pref, com_fac_fec, com_fac_ven, com_fac_ini, com_fac_fin) VALUES "
        "(1, 'DSP', 'DOCUMENTO SOPORTE NO OBLIGADOS', 'COMTESCXP.KWX', 1, '18764000000012', "
        "'DSP', 20240101, 20991231, 1, 5000)");
    c.execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_NOMBRE, TER_DIR, TER_TEL, TER_EMAIL) "
        "VALUES (1017234567, 1, 'RESTREPO OSORIO JULIAN ESTEBAN', 'CALLE 50 No. 43-21', "
        "'3157778899', 'julian.plomeria@correo.co')");
    // The codes are padded to 20 digits because the lines' query pads the voucher's accounts the
    // same way to find their names.
    c.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom) VALUES "
        "(1, 2024, RPAD('513505', 20, '0'), 'ASEO Y VIGILANCIA'), "
        "(1, 2024, RPAD('240802', 20, '0'), 'IVA DESCONTABLE')");
    c.execute(
        "INSERT INTO movctb_cab_2024 (id, empresa, mov_tipo, mov_num, mov_fec, mov_ter_id, "
        "mov_concepto, mov_estado, crea_usuario) VALUES (60, 1, 'DSP', '7', '2024-06-01', "
        "1017234567, 'REPARACION DE TUBERIA BODEGA', 'Activo', 'ana')");
    // Balanced: 450,000 and 85,500 of debits against a credit of 535,500. The concepts are blank,
    // so a line takes its account's name; the 2408 account makes the second one VAT, and the
    // payable, without a debit, is left out by the query.
    c.execute(
        "INSERT INTO movctb_det_2024 (mov_id, lmov_id, lmov_orden, lmov_tiplin, lmov_cta, "
        "lmov_ter, lmov_concepto, lmov_debito, lmov_credito) VALUES "
        "(60, 601, 1, 'det', '513505', 1017234567, '', 450000, 0), "
        "(60, 602, 2, 'det', '240802', 1017234567, '', 85500, 0), "
        "(60, 603, 3, 'pag', '220505', 1017234567, '', 0, 535500)");
    // Both records share year and id and differ in origin and file name prefix, so picking the
    // wrong one would show in the code and the image. The response's date and time make up the
    // expected validation text, without the zone offset.
    c.execute(
        "INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_origen, fe_xml_nom, fe_cufe, "
        "img_nom, fe_app_response) VALUES "
        "(1, 2024, 60, 'inv', 'fv09014587320002400000000b', 'cufe-de-otra-factura', 'FV9.gif', "
        "NULL), "
        "(1, 2024, 60, 'tes', 'ds09014587320002400000007', ?, 'DS7.gif', "
        "'<ApplicationResponse xmlns:cbc=\"urn:cbc\"><cbc:IssueDate>2024-06-01</cbc:IssueDate>"
        "<cbc:IssueTime>10:05:00-05:00</cbc:IssueTime></ApplicationResponse>')",
        {kCuds});
  }

  // Calls the program as its callers do, through fixed-width arguments, and returns the data
  // file's records. The file's path comes back in `kwd`, kept as a member so the test can lay out
  // the same file afterwards.
  std::vector<std::string> imprimir() {
    Text<200> conexion(connectionText());
    Digits<9> empresa;
    empresa = 1;
    Text<5> modo, tipo("DSP");
    Text<18> numero("7");
    Digits<8> fecha;
    fecha = "20240601";
    Text<512> logo("/srv/logos/andina.jpg");
    Digits<11> id;
    id = 60;
    obj->invoke("IMPVENFAC", {conexion, empresa, modo, tipo, numero, fecha, logo, id, kwd});
    return registros(fs::path(kwd.trimmed()));
  }

  Text<256> kwd;
};

TEST_F(ImpVenFacSoporte, ThePayablePrintsAsItsSupportDocumentWithItsCudsQrAndValidation) {
  const auto r = imprimir();
  // Stops here when nothing was printed, as the next check reads the first record.
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(r[0], "TEMPLATE=REPORTES\\COMFACDSOP.KWX");
  const std::string qr = (temp.path() / "temp" / "teskalqr" / "DS7.gif").string();
  EXPECT_EQ(de(r, "QR"), std::vector<std::string>{"QR|" + qr});
  const auto comproba = de(r, "COMPROBA");
  ASSERT_EQ(comproba.size(), 1u);
  const std::string cuds(kCuds);
  // The empty fields are expected: the voucher's state 'Activo' prints blank, and a support
  // document has no control document or number. The numbering range 1 to 5000 comes out filled to
  // ten digits.
  EXPECT_EQ(comproba[0],
            "COMPROBA|DSP|DOCUMENTO SOPORTE NO OBLIGADOS|7|2024/06/01|||2024|06|01|JUNIO|"
            "18764000000012|2024/01/01|0000000001|0000005000|||2099/12/31|DSP|" +
                cuds + "|" + qr + "|" + cuds.substr(0, 40) + "|" + cuds.substr(40, 40) + "|" +
                cuds.substr(80) + "|2024/06/01-10:05:00");
  const auto vendedor = de(r, "CLIENTE");
  ASSERT_EQ(vendedor.size(), 1u);
  // rfind from position 0 only tests how the record begins, so the blank fields after the
  // telephone need not be spelled out.
  EXPECT_EQ(vendedor[0].rfind("CLIENTE|1,017,234,567|1|RESTREPO OSORIO JULIAN ESTEBAN|"
                              "CALLE 50 No. 43-21|3157778899|",
                              0),
            0u)
      << vendedor[0];
  EXPECT_NE(vendedor[0].find("julian.plomeria@correo.co"), std::string::npos);
  // The VAT line is no line of the document: it is its VAT.
  const auto lineas = de(r, "DETALLE1");
  ASSERT_EQ(lineas.size(), 1u);
  // The account's name stands in for the blank concept, and the quantity is a fixed 1.
  EXPECT_EQ(lineas[0].rfind("DETALLE1|513505|ASEO Y VIGILANCIA|1.00|", 0), 0u) << lineas[0];
  EXPECT_NE(lineas[0].find("450,000.00"), std::string::npos);
  // Value, VAT and their sum: 450,000 + 85,500 = 535,500, equal to the voucher's payable.
  EXPECT_EQ(de(r, "TOTAL"), std::vector<std::string>{"TOTAL|450000.00|85500.00|535500.00"});
  EXPECT_EQ(de(r, "LETRAS").size(), 1u);

  // Laid out, the page shows the code and the authority's validation.
  std::string pagina;
  // The pieces are joined with line breaks, so each text looked for has to lie within a single
  // piece; hence only the code's first 40 characters.
  for (const auto& t : piezas(fs::path(kwd.trimmed()))) pagina += t.text + "\n";
  for (const std::string& parte :
       {std::string("CUDS:"), cuds.substr(0, 40), std::string("No. DSP7"),
        std::string("Fecha y hora de validación DIAN: 2024/06/01-10:05:00"),
        std::string("RESTREPO OSORIO JULIAN ESTEBAN")})
    EXPECT_NE(pagina.find(parte), std::string::npos) << parte << "\n" << pagina;
}

}  // namespace
}  // namespace teskal::printkit::testing
