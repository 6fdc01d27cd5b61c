// The product side of the search against a real database: products with and
// without stock through the stored procedure, the warehouses holding one
// product ("BDS"), and the grid's pop-up with the stock form and the request
// event.
#include <cstdio>

#include "lookups/seekform_fixture.h"

namespace teskal::lookups::testing {
namespace {

using namespace forms;

class SeekformProducts : public SeekformTest {
 protected:
  void SetUp() override {
    SeekformTest::SetUp();
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre, controlinv) VALUES "
        "(1, 1, 'Principal', 1), (1, 2, 'Almacén Norte', 1), (1, 3, 'Principal', 0), "
        "(1, 4, 'Vacía', 0)");
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_fac, com_rem, "
        "com_ctb) VALUES (1, 'EA', 'Entrada de almacén', 1, 0, 0, 0), "
        "(1, 'FV', 'Factura de venta', 0, 1, 0, 0), (1, 'RM', 'Remisión', 0, 0, 1, 0), "
        "(1, 'CC', 'Comprobante contable', 0, 0, 0, 1)");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_tipoprod, art_fam, "
        "art_gru, art_sub, art_pre_vta1) VALUES "
        "(1, 'TOR-001', 'Tornillo de acero 1/4', 'PT', 'FER', 'TOR', 'ACE', 1250.75), "
        "(1, 'TOR-002', 'Tornillo de bronce', 'MP', 'FER', 'TOR', 'BRO', 980), "
        "(1, 'TUE-001', 'Tuerca de acero', 'FP', 'FER', 'TUE', 'ACE', 300), "
        "(1, 'KIT-001', 'Kit de fijación', 'KT', 'FER', 'KIT', '', 15000), "
        "(1, 'PF-0001', 'Estante armado', 'PF', 'MUE', 'EST', '', 250000), "
        "(1, 'CODIGO-DE-VEINTE-CAR', 'Código largo', 'PT', '', '', '', 1), "
        "(2, 'TOR-001', 'Tornillo de otra empresa', 'PT', '', '', '', 1)");
    const std::string hoy = this->hoy();
    // TOR-001: 10 in 1, 4 in 2, -3 sold from 1: 7 in 1 and 4 in 2.
    documento("EA", hoy, "Activo", {{"TOR-001", 1, "10"}, {"TOR-001", 2, "4"}});
    documento("FV", hoy, "Activo", {{"TOR-001", 1, "-3"}});
    // Two received in warehouse 3 left on a delivery note, half a unit of it
    // invoiced: the note counts whole, as on the stock card, and the
    // invoice's line of its goods moves nothing.
    documento("EA", hoy, "Activo", {{"TOR-001", 3, "2"}});
    documento("RM", hoy, "Factura", {{"TOR-001", 3, "-2", "-0.5"}});
    documento("FV", hoy, "Activo", {{"TOR-001", 3, "-0.5"}});
    root().execute("UPDATE movinv_det_" + std::to_string(anio()) +
                   " SET det_de_remision = 1 WHERE det_cod = 'TOR-001' AND det_bod = 3 AND "
                   "det_cantidad = -0.5");
    // Not counted: cancelled, a voucher type that moves no stock, another company.
    documento("EA", hoy, "Anulado", {{"TOR-001", 1, "100"}});
    documento("CC", hoy, "Activo", {{"TOR-001", 1, "100"}});
    documento("EA", hoy, "Activo", {{"TOR-001", 1, "100"}}, 2);
    // TOR-002: received and issued to nothing in warehouse 1: not listed by warehouse.
    documento("EA", hoy, "Activo", {{"TOR-002", 1, "5"}});
    documento("FV", hoy, "Activo", {{"TOR-002", 1, "-5"}});
    // TUE-001: more issued than received.
    documento("FV", hoy, "Activo", {{"TUE-001", 2, "-2.5"}});
  }
};

