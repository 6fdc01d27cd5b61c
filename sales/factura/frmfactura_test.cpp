// The invoice capture on a fresh database, headless: its opening from the
// sales browser's New, the voucher types by rights and branch, the customer
// check with its quota, the totals and default payment over the capture's
// work lines, the invoice discount's marks, the close question and the
// keep-alive.
#include "sales/factura/frmfactura.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "common/forms/open_form.h"
#include "common/records/capture_records.h"
#include "common/records/lookup_records.h"
#include "common/report/traetemp.h"
#include "common/session/session_records.h"
#include "common/validacion/validacion.h"
#include "platform/data/fixed_server_day.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "platform/forms/input.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/factura/pago_test_helper.h"
#include "sales/navegador/frmven.h"
#include "tests/support/carpetas_compartidas.h"
#include "tests/support/conexiones_abiertas.h"
#include "tests/support/dia_con_el_periodo.h"
#include "tests/support/routines.h"
#include "tests/support/session_test.h"

namespace teskal::sales {
namespace {

// The box holds the customer its check accepted.
bool clienteAceptado(const FRMFACTURA& f) {
  return f.st.clienteValidado != 0 &&
         f.text("TxtIDCliente").value().abs().toInt64() == f.st.clienteValidado;
}

using namespace forms;
namespace hl = forms::headless;

class FrmFacturaTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The form's day, which the invoices take as their date.
    forms::fixToday({2025, 3, 18});
    // The sales browser's today, the server's, is the same day.
    data::fixServerDay("2025-03-18");
    const Date hoy = Date::today();
    anio_ = hoy.year;
    mes_ = hoy.month;
    dia_ = hoy.day;
    tablasDelAnio(anio_);
    for (const char* t : {"tmp_cabeza", "mae_comprobantes", "mae_terceros", "mae_terceros_suc",
                          "mae_polprec", "mae_puc"})
      root().execute(std::string("DELETE FROM ") + t);
    linkageEmpresa().codigo = 1;
    linkageEmpresa().nombre = "Comercial Andina";
    // By name: FE before FV; FE numbers itself with 4-decimal prices and an
    // expired resolution; FX is another class; FZ is not granted.
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_rem, com_controla, "
        "com_fac_decimales, com_fac_liqret, com_proy, com_fac_desc, com_kwx_ancho, com_fac_res, "
        "com_fac_ven, com_fe_cltec) VALUES "
        "(1, 'FE', 'Factura electrónica', 1, 0, 1, 1, 1, 1, 1, 8.50, '18760001', 20200101, 'k1'),"
        "(1, 'FV', 'Factura de venta', 1, 0, 0, 0, 0, 0, 0, 0, '', 0, ''),"
        "(1, 'FZ', 'Factura zona franca', 1, 0, 0, 0, 0, 0, 1, 0, '', 0, ''),"
        "(1, 'RM', 'Remisión', 0, 1, 0, 0, 0, 0, 0, 0, '', 0, ''),"
        "(2, 'FA', 'Factura otra empresa', 1, 0, 0, 0, 0, 0, 0, 0, '', 0, '')");
    root().execute(
        "INSERT INTO mae_sucursales (empresa, cod, nombre, centro, zona, vendedor, lp, suc_fac) "
        "VALUES (1, '01', 'Principal', 'C01', 'Z1', 0, 2, 'FE'), "
        "(1, '02', 'Norte', 'C02', 'Z2', 0, 1, 'FV')");
    // Payment accounts of the year: a bank and a cash account, a receivable.
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, "
        "puc_tipo_banco, puc_tipo_caja, puc_tipo_cxc, puc_tipo_fpago) VALUES "
        "(1, ?, '11050500000000000000', '11220000000000000000', 'Caja general', 'aux', 0, 1, 0, 1),"
        "(1, ?, '11100500000000000000', '11220000000000000000', 'Bancos', 'aux', 1, 0, 0, 1),"
        "(1, ?, '13050500000000000000', '11220000000000000000', 'Clientes nacionales', 'aux', 0, "
        "0, 1, 1)",
        {anio(), anio(), anio()});
    // 800100200 a customer of 30 days with a quota; 900300400 cash, no quota;
    // 700 disabled.
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_DIR, TER_TEL, TER_EMAIL, TER_SUC, "
        "TER_ZON, TER_VENDEDOR, TER_DIAS_CREDITO, TER_LPRECIO, TER_CUPO_LOCAL, ter_usa_pol, "
        "ter_cod_pol, ter_descontinuado, ter_pagare) VALUES "
        "(800100200, 'Distribuidora del Valle', 'Calle 5 # 10-20', '6025551234', "
        "'compras@valle.co',"
        " '02', 'Z9', 0, 30, 3, 5000000, 1, 'MAYOR', 0, '0457'),"
        "(900300400, 'Ferretería Central', 'Carrera 7', '6015550000', '', '', '', 0, 0, 1, 0, 0, "
        "'', 0, ''),"
        "(700, 'Tercero inhabilitado', '', '', '', '', '', 0, 0, 1, 0, 0, '', 1, '')");
    root().execute("DELETE FROM mae_zonas");
    root().execute(
        "INSERT INTO mae_zonas (empresa, cod, nombre) VALUES (1, 'Z1', 'Centro'), "
        "(1, 'Z5', 'Sur'), (1, 'Z9', 'Valle')");
    root().execute(
        "INSERT INTO mae_polprec (pol_cod, pol_nombre, pol_fpago, pol_rec_ini, pol_rec_fin) VALUES "
        "('MAYOR', 'Mayoristas', 'Contado', 0, 0), ('MAYOR', 'Mayoristas', 'Crédito 30', 5, 12.5)");
  }

  void TearDown() override {
    data::fixServerDay("");
    restoreRoutines({"sp_consulta_saldocupo", "sp_keepalive"});
    SessionTest::TearDown();
  }

  long long anio() const { return anio_; }
  std::string hoy() const {
    char t[16];
    std::snprintf(t, sizeof t, "%04d%02d%02d", anio_, mes_, dia_);
    return t;
  }

  // A user of that kind and branch on its own database account.
  void usuario(const std::string& id, const char* tipo, const char* suc = "01") {
    signIn(id, tipo, suc);
    // A user of the sales desk holds the invoices' option.
    if (std::string(tipo) == "U") grant(id, "op", "54", "");
  }
  void comprobantes(const std::string& id, std::vector<const char*> codigos) {
    for (const char* c : codigos)
      root().execute(
          "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2, op_com) "
          "VALUES (1, ?, 'com', '', '', ?)",
          {id, c});
  }

  // The capture opened for a new invoice dated today.
  std::shared_ptr<FRMFACTURA> abrir(const std::string& fecha = {}) {
    linkageFrmmovven().modo = "N";
    linkageFrmmovven().id = 0;
    linkageFrmmovven().fecha = std::stoll(fecha.empty() ? hoy() : fecha);
    auto r = h.open("FRMFACTURA", "SALESDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return std::static_pointer_cast<FRMFACTURA>(r.form);
  }

  static std::vector<std::string> items(const ComboBox& c) {
    std::vector<std::string> r;
    for (const auto& i : c.items()) r.push_back(i.substr(0, 7));  // code, blank, bar
    return r;
  }

  // Typed into a box and confirmed with Enter.
  static void enter(Form& f, const char* caja, const std::string& valor) {
    hl::focus(f, caja);
    hl::type(f, caja, valor);
    hl::press(f, vk::kReturn);
  }
  static void cliente(Form& f, long long nit) { enter(f, "TxtIDCliente", std::to_string(nit)); }

  // The capture's header as the first stored line makes it.
  static long long cabeza(FRMFACTURA& f) {
    const long long id = f.CREAR_CABEZA();
    hl::setup::text(f.text("TxtTmpId"), std::to_string(id));
    return id;
  }

  // A work line as the line procedures store it.
  void linea(long long tmpId, const char* valort, const char* valdesc, const char* base,
             const char* poriva, const char* porico = "0") {
    root().execute(
        "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_cantidad, tmp_valoru, tmp_valort, "
        "tmp_valdesc, tmp_baseimp, tmp_codiva, tmp_poriva, tmp_codico, tmp_porico) "
        "VALUES (?, 'P1', 1, ?, ?, ?, ?, '01', ?, '02', ?)",
        {tmpId, data::Value::decimal(valort), data::Value::decimal(valort),
         data::Value::decimal(valdesc), data::Value::decimal(base), data::Value::decimal(poriva),
         data::Value::decimal(porico)});
  }
  long long numero(const std::string& sql, std::initializer_list<data::Value> v = {}) {
    data::Recordset rs(root(), sql, v);
    return rs.field(0).int64();
  }

  int anio_ = 0, mes_ = 0, dia_ = 0;
};

