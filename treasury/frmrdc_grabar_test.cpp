// The receipt's save on the real database: a new receipt's rows exactly,
// the refusals and failures that write nothing, two saves numbering at once,
// and a stored receipt reopened, saved unchanged, then changed.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/data/lost_commit_answer.h"
#include "platform/data/next_number.h"
#include "platform/data/unit_of_work.h"
#include "platform/objects/object.h"
#include "tests/support/report_program_test.h"
#include "treasury/frmrdc.h"
#include "treasury/frmrdc_fixture.h"

namespace teskal::treasury {
namespace {

class GrabarTest : public ReciboTest {
 public:
  // The cases of a table drive the fixture through these.
  using ReciboTest::cabecera;
  using ReciboTest::elegir;
  using ReciboTest::linea;
  using ReciboTest::pago;
  using SessionTest::h;
  using TesoreriaTest::bloquear;
  using TesoreriaTest::mes_;

  // Each row of the statement as its columns joined by "|".
  std::vector<std::string> filas(const std::string& sql, std::initializer_list<data::Value> p) {
    std::vector<std::string> r;
    data::Recordset rs(root(), sql, p);
    for (; !rs.eof(); rs.moveNext()) {
      std::string fila;
      for (int i = 0; i < static_cast<int>(rs.fieldCount()); ++i) {
        if (i > 0) fila.push_back('|');
        fila.append(rs[i].isNull() ? std::string("NULL") : rs[i].str());
      }
      r.push_back(fila);
    }
    return r;
  }
  std::vector<std::string> lineas(long long mov) {
    return filas(
        "SELECT lmov_tiplin, lmov_cta, lmov_ter, lmov_suc, lmov_concepto, lmov_debito, "
        "lmov_credito, lmov_fpago FROM movctb_det_" +
            y_ + " WHERE mov_id = ? ORDER BY lmov_id",
        {mov});
  }
  // Every stored row of the receipt but its change stamps.
  std::vector<std::string> todo(long long mov) {
    auto r = filas(
        "SELECT lmov_id, lmov_tiplin, lmov_cta, lmov_ter, lmov_suc, lmov_cen, "
        "lmov_proy, lmov_concepto, lmov_debito, lmov_credito, lmov_fpago, crea_fecha "
        "FROM movctb_det_" +
            y_ + " WHERE mov_id = ? ORDER BY lmov_id",
        {mov});
    for (const char* t : {"movctb_doc_", "movctb_bas_", "movctb_bco_"}) {
      auto lados = filas(
          "SELECT * FROM " + std::string(t) + y_ + " WHERE mov_id = ? ORDER BY lmov_id", {mov});
      r.insert(r.end(), lados.begin(), lados.end());
    }
    auto cab = filas(
        "SELECT mov_tipo, mov_num, mov_fec, mov_ter_id, mov_concepto, crea_fecha, "
        "crea_usuario FROM movctb_cab_" +
            y_ + " WHERE id = ?",
        {mov});
    r.insert(r.end(), cab.begin(), cab.end());
    return r;
  }
  // A receipt of two lines (an advance and a sale) paid in cash and by cheque.
  void capturar(Form& f) {
    cabecera(f);
    linea(f, "130505", "100000", "ANTICIPO CLIENTE", "");
    linea(f, "413505", "20000", "VENTA");
    pago(f, "Caja general", "Efectivo", "70000");
    pago(f, "Banco de la Sabana", "Cheque", "50000", "4455");
  }
  long long ultimo() {
    return contar("SELECT MAX(id) FROM movctb_cab_" + y_ + " WHERE mov_origen = 'rdc'");
  }
  // Every line of a save carries the row the grids last worked on.
  std::vector<std::string> ordenes(long long mov) {
    return filas("SELECT lmov_orden FROM movctb_det_" + y_ + " WHERE mov_id = ? ORDER BY lmov_id",
                 {mov});
  }
};

TEST_F(GrabarTest, ANewReceiptWritesItsRowsExactlyWithTheNextNumber) {
  auto f = abrir();
  capturar(*f);
  ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
  h.answers = {mb::kNo};
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u) << h.messages[0].text;
  EXPECT_EQ(h.messages[0].text, "Desea Ver/Imprimir el Comprobante ? ");
  EXPECT_FALSE(f->isOpen());
  const long long mov = ultimo();
  EXPECT_EQ(
      filas("SELECT empresa, mov_origen, mov_tipo, mov_num, mov_fec, mov_ter_id, "
            "mov_concepto, crea_usuario, modif_usuario, crea_fecha = modif_fecha FROM "
            "movctb_cab_" +
                y_ + " WHERE id = ?",
            {mov}),
      std::vector<std::string>{"1|rdc|RA|50|" + dia(10) + "|800100200|PAGO FACTURAS|jefe|jefe|1"});
  EXPECT_EQ(lineas(mov),
            (std::vector<std::string>{"det|130505|800100200|01|ANTICIPO CLIENTE|0.00|100000.00|0",
                                      "det|413505|0|01|VENTA|0.00|20000.00|0",
                                      "pag|110505|800100200|01|pago|70000.00|0.00|10",
                                      "pag|111005|800100200|01|pago|50000.00|0.00|20"}));
  EXPECT_EQ(ordenes(mov), std::vector<std::string>(4, "0")) << "no row was worked on";
  EXPECT_EQ(filas("SELECT ldoc_tipdoc, ldoc_num, ldoc_vence, ldoc_fecemi FROM movctb_doc_" + y_ +
                      " WHERE mov_id = ?",
                  {mov}),
            std::vector<std::string>{"RA|50|" + dia(10) + "|" + dia(10)})
      << "an advance's document is the receipt itself";
  EXPECT_EQ(filas("SELECT d.lmov_cta, b.lbco_tipo, b.lbco_num, b.lbco_fec FROM movctb_bco_" + y_ +
                      " b JOIN movctb_det_" + y_ +
                      " d ON d.lmov_id = b.lmov_id WHERE b.mov_id = ? ORDER BY b.lmov_id",
                  {mov}),
            (std::vector<std::string>{"110505|Efect||" + dia(10), "111005|Chequ|4455|" + dia(10)}));
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_bas_" + y_ + " WHERE mov_id = ?", {mov}), 0);
  EXPECT_EQ(prox("RA"), 51);
  EXPECT_EQ(trabajo(), 0);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 0);
}

