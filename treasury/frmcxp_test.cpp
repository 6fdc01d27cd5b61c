// The payables form on the real database: the header's lists and checks,
// lines typed as a user does with the totals strip, the save's edge cases
// read back from the voucher's rows (the liability line last, its document
// and due date), its refusals and failures, and the loader's refusals.
#include "treasury/frmcxp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "lookups/contract/seekform_llamada.h"
#include "platform/data/connection_text.h"
#include "platform/data/fixed_server_day.h"
#include "platform/forms/controls.h"
#include "platform/forms/input.h"
#include "tests/support/dia_con_el_periodo.h"
#include "treasury/frmrdc_textos.h"
#include "treasury/tesoreria_fixture.h"
#include "treasury/treasury_records.h"

namespace teskal::treasury {
namespace {

namespace hl = forms::headless;
using namespace forms;

class CxpTest : public TesoreriaTest {
 protected:
  void SetUp() override {
    TesoreriaTest::SetUp();
    const long long a = anio_;
    // CP is typed; CN numbers itself from 41.
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_cxp, com_controla, "
        "com_prox) VALUES (1, 'CN', 'Causación numerada', 1, 1, 41)");
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_desc, puc_ma, puc_ter, "
        "puc_doc, puc_tipo_cxp, puc_tipo_impuesto, puc_tipoimp, puc_bp, puc_por) VALUES "
        "(1, ?, RPAD('220505', 20, '0'), 'Proveedores nacionales', '1122', 'aux', 1, 1, 1, 0, '', "
        "0, 0),"
        "(1, ?, RPAD('233595', 20, '0'), 'Otros costos por pagar', '1122', 'aux', 1, 0, 1, 0, '', "
        "0, 0),"
        "(1, ?, RPAD('2205', 20, '0'), 'Nacionales', '112', 'may', 0, 0, 1, 0, '', 0, 0),"
        "(1, ?, RPAD('220510', 20, '0'), 'Proveedores del año pasado', '1122', 'aux', 1, 0, 1, 0, "
        "'', 0, 0),"
        "(1, ?, RPAD('519595', 20, '0'), 'Gastos diversos', '1122', 'aux', 0, 0, 0, 0, '', 0, 0),"
        "(1, ?, RPAD('236525', 20, '0'), 'Retención servicios', '1122', 'aux', 0, 0, 0, 1, '06', "
        "1, 4),"
        "(1, ?, RPAD('236705', 20, '0'), 'IVA retenido', '1122', 'aux', 0, 0, 0, 1, '05', 1, 15)",
        {a, a, a, a - 1, a, a, a});
  }

  std::shared_ptr<Form> abrir(const char* modo = "N", long long id = 0, int dia = 10) {
    linkageFrmmovtes().modo = modo;
    linkageFrmmovtes().id = id;
    linkageFrmmovtes().fecha = anio_ * 10000LL + mes_ * 100 + dia;
    auto r = h.open("FRMCXP", "TREASDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  static void elegir(Form& f, const char* combo, const std::string& empieza) {
    const auto& c = f.combo(combo);
    for (int i = 0; i < c.listCount(); ++i)
      if (c.list(i).substr(0, empieza.size()) == empieza) return hl::chooseIndex(f, combo, i);
    FAIL() << combo << " sin " << empieza;
  }
  static std::vector<std::string> lista(Form& f, const char* combo, std::size_t largo) {
    std::vector<std::string> r;
    const auto& c = f.combo(combo);
    for (int i = 0; i < c.listCount(); ++i) r.push_back(c.list(i).substr(0, largo));
    return r;
  }
  void cabecera(Form& f, const char* numero = "77", bool conCuenta = true) {
    elegir(f, "CboCom", "CP");
    hl::type(f, "TxtNum", numero);
    hl::type(f, "TxtRecDe", "900300400");
    if (conCuenta) elegir(f, "CboCXC", "Proveedores nacionales");
  }
  // A base is confirmed with Enter: leaving it computes nothing.
  void linea(Form& f, const char* cuenta, const char* valor, const char* concepto,
             const char* base = nullptr) {
    hl::focus(f, "TxtCta");
    hl::type(f, "TxtCta", cuenta);
    hl::press(f, vk::kReturn);
    if (base) {
      hl::focus(f, "TxtBPBase");
      hl::type(f, "TxtBPBase", base);
      hl::press(f, vk::kReturn);
    } else {
      hl::type(f, "TxtValor", valor);
    }
    hl::type(f, "TxtConc", concepto);
    hl::click(f, "CMDADD");
  }
  // A service of 1,000,000.00 with its income and VAT withholdings.
  void servicio(Form& f) {
    linea(f, "519595", "1000000", "Servicio de transporte");
    linea(f, "236525", "", "Retención servicios", "1000000");  // 4 %
    linea(f, "236705", "", "IVA retenido", "190000");          // 15 %
  }
  // An ordinary user of company 1 with the payables' right and the CP type, his capture of
  // a transport service typed.
  std::shared_ptr<Form> capturaDeUsuario(const std::string& id) {
    usuario(id, "U");
    grant(id, "emp", "", "");
    grant(id, "op", "33", "");
    grant(id, "com", "", "", "CP");
    auto f = abrir();
    cabecera(*f);
    servicio(*f);
    return f;
  }
  static std::string total(Form& f, int c) {
    std::string t = f.grid("TABTOTAL").textMatrix(1, c);
    t.erase(0, t.find_first_not_of(' '));
    return t;
  }
  // The voucher's lines: kind, account, debit, credit, order and document.
  std::vector<std::string> filas(long long mov) {
    std::vector<std::string> r;
    data::Recordset rs(
        root(),
        "SELECT d.lmov_tiplin, d.lmov_cta, d.lmov_debito, d.lmov_credito, "
        "d.lmov_orden, IFNULL(CONCAT(TRIM(o.ldoc_tipdoc), ' ', TRIM(o.ldoc_num), "
        "' ', o.ldoc_vence, ' ', o.ldoc_fecemi), '-') FROM movctb_det_" +
            y_ + " d LEFT JOIN movctb_doc_" + y_ +
            " o ON o.lmov_id = d.lmov_id WHERE d.mov_id = ? ORDER BY d.lmov_orden, d.lmov_id",
        {mov});
    for (; !rs.eof(); rs.moveNext()) {
      std::string fila;
      for (int i = 0; i < 6; ++i) fila += (i ? "|" : "") + rs[i].str();
      r.push_back(fila);
    }
    return r;
  }
  long long cxp() {
    return contar("SELECT IFNULL(MAX(id), 0) FROM movctb_cab_" + y_ + " WHERE mov_origen = 'cxp'");
  }
  long long trabajo(const std::string& donde = "1") {
    return contar("SELECT COUNT(*) FROM tmp_detalle WHERE " + donde);
  }
  void grabar(Form& f) {
    h.answers = {mb::kNo};
    hl::click(f, "CMD-SALVAR");
  }
  // A stored voucher finds its own number: going on saves it.
  void grabarCambio(Form& f) {
    h.messages.clear();
    h.answers = {mb::kYes, mb::kNo};
    hl::click(f, "CMD-SALVAR");
    ASSERT_FALSE(h.messages.empty());
    EXPECT_EQ(h.messages[0].text.rfind("El Tipo y Número de comprobante ya existe", 0), 0u);
  }
  std::string ultimoMensaje() const { return h.messages.empty() ? "" : h.messages.back().text; }
};

// The line's boxes stand in one row just above the lines' grid, each over
// the column it feeds and, in twips, as wide as the form has it: the
// payable's own widths, the disbursement's its grid's columns, the receipt's
// concept running on to the grid's edge. No box has a caption of its own.
TEST_F(CxpTest, LasCajasDeLaLineaVanEnUnaFilaSobreSusColumnas) {
  constexpr const char* kCajas[] = {"TxtCta",    "TxtTer",    "TxtSuc",   "TxtCen",   "TxtProy",
                                    "TxtDocCtr", "TxtBPBase", "TxtBPPor", "TxtValor", "TxtConc"};
  const struct {
    const char* forma;
    int anchos[10];  // twips; 0: to the grid's right edge
  } casos[] = {
      {"FRMCXP", {1200, 1200, 600, 600, 600, 1800, 1500, 705, 1800, 1815}},
      {"FRMCDE", {1200, 1200, 600, 600, 600, 1800, 1500, 700, 1800, 5000}},
      {"FRMRDC", {1200, 1200, 600, 600, 600, 1800, 1500, 700, 1800, 0}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.forma);
    linkageFrmmovtes().modo = "N";
    linkageFrmmovtes().fecha = anio_ * 10000LL + mes_ * 100 + 10;
    auto r = h.open(c.forma, "TREASDESK.DLL");
    ASSERT_TRUE(r) << r.message;
    Form& f = *r.form;
    const auto& g = f.grid("TABMOV");
    int x = g.left() + 1 + g.colWidth(0) / kTwipsPerPixel;
    for (int i = 0; i < 10; ++i) {
      SCOPED_TRACE(kCajas[i]);
      const auto& caja = f.text(kCajas[i]);
      EXPECT_EQ(caja.left(), x);
      EXPECT_EQ(caja.top() + caja.height(), g.top() - 2);
      const int ancho =
          c.anchos[i] > 0 ? c.anchos[i] / kTwipsPerPixel : g.left() + g.width() - caja.left();
      EXPECT_EQ(caja.width(), ancho);
      x += caja.width();
    }
    // The grid shows every column a box feeds, and the form the grid.
    EXPECT_LE(x, g.left() + g.width());
    EXPECT_LE(g.left() + g.width(), f.width());
    EXPECT_FALSE(f.has("LBL-CONC"));
    hl::closeBox(f);
  }
}

// The captions of the lines' grid are centred, the concept's at the top left
// of its cell, in the three captures that share the grid.
TEST_F(CxpTest, LosTitulosDeLaGrillaVanCentradosSalvoElDelConcepto) {
  for (const char* forma : {"FRMCXP", "FRMCDE", "FRMRDC"}) {
    SCOPED_TRACE(forma);
    linkageFrmmovtes().modo = "N";
    linkageFrmmovtes().fecha = anio_ * 10000LL + mes_ * 100 + 10;
    auto r = h.open(forma, "TREASDESK.DLL");
    ASSERT_TRUE(r) << r.message;
    const auto& g = r.form->grid("TABMOV");
    ASSERT_EQ(g.cols(), 16);
    EXPECT_EQ(g.textMatrix(0, 10), "Concepto o Comentarios del registro");
    for (int c = 0; c < g.cols(); ++c)
      EXPECT_EQ(g.cellAlignment(0, c), c == 10 ? Align::LeftTop : Align::Center) << c;
    hl::closeBox(*r.form);
  }
}

// What each of the three captures that share the frame makes of the hidden
// date: the payment captures keep the text it was made with, the receipt
// shows the server's day, whatever day the browser gives.
TEST_F(CxpTest, LaFechaOcultaDeCadaCaptura) {
  const struct {
    const char *forma, *fecha;
  } casos[] = {{"FRMCXP", "2024/04/05"}, {"FRMCDE", "2024/04/05"}, {"FRMRDC", "2025/11/30"}};
  data::fixServerDay("2025-11-30");
  const struct Reloj {
    ~Reloj() { data::fixServerDay(""); }
  } reloj;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.forma);
    linkageFrmmovtes().modo = "N";
    linkageFrmmovtes().fecha = anio_ * 10000LL + mes_ * 100 + 10;
    auto r = h.open(c.forma, "TREASDESK.DLL");
    ASSERT_TRUE(r) << r.message;
    Form& f = *r.form;
    EXPECT_EQ(f.text("TxtDate").text(), c.fecha);
    EXPECT_FALSE(f.text("TxtDate").visible());
    hl::closeBox(f);
  }
}

