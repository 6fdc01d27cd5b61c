// A sales document's lines and delivery data as every sales save stores
// them: the inventory kernel's data of the document, read from the capture.
#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "sales/documento/documento_venta_grabar.h"
#include "sales/documento/documento_venta_grabar_pasos.h"

namespace teskal::sales::grabar {

using common::primeros;

namespace {

// The capture's work rows of the lines `cual` picks, in the lines' order and
// then in their own, each made by `hacer` and named by its line's index in
// the document (`desde` the lines it had before these).
template <class Fila, class Cual, class Hacer>
std::vector<Fila> deCaptura(data::Connection& conn, const char* sql, long long tmpId,
                            const std::vector<Linea>& lineas, std::size_t desde, Cual cual,
                            Hacer hacer) {
  // Rows are grouped by tmp_id_det in the order the query gives them. Walking the lines afterwards
  // puts the result in line order without losing the ORDER BY inside a line.
  std::map<long long, std::vector<Fila>> deLinea;
  // When `cual` picks no line, the query is not run at all.
  if (std::none_of(lineas.begin(), lineas.end(), cual)) return {};
  for (data::Recordset rs(conn, sql, {tmpId}); !rs.eof(); rs.moveNext())
    deLinea[rs["tmp_id_det"].int64()].push_back(hacer(rs));
  std::vector<Fila> filas;
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    const auto it = deLinea.find(lineas[i].idTmp);
    // The query covers the whole capture, so rows of lines `cual` refuses, or of ids not among
    // `lineas`, are read but dropped here.
    if (!cual(lineas[i]) || it == deLinea.end()) continue;
    for (Fila f : it->second) {
      // The index is zero-based over the whole document: with 3 lines already there, the second
      // line of this batch gets 3 + 1 = 4. `hacer` need not set it.
      f.linea = desde + i;
      filas.push_back(std::move(f));
    }
  }
  return filas;
}

// The columns `nombres` of `todas`, in that order.
std::vector<common::Campo> elegidas(std::span<const char* const> nombres,
                                    const std::vector<common::Campo>& todas) {
  std::vector<common::Campo> v;
  for (const char* nombre : nombres) {
    const auto it = std::find_if(todas.begin(), todas.end(), [&](const common::Campo& c) {
      return std::string_view(c.columna) == nombre;
    });
    // A name missing from `todas` is a mismatch between the configured columns and the code, so it
    // stops with a logic_error rather than a ComprobanteRechazado. A column added to a
    // `d.columnas` list must therefore also be added to the matching list in lineasDelDocumento.
    if (it == todas.end())
      throw std::logic_error(std::string("Columna de línea de venta desconocida: ") + nombre);
    v.push_back(*it);
  }
  return v;
}

// A column of the row read under its own name: a failed read names it.
data::Field columna(const data::Recordset& rs, const char* nombre, std::string& contexto) {
  // Set before the read, so that an exception leaves the column's name in `contexto`. A good read
  // leaves it there too, which is why callers put the step's name back afterwards.
  contexto = nombre;
  return rs[nombre];
}

}  // namespace

