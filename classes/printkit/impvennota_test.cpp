// A credit or debit note prints through the invoice method: the same data
// file, with the note's voucher type (no numbering resolution) and a cab_odc
// that holds the corrected invoice's internal id. Its totals come from its
// voucher as the return's save posts it (origin 'dvc', a credit note's sides
// reversed). The note's own layout shows the corrected invoice in place of
// the resolution and the purchase order, named as the note's electronic
// document names it (its type's numbering prefix and its number), and its
// amounts grouped in thousands as the invoice's are.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "classes/printkit/impven_test_support.h"
#include "platform/report/layout.h"
#include "platform/report/shipped_templates.h"

namespace teskal::printkit::testing {
namespace {

using records::Digits;
using records::Text;

const std::string kCufeFactura(96, 'f');
const std::string kCudeNota(96, 'd');

class ImpVenNota : public ImpVenTest {
 protected:
  static void SetUpTestSuite() {
    ImpVenTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_not, com_fac_tiponot, "
        "com_plantillaf) VALUES (1, 'NC', 'NOTA CREDITO', 1, 'C', 'COMFACNOTA.KWX'), "
        "(1, 'ND', 'NOTA DEBITO', 1, 'D', 'COMFACNOTA.KWX')");
    // 30: the invoice with its customer's purchase order; 31 and 32 the
    // notes on it, as the return's save writes them (cab_odc the invoice's
    // id, the control document the invoice, the reason in cab_banco_recaudo).
    c.execute(
        "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, "
        "cab_suc, cab_odc, cab_ctrl_doc, cab_ctrl_num, cab_banco_recaudo, cab_forma_pago) VALUES "
        "(30, 1, 'FV', '4821', '2024-03-04', 830125447, '01', 'OC-55', '', '', '', '0'), "
        "(31, 1, 'NC', '7', '2024-03-20', 830125447, '01', '30', 'FV', '4821', "
        "'1 - Devolución parcial o total de los bienes', '0'), "
        "(32, 1, 'ND', '3', '2024-03-21', 830125447, '01', '30', 'FV', '4821', "
        "'3 - Cambio del valor', '0')");
    c.execute(
        "INSERT INTO movinv_det_2024 (det_id, cab_id, det_cod, det_bod, det_cantidad, det_poriva) "
        "VALUES (301, 30, 'P100', 1, 2, 19), (311, 31, 'P100', 1, -1, 19), "
        "(321, 32, 'P100', 1, 1, 19)");
    c.execute(
        "INSERT INTO movinv_ven_2024 (cab_id, det_id, ven_valuni, ven_total, ven_baseimp) VALUES "
        "(30, 301, 1000, 2380, 2000), (31, 311, 1000, 1190, 1000), (32, 321, 200, 238, 200)");
    c.execute(
        "INSERT INTO movctb_cab_2024 (id, empresa, mov_tipo, mov_num, mov_fec, mov_origen, "
        "mov_origen_id) VALUES (60, 1, 'FV', '4821', '2024-03-04', 'ven', 30), "
        "(61, 1, 'NC', '7', '2024-03-20', 'dvc', 31), (62, 1, 'ND', '3', '2024-03-21', 'dvc', 32)");
    c.execute(
        "INSERT INTO movctb_det_2024 (mov_id, lmov_tiplin, lmov_cta, lmov_debito, lmov_credito) "
        "VALUES (60, 'ST', '413501', 0, 2000), (60, 'IV', '240801', 0, 380), "
        "(60, 'CXC', '130505', 2380, 0), (61, 'ST', '417501', 1000, 0), "
        "(61, 'IV', '240801', 190, 0), (61, 'CXC', '130505', 0, 1190), "
        "(62, 'ST', '413501', 0, 200), (62, 'IV', '240801', 0, 38), "
        "(62, 'CXC', '130505', 238, 0)");
    c.execute(
        "INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_xml_nom, fe_cufe, img_nom) "
        "VALUES (1, 2024, 30, 'fv09014587320002400004821', ?, 'fv4821.png'), "
        "(1, 2024, 31, 'nc09014587320002400000007', ?, 'nc7.png'), "
        "(1, 2024, 32, 'nd09014587320002400000003', ?, 'nd3.png')",
        {kCufeFactura, kCudeNota, kCudeNota});
  }

  struct Impreso {
    std::vector<std::string> registros;
    std::vector<std::string> textos;  // every text the layout draws on the first page
  };

