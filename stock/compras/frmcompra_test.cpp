// The purchase capture on the real tables: its opening, the line totals,
// a line added into the work rows with its accounting rows and totals, and
// the line taken out again.
#include "stock/compras/frmcompra.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "platform/forms/input.h"
#include "stock/compras/frmcompra_lineas_fixture.h"
#include "tests/support/conexiones_abiertas.h"
#include "tests/support/routines.h"
#include "tests/support/session_test.h"
#include "tests/support/titulos_visibles.h"

namespace teskal::stock {
namespace {

using namespace forms;
namespace hl = forms::headless;

class FrmCompraTest : public CompraTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The form's day, whatever the machine's date.
    forms::fixToday({2025, 3, 18});
    anio_ = Date::today().year;
    for (const char* t : {"mae_comprobantes", "mae_productos", "mae_prod_fam", "mae_terceros",
                          "mae_bodegas", "mae_puc", "tmp_cabeza", "tmp_detalle_inv"})
      root().execute(std::string("DELETE FROM ") + t);
    empresaQueRetiene();
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_compra) "
        "VALUES (1, 'CM', 'Compras', 1, 1)");
    familiaQueRetiene(anio_);
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_controlex) "
        "VALUES (1, 'P1', 'Lámina', 'F1', 1)");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_RESPONSABLE_IVA, TER_REGIMEN) "
        "VALUES (800100200, 'Aceros del Norte', 1, 'C')");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_RESPONSABLE_IVA, TER_REGIMEN, "
        "TER_AUTORETENEDOR) VALUES (900300400, 'Siderúrgica Autorretenedora', 1, 'C', 1)");
    root().execute("INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 3, 'Norte')");
    // These cases withhold from the first peso: the withholding account
    // sets no threshold.
    linkageFrmmovcap().modo = "N";
    linkageFrmmovcap().fecha = anio_ * 10000LL + Date::today().month * 100 + 10;
  }

  std::shared_ptr<FRMCOMPRA> abrir() { return h.open<FRMCOMPRA>(); }

  long long contar(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return rs.field(std::size_t{0}).decimal().toInt64();
  }

  int anio_ = 0;
};

TEST_F(FrmCompraTest, OpensWithTheDayClosedAndOffersTheUsersUnsavedCaptures) {
  root().execute(
      "INSERT INTO tmp_cabeza (tmp_id, tmp_empresa, tmp_modulo, tmp_usuario) VALUES "
      "(1, 1, 'cpr', 'ana'), (2, 1, 'cpr', 'ana'), (3, 1, 'cpr', 'otro')");
  root().execute(
      "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod) VALUES (1, 'P1'), (2, 'P1'), "
      "(3, 'P1')");
  h.answers.push_back(mb::kNo);
  h.pointers.clear();
  auto f = abrir();
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().text,
            "Hay 00000000000002 comprobantes por recuperar. Desea hacerlo en este momento ? ");
  // The count was read under the hourglass.
  EXPECT_EQ(h.pointers, (std::vector<int>{pointer::kHourglass, pointer::kDefault}));
  EXPECT_TRUE(f->text("TXTDIA").readOnly());
  EXPECT_EQ(f->text("TXTDIA").value(), Decimal(10));
  EXPECT_EQ(f->combo("CboCom").listCount(), 1);
  // The type's entry: code, name and its numbering, branch, centre, project
  // and freight flags at their places.
  data::Recordset tipo(root(),
                       "SELECT com_controla % 10, CONCAT(com_suc % 10, com_cen % 10, "
                       "com_proy % 10, com_inv_flete % 10) FROM mae_comprobantes "
                       "WHERE empresa = 1 AND com_cod = 'CM'");
  EXPECT_EQ(f->combo("CboCom").list(0),
            "CM    | Compras" + std::string(53, ' ') + " " + tipo[0].str() + " " + tipo[1].str());
  EXPECT_EQ(f->timer("KeepAlive").interval(), 2000);
}

