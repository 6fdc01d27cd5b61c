/*
 * Collects a family, group and subgroup of products and six margins, and hands them to one stored
 * procedure that does the price change. Opening the form connects to the database and fills the
 * three lists for the current company. Accepting turns the choices back into codes, normalises the
 * margins and runs the call in a unit of work. The filter table drives the layout, the loading and
 * the arguments, so its order matters in all three.
 */
#include "masters/precios/frmpreciosmargen.h"

#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "masters/frminforma.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/records/fields.h"

namespace teskal::masters {

using namespace forms;

namespace {

constexpr const char* kTitulo = "Teskal - Proceso Cambio de Precios";

struct Filtro {
  const char* etiqueta;
  const char* caption;
  const char* combo;
  const char* tip;
  const char* tabla;
};

// aceptar adds the codes in this order, right after the company, so it must match the parameters
// of sp_proceso_precios.
const Filtro kFiltros[] = {
    {"LblFam", "Familia de Productos", "CboFam",
     "Seleccione la familia de productos a la que se aplicará el cambio de precios",
     "mae_prod_fam"},
    {"LblGru", "Grupo", "CboGru", "Seleccione el grupo de productos a aplicar cambio de precios",
     "mae_prod_gru"},
    {"LblSub", "SubGrupo", "CboSub",
     "Seleccione el subgrupo de productos a aplicar cambio de precios", "mae_prod_sub"},
};

}  // namespace

FRMPRECIOSMARGEN::FRMPRECIOSMARGEN() : Form("FRMPRECIOSMARGEN") {
  setCaption("Actualización de precios de venta por márgen sobre costo de última compra");
  setSize(560, 420);
  setResizable(false);
  setBackColor(0xF0F0F0);
  auto& aceptar = add<PictureButton>("CMD-ACEPTAR", {3, 3, 42, 42});
  aceptar.setPictures(common::picture("actualizar.png"));
  auto& ayuda = add<PictureButton>("CMD-AYUDA", {48, 3, 42, 42});
  ayuda.setPictures(common::picture("acercade.png"));
  ayuda.setToolTip("Información del Proceso");
  int y = 70;
  for (const Filtro& f : kFiltros) {
    add<Label>(f.etiqueta, {22, y, 160, 22}).setCaption(f.caption);
    add<ComboBox>(f.combo, {190, y, 340, 22}).setToolTip(f.tip);
    y += 28;
  }
  auto& titulo = add<Label>("CmStatic4", {22, 170, 300, 20});
  titulo.setCaption("Márgen de Utilidad Esperado (%)");
  titulo.setFont({"Arial", 9, true});
  for (int i = 1; i <= 6; ++i) {
    const std::string n = std::to_string(i);
    // Prices 1 to 3 go down the left column at 200, 228 and 256; 4 to 6 repeat those heights on
    // the right, so price 5 is at 272, 228.
    const int fila = 200 + 28 * ((i - 1) % 3), col = i <= 3 ? 22 : 272;
    add<Label>("LBL-PRECIO" + n, {col, fila, 90, 22}).setCaption("Precio " + n);
    auto& t = add<TextBox>("TXT-PRECIO" + n, {col + 100, fila, 70, 22});
    t.setNumeric("Z9.99");
    t.setAlignment(Align::Right);
    t.setText("0.00");
  }
  on(Event::Opened, &FRMPRECIOSMARGEN::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("CMD-ACEPTAR", Event::Click, &FRMPRECIOSMARGEN::aceptar);
  on("CMD-AYUDA", Event::Click, [this] { informarProceso(*this, "mae_prod_precios1"); });
}

void FRMPRECIOSMARGEN::abrir() {
  // Without a connection the lists are left unfilled.
  if (!common::abrirConexion(*this, conexion_)) return;
  for (const Filtro& f : kFiltros) cargar(f.combo, f.tabla);
}

void FRMPRECIOSMARGEN::cargar(const char* nombre, const char* tabla) {
  auto& c = combo(nombre);
  c.clear();
  // The blank first entry lets the user choose nothing; aceptar then sends an empty code.
  c.addItem("");
  try {
    // A table name can't be a bound parameter, so it is joined into the text; it comes from the
    // constants in kFiltros, never from the user. The company is bound.
    data::Recordset rs(
        conexion_,
        std::string("SELECT cod, nombre FROM ") + tabla + " WHERE empresa = ? ORDER BY cod",
        {std::int64_t(linkageEmpresa().codigo.value())});
    // The code fills the first 20 positions of the entry, and aceptar gets it back by cutting
    // there: "01", 18 blanks and " - Name" gives "01" again. Changing this width breaks that.
    for (; !rs.eof(); rs.moveNext())
      c.addItem(records::Text<20>(rs["cod"].str()).str() + " - " + rs["nombre"].str());
  } catch (const data::DbError& e) {
    // The error ends here, so a list that fails doesn't stop the next ones from loading.
    common::reportDbError("Carga Listas", e);
  }
}

void FRMPRECIOSMARGEN::aceptar() {
  // Company, three codes and six margins make the ten values the call's ten marks expect, in that
  // order.
  std::vector<data::Value> args{std::int64_t(linkageEmpresa().codigo.value())};
  for (const Filtro& f : kFiltros)
    args.emplace_back(records::Text<20>(combo(f.combo).text()).trimmed());
  // Each margin keeps two decimals, cut, and three integer digits, without sign.
  for (int i = 1; i <= 6; ++i) {
    // -12.345 is cut to -12.34 and then loses its sign: 12.34.
    Decimal m = text("TXT-PRECIO" + std::to_string(i)).value().truncate(2).abs();
    const std::int64_t entero = m.truncate(0).toInt64();
    // Takes away the thousands and keeps the decimals: for 1234.56 it subtracts 1000 and leaves
    // 234.56.
    if (entero >= 1000) m -= Decimal(entero - entero % 1000);
    args.emplace_back(m);
  }
  setMousePointer(pointer::kHourglass);
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      conexion_.execute("CALL sp_proceso_precios(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", args);
    });
  } catch (const data::DbError& e) {
    setMousePointer(pointer::kDefault);
    common::reportDbError("sp_proceso_precios1", e);
    // Returns without closing, so the choices and margins remain for another attempt.
    return;
  }
  setMousePointer(pointer::kDefault);
  msgBox("El proceso se ha ejecutado con éxito", kTitulo, mb::kInformation);
  close();
}

}  // namespace teskal::masters