// The save and the line's buttons of each capture that shares the frame:
// the save a picture, the payable's closing the signatures' row, the
// others' at the top left; "Actualizar Tablas" the payment captures' tool
// tip and the receipt's caption; the payable's line buttons square.
TEST_F(CxpTest, ElBotonDeGrabarYLosDeLaLineaDeCadaCaptura) {
  const struct {
    const char *forma, *titulo, *pista;
    bool alPie, cuadrados;
  } casos[] = {{"FRMCXP", "", "Actualizar Tablas", true, true},
               {"FRMCDE", "", "Actualizar Tablas", false, false},
               {"FRMRDC", "Actualizar Tablas", "", false, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.forma);
    linkageFrmmovtes().modo = "N";
    linkageFrmmovtes().fecha = anio_ * 10000LL + mes_ * 100 + 10;
    auto r = h.open(c.forma, "TREASDESK.DLL");
    ASSERT_TRUE(r) << r.message;
    Form& f = *r.form;
    const auto* salvar = dynamic_cast<const PictureButton*>(&f.control("CMD-SALVAR"));
    ASSERT_NE(salvar, nullptr);
    EXPECT_NE(salvar->normalPicture(), "");
    EXPECT_EQ(salvar->caption(), c.titulo);
    EXPECT_EQ(salvar->toolTip(), c.pista);
    const auto& aprobo = f.text("TxtAprobo");
    const auto fila = [](const Control& k) { return k.top() + k.height() / 2; };
    if (c.alPie) {
      EXPECT_NEAR(fila(*salvar), fila(aprobo), 2) << "in the signatures' row";
      EXPECT_GE(salvar->left(), aprobo.left() + aprobo.width()) << "after the last signature";
      EXPECT_LE(salvar->left() + salvar->width(), f.width());
    } else {
      EXPECT_LE(salvar->top() + salvar->height(), f.combo("CboCom").top()) << "above the header";
      EXPECT_LE(salvar->left(), 5);
    }
    const auto& g = f.grid("TABMOV");
    int antes = 0;
    for (const char* b : {"CMDADD", "CMDMOD", "CMDRET"}) {
      SCOPED_TRACE(b);
      const auto& boton = f.control(b);
      EXPECT_EQ(boton.width() == boton.height(), c.cuadrados);
      EXPECT_GT(boton.left(), antes);
      EXPECT_LE(boton.left() + boton.width(), g.left() + g.width());
      antes = boton.left() + boton.width();
    }
    hl::closeBox(f);
  }
}

// A negative base is shown with its sign and comes back into its box with
// it when its row is shown for change.
TEST_F(CxpTest, UnaBaseNegativaSeMuestraConSuSigno) {
  auto f = abrir();
  cabecera(*f);
  linea(*f, "519595", "1000000", "Servicio de transporte");
  linea(*f, "236525", "", "Retención devuelta", "-1000000");
  auto& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(rdc::montoDe(g.textMatrix(2, 7)), Decimal(-1000000)) << g.textMatrix(2, 7);
  EXPECT_EQ(trabajo("tmp_cta = '236525' AND tmp_bas_base = -1000000"), 1);
  hl::clickCell(*f, "TABMOV", 2, 0);
  hl::dblClickCell(*f, "TABMOV", 2, 0);
  EXPECT_EQ(f->text("TxtBPBase").value(), Decimal(-1000000));
}

// What each capture that shares the frame shows as it opens, before any
// line: the line's boxes as made (open, opaque); no total shows an amount
// yet, and the receipt's totals are boxes like the others, open to typing.
TEST_F(CxpTest, LoQueCadaCapturaMuestraAlAbrir) {
  const struct {
    const char* forma;
    bool lineaAbierta;
  } casos[] = {{"FRMCXP", true}, {"FRMCDE", true}, {"FRMRDC", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.forma);
    linkageFrmmovtes().modo = "N";
    linkageFrmmovtes().fecha = anio_ * 10000LL + mes_ * 100 + 10;
    auto r = h.open(c.forma, "TREASDESK.DLL");
    ASSERT_TRUE(r) << r.message;
    Form& f = *r.form;
    for (const char* caja :
         {"TxtTer", "TxtSuc", "TxtCen", "TxtProy", "TxtDocCtr", "TxtBPBase", "TxtBPPor"}) {
      SCOPED_TRACE(caja);
      EXPECT_EQ(f.text(caja).enabled(), c.lineaAbierta);
      EXPECT_EQ(f.text(caja).transparent(), !c.lineaAbierta);
    }
    if (f.has("TABTOTAL")) {
      for (int col = 0; col < 5; ++col) EXPECT_EQ(f.grid("TABTOTAL").textMatrix(1, col), "");
    } else {
      for (const char* caja : {"TxtTotRec", "TxtTotPag", "TxtDif"}) {
        SCOPED_TRACE(caja);
        EXPECT_EQ(f.text(caja).text(), "");
        EXPECT_FALSE(f.text(caja).readOnly());
      }
    }
    hl::closeBox(f);
  }
}

