// The sales reports' frame without the database: the seller of a list entry,
// the customers' condition from TxtTer, the masks, the records' line breaks.
#include <gtest/gtest.h>

#include "reporting/entradas_lista.h"
#include "reporting/ventas/ventas.h"

namespace teskal::reporting {
namespace {

TEST(VentasMarco, TheSellerIsTheEntrysEighteenPositionsEachNotADigitAZero) {
  struct Caso {
    std::string entrada;
    std::uint64_t vendedor;
  };
  const Caso casos[] = {
      {"", 0},
      {std::string(118, ' '), 0},
      {entrada::vendedor("Vendedor Uno", 71000111), 71000111},
      // Characters, not bytes: the accents of a name do not move the id.
      {entrada::vendedor("Pérez Muñoz Ñandú", 42), 42},
      // Blanks before and after the digits are zeros in their positions.
      {std::string(100, ' ') + "      123", 123000000000},
      // A text typed into the list: its letters are zeros too.
      {std::string(100, ' ') + "12ab", 120000000000000000},
      {std::string(100, ' ') + "00000000000000004x", 40},
      {std::string(100, ' ') + "99999999999999999é", 999999999999999990},
      {"Vendedor sin id", 0},
  };
  for (const Caso& c : casos) EXPECT_EQ(vendedorDelPanel(c.entrada), c.vendedor) << c.entrada;
}

TEST(VentasMarco, CustomersOfTxtTerAsTheConditionTheRoutinesRead) {
  struct Caso {
    const char* texto;
    const char* condicion;
  };
  const Caso casos[] = {
      {"", ""},
      {" , ,, ", ""},
      {"abc,x1", ""},
      // The texts before the ids are 18 and 15 characters: two blanks after
      // "cab_nit =", one after "lmov_ter ="; an id keeps its leading blanks.
      {",123", " and ( cab_nit =  123)"},
      {" 12 , 34", " and ( cab_nit =   12 or cab_nit =   34)"},
      {"ABC,45", " and ( cab_nit =  45)"},
      // Only the first ten entries count; all ten ids reach the routine.
      {"1,2,3,4,5,6,7,8,9,10,11,12",
       " and ( cab_nit =  1 or cab_nit =  2 or cab_nit =  3 or cab_nit =  4 or cab_nit =  5 or "
       "cab_nit =  6 or cab_nit =  7 or cab_nit =  8 or cab_nit =  9 or cab_nit =  10)"},
      // An entry of 25 digits is its first 20.
      {"1234567890123456789012345", " and ( cab_nit =  12345678901234567890)"},
  };
  for (const Caso& c : casos) EXPECT_EQ(clientesDelPanel(c.texto), c.condicion) << c.texto;
  EXPECT_EQ(clientesDelPanel("5, 6", "lmov_ter"), " and ( lmov_ter = 5 or lmov_ter =  6)");
}

TEST(VentasMarco, MasksTruncateAndShowNoSign) {
  auto d = [](const char* v) { return Decimal::fromString(v); };
  struct Caso {
    std::string (*mascara)(const Decimal&);
    const char* valor;
    std::string impreso;
  };
  const Caso casos[] = {
      {montoPedido, "0", std::string(13, ' ') + "$0"},
      {montoPedido, "1234567.89", "     $1,234,567"},
      {montoPedido, "99999999999.99", "$99,999,999,999"},
      // Twelve integer digits: the highest is lost.
      {montoPedido, "123456789012", "$23,456,789,012"},
      {montoPedido, "-760", "           $760"},
      {unidadesPedido, "0", std::string(14, ' ') + "0"},
      {unidadesPedido, "1234.9", "          1,234"},
      {valorPedido, "0", std::string(14, ' ') + "0.00"},
      {valorPedido, "-2.5", std::string(14, ' ') + "2.50"},
      {totalPedido, "0", std::string(16, ' ') + "0.00"},
      {totalPedido, "1234567.89", std::string(8, ' ') + "1,234,567.89"},
      {totalPedido, "12345678901234.56", "12345,678,901,234.56"},
  };
  for (const Caso& c : casos) EXPECT_EQ(c.mascara(d(c.valor)), c.impreso) << c.valor;
}

TEST(VentasMarco, ACrLfInARecordIsTwoBlanksALoneOneStays) {
  EXPECT_EQ(sinSaltos("a\r\nb\rc\nd\r\n"), "a  b\rc\nd  ");
  EXPECT_EQ(sinSaltos(""), "");
}

}  // namespace
}  // namespace teskal::reporting
