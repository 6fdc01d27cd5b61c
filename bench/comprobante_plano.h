#pragma once
// The voucher benches' baseline: a voucher of type CD for company 1 written
// with Connector/C alone, doing what the voucher writer does for a new one:
// the period looked up, the number taken from the type's counter row under
// lock and checked unused in the year, the header, the lines and their
// control documents and withholding bases in one multi-row statement per
// table, the lines' ids read back by their order and the balance re-read
// from what was stored. Inside the caller's transaction; throws on a closed
// period, a used number or unequal sums.
#include <mysql.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace teskal::bench {

struct LineaPlana {
  std::string cuenta;
  std::string tercero;
  std::string concepto;
  std::string debito;
  std::string credito;
  bool documento = false;
  std::string docTipo, docNumero, docVence;  // 'YYYY/MM/DD'
  bool base = false;
  std::string baseValor, basePorcentaje;
};

inline void sql(MYSQL* m, const std::string& text) {
  if (mysql_real_query(m, text.data(), text.size()) != 0)
    throw std::runtime_error(text.substr(0, 80) + ": " + mysql_error(m));
}

// The rows of a query, every value as text ("" for NULL).
inline std::vector<std::vector<std::string>> filas(MYSQL* m, const std::string& text) {
  sql(m, text);
  std::vector<std::vector<std::string>> out;
  MYSQL_RES* r = mysql_store_result(m);
  if (!r) return out;
  const unsigned n = mysql_num_fields(r);
  while (MYSQL_ROW row = mysql_fetch_row(r)) {
    out.emplace_back();
    for (unsigned i = 0; i < n; ++i) out.back().emplace_back(row[i] ? row[i] : "");
  }
  mysql_free_result(r);
  return out;
}

inline std::string texto(MYSQL* m, const std::string& valor) {
  std::string out(valor.size() * 2 + 1, '\0');
  out.resize(mysql_real_escape_string(m, out.data(), valor.data(), valor.size()));
  return "'" + out + "'";
}

// Rows as read by `filas`, each as the VALUES row of an insert, escaped once
// (as a client holding its rows would send them).
inline std::vector<std::string> comoValores(MYSQL* m,
                                            const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::string> valores;
  valores.reserve(rows.size());
  for (const auto& f : rows) {
    std::string v = "(";
    for (std::size_t i = 0; i < f.size(); ++i) {
      if (i) v += ", ";
      v += texto(m, f[i]);
    }
    valores.push_back(v + ")");
  }
  return valores;
}

// `valores` inserted into `tabla` (`columnas`) in multi-row statements of
// `lote` rows; the rows written.
inline std::size_t insertarPorLotes(MYSQL* m, const std::string& tabla, const std::string& columnas,
                                    const std::vector<std::string>& valores,
                                    std::size_t lote = 100) {
  std::size_t escritos = 0;
  for (std::size_t i = 0; i < valores.size(); i += lote) {
    std::string sentencia = "INSERT INTO " + tabla + " (" + columnas + ") VALUES ";
    for (std::size_t j = i; j < std::min(i + lote, valores.size()); ++j) {
      if (j > i) sentencia += ", ";
      sentencia += valores[j];
    }
    sql(m, sentencia);
    escritos += static_cast<std::size_t>(mysql_affected_rows(m));
  }
  return escritos;
}