// Appends the capture's lines to `doc`, then the side rows that hang on them: sale values,
// projects, comments and, where `seriesLotes` is set, serials and lots. All of them refer to a
// line by its position in `doc.lineas`, so lines already in `doc` must keep their places.
void lineasDelDocumento(data::Connection& conn, const DestinoLineas& d,
                        const std::vector<Linea>& lineas, common::Documento& doc,
                        std::string& contexto) {
  if (lineas.empty()) return;
  // Turns quantity and cost total around when the destination's sign is negative: 5 units become
  // -5. The unit cost and the sale values of movinv_ven_YYYY do not go through it.
  const auto conSigno = [&](const Decimal& v) { return d.signo < 0 ? -v : v; };
  // Taken before the loop adds anything; read later it would count the new lines too and shift
  // every side row's index.
  const std::size_t desde = doc.lineas.size();
  // One mark per line, at the same index as `lineas`: set when the line was loaded from a delivery
  // note, or when its product and warehouse appear in a grouped one.
  const std::vector<bool> deRemision = lineasDeRemision(conn, d, lineas);
  common::FilasLaterales ventas{
      .tabla = "movinv_ven_YYYY", .paso = d.pasos.ventas, .porLinea = true};
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    const Linea& l = lineas[i];
    // Candidates for the line row's further columns; `d.columnas.linea` decides which are stored
    // and in what order.
    const std::vector<common::Campo> deLinea{{"det_inciva", l.inciva},
                                             {"det_codico", l.codico},
                                             {"det_porico", l.porico},
                                             {"det_incico", l.incico},
                                             {"det_peso", l.peso},
                                             {"det_proy", l.proy},
                                             {"det_mandante", l.mandante},
                                             {"det_kit", l.kit},
                                             {"det_num_kit", l.numKit},
                                             {"det_desc_val", l.valdesc},
                                             {"det_de_remision", deRemision[i] ? 1 : 0}};
    doc.lineas.push_back({.cod = l.cod,
                          .bod = l.bod,
                          .cantidad = conSigno(l.cantidad),
                          .cosuni = l.cosuni,
                          .total = conSigno(l.total),
                          .codiva = l.codiva,
                          .poriva = l.poriva,
                          .comenta = primeros(l.comenta, d.anchoComentario),
                          .inv = l.inv,
                          // An order's serial flag is its measures mark,
                          // which its line row does not keep.
                          .ser = d.seriesLotes ? l.ser : 0,
                          .lot = l.lot,
                          .otros = elegidas(d.columnas.linea, deLinea)});
    // A line without its own concept takes its comment, here in full, while the line row's comment
    // is cut to `anchoComentario`. Lines from lineasDeCaptura have no concept set, so they take
    // this path.
    const std::string concepto = l.concepto.empty() ? l.comenta : l.concepto;
    // Unit value and total go unchanged into both the plain and the _mon columns. The tax is
    // worked out from the base: 250.00 at 19 gives 4750, and divided by 100, 47.50.
    const std::vector<common::Campo> deVenta{
        {"ven_mon", l.mon},
        {"ven_valuni", l.valoru},
        {"ven_valuni_mon", l.valoru},
        {"ven_total", l.valort},
        {"ven_total_mon", l.valort},
        {"ven_desc_por", l.pordesc},
        {"ven_desc_val", l.valdesc},
        {"ven_concepto", concepto},
        {"ven_baseimp", l.baseimp},
        {"ven_iva_val", l.baseimp.mul(l.poriva, 6).div(Decimal(100), 2)}};
    ventas.filas.push_back({.linea = desde + i, .campos = elegidas(d.columnas.venta, deVenta)});
  }
  doc.laterales.push_back(std::move(ventas));

  common::FilasLaterales proyectos{
      .tabla = "movinv_man_YYYY", .paso = d.pasos.mandato, .porLinea = true};
  proyectos.filas = deCaptura<common::FilaLateral>(
      conn,
      "SELECT tmp_id_det, tmp_cuenta, tmp_cod_proy, tmp_nit, tmp_valor FROM tmp_detalle_proy "
      "WHERE tmp_id = ? ORDER BY tmp_id_proy",
      d.tmpId, lineas, desde, [](const Linea&) { return true; },
      [](data::Recordset& rs) {
        // Texts without their trailing blanks, the value without its sign.
        return common::FilaLateral{
            .campos = {{"man_cuenta", common::sinBlancosFinales(rs["tmp_cuenta"].str())},
                       {"man_proy", common::sinBlancosFinales(rs["tmp_cod_proy"].str())},
                       {"man_ter", rs["tmp_nit"].int64()},
                       {"man_valor", rs["tmp_valor"].decimal().abs()}}};
      });
  // Must be read before the move below, which leaves `proyectos` without dependable contents.
  const bool conMandato = !proyectos.filas.empty();
  doc.laterales.push_back(std::move(proyectos));
  if (d.usaKwx) {
    common::FilasLaterales kwx = pasos::comentarios(lineas, d.anchoKwx, desde);
    // The comment rows go under the project rows' step when there are any, and under their own
    // step otherwise.
    kwx.paso = conMandato ? d.pasos.mandato : d.pasos.comentarios;
    doc.laterales.push_back(std::move(kwx));
  }
  // Without serials and lots the work ends here, with `contexto` as the caller left it.
  if (!d.seriesLotes) return;
  // The serials and lots are read under their steps' names, each column
  // under its own; what follows is named as it was before the reads.
  const std::string antes = contexto;
  // Keeps a null date apart from a text one: it goes on as a default Value instead of being read
  // as a string.
  const auto fecha = [](const data::Field& f) {
    return f.isNull() ? data::Value() : data::Value(f.str());
  };
  // Names a failure of the query itself; once rows are read, the column names take its place.
  contexto = "ALMACENAR-DETALLE-SE";
  for (common::SerieDocumento& s : deCaptura<common::SerieDocumento>(
           conn,
           "SELECT tmp_id_det, tmp_serie, tmp_marca, tmp_motor, tmp_chasis, tmp_color, tmp_anof, "
           "tmp_anom FROM tmp_detalle_ser WHERE tmp_id = ? ORDER BY tmp_reg",
           d.tmpId, lineas, desde, [](const Linea& l) { return l.ser == 1; },
           [&](data::Recordset& rs) {
             common::SerieDocumento x;
             x.serie = columna(rs, "tmp_serie", contexto).str();
             x.marca = columna(rs, "tmp_marca", contexto).str();
             x.motor = columna(rs, "tmp_motor", contexto).str();
             x.chasis = columna(rs, "tmp_chasis", contexto).str();
             x.color = columna(rs, "tmp_color", contexto).str();
             x.anof = columna(rs, "tmp_anof", contexto).int64();
             x.anom = columna(rs, "tmp_anom", contexto).int64();
             return x;
           }))
    doc.series.push_back(std::move(s));
  contexto = "ALMACENAR-DETALLE-LO";
  for (common::LoteDocumento& l : deCaptura<common::LoteDocumento>(
           conn,
           "SELECT tmp_id_det, tmp_lote, tmp_fecprod, tmp_fecven, tmp_cantidad FROM "
           "tmp_detalle_lot WHERE tmp_id = ? ORDER BY tmp_reg",
           d.tmpId, lineas, desde, [](const Linea& l) { return l.lot == 1; },
           [&](data::Recordset& rs) {
             common::LoteDocumento x;
             x.lote = columna(rs, "tmp_lote", contexto).str();
             x.fecprod = fecha(columna(rs, "tmp_fecprod", contexto));
             x.fecven = fecha(columna(rs, "tmp_fecven", contexto));
             const Decimal c = columna(rs, "tmp_cantidad", contexto).decimal();
             // With `loteSinSigno` the quantity is stored positive whatever its sign; otherwise it
             // follows the document's. For 4 units and a negative sign that means 4 or -4.
             x.cantidad = d.loteSinSigno ? c.abs() : d.signo < 0 ? -c : c;
             return x;
           }))
    doc.lotes.push_back(std::move(l));
  // Reached when the reads succeed; after an exception `contexto` still names the column that
  // failed.
  contexto = antes;
}

