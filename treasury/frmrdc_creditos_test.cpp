// Lines the receipt composes: the instalments a stand-in credit viewer
// writes into tmp_rdc_creditos, the balance finder's document, and the late
// interest offered for it through the real dialog.
#include <gtest/gtest.h>

#include "treasury/frmrdc.h"
#include "treasury/frmrdc_fixture.h"
#include "treasury/frmrdc_textos.h"

namespace teskal::treasury {
namespace {

class CreditosTest : public ReciboTest {
 protected:
  void SetUp() override {
    ReciboTest::SetUp();
    h.standIn("DUESVIEW.DLL", "FRMCUOTAS");
  }
  // The viewer as it closes: the user's rows of the account replaced by the
  // instalments marked.
  void visor(std::vector<std::array<const char*, 4>> cuotas, const char* usuario = "jefe") {
    h.script("FRMCUOTAS", [this, cuotas, usuario](Form&) {
      const auto& e = duesviewEntrada();
      root().execute(
          "DELETE FROM tmp_rdc_creditos WHERE tmp_cta = ? AND tmp_usuario = ? AND tmp_modulo = ?",
          {e.cuenta.trimmed(), std::string(usuario), e.modulo.trimmed()});
      for (const auto& c : cuotas) {
        root().execute(
            "INSERT INTO tmp_rdc_creditos (tmp_cta, tmp_nit, tmp_usuario, tmp_modulo, tmp_tdoc, "
            "tmp_ndoc, tmp_suc, tmp_cuota_val, tmp_cuota_intc, tmp_cuota_intm) VALUES "
            "(?, ?, ?, ?, 'LC', ?, '01', ?, ?, ?)",
            {e.cuenta.trimmed(), static_cast<long long>(e.tercero.value()), std::string(usuario),
             e.modulo.trimmed(), std::string(c[0]), Decimal::fromString(c[1]),
             Decimal::fromString(c[2]), Decimal::fromString(c[3])});
        duesviewSalida().aceptado = "S";
      }
    });
  }
  // The receivable and its customer in the panel, the document field entered.
  void enDocumento(Form& f) {
    hl::focus(f, "TxtCta");
    hl::type(f, "TxtCta", "130505");
    hl::press(f, vk::kReturn);
    hl::focus(f, "TxtDocCtr");
  }
  struct Vista {
    std::string cuenta, concepto;
    Decimal valor;
  };
  static std::vector<Vista> lineas(Form& f) {
    std::vector<Vista> r;
    const auto& g = f.grid("TABMOV");
    for (int i = 1; i < g.rows(); ++i)
      r.push_back({g.textMatrix(i, 1), g.textMatrix(i, 10), rdc::montoDe(g.textMatrix(i, 9))});
    return r;
  }
};

TEST_F(CreditosTest, AnInstalmentBringsItsLateAndCurrentInterestAsFourLines) {
  auto f = abrir();
  cabecera(*f);
  // Another user's rows of the same account are not this capture's.
  root().execute(
      "INSERT INTO tmp_rdc_creditos (tmp_cta, tmp_nit, tmp_usuario, tmp_modulo, tmp_tdoc, "
      "tmp_ndoc, tmp_cuota_val) VALUES ('130505', 800100200, 'otro', 'rdc', 'LC', '9', 777)");
  visor({{"1234", "100000.00", "12000.00", "2500.00"}});
  enDocumento(*f);
  hl::menu(*f, "mnuCredito");
  EXPECT_EQ(duesviewEntrada().cuenta.trimmed(), "130505");
  EXPECT_EQ(duesviewEntrada().tercero.value(), 800100200u);
  EXPECT_EQ(duesviewEntrada().modulo.trimmed(), "rdc");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  const std::string sufijo = "LC    1234                ";
  const auto l = lineas(*f);
  ASSERT_EQ(l.size(), 4u);
  const struct {
    const char* cuenta;
    std::string concepto;
    long long valor;
  } esperadas[] = {{"130505", "CUOTA " + sufijo, 100000},
                   {"421010", "INTxMORA " + sufijo, 2500},
                   {"421005", "INT CORR " + sufijo, 12000},
                   {"270505", "INT CORR " + sufijo, -12000}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(l[i].cuenta, esperadas[i].cuenta);
    EXPECT_EQ(l[i].concepto, esperadas[i].concepto);
    EXPECT_EQ(l[i].valor, Decimal(esperadas[i].valor));
  }
  EXPECT_EQ(esperadas[0].concepto.size(), 32u);
  EXPECT_EQ(valorDe(*f, "TxtTotRec"), Decimal(102500));
  EXPECT_EQ(trabajo("tmp_cta = '130505' AND tmp_nit = 800100200 AND tmp_doc_tipdoc = 'LC' AND "
                    "tmp_doc_num = '1234' AND tmp_credito = 100000"),
            1);
  EXPECT_EQ(trabajo("tmp_cta = '270505' AND tmp_debito = -12000"), 1);
  EXPECT_EQ(rdc(f).campo(), "NO");
}

TEST_F(CreditosTest, WithoutTheFinancingAccountTheInterestPairStaysOut) {
  root().execute("UPDATE mae_puc SET puc_tipo_interes = 0");
  auto f = abrir();
  EXPECT_EQ(rdc(f).cuentaInteres(), "");
  cabecera(*f);
  visor({{"1", "100000.00", "12000.00", "2500.00"}, {"2", "50000.00", "0", "0"}});
  enDocumento(*f);
  hl::menu(*f, "mnuCredito");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Faltan datos para completar la operación");
  const auto l = lineas(*f);
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].cuenta, "130505");
  EXPECT_EQ(l[1].cuenta, "421010");
  EXPECT_EQ(l[2].valor, Decimal(50000)) << "the next instalment still comes";
  EXPECT_EQ(valorDe(*f, "TxtTotRec"), Decimal(152500));
}

