#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "classes/printkit/impven_test_support.h"
#include "platform/data/db_error.h"

namespace teskal::printkit::testing {
namespace {

using records::Digits;
using records::Text;

// Payables and disbursements of 2024. The payable voucher 30 settles a line
// of another third party and owes it in two payable lines written out of
// their print order; 31 is annulled; 32 owes more than a hundred thousand
// million. The disbursement 40 pays from an account without a cheque format
// and then from one with a format, each with its bank row; 41 pays from a
// line without bank row and no format; 42 has no "det" line; 43 pays first
// from the account with a format.
class ImpMovTes : public ImpVenTest {
 protected:
  static void SetUpTestSuite() {
    ImpVenTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute("UPDATE mae_terceros SET TER_REGIMEN = 'C' WHERE TER_NIT = 830125447");
    c.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_plantillaf, com_fac_res, "
        "com_fac_pref, com_fac_fec, com_fac_ven, com_fac_ini, com_fac_fin) VALUES "
        "(1, 'CP', 'CUENTA POR PAGAR', 'COMTESCXP.KWX', '18764000005555', 'CP', 20240131, "
        "20250131, 1, 9999), (1, 'CE', 'COMPROBANTE DE EGRESO', 'COMTESCE.KWX', '', '', 0, 0, 0, "
        "0), (1, 'CX', 'EGRESO SIN PLANTILLA', '', '', '', 0, 0, 0, 0)");
    c.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ter, puc_cen, puc_formato) "
        "VALUES (1, 2024, RPAD('513505', 20, '0'), 'ASEO Y VIGILANCIA', 1, 1, ''), "
        "(1, 2024, RPAD('220505', 20, '0'), 'PROVEEDORES NACIONALES', 1, 0, ''), "
        "(1, 2024, RPAD('111010', 20, '0'), 'BANCO AGRARIO', 0, 0, ''), "
        "(1, 2024, RPAD('111005', 20, '0'), 'BANCO DE BOGOTA', 0, 0, 'CHEQUEBOG.KWX')");
    c.execute("INSERT INTO mae_centros (empresa, cod, nombre) VALUES (1, 'C01', 'VENTAS')");
    c.execute(
        "INSERT INTO movctb_cab_2024 (id, empresa, mov_tipo, mov_num, mov_fec, mov_ter_id, "
        "mov_concepto, mov_elaboro, mov_reviso, mov_aprobo, mov_estado, crea_usuario) VALUES "
        "(30, 1, 'CP', '88', '2024-06-01', 830125447, 'Aseo de junio', 'ANA', 'LUIS', 'EVA', "
        "'Activo', 'ana'), (31, 1, 'CP', '89', '2024-06-02', 830125447, '', '', '', '', "
        "'Anulado', 'ana'), (32, 1, 'CP', '90', '2024-06-02', 830125447, 'Obra', '', '', '', "
        "'Activo', 'ana'), "
        "(40, 1, 'CE', '501', '2024-06-03', 900777888, 'Pago FC 9911', 'ANA', '', '', 'Activo', "
        "'ana'), (41, 1, 'CE', '502', '2024-06-05', 900777888, 'Anticipo', '', '', '', 'Activo', "
        "'ana'), (42, 1, 'CE', '503', '2024-06-06', 900777888, '', '', '', '', 'Activo', 'ana'), "
        "(43, 1, 'CE', '504', '2024-06-07', 900777888, '', '', '', '', 'Activo', 'ana')");
    c.execute(
        "INSERT INTO movctb_det_2024 (mov_id, lmov_id, lmov_orden, lmov_tiplin, lmov_cta, "
        "lmov_ter, lmov_cen, lmov_concepto, lmov_debito, lmov_credito) VALUES "
        "(30, 303, 1, 'det', '513505', 79555111, 'C01', 'Aseo sede', 500000, 0), "
        "(30, 302, 3, 'pag', '220505', 830125447, '', '', 0, 200000), "
        "(30, 301, 2, 'pag', '220505', 830125447, '', '', 0, 300000), "
        "(30, 304, 4, 'ret', '236540', 0, '', '', 0, 5000), "
        "(31, 311, 1, 'det', '513505', 79555111, '', 'Anulada', 800, 0), "
        "(31, 312, 2, 'pag', '220505', 830125447, '', '', 0, 800), "
        "(32, 321, 1, 'pag', '220505', 830125447, '', '', 0, 123456789012.34), "
        "(40, 401, 1, 'det', '220505', 900777888, '', 'Cancela FC 9911', 1000000, 0), "
        "(40, 403, 3, 'pag', '111005', 0, '', '', 0, 600000), "
        "(40, 402, 2, 'pag', '111010', 0, '', '', 0, 400000), "
        "(41, 411, 1, 'det', '513505', 0, '', 'Anticipo aseo', 250, 0), "
        "(41, 412, 2, 'pag', '111010', 0, '', '', 0, 350), "
        "(42, 421, 1, 'pag', '111010', 0, '', '', 100, 0), "
        "(43, 432, 2, 'pag', '111010', 0, '', '', 0, 70), "
        "(43, 431, 1, 'pag', '111005', 0, '', '', 0, 30)");
    c.execute(
        "INSERT INTO movctb_doc_2024 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_vence) VALUES "
        "(30, 301, 'FC', '77', '2024-07-01'), (30, 302, 'FC', '78', '2024-07-15'), "
        "(40, 401, 'FC', '9911', '2024-06-30')");
    c.execute(
        "INSERT INTO movctb_bco_2024 (mov_id, lmov_id, lbco_tipo, lbco_num, lbco_fec, "
        "lbco_beneficiario) VALUES (40, 402, 'CH', '000123', '2024-06-03', 'DISTRIBUCIONES'), "
        "(40, 403, 'CH', '000124', '2024-06-04', 'DISTRIBUCIONES DEL PRINCIPAL')");
  }

  std::vector<std::string> imprimir(const char* metodo, long long voucher, const char* tipo,
                                    const char* entrada = "", const char* fec = "20240601",
                                    const char* numero = "") {
    Text<200> conexion(connectionText());
    Digits<9> emp;
    emp = 1;
    Text<5> tip(tipo);
    Text<18> num(numero);
    Digits<8> fecha;
    fecha = fec;
    LINKAGE_LOGO_EMPRESA_T logo;
    logo.ruta = "/srv/logos/andina.jpg";
    Digits<11> id;
    id = voucher;
    kwd = entrada;
    obj->invoke(metodo, {conexion, emp, tip, num, fecha, logo, id, kwd});
    // Named by the clock: the date and time digits, no counter.
    if (!kwd.isBlank()) {
      EXPECT_TRUE(
          std::regex_match(fs::path(kwd.trimmed()).stem().string(), std::regex("[0-9]{16}")))
          << kwd.trimmed();
    }
    return registros(fs::path(kwd.trimmed()));
  }

  Text<256> kwd;
};