TEST_F(CxpTest, LasListasDependenDelUsuarioYDelAnio) {
  {
    auto f = abrir();
    // The hidden working boxes keep their numbers in their own formats.
    EXPECT_EQ(f->text("TxtTmpId").picture(), "9(14)");
    for (const auto& [oculta, formato] : {std::pair{"LblRow", "ZZZ,ZZ9"},
                                          {"LblRowEdit", "ZZZ,ZZ9"},
                                          {"LblIdDet", "ZZZ,ZZ9"},
                                          {"txtdetcab", "ZZ,ZZZ,ZZZ,ZZ9"}})
      EXPECT_EQ(f->label(oculta).picture(), formato) << oculta;
    EXPECT_EQ(f->caption(), "Captura/Modifica Cuentas por Pagar - " +
                                linkageEmpresa().nombre.str() + linkageEmpresa().texto.str());
    EXPECT_EQ(lista(*f, "CboCom", 5), (std::vector<std::string>{"CN   ", "CP   ", "DS   "}))
        << "every payable type for an administrator, by name";
    // The payable detail accounts of the year, by code.
    const auto& c = f->combo("CboCXC");
    ASSERT_EQ(c.listCount(), 2);
    EXPECT_EQ(c.list(0).substr(0, 22), "Proveedores nacionales");
    EXPECT_EQ(rdc::cuentaDeItem(c.list(0), rdc::kNombreCuentaPago), "220505");
    EXPECT_EQ(rdc::cuentaDeItem(c.list(1), rdc::kNombreCuentaPago), "233595");
    EXPECT_EQ(c.listIndex(), -1) << "no account chosen for the user";
    EXPECT_EQ(f->text("txtvence").text(), y_ + "/03/10") << "due on the voucher's date";
    EXPECT_EQ(f->text("TxtTmpId").value().toInt64(), 0);
  }
  const std::string id = uniqueId("cxp");
  usuario(id, "U");
  grant(id, "op", "33", "");
  grant(id, "com", "", "", "CN");
  auto f = abrir();
  EXPECT_EQ(lista(*f, "CboCom", 5), (std::vector<std::string>{"CN   "}));
}

// The caption comes first: a connection that cannot open still leaves it
// naming the company.
TEST_F(CxpTest, ElTituloNombraLaEmpresaAunqueLaConexionNoAbra) {
  auto texto = data::parseConnectionText(connectionText());
  texto.database = "no_existe_esta_base";
  conexionAdo().texto = data::formatConnectionText(texto);
  auto f = abrir();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método Conecta al Servidor", 0), 0u)
      << h.messages[0].text;
  EXPECT_EQ(f->caption(), "Captura/Modifica Cuentas por Pagar - " + linkageEmpresa().nombre.str() +
                              linkageEmpresa().texto.str());
}

TEST_F(CxpTest, ElTipoDecideLaNumeracionYUnNumeroUsadoSePregunta) {
  auto f = abrir();
  elegir(*f, "CboCom", "CN");
  EXPECT_EQ(f->check("ChkNumAuto").value(), 1);
  EXPECT_FALSE(f->text("TxtNum").enabled());
  elegir(*f, "CboCom", "CP");
  EXPECT_EQ(f->check("ChkNumAuto").value(), 0);
  EXPECT_TRUE(f->text("TxtNum").enabled());

  comprobante("cde", "CP", "77", dia(2), 900300400);  // any origin counts
  hl::focus(*f, "TxtNum");
  hl::type(*f, "TxtNum", "77");
  h.messages.clear();
  h.answers = {mb::kNo};
  EXPECT_FALSE(input::focus(f->control("TxtRecDe")));
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "El Tipo y Número de comprobante ya existe en el año de proceso con fecha " + y_ +
                "/03/02. Desea Continuar ? ");
  EXPECT_EQ(f->focused(), &f->text("TxtNum"));
  hl::type(*f, "TxtNum", "78");
  h.messages.clear();
  hl::focus(*f, "TxtRecDe");
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(CxpTest, ElProveedorYLaFechaSeRevisan) {
  auto f = abrir("N", 0, 0);  // a whole month: the day can be typed
  // No type is chosen for the user: leaving the list so is told.
  EXPECT_EQ(f->combo("CboCom").listIndex(), -1);
  h.messages.clear();
  EXPECT_FALSE(input::focus(f->control("TxtRecDe")));
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Debe seleccionar un Comprobante de la lista");
  elegir(*f, "CboCom", "CP");
  EXPECT_EQ(f->text("TXTDIA").text(), "1");
  EXPECT_FALSE(f->text("TXTDIA").readOnly());
  EXPECT_FALSE(f->text("TXTDIA").transparent());
  hl::focus(*f, "TxtRecDe");
  hl::type(*f, "TxtRecDe", "123");
  h.messages.clear();
  hl::press(*f, vk::kReturn);
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages[0].text, "** No Existe el Tercero **");
  hl::type(*f, "TxtRecDe", "900300400");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(f->label("LblNomRecDe").caption().rfind("Ferretería Central", 0), 0u);

  const struct {
    const char *mes, *dia, *foco;
  } casos[] = {
      {"2", "29", "TXTDIA"}, {"4", "31", "TXTDIA"}, {"1", "0", "TXTDIA"}, {"13", "", "TXTDIA"}};
  for (const auto& c : casos) {
    hl::type(*f, "TXTDIA", "1");  // a day of every month while the month changes
    hl::type(*f, "TXTMES", c.mes);
    // A month of none is met by the day's check; the focus goes to the day.
    hl::type(*f, "TXTDIA", *c.dia ? c.dia : "1");
    h.messages.clear();
    EXPECT_FALSE(input::focus(f->control("TxtElaboro")));
    ASSERT_EQ(h.messages.size(), 1u) << c.mes << "/" << c.dia;
    EXPECT_EQ(h.messages[0].text, "Día fuera del rango permitido");
    EXPECT_EQ(f->focused(), &f->text(c.foco)) << c.mes << "/" << c.dia;
  }
  auto dado = abrir();  // a day given by the browser is fixed
  EXPECT_TRUE(dado->text("TXTDIA").readOnly());
  EXPECT_FALSE(dado->text("TXTDIA").tabStop());
  // Drawn like the year and month: the form shows through it.
  EXPECT_TRUE(dado->text("TXTDIA").transparent());
  EXPECT_EQ(dado->text("TXTDIA").foreColor(), dado->text("TXTANO").foreColor());
}

TEST_F(CxpTest, SoloElDiaRevisaLaFechaTrasCambiarElMesOElAno) {
  teskal::testing::revisarPeriodoSoloConElDia(
      h,
      [this] {
        auto f = abrir("N", 0, 0);
        elegir(*f, "CboCom", "CP");
        return f;
      },
      "TxtElaboro");
}

TEST_F(CxpTest, LasLineasLlevanSusTotalesYSusRetenciones) {
  auto f = abrir();
  cabecera(*f);
  servicio(*f);
  auto& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 4);
  EXPECT_EQ(total(*f, 0), "1,000,000.00");
  EXPECT_EQ(total(*f, 1), "-40,000.00");
  EXPECT_EQ(total(*f, 2), "-28,500.00");
  EXPECT_EQ(total(*f, 3), "0.00");
  EXPECT_EQ(total(*f, 4), "931,500.00");
  EXPECT_EQ(trabajo("tmp_cta = '236525' AND tmp_credito = 40000 AND tmp_si_lbas = 1"), 1)
      << "a credit kept without its sign";
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_modulo = 'cxp' AND "
                   "tmp_nit = 900300400 AND TRIM(IFNULL(tmp_conc, '')) = ''"),
            1)
      << "one work header, the supplier's, without a concept";

  // A change of the expense moves only "Total a Pagar"; the subtotal and the
  // withholdings follow at the next removal.
  hl::clickCell(*f, "TABMOV", 1, 0);
  hl::dblClickCell(*f, "TABMOV", 1, 0);
  hl::type(*f, "TxtValor", "2000000");
  hl::click(*f, "CMDMOD");
  EXPECT_EQ(total(*f, 0), "1,000,000.00");
  EXPECT_EQ(total(*f, 4), "1,931,500.00");
  hl::clickCell(*f, "TABMOV", 1, 0);
  hl::click(*f, "CMDRET");
  EXPECT_EQ(g.rows(), 3);
  EXPECT_EQ(total(*f, 0), "0.00");
  EXPECT_EQ(total(*f, 4), "-68,500.00");
  EXPECT_EQ(g.textMatrix(1, 0), "2") << "the rows that move up keep their number";
  EXPECT_EQ(g.textMatrix(1, 1), "236525");

  // The last row removed leaves its number selected past the grid: none.
  // Its value is the one Copiar Dato Anterior gives next.
  const Decimal quitado = rdc::montoDe(g.textMatrix(2, 9));
  ASSERT_NE(quitado, Decimal(2000000));
  hl::clickCell(*f, "TABMOV", 2, 0);
  hl::click(*f, "CMDRET");
  EXPECT_EQ(total(*f, 2), "0.00");
  hl::focus(*f, "TxtValor");
  hl::menu(*f, "MnuCV");
  EXPECT_EQ(f->text("TxtValor").value(), quitado);
  hl::type(*f, "TxtValor", "");
  hl::focus(*f, "TxtCta");  // the row shown next takes its account's boxes
  h.messages.clear();
  hl::click(*f, "CMDRET");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Debe seleccionar un registro de la cuadrícula");
  EXPECT_EQ(g.rows(), 2);

  // A work row lost behind the form: its change changes nothing.
  hl::clickCell(*f, "TABMOV", 1, 0);
  hl::dblClickCell(*f, "TABMOV", 1, 0);
  root().execute("DELETE FROM tmp_detalle WHERE tmp_cta = '236525'");
  hl::focus(*f, "TxtBPBase");
  hl::type(*f, "TxtBPBase", "1000");
  hl::press(*f, vk::kReturn);
  h.messages.clear();
  hl::click(*f, "CMDMOD");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El ID del registro se ha perdido");
  EXPECT_EQ(rdc::montoDe(g.textMatrix(1, 9)), Decimal(-40000));
  EXPECT_EQ(total(*f, 4), "-40,000.00");
}

