/*
 * Exercises the checks by name against a real test database, the way a form calls them. The suite
 * inserts a small set of master rows once; each test then creates a fresh object, connects it, and
 * passes fixture fields that the invoked method changes in place. Flags, messages and records are
 * preset to recognisable values, so the tests can tell a field left alone from one written with
 * the same result. The later tests break the connection in different ways and expect a refusal
 * each time, then a recovery after a new CONECTA.
 */
#include "classes/mastercheck/clsvalmae.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/validacion/val_organizacion.h"
#include "common/validacion/valcen.h"
#include "common/validacion/valter.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/objects/object.h"
#include "tests/support/conexiones_abiertas.h"
#include "tests/support/test_database.h"

namespace teskal::mastercheck {
namespace {

using common::Mensaje;
using records::Digits;
using records::Text;

// The opening of the database-error text, with the method name padded by blanks. Tests compare it
// with rfind(text, 0) == 0, which means "starts with", since what follows depends on the failure.
constexpr const char* kFallaVALPUC = "Se generó error en el Método VALPUC              -  Error ";

class ClsValMae : public teskal::testing::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    data::Connection c(connectionText());
    // The keys overlap on purpose. Account 130505 exists for company 1 in 2025 and for company 2
    // in 2024, but not for company 1 in 2024, so a lookup that ignored the company or the year
    // would find a row where none is expected.
    c.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma, puc_nat, puc_gru, "
        "puc_ter, puc_suc, puc_cen, puc_proy, puc_doc, puc_bp, puc_tipo_banco, puc_por, "
        "puc_base) VALUES "
        "(1, 2024, '23654000000000000000', 'RETENCION', 'Aux', 'C', 'B', 1, 0, 1, 0, 0, 1, 0, "
        "2.5, 1000000.75), "
        "(1, 2024, '23650000000000000000', 'RETENCIONES', 'M', 'C', 'B', 0, 0, 0, 0, 0, 0, 0, 0, "
        "0), "
        "(1, 2024, '11000000000000000000', 'DISPONIBLE', 'Aux', 'D', 'A', 0, 1, 0, 1, 1, 0, 1, 0, "
        "0), "
        "(1, 2024, '10100100000000000000', 'CON BLANCOS', 'Aux', 'D', 'B', 0, 0, 0, 0, 1, 0, 0, "
        "0, 0), "
        "(1, 2025, '13050500000000000000', 'CLIENTES 2025', 'Aux', 'D', 'A', 1, 0, 0, 0, 1, 0, 0, "
        "0, 0), "
        "(2, 2024, '13050500000000000000', 'OTRA EMPRESA', 'Aux', 'D', 'A', 1, 0, 0, 0, 1, 0, 0, "
        "0, 0)");
    // One supplier with every kind of column filled, one seller with mostly empty ones, and one
    // third party marked as discontinued.
    c.execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_DV, TER_DIR, TER_TEL, TER_DEPTO, "
        "TER_MUNI, TER_RESPONSABLE_IVA, TER_REGIMEN, TER_AGENTE_RETENEDOR, TER_AUTORETENEDOR, "
        "TER_RESPONSABLE_ICA, TER_EXENTO_IVA, TER_GRANCONTRIBUYENTE, TER_CUPO_LOCAL, "
        "TER_VENDEDOR, TER_SUC, TER_DIAS_CREDITO, TER_LPRECIO, ter_descontinuado) VALUES "
        "(800197268, 'PROVEEDOR SAS', 7, 'CALLE 10 # 4-20', '6044440000', '05', '001', 1, 'C', "
        "1, 0, 1, 0, 1, 5000000.50, 79123456, '01', 30, 2, 0), "
        "(79123456, 'PEDRO PÉREZ', 3, '', '', '', '', 0, 'S', 0, 0, 0, 0, 0, 0, 0, '', 0, 1, 0), "
        "(900123456, 'INHABILITADO', 1, '', '', '', '', 0, 'C', 0, 0, 0, 0, 0, 0, 0, '', 0, 1, 1)");
    // The supplier has only link 2 and is refused as a seller, while 79123456 has 2 and 5 and is
    // accepted, so 5 is the link that counts as seller.
    c.execute("INSERT INTO tervinculo VALUES (79123456, 2), (79123456, 5), (800197268, 2)");
    // Branch 02 belongs to company 2 alone, so asking for it under company 1 has to be refused.
    c.execute(
        "INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (1, '01', 'PRINCIPAL'), "
        "(2, '02', 'DE OTRA EMPRESA')");
    c.execute("INSERT INTO mae_centros (empresa, cod, nombre) VALUES (1, 'C01', 'ADMON')");
    c.execute("INSERT INTO mae_proyectos (empresa, cod, nombre) VALUES (1, 'P1', 'EDIFICIO')");
  }
  void SetUp() override {
    // Created through the registry and used through invoke, so the tests also cover the argument
    // handling in the constructor's handlers.
    obj = objects::create("MASTERCHECK.CLSVALMAE");
    ASSERT_TRUE(obj) << objects::lastObjectError();
    conexion.texto = connectionText();
    // The text goes in as a session record here; the tests that connect to another database pass a
    // bare Text<200>, which takes the other branch of the handler.
    obj->invoke("CONECTA", {conexion});
    empresa = 1;
  }
  void TearDown() override {
    // TearDown runs even when the assertion in SetUp has failed, and then there is no object to
    // disconnect.
    if (obj) obj->invoke("DESCONECTA");
  }

  // `cuenta` and `datos` are the caller's and are changed in place; the flag and the message land
  // in the fixture fields, where the tests read them.
  void valpuc(const char* ano, Text<20>& cuenta, CUENTA_CLSVALMAE_T& datos) {
    Text<4> a(ano);
    obj->invoke("VALPUC", {empresa, a, cuenta, datos, valido, mensaje});
  }

  std::unique_ptr<objects::Object> obj;
  CONEXION_ADO_T conexion;
  Digits<9> empresa;
  // These presets hold for the first call of a test. Tests that call more than once set the flag
  // again, because a refusal leaves "N" behind and success does not restore it.
  Text<1> valido{"S"};
  Mensaje mensaje{"previo"};
};

