// The travel delivery note headless against the real database: its opening
// and keep-alive, the line figures, a line edited in the grid, the
// principals and the customer's branches, the header's master fields, the
// discounts with their authorisation, the price list and the delivery data.
#include "sales/remision/frmremisionav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/records/capture_records.h"
#include "common/records/document_records.h"
#include "common/records/lookup_records.h"
#include "common/records/sales_dialog_records.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "sales/documento/documento_venta_records.h"
#include "tests/support/barra_menu.h"
#include "tests/support/conexiones_abiertas.h"
#include "tests/support/routines.h"
#include "tests/support/session_test.h"
#include "tests/support/titulos_visibles.h"

namespace teskal::sales {
namespace {

using namespace forms;
namespace hl = forms::headless;

class RemisionViajesTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    for (const char* t : {"mae_comprobantes", "mae_terceros", "mae_terceros_suc", "tervinculo",
                          "mae_sucursales", "mae_zonas", "mae_proyectos", "mae_productos",
                          "mae_productos_rp", "tmp_cabeza", "usu_permisos", "mae_polprec"})
      root().execute(std::string("DELETE FROM ") + t);
    linkageEmpresa().codigo = 1;
    linkageEmpresa().tipo = "zaraveva";
    linkageDefaultInv().clear();
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rem, com_controla, "
        "com_proy, com_fac_desc, com_fac_decimales) VALUES "
        "(1, 'RV', 'Remisión de viajes', 1, 0, 1, 1, 0), "
        "(1, 'RA', 'Remisión automática', 1, 1, 0, 0, 1), (1, 'FV', 'Factura', 0, 1, 0, 0, 0)");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_DIR, TER_TEL, TER_ZON, TER_VENDEDOR, "
        "ter_descontinuado) VALUES (800100200, 'Viajes Andinos', 'Calle 10 # 5-20', '6012345', "
        "'', 0, 0), (800100300, 'Sin sucursales', 'Carrera 7', '6019999', '', 0, 0), "
        "(71000, 'Vendedora Ruiz', '', '', '', 0, 0)");
    root().execute(
        "INSERT INTO mae_terceros_suc (ter_nit, tsuc_nom) VALUES (800100200, 'Sede Norte'), "
        "(800100200, 'Aeropuerto'), (800100200, 'Centro')");
    root().execute(
        "INSERT INTO mae_sucursales (empresa, cod, nombre, bodega, zona, centro, vendedor, lp, "
        "suc_fac) VALUES (1, 'S1', 'Principal', 3, 'Z1', 'C1', 71000, 2, 'F1'), "
        "(1, 'S2', 'Sin vendedor', 4, 'Z2', 'C2', 0, 0, '')");
    root().execute(
        "INSERT INTO mae_zonas (empresa, cod, nombre) VALUES (1, 'Z1', 'Zona norte'), "
        "(1, 'Z2', 'Zona sur')");
    root().execute("INSERT INTO mae_proyectos (empresa, cod, nombre) VALUES (1, 'P1', 'Feria')");
    // A ticket with ranges by passengers, a hotel night whose discount tops at 10 %.
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_pre_vta1, art_pre_vta3, "
        "art_tope_desc, art_tipoprod) VALUES (1, 'TKT', 'Tiquete aéreo', 1000, 0, 0, 'SE'), "
        "(1, 'HTL', 'Noche de hotel', 200000, 150000, 10, 'SE')");
    signIn(uniqueId("agente"), "A", "S2");
    linkageFrmmovven().modo = "N";
    linkageFrmmovven().fecha = 20250318u;
    for (const char* n : {"FrmAutoriza", "frmlistaprecios", "FRMENTREGA", "FRMLEGALIZAZELQUOR"})
      h.standIn("", n);
  }

  void mandantes(const std::vector<std::pair<long long, std::string>>& lista) {
    for (const auto& [nit, nombre] : lista) {
      root().execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (?, ?)", {nit, nombre});
      root().execute("INSERT INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (?, 25)", {nit});
    }
  }

  std::shared_ptr<FRMREMISIONAV> abrir() {
    auto f = h.open<FRMREMISIONAV>();
    elegir(*f, "RV");
    return f;
  }
  // The voucher type of that code.
  static void elegir(FRMREMISIONAV& f, const char* tipo) {
    const ComboBox& c = f.combo("CboCom");
    for (int i = 0; i < c.listCount(); ++i)
      if (c.list(i).rfind(tipo, 0) == 0) hl::chooseIndex(f, "CboCom", i);
  }
  static void cliente(FRMREMISIONAV& f, const char* nit) {
    hl::focus(f, "TxtIDCliente");
    hl::type(f, "TxtIDCliente", nit);
    hl::press(f, vk::kReturn);
  }
  // The line's boxes as typed (the price in the box the type shows, Enter
  // copying it to the other; the discount where the type takes one), then
  // Enter in the quantity. The cost is the stock's, which the form reads
  // into a box it keeps hidden.
  static void linea(FRMREMISIONAV& f, const char* cantidad, const char* precio,
                    const char* costo = "0", const char* porcentaje = "0") {
    hl::setup::text(f.text("TxtCosUni"), costo);
    hl::type(f, f.text("TxtValUni4").visible() ? "TxtValUni4" : "TxtValUni", precio);
    hl::press(f, vk::kReturn);
    if (std::string(porcentaje) != "0") {
      mostrarDescuento(f);
      hl::type(f, "TxtPorDesc", porcentaje);
    }
    hl::type(f, "TxtCantidad", cantidad);
    hl::press(f, vk::kReturn);
  }
  // The discount boxes shown: the note keeps them hidden, and their
  // procedures run only while a box is shown.
  static void mostrarDescuento(FRMREMISIONAV& f) {
    for (const char* n : {"TxtPorDesc", "TxtValDesc"}) hl::setup::visible(f.text(n), true);
  }
  // An authorisation dialog that answers `r`.
  void autoriza(const char* r) {
    h.script("FrmAutoriza", [r](Form&) { datosAutorizaAdmin().respuesta = r; });
  }
  std::string ultimo() const { return h.messages.empty() ? "" : h.messages.back().text; }
};

TEST_F(RemisionViajesTest, OpensWithItsConnectionKeptAliveAndTheUsersBranch) {
  auto f = abrir();
  EXPECT_EQ(f->caption(), "Remisión a Cliente");
  EXPECT_EQ(f->timer("KeepAlive").interval(), 2000);
  // The hidden control that starts the report program.
  EXPECT_EQ(f->get<forms::DataExchange>("CmDDE1").format(), "CF_TEXT");
  EXPECT_FALSE(f->control("CmDDE1").visible());
  EXPECT_TRUE(f->timer("KeepAlive").enabled());
  EXPECT_EQ(f->text("txtSuc").text(), "S2");  // the user's own branch, none by default
  // The seller's box takes its text as typed: no picture, left aligned.
  EXPECT_EQ(f->text("txtVen").picture(), "");
  EXPECT_EQ(f->text("txtVen").alignment(), Align::Left);
  // Code and name, then the type's settings at their positions (70: the
  // numbering; 76: discounts; 100-103: the tax flags).
  ASSERT_EQ(f->combo("CboCom").listCount(), 2);
  for (const auto& [i, entrada] :
       {std::pair{0, "RA    | Remisión automática"}, {1, "RV    | Remisión de viajes"}})
    EXPECT_EQ(f->combo("CboCom").list(i).rfind(entrada, 0), 0u) << f->combo("CboCom").list(i);
  EXPECT_EQ(f->combo("CboCom").list(0).size(), 249u);
  // The line's picture buttons are square, 42 to 54 pixels.
  for (const char* n : {"CMDADD", "CMDMOD", "CMDRET"}) {
    const Rect& r = f->control(n).rect();
    EXPECT_EQ(r.width, r.height) << n;
    EXPECT_TRUE(r.width >= 42 && r.width <= 54) << n;
  }
  EXPECT_EQ(f->grid("TABMOV").cols(), 30);
  EXPECT_EQ(f->grid("TABMOV").textMatrix(0, 26), "Mandante");
  // The entry row's boxes stand without labels; the numbering mark is out
  // of sight.
  for (const char* n : {"LBL-COD", "LBL-CANT", "LBL-VALUNI", "LBL-VALUNI4", "LBL-CODIVA",
                        "LBL-PORIVA", "LBL-PORDESC", "LBL-VALDESC", "LBL-VALOR", "LBL-CONC",
                        "LBL-BOD", "LBL-COSUNI", "LBL-CODICO", "LBL-PORICO", "LBL-MANDANTE"})
    EXPECT_FALSE(f->has(n)) << n;
  EXPECT_FALSE(f->check("ChkNumAuto").visible());
  EXPECT_EQ(f->text("TXTDIA").value().toInt64(), 18);
  EXPECT_EQ(lkEntregarA().fecha.str(), "2025/03/18");
  EXPECT_EQ(lkEntregarA().hora.str(), "08:00");
  // The work file the work-order dialogs exchange lines in, made empty.
  const std::string archivo = common::recortar(lkLegaliza().datos.sub(85, 256));
  EXPECT_FALSE(archivo.empty());
  EXPECT_TRUE(std::filesystem::exists(archivo)) << archivo;
  EXPECT_EQ(common::recortar(lkLegalizaGrurem().datos.sub(36432, 256)), archivo);
  // The first type numbers by hand and takes discounts; the second numbers
  // itself and prices in four decimals.
  EXPECT_TRUE(f->text("TxtNum").enabled());
  EXPECT_TRUE(f->text("TxtPorDesc").enabled());
  // The note takes no discount of its own: its boxes are hidden.
  for (const char* n : {"TxtPorDesc", "TxtValDesc"}) EXPECT_FALSE(f->control(n).visible()) << n;
  elegir(*f, "RA");
  EXPECT_EQ(f->tipo().codigo, "RA");
  EXPECT_FALSE(f->text("TxtNum").enabled());
  EXPECT_FALSE(f->text("TxtPorDesc").enabled());
  EXPECT_TRUE(f->text("TxtValUni4").visible());
  EXPECT_EQ(f->grid("TABMOV").colFormat(7), "#,###.0000");
  // Unlisted events run nothing; the copy items do nothing.
  for (const char* m : {"MnuCV", "MnuCZ"}) hl::menu(*f, m);
  EXPECT_TRUE(h.messages.empty());
}