TEST_F(FrmFacturaTest, OpensFromTheBrowsersNewOnItsDateWithTheBranchsVoucherType) {
  const std::string id = uniqueId("cajero");
  usuario(id, "U");
  comprobantes(id, {"FE", "FV", "RM"});
  root().execute(
      "INSERT IGNORE INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2, op_com) VALUES "
      "(1, ?, 'op', '54', ' ', ''), (1, ?, 'op', '54', '1', '')",
      {id, id});
  h.standIn("SALESDESK", "FRMVEN", [] { return std::make_unique<FRMVEN>(); });
  h.standIn("SALESDESK", "FRMFACTURA", [] { return std::make_unique<FRMFACTURA>(); });
  bool visto = false;
  h.script("FRMFACTURA", [&](Form& form) {
    auto& f = static_cast<FRMFACTURA&>(form);
    visto = true;
    EXPECT_EQ(f.text("TXTANO").text() + f.text("TXTMES").text() + f.text("TXTDIA").text(), hoy());
    // Rights and class: FE and FV, by name; the branch's FE preselected.
    EXPECT_EQ(items(f.combo("CboCom")), (std::vector<std::string>{"FV    |", "FE    |"}));
    EXPECT_EQ(f.combo("CboCom").listIndex(), 1);
    EXPECT_EQ(f.focused(), &f.control("CboCom"));
    EXPECT_EQ(f.tmpId(), 0);
    EXPECT_EQ(f.timer("KeepAlive").interval(), 2000);
    EXPECT_TRUE(f.timer("KeepAlive").enabled());
    // Its options, not the last row's: numbered, 4 decimals, withholdings, project.
    EXPECT_EQ(f.st.comprobante.codigo, "FE");
    EXPECT_FALSE(f.text("TxtNum").enabled());
    EXPECT_EQ(f.check("ChkNumAuto").value(), 1);
    EXPECT_TRUE(f.check("ChkNumAuto").enabled());  // a plain check box, as designed
    EXPECT_EQ(f.check("ChkLiqR").value(), 1);
    EXPECT_TRUE(f.text("TxtValUni4").visible());
    EXPECT_FALSE(f.text("TxtValUni").visible());
    EXPECT_TRUE(f.text("TxtProy").enabled());
    // The payment grid's columns as designed.
    std::string pagos;
    for (int c = 0; c < 5; ++c)
      pagos += f.grid("VSFPago").textMatrix(0, c) + " " +
               std::to_string(f.grid("VSFPago").colWidth(c)) + ";";
    EXPECT_EQ(pagos,
              "Forma de Pago 1155;Cuenta Recaudo 1365;Tip Pag/Dias Cdto 1410;"
              "Valor Recibido 1485;No. Doc/F Venc 1290;");
    EXPECT_EQ(f.combo("CboCom").selectedCode().substr(79, 11), "00012240.00");
    EXPECT_EQ(f.combo("CboCom").list(1), "FE    | Factura electrónica")
        << "code, bar and name; the options out of sight";
    // Its report settings kept beside the form: concepts not wrapped, the width.
    EXPECT_EQ(f.text("txtkwx1").text(), "0");
    EXPECT_EQ(f.text("txtkwx2").value(), Decimal::fromString("12240"));
    EXPECT_TRUE(f.st.electronica);
    // No resolution check while opening; choosing afterwards warns.
    EXPECT_TRUE(h.messages.empty());
    hl::chooseIndex(f, "CboCom", 0);
    EXPECT_EQ(f.st.comprobante.codigo, "FV");
    EXPECT_TRUE(f.text("TxtNum").enabled());
    EXPECT_TRUE(f.text("TxtValUni").visible());
    EXPECT_TRUE(h.messages.empty());
    hl::chooseIndex(f, "CboCom", 1);
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida resolución DIAN");
    EXPECT_NE(h.messages[0].text.find("venció"), std::string::npos);
  });
  auto ven = h.open("FRMVEN", "SALESDESK.DLL");
  ASSERT_TRUE(ven) << ven.message;
  hl::click(*ven.form, "AMCBFAC");
  hl::click(*ven.form, "CMD-NUEVO");
  EXPECT_TRUE(visto);
}

// A number typed for a type numbered by hand is checked as it is left for a
// blank only: one taken in the year is the save's to refuse.
TEST_F(FrmFacturaTest, OnlyABlankTypedNumberIsRefusedAsItIsLeft) {
  usuario(uniqueId("jefe"), "A", "");
  root().execute("DELETE FROM movinv_cab_" + std::to_string(anio_));
  root().execute("INSERT INTO movinv_cab_" + std::to_string(anio_) +
                 " (empresa, cab_tip, cab_num, cab_fec, cab_estado) VALUES (1, 'FV', '77', "
                 "'2025-03-18', 'Activo'), (1, 'FZ', '78', '2025-03-18', 'Activo')");
  auto f = abrir();
  ASSERT_EQ(f->st.comprobante.codigo, "FV");
  ASSERT_TRUE(f->text("TxtNum").enabled());
  struct Caso {
    const char* numero;
    std::vector<std::string> mensajes;
  };
  const Caso casos[] = {{"77", {}},  // taken
                        {"", {"** Debe dar un número de comprobante **"}},
                        {"78", {}},  // another type's
                        {"79", {}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.numero);
    h.messages.clear();
    hl::focus(*f, "TxtNum");
    hl::type(*f, "TxtNum", c.numero);
    // Leaving for the year box: a refusal keeps the focus in the number.
    const bool salio = input::focus(f->control("TXTANO"));
    std::vector<std::string> m;
    for (const auto& x : h.messages) m.push_back(x.text);
    EXPECT_EQ(m, c.mensajes);
    EXPECT_EQ(salio, c.mensajes.empty());
    EXPECT_EQ(f->focused(), salio ? &f->control("TXTANO") : &f->control("TxtNum"));
  }
}

TEST_F(FrmFacturaTest, OpensOnTheImposedBranchOrTheUsersOwnAndTheDayAsTheListGivesIt) {
  struct Caso {
    const char* nombre;
    const char* defecto;  // the user's default branch
    const char* propia;   // the user's branch in usuarios
    const char* caja;
    bool habilitada;
    const char* tipo;  // the branch's invoice type, else the first by name
    const char* centro;
  };
  for (const Caso& c : {Caso{"propia", "", "02", "02", true, "FV", "C02"},
                        Caso{"impuesta", "01", "02", "01", false, "FE", "C01"},
                        Caso{"ninguna", "", "", "", true, "FV", ""}}) {
    SCOPED_TRACE(c.nombre);
    usuario(uniqueId(c.nombre), "A", c.propia);
    linkageDefaultInv().sucursal = c.defecto;
    auto f = abrir();
    EXPECT_EQ(f->text("txtSuc").text(), c.caja);
    EXPECT_EQ(f->text("txtSuc").enabled(), c.habilitada);
    EXPECT_EQ(f->st.comprobante.codigo, c.tipo);
    EXPECT_EQ(f->st.centro, c.centro);
    EXPECT_EQ(f->st.redondeo, 1) << "the rounding state starts on";
    EXPECT_TRUE(h.messages.empty());
    f->close();
  }
  linkageDefaultInv().sucursal = "";

  // A day's list keeps its day: read-only, transparent, out of the tab
  // order, in the year's colour.
  auto fijo = abrir();
  EXPECT_TRUE(fijo->text("TXTDIA").readOnly());
  EXPECT_FALSE(fijo->text("TXTDIA").tabStop());
  EXPECT_TRUE(fijo->text("TXTDIA").transparent());
  EXPECT_EQ(fijo->text("TXTDIA").foreColor(), fijo->text("TXTANO").foreColor());
  EXPECT_THROW(hl::type(*fijo, "TXTDIA", "28"), std::logic_error);
  fijo->close();
  // A month's list (day 00) lets the day be typed, and leaving it checks it
  // against its month.
  auto dia = abrir(hoy().substr(0, 6) + "00");
  EXPECT_FALSE(dia->text("TXTDIA").readOnly());
  EXPECT_TRUE(dia->text("TXTDIA").tabStop());
  EXPECT_FALSE(dia->text("TXTDIA").transparent());
  hl::type(*dia, "TXTDIA", "28");
  hl::type(*dia, "TXTANO", "2027");
  hl::type(*dia, "TXTMES", "02");
  h.messages.clear();
  hl::type(*dia, "TXTDIA", "31");
  EXPECT_THROW(hl::focus(*dia, "TxtIDCliente"), std::logic_error) << "the focus stays on Día";
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Día fuera del rango permitido");
  EXPECT_EQ(dia->focused(), &dia->control("TXTDIA"));
  hl::type(*dia, "TXTDIA", "28");
  hl::focus(*dia, "TXTANO");
  EXPECT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(dia->st.fechaTrabajo, "20270228");
  // Whatever the year, only the day is checked.
  hl::type(*dia, "TXTANO", "1899");
  hl::type(*dia, "TXTMES", "03");
  hl::type(*dia, "TXTDIA", "31");
  hl::focus(*dia, "TxtIDCliente");
  EXPECT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(dia->st.fechaTrabajo, "18990331");
  auto mes = abrir(hoy().substr(0, 6) + "00");
  EXPECT_FALSE(mes->text("TXTDIA").readOnly());
  EXPECT_TRUE(mes->text("TXTDIA").tabStop());
  EXPECT_EQ(mes->text("TXTDIA").text(), "01");
}

// The year and month boxes check nothing when left: only the day's check,
// as its box is left again, refuses a day the new month has not.
TEST_F(FrmFacturaTest, OnlyTheDayChecksTheDateAfterTheMonthOrYearChanges) {
  usuario(uniqueId("periodo"), "A");
  teskal::testing::revisarPeriodoSoloConElDia(
      h, [this] { return abrir("20250300"); }, "TxtCod");
}

