/*
 * Supplies the common frame of the master listings: it binds a statement's marks to values, runs
 * it into a data file row by row, reads columns and cuts chart codes into levels. A statement from
 * ligarSentencia goes to correrListado, whose row callback can read through textoListado and
 * numeroListado. Those two leave the column's name in the shared camposInformes().metodoError
 * before each read, so a failure can be traced to its column.
 */
#include "reporting/listados/listados.h"

#include "common/session/session_records.h"
#include "common/text/pucmsk.h"
#include "common/text/text_routines.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/balance_niveles.h"
#include "reporting/formato_informe.h"
#include "reporting/registro_reportes.h"

namespace teskal::reporting {

// Each mark found becomes "?" and its value is appended, so a mark that occurs twice is bound
// twice: "a = XANO or b = XANO" gives "a = ? or b = ?" and two values. Marks must not be empty,
// since the scan advances by the length of the one matched.
SentenciaListado ligarSentencia(std::string_view texto,
                                const std::vector<std::pair<std::string, data::Value>>& marcas,
                                bool minusculas) {
  SentenciaListado s;
  std::size_t i = 0;
  while (i < texto.size()) {
    const std::pair<std::string, data::Value>* hallada = nullptr;
    // The search does not stop at the first match: if two marks fit at the same position, the
    // later one in marcas wins.
    for (const auto& m : marcas)
      if (texto.compare(i, m.first.size(), m.first) == 0) hallada = &m;
    if (hallada) {
      s.texto += '?';
      s.valores.push_back(hallada->second);
      i += hallada->first.size();
    } else {
      s.texto += texto[i++];
    }
  }
  // Lower-casing waits until the marks are replaced, because they are matched by exact case. Bound
  // values are not touched.
  if (minusculas) s.texto = common::enMinusculas(s.texto);
  return s;
}

bool correrListado(PanelInformes& f, const Informe& informe, const SentenciaListado& s,
                   const std::vector<RegistroInforme>& cabeza, const FilaListado& fila) {
  return ejecutarInforme(f, informe, [&](ArchivoInforme& a) {
    data::Recordset rs;
    rs.openForwardOnly(f.conexion(), s.texto, s.valores);
    std::size_t n = 0;
    for (; !rs.eof(); common::filaSiguiente(rs), ++n) {
      // The header records wait for the first row, so an empty result writes nothing and returns
      // 0.
      if (n == 0)
        for (const RegistroInforme& r : cabeza) a.escribir(r);
      fila(a, rs);
    }
    return n;
  });
}

Informe informeListado(const char* plantilla) { return informeListado(plantilla, {}); }

Informe informeListado(const char* plantilla, const FormaListado& forma) {
  Informe informe = informeTesoreria(forma.metodo, plantilla);
  informe.programaSinRegistros = forma.programaSinRegistros;
  return informe;
}

namespace {

// A failure the frame passes over (code 1) leaves the value as it was.
template <typename T, typename Leer>
T leerColumna(const data::Recordset& rs, const char* nombre, Leer leer) {
  camposInformes().metodoError = nombre;
  try {
    return leer(rs[nombre]);
  } catch (const data::DbError& e) {
    // Only code 1 becomes an empty text or a zero; other database errors go on up and end the run.
    if (e.number() != 1) throw;
    return T{};
  }
}

}  // namespace

std::string textoListado(const data::Recordset& rs, const char* nombre, std::size_t ancho) {
  std::string s =
      leerColumna<std::string>(rs, nombre, [ancho](const data::Field& c) { return c.str(ancho); });
  // An empty text is widened to ancho blanks, so the field keeps its place in the record.
  return s.empty() ? std::string(ancho, ' ') : s;
}

Decimal numeroListado(const data::Recordset& rs, const char* nombre) {
  return leerColumna<Decimal>(rs, nombre, [](const data::Field& c) { return c.decimal(); });
}

RegistroInforme registroEmpresaListado(bool conAno) {
  RegistroInforme r;
  r.agregar("|EMPRESA|").agregar(nombreEmpresaInforme()).agregar("|");
  if (conAno) r.agregar(camposInformes().ano.str()).agregar("|");
  return r;
}

EleccionLista eleccionLista(PanelInformes& f, const char* lista) {
  EleccionLista e;
  // Widened first, so the 20-character cut below is in range even for a short or empty entry.
  e.texto = enAncho(f.combo(lista).text(), 125);
  e.codigo = e.texto.substr(0, 20);
  e.vacio = enBlanco(e.texto);
  return e;
}

EleccionesClasificacion eleccionesClasificacion(PanelInformes& f) {
  return {eleccionLista(f, "CboFam"), eleccionLista(f, "CboGru"), eleccionLista(f, "CboSub")};
}

void filtroClasificacion(std::string& sql, std::vector<data::Value>& valores,
                         const EleccionesClasificacion& e, const std::string& tabla,
                         bool minusculas) {
  // Text and values grow together, so earlier placeholders must already have their values in
  // valores. With only family and subgroup chosen, two conditions and two values are added, family
  // first.
  for (const auto& [eleccion, columna] :
       {std::pair{&e.fam, "art_fam"}, {&e.gru, "art_gru"}, {&e.sub, "art_sub"}}) {
    if (eleccion->vacio) continue;
    sql += " and " + tabla + columna + " = ?";
    valores.emplace_back(minusculas ? common::enMinusculas(eleccion->codigo) : eleccion->codigo);
  }
}

// largosDeNivel gives the position where each level ends, not its width. With ends 1, 2 and 4,
// code 110505 becomes "1 1 05" padded to 20, at level 3; characters past the last end are dropped.
CodigoPorNiveles codigoPorNiveles(std::string_view cod, std::string_view desc) {
  CodigoPorNiveles c;
  const std::string codigo = enAncho(cod, 20);
  std::size_t desde = 0;
  for (const std::size_t hasta : largosDeNivel(std::string(desc))) {
    // Levels past the code's 20 characters add nothing but their count.
    ++c.nivel;
    if (desde < codigo.size())
      c.codigo += codigo.substr(desde, std::min(hasta, codigo.size()) - desde);
    c.codigo += ' ';
    desde = hasta;
  }
  c.codigo = enAncho(c.codigo, 20);
  return c;
}

CodigoPorNiveles codigoPorMascara(std::string_view cod, std::string_view desc) {
  records::Text<20> cuenta{std::string(cod)}, descriptor{std::string(desc)}, mostrada;
  records::Digits<3> largo;
  PUCMSK(cuenta, descriptor, mostrada, largo);
  std::vector<std::size_t> grupos;
  std::size_t suma = 0;
  // Here each digit is a group's width, and the first character outside 1 to 9 ends the list:
  // "1122" gives four groups adding to 6.
  for (char c : descriptor.str()) {
    if (c < '1' || c > '9') break;
    grupos.push_back(static_cast<std::size_t>(c - '0'));
    suma += grupos.back();
  }
  CodigoPorNiveles r;
  r.nivel = static_cast<int>(grupos.size());
  // No group (level 0) lays out nothing: the code stays blank.
  if (grupos.empty()) {
    r.codigo = std::string(20, ' ');
    return r;
  }
  // Groups past the code's 20 characters cannot be laid out: the code shows
  // as stored, but the level is still the number of groups.
  if (suma > 20) {
    r.codigo = cuenta.str();
    return r;
  }
  const std::string visibles = mostrada.str();
  std::size_t desde = 0;
  for (std::size_t g : grupos) {
    r.codigo += visibles.substr(desde, g) + ' ';
    desde += g;
  }
  // The added blanks can pass the width even when the groups fit: nine groups of 2 take 27
  // characters and are cut to 20.
  r.codigo = enAncho(r.codigo, 20);
  return r;
}

void registrarListados() {
  const std::pair<const char*, MaestroCodigo> codigos[] = {
      {"REPORTE-MAE-PROYECTOS", MaestroCodigo::Proyectos},
      {"REPORTE-MAE-CENTROS", MaestroCodigo::Centros},
      {"REPORTE-MAE-SUCURSALES", MaestroCodigo::Sucursales},
  };
  // m is captured by value because the registered procedure outlives this local table.
  for (const auto& [nombre, m] : codigos)
    registrarReporte(nombre, [m](PanelInformes& f) { reporteMaeCodigos(f, m); });
  registrarReporte("REPORTE-MAE-COMPROBANTES", [](PanelInformes& f) { reporteMaeComprobantes(f); });
  registrarReporte("REPORTE-MAE-CUENTAS", [](PanelInformes& f) { reporteMaeCuentas(f); });
  registrarReporte("REPORTE-MAE-TERCEROS", [](PanelInformes& f) { reporteMaeTerceros(f); });
  registrarReporte("REPORTE-MAE-PRECIOS", [](PanelInformes& f) { reporteMaePrecios(f); });
  registrarReporte("REPORTE-MAE-PRODUCTOS", [](PanelInformes& f) { reporteMaeProductos(f); });
  registrarReporte("REPORTE-MAE-PRODUCTOS-FAB",
                   [](PanelInformes& f) { reporteMaeProductosFab(f); });
  registrarReporte("REPORTE-MAE-PRODPUC", [](PanelInformes& f) { reporteMaeProdPuc(f); });
  registrarReporte("REPORTE-MAE-RANGOPRECIOS", [](PanelInformes& f) { reporteMaeRangoPrecios(f); });
  registrarReporte("REPORTE-BARRAS", [](PanelInformes& f) { reporteBarras(f); });
}

bool porCodigoListado(PanelInformes& f) { return f.option("OptCodigo").value(); }

data::Value empresaListado() { return data::Value(linkageEmpresa().codigo.value()); }

}  // namespace teskal::reporting
