// A purchase and the voucher prints on the demo company, as a person makes
// them on the real windows from the main menu: the inventory desk's purchases
// class, a purchase of a lot product typed with its lot, the capture left
// unsaved and recovered at the next New, saved and printed; then from each
// desk one voucher of the demo's month printed: an accounting voucher, a cash
// receipt, a payable, a disbursement, another inventory entry, the count sheet
// and a production order. Every print's data file is laid out with its
// template as the viewer's "Guardar PDF" does, written as a PDF and drawn as a
// picture under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "erp/screenshots/sesion_demo_fixture.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/records/decimal.h"
#include "platform/report/layout.h"
#include "platform/report/qt/render.h"
#include "tests/support/report_program_test.h"
#include "tests/support/screenshot_walk.h"

namespace teskal::compra_impresiones {
namespace {

namespace fs = std::filesystem;
namespace hl = forms::headless;
using teskal::Decimal;
using teskal::testing::AlAbrirse;
using teskal::testing::AvisosAnotados;
using teskal::testing::formaAbierta;
using teskal::testing::guardar;

void entrar(forms::Form& f, const char* caja, const std::string& valor) {
  hl::focus(f, caja);
  hl::type(f, caja, valor);
}

std::string leer(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class CompraImpresionesRecorrido : public teskal::testing::SesionDemo {
 protected:
  void SetUp() override {
    SesionDemo::SetUp();
    qt::application();
  }
  void TearDown() override {
    if (menu_) menu_->close();
    SesionDemo::TearDown();
  }
  void entrarAlMenu() {
    menu_ = ingresar(hechos_);
    principal_ = backend_.windowOf(*menu_);
    ASSERT_NE(principal_, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(principal_));
  }
  // The desk a main-menu button opens.
  std::shared_ptr<forms::Form> escritorio(const char* boton, const char* forma) {
    testing::pulsar(principal_, boton);
    std::shared_ptr<forms::Form> f;
    for (int i = 0; i < 100 && !(f = formaAbierta(forma)); ++i) QTest::qWait(50);
    EXPECT_NE(f, nullptr) << boton << " " << ::testing::PrintToString(backend_.mensajes);
    if (f) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(backend_.windowOf(*f)));
    }
    return f;
  }

  // The data file the report program was last started on, laid out with its
  // template, written as `nombre`.pdf and its first page drawn; its text.
  std::string impreso(const char* nombre) {
    const fs::path kwd = impresion_.llamada();
    EXPECT_FALSE(kwd.empty()) << nombre << " " << ::testing::PrintToString(backend_.mensajes);
    if (kwd.empty()) return {};
    fs::remove(impresion_.carpeta() / "llamada");
    std::string error;
    auto informe = report::Report::open(kwd, error);
    EXPECT_TRUE(informe) << nombre << " " << error;
    if (!informe) return {};
    EXPECT_EQ(informe->templateSource(), report::Report::TemplateSource::File) << nombre;
    fs::path pdf = teskal::testing::shot(nombre).toStdString();
    pdf.replace_extension(".pdf");
    EXPECT_TRUE(report::writePdf(*informe, pdf, error)) << error;
    EXPECT_GT(fs::exists(pdf) ? fs::file_size(pdf) : 0, 1000u) << nombre;
    const auto pagina = informe->page(0);
    EXPECT_TRUE(pagina);
    if (pagina) {
      EXPECT_TRUE(report::renderPage(*pagina, 96).save(teskal::testing::shot(nombre)));
    }
    return leer(kwd);
  }