// A read of the opening that fails ends it there: the company's buttons came
// before the payment accounts, the financing record is not cleared after them.
TEST_F(FrmFacturaTest, AFailedReadEndsTheOpeningWhereItFailed) {
  linkageEmpresa().tipo = "zelquor";
  struct Restaurar {
    data::Connection& c;
    ~Restaurar() { teskal::testing::restoreRoutines(c, {"sp_datos_cree"}); }
  } restaurar{root()};
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_datos_cree(IN p_empresa INT UNSIGNED, IN p_anio INT, IN "
      "p_otro INT, IN p_modo INT) SQL SECURITY INVOKER SIGNAL SQLSTATE '45000' SET "
      "MESSAGE_TEXT = 'sin datos'");
  datosFinanciado().cuotas = 6;  // what an earlier invoice left
  auto f = abrir();
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método SACAR-DATOS-CREE", 0), 0u)
      << h.messages[0].text;
  EXPECT_TRUE(f->button("CMDZELQUOR").visible());
  EXPECT_EQ(datosFinanciado().cuotas.value(), 6u);
  EXPECT_FALSE(f->st.apertura);
  EXPECT_TRUE(f->isOpen());
}

TEST_F(FrmFacturaTest, AnAdministratorSeesEveryInvoiceTypeAndABranchWithoutOneTheFirst) {
  usuario(uniqueId("jefe"), "A", "");
  auto f = abrir();
  EXPECT_EQ(items(f->combo("CboCom")), (std::vector<std::string>{"FV    |", "FE    |", "FZ    |"}));
  EXPECT_EQ(f->combo("CboCom").listIndex(), 0);  // no branch: the first
  EXPECT_EQ(f->text("TxtDate").text(),
            hoy().substr(0, 4) + "/" + hoy().substr(4, 2) + "/" + hoy().substr(6));
  // A whole month's list hands day 00: the document starts on the first.
  linkageFrmmovven().fecha = std::stoll(hoy().substr(0, 6) + "00");
  auto mes = h.open("FRMFACTURA", "SALESDESK.DLL");
  ASSERT_TRUE(mes);
  EXPECT_EQ(mes.form->text("TXTDIA").text(), "01");
  EXPECT_EQ(static_cast<FRMFACTURA&>(*mes.form).st.fechaTrabajo, hoy().substr(0, 6) + "01");
  const std::string otro = uniqueId("otro");
  usuario(otro, "U", "02");
  comprobantes(otro, {"FE", "FV"});
  auto g = abrir();
  EXPECT_EQ(g->st.comprobante.codigo, "FV");  // branch 02 invoices with FV
  const std::string nadie = uniqueId("nadie");
  usuario(nadie, "U");
  auto vacia = abrir();
  EXPECT_EQ(vacia->combo("CboCom").listCount(), 0);
  // An empty list sets nothing else: the line and save buttons stay on.
  for (const char* b : {"CMDADD", "CMD-SALVAR"}) EXPECT_TRUE(vacia->button(b).enabled()) << b;
  hl::focus(*vacia, "CboCom");
  EXPECT_FALSE(input::focus(vacia->control("TxtIDCliente")));  // kept on the list
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().text, "Debe seleccionar un Comprobante de la lista");
}

// A type that blocks direct entry takes the line buttons away, and choosing
// another type afterwards does not give them back.
TEST_F(FrmFacturaTest, ATypeBlockingDirectEntryTakesTheLineButtonsForGood) {
  root().execute("UPDATE mae_comprobantes SET com_fac_directa = 1 WHERE com_cod = 'FZ'");
  usuario(uniqueId("jefe"), "A", "");
  auto f = abrir();
  EXPECT_TRUE(f->button("CMDADD").enabled());
  for (const char* tipo : {"FZ", "FV"}) {
    SCOPED_TRACE(tipo);
    const ComboBox& com = f->combo("CboCom");
    for (int i = 0; i < com.listCount(); ++i)
      if (com.list(i).rfind(tipo, 0) == 0) hl::chooseIndex(*f, "CboCom", i);
    for (const char* b : {"CMDADD", "CMDMOD", "CMDRET"}) EXPECT_FALSE(f->button(b).enabled()) << b;
  }
}

TEST_F(FrmFacturaTest, CustomerCheckByCase) {
  usuario(uniqueId("jefe"), "A");
  h.standIn("PARTYFORM", "PARTYFORM");
  auto f = abrir();

  // Unknown, No: nothing shown, no form, focus back.
  h.answers.push_back(mb::kNo);
  cliente(*f, 123456);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "** No Existe el Tercero ** Desea crearlo ?");
  EXPECT_EQ(h.count("PARTYFORM"), 0);
  EXPECT_EQ(f->focused(), &f->control("TxtIDCliente"));
  EXPECT_FALSE(clienteAceptado(*f));
  EXPECT_EQ(f->text("TxtIDCliente").value().toInt64(), 123456);  // the refused id stays
  // Still unknown: confirming or leaving the box asks again, every time, and
  // No keeps the focus there.
  for (const int tecla : {vk::kReturn, vk::kTab, vk::kTab}) {
    SCOPED_TRACE(tecla);
    h.messages.clear();
    h.answers.push_back(mb::kNo);
    hl::press(*f, tecla);
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, "** No Existe el Tercero ** Desea crearlo ?");
    EXPECT_EQ(h.messages[0].style, mb::kYesNo | mb::kQuestion);
    EXPECT_EQ(f->focused(), &f->control("TxtIDCliente"));
  }
  EXPECT_EQ(h.count("PARTYFORM"), 0);
  // Unknown, Yes: the third parties form in new mode. What it created is not
  // shown on its return: the id stays in the box, the focus goes back there,
  // and leaving the box checks it again.
  variablesAEnviar().assign("Nxxxx0001");
  hl::type(*f, "TxtIDCliente", "");  // typed anew: a new value is checked on leaving
  h.answers.push_back(mb::kYes);
  h.script("PARTYFORM", [&](Form& p) {
    root().execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (123456, 'NUEVO SAS')");
    p.close();
  });
  cliente(*f, 123456);
  EXPECT_EQ(h.count("PARTYFORM"), 1);
  EXPECT_TRUE(variablesAEnviar().str().find_first_not_of(' ') == std::string::npos);
  EXPECT_EQ(f->focused(), &f->control("TxtIDCliente"));
  EXPECT_EQ(f->text("TxtIDCliente").value().toInt64(), 123456);
  EXPECT_FALSE(clienteAceptado(*f));
  EXPECT_EQ(f->label("LblNomProvee").caption(), "");
  {
    const std::size_t dichos = h.messages.size();
    hl::press(*f, vk::kTab);
    EXPECT_EQ(h.messages.size(), dichos);
    EXPECT_TRUE(clienteAceptado(*f));
    EXPECT_EQ(f->label("LblNomProvee").caption(), "NUEVO SAS");
  }
  hl::type(*f, "Txtzon", "Z5");  // typed before: stays, and the box stays enabled
  // Disabled: its message, either answer back to the box.
  h.answers.push_back(mb::kYes);
  cliente(*f, 700);
  EXPECT_EQ(h.messages.back().text,
            "** El tercero ha sido inhabilitado y está prohibido su uso **");
  EXPECT_EQ(h.messages.back().style, mb::kYesNo | mb::kQuestion);
  EXPECT_FALSE(clienteAceptado(*f));
  // The id stays, and so does the customer shown before.
  EXPECT_EQ(f->text("TxtIDCliente").value().toInt64(), 700);
  EXPECT_EQ(f->label("LblNomProvee").caption(), "NUEVO SAS");

  // A customer with a quota, a policy and a promissory note. Leaving the box
  // checks the id again.
  // The refused id stayed in the box: leaving it asks again, and either
  // answer keeps the focus there.
  h.answers.push_back(mb::kNo);
  const std::size_t vistos = h.messages.size();
  hl::press(*f, vk::kTab);
  ASSERT_EQ(h.messages.size(), vistos + 1);
  EXPECT_EQ(h.messages.back().text,
            "** El tercero ha sido inhabilitado y está prohibido su uso **");
  EXPECT_EQ(f->focused(), &f->control("TxtIDCliente"));
  cliente(*f, 800100200);
  EXPECT_TRUE(clienteAceptado(*f));
  EXPECT_EQ(f->label("LblNomProvee").caption(), "Distribuidora del Valle");
  EXPECT_EQ(f->label("Lblemail").caption(), "compras@valle.co");
  EXPECT_EQ(f->text("txtSuc").text(), "01");  // the user's branch shown at opening stays
  EXPECT_EQ(f->text("Txtzon").text(), "Z5");
  EXPECT_TRUE(f->text("Txtzon").enabled());
  EXPECT_EQ(f->label("LblDias").caption(), "30");
  EXPECT_EQ(f->label("LblLpNum").caption(), "3");
  EXPECT_TRUE(f->st.cupo);
  EXPECT_EQ(f->st.disponible, Decimal(5000000));
  EXPECT_EQ(f->text("LblCupoDisp").value(), Decimal(5000000));
  EXPECT_TRUE(f->combo("CboPol").visible());
  ASSERT_EQ(f->combo("CboPol").listCount(), 2);
  EXPECT_EQ(f->combo("CboPol").list(1),
            std::string("Crédito 30") + std::string(10, ' ') + std::string(29, ' ') + "0050001250");
  EXPECT_EQ(f->combo("CboPol").listIndex(), -1);
  EXPECT_TRUE(f->label("LblCliPagare").visible());
  EXPECT_EQ(f->label("LblCliPagare").caption().substr(0, 6), "P-0457");

  // Without quota: fourteen nines, the routine not asked; the policy hidden.
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_consulta_saldocupo(a INT, b BIGINT) "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'no llamar'");
  const auto antes = h.messages.size();
  cliente(*f, 900300400);
  EXPECT_EQ(h.messages.size(), antes);
  EXPECT_FALSE(f->st.cupo);
  EXPECT_EQ(f->text("LblCupoDisp").value(), Decimal::fromString("99999999999999"));
  EXPECT_FALSE(f->combo("CboPol").visible());
  EXPECT_FALSE(f->label("LblCliPagare").visible());
  // A quota whose answer fails: the message, and nothing available.
  cliente(*f, 800100200);
  ASSERT_EQ(h.messages.size(), antes + 1);
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  EXPECT_TRUE(f->st.cupo);
  EXPECT_EQ(f->text("LblCupoDisp").value(), Decimal());
  // No row at all: nothing available either.
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_consulta_saldocupo(a INT, b BIGINT) "
      "SELECT 1 AS disponible, 0 AS out_vencidas FROM DUAL WHERE FALSE");
  cliente(*f, 900300400);
  cliente(*f, 800100200);
  EXPECT_EQ(f->text("LblCupoDisp").value(), Decimal());

  // A code refused after an accepted customer stays in the box; the customer
  // before it stays shown, no longer the accepted one.
  h.answers.push_back(mb::kNo);
  cliente(*f, 123454321);
  EXPECT_EQ(h.messages.back().text, "** No Existe el Tercero ** Desea crearlo ?");
  EXPECT_EQ(f->text("TxtIDCliente").value().toInt64(), 123454321);
  EXPECT_EQ(f->label("LblNomProvee").caption(), "Distribuidora del Valle");
  EXPECT_EQ(f->label("Lblemail").caption(), "compras@valle.co");
  EXPECT_FALSE(clienteAceptado(*f));

  // A step that fails tells it and the next one follows; a server warning
  // whose code is 1 and a missing table say nothing.
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_consulta_saldocupo(a INT, b BIGINT) "
      "SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'aviso'");
  root().execute("RENAME TABLE mae_polprec TO mae_polprec_fuera");
  auto g = abrir();
  const auto dichos = h.messages.size();
  cliente(*g, 800100200);
  root().execute("RENAME TABLE mae_polprec_fuera TO mae_polprec");
  EXPECT_EQ(h.messages.size(), dichos) << h.messages.back().text;
  EXPECT_TRUE(clienteAceptado(*g));
  EXPECT_TRUE(g->label("LblCliPagare").visible()) << "the promissory note after the policies";
  EXPECT_EQ(g->text("LblCupoDisp").value(), Decimal());
}

