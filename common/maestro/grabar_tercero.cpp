/*
 * Writes a third party from a list of column and value pairs, and then its links, on the
 * transaction of the caller, who commits. The overload taking a TerceroCapturado only fills a
 * FilaTercero and passes it to the general one, which locks the row, chooses INSERT or UPDATE and
 * builds the SQL. Column names go into the statement as text, so they must be fixed names from
 * code; the values are bound.
 */
#include "common/maestro/grabar_tercero.h"

#include "common/validacion/calcular_dv.h"
#include "platform/data/recordset.h"
#include "platform/objects/object.h"
#include "platform/records/fields.h"

namespace teskal::common {

namespace {

std::string recortado(std::string s) {
  // Blanks alone come out as an empty string, since npos + 1 is 0 and the erase takes everything.
  s.erase(s.find_last_not_of(' ') + 1);
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

// The comparison is exact, including case. A caller who spells a column differently from the names
// tested below would get it added a second time.
bool tiene(const ColumnasTercero& columnas, const std::string& nombre) {
  for (const auto& c : columnas)
    if (c.first == nombre) return true;
  return false;
}

// Surnames first, then names, one blank between parts, as the third-party
// form composes it.
std::string nombreVisible(const TerceroCapturado& t) {
  auto rutinas = objects::create("PARTYFORM.CLSRUTINAS");
  // With no object there is no name to compose, so this throws and the third party is not written.
  if (!rutinas) throw objects::ObjectError(objects::lastObjectError());
  records::Text<60> ap1(t.apellido1), ap2(t.apellido2), no1(t.nombre1), no2(t.nombre2);
  records::Text<100> nombre;
  // nombre travels as the last argument and is read back once the call has returned.
  rutinas->invoke("TERVER", {ap1, ap2, no1, no2, nombre});
  return nombre.trimmed();
}

}  // namespace

bool grabarTercero(data::Transaction& tx, const FilaTercero& fila,
                   const VinculosTercero& vinculos) {
  auto& c = tx.connection();
  // Tells whether the party is stored and locks its row until the transaction ends.
  data::Recordset rs(c, "SELECT TER_NIT FROM mae_terceros WHERE TER_NIT = ? FOR UPDATE",
                     {fila.nit});
  const bool nuevo = rs.eof();
  rs.close();

  ColumnasTercero columnas = fila.columnas;
  if (fila.conNombre) columnas.emplace_back("TER_NOMBRE", fila.nombre);
  if (nuevo) {
    // alCrear counts only for a new row; for a stored one it is ignored. The position does not
    // matter, because each name travels with its value.
    columnas.insert(columnas.begin(), fila.alCrear.begin(), fila.alCrear.end());
    // A check digit supplied by the caller wins. Otherwise it is worked out from the last 15
    // digits of the number, while TER_NIT keeps the full value.
    if (!tiene(columnas, "TER_DV")) {
      records::Digits<15> nit;
      nit = static_cast<long long>(fila.nit % 1000000000000000ULL);
      records::Digits<1> dv;
      CALCULAR_DV(nit, dv);
      columnas.emplace(columnas.begin(), "TER_DV", static_cast<long long>(dv.value()));
    }
    if (!tiene(columnas, "TER_NIT")) columnas.emplace(columnas.begin(), "TER_NIT", fila.nit);
  }
  std::string nombres, marcas, asignaciones;
  std::vector<data::Value> valores;
  // One pass keeps names, markers and values in step. Columns A and B give "A, B", "?, ?" and "A =
  // ?, B = ?", of which the INSERT uses the first two and the UPDATE the third.
  for (const auto& [nombre, valor] : columnas) {
    nombres += (nombres.empty() ? "" : ", ") + nombre;
    marcas += marcas.empty() ? "?" : ", ?";
    asignaciones += (asignaciones.empty() ? "" : ", ") + nombre + " = ?";
    valores.push_back(valor);
  }
  // The audit columns are the server's: the table's triggers stamp them.
  if (nuevo) {
    c.execute("INSERT INTO mae_terceros (" + nombres + ") VALUES (" + marcas + ")", valores);
  } else {
    // Bound last, for the marker in the WHERE. The SET needs at least one column to be valid SQL.
    valores.emplace_back(fila.nit);
    c.execute("UPDATE mae_terceros SET " + asignaciones + " WHERE TER_NIT = ?", valores);
  }

  // When replacing, the old links go first and plain INSERTs follow, so a duplicate key raises an
  // error. Otherwise links are only added, and IGNORE passes over those the key already holds.
  if (vinculos.reemplazar) c.execute("DELETE FROM tervinculo WHERE tvinc_terid = ?", {fila.nit});
  for (const std::uint64_t id : vinculos.ids)
    c.execute(std::string(vinculos.reemplazar ? "INSERT" : "INSERT IGNORE") +
                  " INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (?, ?)",
              {fila.nit, id});
  return nuevo;
}

void grabarTercero(data::Transaction& tx, const TerceroCapturado& t, unsigned vinculo) {
  // Trims only trailing blanks, so leading ones are stored, unlike in recortado.
  const auto r = [](std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  };
  const std::string fecnac =
      recortado(t.fecnac).empty() || t.fecnac == "0000/00/00" ? "0000-00-00" : recortado(t.fecnac);
  // The row is filled before it is known whether the party exists, so nombreVisible runs for a
  // stored one too, and its failure also stops an update.
  FilaTercero fila;
  fila.nit = t.nit;
  // A new party also gets the display name every list and search shows (and,
  // as every new one, its check digit); a stored one keeps both.
  fila.alCrear = {{"TER_CLASE_NIT", r(t.clase)}, {"TER_NOMBRE", nombreVisible(t)}};
  fila.columnas = {{"TER_1NOMBRE", r(t.nombre1)},
                   {"TER_2NOMBRE", r(t.nombre2)},
                   {"TER_1APELLIDO", r(t.apellido1)},
                   {"TER_2APELLIDO", r(t.apellido2)},
                   {"TER_DIR", r(t.dir)},
                   {"TER_TEL", r(t.tel)},
                   {"TER_TEL2", r(t.tel2)},
                   {"TER_PAIS", r(t.pais)},
                   {"TER_DEPTO", r(t.depto)},
                   {"TER_MUNI", r(t.muni)},
                   {"TER_EMAIL", r(t.email)},
                   {"ter_fecnac", fecnac}};
  // Keeps TER_NOMBRE out of the columns common to both statements, so an update does not touch the
  // stored name.
  fila.conNombre = false;
  VinculosTercero vinculos;
  if (vinculo != 0) vinculos.ids.push_back(vinculo);
  grabarTercero(tx, fila, vinculos);
}

}  // namespace teskal::common
