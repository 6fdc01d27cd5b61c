/*
 * Shows the company's credits in a grid and starts the work on one of them: changing, refinancing,
 * annulling, deleting or printing its letters. The constructor builds the controls and ties their
 * events to methods; opening the form connects to the database and loads the list, and each later
 * activation loads it again. Selecting a row leaves the credit in the form's own fields and in the
 * refinancing form's shared record. Other forms get their data through such records, so these must
 * be filled before the form is called.
 */
#include "loans/frmcred.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "common/comprobante/tablas_anio.h"
#include "common/documento/cabecera_captura.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/forms/pictures.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "loans/credit_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/records/mask.h"

namespace teskal::loans {

using namespace forms;

namespace {

constexpr const char* kTituloProcesos = "Teskal - Valida Procesos";
// The list passes a server warning (code word 1) over and goes on.
constexpr common::DbErrorReport kInformeLista{.passOverCode1 = true};

// The order fixes the column numbers used elsewhere: the loading fills columns 0 to 8 by position,
// the constructor formats column 3, and the row selection reads 0, 2 and 8. Moving a column means
// changing all three.
constexpr forms::GridColumn kColumnas[] = {
    {"Num.", 1000},       {"Estado", 1500}, {"Deudor", 4000},     {"Valor del Crédito", 1800},
    {"Fecha", 1200},      {"Cuotas", 1200}, {"Accionista", 4000}, {"Ctb Id", 1000},
    {"Nit deudor", 2000},
};

// The company's credits by number; the state letter as its word, empty for
// any other letter; the debtor's and the policy's names empty when unknown.
constexpr const char* kListaCreditos =
    "SELECT id1, CASE cred_estado WHEN 'A' THEN 'Activo' WHEN 'C' THEN 'Castigado' "
    "WHEN 'B' THEN 'Abogado' WHEN 'R' THEN 'Retirado' WHEN 'P' THEN 'Pagado' "
    "WHEN 'N' THEN 'Anulado' END AS estado, v1.TER_NIT AS nit_deudor, "
    "IFNULL(v1.TER_NOMBRE, '') AS deudor, cred_valcred, cred_fecha, cred_cuotas, "
    "IFNULL(v2.pol_nom, '') AS accionista, cred_ctbid "
    "FROM cred_creditos_cab cc LEFT OUTER JOIN vterceros v1 ON cc.cred_deudor = v1.TER_NIT "
    "LEFT OUTER JOIN cred_pol_cab v2 ON cc.cred_accionista = v2.pol_id "
    "WHERE cc.empresa = ? ORDER BY id1";

}  // namespace

// The names given to the controls here are the keys by which the event bindings and the other
// methods find them, so a renamed control must be renamed there too.
FRMCRED::FRMCRED() : Form("FRMCRED") {
  setCaption("Créditos");
  setSize(1027, 600);

  add<MenuBar>("CfMenu1");
  addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  addMenu("MNU-NUEVO", "&Nuevo Crédito", "MNU-ARCHIVO").setShortcut('O', shift::kCtrl);
  addMenu("Separator1", "-", "MNU-ARCHIVO");
  addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO").setShortcut('X', shift::kCtrl);
  addMenu("mnuPol", "&Políticas Accionistas", "MNU-ARCHIVO");
  addMenu("Separator2", "-", "MNU-ARCHIVO");

  // Has no parent in the menu bar: menuCreditos pops it up over the grid.
  addMenu("MenuCreditos", "MenuCreditos");
  addMenu("mnuImprimir", "Imprimir", "MenuCreditos");
  addMenu("mnuCarta1", "Carta de Aprobación Cliente", "mnuImprimir");
  addMenu("mnuCarta3", "Acta de entrega voluntaria", "mnuImprimir");
  addMenu("mnuCarta4", "Contrato de compraventa", "mnuImprimir");
  addMenu("mnuCarta2", "Carta de Aprobación Concesionario", "mnuImprimir");
  addMenu("mnuSuprimir", "Anular/Borrar Crédito", "MenuCreditos");
  addMenu("MnuAnular", "Anular Crédito", "mnuSuprimir");
  addMenu("mnuBorrar", "Borrar Crédito", "mnuSuprimir");
  addMenu("mnuRefin", "Refinanciar Crédito", "MenuCreditos");
  addMenu("Separator3", "-", "MenuCreditos");

  auto& nuevo = add<PictureButton>("CMD-NUEVO", {8, 8, 48, 48});
  nuevo.setPictures(common::picture("nuevo.png"));
  nuevo.setToolTip("Adicionar Nuevo Comprobante");
  // The credit the letters print; the annulment, deletion and change take the
  // row selected instead.
  add<TextBox>("TxtId", {899, 22, 100, 17});

  auto& tabmov = add<Grid>("TABMOV", {6, 67, 1007, 492});
  common::cabecera::columnas(tabmov, kColumnas);
  tabmov.setSelectionMode(Grid::SelectionMode::ByRow);
  for (int c = 0; c < tabmov.cols(); ++c) tabmov.setColAlignment(c, Align::Center);
  tabmov.setColFormat(3, "#,##0");

  add<Label>("txtMensaje", {567, 568, 170, 19});
  add<Label>("LblRegistros", {774, 565, 125, 20}).setCaption("Registros en la Lista");
  add<Label>("TxtRegistros", {903, 565, 102, 20});
  // No visible part: starts the report program for the credit documents.
  add<DataExchange>("CmDDE1").setVisible(false);

  on(Event::Opened, &FRMCRED::abrir);
  on(Event::Activated, &FRMCRED::reactivar);
  on(Event::Closed, &FRMCRED::cerrar);
  on("CMD-NUEVO", Event::Click, &FRMCRED::NUEVO_CREDITO);
  on("MNU-NUEVO", Event::Click, &FRMCRED::NUEVO_CREDITO);
  on("MNU-SALIR", Event::Click, [this] { close(); });
  on("mnuPol", Event::Click, [this] { common::callForm(*this, "FRMPOLITICA"); });
  // Both events are needed: RowColChange follows moves by keyboard, while Click also serves a row
  // that is already the current one, as after a reload has emptied the selection.
  on("TABMOV", Event::Click, &FRMCRED::seleccionarFila);
  on("TABMOV", Event::RowColChange, &FRMCRED::seleccionarFila);
  on("TABMOV", Event::DblClick, &FRMCRED::MODIFICAR_REGISTRO);
  on("TABMOV", Event::MouseUp, &FRMCRED::menuCreditos);
  // 46 is the Delete key; it annuls the credit and does not delete it.
  on("TABMOV", Event::KeyUp, [this](EventArgs& a) {
    if (a.keyCode == 46) ANULAR_CREDITO();
  });
  // Static because the click handlers below hold references to these entries and run long after
  // the constructor has ended. The third and fourth letters share one procedure and differ only in
  // the report.
  static constexpr std::pair<const char*, Carta> kCartas[] = {
      {"mnuCarta1", {"sp_reporte_cred_carta1", "CREDCARTA1"}},
      {"mnuCarta2", {"sp_reporte_cred_carta2", "CREDCARTA2"}},
      {"mnuCarta3", {"sp_reporte_cred_carta3", "CREDCARTA3"}},
      {"mnuCarta4", {"sp_reporte_cred_carta3", "CREDCARTA4"}},
  };
  for (const auto& [item, carta] : kCartas)
    on(item, Event::Click, [this, &carta] { IMPRIMIR_CARTA(carta); });
  on("MnuAnular", Event::Click, &FRMCRED::ANULAR_CREDITO);
  on("mnuBorrar", Event::Click, &FRMCRED::BORRAR_CREDITO);
  on("mnuRefin", Event::Click, [this] { common::callForm(*this, "FRMREFINANCIA"); });
}

// The company is taken once, on opening. Without a connection the error is reported and the form
// closes before any list is read.
void FRMCRED::abrir() {
  empresa_ = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  try {
    conexion_.open(conexionAdo().texto.trimmed());
  } catch (const data::DbError& e) {
    common::reportDbError("Conecta al Servidor", e);
    close();
    return;
  }
  // Set only after the connection is open, because reactivar runs the query whenever it finds this
  // value.
  listaActiva_ = "CRE";
  MOSTRAR_CREDITOS();
}

void FRMCRED::cerrar() { conexion_.close(); }

// Reading again on activation brings in what changed meanwhile, but it also drops the selection,
// which the loading clears.
void FRMCRED::reactivar() {
  if (listaActiva_ == "CRE") MOSTRAR_CREDITOS();
}

// Empties the selection and the list, then adds the credits one by one. The count is updated with
// each row, so after an error partway the rows already read stay and the count agrees with them.
void FRMCRED::MOSTRAR_CREDITOS() {
  auto& tabmov = grid("TABMOV");
  auto& registros = label("TxtRegistros");
  text("TxtId").setText("");
  seleccionado_ = 0;
  // Row 0 holds the headings, so one row means an empty list.
  tabmov.setRows(1);
  // The mask blanks leading zeros, and its final 9 keeps one digit, so an empty list shows 0.
  registros.setCaption(records::formatMask(Decimal(0), "ZZZ,ZZZ,ZZZ,ZZ9"));
  common::DbStep paso(kInformeLista);
  // A QuietEnd stops the reading with no message from this method; a database error goes on to the
  // checks below.
  try {
    data::Recordset rs;
    paso.run("Abre RS", [&] { rs.open(conexion_, kListaCreditos, {empresa_}); });
    while (!rs.eof()) {
      // The row count is the index of the next row: with only the headings it is 1, where the
      // first credit goes. As row 0 is no credit, the same number serves as the count of credits
      // further down.
      const int fila = tabmov.rows();
      paso.run("Lectura Campos", [&] {
        // Each field read before the row is added, as the row is read whole.
        const std::string id = std::to_string(rs["id1"].int64());
        const std::string estado = rs["estado"].str();
        const std::string deudor = rs["deudor"].str();
        // The value as a whole number of its last 14 digits, without sign.
        const Decimal valor(std::llabs(rs["cred_valcred"].decimal().truncate(0).toInt64()) %
                            100000000000000LL);
        const std::string fecha = rs["cred_fecha"].str();
        const std::string cuotas = std::to_string(rs["cred_cuotas"].int64());
        // The policy's name is stored blank-filled: shown up to its last
        // letter, the grid draws no "…" after it.
        const std::string accionista = common::sinBlancosFinales(rs["accionista"].str());
        const std::string ctbid = std::to_string(rs["cred_ctbid"].int64());
        // The number comes from the outer join, so it is null when the debtor is not among the
        // third parties. The 0 keeps the column numeric for seleccionarFila.
        const std::string nit =
            rs["nit_deudor"].isNull() ? "0" : std::to_string(rs["nit_deudor"].int64());
        tabmov.setRows(fila + 1);
        tabmov.setTextMatrix(fila, 0, id);
        tabmov.setTextMatrix(fila, 1, estado);
        tabmov.setTextMatrix(fila, 2, deudor);
        tabmov.setValue(fila, 3, valor);
        tabmov.setTextMatrix(fila, 4, fecha);
        tabmov.setTextMatrix(fila, 5, cuotas);
        tabmov.setTextMatrix(fila, 6, accionista);
        tabmov.setTextMatrix(fila, 7, ctbid);
        tabmov.setTextMatrix(fila, 8, nit);
        registros.setCaption(records::formatMask(Decimal(fila), "ZZZ,ZZZ,ZZZ,ZZ9"));
      });
      paso.run("MoveNext", [&] { rs.moveNext(); });
    }
  } catch (const common::QuietEnd&) {
  } catch (const data::DbError& e) {
    // A missing table is told in the form's message label and not as a database error.
    if (common::faltaTabla(e)) {
      label("txtMensaje").setCaption("Año Sin Tablas de Movimiento");
      return;
    }
    paso.report(e);
  }
}

// Copies the current row to where the other actions look for it: the refinancing form's record,
// seleccionado_ and TxtId.
void FRMCRED::seleccionarFila() {
  const auto& tabmov = grid("TABMOV");
  const int fila = tabmov.row();
  // On the headings, or with no valid row, nothing is written and the earlier selection stays.
  if (fila < 1 || fila >= tabmov.rows()) return;
  auto& refinancia = frmrefinanciaLinkageEntrada();
  refinancia.credito = tabmov.value(fila, 0).toInt64();
  refinancia.nombre = tabmov.textMatrix(fila, 2);
  // Keeps the last 14 digits, so the 16-digit field begins with "00": 52413987 becomes
  // 0000000052413987.
  refinancia.nit = tabmov.value(fila, 8).toInt64() % 100000000000000LL;
  seleccionado_ = static_cast<std::uint64_t>(tabmov.value(fila, 0).toInt64());
  // TxtId can be typed over afterwards, while seleccionado_ keeps the row's credit; the two may
  // then differ.
  text("TxtId").setText(tabmov.textMatrix(fila, 0));
}

// Mode "N" goes with an empty code, so nothing of a credit opened earlier stays in the shared
// record.
void FRMCRED::NUEVO_CREDITO() {
  auto& enviar = variablesAEnviar();
  enviar.modo = "N";
  enviar.codigo = "";
  enviar.ano = 0;
  common::callForm(*this, "FRMPRESTAMO");
}

// The credit of TxtId, as the row selection left it or as typed there; with
// none (or no number) the loan form gets the number 0.
void FRMCRED::MODIFICAR_REGISTRO() {
  auto& enviar = variablesAEnviar();
  enviar.modo = "E";
  const Decimal leido = Decimal::parse(common::recortar(text("TxtId").text())).value_or(Decimal(0));
  records::Digits<11> numero;
  // Decimals are cut and the sign dropped: -7.9 gives 7.
  numero = std::llabs(leido.truncate(0).toInt64());
  // Nine blanks and the 11 digits fill 20 characters: credit 7 goes as nine blanks and
  // 00000000007.
  enviar.codigo = std::string(9, ' ') + numero.str();
  enviar.ano = 0;
  common::callForm(*this, "FRMPRESTAMO");
}

// Only the right button opens the menu. The row under the pointer is not selected here, so the
// menu's actions work on the selection as it stands.
void FRMCRED::menuCreditos(EventArgs& a) {
  if (a.button == mouse::kRight) popupMenu("MenuCreditos");
}

}  // namespace teskal::loans
