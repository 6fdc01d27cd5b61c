#include "stock/escritorio/impprodbar.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "common/comprobante/tablas_anio.h"
#include "common/forms/db_error_message.h"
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

// A server warning (code 1) is passed over and the routine goes on with its
// next step; a table that does not exist ends it without a message; anything
// else goes to the caller's message.
constexpr common::DbErrorReport kCursos{.passOverCode1 = true, .silentMissingTable = true};

template <class Paso>
void paso(Paso&& p) {
  common::runStep(kCursos, std::forward<Paso>(p));
}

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
    escribir(conexionDe(a[0]), a[1].get<records::Digits<9>>(), a[2].get<records::Text<4>>(),
             a[3].get<records::Digits<11>>(), a[4].get<records::Text<256>>(),
             a[5].get<records::Text<256>>());
    return 0LL;
  });
}

void IMPPRODBAR::escribir(const std::string& conexion, const records::Digits<9>& empresa,
                          const records::Text<4>& ano, const records::Digits<11>& id,
                          records::Text<256>& ruta, const records::Text<256>& plantilla) {
  // The message names the column being read of a line, nothing else.
  const char* columna = "";
  std::optional<ArchivoInforme> kwd;
  try {
    data::Connection conn;
    paso([&] { conn.open(conexion); });
    kwd.emplace();
    // The caller is given the file at once: after a failure it holds the
    // records written so far.
    ruta = kwd->ruta();
    kwd->linea("TEMPLATE=REPORTES\\" + plantilla.str());
    Etiqueta izquierda, derecha;
    bool llena = false;  // the left label holds a product, the right is next
    auto escribirLinea = [&] {
      kwd->linea(std::string(kSep) + "detalle" + kSep + izquierda.texto() + derecha.texto());
      izquierda = derecha = {};
      llena = false;
    };
    std::optional<data::Recordset> rs;
    paso([&] {
      try {
        // The year is checked as four digits before it names a table.
        rs = data::Recordset(
            conn,
            data::substituteYear(
                "SELECT d.det_cod, p.art_nombre, p.art_barras, d.det_cantidad, "
                "IFNULL(p.art_pre_vta1, 0) AS art_pre_vta1, "
                "p.art_sub FROM movinv_det_YYYY d JOIN movinv_cab_YYYY c ON c.cab_id = d.cab_id "
                "LEFT OUTER JOIN mae_productos p ON p.empresa = c.empresa AND p.art_codigo = "
                "d.det_cod WHERE c.empresa = ? AND c.cab_id = ? ORDER BY d.det_id",
                ano.str()),
            {static_cast<long long>(empresa.value()), static_cast<long long>(id.value())});
      } catch (const data::DbError& e) {
        // A year without movement tables, however the server words it to this
        // session, has no labels to print.
        if (common::faltaTablaDelAno(e, std::atoi(ano.str().c_str()),
                                     {"movinv_det_", "movinv_cab_"}))
          throw common::QuietEnd{};
        throw;
      }
    });
    for (; rs && !rs->eof(); rs->moveNext()) {
      // Each column read is a step of its own, named while it is read.
      auto leer = [&](const char* nombre, auto convertir) {
        decltype(convertir((*rs)[nombre])) v{};
        columna = nombre;
        paso([&] { v = convertir((*rs)[nombre]); });
        columna = "";
        return v;
      };
      auto texto = [&](const char* c) {
        return leer(c, [](const data::Field& f) { return f.str(); });
      };
      auto cifra = [&](const char* c) {
        return leer(c, [](const data::Field& f) { return f.decimal(); });
      };
      Etiqueta e;
      e.codigo = texto("det_cod");
      e.nombre = texto("art_nombre");
      e.barras = texto("art_barras");
      if (e.barras.find_first_not_of(' ') == std::string::npos) e.barras = e.codigo;
      // One label per whole unit; a line going out (or of nothing) takes none.
      const long long etiquetas = cifra("det_cantidad").truncate(0).toInt64();
      e.precio = records::formatMask(cifra("art_pre_vta1").round(2).abs(), "ZZZZZZZZZ9.99");
      e.subgrupo = texto("art_sub");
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
    if (llena) escribirLinea();
    ruta = kwd->terminar();
  } catch (const common::QuietEnd&) {
    // A year without movement tables: the records written so far.
    if (kwd) ruta = kwd->terminar();
  } catch (const data::DbError& e) {
    if (kwd) {
      try {
        kwd->terminar();
      } catch (const data::DbError&) {
        // The failure told is the first one.
      }
    }
    throw objects::ObjectError(data::errorMessage(columna, e));
  }
}

}  // namespace teskal::stock