// The copy items act by the current field: the header's customer into the
// product's stock digit box, the previous line's blank (the form keeps none)
// into the box of the field's kind; other fields copy nothing.
TEST_F(RemisionViajesTest, TheCopyItemsActByTheCurrentField) {
  auto f = abrir();
  cliente(*f, "800100200");
  hl::focus(*f, "TxtIDCliente");
  hl::menu(*f, "MnuCZ");
  EXPECT_EQ(f->text("TxtTipo").value(), Decimal(800100200));
  hl::menu(*f, "MnuCV");
  EXPECT_EQ(f->text("TxtTipo").value(), Decimal(0));
  hl::focus(*f, "TxtProy");
  hl::type(*f, "TxtProy", "P1");
  hl::menu(*f, "MnuCV");
  EXPECT_EQ(f->text("TxtProy").text(), "");
  hl::type(*f, "TxtProy", "P1");
  hl::focus(*f, "TxtCod");
  hl::type(*f, "TxtCod", "HTL");
  for (const char* m : {"MnuCV", "MnuCZ"}) hl::menu(*f, m);
  EXPECT_EQ(f->text("TxtCod").text(), "HTL");
}

// Confirming the quantity of a product sold by weight asks its final weight
// every time; another product asks nothing; a blank quantity is one.
TEST_F(RemisionViajesTest, AProductSoldByWeightAsksItsWeightAtEachQuantity) {
  h.standIn("", "FrmPidePeso");
  auto f = abrir();
  cliente(*f, "800100200");
  const auto cantidad = [&](const char* texto) {
    hl::type(*f, "TxtCantidad", texto);
    hl::press(*f, vk::kReturn);
  };
  hl::focus(*f, "TxtCod");
  hl::type(*f, "TxtCod", "HTL");
  hl::press(*f, vk::kReturn);
  cantidad("");
  EXPECT_EQ(f->text("TxtCantidad").value(), Decimal(1));
  EXPECT_EQ(h.count("FrmPidePeso"), 0);
  root().execute("UPDATE mae_productos SET art_fab_peso = 1 WHERE art_codigo = 'TKT'");
  hl::focus(*f, "TxtCod");
  hl::type(*f, "TxtCod", "TKT");
  hl::press(*f, vk::kReturn);
  for (int i = 0; i < 2; ++i)
    h.script("FrmPidePeso", [](Form&) { lkPesoProducto().peso = *Decimal::parse("2.5"); });
  cantidad("2");
  cantidad("2");
  EXPECT_EQ(h.count("FrmPidePeso"), 2);
  EXPECT_EQ(lkPesoProducto().peso.value(), *Decimal::parse("2.5"));
}

// Each tick calls sp_keepalive on the form's own connection; a dropped one is
// told as the server's failure and ends the note.
TEST_F(RemisionViajesTest, KeepAliveTicksAndADroppedConnectionIsToldAndEndsTheNote) {
  auto f = abrir();
  hl::focus(*f, "TxtConcepto");
  hl::type(*f, "TxtConcepto", "Paquete Cartagena");
  for (int i = 0; i < 3; ++i) hl::tick(*f, "KeepAlive");
  EXPECT_TRUE(h.messages.empty());
  data::Recordset id(root(),
                     "SELECT COUNT(*) AS n FROM information_schema.processlist WHERE user = ?",
                     {linkageUsuario().usuario.trimmed()});
  ASSERT_GT(id["n"].int64(), 0);
  data::Recordset rs(
      root(), "SELECT id FROM information_schema.processlist WHERE user = ? ORDER BY id DESC",
      {linkageUsuario().usuario.trimmed()});
  for (; !rs.eof(); rs.moveNext()) teskal::testing::terminarConexion(root(), rs["id"].int64());
  hl::tick(*f, "KeepAlive");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(
      h.messages[0].text.rfind("Se generó error en el Método KeepAlive           -  Error Id. ", 0),
      0u)
      << h.messages[0].text;
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_FALSE(f->isOpen());
  EXPECT_FALSE(f->timer("KeepAlive").enabled());
}

// The keep-alive ticks behind one of the form's messages and behind a form
// it called, as when it is idle.
TEST_F(RemisionViajesTest, TheKeepAliveTicksBehindTheFormsMessagesAndTheFormsItCalls) {
  root().execute("CREATE TABLE IF NOT EXISTS tics_keepalive (id INT AUTO_INCREMENT PRIMARY KEY)");
  root().execute("DELETE FROM tics_keepalive");
  auto f = abrir();
  teskal::testing::KeepAliveQueFalla keepAlive{root()};
  keepAlive.fallar("INSERT INTO tics_keepalive () VALUES ()");
  const auto tics = [&] {
    data::Recordset rs(root(), "SELECT COUNT(*) FROM tics_keepalive");
    return rs.field(std::size_t{0}).int64();
  };
  hl::tick(*f, "KeepAlive");
  EXPECT_EQ(tics(), 1);
  h.onMessage = [&](const hl::Message&) { hl::tick(*f, "KeepAlive"); };
  hl::click(*f, "CMD-SALVAR");  // no customer: told
  h.onMessage = nullptr;
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(tics(), 2);
  h.standIn("SEEKFORM", "SEEKFORM", [&] {
    auto form = std::make_unique<Form>("SEEKFORM");
    form->on(Event::Opened, [&, d = form.get()] {
      hl::tick(*f, "KeepAlive");
      d->close();
    });
    return form;
  });
  hl::focus(*f, "TxtIDCliente");
  hl::press(*f, vk::kF7);
  EXPECT_EQ(tics(), 3);
  EXPECT_TRUE(f->isOpen());
  root().execute("DROP TABLE tics_keepalive");
}

// A failure the server reports is told and closes the note; short code 1
// passes over; the answer's row is read for its `activa`, and a row without
// it is told under that name.
TEST_F(RemisionViajesTest, AKeepAliveFailureTheServerReportsClosesTheNote) {
  teskal::testing::KeepAliveQueFalla keepAlive{root()};
  struct Caso {
    const char* cuerpo;
    const char* mensaje;  // its beginning; none: nothing told, the note stays
  };
  const Caso kCasos[] = {
      {"SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'pasa'", nullptr},
      {"SELECT 'S' AS activa", nullptr},
      {"SELECT 'S' AS otra", "Se generó error en el Método activa              -  Error Id. "},
      {"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'servidor no disponible'",
       "Se generó error en el Método KeepAlive           -  Error Id. servidor no disponible"},
  };
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.cuerpo);
    h.messages.clear();
    auto f = abrir();
    keepAlive.fallar(c.cuerpo);
    hl::tick(*f, "KeepAlive");
    if (!c.mensaje) {
      EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
      EXPECT_TRUE(f->isOpen());
      hl::closeBox(*f);
      continue;
    }
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text.rfind(c.mensaje, 0), 0u) << h.messages[0].text;
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    EXPECT_FALSE(f->isOpen());
  }
}

// A connection lost that cannot be opened again is told as the server's
// failure and closes the note.
TEST_F(RemisionViajesTest, ALostServerIsToldAndClosesTheNote) {
  const auto antes = teskal::testing::conexionesAbiertas(root());
  auto f = abrir();
  const std::string texto = conexionAdo().texto.trimmed();
  conexionAdo().texto = "DRIVER={MariaDB};SERVER=127.0.0.1;PORT=1;DATABASE=x;UID=x;PWD=x;";
  for (long long id : teskal::testing::conexionesAbiertas(root()))
    if (std::find(antes.begin(), antes.end(), id) == antes.end())
      teskal::testing::terminarConexion(root(), id);
  h.messages.clear();
  hl::tick(*f, "KeepAlive");
  conexionAdo().texto = texto;
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(
      h.messages[0].text.rfind("Se generó error en el Método KeepAlive           -  Error Id. ", 0),
      0u)
      << h.messages[0].text;
  EXPECT_FALSE(f->isOpen());
}

TEST_F(RemisionViajesTest, LineFigures) {
  root().execute(
      "INSERT INTO mae_productos_rp (empresa, rp_codigo, rp_row, rp_ini, rp_fin, rp_pv) VALUES "
      "(1, 'TKT', 1, 1, 4, 900), (1, 'TKT', 2, 5, 99, 800)");
  struct Caso {
    const char* codigo;
    const char* cantidad;
    const char* precio;
    const char* costo;
    const char* porcentaje;
    int fabPeso;
    long long pesoRef;  // 4 decimals
    const char* peso;
    const char* valor;
    const char* costoTotal;
    const char* descuento;
    int rango;
  } casos[] = {
      {"", "3", "1234.5678", "0", "0", 0, 0, "1", "3703.70", "0.00", "0.00", 0},
      {"", "0", "10", "0", "0", 0, 0, "1", "10.00", "0.00", "0.00", 0},
      {"", "2.0005", "10", "0", "0", 0, 0, "1", "20.00", "0.00", "0.00", 0},
      {"", "25", "100000", "0", "0", 1, 500000, "25", "1250000.00", "0.00", "0.00", 0},
      {"", "1", "100000", "0", "0", 1, 0, "25", "100000.00", "0.00", "0.00", 0},
      {"", "3", "0", "1000.55", "0", 0, 0, "1", "0.00", "3002.00", "0.00", 0},
      {"", "1", "0", "3001.49", "0", 0, 0, "1", "0.00", "3001.00", "0.00", 0},
      {"", "3", "1234.5678", "0", "12.5", 0, 0, "1", "3703.70", "0.00", "462.96", 0},
      {"", "1", "0", "0", "12.5", 0, 0, "1", "0.00", "0.00", "0.00", 0},
      {"TKT", "2", "1000", "0", "10", 0, 0, "1", "1800.00", "0.00", "180.00", 1},
      {"TKT", "5", "1000", "0", "10", 0, 0, "1", "4000.00", "0.00", "0.00", 2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.codigo) + " " + c.cantidad + " x " + c.precio);
    auto f = abrir();
    f->producto().art_fab_peso = static_cast<unsigned>(c.fabPeso);
    f->producto().art_peso = static_cast<unsigned long long>(c.pesoRef);
    lkPesoProducto().peso = *Decimal::parse(c.peso);
    // A product checked: the range is looked up.
    if (*c.codigo) {
      hl::focus(*f, "TxtCod");
      hl::type(*f, "TxtCod", c.codigo);
      hl::press(*f, vk::kReturn);
      EXPECT_EQ(f->label("LblNomArt").caption(), "Tiquete aéreo");
    }
    linea(*f, c.cantidad, c.precio, c.costo, c.porcentaje);
    EXPECT_EQ(f->lineaActual().valorBruto.toString(2), c.valor);
    EXPECT_EQ(f->lineaActual().costoTotal.toString(2), c.costoTotal);
    EXPECT_EQ(f->lineaActual().descuento.toString(2), c.descuento);
    EXPECT_EQ(f->idRango(), c.rango);
    EXPECT_EQ(f->text("TxtPorDesc").readOnly(), c.rango > 1);
    if (std::string(c.cantidad) == "0") {
      EXPECT_EQ(f->text("TxtCantidad").value().toInt64(), 1);
    }
    hl::closeBox(*f);
  }
}

