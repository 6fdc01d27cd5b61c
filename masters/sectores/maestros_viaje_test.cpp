// The travel agency's destinations, trip types and distribution systems on a
// fresh database, driven headless: one member through its whole life, the
// others by a table of the cases they share.
#include "masters/sectores/maestros_viaje.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "masters/maestro_fixture.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"

namespace teskal::masters {
namespace {

namespace hl = forms::headless;
using forms::mb::kInformation;

class MaestrosViajeTest : public testing::MaestroTest {
 protected:
  void SetUp() override {
    MaestroTest::SetUp();
    for (const char* t : {"mae_destino", "mae_tipoviaje", "mae_gds"})
      root().execute(std::string("DELETE FROM ") + t);
  }
};

TEST_F(MaestrosViajeTest, ADestinationIsAddedShownRenamedAndLeftWithoutSaving) {
  root().execute("INSERT INTO mae_destino (empresa, cod, nombre) VALUES (2, 'CTG', 'OTRA')");
  auto f = abrir<FRMMAEDEST>();
  EXPECT_EQ(f->caption(), "Destinos");
  EXPECT_EQ(f->label("LBL-COD").caption(), "Código Destino");
  EXPECT_EQ(f->get<forms::Frame>("CmStatic1").caption(), "Información General");
  EXPECT_FALSE(f->text("TXT-COD").readOnly());
  hl::type(*f, "TXT-COD", "CTG");
  hl::type(*f, "TXT-NOM", "CARTAGENA DE INDIAS");
  hl::click(*f, "AMCButton1");
  guardadoConExito();
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(devuelto(), "S|0000|CTG|CARTAGENA DE INDIAS");
  EXPECT_EQ(fila("SELECT GROUP_CONCAT(empresa, ':', nombre ORDER BY empresa) FROM mae_destino "
                 "WHERE cod = 'CTG'"),
            "1:CARTAGENA DE INDIAS,2:OTRA");

  // Shown to edit: the code is locked and coloured like its label, the name has the focus.
  f = abrir<FRMMAEDEST>("E", "CTG", 7);
  EXPECT_EQ(f->text("TXT-NOM").text(), "CARTAGENA DE INDIAS");
  const auto& cod = f->text("TXT-COD");
  EXPECT_TRUE(cod.readOnly());
  EXPECT_FALSE(cod.tabStop());
  EXPECT_EQ(cod.backColor(), f->label("LBL-COD").backColor());
  EXPECT_EQ(f->focused(), &f->text("TXT-NOM"));
  hl::type(*f, "TXT-NOM", "CARTAGENA");
  hl::menu(*f, "MNU-SALVAR");
  guardadoConExito();
  EXPECT_EQ(devuelto(), "E|0007|CTG|CARTAGENA");
  EXPECT_EQ(fila("SELECT COUNT(*) FROM mae_destino WHERE empresa = 1"), "1");

  // Leaving by the menu hands back a blank flag even after an earlier save;
  // the close box writes nothing.
  f = abrir<FRMMAEDEST>("E", "CTG", 7);
  hl::menu(*f, "MNU-SALIR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(variablesExternas().str(), std::string(87, ' '));
  // Not even the opening blanks it.
  variablesExternas().assign("LO QUE HABIA");
  f = abrir<FRMMAEDEST>();
  EXPECT_EQ(f->button("AMCButton1").caption(), "Actualizar Tablas");
  EXPECT_EQ(f->button("AMCButton1").toolTip(), "");
  hl::closeBox(*f);
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(records::Text<12>(variablesExternas().str()).str(), "LO QUE HABIA");
  EXPECT_TRUE(h.messages.empty());

  // A code asked for that is not stored leaves the form as for a new one.
  f = abrir<FRMMAEDEST>("E", "SMR", 4);
  EXPECT_EQ(f->text("TXT-NOM").text(), "");
  EXPECT_FALSE(f->text("TXT-COD").readOnly());
  hl::type(*f, "TXT-COD", "SMR");
  hl::type(*f, "TXT-NOM", "SANTA MARTA");
  hl::click(*f, "AMCButton1");
  guardadoConExito();
  EXPECT_EQ(devuelto(), "S|0000|SMR|SANTA MARTA");
}

TEST_F(MaestrosViajeTest, EveryMemberKeepsItsOwnTableCodesAsTypedAndNamesOf80) {
  struct Miembro {
    const char* tabla;
    const char* caption;
    const char* etiquetaNom;
    std::function<std::shared_ptr<forms::Form>(MaestrosViajeTest&, const std::string&,
                                               const std::string&, int)>
        abrir;
  };
  const Miembro miembros[] = {
      {"mae_tipoviaje", "Tipo de Viaje", "Nombre del Tipo de Viaje",
       [](MaestrosViajeTest& t, const std::string& m, const std::string& c, int n) {
         return std::shared_ptr<forms::Form>(t.abrir<FRMMAETIPV>(m, c, n));
       }},
      {"mae_gds", "Sistema Global de Distribución", "Nombre del GDS",
       [](MaestrosViajeTest& t, const std::string& m, const std::string& c, int n) {
         return std::shared_ptr<forms::Form>(t.abrir<FRMMAEGDS>(m, c, n));
       }},
  };
  const std::string largo = std::string(79, 'N') + "ÑXYZ" + std::string(17, 'Z');  // 101
  for (const Miembro& m : miembros) {
    SCOPED_TRACE(m.tabla);
    const std::string t = m.tabla;
    // A code with a quote and a leading blank, a name over 80 characters.
    auto f = m.abrir(*this, "N", "", 0);
    EXPECT_EQ(f->caption(), m.caption);
    EXPECT_EQ(f->label("LBL-NOM").caption(), m.etiquetaNom);
    hl::type(*f, "TXT-COD", " O'R");
    hl::type(*f, "TXT-NOM", largo.substr(0, 100));
    hl::click(*f, "AMCButton1");
    guardadoConExito();
    EXPECT_EQ(devuelto(), "S|0000| O'R|" + std::string(40, 'N'));
    EXPECT_EQ(fila("SELECT CONCAT('[', cod, ']', CHAR_LENGTH(nombre), RIGHT(nombre, 1)) FROM " + t +
                   " WHERE empresa = 1"),
              "[ O'R]80Ñ");

    // Found and shown by exactly that code.
    f = m.abrir(*this, "E", " O'R", 3);
    EXPECT_EQ(f->text("TXT-COD").text(), " O'R");
    EXPECT_TRUE(f->text("TXT-COD").readOnly());

    // A new form given a stored code renames it, adding no second row.
    f = m.abrir(*this, "N", "", 9);
    hl::type(*f, "TXT-COD", " O'R");
    hl::type(*f, "TXT-NOM", "AMADEUS");
    hl::click(*f, "AMCButton1");
    guardadoConExito();
    EXPECT_EQ(devuelto(), "E|0009| O'R|AMADEUS");
    EXPECT_EQ(fila("SELECT GROUP_CONCAT(nombre) FROM " + t), "AMADEUS");

    // A blank code and a blank name are stored as they are.
    f = m.abrir(*this, "N", "", 0);
    hl::click(*f, "AMCButton1");
    guardadoConExito();
    EXPECT_EQ(devuelto(), "S|0000||");
    EXPECT_EQ(fila("SELECT COUNT(*) FROM " + t + " WHERE empresa = 1 AND cod = ''"), "1");
  }
}

TEST_F(MaestrosViajeTest, AFailedSaveKeepsTheFormAndARetryStoresOnce) {
  root().execute(
      "CREATE TRIGGER prueba_falla BEFORE INSERT ON mae_gds FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'");
  variablesExternas().assign(std::string(87, ' '));
  auto f = abrir<FRMMAEGDS>();
  hl::type(*f, "TXT-COD", "1A");
  hl::type(*f, "TXT-NOM", "SABRE");
  hl::click(*f, "AMCButton1");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("Falla de prueba"), std::string::npos);
  h.messages.clear();
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(f->text("TXT-NOM").text(), "SABRE");
  EXPECT_EQ(variablesExternas().str(), std::string(87, ' '));
  EXPECT_EQ(fila("SELECT COUNT(*) FROM mae_gds"), "0");

  sinFallas();
  hl::click(*f, "AMCButton1");
  guardadoConExito();
  EXPECT_EQ(fila("SELECT COUNT(*) FROM mae_gds"), "1");
}

// From an ordinary user's own session account the three tables take and change rows.
TEST_F(MaestrosViajeTest, AnOrdinarySessionAddsAndRenames) {
  signIn(uniqueId("via"), "U");
  auto d = abrir<FRMMAEDEST>();
  hl::type(*d, "TXT-COD", "BAQ");
  hl::type(*d, "TXT-NOM", "BARRANQUILLA");
  hl::click(*d, "AMCButton1");
  guardadoConExito();
  auto t = abrir<FRMMAETIPV>();
  hl::type(*t, "TXT-COD", "NAL");
  hl::click(*t, "AMCButton1");
  guardadoConExito();
  auto g = abrir<FRMMAEGDS>("E", "NAL", 1);
  hl::type(*g, "TXT-COD", "NAL");
  hl::click(*g, "AMCButton1");
  guardadoConExito();
  g = abrir<FRMMAEGDS>("E", "NAL", 1);
  hl::type(*g, "TXT-NOM", "NACIONAL");
  hl::click(*g, "AMCButton1");
  guardadoConExito();
  EXPECT_EQ(devuelto(), "E|0001|NAL|NACIONAL");
  EXPECT_EQ(fila("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM mae_destino), "
                 "(SELECT COUNT(*) FROM mae_tipoviaje), (SELECT nombre FROM mae_gds))"),
            "1|1|NACIONAL");
}

}  // namespace
}  // namespace teskal::masters