TEST_F(SeekformProducts, ProductsWithTheirStockAtTheDate) {
  auto f = abrir("ART");
  ASSERT_EQ(f->check("chkSaldos").value(), 1);
  headless::click(*f, "chkSaldos");  // every product, with or without stock
  buscar(*f, "T", false, vk::kF6);
  EXPECT_EQ(
      filas(*f),
      (Filas{{"Tornillo de acero 1/4", "TOR-001", "FER", "TOR", "ACE", "1250", "11",
              "1: 7.00 | 2: 4.00"},
             {"Tornillo de bronce", "TOR-002", "FER", "TOR", "BRO", "980", "0", ""},
             {"Tuerca de acero", "TUE-001", "FER", "TUE", "ACE", "300", "-2.5", "2: -2.50"}}));
  EXPECT_EQ(f->grid("TABMOV").displayText(1, 6), "11.0000");

  // With stock only: a positive total.
  headless::click(*f, "chkSaldos");
  buscar(*f, "", false, vk::kF7);
  EXPECT_EQ(filas(*f).size(), 1u);
  EXPECT_EQ(filas(*f)[0][1], "TOR-001");
  EXPECT_TRUE(h.messages.empty());
}

// A product kept in many warehouses: its total counts every one of them, and
// its list by warehouse is read as a text of 512 characters.
TEST_F(SeekformProducts, AProductInManyWarehousesShowsItsListCutTo512) {
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_tipoprod) VALUES "
      "(1, 'MAL-001', 'Malla eslabonada', 'PT')");
  std::vector<Linea> lineas;
  std::string esperado;
  for (int bodega = 1; bodega <= 60; ++bodega) {
    lineas.push_back({"MAL-001", bodega, "1234.5"});
    esperado += (bodega > 1 ? " | " : "") + std::to_string(bodega) + ": 1,234.50";
  }
  ASSERT_GT(esperado.size(), 512u);
  documento("EA", hoy(), "Activo", lineas);
  auto f = abrir("ART");
  headless::click(*f, "chkSaldos");  // every product, each with its stock
  buscar(*f, "Malla", false, vk::kF6);
  ASSERT_EQ(filas(*f).size(), 1u);
  EXPECT_EQ(filas(*f)[0][6], "74070");
  EXPECT_EQ(filas(*f)[0][7], esperado.substr(0, 512));
}

