// A clerk's cash receipt in the Qt window, offscreen: from the treasury
// browser a new receipt takes the customer's instalment with its late
// interest from the credit viewer, is balanced with two payments, saved and
// printed, and is then reopened from the browser with the same lines. Each
// step is kept as a picture under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <fstream>
#include <thread>

#include "platform/forms/registry.h"
#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/carpetas_compartidas.h"
#include "tests/support/programa_reportes.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/screenshot_walk.h"
#include "treasury/frmrdc_fixture.h"

namespace teskal::treasury {
namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;

namespace fs = std::filesystem;

void retrato(QWidget* w, const char* nombre) {
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(w, shot(nombre))) << nombre;
  expectPicture(shot(nombre));
}

std::string recortado(std::string t) {
  while (!t.empty() && t.back() == ' ') t.pop_back();
  while (!t.empty() && t.front() == ' ') t.erase(0, 1);
  return t;
}

// The modal window of that form, when it is the one in front.
qt::FormWindow* deLaForma(QWidget* frente, const char* nombre) {
  auto* w = qobject_cast<qt::FormWindow*>(frente);
  return w && w->form().name() == nombre ? w : nullptr;
}

class RecorridoRecibo : public ReciboTest {
 protected:
  void SetUp() override {
    ReciboTest::SetUp();
    qt::application();
    // The report program is a script that notes what it is given.
    programa_ = folder() / "kwx.sh";
    nota_ = folder() / "kwx.txt";
    {
      std::ofstream s(programa_);
      s << "#!/bin/sh\necho \"$@\" >> '" << nota_.string() << "'\n";
    }
    fs::permissions(programa_, fs::perms::owner_all);
    ::teskal::testing::programaReportes(programa_.c_str());
    // Report file names must fit their 72 characters.
    temporal_ = "/tmp/tkr" + std::to_string(getpid());
    setenv("TESKAL_TEMP_ROOT", temporal_.c_str(), 1);
    ::teskal::testing::carpetasCompartidas();
  }
  void TearDown() override {
    unsetenv("TESKAL_PROGRAM_FILES");
    fs::remove_all(temporal_);
    ReciboTest::TearDown();
  }
  std::vector<std::string> argumentos() {
    std::vector<std::string> r;
    std::ifstream n(nota_);
    for (std::string l; std::getline(n, l);) r.push_back(l);
    return r;
  }
  // A grid as the clerk reads it, row by row, cells joined.
  static std::vector<std::string> filas(const Form& f, const char* grilla, int desde, int hasta) {
    std::vector<std::string> r;
    const auto& g = f.grid(grilla);
    for (int i = 1; i < g.rows(); ++i) {
      std::string fila;
      for (int c = desde; c <= hasta; ++c) {
        if (c > desde) fila += '|';
        fila += recortado(g.textMatrix(i, c));
      }
      r.push_back(fila);
    }
    return r;
  }

  fs::path programa_, nota_, temporal_;
};

