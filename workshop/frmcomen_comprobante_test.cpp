// The exit voucher's data file line by line (from the query and after a
// delivery), and the print routine IMPCOMP's file and answers.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/data/connection.h"
#include "platform/objects/object.h"
#include "tests/support/connection_test_support.h"
#include "tests/support/programa_reportes.h"
#include "workshop/frmcomen_fixture.h"

namespace teskal::workshop::testing {
namespace {

std::string parteSalida(const char* id, const char* nombre, const char* can, const char* com) {
  return SalidaTallerTest::t(id, 2) + "|" + SalidaTallerTest::t(nombre, 30) + "|" +
         SalidaTallerTest::t(can, 2) + "|" + SalidaTallerTest::t(com, 50) + "|";
}

TEST_F(SalidaTallerTest, TheExitVoucherHoldsTheOrderItsPartsAndEveryEvent) {
  // Order 1 delivered, with an event of an unknown kind whose comment has a
  // blank second hundred.
  root().execute(
      "UPDATE taller_movimiento SET mov_estado = 'Entregado', mov_fecrealentrega = "
      "'2024-03-08 16:40:00' WHERE empresa = 1 AND mov_id = 1");
  root().execute(
      "INSERT INTO taller_lmovimiento (empresa, lmov_id, lmov_fecha, lmov_hora, lmov_comenta, "
      "lmov_ing, lmov_tipomov) VALUES "
      "(1, 1, '2024-03-07', '10:00:00', CONCAT(REPEAT('a', 100), REPEAT(' ', 100), "
      "REPEAT('c', 50)), 0, 'X'), "
      "(1, 1, '2024-03-08', '16:40:00', 'Entregada', 52413987, 'S')");
  auto f = abrirForma("FRMCONSMOV");
  hl::focus(*f, "TXT-FECINI");
  hl::type(*f, "TXT-FECINI", "2024/01/01");
  hl::press(*f, forms::vk::kReturn);
  // Order 1, wherever the server's order puts it in the list.
  const auto& listadas = f->list("LST-PLACAS").items();
  for (std::size_t i = 0; i < listadas.size(); ++i)
    if (std::stoll(listadas[i].substr(47)) == 1)
      hl::chooseIndex(*f, "LST-PLACAS", static_cast<int>(i));
  ASSERT_EQ(f->text("TXT-NUMOT").text(), "1");
  EXPECT_EQ(f->label("LBL-ESTADO").caption(), "ENTREGADO");
  hl::click(*f, "CMD-IMPRIME");
  std::vector<std::size_t> largos;
  const auto lineas = lineasImpresas(&largos);
  const std::string vacio = parteSalida("", "", "", "");
  const std::string gomez = "GÓMEZ RESTREPO MARÍA FERNANDA";
  const std::vector<std::string> esperadas = {
      "TEMPLATE=REPORTES\\SALIDATALLER.KWX",
      "|empresa|" + t("TALLER ANDINO S.A.S.", 80) + "|" + t("     901458732-8", 16) + "|" +
          t("CALLE 72 No. 10-34", 50) + "|" + t("6017458200", 20) + "|" + t("", 20) + "|" +
          t("/logos/andino.jpg", 150) + "|",
      // The query form's print: the id and kilometres with leading zeros.
      "|lineadat|             1|2024/03/05||000052413987|" + t(gomez, 50) + "|" + t("", 30) + "|" +
          t("", 20) + "|" + t("XYZ12F", 20) + "|" + t("", 20) + "|" + t("ANDINA", 20) + "|" +
          t("MOT-32", 20) + "|" + t("", 20) + "|" + t("", 20) + "|0000|000000003120|" +
          t("0000000022", 20) + "|" + t(gomez, 50) + "|" + t("PARTICULARES", 20) + "|" +
          t("2024/03/08 16:40:00", 20) + "|" + t("Ana Ruiz", 100) + "|" + t("", 50) + "|" +
          t("", 30) + "|" + t("", 100) + "|" + t("MOTOCICLETA 150 CC", 100) + "|",
      "|iniepar|",
      "|estpar|" + parteSalida("41", "ESPEJOS", " 2", "Sin espejo izquierdo") +
          parteSalida("42", "LLANTAS", " 2", "Gastadas") + parteSalida("43", "BATERÍA", " 1", ""),
      "|estpar|" + parteSalida("44", "BAÚL", " 1", "") + vacio + vacio,
      "|finepar|",
      "|inicom|",
      "|lineacom1|2024/03/05 08:10|" + t("E", 10) + "|" + t("Ruido en la caja", 100) + "|",
      "|lineacom1|2024/03/05 15:45|" + t("C", 10) + "|" + t("Piñón//cambiado", 100) + "|",
      "|lineacom1|2024/03/06 09:00|" + t("C", 10) + "|" + t("Prueba de ruta", 100) + "|",
      "|lineacom1|2024/03/07 10:00|" + t("X", 10) + "|" + std::string(100, 'a') + "|",
      "|lineacom2|" + t(std::string(50, 'c'), 100) + "|",
      "|lineacom1|2024/03/08 16:40|" + t("S", 10) + "|" + t("Entregada", 100) + "|",
      "|fincom|" + t("TALLER ANDINO S.A.S.", 80) + "|",
  };
  ASSERT_EQ(lineas.size(), esperadas.size());
  for (std::size_t i = 0; i < esperadas.size(); ++i) EXPECT_EQ(lineas[i], esperadas[i]) << i;
  for (std::size_t i = 0; i < largos.size(); ++i) EXPECT_EQ(largos[i], 900u) << i;
}

TEST_F(SalidaTallerTest, ADeliveryAnsweredYesPrintsTheExitVoucherWithTheDelivery) {
  auto f = comentarios();
  hl::type(*f, "TXT-COM", "Entregada con factura");
  hl::click(*f, "cmd-salida");
  h.answers.push_back(forms::mb::kYes);
  hl::click(*f, "cmd-salvar");
  const auto lineas = lineasImpresas();
  ASSERT_GE(lineas.size(), 3u);
  EXPECT_EQ(lineas[0], "TEMPLATE=REPORTES\\SALIDATALLER.KWX");
  EXPECT_EQ(records::encodeUtf8(records::decodeUtf8(lineas[2]).substr(390, 11)),
            valor("SELECT DATE_FORMAT(mov_fecrealentrega, '%Y/%m/%d ') FROM taller_movimiento "
                  "WHERE empresa = 1 AND mov_id = 1"));
  EXPECT_EQ(lineas[lineas.size() - 2].substr(0, 39),
            "|lineacom1|2024/03/07 " +
                valor("SELECT TIME_FORMAT(lmov_hora, '%H:%i') FROM taller_lmovimiento WHERE " +
                      nuevos()) +
                "|S         |");
  EXPECT_EQ(f->text("TXT-COM").text(), "");
}

// The delivery's print does not use the start's result: a report program
// that does not start is not told.
TEST_F(SalidaTallerTest, ADeliveryWhoseReportProgramDoesNotStartTellsNothing) {
  teskal::testing::EntornoTemporal entorno;
  entorno.poner(
      "TESKAL_PROGRAM_FILES",
      ::teskal::testing::carpetaDeProgramas(impresiones_.carpeta() / "no-existe" / "kwx").string());
  auto f = comentarios();
  hl::type(*f, "TXT-COM", "Entregada");
  hl::click(*f, "cmd-salida");
  h.messages.clear();
  h.answers.push_back(forms::mb::kYes);
  hl::click(*f, "cmd-salvar");
  ASSERT_EQ(h.messages.size(), 1u) << h.messages.back().text;
  const std::string pregunta = h.messages[0].text;  // the save's question alone
  EXPECT_EQ(pregunta.substr(pregunta.size() - 31), "Desea Imprimir el Comprobante ?");
  EXPECT_EQ(valor("SELECT mov_estado FROM taller_movimiento WHERE empresa = 1 AND mov_id = 1"),
            "Entregado");
}

// A voucher that cannot be read is told under the comments form's title,
// whose field holds 25 characters; the delivery stays and the form clears.
TEST_F(SalidaTallerTest, AnExitVoucherThatCannotBeReadIsToldUnderTheFormsTitle) {
  auto f = comentarios();
  hl::type(*f, "TXT-COM", "Entregada sin comprobante");
  hl::click(*f, "cmd-salida");
  root().execute("RENAME TABLE taller_motivos TO taller_motivos_fuera");
  struct Volver {
    data::Connection& c;
    ~Volver() { c.execute("RENAME TABLE taller_motivos_fuera TO taller_motivos"); }
  } volver{root()};
  h.answers.push_back(forms::mb::kYes);
  hl::click(*f, "cmd-salvar");
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[1].title, "Teskal - Valida Base de Dato");
  // The step is the one the library's last voucher left (next test).
  EXPECT_EQ(h.messages[1].text.rfind("Se generó error en el Método ", 0), 0u) << h.messages[1].text;
  EXPECT_EQ(valor("SELECT mov_estado FROM taller_movimiento WHERE empresa = 1 AND mov_id = 1"),
            "Entregado");
  EXPECT_EQ(f->text("TXT-COM").text(), "");
}

// The step a failure names is the one the last voucher left: after a whole
// exit voucher, its last comment's column, also in the next opening.
TEST_F(SalidaTallerTest, AVoucherThatCannotBeReadNamesTheStepTheLastVoucherLeft) {
  auto f = comentarios();
  hl::type(*f, "TXT-COM", "Entregada");
  hl::click(*f, "cmd-salida");
  h.answers.push_back(forms::mb::kYes);
  hl::click(*f, "cmd-salvar");
  ASSERT_EQ(h.messages.size(), 1u) << h.messages.back().text;
  ASSERT_FALSE(lineasImpresas().empty());
  f->close();
  f = comentarios(3);
  hl::type(*f, "TXT-COM", "Entregada sin comprobante");
  hl::click(*f, "cmd-salida");
  root().execute("RENAME TABLE taller_motivos TO taller_motivos_fuera");
  struct Volver {
    data::Connection& c;
    ~Volver() { c.execute("RENAME TABLE taller_motivos_fuera TO taller_motivos"); }
  } volver{root()};
  h.messages.clear();
  h.answers.push_back(forms::mb::kYes);
  hl::click(*f, "cmd-salvar");
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[1].text.rfind("Se generó error en el Método lmov_comenta", 0), 0u)
      << h.messages[1].text;
}

