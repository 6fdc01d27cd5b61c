// TeskalPOS's reports form: the tree it opens with, the event map's pairs
// (and the pairs it does not answer), the node click preparing the panel,
// "Generar Informe" from the button and from the menu, a failing procedure
// and a second entry while one runs.
#include <algorithm>
#include <string>
#include <vector>

#include "common/forms/db_error_message.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/tree_view.h"
#include "pos/reportes/catalogo_reportes.h"
#include "pos/reportes/ventas/ventas_fiscal_fixture.h"
#include "reporting/registro_reportes.h"

namespace teskal::pos::reportes::testing {
namespace {

using forms::Event;

class FrmReportesPosTest : public FiscalPosTest {
 protected:
  void TearDown() override {
    registrarFamiliasReportes();  // the real procedures back
    FiscalPosTest::TearDown();
  }
  void raise(const char* control, Event e) { form_->raise(&form_->control(control), e); }
};

TEST_F(FrmReportesPosTest, OpensWithItsTreeAndTheSaleScreensConnection) {
  reporting::camposInformes().titulo = "Anterior";
  // The day of today is the machine's: one the server's clock does not show.
  forms::fixToday({2031, 6, 9});
  FRMREPORTES& f = abrir();
  forms::fixToday({});
  EXPECT_EQ(f.text("TxtHoy").text(), "2031/06/09");
  EXPECT_EQ(f.caption(), "Generación de Informes");
  const forms::TreeView& t = f.tree("TvReportes");
  std::vector<std::string> textos;
  // Two blanks a level down.
  for (const auto& n : t.nodes()) {
    std::string sangria;
    for (const forms::TreeNode* p = t.node(n.parent); p; p = t.node(p->parent)) sangria += "  ";
    textos.push_back(sangria + n.text);
  }
  // The seventeen nodes; the titles the families add have none.
  const std::vector<std::string> esperados = {"Informes de Maestros",
                                              "  Terceros",
                                              "  Productos",
                                              "  Lista de Precios",
                                              "Reportes de Tesorería",
                                              "  Control de Efectivos",
                                              "    Cierre de Caja",
                                              "Reportes de inventarios",
                                              "  Resumen Costos por Comprobante",
                                              "  Resumen Costos por Producto",
                                              "  Saldo de Mercancías",
                                              "  Auxiliar - Kárdex",
                                              "Reportes de Ventas",
                                              "  Resumen de Facturación",
                                              "  Formas de Pago Facturación",
                                              "  Ventas por Referencia",
                                              "  Comprobante Informe Diario Fiscal"};
  EXPECT_EQ(textos, esperados);
  // A family (root or sub-family) shows the pictures 1, 2 and 4, a report 3.
  for (const auto& n : t.nodes()) {
    const bool familia = std::any_of(t.nodes().begin(), t.nodes().end(),
                                     [&](const forms::TreeNode& h) { return h.parent == n.key; });
    EXPECT_EQ(std::vector<int>({n.image, n.selectedImage, n.expandedImage}),
              familia ? std::vector<int>({1, 2, 4}) : std::vector<int>({3, 3, 3}))
        << n.text;
  }
  EXPECT_EQ(t.selectedKey(), "G1");
  EXPECT_TRUE(f.conexion().isOpen());
  // Opening touches not the chosen title, and the panel shows its design
  // state: every group and its controls usable, the kind of third party hidden.
  EXPECT_EQ(reporting::camposInformes().titulo.trimmed(), "Anterior");
  for (const char* g : {"GrpOrden", "GrpFechas", "GrpNivel", "GrpDatos"}) {
    EXPECT_TRUE(f.control(g).enabled()) << g;
    for (const forms::Control* c : f.childrenOf(&f.control(g)))
      EXPECT_TRUE(c->enabled()) << c->name();
  }
  EXPECT_FALSE(f.control("GrpTipTer").visible());
  EXPECT_FALSE(f.control("CboTipTer").visible());
  f.close();
  EXPECT_FALSE(f.conexion().isOpen());
}

// The form and its panel where the designer put them.
TEST_F(FrmReportesPosTest, TheFormAndItsPanelAsDesigned) {
  FRMREPORTES& f = abrir();
  EXPECT_EQ((std::vector<int>{f.left(), f.top(), f.width(), f.height()}),
            (std::vector<int>{279, 89, 806, 615}));
  struct Caso {
    const char* control;
    forms::Rect rect;
  } casos[] = {
      {"CmShape1", {15, 60, 290, 545}},    {"CmShape2", {315, 60, 485, 545}},
      {"TvReportes", {30, 100, 255, 495}}, {"GrpOrden", {325, 100, 185, 75}},
      {"GrpFechas", {325, 185, 345, 85}},  {"GrpNivel", {675, 185, 115, 85}},
      {"GrpDatos", {325, 280, 465, 315}},  {"GrpTipTer", {525, 100, 265, 55}},
      {"TxtHoy", {125, 5, 100, 30}},       {"LblNomInforme", {230, 5, 570, 30}},
      {"LblAno", {10, 35, 120, 20}},       {"TxtAno", {130, 35, 40, 20}},
      {"DTPicker1", {245, 25, 95, 20}},    {"DTPicker2", {245, 50, 95, 20}},
  };
  // The buttons sit on the window's own ground: no coloured strip.
  EXPECT_FALSE(f.has("CmShape3"));
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.control);
    const forms::Rect& r = f.control(c.control).rect();
    EXPECT_EQ((std::vector<int>{r.left, r.top, r.width}),
              (std::vector<int>{c.rect.left, c.rect.top, c.rect.width}));
    EXPECT_EQ(r.height, c.rect.height);
  }
  // The data filters a row every 20 units, the lists 315 wide but the
  // branch's 270, the product's list 5 below its label.
  const char* filas[] = {"CboTipoCom", "ChkLinea2Mov", "TxtCtaIni", "TxtTer", "CboSuc", "CboCen",
                         "CboProy",    "CboVen",       "CboZon",    "CboFam", "CboGru", "CboSub"};
  int y = 25;
  for (const char* c : filas) {
    EXPECT_EQ(f.control(c).rect().top, y) << c;
    y += y == 25 ? 25 : 20;
  }
  EXPECT_EQ(f.control("LblProd").rect().top, 270);
  EXPECT_EQ(f.control("CboProd").rect().top, 275);
  for (const char* c : {"CboTipoCom", "CboCen", "CboProy", "CboVen", "CboZon", "CboFam", "CboGru",
                        "CboSub", "CboProd"})
    EXPECT_EQ(f.control(c).rect().width, 315) << c;
  EXPECT_EQ(f.control("CboSuc").rect().width, 270);
  EXPECT_EQ(f.control("ChkDSuc").rect().left, 410);
}

