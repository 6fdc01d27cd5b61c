// The concept editor of the tools menu, the service-bonus dates and the
// employee, year-and-id and period dialogs.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "common/records/lookup_records.h"
#include "common/text/list_items.h"
#include "payroll/pagos_nomina_fixture.h"
#include "payroll/payroll_records.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/barra_menu.h"

namespace teskal::payroll {
namespace {

using namespace forms;

// A list entry as the dialogs compose it: the name in 1-100 and the code at `pos`.
std::string entrada(const std::string& nombre, std::size_t pos, const std::string& codigo) {
  return common::Item<512>().poner(1, 100, nombre).poner(pos, codigo.size(), codigo).texto();
}
namespace hl = forms::headless;

class DialogosLiquidacionTest : public PagosNominaTest {
 protected:
  std::shared_ptr<Form> abrir(const char* forma) {
    auto r = h.open(forma, "PAYDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  std::string concepto(int cod) {
    return valor(
        "SELECT CONCAT_WS('|', nconc_nom, nconc_tnom, nconc_tipo_cal, nconc_tipo_val, "
        "nconc_recurrente, nconc_nat, nconc_cta, nconc_valbase) FROM nom_mae_conc WHERE "
        "empresa = 1 AND nconc_cod = " +
        std::to_string(cod));
  }
  std::string fechas(int ano) {
    return valor(
        "SELECT IFNULL(GROUP_CONCAT(fecha ORDER BY fecha), '') FROM nom_fijos_prima "
        "WHERE empresa = 1 AND ano = " +
        std::to_string(ano));
  }
};

TEST_F(DialogosLiquidacionTest, EditorDeConceptosNuevoExistenteYSinTipo) {
  root().execute(
      "INSERT INTO ref_nom_tipos (tnom_tip, tnom_nom) VALUES ('DEV', 'DEVENGADOS'), "
      "('DED', 'DEDUCCIONES') ON DUPLICATE KEY UPDATE tnom_nom = VALUES(tnom_nom)");
  // A new code, without a kind first: refused, the form stays.
  variablesAEnviar().modo = "N";
  auto f = abrir("FRMLIQCTO");
  EXPECT_EQ(f->caption(), "Liquidción Contrato de Trabajo");
  // Its menus stand on the form's menu bar, where a person finds them.
  for (const char* m : {"MNU-SALVAR", "MNU-SALIR"})
    EXPECT_EQ(teskal::testing::barraDelMenu(f->menu(m)), "CfMenu1") << m;
  hl::type(*f, "TxtCod", "120");
  hl::type(*f, "TxtNom", "BONO O'HARA");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text, "Debe seleccionar un Tipo de Concepto");
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(concepto(120), "(ninguna fila)");
  hl::choose(*f, "CboTNom", entrada("DEVENGADOS", 200, "DEV"));
  hl::click(*f, "OpManual");
  hl::click(*f, "OpTipDia");
  hl::click(*f, "OpDev");
  hl::click(*f, "ChkRecu");
  hl::type(*f, "TxtCta", "510506");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text, "El registro se ha guardado con éxito");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(concepto(120), "BONO O'HARA|DEV  |M|D|1|+|510506|1.0000");
  // An existing code opened by its code: changed, no second row.
  variablesAEnviar().modo = "E";
  variablesAEnviar().codigo = "50";
  f = abrir("FRMLIQCTO");
  EXPECT_EQ(f->text("TxtNom").text(), "APORTE SALUD EMPLEADO");
  EXPECT_TRUE(f->option("OpDed").value());
  hl::type(*f, "TxtNom", "SALUD");
  hl::menu(*f, "MNU-SALVAR");
  EXPECT_EQ(concepto(50), "SALUD|DED  |A|V|0|-|237005|0.0000");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_mae_conc WHERE empresa = 1 AND nconc_cod = 50"), "1");
  // A name of 100 characters with accents is kept whole, and cut after them.
  const std::string largo = "APORTE DE SALUD DEL EMPLEADO " + std::string(69, 'X') + "ÍÓ";
  f = abrir("FRMLIQCTO");
  hl::type(*f, "TxtNom", largo + "ÚLTIMO");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text, "El registro se ha guardado con éxito");
  EXPECT_EQ(concepto(50), largo + "|DED  |A|V|0|-|237005|0.0000");
  // Nothing else is checked: a code or a base that is no number is 0, a
  // negative one goes without its sign (the menu reaches the store while
  // the box keeps the focus).
  const struct {
    const char *codigo, *base;
    int guardado;
    const char* fila;
  } casos[] = {{"abc", "1.5", 0, "|1.5000"},
               {nullptr, "x1", 0, "|0.0000"},
               {"-122", "-1234.56789", 122, "|1234.5678"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.base);
    variablesAEnviar().modo = "N";
    f = abrir("FRMLIQCTO");
    hl::choose(*f, "CboTNom", entrada("DEVENGADOS", 200, "DEV"));
    hl::click(*f, "OpTipHora");
    hl::type(*f, "TxtValBase", c.base);
    if (c.codigo) hl::type(*f, "TxtCod", c.codigo);
    hl::menu(*f, "MNU-SALVAR");
    EXPECT_EQ(h.messages.back().text, "El registro se ha guardado con éxito");
    EXPECT_FALSE(f->isOpen());
    const std::string fila = concepto(c.guardado);
    EXPECT_EQ(fila.substr(fila.rfind('|')), c.fila);
  }
  // A kind no entry carries opens with none chosen; "&Salir" hands back blanks.
  root().execute("UPDATE nom_mae_conc SET nconc_tnom = 'ZZZZZ' WHERE nconc_cod = 99");
  variablesAEnviar().codigo = "99";
  f = abrir("FRMLIQCTO");
  EXPECT_EQ(f->combo("CboTNom").listIndex(), -1);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text, "Debe seleccionar un Tipo de Concepto");
  hl::menu(*f, "MNU-SALIR");
  EXPECT_EQ(variablesExternas().str(), std::string(83, ' ') + "0000");
}

