#include "common/validacion/val_organizacion.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/data/connection.h"
#include "tests/support/test_database.h"

using teskal::common::Mensaje;
using teskal::records::Digits;
using teskal::records::Text;

namespace {

class ValOrganizacion : public teskal::testing::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    teskal::data::Connection c(connectionText());
    c.execute(
        "INSERT INTO mae_sucursales (empresa, cod, nombre, bodega, zona, centro, vendedor, lp, "
        "suc_fac) VALUES (1, '01', 'PRINCIPAL', 3, 'Z1', 'C01', 800197268, 2, 'FV01'), "
        "(2, '01', 'OTRA EMPRESA', 9, '', '', 0, 1, '')");
    c.execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre, comprobantes, controlinv, bod_nit, "
        "consigna) VALUES (1, 3, 'BODEGA CENTRAL', 1, 1, 900123456, 0), "
        "(1, 4, 'CONSIGNACION', 0, 0, 0, 1), (2, 3, 'BODEGA OTRA', 0, 0, 0, 0)");
    c.execute(
        "INSERT INTO usu_permisos (empresa, id, op_tipo, op_com) VALUES "
        "(1, 'ana', 'bod', '3'), (2, 'luis', 'bod', '3'), (1, 'luis', 'com', '4')");
    c.execute("INSERT INTO mae_proyectos (empresa, cod, nombre) VALUES (1, 'P1', 'EDIFICIO')");
    c.execute(
        "INSERT INTO mae_zonas (empresa, cod, nombre, sucursal, centro, vendedor) VALUES "
        "(1, 'NORTE', 'ZONA NORTE', '01', 'C01', 79123456)");
    c.execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_NOMBRE, TER_DIR, TER_TEL, TER_DEPTO, "
        "TER_MUNI) VALUES (79123456, 7, 'PEDRO PEREZ', 'CALLE 1', '3001234567', '11', '001')");
  }

  static std::string sinBase() {
    std::string t = connectionText();
    t.replace(t.find("DATABASE="), 9, "DATABASE=no_existe_");
    return t;
  }

  Text<3> modo{"MOV"};
  Text<200> conexion{connectionText()};
  teskal::data::Connection sesion{connectionText()};  // the warehouse check's
  Digits<9> empresa = uno();
  Text<1> valido{"S"};
  Mensaje mensaje{"previo"};

  static Digits<9> uno() {
    Digits<9> d;
    d = 1;
    return d;
  }
};

TEST_F(ValOrganizacion, ABranchBringsItsWarehouseZoneCentreSellerAndList) {
  SUCURSAL_VAL_T r;
  VALSUC(modo, conexion, empresa, Text<5>("01"), r, valido, mensaje);
  EXPECT_EQ(valido, "S");
  EXPECT_EQ(mensaje, "previo");
  EXPECT_EQ(r.sub(1, 100).substr(0, 9), "PRINCIPAL");
  EXPECT_EQ(r.sub(101, 34), "0003Z1   C01  000008001972682FV01 ");
  EXPECT_TRUE(r.resto.isBlank());
}