// A counter at 0 gives the receipt a blank number, its advance's document
// too, and leaves the counter at 1.
TEST_F(GrabarTest, ACounterAtZeroGivesABlankNumberAndLeavesOne) {
  root().execute("UPDATE mae_comprobantes SET com_prox = 0 WHERE com_cod = 'RA'");
  auto f = abrir();
  capturar(*f);
  h.answers = {mb::kNo};
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u) << h.messages[0].text;
  EXPECT_EQ(h.messages[0].text, "Desea Ver/Imprimir el Comprobante ? ");
  EXPECT_FALSE(f->isOpen());
  const long long mov = ultimo();
  EXPECT_EQ(filas("SELECT mov_tipo, mov_num FROM movctb_cab_" + y_ + " WHERE id = ?", {mov}),
            std::vector<std::string>{"RA|"});
  EXPECT_EQ(
      filas("SELECT ldoc_tipdoc, ldoc_num FROM movctb_doc_" + y_ + " WHERE mov_id = ?", {mov}),
      std::vector<std::string>{"RA|"});
  EXPECT_EQ(prox("RA"), 1);
}

// The answer to the save's commit lost (the connection gone after the
// COMMIT went out): the form finds the receipt by its token on a new
// connection, says it was stored, once, and goes on as after any save.
TEST_F(GrabarTest, ALostCommitAnswerIsFoundByTheSaveToken) {
  auto f = abrir();
  capturar(*f);
  h.answers = {mb::kOk, mb::kNo};
  data::loseNextCommitAnswer();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 2u) << h.messages[0].text;
  EXPECT_EQ(h.messages[0].text,
            "Se perdió la conexión al confirmar la grabación, pero quedó guardado: RA 50.");
  EXPECT_EQ(h.messages[1].text, "Desea Ver/Imprimir el Comprobante ? ");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_" + y_ +
                   " WHERE mov_origen = 'rdc' AND LENGTH(mov_token) = 64"),
            1);
  EXPECT_EQ(prox("RA"), 51);
}

