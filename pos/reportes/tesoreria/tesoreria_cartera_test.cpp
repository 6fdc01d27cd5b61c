// The portfolio reports at the cut-off of tesoreria_fixture.h: the ageing of
// receivables and payables at each bucket's boundary in its three forms, the
// balances with their documents' branch, centre, project, zone and seller;
// the link kind by its id, the account range, ten third parties, the order
// by name, a third party closing at the last row and a zero balance left out.
#include <string>
#include <tuple>
#include <vector>

#include "common/session/session_records.h"
#include "pos/reportes/tesoreria/tesoreria_fixture.h"
#include "reporting/entradas_lista.h"

namespace teskal::pos::reportes::testing {
namespace {

// The fields of a record between its "¬"s, the section name first.
std::vector<std::string> camposCartera(const std::string& r) {
  std::vector<std::string> c;
  std::size_t i = std::string("¬").size();
  for (std::size_t j; (j = r.find("¬", i)) != std::string::npos; i = j + std::string("¬").size())
    c.push_back(r.substr(i, j - i));
  return c;
}
std::string recortado(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

class CarteraPosReporteTest : public TesoreriaPosTest {
 protected:
  void SetUp() override {
    TesoreriaPosTest::SetUp();
    cartera();
  }
  // The title at the cut-off, the boxes as given (exportable, detailed):
  // marked under an ageing title, which opens both; a balance title keeps
  // them closed with what they hold.
  void corte(const char* titulo, bool exporta = false, bool detallado = true) {
    elegir("Cuentas por Cobrar - Edades");
    marcar("ChkExporta", exporta);
    marcar("ChkDetallado", detallado);
    elegir(titulo, {2024, 6, 30}, {2024, 6, 30});
  }
  void tipoTercero(const char* nombre, const char* id) {
    forms::ComboBox& c = form_->combo("CboTipTer");
    forms::headless::chooseIndex(*form_, "CboTipTer",
                                 c.find(reporting::entrada::nombreCodigo(nombre, id)));
    ASSERT_GT(c.listIndex(), 0) << nombre;
  }
  // The document numbers of the detail records (field `numero`).
  std::vector<std::string> documentos(const std::vector<std::string>& l, std::size_t numero) {
    std::vector<std::string> r;
    for (const std::string& x : seccion(l, "¬detalle¬"))
      r.push_back(recortado(camposCartera(x)[numero]));
    return r;
  }
};

TEST_F(CarteraPosReporteTest, ReceivablesAgeingDetailedFallsInEachBucket) {
  corte("Cuentas por Cobrar - Edades");
  const auto l = lineasTes("tescxcedades_pos.kwd");
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\TESCXCEDADES.KWX");
  EXPECT_EQ(l[1], "¬EMPRESA¬DEMO SAS¬2024/06/30¬" + std::string(30, ' ') + "¬");
  struct Caso {
    const char* num;
    const char* dias;
    const char* marca;
    int columna;  // 0 none
  };
  const Caso casos[] = {{"100", "0", "xV", 1},  {"101", "30", "V ", 1},  {"102", "31", "V ", 2},
                        {"103", "60", "V ", 2}, {"104", "61", "V ", 3},  {"105", "90", "V ", 3},
                        {"106", "91", "V ", 4}, {"107", "120", "V ", 4}, {"108", "121", "V ", 5},
                        {"109", "5", "xV", 0},  {"111", "15", "xV", 0}};
  const auto detalles = seccion(l, "¬detalle¬");
  ASSERT_EQ(detalles.size(), std::size(casos));
  for (std::size_t i = 0; i < detalles.size(); ++i) {
    const Caso& c = casos[i];
    SCOPED_TRACE(c.num);
    const auto f = camposCartera(detalles[i]);
    ASSERT_EQ(f.size(), 27u);
    EXPECT_EQ(recortado(f[16]), c.num);
    EXPECT_EQ(recortado(f[19]), c.dias);
    EXPECT_EQ(f[20], c.marca);
    for (int k = 1; k <= 5; ++k)
      EXPECT_EQ(recortado(f[21 + static_cast<std::size_t>(k)]) == "0.00", k != c.columna)
          << "column " << k;
    if (c.columna) {
      EXPECT_EQ(f[21 + static_cast<std::size_t>(c.columna)], f[21]);
    }
  }
  // Headings and totals name the third party they close; the last one's
  // total comes before the portfolio's; FV 110, paid in full, never comes.
  EXPECT_EQ(seccion(l, "¬cliente¬").size(), 3u);
  const auto totales = seccion(l, "¬totcliente¬");
  ASSERT_EQ(totales.size(), 3u);
  const auto t1 = camposCartera(totales[0]);
  EXPECT_EQ(recortado(t1[1]), "1,504.00");
  EXPECT_EQ(recortado(t1[2]), "230.00");
  EXPECT_EQ(recortado(t1[6]), "221.00");
  EXPECT_EQ(recortado(camposCartera(totales[1])[2]), "0.00") << "not due: no age column";
  EXPECT_EQ(l[l.size() - 2], totales[2]);
  EXPECT_EQ(recortado(camposCartera(l.back())[1]), "1,887.33");
}

TEST_F(CarteraPosReporteTest, TheSummaryAndTheExportableForms) {
  corte("Cuentas por Cobrar - Edades", 0, 0);
  auto l = lineasTes("tescxcedadesr_pos.kwd");
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\TESCXCEDADESR.KWX");
  const auto t = camposCartera(l[2]);
  EXPECT_EQ(t[0], "totcliente");
  EXPECT_EQ(recortado(t[1]), "10,000,000,000,001");
  EXPECT_EQ(recortado(t[2]), "CLIENTE 1");
  EXPECT_EQ(recortado(camposCartera(l[4])[2]), "CLIENTE 3");
  EXPECT_EQ(l[5].rfind("¬totcartera¬", 0), 0u);
  // Exportable whatever the detail box says: the document lines only.
  for (int detallado : {0, 1}) {
    corte("Cuentas por Cobrar - Edades", 1, detallado);
    l = lineasTes(detallado ? "tescxcedadese_pos.kwd" : nullptr);
    ASSERT_EQ(l.size(), 13u);
    EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\TESCXCEDADESE.KWX");
    EXPECT_EQ(seccion(l, "¬detalle¬").size(), 11u);
  }
}

TEST_F(CarteraPosReporteTest, PayablesAgeingPartlyPaidAnAdvanceAndAPaymentAfterTheCutOff) {
  for (auto [exporta, detallado, plantilla, dorado] :
       {std::tuple{0, 1, "TESCXPEDADES", "tescxpedades_pos.kwd"},
        {0, 0, "TESCXPEDADESR", "tescxpedadesr_pos.kwd"},
        {1, 1, "TESCXPEDADESE", "tescxpedadese_pos.kwd"}}) {
    corte("Cuentas por Pagar - Edades", exporta, detallado);
    const auto l = lineasTes(dorado);
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l[0], std::string("TEMPLATE=REPORTES\\") + plantilla + ".KWX");
  }
  corte("Cuentas por Pagar - Edades");
  const auto l = lineasTes();
  const auto d = seccion(l, "¬detalle¬");
  ASSERT_EQ(d.size(), 3u);
  // CP 200: 1,000 less the 400 paid before the cut-off, 15 days, bucket 1.
  auto f = camposCartera(d[0]);
  EXPECT_EQ(recortado(f[16]), "200");
  EXPECT_EQ(recortado(f[21]), "600.00");
  EXPECT_EQ(f[18], "2024/06/15");
  EXPECT_EQ(recortado(f[22]), "600.00");
  EXPECT_EQ(recortado(camposCartera(d[1])[24]), "90.00") << "CP 202, 65 days";
  // The advance: negative, no due date of its own.
  f = camposCartera(d[2]);
  EXPECT_EQ(recortado(f[21]), "-250.00");
  EXPECT_EQ(f[18], "0001/01/01");
  EXPECT_EQ(recortado(f[22]), "-250.00");
  EXPECT_EQ(recortado(camposCartera(l.back())[1]), "440.00");
}

TEST_F(CarteraPosReporteTest, TheFiltersOfTheAgeingReports) {
  std::string diez;
  for (int n = 4; n <= 11; ++n) diez += nitPrueba(n) + ",";
  diez += nitPrueba(1) + "," + nitPrueba(2) + "," + nitPrueba(3);  // the third eleventh
  struct Caso {
    const char* nombre;
    const char* tipo;  // of CboTipTer, by name and id
    const char* id;
    std::string terceros, ini, fin;
    std::vector<std::string> docs;
  };
  const std::vector<std::string> uno = {"100", "101", "102", "103", "104",
                                        "105", "106", "107", "108"};
  auto con = [](std::vector<std::string> v, std::initializer_list<const char*> mas) {
    for (const char* m : mas) v.push_back(m);
    return v;
  };
  const Caso casos[] = {
      {"every kind", nullptr, nullptr, "", "1", "99999999999999999999", con(uno, {"109", "111"})},
      {"the kind 901 by its id", "Cliente Mayorista", "901", "", "1", "99999999999999999999",
       con(uno, {"109"})},
      {"the kind 902", "Proveedor Local", "902", "", "1", "99999999999999999999", uno},
      {"one third party", nullptr, nullptr, nitPrueba(3), "1", "99999999999999999999", {"111"}},
      {"ten ids, the eleventh left out", nullptr, nullptr, diez, "1", "99999999999999999999",
       con(uno, {"109"})},
      {"one account", nullptr, nullptr, "", "130510", "130510", {"109"}},
      {"accounts as texts", nullptr, nullptr, "", "1", "13", {}},
      {"the first bound alone", nullptr, nullptr, "", "1", "130505", con(uno, {"111"})},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    corte("Cuentas por Cobrar - Edades", 1);
    if (c.tipo) tipoTercero(c.tipo, c.id);
    forms::headless::type(*form_, "TxtTer", c.terceros);
    forms::headless::type(*form_, "TxtCtaIni", c.ini);
    forms::headless::type(*form_, "TxtCtaFin", c.fin);
    if (c.docs.empty()) {
      // No document: nothing written, nothing said.
      h.messages.clear();
      generar();
      EXPECT_TRUE(h.messages.empty());
      continue;
    }
    const auto l = lineasTes();
    EXPECT_EQ(documentos(l, 16), c.docs);
    if (c.tipo) {
      EXPECT_NE(l[1].find(c.tipo), std::string::npos) << l[1];
    }
  }
}

TEST_F(CarteraPosReporteTest, OrderedByNameAndTheDaysFromTheIssueDateForTheKindThatAsks) {
  root().execute("UPDATE mae_terceros SET TER_NOMBRE = 'ALMACEN TRES' WHERE TER_NIT = ?",
                 {data::Value::decimal(nitPrueba(3).c_str())});
  corte("Cuentas por Cobrar - Edades", 0, 0);
  forms::headless::click(*form_, "OptNombre");
  auto l = lineasTes();
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(recortado(camposCartera(l[2])[2]), "ALMACEN TRES");
  // For Tavrelline FV 111 counts from its issue, 15 days ago.
  linkageEmpresa().tipo = "Tavrelline";
  corte("Cuentas por Cobrar - Edades", 1);
  forms::headless::type(*form_, "TxtTer", nitPrueba(3));
  l = lineasTes();
  ASSERT_EQ(l.size(), 3u);
  const auto f = camposCartera(l[2]);
  EXPECT_EQ(recortado(f[19]), "15");
  EXPECT_EQ(f[20], "V ");
  EXPECT_EQ(recortado(f[22]), "333.33");
  // A document stored without its issue date shows none: the voucher's date
  // does not stand in for it.
  EXPECT_EQ(recortado(f[17]), antesDelCorte(15).substr(0, 4) + "/" +
                                  antesDelCorte(15).substr(5, 2) + "/" +
                                  antesDelCorte(15).substr(8, 2));
  root().execute("UPDATE movctb_doc_" + anioCtb_ +
                 " SET ldoc_fecemi = NULL WHERE ldoc_num = '111'");
  linkageEmpresa().tipo = "";
  corte("Cuentas por Cobrar - Edades", 1);
  forms::headless::type(*form_, "TxtTer", nitPrueba(3));
  l = lineasTes();
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(recortado(camposCartera(l[2])[17]), "");
}

TEST_F(CarteraPosReporteTest, ReceivableBalancesWithTheSalesDocumentsFilters) {
  corte("Saldo de Cuentas por Cobrar");
  auto l = lineasTes("tescxcsaldo_pos.kwd");
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\TESCXCSALDO.KWX");
  EXPECT_EQ(l[1], "¬EMPRESA¬DEMO SAS¬2024/06/30¬ ¬") << "no filter: one blank";
  EXPECT_EQ(seccion(l, "¬detalle¬").size(), 11u);
  const auto ultimo = camposCartera(seccion(l, "¬detalle¬").back());
  ASSERT_EQ(ultimo.size(), 22u);
  EXPECT_EQ(recortado(ultimo[5]), "S01");
  EXPECT_EQ(recortado(ultimo[6]), "Principal");
  EXPECT_EQ(recortado(ultimo[8]), "Ventas");
  EXPECT_EQ(recortado(ultimo[10]), "Expansión");
  EXPECT_EQ(recortado(ultimo[12]), "Sur");
  EXPECT_EQ(ultimo[13], "0010000000000012");
  EXPECT_EQ(ultimo[14], "VENDEDORA UNO D");
  EXPECT_EQ(recortado(ultimo[21]), "333.33");
  // The last third party's total before the portfolio's.
  EXPECT_EQ(l[l.size() - 2].rfind("¬totcliente¬", 0), 0u);
  EXPECT_EQ(recortado(camposCartera(l.back())[1]), "1,887.33");

  struct Caso {
    const char* lista;
    std::string entrada;
    const char* rotulo;
  };
  const Caso casos[] = {
      {"CboSuc", reporting::entrada::codigoNombre("S01", "Principal"), "Sucursal : - Principal"},
      {"CboCen", reporting::entrada::codigoNombre("C1", "Ventas"), "Centro de C : - Ventas"},
      {"CboProy", reporting::entrada::codigoNombre("P1", "Expansión"), "Proyecto : - Expansión"},
      {"CboZon", reporting::entrada::codigoNombre("Z2", "Sur"), "Zona : - Sur"},
      {"CboVen", reporting::entrada::vendedor("VENDEDORA UNO DEL SUR", 10000000000012),
       "Vendedor : VENDEDORA UNO DEL SUR"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lista);
    corte("Saldo de Cuentas por Cobrar");
    forms::ComboBox& lista = form_->combo(c.lista);
    forms::headless::chooseIndex(*form_, c.lista, lista.find(c.entrada));
    ASSERT_GT(lista.listIndex(), 0);
    l = lineasTes();
    EXPECT_EQ(documentos(l, 16), (std::vector<std::string>{"111"}));
    EXPECT_NE(l[1].find(c.rotulo), std::string::npos) << l[1];
  }
  // The kind by its name, and its label.
  corte("Saldo de Cuentas por Cobrar");
  tipoTercero("Proveedor Local", "902");
  l = lineasTes();
  EXPECT_EQ(seccion(l, "¬detalle¬").size(), 9u);
  EXPECT_NE(l[1].find("Tipo de Terceros : Proveedor Local"), std::string::npos) << l[1];
}

// The ids typed in TxtTer are each compared as typed: one that is no number
// still narrows the list (here to nobody) and leading blanks are kept. A kind
// of third party whose name is blank is chosen for the label but asks for no
// kind in the statement.
TEST_F(CarteraPosReporteTest, ReceivableBalancesTakeEveryIdTypedAndAKindByItsName) {
  struct CasoTer {
    std::string texto;
    std::vector<std::string> docs;  // none: no file, nothing said
  };
  for (const CasoTer& c : {CasoTer{"abc", {}}, CasoTer{" " + nitPrueba(3) + ",abc", {"111"}},
                           CasoTer{" , " + nitPrueba(2), {"109"}}}) {
    SCOPED_TRACE(c.texto);
    corte("Saldo de Cuentas por Cobrar");
    forms::headless::type(*form_, "TxtTer", c.texto);
    if (c.docs.empty()) {
      h.messages.clear();
      generar();
      EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
      EXPECT_FALSE(std::filesystem::exists(impresiones_.carpeta() / "llamada"));
      continue;
    }
    EXPECT_EQ(documentos(lineasTes(), 16), c.docs);
  }

  root().execute("INSERT IGNORE INTO ref_tervinculos (vinc_id, vinc_nombre) VALUES (903, '')");
  root().execute("INSERT INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (?, 903)",
                 {data::Value::decimal(nitPrueba(2).c_str())});
  struct Quitar {
    data::Connection& r;
    ~Quitar() {
      r.execute("DELETE FROM tervinculo WHERE tvinc_vincid = 903");
      r.execute("DELETE FROM ref_tervinculos WHERE vinc_id = 903");
    }
  } quitar{root()};
  corte("Saldo de Cuentas por Cobrar");
  forms::headless::type(*form_, "TxtTer", "");
  tipoTercero("", "903");
  const auto l = lineasTes();
  EXPECT_EQ(seccion(l, "¬detalle¬").size(), 11u);
  EXPECT_NE(l[1].find("¬Tipo de Terceros : " + std::string(30, ' ')), std::string::npos) << l[1];
}

TEST_F(CarteraPosReporteTest, PayableBalancesPerBranchOfTheLineAndOneTemplate) {
  for (auto [exporta, detallado] : {std::pair{0, 1}, {1, 0}, {0, 0}}) {
    corte("Saldo de Cuentas por Pagar", exporta, detallado);
    const auto l = lineasTes(exporta == 0 && detallado == 1 ? "tescxpsaldo_pos.kwd" : nullptr);
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\TESCXPSALDO.KWX");
    EXPECT_EQ(documentos(l, 12), (std::vector<std::string>{"200", "202", "201"}));
    const auto d = seccion(l, "¬detalle¬");
    EXPECT_EQ(recortado(camposCartera(d[1])[5]), "S02");
    EXPECT_EQ(recortado(camposCartera(d[1])[6]), "Norte");
    EXPECT_EQ(recortado(camposCartera(d[2])[17]), "-250.00");
    // One heading and one total per third party.
    EXPECT_EQ(seccion(l, "¬cliente¬").size(), 2u);
    EXPECT_EQ(seccion(l, "¬totcliente¬").size(), 2u);
    EXPECT_EQ(recortado(camposCartera(l.back())[1]), "440.00");
  }
  // A document whose credit line carries no due date: no due date and no
  // days, as the server gives them.
  root().execute("UPDATE movctb_doc_" + anioCtb_ + " SET ldoc_vence = NULL WHERE ldoc_num = '202'");
  corte("Saldo de Cuentas por Pagar");
  const auto d = seccion(lineasTes(nullptr), "¬detalle¬");
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[1].find("0001/01/01"), std::string::npos) << d[1];
}

// The current third party starts at 0: a document of third party 0 that
// opens the listing gets no heading, only its subtotal.
TEST_F(CarteraPosReporteTest, PayableBalancesOfThirdPartyZeroFirstGetNoHeading) {
  documentoCartera("CP", "300", antesDelCorte(5), {"220505", 0, "0", "75.00"}, antesDelCorte(1));
  corte("Saldo de Cuentas por Pagar");
  const auto l = lineasTes(nullptr);
  ASSERT_GT(l.size(), 4u);
  EXPECT_EQ(l[2].rfind("¬detalle¬", 0), 0u) << l[2];
  EXPECT_EQ(l[3].rfind("¬totcliente¬", 0), 0u) << l[3];
  EXPECT_EQ(l[4].rfind("¬cliente¬", 0), 0u) << l[4];
  EXPECT_EQ(seccion(l, "¬cliente¬").size() + 1, seccion(l, "¬totcliente¬").size());
}

}  // namespace
}  // namespace teskal::pos::reportes::testing
