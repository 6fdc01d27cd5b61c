// The travel agency's invoice headless against the real database: the
// variant's layout and event map, the principals, the line figures, a line
// edited in the grid, a principal line, and prior documents loaded through a
// stand-in of their dialog.
#include "sales/factura/frmfacturaav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "common/documento/linea_previa.h"
#include "common/records/capture_records.h"
#include "common/records/lookup_records.h"
#include "common/records/sales_dialog_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "common/validacion/validacion.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "platform/forms/input.h"
#include "platform/os/record_codec.h"
#include "platform/os/record_file.h"
#include "sales/documento/captura_ventas.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/factura/facturaav_prueba.h"
#include "sales/factura/pago_test_helper.h"
#include "sales/viaje/frmtiquetea.h"
#include "tests/support/barra_menu.h"
#include "tests/support/carpetas_compartidas.h"
#include "tests/support/conexiones_abiertas.h"
#include "tests/support/dia_con_el_periodo.h"
#include "tests/support/routines.h"
#include "tests/support/session_test.h"

namespace teskal::sales {
namespace {

using namespace forms;
namespace hl = forms::headless;

using prueba_av::kAerolinea;
using prueba_av::kCliente;

class FacturaViajesTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    forms::fixToday({2025, 3, 18});
    ano_ = std::to_string(Date::today().year);
    tablasDelAnio(std::stoll(ano_));
    for (const std::string& t :
         {std::string("tmp_cabeza"), std::string("tmp_sel_ser"), std::string("tmp_sel_lot"),
          std::string("mae_productos"), std::string("mae_iva"), std::string("mae_bodegas"),
          std::string("mae_comprobantes"), std::string("mae_productos_rp"),
          std::string("mae_terceros"), std::string("tervinculo"), "movinv_det_" + ano_,
          "movinv_cab_" + ano_, "movinv_lot_" + ano_, "movinv_ven_" + ano_, "movinv_ent_" + ano_,
          "movinv_quorvantis_" + ano_})
      root().execute("DELETE FROM " + t);
    root().execute(
        "INSERT INTO mae_iva (empresa, cod, por, puc_gen) VALUES (1, '19', 19, '240801')");
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre, comprobantes, controlinv) VALUES "
        "(1, 1, 'PRINCIPAL', 1, 1), (1, 2, 'SERVICIOS', 1, 0)");
    // An air ticket sold for an airline, a hotel night whose price includes
    // VAT, a vaccine kept by lots, and two products sold by weight.
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex, art_lote, "
        "art_iva, art_inc_iva, art_ing_ter, art_fab_peso, art_peso, art_pre_vta1, art_tope_desc) "
        "VALUES (1, 'TKT', 'TIQUETE AEREO', 0, 0, '', 0, 1, 0, 0, 450000, 100), "
        "(1, 'HTL', 'NOCHE HOTEL', 0, 0, '19', 1, 0, 0, 0, 119000, 100), "
        "(1, 'PLOT', 'VACUNA', 1, 1, '', 0, 0, 0, 0, 20, 100), "
        "(1, 'PESO0', 'SIN PESO REF', 0, 0, '', 0, 0, 1, 0, 1000, 100), "
        "(1, 'PESO2', 'PESO REF 2', 0, 0, '', 0, 0, 1, 2, 1000, 100)");
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_fac, com_controla, "
        "com_fac_desc, com_inv_tip_doc) VALUES (1, 'EI', 'ENTRADAS', 1, 0, 0, 0, 'Entrada'), "
        "(1, 'FV', 'FACTURA', 0, 1, 1, 1, '')");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_DIR, TER_TEL) VALUES "
        "(?, 'VIAJES ANDINOS', 'CALLE 10', '6012345')",
        {kCliente});
    // Stock of the vaccine: 50 at 2.00.
    root().execute("INSERT INTO movinv_cab_" + ano_ +
                   " (cab_id, empresa, cab_tip, cab_fec, cab_estado) VALUES "
                   "(1, 1, 'EI', '2025-03-18', 'Activo')");
    root().execute("INSERT INTO movinv_det_" + ano_ +
                   " (cab_id, det_cod, det_bod, det_cantidad, det_total) VALUES "
                   "(1, 'PLOT', 1, 50, 100)");
    linkageEmpresa().codigo = 1u;
    linkageEmpresa().tipo = "zaraveva";
    linkageUsuario().usuario = "ana";
    linkageUsuario().tipo = "A";
    linkageDefaultInv().clear();
    lkPesoProducto().peso = Decimal(1);
    lkLegaliza().clear();
    lkEntregarA().clear();
    for (const char* n : {"FrmVCostoVenta", "FRMSSERIES", "FRMSLOTES", "FrmAutoriza",
                          "FRMSmandato1", "FrmPidePeso"})
      h.standIn("", n);
    // A temporary folder short enough for the line file's name.
    char carpeta[] = "/tmp/tkfav-XXXXXX";
    ASSERT_NE(mkdtemp(carpeta), nullptr);
    temporal_ = carpeta;
    setenv("TESKAL_TEMP_ROOT", carpeta, 1);
    // The shared temp folders, as choosing a company makes them.
    teskal::testing::carpetasCompartidas();
  }
  void TearDown() override {
    lkLegaliza().clear();
    SessionTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(temporal_, ec);
  }

  void mandantes(const std::vector<std::pair<long long, std::string>>& lista) {
    for (const auto& [nit, nombre] : lista) {
      root().execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (?, ?)", {nit, nombre});
      root().execute("INSERT INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (?, 25)", {nit});
    }
  }

  // The capture opened from the browser's New, a customer validated.
  template <class F = FRMFACTURAAV>
  std::shared_ptr<F> abrir(bool conCliente = true, unsigned fecha = 20250318u) {
    linkageFrmmovven().modo = "N";
    linkageFrmmovven().fecha = fecha;
    auto f = h.open<F>();
    EXPECT_EQ("FV", f->st.comprobante.codigo);
    // The fixture starts from the header as the form leaves it once the
    // customer, branch, seller and zone are validated.
    if (conCliente) {
      hl::setup::text(f->text("TxtIDCliente"), std::to_string(kCliente));
      f->st.clienteValidado = kCliente;
      f->st.cupo = false;
    }
    hl::setup::text(f->text("txtSuc"), "S1");
    hl::setup::text(f->text("txtVen"), "77");
    hl::setup::text(f->text("Txtzon"), "Z1");
    hl::setup::enabled(f->text("TxtProy"), false);  // a company without projects
    return f;
  }

  // A line entered and added: product, quantity; the invoice's also its
  // warehouse when it takes one (the travel invoice's box is out of sight).
  void agregar(FRMFACTURA& f, const char* cod, const char* bod, const char* cant,
               int mandante = -1) {
    hl::type(f, "TxtCod", cod);
    hl::press(f, vk::kReturn);
    if (f.text("TxtBod").visible() && f.text("TxtBod").enabled()) {
      hl::type(f, "TxtBod", bod);
      hl::press(f, vk::kReturn);
    }
    hl::type(f, "TxtCantidad", cant);
    hl::press(f, vk::kReturn);
    if (mandante >= 0) hl::chooseIndex(f, "cbomandante", mandante);
    hl::click(f, "CMDADD");
  }

  // A stock line brought into the travel invoice as a person brings one, by
  // legalising a delivery note of the customer (RV 90): its product,
  // warehouse, quantity and price filled by the legalisation, the warehouse
  // checked there; a lot product's line with its lot `lote`; a line sold with
  // a discount with the note's discount value `descuento`.
  void legalizar(FRMFACTURA& f, const char* cod, int bod, const char* cant, const char* precio,
                 const char* lote = nullptr, const char* descuento = nullptr,
                 const char* costo = "0", long long mandante = 0) {
    static long long det = 900;
    ++det;
    const long long lot = lote ? det : 0;
    root().execute("INSERT IGNORE INTO movinv_cab_" + ano_ +
                       " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado, cab_nit, "
                       "cab_suc) VALUES (90, 1, 'RV', '90', '2025-03-10', 'Activo', ?, 'S1')",
                   {kCliente});
    root().execute(
        "INSERT INTO movinv_det_" + ano_ +
            " (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
            "det_mandante) VALUES (?, 90, ?, ?, ?, ?, ?)",
        {det, cod, bod, data::Value::decimal(cant), data::Value::decimal(costo), mandante});
    if (descuento) {
      root().execute("INSERT INTO movinv_ven_" + ano_ +
                         " (cab_id, det_id, ven_cod, ven_valuni, ven_total) VALUES "
                         "(90, ?, ?, ?, ? * ?)",
                     {det, cod, data::Value::decimal(precio), data::Value::decimal(precio),
                      data::Value::decimal(cant)});
      root().execute("UPDATE movinv_det_" + ano_ + " SET det_desc_val = ? WHERE det_id = ?",
                     {data::Value::decimal(descuento), det});
    }
    if (lote)
      root().execute("INSERT INTO movinv_lot_" + ano_ +
                         " (lot_id, cab_id, det_id, lot_lote, lot_cantidad, lot_fecven) VALUES "
                         "(?, 90, ?, ?, ?, '2026-01-31')",
                     {lot, det, lote, data::Value::decimal(cant)});
    h.standIn("", "FRMLEGALIZAVSTD");
    h.script("FRMLEGALIZAVSTD", [=, this](Form&) {
      std::string d = lkLegaliza().datos.str();
      auto poner = [&](std::size_t desde, std::string v, std::size_t n) {
        v.resize(n, ' ');
        d.replace(desde - 1, n, v);
      };
      char cliente[20];
      std::snprintf(cliente, sizeof cliente, "%016lld", kCliente);
      poner(9, "RV", 5);
      poner(14, "90", 18);
      poner(32, cliente, 16);
      poner(48, "S1", 5);
      poner(58, "0000000000000077", 16);
      poner(74, "00000000090", 11);
      lkLegaliza().datos = records::Text<340>(d);
      const std::string ruta = lkLegaliza().datos.sub(85, 256);
      os::KeyedFile wf(ruta.substr(0, ruta.find_last_not_of(' ') + 1), kArchivoLineaPrevia);
      ASSERT_EQ(wf.open(os::OpenMode::Output), "00");
      REG_LINEA_PREVIA_T r;
      r.cabId = 90u;
      r.detId = static_cast<unsigned long long>(det);
      r.lotId = static_cast<unsigned long long>(lot);
      r.cantidad = Decimal::fromString(cant);
      r.precio = Decimal::fromString(precio);
      r.ano = static_cast<unsigned>(std::stoi(ano_));
      wf.write(*os::encodeRecord(r));
    });
    hl::click(f, "CMDLEGALIZA");
  }

  long long cuenta(const std::string& sql, std::initializer_list<data::Value> p = {}) {
    data::Recordset rs(root(), sql, p);
    return rs[0].int64();
  }
  std::string ultimo() const { return h.messages.empty() ? "" : h.messages.back().text; }

  std::string ano_;
  std::string temporal_;
};

TEST_F(FacturaViajesTest, OpensWithTheTravelGridAndItsConnectionKeptAlive) {
  mandantes({{kAerolinea, "AEROLINEA DEL CARIBE"}});
  auto f = abrir();
  EXPECT_EQ(f->name(), "FRMFACTURAAV");
  EXPECT_EQ(f->caption(), "Captura Facturas de Venta");
  EXPECT_TRUE(f->viajes());
  EXPECT_EQ(f->timer("KeepAlive").interval(), 2000);
  EXPECT_TRUE(f->timer("KeepAlive").enabled());
  const Grid& g = f->grid("TABMOV");
  ASSERT_EQ(g.cols(), 29);
  EXPECT_EQ(g.textMatrix(0, 26), "Mandante");
  EXPECT_EQ(g.textMatrix(0, 27), "Nit Mandante");
  EXPECT_EQ(g.textMatrix(0, 28), "IngTer");
  for (int c = 0; c < g.cols(); ++c)
    EXPECT_EQ(g.colEditable(c), c == 5 || c == 7 || c == 15 || c == 26) << c;
  EXPECT_FALSE(f->combo("cbomandante").enabled());
  EXPECT_EQ(f->combo("cbomandante").listCount(), 1);
  EXPECT_EQ(f->text("TxtCantidad").displayText(), std::string(14, ' ') + "1");
  // The hidden data-exchange control that starts the report program.
  EXPECT_EQ(f->get<DataExchange>("CmDDE1").format(), "CF_TEXT");
  EXPECT_FALSE(f->control("CmDDE1").visible());
  // At its size every control lies inside the window and inside its panel;
  // the tool bar's frame is drawn as the form stores it, 7 pixels past the
  // right edge.
  EXPECT_EQ(f->width(), 1327);
  EXPECT_EQ(f->height(), 696);
  EXPECT_EQ(f->control("ShpHerramientas").rect().width, 1327);
  for (const auto& c : f->controls()) {
    if (c->kind() == forms::Kind::MenuItem || c->kind() == forms::Kind::Timer ||
        c->name() == "ShpHerramientas")
      continue;
    const forms::Rect& r = c->rect();
    const int ancho = c->container() ? c->container()->width() : f->width();
    const int alto = c->container() ? c->container()->height() : f->height();
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.left + r.width <= ancho && r.top + r.height <= alto)
        << c->name();
  }
  // The invoice itself is unchanged: its own grid, no principals. Each
  // opening clears the group lists it reads: the travel invoice the first,
  // the invoice both.
  auto& grupo = lkLegalizaGrurem().datos;
  grupo = records::Text<36687>(std::string(36431, 'X'));
  f->close();
  f = abrir();
  EXPECT_EQ(grupo.sub(48, 18192), std::string(18192, ' '));
  EXPECT_EQ(grupo.sub(18240, 18192), std::string(18192, 'X'));
  auto factura = h.open<FRMFACTURA>();
  EXPECT_EQ(grupo.sub(18240, 18192), std::string(18192, ' '));
  EXPECT_FALSE(factura->viajes());
  EXPECT_EQ(factura->grid("TABMOV").textMatrix(0, 26), "Motivo del descuento");
  EXPECT_EQ(factura->combo("CboCom").listCount(), f->combo("CboCom").listCount());
}

// The principals: none, several by name, and so many of 100-character names
// that the column's list passes 8,192 characters, whole.
TEST_F(FacturaViajesTest, PrincipalsAreReadOnceIntoTheComboAndTheColumnsList) {
  std::vector<std::pair<long long, std::string>> muchos;
  std::string listaLarga;
  for (int i = 0; i < 90; ++i) {
    char nombre[120];
    std::snprintf(nombre, sizeof nombre, "MANDANTE %03d %s", i, std::string(87, 'X').c_str());
    muchos.emplace_back(900600000 + i, nombre);
    listaLarga += (i ? "|#" : "#") + std::to_string(900600000 + i) + ";" + nombre;
  }
  struct Caso {
    const char* nombre;
    std::vector<std::pair<long long, std::string>> filas;
    std::string lista;
  };
  const std::vector<Caso> casos = {
      {"ninguno", {}, ""},
      {"varios",
       {{900444222, "HOTEL BOCAGRANDE"}, {kAerolinea, "AEROLINEA DEL CARIBE"}},
       "#900444111;AEROLINEA DEL CARIBE|#900444222;HOTEL BOCAGRANDE"},
      {"muchos", muchos, listaLarga},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    root().execute("DELETE FROM tervinculo");
    mandantes(c.filas);
    auto f = abrir();
    const ComboBox& cbo = f->combo("cbomandante");
    ASSERT_EQ(cbo.listCount(), static_cast<int>(c.filas.size()));
    // By name: each item shows the name in 100 characters, then the id in
    // 18 digits, and keeps it as its code.
    auto porNombre = c.filas;
    std::sort(porNombre.begin(), porNombre.end(),
              [](const auto& a, const auto& b) { return a.second < b.second; });
    for (int i = 0; i < cbo.listCount(); ++i) {
      const std::string item = captura::itemMandante(
          porNombre[i].second, static_cast<std::uint64_t>(porNombre[i].first));
      EXPECT_EQ(cbo.list(i), item);
      EXPECT_EQ(cbo.code(i), item);
    }
    EXPECT_EQ(f->grid("TABMOV").colComboList(26), c.lista);
    f->close();
  }
  EXPECT_GT(listaLarga.size(), 8192u);
  EXPECT_EQ(captura::itemMandante(muchos[0].second, 900600000).size(), 118u);
}

// Pairs the travel map does not list do nothing, where the invoice acts.
TEST_F(FacturaViajesTest, EventsOutsideTheMapDoNothing) {
  mandantes({{kAerolinea, "AEROLINEA DEL CARIBE"}});
  auto f = abrir();
  agregar(*f, "HTL", "", "1");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  hl::clickCell(*f, "TABMOV", 1, 1);
  const std::size_t mensajes = h.messages.size();
  struct Par {
    const char* control;
    Event evento;
  };
  for (const Par& p : std::vector<Par>{
           {"TABMOV", Event::DblClick}, {"TABMOV", Event::Click}, {"mnuVerContab", Event::Click}}) {
    SCOPED_TRACE(p.control);
    f->raise(&f->control(p.control), p.evento);
    EXPECT_FALSE(f->button("CMDMOD").enabled());
    EXPECT_TRUE(f->text("TxtCod").text().empty());
    EXPECT_FALSE(f->grid("VsFlexContab").visible());
  }
  EXPECT_EQ(h.messages.size(), mensajes);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM movinv_cab_" + ano_ + " WHERE cab_tip = 'FV'"), 0);
  // Nor does the invoice's: a double click loads no line for a change.
  auto factura = abrir<FRMFACTURA>();
  agregar(*factura, "HTL", "", "1");
  hl::dblClickCell(*factura, "TABMOV", 1, 1);
  EXPECT_FALSE(factura->button("CMDMOD").enabled());
}

// Leaving a blank product box checks nothing; Enter in it runs the check,
// which refuses the blank code. A stock product's warehouse box is open but
// out of sight: it takes neither the focus nor typing, and the line typed by
// hand is refused for its warehouse.
TEST_F(FacturaViajesTest, EnterChecksABlankProductAndTheWarehouseBoxIsOutOfSight) {
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex, art_lote, "
      "art_iva, art_pre_vta1, art_tope_desc) VALUES (1, 'GUIA', 'GUIA TURISTICA', 1, 0, '', "
      "30000, 100)");
  auto f = abrir();
  hl::type(*f, "TxtCod", "");
  hl::focus(*f, "TxtCantidad");
  EXPECT_TRUE(h.messages.empty()) << ultimo();
  hl::focus(*f, "TxtCod");
  hl::press(*f, vk::kReturn);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(ultimo(), "** No Existe el Producto **");
  EXPECT_EQ(f->focused(), &f->control("TxtCod"));
  h.messages.clear();
  hl::type(*f, "TxtCod", "GUIA");
  hl::press(*f, vk::kReturn);
  ASSERT_TRUE(h.messages.empty()) << ultimo();
  EXPECT_TRUE(f->text("TxtBod").enabled());
  EXPECT_FALSE(f->text("TxtBod").visible());
  EXPECT_FALSE(input::focus(f->control("TxtBod")));
  EXPECT_FALSE(input::type(f->text("TxtBod"), "1"));
  hl::type(*f, "TxtCantidad", "1");
  hl::press(*f, vk::kReturn);
  hl::click(*f, "CMDADD");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(ultimo(), "Faltan datos para completar la operación");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
}

// A day given by the browser is fixed; a whole month's list lets the clerk
// type it, starting on the first, while the dialogs' records keep day 00.
TEST_F(FacturaViajesTest, ADayGivenByTheBrowserIsFixed) {
  for (const unsigned fecha : {20250318u, 20250300u}) {
    SCOPED_TRACE(fecha);
    linkageFrmmovven().modo = "N";
    linkageFrmmovven().fecha = fecha;
    auto f = h.open<FRMFACTURAAV>();
    const bool fijo = fecha % 100 != 0;
    // The boxes are given the date's numbers.
    EXPECT_EQ(f->text("TXTANO").text() + " " + f->text("TXTMES").text(), "2025 3");
    EXPECT_EQ(f->text("TXTDIA").text(), fijo ? "18" : "1");
    EXPECT_EQ(f->text("TXTDIA").readOnly(), fijo);
    EXPECT_EQ(f->text("TXTDIA").tabStop(), !fijo);
    // The patient and delivery records take the date as handed, day 00 and
    // all; the delivery its time at 08:00.
    EXPECT_EQ(lkQuorvantis().datos.sub(195, 8), std::to_string(fecha));
    EXPECT_EQ(lkEntregarA().fecha.str() + " " + lkEntregarA().hora.str(),
              fijo ? "2025/03/18 08:00" : "2025/03/00 08:00");
    EXPECT_EQ(input::focus(f->control("TXTDIA")) && input::type(f->text("TXTDIA"), "20"), !fijo);
    // Tab goes from the number to the day: the year and the month are not
    // visited.
    for (const char* n : {"TXTANO", "TXTMES"}) EXPECT_FALSE(f->text(n).tabStop()) << n;
    if (!fijo) {
      hl::focus(*f, "CboCom");
      hl::press(*f, vk::kTab);
      if (f->focused() == &f->control("TxtNum")) {
        hl::type(*f, "TxtNum", "77");
        hl::press(*f, vk::kTab);
      }
      ASSERT_NE(f->focused(), nullptr);
      EXPECT_EQ(f->focused()->name(), "TXTDIA");
    }
    f->close();
  }
}