// Codes the branch, project and zone checks do not find; each leaves the
// caller's result, earlier found data included, exactly as it was.
TEST_F(ValOrganizacion, ACodeNotFoundGivesTheMessageAndLeavesTheResult) {
  const struct { const char* codigo; } codigos[] = {{"02"}, {" 01"}, {""}, {"01' O"}, {"%"}};
  for (const auto& c : codigos) {
    SCOPED_TRACE(c.codigo);
    SUCURSAL_VAL_T suc;
    VALSUC(modo, conexion, empresa, Text<5>("01"), suc, valido, mensaje);
    const SUCURSAL_VAL_T antes = suc;
    VALSUC(modo, conexion, empresa, Text<5>(c.codigo), suc, valido, mensaje);
    EXPECT_EQ(valido, "N");
    EXPECT_EQ(mensaje.trimmed(), "** No Existe la Sucursal **");
    EXPECT_EQ(mensaje.length(), 27u);
    EXPECT_EQ(suc.str(), antes.str());

    valido = "S";
    PROYECTO_VAL_T proy;
    proy.nombre = "DEL LLAMADOR";
    VALPROY(modo, conexion, empresa, Text<5>(c.codigo), proy, valido, mensaje);
    EXPECT_EQ(valido, "N");
    EXPECT_EQ(mensaje.trimmed(), "** No Existe el Proyecto **");
    EXPECT_EQ(proy.nombre.trimmed(), "DEL LLAMADOR");

    valido = "S";
    ZONA_VAL_T zon;
    VALZON(modo, conexion, empresa, Text<5>(c.codigo), zon, valido, mensaje);
    EXPECT_EQ(valido, "N");
    EXPECT_EQ(mensaje.trimmed(), "** No Existe la Zona **");
    EXPECT_TRUE(zon.nombre.isBlank());
    valido = "S";
  }
  // Nothing was changed by the hostile codes.
  teskal::data::Connection c(connectionText());
  teskal::data::Recordset rs(c, "SELECT COUNT(*) AS n FROM mae_sucursales");
  EXPECT_EQ(rs["n"].int64(), 2);
}

TEST_F(ValOrganizacion, ProjectAndZoneBringTheirData) {
  PROYECTO_VAL_T proy;
  VALPROY(modo, conexion, empresa, Text<5>("P1"), proy, valido, mensaje);
  EXPECT_EQ(proy.nombre.trimmed(), "EDIFICIO");
  ZONA_VAL_T zon;
  VALZON(modo, conexion, empresa, Text<5>("NORTE"), zon, valido, mensaje);
  EXPECT_EQ(zon.sub(1, 10), "ZONA NORTE");
  EXPECT_EQ(zon.sub(101, 24), "01   C01  00000079123456");
  EXPECT_EQ(valido, "S");
  EXPECT_EQ(mensaje, "previo");
  // Another company's branch is not this company's.
  Digits<9> dos;
  dos = 2;
  SUCURSAL_VAL_T suc;
  VALSUC(modo, conexion, dos, Text<5>("01"), suc, valido, mensaje);
  EXPECT_EQ(suc.nombre.trimmed(), "OTRA EMPRESA");
}

// Warehouse rights: who finds which warehouse of company 1.
TEST_F(ValOrganizacion, AWarehouseIsFoundOnlyWithTheUsersRightUnlessAdministrator) {
  const struct {
    const char* usuario;
    const char* tipo;
    unsigned bodega;
    bool encuentra;
  } casos[] = {
      {"cualquiera", "A", 3, true}, {"cualquiera", "A", 4, true},  // administrators: any
      {"ana", "U", 3, true},        {"ANA", "U", 3, true},         // the right in company 1
      {"ana", "U", 4, false},                                      // no right on 4
      {"ana", "", 3, true},                                        // a blank kind is asked too
      {"luis", "U", 3, false},  // his right on 3 is in another company
      {"luis", "U", 4, false},  // a voucher-type right is not a warehouse right
      {"ana", "A", 9, false},   // no such warehouse
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.usuario) + "/" + c.tipo + "/" + std::to_string(c.bodega));
    BODEGA_VAL_T r;
    r.usuario = c.usuario;
    r.tipo_usuario = c.tipo;
    r.resto = "DEL LLAMADOR";
    const BODEGA_VAL_T antes = r;
    Digits<4> codigo;
    codigo = c.bodega;
    valido = "S";
    mensaje = "previo";
    VALBOD(modo, sesion, empresa, codigo, r, valido, mensaje);
    if (c.encuentra) {
      EXPECT_EQ(valido, "S");
      EXPECT_EQ(mensaje, "previo");
      EXPECT_EQ(r.usuario, antes.usuario);
      EXPECT_EQ(r.tipo_usuario, antes.tipo_usuario);
      EXPECT_EQ(r.resto, antes.resto);
      EXPECT_FALSE(r.nombre.isBlank());
    } else {
      EXPECT_EQ(valido, "N");
      EXPECT_EQ(mensaje.trimmed(), "** No Existe la Bodega o No está autorizado a su uso **");
      EXPECT_EQ(r.str(), antes.str());
    }
  }
}

