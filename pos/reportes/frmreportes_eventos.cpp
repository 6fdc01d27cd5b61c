// FRMREPORTES: opening and closing, the node click, "Generar Informe" and the
// small procedures of the panel.
#include <cstdint>
#include <string>

#include "common/forms/db_error_message.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "lookups/contract/seekform_llamada.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/tree_view.h"
#include "pos/reportes/catalogo_reportes.h"
#include "pos/reportes/frmreportes.h"
#include "pos/reportes/listas_reportes.h"
#include "reporting/registro_reportes.h"

using namespace teskal::forms;

namespace teskal::pos::reportes {

void FRMREPORTES::abrir(EventArgs&) {
  TreeView& arbol = tree("TvReportes");
  arbol.clear();
  int g = 0;
  for (const GrupoArbol& grupo : arbolReportes()) {
    const std::string clave = "G" + std::to_string(++g);
    // A family node (root or sub-family) shows pictures 1, 2 and 4, a report 3.
    arbol.addNode(clave, grupo.nombre, {}, 1, 2, 4);
    if (g == 1) arbol.select(clave);  // the first root, as soon as it is added
    int s = 0;
    for (const GrupoArbol& sub : grupo.subfamilias) {
      const std::string claveSub = clave + ".S" + std::to_string(++s);
      arbol.addNode(claveSub, sub.nombre, clave, 1, 2, 4);
      int t = 0;
      for (const char* titulo : sub.titulos)
        arbol.addNode(claveSub + ".T" + std::to_string(++t), titulo, claveSub, 3, 3, 3);
    }
    int t = 0;
    for (const char* titulo : grupo.titulos)
      arbol.addNode(clave + ".T" + std::to_string(++t), titulo, clave, 3, 3, 3);
  }
  // The report's dates start as today's, not as a date of no use.
  // The panel's day of today is the machine's, as its date pickers'.
  const Date hoy = Date::today();
  for (const char* p : {"DTPicker1", "DTPicker2"}) datePicker(p).setDate(hoy);
  text("TxtHoy").setText(hoy.text());
  reporting::camposInformes().metodoError = "ABRIR INFORMES";
  // The sale screen's own database and account. A connection that cannot be
  // opened leaves nothing to report on: told, and the form closes.
  try {
    conexion_.open(conexionAdo().texto.trimmed());
  } catch (const data::DbError& e) {
    reportarFallo(e);
    close();
  }
}

void FRMREPORTES::cerrar(EventArgs&) { conexion_.close(); }

void FRMREPORTES::nodoClick(EventArgs& a) {
  const TreeNode* nodo = tree("TvReportes").node(a.nodeKey);
  if (!nodo) return;
  elegirTitulo(nodo->text, a.nodeKey.find(".T") != std::string::npos);
}

void FRMREPORTES::elegirTitulo(const std::string& texto, bool esTitulo) {
  auto& campos = reporting::camposInformes();
  campos.titulo = texto;  // its first 100 characters
  campos.esTitulo = esTitulo;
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
  if (p) {
    procedimiento_ = fila->procedimiento;  // cleared by the event's frame
    (*p)(*this);
  } else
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

// The master search for the box the user was last in: an account code
// replaces the box's text, a third party's id is added after a comma. The
// answer is cleared first, so a search closed without a choice gives a
// blank account (never a code an earlier search left) and a zero id, which
// leaves the third parties as they were.
void FRMREPORTES::buscarMaestro(EventArgs&) {
  auto& campos = reporting::camposInformes();
  const std::string campo = campos.campoBusqueda.trimmed();
  if (campo != "CT1" && campo != "CT2" && campo != "TER") return;
  // The box's own kind goes to the search form ("CT1", "CT2", "TER").
  seekformEntrada().tipo = campo;
  seekformEntrada().ano = campos.ano;
  seekformSalida().clear();
  lookups::buscarEnMaestro(*this);
  if (campo != "TER") {
    text(campo == "CT1" ? "TxtCtaIni" : "TxtCtaFin").setText(seekformSalida().codigo.trimmed());
    return;
  }
  campos.codigoBuscado = seekformSalida().nit.str();
  QUITACEROS(campos.codigoBuscado);
  if (campos.codigoBuscado.isBlank()) return;
  // The list typed so far up to its first blank (a blank after a comma
  // loses the rest), a comma and the pick, cut at the box's 200 characters:
  // "901, 802" and 123 give "901,,123".
  const records::Text<200> actual(text("TxtTer").text());
  const std::string id = campos.codigoBuscado.trimmed();
  const std::string lista = actual.str();
  const records::Text<200> nuevo(actual.isBlank() ? id
                                                  : lista.substr(0, lista.find(' ')) + "," + id);
  text("TxtTer").setText(nuevo.trimmed());
}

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

void FRMREPORTES::sucursalChange(EventArgs&) { cargarBodegasFinales(*this); }

}  // namespace teskal::pos::reportes
