// The branch, zone, project and cost-centre forms on a fresh database, driven
// headless: lists, a new row, a shown row changed, and failures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/forms/item_fijo.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "masters/maestro_fixture.h"
#include "masters/organizacion/frmmaeproy.h"
#include "masters/organizacion/frmmaesuc.h"
#include "masters/organizacion/frmmaezon.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"

namespace teskal::masters {
namespace {

namespace hl = forms::headless;
using forms::mb::kCritical;
using forms::mb::kInformation;

// Seeds two or three rows in each table the forms list, some of which must stay out of the lists:
// a warehouse of company 2, a voucher type with com_fac 0 and a third party whose link is not 5.
class MaestroOrganizacionTest : public testing::MaestroTest {
 protected:
  void SetUp() override {
    MaestroTest::SetUp();
    for (const char* t : {"mae_centros", "mae_proyectos", "mae_zonas", "mae_bodegas",
                          "mae_comprobantes", "mae_terceros", "tervinculo"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 7, 'BODEGA SIETE'), "
        "(1, 12, 'BODEGA DOCE'), (2, 9, 'OTRA')");
    root().execute(
        "INSERT INTO mae_centros (empresa, cod, nombre) VALUES (1, 'ADM', 'ADMINISTRACION'), "
        "(1, 'VEN', 'VENTAS')");
    root().execute("INSERT INTO mae_zonas (empresa, cod, nombre) VALUES (1, 'NTE', 'NORTE')");
    root().execute(
        "INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (1, 'MED', 'MEDELLIN'), "
        "(1, 'BOG', 'BOGOTA')");
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac) VALUES "
        "(1, 'FV', 'FACTURA DE VENTA', 1), (1, 'CG', 'COMPROBANTE GENERAL', 0)");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (123456789, 'ZAPATA LUIS'), "
        "(90012345678901, 'VENDEDORES SAS'), (800197268, 'NO VENDE')");
    // The lists of sellers are expected to hold the two third parties linked with 5 and to leave
    // out the one linked with 2.
    root().execute(
        "INSERT INTO tervinculo VALUES (123456789, 5), (90012345678901, 5), "
        "(800197268, 2)");
  }
  // Makes an UPDATE of the table fail with the server's own error while reads and inserts still
  // work, so a form can open and show its row before its save breaks.
  void fallar(const char* tabla) {
    root().execute(std::string("CREATE TRIGGER prueba_falla BEFORE UPDATE ON ") + tabla +
                   " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'");
  }
};

