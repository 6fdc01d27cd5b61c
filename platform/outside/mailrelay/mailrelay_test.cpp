// MAILRELAY writes the payslip's message beside its PDF, and refuses what it
// cannot send without leaving a message behind.
#include "platform/outside/mailrelay/mailrelay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace teskal::mailrelay {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder holding one small PDF. The process id in its name keeps test runs going
// on at the same time apart, and SetUp empties the folder in case an earlier process left one
// under the same id.
class MailRelayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("mailrelay-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(pdf(), std::ios::binary) << "%PDF-1.4 comprobante";
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string pdf() const { return (dir_ / "NOM1.PDF").string(); }
  // A full, valid argument list for that PDF; a test spoils it through the recipient or by filling
  // the password's place, which must be empty.
  std::vector<std::string> args(const std::string& para, const std::string& clave = "") const {
    return {"mailnom", "smtp.x.co",    "587",      "nomina@x.co", clave,
            para,      "soporte@x.co", "NOM1.PDF", pdf()};
  }
  fs::path dir_;
};

TEST_F(MailRelayTest, EscribeElMensajeConElPdfAdjunto) {
  std::string error;
  ASSERT_EQ(ejecutar(args("ana@x.co"), "Secreto.1", error), 0) << error;
  std::ifstream in(pdf() + ".eml", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  const std::string m = s.str();
  // The last entry is the fixture's PDF in base64: 20 bytes make 28 characters, below the 76 at
  // which lines break, so it can be searched for in one piece.
  for (const char* parte :
       {"To: ana@x.co\r\n", "From: nomina@x.co\r\n", "Reply-To: soporte@x.co\r\n",
        "X-Servidor: smtp.x.co:587\r\n", "X-Autenticado: si\r\n", "filename=\"NOM1.PDF\"",
        "JVBERi0xLjQgY29tcHJvYmFudGU="})
    EXPECT_NE(m.find(parte), std::string::npos) << parte;
  // The password was passed as clave, yet no part of the message may show it.
  EXPECT_EQ(m.find("Secreto"), std::string::npos);
}

TEST_F(MailRelayTest, RechazaLoQueNoPuedeEnviar) {
  struct Caso {
    const char* nombre;
    std::vector<std::string> args;
    int codigo;
  };
  // The first three cases fail on their arguments (1). The last has valid arguments but names a
  // PDF that was not created, so it fails on reading (2).
  const std::vector<Caso> casos = {
      {"sin destinatario", args(""), 1},
      {"clave en la línea de órdenes", args("ana@x.co", "Secreto.1"), 1},
      {"otra operación", {"mailfe", "a", "b", "c", "", "d@x", "e", "f", "g"}, 1},
      {"sin PDF",
       {"mailnom", "s", "1", "u", "", "a@x.co", "", "N.PDF", (dir_ / "N.PDF").string()},
       2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::string error;
    EXPECT_EQ(ejecutar(c.args, nullptr, error), c.codigo);
    EXPECT_FALSE(error.empty());
  }
  // The first two cases name the fixture's real PDF, so a message written despite the refusal
  // would be found here.
  EXPECT_FALSE(fs::exists(pdf() + ".eml"));
}

}  // namespace
}  // namespace teskal::mailrelay
