// The save of a reception: its refusals, what it stores, its number from the
// company's counter, all or nothing, and two receptions at once.
#include <gtest/gtest.h>

#include <thread>

#include "platform/data/db_error.h"
#include "platform/data/fixed_server_day.h"
#include "platform/forms/grid.h"
#include "workshop/frmmov.h"
#include "workshop/frmmov_fixture.h"

namespace teskal::workshop::testing {
namespace {

struct CasoFaltan {
  const char* nombre;
  const char* cliente;
  const char* comentario;
  int motivo;
  const char* receptor;
  const char* foco;
};

TEST_F(FrmMovTest, MissingDataIsRefusedWithItsFocusAndNothingStored) {
  const CasoFaltan casos[] = {
      {"sin cliente ni comentario", "0", "", 2, "52413987", "TXT-NITCLI"},
      {"sin comentario", "901245873", "   ", 2, "52413987", "TXT-MOTIVO"},
      {"sin motivo", "901245873", "Ruido", -1, "52413987", "CBO-DESTINO"},
      {"sin receptor", "901245873", "Ruido", 2, "0", "TXT-NITING"},
  };
  for (const CasoFaltan& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto f = recepcion();
    digitar(*f, "TXT-NITCLI", c.cliente);
    digitar(*f, "TXT-NITING", c.receptor);
    hl::type(*f, "TXT-MOTIVO", c.comentario);
    if (c.motivo >= 0) hl::chooseIndex(*f, "CBO-DESTINO", c.motivo);
    const auto antes = h.messages.size();  // a box's own check, on leaving it, is apart
    hl::menu(*f, "MNU-SALVAR");
    ASSERT_EQ(h.messages.size(), antes + 1);
    EXPECT_EQ(h.messages[antes].text, "Faltan Datos para completar la operación");
    EXPECT_EQ(h.messages[antes].title, "Teskal - Almacena Registro");
    EXPECT_EQ(f->focused()->name(), c.foco);
    EXPECT_EQ(cuenta("taller_movimiento"), "1");
    EXPECT_EQ(contador(), "125");
    h.messages.clear();
    f->close();
  }
}

TEST_F(FrmMovTest, ASaveStoresTheOrderItsEntryAndTheRemarkedPartsThenClears) {
  root().execute("UPDATE taller_equipos SET eq_color = 'ROJO', eq_kmg = 5000 WHERE eq_id = 31");
  auto f = recepcion();
  preparar(*f);
  ASSERT_EQ(f->text("TXT-COLOR").text(), "ROJO");
  ASSERT_FALSE(f->text("TXT-REF").text().empty());
  hl::type(*f, "TXT-FECHA", "2024/03/04");
  hl::type(*f, "TXT-FECE", "2024/03/01");
  hl::type(*f, "TXT-HORE", "14.05");
  hl::type(*f, "TXT-KM", "990000012500");  // its low ten digits stored
  hl::type(*f, "TXT-QUIEN", "Pedro Pérez");
  hl::type(*f, "TXT-QEMAIL", "pedro@correo.co");
  hl::editCell(*f, "TABEPAR", 1, 3, "Rayado por O'Brien");
  hl::editCell(*f, "TABEPAR", 3, 3, std::string(95, 'x') + "    yyyyyyyyyy   ");
  h.files = {"/fotos/a.jpg", "/fotos/b.jpg"};
  hl::dblClick(*f, "Img2");
  hl::dblClick(*f, "Img4");
  h.answers.push_back(forms::mb::kNo);
  hl::click(*f, "cmd-salvar");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "Se ha Generado la Orden de Taller No. 00000000000125. Desea Imprimirla ?");
  EXPECT_EQ(h.messages[0].style, forms::mb::kQuestion + forms::mb::kYesNo);
  EXPECT_EQ(contador(), "126");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', mov_fecha, mov_motivo, mov_ter, mov_placa, mov_estado, "
                  "mov_tipomov, mov_ing, mov_fecentrega, mov_horentrega, "
                  "mov_fecrealentrega, "
                  "crea_usuario, mov_foto1, mov_foto2, mov_foto3, mov_foto4, mov_foto5, "
                  "mov_quien, mov_qemail, crea_fecha IS NOT NULL) FROM taller_movimiento "
                  "WHERE empresa = 1 AND mov_id = 125"),
            "2024-03-04|21|901245873|31|Activo|Entrada|52413987|2024-03-01|14:05:00|"
            "2024-03-01 14:05:00|" +
                usuario_ + "||/fotos/a.jpg||/fotos/b.jpg||Pedro Pérez|pedro@correo.co|1");
  // The event's time is the server's.
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', lmov_fecha, lmov_km, lmov_comenta, lmov_ing, "
                  "lmov_tipomov, ABS(TIMESTAMPDIFF(SECOND, CONCAT(CURDATE(), ' ', lmov_hora), "
                  "NOW())) < 120) FROM taller_lmovimiento WHERE empresa = 1 AND lmov_id = 125"),
            "2024-03-04|12500|Ruido en la transmisión|52413987|E|1");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(lepar_cod, ':', lepar_com) ORDER BY lepar_cod "
                  "SEPARATOR '#') FROM taller_lestpar WHERE empresa = 1 AND lepar_id = 125"),
            "41:Rayado por O'Brien#43:" + std::string(95, 'x') + "    y");
  // Cleared for the next order; the vehicle's colour, reference and
  // guarantee kilometres, the contact and the parts' names stay.
  const auto& g = f->grid("TABEPAR");
  EXPECT_EQ(g.textMatrix(1, 3), "");
  EXPECT_EQ(g.textMatrix(1, 1), "ESPEJOS");
  for (const char* c : {"TXT-NITCLI", "TXT-PLACAID", "TXT-EQID", "TXT-MOTIVO", "TXT-NOMCLI",
                        "TXT-FECE", "TXT-HORE", "TXT-FECG", "TXT-ANOM"})
    EXPECT_EQ(f->text(c).text(), "") << c;
  EXPECT_EQ(f->text("TXT-COLOR").text(), "ROJO");
  EXPECT_FALSE(f->text("TXT-FECHA").text().empty());
  EXPECT_EQ(f->text("TXT-QUIEN").text(), "Pedro Pérez");
  EXPECT_EQ(f->text("TXT-QEMAIL").text(), "pedro@correo.co");
  EXPECT_EQ(f->image("Img2").picture(), "");
  EXPECT_EQ(f->combo("CBO-DESTINO").listIndex(), -1);
  EXPECT_EQ(f->focused()->name(), "TXT-FECHA");
  // The photo folder stays that of the equipment last found: the camera too.
  EXPECT_TRUE(f->button("CmdCam").enabled());
}