// A customer's price policy as the person chooses it beside the customer:
// its percentages are read back from the item's columns, counted in letters,
// so a payment form with accents ("Crédito 30") raises the list price by its
// own 5 % and 12.5 % a month as a plain one does.
// The save takes the zone from the work header: a customer whose zone fills
// the empty, now locked, zone box after the first line writes it there.
TEST_F(FrmFacturaTest, ACustomersZoneTakenAfterTheFirstLineReachesTheWorkHeader) {
  usuario(uniqueId("jefe"), "A");
  auto f = abrir();
  cliente(*f, 900300400);  // no zone
  ASSERT_EQ(f->text("Txtzon").text(), "");
  const long long id = cabeza(*f);
  ASSERT_EQ(numero("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_id = ? AND tmp_zon = ''", {id}), 1);
  cliente(*f, 800100200);
  EXPECT_EQ(f->text("Txtzon").text(), "Z9");
  EXPECT_FALSE(f->text("Txtzon").enabled());
  EXPECT_EQ(numero("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_id = ? AND tmp_zon = 'Z9'", {id}), 1);
}

// The policy controls follow the customer only once its branches are listed:
// a lost connection that ends the check there leaves them as they were.
TEST_F(FrmFacturaTest, ACheckEndedAtTheBranchesLeavesThePolicyControlsAsTheyWere) {
  usuario(uniqueId("jefe"), "A");
  auto f = abrir();
  ASSERT_FALSE(f->control("CboPol").visible());
  const auto hilo = f->conexion().threadId();
  root().execute("KILL CONNECTION " + std::to_string(hilo));
  while (numero("SELECT COUNT(*) FROM information_schema.processlist WHERE id = ?",
                {static_cast<long long>(hilo)}) > 0) {
  }
  cliente(*f, 800100200);  // buys under a price policy
  ASSERT_FALSE(h.messages.empty());
  const std::string& texto = h.messages.back().text;
  EXPECT_EQ(texto.rfind("Se generó error en el Método VALIDA-CLI-SUCURSALE-  Error No. ", 0), 0u)
      << texto;
  for (const char* n : {"LblPol", "CboPol", "LblDiasPol", "TxtDiasPol"})
    EXPECT_FALSE(f->control(n).visible()) << n;
}

TEST_F(FrmFacturaTest, TheChosenPolicyRaisesThePriceWhateverLettersItsPaymentFormHas) {
  usuario(uniqueId("jefe"), "A");
  root().execute("DELETE FROM mae_productos WHERE empresa = 1 AND art_codigo = 'POL-1'");
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex, art_pre_vta1, "
      "art_pre_vta3) VALUES (1, 'POL-1', 'SILLA', 0, 800, 1000)");
  root().execute(
      "INSERT INTO mae_polprec (pol_cod, pol_nombre, pol_fpago, pol_rec_ini, pol_rec_fin) VALUES "
      "('MAYOR', 'Mayoristas', 'Credito 30', 5, 12.5)");
  auto f = abrir();
  cliente(*f, 800100200);
  ASSERT_TRUE(f->combo("CboPol").visible());
  ASSERT_EQ(f->combo("CboPol").listCount(), 3);
  // 1,000.00 of list 3, 5 % now and 12.5 % for each 30 days: 1,174.99 over
  // 30 days (the day's charge cut to ten-thousandths), the list price at none.
  const struct {
    int politica;
    const char* dias;
    const char* precio;
  } casos[] = {{1, "30", "1174.99"}, {2, "30", "1174.99"}, {1, "0", "1050"}, {0, "30", "1000"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(f->combo("CboPol").list(c.politica) + " " + c.dias);
    hl::chooseIndex(*f, "CboPol", c.politica);
    enter(*f, "TxtDiasPol", c.dias);
    enter(*f, "TxtCod", "POL-1");
    EXPECT_EQ(f->text("TxtValUni").value().toString(2), Decimal::fromString(c.precio).toString(2));
  }
}

// "CLI CON ANTICIPOS": open documents of the customer on the first advance
// account, read from the user's own session; what invoices took whole, or a
// voided receipt, is no advance.
TEST_F(FrmFacturaTest, ACustomerWithOpenAdvancesIsMarked) {
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, "
      "puc_tipo_antc, puc_tipo_fpago) VALUES (1, ?, '28050500000000000000', "
      "'11220000000000000000', 'Anticipos de clientes', 'aux', 'Cre', 1, 1)",
      {anio()});
  const std::string y = std::to_string(anio_);
  for (const char* t : {"movctb_cab_", "movctb_det_", "movctb_doc_"})
    root().execute("DELETE FROM " + std::string(t) + y);
  // RC 77: 300 from 800100200, 100 of it taken; RC 78: 50 from 900300400,
  // taken whole; RC 79: 20 from 900300400, voided.
  root().execute("INSERT INTO movctb_cab_" + y +
                     " (id, empresa, mov_tipo, mov_num, mov_fec, mov_estado) VALUES "
                     "(1, 1, 'RC', '77', ?, 'Activo'), (2, 1, 'RC', '78', ?, 'Activo'), "
                     "(3, 1, 'FV', '5', ?, 'Activo'), (4, 1, 'RC', '79', ?, 'Anulado')",
                 {hoy(), hoy(), hoy(), hoy()});
  root().execute("INSERT INTO movctb_det_" + y +
                 " (lmov_id, mov_id, lmov_cta, lmov_ter, lmov_debito, lmov_credito) VALUES "
                 "(1, 1, '280505', 800100200, 0, 300), (2, 2, '280505', 900300400, 0, 50), "
                 "(3, 3, '280505', 800100200, 100, 0), (4, 3, '280505', 900300400, 50, 0), "
                 "(5, 4, '280505', 900300400, 0, 20)");
  root().execute("INSERT INTO movctb_doc_" + y +
                 " (mov_id, lmov_id, ldoc_tipdoc, ldoc_num) VALUES (1, 1, 'RC', '77'), "
                 "(2, 2, 'RC', '78'), (3, 3, 'RC', '77'), (3, 4, 'RC', '78'), (4, 5, 'RC', '79')");
  usuario(uniqueId("jefe"), "A");
  auto f = abrir();
  h.answers.push_back(mb::kNo);
  cliente(*f, 800100200);
  EXPECT_TRUE(f->label("LblCliAnt").visible());
  EXPECT_EQ(f->label("LblCliAnt").caption(), "CLI CON ANTICIPOS");
  cliente(*f, 900300400);
  EXPECT_FALSE(f->label("LblCliAnt").visible());
  EXPECT_TRUE(h.messages.empty() || h.messages.back().title != "Teskal - Valida Base de Datos");

  data::Recordset rs(root(), "CALL sp_consulta_terdoc(1, ?, '280505              ', 800100200)",
                     {anio()});
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs["saldo"].decimal(), Decimal(200));
  EXPECT_EQ(rs["ldoc_tipdoc"].str() + rs["ldoc_num"].str(), "RC77");
}