TEST_F(ClsValMae, AnAccountIsLookedUpWithItsBlanksAsZerosAndAnsweredWithItsRecord) {
  struct Caso {
    int empresa;
    const char* ano;
    const char* tecleado;
    const char* devuelto;  // LKCOD after the call
    const char* nombre;    // nullptr: LKDAT as passed
    const char* valido;    // "X" preset: a found account leaves the flag alone
    const char* mensaje;   // after "previo"
  } casos[] = {
      {1, "2024", "2365400000", "23654000000000000000", "RETENCION", "X", ""},
      {1, "2024", "11", "11000000000000000000", "DISPONIBLE", "X", ""},
      {1, "2024", "1 1 01", "10100100000000000000", "CON BLANCOS", "X", ""},
      {1, "2024", "2365", "23650000000000000000", "RETENCIONES", "N",
       "** Cuenta Mayor NO acepta movimientos **"},
      {1, "2024", "9999", "99990000000000000000", nullptr, "N", "** No Existe Cuenta **"},
      {1, "2024", "130505", "13050500000000000000", nullptr, "N", "** No Existe Cuenta **"},
      {1, "2025", "130505", "13050500000000000000", "CLIENTES 2025", "X", ""},
      {2, "2024", "130505", "13050500000000000000", "OTRA EMPRESA", "X", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tecleado) + " " + c.ano + " empresa " + std::to_string(c.empresa));
    empresa = c.empresa;
    valido = "X";
    mensaje = "previo";
    Text<20> cuenta(c.tecleado);
    CUENTA_CLSVALMAE_T datos;
    // A record full of '#' shows both outcomes: a refusal without a row must return all 500 marks,
    // and a found account must leave none in the unused positions.
    datos.assign(std::string(500, '#'));
    valpuc(c.ano, cuenta, datos);
    EXPECT_EQ(cuenta.str(), c.devuelto);
    EXPECT_EQ(valido, c.valido);
    EXPECT_EQ(mensaje.trimmed(), c.mensaje);
    if (c.nombre) {
      EXPECT_EQ(datos.puc_nom.trimmed(), c.nombre);
      EXPECT_TRUE(datos.resto.isBlank()) << "positions 131 to 500 carry no data";
    } else {
      EXPECT_EQ(datos.str(), std::string(500, '#'));
    }
  }
}

