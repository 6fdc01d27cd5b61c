// The query of work orders: its filters, the order shown with its history,
// remarks and invoices, the voiding of an active order and the choice of
// voucher.
#include "workshop/frmconsmov.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <vector>

#include "common/records/production_records.h"
#include "platform/forms/grid.h"
#include "tests/support/barra_menu.h"
#include "tests/support/connection_test_support.h"
#include "tests/support/programa_reportes.h"
#include "workshop/frmcomen_fixture.h"

namespace teskal::workshop::testing {
namespace {

class ConsultaTallerTest : public SalidaTallerTest {
 public:
  // The query opened from 2024/01/01 (its start date is empty otherwise).
  std::shared_ptr<forms::Form> consulta(const std::string& desde = "2024/01/01") {
    auto f = abrirForma("FRMCONSMOV");
    hl::focus(*f, "TXT-FECINI");
    hl::type(*f, "TXT-FECINI", desde);
    hl::press(*f, forms::vk::kReturn);
    return f;
  }
  // The orders listed, by the number that ends each line, from the lowest:
  // the list comes in the server's order, which the form does not fix.
  static std::string ordenes(forms::Form& f) {
    std::vector<long long> numeros;
    for (const std::string& l : f.list("LST-PLACAS").items())
      numeros.push_back(std::stoll(l.substr(47)));
    std::sort(numeros.begin(), numeros.end());
    std::string s;
    for (long long n : numeros) s += (s.empty() ? "" : ",") + std::to_string(n);
    return s;
  }
  // Shows the listed order `orden`.
  static void mostrar(forms::Form& f, const std::string& orden) {
    const auto& items = f.list("LST-PLACAS").items();
    for (std::size_t i = 0; i < items.size(); ++i)
      if (std::to_string(std::stoll(items[i].substr(47))) == orden) {
        hl::chooseIndex(f, "LST-PLACAS", static_cast<int>(i));
        return;
      }
    ADD_FAILURE() << "la orden " << orden << " no está en la lista";
  }
};

struct CasoFiltro {
  const char* nombre;
  const char* desde;
  int grupo;  // index in the group list; -1 none
  const char* placa;
  const char* orden;
  const char* listadas;
};

TEST_F(ConsultaTallerTest, TheListShowsEveryCompanysActiveAndDeliveredOrdersByItsFilters) {
  const CasoFiltro casos[] = {
      {"solo la fecha: las órdenes de todas las empresas", "2024/01/01", -1, "", "", "1,2,7,8"},
      {"desde el 5 de marzo", "2024/03/05", -1, "", "", "1,2"},
      {"grupo REPARTO", "2024/01/01", 1, "", "", "7"},
      {"placa con blancos", "2024/01/01", -1, "XYZ12F   ", "", "1"},
      {"un motor no es una placa", "2024/01/01", -1, "MOT-32", "", ""},
      {"número de orden", "2024/01/01", -1, "", "7", "7"},
      // The box takes any length; the number is its first eleven characters.
      {"orden con texto detrás", "2024/01/01", -1, "", "00000000007 (revisar)", "7"},
      // Sent as typed: the server compares the number the text begins with.
      {"orden con un blanco delante", "2024/01/01", -1, "", " 7", "7"},
      {"orden con una letra detrás", "2024/01/01", -1, "", "7x", "7"},
      {"orden sin número", "2024/01/01", -1, "", "x7", ""},
      {"orden anulada", "2024/01/01", -1, "", "3", ""},
      {"después de la última", "2024/04/01", -1, "", "", ""},
  };
  for (const CasoFiltro& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto f = consulta(c.desde);
    ASSERT_EQ(f->combo("CBO-GRUPO").listCount(), 2);  // PARTICULARES, REPARTO
    if (c.grupo >= 0) hl::chooseIndex(*f, "CBO-GRUPO", c.grupo);
    hl::focus(*f, "TXT-VPLACA");
    hl::type(*f, "TXT-VPLACA", c.placa);
    hl::focus(*f, "TXT-ORDEN");
    hl::type(*f, "TXT-ORDEN", c.orden);
    EXPECT_EQ(f->text("TXT-ORDEN").text(), c.orden);
    hl::press(*f, forms::vk::kReturn);
    EXPECT_EQ(ordenes(*f), c.listadas);
    EXPECT_TRUE(h.messages.empty());
    f->close();
  }
}

TEST_F(ConsultaTallerTest, AnOrderShowsItsHistoryRemarksAndInvoicesOneRowPerReceivableLine) {
  // A line feed alone is no line break of the history.
  root().execute(
      "INSERT INTO taller_lmovimiento (empresa, lmov_id, lmov_fecha, lmov_hora, lmov_comenta, "
      "lmov_ing, lmov_tipomov) VALUES (1, 1, '2024-03-07', '10:00:00', CONCAT('Solo', "
      "CHAR(10), 'salto', CHAR(13)), 0, 'C')");
  auto f = consulta();
  EXPECT_EQ(f->grid("TABEPAR").rows(), 5);  // the title and the company's four parts
  mostrar(*f, "1");
  EXPECT_EQ(f->text("TXT-NUMOT").text(), "1");
  EXPECT_EQ(f->text("TXT-NUMOT").displayText(), "        1");
  EXPECT_EQ(f->text("TXT-ANOM").picture(), "9999");
  // Both dates are date boxes: the start date takes a date typed year first
  // and refuses other characters.
  EXPECT_TRUE(f->text("TXT-FECG").dateMode());
  EXPECT_TRUE(f->text("TXT-FECINI").dateMode());
  EXPECT_THROW(hl::type(*f, "TXT-FECINI", "01-ene-2024"), std::logic_error);
  EXPECT_EQ(f->text("TXT-FECINI").text(), "2024/01/01");
  // The two picture buttons carry no caption; the invoices' values "#,###.##".
  EXPECT_EQ(f->control("CMD-IMPRIME").caption(), "");
  EXPECT_EQ(f->control("CMD-ANULA").caption(), "");
  // Their pictures are files the program ships.
  for (const auto& [b, archivo] : {std::pair{"CMD-IMPRIME", "taller_imprimir.png"},
                                   std::pair{"CMD-ANULA", "taller_anular.png"}})
    EXPECT_EQ(std::filesystem::path(f->button(b).picture()).filename(), archivo) << b;
  EXPECT_EQ(f->grid("TABFAC").colFormat(3), "#,###.##");
  EXPECT_EQ(f->label("TXT-PLACA").caption(), "XYZ12F");
  EXPECT_EQ(f->label("TXT-DESTINO").caption(), "0000000022");  // the reason's id as 10 digits
  EXPECT_EQ(f->label("LBL-NOM-CLI").caption(), "GÓMEZ RESTREPO MARÍA FERNANDA");
  EXPECT_EQ(f->label("TXT-GRUPO").caption(), "PARTICULARES");
  // The hour's characters 21 to 24 follow its hours and minutes: blank here.
  EXPECT_EQ(f->label("TXT-ENTREGA").caption(), "2024/03/08 - 17:30    ");
  EXPECT_EQ(f->text("TXT-FECG").text(), "");
  EXPECT_EQ(f->image("img2").picture(), "/fotos/frente.jpg");
  EXPECT_EQ(f->label("LBL-ESTADO").caption(), "");
  const std::vector<std::string> historia = {
      "2024/03/05 08:10 Ingreso  Ruido en la caja",
      std::string(26, ' ') + "GÓMEZ RESTREPO MARÍA FERNANDA",
      "2024/03/05 15:45 Comenta  Piñón/ cambiado",
      std::string(26, ' ') + "GÓMEZ RESTREPO MARÍA FERNANDA",
      "2024/03/06 09:00 Comenta  Prueba de ruta",
      "",
      "2024/03/07 10:00 Comenta  Solo\nsalto\r",
      "",
  };
  EXPECT_EQ(f->list("LST-DETALLE").items(), historia);
  const forms::Grid& partes = f->grid("TABEPAR");
  EXPECT_EQ(partes.textMatrix(1, 3), "Sin espejo izquierdo");
  EXPECT_EQ(partes.textMatrix(2, 3), "Gastadas");
  // The invoice whose order reads as the list line writes it, one row per
  // receivable line, in the server's order; FVT 1004's unpadded "1" is not it.
  const forms::Grid& facturas = f->grid("TABFAC");
  ASSERT_EQ(facturas.rows(), 3);
  std::multiset<std::string> valores;
  for (int r : {1, 2}) {
    EXPECT_EQ(facturas.textMatrix(r, 0), "FVT");
    EXPECT_EQ(facturas.textMatrix(r, 1), "1001");
    EXPECT_EQ(facturas.textMatrix(r, 2), "2024/03/08");
    valores.insert(facturas.value(r, 3).toString(0));
  }
  EXPECT_EQ(valores, (std::multiset<std::string>{"250000", "500000"}));
  // Order 7 next: its own remark, no invoice; the groups are still there.
  mostrar(*f, "7");
  EXPECT_EQ(f->text("TXT-FECG").text(), "2025-03-03");  // as the data layer gives it
  EXPECT_EQ(partes.textMatrix(1, 3), "Rayado");
  EXPECT_EQ(partes.textMatrix(2, 3), "");
  EXPECT_EQ(facturas.rows(), 1);
  EXPECT_EQ(f->combo("CBO-GRUPO").listCount(), 2);
  EXPECT_TRUE(h.messages.empty());
}

// The start date is what the box holds: empty at the opening, so every
// order is listed and an order shows no invoice year.
TEST_F(ConsultaTallerTest, TheOpeningListsFromAnEmptyStartDate) {
  auto f = abrirForma("FRMCONSMOV");
  EXPECT_EQ(f->text("TXT-FECINI").text(), "");
  EXPECT_EQ(ordenes(*f), "1,2,7,8");
  mostrar(*f, "1");
  EXPECT_EQ(f->text("TXT-NUMOT").text(), "1");
  EXPECT_EQ(f->grid("TABFAC").rows(), 1);
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(ConsultaTallerTest, APhotoOpensLargeAndTheGridsTakeNoTyping) {
  auto f = consulta();
  mostrar(*f, "1");
  hl::dblClick(*f, "img2");
  EXPECT_EQ(h.count("FRMFOTO"), 1);
  EXPECT_EQ(linkageFoto().ruta.trimmed(), "/fotos/frente.jpg");
  ASSERT_EQ(h.messages.size(), 1u);  // the fixture's photo is not on disk
  EXPECT_EQ(h.messages[0].text, "No se puede mostrar la imagen");
  EXPECT_THROW(hl::editCell(*f, "TABEPAR", 1, 3, "Otra"), std::logic_error);
  EXPECT_THROW(hl::editCell(*f, "TABFAC", 1, 3, "1"), std::logic_error);
  EXPECT_EQ(f->grid("TABEPAR").textMatrix(1, 3), "Sin espejo izquierdo");
}

TEST_F(ConsultaTallerTest, AYearWithoutTablesIsToldAndListsNoInvoice) {
  auto f = consulta("1990/01/01");
  mostrar(*f, "1");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Año Sin Tablas de Movimiento");
  EXPECT_EQ(f->grid("TABFAC").rows(), 1);
  EXPECT_EQ(f->text("TXT-NUMOT").text(), "1");
}

TEST_F(ConsultaTallerTest, TheShownOrderIsVoidedWhateverItsStateAndTheListStays) {
  {
    auto f = consulta();
    // The menu stands on the form's menu bar, where a person finds it.
    for (const char* m : {"MNU-IMPRIMIR", "MNU-ANULAR", "MNU-SALIR"})
      EXPECT_EQ(teskal::testing::barraDelMenu(f->menu(m)), "CfMenu1") << m;
    hl::menu(*f, "MNU-ANULAR");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, "Debe seleccionar un registro de la lista para Anular");
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Impresión");
    hl::press(*f, forms::vk::kF4);  // its key, the same
    ASSERT_EQ(h.messages.size(), 2u);
    EXPECT_EQ(h.messages[1].text, h.messages[0].text);
    h.messages.clear();
    mostrar(*f, "1");
    h.answers.push_back(forms::mb::kNo);
    hl::click(*f, "CMD-ANULA");
    EXPECT_EQ(valor("SELECT mov_estado FROM taller_movimiento WHERE empresa = 1 AND mov_id = 1"),
              "Activo");
    h.messages.clear();
  }
  // The order's state when it is voided.
  for (const char* estado : {"Activo", "Entregado", "Anulado"}) {
    SCOPED_TRACE(estado);
    root().execute(
        "UPDATE taller_movimiento SET mov_estado = 'Activo', mod_usuario = '' "
        "WHERE empresa = 1 AND mov_id = 1");
    auto f = consulta();
    mostrar(*f, "1");
    root().execute("UPDATE taller_movimiento SET mov_estado = ? WHERE empresa = 1 AND mov_id = 1",
                   {std::string(estado)});
    h.answers.push_back(forms::mb::kYes);
    hl::menu(*f, "MNU-ANULAR");
    EXPECT_EQ(h.messages[0].text, "Está seguro de anular este comprobante ?");
    EXPECT_EQ(h.messages[0].title, "Teskal - Confirma Anulación");
    EXPECT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(valor("SELECT CONCAT(mov_estado, '|', mod_usuario) FROM taller_movimiento "
                    "WHERE empresa = 1 AND mov_id = 1"),
              "Anulado|" + usuario_);
    // Nothing is read again until the next refresh.
    EXPECT_EQ(ordenes(*f), "1,2,7,8");
    EXPECT_EQ(f->text("TXT-NUMOT").text(), "1");
    // Company 2's order stays as it was.
    EXPECT_EQ(valor("SELECT mov_estado FROM taller_movimiento WHERE empresa = 2 AND mov_id = 2"),
              "Entregado");
    h.messages.clear();
    f->close();
  }
}

// Two companies' orders may carry one number: the voiding takes the order
// shown, of its company, and no other company's order of that number.
TEST_F(ConsultaTallerTest, TheVoidingTakesOnlyTheShownOrderOfItsCompany) {
  root().execute(
      "INSERT INTO taller_movimiento (empresa, mov_id, mov_fecha, mov_motivo, mov_ter, "
      "mov_placa, mov_ing, mov_estado) VALUES (2, 1, '2024-03-05', 0, 901245873, 33, 0, "
      "'Activo')");
  root().execute(
      "INSERT INTO taller_lmovimiento (empresa, lmov_id, lmov_fecha, lmov_hora, lmov_comenta, "
      "lmov_ing, lmov_tipomov) VALUES (2, 1, '2024-03-05', '12:00:00', 'Misma orden', 0, 'E')");
  const struct {
    const char* orden;
    bool accesoEmpresa2;   // the user's access to company 2
    const char* placa;     // of the order shown
    const char* anuladas;  // company-order voided by this user
  } casos[] = {
      {"1", false, "XYZ12F", "1-1"},
      {"1", true, "XYZ12F", "1-1"},
      // Another company's order shown is voided under its own company.
      {"2", true, "KLM45E", "2-2"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.orden) + (c.accesoEmpresa2 ? " con acceso" : " sin acceso"));
    root().execute(
        "UPDATE taller_movimiento SET mov_estado = IF(empresa = 2 AND mov_id = 2, 'Entregado', "
        "'Activo'), mod_usuario = '' WHERE mov_id IN (1, 2)");
    if (c.accesoEmpresa2) enterCompany(usuario_, 2);
    auto f = consulta();
    mostrar(*f, c.orden);
    EXPECT_EQ(f->label("TXT-PLACA").caption(), c.placa);
    h.answers.push_back(forms::mb::kYes);
    hl::click(*f, "CMD-ANULA");
    ASSERT_EQ(h.messages.size(), 1u) << h.messages.back().text;  // the question alone
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(empresa, '-', mov_id) ORDER BY empresa, mov_id) "
                    "FROM taller_movimiento WHERE mov_estado = 'Anulado' AND mod_usuario = ?",
                    {usuario_}),
              c.anuladas);
    h.messages.clear();
    f->close();
  }
}