TEST_F(SeekformProducts, KindsOfProductByMode) {
  struct Caso {
    std::string modo;
    std::vector<std::string> codigos;
  };
  const std::vector<Caso> casos = {
      {"ART", {"CODIGO-DE-VEINTE-CAR", "KIT-001", "PF-0001", "TOR-001", "TOR-002", "TUE-001"}},
      {"KT", {"KIT-001"}},
      {"EQU", {"KIT-001"}},
      {"MP", {"TOR-002"}},
      {"PF", {"PF-0001"}},
      {"FP", {"TUE-001"}},
      {"FPP", {"TOR-002", "TUE-001"}},
      {"FPF", {"PF-0001", "TUE-001"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.modo);
    auto f = abrir(c.modo);
    headless::click(*f, "chkSaldos");
    buscar(*f, "", true, vk::kF6);
    std::vector<std::string> codigos;
    for (const auto& fila : filas(*f)) codigos.push_back(fila[1]);
    EXPECT_EQ(codigos, c.codigos);
    headless::closeBox(*f);
  }
}

TEST_F(SeekformProducts, SearchByCodeOrNameStartingOrContaining) {
  auto f = abrir("ART");
  headless::click(*f, "chkSaldos");
  buscar(*f, "acero", false, vk::kF6);
  EXPECT_TRUE(filas(*f).empty());
  buscar(*f, "acero", false, vk::kF7);
  EXPECT_EQ(filas(*f).size(), 2u);
  buscar(*f, "TOR", true, vk::kF6);
  EXPECT_EQ(filas(*f).size(), 2u);
  buscar(*f, "001", true, vk::kF7);
  EXPECT_EQ(filas(*f).size(), 4u);
}

TEST_F(SeekformProducts, APickReturnsTheProductCode) {
  auto f = abrir("ART");
  headless::click(*f, "chkSaldos");
  buscar(*f, "Código largo", false, vk::kF6);
  headless::dblClickCell(*f, "TABMOV", 1, 0);
  EXPECT_EQ(seekformSalida().tipo, "ART");
  EXPECT_EQ(seekformSalida().codigo, "CODIGO-DE-VEINTE-CAR");
  EXPECT_EQ(seekformSalida().nombre, "Código largo");
}

// With stock only, the rows come as the server finds them: the first screen
// is drawn as soon as it is filled, before the rest of the result is read.
TEST_F(SeekformProducts, TheFirstScreenIsDrawnBeforeTheRestIsRead) {
  std::vector<Linea> lineas;
  for (int i = 1; i <= 60; ++i) {
    char codigo[16];
    std::snprintf(codigo, sizeof codigo, "LOTE-%03d", i);
    root().execute("INSERT INTO mae_productos (empresa, art_codigo, art_nombre) VALUES (1, ?, ?)",
                   {std::string(codigo), std::string("Lote ") + codigo});
    lineas.push_back({codigo, 1 + i % 2, std::to_string(i)});
  }
  documento("EA", hoy(), "Activo", lineas);
  auto f = abrir("ART");
  std::vector<Filas> dibujadas;
  h.onDrawNow = [&](Form& dibujo) { dibujadas.push_back(filas(dibujo)); };
  buscar(*f, "Lote", false, vk::kF6);
  h.onDrawNow = nullptr;
  ASSERT_EQ(filas(*f).size(), 60u);
  ASSERT_EQ(dibujadas.size(), 1u);
  ASSERT_EQ(dibujadas[0].size(), 25u);
  EXPECT_EQ(dibujadas[0][24], filas(*f)[24]);
  EXPECT_EQ(filas(*f)[24],
            (Filas::value_type{"Lote LOTE-025", "LOTE-025", "", "", "", "0", "25", "2: 25.00"}));
  EXPECT_TRUE(h.messages.empty());
}

// With stock only, a warehouse's figure adds up its months and voucher
// types, one that nets to nothing is left out, and at a day in the middle of
// a month the month's later lines come off warehouse by warehouse; each
// product's figures are its own.
TEST_F(SeekformProducts, WithStockOnlyEachWarehouseAddsUpItsMonthsAndTypes) {
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre) VALUES "
      "(1, 'VAR-001', 'Varilla corrugada'), (1, 'VAR-002', 'Varilla lisa')");
  const std::string ano = std::to_string(anio());
  documento("EA", ano + "-01-10", "Activo",
            {{"VAR-001", 1, "8"}, {"VAR-001", 2, "5"}, {"VAR-001", 4, "1"}, {"VAR-002", 2, "3"}});
  documento("FV", ano + "-02-11", "Activo", {{"VAR-001", 1, "-2"}, {"VAR-001", 4, "-1"}});
  documento("EA", ano + "-03-05", "Activo", {{"VAR-001", 2, "1.5"}});
  documento("FV", ano + "-03-25", "Activo", {{"VAR-001", 2, "-4"}, {"VAR-002", 2, "-1"}});
  const struct {
    const char* dia;
    Filas esperadas;
  } casos[] = {
      {"/03/20",
       {{"Varilla corrugada", "VAR-001", "", "", "", "0", "12.5", "1: 6.00 | 2: 6.50"},
        {"Varilla lisa", "VAR-002", "", "", "", "0", "3", "2: 3.00"}}},
      {"/03/31",
       {{"Varilla corrugada", "VAR-001", "", "", "", "0", "8.5", "1: 6.00 | 2: 2.50"},
        {"Varilla lisa", "VAR-002", "", "", "", "0", "2", "2: 2.00"}}},
  };
  auto f = abrir("ART");
  ASSERT_EQ(f->check("chkSaldos").value(), 1);
  for (const auto& k : casos) {
    SCOPED_TRACE(k.dia);
    headless::type(*f, "txtFecha", ano + k.dia);
    buscar(*f, "Varilla", false, vk::kF6);
    EXPECT_EQ(filas(*f), k.esperadas);
  }
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(SeekformProducts, ALaterDocumentOrAnotherYearDoesNotCount) {
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre) VALUES "
      "(1, 'FUT-001', 'Futuro')");
  // The stock at a fixed day of the year: a document of the next day does not count.
  const std::string ano = std::to_string(anio());
  documento("EA", ano + "-06-15", "Activo", {{"FUT-001", 1, "2"}});
  documento("EA", ano + "-06-16", "Activo", {{"FUT-001", 1, "50"}});
  auto f = abrir("ART");
  headless::type(*f, "txtFecha", ano + "/06/15");
  buscar(*f, "Futuro", false, vk::kF6);
  ASSERT_EQ(filas(*f).size(), 1u);
  EXPECT_EQ(filas(*f)[0][6], "2");

  // A date of a year without movement tables: no stock, no message.
  headless::type(*f, "txtFecha", "1999/12/31");
  headless::click(*f, "chkSaldos");
  buscar(*f, "Futuro", false, vk::kF6);
  ASSERT_EQ(filas(*f).size(), 1u);
  EXPECT_EQ(filas(*f)[0][6], "0");
  EXPECT_TRUE(h.messages.empty());

  // Not a date: said, and the grid keeps its heading row alone.
  headless::type(*f, "txtFecha", "2024/13/45");
  buscar(*f, "Futuro", false, vk::kF6);
  EXPECT_TRUE(filas(*f).empty());
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("Fecha de saldo no válida"), std::string::npos)
      << h.messages[0].text;
  EXPECT_TRUE(f->isOpen());
}

