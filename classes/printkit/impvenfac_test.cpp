/*
 * Prints seeded invoices through the IMPVENFAC method and compares the records it writes, or the
 * texts drawn from them, with expected values. The suite set-up fills the tables for 2024 once,
 * and the tests share those rows, adding their own under other ids or switching a setting and
 * putting it back. A print takes its arguments by position and hands back the path of its file in
 * the last one; the helpers then read that file into records whose fields are split by "|". The
 * last tests look at what is left behind: connections after a good print, and the file and path
 * after a failed one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "classes/printkit/impven_test_support.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/records/utf8.h"
#include "tests/support/conexiones_abiertas.h"

namespace teskal::printkit::testing {
namespace {

using records::Digits;
using records::Text;

// The same character throughout, so only the lengths of its pieces can be told apart: COMPROBA
// prints the whole value and then cuts of 40, 40 and 16 characters.
const std::string kCufe(96, 'a');

// Adds the invoice rows and the print call to the base fixture. The rows belong to the suite and
// not to a single test, so a new test should use a free cab_id; 10, 11, 12, 13, 14 and 20 are
// taken here.
class ImpVenFac : public ImpVenTest {
 protected:
  // Runs once for the suite. The base set-up has to come first, since nothing here creates the
  // tables, the company, the customer or the products that the rows below rely on.
  static void SetUpTestSuite() {
    ImpVenTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute(
        "INSERT INTO mae_terceros_suc (ter_nit, tsuc_nom, tsuc_contacto, tsuc_dir, tsuc_tel, "
        "tsuc_ciu, tsuc_email) VALUES (830125447, 'COLINA NORTE', 'Pedro Ruiz', 'CALLE 140', "
        "'6016000000', 'BOGOTA', 'norte@colina.co')");
    // 10: an electronic invoice of three lines; 11: a plain financed one;
    // 12: one without lines.
    c.execute(
        "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, "
        "cab_hor, cab_suc, cab_ven, cab_zon, cab_odc, cab_comenta, cab_trm, cab_forma_pago, "
        "cab_banco_recaudo, cab_nit_suc, cab_leg_tip, cab_leg_num, cab_contrato_lumbrasca) VALUES "
        "(10, 1, 'FV', '4821', '2024-01-15', 830125447, '14:30:05', '01', 79555111, 'Z1', "
        "'OC-55', CONCAT(REPEAT('a', 75), REPEAT('b', 75)), 4123.45, '0', "
        "'BANCO DE BOGOTA CTA 123', 1, 'RM', '77', 'CT-9'), "
        "(11, 1, 'FV', '4822', '2024-01-16', 830125447, NULL, '09', 0, '', '', 'Plan 12', 0, "
        "CONCAT('1', REPEAT(' ', 12), '  12', REPEAT(' ', 17), '     3000000'), '', 0, '', '', "
        "''), "
        "(12, 1, 'FV', '4823', '2024-01-17', 830125447, NULL, '', 0, '', '', '', 0, '0', '', 0, "
        "'', '', '')");
    // The line order of the print comes from det_stock_serie and not from det_id: A, B, C puts 102
    // before 101 and 103. The quantity 2.5678 has more decimals than the two printed, so a rounded
    // 2.57 can be told from the expected 2.56, and the -1 shows that quantities print without
    // their sign.
    c.execute(
        "INSERT INTO movinv_det_2024 (det_id, cab_id, det_cod, det_bod, det_cantidad, det_poriva, "
        "det_porico, det_peso, det_num_kit, det_mandante, det_stock_serie, det_comenta, det_proy) "
        "VALUES (101, 10, 'P100', 1, 2.5678, 19, 0, 1.2345, 'KIT001ABC', 0, 'B', 'Sin azucar', "
        "'PR1'), (102, 10, 'P200', 12, -1, 0, 8, 0, '', 900777888, 'A', '', ''), "
        "(103, 10, 'P300', 1, 1, 5, 0, 0, '', 123, 'C', '', ''), "
        "(111, 11, 'P100', 1, 3, 0, 0, 0, '', 0, '', '', '')");
    // Each row carries a different case of the concept: 101 has two paragraphs split by "|_|", 102
    // none, 103 a lone "_". The negative amounts of 103 check which figures keep their sign: the
    // unit value prints as 10.00, the base as -10.00 and the total as -10.50.
    c.execute(
        "INSERT INTO movinv_ven_2024 (cab_id, det_id, ven_valuni, ven_total, ven_baseimp, "
        "ven_desc_por, ven_desc_val, ven_concepto) VALUES "
        "(10, 101, 40, 119.01, 100.01, 2.5, 2.57, 'Primer párrafo|_|Segundo párrafo'), "
        "(10, 102, 5000000, 5000000, 5000000, 0, 0, ''), "
        "(10, 103, -10, -10.5, -10, 0, 0, '_'), (11, 111, 1000, 3000, 3000, 0, 0, 'Café')");
    c.execute(
        "INSERT INTO movinv_ser_2024 (cab_id, det_id, ser_serie, ser_marca, ser_motor, "
        "ser_chasis, ser_color, ser_anof, ser_anom) VALUES "
        "(10, 102, 'S-1', 'AKT', 'M1', 'CH1', 'ROJO', '2024', '2025'), "
        "(10, 102, 'S-2', 'AKT', 'M2', 'CH2', 'AZUL', '2024', '2025'), "
        "(10, 102, 'S-3', 'AKT', 'M3', 'CH3', 'NEGRO', '2024', '2025')");
    c.execute(
        "INSERT INTO movinv_lot_2024 (cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, "
        "lot_cantidad) VALUES (10, 101, 'L-2024-01', '2024-01-01', '2025-01-01', 12.5)");
    // The amounts add up to the total at the end of fpago1: 500000 + 1500000 gives 2000000.00 for
    // invoice 10, and 1000000 + 3000000 gives 4000000.00 for invoice 11. The credit rows have an
    // empty fpg_tipo, and the cash row of 10 a null date, which has to print as blank date fields.
    c.execute(
        "INSERT INTO movinv_fpg_2024 (cab_id, fpg_fpago, fpg_tipo, fpg_dias, fpg_valor, "
        "fpg_puc, fpg_fecchq) VALUES "
        "(10, 'Contado', 'Efectivo', 0, 500000, '110505', NULL), "
        "(10, 'Crédito', '', 30, 1500000, '130505', '2024-02-14'), "
        "(11, 'Contado', 'Efectivo', 0, 1000000, '110505', '2024-01-16'), "
        "(11, 'Crédito', '', 90, 3000000, '130505', '2024-04-16'), "
        "(12, 'Anticipo', 'Consignación', 0, 200, '280505', '2024-01-17')");
    // The account is stored padded with zeros to twenty digits, while the payment row holds
    // 110505. The fpagf1 record is expected to show CAJA GENERAL, so the short code has to find
    // this long one.
    c.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom) VALUES "
        "(1, 2024, '11050500000000000000', 'CAJA GENERAL')");
    // Both vouchers point at origin id 10 and differ in mov_origen. If the print matched on the id
    // alone, the 999 posted under 51 would be added to the receivable of 1165.
    c.execute(
        "INSERT INTO movctb_cab_2024 (id, empresa, mov_tipo, mov_num, mov_fec, mov_origen, "
        "mov_origen_id) VALUES (50, 1, 'FV', '4821', '2024-01-15', 'ven', 10), "
        "(51, 1, 'RC', '9', '2024-01-15', 'tes', 10)");
    // The entry balances: 1000 of sale plus 190 of VAT less 25 withheld leaves 1165 receivable.
    // LETRAS spells that 1165, while LETRASFE spells 1190, the amount before the withholding.
    c.execute(
        "INSERT INTO movctb_det_2024 (mov_id, lmov_tiplin, lmov_cta, lmov_debito, lmov_credito) "
        "VALUES (50, 'ST', '413501', 0, 1000), (50, 'IV', '240801', 0, 190), "
        "(50, 'RF', '135515', 25, 0), (50, 'CXC', '130505', 1165, 0), "
        "(51, 'CXC', '130505', 999, 0)");
    // The comment is 52 characters long, two more than its first printed field holds: ENTREGA
    // shows fifty "x" and then "yy" in a field of its own.
    c.execute(
        "INSERT INTO movinv_ent_2024 (cab_id, ena_emp, ena_nom, ena_dir, ena_tel, ena_ciu, "
        "ena_fec, ena_com, ena_conduc, ena_placa) VALUES (10, '', 'Bodega Norte', 'CALLE 140', "
        "'3001234567', 'BOGOTA', '2024/01/16', CONCAT(REPEAT('x', 50), 'yy'), 'JUAN', 'ABC123')");
    c.execute(
        "INSERT INTO movinv_quorvantis_2024 (cab_id, cab_ano, quov_eps, quov_paciente, "
        "quov_paciente_nom, quov_historia, quov_fec_cirugia) VALUES "
        "(10, 2024, 830125447, 0, 'MARIA GOMEZ', 'HC-1', '2024-01-10')");
    // Invoice 11 also has a row here, with a code and an image, but its XML name does not look
    // like that of invoice 10, and its print must show none of this data. The response of invoice
    // 10 supplies the date and time printed as 2024/01/15-14:31:00, without the "-05:00" offset.
    c.execute(
        "INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_xml_nom, fe_cufe, img_nom, "
        "fe_app_response) VALUES (1, 2024, 10, 'fv09014587320002400000000a', ?, 'FV123.gif', "
        "'<ApplicationResponse xmlns:cbc=\"urn:cbc\"><cbc:IssueDate>2024-01-15</cbc:IssueDate>"
        "<cbc:IssueTime>14:31:00-05:00</cbc:IssueTime></ApplicationResponse>'), "
        "(1, 2024, 11, 'xx-not-an-invoice', 'ffff', 'X.gif', NULL)",
        {kCufe});
  }

  // Prints one invoice of company 1 and returns the records of its file. Only the id and the mode
  // change between calls: number and date stay those of invoice 10 even for the others, so the
  // date serves here to lead to the 2024 tables and the id to pick the invoice. The path stays in
  // kwd for tests that need the file itself.
  std::vector<std::string> imprimir(std::uint64_t cabId, const char* modo = "ven") {
    CONEXION_ADO_T conexion;
    conexion.texto = connectionText();
    Digits<9> empresa;
    empresa = 1;
    Text<5> mod(modo), tipo("FV");
    Digits<18> numero;  // as the invoice save passes it
    numero = 4821;
    Digits<8> fecha;
    fecha = "20240115";
    Text<512> logo("/srv/logos/andina.jpg");
    Digits<11> id;
    id = cabId;
    // The field starts with a value that is not a path, so a path left by an earlier print on the
    // same fixture cannot be mistaken for the result of this one.
    kwd = "previo";
    obj->invoke("IMPVENFAC", {conexion.texto, empresa, mod, tipo, numero, fecha, logo, id, kwd});
    return registros(fs::path(kwd.trimmed()));
  }

  // Reads the name from the company's own row, so that the expected EMPRESA and final records
  // follow the seeded data instead of repeating it as a literal.
  static std::string municipio() {
    data::Connection c(connectionText());
    return data::Recordset(c, "SELECT mun_nombre FROM vempresas WHERE cod = 1")[0].str();
  }

  // The last argument of the print, used both ways: it holds the path of the file after a good
  // print and is blank after a failed one. The field has a fixed width, hence the trimmed()
  // wherever it is turned into a path.
  Text<256> kwd;
};

// Reduces each record to the text before its first "|", so "SERIE|S-1|AKT" becomes "SERIE". A
// record without a "|" comes back whole, because substr then takes everything, and one that starts
// with "|" gives an empty name, which is how a line without a kit appears in the expected order.
std::vector<std::string> secciones(const std::vector<std::string>& rs) {
  std::vector<std::string> out;
  for (const auto& r : rs) out.push_back(r.substr(0, r.find('|')));
  return out;
}

// Compares the order of the sections from both ends, because the number of tot2023 records between
// initot2023 and fintot2023 depends on what the database returns. After that, the fields of the
// records are compared one section at a time.
TEST_F(ImpVenFac, AnElectronicInvoiceWritesEverySectionInItsOrder) {
  const auto r = imprimir(10);
  const fs::path ruta = kwd.trimmed();
  EXPECT_EQ(ruta.parent_path(), carpeta());
  // Only the length of the name is compared, twenty characters with the extension, and not its
  // digits.
  EXPECT_EQ(ruta.filename().string().size(), std::string("2024011514300522.KWD").size());
  const std::vector<std::string> esperado = {
      "TEMPLATE=REPORTES\\COMFAC.KWX", "LOGOEMP", "EMPRESA", "tributaria", "tributaria",
      "tributaria", "tributaria", "fpago1", "fpago2", "QR", "SUCURSAL", "COMPROBA", "CLIENTE",
      "SUCCLIENTE", "CONCEPTOSUP", "QUORVANTIS",
      // line 102 (series A first): kit, detail, group, three serials
      "", "DETALLE1", "DETALGRU", "SERIE", "SERIE", "SERIE",
      // line 101: kit, detail, group, two paragraphs and the empty line, VAT, lot
      "KIT001", "DETALLE1", "DETALGRU", "DETALLE2", "DETALLE2", "DETALLE2", "DETIVA", "LOTE",
      // line 103: "_" prints one empty line
      "", "DETALLE1", "DETALGRU", "DETALLE2", "DETIVA", "TOTUNIDADES", "CONCEPTO", "LETRAS",
      "LETRASFE", "initot2023"};
  std::vector<std::string> s = secciones(r);
  // Puts the first record back whole, so that the template line is compared in full and not just
  // up to a separator.
  s[0] = r[0];
  // Has to stop the test when it fails: the next check steps esperado.size() places from the
  // beginning, which would run past the end of a shorter list.
  ASSERT_GE(s.size(), esperado.size());
  EXPECT_EQ(std::vector<std::string>(s.begin(), s.begin() + esperado.size()), esperado);
  const std::vector<std::string> cola = {"fintot2023", "TOTAL",   "fpagf1",  "fpagf2",
                                         "final",      "ENTREGA", "PIEDEPAG"};
  EXPECT_EQ(std::vector<std::string>(s.end() - cola.size(), s.end()), cola);

  // Company, its tax profile as printed texts.
  EXPECT_EQ(de(r, "LOGOEMP")[0], "LOGOEMP|/srv/logos/andina.jpg");
  const std::string empresa = de(r, "EMPRESA")[0];
  EXPECT_EQ(empresa,
            "EMPRESA|00000000001|COMERCIALIZADORA ANDINA S.A.S.|901,458,732|8|"
            "CALLE 72 No. 10-34|6017458200|6017458201|" +
                municipio() + "|ventas@andina.co");
  EXPECT_EQ(de(r, "tributaria"),
            (std::vector<std::string>{"tributaria|Responsable de IVA",
                                      "tributaria|Gran Contribuyente", "tributaria|Autorretenedor",
                                      "tributaria|Actividad Económica 4690"}));
  // Payments: the cash row without days, the credit row with them.
  EXPECT_EQ(de(r, "fpago1")[0], "fpago1|Contado|Efectivo||500,000.00||||||2000000.00");
  EXPECT_EQ(de(r, "fpago2")[0],
            "fpago2|Crédito|Crédito|30|1,500,000.00|2024-02-14|2024|02|14|30 Dias|2000000.00");

  // Header: electronic data, voucher, customer and branch.
  const std::string qr = (temp.path() / "temp" / "teskalqr" / "FV123.gif").string();
  EXPECT_EQ(de(r, "QR")[0], "QR|" + qr);
  EXPECT_EQ(
      de(r, "SUCURSAL")[0].rfind("SUCURSAL|01|PRINCIPAL|CALLE 72 No. 10-34|6017458200|11|", 0), 0u);
  EXPECT_EQ(de(r, "COMPROBA")[0],
            "COMPROBA|FV|FACTURA ELECTRONICA DE VENTA|4821|2024/01/15|143005|Activo|2024|01|15|"
            "ENERO|18764000001234|2024/01/31|0000000001|0000005000|RM|77|2025/01/31|SETP|" +
                kCufe + "|" + qr + "|" + kCufe.substr(0, 40) + "|" + kCufe.substr(40, 40) + "|" +
                kCufe.substr(80) + "|2024/01/15-14:31:00");
  EXPECT_EQ(de(r, "CLIENTE")[0],
            "CLIENTE|830,125,447|3|SUPERMERCADOS LA COLINA|CRA 15 No. 93-60|6016221100||"
            "ANDRES VELEZ|CT-9|OC-55|Z1|Luisa Pardo|compras@colina.co|PG-77|3104445566|"
            "EXENTO IVA NAL");
  EXPECT_EQ(de(r, "SUCCLIENTE")[0],
            "SUCCLIENTE|COLINA NORTE|Pedro Ruiz|CALLE 140|6016000000|BOGOTA|norte@colina.co");
  // The comment of 150 characters is split into two fields of 75 here, whereas the final record
  // prints it in one piece. The rate 4123.45 gains its thousands separator.
  EXPECT_EQ(de(r, "CONCEPTOSUP")[0],
            "CONCEPTOSUP|" + std::string(75, 'a') + "|" + std::string(75, 'b') + "|4,123.45");
  EXPECT_EQ(de(r, "QUORVANTIS")[0],
            "QUORVANTIS|00000830125447|SUPERMERCADOS LA COLINA|00000000000000||00000000000000||"
            "00000000000000|MARIA GOMEZ|HC-1|2024/01/10");

  // Lines.
  const auto det = de(r, "DETALLE1");
  ASSERT_EQ(det.size(), 3u);
  EXPECT_EQ(det[0],
            "DETALLE1|P200|MOTOCICLETA 125|1.00|0.00|0012|5,000,000.00|5,000,000.00|"
            "5,000,000.00|0.00|0.00|8.00|UNIDAD|5,000,000.00|0.0000|"
            "Ingresos para Terceros DISTRIBUCIONES DEL PRINCIPAL NIT:900777888|0000000001|");
  // Figures are cut and not rounded: the quantity 2.5678 prints as 2.56. The 39.94 equals (100.01
  // + 2.57) / 2.5678 = 39.9486 cut to two decimals, that is, the value of a unit before its
  // discount. The field 0000000002 is the position in the print, not the det_id.
  EXPECT_EQ(det[1],
            "DETALLE1|P100|CAFE MOLIDO 500 G|2.56|19.00|0001|40.00|39.94|100.01|2.50|2.57|0.00|"
            "BOLSA|119.01|1.2345|Ingresos Propios COMERCIALIZADORA ANDINA S.A.S. NIT: "
            "0000000901458732 8|0000000002|PR1");
  EXPECT_EQ(det[2].substr(0, det[2].find("|Ingresos")),
            "DETALLE1|P300|SERVICIO TECNICO|1.00|5.00|0001|10.00|10.00|-10.00|0.00|0.00|0.00||"
            "-10.50|0.0000");
  // No name is found for NIT 123, so a "*" stands in its place; the line is still shown as income
  // for a third party, as with 900777888 above.
  EXPECT_NE(det[2].find("|Ingresos para Terceros * NIT:123|0000000003|"), std::string::npos);
  EXPECT_EQ(de(r, "KIT001")[0],
            "KIT001|P100|CAFE MOLIDO 500 G|19.00|40.00|39.94|100.01|2.50|2.57|Ingresos Propios "
            "COMERCIALIZADORA ANDINA S.A.S. NIT: 0000000901458732 8|Primer párrafo|_|Segundo "
            "párrafo|Sin azucar");
  EXPECT_EQ(de(r, "DETALGRU"),
            (std::vector<std::string>{"DETALGRU|VEHICULOS|0.00", "DETALGRU|ABARROTES|2.50",
                                      "DETALGRU||0.00"}));
  EXPECT_EQ(de(r, "DETALLE2"), (std::vector<std::string>{"DETALLE2|Primer párrafo", "DETALLE2|",
                                                         "DETALLE2|Segundo párrafo", "DETALLE2|"}));
  // 100.01 at 19 % is 19.0019: its last decimals are dropped.
  EXPECT_EQ(de(r, "DETIVA"), (std::vector<std::string>{"DETIVA|19.00|19.00", "DETIVA|0.50|5.00"}));
  EXPECT_EQ(de(r, "SERIE")[2], "SERIE|S-3|AKT|M3|CH3|NEGRO|2024|2025");
  EXPECT_EQ(de(r, "LOTE")[0], "LOTE|L-2024-01|2024/01/01|2025/01/01|12.50");
  EXPECT_EQ(de(r, "TOTUNIDADES")[0], "TOTUNIDADES|4.56|0000000003");

  // Totals of the invoice's own voucher (not of another module's).
  EXPECT_NE(de(r, "LETRAS")[0].find("MIL CIENTO SESENTA Y CINCO"), std::string::npos)
      << de(r, "LETRAS")[0];
  EXPECT_NE(de(r, "LETRASFE")[0].find("MIL CIENTO NOVENTA"), std::string::npos);
  const std::string total = de(r, "TOTAL")[0];
  EXPECT_EQ(total.substr(0, total.find("|UN MIL")), "TOTAL|1000.00|190.00|25.00|0.00|0.00|1165.00");
  EXPECT_NE(total.find("|18764000001234|2024/01/31|0000000001|0000005000|"), std::string::npos);
  EXPECT_NE(total.find("|" + kCufe + "|" + qr + "|1165.00|0.00|1190.00|"), std::string::npos);
  EXPECT_NE(total.find("|4,123.45||2024/01/15-14:31:00|12"), std::string::npos) << total;
  // The tax block holds the document's tax totals, as the database gives them.
  std::vector<std::string> impuestos;
  {
    // The expected tax types come from the same procedure call with the invoice's year and id, so
    // the test does not fix how many there are. Each printed record has to start with the type at
    // the same position, and the size check before the loop keeps the index within both lists.
    data::Connection c(connectionText());
    data::Recordset t(c, "CALL sp_totales_invdef(2024, 10, 'V')");
    for (; !t.eof(); t.moveNext()) impuestos.push_back("tot2023|" + t["tmp_tipotot"].str() + "|");
  }
  const auto tot = de(r, "tot2023");
  ASSERT_EQ(tot.size(), impuestos.size());
  for (std::size_t i = 0; i < tot.size(); ++i) EXPECT_EQ(tot[i].rfind(impuestos[i], 0), 0u);
  EXPECT_EQ(de(r, "fpagf1")[0], "fpagf1|Contado|Efectivo||500,000.00||110505|CAJA GENERAL");
  EXPECT_EQ(de(r, "ENTREGA")[0], "ENTREGA|Bodega Norte|CALLE 140|3001234567|BOGOTA|2024/01/16|" +
                                     std::string(50, 'x') + "|yy|JUAN|ABC123");
  EXPECT_EQ(de(r, "final")[0], "final|18764000001234|2024/01/31|0000000001|0000005000|" +
                                   std::string(75, 'a') + std::string(75, 'b') +
                                   "|CALLE 72 No. 10-34|6017458200|6017458201|" + municipio() +
                                   "|BANCO DE BOGOTA CTA 123|2025/01/31|SETP");
  EXPECT_EQ(r.back().rfind("PIEDEPAG|", 0), 0u);
  EXPECT_GT(r.back().size(), std::string("PIEDEPAG|").size());

  // Every line is 1500 characters.
  for (const auto& l : lineas(ruta)) EXPECT_EQ(records::decodeUtf8(l).size(), 1500u);
}

// One object prints the electronic invoice and then a plain one: nothing of
// the first reaches the second.
TEST_F(ImpVenFac, APlainInvoiceAfterAnElectronicOnePrintsNoElectronicData) {
  // The result is not needed; this print only fills the object with the data of an electronic
  // invoice, which the next call on the same object must not show.
  imprimir(10);
  const auto r = imprimir(11);
  EXPECT_EQ(de(r, "QR")[0], "QR|");
  const std::string comproba = de(r, "COMPROBA")[0];
  // Six empty fields follow the prefix: the code, the image path, the three cuts of the code and
  // the date with its time.
  EXPECT_EQ(comproba.substr(comproba.find("SETP|")), "SETP||||||");
  // The branch code 09 is printed as stored although none of its details are found, so only the
  // fields after it are blank.
  EXPECT_EQ(de(r, "SUCURSAL")[0], "SUCURSAL|09|||||||");
  EXPECT_EQ(de(r, "QUORVANTIS")[0], "QUORVANTIS||||||||||");
  EXPECT_TRUE(de(r, "ENTREGA").empty());
  // Financed: the cash row, then the instalments instead of the credit row.
  EXPECT_EQ(de(r, "fpago1")[0],
            "fpago1|Contado|Efectivo||1,000,000.00|2024-01-16|2024|01|16||4000000.00");
  // The 12 and the 3,000,000.00 also stand in cab_forma_pago, whose leading "1" sets this invoice
  // apart from the "0" of the others. The credit row of 90 days must not appear in this record.
  EXPECT_EQ(de(r, "fpago2")[0], "fpago2|Financia|Cuotas|12|3,000,000.00|2024-01-16");
  ASSERT_EQ(de(r, "fpagf2").size(), 1u);
  // No accounting voucher: zero totals, blank CUFE pieces.
  const std::string total = de(r, "TOTAL")[0];
  EXPECT_EQ(total.rfind("TOTAL|0.00|0.00|0.00|0.00|0.00|0.00|PESO", 0), 0u) << total;
  EXPECT_NE(total.find("|SETP|||0.00|0.00|0.00|"), std::string::npos) << total;
}

// The totals' groups are read in their grouping's order, not as posted: of
// two receivable accounts the higher code is the one printed, whichever was
// posted last; the amounts are summed alike.
TEST_F(ImpVenFac, OfTwoReceivableAccountsTheLastOfTheGroupingIsPrinted) {
  data::Connection c(connectionText());
  c.execute(
      "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_suc, "
      "cab_ven, cab_zon, cab_odc, cab_comenta, cab_trm, cab_forma_pago, cab_banco_recaudo, "
      "cab_nit_suc, cab_leg_tip, cab_leg_num, cab_contrato_lumbrasca) VALUES (14, 1, 'FV', "
      "'4825', '2024-01-18', 830125447, '', 0, '', '', '', 0, '0', '', 0, '', '', '')");
  c.execute(
      "INSERT INTO movinv_det_2024 (det_id, cab_id, det_cod, det_bod, det_cantidad, det_poriva, "
      "det_porico, det_peso, det_num_kit, det_mandante, det_stock_serie, det_comenta, det_proy) "
      "VALUES (141, 14, 'P100', 1, 1, 0, 0, 0, '', 0, '', '', '')");
  c.execute(
      "INSERT INTO movinv_ven_2024 (cab_id, det_id, ven_valuni, ven_total, ven_baseimp, "
      "ven_desc_por, ven_desc_val, ven_concepto) VALUES (14, 141, 1165, 1165, 1165, 0, 0, '')");
  c.execute(
      "INSERT INTO movctb_cab_2024 (id, empresa, mov_tipo, mov_num, mov_fec, mov_origen, "
      "mov_origen_id) VALUES (52, 1, 'FV', '4825', '2024-01-18', 'ven', 14)");
  // The higher account posted first.
  c.execute(
      "INSERT INTO movctb_det_2024 (mov_id, lmov_tiplin, lmov_cta, lmov_debito, lmov_credito) "
      "VALUES (52, 'CXC', '130510', 600, 0), (52, 'ST', '413501', 0, 1165), "
      "(52, 'CXC', '130505', 565, 0)");
  // The receivable is 600 + 565 = 1165, so both postings are counted although a single account
  // code is printed.
  const std::string total = de(imprimir(14), "TOTAL")[0];
  EXPECT_EQ(total.rfind("TOTAL|1165.00|0.00|0.00|0.00|0.00|1165.00|", 0), 0u) << total;
  EXPECT_NE(total.find("|130510|"), std::string::npos) << total;
  EXPECT_EQ(total.find("|130505|"), std::string::npos) << total;
}

TEST_F(ImpVenFac, AnInvoiceWithoutLinesWritesOnlyItsFrame) {
  const auto r = imprimir(12);
  std::vector<std::string> s = secciones(r);
  s[0] = r[0];
  EXPECT_EQ(s, (std::vector<std::string>{"TEMPLATE=REPORTES\\COMFAC.KWX", "LOGOEMP", "EMPRESA",
                                         "tributaria", "tributaria", "tributaria", "tributaria",
                                         "fpago1", "fpagf1", "final", "PIEDEPAG"}));
  // A payment stored as Anticipo prints "Cruza Anticipo" as its type, in place of the Consignación
  // in the row.
  EXPECT_EQ(de(r, "fpago1")[0],
            "fpago1|Anticipo|Cruza Anticipo||200.00|2024-01-17|2024|01|17||200.00");
  EXPECT_EQ(de(r, "final")[0],
            "final|18764000001234|2024/01/31|0000000001|0000005000||CALLE 72 No. 10-34|"
            "6017458200|6017458201|" +
                municipio() + "||2025/01/31|SETP");
}

// Only "lumb" and one blank is the rental customers' mode: their template
// and the concept by position, whatever the type's own template and its
// width layout say; any other mode prints the type's own.
TEST_F(ImpVenFac, TheRentalCustomersModePrintsTheConceptByPosition) {
  data::Connection c(connectionText());
  // The concept is 100, 30 and 10 characters long in its three parts, exactly the widths of the
  // first three columns, and each part has its own letter. A cut one place off would put a wrong
  // letter into a field. The seven columns after them are empty in the expected record.
  c.execute("UPDATE movinv_ven_2024 SET ven_concepto = ? WHERE det_id = 111",
            {std::string(100, 'A') + std::string(30, 'B') + std::string(10, 'C')});
  // With this setting on, the type's own layout handles its comment lines differently, which makes
  // it a stricter check that the rental mode ignores it. It is switched off again at the end
  // because the other tests read the same row.
  c.execute("UPDATE mae_comprobantes SET com_use_kwx = 1 WHERE empresa = 1 AND com_cod = 'FV'");
  const std::vector<std::string> porPosicion{"DETALLE2|" + std::string(100, 'A') + "|" +
                                             std::string(30, 'B') + "|" + std::string(10, 'C') +
                                             "|||||||"};
  struct Caso {
    const char* modo;
    const char* plantilla;
  };
  for (const Caso& k : {Caso{"lumb ", "COMFACLUMBRASCA.KWX"}, Caso{"lum  ", "COMFAC.KWX"},
                        Caso{"LUMB ", "COMFAC.KWX"}, Caso{"     ", "COMFAC.KWX"}}) {
    SCOPED_TRACE(k.modo);
    const auto r = imprimir(11, k.modo);
    EXPECT_EQ(r[0], std::string("TEMPLATE=REPORTES\\") + k.plantilla);
    // Checks both directions at once: the record must match for "lumb " and must differ for the
    // other three modes, among them the same word in capitals.
    EXPECT_EQ(de(r, "DETALLE2") == porPosicion, std::string(k.modo) == "lumb ");
  }
  c.execute("UPDATE mae_comprobantes SET com_use_kwx = 0 WHERE empresa = 1 AND com_cod = 'FV'");
}

// The rental customers' layout shows its totals grouped in thousands, as the
// invoice's own layout does.
TEST_F(ImpVenFac, TheRentalCustomersInvoiceShowsItsTotalsGroupedInThousands) {
  imprimir(10, "lumb ");
  const std::vector<std::string> textos = dibujados(fs::path(kwd.trimmed()));
  // The grouped form has to be drawn and, in the loop below, the plain form must be absent, so a
  // total shown in both ways fails as well.
  for (const char* v : {"1,000.00", "$ 1,165.00"})
    EXPECT_NE(std::find(textos.begin(), textos.end(), v), textos.end()) << v;
  for (const char* v : {"1000.00", "$ 1165.00"})
    EXPECT_EQ(std::find(textos.begin(), textos.end(), v), textos.end()) << v;
}

// A contract invoice's charge prints under the contract billing's own titles,
// each figure of its concept by its column; its quantity and unit value (the
// copies taken, and the charge's total where it has no copy value) and a
// count of units that would take a global contract's copies twice are not
// shown; the payment form once.
TEST_F(ImpVenFac, TheRentalCustomersInvoiceLabelsEachChargeByTheContractsTitles) {
  data::Connection c(connectionText());
  // Pads on the left to a width of n, so "1000" at 18 gets fourteen blanks. The text must not be
  // longer than n: the subtraction is unsigned and would wrap to a huge length.
  const auto derecha = [](const std::string& t, std::size_t n) {
    return std::string(n - t.size(), ' ') + t;
  };
  // Builds the concept by position, in columns of 100, 30, 10, 18, 18, 18, 6, 12, 8 and 14
  // characters, 234 in all. The columns of 6 and 8 are left blank on purpose, to check that a
  // title without a figure is not drawn. The copies taken are the difference of the two counters,
  // 17600 - 15000 = 2600.
  const std::string concepto = records::Text<100>("RENTA IMPRESORA LASER").str() +
                               records::Text<30>("SER-77").str() +
                               records::Text<10>("Mar/2026").str() + derecha("1000", 18) +
                               derecha("15000", 18) + derecha("17600", 18) + std::string(6, ' ') +
                               derecha("2600", 12) + std::string(8, ' ') + derecha("120000.00", 14);
  c.execute(
      "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, "
      "cab_leg_tip, cab_comenta, cab_contrato_lumbrasca) VALUES (13, 1, 'FV', '4824', "
      "'2024-01-18', 830125447, 'lumb', 'TOTAL COPIADO ==>           2,600', 'CT-9')");
  c.execute(
      "INSERT INTO movinv_det_2024 (det_id, cab_id, det_cod, det_bod, det_cantidad, det_poriva, "
      "det_comenta) VALUES (131, 13, 'P100', 1, -2600, 19, 'RENTA IMPRESORA LASER')");
  c.execute(
      "INSERT INTO movinv_ven_2024 (cab_id, det_id, ven_valuni, ven_total, ven_baseimp, "
      "ven_concepto) VALUES (13, 131, 120000, 120000, 120000, ?)",
      {concepto});
  // The amount is the charge with its VAT: 120000 plus 19 %, 22800, gives 142800.
  c.execute(
      "INSERT INTO movinv_fpg_2024 (cab_id, fpg_fpago, fpg_tipo, fpg_dias, fpg_valor, fpg_puc, "
      "fpg_fecchq) VALUES (13, 'Crédito', '', 30, 142800, '130505', '2024-02-17')");
  imprimir(13, "lumb ");
  const std::vector<std::string> textos = dibujados(fs::path(kwd.trimmed()));
  // The texts are already in memory, so the rows can go before they are checked, which leaves the
  // shared tables as they were.
  c.execute("DELETE FROM movinv_fpg_2024 WHERE cab_id = 13");
  c.execute("DELETE FROM movinv_ven_2024 WHERE cab_id = 13");
  c.execute("DELETE FROM movinv_det_2024 WHERE cab_id = 13");
  c.execute("DELETE FROM movinv_cab_2024 WHERE cab_id = 13");
  const auto dibujado = [&](const std::string& t) {
    return std::find(textos.begin(), textos.end(), t) != textos.end();
  };
  for (const char* t : {"RENTA IMPRESORA LASER", "Serie SER-77", "Período Mar/2026",
                        "Copias Incluídas 1,000", "Contador Anterior 15,000",
                        "Contador Actual 17,600", "Copias Tomadas 2,600", "Crédito 30 Dias"})
    EXPECT_TRUE(dibujado(t)) << t;
  // The blank figures are not drawn with their titles.
  for (const std::string& t : textos)
    for (const char* fuera :
         {"Canon", "Administración", "Otros", "Cantidad", "Vr. unitario", "Total unidades",
          "2,600.00", "Copias NO Inc", "Vr Copia", "Crédito Crédito"})
      EXPECT_EQ(t.find(fuera), std::string::npos) << t;
}

TEST_F(ImpVenFac, StoredCommentLinesPrintForATypeThatKeepsThem) {
  data::Connection c(connectionText());
  c.execute(
      "INSERT INTO movinv_kwx_2024 (cab_id, det_id, kwx_com) VALUES "
      "(11, 111, 'Primera linea'), (11, 111, 'Segunda linea')");
  c.execute("UPDATE mae_comprobantes SET com_use_kwx = 1 WHERE empresa = 1 AND com_cod = 'FV'");
  const auto r = imprimir(11);
  c.execute("UPDATE mae_comprobantes SET com_use_kwx = 0 WHERE empresa = 1 AND com_cod = 'FV'");
  c.execute("DELETE FROM movinv_kwx_2024");
  EXPECT_TRUE(de(r, "DETALLE2").empty());
  EXPECT_EQ(de(r, "wordwrap"),
            (std::vector<std::string>{"wordwrap|Primera linea", "wordwrap|Segunda linea"}));
}

TEST_F(ImpVenFac, AZelquorCompanyPrintsItsSerialsAsOneWrappedList) {
  data::Connection c(connectionText());
  c.execute(
      "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit) "
      "VALUES (20, 2, 'FV', '1', '2024-01-15', 830125447)");
  c.execute(
      "INSERT INTO movinv_det_2024 (det_id, cab_id, det_cod, det_bod) VALUES "
      "(201, 20, 'S1', 1), (202, 20, 'S1', 1)");
  c.execute("INSERT INTO movinv_ven_2024 (cab_id, det_id) VALUES (20, 201), (20, 202)");
  std::string lista;
  // Builds the expected list with "/" between the serials and none after the last, so its length
  // is 12 * 9 + 11 = 119 characters.
  for (int i = 0; i < 12; ++i) lista += "SERIE-" + std::to_string(100 + i) + (i < 11 ? "/" : "");
  // The quote in C'3 checks that a serial with such a character reaches the print unchanged; it is
  // bound as a parameter here for the same reason.
  for (const char* s : {"A1", "B2", "C'3"})
    c.execute("INSERT INTO movinv_ser_2024 (cab_id, det_id, ser_serie) VALUES (20, 201, ?)",
              {std::string(s)});
  for (int i = 0; i < 12; ++i)
    c.execute("INSERT INTO movinv_ser_2024 (cab_id, det_id, ser_serie) VALUES (20, 202, ?)",
              {"SERIE-" + std::to_string(100 + i)});

  CONEXION_ADO_T conexion;
  conexion.texto = connectionText();
  Digits<9> empresa;
  empresa = 2;
  Text<5> mod(""), tipo("FV");
  Text<18> numero("1");
  Digits<8> fecha;
  fecha = "20240115";
  LINKAGE_LOGO_EMPRESA_T logo;
  Digits<11> id;
  id = 20;
  // Calls with other argument types than imprimir does: the whole connection structure instead of
  // its text, a text for the number, and an untouched logo structure, which has to print as an
  // empty LOGOEMP field.
  obj->invoke("IMPVENFAC", {conexion, empresa, mod, tipo, numero, fecha, logo, id, kwd});
  const auto r = registros(fs::path(kwd.trimmed()));
  EXPECT_TRUE(de(r, "SERIE").empty());
  EXPECT_TRUE(de(r, "tributaria").empty());
  EXPECT_EQ(de(r, "LOGOEMP")[0], "LOGOEMP|");
  EXPECT_EQ(de(r, "EMPRESA")[0].rfind("EMPRESA|00000000002|TALLER EXTERNO|0|0|", 0), 0u);
  const auto l = de(r, "LSERIES");
  // One record for the short list of the first line and two for the second. Each serial with its
  // "/" takes ten characters, so the cut at 80 leaves four serials, 39 characters, for the last
  // record.
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0], "LSERIES|A1/B2/C'3");
  // Twelve serials of nine characters: the line breaks after the eighth "/".
  EXPECT_EQ(l[1], "LSERIES|" + lista.substr(0, 80));
  EXPECT_EQ(l[2], "LSERIES|" + lista.substr(80));
}

// Each print opens its own connection and closes it at its end: none is
// left for the next one, and prints one after the other come out the same.
TEST_F(ImpVenFac, EachPrintOpensItsOwnConnectionAndLeavesNone) {
  data::Connection c(connectionText());
  const auto otras = teskal::testing::conexionesAbiertas(c);
  // The print's connections are those not there before (a closed one may
  // take the server a moment to let go).
  const auto delObjeto = [&] { return teskal::testing::conexionesNuevas(c, otras); };
  const auto primera = imprimir(10);
  // Without this check two empty prints would compare equal below and the test would pass with
  // nothing printed.
  ASSERT_FALSE(primera.empty());
  EXPECT_TRUE(delObjeto().empty());
  EXPECT_EQ(imprimir(10), primera);
  EXPECT_TRUE(delObjeto().empty());
}

// A failure leaves no file and a blank path; the caller by name gets the
// reason.
TEST_F(ImpVenFac, AFailureLeavesNoFile) {
  data::Connection c(connectionText());
  c.execute("CALL sp_crear_tablas_anio(2023)");
  c.execute(
      "INSERT INTO movinv_cab_2023 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit) "
      "VALUES (5, 1, 'FV', '1', '2023-05-05', 830125447)");
  // Removing only the delivery table lets the print of 2023 get through its earlier sections, as
  // ENTREGA comes next to last. The failure then arrives late, and the check for files covers one
  // that had already been started.
  c.execute("DROP TABLE movinv_ent_2023");
  struct Caso {
    const char* que;
    std::uint64_t empresa;
    const char* tipo;
    const char* fecha;
    const char* motivo;
  };
  // The last field of each case is a piece of the message that must reach the caller, so a case
  // that fails for another reason does not pass. The year is taken from the date: 2030 ends in the
  // name of a table that does not exist, 0000 in a message of its own.
  for (const Caso& k : {Caso{"unknown voucher type", 1, "XX", "20240115", "tipo de comprobante"},
                        Caso{"unknown company", 7, "FV", "20240115", "No existe"},
                        Caso{"year without tables", 1, "FV", "20300115", "movinv_fpg_2030"},
                        Caso{"bad year", 1, "FV", "00000115", "Año Sin Tablas"},
                        Caso{"table missing at the end", 1, "FV", "20230505", "movinv_ent_2023"}}) {
    SCOPED_TRACE(k.que);
    Digits<9> empresa;
    empresa = k.empresa;
    Text<5> mod(""), tipo(k.tipo);
    Text<18> numero("");
    Digits<8> fecha;
    fecha = k.fecha;
    Text<512> logo("");
    Digits<11> id;
    id = 5;
    // Filled before each case, so a blank field afterwards shows that the failed call cleared it
    // and did not merely leave it alone.
    kwd = "previo";
    Text<200> conexion(connectionText());
    try {
      obj->invoke("IMPVENFAC", {conexion, empresa, mod, tipo, numero, fecha, logo, id, kwd});
      ADD_FAILURE() << "no failure";
    } catch (const objects::ObjectError& e) {
      EXPECT_NE(std::string(e.what()).find(k.motivo), std::string::npos) << e.what();
    }
    EXPECT_TRUE(kwd.isBlank());
    EXPECT_EQ(archivos(), 0u);
  }
  // The typed call reports the database's own error.
  auto& clase = dynamic_cast<CLSIMPDOC&>(*obj);
  Digits<9> empresa;
  empresa = 1;
  Digits<8> fecha;
  fecha = "20300115";
  Digits<11> id;
  // The same missing year as in the cases above, but called directly: the error arrives as
  // DbError, whereas the call by name turns it into an ObjectError that carries the text.
  EXPECT_THROW(clase.IMPVENFAC(Text<200>(connectionText()), empresa, Text<5>(""), Text<5>("FV"),
                               Text<18>(""), fecha, Text<512>(""), id, kwd),
               data::DbError);
}

}  // namespace
}  // namespace teskal::printkit::testing