// A payable of three lines: four rows, the liability line last for the
// total, its document the voucher itself when none is typed, due on
// txtvence and issued on the voucher's date.
TEST_F(CxpTest, TresLineasDanCuatroFilasConElPasivoAlFinal) {
  auto f = abrir();
  cabecera(*f);
  hl::type(*f, "txtvence", y_ + "/04/09");
  servicio(*f);
  // Every line, the liability too, carries the row last worked on: the one
  // clicked.
  hl::clickCell(*f, "TABMOV", 2, 0);
  grabar(*f);
  EXPECT_FALSE(f->isOpen());
  const long long mov = cxp();
  ASSERT_GT(mov, 0);
  const std::string emision = y_ + "-03-10";
  EXPECT_EQ(filas(mov), (std::vector<std::string>{
                            "det|519595|1000000.00|0.00|2|-", "det|236525|0.00|40000.00|2|-",
                            "det|236705|0.00|28500.00|2|-",
                            "pag|220505|0.00|931500.00|2|CP 77 " + y_ + "-04-09 " + emision}));
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_" + y_ +
                       " WHERE id = ? AND mov_concepto = 'Causación CxP - Tesorería' AND "
                       "mov_ter_id = 900300400 AND LENGTH(mov_token) = 64",
                   {mov}),
            1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_det_" + y_ +
                       " WHERE mov_id = ? AND lmov_tiplin = 'pag' AND lmov_ter = 900300400 AND "
                       "TRIM(lmov_concepto) = ''",
                   {mov}),
            1);
  EXPECT_EQ(trabajo(), 0);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 0);
}

// An ordinary user with the payables' right and the type's saves from his
// own session: the voucher and its liability line stored as his.
TEST_F(CxpTest, UnUsuarioConDerechosGrabaDesdeSuSesion) {
  const std::string id = uniqueId("cxp");
  auto f = capturaDeUsuario(id);
  grabar(*f);
  EXPECT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages.back().text);
  const long long mov = cxp();
  ASSERT_GT(mov, 0);
  EXPECT_EQ(filas(mov).size(), 4u);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_" + y_ + " WHERE id = ? AND crea_usuario = ?",
                   {mov, id}),
            1);
}

// The chart changed under a capture (the expense account taken out of the
// year's chart by another user after it was typed): the save of an ordinary
// user is refused with the account and its line, nothing is stored, and the
// capture stays to be mended.
TEST_F(CxpTest, UnaCuentaQueSalioDelPlanNoSeGraba) {
  const std::string id = uniqueId("cxp");
  auto f = capturaDeUsuario(id);
  root().execute("DELETE FROM mae_puc WHERE puc_ano = ? AND puc_cod = RPAD('519595', 20, '0')",
                 {static_cast<long long>(anio_)});
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(ultimoMensaje(),
            "La cuenta 519595 de la línea 1 no es una cuenta de movimiento del plan de cuentas "
            "de " +
                y_);
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(cxp(), 0);
  EXPECT_EQ(trabajo(), 3) << "the capture kept";
  f->close();
}

// The liability line takes what the lines leave open: a credit above zero,
// a debit below, nothing at zero; a typed document is kept.
TEST_F(CxpTest, ElPasivoTomaLaDiferenciaDeLasLineas) {
  const struct {
    const char *numero, *valor, *otro, *pasivo;
  } casos[] = {{"81", "1000000", nullptr, "pag|220505|0.00|1000000.00|1|FC 310"},
               {"82", "-500", nullptr, "pag|220505|500.00|0.00|1|FC 310"},
               {"83", "700", "-700", "pag|220505|0.00|0.00|2|FC 310"}};
  for (const auto& c : casos) {
    auto f = abrir();
    cabecera(*f, c.numero);
    hl::type(*f, "TxtTdoc", "FC");
    hl::type(*f, "TxtnDoc", "310");
    linea(*f, "519595", c.valor, "Gasto");
    if (c.otro) linea(*f, "519595", c.otro, "Reintegro");
    grabar(*f);
    const auto r = filas(cxp());
    ASSERT_EQ(r.size(), c.otro ? 3u : 2u) << c.valor;
    EXPECT_EQ(r.back().substr(0, r.back().rfind(' ', r.back().rfind(' ') - 1)), c.pasivo)
        << c.valor;
  }
}

// The boxes take what is typed, whatever its length; the save keeps each
// field's own characters: the document's type 5 and number 20, the line's
// comment 100, who prepared it 20.
TEST_F(CxpTest, LasCajasTomanCualquierLargoYLaGrabacionCortaCadaCampo) {
  const std::string numero(25, '7'), concepto(110, 'c'), elaboro(25, 'E');
  auto f = abrir();
  cabecera(*f);
  hl::type(*f, "TxtTdoc", "FACTURA");
  hl::type(*f, "TxtnDoc", numero);
  hl::type(*f, "TxtElaboro", elaboro);
  linea(*f, "519595", "1000", concepto.c_str());
  EXPECT_EQ(f->text("TxtTdoc").text(), "FACTURA");
  EXPECT_EQ(f->text("TxtnDoc").text(), numero);
  EXPECT_EQ(f->text("TxtElaboro").text(), elaboro);
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 10), concepto.substr(0, 100));
  grabar(*f);
  const long long mov = cxp();
  ASSERT_GT(mov, 0);
  const std::string pasivo = "pag|220505|0.00|1000.00|1|FACTU " + numero.substr(0, 20) + " ";
  EXPECT_EQ(filas(mov).back().substr(0, pasivo.size()), pasivo);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_" + y_ + " WHERE id = ? AND mov_elaboro = ?",
                   {mov, elaboro.substr(0, 20)}),
            1);
}

// A typed number the year already holds is stored again when the user
// chooses to go on.
TEST_F(CxpTest, UnNumeroRepetidoSeGuardaSiSeDeseaContinuar) {
  auto f = abrir();
  cabecera(*f, "77", true);
  linea(*f, "519595", "500", "Gasto");
  comprobante("rdc", "CP", "77", dia(2), 900300400);
  h.messages.clear();
  h.answers = {mb::kYes, mb::kNo};  // go on, no print
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.front().text.rfind("El Tipo y Número de comprobante ya existe", 0), 0u);
  EXPECT_FALSE(f->isOpen()) << h.messages.back().text;
  EXPECT_GT(cxp(), 0);
}

TEST_F(CxpTest, LasNegativasNoEscribenNada) {
  const struct {
    bool lineas, cuenta;
    const char* vence;
    const char* mensaje;
  } casos[] = {
      {false, true, nullptr, "La grilla debe contener al menos un registro"},
      // No liability account: the line without account is refused by the
      // kernel; a due date that is no date, by the server.
      {true, false, nullptr, "La línea 2 no tiene cuenta"},
      {true, true, "2026/02/30", "El valor del campo \"Vence\" no es válido"},
      {true, true, nullptr,
       "El Tipo y Número de comprobante ya existe en el año de proceso con fecha 2026/03/02. "
       "Desea Continuar ? "}};
  for (const auto& c : casos) {
    auto f = abrir();
    cabecera(*f, "77", c.cuenta);
    if (c.vence) hl::type(*f, "txtvence", c.vence);
    if (c.lineas) linea(*f, "519595", "500", "Gasto");
    const bool repetido = std::string(c.mensaje).rfind("El Tipo", 0) == 0;
    if (repetido) comprobante("rdc", "CP", "77", dia(2), 900300400);
    h.messages.clear();
    if (repetido) h.answers = {mb::kNo};
    hl::click(*f, "CMD-SALVAR");
    ASSERT_FALSE(h.messages.empty());
    EXPECT_NE(h.messages.back().text.find(c.mensaje), std::string::npos) << h.messages.back().text;
    EXPECT_TRUE(f->isOpen());
    EXPECT_TRUE(f->button("CMD-SALVAR").enabled());
    EXPECT_EQ(cxp(), 0);
    EXPECT_EQ(trabajo(), c.lineas ? 1 : 0) << "the capture kept";
    f->close();
  }
}

