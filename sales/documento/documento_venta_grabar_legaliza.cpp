// The prior documents an invoice takes over: the group conditions read into
// plain lists, the loaded lines by the sources their work rows carry; then,
// inside the save's transaction, the prior headers and lines locked and
// checked again, and marked by the kernel's operation (sp_kernel_legalizar)
// with a record of what was taken so that sp_kernel_deslegalizar can give it
// back.
#include <algorithm>
#include <cctype>
#include <map>
#include <span>
#include <string>
#include <tuple>

#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/records/records.h"
#include "sales/documento/documento_venta_grabar.h"
#include "sales/documento/documento_venta_grabar_pasos.h"

namespace teskal::sales::grabar {
namespace {

using common::ComprobanteRechazado;

constexpr const char* kYaFacturado = "El documento a legalizar ya fue facturado";

// Reads "cb.cab_id" then "=N" or "IN(N,...)" from the text without blanks;
// an id of up to 11 digits, leading zeros included.
class Lector {
 public:
  explicit Lector(std::string t) : t_(std::move(t)) {}
  bool palabra(const char* p) {
    const std::string w(p);
    if (t_.compare(i_, w.size(), w) != 0) return false;
    i_ += w.size();
    return true;
  }
  bool numero(std::vector<std::uint32_t>& ids) {
    const std::size_t desde = i_;
    while (i_ < t_.size() && std::isdigit(static_cast<unsigned char>(t_[i_]))) ++i_;
    if (i_ == desde || i_ - desde > 11) return false;
    const unsigned long long n = std::stoull(t_.substr(desde, i_ - desde));
    if (n > 0xFFFFFFFFull) return false;
    if (n != 0) ids.push_back(static_cast<std::uint32_t>(n));
    return true;
  }
  bool fin() const { return i_ == t_.size(); }