// The type's flags switch the number, branch, centre and project boxes: an
// enabled box is drawn opaque, a disabled one transparent; the day box is
// opaque only when the desk hands a whole month.
TEST_F(FrmCompraTest, TheTypeAndTheDeskDateDrawTheBoxesOpaqueOrTransparent) {
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_compra, "
      "com_controla, com_suc, com_cen, com_proy) VALUES "
      "(1, 'CMA', 'Compras numeradas', 1, 1, 1, 1, 0, 1), "
      "(1, 'CMB', 'Compras a mano', 1, 1, 0, 0, 1, 0)");
  auto f = abrir();
  EXPECT_TRUE(f->text("TXTDIA").transparent());
  struct Caso {
    const char* tipo;
    bool num, suc, cen, proy;
  } casos[] = {{"CMA", false, true, false, true}, {"CMB", true, false, true, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    auto& cbo = f->combo("CboCom");
    for (int i = 0; i < cbo.listCount(); ++i)
      if (cbo.list(i).rfind(std::string(c.tipo) + " ", 0) == 0) hl::chooseIndex(*f, "CboCom", i);
    const std::pair<const char*, bool> cajas[] = {
        {"TxtNum", c.num}, {"txtSuc", c.suc}, {"txtCen", c.cen}, {"TxtProy", c.proy}};
    for (const auto& [caja, usada] : cajas) {
      EXPECT_EQ(f->text(caja).enabled(), usada) << caja;
      EXPECT_EQ(f->text(caja).transparent(), !usada) << caja;
    }
  }
  f->close();
  linkageFrmmovcap().fecha = anio_ * 10000LL + 300;
  auto g = abrir();
  EXPECT_FALSE(g->text("TXTDIA").transparent());
  EXPECT_FALSE(g->text("TXTDIA").readOnly());
}

// The keep-alive passes short code 1 and a missing table over; any other
// failure the server reports is told and ends the capture.
TEST_F(FrmCompraTest, AKeepAliveFailureTheServerReportsClosesTheCapture) {
  const auto antes = teskal::testing::conexionesAbiertas(root());
  auto f = abrir();
  teskal::testing::KeepAliveQueFalla keepAlive{root()};
  const auto falla = [&](const std::string& cuerpo) {
    keepAlive.fallar(cuerpo);
    hl::tick(*f, "KeepAlive");
  };
  falla("SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'pasa'");
  falla("SELECT * FROM tabla_que_no_existe");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  ASSERT_TRUE(f->isOpen());
  // The server drops the connection: told as a failure before it answered,
  // the capture kept open; its next tick opens it again.
  teskal::testing::terminarConexionesNuevas(root(), antes);
  h.messages.clear();
  hl::tick(*f, "KeepAlive");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages.back().text.rfind(
                "Se generó error en el Método KeepAlive           -  Error No. ", 0),
            0u)
      << h.messages.back().text;
  ASSERT_TRUE(f->isOpen());
  h.messages.clear();
  falla("SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Servidor en mantenimiento'");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "Se generó error en el Método KeepAlive           -  Error Id. Servidor en "
            "mantenimiento");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_FALSE(f->isOpen());
}

// The keep-alive ticks while the form is open: behind one of its messages
// and behind a form it called as when it is idle.
TEST_F(FrmCompraTest, TheKeepAliveTicksBehindTheFormsMessagesAndTheFormsItCalls) {
  root().execute("CREATE TABLE IF NOT EXISTS tics_keepalive (id INT AUTO_INCREMENT PRIMARY KEY)");
  root().execute("DELETE FROM tics_keepalive");
  auto f = abrir();
  hl::chooseIndex(*f, "CboCom", 0);
  teskal::testing::KeepAliveQueFalla keepAlive{root()};
  keepAlive.fallar("INSERT INTO tics_keepalive () VALUES ()");
  const auto tics = [&] { return contar("SELECT COUNT(*) FROM tics_keepalive"); };

  hl::tick(*f, "KeepAlive");
  EXPECT_EQ(tics(), 1);

  h.onMessage = [&](const hl::Message&) { hl::tick(*f, "KeepAlive"); };
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMDRET");
  h.onMessage = nullptr;
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Debe seleccionar una fila para eliminar");
  EXPECT_EQ(tics(), 2);

  h.standIn("SEEKFORM", "SEEKFORM", [&] {
    auto form = std::make_unique<Form>("SEEKFORM");
    form->on(Event::Opened, [&, d = form.get()] {
      hl::tick(*f, "KeepAlive");
      d->close();
    });
    return form;
  });
  hl::focus(*f, "TxtIDProvee");
  hl::press(*f, vk::kF7);
  EXPECT_EQ(tics(), 3);
  EXPECT_TRUE(f->isOpen());
  root().execute("DROP TABLE tics_keepalive");
}

