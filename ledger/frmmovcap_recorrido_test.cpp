// A person's whole path through the voucher form, headless on the real
// database: every line typed in the entry fields and added, taken back or
// removed with the buttons, the voucher saved with the save button and the
// print question answered; then what the year's tables hold.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ledger/frmmovcap_lineas_fixture.h"
#include "platform/os/os_test_support.h"
#include "tests/support/carpetas_compartidas.h"
#include "tests/support/conexiones_abiertas.h"
#include "tests/support/connection_test_support.h"
#include "tests/support/programa_reportes.h"
#include "tests/support/report_program_test.h"

namespace teskal::ledger::testing {
namespace {

using namespace forms;
namespace fs = std::filesystem;

constexpr const char* kPregunta = "Desea Ver/Imprimir el Comprobante ?";

class RecorridoTest : public CapturaTest {
 protected:
  void SetUp() override {
    CapturaTest::SetUp();
    c.execute("CALL sp_crear_tablas_anio(2024)");
    for (const char* t : {"doc", "bas", "bco", "det", "cab"})
      c.execute(std::string("DELETE FROM movctb_") + t + "_2024");
    c.execute("DELETE FROM movctb_bloqueo");
    c.execute("DELETE FROM empresas WHERE cod = 1");
    c.execute(
        "INSERT INTO empresas (cod, nit, dv, rsocial) VALUES (1, 901458732, 8, "
        "'FERRETERÍA ANDINA S.A.S.')");
    c.execute("UPDATE mae_comprobantes SET com_prox = 1, com_plantilla = 'COMCTB'");
    entorno.poner("TESKAL_TEMP_ROOT", (temp.path() / "perfil").string());
    // The shared temp folders, as choosing a company makes them.
    teskal::testing::carpetasCompartidas();
    // The report program: it only leaves behind the data file it was given.
    entorno.poner("TESKAL_PROGRAM_FILES",
                  ::teskal::testing::carpetaDeProgramas(
                      teskal::testing::programaReportesDePrueba(temp.path()).string())
                      .string());
  }

  // The lines of the voucher NC 55 of March 27th, each typed as the user
  // does: a customer's invoice (control document), an expense (branch,
  // centre, project), a withholding (base and percentage) and the bank.
  void clientes(Form& f, const char* valor = "1000") {
    hl::click(f, "OptDeb");
    cuenta(f, "130505");
    hl::type(f, "TxtTer", "900123");
    hl::type(f, "TxtDCNum", "F-123");
    hl::type(f, "TxtDCFec", "20240430");
    hl::type(f, "TxtConc", "Factura 123");
    hl::type(f, "TxtValor", valor);
    hl::click(f, "CMDADD");
  }
  void gastos(Form& f) {
    hl::click(f, "OptDeb");
    cuenta(f, "510505");
    hl::type(f, "TxtSuc", "01");
    hl::type(f, "TxtCen", "ADM");
    hl::type(f, "TxtProy", "P1");
    hl::type(f, "TxtConc", "Vigilancia");
    hl::type(f, "TxtValor", "500");
    hl::click(f, "CMDADD");
  }
  void retencion(Form& f) {
    cuenta(f, "236540");
    hl::type(f, "TxtTer", "900123");
    hl::type(f, "TxtBPBase", "40000");
    hl::press(f, vk::kReturn);  // 2.5 % of the base as the value
    hl::type(f, "TxtConc", "Retención");
    hl::click(f, "OptCre");
    hl::click(f, "CMDADD");
  }
  void bancos(Form& f, const char* valor = "500") {
    hl::click(f, "OptCre");
    cuenta(f, "111005");
    hl::type(f, "TxtBanNum", "CH-9");
    hl::type(f, "TxtConc", "Pago");
    hl::type(f, "TxtValor", valor);
    hl::click(f, "CMDADD");
  }