  teskal::testing::ImpresionesDePrueba impresion_;
  AvisosAnotados backend_{forms::mb::kYes};
  std::set<std::string> hechos_;
  std::shared_ptr<MNUCTB> menu_;
  qt::FormWindow* principal_ = nullptr;
};

// One walk a suite: each suite is its own run on a freshly migrated demo.
class CompraRecuperadaRecorrido : public CompraImpresionesRecorrido {};
class ImpresionesRecorrido : public CompraImpresionesRecorrido {};

TEST_F(CompraRecuperadaRecorrido, APurchaseWithItsLotRecoveredSavedAndPrinted) {
  ASSERT_NO_FATAL_FAILURE(entrarAlMenu());
  auto desk = escritorio("CMD-MOVINV", "FRMINV");
  ASSERT_NE(desk, nullptr);
  qt::FormWindow* ventana = backend_.windowOf(*desk);
  testing::pulsar(ventana, "AMCBCOM");
  QTest::qWait(100);

  // The header and a line of the lot product, its lot in the lot dialog; then
  // the window closed with the line unsaved.
  AlAbrirse lotes("FRMELOTES", [&](qt::FormWindow* w) {
    forms::Form& d = w->form();
    const char* lote[] = {"LV-2606", "20260601", "20280531", "10"};
    for (int c = 0; c < 4; ++c) EXPECT_TRUE(hl::editCell(d, "VsFlexLote", 1, c, lote[c]));
    guardar(w, "compra_impresion_2_lote");
    hl::click(d, "CMD-SALVAR");
  });
  AlAbrirse captura("FRMCOMPRA", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    for (int i = 0; i < f.combo("CboCom").listCount(); ++i)
      if (f.combo("CboCom").list(i).substr(0, 2) == "CM") hl::chooseIndex(f, "CboCom", i);
    entrar(f, "TxtIDProvee", "900321457");
    entrar(f, "TxtConcepto", "Factura FE-5521 pintura para la bodega");
    EXPECT_EQ(f.label("LblNomProvee").caption(), "DISTRIBUIDORA EL PORVENIR S.A.S.");
    entrar(f, "TXTFACPR", "FE");
    entrar(f, "TXTNUMFACPR", "5521");
    hl::chooseIndex(f, "CboPuc", 0);
    entrar(f, "TxtCod", "AS-010");
    entrar(f, "TxtCantidad", "10");
    entrar(f, "TxtCosUni", "42000");
    entrar(f, "TxtBod", "1");
    hl::focus(f, "TxtConc");
    hl::click(f, "CMDADD");
    EXPECT_TRUE(lotes.hecho());
    EXPECT_EQ(f.grid("TABMOV").rows(), 2);
    // A supplier responsible for VAT: 19 % of 420,000 on the deductible VAT account;
    // the purchases withholding account sets no threshold, so 2.5 % is withheld
    // from the first peso.
    EXPECT_EQ(f.text("TXTTOTIVA").value(), Decimal(79800));
    EXPECT_EQ(f.text("TxtRf").value(), Decimal(10500));
    EXPECT_EQ(f.text("TxtTOTAL").value(), Decimal(489300));
    guardar(w, "compra_impresion_1_captura");
    hl::menu(f, "MNU-SALIR");
  });
  hl::click(*desk, "CMD-NUEVO");
  ASSERT_TRUE(captura.hecho());
  EXPECT_EQ(formaAbierta("FRMCOMPRA"), nullptr) << "leaving asks nothing";

  // New again: the unsaved capture offered, taken as the chooser shows it
  // chosen, and saved with its print.
  bool elegida = false, grabada = false;
  AlAbrirse recuperables("FRMVERTMP", [&](qt::FormWindow* w) {
    elegida = w->form().grid("TABMOV").rows() == 2;
    QTest::qWait(100);
    guardar(w, "compra_impresion_3_recuperables");
    testing::pulsar(w, "CMD-ACEPTAR");
  });
  AlAbrirse recuperada("FRMCOMPRA", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    QTest::qWait(100);
    EXPECT_EQ(f.grid("TABMOV").rows(), 2) << "the capture comes back";
    // The supplier's invoice and the payable account are given again.
    EXPECT_EQ(f.text("TXTNUMFACPR").text(), "");
    entrar(f, "TXTFACPR", "FE");
    entrar(f, "TXTNUMFACPR", "5521");
    hl::chooseIndex(f, "CboPuc", 0);
    guardar(w, "compra_impresion_4_recuperada");
    hl::click(f, "CMD-SALVAR");
    grabada = !f.isOpen();
  });
  const std::size_t avisos = backend_.mensajes.size();
  hl::click(*desk, "CMD-NUEVO");
  ASSERT_TRUE(recuperables.hecho());
  EXPECT_TRUE(elegida);
  ASSERT_TRUE(recuperada.hecho());
  EXPECT_TRUE(grabada) << ::testing::PrintToString(backend_.mensajes);
  ASSERT_GT(backend_.mensajes.size(), avisos);
  EXPECT_EQ(backend_.mensajes[avisos],
            "Hay 00000000000001 comprobantes por recuperar. Desea hacerlo en este momento ? ");
  EXPECT_EQ(backend_.mensajes.back(), "Desea Imprimir el comprobante ?");

  const std::string compra = impreso("compra_impresion_5_compra");
  EXPECT_EQ(compra.rfind("TEMPLATE=REPORTES\\COMINVCOMPRA.KWX", 0), 0u) << compra.substr(0, 60);
  EXPECT_NE(compra.find("|LOTE|LV-2606"), std::string::npos);
  EXPECT_NE(compra.find("|DETALLE1|AS-010"), std::string::npos);
  QTest::qWait(200);
  guardar(ventana, "compra_impresion_6_escritorio");
  desk->close();
}

