/*
 * Tests the accounting and treasury prints against a real database, calling them by name through
 * the object registry as the callers do. The fixture loads one company with its accounts and a set
 * of vouchers once for the suite, and each test picks a voucher by changing the argument members
 * before it prints. The path comes back in the shared path member; the tests then read the file
 * through the report reader, or its raw first line where the exact template text matters. Two
 * tests also lay the file out as pages, to prove that the data and the template fit together.
 */
#include "classes/printkit/clsimpdoc.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/objects/object.h"
#include "platform/os/os_test_support.h"
#include "platform/report/data_file.h"
#include "platform/report/layout.h"
#include "platform/report/report_template.h"
#include "tests/support/carpetas_compartidas.h"
#include "tests/support/test_database.h"

namespace teskal::printkit {
namespace {

namespace fs = std::filesystem;
using records::Digits;
using records::Text;

// The records of a data file by section, in file order.
struct Leido {
  std::string plantilla;
  std::vector<report::Record> registros;
  // Gives copies in file order, and an empty vector for a section that is not in the file, so
  // check the count before indexing a doubtful one.
  std::vector<report::Record> de(const std::string& seccion) const {
    std::vector<report::Record> out;
    for (const auto& r : registros)
      if (r.section == seccion) out.push_back(r);
    return out;
  }
};

// The checks here are EXPECT because ASSERT only works in a function returning void; a file that
// cannot be opened gives an empty Leido after the failure is recorded.
Leido leer(const fs::path& ruta) {
  std::string error;
  auto reader = report::DataFileReader::open(ruta, error);
  EXPECT_TRUE(reader) << error;
  Leido l;
  if (!reader) return l;
  l.plantilla = reader->templateName();
  while (auto line = reader->next()) {
    // A line the reader warns about fails the test, so every test that reads through here also
    // checks that the file is well formed.
    EXPECT_TRUE(line->warnings.empty()) << line->warnings.front();
    if (line->kind == report::Line::Kind::Record) l.registros.push_back(line->record);
  }
  return l;
}

class ClsImpDoc : public teskal::testing::DatabaseTest {
 protected:
  // Runs once for the suite, after the base class has its database ready. The tests share these
  // rows and only read them, so a test that changed them would affect the others.
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    data::Connection c(connectionText());
    // Only the tables of 2024 are made here; the failing-query test relies on 2030 having none.
    c.execute("CALL sp_crear_tablas_anio(2024)");
    c.execute(
        "INSERT INTO empresas (cod, nit, dv, rsocial, direccion, telefono, departamento, "
        "municipio) VALUES (1, 901458732, 8, 'COMERCIALIZADORA ANDINA S.A.S.', 'CALLE 72 No. "
        "10-34', '6017458200', '11', '001')");
    // Both template columns name COMCTB, so a receipt printed by either method uses the voucher
    // layout.
    c.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_plantilla, "
        "com_plantillaf) VALUES (1, 'RC', 'RECIBO DE CAJA', 1, 'COMCTB.KWX', 'COMCTB.KWX')");
    // The chart holds each account padded with zeros to 20 digits, while the voucher lines below
    // carry six: line account 110505 has to find 11050500000000000000 to print its name.
    c.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_suc, puc_cen) VALUES "
        "(1, 2024, '11050500000000000000', 'CAJA GENERAL', 0, 0), "
        "(1, 2024, '13050500000000000000', 'CLIENTES NACIONALES', 1, 0), "
        "(1, 2024, '13551500000000000000', 'RETENCIÓN EN LA FUENTE', 0, 1)");
    c.execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (830125447, 'SUPERMERCADOS LA "
        "COLINA')");
    c.execute("INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (1, '01', 'PRINCIPAL')");
    c.execute("INSERT INTO mae_centros (empresa, cod, nombre) VALUES (1, 'C01', 'VENTAS')");
    c.execute(
        "INSERT INTO movctb_cab_2024 (id, empresa, mov_tipo, mov_num, mov_fec, crea_usuario) "
        "VALUES (7, 1, 'RC', '318', '2024-11-20', 'mpena')");
    // The voucher balances: debits 3,918,601.00 + 95,397.50 = 4,013,998.50, the one credit. The
    // capture order (3, 1, 2) differs from the key order (71, 72, 73) so that the test can tell
    // which one the print follows.
    c.execute(
        "INSERT INTO movctb_det_2024 (lmov_id, mov_id, lmov_cta, lmov_ter, lmov_suc, lmov_cen, "
        "lmov_concepto, lmov_debito, lmov_credito, lmov_orden) VALUES "
        "(71, 7, '130505', 830125447, '01', '', 'Cancela FE4821', 0, 4013998.50, 3), "
        "(72, 7, '110505', 830125447, '', '', 'Recaudo FE4821', 3918601.00, 0, 1), "
        "(73, 7, '135515', 830125447, '', 'C01', 'Retención 2.5%', 95397.50, 0, 2)");
    c.execute(
        "INSERT INTO movctb_doc_2024 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num) VALUES "
        "(7, 71, 'FE', '4821')");
    // The base agrees with the withholding line: 2.5% of 3,815,900 is 95,397.50.
    c.execute(
        "INSERT INTO movctb_bas_2024 (mov_id, lmov_id, lbas_base, lbas_por) VALUES "
        "(7, 73, 3815900, 2.5)");
    // An annulled voucher: its lines print without their amounts.
    c.execute(
        "INSERT INTO movctb_cab_2024 (id, empresa, mov_tipo, mov_num, mov_fec, mov_estado) "
        "VALUES (8, 1, 'RC', '319', '2024-11-21', 'Anulado')");
    // The amounts are stored as 500 on purpose: zeros on the page then come from the print and not
    // from the data.
    c.execute(
        "INSERT INTO movctb_det_2024 (mov_id, lmov_cta, lmov_debito, lmov_credito, lmov_concepto) "
        "VALUES (8, '110505', 500, 0, 'Caja'), (8, '130505', 0, 500, 'Cliente')");
    // Cash receipts: what was received is their payment lines alone.
    c.execute(
        "INSERT INTO movctb_cab_2024 (id, empresa, mov_tipo, mov_num, mov_fec, mov_estado, "
        "mov_ter_id, mov_concepto) VALUES "
        "(10, 1, 'RC', '320', '2024-11-22', 'Activo', 830125447, 'PAGO CUOTA 1 CREDITO 123'), "
        "(11, 1, 'RC', '321', '2024-11-22', 'Anulado', 830125447, 'PAGO CUOTA 2 CREDITO 123')");
    // Receipt 10 adds its two "pag" lines, 1,000,000 + 250,000 = 1,250,000. The "ret" line of
    // 5,000 is there to be left out; counting it would give 1,255,000.
    c.execute(
        "INSERT INTO movctb_det_2024 (mov_id, lmov_cta, lmov_ter, lmov_concepto, lmov_debito, "
        "lmov_credito, lmov_tiplin, lmov_orden) VALUES "
        "(10, '130505', 830125447, 'Cuota 1', 0, 1250000, 'det', 1), "
        "(10, '110505', 830125447, 'Efectivo', 1000000, 0, 'pag', 2), "
        "(10, '111005', 830125447, 'Consignación', 250000, 0, 'pag', 3), "
        "(10, '135515', 830125447, 'Ajuste', 5000, 0, 'ret', 4), "
        "(11, '110505', 830125447, 'Efectivo', 500, 0, 'pag', 1)");
    // A voucher out of balance by one cent.
    c.execute(
        "INSERT INTO movctb_cab_2024 (id, empresa, mov_tipo, mov_num, mov_fec, mov_estado) "
        "VALUES (12, 1, 'RC', '322', '2024-11-23', 'Activo')");
    c.execute(
        "INSERT INTO movctb_det_2024 (mov_id, lmov_cta, lmov_debito, lmov_credito, lmov_concepto) "
        "VALUES (12, '110505', 100, 0, 'Caja'), (12, '130505', 0, 99.99, 'Cliente')");
    // A voucher whose negative debit balances it only with its sign.
    c.execute(
        "INSERT INTO movctb_cab_2024 (id, empresa, mov_tipo, mov_num, mov_fec, mov_estado) "
        "VALUES (15, 1, 'RC', '323', '2024-11-23', 'Activo')");
    c.execute(
        "INSERT INTO movctb_det_2024 (mov_id, lmov_cta, lmov_debito, lmov_credito, lmov_concepto) "
        "VALUES (15, '110505', 100, 0, 'Caja'), (15, '110505', -40, 0, 'Reverso'), "
        "(15, '130505', 0, 60, 'Cliente')");
    // A disbursement paid from two accounts, only the second with a cheque
    // format.
    c.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_plantillaf) VALUES "
        "(1, 'CE', 'EGRESO', 'COMTESCE.KWX')");
    // This is the one account with a cheque format; 110505, inserted earlier, has none.
    c.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_formato) VALUES "
        "(1, 2024, '11100500000000000000', 'BANCO DE BOGOTA', 'CHEQUEBOG.KWX')");
    c.execute(
        "INSERT INTO movctb_cab_2024 (id, empresa, mov_tipo, mov_num, mov_fec, mov_estado) "
        "VALUES (13, 1, 'CE', '5', '2024-11-23', 'Activo'), "
        "(14, 1, 'CE', '6', '2024-11-23', 'Activo')");
    // Voucher 13 pays first from 110505 and then from 111005, voucher 14 from 111005 alone, which
    // separates "the first paying line has a format" from "some paying line has one".
    c.execute(
        "INSERT INTO movctb_det_2024 (lmov_id, mov_id, lmov_cta, lmov_debito, lmov_credito, "
        "lmov_tiplin, lmov_orden) VALUES (131, 13, '233505', 300, 0, 'det', 1), "
        "(132, 13, '110505', 0, 100, 'pag', 2), (133, 13, '111005', 0, 200, 'pag', 3), "
        "(141, 14, '233505', 100, 0, 'det', 1), (142, 14, '111005', 0, 100, 'pag', 2)");
    // A voucher of a company that is no longer there.
    c.execute(
        "INSERT INTO movctb_cab_2024 (id, empresa, mov_tipo, mov_num, mov_fec) "
        "VALUES (9, 3, 'RC', '1', '2024-11-21')");
  }
  // Starts each test from voucher 7 with its own temp folder; a test overrides only the arguments
  // it is about.
  void SetUp() override {
    ::setenv("TESKAL_TEMP_ROOT", temp.path().c_str(), 1);
    // The shared temp folders, as choosing a company makes them.
    teskal::testing::carpetasCompartidas();
    // Created through the registry and not with the constructor, so the registration of the class
    // is under test too.
    obj = objects::create("PRINTKIT.CLSIMPDOC");
    ASSERT_TRUE(obj) << objects::lastObjectError();
    conexion.texto = connectionText();
    empresa = 1;
    tipo = "RC";
    numero = "318";
    fecha = "20241120";
    logo.ruta = "/srv/logos/andina.jpg";
    id = 7;
  }
  // The variable belongs to the whole process, so it is removed before the folder it names goes
  // away with the fixture.
  void TearDown() override { ::unsetenv("TESKAL_TEMP_ROOT"); }

  // Goes through the name lookup and the argument unpacking; the eight arguments must keep the
  // order the method was registered with. The path comes back in kwd.
  void imprimir() {
    obj->invoke("IMPMOVCTB", {conexion, empresa, tipo, numero, fecha, logo, id, kwd});
  }

  // Declared before the object, so it is destroyed after it.
  os::testing::TempDir temp;
  std::unique_ptr<objects::Object> obj;
  CONEXION_ADO_T conexion;
  Digits<9> empresa;
  Text<5> tipo;
  Text<18> numero;
  Digits<8> fecha;
  LINKAGE_LOGO_EMPRESA_T logo;
  Digits<11> id;
  // Both input and output: a disbursement reads its cheque request here, and every print leaves
  // its path here.
  Text<256> kwd;
};