// A missing field is told without naming its box; no line is refused for
// its seller.
TEST_F(FacturaViajesTest, AMissingFieldIsToldPlainAndTheSellerIsNotRequired) {
  auto f = abrir();
  hl::setup::text(f->text("txtVen"), "");  // a seller box never entered
  agregar(*f, "HTL", "", "1");
  EXPECT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  h.messages.clear();
  hl::type(*f, "TxtCod", "");
  hl::click(*f, "CMDADD");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(ultimo(), "Faltan datos para completar la operación");
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Captura de Registros en Inventario");
  EXPECT_EQ(f->focused(), &f->control("TxtCod"));
  EXPECT_EQ(f->grid("TABMOV").rows(), 2);
}

// A disabled customer is told with a stop and one button, the focus back on
// the box.
TEST_F(FacturaViajesTest, ADisabledCustomerIsToldWithAStop) {
  root().execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, ter_descontinuado) VALUES (700, "
      "'Tercero inhabilitado', 1)");
  auto f = abrir(false);
  hl::type(*f, "TxtIDCliente", "700");
  hl::press(*f, vk::kReturn);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "** El tercero ha sido inhabilitado y está prohibido su uso **");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Campo Registro");
  EXPECT_EQ(h.messages[0].style, mb::kCritical);
  EXPECT_EQ(f->focused(), &f->control("TxtIDCliente"));
}

// "Salir" closes a capture with lines at once, asking nothing: the lines'
// work rows go with it.
TEST_F(FacturaViajesTest, SalirClosesACaptureWithLinesWithoutAQuestion) {
  auto f = abrir();
  agregar(*f, "HTL", "", "1");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  const std::size_t mensajes = h.messages.size();
  hl::click(*f, "MNU-SALIR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(h.messages.size(), mensajes);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM tmp_cabeza"), 0);
}

// Listed pairs: the product code copied for the search, the line shown on a
// move, the pop-up menu.
TEST_F(FacturaViajesTest, ListedEventsRunTheirProcedures) {
  auto f = abrir();
  hl::type(*f, "TxtCod", "HT");
  EXPECT_EQ(lkTextoCadena().texto.trimmed(), "HT");
  agregar(*f, "HTL", "", "1");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  f->label("LblNomArt").setCaption({});
  hl::clickCell(*f, "TABMOV", 1, 1);
  EXPECT_EQ(f->label("LblRow").caption(), "1");
  EXPECT_EQ(f->label("LblNomArt").caption(), "NOCHE HOTEL");
  hl::mouseUp(*f, "TxtTOTAL", mouse::kRight);
  ASSERT_FALSE(h.popups.empty());
  EXPECT_EQ(h.popups.back(), "MenuPop");
}

// Entering the branch box puts the user's default branch into it whatever
// it holds; without a default branch a typed one stays.
TEST_F(FacturaViajesTest, EnteringTheBranchBoxPutsTheDefaultBranchOverWhatItHolds) {
  struct Caso {
    const char* defecto;
    const char* caja;
    const char* queda;
  };
  for (const Caso& c : {Caso{"S1", "", "S1"}, Caso{"S1", "S2", "S1"}, Caso{"", "S2", "S2"}}) {
    linkageDefaultInv().sucursal = c.defecto;
    SCOPED_TRACE(c.caja);
    auto f = abrir();
    ASSERT_TRUE(f->text("txtSuc").enabled());
    hl::focus(*f, "TxtConcepto");
    hl::setup::text(f->text("txtSuc"), c.caja);
    hl::focus(*f, "txtSuc");
    EXPECT_EQ(f->text("txtSuc").text(), c.queda);
    EXPECT_EQ(f->st.campo, "SUC");
    f->close();
  }
}

// Leaving the product box gives the shared text the box's code again, over
// whatever another form left there; a blank box is copied too and checks
// nothing.
TEST_F(FacturaViajesTest, LeavingTheProductBoxGivesTheSharedTextItsCode) {
  auto f = abrir();
  for (const char* codigo : {"HTL", ""}) {
    SCOPED_TRACE(codigo);
    hl::type(*f, "TxtCod", codigo);
    lkTextoCadena().texto = "texto de otra forma";
    h.messages.clear();
    hl::focus(*f, "TxtCantidad");
    EXPECT_EQ(lkTextoCadena().texto.trimmed(), codigo);
    EXPECT_TRUE(h.messages.empty()) << ultimo();
  }
  EXPECT_EQ(f->label("LblNomArt").caption(), "NOCHE HOTEL");
}

// A line button acts as it takes the focus, by Tab or by the click that
// reaches it, once: a click on the button that already has the focus does
// nothing more.
TEST_F(FacturaViajesTest, TheLineButtonsActOnceAsTheyTakeTheFocus) {
  auto f = abrir();
  auto entrarLinea = [&] {
    hl::type(*f, "TxtCod", "HTL");
    hl::press(*f, vk::kReturn);
    hl::type(*f, "TxtCantidad", "1");
    hl::press(*f, vk::kReturn);
  };
  entrarLinea();
  hl::focus(*f, "CMDADD");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  entrarLinea();
  hl::click(*f, "CMDADD");
  ASSERT_EQ(f->grid("TABMOV").rows(), 3) << ultimo();
  // The window's click: the focus as the mouse goes down, the click as it
  // comes up, on a button its procedure moved the focus from.
  entrarLinea();
  h.messages.clear();
  hl::focus(*f, "CMDADD");
  hl::mouseUp(*f, "CMDADD");
  hl::click(*f, "CMDADD");
  ASSERT_EQ(f->grid("TABMOV").rows(), 4) << ultimo();
  EXPECT_TRUE(h.messages.empty()) << ultimo();
  // The button reached by Tab afterwards acts again.
  entrarLinea();
  hl::focus(*f, "CMDADD");
  ASSERT_EQ(f->grid("TABMOV").rows(), 5) << ultimo();

  hl::clickCell(*f, "TABMOV", 1, 1);
  f->MOSTRAR_CAMPOS_ROW();
  ASSERT_TRUE(f->button("CMDMOD").enabled());
  hl::type(*f, "TxtCantidad", "3");
  hl::focus(*f, "CMDMOD");
  EXPECT_FALSE(f->button("CMDMOD").enabled()) << ultimo();
  EXPECT_EQ(f->grid("TABMOV").value(1, 5).toString(0), "3");

  hl::clickCell(*f, "TABMOV", 1, 1);
  h.messages.clear();
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMDRET");
  EXPECT_EQ(f->grid("TABMOV").rows(), 4) << ultimo();
  EXPECT_EQ(h.messages.size(), 1u);
  // The removal leaves the focus on its button.
  hl::click(*f, "CMDRET");
  EXPECT_EQ(h.messages.size(), 1u) << ultimo();
  EXPECT_EQ(f->grid("TABMOV").rows(), 4);
}

// The work header's customer is the number its box holds, whether or not
// its check accepted it.
TEST_F(FacturaViajesTest, TheWorkHeaderTakesTheCustomerItsBoxHolds) {
  auto f = abrir();
  hl::setup::text(f->text("TxtIDCliente"), "123456789");  // its check never run
  agregar(*f, "HTL", "", "1");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  data::Recordset rs(root(), "SELECT tmp_nit FROM tmp_cabeza WHERE tmp_id = ?", {f->tmpId()});
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs["tmp_nit"].int64(), 123456789);
}

// Picking a line in the grid makes its product the form's current one,
// whichever was checked last.
TEST_F(FacturaViajesTest, APickedLinesProductIsTheCurrentOne) {
  mandantes({{kAerolinea, "AEROLINEA DEL CARIBE"}});
  auto f = abrir();
  agregar(*f, "TKT", "", "1", 0);
  agregar(*f, "HTL", "", "1");
  ASSERT_EQ(f->grid("TABMOV").rows(), 3) << ultimo();
  EXPECT_EQ(common::recortar(f->st.codigoArticulo), "HTL");
  hl::clickCell(*f, "TABMOV", 1, 1);
  EXPECT_EQ(common::recortar(f->st.codigoArticulo), "TKT");
}

// A line changed through the entry boxes keeps its principal, the
// principal's id and its third parties' mark, whatever product it now holds.
TEST_F(FacturaViajesTest, AChangedLineKeepsItsPrincipalWhateverItsProduct) {
  mandantes({{kAerolinea, "AEROLINEA DEL CARIBE"}});
  auto f = abrir();
  agregar(*f, "TKT", "", "1", 0);
  const Grid& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 2) << ultimo();
  ASSERT_EQ(g.textMatrix(1, 27), std::to_string(kAerolinea));
  const std::vector<std::string> antes = {g.textMatrix(1, 26), g.textMatrix(1, 27),
                                          g.textMatrix(1, 28)};
  hl::clickCell(*f, "TABMOV", 1, 1);
  f->MOSTRAR_CAMPOS_ROW();
  ASSERT_TRUE(f->button("CMDMOD").enabled());
  hl::type(*f, "TxtCod", "HTL");
  hl::press(*f, vk::kReturn);
  hl::type(*f, "TxtCantidad", "2");
  hl::press(*f, vk::kReturn);
  hl::focus(*f, "CMDMOD");
  ASSERT_EQ(g.textMatrix(1, 1), "HTL") << ultimo();
  EXPECT_EQ(
      (std::vector<std::string>{g.textMatrix(1, 26), g.textMatrix(1, 27), g.textMatrix(1, 28)}),
      antes);
}

// The copy items act on the field in force: the previous line's value (the
// form keeps none: a blank, zero in the number box) and the header's
// customer, both into the line's boxes; on any other field nothing.
TEST_F(FacturaViajesTest, TheCopyItemsWriteTheLineBoxOfTheFieldInForce) {
  auto f = abrir();
  hl::setup::text(f->text("TxtTipo"), "5");
  hl::setup::text(f->text("TxtSerie"), "7");
  const std::string cliente = std::to_string(kCliente);
  struct Caso {
    const char* campo;  // the box given the focus
    const char* menu;
    const char* caja;  // the line box written
    const char* queda;
  };
  for (const Caso& c : std::vector<Caso>{{"TxtCod", "MnuCV", "TxtTipo", "5"},
                                         {"TxtCod", "MnuCZ", "TxtTipo", "5"},
                                         {"TxtIDCliente", "MnuCZ", "TxtTipo", cliente.c_str()},
                                         {"TxtIDCliente", "MnuCV", "TxtTipo", "0"},
                                         {"txtSuc", "MnuCZ", "TxtSerie", "7"},
                                         {"txtSuc", "MnuCV", "TxtSerie", ""}}) {
    SCOPED_TRACE(std::string(c.campo) + " " + c.menu);
    hl::focus(*f, c.campo);
    hl::menu(*f, c.menu);
    EXPECT_EQ(f->text(c.caja).text(), c.queda);
  }
}

// F7 searches no warehouse: the warehouse box, out of sight, never takes
// the focus, so the field in force stays the product's.
TEST_F(FacturaViajesTest, TheSearchNeverTurnsToTheWarehouse) {
  auto f = abrir();
  h.standIn("", "SEEKFORM");
  hl::type(*f, "TxtCod", "HTL");
  EXPECT_FALSE(input::focus(f->control("TxtBod")));
  hl::menu(*f, "MnuBuscar");
  EXPECT_NE(seekformEntrada().tipo.trimmed(), "BDS");
  EXPECT_EQ(f->st.campo, "ART");
  EXPECT_TRUE(f->text("TxtBod").value().isZero());
}

// F7 reads the answer record as the search leaves it, as the invoice's: a
// search closed without a pick gives the box and its name the last pick,
// and the record's blank before any.
TEST_F(FacturaViajesTest, ASearchClosedWithoutAPickGivesTheBoxWhatTheAnswerRecordHolds) {
  auto f = abrir();
  std::function<void()> respuesta = [] {};
  h.standIn("SEEKFORM", "SEEKFORM", [&] {
    auto form = std::make_unique<Form>("SEEKFORM");
    form->on(Event::Opened, [&] { respuesta(); });
    return form;
  });
  struct Caso {
    const char *caja, *etiqueta, *tipo, *elegido, *vacio;
  } casos[] = {{"TxtIDCliente", "LblNomProvee", "TER", "", "0"},
               {"TxtCod", "LblNomArt", "ART", "HTL", ""}};
  const std::string cliente = std::to_string(kCliente);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caja);
    const std::string elegido = *c.elegido ? c.elegido : cliente;
    hl::focus(*f, c.caja);
    respuesta = [&c] {
      seekformSalida().tipo = c.tipo;
      seekformSalida().nit = static_cast<unsigned long long>(kCliente);
      seekformSalida().codigo = "HTL";
      seekformSalida().nombre = "Elegido";
    };
    hl::menu(*f, "MnuBuscar");
    ASSERT_EQ(f->label(c.etiqueta).caption(), "Elegido");
    hl::type(*f, c.caja, "1");
    respuesta = [] {};
    hl::menu(*f, "MnuBuscar");
    EXPECT_EQ(seekformEntrada().tipo.trimmed(), c.tipo);
    EXPECT_EQ(f->text(c.caja).text(), elegido);
    EXPECT_EQ(f->label(c.etiqueta).caption(), "Elegido");
    seekformSalida().clear();
    hl::menu(*f, "MnuBuscar");
    EXPECT_EQ(f->text(c.caja).text(), c.vacio);
    EXPECT_EQ(f->label(c.etiqueta).caption(), "");
    hl::type(*f, c.caja, elegido);
  }
}

// A stock line comes with its warehouse through the legalisation, which
// fills the hidden box and checks it: the line and its work row keep it.
TEST_F(FacturaViajesTest, AStockLineComesWithItsWarehouseThroughTheLegalisation) {
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex, art_lote, "
      "art_iva, art_pre_vta1, art_tope_desc) VALUES (1, 'GUIA', 'GUIA TURISTICA', 1, 0, '', "
      "30000, 100)");
  auto f = abrir();
  f->st.sucursal.bodega = 1u;
  legalizar(*f, "GUIA", 2, "1", "30000");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  EXPECT_EQ(f->grid("TABMOV").value(1, 6).toInt64(), 2);
  EXPECT_EQ(f->label("LblNomBod").caption(), "SERVICIOS");
  EXPECT_EQ(
      cuenta("SELECT COUNT(*) FROM tmp_detalle_inv WHERE tmp_id = ? AND tmp_bod = 2", {f->tmpId()}),
      1);
}

// The line figures are the invoice's; only a product without reference
// weight keeps its price as typed in the travel form.
TEST_F(FacturaViajesTest, LineFiguresAreTheInvoicesWithTheWeightLeftWithoutReference) {
  struct Caso {
    bool viajes;
    const char* cod;
    const char* cantidad;
    const char* costo;
    const char* unitario;  // the unit price worked out
    const char* costoTotal;
  };
  lkPesoProducto().peso = Decimal(1);
  const std::vector<Caso> casos = {
      {true, "HTL", "2.5", "0.99", "119000.0000", "2.00"},  // 2.475 + 0.50, cut to units
      {false, "HTL", "2.5", "0.99", "119000.0000", "2.00"},
      {true, "PESO0", "1", "0", "1000.0000", "0.00"},   // no reference weight: as typed
      {false, "PESO0", "1", "0", "3000.0000", "0.00"},  // the invoice counts it as 1
      {true, "PESO2", "1", "0", "1500.0000", "0.00"},   // 1000 x 3 / 2
      {false, "PESO2", "1", "0", "1500.0000", "0.00"},
  };
  auto viajes = abrir();
  auto factura = abrir<FRMFACTURA>();
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.cod) + (c.viajes ? " viajes" : " factura"));
    FRMFACTURA& f = c.viajes ? static_cast<FRMFACTURA&>(*viajes) : *factura;
    hl::type(f, "TxtCod", c.cod);
    hl::press(f, vk::kReturn);
    lkPesoProducto().peso = Decimal(std::string(c.cod).rfind("PESO", 0) == 0 ? 3 : 1);
    hl::type(f, "TxtCantidad", c.cantidad);
    // The travel form keeps the cost out of sight, where the checks put it.
    if (c.viajes)
      hl::setup::text(f.text("TxtCosUni"), c.costo);
    else
      hl::type(f, "TxtCosUni", c.costo);
    f.TOTALIZAR_PRODUCTO();
    EXPECT_EQ(f.st.precio.valorUnitario.toString(4), c.unitario);
    EXPECT_EQ(f.st.precio.costoTotal.toString(2), c.costoTotal);
  }
}

// Copying a line for a change without a line picked is told under the
// travel form's own title.
TEST_F(FacturaViajesTest, ALineCopiedWithoutOnePickedIsToldUnderItsTitle) {
  auto f = abrir();
  f->MOSTRAR_CAMPOS_ROW();
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(ultimo(), "Debe seleccionar un registro de la lista");
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Modificación de Registros");
}

// A box the voucher type closes is drawn transparent, one it opens opaque;
// choosing a type leaves the save button as it was.
TEST_F(FacturaViajesTest, ABoxTheTypeClosesIsDrawnTransparent) {
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_fac, com_controla, "
      "com_fac_desc, com_proy) VALUES (1, 'FX', 'FACTURA MANUAL', 0, 1, 0, 0, 1)");
  auto f = abrir();
  EXPECT_TRUE(f->text("TxtNum").transparent());
  EXPECT_FALSE(f->text("TxtPorDesc").transparent());
  hl::setup::enabled(f->button("CMD-SALVAR"), false);  // as a failed save leaves it
  const auto& cbo = f->combo("CboCom");
  int fx = 0;
  while (fx < cbo.listCount() && cbo.list(fx).rfind("FX", 0) != 0) ++fx;
  ASSERT_LT(fx, cbo.listCount());
  hl::chooseIndex(*f, "CboCom", fx);
  EXPECT_EQ(f->st.comprobante.codigo, "FX");
  EXPECT_FALSE(f->text("TxtNum").transparent());
  EXPECT_FALSE(f->text("TxtProy").transparent());
  EXPECT_TRUE(f->text("TxtPorDesc").transparent());
  EXPECT_TRUE(f->text("TxtValDesc").transparent());
  EXPECT_FALSE(f->button("CMD-SALVAR").enabled());
}

// A type that numbers itself empties the number box, closes it and ticks
// the flag; a type numbered by hand afterwards opens it, still empty.
TEST_F(FacturaViajesTest, AnAutomaticTypeEmptiesTheNumberAndAHandNumberedOneOpensIt) {
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_fac, com_controla, "
      "com_fac_desc) VALUES (1, 'FX', 'FACTURA MANUAL', 0, 1, 0, 0)");
  auto f = abrir();
  const auto indice = [&](const char* codigo) {
    const auto& cbo = f->combo("CboCom");
    for (int i = 0; i < cbo.listCount(); ++i)
      if (cbo.list(i).rfind(codigo, 0) == 0) return i;
    ADD_FAILURE() << codigo;
    return 0;
  };
  hl::chooseIndex(*f, "CboCom", indice("FX"));
  hl::focus(*f, "TxtNum");
  hl::type(*f, "TxtNum", "123");
  struct Paso {
    const char* tipo;
    bool abierto;
    int auto_;
    const char* numero;
  } pasos[] = {{"FV", false, 1, ""}, {"FX", true, 0, ""}};
  for (const Paso& p : pasos) {
    SCOPED_TRACE(p.tipo);
    hl::chooseIndex(*f, "CboCom", indice(p.tipo));
    EXPECT_EQ(f->text("TxtNum").enabled(), p.abierto);
    EXPECT_EQ(f->label("LBL-NUM").enabled(), p.abierto);
    EXPECT_EQ(f->text("TxtNum").transparent(), !p.abierto);
    EXPECT_EQ(f->check("ChkNumAuto").value(), p.auto_);
    EXPECT_EQ(f->text("TxtNum").text(), p.numero);
  }
}

// After a line is added the discount boxes follow the voucher type, enabled
// and opaque; a product that blocked its discount leaves them locked until
// the next product is checked.
TEST_F(FacturaViajesTest, AnAddedLineLeavesTheDiscountBoxesAsTheTypeAndTheProductSet) {
  root().execute("UPDATE mae_productos SET art_bloq_desc = 1 WHERE art_codigo = 'HTL'");
  auto f = abrir();
  agregar(*f, "HTL", "", "1");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  for (const char* n : {"TxtPorDesc", "TxtValDesc"}) {
    EXPECT_TRUE(f->text(n).enabled()) << n;
    EXPECT_FALSE(f->text(n).transparent()) << n;
    EXPECT_TRUE(f->text(n).readOnly()) << n;
  }
}

