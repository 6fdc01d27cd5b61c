// The workshop's record forms on the small workshop: the save looks up the
// id in the code box among the company's records (found: updated, else a new
// one with the database's id), the refusals, a failed save and a record
// deleted meanwhile.
#include <gtest/gtest.h>

#include <functional>

#include "workshop/taller_fixture.h"

namespace teskal::workshop::testing {
namespace {

using forms::mb::kCritical;

TEST_F(TallerTest, AGroupIsAddedChangedAndATypedIdOfTheCompanyIsChanged) {
  auto f = abrir("FRMGRUTAL");
  EXPECT_EQ(f->caption(), "Maestro de Grupos");
  hl::type(*f, "TXT-COD", "13");  // another company's group: a new one
  hl::type(*f, "TXT-NOM", "CUATRIMOTOS");
  h.files.push_back("/srv/fotos/cuatrimotos");
  hl::focus(*f, "TXT-PATH");
  hl::keyUp(*f, forms::vk::kF7, forms::shift::kShift);  // Shift or not
  EXPECT_EQ(f->text("TXT-PATH").text(), "/srv/fotos/cuatrimotos");
  hl::click(*f, "cmd-salvar");
  guardado();
  EXPECT_FALSE(f->isOpen());
  const std::string id = valor("SELECT MAX(gru_id) FROM taller_grupos");
  EXPECT_NE(id, "13");
  EXPECT_EQ(devuelto(), "S|0000|" + id + "|CUATRIMOTOS");
  EXPECT_EQ(valor("SELECT CONCAT(empresa, '|', gru_nombre, '|', gru_path) FROM taller_grupos "
                  "WHERE gru_id = ?",
                  {std::stoll(id)}),
            "1|CUATRIMOTOS|/srv/fotos/cuatrimotos");
  EXPECT_EQ(valor("SELECT gru_nombre FROM taller_grupos WHERE gru_id = 13"), "AAA OTRA EMPRESA");

  // A new group whose code box holds a group's id of the company changes it.
  f = abrir("FRMGRUTAL");
  hl::type(*f, "TXT-COD", "11");
  hl::type(*f, "TXT-NOM", "REPARTO URBANO");
  hl::type(*f, "TXT-PATH", "/fotos/reparto");
  hl::click(*f, "cmd-salvar");
  guardado();
  EXPECT_EQ(devuelto(), "E|0000|11|REPARTO URBANO");
  EXPECT_EQ(valor("SELECT gru_nombre FROM taller_grupos WHERE gru_id = 11"), "REPARTO URBANO");

  // The boxes take any length; the save keeps the first 100 and 256
  // characters.
  f = abrir("FRMGRUTAL");
  hl::type(*f, "TXT-COD", "11");
  hl::type(*f, "TXT-NOM", std::string(100, 'N') + "CORTADO");
  hl::type(*f, "TXT-PATH", "/" + std::string(255, 'p') + "/cortado");
  EXPECT_EQ(f->text("TXT-NOM").text().size(), 107u);
  EXPECT_EQ(f->text("TXT-PATH").text().size(), 264u);
  hl::click(*f, "cmd-salvar");
  guardado();
  EXPECT_EQ(valor("SELECT CONCAT(LENGTH(gru_nombre), '|', gru_path) FROM taller_grupos "
                  "WHERE gru_id = 11"),
            "100|/" + std::string(255, 'p'));

  // Shown again from the browser's third row, changed in place.
  f = abrir("FRMGRUTAL", "E", id, 3);
  EXPECT_EQ(f->text("TXT-COD").text(), id);
  EXPECT_FALSE(f->text("TXT-COD").enabled());
  EXPECT_EQ(f->text("TXT-PATH").text(), "/srv/fotos/cuatrimotos");
  // F7 starts from the group's folder, not from what was typed since.
  hl::type(*f, "TXT-PATH", "/otra/carpeta");
  h.files.push_back("/srv/fotos/cuatri");
  hl::keyUp(*f, forms::vk::kF7);
  EXPECT_EQ(h.dialogs.back().folder, "/srv/fotos/cuatrimotos");
  EXPECT_EQ(f->text("TXT-PATH").text(), "/srv/fotos/cuatri");
  hl::type(*f, "TXT-NOM", "CUATRIMOTOS Y TRICIMOTOS");
  hl::menu(*f, "MNU-SALVAR");
  guardado();
  EXPECT_EQ(devuelto(), "E|0003|" + id + "|CUATRIMOTOS Y TRICIMOTOS");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM taller_grupos WHERE empresa = 1"), "3");

  // Another company's group, or one gone: empty boxes, the code open, no
  // message.
  f = abrir("FRMGRUTAL", "E", "13", 1);
  EXPECT_TRUE(h.messages.empty());
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(f->text("TXT-NOM").text(), "");
  EXPECT_TRUE(f->text("TXT-COD").enabled());
  EXPECT_EQ(variablesExternas().str(), std::string(87, ' '));
}

// The equipment master checks nothing typed or chosen but what its boxes'
// masks hold: an equipment without identification or group is saved.
TEST_F(TallerTest, AnEquipmentWithoutIdentificationOrGroupIsSaved) {
  auto f = abrir("FRMEQUIPO");
  hl::type(*f, "TXT-SERIE", "SER-77");
  hl::click(*f, "cmd-salvar");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El registro se ha guardado con éxito");
  EXPECT_EQ(valor("SELECT CONCAT('|', eq_motor, '|', eq_placa, '|', eq_grupo, '|', eq_ref, '|', "
                  "eq_anom, '|', eq_anof, '|', eq_kmg, '|') FROM taller_equipos WHERE empresa = 1 "
                  "AND eq_serie = 'SER-77'"),
            "||||||||");
}

TEST_F(TallerTest, AReasonAndAPartAreAddedAndReopened) {
  auto f = abrir("FRMMOTIVO");
  EXPECT_EQ(f->caption(), "Maestro de Motivos de Ingreso a Taller");
  hl::type(*f, "TXT-COD", "2X");  // no id: a new reason
  hl::type(*f, "TXT-NOM", std::string(100, 'R'));
  hl::click(*f, "cmd-salvar");
  guardado();
  const std::string motivo = valor("SELECT MAX(mot_id) FROM taller_motivos");
  EXPECT_EQ(devuelto(), "S|0000|" + motivo + "|" + std::string(60, 'R'));
  EXPECT_EQ(
      valor("SELECT LENGTH(mot_motivo) FROM taller_motivos WHERE mot_id = ?", {std::stoll(motivo)}),
      "100");
  EXPECT_EQ(valor("SELECT mot_motivo FROM taller_motivos WHERE mot_id = 21"), "MANTENIMIENTO");
  // The browser's search by code sends row 0000.
  f = abrir("FRMMOTIVO", "E", "22", 0);
  EXPECT_EQ(f->text("TXT-NOM").text(), "GARANTÍA");
  EXPECT_TRUE(f->text("TXT-COD").enabled());
  hl::type(*f, "TXT-NOM", "GARANTÍA DE FÁBRICA");
  hl::click(*f, "cmd-salvar");
  guardado();
  EXPECT_EQ(devuelto(), "E|0000|22|GARANTÍA DE FÁBRICA");

  f = abrir("FRMESTPAR");
  EXPECT_EQ(f->caption(), "Maestro de control Estado de Partes");
  hl::type(*f, "TXT-NOM", "FAROLAS");
  hl::type(*f, "TXT-CAN", "2.9");  // kept whole
  hl::click(*f, "cmd-salvar");
  guardado();
  const std::string parte = valor("SELECT MAX(epar_id) FROM taller_partes_estado");
  EXPECT_EQ(valor("SELECT CONCAT(empresa, '|', epar_nom, '|', epar_can) FROM "
                  "taller_partes_estado WHERE epar_id = ?",
                  {std::stoll(parte)}),
            "1|FAROLAS|2");
  f = abrir("FRMESTPAR", "E", parte, 5);
  EXPECT_EQ(f->text("TXT-CAN").text(), "2");
  EXPECT_TRUE(f->text("TXT-COD").enabled());
  hl::type(*f, "TXT-CAN", "-99");  // kept without sign
  hl::click(*f, "cmd-salvar");
  guardado();
  EXPECT_EQ(devuelto(), "E|0005|" + parte + "|FAROLAS");
  EXPECT_EQ(
      valor("SELECT epar_can FROM taller_partes_estado WHERE epar_id = ?", {std::stoll(parte)}),
      "99");

  // Left without saving: 87 blanks, nothing written.
  f = abrir("FRMESTPAR");
  hl::type(*f, "TXT-NOM", "NO SE GUARDA");
  hl::menu(*f, "MNU-SALIR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(variablesExternas().str(), std::string(87, ' '));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM taller_partes_estado"), "5");