TEST_F(RemisionViajesTest, PrincipalsAreReadRowByRowIntoBothLists) {
  {
    auto f = abrir();
    EXPECT_EQ(f->combo("cbomandante").listCount(), 0);
    EXPECT_EQ(f->grid("TABMOV").colComboList(26), "");
    hl::closeBox(*f);
  }
  mandantes({{900111222, "Aerolínea del Sur"}});
  {
    auto f = abrir();
    ASSERT_EQ(f->combo("cbomandante").listCount(), 1);
    // The name in 100 characters, then the identification in 18 digits.
    EXPECT_EQ(f->combo("cbomandante").list(0),
              FRMREMISIONAV::itemMandante("Aerolínea del Sur", 900111222));
    EXPECT_EQ(common::posiciones(f->combo("cbomandante").list(0), 101, 18), "000000000900111222");
    EXPECT_EQ(f->grid("TABMOV").colComboList(26), "#900111222;Aerolínea del Sur");
    hl::closeBox(*f);
  }
  // Eighty principals of names of 100 characters: more than 8,192 characters, whole.
  std::vector<std::pair<long long, std::string>> muchos;
  for (int i = 0; i < 80; ++i)
    muchos.push_back({910000000 + i, "Operador " + std::to_string(100 + i) + std::string(88, 'x')});
  mandantes(muchos);
  auto f = abrir();
  EXPECT_EQ(f->combo("cbomandante").listCount(), 81);
  const std::string lista = f->grid("TABMOV").colComboList(26);
  EXPECT_GT(lista.size(), 8192u);
  EXPECT_EQ(f->grid("TABMOV").colListItems(26).size(), 81u);
  EXPECT_EQ(lista.substr(lista.size() - 20), std::string(20, 'x'));
  // Not a travel agency: no principal is loaded.
  hl::closeBox(*f);
  linkageEmpresa().tipo = "ZARAVEVA";
  auto g = abrir();
  EXPECT_EQ(g->combo("cbomandante").listCount(), 0);
}

TEST_F(RemisionViajesTest, EachAcceptedCustomerReplacesItsBranches) {
  auto f = abrir();
  cliente(*f, "800100200");
  ASSERT_EQ(f->combo("CboSucCli").listCount(), 3);
  EXPECT_TRUE(f->combo("CboSucCli").visible());
  EXPECT_TRUE(f->label("lblSucCli").visible());
  // The name in 100 characters, then the branch's code in 11 digits.
  EXPECT_EQ(common::recortar(f->combo("CboSucCli").list(0).substr(0, 100)), "Aeropuerto");
  EXPECT_EQ(common::recortar(f->combo("CboSucCli").list(2).substr(0, 100)), "Sede Norte");
  EXPECT_EQ(f->combo("CboSucCli").list(0).size(), 111u);
  EXPECT_EQ(f->combo("CboSucCli").listIndex(), -1);
  EXPECT_EQ(f->label("LblDIRTEXT").caption(), "Calle 10 # 5-20");
  // A rejected customer leaves the list as it was.
  h.answers.push_back(mb::kNo);
  cliente(*f, "123");
  EXPECT_EQ(f->combo("CboSucCli").listCount(), 3);
  h.messages.clear();
  cliente(*f, "800100300");
  EXPECT_EQ(f->combo("CboSucCli").listCount(), 0);
  EXPECT_FALSE(f->combo("CboSucCli").visible());
  EXPECT_FALSE(f->label("lblSucCli").visible());
}

TEST_F(RemisionViajesTest, HeaderCodesTakeTheUsersDefaultsAndAreChecked) {
  linkageDefaultInv().sucursal = "S1";
  linkageDefaultInv().otro = "Z2";
  linkageDefaultInv().nit = 71000u;
  auto f = abrir();
  EXPECT_EQ(f->text("txtSuc").text(), "S1");
  // The branch's default replaces a typed one on entry; zone and seller fill only blanks.
  // Another branch in the box, as the form leaves the user's own there.
  hl::setup::text(f->text("txtSuc"), "S2");
  hl::focus(*f, "txtSuc");
  EXPECT_EQ(f->text("txtSuc").text(), "S1");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(f->label("LblNomSuc").caption(), "Principal");
  EXPECT_EQ(f->centro(), "C1");
  EXPECT_EQ(f->bodega(), 3);
  EXPECT_EQ(f->text("txtVen").value().toInt64(), 71000);
  EXPECT_EQ(f->text("Txtzon").text(), "Z1");
  EXPECT_EQ(f->label("LblLpNum").caption(), "2");
  EXPECT_TRUE(h.messages.empty());

  struct Caso {
    const char* caja;
    const char* valor;
    const char* etiqueta;
    const char* nombre;  // accepted: the name shown; refused: the message
    bool acepta;
    const char* valido;  // put back after a refusal
  } casos[] = {
      {"Txtzon", "Z2", "LblNomZon", "Zona sur", true, ""},
      {"Txtzon", "ZX", "LblNomZon", "** No Existe la Zona **", false, "Z2"},
      {"txtVen", "71000", "LblNomVen", "Vendedora Ruiz", true, ""},
      {"txtVen", "5", "LblNomVen", "** No Existe el Tercero **", false, "71000"},
      {"txtSuc", "S9", "LblNomSuc", "** No Existe la Sucursal **", false, "S1"},
      {"TxtProy", "P1", "LblNomProy", "Feria", true, ""},
      {"TxtProy", "P9", "LblNomProy", "** No Existe el Proyecto **", false, "P1"},
  };
  linkageDefaultInv().sucursal = "";
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.caja) + " " + c.valor);
    h.messages.clear();
    hl::focus(*f, c.caja);
    hl::type(*f, c.caja, c.valor);
    if (c.acepta) {
      hl::focus(*f, "TxtConcepto");
      EXPECT_TRUE(h.messages.empty());
      EXPECT_EQ(f->label(c.etiqueta).caption(), c.nombre);
    } else {
      EXPECT_THROW(hl::focus(*f, "TxtConcepto"), std::logic_error);
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text, c.nombre);
      EXPECT_EQ(h.messages[0].title, "Teskal - Valida Campo Registro");
      EXPECT_EQ(h.messages[0].style, 16);
      ASSERT_TRUE(f->focused());
      EXPECT_EQ(f->focused()->name(), c.caja);
      EXPECT_EQ(f->label(c.etiqueta).caption().empty(), false);
      hl::type(*f, c.caja, c.valido);
    }
  }
  // A seller and zone typed stay when the branch is checked again.
  hl::type(*f, "txtVen", "5");
  hl::type(*f, "Txtzon", "Z2");
  hl::focus(*f, "txtSuc");
  hl::type(*f, "txtSuc", "S1");
  hl::press(*f, vk::kReturn);
  h.messages.clear();  // the unknown seller was told on leaving its box
  EXPECT_EQ(f->text("txtVen").text(), "5");
  EXPECT_EQ(f->text("Txtzon").text(), "Z2");
  EXPECT_EQ(f->zona(), "Z1");
}

// F7 reads the program's one answer record as the search leaves it: a search
// closed without a pick gives the box and its name the last pick of any
// search, and the record's blank before any.
TEST_F(RemisionViajesTest, ASearchClosedWithoutAPickGivesTheBoxWhatTheAnswerRecordHolds) {
  std::vector<std::string> tipos;
  h.standIn("SEEKFORM", "SEEKFORM", [&] {
    auto form = std::make_unique<Form>("SEEKFORM");
    form->on(Event::Opened, [&] { tipos.push_back(seekformEntrada().tipo.trimmed()); });
    return form;
  });
  auto f = abrir();
  struct Caso {
    const char *caja, *valor, *etiqueta, *nombre, *tipo, *vacio;
  } casos[] = {
      {"TxtIDCliente", "800100200", "LblNomProvee", "Viajes Andinos", "TER", "0"},
      {"txtSuc", "S1", "LblNomSuc", "Principal", "SUC", ""},
      {"txtVen", "71000", "LblNomVen", "Vendedora Ruiz", "VEN", "0"},
      {"TxtProy", "P1", "LblNomProy", "Feria", "PROY", ""},
      {"Txtzon", "Z2", "LblNomZon", "Zona sur", "ZON", ""},
      {"TxtCod", "HTL", "LblNomArt", "Noche de hotel", "ART", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caja);
    hl::focus(*f, c.caja);
    hl::type(*f, c.caja, c.valor);
    hl::focus(*f, "TxtConcepto");
    ASSERT_EQ(f->label(c.etiqueta).caption(), c.nombre);
    hl::focus(*f, c.caja);
    auto& s = seekformSalida();
    s.clear();
    s.tipo = "CTA";  // the pick of another kind of search
    s.nit = 4242u;
    s.codigo = "X9";
    s.nombre = "Elegido antes";
    hl::press(*f, vk::kF7);
    ASSERT_FALSE(tipos.empty());
    EXPECT_EQ(tipos.back(), c.tipo);
    EXPECT_EQ(f->text(c.caja).text(), *c.vacio == '0' ? "4242" : "X9");
    EXPECT_EQ(f->label(c.etiqueta).caption(), "Elegido antes");
    s.clear();
    hl::press(*f, vk::kF7);
    EXPECT_EQ(f->text(c.caja).text(), c.vacio);
    EXPECT_EQ(f->label(c.etiqueta).caption(), "");
    hl::type(*f, c.caja, c.valor);  // typed again, for the box to be left
  }
  EXPECT_EQ(tipos.size(), 2 * std::size(casos));
  EXPECT_TRUE(h.messages.empty()) << ultimo();
}