// A failure after the header (on the first line) or after the lines (on the
// liability line) undoes all, the type's counter included; the retry posts
// once.
TEST_F(CxpTest, UnaFallaTrasLaCabeceraOTrasUnaLineaNoDejaNada) {
  const struct {
    const char *tabla, *cuando;
  } casos[] = {{"movctb_det_", "NEW.lmov_tiplin = 'det'"},
               {"movctb_det_", "NEW.lmov_tiplin = 'pag'"}};
  for (const auto& c : casos) {
    root().execute("DELETE FROM tmp_cabeza");
    auto f = abrir();
    elegir(*f, "CboCom", "CN");
    hl::type(*f, "TxtRecDe", "900300400");
    elegir(*f, "CboCXC", "Proveedores nacionales");
    linea(*f, "519595", "400", "Gasto");
    linea(*f, "236525", "", "Retención", "400");
    fallarEn(c.tabla, c.cuando);
    h.messages.clear();
    hl::click(*f, "CMD-SALVAR");
    quitarFalla(c.tabla);
    ASSERT_FALSE(h.messages.empty()) << c.cuando;
    EXPECT_EQ(cxp(), 0) << c.cuando;
    EXPECT_EQ(prox("CN"), 41) << c.cuando;
    EXPECT_EQ(trabajo(), 2) << "the capture kept";
    EXPECT_TRUE(f->isOpen());
    EXPECT_FALSE(f->button("CMD-SALVAR").enabled()) << "a failure leaves the button off";
    // Both lines are written under the line writer's step name.
    EXPECT_NE(h.messages.back().text.find("ACTUALIZAR-DETALLE-C"), std::string::npos)
        << h.messages.back().text;
    h.answers = {mb::kNo};
    hl::menu(*f, "MNU-SALVAR");  // the retry, from the menu, posts once
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_" + y_ + " WHERE mov_origen = 'cxp'"), 1);
    EXPECT_EQ(prox("CN"), 42);
    root().execute("DELETE FROM movctb_cab_" + y_ + " WHERE mov_origen = 'cxp'");
    root().execute("UPDATE mae_comprobantes SET com_prox = 41 WHERE com_cod = 'CN'");
  }
}

TEST_F(CxpTest, DosCausacionesALaVezTomanNumerosDistintos) {
  auto f = abrir();
  elegir(*f, "CboCom", "CN");
  ASSERT_EQ(f->check("ChkNumAuto").value(), 1);
  hl::type(*f, "TxtRecDe", "900300400");
  elegir(*f, "CboCXC", "Proveedores nacionales");
  linea(*f, "519595", "100", "Gasto");
  std::thread otra = contadorTomado("CN", 41);
  grabar(*f);
  otra.join();
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_" + y_ +
                   " WHERE mov_num = '42' AND mov_origen = 'cxp'"),
            1);
  EXPECT_EQ(prox("CN"), 43);
  EXPECT_EQ(filas(cxp()).back().rfind("pag|220505|0.00|100.00|1|CN 42 " + y_, 0), 0u);
}

// A stored payable's lines come back by line id, whatever order they
// were posted in.
// A counter at 0 gives the payable a blank number and leaves the counter at 1.
TEST_F(CxpTest, UnContadorEnCeroDaUnNumeroEnBlancoYQuedaEnUno) {
  root().execute("UPDATE mae_comprobantes SET com_prox = 0 WHERE com_cod = 'CN'");
  auto f = abrir();
  elegir(*f, "CboCom", "CN");
  hl::type(*f, "TxtRecDe", "900300400");
  elegir(*f, "CboCXC", "Proveedores nacionales");
  linea(*f, "519595", "100", "Gasto");
  grabar(*f);
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_" + y_ +
                   " WHERE mov_num = '' AND mov_tipo = 'CN' AND mov_origen = 'cxp'"),
            1);
  EXPECT_EQ(prox("CN"), 1);
}

TEST_F(CxpTest, ReabiertaMuestraSusLineasPorSuId) {
  {
    auto f = abrir();
    cabecera(*f);
    linea(*f, "519595", "100", "uno");
    linea(*f, "519595", "200", "dos");
    grabar(*f);
  }
  const long long mov = cxp();
  root().execute("UPDATE movctb_det_" + y_ +
                     " SET lmov_orden = lmov_id WHERE mov_id = ? AND lmov_concepto = 'uno'",
                 {mov});
  root().execute(
      "UPDATE movctb_det_" + y_ + " SET lmov_orden = 0 WHERE mov_id = ? AND lmov_concepto = 'dos'",
      {mov});
  // The account's bank flag shows in the grid; the work row keeps its own
  // default.
  root().execute("UPDATE mae_puc SET puc_tipo_banco = 1 WHERE puc_cod LIKE '519595%'");
  auto f = abrir("M", mov);
  ASSERT_TRUE(f->isOpen());
  ASSERT_EQ(f->grid("TABMOV").rows(), 3);
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 10), "uno");
  EXPECT_EQ(f->grid("TABMOV").textMatrix(2, 10), "dos");
  EXPECT_EQ(f->grid("TABMOV").row(), 2) << "the last row loaded is current";
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 14), "1");
  EXPECT_EQ(trabajo("tmp_si_lbco = 0"), 2);
  EXPECT_EQ(f->focused(), &f->control("TxtRecDe"));
}

// The payable keeps the withholding base's sign, added or changed; the
// changed row is made the grid's current row.
// Una cuenta que aún guarda el texto de su clase de impuesto cambia el signo
// con los textos de retención de la causación, exactos; los de anticipo no.
TEST_F(CxpTest, ElTextoDeRetencionDeLaCuentaCambiaElSignoDelValorCalculado) {
  const long long a = anio_;
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_desc, puc_ma, puc_ter, "
      "puc_doc, puc_tipo_cxp, puc_tipo_impuesto, puc_tipoimp, puc_bp, puc_por) VALUES "
      "(1, ?, RPAD('236530', 20, '0'), 'Retención arriendos', '1122', 'aux', 0, 0, 0, 1, "
      "'Retención Renta', 1, 2.5),"
      "(1, ?, RPAD('236535', 20, '0'), 'Anticipo arriendos', '1122', 'aux', 0, 0, 0, 1, "
      "'Anticipo Renta', 1, 2.5),"
      "(1, ?, RPAD('236540', 20, '0'), 'Retención en minúscula', '1122', 'aux', 0, 0, 0, 1, "
      "'retención renta', 1, 2.5)",
      {a, a, a});
  const struct {
    const char *cuenta, *valor;
  } casos[] = {{"236530", "-25000"}, {"236535", "25000"}, {"236540", "25000"}};
  auto f = abrir();
  cabecera(*f);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cuenta);
    hl::focus(*f, "TxtCta");
    hl::type(*f, "TxtCta", c.cuenta);
    hl::press(*f, vk::kReturn);
    hl::focus(*f, "TxtBPBase");
    hl::type(*f, "TxtBPBase", "1000000");
    hl::focus(*f, "TxtBPPor");
    hl::type(*f, "TxtBPPor", "2.5");
    hl::press(*f, vk::kReturn);
    EXPECT_EQ(f->text("TxtValor").value().toString(0), c.valor);
    hl::focus(*f, "TxtCta");  // otra cuenta en medio, para que se revise la siguiente
    hl::type(*f, "TxtCta", "519595");
    hl::press(*f, vk::kReturn);
  }
}

// La fila elegida busca su cuenta con cada blanco de sus 20 caracteres
// vuelto cero: "5195 5" es la 519505.
TEST_F(CxpTest, LaCuentaDeLaFilaSeBuscaConSusBlancosEnCero) {
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_desc, puc_ma) VALUES "
      "(1, ?, RPAD('519505', 20, '0'), 'Gastos varios', '1122', 'aux')",
      {static_cast<long long>(anio_)});
  auto f = abrir();
  cabecera(*f);
  // The account check refuses the blank one and leaves the boxes as the
  // line before closed them.
  linea(*f, "519595", "1000", "Sin blancos");
  linea(*f, "5195 5", "1000", "Con un blanco");
  ASSERT_EQ(f->grid("TABMOV").rows(), 3) << (h.messages.empty() ? "" : h.messages.back().text);
  const std::pair<int, const char*> casos[] = {{1, "Gastos diversos"}, {2, "Gastos varios"}};
  for (const auto& [fila, nombre] : casos) {
    hl::clickCell(*f, "TABMOV", fila, 0);
    EXPECT_EQ(f->label("LblNomCta").caption(), nombre) << fila;
  }
}

TEST_F(CxpTest, LaBaseConservaSuSignoAlAgregarYAlCambiar) {
  auto f = abrir();
  cabecera(*f);
  linea(*f, "519595", "1000000", "Servicio");
  linea(*f, "236525", "", "Retención", "-1000000");
  EXPECT_EQ(trabajo("tmp_cta = '236525' AND tmp_bas_base = -1000000 AND tmp_si_lbas = 1"), 1);
  auto& g = f->grid("TABMOV");
  hl::clickCell(*f, "TABMOV", 2, 0);
  hl::dblClickCell(*f, "TABMOV", 2, 0);
  hl::clickCell(*f, "TABMOV", 1, 0);  // the current row moves off the row being changed
  hl::focus(*f, "TxtBPBase");
  hl::type(*f, "TxtBPBase", "-2000000");
  hl::press(*f, vk::kReturn);
  hl::click(*f, "CMDMOD");
  EXPECT_EQ(trabajo("tmp_cta = '236525' AND tmp_bas_base = -2000000"), 1);
  EXPECT_EQ(g.row(), 2);
}

