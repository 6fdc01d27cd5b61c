// The customer order capture headless against the real database, on an
// ordinary user's session: its voucher types and header checks, the product
// check with measures and production data from stand-in dialogs, the line
// value and the running totals, the entry and removal of lines, the save of
// new and changed orders with their delivery, patient, measure and
// production rows, the advance's receipt, the lines taken from a quotation,
// and the loading of a stored order for change.
#include "sales/pedido/frmpedido2.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/token_grabacion.h"
#include "common/documento/documento_inventario.h"
#include "common/records/capture_records.h"
#include "common/records/document_records.h"
#include "common/records/lookup_records.h"
#include "common/records/sales_dialog_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/lost_commit_answer.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "platform/objects/object.h"
#include "platform/os/record_codec.h"
#include "platform/os/record_file.h"
#include "platform/records/mask.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/documento/frmlegaliza.h"
#include "sales/documento/frmquorvantis.h"
#include "sales/pedido/frmpedido.h"
#include "sales/pedido/pedido_grabar.h"
#include "sales/pedido/pedido_records.h"
#include "sales/pedido/pedido_test.h"
#include "sales/remision/frmremision.h"
#include "tests/support/barra_menu.h"
#include "tests/support/conexiones_abiertas.h"
#include "tests/support/dia_con_el_periodo.h"
#include "tests/support/filas_documento.h"
#include "tests/support/programa_reportes.h"
#include "tests/support/session_test.h"
#include "tests/support/test_database.h"
#include "tests/support/titulos_visibles.h"

namespace teskal::sales {
namespace {

using namespace forms;
namespace fs = std::filesystem;

TEST(PedidoCifras, ValorDeLineaEnUnidades) {
  struct Caso {
    const char *cantidad, *precio, *valor;
  } casos[] = {{"3", "33.33", "100"},
               {"1.5", "0.33", "0"},
               {"2", "0.25", "1"},
               {"0.001", "100", "0"},
               {"1.0009", "10", "10"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.cantidad) + " x " + c.precio);
    EXPECT_EQ(FRMPEDIDO2::valorLinea(Decimal::fromString(c.cantidad), Decimal::fromString(c.precio))
                  .toString(),
              c.valor);
  }
}

TEST(PedidoCifras, BaseEImpuestoDeLaLinea) {
  struct Caso {
    const char* valor;
    const char* iva;
    int incIva;
    const char* inc;
    int incInc;
    const char *base, *impuesto;
  } casos[] = {
      {"11900", "19", 1, "0", 0, "10000", "1900"},   {"10000", "19", 0, "0", 0, "10000", "1900"},
      {"12700", "19", 1, "8", 1, "10000", "2700"},   {"10800", "19", 0, "8", 1, "10000", "2700"},
      {"1000", "19", 1, "0", 0, "840.33", "159.66"}, {"1080", "8.5", 1, "0", 0, "1000", "80"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.valor);
    const auto r =
        FRMPEDIDO2::baseImpuesto(Decimal::fromString(c.valor), Decimal::fromString(c.iva), c.incIva,
                                 Decimal::fromString(c.inc), c.incInc);
    EXPECT_EQ(r.base.toString(), c.base);
    EXPECT_EQ(r.impuesto.toString(), c.impuesto);
  }
}

// A keep-alive failure the server reports, or a lost connection, is told
// with its "Error Id." and closes the order; a short code 1 is passed over;
// a fault found on this side is told with the whole error record and the
// order stays.
TEST_F(PedidoTest, UnaFallaDelServidorEnElKeepAliveCierraElPedido) {
  const auto antes = teskal::testing::conexionesAbiertas(root());
  auto f = h.open<FRMPEDIDO2>();
  ASSERT_TRUE(f->isOpen());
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
  h.messages.clear();
  // A fault found on this side: its whole error record, the order stays.
  falla("SIGNAL SQLSTATE 'HY000' SET MYSQL_ERRNO = 2000, MESSAGE_TEXT = 'x'");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "Se generó error en el Método KeepAlive           -  Error No. 1 \u00D0  @ "
            "14746725yHY000" +
                std::string(251, ' ') + "Falló la comunicación con el servidor de base de datos" +
                std::string(202, ' '));
  ASSERT_TRUE(f->isOpen());
  h.messages.clear();
  falla("SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'servidor no disponible'");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("-  Error Id. servidor no disponible"), std::string::npos)
      << h.messages[0].text;
  EXPECT_FALSE(f->isOpen());

  // The server drops the connection: the component's failure too.
  root().execute("CREATE OR REPLACE PROCEDURE sp_keepalive() SQL SECURITY INVOKER BEGIN DO 1; END");
  f = h.open<FRMPEDIDO2>();
  ASSERT_TRUE(f->isOpen());
  teskal::testing::terminarConexionesNuevas(root(), antes);
  h.messages.clear();
  hl::tick(*f, "KeepAlive");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "Se generó error en el Método KeepAlive           -  Error Id. Se perdió la conexión "
            "con el servidor de base de datos");
  EXPECT_FALSE(f->isOpen());
}

TEST_F(PedidoTest, TiposYSusAjustes) {
  auto f = h.open<FRMPEDIDO2>();
  const auto& cbo = f->combo("CboCom");
  ASSERT_EQ(cbo.listCount(), 2);  // the granted order types
  // Each entry shows its fixed-layout text: the code, "|" at 7, the name at
  // 9-68, the numbering flag at 70.
  for (int i = 0; i < cbo.listCount(); ++i) EXPECT_EQ(cbo.list(i), cbo.code(i)) << i;
  EXPECT_EQ(cbo.list(0).substr(0, 14), "PD    | Pedido");
  EXPECT_EQ(cbo.list(0).substr(14, 55), std::string(55, ' '));
  EXPECT_EQ(cbo.list(0).substr(69, 1), "0");
  EXPECT_EQ(cbo.list(1).substr(0, 8), "PA    | ");
  EXPECT_EQ(f->get<DataExchange>("CmDDE1").format(), "CF_TEXT");
  EXPECT_FALSE(f->control("CmDDE1").visible());
  // The connection is kept alive every 30 seconds.
  EXPECT_TRUE(f->timer("KeepAlive").enabled());
  EXPECT_EQ(f->timer("KeepAlive").interval(), 30000);
  // The first type is chosen: typed numbers.
  EXPECT_TRUE(f->text("TxtNum").enabled());
  EXPECT_EQ(f->check("ChkNumAuto").value(), 0);
  EXPECT_FALSE(f->check("ChkNumAuto").visible());
  EXPECT_FALSE(f->pictureButton("CMDMOD").visible());
  EXPECT_FALSE(f->pictureButton("CMDMOD").enabled());
  for (const char* n : {"LblId", "LblIdEnt"}) EXPECT_EQ(f->label(n).picture(), "99999999999") << n;
  for (const char* n : {"LblRow", "LblRowEdit", "LblIdDet"})
    EXPECT_EQ(f->label(n).picture(), "ZZZ,ZZ9") << n;
  EXPECT_EQ(f->grid("TABMOV").colFormat(0), "0");
  EXPECT_EQ(f->label("LblLpNum").picture(), "9");
  EXPECT_EQ(f->text("txtVen").editMask(), "");
  for (const char* n :
       {"CmShape1", "CmShape2", "CmShape4", "CmShape6", "CmShape7", "CmShape11", "CmShape13"})
    EXPECT_NE(f->find(n), nullptr) << n;
  for (const char* n :
       {"LBL-COD", "LBL-CANT", "LBL-VALUNI", "LBL-CODIVA", "LBL-PORIVA", "LBL-VALOR", "LBL-CONC"})
    EXPECT_EQ(f->find(n), nullptr) << n;
  EXPECT_EQ(f->check("ChkExcluido").value(), 0);
  EXPECT_FALSE(f->text("TxtNum").transparent());
  hl::chooseIndex(*f, "CboCom", 1);
  EXPECT_FALSE(f->text("TxtNum").enabled());
  // Numbered by its type: transparent over the frame, its own colour kept.
  EXPECT_TRUE(f->text("TxtNum").transparent());
  EXPECT_EQ(f->text("TxtNum").backColor(), forms::kDefaultColor);
  EXPECT_EQ(f->check("ChkNumAuto").value(), 1);
  EXPECT_EQ(f->check("ChkExcluido").value(), 1);  // flags 1 and 1 at 100 and 102
  // A date without its day opens on day 1 and lets it be typed.
  EXPECT_TRUE(f->text("TXTDIA").readOnly());
  // A given day is shown transparent, in the year's colour.
  EXPECT_TRUE(f->text("TXTDIA").transparent());
  EXPECT_EQ(f->text("TXTDIA").foreColor(), f->text("TXTANO").foreColor());
  f->close();
  linkageFrmmovven().fecha = 20240300;
  auto g = h.open<FRMPEDIDO2>();
  EXPECT_EQ(g->text("TXTDIA").value().toInt64(), 1);
  EXPECT_FALSE(g->text("TXTDIA").readOnly());
  EXPECT_FALSE(g->text("TXTDIA").transparent());
  // The collection accounts of the year that take payments, and the payment types.
  const auto cuentas = g->grid("VSFPago").colListItems(0);
  ASSERT_EQ(cuentas.size(), 2u);
  EXPECT_EQ(cuentas[0].second, "Caja general");
  EXPECT_EQ(cuentas[1].second, "Bancos");
  EXPECT_FALSE(g->grid("VSFPago").colListItems(1).empty());
  g->close();

  // The types' list that cannot be read is told under no step name of its
  // own (none was recorded before it); the opening goes on.
  h.messages.clear();
  root().execute("RENAME TABLE mae_comprobantes TO mae_comprobantes_fuera");
  struct Volver {
    data::Connection& c;
    ~Volver() { c.execute("RENAME TABLE mae_comprobantes_fuera TO mae_comprobantes"); }
  } volver{root()};
  auto sinTipos = h.open<FRMPEDIDO2>();
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(h.messages[0].text.find("CARGAR-CBOCOM"), std::string::npos) << h.messages[0].text;
  EXPECT_EQ(sinTipos->grid("VSFPago").colListItems(0).size(), 2u);
  sinTipos->close();
}

// "Copiar Dato de Cabecera" copies the order's comment into the line's.
TEST_F(PedidoTest, CopiarDatoDeCabeceraCopiaElComentario) {
  auto f = h.open<FRMPEDIDO2>();
  hl::focus(*f, "TxtConcepto");
  hl::type(*f, "TxtConcepto", "cabecera");
  hl::focus(*f, "TxtConc");
  hl::type(*f, "TxtConc", "línea");
  hl::menu(*f, "MnuCZ");
  EXPECT_EQ(f->text("TxtConc").text(), "cabecera");
}

TEST_F(PedidoTest, ChequeosDeCabecera) {
  linkageFrmmovven().fecha = 20240200;  // February 2024, its day left to the user
  auto f = h.open<FRMPEDIDO2>();
  // The customer proposes its branch, seller and price list; the branch's
  // seller replaces the customer's and its list does not replace a set one.
  escribir(*f, "TxtIDProvee", "800100200");
  EXPECT_EQ(f->label("LblNomProvee").caption(), "Obras del Norte");
  EXPECT_EQ(f->text("txtSuc").text(), "S1");
  EXPECT_EQ(f->text("txtVen").value().toInt64(), 71000);
  EXPECT_EQ(f->label("LblLpNum").caption(), "3");
  escribir(*f, "txtSuc", "S1");
  EXPECT_EQ(f->label("LblNomSuc").caption(), "Sede norte");
  EXPECT_EQ(f->text("txtVen").value().toInt64(), 72000);
  EXPECT_EQ(f->label("LblLpNum").caption(), "3");
  EXPECT_TRUE(h.messages.empty()) << ultimo();

  // Each box refused until it is given a valid value; the focus stays there.
  struct Caso {
    const char* caja;
    std::string valor;
    std::string mensaje;  // blank: accepted
  } casos[] = {
      {"TxtIDProvee", "800100300", "** El tercero ha sido inhabilitado y está prohibido su uso **"},
      {"TxtIDProvee", "999", "** No Existe el Tercero **"},
      {"TxtIDProvee", "800100200", ""},
      {"txtSuc", "SX", "** No Existe la Sucursal **"},
      {"txtSuc", "S1", ""},
      {"txtVen", "123", "** No Existe el Tercero **"},
      {"txtVen", "72000", ""},
      {"TXTDIA", "30", "Día fuera del rango permitido"},  // February 2024
      {"TXTDIA", "29", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.caja) + " " + c.valor);
    const std::size_t antes = h.messages.size();
    hl::focus(*f, c.caja);
    hl::type(*f, c.caja, c.valor);
    if (c.mensaje.empty()) {
      hl::focus(*f, "TxtConcepto");
      EXPECT_EQ(h.messages.size(), antes) << ultimo();
    } else {
      EXPECT_THROW(hl::focus(*f, "TxtConcepto"), std::logic_error);
      EXPECT_EQ(f->focused()->name(), c.caja);
      ASSERT_EQ(h.messages.size(), antes + 1);
      EXPECT_NE(ultimo().find(c.mensaje), std::string::npos) << ultimo();
      EXPECT_EQ(h.messages.back().title, c.caja == std::string("TXTDIA")
                                             ? "Teskal - Valida Campos Registro"
                                             : "Teskal - Valida Campo Registro");
    }
  }
  EXPECT_EQ(f->label("LblNomVen").caption(), "Vendedora Dos");
  // A user with a seller of his own gets it on entering the box.
  linkageDefaultInv().nit = 71000u;
  hl::focus(*f, "txtVen");
  EXPECT_EQ(f->text("txtVen").value().toInt64(), 71000);
  hl::focus(*f, "TxtConcepto");
  EXPECT_EQ(f->label("LblNomVen").caption(), "Vendedor Uno");
  f->close();
}