  // Saved with the button, or with the menu item once a refused save has
  // used the button; the print question answered; the form closes.
  void salvar(Form& f, int imprimir) {
    h.messages.clear();
    h.answers.push_back(imprimir);
    if (f.pictureButton("CMD-SALVAR").enabled())
      hl::click(f, "CMD-SALVAR");
    else
      hl::menu(f, "MNU-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u) << h.messages[0].text;
    EXPECT_EQ(h.messages[0].text, kPregunta);
    EXPECT_FALSE(f.isOpen());
  }
  // The voucher above stored through the form; its id.
  std::int64_t guardado() {
    auto f = nuevo();
    clientes(*f);
    gastos(*f);
    retencion(*f);
    bancos(*f);
    EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    salvar(*f, mb::kNo);
    h.messages.clear();
    return numero("SELECT MAX(id) FROM movctb_cab_2024");
  }

  // The stored lines in their order: account, third party, organization,
  // debit, credit, concept.
  std::vector<std::string> lineas(std::int64_t mov) {
    data::Recordset rs(c,
                       "SELECT CONCAT_WS('|', lmov_cta, lmov_ter, lmov_suc, lmov_cen, lmov_proy, "
                       "lmov_debito, lmov_credito, lmov_concepto) FROM movctb_det_2024 "
                       "WHERE mov_id = ? ORDER BY lmov_orden",
                       {mov});
    std::vector<std::string> out;
    for (; !rs.eof(); rs.moveNext()) out.push_back(rs[0].str());
    return out;
  }
  std::int64_t idLinea(std::int64_t mov, const char* cta) {
    return numero("SELECT lmov_id FROM movctb_det_2024 WHERE mov_id = ? AND lmov_cta = ?",
                  {mov, cta});
  }
  // The detail rows of a voucher, each with the account of its line.
  std::string detalles(std::int64_t mov) {
    return texto(
        "SELECT CONCAT_WS(' / ', "
        "(SELECT GROUP_CONCAT(CONCAT_WS('|', d.lmov_cta, o.ldoc_tipdoc, o.ldoc_num, "
        "o.ldoc_vence)) FROM movctb_doc_2024 o JOIN movctb_det_2024 d USING (mov_id, lmov_id) "
        "WHERE o.mov_id = ?), "
        "(SELECT GROUP_CONCAT(CONCAT_WS('|', d.lmov_cta, b.lbas_base, b.lbas_por)) "
        "FROM movctb_bas_2024 b JOIN movctb_det_2024 d USING (mov_id, lmov_id) "
        "WHERE b.mov_id = ?), "
        "(SELECT GROUP_CONCAT(CONCAT_WS('|', d.lmov_cta, k.lbco_tipo, k.lbco_num, k.lbco_fec)) "
        "FROM movctb_bco_2024 k JOIN movctb_det_2024 d USING (mov_id, lmov_id) "
        "WHERE k.mov_id = ?))",
        {mov, mov, mov});
  }
  // The detail rows no stored line stands for.
  long long huerfanos() {
    long long n = 0;
    for (const char* t : {"doc", "bas", "bco"})
      n += numero(std::string("SELECT COUNT(*) FROM movctb_") + t +
                  "_2024 x WHERE NOT EXISTS (SELECT 1 FROM movctb_det_2024 d "
                  "WHERE d.mov_id = x.mov_id AND d.lmov_id = x.lmov_id)");
    return n;
  }
  long long trabajo() {
    return numero("SELECT COUNT(*) FROM tmp_cabeza") + numero("SELECT COUNT(*) FROM tmp_detalle");
  }

  // The program stops without closing the form: its connections are cut,
  // so closing cannot delete the capture and the work rows stay behind.
  void interrumpir(Form& f) {
    for (long long id : teskal::testing::conexionesAbiertas(c))
      c.execute("KILL CONNECTION " + std::to_string(id));
    f.close();
  }
  // The next opening offers the capture and the user takes it up.
  std::shared_ptr<Form> retomar() {
    h.messages.clear();
    h.answers.push_back(mb::kYes);
    h.script("FRMVERTMP", [](Form& v) {
      hl::clickCell(v, "TABMOV", 1, 0);
      hl::click(v, "CMD-ACEPTAR");
    });
    auto f = abrir();
    EXPECT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text.substr(0, 20), "Hay 00000000000001 c");
    h.messages.clear();
    return f;
  }

