// The sales browser's order capture and the measures dialog headless
// against the real database: the square metres and slats as tables, the
// dialog's row, the zone and project checks, lines plain, measured through
// the real dialog and with production data, refused lines, the grid's
// quantity, unit value and "Otros" cells, removals, and the engine's totals
// with and without the VAT exclusion.
#include "sales/pedido/frmpedido.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/documento/linea_previa.h"
#include "common/records/document_records.h"
#include "common/records/lookup_records.h"
#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/record_file.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/pedido/frmmedidas1.h"
#include "sales/pedido/pedido_records.h"
#include "sales/pedido/pedido_test.h"
#include "tests/support/routines.h"

namespace teskal::sales {
namespace {

using namespace forms;

TEST(MedidasCifras, MetrosCuadradosConMinimos) {
  struct Caso {
    const char *ancho, *alto, *piezas, *anchoMin, *altoMin, *areaMin, *m2;
  } casos[] = {
      {"1.25", "0.85", "2", "0", "0", "0", "2.12"},       // 1.0625 a piece counts 1.06
      {"0.50", "0.25", "3", "0", "0", "0", "0.39"},       // 0.125 half up
      {"0.40", "1.00", "1", "0.60", "0", "0", "0.60"},    // the minimum width
      {"1.00", "0.10", "2", "0", "0.40", "0", "0.80"},    // the minimum height
      {"0.50", "0.50", "3", "0", "0", "1.0049", "3.00"},  // minimum area cut to 1.00
      {"1.2399", "1.00", "1", "0", "0", "0", "1.23"},     // typed widths are cut
      {"-1.25", "0.85", "2", "0", "0", "0", "2.12"},      // no sign
      {"1.25", "0.85", "0", "0", "0", "0", "0.00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.ancho) + " x " + c.alto + " x " + c.piezas);
    const auto d = [](const char* s) { return Decimal::fromString(s); };
    EXPECT_EQ(FRMMEDIDAS1::metrosCuadrados(
                  {d(c.ancho), d(c.alto), d(c.piezas), d(c.anchoMin), d(c.altoMin), d(c.areaMin)})
                  .toString(2),
              c.m2);
  }
}

TEST(MedidasCifras, LamasYCorte) {
  struct Caso {
    const char* medida;
    int lamas;
    const char* corte;
  } casos[] = {{"1.27", 17, "1.33"},
               {"0.50", 7, "0.56"},
               {"0.03", 0, "0.09"},
               {"2.00", 26, "2.06"},
               {"1.2399", 16, "1.29"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.medida);
    EXPECT_EQ(FRMMEDIDAS1::lamas(Decimal::fromString(c.medida)), c.lamas);
    EXPECT_EQ(FRMMEDIDAS1::corteLama(Decimal::fromString(c.medida)).toString(2), c.corte);
  }
}

class PedidoFormaTest : public PedidoTest {
 protected:
  PedidoFormaTest() { medidasReales_ = true; }
  void SetUp() override {
    PedidoTest::SetUp();
    h.standIn("", "frmMedidas1", [] { return std::make_unique<FRMMEDIDAS1>(); });
    for (const char* t : {"mae_zonas", "mae_proyectos"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute("INSERT INTO mae_zonas (empresa, cod, nombre) VALUES (1, 'Z1', 'Zona norte')");
    root().execute(
        "INSERT INTO mae_proyectos (empresa, cod, nombre) VALUES (1, 'PR1', 'Edificio Alto')");
    root().execute("UPDATE mae_terceros SET TER_ZON = 'Z1' WHERE TER_NIT = 800100200");
  }

  // Typed and confirmed with Enter, then left.
  static void confirmar(FRMPEDIDO& f, const char* caja, const std::string& valor) {
    hl::focus(f, caja);
    hl::type(f, caja, valor);
    hl::press(f, vk::kReturn);
    hl::focus(f, "TxtConcepto");
  }
  std::shared_ptr<FRMPEDIDO> pedido(const char* tipo = "PD") {
    auto f = abrir<FRMPEDIDO>(tipo);
    confirmar(*f, "TxtProy", "PR1");
    return f;
  }
  // The real dialog, typed into as the user does.
  void medir(const std::string& ancho, const std::string& alto, const std::string& piezas,
             bool salvar = true) {
    h.script("frmMedidas1", [=](Form& d) {
      for (auto [caja, valor] :
           {std::pair{"txtAncho", ancho}, {"txtAlto", alto}, {"txtCanti", piezas}}) {
        hl::focus(d, caja);
        hl::type(d, caja, valor);
        hl::press(d, vk::kReturn);
      }
      if (salvar) hl::click(d, "CMD-SALVAR");
    });
  }
  // The totals grid as rows of "text|code|base|rate|value".
  static std::vector<std::string> totales(FRMPEDIDO& f) {
    std::vector<std::string> filas;
    const Grid& t = f.grid("VSFlexTotal");
    for (int r = 1; r < t.rows(); ++r)
      filas.push_back(t.textMatrix(r, 0) + "|" + t.textMatrix(r, 2) + "|" +
                      t.value(r, 3).toString(2) + "|" + t.value(r, 5).toString(2));
    return filas;
  }
  std::string totalDocumento(FRMPEDIDO& f) {
    const Grid& t = f.grid("VSFlexTotal");
    if (t.rows() < 2 || t.textMatrix(t.rows() - 1, 0) != "TOTAL DOCUMENTO") return "sin total";
    return t.value(t.rows() - 1, 5).toString(2);
  }
};

// Tab runs the form's order through the header into the line; "Copiar Dato
// de Cabecera" copies nothing in this form.
TEST_F(PedidoFormaTest, OrdenDeTabulacionYCopiaDeCabecera) {
  auto f = pedido();
  // The section frames by their own names.
  for (const char* n :
       {"CmShape1", "CmShape2", "CmShape4", "CmShape6", "CmShape7", "CmShape11", "CmShape13"})
    EXPECT_NE(f->find(n), nullptr) << n;
  for (const char* n : {"CmShape3", "CmShape5"}) EXPECT_EQ(f->find(n), nullptr) << n;
  hl::focus(*f, "Txtzon");
  std::vector<std::string> vistos;
  for (int i = 0; i < 4; ++i) {
    hl::press(*f, vk::kTab);
    vistos.push_back(f->focused() ? f->focused()->name() : "");
  }
  EXPECT_EQ(vistos, (std::vector<std::string>{"CMDLEGALIZA", "TxtConcepto", "CMDENTA", "TxtCod"}));
  hl::focus(*f, "TxtConcepto");
  hl::type(*f, "TxtConcepto", "cabecera");
  hl::focus(*f, "TxtConc");
  hl::type(*f, "TxtConc", "línea");
  hl::menu(*f, "MnuCZ");
  EXPECT_EQ(f->text("TxtConc").text(), "línea");
}

// F7 gives the order date the year of TXTANO as well as the search; a 29
// February the year lacks becomes the 28th. The delivery date proposed from
// the order's shows it.
TEST_F(PedidoFormaTest, LaBusquedaDaSuAnoALaFechaDelPedido) {
  h.standIn("", "SEEKFORM");
  const struct {
    long long abierta;
    const char *ano, *fecha;
  } casos[] = {{20240315, "2031", "2031/03/15"},
               {20240229, "2025", "2025/02/28"},
               {20240229, "2028", "2028/02/29"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.fecha);
    linkageFrmmovven().fecha = c.abierta;
    auto f = pedido();
    hl::focus(*f, "TXTANO");
    hl::type(*f, "TXTANO", c.ano);
    hl::focus(*f, "TxtCod");
    hl::press(*f, vk::kF7);
    EXPECT_EQ(seekformEntrada().ano.str(), c.ano);
    lkEntregarA().fecha = "";
    hl::click(*f, "CMDENTA");
    EXPECT_EQ(lkEntregarA().fecha.trimmed(), c.fecha);
    f->close();
  }
}

TEST_F(PedidoFormaTest, DialogoDeMedidasGuardaSuFila) {
  auto& m = linkageFormatoMedidas();
  m.idMedidas = 0;
  m.anchoMinimo = Decimal::fromString("0.6");
  m.altoMinimo = Decimal(0);
  m.areaMinima = Decimal(0);
  auto d = h.open<FRMMEDIDAS1>();
  EXPECT_EQ(d->text("txtAnchomin").value().toString(4), "0.6000");
  for (auto [caja, valor] : {std::pair{"txtAncho", "0.4"}, {"txtAlto", "1"}, {"txtCanti", "2"}}) {
    hl::focus(*d, caja);
    hl::type(*d, caja, valor);
    hl::press(*d, vk::kReturn);
  }
  EXPECT_EQ(d->text("txtM2").value().toString(2), "1.20");  // 0.60 x 1.00 a piece
  // Ctrl+L in the slats box only.
  hl::focus(*d, "txtNLamas");
  hl::keyUp(*d, 76, shift::kCtrl | shift::kShift);
  EXPECT_EQ(d->text("txtNLamas").text(), "");
  hl::keyUp(*d, 76, shift::kCtrl);
  EXPECT_EQ(d->text("txtNLamas").value().toInt64(), 5);  // 0.40 x 13 = 5.2
  EXPECT_EQ(d->text("txtCLama").value().toString(2), "1.06");
  hl::click(*d, "OptMandoD");
  hl::click(*d, "OptAperturaID");
  hl::type(*d, "cboColor", "Blanco d'Oro");
  hl::type(*d, "txtObserva", "Riel 'doble'");
  hl::click(*d, "CMD-SALVAR");
  EXPECT_FALSE(d->isOpen());
  const long long id = m.idMedidas.value().toInt64();
  ASSERT_NE(id, 0);
  EXPECT_EQ(m.piezas.value(), 2u);
  EXPECT_EQ(m.ancho.value().toString(4), "0.4000");
  EXPECT_EQ(m.m2.value().toString(4), "1.2000");
  {
    data::Recordset rs(root(), "SELECT * FROM tmp_detalle_med WHERE tmp_id_med = ?", {id});
    ASSERT_FALSE(rs.eof());
    EXPECT_TRUE(rs["tmp_id"].isNull());
    EXPECT_EQ(rs["tmp_ancho"].decimal().toString(2), "0.40");
    EXPECT_EQ(rs["tmp_ancho_min"].decimal().toString(2), "0.60");
    EXPECT_EQ(rs["tmp_m2"].decimal().toString(2), "1.20");
    EXPECT_EQ(rs["tmp_mando"].str(), "D");
    EXPECT_EQ(rs["tmp_apertura"].str(), "M");
    EXPECT_EQ(rs["tmp_nlam"].int64(), 5);
    EXPECT_EQ(rs["tmp_colorr"].str(), "Blanco d'Oro");
    EXPECT_EQ(rs["tmp_observa"].str(), "Riel 'doble'");
  }
  // Called again before the line is added: the same row, updated.
  auto e = h.open<FRMMEDIDAS1>();
  EXPECT_EQ(e->text("txtAncho").text(), "");  // each call starts blank
  hl::type(*e, "txtAncho", "1.2399");
  hl::type(*e, "txtAlto", "1");
  hl::type(*e, "txtCanti", "1");
  // The minimums and the square metres are boxes like the others: what they
  // hold is saved and handed back.
  hl::type(*e, "txtAnchomin", "0.7");
  hl::type(*e, "txtM2", "4.5");
  hl::click(*e, "CMD-SALVAR");
  EXPECT_EQ(m.idMedidas.value().toInt64(), id);
  EXPECT_EQ(m.ancho.value().toString(4), "1.2399");
  EXPECT_EQ(m.m2.value().toString(4), "4.5000");
  EXPECT_EQ(contar("SELECT tmp_m2 * 100 FROM tmp_detalle_med"), 450);
  EXPECT_EQ(contar("SELECT tmp_ancho_min * 100 FROM tmp_detalle_med"), 70);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_med"), 1);
  EXPECT_EQ(contar("SELECT tmp_ancho * 100 FROM tmp_detalle_med"), 123);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_med WHERE tmp_mando = 'N'"), 1);
  // Closed with the close box: the record gets what was typed, no row.
  m.idMedidas = 0;
  auto g = h.open<FRMMEDIDAS1>();
  hl::type(*g, "txtAncho", "2");
  hl::type(*g, "txtCanti", "3");
  hl::closeBox(*g);
  EXPECT_EQ(m.idMedidas.value().toInt64(), 0);
  EXPECT_EQ(m.piezas.value(), 3u);
  EXPECT_EQ(m.ancho.value().toString(4), "2.0000");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_med"), 1);
  EXPECT_TRUE(h.messages.empty()) << ultimo();
}

// The order types of the company: an ordinary user the ones granted him, an
// administrator every one; quotations never.
TEST_F(PedidoFormaTest, TiposPorClaseDeUsuario) {
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_pedc, com_controla) VALUES "
      "(1, 'PX', 'Pedido web', 1, 0)");
  struct Caso {
    const char* clase;
    std::vector<std::string> tipos;
  } casos[] = {{"U", {"PD", "PA"}}, {"A", {"PD", "PA", "PX"}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clase);
    signIn((c.clase == std::string("U") ? "tu" : "ta") + std::to_string(::getpid()), c.clase);
    if (std::string(c.clase) == "U") {
      grant(linkageUsuario().usuario.trimmed(), "com", "PD", "", "PD");
      grant(linkageUsuario().usuario.trimmed(), "com", "PA", "", "PA");
      grant(linkageUsuario().usuario.trimmed(), "emp", "1", "");
    }
    auto f = h.open<FRMPEDIDO>();
    std::vector<std::string> tipos;
    for (int i = 0; i < f->combo("CboCom").listCount(); ++i)
      tipos.push_back(records::Text<5>(f->combo("CboCom").list(i)).trimmed());
    EXPECT_EQ(tipos, c.tipos) << ultimo();
    EXPECT_EQ(f->combo("CboCom").listIndex(), 0);  // the first applied
    EXPECT_TRUE(f->text("TxtNum").enabled());
    f->close();
  }
}

// The customer check shows the customer's data and puts its branch, seller
// and zone in their boxes, over the user's own defaults and what the boxes
// held, without checking them; a refused customer changes none of it.
TEST_F(PedidoFormaTest, ElClienteLlenaSucursalVendedorYZona) {
  root().execute(
      "UPDATE mae_terceros SET TER_EMAIL = 'compras@norte.co' WHERE TER_NIT = 800100200");
  linkageDefaultInv().sucursal = "S9";
  linkageDefaultInv().nit = 72000u;
  auto f = h.open<FRMPEDIDO>();
  escribir(*f, "txtSuc", "S7");
  escribir(*f, "TxtIDProvee", "800100200");
  EXPECT_EQ(f->label("LblNomProvee").caption(), "Obras del Norte");
  EXPECT_EQ(f->label("LblDIRTEXT").caption(), "Calle 1");
  EXPECT_EQ(f->label("LblTELTEXT").caption(), "3001");
  EXPECT_EQ(f->label("Lblemail").caption(), "compras@norte.co");
  EXPECT_EQ(f->label("LblLpNum").caption(), "3");
  EXPECT_EQ(f->text("txtSuc").text(), "S1");
  EXPECT_EQ(f->text("txtVen").value().toInt64(), 71000);
  EXPECT_EQ(f->text("Txtzon").text(), "Z1");
  EXPECT_EQ(f->label("LblNomSuc").caption(), "") << "not checked yet";
  h.messages.clear();
  hl::focus(*f, "TxtIDProvee");
  hl::type(*f, "TxtIDProvee", "999");
  EXPECT_THROW(hl::focus(*f, "TxtConcepto"), std::logic_error);
  EXPECT_EQ(h.messages.back().text, "** No Existe el Tercero **");
  EXPECT_EQ(f->label("LblDIRTEXT").caption(), "Calle 1");
  EXPECT_EQ(f->text("txtSuc").text(), "S1");
  linkageDefaultInv().clear();
  linkageDefaultInv().nit = 0u;
}

TEST_F(PedidoFormaTest, ZonaYProyectoSoloConEnter) {
  linkageFrmmovven().fecha = 20240300;  // the day left to the user
  auto f = abrir<FRMPEDIDO>();
  EXPECT_TRUE(f->timer("KeepAlive").enabled());
  // The customer proposes its zone.
  EXPECT_EQ(f->text("Txtzon").text(), "Z1");
  struct Caso {
    const char* caja;
    const char* valor;
    bool enter;
    const char* mensaje;  // blank: accepted
    const char* etiqueta;
    const char* nombre;
  } casos[] = {
      {"Txtzon", "ZX", false, "", "LblNomZon", ""},
      {"Txtzon", "ZX", true, "** No Existe la Zona **", "LblNomZon", ""},
      {"Txtzon", "Z1", true, "", "LblNomZon", "Zona norte"},
      {"TxtProy", "PX", false, "", "LblNomProy", ""},
      {"TxtProy", "PX", true, "** No Existe el Proyecto **", "LblNomProy", ""},
      {"TxtProy", "PR1", true, "", "LblNomProy", "Edificio Alto"},
      // A longer code is taken and checked by its first five characters.
      {"Txtzon", "Z1   9", true, "", "LblNomZon", "Zona norte"},
      {"TxtProy", "PR1  9", true, "", "LblNomProy", "Edificio Alto"},
      {"txtSuc", "SX", false, "", "LblNomSuc", ""},
      {"txtSuc", "SX", true, "** No Existe la Sucursal **", "LblNomSuc", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.caja) + " " + c.valor + (c.enter ? " Enter" : " Tab"));
    const std::size_t antes = h.messages.size();
    hl::focus(*f, c.caja);
    hl::type(*f, c.caja, c.valor);
    if (c.enter) hl::press(*f, vk::kReturn);
    if (*c.mensaje) {
      ASSERT_EQ(h.messages.size(), antes + 1);
      EXPECT_EQ(ultimo(), c.mensaje);
      EXPECT_EQ(h.messages.back().title, "Teskal - Valida Campo Registro");
      EXPECT_EQ(f->focused()->name(), c.caja);
    } else {
      EXPECT_EQ(h.messages.size(), antes) << ultimo();
    }
    hl::focus(*f, "TxtConcepto");
    EXPECT_EQ(f->label(c.etiqueta).caption(), c.nombre);
  }
  // The zone has no price list: it gives the one of a branch checked in
  // this capture, and only to an order without one.
  f->label("LblLpNum").setCaption("0");
  confirmar(*f, "Txtzon", "Z1");
  EXPECT_EQ(f->label("LblLpNum").caption(), "0");
  confirmar(*f, "txtSuc", "S1");
  EXPECT_EQ(f->label("LblLpNum").caption(), "5");
  f->label("LblLpNum").setCaption("0");
  confirmar(*f, "Txtzon", "Z1");
  EXPECT_EQ(f->label("LblLpNum").caption(), "5");
  // A month outside 1-12 has no day.
  hl::type(*f, "TXTMES", "13");
  hl::focus(*f, "TXTDIA");
  EXPECT_THROW(hl::focus(*f, "TxtConcepto"), std::logic_error);
  EXPECT_EQ(ultimo(), "Día fuera del rango permitido");
  hl::tick(*f, "KeepAlive");
  EXPECT_EQ(ultimo(), "Día fuera del rango permitido");  // the connection answered
  f->close();
}

// The opening keeps the delivery record's customer and receiving company,
// makes the legalisation's work file empty, fixes a given day in the year's
// colour; a keep-alive failure the server reports is told each tick and,
// but for short code 1, closes the order.
TEST_F(PedidoFormaTest, AperturaYKeepAlive) {
  auto& e = lkEntregarA();
  e.cliente = 800100200u;
  e.empresa = "Panadería Sol";
  e.contacto = "Luisa";
  e.placa = "ABC123";
  linkageFrmmovven().fecha = 20240315;
  auto f = h.open<FRMPEDIDO>();
  ASSERT_TRUE(f->isOpen()) << ultimo();
  // The numbering box and the change button shown, both disabled.
  EXPECT_TRUE(f->check("ChkNumAuto").visible());
  EXPECT_FALSE(f->check("ChkNumAuto").enabled());
  EXPECT_TRUE(f->pictureButton("CMDMOD").visible());
  EXPECT_FALSE(f->pictureButton("CMDMOD").enabled());
  // The hidden control that starts the report program.
  EXPECT_EQ(f->control("CmDDE1").kind(), forms::Kind::DataExchange);
  EXPECT_FALSE(f->control("CmDDE1").visible());
  // The section frames and the seller's label by this form's names.
  for (const char* n :
       {"CmShape1", "CmShape2", "CmShape4", "CmShape6", "CmShape7", "CmShape11", "CmShape13"})
    EXPECT_NE(f->find(n), nullptr) << n;
  for (const char* n : {"CmShape3", "CmShape5", "LblCen"}) EXPECT_EQ(f->find(n), nullptr) << n;
  EXPECT_EQ(f->label("LblVen").caption(), "Vendedor");
  EXPECT_EQ(e.cliente.value(), 800100200u);
  EXPECT_EQ(e.empresa.trimmed(), "Panadería Sol");
  EXPECT_TRUE(e.contacto.isBlank());
  EXPECT_TRUE(e.placa.isBlank());
  EXPECT_EQ(e.fecha.str(), "2024/03/15");
  const std::string ruta = common::sinBlancosFinales(lkLegaliza().datos.sub(85, 256));
  ASSERT_FALSE(ruta.empty());
  {
    os::KeyedFile vacio(ruta, kArchivoLineaPrevia);
    ASSERT_EQ(vacio.open(os::OpenMode::Input), "00");
    std::string b;
    EXPECT_EQ(vacio.readNext(b), "10") << "no records";
  }
  EXPECT_TRUE(f->text("TXTDIA").transparent());
  EXPECT_EQ(f->text("TXTDIA").foreColor(), f->text("TXTANO").foreColor());

  struct Restaurar {
    data::Connection& c;
    ~Restaurar() {
      c.execute("CREATE OR REPLACE PROCEDURE sp_keepalive() SQL SECURITY INVOKER BEGIN DO 1; END");
    }
  } restaurar{root()};
  const auto falla = [&](const std::string& cuerpo) {
    root().execute("CREATE OR REPLACE PROCEDURE sp_keepalive() SQL SECURITY DEFINER BEGIN " +
                   cuerpo + "; END");
    h.messages.clear();
    hl::tick(*f, "KeepAlive");
  };
  falla("SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'pasa'");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  ASSERT_TRUE(f->isOpen());
  falla("SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'servidor no disponible'");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("-  Error Id. servidor no disponible"), std::string::npos)
      << h.messages[0].text;
  EXPECT_FALSE(f->isOpen());
}

TEST_F(PedidoFormaTest, LineasMedidaYProduccionConTotales) {
  auto f = pedido();
  linea(*f, "P1", "1", "1000");  // VAT included
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  EXPECT_EQ(totalDocumento(*f), "999.99");  // the engine's 840.33 and 159.66
  // "Moneda" is hidden and never filled.
  const Grid& t = f->grid("VSFlexTotal");
  EXPECT_TRUE(t.colHidden(1));
  EXPECT_EQ(t.textMatrix(0, 1), "Moneda");
  for (int r = 1; r < t.rows(); ++r) EXPECT_EQ(t.textMatrix(r, 1), "") << r;
  // The header row carries the zone and project typed.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_zon = 'Z1' AND tmp_proy = 'PR1'"), 1);
  // Sold by measures: the real dialog's square metres are the quantity and
  // its row is tied to the line.
  medir("1.25", "0.85", "2");
  linea(*f, "PM", "");
  ASSERT_EQ(f->grid("TABMOV").rows(), 3) << ultimo();
  EXPECT_EQ(f->grid("TABMOV").value(2, 2).toString(3), "2.120");
  EXPECT_EQ(f->grid("TABMOV").value(2, 6).toString(2), "424.00");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_med m JOIN tmp_detalle_inv d ON "
                   "d.tmp_id_det = m.tmp_id_det AND d.tmp_id = m.tmp_id WHERE d.tmp_cod = 'PM' "
                   "AND m.tmp_m2 = 2.12"),
            1);
  EXPECT_TRUE(linkageFormatoMedidas().idMedidas.value().isZero());
  // Production data asked by the family: the dialog once the line exists.
  produccion(1);
  linea(*f, "PF", "1");
  EXPECT_EQ(h.count("FRMPEDIDOP1"), 1);
  EXPECT_EQ(f->grid("TABMOV").value(3, 17).toInt64(), 1);
  // The grid's rows are the engine's for the same work lines.
  std::vector<std::string> motor;
  {
    data::Recordset rs(root(), "CALL sp_totales_tmpven(1, 2024, ?, 'V', 'F', 0, 0, 0)",
                       {f->tmpId()});
    for (; !rs.eof(); rs.moveNext())
      if (rs["tmp_oculto"].int64() == 0)
        motor.push_back(rs["tmp_tipotot"].str() + "|" + rs["tmp_codimp"].str() + "|" +
                        rs["tmp_baseimp"].decimal().toString(2) + "|" +
                        rs["tmp_valor"].decimal().truncate(2).toString(2));
  }
  motor.push_back("TOTAL DOCUMENTO||0.00|" + totalDocumento(*f));
  EXPECT_EQ(totales(*f), motor);
  EXPECT_EQ(totalDocumento(*f), "2204.55");  // 999.99 + 424 with 19 % (504.56) + 700
  // Closing deletes the work header alone: the measures stay.
  f->close();
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 0);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_med"), 1);
}