// The id is given in lower case and with a version suffix, so this covers both the case-blind
// lookup and the versioned name.
TEST_F(ClsImpDoc, ReachedByItsIdAndItsVersionedId) {
  auto otro = objects::create("printkit.clsimpdoc.1");
  ASSERT_TRUE(otro) << objects::lastObjectError();
  EXPECT_TRUE(dynamic_cast<CLSIMPDOC*>(otro.get()));
  EXPECT_TRUE(otro->hasMethod("IMPMOVCTB"));
}

TEST_F(ClsImpDoc, AStoredVoucherIsWrittenForTheVoucherTemplate) {
  // A session user other than the voucher's creator: the USUARIO record must still say mpena, the
  // name stored in the header.
  linkageUsuario().usuario = "jrojas";
  imprimir();
  const fs::path ruta = kwd.trimmed();
  EXPECT_EQ(ruta.parent_path(), temp.path() / "temp" / "teskalkwx");
  EXPECT_EQ(ruta.extension(), ".KWD");
  // Named by the clock: the date and time digits, no counter.
  EXPECT_TRUE(std::regex_match(ruta.stem().string(), std::regex("[0-9]{16}"))) << ruta;
  ASSERT_TRUE(fs::exists(ruta));

  const Leido l = leer(ruta);
  EXPECT_EQ(report::templateBaseName(l.plantilla), "COMCTB");
  std::vector<std::string> secciones;
  for (const auto& r : l.registros) secciones.push_back(r.section);
  EXPECT_EQ(secciones, (std::vector<std::string>{"LOGOEMP", "EMPRESA", "COMPROBA", "DETALLE1",
                                                 "DETALLE2", "DETALLE1", "DETALLE1", "DETALLE2",
                                                 "TOTAL", "USUARIO", "PIEDEPAG"}));

  EXPECT_EQ(l.de("LOGOEMP")[0].field(1), "/srv/logos/andina.jpg");
  const auto emp = l.de("EMPRESA")[0];
  EXPECT_EQ(emp.field(2), "COMERCIALIZADORA ANDINA S.A.S.");
  EXPECT_EQ(emp.field(3), "901,458,732");
  EXPECT_EQ(emp.field(4), "8");
  EXPECT_EQ(emp.field(6), "6017458200");
  // The fixture stores only department and municipality codes, so the name comes from reference
  // data and only its presence is checked.
  EXPECT_FALSE(emp.field(8).empty()) << "the company's town";
  const auto com = l.de("COMPROBA")[0];
  EXPECT_EQ(com.field(1), "RC");
  EXPECT_EQ(com.field(2), "RECIBO DE CAJA");
  EXPECT_EQ(com.field(3), "318");
  EXPECT_EQ(com.field(4), "2024/11/20");

  // Lines by their key, not by the capture order the fixture reverses, each
  // with its account and third party named.
  const auto det = l.de("DETALLE1");
  // ASSERT, because the indexing below would run past the end of a shorter vector.
  ASSERT_EQ(det.size(), 3u);
  EXPECT_EQ(det[0].field(7), "4,013,998.50");
  EXPECT_EQ(det[0].field(8), "01");
  EXPECT_EQ(det[1].field(1), "110505");
  EXPECT_EQ(det[1].field(2), "CAJA GENERAL");
  EXPECT_EQ(det[1].field(3), "830,125,447");
  EXPECT_EQ(det[1].field(4), "SUPERMERCADOS LA COLINA");
  EXPECT_EQ(det[1].field(5), "Recaudo FE4821");
  EXPECT_EQ(det[1].field(6), "3,918,601.00");
  EXPECT_EQ(det[1].field(7), "0.00");
  EXPECT_EQ(det[2].field(2), "RETENCIÓN EN LA FUENTE");
  EXPECT_EQ(det[2].field(9), "C01");

  const auto extra = l.de("DETALLE2");
  ASSERT_EQ(extra.size(), 2u);
  EXPECT_EQ(extra[0].field(2), "PRINCIPAL");
  EXPECT_EQ(extra[0].field(7), "FE");
  EXPECT_EQ(extra[0].field(8), "4821");
  EXPECT_EQ(extra[1].field(3), "C01");
  EXPECT_EQ(extra[1].field(4), "VENTAS");
  EXPECT_EQ(extra[1].field(9), "3,815,900.00");
  EXPECT_EQ(extra[1].field(10), "2.50");

  const auto total = l.de("TOTAL")[0];
  // The warning field stays blank because both totals are equal.
  EXPECT_EQ(total.field(1), "");
  EXPECT_EQ(total.field(2), "4,013,998.50");
  EXPECT_EQ(total.field(3), "4,013,998.50");
  // Who made it, and the database account that prints it.
  data::Connection c(connectionText());
  // The account depends on where the tests run, so the server itself is asked for the expected
  // values.
  data::Recordset cuenta(c, "SELECT USER() AS u, teskalfsplit(USER(), '@', 1) AS antes");
  EXPECT_EQ(l.de("USUARIO")[0].field(1), "mpena");
  // The record keeps at most 50 characters of the account, so the expected text is cut the same
  // way.
  EXPECT_EQ(l.de("USUARIO")[0].field(2), cuenta["u"].str().substr(0, 50));
  EXPECT_EQ(l.de("PIEDEPAG")[0].field(1), cuenta["antes"].str());

  // The shipped voucher template has a band for every section and lays the
  // voucher out on one page.
  const auto plantilla = report::familyTemplate("COMCTB");
  ASSERT_TRUE(plantilla);
  // A section without a band in the template would have nowhere to print.
  for (const auto& s : secciones) EXPECT_TRUE(plantilla->bandFor(s)) << s;
  // An empty folder as the only place to look, so that no template on disk is picked up and the
  // shipped one must serve; the source check below confirms it.
  os::testing::TempDir vacia;
  std::string error;
  auto r = report::Report::open(ruta, error, {vacia.path()});
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->templateSource(), report::Report::TemplateSource::Family);
  EXPECT_TRUE(r->indexTo(10));
  ASSERT_EQ(r->pageCount(), 1u);
  const report::Page pagina = *r->page(0);
  std::vector<std::string> textos;
  for (const auto& t : pagina.texts) textos.push_back(t.text);
  // Each text must match a whole printed item, so "RC No. 318" also proves that the template joins
  // type and number.
  for (const char* visto : {"COMERCIALIZADORA ANDINA S.A.S.", "RC No. 318", "CAJA GENERAL",
                            "3,918,601.00", "Elaboró: mpena"})
    EXPECT_NE(std::find(textos.begin(), textos.end(), visto), textos.end()) << visto;
  fs::remove(ruta);
}

