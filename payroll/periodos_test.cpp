// The payroll's frequencies and periods: the lists of the settlement run, the
// last day of a period and the yearly constants' record.
#include "payroll/periodos.h"

#include <gtest/gtest.h>

#include <string>

#include "payroll/nomina_fixture.h"
#include "platform/forms/controls.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"

namespace teskal::payroll {
namespace {

// Checks the date rule against a table and needs no fixture. The frequencies are mostly padded to
// ten characters, so the cases also prove that trailing blanks are ignored.
TEST(PeriodosTest, UltimoDiaDelPeriodo) {
  struct Caso {
    int ano;
    int periodo;
    const char* frecuencia;
    const char* fecha;  // "": refused
  };
  // The Februaries cover each leap-year branch: 2024 divides by 4, 2023 does not, 2100 is a
  // century without a leap day and 2000 one with it. The refused rows sit just outside the ranges,
  // such as months 0 and 13 or fortnight 25, and code 31 with an empty frequency shows that a
  // bonus needs a known one too.
  const Caso casos[] = {
      {2024, 1, "Quincenal ", "2024/01/15"},  {2024, 2, "Quincenal ", "2024/01/31"},
      {2024, 3, "Quincenal ", "2024/02/15"},  {2024, 4, "Quincenal ", "2024/02/29"},
      {2023, 4, "Quincenal ", "2023/02/28"},  {2024, 5, "Quincenal ", "2024/03/15"},
      {2024, 6, "Quincenal ", "2024/03/31"},  {2024, 7, "Quincenal ", "2024/04/15"},
      {2024, 8, "Quincenal ", "2024/04/30"},  {2024, 9, "Quincenal ", "2024/05/15"},
      {2024, 10, "Quincenal ", "2024/05/31"}, {2024, 11, "Quincenal ", "2024/06/15"},
      {2024, 12, "Quincenal ", "2024/06/30"}, {2024, 13, "Quincenal ", "2024/07/15"},
      {2024, 14, "Quincenal ", "2024/07/31"}, {2024, 15, "Quincenal ", "2024/08/15"},
      {2024, 16, "Quincenal ", "2024/08/31"}, {2024, 17, "Quincenal ", "2024/09/15"},
      {2024, 18, "Quincenal ", "2024/09/30"}, {2024, 19, "Quincenal ", "2024/10/15"},
      {2024, 20, "Quincenal ", "2024/10/31"}, {2024, 21, "Quincenal ", "2024/11/15"},
      {2024, 22, "Quincenal ", "2024/11/30"}, {2024, 23, "Quincenal ", "2024/12/15"},
      {2024, 24, "Quincenal ", "2024/12/31"}, {2025, 1, "Mensual   ", "2025/01/31"},
      {2025, 2, "Mensual   ", "2025/02/28"},  {2000, 2, "Mensual   ", "2000/02/29"},
      {2100, 2, "Mensual   ", "2100/02/28"},  {2025, 3, "Mensual   ", "2025/03/31"},
      {2025, 4, "Mensual   ", "2025/04/30"},  {2025, 5, "Mensual   ", "2025/05/31"},
      {2025, 6, "Mensual   ", "2025/06/30"},  {2025, 7, "Mensual   ", "2025/07/31"},
      {2025, 8, "Mensual   ", "2025/08/31"},  {2025, 9, "Mensual   ", "2025/09/30"},
      {2025, 10, "Mensual   ", "2025/10/31"}, {2025, 11, "Mensual   ", "2025/11/30"},
      {2025, 12, "Mensual   ", "2025/12/31"}, {2025, 31, "Mensual   ", "2025/06/30"},
      {2025, 32, "Quincenal ", "2025/12/20"}, {2025, 0, "Mensual   ", ""},
      {2025, 13, "Mensual   ", ""},           {2025, 25, "Quincenal ", ""},
      {2025, 33, "Quincenal ", ""},           {2025, 0, "Quincenal ", ""},
      {2025, 3, "Electronica", ""},           {2025, 31, "", ""},
  };
  for (const Caso& c : casos) {
    // Names the row in a failure, since every case fails at the same EXPECT.
    SCOPED_TRACE(std::to_string(c.ano) + " " + std::to_string(c.periodo) + " " + c.frecuencia);
    EXPECT_EQ(NOMPER2FEC(c.ano, c.periodo, c.frecuencia), c.fecha);
  }
}

// Gives the tests that need NominaTest a suite name of their own, apart from the plain date table
// above.
class PeriodosListasTest : public NominaTest {};

// Walks the three states of the frequency list: nothing chosen, fortnights, months. The period
// list is reloaded by hand after each change, because choosing a frequency does not refill it
// here.
TEST_F(PeriodosListasTest, LasListasDeLaLiquidacionLlevanSuCodigo) {
  forms::Form f("PRUEBA");
  auto& frec = f.add<forms::ComboBox>("CboFrec", {0, 0, 10, 10});
  auto& per = f.add<forms::ComboBox>("CboPer", {0, 0, 10, 10});
  cargarCboFrec(frec);
  ASSERT_EQ(frec.listCount(), 2);
  EXPECT_EQ(frec.list(0), "Quincenal");
  EXPECT_EQ(frec.list(1), "Mensual");
  EXPECT_EQ(frec.listIndex(), -1);
  cargarCboPer(per, frec);  // no frequency yet: the months
  EXPECT_EQ(per.listCount(), 14);
  forms::headless::setup::listIndex(frec, 0);
  cargarCboPer(per, frec);
  ASSERT_EQ(per.listCount(), 26);
  EXPECT_EQ(per.listIndex(), -1);
  EXPECT_EQ(per.list(0).substr(0, 17), "Enero 1a Quincena");
  EXPECT_EQ(codigoPeriodo(per.list(0)), 1);
  // Fortnights 1 to 11 take indices 0 to 10, so the June bonus falls at 11 and fortnight 12 at
  // index 12, where index and code happen to agree.
  EXPECT_EQ(codigoPeriodo(per.list(11)), 31);
  EXPECT_EQ(per.list(11).substr(0, 18), "Prima 1er Semestre");
  EXPECT_EQ(codigoPeriodo(per.list(12)), 12);
  // The December bonus comes before the last fortnight, which is why code 32 is at 24 and code 24
  // at 25.
  EXPECT_EQ(codigoPeriodo(per.list(24)), 32);
  EXPECT_EQ(per.list(25).substr(0, 21), "Diciembre 2a Quincena");
  EXPECT_EQ(codigoPeriodo(per.list(25)), 24);
  EXPECT_EQ(per.list(25).size(), 101u);
  forms::headless::setup::listIndex(frec, 1);
  cargarCboPer(per, frec);
  ASSERT_EQ(per.listCount(), 14);
  // Six months precede the June bonus, which pushes July to index 7; the December bonus closes the
  // list at 13.
  EXPECT_EQ(codigoPeriodo(per.list(6)), 31);
  EXPECT_EQ(codigoPeriodo(per.list(7)), 7);
  EXPECT_EQ(codigoPeriodo(per.list(13)), 32);
  // A bare label is shorter than 101 characters and so carries no code.
  EXPECT_EQ(codigoPeriodo("Enero"), -1);
}

TEST_F(PeriodosListasTest, DatosFijosDelAno) {
  // Gives the aid cents, so the check below can tell implied decimals from plain padding.
  root().execute("UPDATE nom_fijos SET aux_trans = 162000.5 WHERE empresa = 1 AND ano = 2024");
  // A marker text: finding it again after the "N" answer proves that a missing year leaves the
  // caller's record alone.
  std::string registro = "SIN TOCAR";
  const std::string conexion = conexionAdo().texto.trimmed();
  auto r = NOMDATFIJOS(conexion, 1, 2030, registro);
  EXPECT_EQ(r.flag, 'N');
  EXPECT_EQ(registro, "SIN TOCAR");
  r = NOMDATFIJOS(conexion, 1, 2024, registro);
  EXPECT_EQ(r.flag, 'S') << r.mensaje;
  ASSERT_EQ(registro.size(), 500u);
  // The wage 1300000.00 in 18 digits, then the aid 162000.50 in 14, with no separator between
  // them.
  EXPECT_EQ(registro.substr(0, 32),
            "000000000130000000"
            "00000016200050");
  EXPECT_EQ(registro.find_first_not_of(' ', 32), std::string::npos);
  // Nothing is expected to answer on this port, so opening fails and the error must come back as a
  // flag with its message, not as an exception.
  r = NOMDATFIJOS("SERVER=127.0.0.1;PORT=1;DATABASE=ninguna;UID=u;PWD=p;", 1, 2024, registro);
  EXPECT_EQ(r.flag, 'E');
  EXPECT_FALSE(r.mensaje.empty());
}

}  // namespace
}  // namespace teskal::payroll