// A concept of the full 100 characters whose last is accented is stored whole
// (the cut counts characters, never the bytes of one), on the header and on
// the line.
TEST_F(GrabarTest, AHundredCharacterConceptEndingInAnAccentIsStoredWhole) {
  const std::string largo = std::string(99, 'A') + "Ñ";  // 100 characters, 101 bytes
  auto f = abrir();
  cabecera(*f);
  hl::type(*f, "TxtConcepto", largo);
  linea(*f, "413505", "120000", largo.c_str());
  pago(*f, "Caja general", "Efectivo", "120000");
  ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
  h.answers = {mb::kNo};
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u) << h.messages[0].text;
  EXPECT_EQ(h.messages[0].text, "Desea Ver/Imprimir el Comprobante ? ");
  const long long mov = ultimo();
  EXPECT_EQ(filas("SELECT mov_concepto FROM movctb_cab_" + y_ + " WHERE id = ?", {mov}),
            std::vector<std::string>{largo});
  EXPECT_EQ(filas("SELECT lmov_concepto FROM movctb_det_" + y_ +
                      " WHERE mov_id = ? AND lmov_tiplin = 'det'",
                  {mov}),
            std::vector<std::string>{largo});
}

TEST_F(GrabarTest, RefusalsWriteNothingAndKeepTheCapture) {
  struct Caso {
    const char* nombre;
    std::function<void(GrabarTest&, Form&)> preparar;
    const char* mensaje;  // "": any message; nullptr: the duplicate question, answered No
  };
  const Caso casos[] = {
      {"sin lineas",
       [](GrabarTest& t, Form& f) {
         t.cabecera(f);
         t.pago(f, "Caja general", "Efectivo", "100");
       },
       "La grilla debe contener al menos un registro"},
      {"desbalanceado",
       [](GrabarTest& t, Form& f) {
         t.cabecera(f);
         t.linea(f, "413505", "100", "uno");
         t.pago(f, "Caja general", "Efectivo", "90");
       },
       "La sumatoria de valores en detalle debe ser igual a los pagos recibidos"},
      {"mes bloqueado",
       [](GrabarTest& t, Form& f) {
         t.capturar(f);
         t.bloquear(t.mes_);
       },
       ""},
      {"numero repetido",
       [](GrabarTest& t, Form& f) {
         t.elegir(f, "CboCom", "RC");
         hl::type(f, "TxtNum", "1");
         t.h.answers = {mb::kYes};  // leaving the number asks too
         hl::type(f, "TxtRecDe", "800100200");
         t.linea(f, "413505", "100", "uno");
         t.pago(f, "Caja general", "Efectivo", "100");
         t.h.answers = {mb::kNo};
       },
       nullptr},
      // The balance is refused before the number is asked about.
      {"desbalanceado con número repetido",
       [](GrabarTest& t, Form& f) {
         t.elegir(f, "CboCom", "RC");
         hl::type(f, "TxtNum", "1");
         t.h.answers = {mb::kYes};  // leaving the number asks too
         hl::type(f, "TxtRecDe", "800100200");
         t.linea(f, "413505", "100", "uno");
         t.pago(f, "Caja general", "Efectivo", "90");
       },
       "La sumatoria de valores en detalle debe ser igual a los pagos recibidos"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    desbloquear();
    auto f = abrir();
    k.preparar(*this, *f);
    const long long filasTrabajo = trabajo();
    h.messages.clear();
    hl::click(*f, "CMD-SALVAR");
    ASSERT_FALSE(h.messages.empty());
    if (k.mensaje && *k.mensaje) {
      EXPECT_EQ(h.messages.back().text, k.mensaje);
    }
    if (!k.mensaje) {
      EXPECT_EQ(h.messages.back().title, "Teskal - Valida Comprobante");
    }
    EXPECT_TRUE(f->isOpen());
    EXPECT_TRUE(f->button("CMD-SALVAR").enabled());
    EXPECT_EQ(recibos(), 0);
    EXPECT_EQ(prox("RA"), 50);
    EXPECT_EQ(trabajo(), filasTrabajo);
    hl::closeBox(*f);
    EXPECT_FALSE(f->isOpen());
  }
}

// A number look-up that fails in the save is told and leaves the button off,
// as any failure of the save.
TEST_F(GrabarTest, AFailedNumberLookUpInTheSaveLeavesTheButtonOff) {
  auto f = abrir();
  elegir(*f, "CboCom", "RC");
  hl::type(*f, "TxtNum", "9");
  hl::type(*f, "TxtRecDe", "800100200");
  linea(*f, "413505", "100", "uno");
  pago(*f, "Caja general", "Efectivo", "100");
  root().execute("RENAME TABLE movctb_cab_" + y_ + " TO movctb_cab_fuera");
  struct Devuelve {
    data::Connection& c;
    std::string y;
    ~Devuelve() { c.execute("RENAME TABLE movctb_cab_fuera TO movctb_cab_" + y); }
  } devuelve{root(), y_};
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_TRUE(f->isOpen());
  EXPECT_FALSE(f->button("CMD-SALVAR").enabled());
  EXPECT_EQ(trabajo("tmp_tip_reg = 'det'"), 1);
}

// Adding a line asks only for what is missing: an account refused as it was
// typed is told once and the line goes in; the save refuses it by its line
// and writes nothing.
TEST_F(GrabarTest, AnAccountRefusedAsTypedIsAddedAndTheSaveRefusesIt) {
  auto f = abrir();
  cabecera(*f);
  linea(*f, "413505", "100", "uno");
  hl::type(*f, "TxtValor", "50");
  hl::type(*f, "TxtConc", "dos");
  hl::focus(*f, "TxtCta");
  hl::type(*f, "TxtCta", "999999");
  h.messages.clear();
  hl::click(*f, "CMDADD");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "** No Existe la Cuenta **");
  ASSERT_EQ(f->grid("TABMOV").rows(), 3);
  EXPECT_EQ(f->grid("TABMOV").textMatrix(2, 1), "999999");
  EXPECT_EQ(valorDe(*f, "TxtTotRec"), Decimal(150));
  EXPECT_EQ(trabajo("tmp_cta = '999999'"), 1);
  pago(*f, "Caja general", "Efectivo", "150");
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_NE(h.messages.back().text.find("La cuenta 999999 de la línea"), std::string::npos)
      << h.messages.back().text;
  EXPECT_NE(h.messages.back().text.find("no es una cuenta de movimiento"), std::string::npos);
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(recibos(), 0);
  EXPECT_EQ(prox("RA"), 50);
}

