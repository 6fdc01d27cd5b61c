#pragma once
// What the masters browser's tests share: a session on company 1 of a fresh
// database, a few records of every core category (and of company 2, which no
// list of company 1 may show), and stand-ins for the record forms that note
// what the browser sent and answer as a record form does.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "masters/frmmae.h"
#include "platform/data/fixed_server_day.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/session_test.h"

namespace teskal::masters::testing {

namespace hl = forms::headless;

// The browser's year is today's: a day the fixture fixes, in a year that is
// not the machine's.
constexpr forms::Date kHoy{2031, 4, 15};
constexpr const char* kHoyServidor = "2031-04-15";
inline int anoActual() { return kHoy.year; }

class FrmmaeTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    forms::fixToday(kHoy);
    // The opening takes today from the server's clock.
    data::fixServerDay(kHoyServidor);
    for (const char* t : {"mae_puc", "mae_comprobantes", "mae_terceros", "tervinculo",
                          "mae_productos", "mae_prod_fam", "mae_prod_gru", "mae_prod_sub",
                          "mae_centros", "mae_proyectos", "mae_zonas", "mae_bodegas", "mae_iva"})
      root().execute(std::string("DELETE FROM ") + t);
    linkageEmpresa().elegida = "S";
    linkageEmpresa().codigo = 1;
    linkageEmpresa().nombre = "COMERCIALIZADORA UNO";
    linkageEmpresa().tipo = "General";
    usuario("ana", "A");
    variablesAEnviar().clear();
    variablesExternas().clear();
    for (const char* f :
         {"FRMMAEPUC", "FRMMAECOM", "FRMMAECOMI", "FRMMAECOMF", "FRMMAESUC", "FRMMAECEN",
          "FRMMAEPROY", "FRMMAEBOD", "FRMMAEZON", "FRMMAEFAM", "FRMMAEGRU", "FRMMAESUB",
          "FRMMAEPRO", "FRMMAEIVA", "FRMMAEICO", "FRMPUCLEG", "FRMMAEBARRAS", "FRMMAETRIBUTO"})
      h.standIn("MASTERDESK", f);
    h.standIn("PARTYFORM", "PARTYFORM");
  }

  void TearDown() override {
    data::fixServerDay("");
    SessionTest::TearDown();
  }

  // The session's user; "U" users get a row of usuarios, as the login leaves them.
  void usuario(const std::string& id, const std::string& tipo) {
    linkageUsuario().usuario = id;
    linkageUsuario().tipo = tipo;
    root().execute("DELETE FROM usuarios WHERE id = ?", {id});
    root().execute("INSERT INTO usuarios (id, nombre, clave, tipo) VALUES (?, ?, 'x', ?)",
                   {id, id, tipo == "A" ? "A" : "U"});
  }
  void permiso(const std::string& opcion, const std::string& accion) {
    root().execute(
        "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2) VALUES (1, ?, 'op', ?, "
        "?)",
        {linkageUsuario().usuario.trimmed(), opcion, accion});
  }

  // A few records of every core category.
  void datos() {
    const int ano = anoActual();
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom) VALUES "
        "(1, ?, '10000000000000000000', '10000000000000000000', 'ACTIVO'), "
        "(1, ?, '11000000000000000000', '11000000000000000000', 'DISPONIBLE'), "
        "(1, ?, '11050000000000000000', '11200000000000000000', 'CAJA'), "
        "(1, ?, '11050500000000000000', '11220000000000000000', 'CAJA GENERAL'), "
        "(1, 2023, '11100000000000000000', '11200000000000000000', 'BANCOS'), "
        "(2, ?, '99000000000000000000', '11000000000000000000', 'OTRA COMPAÑÍA')",
        {ano, ano, ano, ano, ano});
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_inv, com_odcp, "
        "com_fac, com_not, com_fac_tiponot) VALUES "
        "(1, 'CG', 'COMPROBANTE GENERAL', 1, 0, 0, 0, 0, ''), "
        "(1, 'EA', 'ENTRADA DE ALMACEN', 0, 1, 0, 0, 0, ''), "
        "(1, 'OC', 'ORDEN DE COMPRA', 0, 0, 1, 0, 0, ''), "
        "(1, 'FV', 'FACTURA DE VENTA', 0, 0, 0, 1, 0, ''), "
        "(1, 'ND', 'NOTA DEBITO', 0, 0, 0, 0, 1, 'D'), "
        "(1, 'NC', 'NOTA CREDITO', 0, 0, 0, 0, 1, 'C'), "
        "(1, 'NX', 'NOTA SIN CLASE', 0, 0, 0, 0, 1, 'X'), "
        "(2, 'FX', 'FACTURA OTRA', 0, 0, 0, 1, 0, '')");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (123456789, 'ZAPATA LUIS'), "
        "(800197268, 'ALMACENES SA'), (900000001, 'BETA LTDA')");
    root().execute("INSERT INTO tervinculo VALUES (123456789, 5), (800197268, 5), (900000001, 2)");
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre) VALUES (1, 'F2', 'BEBIDAS'), "
        "(1, 'F1', 'ALIMENTOS'), (2, 'F0', 'AAA OTRA')");
    root().execute("INSERT INTO mae_prod_gru (empresa, cod, nombre) VALUES (1, 'G1', 'GRUPO UNO')");
    root().execute("INSERT INTO mae_prod_sub (empresa, cod, nombre) VALUES (1, 'S1', 'SUB UNO')");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_gru, art_sub) "
        "VALUES (1, 'P1', 'ARROZ', 'F1', 'G1', 'S1'), (1, 'P2', 'AGUA', 'F2', 'G1', ''), "
        "(1, 'P3', 'ACEITE', 'F1', '', ''), (2, 'P9', 'OTRO', 'F1', 'G1', '')");
    root().execute(
        "INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (1, 'MED', 'MEDELLIN'), "
        "(1, 'BOG', 'BOGOTA'), (2, 'CAL', 'CALI')");
    root().execute(
        "INSERT INTO mae_centros (empresa, cod, nombre) VALUES (1, 'ADM', 'ADMINISTRACION')");
    root().execute(
        "INSERT INTO mae_proyectos (empresa, cod, nombre) VALUES (1, 'PROY1234', 'TORRE NORTE')");
    root().execute("INSERT INTO mae_zonas (empresa, cod, nombre) VALUES (1, 'NTE', 'NORTE')");
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 7, 'BODEGA SIETE'), "
        "(1, 12, 'BODEGA DOCE')");
  }

  std::shared_ptr<FRMMAE> abrir() {
    auto f = std::make_shared<FRMMAE>();
    f->setLibrary("MASTERDESK");
    h.show(f);
    return f;
  }

  // The next call of a record form: notes what it was sent and, with a flag,
  // answers as it does on a completed save (the code where that form writes it).
  void ficha(const std::string& form, std::string texto = {}, std::string codigo = {},
             std::string flag = {}) {
    h.script(form, [this, form, texto, codigo, flag](forms::Form&) {
      enviados.push_back(variablesAEnviar().str());
      if (flag.empty()) return;
      const auto forma = form == "PARTYFORM" ? ResultadoRegistro::Forma::Tercero
                                             : ResultadoRegistro::Forma::Maestro;
      ResultadoRegistro(variablesExternas(), forma)
          .escribir(texto, codigo, flag, flag == "E" ? variablesAEnviar().ano.str() : "0000");
    });
  }

  // The grid's rows as "code|name", header row left out.
  static std::vector<std::string> filas(const FRMMAE& f) {
    std::vector<std::string> r;
    const auto& g = f.grid("TAB-MAE");
    for (int i = 1; i < g.rows(); ++i) r.push_back(g.textMatrix(i, 0) + "|" + g.textMatrix(i, 1));
    return r;
  }

  std::vector<std::string> enviados;
};

}  // namespace teskal::masters::testing