TEST_F(FrmFacturaTest, TheQuotaIsLessWhatTheCustomerOwesAndItsOverduePart) {
  const std::string y = std::to_string(anio_);
  for (const char* t : {"movctb_cab_", "movctb_det_", "movctb_doc_"})
    root().execute("DELETE FROM " + std::string(t) + y);
  root().execute(
      "INSERT INTO movctb_cab_" + y +
      " (id, empresa, mov_tipo, mov_num, mov_fec, mov_estado) VALUES "
      "(1, 1, 'FV', '1', '2025-03-18', 'Activo'), (2, 1, 'RC', '1', '2025-03-18', 'Activo'),"
      " (3, 1, 'FV', '2', '2025-03-18', 'Anulado'), (4, 2, 'FV', '1', '2025-03-18', 'Activo')");
  // Invoice 1 of 1,000,000 overdue, 400,000 paid; invoice 2 of 300,000 not due;
  // a voided one and another company's do not count.
  root().execute("INSERT INTO movctb_det_" + y +
                 " (lmov_id, mov_id, lmov_cta, lmov_ter, lmov_debito, lmov_credito) VALUES "
                 "(1, 1, '130505', 800100200, 1000000, 0), (2, 1, '130505', 800100200, 300000, 0),"
                 " (3, 2, '130505', 800100200, 0, 400000), (4, 3, '130505', 800100200, 9000, 0),"
                 " (5, 4, '130505', 800100200, 7000, 0)");
  root().execute("INSERT INTO movctb_doc_" + y +
                 " (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_vence) VALUES "
                 "(1, 1, 'FV', '1', '2025-03-13'), (1, 2, 'FV', '2', '2025-04-12'), "
                 "(2, 3, 'FV', '1', NULL), (3, 4, 'FV', '3', NULL), (4, 5, 'FV', '1', NULL)");
  // The quota is the customer's on the server's day: this session's, the test's day.
  root().execute("SET TIMESTAMP = UNIX_TIMESTAMP('2025-03-18 12:00:00')");
  data::Recordset rs(root(), "CALL sp_consulta_saldocupo(1, 800100200)");
  EXPECT_EQ(rs["disponible"].decimal(), Decimal(5000000 - 900000));
  EXPECT_EQ(rs["out_vencidas"].decimal(), Decimal(600000));
  root().execute("SET TIMESTAMP = DEFAULT");
}

TEST_F(FrmFacturaTest, TotalsAndTheDefaultPaymentFollowTheLinesAndTheCustomer) {
  usuario(uniqueId("jefe"), "A");
  auto f = abrir();
  auto& pago = f->grid("VSFPago");
  ASSERT_EQ(pago.rows(), 2);
  cliente(*f, 900300400);
  const long long id = cabeza(*f);
  ASSERT_GT(id, 0);
  // 1,000.00 less 10% at 19% VAT; 500.00 at 19%; 200.00 at 5% VAT and 8% INC.
  linea(id, "1000", "100", "900", "19");
  linea(id, "500", "0", "500", "19");
  linea(id, "200", "0", "200", "5", "8");
  f->TOTALIZAR_COMPROBANTE();
  const auto& t = f->grid("VSFlexTotal");
  std::vector<std::string> filas;
  for (int r = 1; r < t.rows(); ++r)
    filas.push_back(t.textMatrix(r, 0) + " " + t.textMatrix(r, 2) + " " +
                    t.value(r, 3).toString(2) + " " + t.value(r, 5).toString(2));
  EXPECT_EQ(filas,
            (std::vector<std::string>{"Subtotal  0.00 1700.00", "Descuento  0.00 -100.00",
                                      "IVA 01 200.00 10.00", "IVA 01 1400.00 266.00",
                                      "INC 02 200.00 16.00", "TOTAL DOCUMENTO  0.00 1892.00"}));
  EXPECT_EQ(f->text("TxtTOTAL").value(), Decimal(1892));
  // A cash customer: Contado, the first cash account, the cash type.
  EXPECT_EQ(pago.textMatrix(1, 0), "Contado");
  EXPECT_EQ(testing::codigoDePago(pago.textMatrix(1, 1)), "110505");
  EXPECT_EQ(pago.displayText(1, 1).rfind("Caja general ", 0), 0u);
  EXPECT_EQ(pago.textMatrix(1, 2), "(01) Efectivo");
  EXPECT_EQ(pago.value(1, 3), Decimal(1892));
  EXPECT_EQ(f->text("TxtTOTALREC").value(), Decimal(1892));

  // Replaced by a 30-day customer: the payments emptied, then a credit default.
  hl::focus(*f, "TxtConcepto");
  cliente(*f, 800100200);
  EXPECT_EQ(pago.rows(), 2);
  EXPECT_EQ(pago.textMatrix(1, 0), "Crédito");
  EXPECT_EQ(pago.value(1, 2), Decimal(30));
  EXPECT_EQ(testing::codigoDePago(pago.textMatrix(1, 1)), "130505");
  EXPECT_EQ(pago.value(1, 4).toInt64(),
            20250417);  // 30 days from the invoice's date
  EXPECT_EQ(pago.value(1, 3), Decimal(1892));
  // The header follows the customer validated later.
  EXPECT_EQ(numero("SELECT tmp_nit FROM tmp_cabeza WHERE tmp_id = ?", {id}), 800100200);

  // Back to a cash customer: a credit line stays credit, only its amount follows.
  root().execute("DELETE FROM tmp_detalle_inv WHERE tmp_cod = 'P1' AND tmp_valort = 500");
  cliente(*f, 900300400);
  EXPECT_EQ(pago.textMatrix(1, 0), "Crédito");
  // Two rows: none rewritten, the first takes the whole total.
  hl::focus(*f, "VSFPago");
  hl::press(*f, vk::kInsert);
  EXPECT_EQ(pago.rows(), 3);
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 2, 0, "Contado"));
  EXPECT_EQ(pago.value(2, 3), Decimal());  // nothing left unpaid
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 2, 3, "100"));
  f->TOTALIZAR_COMPROBANTE();
  EXPECT_EQ(f->text("TxtTOTAL").value(), Decimal(1297));
  EXPECT_EQ(pago.value(1, 3), Decimal(1297));
  EXPECT_EQ(f->text("TxtTOTALREC").value(), Decimal(1397));
  hl::clickCell(*f, "VSFPago", 2, 0);
  hl::press(*f, vk::kDelete);
  EXPECT_EQ(pago.rows(), 2);
  EXPECT_EQ(f->text("TxtTOTALREC").value(), Decimal(1297));

  // The single row is a default one while its kind is blank or cash, and its
  // type blank, cash or receivable, whatever its amount; any other (a credit
  // row, with or without an amount) keeps all but its amount.
  struct Caso {
    const char* forma;
    const char* valor;
    const char* tipo;
    const char* forma_despues;
    const char* tipo_despues;
  };
  for (const Caso& c :
       {Caso{"Crédito", "", "", "Crédito", ""}, Caso{"Anticipo", "", "", "Anticipo", ""},
        Caso{"Crédito", "50", "", "Crédito", ""}, Caso{"Crédito", "", "30", "Crédito", "30"},
        Caso{"Contado", "50", "CxC", "Contado", "(01) Efectivo"},
        Caso{"Contado", "50", "(04) Tarjeta", "Contado", "(04) Tarjeta"},
        Caso{"", "50", "", "Contado", "(01) Efectivo"},
        Caso{"", "", "", "Contado", "(01) Efectivo"}}) {
    SCOPED_TRACE(std::string(c.forma) + "/" + c.valor + "/" + c.tipo);
    // The row as a loaded document or the form's own filling may leave it
    // (blanks and types no one types), which the default reads.
    hl::setup::cell(pago, 1, 0, c.forma);
    hl::setup::cell(pago, 1, 1, "");
    hl::setup::cell(pago, 1, 2, c.tipo);
    hl::setup::cell(pago, 1, 3, c.valor);
    f->TOTALIZAR_COMPROBANTE();
    EXPECT_EQ(pago.textMatrix(1, 0), c.forma_despues);
    EXPECT_EQ(pago.textMatrix(1, 2), c.tipo_despues);
    EXPECT_EQ(testing::codigoDePago(pago.textMatrix(1, 1)).empty(),
              std::string(c.tipo_despues) != "(01) Efectivo");
    EXPECT_EQ(pago.value(1, 3), Decimal(1297));
  }

  // Insert in the product box adds one empty payment row, the cursor in its
  // first cell; no amount is put in it.
  hl::focus(*f, "TxtCod");
  hl::press(*f, vk::kInsert);
  ASSERT_EQ(pago.rows(), 3);
  EXPECT_EQ(f->focused(), &f->control("VSFPago"));
  EXPECT_EQ(pago.row(), 2);
  EXPECT_EQ(pago.col(), 0);
  EXPECT_EQ(pago.textMatrix(2, 3), "");
}

// The credit default's due date is worked from the header's boxes as they
// stand, a day typed and not yet left included: for a day no date has it is
// what CALCVEN gives (no date), and no message is shown.
TEST_F(FrmFacturaTest, TheCreditDefaultsDueDateComesFromTheDateBoxesAsTheyStand) {
  usuario(uniqueId("jefe"), "A");
  auto f = abrir(hoy().substr(0, 6) + "00");
  hl::focus(*f, "TXTDIA");
  hl::type(*f, "TXTDIA", "05");
  cliente(*f, 800100200);
  const long long id = cabeza(*f);
  ASSERT_GT(id, 0);
  linea(id, "500", "0", "500", "19");
  f->TOTALIZAR_COMPROBANTE();
  auto& pago = f->grid("VSFPago");
  ASSERT_EQ(pago.textMatrix(1, 0), "Crédito");
  EXPECT_NE(pago.value(1, 4).toInt64(), 0);
  const std::size_t antes = h.messages.size();
  hl::focus(*f, "TXTDIA");
  hl::type(*f, "TXTDIA", "32");
  // A row still blank, as the opening leaves it, is the default again.
  hl::setup::cell(pago, 1, 0, "");
  hl::setup::cell(pago, 1, 2, "");
  hl::setup::cell(pago, 1, 3, "");
  f->TOTALIZAR_COMPROBANTE();
  ASSERT_EQ(pago.textMatrix(1, 0), "Crédito");
  EXPECT_EQ(pago.value(1, 4).toInt64(), 0);
  EXPECT_EQ(h.messages.size(), antes);
}