TEST_F(ClsImpDoc, AnAnnulledVoucherPrintsItsLinesWithoutAmounts) {
  // Only the id changes; the number stays 318 although voucher 8 is number 319, so the id alone
  // decides what is printed.
  id = 8;
  logo.ruta = "";
  imprimir();
  const Leido l = leer(fs::path(kwd.trimmed()));
  // A blank logo still writes its record, with the field empty.
  ASSERT_EQ(l.de("LOGOEMP").size(), 1u);
  EXPECT_EQ(l.de("LOGOEMP")[0].field(1), "");
  // The header's fifth field is not this print's to fill.
  EXPECT_EQ(l.de("COMPROBA")[0].field(5), "");
  const auto det = l.de("DETALLE1");
  ASSERT_EQ(det.size(), 2u);
  for (const auto& d : det) {
    // The stored concept is replaced as well, not only the amounts.
    EXPECT_EQ(d.field(5), "** comprobante anulado **");
    EXPECT_EQ(d.field(6), "0.00");
    EXPECT_EQ(d.field(7), "0.00");
  }
  // Zero totals: no warning.
  EXPECT_EQ(l.de("TOTAL")[0].field(1), "");
  EXPECT_EQ(l.de("TOTAL")[0].field(2), "0.00");
}

// The totals add the amounts as the lines print them, without sign: a
// negative debit that balances the voucher only with its sign leaves it out
// of balance.
TEST_F(ClsImpDoc, AVoucherOutOfBalanceByACentSaysSo) {
  struct Caso {
    int id;
    const char* debito;
    const char* credito;
  };
  // Voucher 12 differs by one cent. Voucher 15 adds 100 + 40 = 140 of debit against 60 of credit,
  // where the signed sum 100 - 40 = 60 would have balanced.
  for (const Caso& c : {Caso{12, "100.00", "99.99"}, Caso{15, "140.00", "60.00"}}) {
    // Names the voucher in a failure message, since both cases run the same lines.
    SCOPED_TRACE(c.id);
    id = c.id;
    imprimir();
    const Leido l = leer(fs::path(kwd.trimmed()));
    const auto total = l.de("TOTAL")[0];
    EXPECT_EQ(total.field(1), "**** Comprobante con diferencia ****");
    EXPECT_EQ(total.field(2), c.debito);
    EXPECT_EQ(total.field(3), c.credito);
  }
}

