// The lines of the invoice capture, headless against the real database:
// products, warehouse and stock, the line figures through add and change,
// sales below cost, serial and lot lines with picker stand-ins, removal, and
// a failure while storing that leaves everything as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/forms/pictures.h"
#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "common/validacion/validacion.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "sales/factura/frmfactura.h"
#include "tests/support/session_test.h"

namespace teskal::sales {
namespace {

using namespace forms;
namespace hl = forms::headless;

constexpr long long kCliente = 900123;

class FrmFacturaLineasTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The form's day, which the captures take as their date.
    forms::fixToday({2025, 3, 18});
    const Date hoy = Date::today();
    anio_ = std::to_string(hoy.year);
    tablasDelAnio(hoy.year);
    for (const std::string& t :
         {std::string("tmp_cabeza"), std::string("tmp_sel_ser"), std::string("tmp_sel_lot"),
          std::string("mae_productos"), std::string("mae_iva"), std::string("mae_ico"),
          std::string("mae_bodegas"), std::string("mae_comprobantes"),
          std::string("mae_productos_rp"), "movinv_det_" + anio_, "movinv_cab_" + anio_})
      root().execute("DELETE FROM " + t);
    root().execute(
        "INSERT INTO mae_iva (empresa, cod, por, puc_gen) VALUES (1, '19', 19, '240801')");
    root().execute(
        "INSERT INTO mae_ico (empresa, cod, por, puc_gen) VALUES (1, '08', 8, '246401')");
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre, comprobantes, controlinv) VALUES "
        "(1, 1, 'PRINCIPAL', 1, 1), (1, 2, 'SERVICIOS', 1, 0), (1, 3, 'VACIA', 1, 1)");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_barras, art_controlex, "
        "art_serie, art_lote, art_iva, art_inc_iva, art_ico, art_inc_ico, art_ico_yo, "
        "art_pre_vta1, art_pre_vta3, art_descontinuado, art_si_costofijo, art_val_costofijo, "
        "art_tope_desc) VALUES "
        "(1, 'P1', 'TORNILLO', '7700001', 1, 0, 0, '19', 0, '', 0, 0, 100, 300, 0, 0, 0, 100),"
        "(1, 'PINC', 'CON IVA', '', 1, 0, 0, '19', 1, '', 0, 0, 119, 0, 0, 0, 0, 100),"
        "(1, 'PICO', 'CON INC', '', 1, 0, 0, '', 0, '08', 0, 1, 50, 0, 0, 0, 0, 100),"
        "(1, 'PDES', 'VIEJO', '', 1, 0, 0, '', 0, '', 0, 0, 10, 0, 1, 0, 0, 100),"
        "(1, 'PSER', 'MOTO', '', 1, 1, 0, '', 0, '', 0, 0, 900, 0, 0, 0, 0, 100),"
        "(1, 'PLOT', 'VACUNA', '', 1, 0, 1, '', 0, '', 0, 0, 20, 0, 0, 0, 0, 100),"
        "(1, 'PSIN', 'SERIE SIN INV', '', 0, 1, 0, '', 0, '', 0, 0, 20, 0, 0, 0, 0, 100),"
        "(1, 'PFIJO', 'COSTO FIJO', '', 1, 0, 0, '', 0, '', 0, 0, 1500, 0, 0, 1, 1500, 100),"
        "(1, 'PFIJOI', 'FIJO CON IVA', '', 1, 0, 0, '19', 1, '', 0, 0, 1700, 0, 0, 1, 1500, 100),"
        "(1, 'PTOPE', 'TOPE 10', '', 0, 0, 0, '', 0, '', 0, 0, 100, 0, 0, 0, 0, 10)");
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_fac, com_controla, "
        "com_fac_desc, com_inv_tip_doc) VALUES (1, 'EI', 'ENTRADAS', 1, 0, 0, 0, 'Entrada'), "
        "(1, 'FV', 'FACTURA', 0, 1, 1, 1, '')");
    root().execute("INSERT INTO movinv_cab_" + anio_ +
                   " (cab_id, empresa, cab_tip, cab_fec, cab_estado) VALUES "
                   "(1, 1, 'EI', '2025-03-18', 'Activo')");
    root().execute("INSERT INTO movinv_det_" + anio_ +
                   " (cab_id, det_cod, det_bod, det_cantidad, det_total) VALUES "
                   "(1, 'P1', 1, 10, 500), (1, 'PINC', 1, 100, 1000), (1, 'PICO', 1, 100, 100), "
                   "(1, 'PSER', 1, 5, 2500), (1, 'PLOT', 1, 50, 100), (1, 'PFIJO', 1, 9, 9), (1, "
                   "'PFIJOI', 1, 9, 9)");
    linkageEmpresa().codigo = 1u;
    linkageUsuario().usuario = "ana";
    linkageUsuario().tipo = "A";
    lkPesoProducto().peso = Decimal(1);
    // The dialogs of the line, as blank forms the scripts answer for.
    for (const char* n : {"FrmVCostoVenta", "FRMSSERIES", "FRMSLOTES", "FrmAutoriza"})
      h.standIn("", n);
  }

  // The capture opened from the browser's New, its invoice voucher type with
  // the options given, and a customer validated.
  std::shared_ptr<FRMFACTURA> abrir(int costo = 0, int selimp = 0, int ivainc = 0, int siiva = 1) {
    root().execute(
        "UPDATE mae_comprobantes SET com_fac_costo = ?, com_fac_selimp = ?, com_fac_ivainc = ?, "
        "com_fac_siiva = ?, com_fac_siinc = 1 WHERE com_cod = 'FV'",
        {costo, selimp, ivainc, siiva});
    const Date hoy = Date::today();
    linkageFrmmovven().modo = "N";
    linkageFrmmovven().fecha =
        fecha_.empty() ? std::to_string(hoy.year * 10000 + hoy.month * 100 + hoy.day) : fecha_;
    auto f = h.open<FRMFACTURA>();
    EXPECT_EQ("FV", f->st.comprobante.codigo);
    // The fixture starts from the header as the form leaves it once the
    // customer, branch, seller and zone are validated.
    hl::setup::text(f->text("TxtIDCliente"), std::to_string(kCliente));
    f->st.clienteValidado = kCliente;
    hl::setup::text(f->text("txtSuc"), "S1");
    hl::setup::text(f->text("txtVen"), "77");
    hl::setup::text(f->text("Txtzon"), "Z1");
    hl::setup::enabled(f->text("TxtProy"), false);  // a company without projects
    return f;
  }

  // The user enters a line: product, warehouse, quantity and, when given, a
  // price and a discount percentage.
  void entrar(FRMFACTURA& f, const std::string& cod, const std::string& bod,
              const std::string& cant, const std::string& precio = {},
              const std::string& desc = {}) {
    hl::type(f, "TxtCod", cod);
    hl::press(f, vk::kReturn);
    if (f.text("TxtBod").enabled()) {
      hl::type(f, "TxtBod", bod);
      hl::press(f, vk::kReturn);
    }
    hl::type(f, "TxtCantidad", cant);
    hl::press(f, vk::kReturn);
    if (!precio.empty()) {
      hl::type(f, "TxtValUni", precio);
      hl::press(f, vk::kReturn);
    }
    if (!desc.empty()) {
      hl::type(f, "TxtPorDesc", desc);
      hl::press(f, vk::kReturn);
    }
  }

  // Adds a line; the messages it showed.
  std::size_t agregar(FRMFACTURA& f) {
    const std::size_t antes = h.messages.size();
    hl::click(f, "CMDADD");
    return h.messages.size() - antes;
  }

  std::string fecha_;  // the browser's day the capture opens on; blank: today

  long long cuenta(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return rs[0].int64();
  }

  struct Fila {
    std::string cod;
    Decimal cantidad, valort, valdesc, baseimp, cosuni, total;
    std::string pordesc;
  };
  Fila fila(long long idDet) {
    data::Recordset rs(root(),
                       "SELECT tmp_cod, tmp_cantidad, tmp_valort, tmp_valdesc, tmp_baseimp, "
                       "tmp_cosuni, tmp_total, tmp_pordesc FROM tmp_detalle_inv WHERE "
                       "tmp_id_det = ?",
                       {idDet});
    EXPECT_FALSE(rs.eof());
    if (rs.eof()) return {};
    return {rs["tmp_cod"].str(),         rs["tmp_cantidad"].decimal(), rs["tmp_valort"].decimal(),
            rs["tmp_valdesc"].decimal(), rs["tmp_baseimp"].decimal(),  rs["tmp_cosuni"].decimal(),
            rs["tmp_total"].decimal(),   rs["tmp_pordesc"].str()};
  }
  long long idDe(FRMFACTURA& f, int row) { return f.grid("TABMOV").value(row, 16).toInt64(); }

  std::string anio_;
  hl::Headless h;
};

TEST_F(FrmFacturaLineasTest, ProductCheckFillsTheLineByPriceListAndTaxRules) {
  auto f = abrir();
  hl::type(*f, "TxtCod", "7700001");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ("P1", f->text("TxtCod").text());
  EXPECT_EQ("TORNILLO", f->label("LblNomArt").caption());
  EXPECT_EQ(Decimal(100), f->text("TxtValUni").value());
  EXPECT_EQ("19", f->text("TxtCodIva").text());

  f->label("LblLpNum").setCaption("3");
  hl::type(*f, "TxtCod", "P1");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(Decimal(300), f->text("TxtValUni").value());

  // A policy of 5 % now and 3 % over 30 days raises the price of the list.
  f->label("LblLpNum").setCaption("1");
  std::string pol(60, ' ');
  pol.replace(0, 7, "CREDITO");
  pol.replace(49, 10, "0050000300");
  hl::setup::addItem(f->combo("CboPol"), pol);
  // Shown as for a customer with policies; the person picks one and its days.
  hl::setup::visible(f->combo("CboPol"), true);
  hl::setup::visible(f->text("TxtDiasPol"), true);
  hl::chooseIndex(*f, "CboPol", 0);
  hl::type(*f, "TxtDiasPol", "30");
  f->st.articulo = {};
  root().execute("UPDATE mae_productos SET art_pre_vta1 = 1000 WHERE art_codigo = 'P1'");
  hl::type(*f, "TxtCod", "P1");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(Decimal(1080), f->text("TxtValUni").value());

  hl::type(*f, "TxtCod", "PDES");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ("** Código de producto Descontinuado. Prohibido su uso. **", h.messages.back().text);
  EXPECT_EQ("TORNILLO", f->st.articulo.art_nombre.trimmed());
}

TEST_F(FrmFacturaLineasTest, AnEmptyOrZeroQuantityIsOneAndOnlyAWeighedProductAsksTheWeight) {
  auto f = abrir();
  h.standIn("", "FrmPidePeso");
  const auto cantidad = [&](const char* texto) {
    hl::type(*f, "TxtCod", "P1");
    hl::press(*f, vk::kReturn);
    hl::type(*f, "TxtCantidad", texto);
    hl::press(*f, vk::kReturn);
  };
  for (const char* texto : {"", "0"}) {
    SCOPED_TRACE(texto);
    cantidad(texto);
    EXPECT_EQ(f->text("TxtCantidad").value(), Decimal(1));
  }
  cantidad("2");
  EXPECT_EQ(f->text("TxtCantidad").value(), Decimal(2));
  EXPECT_EQ(h.count("FrmPidePeso"), 0);
  root().execute("UPDATE mae_productos SET art_fab_peso = 1 WHERE art_codigo = 'P1'");
  cantidad("2");
  hl::press(*f, vk::kReturn);  // every Enter asks again
  EXPECT_EQ(h.count("FrmPidePeso"), 2);
}

