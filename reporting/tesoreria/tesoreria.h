#pragma once
// The treasury reports of PanelInformes ("Reportes de Tesorería"): the cash
// control and the bank book, each as figures and as lines, the listings of
// disbursements, payables and cash receipts, and the sales closing with its
// detailed form. Each reads its panel, calls its routine or its fixed
// statement on the start date's year tables with every value bound, and
// writes its data file through ejecutarInforme.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/report/informe_comun.h"
#include "common/text/text_routines.h"
#include "platform/data/value.h"
#include "platform/records/decimal.h"
#include "reporting/formato_informe.h"
#include "reporting/panel_informes.h"

namespace teskal::reporting {

using namespace reporting;
using common::ArchivoInforme;
using common::Informe;
using common::RegistroInforme;

class PanelInformes;

// Amounts, ids, widths and headers as the reports print them are the core's
// (reporting/formato_informe.h).

// --- The panel -------------------------------------------------------------------

// The chosen entry of the cash or bank account list (name 1-100, code
// 104-123, puc_desc 127-146): the code's length is the sum of the digits of
// puc_desc from the left up to the first zero or blank, at most 20.
struct CuentaPanel {
  std::string codigo;         // 20
  std::string nombre;         // 100, trailing blanks kept
  std::string significativo;  // the code's first `largo` characters
};
CuentaPanel cuentaDelPanel(std::string_view entrada);

// The branch code the cash reports send: the list's choice (its first five
// characters, blanks for every branch) for an administrator; for anyone
// else the user's own branch, blanks when the user has none, whatever the
// list shows. `texto` is the 125 characters the header carries.
struct SucursalInforme {
  std::string codigo;  // 5
  std::string texto;   // 125
};
SucursalInforme sucursalDelUsuario(std::string_view entradaLista);

// The ids of TxtTer's 500 characters: split at each comma, the first ten
// taken, each cut to 20 characters and up to its last non-blank one (leading
// blanks as typed); blank ones are left out. Each is the value of its own
// comparison, whatever it holds: how the server compares one that is no
// number is the server's. `soloNumeros`: an entry that is not digits alone,
// its blanks aside, is left out too (TeskalERP's listings and payables
// ageing).
std::vector<std::string> idsTerceros(std::string_view txtTer, bool soloNumeros = false);

using common::enMinusculas;

// The treasury run's report: a failed run leaves its data file, closed, with
// what it wrote, where the report program looks for it.
Informe corridaTesoreria(const char* metodo, const char* plantilla);

// --- The reports; true when the report program was started -------------------------

bool reporteTesCaja(PanelInformes& f);      // REPORTE-TES-CAJA, TESCAJARS (.KWE)
bool reporteTesCajaDet(PanelInformes& f);   // REPORTE-TES-CAJADET, TESCAJDET
bool reporteTesBancoDet(PanelInformes& f);  // REPORTE-TES-BANCODET, TESBANDET
bool reporteTesBancoRes(PanelInformes& f);  // REPORTE-TES-BANCORES, TESBANRESUM (.KWE)
enum class ListadoPagos { Egresos, CuentasPorPagar };
bool reporteTesPagos(PanelInformes& f, ListadoPagos listado);  // REPORTE-TES-CDE, -CXP, TESCONCDE
// REPORTE-TES-RDC, TESRDCRES, in the form the tree prints it: TeskalERP's "|"
// records with the voucher type chosen and the company's tax id record, the
// receipts by number; TeskalPOS's "¬" records, the company record alone, the
// receipts in the order they were made, dates yyyy/mm/dd and the third
// party's name in 100 characters.
struct FormaRecibos {
  bool puntoDeVenta = false;
};
FormaRecibos formaRecibosPuntoDeVenta();
bool reporteTesRecibos(PanelInformes& f, const FormaRecibos& forma = {});
// REPORTE-TES-CIERRE(DET), TESCIERRE(DET), in the form the tree prints it:
// TeskalERP's of the user or branch, "|" records, its statement lower-cased;
// TeskalPOS's ("Cierre de Caja", formaCierrePuntoDeVenta()) of the
// workstation's register: its day bases ("Base Día") and sales, the
// company's receipts and credit notes of sales returns, "¬" records, the
// company record alone.
struct FormaCierre {
  bool deCaja = false;
};
FormaCierre formaCierrePuntoDeVenta();
bool reporteTesCierre(PanelInformes& f, bool detallado, const FormaCierre& forma = {});
// The register's closing statement (year "YYYY") and its values, for the day
// test of the register: rows `tipo`, `fpg_tipo`, `total`.
std::string sentenciaCierreCaja();
std::vector<data::Value> valoresCierreCaja(std::uint64_t empresa, const std::string& caja,
                                           const std::string& desde, const std::string& hasta);

// The statements of the listings and the closing, the year still "YYYY"
// (the tests and the benchmark read them).
std::string sentenciaPagos(ListadoPagos listado, bool conTipo, std::size_t terceros);
std::string sentenciaRecibos(bool conTipo, std::size_t terceros, bool porId = false);

// The family's procedures by name, as the dispatch rows name them.
const std::vector<const char*>& procedimientosTesoreria();

// Registers the family's procedures.
void registrarTesoreria();

}  // namespace teskal::reporting