// F7 writes the year of TXTANO into the document date and gives the search
// the year from there; a 29 February the new year lacks becomes the 28th,
// and the day box keeps what it shows.
TEST_F(RemisionViajesTest, TheSearchGivesTheDocumentDateTheYearTyped) {
  h.standIn("", "SEEKFORM");
  struct Caso {
    unsigned abierta;
    const char *ano, *fecha;
  } casos[] = {
      {20250318u, "2026", "20260318"},
      {20240229u, "2025", "20250228"},
      {20240229u, "2028", "20280229"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fecha);
    linkageFrmmovven().fecha = c.abierta;
    auto f = abrir();
    hl::setup::text(f->text("TXTANO"), c.ano);  // the box takes no typing
    hl::focus(*f, "TxtIDCliente");
    hl::press(*f, vk::kF7);
    EXPECT_EQ(seekformEntrada().ano.str(), c.ano);
    EXPECT_EQ(f->fecha(), c.fecha);
    EXPECT_EQ(f->text("TXTDIA").text(), std::to_string(c.abierta % 100));
    f->close();
  }
}

// The user with no branch of their own and none by default: the box is blank.
// Leaving the product box gives the shared text the box's code again, over
// whatever another form left there; a blank box is copied too and checks
// nothing.
TEST_F(RemisionViajesTest, LeavingTheProductBoxGivesTheSharedTextItsCode) {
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
  EXPECT_EQ(f->label("LblNomArt").caption(), "Noche de hotel");
}

TEST_F(RemisionViajesTest, AUserWithoutBranchStartsBlank) {
  signIn(uniqueId("sinsuc"), "A");
  auto f = abrir();
  EXPECT_EQ(f->text("txtSuc").text(), "");
}

// The user's branch that cannot be read is told, stays empty, and the
// opening goes on: the default branch still checked for the voucher list,
// the types and the principals loaded.
TEST_F(RemisionViajesTest, AFailedReadOfTheUsersBranchIsToldAndTheOpeningGoesOn) {
  mandantes({{900111222, "Aerolínea del Sur"}});
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rem, com_controla) VALUES "
      "(1, 'F1', 'Remisión de la sucursal', 1, 1)");
  root().execute("RENAME TABLE usuarios TO usuarios_fuera");
  struct Volver {
    data::Connection& c;
    ~Volver() { c.execute("RENAME TABLE usuarios_fuera TO usuarios"); }
  } volver{root()};
  struct Caso {
    const char *defecto, *sucursal, *tipo;
  };
  // S1 invoices with F1; with no branch the first type by name.
  for (const Caso& c : {Caso{"S1", "S1", "F1"}, Caso{"", "", "RA"}}) {
    SCOPED_TRACE(c.defecto);
    linkageDefaultInv().sucursal = c.defecto;
    h.messages.clear();
    auto f = h.open<FRMREMISIONAV>();
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    // The method's name in its 20 characters.
    EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método SACAR-SUCURSAL-USUAR-", 0), 0u)
        << h.messages[0].text;
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(f->text("txtSuc").text(), c.sucursal);
    EXPECT_EQ(f->combo("CboCom").listCount(), 3);
    EXPECT_EQ(f->tipo().codigo, c.tipo);
    EXPECT_EQ(f->combo("cbomandante").listCount(), 1);
    hl::closeBox(*f);
  }
}

// An empty customer box is id 0, looked up like any other: leaving it asks
// to create the third party and keeps the focus there; a third party 0 that
// exists is simply found.
TEST_F(RemisionViajesTest, AnEmptyCustomerBoxIsLookedUpAsIdZero) {
  h.standIn("PARTYFORM", "PARTYFORM");
  auto f = abrir();
  h.messages.clear();
  h.answers.push_back(mb::kNo);
  cliente(*f, "");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "** No Existe el Tercero ** Desea crearlo ?");
  EXPECT_EQ(h.count("PARTYFORM"), 0);
  EXPECT_EQ(f->focused(), &f->control("TxtIDCliente"));
  root().execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (0, 'Tercero cero')");
  h.messages.clear();
  cliente(*f, "");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(f->label("LblNomProvee").caption(), "Tercero cero");
}

// A line on the work table as the capture leaves it, shown in the grid's row 1.
// A missing customer is offered to be created in the third parties' form
// (then found when the box is left again), a disabled one is refused with
// its message; either way the id stays and the focus goes back. A found one
// fills only the header codes left blank and offers its price policies.
TEST_F(RemisionViajesTest, TheCustomerCheckCreatesRefusesAndOffersPolicies) {
  h.standIn("PARTYFORM", "PARTYFORM");
  root().execute(
      "INSERT INTO mae_polprec (pol_cod, pol_nombre, pol_fpago, pol_rec_ini, pol_rec_fin) VALUES "
      "('POL1', 'Crédito', 'CREDITO 30', 10, 3), ('POL1', 'Contado', 'CONTADO', 0, 0), "
      "('POL2', 'Otra', 'OTRA', 5, 5)");
  root().execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_SUC, TER_ZON, TER_VENDEDOR, "
      "TER_LPRECIO, ter_usa_pol, ter_cod_pol, ter_descontinuado) VALUES "
      "(800100400, 'Con políticas', 'S1', 'Z1', 71000, 4, 1, 'POL1', 0), "
      "(800100500, 'Políticas sin filas', '', '', 0, 0, 1, 'NADA', 0), "
      "(800100600, 'Inhabilitado', '', '', 0, 0, 0, '', 1)");
  auto f = abrir();
  // Missing, No: asked, nothing opened, the id kept and the focus back.
  h.answers.push_back(mb::kNo);
  cliente(*f, "555");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "** No Existe el Tercero ** Desea crearlo ?");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Campo Registro");
  EXPECT_EQ(h.count("PARTYFORM"), 0);
  EXPECT_EQ(f->text("TxtIDCliente").value().toInt64(), 555);
  EXPECT_EQ(f->focused(), &f->control("TxtIDCliente"));
  // Missing, Yes: the third parties' form in new mode creates it; leaving
  // the box again finds it.
  variablesAEnviar().assign("Nxxxx0001");
  h.script("PARTYFORM", [this](Form&) {
    EXPECT_EQ(variablesAEnviar().str().find_first_not_of(' '), std::string::npos);
    root().execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (555, 'Recién creado')");
  });
  h.answers.push_back(mb::kYes);
  hl::focus(*f, "TxtIDCliente");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(h.count("PARTYFORM"), 1);
  EXPECT_EQ(f->label("LblNomProvee").caption(), "");
  h.messages.clear();
  hl::focus(*f, "TxtIDCliente");
  hl::press(*f, vk::kReturn);
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(f->label("LblNomProvee").caption(), "Recién creado");
  // Disabled: its message in a question, either answer back to the box.
  h.answers.push_back(mb::kYes);
  cliente(*f, "800100600");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "** El tercero ha sido inhabilitado y está prohibido su uso **");
  EXPECT_EQ(h.count("PARTYFORM"), 1);
  // A refused customer leaves the labels as they were.
  EXPECT_EQ(f->label("LblNomProvee").caption(), "Recién creado");
  EXPECT_EQ(f->focused(), &f->control("TxtIDCliente"));
  // With policies: the four boxes shown, the policies in their order, none
  // chosen; typed codes kept, the price list always the customer's.
  // Leaving the refused customer asks again and keeps the focus in its box
  // (the seller box holds the 0 of the customer before: emptied, then the
  // zone typed, each leaving it once).
  EXPECT_EQ(f->text("txtVen").text(), "0");
  h.answers.push_back(mb::kNo);
  h.answers.push_back(mb::kNo);
  hl::type(*f, "txtVen", "");
  hl::type(*f, "Txtzon", "Z2");
  h.messages.clear();
  cliente(*f, "800100400");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(f->text("txtSuc").text(), "S2");
  EXPECT_EQ(f->text("Txtzon").text(), "Z2");
  EXPECT_EQ(f->text("txtVen").value().toInt64(), 71000);
  EXPECT_EQ(f->label("LblLpNum").caption(), "4");
  for (const char* n : {"LblPol", "CboPol", "LblDiasPol", "TxtDiasPol"})
    EXPECT_TRUE(f->control(n).visible()) << n;
  const ComboBox& pol = f->combo("CboPol");
  ASSERT_EQ(pol.listCount(), 2);
  EXPECT_EQ(pol.list(0), "CREDITO 30          " + std::string(29, ' ') + "0100000300");
  EXPECT_EQ(pol.list(1).substr(0, 7), "CONTADO");
  EXPECT_EQ(pol.listIndex(), -1);
  // Policies without rows: shown, empty; none: hidden again.
  cliente(*f, "800100500");
  EXPECT_TRUE(f->combo("CboPol").visible());
  EXPECT_EQ(f->combo("CboPol").listCount(), 0);
  cliente(*f, "800100300");
  for (const char* n : {"LblPol", "CboPol", "LblDiasPol", "TxtDiasPol"})
    EXPECT_FALSE(f->control(n).visible()) << n;
  EXPECT_TRUE(h.messages.empty());
}

