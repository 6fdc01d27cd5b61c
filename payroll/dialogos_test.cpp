// The payroll dialogs: the cost-centre choice and the period choice, and
// what they leave in their records.
#include <gtest/gtest.h>

#include <string>

#include "payroll/nomina_fixture.h"
#include "payroll/payroll_records.h"
#include "platform/forms/headless/headless.h"

namespace teskal::payroll {
namespace {

using namespace forms;
namespace hl = forms::headless;

class DialogosTest : public NominaTest {};

TEST_F(DialogosTest, ElCentroDeCostosElegidoQuedaEnElRegistro) {
  auto r = h.open("FRMPIDECEN", "PAYDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  auto& cbo = r.form->combo("CboCen");
  ASSERT_EQ(cbo.listCount(), 3);
  EXPECT_EQ(cbo.list(0), "");
  EXPECT_EQ(cbo.list(1), "ADMINISTRACIÓN");
  linkageNomCentro().centro.clear();
  hl::choose(*r.form, "CboCen", "PLANTA");
  EXPECT_EQ(linkageNomCentro().centro.trimmed(), "20");
  hl::choose(*r.form, "CboCen", "");
  EXPECT_EQ(linkageNomCentro().centro.trimmed(), "");
}

TEST_F(DialogosTest, ElPeriodoSoloSeEscribeAlAceptar) {
  auto& p = lkRepNom();
  const auto abrir = [&] {
    p.ano = 0;
    p.frecuencia.clear();
    p.periodo = 0;
    auto r = h.open("FRMSELPER", "PAYDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  };
  auto f = abrir();
  EXPECT_EQ(f->caption(), "Seleccione período a reportar");
  EXPECT_EQ(f->combo("CboPer").listCount(), 15);  // all, twelve months, two bonuses
  hl::type(*f, "TxtAno", "24");
  hl::click(*f, "CmdAceptar");
  EXPECT_EQ(h.messages.back().text, "Debe digitar el año a reportar");
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(p.ano.str(), "0000");
  hl::type(*f, "TxtAno", "2024");
  hl::choose(*f, "CboPer", "32 Prima 2o Semestre");
  hl::click(*f, "CmdAceptar");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(p.ano.str() + p.frecuencia.str() + p.periodo.str(), "2024M32");
  // Closed by its box: the record stays as the caller left it.
  f = abrir();
  hl::type(*f, "TxtAno", "2025");
  hl::choose(*f, "CboFrec", "Quincenal");
  EXPECT_EQ(f->combo("CboPer").listCount(), 27);  // all, 24 fortnights, two bonuses
  hl::closeBox(*f);
  EXPECT_EQ(p.ano.str() + p.frecuencia.str() + p.periodo.str(), "0000 00");
}

}  // namespace
}  // namespace teskal::payroll
