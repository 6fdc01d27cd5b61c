// A stored voucher opened for change and for copy, headless on the real
// database: its header and lines into the form, the work rows and the grid.
#include <string>
#include <utility>
#include <vector>

#include "ledger/frmmovcap_lineas_fixture.h"

namespace teskal::ledger::testing {
namespace {

using namespace forms;

// The tests start from two stored vouchers of 2024: NC 88, whose four lines cover a document part,
// a plain line, a bank part and a base and percentage part, and CA 7 with a single line. The
// voucher and line ids are kept as members so that a test can tell which stored line a grid row
// came from.
class CargaTest : public CapturaTest {
 protected:
  void SetUp() override {
    CapturaTest::SetUp();
    // The year's tables must exist before they are emptied; headers go last, after the lines and
    // parts that refer to them by mov_id.
    c.execute("CALL sp_crear_tablas_anio(2024)");
    for (const char* t : {"movctb_doc_2024", "movctb_bas_2024", "movctb_bco_2024",
                          "movctb_det_2024", "movctb_cab_2024"})
      c.execute(std::string("DELETE FROM ") + t);
    // Kind 2 rather than 1 makes the loader keep this account's bank data in the work row but out
    // of the grid. The line below names the account as 112005, without the trailing zeros.
    c.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_tipo_banco) VALUES "
        "(1, 2024, '11200500000000000000', 'Bancos del exterior', 2)");
    // Voucher NC 88 of March 5th; its lines stored out of their order.
    c.execute(
        "INSERT INTO movctb_cab_2024 (empresa, mov_origen, mov_tipo, mov_num, mov_fec) "
        "VALUES (1, 'conta', 'NC', '88', '2024-03-05')");
    voucher = static_cast<std::int64_t>(c.lastIdentity());
    // Inserted first but with order 4, so it must load last although it was stored before the
    // others; loading in order of insertion would fail the test. The voucher balances: 1500
    // against 1000 + 500.
    lRet = linea(4, "236540", 800555, 0, 500, "Retención practicada");
    c.execute(
        "INSERT INTO movctb_bas_2024 (mov_id, lmov_id, lbas_base, lbas_por) "
        "VALUES (?, ?, 20000, 2.5)",
        {voucher, lRet});
    lCli = linea(1, "130505", 900123, 1500, 0, "Factura 123");
    c.execute(
        "INSERT INTO movctb_doc_2024 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_vence) "
        "VALUES (?, ?, 'FV', '123', '2024-04-30')",
        {voucher, lCli});
    lCaja = linea(2, "110505", 900123, 0, 1000, "Pago");
    lExt = linea(3, "112005", 0, 0, 0, "Giro");
    // The bank part is stored in full although the account's kind is 2, so that a test can tell
    // data hidden in the grid from data lost.
    c.execute(
        "INSERT INTO movctb_bco_2024 (mov_id, lmov_id, lbco_tipo, lbco_num, lbco_fec) "
        "VALUES (?, ?, 'CH', '77', '2024-03-06')",
        {voucher, lExt});
    // A voucher of a self-numbered type, made by invoicing.
    c.execute(
        "INSERT INTO movctb_cab_2024 (empresa, mov_origen, mov_tipo, mov_num, mov_fec) "
        "VALUES (1, 'factu', 'CA', '7', '2024-03-09')");
    causacion = static_cast<std::int64_t>(c.lastIdentity());
    // One line is enough, as the test that opens this voucher looks only at its number, its
    // numbering and its module.
    c.execute(
        "INSERT INTO movctb_det_2024 (mov_id, lmov_cta, lmov_debito, lmov_orden) "
        "VALUES (?, '110505', 10, 1)",
        {causacion});
  }
  // Stores one line of the voucher, whose id must therefore be set already, and returns the new
  // line's identity, which the part tables take as lmov_id.
  std::int64_t linea(int orden, const char* cta, long long ter, int debito, int credito,
                     const char* concepto) {
    c.execute(
        "INSERT INTO movctb_det_2024 (mov_id, lmov_cta, lmov_ter, lmov_debito, lmov_credito, "
        "lmov_concepto, lmov_orden) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {voucher, cta, ter, debito, credito, concepto, orden});
    return static_cast<std::int64_t>(c.lastIdentity());
  }
  // The static_cast checks nothing at run time, so f must really be a FRMMOVCAP. A result of 0
  // means that no work header was created.
  static std::int64_t captura(const Form& f) {
    return static_cast<const FRMMOVCAP&>(f).capturaId();
  }

  std::int64_t voucher = 0, causacion = 0, lCli = 0, lCaja = 0, lExt = 0, lRet = 0;
};

// Opened for a whole month, day 00, so the opening sets the 1st and leaves the day editable; the
// loader must then put the voucher's own date, the 5th, in its place and lock the day.
TEST_F(CargaTest, AChangeLoadsTheVoucherIntoACaptureTiedToIt) {
  // The opening hands this order to the connection. Dates that come back day first pass through
  // anoPrimero, and the year-first results below depend on its reordering them.
  linkageFormatoFec().orden = "DMA";
  auto f = abrir("M", voucher, "20240300");
  ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(f->combo("CboCom").text().substr(0, 5), "NC   ");
  EXPECT_FALSE(f->combo("CboCom").enabled());
  EXPECT_EQ(f->text("TxtNum").text(), "88");
  EXPECT_FALSE(f->text("TxtNum").enabled());
  EXPECT_FALSE(f->text("TxtNum").transparent()) << "a type numbered by hand draws it opaque";
  // The flag at column 70 of the type's combo item is 0, a number typed by hand, so the automatic
  // box is off.
  EXPECT_EQ(f->check("ChkNumAuto").value(), 0);
  EXPECT_EQ(static_cast<FRMMOVCAP&>(*f).fecha(), "20240305");
  EXPECT_EQ(f->text("TXTDIA").value(), Decimal(5));
  // Locked as the opening locks a given day, its background and tab stop
  // left as the opening of a whole month set them.
  EXPECT_TRUE(f->text("TXTDIA").readOnly());
  EXPECT_TRUE(f->text("TXTDIA").tabStop());
  EXPECT_FALSE(f->text("TXTDIA").transparent());
  EXPECT_EQ(f->text("TXTDIA").foreColor(), f->text("TXTANO").foreColor());
  for (const char* n : {"TXTANO", "TXTMES"})
    EXPECT_FALSE(f->text(n).readOnly()) << n << " stays as the opening left it";

  const auto id = captura(*f);
  ASSERT_NE(id, 0);
  // tmp_mov_id and tmp_mov_ano tie the capture to its voucher; both are 0 in a capture that
  // changes no stored one.
  EXPECT_EQ(texto("SELECT CONCAT_WS('|', tmp_modulo, tmp_usuario, tmp_comp, tmp_numero, "
                  "tmp_fecha, tmp_mov_id, tmp_mov_ano) FROM tmp_cabeza WHERE tmp_id = ?",
                  {id}),
            "conta|ana|NC|88|2024-03-05|" + std::to_string(voucher) + "|2024");

  const Grid& g = f->grid("TABMOVCTB");
  // Row 0 is the heading, so four lines make five rows.
  ASSERT_EQ(g.rows(), 5);
  const std::int64_t enOrden[] = {lCli, lCaja, lExt, lRet};
  // Column 21 holds the stored line's id and column 17 the work row's; following 17 into
  // tmp_detalle must lead to the same stored line as 21.
  for (int r = 1; r <= 4; ++r) {
    EXPECT_EQ(g.textMatrix(r, 0), std::to_string(r));
    EXPECT_EQ(g.value(r, 21), Decimal(enOrden[r - 1])) << "row " << r << " keeps its stored line";
    EXPECT_EQ(numero("SELECT tmp_id_ldet FROM tmp_detalle WHERE tmp_id_det = ?",
                     {g.value(r, 17).toInt64()}),
              enOrden[r - 1]);
  }
  concuerdan(*f);
  const auto cli = fila(*f, 1);
  EXPECT_EQ(recortado(cli[2]), "900,123");
  EXPECT_EQ(cli[6] + "|" + cli[7] + "|" + cli[8], "FV|123|2024/04/30");
  EXPECT_EQ(cli[18], "1");
  const auto caja = fila(*f, 2);
  EXPECT_EQ(caja[2], "") << "its account asks for no third party";
  EXPECT_EQ(
      numero("SELECT tmp_nit FROM tmp_detalle WHERE tmp_id_det = ?", {g.value(2, 17).toInt64()}),
      900123)
      << "while the work row keeps it";
  EXPECT_EQ(caja[6] + caja[7] + caja[8], "") << "no document part";
  // The loader calls escribirFila with soloMarcadas, which writes a part only when its flag is
  // exactly 1; column 20 still receives the raw 2.
  const auto ext = fila(*f, 3);
  EXPECT_EQ(ext[14] + ext[15] + ext[16], "") << "a bank kind other than 1 shows no bank part";
  EXPECT_EQ(ext[20], "2");
  EXPECT_EQ(texto("SELECT CONCAT_WS('|', tmp_si_lbco, tmp_bco_tipo, tmp_bco_num, tmp_bco_fec) "
                  "FROM tmp_detalle WHERE tmp_id_det = ?",
                  {g.value(3, 17).toInt64()}),
            "2|CH|77|2024-03-06");
  const auto ret = fila(*f, 4);
  // The line's credit of 500 is 2.5 percent of this base of 20,000; kPorcentaje fills the rate out
  // to three decimals.
  EXPECT_EQ(recortado(ret[12]) + "|" + recortado(ret[13]), "$20,000.00|2.500");
  EXPECT_EQ(recortado(f->label("LblTDeb").caption()), "1,500.00");
  EXPECT_EQ(recortado(f->label("LblTCre").caption()), "1,500.00");
  EXPECT_EQ(linkageFrmmovcap().modo.str(), "M");
}

// Opened with a given day, the 15th, which locks the day field; the copy has to open the date
// again and take the voucher's 5th, not the day passed in.
TEST_F(CargaTest, ACopyLoadsTheLinesAsANewVoucher) {
  auto f = abrir("C", voucher, "20240315");
  ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(linkageFrmmovcap().modo.str(), "N") << "saving stores a new voucher";
  EXPECT_EQ(f->text("TxtNum").text(), "") << "a typed type asks for a new number";
  EXPECT_TRUE(f->text("TxtNum").enabled());
  EXPECT_TRUE(f->combo("CboCom").enabled());
  for (const char* n : {"TXTANO", "TXTMES", "TXTDIA"}) {
    EXPECT_FALSE(f->text(n).readOnly()) << n << ": the whole date may change";
    EXPECT_FALSE(f->text(n).transparent()) << n;
  }
  EXPECT_FALSE(f->text("TXTDIA").tabStop()) << "the tab stop the opening's given day took off";
  EXPECT_EQ(static_cast<FRMMOVCAP&>(*f).fecha(), "20240305");
  const Grid& g = f->grid("TABMOVCTB");
  ASSERT_EQ(g.rows(), 5);
  // A copied line has the id 0 written as a value, so the cell reads "0" and is not blank.
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(g.textMatrix(r, 21), "0") << r;
  const auto id = captura(*f);
  EXPECT_EQ(numero("SELECT COUNT(*) FROM tmp_detalle WHERE tmp_id = ? AND tmp_id_ldet <> 0", {id}),
            0);
  // The type is kept, but the number is blank and the voucher id and year are 0, so the header
  // does not point back at the voucher copied.
  EXPECT_EQ(texto("SELECT CONCAT_WS('|', tmp_comp, tmp_numero, tmp_mov_id, tmp_mov_ano) "
                  "FROM tmp_cabeza WHERE tmp_id = ?",
                  {id}),
            "NC||0|0");
  concuerdan(*f);
}

// The combo flag of CA is not 0, so the number field is closed in both modes; a change still shows
// the stored 7, while a copy leaves the field blank.
TEST_F(CargaTest, ASelfNumberedTypeKeepsItsNumberOnlyInAChange) {
  const struct {
    const char* modo;
    const char* numero;
  } casos[] = {{"M", "7"}, {"C", ""}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.modo);
    auto f = abrir(k.modo, causacion, "20240309");
    EXPECT_EQ(f->check("ChkNumAuto").value(), 1);
    EXPECT_FALSE(f->text("TxtNum").enabled());
    EXPECT_TRUE(f->text("TxtNum").transparent());
    EXPECT_EQ(f->text("TxtNum").text(), k.numero);
    EXPECT_EQ(texto("SELECT tmp_modulo FROM tmp_cabeza WHERE tmp_id = ?", {captura(*f)}), "factu")
        << "the voucher keeps the module that made it";
    f->close();  // the lines go without the question of the close box
  }
}

