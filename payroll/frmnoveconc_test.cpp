// The capture by concept: its lists, the store of the grid in one unit of
// work under the caller's batch, a failure on one row leaving none, and the
// capture opened from the novelties form before it had a batch.
#include <gtest/gtest.h>

#include <string>

#include "payroll/novedades_fixture.h"
#include "payroll/payroll_records.h"

namespace teskal::payroll {
namespace {

using namespace forms;
namespace hl = forms::headless;

class FrmNoveConcTest : public NovedadesTest {
 protected:
  std::shared_ptr<Form> abrirCaptura(long long lote) {
    linkageNovedadesLote().lote = lote;
    auto r = h.open("FRMNOVECONC", "PAYDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  // The grid row of an employee.
  static int filaDe(const Form& f, const char* nit) {
    const auto& g = f.grid("TABMOV");
    for (int r = 1; r < g.rows(); ++r)
      if (g.textMatrix(r, 0) == nit) return r;
    return -1;
  }
  // Types into an employee's cell as a person does.
  static void escribir(Form& f, const char* nit, int col, const std::string& texto) {
    EXPECT_TRUE(hl::editCell(f, "TABMOV", filaDe(f, nit), col, texto)) << nit << " " << col;
  }
  static void elegirConcepto(Form& f, const char* nombre) {
    const auto& cbo = f.combo("CboConc");
    for (int i = 0; i < cbo.listCount(); ++i)
      if (cbo.list(i).starts_with(nombre)) hl::chooseIndex(f, "CboConc", i);
  }
};

TEST_F(FrmNoveConcTest, ConceptosYEmpleadosSinLosRetirados) {
  variablesExternas().texto = "antes";
  auto f = abrirCaptura(1);
  EXPECT_EQ(f->caption(), "Captura Novedades por Concepto");
  // The two date columns show short dates.
  for (int c : {2, 4}) EXPECT_EQ(f->grid("TABMOV").colFormat(c), "Short Date") << c;
  // The start date takes only what fits "9999/99/99"; the batch id shows as a number.
  EXPECT_EQ(f->grid("TABMOV").colEditMask(2), "9999/99/99");
  EXPECT_FALSE(hl::editCell(*f, "TABMOV", 1, 2, "2024-09-10"));
  EXPECT_EQ(f->text("TxtNovId").picture(), "zzzzzzzzzz9");
  EXPECT_EQ(f->control("CfMenu1").kind(), forms::Kind::MenuBar);
  EXPECT_TRUE(f->childrenOf(&f->control("CfMenu1")).empty());
  const auto& cbo = f->combo("CboConc");
  ASSERT_EQ(cbo.listCount(), 6);
  EXPECT_EQ(cbo.listIndex(), -1);
  // Each item as composed: the name in 1-100, the kind, the code and the
  // value kind after it; the last three kept with the item too.
  EXPECT_EQ(cbo.list(4), "VACACIONES DISFRUTADAS" + std::string(78, ' ') + "PPVAC00000000080 D");
  EXPECT_EQ(cbo.code(4), "PPVAC00000000080 D");
  EXPECT_EQ(variablesExternas().texto.trimmed(), "");
  const auto& g = f->grid("TABMOV");
  EXPECT_EQ(g.fixedCols(), 2);
  ASSERT_EQ(g.rows(), 4);  // CARLA is retired
  EXPECT_EQ(g.textMatrix(1, 1), "ANA PÉREZ");
  EXPECT_EQ(g.textMatrix(2, 1), "BETO GIL");
  EXPECT_EQ(g.textMatrix(3, 1), "DIANA MORA");
  EXPECT_EQ(g.textMatrix(3, 0), "1004");
  for (int c = 2; c < 7; ++c) EXPECT_EQ(g.textMatrix(1, c), "");

  // A company without manual concepts: an empty list, the record as it was.
  root().execute("UPDATE nom_mae_conc SET nconc_tipo_cal = 'A' WHERE empresa = 1");
  variablesExternas().texto = "antes";
  auto v = abrirCaptura(1);
  EXPECT_EQ(v->combo("CboConc").listCount(), 0);
  EXPECT_EQ(variablesExternas().texto.trimmed(), "antes");
}

// Three employees' values stored in one unit under the batch; rows without
// a quantity or a value are not stored; blank dates take the period's end.
TEST_F(FrmNoveConcTest, TresEmpleadosEnUnaUnidad) {
  auto f = abrirCaptura(1);  // September 2024, monthly
  hl::click(*f, "cmdadd");
  EXPECT_EQ(h.messages.back().text, "Seleccione el concepto de la novedad");
  elegirConcepto(*f, "HORA EXTRA DIURNA");
  const auto& g = f->grid("TABMOV");
  escribir(*f, "1001", 3, "2.5");
  escribir(*f, "1002", 3, "4");
  escribir(*f, "1002", 2, "2024/09/10");
  escribir(*f, "1004", 5, "1,000");
  hl::click(*f, "cmdadd");
  EXPECT_EQ(h.messages.back().text, "Se grabaron 3 novedades del concepto");
  EXPECT_EQ(
      lineas("c.nov_id = 1 AND d.dnov_conc = 10"),
      "1001/10/2024-09-30/2.50/2024-09-30/0.00/0 | 1002/10/2024-09-10/4.00/2024-09-30/0.00/0 | "
      "1004/10/2024-09-30/0.00/2024-09-30/1000.00/0");
  EXPECT_EQ(g.textMatrix(filaDe(*f, "1001"), 3), "");

  // Incapacities by concept get their rows too.
  elegirConcepto(*f, "INCAPACIDAD GENERAL");
  escribir(*f, "1004", 2, "2024/09/20");
  escribir(*f, "1004", 3, "3");
  hl::click(*f, "cmdadd");
  EXPECT_EQ(h.messages.back().text, "Se grabó 1 novedad del concepto");
  EXPECT_EQ(valor("SELECT CONCAT_WS(' ', inc_fecini, inc_fecfin, inc_valor) FROM nom_det_incap"),
            "2024-09-20 2024-09-22 266670.00");
}

// A refused cell or a failure on the third row: nothing of the grid stored.
TEST_F(FrmNoveConcTest, UnaFilaMalaNoDejaNinguna) {
  auto f = abrirCaptura(1);
  elegirConcepto(*f, "BONIFICACIÓN");
  const auto& g = f->grid("TABMOV");
  for (const char* nit : {"1001", "1002", "1004"}) escribir(*f, nit, 5, "1000");
  escribir(*f, "1004", 6, "x");
  hl::click(*f, "cmdadd");
  EXPECT_EQ(h.messages.back().text,
            "La columna Nit Beneficiario de DIANA MORA debe tener un número (hasta 14 enteros)");
  EXPECT_EQ(lineas("c.nov_id = 1 AND d.dnov_conc = 20"), "");
  escribir(*f, "1004", 6, "");
  root().execute(
      "CREATE TRIGGER prueba_falla BEFORE INSERT ON nom_det_nov FOR EACH ROW "
      "IF NEW.dnov_empl = 1004 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'; "
      "END IF");
  hl::click(*f, "cmdadd");
  root().execute("DROP TRIGGER prueba_falla");
  EXPECT_NE(h.messages.back().text.find("Falla de prueba"), std::string::npos);
  EXPECT_EQ(lineas("c.nov_id = 1 AND d.dnov_conc = 20"), "");
  EXPECT_EQ(g.textMatrix(filaDe(*f, "1001"), 5), "1000");  // kept for a retry
  hl::click(*f, "cmdadd");
  EXPECT_EQ(h.messages.back().text, "Se grabaron 3 novedades del concepto");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_det_nov WHERE nov_id = 1 AND dnov_conc = 20"), "3");
}

// The grid is stored by one statement; a date with dashes is refused by the
// grid's check in the program's words, and what the store routine refuses
// (an employee gone from the company since the grid was loaded) is still
// refused by it, naming what it refuses; either way nothing is stored.
// Each stored line leaves its one audit row of an addition.
TEST_F(FrmNoveConcTest, LoQueLaRutinaRechazaSigueRechazado) {
  auto f = abrirCaptura(1);
  elegirConcepto(*f, "BONIFICACIÓN");
  for (const char* nit : {"1001", "1002", "1004"}) escribir(*f, nit, 5, "1000");
  escribir(*f, "1002", 2, "2024/09/31");
  hl::click(*f, "cmdadd");
  EXPECT_NE(h.messages.back().text.find("debe tener una fecha AAAA/MM/DD"), std::string::npos)
      << h.messages.back().text;
  EXPECT_EQ(lineas("c.nov_id = 1 AND d.dnov_conc = 20"), "");
  escribir(*f, "1002", 2, "");
  root().execute("UPDATE nom_mae_empleados SET empresa = 9 WHERE nit = 1004");
  hl::click(*f, "cmdadd");
  EXPECT_NE(h.messages.back().text.find("El empleado 1004 no es de la empresa"), std::string::npos)
      << h.messages.back().text;
  EXPECT_EQ(lineas("c.nov_id = 1 AND d.dnov_conc = 20"), "");
  root().execute("UPDATE nom_mae_empleados SET empresa = 1 WHERE nit = 1004");
  const std::string antes = valor("SELECT IFNULL(MAX(id), 0) FROM aud_log");
  hl::click(*f, "cmdadd");
  EXPECT_EQ(h.messages.back().text, "Se grabaron 3 novedades del concepto");
  EXPECT_EQ(lineas("c.nov_id = 1 AND d.dnov_conc = 20"),
            "1001/20/2024-09-30/0.00/2024-09-30/1000.00/0 | "
            "1002/20/2024-09-30/0.00/2024-09-30/1000.00/0 | "
            "1004/20/2024-09-30/0.00/2024-09-30/1000.00/0");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(tabla, ' ', evento) ORDER BY id) FROM aud_log "
                  "WHERE id > " +
                  antes),
            "nom_det_nov Adición,nom_det_nov Adición,nom_det_nov Adición");
}

// From FRMNOVE before anything was stored: the batch goes as 0 with the
// period shown, the capture makes the period's header and stores under it;
// the novelties form is left as it was. Without a period chosen the capture
// says so and stores nothing.
TEST_F(FrmNoveConcTest, DesdeNovedadesSinLote) {
  const auto capturar = [&](Form& f) {
    h.script("FRMNOVECONC", [&](Form& c) {
      EXPECT_EQ(linkageNovedadesLote().str(), "00000000000");
      elegirConcepto(c, "BONIFICACIÓN");
      escribir(c, "1002", 5, "75000");
      hl::click(c, "cmdadd");
      c.close();
    });
    h.popupChoices.push_back("mnuConcepto");
    hl::mouseUp(f, "TABMOV", mouse::kRight);
  };
  auto sin = abrirNovedades();
  capturar(*sin);
  EXPECT_EQ(h.messages.back().text,
            "Seleccione el período de las novedades en Mantenimiento de Novedades de Nómina");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_det_nov WHERE dnov_conc = 20"), "0");
  sin->close();

  auto f = periodoNuevo("Mensual", 11);
  capturar(*f);
  EXPECT_EQ(h.count("FRMNOVECONC"), 2);
  EXPECT_EQ(h.messages.back().text, "Se grabó 1 novedad del concepto");
  EXPECT_EQ(lineas("c.nov_ano = 2024 AND c.nov_frecuencia = 'M' AND c.nov_periodo = 11"),
            "1002/20/2024-11-30/0.00/2024-11-30/75000.00/0");
  EXPECT_EQ(f->text("TxtNovId").text(), "");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_TRUE(f->combo("CboPer").enabled());
}

}  // namespace
}  // namespace teskal::payroll