TEST_F(ImpMovTes, PayableWithItsResolutionAndTwoPayableLines) {
  const std::vector<std::string> r = imprimir("IMPMOVCXP", 30, "CP");
  std::vector<std::string> secciones;
  for (const auto& x : r) secciones.push_back(x.substr(0, x.find('|')));
  EXPECT_EQ(secciones, (std::vector<std::string>{"TEMPLATE=REPORTES\\COMTESCXP.KWX", "LOGO",
                                                 "EMPRESA", "COMPROBA", "CLIENTE", "DETALLE1",
                                                 "FINAL", "USUARIO", "FINRESOL", "PIEDEPAG"}));
  EXPECT_EQ(r[1], "LOGO|/srv/logos/andina.jpg");
  EXPECT_EQ(r[3], "COMPROBA|CP|CUENTA POR PAGAR|88|2024/06/01|");
  // The payable lines' credits less debits; the account, document and due
  // date of the last one in line order; then the payee's address and regime.
  EXPECT_EQ(r[4].rfind("CLIENTE|830,125,447|SUPERMERCADOS LA COLINA|500,000.00|Aseo de junio|"
                       "QUINIENTOS MIL PESOS",
                       0),
            0u)
      << r[4];
  EXPECT_NE(r[4].find("|220505|PROVEEDORES NACIONALES|FC|78|2024/07/15|CRA 15 No. 93-60|"
                      "6016221100||C"),
            std::string::npos)
      << r[4];
  EXPECT_EQ(r[5],
            "DETALLE1|513505|ASEO Y VIGILANCIA|79,555,111|ANDRES VELEZ|||C01|VENTAS|||"
            "Aseo sede|||500,000.00");
  // The signatures carry the settled line's third party, not the payee.
  EXPECT_EQ(r[6].rfind("FINAL|ANA|LUIS|EVA|79,555,111|ANDRES VELEZ|QUINIENTOS", 0), 0u) << r[6];
  EXPECT_NE(r[6].find("|220505|PROVEEDORES NACIONALES|FC|78|2024/07/15"), std::string::npos);
  EXPECT_EQ(r[7].rfind("USUARIO|ana|", 0), 0u);
  EXPECT_EQ(r[7].substr(r[7].size() - 13), "|ANA|LUIS|EVA");
  EXPECT_EQ(r[8], "FINRESOL|CP|18764000005555|2024/01/31|2025/01/31|0000000001|0000009999");
}