// A cheque takes the format of the first paying line in line order: 14's
// has one; 13's has none (its second has one), so the voucher type's
// template; the voucher itself always that.
TEST_F(ClsImpDoc, AChequeFindsItsFormatThroughThePayingLines) {
  struct Caso {
    long long voucher;
    const char* entrada;
    const char* plantilla;
  };
  for (const Caso& c :
       {Caso{13, "H", "REPORTES\\COMTESCE.KWX"}, Caso{13, "", "REPORTES\\COMTESCE.KWX"},
        Caso{14, "H", "REPORTES\\CHEQUEBOG.KWX"}, Caso{14, "", "REPORTES\\COMTESCE.KWX"}}) {
    SCOPED_TRACE(c.voucher);
    id = c.voucher;
    tipo = "CE";
    // 13 gives 5 and 14 gives 6, the numbers the fixture stored.
    numero = std::to_string(c.voucher - 8);  // the voucher's number and date
    fecha = "20241123";
    // Set on every pass because the previous print left its path here, and the method reads this
    // argument on entry to see whether a cheque is wanted.
    kwd = c.entrada;
    obj->invoke("IMPMOVCDE", {conexion, empresa, tipo, numero, fecha, logo, id, kwd});
    // Reads the raw first line and not the parsed name, so the folder prefix is compared too.
    std::ifstream in(fs::path(kwd.trimmed()));
    std::string primera;
    std::getline(in, primera);
    // Cuts the padding blanks and the carriage return. On a line with nothing else the search
    // gives npos, and npos + 1 wraps to 0, which leaves an empty text.
    EXPECT_EQ(primera.substr(0, primera.find_last_not_of(" \r") + 1),
              std::string("TEMPLATE=") + c.plantilla);
  }
}

