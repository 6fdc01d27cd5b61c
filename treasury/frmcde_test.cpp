// The disbursement form on the real database: lines typed as a user does,
// the totals strip from the withholdings, the refusals of the save, a saved
// voucher's rows with its bank line and the account's next cheque, and a
// stored voucher reopened and saved unchanged.
#include "treasury/frmcde.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/controls.h"
#include "treasury/tesoreria_fixture.h"

namespace teskal::treasury {
namespace {

namespace hl = forms::headless;
using namespace forms;

class EgresoTest : public TesoreriaTest {
 protected:
  void SetUp() override {
    TesoreriaTest::SetUp();
    const long long a = anio_;
    root().execute("UPDATE mae_puc SET puc_proxcheque = 120 WHERE puc_cod LIKE '111005%'");
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_desc, puc_ma, puc_ter, "
        "puc_tipo_caja, puc_tipo_cajapag, puc_tipo_impuesto, puc_tipoimp, puc_bp, puc_por) "
        "VALUES "
        "(1, ?, RPAD('110510', 20, '0'), 'Caja menor', '1122', 'aux', 0, 1, 1, 0, '', 0, 0),"
        "(1, ?, RPAD('519595', 20, '0'), 'Gastos diversos', '1122', 'aux', 0, 0, 0, 0, '', 0, 0),"
        "(1, ?, RPAD('236540', 20, '0'), 'Retención compras', '1122', 'aux', 0, 0, 0, 1, '06', "
        "1, 2.5)",
        {a, a, a});
  }

