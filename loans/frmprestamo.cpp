/*
 * Builds the loan form in its constructor and runs its opening, its disbursement total and some
 * smaller handlers. The controls are created under string names, and the handlers look them up by
 * those names, so a renamed control must be renamed in each place that uses it. When the form
 * opens, abrir connects, sets the disbursement date, fills the lists and, for an edit request,
 * passes the credit number on to be shown. The methods share the connection, the company code and
 * the request held in the form, and the state returned by programa(). Database failures caught
 * here go through reportar, which shapes the message and resets the mouse pointer unless the
 * procedure goes on.
 */
#include "loans/frmprestamo.h"

#include <string>

#include "common/documento/cabecera_captura.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/forms/pictures.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "loans/credit_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"

namespace teskal::loans {

using namespace forms;

namespace {

// Both masks group digits by thousands and end in a 9, which forces a last digit, so a zero amount
// still shows as 0 and not as a blank box. This one floats a peso sign in front of the first
// digit.
constexpr const char* kPesos = "$$$,$$$,$$$,$$9";
constexpr const char* kEntero = "ZZZ,ZZZ,ZZZ,ZZ9";

// Each entry gives heading, width and, where there is one, a number format. The order fixes the
// column numbers: Num ID is column 2, and the constructor writes the empty rows' zero there by
// that number.
constexpr forms::GridColumn kColumnasCodeudores[] = {
    {"#", 495},
    {"TID", 435},
    {"Num ID", 1275, "#,###"},
    {"Primer Apellido", 2505},
    {"Segundo Apellido", 2505},
    {"Primer Nombre", 2505},
    {"Otros Nombres", 2505},
    {"Pais", 495},
    {"Depto", 495},
    {"Muni", 495},
    {"Dirección", 2505},
    {"Teléfono 1", 1200},
    {"Teléfono 2", 1200},
    {"Correo Electrónico", 2505},
    {"Fec Nac", 960},
};
constexpr forms::GridColumn kColumnasCuotas[] = {
    {"Cuota", 700, "#"},
    {"Valor Cuota", 1300, "#,###"},
    {"Fecha Recaudo", 1200, "#,###"},
    {"Saldo Anterior", 1400, "#,###"},
    {"Abono a Capital", 1400, "#,###"},
    {"Intereses", 1200, "#,###"},
    {"Saldo PostCuota", 1400, "#,###"},
    {"Capital Acumulado", 1400, "#,###"},
    {"Intereses Acum", 1300, "#,###"},
    {"Acumulado Pagos", 1400, "#,###"},
};

// The amounts of the disbursement, each with its "Sumar" box.
struct ValorPrestamo {
  // Must begin with a four-character prefix such as "TXT-": the constructor skips four characters
  // to form the label's name, so "TXT-GASMAT" gives "LBL-GASMAT".
  const char* caja;
  // Also the key by which two rows are treated apart: "chkotros" is not ticked automatically and
  // "chkctaini" is subtracted. Changing either string here alone would silently lose that special
  // case.
  const char* check;
  const char* etiqueta;
  const char* tip;
};
// The order here is the order of the rows on the screen. The same table drives the layout, the
// event bindings and the sum, so an amount added here gets its box, its handlers and its place in
// the total together.
constexpr ValorPrestamo kValores[] = {
    {"TXT-VALOR1", "chkvalor1", "Valor del Vehículo",
     "Valor de compra del vehículo incluídos impuestos"},
    {"TXT-GASMAT", "chkgasmat", "Gastos de Matrícula", "Gastos de matrícula"},
    {"TXT-CTAINI", "chkctaini", "Cuota Inicial", "Valor cuota inicial"},
    {"TXT-OTROS", "chkotros", "Otros pagos", "Otros valores"},
};

}  // namespace

// The two personal panels hold the same controls, told apart by a suffix: "TXT-NIT" stays as it is
// for the debtor and becomes "TXT-NIT-COD" for the co-debtor. Handlers that serve both pages must
// build their control names through this method.
std::string FRMPRESTAMO::nombre(Pagina p, const char* control) {
  return p == Pagina::Deudor ? std::string(control) : std::string(control) + "-COD";
}

// Creates the tabs and their frames first, then the controls that name those frames as parent, and
// binds the events last. Nothing here touches the database; that waits for the Opened event.
FRMPRESTAMO::FRMPRESTAMO() : Form("FRMPRESTAMO") {
  setCaption("Administrar Préstamos");
  setSize(1010, 660);
  setResizable(false);

  add<Label>("LBL-NUMID", {12, 14, 90, 18}).setCaption("CRÉDITO No.");
  auto& numid = add<TextBox>("TXT-NUMID", {105, 11, 120, 21});
  numid.setMaxLength(60);
  numid.setToolTip("Número del prestamo");
  numid.setText("0");
  auto& salvar = add<PictureButton>("CMD-SALVAR1", {950, 4, 48, 36});
  salvar.setPictures(common::picture("guardar.png"));
  salvar.setToolTip("Actualizar Tablas");

  auto& tabs = add<TabControl>("FrmTab", {5, 44, 1000, 610});
  const char* captions[] = {"Deudor", "Codeudores", "Préstamo"};
  const char* tips[] = {"Información del Deudor", "Información de los Codeudores",
                        "Información y condiciones del Préstamo"};
  const char* titulos[] = {"INFORMACION DEL DEUDOR", "INFORMACION DE CODEUDORES",
                           "CONDICIONES DEL PRÉSTAMO"};
  // Tab positions count from 0 but control names from 1: tab 0 holds "GrpTab1" and "LBL-TITULO1".
  // The three arrays above are read by the same index and must keep the same length.
  for (int i = 0; i < 3; ++i) {
    tabs.addTab(captions[i]);
    tabs.setTabToolTip(i, tips[i]);
    const std::string grupo = "GrpTab" + std::to_string(i + 1);
    auto& g = add<Frame>(grupo, {5, 28, 988, 575}, Place("FrmTab", i));
    g.setBorderless(true);
    auto& t = add<Label>("LBL-TITULO" + std::to_string(i + 1), {10, 6, 400, 20}, grupo);
    t.setCaption(titulos[i]);
    t.setFontBold(true);
  }

  // These three helpers return a reference to the new control, so a caller can go on to set a
  // mask, a starting text or a bold font.
  auto etiqueta = [&](const std::string& name, Rect r, const char* caption,
                      const std::string& grupo) -> Label& {
    auto& l = add<Label>(name, r, grupo);
    l.setCaption(caption);
    return l;
  };
  auto caja = [&](const std::string& name, Rect r, int largo, const std::string& grupo,
                  const char* tip = "") -> TextBox& {
    auto& t = add<TextBox>(name, r, grupo);
    t.setMaxLength(largo);
    // An empty tip means no tool tip is set at all.
    if (*tip) t.setToolTip(tip);
    return t;
  };
  auto lista = [&](const std::string& name, Rect r, const std::string& grupo,
                   const char* tip = "") -> ComboBox& {
    auto& c = add<ComboBox>(name, r, grupo);
    if (*tip) c.setToolTip(tip);
    return c;
  };

  // The personal panel of a page, from its first row down.
  auto panel = [&](Pagina p, const std::string& g, int primera) {
    auto n = [p](const char* c) { return nombre(p, c); };
    // Rows are 30 apart from 36 down, shifted by the panel's first row. With primera 1 the
    // debtor's row 0 falls at 66, leaving 36 free for the state list; with primera 0 the
    // co-debtor's row 0 is at 36.
    auto fila = [primera](int k) { return 36 + (primera + k) * 30; };
    const int xa = 10, ca = 160, xb = 480, cb = 620;
    etiqueta(n("LBL-TIPO"), {xa, fila(0) + 3, 145, 18}, "Tipo de Identificación", g);
    lista(n("CBO-TIPO"), {ca, fila(0), 300, 22}, g);
    etiqueta(n("LBL-NIT"), {xb, fila(0) + 3, 135, 18}, "No. Identificación / DV", g);
    auto& nit = caja(n("TXT-NIT"), {cb, fila(0), 130, 21}, 18, g);
    nit.setNumeric(kEntero);
    nit.setText("0");
    etiqueta(n("LBL-1AP"), {xa, fila(1) + 3, 145, 18}, "Primer Apellido", g);
    caja(n("TXT-1AP"), {ca, fila(1), 300, 21}, 60, g);
    etiqueta(n("LBL-2AP"), {xb, fila(1) + 3, 135, 18}, "Segundo Apellido", g);
    caja(n("TXT-2AP"), {cb, fila(1), 300, 21}, 60, g);
    etiqueta(n("LBL-1N"), {xa, fila(2) + 3, 145, 18}, "Primer Nombre", g);
    caja(n("TXT-1N"), {ca, fila(2), 300, 21}, 60, g);
    etiqueta(n("LBL-2N"), {xb, fila(2) + 3, 135, 18}, "Otros Nombres", g);
    caja(n("TXT-2N"), {cb, fila(2), 300, 21}, 60, g);
    etiqueta(n("LBL-RESIDENCIA"), {xa, fila(3) + 3, 145, 18}, "Lugar de Residencia", g)
        .setFontBold(true);
    etiqueta(n("LBL-PAISR"), {ca, fila(3) + 3, 40, 18}, "Pais", g);
    lista(n("CBO-PAISR"), {ca + 40, fila(3), 220, 22}, g, "Seleccione el pais");
    etiqueta(n("LBL-DEPR"), {xb, fila(3) + 3, 135, 18}, "Departamento", g);
    lista(n("CBO-DEPR"), {cb, fila(3), 300, 22}, g, "Seleccione el departamento");
    etiqueta(n("LBL-MUNR"), {xa, fila(4) + 3, 145, 18}, "Municipio", g);
    lista(n("CBO-MUNR"), {ca, fila(4), 300, 22}, g, "Seleccione el municipio");
    etiqueta(n("LBL-DIR"), {xb, fila(4) + 3, 135, 18}, "Dirección", g);
    caja(n("TXT-DIR"), {cb, fila(4), 300, 21}, 100, g);
    etiqueta(n("LBL-TEL"), {xa, fila(5) + 3, 145, 18}, "Teléfono 1", g);
    caja(n("TXT-TEL"), {ca, fila(5), 160, 21}, 20, g);
    etiqueta(n("LBL-TEL2"), {xb, fila(5) + 3, 135, 18}, "Teléfono 2", g);
    caja(n("TXT-TEL2"), {cb, fila(5), 160, 21}, 20, g);
    etiqueta(n("LBL-EMAIL"), {xa, fila(6) + 3, 145, 18}, "e-Mail", g);
    caja(n("TXT-EMAIL"), {ca, fila(6), 300, 21}, 50, g);
    etiqueta(n("LBL-FECNAC"), {xb, fila(6) + 3, 135, 18}, "Fecha de Nacimiento", g);
    auto& fec =
        caja(n("TXT-FECNAC"), {cb, fila(6), 100, 21}, 20, g, "Digite la fecha de Nacimiento");
    fec.setNumeric("ZZZZ/ZZ/ZZ");
    // The starting value is eight digits in year, month, day order, matching the mask's places of
    // four, two and two.
    fec.setText("20211022");
  };

  // Page "Deudor": the state first, then the panel.
  etiqueta("LBL-ESTADO", {10, 39, 145, 18}, "Estado", "GrpTab1");
  lista("CBO-ESTADO", {160, 36, 200, 22}, "GrpTab1", "Seleccione el estado laboral del empleado");
  panel(Pagina::Deudor, "GrpTab1", 1);

  // Page "Codeudores": the panel, the button and the grid of the three rows.
  panel(Pagina::Codeudor, "GrpTab2", 0);
  auto& row = add<TextBox>("TXT-ROW", {940, 250, 30, 21}, "GrpTab2");
  row.setNumeric(kEntero);
  row.setText("0");
  row.setVisible(false);  // the row chosen in the grid: only the program writes it
  auto& agregar = add<PictureButton>("CMD-add", {930, 36, 48, 36}, "GrpTab2");
  agregar.setPictures(common::picture("linea_adicionar.png"));
  agregar.setToolTip("Adicionar Codeudor");
  auto& codeudores = add<Grid>("TABCODEUDORES", {10, 290, 968, 120}, "GrpTab2");
  common::cabecera::columnas(codeudores, kColumnasCodeudores);
  // Row 0 is the heading, so four rows leave rows 1 to 3 for co-debtors. The loop below must
  // change together with this number.
  codeudores.setRows(4);
  codeudores.setFixedCols(1);
  // An empty row holds the id 0, which "#,###" shows blank.
  for (int r = 1; r <= 3; ++r) codeudores.setValue(r, 2, Decimal(0));

  // Page "Préstamo": the vehicle, the investor, the amounts and the schedule.
  const char* g3 = "GrpTab3";
  etiqueta("LBL-GARID", {700, 9, 90, 18}, "Garantía No.", g3);
  auto& garid = caja("TXT-GARID", {790, 6, 100, 21}, 11, g3, "Número de Garantía");
  garid.setNumeric("ZZZZZZZZZZ9");
  garid.setText("0");
  etiqueta("LBL-VEHICULO", {10, 32, 300, 18}, "INFORMACION DEL VEHICULO", g3).setFontBold(true);
  // Vehicle rows are 28 apart: row 0 is at 56 and row 4 at 168, which ends just above the amounts
  // heading at 200.
  auto fila3 = [](int k) { return 56 + k * 28; };
  etiqueta("LBL-TIPOGAR", {10, fila3(0) + 3, 120, 18}, "Clase de Vehículo", g3);
  lista("CBO-TIPOGAR", {135, fila3(0), 200, 22}, g3, "Seleccione el tipo de garantía");
  etiqueta("LBL-MARCA", {345, fila3(0) + 3, 105, 18}, "Marca", g3);
  lista("CBO-MARCA", {455, fila3(0), 170, 22}, g3, "Seleccione la marca de la garantía");
  etiqueta("LBL-LINEA", {10, fila3(1) + 3, 120, 18}, "Línea", g3);
  caja("TXT-LINEA", {135, fila3(1), 200, 21}, 60, g3, "Línea o nombre del modelo");
  etiqueta("LBL-SERIE", {345, fila3(1) + 3, 105, 18}, "Serie", g3);
  caja("TXT-SERIE", {455, fila3(1), 170, 21}, 60, g3, "Número de serie del equipo o vehículo");
  etiqueta("LBL-MOTOR", {10, fila3(2) + 3, 120, 18}, "Número de Motor", g3);
  caja("TXT-MOTOR", {135, fila3(2), 200, 21}, 60, g3, "Número de motor del vehículo");
  etiqueta("LBL-CHASIS", {345, fila3(2) + 3, 105, 18}, "Número de Chasis", g3);
  caja("TXT-CHASIS", {455, fila3(2), 170, 21}, 60, g3, "Número de chasis del vehículo");
  etiqueta("LBL-COLOR", {10, fila3(3) + 3, 120, 18}, "Color", g3);
  caja("TXT-COLOR", {135, fila3(3), 200, 21}, 60, g3, "Color del vehículo");
  etiqueta("LBL-ANO", {345, fila3(3) + 3, 75, 18}, "Año Modelo", g3);
  caja("TXT-ANO", {420, fila3(3), 50, 21}, 60, g3, "Año del modelo del vehículo");
  etiqueta("LBL-PLACA", {478, fila3(3) + 3, 105, 18}, "Número de Placa", g3);
  caja("TXT-PLACA", {585, fila3(3), 80, 21}, 60, g3, "Número de placa del vehículo");
  etiqueta("LBL-PROV", {10, fila3(4) + 3, 120, 18}, "Concesionario", g3);
  caja("TXT-PROV", {135, fila3(4), 480, 21}, 60, g3, "Concesionario proveedor del vehículo");
  etiqueta("LBL-INVER", {640, fila3(0) + 3, 90, 18}, "Inversionista", g3);
  lista("CBO-INVER", {735, fila3(0), 240, 22}, g3,
        "Seleccione el Inversionista que aporta el capital");
  auto& ctbid = caja("TXT-CTBID", {735, fila3(1), 100, 21}, 11, g3, "ID Contabilización");
  ctbid.setNumeric("ZZZZZZZZZZ9");
  ctbid.setText("0");
  ctbid.setVisible(false);

  etiqueta("LBL-VALORES", {10, 200, 300, 18}, "VALORES DEL PRESTAMO", g3).setFontBold(true);
  etiqueta("LBL-SUMAR", {290, 200, 50, 18}, "Sumar", g3);
  // From here y runs down the left column, and each block is placed from where the last one ended.
  // Four amounts take it from 224 to 336, which puts the total box at 344, the instalments at 380,
  // the date at 408 and the two rates at 436 and 464. A further amount would push all of these
  // down by 28.
  int y = 224;
  for (const auto& v : kValores) {
    etiqueta(std::string("LBL-") + (v.caja + 4), {10, y + 3, 140, 18}, v.etiqueta, g3);
    auto& t = caja(v.caja, {150, y, 130, 21}, 20, g3, v.tip);
    t.setNumeric(kPesos);
    t.setText("0");
    add<CheckBox>(v.check, {298, y + 1, 20, 20}, g3);
    y += 28;
  }
  add<Line>("LIN-TOTAL", {}, g3).setPoints(10, y + 2, 320, y + 2);
  etiqueta("LBL-TOTAL", {10, y + 11, 140, 18}, "VALOR DESEMBOLSO", g3).setFontBold(true);
  auto& total =
      caja("TXT-TOTAL", {150, y + 8, 130, 21}, 20, g3, "Valor del desembolso a financiar");
  total.setNumeric(kPesos);
  total.setText("0");
  auto& calc = add<PictureButton>("CMD-CALC", {290, y + 2, 36, 32}, g3);
  calc.setPictures(common::picture("contador.png"));
  calc.setToolTip("Calcular cuotas");
  y += 44;
  etiqueta("LBL-CUOTAS", {10, y + 3, 140, 18}, "Cuotas", g3);
  auto& cuotas = caja("TXT-CUOTAS", {150, y, 50, 21}, 3, g3, "Número de cuotas a financiar");
  cuotas.setNumeric("ZZ9");
  cuotas.setText("0");
  y += 28;
  etiqueta("LBL-FECDES", {10, y + 3, 140, 18}, "Fecha Desembolso", g3);
  add<DatePicker>("TXT-FECDES", {150, y, 110, 22}, g3)
      .setToolTip("Seleccione fecha del desembolso. Base para fechas de cuotas.");
  auto& refin = add<PictureButton>("CMD-REFIN", {290, y - 4, 36, 32}, g3);
  refin.setPictures(common::picture("informe_buscar.png"));
  refin.setToolTip("Ver cuotas refinanciados");
  // Created hidden, so its click handler cannot be reached with the mouse until the button is made
  // visible.
  refin.setVisible(false);
  y += 28;
  // Each row holds label name, caption, box name and tip. The label name is used a second time,
  // with "-PCT" added, for the percent sign beside the box.
  const char* tasas[][4] = {
      {"LBL-TASA", "Tasa de interés Cte", "TXT-TASA", "Tasa de interés efectivo anual"},
      {"LBL-MORA", "Tasa de interés mora", "TXT-MORA", "Tasa de interés por mora"}};
  for (const auto& t : tasas) {
    etiqueta(t[0], {10, y + 3, 140, 18}, t[1], g3);
    // Six characters are just what the mask "ZZ9.99" needs, so the largest rate is 999.99.
    auto& c = caja(t[2], {150, y, 60, 21}, 6, g3, t[3]);
    c.setNumeric("ZZ9.99");
    c.setText("0.00");
    etiqueta(std::string(t[0]) + "-PCT", {214, y + 3, 15, 18}, "%", g3);
    y += 28;
  }
  etiqueta("LBL-CUOTAS-DET", {345, 200, 200, 18}, "Detalle de Cuotas", g3);
  auto& tabcuotas = add<Grid>("TABCUOTAS", {345, 224, 632, 340}, g3);
  common::cabecera::columnas(tabcuotas, kColumnasCuotas);

  on(Event::Opened, &FRMPRESTAMO::abrir);
  // Each panel gets its own handlers, and p is captured by value because the loop variable is gone
  // by the time an event fires. A change of country calls COMBODEPTO and a change of department
  // calls LISTA_MUNICIPIOS, each for the page where it happened.
  for (Pagina p : {Pagina::Deudor, Pagina::Codeudor}) {
    on(nombre(p, "TXT-NIT"), Event::Return, [this, p] { buscarTercero(p); });
    on(nombre(p, "CBO-PAISR"), Event::SelChange, [this, p] { COMBODEPTO(p); });
    on(nombre(p, "CBO-DEPR"), Event::SelChange, [this, p] { LISTA_MUNICIPIOS(p); });
  }
  on("TABCODEUDORES", Event::KeyUp, &FRMPRESTAMO::TABCODEUDORES_KeyUp);
  on("TABCODEUDORES", Event::RowColChange, &FRMPRESTAMO::TABCODEUDORES_Sel);
  // A click on the cell that is already current changes neither row nor column, so Click is bound
  // to the same handler to let that row be chosen too.
  on("TABCODEUDORES", Event::Click, &FRMPRESTAMO::TABCODEUDORES_Sel);
  on("CMD-add", Event::Click, &FRMPRESTAMO::CMD_add_Click);
  for (const auto& v : kValores) {
    const char* check = v.check;
    // Other payments enter the total only when their box is ticked by hand.
    const bool marca = std::string(check) != "chkotros";
    // Captures the pointer to the check box's name, not the loop's row. It stays valid because it
    // points to a string literal.
    auto confirmar = [this, check, marca] {
      // The tick is set before the sum is made, since unticked amounts are left out of it. The
      // explicit this-> is needed because the local variable check hides the method of the same
      // name.
      if (marca) this->check(check).setValue(1);
      CALCULAR_DESEMBOLSO();
    };
    on(v.caja, Event::Return, confirmar);
    on(check, Event::Click, &FRMPRESTAMO::CALCULAR_DESEMBOLSO);
  }
  on("TXT-TOTAL", Event::GotFocus, &FRMPRESTAMO::TXT_TOTAL_GotFocus);
  // Only a confirmed serial is copied: leaving the box is no confirmation.
  on("TXT-SERIE", Event::Return, &FRMPRESTAMO::TXT_SERIE_Confirmar);
  on("CMD-REFIN", Event::Click, &FRMPRESTAMO::CMD_REFIN_Click);
  on("CMD-CALC", Event::Click, &FRMPRESTAMO::CMD_CALC_Click);
  on("CMD-SALVAR1", Event::Click, &FRMPRESTAMO::CMD_SALVAR1_Click);
}

// The form's title field holds 25 characters; a server warning (code 1)
// shows nothing.
constexpr common::DbErrorReport kInformePrestamo{.title = common::kTituloBaseDato,
                                                 .passOverCode1 = true};

// One instance is shared by all forms of this class. It is built on the first call and outlives
// the form, so the credit number, the count and the title last set remain there when the form is
// opened again.
FRMPRESTAMO::Programa& FRMPRESTAMO::programa() {
  static Programa p;
  return p;
}

// Records the title before the box is shown, so programa().titulo holds the title of the latest
// message sent through here.
void FRMPRESTAMO::avisar(const std::string& texto, const std::string& titulo, int estilo) {
  programa().titulo = titulo;
  msgBox(texto, titulo, estilo);
}

// A failure passed over keeps the pointer: the procedure goes on.
common::DbErrorCourse FRMPRESTAMO::reportar(const std::string& metodo, const data::DbError& e,
                                            bool tablaAusenteCalla) {
  // Works on a copy of the shared settings, so silence about a missing table applies to this one
  // call and does not carry over to later reports.
  common::DbErrorReport informe = kInformePrestamo;
  informe.silentMissingTable = tablaAusenteCalla;
  const common::DbErrorCourse curso = common::reportDbError(informe, metodo, e);
  if (curso != common::DbErrorCourse::GoOn) setMousePointer(pointer::kDefault);
  // The title is recorded just when a message was really shown; a failure passed over or kept
  // silent leaves the earlier one in place.
  if (curso == common::DbErrorCourse::Shown) programa().titulo = std::string(informe.title);
  return curso;
}

// The connection, the server's date, the lists and the accounts; then, for
// "E", the credit. A failure is told and the form stays open: one the server
// did not answer ends the opening, any other lets it go on with its next step.
void FRMPRESTAMO::abrir() {
  empresa_ = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  solicitud_ = variablesAEnviar().str();
  // Reports the failure and answers whether the opening may go on: false for a client-side error,
  // where the server gave no answer, and true for an error the server itself returned. Each step
  // has its own try block so that a failed one can be passed over without skipping the next.
  const auto sigue = [this](const data::DbError& e) {
    reportar("Conecta al Servidor", e);
    return !e.isClientKind();
  };
  try {
    conexion_.open(conexionAdo().texto.trimmed());
    // Dates are read year first here, whatever the session's order.
    conexion_.setDateOrder(data::DateOrder::AMD);
  } catch (const data::DbError& e) {
    if (!sigue(e)) return;
  }
  try {
    // The day comes from the database server and not from the workstation's clock, so a wrong
    // local date does not become the proposed disbursement date.
    data::Recordset rs(conexion_, "SELECT YEAR(CURDATE()) a, MONTH(CURDATE()) m, DAY(CURDATE()) d");
    datePicker("TXT-FECDES")
        .setDate({static_cast<int>(rs["a"].int64()), static_cast<int>(rs["m"].int64()),
                  static_cast<int>(rs["d"].int64())});
  } catch (const data::DbError& e) {
    if (!sigue(e)) return;
  }
  llenarListas();
  // Blanked before the request type is tested, so it happens both for a new credit and for an
  // existing one.
  variablesExternas().assign(std::string(87, ' '));
  if (solicitud_.sub(1, 1) != "E") return;
  // The credit number is the code's last 11 characters, each counted by its
  // low four bits as the caller's digits are: a blank counts as 0.
  std::uint64_t numero = 0;
  // Takes characters 11 to 21 of the request. The digit '7' is 0x37 and gives 7, while a blank is
  // 0x20 and gives 0, so eight blanks followed by "123" give 123. Eleven such steps cannot
  // overflow 64 bits.
  for (unsigned char c : solicitud_.sub(11, 11)) numero = numero * 10 + (c & 0x0F);
  programa().idCredito = numero;
  text("TXT-NUMID").setText(std::to_string(numero));
  // The loaded number is locked so that typing cannot make it differ from the credit shown on the
  // form.
  text("TXT-NUMID").setReadOnly(true);
  MOSTRAR_PRESTAMO(numero);
}

void FRMPRESTAMO::CMD_REFIN_Click() {
  auto numero = text("TXT-NUMID").value();
  // The number must be in the linkage area before the other form is called. The sign is dropped
  // and just the last eleven digits are kept: 123456789012 would be passed as 23456789012.
  frmverrefinLinkageEntrada().credito =
      static_cast<long long>(numero.abs().toInt64() % 100000000000LL);
  common::callForm(*this, "FRMVERREFIN");
}

// Takes the credit number from the box, stores it in programa() and leaves there the count of
// matching rows for this company and credit. A COUNT without grouping returns one row even when
// nothing matches, so no match gives 0. If the query fails, the error is reported and the count
// keeps its earlier value.
void FRMPRESTAMO::CONTAR_REFINANCIADOS() {
  auto& p = programa();
  p.idCredito = static_cast<std::uint64_t>(text("TXT-NUMID").value().abs().toInt64());
  const char* metodo = "Abre RecordSet refs";
  try {
    data::Recordset rs(conexion_,
                       "SELECT COUNT(id_cred) AS refs FROM cred_creditos_cabr "
                       "WHERE empresa = ? AND id_cred = ?",
                       {empresa_, p.idCredito});
    // Changes the name given in an error report, so a failure while reading the result can be told
    // from one while opening the query.
    metodo = "refs";
    if (!rs.eof()) p.refinanciados = static_cast<int>(rs["refs"].int64());
  } catch (const data::DbError& e) {
    reportar(metodo, e);
  }
}

void FRMPRESTAMO::TXT_SERIE_Confirmar() {
  auto& chasis = text("TXT-CHASIS");
  // An empty box and one holding just blanks both count as unfilled. A chassis number already
  // entered is never overwritten by the serial.
  if (chasis.text().find_first_not_of(' ') == std::string::npos)
    chasis.setText(text("TXT-SERIE").text());
}

void FRMPRESTAMO::TXT_TOTAL_GotFocus() {
  auto& total = text("TXT-TOTAL");
  // Clears a zero when the user enters the box, so that typing starts on an empty field; any other
  // amount is left as it stands.
  if (total.value().isZero()) total.setText("");
}

// The vehicle, its registration and the other payments, as ticked, less the
// initial instalment.
void FRMPRESTAMO::CALCULAR_DESEMBOLSO() {
  // Starts afresh on each call and replaces whatever the total box holds. With 20,000,000 for the
  // vehicle, 800,000 for registration and 5,000,000 as initial instalment, all ticked, the total
  // is 15,800,000; other payments of 100,000 left unticked change nothing.
  Decimal suma;
  for (const auto& v : kValores) {
    if (check(v.check).value() != 1) continue;
    // Passing through a 64-bit integer leaves just whole pesos in the sum.
    const Decimal valor = Decimal(text(v.caja).value().toInt64());
    if (std::string(v.check) == "chkctaini")
      suma -= valor;
    else
      suma += valor;
  }
  text("TXT-TOTAL").setValue(suma);
}

}  // namespace teskal::loans