// Leaving the year or the month checks nothing: only the day's check, as its
// box is left again, refuses a day the new month has not.
TEST_F(PedidoTest, SoloElDiaRevisaLaFechaTrasCambiarMesOAno) {
  linkageFrmmovven().fecha = 20240200;  // the day left to the user
  teskal::testing::revisarPeriodoSoloConElDia(
      h, [this] { return h.open<FRMPEDIDO2>(); }, "TxtConcepto");
}

TEST_F(PedidoTest, ProductoPrecioEImpuestos) {
  struct Caso {
    const char* tipo;
    bool excluido;
    const char* producto;
    const char *precio, *codIva, *codInc;
  } casos[] = {
      {"PD", false, "P1", "3000.00", "19", ""},  // list 3; flags 000: INC only by art_ico_yo
      {"PD", false, "PI", "500.00", "19", "08"},
      {"PA", false, "PI", "500.00", "", "08"},  // flags 101
      {"PD", true, "PI", "500.00", "", "08"},   // excluded from VAT
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + " " + c.producto);
    auto f = abrir(c.tipo);
    if (c.excluido) hl::click(*f, "ChkExcluido");
    hl::focus(*f, "TxtCod");
    hl::type(*f, "TxtCod", c.producto);
    hl::focus(*f, "TxtCantidad");
    EXPECT_EQ(f->text("TxtCosUni").value().toString(2), c.precio);
    EXPECT_EQ(f->text("TxtCodIva").text(), c.codIva);
    EXPECT_EQ(f->text("TxtCodInc").text(), c.codInc);
    EXPECT_EQ(f->text("TxtConc").text(), f->label("LblNomArt").caption());
    f->close();
  }
}

TEST_F(PedidoTest, EntregaExclusionYLineaElegida) {
  auto f = abrir();
  // The delivery data proposed from the customer and the order while blank;
  // what the user typed in an earlier call stays.
  escribir(*f, "TxtConcepto", "Ventanas del piso 2");
  hl::click(*f, "CMDENTA");
  const auto& e = lkEntregarA();
  EXPECT_EQ(e.cliente.value(), 800100200u);
  EXPECT_EQ(e.empresa.trimmed(), "Obras del Norte");
  EXPECT_EQ(e.direccion.trimmed(), "Calle 1");
  EXPECT_EQ(e.telefono.trimmed(), "3001");
  EXPECT_EQ(e.fecha.trimmed(), "2024/03/15");
  EXPECT_EQ(e.hora.trimmed(), "08:00");
  EXPECT_EQ(e.comentarios.trimmed(), "Ventanas del piso 2");
  EXPECT_TRUE(e.contacto.isBlank());
  lkEntregarA().direccion = "Bodega 4";
  hl::click(*f, "CMDENTA");
  EXPECT_EQ(lkEntregarA().direccion.trimmed(), "Bodega 4");
  EXPECT_EQ(h.count("FRMENTREGA"), 2);
  EXPECT_FALSE(f->pictureButton("CMDQUORVANTIS").visible());

  // Excluded from VAT the product loses its VAT; cleared, the type's flags again.
  hl::click(*f, "ChkExcluido");
  ASSERT_EQ(f->check("ChkExcluido").value(), 1);
  hl::focus(*f, "TxtCod");
  hl::type(*f, "TxtCod", "P1");
  hl::focus(*f, "TxtCantidad");
  EXPECT_EQ(f->text("TxtCodIva").text(), "");
  hl::click(*f, "ChkExcluido");
  hl::focus(*f, "TxtCod");
  hl::focus(*f, "TxtCantidad");
  EXPECT_EQ(f->text("TxtCodIva").text(), "19");

  // A picked grid line shows its product's name, or says it is gone.
  linea(*f, "P1", "1", "100");
  linea(*f, "PI", "1", "100");
  root().execute("DELETE FROM mae_productos WHERE art_codigo = 'PI'");
  hl::clickCell(*f, "TABMOV", 1, 1);
  EXPECT_EQ(f->label("LblNomArt").caption(), "Marco");
  EXPECT_EQ(f->label("LblIdDet").caption(), f->grid("TABMOV").textMatrix(1, 8));
  hl::clickCell(*f, "TABMOV", 2, 1);
  EXPECT_EQ(f->label("LblNomArt").caption(), "** No Existe Producto **");
  // A click puts the line's work id in LblRowEdit; a move of the current
  // cell (the arrow keys') leaves it.
  const std::string segunda = f->grid("TABMOV").textMatrix(2, 8);
  EXPECT_EQ(f->label("LblRowEdit").caption(), segunda);
  forms::headless::setup::current(f->grid("TABMOV"), 1, f->grid("TABMOV").col());
  EXPECT_EQ(f->label("LblRow").caption(), "1");
  EXPECT_EQ(f->label("LblIdDet").caption(), f->grid("TABMOV").textMatrix(1, 8));
  EXPECT_EQ(f->label("LblRowEdit").caption(), segunda);
  f->close();
  linkageEmpresa().tipo = "Quorvantis";
  auto g = h.open<FRMPEDIDO2>();
  EXPECT_TRUE(g->pictureButton("CMDQUORVANTIS").visible());
  g->close();
}

// F7 hands the search the code of the box last entered, the seller's own
// "VEN" among them, the year shown and the box's text to start from, the
// zone's and the project's too.
TEST_F(PedidoTest, LaBusquedaRecibeElTipoYElTextoDeLaCaja) {
  auto f = abrir();
  std::string tipo, texto, ano;
  h.standIn("SEEKFORM", "SEEKFORM", [&] {
    auto form = std::make_unique<Form>("SEEKFORM");
    form->on(Event::Opened, [&] {
      tipo = seekformEntrada().tipo.trimmed();
      ano = seekformEntrada().ano.str();
      texto = lkTextoCadena().texto.trimmed();
    });
    return form;
  });
  struct Caso {
    const char *caja, *valor, *tipo;
  } casos[] = {{"txtVen", "71000", "VEN"},
               {"TxtIDProvee", "800100200", "TER"},
               {"txtSuc", "S1", "SUC"},
               {"TxtCod", "P1", "ART"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caja);
    hl::focus(*f, c.caja);
    hl::type(*f, c.caja, c.valor);
    const std::string antes = records::Text<60>(f->text(c.caja).text()).trimmed();
    hl::press(*f, vk::kF7);
    EXPECT_EQ(tipo, c.tipo);
    EXPECT_EQ(texto, antes);
    EXPECT_NE(texto, "");
    EXPECT_EQ(ano, "2024");
    // Closed without a pick: the search's blank answer is put back.
    const bool numero = std::string(c.tipo) == "TER" || std::string(c.tipo) == "VEN";
    EXPECT_EQ(f->text(c.caja).value().toInt64(), 0);
    if (!numero) {
      EXPECT_EQ(f->text(c.caja).text(), "");
    }
    if (std::string(c.tipo) == "VEN") {
      EXPECT_EQ(f->label("LblNomVen").caption(), "");
    }
    hl::type(*f, c.caja, c.valor);  // typed again, for the box to be left
  }
  // The search looks in the year shown; the order's date keeps its year.
  hl::focus(*f, "TXTANO");
  hl::type(*f, "TXTANO", "2031");
  hl::focus(*f, "TxtCod");
  hl::press(*f, vk::kF7);
  EXPECT_EQ(ano, "2031");
  lkEntregarA().fecha = "";
  hl::click(*f, "CMDENTA");
  EXPECT_EQ(lkEntregarA().fecha.trimmed(), "2024/03/15");
  f->close();
  // The order capture's zone and project boxes hand theirs too.
  auto g = h.open<FRMPEDIDO>();
  for (const Caso& c : {Caso{"Txtzon", "Z1", "ZON"}, Caso{"TxtProy", "PR1", "PROY"}}) {
    SCOPED_TRACE(c.caja);
    texto.clear();
    hl::focus(*g, c.caja);
    hl::type(*g, c.caja, c.valor);
    hl::press(*g, vk::kF7);
    EXPECT_EQ(tipo, c.tipo);
    EXPECT_EQ(texto, c.valor);
    hl::type(*g, c.caja, c.valor);
  }
}

// A capture whose header row is gone fails reading it: the database-error
// message names the step, the form stays open and nothing is stored.
TEST_F(PedidoTest, SinLaCabezaDeLaCapturaLaGrabacionFalla) {
  auto f = abrir();
  linea(*f, "P1", "1", "100");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  root().execute("DELETE FROM tmp_cabeza");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_NE(ultimo().find("LEER-TMP-CABEZA"), std::string::npos) << ultimo();
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2024"), 0);
  // The header is read before the capture's checks: a capture with no line
  // yet has none, and its failure is what is told.
  f->close();
  auto g = abrir();
  h.messages.clear();
  hl::click(*g, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(ultimo().find("LEER-TMP-CABEZA"), std::string::npos) << ultimo();
}

// The branch the customer proposes gives the capture its zone and cost
// centre even when the user never enters the box.
TEST_F(PedidoTest, SucursalPropuestaPorElCliente) {
  auto f = h.open<FRMPEDIDO2>();
  escribir(*f, "TxtNum", "7");
  escribir(*f, "TxtIDProvee", "800100200");
  ASSERT_EQ(f->text("txtSuc").text(), "S1");
  linea(*f, "P1", "1", "100");
  ASSERT_NE(f->tmpId(), 0) << ultimo();
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_cen = 'C1' AND tmp_zon = 'Z1' AND "
                   "tmp_suc = 'S1' AND tmp_modulo = 'ped'"),
            1);
  f->close();
}

TEST_F(PedidoTest, LineaRechazadaSinEscribir) {
  // A missing field is told by one text, under the title of its check.
  constexpr const char* kFaltan = "Faltan datos para completar la operación";
  struct Caso {
    const char* nombre;
    const char* caja;  // blanked before the add
    const char* producto;
    const char* cantidad;
    const char* titulo;
    std::string mensaje;
  } casos[] = {
      {"sin número", "TxtNum", "P1", "1", "NUM", kFaltan},
      {"sin cliente", "TxtIDProvee", "P1", "1", "TER", kFaltan},
      {"sin sucursal", "txtSuc", "P1", "1", "SUC", kFaltan},
      {"sin vendedor", "txtVen", "P1", "1", "VEN", kFaltan},
      {"sin cantidad", "", "P1", "", "CANT", kFaltan},
      {"sin medidas", "", "PM", "2", "MEDIDAS", "Debe Ingresar las medidas del producto"},
      {"valor enorme", "", "P1", "999999999999",
       "Teskal - Valida Captura de Registros en Inventario",
       "El valor de la línea excede el tamaño permitido"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto f = abrir();
    if (std::string(c.producto) == "PM")
      h.script("frmMedidas1", [](Form&) { linkageFormatoMedidas().m2 = 2; });
    linea(*f, c.producto, c.cantidad, "10000", c.caja);
    ASSERT_FALSE(h.messages.empty());
    EXPECT_EQ(h.messages.back().text, c.mensaje);
    EXPECT_EQ(h.messages.back().title, c.titulo);
    EXPECT_EQ(f->grid("TABMOV").rows(), 1);
    EXPECT_EQ(f->tmpId(), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 0);
    f->close();
  }
}

// Salir with lines captured closes the order at once, asking nothing, and
// its capture goes with it. Archivo and Edición stand on the form's menu
// bar, where a person opens them.
TEST_F(PedidoTest, SalirConLineasCierraSinPreguntar) {
  auto f = abrir();
  EXPECT_EQ(teskal::testing::menusSinBarra(*f), std::vector<std::string>{});
  linea(*f, "P1", "1", "1000");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2);
  h.messages.clear();
  hl::menu(*f, "MNU-SALIR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_TRUE(h.messages.empty()) << h.messages.back().text;
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 0);
}