// The amounts of each voucher kind, as the records print them.
TEST_F(ImpMovTes, AmountsOfAnnulledHugeAndNegativeVouchers) {
  struct Caso {
    const char* metodo;
    long long voucher;
    const char* tipo;
    const char* cliente;  // the start of "|CLIENTE|"
    const char* detalle;  // the last field of the first "|DETALLE1|", or blank
  };
  for (const Caso& c : {
           Caso{"IMPMOVCXP", 31, "CP", "CLIENTE|830,125,447|SUPERMERCADOS LA COLINA|0.00|", "0.00"},
           // Wider than the picture: its lowest eleven integer digits, the
           // words of all twelve.
           Caso{"IMPMOVCXP", 32, "CP",
                "CLIENTE|830,125,447|SUPERMERCADOS LA COLINA|23,456,789,012.34|Obra|CIENTO "
                "VEINTITRES MIL",
                ""},
           // Paying lines that debit: a negative amount paid.
           Caso{"IMPMOVCDE", 42, "CE",
                "CLIENTE|900,777,888|DISTRIBUCIONES DEL PRINCIPAL||2024/06/06|2024|06|06|-100.00|",
                ""},
       }) {
    SCOPED_TRACE(c.voucher);
    const std::vector<std::string> r = imprimir(c.metodo, c.voucher, c.tipo);
    ASSERT_EQ(de(r, "CLIENTE").size(), 1u);
    EXPECT_EQ(de(r, "CLIENTE")[0].rfind(c.cliente, 0), 0u) << de(r, "CLIENTE")[0];
    const auto det = de(r, "DETALLE1");
    EXPECT_EQ(det.empty() ? "" : det[0].substr(det[0].rfind('|') + 1), c.detalle);
  }
  const std::vector<std::string> anulado = imprimir("IMPMOVCXP", 31, "CP");
  EXPECT_EQ(de(anulado, "COMPROBA")[0], "COMPROBA|CP|CUENTA POR PAGAR|89|2024/06/02|Anulado");
}

TEST_F(ImpMovTes, DisbursementWithTwoBankLines) {
  const std::vector<std::string> r = imprimir("IMPMOVCDE", 40, "CE");
  std::vector<std::string> secciones;
  for (const auto& x : r) secciones.push_back(x.substr(0, x.find('|')));
  EXPECT_EQ(secciones, (std::vector<std::string>{"TEMPLATE=REPORTES\\COMTESCE.KWX", "LOGOEMP",
                                                 "EMPRESA", "COMPROBA", "CLIENTE", "DETALLE1",
                                                 "FINAL", "USUARIO", "PIEDEPAG"}));
  // The amount of both paying lines; the bank data of the last in line order,
  // its date split as year-month-day, then at the day/month/year places.
  EXPECT_EQ(r[4].rfind("CLIENTE|900,777,888|DISTRIBUCIONES DEL PRINCIPAL|"
                       "DISTRIBUCIONES DEL PRINCIPAL|2024/06/04|2024|06|04|1,000,000.00|"
                       "Pago FC 9911|UN MILLON DE PESOS",
                       0),
            0u)
      << r[4];
  EXPECT_EQ(r[4].substr(r[4].find("|111005|")), "|111005|BANCO DE BOGOTA|000124|6/04|4/|20");
  EXPECT_EQ(r[5],
            "DETALLE1|220505|PROVEEDORES NACIONALES|900,777,888|DISTRIBUCIONES DEL PRINCIPAL|"
            "||||||Cancela FC 9911|FC|9911|1,000,000.00");
  EXPECT_EQ(r[6],
            "FINAL|ANA|||900,777,888|DISTRIBUCIONES DEL PRINCIPAL|111005|BANCO DE BOGOTA|000124");

  // A paying line without bank row: no cheque number or beneficiary, the
  // voucher's date.
  const std::vector<std::string> sinBanco = imprimir("IMPMOVCDE", 41, "CE");
  EXPECT_EQ(
      de(sinBanco, "CLIENTE")[0].rfind(
          "CLIENTE|900,777,888|DISTRIBUCIONES DEL PRINCIPAL||2024/06/05|2024|06|05|350.00|", 0),
      0u);
  EXPECT_EQ(de(sinBanco, "FINAL")[0].substr(de(sinBanco, "FINAL")[0].find("|111010|")),
            "|111010|BANCO AGRARIO|");
  // The signatures take the last settled line's third party, none here.
  EXPECT_EQ(de(sinBanco, "FINAL")[0].rfind("FINAL||||0||111010|", 0), 0u)
      << de(sinBanco, "FINAL")[0];
  // Without a settled line they carry the payee.
  EXPECT_EQ(de(imprimir("IMPMOVCDE", 42, "CE"), "FINAL")[0].rfind(
                "FINAL||||900,777,888|DISTRIBUCIONES DEL PRINCIPAL|111010|", 0),
            0u);
  // The settled line's account takes no third party: 0, no name.
  EXPECT_EQ(de(sinBanco, "DETALLE1")[0].rfind("DETALLE1|513505|ASEO Y VIGILANCIA|0||", 0), 0u);
}