// A double click that chose no row leaves 0 as the row being changed: the
// change then finds no line and changes nothing, not the row shown before.
TEST_F(CxpTest, UnCambioSinFilaElegidaNoCambiaNada) {
  auto f = abrir();
  cabecera(*f);
  linea(*f, "519595", "1000", "Servicio");
  linea(*f, "519595", "500", "Otro");
  auto& g = f->grid("TABMOV");
  hl::clickCell(*f, "TABMOV", 1, 0);
  hl::dblClickCell(*f, "TABMOV", 1, 0);
  h.messages.clear();
  hl::clickCell(*f, "TABMOV", 0, 0);
  hl::dblClickCell(*f, "TABMOV", 0, 0);
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().text, "Debe seleccionar un registro de la lista");
  EXPECT_EQ(f->label("LblRowEdit").caption(), "0");
  hl::type(*f, "TxtValor", "9999");
  hl::click(*f, "CMDMOD");
  EXPECT_EQ(rdc::montoDe(g.textMatrix(1, 9)), Decimal(1000));
  EXPECT_EQ(trabajo("tmp_debito = 9999 OR tmp_credito = 9999"), 0);
}

TEST_F(CxpTest, ReabiertaYGrabadaSinCambiosEscribeLasMismasFilas) {
  {
    auto f = abrir();
    cabecera(*f);
    hl::type(*f, "TxtTdoc", "FC");
    hl::type(*f, "TxtnDoc", "310");
    hl::type(*f, "txtvence", y_ + "/05/31");
    servicio(*f);
    grabar(*f);
  }
  const long long mov = cxp();
  const auto antes = filas(mov);
  const long long pasivo = contar(
      "SELECT lmov_id FROM movctb_det_" + y_ + " WHERE mov_id = ? AND lmov_tiplin = 'pag'", {mov});
  auto f = abrir("M", mov);
  ASSERT_TRUE(f->isOpen());
  ASSERT_EQ(f->grid("TABMOV").rows(), 4);
  EXPECT_EQ(total(*f, 4), "931,500.00");
  EXPECT_EQ(f->label("txtdetcab").caption(), std::to_string(pasivo));
  EXPECT_EQ(f->text("TxtTdoc").text(), "FC");
  EXPECT_EQ(f->text("TxtnDoc").text(), "310");
  EXPECT_EQ(f->text("txtvence").text(), y_ + "0531") << "the due date's digits run together";
  for (int r = 1; r < f->grid("TABMOV").rows(); ++r)
    EXPECT_EQ(f->grid("TABMOV").textMatrix(r, 7).find('$'), std::string::npos)
        << "a loaded base shows no $: " << f->grid("TABMOV").textMatrix(r, 7);
  EXPECT_EQ(rdc::cuentaDeItem(f->combo("CboCXC").text(), rdc::kNombreCuentaPago), "220505");
  EXPECT_FALSE(f->combo("CboCom").enabled());
  EXPECT_TRUE(f->text("TXTDIA").readOnly()) << "the day is locked on a change";
  EXPECT_TRUE(f->text("TXTMES").enabled()) << "the year and month are not";
  EXPECT_EQ(f->focused(), &f->text("TxtRecDe"));
  grabarCambio(*f);
  EXPECT_FALSE(f->isOpen()) << "saved";
  EXPECT_EQ(filas(mov), antes);
  EXPECT_EQ(cxp(), mov);
}

// A change rewrites the liability line in place: its id and creation kept,
// its amount the new total, a removed line gone.
TEST_F(CxpTest, UnCambioReescribeElPasivoEnSuSitio) {
  {
    auto f = abrir();
    cabecera(*f);
    servicio(*f);
    grabar(*f);
  }
  const long long mov = cxp();
  const auto pasivo = [&] {
    return contar(
        "SELECT lmov_id FROM movctb_det_" + y_ + " WHERE mov_id = ? AND lmov_tiplin = 'pag'",
        {mov});
  };
  const long long id = pasivo();
  root().execute(
      "UPDATE movctb_det_" + y_ + " SET crea_fecha = '2026-03-01 08:00:00' WHERE lmov_id = ?",
      {id});
  auto f = abrir("M", mov);
  const long long quitada = f->grid("TABMOV").value(3, 15).toInt64();
  ASSERT_NE(quitada, 0);
  hl::clickCell(*f, "TABMOV", 3, 0);
  hl::click(*f, "CMDRET");
  // The removed stored line waits for the save as its id in eleven digits.
  char once[16];
  std::snprintf(once, sizeof once, "%011lld", quitada);
  EXPECT_EQ(f->list("LstBorrar").items(), std::vector<std::string>{once});
  hl::type(*f, "TxtTdoc", "FC");
  hl::type(*f, "TxtnDoc", "999");
  grabarCambio(*f);
  EXPECT_EQ(pasivo(), id);
  const auto r = filas(mov);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[2].substr(0, r[2].rfind(' ', r[2].rfind(' ') - 1)),
            "pag|220505|0.00|960000.00|3|FC 999");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_det_" + y_ +
                       " WHERE lmov_id = ? AND crea_fecha = '2026-03-01 08:00:00' AND "
                       "modif_usuario = 'jefe'",
                   {id}),
            1);
}

// The loader refuses what it must not rewrite, says so and closes, leaving
// no capture behind.
TEST_F(CxpTest, LoQueNoSePuedeMostrarCierraElFormulario) {
  const long long compra = comprobante("cpr", "CP", "5", dia(7), 900300400);
  TesoreriaTest::linea(compra, "det", "519595", "10", "0");
  TesoreriaTest::linea(compra, "pag", "220505", "0", "10");
  const long long sinPasivo = comprobante("cxp", "CP", "6", dia(7), 900300400);
  TesoreriaTest::linea(sinPasivo, "det", "519595", "10", "0");
  const long long otroTipo = comprobante("cxp", "CN", "7", dia(7), 900300400);
  TesoreriaTest::linea(otroTipo, "det", "519595", "10", "0");
  TesoreriaTest::linea(otroTipo, "pag", "220505", "0", "10");
  const long long otraCuenta = comprobante("cxp", "CP", "8", dia(7), 900300400);
  TesoreriaTest::linea(otraCuenta, "det", "519595", "10", "0");
  TesoreriaTest::linea(otraCuenta, "pag", "110505", "0", "10");
  const std::string id = uniqueId("cxp");
  const struct {
    long long mov;
    bool usuario;
    const char* mensaje;
  } casos[] = {
      {compra, false,
       "El comprobante no es una cuenta por pagar de Tesorería: se modifica desde el módulo "
       "que lo generó"},
      {987654, false, "No existe la cuenta por pagar que se va a modificar"},
      {sinPasivo, false, "La cuenta por pagar no tiene la línea de la cuenta pasivo"},
      {otraCuenta, false, "La cuenta pasivo de la cuenta por pagar no está disponible"},
      {otroTipo, true, "El tipo de comprobante CN no está disponible para cuentas por pagar"}};
  for (const auto& c : casos) {
    if (c.usuario) {
      usuario(id, "U");
      grant(id, "op", "33", "");
      grant(id, "com", "", "", "CP");
    }
    const auto antes = filas(c.mov);
    h.messages.clear();
    auto f = abrir("M", c.mov);
    ASSERT_FALSE(h.messages.empty()) << c.mov;
    EXPECT_EQ(h.messages[0].text, c.mensaje);
    EXPECT_FALSE(f && f->isOpen());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 0);
    EXPECT_EQ(filas(c.mov), antes);
  }
}

// The year, the month and the line's change and removal buttons are out of
// the tab order; the numbering tick is a working control; the buttons are
// pictures; the third party's picture has its groups; the liability
// accounts' codes stand after the "|" at 200.
TEST_F(CxpTest, ElFormularioComoSeDibuja) {
  auto f = abrir();
  for (const char* c : {"TXTANO", "TXTMES", "CMDMOD", "CMDRET"})
    EXPECT_FALSE(f->control(c).tabStop()) << c;
  EXPECT_FALSE(f->control("ChkNumAuto").visible());
  EXPECT_EQ(f->text("TxtTer").picture(), "zzzzz,zzz,zzz,zz9");
  for (const char* b : {"CMD-SALVAR", "CMDADD", "CMDMOD", "CMDRET"}) {
    EXPECT_NE(dynamic_cast<const PictureButton*>(&f->control(b)), nullptr) << b;
    EXPECT_EQ(f->button(b).caption(), "") << b;
  }
  EXPECT_FALSE(f->has("LBL-CTA1")) << "the grid's columns name the fields";
  const std::string item = f->combo("CboCXC").list(0);
  EXPECT_EQ(common::posiciones(item, 1, 22), "Proveedores nacionales");
  EXPECT_EQ(common::posiciones(item, 200, 7), "|220505");
}