// The change button, out of sight in this form, writes the entry back over
// the picked line: its work row, its grid row and the totals.
TEST_F(PedidoTest, ElBotonDeCambioReescribeLaLineaElegida) {
  auto f = abrir();
  linea(*f, "P1", "1", "1000");  // 840 and 160
  linea(*f, "P1", "1", "1000");
  hl::setup::visible(f->pictureButton("CMDMOD"), true);
  hl::setup::enabled(f->pictureButton("CMDMOD"), true);
  hl::clickCell(*f, "TABMOV", 1, 1);
  hl::focus(*f, "TxtCod");
  hl::type(*f, "TxtCod", "P1");
  hl::focus(*f, "TxtCantidad");
  hl::type(*f, "TxtCantidad", "3");
  hl::focus(*f, "TxtCosUni");
  hl::type(*f, "TxtCosUni", "1000");
  hl::click(*f, "CMDMOD");
  const Grid& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(g.value(1, 2).toString(3), "3.000");
  EXPECT_EQ(g.value(1, 6).toString(2), "3000.00");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv WHERE tmp_cantidad = 3 AND "
                   "tmp_valort = 3000 AND tmp_id_det = " +
                   std::to_string(g.value(1, 8).toInt64())),
            1);
  EXPECT_EQ(f->text("TxtTOTAL").value().toString(2), "4000.00");
}

// The capture's header row takes its date from the three boxes as they
// stand when the first line is added, whatever the day box saw.
TEST_F(PedidoTest, LaCabezaDeTrabajoTomaLaFechaDeLasCajas) {
  const struct {
    const char *caja, *valor, *fecha;
  } casos[] = {
      {"TXTMES", "2", "2024/02/15"},
      {"TXTANO", "2025", "2025/03/15"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caja);
    auto f = abrir();
    ASSERT_TRUE(f->text("TXTDIA").readOnly());  // the browser gave the day
    hl::focus(*f, c.caja);
    hl::type(*f, c.caja, c.valor);
    linea(*f, "P1", "1", "1000");
    ASSERT_NE(f->tmpId(), 0) << ultimo();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_fecha = '" + std::string(c.fecha) +
                     "' AND tmp_id = " + std::to_string(f->tmpId())),
              1);
    f->close();
  }
}

// A measures row gone before its line is added ties nothing: the line is
// added all the same, and nothing is said.
TEST_F(PedidoTest, MedidasQueYaNoEstanNoDetienenLaLinea) {
  auto f = abrir();
  h.script("frmMedidas1", [](Form&) {
    linkageFormatoMedidas().idMedidas = 987654;
    linkageFormatoMedidas().m2 = Decimal(3);
  });
  h.messages.clear();
  linea(*f, "PM", "");
  EXPECT_TRUE(h.messages.empty()) << ultimo();
  ASSERT_EQ(f->grid("TABMOV").rows(), 2);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv WHERE tmp_cod = 'PM' AND tmp_ser = 1"), 1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_med"), 0);
}

// The quantity is what the measures record holds when the dialog returns:
// a dialog that wrote nothing leaves the record's square metres as they were.
TEST_F(PedidoTest, LaCantidadEsLaDelRegistroDeMedidasAlVolver) {
  auto f = abrir();
  h.script("frmMedidas1", [](Form&) { linkageFormatoMedidas().m2 = Decimal::fromString("2.5"); });
  hl::focus(*f, "TxtCod");
  hl::type(*f, "TxtCod", "PM");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(f->text("TxtCantidad").value().toString(3), "2.500");
  h.script("frmMedidas1", [](Form&) {});
  hl::focus(*f, "TxtCod");
  hl::type(*f, "TxtCod", "PM");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(h.count("frmMedidas1"), 2);
  EXPECT_EQ(f->text("TxtCantidad").value().toString(3), "2.500");
}

TEST_F(PedidoTest, LineasConMedidasProduccionYTotales) {
  auto f = abrir();
  linea(*f, "P1", "1", "1000");  // 1000 with VAT included: 840.33 and 159.66
  const long long captura = f->tmpId();
  ASSERT_NE(captura, 0);
  EXPECT_FALSE(f->combo("CboCom").enabled());
  EXPECT_FALSE(f->text("TxtNum").enabled());
  EXPECT_EQ(f->text("TXTSUBTOT").value().toString(2), "840.00");
  EXPECT_EQ(f->text("TXTTOTIVA").value().toString(2), "160.00");
  linea(*f, "P1", "1", "1000");
  EXPECT_EQ(f->text("TXTSUBTOT").value().toString(2), "1680.00");
  EXPECT_EQ(f->text("TXTTOTIVA").value().toString(2), "320.00");
  EXPECT_EQ(f->text("TxtTOTAL").value().toString(2), "2000.00");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 1);
  // A product sold by measures takes the dialog's quantity; its row is tied
  // to the line.
  medidas("3");
  linea(*f, "PM", "");
  ASSERT_EQ(f->grid("TABMOV").rows(), 4) << ultimo();
  EXPECT_EQ(f->grid("TABMOV").value(3, 2).toString(3), "3.000");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_med m JOIN tmp_detalle_inv d ON "
                   "d.tmp_id_det = m.tmp_id_det AND d.tmp_id = m.tmp_id WHERE d.tmp_cod = 'PM' "
                   "AND d.tmp_ser = 1"),
            1);
  EXPECT_TRUE(linkageFormatoMedidas().idMedidas.value().isZero());
  // A family with production data opens its dialog once the line exists.
  produccion(2);
  linea(*f, "PF", "1");
  EXPECT_EQ(h.count("FRMPEDIDOP1"), 1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_lot l JOIN tmp_detalle_inv d ON "
                   "d.tmp_id_det = l.tmp_id_det WHERE d.tmp_cod = 'PF' AND d.tmp_lot = 1"),
            2);
  // A failing write leaves neither the line nor its grid row.
  root().execute(
      "CREATE TRIGGER tr_falla_pedido BEFORE INSERT ON tmp_detalle_inv FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
  linea(*f, "P1", "2", "10");
  EXPECT_NE(ultimo().find("falla de prueba"), std::string::npos) << ultimo();
  EXPECT_EQ(f->grid("TABMOV").rows(), 5);
  EXPECT_EQ(f->text("TxtTOTAL").value().toString(2), "3414.00");
  EXPECT_EQ(f->text("TxtCod").text(), "P1");

  // Removal: asked first; the line and its totals go.
  hl::clickCell(*f, "TABMOV", 2, 1);
  h.answers.push_back(mb::kNo);
  hl::click(*f, "CMDRET");
  EXPECT_EQ(ultimo(), "Está seguro de eliminar el registro ?");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), 4);
  h.answers.push_back(mb::kYes);
  hl::focus(*f, "TABMOV");
  hl::keyUp(*f, 46);
  hl::clickCell(*f, "TABMOV", 1, 1);
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMDRET");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), 2);
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 0), "3");  // row numbers are kept
  EXPECT_EQ(f->list("LstBorrar").listCount(), 0);
  hl::clickCell(*f, "TABMOV", 0, 1);
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMDRET");
  EXPECT_EQ(ultimo(), "Debe seleccionar un registro para eliminar");
  // A line taken off goes alone: its production rows stay.
  hl::clickCell(*f, "TABMOV", 2, 1);
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMDRET");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv WHERE tmp_cod = 'PF'"), 0);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_lot"), 2);
  // Closing deletes the capture's header alone: its lines, production rows
  // and measures stay.
  f->close();
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 0);
  for (const auto& [t, n] :
       {std::pair{"tmp_detalle_inv", 1}, {"tmp_detalle_lot", 2}, {"tmp_detalle_med", 1}})
    EXPECT_EQ(contar(std::string("SELECT COUNT(*) FROM ") + t +
                     " WHERE tmp_id = " + std::to_string(captura)),
              n)
        << t;
}

// The grid shows the line and, after it, the work values the form reads back
// (the work line, the tax account and flags, the stored line).
TEST_F(PedidoTest, LaRejillaMuestraLaLineaYSusValoresDeTrabajo) {
  auto f = abrir();
  linea(*f, "PI", "2", "500");
  const Grid& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 2) << ultimo();
  EXPECT_EQ(
      teskal::testing::titulosVisibles(g),
      (std::vector<std::string>{"Fila", "Código Producto", "Cantidad", "Valor Unitario", "IVA",
                                "% IMP", "Total Artículo", "Concepto o Comentarios", "iddettmp",
                                "cta iva", "inciva", "iddet", "idven", "INC", "% INC", "IncINC"}));
  EXPECT_EQ(g.value(1, 8).toInt64(), contar("SELECT MAX(tmp_id_det) FROM tmp_detalle_inv"));
  // The work row holds the line's price and total as its unit cost and cost
  // total, and its base; the sale values and figures of other captures keep
  // the table's defaults.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv WHERE tmp_cosuni = 500 AND tmp_total "
                   "= 1000 AND tmp_baseimp > 0 AND tmp_valoru = 0 AND tmp_valort = 0 AND "
                   "tmp_pordesc = '' AND tmp_valdesc = 0 AND tmp_peso = 1 AND tmp_nit_mandante "
                   "= 0"),
            1);
  f->close();
  // "cta iva" is the product's VAT account, also where the type's flags or
  // the exclusion clear its VAT code; a product of no VAT code has none.
  root().execute("UPDATE mae_iva SET puc_des = '2408050101' WHERE empresa = 1 AND cod = '19'");
  const struct {
    const char *tipo, *producto;
    bool excluido;
    const char* cuenta;
  } casos[] = {{"PD", "PI", false, "2408050101"},
               {"PA", "PI", false, "2408050101"},  // flags 101
               {"PD", "PI", true, "2408050101"},
               {"PD", "PF", false, ""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + " " + c.producto + (c.excluido ? " excluido" : ""));
    auto p = abrir(c.tipo);
    if (c.excluido) hl::click(*p, "ChkExcluido");
    linea(*p, c.producto, "2", "500");
    ASSERT_EQ(p->grid("TABMOV").rows(), 2) << ultimo();
    EXPECT_EQ(p->grid("TABMOV").textMatrix(1, 9), c.cuenta);
    p->close();
  }
}

