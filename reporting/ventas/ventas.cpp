/*
 * Turns the panel's choices into the values and conditions of the sales statements, runs a
 * statement and writes its data file, and registers the reports by procedure name. A report fills
 * a CorridaVentas and hands it to correrVentas, which opens the answer through LecturaVentas,
 * writes the heading, calls the report's own function per row and then the closing one.
 * METODO-ERROR is shared by these steps: a move and a column read set it before they act, so a
 * failure is shown under the name set last. Opening sets no name itself; it runs under the one
 * given to informeTesoreria.
 */
#include "reporting/ventas/ventas.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "platform/records/utf8.h"
#include "reporting/condicion_terceros.h"
#include "reporting/entradas_lista.h"
#include "reporting/formato_informe.h"
#include "reporting/periodo_informe.h"
#include "reporting/registro_reportes.h"
#include "reporting/ventas/ventas_analisis.h"
#include "reporting/ventas/ventas_referencias.h"
#include "reporting/ventas/ventas_totales.h"

namespace teskal::reporting {

std::uint64_t vendedorDelPanel(std::string_view entrada) {
  // By characters: a name with accents takes more bytes than characters.
  // Each of the 18 positions is a digit; one that holds none (a blank past
  // the entry's end too) counts as 0, so a text typed into the list still
  // gives a number and only digits reach the routine.
  std::u32string id = records::decodeUtf8(entrada::campo(entrada, 101, 18));
  // Cuts or pads to 18 positions, which bounds the result: 18 nines still fit in 64 bits, so the
  // sum below cannot overflow.
  id.resize(18, U' ');
  // Position counts, since a blank still multiplies by ten: "12" followed by 16 blanks gives
  // 120000000000000000, not 12. The number must fill its 18 places from the right.
  std::uint64_t vendedor = 0;
  for (const char32_t c : id)
    vendedor = vendedor * 10 + (c >= U'0' && c <= U'9' ? static_cast<std::uint64_t>(c - U'0') : 0);
  return vendedor;
}

// The ids are joined as text and not bound, so this relies on idsTerceros leaving out the entries
// that are not ids. `columna` goes in as given and must be a column name from the code.
std::string clientesDelPanel(std::string_view txtTer, std::string_view columna, std::size_t largo) {
  // npos needs its own branch, as a mask built from it would ask for a picture of that width.
  const IdsTerceros t =
      idsTerceros(largo == std::string_view::npos
                      ? std::string(txtTer)
                      : records::formatMask(txtTer, "x(" + std::to_string(largo) + ")"),
                  EntradasNoNumericas::Omitir);
  if (t.entradas.empty()) return {};
  // Adds one blank and then pads up to `n`, never cutting: " and ( cab_nit =" has 16 characters
  // and becomes 18, while a longer column name simply gives a longer text.
  const auto ancho = [](std::string s, std::size_t n) {
    s += ' ';
    if (s.size() < n) s.resize(n, ' ');
    return s;
  };
  // Ids 10 and 20 give " and ( cab_nit =  10 or cab_nit =  20)". The parentheses keep the "or"
  // terms together beside the statement's other "and" conditions.
  std::string c = ancho(" and ( " + std::string(columna) + " =", 18) + t.entradas[0];
  for (std::size_t i = 1; i < t.entradas.size(); ++i)
    c += ancho(" or " + std::string(columna) + " =", 15) + t.entradas[i];
  return enMinusculas(c + ")");
}

std::string productoDelPanel(PanelInformes& f) {
  const std::string e = f.combo("CboProd").text();
  return f.option("OptProdCod").value() ? entrada::campo(e, 1, 20) : entrada::campo(e, 104, 20);
}

// The name stays set after the return, so a conversion the caller makes on the field, such as
// decimal(), still runs under it. Read and convert one column before asking for the next.
data::Field columnaVentas(const data::Recordset& rs, const char* nombre) {
  camposInformes().metodoError = nombre;
  return rs[nombre];
}

// Two characters replace two, so the record keeps its length and the search can resume at i + 2. A
// CR or LF standing alone is left as it is.
std::string sinSaltos(std::string texto) {
  for (std::size_t i = texto.find("\r\n"); i != std::string::npos; i = texto.find("\r\n", i + 2))
    texto.replace(i, 2, "  ");
  return texto;
}

namespace {

void encabezadoA(ArchivoInforme& a, const std::string& inicial, const std::string& final_) {
  a.escribir(RegistroInforme()
                 .agregar("|EMPRESA|")
                 .agregar(nombreEmpresaInforme())
                 .agregar("|")
                 .agregar(inicial)
                 .agregar("|")
                 .agregar(final_)
                 .agregar("|"));
  a.escribir(registroNit());
}

void encabezadoB(ArchivoInforme& a, const std::string& inicial, const std::string& final_) {
  const auto& otros = linkageOtrosEmpresa();
  a.escribir(RegistroInforme()
                 .agregar("|EMPRESA|")
                 .agregar(nombreEmpresaInforme())
                 .agregar("|")
                 .agregar(otros.nit.str())
                 .agregar("-")
                 .agregar(otros.dv.str())
                 .agregar("|")
                 .agregar(inicial)
                 .agregar("|")
                 .agregar(final_)
                 .agregar("|"));
}

void encabezadoCaja(ArchivoInforme& a, const std::string& inicial, const std::string& final_) {
  a.escribir(RegistroInforme()
                 .agregar("¬EMPRESA¬")
                 .agregar(nombreEmpresaInforme())
                 .agregar("¬")
                 .agregar(inicial)
                 .agregar("¬")
                 .agregar(final_)
                 .agregar("¬"));
}

}  // namespace

std::string montoPedido(const Decimal& v) { return montoEntero(v); }
// 1,234.99 prints as "1,234" at the right of its 15 places: the decimals are cut, not rounded.
std::string unidadesPedido(const Decimal& v) {
  return records::formatMask(v.truncate(0), "ZZZ,ZZZ,ZZZ,ZZ9");
}
std::string valorPedido(const Decimal& v) { return records::formatMask(v, "ZZZ,ZZZ,ZZZ,ZZ9.99"); }
std::string totalPedido(const Decimal& v) { return records::formatMask(v, "ZZZZZ,ZZZ,ZZZ,ZZ9.99"); }

namespace {
// The word code 00 01 of a failed step.
constexpr std::uint16_t kCodigoSigue = 256;
}  // namespace

template <class F>
void LecturaVentas::paso(F&& f) {
  try {
    f();
  } catch (const data::DbError& e) {
    // Without `sigue_` every failure goes up to the caller; with it only this code is absorbed,
    // and whatever was left of the step is skipped.
    if (!sigue_ || e.code() != kCodigoSigue) throw;
  }
}
void LecturaVentas::abrir(data::Connection& c, const std::string& llamada,
                          const std::vector<data::Value>& v) {
  // A fresh recordset drops the previous answer first, so an open whose failure is absorbed cannot
  // leave old rows to be read as new.
  rs_ = data::Recordset();
  paso([&] { rs_.openForwardOnly(c, llamada, v); });
}
bool LecturaVentas::fin() {
  // Starts as true so that an absorbed failure reads as the end; with false the row loop could go
  // on without an answer.
  bool f = true;
  paso([&] { f = !rs_.isOpen() || rs_.eof(); });
  return f;
}
void LecturaVentas::siguiente(const char* nombre) {
  camposInformes().metodoError = nombre;
  paso([&] { common::filaSiguiente(rs_); });
}
void LecturaVentas::cerrar() {
  paso([&] {
    if (rs_.isOpen()) rs_.close();
  });
}

// Returns what ejecutarInforme gives. The row count returned by the function inside tells it
// whether there was anything to print.
bool correrVentas(PanelInformes& f, const CorridaVentas& c,
                  const std::function<void(ArchivoInforme&, const data::Recordset&)>& fila,
                  const std::function<void(ArchivoInforme&)>& cierre) {
  common::Informe informe = informeTesoreria(c.metodo, c.plantilla);
  // A data file begun stays, closed, when a step fails.
  informe.dejaArchivoSiFalla = true;
  return ejecutarInforme(f, informe, [&](ArchivoInforme& a) -> std::size_t {
    LecturaVentas rs(c.encabezado == Encabezado::Caja);
    rs.abrir(f.conexion(), c.llamada, c.args);
    // Checked before the heading, so an empty answer writes neither heading nor closing records.
    if (rs.fin()) return 0;
    if (c.encabezado == Encabezado::A)
      encabezadoA(a, c.inicial, c.final_);
    else if (c.encabezado == Encabezado::B)
      encabezadoB(a, c.inicial, c.final_);
    else
      encabezadoCaja(a, c.inicial, c.final_);
    std::size_t filas = 0;
    for (; !rs.fin(); rs.siguiente()) {
      fila(a, rs.filas());
      ++filas;
    }
    // The answer is closed before `cierre` runs, and `cierre` receives the file alone: totals must
    // be gathered by `fila` as the rows pass.
    rs.cerrar();
    if (cierre) cierre(a);
    return filas;
  });
}

namespace {

// A procedure's name and its function; a null function marks a title that is registered but does
// nothing.
struct ProcedimientoVentas {
  const char* nombre;
  void (*correr)(PanelInformes&);
};

// The lambdas give the reports one signature: they drop the bool result and let the optional form
// take its default, so the reports with a form run here in the "|" one. A plain function pointer
// could not carry that default.
const ProcedimientoVentas kProcedimientos[] = {
    {"REPORTE-VEN-PRODUCCION", [](PanelInformes& f) { reporteVenProduccion(f); }},
    {"REPORTE-VEN-LOGISTICA", [](PanelInformes& f) { reporteVenLogistica(f); }},
    {"REPORTE-VEN-PEDIDOSRES", [](PanelInformes& f) { reporteVenPedidosRes(f); }},
    {"REPORTE-VEN-PEDIDOS1", [](PanelInformes& f) { reporteVenPedidos1(f); }},
    // The invoicing reports and the daily fiscal report.
    {"REPORTE-VEN-RESUMEN-FPAGO", [](PanelInformes& f) { reporteVenResumenFpago(f); }},
    {"REPORTE-VEN-FACUTIL", [](PanelInformes& f) { reporteVenFacUtil(f); }},
    {"REPORTE-VEN-DETALLE", [](PanelInformes& f) { reporteVenDetalle(f); }},
    {"REPORTE-VEN-RESUMEN", [](PanelInformes& f) { reporteVenResumen(f); }},
    {"REPORTE-VEN-RESUMENVEN", [](PanelInformes& f) { reporteVenResumenVen(f); }},
    {"REPORTE-VEN-FPAGO", [](PanelInformes& f) { reporteVenFpago(f); }},
    {"REPORTE-VEN-FISCAL", [](PanelInformes& f) { reporteVenFiscal(f); }},
    // The invoice annex of other vouchers does nothing, takes no name either:
    // registered, so the title is not "en construcción", and empty as the
    // system has it.
    {"REPORTE-VEN-ANEXOFACTURA", nullptr},
    // The sales totals.
    {"REPORTE-VEN-VENDEDOR", [](PanelInformes& f) { reporteVenVendedor(f); }},
    {"REPORTE-VEN-SUCURSAL", [](PanelInformes& f) { reporteVenSucursal(f); }},
    {"REPORTE-VEN-CENTRO", [](PanelInformes& f) { reporteVenCentro(f); }},
    {"REPORTE-VEN-MEDICO", [](PanelInformes& f) { reporteVenMedico(f); }},
    {"REPORTE-VEN-MEDICOACUM", [](PanelInformes& f) { reporteVenMedicoAcum(f); }},
    {"REPORTE-VEN-CLIENTE", [](PanelInformes& f) { reporteVenCliente(f); }},
    {"REPORTE-VEN-IVA", [](PanelInformes& f) { reporteVenIva(f); }},
    // The sales by reference.
    {"REPORTE-VEN-REFERENCIAS-IVA", [](PanelInformes& f) { reporteVenReferenciasIva(f); }},
    {"REPORTE-VEN-MARGENREF", [](PanelInformes& f) { reporteVenMargenRef(f); }},
    {"REPORTE-VEN-REFERENCIA", [](PanelInformes& f) { reporteVenReferencia(f); }},
};

}  // namespace

// Built once, on the first call, and includes the procedure without a function. The pointers are
// to string literals and stay valid for the whole run.
const std::vector<const char*>& procedimientosVentas() {
  static const std::vector<const char*> nombres = [] {
    std::vector<const char*> r;
    for (const ProcedimientoVentas& p : kProcedimientos) r.push_back(p.nombre);
    return r;
  }();
  return nombres;
}

// A null function must not reach nombreAntesDelPanel, so that entry gets an empty function
// instead, which keeps its name known to the registry.
void registrarVentas() {
  for (const ProcedimientoVentas& p : kProcedimientos)
    registrarReporte(p.nombre, p.correr
                                   ? nombreAntesDelPanel(p.correr)
                                   : std::function<void(PanelInformes&)>([](PanelInformes&) {}));
}

}  // namespace teskal::reporting
