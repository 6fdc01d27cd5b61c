// FRMEMP: the company's logo, from the image bank or from a file, and its
// desktop colour.
#include <filesystem>
#include <string>

#include "common/forms/image_bank.h"
#include "common/forms/item_fijo.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "erp/empresa/frmemp.h"
#include "erp/empresa/frmemp_detalle.h"
#include "platform/forms/backend.h"
#include "platform/os/paths.h"

using namespace teskal;

void FRMEMP::COMBOLOGOS() {
  empresa_.emp_logoid = 0;
  const records::Text<10> categoria("Empresa");
  try {
    data::Recordset rs(conexionImg_,
                       "select bco_img.id as img_id, bco_img.img_nom, bco_cat.cat_nom, "
                       "bco_cat.id as cat_id from bco_rel_catimg "
                       "inner join bco_cat on bco_rel_catimg.rel_cat = bco_cat.id "
                       "inner join bco_img on bco_rel_catimg.rel_img = bco_img.id "
                       "where bco_cat.cat_nom = rtrim(?);",
                       {categoria.str()});
    if (rs.eof()) return;
    auto& lista = combo("CBO-IMG");
    lista.clear();
    for (; !rs.eof(); rs.moveNext()) {
      // The picture's name in 1-50 and its id in 100-110; the id kept with
      // the item too, for the display and the save.
      records::Digits<11> id;
      id = rs["img_id"].int64();
      lista.addNamed(
          common::itemFijo({{1, records::Text<50>(rs["img_nom"].str()).str()}, {100, id.str()}}),
          id.str());
    }
  } catch (const data::DbError& e) {
    ERROR_BASE_DATOS("COMBOLOGOS", e);
  }
}

void FRMEMP::CBO_IMG_Click() {
  const auto& lista = combo("CBO-IMG");
  if (lista.listIndex() < 0) return;
  text("TXT-LOGO").setText(common::sinBlancosFinales(common::parteItem(lista.text(), 1, 99)));
  empresa_.emp_logoid = frmemp::numero(lista.selectedCode());

  // The picture is copied into the logo folder, where the session and the
  // reports read it under the name the row keeps.
  const auto archivo =
      common::exportImage(conexionImg().texto.str(), os::sharedTempFolder("teskalimg"),
                          static_cast<std::uint32_t>(empresa_.emp_logoid.value()));
  if (!archivo.empty()) text("TXT-LOGO").setText(archivo.filename().string());
  image("ImgLogo").setPicture(archivo.string());
}

void FRMEMP::TXT_LOGO_KeyUp(forms::EventArgs& e) {
  if (e.keyCode == forms::vk::kF7) UBICAR_LOGO();
}

void FRMEMP::UBICAR_LOGO() {
  forms::FileDialog dialogo;
  dialogo.mode = forms::FileDialog::Mode::Open;
  dialogo.title = "Archivos para Logotipo Empresa";
  dialogo.filter = "Archivos Imagen JPG|*.jpg";
  const std::filesystem::path inicial(rutaLogo_.trimmed());
  dialogo.folder = inicial.parent_path().string();
  dialogo.fileName = inicial.filename().string();
  const std::string elegido = forms::backend().fileDialog(dialogo);
  if (elegido.empty()) return;
  rutaLogo_ = elegido;
  text("TXT-LOGO").setText(rutaLogo_.trimmed());
}

void FRMEMP::COLORPIK_Click() {
  auto& boton = button("COLORPIK");
  if (auto color = forms::pickColor(boton.backColor())) boton.setBackColor(*color);
}
