// The quotation capture headless against the real database, on an ordinary
// user's session: its opening, the field checks, the line values and
// totals, adding and removing lines, the save of a new quotation and of a
// change, the load of a stored one and the failures that must leave nothing.
#include "sales/cotizacion/frmcotiza.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/records/capture_records.h"
#include "common/records/lookup_records.h"
#include "common/records/sales_dialog_records.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/lost_commit_answer.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/objects/object.h"
#include "platform/records/fields.h"
#include "sales/cotizacion/frmcotiza_grabar.h"
#include "tests/support/conexiones_abiertas.h"
#include "tests/support/filas_documento.h"
#include "tests/support/programa_reportes.h"
#include "tests/support/report_program_test.h"
#include "tests/support/routines.h"
#include "tests/support/session_test.h"
#include "tests/support/sin_clase_impresion.h"
#include "tests/support/titulos_visibles.h"

namespace teskal::sales {
namespace {

using namespace forms;
namespace hl = forms::headless;
namespace fs = std::filesystem;
using records::Digits;
using records::Text;

std::vector<std::string> gImpresiones;
fs::path gCarpeta;

// The print class: writes a data file and names it, recording what it was asked.
class ImpresoraPrueba : public objects::Object {
 public:
  ImpresoraPrueba() {
    method("IMPVENCOT", 8, [](const objects::Args& a) {
      gImpresiones.push_back(a[2].get<Text<5>>().trimmed() + "|" + a[3].get<Text<18>>().trimmed() +
                             "|" + a[4].get<Digits<8>>().str() + "|" +
                             std::to_string(a[6].get<Digits<11>>().value()));
      const fs::path archivo = gCarpeta / "cotizacion.KWD";
      std::ofstream(archivo) << "TEMPLATE=REPORTES\\COMFACCOT.KWX\n";
      a[7].get<Text<256>>() = archivo.string();
      return 0LL;
    });
  }
};

class CotizaTest : public teskal::testing::SessionTest {
 protected:
  static void SetUpTestSuite() {
    SessionTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2024)");
  }
  void TearDown() override {
    root().execute("DROP TRIGGER IF EXISTS tr_falla_cotiza");
    unsetenv("TESKAL_PROGRAM_FILES");
    SessionTest::TearDown();
  }
  void SetUp() override {
    SessionTest::SetUp();
    for (const char* t :
         {"mae_comprobantes", "mae_productos", "mae_terceros", "mae_proyectos", "mae_iva",
          "tmp_cabeza", "ref_monedas", "movinv_cab_2024", "movinv_det_2024", "movinv_ven_2024",
          "movinv_imp_2024", "movinv_ccm_2024", "movinv_quorvantis_2024"})
      root().execute(std::string("DELETE FROM ") + t);
    linkageEmpresa().codigo = 1;
    linkageEmpresa().tipo = "";
    root().execute(
        "INSERT INTO ref_monedas (id, mon_abrevia, mon_nombre) VALUES "
        "(1, 'COP', 'Peso'), (2, 'USD', 'Dólar')");
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_cot, com_controla, "
        "com_prox, com_proy) VALUES (1, 'CT', 'Cotización', 1, 1, 57, 1), (1, 'CM', "
        "'Cotización manual', 1, 0, 0, 1), (1, 'CX', 'Cotización exterior', 1, 1, 1, 0), "
        "(1, 'FV', 'Factura', 0, 1, 1, 0)");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_iva, art_inc_iva, "
        "art_controlex, art_costo, art_pre_vta1, art_pre_vta2, art_pre_vta3, art_tipoprod) "
        "VALUES (1, 'P1', 'Lámina', '01', 0, 1, 10, 100, 200, 300, 'PT'), "
        "(1, 'P2', 'Servicio', '01', 1, 0, 0, 119, 119, 119, 'PT'), "
        "(1, 'P3', 'Exento', '', 0, 0, 0, 2.49, 2.49, 2.49, 'PT')");
    root().execute("INSERT INTO mae_iva (empresa, cod, por) VALUES (1, '01', 19)");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_SUC, TER_VENDEDOR, TER_LPRECIO) "
        "VALUES (800100200, 'Obras del Norte', 'S1', 71000, 1), (71000, 'Vendedor', '', 0, 1)");
    root().execute(
        "INSERT INTO mae_sucursales (empresa, cod, nombre, zona, centro, vendedor, lp) VALUES "
        "(1, 'S1', 'Norte', 'Z1', 'C1', 71000, 2)");
    root().execute("INSERT INTO mae_proyectos (empresa, cod, nombre) VALUES (1, 'PR1', 'Obra')");
    signIn(uniqueId("cot"), "U");
    for (const char* t : {"CT", "CM"}) grant(linkageUsuario().usuario.trimmed(), "com", t, "", t);
    grant(linkageUsuario().usuario.trimmed(), "emp", "1", "");
    grant(linkageUsuario().usuario.trimmed(), "op", "51", "");
    linkageFrmmovven().modo = "N";
    linkageFrmmovven().fecha = 20240229;
    gImpresiones.clear();
    gCarpeta = folder();
    objects::registerClass<ImpresoraPrueba>("PRINTKIT.CLSIMPDOC");
    const fs::path programa = folder() / "kwx";
    std::ofstream(programa) << "#!/bin/sh\nexit 0\n";
    ::chmod(programa.c_str(), 0700);
    ::teskal::testing::programaReportes(programa.c_str());
    h.standIn("", "FRMQUORVANTIS");
  }

  // The form with the header a quotation needs: type (its index), customer,
  // branch, seller and project.
  std::shared_ptr<FRMCOTIZA> abrir(int tipo = 0) {
    auto f = h.open<FRMCOTIZA>();
    if (f->combo("CboCom").enabled()) hl::chooseIndex(*f, "CboCom", tipo);
    if (f->text("TxtNum").enabled()) {
      hl::focus(*f, "TxtNum");
      hl::type(*f, "TxtNum", "A-100");
    }
    entrar(*f, "TxtIDProvee", "800100200");
    entrar(*f, "txtSuc", "S1");
    entrar(*f, "txtProy", "PR1");
    hl::focus(*f, "TxtConcepto");
    return f;
  }
  // A box typed and left, as the user does; false when its check refused
  // the value and kept the focus.
  static bool entrar(FRMCOTIZA& f, const char* caja, const std::string& valor) {
    hl::focus(f, caja);
    hl::type(f, caja, valor);
    try {
      hl::focus(f, "TxtConcepto");
      return true;
    } catch (const std::logic_error&) {
      return false;
    }
  }
  // A line typed and added, in the currency of that index of the list.
  static void linea(FRMCOTIZA& f, const std::string& codigo, const std::string& cantidad,
                    int moneda = 0, const std::string& precio = "") {
    if (f.combo("CboMoneda").listCount() > moneda) hl::chooseIndex(f, "CboMoneda", moneda);
    hl::focus(f, "TxtCod");
    hl::type(f, "TxtCod", codigo);
    hl::focus(f, "TxtCantidad");
    hl::type(f, "TxtCantidad", cantidad);
    if (!precio.empty()) {
      hl::focus(f, "TxtCosUni");
      hl::type(f, "TxtCosUni", precio);
    }
    hl::click(f, "CMDADD");
  }
  long long uno(const std::string& sql, std::initializer_list<data::Value> v = {}) {
    data::Recordset rs(root(), sql, v);
    return rs.eof() ? -1 : rs.field(0).int64();
  }
  std::string texto(const std::string& sql, std::initializer_list<data::Value> v = {}) {
    data::Recordset rs(root(), sql, v);
    return rs.eof() ? std::string("<none>") : rs.field(0).str();
  }
  static std::string foco(const Form& f) {
    return f.focused() ? std::string(f.focused()->name()) : std::string();
  }
  std::string ultimoMensaje() const {
    return h.messages.empty() ? std::string() : h.messages.back().text;
  }
  // A saved quotation opened again for change.
  std::shared_ptr<FRMCOTIZA> cambiar(long long id) {
    linkageFrmmovven().modo = "M";
    linkageFrmmovven().id = static_cast<unsigned long long>(id);
    return h.open<FRMCOTIZA>();
  }
};

TEST_F(CotizaTest, OpensNewWithTypesCurrenciesAndDesignTerms) {
  linkageFrmmovven().fecha = 20240200;
  auto f = h.open<FRMCOTIZA>();
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_EQ(f->grid("VSFlexTotal").rows(), 1);
  const Grid& ccm = f->grid("VSFlexCcm");
  // Ten terms under the heading, one per stored column: "TRM" is what the
  // exchange-rate row shows, the instalment rows start at "0".
  const std::pair<const char*, const char*> terminos[] = {{"Atención", ""},
                                                          {"Tasa de Cambio", "TRM"},
                                                          {"IVA", ""},
                                                          {"Forma de Pago", "CONTADO"},
                                                          {"Cuota Inicial", "0"},
                                                          {"Numero de Cuotas", "0"},
                                                          {"Valor Cuota", "0"},
                                                          {"Garantía", ""},
                                                          {"Tiempo de Entrega", ""},
                                                          {"Validez de la Oferta", ""}};
  ASSERT_EQ(ccm.rows(), 11);
  for (int r = 1; r <= 10; ++r) {
    EXPECT_EQ(ccm.textMatrix(r, 0), terminos[r - 1].first) << r;
    EXPECT_EQ(ccm.textMatrix(r, 1), terminos[r - 1].second) << r;
  }
  // Only the granted types, each at its fixed positions: code, "|", name,
  // numbering flag, branch, centre and project flags; the first one's
  // numbering in force.
  const ComboBox& cbo = f->combo("CboCom");
  ASSERT_EQ(cbo.listCount(), 2);
  ASSERT_EQ(cbo.items().size(), 2u);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(cbo.items()[i], cbo.code(i));
  EXPECT_EQ(cbo.items()[0].substr(0, 9), "CT    | C");
  EXPECT_EQ(cbo.items()[0].substr(cbo.items()[0].size() - 6), " 1 001");
  EXPECT_EQ(cbo.items()[1].substr(cbo.items()[1].size() - 6), " 0 001");
  EXPECT_EQ(f->tipo(), "CT");
  EXPECT_FALSE(f->text("TxtNum").enabled());
  EXPECT_TRUE(f->text("TxtNum").transparent());
  EXPECT_EQ(f->check("ChkNumAuto").value(), 1);
  hl::chooseIndex(*f, "CboCom", 1);
  EXPECT_TRUE(f->text("TxtNum").enabled());
  EXPECT_FALSE(f->text("TxtNum").transparent());
  EXPECT_EQ(f->check("ChkNumAuto").value(), 0);
  // The totals' base has no display format of its own.
  EXPECT_EQ(f->grid("VSFlexTotal").colFormat(3), "");
  EXPECT_EQ(f->grid("VSFlexTotal").colFormat(5), "Currency");
  // The line's boxes stand without labels of their own.
  for (const char* l : {"LBL-COD", "LBL-MON", "LBL-CANT", "LBL-COSUNI", "LBL-CODIVA", "LBL-PORIVA",
                        "LBL-VALOR", "LBL-CONC"})
    EXPECT_FALSE(f->has(l)) << l;
  // Currencies by id, abbreviation and nine-digit id at their places.
  const ComboBox& mon = f->combo("CboMoneda");
  ASSERT_EQ(mon.listCount(), 2);
  // Shown as built: the abbreviation, blanks to 29, the id at 30-38.
  EXPECT_EQ(mon.text(), "COP" + std::string(26, ' ') + "000000001");
  EXPECT_EQ(mon.selectedCode(), mon.text());
  EXPECT_FALSE(f->pictureButton("CMDQUORVANTIS").visible());
  // A whole month's list: the day is typed, from 1.
  EXPECT_EQ(f->text("TXTDIA").text(), "1");
  EXPECT_FALSE(f->text("TXTDIA").readOnly());
  EXPECT_FALSE(f->text("TXTDIA").transparent());
  EXPECT_EQ(f->timer("KeepAlive").interval(), 2000);
  EXPECT_TRUE(f->timer("KeepAlive").enabled());
  EXPECT_EQ(f->label("LblIdccm").caption(), "0");
  for (const char* n : {"LblId", "LblIdccm"}) EXPECT_EQ(f->label(n).picture(), "99999999999") << n;
  hl::tick(*f, "KeepAlive");
  EXPECT_TRUE(h.messages.empty());
}