// Showing a stored concept chooses its value type and leaves the base value
// as the form opened it; a click of the user opens or closes the base.
TEST_F(DialogosLiquidacionTest, MostrarUnConceptoNoAbreNiCierraLaBase) {
  variablesAEnviar().modo = "N";
  auto f = abrir("FRMLIQCTO");
  const bool alAbrir = f->text("TxtValBase").enabled();
  f->close();
  variablesAEnviar().modo = "E";
  variablesAEnviar().codigo = "50";
  for (const auto& [tipo, boton] :
       {std::pair{"V", "OpTipValor"}, std::pair{"H", "OpTipHora"}, std::pair{"D", "OpTipDia"}}) {
    SCOPED_TRACE(tipo);
    root().execute(
        "UPDATE nom_mae_conc SET nconc_tipo_val = ? WHERE empresa = 1 AND nconc_cod = 50",
        {std::string(tipo)});
    f = abrir("FRMLIQCTO");
    EXPECT_TRUE(f->option(boton).value());
    EXPECT_EQ(f->text("TxtValBase").enabled(), alAbrir);
    EXPECT_EQ(f->label("LblValBase").enabled(), alAbrir);
    hl::click(*f, std::string_view(tipo) == "D" ? "OpTipValor" : "OpTipDia");
    EXPECT_FALSE(f->text("TxtValBase").enabled());
    hl::click(*f, "OpTipHora");
    EXPECT_TRUE(f->text("TxtValBase").enabled());
    EXPECT_TRUE(f->label("LblValBase").enabled());
    f->close();
  }
}

TEST_F(DialogosLiquidacionTest, FechasDePrimaDelAno) {
  root().execute(
      "INSERT INTO nom_fijos_prima (empresa, ano, fecha) VALUES (1, 2024, '2024-12-20'), "
      "(1, 2024, '2024-06-28'), (1, 2023, '2023-06-30'), (2, 2024, '2024-06-30')");
  linkagePrimas().ano = 2024;
  auto f = abrir("FRMFECPRIMA");
  EXPECT_EQ(f->caption(), "Fechas de pago prima de servicios");
  EXPECT_EQ(f->button("cmdAdd").caption(), "");
  auto& lista = f->list("lstFecha");
  ASSERT_EQ(lista.listCount(), 2);
  EXPECT_EQ(lista.list(0), "2024/06/28");
  // Delete with none chosen does nothing.
  hl::focus(*f, "lstFecha");
  hl::keyUp(*f, 46);
  EXPECT_EQ(fechas(2024), "2024-06-28,2024-12-20");
  // Added twice: one row, the entry shown as added.
  hl::pickDate(*f, "FecPri", "2024/06/30");
  hl::click(*f, "cmdAdd");
  hl::click(*f, "cmdAdd");
  EXPECT_EQ(fechas(2024), "2024-06-28,2024-06-30,2024-12-20");
  EXPECT_EQ(lista.listCount(), 4);
  EXPECT_EQ(lista.list(3), "2024/06/30");
  // Another year's date is not checked: stored under the dialog's year.
  hl::pickDate(*f, "FecPri", "2025/06/30");
  hl::click(*f, "cmdAdd");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(fechas(2024), "2024-06-28,2024-06-30,2024-12-20,2025-06-30");
  EXPECT_EQ(lista.listCount(), 5);
  // The chosen entry goes, and only its row; other keys do nothing.
  hl::choose(*f, "lstFecha", "2024/12/20");
  hl::focus(*f, "lstFecha");
  hl::keyUp(*f, 45);
  EXPECT_EQ(lista.listCount(), 5);
  hl::keyUp(*f, 46);
  EXPECT_EQ(fechas(2024), "2024-06-28,2024-06-30,2025-06-30");
  EXPECT_EQ(lista.listCount(), 4);
  EXPECT_EQ(fechas(2023), "2023-06-30");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_fijos_prima WHERE empresa = 2"), "1");
}

