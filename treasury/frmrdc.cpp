/*
 * Builds the window for capturing and changing cash receipts and fills its choice lists from the
 * database. The constructor lays out menus and controls and ties each event to its handler; no
 * query runs until the Opened event calls abrir. That opens the connection the lists share, sets
 * the dates, lays out both grids, decides between a new receipt and a change, loads the lists and
 * then starts the capture. The account lists are narrowed by the company in the linkage and by
 * anio(), and some also by the user's permissions. Controls are found by their name strings
 * throughout, so a name must match wherever it is used.
 */
#include "treasury/frmrdc.h"

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/tablas_anio.h"
#include "common/comprobante/tipos_permitidos.h"
#include "common/documento/cabecera_captura.h"
#include "common/documento/menu_captura.h"
#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "treasury/captura_tesoreria.h"
#include "treasury/frmcng_entradas.h"
#include "treasury/frmrdc_textos.h"
#include "treasury/tipos_tesoreria.h"
#include "treasury/treasury_records.h"

namespace teskal::treasury {

using namespace forms;
using common::sinBlancosFinales;

namespace {

// The order of these entries is the column order of TABPAGO, so moving one shifts the index of
// those after it. The alignments here serve the payment rows; abrir centres the heading cells
// separately.
constexpr GridColumn kPago[] = {{"Cuenta Caja", 3000, "", false, Align::Left},
                                {"F.Pago", 1395, "", false, Align::Left},
                                {"Valor Pago", 1800, "", false, Align::Right},
                                {"No. Documento", 2010, "", false, Align::Left},
                                {"Descripción/Comentarios del Pago", 2880, "", false, Align::Left},
                                {"ID Tmp", 3375, "", false, Align::Right},
                                {"ID Det", 1500, "", false, Align::Right}};

}  // namespace

// The order of the last steps counts: controles adds the named controls first, and eventos then
// attaches handlers to those names.
FRMRDC::FRMRDC() : CapturaTesoreria("FRMRDC", "rdc", Lado::Credito, "TxtConcepto", nullptr, true) {
  sucursalDelUsuario_ = true;
  bancoDeLaCuenta_ = false;
  tipoBanco_ = std::string();
  setCaption("Captura/Modifica Recibos de Caja");
  setIcon("ICOTES");
  setSize(960, 660);
  menusCaptura();
  addMenu("mnuCredito", "Cartera de Créditos", "MnuEdicion").setShortcut(vk::kF7, shift::kCtrl);
  controles();
  eventos();
}

void FRMRDC::controles() {
  // The frames of the identification, the general data, the detail, the
  // totals, the payments and the signatures.
  for (const auto& [marco, rect] : {std::pair{"CmShape1", Rect{2, 37, 938, 50}},
                                    {"CmShape2", Rect{2, 86, 938, 71}},
                                    {"CmShape3", Rect{2, 157, 938, 259}},
                                    {"CmShape4", Rect{2, 415, 938, 46}},
                                    {"CmShape5", Rect{2, 460, 938, 135}},
                                    {"CmShape6", Rect{2, 594, 938, 32}}})
    add<Shape>(marco, rect);
  controlesComprobante(18, true);
  add<Label>("LBL-CSUC", {5, 110, 85, 17}).setCaption("Sucursal");
  add<TextBox>("TxtCCodSuc", {90, 107, 60, 21})
      .setToolTip("Digite la sucursal que genera el comprobante. <F7> para buscar en maestros");
  add<Label>("LblCNomSuc", {155, 110, 250, 17});
  add<Label>("LBL-RECDE", {410, 110, 90, 17}).setCaption("Recibido De...");
  // Z blanks a leading zero and the closing 9 always prints a digit, so an amount of zero shows as
  // 0. The picture has room for 14 digits and no decimals.
  add<TextBox>("TxtRecDe", {500, 107, 130, 21}).setNumeric("ZZZZZ,ZZZ,ZZZ,ZZ9");
  add<Label>("LblNomRecDe", {635, 110, 300, 17});
  add<Label>("LBL-CTA4", {5, 134, 85, 17}).setCaption("Concepto");
  add<TextBox>("TxtConcepto", {90, 131, 845, 21}).setMaxLength(100);

  etiquetasLinea("Detalle del Recibo");
  add<ComboBox>("CboCtaDet", lugarCuenta()).setToolTip("Seleccione la cuenta detalle del ingreso");
  // The list takes the same place as the typed account TxtCta and starts hidden. CARGAR_CBOCTADET
  // swaps the two when the user has detail accounts to choose from.
  combo("CboCtaDet").setVisible(false);
  // The concept's box runs on over what the grid shows of its column.
  camposLinea("zzzzz,zzz,zzz,zz9", anchosDeLaGrilla(0), 935);

  auto& tabmov = add<Grid>("TABMOV", {5, kArribaGrilla, 930, 130});
  tabmov.setToolTip("Seleccione un una fila de la tabla para modificar o eliminar");
  auto& tabpago = add<Grid>("TABPAGO", {5, 500, 930, 90});
  tabpago.setToolTip("Seleccione un registro para eliminar o modificar sus campos");
  // Both grids start with a single fixed row, the headings. An empty grid therefore has one row,
  // not none, and row 0 is never a line of the receipt.
  for (auto* g : {&tabmov, &tabpago}) {
    g->setRows(1);
    g->setFixedRows(1);
    g->setSelectionMode(Grid::SelectionMode::ByRow);
  }

  add<Label>("CmStatic4", {5, 418, 200, 17}).setCaption("Totales del Recibo");
  const struct {
    const char *etiqueta, *texto, *caja;
    int izquierda;
  } totales[] = {{"LBL-TOTREC", "Valor a Recibir", "TxtTotRec", 5},
                 {"LBL-TOTPAG", "Valores Recibidos", "TxtTotPag", 320},
                 {"LBL-DIF", "Diferencia", "TxtDif", 635}};
  // Each pass places a caption 120 wide with its box of 170 right after it. The first pair runs
  // from 5 to 295, with the box at 125, and the next starts at 320.
  for (const auto& t : totales) {
    add<Label>(t.etiqueta, {t.izquierda, 438, 120, 17}).setCaption(t.texto);
    // The floating minus lets a negative figure show its sign, which a difference between two
    // totals can need.
    add<TextBox>(t.caja, {t.izquierda + 120, 435, 170, 21}).setNumeric("-----,---,---,--9.99");
  }

  add<Label>("CmStatic5", {5, 462, 200, 17}).setCaption("Valores Recibidos");
  add<ComboBox>("CboCta", {5, 477, 250, 21})
      .setToolTip("Seleccione una cuenta en la que ingresan los pagos");
  add<ComboBox>("CboFPago", {260, 477, 150, 21})
      .setToolTip("Seleccione el medio de pago para el registro");
  add<TextBox>("TxtPValor", {415, 477, 120, 21}).setNumeric("$$$$$,$$$,$$$,$$9.99");
  text("TxtPValor").setToolTip("Valor del pago");
  add<TextBox>("TxtPnum", {540, 477, 110, 21}).setMaxLength(20);
  text("TxtPnum").setToolTip("Número del Documento de Pago si aplica");
  add<TextBox>("TxtPConc", {655, 477, 130, 21}).setMaxLength(100);
  text("TxtPConc").setToolTip("Descripción del pago");
  const struct {
    const char *nombre, *pista, *dibujo;
    int izquierda;
  } pagos[] = {{"CmdCajAdd", "Presione para adicionar registros de pago", "linea_adicionar", 790},
               {"CmdCajMod", "Presione para modificar un registro de pago", "linea_modificar", 840},
               {"CmdCajRet", "Presione para eliminar un registro de caja", "linea_retirar", 890}};
  for (const auto& b : pagos) {
    // The name is turned into a std::string because two plain literals cannot be joined with +.
    // For linea_adicionar this gives linea_adicionar.png and linea_adicionar_gris.png, so both
    // pictures must exist under that pattern.
    const std::string dibujo = b.dibujo;
    add<PictureButton>(b.nombre, {b.izquierda, 475, 45, 23})
        .setPictures(common::picture(dibujo + ".png"), {}, {},
                     common::picture(dibujo + "_gris.png"));
    button(b.nombre).setToolTip(b.pista);
  }
  // No payment row is chosen when the form opens, so there is nothing to modify yet.
  button("CmdCajMod").setEnabled(false);

  firmas(602);
  controlesOcultos();
  // A label without size, used as a hidden holder; CUENTA_INTERESES writes its account into it.
  add<Label>("txtctaint", {0, 0, 0, 0}).setVisible(false);
}

void FRMRDC::eventos() {
  on(Event::Opened, &FRMRDC::abrir);
  on(Event::Closed, [this] { cerrarCaptura(); });
  on("MNU-SALVAR", Event::Click, &FRMRDC::ACTUALIZAR_TABLAS);
  // The button is turned off before the save starts, so a second click cannot begin another one
  // while the first is running.
  on("CMD-SALVAR", Event::Click, [this] {
    button("CMD-SALVAR").setEnabled(false);
    ACTUALIZAR_TABLAS();
  });
  on("MNU-SALIR", Event::Click, [this] { close(); });
  on("MnuBuscar", Event::Click, &FRMRDC::buscarEnMaestros);
  on("MnuCV", Event::Click, &FRMRDC::copiarDatoAnterior);
  on("MnuCZ", Event::Click, &FRMRDC::copiarDatoCabecera);
  on("mnuCredito", Event::Click, &FRMRDC::credito);

  // Entering a field names it for the Edit menu and drops a grid selection.
  constexpr Entrada kEntradas[] = {
      {"CboCom", "COM", true},   {"TxtNum", "NUM", true},       {"TXTANO", "", true},
      {"TXTMES", "", true},      {"TXTDIA", "FEC", true},       {"TxtConcepto", "CONC", true},
      {"TxtRecDe", "NIT", true}, {"TxtCta", "CTA", true},       {"TxtTer", "TER", true},
      {"TxtSuc", "SUC", true},   {"TxtCen", "CEN", true},       {"TxtProy", "PROY", true},
      {"TxtBPBase", "NO", true}, {"TxtBPPor", "NO", true},      {"TxtValor", "VAL", true},
      {"TxtConc", "CONC", true}, {"TxtDocCtr", "DCCOM", false}, {"TxtCCodSuc", "CSUC", false}};
  eventosEntrada(kEntradas, [this] { sinFila(); });
  for (const char* c : {"TxtDocCtr", "TxtCCodSuc"}) {
    // The comparison goes through std::string because comparing two char pointers would compare
    // addresses, not text. The lambda below keeps its own copy of the code, since this local is
    // gone when the pass ends.
    const std::string codigo = std::string(c) == "TxtDocCtr" ? "DCCOM" : "CSUC";
    on(c, Event::Click, [this, codigo] { campo_ = codigo; });
  }

  eventosComprobante();

  // Field checks: on leaving only with something typed (where marked), on
  // Enter always (the account and the branch only with something typed).
  constexpr Revision kRevisiones[] = {
      {"TxtRecDe", "NIT", false, false}, {"TxtCta", "CTA", true, true},
      {"TxtTer", "TER", true, false},    {"TxtSuc", "SUC", true, false},
      {"TxtCen", "CEN", true, false},    {"TxtProy", "PROY", true, false},
      {"TxtCCodSuc", "CSUC", true, true}};
  eventosRevision(kRevisiones);
  on("TxtDocCtr", Event::Return, [this] {
    // A box holding nothing but spaces counts as empty here and gets ANTICIPO; text already typed
    // is left as it is.
    if (sinBlancosFinales(text("TxtDocCtr").text()).empty()) text("TxtDocCtr").setText("ANTICIPO");
  });
  eventosBase();
  on("CboCtaDet", Event::SelChange, &FRMRDC::elegirCuentaDetalle);

  on("CMDADD", Event::Click, &FRMRDC::adicionar);
  on("CMDMOD", Event::Click, &FRMRDC::MODIFICAR_REGISTRO);
  on("CMDRET", Event::Click, &FRMRDC::ELIMINAR_REGISTRO_FLEXGRID);
  on("TABMOV", Event::Click, &FRMRDC::MOSTRAR_DATOS_DETALLE);
  on("TABMOV", Event::DblClick, &FRMRDC::MOSTRAR_CAMPOS_ROW);
  on("CmdCajAdd", Event::Click, &FRMRDC::ADICIONAR_REGISTRO_PAGO);
  on("CmdCajMod", Event::Click, &FRMRDC::MODIFICAR_REGISTRO_PAGO);
  on("TABPAGO", Event::Click, &FRMRDC::MOSTRAR_DATOS_PAGO);
  on("TABPAGO", Event::DblClick, &FRMRDC::MOSTRAR_CAMPOS_PAGO);
}

// Forgets the chosen row of both grids at once, since entering a field means that the user has
// left the row. Zero can stand for no row because row 0 holds the headings.
void FRMRDC::sinFila() {
  label("LblRow").setCaption({});
  filaMov_ = 0;
  filaPago_ = 0;
}

void FRMRDC::abrir() {
  // Everything below needs the connection. If it cannot be opened, the lists stay empty and the
  // capture is not started.
  if (!common::abrirConexion(*this, conexion_)) return;
  keepAlive_.start(2000);

  // The browser's working date.
  fechaDelExplorador();
  fechaDeHoy();
  text("TxtCCodSuc").setText(linkageDefaultInv().sucursal.trimmed());

  // montando_ stays raised while the columns of both grids are set up and must be lowered again
  // afterwards, so an early return added in between would leave it on.
  montando_ = true;
  const bool inmueble = linkageEmpresa().tipo.trimmed() == "PropiedadH";
  columnasLineas(6000);
  // Companies of this type get their own heading for this column. It is set after columnasLineas
  // has laid out the columns.
  if (inmueble) grid("TABMOV").setHeader(5, "Inm");
  auto& tabpago = grid("TABPAGO");
  setColumns(tabpago, kPago);
  tabpago.setFixedCols(0);
  for (int c = 0; c < tabpago.cols(); ++c) tabpago.setCellAlignment(0, c, Align::Center);
  montando_ = false;

  // A stored receipt is a change from the start: the type list's first
  // choice already takes the change's course.
  cambio_ = linkageFrmmovtes().modo.str() != "N";
  // The steps run in the order listed. Those that query here catch their own database errors, so
  // one list that fails does not keep the next from loading.
  for (auto carga :
       {&FRMRDC::CARGAR_CBOCOM, &FRMRDC::CARGAR_CBOCTA_CAJA, &FRMRDC::CARGAR_MEDIOS_PAGO,
        &FRMRDC::CARGAR_CBOCTADET, &FRMRDC::CUENTA_INTERESES})
    (this->*carga)();
  empezarCaptura();
}

// The hidden date shows the server's day, year/month/day, from the opening on.
void FRMRDC::fechaDeHoy() {
  // The date comes from the database server, so a wrong clock on the workstation does not matter.
  // 5 March 2024 arrives as 2024/03/05. A SELECT without a table gives exactly one row, so no end
  // test is needed; on a failure TxtDate keeps its earlier content.
  try {
    data::Recordset rs(conexion_, "SELECT DATE_FORMAT(CURDATE(), '%Y/%m/%d') AS hoy");
    text("TxtDate").setText(rs["hoy"].str());
  } catch (const data::DbError& e) {
    common::reportDbError("FECHA-DEL-SERVIDOR", e);
  }
}

void FRMRDC::CARGAR_CBOCOM() { cargarTipos(combo("CboCom"), conexion_, "com_rdc"); }

// Lists the accounts that can receive payments: auxiliary accounts marked as cash, or as bank with
// puc_tipo_bancorec also set. Users of type "U" see just those they hold a 'pcb' permission for;
// other types see them all.
void FRMRDC::CARGAR_CBOCTA_CAJA() {
  auto& combo = this->combo("CboCta");
  combo.clear();
  std::string sql =
      "SELECT p.puc_cod, MIN(p.puc_nom) AS puc_nom, MIN(p.puc_desc) AS puc_desc FROM mae_puc p ";
  // The values must follow the order of the question marks in the finished text. For type "U" that
  // is user, company, year; otherwise company, year. This is why the user is added along with the
  // join.
  std::vector<data::Value> valores;
  if (linkageUsuario().tipo.str() == "U") {
    sql +=
        "JOIN usu_permisos u ON u.empresa = p.empresa AND u.op_tipo = 'pcb' AND u.id = ? AND "
        "u.op_com = teskalmskcod2(p.puc_cod, p.puc_desc) ";
    valores.emplace_back(linkageUsuario().usuario.trimmed());
  }
  // The parentheses around the cash and bank tests matter: AND binds tighter than OR, so without
  // them bank accounts of other companies and years would get in.
  sql +=
      "WHERE p.empresa = ? AND p.puc_ano = ? AND p.puc_ma = 'aux' AND (p.puc_tipo_caja = 1 OR "
      "(p.puc_tipo_banco = 1 AND p.puc_tipo_bancorec = 1)) GROUP BY p.puc_cod ORDER BY p.puc_cod";
  valores.emplace_back(static_cast<long long>(linkageEmpresa().codigo.value()));
  valores.emplace_back(static_cast<long long>(anio()));
  try {
    data::Recordset rs;
    rs.open(conexion_, sql, valores);
    for (; !rs.eof(); rs.moveNext())
      combo.addItem(
          rdc::itemCuenta(rs["puc_nom"].str(), rs["puc_cod"].str(), rs["puc_desc"].str()));
  } catch (const data::DbError& e) {
    common::reportDbError("CARGAR-CBOCTA-CAJA", e);
  }
}

// Payment methods depend on neither company, year nor user. The list was cleared beforehand, so a
// failed query leaves it without the earlier entries.
void FRMRDC::CARGAR_MEDIOS_PAGO() {
  auto& combo = this->combo("CboFPago");
  combo.clear();
  try {
    data::Recordset rs(conexion_,
                       "SELECT tpago_id, tpago_nombre FROM ref_tipo_pago ORDER BY tpago_id");
    for (; !rs.eof(); rs.moveNext())
      combo.addItem(rdc::itemMedio(rs["tpago_nombre"].str(), rs["tpago_id"].int64()));
  } catch (const data::DbError& e) {
    common::reportDbError("CARGAR-MEDIOS-PAGO", e);
  }
}

// Offers the detail accounts for which the user holds a 'pcr' permission. Unlike the cash
// accounts, this join applies to every type of user. Permissions are matched against the code as
// teskalmskcod2 returns it, not the raw puc_cod, and the list shows that same form.
void FRMRDC::CARGAR_CBOCTADET() {
  auto& combo = this->combo("CboCtaDet");
  combo.clear();
  try {
    data::Recordset rs(
        conexion_,
        "SELECT teskalmskcod2(p.puc_cod, p.puc_desc) AS puc_cod, p.puc_nom FROM mae_puc p "
        "JOIN usu_permisos u ON u.empresa = p.empresa AND "
        "teskalmskcod2(p.puc_cod, p.puc_desc) = u.op_com WHERE p.empresa = ? AND p.puc_ano = ? "
        "AND u.op_tipo = 'pcr' AND u.id = ? ORDER BY p.fila_id",
        {static_cast<long long>(linkageEmpresa().codigo.value()), static_cast<long long>(anio()),
         linkageUsuario().usuario.trimmed()});
    for (; !rs.eof(); rs.moveNext())
      combo.addItem(rdc::itemCuentaDetalle(rs["puc_nom"].str(), rs["puc_cod"].str()));
  } catch (const data::DbError& e) {
    common::reportDbError("CARGAR-CBOCTADET", e);
    // Leaves before the swap below, so after a failure the typed account stays visible even if
    // some entries had already been added.
    return;
  }
  // With no permitted accounts the user goes on typing in TxtCta. With one or more, the list
  // replaces it in the same place.
  if (combo.listCount() == 0) return;
  text("TxtCta").setVisible(false);
  combo.setVisible(true);
}

// Finds three accounts, for interest, mora and diferido, with one query shape. Each entry below
// pairs the member to fill with its flag column and the first digit the account code must have.
void FRMRDC::CUENTA_INTERESES() {
  const struct {
    std::string* cuenta;
    const char* bandera;
    const char* digito;
  } busquedas[] = {{&ctaInteres_, "puc_tipo_interes", "4"},
                   {&ctaMora_, "puc_tipo_interesm", "4"},
                   {&ctaDiferido_, "puc_tipo_interesd", "2"}};
  // The form's standard handler: a server warning of short code 1 is passed
  // over and the look-up goes on; any other failure is told and ends the
  // look-ups there. Only the column's read is named "cuenta_int"; the query
  // itself under the name the step before it, the detail accounts' list,
  // gives its own failures.
  const common::DbErrorReport kEstandar{.passOverCode1 = true};
  for (const auto& b : busquedas) {
    // Emptied before the search, so an account that is not found ends as an empty string instead
    // of keeping an earlier value.
    b.cuenta->clear();
    std::string paso = "CARGAR-CBOCTADET";
    try {
      // A column name cannot be passed as a query parameter, so the flag is joined into the text
      // from the fixed table above, while the company, year and digit are bound. If several
      // accounts carry the flag, the ordering with LIMIT 1 takes the lowest puc_cod.
      data::Recordset rs(conexion_,
                         std::string("SELECT teskalmskcod2(puc_cod, puc_desc) AS cuenta_int FROM "
                                     "mae_puc WHERE empresa = ? AND puc_ano = ? AND puc_ma = "
                                     "'Aux' AND ") +
                             b.bandera + " = 1 AND LEFT(puc_cod, 1) = ? ORDER BY puc_cod LIMIT 1",
                         {static_cast<long long>(linkageEmpresa().codigo.value()),
                          static_cast<long long>(anio()), std::string(b.digito)});
      if (!rs.eof()) {
        paso = "cuenta_int";
        *b.cuenta = sinBlancosFinales(rs["cuenta_int"].str());
      }
    } catch (const data::DbError& e) {
      // After a passed-over warning the account stays empty and the next search follows. On any
      // other failure the remaining accounts are neither cleared nor searched.
      if (common::reportDbError(kEstandar, paso, e) != common::DbErrorCourse::GoOn) return;
    }
    label("txtctaint").setCaption(*b.cuenta);
  }
}

}  // namespace teskal::treasury