// Every failing tick is told, short code 1 and a missing table
// passed over; the form stays open and the next tick tries again.
TEST_F(CotizaTest, EveryFailingKeepAliveTickIsToldAndTheFormStaysOpen) {
  linkageFrmmovven().fecha = 20240215;
  const auto antes = teskal::testing::conexionesAbiertas(root());
  auto f = h.open<FRMCOTIZA>();
  teskal::testing::KeepAliveQueFalla keepAlive{root()};
  const auto falla = [&](const std::string& cuerpo) {
    keepAlive.fallar(cuerpo);
    hl::tick(*f, "KeepAlive");
  };
  falla("SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'pasa'");
  falla("SELECT * FROM tabla_que_no_existe");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  // The server drops the connection: told as a failure before it answered,
  // the quotation kept open; its next tick opens it again.
  teskal::testing::terminarConexionesNuevas(root(), antes);
  h.messages.clear();
  hl::tick(*f, "KeepAlive");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages.back().text.rfind(
                "Se generó error en el Método KeepAlive           -  Error No. ", 0),
            0u)
      << h.messages.back().text;
  ASSERT_TRUE(f->isOpen());
  h.messages.clear();
  falla("SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'servidor no disponible'");
  hl::tick(*f, "KeepAlive");
  ASSERT_EQ(h.messages.size(), 2u);
  for (const auto& m : h.messages) {
    EXPECT_EQ(m.text,
              "Se generó error en el Método KeepAlive           -  Error Id. servidor no "
              "disponible");
    EXPECT_EQ(m.title, "Teskal - Valida Base de Datos");
  }
  EXPECT_TRUE(f->isOpen());
  // A row read: its activa column is asked for, under its own name.
  h.messages.clear();
  falla("SELECT '1' AS activa");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  falla("SELECT '1' AS otra");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "Se generó error en el Método activa              -  Error Id. No existe el campo "
            "activa en el conjunto de registros");
  EXPECT_TRUE(f->isOpen());
}

TEST_F(CotizaTest, DayCheckTakesMonthLengthsAndLeapYears) {
  struct Caso {
    int mes;  // yyyymm00 of the list
    const char* dia;
    bool aceptado;
  } casos[] = {{202402, "29", true}, {202302, "29", false}, {202404, "31", false},
               {202404, "30", true}, {202401, "0", false},  {202413, "1", false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.mes) + " day " + c.dia);
    h.messages.clear();
    linkageFrmmovven().fecha = static_cast<unsigned long long>(c.mes) * 100;
    auto f = h.open<FRMCOTIZA>();
    EXPECT_EQ(entrar(*f, "TXTDIA", c.dia), c.aceptado);
    EXPECT_EQ(h.messages.empty(), c.aceptado);
    // The boxes are the document date, a refused day too.
    EXPECT_EQ(f->fecha(), c.mes * 100 + std::stoi(c.dia));
    if (!c.aceptado) {
      EXPECT_EQ(ultimoMensaje(), "Día fuera del rango permitido");
    }
    f->close();
  }
  // The year and the month are typed; leaving them checks nothing, the day
  // is checked against them when its own box is left.
  h.messages.clear();
  linkageFrmmovven().fecha = 20240300;
  auto f = h.open<FRMCOTIZA>();
  ASSERT_FALSE(f->text("TXTANO").readOnly());
  ASSERT_FALSE(f->text("TXTMES").readOnly());
  EXPECT_TRUE(entrar(*f, "TXTDIA", "31"));
  EXPECT_TRUE(entrar(*f, "TXTMES", "4"));
  EXPECT_TRUE(entrar(*f, "TXTANO", "2023"));
  EXPECT_TRUE(h.messages.empty()) << ultimoMensaje();
  EXPECT_FALSE(entrar(*f, "TXTDIA", "31"));
  EXPECT_EQ(ultimoMensaje(), "Día fuera del rango permitido");
  hl::type(*f, "TXTDIA", "1");
  EXPECT_TRUE(entrar(*f, "TXTMES", "3"));
  EXPECT_TRUE(entrar(*f, "TXTDIA", "31"));
  EXPECT_EQ(f->fecha(), 20230331);
  f->close();
  // A full date leaves the day read-only, transparent, in the year's colour.
  linkageFrmmovven().fecha = 20240229;
  auto g = h.open<FRMCOTIZA>();
  EXPECT_TRUE(g->text("TXTDIA").readOnly());
  EXPECT_TRUE(g->text("TXTDIA").transparent());
  EXPECT_EQ(g->text("TXTDIA").foreColor(), g->text("TXTANO").foreColor());
}

TEST_F(CotizaTest, CustomerAndBranchFillSellerAndPriceList) {
  auto f = h.open<FRMCOTIZA>();
  entrar(*f, "TxtIDProvee", "800100200");
  EXPECT_EQ(f->label("LblNomProvee").caption(), "Obras del Norte");
  EXPECT_EQ(f->text("txtSuc").text(), "S1");
  EXPECT_EQ(f->text("txtVen").value(), Decimal(71000));
  EXPECT_EQ(f->label("LblLpNum").caption(), "1");
  entrar(*f, "txtSuc", "S1");
  EXPECT_EQ(f->label("LblNomSuc").caption(), "Norte");
  EXPECT_EQ(f->label("LblLpNum").caption(), "1");  // the customer's list stays
  entrar(*f, "txtVen", "71000");
  EXPECT_EQ(f->label("LblNomVen").caption(), "Vendedor");
  // Codes that do not exist, each with its routine's message; the focus stays.
  EXPECT_FALSE(entrar(*f, "TxtIDProvee", "999"));
  EXPECT_EQ(ultimoMensaje(), "** No Existe el Tercero **");
  EXPECT_EQ(foco(*f), "TxtIDProvee");
  // The refused code stays in its box and the name before it in its label;
  // an empty box is the id 0, refused the same way.
  EXPECT_EQ(f->text("TxtIDProvee").text(), "999");
  EXPECT_EQ(f->label("LblNomProvee").caption(), "Obras del Norte");
  const std::size_t vistos = h.messages.size();
  EXPECT_FALSE(entrar(*f, "TxtIDProvee", ""));
  EXPECT_EQ(h.messages.size(), vistos + 1);
  EXPECT_EQ(ultimoMensaje(), "** No Existe el Tercero **");
  EXPECT_EQ(foco(*f), "TxtIDProvee");
  ASSERT_TRUE(entrar(*f, "TxtIDProvee", "800100200"));
  EXPECT_FALSE(entrar(*f, "txtSuc", "ZZ"));
  EXPECT_EQ(ultimoMensaje(), "** No Existe la Sucursal **");
  EXPECT_FALSE(entrar(*f, "txtProy", "NO"));
  EXPECT_EQ(ultimoMensaje(), "** No Existe el Proyecto **");
}

// The project box is open whatever the type says of projects: a line
// without a project is refused until one is given, and an empty box is
// checked as any code.
TEST_F(CotizaTest, AProjectIsAskedOnEveryQuotation) {
  root().execute("UPDATE mae_comprobantes SET com_proy = 0 WHERE empresa = 1");
  auto f = h.open<FRMCOTIZA>();
  ASSERT_TRUE(f->text("txtProy").enabled());
  if (f->text("TxtNum").enabled()) entrar(*f, "TxtNum", "A-100");
  entrar(*f, "TxtIDProvee", "800100200");
  entrar(*f, "txtSuc", "S1");
  linea(*f, "P1", "2");
  EXPECT_EQ(ultimoMensaje(), "Faltan datos para completar la operación");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  ASSERT_TRUE(entrar(*f, "txtProy", "PR1"));
  h.messages.clear();
  linea(*f, "P1", "2");
  EXPECT_TRUE(h.messages.empty()) << ultimoMensaje();
  EXPECT_EQ(f->grid("TABMOV").rows(), 2);
  EXPECT_FALSE(entrar(*f, "txtProy", ""));
  EXPECT_EQ(ultimoMensaje(), "** No Existe el Proyecto **");
  EXPECT_EQ(foco(*f), "txtProy");
  EXPECT_EQ(f->label("LblNomProy").caption(), "Obra");
}

TEST_F(CotizaTest, MastersSearchTakesOnlyAPickOfTheFieldsKind) {
  auto f = h.open<FRMCOTIZA>();
  std::string modo, texto, ano;
  std::function<void()> respuesta = [] {};
  h.standIn("SEEKFORM", "SEEKFORM", [&] {
    auto form = std::make_unique<Form>("SEEKFORM");
    form->on(Event::Opened, [&] {
      modo = seekformEntrada().tipo.trimmed();
      texto = lkTextoCadena().texto.trimmed();
      ano = std::to_string(seekformEntrada().ano.value());
      respuesta();
    });
    return form;
  });
  // The search's year is the year box as it stands.
  hl::type(*f, "TXTANO", "2025");
  hl::focus(*f, "txtProy");
  hl::type(*f, "txtProy", "PR");
  respuesta = [] {
    seekformSalida().tipo = "PROY";
    seekformSalida().codigo = "PR1";
    seekformSalida().nombre = "Obra";
  };
  hl::menu(*f, "MnuBuscar");
  EXPECT_EQ(modo, "PROY");
  EXPECT_EQ(texto, "PR");
  EXPECT_EQ(ano, "2025");
  EXPECT_EQ(f->text("txtProy").text(), "PR1");
  EXPECT_EQ(f->label("LblNomProy").caption(), "Obra");
  // A search closed without a pick empties the box and its name, as its
  // blank answer reads; a numeric box shows 0.
  respuesta = [] {};
  hl::menu(*f, "MnuBuscar");
  EXPECT_EQ(f->text("txtProy").text(), "");
  EXPECT_EQ(f->label("LblNomProy").caption(), "");
  hl::type(*f, "txtProy", "PR1");
  hl::focus(*f, "TxtIDProvee");
  hl::menu(*f, "MnuBuscar");
  EXPECT_EQ(f->text("TxtIDProvee").text(), "0");
  EXPECT_EQ(f->label("LblNomProvee").caption(), "");
  hl::type(*f, "TxtIDProvee", "800100200");
  // The number box and the inert menu items search and change nothing.
  const int llamadas = h.count("SEEKFORM");
  hl::chooseIndex(*f, "CboCom", 1);
  hl::focus(*f, "TxtNum");
  hl::type(*f, "TxtNum", "7");
  hl::menu(*f, "MnuBuscar");
  hl::focus(*f, "TxtConc");
  hl::type(*f, "TxtConc", "línea");
  hl::type(*f, "TxtConcepto", "cabecera");
  // "&Copiar Dato Anterior" and "Calcular Vencimiento" change nothing;
  // "Copiar Dato de Cabecera" copies the header comment into the line's,
  // from whatever box has the focus.
  for (const char* caja : {"TxtConc", "TxtCod", "TxtConcepto"}) {
    SCOPED_TRACE(caja);
    hl::focus(*f, caja);
    for (const char* m : {"MnuCV", "MnuVence"}) hl::menu(*f, m);
    EXPECT_EQ(f->text("TxtConc").text(), "línea");
    hl::menu(*f, "MnuCZ");
    EXPECT_EQ(f->text("TxtConc").text(), "cabecera");
    hl::type(*f, "TxtConc", "línea");
  }
  hl::dblClickCell(*f, "TABMOV", 0, 1);
  EXPECT_EQ(h.count("SEEKFORM"), llamadas);
  EXPECT_TRUE(h.messages.empty());
}

