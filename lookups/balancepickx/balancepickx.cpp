#include "lookups/balancepickx/balancepickx.h"

#include <optional>
#include <string>

#include "common/documento/saldos_documento.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/records/fields.h"

namespace teskal::balancepickx {

using namespace forms;

namespace {

constexpr int kComentario = 1500;  // characters of the comment kept

constexpr forms::GridColumn kColumnas[] = {
    {"Tipo Doc", 855, "#", false, Align::Left},
    {"Número Documento", 1575, "#,###", false, Align::Left},
    {"Fecha Docum", 1200, "", false, Align::Center},
    {"Fecha Vence", 1200, "Short Date", false, Align::Center},
    {"Dias Venc", 960, "#,###", false, Align::Right},
    {"Suc", 600, "#,###", false, Align::Left},
    {"Cen C", 600, "#,###", false, Align::Left},
    {"Proy", 600, "#,###", false, Align::Left},
    {"Saldo Documento", 1395, "#,##9.99", false, Align::Right},
    {"Valor a Causar", 1395, "#,##9.99", false, Align::Right},
    {"Sel", 495, "", false, Align::Center},
    {"Nat", 465, "", false, Align::Center},
    {"Fila", 960, "", false, Align::Right},
};
enum Col {
  kTipo,
  kNumero,
  kEmision,
  kVence,
  kDias,
  kSuc,
  kCen,
  kProy,
  kSaldo,
  kValor,
  kSel,
  kNat,
  kFila
};

std::string modulo() { return duesviewEntrada().modulo.trimmed(); }

// The first N characters (not bytes) of a text, without trailing blanks.
template <std::size_t N>
std::string corto(std::string_view texto) {
  return records::Text<N>(texto).trimmed();
}

}  // namespace

BALANCEPICK::BALANCEPICK() : Form("BALANCEPICK") {
  setCaption("Saldo de Cuentas por Documento de Control");
  setSize(860, 520);
  setResizable(false);

  auto& tabla = common::disponerSaldos(*this, 860, 330, kColumnas);
  tabla.setEditable(true);
  tabla.setSelectionMode(Grid::SelectionMode::Free);
  for (int c = 0; c < tabla.cols(); ++c) tabla.setColEditable(c, c == kValor || c == kSel);
  auto& modulo = add<Label>("lblModulo", {600, 12, 60, 20});
  modulo.setTransparent(true);
  modulo.setForeColor(0x1F3864);
  modulo.setFontBold(true);

  add<Label>("CmStatic1", {560, 394, 110, 20}).setCaption("Total Selección");
  auto& total = add<TextBox>("TxtTotal", {670, 392, 180, 22});
  total.setNumeric("---,---,---,--9.99");
  total.setText("0.00");
  add<Label>("CmStatic2", {10, 394, 100, 20}).setCaption("Comentario");
  auto& comentario = add<TextBox>("TxtComenta", {10, 416, 530, 94});
  comentario.setMultiLine(true);
  add<CommandButton>("CMD-LISTA", {560, 430, 290, 30})
      .setCaption("Crear lista de registros a marcar");

  on(Event::Opened, &BALANCEPICK::opened);
  on(Event::Closed, &BALANCEPICK::closed);
  on("TABDOC", Event::KeyUp, &BALANCEPICK::teclaTabla);
  on("TABDOC", Event::BeforeEdit,
     [](EventArgs& e) { e.cancel = e.col != kValor && e.col != kSel; });
  on("TABDOC", Event::ValidateEdit, &BALANCEPICK::validarEdicion);
  on("TABDOC", Event::AfterEdit, &BALANCEPICK::TOTALIZAR_COMPROBANTE);
  on("TxtComenta", Event::KeyUp, [this](EventArgs& e) {
    if (e.keyCode == 'X' && (e.shift & shift::kCtrl)) close();
  });
  on("CMD-LISTA", Event::Click, &BALANCEPICK::crearLista);
}

void BALANCEPICK::opened() {
  setCaption(common::tituloSaldos(label("lblversion").caption()));
  label("lblModulo").setCaption(duesviewEntrada().modulo.str());
  lista_.clear();  // the first listing of an opening never applies a list
  MOSTRAR_DOCUMENTOS();
  const BALANCEPICK_LINKAGE_ENTRADA_T& e = balancepickEntrada();
  label("LblCuenta").setCaption(common::rotuloCuenta(e.cuenta));
  label("LblTercero").setCaption(common::rotuloTercero(e.tercero.value()));
  setFocus(&grid("TABDOC"));
}

// The advance row (its project the number 0, the rest blank), then every
// row of the routine, each valued at its whole balance; in
// list mode every one of them marked. A failure leaves the advance row alone.
void BALANCEPICK::MOSTRAR_DOCUMENTOS() {
  Grid& tabla = grid("TABDOC");
  tabla.setRows(2);
  tabla.setTopRow(1);
  for (int c = 0; c < tabla.cols(); ++c) tabla.setTextMatrix(1, c, "");
  tabla.setTextMatrix(1, kTipo, std::string(common::kTipoAnticipo));
  tabla.setTextMatrix(1, kNumero, std::string(common::kTextoAnticipo));
  tabla.setValue(1, kProy, Decimal());
  const bool enLista = !lista_.empty();
  const std::string m = modulo();
  const BALANCEPICK_LINKAGE_ENTRADA_T& e = balancepickEntrada();
  const std::string fecha = e.fecha.str();
  // The procedure takes the whole account, its trailing blanks removed.
  const std::string cuenta = common::sinBlancosFinales(e.cuenta.str());
  try {
    if (!conexion_.isOpen()) conexion_.open(conexionAdo().texto.trimmed());
    data::Recordset rs(
        conexion_, "CALL sp_buscadocx(?, ?, ?, ?, ?)",
        {linkageEmpresa().codigo.value(), cuenta, e.tercero.value(),
         fecha.substr(0, 4) + "/" + fecha.substr(4, 2) + "/" + fecha.substr(6, 2), lista_});
    for (; !rs.eof(); rs.moveNext()) {
      const common::SaldoDocumento d = common::leerSaldoDocumento(rs);
      const int r = tabla.rows();
      tabla.setRows(r + 1);
      // The balance as the module settles it: a receipt collects what is
      // owed on a credit account with the opposite sign, a disbursement on a
      // debit account likewise.
      Decimal saldo = d.saldo;
      if ((d.naturaleza == "Deb" && m == "cde") || (d.naturaleza == "Cre" && m == "rdc"))
        saldo = -saldo;
      tabla.setTextMatrix(r, kTipo, d.tipo);
      tabla.setTextMatrix(r, kNumero, d.numero);
      tabla.setTextMatrix(r, kEmision, d.emision);
      tabla.setTextMatrix(r, kVence, d.vence);
      tabla.setValue(r, kDias, Decimal(d.dias % 10000000000LL));
      tabla.setTextMatrix(r, kSuc, d.sucursal);
      tabla.setTextMatrix(r, kCen, d.centro);
      tabla.setTextMatrix(r, kProy, d.proyecto);
      tabla.setValue(r, kSaldo, saldo);
      tabla.setValue(r, kValor, saldo);
      tabla.setTextMatrix(r, kSel, enLista ? "1" : "0");
      tabla.setTextMatrix(r, kNat, d.naturaleza);
      tabla.setValue(r, kFila, Decimal(r));
    }
  } catch (const data::DbError& error) {
    tabla.setRows(2);
    common::informarFallaSaldos(error, std::stoi(fecha.substr(0, 4)));
  }
  TOTALIZAR_COMPROBANTE();
}

void BALANCEPICK::teclaTabla(EventArgs& e) {
  if (e.keyCode == vk::kReturn || e.keyCode == vk::kSpace) {
    SELECCIONAR_DOCUMENTO();
    TOTALIZAR_COMPROBANTE();
  } else if (e.keyCode == 'X' && (e.shift & shift::kCtrl)) {
    close();
  }
}

void BALANCEPICK::SELECCIONAR_DOCUMENTO() {
  Grid& tabla = grid("TABDOC");
  const int r = tabla.row();
  if (r <= 0 || r >= tabla.rows()) return;
  BALANCEPICK_LINKAGE_SALIDA_T& s = balancepickSalida();
  if (tabla.textMatrix(r, kTipo) == common::kTipoAnticipo) {
    common::elegirAnticipo(s);
  } else {
    common::SaldoDocumento d;
    d.naturaleza = tabla.textMatrix(r, kNat);
    d.tipo = tabla.textMatrix(r, kTipo);
    d.numero = tabla.textMatrix(r, kNumero);
    d.dias = tabla.value(r, kDias).truncate(0).toInt64();
    d.sucursal = tabla.textMatrix(r, kSuc);
    d.centro = tabla.textMatrix(r, kCen);
    d.proyecto = tabla.textMatrix(r, kProy);
    d.saldo = tabla.value(r, kValor);
    common::elegirDocumento(s, d);
  }
  tabla.setTextMatrix(r, kSel, "1");
  elegido_ = true;
}

// A row counts when its mark is 1 or -1 (as a stored mark may be written).
bool BALANCEPICK::marcada(int fila) const {
  const std::string& m = grid("TABDOC").textMatrix(fila, kSel);
  return m == "1" || m == "-1";
}

void BALANCEPICK::TOTALIZAR_COMPROBANTE() {
  const Grid& tabla = grid("TABDOC");
  Decimal total;
  for (int r = 1; r < tabla.rows(); ++r)
    if (marcada(r)) total = total + tabla.value(r, kValor).truncate(2);
  text("TxtTotal").setText(total.toString(2));
}

// Only the value to apply and the mark are edited. The value is never
// greater than the balance, both taken with their signs; a text that is no
// number is 0.
void BALANCEPICK::validarEdicion(EventArgs& e) {
  if (e.col == kSel) return;
  if (e.col != kValor) {
    e.cancel = true;
    return;
  }
  Grid& tabla = grid("TABDOC");
  // A text that is no number is the value 0.
  const Decimal v = Decimal::parse(tabla.editText()).value_or(Decimal()).truncate(2);
  const Decimal saldo = tabla.value(e.row, kSaldo).truncate(2);
  if (v > saldo) {
    msgBox("El valor a afectar no puede ser mayor al saldo del documento",
           "TeskalERP - Valida Valor", mb::kCritical);
    tabla.setValue(e.row, kValor, saldo);
    e.cancel = true;
    TOTALIZAR_COMPROBANTE();
    return;
  }
  tabla.setEditText(v.toString(2));
}

// The list dialog, then the documents again: those the list names, marked;
// a blank list, every document unmarked. Marks and typed values go.
void BALANCEPICK::crearLista() {
  if (!common::callForm(*this, "FRMLISTA")) return;
  lista_ = linkageListaSelb().str();
  lista_.resize(
      lista_.find_last_not_of(' ') == std::string::npos ? 0 : lista_.find_last_not_of(' ') + 1);
  MOSTRAR_DOCUMENTOS();
}

void BALANCEPICK::closed() {
  GRABAR_TEMPORAL();
  conexion_.close();
}

// The marked rows replace this account, user and module's work rows in one
// unit of work; "S" only once they are in. A failure writes nothing.
void BALANCEPICK::GRABAR_TEMPORAL() {
  if (!conexion_.isOpen()) return;
  const Grid& tabla = grid("TABDOC");
  const DUESVIEW_LINKAGE_ENTRADA_T& d = duesviewEntrada();
  const std::string cuenta = d.cuenta.trimmed();
  const std::string usuario = linkageUsuario().usuario.trimmed();
  const std::string m = modulo();
  const std::string comentario = corto<kComentario>(text("TxtComenta").text());
  int escritas = 0;
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      escritas = 0;
      conexion_.execute(
          "DELETE FROM tmp_rdc_creditos WHERE tmp_cta = ? AND tmp_usuario = ? AND tmp_modulo = ?",
          {cuenta, usuario, m});
      for (int r = 1; r < tabla.rows(); ++r) {
        if (!marcada(r)) continue;
        conexion_.execute(
            "INSERT INTO tmp_rdc_creditos (tmp_cta, tmp_nit, tmp_tdoc, tmp_ndoc, tmp_suc, "
            "tmp_cen, tmp_proy, tmp_cuota_val, tmp_cuota_intc, tmp_cuota_intm, tmp_usuario, "
            "tmp_modulo, tmp_comenta) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?)",
            {cuenta, d.tercero.value(), corto<5>(tabla.textMatrix(r, kTipo)),
             corto<20>(tabla.textMatrix(r, kNumero)), corto<5>(tabla.textMatrix(r, kSuc)),
             corto<5>(tabla.textMatrix(r, kCen)), corto<5>(tabla.textMatrix(r, kProy)),
             tabla.value(r, kValor).truncate(2), usuario, m, comentario});
        ++escritas;
      }
    });
  } catch (const data::DbError& error) {
    common::reportDbError("Graba Documentos", error);
    return;
  }
  if (escritas > 0) duesviewSalida().aceptado = "S";
}

}  // namespace teskal::balancepickx
