#pragma once
// The report core's view of a reports panel: a form with its connection and
// its way of telling a failed database step, the panel's working fields and
// the company's header data for reports. TeskalERP's FrmReportes is one; a
// report procedure reads the panel's controls through the form model.
#include <cstddef>
#include <functional>
#include <string>

#include "common/report/informe_comun.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/forms/form.h"
#include "platform/records/fields.h"

namespace teskal::reporting {

class PanelInformes : public forms::Form {
 public:
  using forms::Form::Form;
  virtual data::Connection& conexion() = 0;
  // A failed database step: the standard message naming METODO-ERROR.
  virtual void reportarFallo(const data::DbError& e) = 0;
  // The connection closed and opened again with its own text, untold; false
  // when it did not open.
  virtual bool reconectar() { return false; }
};

// The working fields of the reports panel. They live for the whole run of
// the program: a closed and reopened panel finds them as it left them.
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

// Runs one report from the panel through the core (common/report/informe_comun.h):
// METODO-ERROR is the report's method while it runs when the report names one
// (a report that names none leaves the label the last step set), and a failed
// database step is told by the panel.
bool ejecutarInforme(PanelInformes& f, const common::Informe& informe,
                     const std::function<std::size_t(common::ArchivoInforme&)>& escribir);

// A report procedure that takes its data file's name (TRAETEMP, of the kind
// given: "R" a ".KWD" name, "D" a ".KWE" one) once at every run, before it
// reads the panel; the run writes under that name, a run that ends before it
// writes leaves the name unused, and a blank name (the counter could not give
// one) ends the run with its message, no second name asked.
std::function<void(PanelInformes&)> nombreAntesDelPanel(std::function<void(PanelInformes&)> correr,
                                                        char tipo = 'R');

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

}  // namespace teskal::reporting