// The quantity and value boxes show the figures the line holds, sign
// included: -3 typed is the -3.000 of the grid and the work row, not 3.000,
// and so it shows again when a line is brought back into them.
TEST_F(FrmFacturaLineasTest, TheQuantityAndValueBoxesShowTheLinesSign) {
  const struct {
    const char* tecleado;
    const char* cantidad;
    const char* valor;
  } casos[] = {
      {"-3", "-3.000", "-300.00"},
      {"3", "3.000", "300.00"},
      {"0", "1.000", "100.00"},
      {"-0.5", "-0.500", "-50.00"},
      {"-1,234", "-1,234.000", "-123,400.00"},
  };
  auto f = abrir();
  const auto vista = [&](const char* caja) {
    const std::string t = f->text(caja).displayText();
    return t.substr(std::min(t.find_first_not_of(' '), t.size()));
  };
  int fila = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tecleado);
    entrar(*f, "P1", "2", c.tecleado);
    EXPECT_EQ(vista("TxtCantidad"), c.cantidad);
    EXPECT_EQ(vista("TxtValor"), c.valor);
    ASSERT_EQ(0u, agregar(*f)) << h.messages.back().text;
    ++fila;
    EXPECT_EQ(f->grid("TABMOV").displayText(fila, 5), c.cantidad);
  }
  // The last line shown for a change brings its figures back into the boxes.
  hl::clickCell(*f, "TABMOV", fila, 1);
  f->MOSTRAR_CAMPOS_ROW();
  EXPECT_EQ(vista("TxtCantidad"), "-1,234.000");
  EXPECT_EQ(vista("TxtValor"), "-123,400.00");
}

// Loading a line for a change with no line picked is told under the
// modification's own title, and the grid gets the focus.
TEST_F(FrmFacturaLineasTest, LoadingALineWithNonePickedIsToldAndTheGridFocused) {
  auto f = abrir();
  const std::size_t antes = h.messages.size();
  f->MOSTRAR_CAMPOS_ROW();  // as the discount spread loads a line
  ASSERT_EQ(h.messages.size(), antes + 1);
  EXPECT_EQ(h.messages.back().text, "Debe seleccionar un registro de la lista");
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Modificación de Registros");
  EXPECT_EQ(f->focused(), &f->control("TABMOV"));
}

// The work header written with the first line takes the date the three
// boxes hold then: a month typed and its day not left again is the line's.
TEST_F(FrmFacturaLineasTest, TheWorkHeaderTakesTheDateBoxesAsTheFirstLineIsAdded) {
  fecha_ = "20250300";  // a whole month: the day is typed
  auto f = abrir();
  hl::type(*f, "TXTDIA", "18");
  hl::focus(*f, "TxtConcepto");
  ASSERT_EQ(f->st.fechaTrabajo, "20250318");
  hl::type(*f, "TXTMES", "04");
  hl::focus(*f, "TxtConcepto");
  entrar(*f, "PTOPE", "2", "1");
  ASSERT_EQ(0u, agregar(*f)) << h.messages.back().text;
  data::Recordset rs(root(), "SELECT tmp_fecha FROM tmp_cabeza WHERE tmp_id = ?", {f->tmpId()});
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs["tmp_fecha"].str(), "2025-04-18");
}

// A warehouse that asks no stock shows the cost of the form's last stock
// fetch, the line add's too: here PINC's 10.00, read when its line went in
// with its warehouse box left by Tab, not P1's 50.00 of the last Enter.
TEST_F(FrmFacturaLineasTest, AWarehouseWithoutStockShowsTheLastFetchedCost) {
  auto f = abrir();
  entrar(*f, "P1", "1", "1");
  ASSERT_EQ(Decimal(50), f->text("TxtCosUni").value());
  ASSERT_EQ(0u, agregar(*f)) << h.messages.back().text;
  hl::type(*f, "TxtCod", "PINC");
  hl::press(*f, vk::kReturn);
  hl::type(*f, "TxtBod", "1");
  hl::focus(*f, "TxtCantidad");
  hl::type(*f, "TxtCantidad", "1");
  hl::press(*f, vk::kReturn);
  ASSERT_EQ(0u, agregar(*f)) << h.messages.back().text;
  hl::type(*f, "TxtCod", "P1");
  hl::press(*f, vk::kReturn);
  hl::type(*f, "TxtBod", "2");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(Decimal(10), f->text("TxtCosUni").value());
}

// While lines come by program no stock is fetched, and the warehouse check
// leaves the cost box alone: a stock line typed after a work-order import
// (the loading state lasts to the form's close) takes its own stock's cost,
// P1's 50.00, not PINC's 10.00 the last fetch left.
TEST_F(FrmFacturaLineasTest, WhileLinesComeByProgramTheWarehouseLeavesTheCostBox) {
  auto f = abrir();
  entrar(*f, "PINC", "1", "1");
  ASSERT_EQ(Decimal(10), f->text("TxtCosUni").value());
  ASSERT_EQ(0u, agregar(*f)) << h.messages.back().text;
  f->st.legaliza = true;  // as the work-order import leaves it
  entrar(*f, "P1", "1", "1");
  ASSERT_EQ(0u, agregar(*f)) << h.messages.back().text;
  EXPECT_EQ(Decimal(50), fila(idDe(*f, 2)).cosuni);
}

// A weight dialog that cannot be called is told, and the quantity's Enter
// ends there: neither the weight nor the line's value moves.
TEST_F(FrmFacturaLineasTest, AWeightDialogThatCannotBeCalledEndsTheQuantitysEnter) {
  auto f = abrir();
  root().execute("UPDATE mae_productos SET art_fab_peso = 1 WHERE art_codigo = 'P1'");
  hl::type(*f, "TxtCod", "P1");
  hl::press(*f, vk::kReturn);
  lkPesoProducto().peso = Decimal(3);  // what the last weighing left
  const std::string valor = f->text("TxtValor").text();
  hl::type(*f, "TxtCantidad", "2");
  hl::press(*f, vk::kReturn);
  ASSERT_EQ(h.count("FrmPidePeso"), 0);
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().title, "TeskalERP - Abrir Módulo");
  EXPECT_EQ(lkPesoProducto().peso.value(), Decimal(3));
  EXPECT_EQ(f->text("TxtValor").text(), valor);
}

TEST_F(FrmFacturaLineasTest, ExcludedContractsDropTheVatOfTheProductsEnteredAfter) {
  auto f = abrir(0, 0, 0);
  ASSERT_EQ(f->check("ChkExcluido").value(), 0);
  const auto iva = [&] {
    hl::type(*f, "TxtCod", "P1");
    hl::press(*f, vk::kReturn);
    return f->text("TxtCodIva").text();
  };
  hl::click(*f, "ChkExcluido");
  EXPECT_EQ(iva(), "");
  hl::type(*f, "TxtCod", "PICO");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(f->text("TxtCodIco").text(), "08");  // the consumption tax kept
  hl::click(*f, "ChkExcluido");                  // unticked: the type's own flags again
  EXPECT_EQ(iva(), "19");
}

TEST_F(FrmFacturaLineasTest, TheConditionalDiscountIsTheValueGivenOrThePercentageOfTheTotal) {
  auto f = abrir();
  entrar(*f, "P1", "1", "10");
  ASSERT_EQ(0u, agregar(*f));
  ASSERT_EQ(f->text("TxtTOTAL").value(), Decimal(1190));
  h.standIn("", "FrmDescuentoFac");
  struct Caso {
    int porcentaje;
    const char* valor;
    const char* descuento;
    const char* total;
  };
  // A value typed stands whatever the percentage; a percentage alone is
  // taken on the total as shown, cut to the cent; both 0 take it off.
  for (const Caso& c : {Caso{10, "50", "50", "1140"}, Caso{0, "25.5", "25.5", "1164.5"},
                        Caso{3, "0", "34.93", "1155.07"}, Caso{0, "0", "0", "1190"}}) {
    SCOPED_TRACE(c.valor);
    h.script("FrmDescuentoFac", [c](Form&) {
      common::detail::setImplied(lkDescuentoFactura().porcentaje, Decimal(c.porcentaje), 2);
      lkDescuentoFactura().valor = Decimal::fromString(c.valor);
    });
    h.popupChoices.push_back("MnuDesCond");
    hl::mouseUp(*f, "TxtTOTAL", mouse::kRight);
    EXPECT_EQ(f->text("TXTTOTDESC1").value(), Decimal::fromString(c.descuento));
    EXPECT_EQ(f->text("TxtTOTAL").value(), Decimal::fromString(c.total));
  }
}

TEST_F(FrmFacturaLineasTest, VoucherTypeTaxRulesBlankTheTaxTheyLeaveOut) {
  auto f = abrir(0, 0, 1, 0);  // the voucher type rules: no VAT
  hl::type(*f, "TxtCod", "P1");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ("", f->text("TxtCodIva").text());
  EXPECT_EQ(Decimal(0), f->text("TxtPorIva").value());
  auto g = abrir(0, 0, 0);  // not ruled: the product drops its INC unless it keeps it
  hl::type(*g, "TxtCod", "PICO");
  hl::press(*g, vk::kReturn);
  EXPECT_EQ("08", g->text("TxtCodIco").text());
}

// The figures of a line as stored when it is added and again when it is
// changed: one computation for the entry, the checks and the work row.
TEST_F(FrmFacturaLineasTest, LineFiguresStoredThroughAddAndChange) {
  struct Caso {
    const char* cod;
    const char* cant;
    const char* precio;
    const char* desc;
    const char* valort;
    const char* valdesc;
    const char* base;
    const char* pordesc;
  } casos[] = {
      {"P1", "3", "10.3333", "10", "30.99", "3.10", "27.89", " 10.0000000000"},
      {"P1", "1", "100", "12.345", "100", "12.35", "87.65", " 12.3450000000"},
      {"PINC", "1", "119", "10", "119", "11.90", "90", " 10.0000000000"},
      {"PINC", "1", "119", "0", "119", "0", "100", "  0.0000000000"},
      {"P1", "-2", "50", "10", "-100", "10", "90", " 10.0000000000"},
  };
  auto f = abrir();
  int row = 0;
  for (const Caso& c : casos) {
    entrar(*f, c.cod, "1", c.cant, c.precio, c.desc);
    EXPECT_EQ(0u, agregar(*f)) << c.cod << " " << c.cant << ": " << h.messages.back().text;
    ++row;
    Fila r = fila(idDe(*f, row));
    EXPECT_EQ(Decimal::fromString(c.valort), r.valort) << row;
    EXPECT_EQ(Decimal::fromString(c.valdesc), r.valdesc) << row;
    EXPECT_EQ(Decimal::fromString(c.base), r.baseimp) << row;
    EXPECT_EQ(c.pordesc, r.pordesc) << row;
  }
  EXPECT_EQ(1, cuenta("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_modulo = 'ven'"));
  EXPECT_EQ(static_cast<int>(std::size(casos)) + 1, f->grid("TABMOV").rows());
  EXPECT_FALSE(f->combo("CboCom").enabled());

  // Each line changed to twice its quantity: the same figures, doubled.
  row = 0;
  for (const Caso& c : casos) {
    ++row;
    hl::clickCell(*f, "TABMOV", row, 1);
    f->MOSTRAR_CAMPOS_ROW();  // as the discount spread loads a line
    ASSERT_TRUE(f->button("CMDMOD").enabled());
    const Decimal doble = Decimal::fromString(c.cant).mul(Decimal(2), 4);
    hl::type(*f, "TxtCantidad", doble.toString());
    hl::press(*f, vk::kReturn);
    const std::size_t antes = h.messages.size();
    hl::click(*f, "CMDMOD");
    EXPECT_EQ(antes, h.messages.size()) << h.messages.back().text;
    Fila r = fila(idDe(*f, row));
    EXPECT_EQ(doble, r.cantidad) << row;
    EXPECT_EQ(c.pordesc, r.pordesc) << row;
    EXPECT_FALSE(f->button("CMDMOD").enabled());
    // The entry is cleared but for the warehouse, which stays for the next line.
    EXPECT_EQ(f->text("TxtCod").text(), "") << row;
    EXPECT_EQ(f->text("TxtBod").value().toInt64(), 1) << row;
  }
  // 6 x 10.3333 = 61.99, 10 % of it 6.20 (never half a unit more), base net of it.
  Fila r = fila(idDe(*f, 1));
  EXPECT_EQ(Decimal::fromString("61.99"), r.valort);
  EXPECT_EQ(Decimal::fromString("6.20"), r.valdesc);
  EXPECT_EQ(Decimal::fromString("55.79"), r.baseimp);
  // 119 with VAT included and 10 %, doubled: 238 less 23.80, both without VAT.
  r = fila(idDe(*f, 3));
  EXPECT_EQ(Decimal::fromString("180"), r.baseimp);
}