TEST_F(MaestroOrganizacionTest, ABranchListsItsMastersAndSavesWithTheMunicipalityOfItsDepartment) {
  auto f = abrir<FRMMAESUC>();
  EXPECT_EQ(f->caption(), "Maestro de Sucursales");
  const auto& bod = f->combo("CboBod");
  // Warehouse 9 is missing because it belongs to company 2.
  ASSERT_EQ(bod.listCount(), 2);
  // item counts from 1, so warehouse 7 in second place means 12 is listed before it. The number is
  // padded to four digits.
  EXPECT_EQ(bod.item(2), "0007 - BODEGA SIETE");
  const auto& ven = f->combo("CboVen");
  ASSERT_EQ(ven.listCount(), 2);
  // Looks for the seller by name, so the test does not depend on the order of the list.
  for (int i = 1; i <= 2; ++i) {
    if (ven.item(i).starts_with("ZAPATA")) {
      // The name at 1-100, the tax id as 16 digits at 120-135.
      EXPECT_EQ(ven.item(i), "ZAPATA LUIS" + std::string(108, ' ') + "0000000123456789");
      // code counts from 0, unlike item. It gives the tax id without the zeros shown in the item's
      // text.
      EXPECT_EQ(ven.code(i - 1), "123456789");
    }
  }
  // A department's name at 1-50 and its code at 100, beyond the box's width.
  const auto& deptos = f->combo("CBODEPTO");
  // Nine letters and 90 blanks make 99 characters, which puts the department's code at position
  // 100.
  const int antioquia = deptos.find("ANTIOQUIA" + std::string(90, ' ') + "05");
  ASSERT_GE(antioquia, 0) << deptos.list(0);
  EXPECT_EQ(f->combo("CboLp").listCount(), 6);
  // The municipalities stay empty until a department is chosen.
  EXPECT_EQ(f->combo("CBOMUNI").listCount(), 0);
  // Of the two voucher types seeded, FV is the one with com_fac 1.
  EXPECT_EQ(f->combo("CboFac").listCount(), 1);
  // Opening has already blanked the answer, before anything is typed.
  EXPECT_EQ(variablesExternas().str(), std::string(87, ' '));

  hl::type(*f, "TXT-COD", "CAL");
  hl::type(*f, "TXT-NOM", "CALI CENTRO");
  hl::choose(*f, "CboBod", "0007 - BODEGA SIETE");
  hl::choose(*f, "CboZon", "NTE   - NORTE");
  // The index counts from 0, so this is the third item, saved below as lp 3.
  hl::chooseIndex(*f, "CboLp", 2);
  hl::type(*f, "TXT-TEL", "+57 602 555 1234 ext 12");
  hl::chooseIndex(*f, "CBODEPTO", antioquia);
  // Choosing a department fills the list of municipalities. The second choice below shows that the
  // list is replaced and not added to.
  EXPECT_GT(f->combo("CBOMUNI").listCount(), 100);
  // The name is 12 characters long although its accented letter takes two bytes in UTF-8, so 87
  // blanks bring it to 99 and the code again starts at 100. The padding counts characters, not
  // bytes.
  const int bogota = f->combo("CBODEPTO").find("BOGOTÁ, D.C." + std::string(87, ' ') + "11");
  hl::chooseIndex(*f, "CBODEPTO", bogota);
  ASSERT_EQ(f->combo("CBOMUNI").listCount(), 1);  // the second department's only
  EXPECT_EQ(common::posiciones(f->combo("CBOMUNI").list(0), 100, 4), "001 ");
  // The refilled list has no choice made, so no municipality is saved for the new department until
  // the user picks one.
  EXPECT_EQ(f->combo("CBOMUNI").listIndex(), -1);
  hl::chooseIndex(*f, "CBOMUNI", 0);
  hl::chooseIndex(*f, "CboFac", 0);
  hl::click(*f, "BTN-SALVAR");
  guardadoConExito();
  EXPECT_FALSE(f->isOpen());
  // "S" with row 0000 tells the caller that the row was added.
  EXPECT_EQ(devuelto(), "S|0000|CAL|CALI CENTRO");
  // Lists left without a choice store a blank code, or 0.
  EXPECT_EQ(fila("SELECT CONCAT_WS('|', nombre, bodega, centro, zona, vendedor, lp, telefono, "
                 "depto, muni, suc_fac) FROM mae_sucursales WHERE empresa = 1 AND cod = 'CAL'"),
            "CALI CENTRO|7||NTE|0|3|+57 602 555 1234 ext 12|11|001|FV");
}

TEST_F(MaestroOrganizacionTest, AShownBranchIsChangedAndHandsBackItsRow) {
  // Gives the branch a value for each of its lists but the one of price lists a code to find among
  // items, and sets lp to 4, so the display has to select an item in each of them.
  root().execute(
      "UPDATE mae_sucursales SET bodega = 12, centro = 'VEN', zona = 'NTE', "
      "vendedor = 90012345678901, lp = 4, direccion = 'CRA 1', depto = '05', muni = '002', "
      "suc_fac = 'FV' WHERE empresa = 1 AND cod = 'MED'");
  // The last argument is the row number the caller sends, and it comes back as 0003 in the answer.
  auto f = abrir<FRMMAESUC>("E", "MED", 3);
  EXPECT_TRUE(f->text("TXT-COD").readOnly());
  // Showing the row locks the code and moves the focus to the name, the first box that can still
  // be changed.
  EXPECT_EQ(f->focused(), &f->text("TXT-NOM"));
  EXPECT_TRUE(f->combo("CboBod").text().starts_with("0012 - "));
  EXPECT_TRUE(f->combo("Cbocen").text().starts_with("VEN"));
  EXPECT_TRUE(f->combo("CboVen").text().starts_with("VENDEDORES SAS"));
  EXPECT_EQ(f->combo("CboLp").text(), "4");
  EXPECT_TRUE(f->combo("CBODEPTO").text().starts_with("ANTIOQUIA"));
  // Municipality 002 can be selected just if the list was filled for department 05 first, so the
  // display has to set the department before the municipality.
  EXPECT_TRUE(f->combo("CBOMUNI").text().starts_with("ABEJORRAL"));
  EXPECT_EQ(f->text("TXT-DIR").text(), "CRA 1");
  hl::type(*f, "TXT-NOM", "MEDELLIN POBLADO");
  // Saves through the menu item, which runs the same method as the button.
  hl::menu(*f, "MNU-SALVAR");
  guardadoConExito();
  EXPECT_EQ(devuelto(), "E|0003|MED|MEDELLIN POBLADO");
  // The save rewrites all of the form's columns from the controls. Warehouse, seller and
  // municipality keep their values because the display had selected them.
  EXPECT_EQ(fila("SELECT CONCAT_WS('|', nombre, bodega, vendedor, muni) FROM mae_sucursales "
                 "WHERE empresa = 1 AND cod = 'MED'"),
            "MEDELLIN POBLADO|12|90012345678901|002");

  // A code typed on a new form that exists is shown on leaving the box.
  f = abrir<FRMMAESUC>();
  hl::type(*f, "TXT-COD", "BOG");
  // Moving the focus away raises LostFocus on the code box, which is what looks the code up.
  hl::focus(*f, "TXT-NOM");
  EXPECT_EQ(f->text("TXT-NOM").text(), "BOGOTA");
  EXPECT_TRUE(f->text("TXT-COD").readOnly());
}