 private:
  std::string t_;
  std::size_t i_ = 0;
};

bool restriccion(Lector& l, std::vector<std::uint32_t>& ids) {
  if (!l.palabra("cb.cab_id")) return false;
  if (l.palabra("=")) return l.numero(ids);
  if (!l.palabra("in(")) return false;
  do {
    if (!l.numero(ids)) return false;
  } while (l.palabra(","));
  return l.palabra(")");
}

using common::textoFecha;

// A source line asked for more than is left of it, named by its product
// and its document (`rs`: det_cod, cab_tip, cab_num).
std::string sinPendiente(const data::Recordset& rs, const Decimal& queda) {
  const Decimal q = queda < Decimal() ? Decimal() : queda;
  return "El producto " + common::sinBlancosFinales(rs["det_cod"].str()) + " del documento " +
         common::sinBlancosFinales(rs["cab_tip"].str()) + " " +
         common::sinBlancosFinales(rs["cab_num"].str()) +
         " no tiene pendiente la cantidad a legalizar: le quedan " + q.truncate(3).toString(3);
}

std::string marcas(const std::vector<std::uint32_t>& ids) {
  std::string m;
  for (std::size_t i = 0; i < ids.size(); ++i) m += i ? ", ?" : "?";
  return m;
}

}  // namespace

std::optional<std::vector<std::uint32_t>> idsDeCondicion(const std::string& condicion) {
  std::vector<std::uint32_t> ids;
  if (condicion.find_first_not_of(' ') == std::string::npos) return ids;
  const std::size_t barra = condicion.find('|');
  if (barra == std::string::npos) return std::nullopt;
  std::string t;
  for (char c : condicion.substr(0, barra))
    if (c != ' ') t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  Lector l(t);
  if (!l.palabra("and")) return std::nullopt;
  const bool parentesis = l.palabra("(");
  do {
    if (!restriccion(l, ids)) return std::nullopt;
  } while (l.palabra("or"));
  if (parentesis && !l.palabra(")")) return std::nullopt;
  if (!l.fin()) return std::nullopt;
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

std::optional<std::optional<std::vector<std::uint32_t>>> lineasDeCondicion(
    const std::string& condicion) {
  const std::size_t barra = condicion.find('|');
  if (barra == std::string::npos) return std::optional<std::vector<std::uint32_t>>();
  const std::string resto = condicion.substr(barra + 1);
  if (resto.find_first_not_of(' ') == std::string::npos)
    return std::optional<std::vector<std::uint32_t>>();
  const std::size_t fin = resto.find('|');
  if (fin == std::string::npos || resto.find_first_not_of(' ', fin + 1) != std::string::npos)
    return std::nullopt;
  std::string t;
  for (char c : resto.substr(0, fin))
    if (c != ' ') t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  Lector l(t);
  std::vector<std::uint32_t> ids;
  if (!l.palabra("and") || !l.palabra("dt.det_id") || !l.palabra("in(")) return std::nullopt;
  do {
    if (!l.numero(ids)) return std::nullopt;
  } while (l.palabra(","));
  if (!l.palabra(")") || !l.fin()) return std::nullopt;
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return std::optional<std::vector<std::uint32_t>>(std::move(ids));
}

std::string condicionLineas(const std::vector<long long>& ids, std::size_t ancho) {
  std::string t = " AND dt.det_id IN (";
  if (ids.empty()) t += "0";
  for (std::size_t i = 0; i < ids.size(); ++i) t += (i ? ", " : "") + std::to_string(ids[i]);
  t += ")|";
  return t.size() > ancho ? std::string() : t;
}

namespace pasos {

void legalizar(data::Connection& conn, const Factura& f, std::uint32_t cabId,
               const std::string& numero, const std::string& estado) {
  const int ano = f.fecha / 10000;
  const Legalizacion& lg = f.legaliza;
  if (lg.vacia()) return;
  // What the document takes, for the kernel's operation: each line (and lot
  // row) with the quantity taken, and the headers it closes.
  std::string lineas, cabezas;
  const auto tomar = [&](int legAno, std::uint32_t legCab, std::uint32_t legDet,
                         const Decimal& cantidad, std::uint32_t legLot = 0) {
    lineas += std::string(lineas.empty() ? "" : ",") + "{\"ano\":" + std::to_string(legAno) +
              ",\"cab\":" + std::to_string(legCab) + ",\"det\":" + std::to_string(legDet) +
              ",\"lot\":" + std::to_string(legLot) + ",\"cantidad\":" + cantidad.toString() + "}";
  };
  const auto cerrar = [&](int a, std::uint32_t cab) {
    cabezas += std::string(cabezas.empty() ? "" : ",") + "{\"ano\":" + std::to_string(a) +
               ",\"cab\":" + std::to_string(cab) + "}";
  };
  const auto operacion = [&](const char* cierre) {
    conn.execute("CALL sp_kernel_legalizar(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {f.empresa, ano, cabId, f.tipo, numero, textoFecha(f.fecha), estado,
                  "[" + lineas + "]", "[" + cabezas + "]", std::string(cierre)});
  };
  // The prior headers, locked: each must exist and not be voided; a group
  // takes only open ones, while loaded lines may take the rest of a document
  // invoiced in part (its lines say what is left).
  const auto bloquear = [&](int a, const std::vector<std::uint32_t>& ids, bool abiertos) {
    std::vector<data::Value> p{f.empresa};
    for (auto id : ids) p.emplace_back(id);
    data::Recordset rs;
    rs.open(conn,
            "SELECT cab_id, cab_estado FROM " + data::yearTable("movinv_cab_", a) +
                " WHERE empresa = ? AND cab_id IN (" + marcas(ids) + ") FOR UPDATE",
            std::span<const data::Value>(p));
    std::size_t n = 0;
    for (; !rs.eof(); rs.moveNext(), ++n) {
      const std::string e = rs["cab_estado"].str();
      if (e == "Anulado" || (abiertos && (e == "Factura" || e == estado)))
        throw ComprobanteRechazado(kYaFacturado);
    }
    if (n != ids.size()) throw ComprobanteRechazado(kYaFacturado);
  };
  // `lineas` names the lines the document took, each still pending; without
  // it every open header's line is taken. A header is done with once none of
  // its lines has anything left.
  const auto grupo = [&](int a, const std::vector<std::uint32_t>& ids,
                         const std::optional<std::vector<std::uint32_t>>& nombradas) {
    if (ids.empty()) return;
    bloquear(a, ids, true);
    const std::string det = data::yearTable("movinv_det_", a);
    const std::string cab = data::yearTable("movinv_cab_", a);
    std::vector<data::Value> p;
    for (auto id : ids) p.emplace_back(id);
    std::size_t halladas = 0;
    data::Recordset rs;
    // Only the open headers' lines: they are what the grouping consolidated
    // into the invoice; a returned note marked with them gave it nothing.
    rs.open(conn,
            "SELECT d.cab_id, d.det_id, d.det_cantidad, d.det_cantidad_leg FROM " + det +
                " d JOIN " + cab + " c ON c.cab_id = d.cab_id AND c.cab_estado = 'Activo' " +
                "WHERE d.cab_id IN (" + marcas(ids) + ") ORDER BY d.det_id FOR UPDATE",
            std::span<const data::Value>(p));
    for (; !rs.eof(); rs.moveNext()) {
      const auto detId = static_cast<std::uint32_t>(rs["det_id"].int64());
      const bool nombrada =
          nombradas && std::binary_search(nombradas->begin(), nombradas->end(), detId);
      if (nombradas && !nombrada) continue;
      const Decimal cantidad = rs["det_cantidad"].decimal();
      const Decimal hecho = rs["det_cantidad_leg"].decimal();
      if (hecho > cantidad.abs()) throw ComprobanteRechazado(kYaFacturado);
      if (cantidad.abs() == hecho) {
        // A named line was pending when the group was consolidated.
        if (nombrada) throw ComprobanteRechazado(kYaFacturado);
        continue;
      }
      if (nombrada) ++halladas;
      tomar(a, static_cast<std::uint32_t>(rs["cab_id"].int64()), detId, cantidad.abs() - hecho);
    }
    if (nombradas && halladas != nombradas->size()) throw ComprobanteRechazado(kYaFacturado);
    for (auto id : ids) cerrar(a, id);
  };

  if (!lg.grupo.empty() || !lg.grupoAnterior.empty()) {
    grupo(ano, lg.grupo, lg.lineasGrupo);
    grupo(ano - 1, lg.grupoAnterior, lg.lineasGrupoAnterior);
    operacion("grupo");
    return;
  }
  // Each source header, of its year, locked and still open; then each source
  // line with what the invoice takes of it, checked against what is left.
  std::vector<std::pair<int, std::uint32_t>> fuentes;
  for (const Fuente& x : lg.fuentes)
    if (std::find(fuentes.begin(), fuentes.end(), std::pair{x.ano, x.cab}) == fuentes.end())
      fuentes.emplace_back(x.ano, x.cab);
  for (const auto& [a, cab] : fuentes) bloquear(a, {cab}, false);
  // What is taken goes on the line (and on its lot row) unsigned, as a
  // return does, whatever the line's sign. Two sources of one line or lot
  // add up.
  std::map<std::tuple<int, std::uint32_t, std::uint32_t>, Decimal> yaTomado;
  for (const Fuente& x : lg.fuentes) {
    const std::string det = data::yearTable("movinv_det_", x.ano);
    Decimal tomado;
    {
      data::Recordset rs(conn,
                         "SELECT d.det_cod, d.det_cantidad, d.det_cantidad_leg, c.cab_tip, "
                         "c.cab_num FROM " +
                             det + " d JOIN " + data::yearTable("movinv_cab_", x.ano) +
                             " c ON c.cab_id = d.cab_id WHERE d.det_id = ? AND d.cab_id = ? "
                             "FOR UPDATE",
                         {x.det, x.cab});
      if (rs.eof()) throw ComprobanteRechazado(kYaFacturado);
      const Decimal cantidad = rs["det_cantidad"].decimal();
      tomado = x.cantidad.abs();
      Decimal& antes = yaTomado[{x.ano, x.det, 0}];
      const Decimal queda = cantidad.abs() - rs["det_cantidad_leg"].decimal() - antes;
      if (tomado > queda) throw ComprobanteRechazado(sinPendiente(rs, queda));
      antes = antes + tomado;
    }
    if (x.lot != 0) {
      const std::string lot = data::yearTable("movinv_lot_", x.ano);
      data::Recordset rs(conn,
                         "SELECT lot_cantidad, lot_leg FROM " + lot +
                             " WHERE lot_id = ? AND det_id = ? FOR UPDATE",
                         {x.lot, x.det});
      Decimal& antes = yaTomado[{x.ano, x.det, x.lot}];
      if (rs.eof() || rs["lot_leg"].decimal() + antes + tomado > rs["lot_cantidad"].decimal().abs())
        throw ComprobanteRechazado(kYaFacturado);
      antes = antes + tomado;
    }
    tomar(x.ano, x.cab, x.det, tomado, x.lot);
  }
  if (lg.cierraFuentes)
    for (const auto& [a, cab] : fuentes) cerrar(a, cab);
  operacion(lg.cierraFuentes ? "factura" : "");
}

std::optional<common::FilasLaterales> filasPaciente(const Factura& f) {
  if (!f.paciente) return std::nullopt;
  const Paciente& p = *f.paciente;
  // The date as the dialog gave it, digit by digit: zeros are the zero date;
  // a day the calendar lacks is the server's refusal.
  return common::FilasLaterales{.tabla = "movinv_quorvantis_YYYY",
                                .paso = "ALMACENAR-DATOS-PACI",
                                .filas = {{.campos = {{"cab_ano", f.fecha / 10000},
                                                      {"quov_eps", p.eps},
                                                      {"quov_clinica", p.clinica},
                                                      {"quov_doctor", p.doctor},
                                                      {"quov_paciente", p.paciente},
                                                      {"quov_paciente_nom", p.nombre},
                                                      {"quov_historia", p.historia},
                                                      {"quov_fec_cirugia", textoFecha(p.cirugia)},
                                                      {"quov_tdoc", f.tipo},
                                                      {"quov_fdoc", textoFecha(f.fecha)}}}},
                                .columnaNumero = "quov_ndoc"};
}

}  // namespace pasos
}  // namespace teskal::sales::grabar