// A price typed with four decimals goes to the two-decimal box as typed (the
// box shows it through its own picture), and one typed with two to the
// four-decimal box; the line is worked out and stored from the four decimals.
TEST_F(FrmFacturaLineasTest, TheFourDecimalPriceGoesToTheOtherBoxAsTyped) {
  {
    auto f = abrir();
    entrar(*f, "P1", "1", "2", "7.5");
    EXPECT_EQ(f->text("TxtValUni4").text(), "7.5");
    EXPECT_EQ(f->text("TxtValor").value().toString(2), "15.00");
    hl::closeBox(*f);
  }
  root().execute("UPDATE mae_comprobantes SET com_fac_decimales = 1 WHERE com_cod = 'FV'");
  auto f = abrir();
  ASSERT_TRUE(f->text("TxtValUni4").visible());
  entrar(*f, "P1", "1", "3");
  hl::type(*f, "TxtValUni4", "10.3333");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(f->text("TxtValUni").text(), "10.3333");
  EXPECT_EQ(f->text("TxtValor").value().toString(2), "30.99");
  EXPECT_EQ(0u, agregar(*f)) << h.messages.back().text;
  EXPECT_EQ(f->grid("TABMOV").value(1, 7).toString(4), "10.3333");
  EXPECT_EQ(Decimal::fromString("30.99"), fila(idDe(*f, 1)).valort);
}

// "Copiar Dato Anterior" fills the entry with the previous line, the grid's
// last, which "+" then adds again; with no line yet it does nothing. "Copiar
// Dato de Cabecera" leaves the boxes the product check filled.
TEST_F(FrmFacturaLineasTest, TheCopyItemsTakeThePreviousLineOrLeaveTheProductChecks) {
  root().execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (?, 'CLIENTE')",
                 {kCliente});
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex, art_pre_vta1, "
      "art_bloq_desc, art_tope_desc) VALUES (1, 'PBLQ', 'SIN DESCUENTO', 1, 50, 1, 100)");
  auto f = abrir();
  hl::focus(*f, "TxtCod");
  hl::menu(*f, "MnuCV");
  EXPECT_EQ(f->text("TxtCod").text(), "");
  entrar(*f, "P1", "1", "3", "10.3333", "10");
  ASSERT_EQ(0u, agregar(*f)) << h.messages.back().text;
  hl::type(*f, "TxtCod", "PINC");
  hl::press(*f, vk::kReturn);
  static constexpr const char* kCajas[] = {
      "TxtCod",    "TxtTipo",   "TxtSerie",  "TxtLote",   "TxtValUni", "TxtValUni4", "TxtCodIva",
      "TxtPorIva", "txtIncIva", "TxtCodIco", "TxtPorIco", "TxtConc",   "TxtBod",     "TxtCantidad"};
  std::vector<std::string> antes;
  for (const char* c : kCajas) antes.push_back(f->text(c).text());
  hl::type(*f, "TxtConcepto", "Venta de mostrador");
  for (const char* campo : {"TxtIDCliente", "TxtCod"}) {
    SCOPED_TRACE(campo);
    hl::focus(*f, campo);
    hl::menu(*f, "MnuCZ");
    for (std::size_t i = 0; i < std::size(kCajas); ++i)
      EXPECT_EQ(f->text(kCajas[i]).text(), antes[i]) << kCajas[i];
  }
  // A product whose discount is locked typed since: the copy takes the
  // line's own mark. From the comment box: leaving the product box would
  // check its product again, the price and taxes its own.
  hl::type(*f, "TxtCod", "PBLQ");
  hl::press(*f, vk::kReturn);
  ASSERT_TRUE(f->text("TxtPorDesc").readOnly());
  hl::focus(*f, "TxtConc");
  hl::menu(*f, "MnuCV");
  EXPECT_FALSE(f->text("TxtPorDesc").readOnly());
  EXPECT_EQ(f->text("TxtCod").text(), "P1");
  EXPECT_EQ(f->text("TxtBod").text(), "1");
  EXPECT_EQ(f->text("TxtCantidad").value(), Decimal(3));
  EXPECT_EQ(f->text("TxtValUni").value(), Decimal::fromString("10.33"));
  EXPECT_FALSE(f->button("CMDMOD").enabled()) << "no line is being changed";
  ASSERT_EQ(0u, agregar(*f)) << h.messages.back().text;
  const Grid& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 3);
  for (int c : {1, 5, 6, 7, 12, 13, 14})
    EXPECT_EQ(g.textMatrix(2, c), g.textMatrix(1, c)) << "column " << c;
  EXPECT_EQ(f->menu("MnuCV").shortcutKey(), 'V');
  EXPECT_EQ(f->menu("MnuCZ").shortcutKey(), 'Z');
}

// The line's comment keeps the 1 500 characters its box takes: accented
// letters, two bytes each, lose none of them.
TEST_F(FrmFacturaLineasTest, ALongAccentedCommentIsStoredByCharacters) {
  auto f = abrir();
  std::string comentario;
  for (int i = 0; i < 750; ++i) comentario += "ñ";
  entrar(*f, "P1", "1", "1", "100");
  hl::focus(*f, "TxtConc");
  hl::type(*f, "TxtConc", comentario + std::string(850, 'a'));
  EXPECT_EQ(0u, agregar(*f)) << h.messages.back().text;
  data::Recordset rs(root(), "SELECT tmp_comenta FROM tmp_detalle_inv WHERE tmp_id_det = ?",
                     {idDe(*f, 1)});
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs[0].str(), comentario + std::string(750, 'a'));
}

TEST_F(FrmFacturaLineasTest, StockRefusesAQuantityAboveTheBalanceAndCountsUnsavedLines) {
  auto f = abrir();
  entrar(*f, "P1", "1", "11");
  ASSERT_EQ(1u, agregar(*f));
  EXPECT_EQ(std::string("Cantidad Insuficiente. Saldo actual = ") + std::string(16, ' ') + "10.00",
            h.messages.back().text);
  EXPECT_EQ(1, f->grid("TABMOV").rows());
  EXPECT_EQ(0, cuenta("SELECT COUNT(*) FROM tmp_cabeza"));

  entrar(*f, "P1", "1", "6");
  ASSERT_EQ(0u, agregar(*f));
  // The second line sees the balance net of the first.
  entrar(*f, "P1", "1", "5");
  ASSERT_EQ(1u, agregar(*f));
  EXPECT_NE(std::string::npos, h.messages.back().text.find("4.00"));
  // A warehouse that keeps no stock takes any quantity, at no cost.
  entrar(*f, "P1", "2", "500");
  EXPECT_EQ(0u, agregar(*f));
  EXPECT_EQ(Decimal(0), fila(idDe(*f, 2)).cosuni);
}

// A document dated back or ahead sees the stock of its own day, not today's:
// an entry dated after today counts for a document dated after it, and today's
// entry not for one dated before it; added and changed lines alike.
TEST_F(FrmFacturaLineasTest, TheStockIsAskedAsOfTheDocumentsDate) {
  root().execute("INSERT INTO movinv_cab_" + anio_ +
                 " (cab_id, empresa, cab_tip, cab_fec, cab_estado) VALUES "
                 "(2, 1, 'EI', '2025-03-20', 'Activo')");
  root().execute("INSERT INTO movinv_det_" + anio_ +
                 " (cab_id, det_cod, det_bod, det_cantidad, det_total) VALUES "
                 "(2, 'P1', 1, 5, 250)");
  fecha_ = "20250310";
  auto antes = abrir();
  hl::type(*antes, "TxtCod", "P1");
  hl::press(*antes, vk::kReturn);
  hl::type(*antes, "TxtBod", "1");
  const std::size_t vistos = h.messages.size();
  hl::press(*antes, vk::kReturn);
  ASSERT_EQ(vistos + 1, h.messages.size());
  EXPECT_EQ("Cantidad Insuficiente. Saldo actual =                  0.00", h.messages.back().text);

  fecha_ = "20250325";
  auto f = abrir();
  entrar(*f, "P1", "1", "15");
  ASSERT_EQ(0u, agregar(*f)) << h.messages.back().text;
  hl::clickCell(*f, "TABMOV", 1, 1);
  f->MOSTRAR_CAMPOS_ROW();  // as the discount spread loads a line
  ASSERT_TRUE(f->button("CMDMOD").enabled());
  hl::type(*f, "TxtCantidad", "16");
  hl::press(*f, vk::kReturn);
  const std::size_t previos = h.messages.size();
  hl::click(*f, "CMDMOD");
  ASSERT_EQ(previos + 1, h.messages.size());
  EXPECT_EQ("Cantidad Insuficiente. Saldo actual =                 15.00", h.messages.back().text);
}

// A serial or lot prompt makes today the stock's cut-off for the lines that
// follow, until the document's day is given again; the document keeps its
// own date all along. Today (the 18th) brings P1's entry in.
TEST_F(FrmFacturaLineasTest, AfterASerialPromptTheStockIsAskedAsOfToday) {
  root().execute("INSERT INTO movinv_cab_" + anio_ +
                 " (cab_id, empresa, cab_tip, cab_fec, cab_estado) VALUES "
                 "(2, 1, 'EI', '2025-03-01', 'Activo')");
  root().execute("INSERT INTO movinv_det_" + anio_ +
                 " (cab_id, det_cod, det_bod, det_cantidad, det_total) VALUES "
                 "(2, 'PSER', 1, 5, 2500)");
  h.script("FRMSSERIES", [this](Form&) {
    root().execute("INSERT INTO tmp_sel_ser (tmp_sel, tmp_serie) VALUES (?, 'S-1')",
                   {lkSerie().seleccion.trimmed()});
    lkSerie().aceptado = "S";
  });
  fecha_ = "20250300";  // a whole month: the day is typed
  auto f = abrir();
  hl::type(*f, "TXTDIA", "10");
  hl::focus(*f, "TxtConcepto");
  // The warehouse's Enter: the message it showed, if any.
  const auto bodega = [&] {
    hl::type(*f, "TxtCod", "P1");
    hl::press(*f, vk::kReturn);
    hl::type(*f, "TxtBod", "1");
    const std::size_t antes = h.messages.size();
    hl::press(*f, vk::kReturn);
    return h.messages.size() == antes ? std::string() : h.messages.back().text;
  };
  const std::string sinSaldo = "Cantidad Insuficiente. Saldo actual =                  0.00";
  EXPECT_EQ(sinSaldo, bodega());

  entrar(*f, "PSER", "1", "1");
  ASSERT_EQ(0u, agregar(*f)) << h.messages.back().text;
  EXPECT_EQ("", bodega());
  entrar(*f, "P1", "1", "10");
  ASSERT_EQ(0u, agregar(*f)) << h.messages.back().text;
  EXPECT_EQ("20250310", f->st.fechaTrabajo);
  data::Recordset rs(root(), "SELECT tmp_fecha FROM tmp_cabeza WHERE tmp_id = ?", {f->tmpId()});
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ("2025-03-10", rs["tmp_fecha"].str());

  // The day given again: the document's date is the cut-off once more, the
  // entry of the 18th left out and the unsaved 10 counted.
  hl::type(*f, "TXTDIA", "10");
  hl::focus(*f, "TxtConcepto");
  EXPECT_EQ("Cantidad Insuficiente. Saldo actual =                -10.00", bodega());
}