  // A part of another company is shown by its id; saved, it is added for
  // this company, the other's left as it was.
  root().execute(
      "INSERT INTO taller_partes_estado (epar_id, empresa, epar_nom, epar_can) VALUES "
      "(49, 2, 'PITO', 1)");
  f = abrir("FRMESTPAR", "E", "49", 2);
  EXPECT_EQ(f->text("TXT-NOM").text(), "PITO");
  hl::click(*f, "cmd-salvar");
  guardado();
  EXPECT_EQ(devuelto().substr(0, 7), "S|0000|");
  EXPECT_EQ(valor("SELECT CONCAT(COUNT(*), '|', SUM(empresa = 1)) FROM taller_partes_estado "
                  "WHERE epar_nom = 'PITO'"),
            "2|1");
}

TEST_F(TallerTest, AnEquipmentListsItsCompanysGroupsAndSerialProductsAndKeepsItsUser) {
  auto f = abrir("FRMEQUIPO");
  EXPECT_EQ(f->caption(), "Maestro de Motos y Equipos Registrados en Taller");
  const auto& grupos = f->combo("CBO-GRUPO");
  ASSERT_EQ(grupos.listCount(), 2);
  // The name in 1-100 and the code from 101, kept with the item too.
  EXPECT_EQ(grupos.list(0), "PARTICULARES" + std::string(88, ' ') + "12");
  EXPECT_EQ(grupos.code(0), "12");
  const auto& productos = f->combo("CBO-REFERENCIA");
  ASSERT_EQ(productos.listCount(), 2);  // not the filter, not company 2's
  EXPECT_EQ(productos.code(1), "M-200");
  EXPECT_EQ(productos.list(1).substr(100), "M-200");
  EXPECT_EQ(f->datePicker("TXT-FECG").value(), valor("SELECT DATE_FORMAT(CURDATE(), '%Y/%m/%d')"));
  EXPECT_EQ(f->datePicker("TXT-FECG").format(), "yyyyMMdd");

  hl::type(*f, "TXT-COD", "33");  // another company's equipment: a new one
  hl::type(*f, "TXT-MOTOR", "MOT-NUEVO");
  hl::type(*f, "TXT-PLACA", "ABC12D");
  hl::type(*f, "TXT-ANOM", "2025");
  hl::type(*f, "TXT-ANOF", "20245");  // a year takes four digits
  hl::type(*f, "TXT-KMG", "20,000");
  hl::chooseIndex(*f, "CBO-GRUPO", 1);
  hl::chooseIndex(*f, "CBO-REFERENCIA", 1);
  hl::pickDate(*f, "TXT-FECG", "2025/03/03");
  hl::click(*f, "cmd-salvar");
  guardado();
  const std::string id = valor("SELECT MAX(eq_id) FROM taller_equipos");
  EXPECT_EQ(devuelto(), "S|0000|" + id + "|MOT-NUEVO            / ABC12D");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', empresa, eq_motor, eq_placa, IFNULL(eq_serie, 'NULL'), "
                  "eq_anom, eq_anof, eq_kmg, eq_grupo, eq_ref, eq_fecg, crea_usuario, mod_usuario) "
                  "FROM taller_equipos WHERE eq_id = ?",
                  {std::stoll(id)}),
            "1|MOT-NUEVO|ABC12D|NULL|2025|2024|20,000|11|M-200|2025-03-03|" + usuario_ + "|");
  EXPECT_EQ(valor("SELECT eq_motor FROM taller_equipos WHERE eq_id = 31"), "MOT-31");
  f = abrir("FRMEQUIPO", "E", id, 1);
  EXPECT_EQ(f->text("TXT-ANOM").text() + "|" + f->text("TXT-ANOF").text() + "|" +
                f->text("TXT-KMG").text() + "|" + f->combo("CBO-GRUPO").selectedCode(),
            "2025|2024|20,000|11");
  hl::closeBox(*f);

  // A vehicle the company never sold has no product of its own: saved without one.
  f = abrir("FRMEQUIPO");
  hl::type(*f, "TXT-PLACA", "XYZ98K");
  hl::chooseIndex(*f, "CBO-GRUPO", 0);
  hl::click(*f, "cmd-salvar");
  guardado();
  EXPECT_EQ(valor("SELECT CONCAT(eq_grupo, '|', eq_ref, '|') FROM taller_equipos WHERE eq_placa = "
                  "'XYZ98K'"),
            "12||");

  // Reopened: the group and product chosen; a change keeps who made it.
  f = abrir("FRMEQUIPO", "E", "31", 2);
  EXPECT_EQ(f->text("TXT-SERIE").text(), "SER-31");
  EXPECT_EQ(f->combo("CBO-GRUPO").selectedCode(), "11");
  EXPECT_EQ(f->combo("CBO-REFERENCIA").selectedCode(), "M-150");
  EXPECT_EQ(f->datePicker("TXT-FECG").value(), "2025/03/03");
  hl::type(*f, "TXT-COLOR", "ROJO");
  hl::click(*f, "cmd-salvar");
  guardado();
  EXPECT_EQ(devuelto(), "E|0002|31|MOT-31               / KLM45E");
  EXPECT_EQ(valor("SELECT CONCAT(eq_color, '|', mod_usuario) FROM taller_equipos WHERE eq_id = 31"),
            "ROJO|" + usuario_);
}