TEST_F(FrmReportesPosTest, TheEventMapAnswersItsPairsAndNoOthers) {
  EXPECT_EQ(FRMREPORTES::mapaEventos().size(), 33u);
  FRMREPORTES& f = abrir();
  auto& campos = reporting::camposInformes();
  struct Caso {
    const char* control;
    Event evento;
    const char* busqueda;  // the search kind afterwards
  };
  const Caso casos[] = {
      // Not in the map: nothing is called.
      {"LblAno", Event::Click, "XX"},
      {"ChkExporta", Event::Click, "XX"},
      {"CboCen", Event::Click, "XX"},
      {"TvReportes", Event::DblClick, "XX"},
      {"CboTipoCom", Event::SelChange, "XX"},
      {"TxtNivel", Event::Click, "XX"},
      // In the map.
      {"CmStatic1", Event::Click, "NO"},
      {"TvReportes", Event::Click, "NO"},
      {"ChkLinea2Mov", Event::Click, "NO"},
      {"TxtCtaIni", Event::GotFocus, "CT1"},
      {"TxtCtaFin", Event::Click, "CT2"},
      {"TxtTer", Event::GotFocus, "TER"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.control);
    campos.campoBusqueda = "XX";
    raise(c.control, c.evento);
    EXPECT_EQ(campos.campoBusqueda.trimmed(), c.busqueda);
  }
  EXPECT_TRUE(h.messages.empty());

  // The boxes and bars as the titles that use them leave them open.
  elegir("Balance de Prueba por Niveles");
  forms::headless::type(f, "TxtCtaFin", "1105");
  forms::headless::press(f, forms::vk::kReturn);
  EXPECT_EQ(f.text("TxtCtaFin").text(), "11059999999999999999");
  forms::headless::scroll(f, "VsbNivel", 4);
  EXPECT_EQ(f.text("TxtNivel").text(), "4");
  elegir("Información Exógena");
  forms::headless::scroll(f, "VsbAno", 2023);
  EXPECT_EQ(f.text("TxtAno").text(), "2023");
}