TEST_F(FrmFacturaTest, TaxesOncePerRateOnTheirBasesHalfUpToTheCent) {
  root().execute("INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo) VALUES (1, 'ven')");
  const long long id = numero("SELECT MAX(tmp_id) FROM tmp_cabeza");
  root().execute("INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo) VALUES (1, 'ven')");
  const long long otra = numero("SELECT MAX(tmp_id) FROM tmp_cabeza");
  // Two bases of 0.30 at 5%: 0.03 once on 0.60, not 0.02 twice; a returned
  // line counts negative; another capture's line is not this one's.
  linea(id, "0.30", "0", "0.30", "5");
  linea(id, "0.30", "0", "0.30", "5");
  linea(id, "-100", "10", "90", "19");
  linea(id, "50", "0", "50", "0", "8");
  linea(otra, "999", "0", "999", "19");
  data::Recordset rs(root(), "CALL sp_totales_tmpven(1, ?, ?, 'V', 'F', 0, 0, 0)", {anio(), id});
  std::vector<std::string> filas;
  for (; !rs.eof(); rs.moveNext())
    filas.push_back(rs["tmp_tipotot"].str() + " " + rs["tmp_porimp"].decimal().toString(2) + " " +
                    rs["tmp_baseimp"].decimal().toString(2) + " " +
                    rs["tmp_valor"].decimal().toString(2) + " " + rs["tmp_oculto"].str());
  EXPECT_EQ(filas,
            (std::vector<std::string>{"Subtotal 0.00 0.00 -49.40 0", "Descuento 0.00 0.00 10.00 0",
                                      "IVA 5.00 0.60 0.03 0", "IVA 19.00 -90.00 -17.10 0",
                                      "INC 8.00 50.00 4.00 0"}));
}

TEST_F(FrmFacturaTest, PaymentRowsAreCheckedAndCompletedByTheirForm) {
  usuario(uniqueId("jefe"), "A");
  auto f = abrir();
  cliente(*f, 800100200);
  auto& pago = f->grid("VSFPago");
  ASSERT_EQ(pago.rows(), 2);
  EXPECT_FALSE(hl::editCell(*f, "VSFPago", 1, 1, testing::cuentaDePago(*f, "  ")));
  EXPECT_EQ(h.messages.back().text, "Debe seleccionar una Cuenta");
  EXPECT_TRUE(hl::editCell(*f, "VSFPago", 1, 0, "Crédito"));
  EXPECT_EQ(testing::codigoDePago(pago.textMatrix(1, 1)), "130505");
  EXPECT_EQ(pago.value(1, 2), Decimal(0));
  EXPECT_EQ(pago.value(1, 4).toInt64(), std::stoll(hoy()));
  EXPECT_TRUE(hl::editCell(*f, "VSFPago", 1, 2, "15"));
  EXPECT_EQ(pago.value(1, 4).toInt64(), 20250402);
  // Picked from the list: the cash row comes with its type.
  EXPECT_TRUE(hl::editCell(*f, "VSFPago", 1, 0, "Contado"));
  EXPECT_EQ(testing::codigoDePago(pago.textMatrix(1, 1)), "110505");
  EXPECT_EQ(pago.textMatrix(1, 2), "(01) Efectivo");
  EXPECT_TRUE(hl::editCell(*f, "VSFPago", 1, 3, "250.759"));
  EXPECT_EQ(f->text("TxtTOTALREC").value(), Decimal::fromString("250.75"));
  // No advance account: advances are not offered.
  EXPECT_EQ(pago.colComboList(0), "Contado|Crédito");
}

TEST_F(FrmFacturaTest, TheInvoiceDiscountSkipsLockedLinesAndAZeroPercent) {
  usuario(uniqueId("jefe"), "A");
  h.standIn("SALESDESK", "FRMFACTURA", [] { return std::make_unique<FRMFACTURA>(); });
  h.standIn("SALESDESK", "FrmDescuentoFac");
  auto f = abrir();
  auto& tabmov = f->grid("TABMOV");
  // Two lines as the grid shows them, their discount locked.
  hl::setup::rows(tabmov, 3);
  for (int r : {1, 2}) {
    hl::setup::cell(tabmov, r, 13, "  5.0000000000");
    hl::setup::cell(tabmov, r, 23, Decimal(1));
  }
  common::detail::setImplied(lkDescuentoFactura().porcentaje, Decimal(10), 2);
  h.popupChoices.push_back("MnuDesFac");
  hl::mouseUp(*f, "TxtTOTAL", mouse::kRight);
  EXPECT_EQ(h.popups, (std::vector<std::string>{"MenuPop"}));
  EXPECT_EQ(h.count("FrmDescuentoFac"), 1);
  for (int r : {1, 2}) EXPECT_EQ(tabmov.textMatrix(r, 13), "  5.0000000000");
  hl::setup::cell(tabmov, 1, 23, Decimal(0));  // the first line unlocked
  lkDescuentoFactura().porcentaje = 0;
  f->APLICAR_DESCUENTO_FACTURA();
  EXPECT_EQ(tabmov.textMatrix(1, 13), "  5.0000000000");
  EXPECT_FALSE(f->st.distribuyendo);
  EXPECT_FALSE(f->st.autorizado);
  EXPECT_FALSE(f->button("CMDMOD").enabled());
}

// A line clicked shows its product and takes that product's projects flag
// for "Ver/Modificar Proyectos"; a product not found leaves the flag.
TEST_F(FrmFacturaTest, AClickedLineTakesItsProductsProjectsFlag) {
  usuario(uniqueId("jefe"), "A");
  root().execute(
      "DELETE FROM mae_productos WHERE empresa = 1 AND art_codigo IN ('PRY-1', 'PRY-0')");
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_proyectos) VALUES "
      "(1, 'PRY-1', 'OBRA', 1), (1, 'PRY-0', 'SILLA', 0)");
  auto f = abrir();
  auto& tabmov = f->grid("TABMOV");
  hl::setup::rows(tabmov, 4);
  hl::setup::cell(tabmov, 1, 1, "PRY-1");
  hl::setup::cell(tabmov, 2, 1, "PRY-0");
  hl::setup::cell(tabmov, 3, 1, "NO-HAY");
  const struct {
    int fila;
    const char *nombre, *flag;
  } casos[] = {{1, "OBRA", "1"}, {3, "** No Existe Producto **", "1"}, {2, "SILLA", "0"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.fila);
    hl::clickCell(*f, "TABMOV", c.fila, 1);
    EXPECT_EQ(f->label("LblRow").caption(), std::to_string(c.fila));
    EXPECT_EQ(f->label("LblNomArt").caption(), c.nombre);
    EXPECT_EQ(f->text("Txtsiproy").text(), c.flag);
  }
}

// The prior-document line file's name goes to both records as the temporary
// name is given, even when the file could not be made empty there.
TEST_F(FrmFacturaTest, TheLineFilesNameIsHandedOnEvenWhenItCannotBeMade) {
  char carpeta[] = "/tmp/tkfac-XXXXXX";
  ASSERT_NE(mkdtemp(carpeta), nullptr);
  setenv("TESKAL_TEMP_ROOT", carpeta, 1);
  // The shared temp folders, as choosing a company makes them.
  teskal::testing::carpetasCompartidas();
  records::Text<256> tomado;
  TRAETEMP(records::Text<1>("T"), tomado);
  // The name the opening takes next: the counter's following record.
  std::string siguiente = tomado.trimmed();
  const std::size_t punto = siguiente.rfind(".TMP");
  ASSERT_NE(punto, std::string::npos) << siguiente;
  const std::string cifras = std::to_string(std::stol(siguiente.substr(punto - 7, 7)) + 1);
  siguiente.replace(punto - 7, 7, std::string(7 - cifras.size(), '0') + cifras);
  // A folder under that name: the file cannot be made there.
  std::filesystem::create_directories(siguiente);
  auto f = abrir();
  EXPECT_EQ(records::Text<256>(lkLegaliza().datos.sub(85, 256)).trimmed(), siguiente);
  EXPECT_EQ(records::Text<256>(lkLegalizaGrurem().datos.sub(36432, 256)).trimmed(), siguiente);
  f->close();
  unsetenv("TESKAL_TEMP_ROOT");
  std::error_code ec;
  std::filesystem::remove_all(carpeta, ec);
}

