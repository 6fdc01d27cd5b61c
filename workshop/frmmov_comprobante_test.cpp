// The entry voucher's data file, line by line, and nothing started when it
// cannot be written whole.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "common/report/informe_comun.h"
#include "platform/records/cp1252.h"
#include "platform/records/utf8.h"
#include "tests/support/connection_test_support.h"
#include "tests/support/programa_reportes.h"
#include "workshop/frmmov.h"
#include "workshop/frmmov_fixture.h"

namespace teskal::workshop::testing {
namespace {

// `s` cut or blank-filled to `n` characters.
std::string t(const std::string& s, std::size_t n) {
  std::u32string c = records::decodeUtf8(s);
  c.resize(n, U' ');
  return records::encodeUtf8(c);
}

class ComprobanteTallerTest : public FrmMovTest {
 protected:
  void SetUp() override {
    FrmMovTest::SetUp();
    root().execute(
        "INSERT INTO empresas (cod, nit, dv, clasenit, rsocial, direccion, telefono, "
        "logotipo) VALUES (1, 901458732, 8, '31', 'TALLER ANDINO S.A.S.', 'CALLE 72 No. 10-34', "
        "'6017458200', '/logos/andino.jpg')");
  }
  // Receives order 125 with a comment of two lines and two remarks, and
  // prints it; the data file's lines as the report program got them.
  std::vector<std::string> recibirEImprimir(std::vector<std::size_t>* largos = nullptr) {
    auto f = recepcion();
    preparar(*f);
    hl::type(*f, "TXT-MOTIVO", "Ruido\r\nal frenar");
    hl::type(*f, "TXT-FECHA", "2024/03/04");
    hl::type(*f, "TXT-FECE", "2024/03/06");
    hl::type(*f, "TXT-HORE", "09.30");
    hl::type(*f, "TXT-KM", "12500");
    hl::type(*f, "TXT-QUIEN", "Pedro Pérez");
    hl::editCell(*f, "TABEPAR", 1, 3, "Rayado");
    hl::editCell(*f, "TABEPAR", 4, 3, "Sin llave");
    h.answers.push_back(forms::mb::kYes);
    hl::click(*f, "cmd-salvar");
    std::vector<std::string> lineas;
    if (h.messages.size() != 1) return lineas;
    std::ifstream in(impresiones_.llamada(), std::ios::binary);
    for (std::string l; std::getline(in, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      if (largos) largos->push_back(l.size());
      l.erase(l.find_last_not_of(' ') + 1);
      lineas.push_back(records::decode1252(l));
    }
    return lineas;
  }
  teskal::testing::ImpresionesDePrueba impresiones_;
};

std::string parte(const char* id, const char* nombre, const char* can, const char* com) {
  return t(id, 2) + "|" + t(nombre, 30) + "|" + t(can, 2) + "|" + t(com, 50) + "|";
}

TEST_F(ComprobanteTallerTest, TheVoucherFileHoldsTheOrderItsCommentAndItsParts) {
  // Part number and quantity in two digits: their low two, zeros as blanks;
  // the parts in their key order.
  root().execute(
      "INSERT INTO taller_partes_estado (epar_id, empresa, epar_nom, epar_can) VALUES "
      "(105, 1, 'FARO', 0), (100, 1, 'ESCAPE', 5)");
  std::vector<std::size_t> largos;
  const auto lineas = recibirEImprimir(&largos);
  const std::string vacio = parte("", "", "", "");
  const std::vector<std::string> esperadas = {
      "TEMPLATE=REPORTES\\ENTRADATALLER.KWX",
      "|empresa|" + t("TALLER ANDINO S.A.S.", 80) + "|" + t("     901458732-8", 16) + "|" +
          t("CALLE 72 No. 10-34", 50) + "|" + t("6017458200", 20) + "|" + t("", 20) + "|" +
          t("/logos/andino.jpg", 150) + "|",
      "|lineadat|           125|2024/03/04||   901245873|" +
          t("LOGÍSTICA ANDES TRANSPORTES S.A.S.", 50) + "|" + t("AV 68 No. 17-50", 30) + "|" +
          t("6014567788", 20) + "|" + t("KLM45E", 20) + "|" + t("SER-31", 20) + "|" +
          t("ANDINA", 20) + "|" + t("MOT-31", 20) + "|" + t("", 20) + "|" + t("", 20) + "|0000|" +
          "       12500|" + t("0000000021", 20) + "|" + t("GÓMEZ RESTREPO MARÍA FERNANDA", 50) +
          "|" + t("REPARTO", 20) + "|2024/03/06|09:30   |" + t("Pedro Pérez", 100) + "|" +
          t("", 50) + "|" + t("", 30) + "|" + t("", 100) + "|" + "MOTOCICLETA 150 CC" +
          std::string(82, ' ') + "|",
      "|lineacom|" + t("Ruido//al frenar", 100) + "|",
      "|iniepar|",
      "|estpar|" + parte("41", "ESPEJOS", " 2", "Rayado") + parte("42", "LLANTAS", " 2", "") +
          parte("43", "BATERÍA", " 1", ""),
      "|estpar|" + parte("44", "BAÚL", " 1", "Sin llave") + parte("45", "PITO", " 1", "") +
          parte("", "ESCAPE", " 5", ""),
      "|estpar|" + parte(" 5", "FARO", "", "") + vacio + vacio,
      "|finepar|" + t("TALLER ANDINO S.A.S.", 80) + "|" +
          t("LOGÍSTICA ANDES TRANSPORTES S.A.S.", 50) + "|" + t("CALLE 72 No. 10-34", 50) + "|" +
          t("6017458200", 20) + "|" + t("", 20) + "|     901458732-8|",
  };
  ASSERT_EQ(lineas.size(), esperadas.size());
  for (std::size_t i = 0; i < esperadas.size(); ++i) EXPECT_EQ(lineas[i], esperadas[i]) << i;
  for (std::size_t i = 0; i < largos.size(); ++i) EXPECT_EQ(largos[i], 900u) << i;
  // The order was cleared from the form after the print.
  EXPECT_EQ(contador(), "126");
}

// A failure names the step last set: once the order's columns are read, its
// comment's column, for the parts too; and a voucher whose order cannot be
// read names what the last voucher left, in another opening too.
TEST_F(ComprobanteTallerTest, AFailureNamesTheStepTheLastColumnReadLeft) {
  const auto imprimirSinTabla = [this](const char* tabla) {
    h.messages.clear();
    auto f = recepcion();
    preparar(*f);
    root().execute(std::string("RENAME TABLE ") + tabla + " TO " + tabla + "_fuera");
    h.messages.clear();
    h.answers.push_back(forms::mb::kYes);
    hl::click(*f, "cmd-salvar");
    root().execute(std::string("RENAME TABLE ") + tabla + "_fuera TO " + tabla);
    EXPECT_EQ(h.messages.size(), 2u);
    f->close();
    return h.messages.size() < 2 ? std::string() : h.messages.back().text;
  };
  // The parts, then the order: the table each voucher cannot read.
  for (const char* tabla : {"taller_partes_estado", "taller_motivos"}) {
    SCOPED_TRACE(tabla);
    const std::string texto = imprimirSinTabla(tabla);
    EXPECT_EQ(texto.rfind("Se generó error en el Método lmov_comenta", 0), 0u) << texto;
  }
}

// A failure raised before the server answered names the column and only the
// error's kind; the file keeps, closed, what was written before it, and no
// program starts. The order's record is written only once every column of
// it, the comment too, is read.
TEST_F(ComprobanteTallerTest, AFailureOfKindOneNamesItsKindAndLeavesTheFileAsWritten) {
  for (const char* columna : {"gru_nombre", "lmov_comenta"}) {
    SCOPED_TRACE(columna);
    h.messages.clear();
    auto f = recepcion();
    preparar(*f);
    const std::filesystem::path ruta = nombreSiguiente();
    ASSERT_FALSE(ruta.empty());
    {
      const VistaSinColumna sinColumna(root(), columna);
      h.messages.clear();
      h.answers.push_back(forms::mb::kYes);
      hl::click(*f, "cmd-salvar");
    }
    ASSERT_EQ(h.messages.size(), 2u);
    EXPECT_EQ(h.messages[1].text,
              "Se generó error en el Método " + t(columna, 20) + "-  Error No. 1");
    EXPECT_EQ(h.messages[1].title, "Teskal - Valida Base de Datos");
    const auto lineas = lineasDe(ruta);
    ASSERT_EQ(lineas.size(), 2u);
    EXPECT_EQ(lineas[0], "TEMPLATE=REPORTES\\ENTRADATALLER.KWX");
    EXPECT_EQ(lineas[1].rfind("|empresa|TALLER ANDINO S.A.S.", 0), 0u) << lineas[1];
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(std::filesystem::exists(impresiones_.carpeta() / "llamada"));
    f->close();
  }
}

// The reception tells a report program that does not start.
TEST_F(ComprobanteTallerTest, AReportProgramThatDoesNotStartIsToldAtReception) {
  teskal::testing::EntornoTemporal entorno;
  const std::filesystem::path programas =
      ::teskal::testing::carpetaDeProgramas(impresiones_.carpeta() / "no-existe" / "kwx");
  entorno.poner("TESKAL_PROGRAM_FILES", programas.string());
  auto f = recepcion();
  preparar(*f);
  h.messages.clear();
  h.answers.push_back(forms::mb::kYes);
  hl::click(*f, "cmd-salvar");
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[1].text,
            "No se pudo iniciar el programa de reportes " + (programas / "KWX" / "kwx").string());
}

TEST_F(ComprobanteTallerTest, AFileThatCannotBeCreatedStartsNothingAndTheOrderStays) {
  // The name the voucher will get is taken already.
  const std::filesystem::path ocupado = nombreSiguiente();
  ASSERT_FALSE(ocupado.empty());
  std::ofstream(ocupado) << "ocupado";
  auto f = recepcion();
  preparar(*f);
  h.answers.push_back(forms::mb::kYes);
  hl::click(*f, "cmd-salvar");
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[1].title, "Teskal - Generación de Informes");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(std::filesystem::exists(impresiones_.carpeta() / "llamada"));
  std::ifstream escrito(ocupado);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(escrito), {}), "ocupado");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM taller_movimiento WHERE empresa = 1 AND mov_id = 125"),
            "1");
  EXPECT_EQ(f->text("TXT-MOTIVO").text(), "");
}

}  // namespace
}  // namespace teskal::workshop::testing
