/*
 * Lets the user choose warehouses, dates, a family and a product, and runs the re-costing followed
 * by the posting of the invoices. The lists hold "code - name" texts whose code sits in a
 * fixed-width prefix; llenar writes that prefix and codigo reads it back, so their widths must
 * agree. Opening the form connects, sets the dates and fills the lists. A choice of initial
 * warehouse or family then refills the list that depends on it. The accept button checks the
 * warehouses, fills a Recosteo and passes it to both steps over the form's one connection.
 */
#include "stock/recosteo/frmrecostea.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "stock/recosteo/recosteo.h"

namespace teskal::stock {

using namespace forms;

namespace {

constexpr const char* kTituloParametros = "Teskal - Valida parámetros";
constexpr const char* kTitulo = "Teskal - Proceso de Recosteo";

// Takes the code from a "code - name" item: "0003 - Norte" with width 4 gives "0003". When the
// prefix is all blanks, find_last_not_of returns npos, npos + 1 is 0, and the erase leaves an
// empty string, which callers read as nothing chosen.
std::string codigo(const std::string& item, std::size_t ancho) {
  std::string c = item.substr(0, ancho);
  c.erase(c.find_last_not_of(' ') + 1);
  return c;
}

// Refills a list from a query whose columns are named by cod and nombre. A width of 4 means a
// numeric code padded with zeros; any other width is treated as a text code of 20. Database errors
// pass to the caller, which knows which list to name.
void llenar(ComboBox& lista, data::Connection& c, const std::string& sql,
            std::vector<data::Value> valores, const char* cod, const char* nombre, int ancho,
            bool enBlanco) {
  lista.clear();
  // The blank item is as wide as a code, so codigo turns it into an empty string, which the
  // process takes as no filter.
  if (enBlanco) lista.addItem(std::string(ancho == 4 ? 4 : 20, ' '));
  data::Recordset rs;
  rs.open(c, sql, valores);
  for (; !rs.eof(); rs.moveNext()) {
    std::string texto;
    if (ancho == 4) {
      char t[16];
      std::snprintf(t, sizeof t, "%04lld", static_cast<long long>(rs[cod].int64() % 10000));
      texto = t;
    } else {
      // The 20-character field keeps its trailing blanks, so " - " starts at position 20 and
      // codigo can cut there even for a short code such as "F1".
      records::Text<20> campo(rs[cod].str());
      texto = campo.str();
    }
    lista.addItem(texto + " - " + common::primeros(rs[nombre].str(), 100));
  }
}

}  // namespace

FRMRECOSTEA::FRMRECOSTEA() : Form("FRMRECOSTEA") {
  setCaption("Proceso Recosteo de Inventarios");
  setIcon("ICO-INV");
  setSize(460, 300);
  // One entry per row of the form, top to bottom; fecha decides between a date picker and a list.
  const struct {
    const char* etiqueta;
    const char* texto;
    const char* control;
    const char* ayuda;
    bool fecha;
  } campos[] = {
      {"LblBod1", "Bodega Inicial", "CboBod1",
       "Seleccione la Bodega inicial a incluir en el proceso", false},
      {"LblBod2", "Bodega Final", "CboBod2", "Seleccione la bodega final a incluir en el proceso",
       false},
      {"LblFec1", "Fecha Inicial", "DtFec1",
       "Seleccione la fecha inicial de comprobantes a incluir en el proceso", true},
      {"LblFec2", "Fecha Final", "DtFec2",
       "Seleccione la fecha final de comprobantes a incluir en el proceso", true},
      {"LblBod3", "Familia de Productos", "CboFam",
       "Seleccione la familia de productos a recostear o deje en blanco para recostear todos los "
       "productos",
       false},
      {"LblBod4", "Producto", "CboProd",
       "Seleccione el producto que desea recostear o deje en blanco para recostear todos los "
       "productos",
       false},
  };
  // Rows are 32 apart, so the six fall at 12, 44, 76, 108, 140 and 172.
  int top = 12;
  for (const auto& c : campos) {
    add<Label>(c.etiqueta, {12, top + 3, 130, 17}).setCaption(c.texto);
    if (c.fecha)
      add<DatePicker>(c.control, {150, top, 120, 21}).setToolTip(c.ayuda);
    else
      add<ComboBox>(c.control, {150, top, 296, 21}).setToolTip(c.ayuda);
    top += 32;
  }
  // A hidden box keeps the day the form was built as eight digits, "2025/03/18" becoming
  // "20250318". abrir cuts it at positions 0, 4 and 6, so the layout must stay the same in both
  // places.
  auto& fecha = add<TextBox>("txtDate", {0, 0, 0, 0});
  const std::string hoy = Date::today().text();
  fecha.setText(hoy.substr(0, 4) + hoy.substr(5, 2) + hoy.substr(8, 2));
  fecha.setVisible(false);
  auto& aceptar = add<PictureButton>("CMD-ACEPTAR", {406, 236, 40, 36});
  aceptar.setPictures(common::picture("guardar.png"));

  on(Event::Opened, &FRMRECOSTEA::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  // While abrir fills the lists, cargando_ keeps selection changes from starting further queries.
  on("CboBod1", Event::SelChange, [this] {
    if (!cargando_) llenarBodegasFinales();
  });
  on("CboFam", Event::SelChange, [this] {
    if (!cargando_) llenarProductos();
  });
  on("CMD-ACEPTAR", Event::Click, &FRMRECOSTEA::aceptar);
}

void FRMRECOSTEA::abrir() {
  // Without a connection the form keeps its lists empty and its dates unset.
  if (!common::abrirConexion(*this, conexion_)) return;
  const std::string hoy = text("txtDate").text();
  const Date d{std::stoi(hoy.substr(0, 4)), std::stoi(hoy.substr(4, 2)),
               std::stoi(hoy.substr(6, 2))};
  datePicker("DtFec1").setDate(d);
  datePicker("DtFec2").setDate(d);
  cargando_ = true;
  const long long empresa = linkageEmpresa().codigo.value();
  try {
    llenar(combo("CboBod1"), conexion_,
           "SELECT cod, nombre FROM mae_bodegas WHERE consigna = 0 AND empresa = ? ORDER BY cod",
           {empresa}, "cod", "nombre", 4, false);
    // Final warehouses depend on the initial one, so this list stays empty until that is chosen.
    combo("CboBod2").clear();
    llenar(combo("CboFam"), conexion_,
           "SELECT cod, nombre FROM mae_prod_fam WHERE empresa = ? ORDER BY cod", {empresa}, "cod",
           "nombre", 20, true);
    llenar(combo("CboProd"), conexion_,
           "SELECT art_codigo, art_nombre FROM mae_productos WHERE empresa = ? ORDER BY art_codigo",
           {empresa}, "art_codigo", "art_nombre", 20, true);
  } catch (const data::DbError& e) {
    common::reportDbError("Carga Listas", e);
  }
  // Cleared after the catch, so a failed load does not leave the lists deaf to later choices.
  cargando_ = false;
}

// Offers warehouses from the initial code upwards, so the range picked cannot run backwards. As in
// the initial list, consignment warehouses are left out.
void FRMRECOSTEA::llenarBodegasFinales() {
  const std::string inicial = codigo(combo("CboBod1").text(), 4);
  if (inicial.empty()) return;
  try {
    llenar(combo("CboBod2"), conexion_,
           "SELECT cod, nombre FROM mae_bodegas WHERE consigna = 0 AND empresa = ? AND cod >= ? "
           "ORDER BY cod",
           {static_cast<long long>(linkageEmpresa().codigo.value()), std::stoll(inicial)}, "cod",
           "nombre", 4, false);
  } catch (const data::DbError& e) {
    common::reportDbError("Carga Bodegas", e);
  }
}

void FRMRECOSTEA::llenarProductos() {
  try {
    llenar(combo("CboProd"), conexion_,
           "SELECT art_codigo, art_nombre FROM mae_productos WHERE empresa = ? AND art_fam = ? "
           "ORDER BY art_codigo",
           {static_cast<long long>(linkageEmpresa().codigo.value()),
            codigo(combo("CboFam").text(), 20)},
           "art_codigo", "art_nombre", 20, true);
  } catch (const data::DbError& e) {
    common::reportDbError("Carga Productos", e);
  }
}

void FRMRECOSTEA::aceptar() {
  Recosteo r;
  r.empresa = linkageEmpresa().codigo.value();
  r.desde = datePicker("DtFec1").date();
  r.hasta = datePicker("DtFec2").date();
  r.familia = codigo(combo("CboFam").text(), 20);
  r.producto = codigo(combo("CboProd").text(), 20);
  r.usuario = linkageUsuario().usuario.str();  // the 20-character field, blanks kept
  const std::string inicial = codigo(combo("CboBod1").text(), 4);
  // Checked before std::stoi, which throws on an empty text.
  if (inicial.empty()) {
    msgBox("Debe seleccionar la bodega inicial", kTituloParametros, mb::kCritical);
    return;
  }
  const std::string final = codigo(combo("CboBod2").text(), 4);
  if (final.empty()) {
    msgBox("Debe seleccionar la bodega final", kTituloParametros, mb::kCritical);
    return;
  }
  r.bodegaDesde = std::stoi(inicial);
  r.bodegaHasta = std::stoi(final);
  // Names the step that is running, so that a database error is reported under the right one.
  const char* paso = "sp_proceso_recost1";
  ResultadoRecosteo costos, facturas;
  try {
    // Costs come first because the invoices are posted from them. The costing commits product by
    // product, so an error in the second step does not undo the first.
    costos = recostear(conexion_, r);
    paso = "sp_proceso_recost2";
    facturas = recontabilizar(conexion_, r);
  } catch (const RecosteoError& e) {
    // Invalid dates and a run already in progress for the company arrive here, with a text meant
    // for the user.
    msgBox(e.what(), kTituloParametros, mb::kCritical);
    return;
  } catch (const data::DbError& e) {
    // A table that does not exist ends the run without a word.
    if (e.status() != data::kStatusTableMissing) common::reportDbError(paso, e);
    return;
  }
  // Invoices whose cost could not be posted again are told before the
  // success: the costing's own notices are no failure.
  std::string avisos;
  for (const std::string& a : facturas.avisos) avisos += a + "\n";
  if (!avisos.empty()) msgBox(avisos, kTitulo, mb::kExclamation);
  msgBox("El proceso se ha ejecutado con éxito", kTitulo, mb::kInformation);
}

}  // namespace teskal::stock