TEST_F(FrmFacturaTest, DialogsNotInTheLibraryTellTheUserAndChangeNothing) {
  usuario(uniqueId("jefe"), "A");
  // A shared temporary folder short enough for the prior-document line file.
  char carpeta[] = "/tmp/tkfac-XXXXXX";
  ASSERT_NE(mkdtemp(carpeta), nullptr);
  setenv("TESKAL_TEMP_ROOT", carpeta, 1);
  // The shared temp folders, as choosing a company makes them.
  teskal::testing::carpetasCompartidas();
  auto f = abrir();
  // The prior-document dialogs are the library's own; closed without a
  // choice they change nothing.
  for (const auto& [boton, dialogo] :
       {std::pair{"CMDLEGALIZA", "FRMLEGALIZAVSTD"}, std::pair{"CMDSUMAREM", "FRMFACSUMAREM"}}) {
    SCOPED_TRACE(boton);
    h.script(dialogo, [](Form&) {});
    const int antes = h.count(dialogo);
    hl::click(*f, boton);
    EXPECT_EQ(h.count(dialogo), antes + 1);
    EXPECT_EQ(f->grid("TABMOV").rows(), 1);
    EXPECT_TRUE(f->isOpen());
  }
  // The project dialog gets the line last shown: capture, line, value, product.
  auto& tabmov = f->grid("TABMOV");
  // The lines as the grid shows them, of capture 123.
  hl::setup::rows(tabmov, 3);
  hl::setup::cell(tabmov, 1, 1, "PAP-001");
  hl::setup::cell(tabmov, 1, 12, Decimal::fromString("1250.50"));
  hl::setup::cell(tabmov, 1, 16, Decimal(45));
  hl::setup::cell(tabmov, 2, 1, "PAP-002");
  hl::setup::cell(tabmov, 2, 12, Decimal::fromString("80"));
  hl::setup::cell(tabmov, 2, 16, Decimal(46));
  hl::setup::text(f->text("TxtTmpId"), "123");
  hl::clickCell(*f, "TABMOV", 1, 1);
  // Only when the product last looked up takes projects per line; the line
  // is the one the capture fields last showed ("Copiar Dato Anterior" shows
  // the grid's last), whichever row the grid has current.
  h.standIn("SALESDESK", "FRMSmandato1");
  lkMandato().clear();
  const std::string vacio = lkMandato().str();
  const struct {
    const char* caso;
    const char* flag;
    bool copiar;
    int llamadas;
    std::string esperado;
  } casos[] = {
      {"no projects", "0", false, 0, vacio},
      {"the clicked line", "1", false, 1,
       std::string("00000000123") + "00000000045" + "000000000000125050" + "PAP-001" +
           std::string(13, ' ')},
      {"the line copied into the fields", "1", true, 2,
       std::string("00000000123") + "00000000046" + "000000000000008000" + "PAP-002" +
           std::string(13, ' ')},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    if (c.copiar) hl::menu(*f, "MnuCV");
    EXPECT_EQ(tabmov.row(), 1);
    hl::setup::text(f->text("Txtsiproy"), c.flag);  // the product's projects flag, as read
    h.popupChoices.push_back("mnuModProy");
    hl::mouseUp(*f, "TABMOV", mouse::kRight);
    EXPECT_EQ(h.popups.back(), "mnuPopMod");
    EXPECT_EQ(h.count("FRMSmandato1"), c.llamadas);
    EXPECT_EQ(lkMandato().str(), c.esperado);
  }
  f->close();
  std::error_code ec;
  std::filesystem::remove_all(carpeta, ec);
}

// Closing discards the capture as it stands, by the menu or by the frame,
// without asking.
TEST_F(FrmFacturaTest, ClosingWithLinesDropsTheWholeCapture) {
  usuario(uniqueId("jefe"), "A");
  for (bool menu : {true, false}) {
    SCOPED_TRACE(menu ? "MNU-SALIR" : "close box");
    auto f = abrir();
    cliente(*f, 900300400);
    const long long id = cabeza(*f);
    linea(id, "100", "0", "100", "19");
    root().execute(
        "INSERT INTO tmp_detalle_ser (tmp_id, tmp_id_det, tmp_serie) "
        "SELECT tmp_id, tmp_id_det, 'S-1' FROM tmp_detalle_inv WHERE tmp_id = ?",
        {id});
    hl::setup::rows(f->grid("TABMOV"), 2);  // the line as the grid shows it
    const auto antes = h.messages.size();
    if (menu)
      hl::menu(*f, "MNU-SALIR");
    else
      hl::closeBox(*f);
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(h.messages.size(), antes);
    for (const char* t : {"tmp_cabeza", "tmp_detalle_inv", "tmp_detalle_ser"})
      EXPECT_EQ(numero(std::string("SELECT COUNT(*) FROM ") + t + " WHERE tmp_id = ?", {id}), 0)
          << t;
  }
}

// The keep-alive passes short code 1 and a missing table over; any other
// failure the server reports is told and ends the capture, its work header
// removed as on closing.
TEST_F(FrmFacturaTest, AKeepAliveFailureTheServerReportsClosesTheCapture) {
  usuario(uniqueId("jefe"), "A");
  auto f = abrir();
  hl::tick(*f, "KeepAlive");
  EXPECT_TRUE(h.messages.empty());
  teskal::testing::KeepAliveQueFalla keepAlive{root()};
  const auto falla = [&](const std::string& cuerpo) {
    keepAlive.fallar(cuerpo);
    hl::tick(*f, "KeepAlive");
  };
  const long long id = cabeza(*f);
  falla("SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'pasa'");
  falla("SELECT * FROM tabla_que_no_existe");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  ASSERT_TRUE(f->isOpen());
  falla("SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'servidor no disponible'");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "Se generó error en el Método KeepAlive           -  Error Id. servidor no "
            "disponible");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(numero("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_id = ?", {id}), 0);
}

// A connection the server drops under a tick is the component's failure:
// told with its description, and the capture ends.
TEST_F(FrmFacturaTest, ALostConnectionIsToldAndEndsTheCapture) {
  usuario(uniqueId("jefe"), "A");
  const auto antes = teskal::testing::conexionesAbiertas(root());
  auto f = abrir();
  hl::tick(*f, "KeepAlive");
  h.messages.clear();
  teskal::testing::terminarConexionesNuevas(root(), antes);
  hl::tick(*f, "KeepAlive");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "Se generó error en el Método KeepAlive           -  Error Id. Se perdió la conexión "
            "con el servidor de base de datos");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_FALSE(f->isOpen());
}

// A seller not found is told once for the code typed: the user can move on
// to the next box and can always close the invoice.
TEST_F(FrmFacturaTest, AnUnknownSellerIsToldOnceAndNeverKeepsTheUserIn) {
  usuario(uniqueId("jefe"), "A");
  auto f = abrir();
  hl::focus(*f, "txtVen");
  hl::type(*f, "txtVen", "424242");
  const auto antes = h.messages.size();
  EXPECT_FALSE(input::focus(f->control("TxtConcepto")));
  ASSERT_EQ(h.messages.size(), antes + 1);
  EXPECT_EQ(h.messages.back().text, "** No Existe el Tercero **");
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Campo Registro");
  EXPECT_EQ(f->focused(), &f->control("txtVen"));
  // Leaving again with the same code: no second message.
  EXPECT_TRUE(input::focus(f->control("TxtConcepto")));
  EXPECT_EQ(h.messages.size(), antes + 1);
  // Another unknown code is checked again; the close box still closes.
  hl::type(*f, "txtVen", "434343");
  hl::press(*f, vk::kTab);
  EXPECT_EQ(h.messages.size(), antes + 2);
  EXPECT_EQ(f->focused(), &f->control("txtVen"));
  // The box has no mask: a text that is no number is taken as typed and
  // looked up as seller 0.
  hl::type(*f, "txtVen", "80A");
  EXPECT_EQ(f->text("txtVen").text(), "80A");
  hl::press(*f, vk::kTab);
  EXPECT_EQ(h.messages.size(), antes + 3);
  EXPECT_EQ(h.messages.back().text, "** No Existe el Tercero **");
  hl::closeBox(*f);
  EXPECT_FALSE(f->isOpen());
}

