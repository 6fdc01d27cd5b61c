// FrmReportes: opening and closing, the node click, the small event
// procedures and the master search.
#include <cstdint>
#include <exception>
#include <stdexcept>

#include "common/forms/db_error_message.h"
#include "common/forms/db_error_record.h"
#include "common/forms/open_form.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "erp/reports/catalogo_reportes.h"
#include "erp/reports/despacho_reportes.h"
#include "erp/reports/frmreportes.h"
#include "erp/reports/listas_panel.h"
#include "erp/reports/pasos_panel.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/tree_view.h"
#include "platform/objects/object.h"

using namespace teskal::forms;

namespace teskal::erp::reports {
namespace {

constexpr int kKeepAliveMs = 8000;

// Failures that mean the server is gone for this connection: it was dropped,
// or the form has none open.
bool conexionPerdida(const data::DbError& e, const data::Connection& c) {
  constexpr unsigned kServidorIdo = 2006, kServidorPerdido = 2013;
  return e.isClientKind() &&
         (e.number() == kServidorIdo || e.number() == kServidorPerdido || !c.isOpen());
}

bool cumple(Condicion condicion) {
  const auto& e = linkageEmpresa();
  switch (condicion) {
    case Condicion::Ninguna:
      return true;
    case Condicion::Niif:
      return e.tipo_ctb == records::Text<5>("NIIF").str();
    case Condicion::Quorvantis:
      return e.tipo.str() == records::Text<20>("Quorvantis").str();
    case Condicion::Zaraveva:
      return e.tipo.str() == records::Text<20>("zaraveva").str();
  }
  return false;
}

// The titles that refill the last-warehouse list from the first warehouse.
bool refrescaBodegaFinal(const records::Text<100>& titulo) {
  for (const char* t : {"Saldo de Mercancías", "Saldo de Mercancías Separa Remisiones",
                        "Resumen Costos por Comprobante", "Resumen Costos por Producto",
                        "Auxiliar - Kárdex", "Totales de Movimiento por Comprobante",
                        "Resumen Inventario de Productos Consolida Bodegas",
                        "Resumen Inventario de Productos Discrimina Bodegas"})
    if (titulo == t) return true;
  return false;
}

void aplicar(FrmReportes& f, const std::vector<Ajuste>& ajustes) {
  auto& campos = camposInformes();
  for (const Ajuste& a : ajustes) {
    if (a.destino == "FAMILIA-COMPROBANTE")
      campos.familiaComprobante = a.valor;
    else if (a.destino == "MARCA-LISTA-PRECIOS")
      campos.marcaListaPrecios = a.valor;
    else if (a.destino == "TIPO-CARTERA")
      campos.tipoCartera = a.valor;
    else if (a.destino == "FilFormato.Pattern")
      f.fileList("FilFormato").setPattern(a.valor);
    else if (a.destino.ends_with(".Caption"))
      f.control(a.destino.substr(0, a.destino.size() - 8)).setCaption(a.valor);
    else if (a.destino.ends_with(".Value")) {
      const std::string nombre = a.destino.substr(0, a.destino.size() - 6);
      if (f.control(nombre).kind() == forms::Kind::ScrollBar)
        f.scrollBar(nombre).setValue(std::stoi(a.valor));
      else
        f.check(nombre).setValue(std::stoi(a.valor));
    } else if (a.destino.ends_with(".Text"))
      f.text(a.destino.substr(0, a.destino.size() - 5)).setText(a.valor);
    else if (a.destino.ends_with(".Enabled"))
      f.control(a.destino.substr(0, a.destino.size() - 8)).setEnabled(a.valor == "True");
    else
      throw std::logic_error("FrmReportes: ajuste desconocido " + a.destino);
  }
}

// "F2", "F2.S1", "F2.S1.T3": a node's place in the tree.
std::string claveHija(const std::string& padre, char tipo, int n) {
  std::string k = padre;
  if (!k.empty()) k += '.';
  k += tipo;
  k += std::to_string(n);
  return k;
}

// A list's event names its own loader's failure, then gives the method back:
// the node click's steps that select an entry run it, and their later
// failures still name the click.
class MetodoDelEvento {
 public:
  explicit MetodoDelEvento(const char* metodo) : antes_(camposInformes().metodoError) {
    camposInformes().metodoError = metodo;
  }
  ~MetodoDelEvento() { camposInformes().metodoError = antes_; }
  MetodoDelEvento(const MetodoDelEvento&) = delete;
  MetodoDelEvento& operator=(const MetodoDelEvento&) = delete;