TEST_F(ClsValMae, TheAccountRecordHoldsEachColumnAtItsPosition) {
  Text<20> cuenta("2365400000");
  CUENTA_CLSVALMAE_T datos;
  valpuc("2024", cuenta, datos);
  // nature, "Aux" cut to its first character, the seven flags, the name, the
  // percentage with three implied decimals, the base's whole pesos, the group.
  EXPECT_EQ(datos.sub(1, 9), "CA1010010");
  EXPECT_EQ(datos.sub(10, 100), Text<100>("RETENCION").str());
  // Six digits of percentage, 002500 for 2.5, then fourteen of base, 00000001000000, then the
  // group B. The inserted base was 1000000.75, so the cents are dropped.
  EXPECT_EQ(datos.sub(110, 21), "00250000000001000000B");

  Text<20> banco("11");
  valpuc("2024", banco, datos);
  // The seven flags are the exact opposite of the first account's, so between the two each flag is
  // seen both as 0 and as 1.
  EXPECT_EQ(datos.sub(1, 9), "DA0101101");
  EXPECT_EQ(datos.sub(110, 21), "00000000000000000000A");
}

TEST_F(ClsValMae, AThirdPartyFillsItsColumnsAndKeepsWhatTheCallerPassedAroundThem) {
  struct Caso {
    long long nit;
    const char* vendedor;  // position 229
    const char* nombre;    // nullptr: refused, LKDAT as passed
    const char* mensaje;   // after "previo"
  } casos[] = {
      {800197268, " ", "PROVEEDOR SAS", "previo"},
      {800197268, "S", nullptr, "** No Existe el Tercero o No tiene vínculo como vendedor **"},
      {79123456, "S", "PEDRO PÉREZ", "previo"},
      {123, " ", nullptr, "** No Existe el Tercero **"},
      {123, "S", nullptr, "** No Existe el Tercero o No tiene vínculo como vendedor **"},
      // The class refuses only missing codes: the disabled mark is the sales
      // checks' business.
      {900123456, " ", "INHABILITADO", "previo"},
  };
  // 228 '#', one '?' and 271 '%' make the 500 characters. The '?' sits at position 229, where the
  // seller request goes, and the '%' fill everything after it.
  const std::string pasado = std::string(228, '#') + "?" + std::string(271, '%');
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.nit) + " vendedor '" + c.vendedor + "'");
    valido = "X";
    mensaje = "previo";
    Digits<18> nit;
    nit = c.nit;
    TERCERO_CLSVALMAE_T datos;
    datos.assign(pasado);
    datos.pide_vendedor = c.vendedor;
    // Taken after the seller request is set, so a refused call is compared with exactly what was
    // passed.
    const std::string antes = datos.str();
    obj->invoke("VALTER", {nit, datos, valido, mensaje});
    EXPECT_EQ(mensaje.trimmed(), c.mensaje);
    if (c.nombre) {
      EXPECT_EQ(valido, "X");
      EXPECT_EQ(datos.TER_NOMBRE.trimmed(), c.nombre);
      EXPECT_EQ(datos.pide_vendedor, c.vendedor);
      // Positions 268 to 500 hold no column of the query. They must come back as passed, unlike in
      // the account and name records, where the rest is blanked.
      EXPECT_EQ(datos.sub(268, 233), std::string(233, '%'));
    } else {
      EXPECT_EQ(valido, "N");
      EXPECT_EQ(datos.str(), antes);
    }
  }
}