// With no row read the loader skips its whole body, so there is no header, no grid row and no
// locked combo. The switch from C to N comes after that body and still happens, hence the two
// expected modes.
TEST_F(CargaTest, AVoucherNotFoundLoadsNothingAndSaysNothing) {
  const struct {
    const char* modo;
    const char* despues;
  } casos[] = {{"M", "M"}, {"C", "N"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.modo);
    auto f = abrir(k.modo, 999999, "20240327");
    EXPECT_TRUE(h.messages.empty());
    EXPECT_EQ(f->grid("TABMOVCTB").rows(), 1);
    EXPECT_EQ(captura(*f), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM tmp_cabeza"), 0);
    EXPECT_TRUE(f->combo("CboCom").enabled());
    EXPECT_EQ(linkageFrmmovcap().modo.str(), k.despues);
    hl::closeBox(*f);
  }
}

TEST_F(CargaTest, TheLoadedLinesAreChangedAndRemovedLikeAnyOther) {
  auto f = abrir("M", voucher, "20240305");
  const Grid& g = f->grid("TABMOVCTB");
  // Each line loaded overwrites anterior_, so it ends up holding lRet. That line's debit is 0, so
  // the value remembered is its credit, 500.
  const std::pair<const char*, const char*> copias[] = {
      {"TxtConc", "Retención practicada"}, {"TxtValor", "500"}, {"TxtCta", "236540"}};
  for (const auto& [campo, copia] : copias) {
    hl::focus(*f, campo);
    hl::menu(*f, "MnuCV");
    EXPECT_EQ(f->text(campo).text(), copia) << "the last line loaded, " << campo;
    hl::type(*f, campo, "");
  }

  // The double click brings row 1 into the entry fields and enables CMDMOD. The change then writes
  // neither column 21 nor tmp_id_ldet, which is why both ids survive it.
  hl::dblClickCell(*f, "TABMOVCTB", 1, 1);
  hl::type(*f, "TxtValor", "1400");
  hl::click(*f, "CMDMOD");
  ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(g.value(1, 21), Decimal(lCli));
  EXPECT_EQ(numero("SELECT tmp_id_ldet FROM tmp_detalle WHERE tmp_id_det = ?",
                   {g.value(1, 17).toInt64()}),
            lCli)
      << "the change keeps the line tied to its stored line";

  // Row 2 is removed twice: once lCaja is gone, lExt moves up into its place, so the two ids reach
  // LstBorrar in that order.
  for (int i = 0; i < 2; ++i) {
    hl::clickCell(*f, "TABMOVCTB", 2, 1);
    hl::click(*f, "CMDRET");
  }
  EXPECT_EQ(f->list("LstBorrar").items(),
            (std::vector<std::string>{std::to_string(lCaja), std::to_string(lExt)}));
  concuerdan(*f);
  EXPECT_EQ(numero("SELECT COUNT(*) FROM movctb_det_2024 WHERE mov_id = ?", {voucher}), 4)
      << "the stored voucher waits for the save";
}

// The fourth line's work line fails: what was done stays, that row without
// its "ID Tmp" and out of the totals.
TEST_F(CargaTest, ALoadStoppedByTheDatabaseKeepsWhatItHadDone) {
  // Only the account of the fourth line trips the trigger, so three lines load before the insert
  // fails.
  c.execute(
      "CREATE TRIGGER tr_falla BEFORE INSERT ON tmp_detalle FOR EACH ROW "
      "IF NEW.tmp_cta = '236540' THEN "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla provocada'; END IF");
  auto f = abrir("C", voucher, "20240305");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_NE(h.messages[0].text.find("falla provocada"), std::string::npos);
  EXPECT_TRUE(f->isOpen());
  const Grid& g = f->grid("TABMOVCTB");
  // The row is added and filled before its work line is inserted, so the failed line still shows
  // its account; column 17 is set from the insert's result and stays blank.
  ASSERT_EQ(g.rows(), 5);
  EXPECT_EQ(g.textMatrix(4, 1), "236540");
  EXPECT_EQ(g.textMatrix(4, 17), "") << "the failed work line";
  for (int r = 1; r <= 3; ++r) EXPECT_NE(g.textMatrix(r, 17), "") << r;
  const auto id = captura(*f);
  ASSERT_NE(id, 0);
  EXPECT_EQ(numero("SELECT COUNT(*) FROM tmp_detalle WHERE tmp_id = ?", {id}), 3);
  // The totals are those computed after the third line; the failing insert ends the load before
  // the credit of 500 is counted.
  EXPECT_EQ(recortado(f->label("LblTDeb").caption()), "1,500.00");
  EXPECT_EQ(recortado(f->label("LblTCre").caption()), "1,000.00");
  EXPECT_EQ(linkageFrmmovcap().modo.str(), "C") << "the copy did not finish";
}

}  // namespace
}  // namespace teskal::ledger::testing