TEST_F(PedidoTest, GrabaPedidoNuevo) {
  struct Caso {
    const char* tipo;
    const char* numero;
  } casos[] = {{"PD", "100"}, {"PA", "57"}, {"PA", "58"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + " " + c.numero);
    h.messages.clear();
    auto f = abrir(c.tipo);
    grabar(*f);  // no lines yet: no work header to read
    EXPECT_NE(ultimo().find("LEER-TMP-CABEZA"), std::string::npos) << ultimo();
    EXPECT_TRUE(f->isOpen());
    linea(*f, "P1", "2", "1190");
    medidas("1");
    linea(*f, "PM", "");
    produccion(3);
    linea(*f, "PF", "1");
    lkEntregarA().contacto = "Portería";
    lkEntregarA().direccion = "Calle 9";
    grabar(*f);
    EXPECT_FALSE(f->isOpen()) << ultimo();
    EXPECT_TRUE(dijo("Presione Enter para Imprimir el Pedido"));
    data::Recordset cab(root(),
                        "SELECT cab_id, cab_estado, cab_estado_fab, cab_cen, cab_zon, cab_ven "
                        "FROM movinv_cab_2024 WHERE cab_tip = ? AND cab_num = ?",
                        {std::string(c.tipo), std::string(c.numero)});
    ASSERT_FALSE(cab.eof());
    EXPECT_EQ(cab["cab_estado"].str(), "Activo");
    EXPECT_EQ(cab["cab_estado_fab"].str(), "");
    EXPECT_EQ(cab["cab_cen"].str(), "C1");
    EXPECT_EQ(cab["cab_zon"].str(), "Z1");
    const std::string id = cab["cab_id"].str();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_2024 WHERE det_cosuni = 0 AND det_total "
                     "= 0 AND cab_id = " +
                     id),
              3);
    // The measures mark stays in the work row: no line row keeps it.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_2024 WHERE det_ser <> 0 AND cab_id = " + id),
              0);
    // Its lines are stamped with the save's date alone, as a change's are.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_2024 WHERE TIME(crea_fecha) = '00:00:00' "
                     "AND TIME(modif_fecha) = '00:00:00' AND crea_fecha IS NOT NULL AND cab_id = " +
                     id),
              3);
    EXPECT_EQ(contar("SELECT SUM(ven_total) FROM movinv_ven_2024 WHERE cab_id = " + id), 3280);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_lot_2024 WHERE lot_fecprod = '2024-03-15' "
                     "AND lot_famp1_id > 0 AND cab_id = " +
                     id),
              3);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_med_2024 WHERE med_mando = 'Derecho' AND "
                     "cab_id = " +
                     id),
              1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_ent_2024 WHERE ena_dir = 'Calle 9' AND "
                     "cab_id = " +
                     id),
              1);
    // The lines keep their tax codes and rates, and their VAT in the sale
    // rows (the automatic type charges none, its flags 101); no tax rows.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_imp_2024 WHERE cab_id = " + id), 0);
    EXPECT_EQ(contar("SELECT SUM(ven_iva_val > 0) FROM movinv_ven_2024 WHERE cab_id = " + id),
              std::string(c.tipo) == "PD" ? 2 : 0);
    EXPECT_TRUE(lkEntregarA().direccion.isBlank());
    // The work header and measures go; the work lines stay, as closing leaves them.
    for (const char* t : {"tmp_cabeza", "tmp_detalle_med"})
      EXPECT_EQ(contar(std::string("SELECT COUNT(*) FROM ") + t), 0) << t;
  }
  EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'PA'"), 59);
  EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'PD'"), 0);
}

// The concept keeps its first 1 500 characters and each signature its first
// 20: texts with accents lose no letter to them and none is cut in two.
TEST_F(PedidoTest, TextosConTildesSeGuardanPorCaracteres) {
  auto f = abrir();
  std::string concepto;
  for (int i = 0; i < 750; ++i) concepto += "ñ";
  escribir(*f, "TxtConcepto", concepto + std::string(850, 'a'));
  linea(*f, "P1", "2", "1190");
  for (const auto& [caja, nombre] : {std::pair{"TxtElaboro", "María José Peña Núñez"},
                                     {"TxtReviso", "Luis Ángel Peñaranda Ruiz"},
                                     {"TxtAprobo", "Aprobó Gerencia Área Ñ"}})
    escribir(*f, caja, nombre);
  grabar(*f);
  EXPECT_FALSE(f->isOpen()) << ultimo();
  data::Recordset cab(root(),
                      "SELECT cab_comenta, CONCAT_WS('|', cab_elaboro, cab_reviso, cab_aprobo) "
                      "FROM movinv_cab_2024 WHERE cab_tip = 'PD' AND cab_num = '100'");
  ASSERT_FALSE(cab.eof());
  EXPECT_EQ(cab[0].str(), concepto + std::string(750, 'a'));
  EXPECT_EQ(cab[1].str(), "María José Peña Núñe|Luis Ángel Peñaranda|Aprobó Gerencia Área");
}

// FRMPEDIDO takes lines only once its zone and project are filled.
template <class F>
void zonaYProyecto(F& f) {
  if constexpr (std::is_same_v<F, FRMPEDIDO>) {
    hl::type(f, "Txtzon", "Z1");
    hl::type(f, "TxtProy", "PR1");
  }
}

// The document's total as each capture shows it: FRMPEDIDO in the last row
// of its totals grid.
template <class F>
std::string totalMostrado(F& f) {
  if constexpr (std::is_same_v<F, FRMPEDIDO>) {
    const Grid& t = f.grid("VSFlexTotal");
    if (t.rows() < 2 || t.textMatrix(t.rows() - 1, 0) != "TOTAL DOCUMENTO") return "sin total";
    return t.value(t.rows() - 1, 5).toString(2);
  } else {
    return f.text("TxtTOTAL").value().toString(2);
  }
}

// The patient data typed in the surgery dialog reach the stored order whole:
// a patient name with accents (two bytes each) shifts neither the clinical
// history nor the surgery date written after it.
class PedidoPaciente : public PedidoTest {
 protected:
  template <class F>
  void acentos() {
    linkageEmpresa().tipo = "Quorvantis";
    h.standIn("", "FRMQUORVANTIS", [] { return std::make_unique<FRMQUORVANTIS>(); });
    auto f = abrir<F>();
    zonaYProyecto(*f);
    linea(*f, "P1", "1", "1190");
    h.script("FRMQUORVANTIS", [](Form& d) {
      hl::focus(d, "txtepsnit");
      hl::type(d, "txtepsnit", "800100200");
      hl::press(d, vk::kReturn);
      hl::focus(d, "txtPacientenit");
      hl::press(d, vk::kReturn);  // no patient id: the name is typed
      hl::type(d, "TxtPacienteNom", "José Ñúñez Peña");
      hl::focus(d, "txthistoria");
      hl::type(d, "txthistoria", "HC-2024-0099");
      hl::pickDate(d, "DTCirujia", "2024/03/20");
      hl::click(d, "CMD-SALVAR");
    });
    hl::click(*f, "CMDQUORVANTIS");
    ASSERT_EQ(h.count("FRMQUORVANTIS"), 1);
    grabar(*f);
    EXPECT_FALSE(f->isOpen()) << ultimo();
    data::Recordset rs(root(),
                       "SELECT quov_eps, quov_historia, DATE_FORMAT(quov_fec_cirugia, '%Y%m%d') "
                       "FROM movinv_quorvantis_2024");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs[0].str() + "|" + rs[1].str() + "|" + rs[2].str(),
              "800100200|HC-2024-0099|20240320");
  }
};

TEST_F(PedidoPaciente, AcentosFrmpedido2) { acentos<FRMPEDIDO2>(); }
TEST_F(PedidoPaciente, AcentosFrmpedido) { acentos<FRMPEDIDO>(); }

// A stored order: two lines (one with attributes), a delivery row and a
// patient row of a health company.
class PedidoGuardadoTest : public PedidoTest {
 protected:
  void SetUp() override {
    PedidoTest::SetUp();
    linkageEmpresa().tipo = "Quorvantis";
    auto f = abrir();
    linea(*f, "P1", "2", "1190");
    produccion(2);
    linea(*f, "PF", "1");
    lkEntregarA().direccion = "Calle 9";
    std::string q = lkQuorvantis().datos.str();
    q.replace(48, 16, "0000000001234567");
    lkQuorvantis().datos = q;
    grabar(*f);
    data::Recordset rs(root(), "SELECT cab_id FROM movinv_cab_2024");
    ASSERT_FALSE(rs.eof()) << ultimo();
    id_ = rs["cab_id"].int64();
    linkageFrmmovven().modo = "M";
    linkageFrmmovven().id = static_cast<unsigned long long>(id_);
    linkageFrmmovven().fecha = 20240315;
    h.messages.clear();
  }
  long long id_ = 0;
};

// Both captures load a stored order for change and change it the same way.
class PedidoCarga : public PedidoGuardadoTest {
 protected:
  template <class F>
  void carga();
};
class PedidoCambio : public PedidoGuardadoTest {
 protected:
  template <class F>
  void cambia();
};

TEST_F(PedidoCarga, Frmpedido2) { carga<FRMPEDIDO2>(); }
TEST_F(PedidoCarga, Frmpedido) { carga<FRMPEDIDO>(); }
TEST_F(PedidoCambio, Frmpedido2) { cambia<FRMPEDIDO2>(); }
TEST_F(PedidoCambio, Frmpedido) { cambia<FRMPEDIDO>(); }

template <class F>
void PedidoCarga::carga() {
  auto f = h.open<F>();
  ASSERT_TRUE(f->isOpen()) << ultimo();
  const Grid& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 3);
  EXPECT_FALSE(f->combo("CboCom").enabled());
  EXPECT_TRUE(f->text("TXTDIA").transparent());
  EXPECT_EQ(f->text("TxtNum").text(), "100");
  EXPECT_EQ(f->label("LblId").caption(), records::formatMask(Decimal(id_), "99999999999"));
  EXPECT_NE(f->label("LblIdEnt").caption(), "0");
  EXPECT_EQ(lkEntregarA().direccion.trimmed(), "Calle 9");
  EXPECT_EQ(f->label("LblNomProvee").caption(), "Obras del Norte");
  EXPECT_EQ(totalMostrado(*f), "3080.00");
  for (int r = 1; r <= 2; ++r) {
    EXPECT_EQ(contar("SELECT tmp_id_det FROM tmp_detalle_inv WHERE tmp_id_ldet = " +
                     g.textMatrix(r, 11) + " AND tmp_id_lven = " + g.textMatrix(r, 12)),
              g.value(r, 8).toInt64());
  }
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_lot WHERE tmp_fecprod = '2024-03-15'"), 2);
  // The work header leaves its zone and cost centre to the table.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_zon = '' AND tmp_cen = ''"), 1);
  f->close();

  // A missing order is not told (only the customer check speaks, of the
  // blank customer): the form goes on as a new order with its work header
  // row. A work header that fails is told and the opening goes on with
  // nothing loaded; a failure once lines are read leaves no capture and
  // closes the form.
  struct Caso {
    long long id;
    const char* falla;    // the work table whose insert fails
    std::string mensaje;  // in the last message shown
    bool abierto;
    long long cabezas;
  } casos[] = {{id_ + 50, nullptr, "** No Existe el Tercero **", true, 1},
               // The work header's step records no name: the opening's last one.
               {id_, "tmp_cabeza", "Método CARGAR-TIPOS-PAGO ", true, 0},
               {id_, "tmp_detalle_lot", "falla de carga", false, 0}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.id) + (c.falla ? c.falla : ""));
    linkageFrmmovven().id = static_cast<unsigned long long>(c.id);
    if (c.falla)
      root().execute(std::string("CREATE TRIGGER tr_falla_pedido BEFORE INSERT ON ") + c.falla +
                     " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de carga'");
    auto x = h.open<F>();
    EXPECT_NE(ultimo().find(c.mensaje), std::string::npos) << ultimo();
    EXPECT_EQ(x->isOpen(), c.abierto);
    if (c.abierto) {
      EXPECT_EQ(x->label("LblId").caption(),
                records::formatMask(Decimal(c.falla ? c.id : 0), "99999999999"));
      EXPECT_EQ(x->grid("TABMOV").rows(), 1);
    }
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), c.cabezas);
    // No open capture holds lines (a closed one's stay as closing leaves them).
    EXPECT_EQ(
        contar("SELECT COUNT(*) FROM tmp_detalle_inv d JOIN tmp_cabeza c ON c.tmp_id = d.tmp_id"),
        0);
    if (x->isOpen()) x->close();
    root().execute("DROP TRIGGER IF EXISTS tr_falla_pedido");
  }
}