  std::shared_ptr<Form> abrir(const char* modo = "N", long long id = 0) {
    linkageFrmmovtes().modo = modo;
    linkageFrmmovtes().id = id;
    linkageFrmmovtes().fecha = anio_ * 10000LL + mes_ * 100 + 10;
    auto r = h.open("FRMCDE", "TREASDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  static void elegir(Form& f, const char* combo, const std::string& empieza) {
    const auto& c = f.combo(combo);
    for (int i = 0; i < c.listCount(); ++i)
      if (c.list(i).substr(0, empieza.size()) == empieza) return hl::chooseIndex(f, combo, i);
    FAIL() << combo << " sin " << empieza;
  }
  void cabecera(Form& f, bool conBanco = true, const char* numero = "77") {
    elegir(f, "CboCom", "CE");
    hl::type(f, "TxtNum", numero);
    hl::type(f, "TxtRecDe", "900300400");
    if (conBanco) elegir(f, "CboBanco", "Banco de la Sabana");
  }
  void linea(Form& f, const char* cuenta, const char* valor, const char* concepto,
             const char* base = nullptr) {
    hl::focus(f, "TxtCta");
    hl::type(f, "TxtCta", cuenta);
    hl::press(f, vk::kReturn);
    if (base) {
      hl::focus(f, "TxtBPBase");
      hl::type(f, "TxtBPBase", base);
      hl::press(f, vk::kReturn);
    } else {
      hl::type(f, "TxtValor", valor);
    }
    hl::type(f, "TxtConc", concepto);
    hl::click(f, "CMDADD");
  }
  static std::string total(Form& f, int c) {
    std::string t = f.grid("TABTOTAL").textMatrix(1, c);
    t.erase(0, t.find_first_not_of(' '));
    return t;
  }
  std::vector<std::string> filas(long long mov) {
    std::vector<std::string> r;
    data::Recordset rs(root(),
                       "SELECT d.lmov_tiplin, d.lmov_cta, d.lmov_debito, d.lmov_credito, "
                       "d.lmov_orden, IFNULL(k.lbco_num, '-') FROM movctb_det_" +
                           y_ + " d LEFT JOIN movctb_bco_" + y_ +
                           " k ON k.lmov_id = d.lmov_id WHERE d.mov_id = ? ORDER BY d.lmov_orden",
                       {mov});
    for (; !rs.eof(); rs.moveNext()) {
      std::string fila;
      for (int i = 0; i < 6; ++i) fila += (i ? "|" : "") + rs[i].str();
      r.push_back(fila);
    }
    return r;
  }
  long long egreso() {
    return contar("SELECT IFNULL(MAX(id), 0) FROM movctb_cab_" + y_ + " WHERE mov_origen = 'cde'");
  }
  long long cheque() {
    return contar("SELECT puc_proxcheque FROM mae_puc WHERE puc_cod LIKE '111005%'");
  }
};

TEST_F(EgresoTest, UnaLineaYSuRetencionDanElTotalYElPagoAlBanco) {
  auto f = abrir();
  cabecera(*f);
  EXPECT_EQ(f->text("TxtChq").value().toInt64(), 120);  // the account's next cheque
  linea(*f, "519595", "1000", "Mantenimiento");
  linea(*f, "236540", "", "Retención", "1000");  // 2.5 % of 1000, a credit
  ASSERT_EQ(f->grid("TABMOV").rows(), 3);
  EXPECT_EQ(total(*f, 0), "1,000.00");
  EXPECT_EQ(total(*f, 1), "-25.00");
  EXPECT_EQ(total(*f, 4), "975.00");

  h.answers = {mb::kNo};  // no print
  hl::click(*f, "CMD-SALVAR");
  const long long mov = egreso();
  ASSERT_GT(mov, 0);
  EXPECT_EQ(filas(mov),
            (std::vector<std::string>{"det|519595|1000.00|0.00|1|-", "det|236540|0.00|25.00|2|-",
                                      "pag|111005|0.00|975.00|3|120"}));
  EXPECT_EQ(cheque(), 121);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle"), 0);
}

TEST_F(EgresoTest, LasNegativasNoEscribenNada) {
  const struct {
    bool banco, lineas;
    const char* mensaje;
  } casos[] = {{true, false, "La grilla debe contener al menos un registro"},
               {false, true, "Debe seleccionar la cuenta de banco o caja del pago"}};
  for (const auto& c : casos) {
    auto f = abrir();
    cabecera(*f, c.banco);
    if (c.lineas) linea(*f, "519595", "500", "Gasto");
    h.messages.clear();
    hl::click(*f, "CMD-SALVAR");
    ASSERT_FALSE(h.messages.empty());
    EXPECT_EQ(h.messages.back().text, c.mensaje);
    EXPECT_TRUE(f->button("CMD-SALVAR").enabled());
    EXPECT_EQ(egreso(), 0);
    EXPECT_EQ(cheque(), 120);
    f->close();
  }
}

TEST_F(EgresoTest, ReabiertoYGrabadoSinCambiosEscribeLasMismasFilas) {
  {
    auto f = abrir();
    cabecera(*f);
    linea(*f, "519595", "300", "Gasto");
    h.answers = {mb::kNo};
    hl::click(*f, "CMD-SALVAR");
  }
  const long long mov = egreso();
  const auto antes = filas(mov);
  auto f = abrir("M", mov);
  ASSERT_EQ(f->grid("TABMOV").rows(), 2);
  EXPECT_EQ(total(*f, 4), "300.00");
  root().execute("UPDATE mae_puc SET puc_proxcheque = 500 WHERE puc_cod LIKE '111005%'");
  h.answers = {mb::kNo};
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(filas(mov), antes);
  EXPECT_EQ(cheque(), 500);  // a change leaves the counter alone
  EXPECT_EQ(egreso(), mov);
}

// A failure on the bank line, after the header and the lines, undoes all:
// no voucher, the cheque counter unchanged, the capture kept for a retry.
TEST_F(EgresoTest, UnaFallaEnLaLineaDelBancoNoDejaNada) {
  auto f = abrir();
  cabecera(*f);
  linea(*f, "519595", "400", "Gasto");
  fallarEn("movctb_det_", "NEW.lmov_tiplin = 'pag'");
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR");
  quitarFalla("movctb_det_");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(egreso(), 0);
  EXPECT_EQ(cheque(), 120);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle"), 1);
  EXPECT_TRUE(f->button("CMD-SALVAR").enabled());
  h.answers = {mb::kNo};
  hl::click(*f, "CMD-SALVAR");  // the retry posts once
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_" + y_ + " WHERE mov_origen = 'cde'"), 1);
  EXPECT_EQ(cheque(), 121);
}

// The bank line takes the side the lines leave open.
TEST_F(EgresoTest, LaLineaDelBancoTomaLaDiferenciaDeLasLineas) {
  const struct {
    const char *numero, *valor, *banco;
  } casos[] = {{"81", "1000", "pag|111005|0.00|1000.00|2|120"},
               {"82", "-50", "pag|111005|50.00|0.00|2|120"},
               {"83", "-150.25", "pag|111005|150.25|0.00|2|120"}};
  for (const auto& c : casos) {
    root().execute("UPDATE mae_puc SET puc_proxcheque = 120 WHERE puc_cod LIKE '111005%'");
    auto f = abrir();
    cabecera(*f, true, c.numero);
    linea(*f, "519595", c.valor, "Gasto");
    h.answers = {mb::kNo};
    hl::click(*f, "CMD-SALVAR");
    const auto r = filas(egreso());
    ASSERT_EQ(r.size(), 2u) << c.valor;
    EXPECT_EQ(r[1], c.banco) << c.valor;
  }
}

}  // namespace
}  // namespace teskal::treasury