// A line on a bank account carries no bank data on the payable.
TEST_F(CxpTest, UnaLineaDeBancoNoLlevaDatosDeBanco) {
  auto f = abrir();
  cabecera(*f);
  linea(*f, "111005", "500", "traslado");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2);
  EXPECT_EQ(trabajo("tmp_cta = '111005' AND tmp_si_lbco = 0 AND tmp_bco_tipo = ''"), 1);
  EXPECT_EQ(f->grid("TABMOV").value(1, 14), Decimal(0));
}

// A stand-in of the balance finder: it answers what the test gives it.
class SaldoElegido : public Form, public lookups::Eleccion {
 public:
  SaldoElegido(bool elige, BALANCEPICK_LINKAGE_SALIDA_T salida)
      : Form("BALANCEPICK"), elige_(elige), salida_(salida) {
    on(Event::Opened, [this] {
      if (elige_) balancepickSalida() = salida_;
      close();
    });
  }
  bool elegido() const override { return elige_; }

 private:
  bool elige_;
  BALANCEPICK_LINKAGE_SALIDA_T salida_;
};

// F7 in the control document: the document picked fills the line being
// typed, its balance turned over on a debit-nature account; closing the
// finder without a pick fills it from what the finder's record still holds.
TEST_F(CxpTest, ElDocumentoElegidoLlenaLaLinea) {
  root().execute("UPDATE mae_puc SET puc_nat = 'Deb', puc_doc = 1 WHERE puc_cod LIKE '233595%'");
  root().execute("UPDATE mae_puc SET puc_nat = 'Cre' WHERE puc_cod LIKE '220505%'");
  auto f = abrir();
  cabecera(*f);
  const struct {
    const char* cuenta;
    long long saldo, valor;
  } casos[] = {{"233595", 1000, -1000}, {"220505", 1000, 1000}, {"220505", -250, -250}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cuenta + std::to_string(c.saldo));
    BALANCEPICK_LINKAGE_SALIDA_T s;
    s.naturaleza = "C";
    s.tipo = "FP";
    s.numero = "501";
    s.saldo = Decimal(c.saldo);
    s.sucursal = "01";
    h.standIn("BALANCEPICK.DLL", "BALANCEPICK",
              [s] { return std::make_unique<SaldoElegido>(true, s); });
    hl::focus(*f, "TxtCta");
    hl::type(*f, "TxtCta", c.cuenta);
    hl::press(*f, vk::kReturn);
    hl::focus(*f, "TxtDocCtr");
    hl::menu(*f, "MnuBuscar");
    EXPECT_EQ(f->text("TxtValor").value(), Decimal(c.valor));
    EXPECT_EQ(f->text("TxtDocCtr").text(), "FP    501                 ");
    EXPECT_EQ(f->text("TxtSuc").text(), "01");
    EXPECT_EQ(f->focused(), &f->control("TxtDocCtr"));
    EXPECT_EQ(f->grid("TABMOV").rows(), 1) << "no line is added";
  }
  EXPECT_EQ(balancepickEntrada().cuenta.trimmed(), "220505");
  EXPECT_EQ(balancepickEntrada().tercero.value(), 900300400u);
  EXPECT_EQ(balancepickEntrada().fecha.value(),
            static_cast<unsigned long long>(anio_ * 10000 + 1231));

  h.standIn("BALANCEPICK.DLL", "BALANCEPICK",
            [] { return std::make_unique<SaldoElegido>(false, BALANCEPICK_LINKAGE_SALIDA_T{}); });
  hl::type(*f, "TxtValor", "7");
  hl::focus(*f, "TxtDocCtr");
  hl::menu(*f, "MnuBuscar");
  EXPECT_EQ(f->text("TxtValor").value(), Decimal(-250)) << "closed without a pick";
  EXPECT_EQ(f->text("TxtDocCtr").text(), "FP    501                 ");
}

// The grid shows an added line's control document as its type, one blank and
// its number, whatever the box holds between them; a changed line as the box
// holds it.
TEST_F(CxpTest, ElDocumentoDeControlDeLaRejillaAlAgregarYAlCambiar) {
  root().execute("UPDATE mae_puc SET puc_doc = 1 WHERE puc_cod LIKE '220505%'");
  auto f = abrir();
  cabecera(*f);
  hl::focus(*f, "TxtCta");
  hl::type(*f, "TxtCta", "220505");
  hl::press(*f, vk::kReturn);
  ASSERT_TRUE(f->text("TxtDocCtr").enabled());
  hl::focus(*f, "TxtDocCtr");
  hl::type(*f, "TxtDocCtr", "FP-01X501");
  hl::type(*f, "TxtValor", "100");
  hl::type(*f, "TxtConc", "Factura");
  hl::click(*f, "CMDADD");
  auto& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 2) << ultimoMensaje();
  EXPECT_EQ(g.textMatrix(1, 6), documentoControl("FP-01", "501"));
  EXPECT_EQ(trabajo("tmp_doc_tipdoc = 'FP-01' AND tmp_doc_num = '501'"), 1);
  hl::clickCell(*f, "TABMOV", 1, 0);
  hl::dblClickCell(*f, "TABMOV", 1, 0);
  // The account entered again opens the boxes it asks for.
  hl::focus(*f, "TxtCta");
  hl::press(*f, vk::kReturn);
  hl::focus(*f, "TxtDocCtr");
  hl::type(*f, "TxtDocCtr", "FP-01X777");
  hl::click(*f, "CMDMOD");
  EXPECT_EQ(g.textMatrix(1, 6), "FP-01X777" + std::string(17, ' '));
  EXPECT_EQ(trabajo("tmp_doc_tipdoc = 'FP-01' AND tmp_doc_num = '777'"), 1);
}

// The previous line keeps what the checks of each line read before the one
// that refused it: the account always, the third party only from a line
// whose box was open.
TEST_F(CxpTest, ElDatoAnteriorEsLoQueLasRevisionesLeyeron) {
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_desc, puc_ma, puc_cen) "
      "VALUES (1, ?, RPAD('519520', 20, '0'), 'Honorarios', '1122', 'aux', 1)",
      {static_cast<long long>(anio_)});
  auto f = abrir();
  cabecera(*f);
  linea(*f, "233595", "100", "uno");
  linea(*f, "519595", "200", "dos");
  ASSERT_EQ(f->grid("TABMOV").rows(), 3);
  hl::focus(*f, "TxtCta");
  hl::type(*f, "TxtCta", "519520");
  hl::press(*f, vk::kReturn);
  hl::type(*f, "TxtValor", "300");
  hl::type(*f, "TxtConc", "tres");
  h.messages.clear();
  hl::click(*f, "CMDADD");  // refused: no cost centre
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Faltan datos para completar la operación");
  ASSERT_EQ(f->grid("TABMOV").rows(), 3);
  const auto copiado = [&](const char* campo) {
    hl::focus(*f, campo);
    hl::menu(*f, "MnuCV");
    return f->text(campo).value();
  };
  EXPECT_EQ(copiado("TxtValor"), Decimal(200));
  hl::focus(*f, "TxtConc");
  hl::menu(*f, "MnuCV");
  EXPECT_EQ(f->text("TxtConc").text(), "dos");
  hl::focus(*f, "TxtCta");
  hl::menu(*f, "MnuCV");
  EXPECT_EQ(f->text("TxtCta").text(), "519520");
  hl::type(*f, "TxtCta", "233595");
  hl::press(*f, vk::kReturn);  // opens the third party
  EXPECT_EQ(copiado("TxtTer"), Decimal(900300400)) << "the first line's";
}

// A year without voucher tables in the number check is the standard
// database-error report.
TEST_F(CxpTest, UnAnioSinTablasEnLaRevisionDelNumeroEsUnErrorDeBase) {
  linkageFrmmovtes().modo = "N";
  linkageFrmmovtes().id = 0;
  linkageFrmmovtes().fecha = 19900310;
  auto r = h.open("FRMCXP", "TREASDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  auto& f = *r.form;
  elegir(f, "CboCom", "CP");
  hl::focus(f, "TxtNum");
  hl::type(f, "TxtNum", "5");
  h.messages.clear();
  input::focus(f.control("TxtRecDe"));
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().text.rfind("Se generó error en el Método VERIFICAR-EXISTE-NUM", 0),
            0u)
      << h.messages.back().text;
  EXPECT_TRUE(f.isOpen());
  // A failure is only told: the focus goes where the user sent it.
  EXPECT_EQ(f.focused(), &f.control("TxtRecDe"));
}