// The customer's check on the travel invoice: the customer's zone offered
// in a box that stays open; no mail, promissory note or credit quota read.
TEST_F(FacturaViajesTest, TheCustomersZoneIsOfferedAndNoQuotaIsRead) {
  root().execute(
      "UPDATE mae_terceros SET TER_ZON = 'Z9', TER_EMAIL = 'viajes@andinos.co', "
      "TER_CUPO_LOCAL = 5000000 WHERE TER_NIT = ?",
      {kCliente});
  auto f = abrir(false);
  hl::setup::text(f->text("Txtzon"), "");
  hl::setup::value(f->text("LblCupoDisp"), Decimal(7));
  hl::focus(*f, "TxtIDCliente");
  hl::type(*f, "TxtIDCliente", std::to_string(kCliente));
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(f->label("LblNomProvee").caption(), "VIAJES ANDINOS") << ultimo();
  EXPECT_EQ(f->text("Txtzon").text(), "Z9");
  EXPECT_TRUE(f->text("Txtzon").enabled());
  EXPECT_EQ(f->label("Lblemail").caption(), "");
  EXPECT_EQ(f->text("LblCupoDisp").value(), Decimal(7));
}

// A product of fixed cost: the invoice's line takes that cost, the travel
// invoice's (brought by the legalisation, whose warehouse check gives it)
// the warehouse's average cost.
TEST_F(FacturaViajesTest, TheTravelLineTakesTheAverageCostOfAFixedCostProduct) {
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex, art_lote, "
      "art_iva, art_pre_vta1, art_tope_desc, art_si_costofijo, art_val_costofijo) VALUES "
      "(1, 'PFIJ', 'MORRAL', 1, 0, '', 20, 100, 1, 5)");
  root().execute("INSERT INTO movinv_det_" + ano_ +
                 " (cab_id, det_cod, det_bod, det_cantidad, det_total) VALUES "
                 "(1, 'PFIJ', 1, 50, 100)");
  auto viajes = abrir();
  legalizar(*viajes, "PFIJ", 1, "1", "20");
  ASSERT_EQ(viajes->grid("TABMOV").rows(), 2) << ultimo();
  data::Recordset rs(root(), "SELECT tmp_cosuni FROM tmp_detalle_inv WHERE tmp_id = ?",
                     {viajes->tmpId()});
  EXPECT_EQ(rs[0].decimal().toString(2), "2.00");
  auto factura = abrir<FRMFACTURA>();
  hl::type(*factura, "TxtCod", "PFIJ");
  hl::press(*factura, vk::kReturn);
  hl::type(*factura, "TxtBod", "1");
  hl::press(*factura, vk::kReturn);
  EXPECT_EQ(factura->text("TxtCosUni").value().toString(2), "5.00") << ultimo();
}

// A sale below cost that no administrator authorises, on a change (a stock
// line is only brought in by the legalisation, which takes it as it comes):
// the refusal's text in 38 characters, then the balance.
TEST_F(FacturaViajesTest, ARefusedSaleBelowCostOnAChangeIsToldInThirtyEightCharacters) {
  root().execute("UPDATE mae_comprobantes SET com_fac_costo = 1 WHERE com_cod = 'FV'");
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex, art_lote, "
      "art_iva, art_pre_vta1, art_tope_desc) VALUES (1, 'PCOS', 'MORRAL', 1, 0, '', 20, 100)");
  root().execute("INSERT INTO movinv_det_" + ano_ +
                 " (cab_id, det_cod, det_bod, det_cantidad, det_total) VALUES "
                 "(1, 'PCOS', 1, 50, 100)");
  auto f = abrir();
  // Legalised at 2.50 against a cost of 2.00; the invoice discount of 60 %
  // takes it to 1.00, below its cost.
  legalizar(*f, "PCOS", 1, "1", "2.5");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  EXPECT_EQ(h.count("FrmVCostoVenta"), 0);
  h.standIn("", "FrmDescuentoFac");
  h.script("FrmDescuentoFac", [](Form&) { lkDescuentoFactura().porcentaje = 6000u; });
  const std::size_t desde = h.messages.size();
  teskal::testing::elegirDelMenuEmergente(h, *f, "TxtTOTAL", "MnuDesFac");
  EXPECT_EQ(h.count("FrmVCostoVenta"), 1);
  const std::string negado =
      "Operación NO autorizada" + std::string(15, ' ') + std::string(16, ' ') + "50.00";
  bool dicho = false;
  for (std::size_t i = desde; i < h.messages.size(); ++i)
    dicho = dicho || h.messages[i].text == negado;
  EXPECT_TRUE(dicho) << ultimo();
  EXPECT_EQ(f->grid("TABMOV").value(1, 14).toString(2), "0.00");
}

// The invoice discount asks for the stock again for every line: an issue
// another user saves while the first line's sale below cost is being
// authorised leaves the second line of the same product with none.
// An invoice discount that changes no line leaves the form as it stood: a
// line whose store failed still holds the grid's selection display back.
TEST_F(FacturaViajesTest, AnInvoiceDiscountThatChangesNoLineLeavesTheAddingStateAsItStood) {
  auto f = abrir();
  agregar(*f, "HTL", "", "1");
  agregar(*f, "HTL", "", "2");
  ASSERT_EQ(f->grid("TABMOV").rows(), 3) << ultimo();
  root().execute(
      "CREATE TRIGGER tg_falla_linea BEFORE INSERT ON tmp_detalle_inv FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
  agregar(*f, "HTL", "", "3");
  root().execute("DROP TRIGGER tg_falla_linea");
  ASSERT_EQ(f->grid("TABMOV").rows(), 3) << ultimo();
  h.standIn("", "FrmDescuentoFac");
  h.script("FrmDescuentoFac", [](Form&) { lkDescuentoFactura().porcentaje = 0u; });
  teskal::testing::elegirDelMenuEmergente(h, *f, "TxtTOTAL", "MnuDesFac");
  hl::clickCell(*f, "TABMOV", 1, 1);
  hl::clickCell(*f, "TABMOV", 2, 1);
  EXPECT_EQ(f->label("LblRow").caption(), "");
}

TEST_F(FacturaViajesTest, TheInvoiceDiscountAsksForTheStockOfEveryLine) {
  root().execute("UPDATE mae_comprobantes SET com_fac_costo = 1 WHERE com_cod = 'FV'");
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex, art_lote, "
      "art_iva, art_pre_vta1, art_tope_desc) VALUES (1, 'PCOS', 'MORRAL', 1, 0, '', 20, 100)");
  root().execute("INSERT INTO movinv_det_" + ano_ +
                 " (cab_id, det_cod, det_bod, det_cantidad, det_total) VALUES "
                 "(1, 'PCOS', 1, 50, 100)");
  auto f = abrir();
  legalizar(*f, "PCOS", 1, "1", "2.5");
  legalizar(*f, "PCOS", 1, "1", "2.5");
  ASSERT_EQ(f->grid("TABMOV").rows(), 3) << ultimo();
  bool salida = false;
  h.script("FrmVCostoVenta", [&](Form&) {
    if (!salida)
      root().execute("INSERT INTO movinv_det_" + ano_ +
                     " (cab_id, det_cod, det_bod, det_cantidad, det_total) VALUES "
                     "(1, 'PCOS', 1, -49, -98)");
    salida = true;
    datosValidaCostoVenta().respuesta = "S";
  });
  h.standIn("", "FrmDescuentoFac");
  h.script("FrmDescuentoFac", [](Form&) { lkDescuentoFactura().porcentaje = 6000u; });
  const std::size_t desde = h.messages.size();
  teskal::testing::elegirDelMenuEmergente(h, *f, "TxtTOTAL", "MnuDesFac");
  ASSERT_TRUE(salida);
  // The second line is refused on the balance left after that issue.
  bool corto = false;
  for (std::size_t i = desde; i < h.messages.size(); ++i) {
    const std::string& t = h.messages[i].text;
    corto = corto || (t.size() > 21 && t.substr(t.size() - 21) == std::string(17, ' ') + "0.00");
  }
  EXPECT_TRUE(corto) << ultimo();
}

// A changed line's discount counts 0.50 more for its cost check: 2.50 at
// 10 % nets 1.75 against a cost of 2.00, and the sale below cost is asked.
TEST_F(FacturaViajesTest, AChangedLinesDiscountCountsHalfAUnitMoreForItsCostCheck) {
  root().execute("UPDATE mae_comprobantes SET com_fac_costo = 1 WHERE com_cod = 'FV'");
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex, art_lote, "
      "art_iva, art_pre_vta1, art_tope_desc) VALUES (1, 'PINV', 'MALETA', 1, 0, '', 2.5, 100)");
  root().execute("INSERT INTO movinv_det_" + ano_ +
                 " (cab_id, det_cod, det_bod, det_cantidad, det_total) VALUES "
                 "(1, 'PINV', 1, 50, 100)");
  auto f = abrir();
  legalizar(*f, "PINV", 1, "1", "2.5");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  EXPECT_EQ(h.count("FrmVCostoVenta"), 0);  // 2.50 is above the cost
  h.standIn("", "FrmDescuentoFac");
  h.script("FrmDescuentoFac", [](Form&) { lkDescuentoFactura().porcentaje = 1000u; });
  teskal::testing::elegirDelMenuEmergente(h, *f, "TxtTOTAL", "MnuDesFac");
  EXPECT_EQ(h.count("FrmVCostoVenta"), 1) << ultimo();
}

// A change (here the invoice discount's) stops at a zero seller; an addition
// does not look at the seller.
TEST_F(FacturaViajesTest, AChangeStopsAtAZeroSellerAnAdditionGoesOn) {
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_fac, com_controla, "
      "com_fac_desc, com_proy) VALUES (1, 'FX', 'FACTURA MANUAL', 0, 1, 0, 1, 0)");
  auto f = abrir();
  const auto& cbo = f->combo("CboCom");
  int fx = 0;
  while (fx < cbo.listCount() && cbo.list(fx).rfind("FX", 0) != 0) ++fx;
  ASSERT_LT(fx, cbo.listCount());
  hl::chooseIndex(*f, "CboCom", fx);
  hl::setup::text(f->text("txtVen"), "0");
  agregar(*f, "HTL", "", "1");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  h.standIn("", "FrmDescuentoFac");
  h.script("FrmDescuentoFac", [](Form&) { lkDescuentoFactura().porcentaje = 1000u; });
  struct Caso {
    const char* numero;
    const char* vendedor;
    const char* descuento;
  };
  for (const Caso& c : std::vector<Caso>{{"55", "0", "0.00"}, {"55", "77", "11900.00"}}) {
    SCOPED_TRACE(std::string(c.numero) + "/" + c.vendedor);
    hl::setup::text(f->text("TxtNum"), c.numero);
    hl::setup::text(f->text("txtVen"), c.vendedor);
    const auto antes = h.messages.size();
    teskal::testing::elegirDelMenuEmergente(h, *f, "TxtTOTAL", "MnuDesFac");
    EXPECT_EQ(f->grid("TABMOV").value(1, 14).toString(2), c.descuento);
    bool dicho = false;
    for (auto i = antes; i < h.messages.size(); ++i)
      dicho = dicho ||
              (h.messages[i].text == "Faltan datos para completar la operación" &&
               h.messages[i].title == "Teskal - Valida Modificación de Registros en Inventario");
    EXPECT_EQ(dicho, std::string(c.descuento) == "0.00");
  }
}

// A changed line's discount box shows the whole discount plus 0.50 before
// the warehouse, branch, seller and project are checked: a change refused
// for its seller leaves it there, and the line as it was.
TEST_F(FacturaViajesTest, AChangeRefusedForItsSellerShowsItsDiscountFirst) {
  root().execute("UPDATE mae_productos SET art_tope_desc = 100 WHERE art_codigo = 'HTL'");
  auto f = abrir();
  agregar(*f, "HTL", "", "1");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  h.standIn("", "FrmDescuentoFac");
  h.script("FrmDescuentoFac", [](Form&) { lkDescuentoFactura().porcentaje = 1025u; });
  teskal::testing::elegirDelMenuEmergente(h, *f, "TxtTOTAL", "MnuDesFac");
  const std::string antes = f->grid("TABMOV").value(1, 14).toString(2);
  // The line shown from the grid brings its own discount back.
  hl::clickCell(*f, "TABMOV", 1, 1);
  f->MOSTRAR_CAMPOS_ROW();
  // A quantity typed without Enter: the line value box still shows 1 night.
  hl::type(*f, "TxtCantidad", "3");
  hl::setup::text(f->text("txtVen"), "0");
  h.messages.clear();
  hl::focus(*f, "CMDMOD");  // reaching it changes the line
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().text, "Faltan datos para completar la operación");
  // The discount from the value the box shows: 119,000.00 at 10.25 % is
  // 12,197.50, with 0.50 more 12,198 whole. The refused change is not
  // totalled: the boxes stay as typed.
  EXPECT_EQ(f->text("TxtValDesc").value().toString(2), "12198.00");
  EXPECT_EQ(f->text("TxtValor").value().toString(2), "119000.00");
  EXPECT_EQ(f->text("TxtCantidad").value().toString(0), "3");
  EXPECT_EQ(f->grid("TABMOV").value(1, 14).toString(2), antes);
}

// A changed line's discount is worked out on the line value's magnitude: the
// invoice discount of 10.25 % takes 12,197.50 off a night of 119,000.00 sold
// or given back alike (12,198 in the box), and the base, VAT included, is
// the value less that discount, each divided by 1.19.
TEST_F(FacturaViajesTest, AChangedLinesDiscountIsWorkedOutOnTheValuesMagnitude) {
  struct Caso {
    const char* cantidad;
    const char* base;
  };
  const Caso casos[] = {{"1", "89749.58"}, {"-1", "89749.58"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cantidad);
    SetUp();
    root().execute("UPDATE mae_productos SET art_tope_desc = 100 WHERE art_codigo = 'HTL'");
    auto f = abrir();
    agregar(*f, "HTL", "", c.cantidad);
    ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
    h.standIn("", "FrmDescuentoFac");
    h.script("FrmDescuentoFac", [](Form&) { lkDescuentoFactura().porcentaje = 1025u; });
    teskal::testing::elegirDelMenuEmergente(h, *f, "TxtTOTAL", "MnuDesFac");
    {
      data::Recordset rs(root(), "SELECT tmp_baseimp FROM tmp_detalle_inv WHERE tmp_id = ?",
                         {f->tmpId()});
      ASSERT_FALSE(rs.eof());
      EXPECT_EQ(rs[0].decimal().toString(2), c.base);
    }
    hl::clickCell(*f, "TABMOV", 1, 1);
    f->MOSTRAR_CAMPOS_ROW();
    hl::setup::text(f->text("txtVen"), "0");  // the change stops after its discount
    h.messages.clear();
    hl::focus(*f, "CMDMOD");
    ASSERT_FALSE(h.messages.empty());
    EXPECT_EQ(h.messages.back().text, "Faltan datos para completar la operación");
    EXPECT_EQ(f->text("TxtValDesc").value().toString(2), "12198.00");
    TearDown();
  }
  SetUp();
}

// A changed stock line is totalled only after its stock check: a quantity
// the stock refuses leaves the boxes as typed (the line value as it was),
// one it allows is totalled and written with the cost its box holds.
TEST_F(FacturaViajesTest, AChangedLineIsTotalledOnlyAfterItsStockCheck) {
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex, art_lote, "
      "art_iva, art_pre_vta1, art_tope_desc) VALUES (1, 'PINV', 'MALETA', 1, 0, '', 2.5, 100)");
  root().execute("INSERT INTO movinv_det_" + ano_ +
                 " (cab_id, det_cod, det_bod, det_cantidad, det_total) VALUES "
                 "(1, 'PINV', 1, 50, 100)");
  auto f = abrir();
  legalizar(*f, "PINV", 1, "1", "2.5");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  const auto linea = [this] {
    data::Recordset rs(root(), "SELECT tmp_cantidad, tmp_valort, tmp_cosuni FROM tmp_detalle_inv");
    return rs[0].decimal().toString(3) + "|" + rs[1].decimal().toString(2) + "|" +
           rs[2].decimal().toString(2);
  };
  const std::string antes = linea();
  const std::string costo = antes.substr(antes.rfind('|') + 1);
  hl::clickCell(*f, "TABMOV", 1, 1);
  f->MOSTRAR_CAMPOS_ROW();
  struct Caso {
    const char* cantidad;
    bool negada;
    const char* valor;  // TxtValor after the change is refused, or the line's stored value
  };
  const Caso kCasos[] = {{"60", true, "2.50"}, {"2", false, "5.00"}};
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.cantidad);
    hl::focus(*f, "TxtCantidad");
    hl::type(*f, "TxtCantidad", c.cantidad);  // no Enter: the line value box is not totalled
    h.messages.clear();
    hl::focus(*f, "CMDMOD");
    if (c.negada) {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages.back().text.rfind("Cantidad Insuficiente. Saldo actual = ", 0), 0u)
          << h.messages.back().text;
      EXPECT_EQ(f->text("TxtValor").value().toString(2), c.valor);
      EXPECT_EQ(f->text("TxtCantidad").text(), c.cantidad);
      EXPECT_EQ(linea(), antes);
    } else {
      EXPECT_TRUE(h.messages.empty()) << ultimo();
      EXPECT_EQ(linea(), std::string("2.000|") + c.valor + "|" + costo);
    }
  }
}

// A changed line refused for its stock shows the balance without its sign:
// a warehouse already below zero gives its balance as a magnitude.
TEST_F(FacturaViajesTest, AChangedLinesStockRefusalShowsTheBalanceWithoutItsSign) {
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex, art_lote, "
      "art_iva, art_pre_vta1, art_tope_desc) VALUES (1, 'PNEG', 'MORRAL', 1, 0, '', 2.5, 100)");
  root().execute("INSERT INTO movinv_det_" + ano_ +
                 " (cab_id, det_cod, det_bod, det_cantidad, det_total) VALUES "
                 "(1, 'PNEG', 1, -10, -20)");
  auto f = abrir();
  legalizar(*f, "PNEG", 1, "1", "2.5");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  hl::clickCell(*f, "TABMOV", 1, 1);
  f->MOSTRAR_CAMPOS_ROW();
  hl::focus(*f, "TxtCantidad");
  hl::type(*f, "TxtCantidad", "2");
  h.messages.clear();
  hl::focus(*f, "CMDMOD");
  ASSERT_EQ(h.messages.size(), 1u);
  const std::string texto = h.messages.back().text;
  const std::string prefijo = "Cantidad Insuficiente. Saldo actual = ";
  ASSERT_EQ(texto.rfind(prefijo, 0), 0u) << texto;
  const std::string saldo = texto.substr(prefijo.size());
  EXPECT_EQ(saldo.size(), 21u) << texto;
  EXPECT_EQ(saldo.find('-'), std::string::npos) << texto;
  EXPECT_EQ(saldo.substr(saldo.find_first_not_of(' ')).rfind("1", 0), 0u) << texto;
}

// An added line is checked on its boxes as they stand and totalled only once
// its checks and pickers passed: a line refused after its checks keeps the
// value box as typed, and an added one is stored totalled, with the base its
// checks worked out from the value box (a quantity typed over without Enter).
// The code is its first 20 characters.
TEST_F(FacturaViajesTest, AnAddedLineIsCheckedOnItsBoxesAndTotalledAfterwards) {
  struct Caso {
    const char* producto;
    const char* codigo;  // typed over the product's code once checked, or none
    const char* cantidad;
    const char* mensaje;   // the refusal, or none
    const char* guardada;  // value|base of the stored line
  };
  const Caso casos[] = {
      {"PSER", nullptr, "3",
       "Para controlar Series, el producto debe controlar Inventarios. Informe al Administrador.",
       ""},
      {"HTL", nullptr, "2", nullptr, "238000.00|100000.00"},
      {"HTL", "                    HTL", "2", "Faltan datos para completar la operación", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo ? c.codigo : c.producto);
    SetUp();
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex, art_serie, "
        "art_lote, art_iva, art_pre_vta1, art_tope_desc) VALUES "
        "(1, 'PSER', 'MALETA CON SERIE', 0, 1, 0, '', 20, 100)");
    auto f = abrir();
    hl::type(*f, "TxtCod", c.producto);
    hl::press(*f, vk::kReturn);
    hl::type(*f, "TxtCantidad", "1");
    hl::press(*f, vk::kReturn);
    if (c.codigo) hl::type(*f, "TxtCod", c.codigo);
    // No Enter: the value box keeps the one unit's value.
    hl::type(*f, "TxtCantidad", c.cantidad);
    const std::string valor = f->text("TxtValor").text();
    h.messages.clear();
    hl::click(*f, "CMDADD");
    if (c.mensaje) {
      ASSERT_EQ(h.messages.size(), 1u) << ultimo();
      EXPECT_EQ(h.messages.back().text, c.mensaje);
      EXPECT_EQ(f->text("TxtValor").text(), valor);
      EXPECT_EQ(f->text("TxtCantidad").text(), c.cantidad);
      EXPECT_EQ(f->grid("TABMOV").rows(), 1);
      if (c.codigo) {
        EXPECT_TRUE(f->control("TxtCod").hasFocus());
      }
    } else {
      data::Recordset rs(root(), "SELECT tmp_valort, tmp_baseimp FROM tmp_detalle_inv");
      ASSERT_FALSE(rs.eof());
      EXPECT_EQ(rs[0].decimal().toString(2) + "|" + rs[1].decimal().toString(2), c.guardada);
    }
    TearDown();
  }
  SetUp();
}