// The list line's order is edited Z(8)9: order 0 shows its zero. The lines
// come in the table's key order, and an order of equipment of another company
// (the reception finds any company's) shows that equipment's plate.
TEST_F(ConsultaTallerTest, TheListLinesInKeyOrderWithTheirPlateAndOrderZeroAsItsDigit) {
  root().execute(
      "INSERT INTO taller_movimiento (empresa, mov_id, mov_fecha, mov_motivo, mov_ter, "
      "mov_placa, mov_ing, mov_estado) VALUES (1, 9, '2024-03-05', 0, 901245873, 33, 0, "
      "'Activo'), (1, 0, '2024-03-05', 0, 901245873, 31, 0, 'Activo')");
  auto f = consulta();
  std::vector<std::string> finales;
  for (const std::string& l : f->list("LST-PLACAS").items()) finales.push_back(l.substr(26));
  EXPECT_EQ(finales, (std::vector<std::string>{
                         "KLM45E                       0", "XYZ12F                       1",
                         "KLM45E                       7", "KLM45E                       9",
                         "KLM45E                       2", "KLM45E                       8"}));
}

// The query's prints do not use the start's result: a report program that
// does not start is not told.
TEST_F(ConsultaTallerTest, APrintWhoseReportProgramDoesNotStartTellsNothing) {
  teskal::testing::EntornoTemporal entorno;
  entorno.poner(
      "TESKAL_PROGRAM_FILES",
      ::teskal::testing::carpetaDeProgramas(impresiones_.carpeta() / "no-existe" / "kwx").string());
  const struct {
    const char* nombre;
    int linea;  // of the history chosen
  } casos[] = {{"comprobante de entrada", 0}, {"comprobante de salida", 2}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto f = consulta();
    mostrar(*f, "1");
    hl::chooseIndex(*f, "LST-DETALLE", c.linea);
    hl::click(*f, "CMD-IMPRIME");
    EXPECT_TRUE(h.messages.empty());
    h.messages.clear();
    f->close();
  }
}