// The receipt says who paid, for what and how much, in figures and in words.
TEST_F(ClsImpDoc, ACashReceiptCarriesItsPayerConceptAndTotal) {
  struct Caso {
    std::uint64_t id;
    const char* concepto;
    const char* total;
    const char* letras;
  };
  // The annulled receipt keeps its payer and concept but is worth zero, and its amount in words is
  // then just the currency ending.
  for (const Caso& c : {Caso{10, "PAGO CUOTA 1 CREDITO 123", "1,250,000.00",
                             "UN MILLON DOSCIENTOS CINCUENTA MIL PESOS"},
                        Caso{11, "PAGO CUOTA 2 CREDITO 123", "0.00", "PESO M/Cte. *"}}) {
    SCOPED_TRACE(c.id);
    id = c.id;
    obj->invoke("IMPMOVRDC", {conexion, empresa, tipo, numero, fecha, logo, id, kwd});
    const fs::path ruta = kwd.trimmed();
    const Leido l = leer(ruta);
    std::vector<std::string> secciones;
    for (const auto& r : l.registros) secciones.push_back(r.section);
    // The next two checks index positions 2 and 3, so a shorter file must stop the test here.
    ASSERT_GE(secciones.size(), 4u);
    EXPECT_EQ(secciones[2], "COMPROBA");
    EXPECT_EQ(secciones[3], "CLIENTE");
    const auto cli = l.de("CLIENTE");
    ASSERT_EQ(cli.size(), 1u);
    EXPECT_EQ(cli[0].field(1), "830,125,447");
    EXPECT_EQ(cli[0].field(2), "SUPERMERCADOS LA COLINA");
    EXPECT_EQ(cli[0].field(3), c.total);
    EXPECT_EQ(cli[0].field(4), c.concepto);
    // Compares only the start, because the words are followed by an ending and filler that this
    // test does not fix.
    EXPECT_EQ(cli[0].field(5).substr(0, std::string(c.letras).size()), c.letras);
    std::vector<std::size_t> anchos;
    // Raw fields keep their padding, so this pins the fixed width of each column and not just its
    // content.
    for (std::size_t n = 1; n <= 6; ++n) anchos.push_back(cli[0].rawField(n).size());
    EXPECT_EQ(anchos, (std::vector<std::size_t>{20, 100, 18, 150, 90, 90}));

    // Printed with the template the type names (the accounting voucher's),
    // the concept shows on the page.
    os::testing::TempDir vacia;
    std::string error;
    auto r = report::Report::open(ruta, error, {vacia.path()});
    ASSERT_TRUE(r) << error;
    EXPECT_TRUE(r->indexTo(10));
    ASSERT_GE(r->pageCount(), 1u);
    std::vector<std::string> textos;
    const report::Page pagina = *r->page(0);
    for (const auto& t : pagina.texts) textos.push_back(t.text);
    // The label belongs to the template and the concept to the data; finding them as one text
    // shows that the band reads the right field.
    EXPECT_NE(std::find(textos.begin(), textos.end(), std::string("Concepto: ") + c.concepto),
              textos.end());
    fs::remove(ruta);
  }
  // The accounting voucher has no payer record.
  id = 7;
  // The same type printed as an accounting voucher: the payer record belongs to the receipt
  // method, not to the type.
  imprimir();
  EXPECT_TRUE(leer(fs::path(kwd.trimmed())).de("CLIENTE").empty());
}