TEST_F(PedidoFormaTest, ExclusionDeIvaEnLasLineasSiguientes) {
  struct Caso {
    bool excluido;
    const char* total;
  } casos[] = {{false, "635.00"}, {true, "540.00"}};  // 500 + 19 % + 8 %; INC only
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.excluido);
    auto f = pedido();
    if (c.excluido) hl::click(*f, "ChkExcluido");
    linea(*f, "PI", "1");
    EXPECT_EQ(totalDocumento(*f), c.total) << ultimo();
    f->close();
  }
}

TEST_F(PedidoFormaTest, LineasRechazadas) {
  struct Caso {
    const char* caja;  // emptied before the line (blank: none)
    const char* codigo;
    const char* mensaje;
    const char* titulo;
  } casos[] = {
      {"", "ZZ9", "Debe validar el producto", "Teskal - Valida Captura de Registros en Inventario"},
      {"Txtzon", "P1", "Faltan datos para completar la operación", "ZON"},
      {"TxtProy", "P1", "Faltan datos para completar la operación", "PROY"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensaje + std::string(" ") + c.titulo);
    auto f = pedido();
    if (*c.caja) hl::type(*f, c.caja, "");
    hl::focus(*f, "TxtCod");
    hl::type(*f, "TxtCod", "P1");
    hl::focus(*f, "TxtCantidad");
    hl::type(*f, "TxtCantidad", "1");
    // The code typed again over the checked one; one its check refuses
    // stays unchecked in the box.
    hl::type(*f, "TxtCod", c.codigo);
    hl::click(*f, "CMDADD");
    EXPECT_EQ(ultimo(), c.mensaje);
    EXPECT_EQ(h.messages.back().title, c.titulo);
    EXPECT_EQ(f->grid("TABMOV").rows(), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), 0);
    f->close();
  }
  // A measured product whose dialog was closed without saving: no measures.
  auto f = pedido();
  medir("1", "1", "1", false);
  linea(*f, "PM", "");
  EXPECT_EQ(ultimo(), "Debe Ingresar las medidas del producto");
  EXPECT_EQ(h.messages.back().title, "MEDIDAS");
  f->close();
}