// A failed save of the equipment names its step: the column whose value the
// server refused, otherwise "Update"; the form stays open, nothing written.
// A serial another vehicle has is such a failure: the form checks nothing.
TEST_F(TallerTest, AFailedEquipmentSaveNamesItsStep) {
  struct Caso {
    const char* modo;
    const char* disparador;  // none: the serial of vehicle 31 typed on a new one
    const char* paso;
  };
  const Caso casos[] = {
      {"N", nullptr, "Update"},
      {"N", "BEFORE INSERT ON taller_equipos FOR EACH ROW SET NEW.eq_color = REPEAT('x', 30)",
       "eq_color"},
      {"N",
       "BEFORE INSERT ON taller_equipos FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
       "'falla de prueba'",
       "Update"},
      {"E",
       "BEFORE UPDATE ON taller_equipos FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
       "'falla de prueba'",
       "Update"},
  };
  const std::string antes = valor(
      "SELECT CONCAT(COUNT(*), '|', GROUP_CONCAT(eq_motor ORDER BY eq_id)) FROM "
      "taller_equipos");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.disparador ? c.disparador : "serial SER-31");
    if (c.disparador)
      root().execute(std::string("CREATE TRIGGER prueba_falla_equipo ") + c.disparador);
    auto f = c.disparador ? abrir("FRMEQUIPO", c.modo, "31", 1) : abrir("FRMEQUIPO");
    hl::type(*f, "TXT-MOTOR", "MOT-FALLA");
    if (!c.disparador) hl::type(*f, "TXT-SERIE", "SER-31");
    hl::click(*f, "cmd-salvar");
    root().execute("DROP TRIGGER IF EXISTS prueba_falla_equipo");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método " + std::string(c.paso) +
                                           std::string(20 - std::string(c.paso).size(), ' '),
                                       0),
              0u)
        << h.messages[0].text;
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    h.messages.clear();
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(f->text("TXT-MOTOR").text(), "MOT-FALLA");
    hl::closeBox(*f);
  }
  EXPECT_EQ(valor("SELECT CONCAT(COUNT(*), '|', GROUP_CONCAT(eq_motor ORDER BY eq_id)) FROM "
                  "taller_equipos"),
            antes);
}