// "H" and blanks asks for the cheque: the format of the first paying line in
// line order; when that account has none (40: its second paying line's has
// one), the type's template, none added when the type has none.
TEST_F(ImpMovTes, TheChequeFindsItsFormat) {
  // The voucher is found by type, number (blanks removed) and date; its id
  // takes no part.
  struct Caso {
    long long voucher;
    const char* tipo;
    const char* entrada;
    const char* numero;
    const char* fecha;
    const char* plantilla;
  };
  for (const Caso& c : {Caso{43, "CE", "H", "504", "20240607", "CHEQUEBOG.KWX"},
                        Caso{40, "CE", "H", "501", "20240603", "COMTESCE.KWX"},
                        Caso{40, "CE", "H", "504", "20240607", "CHEQUEBOG.KWX"},
                        Caso{40, "CE", "H", " 5 04", "20240607", "CHEQUEBOG.KWX"},
                        Caso{43, "CE", "H", "504", "20240608", "COMTESCE.KWX"},
                        Caso{43, "CE", "H", "", "20240607", "COMTESCE.KWX"},
                        Caso{43, "CE", "", "504", "20240607", "COMTESCE.KWX"},
                        Caso{43, "CE", "HX", "504", "20240607", "COMTESCE.KWX"},
                        Caso{43, "CE", "h", "504", "20240607", "COMTESCE.KWX"},
                        Caso{41, "CE", "H", "502", "20240605", "COMTESCE.KWX"},
                        Caso{41, "CX", "H", "502", "20240605", ""},
                        Caso{999, "CE", "H", "999", "20240601", "COMTESCE.KWX"}}) {
    SCOPED_TRACE(std::to_string(c.voucher) + " " + c.tipo + " '" + c.entrada + "' '" + c.numero +
                 "' " + c.fecha);
    const std::vector<std::string> r =
        imprimir("IMPMOVCDE", c.voucher, c.tipo, c.entrada, c.fecha, c.numero);
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r[0], std::string("TEMPLATE=REPORTES\\") + c.plantilla);
  }
  // The same records either way.
  std::vector<std::string> cheque = imprimir("IMPMOVCDE", 40, "CE", "H");
  std::vector<std::string> voucher = imprimir("IMPMOVCDE", 40, "CE");
  cheque.erase(cheque.begin());
  voucher.erase(voucher.begin());
  EXPECT_EQ(cheque, voucher);
}

TEST_F(ImpMovTes, NotFoundGivesTheShortFileAndAFailureNone) {
  std::vector<std::string> r = imprimir("IMPMOVCXP", 999, "CP");
  std::vector<std::string> secciones;
  for (const auto& x : r) secciones.push_back(x.substr(0, x.find('|')));
  EXPECT_EQ(secciones, (std::vector<std::string>{"TEMPLATE=REPORTES\\COMTESCXP.KWX", "LOGO",
                                                 "EMPRESA", "PIEDEPAG"}));
  // A payable type without a template names none.
  EXPECT_EQ(imprimir("IMPMOVCXP", 30, "CX")[0], "TEMPLATE=REPORTES\\");
  const std::size_t antes = archivos();
  // A year without tables, or a type the company lacks, fails half-way: no
  // file, the path blank, the cheque request gone.
  struct Caso {
    const char* metodo;
    const char* tipo;
    const char* fecha;
  };
  for (const Caso& c : {Caso{"IMPMOVCXP", "CP", "20300601"}, Caso{"IMPMOVCDE", "CE", "20300601"},
                        Caso{"IMPMOVCDE", "ZZ", "20240601"}}) {
    SCOPED_TRACE(std::string(c.metodo) + " " + c.fecha);
    EXPECT_THROW(imprimir(c.metodo, 40, c.tipo, "H", c.fecha), data::DbError);
    EXPECT_TRUE(kwd.isBlank());
    EXPECT_EQ(archivos(), antes);
  }
}

}  // namespace
}  // namespace teskal::printkit::testing