TEST_F(FrmCompraTest, LineTotalsInWholePesos) {
  auto f = abrir();
  hl::chooseIndex(*f, "CboCom", 0);
  struct Caso {
    const char *cantidad, *costo, *costoEx, *tasa, *porDesc;
    const char *cosUni, *valor, *desc;
  } casos[] = {
      {"0", "1000", "", "1", "10", "1000", "0", "0"},
      {"2.0005", "1000", "", "1", "0", "1000", "2000", "0"},
      {"3", "0.5", "", "1", "0", "0.5", "2", "0"},
      {"1", "2.4999", "", "1", "0", "2.4999", "2", "0"},
      {"-3", "-0.5", "", "1", "0", "-0.5", "2", "0"},
      {"2", "0", "12.50", "3850.25", "0", "48128.125", "96256", "0"},
      {"1000", "0", "1.2345", "2.50", "0", "3.0862", "3086", "0"},
      {"1", "1000", "", "1", "0.045", "1000", "1000", "0"},
      {"1", "99", "", "1", "0.5", "99", "99", "1"},
      {"0.999", "0.5005", "", "1", "0", "0.5005", "0", "0"},  // 0.4999995 cut, not rounded
  };
  for (const Caso& c : casos) {
    const bool ex = *c.costoEx;
    // The foreign cost box as the product check shows it for a foreign rate.
    hl::setup::visible(f->text("TxtCostoEx"), ex);
    hl::type(*f, "txtTasa", c.tasa);
    if (ex)
      hl::type(*f, "TxtCostoEx", c.costoEx);
    else
      hl::setup::text(f->text("TxtCostoEx"), "");
    hl::type(*f, "TxtCosUni", c.costo);
    hl::type(*f, "TxtPorDesc", c.porDesc);
    hl::press(*f, vk::kReturn);
    EXPECT_EQ(f->text("TxtPorDesc").value(), Decimal::fromString(c.porDesc)) << c.cantidad;
    hl::type(*f, "TxtCantidad", c.cantidad);
    f->TOTALIZAR_PRODUCTO();
    EXPECT_EQ(f->text("TxtCosUni").value(), Decimal::fromString(c.cosUni)) << c.cantidad;
    EXPECT_EQ(f->text("TxtValor").value(), Decimal::fromString(c.valor)) << c.cantidad;
    EXPECT_EQ(f->text("TxtValDesc").value(), Decimal::fromString(c.desc)) << c.cantidad;
  }
}