// An added stock line's cost box is given the stock's average cost only
// when it holds none; a cost of its own stays as the box shows it (here
// while the sale below that cost is being authorised).
TEST_F(FacturaViajesTest, AnAddedLinesCostBoxTakesTheStocksCostOnlyWhenEmpty) {
  struct Caso {
    const char* costo;  // of the delivery note's line
    const char* caja;   // TxtCosUni while FrmVCostoVenta asks
  };
  const Caso casos[] = {{"0", "2.00"}, {"-5", "-5.00"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.costo);
    SetUp();
    root().execute("UPDATE mae_comprobantes SET com_fac_costo = 1 WHERE com_cod = 'FV'");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex, art_lote, "
        "art_iva, art_pre_vta1, art_tope_desc) VALUES (1, 'PINV', 'MALETA', 1, 0, '', 1, 100)");
    root().execute("INSERT INTO movinv_det_" + ano_ +
                   " (det_id, cab_id, det_cod, det_bod, det_cantidad, det_total) VALUES "
                   "(7000, 1, 'PINV', 1, 50, 100)");
    auto f = abrir();
    std::string caja;
    h.script("FrmVCostoVenta", [&](Form&) { caja = f->text("TxtCosUni").text(); });
    const auto antes = h.count("FrmVCostoVenta");
    legalizar(*f, "PINV", 1, "1", "1", nullptr, nullptr, c.costo);
    EXPECT_EQ(h.count("FrmVCostoVenta"), antes + 1) << ultimo();
    EXPECT_EQ(caja, c.caja);
    TearDown();
  }
  SetUp();
}

// A line without stock control keeps the cost its box holds: one brought in
// from a delivery note stores the note's cost.
TEST_F(FacturaViajesTest, ALineWithoutStockControlKeepsTheCostItCameWith) {
  auto f = abrir();
  legalizar(*f, "HTL", 2, "1", "119000", nullptr, nullptr, "80000");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  data::Recordset rs(root(), "SELECT tmp_cosuni FROM tmp_detalle_inv WHERE tmp_id = ?",
                     {f->tmpId()});
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs[0].decimal().toString(2), "80000.00");
}

// Every opening gives the delivery record the document's date at 08:00,
// whatever an earlier invoice left in it; the delivery button keeps them.
TEST_F(FacturaViajesTest, TheOpeningDatesTheDeliveryAtEightOnTheDocumentsDay) {
  lkEntregarA().fecha = "2024/01/02";  // left by the invoice before
  lkEntregarA().hora = "10:30";
  linkageFrmmovven().modo = "N";
  linkageFrmmovven().fecha = 20250318u;
  auto f = h.open<FRMFACTURAAV>();
  EXPECT_EQ(lkEntregarA().fecha.str().substr(0, 10) + " " + lkEntregarA().hora.str(),
            "2025/03/18 08:00");
  lkEntregarA().empresa = "AGENCIA CENTRO";  // typed in the dialog before
  h.standIn("", "FRMENTREGA");
  hl::click(*f, "CMDENTA");
  EXPECT_EQ(h.count("FRMENTREGA"), 1);
  EXPECT_EQ(lkEntregarA().fecha.str().substr(0, 10) + " " + lkEntregarA().hora.str(),
            "2025/03/18 08:00");
}

// A line is added as its button receives the focus, by the keyboard too;
// without a tax in its price its base keeps the discount.
TEST_F(FacturaViajesTest, ALineIsAddedAsItsButtonGetsTheFocusWithItsBaseBeforeDiscount) {
  mandantes({{kAerolinea, "AEROLINEA DEL CARIBE"}});
  auto f = abrir();
  hl::type(*f, "TxtCod", "TKT");
  hl::press(*f, vk::kReturn);
  hl::type(*f, "TxtCantidad", "1");
  hl::press(*f, vk::kReturn);
  hl::click(*f, "CMDADD");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  // The line's discount as a person gives it: the invoice discount, 10 %.
  h.standIn("", "FrmDescuentoFac");
  h.script("FrmDescuentoFac", [](Form&) { lkDescuentoFactura().porcentaje = 1000u; });
  teskal::testing::elegirDelMenuEmergente(h, *f, "TxtTOTAL", "MnuDesFac");
  data::Recordset rs(root(),
                     "SELECT tmp_valort, tmp_valdesc, tmp_baseimp FROM tmp_detalle_inv WHERE "
                     "tmp_id = ?",
                     {f->tmpId()});
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs[0].decimal().toString(2) + " " + rs[1].decimal().toString(2) + " " +
                rs[2].decimal().toString(2),
            "450000.00 45000.00 450000.00");
}

// A price of another list than the first empties and locks the discount
// boxes; the first opens them again.
TEST_F(FacturaViajesTest, APriceOfAnotherListEmptiesAndLocksTheDiscount) {
  mandantes({{kAerolinea, "AEROLINEA DEL CARIBE"}});
  auto f = abrir();
  hl::type(*f, "TxtCod", "TKT");
  hl::press(*f, vk::kReturn);
  h.standIn("", "frmlistaprecios");
  for (const unsigned lista : {2u, 1u}) {
    SCOPED_TRACE(lista);
    h.script("frmlistaprecios", [lista](Form&) {
      lkListaPrecios().lista = lista;
      common::detail::setImplied(lkListaPrecios().precio, Decimal(80), 2);
    });
    hl::setup::text(f->text("TxtPorDesc"), "5");
    hl::focus(*f, "TxtValUni");
    hl::menu(*f, "MnuLista");
    EXPECT_EQ(f->text("TxtValUni").value(), Decimal(80));
    for (const char* n : {"TxtPorDesc", "TxtValDesc"}) {
      EXPECT_EQ(f->text(n).readOnly(), lista > 1) << n;
      if (lista > 1) {
        EXPECT_EQ(f->text(n).text(), "") << n;
      }
    }
  }
}

// A price typed over the product's and left with Tab is the line's, as with
// Enter; a price that is not a number is told and keeps the focus, and no
// line is added at another price.
TEST_F(FacturaViajesTest, APriceTypedAndLeftWithTabIsTheLines) {
  mandantes({{kAerolinea, "AEROLINEA DEL CARIBE"}});
  auto f = abrir();
  hl::type(*f, "TxtCod", "TKT");
  hl::press(*f, vk::kReturn);
  hl::focus(*f, "TxtValUni");
  hl::type(*f, "TxtValUni", "5000a");
  const std::size_t antes = h.messages.size();
  hl::press(*f, vk::kTab);
  ASSERT_EQ(h.messages.size(), antes + 1);
  EXPECT_EQ(f->focused()->name(), "TxtValUni");
  hl::type(*f, "TxtValUni", "520000");
  hl::press(*f, vk::kTab);
  EXPECT_NE(f->focused()->name(), "TxtValUni");
  EXPECT_EQ(f->text("TxtValUni4").value().toString(2), "520000.00");
  hl::click(*f, "CMDADD");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  EXPECT_EQ(f->grid("TABMOV").value(1, 7).toString(2), "520000.00");
  data::Recordset rs(root(), "SELECT tmp_valort FROM tmp_detalle_inv WHERE tmp_id = ?",
                     {f->tmpId()});
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs[0].decimal().toString(2), "520000.00");
}

// The travel invoice drops a quantity's fourth decimal before every use, so
// below a thousandth it is 1; the invoice keeps four decimals.
TEST_F(FacturaViajesTest, TheQuantityKeepsThreeDecimalsOnTheTravelInvoice) {
  struct Caso {
    bool viajes;
    const char* tecleada;
    const char* cantidad;
    const char* valor;
    const char* caja;
  };
  const std::vector<Caso> casos = {
      {true, "1.2345", "1.2340", "146846.00", "1.2345"},
      {true, "0.0004", "1.0000", "119000.00", "1.0000"},
      {false, "1.2345", "1.2345", "146905.50", "1.2345"},
      {false, "0.0004", "0.0004", "47.60", "0.0004"},
  };
  auto viajes = abrir();
  auto factura = abrir<FRMFACTURA>();
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tecleada) + (c.viajes ? " viajes" : " factura"));
    FRMFACTURA& f = c.viajes ? static_cast<FRMFACTURA&>(*viajes) : *factura;
    hl::type(f, "TxtCod", "HTL");
    hl::press(f, vk::kReturn);
    hl::type(f, "TxtCantidad", c.tecleada);
    hl::press(f, vk::kReturn);
    EXPECT_EQ(f.st.precio.cantidad.toString(4), c.cantidad);
    EXPECT_EQ(f.st.precio.valorBruto.toString(2), c.valor);
    EXPECT_EQ(f.text("TxtCantidad").value().toString(4), c.caja);
  }
}

// The travel form's boxes as it stores them: tool tips, lengths, alignments,
// states, masks, the voucher list's font and the boxes Tab skips.
TEST_F(FacturaViajesTest, TheTravelBoxesAreStoredAsTheFormHasThem) {
  using forms::Align;
  auto f = abrir();
  EXPECT_EQ(f->button("CMDZELQUOR").toolTip(), "Facturar Orden de Trabajo ZELQUOR");
  // The commands are picture buttons: a picture and a tool tip, no caption.
  for (const char* n : {"CMD-SALVAR", "CMDLEGALIZA", "CMDSUMAREM", "CMDENTA", "CMDADD", "CMDRET",
                        "CMDQUORVANTIS", "CMDZELQUOR", "CMDMOD"}) {
    const auto& b = f->pictureButton(n);
    EXPECT_TRUE(b.caption().empty()) << n;
    EXPECT_FALSE(b.normalPicture().empty()) << n;
    EXPECT_FALSE(b.toolTip().empty()) << n;
  }
  EXPECT_EQ(f->text("TxtNum").maxLength(), 20);
  EXPECT_EQ(f->text("TxtNum").alignment(), Align::Right);
  for (const char* n : {"TXTANO", "TXTMES", "TXTDIA"})
    EXPECT_EQ(f->text(n).alignment(), Align::Center) << n;
  EXPECT_EQ(f->text("TxtCodIva").maxLength(), 100);
  EXPECT_FALSE(f->text("TxtCodIva").enabled() || f->text("TxtPorIva").enabled());
  for (auto [n, largo] : {std::pair{"TxtTipo", 100}, {"TxtSerie", 5}, {"TxtLote", 5}}) {
    EXPECT_EQ(f->text(n).maxLength(), largo) << n;
    EXPECT_EQ(f->text(n).alignment(), Align::Center) << n;
    EXPECT_FALSE(f->text(n).enabled()) << n;
  }
  EXPECT_TRUE(f->text("txtVen").picture().empty());
  for (auto [n, texto, mascara] :
       {std::tuple{"LblLpNum", "0", "9"}, std::tuple{"LblDias", "000", "999"}}) {
    EXPECT_EQ(f->label(n).caption(), texto) << n;
    EXPECT_EQ(f->label(n).picture(), mascara) << n;
  }
  for (const char* n : {"txtIncIva", "TxtCodIco", "TxtPorIco"})
    EXPECT_FALSE(f->text(n).visible()) << n;
  EXPECT_EQ(f->combo("CboCom").font().name, "Courier New");
  for (const char* n : {"CMDLEGALIZA", "CMDSUMAREM", "ChkLiqR", "ChkEnteros", "ChkExcluido",
                        "TxtValor", "CMDRET", "CmdFinanciar", "TxtValint", "TxtTOTAL", "TxtRf"})
    EXPECT_FALSE(f->control(n).tabStop()) << n;
  EXPECT_TRUE(f->control("TxtCod").tabStop());
  const auto& pago = f->grid("VSFPago");
  for (int c : {0, 1, 2, 4}) EXPECT_EQ(pago.colAlignment(c), Align::Left) << c;
  EXPECT_EQ(pago.colAlignment(3), Align::Right);
  const auto& lineas = f->grid("TABMOV");
  for (auto [c, a] : {std::pair{0, Align::Right},
                      {1, Align::Left},
                      {3, Align::Center},
                      {5, Align::Right},
                      {13, Align::Left},
                      {15, Align::Left}})
    EXPECT_EQ(lineas.colAlignment(c), a) << c;
}

// The quantity's price range is looked up with its sign (a negative one has
// none); a range above the first clears the discount and locks its boxes,
// drawn transparent.
TEST_F(FacturaViajesTest, TheRangeTakesTheSignedQuantityAndLocksTheDiscountTransparent) {
  root().execute(
      "INSERT INTO mae_productos_rp (empresa, rp_codigo, rp_row, rp_ini, rp_fin, rp_pv) "
      "VALUES (1, 'HTL', 2, 1, 10, 100000)");
  root().execute("UPDATE mae_productos SET art_bloq_pre = 1 WHERE art_codigo = 'HTL'");
  auto f = abrir();
  hl::type(*f, "TxtCod", "HTL");
  hl::press(*f, vk::kReturn);
  // A price-locked product locks the price shown, not the four-decimal one;
  // a product without stock leaves the warehouse disabled and transparent.
  EXPECT_TRUE(f->text("TxtValUni").readOnly() && f->text("TxtValUni").transparent());
  EXPECT_FALSE(f->text("TxtValUni4").readOnly());
  EXPECT_TRUE(!f->text("TxtBod").enabled() && f->text("TxtBod").transparent());
  struct Caso {
    const char* cantidad;
    const char* precio;
    bool cerrado;
  };
  for (const Caso& c :
       std::vector<Caso>{{"-2", "119000.0000", false}, {"2", "100000.0000", true}}) {
    SCOPED_TRACE(c.cantidad);
    hl::type(*f, "TxtCantidad", c.cantidad);
    hl::press(*f, vk::kReturn);
    EXPECT_EQ(f->text("TxtValUni4").value().toString(4), c.precio);
    for (const char* n : {"TxtPorDesc", "TxtValDesc"}) {
      EXPECT_EQ(f->text(n).readOnly(), c.cerrado) << n;
      EXPECT_EQ(f->text(n).transparent(), c.cerrado) << n;
    }
  }
}

// An included tax is divided out by 100 plus its whole rate: 8.50 % takes
// 10,850.00 to 10,046.29 (10,850 / 1.08), not to 10,000.00.
TEST_F(FacturaViajesTest, AnIncludedTaxIsDividedOutByItsWholeRate) {
  root().execute(
      "INSERT INTO mae_iva (empresa, cod, por, puc_gen) VALUES (1, '85', 8.5, '240801')");
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex, art_lote, "
      "art_iva, art_inc_iva, art_pre_vta1, art_tope_desc) VALUES "
      "(1, 'H85', 'HOTEL OCHO', 0, 0, '85', 1, 10850, 100)");
  auto f = abrir();
  hl::type(*f, "TxtCod", "H85");
  hl::press(*f, vk::kReturn);
  hl::type(*f, "TxtCantidad", "1");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(f->text("TxtPorIva").value().toString(2), "8.50");
  EXPECT_EQ(f->st.precio.baseImponible.toString(2), "10046.29");
}

// A row shown for a change (here the invoice discount's) gives its unit value
// with four decimals to both price boxes, as the cost check then sees them.
TEST_F(FacturaViajesTest, ARowShownGivesItsFourDecimalPriceToBothBoxes) {
  root().execute("UPDATE mae_comprobantes SET com_fac_costo = 1 WHERE com_cod = 'FV'");
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex, art_lote, "
      "art_iva, art_pre_vta1, art_tope_desc) VALUES (1, 'PINV', 'MALETA', 1, 0, '', 2.5, 100)");
  root().execute("INSERT INTO movinv_det_" + ano_ +
                 " (cab_id, det_cod, det_bod, det_cantidad, det_total) VALUES "
                 "(1, 'PINV', 1, 50, 100)");
  auto f = abrir();
  legalizar(*f, "PINV", 1, "1", "2.5");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 7, "2.1234"));
  std::string precio, precio4;
  h.standIn("", "FrmDescuentoFac");
  h.script("FrmDescuentoFac", [](Form&) { lkDescuentoFactura().porcentaje = 1000u; });
  h.script("FrmVCostoVenta", [&](Form&) {
    precio = f->text("TxtValUni").text();
    precio4 = f->text("TxtValUni4").text();
  });
  teskal::testing::elegirDelMenuEmergente(h, *f, "TxtTOTAL", "MnuDesFac");
  ASSERT_EQ(h.count("FrmVCostoVenta"), 1) << ultimo();
  EXPECT_EQ(precio, "2.1234");
  EXPECT_EQ(precio4, "2.1234");
}

// A line edited in the grid: only quantity, unit value, comment and the
// principal of a line sold for a third party; the line worked out again,
// the preview and the totals, then its work row rewritten.
TEST_F(FacturaViajesTest, ALineEditedInTheGridIsWorkedOutAndRewritten) {
  mandantes({{kAerolinea, "AEROLINEA DEL CARIBE"}, {900444222, "HOTEL BOCAGRANDE"}});
  auto f = abrir();
  agregar(*f, "HTL", "", "1");
  agregar(*f, "TKT", "", "1", 0);
  Grid& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 3) << ultimo();
  auto fila = [&](int r) {
    data::Recordset rs(root(),
                       "SELECT tmp_cantidad, tmp_valoru, tmp_valort, tmp_baseimp, tmp_comenta, "
                       "tmp_nit_mandante FROM tmp_detalle_inv WHERE tmp_id = ? AND tmp_id_det = ?",
                       {f->tmpId(), g.value(r, 16).toInt64()});
    if (rs.eof()) return std::string("no existe");
    return rs[0].decimal().toString(3) + " " + rs[1].decimal().toString(2) + " " +
           rs[2].decimal().toString(2) + " " + rs[3].decimal().toString(2) + " " +
           rs[4].str().substr(0, 12) + " " + rs[5].str();
  };
  const std::string comentario = "Vuelo  BOG-CTG" + std::string(1600, ' ') + "x";
  struct Caso {
    int fila, col;
    std::string texto;
    bool toma;
    std::string trabajo;  // the work row after it
    std::string total;    // column 12
  };
  const std::vector<Caso> casos = {
      {1, 5, "2.5", true, "2.500 119000.00 297500.00 250000.00 NOCHE HOTEL 0", "297500.00"},
      {1, 7, "1234.5678", true, "2.500 1234.56 3086.41 2593.62 NOCHE HOTEL 0", "3086.41"},
      {1, 26, "900444111", false, "2.500 1234.56 3086.41 2593.62 NOCHE HOTEL 0", "3086.41"},
      {2, 15, comentario, true, "1.000 450000.00 450000.00 450000.00 Vuelo  BOG-C 900444111",
       "450000.00"},
      {2, 26, "900444222", true, "1.000 450000.00 450000.00 450000.00 Vuelo  BOG-C 900444222",
       "450000.00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.fila) + "," + std::to_string(c.col));
    EXPECT_EQ(hl::editCell(*f, "TABMOV", c.fila, c.col, c.texto), c.toma);
    EXPECT_EQ(fila(c.fila), c.trabajo);
    EXPECT_EQ(g.value(c.fila, 12).toString(2), c.total);
  }
  EXPECT_EQ(g.textMatrix(2, 27), "900444222");
  // The grid refuses any other cell, and the header row.
  for (auto [fila, col] : {std::pair{0, 5}, {1, 1}, {1, 12}, {1, 16}, {1, 26}}) {
    EventArgs a;
    a.event = Event::BeforeEdit;
    a.control = &f->control("TABMOV");
    a.row = fila;
    a.col = col;
    f->raise(a);
    EXPECT_TRUE(a.cancel) << fila << "," << col;
  }
  // The comment is stored cut to 1,500 and without its trailing blanks; the
  // cell keeps what was typed.
  data::Recordset rs(root(),
                     "SELECT tmp_comenta FROM tmp_detalle_inv WHERE tmp_id = ? AND tmp_id_det = ?",
                     {f->tmpId(), g.value(2, 16).toInt64()});
  EXPECT_EQ(rs[0].str(), "Vuelo  BOG-CTG");
  EXPECT_EQ(g.textMatrix(2, 15), comentario);
  // The totals follow the work rows, in whole pesos as the form opens.
  EXPECT_EQ(f->text("TxtTOTAL").value().toString(2), "453087.00");

  // A negative quantity: the row's total keeps its sign, the work row none.
  hl::editCell(*f, "TABMOV", 1, 5, "-2");
  EXPECT_EQ(g.value(1, 12).toString(2), "-2469.13");
  EXPECT_EQ(fila(1), "2.000 1234.56 2469.13 2074.89 NOCHE HOTEL 0");

  // A work row that is gone, or a row without one: worked out on the form
  // and in the preview, nothing stored.
  root().execute("DELETE FROM tmp_detalle_inv WHERE tmp_id = ? AND tmp_id_det = ?",
                 {f->tmpId(), g.value(1, 16).toInt64()});
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", 1, 5, "7"));
  EXPECT_EQ(g.value(1, 5).toString(3), "7.000");
  EXPECT_EQ(g.value(1, 12).toString(2), "8641.97");
  EXPECT_EQ(fila(1), "no existe");
}

