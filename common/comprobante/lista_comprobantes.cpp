#include "common/comprobante/lista_comprobantes.h"

#include <cstdio>

#include "common/documento/cabecera_captura.h"
#include "platform/data/recordset.h"

namespace teskal::common {

namespace {

std::string fecha(int anio, int mes, int dia) {
  char t[40];
  std::snprintf(t, sizeof t, "%04d-%02d-%02d", anio, mes, dia);
  return t;
}

}  // namespace

void agregarTiposComprobante(forms::ComboBox& lista, data::Connection& conexion,
                             std::string_view condicion) {
  data::Recordset rs;
  cabecera::leerTipos(rs, conexion, "com_cod, com_nom", condicion);
  for (; !rs.eof(); rs.moveNext()) {
    std::string cod = rs["com_cod"].str().substr(0, 5);
    cod.resize(5, ' ');
    std::string nom = rs["com_nom"].str().substr(0, 50);
    nom.resize(50, ' ');
    lista.addItem(cod + "-" + nom);
  }
}

void condicionPeriodo(std::string& sql, std::vector<data::Value>& valores, std::string_view columna,
                      int anio, int mes, int dia) {
  const std::string desde = fecha(anio, mes, dia == 0 ? 1 : dia);
  const std::string hasta =
      dia == 0 ? fecha(mes == 12 ? anio + 1 : anio, mes == 12 ? 1 : mes + 1, 1) : desde;
  sql.append(columna).append(" >= ? AND ").append(columna);
  sql += dia == 0 ? " < ? " : " < ? + INTERVAL 1 DAY ";
  valores.emplace_back(desde);
  valores.emplace_back(hasta);
}

}  // namespace teskal::common
