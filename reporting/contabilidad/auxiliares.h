#pragma once
// The ledger auxiliaries of PanelInformes: one frame that reads the panel, calls
// the member's stored procedure with bound values, walks its rows once (group
// change, totals, running balance, the "Saldo Final" rule, pictures) and writes
// the report data file; the members are definitions (auxiliares_miembros.cpp).
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/report/informe_comun.h"
#include "platform/records/decimal.h"
#include "reporting/balance_niveles.h"
#include "reporting/condicion_terceros.h"
#include "reporting/panel_informes.h"

namespace teskal::reporting {

using namespace reporting;
using common::ArchivoInforme;
using common::Informe;
using common::RegistroInforme;

class PanelInformes;

// The third-party condition of TxtTer is the report core's
// (reporting/condicion_terceros.h).

// --- Pictures -----------------------------------------------------------------

// montoMostrado (ZZZZ,ZZZ,ZZZ,ZZZ,ZZ9.99, no sign) is the report core's
// (reporting/balance_niveles.h).
// ---,---,---,---,--9.99 (22 characters), its last 14 integer digits.
std::string saldoMostrado(const Decimal& v);

// --- The members --------------------------------------------------------------

// One row as read: texts cut or blank-filled to their width, 18-digit
// numbers with leading zeros, amounts exact.
struct FilaAuxiliar {
  std::map<std::string, std::string, std::less<>> texto;
  std::map<std::string, Decimal, std::less<>> monto;
  const std::string& operator[](std::string_view columna) const;
  bool esSaldoAnterior() const;
  bool esSaldoFinal() const;
};

// What the frame gives a member's line record besides the row.
struct Mostrados {
  std::string debito;   // 23
  std::string credito;  // 23
  std::string saldo;    // 22
  std::string propio;   // the member's own shown value (the base total), blank at a group's start
};

enum class TipoColumna { Texto, Numero18, Numero, Monto };

struct ColumnaAuxiliar {
  const char* nombre;
  TipoColumna tipo;
  std::size_t ancho;  // texts; ignored otherwise
};

enum class Argumento {
  Empresa,
  FechaInicial,
  FechaFinal,
  CuentaInicial,
  CuentaFinal,
  Cierre,
  Terceros,
  Proyecto,
  CentroCosto
};

// What a member reads from the panel beyond the frame's parameters.
struct PanelAuxiliar {
  std::string txtTer;       // 500 characters as typed
  std::string seleccion;    // CboProy or CboCen text, 125 characters
  bool exportable = false;  // ChkExporta
};

struct MiembroAuxiliar {
  const char* procedimiento;  // "REPORTE-MOV-AUXTER"
  const char* almacenado;     // "sp_reporte_auxter"
  std::vector<Argumento> argumentos;
  std::vector<ColumnaAuxiliar> columnas;
  // The group key's columns and their starting values.
  std::vector<std::pair<const char*, std::string>> clave;
  // The third party in the key is compared by value against its last 16 digits.
  bool terceroDe16 = false;
  bool leeTerceros = false;
  const char* selector = nullptr;  // "CboProy", "CboCen"
  std::function<std::string(const PanelAuxiliar&)> plantilla;
  // The third record; none when it gives nothing.
  std::function<std::optional<RegistroInforme>(const PanelAuxiliar&)> seleccion;
  // Written when a group opens; none when it gives nothing.
  std::function<std::optional<RegistroInforme>(const FilaAuxiliar&, const PanelAuxiliar&)> titulo;
  // The row's line record, given the section name ("|detalle|", "|detalsa|" ...);
  // none when the row writes nothing.
  std::function<std::optional<RegistroInforme>(const FilaAuxiliar&, const Mostrados&,
                                               const std::string& seccion, const PanelAuxiliar&)>
      linea;
  // A member's own step after the balance, with its running value (zero when
  // a group opens) and the shown values.
  std::function<void(const FilaAuxiliar&, Decimal& propio, Mostrados&)> paso;
};

const std::vector<MiembroAuxiliar>& miembrosAuxiliares();

// Runs a member on the form; true when the report program was started.
bool correrAuxiliar(PanelInformes& f, const MiembroAuxiliar& m);

// Registers the four members with the reports form's dispatch (idempotent).
void registrarAuxiliares();

}  // namespace teskal::reporting
