/*
 * Runs the auxiliary reports through one engine, driven by members that differ in stored
 * procedure, arguments, columns, group key and record-building callbacks. correrAuxiliar reads the
 * panel, binds the arguments in the member's order and walks the rows once, writing a company
 * record, group titles and lines with running figures. The rows must arrive ordered by the group
 * key, since a group ends as soon as the key changes. The shared camposInformes() has its
 * metodoError set before the query, each column read and each advance, so it names the step in
 * progress if one fails.
 */
#include "reporting/contabilidad/auxiliares.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/value.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/formato_informe.h"
#include "reporting/panel_informes.h"
#include "reporting/periodo_informe.h"
#include "reporting/registro_reportes.h"

namespace teskal::reporting {
namespace {

using common::filaSiguiente;
using common::sinBlancosFinales;

std::string minusculas(std::string s) {
  // Only A to Z are lowered; accented letters and other bytes pass through unchanged.
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// A signed amount cut to its last 15 integer digits, as the working fields keep it.
Decimal quinceDigitos(const Decimal& v) {
  std::string s = v.abs().toString(2);
  const std::size_t punto = s.find('.');
  // High digits are dropped, not capped: 1234567890123456.78 has its point at 16, loses one digit
  // and becomes 234567890123456.78. The sign is put back afterwards.
  if (punto > 15) s.erase(0, punto - 15);
  const Decimal r = Decimal::fromString(s);
  return v.isNegative() ? -r : r;
}

// The frame's amount fields hold 16 digits and 2 decimals; the debit and the
// credit are unsigned, so a negative amount is held as its absolute value.
Decimal montoFijo(std::string_view columna, const Decimal& v) {
  std::string s = v.abs().truncate(2).toString(2);
  const std::size_t punto = s.find('.');
  if (punto > 16) s.erase(0, punto - 16);
  const Decimal r = Decimal::fromString(s);
  // Only tmp_sal keeps its sign: -50.00 stays -50.00 there but is held as 50.00 in tmp_deb or
  // tmp_cre.
  return v.isNegative() && columna == "tmp_sal" ? -r : r;
}

std::string dieciochoDigitos(const data::Field& f) {
  std::string s = f.decimal().abs().toString(0);
  // Keeps the low 18 digits and pads shorter numbers with zeros, so 42 becomes sixteen zeros and
  // "42". The fixed width lets equal ids compare equal as text.
  if (s.size() > 18) s.erase(0, s.size() - 18);
  return std::string(18 - s.size(), '0') + s;
}

// Expects digits only and checks nothing; the 18 digits dieciochoDigitos gives fit easily in 64
// bits.
std::uint64_t valorDe(std::string_view digitos) {
  std::uint64_t v = 0;
  for (char c : digitos) v = v * 10 + static_cast<std::uint64_t>(c - '0');
  return v;
}

FilaAuxiliar leerFila(const data::Recordset& rs, const MiembroAuxiliar& m) {
  FilaAuxiliar fila;
  for (const ColumnaAuxiliar& c : m.columnas) {
    camposInformes().metodoError = c.nombre;
    const data::Field campo = rs[c.nombre];
    switch (c.tipo) {
      // Text columns go to texto alone and Monto columns to monto alone, while Numero fills both.
      // A callback must look a column up in the map its type fills.
      case TipoColumna::Texto:
        fila.texto[c.nombre] = campo.str(c.ancho);
        break;
      case TipoColumna::Numero18:
        fila.texto[c.nombre] = dieciochoDigitos(campo);
        break;
      case TipoColumna::Numero:
        fila.texto[c.nombre] = campo.decimal().toString();
        fila.monto[c.nombre] = campo.decimal();
        break;
      case TipoColumna::Monto: {
        const std::string_view n = c.nombre;
        fila.monto[c.nombre] = n == "tmp_deb" || n == "tmp_cre" || n == "tmp_sal"
                                   ? montoFijo(n, campo.decimal())
                                   : campo.decimal();
        break;
      }
    }
  }
  return fila;
}

}  // namespace

std::string saldoMostrado(const Decimal& v) {
  return records::formatMask(v, "---,---,---,---,--9.99");
}

const std::string& FilaAuxiliar::operator[](std::string_view columna) const {
  const auto i = texto.find(columna);
  // Also thrown for a Monto column, which has no text; a member's key columns and tmp_concepto
  // must therefore be of a type that fills texto.
  if (i == texto.end()) throw std::logic_error("columna no leída: " + std::string(columna));
  return i->second;
}

bool FilaAuxiliar::esSaldoAnterior() const {
  return sinBlancosFinales((*this)["tmp_concepto"]) == "Saldo Anterior";
}

bool FilaAuxiliar::esSaldoFinal() const {
  return sinBlancosFinales((*this)["tmp_concepto"]) == "Saldo Final";
}

bool correrAuxiliar(PanelInformes& f, const MiembroAuxiliar& m) {
  auto& campos = camposInformes();
  // The panel, in the frame's order.
  const std::string fecIni = fechaPicker(f.datePicker("DTPicker1"));
  const std::string fecFin = fechaPicker(f.datePicker("DTPicker2"));
  campos.fechaInicial = fecIni;
  campos.fechaFinal = fecFin;
  PanelAuxiliar panel;
  std::string condicion;
  if (m.leeTerceros) {
    panel.txtTer = enAncho(f.text("TxtTer").text(), 500);
    condicion = condicionTerceros(panel.txtTer, EntradasNoNumericas::Omitir).texto;
  }
  // Only a value of exactly 1 counts as checked here, whereas ChkExporta below accepts anything
  // but 0.
  const std::string cierre = f.check("ChkCierre").value() == 1 ? "S" : "N";
  const std::string ctaIni = enAncho(f.text("TxtCtaIni").text(), 20);
  const std::string ctaFin = enAncho(f.text("TxtCtaFin").text(), 20);
  if (m.selector) panel.seleccion = enAncho(f.combo(m.selector).text(), 125);
  panel.exportable = f.check("ChkExporta").value() != 0;

  std::vector<data::Value> args;
  // Placeholders and values grow together in one loop, so their counts match; the order of
  // m.argumentos must be the procedure's parameter order.
  std::string llamada = "call " + std::string(m.almacenado) + "(";
  for (const Argumento a : m.argumentos) {
    switch (a) {
      case Argumento::Empresa:
        args.emplace_back(linkageEmpresa().codigo.value());
        break;
      case Argumento::FechaInicial:
        args.emplace_back(fecIni);
        break;
      case Argumento::FechaFinal:
        args.emplace_back(fecFin);
        break;
      case Argumento::CuentaInicial:
        args.emplace_back(minusculas(ctaIni));
        break;
      case Argumento::CuentaFinal:
        args.emplace_back(minusculas(ctaFin));
        break;
      case Argumento::Cierre:
        args.emplace_back(minusculas(cierre));
        break;
      case Argumento::Terceros:
        // Without any id the argument is a single blank, not an empty text.
        args.emplace_back(condicion.empty() ? std::string(" ") : minusculas(condicion));
        break;
      case Argumento::Proyecto:
      case Argumento::CentroCosto:
        args.emplace_back(minusculas(enAncho(panel.seleccion, 5)));
        break;
    }
    // The value is already in args, so size 1 marks the first placeholder: three arguments give
    // "(?, ?, ?)".
    llamada += args.size() == 1 ? "?" : ", ?";
  }
  llamada += ")";

  // The template is chosen from the panel, so the selection and the export flag must be read
  // before this.
  Informe informe("OpenRS", m.plantilla(panel));
  informe.tituloSinRegistros = "Teskal - Valida Reportes";
  informe.estiloSinRegistros = 16;
  informe.reloj = common::Informe::Reloj::trasElNombre;  // while the routine runs too
  return ejecutarInforme(f, informe, [&](ArchivoInforme& archivo) -> std::size_t {
    campos.metodoError = "OpenRS";
    data::Recordset rs;
    rs.openForwardOnly(f.conexion(), llamada, args);
    if (rs.eof()) return 0;
    // The first row is read before anything is written, so a bad column fails ahead of the company
    // record.
    FilaAuxiliar fila = leerFila(rs, m);

    const auto& empresa = linkageEmpresa();
    // The session's tax id, which the company choice filled: the reports
    // form's copy is blank when its opening found no company row.
    const auto& otros = linkageOtrosEmpresa();
    archivo.escribir(RegistroInforme()
                         .agregar("|EMPRESA|")
                         .agregar(sinBlancosFinales(empresa.nombre.str() + empresa.texto.str()))
                         .agregar("|")
                         .agregar(otros.nit.str())
                         .agregar("-")
                         .agregar(otros.dv.str())
                         .agregar("|")
                         .agregar(ctaIni)
                         .agregar("|")
                         .agregar(ctaFin)
                         .agregar("|")
                         .agregar(fecIni)
                         .agregar("|")
                         .agregar(fecFin)
                         .agregar("|"));
    if (m.seleccion)
      if (auto r = m.seleccion(panel)) archivo.escribir(*r);

    // The keys start at the member's own initial values; a first row equal to all of them opens no
    // group and gets no title.
    std::vector<std::string> previa;
    for (const auto& [columna, inicio] : m.clave) previa.push_back(inicio);
    std::uint64_t terceroPrevio = 9871239871239871ULL;
    Decimal saldo, totalDebito, totalCredito, propio;
    // The member's shown value lasts from the row that sets it to the group's end.
    std::string propioMostrado;
    std::size_t filas = 0;
    while (true) {
      // Group change.
      bool cambia = false;
      for (std::size_t i = 0; i < m.clave.size(); ++i) {
        const std::string& valor = fila[m.clave[i].first];
        // Compared as a number, against terceroPrevio instead of previa, so leading zeros don't
        // matter.
        if (m.terceroDe16 && std::string_view(m.clave[i].first) == "tmp_nit")
          cambia = cambia || valorDe(valor) != terceroPrevio;
        else
          cambia = cambia || valor != previa[i];
      }
      Mostrados mostrados;
      if (cambia) {
        if (m.titulo)
          if (auto r = m.titulo(fila, panel)) archivo.escribir(*r);
        for (std::size_t i = 0; i < m.clave.size(); ++i) previa[i] = fila[m.clave[i].first];
        // Held as its low 16 digits; an id of up to 16 digits is held whole.
        if (m.terceroDe16) terceroPrevio = valorDe(fila["tmp_nit"]) % 10000000000000000ULL;
        // Totals restart only on a key change, after the title is written.
        saldo = totalDebito = totalCredito = propio = Decimal();
        propioMostrado.clear();
      }
      mostrados.propio = propioMostrado;
      // Amounts and balance.
      const Decimal debito = fila.monto.at("tmp_deb");
      const Decimal credito = fila.monto.at("tmp_cre");
      mostrados.debito = montoMostrado(debito);
      mostrados.credito = montoMostrado(credito);
      // The row's amounts join the totals before the closing row is tested, so a "Saldo Final" row
      // shows totals that include its own debit and credit.
      totalDebito = quinceDigitos(totalDebito + debito);
      totalCredito = quinceDigitos(totalCredito + credito);
      if (fila.esSaldoFinal()) {
        mostrados.debito = montoMostrado(totalDebito);
        mostrados.credito = montoMostrado(totalCredito);
        // The closing row shows the balance it brings; the accumulated one is neither used nor
        // changed.
        mostrados.saldo = saldoMostrado(fila.monto.at("tmp_sal"));
      } else {
        // On other rows tmp_sal is a signed change: an opening 100.00 followed by -30.00 shows
        // 70.00.
        saldo = quinceDigitos(saldo + fila.monto.at("tmp_sal"));
        mostrados.saldo = saldoMostrado(saldo);
      }
      // Runs after the standard figures are set, so the member's step can work from them or
      // replace them; what it leaves in propio is carried to the next row.
      if (m.paso) m.paso(fila, propio, mostrados);
      propioMostrado = mostrados.propio;
      // Line record.
      const std::string seccion = fila.esSaldoAnterior() ? "|detalsa|"
                                  : fila.esSaldoFinal()  ? "|detalsf|"
                                                         : "|detalle|";
      if (auto r = m.linea(fila, mostrados, seccion, panel)) archivo.escribir(*r);
      // Counts rows read, even those for which linea gives no record.
      ++filas;
      campos.metodoError = "NoveNext";
      filaSiguiente(rs);
      // End of data is tested before leerFila, which needs a current row.
      if (rs.eof()) break;
      fila = leerFila(rs, m);
    }
    return filas;
  });
}

// Each run takes its data file's name before it reads the panel.
void registrarAuxiliares() {
  // The callback keeps a reference to the member, so the list must outlive the registration.
  for (const MiembroAuxiliar& m : miembrosAuxiliares())
    registrarReporte(m.procedimiento,
                     nombreAntesDelPanel([&m](PanelInformes& f) { correrAuxiliar(f, m); }));
}

}  // namespace teskal::reporting