template <class F>
void PedidoCambio::cambia() {
  const auto ids = [&] {
    std::vector<long long> v;
    data::Recordset rs(root(), "SELECT det_id FROM movinv_det_2024 ORDER BY det_id");
    for (; !rs.eof(); rs.moveNext()) v.push_back(rs[0].int64());
    return v;
  };
  const std::vector<long long> antes = ids();
  ASSERT_EQ(antes.size(), 2u);
  const long long entrega = contar("SELECT ena_id FROM movinv_ent_2024");
  // Stamps of another user's earlier day on the line to be kept.
  root().execute(
      "UPDATE movinv_det_2024 SET crea_usuario = 'otro', crea_fecha = '2020-01-01', "
      "modif_usuario = 'otro', modif_fecha = '2020-01-01' WHERE det_id = ?",
      {antes[1]});
  // A currency on the kept line's sale row, as an older save could leave it.
  root().execute("UPDATE movinv_ven_2024 SET ven_mon = 'EUR' WHERE det_id = ?", {antes[1]});
  auto f = h.open<F>();
  ASSERT_TRUE(f->isOpen()) << ultimo();
  zonaYProyecto(*f);
  // The first line's quantity changed: removed and typed again; the second kept.
  hl::clickCell(*f, "TABMOV", 1, 1);
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMDRET");
  EXPECT_EQ(f->list("LstBorrar").listCount(), 1);
  linea(*f, "P1", "5", "1190");
  lkEntregarA().direccion = "Carrera 7";
  escribir(*f, "TxtConcepto", "Cambiado");
  // The kept line's production data changed in its dialog.
  root().execute("UPDATE tmp_detalle_lot SET tmp_famp1_texto = 'cambiado'");
  std::string q = lkQuorvantis().datos.str();
  q.replace(48, 16, "0000000007654321");
  lkQuorvantis().datos = q;
  // The removed line's rows in every table that names a line (a project
  // row, a print line, a serial...): FRMPEDIDO2 deletes its line row alone,
  // FRMPEDIDO's go with it.
  root().execute("SET SESSION sql_mode = ''");
  for (const common::TablaHija& t : common::kTablasHijas)
    if (t.porLinea && std::string(t.tabla) != "movinv_det_YYYY")
      root().execute(
          "INSERT INTO " + teskal::testing::tablaHija(t, 2024) + " (cab_id, det_id) VALUES (?, ?)",
          {id_, antes[0]});
  root().execute("SET SESSION sql_mode = DEFAULT");
  // Every work line's currency, as the capture holds it.
  root().execute("UPDATE tmp_detalle_inv SET tmp_mon = 'USD'");
  grabar(*f);
  EXPECT_FALSE(f->isOpen()) << ultimo();
  constexpr bool kSinFilas = std::is_same_v<F, FRMPEDIDO2>;
  for (const common::TablaHija& t : common::kTablasHijas)
    if (t.porLinea) {
      const bool deLinea = std::string(t.tabla) == "movinv_det_YYYY";
      EXPECT_EQ(contar("SELECT COUNT(*) > 0 FROM " + teskal::testing::tablaHija(t, 2024) +
                       " WHERE det_id = " + std::to_string(antes[0])),
                kSinFilas && !deLinea)
          << t.tabla;
    }
  const std::vector<long long> despues = ids();
  ASSERT_EQ(despues.size(), 2u);
  EXPECT_EQ(despues[0], antes[1]);  // the kept line keeps its id
  // ... and is stamped changed by this save; its creation stays.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_2024 WHERE crea_usuario = 'otro' AND "
                   "crea_fecha = '2020-01-01' AND modif_usuario = '" +
                   linkageUsuario().usuario.trimmed() +
                   "' AND modif_fecha > '2020-01-01' AND det_id = " + std::to_string(despues[0])),
            1);
  // Both lines stamped with the save's date alone, and priced in the
  // capture's currency.
  const std::string ambas =
      "(" + std::to_string(despues[0]) + ", " + std::to_string(despues[1]) + ")";
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_2024 WHERE TIME(modif_fecha) = '00:00:00' "
                   "AND det_id IN " +
                   ambas),
            2);
  EXPECT_EQ(
      contar("SELECT COUNT(*) FROM movinv_ven_2024 WHERE ven_mon = 'USD' AND det_id IN " + ambas),
      2);
  // FRMPEDIDO2's sale rows leave the currency total to the table, kept or new.
  EXPECT_EQ(
      contar(std::string("SELECT COUNT(*) FROM movinv_ven_2024 WHERE ven_total > 0 AND ") +
             "ven_total_mon = " + (kSinFilas ? "0" : "ven_total") + " AND det_id IN " + ambas),
      2);
  EXPECT_GT(despues[1], antes[1]);
  // The kept line's sale row rewritten with the columns a new line's takes,
  // its product, quantity and price left as the table has them.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_ven_2024 WHERE ven_cod = '' AND ven_cantidad = 0 "
                   "AND ven_preuni = 0 AND det_id IN (" +
                   std::to_string(despues[0]) + ", " + std::to_string(despues[1]) + ")"),
            2);
  EXPECT_EQ(contar("SELECT det_cantidad FROM movinv_det_2024 WHERE det_id = " +
                   std::to_string(despues[1])),
            5);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_lot_2024 WHERE lot_famp1_texto = 'cambiado' "
                   "AND det_id = " +
                   std::to_string(despues[0])),
            2);
  EXPECT_EQ(
      contar("SELECT COUNT(*) FROM movinv_lot_2024 WHERE det_id <> " + std::to_string(antes[0])),
      2);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_ent_2024"), 1);
  // The delivery row rewritten under its own id; a further patient row, the
  // earlier save's kept.
  EXPECT_EQ(contar("SELECT ena_id FROM movinv_ent_2024 WHERE ena_dir = 'Carrera 7'"), entrega);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_quorvantis_2024"), 2);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_quorvantis_2024 WHERE quov_paciente IN (1234567, "
                   "7654321)"),
            2);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2024 WHERE cab_comenta = 'Cambiado' AND "
                   "cab_num = '100'"),
            1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2024"), 1);

  // A line removed meanwhile by someone else refuses the save, which keeps nothing.
  auto g = h.open<F>();
  root().execute("DELETE FROM movinv_ven_2024 WHERE det_id = " + std::to_string(despues[0]));
  escribir(*g, "TxtConcepto", "Otra vez");
  grabar(*g);
  EXPECT_EQ(ultimo(), "El pedido fue modificado por otro usuario");
  EXPECT_TRUE(g->isOpen());
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2024 WHERE cab_comenta = 'Otra vez'"), 0);
  g->close();

  // The changed order voided and deleted as the sales desk does: no row of it
  // is left in any table of the schema.
  const auto hecho =
      teskal::testing::anularYEliminarVenta(root(), {.empresa = 1,
                                                     .anio = 2024,
                                                     .id = static_cast<std::uint32_t>(id_),
                                                     .clase = "PED",
                                                     .tipo = "PA",
                                                     .numero = "100",
                                                     .usuario = "ana"});
  EXPECT_EQ(hecho.cabecera, "Anulado");
  EXPECT_EQ(teskal::testing::filasEnElEsquema(root(), 2024, id_), std::vector<std::string>{});
}

// Both captures take an advance with its receipt, or keep nothing when it fails.
class PedidoAnticipo : public PedidoTest {
 protected:
  template <class F>
  void recibo();
  template <class F>
  void falla();
};

TEST_F(PedidoAnticipo, ReciboFrmpedido2) { recibo<FRMPEDIDO2>(); }
TEST_F(PedidoAnticipo, ReciboFrmpedido) { recibo<FRMPEDIDO>(); }
TEST_F(PedidoAnticipo, FallaFrmpedido2) { falla<FRMPEDIDO2>(); }
TEST_F(PedidoAnticipo, FallaFrmpedido) { falla<FRMPEDIDO>(); }

template <class F>
void PedidoAnticipo::recibo() {
  auto f = abrir<F>("PA");
  zonaYProyecto(*f);
  linea(*f, "P1", "1", "50000");
  abono(*f, "20000.75");
  grabar(*f);
  EXPECT_FALSE(f->isOpen()) << ultimo();
  EXPECT_TRUE(dijo("Presione Enter para Imprimir el Recibo de Caja"));
  data::Recordset rc(root(),
                     "SELECT id, mov_tipo, mov_num, mov_origen, mov_origen_id, mov_ter_id FROM "
                     "movctb_cab_2024");
  ASSERT_FALSE(rc.eof());
  EXPECT_EQ(rc["mov_tipo"].str(), "RC");  // the lowest-coded receipt type
  EXPECT_EQ(rc["mov_num"].str(), "300");
  EXPECT_EQ(rc["mov_origen"].str(), "ped");  // the order's own, so its void finds it
  EXPECT_EQ(rc["mov_ter_id"].int64(), 800100200);
  const std::string mov = rc["id"].str();
  EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'RC'"), 301);
  EXPECT_EQ(contar("SELECT SUM(lmov_debito) FROM movctb_det_2024 WHERE mov_id = " + mov), 20000);
  EXPECT_EQ(contar("SELECT SUM(lmov_credito) FROM movctb_det_2024 WHERE mov_id = " + mov), 20000);
  // A cash receipt's lines: the cash received and the advance it settles.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_det_2024 WHERE lmov_cta = '280505' AND "
                   "lmov_credito = 20000 AND lmov_tiplin = 'det' AND mov_id = " +
                   mov),
            1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_det_2024 WHERE lmov_cta = '110505' AND "
                   "lmov_debito = 20000 AND lmov_tiplin = 'pag' AND lmov_fpago = 10 AND mov_id = " +
                   mov),
            1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_doc_2024 WHERE ldoc_tipdoc = 'PA' AND ldoc_num "
                   "= '57'"),
            1);
}

// The save's answer: the order's id and number, and the receipt's type,
// number and id as stored.
TEST_F(PedidoTest, RespuestaDeLaGrabacion) {
  auto f = abrir("PA");
  linea(*f, "P1", "1", "50000");
  grabar::Pedido p;
  p.empresa = 1;
  p.tmpId = f->tmpId();
  p.tipo = "PA";
  p.numerar = true;
  p.fecha = 20240315;
  p.nit = 800100200;
  p.usuario = linkageUsuario().usuario.trimmed();
  p.anticipo = grabar::Anticipo{"111005", 10, Decimal(15000)};
  data::Connection c(conexionAdo().texto.trimmed());
  std::string contexto;
  const grabar::PedidoGrabado g = grabar::escribirPedido(c, p, contexto);
  EXPECT_EQ(g.numero, "57");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2024 WHERE cab_num = '57' AND cab_id = " +
                   std::to_string(g.cabId)),
            1);
  ASSERT_TRUE(g.recibo);
  EXPECT_EQ(g.recibo->trdc, "RC");
  EXPECT_EQ(g.recibo->nrdc, "300");
  EXPECT_EQ(contar("SELECT id FROM movctb_cab_2024 WHERE mov_tipo = 'RC' AND mov_num = '300'"),
            g.recibo->idrdc);
  EXPECT_EQ(contar("SELECT lmov_fpago FROM movctb_det_2024 WHERE lmov_debito = 15000"), 10);
  // The capture's work measures are gone; its header and lines wait for the
  // form's closing.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_med"), 0);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_id = " + std::to_string(p.tmpId)), 1);
  f->close();
}

// The answer to the commit is lost: the capture's token finds the order
// stored, with its advance, the user is told so and it is printed; nothing
// is stored twice.
TEST_F(PedidoTest, UnaRespuestaPerdidaLaResuelveElTokenDeLaCaptura) {
  auto f = abrir("PA");
  linea(*f, "P1", "1", "50000");
  data::loseNextCommitAnswer();
  grabar(*f);
  EXPECT_FALSE(f->isOpen()) << ultimo();
  EXPECT_TRUE(dijo(common::mensajeQuedoGuardado("PA", "57"))) << ultimo();
  EXPECT_TRUE(dijo("Presione Enter para Imprimir el Pedido"));
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2024 WHERE cab_tip = 'PA'"), 1);
  EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'PA'"), 58);
}

// A number the year already holds for the type is refused, typed or counted
// (a number typed earlier ran ahead of the counter): nothing is written and
// the capture stays; the same number in another company is free.
TEST_F(PedidoTest, UnNumeroDigitadoQueElAnoYaTieneSeRechaza) {
  root().execute(
      "INSERT INTO movinv_cab_2024 (empresa, cab_tip, cab_num, cab_fec) VALUES (1, 'PD', '95', "
      "'2024-03-01'), (2, 'PD', '96', '2024-03-01'), (1, 'PA', '58', '2024-03-01')");
  const struct {
    const char* nombre;
    const char* tipo;
    const char* numero;
    bool numerar;
    const char* guardado;  // blank: refused
  } casos[] = {
      {"digitado nuevo", "PD", "100", false, "100"},
      {"digitado repetido", "PD", "95", false, ""},
      {"del contador", "PA", "", true, "57"},
      {"del contador, ya usado", "PA", "", true, ""},
      {"el mismo de otra empresa", "PD", "96", false, "96"},
  };
  data::Connection c(conexionAdo().texto.trimmed());
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nombre);
    auto f = abrir(k.tipo);
    linea(*f, "P1", "1", "50000");
    grabar::Pedido p;
    p.empresa = 1;
    p.tmpId = f->tmpId();
    p.tipo = k.tipo;
    p.numero = k.numero;
    p.numerar = k.numerar;
    p.fecha = 20240315;
    p.nit = 800100200;
    p.usuario = linkageUsuario().usuario.trimmed();
    const long long antes = contar("SELECT COUNT(*) FROM movinv_cab_2024");
    std::string contexto;
    try {
      const grabar::PedidoGrabado g = grabar::escribirPedido(c, p, contexto);
      EXPECT_EQ(g.numero, k.guardado);
      EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2024 WHERE empresa = 1 AND cab_tip = '" +
                       std::string(k.tipo) + "' AND cab_num = '" + k.guardado +
                       "' AND cab_id = " + std::to_string(g.cabId)),
                1);
    } catch (const common::ComprobanteRechazado& e) {
      EXPECT_EQ(*k.guardado, '\0') << e.what();
      EXPECT_EQ(std::string(e.what()),
                "El Tipo y Número de comprobante ya existe en el año de proceso con fecha "
                "2024/03/01");
      EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2024"), antes);
      EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_id = " + std::to_string(p.tmpId)),
                1);
    }
    f->close();
  }
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_2024"), 3);
  EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'PA'"), 58);
}

