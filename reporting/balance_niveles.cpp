#include "reporting/balance_niveles.h"

#include <map>
#include <unordered_map>

#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/records/mask.h"
#include "reporting/panel_informes.h"

namespace teskal::reporting {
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

std::string clavePlan(const std::string& codigo) {
  std::string c = codigo;
  if (c.size() < 20) c.resize(20, '0');
  return c;
}

using common::ArchivoInforme;
using common::RegistroInforme;

std::string anchoNiveles(std::string_view s, std::size_t n) {
  return records::formatMask(s, "x(" + std::to_string(n) + ")");
}

std::string comandoNiveles(int nuevo, bool fin) {
  if (nuevo == 1 && !fin) return ">{\\NP}";
  if (nuevo == 2) return ">{W=2;LINE=100,15400,0;W=1;\\N}";
  return ">{\\N}";
}

struct NivelAuxiliar {
  std::string nombre;  // 60
  Decimal anterior, debito, credito, final_;
};

RegistroInforme montosNiveles(RegistroInforme r, const Decimal& anterior, const Decimal& debito,
                              const Decimal& credito, const Decimal& final_) {
  r.agregar(diferenciaMostrada(anterior))
      .agregar("|")
      .agregar(montoMostrado(debito))
      .agregar("|")
      .agregar(montoMostrado(credito))
      .agregar("|")
      .agregar(diferenciaMostrada(final_))
      .agregar("|");
  return r;
}

}  // namespace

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
  // A failed read is told under the balance row's column it fills, as the
  // builder's balance table names them; both queries under the method the
  // caller set.
  auto& metodo = camposInformes().metodoError;
  const std::string consulta = metodo.str();
  auto campo = [&metodo](data::Recordset& rs, const char* columna, const char* nombre) {
    metodo = nombre;
    return rs[columna];
  };
  std::unordered_map<std::string, Cuenta> plan;
  {
    data::Recordset rs;
    rs.openForwardOnly(c,
                       "SELECT puc_cod, puc_nom, puc_nat, puc_ma, puc_desc FROM mae_puc "
                       "WHERE empresa = ? AND puc_ano = ?",
                       {empresa, ano});
    for (; !rs.eof(); rs.moveNext()) {
      Cuenta& cuenta = plan[campo(rs, "puc_cod", "temp_cod").str()];
      cuenta.nombre = campo(rs, "puc_nom", "temp_nom").str();
      cuenta.naturaleza = campo(rs, "puc_nat", "temp_nat").str();
      cuenta.mayor = campo(rs, "puc_ma", "temp_ma").str();
      cuenta.desc = campo(rs, "puc_desc", "temp_niv").str();
    }
  }
  std::vector<std::pair<std::string, Sumas>> cuentas;
  {
    metodo = consulta;
    data::Recordset rs;
    rs.openForwardOnly(c, "CALL sp_saldos_cuentas(?, ?, ?, ?, ?, ?)",
                       {empresa, fecini, fecfin, ctaini, ctafin, cierre ? "s" : "n"});
    for (; !rs.eof(); rs.moveNext()) {
      const std::string codigo = sinBlancosFinales(campo(rs, "cuenta", "temp_cod").str());
      // An account without a chart row of its year adds no row: its lines
      // reach neither a level nor a total.
      if (!plan.contains(clavePlan(codigo))) continue;
      Sumas& s = cuentas.emplace_back(codigo, Sumas{}).second;
      s.antDebito = campo(rs, "ant_debito", "temp_sa").decimal();
      s.antCredito = campo(rs, "ant_credito", "temp_sa").decimal();
      s.debito = campo(rs, "debito", "temp_db").decimal();
      s.credito = campo(rs, "credito", "temp_cr").decimal();
    }
  }

  // The cut codes and their levels.
  std::map<std::string, int> niveles;
  for (const auto& [cuenta, sumas] : cuentas) {
    // The account's own chart row gives its levels; the account itself is
    // its last level.
    std::vector<std::size_t> largos = largosDeNivel(plan.at(clavePlan(cuenta)).desc);
    while (!largos.empty() && largos.back() > cuenta.size()) largos.pop_back();
    if (largos.empty() || largos.back() != cuenta.size()) largos.push_back(cuenta.size());
    int nivel = 0;
    for (std::size_t l : largos) niveles.emplace(cuenta.substr(0, l), ++nivel);
  }

  // Each cut code sums every account that begins with it.
  std::map<std::string, Sumas> sumas;
  for (const auto& [cuenta, s] : cuentas)
    for (std::size_t n = 1; n <= cuenta.size(); ++n) {
      const auto i = niveles.find(cuenta.substr(0, n));
      if (i == niveles.end()) continue;
      Sumas& t = sumas[i->first];
      t.antDebito += s.antDebito;
      t.antCredito += s.antCredito;
      t.debito += s.debito;
      t.credito += s.credito;
    }

  // The chart keeps its codes padded with zeros, so "36" and "3600" find one
  // row: it is the code's own when its level structure gives the code's
  // length or, when it gives none of the codes that find it, the shortest
  // one's.
  const auto largoPropio = [](const std::string& clave, const std::string& desc) {
    const auto largos = largosDeNivel(desc);
    if (!largos.empty()) return largos.back();
    return clave.find_last_not_of('0') + 1;
  };
  std::map<std::string, std::vector<std::size_t>> porClave;
  for (const auto& [codigo, nivel] : niveles) porClave[clavePlan(codigo)].push_back(codigo.size());
  const auto propia = [&](const std::string& codigo) -> const Cuenta* {
    const std::string clave = clavePlan(codigo);
    const auto i = plan.find(clave);
    if (i == plan.end()) return nullptr;
    const std::size_t largo = largoPropio(clave, i->second.desc);
    if (largo == codigo.size()) return &i->second;
    const auto& largos = porClave[clave];
    for (std::size_t l : largos)
      if (l == largo || l < codigo.size()) return nullptr;
    return &i->second;
  };
  // A code without a chart row of its own takes the nature of the row its
  // first account takes its levels from: its own, or its longest prefix's.
  const auto naturalezaDe = [&](const std::string& codigo) {
    for (const auto& [cuenta, s] : cuentas) {
      if (cuenta.compare(0, codigo.size(), codigo) != 0) continue;
      for (std::size_t n = cuenta.size(); n > 0; --n)
        if (auto i = plan.find(clavePlan(cuenta.substr(0, n))); i != plan.end())
          return std::string(i->second.naturaleza == "Deb" ? "Deb" : "Cre");
      break;
    }
    return std::string("Deb");
  };

  std::vector<FilaBalance> filas;
  filas.reserve(niveles.size());
  for (const auto& [codigo, nivel] : niveles) {
    FilaBalance f;
    f.codigo = codigo;
    f.nivel = nivel;
    if (const Cuenta* p = propia(codigo)) {
      f.nombre = p->nombre;
      // "Deb" is a debit account; any other nature counts as credit.
      f.naturaleza = p->naturaleza == "Deb" ? "Deb" : "Cre";
      f.mayor = p->mayor.substr(0, 3) == "May" ? "May" : "Aux";
    } else {
      f.naturaleza = naturalezaDe(codigo);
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

// The picture ZZZZ,ZZZ,ZZZ,ZZZ,ZZ9.99 laid out directly: a report shows two
// amounts a line, and the general picture costs a parse and a pass per value.
std::string montoMostrado(const Decimal& v) {
  const std::string t = v.truncate(2).abs().toString(2);
  const std::size_t punto = t.find('.');
  std::string_view entero(t.data(), punto);
  if (entero.size() > 16) entero.remove_prefix(entero.size() - 16);
  while (!entero.empty() && entero.front() == '0') entero.remove_prefix(1);
  std::string r(23, ' ');
  r[20] = '.';
  r[21] = t[punto + 1];
  r[22] = t[punto + 2];
  r[19] = '0';
  // From the right, a comma before each group of three up to the leading four.
  std::size_t en = 20;
  for (std::size_t k = 0; k < entero.size(); ++k) {
    if (k > 0 && k % 3 == 0 && k <= 12) r[--en] = ',';
    r[--en] = entero[entero.size() - 1 - k];
  }
  return r;
}

std::string diferenciaMostrada(const Decimal& v) {
  return records::formatMask(v, "----,---,---,---,--9.99");
}

void escribirNivelesAuxGen(ArchivoInforme& a, const std::vector<FilaBalance>& filas,
                           const std::function<void(const FilaBalance&)>& movimientos) {
  std::vector<NivelAuxiliar> niveles;
  auto nivel = [&](int n) -> NivelAuxiliar& {
    if (niveles.size() < static_cast<std::size_t>(n)) niveles.resize(n);
    return niveles[n - 1];
  };
  RegistroInforme pendiente;
  bool hayPendiente = false;
  Decimal totAnterior, totDebito, totCredito, totFinal;
  auto cerrar = [&](int previo, int nuevo, bool fin) {
    if (previo <= nuevo) return;
    for (int i = previo - 1; i >= nuevo; --i) {
      const NivelAuxiliar& e = nivel(i);
      a.escribir(montosNiveles(
          RegistroInforme().agregar("|total|").agregar(anchoNiveles(e.nombre, 46)).agregar("|"),
          e.anterior, e.debito, e.credito, e.final_));
    }
    pendiente = RegistroInforme();
    hayPendiente = false;
    a.escribir(RegistroInforme().agregar(comandoNiveles(nuevo, fin)));
  };
  static constexpr std::size_t kLugar[] = {7, 39, 71, 103, 135, 167};
  static constexpr std::size_t kBarra[] = {37, 69, 101, 133, 165, 198};

  for (std::size_t i = 0; i < filas.size(); ++i) {
    const FilaBalance& r = filas[i];
    if (r.mayor == "May") {
      pendiente.poner(1, "|mayor|");
      hayPendiente = true;
      if (r.nivel >= 1 && r.nivel <= 6) pendiente.poner(kLugar[r.nivel - 1] + 1, r.nombre, 25);
      if (r.nivel == 1) {
        const bool deb = r.naturaleza == "Deb";
        totAnterior += deb ? r.anterior : -r.anterior;
        totFinal += deb ? r.final_ : -r.final_;
        totDebito += r.debito;
        totCredito += r.credito;
      }
      for (std::size_t b : kBarra) pendiente.poner(b + 1, "|");
      nivel(r.nivel) = {anchoNiveles(r.nombre, 60), r.anterior, r.debito, r.credito, r.final_};
    } else {
      if (hayPendiente) a.escribir(pendiente);
      a.escribir(RegistroInforme()
                     .agregar("|auxiliarc|")
                     .agregar(anchoNiveles(r.codigo, 20))
                     .agregar("|")
                     .agregar(anchoNiveles(r.nombre, 100))
                     .agregar("|"));
      movimientos(r);
      a.escribir(montosNiveles(RegistroInforme()
                                   .agregar("|AUXILIART|")
                                   .agregar(anchoNiveles(r.nombre, 100))
                                   .agregar("|"),
                               r.anterior, r.debito, r.credito, r.final_));
      pendiente = RegistroInforme();
      hayPendiente = false;
    }
    const bool fin = i + 1 == filas.size();
    cerrar(r.nivel, fin ? 1 : filas[i + 1].nivel, fin);
  }
  a.escribir(montosNiveles(
      RegistroInforme().agregar("|totalgen|TOTAL GENERAL DEL INFORME AUXILIAR").agregar("|"),
      totAnterior, totDebito, totCredito, totFinal));
}

}  // namespace teskal::reporting