TEST_F(ConsultaTallerTest, TheEntryLineReprintsTheEntryVoucherAnyOtherPrintsTheExit) {
  auto f = consulta();
  // The report program is started through the form's hidden data-exchange control.
  EXPECT_EQ(f->control("CmDDE1").kind(), forms::Kind::DataExchange);
  EXPECT_FALSE(f->control("CmDDE1").visible());
  hl::click(*f, "CMD-IMPRIME");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Debe seleccionar un registro de la lista para imprimir");
  h.messages.clear();
  mostrar(*f, "1");
  hl::chooseIndex(*f, "LST-DETALLE", 0);  // the "Ingreso" line
  hl::menu(*f, "MNU-IMPRIMIR");
  std::vector<std::size_t> largos;
  const auto entrada = lineasImpresas(&largos);
  ASSERT_GE(entrada.size(), 4u);
  EXPECT_EQ(entrada[0], "TEMPLATE=REPORTES\\ENTRADATALLER.KWX");
  // The delivery hour in 20: hh:mm and 15 blanks, so the record ends at 887.
  const std::u32string orden = records::decodeUtf8(entrada[2]);
  EXPECT_EQ(records::encodeUtf8(orden.substr(390, 32)),
            "2024/03/08|17:30" + std::string(15, ' ') + "|");
  EXPECT_EQ(orden.size(), 807u);
  // The customer's id and the kilometres in 12 with leading zeros.
  EXPECT_EQ(records::encodeUtf8(orden.substr(37, 13)), "000052413987|");
  EXPECT_EQ(records::encodeUtf8(orden.substr(284, 13)), "000000003120|");
  EXPECT_EQ(entrada[3], "|lineacom|" + t("Ruido en la caja", 100) + "|");
  for (std::size_t l : largos) EXPECT_EQ(l, 900u);
  std::filesystem::remove(impresiones_.carpeta() / "llamada");
  hl::chooseIndex(*f, "LST-DETALLE", 2);  // a comment: the exit voucher
  hl::click(*f, "CMD-IMPRIME");
  const auto salida = lineasImpresas();
  ASSERT_FALSE(salida.empty());
  EXPECT_EQ(salida[0], "TEMPLATE=REPORTES\\SALIDATALLER.KWX");
  ASSERT_GE(salida.size(), 3u);
  const std::u32string ordenSalida = records::decodeUtf8(salida[2]);
  EXPECT_EQ(records::encodeUtf8(ordenSalida.substr(37, 12)), "000052413987");
  EXPECT_EQ(records::encodeUtf8(ordenSalida.substr(284, 12)), "000000003120");
  EXPECT_TRUE(h.messages.empty());
}

}  // namespace
}  // namespace teskal::workshop::testing
