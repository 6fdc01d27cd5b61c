#include "reporting/contabilidad/anexos.h"

#include <cctype>
#include <optional>

#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/cartera/cartera.h"
#include "reporting/contabilidad/auxiliares.h"
#include "reporting/contabilidad/movimientos.h"
#include "reporting/panel_informes.h"
#include "reporting/registro_reportes.h"

namespace teskal::reporting {

const std::vector<MiembroAnexo>& miembrosAnexo() {
  static const std::vector<MiembroAnexo> m = {
      {"REPORTE-MOV-ANXTERCTA", "ter", true, "tercero", "CTBANXTERCTA", nullptr, true},
      {"REPORTE-MOV-ANXCTATER", "ter", false, "tercero", "CTBANXCTATER", nullptr},
      {"REPORTE-MOV-ANXSUCCTA", "suc", true, "sucursal", "CTBANXSUCCTA", "CboSuc"},
      {"REPORTE-MOV-ANXCTASUC", "suc", false, "sucursal", "CTBANXCTASUC", nullptr, true},
      {"REPORTE-MOV-ANXCENCTA", "cen", true, "centro", "CTBANXCENCTA", "CboCen"},
      {"REPORTE-MOV-ANXCTACEN", "cen", false, "centro", "CTBANXCTACEN", nullptr},
      {"REPORTE-MOV-ANXPROYCTA", "proy", true, "proyecto", "CTBANXPROYCTA", "CboProy"},
      {"REPORTE-MOV-ANXCTAPROY", "proy", false, "proyecto", "CTBANXCTAPROY", nullptr},
  };
  return m;
}

std::string idAnexo(std::int64_t id) {
  return records::formatMask(Decimal(id < 0 ? -id : id), "ZZZ,ZZZ,ZZZ,ZZZ,ZZZ,ZZ9");
}

namespace {

// The whole number an entry stands for when compared as a number, as the
// server reads a text: its leading number (sign, digits, point, exponent),
// 0 when it has none. Empty when that number is no id (below zero, with a
// fraction, or past 20 digits), so it equals no third party.
std::optional<std::string> idComoNumero(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negativo = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativo = s[i++] == '-';
  const auto digitos = [&] {
    std::string d;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) d += s[i++];
    return d;
  };
  const std::string entera = digitos();
  std::string fraccion;
  if (i < s.size() && s[i] == '.') {
    ++i;
    fraccion = digitos();
  }
  long exponente = 0;
  if (!(entera + fraccion).empty() && i + 1 < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    const bool menos = s[j] == '-';
    if (s[j] == '+' || s[j] == '-') ++j;
    if (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
      i = j;
      // At most 18 digits in an entry of 20 characters.
      exponente = (menos ? -1 : 1) * std::stol(digitos());
    }
  }
  // The significant digits and where the point falls among them.
  std::string todos = entera + fraccion;
  long punto = static_cast<long>(entera.size()) + exponente;
  const std::size_t ceros = std::min(todos.find_first_not_of('0'), todos.size());
  todos.erase(0, ceros);
  punto -= static_cast<long>(ceros);
  if (todos.empty()) return "0";
  if (negativo || punto < 1 || punto > 20) return std::nullopt;
  const std::size_t enteros = static_cast<std::size_t>(punto);
  if (todos.size() > enteros && todos.find_first_not_of('0', enteros) != std::string::npos)
    return std::nullopt;
  todos.resize(enteros, '0');
  return todos;
}

// The condition the routine reads its ids from: one equality per entry that
// stands for an id; entries that stand for none keep the condition, which
// then lists none of them.
std::string condicionComoNumeros(std::string_view txtTer) {
  const IdsTerceros t = idsTerceros(enAncho(txtTer, 500), EntradasNoNumericas::Conservar);
  if (t.ids.empty()) return {};
  std::string c = " and ( ";
  bool primera = true;
  for (const std::string& entrada : t.ids)
    if (const auto id = idComoNumero(entrada)) {
      c += (primera ? "lmov_ter = " : " or lmov_ter = ") + *id;
      primera = false;
    }
  return c + ")";
}

// Opening, debits, credits and closing, each signed; a group's totals keep
// their debits and credits without sign after every addition.
struct Cifras {
  Decimal inicial, debitos, creditos, final_;
  bool ceros() const {
    return inicial.isZero() && debitos.isZero() && creditos.isZero() && final_.isZero();
  }
  void sumar(const Cifras& c) {
    inicial += c.inicial;
    debitos = (debitos + c.debitos).abs();
    creditos = (creditos + c.creditos).abs();
    final_ += c.final_;
  }
  std::string texto() const {
    return montoImpreso(inicial) + "|" + montoImpreso(debitos) + "|" + montoImpreso(creditos) +
           "|" + montoImpreso(final_) + "|";
  }
};

}  // namespace