// Hands the tax procedure the pairs of capture line and stored line. `ids` must hold the stored
// lines' ids in the order of `lineas`, so this runs after the lines are saved.
void impuestosDeLineas(data::Connection& conn, const DestinoLineas& d, std::uint32_t cabId,
                       const std::vector<Linea>& lineas, const std::vector<std::uint32_t>& ids,
                       std::string& contexto) {
  if (lineas.empty()) return;
  // The pairing is by position: with fewer ids the loop would read past the end, and with more the
  // match could not be relied on.
  if (ids.size() != lineas.size())
    throw common::ComprobanteRechazado(
        "Las líneas guardadas del documento no corresponden a la captura");
  std::string j = "[";
  for (std::size_t i = 0; i < lineas.size(); ++i)
    j += std::string(i ? ",[" : "[") + std::to_string(lineas[i].idTmp) + "," +
         std::to_string(ids[i]) + "]";
  j += "]";
  contexto = d.pasos.impuestos;
  conn.execute("CALL sp_kernel_impuestos_documento(?, ?, ?, ?, ?, 'V')",
               {d.empresa, d.ano, d.tmpId, cabId, j});
}

std::optional<common::FilasLaterales> filasEntrega(const Entrega& e) {
  // The order is a contract with `Entrega::campos`: value i goes to column i, so both must change
  // together.
  static constexpr const char* kColumnasEntrega[] = {"ena_emp",    "ena_nom",  "ena_dir", "ena_tel",
                                                     "ena_ciu",    "ena_fec",  "ena_hor", "ena_com",
                                                     "ena_conduc", "ena_placa"};
  // No delivery data means no side row, which differs from incomplete data, refused below.
  if (e.vacia()) return std::nullopt;
  if (e.campos.size() != std::size(kColumnasEntrega))
    throw common::ComprobanteRechazado("Los datos de entrega no están completos");
  common::FilaLateral fila;
  for (std::size_t i = 0; i < e.campos.size(); ++i)
    fila.campos.push_back({kColumnasEntrega[i], e.campos[i]});
  return common::FilasLaterales{.tabla = "movinv_ent_YYYY",
                                .paso = "ESCRIBIR-ENTREGA",
                                .filas = {std::move(fila)},
                                .pasoFilas = "Update-Entrega"};
}