// A service sold for a third party takes the principal chosen, which goes
// back to none after the line; other products take none.
TEST_F(FacturaViajesTest, APrincipalLineCarriesItsPrincipal) {
  mandantes({{kAerolinea, "AEROLINEA DEL CARIBE"}, {900444222, "HOTEL BOCAGRANDE"}});
  auto f = abrir();
  struct Caso {
    const char* cod;
    int mandante;  // index in the combo; -1 none
    bool habilitado;
    std::string nit;
    std::string ingTer;
  };
  const std::vector<Caso> casos = {
      {"TKT", 1, true, "900444222", "1"},
      {"TKT", -1, true, "0", "1"},
      {"HTL", -1, false, "0", "0"},
  };
  int r = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cod);
    hl::type(*f, "TxtCod", c.cod);
    hl::press(*f, vk::kReturn);
    EXPECT_EQ(f->combo("cbomandante").enabled(), c.habilitado);
    // Any other product shows the first principal, which its line does not take.
    if (!c.habilitado) {
      EXPECT_EQ(f->combo("cbomandante").listIndex(), 0);
    }
    hl::type(*f, "TxtCantidad", "1");
    hl::press(*f, vk::kReturn);
    if (c.mandante >= 0) hl::chooseIndex(*f, "cbomandante", c.mandante);
    hl::click(*f, "CMDADD");
    ++r;
    const Grid& g = f->grid("TABMOV");
    ASSERT_EQ(g.rows(), r + 1) << ultimo();
    EXPECT_EQ(f->combo("cbomandante").listIndex(), -1);
    data::Recordset rs(root(),
                       "SELECT tmp_nit_mandante FROM tmp_detalle_inv WHERE tmp_id = ? AND "
                       "tmp_id_det = ?",
                       {f->tmpId(), g.value(r, 16).toInt64()});
    EXPECT_EQ(rs[0].str(), c.nit);
    // Both principal columns: the id on a line of third parties' income (0
    // with none chosen), blank on any other.
    const std::string columna = c.ingTer == "1" ? c.nit : "";
    EXPECT_EQ(g.textMatrix(r, 26), columna);
    EXPECT_EQ(g.textMatrix(r, 27), columna);
    EXPECT_EQ(g.value(r, 28).toString(0), c.ingTer);
  }
  EXPECT_EQ(f->grid("TABMOV").displayText(1, 26), "HOTEL BOCAGRANDE");
  EXPECT_EQ(h.count("FRMSmandato1"), 0);

  // The invoice discount rewrites every line: each keeps its principal.
  h.standIn("", "FrmDescuentoFac");
  h.script("FrmDescuentoFac", [](Form&) { lkDescuentoFactura().porcentaje = 1000u; });
  teskal::testing::elegirDelMenuEmergente(h, *f, "TxtTOTAL", "MnuDesFac");
  data::Recordset rs(root(),
                     "SELECT tmp_nit_mandante, tmp_valdesc FROM tmp_detalle_inv WHERE tmp_id = ? "
                     "ORDER BY tmp_id_det",
                     {f->tmpId()});
  std::vector<std::string> filas;
  for (; !rs.eof(); rs.moveNext()) filas.push_back(rs[0].str() + " " + rs[1].decimal().toString(2));
  EXPECT_EQ(filas, (std::vector<std::string>{"900444222 45000.00", "0 45000.00", "0 11900.00"}));
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 27), "900444222");
}

// A line brought with a principal shows it only when its product is income
// for third parties; the line keeps it all the same, changed through the
// entry boxes too.
TEST_F(FacturaViajesTest, ABroughtLineShowsItsPrincipalOnlyForThirdPartiesIncome) {
  struct Caso {
    const char* cod;
    const char* columna;
  } casos[] = {{"TKT", "900444222"}, {"HTL", ""}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cod);
    SetUp();
    mandantes({{kAerolinea, "AEROLINEA DEL CARIBE"}, {900444222, "HOTEL BOCAGRANDE"}});
    auto f = abrir();
    legalizar(*f, c.cod, 2, "1", "1000", nullptr, nullptr, "0", 900444222);
    const Grid& g = f->grid("TABMOV");
    ASSERT_EQ(g.rows(), 2) << ultimo();
    EXPECT_EQ(g.textMatrix(1, 26), c.columna);
    EXPECT_EQ(g.textMatrix(1, 27), c.columna);
    const auto mandante = [&] {
      data::Recordset rs(root(), "SELECT tmp_nit_mandante FROM tmp_detalle_inv WHERE tmp_id = ?",
                         {f->tmpId()});
      return rs[0].str();
    };
    EXPECT_EQ(mandante(), "900444222");
    hl::clickCell(*f, "TABMOV", 1, 1);
    f->MOSTRAR_CAMPOS_ROW();
    ASSERT_TRUE(f->button("CMDMOD").enabled());
    hl::focus(*f, "TxtCantidad");
    hl::type(*f, "TxtCantidad", "1");
    hl::press(*f, vk::kReturn);
    hl::focus(*f, "CMDMOD");
    ASSERT_EQ(g.value(1, 5), Decimal(1)) << ultimo();
    EXPECT_EQ(mandante(), "900444222");
    EXPECT_EQ(g.textMatrix(1, 27), c.columna);
  }
}

// A switch changed only sets its flag: the invoice is not totalled again
// until the next line (the marks stand as they were left).
TEST_F(FacturaViajesTest, ASwitchSetsItsFlagForTheNextTotals) {
  auto f = abrir();
  // The opening totals without decimals, its box left as it is stored.
  EXPECT_EQ(f->check("ChkEnteros").value(), 0);
  EXPECT_EQ(f->st.redondeo, 1);
  agregar(*f, "HTL", "", "1");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  for (const char* n : {"ChkLiqR", "ChkEnteros", "ChkExcluido"}) {
    SCOPED_TRACE(n);
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
      hl::setup::text(f->text("TxtBitRF"), "x");
      hl::setup::text(f->text("TxtTOTAL"), "0");
      hl::click(*f, n);
      EXPECT_EQ(f->text("TxtBitRF").text(), "x");
      EXPECT_EQ(f->text("TxtTOTAL").value().toString(2), "0.00");
    }
  }
  // The next line totals under the boxes as they stand.
  hl::click(*f, "ChkLiqR");
  agregar(*f, "HTL", "", "1");
  EXPECT_EQ(f->text("TxtBitRF").text(), f->check("ChkLiqR").value() == 1 ? "1" : "0");
  EXPECT_EQ(f->text("TxtTOTAL").value().toString(2), "238000.00");
  // Two clicks leave each switch as it was.
  EXPECT_EQ(f->check("ChkExcluido").value(), 0);
}

// The branch at opening: the user's default, imposed; without one the
// user's own. One that does not exist opens the form without a message (its
// check comes when the box is left).
TEST_F(FacturaViajesTest, TheOpeningTakesTheDefaultBranchOrTheUsersOwnQuietly) {
  signIn(uniqueId("agente"), "A", "S2");
  struct Caso {
    const char* defecto;
    const char* sucursal;
    bool editable;
  };
  // The default branch is offered, never locked.
  for (const Caso& c : {Caso{"", "S2", true}, Caso{"NOEX", "NOEX", true}}) {
    SCOPED_TRACE(c.defecto);
    linkageDefaultInv().clear();
    linkageDefaultInv().sucursal = c.defecto;
    const std::size_t antes = h.messages.size();
    auto f = h.open<FRMFACTURAAV>();
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(h.messages.size(), antes) << ultimo();
    EXPECT_EQ(f->text("txtSuc").text(), c.sucursal);
    EXPECT_EQ(f->text("txtSuc").enabled(), c.editable);
    f->close();
  }
}

// The voucher types are listed by name as they are read, and the branch's
// invoice type is the one selected; the banks are kept in order.
TEST_F(FacturaViajesTest, TheVoucherTypesAreListedByNameWithTheBranchsTypeSelected) {
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac) VALUES "
      "(1, 'AB', 'MEDIO', 1), (1, 'AA', 'ZETA', 1), (1, 'ZZ', 'ALFA', 1)");
  root().execute(
      "INSERT INTO mae_sucursales (empresa, cod, nombre, centro, zona, vendedor, lp, suc_fac) "
      "VALUES (1, 'S9', 'NUEVE', 'C01', 'Z1', 0, 1, 'AB')");
  linkageDefaultInv().sucursal = "S9";
  linkageFrmmovven().modo = "N";
  linkageFrmmovven().fecha = 20250318u;
  auto f = h.open<FRMFACTURAAV>();
  const auto& com = f->combo("CboCom");
  std::string codigos;
  for (int i = 0; i < com.listCount(); ++i) codigos += com.list(i).substr(0, 2) + " ";
  EXPECT_EQ(codigos, "ZZ FV AB AA ");
  EXPECT_EQ(f->st.comprobante.codigo, "AB");
  EXPECT_TRUE(f->combo("CboBco").sorted()) << "the banks are kept in order of their texts";
  f->close();
}

// Opening: a list that fails closes the travel invoice after its message;
// an empty voucher list leaves the buttons as designed; a type that blocks
// direct entry takes the line buttons for good.
TEST_F(FacturaViajesTest, TheOpeningAndTheVoucherTypesSetWhatTheFormOffers) {
  {
    root().execute("RENAME TABLE ref_tipo_pago TO ref_tipo_pago_fuera");
    struct Volver {
      data::Connection& c;
      ~Volver() { c.execute("RENAME TABLE ref_tipo_pago_fuera TO ref_tipo_pago"); }
    } volver{root()};
    auto f = abrir<FRMFACTURAAV>(false);
    EXPECT_FALSE(f->isOpen());
    ASSERT_FALSE(h.messages.empty());
    EXPECT_NE(h.messages.back().text.find("SACAR-TIPOS-CONTADO"), std::string::npos)
        << h.messages.back().text;
  }
  {
    auto g = h.open<FRMFACTURAAV>();
    EXPECT_TRUE(g->button("CMDADD").enabled() && g->button("CMDRET").enabled());
    g->close();
  }
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_controla, "
      "com_fac_directa) VALUES (1, 'FD', 'AAA FACTURA DIRECTA', 1, 1, 1)");
  auto f = h.open<FRMFACTURAAV>();
  EXPECT_TRUE(f->isOpen());
  struct Caso {
    const char* tipo;
    bool agrega;
  };
  for (const Caso& c : {Caso{"FD", false}, Caso{"FV", false}, Caso{"FD", false}}) {
    SCOPED_TRACE(c.tipo);
    const ComboBox& com = f->combo("CboCom");
    for (int i = 0; i < com.listCount(); ++i)
      if (com.list(i).rfind(c.tipo, 0) == 0) hl::chooseIndex(*f, "CboCom", i);
    EXPECT_EQ(f->st.comprobante.codigo, c.tipo);
    EXPECT_EQ(f->button("CMDADD").enabled(), c.agrega);
    EXPECT_EQ(f->button("CMDRET").enabled(), c.agrega);
    EXPECT_TRUE(f->button("CMD-SALVAR").enabled());
  }
  f->close();
  root().execute("DELETE FROM mae_comprobantes WHERE com_fac = 1");
  auto vacio = h.open<FRMFACTURAAV>();
  EXPECT_EQ(vacio->combo("CboCom").listIndex(), -1);
  EXPECT_TRUE(vacio->button("CMDADD").enabled());
  EXPECT_TRUE(vacio->button("CMD-SALVAR").enabled());
}

// The day is checked against its month and year (the Gregorian leap rule);
// a manual number may not be left blank.
TEST_F(FacturaViajesTest, TheDayAndTheNumberAreCheckedAsTheyAreLeft) {
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_controla) VALUES "
      "(1, 'FM', 'FACTURA MANUAL', 1, 0)");
  linkageFrmmovven().modo = "N";
  linkageFrmmovven().fecha = 20250300u;  // a whole month: the day is typed
  struct Caso {
    const char *ano, *mes, *dia;
    bool valido;
  };
  for (const Caso& c : {Caso{"2024", "02", "29", true}, Caso{"2025", "02", "29", false},
                        Caso{"1900", "02", "29", true}, Caso{"2000", "02", "29", true},
                        Caso{"2025", "13", "01", false}, Caso{"2025", "04", "31", false},
                        Caso{"2025", "03", "00", false}, Caso{"2025", "12", "31", true},
                        Caso{"1899", "03", "31", true}, Caso{"1896", "02", "29", true}}) {
    SCOPED_TRACE(std::string(c.ano) + "-" + c.mes + "-" + c.dia);
    // Each date typed afresh: a refused day keeps the user in its box.
    auto f = h.open<FRMFACTURAAV>();
    for (auto [caja, valor] : {std::pair{"TXTANO", c.ano}, {"TXTMES", c.mes}, {"TXTDIA", c.dia}}) {
      hl::focus(*f, caja);
      hl::type(*f, caja, valor);
    }
    const std::size_t antes = h.messages.size();
    EXPECT_EQ(input::focus(f->control("TxtConcepto")), c.valido);  // the day box left
    if (c.valido) {
      EXPECT_EQ(h.messages.size(), antes);
      EXPECT_EQ(f->st.fechaTrabajo, std::string(c.ano) + c.mes + c.dia);
    } else {
      ASSERT_EQ(h.messages.size(), antes + 1);
      EXPECT_EQ(h.messages.back().text, "Día fuera del rango permitido");
      EXPECT_EQ(f->focused(), &f->control("TXTDIA"));
      // The working date takes the boxes before the check, and keeps them.
      EXPECT_EQ(f->st.fechaTrabajo, std::string(c.ano) + c.mes + c.dia);
    }
    f->close();
  }
  auto f = h.open<FRMFACTURAAV>();
  const ComboBox& com = f->combo("CboCom");
  for (int i = 0; i < com.listCount(); ++i)
    if (com.list(i).rfind("FM", 0) == 0) hl::chooseIndex(*f, "CboCom", i);
  ASSERT_TRUE(f->text("TxtNum").enabled());
  f->raise(&f->control("TxtNum"), Event::LostFocus);
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().text, "** Debe dar un número de comprobante **");
  // A number another invoice of the type has passes as it is left: the save
  // refuses it.
  root().execute("INSERT INTO movinv_cab_" + ano_ +
                 " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) VALUES "
                 "(2, 1, 'FM', '77', '2025-03-18', 'Activo')");
  const std::size_t antes = h.messages.size();
  hl::focus(*f, "TxtNum");
  hl::type(*f, "TxtNum", "77");
  EXPECT_TRUE(input::focus(f->control("TxtConcepto")));
  EXPECT_EQ(h.messages.size(), antes) << ultimo();
}

// The work header is written with the first line: the date the three boxes
// hold then (a year or month changed after the day was checked included) and
// the whole number box. A day checked afterwards rewrites neither it nor the
// hidden date box: the save reads the boxes.
TEST_F(FacturaViajesTest, TheWorkHeaderTakesTheDateBoxesAndTheNumberAsTheFirstLineIsAdded) {
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_controla) VALUES "
      "(1, 'FM', 'FACTURA MANUAL', 1, 0)");
  auto f = abrir(true, 20250300u);  // a whole month: the day is typed
  const ComboBox& com = f->combo("CboCom");
  for (int i = 0; i < com.listCount(); ++i)
    if (com.list(i).rfind("FM", 0) == 0) hl::chooseIndex(*f, "CboCom", i);
  hl::type(*f, "TxtNum", "12345678901234567890");
  hl::type(*f, "TXTDIA", "18");
  hl::focus(*f, "TxtConcepto");
  ASSERT_EQ(f->st.fechaTrabajo, "20250318");
  hl::type(*f, "TXTMES", "4");
  hl::focus(*f, "TxtConcepto");
  hl::type(*f, "TXTANO", "2026");
  hl::focus(*f, "TxtConcepto");
  agregar(*f, "HTL", "", "1");
  data::Recordset rs(root(), "SELECT tmp_fecha, tmp_numero FROM tmp_cabeza WHERE tmp_id = ?",
                     {f->tmpId()});
  ASSERT_FALSE(rs.eof()) << ultimo();
  EXPECT_EQ(rs["tmp_fecha"].str(), "2026-04-18");
  EXPECT_EQ(rs["tmp_numero"].str(), "12345678901234567890");

  const std::string oculta = f->text("TxtDate").text();
  hl::type(*f, "TXTDIA", "20");
  hl::focus(*f, "TxtConcepto");
  EXPECT_EQ(f->st.fechaTrabajo, "20260420");
  EXPECT_EQ(f->text("TxtDate").text(), oculta);
  data::Recordset despues(root(), "SELECT tmp_fecha FROM tmp_cabeza WHERE tmp_id = ?",
                          {f->tmpId()});
  ASSERT_FALSE(despues.eof());
  EXPECT_EQ(despues["tmp_fecha"].str(), "2026-04-18");
}

// The year and month boxes check nothing when left: only the day's check,
// as its box is left again, refuses a day the new month has not.
TEST_F(FacturaViajesTest, OnlyTheDayChecksTheDateAfterTheMonthOrYearChanges) {
  linkageFrmmovven().modo = "N";
  linkageFrmmovven().fecha = 20250300u;
  teskal::testing::revisarPeriodoSoloConElDia(
      h, [this] { return h.open<FRMFACTURAAV>(); }, "TxtConcepto");
}

// A delivery note chosen in the prior-document dialog: its header, lines and
// lots, what is left of each line, the delivery and patient data.
struct Elegida {
  long long det, lot;
  const char* cantidad;
  const char* precio;
};

class FacturaViajesLegalizaTest : public FacturaViajesTest {
 protected:
  void SetUp() override {
    FacturaViajesTest::SetUp();
    root().execute("INSERT INTO movinv_cab_" + ano_ +
                       " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado, cab_nit, "
                       "cab_suc) VALUES (10, 1, 'RV', '10', '2025-03-10', 'Activo', ?, 'S9')",
                   {kCliente});
    root().execute("INSERT INTO movinv_det_" + ano_ +
                   " (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_comenta) "
                   "VALUES (101, 10, 'TKT', 2, 2, 0, 'BOG-CTG'), "
                   "(102, 10, 'HTL', 2, 1, 0, 'DOS NOCHES'), (103, 10, 'PLOT', 1, 5, 0, ''), "
                   "(106, 10, 'HTL', 2, 1, 0, 'TERCERA NOCHE'), (107, 10, 'HTL', 9, 1, 0, ''), "
                   "(108, 10, 'TKT', 2, 1, 0, ''), (109, 10, 'NOEXISTE', 2, 1, 0, ''), "
                   "(110, 10, 'TKT', 2, 1, 0, '')");
    root().execute("INSERT INTO movinv_ven_" + ano_ +
                   " (cab_id, det_id, ven_cod, ven_valuni, ven_total) VALUES "
                   "(10, 101, 'TKT', 450000, 900000), (10, 102, 'HTL', 119000, 0)");
    root().execute("UPDATE movinv_det_" + ano_ + " SET det_desc_val = 90000 WHERE det_id = 101");
    root().execute("INSERT INTO movinv_lot_" + ano_ +
                   " (lot_id, cab_id, det_id, lot_lote, lot_cantidad, lot_fecven) VALUES "
                   "(501, 10, 103, 'L-77', 5, '2026-01-31')");
    root().execute("INSERT INTO movinv_ent_" + ano_ +
                   " (cab_id, ena_nom, ena_dir, ena_tel, ena_ciu) VALUES "
                   "(10, 'MARTA ROJAS', 'CRA 13', '6012101010', 'BOGOTA')");
    root().execute("INSERT INTO movinv_quorvantis_" + ano_ +
                       " (cab_id, cab_ano, quov_paciente, quov_paciente_nom) VALUES "
                       "(10, ?, 52000111, 'PACIENTE UNO')",
                   {std::stoll(ano_)});
  }

