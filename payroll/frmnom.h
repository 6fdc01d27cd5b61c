#pragma once
// FRMNOM, "Nómina": the payroll module's entry form. One list at a time in
// TABMOV, chosen with the side buttons (official data, cost-centre accounts,
// concepts, employees, novelty batches, settlements, provisions and
// contributions, electronic payroll); the employees of a settlement in
// TABMOV1; a menu bar and five pop-up menus with the tasks of each list.
// The form's procedures share its one connection; an event that arrives
// while another procedure of the form runs (waiting for a form it called)
// does nothing.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/fe/programas.h"
#include "payroll/contabilizar_nomina.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/form.h"

namespace teskal::payroll {

class FRMNOM : public forms::Form {
 public:
  FRMNOM();

  // The report stored procedures' call, head and record column: one member
  // of the report family (frmnom_reportes.cpp).
  struct Informe;

 private:
  // Binds an event to a procedure of the form, through the guard that keeps
  // one procedure from running inside another.
  void bindEvent(const char* control, forms::Event e, std::function<void()> fn);
  void bindEvent(const char* control, forms::Event e, void (FRMNOM::*fn)());
  void bindEvent(const char* control, forms::Event e, void (FRMNOM::*fn)(forms::EventArgs&));

  // Event procedures (frmnom.cpp).
  void abrir();
  void cerrar();
  void reactivar();
  void mnuNuevo();
  void cmdNuevo();
  void cmdImprimir();
  void amcLeg();
  void amcCen();
  void amcConc();
  void amcEmp();
  void amcNovedad();
  void amcLiqNom();
  void amcLiqApor();
  void amcNomFe();
  void tabmovRowChange();
  void tabmovClick();
  void tabmovKeyUp(forms::EventArgs& a);
  void tabmovMouseUp(forms::EventArgs& a);
  void tabmov1MouseUp(forms::EventArgs& a);
  void mnuLiquidar();
  void lImpComp();
  void mnuPdfLiq();
  void mnuGenElecLiq();
  void mnuBorLiq();
  void mnucontabcomp();
  void mnuGenElecFe();
  void mnuconsol();
  void modComp();
  void mnuimpcp();
  void mnuPdfTab2();
  void mnufeaj();
  void lImpListaEmp1();
  void lImpListaEmp2();
  void mnuRepNov();
  void mnuRepInca();
  void mnuRepCert();
  void pedirNuevo();
  void soloConLiquidacion(void (FRMNOM::*fn)());
  void soloConId(void (FRMNOM::*fn)());
  void mostrarMenu(const char* nombre);

  // Lists (frmnom_listas.cpp).
  void pestana(const char* codigo, const char* titulo, bool detalle);
  // The list step of the list shown.
  void mostrarLista();
  void MOSTRAR_OFICIALES();
  void MOSTRAR_CONCEPTOS();
  void MOSTRAR_CENTROS();
  void MOSTRAR_EMPLEADOS();
  void MOSTRAR_LIQUIDACIONES();
  void MOSTRAR_LIQUIDACIONES_FE();
  void MOSTRAR_LIQAPP();
  void MOSTRAR_NOVEDADES();
  void MOSTRAR_LIQUIDACION_NOMINA();
  void MODIFICAR_REGISTRO();
  void seleccionar(bool conDetalle);
  // Fills TABMOV from the company's rows of the query, one grid row per
  // result row, under the list-loading flag; a missing table says "Año Sin
  // Tablas de Movimiento", any other failure the database error.
  void listar(const std::string& sql,
              const std::function<void(const data::Recordset&, forms::Grid&, int)>& fila);

  // Delete, posting and provisions (frmnom_procesos.cpp).
  void BORRAR_NOMINA();
  void CONTABILIZAR_NOMINA();
  void CONTABILIZAR_APPF();
  void contabilizar(Asiento asiento, const char* paso);
  void LIQUIDAR_APORTES();
  // The settlement of the company whose id TxtId holds, with its year; none
  // when TxtId is blank, not a number or not such a settlement.
  struct Liquidacion {
    std::uint32_t id = 0;
    int ano = 0;
  };
  std::optional<Liquidacion> liquidacionElegida();
  std::optional<Liquidacion> liquidacionDeLaEmpresa();
  bool claveDeLiquidacion() const;
  // The employee of the current row of TABMOV1; none on its title row.
  std::optional<Decimal> empleadoElegido();
  // The electronic payroll's XML step (nomina_electronica.cpp): kind 'N' the
  // whole document, 'J' one employee's adjustment; a failure is told.
  void generarXmlNomina(const Liquidacion& l, char clase, std::uint64_t empleado);

  // Reports and payslip mail (frmnom_reportes.cpp, frmnom_correo.cpp).
  void REPORTE_INCAPACIDADES();
  void REPORTE_NOVEDADES();
  void REPORTE_CERTIFICADOS();
  void IMPRIMIR_LISTA_EMP1();
  void IMPRIMIR_DETCONC();
  void IMPRIMIR_APPFDET();
  void IMPRIMIR_APPFRES();
  void IMPRIMIR_PLAPAGO();
  void IMPRIMIR_COMPROPAGO();
  void IMPRIMIR_PLANILLA();
  void EMAIL_COMPROPAGO();
  void imprimir(const Informe& informe, const std::vector<data::Value>& argumentos);
  void progreso(const std::string& texto);
  // EJECUTAR-EXE: the program of the form's command line (comando_), run
  // with the line's parts as its arguments, as far as the line's 8192
  // characters hold them; what it answers is kept in resultadoExe_ and not
  // looked at.
  struct ParteComando {
    std::string separador, valor;
    bool comillas = false;
  };
  struct LineaComando {
    common::fe::Externo programa{nullptr, {}};
    std::string cabeza;  // the program as the line names it
    std::vector<ParteComando> partes;
    std::vector<std::pair<std::string, std::string>> entorno;
  };
  void EJECUTAR_EXE();
  LineaComando comando_;
  int resultadoExe_ = 0;

  data::Connection conexion_;  // CONEXION-ADO
  std::uint32_t empresa_ = 0;
  std::string tab_;             // current list: LEG CEN CON EMP NOV LIQ APP NFE
  bool cargando_ = false;       // list-loading flag
  bool ocupado_ = false;        // an event procedure is running
  std::string listaDeLaClave_;  // the list whose row put the key in TxtId
  bool liqElegida_ = false;     // a row of the LIQ list chosen since it was filled
  int anoSel_ = 0;              // selected year
  int electronicaSel_ = 0;      // selected electronic-payroll mark
  std::string frecuenciaSel_ = " ";
  int periodoSel_ = 0;
  std::string filtroEmpleados_;  // "Activos" or blank
};

}  // namespace teskal::payroll
