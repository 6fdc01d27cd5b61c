// FRMREPORTES: opening and closing, the node click, "Generar Informe" and the
// small procedures of the panel.
#include <cstdint>
#include <string>

#include "common/db_error_message.h"
#include "common/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/tree_view.h"
#include "pos/reportes/catalogo_reportes.h"
#include "pos/reportes/frmreportes.h"
#include "reporting/registro_reportes.h"

using namespace teskal::forms;

namespace teskal::pos::reportes {

void FRMREPORTES::abrir(EventArgs&) {
  TreeView& arbol = tree("TvReportes");
  arbol.clear();
  int g = 0;
  for (const GrupoArbol& grupo : arbolReportes()) {
    const std::string clave = "G" + std::to_string(++g);
    arbol.addNode(clave, grupo.nombre);
    int t = 0;
    for (const char* titulo : grupo.titulos)
      arbol.addNode(clave + ".T" + std::to_string(++t), titulo, clave);
    if (g == 1) arbol.select(clave);
  }
  // The report's dates start as today's, not as a date of no use.
  const Date hoy = Date::today();
  for (const char* p : {"DTPicker1", "DTPicker2"}) datePicker(p).setDate(hoy);
  reporting::camposInformes().metodoError = "ABRIR INFORMES";
  // The sale screen's own database and account.
  conexion_.open(conexionAdo().texto.trimmed());
}

void FRMREPORTES::cerrar(EventArgs&) { conexion_.close(); }

void FRMREPORTES::nodoClick(EventArgs& a) {
  const TreeNode* nodo = tree("TvReportes").node(a.nodeKey);
  if (!nodo) return;
  auto& campos = reporting::camposInformes();
  campos.titulo = nodo->text;  // its first 100 characters
  campos.esTitulo = a.nodeKey.find(".T") != std::string::npos;
  label("LblNomInforme").setCaption(campos.titulo.trimmed());
  reiniciarPanel();
  const reporting::FilaTitulo* fila = reporting::filaDeTitulo(campos.titulo.str());
  if (!fila) return;
  for (const std::string& paso : fila->pasos)
    if (const reporting::PasoPanel* p = reporting::pasoPanel(paso)) (*p)(*this);
}

void FRMREPORTES::generar(EventArgs&) { ejecutarTitulo(false); }
void FRMREPORTES::generarMenu(EventArgs&) { ejecutarTitulo(true); }

void FRMREPORTES::ejecutarTitulo(bool soloMenu) {
  const auto& campos = reporting::camposInformes();
  // A group node, even one named like a title, runs nothing.
  const FilaDespacho* fila = campos.esTitulo ? filaDeDespacho(campos.titulo) : nullptr;
  if (!fila || (soloMenu && !fila->menu)) return;
  const reporting::ProcedimientoReporte* p =
      fila->procedimiento ? reporting::reporteRegistrado(fila->procedimiento) : nullptr;
  if (p)
    (*p)(*this);
  else
    forms::msgBox(kEnConstruccion, kTituloDespacho, forms::mb::kInformation);
}

void FRMREPORTES::noBuscar(EventArgs&) { reporting::camposInformes().campoBusqueda = "NO"; }
void FRMREPORTES::buscarCuentaInicial(EventArgs&) {
  reporting::camposInformes().campoBusqueda = "CT1";
}
void FRMREPORTES::buscarCuentaFinal(EventArgs&) {
  reporting::camposInformes().campoBusqueda = "CT2";
}
void FRMREPORTES::buscarTercero(EventArgs&) { reporting::camposInformes().campoBusqueda = "TER"; }

// The master search form comes with the panel's lists; until then the
// buttons keep their place in the event map and find nothing to fill.
void FRMREPORTES::buscarMaestro(EventArgs&) {}

void FRMREPORTES::ctaFinReturn(EventArgs&) {
  records::Text<20> cuenta(text("TxtCtaFin").text());
  std::string s = cuenta.str();
  for (char& c : s)
    if (c == ' ') c = '9';
  text("TxtCtaFin").setText(s);
}

void FRMREPORTES::anoChange(EventArgs&) {
  text("TxtAno").setText(std::to_string(scrollBar("VsbAno").value()));
}
void FRMREPORTES::nivelChange(EventArgs&) {
  text("TxtNivel").setText(std::to_string(scrollBar("VsbNivel").value()));
}

void FRMREPORTES::sucursalChange(EventArgs&) {
  if (!(reporting::camposInformes().titulo == records::Text<100>("Saldo de Mercancías"))) return;
  std::uint64_t desde = 0;
  for (char d : combo("CboSuc").text()) {
    if (d < '0' || d > '9') break;
    desde = desde * 10 + static_cast<std::uint64_t>(d - '0');
  }
  reporting::camposInformes().metodoError = "COMBO BODEGAS";
  ComboBox& cen = combo("CboCen");
  cen.clear();
  cen.addItem("");
  data::Recordset rs(conexion_,
                     "SELECT cod, nombre FROM mae_bodegas WHERE empresa = ? AND cod >= ? "
                     "ORDER BY cod",
                     {linkageEmpresa().codigo.value(), desde});
  for (; !rs.eof(); rs.moveNext()) cen.addItem(rs["cod"].str() + " " + rs["nombre"].str());
}

}  // namespace teskal::pos::reportes
