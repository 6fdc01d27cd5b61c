/*
 * Gives the inventory reports their common steps: turning the panel's choices into SQL conditions
 * and codes, preparing statements, reading rows, formatting figures and building the company
 * records. The filters carry their text and their bound values side by side, so both must reach
 * the query in the same order. Row reads and moves leave a label in the shared metodoError field
 * before they touch the database. The report procedures can be found by name only after
 * registrarInventario has run.
 */
#include "reporting/inventario/inventario.h"

#include <algorithm>
#include <cctype>

#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/year.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/entradas_lista.h"
#include "reporting/registro_reportes.h"

namespace teskal::reporting {
namespace {

std::string dosCifras(int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

// Reads the code from the first four characters of a list entry: "0012 NORTE" gives 12. Any
// character there that is not a digit makes the whole result 0, not the digits read so far, so "12
// NORTE" gives 0. Four digits keep it at 9999 or less.
int codigoBodega(std::string_view entrada) {
  int cod = 0;
  for (char c : entrada.substr(0, 4)) {
    if (c < '0' || c > '9') return 0;
    cod = cod * 10 + (c - '0');
  }
  return cod;
}

std::string fechaTexto(const data::Field& campo) {
  std::string s = campo.str(10);
  // Both dashes must be in place before either is changed: 2024-03-05 becomes 2024/03/05, and
  // other text is returned as it came.
  if (s[4] == '-' && s[7] == '-') s[4] = s[7] = '/';
  return s;
}

std::string cantidadInventario(const Decimal& v) {
  return records::formatMask(v, "---,---,---,--9.999");
}
std::string precioInventario(const Decimal& v) {
  return records::formatMask(v, "ZZZ,ZZZ,ZZZ,ZZ9.99");
}
std::string importeInventario(const Decimal& v) {
  return records::formatMask(v, "--,---,---,---,--9.99");
}

// The running total is cut to two decimals at each addition, so small fractions do not build up:
// adding 0.005 twice to 0 gives 0.00, not 0.01. Adding everything first and cutting once would
// give other totals.
Decimal sumarCantidad(const Decimal& total, const Decimal& cantidad) {
  return (total + cantidad).truncate(2);
}

// Both amounts are taken without sign, so the unit cost is not negative even for a return or a
// negative balance. A zero quantity gives zero instead of a division.
Decimal costoUnitario(const Decimal& costo, const Decimal& cantidad) {
  if (cantidad.isZero()) return Decimal();
  // The exact quotient cut to cents: the quotient in cents rounded to a whole
  // number is the cut one or one above it, which its product tells exactly.
  const Decimal centavos = costo.abs().mul(100, Decimal::kScale);
  Decimal cortado = centavos.div(cantidad.abs(), 0);
  // Cost 2 over quantity 3: 200 cents / 3 rounds to 67, and 67 x 3 = 201 is more than 200, so it
  // steps down to 66 and the result is 0.66.
  if (cortado.mul(cantidad.abs(), Decimal::kScale) > centavos) cortado -= 1;
  return cortado.div(100, 2);
}

std::string fechaInventario(PanelInformes& f, const char* picker) {
  const forms::DatePicker& p = f.datePicker(picker);
  std::string ano = std::to_string(p.year() < 0 ? -p.year() : p.year());
  // Filled with zeros to four digits, so that year 987 gives "0987" and the date keeps its
  // ten-character form.
  if (ano.size() < 4) ano.insert(0, 4 - ano.size(), '0');
  return ano + "/" + dosCifras(p.month()) + "/" + dosCifras(p.day());
}

// Each condition starts with " and ", so the text goes after an existing where clause. `lineas` is
// the table or alias that holds det_bod, while the product conditions need mae_productos in the
// statement.
FiltrosInventario filtrosInventario(PanelInformes& f, std::string_view lineas, bool rellenos) {
  FiltrosInventario r;
  const std::string inicial = records::formatMask(f.combo("CboSuc").text(), "x(125)");
  const std::string final_ = records::formatMask(f.combo("CboCen").text(), "x(125)");
  const auto blanco = [](const std::string& s) {
    return s.find_first_not_of(' ') == std::string::npos;
  };
  // One chosen end is enough; the other opens to 0 or 9999. With CboSuc blank and CboCen at
  // "0005", the range is 0 to 5. With both blank there is no warehouse condition at all.
  if (!blanco(inicial) || !blanco(final_)) {
    r.sql.append(" and ").append(lineas).append(".det_bod between ? and ?");
    r.valores.emplace_back(blanco(inicial) ? 0 : codigoBodega(inicial));
    r.valores.emplace_back(blanco(final_) ? 9999 : codigoBodega(final_));
  }
  // Taken before the product conditions are added, these mark where the warehouse part ends in
  // both the text and the values, so it can be used without the rest.
  r.largoBodegas = r.sql.size();
  r.valoresBodegas = r.valores.size();
  for (auto [lista, campo] : {std::pair{"CboFam", "art_fam"}, std::pair{"CboGru", "art_gru"},
                              std::pair{"CboSub", "art_sub"}}) {
    const std::string texto = records::formatMask(f.combo(lista).text(), "x(125)");
    if (blanco(texto)) continue;
    // The code is the entry's first 20 characters; `rellenos` keeps its trailing blanks for
    // comparisons that need the full width.
    std::string codigo = enMinusculas(texto.substr(0, 20));
    if (!rellenos) codigo = common::sinBlancosFinales(codigo);
    r.sql.append(" and mae_productos.").append(campo).append(" = ?");
    r.valores.emplace_back(codigo);
  }
  return r;
}

std::string sentenciaInventario(std::string_view texto, std::string_view ano) {
  // The year goes in first, then the whole statement is lowered, literals included. Text whose
  // case matters has to travel as a bound value.
  return enMinusculas(data::substituteYear(texto, ano));
}

Informe informeInventario(std::string plantilla) {
  // "OpenRS" is the label while the query opens; columna and siguienteFila replace it as the rows
  // are read.
  Informe informe("OpenRS", std::move(plantilla));
  informe.tituloSinRegistros = "Teskal - Valida Reportes";
  informe.estiloSinRegistros = 16;
  return informe;
}

RegistroInforme registroEmpresa(const std::vector<std::string>& fechas, std::string_view marca) {
  const auto& e = linkageEmpresa();
  RegistroInforme r;
  r.agregar(marca).agregar("EMPRESA").agregar(marca);
  // The two fields are joined before trimming, so blanks between them stay and only those at the
  // end go.
  r.agregar(common::sinBlancosFinales(e.nombre.str() + e.texto.str())).agregar(marca);
  for (const std::string& d : fechas) r.agregar(d).agregar(marca);
  return r;
}

RegistroInforme registroNitEmpresa() {
  const auto& o = linkageOtrosEmpresa();
  RegistroInforme r;
  r.agregar("|NITEMPRESA|").agregar(o.nit.str()).agregar("-").agregar(o.dv.str()).agregar("|");
  return r;
}

data::Field columna(const data::Recordset& rs, const char* nombre) {
  // Set before the read, so that if it fails the label names this column. It stays until another
  // step changes it.
  camposInformes().metodoError = nombre;
  return rs[nombre];
}

void siguienteFila(data::Recordset& rs) {
  camposInformes().metodoError = "NoveNext";
  common::filaSiguiente(rs);
}

RegistroInforme registroEmpresaNit(const std::vector<std::string>& campos) {
  const auto& e = linkageEmpresa();
  const auto& o = linkageOtrosEmpresa();
  RegistroInforme r;
  r.agregar("|EMPRESA|").agregar(common::sinBlancosFinales(e.nombre.str() + e.texto.str()));
  r.agregar("|").agregar(o.nit.str()).agregar("-").agregar(o.dv.str()).agregar("|");
  for (const std::string& c : campos) r.agregar(c).agregar("|");
  return r;
}

std::string cifraInventario(const Decimal& v, int decimales) {
  // Cut before the mask, which shows three decimals: 1.239 with 2 decimals is shown as 1.230.
  return cantidadInventario(v.truncate(decimales));
}

RangoBodegas rangoBodegas(PanelInformes& f, bool ceroSinEleccion) {
  const std::string suc = records::formatMask(f.combo("CboSuc").text(), "x(125)");
  const std::string cen = records::formatMask(f.combo("CboCen").text(), "x(125)");
  RangoBodegas r;
  // This return comes before desde and hasta are set, so they keep the values RangoBodegas starts
  // with.
  if (ceroSinEleccion && common::enBlanco(suc) && common::enBlanco(cen)) {
    r.inicial = r.final_ = "   0";
    return r;
  }
  // The text ends keep the entry's four characters as they stand, while the numeric ends go
  // through codigoBodega: "0003" also gives 3, but "3 SU" gives 0.
  r.inicial = common::enBlanco(suc) ? "0000" : suc.substr(0, 4);
  r.final_ = common::enBlanco(cen) ? "9999" : cen.substr(0, 4);
  r.desde = codigoBodega(r.inicial);
  r.hasta = codigoBodega(r.final_);
  return r;
}

std::string productoElegido(PanelInformes& f) {
  // The entries' columns count characters: by name the code stands at 104 to 123.
  return entrada::campo(f.combo("CboProd").text(), f.option("OptProdCod").value() ? 1 : 104, 20);
}

std::string codigoLista(PanelInformes& f, const char* lista, std::size_t n) {
  return entrada::campo(f.combo(lista).text(), 1, n);
}

// Splits a record at its bars into one piece per width, each cut or blank-filled to that width.
// "A|BC" with widths 3, 1 and 2 gives "A  ", "B" and two blanks. The result has as many pieces as
// `anchos`, so callers may index it by position; pieces beyond the last width are dropped.
std::vector<std::string> piezasRegistro(std::string_view reg,
                                        const std::vector<std::size_t>& anchos) {
  reg = reg.substr(0, 8192);
  std::vector<std::string> piezas;
  std::size_t desde = 0;
  for (const std::size_t ancho : anchos) {
    std::string_view pieza;
    // After the last piece `desde` is one past the end, which leaves the remaining pieces blank
    // and keeps substr in range. A record ending in a bar still yields one empty piece there.
    if (desde <= reg.size()) {
      const std::size_t barra = std::min(reg.find('|', desde), reg.size());
      pieza = reg.substr(desde, barra - desde);
      desde = barra + 1;
    }
    piezas.push_back(records::formatMask(pieza, "x(" + std::to_string(ancho) + ")"));
  }
  return piezas;
}

void registrarInventario() {
  // The name is the key by which the procedure is looked up. The wrapper takes the data file's
  // name before the procedure reads the panel, so a report registered without it would take that
  // name later.
  registrarReporte("REPORTE-INV-SALDOS",
                   nombreAntesDelPanel([](PanelInformes& f) { reporteInvSaldos(f); }));
  registrarReporte("REPORTE-INV-SALDOSREM",
                   nombreAntesDelPanel([](PanelInformes& f) { reporteInvSaldosRem(f); }));
  registrarReporte("REPORTE-INV-KARDEX",
                   nombreAntesDelPanel([](PanelInformes& f) { reporteInvKardex(f); }));
  registrarReporte("REPORTE-INV-MAXIMOS",
                   nombreAntesDelPanel([](PanelInformes& f) { reporteInvMaximos(f); }));
  registrarReporte("REPORTE-INV-MINIMOS",
                   nombreAntesDelPanel([](PanelInformes& f) { reporteInvMinimos(f); }));
  registrarReporte("REPORTE-INV-LOTESVEN",
                   nombreAntesDelPanel([](PanelInformes& f) { reporteInvLotesVen(f); }));
  registrarReporte("REPORTE-LEGALIZACION",
                   nombreAntesDelPanel([](PanelInformes& f) { reporteLegalizacion(f); }));
  registrarReporte("REPORTE-INV-COMPROBANTES",
                   nombreAntesDelPanel([](PanelInformes& f) { reporteInvComprobantes(f); }));
  registrarReporte("REPORTE-INV-TOTALESCOM",
                   nombreAntesDelPanel([](PanelInformes& f) { reporteInvTotalesCom(f); }));
  registrarReporte("REPORTE-INV-RESPROD",
                   nombreAntesDelPanel([](PanelInformes& f) { reporteInvResProd(f); }));
  registrarReporte("REPORTE-INV-RESCOMP",
                   nombreAntesDelPanel([](PanelInformes& f) { reporteInvResComp(f); }));
  registrarReporte("REPORTE-INV-RESPRODCONSBOD",
                   nombreAntesDelPanel([](PanelInformes& f) { reporteInvResProdConsBod(f); }));
  registrarReporte("REPORTE-INV-JUEGOINV",
                   nombreAntesDelPanel([](PanelInformes& f) { reporteInvJuegoInv(f); }));
  registrarReporte("REPORTE-INV-SERIES-MV",
                   nombreAntesDelPanel([](PanelInformes& f) { reporteInvSeriesMv(f); }));
  registrarReporte("REPORTE-INV-SERIES-SL",
                   nombreAntesDelPanel([](PanelInformes& f) { reporteInvSeriesSl(f); }));
  registrarReporte("REPORTE-UNA-SERIE",
                   nombreAntesDelPanel([](PanelInformes& f) { reporteUnaSerie(f); }));
  registrarReporte("REPORTE-PROD-RESUMEN",
                   nombreAntesDelPanel([](PanelInformes& f) { reporteProdResumen(f); }));
  registrarReporte("REPORTE-PROD-CONSUMOS",
                   nombreAntesDelPanel([](PanelInformes& f) { reporteProdConsumos(f); }));
}

}  // namespace teskal::reporting
