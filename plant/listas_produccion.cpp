/*
 * Builds and fills four combo boxes from one table of names, tooltips and error labels.
 * listasProduccion must run first, since cargarListasProduccion looks the boxes up by the names
 * given there; the filling can be repeated, as each box is emptied before it is read again.
 */
#include "plant/listas_produccion.h"

#include <functional>
#include <string>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/forms/controls.h"

namespace teskal::plant {

namespace {

// The index ties this table to the caller's lugares and to the readers in leer: entry 2 is cbobode
// in all three, so a reordering must be made in each.
constexpr struct {
  const char* nombre;
  const char* ayuda;
  const char* metodo;
} kListasProduccion[] = {
    {"cbocome", "Seleccione El comprobante que soportará la entrada de producto terminado",
     "CARGAR-CBOCOME"},
    {"cbocoms", "Seleccione El comprobante que soportará salida de materias primas",
     "CARGAR-CBOCOMS"},
    {"cbobode", "Seleccione la bodega a la que se cargará el producto fabricado", "CARGAR-CBOBODE"},
    {"cbobods", "Seleccione la bodega de la que se descargan las materias primas",
     "CARGAR-CBOBODS"},
};

}  // namespace

void listasProduccion(forms::Form& f, const LugarLista (&lugares)[4]) {
  for (int i = 0; i < 4; ++i) {
    f.add<forms::Label>(lugares[i].etiqueta, lugares[i].rotulo).setCaption(lugares[i].texto);
    f.add<forms::ComboBox>(kListasProduccion[i].nombre, lugares[i].lista)
        .setToolTip(kListasProduccion[i].ayuda);
  }
}

void cargarListasProduccion(forms::Form& f, data::Connection& conexion, RolBodega entrada,
                            RolBodega salida, bool primera) {
  const auto empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  // These only describe the reads; each query runs inside the loop's try, which keeps one failure
  // from stopping the rest.
  const std::function<std::vector<std::string>()> leer[] = {
      [&] { return tiposProduccion(conexion, empresa, ClaseProduccion::Entrada); },
      [&] { return tiposProduccion(conexion, empresa, ClaseProduccion::Salida); },
      [&] { return bodegasProduccion(conexion, empresa, entrada); },
      [&] { return bodegasProduccion(conexion, empresa, salida); },
  };
  for (int i = 0; i < 4; ++i) {
    auto& cbo = f.combo(kListasProduccion[i].nombre);
    cbo.clear();
    try {
      for (const std::string& e : leer[i]()) cbo.addItem(e);
    } catch (const data::DbError& e) {
      cbo.clear();
      common::reportDbError(kListasProduccion[i].metodo, e);
    }
    // Also reached after a failure, where the empty list fails the count test and no entry is
    // selected.
    if (primera && cbo.listCount() > 0) cbo.setListIndex(0);
  }
}

}  // namespace teskal::plant
