// The comments form: loading the company's order, the parts from the search,
// the save of a comment, its parts and the delivery, all or nothing, and the
// event's time.
#include "workshop/frmcomen.h"

#include <gtest/gtest.h>

#include "platform/data/fixed_server_day.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "tests/support/barra_menu.h"
#include "workshop/frmcomen_fixture.h"

namespace teskal::workshop::testing {
namespace {

struct CasoCarga {
  const char* nombre;
  int empresa;
  const char* orden;
  const char* mensaje;  // empty: the order is shown
  const char* titulo;
};

TEST_F(SalidaTallerTest, AnOrderLoadsByItsNumberAloneAndADeliveredOrAbsentOneIsTold) {
  const CasoCarga casos[] = {
      {"vacía", 1, "", "Debe digitar el No. de Orden de Taller", "Teskal - Valida OT"},
      {"la orden 1 de la empresa", 1, "1", "", ""},
      {"la orden 1 desde la otra empresa", 2, "1", "", ""},
      {"la orden 2 de la otra empresa, entregada", 1, "2",
       "Este Equipo / Vehículo ya fue entregado", "Teskal - Valida Entregado"},
      {"inexistente", 1, "99", "No existe la Orden de Taller", "Teskal - Valida OT"},
  };
  for (const CasoCarga& c : casos) {
    SCOPED_TRACE(c.nombre);
    linkageEmpresa().codigo = c.empresa;
    auto f = abrirForma("FRMCOMEN");
    for (const char* caja : {"TXT-NITCLI", "TXT-KM", "TXT-NITING"})
      EXPECT_EQ(f->text(caja).text(), "0") << caja;
    EXPECT_EQ(f->text("TXT-ANOM").editMask(), "9999");
    EXPECT_FALSE(f->control("CmDDE1").visible());
    hl::type(*f, "TXT-COM", "Lo que se escribía");
    hl::focus(*f, "TXT-ORDEN");
    hl::type(*f, "TXT-ORDEN", c.orden);
    hl::press(*f, forms::vk::kReturn);
    if (*c.mensaje) {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text, c.mensaje);
      EXPECT_EQ(h.messages[0].title, c.titulo);
      EXPECT_EQ(f->focused()->name(), "TXT-ORDEN");
      EXPECT_EQ(f->text("TXT-NOMCLI").text(), "");
      EXPECT_FALSE(f->button("CMD-ADD").enabled());
    } else {
      EXPECT_TRUE(h.messages.empty());
      // Order 1 is company 1's, whichever company the form is in: a number
      // names one order of the database.
      EXPECT_EQ(f->text("TXT-NOMCLI").text(), "GÓMEZ RESTREPO MARÍA FERNANDA");
      EXPECT_EQ(f->text("TXT-PLACA").text(), "XYZ12F");
      EXPECT_EQ(f->text("TXT-GRUPO").text(), "PARTICULARES");
      EXPECT_EQ(f->text("TXT-MOTIVO").text(), "Ruido en la caja");
      EXPECT_EQ(f->text("TXT-FECG").text(), "0001/01/01");
      EXPECT_TRUE(f->button("CMD-ADD").enabled());
      // The shown data white on the desktop's button face; the date has no tip.
      EXPECT_EQ(f->text("TXT-NOMCLI").foreColor(), 0xFFFFFF);
      EXPECT_EQ(f->text("TXT-NOMCLI").backColor(),
                forms::systemColor(forms::SystemColor::ButtonFace));
      EXPECT_EQ(f->text("TXT-FECHA").toolTip(), "");
      // The parts grid's column 0 is its own; the part, quantity and value
      // are columns 1 to 3.
      const auto& partes = f->grid("TAB-PARTE");
      EXPECT_EQ(partes.cols(), 4);
      EXPECT_EQ(partes.fixedCols(), 1);
      EXPECT_EQ(
          partes.textMatrix(0, 1) + "|" + partes.textMatrix(0, 2) + "|" + partes.textMatrix(0, 3),
          "Parte|Cantidad|Vr Unitario");
      // The server's day held as yyyymmdd, shown year/month/day.
      const std::string hoy = valor("SELECT DATE_FORMAT(CURDATE(), '%Y%m%d')");
      EXPECT_EQ(f->text("TXT-FECHA").text(), hoy);
      EXPECT_EQ(f->text("TXT-FECHA").displayText(),
                hoy.substr(0, 4) + "/" + hoy.substr(4, 2) + "/" + hoy.substr(6, 2));
    }
    EXPECT_EQ(f->text("TXT-COM").text(), "Lo que se escribía");
    h.messages.clear();
    f->close();
  }
}

// An order named by its number from another company's session: its events
// and parts carry the order's own company, so its history and vouchers show
// them, and its delivery closes that order.
TEST_F(SalidaTallerTest, ACommentOnAnotherCompanysOrderIsStoredUnderTheOrdersCompany) {
  linkageEmpresa().codigo = 2;
  auto f = comentarios(1);
  ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
  hl::type(*f, "TXT-COM", "Desde la otra empresa");
  hl::editCell(*f, "TAB-PARTE", 1, 1, "REP-1");
  hl::editCell(*f, "TAB-PARTE", 1, 2, "1");
  hl::click(*f, "cmd-salida");
  h.answers.push_back(forms::mb::kNo);
  hl::click(*f, "cmd-salvar");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', empresa, lmov_id, lmov_tipomov) FROM "
                  "taller_lmovimiento WHERE " +
                  nuevos()),
            "1|1|S");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', empresa, lpar_mov_id, lpar_cod) FROM taller_lpartes "
                  "WHERE lpar_lmov_id > " +
                  std::to_string(ultimo_)),
            "1|1|REP-1");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(empresa, ':', mov_id, ':', mov_estado) ORDER BY "
                  "empresa, mov_id) FROM taller_movimiento WHERE mov_id IN (1, 2)"),
            "1:1:Entregado,2:2:Entregado");
  EXPECT_EQ(cuenta("taller_lmovimiento", 2), "2");
}

