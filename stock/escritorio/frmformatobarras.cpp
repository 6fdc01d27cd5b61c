/*
 * Lays out a fixed-size window with a format selector, a file list narrowed to names matching
 * MAEBAR*.KWX and a save button; no event handler is attached here, so a click on the button
 * starts nothing from this code.
 */
#include "stock/escritorio/frmformatobarras.h"

#include "common/forms/pictures.h"
#include "platform/forms/controls.h"

namespace teskal::stock {

using namespace forms;

FRMFORMATOBARRAS::FRMFORMATOBARRAS() : Form("FrmFormatoBarras") {
  setCaption("Formato para código de barras de productos");
  setSize(360, 250);
  setResizable(false);
  add<Label>("LblEmpA1", {12, 12, 200, 18}).setCaption("Seleccione el Formato");
  add<ComboBox>("CboFormato", {12, 34, 336, 22})
      .setToolTip("Seleccione el formato para la impresión de etiquetas con código de barras");
  add<FileListBox>("FilFormato", {12, 64, 336, 130}).setPattern("MAEBAR*.KWX");
  auto& salvar = add<PictureButton>("CMD-SALVAR", {300, 202, 48, 40});
  salvar.setPictures(common::picture("guardar.png"));
  salvar.setToolTip("Actualizar Tablas");
}

}  // namespace teskal::stock
