/*
 * The constructors build two forms that react to nothing: one stays empty, the other gets a fixed
 * size and a button with a tooltip and picture but no click action.
 */
#include "erp/menu/placeholder_forms.h"

#include "common/forms/pictures.h"
#include "erp/erp_forms.h"

using namespace teskal;

CfForm1::CfForm1() : Form("CfForm1") {
  setLibrary(erp::kLibrary);
  setCaption("CfForm1");
}

FRMCONSTRUC::FRMCONSTRUC() : Form("FRMCONSTRUC") {
  using namespace forms;
  setLibrary(erp::kLibrary);
  setCaption("Módulo en Construcción");
  setSize(360, 300);
  setResizable(false);
  auto& ventas = add<PictureButton>("CMD-MOVFAC", {20, 20, 320, 260});
  ventas.setToolTip("Ventas");
  ventas.setPictures(common::picture("construccion.png"));
}
