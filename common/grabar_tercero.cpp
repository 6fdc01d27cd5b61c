/*
 * Upserts one third party and, if a link kind is given, adds its link row, all on the connection
 * of the transaction passed in. A locking read decides between INSERT and UPDATE. Both statements
 * draw their parameters from one ordered list, so the order of the values and of the column names
 * must change together. Committing is left to the caller.
 */
#include "common/grabar_tercero.h"

#include "common/calcular_dv.h"
#include "platform/data/recordset.h"

namespace teskal::common {

namespace {

std::string recortado(std::string s) {
  // For a string of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so everything is
  // erased. The next line then works on an empty string, which is harmless.
  s.erase(s.find_last_not_of(' ') + 1);
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

// Surnames first, then names, single-spaced, as the third-party lists read them.
std::string nombreVisible(const TerceroCapturado& t) {
  std::string n;
  for (const std::string& p : {t.apellido1, t.apellido2, t.nombre1, t.nombre2}) {
    const std::string r = recortado(p);
    if (r.empty()) continue;
    n += (n.empty() ? "" : " ") + r;
  }
  // The cut is at 100 bytes, not characters.
  return n.substr(0, 100);
}

}  // namespace

void grabarTercero(data::Transaction& tx, const TerceroCapturado& t, unsigned vinculo,
                   const std::string& usuario) {
  auto& c = tx.connection();
  const std::string fecnac =
      recortado(t.fecnac).empty() || t.fecnac == "0000/00/00" ? "0000-00-00" : recortado(t.fecnac);
  // FOR UPDATE keeps a stored row locked until the transaction ends, so the answer still holds
  // when the UPDATE runs.
  data::Recordset rs(c, "SELECT TER_NIT FROM mae_terceros WHERE TER_NIT = ? FOR UPDATE", {t.nit});
  const bool nuevo = rs.eof();
  rs.close();
  const data::Value campos[] = {recortado(t.nombre1),   recortado(t.nombre2),
                                recortado(t.apellido1), recortado(t.apellido2),
                                recortado(t.dir),       recortado(t.tel),
                                recortado(t.tel2),      recortado(t.pais),
                                recortado(t.depto),     recortado(t.muni),
                                recortado(t.email),     fecnac,
                                nombreVisible(t),       usuario};
  std::vector<data::Value> valores(std::begin(campos), std::end(campos));
  if (nuevo) {
    // Only the check digit is worked out from the last 15 digits: 1000000000000123 gives 123.
    // TER_NIT itself is written from the whole t.nit.
    records::Digits<15> nit;
    nit = static_cast<long long>(t.nit % 1000000000000000ULL);
    records::Digits<1> dv;
    CALCULAR_DV(nit, dv);
    // These three go in front to match the first three columns of the INSERT: with the 14 common
    // values they fill its 17 markers.
    valores.insert(valores.begin(),
                   {t.nit, static_cast<long long>(dv.value()), recortado(t.clase)});
    c.execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_1NOMBRE, TER_2NOMBRE, "
        "TER_1APELLIDO, TER_2APELLIDO, TER_DIR, TER_TEL, TER_TEL2, TER_PAIS, TER_DEPTO, TER_MUNI, "
        "TER_EMAIL, ter_fecnac, TER_NOMBRE, crea_usuario, crea_fecha) VALUES (?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NOW())",
        valores);
  } else {
    // The key goes last because the marker in the WHERE comes after those of the SET.
    valores.emplace_back(t.nit);
    c.execute(
        "UPDATE mae_terceros SET TER_1NOMBRE = ?, TER_2NOMBRE = ?, TER_1APELLIDO = ?, "
        "TER_2APELLIDO = ?, TER_DIR = ?, TER_TEL = ?, TER_TEL2 = ?, TER_PAIS = ?, TER_DEPTO = ?, "
        "TER_MUNI = ?, TER_EMAIL = ?, ter_fecnac = ?, TER_NOMBRE = ?, "
        "modif_usuario = ?, modif_fecha = NOW() WHERE TER_NIT = ?",
        valores);
  }
  if (vinculo != 0)
    c.execute("INSERT IGNORE INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (?, ?)",
              {t.nit, vinculo});
}

}  // namespace teskal::common
