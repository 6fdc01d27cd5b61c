#include "reporting/storeproc.h"

#include <array>
#include <chrono>
#include <regex>
#include <vector>

#include "platform/data/recordset.h"
#include "platform/data/transaction.h"

namespace teskal::reporting {
namespace {

// Each procedure code's work table and fixed routine; every routine takes
// the same bound arguments.
struct Codigo {
  const char* codigo;
  const char* tabla;
  const char* rutina;
};
constexpr std::array kCodigos{
    Codigo{"SP-BALPRU", "rep_balpru", "sp_rep_balpru"},
    Codigo{"SP-BALPRU-TER", "rep_balpru_ter", "sp_rep_balpru_ter"},
    Codigo{"SP-GYP", "rep_gyp", "sp_rep_gyp"},
    Codigo{"SP-BALGEN", "rep_balgen", "sp_rep_balgen"},
    Codigo{"SP-TRIRF", "rep_trirf", "sp_rep_trirf"},
};

const Codigo* codigoDeTabla(std::string_view tabla) {
  for (const Codigo& k : kCodigos)
    if (tabla == k.tabla) return &k;
  return nullptr;
}

// "yyyy/mm/dd" of a real day, as the server takes it ("yyyy-mm-dd").
std::optional<std::string> fechaValida(const std::string& t) {
  static const std::regex forma(R"((\d{4})/(\d{2})/(\d{2}))");
  std::smatch m;
  if (!std::regex_match(t, m, forma)) return std::nullopt;
  const std::chrono::year_month_day d{std::chrono::year(std::stoi(m[1])),
                                      std::chrono::month(static_cast<unsigned>(std::stoi(m[2]))),
                                      std::chrono::day(static_cast<unsigned>(std::stoi(m[3])))};
  if (!d.ok() || d.year() < std::chrono::year(1900)) return std::nullopt;
  return m[1].str() + "-" + m[2].str() + "-" + m[3].str();
}

// The third-party ids of a matched form: each number `patron` captures,
// without leading zeros (FIND_IN_SET compares them with the line's number,
// so an id of more digits than any third party's matches none).
std::string idsDe(const std::string& forma, const std::regex& patron) {
  std::string ids;
  for (auto it = std::sregex_iterator(forma.begin(), forma.end(), patron);
       it != std::sregex_iterator(); ++it) {
    if (!ids.empty()) ids += ',';
    const std::string id = (*it)[1].str();
    const std::size_t i = id.find_first_not_of('0');
    ids += i == std::string::npos ? "0" : id.substr(i);
  }
  return ids;
}

}  // namespace

std::optional<FiltrosInforme> leerCondicion(std::string_view condicion) {
  using std::regex;
  constexpr auto kOpciones = regex::ECMAScript | regex::icase;
  // The line's columns may carry their table's name.
  const std::string lin = R"((?:movctb_det_(?:\d{4}|anox)\.)?)";
  const std::string ter = lin + R"(lmov_ter\s*=\s*\d{1,20})";
  static const regex cierre(R"(\s*and\s+(?:mae_comprobantes\.)?com_ctb_mov\s*<>\s*'C')", kOpciones);
  static const regex codigo(
      R"(\s*and\s+)" + lin + R"(lmov_(suc|cen|proy)\s*=\s*'\s*([a-z0-9_.\-]{1,10})\s*')",
      kOpciones);
  static const regex tercero(R"(\s*and\s+)" + ter, kOpciones);
  static const regex lista(R"(\s*and\s*\(\s*)" + ter + R"((?:\s+or\s+)" + ter + R"()*\s*\))",
                           kOpciones);
  static const regex en(
      R"(\s*and\s+)" + lin + R"(lmov_ter\s+in\s*\(\s*\d{1,20}(?:\s*,\s*\d{1,20})*\s*\))",
      kOpciones);
  static const regex blancos(R"(\s*)");

  FiltrosInforme f;
  std::string resto(condicion);
  const auto una = [&](std::optional<std::string>& campo, std::string valor) {
    if (campo) return false;
    campo = std::move(valor);
    return true;
  };
  while (!std::regex_match(resto, blancos)) {
    std::smatch m;
    const auto empieza = [&](const regex& r) {
      return std::regex_search(resto, m, r, std::regex_constants::match_continuous);
    };
    bool bien;
    if (empieza(cierre)) {
      bien = !f.sinCierre;
      f.sinCierre = true;
    } else if (empieza(codigo)) {
      std::string col = m[1].str();
      for (char& ch : col) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      auto& campo = col == "suc" ? f.sucursal : col == "cen" ? f.centro : f.proyecto;
      bien = una(campo, m[2].str());
    } else if (empieza(lista) || empieza(tercero)) {
      // The numbers after each "=" (a table's name holds digits too).
      static const regex igual(R"(=\s*(\d+))");
      bien = una(f.terceros, idsDe(m[0].str(), igual));
    } else if (empieza(en)) {
      static const regex lista_en(R"((\d+)\s*[,)])");
      const std::string forma = m[0].str();
      bien = una(f.terceros, idsDe(forma.substr(forma.rfind('(')), lista_en));
    } else {
      return std::nullopt;
    }
    if (!bien) return std::nullopt;
    resto = m.suffix().str();
  }
  return f;
}

std::string STOREPROC(const records::Text<20>& tipoBd, const records::Text<50>& codigoSp,
                      const records::Text<200>& conexion, const records::Digits<9>& empresa,
                      const records::Text<10>& fechaIni, const records::Text<10>& fechaFin,
                      const records::Text<20>& cuentaIni, const records::Text<20>& cuentaFin,
                      const records::Text<20>& idUsuario, const records::Text<200>& condicion,
                      records::Text<50>& tablaTemp, records::Text<50>& claveCorrida) {
  tablaTemp.clear();
  claveCorrida.clear();
  // The run's own connection, closed on every path.
  data::Connection c(conexion.trimmed());
  if (!(tipoBd == records::Text<20>("MYSQL"))) return {};
  const Codigo* k = nullptr;
  for (const Codigo& x : kCodigos)
    if (codigoSp == records::Text<50>(x.codigo)) k = &x;
  if (!k) return {};

  const auto desde = fechaValida(fechaIni.str());
  const auto hasta = fechaValida(fechaFin.str());
  if (!desde || !hasta) return kFechaNoValida;
  const auto filtros = leerCondicion(condicion.str());
  if (!filtros) return kCondicionNoValida;

  const auto opcional = [](const std::optional<std::string>& v) {
    return v ? data::Value(*v) : data::Value();
  };
  const std::string usuario = idUsuario.trimmed();
  // The run reads the ledger without locking it, so two runs never wait on
  // each other's work rows.
  c.execute("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED");
  data::Transaction tx(c);
  c.execute("INSERT INTO rep_corridas (usuario, codigo, inicio) VALUES (?, ?, NOW())",
            {usuario, k->codigo});
  const std::uint64_t clave = c.lastIdentity();
  // The user's stale runs by their keys: a statement that went over the work
  // tables would wait on the rows other runs are writing. Only the session's
  // own account's: another's runs are not this session's to delete.
  std::vector<std::string> viejas;
  {
    data::Recordset rs(c,
                       "SELECT corrida FROM rep_corridas WHERE usuario = ? "
                       "AND cuenta = LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1)) "
                       "AND inicio < NOW() - INTERVAL 1 DAY",
                       {usuario});
    for (; !rs.eof(); rs.moveNext()) viejas.push_back(rs["corrida"].str());
  }
  for (const std::string& vieja : viejas) {
    for (const Codigo& x : kCodigos)
      c.execute(std::string("DELETE FROM ") + x.tabla + " WHERE corrida = ?", {vieja});
    c.execute("DELETE FROM rep_corridas WHERE corrida = ?", {vieja});
  }
  c.execute(std::string("CALL ") + k->rutina + "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {clave, empresa.value(), *desde, *hasta, cuentaIni.trimmed(), cuentaFin.trimmed(),
             filtros->sinCierre ? 1 : 0, opcional(filtros->sucursal), opcional(filtros->centro),
             opcional(filtros->proyecto), opcional(filtros->terceros)});
  tx.commit();
  tablaTemp = k->tabla;
  claveCorrida = std::to_string(clave);
  return {};
}

void borrarCorrida(data::Connection& c, std::string_view tabla, std::string_view clave) {
  const Codigo* k = codigoDeTabla(tabla);
  if (!k) return;
  c.execute(std::string("DELETE FROM ") + k->tabla + " WHERE corrida = ?", {clave});
  c.execute("DELETE FROM rep_corridas WHERE corrida = ?", {clave});
}

}  // namespace teskal::reporting