// F7 holds the year it searches as the document date's year too, which the
// capture's work header takes with the first line; a 29 February the year
// lacks becomes the 28th, and the day box keeps what it shows.
TEST_F(CotizaTest, TheSearchsYearIsTheDocumentDatesToo) {
  h.standIn("", "SEEKFORM");
  struct Caso {
    int abierta;
    const char *ano, *fecha, *dia;
  } casos[] = {
      {20240315, "2025", "2025/03/15", "15"},
      {20240229, "2025", "2025/02/28", "29"},
      {20240229, "2028", "2028/02/29", "29"},
      {20240200, "2026", "2026/02/01", "1"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.abierta) + " " + c.ano);
    linkageFrmmovven().fecha = c.abierta;
    auto f = abrir(0);
    hl::focus(*f, "TXTANO");
    hl::type(*f, "TXTANO", c.ano);
    hl::focus(*f, "TxtIDProvee");
    hl::menu(*f, "MnuBuscar");
    EXPECT_EQ(seekformEntrada().ano.str(), c.ano);
    ASSERT_TRUE(entrar(*f, "TxtIDProvee", "800100200"));
    linea(*f, "P1", "1");
    EXPECT_EQ(texto("SELECT DATE_FORMAT(tmp_fecha, '%Y/%m/%d') FROM tmp_cabeza WHERE tmp_id = ?",
                    {f->text("TxtTmpId").value().toInt64()}),
              c.fecha);
    EXPECT_EQ(f->text("TXTDIA").text(), c.dia);
    f->close();
  }
}

TEST_F(CotizaTest, ProductPriceFollowsListAndVatInclusion) {
  struct Caso {
    const char* cliente;  // price list of the customer
    const char* producto;
    bool incluir;
    const char* precio;
  } casos[] = {
      {"1", "P1", false, "100.00"}, {"3", "P1", false, "300.00"}, {"9", "P1", false, "100.00"},
      {"1", "P1", true, "119.00"},  {"1", "P2", false, "100.00"}, {"1", "P2", true, "119.00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.producto) + " list " + c.cliente);
    root().execute("UPDATE mae_terceros SET TER_LPRECIO = ? WHERE TER_NIT = 800100200",
                   {std::string(c.cliente)});
    auto f = abrir();
    if (c.incluir) hl::click(*f, "ChkIvaInc");
    entrar(*f, "TxtCod", c.producto);
    EXPECT_EQ(f->text("TxtCosUni").text(), c.precio);
    EXPECT_EQ(f->text("TxtPorIva").value(), Decimal(19));
    f->close();
  }
}

TEST_F(CotizaTest, LineValueCutsAndRoundsPesos) {
  struct Caso {
    int moneda;  // 0 COP, 1 USD
    const char *cantidad, *precio, *valor;
  } casos[] = {{0, "3", "1.50", "5"},      {1, "3", "1.50", "4.50"}, {0, "2.5", "0.99", "2"},
               {1, "2.5", "0.99", "2.47"}, {0, "1", "2.49", "2"},    {0, "1", "2.50", "3"},
               {1, "1", "2.49", "2.49"},   {1, "1", "0", "0"}};
  auto f = abrir();
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.cantidad) + " x " + c.precio);
    linea(*f, "P3", c.cantidad, c.moneda, c.precio);
    const Grid& g = f->grid("TABMOV");
    EXPECT_EQ(g.value(g.rows() - 1, 7), Decimal::fromString(c.valor));
  }
  EXPECT_TRUE(h.messages.empty()) << ultimoMensaje();
  // A value beyond twelve integer digits is refused and nothing is added.
  const int filas = f->grid("TABMOV").rows();
  linea(*f, "P3", "1000000000", 1, "1000");
  EXPECT_EQ(ultimoMensaje(), "El valor de la línea excede el tamaño permitido");
  EXPECT_EQ(f->grid("TABMOV").rows(), filas);
  EXPECT_EQ(uno("SELECT COUNT(*) FROM tmp_detalle_inv WHERE tmp_id = ?", {f->tmpId()}), filas - 1);
}

TEST_F(CotizaTest, AddChecksRefuseWithFocusAndWriteNothing) {
  struct Caso {
    const char* vaciar;  // the box left blank
    const char* foco;
  } casos[] = {{"TxtNum", "TxtNum"},          {"TxtIDProvee", "TxtIDProvee"}, {"txtSuc", "txtSuc"},
               {"txtProy", "txtProy"},        {"txtVen", "txtVen"},           {"TxtCod", "TxtCod"},
               {"TxtCantidad", "TxtCantidad"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.vaciar);
    h.messages.clear();
    auto f = abrir(1);
    hl::focus(*f, "TxtCod");
    hl::type(*f, "TxtCod", "P1");
    hl::focus(*f, "TxtCantidad");
    hl::type(*f, "TxtCantidad", "2");
    hl::type(*f, c.vaciar, "");
    hl::click(*f, "CMDADD");
    EXPECT_EQ(ultimoMensaje(), "Faltan datos para completar la operación");
    EXPECT_EQ(h.messages.back().title, "Teskal - Valida Captura de Registros en Inventario");
    EXPECT_EQ(foco(*f), c.foco);
    EXPECT_EQ(f->grid("TABMOV").rows(), 1);
    EXPECT_EQ(uno("SELECT COUNT(*) FROM tmp_cabeza"), 0);
    f->close();
  }
}

TEST_F(CotizaTest, AddsWriteOneCaptureAndAFailureLeavesNothing) {
  auto f = abrir(1);
  linea(*f, "P1", "2", 1);
  ASSERT_TRUE(h.messages.empty()) << ultimoMensaje();
  const long long tmp = f->tmpId();
  ASSERT_NE(tmp, 0);
  EXPECT_FALSE(f->combo("CboCom").enabled());
  EXPECT_FALSE(f->text("TxtNum").enabled());
  EXPECT_EQ(texto("SELECT CONCAT_WS('|', tmp_modulo, tmp_comp, tmp_numero, tmp_nit, tmp_suc, "
                  "tmp_cen, tmp_zon, tmp_proy, tmp_ven, tmp_fecha) FROM tmp_cabeza"),
            "cot|CM|A-100|800100200|S1|C1|Z1|PR1|71000|2024-02-29");
  // The price and value are the work row's unit cost and total; its base
  // is kept for the totals, the other captures' columns (the weight among
  // them, whose default is 1) left to the table.
  EXPECT_EQ(texto("SELECT CONCAT_WS('|', tmp_id_ldet, tmp_mon, tmp_cantidad, tmp_cosuni, "
                  "tmp_total, tmp_inv, tmp_ser, tmp_lot, tmp_valoru, tmp_valort, tmp_peso, "
                  "tmp_baseimp > 0) FROM tmp_detalle_inv"),
            "0|2|2.0000|100.0000|200.00|0|0|0|0.0000|0.00|1.0000|1");
  const Grid& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 2);
  EXPECT_EQ(g.textMatrix(1, 2), "USD");
  EXPECT_EQ(g.value(1, 9).toInt64(), uno("SELECT tmp_id_det FROM tmp_detalle_inv"));
  EXPECT_EQ(g.value(1, 13), Decimal(0));
  EXPECT_EQ(f->text("TxtCod").text(), "");
  EXPECT_EQ(foco(*f), "TxtCod");
  EXPECT_EQ(f->combo("CboMoneda").listIndex(), 1);  // the currency chosen stays

  linea(*f, "P2", "1");
  EXPECT_EQ(uno("SELECT COUNT(*) FROM tmp_cabeza"), 1);
  EXPECT_EQ(f->tmpId(), tmp);
  ASSERT_EQ(g.rows(), 3);

  root().execute(
      "CREATE TRIGGER tr_falla_cotiza BEFORE INSERT ON tmp_detalle_inv FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
  linea(*f, "P3", "1");
  EXPECT_NE(ultimoMensaje().find("ADICIONAR-REGISTRO"), std::string::npos) << ultimoMensaje();
  EXPECT_EQ(g.rows(), 3);
  EXPECT_EQ(uno("SELECT COUNT(*) FROM tmp_detalle_inv WHERE tmp_id = ?", {tmp}), 2);
  // The adding flag is at rest: a click shows the line again.
  hl::clickCell(*f, "TABMOV", 1, 1);
  EXPECT_EQ(f->label("LblRow").caption(), "1");
  EXPECT_EQ(f->label("LblNomArt").caption(), "Lámina");

  // A failed first line leaves no capture header either.
  auto otra = abrir(1);
  linea(*otra, "P3", "1");
  EXPECT_EQ(otra->tmpId(), 0);
  EXPECT_EQ(uno("SELECT COUNT(*) FROM tmp_cabeza"), 1);
  EXPECT_TRUE(otra->combo("CboCom").enabled());
}

// The grid shows the line, its currency by abbreviation, and after it the
// work values the form reads back (the work and stored lines, the tax
// account, the currency's id).
TEST_F(CotizaTest, TheGridShowsTheLineAndItsWorkValues) {
  auto f = abrir(1);
  linea(*f, "P1", "2", 1);
  const Grid& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 2) << ultimoMensaje();
  EXPECT_EQ(
      teskal::testing::titulosVisibles(g),
      (std::vector<std::string>{"Fila", "Código Producto", "Mon", "Cantidad", "Valor Unitario",
                                "IVA", "% IVA", "Total Artículo", "Concepto o Comentarios",
                                "iddettmp", "cta iva", "mon id", "inciva", "detid", "venid"}));
  EXPECT_EQ(g.textMatrix(1, 2), "USD");
  EXPECT_EQ(g.value(1, 11).toInt64(), 2);
}

