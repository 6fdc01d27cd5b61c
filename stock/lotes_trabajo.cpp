/*
 * Turns the text typed or shown in lot dialog cells into dates, years and quantities, lays out the
 * heading and buttons those dialogs share, and deletes the rows a call leaves under its key. The
 * converters throw nothing on bad text: each answers with an empty, null or zero value instead.
 * datosDelProducto must run before mostrarProducto, which finds the controls by the names given
 * there. Nothing is kept between calls; the form and the connection belong to the caller.
 */
#include "stock/lotes_trabajo.h"

#include <algorithm>

#include "common/forms/pictures.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"

namespace teskal::stock {

using common::recortar;

std::optional<std::string> fechaLote(std::string_view texto) {
  std::string t = recortar(std::string(texto));
  if (t.empty()) return std::string();
  // Both separators must be the same, so "2024/03-15" is refused below. The later one is erased
  // first because erasing position 4 would shift the other: "2024-03-15" becomes "2024-0315", then
  // "20240315".
  if (t.size() == 10 && (t[4] == '/' || t[4] == '-') && t[7] == t[4]) {
    t.erase(7, 1);
    t.erase(4, 1);
  }
  // Eight digits are assured here, so the std::stoi calls below can neither throw nor overflow.
  if (t.size() != 8 || t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const forms::Date d{std::stoi(t.substr(0, 4)), std::stoi(t.substr(4, 2)),
                      std::stoi(t.substr(6, 2))};
  if (!d.valid()) return std::nullopt;
  return t.substr(0, 4) + "-" + t.substr(4, 2) + "-" + t.substr(6, 2);
}

Decimal cantidadCelda(std::string_view texto) {
  std::string t = recortar(texto);
  // Commas count as thousands separators wherever they stand: "1,234.5" is read as 1234.5.
  std::erase(t, ',');
  if (t.empty()) return Decimal();
  return Decimal::parse(t).value_or(Decimal());
}

data::Value fechaNumero(std::string_view yyyymmdd) {
  const std::string t = recortar(yyyymmdd);
  if (t.size() != 8 || t.find_first_not_of("0123456789") != std::string::npos || t == "00000000")
    return data::Value();
  return data::Value(t.substr(0, 4) + "-" + t.substr(4, 2) + "-" + t.substr(6, 2));
}

std::string numeroFecha(const std::string& fecha) {
  // Ten characters drop a time that follows the date: "2024-03-15 00:00:00" gives "20240315". An
  // empty text passes through as empty.
  std::string t = fecha.substr(0, 10);
  std::erase(t, '-');
  std::erase(t, '/');
  return t == "00000000" ? "" : t;
}

void borrarClave(data::Connection& conexion, std::string_view tabla, std::string_view columna,
                 const std::string& clave) {
  // Table and column names cannot be bound as parameters, so they are joined into the statement
  // and must be names fixed by the program; the key is bound.
  conexion.execute("DELETE FROM " + std::string(tabla) + " WHERE " + std::string(columna) + " = ?",
                   {clave});
}

void cerrarDialogo(data::Connection& conexion, const std::string& aceptado, std::string_view tabla,
                   std::string_view columna, const std::string& clave) {
  // The delete needs the connection still open, hence its place before close().
  if (aceptado != "S" && conexion.isOpen()) {
    try {
      borrarClave(conexion, tabla, columna, clave);
    } catch (const data::DbError&) {
    }
  }
  conexion.close();
}

void datosDelProducto(forms::Form& f, int anchoNombre, bool enCajas) {
  using forms::Label;
  f.add<Label>("LblDatos", {16, 12, 200, 16}).setCaption("Información General");
  f.add<Label>("CmStatic1", {16, 36, 80, 16}).setCaption("Producto");
  f.add<Label>("LblCanti", {16, 64, 80, 16}).setCaption("Cantidad");
  // A text box starts 3 higher and is 21 tall instead of 16, which keeps its text level with the
  // captions beside it.
  for (const auto& [nombre, caja] : {std::pair{"TxtCodProd", forms::Rect{100, 36, 150, 16}},
                                     {"TxtNomProd", forms::Rect{256, 36, anchoNombre, 16}},
                                     {"TxtCantidad", {100, 64, 150, 16}}})
    if (enCajas)
      f.add<forms::TextBox>(nombre, {caja.left, caja.top - 3, caja.width, 21});
    else
      f.add<Label>(nombre, caja);
}

void mostrarProducto(forms::Form& f, const std::string& producto, const std::string& nombre,
                     const Decimal& cantidad) {
  const auto mostrar = [&f](const char* control, const std::string& texto) {
    // The control's real type picks the setter, so the caller need not repeat the enCajas it laid
    // the heading out with.
    if (auto* caja = dynamic_cast<forms::TextBox*>(f.find(control)))
      caja->setText(texto);
    else
      f.label(control).setCaption(texto);
  };
  mostrar("TxtCodProd", producto);
  mostrar("TxtNomProd", nombre);
  mostrar("TxtCantidad", records::formatMask(cantidad, "zzz,zzz,zzz,zz9.999"));
}

long long anoCelda(const std::string& texto) {
  const std::string t = recortar(texto.substr(0, 4));
  // At most four digits reach std::stoll, so it cannot overflow.
  if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoll(t);
}

forms::CommandButton& botonAceptar(forms::Form& f, forms::Rect rect) {
  auto& salvar = f.add<forms::PictureButton>("CMD-SALVAR", rect);
  salvar.setPictures(common::picture("guardar.png"));
  salvar.setToolTip("Actualizar Tablas");
  return salvar;
}

void botonesFilas(forms::Form& f, forms::Rect adicionar, forms::Rect retirar) {
  const struct {
    const char *nombre, *pista, *dibujo;
    forms::Rect r;
  } botones[] = {
      {"CMDADD", "Adicionar Registro Detalle al Comprobante", "linea_adicionar", adicionar},
      {"CMDRET", "Retirar Registro Seleccionado del Comprobante", "linea_retirar", retirar}};
  for (const auto& b : botones) {
    auto& boton = f.add<forms::PictureButton>(b.nombre, b.r);
    const std::string dibujo = b.dibujo;
    // Each button takes two pictures from one base name, as in "linea_retirar.png" and
    // "linea_retirar_gris.png"; the two slots between stay empty.
    boton.setPictures(common::picture(dibujo + ".png"), {}, {},
                      common::picture(dibujo + "_gris.png"));
    boton.setToolTip(b.pista);
  }
}

}  // namespace teskal::stock
