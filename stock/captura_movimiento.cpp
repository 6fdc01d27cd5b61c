/*
 * Runs the stock capture work that does not depend on the kind of movement: header checks, then
 * lines added, changed or removed. A line goes to the work tables in one transaction, and only
 * after the commit do the grid, the preview costs and the totals follow. campo_, set as a box
 * gains focus, tells the checks and the master search which field is meant. costos_ runs parallel
 * to the grid, so each step that adds or removes a row does the same there before contabilizar
 * reads it.
 */
#include "stock/captura_movimiento.h"

#include "common/comprobante/comprobante_capturado.h"
#include "common/comprobante/tipos_permitidos.h"
#include "common/documento/cabecera_captura.h"
#include "common/forms/db_error_message.h"
#include "common/forms/item_fijo.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/records/fields.h"

namespace teskal::stock {

using forms::ComboBox;
using forms::Form;

namespace {

using common::recortar;

// A blank stands in for an empty column, so the list item still gets one character at that
// position.
char primero(const std::string& s) { return s.empty() ? ' ' : s[0]; }

}  // namespace

// modulo_ keeps the pointer and not a copy, so the text passed must outlive the form; a literal
// does.
CapturaMovimiento::CapturaMovimiento(std::string nombre, const char* titulo, const char* modulo,
                                     FilasDeDialogos filas)
    : Form(std::move(nombre)), modulo_(modulo), filas_(filas) {
  setCaption(titulo);
  setIcon("ICO-INV");
  setSize(923, 760);
  setResizable(false);
}

// Zero means no header row has been written yet; agregarLinea creates one on that value.
std::int64_t CapturaMovimiento::capturaId() const { return text("TxtTmpId").value().toInt64(); }

// The widths must agree with leerItem: destino starts at 72 and takes 9 characters, so it ends at
// 80, right before the flags. With suc 1, cen 0 and proy 1, positions 81 to 83 hold "101".
std::string CapturaMovimiento::itemTipo(const std::string& cod, const std::string& nom,
                                        char controla, const std::string& destino, int suc, int cen,
                                        int proy, char contable) {
  // The remainder keeps a flag to one digit, so it cannot run into the next position.
  const auto digito = [](int v) { return std::to_string(v % 10); };
  return common::itemFijo({{1, records::Text<5>(cod).str()},
                           {7, "|"},
                           {9, records::Text<60>(nom).str()},
                           {70, std::string(1, controla)},
                           {72, records::Text<9>(destino).str()},
                           {81, digito(suc)},
                           {82, digito(cen)},
                           {83, digito(proy)},
                           {84, std::string(1, contable)}});
}

// Reads by the positions itemTipo writes, so both change together. Only "1" turns a flag on; the
// blank that primero gives for an empty com_inv_ctb reads as not contable.
CapturaMovimiento::DatosTipo CapturaMovimiento::leerItem(const std::string& item) {
  const auto parte = [&](std::size_t pos, std::size_t n) {
    return common::parteItem(item, pos, n);
  };
  DatosTipo d;
  d.codigo = recortar(parte(1, 5));
  d.controla = parte(70, 1)[0];
  d.destino = recortar(parte(72, 9));
  d.suc = parte(81, 1) == "1";
  d.cen = parte(82, 1) == "1";
  d.proy = parte(83, 1) == "1";
  d.contable = parte(84, 1) == "1";
  return d;
}

// filtro is joined as SQL text after an AND, so it must be a complete condition, and one with an
// OR needs its own parentheses.
void CapturaMovimiento::cargarTipos(Form& f, data::Connection& conexion, const char* filtro) {
  ComboBox& cbo = f.combo("CboCom");
  cbo.clear();
  try {
    data::Recordset rs;
    common::cabecera::leerTipos(
        rs, conexion,
        "com_cod, com_nom, com_controla, com_inv_tip_inf, com_suc, com_cen, com_proy, com_inv_ctb",
        std::string("com_inv = 1 AND com_inv_compra = 0 AND ") + filtro);
    // Each item shown as it is laid out, the type's attributes at their
    // positions, where the choice reads them back.
    for (; !rs.eof(); rs.moveNext())
      cbo.addItem(
          itemTipo(rs["com_cod"].str(), rs["com_nom"].str(), primero(rs["com_controla"].str()),
                   rs["com_inv_tip_inf"].str(), static_cast<int>(rs["com_suc"].int64()),
                   static_cast<int>(rs["com_cen"].int64()),
                   static_cast<int>(rs["com_proy"].int64()), primero(rs["com_inv_ctb"].str())));
  } catch (const data::DbError& e) {
    // A fault halfway through the reading would otherwise leave the types added so far on offer.
    cbo.clear();  // rights fail closed
    common::reportDbError("Carga Comprobantes", e);
  }
}

void CapturaMovimiento::ACTUALIZAR_TABLAS() {
  actualizarTablas(
      *this, [this] { return grabar(); }, [this] { IMPRIMIR_COMPROBANTE(); });
}

void CapturaMovimiento::eventosCabecera() {
  using forms::Event;
  on(Event::Closed, &CapturaMovimiento::cerrar);
  on("MNU-SALIR", Event::Click, [this] { close(); });
  for (const char* n : {"CMD-SALVAR", "MNU-SALVAR"})
    on(n, Event::Click, &CapturaMovimiento::ACTUALIZAR_TABLAS);
  on("CboCom", Event::GotFocus, [this] { enfocado("COM"); });
  // A disabled list passes without a selection, since the user could not choose there.
  on("CboCom", Event::LostFocus, [this] {
    common::exigirComprobante(*this,
                              combo("CboCom").listIndex() >= 0 || !combo("CboCom").enabled());
  });
  on("TxtNum", Event::GotFocus, [this] { enfocado("NUM"); });
  on("TxtNum", Event::LostFocus, [this] { common::exigirNumero(*this); });
  for (const char* n : {"TXTANO", "TXTMES"})
    on(n, Event::GotFocus, [this] { label("LblRow").setCaption(""); });
  on("TXTDIA", Event::GotFocus, [this] { enfocado("FEC"); });
  on("TXTDIA", Event::LostFocus, &CapturaMovimiento::validarDia);
  // For a destino that is neither of these two, campo_ keeps the field entered before.
  on("TxtIDProvee", Event::GotFocus, [this] {
    label("LblRow").setCaption("");
    if (tipo_.destino == "Nit") campo_ = "TER";
    if (tipo_.destino == "Bodega") campo_ = "BD1";
  });
  // The branch takes the user's default when blank.
  on("txtSuc", Event::GotFocus, [this] {
    // Filled in on entry, before the check that runs on leaving, so the default is validated like
    // typed text.
    if (records::Text<5>(text("txtSuc").text()).isBlank())
      text("txtSuc").setText(linkageDefaultInv().sucursal.trimmed());
    enfocado("SUC");
  });
  // The cost centre takes the user's default when blank, where the session
  // record carries one.
  on("txtCen", Event::GotFocus, [this] {
    if (records::Text<5>(text("txtCen").text()).isBlank())
      text("txtCen").setText(linkageDefaultInv().codigo.trimmed());
    enfocado("CEN");
  });
  on("TxtProy", Event::GotFocus, [this] { enfocado("PROY"); });
  // Return checks at once, without waiting for the focus to move.
  for (Event e : {Event::LostFocus, Event::Return}) {
    on("txtSuc", e, &CapturaMovimiento::VALIDA_SUCURSAL);
    on("txtCen", e, &CapturaMovimiento::VALIDA_CENTRO);
  }
  on("TxtProy", Event::LostFocus, &CapturaMovimiento::VALIDA_PROYECTO);
  on("MnuBuscar", Event::Click, &CapturaMovimiento::buscarMaestro);
  on("TxtCod", Event::GotFocus, [this] { enfocado("ART"); });
}

// The timer stops first, so no tick uses the connection while the capture is being deleted.
void CapturaMovimiento::cerrar() {
  keepAlive_.stop();
  common::cabecera::borrarCaptura(conexion_, capturaId(), "Elimina Temporal");
}

// fecha_ must already hold a date, because stoll throws on text without leading digits; "20250314"
// gives 2025. The module is compared as a string_view because comparing the bare pointers would
// compare addresses.
void CapturaMovimiento::CARGAR_PUC() {
  // Only the list starts with a blank entry.
  cargarCuentasInventario(*this, conexion_, std::stoll(fecha_.substr(0, 4)),
                          std::string_view(modulo_) != "ent");
}

// The header's checks only check: the work header is written once, by the
// first line, and the save stores it as it was then.
void CapturaMovimiento::validarDia() { fechaDigitada(*this, fecha_); }

// The check runs only while campo_ still names this box; once another field has claimed it, the
// call does nothing.
void CapturaMovimiento::VALIDA_TERCERO() {
  if (campo_ == "TER") validarTercero(*this);
}

void CapturaMovimiento::VALIDA_SUCURSAL() {
  if (campo_ == "SUC") validarOrganizacion(*this, campo_);
}

void CapturaMovimiento::VALIDA_CENTRO() {
  if (campo_ == "CEN") validarOrganizacion(*this, campo_);
}

void CapturaMovimiento::VALIDA_PROYECTO() {
  if (campo_ == "PROY") validarOrganizacion(*this, campo_);
}

// The search's year is the year box as typed, unsigned in four digits.
void CapturaMovimiento::buscarMaestro() {
  // The remainder leaves four digits at most, so the padding length below cannot go under zero.
  // For example, 12025 gives "2025" and -25.7 gives "0025".
  const auto ano = text("TXTANO").value().abs().truncate(0).toInt64() % 10000;
  std::string digitos = std::to_string(ano);
  buscarEnMaestros(*this, campo_, std::string(4 - digitos.size(), '0') + digitos);
}

void CapturaMovimiento::enfocado(const char* campo) {
  label("LblRow").setCaption("");
  campo_ = campo;
}

std::int64_t CapturaMovimiento::crearCabecera() {
  return crearCabeceraMovimiento(*this, conexion_, modulo_, tipo_.codigo, fecha_);
}

// The namespace is needed in the call: the bare name would find this method, which hides the free
// function.
void CapturaMovimiento::descartarSeleccion() {
  stock::descartarSeleccion(conexion_, filas_, {tablaSer_, tablaLot_, loteDeBarras_});
}

// agregarLinea moves the grid's row while it fills it, and the flag keeps that from showing a
// half-filled line.
void CapturaMovimiento::MOSTRAR_DATOS_DETALLE() {
  if (!adicionando_) mostrarDetalleLinea(*this, conexion_, 10, columnas_.bodega);
}

bool CapturaMovimiento::agregarLinea(
    const std::function<std::int64_t(std::int64_t, std::int64_t)>& escribir, const Decimal& costo,
    const std::string& codigo, const std::function<void(int, std::int64_t)>& poner) {
  const std::int64_t previo = capturaId();
  // The leading "0" makes a caption that does not start with a digit read as 0 instead of
  // throwing; "12" becomes "012", still 12 in base ten.
  const std::int64_t enlazada =
      label("LblIdDet").caption().empty() ? 0 : std::stoll("0" + label("LblIdDet").caption());
  std::int64_t tmpId = previo;
  std::int64_t idDet = 0;
  try {
    // Header, line and selection share the transaction, so a first line that fails leaves no
    // header alone. TxtTmpId is not touched until afterwards, so a retry still finds previo at 0
    // and creates the header again.
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      tmpId = previo == 0 ? crearCabecera() : previo;
      idDet = escribir(tmpId, enlazada);
      copiarSeleccion(tmpId, idDet);
    });
  } catch (const data::DbError& e) {
    // The keys must still be set here, as they tell which dialog rows to discard.
    descartarSeleccion();
    common::reportDbError("Adiciona Registro", e);
    return false;
  }
  tablaSer_.clear();
  tablaLot_.clear();
  loteDeBarras_ = false;
  fijarCabecera(*this, previo, tmpId);
  adicionando_ = true;
  forms::Grid& g = grid("TABMOV");
  // Row 0 is the heading, so the old row count is the new row's index: with only the heading,
  // rows() is 1 and the line goes in row 1.
  const int nueva = g.rows();
  g.setRows(nueva + 1);
  g.setTextMatrix(nueva, 0, std::to_string(nueva));
  poner(nueva, idDet);
  g.setRow(nueva);
  // Must come before contabilizar, which needs a cost for the row just added.
  costos_.push_back(costo);
  contabilizar(codigo);
  TOTALIZAR_COMPROBANTE();
  limpiarLinea();
  adicionando_ = false;
  return true;
}