TEST_F(RecorridoRecibo, AnInstalmentWithItsLateInterestIsReceivedSavedPrintedAndReopened) {
  qt::QtBackend backend;
  // The credit viewer is another library's form: a stand-in marks instalment
  // 1 of the customer's credit as the real one writes it.
  forms::ScopedForm visor("DUESVIEW", "FRMCUOTAS",
                          [] { return std::make_unique<Form>("FRMCUOTAS"); });
  std::vector<std::string> mensajes;
  std::vector<std::string> capturado, reabierto, pagosCapturados, pagosReabiertos;
  int paso = 0;  // 0: the new receipt, 1: the reopened one

  teskal::testing::AlFrente cuotas([&](QWidget* frente) {
    qt::FormWindow* w = deLaForma(frente, "FRMCUOTAS");
    if (!w) return;
    const auto& e = duesviewEntrada();
    root().execute(
        "INSERT INTO tmp_rdc_creditos (tmp_cta, tmp_nit, tmp_usuario, tmp_modulo, tmp_tdoc, "
        "tmp_ndoc, tmp_suc, tmp_cuota_val, tmp_cuota_intc, tmp_cuota_intm) VALUES "
        "(?, ?, ?, ?, 'LC', '123-1', '01', 1000000, 12000, 20000)",
        {e.cuenta.trimmed(), static_cast<long long>(e.tercero.value()),
         linkageUsuario().usuario.trimmed(), e.modulo.trimmed()});
    duesviewSalida().aceptado = "S";
    w->form().close();
  });

  // The clerk at the receipt form.
  teskal::testing::AlFrente persona([&](QWidget* frente) {
    qt::FormWindow* w = deLaForma(frente, "FRMRDC");
    if (!w) return;
    Form& f = w->form();
    if (paso == 0) {
      paso = -1;  // once
      cabecera(f);
      hl::type(f, "TxtConcepto", "PAGO CUOTA 1 CREDITO 123");
      hl::focus(f, "TxtCta");
      hl::type(f, "TxtCta", "130505");
      hl::press(f, vk::kReturn);
      hl::focus(f, "TxtDocCtr");
      hl::menu(f, "mnuCredito");
      retrato(w, "recibo_1_cuota");
      pago(f, "Caja general", "Efectivo", "520000");
      pago(f, "Banco de la Sabana", "Cheque", "500000", "55821");
      capturado = filas(f, "TABMOV", 1, 10);
      pagosCapturados = filas(f, "TABPAGO", 0, 4);
      retrato(w, "recibo_2_pagos");
      hl::click(f, "CMD-SALVAR");
      if (f.isOpen()) QTimer::singleShot(0, [&f] { f.close(); });  // the save refused
    } else if (paso == 1) {
      paso = -1;
      reabierto = filas(f, "TABMOV", 1, 10);
      pagosReabiertos = filas(f, "TABPAGO", 0, 4);
      retrato(w, "recibo_4_reabierto");
      f.close();
    }
  });

  // Its answers: Yes to the print question, OK to anything else, each told.
  teskal::testing::AlFrente respuestas([&](QWidget* frente) {
    auto* box = qobject_cast<QMessageBox*>(frente);
    if (!box) return;
    mensajes.push_back(box->text().toStdString());
    if (box->text().startsWith("Desea Ver/Imprimir")) {
      retrato(box->window(), "recibo_3_pregunta");
      for (QAbstractButton* b : box->buttons())
        if (b->property("answer").toInt() == mb::kYes) return b->click();
    }
    box->accept();
  });

  // The main menu's "Mantenimiento de comprobantes de Tesorería".
  auto r = backend.open("FRMMOVTES", "TREASDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  Form& b = *r.form;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(backend.windowOf(b)));
  hl::click(b, "AMCBRDC");
  if (b.check("ChkMes").value() == 1) hl::click(b, "ChkMes");
  hl::pickDate(b, "Calendario", dia(10));
  hl::menu(b, "mnuFecSys");  // the receipt on the listed day
  hl::click(b, "CMD-NUEVO");

  EXPECT_EQ(mensajes, std::vector<std::string>{"Desea Ver/Imprimir el Comprobante ? "});
  // Account, third party, branch, centre, project, document, base, rate, value, concept.
  const std::vector<std::string> lineas = {
      "130505|800,100,200||||LC    123-1|$0.00|0.000|1,000,000.00|CUOTA LC    123-1",
      "421010||||||$0.00|0.000|20,000.00|INTxMORA LC    123-1",
      "421005||||||$0.00|0.000|12,000.00|INT CORR LC    123-1",
      "270505||||||$0.00|0.000|-12,000.00|INT CORR LC    123-1"};
  EXPECT_EQ(capturado, lineas);
  const std::vector<std::string> dosPagos = {
      "Caja general" + std::string(48, ' ') +
          "|110505|Efectivo            |00000000010|520,000.00||pago",
      "Banco de la Sabana" + std::string(42, ' ') +
          "|111005|Cheque              |00000000020|500,000.00|55821|pago"};
  EXPECT_EQ(pagosCapturados, dosPagos);
  const long long mov = contar("SELECT IFNULL(MAX(id), 0) FROM movctb_cab_" + y_ +
                               " WHERE mov_origen = 'rdc' AND mov_tipo = 'RA' AND mov_num = '50'");
  ASSERT_GT(mov, 0) << "saved under the counter's number";
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_det_" + y_ + " WHERE mov_id = ?", {mov}), 6);
  EXPECT_EQ(contar("SELECT SUM(lmov_debito) - SUM(lmov_credito) FROM movctb_det_" + y_ +
                       " WHERE mov_id = ?",
                   {mov}),
            0);

  // Printed: the report program was started on the receipt's data file.
  for (int i = 0; i < 50 && argumentos().empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto args = argumentos();
  ASSERT_EQ(args.size(), 1u);
  EXPECT_EQ(args[0].rfind(temporal_.string(), 0), 0u) << args[0];
  std::ifstream datos(args[0]);
  ASSERT_TRUE(datos.good()) << args[0];
  const std::string contenido((std::istreambuf_iterator<char>(datos)), {});
  for (const char* parte :
       {"|COMPROBA|RA   |Recibo autom", "|50 ", "|2026/03/10|", "|CUOTA LC    123-1",
        "|INTxMORA LC    123-1", "|Cheque         |pago", "1,020,000.00|PAGO CUOTA 1"})
    EXPECT_NE(contenido.find(parte), std::string::npos) << parte;

  // The browser lists it; the clerk reopens it.
  QTest::qWait(100);
  const auto& g = b.grid("TABMOV");
  int fila = 0;
  for (int i = 1; i < g.rows(); ++i)
    if (g.value(i, 7).toInt64() == mov) fila = i;
  ASSERT_GT(fila, 0);
  hl::clickCell(b, "TABMOV", fila, 0);
  retrato(backend.windowOf(b), "recibo_0_navegador");
  paso = 1;
  hl::click(b, "CMD-EDITAR");
  persona.detener();
  respuestas.detener();
  cuotas.detener();
  // The same lines; a line saved without a branch took the receipt's ("01").
  std::vector<std::string> conSucursal = lineas;
  for (auto& l : conSucursal) {
    const auto p = l.find('|', l.find('|') + 1);
    l.insert(p + 1, "01");
  }
  EXPECT_EQ(reabierto, conSucursal);
  EXPECT_EQ(pagosReabiertos, dosPagos);
  EXPECT_EQ(mensajes.size(), 1u) << mensajes.back();
  b.close();
}

// Two of the customer's invoices taken with F7 from the real balance finder;
// one removed, the other lowered to what is paid now; saved and reopened.
TEST_F(RecorridoRecibo, TwoDocumentsFromTheFinderAreReceivedChangedSavedAndReopened) {
  root().execute("UPDATE mae_puc SET puc_nat = 'Deb' WHERE puc_cod LIKE '130505%'");
  const long long factura = comprobante("ctb", "FV", "1", dia(1), 800100200);
  for (const auto& [num, valor] : {std::pair{"301", "1000"}, std::pair{"303", "3000.50"}}) {
    root().execute("INSERT INTO movctb_det_" + y_ +
                       " (mov_id, lmov_cta, lmov_ter, lmov_debito, lmov_credito) "
                       "VALUES (?, '130505', 800100200, ?, 0)",
                   {factura, Decimal::fromString(valor)});
    const long long l = static_cast<long long>(root().lastIdentity());
    root().execute("INSERT INTO movctb_doc_" + y_ +
                       " (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_fecemi, ldoc_vence) "
                       "VALUES (?, ?, 'FV', ?, ?, ?)",
                   {factura, l, std::string(num), dia(1), dia(1)});
  }
  qt::QtBackend backend;
  std::vector<std::string> mensajes, importado, antes, reabierto;
  int paso = 0;

  // The finder: both invoices marked, a comment, Ctrl+X.
  teskal::testing::AlFrente buscador([&](QWidget* frente) {
    qt::FormWindow* w = deLaForma(frente, "BALANCEPICK");
    if (!w) return;
    Form& b = w->form();
    const auto& g = b.grid("TABDOC");
    for (int r = 1; r < g.rows(); ++r)
      if (g.textMatrix(r, 1) == "301" || g.textMatrix(r, 1) == "303") {
        hl::clickCell(b, "TABDOC", r, 0);
        hl::keyUp(b, vk::kSpace);
      }
    hl::type(b, "TxtComenta", "ABONO FACTURAS");
    retrato(w, "recibo_f7_buscador");
    hl::focus(b, "TxtComenta");
    hl::keyUp(b, 'X', shift::kCtrl);
  });

  teskal::testing::AlFrente persona([&](QWidget* frente) {
    qt::FormWindow* w = deLaForma(frente, "FRMRDC");
    if (!w) return;
    Form& f = w->form();
    if (paso == 0) {
      paso = -1;
      cabecera(f);
      hl::focus(f, "TxtCta");
      hl::type(f, "TxtCta", "130505");
      hl::press(f, vk::kReturn);
      hl::focus(f, "TxtDocCtr");
      hl::menu(f, "MnuBuscar");
      importado = filas(f, "TABMOV", 1, 10);
      retrato(w, "recibo_f7_importado");
      hl::clickCell(f, "TABMOV", 1, 0);  // FV 301 goes
      hl::click(f, "CMDRET");
      hl::clickCell(f, "TABMOV", 1, 0);  // FV 303 paid in part
      hl::dblClickCell(f, "TABMOV", 1, 0);
      hl::type(f, "TxtValor", "2500");
      hl::click(f, "CMDMOD");
      pago(f, "Caja general", "Efectivo", "2500");
      antes = filas(f, "TABMOV", 1, 10);
      retrato(w, "recibo_f7_antes");
      hl::click(f, "CMD-SALVAR");
      if (f.isOpen()) QTimer::singleShot(0, [&f] { f.close(); });  // the save refused
    } else if (paso == 1) {
      paso = -1;
      reabierto = filas(f, "TABMOV", 1, 10);
      retrato(w, "recibo_f7_reabierto");
      f.close();
    }
  });

  // No to the print question, OK to anything else, each told.
  teskal::testing::AlFrente respuestas([&](QWidget* frente) {
    auto* box = qobject_cast<QMessageBox*>(frente);
    if (!box) return;
    mensajes.push_back(box->text().toStdString());
    if (box->text().startsWith("Desea Ver/Imprimir"))
      for (QAbstractButton* b : box->buttons())
        if (b->property("answer").toInt() == mb::kNo) return b->click();
    box->accept();
  });

  auto r = backend.open("FRMMOVTES", "TREASDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  Form& b = *r.form;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(backend.windowOf(b)));
  hl::click(b, "AMCBRDC");
  if (b.check("ChkMes").value() == 1) hl::click(b, "ChkMes");
  hl::pickDate(b, "Calendario", dia(10));
  hl::menu(b, "mnuFecSys");
  hl::click(b, "CMD-NUEVO");

  EXPECT_EQ(mensajes, std::vector<std::string>{"Desea Ver/Imprimir el Comprobante ? "});
  EXPECT_EQ(importado, (std::vector<std::string>{
                           "130505|800,100,200||||FV    301|$0.00|0.000|1,000.00|ABONO FACTURAS",
                           "130505|800,100,200||||FV    303|$0.00|0.000|3,000.50|ABONO FACTURAS"}));
  const std::vector<std::string> una = {
      "130505|800,100,200||||FV    303|$0.00|0.000|2,500.00|ABONO FACTURAS"};
  EXPECT_EQ(antes, una);
  const long long mov = contar("SELECT IFNULL(MAX(id), 0) FROM movctb_cab_" + y_ +
                               " WHERE mov_origen = 'rdc' AND mov_tipo = 'RA'");
  ASSERT_GT(mov, 0);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_doc_" + y_ +
                       " WHERE mov_id = ? AND ldoc_tipdoc = 'FV' AND ldoc_num = '303'",
                   {mov}),
            1);

  QTest::qWait(100);
  const auto& g = b.grid("TABMOV");
  int fila = 0;
  for (int i = 1; i < g.rows(); ++i)
    if (g.value(i, 7).toInt64() == mov) fila = i;
  ASSERT_GT(fila, 0);
  hl::clickCell(b, "TABMOV", fila, 0);
  paso = 1;
  hl::click(b, "CMD-EDITAR");
  persona.detener();
  respuestas.detener();
  buscador.detener();
  ASSERT_EQ(reabierto.size(), 1u);
  EXPECT_EQ(reabierto[0], "130505|800,100,200|01|||FV    303|$0.00|0.000|2,500.00|ABONO FACTURAS")
      << "a line saved without a branch takes the receipt's";
  b.close();
}

}  // namespace
}  // namespace teskal::treasury