// The product check: a barcode comes back as the product's code; the price
// is the one of the list LblLpNum names (1 for anything but 1 to 6), raised
// by the customer's policy only while the policy boxes are shown; the voucher
// type's tax switches cut the product's taxes; the principal is offered only
// for a product sold for third parties.
TEST_F(RemisionViajesTest, TheProductCheckTakesBarcodesListsPoliciesAndTaxes) {
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_barras, art_pre_vta1, "
      "art_pre_vta2, art_pre_vta3, art_pre_vta4, art_pre_vta5, art_pre_vta6, art_iva, art_ico, "
      "art_ico_yo, art_ing_ter) VALUES (1, 'PAQ', 'Paquete Cartagena', '7701234500017', 1000, "
      "2000, 3000, 4000, 5000, 6000, '19', 'I8', 1, 1), (1, 'SEG', 'Seguro de viaje', '', 500, "
      "0, 0, 0, 0, 0, '', '', 0, 0)");
  root().execute(
      "INSERT INTO mae_iva (empresa, cod, nombre, por) VALUES (1, '19', 'IVA 19', 19) "
      "ON DUPLICATE KEY UPDATE por = VALUES(por)");
  root().execute(
      "INSERT INTO mae_ico (empresa, cod, nombre, por) VALUES (1, 'I8', 'INC 8', 8) "
      "ON DUPLICATE KEY UPDATE por = VALUES(por)");
  root().execute(
      "INSERT INTO mae_polprec (pol_cod, pol_nombre, pol_fpago, pol_rec_ini, pol_rec_fin) VALUES "
      "('POL1', 'Crédito', 'CREDITO 30', 10, 3), ('POL1', 'Rebaja', 'REBAJA', -10, -2.5)");
  root().execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_LPRECIO, ter_usa_pol, ter_cod_pol, "
      "ter_descontinuado) VALUES (800100400, 'Con políticas', 1, 1, 'POL1', 0)");
  mandantes({{900111222, "Aerolínea del Sur"}});
  auto f = abrir();
  auto producto = [&](const char* codigo) {
    hl::focus(*f, "TxtCod");
    hl::type(*f, "TxtCod", codigo);
    hl::press(*f, vk::kReturn);
  };
  producto("7701234500017");
  EXPECT_EQ(f->text("TxtCod").text(), "PAQ");
  EXPECT_EQ(f->label("LblNomArt").caption(), "Paquete Cartagena");
  EXPECT_TRUE(f->combo("cbomandante").enabled());
  struct Caso {
    const char* lista;  // LblLpNum's caption
    const char* dias;   // blank: no policy shown
    int politica;       // the entry chosen, -1 none
    const char* precio;
  } casos[] = {
      {"4", "", -1, "4000.00"},   {"6", "", -1, "6000.00"},  {"0", "", -1, "1000.00"},
      {"7", "", -1, "1000.00"},   {"9", "", -1, "1000.00"},  {"", "", -1, "1000.00"},
      {"1", "45", 0, "1145.00"},  {"4", "45", 0, "4580.00"}, {"1", "0", 0, "1100.00"},
      {"1", "45", -1, "1000.00"}, {"1", "0", 1, "900.00"},   {"1", "30", 1, "875.00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string("lista ") + c.lista + " días " + c.dias);
    const bool politica = *c.dias != 0;
    if (politica) {
      cliente(*f, "800100400");
      hl::focus(*f, "TxtCod");  // the customer checked again as the box is left
      if (c.politica >= 0) hl::chooseIndex(*f, "CboPol", c.politica);
      hl::type(*f, "TxtDiasPol", c.dias);
    } else {
      // Days typed for a customer with policies, then one without: its
      // boxes hidden, the days left in them.
      cliente(*f, "800100400");
      hl::type(*f, "TxtDiasPol", "45");
      cliente(*f, "800100200");
      hl::focus(*f, "TxtCod");
      for (const char* n : {"LblPol", "CboPol", "LblDiasPol", "TxtDiasPol"})
        EXPECT_FALSE(f->control(n).visible()) << n;
    }
    f->label("LblLpNum").setCaption(c.lista);
    producto("PAQ");
    EXPECT_EQ(f->text("TxtValUni").value().toString(2), c.precio);
    EXPECT_EQ(f->text("TxtValUni4").value().toString(2), c.precio);
  }
  // A price with cents: the four-decimal box takes it as the two-decimal box
  // shows it, without decimals.
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_pre_vta1) VALUES "
      "(1, 'CEN', 'Traslado', 1234.56)");
  cliente(*f, "800100200");
  hl::focus(*f, "TxtCod");
  f->label("LblLpNum").setCaption("1");
  producto("CEN");
  EXPECT_EQ(f->text("TxtValUni").value().toString(2), "1234.56");
  EXPECT_EQ(common::recortar(f->text("TxtValUni").displayText()), "1,234");
  EXPECT_EQ(f->text("TxtValUni4").value().toString(2), "1234.00");
  hl::closeBox(*f);
  // Taxes: the type chooses them (as they are), keeps only those it switches
  // on, or the product drops an INC it does not keep.
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rem, com_fac_selimp, "
      "com_fac_ivainc, com_fac_siiva, com_fac_siinc) VALUES "
      "(1, 'R1', 'Remisión elige impuestos', 1, 1, 0, 0, 0), "
      "(1, 'R2', 'Remisión sin IVA', 1, 0, 1, 0, 1), (1, 'R3', 'Remisión sin INC', 1, 0, 1, 1, 0)");
  root().execute(
      "UPDATE mae_productos SET art_ico = 'I8', art_ico_yo = 0 WHERE art_codigo = 'SEG'");
  struct Impuestos {
    const char* tipo;
    const char* producto;
    const char* iva;
    const char* ico;
  } impuestos[] = {{"R1", "SEG", "", "I8"},
                   {"R2", "PAQ", "", "I8"},
                   {"R3", "PAQ", "19", ""},
                   {"RV", "PAQ", "19", "I8"},
                   {"RV", "SEG", "", ""}};
  for (const Impuestos& c : impuestos) {
    SCOPED_TRACE(std::string(c.tipo) + " " + c.producto);
    auto g = h.open<FRMREMISIONAV>();
    elegir(*g, c.tipo);
    hl::focus(*g, "TxtCod");
    hl::type(*g, "TxtCod", c.producto);
    hl::press(*g, vk::kReturn);
    EXPECT_EQ(g->text("TxtCodIva").text(), c.iva);
    EXPECT_EQ(g->text("TxtCodIco").text(), c.ico);
    EXPECT_EQ(g->text("TxtPorIco").value().isZero(), *c.ico == 0);
    // A product not sold for third parties takes no principal.
    EXPECT_EQ(g->combo("cbomandante").enabled(), std::string(c.producto) == "PAQ");
    hl::closeBox(*g);
  }
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
}

// The voucher types: the branch's own preselected, else the first by name;
// a direct type takes the line buttons away and a type chosen after it does
// not give them back; no type leaves nothing to add or save; a list that
// cannot be read closes the form after its message.
TEST_F(RemisionViajesTest, TheVoucherTypesSetTheButtonsAndAFailedListIsToldWithTheFormOpen) {
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rem, com_controla, "
      "com_fac_directa) VALUES (1, 'RD', 'AAA Remisión directa', 1, 1, 1), "
      "(1, 'F1', 'Remisión de la sucursal', 1, 1, 0)");
  {
    auto f = h.open<FRMREMISIONAV>();
    EXPECT_EQ(f->tipo().codigo, "RD");  // the branch S2 has none: the first by name
    for (const char* n : {"CMDADD", "CMDMOD", "CMDRET"})
      EXPECT_FALSE(f->pictureButton(n).enabled()) << n;
    for (const char* tipo : {"RV", "RA"}) {
      SCOPED_TRACE(tipo);
      elegir(*f, tipo);
      EXPECT_EQ(f->tipo().codigo, tipo);
      EXPECT_FALSE(f->pictureButton("CMDADD").enabled());
      EXPECT_TRUE(f->pictureButton("CMD-SALVAR").enabled());
    }
    hl::closeBox(*f);
  }
  linkageDefaultInv().sucursal = "S1";  // its invoicing type is F1
  {
    auto f = h.open<FRMREMISIONAV>();
    EXPECT_EQ(f->tipo().codigo, "F1");
    // An ordinary type keeps the buttons; a direct one, and any after it, takes them.
    for (auto [tipo, agregar] : {std::pair{"RV", true}, {"RD", false}, {"RA", false}}) {
      SCOPED_TRACE(tipo);
      elegir(*f, tipo);
      EXPECT_EQ(f->pictureButton("CMDADD").enabled(), agregar);
      // The change button, hidden, is never switched on.
      EXPECT_FALSE(f->pictureButton("CMDMOD").visible());
      EXPECT_FALSE(f->pictureButton("CMDMOD").enabled());
    }
    hl::closeBox(*f);
  }
  root().execute("DELETE FROM mae_comprobantes");
  {
    auto f = h.open<FRMREMISIONAV>();
    EXPECT_EQ(f->combo("CboCom").listIndex(), -1);
    EXPECT_FALSE(f->pictureButton("CMDADD").enabled());
    EXPECT_FALSE(f->pictureButton("CMD-SALVAR").enabled());
    hl::closeBox(*f);
  }
  h.messages.clear();
  // What an earlier form left in the financing record.
  datosFinanciado().cuotas = 6;
  root().execute("RENAME TABLE mae_comprobantes TO mae_comprobantes_fuera");
  struct Volver {
    data::Connection& c;
    ~Volver() { c.execute("RENAME TABLE mae_comprobantes_fuera TO mae_comprobantes"); }
  } volver{root()};
  auto f = h.open<FRMREMISIONAV>();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_NE(h.messages[0].text.find("CARGAR-CBOCOM"), std::string::npos) << h.messages[0].text;
  // The opening ends there; the form stays open with what it had done.
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(f->text("txtSuc").text(), "S1");
  // The financing record is cleared last, so the failed opening left it.
  EXPECT_EQ(datosFinanciado().cuotas.value(), 6u);
  hl::closeBox(*f);
  // A whole opening clears it.
  root().execute("RENAME TABLE mae_comprobantes_fuera TO mae_comprobantes");
  auto g = h.open<FRMREMISIONAV>();
  EXPECT_EQ(datosFinanciado().cuotas.value(), 0u);
  hl::closeBox(*g);
  root().execute("RENAME TABLE mae_comprobantes TO mae_comprobantes_fuera");
}

