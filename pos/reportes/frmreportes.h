#pragma once
// FRMREPORTES, "Generación de Informes" of TeskalPOS: the report tree, the
// parameter panel a title click prepares, and "Generar Informe" running the
// title's report procedure. A panel of the report core (reporting/), opened
// from the sale screen's "Reportes de Ventas y Efectivos".
//
//   frmreportes.cpp           controls, the event map as data and its frame
//   frmreportes_eventos.cpp   opening, closing, node click, generating
//   catalogo_reportes.cpp     the tree, the title rows and the dispatch rows
// A report family lives in a folder of its own below (ventas/), registered
// in the core by familias_reportes.cpp.
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/forms/form.h"
#include "reporting/panel_informes.h"

namespace teskal::pos::reportes {

class FRMREPORTES;

// One row of the event map: the pair the toolkit raises and the procedure
// that answers it. A pair not in the map is answered without a call.
struct FilaEvento {
  const char* control;  // empty: the form itself
  forms::Event evento;
  void (FRMREPORTES::*procedimiento)(forms::EventArgs&);
};

class FRMREPORTES : public reporting::PanelInformes {
 public:
  FRMREPORTES();

  data::Connection& conexion() override { return conexion_; }
  // A failed database step: the standard message naming METODO-ERROR; a
  // missing table ends the fiscal, treasury, stock balance and stock card
  // reports without a word (a year without movement tables).
  void reportarFallo(const data::DbError& e) override;

  static const std::vector<FilaEvento>& mapaEventos();
  // True while one of the map's procedures runs: an event that arrives then
  // (a click while a report waits on its message box) is refused.
  bool ocupado() const { return ocupado_; }
  // What a node click does with the node's text: the chosen title (a title
  // node's or a group's), its caption, the panel reset and the title's row.
  // The titles the families add without a node of the tree are chosen by
  // this alone.
  void elegirTitulo(const std::string& texto, bool esTitulo);

  // --- the procedures of the event map
  void abrir(forms::EventArgs&);
  void cerrar(forms::EventArgs&);
  void nodoClick(forms::EventArgs& a);
  void generar(forms::EventArgs&);
  void generarMenu(forms::EventArgs&);
  void nada(forms::EventArgs&) {}
  void noBuscar(forms::EventArgs&);
  void buscarCuentaInicial(forms::EventArgs&);
  void buscarCuentaFinal(forms::EventArgs&);
  void buscarTercero(forms::EventArgs&);
  void buscarMaestro(forms::EventArgs&);
  void ctaFinReturn(forms::EventArgs&);
  void anoChange(forms::EventArgs&);
  void nivelChange(forms::EventArgs&);
  void sucursalChange(forms::EventArgs&);

 private:
  void declararControles();
  // The frame around every procedure of the map: the busy guard, and a
  // failure told in the standard words with the event finished normally.
  void despachar(void (FRMREPORTES::*procedimiento)(forms::EventArgs&), forms::EventArgs& a);
  // Disables the parameter groups and their controls.
  void reiniciarPanel();
  void ejecutarTitulo(bool soloMenu);

  data::Connection conexion_;
  bool ocupado_ = false;
  // The report procedure running, empty between reports.
  std::string procedimiento_;
};

}  // namespace teskal::pos::reportes