TEST_F(CreditosTest, TheCommandActsOnlyFromTheDocumentAndOnMarkedRows) {
  auto f = abrir();
  cabecera(*f);
  hl::focus(*f, "TxtValor");
  hl::menu(*f, "mnuCredito");
  EXPECT_EQ(h.count("FRMCUOTAS"), 0);
  enDocumento(*f);
  visor({});  // closed with nothing marked
  hl::menu(*f, "mnuCredito");
  EXPECT_EQ(h.count("FRMCUOTAS"), 1);
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_EQ(trabajo(), 0);
}

// The balance finder's overdue document, then the interest on it.
class OfertaTest : public CreditosTest {
 protected:
  void tomarDocumento(Form& f, int dias) {
    h.standIn("BALANCEPICKX.DLL", "BALANCEPICK",
              [] { return std::make_unique<Eleccion>("BALANCEPICK", true); });
    h.script("BALANCEPICK", [dias](Form&) {
      auto& s = balancepickSalida();
      s.naturaleza = "D";
      s.tipo = "FV";
      s.numero = "501";
      s.saldo = Decimal(1000000);
      s.dias = dias;
    });
    enDocumento(f);
    hl::menu(f, "MnuBuscar");
    hl::type(f, "TxtConc", "FACTURA 501");
  }
};

TEST_F(OfertaTest, YesAddsTheInterestTheDialogComputesOnTheFinancingAccount) {
  auto f = abrir();
  cabecera(*f);
  tomarDocumento(*f, 45);
  EXPECT_EQ(f->text("TxtValor").value(), Decimal(1000000));
  EXPECT_EQ(f->text("TxtDocCtr").text(), "FV    501                 ");
  h.answers = {mb::kYes};
  h.script("FrmMora", [](Form& m) {
    EXPECT_EQ(m.text("txtdias").value(), Decimal(45));
    hl::type(m, "txtTasa", "1");
    hl::press(m, vk::kReturn);
  });
  hl::click(*f, "CMDADD");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "El documento presenta      45 días en mora. Desea calcular los intereses?");
  EXPECT_EQ(h.messages[0].title, "TeskalERP - Valida días en mora");
  EXPECT_EQ(frmmoraEntrada().deudor.str(), "00000000080010020000");
  EXPECT_EQ(frmmoraEntrada().numero.trimmed(), "501");
  const auto l = lineas(*f);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].cuenta, "130505");
  EXPECT_EQ(l[1].cuenta, "421005");
  EXPECT_EQ(l[1].valor, Decimal(1250));
  EXPECT_EQ(l[1].concepto, "INTERESES POR MORA CALCULADOS DOCUMENTO FV   501                 ");
  EXPECT_EQ(valorDe(*f, "TxtTotRec"), Decimal(1001250));
}

TEST_F(OfertaTest, NoOrZeroDaysLeaveOnlyTheTypedLine) {
  auto f = abrir();
  cabecera(*f);
  tomarDocumento(*f, 45);
  h.answers = {mb::kNo};
  hl::click(*f, "CMDADD");
  EXPECT_EQ(h.count("FrmMora"), 0);
  EXPECT_EQ(f->grid("TABMOV").rows(), 2);

  tomarDocumento(*f, 0);
  h.messages.clear();
  hl::click(*f, "CMDADD");
  EXPECT_TRUE(h.messages.empty()) << "no question";
  EXPECT_EQ(f->grid("TABMOV").rows(), 3);

  // A refused line is not offered its interest.
  tomarDocumento(*f, 45);
  f->text("TxtTer").setText({});
  h.messages.clear();
  hl::click(*f, "CMDADD");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Faltan datos para completar la operación");
  EXPECT_EQ(f->grid("TABMOV").rows(), 3);
}

}  // namespace
}  // namespace teskal::treasury
