// The lot row edit of the stock card.
#include "stockview/frmmodlot.h"

#include "common/forms/db_error_message.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "stockview/kardex_records.h"

namespace teskal::stockview {

using namespace forms;

// Reads a date typed year first and returns it as yyyy-mm-dd, or nothing if it can't be used. Only
// the first ten characters count, and slashes, hyphens and spaces are skipped: 2024/02/07 and
// 20240207 both give 2024-02-07. Day first fails, since 07/02/2024 reads as year 0702, below 1900.
std::optional<std::string> fechaTecleada(std::string_view texto) {
  texto = texto.substr(0, 10);
  std::string digitos;
  for (char ch : texto) {
    if (ch >= '0' && ch <= '9')
      digitos += ch;
    else if (ch != '/' && ch != '-' && ch != ' ')
      return std::nullopt;
  }
  // Exactly eight digits are needed for the fixed cuts below and for stoi to have digits to
  // convert; an empty box ends here.
  if (digitos.size() != 8) return std::nullopt;
  const Date d{std::stoi(digitos.substr(0, 4)), std::stoi(digitos.substr(4, 2)),
               std::stoi(digitos.substr(6, 2))};
  if (!d.valid() || d.year < 1900) return std::nullopt;
  return digitos.substr(0, 4) + "-" + digitos.substr(4, 2) + "-" + digitos.substr(6, 2);
}

std::optional<Decimal> cantidadTecleada(std::string_view texto) {
  std::string limpio;
  for (char ch : texto)
    if (ch != ',') limpio += ch;
  const auto v = Decimal::parse(limpio);
  if (!v) return std::nullopt;
  return v->abs().truncate(4);
}

FrmModLot::FrmModLot() : Form("FrmModLot") {
  setCaption("Modifica Datos Lote de Producto");
  setIcon("ICOCTB");
  setSize(420, 200);
  struct Caja {
    const char *lbl, *caption, *txt, *tip;
    int top;
  };
  for (const Caja& k :
       {Caja{"LABEL5", "Lote", "TXTLOTE", "Digite el Lote del registro", 15},
        Caja{"LABEL6", "Fecha Fabricado", "TXTFFAB", "Fecha de fabricación del Lote", 45},
        Caja{"LABEL8", "Fecha Vencimiento", "TXTFVEN", "Fecha de vencimiento del lote", 75},
        Caja{"LABEL9", "Cantidad", "TXTCANTIDAD", "Cantidad de productos con este lote", 105}}) {
    add<Label>(k.lbl, {15, k.top + 3, 120, 17}).setCaption(k.caption);
    add<TextBox>(k.txt, {140, k.top, 250, 21}).setToolTip(k.tip);
  }
  // Thirty matches the Text<30> used on saving, and ten matches the characters fechaTecleada
  // reads.
  text("TXTLOTE").setMaxLength(30);
  text("TXTFFAB").setMaxLength(10);
  text("TXTFVEN").setMaxLength(10);
  text("TXTCANTIDAD").setAlignment(Align::Right);
  text("TXTCANTIDAD").setText("0.0000");
  on(Event::Opened, &FrmModLot::abrir);
  botonesEdicion(
      *this, conexion_, 145, "Está seguro de eliminar el lote ?", [this] { SALVAR_DATOS(); },
      [this] { BORRAR_DATOS(); });
}

// Today's date goes in first, so the boxes hold usable dates even when the connection fails or the
// row is not found.
void FrmModLot::abrir() {
  const Date hoy = Date::today();
  char fecha[16];
  // Eight digits with zero padding, such as 20240207, a form fechaTecleada accepts back.
  std::snprintf(fecha, sizeof fecha, "%04d%02d%02d", hoy.year, hoy.month, hoy.day);
  text("TXTFFAB").setText(fecha);
  text("TXTFVEN").setText(fecha);
  if (!common::abrirConexion(*this, conexion_, "")) return;
  const auto& k = lkConsultaLote();
  try {
    // The year picks the table, so 2024 reads movinv_lot_2024. Dates come as yyyymmdd so that an
    // untouched box passes the check on saving.
    data::Recordset rs(conexion_,
                       "SELECT lot_lote, DATE_FORMAT(lot_fecprod, '%Y%m%d') AS fecprod, "
                       "DATE_FORMAT(lot_fecven, '%Y%m%d') AS fecven, lot_cantidad FROM " +
                           data::yearTable("movinv_lot_", static_cast<int>(k.ano.value())) +
                           " WHERE lot_id = ?",
                       {static_cast<long long>(k.id.value())});
    // No row with that id, as when the card passed zero: the form stays open with its starting
    // values.
    if (rs.eof()) return;
    text("TXTLOTE").setText(rs["lot_lote"].str());
    text("TXTFFAB").setText(rs["fecprod"].str());
    text("TXTFVEN").setText(rs["fecven"].str());
    // Shown without sign and with four decimals, the same form cantidadTecleada returns on saving.
    text("TXTCANTIDAD").setText(rs["lot_cantidad"].decimal().abs().toString(4));
  } catch (const data::DbError& e) {
    common::reportDbError("", e);
  }
}

// The row of the consulted line written, changed or deleted by the
// kernel's operation, which checks the right and the company.
void FrmModLot::escribirLote(bool borrar, const std::string& lote, const data::Value& fab,
                             const data::Value& ven, const Decimal& cantidad) {
  const auto& k = lkConsultaLote();
  // Run for its effect; no result is read. The arguments follow the procedure's parameter order,
  // with the company taken from the session and the rest of the key from the consulted line. A
  // DbError passes up to ejecutarEdicion.
  data::Recordset rs(
      conexion_, "CALL sp_kernel_corregir_lote(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {linkageEmpresa().codigo.value(), static_cast<long long>(k.ano.value()),
       static_cast<long long>(k.id.value()), static_cast<long long>(k.cab.value()),
       static_cast<long long>(k.det.value()), borrar ? 1 : 0, lote, fab, ven, cantidad});
}