// The flag is reset first, so a product typed by hand after a label does not keep taking the
// label's lot.
bool CapturaMovimiento::etiquetaEnCodigo() {
  barras_ = false;
  if (leerEtiquetaQuorvantis(text("TxtCod").text())) {
    text("TxtCod").setText(linkageBarras().codigo.trimmed());
    barras_ = true;
  }
  return barras_;
}

// The unit cost is shown without its sign and the value keeps it: -12.349 loads as 12.34 in the
// first box and -12.34 in the second.
int CapturaMovimiento::cargarCambio(const char* titulo, int colCosto, int colValor) {
  const int fila = filaParaCambio(*this, titulo);
  if (fila == 0) return 0;
  const forms::Grid& g = grid("TABMOV");
  cargarLineaMovimiento(*this, fila, columnas_);
  text("TxtCosUni").setValue(g.value(fila, colCosto).abs().truncate(2));
  text("TxtValor").setValue(g.value(fila, colValor).truncate(2));
  // The row was accepted by the product check when it was added.
  codigoArt_ = records::Text<20>(g.textMatrix(fila, 1)).trimmed();
  filaCambio_ = fila;
  return fila;
}

void CapturaMovimiento::modificarLinea(
    const std::function<bool(std::int64_t)>& leer,
    const std::function<void(std::int64_t, std::int64_t)>& escribir,
    const std::function<void(int, std::int64_t)>& poner, const Decimal& costo,
    const std::string& codigo) {
  const int fila = filaCambio_;
  // Rows 1 to rows() - 1 are lines; 0 means that no change is open.
  if (fila < 1 || fila >= grid("TABMOV").rows()) return;
  const std::int64_t idDet = numeroEntero(label("LblIdDet").caption());
  // When leer refuses, filaCambio_ stays set, so the user can correct the boxes and try again.
  // costo and codigo are references, so what leer fills in reaches cambioGrabado.
  if (!leer(idDet)) return;
  const std::int64_t tmpId = capturaId();
  const auto reescribir = [&] {
    escribir(tmpId, idDet);
    copiarSeleccion(tmpId, idDet);
  };
  // A failed write returns before the grid or costos_ is touched, and the row stays under change.
  if (!reescribirLinea(conexion_, tmpId, idDet, kTituloCambio, reescribir,
                       [this] { descartarSeleccion(); }))
    return;
  poner(fila, idDet);
  cambioGrabado(fila, costo, codigo);
}