  // The stand-in dialog: the note accepted and its chosen lines written to
  // the line file; no lines given, closed without choosing unless `guardar`
  // (saved with no line ticked).
  // `cliente` is the customer's 16 digits as the dialog writes them.
  void elegir(const char* dialogo, std::vector<Elegida> lineas, std::string cliente = {},
              bool guardar = false) {
    if (cliente.empty()) {
      char digitos[20];
      std::snprintf(digitos, sizeof digitos, "%016lld", kCliente);
      cliente = digitos;
    }
    h.script(dialogo, [=, this](Form&) {
      if (lineas.empty() && !guardar) return;
      std::string d = lkLegaliza().datos.str();
      auto poner = [&](std::size_t desde, std::string v, std::size_t n) {
        v.resize(n, ' ');
        d.replace(desde - 1, n, v);
      };
      poner(9, "RV", 5);
      poner(14, "10", 18);
      poner(32, cliente, 16);
      poner(48, "S9", 5);
      poner(58, "0000000000000077", 16);
      poner(74, "00000000010", 11);
      lkLegaliza().datos = records::Text<340>(d);
      const std::string ruta = lkLegaliza().datos.sub(85, 256);
      os::KeyedFile wf(ruta.substr(0, ruta.find_last_not_of(' ') + 1), kArchivoLineaPrevia);
      ASSERT_EQ(wf.open(os::OpenMode::Output), "00");
      for (const Elegida& e : lineas) {
        REG_LINEA_PREVIA_T r;
        r.cabId = 10u;
        r.detId = static_cast<unsigned long long>(e.det);
        r.lotId = static_cast<unsigned long long>(e.lot);
        r.cantidad = Decimal::fromString(e.cantidad);
        r.precio = Decimal::fromString(e.precio);
        r.ano = static_cast<unsigned>(std::stoi(ano_));
        wf.write(*os::encodeRecord(r));
      }
    });
  }

  // Each work row: product, quantity, cost, discount value and its source.
  std::vector<std::string> trabajo(const FRMFACTURA& f) {
    std::vector<std::string> filas;
    data::Recordset rs(root(),
                       "SELECT tmp_cod, tmp_cantidad, tmp_cosuni, tmp_valdesc, tmp_leg_ano, "
                       "tmp_leg_cab_id, tmp_leg_det_id, tmp_leg_lot_id FROM tmp_detalle_inv "
                       "WHERE tmp_id = ? ORDER BY tmp_id_det",
                       {f.tmpId()});
    for (; !rs.eof(); rs.moveNext())
      filas.push_back(rs[0].str() + " " + rs[1].decimal().toString(1) + " " +
                      rs[2].decimal().toString(2) + " " + rs[3].decimal().toString(2) + " " +
                      std::to_string(rs[4].int64() - std::stoll(ano_)) + " " + rs[5].str() + " " +
                      rs[6].str() + " " + rs[7].str());
    return filas;
  }
};

TEST_F(FacturaViajesLegalizaTest, TheChosenLinesComeWithTheirSourcesLotsAndData) {
  h.standIn("", "FRMLEGALIZAVSTD");
  auto f = abrir(false);
  // Closed without choosing: nothing comes and the header stays blank.
  elegir("FRMLEGALIZAVSTD", {});
  hl::click(*f, "CMDLEGALIZA");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_TRUE(f->text("TxtIDCliente").value().isZero());

  // In the file's order: two lines, a lot line of zero cost (the stock's
  // cost), then a line whose warehouse fails (the load ends there: neither
  // it nor the rest come).
  elegir("FRMLEGALIZAVSTD", {{101, 0, "2", "450000"},
                             {102, 0, "1", "119000"},
                             {103, 501, "3", "20"},
                             {106, 0, "1", "119000"},
                             {107, 0, "1", "119000"},
                             {108, 0, "1", "450000"}});
  hl::click(*f, "CMDLEGALIZA");
  EXPECT_EQ(f->text("TxtIDCliente").value().toInt64(), kCliente);  // completed from the note
  EXPECT_EQ(trabajo(*f), (std::vector<std::string>{
                             "TKT 2.0 0.00 90000.00 0 10 101 0", "HTL 1.0 0.00 0.00 0 10 102 0",
                             "PLOT 3.0 2.00 0.00 0 10 103 501", "HTL 1.0 0.00 0.00 0 10 106 0"}));
  EXPECT_EQ(h.messages.back().text, "** No Existe la Bodega o No está autorizado a su uso **");
  // The refused line waits in the entry with its source for "+".
  EXPECT_TRUE(f->st.retenida);
  EXPECT_EQ(f->st.fuente.det, 107);
  EXPECT_TRUE(f->st.porCargar.empty());
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM tmp_detalle_lot WHERE tmp_id = ?", {f->tmpId()}), 1);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM tmp_sel_lot"), 0);
  // The ended legalisation brings no delivery or patient data: they come
  // after the last line, whatever the company's kind (its save stores the
  // patient's only for a health company).
  EXPECT_EQ(lkEntregarA().contacto.trimmed(), "");
  EXPECT_EQ(lkQuorvantis().datos.sub(49, 16).find_first_not_of(" 0"), std::string::npos);
  f->close();
  f = abrir(false);
  elegir("FRMLEGALIZAVSTD", {{101, 0, "2", "450000"}});
  hl::click(*f, "CMDLEGALIZA");
  EXPECT_EQ(trabajo(*f).size(), 1u);
  EXPECT_EQ(lkEntregarA().contacto.trimmed(), "MARTA ROJAS");
  EXPECT_EQ(lkEntregarA().ciudad.trimmed(), "BOGOTA");
  EXPECT_EQ(lkQuorvantis().datos.sub(49, 16), "0000000052000111");
}

// The source's discount percentage keeps three integer digits: 1234.56 of a
// sale of 100.00 is 1234.56 %, taken as 234.56 %.
TEST_F(FacturaViajesLegalizaTest, TheSourcesPercentageKeepsThreeIntegerDigits) {
  root().execute("INSERT INTO movinv_ven_" + ano_ +
                 " (cab_id, det_id, ven_cod, ven_valuni, ven_total) VALUES "
                 "(10, 110, 'TKT', 100, 100)");
  root().execute("UPDATE movinv_det_" + ano_ + " SET det_desc_val = 1234.56 WHERE det_id = 110");
  h.standIn("", "FRMLEGALIZAVSTD");
  auto f = abrir(false);
  elegir("FRMLEGALIZAVSTD", {{110, 0, "1", "100"}});
  hl::click(*f, "CMDLEGALIZA");
  EXPECT_EQ(f->st.entrada.porcentajeDesc.toString(4), "234.5600") << ultimo();
}

// Both invoices stop at a line that is gone: its first field cannot be read,
// the standard database message names it, and the lines before it stay (the
// chosen lines come in the order of their source).
TEST_F(FacturaViajesLegalizaTest, BothInvoicesStopAtALineThatIsGoneWithTheStandardMessage) {
  h.standIn("", "FRMLEGALIZAVSTD");
  for (bool viajes : {true, false}) {
    SCOPED_TRACE(viajes ? "viajes" : "factura");
    h.messages.clear();
    auto f = viajes ? std::shared_ptr<FRMFACTURA>(abrir(false)) : abrir<FRMFACTURA>(false);
    elegir("FRMLEGALIZAVSTD",
           {{101, 0, "2", "450000"}, {105, 0, "1", "10"}, {106, 0, "1", "119000"}});
    hl::click(*f, "CMDLEGALIZA");
    ASSERT_FALSE(h.messages.empty());
    EXPECT_NE(h.messages.back().text.find("Se generó error en el Método"), std::string::npos)
        << h.messages.back().text;
    EXPECT_NE(h.messages.back().text.find("det_cod"), std::string::npos) << h.messages.back().text;
    EXPECT_EQ(trabajo(*f), (std::vector<std::string>{"TKT 2.0 0.00 90000.00 0 10 101 0"}));
    f->close();
  }
}

// A pick is told by all 16 digits of the customer the dialog writes: one
// whose 14 lowest digits are zero is a pick too, and its lines come.
// The header taken from the document leaves the customer the field in
// force: a dialog saved with no line ticked adds none, and the copy item
// then writes the customer.
TEST_F(FacturaViajesLegalizaTest, TheCustomerTakenFromTheDocumentStaysTheFieldInForce) {
  h.standIn("", "FRMLEGALIZAVSTD");
  auto f = abrir(false);
  elegir("FRMLEGALIZAVSTD", {}, {}, true);
  hl::click(*f, "CMDLEGALIZA");
  ASSERT_EQ(f->text("TxtIDCliente").value().toInt64(), kCliente);
  ASSERT_EQ(f->grid("TABMOV").rows(), 1);
  hl::menu(*f, "MnuCZ");
  EXPECT_EQ(f->text("TxtTipo").text(), f->text("TxtIDCliente").text());
}

TEST_F(FacturaViajesLegalizaTest, APickIsToldByAllSixteenDigitsOfTheCustomer) {
  h.standIn("", "FRMLEGALIZAVSTD");
  auto f = abrir();
  elegir("FRMLEGALIZAVSTD", {{102, 0, "1", "119000"}}, "0100000000000000");
  hl::click(*f, "CMDLEGALIZA");
  EXPECT_EQ(trabajo(*f), (std::vector<std::string>{"HTL 1.0 0.00 0.00 0 10 102 0"})) << ultimo();
  EXPECT_EQ(f->text("TxtIDCliente").value().toInt64(), kCliente);
}

// A table that does not exist ends the travel invoice's load without a
// message: the lines before stay (the chosen lines come in the order of
// their source), the rest and the delivery data do not come. The invoice
// tells it.
TEST_F(FacturaViajesLegalizaTest, AMissingTableEndsTheTravelLoadWithoutAMessage) {
  h.standIn("", "FRMLEGALIZAVSTD");
  const std::vector<Elegida> conLote = {
      {101, 0, "2", "450000"}, {103, 501, "3", "20"}, {106, 0, "1", "119000"}};
  const std::vector<std::string> antesDelLote = {"TKT 2.0 0.00 90000.00 0 10 101 0"};
  const struct {
    const char* nombre;
    bool viajes;
    const char* tabla;
    std::vector<Elegida> lineas;
    std::vector<std::string> quedan;
    bool dicho;
  } casos[] = {
      {"the lot table", true, "movinv_lot_", conLote, antesDelLote, false},
      {"the delivery table", true, "movinv_ent_", {{101, 0, "2", "450000"}}, antesDelLote, false},
      {"the invoice's lot table", false, "movinv_lot_", conLote, antesDelLote, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    lkEntregarA().contacto = "";
    auto f = c.viajes ? std::shared_ptr<FRMFACTURA>(abrir(false)) : abrir<FRMFACTURA>(false);
    elegir("FRMLEGALIZAVSTD", c.lineas);
    const std::string tabla = c.tabla + ano_;
    root().execute("RENAME TABLE " + tabla + " TO " + tabla + "_fuera");
    const std::size_t antes = h.messages.size();
    hl::click(*f, "CMDLEGALIZA");
    root().execute("RENAME TABLE " + tabla + "_fuera TO " + tabla);
    EXPECT_EQ(trabajo(*f), c.quedan);
    EXPECT_EQ(lkEntregarA().contacto.trimmed(), "");
    std::size_t dichos = 0;
    for (std::size_t i = antes; i < h.messages.size(); ++i)
      dichos += h.messages[i].title == "Teskal - Valida Base de Datos";
    EXPECT_EQ(dichos, c.dicho ? 1u : 0u) << ultimo();
    f->close();
  }
}

TEST_F(FacturaViajesLegalizaTest, AHeaderAlreadyTypedIsKeptAndPatientDataComeForTheirKind) {
  h.standIn("", "FRMLEGALIZAV");
  auto f = abrir();
  hl::type(*f, "txtSuc", "S1");
  linkageEmpresa().tipo = "Quorvantis";
  // A procedure entered again while it runs is ignored: a second click
  // already queued reaches the button while the dialog is open.
  h.script("FRMLEGALIZAV", [&](Form&) { f->raise(&f->control("CMDLEGALIZA"), Event::Click); });
  hl::click(*f, "CMDLEGALIZA");
  EXPECT_EQ(h.count("FRMLEGALIZAV"), 1);
  elegir("FRMLEGALIZAV", {{102, 0, "1", "119000"}});
  hl::click(*f, "CMDLEGALIZA");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  EXPECT_EQ(f->text("txtSuc").text(), "S1");
  // The delivery and patient data carried after the lines, whatever the
  // company's kind (its save stores the patient's only for a health company).
  EXPECT_EQ(lkEntregarA().contacto.trimmed(), "MARTA ROJAS");
  EXPECT_EQ(lkEntregarA().ciudad.trimmed(), "BOGOTA");
  EXPECT_EQ(lkQuorvantis().datos.sub(49, 16), "0000000052000111");
  EXPECT_EQ(lkQuorvantis().datos.sub(65, 12), "PACIENTE UNO");
  // A product its check refuses is told by that check, and its line goes on
  // with what the document line brings; the next line follows.
  elegir("FRMLEGALIZAV", {{109, 0, "1", "10"}, {110, 0, "1", "450000"}});
  const std::size_t antes = h.messages.size();
  hl::click(*f, "CMDLEGALIZA");
  EXPECT_EQ(f->grid("TABMOV").rows(), 4);
  EXPECT_EQ(trabajo(*f), (std::vector<std::string>{"HTL 1.0 0.00 0.00 0 10 102 0",
                                                   "NOEXISTE 1.0 0.00 0.00 0 10 109 0",
                                                   "TKT 1.0 0.00 0.00 0 10 110 0"}));
  ASSERT_GT(h.messages.size(), antes);
  EXPECT_EQ(h.messages[antes].title, "Teskal - Valida Campo Registro");
}

// The accounting preview: a line's rows, its totals, and lines removed and
// changed, on products whose family carries the accounts.
class FacturaViajesPreviaTest : public FacturaViajesTest {
 protected:
  void SetUp() override {
    FacturaViajesTest::SetUp();
    for (const char* t : {"mae_prod_fam", "mae_ico"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute("DELETE FROM mae_puc WHERE empresa = 1 AND puc_ano = ?", {std::stoll(ano_)});
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_ingreso, puc_vdes, puc_inv, puc_cos, "
        "puc_ant_renta, puc_ant_iva, puc_ant_ica) VALUES "
        "(1, 'VIA', 'VIAJES', '41450501', '41750501', '14350101', '61350101', '13551501', "
        "'13551701', '13551801'), (1, 'SIN', 'SIN CUENTAS', '', '', '', '', '', '', '')");
    for (auto [cta, por, base] :
         {std::tuple{"13551501", "4", "100000"}, {"13551701", "15", "0"}, {"13551801", "1", "0"}})
      root().execute(
          "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma, puc_por, puc_base) "
          "VALUES (1, ?, RPAD(?, 20, '0'), 'ANTICIPO', 1, ?, ?)",
          {std::stoll(ano_), std::string(cta), std::string(por), std::string(base)});
    root().execute(
        "INSERT INTO mae_ico (empresa, cod, por, puc_gen) VALUES (1, '08', 8, '246501')");
    root().execute("UPDATE mae_productos SET art_fam = 'VIA'");
    // A discount product, a product with consumption tax, two stock products
    // (the second of a family without accounts) and one of no family.
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex, art_iva, "
        "art_ico, art_ico_yo, art_tipoprod, art_fam, art_pre_vta1, art_tope_desc) VALUES "
        "(1, 'DSC', 'DESCUENTO PROMOCION', 0, '19', '', 0, 'DS', 'VIA', 10000, 100), "
        "(1, 'ICO', 'CENA A BORDO', 0, '', '08', 1, 'SE', 'VIA', 50000, 100), "
        "(1, 'STK', 'MALETA', 1, '19', '', 0, 'PT', 'VIA', 80000, 100), "
        "(1, 'STK2', 'CANDADO', 1, '', '', 0, 'PT', 'SIN', 1000, 100), "
        "(1, 'NOFAM', 'SEGURO', 0, '', '', 0, 'SE', 'XXX', 500, 100)");
    root().execute("INSERT INTO movinv_det_" + ano_ +
                   " (cab_id, det_cod, det_bod, det_cantidad, det_total) VALUES "
                   "(1, 'STK', 1, 10, 300000), (1, 'STK2', 1, 10, 2000)");
  }

  // Each preview row as "account kind base threshold rate value".
  static std::vector<std::string> previa(const FRMFACTURA& f) {
    std::vector<std::string> v;
    const Grid& g = f.grid("VsFlexContab");
    for (int i = 1; i < g.rows(); ++i)
      v.push_back(g.textMatrix(i, 0) + " " + g.textMatrix(i, 1) + " " + g.value(i, 2).toString(2) +
                  " " + g.value(i, 3).toString(2) + " " + g.value(i, 4).toString(2) + " " +
                  g.value(i, 5).toString(2));
    return v;
  }
  static std::vector<std::string> totales(const FRMFACTURA& f) {
    std::vector<std::string> v;
    for (const char* n : {"TXTSUBTOT", "TXTTOTDESC", "TXTTOTIVA", "TXTTOTICO", "TxtRf", "Txtcree",
                          "TxtRfv", "TxtRfC", "TxtTOTAL"})
      v.push_back(f.text(n).value().toString(2));
    return v;
  }
  // Each work row: product, quantity, value, discount.
  std::vector<std::string> trabajo(const FRMFACTURA& f) {
    std::vector<std::string> filas;
    data::Recordset rs(root(),
                       "SELECT tmp_cod, tmp_cantidad, tmp_valort, tmp_valdesc FROM "
                       "tmp_detalle_inv WHERE tmp_id = ? ORDER BY tmp_id_det",
                       {f.tmpId()});
    for (; !rs.eof(); rs.moveNext())
      filas.push_back(rs[0].str() + " " + rs[1].decimal().toString(2) + " " +
                      rs[2].decimal().toString(2) + " " + rs[3].decimal().toString(2));
    return filas;
  }
  static std::vector<std::string> lineas(const FRMFACTURA& f) {
    std::vector<std::string> v;
    const Grid& g = f.grid("TABMOV");
    for (int r = 1; r < g.rows(); ++r)
      v.push_back(g.textMatrix(r, 1) + " " + g.value(r, 5).toString(2) + " " +
                  g.value(r, 12).toString(2));
    return v;
  }
  void quitar(FRMFACTURA& f, int fila) {
    hl::clickCell(f, "TABMOV", fila, 1);
    h.answers.push_back(mb::kYes);
    hl::click(f, "CMDRET");
  }
};

TEST_F(FacturaViajesPreviaTest, ATicketProductHandsItsCodeToTheTicketDialog) {
  root().execute(
      "UPDATE mae_productos SET art_formulario = 'TiqueteA', art_barras = '7701234500011' WHERE "
      "art_codigo = 'TKT'");
  mandantes({{kAerolinea, "AEROLINEA DEL CARIBE"}});
  h.standIn("", "FrmTiqueteA");
  // What the dialog answers is not read by the invoice.
  h.script("FrmTiqueteA", [](Form&) {
    linkageAvTkt().total = 99999900u;
    linkageAvTkt().grabado = "S";
  });
  auto f = abrir();
  struct Caso {
    const char* tecleado;
    int llamadas;  // of the dialog
  };
  const std::vector<Caso> casos = {{"7701234500011", 1}, {"TKT", 1}, {"HTL", 0}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tecleado);
    const int antes = h.count("FrmTiqueteA");
    linkageAvForma().clear();
    hl::type(*f, "TxtCod", c.tecleado);
    hl::press(*f, vk::kReturn);
    EXPECT_EQ(h.count("FrmTiqueteA") - antes, c.llamadas);
    // The code as typed, a barcode included, before it is checked.
    EXPECT_EQ(linkageAvForma().producto.trimmed(), c.tecleado);
  }
  // The ticket's line: its list price and the principal chosen.
  agregar(*f, "TKT", "", "1", 0);
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  EXPECT_EQ(f->grid("TABMOV").value(1, 12).toString(2), "450000.00");
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 27), std::to_string(kAerolinea));
}

// A line's share goes in on its product's accounts as they are asked for at
// that moment, and comes out on those it went in on.
TEST_F(FacturaViajesPreviaTest, EachLineGoesInOnTheAccountsAskedForAndLeavesOnItsOwn) {
  auto f = abrir();
  agregar(*f, "HTL", "", "1");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  // The family's sales account changed while the capture is open.
  root().execute("UPDATE mae_prod_fam SET puc_ingreso = '41450502' WHERE cod = 'VIA'");
  agregar(*f, "HTL", "", "1");
  ASSERT_EQ(f->grid("TABMOV").rows(), 3) << ultimo();
  auto v = previa(*f);
  ASSERT_EQ(v.size(), 11u);
  EXPECT_EQ(v[0], "41450501 ST 0.00 0.00 0.00 100000.00");
  EXPECT_EQ(v[10], "41450502 ST 0.00 0.00 0.00 100000.00");
  quitar(*f, 1);
  v = previa(*f);
  ASSERT_EQ(v.size(), 11u);
  EXPECT_EQ(v[0], "41450501 ST 0.00 0.00 0.00 0.00");
  EXPECT_EQ(v[10], "41450502 ST 0.00 0.00 0.00 100000.00");
}