TEST_F(ClsValMae, TheThirdPartyRecordHoldsTheSeventeenColumnsAtTheirPositions) {
  Digits<18> nit;
  nit = 800197268;
  TERCERO_CLSVALMAE_T datos;
  datos.resto = "DEL LLAMADOR";
  obj->invoke("VALTER", {nit, datos, valido, mensaje});
  // The widths add up to 267: name 100, check digit 1, address 50, telephone 20, town 50, seven
  // one-character marks, the seller request, credit limit 14, seller 14, branch 5, credit days 4,
  // price list 1. The marks 1C10101 follow the record's order, from the IVA flag to the
  // large-taxpayer flag, and the limit of 5000000.50 loses its cents.
  const std::string esperado = Text<100>("PROVEEDOR SAS").str() + "7" +
                               Text<50>("CALLE 10 # 4-20").str() + Text<20>("6044440000").str() +
                               Text<50>("MEDELLÍN").str() + "1C10101" + " " + "00000005000000" +
                               "00000079123456" + "01   " + "0030" + "2";
  EXPECT_EQ(datos.sub(1, 267), esperado);
  EXPECT_EQ(datos.resto.trimmed(), "DEL LLAMADOR");

  // The sales checks' record of a capture form: its own fields past 267 are
  // not the class's and come back as they went.
  TERCERO_VAL_T ventas;
  ventas.TER_EMAIL = "no@se.toca";
  // The stored row has 0 here, so a 1 that comes back shows the field was neither read from the
  // table nor reset by the copy in and out.
  ventas.ter_descontinuado = 1;
  obj->invoke("VALTER", {nit, ventas, valido, mensaje});
  EXPECT_EQ(ventas.sub(1, 267), esperado);
  EXPECT_EQ(ventas.TER_EMAIL.trimmed(), "no@se.toca");
  EXPECT_EQ(ventas.ter_descontinuado.value(), 1u);
  EXPECT_EQ(valido, "S");
}

TEST_F(ClsValMae, ABranchCostCentreOrProjectAnswersItsNameOrItsMessage) {
  struct Caso {
    const char* metodo;
    int empresa;
    const char* codigo;
    const char* nombre;  // nullptr: refused, LKDAT as passed
    const char* mensaje;
  } casos[] = {
      {"VALSUC", 1, "01", "PRINCIPAL", "previo"},
      {"VALSUC", 1, "1", nullptr, "** No Existe la Sucursal **"},  // no zero filling
      {"VALSUC", 1, " 01", nullptr, "** No Existe la Sucursal **"},
      {"VALSUC", 1, "02", nullptr, "** No Existe la Sucursal **"},
      {"VALSUC", 2, "02", "DE OTRA EMPRESA", "previo"},
      {"VALCEN", 1, "C01", "ADMON", "previo"},
      {"VALCEN", 1, "C9", nullptr, "** No Existe el Centro de Costos **"},
      {"VALPROY", 1, "P1", "EDIFICIO", "previo"},
      {"VALPROY", 1, "P9", nullptr, "** No Existe el proyecto **"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.metodo) + " '" + c.codigo + "' empresa " +
                 std::to_string(c.empresa));
    empresa = c.empresa;
    valido = "X";
    mensaje = "previo";
    Text<5> codigo(c.codigo);
    NOMBRE_CLSVALMAE_T datos;
    // The same trick as for accounts: the marks must all survive a refusal and all disappear from
    // the rest of the record when the name is found.
    datos.assign(std::string(500, '#'));
    obj->invoke(c.metodo, {empresa, codigo, datos, valido, mensaje});
    EXPECT_EQ(mensaje.trimmed(), c.mensaje);
    if (c.nombre) {
      EXPECT_EQ(valido, "X");
      EXPECT_EQ(datos.nombre.trimmed(), c.nombre);
      EXPECT_TRUE(datos.resto.isBlank());
    } else {
      EXPECT_EQ(valido, "N");
      EXPECT_EQ(datos.str(), std::string(500, '#'));
    }
  }

  // The records the capture forms keep from the sales checks are taken too.
  Text<5> codigo("01");
  SUCURSAL_VAL_T suc;
  CENTRO_VAL_T cen;
  PROYECTO_VAL_T proy;
  empresa = 1;
  obj->invoke("VALSUC", {empresa, codigo, suc, valido, mensaje});
  codigo = "C01";
  obj->invoke("VALCEN", {empresa, codigo, cen, valido, mensaje});
  codigo = "P1";
  obj->invoke("VALPROY", {empresa, codigo, proy, valido, mensaje});
  EXPECT_EQ(suc.nombre.trimmed() + cen.nombre.trimmed() + proy.nombre.trimmed(),
            "PRINCIPALADMONEDIFICIO");
  // A 20-character text matches none of the accepted records, so the call throws before any query
  // runs instead of answering "N".
  Text<20> otro;
  EXPECT_THROW(obj->invoke("VALCEN", {empresa, codigo, otro, valido, mensaje}),
               objects::ObjectError);
}