TEST_F(SalidaTallerTest, ACommentStoresItsEventAndTheCountedPartsAndClearsTheForm) {
  auto f = comentarios();
  h.standIn("SEEKFORM.dll", "SEEKFORM");
  hl::type(*f, "TXT-COM", "Cambio de filtro");
  hl::type(*f, "TXT-KM", "3130");
  // Row 1 from the product search, F7 in the grid.
  hl::clickCell(*f, "TAB-PARTE", 1, 1);
  h.script("SEEKFORM", [](forms::Form& s) {
    EXPECT_EQ(seekformEntrada().tipo.str(), "ART  ");
    seekformSalida().tipo = "ART";
    seekformSalida().codigo = "REP-1";
    s.close();
  });
  hl::press(*f, forms::vk::kF7);
  EXPECT_EQ(f->grid("TAB-PARTE").textMatrix(1, 1), "REP-1");
  hl::editCell(*f, "TAB-PARTE", 1, 2, "2.75");
  hl::editCell(*f, "TAB-PARTE", 1, 3, "15000.456");
  // A search closed without a choice writes the last choice again, into the
  // row last clicked (that row, with no quantity, is not stored).
  hl::click(*f, "CMD-ADD");
  hl::clickCell(*f, "TAB-PARTE", 2, 1);
  hl::press(*f, forms::vk::kF7);
  EXPECT_EQ(f->grid("TAB-PARTE").textMatrix(2, 1), "REP-1");
  EXPECT_EQ(f->grid("TAB-PARTE").textMatrix(1, 1), "REP-1");
  // Rows without a code or a whole unit are left out; a unit value of 0 is kept.
  for (const auto& [codigo, cantidad, valor] :
       {std::tuple{"", "3", "10"}, {"M-150", "0.5", "10"}, {"REP-1", "1", "0"}}) {
    hl::click(*f, "CMD-ADD");
    const int r = f->grid("TAB-PARTE").rows() - 1;
    hl::editCell(*f, "TAB-PARTE", r, 1, codigo);
    hl::editCell(*f, "TAB-PARTE", r, 2, cantidad);
    hl::editCell(*f, "TAB-PARTE", r, 3, valor);
  }
  hl::click(*f, "cmd-salvar");
  // A plain comment asks nothing and says nothing: the form clears.
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', lmov_fecha, lmov_km, lmov_comenta, lmov_ing, "
                  "lmov_tipomov, crea_usuario, lmov_hora IS NOT NULL) FROM taller_lmovimiento "
                  "WHERE empresa = 1 AND lmov_id = 1 AND " +
                  nuevos()),
            "2024-03-07|3130|Cambio de filtro|52413987|C|" + usuario_ + "|1");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT_WS(':', lpar_mov_id, lpar_cod, lpar_can, lpar_vru, "
                  "lpar_lmov_id = (SELECT MAX(lmov_reg) FROM taller_lmovimiento)) ORDER BY "
                  "lpar_id) FROM taller_lpartes WHERE empresa = 1 AND lpar_lmov_id > " +
                  std::to_string(ultimo_)),
            "1:REP-1:2.00:15000.45:1,1:REP-1:1.00:0.00:1");
  EXPECT_EQ(valor("SELECT mov_estado FROM taller_movimiento WHERE empresa = 1 AND mov_id = 1"),
            "Activo");
  // Cleared for the next event; the order, date and responsible stay.
  EXPECT_EQ(f->text("TXT-NOMCLI").text(), "");
  EXPECT_EQ(f->text("TXT-COM").text(), "");
  EXPECT_EQ(f->grid("TAB-PARTE").rows(), 1);
  EXPECT_FALSE(f->button("CMD-ADD").enabled());
  EXPECT_EQ(f->text("TXT-ORDEN").value().toInt64(), 1);
  EXPECT_EQ(f->text("TXT-NOMING").text(), "GÓMEZ RESTREPO MARÍA FERNANDA");
  EXPECT_EQ(f->focused()->name(), "TXT-ORDEN");
  // A product chosen now has no row to go to: it is ignored.
  hl::press(*f, forms::vk::kF7);
  h.script("SEEKFORM", [](forms::Form& s) {
    seekformSalida().tipo = "ART";
    seekformSalida().codigo = "M-150";
    s.close();
  });
  hl::menu(*f, "MNU-VER");
  EXPECT_EQ(f->grid("TAB-PARTE").rows(), 1);
}