  os::testing::TempDir temp;
  teskal::testing::EntornoTemporal entorno;
};

const std::vector<std::string> kGuardadas = {
    "130505|900123||||1000.00|0.00|Factura 123", "510505|0|01|ADM|P1|500.00|0.00|Vigilancia",
    "236540|900123||||0.00|1000.00|Retención", "111005|0||||0.00|500.00|Pago"};
constexpr const char* kDetalles =
    "130505|NC|F-123|2024-04-30 / 236540|40000.00|2.500 / 111005|NC|CH-9|2024-03-27";

TEST_F(RecorridoTest, ANewVoucherTypedLineByLineIsStoredWithItsDetailsAndPrinted) {
  auto f = nuevo();
  clientes(*f);
  gastos(*f);
  retencion(*f);
  bancos(*f);
  ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(recortado(f->label("LblTDeb").caption()), "1,500.00");
  EXPECT_EQ(recortado(f->label("LblDifCre").caption()), "0.00");
  salvar(*f, mb::kYes);

  const std::int64_t mov = numero("SELECT id FROM movctb_cab_2024");
  EXPECT_EQ(texto("SELECT CONCAT_WS('|', empresa, mov_origen, mov_tipo, mov_num, mov_fec, "
                  "crea_usuario) FROM movctb_cab_2024"),
            "1|conta|NC|55|2024-03-27|ana");
  EXPECT_EQ(lineas(mov), kGuardadas);
  EXPECT_EQ(texto("SELECT GROUP_CONCAT(lmov_orden ORDER BY lmov_id) FROM movctb_det_2024"),
            "1,2,3,4");
  EXPECT_EQ(detalles(mov), kDetalles);
  EXPECT_EQ(trabajo(), 0) << "the capture went with the save";

  // The report program got the voucher's data file.
  const std::string archivo = teskal::testing::esperarArchivo(temp.path() / "llamada");
  std::ifstream datos(archivo);
  std::stringstream s;
  s << datos.rdbuf();
  EXPECT_NE(s.str().find("COMCTB"), std::string::npos) << archivo;
  EXPECT_NE(s.str().find("F-123"), std::string::npos);
  EXPECT_NE(s.str().find("Vigilancia"), std::string::npos);
}

TEST_F(RecorridoTest, AChangedVoucherLosesTheRemovedLineWithItsDetailAndKeepsItsOtherLines) {
  const std::int64_t mov = guardado();
  const std::int64_t gasto = idLinea(mov, "510505"), ret = idLinea(mov, "236540"),
                     banco = idLinea(mov, "111005");
  auto f = abrir("M", mov, "20240327");
  ASSERT_EQ(f->grid("TABMOVCTB").rows(), 5);

  // The customer's line goes; the withholding's base halves (the account
  // field left on the way puts the account's base back, so it is typed
  // again); cash balances it.
  hl::clickCell(*f, "TABMOVCTB", 1, 1);
  hl::click(*f, "CMDRET");
  hl::dblClickCell(*f, "TABMOVCTB", 2, 1);
  hl::focus(*f, "TxtTer");
  EXPECT_EQ(f->text("TxtBPBase").value(), Decimal());
  EXPECT_EQ(f->text("TxtValor").value(), Decimal(1000));
  hl::type(*f, "TxtBPBase", "20000");
  hl::press(*f, vk::kReturn);
  hl::click(*f, "CMDMOD");
  hl::click(*f, "OptDeb");
  lineaSimple(*f, "110505", "500", true, "Caja");
  ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
  concuerdan(*f);
  salvar(*f, mb::kNo);

  EXPECT_EQ(numero("SELECT COUNT(*) FROM movctb_cab_2024"), 1) << "the same voucher";
  EXPECT_EQ(texto("SELECT CONCAT_WS('|', id, mov_num, mov_fec) FROM movctb_cab_2024"),
            std::to_string(mov) + "|55|2024-03-27");
  EXPECT_EQ(lineas(mov),
            (std::vector<std::string>{kGuardadas[1], "236540|900123||||0.00|500.00|Retención",
                                      kGuardadas[3], "110505|0||||500.00|0.00|Caja"}));
  EXPECT_EQ(idLinea(mov, "510505"), gasto) << "kept lines are rewritten in place";
  EXPECT_EQ(idLinea(mov, "236540"), ret);
  EXPECT_EQ(idLinea(mov, "111005"), banco);
  EXPECT_EQ(idLinea(mov, "130505"), -1);
  EXPECT_EQ(detalles(mov), "236540|20000.00|2.500 / 111005|NC|CH-9|2024-03-27")
      << "the removed line's control document went with it";
  EXPECT_EQ(huerfanos(), 0);
  EXPECT_EQ(trabajo(), 0);
}

// A change keeps its day but may move to another month of its year; another
// year is refused at saving and the capture stays to be mended.
TEST_F(RecorridoTest, AChangedVoucherMovesToAnotherMonthButNotToAnotherYear) {
  const std::int64_t mov = guardado();
  auto f = abrir("M", mov, "20240327");
  hl::type(*f, "TXTANO", "2025");
  hl::focus(*f, "TxtCta");
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Un comprobante modificado no puede cambiar de año");
  ASSERT_TRUE(f->isOpen());
  EXPECT_EQ(texto("SELECT CONCAT_WS('|', id, mov_fec) FROM movctb_cab_2024"),
            std::to_string(mov) + "|2024-03-27");

  hl::type(*f, "TXTANO", "2024");
  hl::type(*f, "TXTMES", "4");
  hl::focus(*f, "TxtCta");
  salvar(*f, mb::kNo);
  EXPECT_EQ(texto("SELECT CONCAT_WS('|', id, mov_num, mov_fec) FROM movctb_cab_2024"),
            std::to_string(mov) + "|55|2024-04-27");
  EXPECT_EQ(lineas(mov), kGuardadas);
  EXPECT_EQ(trabajo(), 0);
}

TEST_F(RecorridoTest, ACopyIsStoredAsANewVoucherAndTheOriginalStays) {
  const std::int64_t mov = guardado();
  const struct {
    const char* tipo;    // chosen for the copy; blank keeps the stored one's
    const char* numero;  // typed; blank for a type that numbers itself
    const char* guardado;
  } casos[] = {{"", "56", "NC|56|2024-03-28"}, {"CA", "", "CA|1|2024-03-28"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.guardado);
    auto f = abrir("C", mov, "20240327");
    EXPECT_EQ(f->text("TxtNum").text(), "");
    if (*k.tipo) elegirTipo(*f, k.tipo);
    EXPECT_EQ(f->text("TxtNum").enabled(), *k.numero != 0);
    if (*k.numero) hl::type(*f, "TxtNum", k.numero);
    hl::type(*f, "TXTDIA", "28");
    hl::focus(*f, "TxtCta");
    salvar(*f, mb::kNo);

    const std::int64_t copia = numero("SELECT MAX(id) FROM movctb_cab_2024");
    EXPECT_NE(copia, mov);
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', mov_tipo, mov_num, mov_fec) FROM movctb_cab_2024 "
                    "WHERE id = ?",
                    {copia}),
              k.guardado);
    EXPECT_EQ(lineas(copia), kGuardadas);
    EXPECT_EQ(detalles(copia), kDetalles);
  }
  EXPECT_EQ(numero("SELECT COUNT(*) FROM movctb_cab_2024"), 3);
  EXPECT_EQ(
      texto("SELECT CONCAT_WS('|', mov_num, mov_fec) FROM movctb_cab_2024 WHERE id = ?", {mov}),
      "55|2024-03-27");
  EXPECT_EQ(lineas(mov), kGuardadas);
  EXPECT_EQ(detalles(mov), kDetalles);
}