// A stand-in of the master search: a pick writes its record, a close
// without one leaves it as it was.
class BusquedaElegida : public Form, public lookups::Eleccion {
 public:
  BusquedaElegida(bool elige, std::string codigo)
      : Form("SEEKFORM"), elige_(elige), codigo_(std::move(codigo)) {
    on(Event::Opened, [this] {
      if (elige_) {
        seekformSalida().codigo = codigo_;
        seekformSalida().nombre = "Honorarios";
      }
      close();
    });
  }
  bool elegido() const override { return elige_; }

 private:
  bool elige_;
  std::string codigo_;
};

// F7 takes what the search's record holds when the search closes: a close
// without a pick fills the box with the last one picked.
TEST_F(CxpTest, UnaBusquedaSinEleccionLlenaLaCasillaConLoQueGuarda) {
  auto f = abrir();
  cabecera(*f);
  for (const bool elige : {true, false}) {
    SCOPED_TRACE(elige);
    h.standIn("SEEKFORM.dll", "SEEKFORM",
              [elige] { return std::make_unique<BusquedaElegida>(elige, "519595"); });
    hl::focus(*f, "TxtCta");
    hl::type(*f, "TxtCta", "5105");
    hl::menu(*f, "MnuBuscar");
    EXPECT_EQ(f->text("TxtCta").text().substr(0, 6), "519595");
    EXPECT_EQ(f->label("LblNomCta").caption(), "Honorarios");
  }
}

// F7 with a search form that cannot be opened: told as a database failure,
// the field as it was.
TEST_F(CxpTest, UnaBusquedaQueNoAbreSeInforma) {
  h.standIn("SEEKFORM.dll", "SEEKFORM", [] { return std::unique_ptr<Form>(); });
  auto f = abrir();
  cabecera(*f);
  hl::focus(*f, "TxtCta");
  hl::type(*f, "TxtCta", "5195");
  h.messages.clear();
  hl::menu(*f, "MnuBuscar");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método BUSCAR-EN-MAESTROS", 0), 0u)
      << h.messages[0].text;
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(f->text("TxtCta").text().substr(0, 4), "5195");
}

// A stored voucher of a year without tables: the three captures tell the
// load's failure by the standard report and stay open.
TEST_F(CxpTest, UnAnioSinTablasAlCargarEsUnErrorDeBase) {
  for (const char* forma : {"FRMCXP", "FRMCDE", "FRMRDC"}) {
    SCOPED_TRACE(forma);
    linkageFrmmovtes().modo = "M";
    linkageFrmmovtes().id = 1;
    linkageFrmmovtes().fecha = 19900310;
    h.messages.clear();
    auto r = h.open(forma, "TREASDESK.DLL");
    ASSERT_TRUE(r) << r.message;
    ASSERT_FALSE(h.messages.empty());
    for (const auto& m : h.messages) EXPECT_NE(m.text, "Año Sin Tablas de Movimiento");
    EXPECT_EQ(h.messages.back().text.rfind("Se generó error en el Método ", 0), 0u)
        << h.messages.back().text;
    EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
    EXPECT_TRUE(r.form->isOpen());
    r.form->close();
  }
}

// The payables and the disbursement captures keep their connection as the
// receipt does: a connection that will not open again is told at every tick
// and the capture stays; a failure the server reports is told and ends it,
// except a missing table and short code 1, which pass silently.
class ConexionPagoTest : public TesoreriaTest {
 protected:
  void SetUp() override {
    TesoreriaTest::SetUp();
    root().execute(
        "CREATE OR REPLACE TABLE vivo_log (n INT AUTO_INCREMENT PRIMARY KEY, conexion BIGINT)");
    ponerKeepAlive("INSERT INTO vivo_log (conexion) VALUES (CONNECTION_ID())");
  }
  void TearDown() override {
    restoreRoutines({"sp_keepalive"});
    root().execute("DROP TABLE IF EXISTS vivo_log");
    TesoreriaTest::TearDown();
  }
  void ponerKeepAlive(const std::string& cuerpo) {
    root().execute("CREATE OR REPLACE PROCEDURE sp_keepalive() SQL SECURITY INVOKER BEGIN " +
                   cuerpo + "; END");
  }
};

TEST_F(ConexionPagoTest, AFailureTheServerReportsEndsTheCaptureButAMissingTableIsSilent) {
  for (const char* forma : {"FRMCXP", "FRMCDE"}) {
    SCOPED_TRACE(forma);
    ponerKeepAlive("INSERT INTO vivo_log (conexion) VALUES (CONNECTION_ID())");
    root().execute("DELETE FROM vivo_log");
    h.messages.clear();
    linkageFrmmovtes().modo = "N";
    linkageFrmmovtes().id = 0;
    linkageFrmmovtes().fecha = anio_ * 10000LL + mes_ * 100 + 10;
    auto r = h.open(forma, "TREASDESK.DLL");
    ASSERT_TRUE(r) << r.message;
    auto& f = *r.form;
    EXPECT_EQ(f.timer("KeepAlive").interval(), 2000);
    hl::tick(f, "KeepAlive");
    EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;

    const struct {
      const char* cuerpo;
      bool cierra;
    } casos[] = {
        {"SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'pasa'", false},
        {"SELECT * FROM tabla_que_no_existe", false},
        {"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Servidor en mantenimiento'", true},
    };
    for (const auto& k : casos) {
      SCOPED_TRACE(k.cuerpo);
      ponerKeepAlive(k.cuerpo);
      h.messages.clear();
      hl::tick(f, "KeepAlive");
      EXPECT_EQ(f.isOpen(), !k.cierra);
      if (!k.cierra) {
        EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
        continue;
      }
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text,
                "Se generó error en el Método KeepAlive           -  Error Id. Servidor en "
                "mantenimiento");
      EXPECT_FALSE(f.timer("KeepAlive").enabled());
    }
  }
}

// The keep-alive reads its row's `activa` under a step of that name: a row
// without it is a failure the server reports, and the capture ends.
TEST_F(ConexionPagoTest, TheKeepAliveReadsActiva) {
  for (const char* forma : {"FRMCXP", "FRMCDE"}) {
    SCOPED_TRACE(forma);
    linkageFrmmovtes().modo = "N";
    linkageFrmmovtes().id = 0;
    linkageFrmmovtes().fecha = anio_ * 10000LL + mes_ * 100 + 10;
    auto r = h.open(forma, "TREASDESK.DLL");
    ASSERT_TRUE(r) << r.message;
    auto& f = *r.form;
    ponerKeepAlive("SELECT 1 AS activa");
    h.messages.clear();
    hl::tick(f, "KeepAlive");
    EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
    ponerKeepAlive("SELECT 1 AS otra");
    hl::tick(f, "KeepAlive");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método activa", 0), 0u)
        << h.messages[0].text;
    EXPECT_FALSE(f.isOpen());
  }
}

// A connection the server drops under a tick is the component's failure,
// told with its description, and the capture ends; a fault found on this
// side is told and the capture stays.
TEST_F(ConexionPagoTest, ALostConnectionEndsTheCaptureAFaultOnThisSideDoesNot) {
  for (const char* forma : {"FRMCXP", "FRMCDE"}) {
    SCOPED_TRACE(forma);
    root().execute("DELETE FROM vivo_log");
    linkageFrmmovtes().modo = "N";
    linkageFrmmovtes().id = 0;
    linkageFrmmovtes().fecha = anio_ * 10000LL + mes_ * 100 + 10;
    auto r = h.open(forma, "TREASDESK.DLL");
    ASSERT_TRUE(r) << r.message;
    auto& f = *r.form;
    h.messages.clear();
    hl::tick(f, "KeepAlive");
    ASSERT_TRUE(h.messages.empty()) << h.messages.front().text;
    const long long conexion = contar("SELECT MAX(conexion) FROM vivo_log");
    ponerKeepAlive("SIGNAL SQLSTATE 'HY000' SET MYSQL_ERRNO = 2000, MESSAGE_TEXT = 'x'");
    hl::tick(f, "KeepAlive");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text,
              "Se generó error en el Método KeepAlive           -  Error No. 2000 Falló la "
              "comunicación con el servidor de base de datos");
    EXPECT_TRUE(f.isOpen());
    ponerKeepAlive("INSERT INTO vivo_log (conexion) VALUES (CONNECTION_ID())");
    root().execute("KILL ?", {conexion});
    hl::tick(f, "KeepAlive");
    ASSERT_EQ(h.messages.size(), 2u);
    EXPECT_EQ(h.messages[1].text,
              "Se generó error en el Método KeepAlive           -  Error Id. Se perdió la conexión "
              "con el servidor de base de datos");
    EXPECT_EQ(h.messages[1].title, "Teskal - Valida Base de Datos");
    EXPECT_EQ(h.messages[1].style, mb::kCritical);
    EXPECT_FALSE(f.isOpen());
  }
}

}  // namespace
}  // namespace teskal::treasury
