// The surgical instruments and the points-of-sale form on a fresh database,
// driven headless: both keep the same rows of mae_instrumental.
#include "masters/sectores/maestro_instrumental.h"

#include <gtest/gtest.h>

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
using forms::mb::kCritical;

class MaestroInstrumentalTest : public testing::MaestroTest {
 protected:
  void SetUp() override {
    MaestroTest::SetUp();
    root().execute("DELETE FROM mae_instrumental");
  }
  void guardado(forms::Form& f) {
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, "El registro se ha guardado con éxito");
    h.messages.clear();
    EXPECT_FALSE(f.isOpen());
  }
};

TEST_F(MaestroInstrumentalTest, AnInstrumentIsAddedShownAndChangedByEitherForm) {
  auto f = abrir<FRMMAEQUOV>();
  EXPECT_EQ(f->caption(), "Maestro de Instrumental Quirúrgico");
  const std::string descripcion = "PINZA KELLY CURVA 14 CM " + std::string(70, 'X');  // 94
  // The save is a picture button captioned as such; the code box takes any
  // length.
  EXPECT_EQ(f->get<forms::PictureButton>("BTN-SALVAR").caption(), "Actualizar Tablas");
  hl::type(*f, "TXT-COD", "PINZA-KELLY-0014-CURVA");  // 22: the first 20 are the code
  EXPECT_EQ(f->text("TXT-COD").text(), "PINZA-KELLY-0014-CURVA");
  hl::type(*f, "TXT-NOM", descripcion);
  hl::type(*f, "TXT-FREC", "25");
  hl::click(*f, "BTN-SALVAR");
  guardado(*f);
  EXPECT_EQ(devuelto(), "S|0000|PINZA-KELLY-0014-CUR|" + descripcion.substr(0, 60));
  EXPECT_EQ(fila("SELECT CONCAT_WS('|', cod, CHAR_LENGTH(nombre), frecuencia, estado) "
                 "FROM mae_instrumental WHERE empresa = 1"),
            "PINZA-KELLY-0014-CUR|94|25|Disponible");

  // The points-of-sale form shows the same row, the frequency in its address box.
  auto p = abrir<FRMMAEPOS>("E", "PINZA-KELLY-0014-CUR", 5);
  EXPECT_EQ(p->caption(), "Maestro de Puntos de Venta POS");
  EXPECT_EQ(p->text("TXT-DIR").text(), "25");
  EXPECT_EQ(p->text("TXT-TEL").text(), "");
  EXPECT_TRUE(p->text("TXT-COD").readOnly());
  hl::type(*p, "TXT-DIR", "-3.9");  // sign and fraction dropped
  hl::type(*p, "TXT-TEL", "6045551234");
  hl::menu(*p, "MNU-SALVAR");
  guardado(*p);
  EXPECT_EQ(devuelto().substr(0, 7), "E|0005|");
  f = abrir<FRMMAEQUOV>("E", "PINZA-KELLY-0014-CUR", 5);
  EXPECT_EQ(f->text("TXT-FREC").text(), "3");

  // An empty frequency is 0; a new form given a stored code changes it.
  f = abrir<FRMMAEQUOV>("N", "", 8);
  hl::type(*f, "TXT-COD", "PINZA-KELLY-0014-CUR");
  hl::type(*f, "TXT-NOM", "PINZA");
  hl::click(*f, "BTN-SALVAR");
  guardado(*f);
  EXPECT_EQ(devuelto(), "E|0008|PINZA-KELLY-0014-CUR|PINZA");
  EXPECT_EQ(fila("SELECT CONCAT_WS('|', COUNT(*), MIN(frecuencia)) FROM mae_instrumental"), "1|0");

  f = abrir<FRMMAEQUOV>("E", "NO-HAY", 2);
  EXPECT_FALSE(f->text("TXT-COD").readOnly());
  hl::menu(*f, "MNU-SALIR");
  EXPECT_EQ(variablesExternas().str(), std::string(87, ' '));
}

TEST_F(MaestroInstrumentalTest, AFrequencyThatIsNotANumberIsRefused) {
  // An empty or all-blank address box is no number either: only the
  // instruments' picture box reads a blank as zero.
  for (const char* malo : {"CALLE 10 # 5-20", "1.500,50", "", "   "}) {
    SCOPED_TRACE(malo);
    auto p = abrir<FRMMAEPOS>();
    hl::type(*p, "TXT-COD", "CAJA1");
    hl::type(*p, "TXT-DIR", malo);
    hl::click(*p, "BTN-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].style, kCritical);
    EXPECT_NE(h.messages[0].text.find("frecuencia"), std::string::npos);
    h.messages.clear();
    EXPECT_TRUE(p->isOpen());
    EXPECT_EQ(p->focused(), &p->text("TXT-DIR"));
    EXPECT_EQ(fila("SELECT COUNT(*) FROM mae_instrumental"), "0");
    // Left now, the form hands back the blanks it opened with.
    hl::menu(*p, "MNU-SALIR");
    EXPECT_FALSE(p->isOpen());
    EXPECT_EQ(variablesExternas().str(), std::string(87, ' '));
  }
}

// Up to eleven digits are stored whole; a longer number keeps its lowest
// eleven.
TEST_F(MaestroInstrumentalTest, AFrequencyIsHeldInElevenDigits) {
  struct Caso {
    const char* tecleado;
    const char* guardado;
  };
  for (const Caso& c : {Caso{"4294967296", "4294967296"}, Caso{"99999999999", "99999999999"},
                        Caso{"123456789012", "23456789012"}}) {
    SCOPED_TRACE(c.tecleado);
    auto p = abrir<FRMMAEPOS>();
    hl::type(*p, "TXT-COD", "CAJA1");
    hl::type(*p, "TXT-DIR", c.tecleado);
    hl::click(*p, "BTN-SALVAR");
    guardado(*p);
    EXPECT_EQ(fila("SELECT frecuencia FROM mae_instrumental"), c.guardado);
    root().execute("DELETE FROM mae_instrumental");
  }
  // The instruments' box takes its eleven digits and shows them again.
  auto f = abrir<FRMMAEQUOV>();
  hl::type(*f, "TXT-COD", "PINZA");
  hl::type(*f, "TXT-FREC", "98765432101");
  hl::click(*f, "BTN-SALVAR");
  guardado(*f);
  f = abrir<FRMMAEQUOV>("E", "PINZA", 1);
  EXPECT_EQ(f->text("TXT-FREC").text(), "98765432101");
  root().execute("DELETE FROM mae_instrumental");
}

// From an ordinary user's own session account.
TEST_F(MaestroInstrumentalTest, AnOrdinarySessionSaves) {
  signIn(uniqueId("ins"), "U");
  auto f = abrir<FRMMAEQUOV>();
  hl::type(*f, "TXT-COD", "SEP01");
  hl::type(*f, "TXT-FREC", "40");
  hl::click(*f, "BTN-SALVAR");
  guardado(*f);
  EXPECT_EQ(fila("SELECT frecuencia FROM mae_instrumental WHERE cod = 'SEP01'"), "40");
}

}  // namespace
}  // namespace teskal::masters