TEST_F(FrmFacturaTest, HeaderChecksAndSearch) {
  usuario(uniqueId("jefe"), "A");
  linkageDefaultInv().otro = "Z1";
  auto f = abrir(hoy().substr(0, 6) + "00");  // a month's list: the day is typed
  // A bad value is refused on leaving the box, which keeps the focus; a good
  // one lets it go.
  struct Caso {
    const char* caja;
    const char* malo;
    const char* mensaje;
    std::string bueno;
  } casos[] = {
      {"TXTDIA", "00", "Día fuera del rango permitido", hoy().substr(6)},
      {"TXTDIA", "32", "Día fuera del rango permitido", hoy().substr(6)},
      {"txtSuc", "99", "** No Existe la Sucursal **", "01"},
      {"Txtzon", "ZZ", "** No Existe la Zona **", "Z5"},
      {"TxtProy", "PX", "** No Existe el Proyecto **", "P1"},
  };
  root().execute("DELETE FROM mae_proyectos");
  root().execute("INSERT INTO mae_proyectos (empresa, cod, nombre) VALUES (1, 'P1', 'Obra uno')");
  const long long id = cabeza(*f);   // as the first stored line makes it
  hl::chooseIndex(*f, "CboCom", 1);  // FE takes a project
  // The user's zone offered to the blank box.
  hl::focus(*f, "Txtzon");
  EXPECT_EQ(f->text("Txtzon").text(), "Z1");
  EXPECT_EQ(f->st.campo, "ZON");
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.caja) + " " + c.malo);
    const auto antes = h.messages.size();
    hl::focus(*f, c.caja);
    hl::type(*f, c.caja, c.malo);
    EXPECT_FALSE(input::focus(f->control("TxtConcepto")));
    ASSERT_GT(h.messages.size(), antes);
    EXPECT_EQ(h.messages[antes].text, c.mensaje);
    EXPECT_EQ(f->focused(), &f->control(c.caja));
    // A refused day is the document's date all the same.
    if (std::string(c.caja) == "TXTDIA") {
      EXPECT_EQ(f->st.fechaTrabajo.substr(6), c.malo);
    }
    hl::type(*f, c.caja, c.bueno);
    const auto despues = h.messages.size();
    EXPECT_TRUE(input::focus(f->control("TxtConcepto")));
    EXPECT_EQ(h.messages.size(), despues);
  }
  EXPECT_EQ(f->label("LblNomSuc").caption(), "Principal");
  EXPECT_EQ(f->st.centro, "C01");
  EXPECT_EQ(f->label("LblNomZon").caption(), "Sur");
  EXPECT_EQ(f->label("LblNomProy").caption(), "Obra uno");
  // Leaving the concept writes nothing (the save takes it from its box); the
  // next field validated takes it into the header with the others.
  hl::type(*f, "TxtConcepto", "Pedido de obra");
  hl::focus(*f, "TxtCod");
  {
    data::Recordset conc(root(), "SELECT tmp_conc FROM tmp_cabeza WHERE tmp_id = ?", {id});
    ASSERT_FALSE(conc.eof());
    EXPECT_NE(conc["tmp_conc"].str(), "Pedido de obra");
  }
  hl::focus(*f, "Txtzon");
  hl::focus(*f, "TxtCod");
  // The header row follows every field validated after it was made.
  data::Recordset cab(root(),
                      "SELECT tmp_comp, tmp_fecha, tmp_suc, tmp_cen, tmp_zon, tmp_proy, tmp_conc, "
                      "tmp_modulo FROM tmp_cabeza WHERE tmp_id = ?",
                      {id});
  ASSERT_FALSE(cab.eof());
  std::string fila;
  for (const char* c : {"tmp_comp", "tmp_fecha", "tmp_suc", "tmp_cen", "tmp_zon", "tmp_proy",
                        "tmp_conc", "tmp_modulo"})
    fila += cab[c].str() + "|";
  EXPECT_EQ(fila, "FE|" + hoy().substr(0, 4) + "-" + hoy().substr(4, 2) + "-" + hoy().substr(6) +
                      "|01|C01|Z5|P1|Pedido de obra|ven|");

  // F7 in the customer box searches third parties and takes the pick.
  h.standIn("SEEKFORM", "SEEKFORM", [] {
    auto form = std::make_unique<Form>("SEEKFORM");
    form->on(Event::Opened, [] {
      seekformSalida().tipo = "TER";
      seekformSalida().nit = 900300400;
      seekformSalida().nombre = "Ferretería Central";
    });
    return form;
  });
  hl::focus(*f, "TxtIDCliente");
  hl::menu(*f, "MnuBuscar");
  EXPECT_EQ(seekformEntrada().tipo.trimmed(), "TER");
  EXPECT_EQ(f->text("TxtIDCliente").value(), Decimal(900300400));
  hl::focus(*f, "TXTANO");  // leaves the search code as it was
  EXPECT_EQ(f->st.campo, "TER");
}

TEST_F(FrmFacturaTest, TheMastersSearchSendsTheFieldsModeAndTakesItsAnswer) {
  usuario(uniqueId("jefe"), "A");
  auto f = abrir();
  std::string modo, texto, filtro;
  std::function<void()> respuesta = [] {};
  h.standIn("SEEKFORM", "SEEKFORM", [&] {
    auto form = std::make_unique<Form>("SEEKFORM");
    form->on(Event::Opened, [&] {
      modo = seekformEntrada().tipo.trimmed();
      texto = lkTextoCadena().texto.trimmed();
      filtro = seekformEntradaOd().producto.trimmed();
      respuesta();
    });
    return form;
  });

  // The branch: its mode, the box's text as the start, the pick shown.
  hl::focus(*f, "txtSuc");
  hl::type(*f, "txtSuc", "No");
  respuesta = [] {
    seekformSalida().tipo = "SUC";
    seekformSalida().codigo = "02";
    seekformSalida().nombre = "Norte";
  };
  hl::menu(*f, "MnuBuscar");
  EXPECT_EQ(modo, "SUC");
  EXPECT_EQ(texto, "No");
  EXPECT_EQ(f->text("txtSuc").text(), "02");
  EXPECT_EQ(f->label("LblNomSuc").caption(), "Norte");
  // Confirming the product box takes its text back as the search's start.
  hl::focus(*f, "TxtCod");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(lkTextoCadena().texto.trimmed(), "");

  // The warehouse: among the line's product's, by number, its code kept.
  root().execute("DELETE FROM mae_productos WHERE empresa = 1 AND art_codigo = 'PAP-001'");
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex) VALUES "
      "(1, 'PAP-001', 'PAPEL', 1)");
  hl::focus(*f, "TxtCod");
  hl::type(*f, "TxtCod", "PAP-001");
  hl::focus(*f, "TxtBod");
  respuesta = [] {
    seekformSalida().tipo = "BDS";
    seekformSalida().bodega = 3u;
    seekformSalida().nombre = "Bodega norte";
  };
  hl::menu(*f, "MnuBuscar");
  EXPECT_EQ(modo, "BDS");
  EXPECT_EQ(filtro, "PAP-001");
  EXPECT_EQ(f->text("TxtBod").text(), "3");
  EXPECT_EQ(f->label("LblNomBod").caption(), "Bodega norte");
  EXPECT_EQ(f->st.campo, "BOD");

  // The seller's starts from its box too; the date box has no search.
  hl::focus(*f, "txtVen");
  hl::type(*f, "txtVen", "123");
  respuesta = [] {};
  hl::menu(*f, "MnuBuscar");
  EXPECT_EQ(modo, "VEN");
  EXPECT_EQ(texto, "123");
  const int llamadas = h.count("SEEKFORM");
  f->st.campo = "FEC";
  hl::menu(*f, "MnuBuscar");
  EXPECT_EQ(h.count("SEEKFORM"), llamadas);
}

// F7 reads the program's one answer record as the search leaves it: a search
// closed without a pick gives the box and its name the last pick of any
// search (here one made elsewhere), and the record's blank before any.
TEST_F(FrmFacturaTest, ASearchClosedWithoutAPickGivesTheBoxWhatTheAnswerRecordHolds) {
  usuario(uniqueId("jefe"), "A");
  root().execute("DELETE FROM mae_proyectos");
  root().execute("INSERT INTO mae_proyectos (empresa, cod, nombre) VALUES (1, 'P1', 'Obra uno')");
  auto f = abrir();
  hl::chooseIndex(*f, "CboCom", 1);  // FE takes a project
  std::string modo;
  h.standIn("SEEKFORM", "SEEKFORM", [&] {
    auto form = std::make_unique<Form>("SEEKFORM");
    form->on(Event::Opened, [&] { modo = seekformEntrada().tipo.trimmed(); });
    return form;
  });
  struct Caso {
    const char *caja, *etiqueta, *tipo, *guardado, *vacio;
    const char* valido;  // typed for the box to be left, where blank is refused
  } casos[] = {
      {"TxtIDCliente", "LblNomProvee", "TER", "900300400", "0", "900300400"},
      {"TxtCod", "LblNomArt", "ART", "X1", "", nullptr},
      {"TxtBod", "LblNomBod", "BDS", "3", "0", nullptr},
      {"txtSuc", "LblNomSuc", "SUC", "X1", "", "01"},
      {"txtVen", "LblNomVen", "VEN", "900300400", "0", "900300400"},
      {"TxtProy", "LblNomProy", "PROY", "X1", "", "P1"},
      {"Txtzon", "LblNomZon", "ZON", "X1", "", "Z1"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caja);
    hl::focus(*f, c.caja);
    auto& s = seekformSalida();
    s.clear();
    s.tipo = "CTA";  // the pick of another kind of search
    s.nit = 900300400;
    s.bodega = 3u;
    s.codigo = "X1";
    s.nombre = "Elegido antes";
    hl::menu(*f, "MnuBuscar");
    ASSERT_EQ(modo, c.tipo);
    EXPECT_EQ(f->text(c.caja).text(), c.guardado);
    EXPECT_EQ(f->label(c.etiqueta).caption(), "Elegido antes");
    EXPECT_EQ(f->st.campo, c.tipo == std::string("BDS") ? "BOD" : c.tipo);
    s.clear();
    hl::menu(*f, "MnuBuscar");
    EXPECT_EQ(f->text(c.caja).text(), c.vacio);
    EXPECT_EQ(f->label(c.etiqueta).caption(), "");
    if (c.valido) hl::type(*f, c.caja, c.valido);
  }
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
}

// F7 takes the year of TXTANO into the document date as well as into the
// search; a 29 February the new year lacks becomes the 28th, and the day
// box keeps what it shows.
TEST_F(FrmFacturaTest, TheSearchGivesTheDocumentDateTheYearTyped) {
  usuario(uniqueId("jefe"), "A");
  h.standIn("", "SEEKFORM");
  struct Caso {
    const char *abierta, *ano, *fecha;
  } casos[] = {
      {"20250318", "2026", "20260318"},
      {"20240229", "2025", "20250228"},
      {"20240229", "2028", "20280229"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.abierta + std::string(" ") + c.ano);
    auto f = abrir(c.abierta);
    hl::chooseIndex(*f, "CboCom", 1);
    hl::type(*f, "TXTANO", c.ano);
    hl::focus(*f, "TxtIDCliente");
    hl::menu(*f, "MnuBuscar");
    EXPECT_EQ(seekformEntrada().ano.str(), c.ano);
    EXPECT_EQ(f->st.fechaTrabajo, c.fecha);
    EXPECT_EQ(f->text("TXTDIA").text(), std::string(c.abierta).substr(6));
    f->close();
  }
}

}  // namespace
}  // namespace teskal::sales