// A changed line gets its own quantity back only from the stock it was taken
// from: moved to a warehouse that holds none, it is refused like a new line.
TEST_F(FrmFacturaLineasTest, AChangedLineCountsItsQuantityBackOnlyWhereItWasTaken) {
  auto f = abrir();
  entrar(*f, "P1", "1", "6");
  ASSERT_EQ(0u, agregar(*f));
  hl::clickCell(*f, "TABMOV", 1, 1);
  f->MOSTRAR_CAMPOS_ROW();  // as the discount spread loads a line
  ASSERT_TRUE(f->button("CMDMOD").enabled());
  struct Caso {
    const char* bodega;
    const char* cantidad;
    const char* saldo;  // empty: the change is taken
  } casos[] = {
      {"3", "6", "0.00"},
      {"1", "11", "10.00"},
      {"1", "10", ""},
  };
  for (const Caso& c : casos) {
    hl::type(*f, "TxtBod", c.bodega);
    hl::press(*f, vk::kReturn);
    hl::type(*f, "TxtCantidad", c.cantidad);
    hl::press(*f, vk::kReturn);
    const std::size_t antes = h.messages.size();
    hl::click(*f, "CMDMOD");
    data::Recordset rs(root(),
                       "SELECT tmp_bod, tmp_cantidad FROM tmp_detalle_inv WHERE tmp_id_det = ?",
                       {idDe(*f, 1)});
    ASSERT_FALSE(rs.eof());
    if (*c.saldo) {
      ASSERT_EQ(antes + 1, h.messages.size()) << c.bodega << " " << c.cantidad;
      const std::string saldo(c.saldo);
      EXPECT_EQ(std::string("Cantidad Insuficiente. Saldo actual = ") +
                    std::string(21 - saldo.size(), ' ') + saldo,
                h.messages.back().text);
      EXPECT_TRUE(f->button("CMDMOD").enabled());
      EXPECT_EQ(1, rs["tmp_bod"].int64());
      EXPECT_EQ(Decimal(6), rs["tmp_cantidad"].decimal());
    } else {
      EXPECT_EQ(antes, h.messages.size()) << h.messages.back().text;
      EXPECT_FALSE(f->button("CMDMOD").enabled());
      EXPECT_EQ(Decimal(10), rs["tmp_cantidad"].decimal());
    }
  }
}

// The net unit value held against the cost keeps the VAT the price includes:
// 1700 with VAT is 1428.57 without it, and still passes a cost of 1500. The
// fixed cost is what is held against when the line's cost box is left at 0;
// with the cost the warehouse check wrote there, the stock's own (9 for 9
// units: 1.00) is.
TEST_F(FrmFacturaLineasTest, SaleBelowCostNeedsTheAdministrator) {
  auto f = abrir(1);
  struct Caso {
    const char* cod;
    const char* precio;
    bool sinCosto;          // the cost box emptied to 0 before adding
    const char* respuesta;  // the stand-in's answer; null: no dialog expected
    bool guardada;
  } casos[] = {
      {"PFIJO", "1500.01", true, nullptr, true}, {"PFIJO", "1500", true, "S", true},
      {"PFIJO", "1400", true, "N", false},       {"PFIJOI", "1700", true, nullptr, true},
      {"PFIJOI", "1500", true, "N", false},      {"PFIJO", "1400", false, nullptr, true},
      {"PFIJO", "1", false, "N", false},
  };
  int lineas = 0;
  for (const Caso& c : casos) {
    const int antes = h.count("FrmVCostoVenta");
    if (c.respuesta) {
      std::string r = c.respuesta;
      h.script("FrmVCostoVenta", [r](Form&) { datosValidaCostoVenta().respuesta = r; });
    }
    entrar(*f, c.cod, "1", "1", c.precio);
    EXPECT_EQ(f->text("TxtCosUni").value(), Decimal(1500));
    if (c.sinCosto) hl::type(*f, "TxtCosUni", "0");
    const std::size_t mensajes = agregar(*f);
    EXPECT_EQ(c.respuesta ? antes + 1 : antes, h.count("FrmVCostoVenta")) << c.cod << c.precio;
    if (c.guardada) {
      EXPECT_EQ(0u, mensajes) << c.precio;
      ++lineas;
      EXPECT_EQ(Decimal(1500), fila(idDe(*f, lineas)).cosuni);
    } else {
      ASSERT_EQ(1u, mensajes);
      EXPECT_EQ(0u, h.messages.back().text.find("Operación NO autorizada"));
    }
  }
  EXPECT_EQ(lineas + 1, f->grid("TABMOV").rows());
}

// A changed line's cost check counts its discount 0.50 more: 12.5 % of
// 1,000.00 is 125.00, shown as 125, and the net price held against the cost
// is 1,000.00 less 125.50; the line keeps its discount of 125.00 when stored.
TEST_F(FrmFacturaLineasTest, AChangedLinesCostCheckCountsItsDiscountHalfAUnitMore) {
  auto f = abrir(1);
  entrar(*f, "PFIJO", "1", "1", "1000");
  ASSERT_EQ(0u, agregar(*f)) << h.messages.back().text;
  Decimal precio;
  std::string caja;
  for (const char* r : {"N", "S"})
    h.script("FrmVCostoVenta", [&, r = std::string(r)](Form& d) {
      precio = common::impliedValue(datosValidaCostoVenta().precio, 2);
      caja = f->text("TxtValDesc").text();
      datosValidaCostoVenta().respuesta = r;
      (void)d;
    });
  common::detail::setImplied(lkDescuentoFactura().porcentaje, Decimal::fromString("12.5"), 2);
  f->APLICAR_DESCUENTO_FACTURA();
  EXPECT_EQ(precio, Decimal::fromString("874.50"));
  EXPECT_EQ(caja, "125");
  EXPECT_EQ(fila(idDe(*f, 1)).valdesc, Decimal(0)) << "refused: the line as it was";
  f->APLICAR_DESCUENTO_FACTURA();
  EXPECT_EQ(fila(idDe(*f, 1)).valdesc, Decimal(125));
}

// A voucher type that lets the user choose the tax: the tax left out counts
// at rate zero before the included taxes are taken out, the line keeps the
// codes as typed, and a refused line leaves its boxes as they were.
TEST_F(FrmFacturaLineasTest, TheChosenTaxLeavesTheOtherAtRateZero) {
  struct Caso {
    const char* opcion;
    const char* cod;
    const char* precio;
    const char* codiva;
    const char* poriva;
    const char* codico;
    const char* porico;
    const char* base;
  } casos[] = {
      // VAT included but INC chosen: no VAT is taken out of 119.
      {"optinc", "PINC", "119", "19", "0", "", "0", "119"},
      {"optiva", "PICO", "50", "", "0", "08", "0", "50"},
  };
  for (const Caso& c : casos) {
    auto f = abrir(0, 1);
    hl::click(*f, c.opcion);
    entrar(*f, c.cod, "1", "1", c.precio);
    const std::string ivaTecleado = f->text("TxtPorIva").text();
    const std::string icoTecleado = f->text("TxtPorIco").text();
    // A quantity typed without Return leaves the line value as it was; the
    // refusal of the warehouse does not total the line either.
    hl::type(*f, "TxtCantidad", "3");
    const std::string valorTecleado = f->text("TxtValor").text();
    hl::type(*f, "TxtBod", "");
    ASSERT_EQ(1u, agregar(*f)) << c.cod;
    EXPECT_EQ("Faltan datos para completar la operacióntxtbod", h.messages.back().text);
    EXPECT_EQ(ivaTecleado, f->text("TxtPorIva").text()) << c.cod;
    EXPECT_EQ(icoTecleado, f->text("TxtPorIco").text()) << c.cod;
    EXPECT_EQ(valorTecleado, f->text("TxtValor").text()) << c.cod;
    EXPECT_EQ("3", f->text("TxtCantidad").text()) << c.cod;
    // The product has already dropped the code of the tax left out.
    const bool conIva = std::string(c.opcion) == "optiva";
    EXPECT_EQ("", (conIva ? f->st.articulo.art_ico : f->st.articulo.art_iva).trimmed()) << c.cod;
    hl::type(*f, "TxtCantidad", "1");
    hl::type(*f, "TxtBod", "1");
    hl::press(*f, vk::kReturn);
    EXPECT_EQ(0u, agregar(*f)) << c.cod << ": " << h.messages.back().text;
    data::Recordset rs(root(),
                       "SELECT tmp_codiva, tmp_poriva, tmp_codico, tmp_porico, tmp_baseimp "
                       "FROM tmp_detalle_inv WHERE tmp_id_det = ?",
                       {idDe(*f, 1)});
    ASSERT_FALSE(rs.eof()) << c.cod;
    EXPECT_EQ(c.codiva, rs["tmp_codiva"].str()) << c.cod;
    EXPECT_EQ(Decimal::fromString(c.poriva), rs["tmp_poriva"].decimal()) << c.cod;
    EXPECT_EQ(c.codico, rs["tmp_codico"].str()) << c.cod;
    EXPECT_EQ(Decimal::fromString(c.porico), rs["tmp_porico"].decimal()) << c.cod;
    EXPECT_EQ(Decimal::fromString(c.base), rs["tmp_baseimp"].decimal()) << c.cod;
  }
}

// A lot line of 2.5 units: the picker is told the exact quantity beside
// LK-LOTE's whole units, and the line keeps the lots of its whole 2.5.
TEST_F(FrmFacturaLineasTest, AFractionalLotLineTellsThePickerItsWholeQuantity) {
  Decimal exacta;
  h.script("FRMSLOTES", [&](Form&) {
    exacta = lkLoteCantidad().cantidad.value();
    root().execute(
        "INSERT INTO tmp_sel_lot (tmp_sel, tmp_lote, tmp_cantidad) VALUES (?, 'L1', 2), "
        "(?, 'L2', 0.5)",
        {lkLote().seleccion.trimmed(), lkLote().seleccion.trimmed()});
    lkLote().aceptado = "S";
  });
  auto f = abrir();
  entrar(*f, "PLOT", "1", "2.5");
  ASSERT_EQ(0u, agregar(*f));
  EXPECT_EQ(Decimal::fromString("2.5"), exacta);
  EXPECT_TRUE(lkLoteCantidad().cantidad.value().isZero());
  EXPECT_EQ(2, cuenta("SELECT COUNT(*) FROM tmp_detalle_lot WHERE tmp_id_det = " +
                      std::to_string(idDe(*f, 1)) + " AND tmp_cantidad IN (2, 0.5)"));
}