TEST_F(FrmMovTest, TheEntrysTimeIsTheServersLegalClockAndLongTextsKeepTheirFirst8192) {
  // The form's session has its clock standing at noon of another day.
  data::fixServerDay("2020-01-15");
  auto f = recepcion();
  data::fixServerDay("");
  preparar(*f);
  hl::type(*f, "TXT-MOTIVO", std::string(9000, 'm'));
  hl::type(*f, "TXT-QDIR", std::string(150, 'd'));
  hl::type(*f, "TXT-QTEL", std::string(9000, 't'));
  h.answers.push_back(forms::mb::kNo);
  const long antes = segundosLegales();
  hl::click(*f, "cmd-salvar");
  const long despues = segundosLegales();
  ASSERT_EQ(h.messages.size(), 1u) << h.messages[0].text;
  const std::string orden = valor("SELECT MAX(mov_id) FROM taller_movimiento WHERE empresa = 1");
  const long hora = std::stol(valor(
      "SELECT TIME_TO_SEC(lmov_hora) FROM taller_lmovimiento WHERE empresa = 1 AND lmov_id = ?",
      {std::stoll(orden)}));
  EXPECT_TRUE(entre(antes, hora, despues)) << antes << " " << hora << " " << despues;
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', CHAR_LENGTH(m.mov_qdir), CHAR_LENGTH(m.mov_qtel), "
                  "CHAR_LENGTH(l.lmov_comenta)) FROM taller_movimiento m JOIN taller_lmovimiento "
                  "l ON l.empresa = m.empresa AND l.lmov_id = m.mov_id WHERE m.empresa = 1 AND "
                  "m.mov_id = ?",
                  {std::stoll(orden)}),
            "150|8192|8192");
}

TEST_F(FrmMovTest, AReasonWithAccentsIsStoredWithItsId) {
  // The reasons are listed by name; an accented one must still be stored
  // with its own id.
  root().execute(
      "INSERT INTO taller_motivos (mot_id, empresa, mot_motivo) VALUES "
      "(25, 1, 'REPARACIÓN POR COLISIÓN')");
  const struct {
    int indice;
    const char* id;
  } casos[] = {{0, "23"}, {1, "22"}, {2, "21"}, {3, "25"}};  // COLISIÓN, GARANTÍA, ...
  auto f = recepcion();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.id);
    preparar(*f);
    hl::chooseIndex(*f, "CBO-DESTINO", c.indice);
    h.answers.push_back(forms::mb::kNo);
    hl::click(*f, "cmd-salvar");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(valor("SELECT mov_motivo FROM taller_movimiento WHERE empresa = 1 AND mov_id = "
                    "(SELECT MAX(mov_id) FROM taller_movimiento WHERE empresa = 1)"),
              c.id);
    h.messages.clear();
  }
  EXPECT_EQ(records::Text<100>(f->combo("CBO-DESTINO").list(3)).trimmed(),
            "REPARACIÓN POR COLISIÓN");
}

