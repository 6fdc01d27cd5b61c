// The deposit form's list entries and the treasury date routine.
#include <gtest/gtest.h>

#include "common/text/formafec.h"
#include "platform/objects/object.h"
#include "treasury/frmcng_entradas.h"

namespace teskal::treasury {
namespace {

// Called by name, as a caller of the library reaches it.
TEST(Inviertefec, ReordersByPositionLikeFormafec) {
  auto rutinas = objects::create("TREASDESK.CLSRUTINAS");
  ASSERT_TRUE(rutinas) << objects::lastObjectError();
  struct Caso {
    const char* entra;
    const char* sale;
  };
  // Characters move by place, whatever they hold: 7 to 10 go first, then 3, 4 and 5, 6, and last 1
  // and 2. The final character of each date part is turned into a digit code, so a blank comes out
  // as 0 and a slash as ?. That is why ten blanks give three zeros.
  const Caso casos[] = {{"05/04/2024", "2024/04/05"},
                        {"05-04-2024", "2024-04-05"},
                        {"          ", "   0  0  0"},
                        {"2024/04/05", "4/0524?020"},
                        {"5/4/2024  ", "24 04/205?"}};
  for (const auto& c : casos) {
    records::Text<10> f(c.entra);
    rutinas->invoke("INVIERTEFEC", {f});
    EXPECT_EQ(f.str(), c.sale) << c.entra;
    records::Text<10> g(c.entra);
    FORMAFEC(g);
    EXPECT_EQ(f.str(), g.str());
  }
}

TEST(EntradasConsignacion, SaldoEditedInSeventeen) {
  struct Caso {
    const char* saldo;
    const char* editado;
  };
  const Caso casos[] = {{"-1234.5", "        -1,234.50"},
                        {"0", "             0.00"},
                        {"0.05", "             0.05"},
                        {"12345678901", " 2,345,678,901.00"}};
  for (const auto& c : casos) {
    EXPECT_EQ(saldoEditado(Decimal::fromString(c.saldo)), c.editado) << c.saldo;
    // Left out of the way back: the edited text has room for ten whole digits, so the leading 1 is
    // lost and the number cannot be recovered.
    if (std::string(c.saldo) != "12345678901") {
      EXPECT_EQ(valorEditado(c.editado), Decimal::fromString(c.saldo));
    }
  }
}

TEST(EntradasConsignacion, AccountCodeCutToItsSignificantLength) {
  // The second text gives the length of each level: 1+1+2+2+2 keeps 8 characters of the code, and
  // an empty one keeps none.
  EXPECT_EQ(cuentaDe(entradaCuenta("Caja", "11050500000000000000", "11222")), "11050500");
  EXPECT_EQ(cuentaDe(entradaCuenta("Caja", "11050500000000000000", "")), "");
  const std::string e = entradaCuenta("Caja", "110505", "1122");
  // The bar at 199 is followed by the code at its significant length, 1+1+2+2 = 6, which makes
  // 206.
  EXPECT_EQ(e.size(), 206u);
  EXPECT_EQ(e[199], '|');
}

TEST(EntradasConsignacion, PendingItemRoundTrips) {
  const std::string e =
      entradaPendiente("01", Decimal::fromString("1500.25"), "Cheque", "CH", "4455", 20);
  EXPECT_EQ(e.substr(5, 1) + e.substr(23, 1) + e.substr(44, 1) + e.substr(50, 1) + e.substr(71, 1),
            "-----");
  const Pendiente p = pendienteDe(e);
  EXPECT_EQ(p.sucursal + "|" + p.tipo + "|" + p.numero, "01|CH|4455");
  EXPECT_EQ(p.formaPago, 20);
  EXPECT_EQ(p.saldo, Decimal::fromString("1500.25"));
}

}  // namespace
}  // namespace teskal::treasury