TEST_F(GrabarTest, AFailureAfterTheHeaderOrALineWritesNothingAndLeavesTheCounter) {
  auto f = abrir();
  capturar(*f);
  // The header's own failure is its step's; a line's, its side rows' too,
  // the line step's.
  for (const auto& [tabla, cuando, pasoFalla] :
       {std::tuple{"movctb_cab_", "1 = 1", "ACTUALIZAR-CABECERA-"},
        {"movctb_det_", "NEW.lmov_tiplin = 'det'", "ACTUALIZAR-DETALLE-C"},
        {"movctb_bco_", "1 = 1", "ACTUALIZAR-DETALLE-C"}}) {
    SCOPED_TRACE(tabla);
    fallarEn(tabla, cuando);
    h.messages.clear();
    // After a failure the button stays off and the menu saves again.
    if (f->button("CMD-SALVAR").enabled())
      hl::click(*f, "CMD-SALVAR");
    else
      hl::menu(*f, "MNU-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text.rfind(std::string("Se generó error en el Método ") + pasoFalla, 0),
              0u)
        << h.messages[0].text;
    EXPECT_TRUE(f->isOpen());
    EXPECT_FALSE(f->button("CMD-SALVAR").enabled()) << "a failure leaves the button off";
    EXPECT_EQ(recibos(), 0);
    EXPECT_EQ(prox("RA"), 50);
    EXPECT_EQ(trabajo(), 4);
    quitarFalla(tabla);
  }
  h.answers = {mb::kNo};
  hl::menu(*f, "MNU-SALVAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(recibos(), 1);
  EXPECT_EQ(lineas(ultimo()).size(), 4u);
}

TEST_F(GrabarTest, TwoSavesAtOnceGetDistinctNumbers) {
  auto f = abrir();
  capturar(*f);
  std::thread otra = contadorTomado("RA", 50);
  h.answers = {mb::kNo};
  hl::click(*f, "CMD-SALVAR");
  otra.join();
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_" + y_ + " WHERE mov_num = '51'"), 1);
  EXPECT_EQ(prox("RA"), 52);
}

TEST_F(GrabarTest, AStoredReceiptReopensSavesUnchangedAndThenChanges) {
  auto f = abrir();
  capturar(*f);
  h.answers = {mb::kNo};
  hl::click(*f, "CMD-SALVAR");
  const long long mov = ultimo();
  const auto antes = todo(mov);

  f = abrir("M", mov);
  ASSERT_TRUE(f->isOpen());
  EXPECT_EQ(f->grid("TABMOV").rows(), 3);
  EXPECT_EQ(f->grid("TABPAGO").rows(), 3);
  EXPECT_EQ(valorDe(*f, "TxtTotRec"), Decimal(120000));
  EXPECT_EQ(valorDe(*f, "TxtTotPag"), Decimal(120000));
  EXPECT_EQ(valorDe(*f, "TxtDif"), Decimal(0));
  EXPECT_EQ(f->text("TxtNum").text(), "50");
  EXPECT_FALSE(f->combo("CboCom").enabled());
  EXPECT_EQ(f->label("txtdetcab").caption(), std::to_string(mov));
  EXPECT_TRUE(f->text("TXTDIA").readOnly());
  EXPECT_FALSE(f->text("TXTDIA").tabStop());
  for (const char* c : {"TXTANO", "TXTMES"}) EXPECT_FALSE(f->text(c).readOnly()) << c;
  EXPECT_EQ(f->grid("TABPAGO").textMatrix(1, 1).substr(0, 8), "Efectivo");
  EXPECT_EQ(f->grid("TABMOV").row(), 2) << "the last detail row loaded is current";
  EXPECT_EQ(f->grid("TABPAGO").row(), 2);
  EXPECT_EQ(trabajo("tmp_tip_reg = 'pag' AND tmp_nit = 20 AND tmp_bco_num = '4455'"), 1)
      << "a reopened payment keeps its means";
  // Its own number is found and asked about: going on saves it.
  h.messages.clear();
  h.answers = {mb::kYes, mb::kNo};
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 2u) << h.messages[0].text;
  EXPECT_EQ(h.messages[0].text.rfind("El Tipo y Número de comprobante ya existe", 0), 0u);
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(todo(mov), antes);
  EXPECT_EQ(ordenes(mov), std::vector<std::string>(4, "2")) << "the last row loaded";
  EXPECT_EQ(recibos(), 1);

  // Changed: the advance taken out with its document, a sale added, the
  // cheque lowered and the cash raised.
  f = abrir("M", mov);
  hl::clickCell(*f, "TABMOV", 1, 0);
  hl::click(*f, "CMDRET");
  linea(*f, "413505", "100000", "NUEVA");
  hl::clickCell(*f, "TABPAGO", 2, 0);
  hl::dblClickCell(*f, "TABPAGO", 2, 0);
  hl::type(*f, "TxtPValor", "40000");
  hl::click(*f, "CmdCajMod");
  hl::clickCell(*f, "TABPAGO", 1, 0);
  hl::dblClickCell(*f, "TABPAGO", 1, 0);
  hl::type(*f, "TxtPValor", "80000");
  hl::click(*f, "CmdCajMod");
  h.messages.clear();
  h.answers = {mb::kYes, mb::kNo};
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 2u) << h.messages[0].text;
  EXPECT_EQ(lineas(mov), (std::vector<std::string>{"det|413505|0|01|VENTA|0.00|20000.00|0",
                                                   "pag|110505|800100200|01|pago|80000.00|0.00|10",
                                                   "pag|111005|800100200|01|pago|40000.00|0.00|20",
                                                   "det|413505|0|01|NUEVA|0.00|100000.00|0"}));
  EXPECT_EQ(ordenes(mov), std::vector<std::string>(4, "1")) << "the payment row clicked last";
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_doc_" + y_ + " WHERE mov_id = ?", {mov}), 0)
      << "the removed line's document went with it";
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_bco_" + y_ + " WHERE mov_id = ?", {mov}), 3)
      << "the two payments', and the new line's, which took the cheque's bank data";
  EXPECT_EQ(recibos(), 1);
}