struct CasoFalla {
  const char* nombre;
  const char* tabla;  // where the injected failure strikes
  bool observacion;
  const char* paso;  // the step it is told under
};

TEST_F(FrmMovTest, AFailureLeavesNothingAndTheCounterUnchangedAndARetryStoresOne) {
  const CasoFalla casos[] = {
      {"en la cabecera", "taller_movimiento", false, "QEmail"},
      {"tras la cabecera", "taller_lmovimiento", false, "Almac Det Dat Usuari"},
      {"tras el evento", "taller_lestpar", true, "Almac Det Dat Usuari"},
  };
  for (const CasoFalla& c : casos) {
    SCOPED_TRACE(c.nombre);
    root().execute(std::string("CREATE TRIGGER prueba_falla BEFORE INSERT ON ") + c.tabla +
                   " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
    auto f = recepcion();
    preparar(*f);
    if (c.observacion) hl::editCell(*f, "TABEPAR", 2, 3, "Gastada");
    const std::string antes = contador();
    hl::click(*f, "cmd-salvar");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    EXPECT_EQ(h.messages[0].text.rfind(std::string("Se generó error en el Método ") + c.paso, 0),
              0u)
        << h.messages[0].text;
    EXPECT_NE(h.messages[0].text.find("falla de prueba"), std::string::npos);
    EXPECT_EQ(contador(), antes);
    EXPECT_EQ(cuenta("taller_movimiento"), "1");
    EXPECT_EQ(cuenta("taller_lmovimiento"), "3");
    EXPECT_EQ(cuenta("taller_lestpar"), "1");
    EXPECT_EQ(f->text("TXT-MOTIVO").text(), "Ruido en la transmisión");
    EXPECT_EQ(f->text("TXT-EQID").text(), "31");
    h.messages.clear();
    root().execute("DROP TRIGGER prueba_falla");
    h.answers.push_back(forms::mb::kNo);
    hl::click(*f, "cmd-salvar");
    EXPECT_EQ(cuenta("taller_movimiento"), "2");
    EXPECT_EQ(valor("SELECT MAX(mov_id) FROM taller_movimiento WHERE empresa = 1"), antes);
    EXPECT_EQ(cuenta("taller_lestpar"), c.observacion ? "2" : "1");
    root().execute("DELETE FROM taller_lestpar WHERE lepar_id <> 7");
    root().execute("DELETE FROM taller_lmovimiento WHERE lmov_id <> 7");
    root().execute("DELETE FROM taller_movimiento WHERE mov_id <> 7");
    h.messages.clear();
    f->close();
  }
}

struct CasoNumeracion {
  const char* nombre;
  const char* falla;    // a table whose insert fails in a save before, or none
  const char* entrega;  // the delivery date typed, refused by a save before, or none
  const char* paso;     // the step the failed numbering is told under
};

// The numbering names its own step only once the counter has answered: a
// refusal of the numbering itself is told under the step the form last set,
// the equipment's lookup or what the save before stopped at.
TEST_F(FrmMovTest, AFailedNumberingIsToldUnderTheStepTheFormLastSet) {
  const CasoNumeracion casos[] = {
      {"tras identificar el equipo", nullptr, nullptr, "Valida Equipo"},
      {"tras una falla de la cabecera", "taller_movimiento", nullptr, "QEmail"},
      {"tras una fecha rechazada", nullptr, "2023/02/29", "Almac Cab mov_fecent"},
  };
  for (const CasoNumeracion& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto f = recepcion();
    preparar(*f);
    if (c.falla)
      root().execute(std::string("CREATE TRIGGER prueba_falla BEFORE INSERT ON ") + c.falla +
                     " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
    if (c.entrega) hl::type(*f, "TXT-FECE", c.entrega);
    if (c.falla || c.entrega) {
      hl::click(*f, "cmd-salvar");
      ASSERT_EQ(h.messages.size(), 1u);
      h.messages.clear();
    }
    if (c.falla) root().execute("DROP TRIGGER prueba_falla");
    // The workshop right withdrawn: the counter's procedure refuses to number.
    root().execute("DELETE FROM usu_permisos WHERE id = ? AND op_tipo = 'op'", {usuario_});
    hl::click(*f, "cmd-salvar");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text.rfind(
                  "Se generó error en el Método " + records::Text<20>(c.paso).str() + "-  ", 0),
              0u)
        << h.messages[0].text;
    EXPECT_NE(h.messages[0].text.find("No está autorizado para numerar"), std::string::npos);
    EXPECT_EQ(contador(), "125");
    EXPECT_EQ(cuenta("taller_movimiento"), "1");
    grant(usuario_, "op", "S", "");
    h.messages.clear();
    f->close();
  }
}

// A number names one order of the database: the companies' receptions take
// their numbers in turn from one sequence, a company's own counter set ahead
// of it moving it on; a company without a counter row gets one at its first
// reception, holding the next number.
TEST_F(FrmMovTest, EveryOrderOfTheDatabaseHasItsOwnNumberWhicheverCompanyReceivesIt) {
  enterCompany(usuario_, 2);
  root().execute(
      "INSERT INTO taller_motivos (mot_id, empresa, mot_motivo) VALUES (24, 2, 'REVISIÓN')");
  root().execute("UPDATE taller_equipos SET eq_placa = 'KLM45F' WHERE eq_id = 33");
  const auto recibir = [&](int empresa) {
    linkageEmpresa().codigo = empresa;
    auto f = recepcion();
    if (empresa == 2) {
      digitar(*f, "TXT-NITCLI", "901245873");
      digitar(*f, "TXT-NITING", "52413987");
      digitar(*f, "TXT-PLACAID", "KLM45F");
      hl::chooseIndex(*f, "CBO-DESTINO", 0);
      hl::type(*f, "TXT-MOTIVO", "Revisión");
    } else {
      preparar(*f);
    }
    h.messages.clear();
    h.answers.push_back(forms::mb::kNo);
    hl::click(*f, "cmd-salvar");
    EXPECT_EQ(h.messages.size(), 1u);
    const std::string texto = h.messages.empty() ? "" : h.messages[0].text;
    h.messages.clear();
    f->close();
    return texto;
  };
  // Company 2 has no counter row; company 1's stands at 125.
  EXPECT_EQ(recibir(2), "Se ha Generado la Orden de Taller No. 00000000000125. Desea Imprimirla ?");
  EXPECT_EQ(contador(2), "126");
  EXPECT_EQ(recibir(1), "Se ha Generado la Orden de Taller No. 00000000000126. Desea Imprimirla ?");
  EXPECT_EQ(contador(1), "127");
  // Company 2's counter set ahead: its number, and company 1 follows it.
  root().execute("UPDATE taller_consecutivos SET con_entrada = 200 WHERE empresa = 2");
  recibir(2);
  recibir(1);
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(empresa, ':', mov_id, ':', mov_placa) ORDER BY "
                  "mov_id) FROM taller_movimiento WHERE mov_id > 100"),
            "2:125:33,1:126:31,2:200:33,1:201:31");
  EXPECT_EQ(valor("SELECT lmov_comenta FROM vtaller_mov WHERE mov_id = 125"), "Revisión");
  EXPECT_EQ(valor("SELECT lmov_comenta FROM vtaller_mov WHERE mov_id = 126"),
            "Ruido en la transmisión");
}