TEST_F(FrmCompraTest, ALineGoesIntoTheWorkRowsWithItsVoucherAndComesOutAgain) {
  auto f = abrir();
  hl::chooseIndex(*f, "CboCom", 0);
  teclear(*f, "TxtIDProvee", "800100200");
  hl::focus(*f, "TxtConcepto");
  EXPECT_EQ(f->label("LblNomProvee").caption(), "Aceros del Norte");
  teclear(*f, "TxtCod", "P1");
  hl::focus(*f, "TxtCantidad");
  ASSERT_EQ(f->label("LblNomArt").caption(), "Lámina");
  hl::type(*f, "TxtCantidad", "2");
  hl::type(*f, "TxtCosUni", "500");
  hl::type(*f, "TxtPorIva", "19");
  teclear(*f, "TxtBod", "3");
  hl::click(*f, "CMDADD");

  ASSERT_GT(f->capturaId(), 0);
  // The next line starts in the code box, with the same warehouse.
  EXPECT_EQ(f->focused(), &f->control("TxtCod"));
  EXPECT_EQ(f->text("TxtCod").text(), "");
  EXPECT_EQ(f->text("TxtBod").text(), "3");
  EXPECT_FALSE(f->combo("CboCom").enabled());
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv WHERE tmp_total = 1000"), 1);
  EXPECT_EQ(contar("SELECT tmp_nit FROM tmp_cabeza"), 800100200);
  const auto& l = f->liquidacion();
  EXPECT_EQ(l.subtotal, Decimal(1000));
  EXPECT_EQ(l.iva, Decimal(190));
  EXPECT_EQ(l.retRenta, Decimal(25));
  EXPECT_EQ(l.total, Decimal(1165));
  EXPECT_EQ(f->text("TxtTOTAL").value(), Decimal(1165));

  // Another supplier after the line: every row settled again under it.
  teclear(*f, "TxtIDProvee", "900300400");
  hl::focus(*f, "TxtConcepto");
  EXPECT_EQ(f->liquidacion().retRenta, Decimal(0));
  EXPECT_EQ(f->text("TxtTOTAL").value(), Decimal(1190));
  EXPECT_EQ(contar("SELECT tmp_nit FROM tmp_cabeza"), 900300400);
  // The concept goes to the capture whole, past the voucher's own width.
  hl::type(*f, "TxtConcepto", std::string(600, 'c'));
  hl::focus(*f, "TxtCod");
  EXPECT_EQ(contar("SELECT CHAR_LENGTH(tmp_conc) FROM tmp_cabeza"), 600);
  // A supplier not responsible for VAT: the line's entries are made again
  // under the simplified regime, its VAT row at the reduced rate.
  root().execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_RESPONSABLE_IVA) VALUES "
      "(900500600, 'Taller Simplificado', 0)");
  teclear(*f, "TxtIDProvee", "900500600");
  hl::focus(*f, "TxtConcepto");
  EXPECT_EQ(f->label("LBL-TIPOCLI").caption(), "S");
  EXPECT_EQ(f->liquidacion().iva, Decimal(0));
  ASSERT_EQ(f->liquidacion().filas.size(), 7u);
  EXPECT_EQ(f->liquidacion().filas[2].tipo, "IV");
  EXPECT_EQ(f->liquidacion().filas[2].porc, Decimal(0));

  hl::clickCell(*f, "TABMOV", 1, 1);
  hl::focus(*f, "TxtCod");  // focusing a line box leaves the grid's line chosen
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMDRET");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), 0);
  EXPECT_EQ(f->text("TxtTOTAL").value(), Decimal(0));
  // The line's rows stay in the accounting table, with nothing in them.
  ASSERT_EQ(f->liquidacion().filas.size(), 7u);
  for (const auto& fila : f->liquidacion().filas) {
    EXPECT_TRUE(fila.valor.isZero()) << fila.tipo;
    EXPECT_TRUE(fila.base.isZero()) << fila.tipo;
  }
  EXPECT_EQ(f->grid("VsFlexContab").rows(), 8);
}

// The grid shows the line as a person reads it; the work line and the VAT
// account the form reads back are kept out of sight.
// Every column of the line grid is shown, the work line's id and VAT account
// included; a click on a line names its row in both row captions, and a
// typing box entered blanks them.
TEST_F(FrmCompraTest, TheGridShowsEveryColumnAndAClickNamesItsRow) {
  auto f = abrir();
  hl::chooseIndex(*f, "CboCom", 0);
  teclear(*f, "TxtIDProvee", "800100200");
  for (int i = 0; i < 2; ++i) {
    teclear(*f, "TxtCod", "P1");
    hl::focus(*f, "TxtCantidad");
    hl::type(*f, "TxtCantidad", "2");
    hl::type(*f, "TxtCosUni", "500");
    teclear(*f, "TxtBod", "3");
    hl::click(*f, "CMDADD");
  }
  const Grid& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(teskal::testing::titulosVisibles(g),
            (std::vector<std::string>{"Fila", "Código Producto", "I", "S", "L", "Cantidad",
                                      "Costo Unitario", "IVA", "% IVA", "Total Artículo", "% Ds",
                                      "Valor Ds", "Bdga", "Concepto o Comentarios", "iddettmp",
                                      "cta iva", "Costo Extr"}));
  EXPECT_EQ(g.value(2, 14).toInt64(), contar("SELECT MAX(tmp_id_det) FROM tmp_detalle_inv"));

  hl::clickCell(*f, "TABMOV", 1, 1);
  EXPECT_EQ(f->label("LblRow").caption(), "1");
  EXPECT_EQ(f->label("LblRowEdit").caption(), "1");
  hl::focus(*f, "TxtCantidad");
  EXPECT_EQ(f->label("LblRow").caption(), "");
  EXPECT_EQ(f->label("LblRowEdit").caption(), "");
}