void CapturaMovimiento::cambioGrabado(int fila, const Decimal& costo, const std::string& codigo) {
  tablaSer_.clear();
  tablaLot_.clear();
  // Grid rows count from 1 and the vector from 0, so row 2 replaces costos_[1].
  costos_[fila - 1] = costo;
  contabilizar(codigo);
  TOTALIZAR_COMPROBANTE();
  limpiarLinea();
  filaCambio_ = 0;
  salirCambioLinea(*this);
}

// Its work row first (its serials and lots follow it), then the grid row.
void CapturaMovimiento::retirarRegistro(const char* sinFila, bool idSinFila) {
  const int fila = retirarLinea(*this, conexion_, capturaId(), sinFila, idSinFila);
  if (fila == 0) return;
  grid("TABMOV").removeRow(fila);
  // Erasing shifts the later costs down as the grid does its rows: with row 2 of 3 gone, the third
  // cost moves to index 1, matching the new row 2.
  costos_.erase(costos_.begin() + (fila - 1));
  contabilizar();
  TOTALIZAR_COMPROBANTE();
}

void CapturaMovimiento::contabilizar(const std::string& avisar) {
  contabilizarLineas(
      *this, costos_, cuentasVistas_, [this](const std::string& c) { return cuenta(c); }, avisar);
}

// An empty account is remembered too, so a product without one is not queried again. The reference
// returned stays valid as more products are added, because a map insert does not move existing
// entries. If the query throws, nothing is stored and the next call asks again.
const std::string& CapturaMovimiento::cuenta(const std::string& codigo) {
  auto it = cuentas_.find(codigo);
  if (it != cuentas_.end()) return it->second;
  return cuentas_.emplace(codigo, cuentaInventario(conexion_, codigo)).first->second;
}

}  // namespace teskal::stock