 private:
  decltype(camposInformes().metodoError) antes_;
};

}  // namespace

bool esClaveDeTitulo(std::string_view clave) { return clave.find('T') != std::string_view::npos; }

Date FrmReportes::hoy() const { return Date::parse(text("TxtHoy").text()); }

// The failure is told as it came, and the run ends: a connection the server
// dropped stays so (the keep-alive tells it and closes the form).
void FrmReportes::reportarFallo(const data::DbError& e) {
  common::reportDbErrorWithRecord({}, camposInformes().metodoError.trimmed(), e);
}

bool FrmReportes::reconectar() {
  conexion_.close();
  try {
    conexion_.open(conexionInformes());
    return true;
  } catch (const data::DbError&) {
    return false;  // the failure that asked for it is told instead
  }
}

// Reports go to the node REPORT_SERVER names, when the settings name one, so
// heavy ones keep off the nodes the registers write to.
data::ConnectionText FrmReportes::conexionInformes() {
  return data::parseConnectionText(conexionAdo().texto.trimmed()).forReports();
}

void FrmReportes::abrir() {
  const auto& e = linkageEmpresa();
  setCaption("Generación de Informes - " + e.nombre.str() + e.texto.str());
  cargarArbol();
  camposInformes().metodoError = "ABRIR INFORMES";
  try {
    conexion_.open(conexionInformes());
    leerEmpresa();
  } catch (const data::DbError& err) {
    common::reportDbErrorWithRecord({}, camposInformes().metodoError.trimmed(), err);
  }
  timer("KeepAlive").setInterval(kKeepAliveMs);
  timer("KeepAlive").setEnabled(true);
}

void FrmReportes::cerrar() {
  timer("KeepAlive").setEnabled(false);
  conexion_.close();
}

// The keep-alive never opens the connection again: one the server dropped
// is told as the call's own failure ("-  Error Id.") and ends the form.
void FrmReportes::mantenerConexion() {
  // Another procedure of the form may be halfway through its work on the
  // connection and METODO-ERROR: the next tick asks instead.
  if (runningProcedures() > 1) return;
  auto& campos = camposInformes();
  campos.metodoError = "KeepAlive";
  try {
    try {
      conexion_.execute("CALL sp_keepalive();");
    } catch (const data::DbError& e) {
      if (!conexionPerdida(e, conexion_)) throw;
      throw data::DbError("HY", e.number(), e.sqlState(), e.status(), e.description());
    }
  } catch (const data::DbError& e) {
    // Before the server answered: told, and the next tick tries again.
    if (e.isClientKind()) {
      common::reportDbErrorWithRecord({}, campos.metodoError.trimmed(), e);
      return;
    }
    // The status is held in nine digits: every code that reads as a missing
    // table's there passes alike.
    constexpr std::int32_t kNueveDigitos = 1'000'000'000;
    if (e.code() == 1 || e.status() % kNueveDigitos == data::kStatusTableMissing % kNueveDigitos)
      return;
    common::reportDbErrorWithRecord({}, campos.metodoError.trimmed(), e);
    close();
  }
}

bool FrmReportes::permitido(const char* opcion1, const char* opcion2) const {
  if (!opcion1 || linkageUsuario().tipo != "U") return true;
  records::Text<3> tipo("op");
  records::Text<2> primera(opcion1);
  records::Text<1> segunda(opcion2);
  auto permiso = objects::create("GRANTKIT.CLSPERMISO");
  if (!permiso) return false;
  try {
    return permiso->invoke("SIPERMISO", {conexionAdo().texto, linkageEmpresa().codigo,
                                         linkageUsuario().usuario, tipo, primera, segunda}) == 1;
  } catch (const std::exception&) {
    return false;  // a check that fails refuses
  }
}

void FrmReportes::cargarArbol() {
  TreeView& arbol = tree("TvReportes");
  arbol.clear();
  bool anteriorMostrada = false;
  int nf = 0;
  for (const FamiliaArbol& fam : arbolReportes()) {
    const std::string clave = claveHija("", 'F', ++nf);
    const bool mostrar = (!fam.trasLaAnterior || anteriorMostrada) && cumple(fam.condicion) &&
                         permitido(fam.opcion, " ");
    anteriorMostrada = mostrar;
    if (!mostrar) continue;
    arbol.addNode(clave, fam.texto, {}, 1, 2, 4);
    if (nf == 1) arbol.select(clave);
    const bool titulos = !fam.opcionTitulos || permitido(fam.opcion, fam.opcionTitulos);
    int nt = 0;
    for (const TituloArbol& t : fam.titulos) {
      ++nt;
      if (!titulos || !cumple(t.condicion)) continue;
      if (fam.titulosComoFamilia)
        arbol.addNode(claveHija(clave, 'T', nt), t.texto, clave, 1, 2, 4);
      else
        arbol.addNode(claveHija(clave, 'T', nt), t.texto, clave, 3, 3, 3);
    }
    int ns = 0;
    for (const SubfamiliaArbol& s : fam.subfamilias) {
      const std::string sub = claveHija(clave, 'S', ++ns);
      if (!permitido(fam.opcion, s.opcion) || !cumple(s.condicion)) continue;
      arbol.addNode(sub, s.texto, clave, 1, 2, 4);
      int k = 0;
      for (const TituloArbol& t : s.titulos)
        arbol.addNode(claveHija(sub, 'T', ++k), t.texto, sub, 3, 3, 3);
    }
  }
}

void FrmReportes::leerEmpresa() {
  data::Recordset rs(conexion_, "select * from vempresas where cod = ?",
                     {linkageEmpresa().codigo.value()});
  if (rs.eof()) return;
  BusyPointer reloj;
  auto& d = datosEmpresaInforme();
  const auto& e = linkageEmpresa();
  d.nombre = e.nombre.str() + e.texto.str();
  d.nit = static_cast<std::uint64_t>(rs["nit"].int64());
  d.nitEditado = editarNit(d.nit);
  d.dv = static_cast<std::uint64_t>(rs["dv"].int64());
  d.direccion = rs["direccion"].str();
  d.telefono = rs["telefono"].str();
  d.fax = rs["fax"].str();
  d.municipio = rs["mun_nombre"].str();
  d.logotipo = rs["logotipo"].str();
  d.pcga = static_cast<std::uint64_t>(rs["emp_pcga"].int64());
  // The session's tax id, as every later reader in the session prints it.
  linkageOtrosEmpresa().nit = d.nitEditado.str();
  linkageOtrosEmpresa().dv = d.dv.value();
}

void FrmReportes::nodoClick(const std::string& clave) {
  auto& campos = camposInformes();
  campos.marcaListaPrecios = "N";
  limpiarParametros(*this);
  const TreeNode* nodo = tree("TvReportes").node(clave);
  campos.titulo = nodo ? nodo->text : std::string();
  campos.esTitulo = nodo && esClaveDeTitulo(clave);
  label("LBLTITREP").setCaption(campos.titulo.trimmed());
  check("ChkDetallado").setCaption("Reporte Detallado");
  control("GrpExtension").setEnabled(true);
  control("ChkLogo").setEnabled(true);
  campos.metodoError = "CLICK NODO";
  // By the node's text alone: a family named like a title takes its panel.
  const FilaTitulo* fila = filaDeTitulo(campos.titulo.str());
  if (!fila) return;
  aplicar(*this, fila->antes);
  for (const std::string& paso : fila->pasos)
    if (!correrPaso(paso)) return;
  aplicar(*this, fila->despues);
}

bool FrmReportes::correrPaso(const std::string& nombre) {
  const PasoPanel* paso = pasoPanel(nombre);
  if (!paso) throw std::logic_error("FrmReportes: no hay paso " + nombre);
  try {
    (*paso)(*this);
    return true;
  } catch (const data::DbError& e) {
    if (pasaPorAlto(e)) return true;
    common::reportDbErrorWithRecord({}, camposInformes().metodoError.trimmed(), e);
    return false;
  }
}

bool FrmReportes::pasaPorAlto(const data::DbError& e) {
  if (e.isClientKind()) return false;
  if (e.code() == 1) return true;
  // A general failure (status 80004005, read in nine digits).
  constexpr std::int32_t kNueveDigitos = 1'000'000'000;
  if (e.status() % kNueveDigitos != data::kStatusFailed % kNueveDigitos) return false;
  reconectar();
  return true;
}

void FrmReportes::generar() { generarInforme(*this); }

void FrmReportes::ctaFinReturn() {
  records::Text<20> cuenta(text("TxtCtaFin").text());
  for (std::size_t i = 0; i < 20; ++i)
    if (cuenta[i] == U' ') cuenta[i] = U'9';
  text("TxtCtaFin").setText(cuenta.str());
}

void FrmReportes::anoChange() {
  text("TxtAno").setText(std::to_string(scrollBar("VsbAno").value()));
  if (!(camposInformes().titulo == "Formularios/Formatos Tributarios")) return;
  const MetodoDelEvento metodo("COMBO FORMATOS");
  try {
    cargarFormatosTributarios(*this);
  } catch (const data::DbError& e) {
    reportarFallo(e);
  }
}

void FrmReportes::nivelChange() {
  text("TxtNivel").setText(std::to_string(scrollBar("VsbNivel").value()));
}

void FrmReportes::fechaInicialChange() {
  auto& campos = camposInformes();
  const DatePicker& p = datePicker("DTPicker1");
  campos.ano = p.year();
  auto dos = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  campos.fechaInicial.setSub(1, 4, campos.ano.str());
  campos.fechaInicial.setSub(6, 2, dos(p.month()));
  campos.fechaInicial.setSub(9, 2, dos(p.day()));
}

void FrmReportes::tipoComSelChange() { combo("CboTipoCom").setToolTip(combo("CboTipoCom").text()); }

void FrmReportes::estadoSelChange() { camposInformes().estadoPedido = combo("CboEstado").text(); }

void FrmReportes::sucursalSelChange() {
  if (!refrescaBodegaFinal(camposInformes().titulo)) return;
  const MetodoDelEvento metodo("COMBO BODEGAS");
  try {
    cargarBodegasFinales(*this);
  } catch (const data::DbError& e) {
    reportarFallo(e);
  }
}

void FrmReportes::productosChange() {
  const MetodoDelEvento metodo("COMBO PRODUCTOS");
  try {
    cargarProductos(*this);
  } catch (const data::DbError& e) {
    reportarFallo(e);
  }
}

void FrmReportes::buscarMaestro() {
  auto& campos = camposInformes();
  const std::string campo = campos.campoBusqueda.trimmed();
  if (campo != "CT1" && campo != "CT2" && campo != "TER") return;
  seekformEntrada().tipo = campo == "TER" ? "TER" : "CTA";
  seekformEntrada().ano = campos.ano;
  // Cleared first, so a search closed without a pick writes nothing back.
  seekformSalida().clear();
  if (!common::callForm(*this, "SEEKFORM", "SEEKFORM.dll")) return;
  if (campo != "TER") {
    if (seekformSalida().codigo.isBlank()) return;
    text(campo == "CT1" ? "TxtCtaIni" : "TxtCtaFin").setText(seekformSalida().codigo.trimmed());
    return;
  }
  campos.textoTerceros = text("TxtTer").text();
  campos.codigoBuscado = seekformSalida().nit.str();
  QUITACEROS(campos.codigoBuscado);
  if (campos.codigoBuscado.isBlank()) return;
  // Each piece up to its first blank: "45, 67" and 123 give "45,,123", the
  // rest of a list typed with blanks is dropped; cut at the box's 200
  // characters.
  auto hastaElBlanco = [](const std::string& s) { return s.substr(0, s.find(' ')); };
  if (campos.textoTerceros.isBlank())
    campos.textoTercerosNuevo = campos.codigoBuscado;
  else
    campos.textoTercerosNuevo =
        hastaElBlanco(campos.textoTerceros.str()) + "," + hastaElBlanco(campos.codigoBuscado.str());
  text("TxtTer").setText(campos.textoTercerosNuevo.trimmed());
}

}  // namespace teskal::erp::reports