// A reopened line's flags are its account's as the chart has them now, not
// whether the line stored a document, a base or bank data; what it stored
// comes back all the same.
TEST_F(GrabarTest, AReopenedLineTakesItsAccountsFlags) {
  auto f = abrir();
  capturar(*f);
  h.answers = {mb::kNo};
  hl::click(*f, "CMD-SALVAR");
  const long long mov = ultimo();
  ASSERT_EQ(contar("SELECT COUNT(*) FROM movctb_doc_" + y_ + " WHERE mov_id = ?", {mov}), 1);
  // The advance's account no longer asks for a document; the sale's asks
  // for a base and is a bank account.
  root().execute("UPDATE mae_puc SET puc_doc = 0 WHERE puc_cod LIKE '130505%' AND puc_ano = ?",
                 {static_cast<long long>(anio_)});
  root().execute(
      "UPDATE mae_puc SET puc_bp = 1, puc_tipo_banco = 1 WHERE puc_cod LIKE '413505%' AND "
      "puc_ano = ?",
      {static_cast<long long>(anio_)});
  f = abrir("M", mov);
  ASSERT_TRUE(f->isOpen());
  const auto& g = f->grid("TABMOV");
  EXPECT_EQ(g.textMatrix(1, 1), "130505");
  for (const auto& [fila, banderas] : {std::pair{1, "0|0|0"}, std::pair{2, "0|1|1"}})
    EXPECT_EQ(g.textMatrix(fila, 12) + "|" + g.textMatrix(fila, 13) + "|" + g.textMatrix(fila, 14),
              banderas)
        << fila;
  EXPECT_EQ(trabajo("tmp_cta = '130505' AND tmp_si_ldoc = 0 AND tmp_doc_num <> ''"), 1)
      << "the stored document comes back under the account's flag";
  EXPECT_EQ(trabajo("tmp_cta = '413505' AND tmp_si_lbas = 1 AND tmp_si_lbco = 1 AND "
                    "tmp_bas_base = 0 AND tmp_bco_tipo = ''"),
            1);
  f->close();
}

