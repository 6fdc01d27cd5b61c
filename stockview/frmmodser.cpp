// The serial row edit of the stock card.
#include "stockview/frmmodser.h"

#include <span>
#include <string>
#include <tuple>

#include "common/forms/db_error_message.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/records/decimal.h"
#include "stockview/frmmodlot.h"
#include "stockview/kardex_records.h"

namespace teskal::stockview {

using namespace forms;

namespace {

// Edits one serial row of the stock card. One table of boxes drives the layout, the loading and
// the saving, so its order must follow the values the stored procedure takes. Opening fills the
// boxes from the row named by LK-CONSULTA-SERIE. A save turns the boxes into values and a delete
// sends blanks, both through escribirSerie inside ejecutarEdicion. The link record is read again
// at the write, so it must still name the row that was loaded.
struct Caja {
  const char *lbl, *caption, *txt, *tip, *columna;
  int ancho;  // characters; 0 for a year
};
// SALVAR_DATOS sends the values in this order and BORRAR_DATOS its placeholders, so a box added or
// moved here also changes the SELECT, the blanks and the call's markers.
constexpr Caja kCajas[] = {
    {"LABEL1", "Serie", "TXTSERIE", "Digite la serie del producto", "ser_serie", 30},
    {"LABEL2", "Marca", "TXTMARCA", "Marca del Productp", "ser_marca", 20},
    {"LABEL3", "Motor", "TXTMOTOR", "Digite la descripción o número de motor", "ser_motor", 20},
    {"LABEL4", "Chasis", "TXTCHASIS", "Digite la descripción o número de chasis", "ser_chasis", 20},
    {"LABEL5", "Color", "TXTCOLOR", "Digite la descripción del color", "ser_color", 20},
    {"LABEL6", "Año Fabricación", "TXTANOF", "Digite el año de fabricación", "ser_anof", 0},
    {"LABEL7", "Año Modelo", "TXTANOM", "Digite el año modelo del producto", "ser_anom", 0},
};

// The first `ancho` characters of a text, blank-filled to that width as the
// column keeps it.
std::string primeros(const std::string& texto, int ancho) {
  // Any width other than 30 is cut to 20, so a new width in kCajas needs its own case here.
  return ancho == 30 ? records::Text<30>(texto).str() : records::Text<20>(texto).str();
}

}  // namespace

std::optional<int> anoTecleado(std::string_view texto) {
  std::string limpio;
  for (char ch : texto)
    if (ch != ',' && ch != ' ') limpio += ch;
  // Blanks and commas alone also count as an empty year, which is saved as 0 and not refused.
  if (limpio.empty()) return 0;
  const auto v = Decimal::parse(limpio);
  if (!v) return std::nullopt;
  // The sign and decimals go first, then all but the last four digits: "-12,021.7" becomes 12021
  // and then 2021.
  return static_cast<int>(v->abs().truncate(0).toInt64() % 10000);
}

FrmModSer::FrmModSer() : Form("FrmModSer") {
  setCaption("Modifica Datos Serie de Producto");
  setIcon("ICOCTB");
  setSize(420, 270);
  int top = 15;
  for (const Caja& k : kCajas) {
    add<Label>(k.lbl, {15, top + 3, 120, 17}).setCaption(k.caption);
    auto& t = add<TextBox>(k.txt, {140, top, k.ancho ? 250 : 60, 21});
    t.setToolTip(k.tip);
    // A year box takes any number: the save keeps its last four digits.
    if (k.ancho) t.setMaxLength(k.ancho);
    top += 28;
  }
  on(Event::Opened, &FrmModSer::abrir);
  // Seven boxes 28 apart from 15 leave `top` at 211, so the buttons start at 221 on a form 270
  // high.
  botonesEdicion(
      *this, conexion_, top + 10, "Está seguro de eliminar la serie ?", [this] { SALVAR_DATOS(); },
      [this] { BORRAR_DATOS(); });
}

void FrmModSer::abrir() {
  if (!common::abrirConexion(*this, conexion_, "")) return;
  const auto& k = lkConsultaSerie();
  try {
    // A table name cannot be a bound parameter, so the year goes into the text and only the id is
    // bound.
    data::Recordset rs(conexion_,
                       "SELECT ser_serie, ser_marca, ser_motor, ser_chasis, ser_color, ser_anof, "
                       "ser_anom FROM " +
                           data::yearTable("movinv_ser_", static_cast<int>(k.ano.value())) +
                           " WHERE ser_id = ?",
                       {static_cast<long long>(k.id.value())});
    // With no such row, as for a new serial, the boxes stay blank.
    if (rs.eof()) return;
    for (const Caja& c : kCajas)
      text(c.txt).setText(
          c.ancho ? common::cortar(rs[c.columna].str(), static_cast<std::size_t>(c.ancho))
                  : std::to_string(rs[c.columna].int64()));
  } catch (const data::DbError& e) {
    common::reportDbError("", e);
  }
}

void FrmModSer::SALVAR_DATOS() {
  // All the values are gathered before anything is written, so a refused year leaves the row as it
  // was.
  std::vector<data::Value> valores;
  for (const Caja& c : kCajas) {
    if (c.ancho) {
      valores.emplace_back(primeros(text(c.txt).text(), c.ancho));
      continue;
    }
    const auto ano = anoTecleado(text(c.txt).text());
    if (!ano) {
      msgBox(kDatoInvalido + label(c.lbl).caption(), kTituloProceso, mb::kCritical);
      text(c.txt).setFocus();
      return;
    }
    valores.emplace_back(static_cast<long long>(*ano));
  }
  ejecutarEdicion(*this, [&] { escribirSerie(false, valores); });
}

void FrmModSer::BORRAR_DATOS() {
  ejecutarEdicion(*this, [&] {
    // The procedure takes the same thirteen arguments for a delete, so blanks and zeros fill the
    // seven box positions.
    escribirSerie(true, {data::Value(""), data::Value(""), data::Value(""), data::Value(""),
                         data::Value(""), data::Value(0), data::Value(0)});
  });
}

// The row of the consulted line written, changed or deleted by the kernel's
// operation, which checks the right and the company: `valores` are the
// boxes' in their order.
void FrmModSer::escribirSerie(bool borrar, const std::vector<data::Value>& valores) {
  const auto& k = lkConsultaSerie();
  // Six leading values, the company, year, three ids and the delete flag, come before the seven of
  // the boxes: thirteen, one for each marker of the CALL.
  std::vector<data::Value> v{data::Value(linkageEmpresa().codigo.value()),
                             data::Value(static_cast<long long>(k.ano.value())),
                             data::Value(static_cast<long long>(k.id.value())),
                             data::Value(static_cast<long long>(k.cab.value())),
                             data::Value(static_cast<long long>(k.det.value())),
                             data::Value(borrar ? 1 : 0)};
  v.insert(v.end(), valores.begin(), valores.end());
  data::Recordset rs;
  rs.open(conexion_, "CALL sp_kernel_corregir_serie(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          std::span<const data::Value>(v));
}

}  // namespace teskal::stockview