TEST_F(FacturaViajesPreviaTest, AFirstLineAppendsItsRowsInOrder) {
  auto f = abrir();
  agregar(*f, "HTL", "", "1");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  // 119,000 with its VAT included is 100,000 of sales; the VAT withholding's
  // rate is 15 % of 19: 2.85.
  EXPECT_EQ(previa(*f), (std::vector<std::string>{
                            "41450501 ST 0.00 0.00 0.00 100000.00",
                            "41750501 DS 0.00 0.00 0.00 0.00",
                            "14350101 IN 0.00 0.00 0.00 0.00",
                            "61350101 CS 0.00 0.00 0.00 0.00",
                            "240801 IV 100000.00 0.00 19.00 19000.00",
                            "13551501 RF 100000.00 100000.00 4.00 0.00",
                            " RR 100000.00 100000.00 0.00 0.00",
                            " RA 100000.00 100000.00 0.00 0.00",
                            "13551701 RV 100000.00 100000.00 2.85 0.00",
                            "13551801 RC 100000.00 100000.00 1.00 0.00",
                        }));
  EXPECT_EQ(totales(*f), (std::vector<std::string>{"100000.00", "0.00", "19000.00", "0.00", "0.00",
                                                   "0.00", "0.00", "0.00", "119000.00"}));
  // A second line of the same accounts appends nothing; one with consumption
  // tax adds its own row after the VAT's.
  agregar(*f, "HTL", "", "1");
  EXPECT_EQ(previa(*f).size(), 10u);
  EXPECT_EQ(previa(*f)[0], "41450501 ST 0.00 0.00 0.00 200000.00");
  // A line without VAT still has its VAT withholding row, at its own rate 0.
  agregar(*f, "ICO", "", "1");
  ASSERT_EQ(previa(*f).size(), 12u) << ultimo();
  EXPECT_EQ(previa(*f)[10], "246501 IC 50000.00 0.00 8.00 4000.00");
  EXPECT_EQ(previa(*f)[11].rfind("13551701 RV 50000.00 ", 0), 0u) << previa(*f)[11];
}

// The rows' sums wait beside the grid for the totals; what else is written
// into the grid is taken as it stands: an amount written over is where the
// next lines add, a row given another account is no longer theirs, and an
// emptied grid starts again.
TEST_F(FacturaViajesPreviaTest, RowsWrittenBesideTheLinesAreTakenAsTheyStand) {
  auto f = abrir();
  agregar(*f, "HTL", "", "1");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  Grid& g = f->grid("VsFlexContab");
  // The line's share added once more, and the sales row written over before
  // the totals: that row keeps what was written, the others take the share.
  Grid& tabmov = f->grid("TABMOV");
  f->st.agregando = true;
  hl::clickCell(*f, "TABMOV", 1, 1);
  f->ADICIONAR_A_TABCTB(false);
  f->st.agregando = false;
  hl::setup::cell(g, 1, 5, Decimal(7));
  f->totalizarViajes();
  EXPECT_EQ(previa(*f)[0], "41450501 ST 0.00 0.00 0.00 7.00");
  EXPECT_EQ(previa(*f)[4], "240801 IV 200000.00 0.00 19.00 38000.00");
  agregar(*f, "HTL", "", "1");
  ASSERT_EQ(tabmov.rows(), 3) << ultimo();
  EXPECT_EQ(previa(*f)[0], "41450501 ST 0.00 0.00 0.00 100007.00");
  EXPECT_EQ(previa(*f)[4], "240801 IV 300000.00 0.00 19.00 57000.00");
  EXPECT_EQ(f->text("TxtTOTAL").value().toString(2), "157007.00");

  hl::setup::cell(g, 1, 0, "41450599");
  agregar(*f, "HTL", "", "1");
  auto v = previa(*f);
  ASSERT_EQ(v.size(), 11u) << ultimo();
  EXPECT_EQ(v[0], "41450599 ST 0.00 0.00 0.00 100007.00");
  EXPECT_EQ(v[10], "41450501 ST 0.00 0.00 0.00 100000.00");
  EXPECT_EQ(v[4], "240801 IV 400000.00 0.00 19.00 76000.00");

  hl::setup::rows(g, 1);
  agregar(*f, "HTL", "", "1");
  v = previa(*f);
  ASSERT_EQ(v.size(), 10u) << ultimo();
  EXPECT_EQ(v[0], "41450501 ST 0.00 0.00 0.00 100000.00");
  EXPECT_EQ(v[4], "240801 IV 100000.00 0.00 19.00 19000.00");
  EXPECT_EQ(f->text("TxtTOTAL").value().toString(2), "119000.00");
}

// A row's percentage keeps two integer digits: 100 or more loses its
// hundreds when the totals are worked out.
TEST_F(FacturaViajesPreviaTest, ARowsPercentageKeepsTwoIntegerDigits) {
  auto f = abrir();
  agregar(*f, "HTL", "", "1");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  Grid& g = f->grid("VsFlexContab");
  ASSERT_EQ(previa(*f)[4], "240801 IV 100000.00 0.00 19.00 19000.00");
  const struct {
    const char* porc;
    const char* fila;
  } kCasos[] = {{"19.5", "240801 IV 100000.00 0.00 19.50 19500.00"},
                {"119.5", "240801 IV 100000.00 0.00 119.50 19500.00"},
                {"-100", "240801 IV 100000.00 0.00 -100.00 0.00"}};
  for (const auto& c : kCasos) {
    SCOPED_TRACE(c.porc);
    hl::setup::cell(g, 5, 4, *Decimal::parse(c.porc));
    f->totalizarViajes();
    EXPECT_EQ(previa(*f)[4], c.fila);
  }
}

// Each kind of line added and then removed leaves the preview and the totals
// exactly as they were.
TEST_F(FacturaViajesPreviaTest, ALineAddedThenRemovedLeavesThePreviewAsItWas) {
  mandantes({{kAerolinea, "AEROLINEA DEL CARIBE"}});
  auto f = abrir();
  agregar(*f, "HTL", "", "1");
  agregar(*f, "TKT", "", "1", 0);
  ASSERT_EQ(f->grid("TABMOV").rows(), 3) << ultimo();
  const auto antes = previa(*f);
  const auto totalesAntes = totales(*f);
  struct Caso {
    const char* cod;
    const char* bod;
    int mandante;
  };
  for (const Caso& c : std::vector<Caso>{
           {"HTL", "", -1}, {"DSC", "", -1}, {"ICO", "", -1}, {"STK", "1", -1}, {"TKT", "", 0}}) {
    SCOPED_TRACE(c.cod);
    // The stock product comes as a person brings one: legalised.
    if (*c.bod)
      legalizar(*f, c.cod, std::stoi(c.bod), "2", "80000");
    else
      agregar(*f, c.cod, c.bod, "2", c.mandante);
    ASSERT_EQ(f->grid("TABMOV").rows(), 4) << ultimo();
    EXPECT_NE(previa(*f), antes);
    quitar(*f, 3);
    EXPECT_EQ(f->grid("TABMOV").rows(), 3);
    EXPECT_NE(f->focused(), &f->text("TxtCod")) << "the removal moves no focus";
    // Rows a line appended stay, at zero.
    auto ahora = previa(*f);
    ASSERT_GE(ahora.size(), antes.size());
    EXPECT_EQ(std::vector<std::string>(ahora.begin(), ahora.begin() + antes.size()), antes);
    for (std::size_t i = antes.size(); i < ahora.size(); ++i)
      EXPECT_NE(ahora[i].find(" 0.00 "), std::string::npos) << ahora[i];
    EXPECT_EQ(totales(*f), totalesAntes);
  }
  // A discount product lowers the bases: sales 100,000 + 450,000 and a
  // discount line of 2 x 10,000 booked to the sales account as "DC".
  agregar(*f, "DSC", "", "2");
  const auto v = previa(*f);
  EXPECT_NE(std::find(v.begin(), v.end(), "41450501 DC 0.00 0.00 0.00 20000.00"), v.end());
  EXPECT_EQ(v[4], "240801 IV 80000.00 0.00 19.00 15200.00");
}

// A discount product's base rows, appended by it as the first line, start
// positive at its net.
TEST_F(FacturaViajesPreviaTest, ADiscountProductsFirstBaseRowsArePositive) {
  auto f = abrir();
  agregar(*f, "DSC", "", "2");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  const auto v = previa(*f);
  EXPECT_NE(
      std::find_if(v.begin(), v.end(),
                   [](const std::string& t) { return t.rfind("240801 IV 20000.00 ", 0) == 0; }),
      v.end())
      << ::testing::PrintToString(v);
}

TEST_F(FacturaViajesPreviaTest, ARemovalRefusedOrFailedKeepsGridAndPreview) {
  auto f = abrir();
  agregar(*f, "HTL", "", "1");
  agregar(*f, "ICO", "", "1");
  ASSERT_EQ(f->grid("TABMOV").rows(), 3) << ultimo();
  const auto antes = previa(*f);
  const auto filas = lineas(*f);
  // No line selected.
  hl::setup::current(f->grid("TABMOV"), 0, 0);
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMDRET");
  EXPECT_EQ(ultimo(), "Debe seleccionar un registro para eliminar");
  // Answered No.
  hl::clickCell(*f, "TABMOV", 2, 1);
  h.answers.push_back(mb::kNo);
  hl::click(*f, "CMDRET");
  // The delete refused by the database.
  root().execute(
      "CREATE TRIGGER tr_falla_borrado BEFORE DELETE ON tmp_detalle_inv FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'linea bloqueada'");
  quitar(*f, 2);
  root().execute("DROP TRIGGER tr_falla_borrado");
  EXPECT_NE(ultimo().find("linea bloqueada"), std::string::npos) << ultimo();
  EXPECT_EQ(lineas(*f), filas);
  EXPECT_EQ(previa(*f), antes);
  EXPECT_EQ(trabajo(*f).size(), 2u);
}

TEST_F(FacturaViajesPreviaTest, ProductsWithoutAnAccountAreWarnedOf) {
  auto f = abrir();
  const std::string titulo = "Teskal - Valida cuentas contables del producto";
  auto avisos = [&](std::size_t desde) {
    std::vector<std::string> v;
    for (std::size_t i = desde; i < h.messages.size(); ++i)
      if (h.messages[i].title == titulo) v.push_back(h.messages[i].text);
    return v;
  };
  auto aviso = [](const char* cuenta) {
    return std::string("Este producto no tiene cuenta de ") + cuenta +
           ". Esto afecta los cálculos finales del documento";
  };
  struct Caso {
    const char* cod;
    const char* bod;
    std::vector<std::string> avisos;
  };
  const std::vector<Caso> casos = {
      {"STK2", "1", {aviso("Ventas"), aviso("Descuentos"), aviso("Inventarios"), aviso("Costos")}},
      // Not found by the accounts' check: blank accounts, never the previous
      // product's; its sales go to the blank row already there, untold.
      {"NOFAM", "", {}},
      {"HTL", "", {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cod);
    const std::size_t desde = h.messages.size();
    // The stock product comes as a person brings one: legalised, from a
    // note that sold it at 10 % off.
    if (*c.bod)
      legalizar(*f, c.cod, std::stoi(c.bod), "1", "1000", nullptr, "100");
    else
      agregar(*f, c.cod, "", "1");
    EXPECT_EQ(avisos(desde), c.avisos);
  }
  const auto v = previa(*f);
  // The two products without accounts share the blank sales row.
  EXPECT_EQ(v[0], " ST 0.00 0.00 0.00 1500.00");
}

// The totals from the preview's rows, by the customer's profile.
TEST_F(FacturaViajesPreviaTest, TotalsFollowTheCustomersProfile) {
  auto f = abrir();
  struct Fila {
    const char* cuenta;
    const char* tipo;
    const char* base;
    const char* tope;
    const char* porc;
    const char* valor;
  };
  auto llenar = [&](const std::vector<Fila>& filas) {
    Grid& g = f->grid("VsFlexContab");
    hl::setup::rows(g, 1);
    for (const Fila& x : filas) {
      const int i = g.rows();
      hl::setup::rows(g, i + 1);
      hl::setup::cell(g, i, 0, x.cuenta);
      hl::setup::cell(g, i, 1, x.tipo);
      hl::setup::cell(g, i, 2, Decimal::fromString(x.base));
      hl::setup::cell(g, i, 3, Decimal::fromString(x.tope));
      hl::setup::cell(g, i, 4, Decimal::fromString(x.porc));
      hl::setup::cell(g, i, 5, Decimal::fromString(x.valor));
    }
  };
  auto filasDe = [](const char* topeRf) {
    return std::vector<Fila>{
        {"4145", "ST", "0", "0", "0", "1002.63"},    {"2408", "IV", "1002.63", "0", "19", "0"},
        {"1355", "RF", "1002.63", topeRf, "4", "5"}, {"1356", "RV", "1002.63", "0", "2.85", "0"},
        {"1357", "RC", "1002.63", "0", "1", "0"},    {"2365", "RR", "1002.63", "0", "0.4", "0"},
        {"2366", "RA", "1002.63", "0", "0.4", "0"},  {"1435", "IN", "0", "0", "0", "7"},
    };
  };
  struct Caso {
    const char* nombre;
    int agente, liquida, gran, ica, iva;
    const char* regimen;
    int exento, sinTope;
    const char* topeRf;
    int enteros;
    std::vector<std::string> totales;  // subtotal ... to pay
    const char* filaRf;                // the RF row's value after
  };
  // 1,002.63 at 19 % is 190.4997: cut to 190.49.
  const std::vector<Caso> casos = {
      {"no withholding agent",
       0,
       1,
       1,
       1,
       1,
       "C",
       0,
       0,
       "1000",
       0,
       {"1002.63", "0.00", "190.49", "0.00", "0.00", "4.01", "0.00", "0.00", "1193.12"},
       "5.00"},
      {"agent, income only",
       1,
       1,
       0,
       0,
       0,
       "S",
       0,
       0,
       "1000",
       0,
       {"1002.63", "0.00", "190.49", "0.00", "40.10", "4.01", "0.00", "0.00", "1153.02"},
       "40.10"},
      {"agent, all three",
       1,
       1,
       1,
       1,
       1,
       "C",
       0,
       0,
       "1000",
       0,
       {"1002.63", "0.00", "190.49", "0.00", "40.10", "4.01", "28.57", "10.02", "1114.43"},
       "40.10"},
      {"ICA needs the common regime",
       1,
       1,
       1,
       1,
       1,
       "S",
       0,
       0,
       "1000",
       0,
       {"1002.63", "0.00", "190.49", "0.00", "40.10", "4.01", "28.57", "0.00", "1124.45"},
       "40.10"},
      {"withholdings not liquidated",
       1,
       0,
       1,
       1,
       1,
       "C",
       0,
       0,
       "1000",
       0,
       {"1002.63", "0.00", "190.49", "0.00", "0.00", "4.01", "0.00", "0.00", "1193.12"},
       "5.00"},
      {"exempt",
       1,
       1,
       1,
       1,
       1,
       "C",
       1,
       0,
       "1000",
       0,
       {"1002.63", "0.00", "0.00", "0.00", "40.10", "4.01", "28.57", "10.02", "923.94"},
       "40.10"},
      {"threshold missed",
       1,
       1,
       0,
       0,
       0,
       "S",
       0,
       0,
       "1002.64",
       0,
       {"1002.63", "0.00", "190.49", "0.00", "0.00", "4.01", "0.00", "0.00", "1193.12"},
       "0.00"},
      {"threshold met exactly",
       1,
       1,
       0,
       0,
       0,
       "S",
       0,
       0,
       "1002.63",
       0,
       {"1002.63", "0.00", "190.49", "0.00", "40.10", "4.01", "0.00", "0.00", "1153.02"},
       "40.10"},
      {"threshold missed, withheld all the same",
       1,
       1,
       0,
       0,
       0,
       "S",
       0,
       1,
       "1002.64",
       0,
       {"1002.63", "0.00", "190.49", "0.00", "40.10", "4.01", "0.00", "0.00", "1153.02"},
       "40.10"},
      // Whole numbers: the computed rows rounded, the sale summed in units,
      // the amount to pay from them.
      {"whole numbers",
       1,
       1,
       0,
       0,
       0,
       "S",
       0,
       0,
       "1000",
       1,
       {"1003.00", "0.00", "190.00", "0.00", "40.00", "4.00", "0.00", "0.00", "1153.00"},
       "40.00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    llenar(filasDe(c.topeRf));
    hl::setup::text(f->text("TxtAgRet"), std::to_string(c.agente));  // the customer's flag
    if (f->check("ChkLiqR").value() != c.liquida) hl::click(*f, "ChkLiqR");
    // The rounding flag is 1 from the opening with its box clear: the box is
    // ticked and cleared to take it to 0.
    for (int i = 0; i < 2 && f->st.redondeo != c.enteros; ++i) hl::click(*f, "ChkEnteros");
    ASSERT_EQ(f->st.redondeo, c.enteros);
    auto& t = f->st.cliente;
    t.TER_GRANCONTRIBUYENTE = static_cast<unsigned>(c.gran);
    t.TER_RESPONSABLE_ICA = static_cast<unsigned>(c.ica);
    t.TER_RESPONSABLE_IVA = static_cast<unsigned>(c.iva);
    t.TER_REGIMEN = c.regimen;
    t.TER_EXENTO_IVA = static_cast<unsigned>(c.exento);
    t.TER_RF_NOTOPE = static_cast<unsigned>(c.sinTope);
    f->totalizarViajes();
    EXPECT_EQ(totales(*f), c.totales);
    const Grid& g = f->grid("VsFlexContab");
    EXPECT_EQ(g.value(3, 5).toString(2), c.filaRf);
    EXPECT_EQ(g.value(2, 5).toString(2), c.exento ? "0.00" : c.enteros ? "190.00" : "190.49");
    EXPECT_EQ(g.value(8, 5).toString(2), "7.00");  // an inventory row is no total
    EXPECT_EQ(f->text("TxtBitRF").text(), std::to_string(c.liquida));
  }

  // Sums of sales rounded row by row in whole-number mode.
  f->st.cliente.TER_EXENTO_IVA = 0u;
  hl::setup::text(f->text("TxtAgRet"), "0");
  for (auto [valor, caja, exacto] :
       {std::tuple{"10.40", "20.00", "20.80"}, {"10.50", "22.00", "21.00"}}) {
    SCOPED_TRACE(valor);
    llenar({{"4145", "ST", "0", "0", "0", valor}, {"4146", "ST", "0", "0", "0", valor}});
    if (f->check("ChkEnteros").value() != 1) hl::click(*f, "ChkEnteros");
    f->totalizarViajes();
    EXPECT_EQ(f->text("TXTSUBTOT").value().toString(2), caja);
    EXPECT_EQ(f->text("TxtTOTAL").value().toString(2), caja);
    hl::click(*f, "ChkEnteros");  // off
    f->totalizarViajes();
    EXPECT_EQ(f->text("TXTSUBTOT").value().toString(2), exacto);
    EXPECT_EQ(f->text("TxtTOTAL").value().toString(2), exacto);
  }
  // The conditional discount lowers the amount to pay only; nothing to sum
  // is all zeros.
  // The conditional discount, as the customer's conditions give it.
  hl::setup::value(f->text("TXTTOTDESC1"), Decimal::fromString("3.33"));
  f->totalizarViajes();
  EXPECT_EQ(f->text("TXTTOTDESC").value().toString(2), "0.00");
  EXPECT_EQ(f->text("TxtTOTAL").value().toString(2), "17.67");
  hl::setup::value(f->text("TXTTOTDESC1"), Decimal(0));
  llenar({});
  f->totalizarViajes();
  EXPECT_EQ(totales(*f), std::vector<std::string>(9, "0.00"));
}

TEST_F(FacturaViajesPreviaTest, TheFirstPaymentRowFollowsTheTotal) {
  auto f = abrir();
  agregar(*f, "HTL", "", "1");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  Grid& pago = f->grid("VSFPago");
  // One cash row: its value is the total.
  ASSERT_EQ(pago.rows(), 2);
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 1, 0, "Contado"));
  f->label("LblDias").setCaption("0");
  f->totalizarViajes();
  EXPECT_EQ(pago.textMatrix(1, 0), "Contado");
  EXPECT_EQ(pago.value(1, 3).toString(2), "119000.00");
  // With credit days the row becomes credit, due 30 days after the date.
  f->label("LblDias").setCaption("30");
  f->totalizarViajes();
  EXPECT_EQ(pago.textMatrix(1, 0), "Crédito");
  EXPECT_EQ(pago.value(1, 2).toString(0), "30");
  EXPECT_EQ(pago.value(1, 4).toString(0), "20250417");
  // Several rows: only the first one's value follows.
  hl::focus(*f, "VSFPago");
  hl::press(*f, vk::kInsert);
  ASSERT_EQ(pago.rows(), 3);
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 2, 3, "5"));
  agregar(*f, "HTL", "", "1");
  EXPECT_EQ(pago.value(1, 3).toString(2), "238000.00");
  EXPECT_EQ(pago.value(2, 3).toString(2), "5.00");
}

