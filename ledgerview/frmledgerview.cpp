// The frame of the accounting query: controls and grids, the event map, the
// opening and closing, the month drill-down, the search and the printing.
#include "ledgerview/frmledgerview.h"

#include <span>

#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/records/lookup_records.h"
#include "common/report/imprimir_documento.h"
#include "common/session/session_records.h"
#include "lookups/contract/seekform_llamada.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/records/utf8.h"

namespace teskal::ledgerview {

using namespace forms;

namespace {

// Indexed by month minus one: abrir writes kMeses[m - 1] into row m of the balance grid, so the
// order must stay January to December.
constexpr const char* kMeses[] = {"Enero",      "Febrero", "Marzo",     "Abril",
                                  "Mayo",       "Junio",   "Julio",     "Agosto",
                                  "Septiembre", "Octubre", "Noviembre", "Diciembre"};

// Column 0 holds the row's name and becomes the fixed column of VSFCTB; the four amount columns
// share one format with two decimals.
constexpr forms::GridColumn kSaldos[] = {
    {"Período", 1500, "", false, Align::Left},
    {"Saldo Anterior", 2400, "#,##0.00", false, Align::Right},
    {"Débitos", 2400, "#,##0.00", false, Align::Right},
    {"Créditos", 2400, "#,##0.00", false, Align::Right},
    {"Saldo Final", 2400, "#,##0.00", false, Align::Right},
};
// The order is a contract, since listar fills cells by position from the query's column list.
// IMPRIMIR_COMPROBANTE reads back columns 0, 1, 2 and 14, so a column moved here has to be moved
// there and in both queries' lists. MOSTRAR_AUXDOC fills just the first thirteen columns and
// leaves the two ids empty.
constexpr forms::GridColumn kDetalle[] = {
    {"Comp", 600, "", false, Align::Left},
    {"Número", 1500, "", false, Align::Right},
    {"Fecha", 1200, "", false, Align::Center},
    {"Concepto", 5000, "", false, Align::Left},
    {"Débito", 1800, "#,##0.00", false, Align::Right},
    {"Crédito", 1800, "#,##0.00", false, Align::Right},
    {"Tercero", 1500, "#,###", false, Align::Right},
    {"Suc", 600, "", false, Align::Left},
    {"Cen", 600, "", false, Align::Left},
    {"Proy", 600, "", false, Align::Left},
    {"Tipo", 600, "", false, Align::Left},
    {"Num", 1200, "", false, Align::Left},
    {"Vence", 1200, "", false, Align::Center},
    {"Det ID", 1200, "", false, Align::Right},
    {"Cab ID", 1200, "", false, Align::Right},
};
// MOSTRAR_AUXDOC takes the document's type and number from columns 0 and 1, and MOSTRAR_SALDOSDOC
// adds up column 5 for the total, so these positions are fixed too.
constexpr forms::GridColumn kDocumentos[] = {
    {"Tipo", 735, "", false, Align::Left},
    {"Número", 1500, "", false, Align::Left},
    {"Fecha Emisión", 1095, "", false, Align::Center},
    {"Fecha Vence", 1095, "", false, Align::Center},
    {"Dias", 600, "#,###.##", false, Align::Right},
    {"Saldo Doc", 1410, "#,###.##", false, Align::Right},
};

// The headings stand centred over every column.
void disponer(Grid& g, std::span<const forms::GridColumn> columnas) {
  forms::setColumns(g, columnas);
  for (int c = 0; c < g.cols(); ++c) g.setCellAlignment(0, c, Align::Center);
}

// Lower-cases A to Z and the accented Latin-1 capitals, which all lie 0x20 below their small
// letters: É (0xC9) becomes é (0xE9). 0xD7 is the multiplication sign inside that range and is
// left alone, as is every character outside the two ranges.
char32_t minuscula(char32_t c) {
  if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  return c;
}

}  // namespace

// `mes` must be 1 to 12, because it indexes the table unchecked; mesElegido turns away other rows
// before it calls. February of 2024 gives 29, of 2023 gives 28.
int ultimoDia(int ano, int mes) {
  static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return mes == 2 && ano % 4 == 0 ? 29 : kDias[mes - 1];
}

std::string argumento(std::string_view texto, std::size_t ancho, bool relleno) {
  // Decoded first so that `ancho` counts characters, not bytes: an accented letter takes two bytes
  // in UTF-8 and a cut by bytes could split it.
  std::u32string c = records::decodeUtf8(texto);
  c.resize(ancho, U' ');
  for (char32_t& ch : c) ch = minuscula(ch);
  // For a text of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole string
  // is erased and the result is empty. With `relleno`, "A1" at width 5 stays "a1" and three
  // blanks.
  if (!relleno) c.erase(c.find_last_not_of(U' ') + 1);
  return records::encodeUtf8(c);
}

FRMLEDGERVIEW::FRMLEDGERVIEW() : Form("FRMLEDGERVIEW") {
  disenar();
  on(Event::Opened, &FRMLEDGERVIEW::abrir);
  on(Event::Closed, &FRMLEDGERVIEW::cerrar);
  on("CmdIr", Event::Click, &FRMLEDGERVIEW::buscar);
  // Each box that gains focus leaves its kind in busqueda_, and buscar later picks the target
  // boxes from it. Clicking CmdIr does not change the kind, so the search is for the last of these
  // boxes that had focus.
  for (const auto& [caja, clase] : {std::pair{"TxtCta", "CTA"},
                                    {"TxtAno", "NAD"},
                                    {"TxtTer", "TER"},
                                    {"TxtSuc", "SUC"},
                                    {"TxtCen", "CEN"},
                                    {"TxtProy", "PROY"}}) {
    // The handler runs long after the loop has ended, so it captures its own copy of the kind.
    const std::string k = clase;
    on(caja, Event::GotFocus, [this, k] { busqueda_ = k; });
  }
  // The old balances are cleared even when the account box is blank; only the check of the account
  // is skipped then.
  on("TxtCta", Event::Return, [this] {
    INICIALIZA_TABLA();
    if (text("TxtCta").text().find_first_not_of(' ') != std::string::npos) VALIDA_CUENTA();
  });
  // The third party is the one filter whose code is checked after the balances are shown; the
  // other three pass false.
  on("TxtTer", Event::Return, [this] { filtroConfirmado(true); });
  for (const char* caja : {"TxtSuc", "TxtCen", "TxtProy"})
    on(caja, Event::Return, [this] { filtroConfirmado(false); });
  on("VSFCTB", Event::Click, &FRMLEDGERVIEW::mesElegido);
  on("VSFDOC", Event::Click, &FRMLEDGERVIEW::MOSTRAR_AUXDOC);
  on("CMD-IMPRIMIR", Event::Click, &FRMLEDGERVIEW::IMPRIMIR_COMPROBANTE);
  on("MenuSalir", Event::Click, [this] { close(); });
}

// Builds every control before the constructor attaches the events, which are bound by these same
// control names. A parent has to be added before its children, and a box before text() looks it
// up. VSFDOC gets its columns here, while VSFCTB and VSFDET get theirs in abrir.
void FRMLEDGERVIEW::disenar() {
  setCaption("Teskal - Consultas Contabilidad");
  setSize(1220, 715);
  add<MenuBar>("CfMenu1");
  addMenu("MenuPpal", "&Archivo", "CfMenu1");
  addMenu("MenuSalir", "Salir", "MenuPpal");

  auto& banner = add<Label>("LblDatos1", {10, 8, 600, 20});
  banner.setCaption("CONSULTA TRANSACCIONES CONTABLES");
  banner.setFontBold(true);
  add<Frame>("CmShape2", {10, 32, 1200, 130});
  auto& titulo = add<Label>("LblDatos", {8, 6, 400, 17}, "CmShape2");
  titulo.setCaption("PARAMETROS PARA LA CONSULTA");
  titulo.setFontBold(true);
  add<Label>("LblCta", {8, 30, 60, 17}, "CmShape2").setCaption("Cuenta");
  auto& cta = add<TextBox>("TxtCta", {70, 27, 150, 21}, "CmShape2");
  cta.setMaxLength(20);
  cta.setToolTip("Cuenta contable a consultar. <F7> buscar");
  add<TextBox>("TxtCtaNom", {225, 27, 420, 21}, "CmShape2");
  add<Label>("LblAno", {660, 30, 30, 17}, "CmShape2").setCaption("Año");
  auto& ano = add<TextBox>("TxtAno", {695, 27, 50, 21}, "CmShape2");
  ano.setNumeric("9999");
  ano.setText("0000");
  add<Label>("txtfecha", {1010, 8, 180, 17}, "CmShape2");

  struct Filtro {
    const char *lbl, *caption, *txt, *nom, *tip;
    int top;
  };
  for (const Filtro& k : {Filtro{"LblTer", "Tercero", "TxtTer", "TxtTerNom",
                                 "Nit del Tercero a Consultar saldos. <F7> buscar", 55},
                          Filtro{"LblSuc", "Sucursal", "TxtSuc", "TxtSucNom",
                                 "Sucursal a consultar saldos. <F7> buscar", 78},
                          Filtro{"LblCen", "Centro C", "TxtCen", "TxtCenNom",
                                 "Centro de Costos a consultar saldos. <F7> buscar", 101}}) {
    add<Label>(k.lbl, {8, k.top + 3, 60, 17}, "CmShape2").setCaption(k.caption);
    auto& t = add<TextBox>(k.txt, {70, k.top, 150, 21}, "CmShape2");
    t.setToolTip(k.tip);
    add<TextBox>(k.nom, {225, k.top, 300, 21}, "CmShape2").setEnabled(false);
  }
  // The mask has room for fifteen digits, while tercero() passes on the low fourteen.
  text("TxtTer").setNumeric("zzz,zzz,zzz,zzz,zzz");
  text("TxtSuc").setMaxLength(5);
  text("TxtCen").setMaxLength(5);
  add<Label>("LblProy", {540, 58, 60, 17}, "CmShape2").setCaption("Proyecto");
  add<TextBox>("TxtProy", {600, 55, 80, 21}, "CmShape2").setMaxLength(5);
  add<TextBox>("TxtProyNom", {685, 55, 400, 21}, "CmShape2").setEnabled(false);
  auto& ir = add<CommandButton>("CmdIr", {540, 85, 40, 26}, "CmShape2");
  ir.setPicture(common::picture("informe_buscar.png"));
  ir.setToolTip("Ejecuta la búsqueda");
  // Seven check boxes of width 48 stand side by side, the first at 640 and the last at 640 + 6 *
  // 48 = 928.
  int x = 640;
  for (const auto& [chk, caption] : {std::pair{"ChkTer", "Ter"},
                                     {"ChkSuc", "Suc"},
                                     {"ChkCen", "Cen"},
                                     {"ChkProy", "Proy"},
                                     {"ChkDoc", "Doc"},
                                     {"ChkBP", "BP"},
                                     {"ChkBC", "BC"}}) {
    auto& c = add<CheckBox>(chk, {x, 90, 48, 20}, "CmShape2");
    c.setCaption(caption);
    // The user cannot change these marks; mesElegido reads ChkDoc to decide whether to list the
    // documents' balances.
    c.setEnabled(false);
    x += 48;
  }
  text("TxtTer").setEnabled(false);
  text("TxtProy").setEnabled(false);

  add<Frame>("CmShape3", {10, 167, 775, 265});
  auto& saldos = add<Label>("LblPrecios", {8, 6, 500, 17}, "CmShape3");
  saldos.setCaption("SALDOS EN CUENTA POR PERIODO MENSUAL");
  saldos.setFontBold(true);
  auto& ctb = add<Grid>("VSFCTB", {8, 26, 759, 230}, "CmShape3");
  ctb.setToolTip("Seleccione un registro para ver los comprobantes que generan los saldos");

  add<Frame>("CmShape4", {790, 167, 420, 265});
  auto& docs = add<Label>("LblPrecios2", {8, 6, 400, 17}, "CmShape4");
  docs.setCaption("SALDOS POR DOCUMENTO A FIN DEL PERIODO");
  docs.setFontBold(true);
  add<Label>("LblAno1", {8, 28, 50, 17}, "CmShape4").setCaption("Período");
  auto& per = add<TextBox>("TxtPerDoc", {60, 25, 90, 21}, "CmShape4");
  // mesElegido puts the month's last day in this box, and MOSTRAR_AUXDOC takes its cut-off date
  // from the box's digits, so the text has to keep the order year, month, day.
  per.setDateMode(true);
  per.setText("0001/01/01");
  auto& doc = add<Grid>("VSFDOC", {8, 52, 404, 150}, "CmShape4");
  doc.setToolTip("Seleccione un registro para ver los movimientos que generan el saldo");
  disponer(doc, kDocumentos);
  add<Label>("LblAno2", {8, 212, 110, 17}, "CmShape4").setCaption("Total Documentos");
  auto& tot = add<TextBox>("TxtTotDoc", {120, 209, 140, 21}, "CmShape4");
  tot.setNumeric("---,---,---,---,--9.99");

  add<Frame>("CmShape5", {10, 437, 1200, 270});
  auto& det = add<Label>("LblPrecios1", {8, 6, 600, 17}, "CmShape5");
  det.setCaption("MOVIMIENTO AUXILIAR DE LA CUENTA EN EL PERIODO SELECCIONADO");
  det.setFontBold(true);
  auto& imprimir = add<PictureButton>("CMD-IMPRIMIR", {1160, 0, 30, 26}, "CmShape5");
  imprimir.setPictures(common::picture("imprimir.png"));
  imprimir.setToolTip("Imprimir copia de comprobante seleccionado");
  auto& vsfdet = add<Grid>("VSFDET", {8, 28, 1184, 232}, "CmShape5");
  vsfdet.setToolTip("Seleccione un registro para imprimir copia del comprobante generador");
  add<Frame>("CmShape9", {0, 0, 0, 0}).setVisible(false);
  add<DataExchange>("CmDDE1").setVisible(false);  // starts the report program
}

// Connects first, because every query needs conexion_; on failure the form closes and returns
// before the validation object is made or a grid is set up.
void FRMLEDGERVIEW::abrir() {
  const auto& empresa = linkageEmpresa();
  setCaption("Teskal - Consultas Contabilidad - " + empresa.nombre.str() + empresa.texto.str());
  try {
    conexion_.open(conexionAdo().texto.trimmed());
    conexion_.setDateOrder(linkageFormatoFec().orden.trimmed());
  } catch (const data::DbError& e) {
    common::reportDbError("Conecta al Servidor", e);
    close();
    return;
  }
  // The opening asks nothing of the object it makes: one that could not be
  // made or connected is told when an account or third party is checked.
  try {
    // A null result and an exception end alike, with validador_ empty. An object that was made but
    // failed in CONECTA is dropped too, so validar never calls one whose connection threw.
    validador_ = objects::create("MASTERCHECK.CLSVALMAE");
    if (validador_) validador_->invoke("CONECTA", {conexionAdo()});
  } catch (const std::exception&) {
    validador_.reset();
  }

  auto& ctb = grid("VSFCTB");
  // One heading row, twelve months and the total make 14, so a row number from 1 to 12 is the
  // month itself. mesElegido and MOSTRAR_AUXILIAR rely on that.
  ctb.setRows(14);
  ctb.setFixedCols(1);
  disponer(ctb, kSaldos);
  for (int r = 0; r <= 13; ++r) ctb.setRowHeight(r, r == 13 ? 260 : 250);
  for (int m = 1; m <= 12; ++m) ctb.setTextMatrix(m, 0, kMeses[m - 1]);
  ctb.setTextMatrix(13, 0, "TOTAL CUENTA");
  ctb.setCellAlignment(13, 0, Align::Right);
  INICIALIZA_TABLA();
  auto& det = grid("VSFDET");
  det.setRows(1);
  det.setFixedCols(0);
  disponer(det, kDetalle);
  grid("VSFDOC").setFixedCols(0);
  grid("VSFDOC").setRows(1);

  const Date hoy = Date::today();
  label("txtfecha").setCaption(hoy.text());
  ano_ = hoy.year;
  mes_ = hoy.month;
  dia_ = hoy.day;
  // The box starts at today's year; MOSTRAR_AUXILIAR sets ano_ again from the box whenever a month
  // is opened.
  text("TxtAno").setValue(Decimal(static_cast<std::int64_t>(ano_)));
  text("TxtCta").setFocus();
}

// Also copes with an opening that failed, where validador_ is still empty. An error from
// DESCONECTA is swallowed, as the form is going away and nothing depends on the answer.
void FRMLEDGERVIEW::cerrar() {
  conexion_.close();
  if (validador_) {
    try {
      validador_->invoke("DESCONECTA", {});
    } catch (const std::exception&) {
    }
  }
}

// `valido` and `mensaje` are given twice: inside `args` for the object to answer through, and by
// reference so that this method can answer itself. It writes them only when there is no object or
// the call throws; after a call that returns they are left as they are, which is why
// VALIDA_TERCERO presets "S".
void FRMLEDGERVIEW::validar(std::string_view metodo, const objects::Args& args,
                            records::Text<1>& valido, common::Mensaje& mensaje) {
  try {
    if (validador_) {
      validador_->invoke(metodo, args);
      return;
    }
  } catch (const std::exception&) {
  }
  valido = "N";
  mensaje = "Este módulo no está instalado en este equipo.\nMASTERCHECK.CLSVALMAE";
}

// `paso` is what the message shows as the failing step; listar sets it to the column being read.
// Callers return on false and carry on with their next step on true.
bool FRMLEDGERVIEW::sigue(const std::string& paso, const data::DbError& e) {
  static constexpr common::DbErrorReport kInforme{.passOverCode1 = true,
                                                  .silentMissingTable = true};
  return common::reportDbError(kInforme, paso, e) == common::DbErrorCourse::GoOn;
}

// The account as the box holds it at the call, leading and inner blanks
// kept: only the check of the chart takes it without blanks.
std::string FRMLEDGERVIEW::cuentaConsulta() const {
  // A blank box gives an empty string, which MOSTRAR_AUXILIAR and MOSTRAR_AUXDOC take as nothing
  // to list.
  return argumento(text("TxtCta").text(), 20, false);
}

// The sign is dropped and the low fourteen digits kept, so 123456789012345 gives 23456789012345.
// Zero stands for no third party, and filtroConfirmado then skips the check.
long long FRMLEDGERVIEW::tercero() const {
  std::int64_t nit = text("TxtTer").value().toInt64();
  if (nit < 0) nit = -nit;
  return static_cast<long long>(nit % 100000000000000LL);
}

void FRMLEDGERVIEW::filtroConfirmado(bool esTercero) {
  // The balances are listed before the third party is checked, so a number that fails the check
  // has already had its balances queried.
  INICIALIZA_TABLA();
  MOSTRAR_SALDOS();
  if (esTercero && tercero() != 0) VALIDA_TERCERO();
}

// A month clicked: its lines, and for an account with control documents the
// documents' balances at the month's last day, both of the year in the box
// even when the balances shown are of another.
void FRMLEDGERVIEW::mesElegido() {
  // Has to come first: it reads the year box into ano_, which the last day and the cut-off below
  // are worked out from.
  MOSTRAR_AUXILIAR();
  const int fila = grid("VSFCTB").row();
  // Set before the range test, so a click on the heading or on the total row leaves 0 or 13 in
  // mes_.
  mes_ = fila;
  if (check("ChkDoc").value() != 1 || fila < 1 || fila > 12) return;
  // For February 2024 this gives 29 and the cut-off 2024/02/29, which goes to the box for
  // MOSTRAR_AUXDOC and to corte_ for the balance query.
  dia_ = ultimoDia(ano_, mes_);
  const std::string fecha = Date{ano_, mes_, dia_}.text();
  text("TxtPerDoc").setText(fecha);
  corte_ = fecha;
  MOSTRAR_SALDOSDOC();
}

// A search closed without a pick copies nothing; "NAD" or no kind opens none.
void FRMLEDGERVIEW::buscar() {
  struct Destino {
    const char *clase, *codigo, *nombre;
  };
  static constexpr Destino kDestinos[] = {{"CTA", "TxtCta", "TxtCtaNom"},
                                          {"TER", "TxtTer", "TxtTerNom"},
                                          {"SUC", "TxtSuc", "TxtSucNom"},
                                          {"CEN", "TxtCen", "TxtCenNom"},
                                          {"PROY", "TxtProy", "TxtProyNom"}};
  const Destino* d = nullptr;
  for (const Destino& k : kDestinos)
    if (busqueda_ == k.clase) d = &k;
  if (!d) return;
  // The search record is shared by the session, so it is cleared before the kind and year are set;
  // nothing from an earlier search remains.
  seekformEntrada().clear();
  seekformEntrada().tipo = busqueda_;
  // The year is the form's ano_, cut to four digits, not the text now in the year box.
  seekformEntrada().ano = static_cast<unsigned long long>(ano_ % 10000);
  if (!lookups::buscarEnMaestro(*this)) return;
  const SEEKFORM_LINKAGE_SALIDA_T& s = seekformSalida();
  // The third party's box is numeric and takes its code from the number field; the other kinds
  // come as text.
  if (busqueda_ == "TER")
    text(d->codigo).setValue(Decimal(static_cast<std::int64_t>(s.nit.value())));
  else
    text(d->codigo).setText(s.codigo.trimmed());
  text(d->nombre).setText(s.nombre.trimmed());
  // Picking a code runs no query here. With the focus back on its box, Return confirms it and
  // shows the balances.
  text(d->codigo).setFocus();
}

// The voucher of the current movement line, through the print kit and the
// report program; a heading row or a line without type and number prints
// nothing.
void FRMLEDGERVIEW::IMPRIMIR_COMPROBANTE() {
  const auto& g = grid("VSFDET");
  const int r = g.row();
  if (r < 1 || r >= g.rows()) return;
  const records::Text<5> tipo(g.textMatrix(r, 0));
  const records::Text<18> numero(g.textMatrix(r, 1));
  if (tipo.isBlank() && numero.isBlank()) return;
  const std::string fecha = records::Text<10>(g.textMatrix(r, 2)).str();
  // Reads a number from fixed positions, with any character that is not a digit counted as 0 in
  // its place. "2024/01/15" gives 2024, 1 and 15, packed below as 20240115; a blank date gives
  // zeros.
  auto digitos = [&](std::size_t desde, std::size_t cuantos) {
    int v = 0;
    for (std::size_t i = desde; i < desde + cuantos; ++i)
      v = v * 10 + (fecha[i] >= '0' && fecha[i] <= '9' ? fecha[i] - '0' : 0);
    return v;
  };
  // These replace the form's query date, so a search started next uses the voucher's year.
  ano_ = digitos(0, 4);
  mes_ = digitos(5, 2);
  dia_ = digitos(8, 2);
  std::int64_t id = g.value(r, 14).toInt64();
  if (id < 0) id = -id;
  // "KWX " and the path through the form's control, a blank path too; a
  // failure is told.
  const common::ArranqueReportes arranque{.cmdde = &get<DataExchange>("CmDDE1"),
                                          .avisaSiNoInicia = true};
  common::imprimirComprobante(
      "IMPMOVCTB", linkageEmpresa().codigo.value(), tipo.str(), numero.str(),
      static_cast<unsigned long long>(ano_) * 10000 + mes_ * 100 + dia_,
      static_cast<unsigned long long>(id % 100000000000LL), common::Logo::Ruta,
      {.titulo = "Teskal - Consultas Contabilidad",
       .fallo = "No se pudo imprimir el comprobante: ",
       .arranque = &arranque});
}

}  // namespace teskal::ledgerview