// A reopened receipt's work rows keep its lines' debits and credits as
// posted; saved unchanged, a debit line goes back as it was.
TEST_F(GrabarTest, AReopenedDebitLineKeepsItsPostedDebit) {
  auto f = abrir();
  cabecera(*f);
  linea(*f, "413505", "90000", "VENTA");
  linea(*f, "413505", "-20000", "DESCUENTO");
  pago(*f, "Caja general", "Efectivo", "70000");
  h.answers = {mb::kNo};
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen());
  const long long mov = ultimo();
  const auto antes = todo(mov);
  f = abrir("M", mov);
  ASSERT_TRUE(f->isOpen());
  EXPECT_EQ(trabajo("tmp_tip_reg = 'det' AND tmp_debito = 20000 AND tmp_credito = 0"), 1);
  EXPECT_EQ(valorDe(*f, "TxtDif"), Decimal(0));
  h.answers = {mb::kYes, mb::kNo};
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages.back().text);
  EXPECT_EQ(todo(mov), antes);
}

// A reopened receipt keeps its day, and its year and month boxes stay open:
// another month of the year moves it, another year is refused and nothing
// of it changes.
TEST_F(GrabarTest, AReopenedReceiptMovesWithinItsYearOnly) {
  auto f = abrir();
  capturar(*f);
  h.answers = {mb::kNo};
  hl::click(*f, "CMD-SALVAR");
  const long long mov = ultimo();
  const int otroMes = mes_ % 12 + 1;
  const auto mesGuardado = [&] {
    return contar("SELECT MONTH(mov_fec) FROM movctb_cab_" + y_ + " WHERE id = ?", {mov});
  };

  // Every receipt type numbers itself: the list's first choice on opening
  // takes the change's course, ticking nothing.
  root().execute("UPDATE mae_comprobantes SET com_controla = 1 WHERE com_rdc = 1");
  f = abrir("M", mov);
  ASSERT_TRUE(f->isOpen());
  EXPECT_EQ(f->check("ChkNumAuto").value(), 0);
  EXPECT_FALSE(f->text("TxtNum").text().empty());
  // The next year has its tables: the change of year itself is refused.
  tablasDelAnio(anio_ + 1);
  hl::type(*f, "TXTANO", std::to_string(std::stoi(y_) + 1));
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Un comprobante modificado no puede cambiar de año");
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(mesGuardado(), mes_);

  hl::type(*f, "TXTANO", y_);
  hl::type(*f, "TXTMES", std::to_string(otroMes));
  h.messages.clear();
  h.answers = {mb::kYes, mb::kNo};
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages.back().text);
  EXPECT_EQ(mesGuardado(), otroMes);
  EXPECT_EQ(recibos(), 1);
}

// Yes to the question prints the stored receipt: the report program gets its
// data file, in the receipt's layout.
TEST_F(GrabarTest, YesPrintsTheStoredReceiptForTheReportProgram) {
  teskal::testing::ImpresionesDePrueba impresion;
  auto f = abrir();
  capturar(*f);
  h.answers = {mb::kYes};
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u) << h.messages.back().text;
  EXPECT_FALSE(f->isOpen());
  const std::filesystem::path archivo = impresion.llamada();
  EXPECT_EQ(archivo.extension(), ".KWD");
  const std::string datos = teskal::testing::esperarArchivo(archivo);
  EXPECT_NE(datos.find("PAGO FACTURAS"), std::string::npos) << datos.substr(0, 400);
}