// The boxes take texts of any length, stored cut to their columns; Tab runs
// through the boxes and lists as the form orders them, the button before the
// invoice type; the lists drop down to their own heights.
TEST_F(MaestroOrganizacionTest, ABranchTakesLongTextsWholeAndTabsInItsOwnOrder) {
  auto f = abrir<FRMMAESUC>();
  // LAR is not stored yet, so leaving the box shows no row and locks nothing, and the tabbing
  // starts from an ordinary new form.
  hl::type(*f, "TXT-COD", "LAR");
  std::vector<std::string> vistos{"TXT-COD"};
  // The starting box and twelve presses give the thirteen stops expected below.
  for (int i = 0; i < 12; ++i) {
    hl::press(*f, forms::vk::kTab);
    vistos.push_back(f->focused() ? f->focused()->name() : "");
  }
  EXPECT_EQ(vistos, (std::vector<std::string>{"TXT-COD", "TXT-NOM", "CboBod", "Cbocen", "CboZon",
                                              "CboVen", "CboLp", "TXT-DIR", "TXT-TEL", "CBODEPTO",
                                              "CBOMUNI", "BTN-SALVAR", "CboFac"}));
  // Each list drops down to the height the form gives it.
  for (auto [lista, alto] : {std::pair{"CboBod", 144},
                             {"Cbocen", 144},
                             {"CboZon", 144},
                             {"CboVen", 144},
                             {"CboLp", 144},
                             {"CboFac", 144},
                             {"CBODEPTO", 178},
                             {"CBOMUNI", 200}})
    EXPECT_EQ(f->combo(lista).dropDownHeight(), alto) << lista;
  // The name is 1 + 109 + 3 = 113 characters, with FIN beyond position 100 so that a missing cut
  // would show. The address has 116 characters and the telephone 44.
  const std::string nombre = "N" + std::string(109, 'x') + "FIN";
  const std::string direccion = "CALLE " + std::string(110, '1');
  const std::string telefono = "601 " + std::string(40, '2');
  hl::type(*f, "TXT-NOM", nombre);
  hl::type(*f, "TXT-DIR", direccion);
  hl::type(*f, "TXT-TEL", telefono);
  // The boxes keep the whole texts. The cut to 100, 100 and 30 characters happens at the save.
  EXPECT_EQ(f->text("TXT-NOM").text(), nombre);
  EXPECT_EQ(f->text("TXT-DIR").text(), direccion);
  EXPECT_EQ(f->text("TXT-TEL").text(), telefono);
  hl::click(*f, "BTN-SALVAR");
  guardadoConExito();
  EXPECT_EQ(fila("SELECT CONCAT_WS('|', nombre, direccion, telefono) FROM mae_sucursales "
                 "WHERE empresa = 1 AND cod = 'LAR'"),
            nombre.substr(0, 100) + "|" + direccion.substr(0, 100) + "|" + telefono.substr(0, 30));
}

