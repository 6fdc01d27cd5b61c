#pragma once
// FrmReportes, "Generación de Informes": the report tree, the parameter
// panel that a title click prepares, and the "Generar Informe" button that
// runs the title's report procedure.
//
// The procedures are split by concern:
//   frmreportes.cpp           controls and event map
//   frmreportes_eventos.cpp   opening, closing, node click, small events, master search
//   catalogo_reportes.cpp     the tree, the title rows and the dispatch rows, as data
//   pasos_panel.cpp           the panel reset and the steps a title row names
//   listas_panel.cpp          the list loaders and the layouts of their entries
//   despacho_reportes.cpp     "Generar Informe": the title's registered procedure
// and, shared with every program, the report core in reporting/.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/forms/form.h"
#include "platform/records/fields.h"
#include "reporting/panel_informes.h"

namespace teskal::erp::reports {

using namespace reporting;

// Node keys of the tree: "F<n>" a family, "F<n>.S<m>" a sub-family,
// "...T<k>" a title under either.
bool esClaveDeTitulo(std::string_view clave);

class FrmReportes : public reporting::PanelInformes {
 public:
  FrmReportes();

  data::Connection& conexion() override { return conexion_; }

  // The state of the shared parts of the panel, for the steps.
  int blanco() const { return shape("ColorWhite").backColor(); }
  int gris() const { return shape("ColorGrey").backColor(); }
  // Today as the panel reads it from TxtHoy.
  forms::Date hoy() const;

  // A failed database step of the form outside the node click: the standard
  // message naming METODO-ERROR.
  void reportarFallo(const data::DbError& e) override;
  bool reconectar() override;
  // A failure the node click passes over, untold: a warning (code 1) and a
  // general failure the server reports, after which the connection is opened
  // again. A failure before the server answered is never passed over.
  bool pasaPorAlto(const data::DbError& e);

  // --- the procedures of the event map (public so tests run them one by one)
  void abrir();
  void cerrar();
  void nodoClick(const std::string& clave);
  void generar();
  void buscarMaestro();
  void noBuscar() { camposInformes().campoBusqueda = "NO"; }
  void ctaFinReturn();
  void anoChange();
  void nivelChange();
  void fechaInicialChange();
  void tipoComSelChange();
  void estadoSelChange();
  void sucursalSelChange();
  void productosChange();
  // MANTENER-CONEXION, run by the KeepAlive timer.
  void mantenerConexion();

  // The form's own methods and events, published beside the standard ones:
  // neither method does anything, and the form raises neither event (a
  // handler added to one is kept and never run).
  void Method1() {}
  void Method2() {}
  std::vector<std::function<void()>> Event1, Event2;

 private:
  void declararControles();
  void cargarArbol();
  bool permitido(const char* opcion1, const char* opcion2) const;
  void leerEmpresa();
  // Runs one step of a title row; false when the click ends there.
  bool correrPaso(const std::string& paso);
  // Opens the form's connection again after it was lost; false (reported)
  // when it will not open.
  static data::ConnectionText conexionInformes();

  data::Connection conexion_;
};

}  // namespace teskal::erp::reports