// The day: fixed by a day's list, typed for a whole month's; 29 February
// only in a leap year (1900 is none, 2000 is),
// a month outside 1 to 12 or a day outside the month refused with the focus
// back; a blank number refused for a type numbered by hand.
TEST_F(RemisionViajesTest, TheDayAndTheNumberAreChecked) {
  {
    auto dia = abrir();  // a day's list fixes the day
    EXPECT_EQ(dia->text("TXTDIA").value().toInt64(), 18);
    EXPECT_TRUE(dia->text("TXTDIA").readOnly());
    EXPECT_FALSE(dia->text("TXTDIA").tabStop());
    hl::closeBox(*dia);
  }
  linkageFrmmovven().fecha = 20250300u;  // a whole month's: the day is typed
  auto f = abrir();
  EXPECT_EQ(f->text("TXTDIA").value().toInt64(), 1);
  EXPECT_EQ(f->fecha(), "20250300");  // until the day box is checked
  EXPECT_FALSE(f->text("TXTDIA").readOnly());
  EXPECT_TRUE(f->text("TXTDIA").tabStop());
  // The delivery and financing records keep the day as received.
  EXPECT_EQ(lkEntregarA().fecha.str(), "2025/03/00");
  EXPECT_EQ(lkQuorvantis().datos.str().substr(194, 8), "20250300");
  struct Caso {
    const char *ano, *mes, *dia;
    bool valido;
  };
  for (const Caso& c : {Caso{"2024", "02", "29", true}, Caso{"2025", "02", "29", false},
                        Caso{"1900", "02", "29", true}, Caso{"2000", "02", "29", true},
                        Caso{"2025", "13", "01", false}, Caso{"2025", "00", "10", false},
                        Caso{"2025", "04", "31", false}, Caso{"2025", "03", "00", false},
                        Caso{"2025", "12", "31", true}}) {
    SCOPED_TRACE(std::string(c.ano) + "-" + c.mes + "-" + c.dia);
    h.messages.clear();
    // The browser's year and month; their boxes are locked.
    hl::setup::text(f->text("TXTANO"), c.ano);
    hl::setup::text(f->text("TXTMES"), c.mes);
    hl::focus(*f, "TXTDIA");
    hl::type(*f, "TXTDIA", c.dia);
    if (c.valido) {
      hl::focus(*f, "TxtConcepto");
      EXPECT_TRUE(h.messages.empty());
    } else {
      EXPECT_THROW(hl::focus(*f, "TxtConcepto"), std::logic_error);
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text, "Día fuera del rango permitido");
      EXPECT_EQ(h.messages[0].title, "Teskal - Valida Campos Registro");
      EXPECT_EQ(f->focused(), &f->control("TXTDIA"));
    }
  }
  h.messages.clear();
  ASSERT_TRUE(f->text("TxtNum").enabled());
  f->raise(&f->control("TxtNum"), Event::LostFocus);
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().text, "** Debe dar un número de comprobante **");
}

class RejillaViajesTest : public RemisionViajesTest {
 protected:
  void SetUp() override {
    RemisionViajesTest::SetUp();
    mandantes({{900111222, "Aerolínea del Sur"}, {900333444, "Hotel Playa"}});
  }
  std::int64_t fila(FRMREMISIONAV& f, bool conMandante, const char* poriva = "19", int inciva = 0) {
    root().execute("INSERT INTO tmp_cabeza (tmp_empresa) VALUES (1)");
    data::Recordset c(root(), "SELECT MAX(tmp_Id) AS id FROM tmp_cabeza");
    const long long tmp = c["id"].int64();
    root().execute(
        "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_cantidad, tmp_cosuni, tmp_total, "
        "tmp_valoru, tmp_valort, tmp_poriva, tmp_inciva, tmp_baseimp, tmp_comenta) VALUES "
        "(?, 'TKT', 1, 500, 500, 1000, 1000, ?, ?, 1000, 'Bogotá - Miami')",
        {tmp, std::string(poriva), inciva});
    data::Recordset d(root(), "SELECT MAX(tmp_id_det) AS id FROM tmp_detalle_inv");
    const long long det = d["id"].int64();
    root().execute(
        "INSERT INTO tmp_detalle_ser (tmp_id, tmp_id_det, tmp_serie) VALUES (?, ?, 'S-1')",
        {tmp, det});
    // The line as the form shows a stored capture's: its id, its grid row.
    hl::setup::value(f.text("TxtTmpId"), Decimal(tmp));
    Grid& g = f.grid("TABMOV");
    hl::setup::rows(g, 2);
    const std::vector<std::pair<int, std::string>> celdas = {{0, "1"},
                                                             {1, "TKT"},
                                                             {5, "1"},
                                                             {7, "1000"},
                                                             {9, poriva},
                                                             {12, "1000"},
                                                             {15, "Bogotá - Miami"},
                                                             {16, std::to_string(det)},
                                                             {20, std::to_string(inciva)},
                                                             {26, conMandante ? "900111222" : ""},
                                                             {27, conMandante ? "900111222" : "0"},
                                                             {28, conMandante ? "1" : "0"}};
    for (const auto& [col, v] : celdas) hl::setup::cell(g, 1, col, v);
    // As a line added leaves it: the removal button on.
    hl::setup::enabled(f.pictureButton("CMDRET"), true);
    return det;
  }
  data::Recordset trabajo(std::int64_t det) {
    return data::Recordset(root(), "SELECT * FROM tmp_detalle_inv WHERE tmp_id_det = ?", {det});
  }
};

TEST_F(RejillaViajesTest, OnlyFourColumnsAreEditedAndThePrincipalOnlyOnItsLines) {
  auto f = abrir();
  fila(*f, false);
  Grid& g = f->grid("TABMOV");
  for (int col = 0; col < 30; ++col) {
    SCOPED_TRACE(col);
    EXPECT_EQ(hl::openCell(*f, "TABMOV", 1, col), col == 5 || col == 7 || col == 15);
  }
  EXPECT_THROW(hl::openCell(*f, "TABMOV", 0, 5), std::logic_error) << "the title row";
  hl::setup::cell(g, 1, 28, "1");  // a line sold for a principal
  EXPECT_TRUE(hl::openCell(*f, "TABMOV", 1, 26));
}

// The clerk sees the line, its principal, whether it is income for third
// parties and the id of its ticket; its detail work row stays out of sight.
TEST_F(RejillaViajesTest, TheGridShowsTheLineAndItsTicketKeepingItsWorkRowOutOfSight) {
  auto f = abrir();
  fila(*f, true);
  EXPECT_EQ(teskal::testing::titulosVisibles(f->grid("TABMOV")),
            (std::vector<std::string>{"Fila", "Código Concepto", "Cantidad", "Valor Unitario",
                                      "IVA", "% IVA", "Total Concepto", "Concepto o Comentarios",
                                      "Mandante", "Nit Mandante", "IngTer", "id tkt"}));
  // Figures to the right, codes and texts to the left, the flags centred;
  // the titles as their columns.
  const Grid& g = f->grid("TABMOV");
  const Align celdas[] = {Align::Right,   Align::Left,    Align::Center,  Align::Center,
                          Align::Center,  Align::Right,   Align::General, Align::Right,
                          Align::Left,    Align::Right,   Align::Left,    Align::Right,
                          Align::Right,   Align::Left,    Align::General, Align::Left,
                          Align::General, Align::General, Align::General};
  // The row number a number cell, the two flags check boxes.
  for (int c = 0; c < 30; ++c) {
    EXPECT_EQ(g.colAlignment(c), c < 19 ? celdas[c] : Align::General) << c;
    EXPECT_EQ(g.cellAlignment(0, c), g.colAlignment(c)) << c;
    EXPECT_EQ(g.colType(c), c == 0               ? Grid::ColType::Number
                            : c == 23 || c == 28 ? Grid::ColType::CheckBox
                                                 : Grid::ColType::Text)
        << c;
  }
}

TEST_F(RejillaViajesTest, AnEditedCellRewritesItsWorkRowAndTheTotalsFollow) {
  struct Caso {
    int col;
    const char* texto;
    bool mandante;
    const char* poriva;
    int inciva;
    const char* total;    // Total Concepto
    const char* valoru;   // tmp_valoru
    const char* baseimp;  // tmp_baseimp
    const char* costo;    // tmp_total
    long long nit;        // tmp_nit_mandante
    const char* comenta;
  } casos[] = {
      {5, "3", false, "19", 0, "3000.00", "1000.0000", "3000.0000", "1500.00", 0, "Bogotá - Miami"},
      {5, "1.2345", false, "19", 0, "1234.00", "1000.0000", "1234.0000", "617.00", 0,
       "Bogotá - Miami"},
      {7, "100", false, "19", 1, "100.00", "100.0000", "84.0300", "500.00", 0, "Bogotá - Miami"},
      {7, "119", false, "19", 1, "119.00", "119.0000", "100.0000", "500.00", 0, "Bogotá - Miami"},
      {7, "102", false, "2.50", 1, "102.00", "102.0000", "100.0000", "500.00", 0, "Bogotá - Miami"},
      {7, "100", false, "0", 1, "100.00", "100.0000", "100.0000", "500.00", 0, "Bogotá - Miami"},
      {15, "O'Hare \\ \"VIP\"   ", false, "19", 0, "1000.00", "1000.0000", "1000.0000", "500.00", 0,
       "O'Hare \\ \"VIP\""},
      {26, "900333444", true, "19", 0, "1000.00", "1000.0000", "1000.0000", "500.00", 900333444,
       "Bogotá - Miami"},
      {15, "Sin mandante", false, "19", 0, "1000.00", "1000.0000", "1000.0000", "500.00", 0,
       "Sin mandante"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.col) + " " + c.texto);
    auto f = abrir();
    const auto det = fila(*f, c.mandante, c.poriva, c.inciva);
    ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, c.col, c.texto));
    const Grid& g = f->grid("TABMOV");
    EXPECT_EQ(g.value(1, 12).toString(2), c.total);
    auto rs = trabajo(det);
    EXPECT_EQ(rs["tmp_valort"].decimal().toString(2), c.total);
    EXPECT_EQ(rs["tmp_valoru"].decimal().toString(4), c.valoru);
    EXPECT_EQ(rs["tmp_baseimp"].decimal().toString(4), c.baseimp);
    EXPECT_EQ(rs["tmp_total"].decimal().toString(2), c.costo);
    EXPECT_EQ(rs["tmp_nit_mandante"].int64(), c.nit);
    EXPECT_EQ(rs["tmp_comenta"].str(), c.comenta);
    if (c.mandante) {
      EXPECT_EQ(g.textMatrix(1, 27), "900333444");
    }
    // The serial stays with its line; the totals are the work table's.
    data::Recordset ser(root(), "SELECT COUNT(*) AS n FROM tmp_detalle_ser WHERE tmp_id_det = ?",
                        {det});
    EXPECT_EQ(ser["n"].int64(), 1);
    // The subtotal is the lines' value without included taxes.
    EXPECT_EQ(f->text("TXTSUBTOT").value().toString(2), Decimal::parse(c.baseimp)->toString(2));
    hl::closeBox(*f);
  }
}

// The line's cost total is the unit cost times the quantity as the work
// table's two decimals round it, not cut.
TEST_F(RejillaViajesTest, AnEditedLinesCostTotalIsRoundedAsItsColumnKeepsIt) {
  auto f = abrir();
  const auto det = fila(*f, false);
  root().execute("UPDATE tmp_detalle_inv SET tmp_cosuni = 1.99 WHERE tmp_id_det = ?", {det});
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 5, "1.005"));
  EXPECT_EQ(trabajo(det)["tmp_total"].decimal().toString(2), "2.00");
}

