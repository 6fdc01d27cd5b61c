#include "stock/escritorio/impprodbar.h"

#include <cstdlib>
#include <string>

#include "common/comprobante/tablas_anio.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/records/mask.h"
#include "stock/escritorio/archivo_informe.h"

namespace teskal::stock {

namespace {

constexpr const char* kSep = "¬";

std::string conexionDe(const objects::Arg& a) {
  if (const auto* r = a.tryGet<CONEXION_ADO_T>()) return r->texto.trimmed();
  return a.get<records::Text<200>>().trimmed();
}

// One label: code, barcode, the name's first 60 characters in two pieces,
// price and subgroup, each followed by the separator. Blank when empty.
struct Etiqueta {
  std::string codigo, barras, nombre, precio, subgrupo;

  std::string texto() const {
    const std::string n = campo(nombre, 60);
    return campo(codigo, 20) + kSep + campo(barras, 30) + kSep + n.substr(0, 30) + kSep +
           n.substr(30) + kSep + campo(precio, 13) + kSep + campo(subgrupo, 20) + kSep;
  }
};

}  // namespace

IMPPRODBAR::IMPPRODBAR() {
  method("IMPPRODBAR", 6, [this](const objects::Args& a) {
    escribir(conexionDe(a[0]), a[1].get<records::Digits<9>>(), a[2].get<records::Text<10>>(),
             a[3].get<records::Digits<11>>(), a[4].get<records::Text<256>>(),
             a[5].get<records::Text<256>>());
    return 0LL;
  });
}

void IMPPRODBAR::escribir(const std::string& conexion, const records::Digits<9>& empresa,
                          const records::Text<10>& fecha, const records::Digits<11>& id,
                          records::Text<256>& ruta, const records::Text<256>& plantilla) {
  const char* paso = "Conexion";
  try {
    data::Connection conn;
    conn.open(conexion);
    paso = "Archivo";
    ArchivoInforme kwd;
    kwd.linea("TEMPLATE=REPORTES\\" + plantilla.str());
    paso = "movinv_det";
    Etiqueta izquierda, derecha;
    bool llena = false;  // the left label holds a product, the right is next
    auto escribirLinea = [&] {
      kwd.linea(std::string(kSep) + "detalle" + kSep + izquierda.texto() + derecha.texto());
      izquierda = derecha = {};
      llena = false;
    };
    try {
      // The year is checked as four digits before it names a table.
      data::Recordset rs(
          conn,
          data::substituteYear(
              "SELECT d.det_cod, p.art_nombre, p.art_barras, d.det_cantidad, "
              "IFNULL(p.art_pre_vta1, 0) AS art_pre_vta1, "
              "p.art_sub FROM movinv_det_YYYY d JOIN movinv_cab_YYYY c ON c.cab_id = d.cab_id "
              "LEFT OUTER JOIN mae_productos p ON p.empresa = c.empresa AND p.art_codigo = "
              "d.det_cod WHERE c.empresa = ? AND c.cab_id = ? ORDER BY d.det_id",
              fecha.str().substr(0, 4)),
          {static_cast<long long>(empresa.value()), static_cast<long long>(id.value())});
      for (; !rs.eof(); rs.moveNext()) {
        Etiqueta e;
        e.codigo = rs["det_cod"].str();
        e.barras = rs["art_barras"].str();
        if (e.barras.find_first_not_of(' ') == std::string::npos) e.barras = e.codigo;
        e.nombre = rs["art_nombre"].str();
        e.precio =
            records::formatMask(rs["art_pre_vta1"].decimal().round(2).abs(), "ZZZZZZZZZ9.99");
        e.subgrupo = rs["art_sub"].str();
        // One label per whole unit; a line going out (or of nothing) takes none.
        const long long etiquetas = rs["det_cantidad"].decimal().truncate(0).toInt64();
        for (long long n = 0; n < etiquetas; ++n) {
          if (!llena) {
            izquierda = e;
            llena = true;
          } else {
            derecha = e;
            escribirLinea();
          }
        }
      }
    } catch (const data::DbError& e) {
      // A year without movement tables has no labels to print.
      if (!common::faltaTablaDelAno(e, std::atoi(fecha.str().substr(0, 4).c_str()),
                                    {"movinv_det_", "movinv_cab_"}))
        throw;
    }
    if (llena) escribirLinea();
    paso = "Archivo";
    ruta = kwd.terminar();
  } catch (const data::DbError& e) {
    throw objects::ObjectError(data::errorMessage(paso, e));
  }
}

}  // namespace teskal::stock
