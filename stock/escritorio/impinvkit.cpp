#include "stock/escritorio/impinvkit.h"

#include <optional>
#include <string>
#include <utility>

#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/records/mask.h"
#include "stock/escritorio/archivo_informe.h"

namespace teskal::stock {

using records::formatMask;

namespace {

constexpr const char* kSep = "¬";

// A server warning (code 1) is passed over and the routine goes on with its
// next step; a table that does not exist ends it without a message; anything
// else goes to the caller's message.
constexpr common::DbErrorReport kCursos{.passOverCode1 = true, .silentMissingTable = true};

// Runs one step; a step passed over leaves its result as it was.
template <class Paso>
void paso(Paso&& p) {
  common::runStep(kCursos, std::forward<Paso>(p));
}

std::string conexionDe(const objects::Arg& a) {
  if (const auto* r = a.tryGet<CONEXION_ADO_T>()) return r->texto.trimmed();
  return a.get<records::Text<200>>().trimmed();
}

// The company record: code, name, tax id (its last 12 digits, edited), check
// digit, address, telephone, fax and municipality.
std::string registroEmpresa(data::Connection& conn, long long empresa) {
  data::Recordset rs(conn,
                     "SELECT cod, nombre, nit, dv, direccion, telefono, fax, mun_nombre FROM "
                     "vempresas WHERE cod = ?",
                     {empresa});
  records::Digits<11> cod;
  cod = static_cast<std::uint64_t>(rs["cod"].int64());
  const Decimal nit(rs["nit"].int64() % 1000000000000LL);
  return std::string(kSep) + "EMPRESA" + kSep + cod.str() + kSep + campo(rs["nombre"].str(), 150) +
         kSep + formatMask(nit, "ZZZ,ZZZ,ZZZ,ZZ9") + kSep + campo(rs["dv"].str(), 1) + kSep +
         campo(rs["direccion"].str(), 50) + kSep + campo(rs["telefono"].str(), 20) + kSep +
         campo(rs["fax"].str(), 20) + kSep + campo(rs["mun_nombre"].str(), 20) + kSep;
}

}  // namespace

IMPINVKIT::IMPINVKIT() {
  method("IMPINVKIT", 5, [this](const objects::Args& a) {
    escribir(conexionDe(a[0]), a[1].get<records::Digits<9>>(), a[2].get<records::Text<20>>(),
             a[3].get<records::Text<20>>(), a[4].get<records::Text<256>>());
    return 0LL;
  });
}

void IMPINVKIT::escribir(const std::string& conexion, const records::Digits<9>& empresa,
                         const records::Text<20>& kit, const records::Text<20>& numero,
                         records::Text<256>& ruta) {
  // The message names the column being read of a detail row, nothing else.
  const char* columna = "";
  std::optional<ArchivoInforme> kwd;
  try {
    data::Connection conn;
    paso([&] { conn.open(conexion); });
    const long long emp = static_cast<long long>(empresa.value());
    kwd.emplace();
    // The caller is given the file at once: after a failure it holds the
    // records written so far.
    ruta = kwd->ruta();
    kwd->linea("TEMPLATE=REPORTES\\COMINVKIT.kwx");
    paso([&] { kwd->linea(registroEmpresa(conn, emp)); });
    std::string nombreKit;
    paso([&] {
      data::Recordset producto(
          conn, "SELECT art_nombre FROM mae_productos WHERE empresa = ? AND art_codigo = ?",
          {emp, kit.trimmed()});
      nombreKit = producto["art_nombre"].str();
    });
    kwd->linea(std::string(kSep) + "KIT" + kSep + kit.str() + kSep + campo(nombreKit, 100) + kSep +
               numero.str() + kSep);
    std::optional<data::Recordset> rs;
    paso([&] {
      rs = data::Recordset(
          conn,
          "SELECT k.prod, p.art_nombre, k.lote, k.cantidad, k.vence, k.bod, "
          "m.mp_cantidad FROM movinv_kit k JOIN mae_productos p ON p.empresa = k.empresa "
          "AND p.art_codigo = k.prod JOIN mae_productos_mp m ON m.empresa = k.empresa AND "
          "m.mp_codigo = k.codkit AND m.mp_codigo_mp = k.prod WHERE k.empresa = ? AND "
          "k.codkit = ? AND k.numkit = ? ORDER BY k.prod, k.lote, k.id",
          {emp, kit.trimmed(), numero.trimmed()});
    });
    std::string anterior;
    bool primero = true;
    Decimal pendiente;
    for (int n = 1; rs && !rs->eof(); ++n) {
      // Each column read is a step of its own, named while it is read.
      auto leer = [&](const char* nombre, auto convertir) {
        decltype(convertir((*rs)[nombre])) v{};
        columna = nombre;
        paso([&] { v = convertir((*rs)[nombre]); });
        return v;
      };
      auto texto = [&](const char* c) {
        return leer(c, [](const data::Field& f) { return f.str(); });
      };
      auto cifra = [&](const char* c) {
        return leer(c, [](const data::Field& f) { return f.decimal(); });
      };
      const std::string prod = texto("prod");
      const Decimal cantidad = cifra("cantidad").round(2);
      Decimal requerida = cifra("mp_cantidad").round(2);
      if (!primero && prod == anterior) {
        requerida = Decimal();
      } else {
        pendiente = Decimal();
        anterior = prod;
        primero = false;
      }
      pendiente = pendiente + requerida - cantidad;
      records::Digits<4> bod;
      bod = static_cast<std::uint64_t>(leer("bod", [](const data::Field& f) { return f.int64(); }) %
                                       10000);
      kwd->linea(std::string(kSep) + (n % 2 ? "detallei" : "detallep") + kSep + campo(prod, 20) +
                 kSep + campo(texto("art_nombre"), 100) + kSep + campo(texto("lote"), 30) + kSep +
                 campo(texto("vence"), 10) + kSep + formatMask(cantidad.abs(), "ZZZ,ZZZ,ZZ9.99") +
                 kSep + bod.str() + kSep +
                 (requerida.isZero() ? std::string(18, ' ')
                                     : formatMask(requerida.abs(), "ZZZ,ZZZ,ZZZ,ZZZ.99")) +
                 kSep + formatMask(pendiente, "---,---,---,--9.99") + kSep);
      columna = "";
      // A move passed over would read the same row again without end.
      rs->moveNext();
    }
    kwd->linea(std::string(kSep) + "final" + kSep + kSep);
    ruta = kwd->terminar();
  } catch (const common::QuietEnd&) {
    // The records written so far are the caller's report.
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