TEST_F(PedidoFormaTest, CeldasDeLaGrillaYRetiro) {
  auto f = pedido();
  linea(*f, "PI", "1");  // 500, VAT and INC on top: 635
  produccion(0);
  linea(*f, "PF", "1");  // 700, no taxes
  ASSERT_EQ(f->grid("TABMOV").rows(), 3) << ultimo();
  EXPECT_EQ(totalDocumento(*f), "1335.00");
  // Only quantity and unit value are typed over; the work values are out of sight.
  for (int c = 0; c < 18; ++c) {
    EXPECT_EQ(f->grid("TABMOV").colEditable(c), c == 2 || c == 3 || c == 16) << c;
    EXPECT_EQ(f->grid("TABMOV").colHidden(c), c >= 8 && c <= 15) << c;
  }
  struct Caso {
    int fila, col;
    const char* texto;
    bool toma;
  } casos[] = {{1, 2, "2", true}, {1, 3, "250.55", true}, {2, 16, "x", true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.fila) + "," + std::to_string(c.col));
    EXPECT_EQ(hl::editCell(*f, "TABMOV", c.fila, c.col, c.texto), c.toma);
  }
  // 2 x 250.55 = 501.10, whole: 501; the work row's quantity, unit value,
  // total and base follow, its other columns as the adding left them.
  EXPECT_EQ(f->grid("TABMOV").value(1, 6).toString(2), "501.00");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv WHERE tmp_cod = 'PI' AND tmp_cantidad = 2 "
                   "AND tmp_cosuni = 250.55 AND tmp_total = 501 AND tmp_baseimp = 501 AND "
                   "tmp_valoru = 0 AND tmp_valort = 0 AND tmp_codiva <> ''"),
            1);
  EXPECT_EQ(totalDocumento(*f), "1336.27");
  // "Otros" opened the production data of PF's family only.
  EXPECT_EQ(h.count("FRMPEDIDOP1"), 2);
  EXPECT_EQ(lkLote().idDet.value(),
            static_cast<unsigned long long>(f->grid("TABMOV").value(2, 8).toInt64()));
  hl::editCell(*f, "TABMOV", 1, 16, "x");
  EXPECT_EQ(h.count("FRMPEDIDOP1"), 2);
  // The removal button takes the line asked for out and leaves the totals
  // as they stand; the Delete key recomputes them after its removal, even
  // one answered No.
  hl::clickCell(*f, "TABMOV", 1, 1);
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMDRET");
  EXPECT_EQ(f->grid("TABMOV").rows(), 2);
  EXPECT_EQ(totalDocumento(*f), "1336.27");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), 1);
  hl::clickCell(*f, "TABMOV", 1, 1);
  h.answers.push_back(mb::kNo);
  hl::focus(*f, "TABMOV");
  hl::keyUp(*f, vk::kDelete);
  EXPECT_EQ(f->grid("TABMOV").rows(), 2);
  EXPECT_EQ(totalDocumento(*f), "700.00");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), 1);
  f->close();
}