TEST_F(MaestroOrganizacionTest, AZoneRefusesABlankCodeAndKeepsItsBranchCentreAndSeller) {
  auto f = abrir<FRMMAEZON>();
  EXPECT_EQ(f->caption(), "Maestro de Zonas de Venta");
  for (const char* lista : {"CboSuc", "Cbocen", "CboVen"})
    EXPECT_EQ(f->combo(lista).dropDownHeight(), 144) << lista;
  ASSERT_EQ(f->combo("CboSuc").listCount(), 2);
  // The code is padded to five characters and followed by a blank and the name. BOG comes first
  // although MED was inserted before it.
  EXPECT_EQ(f->combo("CboSuc").item(1), "BOG   BOGOTA");
  hl::type(*f, "TXT-NOM", "SUR");
  // The name is filled in, so the blank code is the reason for the refusal.
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Faltan datos para completar la operación");
  EXPECT_EQ(h.messages[0].style, kCritical);
  EXPECT_TRUE(f->isOpen());
  // The refusal puts the focus on the box that has to be filled.
  EXPECT_EQ(f->focused(), &f->text("TXT-COD"));
  // Drops the refusal so that the save below starts with no messages waiting.
  h.messages.clear();

  hl::type(*f, "TXT-COD", "SUR");
  hl::choose(*f, "CboSuc", "MED   MEDELLIN");
  hl::chooseIndex(*f, "Cbocen", 0);
  // A seller's item: the name at 1-100, the tax id as 14 digits at 120-133,
  // where the save and the display read it.
  const std::string zapata = "ZAPATA LUIS" + std::string(108, ' ') + "00000123456789";
  const int i = f->combo("CboVen").find(zapata);
  ASSERT_GE(i, 0) << f->combo("CboVen").list(0);
  // This id has 14 digits, so it fills its place with no leading zero. The name's 14 characters
  // and 105 blanks again make 119.
  EXPECT_GE(f->combo("CboVen").find("VENDEDORES SAS" + std::string(105, ' ') + "90012345678901"),
            0);
  hl::chooseIndex(*f, "CboVen", i);
  hl::click(*f, "CMD-SALVAR");
  guardadoConExito();
  EXPECT_EQ(devuelto(), "S|0000|SUR|SUR");
  EXPECT_EQ(fila("SELECT CONCAT_WS('|', nombre, sucursal, centro, vendedor) FROM mae_zonas "
                 "WHERE empresa = 1 AND cod = 'SUR'"),
            "SUR|MED|ADM|123456789");

  f = abrir<FRMMAEZON>("E", "SUR", 12);
  EXPECT_TRUE(f->combo("CboSuc").text().starts_with("MED"));
  // Compares the whole item and not just the name, so the display must have found the seller by
  // the stored tax id 123456789.
  EXPECT_EQ(f->combo("CboVen").text(), zapata);
  hl::type(*f, "TXT-NOM", "ZONA SUR");
  hl::click(*f, "CMD-SALVAR");
  guardadoConExito();
  EXPECT_EQ(devuelto(), "E|0012|SUR|ZONA SUR");

  // The name box takes any length; the zone keeps its first 100 characters.
  f = abrir<FRMMAEZON>("E", "SUR", 12);
  // 95 letters and 20 digits make 115 characters, so the stored name ends in the first five
  // digits, 12345.
  const std::string largo = std::string(95, 'Z') + "12345678901234567890";
  hl::type(*f, "TXT-NOM", largo);
  EXPECT_EQ(f->text("TXT-NOM").text(), largo);
  hl::click(*f, "CMD-SALVAR");
  guardadoConExito();
  EXPECT_EQ(fila("SELECT nombre FROM mae_zonas WHERE empresa = 1 AND cod = 'SUR'"),
            largo.substr(0, 100));
}

// The zone's menu items have their shortcuts; the projects' and cost centres' have none.
TEST_F(MaestroOrganizacionTest, OnlyTheZonesMenuItemsHaveShortcuts) {
  // Compares the keys alone, not the Ctrl modifier. The key is 0 for an item without a shortcut.
  const auto atajos = [](forms::Form& f) {
    return std::to_string(f.menu("MNU-SALVAR").shortcutKey()) + "|" +
           std::to_string(f.menu("MNU-SALIR").shortcutKey());
  };
  auto z = abrir<FRMMAEZON>();
  EXPECT_EQ(atajos(*z), std::to_string('S') + "|" + std::to_string('X'));
  auto p = abrir<FRMMAEPROY>();
  EXPECT_EQ(atajos(*p), "0|0");
  auto c = abrir<FRMMAECEN>();
  EXPECT_EQ(atajos(*c), "0|0");
}

