/*
 * Builds a fixed-size window that pairs product fields with the column each would have in a source
 * file, all of it laid out in the constructor. Three handlers give it behaviour: opening the form
 * connects conexion_, closing it closes the connection, and the Salir menu entry hands a blank
 * result to the caller before closing. The rows of fields come from one local table, and the
 * controls below them are placed from where that table ends.
 */
#include "masters/precios/frmactpv.h"

#include <string>

#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/records/lookup_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"

namespace teskal::masters {

using namespace forms;

namespace {
constexpr const char* kMarque = "Marque para actualizar el campo";
constexpr const char* kColumna =
    "Digite el número de columna en el archivo de origen para toma del campo";
}  // namespace

FRMACTPV::FRMACTPV() : Form("FRMACTPV") {
  setCaption("Actualiza precios de venta");
  setSize(520, 470);
  setResizable(false);
  setBackColor(0xF0F0F0);
  add<MenuBar>("CfMenu1");
  // Each entry names its parent, so the bar comes first, then &Archivo, then the entries under it.
  addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  addMenu("Separator1", "-", "MNU-ARCHIVO");
  addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO");
  auto& boton = add<PictureButton>("AMCButton1", {3, 3, 42, 42});
  boton.setPictures(common::picture("guardar.png"));
  boton.setToolTip("Actualizar Tablas");
  add<Shape>("CmShape2", {14, 56, 490, 360}).setBorderColor(0x7F7F7F);
  auto& titulo = add<Label>("CmStatic2", {30, 62, 300, 18});
  titulo.setCaption("Actualización de Precios de Venta");
  titulo.setFont({"Arial", 9, true});
  add<Label>("LblCampo", {30, 88, 200, 20}).setCaption("Campo a Actualizar");
  add<Label>("LblCol", {300, 88, 150, 20}).setCaption("Columna en Origen");
  add<Label>("LblCod", {30, 112, 200, 22}).setCaption("Código Producto");
  // The product code has a column box but no check box, unlike the fields in the table below.
  add<TextBox>("TxtCod", {300, 112, 50, 22}).setToolTip(kColumna);
  struct Fila {
    const char* chk;
    const char* caption;
    const char* txt;
  };
  // One entry makes one row: a check box on the left and its column box on the right, at the same
  // height.
  const Fila filas[] = {
      {"ChkNom", "Nombre del Producto", "TxtNom"},     {"ChkPV1", "Precio de Venta 1", "TxtPV1"},
      {"ChkPV2", "Precio de Venta 2", "TxtPV2"},       {"ChkPV3", "Precio de Venta 3", "TxtPV3"},
      {"ChkPV4", "Precio de Venta 4", "TxtPV4"},       {"ChkPV5", "Precio de Venta 5", "TxtPV5"},
      {"ChkPV6", "Precio de Venta 6", "TxtPV6"},       {"ChkUnif", "Unificaciones", "TxtUnif"},
      {"ChkApli", "Modelos de Aplicación", "TxtApli"},
  };
  // Nine rows of 26 take y from 138 to 372, so the file box sits at 380 and ends at 402, inside
  // the frame that ends at 416. A tenth row would push it past the frame.
  int y = 138;
  for (const Fila& f : filas) {
    auto& c = add<CheckBox>(f.chk, {30, y, 240, 21});
    c.setCaption(f.caption);
    c.setToolTip(kMarque);
    add<TextBox>(f.txt, {300, y, 50, 22}).setToolTip(kColumna);
    y += 26;
  }
  // The source file is laid out only: the dialog reads no file.
  add<Label>("LblArchivo", {30, y + 12, 120, 20}).setCaption("Archivo de Origen");
  add<TextBox>("TxtArchivo", {150, y + 8, 260, 22})
      .setToolTip("De la ruta y nombre de archivo de origen para la toma de datos");
  add<CommandButton>("CmdBuscar", {415, y + 7, 75, 24}).setCaption("Explorar");
  on(Event::Opened, [this] { common::abrirConexion(*this, conexion_); });
  on(Event::Closed, [this] { conexion_.close(); });
  // A blank result tells the caller that nothing was saved.
  on("MNU-SALIR", Event::Click, [this] {
    // Assigned before close(), so the result is in place by the time the form goes away.
    variablesExternas().assign(std::string(87, ' '));
    close();
  });
}

}  // namespace teskal::masters