TEST_F(FrmMovTest, TwoReceptionsAtOnceGetTwoNumbers) {
  const std::string texto = conexionAdo().texto.trimmed();
  data::Connection a(texto), b(texto);
  a.execute("START TRANSACTION");
  std::int64_t na = 0, nb = 0;
  {
    data::Recordset rs(a, "CALL sp_numero_taller(1)");
    na = rs["numero"].int64();
  }
  std::thread otra([&] {
    b.execute("START TRANSACTION");
    data::Recordset rs(b, "CALL sp_numero_taller(1)");  // waits for a's commit
    nb = rs["numero"].int64();
    rs.close();
    b.execute("COMMIT");
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  a.execute("COMMIT");
  otra.join();
  EXPECT_EQ(na, 125);
  EXPECT_EQ(nb, 126);
  EXPECT_EQ(contador(), "127");
}

TEST_F(FrmMovTest, TheCounterMovesOnlyThroughItsProcedureForTheUsersCompanies) {
  data::Connection u(conexionAdo().texto.trimmed());
  EXPECT_THROW(u.execute("UPDATE taller_consecutivos SET con_entrada = 1"), data::DbError);
  EXPECT_THROW(u.execute("INSERT INTO taller_consecutivos VALUES (9, 1, 1)"), data::DbError);
  EXPECT_THROW({ data::Recordset rs(u, "CALL sp_numero_taller(3)"); }, data::DbError);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM taller_consecutivos WHERE empresa = 3"), "0");
  // Nor read: a row a session could read it could lock, holding every reception.
  EXPECT_THROW(
      { data::Recordset rs(u, "SELECT con_entrada FROM taller_consecutivos WHERE empresa = 1"); },
      data::DbError);
  EXPECT_EQ(valor("SELECT con_entrada FROM taller_consecutivos WHERE empresa = 1"), "125");
}

}  // namespace
}  // namespace teskal::workshop::testing