TEST_F(SeekformProducts, WarehousesHoldingTheProductInTheYear) {
  seekformEntradaOd().producto = "TOR-001";
  seekformSalida().codigo = "DEL LLAMADOR";
  auto f = abrir("BDS", anio());
  buscar(*f, "", true, vk::kF6);
  EXPECT_EQ(filas(*f), (Filas{{"Principal", "1", "7"}, {"Almacén Norte", "2", "4"}}));
  // By name: warehouses that share a name are one row, their stocks added;
  // by code, a row each.
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre) VALUES "
      "(1, 'DOS-BOD', 'Dos bodegas')");
  documento("EA", hoy(), "Activo", {{"DOS-BOD", 1, "1"}, {"DOS-BOD", 3, "2"}, {"DOS-BOD", 4, "0"}});
  headless::closeBox(*f);
  seekformEntradaOd().producto = "DOS-BOD";
  f = abrir("BDS", anio());
  buscar(*f, "Princ", false, vk::kF6);
  const Filas porNombre = filas(*f);
  ASSERT_EQ(porNombre.size(), 1u);
  EXPECT_EQ(porNombre[0][0], "Principal");
  EXPECT_EQ(porNombre[0][2], "3");
  // The row's code is one of the warehouses of that name.
  const std::string codigo = porNombre[0][1];
  EXPECT_TRUE(codigo == "1" || codigo == "3") << codigo;
  EXPECT_NE(lkTextoCadena().texto.str().find("movinv_det_" + std::to_string(anio())),
            std::string::npos);
  buscar(*f, "", true, vk::kF6);
  EXPECT_EQ(filas(*f), (Filas{{"Principal", "1", "1"}, {"Principal", "3", "2"}}));
  headless::dblClickCell(*f, "TABMOV", 2, 0);
  EXPECT_EQ(seekformSalida().tipo, "BDS");
  EXPECT_EQ(seekformSalida().bodega.str(), "0003");
  EXPECT_EQ(seekformSalida().codigo, "DEL LLAMADOR");
  EXPECT_EQ(lkTextoCadena().texto.trimmed(), "");
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(SeekformProducts, AYearOfTheWrongShapeOrWithoutTablesFindsNoWarehouse) {
  seekformEntradaOd().producto = "TOR-001";
  auto f = abrir("BDS", 0);
  buscar(*f, "", true, vk::kF6);
  EXPECT_TRUE(filas(*f).empty());
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Año Sin Tablas de Movimiento");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_TRUE(f->isOpen());
  headless::closeBox(*f);

  f = abrir("BDS", 1999);
  buscar(*f, "", true, vk::kF6);
  EXPECT_TRUE(filas(*f).empty());
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[1].text.rfind("Se generó error en el Método Busca Bodegas Saldo", 0), 0u)
      << h.messages[1].text;
  EXPECT_TRUE(f->isOpen());
}