// The dialog saved a row for a line that is then never added: the form
// takes it away when it closes.
// Every check runs whole: Enter in the product box then leaving it checks a
// product sold by measures twice, the measures dialog opening each time on
// the same row; the quantity is the last dialog's square metres.
TEST_F(PedidoFormaTest, EnterYSalidaDelProductoLoValidanDosVeces) {
  auto f = pedido();
  medir("1", "1", "1");
  medir("1.25", "0.85", "2");
  hl::focus(*f, "TxtCod");
  hl::type(*f, "TxtCod", "PM");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(h.count("frmMedidas1"), 1);
  EXPECT_EQ(f->text("TxtCantidad").value().toString(3), "1.000");
  hl::focus(*f, "TxtCantidad");
  EXPECT_EQ(h.count("frmMedidas1"), 2);
  EXPECT_EQ(f->text("TxtCantidad").value().toString(3), "2.120");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_med"), 1);
  hl::click(*f, "CMDADD");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  EXPECT_EQ(h.count("frmMedidas1"), 2);  // leaving the quantity box checks nothing
  EXPECT_EQ(f->grid("TABMOV").value(1, 2).toString(3), "2.120");
  EXPECT_TRUE(h.messages.empty()) << ultimo();
}

// Closing deletes only the capture's work header: a measures row written for
// a line never added stays where the dialog left it, and so does its id in
// the shared record (the next opening clears it).
TEST_F(PedidoFormaTest, MedidaSinLineaQuedaAlCerrar) {
  auto f = pedido();
  medir("1", "1", "1");
  hl::focus(*f, "TxtCod");
  hl::type(*f, "TxtCod", "PM");
  hl::focus(*f, "TxtConcepto");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_med WHERE tmp_id IS NULL"), 1);
  const long long id = linkageFormatoMedidas().idMedidas.value().toInt64();
  ASSERT_NE(id, 0);
  hl::menu(*f, "MNU-SALIR");
  ASSERT_FALSE(f->isOpen());
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_med WHERE tmp_id IS NULL"), 1);
  EXPECT_EQ(linkageFormatoMedidas().idMedidas.value().toInt64(), id);
  auto otra = pedido();
  EXPECT_TRUE(linkageFormatoMedidas().idMedidas.value().isZero());
}

