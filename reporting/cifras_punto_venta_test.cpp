// The edited columns of the reports TeskalPOS's tree prints in its own
// form: cut at each picture, a figure too long for its column keeping the
// low digits the column holds.
#include <gtest/gtest.h>

#include <string>

#include "platform/records/decimal.h"
#include "reporting/cartera/cartera_punto_venta.h"
#include "reporting/ventas/consulta_punto_venta.h"

namespace teskal::reporting {
namespace {

// Surplus decimals are dropped, not rounded: -66.667 prints -66.66. In a floating "-" mask the
// first position only holds the sign, so "--,--9.99" has room for four whole digits and -49900
// keeps 9,900.00 with its minus. The "Z" masks have no place for a sign, so -800.999 prints as
// 800.99.
TEST(CifrasVentas, TruncatedAtEachMaskAndCutToTheColumnsDigits) {
  struct Caso {
    const char* valor;
    const char* mascara;
    std::string esperado;
  };
  const Caso casos[] = {
      {"-1234.5", "--,---,---,---,--9.99", std::string(12, ' ') + "-1,234.50"},
      {"0.1259", "---,---,---,--9.999", std::string(14, ' ') + "0.125"},
      {"-0.5", "---,---,---,--9.999", std::string(13, ' ') + "-0.500"},
      {"12345678901.5", "---,---,---,--9.999", " 12,345,678,901.500"},
      {"123456789012.5", "---,---,---,--9.999", " 23,456,789,012.500"},
      {"-123456789012.5", "---,---,---,--9.999", "-23,456,789,012.500"},
      {"-66.667", "--,--9.99", "   -66.66"},
      {"-9999.99", "--,--9.99", "-9,999.99"},
      {"-49900", "--,--9.99", "-9,900.00"},
      {"100000000000", " ZZ,ZZZ,ZZZ,ZZ9", std::string(14, ' ') + "0"},
      {"123456789012345", "ZZ,ZZZ,ZZZ,ZZZ,ZZZ", "23,456,789,012,345"},
      {"-800.999", "ZZZ,ZZZ,ZZZ,ZZ9.99", std::string(12, ' ') + "800.99"},
      {"1234567.89", " ZZ,ZZZ,ZZZ,ZZ9", std::string(6, ' ') + "1,234,567"},
      {"-50000", "---,---,---,--9", std::string(8, ' ') + "-50,000"},
      {"-99999999999", "---,---,---,--9", "-99,999,999,999"},
      {"0", "--,---,---,---,--9.99", std::string(17, ' ') + "0.00"},
  };
  // The cases share one assertion, so the value and mask are added to the message to tell which
  // one failed.
  for (const Caso& c : casos)
    EXPECT_EQ(cifraVentas(Decimal::fromString(c.valor), c.mascara), c.esperado)
        << c.valor << " " << c.mascara;
}

TEST(CifrasTesoreria, AmountsIdsDaysAndMarks) {
  struct Caso {
    std::string obtenido, esperado;
  };
  // The limits show in pairs. An amount holds 14 whole digits, so -100000000000000, with 15, keeps
  // only zeros and loses its sign too. An id holds 16 digits, so a 17-digit one loses its first.
  // Days hold five digits and no sign: -5 prints as 5 and 123456 as 23456. The mark is "V " for 1,
  // "xV" at 0 and at -9999, and blank at -10000.
  const Caso casos[] = {
      {montoTes(Decimal()), std::string(18, ' ') + "0.00"},
      {montoTes(Decimal::fromString("-0.5")), std::string(17, ' ') + "-0.50"},
      {montoTes(Decimal::fromString("-1234567.89")), std::string(9, ' ') + "-1,234,567.89"},
      {montoTes(Decimal::fromString("99999999999999.99")), " 99,999,999,999,999.99"},
      {montoTes(Decimal::fromString("-99999999999999.99")), "-99,999,999,999,999.99"},
      // Too long for the picture: the low digits it holds.
      {montoTes(Decimal::fromString("123456789012345.67")), " 23,456,789,012,345.67"},
      {montoTes(Decimal::fromString("-100000000000000")), std::string(18, ' ') + "0.00"},
      {nitTes(Decimal(900123456)), std::string(9, ' ') + "900,123,456"},
      {nitTes(Decimal::fromString("12345678901234567")), "2345,678,901,234,567"},
      {nitTes(Decimal()), std::string(19, ' ') + "0"},
      {diasTes(-5), "    5"},
      {diasTes(123456), "23456"},
      {marcaTes(1), "V "},
      {marcaTes(0), "xV"},
      {marcaTes(-9999), "xV"},
      {marcaTes(-10000), "  "},
  };
  for (const Caso& c : casos) EXPECT_EQ(c.obtenido, c.esperado);
}

}  // namespace
}  // namespace teskal::reporting