TEST_F(FrmFacturaLineasTest, SerialAndLotLinesTakeThePickersRows) {
  h.script("FRMSSERIES", [this](Form&) {
    EXPECT_EQ(0u, lkSerie().idDet.value());
    EXPECT_EQ(2u, lkSerie().cantidad.value());
    const std::string clave = lkSerie().seleccion.trimmed();
    EXPECT_EQ(0u, clave.find("tmp_ana_ser_"));
    root().execute("INSERT INTO tmp_sel_ser (tmp_sel, tmp_serie) VALUES (?, 'S-1'), (?, 'S-2')",
                   {clave, clave});
    lkSerie().aceptado = "S";
  });
  auto f = abrir();
  entrar(*f, "PSER", "1", "2.5");
  ASSERT_EQ(0u, agregar(*f));
  const long long id = idDe(*f, 1);
  EXPECT_EQ(2, cuenta("SELECT COUNT(*) FROM tmp_detalle_ser WHERE tmp_id_det = " +
                      std::to_string(id) + " AND tmp_id = " + std::to_string(f->tmpId())));
  EXPECT_EQ(0, cuenta("SELECT COUNT(*) FROM tmp_sel_ser"));

  // The lot picker closed without accepting: nothing stored, its rows gone.
  h.script("FRMSLOTES", [this](Form&) {
    root().execute("INSERT INTO tmp_sel_lot (tmp_sel, tmp_lote) VALUES (?, 'L1')",
                   {lkLote().seleccion.trimmed()});
  });
  entrar(*f, "PLOT", "1", "3");
  ASSERT_EQ(1u, agregar(*f));
  EXPECT_EQ("No se ingresaron Lotes de Producción. Repita el proceso.", h.messages.back().text);
  EXPECT_EQ(2, f->grid("TABMOV").rows());
  EXPECT_EQ(0, cuenta("SELECT COUNT(*) FROM tmp_sel_lot"));

  // A serial product that keeps no stock is refused before any picker.
  entrar(*f, "PSIN", "", "1");
  ASSERT_EQ(1u, agregar(*f));
  EXPECT_EQ(
      "Para controlar Series, el producto debe controlar Inventarios. Informe al "
      "Administrador.",
      h.messages.back().text);

  // A line added by program brings no pick: refused.
  f->st.legaliza = true;
  lkSerie().seleccion = "";
  entrar(*f, "PSER", "1", "1");
  ASSERT_EQ(1u, agregar(*f));
  EXPECT_EQ("No se ingresaron Series. Repita el proceso.", h.messages.back().text);
  EXPECT_EQ(1, h.count("FRMSSERIES"));
}

TEST_F(FrmFacturaLineasTest, RemovingALineDeletesItsRowsAndKeepsTheOthers) {
  h.script("FRMSSERIES", [this](Form&) {
    root().execute("INSERT INTO tmp_sel_ser (tmp_sel, tmp_serie) VALUES (?, 'S-9')",
                   {lkSerie().seleccion.trimmed()});
    lkSerie().aceptado = "S";
  });
  auto f = abrir();
  for (const char* cod : {"P1", "PSER", "P1"}) {
    entrar(*f, cod, "1", "1");
    ASSERT_EQ(0u, agregar(*f)) << h.messages.back().text;
  }
  const long long segunda = idDe(*f, 2);
  hl::clickCell(*f, "TABMOV", 2, 1);
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMDRET");
  EXPECT_EQ("Está seguro de eliminar el registro ?", h.messages.back().text);
  EXPECT_EQ(0, cuenta("SELECT COUNT(*) FROM tmp_detalle_inv WHERE tmp_id_det = " +
                      std::to_string(segunda)));
  EXPECT_EQ(0, cuenta("SELECT COUNT(*) FROM tmp_detalle_ser"));
  EXPECT_EQ(2, cuenta("SELECT COUNT(*) FROM tmp_detalle_inv"));
  EXPECT_EQ(3, f->grid("TABMOV").rows());
  EXPECT_EQ(Decimal(3), f->grid("TABMOV").value(2, 0));

  // No answer Yes, nothing removed.
  hl::clickCell(*f, "TABMOV", 1, 1);
  h.answers.push_back(mb::kNo);
  hl::click(*f, "CMDRET");
  EXPECT_EQ(2, cuenta("SELECT COUNT(*) FROM tmp_detalle_inv"));

  // With the title row current the removal names no line, and the label of
  // the line shown no longer holds the last one removed: the next line
  // stored is shown beside none.
  for (int i = 0; i < 2; ++i) {
    hl::clickCell(*f, "TABMOV", 1, 1);
    h.answers.push_back(mb::kYes);
    hl::click(*f, "CMDRET");
  }
  ASSERT_EQ(1, f->grid("TABMOV").rows());
  ASSERT_EQ(0, f->grid("TABMOV").row());
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMDRET");
  EXPECT_EQ("Debe seleccionar un registro para eliminar", h.messages.back().text);
  entrar(*f, "P1", "1", "1");
  ASSERT_EQ(0u, agregar(*f)) << h.messages.back().text;
  EXPECT_EQ(0, cuenta("SELECT MAX(tmp_id_ldet) FROM tmp_detalle_inv"));
}