// The totals panel shows the amounts without their sign and no INC, whatever
// the lines hold: here a return line with INC outweighs the sale.
TEST_F(RejillaViajesTest, TheTotalsShowNoSignAndNoInc) {
  auto f = abrir();
  fila(*f, false);
  root().execute(
      "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_cantidad, tmp_valoru, tmp_valort, "
      "tmp_baseimp, tmp_codico, tmp_porico, tmp_comenta) VALUES (?, 'TKT', -1, 5000, -5000, "
      "5000, 'I8', 8, 'Devuelto')",
      {f->text("TxtTmpId").value().toInt64()});
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 15, "Otro"));
  EXPECT_EQ(f->text("TXTSUBTOT").value().toString(2), "4000.00");
  EXPECT_EQ(f->text("TXTTOTICO").value().toString(2), "0.00");
  EXPECT_FALSE(f->text("TxtTOTAL").value().isNegative());
}

// A zero quantity changes nothing; a row whose work row is gone keeps its
// edit, shows its total and the totals are read again.
TEST_F(RejillaViajesTest, AZeroQuantityChangesNothingAndAVanishedWorkRowKeepsItsEdit) {
  auto f = abrir();
  const auto det = fila(*f, false);
  hl::editCell(*f, "TABMOV", 1, 5, "0");
  EXPECT_EQ(f->grid("TABMOV").value(1, 12).toString(2), "1000.00");
  EXPECT_EQ(trabajo(det)["tmp_cantidad"].decimal().toString(0), "1");
  EXPECT_EQ(f->text("TXTSUBTOT").value().toString(2), "0.00");
  hl::editCell(*f, "TABMOV", 1, 5, "2");
  EXPECT_EQ(f->text("TXTSUBTOT").value().toString(2), "2000.00");
  root().execute("DELETE FROM tmp_detalle_inv WHERE tmp_id_det = ?", {det});
  hl::editCell(*f, "TABMOV", 1, 5, "4");
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 5), "4");
  EXPECT_EQ(f->grid("TABMOV").value(1, 12).toString(2), "4000.00");
  EXPECT_EQ(f->text("TXTSUBTOT").value().toString(2), "0.00");
  EXPECT_TRUE(h.messages.empty());
}

// A ticket of the line in row 1: its header, a leg and a value.
long long tiquete(data::Connection& root) {
  root.execute("INSERT INTO tmp_tkt_cab (tmp_tkt_pasid, tmp_tkt_total) VALUES ('79111222', 1000)");
  data::Recordset rs(root, "SELECT MAX(tmp_tkt_id) AS id FROM tmp_tkt_cab");
  const long long id = rs["id"].int64();
  root.execute("INSERT INTO tmp_tkt_ruta (tmp_tkt_id, tmp_tkt_origen) VALUES (?, 'BOG')", {id});
  root.execute(
      "INSERT INTO tmp_tkt_det (tmp_tkt_id, tmp_tkt_cod, tmp_tkt_val) VALUES (?, 'TKT', 1000)",
      {id});
  return id;
}

TEST_F(RejillaViajesTest, RemovingALineTakesItsTicketAndTheTotalsFollow) {
  for (bool conTiquete : {false, true}) {
    SCOPED_TRACE(conTiquete);
    auto f = abrir();
    const auto det = fila(*f, false);
    const long long tkt = conTiquete ? tiquete(root()) : 0;
    hl::setup::cell(f->grid("TABMOV"), 1, 29, std::to_string(tkt));  // the line's ticket
    hl::clickCell(*f, "TABMOV", 1, 1);
    EXPECT_TRUE(f->pictureButton("CMDRET").enabled());
    h.answers.push_back(mb::kYes);
    hl::click(*f, "CMDRET");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, "Está seguro de eliminar el registro ?");
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Retiro de Productos");
    EXPECT_EQ(f->grid("TABMOV").rows(), 1);
    EXPECT_EQ(trabajo(det).eof(), true);
    data::Recordset ser(root(), "SELECT COUNT(*) AS n FROM tmp_detalle_ser WHERE tmp_id_det = ?",
                        {det});
    EXPECT_EQ(ser["n"].int64(), 0);
    data::Recordset t(root(),
                      "SELECT (SELECT COUNT(*) FROM tmp_tkt_cab WHERE tmp_tkt_id = ?) + (SELECT "
                      "COUNT(*) FROM tmp_tkt_ruta WHERE tmp_tkt_id = ?) + (SELECT COUNT(*) FROM "
                      "tmp_tkt_det WHERE tmp_tkt_id = ?) AS n",
                      {tkt, tkt, tkt});
    EXPECT_EQ(t["n"].int64(), 0);
    EXPECT_EQ(f->text("TXTSUBTOT").value().toString(2), "0.00");
    hl::closeBox(*f);
    h.messages.clear();
  }
}

TEST_F(RejillaViajesTest, ARemovalRefusedOrFailedKeepsTheLine) {
  auto f = abrir();
  const auto det = fila(*f, false);
  const long long tkt = tiquete(root());
  hl::setup::cell(f->grid("TABMOV"), 1, 29, std::to_string(tkt));  // the line's ticket
  // No line chosen (a row without its work line): told, nothing asked.
  hl::setup::cell(f->grid("TABMOV"), 1, 16, "0");
  hl::clickCell(*f, "TABMOV", 1, 1);
  h.answers.push_back(mb::kNo);
  hl::click(*f, "CMDRET");
  EXPECT_EQ(ultimo(), "Debe seleccionar un registro para eliminar");
  hl::setup::cell(f->grid("TABMOV"), 1, 16, std::to_string(det));
  // Not confirmed.
  h.answers.push_back(mb::kNo);
  hl::click(*f, "CMDRET");
  EXPECT_EQ(ultimo(), "Está seguro de eliminar el registro ?");
  EXPECT_EQ(f->grid("TABMOV").rows(), 2);
  // The ticket cannot go: the line stays too, in the grid and its work row.
  root().execute(
      "CREATE TRIGGER tr_falla_tiquete BEFORE DELETE ON tmp_tkt_cab FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'tiquete bloqueado'");
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMDRET");
  root().execute("DROP TRIGGER tr_falla_tiquete");
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(f->grid("TABMOV").rows(), 2);
  EXPECT_FALSE(trabajo(det).eof());
  // Closing takes the capture's header row, and its lines with it.
  const long long tmp = f->tmpId();
  hl::closeBox(*f);
  data::Recordset c(root(), "SELECT COUNT(*) AS n FROM tmp_detalle_inv WHERE tmp_id = ?", {tmp});
  EXPECT_EQ(c["n"].int64(), 0);
}

class DescuentoViajesTest : public RemisionViajesTest {
 protected:
  // A checked hotel night of 3703.70 (ceiling 10 %).
  std::shared_ptr<FRMREMISIONAV> noche() {
    auto f = abrir();
    hl::focus(*f, "TxtCod");
    hl::type(*f, "TxtCod", "HTL");
    hl::press(*f, vk::kReturn);
    linea(*f, "3", "1234.5678");
    EXPECT_EQ(f->text("TxtValor").value().toString(2), "3703.70");
    return f;
  }
};

TEST_F(DescuentoViajesTest, AValueGivesItsPercentageAndAPercentageItsValue) {
  struct Caso {
    const char* caja;
    const char* tecleado;
    const char* precio;
    const char* tope;  // 2 decimals, as the product's digits
    std::vector<const char*> respuestas;
    const char* porDesc;
    const char* valDesc;
    const char* mensaje;
  } casos[] = {
      {"TxtValDesc", "462.96", "1234.5678", "1300", {}, " 12.4999324999", "462.96", ""},
      {"TxtValDesc", "1500", "333.3334", "15000", {}, "150.0000000000", "1500", ""},
      {"TxtValDesc",
       "20000",
       "3.3334",
       "0",
       {},
       "0",
       "0",
       "El descuento excede el valor permitido"},
      {"TxtPorDesc", "12.5", "1234.5678", "1250", {}, "12.5", "463", ""},
      {"TxtPorDesc", "12.5", "1234.5678", "1000", {"S"}, "12.5", "463", ""},
      {"TxtPorDesc", "12.5", "1234.5678", "1000", {"N"}, "0", "0", ""},
      {"TxtValDesc", "462.96", "1234.5678", "0", {"N"}, "0", "0", ""},
      {"TxtPorDesc",
       "1500",
       "1234.5678",
       "0",
       {},
       "0",
       "0",
       "El descuento excede el valor permitido"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.caja) + " " + c.tecleado);
    root().execute("UPDATE mae_productos SET art_tope_desc = ? / 100 WHERE art_codigo = 'HTL'",
                   {std::string(c.tope)});
    h.messages.clear();
    auto f = abrir();
    hl::focus(*f, "TxtCod");
    hl::type(*f, "TxtCod", "HTL");
    hl::press(*f, vk::kReturn);
    linea(*f, "3", c.precio);
    mostrarDescuento(*f);
    const int antes = h.count("FrmAutoriza");
    for (const char* r : c.respuestas) autoriza(r);
    hl::focus(*f, c.caja);
    hl::type(*f, c.caja, c.tecleado);
    hl::press(*f, vk::kReturn);
    EXPECT_EQ(h.count("FrmAutoriza"), antes + static_cast<int>(c.respuestas.size()));
    EXPECT_EQ(f->text("TxtPorDesc").text(), c.porDesc);
    EXPECT_EQ(f->text("TxtValDesc").value().toString(2), Decimal::parse(c.valDesc)->toString(2));
    EXPECT_EQ(ultimo(), c.mensaje);
    hl::closeBox(*f);
  }
}