// Another customer validated leaves the payments as they were typed; only a
// row crossing an advance, which was the former customer's, empties them.
TEST_F(FacturaViajesPreviaTest, AnotherCustomerKeepsThePaymentsButAnAdvancesRow) {
  mandantes({{kAerolinea, "AEROLINEA DEL CARIBE"}});
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma, puc_tipo_fpago, "
      "puc_tipo_antc) VALUES (1, ?, '28050501', 'ANTICIPOS DE CLIENTES', 'aux', 1, 1)",
      {std::stoll(ano_)});
  auto f = abrir();
  agregar(*f, "HTL", "", "1");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  Grid& pago = f->grid("VSFPago");
  hl::focus(*f, "VSFPago");
  hl::press(*f, vk::kInsert);
  ASSERT_EQ(pago.rows(), 3);
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 2, 3, "5"));
  auto validar = [&](long long nit) {
    hl::focus(*f, "TxtIDCliente");
    hl::type(*f, "TxtIDCliente", std::to_string(nit));
    hl::press(*f, vk::kReturn);
  };
  validar(kAerolinea);
  ASSERT_EQ(f->label("LblNomProvee").caption(), "AEROLINEA DEL CARIBE") << ultimo();
  ASSERT_EQ(pago.rows(), 3);
  EXPECT_EQ(pago.value(2, 3).toString(2), "5.00");

  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 2, 0, "Anticipo"));
  validar(kCliente);
  EXPECT_EQ(pago.rows(), 2);
  EXPECT_NE(pago.textMatrix(1, 0), "Anticipo");
  EXPECT_EQ(pago.value(1, 3).toString(2), "119000.00");
}

// The invoice discount moves each line's share within the rows it reached:
// every row stays where it stands, one a removed line left at zero too, and
// only the amounts change.
TEST_F(FacturaViajesPreviaTest, TheInvoiceDiscountKeepsThePreviewsRowsWhereTheyStand) {
  auto f = abrir();
  agregar(*f, "ICO", "", "1");
  agregar(*f, "HTL", "", "1");
  ASSERT_EQ(f->grid("TABMOV").rows(), 3) << ultimo();
  quitar(*f, 1);
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  const Grid& g = f->grid("VsFlexContab");
  auto filas = [&] {
    std::vector<std::string> v;
    for (int i = 1; i < g.rows(); ++i)
      v.push_back(g.textMatrix(i, 0) + " " + g.textMatrix(i, 1) + " " + g.value(i, 4).toString(2));
    return v;
  };
  const auto antes = filas();
  const auto previaAntes = previa(*f);
  ASSERT_NE(std::find(previaAntes.begin(), previaAntes.end(), "246501 IC 0.00 0.00 8.00 0.00"),
            previaAntes.end());
  h.standIn("", "FrmDescuentoFac");
  h.script("FrmDescuentoFac", [](Form&) { lkDescuentoFactura().porcentaje = 1000u; });
  teskal::testing::elegirDelMenuEmergente(h, *f, "TxtTOTAL", "MnuDesFac");
  EXPECT_EQ(filas(), antes) << ultimo();
  const auto despues = previa(*f);
  EXPECT_NE(std::find(despues.begin(), despues.end(), "246501 IC 0.00 0.00 8.00 0.00"),
            despues.end());
  // 10 % of 119,000 without its VAT.
  EXPECT_NE(std::find(despues.begin(), despues.end(), "41750501 DS 0.00 0.00 0.00 10000.00"),
            despues.end());
}

// A line changed (through its entry boxes, as the invoice discount does, or
// in the grid) moves its share of the preview; a change that stops leaves
// work rows, grid and preview as they were.
TEST_F(FacturaViajesPreviaTest, AChangedLineMovesItsShareOrLeavesEverythingAsItWas) {
  mandantes({{kAerolinea, "AEROLINEA DEL CARIBE"}});
  auto f = abrir();
  agregar(*f, "HTL", "", "1");
  agregar(*f, "TKT", "", "1", 0);
  ASSERT_EQ(f->grid("TABMOV").rows(), 3) << ultimo();
  // A change left unfinished keeps the line being changed: the next one
  // starts from its boxes.
  auto cambiar = [&](int fila, const char* cantidad, bool elegir = true) {
    if (elegir) {
      // A move to the row shows it (moving from another).
      hl::clickCell(*f, "TABMOV", fila == 1 ? 2 : 1, 1);
      hl::clickCell(*f, "TABMOV", fila, 1);
    }
    f->MOSTRAR_CAMPOS_ROW();
    hl::type(*f, "TxtCantidad", cantidad);
    ASSERT_TRUE(f->button("CMDMOD").enabled())
        << fila << " " << f->label("LblRow").caption() << " " << ultimo();
    hl::focus(*f, "CMDMOD");  // reaching it changes the line
  };
  cambiar(1, "2");
  EXPECT_EQ(previa(*f)[0], "41450501 ST 0.00 0.00 0.00 650000.00") << ultimo();
  EXPECT_EQ(previa(*f)[4], "240801 IV 200000.00 0.00 19.00 38000.00");
  EXPECT_EQ(f->text("TxtTOTAL").value().toString(2), "688000.00");
  EXPECT_FALSE(f->button("CMDMOD").enabled());

  struct Caso {
    const char* nombre;
    const char* cantidad;
    const char* disparador;  // a trigger refusing the rewrite; null: none
    const char* mensaje;
  };
  const std::vector<Caso> casos = {
      {"a check refuses it", "0", nullptr, "Faltan datos para completar la operación"},
      // The quantity keeps three decimals: a fourth alone is none.
      {"a fourth decimal alone", "0.0004", nullptr, "Faltan datos para completar la operación"},
      {"the database refuses it", "3",
       "CREATE TRIGGER tr_falla_cambio BEFORE UPDATE ON tmp_detalle_inv FOR EACH ROW SIGNAL "
       "SQLSTATE '45000' SET MESSAGE_TEXT = 'linea bloqueada'",
       "linea bloqueada"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const auto antes = previa(*f);
    const auto filas = lineas(*f);
    const auto trabajoAntes = trabajo(*f);
    const auto totalesAntes = totales(*f);
    if (c.disparador) root().execute(c.disparador);
    cambiar(1, c.cantidad, &c == &casos.front());
    if (c.disparador) root().execute("DROP TRIGGER tr_falla_cambio");
    EXPECT_NE(ultimo().find(c.mensaje), std::string::npos) << ultimo();
    EXPECT_EQ(previa(*f), antes);
    EXPECT_EQ(lineas(*f), filas);
    EXPECT_EQ(trabajo(*f), trabajoAntes);
    EXPECT_EQ(totales(*f), totalesAntes);
    EXPECT_TRUE(f->button("CMDMOD").enabled());
  }
  cambiar(1, "2", false);
  EXPECT_EQ(f->text("TxtTOTAL").value().toString(2), "688000.00");

  // Edited in the grid: the share follows the new quantity.
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", 1, 5, "3"));
  EXPECT_EQ(previa(*f)[0], "41450501 ST 0.00 0.00 0.00 750000.00");
  EXPECT_EQ(f->text("TxtTOTAL").value().toString(2), "807000.00");

  // The invoice discount: every line's discount in the preview.
  h.standIn("", "FrmDescuentoFac");
  h.script("FrmDescuentoFac", [](Form&) { lkDescuentoFactura().porcentaje = 1000u; });
  teskal::testing::elegirDelMenuEmergente(h, *f, "TxtTOTAL", "MnuDesFac");
  EXPECT_EQ(previa(*f)[1], "41750501 DS 0.00 0.00 0.00 75000.00");
  EXPECT_EQ(previa(*f)[4], "240801 IV 270000.00 0.00 19.00 51300.00");
}

// The invoice's discounts under the travel form: a line's above the
// product's ceiling kept only when authorised; the invoice discount refused
// by the database at its third line leaves work rows, grid and preview as
// they were, and when it goes through the preview takes every discount.
TEST_F(FacturaViajesPreviaTest, DiscountsAreTheInvoicesAndThePreviewFollowsThem) {
  root().execute("UPDATE mae_productos SET art_tope_desc = 5 WHERE art_codigo = 'HTL'");
  mandantes({{kAerolinea, "AEROLINEA DEL CARIBE"}});
  auto f = abrir();
  // A line's discount as a person gives it on this form: the invoice
  // discount, 10 %, over the hotel's ceiling of 5 %: one question a run, a
  // refusal leaves the line without discount, a grant gives it to each line.
  h.standIn("", "FrmDescuentoFac");
  h.script("FrmDescuentoFac", [](Form&) { lkDescuentoFactura().porcentaje = 1000u; });
  for (const char* respuesta : {"N", "S"}) {
    SCOPED_TRACE(respuesta);
    agregar(*f, "HTL", "", "1");
    const int antes = h.count("FrmAutoriza");
    h.script("FrmAutoriza", [respuesta](Form&) { datosAutorizaAdmin().respuesta = respuesta; });
    teskal::testing::elegirDelMenuEmergente(h, *f, "TxtTOTAL", "MnuDesFac");
    EXPECT_EQ(h.count("FrmAutoriza"), antes + 1);
    EXPECT_EQ(f->grid("TABMOV").value(1, 14).toString(2),
              std::string(respuesta) == "S" ? "11900.00" : "0.00");
  }
  agregar(*f, "TKT", "", "1", 0);
  agregar(*f, "ICO", "", "1");
  ASSERT_EQ(f->grid("TABMOV").rows(), 5) << ultimo();
  // The authorised discounts without their VAT: 11,900 / 1.19 twice.
  EXPECT_EQ(previa(*f)[1], "41750501 DS 0.00 0.00 0.00 20000.00");

  const auto antes = previa(*f);
  const auto filas = lineas(*f);
  const auto trabajoAntes = trabajo(*f);
  const auto totalesAntes = totales(*f);
  root().execute(
      "CREATE TRIGGER tr_falla_descuento BEFORE UPDATE ON tmp_detalle_inv FOR EACH ROW "
      "IF NEW.tmp_cod = 'TKT' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'linea bloqueada'; "
      "END IF");
  h.standIn("", "FrmDescuentoFac");
  h.script("FrmDescuentoFac", [](Form&) { lkDescuentoFactura().porcentaje = 500u; });
  h.script("FrmAutoriza", [](Form&) { datosAutorizaAdmin().respuesta = "S"; });
  teskal::testing::elegirDelMenuEmergente(h, *f, "TxtTOTAL", "MnuDesFac");
  root().execute("DROP TRIGGER tr_falla_descuento");
  EXPECT_NE(ultimo().find("linea bloqueada"), std::string::npos) << ultimo();
  EXPECT_EQ(trabajo(*f), trabajoAntes);
  EXPECT_EQ(lineas(*f), filas);
  EXPECT_EQ(previa(*f), antes);
  EXPECT_EQ(totales(*f), totalesAntes);

  // Through: 5 % of every line.
  h.script("FrmDescuentoFac", [](Form&) { lkDescuentoFactura().porcentaje = 500u; });
  teskal::testing::elegirDelMenuEmergente(h, *f, "TxtTOTAL", "MnuDesFac");
  // 5 % of 119,000 twice (5,000 each without VAT), of 450,000 and of 50,000.
  EXPECT_EQ(previa(*f)[1], "41750501 DS 0.00 0.00 0.00 35000.00") << ultimo();
  EXPECT_EQ(f->text("TXTTOTDESC").value().toString(2), "35000.00");

  // The conditional discount is the dialog's value; a percentage alone is
  // not taken.
  h.script("FrmDescuentoFac", [](Form&) {
    lkDescuentoFactura().porcentaje = 1000u;
    lkDescuentoFactura().valor = 0u;
  });
  teskal::testing::elegirDelMenuEmergente(h, *f, "TxtTOTAL", "MnuDesCond");
  EXPECT_EQ(f->text("TXTTOTDESC1").value().toString(2), "0.00");
  // The value goes into the box without its sign.
  h.script("FrmDescuentoFac", [](Form&) { lkDescuentoFactura().valor = Decimal(-2500); });
  teskal::testing::elegirDelMenuEmergente(h, *f, "TxtTOTAL", "MnuDesCond");
  EXPECT_EQ(f->text("TXTTOTDESC1").value().toString(2), "2500.00");
  h.script("FrmDescuentoFac", [](Form&) { lkDescuentoFactura().valor = Decimal(2500); });
  teskal::testing::elegirDelMenuEmergente(h, *f, "TxtTOTAL", "MnuDesCond");
  EXPECT_EQ(f->text("TXTTOTDESC1").value().toString(2), "2500.00");

  // Only the dialog writes its record: another invoice's totals, with no
  // conditional discount of their own, leave it, so the dialog opens again
  // on the 2,500 given last.
  auto otra = abrir();
  agregar(*otra, "HTL", "", "1");
  ASSERT_EQ(otra->grid("TABMOV").rows(), 2) << ultimo();
  EXPECT_EQ(otra->text("TXTTOTDESC1").value().toString(2), "0.00");
  Decimal visto;
  h.script("FrmDescuentoFac", [&visto](Form&) { visto = lkDescuentoFactura().valor.value(); });
  teskal::testing::elegirDelMenuEmergente(h, *otra, "TxtTOTAL", "MnuDesCond");
  EXPECT_EQ(visto, Decimal(2500));
}

// The payment grid's checks and the keep-alive are the invoice's.
TEST_F(FacturaViajesPreviaTest, PaymentChecksAndTheKeepAliveAreTheInvoices) {
  auto f = abrir();
  auto& pago = f->grid("VSFPago");
  ASSERT_EQ(pago.rows(), 2);
  EXPECT_FALSE(hl::editCell(*f, "VSFPago", 1, 1, testing::cuentaDePago(*f, "  ")));
  EXPECT_EQ(ultimo(), "Debe seleccionar una Cuenta");
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Entrada");
  hl::tick(*f, "KeepAlive");
  const std::size_t antes = h.messages.size();
  teskal::testing::KeepAliveQueFalla keepAlive{root()};
  keepAlive.fallar("SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'servidor no disponible'");
  hl::tick(*f, "KeepAlive");  // told, and the capture ends
  ASSERT_EQ(h.messages.size(), antes + 1);
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  EXPECT_NE(h.messages.back().text.find("-  Error Id. servidor no disponible"), std::string::npos);
  EXPECT_FALSE(f->isOpen());
}

// A connection the server drops under a tick is told as the server's failure
// and ends the travel invoice.
TEST_F(FacturaViajesPreviaTest, ALostConnectionIsToldAndEndsTheInvoice) {
  const auto antes = teskal::testing::conexionesAbiertas(root());
  auto f = abrir();
  hl::tick(*f, "KeepAlive");
  const std::size_t n = h.messages.size();
  teskal::testing::terminarConexionesNuevas(root(), antes);
  hl::tick(*f, "KeepAlive");
  ASSERT_EQ(h.messages.size(), n + 1);
  EXPECT_EQ(h.messages.back().text.rfind(
                "Se generó error en el Método KeepAlive           -  Error Id. ", 0),
            0u)
      << h.messages.back().text;
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  EXPECT_FALSE(f->isOpen());
}

// A lot line changed takes the lots picked again with its new figures; a
// picker closed without accepting leaves its lots, work row and preview.
TEST_F(FacturaViajesPreviaTest, AChangedLotLineTakesItsNewLotsOrKeepsEverything) {
  auto f = abrir();
  auto picker = [this](std::string lote, std::string cantidad) {
    h.script("FRMSLOTES", [this, lote, cantidad](Form&) {
      root().execute("INSERT INTO tmp_sel_lot (tmp_sel, tmp_lote, tmp_cantidad) VALUES (?, ?, ?)",
                     {lkLote().seleccion.trimmed(), lote, cantidad});
      lkLote().aceptado = "S";
    });
  };
  auto lotes = [&] {
    data::Recordset rs(root(),
                       "SELECT tmp_lote, tmp_cantidad FROM tmp_detalle_lot WHERE tmp_id = ?",
                       {f->tmpId()});
    std::vector<std::string> v;
    for (; !rs.eof(); rs.moveNext()) v.push_back(rs[0].str() + " " + rs[1].decimal().toString(1));
    return v;
  };
  auto cambiar = [&](const char* cantidad) {
    f->label("LblRow").setCaption("1");
    f->MOSTRAR_CAMPOS_ROW();
    hl::type(*f, "TxtCantidad", cantidad);
    hl::focus(*f, "CMDMOD");  // reaching it changes the line
  };
  auto tiene = [](const std::vector<std::string>& v, const std::string& fila) {
    return std::find(v.begin(), v.end(), fila) != v.end();
  };
  // The lot line as a person brings one: legalised with its lot.
  legalizar(*f, "PLOT", 1, "3", "20", "A-1");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  EXPECT_EQ(lotes(), (std::vector<std::string>{"A-1 3.0"}));
  // 3 at 20.00, their cost 3 x 2.00.
  EXPECT_TRUE(tiene(previa(*f), "41450501 ST 0.00 0.00 0.00 60.00"));
  EXPECT_TRUE(tiene(previa(*f), "14350101 IN 0.00 0.00 0.00 6.00"));

  // The lot prompt of a change makes its day the stock's cut-off; the
  // legalisation's brought line left the document's.
  EXPECT_EQ(f->st.corteSaldo, "");
  forms::fixToday({2025, 3, 25});
  picker("B-2", "4");
  cambiar("4");
  EXPECT_EQ(lotes(), (std::vector<std::string>{"B-2 4.0"})) << ultimo();
  EXPECT_EQ(f->st.corteSaldo, "20250325");
  EXPECT_TRUE(tiene(previa(*f), "41450501 ST 0.00 0.00 0.00 80.00"));
  EXPECT_TRUE(tiene(previa(*f), "14350101 IN 0.00 0.00 0.00 8.00"));

  const auto antes = previa(*f);
  const auto trabajoAntes = trabajo(*f);
  h.script("FRMSLOTES", [](Form&) {});
  cambiar("5");
  EXPECT_EQ(ultimo(), "No se ingresaron Lotes de Producción. Repita el proceso.");
  EXPECT_EQ(lotes(), (std::vector<std::string>{"B-2 4.0"}));
  EXPECT_EQ(trabajo(*f), trabajoAntes);
  EXPECT_EQ(previa(*f), antes);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM tmp_sel_lot"), 0);
}

// The work orders' dialog leaves the loading state on until the form closes;
// a lot line changed afterwards still has its lots picked again, or keeps
// them when the picker is left.
TEST_F(FacturaViajesPreviaTest, AfterTheWorkOrdersAChangedLotLineIsPickedAgain) {
  linkageEmpresa().tipo = "zelquor";
  auto f = abrir();
  legalizar(*f, "PLOT", 1, "3", "20", "A-1");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  h.standIn("", "FRMLEGALIZAZELQUOR");
  hl::click(*f, "CMDZELQUOR");
  ASSERT_EQ(h.count("FRMLEGALIZAZELQUOR"), 1);
  auto lotes = [&] {
    data::Recordset rs(root(), "SELECT tmp_lote FROM tmp_detalle_lot WHERE tmp_id = ?",
                       {f->tmpId()});
    std::vector<std::string> v;
    for (; !rs.eof(); rs.moveNext()) v.push_back(rs[0].str());
    return v;
  };
  auto cambiar = [&](const char* cantidad) {
    f->label("LblRow").setCaption("1");
    f->MOSTRAR_CAMPOS_ROW();
    hl::type(*f, "TxtCantidad", cantidad);
    hl::focus(*f, "CMDMOD");  // reaching it changes the line
  };
  const int llamadas = h.count("FRMSLOTES");
  h.script("FRMSLOTES", [](Form&) {});
  cambiar("5");
  EXPECT_EQ(h.count("FRMSLOTES"), llamadas + 1);
  EXPECT_EQ(ultimo(), "No se ingresaron Lotes de Producción. Repita el proceso.");
  EXPECT_EQ(lotes(), (std::vector<std::string>{"A-1"}));
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM tmp_detalle_inv WHERE tmp_id = ? AND tmp_cantidad = 3",
                   {f->tmpId()}),
            1);

  h.script("FRMSLOTES", [this](Form&) {
    root().execute("INSERT INTO tmp_sel_lot (tmp_sel, tmp_lote, tmp_cantidad) VALUES (?, 'B-2', 4)",
                   {lkLote().seleccion.trimmed()});
    lkLote().aceptado = "S";
  });
  cambiar("4");
  EXPECT_EQ(h.count("FRMSLOTES"), llamadas + 2);
  EXPECT_EQ(lotes(), (std::vector<std::string>{"B-2"})) << ultimo();
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM tmp_detalle_inv WHERE tmp_id = ? AND tmp_cantidad = 4",
                   {f->tmpId()}),
            1);
}

}  // namespace
}  // namespace teskal::sales