// A blank number typed, or a counter at 0, stores the order without number;
// the counter then goes on from 1.
TEST_F(PedidoTest, UnNumeroEnBlancoOUnContadorEnCeroGuardanSinNumero) {
  root().execute("UPDATE mae_comprobantes SET com_prox = 0 WHERE empresa = 1 AND com_cod = 'PA'");
  root().execute("UPDATE sys_numeracion SET prox = 0 WHERE empresa = 1 AND com_cod = 'PA'");
  const struct {
    const char* tipo;
    bool numerar;
  } casos[] = {{"PD", false}, {"PA", true}};
  data::Connection c(conexionAdo().texto.trimmed());
  for (const auto& k : casos) {
    SCOPED_TRACE(k.tipo);
    auto f = abrir(k.tipo);
    linea(*f, "P1", "1", "50000");
    grabar::Pedido p;
    p.empresa = 1;
    p.tmpId = f->tmpId();
    p.tipo = k.tipo;
    p.numerar = k.numerar;
    p.fecha = 20240315;
    p.nit = 800100200;
    p.usuario = linkageUsuario().usuario.trimmed();
    std::string contexto;
    const grabar::PedidoGrabado g = grabar::escribirPedido(c, p, contexto);
    EXPECT_EQ(g.numero, "");
    EXPECT_EQ(
        contar("SELECT COUNT(*) FROM movinv_cab_2024 WHERE cab_tip = '" + std::string(k.tipo) +
               "' AND cab_num = '' AND cab_id = " + std::to_string(g.cabId)),
        1);
    f->close();
  }
  EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'PA'"), 1);
}

// The advance's receipt goes with the order: voided with it, deleted with it.
TEST_F(PedidoTest, AnularYEliminarLlevanElAnticipo) {
  const auto guardar = [&] {
    auto f = abrir("PA");
    linea(*f, "P1", "1", "50000");
    grabar::Pedido p;
    p.empresa = 1;
    p.tmpId = f->tmpId();
    p.tipo = "PA";
    p.numerar = true;
    p.fecha = 20240315;
    p.nit = 800100200;
    p.usuario = linkageUsuario().usuario.trimmed();
    p.anticipo = grabar::Anticipo{"111005", 10, Decimal(15000)};
    data::Connection c(conexionAdo().texto.trimmed());
    std::string contexto;
    const grabar::PedidoGrabado g = grabar::escribirPedido(c, p, contexto);
    f->close();
    return g;
  };
  const auto estado = [&](std::uint32_t id) {
    data::Recordset rs(root(), "SELECT mov_estado FROM movctb_cab_2024 WHERE id = ?", {id});
    return rs.eof() ? std::string("(ninguno)") : rs["mov_estado"].str();
  };
  data::Connection c(conexionAdo().texto.trimmed());
  std::string paso;
  const grabar::PedidoGrabado anulado = guardar();
  ASSERT_TRUE(anulado.recibo);
  ASSERT_TRUE(common::anularDocumento(
      c, {1, 2024, anulado.cabId, "PED", "PA", anulado.numero, "ana"}, paso));
  EXPECT_EQ(estado(anulado.recibo->idrdc), "Anulado");

  const grabar::PedidoGrabado borrado = guardar();
  ASSERT_TRUE(borrado.recibo);
  ASSERT_TRUE(common::eliminarDocumento(
      c, {1, 2024, borrado.cabId, "PED", "PA", borrado.numero, "ana"}, paso));
  EXPECT_EQ(estado(borrado.recibo->idrdc), "(ninguno)");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_det_2024 WHERE mov_id = " +
                   std::to_string(borrado.recibo->idrdc)),
            0);
  EXPECT_EQ(estado(anulado.recibo->idrdc), "Anulado");  // the first stays, voided
}

template <class F>
void PedidoAnticipo::falla() {
  struct Caso {
    const char* nombre;
    const char* preparar;
    std::string mensaje;
    const char* ademas = nullptr;
  } casos[] = {
      {"falla al escribir el recibo",
       "CREATE TRIGGER tr_falla_pedido BEFORE INSERT ON movctb_det_2024 FOR EACH ROW SIGNAL "
       "SQLSTATE '45000' SET MESSAGE_TEXT = 'falla del recibo'",
       "falla del recibo"},
      // The last step removes the capture's work measures: one is there.
      {"falla en el último paso, con el recibo escrito",
       "CREATE TRIGGER tr_falla_pedido BEFORE DELETE ON tmp_detalle_med FOR EACH ROW SIGNAL "
       "SQLSTATE '45000' SET MESSAGE_TEXT = 'falla al final'",
       "falla al final", "INSERT INTO tmp_detalle_med (tmp_id) SELECT MAX(tmp_id) FROM tmp_cabeza"},
      {"sin tipo de recibo", "UPDATE mae_comprobantes SET com_rdc = 0",
       "No hay comprobante o cuenta para registrar el anticipo"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto f = abrir<F>("PA");
    zonaYProyecto(*f);
    linea(*f, "P1", "1", "50000");
    abono(*f, "20000");
    root().execute(c.preparar);
    if (c.ademas) root().execute(c.ademas);
    grabar(*f);
    EXPECT_NE(ultimo().find(c.mensaje), std::string::npos) << ultimo();
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2024"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_2024"), 0);
    EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'PA'"), 57);
    EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'RC'"), 300);
    EXPECT_EQ(
        contar("SELECT COUNT(*) FROM tmp_detalle_inv d JOIN tmp_cabeza c ON c.tmp_id = d.tmp_id"),
        1);  // the capture stays
    root().execute("DROP TRIGGER IF EXISTS tr_falla_pedido");
    f->close();
    root().execute("DELETE FROM tmp_detalle_med");
  }
}

// Quotation CT 9 of the order's customer, lines of 3 and 5 units with a
// patient row, taken through the legalisation dialog itself: what it writes
// is what the order reads.
class PedidoCotizado : public PedidoTest {
 protected:
  void SetUp() override {
    PedidoTest::SetUp();
    h.standIn("", "FRMLEGALIZA", [] { return std::make_unique<FRMLEGALIZA>(); });
  }
  void cotizacion() {
    root().execute(
        "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, "
        "cab_estado, cab_suc, cab_ven) VALUES (700, 1, 'CT', '9', '2024-03-01', 800100200, "
        "'Activo', 'S1', 72000)");
    root().execute(
        "INSERT INTO movinv_det_2024 (det_id, cab_id, det_cod, det_bod, det_cantidad, "
        "det_codiva, det_poriva, det_inciva, det_comenta) VALUES (500, 700, 'P1', 0, 3, '19', "
        "19, 1, 'Marco blanco'), (502, 700, 'PI', 0, 5, '', 0, 0, 'Cortina')");
    root().execute(
        "INSERT INTO movinv_ven_2024 (cab_id, det_id, ven_valuni, ven_total) VALUES "
        "(700, 500, 1190, 3570), (700, 502, 400, 2000)");
    root().execute(
        "INSERT INTO movinv_quorvantis_2024 (cab_id, cab_ano, quov_eps, quov_paciente, "
        "quov_historia, quov_fec_cirugia) VALUES (700, 2024, 860001, 5550123, 'HC-77', "
        "'2024-04-02')");
  }
  // The dialog takes all 3 units of line 500 and 2 of line 502, or, not
  // accepted, closes without a pick.
  void dialogo(bool acepta, std::function<void()> despues = {}) {
    h.script("FRMLEGALIZA", [acepta, despues](Form& d) {
      const std::string lg = lkLegaliza().datos.str();
      EXPECT_EQ(lg.substr(0, 3), "100");
      EXPECT_EQ(lg.substr(4, 4), "2024");
      if (!acepta) return;
      for (auto [control, prefijo] : {std::pair{"CboCom", "CT"}, std::pair{"Cbonum", "9 "}}) {
        const auto& c = d.combo(control);
        int i = 0;
        while (i < c.listCount() && c.list(i).rfind(prefijo, 0) != 0) ++i;
        ASSERT_LT(i, c.listCount()) << control;
        hl::chooseIndex(d, control, i);
      }
      ASSERT_EQ(d.grid("TABMOV").rows(), 3);
      ASSERT_TRUE(hl::editCell(d, "TABMOV", 2, 4, "2"));
      hl::click(d, "CMD-SALVAR");
      if (despues) despues();
    });
  }
};

// Both captures legalise a quotation the same way; FRMPEDIDO's lines also
// need its zone and project.
class PedCot : public PedidoCotizado {
 protected:
  template <class F>
  void cotiza();
};

TEST_F(PedCot, Frmpedido2) { cotiza<FRMPEDIDO2>(); }
TEST_F(PedCot, Frmpedido) { cotiza<FRMPEDIDO>(); }

// A year without its patient-data table brings the
// quotation's lines and tells nothing; the patient record stays as it was.
TEST_F(PedidoCotizado, AYearWithoutItsPatientTableBringsTheLinesSilently) {
  cotizacion();
  auto f = abrir<FRMPEDIDO2>();
  root().execute("RENAME TABLE movinv_quorvantis_2024 TO movinv_quorvantis_2024_fuera");
  struct Volver {
    data::Connection& c;
    ~Volver() { c.execute("RENAME TABLE movinv_quorvantis_2024_fuera TO movinv_quorvantis_2024"); }
  } volver{root()};
  const std::string antes = lkQuorvantis().datos.str();
  const auto mensajes = h.messages.size();
  dialogo(true);
  hl::click(*f, "CMDLEGALIZA");
  EXPECT_EQ(f->grid("TABMOV").rows(), 3) << ultimo();
  EXPECT_EQ(h.messages.size(), mensajes) << ultimo();
  EXPECT_EQ(lkQuorvantis().datos.str(), antes);
}

template <class F>
void PedCot::cotiza() {
  cotizacion();
  auto f = abrir<F>();
  zonaYProyecto(*f);
  dialogo(false);
  hl::click(*f, "CMDLEGALIZA");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);  // a cancelled dialog brings nothing
  dialogo(true);
  hl::click(*f, "CMDLEGALIZA");
  const Grid& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 3) << ultimo();
  EXPECT_EQ(g.textMatrix(1, 1), "P1");  // in the source lines' order
  EXPECT_EQ(g.value(1, 2).toString(3), "3.000");
  EXPECT_EQ(g.value(1, 6).toString(2), "3570.00");
  EXPECT_EQ(g.value(2, 2).toString(3), "2.000");
  EXPECT_EQ(f->text("txtVen").value().toInt64(), 72000);
  // The quotation's patient comes with its lines.
  const std::string q = lkQuorvantis().datos.str();
  EXPECT_EQ(q.substr(0, 16), "0000000000860001");
  EXPECT_EQ(q.substr(48, 16), "0000000005550123");
  EXPECT_EQ(q.substr(164, 5), "HC-77");
  EXPECT_EQ(q.substr(194, 8), "20240402");
  grabar(*f);
  EXPECT_FALSE(f->isOpen()) << ultimo();
  EXPECT_EQ(contar("SELECT det_cantidad_leg FROM movinv_det_2024 WHERE det_id = 500"), 3);
  EXPECT_EQ(contar("SELECT det_cantidad_leg FROM movinv_det_2024 WHERE det_id = 502"), 2);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_leg WHERE leg_cab_id = 700"), 2);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2024 WHERE cab_id = 700 AND cab_estado = "
                   "'Activo'"),
            1);
  // Voiding the order gives the quantities back.
  data::Recordset rs(root(), "SELECT cab_id FROM movinv_cab_2024 WHERE cab_tip = 'PD'");
  ASSERT_FALSE(rs.eof());
  common::DocumentoVenta doc{
      1, 2024, static_cast<std::uint32_t>(rs["cab_id"].int64()), "PED", "PD", "100", "ana"};
  rs.close();
  std::string paso;
  data::Connection c(conexionAdo().texto.trimmed());
  ASSERT_TRUE(common::anularDocumento(c, doc, paso));
  EXPECT_EQ(contar("SELECT SUM(det_cantidad_leg) FROM movinv_det_2024 WHERE cab_id = 700"), 0);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_leg"), 0);
}