TEST_F(CotizaTest, TotalsAreTheInvoiceEnginesForInclusiveAndExclusiveLines) {
  auto f = abrir(1);
  linea(*f, "P1", "2");  // 200 plus VAT
  hl::click(*f, "ChkIvaInc");
  linea(*f, "P2", "1");  // 119 with its VAT
  linea(*f, "P3", "1");  // 2.49 without VAT, 2 pesos
  const Grid& t = f->grid("VSFlexTotal");
  std::vector<std::string> esperado;
  Decimal suma;
  {
    // A quotation's totals: every row the routine gives is shown and summed,
    // none of them one the forms hide.
    data::Recordset rs(root(), "CALL sp_totales_tmpven(1, 2024, ?, 'I', 'P', 0, 0, 0)",
                       {f->tmpId()});
    for (; !rs.eof(); rs.moveNext()) {
      EXPECT_EQ(rs["tmp_oculto"].int64(), 0) << rs["tmp_tipotot"].str();
      esperado.push_back(rs["tmp_tipotot"].str() + "|" + rs["tmp_codimp"].str() + "|" +
                         rs["tmp_valor"].decimal().truncate(2).toString(2));
      suma += rs["tmp_valor"].decimal().truncate(2);
    }
  }
  ASSERT_EQ(t.rows(), static_cast<int>(esperado.size()) + 2);
  for (std::size_t i = 0; i < esperado.size(); ++i)
    EXPECT_EQ(t.textMatrix(static_cast<int>(i) + 1, 0) + "|" +
                  t.textMatrix(static_cast<int>(i) + 1, 2) + "|" +
                  t.value(static_cast<int>(i) + 1, 5).toString(2),
              esperado[i]);
  EXPECT_EQ(t.textMatrix(t.rows() - 1, 0), "TOTAL DOCUMENTO");
  // 200 + 100 + 2 before VAT, 19 % on 300: 359 in all.
  EXPECT_EQ(t.value(t.rows() - 1, 5), Decimal(359));
  EXPECT_EQ(suma, Decimal(359));
  EXPECT_TRUE(t.textMatrix(1, 1).empty());
}

TEST_F(CotizaTest, RemovalAsksForALineConfirmsAndRebuildsTotals) {
  auto f = abrir(1);
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMDRET");
  EXPECT_EQ(ultimoMensaje(), "Debe seleccionar un registro para eliminar");
  for (const char* p : {"P1", "P2", "P3"}) linea(*f, p, "1");
  // Added lines are not selected: the removal still asks for one.
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMDRET");
  EXPECT_EQ(ultimoMensaje(), "Debe seleccionar un registro para eliminar");
  hl::clickCell(*f, "TABMOV", 2, 1);
  EXPECT_EQ(f->label("LblNomArt").caption(), "Servicio");
  h.answers.push_back(mb::kNo);
  hl::click(*f, "CMDRET");
  EXPECT_EQ(f->grid("TABMOV").rows(), 4);
  EXPECT_EQ(uno("SELECT COUNT(*) FROM tmp_detalle_inv"), 3);
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMDRET");
  EXPECT_EQ(h.messages.back().text, "Está seguro de eliminar el registro ?");
  const Grid& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(g.textMatrix(2, 1), "P3");
  EXPECT_EQ(g.value(2, 0), Decimal(3));  // not renumbered
  EXPECT_EQ(uno("SELECT COUNT(*) FROM tmp_detalle_inv WHERE tmp_cod = 'P2'"), 0);
  const Grid& t = f->grid("VSFlexTotal");
  EXPECT_EQ(t.value(t.rows() - 1, 5), Decimal(121));  // 100 + 19 + 2
  EXPECT_EQ(f->list("LstBorrar").listCount(), 0);
  // The selection stays on its row, which now holds the line below.
  EXPECT_EQ(f->label("LblRow").caption(), "2");
  h.messages.clear();
  h.answers.push_back(mb::kNo);
  hl::click(*f, "CMDRET");
  EXPECT_EQ(ultimoMensaje(), "Está seguro de eliminar el registro ?");
  EXPECT_EQ(f->grid("TABMOV").rows(), 3);
}

TEST_F(CotizaTest, SaveChecksRefuseBeforeWriting) {
  // Before the first line there is no work header: its first read fails
  // and is told as a database failure under the column being read; nothing
  // is written.
  auto f = abrir(1);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_NE(ultimoMensaje().find("Método tmp_comp "), std::string::npos) << ultimoMensaje();
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(uno("SELECT COUNT(*) FROM movinv_cab_2024"), 0);
  EXPECT_TRUE(gImpresiones.empty());
  // A seller blanked after the first line is refused by its own check and
  // never reaches the work header the save reads.
  f->close();
  h.messages.clear();
  auto g = abrir(1);
  linea(*g, "P1", "1");
  hl::type(*g, "txtVen", "");
  hl::click(*g, "CMD-SALVAR");  // the seller's own check speaks as its box is left
  EXPECT_EQ(uno("SELECT cab_ven FROM movinv_cab_2024"), 71000);
}

// A header box changed after the first line reaches the work header as it is
// left, so the save stores what the form shows; a loaded quotation's project,
// kept in the work header while its box is blank, stays.
TEST_F(CotizaTest, AHeaderChangedAfterTheFirstLineIsSaved) {
  root().execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_SUC, TER_VENDEDOR, TER_LPRECIO) "
      "VALUES (900300400, 'Vías del Sur', 'S1', 71000, 1)");
  const auto cambiarYGrabar = [this](FRMCOTIZA& f, const char* nit, const char* concepto) {
    ASSERT_TRUE(entrar(f, "TxtIDProvee", nit));
    hl::type(f, "TxtConcepto", concepto);
    hl::focus(f, "TxtCod");
    h.messages.clear();
    hl::click(f, "CMD-SALVAR");
    ASSERT_TRUE(h.messages.empty()) << ultimoMensaje();
    EXPECT_FALSE(f.isOpen());
  };
  const std::string cabecera =
      "SELECT CONCAT_WS('|', cab_nit, cab_comenta, cab_suc, cab_proy, cab_ven) FROM "
      "movinv_cab_2024";
  auto f = abrir(0);
  hl::type(*f, "TxtConcepto", "Obra vieja");
  linea(*f, "P1", "1");
  cambiarYGrabar(*f, "900300400", "Obra nueva");
  EXPECT_EQ(texto(cabecera), "900300400|Obra nueva|S1|PR1|71000");

  auto c = cambiar(uno("SELECT cab_id FROM movinv_cab_2024"));
  ASSERT_TRUE(h.messages.empty()) << ultimoMensaje();
  cambiarYGrabar(*c, "800100200", "Obra cambiada");
  EXPECT_EQ(texto(cabecera), "800100200|Obra cambiada|S1|PR1|71000");
}

// A day typed after the first line is the day the quotation is stored with.
TEST_F(CotizaTest, ADayChangedAfterTheFirstLineIsSaved) {
  linkageFrmmovven().fecha = 20240200;
  auto f = abrir(0);
  linea(*f, "P1", "1");
  ASSERT_TRUE(entrar(*f, "TXTDIA", "15"));
  hl::focus(*f, "TxtCod");
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_TRUE(h.messages.empty()) << ultimoMensaje();
  EXPECT_EQ(texto("SELECT DATE_FORMAT(cab_fec, '%Y%m%d') FROM movinv_cab_2024"), "20240215");
}

// A year and a month typed without leaving the day box are the date the
// work header takes with the first line.
TEST_F(CotizaTest, TheWorkHeaderTakesTheDateItsBoxesShow) {
  linkageFrmmovven().fecha = 20240315;
  auto f = abrir(0);
  hl::focus(*f, "TXTANO");
  hl::type(*f, "TXTANO", "2025");
  hl::focus(*f, "TXTMES");
  hl::type(*f, "TXTMES", "4");
  linea(*f, "P1", "1");
  ASSERT_TRUE(h.messages.empty()) << ultimoMensaje();
  EXPECT_EQ(texto("SELECT DATE_FORMAT(tmp_fecha, '%Y/%m/%d') FROM tmp_cabeza WHERE tmp_id = ?",
                  {f->tmpId()}),
            "2025/04/15");
}

// The line's comment keeps its first 500 characters, however many bytes
// those take; the header's concept is kept whole, as the save stores it, at
// the first line and when the box is left again.
TEST_F(CotizaTest, CommentsKeepTheirFirst500Characters) {
  auto f = abrir(0);
  std::string largo;
  for (int i = 0; i < 501; ++i) largo += "ñ";
  hl::focus(*f, "TxtConcepto");
  hl::type(*f, "TxtConcepto", largo);
  hl::focus(*f, "TxtConc");
  hl::type(*f, "TxtConc", largo);
  linea(*f, "P2", "1");
  ASSERT_TRUE(h.messages.empty()) << ultimoMensaje();
  EXPECT_EQ(texto("SELECT CONCAT_WS('|', CHAR_LENGTH(tmp_comenta), tmp_comenta = REPEAT('ñ', "
                  "500)) FROM tmp_detalle_inv"),
            "500|1");
  EXPECT_EQ(texto("SELECT CONCAT_WS('|', CHAR_LENGTH(tmp_conc), tmp_conc = REPEAT('ñ', 501)) "
                  "FROM tmp_cabeza"),
            "501|1");
  hl::focus(*f, "TxtConcepto");
  hl::type(*f, "TxtConcepto", largo + largo);
  hl::focus(*f, "TxtConc");
  EXPECT_EQ(texto("SELECT CHAR_LENGTH(tmp_conc) FROM tmp_cabeza"), "1002");
}