// Reads the capture's lines through the totals procedure, after recosting if asked. Principal,
// kit, currency and concept are not filled here; leerLineasViajes adds the principal afterwards.
std::vector<Linea> lineasDeCaptura(data::Connection& conn, std::uint32_t empresa, long long tmpId,
                                   std::string& contexto, bool recostear) {
  using common::recortar;
  // Stock leaves at its cost in force, whatever the capture was shown: the
  // lines and the cost postings read it from the work rows.
  if (recostear) {
    contexto = "COSTO-VIGENTE";
    conn.execute("CALL sp_costear_captura(?)", {tmpId});
  }
  contexto = "ESCRIBIR-DETALLES";
  std::vector<Linea> lineas;
  data::Recordset rs(conn, "CALL sp_totales_tmplinea(?, ?, 'F')", {empresa, tmpId});
  // Each column is read under its own name, in the row's order, so that a
  // failed read names the column.
  const auto col = [&](const char* nombre) { return columna(rs, nombre, contexto); };
  for (; !rs.eof(); rs.moveNext()) {
    Linea l;
    l.idTmp = col("tmp_id_det").int64();
    l.cod = recortar(col("tmp_cod").str());
    l.cantidad = col("tmp_cantidad").decimal();
    l.cosuni = col("tmp_cosuni").decimal();
    l.total = col("tmp_total").decimal();
    l.valoru = col("tmp_valoru").decimal();
    l.valort = col("tmp_valort").decimal();
    l.codiva = recortar(col("tmp_codiva").str());
    l.poriva = col("tmp_poriva").decimal();
    // The discount percentage is read as text and parsed; a text that is not a number counts as
    // zero.
    l.pordesc = Decimal::parse(col("tmp_pordesc").str()).value_or(Decimal());
    l.valdesc = col("tmp_valdesc").decimal();
    l.inciva = static_cast<int>(col("tmp_inciva").int64());
    l.comenta = col("tmp_comenta").str();
    l.bod = static_cast<int>(col("tmp_bod").int64());
    l.inv = static_cast<int>(col("tmp_inv").int64());
    l.ser = static_cast<int>(col("tmp_ser").int64());
    l.lot = static_cast<int>(col("tmp_lot").int64());
    l.codico = recortar(col("tmp_codico").str());
    l.porico = col("tmp_porico").decimal();
    l.incico = static_cast<int>(col("tmp_incico").int64());
    l.baseimp = col("base_imp").decimal();
    l.peso = col("tmp_peso").decimal();
    l.proy = recortar(col("tmp_dproy").str());
    lineas.push_back(std::move(l));
    // Back to the step's name, so that a failure in moving to the next row is not put down to the
    // last column read.
    contexto = "ESCRIBIR-DETALLES";
  }
  return lineas;
}

// Gives a travel line's taxable base, without sign, by taking out of the price the taxes it
// already includes.
Decimal baseViajes(const Linea& l) {
  Decimal tasas;
  // A rate counts when it is positive and flagged as included in the price; both can add up, 19
  // and 8 making 27.
  if (l.poriva > Decimal(0) && l.inciva == 1) tasas += l.poriva.truncate(2);
  if (l.porico > Decimal(0) && l.incico == 1) tasas += l.porico.truncate(2);
  if (tasas.isZero()) return l.valort.abs().truncate(2);
  // The product below can outgrow 64 bits: from about 9.2 x 10^12 cents on, multiplying by a
  // million no longer fits.
  __extension__ using Big = __int128;
  const auto centesimas = [](const Decimal& d) {
    return static_cast<Big>(d.truncate(2).mul(Decimal(100), 0).toInt64());
  };
  // value / (1 + rates / 100) in ten-thousandths: cents x 10^6 / (10000 + rates x 100).
  const Big neto = centesimas(l.valort) - centesimas(l.valdesc);
  const Big divisor = 10000 + centesimas(tasas);
  // For 1000.00 less a discount of 50.00 at 19: 95000 x 1000000 / 11900 = 7983193, which is
  // 798.3193. The division drops the remainder, so the base is never rounded up.
  const Big q = (neto < 0 ? -neto : neto) * 1000000 / divisor;
  return Decimal::fromScaled(static_cast<std::int64_t>(q), 4);
}

void leerLineasViajes(data::Connection& conn, long long tmpId, std::vector<Linea>& lineas) {
  std::map<long long, Linea*> porId;
  // The map points into `lineas`, which must not grow or be reordered while it is in use.
  for (Linea& l : lineas) porId[l.idTmp] = &l;
  data::Recordset rs(
      conn, "SELECT tmp_id_det, tmp_nit_mandante FROM tmp_detalle_inv WHERE tmp_id = ?", {tmpId});
  for (; !rs.eof(); rs.moveNext()) {
    const auto it = porId.find(rs["tmp_id_det"].int64());
    // A work row without a line in `lineas` is passed over, and a line without a work row keeps
    // the principal it had.
    if (it == porId.end()) continue;
    it->second->mandante = static_cast<std::uint64_t>(rs["tmp_nit_mandante"].int64());
  }
}

}  // namespace teskal::sales::grabar