TEST_F(FrmFacturaLineasTest, AFailureWhileStoringLeavesEverythingAsItWas) {
  root().execute(
      "CREATE TRIGGER tg_falla_serie BEFORE INSERT ON tmp_detalle_ser FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
  h.script("FRMSSERIES", [this](Form&) {
    root().execute("INSERT INTO tmp_sel_ser (tmp_sel, tmp_serie) VALUES (?, 'S-1')",
                   {lkSerie().seleccion.trimmed()});
    lkSerie().aceptado = "S";
  });
  auto f = abrir();
  entrar(*f, "PSER", "1", "1");
  ASSERT_EQ(1u, agregar(*f));
  root().execute("DROP TRIGGER tg_falla_serie");
  EXPECT_NE(std::string::npos, h.messages.back().text.find("falla de prueba"));
  EXPECT_EQ(0, cuenta("SELECT COUNT(*) FROM tmp_cabeza"));
  EXPECT_EQ(0, cuenta("SELECT COUNT(*) FROM tmp_detalle_inv"));
  EXPECT_EQ(0, f->tmpId());
  EXPECT_EQ(1, f->grid("TABMOV").rows());
  EXPECT_EQ("PSER", f->text("TxtCod").text());
  EXPECT_TRUE(f->combo("CboCom").enabled());
}

// A store that failed leaves the form adding: a click in the grid shows no
// line until the next add stores its own.
TEST_F(FrmFacturaLineasTest, AFailedStoreLeavesTheGridClickIdleUntilTheNextAdd) {
  const auto serie = [this] {
    h.script("FRMSSERIES", [this](Form&) {
      root().execute("INSERT INTO tmp_sel_ser (tmp_sel, tmp_serie) VALUES (?, 'S-1')",
                     {lkSerie().seleccion.trimmed()});
      lkSerie().aceptado = "S";
    });
  };
  auto f = abrir();
  entrar(*f, "P1", "1", "1");
  ASSERT_EQ(0u, agregar(*f)) << h.messages.back().text;
  root().execute(
      "CREATE TRIGGER tg_falla_serie BEFORE INSERT ON tmp_detalle_ser FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
  entrar(*f, "PSER", "1", "1");
  serie();
  ASSERT_EQ(1u, agregar(*f));
  root().execute("DROP TRIGGER tg_falla_serie");
  hl::clickCell(*f, "TABMOV", 1, 1);
  EXPECT_EQ("", f->label("LblRow").caption());
  serie();
  ASSERT_EQ(0u, agregar(*f)) << h.messages.back().text;
  hl::clickCell(*f, "TABMOV", 1, 1);
  EXPECT_EQ("1", f->label("LblRow").caption());

  // An invoice discount ends the state too, one of 0 that changes no line.
  root().execute(
      "CREATE TRIGGER tg_falla_serie BEFORE INSERT ON tmp_detalle_ser FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
  entrar(*f, "PSER", "1", "1");
  serie();
  ASSERT_EQ(1u, agregar(*f));
  root().execute("DROP TRIGGER tg_falla_serie");
  h.standIn("", "FrmDescuentoFac");
  h.script("FrmDescuentoFac", [](Form&) {
    common::detail::setImplied(lkDescuentoFactura().porcentaje, Decimal(0), 2);
  });
  h.popupChoices.push_back("MnuDesFac");
  hl::mouseUp(*f, "TxtTOTAL", mouse::kRight);
  hl::clickCell(*f, "TABMOV", 2, 1);
  EXPECT_EQ("2", f->label("LblRow").caption());
}

// The missing box is named in small letters right after the text, under the
// title of the inventory captures' checks.
TEST_F(FrmFacturaLineasTest, AMissingFieldIsNamedByItsBox) {
  const struct {
    const char* caja;
    const char* palabra;
  } casos[] = {{"TxtIDCliente", "txtidcliente"},
               {"TxtCod", "txtcod"},
               {"TxtCantidad", "txtcantidad"},
               {"TxtBod", "txtbod"}};
  for (const auto& c : casos) {
    auto f = abrir();
    // The line's buttons are pictures with their tool tips, not captions.
    EXPECT_EQ(f->button("CMDADD").caption(), "");
    EXPECT_EQ(f->pictureButton("CMDADD").normalPicture(), common::picture("linea_adicionar.png"));
    entrar(*f, "P1", "1", "1");
    hl::type(*f, c.caja, "");
    // Leaving the emptied customer box looks id zero up: its question comes first.
    const bool cliente = std::string(c.caja) == "TxtIDCliente";
    if (cliente) h.answers.push_back(mb::kNo);
    ASSERT_EQ(cliente ? 2u : 1u, agregar(*f)) << c.caja;
    if (cliente) {
      EXPECT_EQ("** No Existe el Tercero ** Desea crearlo ?",
                h.messages[h.messages.size() - 2].text);
    }
    EXPECT_EQ(std::string("Faltan datos para completar la operación") + c.palabra,
              h.messages.back().text);
    EXPECT_EQ("Teskal - Valida Captura de Registros en Inventario", h.messages.back().title);
    EXPECT_EQ(f->focused(), &f->control(c.caja));
  }
  EXPECT_EQ(0, cuenta("SELECT COUNT(*) FROM tmp_detalle_inv"));
}

TEST_F(FrmFacturaLineasTest, WarehouseCheckNamesItAndWarnsOfTheStock) {
  auto f = abrir();
  hl::type(*f, "TxtCod", "P1");
  hl::press(*f, vk::kReturn);
  struct Caso {
    const char* bodega;
    const char* mensaje;  // empty: none
    const char* nombre;
  } casos[] = {
      {"9", "** No Existe la Bodega o No está autorizado a su uso **", ""},
      {"1", "", "PRINCIPAL"},
      {"3", "Cantidad Insuficiente. Saldo actual =                  0.00", "VACIA"},
      {"2", "", "SERVICIOS"},
  };
  for (const Caso& c : casos) {
    f->label("LblNomBod").setCaption({});
    const std::size_t antes = h.messages.size();
    hl::type(*f, "TxtBod", c.bodega);
    hl::press(*f, vk::kReturn);
    if (*c.mensaje) {
      ASSERT_EQ(antes + 1, h.messages.size()) << c.bodega;
      EXPECT_EQ(c.mensaje, h.messages.back().text);
    } else {
      EXPECT_EQ(antes, h.messages.size()) << c.bodega << ": " << h.messages.back().text;
    }
    EXPECT_EQ(c.nombre, f->label("LblNomBod").caption()) << c.bodega;
  }
  // The average cost of the stock, kept from the last fetch for a warehouse
  // that keeps none.
  EXPECT_EQ(Decimal(0), f->text("TxtCosUni").value());
  hl::type(*f, "TxtBod", "1");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(Decimal(50), f->text("TxtCosUni").value());
}

// The line's "+" checks the warehouse its box holds, however the box was
// left: by Tab, or after another warehouse's Enter. Warehouse 1 holds 10 of
// P1 at 50, 3 none, 2 keeps no stock and 9 does not exist.
TEST_F(FrmFacturaLineasTest, TheAddChecksTheStockOfTheLinesOwnWarehouse) {
  struct Caso {
    const char* antes;  // a warehouse checked by Enter first, or none
    const char* bodega;
    const char* cantidad;
    const char* mensaje;  // empty: the line is taken
    const char* costo;    // the unit cost the line takes
  } casos[] = {
      {nullptr, "1", "11", "Cantidad Insuficiente. Saldo actual =                 10.00", ""},
      {"2", "3", "1", "Cantidad Insuficiente. Saldo actual =                  0.00", ""},
      {nullptr, "9", "1", "** No Existe la Bodega o No está autorizado a su uso **", ""},
      {"3", "1", "10", "", "50.0000"},
      {"1", "2", "50", "", "0.0000"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.bodega);
    auto f = abrir();
    hl::type(*f, "TxtCod", "P1");
    hl::press(*f, vk::kReturn);
    if (c.antes) {
      hl::type(*f, "TxtBod", c.antes);
      hl::press(*f, vk::kReturn);
    }
    hl::type(*f, "TxtBod", c.bodega);
    hl::press(*f, vk::kTab);
    hl::type(*f, "TxtCantidad", c.cantidad);
    hl::press(*f, vk::kReturn);
    const std::size_t antes = h.messages.size();
    hl::click(*f, "CMDADD");
    if (*c.mensaje) {
      ASSERT_EQ(antes + 1, h.messages.size());
      EXPECT_EQ(c.mensaje, h.messages.back().text);
      EXPECT_EQ(f->grid("TABMOV").rows(), 1);
    } else {
      EXPECT_EQ(antes, h.messages.size()) << h.messages.back().text;
      ASSERT_EQ(f->grid("TABMOV").rows(), 2);
      data::Recordset rs(root(),
                         "SELECT tmp_cosuni FROM tmp_detalle_inv ORDER BY tmp_id_det DESC LIMIT 1");
      EXPECT_EQ(rs[0].str(), c.costo);
    }
    f->close();
  }
}

TEST_F(FrmFacturaLineasTest, APriceRangeHoldingTheQuantityGivesItsPrice) {
  root().execute(
      "INSERT INTO mae_productos_rp (empresa, rp_codigo, rp_row, rp_ini, rp_fin, rp_pv) VALUES "
      "(1, 'P1', 2, 5, 9, 80)");
  auto f = abrir();
  entrar(*f, "P1", "1", "6");
  EXPECT_EQ(Decimal(80), f->text("TxtValUni").value());
  for (const char* n : {"TxtPorDesc", "TxtValDesc"}) {
    EXPECT_TRUE(f->text(n).readOnly()) << n;
    EXPECT_TRUE(f->text(n).transparent()) << n;
  }
  entrar(*f, "P1", "1", "9.5");
  EXPECT_EQ(Decimal(80), f->text("TxtValUni").value());
  entrar(*f, "P1", "1", "2.5");
  EXPECT_EQ(Decimal(100), f->text("TxtValUni").value());
  EXPECT_FALSE(f->text("TxtPorDesc").readOnly());
}

TEST_F(FrmFacturaLineasTest, ChangingASerialLineReplacesItsSerials) {
  std::vector<std::string> series = {"S-1"};
  long long idVisto = -1;
  auto picker = [&](Form&) {
    idVisto = static_cast<long long>(lkSerie().idDet.value());
    for (const std::string& sr : series)
      root().execute("INSERT INTO tmp_sel_ser (tmp_sel, tmp_serie) VALUES (?, ?)",
                     {lkSerie().seleccion.trimmed(), sr});
    lkSerie().aceptado = "S";
  };
  h.script("FRMSSERIES", picker);
  auto f = abrir();
  entrar(*f, "PSER", "1", "1");
  ASSERT_EQ(0u, agregar(*f));
  EXPECT_EQ(0, idVisto);
  const long long id = idDe(*f, 1);

  series = {"S-2", "S-3"};
  h.script("FRMSSERIES", picker);
  hl::clickCell(*f, "TABMOV", 1, 1);
  f->MOSTRAR_CAMPOS_ROW();  // as the discount spread loads a line
  hl::type(*f, "TxtCantidad", "2");
  hl::press(*f, vk::kReturn);
  hl::click(*f, "CMDMOD");
  EXPECT_EQ(id, idVisto);
  data::Recordset rs(root(),
                     "SELECT tmp_serie FROM tmp_detalle_ser WHERE tmp_id_det = ? ORDER BY "
                     "tmp_serie",
                     {id});
  std::vector<std::string> guardadas;
  for (; !rs.eof(); rs.moveNext()) guardadas.push_back(rs["tmp_serie"].str());
  EXPECT_EQ(series, guardadas);
  EXPECT_EQ(0, cuenta("SELECT COUNT(*) FROM tmp_sel_ser"));
  EXPECT_EQ(Decimal(2), fila(id).cantidad);

  // A change whose picker is closed without accepting changes nothing.
  h.script("FRMSSERIES", [](Form&) {});
  hl::clickCell(*f, "TABMOV", 1, 1);
  f->MOSTRAR_CAMPOS_ROW();  // as the discount spread loads a line
  hl::type(*f, "TxtCantidad", "3");
  hl::press(*f, vk::kReturn);
  hl::click(*f, "CMDMOD");
  EXPECT_EQ("No se ingresaron Series. Repita el proceso.", h.messages.back().text);
  EXPECT_EQ(Decimal(2), fila(id).cantidad);
  EXPECT_EQ(2, cuenta("SELECT COUNT(*) FROM tmp_detalle_ser"));
  EXPECT_TRUE(f->button("CMDMOD").enabled());
}

// The liquidation grid holds nothing the form puts there yet; on rows put
// there by hand a changed line's amounts are taken out again.
TEST_F(FrmFacturaLineasTest, ALineIsTakenOutOfTheLiquidationRows) {
  auto f = abrir();
  entrar(*f, "P1", "1", "2", "100", "10");
  ASSERT_EQ(0u, agregar(*f));
  entrar(*f, "PINC", "1", "1", "119", "10");
  ASSERT_EQ(0u, agregar(*f));
  Grid& c = f->grid("VsFlexContab");
  const struct {
    const char* cuenta;
    const char* tipo;
    const char* base;
    const char* porc;
  } filas[] = {
      {"240801", "IV", "500", "19"}, {"240801", "IV", "500", "5"}, {"240801", "IV", "500", "19"}};
  for (const auto& r : filas) {
    const int n = c.rows();
    hl::setup::rows(c, n + 1);
    hl::setup::cell(c, n, 0, r.cuenta);
    hl::setup::cell(c, n, 1, r.tipo);
    hl::setup::cell(c, n, 2, Decimal::fromString(r.base));
    hl::setup::cell(c, n, 4, Decimal::fromString(r.porc));
  }
  hl::clickCell(*f, "TABMOV", 1, 1);
  f->RETIRAR_DE_TABCTB();
  EXPECT_EQ(Decimal(320), c.value(1, 2));  // 200 less 20 of discount
  EXPECT_EQ(Decimal(500), c.value(2, 2));  // another rate
  EXPECT_EQ(Decimal(500), c.value(3, 2));  // the kind is taken out once
  hl::clickCell(*f, "TABMOV", 2, 1);
  f->RETIRAR_DE_TABCTB();
  EXPECT_EQ(Decimal(230), c.value(1, 2));  // 119 and 11.90 without the VAT: 100 less 10
}

// The invoice's own rules for taking a line out of rows put there by hand: an
// included tax divides by 1 + rate / 100 at four decimals, a cell is read as
// its magnitude cut to cents and a sum below zero written as its magnitude, a
// discount product lowers the sales and the bases as any other, and accounts
// compare as padded texts, a blank before one included. No row goes or moves.
TEST_F(FrmFacturaLineasTest, ALineLeavesTheLiquidationRowsByTheInvoicesRules) {
  root().execute(
      "INSERT INTO mae_iva (empresa, cod, por, puc_gen) VALUES (1, '85', 8.5, '240805')");
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex, art_iva, "
      "art_inc_iva, art_ico, art_ico_yo, art_tipoprod, art_pre_vta1, art_tope_desc) VALUES "
      "(1, 'PMED', 'MEDIO INCLUIDO', 0, '85', 1, '', 0, 'PT', 108.50, 100), "
      "(1, 'PREB', 'REBAJA', 0, '19', 0, '', 0, 'DS', 10, 100)");
  struct Fila {
    const char* cuenta;
    const char* tipo;
    const char* monto;  // "valor" of the amount kinds, "base" of the others
    const char* porc;
    const char* queda;
  };
  struct Caso {
    const char* nombre;
    const char* producto;
    const char* bodega;
    const char* precio;
    std::vector<Fila> filas;
  };
  const std::vector<Caso> casos = {
      // 108.50 / 1.085 is 100.00; by 1.08 it would be 100.46.
      {"8.5 % included",
       "PMED",
       "",
       "108.50",
       {{"", "ST", "500", "0", "400.00"}, {"240805", "IV", "500", "8.5", "400.00"}}},
      {"a sum below zero", "P1", "1", "80", {{"", "ST", "50", "0", "30.00"}}},
      {"a cell's third and fourth decimals", "P1", "1", "5", {{"", "ST", "10.5567", "0", "5.55"}}},
      {"a discount product",
       "PREB",
       "",
       "10",
       {{"", "DC", "500", "0", "500.00"},
        {"", "ST", "500", "0", "490.00"},
        {"240801", "IV", "500", "19", "490.00"}}},
      {"an account with a blank before it",
       "P1",
       "1",
       "100",
       {{" 240801", "IV", "500", "19", "500.00"}, {"240801", "IV", "500", "19", "400.00"}}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    auto f = abrir();
    entrar(*f, k.producto, k.bodega, "1", k.precio);
    ASSERT_EQ(0u, agregar(*f)) << h.messages.back().text;
    Grid& c = f->grid("VsFlexContab");
    for (const Fila& r : k.filas) {
      const int n = c.rows();
      hl::setup::rows(c, n + 1);
      hl::setup::cell(c, n, 0, r.cuenta);
      hl::setup::cell(c, n, 1, r.tipo);
      const bool importe = std::string("ST DC DS IN CS").find(r.tipo) != std::string::npos;
      for (int col = 2; col <= 5; ++col) hl::setup::cell(c, n, col, Decimal(0));
      hl::setup::cell(c, n, importe ? 5 : 2, Decimal::fromString(r.monto));
      hl::setup::cell(c, n, 4, Decimal::fromString(r.porc));
    }
    hl::clickCell(*f, "TABMOV", 1, 1);
    f->RETIRAR_DE_TABCTB();
    ASSERT_EQ(c.rows(), static_cast<int>(k.filas.size()) + 1);
    for (std::size_t i = 0; i < k.filas.size(); ++i) {
      const Fila& r = k.filas[i];
      const int n = static_cast<int>(i) + 1;
      const bool importe = std::string("ST DC DS IN CS").find(r.tipo) != std::string::npos;
      EXPECT_EQ(c.textMatrix(n, 1), r.tipo);
      EXPECT_EQ(c.value(n, importe ? 5 : 2).toString(2), r.queda) << r.tipo << " " << r.cuenta;
    }
  }
}

TEST_F(FrmFacturaLineasTest, ADiscountAboveTheMaximumNeedsTheAdministratorWhenChanged) {
  auto f = abrir();
  entrar(*f, "PTOPE", "", "1", "", "10");
  ASSERT_EQ(0u, agregar(*f));
  EXPECT_EQ(0, h.count("FrmAutoriza"));  // equal to the maximum
  const long long id = idDe(*f, 1);
  struct Caso {
    const char* respuesta;
    const char* pordesc;
    const char* valdesc;
  } casos[] = {{"N", "  0.0000000000", "0"}, {"S", " 12.0000000000", "12"}};
  for (const Caso& c : casos) {
    std::string r = c.respuesta;
    h.script("FrmAutoriza", [r](Form&) { datosAutorizaAdmin().respuesta = r; });
    hl::clickCell(*f, "TABMOV", 1, 1);
    f->MOSTRAR_CAMPOS_ROW();  // as the discount spread loads a line
    hl::type(*f, "TxtPorDesc", "12");
    hl::click(*f, "CMDMOD");
    Fila fl = fila(id);
    EXPECT_EQ(c.pordesc, fl.pordesc) << c.respuesta;
    EXPECT_EQ(Decimal::fromString(c.valdesc), fl.valdesc) << c.respuesta;
  }
  EXPECT_EQ(2, h.count("FrmAutoriza"));
}

// A typed percentage is compared with the maximum as it is kept, to 4
// decimals: 10.00004 is the maximum of 10, 10.0001 is above it.
TEST_F(FrmFacturaLineasTest, ATypedPercentageMeetsTheMaximumAsKeptToFourDecimals) {
  auto f = abrir();
  h.script("FrmAutoriza", [](Form&) { datosAutorizaAdmin().respuesta = "N"; });
  entrar(*f, "PTOPE", "", "1", "", "10.00004");
  EXPECT_EQ(0, h.count("FrmAutoriza"));
  EXPECT_EQ(f->text("TxtValDesc").value(), Decimal(10));
  hl::type(*f, "TxtPorDesc", "10.0001");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(1, h.count("FrmAutoriza"));
  EXPECT_EQ(f->text("TxtPorDesc").text() + "|" + f->text("TxtValDesc").text(), "0|0");
}

TEST_F(FrmFacturaLineasTest, AMaximumOfZeroAsksForAnyDiscountWhenChanged) {
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex, art_pre_vta1, "
      "art_tope_desc) VALUES (1, 'PCERO', 'TOPE CERO', 0, 100, 0)");
  auto f = abrir();
  entrar(*f, "PCERO", "", "1");
  ASSERT_EQ(0u, agregar(*f));
  const long long id = idDe(*f, 1);
  // No discount asks nothing.
  hl::clickCell(*f, "TABMOV", 1, 1);
  f->MOSTRAR_CAMPOS_ROW();  // as the discount spread loads a line
  hl::click(*f, "CMDMOD");
  EXPECT_EQ(0, h.count("FrmAutoriza"));
  h.script("FrmAutoriza", [](Form&) { datosAutorizaAdmin().respuesta = "N"; });
  hl::clickCell(*f, "TABMOV", 1, 1);
  f->MOSTRAR_CAMPOS_ROW();  // as the discount spread loads a line
  hl::type(*f, "TxtPorDesc", "5");
  hl::click(*f, "CMDMOD");
  EXPECT_EQ(1, h.count("FrmAutoriza"));
  EXPECT_EQ("  0.0000000000", fila(id).pordesc);
}

TEST_F(FrmFacturaLineasTest, ADiscountValueGivesItsPercentageAndPriceListsLockTheDiscount) {
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex, art_pre_vta1, "
      "art_pre_vta2, art_tope_desc) VALUES (1, 'PLIBRE', 'SIN TOPE', 0, 100, 80, 0)");
  auto f = abrir();
  // Half up to 10 decimals of the line value; a maximum of 0 is no limit.
  struct Caso {
    const char* cantidad;
    const char* precio;
    const char* valor;
    const char* porcentaje;
  } casos[] = {{"100", "", "1234.56", " 12.3456000000"},
               {"30", "", "1000", " 33.3333333333"},
               {"100", "", "10000", "100.0000000000"},
               {"1", "0", "500", "  0.0000000000"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.valor);
    entrar(*f, "PLIBRE", "", c.cantidad, c.precio);
    hl::type(*f, "TxtValDesc", c.valor);
    hl::press(*f, vk::kReturn);
    EXPECT_EQ(f->text("TxtPorDesc").text(), c.porcentaje);
  }
  EXPECT_EQ(h.count("FrmAutoriza"), 0);

  // A percentage gives the value half up to the cent (129.63), shown whole.
  entrar(*f, "PLIBRE", "", "1", "1234.56", "10.5");
  EXPECT_EQ(f->text("TxtValDesc").value(), Decimal(130));

  // A price of list 2 clears and locks the discount; enabling it leaves it
  // locked; list 1 opens it again.
  entrar(*f, "PLIBRE", "", "1");
  h.standIn("", "frmlistaprecios");
  const auto elegir = [&](unsigned lista, int precio) {
    h.script("frmlistaprecios", [lista, precio](Form&) {
      lkListaPrecios().lista = lista;
      common::detail::setImplied(lkListaPrecios().precio, Decimal(precio), 2);
    });
  };
  elegir(2, 80);
  hl::type(*f, "TxtPorDesc", "5");
  hl::focus(*f, "TxtValUni");
  hl::menu(*f, "MnuLista");
  EXPECT_EQ(f->text("TxtValUni").value(), Decimal(80));
  EXPECT_EQ(f->text("TxtPorDesc").text(), "0");
  EXPECT_TRUE(f->text("TxtPorDesc").readOnly());
  EXPECT_TRUE(f->text("TxtValDesc").readOnly());
  EXPECT_TRUE(f->text("TxtPorDesc").transparent() && f->text("TxtValDesc").transparent());
  h.script("FrmAutoriza", [](Form&) { datosAutorizaAdmin().respuesta = "S"; });
  hl::menu(*f, "MnuDesc");
  EXPECT_TRUE(f->text("TxtPorDesc").enabled());
  EXPECT_TRUE(f->text("TxtPorDesc").readOnly());
  EXPECT_FALSE(f->text("TxtPorDesc").transparent() || f->text("TxtValDesc").transparent());
  elegir(1, 100);
  hl::focus(*f, "TxtValUni");
  hl::menu(*f, "MnuLista");
  EXPECT_EQ(f->text("TxtValUni").value(), Decimal(100));
  EXPECT_FALSE(f->text("TxtPorDesc").readOnly());
  EXPECT_FALSE(f->text("TxtValDesc").readOnly());
}

// The price list is asked for the product the check left, not the product
// box's text: a box emptied after the check asks for the checked product.
TEST_F(FrmFacturaLineasTest, ThePriceListTakesTheProductTheCheckLeft) {
  auto f = abrir();
  h.standIn("", "frmlistaprecios");
  std::string pedido;
  const struct { const char *caja, *pedido; } casos[] = {{"P1", "P1"}, {"", "P1"}};
  entrar(*f, "P1", "1", "1");
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string("'") + c.caja + "'");
    hl::focus(*f, "TxtCod");
    hl::type(*f, "TxtCod", c.caja);
    EXPECT_EQ(f->text("TxtCod").text(), c.caja);
    hl::focus(*f, "TxtValUni");
    pedido = "?";
    h.script("frmlistaprecios", [&](Form&) { pedido = lkListaPrecios().producto.str(); });
    hl::menu(*f, "MnuLista");
    EXPECT_EQ(pedido, records::Text<20>(c.pedido).str());
  }
}

