#include "common/fe/clases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "tests/support/test_database.h"

namespace {

using namespace teskal::common::fe;

// The values a call passes: its placeholders and literals.
int valoresDeLlamada(std::string_view llamada) {
  const auto abre = llamada.find('(');
  const auto cierra = llamada.rfind(')');
  if (abre == std::string_view::npos || cierra == std::string_view::npos || cierra <= abre + 1)
    return 0;
  return 1 +
         static_cast<int>(std::count(llamada.begin() + abre + 1, llamada.begin() + cierra, ','));
}

int valoresDeArgumentos(Argumentos a) {
  switch (a) {
    case Argumentos::AnoIdPin:
      return 3;
    case Argumentos::EmpresaAnoIdSegundoPin:
    case Argumentos::EmpresaIdTerceroSegundoPin:
      return 5;
    case Argumentos::EmpresaIdTerceroPin:
      return 4;
    case Argumentos::EmpresaRecibidoEvento:
      return 3;
  }
  return -1;
}

class ClasesTest : public teskal::testing::DatabaseTest {};

// Every kind is built by a procedure the migrated schema holds, called with
// as many values as it takes; the routines writing its record and computing
// its code exist too.
TEST_F(ClasesTest, EveryKindHasItsBuilderAndCodeRoutineInTheSchema) {
  teskal::data::Connection c(connectionText());
  const auto rutina = [&](std::string_view nombre) -> long long {
    teskal::data::Recordset rs(
        c,
        "SELECT (SELECT COUNT(*) FROM information_schema.PARAMETERS p WHERE p.SPECIFIC_SCHEMA = "
        "r.ROUTINE_SCHEMA AND p.SPECIFIC_NAME = r.ROUTINE_NAME AND p.ORDINAL_POSITION > 0) AS n "
        "FROM information_schema.ROUTINES r WHERE r.ROUTINE_SCHEMA = DATABASE() AND "
        "r.ROUTINE_NAME = ?",
        {std::string(nombre)});
    return rs.eof() ? -1 : rs["n"].int64();
  };
  ASSERT_FALSE(clases().empty());
  for (const Clase& k : clases()) {
    SCOPED_TRACE(k.nombre);
    const std::string llamada = k.llamada;
    EXPECT_EQ(llamada.rfind("CALL ", 0), 0u);
    EXPECT_EQ(rutina(constructor(k)), valoresDeLlamada(llamada))
        << constructor(k) << " is missing or takes other values than its call passes";
    EXPECT_EQ(std::count(llamada.begin(), llamada.end(), '?'), valoresDeArgumentos(k.argumentos));
    EXPECT_GE(rutina(k.calculaCodigo), 0) << k.calculaCodigo;
    EXPECT_GE(rutina(k.registro), 0) << k.registro;
    EXPECT_TRUE(k.pasos.firmar && k.pasos.enviar) << "signed and sent like every kind";
  }
}

// Each GENXML letter and each file prefix leads to one kind, whose letter or
// prefix it is; the event is the kind built on the session's connection.
TEST_F(ClasesTest, LettersAndPrefixesFindTheirKinds) {
  std::set<char> letras;
  for (const Clase& k : clases()) {
    if (k.genxml) {
      letras.insert(k.genxml);
      ASSERT_NE(claseGenxml(k.genxml), nullptr);
      EXPECT_EQ(claseGenxml(k.genxml)->llamada, std::string_view(k.llamada)) << k.nombre;
    }
    if (*k.prefijo) {
      ASSERT_NE(clasePrefijo(k.prefijo), nullptr);
      EXPECT_EQ(clasePrefijo(k.prefijo)->prefijo, std::string_view(k.prefijo));
    }
  }
  EXPECT_EQ(letras, (std::set<char>{'F', 'C', 'D', 'N', 'J'}));
  EXPECT_EQ(claseGenxml('M'), claseGenxml('N'));
  for (char otra : {'X', ' ', '\0'}) EXPECT_EQ(claseGenxml(otra), nullptr);
  for (const char* otro : {"", "xx", "f"}) EXPECT_EQ(clasePrefijo(otro), nullptr);
  EXPECT_EQ(claseEvento().genxml, 0);
  EXPECT_EQ(claseEvento().juicio, Juicio::Evento);
  EXPECT_EQ(constructor(claseEvento()), "sp_fe_genxmlappres");
}

}  // namespace