// The edit menu's shortcuts, and the date boxes typed through their masks.
TEST_F(FrmCompraTest, TheEditMenuShortcutsAndTheDateBoxes) {
  auto f = abrir();
  const struct {
    const char* item;
    int tecla;
  } atajos[] = {{"MnuCV", 'V'}, {"MnuCZ", 'Z'}, {"MnuVence", 'D'}, {"MnuLp", 'L'}};
  for (const auto& a : atajos) {
    EXPECT_EQ(f->menu(a.item).shortcutKey(), a.tecla) << a.item;
    EXPECT_EQ(f->menu(a.item).shortcutShift(), shift::kCtrl) << a.item;
  }
  for (const char* caja : {"TXTANO", "TXTMES"}) EXPECT_FALSE(f->text(caja).readOnly()) << caja;
  // The hidden date box holds its design value.
  EXPECT_TRUE(f->text("TxtDate").dateMode());
  EXPECT_EQ(f->text("TxtDate").text(), "2024/04/01");
  EXPECT_FALSE(f->text("TxtDate").visible());
  // The due days and the unit cost take no edit picture; the cost starts at 0.
  for (const char* caja : {"TXTFACPRDIASVEN", "TxtCosUni"})
    EXPECT_EQ(f->text(caja).picture(), "") << caja;
  EXPECT_EQ(f->text("TxtCosUni").text(), "0");
  EXPECT_EQ(f->datePicker("TXTVENFACPR").format(), "yyyyMMdd");
  EXPECT_EQ(f->datePicker("TXTVENFACPR").toolTip(), "Vencimiento Factura Proveedor");
  EXPECT_EQ(f->label("LBL-CTRL-DIAS").toolTip(),
            "Días para cálcular Fecha de Vencimiento o deje en blanco.");
  // Of the line's boxes only the product, the warehouse and the foreign cost
  // are labelled; the checked names of branch, centre and project are seen.
  for (const char* e : {"LBL-CTA", "LBL-TER1", "LblCostoEx"}) EXPECT_TRUE(f->has(e)) << e;
  for (const char* marco : {"CmShape1", "CmShape2", "CmShape3", "CmShape4", "CmShape6", "CmShape7",
                            "CmShape8", "CmShape9"})
    EXPECT_NO_THROW(f->shape(marco)) << marco;
  for (const char* e : {"LBL-CANT", "LBL-COSUNI", "LBL-CODIVA", "LBL-PORIVA", "LBL-VALOR",
                        "LBL-PORDESC", "LBL-VALDESC", "LBL-CONC"})
    EXPECT_FALSE(f->has(e)) << e;
  for (const char* n : {"LblNomSuc", "LblNomCen", "LblNomProy"})
    EXPECT_TRUE(f->label(n).visible()) << n;
}

// A year or month left changed checks nothing: the day check is the day box's.
TEST_F(FrmCompraTest, LeavingTheYearOrMonthChecksNoDay) {
  linkageFrmmovcap().fecha = anio_ * 10000LL + 131;
  auto f = abrir();
  hl::chooseIndex(*f, "CboCom", 0);
  // No February has a 31st.
  const struct { const char *caja, *valor; } casos[] = {{"TXTMES", "2"}, {"TXTANO", "2100"}};
  for (const auto& [caja, valor] : casos) {
    SCOPED_TRACE(caja);
    hl::type(*f, caja, valor);
    const auto antes = h.messages.size();
    EXPECT_TRUE(input::focus(f->control("TxtConcepto")));
    EXPECT_EQ(h.messages.size(), antes) << h.messages.back().text;
  }
}

