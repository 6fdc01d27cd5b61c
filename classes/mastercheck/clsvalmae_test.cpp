#include "classes/mastercheck/clsvalmae.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/data/connection.h"
#include "platform/objects/object.h"
#include "tests/support/test_database.h"

namespace teskal::mastercheck {
namespace {

using common::Mensaje;
using records::Digits;
using records::Text;

class ClsValMae : public teskal::testing::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma, puc_nat, puc_gru, "
        "puc_ter, puc_doc, puc_bp, puc_por, puc_base) VALUES "
        "(1, 2024, '23654000000000000000', 'RETENCION', 'Aux', 'C', 'B', 1, 0, 1, 2.5, 1000000), "
        "(1, 2024, '23650000000000000000', 'RETENCIONES', 'M', 'C', 'B', 0, 0, 0, 0, 0), "
        "(1, 2024, '10100100000000000000', 'CON BLANCOS', 'Aux', 'D', 'B', 0, 1, 0, 0, 0)");
    c.execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, ter_descontinuado) VALUES "
        "(800197268, 'PROVEEDOR SAS', 0), (900123456, 'INHABILITADO', 1), (79123456, 'PEDRO', 0)");
    c.execute("INSERT INTO tervinculo VALUES (79123456, 5)");
    c.execute("INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (1, '01', 'PRINCIPAL')");
    c.execute("INSERT INTO mae_centros (empresa, cod, nombre) VALUES (1, 'C01', 'ADMON')");
    c.execute("INSERT INTO mae_proyectos (empresa, cod, nombre) VALUES (1, 'P1', 'EDIFICIO')");
  }
  void SetUp() override {
    obj = objects::create("MASTERCHECK.CLSVALMAE");
    ASSERT_TRUE(obj) << objects::lastObjectError();
    conexion.texto = connectionText();
    obj->invoke("CONECTA", {conexion});
    empresa = 1;
  }
  void TearDown() override {
    if (obj) obj->invoke("DESCONECTA");
  }

  std::unique_ptr<objects::Object> obj;
  CONEXION_ADO_T conexion;
  Digits<9> empresa;
  Text<1> valido{"S"};
  Mensaje mensaje{"previo"};
};

TEST_F(ClsValMae, AnAccountComesWithItsFlagsAndAMajorOneIsRefused) {
  Text<4> ano("2024");
  Text<20> cuenta("2365400000");
  CUENTA_CLSVALMAE_T datos;
  obj->invoke("VALPUC", {empresa, ano, cuenta, datos, valido, mensaje});
  EXPECT_EQ(valido, "S");
  EXPECT_TRUE(mensaje.isBlank());
  EXPECT_EQ(cuenta.str(), "23654000000000000000") << "the caller's blanks became zeros";
  EXPECT_EQ(datos.sub(1, 9), "CA1000010");
  EXPECT_EQ(datos.puc_nom.trimmed(), "RETENCION");
  EXPECT_EQ(datos.sub(110, 21), "00250000000001000000B");

  // "1 1 01" with its blanks: looked up as "101001" and zeros, not closed up.
  Text<20> conBlancos("1 1 01");
  Digits<4> anoNumero;
  anoNumero = 2024;
  obj->invoke("VALPUC", {empresa, anoNumero, conBlancos, datos, valido, mensaje});
  EXPECT_EQ(datos.puc_nom.trimmed(), "CON BLANCOS");

  Text<20> mayor("2365");
  obj->invoke("VALPUC", {empresa, ano, mayor, datos, valido, mensaje});
  EXPECT_EQ(valido, "N");
  EXPECT_EQ(mensaje.trimmed(), "** Cuenta Mayor NO acepta movimientos **");
  EXPECT_EQ(datos.puc_nom.trimmed(), "RETENCIONES");

  valido = "S";
  Text<20> ninguna("9999");
  obj->invoke("VALPUC", {empresa, ano, ninguna, datos, valido, mensaje});
  EXPECT_EQ(valido, "N");
  EXPECT_EQ(mensaje.trimmed(), "** No Existe Cuenta **");
  EXPECT_EQ(datos.puc_nom.trimmed(), "RETENCIONES") << "left as it was";
}