// The receipt's print starts the report program through the form's hidden
// control and looks no further: one that does not start is told nothing.
TEST_F(GrabarTest, AReportProgramThatDoesNotStartIsToldNothing) {
  teskal::testing::ImpresionesDePrueba impresion;
  teskal::testing::EntornoTemporal sinPrograma;
  sinPrograma.poner(
      "TESKAL_PROGRAM_FILES",
      teskal::testing::carpetaDeProgramas(impresion.carpeta() / "no-existe").string());
  auto f = abrir();
  EXPECT_EQ(f->get<forms::DataExchange>("CmDDE1").format(), "CF_UNICODETEXT");
  EXPECT_FALSE(f->control("CmDDE1").visible());
  capturar(*f);
  h.answers = {mb::kYes};
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());
  ASSERT_EQ(h.messages.size(), 1u) << h.messages.back().text;  // the print question only
}

// A line whose account is no longer in the year's chart comes back with a
// blank name and no flags, and goes back as it was.
TEST_F(GrabarTest, ALineOnAnAccountMissingFromTheChartReopensAndSavesAsLoaded) {
  auto f = abrir();
  capturar(*f);
  h.answers = {mb::kNo};
  hl::click(*f, "CMD-SALVAR");
  const long long mov = ultimo();
  root().execute("UPDATE movctb_det_" + y_ +
                     " SET lmov_cta = '419999' WHERE mov_id = ? AND lmov_cta = '413505'",
                 {mov});
  const auto antes = todo(mov);

  h.messages.clear();
  f = abrir("M", mov);
  ASSERT_TRUE(f->isOpen());
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  const auto& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(g.textMatrix(2, 1), "419999");
  EXPECT_EQ(g.textMatrix(2, 2), "") << "no third party asked";
  for (int c : {12, 13, 14}) EXPECT_EQ(g.value(2, c), Decimal(0)) << c;
  EXPECT_EQ(valorDe(*f, "TxtDif"), Decimal(0));
  h.answers = {mb::kYes, mb::kNo};
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages.back().text);
  EXPECT_EQ(todo(mov), antes);
}

// The bank data a reopened receipt's last line (the cheque) leaves are the
// form's: a line added to it carries flag, type and number.
TEST_F(GrabarTest, ALineAddedToAReopenedReceiptCarriesItsLastLinesBankData) {
  auto f = abrir();
  capturar(*f);
  h.answers = {mb::kNo};
  hl::click(*f, "CMD-SALVAR");
  const long long mov = ultimo();
  f = abrir("M", mov);
  ASSERT_TRUE(f->isOpen());
  linea(*f, "413505", "100", "NUEVA");
  EXPECT_EQ(trabajo("tmp_comenta = 'NUEVA' AND tmp_si_lbco = 1 AND tmp_bco_tipo = 'Chequ' AND "
                    "tmp_bco_num = '4455'"),
            1);
  EXPECT_EQ(f->grid("TABMOV").value(f->grid("TABMOV").rows() - 1, 14), Decimal(1));
}

// A payment change's failure is told under the step last begun: the
// loader's for a reopened receipt, the save's after a save that failed.
TEST_F(GrabarTest, AFailedPaymentChangeIsToldUnderTheLoadersOrTheSavesStep) {
  auto f = abrir();
  capturar(*f);
  h.answers = {mb::kNo};
  hl::click(*f, "CMD-SALVAR");
  const long long mov = ultimo();
  for (const bool cargado : {true, false}) {
    SCOPED_TRACE(cargado ? "reopened" : "failed save");
    if (cargado) {
      f = abrir("M", mov);
    } else {
      f = abrir();
      capturar(*f);
      fallarEn("movctb_det_", "1 = 1");
      hl::click(*f, "CMD-SALVAR");
      quitarFalla("movctb_det_");
    }
    ASSERT_TRUE(f->isOpen());
    root().execute(
        "CREATE TRIGGER tg_falla_cambio BEFORE UPDATE ON tmp_detalle FOR EACH ROW SIGNAL "
        "SQLSTATE '45000' SET MESSAGE_TEXT = 'falla inyectada'");
    hl::clickCell(*f, "TABPAGO", 1, 2);
    hl::dblClickCell(*f, "TABPAGO", 1, 2);
    h.messages.clear();
    hl::click(*f, "CmdCajMod");
    root().execute("DROP TRIGGER tg_falla_cambio");
    ASSERT_EQ(h.messages.size(), 1u);
    const std::string paso = cargado ? "ADICIONAR-A-DETTEMPO" : "ACTUALIZAR-DETALLE-C";
    EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método pago " + paso, 0), 0u)
        << h.messages[0].text;
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos Pago");
  }
}