// The figures are read as typed, a text that is no number as 0: the
// quantity's whole part (a row of none is left out), the unit value's first
// two decimals. A code the products do not hold is stored as typed.
TEST_F(SalidaTallerTest, APartsFiguresAreCutAsTypedAndANonNumberReadsAsZero) {
  const struct {
    const char* cantidad;
    const char* valor;
    const char* guardada;  // the second part as stored; "" left out
  } casos[] = {
      {"1a", "100", ""},
      {"2", "12x", "NO-EXISTE:2:0.00"},
      {"2.99999", "1.23999", "NO-EXISTE:2:1.23"},
      {"2", "", "NO-EXISTE:2:0.00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.cantidad) + " " + c.valor);
    auto f = comentarios();
    hl::type(*f, "TXT-COM", "Cambio de filtro");
    hl::editCell(*f, "TAB-PARTE", 1, 1, "REP-1");
    hl::editCell(*f, "TAB-PARTE", 1, 2, "1");
    hl::click(*f, "CMD-ADD");
    hl::editCell(*f, "TAB-PARTE", 2, 1, "NO-EXISTE");
    hl::editCell(*f, "TAB-PARTE", 2, 2, c.cantidad);
    hl::editCell(*f, "TAB-PARTE", 2, 3, c.valor);
    hl::click(*f, "cmd-salvar");
    EXPECT_TRUE(h.messages.empty());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM taller_lmovimiento WHERE " + nuevos()), "1");
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT_WS(':', lpar_cod, TRUNCATE(lpar_can, 0), lpar_vru) "
                    "ORDER BY lpar_id) FROM taller_lpartes WHERE empresa = 1 AND lpar_lmov_id > " +
                    std::to_string(ultimo_)),
              std::string("REP-1:1:0.00") + (*c.guardada ? "," : "") + c.guardada);
    root().execute("DELETE FROM taller_lpartes WHERE lpar_lmov_id > " + std::to_string(ultimo_));
    root().execute("DELETE FROM taller_lmovimiento WHERE " + nuevos());
    h.messages.clear();
    f->close();
  }
}

