/*
 * Browses treasury vouchers for four modules that share one window, one grid and one query
 * builder. Choosing a module sets modulo_, loads the user's rights and refills the voucher-type
 * combo; the list query is then built from the module, the calendar and the filters. After a
 * listing, the period is checked for blocking, and the result is combined with the rights to
 * switch the commands on or off. Two loading flags keep events raised while the combo or the grid
 * is being filled from starting work on half-loaded data.
 */
#include "treasury/frmmovtes.h"

#include <string>
#include <vector>

#include "common/comprobante/lista_comprobantes.h"
#include "common/comprobante/mes_bloqueado.h"
#include "common/comprobante/tablas_anio.h"
#include "common/comprobante/tipos_permitidos.h"
#include "common/forms/db_error_message.h"
#include "common/forms/menu_archivo.h"
#include "common/forms/pictures.h"
#include "common/session/abrir_conexion.h"
#include "common/session/permiso_opcion.h"
#include "common/session/session_records.h"
#include "common/session/user_id.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/objects/object.h"
#include "platform/os/installation_settings.h"
#include "platform/records/mask.h"
#include "treasury/treasury_records.h"

namespace teskal::treasury {

using namespace forms;

namespace {

// One row holds what differs between modules in the tables and titles. The code also serves, in
// lower case, as the voucher origin in the list query, and boton must match a button name created
// in the constructor.
struct Modulo {
  const char* codigo;
  const char* boton;
  const char* bandera;  // voucher-type flag of mae_comprobantes
  const char* grupo;    // option group of its rights
  const char* titulo;
  const char* tercero;  // title of the party column
};

constexpr Modulo kModulos[] = {
    {"RDC", "AMCBRDC", "com_rdc", "31", "RECIBOS DE CAJA", "Recibido De..."},
    {"CNG", "AMCBCNG", "com_cng", "32", "consignaciones", "Banco..."},
    {"CXP", "AMCBCXP", "com_cxp", "33", "CUENTAS POR PAGAR", "Proveedor..."},
    {"CDE", "AMCBCDE", "com_cde", "34", "COMPROBANTES DE EGRESO", "Pagado A..."},
};

// An unknown code gives null, and the callers then return without touching the window.
const Modulo* moduloDe(const std::string& codigo) {
  for (const auto& m : kModulos)
    if (codigo == m.codigo) return &m;
  return nullptr;
}

// Module, support-document mark and e-document id are the browser's, not a person's.
constexpr GridColumn kColumnasComprobantes[] = {
    {"Tipo Comp", 1365, "", false, Align::Left},
    {"Número", 1410, "", false, Align::Right},
    {"Suc", 735, "", false, Align::Left},
    {"Fecha", 960, "", false, Align::Center},
    {"ID Tercero", 1680, "#,###"},
    {"Recibido De...", 4005, "", false, Align::Left},
    {"Valor", 1965, "#,##0.00", false, Align::Right},
    {"ID", 1320, "", false, Align::Right},
    {"Modulo", 1290, "", true, Align::Left},
    {"Dsop", 960, "Yes/No", true},
    {"ID Fe", 960, "", true},
};

using common::sinBlancosFinales;

using common::alinear;

// How the list reports a failed step.
constexpr common::DbErrorReport kInformeLista{.passOverCode1 = true};

// A picture button's picture, and the grey one it shows while switched off.
void pintar(PictureButton& b, const std::string& dibujo) {
  // The third picture slot is left empty; the grey picture goes in the fourth, for the disabled
  // state.
  b.setPictures(common::picture(dibujo + ".png"), common::picture(dibujo + "_sobre.png"), {},
                common::picture(dibujo + "_gris.png"));
}

}  // namespace

FRMMOVTES::FRMMOVTES() : Form("FRMMOVTES") {
  setCaption("Comprobantes de Tesorería");
  setIcon("ICOTES");
  setSize(1000, 640);

  common::menuArchivo(*this, {common::kItemNuevo, common::kItemAbrir}, common::TeclaSalir::CtrlX);
  common::menuEditar(
      *this, {{"MNU-ANULAR", "&Anular", 'A', shift::kCtrl}, {"mnu-Borrar", "Borrar comprobante"}});
  addMenu("mnuHerra", "Herramientas", "CfMenu1");
  addMenu("mnuFecSys", "Usar solo fecha del sistema", "mnuHerra").setChecked(true);
  addMenu("popupfe", "PopupFE");
  addMenu("mnufe", "Generar documento electrónico", "popupfe");

  // The module buttons: pictures in a row above the calendar, without
  // captions; a refused module shows its grey picture.
  int izquierda = 5;
  // These names repeat those in kModulos, through which the click handlers and the permission
  // check find the buttons.
  for (const auto& [boton, ayuda, dibujo] :
       {std::tuple{"AMCBRDC", "Mantenimiento de Recibos de Caja", "tes_rdc"},
        {"AMCBCNG", "Mantenimiento de Consignaciones", "tes_cng"},
        {"AMCBCXP", "Mantenimiento de Cuentas por pagar", "tes_cxp"},
        {"AMCBCDE", "Mantenimiento de Comprobantes de Egreso", "tes_cde"}}) {
    auto& b = add<PictureButton>(boton, {izquierda, 10, 56, 50});
    b.setToolTip(ayuda);
    pintar(b, dibujo);
    izquierda += 58;
  }
  add<Shape>("CmShape2", {0, 250, 240, 300});
  // The frames of the filters and of the totals line.
  add<Shape>("CmShape4", {245, 26, 750, 30});
  add<Shape>("CmShape5", {245, 536, 750, 30});
  common::panelFecha(*this, 260, 425, 450, {"SW-2016.1.1", true});

  add<Label>("LBL-MAE", {250, 10, 500, 20}).setCaption("RECIBOS DE CAJA");
  add<Label>("LBL-CAT1", {250, 34, 60, 17}).setCaption("Filtros");
  add<Label>("LBL-CAT2", {310, 34, 90, 17}).setCaption("Comprobante");
  add<ComboBox>("CBO-COMP", {400, 30, 260, 21});
  add<Label>("LBL-ABRENUM", {670, 34, 50, 17}).setCaption("Número");
  add<TextBox>("TXTABRENUM", {720, 30, 100, 21})
      .setToolTip("Digite el número del documento que desea ubicar");
  add<Label>("LBL-ABRENUM1", {830, 34, 60, 17}).setCaption("Nit Cliente");
  add<TextBox>("TXTNIT", {890, 30, 100, 21}).setNumeric("ZZZZZZZZZZZZZ9");
  text("TXTNIT").setToolTip("Digite el número de nit del cliente a buscar comprobantes");
  // These three boxes mirror the selected grid row: its id, its origin and its row number, written
  // by tomarFila.
  add<TextBox>("TxtId", {250, 540, 100, 21}).setNumeric("zz,zzz,zzz,zzz");
  add<TextBox>("TxtOrigen", {360, 540, 60, 21});
  add<TextBox>("TxtRow", {430, 540, 80, 21}).setNumeric("zz,zzz,zzz,zzz");
  add<Label>("LblRegistros", {520, 544, 70, 17}).setCaption("Registros");
  add<Label>("TxtRegistros", {590, 544, 60, 17});
  add<Label>("LblTotales", {700, 544, 70, 17}).setCaption("TOTALES");
  add<Label>("TxtTotDif", {770, 544, 200, 17}).setAlignment(Align::Right);
  add<Label>("txtMensaje", {250, 570, 400, 17});
  auto& bloqueado = add<Label>("LblBloqueado", {660, 570, 300, 17});
  bloqueado.setCaption("PERIODO BLOQUEADO");
  bloqueado.setVisible(false);
  // Starts the report program on a printed voucher.
  auto& dde = add<DataExchange>("CmDDE1");
  dde.setFormat("CF_UNICODETEXT");
  dde.setVisible(false);

  auto& tabmov = add<Grid>("TABMOV", {250, 60, 740, 470});
  tabmov.setToolTip("Seleccione un una fila de la tabla para modificar o eliminar");
  setColumns(tabmov, kColumnasComprobantes);
  for (int c = 0; c < tabmov.cols(); ++c) tabmov.setCellAlignment(0, c, Align::Center);
  // Row 0 is the header, so one row means an empty list.
  tabmov.setRows(1);
  tabmov.setSelectionMode(Grid::SelectionMode::ByRow);

  for (const auto& [nombre, ayuda, dibujo, left] :
       {std::tuple{"CMD-NUEVO", "Adicionar Nuevo Comprobante", "ctb_nuevo", 5},
        {"CMD-EDITAR", "Editar Registros del Comprobante seleccionado", "ctb_editar", 58},
        {"CMD-IMPRIMIR", "Imprimir copia del comprobante seleccionado", "ctb_imprimir", 111},
        {"CMD-BORRAR", "Eliminar - Borra comprobante seleccionado", "ctb_borrar", 164},
        {"CMD-ANULAR", "Anula Comprobante", "ctb_anular", 216},
        {"CMD-IMPRIMIRCH", "Imprimir formato de cheque", "tes_cheque", 300}}) {
    auto& b = add<PictureButton>(nombre, {left, 590, 50, 44});
    b.setToolTip(ayuda);
    pintar(b, dibujo);
  }
  button("CMD-IMPRIMIRCH").setVisible(false);

  on(Event::Opened, &FRMMOVTES::abrir);
  // Reading again on activation brings the list up to date when the user comes back to this
  // window.
  on(Event::Activated, &FRMMOVTES::MOSTRAR_MOVCTB);
  on(Event::Closed, [this] {
    // The keep-alive is stopped before the connection closes, the reverse of the order in abrir.
    keepAlive_.stop();
    conexion_.close();
  });
  for (const auto& m : kModulos) {
    // The pointer refers to a literal in the constant table, so the handler can keep it after the
    // loop has ended.
    const char* codigo = m.codigo;
    on(m.boton, Event::Click, [this, codigo] { elegirModulo(codigo); });
  }
  on("CBO-COMP", Event::SelChange, &FRMMOVTES::MOSTRAR_MOVCTB);
  on("ChkMes", Event::Click, &FRMMOVTES::MOSTRAR_MOVCTB);
  on("TXTABRENUM", Event::Return, &FRMMOVTES::MOSTRAR_MOVCTB);
  on("TXTNIT", Event::Return, &FRMMOVTES::MOSTRAR_MOVCTB);
  on("Calendario", Event::DateClick, &FRMMOVTES::MOSTRAR_MOVCTB);
  on("Calendario", Event::Click, &FRMMOVTES::MOSTRAR_MOVCTB);
  on("CMD-NUEVO", Event::Click, &FRMMOVTES::nuevo);
  on("MNU-NUEVO", Event::Click, &FRMMOVTES::nuevo);
  on("CMD-EDITAR", Event::Click, &FRMMOVTES::MODIFICAR_COMPROBANTE);
  on("MNU-ABRIR", Event::Click, &FRMMOVTES::MODIFICAR_COMPROBANTE);
  on("CMD-ANULAR", Event::Click, &FRMMOVTES::ANULA_COMPROBANTE);
  on("MNU-ANULAR", Event::Click, &FRMMOVTES::ANULA_COMPROBANTE);
  on("CMD-BORRAR", Event::Click, &FRMMOVTES::ELIMINAR_COMPROBANTE);
  on("mnu-Borrar", Event::Click, &FRMMOVTES::ELIMINAR_COMPROBANTE);
  on("CMD-IMPRIMIR", Event::Click, &FRMMOVTES::IMPRIMIR_COMPROBANTE);
  on("CMD-IMPRIMIRCH", Event::Click, &FRMMOVTES::IMPRIMIR_CHEQUE);
  on("MNU-SALIR", Event::Click, [this] { close(); });
  on("mnuFecSys", Event::Click,
     [this] { menu("mnuFecSys").setChecked(!menu("mnuFecSys").checked()); });
  on("mnufe", Event::Click, &FRMMOVTES::GENERAR_DOCUMENTO_ELECTRONICO);
  on("TABMOV", Event::RowColChange, &FRMMOVTES::tomarFila);
  on("TABMOV", Event::DblClick, [this] {
    // Double click follows the same conditions as the edit button, so it opens nothing in a
    // blocked period or without the right.
    if (!bloqueado_ && button("CMD-EDITAR").enabled()) MODIFICAR_COMPROBANTE();
  });
  on("TABMOV", Event::KeyUp, [this](EventArgs& a) {
    if (a.keyCode == 46) ELIMINAR_COMPROBANTE();
  });
  on("TABMOV", Event::MouseUp, &FRMMOVTES::menuElectronico);
}

void FRMMOVTES::abrir() {
  common::tituloConVersion(*this, "- Comprobantes de Tesorería - ");
  // Without a connection the rest is skipped: no keep-alive, no starting module and no voucher
  // types.
  if (!common::abrirConexion(*this, conexion_)) return;
  keepAlive_.start(2000);

  common::calendarioEnHoy(*this, 260);
  // The calendar's six colours from the frame's and the title's.
  auto& calendario = calendar("Calendario");
  const int marco = shape("CmShape2").backColor();
  const auto& titulo = label("LBL-MAE");
  calendario.setTitleBackColor(marco);
  calendario.setTitleForeColor(titulo.backColor());
  calendario.setMonthBackColor(titulo.backColor());
  calendario.setForeColor(titulo.foreColor());
  calendario.setBackColor(titulo.backColor());
  calendario.setTrailingForeColor(marco);

  // Module buttons are checked for users of type "U" other than the administrator account; for the
  // rest they stay enabled. The blank action asks about the option group and not about one of its
  // numbered actions.
  if (linkageUsuario().usuario.trimmed() != common::usuarioAdmin() &&
      linkageUsuario().tipo.trimmed() == "U")
    for (const auto& m : kModulos)
      if (!VALIDA_PERMISO(m.grupo, " ")) button(m.boton).setEnabled(false);
  modulo_ = "RDC";
  MOSTRAR_CBOCOM();
}

void FRMMOVTES::elegirModulo(const char* modulo) {
  // The module must be set before the combo is refilled, because the refill reads modulo_ for the
  // rights, the type flag and the layout.
  modulo_ = modulo;
  MOSTRAR_CBOCOM();
}

bool FRMMOVTES::VALIDA_PERMISO(const char* grupo, const char* accion) {
  return common::permisoDeOpcion(grupo, accion);
}

void FRMMOVTES::MOSTRAR_CBOCOM() {
  const Modulo* m = moduloDe(modulo_);
  if (!m) return;
  const bool administrador = linkageUsuario().tipo.trimmed() == "A";
  // Everything is granted first, which is the final state for an administrator; for other users
  // entries 1 to 6 are then overwritten. As aplicarDerechos uses them, they are new, open, annul,
  // delete, print and the system-date option.
  derechos_.fill(true);
  if (!administrador) {
    for (int accion = 1; accion <= 6; ++accion)
      derechos_[accion] = VALIDA_PERMISO(m->grupo, std::to_string(accion).c_str());
    // Opening a deposit is refused to these users whatever their rights.
    if (modulo_ == "CNG") derechos_[2] = false;
    // The module's actions as its rights give them, before its list is read.
    aplicarDerechos(true);
  }

  const bool egresos = modulo_ == "CDE";
  // The cheque print, hidden, waits one place further right.
  button("CMD-IMPRIMIRCH").setLeft(egresos ? 216 : 300);
  button("CMD-IMPRIMIRCH").setVisible(egresos);
  // For payment vouchers the annul button moves right to 268 to make room for the cheque print at
  // 216; in the other modules it goes back to 216.
  button("CMD-ANULAR").setLeft(egresos ? 268 : 216);

  // While the flag is up MOSTRAR_MOVCTB returns at once, so filling the combo cannot start a
  // listing for an added item. Both ways out lower it; left up, it would block all later listings.
  cargandoTipos_ = true;
  auto& combo = this->combo("CBO-COMP");
  combo.clear();
  try {
    // The flag is a column name from the constant table, giving for instance "com_rdc = 1"; it is
    // pasted into the SQL, so it must never come from user input.
    common::agregarTiposComprobante(combo, conexion_, std::string(m->bandera) + " = 1");
  } catch (const data::DbError& e) {
    cargandoTipos_ = false;
    common::reportDbError("MOSTRAR-CBOCOM", e);
    return;
  }
  cargandoTipos_ = false;
  combo.setListIndex(combo.addItem("Todos"));
}

void FRMMOVTES::MOSTRAR_MOVCTB() {
  if (cargandoTipos_ || !isOpen()) return;
  const Modulo* m = moduloDe(modulo_);
  if (!m) return;
  label("txtMensaje").setCaption({});
  // The selected id is forgotten before the list is rebuilt, as its row may not be in the new one.
  text("TxtId").setText({});

  const auto [anio, mes, dia] = common::periodoElegido(*this);
  // The date is packed as one number, year first: 2024, 3 and 15 give 20240315. The linkage record
  // gets the same value.
  fechaLista_ = anio * 10000 + mes * 100 + dia;
  linkageFrmmovtes().fecha = fechaLista_;
  const std::string tipo = combo("CBO-COMP").text().substr(0, 5);
  const std::string numero = sinBlancosFinales(text("TXTABRENUM").text().substr(0, 20));
  const long long nit = text("TXTNIT").value().toInt64();

  auto& tabmov = grid("TABMOV");
  label("LBL-MAE").setCaption(m->titulo);
  tabmov.setHeader(5, m->tercero);
  // Columns 9 and 10 carry the support-document mark and the electronic id, which the query reads
  // for CXP and returns as 0 elsewhere.
  tabmov.setColHidden(9, modulo_ != "CXP");
  tabmov.setColHidden(10, modulo_ != "CXP");

  const bool deposito = modulo_ == "CNG";
  const bool pagables = modulo_ == "CXP";
  const long long empresa = linkageEmpresa().codigo.value();
  std::string sql =
      "SELECT c.id, IF(c.mov_sync = 0, c.mov_origen, 'pcga') AS mov_origen, c.mov_tipo, "
      "c.mov_num, DATE_FORMAT(c.mov_fec, '%Y/%m/%d') AS mov_fec, ";
  // Deposits have no party: the id is 0 and the name shown is that of the account. MAX is needed
  // because a voucher's several lines are grouped into one row.
  sql += deposito ? "0 AS mov_ter_id, CASE c.mov_estado WHEN 'Activo' THEN "
                    "IFNULL(MAX(p.puc_nom), '') "
                  : "c.mov_ter_id, CASE c.mov_estado WHEN 'Activo' THEN "
                    "IFNULL(MAX(t.TER_NOMBRE), '') ";
  // An annulled voucher stays in the list, but with a fixed text for its name and zero amounts, so
  // it adds nothing to the total.
  sql +=
      "ELSE '** Anulado **' END AS TER_NOMBRE, "
      "CASE c.mov_estado WHEN 'Activo' THEN SUM(d.lmov_debito) ELSE 0 END AS tdeb, "
      "CASE c.mov_estado WHEN 'Activo' THEN SUM(d.lmov_credito) ELSE 0 END AS tcre, "
      "IFNULL(MAX(d.lmov_suc), '') AS lmov_suc, ";
  sql += pagables ? "IFNULL(MAX(mac.com_fe_dsop), 0) AS com_fe_dsop, c.mov_fe_id "
                  : "0 AS com_fe_dsop, 0 AS mov_fe_id ";
  sql += "FROM movctb_cab_YYYY c JOIN movctb_det_YYYY d ON d.mov_id = c.id ";
  // The values are bound by position, so they must be added in the order in which the question
  // marks appear in the text. The year for the account join therefore goes in before the company,
  // though the company heads the WHERE clause.
  std::vector<data::Value> valores;
  if (deposito) {
    // The account on the line is filled with zeros on the right to 20 characters to match the
    // chart's codes: "1110" becomes 1110 followed by sixteen zeros.
    sql +=
        "LEFT JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = ? "
        "AND p.puc_cod = RPAD(d.lmov_cta, 20, '0') ";
    valores.emplace_back(static_cast<long long>(anio));
  } else {
    sql += "LEFT JOIN mae_terceros t ON t.TER_NIT = c.mov_ter_id ";
  }
  if (pagables)
    sql +=
        "LEFT JOIN mae_comprobantes mac ON mac.empresa = c.empresa AND mac.com_cod = c.mov_tipo ";
  sql += "WHERE c.empresa = ? AND ";
  valores.emplace_back(empresa);
  // The text so far ends in AND, so a condition must follow here; sql and valores are passed
  // together to keep marks and values in step.
  common::condicionPeriodo(sql, valores, "c.mov_fec", anio, mes, dia);
  if (pagables) {
    // Payables come from two origins. A 'cxp' voucher counts by its 'pag' lines; a 'cpr' voucher
    // counts by its 'CxP' lines, and only if its type is marked com_fe_dsop, which is why the
    // voucher-type table is joined for this module.
    sql +=
        "AND c.mov_origen IN ('cxp', 'cpr') AND ((c.mov_origen = 'cxp' AND d.lmov_tiplin = 'pag') "
        "OR (c.mov_origen = 'cpr' AND d.lmov_tiplin = 'CxP' AND mac.com_fe_dsop = 1)) ";
  } else {
    sql += "AND c.mov_origen = ? AND d.lmov_tiplin = 'pag' ";
    std::string origen = modulo_;
    // The shift works for the letters A to Z, which is what the module codes consist of: "RDC"
    // becomes "rdc".
    for (char& ch : origen) ch = static_cast<char>(ch - 'A' + 'a');
    valores.emplace_back(origen);
  }
  // A user with a branch sees the receipts he made.
  if (modulo_ == "RDC" && !linkageDefaultInv().sucursal.isBlank()) {
    sql += "AND c.crea_usuario = ? ";
    valores.emplace_back(linkageUsuario().usuario.trimmed());
  }
  if (tipo != "Todos") {
    sql += "AND c.mov_tipo = ? ";
    valores.emplace_back(sinBlancosFinales(tipo));
  }
  if (!numero.empty()) {
    sql += "AND c.mov_num = ? ";
    valores.emplace_back(numero);
  }
  // Zero means no party filter. Deposits ignore the box, since their rows are listed without a
  // party.
  if (nit != 0 && !deposito) {
    sql += "AND c.mov_ter_id = ? ";
    valores.emplace_back(nit);
  }
  common::soloTiposPermitidos(sql, valores, "c.mov_tipo");
  // Grouping turns the joined detail lines into one row per voucher, which the SUM and MAX columns
  // rely on. It must come after the last condition, the permitted types included.
  sql += "GROUP BY c.id";

  // While the rows are being written tomarFila ignores row changes, so the selection boxes do not
  // pick up a half-filled row.
  cargandoGrilla_ = true;
  tabmov.setRows(1);
  Decimal total;
  int fila = 0;
  const char* paso = "Abre RS";
  try {
    common::leerLista(conexion_, sql, anio, valores, paso, [&](data::Recordset& rs) {
      const Decimal tdeb = rs["tdeb"].decimal().abs();
      const Decimal tcre = rs["tcre"].decimal();
      // Receipts and deposits are worth debit minus credit, the other two modules credit minus
      // debit. A receipt with 500 in debit and a payment with 500 in credit both show 500.
      const Decimal valor = modulo_ == "RDC" || deposito ? tdeb - tcre : tcre - tdeb;
      ++fila;
      // The header takes row 0, so voucher number fila needs fila + 1 rows.
      tabmov.setRows(fila + 1);
      tabmov.setTextMatrix(fila, 0, rs["mov_tipo"].str().substr(0, 5));
      tabmov.setTextMatrix(fila, 1, alinear(rs["mov_num"].str()));
      tabmov.setTextMatrix(fila, 2, rs["lmov_suc"].str().substr(0, 5));
      tabmov.setTextMatrix(fila, 3, rs["mov_fec"].str());
      // The remainder keeps the last 14 digits of the party number.
      tabmov.setValue(fila, 4, Decimal(rs["mov_ter_id"].int64() % 100000000000000LL));
      tabmov.setTextMatrix(fila, 5, common::primeros(rs["TER_NOMBRE"].str(), 25));
      tabmov.setValue(fila, 6, valor);
      tabmov.setValue(fila, 7, Decimal(rs["id"].int64()));
      tabmov.setTextMatrix(fila, 8, rs["mov_origen"].str().substr(0, 5));
      tabmov.setValue(fila, 9, Decimal(rs["com_fe_dsop"].int64()));
      tabmov.setValue(fila, 10, Decimal(rs["mov_fe_id"].int64()));
      total += valor;
      label("TxtRegistros").setCaption(std::to_string(fila));
    });
  } catch (const data::DbError& e) {
    // The flag comes down before any return below; otherwise selecting a row would stay dead after
    // a failed listing.
    cargandoGrilla_ = false;
    // The year's own tables missing (a session account is denied a table it
    // has no rights on, which for it means one never made).
    if (common::faltaTablaDelAno(e, anio, {"movctb_cab_", "movctb_det_"})) {
      // A year without tables is shown as an empty list with a message and not as a database
      // error. The period check is not reached on this path.
      tabmov.setRows(1);
      label("txtMensaje").setCaption("Año Sin Tablas de Movimiento");
      return;
    }
    // A server warning (code word 1) is passed over: the listing ends as if
    // its rows had run out.
    if (common::reportDbError(kInformeLista, paso, e) != common::DbErrorCourse::GoOn) return;
  }
  cargandoGrilla_ = false;
  label("TxtRegistros").setCaption(std::to_string(fila));
  label("TxtTotDif").setCaption(records::formatMask(total, "---,---,---,--9.99"));
  // The check comes last and sets the commands again, so they follow the period just listed.
  VERIFICAR_BLOQUEADO();
}

// A query that fails or gives no row leaves the flag and the commands as
// they were.
void FRMMOVTES::VERIFICAR_BLOQUEADO() {
  const forms::Date& d = calendar("Calendario").date();
  if (common::consultarPeriodo(*this, conexion_, d.year, d.month, bloqueado_)) aplicarEstado();
}

void FRMMOVTES::aplicarEstado() {
  aplicarDerechos(!bloqueado_);
  label("LblBloqueado").setVisible(bloqueado_);
}

// Each command button and its menu entry are switched together, and need both the right and an
// open period. Printing a copy and the system-date option depend on the right alone, so they
// remain usable in a blocked period.
void FRMMOVTES::aplicarDerechos(bool abierto) {
  for (const auto& [accion, boton, opcion] : {std::tuple{1, "CMD-NUEVO", "MNU-NUEVO"},
                                              {2, "CMD-EDITAR", "MNU-ABRIR"},
                                              {3, "CMD-ANULAR", "MNU-ANULAR"},
                                              {4, "CMD-BORRAR", "mnu-Borrar"}}) {
    button(boton).setEnabled(derechos_[accion] && abierto);
    menu(opcion).setEnabled(derechos_[accion] && abierto);
  }
  button("CMD-IMPRIMIR").setEnabled(derechos_[5]);
  menu("mnuFecSys").setEnabled(derechos_[6]);
}

void FRMMOVTES::tomarFila() {
  if (cargandoGrilla_) return;
  const auto& tabmov = grid("TABMOV");
  const int fila = tabmov.row();
  // The header row and positions outside the grid are not vouchers; the boxes then keep their
  // earlier contents.
  if (fila <= 0 || fila >= tabmov.rows()) return;
  text("TxtRow").setText(std::to_string(fila));
  // Columns 7 and 8 are the id and the origin as MOSTRAR_MOVCTB writes them; moving a grid column
  // means changing both places.
  text("TxtId").setText(tabmov.textMatrix(fila, 7));
  text("TxtOrigen").setText(tabmov.textMatrix(fila, 8));
}

std::string FRMMOVTES::hoy() const { return common::hoyDelPanel(*this); }

}  // namespace teskal::treasury