// A failure ends the exit voucher with the standard message under the form's
// title; the file keeps, closed, what was written before it, and no program
// starts.
TEST_F(SalidaTallerTest, AFailedExitVoucherLeavesItsFileAsWritten) {
  auto f = comentarios();
  hl::type(*f, "TXT-COM", "Entregada");
  hl::click(*f, "cmd-salida");
  const std::filesystem::path ruta = nombreSiguiente();
  ASSERT_FALSE(ruta.empty());
  {
    const VistaSinColumna sinGrupo(root(), "gru_nombre");
    h.answers.push_back(forms::mb::kYes);
    hl::click(*f, "cmd-salvar");
  }
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[1].title, "Teskal - Valida Base de Dato");
  const std::string& texto = h.messages[1].text;
  EXPECT_EQ(texto.rfind("Se generó error en el Método gru_nombre          -  Error No. ", 0), 0u)
      << texto;
  EXPECT_NE(texto.find("gru_nombre", 40), std::string::npos) << texto;  // the description
  const auto lineas = lineasDe(ruta);
  ASSERT_EQ(lineas.size(), 2u);
  EXPECT_EQ(lineas[0], "TEMPLATE=REPORTES\\SALIDATALLER.KWX");
  EXPECT_EQ(lineas[1].rfind("|empresa|TALLER ANDINO S.A.S.", 0), 0u) << lineas[1];
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(std::filesystem::exists(impresiones_.carpeta() / "llamada"));
  EXPECT_EQ(valor("SELECT mov_estado FROM taller_movimiento WHERE empresa = 1 AND mov_id = 1"),
            "Entregado");
}