TEST_F(CotizaTest, SavesANewQuotationNumberedLinesTermsAndPrint) {
  const long long traza = uno("SELECT IFNULL(MAX(id), 0) FROM aud_log");
  auto f = abrir(0);  // CT numbers itself from 57
  linea(*f, "P1", "2", 1);
  // A comment past the invoice's 150 characters is the quotation line's
  // whole in its line row too.
  hl::focus(*f, "TxtConc");
  hl::type(*f, "TxtConc", std::string(300, 'c'));
  linea(*f, "P2", "1");
  ASSERT_TRUE(hl::editCell(*f, "VSFlexCcm", 1, 1, std::string(120, 'a')));
  ASSERT_TRUE(hl::editCell(*f, "VSFlexCcm", 10, 1, "30 días"));
  EXPECT_ANY_THROW(hl::editCell(*f, "VSFlexCcm", 1, 0, "otro título"));
  entrar(*f, "TxtElaboro", "Ana");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_TRUE(h.messages.empty()) << ultimoMensaje();
  EXPECT_FALSE(f->isOpen());
  const long long cab = uno("SELECT cab_id FROM movinv_cab_2024");
  EXPECT_EQ(texto("SELECT CONCAT_WS('|', cab_tip, cab_num, cab_fec, cab_nit, cab_suc, cab_cen, "
                  "cab_zon, cab_proy, cab_ven, cab_bod1, cab_elaboro, cab_estado, crea_usuario, "
                  "crea_fecha IS NOT NULL, crea_fecha = modif_fecha, TIME(crea_fecha) = 0) FROM "
                  "movinv_cab_2024"),
            "CT|57|2024-02-29|800100200|S1|C1|Z1|PR1|71000|0|Ana|Activo|" +
                linkageUsuario().usuario.trimmed() + "|1|1|1")
      << "the header's stamps carry the date only";
  EXPECT_EQ(uno("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'CT'"), 58);
  EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS('|', d.det_cod, d.det_cantidad, d.det_cosuni, "
                  "d.det_total, d.det_bod, v.ven_mon, v.ven_valuni, v.ven_valuni_mon, "
                  "v.ven_total, v.ven_total_mon) ORDER BY d.det_id SEPARATOR ';') FROM "
                  "movinv_det_2024 d JOIN movinv_ven_2024 v ON v.det_id = d.det_id"),
            "P1|2.0000|0.0000|0.00|0|2|100.0000|100.0000|200.00|200.00;"
            "P2|1.0000|0.0000|0.00|0|1|100.0000|100.0000|100.00|100.00");
  // The sale row carries the price, totals, currency and concept; the
  // columns of an invoice's sale (code, quantity, list price, discount) and
  // of its line (project, discount, consumption tax) are left as they are.
  EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS('|', v.ven_cod, v.ven_cantidad, v.ven_preuni, "
                  "v.ven_desc_val, v.ven_baseimp, v.ven_iva_val, IFNULL(d.det_proy, ''), "
                  "d.det_desc_val, IFNULL(d.det_codico, '')) ORDER BY d.det_id SEPARATOR ';') "
                  "FROM movinv_det_2024 d JOIN movinv_ven_2024 v ON v.det_id = d.det_id"),
            "|0.0000|0.0000|0.00|0.0000|0.00||0.00|;|0.0000|0.0000|0.00|0.0000|0.00||0.00|");
  EXPECT_EQ(
      texto("SELECT CONCAT_WS('|', CHAR_LENGTH(d.det_comenta), d.det_comenta = v.ven_concepto) "
            "FROM movinv_det_2024 d JOIN movinv_ven_2024 v ON v.det_id = d.det_id WHERE "
            "d.det_cod = 'P2'"),
      "300|1");
  EXPECT_EQ(uno("SELECT COUNT(*) FROM movinv_imp_2024 WHERE cab_id = ?", {cab}), 2);
  // The lines are stamped as they are written: the trail holds each line's
  // addition alone, no change of it.
  const std::string u = linkageUsuario().usuario.trimmed();
  EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS('|', crea_usuario, crea_fecha IS NOT NULL, "
                  "crea_fecha = modif_fecha, modif_usuario) ORDER BY det_id) FROM movinv_det_2024"),
            u + "|1|1|" + u + "," + u + "|1|1|" + u);
  EXPECT_EQ(texto("SELECT GROUP_CONCAT(evento ORDER BY id) FROM aud_log WHERE tabla = "
                  "'movinv_det_2024' AND id > ?",
                  {traza}),
            "Adición,Adición");
  EXPECT_EQ(texto("SELECT CONCAT_WS('|', CHAR_LENGTH(ccm_att), ccm_trm, ccm_fpago, ccm_validez, "
                  "ccm_dias, ccm_vence) FROM movinv_ccm_2024 WHERE cab_id = ?",
                  {cab}),
            "100|TRM|CONTADO|30 días|0|2024-02-29");
  EXPECT_EQ(uno("SELECT COUNT(*) FROM tmp_cabeza"), 0);
  EXPECT_EQ(uno("SELECT COUNT(*) FROM tmp_detalle_inv"), 0);
  ASSERT_EQ(gImpresiones.size(), 1u);
  EXPECT_EQ(gImpresiones[0], "CT|57|20240229|" + std::to_string(cab));
}

// The print starts the report program through the form's hidden control
// with the data file's path and the window switch.
TEST_F(CotizaTest, ThePrintStartsTheReportProgramOnThePathAndTheWindowSwitch) {
  teskal::testing::ImpresionesDePrueba impresion;
  auto f = abrir(0);
  EXPECT_EQ(f->get<DataExchange>("CmDDE1").format(), "CF_TEXT");
  EXPECT_FALSE(f->control("CmDDE1").visible());
  linea(*f, "P1", "2", 1);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(impresion.argumentos(),
            (std::vector<std::string>{(gCarpeta / "cotizacion.KWD").string(),
                                      "/ORUX:1000,1000,14000,10000"}));
}

// The sale rows keep no base or tax: each line's tax is taken from its
// value, the VAT it includes taken out and cut to the cent as the line's
// price is reckoned (17 with 19 % is 14.28, not 14.29).
TEST_F(CotizaTest, ALinesTaxIsTakenFromItsValue) {
  auto f = abrir(0);
  linea(*f, "P1", "2");  // 200 plus VAT
  hl::click(*f, "ChkIvaInc");
  linea(*f, "P2", "1", 0, "17");  // 17 with its VAT
  linea(*f, "P2", "1");           // 119 with its VAT
  linea(*f, "P3", "1");           // no VAT code: no tax row
  hl::click(*f, "CMD-SALVAR");
  ASSERT_TRUE(h.messages.empty()) << ultimoMensaje();
  EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS('|', d.det_cod, i.imp_baseimp) ORDER BY "
                  "d.det_id SEPARATOR ';') FROM movinv_det_2024 d JOIN movinv_imp_2024 i ON "
                  "i.det_id = d.det_id"),
            "P1|200.0000;P2|14.2800;P2|100.0000");
  EXPECT_EQ(uno("SELECT COUNT(*) FROM movinv_ven_2024 WHERE ven_baseimp <> 0 OR ven_iva_val <> 0"),
            0);
}

// A failure of a line's taxes names the last column its sale row set.
TEST_F(CotizaTest, AFailureOfTheTaxesNamesTheLastColumnSet) {
  auto f = abrir(0);
  linea(*f, "P1", "1");
  root().execute(
      "CREATE TRIGGER tr_falla_cotiza BEFORE INSERT ON movinv_imp_2024 FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(ultimoMensaje().rfind("Se generó error en el Método ven_concepto", 0), 0u)
      << ultimoMensaje();
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(uno("SELECT COUNT(*) FROM movinv_cab_2024"), 0);
}

// Without the print class the quotation stays stored and the print tells
// nothing.
TEST_F(CotizaTest, WithoutThePrintClassTheSavedQuotationIsLeftUnprintedWithoutAWord) {
  teskal::testing::quitarClaseImpresion();
  auto f = abrir(0);
  linea(*f, "P1", "2", 1);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(uno("SELECT COUNT(*) FROM movinv_cab_2024 WHERE cab_tip = 'CT' AND cab_num = '57'"), 1);
  EXPECT_TRUE(gImpresiones.empty());
}

// The answer to the commit is lost: the capture's token finds the quotation
// stored, and it is printed and the form closes as after any save, with no
// message; nothing is stored twice.
TEST_F(CotizaTest, ALostCommitAnswerIsSettledByTheCapturesToken) {
  auto f = abrir(0);
  linea(*f, "P1", "2", 1);
  data::loseNextCommitAnswer();
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << ultimoMensaje();
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(uno("SELECT COUNT(*) FROM movinv_cab_2024 WHERE cab_tip = 'CT'"), 1);
  EXPECT_EQ(uno("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'CT'"), 58);
  ASSERT_EQ(gImpresiones.size(), 1u);
  EXPECT_EQ(gImpresiones[0].rfind("CT|57|20240229|", 0), 0u);
}

TEST_F(CotizaTest, ATypedNumberLeavesTheCounterAlone) {
  auto f = abrir(1);
  linea(*f, "P1", "1");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_TRUE(h.messages.empty()) << ultimoMensaje();
  EXPECT_EQ(texto("SELECT CONCAT(cab_tip, cab_num) FROM movinv_cab_2024"), "CMA-100");
  EXPECT_EQ(uno("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'CM'"), 0);
}

// A quotation keeps its number whether the year holds it or not: a typed
// one, the counter's, one a typed quotation already took, one another
// company holds; each is a quotation of its own.
TEST_F(CotizaTest, AQuotationKeepsItsNumberWhenTheYearHoldsIt) {
  root().execute(
      "INSERT INTO movinv_cab_2024 (empresa, cab_tip, cab_num, cab_fec) VALUES (1, 'CM', 'A-5', "
      "'2024-02-10'), (2, 'CM', 'A-6', '2024-02-10'), (1, 'CT', '58', '2024-02-10')");
  const struct {
    const char* nombre;
    int tipo;  // CT numbers itself, CM takes the typed number
    const char* numero;
    const char* guardado;
  } casos[] = {
      {"digitado nuevo", 1, "A-7", "CM|A-7"},
      {"digitado repetido", 1, "A-5", "CM|A-5"},
      {"del contador", 0, "", "CT|57"},
      // A number typed earlier ran ahead of the counter.
      {"del contador, ya usado", 0, "", "CT|58"},
      {"el mismo de otra empresa", 1, "A-6", "CM|A-6"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    h.messages.clear();
    auto f = abrir(c.tipo);
    if (*c.numero) {
      hl::focus(*f, "TxtNum");
      hl::type(*f, "TxtNum", c.numero);
    }
    linea(*f, "P1", "1");
    const long long antes = uno("SELECT COUNT(*) FROM movinv_cab_2024");
    hl::click(*f, "CMD-SALVAR");
    ASSERT_TRUE(h.messages.empty()) << ultimoMensaje();
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(uno("SELECT COUNT(*) FROM movinv_cab_2024"), antes + 1);
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', cab_tip, cab_num) FROM movinv_cab_2024 WHERE "
                    "empresa = 1 ORDER BY cab_id DESC LIMIT 1"),
              c.guardado);
  }
  EXPECT_EQ(uno("SELECT COUNT(*) FROM movinv_cab_2024 WHERE empresa = 1 AND cab_tip = 'CM' AND "
                "cab_num = 'A-5'"),
            2);
  EXPECT_EQ(uno("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'CT'"), 59);
}

// A counter at zero gives a blank number and moves to 1, which the next
// quotation takes.
TEST_F(CotizaTest, ACounterAtZeroGivesABlankNumberAndMovesOn) {
  root().execute("UPDATE mae_comprobantes SET com_prox = 0 WHERE com_cod = 'CT'");
  for (const char* numero : {"", "1"}) {
    SCOPED_TRACE(numero);
    auto f = abrir(0);
    linea(*f, "P1", "1");
    hl::click(*f, "CMD-SALVAR");
    ASSERT_TRUE(h.messages.empty()) << ultimoMensaje();
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(texto("SELECT TRIM(cab_num) FROM movinv_cab_2024 ORDER BY cab_id DESC LIMIT 1"),
              numero);
  }
  EXPECT_EQ(uno("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'CT'"), 2);
}

