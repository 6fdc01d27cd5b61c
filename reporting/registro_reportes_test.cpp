// What a program and its report families register in the core, without any
// program's forms: title rows in the order added, each title's first row
// kept, and panel steps found under each of their names and run on a panel.
#include "reporting/registro_reportes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/headless/headless.h"
#include "reporting/panel_informes.h"

namespace teskal::reporting {
namespace {

std::vector<std::string> titulos() {
  std::vector<std::string> r;
  for (const FilaTitulo& f : filasTitulo()) r.push_back(f.titulo);
  return r;
}

TEST(FilasTituloDelNucleo, TheProgramsRowsComeFirstAndATitleKeepsItsFirstRow) {
  const std::string largo = std::string(100, 'L');
  agregarFilasTitulo({{"Balance", {{"TIPO-CARTERA", "cxc"}}, {"FILTRO-FECHAS"}, {}},
                      {"Cartera", {}, {"FILTRO-CORTE"}, {}},
                      {largo + "A", {}, {"FILTRO-ANO"}, {}}});
  // A family's rows after them; its row for a title already there, and one
  // that differs only past the 100th character, are not taken.
  agregarFilasTitulo({{"Balance   ", {}, {"FILTRO-NIVEL"}, {}},
                      {"Ventas", {}, {"FILTRO-VENDEDORES"}, {}},
                      {largo + "B", {}, {"FILTRO-NIVEL"}, {}}});
  EXPECT_EQ(titulos(), (std::vector<std::string>{"Balance", "Cartera", largo + "A", "Ventas"}));
  const FilaTitulo* balance = filaDeTitulo("Balance");
  ASSERT_NE(balance, nullptr);
  EXPECT_EQ(balance->pasos, std::vector<std::string>{"FILTRO-FECHAS"});
  ASSERT_EQ(balance->antes.size(), 1u);
  EXPECT_EQ(balance->antes[0].destino, "TIPO-CARTERA");
  EXPECT_EQ(filaDeTitulo(largo)->pasos, std::vector<std::string>{"FILTRO-ANO"});
  EXPECT_EQ(filaDeTitulo(" Balance"), nullptr);
  EXPECT_EQ(filaDeTitulo("balance"), nullptr);

  // Registering the same family again, as the tests that put procedures
  // back do, adds nothing.
  agregarFilasTitulo({{"Ventas", {}, {"FILTRO-VENDEDORES"}, {}}});
  EXPECT_EQ(filasTitulo().size(), 4u);
}

class PanelPasos : public PanelInformes {
 public:
  PanelPasos() : PanelInformes("PANELPASOS") {}
  data::Connection& conexion() override { return conexion_; }
  void reportarFallo(const data::DbError&) override {}
  std::vector<std::string> corridos;

 private:
  data::Connection conexion_;
};

TEST(PasosDelNucleo, AStepRunsOnThePanelUnderEachOfItsNames) {
  forms::headless::Headless h;
  auto panel = std::make_shared<PanelPasos>();
  for (const char* nombre : {"FILTRO-FECHAS", "HABILITAR-FECHAS"})
    registrarPaso(nombre, [nombre](PanelInformes& p) {
      dynamic_cast<PanelPasos&>(p).corridos.push_back(nombre);
    });
  for (const char* nombre : {"HABILITAR-FECHAS", "FILTRO-FECHAS"}) {
    const PasoPanel* paso = pasoPanel(nombre);
    ASSERT_NE(paso, nullptr) << nombre;
    (*paso)(*panel);
  }
  EXPECT_EQ(panel->corridos, (std::vector<std::string>{"HABILITAR-FECHAS", "FILTRO-FECHAS"}));
  EXPECT_EQ(pasoPanel("HABILITA-FECHAS"), nullptr);

  // Registered again, the name runs the new step.
  registrarPaso("FILTRO-FECHAS",
                [](PanelInformes& p) { dynamic_cast<PanelPasos&>(p).corridos.push_back("otro"); });
  (*pasoPanel("FILTRO-FECHAS"))(*panel);
  EXPECT_EQ(panel->corridos.back(), "otro");
}

}  // namespace
}  // namespace teskal::reporting