TEST_F(DialogosLiquidacionTest, EmpleadoYAnoNitSoloAlElegirOAceptar) {
  lkEmpl().nit = 0;
  auto f = abrir("FRMSELEMPL");
  EXPECT_EQ(f->caption(), "Seleccione el Empleado");
  ASSERT_EQ(f->combo("CboEmpl").listCount(), 3);
  EXPECT_EQ(f->combo("CboEmpl").list(0), entrada("ANA PÉREZ", 200, "000000000000001001"));
  hl::closeBox(*f);
  EXPECT_EQ(lkEmpl().str(), std::string(18, '0'));
  f = abrir("FRMSELEMPL");
  hl::choose(*f, "CboEmpl", entrada("BETO GIL", 200, "000000000000001002"));
  hl::choose(*f, "CboEmpl", entrada("CARLA RÍOS", 200, "000000000000001003"));
  hl::closeBox(*f);
  EXPECT_EQ(lkEmpl().nit.value(), 1003u);

  auto& r = linkageAceptarAnonit();
  r.ano = 0;
  r.nit = 0;
  f = abrir("FRMACEPTARANONIT");
  EXPECT_EQ(f->caption(), "Año y ID a generar");
  hl::type(*f, "TxtAno", "2024");
  hl::type(*f, "TxtID", "1001");
  // Enter in a box accepts nothing: the dialog has no default button.
  hl::focus(*f, "TxtID");
  hl::press(*f, vk::kReturn);
  EXPECT_TRUE(f->isOpen());
  hl::closeBox(*f);
  EXPECT_EQ(r.str(), std::string(22, '0'));
  // Nothing is checked: whole parts without sign, the year's last four
  // digits, the id's last fourteen; a box without a number is read as 0,
  // with no message.
  const struct {
    const char *ano, *id, *registro;
  } casos[] = {{"2024", "123456789012345678", "2024000056789012345678"},
               {"924", "1001", "0924000000000000001001"},
               {"20245.7", "-1002.9", "0245000000000000001002"},
               {"20a4", "1001", "0000000000000000001001"},
               {"2024", "", "2024000000000000000000"},
               {"", "uno", "0000000000000000000000"}};
  const auto avisos = h.messages.size();
  for (const auto& c : casos) {
    f = abrir("FRMACEPTARANONIT");
    hl::type(*f, "TxtAno", c.ano);
    hl::type(*f, "TxtID", c.id);
    hl::click(*f, "CMD-ACEPTAR");
    EXPECT_FALSE(f->isOpen()) << c.ano;
    EXPECT_EQ(r.str(), c.registro) << c.ano;
    EXPECT_EQ(h.messages.size(), avisos) << c.ano;
  }
}

TEST_F(DialogosLiquidacionTest, PeriodoTodosYAnoDeTresCifras) {
  auto& p = lkRepNom();
  p.ano = 0;
  p.frecuencia.clear();
  p.periodo = 0;
  auto f = abrir("FRMSELPER");
  hl::choose(*f, "CboFrec", "Quincenal");
  const auto& per = f->combo("CboPer");
  ASSERT_EQ(per.listCount(), 27);
  // Names only in sight, each period's code after them (characters 100-101).
  const auto entrada = [](std::string nombre, const char* codigo) {
    nombre.resize(99, ' ');
    return nombre + codigo;
  };
  EXPECT_EQ(per.list(0), entrada("Todas las Quincenas", "00"));
  EXPECT_EQ(per.list(12), entrada("Prima 1er Semestre", "31"));
  EXPECT_EQ(per.list(25), entrada("Prima 2o Semestre", "32"));
  hl::choose(*f, "CboPer", per.list(0));
  hl::type(*f, "TxtAno", "924");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(p.str(), "0924Q00");
}

}  // namespace
}  // namespace teskal::payroll
