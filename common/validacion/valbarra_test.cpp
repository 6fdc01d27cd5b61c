#include "common/validacion/valbarra.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "platform/forms/fixed_today.h"
#include "platform/forms/server_today.h"

using teskal::records::Digits;
using teskal::records::Text;

namespace {

const std::string G = "07701234567890";  // trade item number
const std::string L = "LOTE123456";      // batch of 10

// Today, which a code without its date takes: a day these cases fix, not the
// machine's.
constexpr teskal::forms::Date kHoyBarras{2031, 2, 3};
const std::string kHoyTexto = "20310203";
struct HoyDeBarras {
  HoyDeBarras() { teskal::forms::fixToday(kHoyBarras); }
  ~HoyDeBarras() { teskal::forms::fixToday({}); }
};

struct Caso {
  std::string barras;
  const char* codigo;
  const char* lote;
  std::string vence;
};

TEST(VALBARRA, TakesTheIdentifiersAtTheirPositions) {
  const Caso casos[] = {
      {"01" + G + "17261231" + "10" + L, G.c_str(), L.c_str(), "20261231"},
      {"01" + G + "10AB1234" + "17261100", G.c_str(), "AB1234", "20261128"},  // day 00
      {"7701234567890", "7701234567890", "", "00000000"},
      {"01" + G + "17000000", G.c_str(), "", "00000000"},
      {"01" + G + "10AAAAAA" + "10BBBBBBBBBB", G.c_str(), "BBBBBBBBBB", "00000000"},
      {"ABCDEFGHIJKLMNOPQRSTUVWX", "ABCDEFGHIJKLMNOPQRST", "", "00000000"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.barras);
    const Text<100> barras(c.barras);
    Text<30> codigo("PREVIO");
    Text<30> lote("PREVIO");
    Digits<8> vence;
    vence = 19991231;
    VALBARRA(barras, codigo, lote, vence);
    EXPECT_EQ(codigo.trimmed(), c.codigo);
    EXPECT_EQ(lote.trimmed(), c.lote);
    EXPECT_EQ(vence.str(), c.vence);
    EXPECT_EQ(barras.trimmed(), c.barras);
  }
}

TEST(VALBARRAQUOV, ReadsTheThreeDegreeSignLayouts) {
  const HoyDeBarras hoy;
  const std::string sinFecha = "PREVIO";
  const Caso casos[] = {
      // fixed positions, batch of up to 20 after the date
      {"°01" + G + "17261231" + "10" + "LOTE-LARGO-0001", G.c_str(), "LOTE-LARGO-0001", "20261231"},
      {"°01" + G + "10AB1234" + "17261200", G.c_str(), "AB1234", "20261228"},
      // ")" form: the day "00" is kept
      {"°)01(" + G + ")10(L123)17(261100", G.c_str(), "L123", "20261100"},
      // dash form
      {"°AB.12-L9-20261200", "AB12", "L9", "20261228"},
      {"°AB.12-L9-20261215", "AB12", "L9", "20261215"},
      {"°AB12-L9", "AB12", "L9", kHoyTexto},
      {"°AB12-L9-261231", "AB12", "L9", kHoyTexto},
      {"°7701234567890", "7701234567890", "PREVIO", kHoyTexto},         // the batch is not written
      {"°ABCDEFGHIJ-KLMNOPQRS", "ABCDEFGHIJ", "KLMNOPQRS", kHoyTexto},  // 20 characters: dashes
      {"°01" + G + "10XYZ", G.c_str(), "XYZ", ""},                      // 21: fixed positions
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.barras);
    Text<100> barras(c.barras);
    Text<30> codigo;
    Text<30> lote(sinFecha);
    Digits<8> vence;
    VALBARRAQUOV(barras, codigo, lote, vence);
    EXPECT_EQ(codigo.trimmed(), c.codigo);
    EXPECT_EQ(lote.trimmed(), c.lote);
    if (!c.vence.empty()) {
      EXPECT_EQ(vence.str(), c.vence);
    }
    EXPECT_EQ(barras.trimmed(), c.barras.substr(2));  // the degree sign is two bytes
  }
}

// Today is the server's once the session follows its clock: ten minutes
// before midnight of December 31 in Colombia, already the new year in UTC,
// whatever the machine's clock says.
TEST(VALBARRAQUOV, ACodeWithoutItsDateExpiresOnTheServersToday) {
  struct Olvida {
    ~Olvida() { teskal::forms::fixToday({}); }
  } olvida;
  std::tm utc{};
  utc.tm_year = 2031 - 1900;
  utc.tm_mon = 0;
  utc.tm_mday = 1;
  utc.tm_hour = 4;
  utc.tm_min = 50;
  teskal::forms::followServerClock(timegm(&utc));
  for (const char* b : {"°AB12-L9", "°AB12-L9-261231"}) {
    Text<100> barras(b);
    Text<30> codigo;
    Text<30> lote;
    Digits<8> vence;
    VALBARRAQUOV(barras, codigo, lote, vence);
    EXPECT_EQ(vence.str(), "20301231") << b;
  }
}

TEST(VALBARRAQUOV, DotsAreTakenOutOfTheCodeAndTheRestPacked) {
  Text<100> barras("°A.B.C.D.E.F.G.H.I.J");
  Text<30> codigo, lote;
  Digits<8> vence;
  VALBARRAQUOV(barras, codigo, lote, vence);
  EXPECT_EQ(codigo.str(), "ABCDEFGHIJ" + std::string(20, ' '));
  EXPECT_TRUE(lote.isBlank());
}

}  // namespace
