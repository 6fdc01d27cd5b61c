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
//   informe_comun.cpp         what every report procedure does around its own work
//   despacho_reportes.cpp     report procedures registered by name; "Generar Informe"
#include <string>
#include <string_view>

#include "common/keep_alive.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/forms/form.h"
#include "platform/records/fields.h"

namespace teskal::erp::reports {

// The working fields of the form. They live for the whole run of the program:
// a closed and reopened form finds them as it left them.
struct CamposInformes {
  records::Text<100> titulo;  // TITULO-INFORME
  bool esTitulo = false;      // the node clicked last was a report title
  records::Digits<4> ano;     // ANO-INFORME
  records::Text<10> fechaInicial{"    /  /  "};
  records::Text<10> fechaFinal{"    /  /  "};
  records::Text<5> campoBusqueda;  // "CT1", "CT2", "TER", "NO"
  records::Text<200> textoTerceros;
  records::Text<20> codigoBuscado;
  records::Text<200> textoTercerosNuevo;
  records::Text<30> estadoPedido;
  records::Text<5> familiaComprobante;
  records::Text<1> marcaListaPrecios{"N"};
  records::Text<3> tipoCartera;
  records::Text<20> metodoError;
};
CamposInformes& camposInformes();

// The company's row for report headers (DATOS-EMPRESA-INFORME), read at
// every opening; a missing row leaves what the last opening read.
struct DatosEmpresaInforme {
  records::Text<150> nombre;
  records::Digits<18> nit;
  records::Text<20> nitEditado;  // groups 4,3,3,3,3 with commas, right-aligned
  records::Digits<1> dv;
  records::Text<50> direccion;
  records::Text<30> telefono;
  records::Text<30> fax;
  records::Text<30> municipio;
  records::Text<512> logotipo;
  records::Digits<9> pcga;
};
DatosEmpresaInforme& datosEmpresaInforme();

// The tax number as report headers print it: its last 16 digits in groups of
// 4,3,3,3,3 joined by commas, leading zeros and their commas blank.
std::string editarNit(const records::Digits<18>& nit);

// Node keys of the tree: "F<n>" a family, "F<n>.S<m>" a sub-family,
// "...T<k>" a title under either.
bool esClaveDeTitulo(std::string_view clave);

class FrmReportes : public forms::Form {
 public:
  FrmReportes();

  data::Connection& conexion() { return conexion_; }
  common::KeepAlive& keepAlive() { return keepAlive_; }

  // The state of the shared parts of the panel, for the steps.
  int blanco() const { return shape("ColorWhite").backColor(); }
  int gris() const { return shape("ColorGrey").backColor(); }
  // Today as the panel reads it from TxtHoy.
  forms::Date hoy() const;

  // A failed database step of the form outside the node click: the standard
  // message naming METODO-ERROR; a lost connection is opened again first.
  void reportarFallo(const data::DbError& e);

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

 private:
  void declararControles();
  void cargarArbol();
  bool permitido(const char* opcion1, const char* opcion2) const;
  void leerEmpresa();
  // Runs one step of a title row; false when the click ends there.
  bool correrPaso(const std::string& paso);
  // Opens the form's connection again after it was lost; false (reported)
  // when it will not open.
  bool reabrir();

  data::Connection conexion_;
  common::KeepAlive keepAlive_{*this, "KeepAlive", conexion_};
};

}  // namespace teskal::erp::reports
