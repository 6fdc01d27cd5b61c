/*
 * Keeps the register of a company's workshop vehicles and equipment in taller_equipos, on top of
 * the generic maintenance form MaestroTaller. Five plain text columns are handed to that base as a
 * table; the serial, years, kilometres, group, product and warranty date need their own handling
 * and go through mostrarResto when a record is shown and valoresResto when it is saved. Those two
 * mirror each other, so a column added to one belongs in the other. alAbrir must have filled the
 * group and product lists before a record is shown, because the stored codes are looked up in
 * them.
 */
#include "workshop/frmequipo.h"

#include <utility>

#include "common/forms/db_error_message.h"
#include "common/forms/item_fijo.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/records/fields.h"

namespace teskal::workshop {

using namespace forms;

namespace {

// Column, width and box of the fields that need no conversion; the widths match the 20 characters
// the constructor allows in those boxes. The serial is left out because a blank one has to become
// null, which valoresResto does.
constexpr common::Column kColumnasEquipo[] = {
    {"eq_motor", 20, "TXT-MOTOR"},   {"eq_placa", 20, "TXT-PLACA"}, {"eq_marca", 20, "TXT-MARCA"},
    {"eq_chasis", 20, "TXT-CHASIS"}, {"eq_color", 20, "TXT-COLOR"},
};

// The years and the kilometres are stored as the text of their boxes, as
// the other boxes are: blank when nothing was typed.
constexpr std::pair<const char*, const char*> kNumerosEquipo[] = {
    {"eq_anom", "TXT-ANOM"}, {"eq_anof", "TXT-ANOF"}, {"eq_kmg", "TXT-KMG"}};

}  // namespace

FRMEQUIPO::FRMEQUIPO()
    : MaestroTaller("FRMEQUIPO", "Maestro de Motos y Equipos Registrados en Taller",
                    {"taller_equipos", "eq_id", nullptr}, kColumnasEquipo) {
  setSize(720, 470);
  declararCodigo(40, "ID", 200);
  // Running height of the rows, 28 apart. The six boxes of the loop take 70 to 210, the two years
  // share 238, and the product list lands at 350, which puts the save controls at 390. A new row
  // moves everything below it, so the form's height of 470 has to be checked too.
  int top = 70;
  // Only the first row names std::tuple: the list's element type is deduced from it and the other
  // rows convert to it.
  for (const auto& [etiqueta, caja, texto] : {std::tuple{"LBL-MOTOR", "TXT-MOTOR", "No. de Motor"},
                                              {"LBL-PLACA", "TXT-PLACA", "Placa Tránsito"},
                                              {"LBL-SERIE", "TXT-SERIE", "No. de Serie"},
                                              {"LBL-MARCA", "TXT-MARCA", "Marca"},
                                              {"LBL-CHASIS", "TXT-CHASIS", "No. de Chasis"},
                                              {"LBL-COLOR", "TXT-COLOR", "Color"}}) {
    add<Label>(etiqueta, {24, top, 170, 20}).setCaption(texto);
    add<TextBox>(caja, {200, top, 220, 22}).setMaxLength(20);
    top += 28;
  }
  add<Label>("LBL-ANOM", {24, top, 170, 20}).setCaption("Año Modelo");
  add<TextBox>("TXT-ANOM", {200, top, 80, 22}).setNumeric("9999");
  text("TXT-ANOM").setMaxLength(4);
  add<Label>("LBL-ANOF", {300, top, 130, 20}).setCaption("Año Fabricación");
  add<TextBox>("TXT-ANOF", {440, top, 80, 22}).setNumeric("9999");
  text("TXT-ANOF").setMaxLength(4);
  top += 28;
  add<Label>("LBL-GRUPO", {24, top, 170, 20}).setCaption("Grupo de Equipos");
  add<ComboBox>("CBO-GRUPO", {200, top, 480, 22});
  top += 28;
  add<Label>("LBL-FECG", {24, top, 170, 20}).setCaption("Fecha Vence Garantía");
  add<DatePicker>("TXT-FECG", {200, top, 140, 22}).setFormat("yyyyMMdd");
  top += 28;
  add<Label>("LBL-KMG", {24, top, 170, 20}).setCaption("Kilómetros Vence Garantía");
  add<TextBox>("TXT-KMG", {200, top, 140, 22}).setNumeric("Z,ZZZ,ZZZ,ZZ9");
  text("TXT-KMG").setMaxLength(20);
  top += 28;
  add<Label>("LBL-REFERENCIA", {24, top, 170, 20}).setCaption("Producto / Referencia");
  add<ComboBox>("CBO-REFERENCIA", {200, top, 480, 22});
  declararSalvar(top + 40);
  declararAtajos();
}

// Both lists are emptied first, so filling them again cannot double their entries.
void FRMEQUIPO::alAbrir() {
  auto& grupos = combo("CBO-GRUPO");
  auto& productos = combo("CBO-REFERENCIA");
  grupos.clear();
  productos.clear();
  try {
    // Today's date is asked of the database server, so the workstation's clock plays no part.
    data::Recordset hoy(conexion(), "SELECT DATE_FORMAT(CURDATE(), '%Y/%m/%d')");
    datePicker("TXT-FECG").setValue(hoy[0].str());
    hoy.close();
    data::Recordset rs(conexion(),
                       "SELECT gru_id, gru_nombre FROM taller_grupos WHERE empresa = ? "
                       "ORDER BY gru_nombre, gru_id",
                       {empresa()});
    // Each entry the name in 1-100 and the code from 101, the code kept with
    // the item too.
    for (; !rs.eof(); rs.moveNext())
      grupos.addNamed(common::itemFijo({{1, records::Text<100>(rs["gru_nombre"].str()).str()},
                                        {101, records::Text<10>(rs["gru_id"].str()).str()}}),
                      rs["gru_id"].str());
    rs.close();
    data::Recordset p(conexion(),
                      "SELECT art_codigo, art_nombre FROM mae_productos WHERE empresa = ? "
                      "AND art_serie = 1 ORDER BY art_nombre, art_codigo",
                      {empresa()});
    // The code kept with the item is trimmed because mostrarResto trims the stored one before
    // searching; with blanks left on one side the two could differ.
    for (; !p.eof(); p.moveNext())
      productos.addNamed(common::itemFijo({{1, records::Text<100>(p["art_nombre"].str()).str()},
                                           {101, records::Text<20>(p["art_codigo"].str()).str()}}),
                         common::sinBlancosFinales(p["art_codigo"].str()));
  } catch (const data::DbError& e) {
    // A failure in any of the three queries closes the form, since its lists may be missing or
    // half filled.
    common::reportDbError("Carga Listas", e);
    close();
  }
}

std::string FRMEQUIPO::codigoElegido(const char* lista) const {
  return combo(lista).selectedCode();
}

void FRMEQUIPO::mostrarResto(const data::Recordset& rs) {
  text("TXT-SERIE").setText(rs["eq_serie"].isNull() ? "" : rs["eq_serie"].str());
  for (const auto& [columna, caja] : kNumerosEquipo) text(caja).setText(rs[columna].str());
  if (!rs["eq_fecg"].isNull()) datePicker("TXT-FECG").setValue(rs["eq_fecg"].str());
  // A group or product no longer in its list is shown with none chosen.
  for (const auto& [lista, columna] :
       {std::pair{"CBO-GRUPO", "eq_grupo"}, std::pair{"CBO-REFERENCIA", "eq_ref"}}) {
    ComboBox& c = combo(lista);
    // The choice is cleared before the search: a blank code skips findCode, and the previous
    // vehicle's group or product would otherwise stay selected.
    c.setListIndex(-1);
    const std::string codigo = common::sinBlancosFinales(rs[columna].str());
    if (!codigo.empty()) c.setListIndex(c.findCode(codigo));
  }
}

// Names and values are appended in step, one value for each name, so every push to one vector
// needs its partner in the same order. Only one of the two user columns is sent, which leaves the
// registering user untouched when a vehicle is changed.
void FRMEQUIPO::valoresResto(std::vector<std::string>& nombres, std::vector<data::Value>& valores,
                             bool nuevo) {
  // Nothing typed or chosen is checked. A blank serial is stored as none:
  // the company's serials are unique, and vehicles without one are many. A
  // serial another vehicle has is refused by the table, as any failed save.
  const std::string serie = records::Text<30>(text("TXT-SERIE").text()).trimmed();
  nombres.push_back("eq_serie");
  valores.push_back(serie.empty() ? data::Value() : data::Value(serie));
  for (const auto& [columna, caja] : kNumerosEquipo) {
    nombres.push_back(columna);
    valores.emplace_back(common::sinBlancosFinales(text(caja).text()));
  }
  // The group's id as its first ten characters; blank with none chosen.
  nombres.push_back("eq_grupo");
  valores.emplace_back(common::sinBlancosFinales(common::primeros(codigoElegido("CBO-GRUPO"), 10)));
  nombres.push_back("eq_ref");
  valores.emplace_back(codigoElegido("CBO-REFERENCIA"));
  nombres.push_back("eq_fecg");
  valores.emplace_back(datePicker("TXT-FECG").value());
  // Who registered it, or who changed it last.
  nombres.push_back(nuevo ? "crea_usuario" : "mod_usuario");
  valores.emplace_back(linkageUsuario().usuario.trimmed());
}

// Built from what the boxes hold now, not from the stored record. Each part is a 20-character
// field, so the plate starts at column 24 whatever the motor number's length.
std::string FRMEQUIPO::textoFila() const {
  return records::Text<20>(text("TXT-MOTOR").text()).str() + " / " +
         records::Text<20>(text("TXT-PLACA").text()).str();
}

}  // namespace teskal::workshop