// Each refusal: the message, the focus on the box, the form open with what
// was typed, nothing written.
struct Rechazo {
  const char* forma;
  std::function<void(forms::Form&)> escribir;
  const char* mensaje;
  const char* foco;
};

TEST_F(TallerTest, EveryRefusalLeavesTheFormAsTypedAndWritesNothing) {
  const Rechazo casos[] = {
      {"FRMESTPAR",
       [](forms::Form& f) {
         hl::type(f, "TXT-NOM", "PITO");
         hl::type(f, "TXT-CAN", "100");
       },
       "El valor digitado está fuera del rango permitido", "TXT-CAN"},
  };
  const std::string antes = valor(
      "SELECT CONCAT((SELECT COUNT(*) FROM taller_grupos), (SELECT COUNT(*) FROM "
      "taller_motivos), (SELECT COUNT(*) FROM taller_partes_estado), (SELECT COUNT(*) "
      "FROM taller_equipos))");
  for (const Rechazo& c : casos) {
    SCOPED_TRACE(std::string(c.forma) + ": " + c.mensaje);
    auto f = abrir(c.forma);
    c.escribir(*f);
    const std::string nombre = f->has("TXT-NOM") ? f->text("TXT-NOM").text() : "";
    hl::click(*f, "cmd-salvar");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, c.mensaje);
    EXPECT_EQ(h.messages[0].title, "TeskalERP - Valida información");
    EXPECT_EQ(h.messages[0].style, kCritical);
    h.messages.clear();
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(f->focused() ? f->focused()->name() : "", c.foco);
    if (f->has("TXT-NOM")) {
      EXPECT_EQ(f->text("TXT-NOM").text(), nombre);
    }
    EXPECT_EQ(variablesExternas().str(), std::string(87, ' '));
    hl::closeBox(*f);
  }
  EXPECT_EQ(valor("SELECT CONCAT((SELECT COUNT(*) FROM taller_grupos), (SELECT COUNT(*) FROM "
                  "taller_motivos), (SELECT COUNT(*) FROM taller_partes_estado), (SELECT "
                  "COUNT(*) FROM taller_equipos))"),
            antes);
}

