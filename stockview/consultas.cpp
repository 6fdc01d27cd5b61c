// The readings of the inventory query and its stock card.
#include "stockview/consultas.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <unordered_map>

#include "platform/data/recordset.h"
#include "platform/data/year.h"

namespace teskal::stockview {

namespace {

// A quotient cut, not rounded, to two decimals: the extra decimals keep the
// cut exact for the figures of a card.
Decimal cociente(const Decimal& a, const Decimal& b) {
  // A zero quantity gives an average of 0 and not a division error, which a balance that came back
  // to zero would otherwise cause.
  if (b.isZero()) return Decimal();
  // 200 / 3 becomes 66.66, where rounding would give 66.67.
  return a.div(b, 6).truncate(2);
}

// A document in force: a delivery note counts whole whether it is open,
// returned or invoiced; the stock is what left and did not come back.
bool cuenta(std::string estado) {
  // The cast matters: tolower is undefined for negative values, which a plain char can hold for
  // accented letters. The string came by value, so the caller's copy keeps its case.
  for (char& ch : estado) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return estado == "activo" || estado == "retorno" || estado == "factura";
}

// Pads with spaces on the right and never shortens; callers needing an exact width cut afterwards.
// Widths are in bytes, so an accented letter in UTF-8 counts as two.
std::string relleno(std::string texto, std::size_t ancho) {
  texto.resize(std::max(texto.size(), ancho), ' ');
  return texto;
}

// A lot row of a document line. The fields are filled by position from the query's columns, so
// their order here and in the SELECT must change together.
struct Lote {
  long long id;
  std::string lote;
  std::string vence;
  Decimal cantidad;
};
// A serial row of a line, also filled by position; swapping the two strings would still compile
// and would mix serial and motor.
struct Serie {
  long long id;
  std::string serie;
  std::string motor;
};

}  // namespace

// Collects the first eight digits and skips everything else, so 2026-03-18 and 20260318 both give
// 20260318. Fewer than eight digits give 0, which callers take as no date. The calendar is not
// checked: eight digits of any kind pass.
int fechaNumero(const std::string& texto) {
  int n = 0;
  int digitos = 0;
  for (char ch : texto)
    if (ch >= '0' && ch <= '9' && digitos < 8) {
      n = n * 10 + (ch - '0');
      ++digitos;
    }
  return digitos == 8 ? n : 0;
}

// Balance, cost and average of a product by warehouse up to and including the day corte, written
// as yyyymmdd. Quantities are signed, so the sum is the balance. Just the tables of the year of
// corte are read.
std::vector<SaldoBodega> saldosPorBodega(data::Connection& c, long long empresa,
                                         const std::string& producto, int corte,
                                         std::string& paso) {
  // Tells the caller which step was under way; set before the query, it still holds that step if
  // the query throws.
  paso = "Query Consulta";
  // Invoice lines with det_de_remision set are left out, because the delivery note already moved
  // those goods. Cost is the total less its discount. The left join keeps a warehouse that has no
  // master row, and MAX picks its name since the grouping is by code alone. 20260318 / 10000 gives
  // the 2026 tables.
  data::Recordset rs(
      c,
      data::substituteYear(
          "SELECT d.det_bod, MAX(b.nombre) AS nombre, SUM(d.det_cantidad) AS saldo, "
          "SUM(d.det_total - d.det_desc_val) AS costo "
          "FROM movinv_det_AAAA d JOIN movinv_cab_AAAA c ON c.cab_id = d.cab_id "
          "JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.cab_tip "
          "LEFT JOIN mae_bodegas b ON b.empresa = c.empresa AND b.cod = d.det_bod "
          "WHERE c.empresa = ? AND c.cab_estado IN ('Activo', 'Retorno', 'Factura') "
          "AND d.det_de_remision = 0 AND d.det_cod = ? "
          "AND (t.com_inv = 1 OR t.com_fac = 1 OR t.com_rem = 1 OR t.com_not = 1) "
          "AND c.cab_fec <= ? GROUP BY d.det_bod ORDER BY d.det_bod",
          corte / 10000),
      {empresa, producto, std::to_string(corte)});
  std::vector<SaldoBodega> filas;
  for (; !rs.eof(); rs.moveNext()) {
    SaldoBodega s;
    s.bodega = rs["det_bod"].int64();
    s.nombre = rs["nombre"].str();
    s.saldo = rs["saldo"].decimal();
    s.costo = rs["costo"].decimal();
    // Opposite signs of cost and balance would give a negative average; the sign is dropped, so
    // -34000 over -4 and 34000 over -4 both give 8500.
    s.promedio = cociente(s.costo, s.saldo).abs();
    filas.push_back(std::move(s));
  }
  return filas;
}

// Net quantity by lot in one warehouse, over all the movements of the year's tables: unlike the
// balances and serials, it takes no cut-off day. The same lot code with other dates is a separate
// row.
std::vector<LoteEnExistencia> lotesEnExistencia(data::Connection& c, long long empresa,
                                                const std::string& producto, int bodega, int ano,
                                                std::string& paso) {
  paso = "MOSTRAR-LOTES";
  // The line decides the sign of its lots, however the lot row was stored: 40 in, then a line of
  // -6 with a lot of 6 or -6, leaves 34.
  data::Recordset rs(
      c,
      data::substituteYear(
          "SELECT l.lot_lote, DATE_FORMAT(l.lot_fecprod, '%Y%m%d') AS fabricado, "
          "DATE_FORMAT(l.lot_fecven, '%Y%m%d') AS vence, "
          "SUM(IF(d.det_cantidad < 0, -ABS(l.lot_cantidad), l.lot_cantidad)) AS lot_cantidad "
          "FROM movinv_det_AAAA d JOIN movinv_cab_AAAA c ON c.cab_id = d.cab_id "
          "JOIN movinv_lot_AAAA l ON l.cab_id = d.cab_id AND l.det_id = d.det_id "
          "WHERE c.empresa = ? AND d.det_cod = ? AND d.det_bod = ? "
          "AND c.cab_estado IN ('Activo', 'Retorno', 'Factura') AND d.det_de_remision = 0 "
          "GROUP BY l.lot_lote, l.lot_fecprod, l.lot_fecven "
          "ORDER BY l.lot_fecven, l.lot_fecprod, l.lot_lote",
          ano),
      {empresa, producto, static_cast<long long>(bodega)});
  std::vector<LoteEnExistencia> filas;
  for (; !rs.eof(); rs.moveNext()) {
    LoteEnExistencia l;
    l.saldo = rs["lot_cantidad"].decimal();
    // Used-up lots are dropped, but a negative balance stays in the list.
    if (l.saldo.isZero()) continue;
    l.lote = rs["lot_lote"].str();
    l.fabricado = fechaNumero(rs["fabricado"].str());
    l.vence = fechaNumero(rs["vence"].str());
    filas.push_back(std::move(l));
  }
  return filas;
}

// Serials still in the warehouse on the day corte, one row for each serial. A serial counts +1 for
// a line that brings it in and -1 otherwise: in, out, in gives 1 and is listed; in, out gives 0
// and is not.
std::vector<SerieEnExistencia> seriesEnExistencia(data::Connection& c, long long empresa,
                                                  const std::string& producto, int bodega, int ano,
                                                  int corte, std::string& paso) {
  paso = "MOSTRAR-SERIES";
  // Both window functions run before the outer WHERE, so keeping the latest row does not disturb
  // the sum. That latest movement, by date, time and ids, supplies the brand, motor, colour and
  // years shown.
  data::Recordset rs(
      c,
      data::substituteYear(
          "SELECT ser_serie, ser_marca, ser_motor, ser_chasis, ser_color, ser_anof, ser_anom, "
          "signoserie FROM (SELECT s.ser_serie, s.ser_marca, s.ser_motor, s.ser_chasis, "
          "s.ser_color, s.ser_anof, s.ser_anom, "
          "SUM(IF(d.det_cantidad > 0, 1, -1)) OVER (PARTITION BY s.ser_serie) AS signoserie, "
          "ROW_NUMBER() OVER (PARTITION BY s.ser_serie ORDER BY c.cab_fec DESC, c.cab_hor DESC, "
          "d.det_id DESC, s.ser_id DESC) AS orden "
          "FROM movinv_det_AAAA d JOIN movinv_cab_AAAA c ON c.cab_id = d.cab_id "
          "JOIN movinv_ser_AAAA s ON s.cab_id = d.cab_id AND s.det_id = d.det_id "
          "WHERE c.empresa = ? AND d.det_cod = ? AND d.det_bod = ? "
          "AND c.cab_estado IN ('Activo', 'Retorno', 'Factura') AND d.det_de_remision = 0 "
          "AND c.cab_fec <= ?) x WHERE orden = 1 AND signoserie <> 0 ORDER BY ser_serie",
          ano),
      {empresa, producto, static_cast<long long>(bodega), std::to_string(corte)});
  std::vector<SerieEnExistencia> filas;
  for (; !rs.eof(); rs.moveNext()) {
    SerieEnExistencia s;
    s.serie = rs["ser_serie"].str();
    s.marca = rs["ser_marca"].str();
    s.motor = rs["ser_motor"].str();
    s.chasis = rs["ser_chasis"].str();
    s.color = rs["ser_color"].str();
    s.anof = static_cast<int>(rs["ser_anof"].int64());
    s.anom = static_cast<int>(rs["ser_anom"].int64());
    filas.push_back(std::move(s));
  }
  return filas;
}

namespace {

using Claves = std::initializer_list<data::Value>;

// Reads the lots of all the product's lines at once, grouped by det_id and in lot_id order within
// a line, so the card needs no query per line. Voided documents are included; the card decides
// what they count for.
std::unordered_map<long long, std::vector<Lote>> lotesKardex(data::Connection& c, int ano,
                                                             Claves claves) {
  std::unordered_map<long long, std::vector<Lote>> lotes;
  data::Recordset rs(
      c,
      data::substituteYear(
          "SELECT l.det_id, l.lot_id, l.lot_lote, DATE_FORMAT(l.lot_fecven, '%Y%m%d') AS vence, "
          "l.lot_cantidad FROM movinv_det_XXXX d "
          "JOIN movinv_cab_XXXX c ON c.cab_id = d.cab_id "
          "JOIN movinv_lot_XXXX l ON l.det_id = d.det_id AND l.cab_id = d.cab_id "
          "WHERE c.empresa = ? AND d.det_bod = ? AND d.det_cod = ? ORDER BY l.lot_id",
          ano),
      claves);
  // Columns are read by position and follow the order of the SELECT above.
  for (; !rs.eof(); rs.moveNext())
    lotes[rs[0].int64()].push_back({rs[1].int64(), rs[2].str(), rs[3].str(), rs[4].decimal()});
  return lotes;
}

// The same reading for serials, with the same three keys in the same order: company, warehouse,
// product.
std::unordered_map<long long, std::vector<Serie>> seriesKardex(data::Connection& c, int ano,
                                                               Claves claves) {
  std::unordered_map<long long, std::vector<Serie>> series;
  data::Recordset rs(
      c,
      data::substituteYear(
          "SELECT s.det_id, s.ser_id, s.ser_serie, s.ser_motor FROM movinv_det_XXXX d "
          "JOIN movinv_cab_XXXX c ON c.cab_id = d.cab_id "
          "JOIN movinv_ser_XXXX s ON s.det_id = d.det_id AND s.cab_id = d.cab_id "
          "WHERE c.empresa = ? AND d.det_bod = ? AND d.det_cod = ? ORDER BY s.ser_id",
          ano),
      claves);
  for (; !rs.eof(); rs.moveNext())
    series[rs[0].int64()].push_back({rs[1].int64(), rs[2].str(), rs[3].str()});
  return series;
}

// What every row of a document's line shows: the document, its date, the
// party or warehouse it names, its ids and its comment (a voided one's mark).
FilaKardex filaBaseKardex(data::Recordset& rs, std::string& paso, bool& enVigor) {
  FilaKardex base;
  paso = "cab_tip";
  base.tipo = rs["cab_tip"].str();
  base.numero = rs["cab_num"].str();
  paso = "cab_fec";
  base.fecha = fechaNumero(rs["cab_fec"].str());
  paso = "com_inv_tip_inf";
  // An invoice, delivery note or credit type names a third party whatever com_inv_tip_inf says;
  // that column is consulted for inventory types alone.
  const bool tercero =
      rs["com_fac"].int64() == 1 || rs["com_rem"].int64() == 1 || rs["com_not"].int64() == 1;
  const bool inventario = rs["com_inv"].int64() == 1;
  const std::string informa = rs["com_inv_tip_inf"].str();
  if (tercero || (inventario && informa == "Nit")) {
    // Name cut or padded to 80 bytes, then the number right-aligned in 15 within brackets:
    // 900321457 gets six spaces in front. The min keeps the unsigned subtraction from wrapping
    // round on a longer number.
    std::string nit = std::to_string(rs["cab_nit"].int64());
    base.tercero = relleno(rs["ter_nombre"].str(), 80).substr(0, 80) + "(" +
                   relleno("", 15 - std::min<std::size_t>(15, nit.size())) + nit + ")";
  } else if (inventario && informa == "Bodega") {
    // The remainder leaves at most four digits for a positive code, so the padding count cannot go
    // below zero; warehouse 2 reads 0002.
    std::string bod = std::to_string(rs["cab_bod1"].int64() % 10000);
    bod.insert(0, 4 - bod.size(), '0');
    base.tercero = relleno(rs["bod_nombre"].str(), 50).substr(0, 50) + "(" + bod + ")";
  }
  paso = "cab_id";
  base.idCab = rs["cab_id"].int64();
  base.idDet = rs["det_id"].int64();
  paso = "cab_comenta";
  // The caller gets the state through enVigor as well, since it also decides whether the line's
  // figures count.
  enVigor = cuenta(rs["cab_estado"].str());
  base.comenta = enVigor ? rs["cab_comenta"].str() : "*** anulado ***";
  return base;
}

}  // namespace

// Returns the card by value, so an exception leaves the caller with no card; the overload below
// fills the caller's own.
Kardex leerKardex(data::Connection& c, long long empresa, int bodega, const std::string& producto,
                  int ano, std::string& paso) {
  Kardex k;
  leerKardex(c, empresa, bodega, producto, ano, paso, k);
  return k;
}

// Builds the stock card of a product in a warehouse for one year: a row per line, lot or serial,
// with a running balance. If reading fails midway, k keeps the rows and totals gathered so far,
// and paso the step reached.
void leerKardex(data::Connection& c, long long empresa, int bodega, const std::string& producto,
                int ano, std::string& paso, Kardex& k) {
  // Totals are accumulated in k, so a card used before must start from zero.
  k = Kardex{};
  // A named list keeps its values alive until the end of this function, and the three queries
  // share them in one order. An initializer_list does not own what it points to, so it must not be
  // kept beyond this call.
  const std::initializer_list<data::Value> claves = {empresa, static_cast<long long>(bodega),
                                                     producto};
  // The lot and serial rows of the product's lines in the warehouse, by line.
  paso = "lot_cantidad";
  const std::unordered_map<long long, std::vector<Lote>> lotes = lotesKardex(c, ano, claves);
  paso = "ser_serie";
  const std::unordered_map<long long, std::vector<Serie>> series = seriesKardex(c, ano, claves);

  paso = "cab_tip";
  // The order by date, time and line is what makes the running balance right. Voided documents are
  // not filtered out: they are listed with zero figures.
  data::Recordset rs(
      c,
      data::substituteYear(
          "SELECT COALESCE(p.art_serie, 0) AS art_serie, COALESCE(p.art_lote, 0) AS art_lote, "
          "c.cab_tip, c.cab_num, DATE_FORMAT(c.cab_fec, '%Y%m%d') AS cab_fec, c.cab_estado, "
          "t.com_inv, t.com_rem, t.com_fac, t.com_not, t.com_inv_tip_inf, c.cab_bod1, "
          "COALESCE(b.nombre, '') AS bod_nombre, c.cab_nit, "
          "COALESCE(v.TER_NOMBRE, '') AS ter_nombre, c.cab_id, d.det_id, d.det_cantidad, "
          "COALESCE(d.det_total - d.det_desc_val, 0) AS neto, "
          "COALESCE(c.cab_comenta, '') AS cab_comenta, d.det_de_remision "
          "FROM movinv_det_XXXX d JOIN movinv_cab_XXXX c ON c.cab_id = d.cab_id "
          "JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.cab_tip "
          "AND (t.com_inv = 1 OR t.com_rem = 1 OR t.com_fac = 1 OR t.com_not = 1) "
          "LEFT JOIN mae_productos p ON p.empresa = c.empresa AND p.art_codigo = d.det_cod "
          "LEFT JOIN vterceros v ON v.TER_NIT = c.cab_nit "
          "LEFT JOIN mae_bodegas b ON b.empresa = c.empresa AND b.cod = c.cab_bod1 "
          "WHERE c.empresa = ? AND d.det_bod = ? AND d.det_cod = ? "
          "ORDER BY c.cab_fec, c.cab_hor, d.det_id",
          ano),
      claves);

  for (; !rs.eof(); rs.moveNext()) {
    paso = "art_serie";
    const int siser = rs["art_serie"].int64() == 1 ? 1 : 0;
    const int silote = rs["art_lote"].int64() == 1 ? 1 : 0;
    // The flags come from the product, so they repeat from row to row; with no movements the card
    // keeps its defaults.
    k.siser = siser;
    k.silote = silote;
    bool enVigor = false;
    FilaKardex base = filaBaseKardex(rs, paso, enVigor);
    // An invoice's line of goods a delivery note took out is listed at 0: the
    // note's line moved them.
    const bool vigente = enVigor && rs["det_de_remision"].int64() == 0;
    paso = "det_total";
    // Zero quantity and net let the row appear without moving the balance.
    const Decimal cantidad = vigente ? rs["det_cantidad"].decimal() : Decimal();
    const Decimal neto = vigente ? rs["neto"].decimal() : Decimal();
    base.costoUni = cociente(neto, cantidad).abs();
    // The share of one serial in the line: 1 coming in, -1 going out, 0 when the line does not
    // count.
    const Decimal unidad = cantidad.isZero()       ? Decimal()
                           : cantidad.isNegative() ? Decimal(-1)
                                                   : Decimal(1);

    const auto itLotes = lotes.find(base.idDet);
    const auto itSeries = series.find(base.idDet);
    const std::vector<Lote> sinLotes;
    const std::vector<Serie> sinSeries;
    const auto& deLinea = itLotes == lotes.end() ? sinLotes : itLotes->second;
    const auto& serDeLinea = itSeries == series.end() ? sinSeries : itSeries->second;

    // The one place where the totals move. The balance is taken after adding, so rows must be
    // added in the order they are shown: 100, then -12, shows 100 and 88.
    auto agregar = [&](FilaKardex f, const Decimal& q, const Decimal& total) {
      f.cantidad = q;
      f.costoTotal = total;
      k.cantidad += q;
      k.costo += total;
      f.saldo = k.cantidad;
      k.filas.push_back(std::move(f));
    };
    auto conLote = [&](FilaKardex f, const Lote& l) {
      f.lote = l.lote;
      // A lot with no readable expiry shows the document's date.
      const int v = fechaNumero(l.vence);
      f.vence = std::to_string(v ? v : base.fecha);
      f.idLot = l.id;
      return f;
    };
    // The lot takes the line's direction, as in the lots query: a line of -6 with a lot stored as
    // 6 gives -6.
    auto cantidadLote = [&](const Lote& l) {
      if (!vigente) return Decimal();
      return cantidad.isNegative() ? -l.cantidad.abs() : l.cantidad;
    };
    auto porLotes = [&] {
      // A lot product whose line has no lot rows still needs its movement, so the line's whole
      // quantity goes in one row dated like the document.
      if (deLinea.empty()) {
        FilaKardex f = base;
        f.vence = std::to_string(base.fecha);
        agregar(f, cantidad, base.costoUni.mul(cantidad, 4).truncate(2));
        return;
      }
      for (const Lote& l : deLinea) {
        // Cost comes from the cut unit cost, whose sign was dropped, so q gives the sign. A net of
        // 100 over 3 units is 33.33 each; lots of 1 and 2 carry 33.33 and 66.66.
        const Decimal q = cantidadLote(l);
        agregar(conLote(base, l), q, base.costoUni.mul(q, 4).truncate(2));
      }
    };
    // One row per serial, moving one unit. Given a lot, the row shows that lot and refers to the
    // serial by id; without one, the lot and expiry columns carry the serial and the motor.
    auto porSeries = [&](const Lote* lote) {
      for (const Serie& s : serDeLinea) {
        FilaKardex f = lote ? conLote(base, *lote) : base;
        if (!lote) {
          f.lote = s.serie;
          f.vence = s.motor;
        }
        f.idSer = s.id;
        agregar(f, unidad, unidad.isZero() ? neto : base.costoUni.mul(unidad, 2));
      }
    };

    // Serial rows take precedence. With one lot at most, the serials move the balance and can show
    // that lot; with several, nothing in the rows read tells which serial belongs to which lot.
    if (siser && !serDeLinea.empty()) {
      if (!silote)
        porSeries(nullptr);
      else if (deLinea.size() <= 1)
        porSeries(deLinea.empty() ? nullptr : &deLinea.front());
      else {
        porLotes();
        // The lots have already moved the quantity and cost, so the serials follow with zeros;
        // giving them units would count the line twice.
        for (const Serie& s : serDeLinea) {
          FilaKardex f = base;
          f.lote = s.serie;
          f.vence = s.motor;
          f.idSer = s.id;
          agregar(f, Decimal(), Decimal());
        }
      }
    } else if (silote) {
      // Also reached by a product with both serials and lots when the line has no serial rows.
      porLotes();
    } else {
      // A plain line, and a serial line without serial rows: its own quantity.
      agregar(base, cantidad, neto);
    }
  }
  // Worked out once from the final totals; a card with no rows or a zero balance gets 0.
  k.promedio = cociente(k.costo, k.cantidad).abs();
}

}  // namespace teskal::stockview