TEST_F(ClsValMae, WithoutItsConnectionEveryCheckSaysNWithTheDatabaseText) {
  Text<20> cuenta("2365400000");
  CUENTA_CLSVALMAE_T datos;
  // Checks one account and one cost centre, because the two take different paths to the query
  // helper. The flag is set to "S" before each call, so the "N" of the first cannot pass for the
  // second's.
  auto verificar = [&](const char* cuando) {
    SCOPED_TRACE(cuando);
    valido = "S";
    mensaje = "previo";
    datos.clear();
    valpuc("2024", cuenta, datos);
    EXPECT_EQ(valido, "N");
    EXPECT_EQ(mensaje.str().rfind(kFallaVALPUC, 0), 0u) << mensaje.trimmed();
    EXPECT_TRUE(datos.puc_nom.isBlank()) << "the record is left as it was";
    Text<5> codigo("C01");
    NOMBRE_CLSVALMAE_T cen;
    valido = "S";
    obj->invoke("VALCEN", {empresa, codigo, cen, valido, mensaje});
    EXPECT_EQ(valido, "N");
    EXPECT_EQ(mensaje.str().rfind("Se generó error en el Método VALCEN", 0), 0u);
  };

  obj->invoke("DESCONECTA");
  verificar("after DESCONECTA");

  auto nuevo = objects::create("MASTERCHECK.CLSVALMAE");
  ASSERT_TRUE(nuevo);
  // The helpers work on `obj`, so the object that was never connected is swapped into its place.
  // The old one, already disconnected, ends up in `nuevo` and is destroyed below.
  std::swap(obj, nuevo);
  verificar("before CONECTA");
  nuevo.reset();

  // A database that is not there: CONECTA says nothing, the checks do.
  Text<200> mala;
  std::string t = connectionText();
  // Nine is the length of "DATABASE=", so the real name stays behind the new prefix: DATABASE=x
  // becomes DATABASE=no_existe_x.
  t.replace(t.find("DATABASE="), 9, "DATABASE=no_existe_");
  mala = t;
  obj->invoke("CONECTA", {mala});
  verificar("a connection that did not open");

  // A second CONECTA opens the object again.
  obj->invoke("CONECTA", {conexion});
  valido = "S";
  valpuc("2024", cuenta, datos);
  EXPECT_EQ(valido, "S");
  EXPECT_EQ(datos.puc_nom.trimmed(), "RETENCION");
}