TEST_F(DescuentoViajesTest, HabilitaDescuentoEnablesOnlyWhenAuthorised) {
  auto f = abrir();
  elegir(*f, "RA");  // a type without discounts
  EXPECT_FALSE(f->text("TxtPorDesc").enabled());
  autoriza("N");
  hl::menu(*f, "MnuDesc");
  EXPECT_FALSE(f->text("TxtPorDesc").enabled());
  autoriza("S");
  hl::menu(*f, "MnuDesc");
  EXPECT_TRUE(f->text("TxtPorDesc").enabled());
  EXPECT_TRUE(f->text("TxtValDesc").enabled());
  // Enabled, the boxes stay hidden; shown, a blank percentage becomes 0 when
  // entered.
  EXPECT_FALSE(f->text("TxtPorDesc").visible());
  EXPECT_FALSE(f->text("TxtValDesc").visible());
  mostrarDescuento(*f);
  hl::type(*f, "TxtPorDesc", "");
  hl::focus(*f, "TxtCantidad");
  hl::focus(*f, "TxtPorDesc");
  EXPECT_EQ(f->text("TxtPorDesc").text(), "0");
}

// A box is drawn opaque while it takes typing and transparent while it does
// not: the number, the project and the discounts by the type, the price and
// the discount by the product's locks, the warehouse by its stock; "Habilita
// Descuento" draws the discount opaque even where the product keeps it
// read-only.
TEST_F(DescuentoViajesTest, BoxesAreOpaqueWhileTheyTakeTypingAndTransparentOtherwise) {
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_pre_vta1, art_bloq_pre, "
      "art_bloq_desc, art_controlex, art_tipoprod) VALUES "
      "(1, 'FIJ', 'Maleta precio fijo', 500, 1, 1, 1, 'PT')");
  auto f = abrir();
  EXPECT_FALSE(f->text("TxtNum").transparent());
  // RA numbers its notes and opens neither the project nor the discounts; RV
  // has its number typed and opens both.
  for (auto [tipo, abierto] : {std::pair{"RA", false}, {"RV", true}}) {
    SCOPED_TRACE(tipo);
    elegir(*f, tipo);
    EXPECT_EQ(f->text("TxtNum").transparent(), !abierto);
    for (const char* n : {"TxtProy", "TxtPorDesc", "TxtValDesc"}) {
      EXPECT_EQ(f->text(n).enabled(), abierto) << n;
      EXPECT_EQ(f->text(n).transparent(), !abierto) << n;
    }
  }

  struct Caso {
    const char* producto;
    bool fijo;        // price and discount locked
    bool inventario;  // a warehouse is typed
  };
  for (const Caso& c : {Caso{"FIJ", true, true}, Caso{"HTL", false, false}}) {
    SCOPED_TRACE(c.producto);
    hl::focus(*f, "TxtCod");
    hl::type(*f, "TxtCod", c.producto);
    hl::press(*f, vk::kReturn);
    EXPECT_EQ(f->text("TxtValUni").readOnly(), c.fijo);
    EXPECT_EQ(f->text("TxtValUni").transparent(), c.fijo);
    EXPECT_FALSE(f->text("TxtValUni4").readOnly());  // the lock is TxtValUni's only
    for (const char* n : {"TxtPorDesc", "TxtValDesc"}) {
      EXPECT_EQ(f->text(n).readOnly(), c.fijo) << n;
      EXPECT_EQ(f->text(n).transparent(), c.fijo) << n;
    }
    EXPECT_EQ(f->text("TxtBod").enabled(), c.inventario);
    EXPECT_EQ(f->text("TxtBod").transparent(), !c.inventario);
  }

  hl::focus(*f, "TxtCod");
  hl::type(*f, "TxtCod", "FIJ");
  hl::press(*f, vk::kReturn);
  autoriza("S");
  hl::menu(*f, "MnuDesc");
  for (const char* n : {"TxtPorDesc", "TxtValDesc"}) {
    EXPECT_TRUE(f->text(n).readOnly()) << n;
    EXPECT_FALSE(f->text(n).transparent()) << n;
  }
}

// Only from a price box; the chosen price recomputes the line without the
// ranges; a list above the first locks the discount, the first unlocks it.
// The item stands in Edición on the form's menu bar, and Ctrl+L is its key.
TEST_F(DescuentoViajesTest, PriceListTakesThePriceAndLocksTheDiscountAboveTheFirst) {
  auto f = noche();
  EXPECT_EQ(teskal::testing::menusSinBarra(*f), std::vector<std::string>{});
  h.script("frmlistaprecios", [](Form&) {
    lkListaPrecios().lista = 3u;
    lkListaPrecios().precio = 15000000u;
  });
  hl::focus(*f, "TxtCod");
  hl::menu(*f, "MnuLista");
  EXPECT_EQ(h.count("frmlistaprecios"), 0);
  hl::focus(*f, "TxtValUni");
  hl::focus(*f, "TxtCantidad");  // the quantity does not change the active field
  mostrarDescuento(*f);
  hl::type(*f, "TxtPorDesc", "5");
  hl::menu(*f, "MnuLista");
  EXPECT_EQ(h.count("frmlistaprecios"), 1);
  EXPECT_EQ(f->text("TxtValUni4").value().toString(2), "150000.00");
  EXPECT_EQ(f->lineaActual().valorBruto.toString(2), "450000.00");
  EXPECT_EQ(f->text("TxtPorDesc").text(), "0");
  EXPECT_TRUE(f->text("TxtPorDesc").readOnly());
  EXPECT_TRUE(f->text("TxtValDesc").readOnly());
  h.script("frmlistaprecios", [](Form&) {
    lkListaPrecios().lista = 1u;
    lkListaPrecios().precio = 20000000u;
  });
  hl::press(*f, 'L', shift::kCtrl);
  EXPECT_FALSE(f->text("TxtPorDesc").readOnly());
  EXPECT_EQ(f->text("TxtPorDesc").text(), "0");
  EXPECT_EQ(f->lineaActual().valorBruto.toString(2), "600000.00");
}

// The dialog is given the product the line was last worked out for (its
// check works it out too), not what the product box holds since.
TEST_F(DescuentoViajesTest, PriceListShowsTheProductTheLineWasLastWorkedOutFor) {
  auto f = noche();
  std::vector<std::string> productos;
  const auto lista = [&] {
    h.script("frmlistaprecios",
             [&](Form&) { productos.push_back(lkListaPrecios().producto.str()); });
    hl::focus(*f, "TxtValUni");
    hl::menu(*f, "MnuLista");
  };
  lista();
  hl::focus(*f, "TxtCod");
  hl::type(*f, "TxtCod", "");  // a blank box checks nothing
  lista();
  hl::focus(*f, "TxtCod");
  hl::type(*f, "TxtCod", "TKT");
  hl::press(*f, vk::kReturn);  // a product checked is the line's
  lista();
  const std::string htl = "HTL" + std::string(17, ' ');
  EXPECT_EQ(productos, (std::vector<std::string>{htl, htl, "TKT" + std::string(17, ' ')}));
}

// A price-list dialog that cannot be shown is told, and nothing after the
// call runs: the typed price is not taken as a list price and the discount
// boxes keep their lock.
TEST_F(DescuentoViajesTest, APriceListThatCannotBeShownChangesNothing) {
  auto f = noche();
  h.standIn("", "frmlistaprecios", [] { return std::unique_ptr<Form>(); });
  hl::focus(*f, "TxtValUni");
  hl::menu(*f, "MnuLista");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Esta opción aún no está disponible en esta versión.", 0), 0u);
  EXPECT_EQ(f->text("TxtValUni4").value().toString(4), "1234.5678");
  EXPECT_EQ(f->lineaActual().valorBruto.toString(2), "3703.70");
  EXPECT_FALSE(f->text("TxtPorDesc").readOnly());
}

// Defaults by position where the record is blank; the user's entries stay
// for the opening, the next opening starts again from the customer.
TEST_F(RemisionViajesTest, DeliveryDataDefaultsKeepWhatTheUserTypedForTheOpening) {
  h.script("FRMENTREGA", [](Form&) {
    lkEntregarA().direccion = "Muelle 4";
    lkEntregarA().hora = "15:30";
  });
  auto f = abrir();
  cliente(*f, "800100200");
  hl::click(*f, "CMDENTA");
  EXPECT_EQ(lkEntregarA().cliente.value(), 800100200u);
  EXPECT_EQ(lkEntregarA().empresa.trimmed(), "Viajes Andinos");
  EXPECT_EQ(lkEntregarA().telefono.trimmed(), "6012345");
  EXPECT_EQ(lkEntregarA().fecha.str(), "2025/03/18");
  EXPECT_EQ(lkEntregarA().direccion.trimmed(), "Muelle 4");
  h.script("FRMENTREGA", [](Form&) { lkEntregarA().fecha = "2025/03/20"; });
  hl::click(*f, "CMDENTA");
  EXPECT_EQ(lkEntregarA().direccion.trimmed(), "Muelle 4");
  EXPECT_EQ(lkEntregarA().hora.str(), "15:30");
  EXPECT_EQ(lkEntregarA().fecha.str(), "2025/03/20");
  // A company left blank takes the customer again, and the date the document's.
  h.script("FRMENTREGA", [](Form&) { lkEntregarA().empresa = ""; });
  hl::click(*f, "CMDENTA");
  h.script("FRMENTREGA", [](Form&) {});
  hl::click(*f, "CMDENTA");
  EXPECT_EQ(lkEntregarA().empresa.trimmed(), "Viajes Andinos");
  EXPECT_EQ(lkEntregarA().fecha.str(), "2025/03/18");
  hl::closeBox(*f);

  auto g = abrir();
  cliente(*g, "800100200");
  hl::click(*g, "CMDENTA");
  EXPECT_EQ(lkEntregarA().direccion.trimmed(), "Calle 10 # 5-20");
  EXPECT_EQ(lkEntregarA().hora.str(), "08:00");
  // The work file the work-order dialogs exchange lines in, made empty.
  const std::string archivo = common::recortar(lkLegaliza().datos.sub(85, 256));
  EXPECT_FALSE(archivo.empty());
  EXPECT_TRUE(std::filesystem::exists(archivo)) << archivo;
  EXPECT_EQ(common::recortar(lkLegalizaGrurem().datos.sub(36432, 256)), archivo);
}

TEST_F(RemisionViajesTest, WorkOrdersTakeTheYearAndStayForTheOpening) {
  auto f = abrir();
  EXPECT_FALSE(f->ordenTrabajo());
  hl::click(*f, "CMDZELQUOR");
  EXPECT_EQ(h.count("FRMLEGALIZAZELQUOR"), 1);
  EXPECT_EQ(lkLegaliza().datos.str().substr(4, 4), "2025");
  EXPECT_TRUE(f->ordenTrabajo());
}

}  // namespace
}  // namespace teskal::sales
