// The search form opened by name in each mode: caption, grid layout, buttons,
// the starting text, and what happens before any search.
#include "lookups/seekform.h"
#include "lookups/seekform_fixture.h"

namespace teskal::lookups::testing {
namespace {

using namespace forms;

// Opens the search form in one mode after another and checks what is on screen before a search,
// then how it starts, stays idle and closes. Each Apertura is one row of that table: the mode code
// and the caption, column titles, visible buttons and initial option expected for it. The later
// tests set up shared state first (the server's day, the warehouses, the starting text, the
// connection text) and open the form afterwards, because these are read as it opens.
struct Apertura {
  std::string modo;
  std::string caption;
  std::vector<std::string> titulos;
  bool nuevo;
  bool saldos;
  bool porCodigo;
};

TEST_F(SeekformTest, EachModeOpensWithItsCaptionLayoutAndButtons) {
  // Shared by the four third-party modes and the four product modes of the table, which differ in
  // code and, for some, in caption.
  const std::vector<std::string> terceros = {"Nombre de la Compañía", "Código"};
  const std::vector<std::string> productos = {"Nombre del Producto o Artículo",
                                              "Código",
                                              "Familia",
                                              "Grupo",
                                              "SubGrupo",
                                              "Precio Vta 1",
                                              "Saldo Total",
                                              "Saldo en Bodegas"};
  // CTA alone starts with the search by code. The last two rows show that the code is compared
  // whole and by case: they get the general caption and three titles, with the new-record button
  // visible.
  const std::vector<Apertura> casos = {
      {"CTA",
       "Buscar en Maestro de Cuentas",
       {"Código", "Nombre de la Cuenta"},
       false,
       false,
       true},
      {"SUC",
       "Buscar en Maestro de Sucursales",
       {"Nombre de la Sucursal", "Código"},
       false,
       false,
       false},
      {"CEN",
       "Buscar en Maestro de Centros de Costo",
       {"Nombre del Centro de Costos", "Código"},
       false,
       false,
       false},
      {"PROY",
       "Buscar en Maestro de Proyectos",
       {"Nombre del Proyecto", "Código"},
       false,
       false,
       false},
      {"TER", "Buscar en Maestro de Terceros", terceros, true, false, false},
      {"ING", "Buscar en Maestro de Terceros (Ingenieros)", terceros, true, false, false},
      {"VEN", "Buscar en Maestro de Terceros (Vendedores)", terceros, true, false, false},
      {"TAL", "Buscar en Maestro de Terceros (Taller)", terceros, true, false, false},
      {"ART", "Buscar en Maestro de Artículos", productos, false, true, false},
      {"MP", "Buscar en Maestro de Artículos", productos, false, true, false},
      {"EQU", "Buscar en Maestro de Artículos", productos, false, true, false},
      {"FPP", "Buscar en Maestro de Artículos - Materias Primas y Materias primas fabricadas",
       productos, false, true, false},
      {"BOD",
       "Buscar en Maestro de Bodegas",
       {"Nombre de la Bodega", "Código"},
       false,
       false,
       false},
      {"BD1",
       "Buscar en Maestro de Bodegas",
       {"Nombre de la Bodega", "Código"},
       false,
       false,
       false},
      {"BDS",
       "Buscar en Maestro de Bodegas con Existencia del Producto",
       {"Nombre de la Bodega", "Código", "Saldo"},
       false,
       false,
       false},
      {"ZON", "Buscar en Maestro de Zonas", {"Nombre de la Zona", "Código"}, false, false, false},
      {"AEROP",
       "Buscar en Referencia Aeropuertos",
       {"Nombre del Aeropuerto", "Código", "Ciudad", "País"},
       false,
       false,
       false},
      // Not a mode: lower case, or a character after the code.
      {"art", "Buscar en Maestro", {"Código", "Nombre de la Compañía", "Nit"}, true, false, false},
      {"TERX", "Buscar en Maestro", {"Código", "Nombre de la Compañía", "Nit"}, true, false, false},
  };
  for (const Apertura& c : casos) {
    SCOPED_TRACE(c.modo);
    auto f = abrir(c.modo);
    ASSERT_TRUE(f && f->isOpen());
    EXPECT_EQ(f->caption(), c.caption);
    EXPECT_EQ(titulos(*f), c.titulos);
    // The heading row alone: opening lists nothing.
    EXPECT_EQ(f->grid("TABMOV").rows(), 1);
    EXPECT_EQ(f->button("CMD-NUEVO").visible(), c.nuevo);
    EXPECT_EQ(f->button("CMD-NUEVO").caption(), "Nuevo Registro");
    EXPECT_FALSE(f->button("CMD-NUEVO").picture().empty());
    EXPECT_TRUE(f->animatedButton("cmdNuevo").visible()) << "never hidden";
    // Not the same as c.nuevo: "art" and "TERX" show the button too, but keep the 0,0 settings of
    // the other modes.
    const bool terceros = c.modo == "TER" || c.modo == "ING" || c.modo == "VEN" || c.modo == "TAL";
    // The cast to a reference throws if the form opened by name is not a SEEKFORM, so a wrong
    // class cannot pass unnoticed.
    EXPECT_EQ(dynamic_cast<SEEKFORM&>(*f).ajustesNuevo(), terceros ? "2|3|2,1" : "2|3|0,0");
    EXPECT_EQ(f->check("chkSaldos").visible(), c.saldos);
    // The two options are checked as opposites, so exactly one is on at the start.
    EXPECT_EQ(f->option("rb-cod").value(), c.porCodigo);
    EXPECT_EQ(f->option("rb-nom").value(), !c.porCodigo);
    headless::closeBox(*f);
  }
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(SeekformTest, ProductLayoutFormatsAndAlignsItsNumbers) {
  auto f = abrir("ART");
  const Grid& g = f->grid("TABMOV");
  EXPECT_EQ(g.colWidth(0), 5000);
  EXPECT_EQ(g.colFormat(5), "Currency");
  EXPECT_EQ(g.colFormat(6), "#,##0.0000");
  EXPECT_EQ(g.colAlignment(5), Align::Right);
  // Column 7 holds the stock by warehouse as text, so it stays on the left, while the price in
  // column 5 is aligned as a number.
  EXPECT_EQ(g.colAlignment(7), Align::Left);
  EXPECT_EQ(g.fixedCols(), 0);
  // The stock is today's: the server's day.
  EXPECT_EQ(f->text("txtFecha").text(), "2025/03/18");
  EXPECT_TRUE(f->text("txtFecha").visible());
}

// Today is the server's legal date, not the machine's: the forms' today is
// left on another day.
TEST_F(SeekformTest, TheStockDateIsTheServersToday) {
  // Set before the form opens, since txtFecha is filled at that point; the day then shows with
  // slashes, as 2031/12/31.
  data::fixServerDay("2031-12-31");
  auto f = abrir("ART");
  EXPECT_EQ(f->text("txtFecha").text(), "2031/12/31");
}

TEST_F(SeekformTest, StockFilterIsTickedWhereAWarehouseKeepsInventory) {
  auto sin = abrir("ART");
  // No warehouse has been added yet, so there is none that keeps inventory.
  EXPECT_EQ(sin->check("chkSaldos").value(), 0);
  headless::closeBox(*sin);

  // Neither row may tick the filter: the one of company 1 has controlinv 0, and the one with
  // controlinv 1 belongs to company 2.
  root().execute(
      "INSERT INTO mae_bodegas (empresa, cod, nombre, controlinv) VALUES "
      "(1, 1, 'Principal', 0), (2, 9, 'Otra empresa', 1)");
  // Opened again after each insert, because the tick is decided on opening and a form already open
  // would not show the change.
  auto otra = abrir("PF");
  EXPECT_EQ(otra->check("chkSaldos").value(), 0);
  headless::closeBox(*otra);

  root().execute(
      "INSERT INTO mae_bodegas (empresa, cod, nombre, controlinv) VALUES "
      "(1, 2, 'Almacén', 1)");
  auto con = abrir("PF");
  // Warehouse 2 is enough, although warehouse 1 of the same company still has controlinv 0.
  EXPECT_EQ(con->check("chkSaldos").value(), 1);
}

TEST_F(SeekformTest, StartingTextIsShownAndNothingRunsBeforeF6OrF7) {
  // A zone that the starting text would match, so a search run too early would show up as a second
  // row.
  root().execute("INSERT INTO mae_zonas (empresa, cod, nombre) VALUES (1, 'N', 'Norte')");
  auto f = abrir("ZON", 0, "Nor");
  EXPECT_EQ(f->text("TxtCod").text(), "Nor");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  // Typing, the options and Enter in the text box search nothing.
  headless::type(*f, "TxtCod", "No");
  headless::click(*f, "rb-cod");
  // Clicked last so that the search below goes by name: the text is now "No", which starts Norte
  // but not the code N.
  headless::click(*f, "rb-nom");
  headless::press(*f, vk::kReturn);
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  // F6 released at once, before any click, searches.
  headless::keyUp(*f, vk::kF6);
  EXPECT_EQ(filas(*f), (Filas{{"Norte", "N"}}));
}

TEST_F(SeekformTest, ClosingBlanksTheStartingTextAndLeavesTheAnswerAlone) {
  // Markers standing for an earlier answer; leaving with Esc must not overwrite or blank them.
  seekformSalida().tipo = "PREV";
  seekformSalida().codigo = "ANTERIOR";
  root().execute("INSERT INTO mae_zonas (empresa, cod, nombre) VALUES (1, 'N', 'Norte')");
  auto f = abrir("ZON", 0, "Nor");
  headless::keyUp(*f, vk::kF7);
  // A row is listed before leaving, so the untouched answer is not merely due to an empty grid.
  ASSERT_EQ(filas(*f).size(), 1u);
  headless::press(*f, vk::kEscape);
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(seekformSalida().tipo, "PREV");
  EXPECT_EQ(seekformSalida().codigo, "ANTERIOR");
  // lkTextoCadena is shared and also receives the statement in MOSTRAR_BODEGAS_SALDO, so text left
  // there could appear as the starting text of the next search.
  EXPECT_EQ(lkTextoCadena().texto.trimmed(), "");
}

TEST_F(SeekformTest, AnUnknownModeSearchesNothing) {
  root().execute("INSERT INTO mae_zonas (empresa, cod, nombre) VALUES (1, 'N', 'Norte')");
  // Lower case on purpose: ZON with no text would list the zone just inserted, so the single
  // heading row shows that neither key searched.
  auto f = abrir("zon");
  headless::keyUp(*f, vk::kF6);
  headless::keyUp(*f, vk::kF7);
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  // An unknown mode is passed over in silence, not reported as an error.
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(SeekformTest, AConnectionThatCannotOpenIsReportedAndTheFormCloses) {
  auto texto = data::parseConnectionText(connectionText());
  // Just the database name is changed, so server and user stay valid and the failure comes from
  // the missing database.
  texto.database = "no_existe_esta_base";
  conexionAdo().texto = data::formatConnectionText(texto);
  seekformEntrada().tipo = "TER";
  auto r = h.open("SEEKFORM", "SEEKFORM.dll");
  // Opening counts as a success even so: the form is created, reports the failure itself and
  // closes, which is why r holds a form that is no longer open.
  ASSERT_TRUE(r) << r.message;
  EXPECT_FALSE(r.form->isOpen());
  // One message and no more: the failed connection must not lead on to further errors.
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método Conecta al Servidor", 0), 0u)
      << h.messages[0].text;
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(h.messages[0].style, mb::kCritical);
}

}  // namespace
}  // namespace teskal::lookups::testing