// The button opens the dialog whatever the state of the work file: the
// dialog writes it whole when it accepts.
TEST_F(PedidoCotizado, TheDialogOpensEvenWhereTheWorkFileCannotBeMade) {
  auto f = abrir<FRMPEDIDO2>();
  dialogo(false);
  hl::click(*f, "CMDLEGALIZA");
  std::string ruta = lkLegaliza().datos.str().substr(84, 256);
  ruta.erase(ruta.find_last_not_of(' ') + 1);
  ASSERT_FALSE(ruta.empty());
  std::filesystem::remove(ruta);
  std::filesystem::create_directory(ruta);  // no file can be opened there
  int abierto = 0;
  h.script("FRMLEGALIZA", [&](Form&) { ++abierto; });
  const auto mensajes = h.messages.size();
  hl::click(*f, "CMDLEGALIZA");
  std::filesystem::remove(ruta);
  EXPECT_EQ(abierto, 1);
  EXPECT_EQ(h.messages.size(), mensajes) << ultimo();
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  f->close();
}

// The dialog opens on no customer and lists the type's quotations of every
// customer; its lists show names, never ids.
TEST_F(PedidoCotizado, ElDialogoListaTodosLosClientesYMuestraNombres) {
  cotizacion();
  root().execute(
      "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, "
      "cab_estado) VALUES (701, 1, 'CT', '10', '2024-03-02', 800100300, 'Activo')");
  root().execute(
      "INSERT INTO movinv_det_2024 (det_id, cab_id, det_cod, det_bod, det_cantidad) VALUES "
      "(503, 701, 'P1', 0, 1)");
  auto f = abrir();
  escribir(*f, "TxtIDProvee", "800100200");
  std::string cliente;
  std::vector<std::string> documentos, entradas;
  h.script("FRMLEGALIZA", [&](Form& d) {
    cliente = d.combo("Cbocli").text();
    const auto& c = d.combo("CboCom");
    for (int i = 0; i < c.listCount(); ++i)
      if (c.list(i).rfind("CT", 0) == 0) hl::chooseIndex(d, "CboCom", i);
    // A document's entry: its number in 1-18 and its customer in 20-69.
    for (const auto& e : d.combo("Cbonum").items())
      documentos.push_back(common::sinBlancosFinales(e.substr(0, 18)) + " - " +
                           common::sinBlancosFinales(e.substr(19, 50)));
    entradas = d.combo("Cbocli").items();
  });
  hl::click(*f, "CMDLEGALIZA");
  EXPECT_EQ(cliente, "");
  // In the order they were stored: the primary key's.
  EXPECT_EQ(documentos, (std::vector<std::string>{"9 - Obras del Norte", "10 - Cerrada"}));
  // Each customer by name; its id stands out of sight at 100-115.
  for (const auto& e : entradas) {
    EXPECT_EQ(e.substr(0, 99).find("0000"), std::string::npos) << e;
    EXPECT_EQ(e.size(), 115u) << e;
  }
  f->close();
}

// An advance saved when orders posted it under the receipts' origin is moved
// to the order's by the migration, so voiding the order voids it too; a
// receipt that only shares the header id keeps its origin.
TEST_F(PedidoTest, UnAnticipoGuardadoComoReciboSeVaConSuPedido) {
  root().execute(
      "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, "
      "cab_estado) VALUES (800, 1, 'PD', '55', '2024-03-01', 800100200, 'Activo')");
  for (auto [id, concepto] :
       {std::pair{9001, "Anticipo pedido PD 55"}, std::pair{9002, "Recibo de caja"}}) {
    root().execute(
        "INSERT INTO movctb_cab_2024 (id, empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, "
        "mov_fec) VALUES (?, 1, 'rdc', 800, 'RC', ?, '2024-03-01')",
        {id, std::to_string(id)});
    root().execute(
        "INSERT INTO movctb_det_2024 (mov_id, lmov_cta, lmov_ter, lmov_concepto, lmov_debito) "
        "VALUES (?, '110505', 800100200, ?, 1000), (?, '280505', 800100200, ?, 0)",
        {id, concepto, id, concepto});
  }
  root().execute(
      "DELETE FROM sys_migraciones WHERE nombre = 'sales/0240_anticipo_pedido_origen.sql'");
  schema::Target t;
  t.socket = teskal::testing::TestDatabase::socket();
  t.database = db().name();
  schema::migrate(t, std::getenv("TESKAL_DB_ROOT"));
  const auto origen = [&](int id) {
    data::Recordset rs(root(), "SELECT mov_origen FROM movctb_cab_2024 WHERE id = ?", {id});
    return rs.eof() ? std::string() : rs[0].str();
  };
  EXPECT_EQ(origen(9001), "ped");
  EXPECT_EQ(origen(9002), "rdc");
  common::DocumentoVenta doc{1, 2024, 800, "PED", "PD", "55", "ana"};
  std::string paso;
  data::Connection c(conexionAdo().texto.trimmed());
  ASSERT_TRUE(common::anularDocumento(c, doc, paso)) << paso;
  data::Recordset rs(root(),
                     "SELECT GROUP_CONCAT(mov_estado ORDER BY id) FROM movctb_cab_2024 "
                     "WHERE id IN (9001, 9002)");
  EXPECT_EQ(rs[0].str(), "Anulado,Activo");
}

// A quotation line the order refuses (its seller still missing) is told by
// the entry and left out, and the reading goes on with the next one. A
// chosen line no longer stored fails the reading: the database-error
// message, and no line after it is read.
class PedCotRetenida : public PedidoCotizado {
 protected:
  template <class F>
  void retiene();
};

TEST_F(PedCotRetenida, Frmpedido2) { retiene<FRMPEDIDO2>(); }
TEST_F(PedCotRetenida, Frmpedido) { retiene<FRMPEDIDO>(); }

template <class F>
void PedCotRetenida::retiene() {
  const auto limpiar = [this] {
    for (const char* t :
         {"movinv_cab_2024", "movinv_det_2024", "movinv_ven_2024", "movinv_ent_2024",
          "movinv_lot_2024", "movinv_med_2024", "movinv_imp_2024", "movinv_quorvantis_2024",
          "movinv_leg", "tmp_detalle_med", "tmp_cabeza", "tmp_detalle_inv", "tmp_detalle_lot"})
      root().execute(std::string("DELETE FROM ") + t);
    cotizacion();
  };
  const auto faltan = [this](std::size_t desde) {
    return std::count_if(
        h.messages.begin() + static_cast<std::ptrdiff_t>(desde), h.messages.end(),
        [](const auto& m) { return m.text == "Faltan datos para completar la operación"; });
  };
  {
    SCOPED_TRACE("refused lines");
    limpiar();
    root().execute("UPDATE movinv_cab_2024 SET cab_ven = 0 WHERE cab_id = 700");
    auto f = abrir<F>();
    zonaYProyecto(*f);
    dialogo(true);
    const std::size_t antes = h.messages.size();
    hl::click(*f, "CMDLEGALIZA");
    EXPECT_EQ(faltan(antes), 2) << "each line told, none waits";
    EXPECT_EQ(f->grid("TABMOV").rows(), 1);
    f->close();
  }
  {
    SCOPED_TRACE("a line no longer stored");
    limpiar();
    auto f = abrir<F>();
    zonaYProyecto(*f);
    // The first chosen line goes after the dialog picked it.
    dialogo(true, [this] { root().execute("DELETE FROM movinv_det_2024 WHERE det_id = 500"); });
    hl::click(*f, "CMDLEGALIZA");
    EXPECT_NE(ultimo().find("det_cod"), std::string::npos) << ultimo();
    EXPECT_EQ(f->grid("TABMOV").rows(), 1) << "line 502 is not read";
    f->close();
  }
  {
    SCOPED_TRACE("a column the reading cannot find");
    limpiar();
    struct Restaurar {
      data::Connection& c;
      ~Restaurar() {
        c.execute("ALTER TABLE movinv_ven_2024 RENAME COLUMN IF EXISTS ven_total_x TO ven_total");
      }
    } restaurar{root()};
    auto f = abrir<F>();
    zonaYProyecto(*f);
    dialogo(true, [this] {
      root().execute("ALTER TABLE movinv_ven_2024 RENAME COLUMN ven_total TO ven_total_x");
    });
    hl::click(*f, "CMDLEGALIZA");
    EXPECT_NE(ultimo().find("ven_total"), std::string::npos) << ultimo();
    EXPECT_EQ(f->grid("TABMOV").rows(), 1);
    f->close();
  }
}

// The print class as a stand-in: what each method was asked, and a data
// file, none, a path longer than the order's command line takes (no file
// made), or a failure; or a class that cannot be made.
struct ImpresoraPedido : objects::Object {
  enum class Modo { Archivo, Vacia, Larga, Falla };
  static inline bool sinClase = false;
  static inline Modo pedido = Modo::Archivo, recibo = Modo::Archivo;
  static inline std::vector<std::string> llamadas;
  static inline fs::path carpeta;
  // Registered as the print class, and a report program that writes its
  // arguments beside itself, one file per data file it was started on.
  static void preparar(const fs::path& folder) {
    sinClase = false;
    pedido = recibo = Modo::Archivo;
    llamadas.clear();
    carpeta = folder;
    objects::registerClass<ImpresoraPedido>("PRINTKIT.CLSIMPDOC");
    const fs::path programa = folder / "kwx";
    std::ofstream(programa) << "#!/bin/sh\n"
                               "out=\"$(dirname \"$0\")/corrida-$(basename \"$1\").txt\"\n"
                               ": > \"$out.tmp\"\n"
                               "for a in \"$@\"; do printf '[%s]' \"$a\" >> \"$out.tmp\"; done\n"
                               "mv \"$out.tmp\" \"$out\"\n";
    ::chmod(programa.c_str(), 0700);
    ::teskal::testing::programaReportes(programa.c_str());
  }
  ImpresoraPedido() {
    if (sinClase) throw std::runtime_error("sin componente");
    for (const char* metodo : {"IMPVENCOT", "IMPMOVRDC"})
      method(metodo, 8, [m = std::string(metodo)](const objects::Args& a) {
        a[1].get<records::Digits<9>>();
        a[5].get<LINKAGE_LOGO_EMPRESA_T>();
        llamadas.push_back(m + "|" + a[2].get<records::Text<5>>().trimmed() + "|" +
                           a[3].get<records::Text<18>>().trimmed() + "|" +
                           a[4].get<records::Digits<8>>().str() + "|" +
                           std::to_string(a[6].get<records::Digits<11>>().value()));
        const Modo modo = m == "IMPVENCOT" ? pedido : recibo;
        if (modo == Modo::Falla) throw std::runtime_error("sin plantilla");
        if (modo == Modo::Vacia) return 0LL;
        if (modo == Modo::Larga) {
          a[7].get<records::Text<256>>() = (carpeta / (m + std::string(300, 'x'))).string();
          return 0LL;
        }
        const fs::path archivo = carpeta / (m + ".KWD");
        std::ofstream(archivo) << "TEMPLATE=REPORTES\\" << m << ".KWX\n";
        a[7].get<records::Text<256>>() = archivo.string();
        return 0LL;
      });
  }
};

// Both captures' save given up by the server in a deadlock is run again
// whole: one order with its lines, quotation quantities, receipt and
// counters as from a single save.
class PedidoBloqueo : public PedidoCotizado {
 protected:
  static void SetUpTestSuite() {
    PedidoCotizado::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2023)");
  }
  void SetUp() override {
    PedidoCotizado::SetUp();
    ImpresoraPedido::preparar(folder());
  }
  void TearDown() override {
    unsetenv("TESKAL_PROGRAM_FILES");
    PedidoCotizado::TearDown();
  }
  template <class F>
  void reintenta();
};

TEST_F(PedidoBloqueo, Frmpedido2) { reintenta<FRMPEDIDO2>(); }
TEST_F(PedidoBloqueo, Frmpedido) { reintenta<FRMPEDIDO>(); }