TEST_F(SalidaTallerTest, TheSearchFollowsTheBoxAndTheDeliveryButtonShowsItsMark) {
  auto f = comentarios();
  h.standIn("SEEKFORM.dll", "SEEKFORM");
  hl::type(*f, "TXT-COM", "Algo");  // a change elsewhere forgets the kind
  // The menus stand on the form's menu bar, where a person finds them.
  for (const char* m : {"MNU-SALVAR", "MNU-SALIR", "MNU-VER"})
    EXPECT_EQ(teskal::testing::barraDelMenu(f->menu(m)), "CfMenu1") << m;
  hl::menu(*f, "MNU-VER");
  EXPECT_EQ(h.count("SEEKFORM"), 0);
  hl::focus(*f, "TXT-NITING");
  // The request's year is what an earlier search left: only its kind is set.
  seekformEntrada().ano = 2023;
  h.script("SEEKFORM", [](forms::Form& s) {
    EXPECT_EQ(seekformEntrada().tipo.str(), "ING  ");
    EXPECT_EQ(seekformEntrada().ano.value(), 2023U);
    seekformSalida().tipo = "ING";
    seekformSalida().nit = 901245873;
    s.close();
  });
  hl::press(*f, forms::vk::kF7);
  EXPECT_EQ(h.count("SEEKFORM"), 1);
  EXPECT_EQ(f->text("TXT-NITING").value().toInt64(), 901245873);
  hl::focus(*f, "TXT-COM");
  EXPECT_EQ(f->text("TXT-NOMING").text(), "LOGÍSTICA ANDES TRANSPORTES S.A.S.");
  // Two clicks bring the mark and the colour back; the box itself leaves the colour.
  const int rojo = f->label("lblColNo").backColor();
  hl::click(*f, "cmd-salida");
  hl::click(*f, "cmd-salida");
  EXPECT_EQ(f->check("CHK-ENTREGA").value(), 0);
  EXPECT_EQ(f->button("cmd-salida").backColor(), rojo);
  hl::click(*f, "CHK-ENTREGA");
  EXPECT_EQ(f->check("CHK-ENTREGA").value(), 1);
  EXPECT_EQ(f->button("cmd-salida").backColor(), rojo);
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(SalidaTallerTest, WithoutResponsibleNothingIsStoredAndTheFormKeepsItsData) {
  auto f = abrirForma("FRMCOMEN");
  hl::focus(*f, "TXT-ORDEN");
  hl::type(*f, "TXT-ORDEN", "1");
  hl::press(*f, forms::vk::kReturn);
  hl::type(*f, "TXT-COM", "Sin responsable");
  hl::menu(*f, "MNU-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Faltan Datos para completar la operación");
  EXPECT_EQ(h.messages[0].title, "Teskal - Almacena Registro");
  EXPECT_EQ(f->focused()->name(), "TXT-NITING");
  EXPECT_EQ(cuenta("taller_lmovimiento"), "7");
  EXPECT_EQ(f->text("TXT-COM").text(), "Sin responsable");
}

// A responsible at 0 or naming no third party is told on every exit, and the
// focus goes back to it each time.
TEST_F(SalidaTallerTest, AnUnknownResponsibleIsToldOnEveryExit) {
  for (const char* nit : {"0", "123"}) {
    SCOPED_TRACE(nit);
    auto f = abrirForma("FRMCOMEN");
    h.messages.clear();
    digitar(*f, "TXT-NITING", nit);
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, "** No existe el Tercero **");
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Dato Maestro");
    EXPECT_EQ(f->focused()->name(), "TXT-NITING");
    // Leaving it again, unchanged.
    EXPECT_THROW(hl::focus(*f, "TXT-COM"), std::logic_error);
    ASSERT_EQ(h.messages.size(), 2u);
    EXPECT_EQ(h.messages[1].text, "** No existe el Tercero **");
    EXPECT_EQ(f->focused()->name(), "TXT-NITING");
    h.messages.clear();
    digitar(*f, "TXT-NITING", "52413987");
    EXPECT_TRUE(h.messages.empty());
    EXPECT_EQ(f->text("TXT-NOMING").text(), "GÓMEZ RESTREPO MARÍA FERNANDA");
    f->close();
  }
}