bool reporteAnexo(PanelInformes& f, const MiembroAnexo& m) {
  const PeriodoInforme periodo = leerPeriodo(f);
  const std::string ctaIni = enAncho(f.text("TxtCtaIni").text(), 20);
  const std::string ctaFin = enAncho(f.text("TxtCtaFin").text(), 20);
  const std::string codigo =
      m.lista ? common::sinBlancosFinales(enAncho(f.combo(m.lista).text(), 125).substr(0, 5)) : "";
  const bool porCodigo = f.option("OptCodigo").value();
  const bool cierre = f.check("ChkCierre").value() != 0;
  const bool exporta = f.check("ChkExporta").value() != 0;
  const bool ter = std::string_view(m.dimension) == "ter";
  // The third parties typed, for the members that offer them: at most ten
  // entries, each compared as a number.
  const std::string condicion = m.terceros ? condicionComoNumeros(f.text("TxtTer").text()) : "";
  const std::string orden = std::string(m.dimensionPrimero ? "dimension-" : "cuenta-") +
                            (porCodigo ? "codigo" : "nombre");
  const std::string plantilla = std::string(m.plantilla) + (exporta ? "E" : "");
  const std::string seccion = m.dimensionPrimero ? m.seccion : "cuenta";
  const std::string linea = m.dimensionPrimero ? "cuenta" : m.seccion;
  // The dimension's columns go by their own names, which also name a failed
  // read.
  const std::string colCodigo = std::string("lmov_") + m.dimension;
  const std::string colNombre = ter ? "TER_NOMBRE" : std::string(m.dimension) + "_nombre";
  // The group code before the first row: a first row whose code equals it
  // opens no group.
  const std::string inicio = !m.dimensionPrimero ? "XXXXX" + std::string(15, ' ')
                             : ter               ? idAnexo(989898989898989898)
                             : std::string_view(m.dimension) == "cen" ? "GXAXA"
                                                                      : "98989";
  // No rows: no message, the report program all the same.
  common::Informe informe = informeTesoreria("OpenRS", plantilla.c_str());
  informe.programaSinRegistros = true;
  // A failure while the rows are written leaves the hourglass up.
  informe.relojQuedaSiFalla = true;
  return ejecutarInforme(f, informe, [&](ArchivoInforme& a) -> std::size_t {
    data::Recordset rs;
    rs.openForwardOnly(f.conexion(), "call sp_reporte_anexos(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {linkageEmpresa().codigo.value(), periodo.inicial, periodo.final_,
                        enMinusculas(ctaIni), enMinusculas(ctaFin), m.dimension,
                        enMinusculas(codigo), condicion, cierre ? "s" : "n", orden});
    if (rs.eof()) return 0;
    a.escribir(registroEmpresa({periodo.inicial, periodo.final_, ctaIni, ctaFin}));
    a.escribir(registroNit());
    const ColumnasInforme col{rs};
    struct Fila {
      std::string cuenta;  // account (20) and name (100), "|" between
      std::string valor;   // the dimension's code (5, a third party's edited id) and name
      std::string clave;   // what breaks the groups
      Cifras cifras;
    };
    auto leer = [&] {
      Fila r;
      const std::string cta = col.texto("lmov_cta", 20);
      const std::string nom = col.texto("puc_nom", 100);
      const std::string nat = col.texto("puc_nat", 3);
      std::string cod = col.texto(colCodigo.c_str(), 20);
      std::string digitos = "0";  // appended: GCC 12 misreads "lit" + string at -O3
      digitos += common::sinBlancosFinales(cod);
      cod = ter ? idAnexo(std::stoll(digitos)) : cod.substr(0, 5);
      const std::string dimNom = col.texto(colNombre.c_str(), 100);
      const Decimal saDeb = col.monto("sa_deb"), saCre = col.monto("sa_cre");
      r.cifras.debitos = col.monto("mov_deb");
      r.cifras.creditos = col.monto("mov_cre");
      // Balances by the account's nature: anything but "Deb" is credit.
      if (nat == "Deb") {
        r.cifras.inicial = saDeb - saCre;
        r.cifras.final_ = r.cifras.inicial + r.cifras.debitos - r.cifras.creditos;
      } else {
        r.cifras.inicial = saCre - saDeb;
        r.cifras.final_ = r.cifras.inicial + r.cifras.creditos - r.cifras.debitos;
      }
      r.cuenta = cta + "|" + nom;
      r.valor = cod + "|" + dimNom;
      r.clave = m.dimensionPrimero ? cod : cta;
      return r;
    };
    std::size_t filas = 0;
    Fila fila = leer();
    bool primera = true;
    while (true) {
      const std::string clave = fila.clave;
      std::string grupo = m.dimensionPrimero ? fila.valor : fila.cuenta;
      // A first row of the starting code joins the group "none yet", which
      // has no heading and a blank name.
      const bool abre = !primera || clave != inicio;
      primera = false;
      if (!abre) grupo = grupo.substr(0, grupo.find('|') + 1) + std::string(100, ' ');
      if (!exporta && abre)
        a.escribir(RegistroInforme().agregar("|" + seccion + "|").agregar(grupo).agregar("|"));
      Cifras total;
      bool fin = false;
      while (true) {
        ++filas;
        total.sumar(fila.cifras);
        // A pair without opening, movement or closing is left out; it
        // still counts in its group, whose heading and total stay.
        if (!fila.cifras.ceros()) {
          RegistroInforme r;
          r.agregar("|" + linea + "|");
          if (exporta) r.agregar(m.dimensionPrimero ? fila.valor : fila.cuenta).agregar("|");
          r.agregar(m.dimensionPrimero ? fila.cuenta : fila.valor)
              .agregar("|")
              .agregar(fila.cifras.texto());
          a.escribir(r);
        }
        common::filaSiguiente(rs);
        if (rs.eof()) {
          fin = true;
          break;
        }
        fila = leer();
        if (fila.clave != clave) break;
      }
      RegistroInforme cierreGrupo;
      if (!exporta)
        cierreGrupo.agregar("|tot" + seccion + "|")
            .agregar(grupo)
            .agregar("|")
            .agregar(total.texto());
      a.escribir(cierreGrupo);
      if (fin) break;
    }
    return filas;
  });
}

void registrarAnexos() {
  for (const MiembroAnexo& m : miembrosAnexo())
    registrarReporte(m.procedimiento, [&m](PanelInformes& f) { reporteAnexo(f, m); });
}

}  // namespace teskal::reporting