// The group, reason and part masters check nothing typed: a blank
// description is saved as it stands.
TEST_F(TallerTest, ABlankDescriptionIsSaved) {
  for (const char* forma : {"FRMGRUTAL", "FRMMOTIVO", "FRMESTPAR"}) {
    SCOPED_TRACE(forma);
    auto f = abrir(forma);
    hl::type(*f, "TXT-NOM", "   ");
    hl::click(*f, "cmd-salvar");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, "El registro se ha guardado con éxito");
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(variablesExternas().str().substr(82, 1), "S");
    h.messages.clear();
  }
  EXPECT_EQ(valor("SELECT CONCAT((SELECT COUNT(*) FROM taller_grupos WHERE TRIM(gru_nombre) = ''), "
                  "(SELECT COUNT(*) FROM taller_motivos WHERE TRIM(mot_motivo) = ''), (SELECT "
                  "COUNT(*) FROM taller_partes_estado WHERE TRIM(epar_nom) = ''))"),
            "111");
}

TEST_F(TallerTest, AFailedSaveKeepsTheFormAsTypedAndARecordDeletedMeanwhileIsAddedAnew) {
  root().execute(
      "CREATE TRIGGER prueba_falla BEFORE INSERT ON taller_motivos FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
  auto f = abrir("FRMMOTIVO");
  hl::type(*f, "TXT-NOM", "PINTURA");
  hl::click(*f, "cmd-salvar");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  h.messages.clear();
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(f->text("TXT-NOM").text(), "PINTURA");
  root().execute("DROP TRIGGER prueba_falla");
  hl::click(*f, "cmd-salvar");  // mended, the same capture saves
  guardado();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM taller_motivos WHERE mot_motivo = 'PINTURA'"), "1");

  f = abrir("FRMMOTIVO", "E", "23", 3);
  root().execute("DELETE FROM taller_motivos WHERE mot_id = 23");
  hl::type(*f, "TXT-NOM", "COLISIÓN LEVE");
  hl::click(*f, "cmd-salvar");
  // Its id no longer found, the reason is added anew with the database's id.
  guardado();
  EXPECT_EQ(devuelto().substr(0, 7), "S|0000|");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM taller_motivos WHERE mot_id = 23"), "0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM taller_motivos WHERE mot_motivo = 'COLISIÓN LEVE'"), "1");
}

// The workshop's tables are the workshop's right's: a user without it saves nothing.
TEST_F(TallerTest, AUserWithoutTheWorkshopsRightCannotWriteItsMasters) {
  const std::string otro = uniqueId("sintaller");
  signIn(otro, "U");
  auto f = abrir("FRMMOTIVO");
  hl::type(*f, "TXT-NOM", "SIN DERECHO");
  hl::click(*f, "cmd-salvar");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM taller_motivos WHERE mot_motivo = 'SIN DERECHO'"), "0");
}

// The masters' save button shows its picture alone (the groups' one a
// picture button), their heading "Información General" is a frame's title
// (the groups' a label); "Actualizar Tablas" is F8 and "Salir" Ctrl+X, but
// for the groups' menu, which carries no shortcut key.
TEST_F(TallerTest, TheMastersSaveButtonHasNoCaptionAndTheirMenuItsShortcuts) {
  const struct {
    const char* forma;
    forms::Kind boton;
    forms::Kind encabezado;
    bool codigoResaltado;  // bold on the tinted background
    bool atajos;
  } casos[] = {{"FRMEQUIPO", forms::Kind::CommandButton, forms::Kind::Frame, true, true},
               {"FRMESTPAR", forms::Kind::CommandButton, forms::Kind::Frame, true, true},
               {"FRMMOTIVO", forms::Kind::CommandButton, forms::Kind::Frame, true, true},
               {"FRMGRUTAL", forms::Kind::PictureButton, forms::Kind::Label, false, false}};
  for (const auto& c : casos) {
    auto f = abrir(c.forma);
    EXPECT_EQ(f->button("cmd-salvar").caption(), "") << c.forma;
    EXPECT_EQ(f->button("cmd-salvar").kind(), c.boton) << c.forma;
    EXPECT_EQ(f->control("CmStatic1").kind(), c.encabezado) << c.forma;
    EXPECT_EQ(f->control("CmStatic1").caption(), "Información General") << c.forma;
    EXPECT_EQ(f->control("TXT-COD").font().bold, c.codigoResaltado) << c.forma;
    EXPECT_EQ(f->control("TXT-COD").backColor() == 0xBED2D8, c.codigoResaltado) << c.forma;
    EXPECT_EQ(f->menu("MNU-SALVAR").shortcutKey(), c.atajos ? forms::vk::kF8 : 0) << c.forma;
    EXPECT_EQ(f->menu("MNU-SALIR").shortcutKey(), c.atajos ? 'X' : 0) << c.forma;
    EXPECT_EQ(f->menu("MNU-SALIR").shortcutShift(), c.atajos ? forms::shift::kCtrl : 0) << c.forma;
    f->close();
  }
}

}  // namespace
}  // namespace teskal::workshop::testing