// A stored quotation opened for change shows its own date; its day box is
// open only when the browser hands over a whole month, as for a new one.
TEST_F(CotizaTest, AChangeShowsItsDateWithTheDayBoxAsTheOpeningLeftIt) {
  auto f = abrir(0);
  linea(*f, "P1", "1");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_TRUE(h.messages.empty()) << ultimoMensaje();
  const long long cab = uno("SELECT cab_id FROM movinv_cab_2024");
  for (const auto& [fecha, abierto] : {std::pair{20240229ULL, false}, {20240200ULL, true}}) {
    SCOPED_TRACE(fecha);
    linkageFrmmovven().fecha = fecha;
    auto c = cambiar(cab);
    EXPECT_EQ(c->text("TXTDIA").text(), "29");
    EXPECT_EQ(c->text("TXTDIA").readOnly(), !abierto);
    c->close();
  }
}

// Each terms row has its own stored column, read back into the same row: as
// the form opened them (the instalment rows' "0" is text like the others),
// then with every row typed.
TEST_F(CotizaTest, EachTermsRowIsStoredInItsColumnAndLoadedBack) {
  const char* const porFila =
      "SELECT CONCAT_WS('|', ccm_att, ccm_trm, ccm_iva, ccm_fpago, ccm_cuota_inicial, "
      "ccm_cuotas, ccm_val_cuota, ccm_garantia, ccm_entrega, ccm_validez) FROM movinv_ccm_2024";
  auto f = abrir(0);
  linea(*f, "P1", "2", 1);
  hl::click(*f, "CMD-SALVAR");
  ASSERT_TRUE(h.messages.empty()) << ultimoMensaje();
  EXPECT_EQ(texto(porFila), "|TRM||CONTADO|0|0|0|||");
  const long long cab = uno("SELECT cab_id FROM movinv_cab_2024");

  auto c = cambiar(cab);
  ASSERT_TRUE(h.messages.empty()) << ultimoMensaje();
  const char* const abiertos[] = {"", "TRM", "", "CONTADO", "0", "0", "0", "", "", ""};
  for (int r = 1; r <= 10; ++r) {
    EXPECT_EQ(c->grid("VSFlexCcm").textMatrix(r, 1), abiertos[r - 1]) << r;
    ASSERT_TRUE(hl::editCell(*c, "VSFlexCcm", r, 1, "fila " + std::to_string(r)));
  }
  hl::click(*c, "CMD-SALVAR");
  ASSERT_TRUE(h.messages.empty()) << ultimoMensaje();
  EXPECT_EQ(texto(porFila),
            "fila 1|fila 2|fila 3|fila 4|fila 5|fila 6|fila 7|fila 8|fila 9|fila 10");

  auto d = cambiar(cab);
  ASSERT_TRUE(h.messages.empty()) << ultimoMensaje();
  for (int r = 1; r <= 10; ++r)
    EXPECT_EQ(d->grid("VSFlexCcm").textMatrix(r, 1), "fila " + std::to_string(r)) << r;
  d->close();
}

// A stored header's cab_bod1 is the VAT-included box, not a warehouse: the
// loaded lines leave their warehouse to the table.
TEST_F(CotizaTest, ALoadedLineLeavesItsWarehouseToTheTable) {
  auto f = abrir(0);
  linea(*f, "P1", "1");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_TRUE(h.messages.empty()) << ultimoMensaje();
  const long long cab = uno("SELECT cab_id FROM movinv_cab_2024");
  root().execute("UPDATE movinv_cab_2024 SET cab_bod1 = 1 WHERE cab_id = ?", {cab});
  auto c = cambiar(cab);
  ASSERT_TRUE(h.messages.empty()) << ultimoMensaje();
  EXPECT_EQ(c->check("ChkIvaInc").value(), 1);
  EXPECT_EQ(
      texto("SELECT GROUP_CONCAT(tmp_bod) FROM tmp_detalle_inv WHERE tmp_id = ?", {c->tmpId()}),
      "0");
}

// The load's totals fail as its line step: told under "ADICIONAR-A-DETTEMPO",
// the load stops with its lines and without the conditions. A concept keeps
// its 500 characters, accented ones whole.
TEST_F(CotizaTest, ALoadStoppedAtItsTotalsShowsNoConditions) {
  auto f = abrir(0);
  linea(*f, "P1", "1");
  ASSERT_TRUE(hl::editCell(*f, "VSFlexCcm", 9, 1, "8 días"));
  hl::click(*f, "CMD-SALVAR");
  ASSERT_TRUE(h.messages.empty()) << ultimoMensaje();
  const long long cab = uno("SELECT cab_id FROM movinv_cab_2024");
  const long long ccm = uno("SELECT ccm_id FROM movinv_ccm_2024");
  std::string concepto;
  for (int i = 0; i < 500; ++i) concepto += "ñ";
  root().execute("UPDATE movinv_ven_2024 SET ven_concepto = ?", {concepto});

  root().execute("RENAME TABLE mae_prod_fam TO mae_prod_fam_fuera");
  auto x = cambiar(cab);
  root().execute("RENAME TABLE mae_prod_fam_fuera TO mae_prod_fam");
  EXPECT_EQ(ultimoMensaje().rfind("Se generó error en el Método ADICIONAR-A-DETTEMPO", 0), 0u)
      << ultimoMensaje();
  EXPECT_EQ(x->grid("TABMOV").rows(), 2);
  EXPECT_EQ(x->label("LblIdccm").caption(), "");
  EXPECT_NE(x->grid("VSFlexCcm").textMatrix(9, 1), "8 días");
  x->close();

  // The lines' own statement comes before the first work line: its failure
  // carries no name of the load's.
  h.messages.clear();
  root().execute("ALTER TABLE movinv_ven_2024 RENAME COLUMN ven_concepto TO ven_concepto_x");
  auto y = cambiar(cab);
  root().execute("ALTER TABLE movinv_ven_2024 RENAME COLUMN ven_concepto_x TO ven_concepto");
  EXPECT_EQ(ultimoMensaje().rfind("Se generó error en el Método", 0), 0u) << ultimoMensaje();
  EXPECT_EQ(ultimoMensaje().find("ADICIONAR-A-DETTEMPO"), std::string::npos) << ultimoMensaje();
  EXPECT_EQ(y->grid("TABMOV").rows(), 1);
  y->close();

  h.messages.clear();
  auto c = cambiar(cab);
  ASSERT_TRUE(h.messages.empty()) << ultimoMensaje();
  EXPECT_EQ(c->label("LblIdccm").caption(), std::to_string(ccm));
  EXPECT_EQ(c->grid("VSFlexCcm").textMatrix(9, 1), "8 días");
  EXPECT_EQ(c->grid("TABMOV").textMatrix(1, 8), concepto);
}