// The invoice discount through the total's pop-up menu: every line whose
// discount is not locked changed as the user would change it.
TEST_F(FrmFacturaLineasTest, TheInvoiceDiscountChangesEveryUnlockedLine) {
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex, art_pre_vta1, "
      "art_bloq_desc, art_tope_desc) VALUES (1, 'PBLQ', 'SIN DESCUENTO', 1, 50, 1, 100)");
  root().execute(
      "INSERT INTO movinv_det_" + anio_ +
      " (cab_id, det_cod, det_bod, det_cantidad, det_total) VALUES (1, 'PBLQ', 1, 5, 50)");
  auto f = abrir();
  entrar(*f, "P1", "1", "2");
  ASSERT_EQ(0u, agregar(*f));
  entrar(*f, "PBLQ", "1", "1");
  ASSERT_EQ(0u, agregar(*f));
  // The emptied entry keeps the discount lock the product check left; the
  // next product's check lifts it.
  EXPECT_TRUE(f->text("TxtPorDesc").readOnly());
  EXPECT_TRUE(f->text("TxtValDesc").readOnly());
  entrar(*f, "PINC", "1", "1", "", "5");
  ASSERT_EQ(0u, agregar(*f));
  entrar(*f, "PTOPE", "", "1");
  ASSERT_EQ(0u, agregar(*f));
  // A product typed and left in the boxes, with its discount locked and a
  // warehouse asked, neither locks a line nor asks a warehouse of one.
  hl::type(*f, "TxtCod", "PBLQ");
  hl::press(*f, vk::kReturn);
  ASSERT_TRUE(f->text("TxtPorDesc").readOnly());
  ASSERT_TRUE(f->text("TxtBod").enabled());

  h.standIn("", "FrmDescuentoFac");
  h.script("FrmDescuentoFac", [](Form&) {
    common::detail::setImplied(lkDescuentoFactura().porcentaje, Decimal(10), 2);
  });
  h.popupChoices.push_back("MnuDesFac");
  const std::size_t antes = h.messages.size();
  hl::mouseUp(*f, "TxtTOTAL", mouse::kRight);
  EXPECT_EQ(antes, h.messages.size()) << h.messages.back().text;
  EXPECT_EQ(1, h.count("FrmDescuentoFac"));
  const struct {
    const char* cod;
    const char* valort;
    const char* pordesc;
    const char* valdesc;
    const char* base;
    int bloqueo;
  } filas[] = {
      {"P1", "200", " 10.0000000000", "20", "180", 0},
      {"PBLQ", "50", "  0.0000000000", "0", "50", 1},
      {"PINC", "119", " 10.0000000000", "11.90", "90", 0},
      {"PTOPE", "100", " 10.0000000000", "10", "90", 0},
  };
  Grid& g = f->grid("TABMOV");
  ASSERT_EQ(5, g.rows());
  for (int r = 1; r <= 4; ++r) {
    const auto& c = filas[r - 1];
    Fila w = fila(idDe(*f, r));
    EXPECT_EQ(c.cod, w.cod);
    EXPECT_EQ(Decimal::fromString(c.valort), w.valort) << c.cod;
    EXPECT_EQ(c.pordesc, w.pordesc) << c.cod;
    EXPECT_EQ(Decimal::fromString(c.valdesc), w.valdesc) << c.cod;
    EXPECT_EQ(Decimal::fromString(c.base), w.baseimp) << c.cod;
    EXPECT_EQ(c.pordesc, g.textMatrix(r, 13)) << c.cod;
    EXPECT_EQ(Decimal::fromString(c.valdesc), g.value(r, 14)) << c.cod;
    EXPECT_EQ(Decimal(c.bloqueo), g.value(r, 23)) << c.cod;
  }
  EXPECT_EQ(4, cuenta("SELECT COUNT(*) FROM tmp_detalle_inv"));
  // 180, 50, 90 and 90 net; VAT 19 % on 270.
  EXPECT_EQ(Decimal::fromString("461.30"), f->text("TxtTOTAL").value());
  EXPECT_FALSE(f->st.distribuyendo);
  EXPECT_FALSE(f->button("CMDMOD").enabled());
  EXPECT_TRUE(f->button("CMDADD").enabled());
  EXPECT_TRUE(g.enabled());
}

