/*
 * Reads the serials and lots of a whole voucher with one query each, into maps keyed by line id,
 * so that printing a line costs a lookup and not a query. The caller reads them before its loop
 * over the lines and then writes them after each line's record. Both calls must get the same
 * zelquor flag: the first stores bare serials or finished records by it, and the second prints
 * them accordingly.
 */
#include "classes/printkit/impinv_comun.h"

#include "platform/data/year.h"

namespace teskal::printkit::impinv {

using namespace impven;

Anexos leerAnexos(data::Connection& conn, const std::string& anio, long long cabId, bool zelquor) {
  Anexos a;
  data::Recordset s(
      conn,
      data::substituteYear("SELECT det_id, ser_serie, ser_marca, ser_motor, ser_chasis, ser_color, "
                           "ser_anof, ser_anom FROM movinv_ser_YYYY WHERE cab_id = ? "
                           "ORDER BY det_id, ser_id",
                           anio),
      {cabId});
  for (; !s.eof(); s.moveNext()) {
    auto& de = a.series[s[0].int64()];
    // A zelquor company's serials go into one list: kept bare.
    if (zelquor) {
      de.push_back(sinBlancosFinales(s[1].str()));
      continue;
    }
    Registro r("|SERIE|");
    r.campo(s[1].str(), 30);
    // Columns 2 to 7 are the brand, engine, chassis, colour and the two year fields, in the order
    // of the SELECT; changing one means changing the other.
    for (int i = 2; i < 8; ++i) r.campo(s[i].str(), 20);
    de.push_back(r.texto());
  }
  data::Recordset l(conn,
                    data::substituteYear(
                        "SELECT det_id, lot_lote, IFNULL(DATE_FORMAT(lot_fecven, '%Y/%m/%d'), '') "
                        "FROM movinv_lot_YYYY WHERE cab_id = ? ORDER BY det_id, lot_id",
                        anio),
                    {cabId});
  for (; !l.eof(); l.moveNext())
    a.lotes[l[0].int64()].push_back(
        Registro("|LOTE|").campo(l[1].str(), 30).campo(l[2].str(), 10).texto());
  return a;
}

void escribirAnexos(ArchivoVenta& kwd, data::Connection& conn, const Anexos& a, long long detId,
                    bool zelquor) {
  const auto it = a.series.find(detId);
  if (!zelquor) {
    if (it != a.series.end())
      for (const std::string& r : it->second) kwd.linea(r);
  } else {
    // The serials as one "/" list, wrapped by the database into print lines.
    std::string lista;
    if (it != a.series.end())
      for (const std::string& serie : it->second) {
        if (!lista.empty()) lista += '/';
        lista += serie;
      }
    // Serials A1, b2 and C'3 go as "A1/b2/C'3", bound as a parameter, so the quote needs no
    // escaping. The list is cut at 5000 characters, and the call is made even for a line without
    // serials.
    data::Recordset w(conn, "CALL sp_wordwrap(?, 80)", {sinBlancosFinales(corte(lista, 5000))});
    for (; !w.eof(); w.moveNext()) kwd.escribir(Registro("|LSERIES|").campo(w["texto"].str(), 80));
  }
  // Lots are written alike for both kinds of company; a line without them adds nothing.
  if (const auto l = a.lotes.find(detId); l != a.lotes.end())
    for (const std::string& r : l->second) kwd.linea(r);
}

}  // namespace teskal::printkit::impinv
