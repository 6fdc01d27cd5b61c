/*
 * Runs the electronic invoicing desk: it lists the documents the filters choose and starts the
 * steps on them, one by one or in batches. The constructor builds menus, then controls, then
 * handlers; opening connects, reads the waits, loads the voucher types and lists. Most single
 * steps go through paso, which takes the row from TXTROW, may refuse accepted documents and puts
 * the row back afterwards. Other forms are called after filling a linkage record, and what they
 * leave there is read on return. Flags keep the voucher type list from triggering a listing while
 * the form is still loading.
 */
#include "einvoice/frmfe.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/records/lookup_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "einvoice/einvoice_records.h"
#include "lookups/contract/seekform_llamada.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"

namespace teskal::einvoice {

using namespace forms;

namespace {

constexpr const char* kTituloConfirma = "TeskalERP - Confirma acción";
constexpr const char* kTituloDian = "TeskalERP - Valida comprobante en DIAN";

// Design widths of the grid, in twips.
constexpr int kAnchos[col::kTotal] = {495, 705, 1035, 1065, 1170, 4005, 960,  960,  2475, 495,
                                      495, 495, 495,  495,  495,  960,  2505, 2715, 420,  3000,
                                      960, 960, 1485, 4005, 960,  960,  960,  1800, 375,  375};
// The position is the column number, in step with the widths above and the col:: constants. A
// title left out of the list would shift the rest and leave a null pointer at the end.
constexpr const char* kTitulos[col::kTotal] = {"Fila",
                                               "Tipo Doc",
                                               "Número",
                                               "Fecha",
                                               "Nit Cli",
                                               "Cliente",
                                               "Municipio",
                                               "Marcar",
                                               "Nombre Documentos",
                                               "XML",
                                               "FIRM",
                                               "DIAN",
                                               "QR",
                                               "PDF",
                                               "MAIL",
                                               "feid",
                                               "ZipKey",
                                               "GetStatusZipResponse",
                                               "Fin",
                                               "SendBillSyncResponse",
                                               "cab_id",
                                               "Año Doc",
                                               "Usuario",
                                               "eMail",
                                               "FeID",
                                               "CabID",
                                               "Estado",
                                               "Código PCI / Suc Ter",
                                               "EF",
                                               "EZ"};

}  // namespace

// eventos goes last because it attaches handlers by name to what menus and controles have added.
FRMFE::FRMFE() : Form("FRMFE") {
  setCaption("Facturación Electrónica");
  setIcon("ICOVEN");
  Font f;
  f.name = "MS Shell Dlg";
  setFont(f);
  setSize(1180, 700);
  menus();
  controles();
  eventos();
}

// Builds the menu bar and two pop-up menus, one for issued and one for received documents, which
// soltarRaton opens. A parent is added before its children.
void FRMFE::menus() {
  add<MenuBar>("CfMenu1");
  addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  addMenu("Separator1", "-", "MNU-ARCHIVO");
  addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO");
  addMenu("mnuConfig", "Configurar", "MNU-ARCHIVO");
  addMenu("mnuEditar", "Editar", "CfMenu1");
  addMenu("mnuRecargar", "Recargar", "mnuEditar");
  addMenu("mnuAV", "Herramientas", "CfMenu1");
  const struct {
    const char *nombre, *texto;
  } herramientas[] = {{"mnuConexSql", "Configurar Conexión SQL"},
                      {"Menu4", "-"},
                      {"mnuLotes", "Presentación DIAN por Lote"},
                      {"mnuentregalotes", "ProcesoEntregar por lote"},
                      {"mnu030Lot", "Recibo de Documentos por Lote"},
                      {"mnu032Lot", "Recibo de Bienes y Servicios por Lote"},
                      {"mnu033Lot", "Aceptación Expresa por Lote"},
                      {"Menu2", "-"},
                      {"mnuFimaLot", "Firmar por Lote"},
                      {"mnusolopdf", "Crear PDF por lotes"},
                      {"mnusolomail", "Enviar Correos por lotes"},
                      {"mnuremaill", "Renviar correos por lotes"},
                      {"Menu1", "-"},
                      {"mnuImporta", "Importar Facturas"},
                      {"Menu3", "-"},
                      {"mnuexportapdf", "Exportar a PDF por lotes"}};
  for (const auto& m : herramientas) addMenu(m.nombre, m.texto, "mnuAV");
  // These hang from "mnuImporta", which the loop above has just added.
  addMenu("mnuImpDb", "Origen otra DB", "mnuImporta");
  addMenu("mnuimpxls", "Origen XLS", "mnuImporta");
  // Hidden from the start; abrir then decides on "mnuConexSql" and "mnuImporta" by the company's
  // type.
  for (const char* oculto : {"mnuConexSql", "mnuImporta", "mnu030Lot", "mnu032Lot", "mnu033Lot"})
    menu(oculto).setVisible(false);

  addMenu("PopupFe", "PopupFe");
  // Handlers find an entry by its name, so one whose short name is already taken carries its
  // menu's: "Menu2" is a separator of the tools menu, hence "PopupFe.Menu2".
  const struct {
    const char *nombre, *texto;
  } fe[] = {{"mnuFirmar", "Firmar documento"},
            {"mnuVerDian", "Ver resultado XML validación DIAN"},
            {"mnuValidar", "Solicitar validación DIAN"},
            {"mnuEvaluaSoap", "Evaluar resultado validación DIAN"},
            {"mnuConsultaZip", "Consultar estado del documento en DIAN"},
            {"mnuGenQr", "Generar código QR del comprobante"},
            {"mnuEmailCom", "Enviar comprobante por correo"},
            {"mnuGenXml", "Generar XML Factura"},
            {"mnuXmlFirmaDian", "Procesar Documento - (XML-FIRMA-DIAN)"},
            {"PopupFe.Menu2", "-"},
            {"PopupFe.Menu3", "-"},
            {"mnuVerPdf", "Ver PDF"},
            {"mnuVerXml", "Ver XML"},
            {"mnuVerQr", "Ver QR"},
            {"PopupFe.Menu4", "-"},
            {"mnuVerMail", "Ver/Actualizar correo cliente"},
            {"mnuVerResol", "Consultar Resoluciones de Numeración DIAN"},
            {"PopupFe.Menu5", "-"},
            {"mnuKwxPdf", "Generar comprobante en PDF"},
            {"mnuVerAttach", "Ver Contenedor"},
            {"mnuGenAd", "Generar contenedor XML"},
            {"PopupFe.Menu1", "-"},
            {"mnupaq2", "Entregar Documento - (QR-PDF-MAIL)"},
            {"mnuVerXmlF", "Ver y Actualizar XML Firmado"},
            {"mnumarcarsel", "Marcar filas seleccionadas"},
            {"mnunomarcarsel", "Quitar marca a filas seleccionadas"},
            {"PopupFe.Menu6", "-"},
            {"mnuRemail", "Reenviar comprobante por correo"},
            {"PopupFe.Menu7", "-"},
            {"mnuCtrlNum", "Control consecutivo"},
            {"Menu8", "Consultar existencia vía WEB DIAN"},
            {"mnuVerTer", "Ver tercero en maestro"}};
  for (const auto& m : fe) addMenu(m.nombre, m.texto, "PopupFe");

  addMenu("PopupPrv", "PopupPrv");
  addMenu("mnuprvcufe", "Cargar documento con CUFE", "PopupPrv");
  addMenu("mnuprvxls", "Cargar documentos desde Excel DIAN", "PopupPrv");
  addMenu("sep1", "-", "PopupPrv");
  addMenu("mnuprvcxp", "Contabilizar documento cuenta por pagar", "PopupPrv");
  addMenu("mnuprvinv", "Contabilizar documento compra inventario", "PopupPrv");
  addMenu("sep2", "-", "PopupPrv");
  addMenu("mnuprv032", "Recibo del bien y/o prestación del servicio", "PopupPrv");
  addMenu("mnu0321", "Enviar Acuse 032", "mnuprv032");
  addMenu("mnu0322", "Ver respuesta Acuse 032", "mnuprv032");
  addMenu("mnuprv033", "Aceptación expresa", "PopupPrv");
  addMenu("mnu0331", "Enviar Acuse 033", "mnuprv033");
  addMenu("mnu0332", "Ver respuesta Acuse 033", "mnuprv033");
  addMenu("mnuprv030", "Acuse recibo documento electrónico", "PopupPrv");
  addMenu("mnu0301", "Enviar Acuse 030", "mnuprv030");
  // The name is "mu0302", without the n of its neighbours; eventos uses the same spelling to
  // attach the handler.
  addMenu("mu0302", "Ver respuesta Acuse 030", "mnuprv030");
  addMenu("PopupPrv.Menu1", "-", "PopupPrv");
  addMenu("mnuVerHttp", "Consultar existencia vía WEB DIAN", "PopupPrv");
  addMenu("PopupPrv.Menu2", "-", "PopupPrv");
  addMenu("mnuReclamo", "Reclamo de la factura Electrónica de Venta", "PopupPrv");
  addMenu("mnuReclamo01", "01 - Documento con Inconsistencias", "mnuReclamo");
  addMenu("mnuReclamo02", "02 - Mercancía no entregada totalmente", "mnuReclamo");
  addMenu("mnuReclamo03", "03 - Mercancía no entregada parcialmente", "mnuReclamo");
  addMenu("mnuReclamo04", "04 - Servicio no prestado", "mnuReclamo");
  addMenu("mnu0315", "Ver respuesta Acuse 031", "mnuReclamo");
  addMenu("PopupPrv.mnuVerTer", "Ver tercero en maestro", "PopupPrv");
  addMenu("PopupPrv.Menu3", "-", "PopupPrv");
  addMenu("PopupPrv.Menu4", "-", "PopupPrv");
  addMenu("mnumarcar", "Marcar filas seleccionadas", "PopupPrv");
  addMenu("mnudesmarcar", "Quitar marca a filas seleccionadas", "PopupPrv");
}

// In the order of the form's description, which is also its tab order.
void FRMFE::controles() {
  add<TextBox>("txtMensaje", {10, 668, 1160, 22}).setReadOnly(true);
  // The dates show day/month/year and hold the eight digits year-month-day.
  auto& desde = add<TextBox>("TxtDesde", {362, 52, 80, 24});
  desde.setEditMask("99999999");
  desde.setDateFormats("dd/MM/yyyy", "yyyyMMdd");
  desde.setToolTip("Fecha inicial de documentos a consultar");

  auto& g = add<Grid>("TABMOV", {5, 102, 1170, 540});
  g.setCols(col::kTotal);
  // Only the header until the first listing.
  g.setRows(1);
  g.setEditable(true);
  g.setSelectionMode(Grid::SelectionMode::ByRow);
  for (int c = 0; c < col::kTotal; ++c) {
    g.setHeader(c, kTitulos[c]);
    g.setColWidth(c, kAnchos[c]);
  }
  g.setColType(col::kFila, Grid::ColType::Number);
  // By number: the mark (7), the flags of the steps done (9 to 14), "Fin" (18) and the last two
  // columns.
  for (int c : {7, 9, 10, 11, 12, 13, 14, 18, 28, 29}) g.setColType(c, Grid::ColType::CheckBox);
  for (int c : {0, 4}) g.setColAlignment(c, Align::Right);
  g.setColAlignment(26, Align::Center);
  g.setColAlignment(27, Align::Left);
  for (int c = 0; c < col::kTotal; ++c)
    if (c != 14 && c != 15) g.setCellAlignment(0, c, Align::Center);
  // Hidden rather than left out, so the columns after them keep their numbers and the code can
  // still use the values.
  for (int c : {15, 16, 17, 21, 26}) g.setColHidden(c, true);

  add<Shape>("CmShape2", {5, 5, 1170, 92});
  auto& cbo = add<ComboBox>("cboCom", {18, 52, 288, 24});
  cbo.setToolTip("Seleccione el tipo de comprobantes a consultar");
  add<Label>("lblFiltros", {12, 10, 60, 16}).setCaption("Filtros :");
  add<Label>("CmStatic1", {324, 32, 60, 16}).setCaption("Fecha");
  add<Shape>("CmShape3", {318, 28, 250, 62});
  add<Label>("CmStatic2", {324, 56, 40, 16}).setCaption("Desde");
  add<Label>("CmStatic3", {446, 56, 34, 16}).setCaption("Hasta");
  auto& hasta = add<TextBox>("TxtHasta", {482, 52, 80, 24});
  hasta.setEditMask("99999999");
  hasta.setDateFormats("dd/MM/yyyy", "yyyyMMdd");
  hasta.setToolTip("Fecha final de documentos a consultar");
  add<Shape>("CmShape4", {12, 28, 300, 62});
  add<Label>("lblTipoCom", {18, 32, 200, 16}).setCaption("Tipo de Comprobantes");
  add<Shape>("CmShape5", {574, 28, 130, 62});
  add<Label>("lblTipoCom1", {580, 32, 100, 16}).setCaption("No. Documento");
  auto& num = add<TextBox>("txtNum", {580, 52, 118, 24});
  num.setNumeric("zzzzz,zzz,zzz,zz9");
  num.setToolTip("Digite el Número del comprobante a buscar según el tipo seleccionado");

  // Holds the row that the menu steps work on. It follows the grid's current row and starts at 0,
  // the header.
  auto& fila = add<TextBox>("TXTROW", {1100, 646, 70, 20});
  fila.setNumeric("zzzzz,zzz,zzz,zz9");
  fila.setText("0");
  add<Label>("lblEstadoProc", {10, 646, 400, 18}).setCaption("Procesando");
  label("lblEstadoProc").setVisible(false);
  // One minute, in milliseconds.
  auto& reloj = add<Timer>("CmTimer1");
  reloj.setInterval(60000);
  reloj.setEnabled(false);  // the scheduled presentation is never started
  add<Label>("lblLotes", {420, 646, 110, 18}).setCaption("Presentando Fila");
  add<Label>("lblConteo", {530, 646, 80, 18});

  struct Opcion {
    const char *nombre, *texto, *ayuda;
    Rect r;
  };
  // Adds an option inside the frame named by marco, so its rectangle counts from the frame's
  // corner and not from the form's.
  const auto opcion = [this](const char* marco, const Opcion& o) {
    auto& b = add<OptionButton>(o.nombre, o.r, marco);
    b.setCaption(o.texto);
    b.setToolTip(o.ayuda);
  };
  add<Frame>("CmShape6", {856, 28, 150, 62});
  add<Label>("lblTipoCom2", {4, 2, 30, 14}, "CmShape6").setCaption("Est");
  for (const Opcion& o :
       {Opcion{
            "optTodos", "Todos", "Seleccione para mostrar todos los registros", {34, 2, 110, 14}},
        Opcion{"optDian",
               "Pendientes Dian",
               "Seleccione para mostrar los registros pendientes por validar en DIAN",
               {4, 17, 140, 14}},
        Opcion{"optMail",
               "Pendientes Mail",
               "Seleccione para mostrar registros pendientes de entrega a clientes",
               {4, 32, 140, 14}}})
    opcion("CmShape6", o);

  add<Frame>("CmShape7", {1012, 28, 160, 62});
  add<Label>("lblProg", {4, 2, 60, 14}, "CmShape7").setCaption("Procesar");
  for (const Opcion& o :
       {Opcion{"optPrograma",
               "Programado",
               "Selececcione si ejecuta el proceso según programación",
               {4, 17, 120, 14}},
        Opcion{"optMarca",
               "Marca Manual",
               "Seleccione Si ejecuta el proceso solo a los elementos marcado en la columna marca",
               {4, 32, 120, 14}}})
    opcion("CmShape7", o);

  add<Shape>("CmShape8", {710, 28, 140, 62});
  add<Label>("lblTipoCom3", {716, 32, 130, 16}).setCaption("Nit del Cliente");
  auto& nit = add<TextBox>("txtNit", {716, 52, 128, 24});
  nit.setNumeric("zzzzz,zzz,zzz,zz9");
  nit.setToolTip("Digite el Número de nit del cliente a consultar. 0 para todos");
  add<Label>("lblLotes1", {620, 646, 80, 18}).setCaption("Fila Actual");
  for (const char* c : {"lblLotes", "lblConteo", "lblLotes1"}) control(c).setVisible(false);
  // Added here, after the customer's number, and not with the other options of its frame, because
  // the order of adding is the tab order.
  opcion("CmShape6", {"optQRPDF",
                      "Pendientes QR/Pdf",
                      "Seleccione para mostrar los registros pendientes pro generación código QR "
                      "y/o comprobante en PDF",
                      {4, 47, 140, 14}});
  opcion("CmShape7", {"optLista",
                      "Lista externa",
                      "Seleccione seleccionar registros de una lista externa",
                      {4, 47, 110, 14}});
  // Chosen before eventos attaches the Click handlers, so setting them cannot start a listing on a
  // connection not yet open. Each frame has its own choice.
  option("optTodos").setValue(true);
  option("optPrograma").setValue(true);
  auto& boton = add<CommandButton>("CMD-LISTA", {1134, 70, 34, 18});
  boton.setToolTip("Crear lista de registros a marcar");
  // Shown by modoProceso only while the external list is the chosen mode.
  boton.setVisible(false);
}

// Ties each control and menu entry to its method. Short handlers that only pass a fixed argument
// are written in place.
void FRMFE::eventos() {
  on(Event::Opened, &FRMFE::abrir);
  on(Event::Closed, [this] { conexion_.close(); });

  // Enter in any of the four filter boxes lists again.
  for (const char* c : {"TxtDesde", "TxtHasta", "txtNum", "txtNit"})
    on(c, Event::Return, &FRMFE::MOSTRAR_REGISTROS);
  on("cboCom", Event::SelChange, &FRMFE::cambioTipo);
  // The letter is the filter that estado() stores before it lists again: T for all, D for pending
  // validation, M for pending mail, Q for pending QR or PDF.
  on("optTodos", Event::Click, [this] { estado('T'); });
  on("optDian", Event::Click, [this] { estado('D'); });
  on("optMail", Event::Click, [this] { estado('M'); });
  on("optQRPDF", Event::Click, [this] { estado('Q'); });
  on("optPrograma", Event::Click, [this] { modoProceso(false); });
  on("optMarca", Event::Click, [this] { modoProceso(false); });
  on("optLista", Event::Click, [this] { modoProceso(true); });
  on("CMD-LISTA", Event::Click, &FRMFE::lista);
  on("CmTimer1", Event::Timer, &FRMFE::PRESENTAR_POR_LOTES);

  // Copies the grid's row into TXTROW, which filaActual reads, so moving in the grid changes the
  // document the menus act on.
  on("TABMOV", Event::RowColChange,
     [this] { text("TXTROW").setText(std::to_string(grid("TABMOV").row())); });
  on("TABMOV", Event::BeforeEdit, &FRMFE::antesDeEditar);
  on("TABMOV", Event::AfterEdit, &FRMFE::despuesDeEditar);
  on("TABMOV", Event::MouseUp, &FRMFE::soltarRaton);
  on("TABMOV", Event::KeyUp, &FRMFE::teclaGrid);
  // Ctrl+F alone: with Shift or Alt held as well the comparison fails.
  on("TABMOV", Event::KeyDown, [this](EventArgs& a) {
    if (a.keyCode == 'F' && a.shift == shift::kCtrl) cambiarFechas();
  });
  on("txtNit", Event::KeyUp, &FRMFE::teclaNit);
  on("txtNit", Event::MouseUp, [] {});

  // Menu bar.
  on("MNU-SALIR", Event::Click, [this] { close(); });
  on("mnuConfig", Event::Click, [this] { common::callForm(*this, "FRMCONFIG"); });
  on("mnuConexSql", Event::Click, [this] { common::callForm(*this, "FRMCONEXAV"); });
  // "Importar Facturas" opens its two origins: a submenu's Click comes as it
  // opens, and an import started there would run at every look at them.
  on("mnuImpDb", Event::Click, &FRMFE::IMPORTAR_FACTURAS);
  on("mnuimpxls", Event::Click, &FRMFE::IMPORTAR_FACTURAS_XLS);
  on("mnuLotes", Event::Click, &FRMFE::PRESENTAR_POR_LOTES);
  on("mnuentregalotes", Event::Click, &FRMFE::ENTREGAR_POR_LOTES);
  // The mail and PDF walks leave the row counter as it is; signing by batch
  // keeps the flag "N", so its step tells each failure.
  const Lote sinContador{true, false};
  // Sending and resending run the same procedure; the step sets operacionMail_ right before each
  // call to tell them apart.
  on("mnusolomail", Event::Click, [this, sinContador] {
    lotes(
        true,
        [this] {
          operacionMail_ = "EnviarMail";
          return ENVIAR_MAIL_COMPROBANTE();
        },
        sinContador);
  });
  on("mnuremaill", Event::Click, [this, sinContador] {
    lotes(
        true,
        [this] {
          operacionMail_ = "ReenviarMail";
          return ENVIAR_MAIL_COMPROBANTE();
        },
        sinContador);
  });
  on("mnusolopdf", Event::Click, [this, sinContador] {
    lotes(
        true,
        [this] {
          // The PDF runs whatever the QR step did.
          const bool qr = GENERAR_QR_COMPROBANTE();
          // The PDF call stands to the left of &&, since on the right a false qr would skip it.
          // The step succeeds only when both did.
          return GENERAR_KWXPDF_COMPROBANTE() && qr;
        },
        sinContador);
  });
  on("mnuexportapdf", Event::Click, &FRMFE::PROCESO_EXPORTAR_PDF);
  on("mnuFimaLot", Event::Click, [this] {
    lotes(
        false, [this] { return FIRMAR_COMPROBANTE(); }, Lote{false, false});
  });
  // Event codes are five characters wide, so the blanks after "030" are part of the code; the
  // complaint codes such as "03101" fill the width.
  on("mnu030Lot", Event::Click, [this] { eventosPorLote("030  "); });
  on("mnu032Lot", Event::Click, [this] { eventosPorLote("032  "); });
  on("mnu033Lot", Event::Click, [this] { eventosPorLote("033  "); });
  on("mnuRecargar", Event::Click, &FRMFE::MOSTRAR_REGISTROS);

  // Issued documents' pop-up menu.
  on("mnuFirmar", Event::Click, [this] { paso(&FRMFE::FIRMAR_COMPROBANTE, true); });
  // The true makes paso refuse a document already accepted.
  on("mnuGenXml", Event::Click, [this] { paso(&FRMFE::GENERAR_XML, true); });
  // Sending and the state query run on the header row too, with the id 0.
  on("mnuValidar", Event::Click,
     [this] { paso(&FRMFE::VALIDAR_ZIP_DIAN, true, Filas::conCabecera); });
  // rechazaAceptado shows its own message, so a refusal needs nothing more here.
  on("mnuXmlFirmaDian", Event::Click, [this] {
    if (!rechazaAceptado()) procesarDocumento();
  });
  on("mnuVerDian", Event::Click, &FRMFE::verDian);
  // Allowed on accepted documents too, but only on a listed row.
  on("mnuEvaluaSoap", Event::Click, [this] { paso(&FRMFE::EVALUAR_SOAP_RESPONSE); });
  // Leaves TXTROW and the grid's row as they are; the evaluation writes the
  // row TXTROW names, which must still be listed.
  on("mnuConsultaZip", Event::Click, [this] {
    if (filaActual() == 0 || filaDeDatos()) CONSULTAR_ZIP_DIAN();
  });
  // Filas::todas lets the step start whatever TXTROW holds, the header row included.
  on("mnuGenQr", Event::Click,
     [this] { paso(&FRMFE::GENERAR_QR_COMPROBANTE, false, Filas::todas); });
  // operacionMail_ is set before the step starts, as mnuRemail does with its own value.
  on("mnuEmailCom", Event::Click, [this] {
    operacionMail_ = "EnviarMail";
    paso(&FRMFE::ENVIAR_MAIL_COMPROBANTE);
  });
  on("mnuRemail", Event::Click, [this] {
    operacionMail_ = "ReenviarMail";
    paso(&FRMFE::ENVIAR_MAIL_COMPROBANTE);
  });
  const struct {
    const char *menu, *operacion;
  } ver[] = {{"mnuVerPdf", "VerP"},
             {"mnuVerXml", "VerX"},
             {"mnuVerQr", "VerQ"},
             {"mnuVerAttach", "VerA"},
             {"mnuVerXmlF", "VerF"}};
  // The operation is captured by value, because v is gone by the time the menu is clicked.
  for (const auto& v : ver) on(v.menu, Event::Click, [this, op = v.operacion] { VER_ARCHIVO(op); });
  on("mnuKwxPdf", Event::Click,
     [this] { paso(&FRMFE::GENERAR_KWXPDF_COMPROBANTE, false, Filas::todas); });
  on("mnuGenAd", Event::Click, [this] { paso(&FRMFE::GENERAR_CONTENEDOR, false, Filas::todas); });
  on("mnupaq2", Event::Click, &FRMFE::entregarDocumento);
  on("mnuVerMail", Event::Click, &FRMFE::verMail);
  on("mnuVerResol", Event::Click, &FRMFE::verResoluciones);
  on("mnuCtrlNum", Event::Click, &FRMFE::controlConsecutivo);
  // Needs a listed row, unlike "mnuVerHttp" of the received documents, which carries the same
  // caption but calls another method directly.
  on("Menu8", Event::Click, [this] {
    if (filaDeDatos()) MOSTRAR_HTTPDIAN();
  });
  for (const char* t : {"mnuVerTer", "PopupPrv.mnuVerTer"})
    on(t, Event::Click, [this] { common::callForm(*this, "PARTYFORM", "PARTYFORM.dll"); });
  // Marking rows also switches the processing mode to the marked ones; taking marks off, below,
  // leaves the mode as it is.
  for (const char* m : {"mnumarcarsel", "mnumarcar"})
    on(m, Event::Click, [this] {
      marcar(1);
      option("optMarca").setValue(true);
    });
  for (const char* m : {"mnunomarcarsel", "mnudesmarcar"})
    on(m, Event::Click, [this] { marcar(0); });

  // Received documents' pop-up menu.
  on("mnuprvcufe", Event::Click, &FRMFE::cargarPorCufe);
  on("mnuprvxls", Event::Click, &FRMFE::cargarDesdeExcel);
  // The four complaint entries share the event 031 and differ in the last two digits, the reason
  // chosen.
  const struct {
    const char *menu, *codigo;
  } envios[] = {{"mnu0301", "030  "},      {"mnu0321", "032  "},      {"mnu0331", "033  "},
                {"mnuReclamo01", "03101"}, {"mnuReclamo02", "03102"}, {"mnuReclamo03", "03103"},
                {"mnuReclamo04", "03104"}};
  for (const auto& e : envios)
    on(e.menu, Event::Click, [this, codigo = e.codigo] { enviarEvento(codigo); });
  // Viewing takes the event's three digits alone, without the padding or the reason used for
  // sending; the complaints share one view, 031.
  const struct {
    const char *menu, *evento;
  } vistas[] = {{"mu0302", "030"}, {"mnu0322", "032"}, {"mnu0332", "033"}, {"mnu0315", "031"}};
  for (const auto& v : vistas)
    on(v.menu, Event::Click, [this, evento = v.evento] { verRespuestaEvento(evento); });
  on("mnuVerHttp", Event::Click, &FRMFE::MOSTRAR_HTTPPRV);
}

// Clears what an earlier use left in the shared records, connects, and loads the waits and the
// voucher types before the first listing, which needs a type to be chosen.
void FRMFE::abrir() {
  // getenv gives null for a variable that is not set, and a std::string cannot be built from null,
  // so an empty text takes its place.
  const char* perfil = std::getenv("ALLUSERSPROFILE");
  perfil_ = perfil ? perfil : "";
  linkageListaSel().clear();
  linkageFeCufe().clear();
  // The field is compared at its full width of 20 characters: 8 letters and 12 blanks. Without the
  // blanks the texts would not match.
  const bool agencia = linkageEmpresa().tipo.str() == "zaraveva" + std::string(12, ' ');
  menu("mnuConexSql").setVisible(agencia);
  menu("mnuImporta").setVisible(agencia);
  // While this is 'S', cambioTipo ignores changes of the list. A failed connection returns before
  // it is lowered, so choosing a type then starts no listing.
  flagApertura_ = 'S';
  if (!common::abrirConexion(*this, conexion_, "Conexion-ado")) return;
  SACAR_TIEMPOS_ESPERA();
  // Filling the list can move its selection; the flag keeps each such change from listing, and one
  // listing follows when all is loaded.
  flagCombo_ = 'S';
  CARGAR_CBOCOM();
  flagCombo_ = 'N';
  MOSTRAR_REGISTROS();
  flagApertura_ = 'N';
}

// Reads the company's waits and browser. Without a row in fe_config the members keep the values
// they had.
void FRMFE::SACAR_TIEMPOS_ESPERA() {
  try {
    data::Recordset rs(conexion_,
                       "SELECT fe_espera_firma, fe_espera_dian, fe_espera_mail, fe_navegador "
                       "FROM fe_config WHERE empresa = ?",
                       {static_cast<long long>(linkageEmpresa().codigo.value())});
    if (rs.eof()) return;
    esperaFirma_ = rs["fe_espera_firma"].int64();
    esperaDian_ = rs["fe_espera_dian"].int64();
    esperaMail_ = rs["fe_espera_mail"].int64();
    navegador_ = rs["fe_navegador"].str();
  } catch (const data::DbError& e) {
    // The waits stay as they were; only the data-access component's own
    // failure is told, as the listing tells it.
    if (e.isClientKind()) common::reportDbError("SACAR-TIEMPOS-ESPERA", e);
  }
}

// Lists only when the user makes the change: both flags must be down, the one for filling the list
// and the one for opening the form.
void FRMFE::cambioTipo() {
  if (flagCombo_ == 'N' && flagApertura_ == 'N') MOSTRAR_REGISTROS();
}

// The letter is stored first, so that the listing started next can use it.
void FRMFE::estado(char letra) {
  estado_ = letra;
  MOSTRAR_REGISTROS();
}

void FRMFE::modoProceso(bool lista) { button("CMD-LISTA").setVisible(lista); }

// Lists again whether the list form was accepted or closed.
void FRMFE::lista() {
  common::callForm(*this, "FRMLISTA");
  MOSTRAR_REGISTROS();
}

// Lets through only the mark column of a data row; the grid is editable as a whole, so everything
// else is cancelled here.
void FRMFE::antesDeEditar(EventArgs& a) {
  if (!(a.row > 0 && a.col == col::kMarcar)) a.cancel = true;
}

// Ticking a mark switches the processing mode to marked rows; unticking does not switch it back.
void FRMFE::despuesDeEditar(EventArgs& a) {
  if (grid("TABMOV").value(a.row, a.col) == Decimal(1)) option("optMarca").setValue(true);
}

// The right button opens the menu of the side listed: 'P' is the received documents, any other
// type the issued ones.
void FRMFE::soltarRaton(EventArgs& a) {
  if (a.button != mouse::kRight) return;
  popupMenu(tipo_ == 'P' ? "PopupPrv" : "PopupFe");
}

// Alt+Delete (or Ctrl+Alt+Delete): the current row's electronic record (on
// the received side, the received document) goes, after two questions. A
// record the authority accepted stays: its code, its answer and the
// acceptance could not be had again.
void FRMFE::teclaGrid(EventArgs& a) {
  if (a.keyCode != vk::kDelete || (a.shift != shift::kAlt && a.shift != shift::kAlt + shift::kCtrl))
    return;
  auto& g = grid("TABMOV");
  const int fila = g.row();
  // Row 0 is the header, and an empty list has no other row.
  if (fila < 1 || fila >= g.rows()) return;
  const int estilo = mb::kYesNo + mb::kQuestion;
  if (tipo_ == 'P') {
    // The second question is asked only after a yes to the first; eliminarRecibido runs only after
    // both.
    if (msgBox("Desea eliminar el registro ?", kTituloConfirma, estilo) == mb::kYes &&
        msgBox("Está seguro de eliminar el registro ?", kTituloConfirma, estilo) == mb::kYes)
      eliminarRecibido(fila);
    return;
  }
  // Checked on the listed row before asking anything. The list may be out of date, so the
  // routine's count of deleted records is checked as well.
  if (aceptado(fila)) {
    msgBox(
        "El comprobante electrónico ya fue validado y aceptado por la DIAN; no se puede "
        "eliminar.",
        kTituloDian, mb::kInformation);
    return;
  }
  if (msgBox("Desea eliminar el registro ?", kTituloConfirma, estilo) != mb::kYes) return;
  if (msgBox("Está seguro de eliminar el registro ?", kTituloConfirma, estilo) != mb::kYes) return;
  const long long id = g.value(fila, col::kFeId).toInt64();
  try {
    // The delete takes the record of the row only while it is still not
    // accepted: another session may have sent it meanwhile.
    // Through the records' writer, a definer routine.
    conexion_.execute("CALL sp_fe_borrar(?, @fe_borrados)", {id});
    // A user variable lives in its database session, so it must be read on the connection that
    // made the call. Zero means nothing was deleted, and the row stays in the grid.
    data::Recordset rs(conexion_, "SELECT @fe_borrados AS n", {});
    if (rs["n"].int64() == 0) {
      msgBox("El registro ya no existe o fue aceptado por la DIAN; recargue la lista.",
             kTituloConfirma, mb::kInformation);
      return;
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Elimina registro", e);
    return;
  }
  // Reached only when a record was deleted, so the grid does not lose a row the database still
  // has.
  g.removeRow(fila);
}

// F7 in the customer box opens the search over the third parties, for the year of the listing.
void FRMFE::teclaNit(EventArgs& a) {
  if (a.keyCode != vk::kF7) return;
  // The input record is shared with other searches, so what they left is cleared before the type
  // and year are set.
  seekformEntrada().clear();
  seekformEntrada().tipo = "TER";
  // atoi gives 0 when the year's text is empty or does not start with a number.
  seekformEntrada().ano = static_cast<unsigned>(std::atoi(anoListado_.c_str()));
  lkTextoCadena().clear();
  // Whatever code the search leaves, a pick or not.
  lookups::buscarEnMaestro(*this);
  text("txtNit").setText(std::to_string(seekformSalida().nit.value()));
}

// Writes 1 or 0 in the mark column of the selected rows, passing over the header when it is part
// of the selection.
void FRMFE::marcar(int valor) {
  auto& g = grid("TABMOV");
  for (int r : g.selectedRows())
    if (r > 0) g.setTextMatrix(r, col::kMarcar, std::to_string(valor));
}

// The row comes from TXTROW, not from the grid, so it can name a row that a later listing no
// longer has; filaDeDatos checks for that.
int FRMFE::filaActual() const { return static_cast<int>(text("TXTROW").value().toInt64()); }

// Whether TXTROW names a listed row (not the header, not a row since gone).
bool FRMFE::filaDeDatos() const {
  const int fila = filaActual();
  return fila >= 1 && fila < grid("TABMOV").rows();
}

// The "Fin" column at 1 means the authority accepted the document. It reflects the last listing,
// not the database of this moment.
bool FRMFE::aceptado(int fila) const { return grid("TABMOV").value(fila, col::kFin) == Decimal(1); }

// The chosen entry as the steps read it (code, kind and prefix at their
// places), not the "code | name" the list shows.
std::string FRMFE::textoElegido() const { return combo("cboCom").selectedCode(); }

// Hands the stored answer of the row to the viewer through the shared record; the viewer gets
// nothing else.
void FRMFE::verDian() {
  if (!filaDeDatos()) return;
  linkageVerSoap().texto = grid("TABMOV").textMatrix(filaActual(), col::kRespConsulta);
  common::callForm(*this, "FRMVERSOAP");
}

// Lets the user correct the customer's address, then writes it to the third party and to the row.
// It stops without writing if the dialog cannot be called or the address comes back unchanged.
void FRMFE::verMail() {
  if (!filaDeDatos()) return;
  auto& g = grid("TABMOV");
  const int fila = filaActual();
  linkageFeEmail().email = g.textMatrix(fila, col::kEmail);
  // Read back from the record and not from the grid, so that both sides of the later comparison
  // have the record's width and cut. A grid text without the filling blanks would always look
  // changed.
  const std::string antes = linkageFeEmail().email.str();
  const long long nit = g.value(fila, col::kNit).toInt64();
  if (!common::callForm(*this, "FRMVEREMAIL")) return;
  if (linkageFeEmail().email.str() == antes) return;
  const std::string correo = linkageFeEmail().email.trimmed();
  try {
    // The address belongs to the third party, found by its number, and not to the one document.
    conexion_.execute("UPDATE mae_terceros SET ter_email = ? WHERE TER_NIT = ?", {correo, nit});
  } catch (const data::DbError& e) {
    common::reportDbError("Actualiza correo", e);
    return;
  }
  // Done only after the database took the address. Other rows of the same customer show the old
  // one until the next listing.
  g.setTextMatrix(fila, col::kEmail, correo);
}

void FRMFE::verResoluciones() {
  // The form lists the ranges as the query left them (or as known before).
  CONSULTAR_RANGO_PREFIJO();
  // Set after the query above, right before the form that reads it as it opens.
  linkageFePrefijo().prefijo = prefijo_;
  common::callForm(*this, "FRMDIANRESOL");
}

std::string FRMFE::fechaDeCaja(const char* caja) const {
  // Turns the box's eight digits into a slashed date: 20300105 gives 2030, then 203001 % 100 = 1,
  // then 5, so "2030/01/05". The remainder limits the value to eight digits, and zero gives
  // "0000/00/00".
  const long long v = text(caja).value().abs().truncate(0).toInt64() % 100000000;
  char fecha[16];
  std::snprintf(fecha, sizeof fecha, "%04lld/%02lld/%02lld", v / 10000, v / 100 % 100, v % 100);
  return fecha;
}

// Passes the filters on screen to the numbering check, so it covers the type and dates in the
// boxes, even if they were changed since the last listing.
void FRMFE::controlConsecutivo() {
  auto& k = linkageControlConsecutivo();
  // The first five characters of the chosen entry are the voucher type's code.
  k.tipo = textoElegido().substr(0, 5);
  k.desde = fechaDeCaja("TxtDesde");
  k.hasta = fechaDeCaja("TxtHasta");
  common::callForm(*this, "FRMCTRLNUM");
}

// A step may have listed again with fewer rows, so a number past the end leaves the grid's row
// alone.
void FRMFE::ponerFila(int fila) {
  auto& g = grid("TABMOV");
  if (fila >= 0 && fila < g.rows()) g.setRow(fila);
}

// True means the document was refused and the user already told. The header row is not refused, so
// callers that must exclude it check it themselves.
bool FRMFE::rechazaAceptado() {
  const int fila = filaActual();
  if (fila < 1 || !aceptado(fila)) return false;
  msgBox("El comprobante electrónico ya ha sido validado y aceptado.", kTituloDian,
         mb::kInformation);
  return true;
}

// Runs one step on the row TXTROW names. "todas" takes any row number, "conCabecera" a listed row
// or the header, and otherwise it must be a listed row; siAceptado adds the refusal of accepted
// documents.
void FRMFE::paso(bool (FRMFE::*procedimiento)(), bool siAceptado, Filas filas) {
  // Kept before the step runs, as the step may move the grid or list again and so change TXTROW.
  const int fila = filaActual();
  // The row is checked before rechazaAceptado, which reads the grid at that row.
  const bool tomada =
      filas == Filas::todas || filaDeDatos() || (filas == Filas::conCabecera && fila == 0);
  if (!tomada || (siAceptado && rechazaAceptado())) return;
  (this->*procedimiento)();
  // Puts the number and the grid's row back, so that the next menu choice acts on the same
  // document, and hides the progress label whether the step succeeded or not.
  text("TXTROW").setText(std::to_string(fila));
  ponerFila(fila);
  label("lblEstadoProc").setVisible(false);
}

// The counterpart of paso for processes that are forms of their own: with siAceptado an accepted
// row gets the message instead of the form, while row 0 goes straight on to it.
void FRMFE::proceso(const char* nombre, bool siAceptado) {
  const int fila = filaActual();
  if (siAceptado && fila > 0 && aceptado(fila)) {
    msgBox("El comprobante electrónico ya ha sido validado y aceptado.", kTituloDian,
           mb::kInformation);
    return;
  }
  common::callForm(*this, nombre);
}

}  // namespace teskal::einvoice
