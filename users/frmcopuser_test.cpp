// FRMCOPUSER: one user's rights given to the users marked, each user's
// clearing and copying in one transaction.
#include "users/frmcopuser.h"

#include <gtest/gtest.h>

#include "users/usuarios_fixture.h"

namespace teskal::users::prueba {
namespace {

class CopyRightsTest : public UsuariosTest {
 protected:
  // The source gets rights of several kinds under both 1 and 2, so a copy that skips a kind or
  // stays within one of them shows up as a difference.
  void SetUp() override {
    UsuariosTest::SetUp();
    fuente_ = usuario("fuente");
    derecho(1, fuente_, "emp", "", "", "");
    derecho(1, fuente_, "op", "5", "", "");
    derecho(1, fuente_, "com", "", "", "FV");
    derecho(2, fuente_, "emp", "", "", "");
    derecho(2, fuente_, "bod", "", "", "3");
  }
  // The record is filled before the form opens, because the form reads the source's id while
  // opening.
  std::shared_ptr<FRMCOPUSER> abrir() {
    variablesAEnviar().clear();
    variablesAEnviar().modo = "U";
    variablesAEnviar().codigo = fuente_;
    variablesAEnviar().ano = 4;
    return h.open<FRMCOPUSER>();
  }
  std::string fuente_;
};

TEST_F(CopyRightsTest, ThreeMarkedUsersGetTheSourcesRightsAndTheOthersKeepTheirs) {
  std::vector<std::string> destinos;
  // Each target starts with "op" 7, which the source lacks. The rights can match in the end only
  // if the old ones were cleared and not just added to.
  for (const char* base : {"d1", "d2", "d3"}) {
    destinos.push_back(usuario(base));
    derecho(1, destinos.back(), "emp", "", "", "");
    derecho(1, destinos.back(), "op", "7", "", "");
  }
  // A name of 70 letters is longer than its column, so the entry checked below must show just 66
  // of them.
  const std::string quieto = usuario("quieto", "U", std::string(70, 'Q'));
  derecho(1, quieto, "pcr", "", "", "130505");
  const std::string jefe = usuario("jefe", "A");

  auto f = abrir();
  EXPECT_EQ(f->caption(), "COPIAR PERMISOS A USUARIOS - COMERCIALIZADORA ANDINA S.A.S.");
  // Neither the source nor an administrator is offered.
  std::vector<std::string> ofrecidos;
  for (const auto& l : f->list("LstUsuarios").items())
    ofrecidos.push_back(records::Text<20>(l.substr(0, 20)).trimmed());
  std::sort(ofrecidos.begin(), ofrecidos.end());  // the server's order, none asked for
  std::vector<std::string> esperados = destinos;
  esperados.push_back(quieto);
  std::sort(esperados.begin(), esperados.end());
  EXPECT_EQ(ofrecidos, esperados);
  // The padded id, one blank and 66 letters make up the 87 characters of an entry.
  EXPECT_EQ(f->list("LstUsuarios").list(item(*f, "LstUsuarios", quieto)),
            records::Text<20>(quieto).str() + " " + std::string(66, 'Q'));

  for (const auto& d : destinos) marcar(*f, "LstUsuarios", d);
  hl::click(*f, "MNU-SALVAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_TRUE(h.messages.empty());
  // The targets had nothing under 2 before, so the second comparison shows those rights arriving
  // as well.
  for (const auto& d : destinos) {
    SCOPED_TRACE(d);
    EXPECT_EQ(derechos(d), derechos(fuente_));
    EXPECT_EQ(derechos(d, 2), derechos(fuente_, 2));
  }
  // An unmarked user keeps the one right it had.
  EXPECT_EQ(derechos(quieto), (Derechos{{"pcr", "", "", "130505"}}));
  EXPECT_TRUE(derechos(jefe).empty());
  // A cleared record is not all blanks: its last four characters are numeric and go back to zeros,
  // after 83 blanks.
  EXPECT_EQ(variablesExternas().str(), std::string(87, ' ').replace(83, 4, "0000"));
}

// The server refuses the second user's copy: the first has its copy, the
// second keeps what it had (its clearing undone), the third is not reached.
TEST_F(CopyRightsTest, AFailedCopyLeavesThatUserAsItWas) {
  std::vector<std::string> destinos;
  for (const char* base : {"d1", "d2", "d3"}) {
    destinos.push_back(usuario(base));
    derecho(1, destinos.back(), "emp", "", "", "");
    derecho(1, destinos.back(), "op", "7", "", "");
  }
  // The trigger fires on the "com" row, which is inserted after the second user's old rights were
  // cleared. Finding those rights again afterwards therefore proves that the clearing was rolled
  // back.
  falla("tr_prueba_copia", "NEW.id = '" + destinos[1] + "' AND NEW.op_tipo = 'com'");
  auto f = abrir();
  for (const auto& d : destinos) marcar(*f, "LstUsuarios", d);
  hl::click(*f, "AniGIF1");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("falla de prueba"), std::string::npos);
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(derechos(destinos[0]), derechos(fuente_));
  // What the second and third targets were given at the start, before any copy.
  const Derechos suyos{{"emp", "", "", ""}, {"op", "7", "", ""}};
  EXPECT_EQ(derechos(destinos[1]), suyos);
  EXPECT_EQ(derechos(destinos[2]), suyos);
}

TEST_F(CopyRightsTest, LeavingOrNoMarkRunsNoCopy) {
  const std::string d = usuario("d1");
  derecho(1, d, "op", "7", "", "");
  // Puts a mark where the calling list would look for something to apply, so that its being blank
  // after leaving proves the form cleared it.
  variablesExternas().setSub(83, 1, "S");
  auto f = abrir();
  EXPECT_EQ(f->control("AniGIF1").caption(), "");  // a picture button
  hl::menu(*f, "MNU-SALIR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(variablesExternas().sub(83, 1), " ");
  // A second form, with nobody marked: saving closes it without a message and leaves the user's
  // rights alone.
  auto g = abrir();
  hl::click(*g, "MNU-SALVAR");
  EXPECT_FALSE(g->isOpen());
  EXPECT_EQ(derechos(d), (Derechos{{"op", "7", "", ""}}));
  EXPECT_TRUE(h.messages.empty());
}

}  // namespace
}  // namespace teskal::users::prueba
