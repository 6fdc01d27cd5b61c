// The workshop's masters browser on the small workshop: its lists, the rows
// the master forms answer, the selection forgotten with the list, and the
// delete of a record in use, unused or gone.
#include <gtest/gtest.h>

#include "common/forms/pictures.h"
#include "workshop/taller_fixture.h"

namespace teskal::workshop::testing {
namespace {

std::vector<std::string> filas(forms::Form& f) {
  std::vector<std::string> r;
  for (const std::string& i : f.list("LST-MAE").items()) {
    const records::Text<82> fila(i);
    r.push_back(records::Text<60>(fila.sub(1, 60)).trimmed() + "|" +
                records::Text<20>(fila.sub(62, 20)).trimmed());
  }
  return r;
}

class FrmmaeTallerTest : public TallerTest {
 protected:
  std::shared_ptr<forms::Form> browser() {
    auto r = h.open("FRMMAE", "REPAIRDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  // The master form, when called, saves the name given.
  void guardaNombre(const char* forma, const std::string& nombre) {
    h.script(forma, [nombre](forms::Form& f) {
      hl::type(f, "TXT-NOM", nombre);
      hl::click(f, "cmd-salvar");
    });
  }
};

TEST_F(FrmmaeTallerTest, EachCategoryListsItsCompanysRecordsInItsOrder) {
  auto f = browser();
  EXPECT_EQ(f->label("LBL-MAE").caption(), "GRUPOS DE PRODUCTOS");
  EXPECT_EQ(filas(*f), (std::vector<std::string>{"PARTICULARES|12", "REPARTO|11"}));
  EXPECT_EQ(f->list("LST-MAE").list(0).size(), 82u);
  hl::click(*f, "BTN-MOT");
  EXPECT_EQ(f->label("LBL-NOM").caption(), "Motivo");
  EXPECT_EQ(filas(*f),
            (std::vector<std::string>{"COLISIÓN|23", "GARANTÍA|22", "MANTENIMIENTO|21"}));
  hl::menu(*f, "MnuEqu");
  EXPECT_EQ(filas(*f), (std::vector<std::string>{"MOT-31               / KLM45E|31",
                                                 "MOT-32               / XYZ12F|32"}));
  hl::click(*f, "BTN-PARTES");
  EXPECT_EQ(f->label("LBL-MAE").caption(), "PARTES DE VEHICULOS/EQUIPOS PARA CONTROL DEL ESTADO");
  EXPECT_EQ(filas(*f).size(), 4u);
  // No procedure writes the count box: it stays empty.
  EXPECT_EQ(f->text("TxtRegistros").text(), "");
}

// "Archivo": new, open, two separators, leave, then the four categories.
TEST_F(FrmmaeTallerTest, TheFileMenuKeepsItsOrder) {
  auto f = browser();
  std::string orden;
  for (const forms::Control* c : f->childrenOf(&f->menu("MNU-ARCHIVO")))
    orden += f->menu(c->name()).caption() + "|";
  EXPECT_EQ(orden,
            "&Nuevo|&Abrir|-|-|&Salir|Grupos de Productos|Motivos de Ingreso|Motos y Equipos|"
            "&Partes y Estado|");
}

TEST_F(FrmmaeTallerTest, TheSelectionIsForgottenWhenTheListIsFilledAgain) {
  auto f = browser();
  hl::chooseIndex(*f, "LST-MAE", 1);
  hl::click(*f, "BTN-MOT");
  hl::click(*f, "CMD-EDITAR");
  h.answers.clear();
  hl::click(*f, "CMD-BORRAR");  // no question: nothing selected
  EXPECT_EQ(h.count("FRMMOTIVO"), 0);
  EXPECT_EQ(h.count("FRMGRUTAL"), 0);
  EXPECT_TRUE(h.messages.empty());
  // The same category's button fills it again too.
  hl::chooseIndex(*f, "LST-MAE", 0);
  hl::click(*f, "BTN-MOT");
  hl::dblClick(*f, "LST-MAE");
  EXPECT_EQ(h.count("FRMMOTIVO"), 0);
}

TEST_F(FrmmaeTallerTest, NewEditAndOpenByCodePutTheAnsweredRowInTheList) {
  auto f = browser();
  hl::click(*f, "BTN-MOT");
  guardaNombre("FRMMOTIVO", "PINTURA");
  hl::click(*f, "CMD-NUEVO");
  h.messages.clear();
  const std::string nuevo = valor("SELECT MAX(mot_id) FROM taller_motivos");
  EXPECT_EQ(filas(*f).back(), "PINTURA|" + nuevo);
  EXPECT_EQ(f->list("LST-MAE").listIndex(), -1) << "a new row is not selected";

  // The row edited goes last; its position, selected again, holds the row
  // that followed it.
  hl::chooseIndex(*f, "LST-MAE", 1);
  guardaNombre("FRMMOTIVO", "GARANTÍA DE FÁBRICA");
  hl::click(*f, "CMD-EDITAR");
  h.messages.clear();
  EXPECT_EQ(variablesAEnviar().str(), "E" + records::Text<20>("22").str() + "0002");
  EXPECT_EQ(filas(*f), (std::vector<std::string>{"COLISIÓN|23", "MANTENIMIENTO|21",
                                                 "PINTURA|" + nuevo, "GARANTÍA DE FÁBRICA|22"}));
  EXPECT_EQ(f->list("LST-MAE").listIndex(), 1);
  guardaNombre("FRMMOTIVO", "MANTENIMIENTO MAYOR");
  hl::click(*f, "CMD-EDITAR");  // the row now selected
  h.messages.clear();
  EXPECT_EQ(filas(*f).back(), "MANTENIMIENTO MAYOR|21");

  // Opened by its code, a record's row is added each time: position 0
  // removes none.
  for (const char* nombre : {"MANTENIMIENTO GENERAL", "MANTENIMIENTO PREVENTIVO"}) {
    guardaNombre("FRMMOTIVO", nombre);
    hl::type(*f, "TXT-CODAB", "21");
    hl::click(*f, "CMD-CODAB");
    h.messages.clear();
    EXPECT_EQ(f->text("TXT-CODAB").text(), "");
  }
  EXPECT_EQ(filas(*f),
            (std::vector<std::string>{"COLISIÓN|23", "PINTURA|" + nuevo, "GARANTÍA DE FÁBRICA|22",
                                      "MANTENIMIENTO MAYOR|21", "MANTENIMIENTO GENERAL|21",
                                      "MANTENIMIENTO PREVENTIVO|21"}));

  // A form left without saving changes nothing; a blank or zero code calls none.
  h.script("FRMMOTIVO", [](forms::Form& f) { hl::menu(f, "MNU-SALIR"); });
  hl::click(*f, "CMD-NUEVO");
  EXPECT_EQ(filas(*f).size(), 6u);
  for (const char* codigo : {"   ", "0"}) {
    hl::type(*f, "TXT-CODAB", codigo);
    hl::click(*f, "CMD-CODAB");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text,
              "El valor a buscar debe ser diferente de 0 y diferente de espacios");
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida código a buscar");
    h.messages.clear();
  }
  EXPECT_EQ(h.count("FRMMOTIVO"), 6);
}

TEST_F(FrmmaeTallerTest, ThePartsCategoryReachesItsFormByEveryRoad) {
  auto f = browser();
  hl::click(*f, "BTN-PARTES");
  hl::click(*f, "CMD-NUEVO");
  hl::menu(*f, "MNU-NUEVO");
  hl::chooseIndex(*f, "LST-MAE", 2);
  hl::menu(*f, "MNU-ABRIR");
  hl::type(*f, "TXT-CODAB", "44");
  hl::click(*f, "CMD-CODAB");
  EXPECT_EQ(h.count("FRMESTPAR"), 4);
  EXPECT_EQ(h.count("FRMMOTIVO"), 0);
  EXPECT_EQ(variablesAEnviar().str(), "E" + records::Text<20>("44").str() + "0000");
}

struct Borrado {
  const char* boton;
  int fila;            // the list's row selected
  const char* codigo;  // its record
  const char* tabla;
  const char* clave;
  bool enUso;
};

TEST_F(FrmmaeTallerTest, ARecordInUseIsKeptAndAnUnusedOneRemoved) {
  const Borrado casos[] = {
      {"BTN-GRU", 1, "11", "taller_grupos", "gru_id", true},   // named by equipment 31
      {"BTN-MOT", 2, "21", "taller_motivos", "mot_id", true},  // by order 7
      {"BTN-MOT", 1, "22", "taller_motivos", "mot_id", false},
      {"BTN-EQU", 0, "31", "taller_equipos", "eq_id", true},  // by order 7
      {"BTN-EQU", 1, "32", "taller_equipos", "eq_id", false},
      {"BTN-PARTES", 0, "41", "taller_partes_estado", "epar_id", true},  // by its remark
      {"BTN-PARTES", 1, "42", "taller_partes_estado", "epar_id", false},
  };
  auto f = browser();
  for (const Borrado& c : casos) {
    SCOPED_TRACE(std::string(c.boton) + " " + c.codigo);
    hl::click(*f, c.boton);
    const std::size_t antes = filas(*f).size();
    hl::chooseIndex(*f, "LST-MAE", c.fila);
    ASSERT_EQ(filas(*f)[c.fila].substr(filas(*f)[c.fila].find('|') + 1), c.codigo);
    h.answers.push_back(forms::mb::kNo);
    hl::click(*f, "CMD-BORRAR");  // No: nothing changes
    h.answers.push_back(forms::mb::kYes);
    hl::focus(*f, "LST-MAE");
    hl::keyDown(*f, forms::vk::kDelete);
    const std::string queda = valor(std::string("SELECT COUNT(*) FROM ") + c.tabla + " WHERE " +
                                    c.clave + " = " + c.codigo);
    if (c.enUso) {
      ASSERT_EQ(h.messages.size(), 3u);
      EXPECT_EQ(h.messages[2].text,
                "El registro está siendo utilizado en órdenes de trabajo y no se puede eliminar");
      EXPECT_EQ(h.messages[2].title, "TeskalERP - Valida información");
      EXPECT_EQ(queda, "1");
      EXPECT_EQ(filas(*f).size(), antes);
    } else {
      EXPECT_EQ(h.messages.size(), 2u);
      EXPECT_EQ(queda, "0");
      EXPECT_EQ(filas(*f).size(), antes - 1);
      // Nothing is selected after a delete: a second one asks nothing.
      hl::click(*f, "CMD-BORRAR");
      EXPECT_EQ(h.messages.size(), 2u);
    }
    h.messages.clear();
  }
}

// A record deleted meanwhile: nothing is deleted, nothing said, its row goes.
TEST_F(FrmmaeTallerTest, ARecordGoneBeforeItsDeleteLeavesTheListSilently) {
  auto f = browser();
  hl::click(*f, "BTN-MOT");
  hl::chooseIndex(*f, "LST-MAE", 0);  // 23
  root().execute("DELETE FROM taller_motivos WHERE mot_id = 23");
  h.answers.push_back(forms::mb::kYes);
  hl::menu(*f, "MNU-BORRAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].style, forms::mb::kYesNo + forms::mb::kQuestion);
  EXPECT_EQ(filas(*f).size(), 2u);
}

TEST_F(FrmmaeTallerTest, AHoveredButtonIsLitUntilThePointerLeavesIt) {
  auto f = browser();
  const auto dibujo = [&](const char* b) {
    return f->get<forms::PictureButton>(b).normalPicture();
  };
  EXPECT_EQ(dibujo("BTN-GRU"), common::picture("taller_grupos_over.png"));
  EXPECT_EQ(dibujo("BTN-MOT"), common::picture("taller_motivos.png"));
  hl::mouseMove(*f, "BTN-MOT");
  EXPECT_EQ(dibujo("BTN-MOT"), common::picture("taller_motivos_over.png"));
  hl::mouseMove(*f, "LST-MAE");
  EXPECT_EQ(dibujo("BTN-MOT"), common::picture("taller_motivos.png"));
  EXPECT_EQ(dibujo("BTN-GRU"), common::picture("taller_grupos_over.png"));
  // A category change lights its own button; the one left keeps its picture
  // until the pointer next moves.
  hl::click(*f, "BTN-MOT");
  EXPECT_EQ(dibujo("BTN-MOT"), common::picture("taller_motivos_over.png"));
  EXPECT_EQ(dibujo("BTN-GRU"), common::picture("taller_grupos_over.png"));
  hl::mouseMove(*f, "LST-MAE");
  EXPECT_EQ(dibujo("BTN-GRU"), common::picture("taller_grupos.png"));
  EXPECT_EQ(dibujo("BTN-MOT"), common::picture("taller_motivos_over.png"));
  // In the parts category every button is plain once the pointer leaves.
  hl::click(*f, "BTN-PARTES");
  hl::mouseMove(*f, "BTN-EQU");
  hl::mouseMove(*f, "LST-MAE");
  for (const char* b : {"BTN-GRU", "BTN-MOT", "BTN-EQU"})
    EXPECT_EQ(dibujo(b).find("_over"), std::string::npos) << b;
}

}  // namespace
}  // namespace teskal::workshop::testing