TEST_F(SalidaTallerTest, TheDeliveryClosesTheOrderAtTheServersTimeAndOffersTheVoucher) {
  auto f = comentarios();
  hl::type(*f, "TXT-COM", "Entregada al cliente");
  hl::click(*f, "cmd-salida");
  EXPECT_EQ(f->check("CHK-ENTREGA").value(), 1);
  EXPECT_EQ(f->button("cmd-salida").backColor(), f->label("lblColSi").backColor());
  h.answers.push_back(forms::mb::kNo);
  hl::click(*f, "cmd-salvar");
  ASSERT_EQ(h.messages.size(), 1u);
  const std::string evento =
      valor("SELECT LPAD(MAX(lmov_reg), 9, '0') FROM taller_lmovimiento WHERE lmov_tipomov = 'S'");
  EXPECT_EQ(h.messages[0].text, "Se ha agregado el comentario No. " + evento +
                                    " para la Orden de Taller No. 00000000000001. Desea "
                                    "Imprimir el Comprobante ?");
  EXPECT_EQ(h.messages[0].title, "Teskal - Almacenar Comproban");
  EXPECT_EQ(h.messages[0].style, forms::mb::kQuestion + forms::mb::kYesNo);
  // Only the state and the real delivery change.
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', mov_estado, mod_usuario, "
                  "ABS(TIMESTAMPDIFF(SECOND, mov_fecrealentrega, NOW())) < 60) FROM "
                  "taller_movimiento WHERE empresa = 1 AND mov_id = 1"),
            "Entregado||1");
  // Company 2's order is not touched; the box is unticked, the button keeps its colour.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM taller_lmovimiento WHERE empresa = 2"), "2");
  EXPECT_EQ(f->check("CHK-ENTREGA").value(), 0);
  EXPECT_EQ(f->button("cmd-salida").backColor(), f->label("lblColSi").backColor());
  // The delivered order is refused from now on.
  h.messages.clear();
  hl::focus(*f, "TXT-ORDEN");
  hl::press(*f, forms::vk::kReturn);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Este Equipo / Vehículo ya fue entregado");
}

struct CasoFallaComen {
  const char* nombre;
  const char* disparador;  // where the injected failure strikes
  const char* paso;
  const char* cantidad;    // of the grid's row: 0 is no part to store
  const char* partesTras;  // parts stored once the retry succeeds
};

