// The payroll dialogs: the cost-centre choice and the period choice, and
// what they leave in their records.
#include <gtest/gtest.h>

#include <string>

#include "common/text/list_items.h"
#include "payroll/nomina_fixture.h"
#include "payroll/payroll_records.h"
#include "platform/forms/fixed_today.h"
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
  // The company's centres only: no blank entry before them.
  ASSERT_EQ(cbo.listCount(), 2);
  // Each the centre's name in 1-100 and its code at 200.
  const std::string administracion =
      common::Item<512>().poner(1, 100, "ADMINISTRACIÓN").poner(200, 5, "10").texto();
  const std::string planta =
      common::Item<512>().poner(1, 100, "PLANTA").poner(200, 5, "20").texto();
  EXPECT_EQ(cbo.list(0), administracion);
  EXPECT_EQ(cbo.list(1), planta);
  linkageNomCentro().centro.clear();
  hl::choose(*r.form, "CboCen", planta);
  EXPECT_EQ(linkageNomCentro().centro.trimmed(), "20");
  hl::choose(*r.form, "CboCen", administracion);
  EXPECT_EQ(linkageNomCentro().centro.trimmed(), "10");
  r.form->close();

  // Without centres the one blank entry answers blanks.
  root().execute("DELETE FROM mae_centros WHERE empresa = 1");
  auto s = h.open("FRMPIDECEN", "PAYDESK.DLL");
  ASSERT_TRUE(s) << s.message;
  ASSERT_EQ(s.form->combo("CboCen").listCount(), 1);
  EXPECT_EQ(s.form->combo("CboCen").list(0), "");
  linkageNomCentro().centro = "10";
  hl::choose(*s.form, "CboCen", "");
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
  forms::fixToday({2025, 3, 18});
  auto f = abrir();
  EXPECT_EQ(f->caption(), "Seleccione período a reportar");
  // Today's year, the two frequencies with none chosen, no period yet.
  EXPECT_EQ(f->text("TxtAno").text(), "2025");
  EXPECT_EQ(f->combo("CboFrec").listCount(), 2);
  EXPECT_EQ(f->combo("CboFrec").list(0), "Quincenal");
  EXPECT_EQ(f->combo("CboFrec").listIndex(), -1);
  EXPECT_EQ(f->combo("CboPer").listCount(), 0);
  EXPECT_EQ(f->label("LblFrec").caption(), "Frecuencia de Pago");
  EXPECT_EQ(f->label("LblPer").caption(), "Período a Liquidar");
  EXPECT_EQ(f->control("CMD-SALVAR").toolTip(), "Ejecutar proceso de liquidación de nómina");
  hl::choose(*f, "CboFrec", "Mensual");
  EXPECT_EQ(f->combo("CboPer").listCount(), 15);  // all, twelve months, two bonuses
  // No number at all: nothing written, the dialog stays.
  hl::type(*f, "TxtAno", "");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text, "Debe digitar el año a reportar");
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(p.ano.str(), "0000");
  hl::type(*f, "TxtAno", "2024");
  // The periods by name, the code out of sight after them.
  std::string bono = "Prima 2o Semestre";
  bono.resize(99, ' ');
  EXPECT_EQ(f->combo("CboPer").list(0).substr(0, 6), "Todos ");
  hl::choose(*f, "CboPer", bono + "32");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(p.ano.str() + p.frecuencia.str() + p.periodo.str(), "2024M32");
  // Closed by its box: the record stays as the caller left it.
  f = abrir();
  hl::type(*f, "TxtAno", "2025");
  hl::choose(*f, "CboFrec", "Quincenal");
  EXPECT_EQ(f->combo("CboPer").listCount(), 27);  // all, 24 fortnights, two bonuses
  hl::closeBox(*f);
  EXPECT_EQ(p.ano.str() + p.frecuencia.str() + p.periodo.str(), "0000 00");
  // Accepted with a year alone: no frequency, a blank and "0" for the
  // period not chosen.
  f = abrir();
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(p.ano.str() + p.frecuencia.str() + p.periodo.str(), "2025  0");
  // The year is not checked: its whole part without sign, its last four
  // digits (the report checks what it is given).
  const struct {
    const char *tecleado, *guardado;
  } anos[] = {{"2024.9", "2024"}, {"-2024", "2024"}, {"20245", "0245"}, {"24", "0024"}};
  for (const auto& c : anos) {
    f = abrir();
    hl::type(*f, "TxtAno", c.tecleado);
    hl::choose(*f, "CboFrec", "Quincenal");
    std::string octubre = "Octubre 2a Quincena";
    octubre.resize(99, ' ');
    hl::choose(*f, "CboPer", octubre + "20");
    hl::click(*f, "CMD-SALVAR");
    EXPECT_FALSE(f->isOpen()) << c.tecleado;
    EXPECT_EQ(p.str(), std::string(c.guardado) + "Q20") << c.tecleado;
  }
}

}  // namespace
}  // namespace teskal::payroll
