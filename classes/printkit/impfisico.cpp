// IMPFISICO: the count sheet of a physical inventory count, its lines
// warehouse by warehouse, for the INVFISICO1 and INVFISICO2 templates.
#include <string>

#include "classes/printkit/clsimpdoc.h"
#include "classes/printkit/impven_comun.h"
#include "platform/data/db_error.h"

namespace teskal::printkit {
namespace {

using namespace impven;
using records::Digits;
using records::Text;

// Sign, eleven integer digits and five decimals.
constexpr std::string_view kCantidad = "-----------9.99999";

// A line whose product left the master is not on the sheet; the lines of one
// product name keep the order they were counted in.
constexpr const char* kConsultaConteo =
    "SELECT IFNULL(p.art_fam, '') AS art_fam, IFNULL(f.nombre, '***') AS fam_nombre, "
    "IFNULL(p.art_gru, '') AS art_gru, IFNULL(g.nombre, '****') AS gru_nombre, "
    "IFNULL(p.art_sub, '') AS art_sub, IFNULL(s.nombre, '*****') AS sub_nombre, "
    "DATE_FORMAT(c.fis_fecha, '%Y/%m/%d') AS fis_fecha, d.fis_bod, IFNULL(b.nombre, '') AS "
    "nombre, d.fis_codigo, IFNULL(p.art_nombre, '') AS art_nombre, "
    "IFNULL(p.art_presentacion, '') AS art_presentacion, d.fis_saldo, d.fis_c1, d.fis_c2, "
    "d.fis_c3, d.fis_c4, d.fis_consolida, d.fis_diferencia, d.fis_concepto "
    "FROM movinv_det_fis d INNER JOIN movinv_cab_fis c ON d.cab_id = c.cab_id "
    "LEFT JOIN mae_bodegas b ON b.empresa = c.empresa AND b.cod = d.fis_bod "
    "INNER JOIN mae_productos p ON p.empresa = c.empresa AND p.art_codigo = d.fis_codigo "
    "LEFT JOIN mae_prod_fam f ON f.empresa = p.empresa AND f.cod = p.art_fam "
    "LEFT JOIN mae_prod_gru g ON g.empresa = p.empresa AND g.cod = p.art_gru "
    "LEFT JOIN mae_prod_sub s ON s.empresa = p.empresa AND s.cod = p.art_sub "
    "WHERE c.empresa = ? AND c.cab_id = ? ORDER BY d.fis_bod, ";
// Keeps the lines of one family, group and subgroup together, which the loop needs: it writes a
// family record whenever the value changes, so scattered lines would repeat it.
constexpr const char* kPorFamilia = "art_fam, art_gru, art_sub, d.fis_codigo, d.det_id";
constexpr const char* kPorNombre = "art_nombre, d.det_id";

}  // namespace

// Walks the count once, already sorted by warehouse, and writes a heading record each time the
// warehouse, or with option 1 the family, changes from the line before.
void CLSIMPDOC::IMPFISICO(const Text<200>& conexion, const Digits<9>& empresa, const Digits<11>& id,
                          const Digits<1>& opcion, Text<256>& kwd) {
  // Cleared first, so an exception anywhere below leaves the path blank.
  kwd.clear();
  const int cual = static_cast<int>(opcion.value());
  const bool porFamilia = cual == 1;
  data::Connection conn(conexion.trimmed());
  const Empresa e = leerEmpresa(conn, empresa.value());
  data::Recordset u(conn, "SELECT teskalfsplit(USER(), '@', 1) AS usuario");
  const std::string usuario = hastaBlanco(u["usuario"].str(), 30);
  // Only the fixed ORDER BY tail is joined as text; the company and the id are bound as
  // parameters.
  data::Recordset rs(conn, std::string(kConsultaConteo) + (porFamilia ? kPorFamilia : kPorNombre),
                     {empresa.value(), id.value()});

  ArchivoVenta archivo(relojDelServidor(conn));
  // Options 1 and 3 share INVFISICO1; what tells them apart is the family records, written for
  // option 1 alone.
  archivo.plantilla(unir({"INVFISICO", std::to_string(cual == 3 ? 1 : cual), ".KWX"}));
  archivo.escribir(registroEmpresa(e));
  // The date is taken from the first line, since the header is joined to its lines; a count
  // without lines gets no date record.
  if (!rs.eof()) archivo.escribir(Registro("|FECHA|").campo(rs["fis_fecha"].str(), 10));
  // The warehouse before the first is 0: lines of warehouse 0 at the head of
  // the count get no warehouse record.
  long long bodega = 0;
  std::string familia;
  for (; !rs.eof(); rs.moveNext()) {
    const long long bod = rs["fis_bod"].int64();
    // Lines of warehouses 1, 1, 2 give two warehouse records, before the first and the third line.
    if (bod != bodega) {
      archivo.escribir(Registro("|bodega|")
                           .libre(digitos(rs["fis_bod"].decimal(), 4))
                           .campo(rs["nombre"].str(), 50));
      bodega = bod;
      // Forgetting the last family makes it print again under the new warehouse, even when it is
      // the same one.
      familia.clear();
    }
    if (porFamilia) {
      Registro f("|familia|");
      f.campo(rs["art_fam"].str(), 20).campo(rs["fam_nombre"].str(), 50);
      f.campo(rs["art_gru"].str(), 20).campo(rs["gru_nombre"].str(), 50);
      f.campo(rs["art_sub"].str(), 20).campo(rs["sub_nombre"].str(), 50);
      // The whole record is compared, codes and names, so a change at any of the three levels
      // writes all three again.
      if (f.texto() != familia) {
        archivo.escribir(f);
        familia = f.texto();
      }
    }
    Registro d("|DETALLE1|");
    d.campo(rs["fis_codigo"].str(), 20).campo(rs["art_nombre"].str(), 40);
    d.campo(rs["art_presentacion"].str(), 20);
    for (const char* c :
         {"fis_saldo", "fis_c1", "fis_c2", "fis_c3", "fis_c4", "fis_consolida", "fis_diferencia"})
      d.libre(mascara(rs[c].decimal(), kCantidad));
    d.campo(rs["fis_concepto"].str(), 255);
    archivo.escribir(d);
  }
  // The footer is written even when the count has no lines.
  archivo.escribir(Registro("|PIEDEPAG|").libre(usuario));
  // The last step: the path reaches the caller only after every record is written.
  kwd = archivo.terminar();
}

namespace {

// The layout option as the desk passes it: a digit in a one-character text,
// or a number.
Digits<1> opcionDe(const objects::Arg& a) {
  // Tries the numeric types first and falls back to text, where "2" becomes '2' - '0' = 2; a blank
  // or a letter is refused with an ObjectError.
  Digits<1> d;
  if (const auto* p = a.tryGet<Digits<1>>()) return *p;
  // The comma assigns first and then returns d, converted to the one-digit type.
  if (const auto* p = a.tryGet<long long>()) return d = *p, d;
  if (const auto* p = a.tryGet<int>()) return d = *p, d;
  const std::string t = a.get<Text<1>>().str();
  if (t.size() != 1 || t[0] < '0' || t[0] > '9')
    throw objects::ObjectError("La opción del informe del conteo no es válida");
  return d = t[0] - '0', d;
}

}  // namespace

// Five arguments here, without type, number, date or logo, so the positions differ from those of
// the other prints.
void CLSIMPDOC::registrarConteo() {
  method("IMPFISICO", 5, [this](const objects::Args& a) {
    try {
      Text<200> conexion;
      // Accepts the connection as its record or as plain text.
      if (const auto* c = a[0].tryGet<CONEXION_ADO_T>())
        conexion = c->texto.trimmed();
      else
        conexion = a[0].get<Text<200>>().trimmed();
      IMPFISICO(conexion, a[1].get<Digits<9>>(), a[2].get<Digits<11>>(), opcionDe(a[3]),
                a[4].get<Text<256>>());
    } catch (const data::DbError& e) {
      // Callers by name get the database's description as an ObjectError; direct C++ callers of
      // IMPFISICO still see data::DbError.
      throw objects::ObjectError(e.what());
    }
    return 0LL;
  });
}

}  // namespace teskal::printkit
