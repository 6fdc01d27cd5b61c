// The masters browser calling the real chart-of-accounts and organisation
// forms: what they save comes back into its list.
#include <gtest/gtest.h>

#include "masters/frmmae_fixture.h"
#include "masters/organizacion/frmcoppuc.h"
#include "masters/organizacion/frmmaeproy.h"
#include "masters/organizacion/frmmaepuc.h"
#include "masters/organizacion/frmmaesuc.h"
#include "masters/organizacion/frmmaezon.h"
#include "masters/organizacion/frmpucleg.h"

namespace teskal::masters::testing {
namespace {

class FrmmaeOrganizacionTest : public FrmmaeTest {
 protected:
  void SetUp() override {
    FrmmaeTest::SetUp();
    real<FRMMAEPUC>("FRMMAEPUC");
    real<FRMMAESUC>("FRMMAESUC");
    real<FRMMAEZON>("FRMMAEZON");
    real<FRMMAEPROY>("FRMMAEPROY");
    real<FRMMAECEN>("FRMMAECEN");
    real<FRMPUCLEG>("FRMPUCLEG");
    real<FRMCOPPUC>("FRMCOPPUC");
    datos();
    // Runs after datos(), which inserts the accounts without these three columns; having no WHERE,
    // it also fills the 2023 account and company 2's.
    root().execute("UPDATE mae_puc SET puc_ma = 'May', puc_nat = 'Deb', puc_gru = 'Bal'");
  }
  template <class F>
  void real(const char* nombre) {
    h.standIn("MASTERDESK", nombre, [] { return std::make_unique<F>(); });
  }
  // Reads the first column of the first row, so the statement must return a row, as COUNT(*) does
  // even when nothing matches.
  long long cuenta(const std::string& sql, std::initializer_list<data::Value> params = {}) {
    data::Recordset rs(root(), sql, params);
    return rs[0].int64();
  }
};

TEST_F(FrmmaeOrganizacionTest, AnAccountIsAddedFromTheChartOfAccounts) {
  auto f = abrir();
  hl::click(*f, "AMCButton1");
  h.script("FRMMAEPUC", [](forms::Form& p) {
    // The blanks only part the levels: 1 1 05 10 is stored as 110510 filled with zeros to 20
    // digits, under the account 1105 that datos() created.
    hl::type(p, "TXT-COD", "1 1 05 10");
    hl::focus(p, "TXT-NOM");
    hl::type(p, "TXT-NOM", "CAJA MENOR");
    hl::click(p, "OptAux");
    hl::click(p, "AMCButton1");
  });
  hl::click(*f, "AMCButton6");
  EXPECT_EQ(h.pendingScripts(), 0);
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_puc WHERE empresa = 1 AND puc_ano = ? AND "
                   "puc_cod = '11051000000000000000' AND puc_ma = 'Aux'",
                   {anoActual()}),
            1);
}

TEST_F(FrmmaeOrganizacionTest, EachOrganisationMasterAddsItsRowToTheList) {
  struct Caso {
    const char* boton;
    const char* form;
    const char* codigo;
    const char* salvar;
  };
  for (const Caso c : {Caso{"AMCButton4", "FRMMAESUC", "CTG", "BTN-SALVAR"},
                       Caso{"AMCButton13", "FRMMAEZON", "SUR", "CMD-SALVAR"},
                       Caso{"AMCButton11", "FRMMAEPROY", "P01", "BTN-SALVAR"},
                       Caso{"AMCButton5", "FRMMAECEN", "VEN", "CMD-SALVAR"}}) {
    auto f = abrir();
    hl::click(*f, c.boton);
    const std::string codigo = c.codigo;
    h.script(c.form, [codigo, c](forms::Form& m) {
      hl::type(m, "TXT-COD", codigo);
      hl::type(m, "TXT-NOM", "NUEVO " + codigo);
      hl::click(m, c.salvar);
    });
    hl::click(*f, "AMCButton6");
    // The new row is expected last whatever the order: P01 would come before PROY1234 by code, and
    // NUEVO P01 before TORRE NORTE by name.
    EXPECT_EQ(filas(*f).back(), codigo + "|NUEVO " + codigo) << c.form;
    EXPECT_EQ(h.messages.back().text, "El registro se ha guardado con éxito");
    hl::closeBox(*f);
  }
}

TEST_F(FrmmaeOrganizacionTest, AShownBranchIsRenamedInItsRow) {
  auto f = abrir();
  hl::click(*f, "AMCButton4");  // BOG, MED
  h.script("FRMMAESUC", [](forms::Form& m) {
    EXPECT_EQ(m.text("TXT-NOM").text(), "MEDELLIN");
    hl::type(m, "TXT-NOM", "MEDELLIN CENTRO");
    hl::menu(m, "MNU-SALVAR");
  });
  // Grid row 2 is MED, as row 0 is the header; filas() drops the header, so the same record is at
  // index 1 below.
  hl::clickCell(*f, "TAB-MAE", 2, 0);
  hl::click(*f, "AMCButton7");
  EXPECT_EQ(filas(*f)[1], "MED|MEDELLIN CENTRO");
}

TEST_F(FrmmaeOrganizacionTest, TheToolsEntriesCopyTheYearsChartAndParameters) {
  const int ano = anoActual();
  auto f = abrir();
  hl::click(*f, "AMCButton1");
  for (const char* entrada : {"mnuCopPuc", "MnuCopParam"}) {
    h.script("FRMCOPPUC", [ano](forms::Form& c) {
      hl::type(c, "TXT-ANO", std::to_string(ano + 1));
      hl::click(c, "CMD-ACEPTAR");
    });
    h.answers.push_back(forms::mb::kYes);
    hl::menu(*f, entrada);
  }
  EXPECT_EQ(linkageAnoPuc().ano.value(), static_cast<unsigned>(ano));
  // Four are company 1's accounts of 2031 in datos(); the 2023 account and company 2's stay out,
  // and the second entry adds no rows to 2032.
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_puc WHERE empresa = 1 AND puc_ano = ?", {ano + 1}), 4);
  EXPECT_EQ(h.messages.back().text,
            "Desea copiar parámetros del PUC actual al PUC en el año dado ?");
}

TEST_F(FrmmaeOrganizacionTest, TheStandardChartCreatesTheMarkedAccountsOfTheYear) {
  auto f = abrir();
  hl::click(*f, "AMCButton1");
  h.script("FRMPUCLEG", [](forms::Form& p) {
    const auto& l = p.list("LstPuc");
    for (int i = 0; i < l.listCount(); ++i)
      if (records::Text<20>(l.list(i)).trimmed() == "1110") hl::mark(p, "LstPuc", i, true);
    hl::click(p, "CMD-CREAR");
  });
  linkageEmpresa().tipo_ctb = "PCGA";
  hl::click(*f, "CMD-PUCLEG");
  // datos() has 1110 only in 2023, named BANCOS, so a match in 2031 can only come from the form.
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_puc WHERE empresa = 1 AND puc_ano = ? AND "
                   "puc_cod = '11100000000000000000' AND puc_nom = 'Bancos'",
                   {anoActual()}),
            1);
}

}  // namespace
}  // namespace teskal::masters::testing