TEST_F(ClsValMae, AStatementTheServerRejectsSaysN) {
  // An empty database lets the connection open and makes the statement itself fail, which is the
  // other way into the failure branch.
  const std::string vacia = db().name() + "_vacia";
  data::Connection c(connectionText());
  c.execute("CREATE DATABASE `" + vacia + "`");
  std::string t = connectionText();
  // Skips the nine characters of the key and replaces just the database name.
  t.replace(t.find("DATABASE=") + 9, db().name().size(), vacia);
  Text<200> sinTablas(t);
  obj->invoke("CONECTA", {sinTablas});
  Text<20> cuenta("2365400000");
  CUENTA_CLSVALMAE_T datos;
  valpuc("2024", cuenta, datos);
  // Dropped through the test's own connection and before the results are examined; the
  // expectations below need only the values already captured.
  c.execute("DROP DATABASE `" + vacia + "`");
  EXPECT_EQ(valido, "N");
  EXPECT_EQ(mensaje.str().rfind(std::string(kFallaVALPUC) + "Id. ", 0), 0u) << mensaje.trimmed();
  // The table name shows that the server's own explanation is carried into the message.
  EXPECT_NE(mensaje.str().find("mae_puc"), std::string::npos) << mensaje.trimmed();
  EXPECT_TRUE(datos.puc_nom.isBlank());
}

// The check does not go on past the failing call: a connection the server
// dropped is told by the check that meets it, and by the next, until the
// caller connects the object again.
TEST_F(ClsValMae, AConnectionTheServerDroppedFailsTheChecksUntilTheNextCONECTA) {
  data::Connection c(connectionText());
  // Lists the other sessions on this database, the object's among them. CONNECTION_ID() leaves out
  // the session running the query, which has to stay alive to end the rest.
  data::Recordset rs(c,
                     "SELECT id FROM information_schema.processlist "
                     "WHERE db = ? AND id <> CONNECTION_ID()",
                     {db().name()});
  int matadas = 0;
  for (; !rs.eof(); rs.moveNext())
    if (teskal::testing::terminarConexion(c, rs["id"].int64())) ++matadas;
  // With no session ended, the checks below would run on a live connection and prove nothing.
  ASSERT_GE(matadas, 1);

  Text<20> cuenta("2365400000");
  CUENTA_CLSVALMAE_T datos;
  // The second pass shows that the first failure did not quietly bring the connection back.
  for (const char* cuando : {"the check that meets the loss", "the check after it"}) {
    SCOPED_TRACE(cuando);
    valido = "S";
    valpuc("2024", cuenta, datos);
    EXPECT_EQ(valido, "N");
    EXPECT_EQ(mensaje.str().rfind(kFallaVALPUC, 0), 0u) << mensaje.trimmed();
    EXPECT_TRUE(datos.puc_nom.isBlank());
  }
  // An explicit CONECTA is enough to recover; the same object is used again and finds the account.
  obj->invoke("CONECTA", {conexion});
  valido = "S";
  valpuc("2024", cuenta, datos);
  EXPECT_EQ(valido, "S") << mensaje.trimmed();
  EXPECT_EQ(datos.puc_nom.trimmed(), "RETENCION");
}

TEST_F(ClsValMae, TheVersionedIdMakesTheSameClass) {
  auto version = objects::create("MASTERCHECK.CLSVALMAE.2011");
  ASSERT_TRUE(version) << objects::lastObjectError();
  EXPECT_NE(dynamic_cast<CLSVALMAE*>(version.get()), nullptr);
  // This object has a connection of its own, apart from the fixture's, so it needs its own CONECTA
  // and DESCONECTA.
  version->invoke("CONECTA", {conexion});
  Digits<18> nit;
  nit = 79123456;
  TERCERO_CLSVALMAE_T datos;
  version->invoke("VALTER", {nit, datos, valido, mensaje});
  EXPECT_EQ(datos.TER_NOMBRE.trimmed(), "PEDRO PÉREZ");
  version->invoke("DESCONECTA");
}

}  // namespace
}  // namespace teskal::mastercheck