TEST_F(ClsValMae, EachMasterAnswersWithItsNameOrItsMessage) {
  struct Caso {
    const char* metodo;
    const char* codigo;
    const char* nombre;  // nullptr: refused
    const char* mensaje;
  } casos[] = {
      {"VALSUC", "01", "PRINCIPAL", "previo"},
      {"VALSUC", "02", nullptr, "** No Existe la Sucursal **"},
      {"VALCEN", "C01", "ADMON", "previo"},
      {"VALCEN", "C9", nullptr, "** No Existe el Centro de Costos **"},
      {"VALPROY", "P1", "EDIFICIO", "previo"},
      {"VALPROY", "P9", nullptr, "** No Existe el proyecto **"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.metodo) + " " + c.codigo);
    valido = "S";
    mensaje = "previo";
    Text<5> codigo(c.codigo);
    SUCURSAL_VAL_T suc;
    CENTRO_VAL_T cen;
    PROYECTO_VAL_T proy;
    const std::string metodo = c.metodo;
    if (metodo == "VALSUC") obj->invoke(metodo, {empresa, codigo, suc, valido, mensaje});
    if (metodo == "VALCEN") obj->invoke(metodo, {empresa, codigo, cen, valido, mensaje});
    if (metodo == "VALPROY") obj->invoke(metodo, {empresa, codigo, proy, valido, mensaje});
    const std::string nombre = suc.nombre.trimmed() + cen.nombre.trimmed() + proy.nombre.trimmed();
    EXPECT_EQ(valido, c.nombre ? "S" : "N");
    EXPECT_EQ(nombre, c.nombre ? c.nombre : "");
    EXPECT_EQ(mensaje.trimmed(), c.mensaje);
  }
}

TEST_F(ClsValMae, AThirdPartyIsFoundAsSellerOnlyWithTheLink) {
  Digits<18> nit;
  nit = 800197268;
  TERCERO_VAL_T datos;
  obj->invoke("VALTER", {nit, datos, valido, mensaje});
  EXPECT_EQ(valido, "S");
  EXPECT_EQ(datos.TER_NOMBRE.trimmed(), "PROVEEDOR SAS");
  EXPECT_EQ(mensaje, "previo");

  datos.pide_vendedor = "S";
  obj->invoke("VALTER", {nit, datos, valido, mensaje});
  EXPECT_EQ(valido, "N");
  EXPECT_EQ(mensaje.trimmed(), "** No Existe el Tercero o No tiene vínculo como vendedor **");
  valido = "S";
  nit = 79123456;
  obj->invoke("VALTER", {nit, datos, valido, mensaje});
  EXPECT_EQ(valido, "S");
  EXPECT_EQ(datos.TER_NOMBRE.trimmed(), "PEDRO");

  datos.pide_vendedor = "";
  for (long long n : {900123456LL, 123LL}) {
    valido = "S";
    nit = n;
    obj->invoke("VALTER", {nit, datos, valido, mensaje});
    EXPECT_EQ(valido, "N") << n << ": a disabled party is refused as a missing one";
    EXPECT_EQ(datos.TER_NOMBRE.trimmed(), "PEDRO");
  }
  EXPECT_EQ(mensaje.trimmed(), "** No Existe el Tercero **");
}

TEST_F(ClsValMae, WithoutADatabaseEveryCheckSaysN) {
  obj->invoke("DESCONECTA");
  Text<200> mala(connectionText());
  std::string t = connectionText();
  t.replace(t.find("DATABASE="), 9, "DATABASE=no_existe_");
  mala = t;
  obj->invoke("CONECTA", {mala});  // no failure of its own
  Text<4> ano("2024");
  Text<20> cuenta("2365400000");
  CUENTA_CLSVALMAE_T datos;
  obj->invoke("VALPUC", {empresa, ano, cuenta, datos, valido, mensaje});
  EXPECT_EQ(valido, "N");
  EXPECT_FALSE(mensaje.trimmed().empty());
  EXPECT_TRUE(datos.puc_nom.isBlank());
  valido = "S";
  Text<5> codigo("C01");
  CENTRO_VAL_T cen;
  obj->invoke("VALCEN", {empresa, codigo, cen, valido, mensaje});
  EXPECT_EQ(valido, "N");
  EXPECT_THROW(obj->invoke("VALCEN", {empresa, codigo, valido, mensaje}), objects::ObjectError);
}

}  // namespace
}  // namespace teskal::mastercheck