// The save is FRMPEDIDO2's writer: the header gets the zone and project, the
// lines what the grid left in their work rows, the measured line its
// measures; a failure after the lines leaves nothing and the counter as it
// was, and the same save run again stores the order once.
TEST_F(PedidoFormaTest, GrabaZonaProyectoMedidasYCambioDeLaGrilla) {
  auto f = pedido("PA");
  linea(*f, "P1", "2", "1190");
  medir("1.25", "0.85", "2");
  linea(*f, "PM", "");
  ASSERT_EQ(f->grid("TABMOV").rows(), 3) << ultimo();
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 2, "3"));
  root().execute(
      "CREATE TRIGGER tr_falla_pedido BEFORE INSERT ON movinv_med_2024 FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
  grabar(*f);
  EXPECT_TRUE(f->isOpen());
  EXPECT_NE(ultimo().find("falla de prueba"), std::string::npos) << ultimo();
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2024"), 0);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_2024"), 0);
  EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'PA'"), 57);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), 2);
  root().execute("DROP TRIGGER tr_falla_pedido");
  grabar(*f);
  EXPECT_FALSE(f->isOpen()) << ultimo();
  data::Recordset cab(root(),
                      "SELECT cab_id, cab_zon, cab_proy FROM movinv_cab_2024 WHERE cab_tip = 'PA' "
                      "AND cab_num = '57'");
  ASSERT_FALSE(cab.eof());
  EXPECT_EQ(cab["cab_zon"].str(), "Z1");
  EXPECT_EQ(cab["cab_proy"].str(), "") << "the save writes no project into the header";
  const std::string id = cab["cab_id"].str();
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2024"), 1);
  EXPECT_EQ(
      contar("SELECT det_cantidad FROM movinv_det_2024 WHERE det_cod = 'P1' AND cab_id = " + id),
      3);
  EXPECT_EQ(contar("SELECT ven_total FROM movinv_ven_2024 v JOIN movinv_det_2024 d ON d.det_id = "
                   "v.det_id WHERE d.det_cod = 'P1' AND d.cab_id = " +
                   id),
            3570);
  EXPECT_EQ(contar("SELECT med_m2 * 100 FROM movinv_med_2024 WHERE cab_id = " + id), 212);
  EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'PA'"), 58);
  // The work header and measures go; the work lines stay.
  for (const char* t : {"tmp_cabeza", "tmp_detalle_med"})
    EXPECT_EQ(contar(std::string("SELECT COUNT(*) FROM ") + t), 0) << t;
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), 2);

  // Opened for change: the customer's zone as its check gives it, no
  // project read back, its lines and the engine's totals. (A project
  // another program stored.)
  root().execute("UPDATE movinv_cab_2024 SET cab_zon = 'ZQ', cab_proy = 'PR1' WHERE cab_id = " +
                 id);
  linkageFrmmovven().modo = "M";
  linkageFrmmovven().id = static_cast<unsigned long long>(std::stoll(id));
  auto g = h.open<FRMPEDIDO>();
  ASSERT_TRUE(g->isOpen()) << ultimo();
  EXPECT_EQ(g->text("Txtzon").text(), "Z1");
  EXPECT_EQ(g->text("TxtProy").text(), "");
  EXPECT_EQ(g->grid("TABMOV").rows(), 3);
  EXPECT_NE(totalDocumento(*g), "sin total");
  // The box stays empty, yet the stored project goes on in the capture and
  // a save again keeps it.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_proy = 'PR1'"), 1);
  grabar(*g);
  EXPECT_FALSE(g->isOpen()) << ultimo();
  EXPECT_EQ(
      contar("SELECT COUNT(*) FROM movinv_cab_2024 WHERE cab_proy = 'PR1' AND cab_id = " + id), 1);
  // An order that is not there is not told (only the customer check speaks,
  // of the blank customer): the form goes on as a new order.
  linkageFrmmovven().id = 999999u;
  auto n = h.open<FRMPEDIDO>();
  EXPECT_TRUE(n->isOpen());
  EXPECT_EQ(ultimo(), "** No Existe el Tercero **");
  EXPECT_EQ(n->label("LblId").caption(), "00000000000");
  EXPECT_EQ(n->grid("TABMOV").rows(), 1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 1);
  n->close();
}