// The supplier's due date counts from the date boxes as they stand: a year or
// month typed after the day was checked counts too.
TEST_F(FrmCompraTest, TheDueDateCountsFromTheDateBoxesAsTheyStand) {
  const struct {
    const char *caja, *valor, *vence;
  } casos[] = {{"TXTMES", "4", "/05/10"}, {"TXTANO", "2026", "/04/09"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caja);
    auto f = abrir();
    hl::chooseIndex(*f, "CboCom", 0);
    ASSERT_EQ(f->text("TXTDIA").value(), Decimal(10));
    teclear(*f, c.caja, c.valor);
    teclear(*f, "TXTFACPRDIASVEN", "30");
    hl::focus(*f, "TxtConcepto");
    const int ano = c.caja == std::string("TXTANO") ? 2026 : anio_;
    EXPECT_EQ(f->datePicker("TXTVENFACPR").date().text(), std::to_string(ano) + c.vence);
    f->close();
  }
}

// Closing keeps the capture: nothing is asked, whichever way the user leaves,
// and the next opening offers the capture back.
TEST_F(FrmCompraTest, LeavingWithUnsavedLinesAsksNothingAndTheNextOpeningOffersThem) {
  const struct {
    const char* como;
    bool menu;
  } salidas[] = {{"Archivo - Salir", true}, {"the close box", false}};
  for (const auto& s : salidas) {
    SCOPED_TRACE(s.como);
    root().execute("DELETE FROM tmp_cabeza");
    root().execute("DELETE FROM tmp_detalle_inv");
    auto f = abrir();
    hl::chooseIndex(*f, "CboCom", 0);
    teclear(*f, "TxtIDProvee", "800100200");
    teclear(*f, "TxtCod", "P1");
    hl::focus(*f, "TxtCantidad");
    hl::type(*f, "TxtCantidad", "2");
    hl::type(*f, "TxtCosUni", "500");
    teclear(*f, "TxtBod", "3");
    hl::click(*f, "CMDADD");
    ASSERT_EQ(f->grid("TABMOV").rows(), 2);
    const std::size_t avisos = h.messages.size();
    if (s.menu)
      hl::menu(*f, "MNU-SALIR");
    else
      hl::closeBox(*f);
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(h.messages.size(), avisos) << h.messages.back().text;
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), 1);

    h.answers.push_back(mb::kNo);
    auto otra = abrir();
    ASSERT_EQ(h.messages.size(), avisos + 1);
    EXPECT_EQ(h.messages.back().text,
              "Hay 00000000000001 comprobantes por recuperar. Desea hacerlo en este momento ? ");
    otra->close();
  }
}

// The price list takes the code the product check last looked up, accepted
// or not, and opens for none before any check.
TEST_F(FrmCompraTest, ThePriceListTakesTheCodeTheProductCheckLastLookedUp) {
  std::vector<std::string> pedidos;
  h.standIn("", "frmlistaprecios", [&] {
    pedidos.push_back(lkListaPreciosInv().producto.trimmed());
    return std::make_unique<Form>("frmlistaprecios");
  });
  auto f = abrir();
  hl::chooseIndex(*f, "CboCom", 0);
  teclear(*f, "TxtIDProvee", "800100200");
  hl::focus(*f, "TxtConcepto");
  hl::menu(*f, "MnuLp");
  EXPECT_TRUE(pedidos.empty()) << "no code checked yet";
  teclear(*f, "TxtCod", "P1");
  hl::focus(*f, "TxtCantidad");
  ASSERT_EQ(f->label("LblNomArt").caption(), "Lámina");
  hl::menu(*f, "MnuLp");
  teclear(*f, "TxtCod", "NO-EXISTE");
  EXPECT_FALSE(input::focus(f->control("TxtCantidad")));
  ASSERT_FALSE(h.messages.empty()) << "the unknown code is refused";
  hl::menu(*f, "MnuLp");
  EXPECT_EQ(pedidos, (std::vector<std::string>{"P1", "NO-EXISTE"}));
}

}  // namespace
}  // namespace teskal::stock