// Above the product's maximum the first line asks; once the administrator
// authorises, the later lines keep the discount without a question, and after
// a refusal the line loses its discount and the next one asks again.
TEST_F(FrmFacturaLineasTest, TheInvoiceDiscountAsksOnceForTheAdministrator) {
  const struct {
    std::vector<std::string> respuestas;
    const char* pordesc;
    const char* valdesc;
  } casos[] = {
      {{"S"}, " 12.0000000000", "12"},
      {{"N", "N"}, "  0.0000000000", "0"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.respuestas.front());
    auto f = abrir();
    for (const char* cod : {"PTOPE", "P1", "PTOPE"}) {
      entrar(*f, cod, "1", "1");
      ASSERT_EQ(0u, agregar(*f)) << h.messages.back().text;
    }
    const int antes = h.count("FrmAutoriza");
    for (const std::string& r : c.respuestas)
      h.script("FrmAutoriza", [r](Form&) { datosAutorizaAdmin().respuesta = r; });
    common::detail::setImplied(lkDescuentoFactura().porcentaje, Decimal(12), 2);
    f->APLICAR_DESCUENTO_FACTURA();
    EXPECT_EQ(antes + static_cast<int>(c.respuestas.size()), h.count("FrmAutoriza"));
    EXPECT_EQ(0, h.pendingScripts());
    for (int r : {1, 3}) {
      EXPECT_EQ(c.pordesc, fila(idDe(*f, r)).pordesc) << r;
      EXPECT_EQ(Decimal::fromString(c.valdesc), fila(idDe(*f, r)).valdesc) << r;
    }
    EXPECT_EQ(" 12.0000000000", fila(idDe(*f, 2)).pordesc);  // P1 allows it
    EXPECT_FALSE(f->st.autorizado);
  }
}

// The spread stores its lines in one unit: when that fails, every line keeps
// its rows and its grid row, the one message tells why, the totals are what
// they were and the form is left ready for a new line.
TEST_F(FrmFacturaLineasTest, ASpreadThatFailsToStoreLeavesEveryLineAsItWas) {
  auto f = abrir();
  for (const char* cod : {"P1", "PINC", "P1", "PINC"}) {
    entrar(*f, cod, "1", "1");
    ASSERT_EQ(0u, agregar(*f)) << h.messages.back().text;
  }
  Grid& g = f->grid("TABMOV");
  std::vector<Fila> antes;
  std::vector<std::vector<std::string>> celdas;
  for (int r = 1; r <= 4; ++r) {
    antes.push_back(fila(idDe(*f, r)));
    celdas.emplace_back();
    for (int c = 0; c < g.cols(); ++c) celdas.back().push_back(g.textMatrix(r, c));
  }
  const Decimal total = f->text("TxtTOTAL").value();
  root().execute(
      "CREATE TRIGGER tg_falla_cambio BEFORE UPDATE ON tmp_detalle_inv FOR EACH ROW "
      "IF NEW.tmp_cod = 'PINC' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de "
      "prueba'; END IF");
  const std::size_t mensajes = h.messages.size();
  common::detail::setImplied(lkDescuentoFactura().porcentaje, Decimal(10), 2);
  f->APLICAR_DESCUENTO_FACTURA();
  root().execute("DROP TRIGGER tg_falla_cambio");
  ASSERT_EQ(mensajes + 1, h.messages.size());
  EXPECT_NE(std::string::npos, h.messages.back().text.find("falla de prueba"));
  for (int r = 1; r <= 4; ++r) {
    Fila w = fila(idDe(*f, r));
    EXPECT_EQ(antes[r - 1].pordesc, w.pordesc) << r;
    EXPECT_EQ(antes[r - 1].valdesc, w.valdesc) << r;
    EXPECT_EQ(antes[r - 1].baseimp, w.baseimp) << r;
    for (int c = 0; c < g.cols(); ++c) EXPECT_EQ(celdas[r - 1][c], g.textMatrix(r, c)) << r;
  }
  EXPECT_EQ(total, f->text("TxtTOTAL").value());
  EXPECT_FALSE(f->button("CMDMOD").enabled());
  EXPECT_TRUE(f->button("CMDADD").enabled());
  EXPECT_TRUE(f->button("CMDRET").enabled());
  EXPECT_TRUE(g.enabled());
  EXPECT_EQ("", f->text("TxtCod").text());
  entrar(*f, "P1", "1", "1");
  EXPECT_EQ(0u, agregar(*f)) << h.messages.back().text;
  EXPECT_EQ(6, g.rows());
}

// Each line of the spread gets what its own change would give it: the
// discount rounded half up to the cent; a price range the quantity reached
// since the line was entered takes its price and locks the discount away; a
// line whose stock no longer holds keeps what it had, with its message; a
// serial line has its serials picked again, as its own change would. Two
// lines of one product share its reads.
TEST_F(FrmFacturaLineasTest, EachLineOfTheSpreadGetsWhatItsOwnChangeWouldGiveIt) {
  auto picker = [this](Form&) {
    root().execute("INSERT INTO tmp_sel_ser (tmp_sel, tmp_serie) VALUES (?, 'S-1')",
                   {lkSerie().seleccion.trimmed()});
    lkSerie().aceptado = "S";
  };
  h.script("FRMSSERIES", picker);
  auto f = abrir();
  entrar(*f, "P1", "1", "3", "33.33");
  ASSERT_EQ(0u, agregar(*f)) << h.messages.back().text;
  for (const auto& [cod, cant] : {std::pair{"PICO", "5"}, std::pair{"PSER", "1"},
                                  std::pair{"PINC", "1"}, std::pair{"P1", "2"}}) {
    entrar(*f, cod, "1", cant);
    ASSERT_EQ(0u, agregar(*f)) << cod << ": " << h.messages.back().text;
  }
  root().execute(
      "INSERT INTO mae_productos_rp (empresa, rp_codigo, rp_row, rp_ini, rp_fin, rp_pv) VALUES "
      "(1, 'PICO', 2, 5, 9, 40)");
  root().execute("INSERT INTO movinv_det_" + anio_ +
                 " (cab_id, det_cod, det_bod, det_cantidad, det_total) VALUES "
                 "(1, 'PINC', 1, -1000, -1000)");
  const int series = h.count("FRMSSERIES");
  const std::size_t mensajes = h.messages.size();
  h.script("FRMSSERIES", picker);
  common::detail::setImplied(lkDescuentoFactura().porcentaje, Decimal::fromString("7.5"), 2);
  f->APLICAR_DESCUENTO_FACTURA();
  ASSERT_EQ(mensajes + 1, h.messages.size());
  EXPECT_EQ(0u, h.messages.back().text.find("Cantidad Insuficiente")) << h.messages.back().text;
  EXPECT_EQ(series + 1, h.count("FRMSSERIES"));
  const struct {
    const char* cod;
    const char* valort;
    const char* pordesc;
    const char* valdesc;
    const char* base;
    int bloqueo;
  } filas[] = {
      {"P1", "99.99", "  7.5000000000", "7.50", "92.49", 0},
      {"PICO", "200", "  0.0000000000", "0", "200", 1},
      {"PSER", "900", "  7.5000000000", "67.50", "832.50", 0},
      {"PINC", "119", "  0.0000000000", "0", "100", 0},
      {"P1", "200", "  7.5000000000", "15", "185", 0},
  };
  Grid& g = f->grid("TABMOV");
  ASSERT_EQ(6, g.rows());
  for (int r = 1; r <= 5; ++r) {
    const auto& c = filas[r - 1];
    SCOPED_TRACE(r);
    Fila w = fila(idDe(*f, r));
    EXPECT_EQ(c.cod, w.cod);
    EXPECT_EQ(Decimal::fromString(c.valort), w.valort);
    EXPECT_EQ(c.pordesc, w.pordesc);
    EXPECT_EQ(Decimal::fromString(c.valdesc), w.valdesc);
    EXPECT_EQ(Decimal::fromString(c.base), w.baseimp);
    EXPECT_EQ(c.pordesc, g.textMatrix(r, 13));
    EXPECT_EQ(Decimal::fromString(c.valdesc), g.value(r, 14));
    EXPECT_EQ(Decimal(c.bloqueo), g.value(r, 23));
  }
  EXPECT_EQ(1, cuenta("SELECT COUNT(*) FROM tmp_detalle_ser WHERE tmp_serie = 'S-1'"));
  EXPECT_FALSE(f->button("CMDMOD").enabled());
  EXPECT_TRUE(g.enabled());
}

// The spread changes a serial line as the user's change would: its serials
// are picked again; a picker closed without accepting keeps the line as it was.
TEST_F(FrmFacturaLineasTest, TheSpreadPicksASerialLinesSerialsAgain) {
  std::vector<std::string> series = {"S-1"};
  auto picker = [&](Form&) {
    for (const std::string& sr : series)
      root().execute("INSERT INTO tmp_sel_ser (tmp_sel, tmp_serie) VALUES (?, ?)",
                     {lkSerie().seleccion.trimmed(), sr});
    lkSerie().aceptado = "S";
  };
  h.script("FRMSSERIES", picker);
  auto f = abrir();
  entrar(*f, "PSER", "1", "1");
  ASSERT_EQ(0u, agregar(*f));
  const long long id = idDe(*f, 1);
  h.standIn("", "FrmDescuentoFac");
  h.script("FrmDescuentoFac", [](Form&) {
    common::detail::setImplied(lkDescuentoFactura().porcentaje, Decimal(10), 2);
  });
  auto serieGuardada = [&] {
    data::Recordset rs(root(), "SELECT tmp_serie FROM tmp_detalle_ser WHERE tmp_id_det = ?", {id});
    return rs.eof() ? std::string() : rs["tmp_serie"].str();
  };

  // Closed without accepting: its message, and the line keeps what it had.
  h.script("FRMSSERIES", [](Form&) {});
  const std::size_t antes = h.messages.size();
  h.popupChoices.push_back("MnuDesFac");
  hl::mouseUp(*f, "TxtTOTAL", mouse::kRight);
  ASSERT_EQ(antes + 1, h.messages.size());
  EXPECT_EQ(h.messages.back().text, "No se ingresaron Series. Repita el proceso.");
  EXPECT_EQ("  0.0000000000", fila(id).pordesc);
  EXPECT_EQ(serieGuardada(), "S-1");

  series = {"S-9"};
  h.script("FRMSSERIES", picker);
  h.popupChoices.push_back("MnuDesFac");
  hl::mouseUp(*f, "TxtTOTAL", mouse::kRight);
  EXPECT_EQ(" 10.0000000000", fila(id).pordesc);
  EXPECT_EQ(serieGuardada(), "S-9");
  EXPECT_EQ(0, cuenta("SELECT COUNT(*) FROM tmp_sel_ser"));
}

// Each line meets the document's checks as a change of it would: without a
// seller every line is refused with its message, and none changes.
TEST_F(FrmFacturaLineasTest, TheSpreadChecksTheDocumentAtEveryLine) {
  auto f = abrir();
  for (int i = 0; i < 3; ++i) {
    entrar(*f, "P1", "1", "1");
    ASSERT_EQ(0u, agregar(*f)) << h.messages.back().text;
  }
  ASSERT_TRUE(f->text("txtVen").enabled());
  hl::setup::text(f->text("txtVen"), "0");  // a seller the box no longer holds
  const std::size_t mensajes = h.messages.size();
  common::detail::setImplied(lkDescuentoFactura().porcentaje, Decimal(10), 2);
  f->APLICAR_DESCUENTO_FACTURA();
  int faltas = 0;
  for (std::size_t i = mensajes; i < h.messages.size(); ++i)
    if (h.messages[i].text == "Faltan datos para completar la operación") {
      ++faltas;
      EXPECT_EQ("Teskal - Valida Modificación de Registros en Inventario", h.messages[i].title);
    }
  EXPECT_EQ(faltas, 3);
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ("  0.0000000000", fila(idDe(*f, r)).pordesc) << r;
    EXPECT_EQ("  0.0000000000", f->grid("TABMOV").textMatrix(r, 13)) << r;
  }
  EXPECT_FALSE(f->button("CMDMOD").enabled());
  EXPECT_TRUE(f->button("CMDADD").enabled());
}

}  // namespace
}  // namespace teskal::sales