// All three boxes are parsed before anything is written. The first bad one, in screen order, is
// named by its label and gets the focus, and the form stays open.
void FrmModLot::SALVAR_DATOS() {
  const auto fab = fechaTecleada(text("TXTFFAB").text());
  const auto ven = fechaTecleada(text("TXTFVEN").text());
  const auto cantidad = cantidadTecleada(text("TXTCANTIDAD").text());
  for (const auto& [ok, lbl, caja] : {std::tuple{fab.has_value(), "LABEL6", "TXTFFAB"},
                                      {ven.has_value(), "LABEL8", "TXTFVEN"},
                                      {cantidad.has_value(), "LABEL9", "TXTCANTIDAD"}})
    if (!ok) {
      msgBox(kDatoInvalido + label(lbl).caption(), kTituloProceso, mb::kCritical);
      text(caja).setFocus();
      return;
    }
  const std::string lote = records::Text<30>(text("TXTLOTE").text()).str();
  // The optionals can be dereferenced here because the loop above returned if one was empty.
  ejecutarEdicion(*this, [&] { escribirLote(false, lote, *fab, *ven, *cantidad); });
}

// The key alone identifies the row to delete, so the data arguments go empty and the boxes are not
// checked.
void FrmModLot::BORRAR_DATOS() {
  ejecutarEdicion(*this, [&] { escribirLote(true, "", data::Value(), data::Value(), {}); });
}

// Adds the save and delete buttons, each asking for confirmation before its callback runs. The
// connection is held by reference until Closed, so it must live as long as the form, as a member
// does.
void botonesEdicion(Form& f, data::Connection& conexion, int top, const char* preguntaBorrar,
                    std::function<void()> salvar, std::function<void()> borrar) {
  f.add<CommandButton>("CMD-SALVAR", {140, top, 120, 28}).setCaption("Actualizar Tablas");
  f.add<CommandButton>("AMCButton8", {270, top, 120, 28}).setCaption("Eliminar registro");
  f.on(Event::Closed, [&conexion] { conexion.close(); });
  f.on("CMD-SALVAR", Event::Click, [salvar = std::move(salvar)] {
    if (msgBox("Está seguro de realizar los cambios ?", kTituloProceso,
               mb::kYesNo + mb::kQuestion) == mb::kYes)
      salvar();
  });
  // The question is kept as a bare pointer and read at click time, so callers must pass text that
  // outlives the form, such as a literal.
  f.on("AMCButton8", Event::Click, [preguntaBorrar, borrar = std::move(borrar)] {
    if (msgBox(preguntaBorrar, kTituloProceso, mb::kYesNo + mb::kQuestion) == mb::kYes) borrar();
  });
}

// Closes the form only when the operation succeeds. After a DbError it stays open with what was
// typed, ready for another try.
void ejecutarEdicion(Form& f, const std::function<void()>& ejecutar) {
  try {
    ejecutar();
  } catch (const data::DbError& e) {
    common::reportDbError("", e);
    return;
  }
  f.close();
}

}  // namespace teskal::stockview