// The save reads the capture's lines through sp_totales_tmplinea, each
// column under its name: a column its answer lacks is told as that column.
TEST_F(PedidoFormaTest, LasLineasSeLeenDeLaRutinaColumnaPorColumna) {
  auto f = pedido("PA");
  linea(*f, "P1", "2", "1190");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_totales_tmplinea(IN e INT UNSIGNED, IN t BIGINT UNSIGNED, "
      "IN m CHAR(1)) SELECT tmp_id_det, tmp_id_ldet, tmp_id_lven, tmp_cod, tmp_mon, tmp_cantidad, "
      "tmp_cosuni, tmp_total, tmp_codiva, tmp_poriva, tmp_inciva, tmp_codico, tmp_porico, "
      "tmp_incico, tmp_baseimp AS base_imp, tmp_comenta FROM tmp_detalle_inv WHERE tmp_id = t AND "
      "m = 'I'");
  grabar(*f);
  teskal::testing::restoreRoutines(root(), {"sp_totales_tmplinea"});
  EXPECT_TRUE(f->isOpen());
  EXPECT_NE(ultimo().find("Método tmp_lot "), std::string::npos) << ultimo();
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2024"), 0);
  grabar(*f);
  EXPECT_FALSE(f->isOpen()) << ultimo();
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_2024"), 1);
}