TEST_F(FrmReportesPosTest, ANodeClickChoosesTheTitleAndPreparesItsPanel) {
  elegir(kInformeFiscal);
  auto& campos = reporting::camposInformes();
  EXPECT_EQ(campos.titulo.trimmed(), kInformeFiscal);
  EXPECT_EQ(form_->label("LblNomInforme").caption(), kInformeFiscal);
  for (const char* c : {"GrpFechas", "LblFecini", "LblFecFin", "DTPicker1", "DTPicker2"})
    EXPECT_TRUE(form_->control(c).enabled()) << c;
  EXPECT_FALSE(form_->control("TxtAno").enabled());
  EXPECT_FALSE(form_->frame("GrpDatos").enabled());
  // Another title, or a group, disables them again.
  elegir("Terceros");
  EXPECT_FALSE(form_->frame("GrpFechas").enabled());
  elegir("Reportes de Ventas");
  EXPECT_EQ(campos.titulo.trimmed(), "Reportes de Ventas");
  EXPECT_FALSE(campos.esTitulo);
  generar();
  EXPECT_TRUE(h.messages.empty());
  EXPECT_FALSE(hayArchivos());
}

TEST_F(FrmReportesPosTest, TheButtonAndTheMenuRunTheTitleTheMenuNeverTheFiscalReport) {
  int llamadas = 0;
  reporting::registrarReporte("REPORTE-VEN-FISCAL", [&](reporting::PanelInformes&) { ++llamadas; });
  // Nothing chosen yet: nothing runs.
  abrir();
  reporting::camposInformes().esTitulo = false;
  generar();
  EXPECT_EQ(llamadas, 0);
  elegir(kInformeFiscal);
  generar();
  EXPECT_EQ(llamadas, 1);
  forms::headless::click(*form_, "MnuGenerar");
  EXPECT_EQ(llamadas, 1);
  EXPECT_TRUE(h.messages.empty());
  // The cash control node is a sub-family over the cash closing: choosing it
  // chooses no report, and neither the button nor the menu runs anything,
  // even after a report was chosen.
  const forms::TreeView& t = form_->tree("TvReportes");
  const forms::TreeNode* cierre = nullptr;
  for (const auto& n : t.nodes())
    if (n.text == "Cierre de Caja") cierre = &n;
  ASSERT_TRUE(cierre);
  ASSERT_TRUE(t.node(cierre->parent));
  EXPECT_EQ(t.node(cierre->parent)->text, "Control de Efectivos");
  int cierres = 0;
  reporting::registrarReporte("REPORTE-TES-CIERRE", [&](reporting::PanelInformes&) { ++cierres; });
  for (const char* boton : {"AMCButton1", "MnuGenerar"}) {
    elegir("Cierre de Caja");
    elegir("Control de Efectivos");
    EXPECT_FALSE(reporting::camposInformes().esTitulo) << boton;
    forms::headless::click(*form_, boton);
    EXPECT_EQ(cierres, 0) << boton;
    EXPECT_TRUE(h.messages.empty()) << boton;
  }
  elegir("Cierre de Caja");
  generar();
  EXPECT_EQ(cierres, 1);
  // The menu leaves out the titles that are neither master listings nor
  // movement reports: the cash closing and the cost summary run nothing.
  forms::headless::click(*form_, "MnuGenerar");
  EXPECT_EQ(cierres, 1);
  elegir("Resumen Costos por Producto");
  forms::headless::click(*form_, "MnuGenerar");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_TRUE(impresiones_.llamada().empty());
}

TEST_F(FrmReportesPosTest, AFailingProcedureIsToldAndASecondEntryIsRefused) {
  int llamadas = 0;
  reporting::registrarReporte("REPORTE-VEN-FISCAL", [&](reporting::PanelInformes& p) {
    ++llamadas;
    EXPECT_TRUE(dynamic_cast<FRMREPORTES&>(p).ocupado());
    // A click while the report waits: not entered again.
    forms::headless::click(p, "AMCButton1");
    reporting::camposInformes().metodoError = "OpenRS";
    throw data::DbError("42", 1146, "42S02", 0, "Table 'movinv_cab_2019' doesn't exist");
  });
  elegir(kInformeFiscal);
  generar();
  EXPECT_EQ(llamadas, 1);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método OpenRS", 0), 0u)
      << h.messages[0].text;
  EXPECT_EQ(h.messages[0].title, common::kTituloBaseDatos);
  EXPECT_FALSE(form_->ocupado());
  // The form goes on answering.
  generar();
  EXPECT_EQ(llamadas, 2);
}

}  // namespace
}  // namespace teskal::pos::reportes::testing