TEST_F(CotizaTest, LoadsAndSavesAChangeInPlace) {
  linkageEmpresa().tipo = "Quorvantis";
  auto f = abrir(0);
  linea(*f, "P1", "2", 1);
  linea(*f, "P2", "1");
  linea(*f, "P3", "1");
  ASSERT_TRUE(hl::editCell(*f, "VSFlexCcm", 9, 1, "8 días"));
  lkQuorvantis().datos = std::string(15, '0') + "1" + std::string(48, '0') +
                         records::Text<100>("Paciente Uno").str() + std::string(30, ' ') +
                         "00000000";
  hl::click(*f, "CMD-SALVAR");
  ASSERT_TRUE(h.messages.empty()) << ultimoMensaje();
  const long long cab = uno("SELECT cab_id FROM movinv_cab_2024");
  EXPECT_EQ(texto("SELECT CONCAT_WS('|', quov_eps, quov_paciente_nom, quov_fec_cirugia, "
                  "quov_ndoc) FROM movinv_quorvantis_2024"),
            "1|Paciente Uno|2024-02-29|57");
  const long long ccm = uno("SELECT ccm_id FROM movinv_ccm_2024");
  std::vector<long long> det, ven;
  {
    data::Recordset rs(root(), "SELECT det_id, ven_id FROM movinv_ven_2024 ORDER BY det_id");
    for (; !rs.eof(); rs.moveNext()) {
      det.push_back(rs[0].int64());
      ven.push_back(rs[1].int64());
    }
  }
  ASSERT_EQ(det.size(), 3u);

  auto c = cambiar(cab);
  ASSERT_TRUE(h.messages.empty()) << ultimoMensaje();
  EXPECT_EQ(c->label("LblId").caption(), std::to_string(cab));
  EXPECT_EQ(c->label("LblIdccm").caption(), std::to_string(ccm));
  EXPECT_EQ(c->grid("VSFlexCcm").textMatrix(9, 1), "8 días");
  EXPECT_FALSE(c->combo("CboCom").enabled());
  EXPECT_FALSE(c->text("TxtNum").enabled());
  EXPECT_EQ(c->text("TxtNum").text(), "57");
  EXPECT_EQ(c->label("LblNomProvee").caption(), "Obras del Norte");
  // The stored project is the work header's; the box stays as it opened.
  EXPECT_EQ(c->text("txtProy").text(), "");
  EXPECT_EQ(texto("SELECT tmp_proy FROM tmp_cabeza WHERE tmp_id = ?", {c->tmpId()}), "PR1");
  EXPECT_EQ(lkQuorvantis().datos.sub(65, 12), "Paciente Uno");
  EXPECT_EQ(lkQuorvantis().datos.sub(195, 8), "20240229");
  const Grid& g = c->grid("TABMOV");
  ASSERT_EQ(g.rows(), 4);
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(g.value(r, 0), Decimal(r));
    EXPECT_EQ(g.value(r, 13).toInt64(), det[r - 1]);
    EXPECT_EQ(g.value(r, 14).toInt64(), ven[r - 1]);
  }
  EXPECT_EQ(g.textMatrix(1, 2), "USD");
  EXPECT_EQ(g.value(1, 4), Decimal(100));
  EXPECT_EQ(c->grid("VSFlexTotal").value(c->grid("VSFlexTotal").rows() - 1, 5), Decimal(359));
  EXPECT_EQ(uno("SELECT COUNT(*) FROM tmp_detalle_inv WHERE tmp_id = ? AND tmp_id_lven <> 0",
                {c->tmpId()}),
            3);

  // The first line changed, the second removed, a new one added; terms and patient again.
  root().execute(
      "UPDATE tmp_detalle_inv SET tmp_cantidad = 5, tmp_total = 500, tmp_baseimp = 500 "
      "WHERE tmp_id = ? "
      "AND tmp_id_ldet = ?",
      {c->tmpId(), det[0]});
  // Columns a quotation's save does not set, as another program left them.
  root().execute("UPDATE movinv_ven_2024 SET ven_cod = 'X', ven_cantidad = 7 WHERE det_id = ?",
                 {det[0]});
  hl::clickCell(*c, "TABMOV", 2, 1);
  h.answers.push_back(mb::kYes);
  hl::click(*c, "CMDRET");
  EXPECT_EQ(c->list("LstBorrar").listCount(), 1);
  entrar(*c, "txtVen", "71000");
  entrar(*c, "txtProy", "PR1");
  linea(*c, "P1", "1");
  lkQuorvantis().datos = std::string(15, '0') + "2" + std::string(48, '0') +
                         records::Text<100>("Paciente Dos").str() + std::string(30, ' ') +
                         "20240301";
  ASSERT_TRUE(hl::editCell(*c, "VSFlexCcm", 9, 1, "15 días"));
  const std::string autor = linkageUsuario().usuario.trimmed();
  linkageUsuario().usuario = "revisor";
  // The removed line's rows in every table that names a line (a project
  // row, a print line...) go with it.
  root().execute("SET SESSION sql_mode = ''");
  for (const common::TablaHija& t : common::kTablasHijas)
    if (t.porLinea && std::string(t.tabla) != "movinv_det_YYYY" &&
        std::string(t.tabla) != "movinv_ven_YYYY" && std::string(t.tabla) != "movinv_imp_YYYY")
      root().execute(
          "INSERT INTO " + teskal::testing::tablaHija(t, 2024) + " (cab_id, det_id) VALUES (?, ?)",
          {cab, det[1]});
  root().execute("SET SESSION sql_mode = DEFAULT");
  h.messages.clear();
  hl::click(*c, "CMD-SALVAR");
  ASSERT_TRUE(h.messages.empty()) << ultimoMensaje();
  EXPECT_EQ(uno("SELECT TIME(modif_fecha) = 0 FROM movinv_cab_2024"), 1) << "the date only";
  for (const common::TablaHija& t : common::kTablasHijas)
    if (t.porLinea) {
      EXPECT_EQ(
          uno("SELECT COUNT(*) FROM " + teskal::testing::tablaHija(t, 2024) + " WHERE det_id = ?",
              {det[1]}),
          0)
          << t.tabla;
    }

  EXPECT_EQ(uno("SELECT COUNT(*) FROM movinv_cab_2024"), 1);
  EXPECT_EQ(uno("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'CT'"), 58);
  EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS('|', d.det_id, v.ven_id, d.det_cod, "
                  "d.det_cantidad, v.ven_total) ORDER BY d.det_id SEPARATOR ';') FROM "
                  "movinv_det_2024 d JOIN movinv_ven_2024 v ON v.det_id = d.det_id"),
            std::to_string(det[0]) + "|" + std::to_string(ven[0]) + "|P1|5.0000|500.00;" +
                std::to_string(det[2]) + "|" + std::to_string(ven[2]) + "|P3|1.0000|2.00;" +
                std::to_string(det[2] + 1) + "|" + std::to_string(ven[2] + 1) +
                "|P1|1.0000|100.00");
  EXPECT_EQ(texto("SELECT CONCAT_WS('|', ven_cod, ven_cantidad) FROM movinv_ven_2024 WHERE "
                  "det_id = ?",
                  {det[0]}),
            "X|7.0000");
  // The kept line keeps its creation; every stamp is the session's account,
  // as the server sets it, whatever user the form's records name.
  EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS('|', crea_usuario, crea_fecha IS NOT NULL, "
                  "modif_usuario) ORDER BY det_id) FROM movinv_det_2024"),
            autor + "|1|" + autor + "," + autor + "|1|" + autor + "," + autor + "|1|" + autor);
  EXPECT_EQ(uno("SELECT COUNT(*) FROM movinv_det_2024 WHERE det_id = ?", {det[1]}), 0);
  EXPECT_EQ(uno("SELECT COUNT(*) FROM movinv_ven_2024 WHERE det_id = ?", {det[1]}), 0);
  EXPECT_EQ(uno("SELECT COUNT(*) FROM movinv_imp_2024 WHERE det_id = ?", {det[1]}), 0);
  // One tax row per taxed line, the changed one's on its new base.
  EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(det_id, ':', ROUND(imp_baseimp)) ORDER BY det_id) "
                  "FROM movinv_imp_2024"),
            std::to_string(det[0]) + ":500," + std::to_string(det[2] + 1) + ":100");
  // The terms are the document's one row, replaced by the new ones.
  EXPECT_EQ(texto("SELECT CONCAT_WS('|', COUNT(*), MAX(ccm_entrega)) FROM movinv_ccm_2024"),
            "1|15 días");
  EXPECT_EQ(texto("SELECT CONCAT_WS('|', COUNT(*), MAX(quov_eps), MAX(quov_paciente_nom), "
                  "MAX(quov_fec_cirugia)) FROM movinv_quorvantis_2024"),
            "1|2|Paciente Dos|2024-03-01");
  EXPECT_EQ(uno("SELECT COUNT(*) FROM tmp_cabeza"), 0);
  ASSERT_EQ(gImpresiones.size(), 2u);

  // The changed quotation voided and deleted as the sales desk does: no row
  // of it is left in any table of the schema, the counter where the save
  // left it.
  const auto hecho =
      teskal::testing::anularYEliminarVenta(root(), {.empresa = 1,
                                                     .anio = 2024,
                                                     .id = static_cast<std::uint32_t>(cab),
                                                     .clase = "COT",
                                                     .tipo = "CT",
                                                     .numero = "57",
                                                     .usuario = "ana"});
  EXPECT_EQ(hecho.cabecera, "Anulado");
  EXPECT_EQ(teskal::testing::filasEnElEsquema(root(), 2024, cab), std::vector<std::string>{});
  EXPECT_EQ(uno("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'CT'"), 58);
}

// A capture whose work table holds no lines saves its header and terms and
// writes no line.
TEST_F(CotizaTest, ACaptureWithoutWorkLinesSavesItsHeaderAndTerms) {
  auto f = abrir(0);
  linea(*f, "P1", "2", 1);
  // The work lines gone behind the form's back; the grid still shows one.
  root().execute("DELETE FROM tmp_detalle_inv");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_TRUE(h.messages.empty()) << ultimoMensaje();
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(uno("SELECT COUNT(*) FROM movinv_cab_2024"), 1);
  EXPECT_EQ(uno("SELECT COUNT(*) FROM movinv_det_2024"), 0);
  EXPECT_EQ(uno("SELECT COUNT(*) FROM movinv_ccm_2024"), 1);
}

// Salir and the close box leave the quotation at once, lines and all,
// asking nothing; so does a stored quotation opened only to change.
TEST_F(CotizaTest, SalirWithLinesClosesWithoutAsking) {
  auto lista = std::make_shared<Form>("FRMVEN");  // the list the capture opens from
  h.show(lista);
  for (bool menu : {true, false}) {
    SCOPED_TRACE(menu ? "Salir" : "close box");
    auto f = abrir();
    linea(*f, "P1", "2");
    ASSERT_EQ(f->grid("TABMOV").rows(), 2);
    h.messages.clear();
    if (menu)
      hl::menu(*f, "MNU-SALIR");
    else
      hl::closeBox(*f);
    EXPECT_FALSE(f->isOpen());
    EXPECT_TRUE(h.messages.empty()) << ultimoMensaje();
    EXPECT_EQ(uno("SELECT COUNT(*) FROM tmp_cabeza"), 0);
  }

  auto f = abrir();
  linea(*f, "P1", "2");
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_TRUE(h.messages.empty()) << ultimoMensaje();
  ASSERT_FALSE(f->isOpen());
  auto c = cambiar(uno("SELECT cab_id FROM movinv_cab_2024"));
  ASSERT_EQ(c->grid("TABMOV").rows(), 2);
  hl::menu(*c, "MNU-SALIR");
  EXPECT_FALSE(c->isOpen());
  EXPECT_TRUE(h.messages.empty()) << ultimoMensaje();
  EXPECT_EQ(uno("SELECT COUNT(*) FROM tmp_cabeza"), 0);
}

