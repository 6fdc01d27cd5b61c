// The panel of TeskalPOS's reports form: the rows of the sales titles and of
// the stock balance (the controls they enable, their presets and lists, each
// list with its blank first entry), a list whose read fails, the final
// warehouses from the first one chosen, the dispatch of every title from the
// button and the menu, and the master search into the panel's boxes.
#include <memory>
#include <string>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/records/lookup_records.h"
#include "platform/forms/headless/setup.h"
#include "pos/reportes/catalogo_reportes.h"
#include "pos/reportes/ventas/ventas_facturacion_fixture.h"
#include "reporting/entradas_lista.h"
#include "reporting/registro_reportes.h"
#include "tests/support/consulta_test.h"

namespace teskal::pos::reportes::testing {
namespace {

namespace hl = forms::headless;

class PanelPosTest : public FacturacionPosTest {
 protected:
  void TearDown() override {
    registrarFamiliasReportes();  // the real procedures back
    FacturacionPosTest::TearDown();
  }
  void clic(const std::string& titulo) {
    if (!form_) abrir();
    hl::setup::text(form_->text("TxtHoy"), "2024/03/17");  // the day, no box of its own
    elegirNodo(titulo);
  }
  std::vector<std::string> habilitados() {
    std::vector<std::string> r;
    for (const char* g : {"GrpOrden", "GrpTipTer", "GrpFechas", "GrpNivel", "GrpDatos"})
      for (forms::Control* c : form_->childrenOf(&form_->control(g)))
        if (c->enabled()) r.push_back(c->name());
    return r;
  }
};

// "Reporte Detallado" opens ticked; the kind of third party is hidden until a
// title offers it (the third parties listing) and hidden again by the next.
TEST_F(PanelPosTest, TheKindOfThirdPartyShowsOnlyForTheTitleThatOffersIt) {
  abrir();
  EXPECT_EQ(form_->check("ChkDetallado").value(), 1);
  const auto visibles = [&] {
    return form_->control("GrpTipTer").visible() && form_->control("CboTipTer").visible();
  };
  EXPECT_FALSE(form_->control("GrpTipTer").visible());
  EXPECT_FALSE(form_->control("CboTipTer").visible());
  clic("Terceros");
  EXPECT_TRUE(visibles());
  // The list with its blank first item, none of them chosen.
  EXPECT_EQ(form_->combo("CboTipTer").listIndex(), -1);
  clic("Resumen de Facturación");
  EXPECT_FALSE(form_->control("GrpTipTer").visible());
  EXPECT_FALSE(form_->control("CboTipTer").visible());
}

// The year's caption a title gives lasts until the next title: the reset
// puts back "Año de Movimientos".
TEST_F(PanelPosTest, TheResetPutsBackTheYearsCaption) {
  abrir();
  EXPECT_EQ(form_->label("LblAno").caption(), "Año de Movimientos");
  clic("Cuentas Contables");
  EXPECT_EQ(form_->label("LblAno").caption(), "Año del PUC");
  clic("Resumen de Facturación");
  EXPECT_EQ(form_->label("LblAno").caption(), "Año de Movimientos");
}

// The account boxes take any length; the reports read their first 20.
TEST_F(PanelPosTest, TheAccountBoxesHaveNoLengthLimit) {
  abrir();
  clic("Auxiliar General");
  const std::string largo = "1105051234567890123456789";
  for (const char* caja : {"TxtCtaIni", "TxtCtaFin"}) {
    SCOPED_TRACE(caja);
    hl::type(*form_, caja, largo);
    EXPECT_EQ(form_->text(caja).text(), largo);
  }
}

TEST_F(PanelPosTest, EachSalesRowEnablesWhatItsReportReadsAndPresetsThePeriod) {
  struct Caso {
    const char* titulo;
    std::vector<std::string> controles;
  };
  const std::vector<std::string> referencia = {
      "OptCodigo", "OptNombre", "ChkExporta", "LblFecini", "LblFecFin", "DTPicker1", "DTPicker2",
      "LblTer",    "TxtTer",    "LblVen",     "CboVen",    "LblZon",    "CboZon",    "LblFam",
      "CboFam",    "LblGru",    "CboGru",     "LblSub",    "CboSub"};
  const Caso casos[] = {
      {"Resumen de Facturación",
       {"LblFecini", "LblFecFin", "DTPicker1", "DTPicker2", "LblTipoCom", "CboTipoCom", "LblTer",
        "TxtTer", "LblVen", "CboVen", "LblZon", "CboZon"}},
      {"Formas de Pago Facturación",
       {"LblFecini", "LblFecFin", "DTPicker1", "DTPicker2", "LblTipoCom", "CboTipoCom", "LblVen",
        "CboVen", "LblZon", "CboZon"}},
      {"Ventas por Referencia",
       {"OptCodigo", "OptNombre", "ChkExporta", "LblFecini", "LblFecFin", "DTPicker1",
        "DTPicker2", "LblTer",    "TxtTer",     "LblSuc",    "CboSuc",    "LblVen",
        "CboVen",    "LblZon",    "CboZon",     "LblFam",    "CboFam",    "LblGru",
        "CboGru",    "LblSub",    "CboSub",     "LblProd",   "CboProd"}},
      {kInformeUtilidad, referencia},
      {kInformeFiscal, {"LblFecini", "LblFecFin", "DTPicker1", "DTPicker2"}},
      {"Reportes de Ventas", {}},
      // A text with a trailing blank chooses the title's own row.
      {"Productos ", {"OptCodigo", "OptNombre", "ChkExporta"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    clic(c.titulo);
    EXPECT_EQ(habilitados(), c.controles);
  }
  clic("Resumen de Facturación");
  EXPECT_EQ(form_->datePicker("DTPicker1").date(), (forms::Date{2024, 3, 1}));
  EXPECT_EQ(form_->datePicker("DTPicker2").date(), (forms::Date{2024, 3, 17}));
  // The fiscal report presets the period as well, whatever was picked before.
  forms::headless::pickDate(*form_, "DTPicker1", "2024/02/10");
  clic(kInformeFiscal);
  EXPECT_EQ(form_->datePicker("DTPicker1").date(), (forms::Date{2024, 3, 1}));
  EXPECT_EQ(form_->datePicker("DTPicker2").date(), (forms::Date{2024, 3, 17}));
  clic("Resumen de Facturación");
  // Only the invoicing types, after the blank entry, which is chosen.
  const forms::ComboBox& tipos = form_->combo("CboTipoCom");
  EXPECT_EQ(tipos.items(), (std::vector<std::string>{
                               "", reporting::entrada::codigoNombre("FE", "Factura electrónica"),
                               reporting::entrada::codigoNombre("FP", "Factura punto de venta")}));
  EXPECT_EQ(tipos.listIndex(), 0);
  EXPECT_EQ(form_->combo("CboZon").items(),
            (std::vector<std::string>{"", "Z1    - Norte", "Z2    - Sur"}));
  // After the card, whose list holds the warehouses: the branches again,
  // under their own caption, and the products; the breakdown stays off.
  root().execute("INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (7, 1, 'Centro')");
  clic("Auxiliar - Kárdex");
  clic("Ventas por Referencia");
  EXPECT_EQ(form_->combo("CboFam").item(3), reporting::entrada::clasificacion("BEB", "Bebidas"));
  EXPECT_EQ(form_->label("LblSuc").caption(), "Sucursal");
  EXPECT_EQ(form_->combo("CboSuc").items(),
            (std::vector<std::string>{"", reporting::entrada::codigoNombre("1", "Centro")}));
  EXPECT_GT(form_->combo("CboProd").listCount(), 0);
  EXPECT_FALSE(form_->control("ChkDSuc").enabled());
}

TEST_F(PanelPosTest, AListWhoseReadFailsKeepsItsBlankEntryOnly) {
  clic("Resumen de Facturación");
  ASSERT_EQ(form_->combo("CboZon").listCount(), 3);
  root().execute("RENAME TABLE mae_zonas TO mae_zonas_fuera");
  h.messages.clear();
  clic("Resumen de Facturación");
  root().execute("RENAME TABLE mae_zonas_fuera TO mae_zonas");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, common::kTituloBaseDatos);
  EXPECT_EQ(form_->combo("CboZon").items(), (std::vector<std::string>{""}));
  // The lists after it were still filled.
  EXPECT_EQ(form_->combo("CboTipoCom").listCount(), 3);
}

TEST_F(PanelPosTest, TheFinalWarehousesStartAtTheFirstChosen) {
  clic("Saldo de Mercancías");
  EXPECT_EQ(form_->label("LblFecini").caption(), "Corte");
  EXPECT_EQ(form_->label("LblSuc").caption(), "Bodega Inicial");
  EXPECT_EQ(form_->check("ChkDetallado").caption(), "Consolidar Bodegas");
  EXPECT_EQ(form_->combo("CboCen").listCount(), 0);
  struct Caso {
    int indice;  // in CboSuc, whose entries sort by their code
    std::vector<std::string> finales;
  };
  const std::string p = "0003 - Principal", t = "0007 - Trastienda", a = "0012 - Averías";
  const Caso casos[] = {{2, {"", t, a}}, {3, {"", a}}, {1, {"", p, t, a}}, {0, {"", p, t, a}}};
  for (const Caso& c : casos) {
    hl::chooseIndex(*form_, "CboSuc", c.indice);
    EXPECT_EQ(form_->combo("CboCen").items(), c.finales) << c.indice;
  }
  // Another title, whose one warehouse has no final one: the choice loads none.
  clic("Auxiliar - Kárdex");
  const std::vector<std::string> finales = form_->combo("CboCen").items();
  hl::chooseIndex(*form_, "CboSuc", 3);
  EXPECT_EQ(form_->combo("CboCen").items(), finales);
}

TEST_F(PanelPosTest, EveryTitleRunsItsProcedureFromTheButtonAndTheMenu) {
  abrir();
  std::vector<std::string> corridos;
  for (const FilaDespacho& f : filasDespacho())
    if (f.procedimiento)
      reporting::registrarReporte(f.procedimiento,
                                  [&corridos, n = std::string(f.procedimiento)](
                                      reporting::PanelInformes&) { corridos.push_back(n); });
  for (const FilaDespacho& f : filasDespacho()) {
    SCOPED_TRACE(f.titulo);
    clic(f.titulo);
    for (const char* boton : {"AMCButton1", "MnuGenerar"}) {
      corridos.clear();
      h.messages.clear();
      hl::click(*form_, boton);
      const bool corre = f.procedimiento && (std::string(boton) == "AMCButton1" || f.menu);
      EXPECT_EQ(corridos,
                corre ? std::vector<std::string>{f.procedimiento} : std::vector<std::string>{});
      if (!f.procedimiento) {
        ASSERT_EQ(h.messages.size(), 1u);
        EXPECT_EQ(h.messages[0].text, kEnConstruccion);
      }
    }
  }
  // The menu runs the master listings and the movement reports, eleven
  // titles; F9 is the menu.
  std::vector<std::string> delMenu;
  for (const FilaDespacho& f : filasDespacho())
    if (f.menu) delMenu.push_back(f.titulo);
  EXPECT_EQ(delMenu,
            (std::vector<std::string>{"Terceros", "Productos", "Cuentas Contables", "Comprobantes",
                                      "Sucursales", "Centros de Costo", "Proyectos",
                                      "Totales de Movimiento", "Comprobantes de Movimiento",
                                      "Auxiliar General", "Auxiliar por Tercero"}));
  clic("Productos");
  corridos.clear();
  hl::press(*form_, forms::vk::kF9);
  EXPECT_EQ(corridos, std::vector<std::string>{"REPORTE-MAE-PRODUCTOS"});
  clic("Ventas por Referencia");
  corridos.clear();
  hl::press(*form_, forms::vk::kF9);
  EXPECT_TRUE(corridos.empty());
  // Unregistered: the message.
  reporting::olvidarReporte("REPORTE-VEN-REFERENCIA");
  h.messages.clear();
  hl::click(*form_, "AMCButton1");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, kEnConstruccion);
}

TEST_F(PanelPosTest, TheMasterSearchFillsTheBoxLastEntered) {
  clic("Resumen de Facturación");
  reporting::camposInformes().ano = 2024;
  std::string entrada;
  // The search form picks a record, or closes with none picked.
  auto buscador = [&](bool elegido) {
    h.standIn("SEEKFORM.dll", "SEEKFORM",
              [elegido] { return std::make_unique<teskal::testing::Busqueda>(elegido); });
  };
  auto elegirMaestro = [&](const std::string& nit, const char* codigo) {
    buscador(true);
    h.script("SEEKFORM", [&entrada, nit, codigo](forms::Form&) {
      entrada = seekformEntrada().tipo.trimmed() + "/" + seekformEntrada().ano.str();
      seekformSalida().nit = nit;
      seekformSalida().codigo = codigo;
    });
  };
  // Two picks into "Tercero(s)", a zero pick changing nothing.
  hl::click(*form_, "TxtTer");
  elegirMaestro("00000000000901", "");
  hl::click(*form_, "AMCBBuscar");
  EXPECT_EQ(entrada, "TER/2024");
  EXPECT_EQ(form_->text("TxtTer").text(), "901");
  elegirMaestro("00000000000802", "");
  hl::press(*form_, forms::vk::kF7);
  EXPECT_EQ(form_->text("TxtTer").text(), "901,802");
  elegirMaestro("00000000000000", "");
  hl::click(*form_, "AMCBBuscar");
  EXPECT_EQ(form_->text("TxtTer").text(), "901,802");
  // The list is taken up to its first blank: what follows it is lost, a
  // list that begins with one gives only the comma.
  for (auto [tecleado, queda] : {std::pair{"901, 802", "901,,123"}, std::pair{" 901", ",123"}}) {
    hl::type(*form_, "TxtTer", tecleado);
    hl::click(*form_, "TxtTer");
    elegirMaestro("00000000000123", "");
    hl::click(*form_, "AMCBBuscar");
    EXPECT_EQ(form_->text("TxtTer").text(), queda) << tecleado;
  }
  buscador(false);
  h.script("SEEKFORM", [](forms::Form&) {});
  hl::click(*form_, "AMCBBuscar");
  EXPECT_EQ(form_->text("TxtTer").text(), ",123");
  // The account boxes, open for a ledger title, pass their own kind and the
  // report year.
  clic("Auxiliar General");
  reporting::camposInformes().ano = 2024;
  for (auto [caja, tipo] : {std::pair{"TxtCtaIni", "CT1"}, std::pair{"TxtCtaFin", "CT2"}}) {
    SCOPED_TRACE(tipo);
    hl::click(*form_, caja);
    elegirMaestro("0", "110505");
    hl::click(*form_, "AMCBBuscar");
    EXPECT_EQ(entrada, std::string(tipo) + "/2024");
    EXPECT_EQ(form_->text(caja).text(), "110505");
  }
  // A search closed without a choice writes no answer: an account box gets
  // the cleared one, blank, not the code the last pick left; the third
  // parties keep their list. A tree click ends the search.
  buscador(false);
  h.script("SEEKFORM", [](forms::Form&) {});
  hl::click(*form_, "AMCBBuscar");
  EXPECT_EQ(form_->text("TxtCtaFin").text(), "");
  EXPECT_EQ(form_->text("TxtCtaIni").text(), "110505");
  clic("Resumen de Facturación");
  hl::click(*form_, "TvReportes");
  const int antes = h.count("SEEKFORM");
  hl::click(*form_, "AMCBBuscar");
  EXPECT_EQ(h.count("SEEKFORM"), antes);
}

}  // namespace
}  // namespace teskal::pos::reportes::testing