template <class F>
void PedidoBloqueo::reintenta() {
  cotizacion();
  auto f = abrir<F>("PA");
  zonaYProyecto(*f);
  dialogo(true);
  hl::click(*f, "CMDLEGALIZA");
  medidas("2");
  linea(*f, "PM", "");
  produccion(2);
  linea(*f, "PF", "1");
  linea(*f, "PI", "1", "500");  // with its INC
  ASSERT_EQ(f->grid("TABMOV").rows(), 6) << ultimo();
  lkEntregarA().direccion = "Calle 9";
  abono(*f, "20000");

  // Another session's save holds the receipts' counter and has written much
  // (so the server gives up the save, the lighter one); once the save waits
  // for that counter, it asks for the orders' counter the save holds, and
  // gives everything up.
  data::Connection otra(connectionText());
  otra.execute("START TRANSACTION");
  otra.execute(
      "INSERT INTO movinv_det_2023 (cab_id, det_cod, det_bod) SELECT 999, 'peso', 1 FROM "
      "seq_1_to_300");
  { data::Recordset rc(otra, "CALL SP_NUMERO_COMPROBANTE(1, 'RC')"); }
  std::string falloOtra;
  long long pedidosVistos = 0;
  std::thread hilo([&] {
    try {
      data::Connection vigia(connectionText());
      bool espera = false;
      for (int i = 0; i < 250 && !espera; ++i) {
        data::Recordset rs(vigia,
                           "SELECT COUNT(*) FROM information_schema.processlist WHERE id <> ? "
                           "AND info LIKE 'SELECT COUNT(*), MAX(prox) INTO%'",
                           {otra.threadId()});
        espera = rs[0].int64() > 0;
        if (!espera) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      if (!espera) falloOtra = "the save never waited";
      data::Recordset pa(otra, "CALL SP_NUMERO_COMPROBANTE(1, 'PA')");
      pedidosVistos = pa[0].int64();
      pa.close();
      otra.execute("ROLLBACK");
    } catch (const data::DbError& e) {
      falloOtra = e.description();
    }
  });
  grabar(*f);
  hilo.join();
  EXPECT_EQ(falloOtra, "");
  EXPECT_EQ(pedidosVistos, 57) << "the save's first attempt was not given up";
  EXPECT_FALSE(f->isOpen()) << ultimo();
  std::vector<std::string> mensajes;
  for (const auto& m : h.messages) mensajes.push_back(m.text);
  EXPECT_EQ(mensajes, (std::vector<std::string>{"Presione Enter para Imprimir el Pedido",
                                                "Presione Enter para Imprimir el Recibo de Caja"}));
  EXPECT_EQ(ImpresoraPedido::llamadas.size(), 2u);

  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2024 WHERE cab_tip = 'PA' AND cab_num = '57'"),
            1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2024"), 2);  // with the quotation
  EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'PA'"), 58);
  EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'RC'"), 301);
  const std::string pedido = "(SELECT cab_id FROM movinv_cab_2024 WHERE cab_tip = 'PA')";
  struct Cuenta {
    std::string sql;
    long long filas;
  } cuentas[] = {
      {"SELECT COUNT(*) FROM movinv_det_2024 WHERE cab_id = " + pedido, 5},
      {"SELECT COUNT(*) FROM movinv_ven_2024 WHERE cab_id = " + pedido, 5},
      {"SELECT SUM(det_cantidad) FROM movinv_det_2024 WHERE cab_id = " + pedido, 9},
      // FRMPEDIDO's lines record their taxes, once; FRMPEDIDO2's none.
      {"SELECT COUNT(*) FROM movinv_imp_2024 WHERE imp_codimp = '08' AND cab_id = " + pedido,
       std::is_same_v<F, FRMPEDIDO> ? 1 : 0},
      {"SELECT COUNT(*) FROM (SELECT det_id FROM movinv_imp_2024 WHERE cab_id = " + pedido +
           " GROUP BY det_id, imp_codimp HAVING COUNT(*) > 1) x",
       0},
      {"SELECT COUNT(*) FROM movinv_lot_2024 WHERE cab_id = " + pedido, 2},
      {"SELECT COUNT(*) FROM movinv_med_2024 WHERE cab_id = " + pedido, 1},
      {"SELECT COUNT(*) FROM movinv_ent_2024 WHERE cab_id = " + pedido, 1},
      {"SELECT COUNT(*) FROM movinv_leg", 2},
      {"SELECT det_cantidad_leg FROM movinv_det_2024 WHERE det_id = 500", 3},
      {"SELECT det_cantidad_leg FROM movinv_det_2024 WHERE det_id = 502", 2},
      {"SELECT COUNT(*) FROM movctb_cab_2024", 1},
      {"SELECT COUNT(*) FROM movctb_det_2024", 2},
      {"SELECT COUNT(*) FROM movinv_det_2023 WHERE cab_id = 999", 0},
      {"SELECT COUNT(*) FROM tmp_cabeza", 0},
      {"SELECT COUNT(*) FROM tmp_detalle_inv d JOIN tmp_cabeza c ON c.tmp_id = d.tmp_id", 0},
      {"SELECT COUNT(*) FROM tmp_detalle_med", 0},
  };
  for (const Cuenta& c : cuentas) EXPECT_EQ(contar(c.sql), c.filas) << c.sql;
}

// Both captures print what the save stored: the order, then the receipt of
// its advance, each on the report program; what fails is told and the next
// print still runs; the form closes. The patient button opens its dialog.
class PedidoImpresion : public PedidoTest {
 protected:
  void SetUp() override {
    PedidoTest::SetUp();
    ImpresoraPedido::preparar(folder());
  }
  void TearDown() override {
    unsetenv("TESKAL_PROGRAM_FILES");
    PedidoTest::TearDown();
  }
  // The report program's runs, by data file, once the expected ones wrote
  // their arguments.
  std::map<std::string, std::string> corridas(std::size_t esperadas) {
    std::map<std::string, std::string> r;
    for (int i = 0; i < 100; ++i) {
      r.clear();
      for (const auto& e : fs::directory_iterator(folder())) {
        const std::string n = e.path().filename().string();
        if (n.rfind("corrida-", 0) != 0 || e.path().extension() != ".txt") continue;
        std::ifstream in(e.path());
        std::stringstream t;
        t << in.rdbuf();
        r[n.substr(8, n.size() - 12)] = t.str();
      }
      if (r.size() >= esperadas) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return r;
  }
  template <class F>
  void imprime();
  template <class F>
  void paciente();
};

TEST_F(PedidoImpresion, Frmpedido2) { imprime<FRMPEDIDO2>(); }
TEST_F(PedidoImpresion, Frmpedido) { imprime<FRMPEDIDO>(); }
TEST_F(PedidoImpresion, PacienteFrmpedido2) { paciente<FRMPEDIDO2>(); }
TEST_F(PedidoImpresion, PacienteFrmpedido) { paciente<FRMPEDIDO>(); }

template <class F>
void PedidoImpresion::imprime() {
  using Modo = ImpresoraPedido::Modo;
  const std::string pedidoAvisa = "Presione Enter para Imprimir el Pedido";
  const std::string reciboAvisa = "Presione Enter para Imprimir el Recibo de Caja";
  const std::string conVentana =
      "[" + (folder() / "IMPVENCOT.KWD").string() + "][/ORUX:1000,1000,14000,10000]";
  const std::string sinVentana = "[" + (folder() / "IMPMOVRDC.KWD").string() + "]";
  const std::string larga =
      (folder() / ("IMPVENCOT" + std::string(300, 'x'))).string().substr(0, 250);
  const std::string pedidoFalla = "El pedido PA 57 quedó guardado; no se generó su impresión\n";
  const std::string reciboFalla =
      "El recibo de caja RC 300 quedó guardado; no se generó su impresión\n";
  struct Caso {
    const char* nombre;
    bool anticipo, sinClase;
    Modo pedido, recibo;
    std::vector<std::string> mensajes;
    std::map<std::string, std::string> corridas;
  } casos[] = {
      {"sin anticipo",
       false,
       false,
       Modo::Archivo,
       Modo::Archivo,
       {pedidoAvisa},
       {{"IMPVENCOT.KWD", conVentana}}},
      {"con anticipo",
       true,
       false,
       Modo::Archivo,
       Modo::Archivo,
       {pedidoAvisa, reciboAvisa},
       {{"IMPVENCOT.KWD", conVentana}, {"IMPMOVRDC.KWD", sinVentana}}},
      {"el pedido falla",
       true,
       false,
       Modo::Falla,
       Modo::Archivo,
       {pedidoAvisa, pedidoFalla + "sin plantilla", reciboAvisa},
       {{"IMPMOVRDC.KWD", sinVentana}}},
      {"el pedido sin archivo",
       true,
       false,
       Modo::Vacia,
       Modo::Archivo,
       {pedidoAvisa, reciboAvisa},
       {{"ORUX:1000,1000,14000,10000", "[/ORUX:1000,1000,14000,10000]"},
        {"IMPMOVRDC.KWD", sinVentana}}},
      {"el recibo sin archivo: el programa sin archivo",
       true,
       false,
       Modo::Archivo,
       Modo::Vacia,
       {pedidoAvisa, reciboAvisa},
       {{"IMPVENCOT.KWD", conVentana}, {"", ""}}},
      {"la ruta del pedido cortada a 250",
       false,
       false,
       Modo::Larga,
       Modo::Archivo,
       {pedidoAvisa},
       {{larga.substr(folder().string().size() + 1),
         "[" + larga + "][/ORUX:1000,1000,14000,10000]"}}},
      {"el recibo falla",
       true,
       false,
       Modo::Archivo,
       Modo::Falla,
       {pedidoAvisa, reciboAvisa, reciboFalla + "sin plantilla"},
       {{"IMPVENCOT.KWD", conVentana}}},
      {"sin el componente",
       true,
       true,
       Modo::Archivo,
       Modo::Archivo,
       {pedidoAvisa, pedidoFalla + "No está instalado el componente de impresión de documentos",
        reciboAvisa, reciboFalla + "No está instalado el componente de impresión de documentos"},
       {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    for (const char* t : {"movinv_cab_2024", "movctb_cab_2024", "movctb_det_2024"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute("UPDATE mae_comprobantes SET com_prox = 57 WHERE com_cod = 'PA'");
    root().execute("UPDATE mae_comprobantes SET com_prox = 300 WHERE com_cod = 'RC'");
    for (const auto& e : fs::directory_iterator(folder()))
      if (e.path().filename().string().rfind("corrida-", 0) == 0) fs::remove(e.path());
    ImpresoraPedido::llamadas.clear();
    ImpresoraPedido::sinClase = c.sinClase;
    ImpresoraPedido::pedido = c.pedido;
    ImpresoraPedido::recibo = c.recibo;
    auto f = abrir<F>("PA");
    zonaYProyecto(*f);
    linea(*f, "P1", "1", "50000");
    if (c.anticipo) abono(*f, "20000");
    h.messages.clear();
    grabar(*f);
    EXPECT_FALSE(f->isOpen()) << ultimo();
    std::vector<std::string> mensajes;
    for (const auto& m : h.messages) mensajes.push_back(m.text);
    EXPECT_EQ(mensajes, c.mensajes);
    for (const auto& m : h.messages) EXPECT_EQ(m.title, "TeskalERP - Informa Impresión") << m.text;

    // The order is asked for by its stored type, number, date and id; the
    // receipt by its own, on the order's date.
    const std::string cab = std::to_string(contar("SELECT cab_id FROM movinv_cab_2024"));
    std::vector<std::string> llamadas;
    if (!c.sinClase) {
      llamadas.push_back("IMPVENCOT|PA|57|20240315|" + cab);
      if (c.anticipo)
        llamadas.push_back("IMPMOVRDC|RC|300|20240315|" +
                           std::to_string(contar("SELECT id FROM movctb_cab_2024")));
    }
    EXPECT_EQ(ImpresoraPedido::llamadas, llamadas);
    EXPECT_EQ(corridas(c.corridas.size()), c.corridas);
  }
}

template <class F>
void PedidoImpresion::paciente() {
  linkageEmpresa().tipo = "Quorvantis";
  auto f = abrir<F>();
  std::string q = lkQuorvantis().datos.str();
  q.replace(48, 16, "0000000001234567");
  lkQuorvantis().datos = q;
  hl::click(*f, "CMDQUORVANTIS");
  hl::click(*f, "CMDQUORVANTIS");
  EXPECT_EQ(h.count("FRMQUORVANTIS"), 2);
  EXPECT_EQ(lkQuorvantis().datos.str(), q);  // the click neither clears nor reads it
  f->close();
}

}  // namespace
}  // namespace teskal::sales