TEST_F(MaestroOrganizacionTest, ProjectsAndCostCentresAreCreatedShownAndChanged) {
  auto f = abrir<FRMMAEPROY>();
  EXPECT_EQ(f->caption(), "Maestro de Proyectos");
  // Both save with a command button captioned as the menu item.
  EXPECT_EQ(f->control("BTN-SALVAR").kind(), forms::Kind::CommandButton);
  EXPECT_EQ(f->control("BTN-SALVAR").caption(), "Actualizar Tablas");
  // Ten digits are allowed, and the value typed below uses them all.
  EXPECT_EQ(f->text("TXT-nit").maxLength(), 10);
  hl::type(*f, "TXT-COD", "TN01");
  hl::focus(*f, "TXT-NOM");  // not stored yet: nothing shown, the box stays open
  EXPECT_FALSE(f->text("TXT-COD").readOnly());
  hl::type(*f, "TXT-NOM", "TORRE NORTE");
  hl::type(*f, "TXT-placa", "CT-2025-01");
  hl::type(*f, "TXT-nit", "9001234567");
  hl::click(*f, "BTN-SALVAR");
  guardadoConExito();
  EXPECT_EQ(devuelto(), "S|0000|TN01|TORRE NORTE");
  EXPECT_EQ(fila("SELECT CONCAT_WS('|', nombre, placa, nit) FROM mae_proyectos WHERE empresa = 1 "
                 "AND cod = 'TN01'"),
            "TORRE NORTE|CT-2025-01|9001234567");

  f = abrir<FRMMAEPROY>("E", "TN01", 2);
  EXPECT_EQ(f->text("TXT-placa").text(), "CT-2025-01");
  // 9001234567 is too large for a 32-bit integer, so the box's value is compared as a Decimal.
  EXPECT_EQ(f->text("TXT-nit").value(), Decimal::fromString("9001234567"));
  hl::type(*f, "TXT-placa", "ABC123");
  hl::click(*f, "BTN-SALVAR");
  guardadoConExito();
  // The name was not retyped: the answer takes it from the box, where the display had put it.
  EXPECT_EQ(devuelto(), "E|0002|TN01|TORRE NORTE");

  auto c = abrir<FRMMAECEN>();
  EXPECT_EQ(c->caption(), "Maestro de Centros de Costo");
  EXPECT_EQ(c->control("CMD-SALVAR").kind(), forms::Kind::CommandButton);
  EXPECT_EQ(c->control("CMD-SALVAR").caption(), "Actualizar Tablas");
  // The form was opened for a new row, but ADM is already stored, so leaving the box shows it and
  // the save becomes a change.
  hl::type(*c, "TXT-COD", "ADM");
  hl::focus(*c, "TXT-NOM");
  EXPECT_EQ(c->text("TXT-NOM").text(), "ADMINISTRACION");
  hl::type(*c, "TXT-NOM", "ADMINISTRACION GENERAL");
  hl::click(*c, "CMD-SALVAR");
  guardadoConExito();
  // "E" comes with row 0000 because the caller sent no row number, and finding the row by its code
  // does not supply one.
  EXPECT_EQ(devuelto(), "E|0000|ADM|ADMINISTRACION GENERAL");
  c = abrir<FRMMAECEN>();
  hl::type(*c, "TXT-COD", "PRD");
  hl::type(*c, "TXT-NOM", "PRODUCCION");
  hl::click(*c, "CMD-SALVAR");
  guardadoConExito();
  // The two seeded centres and PRD make three. Renaming ADM added no row.
  EXPECT_EQ(fila("SELECT COUNT(*) FROM mae_centros WHERE empresa = 1"), "3");
}

// The save looks for the row before it inserts, and two forms adding the same code at once can
// both find none. The tables' unique key is what then refuses the second insert.
TEST_F(MaestroOrganizacionTest, ASecondRowWithOneCodeIsRefusedByTheDatabase) {
  for (const char* t : {"mae_zonas", "mae_proyectos", "mae_centros"})
    EXPECT_THROW(root().execute(std::string("INSERT INTO ") + t +
                                " (empresa, cod, nombre) VALUES (1, 'X1', 'A'), (1, 'X1', 'B')"),
                 data::DbError)
        << t;
}

TEST_F(MaestroOrganizacionTest, AFailedUpdateIsToldAndKeepsTheFormOpen) {
  // The trigger acts on updates, so the form still opens and shows NTE, and the failure comes at
  // the save.
  fallar("mae_zonas");
  auto f = abrir<FRMMAEZON>("E", "NTE", 1);
  hl::type(*f, "TXT-NOM", "NORTE NUEVO");
  hl::click(*f, "CMD-SALVAR");
  // A single message means that the confirmation of a completed save did not follow the error.
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_TRUE(f->isOpen());
  // The typed name stays in its box, so the user can try again without entering it anew.
  EXPECT_EQ(f->text("TXT-NOM").text(), "NORTE NUEVO");
  // The answer is written after a completed save, so the caller still finds the blanks set at
  // opening.
  EXPECT_EQ(variablesExternas().str(), std::string(87, ' '));
  EXPECT_EQ(fila("SELECT nombre FROM mae_zonas WHERE cod = 'NTE'"), "NORTE");
}

}  // namespace
}  // namespace teskal::masters
