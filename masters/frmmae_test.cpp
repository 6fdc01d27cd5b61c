// The masters browser's start-up, close and the lists of the core categories.
#include <gtest/gtest.h>

#include "common/session/version_programa.h"
#include "masters/frmmae_fixture.h"
#include "platform/forms/headless/setup.h"
#include "tests/support/conexiones_abiertas.h"
#include "tests/support/routines.h"

namespace teskal::masters::testing {
namespace {

using Filas = std::vector<std::string>;

// The year is the server's day's, not the machine's: the forms' today is left
// in another year.
TEST_F(FrmmaeTest, AnAdministratorsYearIsTheServersToday) {
  datos();
  // Set before the form opens, because the start-up reads the day once to fill the date, the year
  // box and the year in the linkage. The test's accounts belong to other years, so the list comes
  // out empty.
  data::fixServerDay("2032-01-01");
  auto f = abrir();
  EXPECT_EQ(f->datePicker("TxtFecha").date(), (forms::Date{2032, 1, 1}));
  EXPECT_EQ(f->text("TXT-ANO").text(), "2032");
  EXPECT_EQ(linkagePucAno().ano.str(), "2032");
  EXPECT_TRUE(filas(*f).empty());
}

TEST_F(FrmmaeTest, AnAdministratorStartsOnThisYearsChartOfAccountsUnasked) {
  datos();
  // The database says ordinary user without rights: asking would refuse.
  root().execute("UPDATE usuarios SET tipo = 'U'");
  auto f = abrir();
  EXPECT_EQ(f->caption(),
            std::string(common::kVersionPrograma) + "- Maestros - COMERCIALIZADORA UNO");
  EXPECT_EQ(f->categoriaActual(), "P ");
  EXPECT_EQ(f->label("LBL-MAE").caption(), "CUENTAS CONTABLES");
  EXPECT_EQ(f->text("TXT-ANO").text(), std::to_string(anoActual()));
  EXPECT_TRUE(f->text("TXT-ANO").visible());
  // Each name is indented by one blank less than its code has digits: "1 1 05" has four digits and
  // three blanks, "1 1 05 05" has six and five.
  EXPECT_EQ(filas(*f), (Filas{"1|ACTIVO", "1 1| DISPONIBLE", "1 1 05|   CAJA",
                              "1 1 05 05|     CAJA GENERAL"}));
  EXPECT_EQ(f->label("TxtRegistros").caption(), "4");
  EXPECT_EQ(f->label("LblCodigo1").caption(), "Orden de Lista");
  EXPECT_EQ(f->label("LblCodigo").caption(), "Abrir Registro");
  EXPECT_EQ(f->label("LBL-CODAB").caption(), "Código");
  EXPECT_FALSE(f->datePicker("TxtFecha").visible());
  EXPECT_EQ(f->datePicker("TxtFecha").format(), "yyyyMMdd");
  EXPECT_EQ(linkagePucAno().ano.str(), std::to_string(anoActual()));
  for (const char* b : {"AMCButton1", "AMCButton17", "AMCButton18", "AMCButton26", "AMCButton6"})
    EXPECT_TRUE(f->pictureButton(b).enabled()) << b;
  EXPECT_TRUE(f->timer("KeepAlive").enabled());
  EXPECT_EQ(f->timer("KeepAlive").interval(), 2000);
  // A tick on a healthy connection is silent.
  hl::tick(*f, "KeepAlive");
  EXPECT_TRUE(h.messages.empty());
  // The start-up shows the chart and its year alone; the chart's Tools
  // entries and button come with its category button.
  EXPECT_FALSE(f->menu("mnuCopPuc").visible());
  EXPECT_FALSE(f->menu("MnuCopParam").visible());
  hl::click(*f, "AMCButton1");
  EXPECT_TRUE(f->pictureButton("CMD-PUCLEG").visible());
  EXPECT_TRUE(f->menu("mnuCopPuc").visible());

  hl::menu(*f, "MNU-SALIR");
  EXPECT_FALSE(f->isOpen());
  // The timer has to stop with the form, or it would go on ticking for a closed browser.
  EXPECT_FALSE(f->timer("KeepAlive").enabled());
}

// The keep-alive passes short code 1 and a missing table over; any other
// failure is told on every tick, and the browser stays open with its timer.
TEST_F(FrmmaeTest, AKeepAliveFailureIsToldOnEveryTickAndTheBrowserStays) {
  datos();
  auto f = abrir();
  teskal::testing::KeepAliveQueFalla keepAlive{root()};
  // Gives the keep-alive the SQL it is to run and ticks once, so each call stands for one failure.
  const auto falla = [&](const std::string& cuerpo) {
    keepAlive.fallar(cuerpo);
    hl::tick(*f, "KeepAlive");
  };
  // The messages are counted from here, so whatever the start-up may have told does not matter.
  const auto antes = h.messages.size();
  // MYSQL_ERRNO sets the error's short code to 1, the one passed over. The signal further down
  // sets none, so it arrives with the server's general code for a raised condition and is told.
  falla("SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'pasa'");
  falla("SELECT * FROM tabla_que_no_existe");
  EXPECT_EQ(h.messages.size(), antes);
  ASSERT_TRUE(f->isOpen());
  falla("SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Servidor en mantenimiento'");
  ASSERT_EQ(h.messages.size(), antes + 1);
  EXPECT_EQ(h.messages.back().text,
            "Se generó error en el Método KeepAlive           -  Error Id. Servidor en "
            "mantenimiento");
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  ASSERT_TRUE(f->isOpen());
  EXPECT_TRUE(f->timer("KeepAlive").enabled());
  // The failing SQL is still in place. A second message shows that the first neither stopped the
  // timer nor silenced later ticks.
  hl::tick(*f, "KeepAlive");
  EXPECT_EQ(h.messages.size(), antes + 2);
  EXPECT_TRUE(f->isOpen());

  // A lost connection is told too, on every tick: the browser stays, and
  // nothing opens the connection again behind the message.
  keepAlive.fallar("DO 0");
  // The browser is closed and opened again so that its connections can be told from the others:
  // the list of open ones is taken between the two, and what is new after abrir belongs to the new
  // browser.
  f->close();
  const auto abiertas = teskal::testing::conexionesAbiertas(root());
  f = abrir();
  // Only the new browser's connections are ended; root's own must live, since it is the one that
  // ends them.
  for (long long id : teskal::testing::conexionesNuevas(root(), abiertas))
    teskal::testing::terminarConexion(root(), id);
  h.messages.clear();
  hl::tick(*f, "KeepAlive");
  ASSERT_EQ(h.messages.size(), 1u);
  // Only the beginning is compared, because the rest is the driver's own text for a lost
  // connection.
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método KeepAlive", 0), 0u)
      << h.messages[0].text;
  EXPECT_TRUE(f->isOpen());
  // Had the first tick opened the connection again, this one would be silent and the count would
  // stay at 1.
  hl::tick(*f, "KeepAlive");
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[1].text.rfind("Se generó error en el Método KeepAlive", 0), 0u)
      << h.messages[1].text;
  EXPECT_TRUE(f->isOpen());
}

// The designed texts: captions where the buttons have them, none on the code
// button and on the tools menu's first item, the three frames.
TEST_F(FrmmaeTest, TheButtonsAndMenuCarryTheirDesignedTexts) {
  auto f = abrir();
  for (const auto& [boton, caption] : {std::pair{"AMCButton26", "Estados de Producción"},
                                       {"AMCButton27", "GDS"},
                                       {"AMCButton28", "Tipos de Viaje"},
                                       {"AMCButton29", "Destinos"},
                                       {"AMCButton30", "Otros Tributos"}})
    EXPECT_EQ(f->pictureButton(boton).caption(), caption) << boton;
  EXPECT_EQ(f->button("CMD-CODAB").caption(), "");
  EXPECT_EQ(f->button("CMD-CODAB").toolTip(), "Abrir Registro con el código dado");
  EXPECT_EQ(f->menu("Menu1").caption(), "");
  EXPECT_FALSE(f->menu("Menu1").separator());
  for (const char* marco : {"CmShape1", "CmShape2", "CmShape3"})
    EXPECT_TRUE(f->shape(marco).visible()) << marco;
}

TEST_F(FrmmaeTest, TheCompanyKindPlacesTheSpecialButtons) {
  struct Caso {
    const char* tipo;
    std::vector<std::pair<const char*, int>> mostrados;
  };
  // The kind is compared with its case: the first and the last entry differ only in capitals, and
  // the last gets just AMCButton26. The special buttons shown take places 35 apart from 480 down,
  // so a second one is at 515, and four reach 585, just above the fixed button at 620.
  const Caso casos[] = {
      {"zaraveva",
       {{"AMCButton26", 480}, {"AMCButton27", 515}, {"AMCButton28", 550}, {"AMCButton29", 585}}},
      {"Lumbrasca", {{"AMCButton26", 480}, {"AMCButton20", 515}}},
      {"Quorvantis", {{"AMCButton26", 480}, {"AMCButton21", 515}}},
      {"ZARAVEVA", {{"AMCButton26", 480}}},
  };
  for (const Caso& c : casos) {
    // Set before abrir, because the buttons are placed while the form opens; each case needs a
    // form of its own.
    linkageEmpresa().tipo = c.tipo;
    auto f = abrir();
    std::vector<std::pair<const char*, int>> vistos;
    // The list also holds AMCButton19, which no case expects, so its showing up would spoil the
    // count.
    for (const char* b : {"AMCButton19", "AMCButton20", "AMCButton21", "AMCButton26", "AMCButton27",
                          "AMCButton28", "AMCButton29"})
      if (f->pictureButton(b).visible()) {
        EXPECT_EQ(f->pictureButton(b).left(), 800) << b;
        vistos.push_back({b, f->pictureButton(b).top()});
      }
    // The buttons were gathered in name order, which is not their order on the form: AMCButton20
    // comes before AMCButton26 in the loop but lies below it, at 515 against 480.
    std::sort(vistos.begin(), vistos.end(), [](auto& a, auto& b) { return a.second < b.second; });
    EXPECT_EQ(vistos.size(), c.mostrados.size()) << c.tipo;
    // Nothing else is moved, and the form keeps its size.
    const std::pair<const char*, int> fijos[] = {
        {"AMCButton23", 620}, {"AMCButton24", 655}, {"AMCButton25", 690}};
    for (const auto& [b, top] : fijos) {
      EXPECT_TRUE(f->pictureButton(b).visible()) << b;
      EXPECT_EQ(f->pictureButton(b).left(), 800) << b;
      EXPECT_EQ(f->pictureButton(b).top(), top) << b;
    }
    EXPECT_EQ(f->height(), 730) << c.tipo;
    EXPECT_EQ(f->icon(), "ICOMAE");
    EXPECT_EQ(f->pictureButton("AMCButton26").caption(), "Estados de Producción");
    EXPECT_EQ(f->pictureButton("AMCButton27").caption(), "GDS");
    // The count above is checked with EXPECT, which lets the test go on after a mismatch. The
    // shorter of the two lengths keeps the loop inside both lists.
    for (std::size_t i = 0; i < std::min(vistos.size(), c.mostrados.size()); ++i) {
      // The names are char pointers, so their text has to be compared, not their addresses.
      EXPECT_STREQ(vistos[i].first, c.mostrados[i].first) << c.tipo;
      EXPECT_EQ(vistos[i].second, c.mostrados[i].second) << c.tipo;
    }
    f->close();
  }
}

TEST_F(FrmmaeTest, AnOrdinaryUserOpensWithNoListAndTheButtonsItMayNotUseDisabled) {
  datos();
  usuario("luis", "U");
  // Options 11, 13 and 1E go with the accounts, third parties and products buttons, the three
  // expected enabled below.
  for (const char* o : {"11", "13", "1E"}) permiso(o, "");
  auto f = abrir();
  // Two blanks mean that no category has been chosen; the grid then holds just its header row.
  EXPECT_EQ(f->categoriaActual(), "  ");
  EXPECT_EQ(f->grid("TAB-MAE").rows(), 1);
  EXPECT_EQ(f->grid("TAB-MAE").textMatrix(0, 0), "Codigo");
  EXPECT_EQ(f->grid("TAB-MAE").textMatrix(0, 1), "Nombre / Descripción");
  EXPECT_FALSE(f->text("TXT-ANO").visible());
  EXPECT_EQ(f->text("TXT-ANO").text(), "2008") << "only an administrator starts on this year";
  EXPECT_FALSE(f->pictureButton("CMD-PUCLEG").visible()) << "no road past the chart's rights";
  for (const char* b : {"AMCButton1", "AMCButton3", "AMCButton17"})
    EXPECT_TRUE(f->pictureButton(b).enabled()) << b;
  for (const char* b :
       {"AMCButton2", "AMCButton4", "AMCButton12", "AMCButton18", "AMCButton30", "AMCButton26"}) {
    // A missing right disables a button but does not hide it; hiding is left to the company's
    // kind.
    EXPECT_FALSE(f->pictureButton(b).enabled()) << b;
    EXPECT_TRUE(f->pictureButton(b).visible()) << b;
  }
  // A kind that is neither "A" nor "U" is asked nothing, keeps every button
  // and gets no first list.
  f->close();
  // This user is given one option only, yet buttons without a grant are enabled too, which shows
  // that the grants are not consulted for this kind.
  usuario("eva", "X");
  permiso("11", "");
  auto g = abrir();
  for (const char* b : {"AMCButton1", "AMCButton2", "AMCButton4", "AMCButton26"})
    EXPECT_TRUE(g->pictureButton(b).enabled()) << b;
  EXPECT_EQ(g->grid("TAB-MAE").rows(), 1);
  EXPECT_EQ(g->categoriaActual(), "  ");
}

TEST_F(FrmmaeTest, AConnectionThatWillNotOpenIsToldAndTheFormCloses) {
  // Nothing is expected to listen on port 1, so the opening is refused whatever the database name
  // or user.
  conexionAdo().texto = "DRIVER={MariaDB};SERVER=127.0.0.1;PORT=1;DATABASE=nada;UID=x;PWD=y;";
  auto f = abrir();
  // One message and no more: the start-up ends at the failed connection and does not go on to
  // lists that would each fail in turn.
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método Abre Conexión", 0), 0u)
      << h.messages[0].text;
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_FALSE(f->isOpen());
}

TEST_F(FrmmaeTest, TheChartOfAccountsOfTheYearTypedAndInEitherOrder) {
  datos();
  auto f = abrir();
  hl::click(*f, "OptNom");
  // Sorted by the bare name, so CAJA and CAJA GENERAL come before DISPONIBLE. The indentation
  // still follows the code's level and takes no part in the order.
  EXPECT_EQ(filas(*f), (Filas{"1|ACTIVO", "1 1 05|   CAJA", "1 1 05 05|     CAJA GENERAL",
                              "1 1| DISPONIBLE"}));
  hl::click(*f, "OptCod");
  EXPECT_THROW(hl::type(*f, "TXT-ANO", "20x3"), std::logic_error) << "the mask 9999";
  hl::type(*f, "TXT-ANO", "2023");
  hl::focus(*f, "TXT-CODAB");  // leaving the year box lists nothing
  // The box already says 2023 while the grid keeps the four accounts of the year listed before.
  EXPECT_EQ(filas(*f).size(), 4u);
  hl::focus(*f, "TXT-ANO");
  hl::press(*f, forms::vk::kReturn);  // Enter lists the year typed
  EXPECT_EQ(filas(*f), (Filas{"1 1 10|   BANCOS"}));
  // Enter also carries the year to the linkage, where the chart's other forms read it.
  EXPECT_EQ(linkagePucAno().ano.str(), "2023");
  hl::type(*f, "TXT-ANO", "2019");
  // The year box still has the focus from the step above, so Enter reaches it without another
  // focus call.
  hl::press(*f, forms::vk::kReturn);
  EXPECT_EQ(f->grid("TAB-MAE").rows(), 1);
  EXPECT_EQ(f->label("TxtRegistros").caption(), "1") << "an empty list shows 1";
}

TEST_F(FrmmaeTest, AClickOnTheHeadingSortsTheListByThatColumn) {
  datos();
  auto f = abrir();
  hl::click(*f, "AMCButton10");
  hl::clickCell(*f, "TAB-MAE", 0, 1);
  // The codes and the names of these three rows sort the same way, so the list looks alike after a
  // click on either heading. The ZZ written below is what tells the two columns apart.
  EXPECT_EQ(filas(*f), (Filas{"FV|FACTURA DE VENTA", "NC|NOTA CREDITO", "ND|NOTA DEBITO"}));
  hl::clickCell(*f, "TAB-MAE", 0, 0);
  EXPECT_EQ(filas(*f), (Filas{"FV|FACTURA DE VENTA", "NC|NOTA CREDITO", "ND|NOTA DEBITO"}));
  // A click on a listed row sorts nothing.
  hl::setup::cell(f->grid("TAB-MAE"), 1, 0, "ZZ");  // a code the list shows
  hl::clickCell(*f, "TAB-MAE", 1, 0);
  EXPECT_EQ(filas(*f), (Filas{"ZZ|FACTURA DE VENTA", "NC|NOTA CREDITO", "ND|NOTA DEBITO"}));
  hl::clickCell(*f, "TAB-MAE", 0, 0);
  // By code ZZ goes last; by name its FACTURA DE VENTA would still be first.
  EXPECT_EQ(filas(*f), (Filas{"NC|NOTA CREDITO", "ND|NOTA DEBITO", "ZZ|FACTURA DE VENTA"}));
}

TEST_F(FrmmaeTest, VoucherTypesByKindAndByTheUsersGrants) {
  datos();
  auto f = abrir();
  // One table of voucher types feeds three categories, each showing the types of its own kind:
  // general, purchases and sales.
  const std::pair<const char*, Filas> casos[] = {
      {"AMCButton2", {"CG|COMPROBANTE GENERAL"}},
      {"AMCButton9", {"EA|ENTRADA DE ALMACEN", "OC|ORDEN DE COMPRA"}},
      {"AMCButton10", {"FV|FACTURA DE VENTA", "NC|NOTA CREDITO", "ND|NOTA DEBITO"}},
  };
  for (const auto& [boton, esperadas] : casos) {
    hl::click(*f, boton);
    EXPECT_EQ(filas(*f), esperadas) << boton;
  }
  EXPECT_EQ(f->label("LBL-MAE").caption(), "COMPROBANTES PARA MANEJO DE VENTAS");
  hl::click(*f, "OptNom");
  EXPECT_EQ(filas(*f), (Filas{"FV|FACTURA DE VENTA", "NC|NOTA CREDITO", "ND|NOTA DEBITO"}));
  f->close();

  usuario("luis", "U");
  // These options let the user into the two categories clicked below. Which voucher types are then
  // listed depends on the "com" grants inserted next.
  for (const char* o : {"12", "18"}) permiso(o, "");
  root().execute(
      "INSERT INTO usu_permisos (empresa, id, op_tipo, op_com) VALUES (1, 'luis', 'com', 'ND'), "
      "(2, 'luis', 'com', 'FV')");
  auto g = abrir();
  hl::click(*g, "AMCButton10");
  // Of the three sales types only ND is granted in company 1. The FV grant belongs to company 2
  // and must not count here.
  EXPECT_EQ(filas(*g), (Filas{"ND|NOTA DEBITO"}));
  hl::click(*g, "AMCButton2");
  // No general voucher type is granted, so the list is empty, and an empty list shows 1 as its
  // count.
  EXPECT_EQ(filas(*g), Filas{});
  EXPECT_EQ(g->label("TxtRegistros").caption(), "1");
}

TEST_F(FrmmaeTest, ThirdPartiesByLinkKindAndAll) {
  datos();
  // The name is longer than 20 characters on purpose, to show where the combo cuts it, and the id
  // has two digits, to show its zero filling.
  root().execute(
      "INSERT INTO ref_tervinculos (vinc_id, vinc_nombre) VALUES (40, 'Proveedores de servicios "
      "generales')");
  root().execute("INSERT INTO tervinculo VALUES (800197268, 40)");
  auto f = abrir();
  hl::click(*f, "AMCButton3");
  EXPECT_EQ(f->label("LBL-MAE").caption(), "TERCEROS");
  EXPECT_TRUE(f->combo("CBO-CAT").visible());
  EXPECT_FALSE(f->combo("CBO-CAT1").visible());
  EXPECT_EQ(f->label("LBL-CAT").caption(), "Categorías");
  const auto& cbo = f->combo("CBO-CAT");
  // Todos, then Accionista, Arrendatario, Empleado, EPS, Fondo de Cesantías, Fondo de
  // Pensiones, Ingeniero, Mandante, Propietario, Proveedores..., Vendedor.
  ASSERT_EQ(cbo.listCount(), 12);
  // It opens on the first kind by name, and lists that kind's third parties.
  EXPECT_EQ(cbo.listIndex(), 1);
  // Each kind its name's first 20 characters, its id in 9 digits at 50-58.
  EXPECT_EQ(cbo.list(1).substr(0, 20), "Accionista          ");
  EXPECT_EQ(filas(*f), Filas{});
  // Entry 3 is Empleado, after Accionista and Arrendatario.
  hl::chooseIndex(*f, "CBO-CAT", 3);
  EXPECT_EQ(filas(*f), (Filas{"BETA LTDA|900000001"}));
  // The name is cut to 20 characters and 29 blanks follow, 49 in all, so the id's nine digits
  // begin at character 50.
  EXPECT_EQ(cbo.list(10), "Proveedores de servi" + std::string(29, ' ') + "000000040");

  hl::chooseIndex(*f, "CBO-CAT", 10);
  EXPECT_EQ(filas(*f), (Filas{"ALMACENES SA|800197268"}));
  hl::chooseIndex(*f, "CBO-CAT", 0);
  // The order is by number, so ZAPATA LUIS comes first with the lowest one.
  EXPECT_EQ(filas(*f),
            (Filas{"ZAPATA LUIS|123456789", "ALMACENES SA|800197268", "BETA LTDA|900000001"}));
  EXPECT_EQ(f->label("TxtRegistros").caption(), "3");
  const auto& g = f->grid("TAB-MAE");
  EXPECT_EQ(g.colAlignment(1), forms::Align::Right);
  // The commas are only in the text displayed. The cell holds the plain number, as the rows above
  // show, so it can be compared and sorted as a number.
  EXPECT_EQ(g.displayText(1, 1), "123,456,789");
  hl::click(*f, "OptNom");
  EXPECT_EQ(filas(*f).front(), "ALMACENES SA|800197268");
}

TEST_F(FrmmaeTest, WithoutLinkKindsAllThirdPartiesAreListed) {
  datos();
  root().execute("DELETE FROM ref_tervinculos");
  auto f = abrir();
  hl::click(*f, "AMCButton3");
  EXPECT_EQ(f->combo("CBO-CAT").text(), "Todos");
  EXPECT_EQ(filas(*f).size(), 3u);
}

TEST_F(FrmmaeTest, ProductsByFamilyGroupAndSubgroup) {
  datos();
  auto f = abrir();
  hl::click(*f, "AMCButton17");
  EXPECT_EQ(f->label("LBL-CAT").caption(), "Familias");
  EXPECT_EQ(f->label("LBL-CAT1").caption(), "Grupos");
  EXPECT_EQ(f->label("LBL-CAT2").caption(), "SubGrupos");
  EXPECT_TRUE(f->menu("MnuActPV").visible());
  EXPECT_FALSE(f->menu("mnuCopPuc").visible());
  const auto& fam = f->combo("CBO-CAT");
  // A blank entry and the two families. The blank one stands for no filter, and the form opens on
  // the first family, F1.
  ASSERT_EQ(fam.listCount(), 3);
  EXPECT_EQ(fam.list(0), "");
  // The entry: the name in characters 1-50, the code in 51-70.
  EXPECT_EQ(fam.text().substr(50, 2), "F1") << fam.text();
  EXPECT_EQ(fam.text().size(), 70u);
  EXPECT_EQ(filas(*f), (Filas{"P1|ARROZ", "P3|ACEITE"}));
  EXPECT_EQ(f->combo("CBO-CAT1").listIndex(), -1) << "groups select nothing";

  hl::chooseIndex(*f, "CBO-CAT", 0);
  EXPECT_EQ(filas(*f), (Filas{"P1|ARROZ", "P2|AGUA", "P3|ACEITE"}));
  // The family is blank by now, so the group alone decides, and P2 is listed with P1 although it
  // is not in F1.
  hl::chooseIndex(*f, "CBO-CAT1", 1);
  EXPECT_EQ(filas(*f), (Filas{"P1|ARROZ", "P2|AGUA"}));
  // The filters add up: the subgroup narrows the group's P1 and P2 to P1.
  hl::chooseIndex(*f, "CBO-CAT2", 1);
  EXPECT_EQ(filas(*f), (Filas{"P1|ARROZ"}));
  hl::chooseIndex(*f, "CBO-CAT2", 0);
  hl::click(*f, "OptNom");
  // With the subgroup blank again the group still holds, so P1 and P2 are listed, now by name.
  EXPECT_EQ(filas(*f), (Filas{"P2|AGUA", "P1|ARROZ"}));

  // Third parties after products: the one filter, captioned for them.
  hl::click(*f, "AMCButton3");
  EXPECT_EQ(f->label("LBL-CAT").caption(), "Categorías");
  EXPECT_FALSE(f->combo("CBO-CAT2").visible());
  EXPECT_FALSE(f->menu("MnuActPV").visible());

  // Back to products: the first list still applies the group chosen before,
  // then the groups are refilled with none chosen.
  hl::click(*f, "AMCButton17");
  EXPECT_EQ(f->combo("CBO-CAT1").listIndex(), -1);
  // F1 has P1 and P3, and the group chosen before has P1 and P2: only P1 is in both. The list was
  // read before the groups were refilled, which is why it is still filtered while no group is
  // selected.
  EXPECT_EQ(filas(*f), (Filas{"P1|ARROZ"}));
}

TEST_F(FrmmaeTest, TheCompanysSimpleMastersInCodeAndNameOrder) {
  datos();
  auto f = abrir();
  struct Caso {
    const char* boton;
    const char* titulo;
    Filas porCodigo;
    const char* cabecera;
    int ancho;
  };
  // Warehouses are ordered by number, 7 before 12, where a text order would put 12 first.
  const Caso casos[] = {
      {"AMCButton4", "SUCURSALES", {"BOG|BOGOTA", "MED|MEDELLIN"}, "Nombre de la Sucursal", 7400},
      {"AMCButton5",
       "CENTROS DE COSTO",
       {"ADM|ADMINISTRACION"},
       "Nombre del Centro de Costos",
       7400},
      {"AMCButton11", "PROYECTOS", {"PROY1|TORRE NORTE"}, "Nombre del Proyecto", 7400},
      {"AMCButton12", "BODEGAS", {"7|BODEGA SIETE", "12|BODEGA DOCE"}, "Nombre de la Bodega", 7400},
      {"AMCButton13", "ZONAS DE VENTA", {"NTE|NORTE"}, "Nombre de la Zona", 7400},
      {"AMCButton14",
       "FAMILIAS DE PRODUCTOS",
       {"F1|ALIMENTOS", "F2|BEBIDAS"},
       "Nombre de la Familia de Productos",
       6400},
      {"AMCButton15",
       "GRUPOS DE PRODUCTOS",
       {"G1|GRUPO UNO"},
       "Nombre del Grupo de Productos",
       6400},
      {"AMCButton16",
       "SUBGRUPOS DE PRODUCTOS",
       {"S1|SUB UNO"},
       "Nombre del SubGrupo de Productos",
       6400},
  };
  for (const Caso& c : casos) {
    hl::click(*f, c.boton);
    EXPECT_EQ(f->label("LBL-MAE").caption(), c.titulo);
    EXPECT_EQ(filas(*f), c.porCodigo) << c.titulo;
    EXPECT_EQ(f->grid("TAB-MAE").textMatrix(0, 0), "Código");
    EXPECT_EQ(f->grid("TAB-MAE").textMatrix(0, 1), c.cabecera);
    EXPECT_EQ(f->grid("TAB-MAE").colWidth(1), c.ancho);
    // The year belongs to the accounts, and the filter frame to third parties and products, so
    // both must be gone whatever category was shown before.
    EXPECT_FALSE(f->text("TXT-ANO").visible());
    EXPECT_FALSE(f->frame("Grp-Cat").visible());
  }
  hl::click(*f, "OptNom");
  // Choosing the order lists the current category again, here the subgroups, the last one of the
  // loop.
  EXPECT_EQ(filas(*f), (Filas{"S1|SUB UNO"}));
  hl::click(*f, "AMCButton4");
  EXPECT_EQ(filas(*f), (Filas{"BOG|BOGOTA", "MED|MEDELLIN"}));
  hl::click(*f, "AMCButton12");
  // The order chosen outlives a change of category: DOCE now comes before SIETE, the reverse of
  // the order by code above.
  EXPECT_EQ(filas(*f), (Filas{"12|BODEGA DOCE", "7|BODEGA SIETE"}));
  hl::click(*f, "AMCButton1");
  EXPECT_TRUE(f->text("TXT-ANO").visible());
  EXPECT_TRUE(f->menu("mnuCopPuc").visible());
}

TEST_F(FrmmaeTest, AFailedListIsToldAndLeavesTheHeaderRow) {
  datos();
  auto f = abrir();
  // Without the column the zones query fails on the server while the connection stays good.
  root().execute("ALTER TABLE mae_zonas RENAME COLUMN nombre TO nombre_zona");
  hl::click(*f, "AMCButton13");
  // Put back before the checks, because a failed ASSERT leaves the test at once and the table
  // would stay changed.
  root().execute("ALTER TABLE mae_zonas RENAME COLUMN nombre_zona TO nombre");
  EXPECT_EQ(f->grid("TAB-MAE").rows(), 1);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método Abre RecordSet", 0), 0u);
}

TEST_F(FrmmaeTest, TheProductCodeBoxKeepsThirtyCharacters) {
  auto f = abrir();
  const std::string largo(35, 'X');
  hl::type(*f, "TXT-CODAB", largo);
  hl::press(*f, forms::vk::kReturn);
  // Enter does not open the record from this box: abrirCodigo would have emptied it.
  EXPECT_EQ(f->text("TXT-CODAB").text(), largo) << "outside products it stays";
  hl::click(*f, "AMCButton17");
  hl::type(*f, "TXT-CODAB", largo);
  hl::focus(*f, "OptNom");
  EXPECT_EQ(f->text("TXT-CODAB").text(), largo) << "leaving the box changes nothing";
  hl::focus(*f, "TXT-CODAB");
  hl::press(*f, forms::vk::kReturn);
  // The cut to 30 characters comes with Enter, and only in products; the same key left all 35 in
  // the accounts category above.
  EXPECT_EQ(f->text("TXT-CODAB").text(), std::string(30, 'X'));
}

}  // namespace
}  // namespace teskal::masters::testing
