#include "stock/escritorio/impinvkit.h"

#include <string>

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
  if (rs.eof()) throw data::DbError::client(0, "No existe la empresa " + std::to_string(empresa));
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
  const char* paso = "";
  try {
    data::Connection conn;
    conn.open(conexion);
    const long long emp = static_cast<long long>(empresa.value());
    ArchivoInforme kwd;
    kwd.linea("TEMPLATE=REPORTES\\COMINVKIT.kwx");
    kwd.linea(registroEmpresa(conn, emp));
    data::Recordset producto(
        conn, "SELECT art_nombre FROM mae_productos WHERE empresa = ? AND art_codigo = ?",
        {emp, kit.trimmed()});
    if (producto.eof())
      throw data::DbError::client(0, "No existe el producto kit " + kit.trimmed());
    kwd.linea(std::string(kSep) + "KIT" + kSep + kit.str() + kSep +
              campo(producto["art_nombre"].str(), 100) + kSep + numero.str() + kSep);
    data::Recordset rs(
        conn,
        "SELECT k.prod, p.art_nombre, k.lote, k.cantidad, k.vence, k.bod, "
        "m.mp_cantidad FROM movinv_kit k JOIN mae_productos p ON p.empresa = k.empresa AND "
        "p.art_codigo = k.prod JOIN mae_productos_mp m ON m.empresa = k.empresa AND "
        "m.mp_codigo = k.codkit AND m.mp_codigo_mp = k.prod WHERE k.empresa = ? AND "
        "k.codkit = ? AND k.numkit = ? ORDER BY k.prod, k.lote, k.bod",
        {emp, kit.trimmed(), numero.trimmed()});
    std::string anterior;
    bool primero = true;
    Decimal pendiente;
    for (int n = 1; !rs.eof(); ++n, rs.moveNext()) {
      auto leer = [&](const char* columna) {
        paso = columna;
        return rs[columna];
      };
      const std::string prod = leer("prod").str();
      const Decimal cantidad = leer("cantidad").decimal().round(2);
      Decimal requerida = leer("mp_cantidad").decimal().round(2);
      if (!primero && prod == anterior) {
        requerida = Decimal();
      } else {
        pendiente = Decimal();
        anterior = prod;
        primero = false;
      }
      pendiente = pendiente + requerida - cantidad;
      records::Digits<4> bod;
      bod = static_cast<std::uint64_t>(leer("bod").int64() % 10000);
      kwd.linea(std::string(kSep) + (n % 2 ? "detallei" : "detallep") + kSep + campo(prod, 20) +
                kSep + campo(leer("art_nombre").str(), 100) + kSep + campo(leer("lote").str(), 30) +
                kSep + campo(leer("vence").str(), 10) + kSep +
                formatMask(cantidad.abs(), "ZZZ,ZZZ,ZZ9.99") + kSep + bod.str() + kSep +
                (requerida.isZero() ? std::string(18, ' ')
                                    : formatMask(requerida.abs(), "ZZZ,ZZZ,ZZZ,ZZZ.99")) +
                kSep + formatMask(pendiente, "---,---,---,--9.99") + kSep);
      paso = "";
    }
    kwd.linea(std::string(kSep) + "final" + kSep + kSep);
    ruta = kwd.terminar();
  } catch (const data::DbError& e) {
    throw objects::ObjectError(data::errorMessage(paso, e));
  }
}

}  // namespace teskal::stock