// More products than a screen: all of them in order, the same name ordered by
// code across the first screen's end, each with its stock.
TEST_F(SeekformProducts, ManyProductsListedWholeEachWithItsStock) {
  std::string valores;
  for (int i = 1; i <= 40; ++i) {
    char cod[16];
    std::snprintf(cod, sizeof cod, "S-%03d", 41 - i);  // inserted out of order
    valores += std::string(valores.empty() ? "" : ", ") + "(1, '" + cod + "', 'Perno', 'PT')";
  }
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_tipoprod) VALUES " +
      valores + ", (1, 'S-100', 'Perno 100%', 'PT'), (1, 'S-000', 'Pernos 1000', 'PT')");
  documento("EA", hoy(), "Activo",
            {{"S-002", 1, "5"},
             {"S-030", 1, "8"},
             {"S-030", 2, "1"},
             {"S-100", 1, "2"},
             {"S-000", 1, "3"}});
  auto f = abrir("ART");
  headless::click(*f, "chkSaldos");
  buscar(*f, "Perno", false, vk::kF6);
  const Filas todas = filas(*f);
  ASSERT_EQ(todas.size(), 42u);
  for (int i = 0; i < 40; ++i) {
    char cod[16];
    std::snprintf(cod, sizeof cod, "S-%03d", i + 1);
    EXPECT_EQ(todas[static_cast<std::size_t>(i)][1], cod) << i;
  }
  EXPECT_EQ(todas[40][1], "S-100");
  EXPECT_EQ(todas[41][1], "S-000");
  EXPECT_EQ(todas[41][0], "Pernos 1000");
  EXPECT_EQ(todas[1][6], "5");
  EXPECT_EQ(todas[1][7], "1: 5.00");
  // The procedure gives every row its stock, however far down.
  EXPECT_EQ(todas[24][6], "0");
  EXPECT_EQ(todas[29][6], "9");
  EXPECT_EQ(todas[29][7], "1: 8.00 | 2: 1.00");
  EXPECT_EQ(todas[41][6], "3");
  headless::clickCell(*f, "TABMOV", 30, 0);
  EXPECT_EQ(lkSeekformSaldo().codigo, "S-030");

  // With stock only, the database filters every match.
  headless::click(*f, "chkSaldos");
  buscar(*f, "Perno", false, vk::kF7);
  std::vector<std::string> codigos;
  for (const auto& fila : filas(*f)) codigos.push_back(fila[1] + " " + fila[6]);
  EXPECT_EQ(codigos, (std::vector<std::string>{"S-002 5", "S-030 9", "S-100 2", "S-000 3"}));
  // A "%" typed is a wildcard, in both searches: "100%" finds "Perno 100%"
  // and "Pernos 1000" alike.
  for (const bool conSaldo : {true, false}) {
    buscar(*f, "100%", false, vk::kF7);
    std::vector<std::string> halladas;
    for (const auto& fila : filas(*f)) halladas.push_back(fila[1]);
    EXPECT_EQ(halladas, (std::vector<std::string>{"S-100", "S-000"})) << conSaldo;
    headless::click(*f, "chkSaldos");
  }
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(SeekformProducts, PopUpShowsTheStockByWarehouse) {
  auto f = abrir("ART");
  buscar(*f, "Tornillo de acero", false, vk::kF6);
  ASSERT_EQ(filas(*f).size(), 1u);
  bool visto = false;
  h.script("FRMVERSALDO", [&](Form& v) {
    visto = true;
    EXPECT_EQ(v.caption(), "Saldos del Producto");
    EXPECT_EQ(v.text("txtCodArt").text(), "TOR-001");
    EXPECT_EQ(v.text("txtNomArt").text(), "Tornillo de acero 1/4");
    EXPECT_EQ(filas(v), (Filas{{"1", "Principal", "7"}, {"2", "Almacén Norte", "4"}}));
    // Two plain boxes and the three columns with their widths only.
    EXPECT_FALSE(v.text("txtCodArt").readOnly());
    EXPECT_FALSE(v.text("txtNomArt").readOnly());
    EXPECT_EQ(v.grid("TABMOV").colFormat(2), "");
  });
  h.popupChoices.push_back("mnuVerSaldo");
  headless::clickCell(*f, "TABMOV", 1, 0);
  headless::mouseUp(*f, "TABMOV", mouse::kRight);
  EXPECT_EQ(h.popups, (std::vector<std::string>{"PopUpSaldo"}));
  EXPECT_TRUE(visto);
  EXPECT_EQ(lkSeekformSaldo().codigo, "TOR-001");
  EXPECT_EQ(lkSeekformSaldo().nombre, "Tornillo de acero 1/4");
  EXPECT_EQ(lkSeekformSaldo().fecha, Date::today().text());
  EXPECT_TRUE(f->isOpen());
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(SeekformProducts, ThePopUpFormOfAProductWithoutStockShowsItAlone) {
  lkSeekformSaldo().codigo = "TOR-002";
  lkSeekformSaldo().nombre = "Tornillo de bronce";
  lkSeekformSaldo().fecha = Date::today().text();
  auto r = h.open("FRMVERSALDO", "SEEKFORM.dll");
  ASSERT_TRUE(r) << r.message;
  EXPECT_EQ(r.form->text("txtCodArt").text(), "TOR-002");
  EXPECT_TRUE(filas(*r.form).empty());
  headless::closeBox(*r.form);

  // A year without movement tables: no stock anywhere, no message.
  lkSeekformSaldo().codigo = "TOR-001";
  lkSeekformSaldo().fecha = "1999/12/31";
  r = h.open("FRMVERSALDO", "SEEKFORM.dll");
  ASSERT_TRUE(r) << r.message;
  EXPECT_TRUE(filas(*r.form).empty());
  lkSeekformSaldo().fecha = Date::today().text();
  r = h.open("FRMVERSALDO", "SEEKFORM.dll");
  EXPECT_EQ(filas(*r.form).size(), 2u);
  EXPECT_TRUE(h.messages.empty());

  // The connection is opened first: when it cannot be, the product is not
  // shown either.
  const std::string propia = conexionAdo().texto.str();
  auto texto = data::parseConnectionText(connectionText());
  texto.database = "no_existe_esta_base";
  conexionAdo().texto = data::formatConnectionText(texto);
  r = h.open("FRMVERSALDO", "SEEKFORM.dll");
  conexionAdo().texto = propia;
  ASSERT_TRUE(r) << r.message;
  EXPECT_EQ(r.form->text("txtCodArt").text(), "");
  EXPECT_EQ(h.messages.size(), 1u);
}

TEST_F(SeekformProducts, MovingInTheGridHandsTheProductToThePopUp) {
  auto f = abrir("ART");
  headless::click(*f, "chkSaldos");
  buscar(*f, "T", false, vk::kF6);
  headless::clickCell(*f, "TABMOV", 3, 2);
  EXPECT_EQ(lkSeekformSaldo().codigo, "TUE-001");
  headless::clickCell(*f, "TABMOV", 2, 0);
  EXPECT_EQ(lkSeekformSaldo().codigo, "TOR-002");
  // The heading row never stays current while there are data rows.
  headless::clickCell(*f, "TABMOV", 0, 2);
  EXPECT_EQ(f->grid("TABMOV").row(), 1);
  EXPECT_EQ(lkSeekformSaldo().codigo, "TOR-001");
  EXPECT_TRUE(h.popups.empty());
}

// The pop-up takes the current row whichever it is: with nothing found, the heading row.
TEST_F(SeekformProducts, ThePopUpTakesTheCurrentRowEvenTheHeading) {
  auto f = abrir("ART");
  buscar(*f, "no hay tal producto", false, vk::kF6);
  ASSERT_TRUE(filas(*f).empty());
  const auto& tabla = f->grid("TABMOV");
  headless::mouseUp(*f, "TABMOV", mouse::kRight);
  EXPECT_EQ(h.popups, (std::vector<std::string>{"PopUpSaldo"}));
  EXPECT_EQ(lkSeekformSaldo().nombre.trimmed(), tabla.textMatrix(0, 0));
  EXPECT_EQ(lkSeekformSaldo().codigo.trimmed(), tabla.textMatrix(0, 1));
}

TEST_F(SeekformProducts, EquipmentModeHasNoPopUp) {
  auto f = abrir("EQU");
  headless::click(*f, "chkSaldos");
  buscar(*f, "", false, vk::kF6);
  ASSERT_EQ(filas(*f).size(), 1u);
  headless::clickCell(*f, "TABMOV", 1, 0);
  headless::mouseUp(*f, "TABMOV", mouse::kRight);
  EXPECT_TRUE(h.popups.empty());
  EXPECT_EQ(lkSeekformSaldo().codigo, "");
}

TEST_F(SeekformProducts, RequestEventForAProductWithoutStock) {
  auto f = abrir("ART");
  headless::click(*f, "chkSaldos");
  buscar(*f, "Tornillo de bronce", false, vk::kF6);
  h.popupChoices.push_back("mnuEvento");
  headless::clickCell(*f, "TABMOV", 1, 0);
  headless::mouseUp(*f, "TABMOV", mouse::kRight);
  EXPECT_EQ(linkageEventos().tipo, "Buscar");
  EXPECT_EQ(linkageEventos().tabla, "Productos");
  EXPECT_EQ(linkageEventos().codigo, "TOR-002");
  EXPECT_EQ(linkageEventos().evento, "Producto solicitado sin existencias o insuficiente");
  // The events form records the request as it closes, and the search goes on.
  EXPECT_EQ(h.count("NOTEFORM"), 1);
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_TRUE(f->isOpen());
  data::Recordset rs(root(), "SELECT CONCAT_WS('|', tipo, tabla, codigo) FROM Teskal_eventos");
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs[0].str(), "Buscar|Productos|TOR-002");
}

}  // namespace
}  // namespace teskal::lookups::testing
