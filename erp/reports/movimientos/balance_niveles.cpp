/*
 * Builds a balance by account level from the figures that sp_saldos_cuentas returns for a range of
 * dates and accounts. The chart of the start date's year is read first, also when the period runs
 * into another year. Each account is cut at the level lengths of its chart row, each cut code sums
 * the accounts under it, and a last pass turns the sums into rows in code order, signed by the
 * account's nature.
 */
#include "erp/reports/movimientos/balance_niveles.h"

#include <map>
#include <unordered_map>

#include "common/text_routines.h"
#include "platform/data/recordset.h"

namespace teskal::erp::reports {
namespace {

struct Cuenta {
  std::string nombre;
  std::string naturaleza;
  std::string mayor;
  std::string desc;
};

struct Sumas {
  Decimal antDebito, antCredito, debito, credito;
};

using common::sinBlancosFinales;

// The chart is searched by codes of 20 characters filled with zeros on the right, so "36" and
// "3600" reach the same row. A longer code is left as it is.
std::string clavePlan(const std::string& codigo) {
  std::string c = codigo;
  if (c.size() < 20) c.resize(20, '0');
  return c;
}

}  // namespace

// Turns level widths into running lengths: "11222" gives 1, 2, 4, 6 and 8. Reading stops at the
// first character outside 1 to 9, so the lengths strictly increase, and an empty text gives none.
std::vector<std::size_t> largosDeNivel(const std::string& pucDesc) {
  std::vector<std::size_t> r;
  std::size_t total = 0;
  for (char ch : pucDesc) {
    if (ch < '1' || ch > '9') break;
    total += static_cast<std::size_t>(ch - '0');
    r.push_back(total);
  }
  return r;
}

std::vector<FilaBalance> balancePorNiveles(data::Connection& c, std::uint64_t empresa,
                                           const std::string& fecini, const std::string& fecfin,
                                           const std::string& ctaini, const std::string& ctafin,
                                           bool cierre) {
  const std::string ano = fecini.substr(0, 4);
  std::unordered_map<std::string, Cuenta> plan;
  {
    data::Recordset rs;
    rs.openForwardOnly(c,
                       "SELECT puc_cod, puc_nom, puc_nat, puc_ma, puc_desc FROM mae_puc "
                       "WHERE empresa = ? AND puc_ano = ?",
                       {empresa, ano});
    for (; !rs.eof(); rs.moveNext())
      plan[rs["puc_cod"].str()] = {rs["puc_nom"].str(), rs["puc_nat"].str(), rs["puc_ma"].str(),
                                   rs["puc_desc"].str()};
  }
  std::vector<std::pair<std::string, Sumas>> cuentas;
  {
    data::Recordset rs;
    rs.openForwardOnly(c, "CALL sp_saldos_cuentas(?, ?, ?, ?, ?, ?)",
                       {empresa, fecini, fecfin, ctaini, ctafin, cierre ? "s" : "n"});
    for (; !rs.eof(); rs.moveNext())
      cuentas.push_back({sinBlancosFinales(rs["cuenta"].str()),
                         {rs["ant_debito"].decimal(), rs["ant_credito"].decimal(),
                          rs["debito"].decimal(), rs["credito"].decimal()}});
  }

  // The cut codes and their levels.
  std::map<std::string, int> niveles;
  for (const auto& [cuenta, sumas] : cuentas) {
    std::vector<std::size_t> largos;
    if (auto i = plan.find(clavePlan(cuenta)); i != plan.end())
      largos = largosDeNivel(i->second.desc);
    // An account the chart lacks takes the levels of its longest prefix in the
    // chart; either way the account itself is its last level.
    for (std::size_t n = cuenta.size(); largos.empty() && n > 1; --n)
      if (auto i = plan.find(clavePlan(cuenta.substr(0, n - 1))); i != plan.end())
        largos = largosDeNivel(i->second.desc);
    while (!largos.empty() && largos.back() > cuenta.size()) largos.pop_back();
    // With lengths 1, 2, 4, 6 and 8, account "110505" drops the 8 and ends at 6, its fourth level;
    // "1105051" keeps 6 and gains 7 as its fifth.
    if (largos.empty() || largos.back() != cuenta.size()) largos.push_back(cuenta.size());
    int nivel = 0;
    // emplace keeps the level a code was first given, so a later account with the same prefix does
    // not renumber it.
    for (std::size_t l : largos) niveles.emplace(cuenta.substr(0, l), ++nivel);
  }

  // Each cut code sums every account that begins with it.
  std::map<std::string, Sumas> sumas;
  for (const auto& [cuenta, s] : cuentas)
    for (std::size_t n = 1; n <= cuenta.size(); ++n) {
      // The full account is the last prefix tried, so its figures enter its own row and each cut
      // code above it once.
      const auto i = niveles.find(cuenta.substr(0, n));
      if (i == niveles.end()) continue;
      Sumas& t = sumas[i->first];
      t.antDebito += s.antDebito;
      t.antCredito += s.antCredito;
      t.debito += s.debito;
      t.credito += s.credito;
    }

  std::vector<FilaBalance> filas;
  filas.reserve(niveles.size());
  for (const auto& [codigo, nivel] : niveles) {
    FilaBalance f;
    f.codigo = codigo;
    f.nivel = nivel;
    if (auto i = plan.find(clavePlan(codigo)); i != plan.end()) {
      f.nombre = i->second.nombre;
      f.naturaleza = i->second.naturaleza == "Cre" ? "Cre" : "Deb";
      f.mayor = i->second.mayor.substr(0, 3) == "May" ? "May" : "Aux";
    } else {
      f.naturaleza = "Deb";
      // Above a posted account it is a summary account whether the chart has it or not.
      f.mayor = "Aux";
      for (const auto& [cuenta, s] : cuentas)
        if (cuenta.size() > codigo.size() && cuenta.compare(0, codigo.size(), codigo) == 0) {
          f.mayor = "May";
          break;
        }
    }
    const Sumas& s = sumas[codigo];
    f.debito = s.debito;
    f.credito = s.credito;
    // With 100 debit before the period, then 30 debit and 50 credit, a Deb account ends at 80.
    // With 100 credit before it, a Cre account ends at 120.
    if (f.naturaleza == "Deb") {
      f.anterior = s.antDebito - s.antCredito;
      f.final_ = f.anterior + s.debito - s.credito;
    } else {
      f.anterior = s.antCredito - s.antDebito;
      f.final_ = f.anterior + s.credito - s.debito;
    }
    filas.push_back(std::move(f));
  }
  return filas;
}

}  // namespace teskal::erp::reports