// A voucher that is not there gives the short file; a failure (a year
// without tables) reaches the caller as a database error, with no file left
// and the path blank.
// The voucher prints with the template its type names; a type naming none
// (the disbursement here names only its treasury template) gets none.
TEST_F(ClsImpDoc, ATypeWithoutAVoucherTemplateNamesNone) {
  // Type CE was stored without com_plantilla, so the first line ends at the folder, with no file
  // name after it.
  id = 13;
  tipo = "CE";
  imprimir();
  std::ifstream in(fs::path(kwd.trimmed()));
  std::string primera;
  std::getline(in, primera);
  EXPECT_EQ(primera.substr(0, primera.find_last_not_of(" \r") + 1), "TEMPLATE=REPORTES\\");
}

TEST_F(ClsImpDoc, AMissingVoucherGivesTheShortFileAFailingQueryNone) {
  // No voucher 99 exists in the 2024 tables, so the query works and finds nothing, which is not an
  // error.
  id = 99;
  imprimir();
  std::vector<std::string> secciones;
  for (const auto& r : leer(fs::path(kwd.trimmed())).registros) secciones.push_back(r.section);
  EXPECT_EQ(secciones, (std::vector<std::string>{"LOGOEMP", "EMPRESA", "PIEDEPAG"}));
  // Removed so that the empty-folder check at the end speaks only of the failing print.
  fs::remove(fs::path(kwd.trimmed()));

  id = 7;
  // The year of the date picks the tables, and there are none for 2030, so the query itself fails.
  fecha = "20301120";
  // A leftover value, to show that the print blanks the path even when it fails.
  kwd = "previo";
  EXPECT_THROW(imprimir(), data::DbError);
  EXPECT_TRUE(kwd.isBlank());
  EXPECT_TRUE(fs::is_empty(temp.path() / "temp" / "teskalkwx"));
}

}  // namespace
}  // namespace teskal::printkit