TEST_F(CotizaTest, LoadRefusesAMissingQuotationAndKeepsAnUngrantedType) {
  // A quotation no longer stored: the load tells nothing and goes on with
  // the header as the form holds it; the form stays open on a capture.
  auto f = cambiar(999);
  EXPECT_TRUE(h.messages.empty()) << ultimoMensaje();
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(f->label("LblId").caption(), "");
  EXPECT_EQ(uno("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_id = ?", {f->tmpId()}), 1);
  f->close();
  EXPECT_EQ(uno("SELECT COUNT(*) FROM tmp_cabeza"), 0);

  // A quotation of a type the user is not granted.
  root().execute(
      "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, "
      "cab_suc, cab_proy, cab_ven) VALUES (40, 1, 'CX', '9', '2024-02-10', 800100200, 'S1', "
      "'PR1', 71000)");
  root().execute(
      "INSERT INTO movinv_det_2024 (det_id, cab_id, det_cod, det_bod, det_cantidad) VALUES "
      "(400, 40, 'P3', 0, 1), (401, 40, 'P3', 0, 2)");
  root().execute(
      "INSERT INTO movinv_ven_2024 (ven_id, cab_id, det_id, ven_mon, ven_valuni, ven_total) "
      "VALUES (500, 40, 400, '1', 2, 2)");
  // A work line that cannot be written: the load names its step and stops,
  // the form stays open and keeps no work row.
  root().execute(
      "CREATE TRIGGER tr_falla_cotiza BEFORE INSERT ON tmp_detalle_inv FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
  h.messages.clear();
  auto x = cambiar(40);
  EXPECT_EQ(ultimoMensaje().rfind("Se generó error en el Método ADICIONAR-A-DETTEMPO", 0), 0u)
      << ultimoMensaje();
  EXPECT_TRUE(x->isOpen());
  EXPECT_EQ(x->grid("TABMOV").rows(), 1);
  x->close();
  root().execute("DROP TRIGGER tr_falla_cotiza");
  EXPECT_EQ(uno("SELECT COUNT(*) FROM tmp_cabeza"), 0);
  h.messages.clear();
  auto c = cambiar(40);
  ASSERT_TRUE(h.messages.empty()) << ultimoMensaje();
  EXPECT_EQ(c->tipo(), "CX");
  EXPECT_EQ(c->fecha(), 20240210);
  EXPECT_EQ(c->grid("TABMOV").rows(), 2);  // the line without a sale row is not loaded
  // No conditions row: the caption as the form opened it.
  EXPECT_EQ(c->label("LblIdccm").caption(), "");
  hl::click(*c, "CMD-SALVAR");
  ASSERT_TRUE(h.messages.empty()) << ultimoMensaje();
  EXPECT_EQ(texto("SELECT CONCAT(cab_tip, cab_num) FROM movinv_cab_2024"), "CX9");
  EXPECT_EQ(uno("SELECT COUNT(*) FROM movinv_det_2024 WHERE det_id = 401"), 1);
  EXPECT_EQ(uno("SELECT COUNT(*) FROM movinv_ccm_2024 WHERE cab_id = 40"), 1);
}

TEST_F(CotizaTest, AChangedQuotationWhoseLineIsGoneIsRefused) {
  auto f = abrir(0);
  linea(*f, "P1", "1");
  hl::click(*f, "CMD-SALVAR");
  const long long cab = uno("SELECT cab_id FROM movinv_cab_2024");
  auto c = cambiar(cab);
  root().execute("DELETE FROM movinv_ven_2024");
  const std::string antes = texto(
      "SELECT CONCAT_WS('|', cab_hor, modif_fecha) FROM "
      "movinv_cab_2024");
  hl::click(*c, "CMD-SALVAR");
  // Its columns' setting fails: the database-error report of the step.
  EXPECT_EQ(ultimoMensaje().rfind("Se generó error en el Método ALMACENAR-DETALLE-IN", 0), 0u)
      << ultimoMensaje();
  EXPECT_TRUE(c->isOpen());
  EXPECT_EQ(uno("SELECT COUNT(*) FROM tmp_cabeza"), 1);
  EXPECT_EQ(texto("SELECT CONCAT_WS('|', cab_hor, modif_fecha) FROM movinv_cab_2024"), antes);
  c->close();
  // A line taken off that someone else deleted: the save goes on.
  h.messages.clear();
  root().execute("DELETE FROM movinv_det_2024");
  root().execute("DELETE FROM movinv_imp_2024");
  {
    auto g = abrir(0);
    linea(*g, "P1", "1");
    linea(*g, "P2", "1");
    hl::click(*g, "CMD-SALVAR");
    ASSERT_TRUE(h.messages.empty()) << ultimoMensaje();
  }
  const long long otra = uno("SELECT MAX(cab_id) FROM movinv_cab_2024");
  c = cambiar(otra);
  ASSERT_EQ(c->grid("TABMOV").rows(), 3) << ultimoMensaje();
  hl::clickCell(*c, "TABMOV", 1, 1);
  h.answers.push_back(mb::kYes);
  hl::click(*c, "CMDRET");
  root().execute("DELETE FROM movinv_det_2024 WHERE cab_id = ? AND det_cod = 'P1'", {otra});
  const auto dichos = h.messages.size();
  hl::click(*c, "CMD-SALVAR");
  EXPECT_EQ(h.messages.size(), dichos) << ultimoMensaje();
  EXPECT_FALSE(c->isOpen());
  EXPECT_EQ(texto("SELECT GROUP_CONCAT(det_cod) FROM movinv_det_2024 WHERE cab_id = ?", {otra}),
            "P2");
  // The header gone: the change is refused with the form's own words.
  c = cambiar(otra);
  root().execute("DELETE FROM movinv_cab_2024");
  hl::click(*c, "CMD-SALVAR");
  EXPECT_EQ(ultimoMensaje(), "No Existe registro Cab para actualizar");
}

// A work line of a stored line that names no sale row (sale id 0) gets a
// new one with its values; its line row is rewritten in place.
TEST_F(CotizaTest, AStoredLineWithoutASaleRowGetsANewOne) {
  auto f = abrir(0);
  linea(*f, "P1", "2");
  linea(*f, "P2", "1");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_TRUE(h.messages.empty()) << ultimoMensaje();
  const long long cab = uno("SELECT cab_id FROM movinv_cab_2024");
  const long long det = uno("SELECT MIN(det_id) FROM movinv_det_2024");
  auto c = cambiar(cab);
  ASSERT_TRUE(h.messages.empty()) << ultimoMensaje();
  root().execute("DELETE FROM movinv_ven_2024 WHERE det_id = ?", {det});
  root().execute(
      "UPDATE tmp_detalle_inv SET tmp_id_lven = 0, tmp_cantidad = 3, tmp_cosuni = 40, "
      "tmp_total = 120, tmp_comenta = 'sin venta' WHERE tmp_id = ? AND tmp_id_ldet = ?",
      {c->tmpId(), det});
  const std::string mon =
      texto("SELECT tmp_mon FROM tmp_detalle_inv WHERE tmp_id = ? AND tmp_id_ldet = ?",
            {c->tmpId(), det});
  hl::click(*c, "CMD-SALVAR");
  ASSERT_TRUE(h.messages.empty()) << ultimoMensaje();
  EXPECT_FALSE(c->isOpen());
  EXPECT_EQ(texto("SELECT CONCAT_WS('|', COUNT(*), MAX(ven_mon), MAX(ven_valuni), "
                  "MAX(ven_valuni_mon), MAX(ven_total), MAX(ven_total_mon), MAX(ven_concepto)) "
                  "FROM movinv_ven_2024 WHERE cab_id = ? AND det_id = ?",
                  {cab, det}),
            "1|" + mon + "|40.0000|40.0000|120.00|120.00|sin venta");
  EXPECT_EQ(texto("SELECT CONCAT_WS('|', COUNT(*), MAX(det_cantidad)) FROM movinv_det_2024 "
                  "WHERE cab_id = ? AND det_id = ?",
                  {cab, det}),
            "1|3.0000");
  EXPECT_EQ(uno("SELECT COUNT(*) FROM movinv_ven_2024 WHERE cab_id = ?", {cab}), 2);
}

// A line an order took from stays: removing it is refused, removing a line
// nothing took from is saved.
TEST_F(CotizaTest, ALineAnOrderTookFromIsNotRemoved) {
  auto f = abrir(0);
  linea(*f, "P1", "2");
  linea(*f, "P2", "1");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_TRUE(h.messages.empty()) << ultimoMensaje();
  const long long cab = uno("SELECT cab_id FROM movinv_cab_2024");
  root().execute("UPDATE movinv_det_2024 SET det_cantidad_leg = 1 WHERE det_cod = 'P1'");
  struct Caso {
    const char* nombre;
    int fila;  // of the line removed
    const char* mensaje;
    std::string quedan;
  };
  const std::vector<Caso> casos = {
      {"la pedida", 1,
       "Una línea de la cotización ya pedida o facturada no puede retirarse, cambiar de producto "
       "ni quedar con menos de lo pedido o facturado",
       "P1,P2"},
      {"otra", 2, "", "P1"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    auto c = cambiar(cab);
    ASSERT_EQ(c->grid("TABMOV").rows(), 3) << ultimoMensaje();
    hl::clickCell(*c, "TABMOV", k.fila, 1);
    h.answers.push_back(mb::kYes);
    hl::click(*c, "CMDRET");
    const auto antes = h.messages.size();
    hl::click(*c, "CMD-SALVAR");
    if (*k.mensaje) {
      EXPECT_EQ(ultimoMensaje(), k.mensaje);
      EXPECT_TRUE(c->isOpen());
      c->close();
    } else {
      EXPECT_EQ(h.messages.size(), antes) << ultimoMensaje();
    }
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(det_cod ORDER BY det_cod) FROM movinv_det_2024 WHERE "
                    "cab_id = ?",
                    {cab}),
              k.quedan);
  }
}

TEST_F(CotizaTest, AFailureAfterTheLinesLeavesNothingAndTheCounter) {
  linkageEmpresa().tipo = "Quorvantis";
  auto f = abrir(0);
  linea(*f, "P1", "1");
  lkQuorvantis().datos = std::string(15, '0') + "7" + std::string(186, ' ');
  root().execute(
      "CREATE TRIGGER tr_falla_cotiza BEFORE INSERT ON movinv_quorvantis_2024 FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(ultimoMensaje().rfind("Se generó error en el Método ALMACENAR-DATOS-PACI", 0), 0u)
      << ultimoMensaje();
  EXPECT_TRUE(f->isOpen());
  for (const char* t : {"movinv_cab_2024", "movinv_det_2024", "movinv_ven_2024", "movinv_imp_2024",
                        "movinv_ccm_2024"})
    EXPECT_EQ(uno(std::string("SELECT COUNT(*) FROM ") + t), 0) << t;
  EXPECT_EQ(uno("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'CT'"), 57);
  EXPECT_EQ(uno("SELECT COUNT(*) FROM tmp_detalle_inv WHERE tmp_id = ?", {f->tmpId()}), 1);
  EXPECT_TRUE(gImpresiones.empty());
  // Mended, the same capture saves once.
  root().execute("DROP TRIGGER tr_falla_cotiza");
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_TRUE(h.messages.empty()) << ultimoMensaje();
  EXPECT_EQ(texto("SELECT cab_num FROM movinv_cab_2024"), "57");
}

TEST_F(CotizaTest, TwoUsersSavingOneTypeGetTwoNumbers) {
  std::vector<long long> capturas;
  for (int i = 0; i < 2; ++i) {
    auto f = abrir(0);
    linea(*f, "P1", std::to_string(i + 1));
    capturas.push_back(f->tmpId());
  }
  const auto guardar = [&](long long tmp, std::string& numero, std::string& error) {
    try {
      data::Connection conn(conexionAdo().texto.trimmed());
      cotizacion::Cotizacion c;
      c.empresa = 1;
      c.tmpId = tmp;
      c.tipo = "CT";
      c.fecha = 20240229;
      c.nit = 800100200;
      c.usuario = "otro";
      std::string contexto;
      numero = cotizacion::grabar(conn, c, contexto).numero;
    } catch (const std::exception& e) {
      error = e.what();
    }
  };
  std::string n1, n2, e1, e2;
  std::thread a([&] { guardar(capturas[0], n1, e1); });
  std::thread b([&] { guardar(capturas[1], n2, e2); });
  a.join();
  b.join();
  ASSERT_TRUE(e1.empty() && e2.empty()) << e1 << e2;
  EXPECT_NE(n1, n2);
  EXPECT_EQ(std::stoi(n1) + std::stoi(n2), 57 + 58);
  EXPECT_EQ(uno("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'CT'"), 59);
  EXPECT_EQ(uno("SELECT COUNT(*) FROM movinv_cab_2024"), 2);
}

// Only a type whose automatic-numbering flag is 1 takes its counter's
// number; any other value keeps the number the capture holds.
TEST_F(CotizaTest, OnlyAnAutomaticFlagOfOneNumbersTheQuotation) {
  auto f = abrir(0);
  linea(*f, "P1", "1");
  const long long tmp = f->tmpId();
  root().execute("UPDATE mae_comprobantes SET com_controla = 2 WHERE com_cod = 'CT'");
  data::Connection conn(conexionAdo().texto.trimmed());
  cotizacion::Cotizacion c;
  c.empresa = 1;
  c.tmpId = tmp;
  c.tipo = "CT";
  c.numero = "A-9";
  c.fecha = 20240229;
  c.nit = 800100200;
  c.usuario = "otro";
  std::string contexto;
  EXPECT_EQ(cotizacion::grabar(conn, c, contexto).numero, "A-9");
  EXPECT_EQ(uno("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'CT'"), 57);
}

TEST_F(CotizaTest, SessionsReadCurrenciesButDoNotWriteThem) {
  data::Connection sesion(conexionAdo().texto.trimmed());
  data::Recordset rs(sesion, "SELECT COUNT(*) AS n FROM ref_monedas");
  EXPECT_EQ(rs["n"].int64(), 2);
  EXPECT_THROW(sesion.execute("INSERT INTO ref_monedas (mon_abrevia) VALUES ('EUR')"),
               data::DbError);
  // With no currency at all no entry gives the line its code: it is missing
  // data, and nothing is added.
  root().execute("DELETE FROM ref_monedas");
  auto f = abrir(1);
  EXPECT_EQ(f->combo("CboMoneda").listCount(), 0);
  linea(*f, "P3", "1");
  EXPECT_EQ(ultimoMensaje(), "Faltan datos para completar la operación");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
}

}  // namespace
}  // namespace teskal::sales