// No such receipt: an empty capture. A type no longer offered: told, closed.
// A load that fails half way: told, and what was loaded stays, the form open.
TEST_F(GrabarTest, AReopeningThatFailsHalfWayKeepsWhatItLoaded) {
  auto f = abrir();
  capturar(*f);
  h.answers = {mb::kNo};
  hl::click(*f, "CMD-SALVAR");
  const long long mov = ultimo();
  const auto antes = todo(mov);
  const long long prox0 = prox("RA");
  h.messages.clear();
  f = abrir("M", mov + 1000);  // no such receipt
  EXPECT_TRUE(f->isOpen());
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 1) << "its capture header is made";
  EXPECT_EQ(trabajo(), 0);
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  f->close();
  // Its type no longer offered for receipts, another one is: saved, the
  // receipt would take that one.
  root().execute("UPDATE mae_comprobantes SET com_rdc = 0 WHERE com_cod = 'RA'");
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rdc, com_controla, "
      "com_prox) VALUES (1, 'RB', 'Recibo de otra caja', 1, 1, 10)");
  h.messages.clear();
  f = abrir("M", mov);
  root().execute("DELETE FROM mae_comprobantes WHERE com_cod = 'RB'");
  root().execute("UPDATE mae_comprobantes SET com_rdc = 1 WHERE com_cod = 'RA'");
  EXPECT_FALSE(f->isOpen());
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "El tipo de comprobante RA no está disponible para recibos de caja");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 0);
  root().execute(
      "CREATE TRIGGER tg_falla_tmp_detalle BEFORE INSERT ON tmp_detalle FOR EACH ROW BEGIN IF "
      "NEW.tmp_tip_reg = 'pag' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla "
      "inyectada'; END IF; END");
  h.messages.clear();
  f = abrir("M", mov);
  root().execute("DROP TRIGGER tg_falla_tmp_detalle");
  ASSERT_TRUE(f->isOpen());
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método ADICIONAR-A-DETTEMPO", 0), 0u)
      << h.messages[0].text;
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  // The two detail lines came before the first payment: they stay, each
  // row made current as it was written, and nothing of the payments.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 1);
  EXPECT_EQ(trabajo(), 2);
  EXPECT_EQ(f->grid("TABMOV").rows(), 3);
  EXPECT_EQ(f->grid("TABMOV").row(), 2);
  EXPECT_EQ(f->grid("TABPAGO").rows(), 1);
  EXPECT_EQ(valorDe(*f, "TxtTotRec"), Decimal(120000));
  EXPECT_NE(f->focused(), &f->control("TxtRecDe")) << "the load ended before its focus";
  f->close();
  EXPECT_EQ(todo(mov), antes);
  EXPECT_EQ(prox("RA"), prox0);
}

// The print class as a stand-in that writes no data file.
struct ImpresionSinArchivo : objects::Object {
  ImpresionSinArchivo() {
    method("IMPMOVRDC", 8, [](const objects::Args&) { return 0LL; });
  }
};

// A print that gave no data file still starts the report program, with no
// file, and tells nothing. Last of the suite: the stand-in stays registered.
TEST_F(GrabarTest, APrintWithoutADataFileStartsTheReportProgramAllTheSame) {
  teskal::testing::ImpresionesDePrueba impresion;
  objects::registerClass<ImpresionSinArchivo>("PRINTKIT.CLSIMPDOC");
  auto f = abrir();
  capturar(*f);
  h.answers = {mb::kYes};
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());
  ASSERT_EQ(h.messages.size(), 1u) << h.messages.back().text;  // the print question only
  EXPECT_EQ(impresion.llamada(), "");
  EXPECT_TRUE(std::filesystem::exists(impresion.carpeta() / "llamada"));
}

}  // namespace
}  // namespace teskal::treasury