TEST_F(RecorridoTest, AnInterruptedCaptureIsResumedAndSaved) {
  // A new voucher stopped after two lines; the bank line added on resuming.
  auto f = nuevo();
  clientes(*f);
  gastos(*f);
  hl::click(*f, "OptCre");
  lineaSimple(*f, "110505", "1000", false, "Caja");
  interrumpir(*f);
  ASSERT_EQ(numero("SELECT COUNT(*) FROM tmp_detalle"), 3);

  f = retomar();
  ASSERT_EQ(f->grid("TABMOVCTB").rows(), 4);
  EXPECT_FALSE(f->combo("CboCom").enabled());
  bancos(*f);
  ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
  concuerdan(*f);
  salvar(*f, mb::kNo);

  const std::int64_t mov = numero("SELECT id FROM movctb_cab_2024 WHERE mov_num = '55'");
  EXPECT_EQ(lineas(mov),
            (std::vector<std::string>{kGuardadas[0], kGuardadas[1], "110505|0||||0.00|1000.00|Caja",
                                      kGuardadas[3]}));
  EXPECT_EQ(detalles(mov), "130505|NC|F-123|2024-04-30 / 111005|NC|CH-9|2024-03-27");
  EXPECT_EQ(trabajo(), 0);
}

TEST_F(RecorridoTest, AnInterruptedChangeIsResumedAndRewritesItsVoucher) {
  const std::int64_t mov = guardado();
  const std::int64_t gasto = idLinea(mov, "510505");
  auto f = abrir("M", mov, "20240327");
  hl::clickCell(*f, "TABMOVCTB", 1, 1);
  hl::click(*f, "CMDRET");
  lineaSimple(*f, "110505", "1000", true, "Caja");
  interrumpir(*f);

  f = retomar();
  // Resumed as it was opened for the change: only type, number and day
  // locked; another year is refused at saving, another month taken.
  EXPECT_FALSE(f->combo("CboCom").enabled());
  EXPECT_FALSE(f->text("TxtNum").enabled());
  EXPECT_TRUE(f->text("TXTDIA").readOnly());
  for (const char* n : {"TXTANO", "TXTMES"})
    EXPECT_FALSE(f->text(n).readOnly()) << n << " typable as in the change";
  EXPECT_EQ(f->grid("TABMOVCTB").rows(), 5);
  hl::type(*f, "TXTANO", "2025");
  hl::focus(*f, "TxtCta");
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Un comprobante modificado no puede cambiar de año");
  ASSERT_TRUE(f->isOpen());
  hl::type(*f, "TXTANO", "2024");
  hl::type(*f, "TXTMES", "4");
  hl::focus(*f, "TxtCta");
  salvar(*f, mb::kNo);

  EXPECT_EQ(numero("SELECT COUNT(*) FROM movctb_cab_2024"), 1) << "no second voucher";
  EXPECT_EQ(texto("SELECT CONCAT_WS('|', id, mov_num, mov_fec) FROM movctb_cab_2024"),
            std::to_string(mov) + "|55|2024-04-27");
  EXPECT_EQ(lineas(mov), (std::vector<std::string>{kGuardadas[1], kGuardadas[2], kGuardadas[3],
                                                   "110505|0||||1000.00|0.00|Caja"}));
  EXPECT_EQ(idLinea(mov, "510505"), gasto);
  EXPECT_EQ(detalles(mov), "236540|40000.00|2.500 / 111005|NC|CH-9|2024-03-27");
  EXPECT_EQ(huerfanos(), 0);
  EXPECT_EQ(trabajo(), 0);
}

}  // namespace
}  // namespace teskal::ledger::testing