// An order invoiced in part, opened for change: its invoiced line may grow,
// never be taken off or fall below what the invoice took.
TEST_F(PedidoFormaTest, UnaLineaFacturadaNoQuedaPorDebajoDeLoFacturado) {
  auto f = pedido("PA");
  linea(*f, "P1", "4", "1190");
  grabar(*f);
  ASSERT_FALSE(f->isOpen()) << ultimo();
  const long long id = contar("SELECT cab_id FROM movinv_cab_2024 WHERE cab_tip = 'PA'");
  root().execute("UPDATE movinv_det_2024 SET det_cantidad_leg = 2 WHERE cab_id = ?", {id});
  const std::string lineas = "FROM movinv_det_2024 WHERE cab_id = " + std::to_string(id);
  struct Caso {
    const char* nombre;
    std::function<void(FRMPEDIDO&)> cambiar;
    bool graba;
    long long cantidad;  // stored afterwards
  };
  const std::vector<Caso> casos = {
      {"por debajo", [](FRMPEDIDO& g) { ASSERT_TRUE(hl::editCell(g, "TABMOV", 1, 2, "1")); }, false,
       4},
      {"retirada",
       [this](FRMPEDIDO& g) {
         hl::clickCell(g, "TABMOV", 1, 1);
         h.answers.push_back(mb::kYes);
         hl::focus(g, "TABMOV");
         hl::keyUp(g, vk::kDelete);
         ASSERT_EQ(g.grid("TABMOV").rows(), 1);
         confirmar(g, "TxtProy", "PR1");  // the stored project is not read back
         linea(g, "PI", "1");             // the order keeps a line to save
       },
       false, 4},
      {"lo facturado justo",
       [](FRMPEDIDO& g) { ASSERT_TRUE(hl::editCell(g, "TABMOV", 1, 2, "2")); }, true, 2},
      {"por encima", [](FRMPEDIDO& g) { ASSERT_TRUE(hl::editCell(g, "TABMOV", 1, 2, "6")); }, true,
       6},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    linkageFrmmovven().modo = "M";
    linkageFrmmovven().id = static_cast<unsigned long long>(id);
    auto g = h.open<FRMPEDIDO>();
    ASSERT_TRUE(g->isOpen()) << ultimo();
    ASSERT_EQ(g->grid("TABMOV").rows(), 2);
    c.cambiar(*g);
    grabar(*g);
    EXPECT_EQ(g->isOpen(), !c.graba) << ultimo();
    if (!c.graba) {
      EXPECT_EQ(ultimo(),
                "Una línea del pedido ya facturada o remitida no puede retirarse, cambiar de "
                "producto ni quedar con menos de lo facturado o remitido");
      g->close();
    }
    EXPECT_EQ(contar("SELECT COUNT(*) " + lineas), 1);
    EXPECT_EQ(
        contar("SELECT det_cantidad " + lineas + " AND det_cod = 'P1' AND det_cantidad_leg = 2"),
        c.cantidad);
  }
}

}  // namespace
}  // namespace teskal::sales