// The voucher's id. `fecha` is 'YYYY/MM/DD' of 2026, `mes` its month.
inline std::string grabarPlano(MYSQL* m, const std::vector<LineaPlana>& lineas,
                               const std::string& fecha, int mes, const std::string& usuario) {
  static const char* kMeses[] = {"blq_ene", "blq_feb", "blq_mar", "blq_abr", "blq_may", "blq_jun",
                                 "blq_jul", "blq_ago", "blq_sep", "blq_oct", "blq_nov", "blq_dic"};
  const auto bloqueo = filas(m, std::string("SELECT blq_cie, ") + kMeses[mes - 1] +
                                    " FROM movctb_bloqueo WHERE empresa = 1 AND blq_ano = 2026 "
                                    "LOCK IN SHARE MODE");
  if (!bloqueo.empty() && (bloqueo[0][0] == "1" || bloqueo[0][1] == "1"))
    throw std::runtime_error("período cerrado");

  const char* kContador = " FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'CD'";
  if (filas(m, std::string("SELECT com_prox") + kContador).empty())
    throw std::runtime_error("sin numeración");
  const auto prox = filas(m, std::string("SELECT com_prox") + kContador + " FOR UPDATE");
  const std::string numero = prox.at(0).at(0);
  sql(m, "UPDATE mae_comprobantes SET com_prox = " + std::to_string(std::stoll(numero) + 1) +
             " WHERE empresa = 1 AND com_cod = 'CD'");
  if (!filas(m,
             "SELECT 1 FROM movctb_cab_2026 WHERE empresa = 1 AND mov_tipo = 'CD' AND "
             "mov_num = " +
                 texto(m, numero) + " LIMIT 1")
           .empty())
    throw std::runtime_error("número usado");

  const std::string u = texto(m, usuario);
  sql(m,
      "INSERT INTO movctb_cab_2026 (empresa, mov_origen, mov_tipo, mov_num, mov_fec, crea_fecha, "
      "crea_usuario, modif_fecha, modif_usuario) VALUES (1, 'conta', 'CD', " +
          texto(m, numero) + ", '" + fecha + "', NOW(), " + u + ", NOW(), " + u + ")");
  const std::string id = std::to_string(mysql_insert_id(m));

  std::string det =
      "INSERT INTO movctb_det_2026 (mov_id, lmov_cta, lmov_ter, lmov_suc, lmov_cen, lmov_proy, "
      "lmov_concepto, lmov_debito, lmov_credito, lmov_orden, crea_fecha, crea_usuario, "
      "modif_fecha, modif_usuario) VALUES ";
  for (size_t i = 0; i < lineas.size(); ++i) {
    const LineaPlana& l = lineas[i];
    det += (i ? ", (" : "(") + id + ", " + texto(m, l.cuenta) + ", " + l.tercero +
           ", '', '', '', " + texto(m, l.concepto) + ", " + l.debito + ", " + l.credito + ", " +
           std::to_string(i + 1) + ", NOW(), " + u + ", NOW(), " + u + ")";
  }
  sql(m, det);
  std::vector<std::string> ids(lineas.size());
  for (const auto& r :
       filas(m, "SELECT lmov_id, lmov_orden FROM movctb_det_2026 WHERE mov_id = " + id))
    ids.at(std::stoul(r[1]) - 1) = r[0];

  std::string doc, bas;
  for (size_t i = 0; i < lineas.size(); ++i) {
    const LineaPlana& l = lineas[i];
    if (l.documento)
      doc += (doc.empty() ? "(" : ", (") + id + ", " + ids[i] + ", " + texto(m, l.docTipo) + ", " +
             texto(m, l.docNumero) + ", '" + l.docVence + "', '" + fecha + "')";
    if (l.base)
      bas += (bas.empty() ? "(" : ", (") + id + ", " + ids[i] + ", " + l.baseValor + ", " +
             l.basePorcentaje + ")";
  }
  if (!doc.empty())
    sql(m,
        "INSERT INTO movctb_doc_2026 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_vence, "
        "ldoc_fecemi) VALUES " +
            doc);
  if (!bas.empty())
    sql(m, "INSERT INTO movctb_bas_2026 (mov_id, lmov_id, lbas_base, lbas_por) VALUES " + bas);

  const auto suma = filas(m,
                          "SELECT IFNULL(SUM(lmov_debito), 0), IFNULL(SUM(lmov_credito), 0) "
                          "FROM movctb_det_2026 WHERE mov_id = " +
                              id);
  if (suma.at(0).at(0) != suma.at(0).at(1)) throw std::runtime_error("sumas desiguales");
  return id;
}

}  // namespace teskal::bench