TEST_F(SalidaTallerTest, AFailureAfterTheEventOrAPartLeavesNothingAndARetryStoresOnce) {
  const CasoFallaComen casos[] = {
      {"tras el evento", "BEFORE INSERT ON taller_lpartes", "Almacenar Partes", "1", "3"},
      {"tras una parte", "BEFORE UPDATE ON taller_movimiento", "Almacenar Partes", "1", "3"},
      // The parts' step runs with a grid row that stores nothing.
      {"sin parte aceptada", "BEFORE UPDATE ON taller_movimiento", "Almacenar Partes", "0", "2"},
  };
  for (const CasoFallaComen& c : casos) {
    SCOPED_TRACE(c.nombre);
    root().execute(std::string("CREATE TRIGGER prueba_falla ") + c.disparador +
                   " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
    auto f = comentarios();
    hl::type(*f, "TXT-COM", "Con falla");
    hl::editCell(*f, "TAB-PARTE", 1, 1, "REP-1");
    hl::editCell(*f, "TAB-PARTE", 1, 2, c.cantidad);
    hl::click(*f, "cmd-salida");
    hl::click(*f, "cmd-salvar");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Dato");
    EXPECT_NE(h.messages[0].text.find(c.paso), std::string::npos);
    EXPECT_NE(h.messages[0].text.find("falla de prueba"), std::string::npos);
    EXPECT_EQ(cuenta("taller_lmovimiento"), "7");
    EXPECT_EQ(cuenta("taller_lpartes"), "2");
    EXPECT_EQ(valor("SELECT mov_estado FROM taller_movimiento WHERE empresa = 1 AND mov_id = 1"),
              "Activo");
    // The form keeps what was typed; once the failure is gone, one save stores it once.
    EXPECT_EQ(f->text("TXT-COM").text(), "Con falla");
    EXPECT_EQ(f->check("CHK-ENTREGA").value(), 1);
    h.messages.clear();
    root().execute("DROP TRIGGER prueba_falla");
    h.answers.push_back(forms::mb::kNo);
    hl::click(*f, "cmd-salvar");
    EXPECT_EQ(cuenta("taller_lmovimiento"), "8");
    EXPECT_EQ(cuenta("taller_lpartes"), c.partesTras);
    EXPECT_EQ(valor("SELECT mov_estado FROM taller_movimiento WHERE empresa = 1 AND mov_id = 1"),
              "Entregado");
    root().execute("DELETE FROM taller_lpartes WHERE lpar_lmov_id > " + std::to_string(ultimo_));
    root().execute("DELETE FROM taller_lmovimiento WHERE " + nuevos());
    root().execute("UPDATE taller_movimiento SET mov_estado = 'Activo' WHERE mov_id = 1");
    h.messages.clear();
    f->close();
  }
}

TEST_F(SalidaTallerTest, OnlyTheResponsibleIsCheckedAndTheTablesRefuseWhatTheyCannotHold) {
  const struct {
    const char* nombre;
    const char* orden;  // typed, not loaded
    const char* fecha;
    std::size_t largo;     // of the comment typed
    const char* guardado;  // "lmov_id|date|characters stored"; empty: refused
  } casos[] = {
      {"sin orden", "", "2024/03/07", 12, "0|2024-03-07|12"},
      {"orden que no existe", "99", "2024/03/07", 12, "99|2024-03-07|12"},
      {"comentario largo", "1", "2024/03/07", 9000, "1|2024-03-07|8192"},
      {"día imposible", "1", "2024/02/30", 12, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto f = abrirForma("FRMCOMEN");
    hl::focus(*f, "TXT-ORDEN");
    hl::type(*f, "TXT-ORDEN", c.orden);
    digitar(*f, "TXT-NITING", "52413987");
    hl::type(*f, "TXT-FECHA", c.fecha);
    hl::type(*f, "TXT-COM", std::string(c.largo, 'c'));
    hl::click(*f, "cmd-salvar");
    if (*c.guardado) {
      EXPECT_TRUE(h.messages.empty());
      EXPECT_EQ(valor("SELECT CONCAT_WS('|', lmov_id, lmov_fecha, CHAR_LENGTH(lmov_comenta)) "
                      "FROM taller_lmovimiento WHERE " +
                      nuevos()),
                c.guardado);
    } else {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Dato");
      EXPECT_EQ(h.messages[0].text,
                "Se generó error en el Método Almacenar Detalle   -  Error Id. El valor del "
                "campo \"Fecha\" no es válido");
      EXPECT_EQ(valor("SELECT COUNT(*) FROM taller_lmovimiento WHERE " + nuevos()), "0");
      EXPECT_EQ(f->text("TXT-COM").text(), std::string(c.largo, 'c'));
    }
    root().execute("DELETE FROM taller_lmovimiento WHERE " + nuevos());
    h.messages.clear();
    f->close();
  }
}

TEST_F(SalidaTallerTest, TheEventsTimeIsTheServersLegalClockNotTheSessionsOwn) {
  // The form's session has its clock standing at noon of another day.
  data::fixServerDay("2020-01-15");
  auto f = comentarios();
  data::fixServerDay("");
  hl::type(*f, "TXT-COM", "Revisado");
  const long antes = segundosLegales();
  hl::click(*f, "cmd-salvar");
  const long despues = segundosLegales();
  const long hora =
      std::stol(valor("SELECT TIME_TO_SEC(lmov_hora) FROM taller_lmovimiento WHERE " + nuevos()));
  EXPECT_TRUE(entre(antes, hora, despues)) << antes << " " << hora << " " << despues;
}

}  // namespace
}  // namespace teskal::workshop::testing