  Impreso imprimir(std::uint64_t cabId, const char* modo, const char* tipoDoc) {
    CONEXION_ADO_T conexion;
    conexion.texto = connectionText();
    Digits<9> empresa;
    empresa = 1;
    Text<5> mod(modo), tipo(tipoDoc);
    Text<18> numero("");
    Digits<8> fecha;
    fecha = "20240320";
    Text<512> logo("");
    Digits<11> id;
    id = cabId;
    Text<256> kwd;
    obj->invoke("IMPVENFAC", {conexion.texto, empresa, mod, tipo, numero, fecha, logo, id, kwd});
    const fs::path ruta = kwd.trimmed();
    Impreso out{registros(ruta), {}};

    // Laid out with the templates the program ships.
    os::testing::TempDir reportes;
    for (const report::ShippedTemplate& s : report::shippedTemplates())
      std::ofstream(reportes.path() / std::string(s.name), std::ios::binary) << s.text;
    std::string error;
    auto r = report::Report::open(ruta, error, {reportes.path()});
    EXPECT_TRUE(r) << error;
    if (!r) return out;
    EXPECT_EQ(r->templateSource(), report::Report::TemplateSource::File);
    EXPECT_TRUE(r->warnings().empty()) << r->warnings().front();
    EXPECT_TRUE(r->indexTo(10));
    const report::Page pagina = *r->page(0);
    for (const auto& t : pagina.texts) out.textos.push_back(t.text);
    return out;
  }
};

// A record's fields, split at "|".
std::vector<std::string> partes(const std::string& registro) {
  std::vector<std::string> out(1);
  for (char ch : registro)
    if (ch == '|')
      out.emplace_back();
    else
      out.back() += ch;
  return out;
}

std::string unidos(const std::vector<std::string>& textos) {
  std::string out;
  for (const std::string& t : textos) out += "«" + t + "» ";
  return out;
}

bool algunoEmpieza(const std::vector<std::string>& textos, const std::string& inicio) {
  return std::any_of(textos.begin(), textos.end(),
                     [&](const std::string& t) { return t.rfind(inicio, 0) == 0; });
}

// The data file keeps what the invoice method writes for any sales document;
// only the layout the note's type names differs.
TEST_F(ImpVenNota, TheInvoiceKeepsItsResolutionAndOrderTheNotesShowTheCorrectedInvoice) {
  struct Caso {
    std::uint64_t id;
    const char* modo;
    const char* tipo;
    std::string plantilla, comproba, odc;
    std::vector<std::string> vistos, ausentes;
    // The TOTAL record: subtotal, VAT and total; words; corrected invoice (its
    // control document); its CUFE.
    std::string totales, letras, corregida, cufe;
  };
  const std::string corrige = "Factura que se corrige: FV 4821";
  const std::string cufeRef = "CUFE de la factura que se corrige: " + kCufeFactura;
  const std::vector<Caso> casos = {
      {30,
       "ven  ",
       "FV",
       "COMFAC.KWX",
       "COMPROBA|FV|FACTURA ELECTRONICA DE VENTA|4821|2024/03/04||Activo|2024|03|04|MARZO|"
       "18764000001234|2024/01/31|0000000001|0000005000|||2025/01/31|SETP|",
       "OC-55",
       {"Resolución DIAN No. 18764000001234", "del 2024/01/31, vigente hasta 2025/01/31",
        "Numeración SETP1 al SETP5000", "Orden de compra:", "OC-55", "TOTAL A PAGAR",
        "Representación gráfica de la factura electrónica de venta."},
       {corrige, "CUDE:"},
       "2000.00 380.00 2380.00",
       "DOS MIL TRESCIENTOS OCHENTA PESOS",
       " ",
       ""},
      {31,
       "dvc  ",
       "NC",
       "COMFACNOTA.KWX",
       "COMPROBA|NC|NOTA CREDITO|7|2024/03/20||Activo|2024|03|20|MARZO||0000/00/00|0000000000|"
       "0000000000|||0000/00/00||",
       "30",
       {"NOTA CREDITO", corrige, cufeRef, "Motivo: 1 - Devolución parcial o total de los bienes",
        "TOTAL NOTA", "CUDE:", "Representación gráfica de la nota electrónica.", "1,000.00",
        "190.00", "$ 1,190.00", "UN MIL CIENTO NOVENTA PESOS M/Cte."},
       {"Orden de compra:", "30", "TOTAL A PAGAR", "$ 0.00", "1000.00", "$ 1190.00"},
       "1000.00 190.00 1190.00",
       "UN MIL CIENTO NOVENTA PESOS",
       "FV 4821",
       kCufeFactura},
      {32,
       "dvc  ",
       "ND",
       "COMFACNOTA.KWX",
       "COMPROBA|ND|NOTA DEBITO|3|2024/03/21||Activo|2024|03|21|MARZO||0000/00/00|0000000000|"
       "0000000000|||0000/00/00||",
       "30",
       {"NOTA DEBITO", corrige, cufeRef, "Motivo: 3 - Cambio del valor", "TOTAL NOTA", "$ 238.00",
        "DOSCIENTOS TREINTA Y OCHO PESOS M/Cte."},
       {"Orden de compra:", "30"},
       "200.00 38.00 238.00",
       "DOSCIENTOS TREINTA Y OCHO PESOS",
       "FV 4821",
       kCufeFactura},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    const Impreso p = imprimir(c.id, c.modo, c.tipo);
    ASSERT_FALSE(p.registros.empty());
    EXPECT_EQ(p.registros[0], "TEMPLATE=REPORTES\\" + c.plantilla);
    const auto comproba = de(p.registros, "COMPROBA");
    ASSERT_EQ(comproba.size(), 1u);
    EXPECT_EQ(comproba[0].rfind(c.comproba, 0), 0u) << comproba[0];
    const auto cliente = de(p.registros, "CLIENTE");
    ASSERT_EQ(cliente.size(), 1u);
    EXPECT_NE(cliente[0].find("||" + c.odc + "|"), std::string::npos) << cliente[0];
    const auto total = de(p.registros, "TOTAL");
    ASSERT_EQ(total.size(), 1u);
    // Its voucher's figures (a credit note's posted the other way round,
    // printed without sign), the amount in words, the corrected invoice and
    // its CUFE, in the record's 37 fields.
    const auto campos = partes(total[0]);
    ASSERT_EQ(campos.size(), 38u) << total[0];
    EXPECT_EQ(campos[1] + " " + campos[2] + " " + campos[6], c.totales) << total[0];
    EXPECT_EQ(campos[7].rfind(c.letras, 0), 0u) << campos[7];
    EXPECT_EQ(campos[14] + " " + campos[15], c.corregida) << total[0];
    EXPECT_EQ(campos[35], c.cufe) << total[0];

    for (const std::string& v : c.vistos)
      EXPECT_NE(std::find(p.textos.begin(), p.textos.end(), v), p.textos.end()) << v << "\n"
                                                                                << unidos(p.textos);
    for (const std::string& a : c.ausentes)
      EXPECT_EQ(std::find(p.textos.begin(), p.textos.end(), a), p.textos.end()) << a;
    // The line count as a number, not the ten digits of its record.
    EXPECT_NE(std::find(p.textos.begin(), p.textos.end(), "Líneas: 1"), p.textos.end())
        << unidos(p.textos);
    if (c.plantilla == "COMFACNOTA.KWX") {
      // Nothing of a numbering resolution is drawn for a type that has none.
      EXPECT_FALSE(algunoEmpieza(p.textos, "Resolución")) << c.tipo;
      EXPECT_FALSE(algunoEmpieza(p.textos, "Numeración")) << c.tipo;
      EXPECT_FALSE(algunoEmpieza(p.textos, "del 0000/00/00")) << c.tipo;
    }
  }
}

// A note without an invoice ("SINFAC", cab_odc 0) gets no invoice's CUFE,
// and it still draws no resolution or purchase order.
TEST_F(ImpVenNota, ANoteWithoutInvoiceGetsNoInvoicesCufe) {
  data::Connection c(connectionText());
  c.execute(
      "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, "
      "cab_suc, cab_odc, cab_ctrl_doc, cab_ctrl_num, cab_banco_recaudo, cab_forma_pago) VALUES "
      "(33, 1, 'NC', '8', '2024-03-22', 830125447, '01', '0', '', 'SINFAC', '', '0')");
  c.execute(
      "INSERT INTO movinv_det_2024 (det_id, cab_id, det_cod, det_bod, det_cantidad, det_poriva) "
      "VALUES (331, 33, 'P100', 1, -1, 0)");
  c.execute(
      "INSERT INTO movinv_ven_2024 (cab_id, det_id, ven_valuni, ven_total, ven_baseimp) VALUES "
      "(33, 331, 500, 500, 500)");
  c.execute(
      "INSERT INTO movctb_cab_2024 (id, empresa, mov_tipo, mov_num, mov_fec, mov_origen, "
      "mov_origen_id) VALUES (63, 1, 'NC', '8', '2024-03-22', 'dvc', 33)");
  c.execute(
      "INSERT INTO movctb_det_2024 (mov_id, lmov_tiplin, lmov_cta, lmov_debito, lmov_credito) "
      "VALUES (63, 'ST', '417501', 500, 0), (63, 'CXC', '130505', 0, 500)");
  const Impreso p = imprimir(33, "dvc  ", "NC");
  ASSERT_TRUE(algunoEmpieza(p.textos, "NOTA CREDITO")) << unidos(p.textos);
  const auto total = de(p.registros, "TOTAL");
  ASSERT_EQ(total.size(), 1u);
  const auto campos = partes(total[0]);
  ASSERT_EQ(campos.size(), 38u);
  EXPECT_EQ(campos[1] + " " + campos[2] + " " + campos[6] + " " + campos[35], "500.00 0.00 500.00 ")
      << total[0];
  EXPECT_NE(std::find(p.textos.begin(), p.textos.end(), "$ 500.00"), p.textos.end())
      << unidos(p.textos);
  for (const std::string& t : p.textos) EXPECT_EQ(t.find(kCufeFactura), std::string::npos) << t;
  for (const char* ausente : {"Orden de compra", "Resolución", "Numeración"})
    EXPECT_FALSE(algunoEmpieza(p.textos, ausente)) << ausente;
  // Its control document is the one the note stored, with no invoice type.
  EXPECT_TRUE(std::any_of(p.textos.begin(), p.textos.end(), [](const std::string& t) {
    return t.rfind("Factura que se corrige:", 0) == 0 && t.ends_with(" SINFAC");
  })) << unidos(p.textos);
}

}  // namespace
}  // namespace teskal::printkit::testing