TEST_F(ValOrganizacion, AWarehouseRecordCarriesItsFlagsAndCustomer) {
  BODEGA_VAL_T r;
  r.usuario = "ana";
  r.tipo_usuario = "A";
  Digits<4> codigo;
  codigo = 3;
  VALBOD(modo, sesion, empresa, codigo, r, valido, mensaje);
  EXPECT_EQ(r.sub(101, 2), "11");
  EXPECT_EQ(r.sub(103, 21), "ana                 A");
  EXPECT_EQ(r.sub(124, 19), "0000000009001234560");
}

TEST_F(ValOrganizacion, ASellerIsAnyThirdPartyWhateverItsLinks) {
  VENDEDOR_VAL_T r;
  Digits<18> nit;
  nit = 79123456;
  VALVEN(modo, conexion, nit, r, valido, mensaje);
  EXPECT_EQ(valido, "S");
  EXPECT_EQ(r.TER_NOMBRE.trimmed(), "PEDRO PEREZ");
  EXPECT_EQ(r.sub(101, 1), "7");
  EXPECT_EQ(r.TER_DIR.trimmed(), "CALLE 1");
  EXPECT_EQ(r.TER_TEL.trimmed(), "3001234567");
  EXPECT_EQ(r.mun_nombre.trimmed(), "BOGOTÁ, D.C.");

  nit = 0;
  VENDEDOR_VAL_T vacio;
  VALVEN(modo, conexion, nit, vacio, valido, mensaje);
  EXPECT_EQ(valido, "N");
  EXPECT_EQ(mensaje.trimmed(), "** No Existe el Tercero **");
  EXPECT_TRUE(vacio.TER_NOMBRE.isBlank());
}

TEST_F(ValOrganizacion, OnlyModeMovChecks) {
  for (const char* otro : {"mov", "INV", "   "}) {
    SUCURSAL_VAL_T r;
    r.nombre = "DEL LLAMADOR";
    VALSUC(Text<3>(otro), conexion, empresa, Text<5>("01"), r, valido, mensaje);
    VALSUC(Text<3>(otro), conexion, empresa, Text<5>("99"), r, valido, mensaje);
    EXPECT_EQ(valido, "S");
    EXPECT_EQ(mensaje, "previo");
    EXPECT_EQ(r.nombre.trimmed(), "DEL LLAMADOR");
  }
}

// A failed connection never leaves the caller's "S": every routine answers "N"
// with the standard message and leaves the result as it was (the warehouse
// check is given a connection that is not open).
TEST_F(ValOrganizacion, AFailedConnectionGivesNWithTheDatabaseMessage) {
  const Text<200> mala(sinBase());
  const auto comprobar = [&](const char* rutina) {
    EXPECT_EQ(valido, "N") << rutina;
    EXPECT_EQ(mensaje.str().rfind(std::string("Se generó error en el Método ") + rutina, 0), 0u)
        << mensaje.trimmed();
    valido = "S";
  };
  SUCURSAL_VAL_T suc;
  suc.nombre = "DEL LLAMADOR";
  VALSUC(modo, mala, empresa, Text<5>("01"), suc, valido, mensaje);
  comprobar("VALSUC");
  EXPECT_EQ(suc.nombre.trimmed(), "DEL LLAMADOR");
  BODEGA_VAL_T bod;
  bod.tipo_usuario = "A";
  teskal::data::Connection cerrada;
  VALBOD(modo, cerrada, empresa, Digits<4>(), bod, valido, mensaje);
  comprobar("VALBOD");
  PROYECTO_VAL_T proy;
  VALPROY(modo, mala, empresa, Text<5>("P1"), proy, valido, mensaje);
  comprobar("VALPROY");
  ZONA_VAL_T zon;
  VALZON(modo, mala, empresa, Text<5>("NORTE"), zon, valido, mensaje);
  comprobar("VALZON");
  VENDEDOR_VAL_T ven;
  VALVEN(modo, mala, Digits<18>(), ven, valido, mensaje);
  comprobar("VALVEN");
}

}  // namespace