// IMPCOMP called by name, as its callers do.
struct LlamadaImpcomp {
  records::Digits<14> numero;
  records::Text<14> otro;
  records::Text<72> archivo;
  records::Text<1> resultado;
  records::Text<5> estado;
  records::Text<128> mensaje;
  void llamar() {
    auto obj = objects::create("REPAIRDESK.IMPCOMP");
    ASSERT_TRUE(obj) << objects::lastObjectError();
    obj->invoke("IMPCOMP", {numero, otro, archivo, resultado, estado, mensaje});
  }
};

TEST_F(SalidaTallerTest, ImpcompWritesTheOrdersTwoRecordsOrAnEmptyFileOrTellsTheFailure) {
  // A short folder: the routine takes a name of 72 characters.
  const std::filesystem::path ruta = impresiones_.carpeta() / "impcomp.txt";
  ASSERT_LT(ruta.string().size(), 72u);
  LlamadaImpcomp l;
  l.archivo = ruta.string();
  l.numero = 1;
  l.llamar();
  EXPECT_EQ(l.resultado.str(), "S");
  {
    std::ifstream in(ruta, std::ios::binary);
    std::vector<std::string> lineas;
    for (std::string s; std::getline(in, s);) {
      if (!s.empty() && s.back() == '\r') s.pop_back();
      EXPECT_EQ(s.size(), 900u);
      s.erase(s.find_last_not_of(' ') + 1);
      lineas.push_back(records::decode1252(s));
    }
    const std::string gomez = "GÓMEZ RESTREPO MARÍA FERNANDA";
    ASSERT_EQ(lineas.size(), 2u);
    EXPECT_EQ(lineas[0], "|LINEA1|00000000000001|00000052413987|20240305|" + t("XYZ12F", 20) + "|" +
                             t(gomez, 100) + "|" + t(gomez, 50) + "|" + t("", 20) + "|" +
                             t("ANDINA", 20) + "|" + t("MOT-32", 20) + "|" + t("", 20) + "|" +
                             t("", 20) +
                             "|20240308|00000000|00000000003120|0000000022|"
                             "08100000|0000|");
    EXPECT_EQ(lineas[1], "|LINEA2|" + t("Ruido en la caja", 500) + "|");
  }
  // An order is found by its number alone, whatever the session's company.
  l.numero = 2;
  l.llamar();
  EXPECT_EQ(l.resultado.str(), "S");
  {
    std::ifstream in(ruta, std::ios::binary);
    std::string s;
    std::getline(in, s);
    EXPECT_EQ(s.rfind("|LINEA1|00000000000002|", 0), 0u) << s;
  }
  // No row: an empty file, and "S".
  l.numero = 99;
  l.resultado = "";
  l.llamar();
  EXPECT_EQ(l.resultado.str(), "S");
  EXPECT_EQ(std::filesystem::file_size(ruta), 0u);
  // A refused connection: "N" with its state and message, and no file.
  std::filesystem::remove(ruta);
  const std::string antes = conexionAdo().texto.str();
  conexionAdo().texto = userConnectionText(usuario_, "Otra.Clave1");
  l.numero = 1;
  l.llamar();
  conexionAdo().texto = antes;
  EXPECT_EQ(l.resultado.str(), "N");
  EXPECT_EQ(l.estado.str(), "28000");
  EXPECT_NE(l.mensaje.trimmed().find("Access denied"), std::string::npos) << l.mensaje.str();
  EXPECT_FALSE(std::filesystem::exists(ruta));
}

}  // namespace
}  // namespace teskal::workshop::testing