// One voucher of the demo's month printed from each desk: the desk from its
// main-menu button, its class, the month, the first voucher and Print.
TEST_F(ImpresionesRecorrido, EachDeskPrintsAVoucherOfTheMonth) {
  ASSERT_NO_FATAL_FAILURE(entrarAlMenu());
  const struct {
    const char *boton, *escritorio, *clase, *rejilla, *foto, *plantilla, *seccion;
  } impresiones[] = {
      {"CMD-MOVCTB", "FRMMOVCTB", nullptr, "TABMOV", "impresion_comprobante_contable", "COMCTB",
       "|DETALLE1|"},
      {"CMD-MOVTES", "FRMMOVTES", "AMCBRDC", "TABMOV", "impresion_recibo_caja", "COMTESRC.KWX",
       "|FPAGO|"},
      {"CMD-MOVTES", "FRMMOVTES", "AMCBCXP", "TABMOV", "impresion_cuenta_por_pagar",
       "COMTESCXP.KWX", "|DETALLE1|"},
      {"CMD-MOVTES", "FRMMOVTES", "AMCBCDE", "TABMOV", "impresion_egreso", "COMTESCE.KWX",
       "|DETALLE1|"},
      {"CMD-MOVINV", "FRMINV", "AMCBENT", "tabinv", "impresion_entrada_inventario",
       "COMINVOTRO.KWX", "|DETALLE1|"},
      {"CMD-MOVINV", "FRMINV", "AMCBFIS", "tabinv", "impresion_conteo_fisico", "INVFISICO2.KWX",
       "|DETALLE1|"},
      {"CMD-PRODUCCION", "FRMFAB", "AMCBODP", "TAB-MOVINV", "impresion_orden_produccion",
       "COMINVODP.KWX", "|DETALLE1|"},
  };
  for (const auto& i : impresiones) {
    SCOPED_TRACE(i.foto);
    auto desk = escritorio(i.boton, i.escritorio);
    if (!desk) continue;
    qt::FormWindow* w = backend_.windowOf(*desk);
    if (i.clase) testing::pulsar(w, i.clase);
    QTest::qWait(100);
    if (desk->grid(i.rejilla).rows() < 2) {
      testing::pulsar(w, "ChkMes");
      QTest::qWait(200);
    }
    ASSERT_GT(desk->grid(i.rejilla).rows(), 1) << "nothing listed";
    hl::clickCell(*desk, i.rejilla, 1, 1);
    testing::pulsar(w, "CMD-IMPRIMIR");
    const std::string kwd = impreso(i.foto);
    EXPECT_EQ(kwd.rfind(std::string("TEMPLATE=REPORTES\\") + i.plantilla, 0), 0u)
        << kwd.substr(0, 60);
    EXPECT_NE(kwd.find(i.seccion), std::string::npos) << kwd.substr(0, 400);
    desk->close();
    QTest::qWait(100);
  }
}

}  // namespace
}  // namespace teskal::compra_impresiones
